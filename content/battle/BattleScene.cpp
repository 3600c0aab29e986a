#include "content/battle/BattleScene.h"

#include <array>
#include <string>

#include "content/CanvasPieces.h"
#include "content/appearance/LookCardPrefabs.h"
#include "content/battle/BattlePlayPrefabs.h"
#include "content/battle/BattlePrefabs.h"
#include "content/core/ServicesScene.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/battle/BattleApiClient.h"
#include "tessivane/battle/BattleController.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/battle/PortraitCapture.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/interface/PopupHost.h"
#include "tessivane/core/system/AspectLetterbox.h"

namespace content::battle {

using namespace engine;
namespace fight = tessivane::battle;

namespace {

// The grass the units stand on, behind everything.
const Color kGroundColour(0.3f, 0.42f, 0.3f, 1.0f);
// The gauges: health red over the gold trail that lags it, on a dark track.
const Color kBarBack(0.2f, 0.2f, 0.22f, 1.0f);
const Color kHealthColour(0.8f, 0.2f, 0.2f, 1.0f);
const Color kTrailColour(0.95f, 0.85f, 0.4f, 1.0f);
// Dark enough for the white value printed over it.
const Color kEnergyColour = palette::kBlueButton;

// Where the interface stands on the 1920 by 1080 canvas: along the top and the bottom edges and in the
// middle, clear of the units (the allies stand left of x -600, the player from -580 to -280 and up to
// y 100, the enemies right of x 380 and up to y 110) and of the texts rising over them (up to y 400).
const Vector2 kTrackAt(0, 445);
constexpr float kTrackBarWidth = 700.0f;
const Vector2 kUnitPanelSize(180, 64);
const std::array<Vector2, 2> kAllyPanelAt = {Vector2(-860, 445), Vector2(-670, 445)};
const std::array<Vector2, 3> kEnemyPanelAt = {Vector2(480, 445), Vector2(670, 445), Vector2(860, 445)};
const Vector2 kTurnPanelAt(0, 380);
const Vector2 kSkillBarAt(0, -300);
const Vector2 kActionMenuAt(0, -400);
const Vector2 kPlayerBarsAt(-700, -458);
// The overlay's messages ("Attack!") while the battle is up: over the field's upper band, clear of
// the units striking in the middle and of the turn timer above.
const Vector2 kNoticeAt(0, 235);

// The result panel, and the band across it where the rewards stand: a reward (a look card is 1.6
// units across) a step from the next, the row kRewardRowHeight units high before it fits the band.
const Vector2 kResultSize(520, 340);
const Vector2 kRewardBandAt(0, -30);
constexpr float kRewardBandHeight = 120.0f;
constexpr float kRewardRowHeight = 1.8f;
constexpr float kRewardStep = 1.9f;
constexpr int kRewardBackdropOrder = -50;  // over the stage's picture, under the rewards

// The enemy art's places (their definitions give them).
constexpr std::array<Vector3, 3> kEnemySlotAt = {Vector3{4.5f, -1.5f, 0.0f}, Vector3{6.658f, 0.041f, 0.0f},
                                                 Vector3{6.658f, -2.75f, 0.0f}};
// The target marker just over an enemy's head (the enemies' pictures are two units high), below the
// texts that rise from its anchor; slot 2's marker fits between its enemy and slot 1's feet.
constexpr Vector3 kMarkerOverSlot{0.0f, 1.3f, 0.0f};
constexpr std::string_view kTargetMarkerSprite = "Battle/Sprites/Markers/target";

// A step before each enemy slot (the enemy art's places), facing it.
constexpr Vector3 kStrikeFromSlot0{2.5f, -1.5f, 0.0f};
constexpr Vector3 kStrikeFromSlot1{4.7f, 0.041f, 0.0f};
constexpr Vector3 kStrikeFromSlot2{4.7f, -2.75f, 0.0f};

// A bar whose fill covers the slider from the left as far as its value. The slider moves the fill's
// anchors, so the fill has no size of its own: at 0 it is gone, at the maximum it is the bar.
Slider* Bar(const std::string& name, Transform* parent, Vector2 at, Vector2 size, Color fill) {
  Image* back = ImageRect(name, parent, at, size, kBarBack);
  auto* slider = back->gameObject()->AddComponent<Slider>();
  slider->SetInteractable(false);
  GameObject* area = GameObject::Create("Fill Area", back->transform());
  StretchedRect(area);
  GameObject* fillObject = GameObject::Create("Fill", area->transform());
  RectTransform* fillRect = StretchedRect(fillObject);
  fillObject->AddComponent<Image>()->SetColor(fill);
  slider->fillRect = fillRect;
  return slider;
}

Button* TextButton(const std::string& name, Transform* parent, Vector2 at, Vector2 size, std::string_view caption) {
  Button* button = PlainButton(name, parent, at, size, palette::kPanelButton);
  PlainLabel("Caption", button->transform(), Vector2::zero(), size, 20, std::string(caption));
  return button;
}

fight::SmoothGauge* UnitPanel(const std::string& name, Transform* parent, Vector2 at) {
  const float width = kUnitPanelSize.x;
  Image* back = ImageRect(name, parent, at, kUnitPanelSize, palette::kPanel);
  auto* gauge = back->gameObject()->AddComponent<fight::SmoothGauge>();
  gauge->nameLabel = PlainLabel("Name", back->transform(), Vector2(-0.17f * width, 14), Vector2(0.6f * width, 26),
                                18);
  gauge->levelLabel = PlainLabel("Level", back->transform(), Vector2(0.32f * width, 14), Vector2(0.3f * width, 26),
                                 18);
  gauge->slider = Bar("Health", back->transform(), Vector2(0, -14), Vector2(width - 20, 14), kHealthColour);
  return gauge;
}

fight::UnitStatusBars* StatusBars(Transform* ui) {
  Image* back = ImageRect("PlayerBars", ui, kPlayerBarsAt, Vector2(320, 150), palette::kPanel);
  Transform* t = back->transform();
  auto* bars = back->gameObject()->AddComponent<fight::UnitStatusBars>();
  bars->nameLabel = PlainLabel("Name", t, Vector2(-40, 50), Vector2(200, 30), 20);
  bars->levelLabel = PlainLabel("Level", t, Vector2(110, 50), Vector2(80, 30), 20);
  bars->hpTrailSlider = Bar("HealthTrail", t, Vector2(0, 12), Vector2(290, 20), kTrailColour);
  bars->hpSlider = Bar("Health", t, Vector2(0, 12), Vector2(290, 20), kHealthColour);
  bars->hpLabel = PlainLabel("HealthText", t, Vector2(0, 12), Vector2(290, 20), 16);
  bars->energySlider = Bar("Energy", t, Vector2(0, -24), Vector2(290, 16), kEnergyColour);
  bars->energyLabel = PlainLabel("EnergyText", t, Vector2(0, -24), Vector2(290, 16), 14);
  bars->statusBadge =
      CentredRect("Badge", t, Vector2(-130, -55), Vector2(30, 30))->gameObject()->AddComponent<Image>();
  return bars;
}

fight::ActionTimeTrack* Track(Transform* ui) {
  Image* back = ImageRect("ActionTrack", ui, kTrackAt, Vector2(kTrackBarWidth + 40, 56), palette::kPanel);
  auto* track = back->gameObject()->AddComponent<fight::ActionTimeTrack>();
  track->barWidth = kTrackBarWidth;
  // The icons run along a bar of the track's width from its left edge.
  RectTransform* lane = CentredRect("Lane", back->transform(), Vector2::zero(), Vector2(track->barWidth, 56));
  auto icon = [lane](const std::string& name, Color colour) {
    Image* image = ImageRect(name, lane, Vector2::zero(), Vector2(40, 48), colour);
    image->raycastTarget = false;
    return image->GetComponent<RectTransform>();
  };
  track->playerIcon = icon("PlayerIcon", Color::white());
  track->enemyIcon0 = icon("EnemyIcon0", Color::white());
  track->enemyIcon1 = icon("EnemyIcon1", Color::white());
  track->enemyIcon2 = icon("EnemyIcon2", Color::white());
  track->allyIcon0 = icon("AllyIcon0", Color::white());
  track->allyIcon1 = icon("AllyIcon1", Color::white());
  return track;
}

fight::BattleActionMenu* ActionMenu(Transform* ui) {
  // One row under the skill bar, in the field's free middle.
  Image* back = ImageRect("ActionMenu", ui, kActionMenuAt, Vector2(770, 60), palette::kPanel);
  Transform* t = back->transform();
  auto* menu = back->gameObject()->AddComponent<fight::BattleActionMenu>();
  const Vector2 size(140, 40);
  menu->attackButton = TextButton("Attack", t, Vector2(-300, 0), size, "Attack");
  menu->energyButton = TextButton("Energy", t, Vector2(-150, 0), size, "Focus");
  menu->stanceButton = TextButton("Stance", t, Vector2(0, 0), size, "Guard");
  menu->itemButton = TextButton("Item", t, Vector2(150, 0), size, "Items");
  menu->retreatButton = TextButton("Retreat", t, Vector2(300, 0), size, "Retreat");
  Image* confirm = ImageRect("RetreatConfirm", ui, Vector2(0, 0), Vector2(360, 160), palette::kPanel);
  PlainLabel("Question", confirm->transform(), Vector2(0, 35), Vector2(340, 40), 20, "Leave the battle?");
  menu->confirmPanel = confirm->gameObject();
  menu->confirmYesButton = TextButton("Yes", confirm->transform(), Vector2(-80, -30), size, "Leave");
  menu->confirmNoButton = TextButton("No", confirm->transform(), Vector2(80, -30), size, "Stay");
  return menu;
}

fight::SkillBar* SkillBar(Transform* ui) {
  Image* back = ImageRect("SkillBar", ui, kSkillBarAt, Vector2(600, 76), palette::kPanel);
  GameObject* barObject = back->gameObject();
  auto* bar = barObject->AddComponent<fight::SkillBar>();
  Sprite* empty = BlockSprite("skill_empty", 4, 4, 100.0f);
  for (int i = 0; i < fight::SkillBar::kSlots; ++i) {
    Image* icon = ImageRect("Skill" + std::to_string(i + 1), back->transform(), Vector2(-259.0f + 74.0f * i, 0),
                            Vector2(64, 64), Color::white());
    auto* button = icon->gameObject()->AddComponent<Button>();
    button->targetGraphic = icon;
    auto* slot = icon->gameObject()->AddComponent<fight::SkillSlot>();
    slot->button = button;
    slot->iconImage = icon;
    slot->emptySprite = empty;
    slot->cooldownOverlay = ImageRect("Cooldown", icon->transform(), Vector2::zero(), Vector2(64, 64),
                                      Color(0, 0, 0, 0.6f));
    slot->cooldownOverlay->raycastTarget = false;
    slot->cooldownLabel = PlainLabel("Turns", icon->transform(), Vector2::zero(), Vector2(64, 64), 28);
    bar->slotFields[static_cast<std::size_t>(i)] = slot;
  }
  return bar;
}

// A marker over an enemy slot while it is the player's target: the generated arrow, a plain gold block
// when the resources do not ship it.
GameObject* TargetMarker(const std::string& name, Vector3 slot) {
  GameObject* marker = GameObject::Create(name);
  marker->transform()->SetPosition(slot + kMarkerOverSlot);
  auto* renderer = marker->AddComponent<SpriteRenderer>();
  renderer->sprite = Resources::Load<Sprite>(kTargetMarkerSprite);
  if (!renderer->sprite) {
    renderer->sprite = BlockSprite("target_marker", 4, 4, 8.0f);
    renderer->color = Color(1.0f, 0.9f, 0.2f, 1.0f);
  }
  renderer->sortingOrder = 300;
  return marker;
}

// The result panel's rewards are world objects (look cards and icons), which only the field's camera
// draws, under the screen's canvas: they stand in a row on the field behind a gap the panel leaves for
// them (this object's rect), over a backdrop of the panel's colour, and show and hide with the panel.
class RewardWindow : public MonoBehaviour {
 public:
  Ref<Transform> row;
  Ref<SpriteRenderer> backdrop;

