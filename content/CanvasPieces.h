#pragma once
// Small pieces the content's canvas builders share.

#include <string>

#include "content/Palette.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RichInputField.h"

namespace engine {
class Button;
class CanvasRichText;
class GameObject;
class Image;
class RectTransform;
class RichText;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace content {

// Captions smaller than this are too small to read; a caption that does not fit its box at that size
// overflows it.
inline constexpr float kSmallestCaption = 12;

// Lets `label` shrink from `largest` (down to kSmallestCaption) until its text fits its rectangle.
void ShrinkToFit(engine::RichText* label, float largest);

// A rectangle of `size` centred in its parent, offset by `at`.
engine::RectTransform* CentredRect(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                                   engine::Vector2 size);

// A rectangle on `object` that fills its parent.
engine::RectTransform* StretchedRect(engine::GameObject* object);

// A centred text of `fontSize`; `WrappedLabel` also wraps its words.
engine::CanvasRichText* PlainLabel(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                                   engine::Vector2 size, float fontSize, const std::string& text = "");
engine::CanvasRichText* WrappedLabel(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                                     engine::Vector2 size, float fontSize, const std::string& text = "");

// An image that is also the button's target, without a caption.
engine::Button* PlainButton(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                            engine::Vector2 size, engine::Color colour);

// The room a caption leaves between its text and its button's edges, on each side.
inline constexpr engine::Vector2 kCaptionMargin{8, 3};

// A plain button with its caption in a child "Text" filling it, shrunk to fit when it must.
engine::Button* CaptionButton(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                              engine::Vector2 size, engine::Color colour, const std::string& caption,
                              float captionSize = 22, bool wrapCaption = true);

// The room a field leaves between its text and its edges, on each side.
inline constexpr engine::Vector2 kFieldMargin{10, 2};

// A field the player types in: its face, its text in a child "Text" and, when `hint` is not empty, the
// hint it shows while empty in a child "Placeholder". Both keep to one line from the left, where the
// typing starts, and shrink rather than spill out of the field.
engine::RichInputField* InputField(
    const std::string& name, engine::Transform* parent, engine::Vector2 at, engine::Vector2 size,
    const std::string& hint = "", float fontSize = 22,
    engine::RichInputField::ContentType type = engine::RichInputField::ContentType::Standard);

engine::Image* ImageRect(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                         engine::Vector2 size);
engine::Image* ImageRect(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                         engine::Vector2 size, engine::Color colour);

// The world size of the icon sprites (16 texels at 32 a unit).
inline constexpr float kIconWorldSize = 0.5f;

// A sprite renderer centred in its parent and scaled so an icon sprite fills a square of `side` canvas
// units. Sprites draw among the canvases of a camera's canvas by `sortingOrder`.
engine::SpriteRenderer* IconSprite(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                                   float side, int sortingOrder = 0);

// A box of `size` behind a wrapped, centred text of `fontSize` (its child "Text"), so the text reads
// over whatever lies beneath.
engine::CanvasRichText* MessageBox(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                                   engine::Vector2 size, float fontSize, const std::string& text = "");

// "No one is signed in." in a message box over `canvas`, shown whenever no session is live: a screen
// opened on its own says why it stays empty.
engine::GameObject* SignedOutNotice(engine::Transform* canvas);

// A popup's root (a canvas and a blocker filling the parent, in `root`) and its centred panel, returned.
engine::Transform* PopupPanel(const std::string& name, engine::Transform* parent, engine::Vector2 panelSize,
                              engine::GameObject*& root, engine::Color panelColour = palette::kPopupPanel);

// A confirmation box over the panel: its question and the Yes and No buttons. Starts hidden.
engine::GameObject* ConfirmationBox(engine::Transform* panel, engine::Ref<engine::RichText>& question,
                                    engine::Ref<engine::Button>& yes, engine::Ref<engine::Button>& no);

}  // namespace content
