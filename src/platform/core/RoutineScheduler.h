#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Routine.h"

namespace hr {

// Holds suspended routines until their wait is over.
class RoutineScheduler {
 public:
  using Handle = Routine::Handle;

  void WaitFrame(Handle h, uint64_t frame) { frame_.push_back({h, frame, 0, 0, {}}); }
  void WaitEndOfFrame(Handle h) { endOfFrame_.push_back({h, 0, 0, 0, {}}); }
  void WaitUntil(Handle h, double clock) { time_.push_back({h, 0, clock, 0, {}}); }
  // Resumes once `present` answers true, testing it first at `clock` and then every `retry` s
  // of engine clock after each test that answers false.
  void WaitPresent(Handle h, double clock, float retry, std::function<bool()> present) {
    time_.push_back({h, 0, clock, retry, std::move(present)});
  }

  // Runs a routine until its next wait; a finished routine leaves its owner and is destroyed.
  void Resume(Handle h);
  // Resumes routines whose frame or time wait is over.
  void ResumeFrameAndTime(uint64_t frame, double clock);
  void ResumeEndOfFrame();
  // Removes a routine from every list and destroys it (after it suspends, if it is running).
  void Kill(Handle h);
  size_t WaitingCount() const { return frame_.size() + endOfFrame_.size() + time_.size(); }
  // Destroys every waiting routine (engine teardown).
  void Clear();

 private:
  struct Entry {
    Handle h;
    uint64_t frame;
    double clock;
    float retry = 0;
    std::function<bool()> present;  // empty: ready when the clock is reached
  };
  // `ready` may change the entry it keeps waiting (a retest time).
  template <class Ready>
  void ResumeList(std::vector<Entry>& list, Ready ready);
  bool IsRunning(Handle h) const;

  std::vector<Entry> frame_, endOfFrame_, time_;
  std::vector<Entry> batch_;          // the list being resumed
  bool resumingBatch_ = false;
  std::vector<Handle> runningStack_;  // nested: a routine may start another
};

}  // namespace hr
