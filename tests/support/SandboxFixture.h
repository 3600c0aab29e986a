#pragma once
// A test fixture with a fresh loopback sandbox server, and the polling loop that drives web
// requests to completion while the player's frame loop is not there.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/net/WebRequest.h"
#include "sandbox/Sandbox.h"

namespace testing_support {

class SandboxTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.Start()); }
  void TearDown() override {
    server.Stop();
    EXPECT_TRUE(server.Errors().empty()) << server.Errors().front();
  }

  std::string Url(std::string_view path) const { return server.BaseUrl() + std::string(path); }

  sandbox::Sandbox server;
};

// Polls every transfer until `done` holds; false when it still does not after `maxPolls` polls of
// up to 10 ms of network waiting each. The bound only keeps a broken test from hanging.
template <typename Done>
bool PollUntil(Done done, int maxPolls = 3000) {
  while (!done()) {
    if (maxPolls-- <= 0) return false;
    engine::WebRequest::PollAll(10);
  }
  return true;
}

inline bool RunToCompletion(const engine::WebRequest& request) {
  return PollUntil([&] { return request.isDone(); });
}

}  // namespace testing_support
