/*
 * Builds the skill shop scene in code, along with its row prefab and the skill assets it sells.
 * The scene has two halves: a canvas with tabs, page buttons, detail area and confirmation, and a
 * world-space root under which the skill rows are stacked. A RosterPanel ties them together; its
 * object stays inactive while the builder fills in its references and is activated as the last
 * step. RegisterSkillShop must run first, because the panel names its row prefab by path.
 */
#include "content/lists/SkillShopScene.h"

#include <memory>
#include <string>

#include "content/CanvasPieces.h"
#include "content/appearance/LookParts.h"
#include "content/battle/BattlePrefabs.h"
#include "content/core/ServicesScene.h"
#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/core/data/InfoAsset.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/system/AspectLetterbox.h"
#include "tessivane/core/widgets/RosterWidgets.h"
#include "tessivane/screens/lists/RosterPanel.h"
#include "tessivane/screens/lists/SkillShopProtocol.h"

namespace content::lists {

using namespace engine;
using tessivane::core::InfoAsset;
using tessivane::core::RosterNameTab;
using tessivane::core::SpriteSwapToggle;
using tessivane::lists::RosterPanel;
namespace fight = tessivane::battle;
namespace shop = tessivane::lists::protocol;

namespace {

// A string_view does not turn into a std::string by itself, and the engine calls here take
// strings.
std::string Name(std::string_view text) { return std::string(text); }

// In world units. The collider, the row's sprites and its label canvas all take this size, so what
// is seen and what can be pointed at stay the same.
const Vector2 kRowSize{5.0f, 0.9f};
// The first row's place, in world units: under the tabs (their lower edge is 2.2 units up) and left
// of the detail area (from 3 units right).
const Vector3 kRowsOrigin{0.2f, 1.6f, 0.0f};
// Negative because rows go downwards. A row is 0.9 high, so 0.2 stays free between two; the first
// spans 2.05 to 1.15 and the third is centred at 1.6 - 2.2 = -0.6.
constexpr float kRowStep = -1.1f;
// The lowest sorting order in a row. Background, hover, selected, icon and labels take 50 to 54 in
// that order, so a new layer has to fit into this sequence.
constexpr int kRowOrder = 50;
// The category text is appended directly, so the closing slash is needed.
constexpr std::string_view kCategoryIconFolder = "Battle/Sprites/Categories/";

// The shop's own skills: key, name, description and the battle skill whose steps and icon they borrow.
struct ShopSkill {
  // Appended to the skill sequence path to form the asset's Resources path, so it must differ from
  // the keys already used there: a taken path is skipped.
  const char* key;
  const char* displayName;
  const char* description;
  // A key under the same path, whose asset must already be loaded when the shop's skills are
  // added.
  const char* borrowed;
};
constexpr ShopSkill kShopSkills[] = {
    {"skill_gust", "Gust", "A sharp wind that pushes the foe back.", "skill_spark"},
    {"skill_quake", "Quake", "The ground shakes under every foe.", "skill_spark"},
    {"skill_bond", "Bond", "Lends strength to a companion.", "skill_mend"},
    {"skill_blaze", "Blaze", "A burning wave that lingers.", "skill_spark"},
    {"skill_toss", "Toss", "Throws an item further and harder.", "skill_spark"},
    {"skill_ward", "Ward", "A glowing shield for two turns.", "skill_mend"},
    {"skill_rally", "Rally", "Heartens the whole party.", "skill_mend"},
};

// A plate that shows a colour and lets the pointer through, unless it is to take it.
Image* Plate(const std::string& name, Transform* parent, Vector2 position, Vector2 size, Color colour,
             bool takesPointer = false) {
  Image* image = ImageRect(name, parent, position, size, colour);
  // Set in both cases, so the result does not hang on the default of ImageRect. The confirmation
  // is the one plate here that asks for the pointer.
  image->raycastTarget = takesPointer;
  return image;
}

Button* MakeButton(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                   std::string_view caption, Color colour = palette::kMenuButton) {
  return CaptionButton(name, parent, position, size, colour, std::string(caption), 22, false);
}

// The three state plates lie on one another at full size and let the pointer through; the tab
// component holds them as objects to switch between. Normal is built first, so Hover and Selected
// draw over it.
RosterNameTab* Tab(Transform* parent, Vector2 position, std::string_view category) {
  const Vector2 size(120, 44);
  GameObject* object = CentredRect("Tab_" + std::string(category), parent, position, size)->gameObject();
  // The transparent plate takes the pointer for the whole tab.
  object->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0));
  auto* tab = object->AddComponent<RosterNameTab>();
  tab->name = std::string(category);
  tab->normalObject =
      Plate("Normal", object->transform(), Vector2::zero(), size, palette::kMenuButton)->gameObject();
  tab->hoverObject = Plate("Hover", object->transform(), Vector2::zero(), size, palette::kTabHover)->gameObject();
  tab->selectedObject =
      Plate("Selected", object->transform(), Vector2::zero(), size, palette::kTabSelected)->gameObject();
  std::string caption(category);
  // Expects a first letter from a to z: 'b' is 98, and 98 - 97 + 65 gives 66, 'B'. The check
  // before it keeps an empty category from being indexed.
  if (!caption.empty()) caption[0] = static_cast<char>(caption[0] - 'a' + 'A');
  PlainLabel("Caption", object->transform(), Vector2::zero(), size, 22, std::string(caption));
  return tab;
}

