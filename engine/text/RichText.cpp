/*
 * Keeps one record per player of the enabled labels, the default font and the text-changed event,
 * and rebuilds labels that have pending changes once per frame. Enabling a label adds it to the
 * record and marks it changed; the hook registered at start-up later walks the record and sends
 * each pending label through Rebuild, which sizes, lays out, updates the renderer's bounds and
 * then raises the event. ForceMeshUpdate takes the same path at once. The material setters keep
 * material_ and a world label's renderer in step. The hit tests at the end convert label and
 * camera into plain matrices and pass them to pure tests.
 */
#include "engine/text/RichText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/World.h"
#include "engine/text/FontFace.h"
#include "engine/text/ShaderUtilities.h"
#include "engine/text/TextContainer.h"
#include "engine/text/TextDrawing.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Per player: the global event, the labels that rebuild themselves, and the font labels start with.
struct TextModule : detail::WorldModule {
  // The body runs after the members below are built, so the font can point at the finished default
  // material although that is declared after it.
  TextModule() {
    defaultFont.name = "Default Font Asset";
    defaultMaterial.name = "Default Font Material";
    defaultFont.material = &defaultMaterial;
  }
  // Registration has to come before the lookup by name, because this runs while the module is
  // being built and may be the first use of the text shaders.
  static Shader* TextShader() {
    ShaderUtilities::RegisterShaders();
    return Shader::Find(ShaderUtilities::kDistanceFieldShader);
  }
  Event<Object*> textChanged;
  std::vector<Ref<RichText>> enabledLabels;
  FontAsset defaultFont;
  Material defaultMaterial{TextShader()};
};

// Looked up in the current world on each call rather than cached, so labels of different players
// do not share a list or an event.
TextModule& State() { return detail::CurrentWorld().Module<TextModule>(); }

// Initialising this constant is what installs the hook: it runs during static initialisation, and
// each player that starts afterwards gets its own rebuild step after LateUpdate.
const bool kRegistered = [] {
  Player::AddInitHook([](Player& player, const PlayerOptions&) {
    player.AddFrameHook(FramePhase::AfterLateUpdate, [] { RichText::RebuildChangedLabels(); });
  });
  return true;
}();

}  // namespace

// Sets material_ directly instead of through SetFontSharedMaterial: during base construction a
// dynamic_cast to WorldRichText fails, so no renderer could be reached yet. WorldRichText::Awake
// hands the material over later.
RichText::RichText(Vector2 defaultSize) {
  SetRect(defaultSize, {0.5f, 0.5f});
  FontAsset& font = State().defaultFont;
  font_ = &font;
  material_ = font.material;
  SetFaces(detail::PlayerFontFaces());
}

FontAsset* RichText::DefaultFont() { return &State().defaultFont; }

RichText::~RichText() {
  if (ownMaterial_) Object::DestroyImmediate(ownMaterial_.get());
}

Event<Object*>& RichText::TextChangedEvent() { return State().textChanged; }

void RichText::SetFont(FontAsset* font) {
  if (font_ == font) return;
  font_ = font;
  // A null font leaves the current material in place.
  if (font != nullptr) SetFontSharedMaterial(font->material.get());
  // Needed even after the call above, which returns without marking anything when the new font
  // shares the old one's material.
  SetHavePropertiesChanged(true);
}

MeshRenderer* RichText::meshRenderer() const {
  return gameObject() != nullptr ? gameObject()->GetComponent<MeshRenderer>() : nullptr;
}

RectTransform* RichText::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// A world label asks its renderer first, so a material assigned straight to the renderer is
// reported too. Before Awake has added a renderer, material_ answers.
Material* RichText::fontSharedMaterial() const {
  if (dynamic_cast<const WorldRichText*>(this) != nullptr)
    if (MeshRenderer* renderer = meshRenderer()) return renderer->sharedMaterial();
  return material_.get();
}

void RichText::SetFontSharedMaterial(Material* material) {
  // Both places must already hold the material. If the renderer was given another one directly,
  // the two differ, and returning on a single match would leave the other unchanged.
  if (fontSharedMaterial() == material && material_.get() == material) return;
  material_ = material;
  if (dynamic_cast<WorldRichText*>(this) != nullptr)
    if (MeshRenderer* renderer = meshRenderer()) renderer->SetSharedMaterial(material);
  SetHavePropertiesChanged(true);
}

Material* RichText::fontMaterial() {
  if (dynamic_cast<WorldRichText*>(this) != nullptr)
    if (MeshRenderer* renderer = meshRenderer()) {
      // On this path the renderer supplies the material and material_ follows it; ownMaterial_ is
      // not touched, so the destructor has no copy from here to destroy.
      material_ = renderer->material();
      return material_.get();
    }
  // The copy is reused only while it is still the current material. After
  // SetFontSharedMaterial(other) the next call destroys the old copy and makes a new one from
  // other.
  if (ownMaterial_ && ownMaterial_ == material_) return ownMaterial_.get();
  if (ownMaterial_) Object::DestroyImmediate(ownMaterial_.get());
  Material* base = material_ ? material_.get() : State().defaultFont.material.get();
  Material* copy = NewObject<Material>(*base);
  copy->name = base->name + " (Instance)";
  ownMaterial_ = copy;
  material_ = copy;
  SetHavePropertiesChanged(true);
  return copy;
}

void RichText::SetRectSize(Vector2 size) {
  if (RectTransform* rt = rectTransform()) {
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
  }
  SetRect(size, pivot());
}

void RichText::SetPivot(Vector2 value) {
  if (RectTransform* rt = rectTransform()) rt->SetPivot(value);
  SetRect(rectSize(), value);
}

