#include "engine/text/RichText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Per player: the global event, the labels that rebuild themselves, and the font labels start with.
struct TextModule : detail::WorldModule {
  TextModule() {
    defaultFont.name = "Default Font Asset";
    defaultMaterial.name = "Default Font Material";
    defaultFont.material = &defaultMaterial;
  }
  Event<Object*> textChanged;
  std::vector<Ref<RichText>> enabledLabels;
  FontAsset defaultFont;
  Object defaultMaterial;
};

TextModule& State() { return detail::CurrentWorld().Module<TextModule>(); }

const bool kRegistered = [] {
  Player::AddInitHook([](Player& player, const PlayerOptions&) {
    player.AddFrameHook(FramePhase::AfterLateUpdate, [] { RichText::RebuildChangedLabels(); });
  });
  return true;
}();

}  // namespace

RichText::RichText(Vector2 defaultSize) {
  SetRect(defaultSize, {0.5f, 0.5f});
  FontAsset& font = State().defaultFont;
  font_ = &font;
  material_ = font.material;
}

FontAsset* RichText::DefaultFont() { return &State().defaultFont; }

RichText::~RichText() = default;

Event<Object*>& RichText::TextChangedEvent() { return State().textChanged; }

void RichText::SetFont(FontAsset* font) {
  if (font_ == font) return;
  font_ = font;
  if (font != nullptr) material_ = font->material;
  SetHavePropertiesChanged(true);
}

void RichText::SetAutoSizeTextContainer(bool on) {
  if (autoSizeTextContainer_ == on) return;
  autoSizeTextContainer_ = on;
  SetHavePropertiesChanged(true);
}

void RichText::OnEnable() {
  State().enabledLabels.emplace_back(this);
  // On a rectangle transform the label's rectangle is that one; the transform keeps it up to date.
  if (auto* rt = dynamic_cast<RectTransform*>(transform())) SetRect(rt->rect().size(), rt->pivot());
  // Coming back after changes made while away, or after a rebuild skipped then, lays out again.
  SetHavePropertiesChanged(true);
}

void RichText::OnDisable() {
  auto& labels = State().enabledLabels;
  labels.erase(std::remove_if(labels.begin(), labels.end(),
                              [this](const Ref<RichText>& r) {
                                return r.Identity() == static_cast<const Object*>(this);
                              }),
               labels.end());
}

void RichText::ForceMeshUpdate(bool ignoreActiveState, bool /*forceTextReparsing*/) {
  if (!ignoreActiveState && !isActiveAndEnabled()) return;
  Rebuild();
}

void RichText::Rebuild() {
  if (autoSizeTextContainer_) SetRectSize(GetPreferredValues(kUnlimited, kUnlimited));
  TextLabel::ForceMeshUpdate();
  if (announcing_) {
    Debug::LogWarning("A text-changed handler rebuilt the label it was told about; not announced again",
                      this);
    return;
  }
  announcing_ = true;
  // NOTE: the module's event, not a copy: handlers may subscribe or unsubscribe while it runs.
  TextChangedEvent().Invoke(this);
  announcing_ = false;
}

void RichText::RebuildChangedLabels() {
  // A snapshot: handlers may create, enable, disable or destroy labels.
  const std::vector<Ref<RichText>> labels = State().enabledLabels;
  for (const Ref<RichText>& ref : labels) {
    RichText* label = ref.get();
    if (label != nullptr && label->havePropertiesChanged() && label->isActiveAndEnabled()) label->Rebuild();
  }
}

namespace {
Matrix4x4 LocalToWorld(const RichText& label) {
  const Transform* t = label.transform();
  return t != nullptr ? t->localToWorldMatrix() : Matrix4x4::identity();
}
}  // namespace

bool IsIntersectingRectTransform(const RichText& label, Vector3 screenPoint, const ScreenCamera* camera) {
  return IsIntersectingRectTransform(label.rect(), LocalToWorld(label), screenPoint, camera);
}
int FindIntersectingCharacter(const RichText& label, Vector3 screenPoint, const ScreenCamera* camera,
                              bool visibleOnly) {
  return FindIntersectingCharacter(label.textInfo(), LocalToWorld(label), screenPoint, camera, visibleOnly);
}
int FindNearestCharacter(const RichText& label, Vector3 screenPoint, const ScreenCamera* camera,
                         bool visibleOnly) {
  return FindNearestCharacter(label.textInfo(), LocalToWorld(label), screenPoint, camera, visibleOnly);
}
int FindIntersectingWord(const RichText& label, Vector3 screenPoint, const ScreenCamera* camera) {
  return FindIntersectingWord(label.textInfo(), LocalToWorld(label), screenPoint, camera);
}
int FindNearestWord(const RichText& label, Vector3 screenPoint, const ScreenCamera* camera) {
  return FindNearestWord(label.textInfo(), LocalToWorld(label), screenPoint, camera);
}
int FindIntersectingLine(const RichText& label, Vector3 screenPoint, const ScreenCamera* camera) {
  return FindIntersectingLine(label.textInfo(), LocalToWorld(label), screenPoint, camera);
}
int FindIntersectingLink(const RichText& label, Vector3 screenPoint, const ScreenCamera* camera) {
  return FindIntersectingLink(label.textInfo(), LocalToWorld(label), screenPoint, camera);
}

}  // namespace engine