SpriteRenderer* RowSprite(const std::string& name, Transform* parent, Vector2 size, Color colour, int order) {
  GameObject* object = GameObject::Create(name, parent);
  auto* renderer = object->AddComponent<SpriteRenderer>();
  renderer->sprite = battle::BlockSprite("skill_row", 8, 8, 8.0f);
  renderer->color = colour;
  renderer->sortingOrder = order;
  // The size is used directly as the scale, which relies on the block sprite being one unit
  // square. A scale of (5, 0.9) then gives a plate of 5 by 0.9 units.
  object->transform()->SetLocalScale(Vector3(size.x, size.y, 1.0f));
  return renderer;
}

// Stacks the rows under it, one below the other, as the panel adds and removes them.
class RowStack : public MonoBehaviour {
 public:
  // Places children by sibling order: the first at 0, the second at -1.1, the third at -2.2.
  // Running after the frame's Update calls, it also catches rows added or removed in them. It
  // overwrites the local position each frame, so a row cannot be moved by setting its own.
  void LateUpdate() override {
    int shown = 0;
    for (int i = 0; i < transform()->childCount(); ++i) {
      Transform* row = transform()->GetChild(i);
      row->SetLocalPosition(Vector3(0.0f, kRowStep * static_cast<float>(shown), 0.0f));
      ++shown;
    }
  }
};

