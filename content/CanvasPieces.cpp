#include "content/CanvasPieces.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace content {

engine::RectTransform* CentredRect(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                                   engine::Vector2 size) {
  auto* rect = engine::GameObject::Create(name, parent)->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin({0.5f, 0.5f});
  rect->SetAnchorMax({0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  return rect;
}

}  // namespace content
