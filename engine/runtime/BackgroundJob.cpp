/*
 * Runs each job on a thread of its own and counts running and ended jobs under one mutex. A worker
 * updates the counts and signals as its last act, which wakes a WaitForAny call; in deterministic
 * players a frame hook makes that call before the coroutines resume.
 */
#include "engine/runtime/BackgroundJob.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/runtime/Player.h"

namespace engine {

namespace {

std::mutex runningMutex;
std::condition_variable jobEnded;
int running = 0;
unsigned long endedCount = 0;

const bool kJobWaitRegistered = [] {
  Player::AddInitHook([](Player& player, const PlayerOptions& options) {
    if (!options.deterministic || options.jobWaitSeconds <= 0) return;
    // Fractions of a millisecond are cut off: 0.25 s gives 250 ms.
    const auto limit = std::chrono::milliseconds(static_cast<long long>(options.jobWaitSeconds * 1000.0));
    player.AddFrameHook(FramePhase::BeforeCoroutines, [limit] { BackgroundJobs::WaitForAny(limit); });
  });
  return true;
}();

}  // namespace

namespace detail {

struct JobThread::State {
  std::atomic<bool> done{false};
  std::thread thread;
};

JobThread::JobThread(std::function<void()> work) : state_(std::make_shared<State>()) {
  {
    // Counted before the thread exists, so the worker's decrement cannot come first.
    std::lock_guard lock(runningMutex);
    ++running;
  }
  state_->thread = std::thread([state = state_.get(), work = std::move(work)] {
    work();
    std::lock_guard lock(runningMutex);
    // Set under the lock and before the signal, so whoever WaitForAny wakes already sees done() as
    // true.
    state->done.store(true, std::memory_order_release);
    --running;
    ++endedCount;
    jobEnded.notify_all();
  });
}

JobThread::~JobThread() { Join(); }

bool JobThread::done() const { return state_->done.load(std::memory_order_acquire); }

void JobThread::Join() {
  if (state_->thread.joinable()) state_->thread.join();
}

}  // namespace detail

int BackgroundJobs::RunningCount() {
  std::lock_guard lock(runningMutex);
  return running;
}

bool BackgroundJobs::WaitForAny(std::chrono::milliseconds limit) {
  std::unique_lock lock(runningMutex);
  if (running == 0) return false;
  // Compares ends, not `running`, which stays the same if one job ends while another starts.
  const unsigned long before = endedCount;
  return jobEnded.wait_for(lock, limit, [&] { return endedCount != before; });
}

}  // namespace engine
