// Background jobs: the frame goes on while one runs, a coroutine resumes once it has ended, its
// result or its exception comes back on the main thread, and a job dropped while running is waited
// for rather than cut off.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/runtime/BackgroundJob.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;
using testing_support::PlayerTest;

namespace {

struct Host : MonoBehaviour {};

class BackgroundJobs_ : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    host = GameObject::Create("host")->AddComponent<Host>();
  }
  Host* host = nullptr;
};

Task AwaitJob(std::shared_ptr<std::latch> gate, std::string* out) {
  auto job = BackgroundJob<std::string>::Start([gate] {
    gate->wait();
    return std::string("done off the frame");
  });
  co_await job.Finished();
  *out = job.Take();
}

TEST_F(BackgroundJobs_, FramesGoOnWhileAJobRunsAndTheRoutineResumesOnceItEnds) {
  auto gate = std::make_shared<std::latch>(1);
  std::string result;
  Coroutine routine = host->StartCoroutine(AwaitJob(gate, &result));
  player->RunFrames(30);
  EXPECT_TRUE(routine.running());
  EXPECT_EQ(engine::BackgroundJobs::RunningCount(), 1);
  gate->count_down();
  while (engine::BackgroundJobs::RunningCount() > 0) engine::BackgroundJobs::WaitForAny(std::chrono::seconds(5));
  player->Frame();
  EXPECT_FALSE(routine.running());
  EXPECT_EQ(result, "done off the frame");
}

TEST_F(BackgroundJobs_, AThrowComesBackFromTakeAndADroppedJobIsWaitedFor) {
  auto failing = BackgroundJob<int>::Start([]() -> int { throw std::runtime_error("disk gone"); });
  EXPECT_THROW(
      {
        try {
          (void)failing.Take();
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "disk gone");
          throw;
        }
      },
      std::runtime_error);

  auto gate = std::make_shared<std::latch>(1);
  std::atomic<bool> finished{false};
  {
    auto dropped = BackgroundJob<bool>::Start([gate, &finished] {
      gate->wait();
      finished = true;
      return true;
    });
    gate->count_down();
  }
  EXPECT_TRUE(finished);
  EXPECT_EQ(engine::BackgroundJobs::RunningCount(), 0);
}

}  // namespace