void BuildSkillShop() {
  // Run alone (tests, --scene), the scene brings the services; after the start scene they live on.
  if (!tessivane::core::AppOverlay::Instance) core::BuildServices();
  // Done before the panel wakes, so the shop's skills can already be found in Resources by then.
  AddShopSkillAssets();

  // The camera stands 10 units in front of the rows, which lie at z 0. Being orthographic, it
  // shows them at a fixed scale, which the row constants depend on.
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographic = true;
  cameraObject->transform()->SetPosition(Vector3(0.0f, 0.0f, -10.0f));
  cameraObject->AddComponent<tessivane::core::AspectLetterbox>();
  // The rows are world objects with colliders.
  cameraObject->AddComponent<Physics2DRaycaster>();

  // Pointer input comes in two ways: the GraphicRaycaster serves this canvas, while the raycaster
  // on the camera serves the rows.
  GameObject* canvasObject = GameObject::Create("SkillShopCanvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponent<GraphicRaycaster>();
  Transform* ui = canvasObject->transform();
  PlainLabel("Title", ui, Vector2(0, 320), Vector2(400, 40), 28, "Skill Shop");

  GameObject* panelObject = GameObject::Create(Name(kSkillShopPanelName));
  // The panel wakes once its references are set.
  panelObject->SetActive(false);
  auto* panel = panelObject->AddComponent<RosterPanel>();

  // One tab per category text, 130 apart and 120 wide, which leaves gaps of 10. The row starts at
  // -390, so the third tab is at -130 and seven tabs would end at 390, centred on the screen.
  for (std::size_t i = 0; i < shop::kSkillCategoryTexts.size(); ++i)
    panel->categoryTabs.emplace_back(
        Tab(ui, Vector2(-390.0f + 130.0f * static_cast<float>(i), 260), shop::kSkillCategoryTexts[i]));
  // The categories' generated icons, in the order of their texts.
  Ref<Sprite>* categorySprites[] = {&panel->categorySprite1, &panel->categorySprite2, &panel->categorySprite3,
                                    &panel->categorySprite4, &panel->categorySprite5, &panel->categorySprite6,
                                    &panel->categorySprite7};
  // Stops at the shorter of the two lists: a category beyond the seventh gets a tab but no icon
  // field, and with fewer categories the remaining fields stay unset.
  for (std::size_t i = 0; i < shop::kSkillCategoryTexts.size() && i < std::size(categorySprites); ++i)
    *categorySprites[i] = Resources::Load<Sprite>(std::string(kCategoryIconFolder) +
                                                  std::string(shop::kSkillCategoryTexts[i]));

  // The rows' root is a world object outside the canvas. RowStack must sit on the same object the
  // panel gets as rowParent, since it arranges its own children.
  GameObject* rows = GameObject::Create(Name(kSkillRowsName));
  rows->transform()->SetPosition(kRowsOrigin);
  rows->AddComponent<RowStack>();
  panel->rowParent = rows->transform();
  panel->rowPrefab = Prefab(Name(kSkillRowPrefab));
  panel->prevPageButton = MakeButton("PreviousPage", ui, Vector2(-60, -250), Vector2(60, 44), "<");
  panel->pageLabel = PlainLabel("PageLabel", ui, Vector2(40, -250), Vector2(120, 44), 22, "");
  panel->nextPageButton = MakeButton("NextPage", ui, Vector2(140, -250), Vector2(60, 44), ">");

  // The detail area on the right.
  Image* detailPlate = Plate("Detail", ui, Vector2(470, -10), Vector2(300, 460), palette::kPopupPanel);
  Transform* detail = detailPlate->transform();
  // Everything in the detail area is a child of this plate, so switching this one object shows or
  // hides all of it.
  panel->detailPanel = detail->gameObject();
  panel->categoryIcon = Plate("CategoryIcon", detail, Vector2(-110, 200), Vector2(40, 40), Color::white());
  panel->skillIconImage = Plate("SkillIcon", detail, Vector2(0, 170), Vector2(72, 72), Color::white());
  panel->nameLabel = PlainLabel("Name", detail, Vector2(0, 110), Vector2(260, 36), 26, "");
  PlainLabel("LevelCaption", detail, Vector2(-70, 75), Vector2(120, 30), 22, "Level");
  panel->levelLabel = PlainLabel("Level", detail, Vector2(70, 75), Vector2(120, 30), 22, "");
  PlainLabel("Value1Caption", detail, Vector2(-70, 45), Vector2(120, 30), 22, "Power");
  panel->value1Label = PlainLabel("Value1", detail, Vector2(70, 45), Vector2(120, 30), 22, "");
  PlainLabel("Value2Caption", detail, Vector2(-70, 15), Vector2(120, 30), 22, "Effect");
  panel->value2Label = PlainLabel("Value2", detail, Vector2(70, 15), Vector2(120, 30), 22, "");
  PlainLabel("Value3Caption", detail, Vector2(-70, -15), Vector2(120, 30), 22, "Turns");
  panel->value3Label = PlainLabel("Value3", detail, Vector2(70, -15), Vector2(120, 30), 22, "");
  panel->descriptionLabel = PlainLabel("Description", detail, Vector2(0, -60), Vector2(260, 60), 18, "");
  PlainLabel("RequirementCaption", detail, Vector2(-70, -105), Vector2(140, 30), 22, "Needs level");
  panel->requirementLabel = PlainLabel("Requirement", detail, Vector2(70, -105), Vector2(120, 30), 22, "");
  // Both currency icons share one place, and the Learned mark lies across the same line as the
  // price. All are built active, so the panel has to choose which of them to show.
  panel->primaryCurrencyIcon = Plate("PrimaryCurrency", detail, Vector2(-40, -145), Vector2(24, 24),
                                     palette::kPrimaryCurrency)
                                   ->gameObject();
  panel->secondaryCurrencyIcon = Plate("SecondaryCurrency", detail, Vector2(-40, -145), Vector2(24, 24),
                                       palette::kSecondaryCurrency)
                                     ->gameObject();
  panel->priceLabel = PlainLabel("Price", detail, Vector2(30, -145), Vector2(100, 30), 22, "");
  panel->ownedMark = PlainLabel("Owned", detail, Vector2(0, -145), Vector2(160, 30), 22, "Learned")->gameObject();
  panel->previewButton = MakeButton("Preview", detail, Vector2(-70, -195), Vector2(120, 44), "Preview");
  panel->buyButton = MakeButton("Buy", detail, Vector2(70, -195), Vector2(120, 44), "Buy", palette::kGreenButton);

  // The caption doubles as the preview's root object and starts hidden.
  panel->previewRoot =
      PlainLabel("PreviewCaption", ui, Vector2(-420, -200), Vector2(240, 36), 22, "Preview")->gameObject();
  panel->previewRoot->SetActive(false);
  panel->previewCharacterPrefab = Prefab(Name(fight::kUnitPrefab));
  panel->previewVisualPrefab = Prefab(Name(fight::kUnitVisualPrefab));

  // The confirmation over everything.
  Image* confirmPlate = Plate("Confirm", ui, Vector2(0, 0), Vector2(460, 200), palette::kPanel, true);
  // This plate takes the pointer, so clicks on it do not fall through to the widgets or rows
  // beneath.
  Transform* confirm = confirmPlate->transform();
  panel->confirmPopup = confirm->gameObject();
  panel->confirmText = PlainLabel("Text", confirm, Vector2(0, 40), Vector2(420, 60), 22, "");
  panel->confirmYesButton = MakeButton("Yes", confirm, Vector2(-80, -50), Vector2(120, 44), "Yes");
  panel->confirmNoButton = MakeButton("No", confirm, Vector2(80, -50), Vector2(120, 44), "No");
  panel->confirmPopup->SetActive(false);

  panel->backButton = MakeButton("Back", ui, Vector2(-560, 320), Vector2(100, 44), "Back");
  SignedOutNotice(ui);

  // Has to stay last: whatever the panel reads on waking must be assigned above.
  panelObject->SetActive(true);
}

}  // namespace

