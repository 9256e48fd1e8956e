/*
 * Holds the callbacks in a function-local static, so a registration during static initialisation
 * always finds a constructed list.
 */
#include "platform/core/StaticReset.h"

#include <vector>

namespace hr {
namespace {
std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> r;
  return r;
}
}  // namespace

StaticReset::StaticReset(void (*reset)()) { Resets().push_back(reset); }

void StaticReset::RunAll() {
  for (auto reset : Resets()) reset();
}

}  // namespace hr
