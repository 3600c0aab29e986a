/*
 * Builds the audio, display, exit and tooltip objects in code, each as a root object whose
 * component does the work at run time. The audio manager and the tooltip are built inactive, have
 * their fields filled, and are switched on last, so that their components wake fully wired.
 * BuildClientServices makes the four objects in the scene being built. RegisterClientServices is
 * separate: it puts a shader in the engine's registry, and the builders do not call it, so the
 * caller has to.
 */
#include "content/core/ClientServices.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/render/Shader.h"
#include "engine/text/RichText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tessivane/core/interface/TooltipManager.h"
#include "tessivane/core/system/AudioManager.h"
#include "tessivane/core/system/DisplaySettings.h"
#include "tessivane/core/system/ExitHandler.h"
#include "tessivane/core/widgets/WidgetTexts.h"

namespace content::core {

using namespace engine;
namespace game = tessivane::core;

namespace {

// Above the screens and their popups.
constexpr int kTooltipSortingOrder = 1000;

// A string_view does not convert to std::string by itself, so the name constants are copied here
// for the engine calls.
std::string Name(std::string_view text) { return std::string(text); }

AudioSource* Source(const std::string& name, Transform* parent) {
  auto* source = GameObject::Create(name, parent)->AddComponent<AudioSource>();
  source->playOnAwake = false;
  return source;
}

// Takes the first group that matches the path. A null mixer or a path without a match gives null,
// so the manager's group fields may be null.
AudioMixerGroup* Group(AudioMixer* mixer, const std::string& path) {
  if (mixer == nullptr) return nullptr;
  const std::vector<AudioMixerGroup*> groups = mixer->FindMatchingGroups(path);
  return groups.empty() ? nullptr : groups.front();
}

}  // namespace

GameObject* BuildAudioManager() {
  GameObject* object = GameObject::Create(Name(kAudioManagerName));
  // The manager wakes after its fields are set, as it would from a scene file.
  object->SetActive(false);
  auto* manager = object->AddComponent<game::AudioManager>();
  AudioMixer* mixer = Resources::Load<AudioMixer>(kMainMixerPath);
  // A missing mixer is only logged: the object is still built, with a null mixer and null groups.
  if (mixer == nullptr)
    Debug::LogWarning("Services: no audio mixer at " + Name(kMainMixerPath) + "; volumes are not applied.");
  manager->mixer = mixer;
  manager->musicGroup = Group(mixer, "Music");
  manager->effectsGroup = Group(mixer, "Effects");
  manager->interfaceGroup = Group(mixer, "Interface");
  // The sources are children of the manager's object, so they live and move between scenes with
  // it.
  manager->musicSource = Source("Music", object->transform());
  manager->effectsSource = Source("Effects", object->transform());
  manager->interfaceSource = Source("Interface", object->transform());
  object->SetActive(true);
  return object;
}

GameObject* BuildDisplaySettings() {
  GameObject* object = GameObject::Create(Name(kDisplaySettingsName));
  object->AddComponent<game::DisplaySettings>();
  return object;
}

GameObject* BuildExitHandler() {
  GameObject* object = GameObject::Create(Name(kExitHandlerName));
  object->AddComponent<game::ExitHandler>();
  return object;
}

constexpr float kTooltipMargin = 10.0f;

GameObject* BuildTooltip() {
  GameObject* object = GameObject::Create(Name(kTooltipName));
  object->SetActive(false);
  object->AddComponent<RectTransform>();
  auto* canvas = object->AddComponent<Canvas>();
  canvas->sortingOrder = kTooltipSortingOrder;

  GameObject* panel = GameObject::Create("Panel", object->transform());
  auto* panelRect = panel->AddComponent<RectTransform>();
  panelRect->SetSizeDelta(Vector2(320, 80));
  panelRect->SetPivot(Vector2(0, 1));  // hangs below and right of the pointer
  auto* background = panel->AddComponent<Image>();
  background->SetColor(Color(0.1f, 0.1f, 0.12f, 0.9f));
  background->raycastTarget = false;  // the tooltip never takes the pointer from what it describes
  GameObject* labelObject = GameObject::Create("Label", panel->transform());
  // Stretched with the panel inside a margin, so the panel grows with the text it shows.
  auto* labelRect = labelObject->AddComponent<RectTransform>();
  labelRect->SetAnchorMin(Vector2(0, 0));
  labelRect->SetAnchorMax(Vector2(1, 1));
  // With the anchors at the panel's corners, the size delta is added to the panel's size: 320 by
  // 80 less 20 each way leaves a label of 300 by 60.
  labelRect->SetSizeDelta(Vector2(-2 * kTooltipMargin, -2 * kTooltipMargin));
  auto* label = labelObject->AddComponent<CanvasRichText>();
  label->SetFontSize(18);

  auto* tooltip = object->AddComponent<game::TooltipManager>();
  // The root handed over is the panel, not the object that carries the manager, so hiding the
  // panel leaves the manager itself active.
  tooltip->tooltipRoot = panel;
  tooltip->tooltipLabel = label;
  tooltip->canvas = canvas;
  object->SetActive(true);
  return object;
}

void BuildClientServices() {
  BuildAudioManager();
  BuildDisplaySettings();
  BuildExitHandler();
  BuildTooltip();
}

void RegisterClientServices() {
  // Each property has a name, a type and a default: the colour starts white, the amount and the
  // switch at zero.
  Shader::Register(Name(game::kMaterialEffectShader),
                   {{Name(game::kMaterialEffectColourProperty), ShaderPropertyType::Color, Vector4(1, 1, 1, 1)},
                    {Name(game::kMaterialEffectAmountProperty), ShaderPropertyType::Float, Vector4(0, 0, 0, 0)},
                    {Name(game::kMaterialEffectSwitchProperty), ShaderPropertyType::Float, Vector4(0, 0, 0, 0)}});
}

}  // namespace content::core
