/*
 * Queues a layout rebuild for the element's rectangle, provided the component is awake and sits on
 * a RectTransform.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::SetDirty() {
  if (auto* rt = dynamic_cast<RectTransform*>(transform()); rt != nullptr && isAwake())
    LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace engine
