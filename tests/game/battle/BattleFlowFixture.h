#pragma once
// A battle scene set up from a sandbox stage with its track stopped, so a test decides what plays:
// replies read from literal JSON or fetched from the sandbox, the combat texts on screen, the turn
// requests the server received.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonUtility.h"
#include "engine/net/WebRequest.h"
#include "engine/runtime/Time.h"
#include "tessivane/battle/Protocol.h"
#include "tests/game/battle/BattleFixture.h"

namespace battle_testing {

class BattleFlowTest : public BattleTest {
 protected:
  // The stage set up and standing still: no unit becomes ready until the track runs again.
  fight::BattleController* Enter(std::string_view stage = sandbox::kFullStage) {
    EXPECT_TRUE(EnterBattle(stage)) << startError;
    fight::BattleController* c = controller();
    if (c != nullptr) c->actionTrack->Pause();
    return c;
  }

  template <class Record>
  static Record Read(std::string_view json) {
    std::optional<Record> record = engine::JsonUtility::FromJson<Record>(json);
    EXPECT_TRUE(record.has_value()) << json;
    return record.value_or(Record{});
  }

  // The texts on screen now, oldest first, and where they stand.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& text : controller()->combatTexts->activeTexts)
      if (text) texts.emplace_back(text->label->text());
    return texts;
  }
  std::vector<engine::Vector3> TextPlaces() const {
    std::vector<engine::Vector3> places;
    for (const auto& text : controller()->combatTexts->activeTexts)
      if (text) places.push_back(text->transform()->position());
    return places;
  }

  // Runs `seconds` of game time, letting the network move between frames.
  void RunSecondsWithNetwork(double seconds) {
    const double end = engine::Time::timeAsDouble() + seconds;
    while (engine::Time::timeAsDouble() < end) {
      engine::WebRequest::PollAll(1);
      player->Frame();
    }
  }

  // How many requests of `command` the battle server received.
  int Requests(std::string_view command) const {
    int count = 0;
    for (const sandbox::Fields& form : FormsTo(fight::protocol::kBattleEndpointPath))
      if (!form.empty() && form.front().second == command) ++count;
    return count;
  }
};

}  // namespace battle_testing
