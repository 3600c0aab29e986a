#pragma once
// Canvas pieces the menu widget prefabs share: labels, buttons and a popup root that dims the screen.

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class CanvasRichText;
class GameObject;
class Transform;
}  // namespace engine

namespace content::panels {

inline const engine::Color kWidgetPanelColour{0.15f, 0.15f, 0.2f, 1};
inline const engine::Color kWidgetButtonColour{0.35f, 0.35f, 0.45f, 1};
inline const engine::Color kWidgetConfirmColour{0.3f, 0.6f, 0.3f, 1};

engine::CanvasRichText* WidgetLabel(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                                    engine::Vector2 size, float fontSize, const std::string& text = "");
engine::Button* WidgetButton(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                             engine::Vector2 size, engine::Color colour, const std::string& caption);
// The popup's root (a canvas and a blocker filling the parent, set in `root`) and its centred panel.
engine::Transform* WidgetPopupRoot(const std::string& name, engine::Transform* parent, engine::Vector2 panelSize,
                                   engine::GameObject*& root);

}  // namespace content::panels
