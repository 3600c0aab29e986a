#pragma once
// The canvas UI as scripts see it.
//
// Choices this module makes where the engine it stands in for leaves room:
// - Input arrives through Input in the Input phase; the event system runs its input module there, so
//   pointer and key events reach handlers before Update. Layout rebuilds run after LateUpdate.
// - A GraphicRaycaster covers its canvas and the nested canvases that have none of their own, so a
//   popup canvas needs no raycaster to take clicks. Rich-text labels take rays as graphics do.
// - Hits are ordered overlay first, then by sorting layer value, order in layer, hierarchy order
//   (later drawn on top) and distance.
// - Tab does not move the selection unless StandaloneInputModule::tabNavigation is set (the screens
//   that cycle with Tab do it themselves); arrows follow the selectables' navigation, Return submits.
// - An input field ends its edit (onEndEdit) before it raises onSubmit, so a submit listener can
//   activate it again.
// - Nothing is drawn: selectable tints and toggle check marks change at once (no fades).

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/RichInputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIEvent.h"