// Builds one row on the general SpriteSwapToggle widget, whose fields get shop meanings here:
// numberLabel is the level, statusLabel the price, stateObjectA and stateObjectB the two
// currencies, and specialObject the Learned mark. The collider sits on the root beside the widget,
// while everything visible is a child.
GameObject* BuildSkillRow(Transform* parent) {
  GameObject* root = GameObject::Create("SkillRow", parent);
  auto* collider = root->AddComponent<BoxCollider2D>();
  collider->size = kRowSize;
  RowSprite("Background", root->transform(), kRowSize, palette::kWorldRow, kRowOrder);
  auto* row = root->AddComponent<SpriteSwapToggle>();
  row->hoverObject =
      RowSprite("Hover", root->transform(), kRowSize, palette::kWorldRowHover, kRowOrder + 1)->gameObject();
  row->selectedMarker =
      RowSprite("Selected", root->transform(), kRowSize, palette::kTabSelected, kRowOrder + 2)->gameObject();
  GameObject* icon = GameObject::Create("Icon", root->transform());
  icon->transform()->SetLocalPosition(Vector3(-2.0f, 0.0f, 0.0f));
  row->icon = icon->AddComponent<SpriteRenderer>();
  row->icon->sortingOrder = kRowOrder + 3;

  // The canvas sorts above the row's sprites, so texts stay readable over the hover and selected
  // plates. The label group's 500 by 90 is the row's 5 by 0.9 times a hundred, and label offsets
  // count in those finer units.
  Transform* canvas = appearance::BuildCardCanvas(root->transform(), kRowSize, kRowOrder + 4, false)->transform();
  Transform* labels = appearance::PassThroughGroup("Labels", canvas, {500, 90});
  row->nameLabel = appearance::CardLabel("Name", labels, {-60, 0}, {200, 40}, 24);
  row->numberLabel = appearance::CardLabel("Level", labels, {80, 0}, {80, 40}, 22);
  row->statusLabel = appearance::CardLabel("Price", labels, {180, 0}, {100, 40}, 22);
  // The currency marks lie on each other and Learned overlaps the price, as in the detail area, so
  // a filled row should show only the ones that apply.
  row->stateObjectA = CentredRect("PrimaryCurrency", labels, {130, 0}, {20, 20})->gameObject();
  row->stateObjectA->AddComponent<Image>()->SetColor(palette::kPrimaryCurrency);
  row->stateObjectB = CentredRect("SecondaryCurrency", labels, {130, 0}, {20, 20})->gameObject();
  row->stateObjectB->AddComponent<Image>()->SetColor(palette::kSecondaryCurrency);
  row->specialObject = appearance::CardLabel("Owned", labels, {170, 0}, {120, 40}, 22)->gameObject();
  row->specialObject->GetComponent<CanvasRichText>()->SetText("Learned");
  // Hover and selected plates would cover the background if left on, so a new row starts with both
  // hidden.
  row->hoverObject->SetActive(false);
  row->selectedMarker->SetActive(false);
  return root;
}

