/*
 * Drives the exit handler through quit requests: it raises BeforeQuit, waits one second of scaled
 * time and then runs the end-process action. The fixture swaps that action for a counter, so a
 * test can see the ending without stopping. An allowed quit ends the run before the wait is over,
 * so the tests that need the ending add a handler that refuses. IsQuitting and BeforeQuit are
 * static, and a new Player has to find them reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "tessivane/core/system/ExitHandler.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;
using tessivane::core::ExitHandler;

namespace {

class ExitHandlerTest : public testing_support::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    ExitHandler::SetEndProcessAction([this] { ++endings; });
  }
  void TearDown() override {
    // An empty function brings back the default ending. The counter captures this fixture, so it
    // must be gone before the fixture is.
    ExitHandler::SetEndProcessAction({});
    PlayerTest::TearDown();
  }
  ExitHandler* AddHandler(const std::string& name) { return GameObject::Create(name)->AddComponent<ExitHandler>(); }
  // Another wants-to-quit handler that refuses, so the quit does not end the run by itself.
  void RefuseQuits() {
    Application::wantsToQuit().push_back([this] {
      ++refusals;
      return false;
    });
  }
  int endings = 0;
  int refusals = 0;
};

TEST_F(ExitHandlerTest, SecondQuitRequestRaisesNothingAndTheRunEndsOnceAfterOneSecond) {
  AddHandler("Exit A");
  AddHandler("Exit B");  // a second copy answers too, but the sequence runs once
  RefuseQuits();
  std::vector<std::string> raised;
  ExitHandler::BeforeQuit.Add([&] { raised.push_back("first"); });
  ExitHandler::BeforeQuit.Add([&] { throw std::runtime_error("audio failed"); });
  ExitHandler::BeforeQuit.Add([&] { raised.push_back("third"); });

  Application::Quit();
  player->RunFrames(1);
  EXPECT_TRUE(ExitHandler::IsQuitting);
  EXPECT_EQ(raised, (std::vector<std::string>{"first", "third"}));  // the throwing one is logged, not fatal
  EXPECT_TRUE(log.Contains(LogType::Exception, "audio failed"));

  Application::Quit();  // asked again
  player->RunFrames(1);
  EXPECT_EQ(raised.size(), 2u);
  // Both requests reached the refusing handler, although the sequence itself ran once.
  EXPECT_EQ(refusals, 2);

  player->RunSeconds(0.9);
  // Checked shortly before and shortly after the one-second mark, then much later for a second
  // ending.
  EXPECT_EQ(endings, 0);
  player->RunSeconds(0.2);
  EXPECT_EQ(endings, 1);
  player->RunSeconds(2.0);
  EXPECT_EQ(endings, 1);
}

TEST_F(ExitHandlerTest, TheWaitRunsOnScaledTime) {
  AddHandler("Exit");
  RefuseQuits();
  // At half speed one scaled second takes two real ones: 1.5 s gives 0.75, and 0.6 s more gives
  // 1.05.
  Time::SetTimeScale(0.5f);
  Application::Quit();
  player->RunSeconds(1.5);
  EXPECT_EQ(endings, 0);
  player->RunSeconds(0.6);
  EXPECT_EQ(endings, 1);
}

TEST_F(ExitHandlerTest, AnAllowedQuitEndsTheRunWithoutTheEndingStep) {
  AddHandler("Exit");
  int raised = 0;
  ExitHandler::BeforeQuit.Add([&] { ++raised; });
  Application::Quit();
  player->RunFrames(1);
  EXPECT_TRUE(player->hasQuit());
  EXPECT_EQ(raised, 1);
  player->RunSeconds(2.0);  // the run is over: the routine never resumes
  EXPECT_EQ(endings, 0);
}

TEST_F(ExitHandlerTest, TheDefaultEndingStopsTheRunAndNotTheProcess) {
  ExitHandler::SetEndProcessAction({});
  AddHandler("Exit");
  RefuseQuits();
  Application::Quit();
  player->RunSeconds(1.2);
  EXPECT_TRUE(player->hasQuit());
  EXPECT_TRUE(log.Contains(LogType::Warning, "still running"));
}

TEST_F(ExitHandlerTest, QuitStateDoesNotLeakIntoTheNextPlayer) {
  AddHandler("Exit");
  ExitHandler::BeforeQuit.Add([] {});
  Application::Quit();
  player->RunFrames(1);
  ASSERT_TRUE(ExitHandler::IsQuitting);
  // The old player is destroyed before the new one is built, so the two never exist together.
  player.reset();
  player = std::make_unique<Player>();
  EXPECT_FALSE(ExitHandler::IsQuitting);
  EXPECT_EQ(ExitHandler::BeforeQuit.Count(), 0);
}

}  // namespace
