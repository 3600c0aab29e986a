#pragma once
// A canvas screen with a popup host on it, as a menu screen has: tests open their panels through it the
// way the client does and read which popup is current.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "tessivane/core/interface/PopupHost.h"

namespace testing_support {

class PopupScreen {
 public:
  // Makes the screen in the active scene; `player` runs the frame after each opening.
  tessivane::core::PopupHost* Build(engine::Player& player, std::string_view name = "Screen") {
    player_ = &player;
    root = engine::GameObject::Create(std::string(name));
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    host = root->AddComponent<tessivane::core::PopupHost>();
    host->popupParent = root->transform();
    return host;
  }

  // Opens the prefab through the host and runs a frame, so the panel has started.
  template <class Panel>
  Panel* Open(std::string_view prefab) {
    engine::Ref<engine::GameObject> opened = host->Open(engine::Prefab(std::string(prefab)));
    EXPECT_TRUE(opened) << prefab;
    player_->Frame();
    return opened ? opened->GetComponent<Panel>() : nullptr;
  }
  template <class Panel>
  Panel* Current() const {
    return host->currentPopup ? host->currentPopup->gameObject()->GetComponent<Panel>() : nullptr;
  }
  // The current popup's object name, empty when none is open.
  std::string CurrentName() const {
    return host->currentPopup ? host->currentPopup->gameObject()->name : std::string();
  }

  engine::GameObject* root = nullptr;
  tessivane::core::PopupHost* host = nullptr;

 private:
  engine::Player* player_ = nullptr;
};

}  // namespace testing_support