// Adds an InfoAsset to Resources for each shop skill, with its own texts and a battle skill's icon
// and extra data. Gust, for example, is filed under the key skill_gust and borrows from
// skill_spark.
void AddShopSkillAssets() {
  for (const ShopSkill& skill : kShopSkills) {
    const std::string path = std::string(fight::kSkillSequencePath) + skill.key;
    // Makes the call repeatable: when the scene is built again, assets from the first time are
    // kept and not added twice.
    if (Resources::Load<InfoAsset>(path) != nullptr) continue;
    auto* borrowed = Resources::Load<InfoAsset>(std::string(fight::kSkillSequencePath) + skill.borrowed);
    auto asset = std::make_unique<InfoAsset>();
    asset->name = skill.key;
    asset->key = skill.key;
    asset->displayName = skill.displayName;
    asset->description = skill.description;
    // Without the battle skill the asset is still added, only lacking icon and extra data. A later
    // call skips it because its path is taken, so the battle skills need to be there on the first
    // call.
    if (borrowed != nullptr) {
      asset->icon = borrowed->icon;
      asset->extra = borrowed->extra;
    }
    // Ownership passes to Resources and the local pointer is empty afterwards, so the fields have
    // to be filled before this.
    Resources::Add(path, std::move(asset));
  }
}

// Only binds names to builders; nothing is built until the prefab or the scene is asked for.
void RegisterSkillShop() {
  Prefab::Register(Name(kSkillRowPrefab), BuildSkillRow);
  SceneManager::RegisterScene(Name(kSkillShopScene), BuildSkillShop);
}

}  // namespace content::lists
