/*
 * Owns a command's coroutine frame, freeing it on reassignment or destruction, and never resumes
 * one that has finished.
 */
#include "platform/automation/ScriptSteps.h"

namespace hr {

ScriptSteps& ScriptSteps::operator=(ScriptSteps&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

ScriptSteps::~ScriptSteps() {
  if (h_) h_.destroy();
}

bool ScriptSteps::Resume() {
  if (!h_) return true;
  if (!h_.done()) h_.resume();
  return h_.done();
}

}  // namespace hr
