/*
 * Turns parsed JSON fields into controllers and holds the clip listing that both kinds share. At
 * startup two factories are registered with Resources, which calls them when a file names their
 * type. The plain factory builds layers through ReadLayer; the override factory loads the
 * controller beneath and then sets the replacements. Both read clips through ClipFromField, and
 * fields of the wrong kind throw, which abandons the controller being built.
 */
#include "engine/anim/RuntimeAnimatorController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/anim/detail/AnimJson.h"
#include "engine/assets/Resources.h"
#include "engine/json/JsonFields.h"
#include "engine/platform/Debug.h"

namespace engine {

RuntimeAnimatorController::~RuntimeAnimatorController() = default;

AnimationClip* RuntimeAnimatorController::ResolveClip(AnimationClip* original) const { return original; }

std::vector<AnimationClip*> RuntimeAnimatorController::animationClips() const {
  std::vector<AnimationClip*> clips;
  // Distinct originals may resolve to the same clip, which is then listed twice: idle and walk
  // both overridden by wave give wave, wave.
  if (const AnimatorController* root = rootController())
    for (AnimationClip* original : root->originalClips())
      if (AnimationClip* clip = ResolveClip(original)) clips.push_back(clip);
  return clips;
}

namespace {

using detail::JsonFieldError;
using nlohmann::json;

// A clip field: a resource path, or a clip written in place that `adopt` keeps alive.
template <class Adopt>
AnimationClip* ClipFromField(const json& value, const std::string& owner, Adopt&& adopt) {
  if (value.is_string()) {
    const std::string path = value.get<std::string>();
    AnimationClip* clip = Resources::Load<AnimationClip>(path);
    // A missing clip is not fatal: the null goes back to the caller, and the state is still added,
    // without a clip.
    if (clip == nullptr)
      Debug::LogWarning("Animator controller '" + owner + "' names the missing clip '" + path + "'.");
    return clip;
  }
  if (value.is_object()) return adopt(detail::AnimationClipFromJson(value));
  throw JsonFieldError("a clip must be a resource path or a clip object");
}

void ReadLayer(AnimatorController& controller, int layer, const json& fields) {
  const json* states = detail::FindField(fields, "states");
  // Without "states" the layer stays empty and its "defaultState" is not read.
  if (states == nullptr) return;
  if (!states->is_array()) throw JsonFieldError("field 'states' must be a list");
  for (const json& entry : *states) {
    if (!entry.is_object()) throw JsonFieldError("each of 'states' must be an object");
    const std::string stateName = detail::StringField(entry, "name");
    if (stateName.empty()) throw JsonFieldError("a state needs a 'name'");
    const double speed = detail::NumberField(entry, "speed", 1.0);
    // Checked as a double, before the narrowing to float below. Negative speeds are allowed, and
    // both limits are included.
    if (std::abs(speed) > 1000.0) throw JsonFieldError("field 'speed' is out of range (-1000 to 1000)");
    AnimationClip* clip = nullptr;
    if (const json* clipField = detail::FindField(entry, "clip"))
      clip = ClipFromField(*clipField, controller.name, [&](std::unique_ptr<AnimationClip> owned) {
        // Override controllers find clips by name, so an unnamed inline clip takes its state's
        // name to be reachable.
        if (owned->name.empty()) owned->name = stateName;
        return controller.AdoptClip(std::move(owned));
      });
    // A repeated name is refused with a warning and reading goes on, so the first state of that
    // name in the file stays.
    controller.AddState(stateName, clip, static_cast<float>(speed), layer);
  }
  // Read after the states, because SetDefaultState only finds states already added. An unknown
  // name leaves the first state as default.
  const std::string defaultState = detail::StringField(fields, "defaultState");
  if (!defaultState.empty()) controller.SetDefaultState(defaultState, layer);
}

std::unique_ptr<Object> ControllerFromFields(const json& given) {
  const json& fields = detail::FieldsObject(given);
  // Resources replaces this name when the file's entry has a "name" beside its "type".
  const std::string controllerName = detail::StringField(fields, "name");
  const json* layers = detail::FindField(fields, "layers");
  if (layers == nullptr) {
    auto controller = std::make_unique<AnimatorController>(controllerName);
    ReadLayer(*controller, 0, fields);
    return controller;
  }
  if (!layers->is_array() || layers->empty()) throw JsonFieldError("field 'layers' must be a list of layers");
  // Made at the first layer, because the constructor always creates layer 0; making it earlier
  // would put an extra layer in front. An unnamed layer followed by "Face" gives "Base Layer" at 0
  // and "Face" at 1.
  std::unique_ptr<AnimatorController> controller;
  for (const json& layer : *layers) {
    if (!layer.is_object()) throw JsonFieldError("each of 'layers' must be an object");
    const std::string layerName = detail::StringField(layer, "name", controller ? "" : "Base Layer");
    if (layerName.empty()) throw JsonFieldError("a layer after the first needs a 'name'");
    int index = 0;
    if (!controller) {
      controller = std::make_unique<AnimatorController>(controllerName, layerName);
    } else {
      index = controller->AddLayer(layerName);
    }
    ReadLayer(*controller, index, layer);
  }
  return controller;
}

std::unique_ptr<Object> OverrideFromFields(const json& given) {
  const json& fields = detail::FieldsObject(given);
  auto over = std::make_unique<AnimatorOverrideController>();
  over->name = detail::StringField(fields, "name");
  const std::string path = detail::StringField(fields, "controller");
  if (!path.empty()) {
    RuntimeAnimatorController* beneath = Resources::Load<RuntimeAnimatorController>(path);
    if (beneath == nullptr) Debug::LogWarning("Override controller names the missing controller '" + path + "'.");
    // Must come before the overrides are read, since SetClip looks each name up in the root
    // controller. With no controller beneath, each override is skipped with a warning.
    over->SetRuntimeAnimatorController(beneath);
  }
  if (const json* overrides = detail::FindField(fields, "overrides")) {
    if (!overrides->is_object()) throw JsonFieldError("field 'overrides' must map clip names to clips");
    for (const auto& item : overrides->items()) {
      const std::string original = item.key();
      AnimationClip* clip = ClipFromField(item.value(), over->name, [&](std::unique_ptr<AnimationClip> owned) {
        // The key is the name of the clip being replaced, and an unnamed inline clip takes it
        // over.
        if (owned->name.empty()) owned->name = original;
        return over->AdoptClip(std::move(owned));
      });
      over->SetClip(original, clip);
    }
  }
  return over;
}

// NOTE: registered beside the base class's key function: the engine is a static library, and loading
// any controller (Resources::Load<RuntimeAnimatorController> casts to this class) links this file.
const bool kRegistered = [] {
  // These strings must match the "type" in asset files. Registering during static initialization
  // works in any order, because Resources creates its factory map on first use.
  Resources::RegisterParsedType("AnimatorController", ControllerFromFields);
  Resources::RegisterParsedType("AnimatorOverrideController", OverrideFromFields);
  return true;
}();

}  // namespace
}  // namespace engine
