/*
 * Makes the basic pieces of menu widgets: a centred label, a captioned button and a full-size
 * popup frame. The button gets its caption from the label function, and the popup frame returns
 * the panel on which callers place such pieces.
 */
#include "content/panels/MenuWidgetPieces.h"

#include "content/CanvasPieces.h"
#include "engine/Engine.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"

namespace content::panels {

using namespace engine;

CanvasRichText* WidgetLabel(const std::string& name, Transform* parent, Vector2 at, Vector2 size, float fontSize,
                            const std::string& text) {
  GameObject* object = CentredRect(name, parent, at, size)->gameObject();
  auto* label = object->AddComponent<CanvasRichText>();
  label->SetFontSize(fontSize);
  label->SetAlignment(TextAlignment::Center);
  label->SetEnableWordWrapping(true);
  label->SetText(text);
  return label;
}

// The image is made first because the button needs it as its target graphic. The caption has the
// button's full size and a fixed font size of 22, so a long one wraps instead of shrinking.
Button* WidgetButton(const std::string& name, Transform* parent, Vector2 at, Vector2 size, Color colour,
                     const std::string& caption) {
  GameObject* object = CentredRect(name, parent, at, size)->gameObject();
  auto* image = object->AddComponent<Image>();
  image->SetColor(colour);
  auto* button = object->AddComponent<Button>();
  button->targetGraphic = image;
  WidgetLabel("Text", object->transform(), {0, 0}, size, 22, caption);
  return button;
}

// Gives back two objects: root, through the reference, is the whole popup, and the returned panel
// is where content goes. Whatever root held before is overwritten.
Transform* WidgetPopupRoot(const std::string& name, Transform* parent, Vector2 panelSize, GameObject*& root) {
  root = GameObject::Create(name, parent);
  auto* rect = root->AddComponent<RectTransform>();
  // Anchors at opposite corners with no size delta make the root exactly as large as its parent,
  // whatever that size is.
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
  root->AddComponent<Canvas>();
  root->AddComponent<GraphicRaycaster>();
  // Dims the screen beneath and takes its clicks while the popup is open.
  root->AddComponent<Image>()->SetColor({0, 0, 0, 0.5f});
  Transform* panel = CentredRect("Panel", root->transform(), {0, 0}, panelSize)->transform();
  panel->gameObject()->AddComponent<Image>()->SetColor(kWidgetPanelColour);
  return panel;
}

}  // namespace content::panels