  void OnEnable() override { Show(true); }
  void OnDisable() override { Show(false); }

  void LateUpdate() override {
    auto* rect = GetComponent<RectTransform>();
    Camera* camera = Camera::main();
    if (rect == nullptr || camera == nullptr || !row || !backdrop) return;
    // An overlay canvas's world is the screen's pixels.
    std::array<Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    const Vector3 low = camera->ScreenToWorldPoint(corners[0]);
    const Vector3 high = camera->ScreenToWorldPoint(corners[2]);
    const Vector3 middle((low.x + high.x) / 2, (low.y + high.y) / 2, 0.0f);
    const float width = high.x - low.x, height = high.y - low.y;
    backdrop->transform()->SetPosition(middle);
    backdrop->transform()->SetLocalScale(Vector3(width, height, 1.0f));
    row->SetPosition(middle);
    const float scale = height / kRewardRowHeight;
    row->SetLocalScale(Vector3(scale, scale, 1.0f));
    const int count = row->childCount();
    for (int i = 0; i < count; ++i)
      row->GetChild(i)->SetLocalPosition(
          Vector3(kRewardStep * (static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f), 0.0f, 0.0f));
  }

 private:
  void Show(bool shown) {
    if (row) row->gameObject()->SetActive(shown);
    if (backdrop) backdrop->gameObject()->SetActive(shown);
  }
};

// Lifts the overlay's message box to kNoticeAt while the battle scene lives and puts it back where it
// was with the scene, so the other screens keep their messages in the middle.
class NoticePlacement : public MonoBehaviour {
 public:
  void Start() override {
    RectTransform* box = MessageBox(true);
    if (box == nullptr) return;
    home_ = box->anchoredPosition();
    placed_ = true;
    box->SetAnchoredPosition(kNoticeAt);
  }

