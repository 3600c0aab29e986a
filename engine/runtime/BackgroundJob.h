#pragma once
// Heavy work (file extraction, patching, hashing) run on a thread of the engine's own, so the frame
// goes on while it runs. Game code starts a job with plain-data inputs, awaits it from a coroutine and
// takes its plain-data result on the main thread: the work must touch no engine object, log nothing
// and read no engine state. A job that is dropped while it runs is waited for (its file work is never
// cut off half-way), so dropping one blocks the frame until it ends.

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/runtime/Coroutine.h"

namespace engine {

namespace detail {

// The thread of one job and whether it has ended; shared with the thread itself.
class JobThread {
 public:
  explicit JobThread(std::function<void()> work);
  ~JobThread();
  JobThread(const JobThread&) = delete;
  JobThread& operator=(const JobThread&) = delete;
  bool done() const;
  // Waits for the thread to end.
  void Join();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace detail

template <class T>
class BackgroundJob {
 public:
  BackgroundJob() = default;
  static BackgroundJob Start(std::function<T()> work) {
    BackgroundJob job;
    auto slot = job.slot_;
    job.thread_ = std::make_unique<detail::JobThread>([slot, work = std::move(work)] {
      try {
        slot->value.emplace(work());
      } catch (...) {
        slot->error = std::current_exception();
      }
    });
    return job;
  }

  bool started() const noexcept { return thread_ != nullptr; }
  bool IsDone() const { return thread_ && thread_->done(); }
  // The awaitable that resumes once the job has ended (checked once a frame).
  WaitUntil Finished() const {
    return WaitUntil([thread = thread_.get()] { return thread == nullptr || thread->done(); });
  }
  // The job's result, once it has ended (waiting for it otherwise); rethrows what the work threw.
  T Take() {
    thread_->Join();
    if (slot_->error) std::rethrow_exception(slot_->error);
    return std::move(*slot_->value);
  }

 private:
  struct Slot {
    std::optional<T> value;
    std::exception_ptr error;
  };
  std::shared_ptr<Slot> slot_ = std::make_shared<Slot>();
  std::unique_ptr<detail::JobThread> thread_;
};

// Every job the engine runs.
class BackgroundJobs {
 public:
  static int RunningCount();
  // Waits up to `limit` for a running job to end; false when none ended (or none runs). Test players
  // call it between frames, as they give the network a moment, so a job's frames stay few.
  static bool WaitForAny(std::chrono::milliseconds limit);
};

}  // namespace engine
