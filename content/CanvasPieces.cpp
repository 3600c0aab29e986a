/*
 * Builds canvas widgets in code by creating a child object, giving it a rectangle and then adding
 * image, text or button components to that same object. CentredRect is the base of the labels,
 * images, buttons, fields and boxes, and the larger pieces are put together from the smaller ones.
 * The functions return the component a caller is likely to go on with, and other parts come back
 * through reference parameters. Captions, field lines and message texts get a fixed room first and
 * are then allowed to shrink into it.
 */
#include "content/CanvasPieces.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/core/request/SessionManager.h"

namespace content {

namespace {

// Shared by PlainLabel and WrappedLabel. With `wrap` false the wrapping setting is not touched, so
// the label keeps the component's own default; a caller that must have one line has to switch
// wrapping off itself, as InputField does.
engine::CanvasRichText* CentredText(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                                    engine::Vector2 size, float fontSize, const std::string& text, bool wrap) {
  auto* label = CentredRect(name, parent, at, size)->gameObject()->AddComponent<engine::CanvasRichText>();
  label->SetFontSize(fontSize);
  label->SetAlignment(engine::TextAlignment::Center);
  if (wrap) label->SetEnableWordWrapping(true);
  label->SetText(text);
  return label;
}

// Follows the session rather than reading it once: the services may bring one after the screen is built.
class SessionGate : public engine::MonoBehaviour {
 public:
  // Set after the component is added, so LateUpdate tests it before use and does nothing while it
  // is empty.
  engine::Ref<engine::GameObject> notice;
  void LateUpdate() override {
    if (notice) notice->SetActive(!tessivane::core::SessionManager::HasSession());
  }
};

}  // namespace

// Taking the smaller of the two keeps the range in order: a `largest` of 22 gives 12 to 22, while
// a `largest` of 10 gives 10 to 10 rather than a minimum above the maximum.
void ShrinkToFit(engine::RichText* label, float largest) {
  label->SetEnableAutoSizing(true);
  label->SetFontSizeMin(std::min(largest, kSmallestCaption));
  label->SetFontSizeMax(largest);
}

engine::RectTransform* CentredRect(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                                   engine::Vector2 size) {
  auto* rect = engine::GameObject::Create(name, parent)->AddComponent<engine::RectTransform>();
  // Both anchors meet at the parent's middle, so the size delta is the rectangle's full size and
  // does not change with the parent. With the pivot central too, `at` places the centre: {-90,
  // -60} puts it 90 left of and 60 below the parent's centre.
  rect->SetAnchorMin({0.5f, 0.5f});
  rect->SetAnchorMax({0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  return rect;
}

engine::RectTransform* StretchedRect(engine::GameObject* object) {
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  // With the anchors on the parent's opposite corners the size delta is added to the parent's
  // size, so zero means exactly as large, and the rectangle follows when the parent is resized.
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
  return rect;
}

engine::CanvasRichText* PlainLabel(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                                   engine::Vector2 size, float fontSize, const std::string& text) {
  return CentredText(name, parent, at, size, fontSize, text, false);
}

engine::CanvasRichText* WrappedLabel(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                                     engine::Vector2 size, float fontSize, const std::string& text) {
  return CentredText(name, parent, at, size, fontSize, text, true);
}

engine::Button* PlainButton(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                            engine::Vector2 size, engine::Color colour) {
  engine::GameObject* object = CentredRect(name, parent, at, size)->gameObject();
  auto* image = object->AddComponent<engine::Image>();
  image->SetColor(colour);
  auto* button = object->AddComponent<engine::Button>();
  // The button tints and hit-tests through a graphic, so the image on the same object is made
  // first and handed to it here.
  button->targetGraphic = image;
  return button;
}

engine::Button* CaptionButton(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                              engine::Vector2 size, engine::Color colour, const std::string& caption,
                              float captionSize, bool wrapCaption) {
  engine::Button* button = PlainButton(name, parent, at, size, colour);
  // A 150 by 50 button leaves 134 by 44 for its caption, 8 off each side and 3 off top and bottom.
  // The floor of 1 keeps the room positive on a button smaller than its margins.
  const engine::Vector2 room{std::max(size.x - 2 * kCaptionMargin.x, 1.0f),
                             std::max(size.y - 2 * kCaptionMargin.y, 1.0f)};
  engine::CanvasRichText* label = CentredText("Text", button->transform(), {0, 0}, room, captionSize, caption,
                                              wrapCaption);
  ShrinkToFit(label, captionSize);
  return button;
}

engine::RichInputField* InputField(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                                   engine::Vector2 size, const std::string& hint, float fontSize,
                                   engine::RichInputField::ContentType type) {
  // The face is an image on the object that also carries the field, and both lines are children of
  // it.
  engine::GameObject* object = ImageRect(name, parent, at, size, palette::kInputField)->gameObject();
  auto* field = object->AddComponent<engine::RichInputField>();
  field->SetContentType(type);
  const engine::Vector2 room{std::max(size.x - 2 * kFieldMargin.x, 1.0f),
                             std::max(size.y - 2 * kFieldMargin.y, 1.0f)};
  // Makes the typed text and the hint alike in place, size and fitting, so they differ in name,
  // words and colour only and the hint lies just where the typing appears.
  auto line = [&](const std::string& lineName, const std::string& text, engine::Color colour) {
    engine::CanvasRichText* label = PlainLabel(lineName, object->transform(), {0, 0}, room, fontSize, text);
    // Replaces the centring that PlainLabel has already applied.
    label->SetAlignment(engine::TextAlignment::Left);
    label->SetEnableWordWrapping(false);
    label->SetColor(colour);
    ShrinkToFit(label, fontSize);
    return label;
  };
  field->textComponent = line("Text", "", palette::kInputText);
  // Without a hint no child is made and `placeholder` stays unset, so code that reads it must
  // allow for that.
  if (!hint.empty()) field->placeholder = line("Placeholder", hint, palette::kInputHint);
  return field;
}

engine::Image* ImageRect(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                         engine::Vector2 size) {
  return CentredRect(name, parent, at, size)->gameObject()->AddComponent<engine::Image>();
}

engine::Image* ImageRect(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                         engine::Vector2 size, engine::Color colour) {
  engine::Image* image = ImageRect(name, parent, at, size);
  image->SetColor(colour);
  return image;
}

engine::SpriteRenderer* IconSprite(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                                   float side, int sortingOrder) {
  engine::RectTransform* rect = CentredRect(name, parent, at, {side, side});
  // A `side` of 40 gives a scale of 80, and the 0.5 unit rectangle set below then measures 0.5 ×
  // 80 = 40 in the parent. The size passed to CentredRect is replaced, since keeping 40 under that
  // scale would make it 3200 wide.
  const float scale = side / kIconWorldSize;
  rect->SetLocalScale({scale, scale, 1});
  // The rectangle stays `side` wide in the parent's units, whatever the scale.
  rect->SetSizeDelta({kIconWorldSize, kIconWorldSize});
  auto* renderer = rect->gameObject()->AddComponent<engine::SpriteRenderer>();
  renderer->sortingOrder = sortingOrder;
  return renderer;
}

engine::CanvasRichText* MessageBox(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                                   engine::Vector2 size, float fontSize, const std::string& text) {
  engine::Image* box = ImageRect(name, parent, at, size, palette::kMessageBox);
  // The box is for reading only, so its image lets the pointer through to what lies beneath.
  box->raycastTarget = false;
  // Leaves 12 at each side and 6 above and below: a 520 by 110 box gives its text 496 by 98.
  const engine::Vector2 room{std::max(size.x - 24, 1.0f), std::max(size.y - 12, 1.0f)};
  engine::CanvasRichText* label = CentredText("Text", box->transform(), {0, 0}, room, fontSize, text, true);
  ShrinkToFit(label, fontSize);
  return label;
}

engine::GameObject* SignedOutNotice(engine::Transform* canvas) {
  engine::GameObject* holder = CentredRect("SignedOutNotice", canvas, {0, 0}, {0, 0})->gameObject();
  // MessageBox returns the text, so the way to the box itself leads through the text's parent.
  engine::GameObject* box = MessageBox("Box", holder->transform(), {0, 0}, {520, 110}, 30, "No one is signed in.")
                                ->transform()
                                ->parent()
                                ->gameObject();
  // Sets the right state at once, before the gate's first LateUpdate.
  box->SetActive(!tessivane::core::SessionManager::HasSession());
  // The gate sits on the holder, which stays active, and not on the box it switches: on the box it
  // would stop running once it hid itself and could never show the notice again.
  holder->AddComponent<SessionGate>()->notice = box;
  return holder;
}

// `root` is overwritten with the new object. Show, hide or destroy the popup through it, since the
// panel returned is its child and the dimmer belongs to the root.
engine::Transform* PopupPanel(const std::string& name, engine::Transform* parent, engine::Vector2 panelSize,
                              engine::GameObject*& root, engine::Color panelColour) {
  root = engine::GameObject::Create(name, parent);
  StretchedRect(root);
  root->AddComponent<engine::Canvas>();
  root->AddComponent<engine::GraphicRaycaster>();
  // Dims the screen beneath and takes its clicks while the popup is open.
  root->AddComponent<engine::Image>()->SetColor(palette::kDimmer);
  engine::Transform* panel = CentredRect("Panel", root->transform(), {0, 0}, panelSize)->transform();
  panel->gameObject()->AddComponent<engine::Image>()->SetColor(panelColour);
  return panel;
}

engine::GameObject* ConfirmationBox(engine::Transform* panel, engine::Ref<engine::RichText>& question,
                                    engine::Ref<engine::Button>& yes, engine::Ref<engine::Button>& no) {
  engine::GameObject* box = CentredRect("ConfirmBox", panel, {0, 0}, {380, 200})->gameObject();
  box->AddComponent<engine::Image>()->SetColor(palette::kDialogBox);
  question = WrappedLabel("Question", box->transform(), {0, 40}, {340, 90}, 22);
  // The buttons span -165 to -15 and 15 to 165 across, inside the box's 190 either way and 30
  // apart. The question above ends at -5 and the buttons begin at -35, so they do not overlap.
  yes = CaptionButton("Yes", box->transform(), {-90, -60}, {150, 50}, palette::kConfirmButton, "Yes");
  no = CaptionButton("No", box->transform(), {90, -60}, {150, 50}, palette::kCancelButton, "No");
  // The question is still empty and the buttons have no handlers yet, so the caller fills these in
  // through the three references and then activates the box.
  box->SetActive(false);
  return box;
}

}  // namespace content
