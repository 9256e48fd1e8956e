/*
 * Keeps suspended routines in three wait lists and resumes those whose wait is over. A resumed
 * routine either queues itself again through an awaitable, finishes, or is found cancelled; Resume
 * destroys it in the last two cases. Kill works at any moment, even from inside the routine being
 * killed.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace hr {

void RoutineScheduler::Resume(Handle h) {
  runningStack_.push_back(h);
  h.resume();
  runningStack_.pop_back();
  // Tested before done(), so a routine killed during its run is destroyed once and its owner is
  // not told.
  if (h.promise().cancelled) {
    h.destroy();  // its owner already forgot it
  } else if (h.done()) {
    if (Component* owner = h.promise().owner) owner->ForgetRoutine(h);
    h.destroy();
  }
}

template <class Ready>
void RoutineScheduler::ResumeList(std::vector<Entry>& list, Ready ready) {
  // Entries added while resuming wait for the next pass.
  batch_.clear();
  // Swapping leaves the list free to take new waits while the batch is walked by index.
  batch_.swap(list);
  resumingBatch_ = true;
  for (size_t i = 0; i < batch_.size(); ++i) {
    Entry& e = batch_[i];
    if (!e.h) continue;  // killed by an earlier resume of this pass
    if (!ready(e)) {
      list.push_back(std::move(e));
      continue;
    }
    Handle h = e.h;
    // Cleared before resuming, so Clear cannot destroy a handle that Resume is handling.
    e.h = {};
    Resume(h);
  }
  resumingBatch_ = false;
  batch_.clear();
}

void RoutineScheduler::ResumeFrameAndTime(uint64_t frame, double clock) {
  // A wait queued in frame 7 is ready from frame 8 on.
  ResumeList(frame_, [frame](const Entry& e) { return e.frame < frame; });
  ResumeList(time_, [clock](Entry& e) {
    if (e.clock > clock) return false;
    if (!e.present || e.present()) return true;
    // Counts from this test, not from the old due time: a failed test at clock 10 with retry 0.5
    // sets 10.5.
    e.clock = clock + e.retry;
    return false;
  });
}

void RoutineScheduler::ResumeEndOfFrame() {
  ResumeList(endOfFrame_, [](const Entry&) { return true; });
}

bool RoutineScheduler::IsRunning(Handle h) const {
  return std::find(runningStack_.begin(), runningStack_.end(), h) != runningStack_.end();
}

void RoutineScheduler::Kill(Handle h) {
  auto drop = [h](std::vector<Entry>& l) {
    std::erase_if(l, [h](const Entry& e) { return e.h == h; });
  };
  drop(frame_);
  drop(endOfFrame_);
  drop(time_);
  if (resumingBatch_)
    for (auto& e : batch_)
      if (e.h == h) e.h = {};
  if (IsRunning(h)) {
    // Destroying a coroutine that is not suspended is undefined, so it is only marked here; the
    // awaitables then decline to queue it.
    h.promise().cancelled = true;  // Resume destroys it when it suspends
  } else {
    h.destroy();
  }
}

void RoutineScheduler::Clear() {
  for (auto* l : {&frame_, &endOfFrame_, &time_, &batch_}) {
    for (auto& e : *l)
      if (e.h) e.h.destroy();
    l->clear();
  }
}

}  // namespace hr