  void OnDestroy() override {
    if (!placed_) return;
    if (RectTransform* box = MessageBox(false)) box->SetAnchoredPosition(home_);
  }

 private:
  static RectTransform* MessageBox(bool make) {
    tessivane::core::AppOverlay* overlay = tessivane::core::AppOverlay::Instance.get();
    if (overlay == nullptr) return nullptr;
    if (make) overlay->EnsureMessagePopup();
    GameObject* box = overlay->messageInstance.get();
    return box != nullptr ? box->GetComponent<RectTransform>() : nullptr;
  }

  Vector2 home_;
  bool placed_ = false;
};

}  // namespace

void BuildBattleScene() {
  // Run alone (tests, --scene), the scene brings the services; after the start scene they live on.
  if (!tessivane::core::AppOverlay::Instance) core::BuildServices();

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = kFieldCameraSize;
  // The stage's picture (and the default one) fills the whole view, so the camera does not clear the
  // screen first: a full-screen fill a frame saved.
  camera->clearFlags = CameraClearFlags::Depth;
  camera->backgroundColor = Color(0.1f, 0.12f, 0.16f, 1.0f);
  cameraObject->transform()->SetPosition(Vector3(0.0f, 0.0f, -10.0f));
  cameraObject->AddComponent<tessivane::core::AspectLetterbox>();

  GameObject* background = GameObject::Create("Background");
  auto* backgroundRenderer = background->AddComponent<SpriteRenderer>();
  backgroundRenderer->sortingOrder = -100;
  // Tints the plain default background; a stage's own picture keeps this tint too.
  backgroundRenderer->color = kGroundColour;
  background->transform()->SetPosition(Vector3(0, 0, 1));

  GameObject* canvasObject = GameObject::Create("BattleCanvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponent<GraphicRaycaster>();
  canvasObject->AddComponent<NoticePlacement>();
  Transform* ui = canvasObject->transform();

  GameObject* api = GameObject::Create("BattleApiClient");
  api->AddComponent<fight::BattleApiClient>();

  GameObject* texts = GameObject::Create("CombatTexts");
  texts->SetActive(false);
  auto* textManager = texts->AddComponent<fight::CombatTextManager>();
  textManager->textPrefab = Prefab(std::string(kCombatTextPrefab));
  texts->SetActive(true);

  GameObject* portraitCamera = GameObject::Create(std::string(kPortraitCameraName));
  auto* captureCamera = portraitCamera->AddComponent<Camera>();
  captureCamera->orthographic = true;
  // The head and the body of a field unit (the camera looks from 1.5 units over the unit's place).
  captureCamera->orthographicSize = 1.5f * kFieldUnitScale;
  captureCamera->clearFlags = CameraClearFlags::SolidColor;
  captureCamera->backgroundColor = Color(0, 0, 0, 0);
  portraitCamera->transform()->SetPosition(Vector3(100.0f, 101.5f, -10.0f));
  GameObject* captureObject = GameObject::Create("PortraitCapture");
  captureObject->SetActive(false);
  captureObject->AddComponent<fight::PortraitCapture>()->captureCamera = captureCamera;
  captureObject->SetActive(true);

  GameObject* popups = GameObject::Create("Popups");
  auto* popupHost = popups->AddComponent<tessivane::core::PopupHost>();
  popupHost->popupParent = ui;

  GameObject* controllerObject = GameObject::Create(std::string(kControllerObjectName));
  // The controller wakes once its references are set.
  controllerObject->SetActive(false);
  auto* c = controllerObject->AddComponent<fight::BattleController>();
  c->backgroundRenderer = backgroundRenderer;
  c->defaultBackground = BlockSprite("default_background", 16, 9, 0.9f);
  c->statusBars = StatusBars(ui);
  c->enemyPanel0 = UnitPanel("EnemyPanel0", ui, kEnemyPanelAt[0]);
  c->enemyPanel1 = UnitPanel("EnemyPanel1", ui, kEnemyPanelAt[1]);
  c->enemyPanel2 = UnitPanel("EnemyPanel2", ui, kEnemyPanelAt[2]);
  c->allyPanel0 = UnitPanel("AllyPanel0", ui, kAllyPanelAt[0]);
  c->allyPanel1 = UnitPanel("AllyPanel1", ui, kAllyPanelAt[1]);
  c->actionTrack = Track(ui);
  c->actionMenu = ActionMenu(ui);
  c->skillBar = SkillBar(ui);
  Image* turnPanel = ImageRect("TurnPanel", ui, kTurnPanelAt, Vector2(260, 50), palette::kGoldButton);
  PlainLabel("Caption", turnPanel->transform(), Vector2::zero(), Vector2(260, 50), 20, "Your turn");
  c->turnPanel = turnPanel->gameObject();
  c->timerLabel = PlainLabel("TurnTimer", ui, kTurnPanelAt - Vector2(0, 50), Vector2(120, 40), 28);
  c->targetMarker0 = TargetMarker("TargetMarker0", kEnemySlotAt[0]);
  c->targetMarker1 = TargetMarker("TargetMarker1", kEnemySlotAt[1]);
  c->targetMarker2 = TargetMarker("TargetMarker2", kEnemySlotAt[2]);
  // The panel's face leaves the reward band open: the band is drawn on the field, under the canvas.
  Image* result = ImageRect("ResultPanel", ui, Vector2::zero(), kResultSize, Color(0, 0, 0, 0));
  const float bandTop = kRewardBandAt.y + kRewardBandHeight / 2,
              bandBottom = kRewardBandAt.y - kRewardBandHeight / 2;
  const float top = kResultSize.y / 2, bottom = -kResultSize.y / 2;
  ImageRect("Face", result->transform(), Vector2(0, (top + bandTop) / 2), Vector2(kResultSize.x, top - bandTop),
            palette::kPanel)
      ->raycastTarget = false;
  ImageRect("FaceBelow", result->transform(), Vector2(0, (bandBottom + bottom) / 2),
            Vector2(kResultSize.x, bandBottom - bottom), palette::kPanel)
      ->raycastTarget = false;
  c->resultPanel = result->gameObject();
  c->resultLabel = PlainLabel("Result", result->transform(), Vector2(0, 120), Vector2(480, 50), 32);
  c->rewardLabelA = PlainLabel("RewardA", result->transform(), Vector2(-120, 60), Vector2(200, 36), 20);
  c->rewardLabelB = PlainLabel("RewardB", result->transform(), Vector2(120, 60), Vector2(200, 36), 20);
  GameObject* rewardRow = GameObject::Create("ResultRewards");
  GameObject* backdropObject = GameObject::Create("ResultRewardsBackdrop");
  auto* backdrop = backdropObject->AddComponent<SpriteRenderer>();
  backdrop->sprite = BlockSprite("reward_backdrop", 4, 4, 4.0f);
  backdrop->color = palette::kPanel;
  backdrop->sortingOrder = kRewardBackdropOrder;
  RectTransform* band = CentredRect("Rewards", result->transform(), kRewardBandAt,
                                    Vector2(kResultSize.x, kRewardBandHeight));
  band->gameObject()->SetActive(false);
  auto* window = band->gameObject()->AddComponent<RewardWindow>();
  window->row = rewardRow->transform();
  window->backdrop = backdrop;
  band->gameObject()->SetActive(true);
  rewardRow->SetActive(false);
  backdropObject->SetActive(false);
  c->rewardContainer = rewardRow->transform();
  TextButton("Confirm", result->transform(), Vector2(0, -130), Vector2(160, 44), "Continue")
      ->onClick.AddListener(c, &fight::BattleController::OnResultClosed);
  c->rewardCardPrefab = Prefab(std::string(appearance::kRewardCardPrefab));
  c->rewardIconPrefab = Prefab(std::string(kRewardIconPrefab));
  c->popupPrefab = Prefab(std::string(kItemListPrefab));
  c->unitPrefab = Prefab(std::string(kFieldUnitPrefab));
  c->unitVisualPrefab = Prefab(std::string(fight::kUnitVisualPrefab));
  c->enemyVisualPrefab = Prefab(std::string(fight::kEnemyVisualPrefab));
  c->combatTexts = textManager;
  c->popupHost = popupHost;
  // The player and the allies strike from just before the target's slot, whatever their companion's
  // attack variant (the default attack's too).
  for (int variant = 0; variant <= static_cast<int>(fight::kAttackVariantStates.size()); ++variant)
    c->attackPositions.push_back({variant, kStrikeFromSlot0, kStrikeFromSlot1, kStrikeFromSlot2});
  controllerObject->SetActive(true);
}

void RegisterBattleScene() {
  RegisterBattlePrefabs();
  RegisterBattlePlayPrefabs();
  SceneManager::RegisterScene(std::string(fight::kBattleScene), BuildBattleScene);
}

}  // namespace content::battle
