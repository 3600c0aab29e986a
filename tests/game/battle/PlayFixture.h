#pragma once
// A battle against the sandbox played up to the player's turn, with what the player-side tests read:
// the battle requests the server received, the popup shown last, and replies read from literal JSON.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonUtility.h"
#include "tessivane/battle/PlayConstants.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tests/game/battle/BattleFixture.h"

namespace battle_testing {

class PlayTest : public BattleTest {
 protected:
  // Enters `stage` and plays the others' turns until the player's begins.
  bool ReachPlayerTurn(std::string_view stage) {
    if (!EnterBattle(stage)) return false;
    return RunUntil([this] { return controller()->State() == fight::BattleState::PlayerTurn; }, 6000);
  }

  // The battle requests of one command, in order.
  std::vector<sandbox::Fields> Commands(std::string_view command) const {
    std::vector<sandbox::Fields> found;
    for (const sandbox::Fields& form : FormsTo(fight::protocol::kBattleEndpointPath))
      if (!form.empty() && form.front().second == command) found.push_back(form);
    return found;
  }
  static std::optional<std::string> Field(const sandbox::Fields& form, std::string_view name) {
    for (const auto& [key, value] : form)
      if (key == name) return value;
    return std::nullopt;
  }

  static std::string Popup() {
    auto* overlay = tessivane::core::AppOverlay::Instance.get();
    return overlay != nullptr && overlay->messageText ? overlay->messageText->text() : std::string();
  }
  std::string TimerText() const { return controller()->timerLabel->text(); }

  template <class Reply>
  static Reply Read(const char* json) {
    return *engine::JsonUtility::FromJson<Reply>(json);
  }
};

}  // namespace battle_testing