void RichText::Awake() {
  if (rectTransform() != nullptr) return;
  // The label's rectangle becomes the transform's, with the size and pivot it had so far.
  const Vector2 size = rectSize(), labelPivot = pivot();
  // Size and pivot were read into locals beforehand, because a rectangle transform passes its own
  // rectangle on to the label and could overwrite them between the next calls.
  auto* rt = gameObject()->AddComponent<RectTransform>();
  rt->SetPivot(labelPivot);
  rt->SetSizeDelta(size);
}

void WorldRichText::Awake() {
  RichText::Awake();
  // A renderer that is already there keeps its own material, and fontSharedMaterial then reports
  // that one rather than material_.
  if (meshRenderer() == nullptr) {
    auto* renderer = gameObject()->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(material_.get());
  }
  if (gameObject()->GetComponent<TextContainer>() == nullptr) gameObject()->AddComponent<TextContainer>();
}

void RichText::SetAutoSizeTextContainer(bool on) {
  if (autoSizeTextContainer_ == on) return;
  autoSizeTextContainer_ = on;
  SetHavePropertiesChanged(true);
}

void RichText::OnEnable() {
  detail::RegisterWorldTextDrawing();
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
                                // Compares identities as Object pointers, without resolving the
                                // reference. The erase keeps the remaining labels in the order
                                // they were enabled.
                                return r.Identity() == static_cast<const Object*>(this);
                              }),
               labels.end());
}

void RichText::ForceMeshUpdate(bool ignoreActiveState, bool /*forceTextReparsing*/) {
  if (!ignoreActiveState && !isActiveAndEnabled()) return;
  Rebuild();
}

void RichText::Rebuild() {
  // Has to precede the layout, which works within the rectangle set here.
  if (autoSizeTextContainer_) SetRectSize(GetPreferredValues(kUnlimited, kUnlimited));
  TextLabel::ForceMeshUpdate();
  if (dynamic_cast<WorldRichText*>(this) != nullptr)
    if (MeshRenderer* renderer = meshRenderer()) renderer->localBounds = bounds();
  // Reached when a handler rebuilds the label it was called for: the nested call has already laid
  // out the text and set the bounds, and returns here while the outer call still owns the flag and
  // clears it at the end.
  if (announcing_) {
    Debug::LogWarning("A text-changed handler rebuilt the label it was told about; not announced again", this);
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
    // Checked when the label's turn comes, not when the snapshot was taken. With labels A, B, C, a
    // handler for B that changes C gets C rebuilt in this pass, while a change to A waits for the
    // next one. Inactive labels keep their pending flag.
    if (label != nullptr && label->havePropertiesChanged() && label->isActiveAndEnabled()) label->Rebuild();
  }
}

std::vector<RichText*> detail::EnabledLabels() {
  std::vector<RichText*> out;
  for (const Ref<RichText>& label : State().enabledLabels)
    if (label) out.push_back(label.get());
  return out;
}

ScreenCamera ToScreenCamera(const Camera& camera) {
  return {camera.projectionMatrix() * camera.worldToCameraMatrix(), camera.pixelRect()};
}

namespace {

// A label without a transform is tested as if its local space were world space.
Matrix4x4 LocalToWorld(const RichText& label) {
  const Transform* t = label.transform();
  return t != nullptr ? t->localToWorldMatrix() : Matrix4x4::identity();
}

// Runs a pure hit test with the camera converted, or none for an overlay.
template <class Test>
auto WithCamera(const Camera* camera, Test test) {
  if (camera == nullptr) return test(nullptr);
  // The converted camera lives on this stack frame, so a test may use the pointer during the call
  // but must not keep it.
  const ScreenCamera view = ToScreenCamera(*camera);
  return test(&view);
}

}  // namespace

bool IsIntersectingRectTransform(const RichText& label, Vector3 screenPoint, const Camera* camera) {
  return WithCamera(camera, [&](const ScreenCamera* view) {
    // The matrix argument selects the overload that knows nothing of labels, so this is not a
    // recursive call. The functions below work the same way.
    return IsIntersectingRectTransform(label.rect(), LocalToWorld(label), screenPoint, view);
  });
}
int FindIntersectingCharacter(const RichText& label, Vector3 screenPoint, const Camera* camera, bool visibleOnly) {
  return WithCamera(camera, [&](const ScreenCamera* view) {
    return FindIntersectingCharacter(label.textInfo(), LocalToWorld(label), screenPoint, view, visibleOnly);
  });
}
int FindNearestCharacter(const RichText& label, Vector3 screenPoint, const Camera* camera, bool visibleOnly) {
  return WithCamera(camera, [&](const ScreenCamera* view) {
    return FindNearestCharacter(label.textInfo(), LocalToWorld(label), screenPoint, view, visibleOnly);
  });
}
int FindIntersectingWord(const RichText& label, Vector3 screenPoint, const Camera* camera) {
  return WithCamera(camera, [&](const ScreenCamera* view) {
    return FindIntersectingWord(label.textInfo(), LocalToWorld(label), screenPoint, view);
  });
}
int FindNearestWord(const RichText& label, Vector3 screenPoint, const Camera* camera) {
  return WithCamera(camera, [&](const ScreenCamera* view) {
    return FindNearestWord(label.textInfo(), LocalToWorld(label), screenPoint, view);
  });
}
int FindIntersectingLine(const RichText& label, Vector3 screenPoint, const Camera* camera) {
  return WithCamera(camera, [&](const ScreenCamera* view) {
    return FindIntersectingLine(label.textInfo(), LocalToWorld(label), screenPoint, view);
  });
}
int FindIntersectingLink(const RichText& label, Vector3 screenPoint, const Camera* camera) {
  return WithCamera(camera, [&](const ScreenCamera* view) {
    return FindIntersectingLink(label.textInfo(), LocalToWorld(label), screenPoint, view);
  });
}

}  // namespace engine
