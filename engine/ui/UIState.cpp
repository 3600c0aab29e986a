/*
 * Builds the UI module of the current world and ties it to the player's frame. The constructor
 * adds one hook that refreshes the canvases' root rectangles before the event system processes
 * input, and one that updates canvases after LateUpdate; the destructor removes both by their ids.
 * UI() needs a current world, while UIOrNull() also serves callers that may run without one or
 * during teardown.
 */
#include "engine/ui/UIState.h"

#include <typeindex>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/text/RichText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::detail {

UIState::UIState() {
  Player* player = Player::Current();
  if (player == nullptr) return;
  inputHook = player->AddFrameHook(FramePhase::Input, [] {
    BeginInputFrame();
    UIState& ui = UI();
    // The loop runs over a copy, so a canvas that registers or leaves during the update cannot
    // invalidate the iteration.
    auto canvases = ui.canvases;
    for (const Ref<Canvas>& c : canvases)
      if (c) c->UpdateRootRect();
    if (EventSystem* system = EventSystem::current()) system->ProcessFrame();
  });
  canvasHook = player->AddFrameHook(FramePhase::AfterLateUpdate, [] { Canvas::ForceUpdateCanvases(); });
  // A label that laid its text out again may want another size from its layout.
  RichText::TextChangedEvent().Add([](Object* changed) {
    if (auto* label = dynamic_cast<RichText*>(changed))
      if (auto* rt = dynamic_cast<RectTransform*>(label->transform())) LayoutRebuilder::MarkLayoutForRebuild(rt);
  });
}

UIState::~UIState() {
  if (Player* player = Player::Current()) {
    player->RemoveFrameHook(inputHook);
    player->RemoveFrameHook(canvasHook);
  }
}

UIState& UI() { return CurrentWorld().Module<UIState>(); }

UIState* UIOrNull() {
  World* world = CurrentWorldOrNull();
  if (world == nullptr) return nullptr;
  // While the player shuts down, components leaving must not bring the module back.
  if (world->tearingDown) {
    auto it = world->modules.find(std::type_index(typeid(UIState)));
    return it == world->modules.end() ? nullptr : static_cast<UIState*>(it->second.get());
  }
  return &world->Module<UIState>();
}

Vector2 ScreenSize() { return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())); }

}  // namespace engine::detail
