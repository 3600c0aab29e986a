/*
 * Builds the player search panel as a prefab: a full-size dimmer with a 480 by 340 panel in its
 * middle. The PlayerSearchPanel component sits on the root and receives the field, buttons,
 * picture and labels as they are made. The result area holds two alternatives in one place, the
 * action button and the pending mark, and the component decides which is seen.
 */
#include "content/lists/PlayerSearchPanelPrefab.h"

#include <string>

#include "content/CanvasPieces.h"
#include "engine/Engine.h"
#include "engine/text/RichText.h"
#include "engine/ui/RichInputField.h"
#include "engine/ui/UI.h"
#include "tessivane/screens/lists/PlayerSearchPanel.h"

namespace content::lists {

using engine::Button;
using engine::CanvasRichText;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using tessivane::lists::PlayerSearchPanel;

GameObject* BuildPlayerSearchPanel(Transform* parent) {
  GameObject* object = GameObject::Create("PlayerSearchPanel", parent);
  auto* rect = object->AddComponent<RectTransform>();
  // Anchors at opposite corners with a zero size delta make the root follow its parent's size,
  // whatever that is.
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetSizeDelta({0, 0});
  object->AddComponent<engine::Canvas>();
  // Dims the screen beneath and takes its clicks while the panel is open.
  object->AddComponent<Image>()->SetColor(palette::kDimmer);
  Transform* panel = CentredRect("Panel", object->transform(), {0, 0}, {480, 340})->transform();
  panel->gameObject()->AddComponent<Image>()->SetColor(palette::kPanel);

  auto* search = object->AddComponent<PlayerSearchPanel>();
  PlainLabel("Title", panel, {0, 140}, {300, 36}, 26, "Find a player");

  search->idInput = InputField("IdInput", panel, {-60, 90}, {260, 44}, "Player number", 24);

  search->searchButton = PlainButton("SearchButton", panel, {150, 90}, {120, 44}, palette::kPanelButton);
  PlainLabel("Text", search->searchButton->transform(), {0, 0}, {120, 44}, 24, "Search");
  search->closeButton = PlainButton("CloseButton", panel, {215, 145}, {40, 40}, palette::kPanelButton);
  PlainLabel("Text", search->closeButton->transform(), {0, 0}, {40, 40}, 24, "X");

  // The frame is the picture's parent: the panel shows and hides the two together.
  GameObject* frame = CentredRect("PictureFrame", panel, {-160, -20}, {110, 110})->gameObject();
  frame->AddComponent<Image>()->SetColor({0.8f, 0.8f, 0.85f, 1});
  search->picture =
      CentredRect("Picture", frame->transform(), {0, 0}, {100, 100})->gameObject()->AddComponent<Image>();
  CanvasRichText* name = PlainLabel("Name", panel, {60, 10}, {300, 40}, 28);
  // Left alignment starts each name at -90, the left edge of its box, 15 units right of the
  // picture frame, however short the name is.
  name->SetAlignment(engine::TextAlignment::Left);
  search->nameLabel = name;

  // The action's caption with its shadow and outline copies beneath it.
  Button* action = PlainButton("ActionButton", panel, {60, -60}, {220, 52}, palette::kConfirmButton);
  search->actionButton = action;
  // Later siblings draw on top, so the shadow comes first and the caption last. None gets a text
  // here, so all three need the same one whenever it changes.
  search->actionText1 = PlainLabel("TextShadow", action->transform(), {2, -2}, {210, 48}, 24);
  search->actionText2 = PlainLabel("TextOutline", action->transform(), {0, 0}, {210, 48}, 24);
  search->actionText3 = PlainLabel("Text", action->transform(), {0, 0}, {210, 48}, 24);

  // Has the action button's exact place and size and is built after it, so it covers the button
  // when shown. It starts hidden.
  auto* pending = CentredRect("PendingMark", panel, {60, -60}, {220, 52})->gameObject()->AddComponent<Image>();
  pending->SetColor({0.45f, 0.4f, 0.2f, 1});
  PlainLabel("Text", pending->transform(), {0, 0}, {210, 48}, 24, "Request pending");
  pending->gameObject()->SetActive(false);
  search->pendingMark = pending;
  return object;
}

void RegisterPlayerSearchPanel() {
  engine::Prefab::Register(std::string(kPlayerSearchPanelPrefab), BuildPlayerSearchPanel);
}

}  // namespace content::lists
