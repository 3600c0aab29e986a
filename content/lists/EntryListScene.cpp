/*
 * Builds the battle list scene in code and registers it together with the prefab for one list row.
 * The scene builder first makes sure that the services exist, then sets up the camera and canvas,
 * and finally fills the fields of one screen component with the widgets, parents and prefab names
 * it works with. Two small layout components place whatever children appear under the row and card
 * parents, so nothing that adds a row or card has to position it. Cards stand in world units, the
 * rest of the interface in canvas units.
 */
#include "content/lists/EntryListScene.h"

#include <string>

#include "content/CanvasPieces.h"
#include "content/appearance/LookCardPrefabs.h"
#include "content/core/ServicesScene.h"
#include "content/core/SocialServices.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/battle/BattleApiClient.h"
#include "tessivane/battle/BattleDataLoader.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/services/ListDataService.h"
#include "tessivane/core/system/AspectLetterbox.h"
#include "tessivane/screens/lists/EntryCatalog.h"
#include "tessivane/screens/lists/EntryListItem.h"
#include "tessivane/screens/lists/EntryListScreen.h"

namespace content::lists {

using namespace engine;
using tessivane::lists::EntryCatalog;
using tessivane::lists::EntryListItem;
using tessivane::lists::EntryListScreen;

namespace {

// The engine calls take std::string, and a string_view does not convert to one implicitly.
std::string Name(std::string_view text) { return std::string(text); }

const Vector2 kRowSize{560, 60};
// Rows are 60 high, so a step of 70 leaves a gap of 10.
constexpr float kRowStep = 70;
// The player cards along the top, in world units.
const Vector3 kCardsOrigin{-4.6f, 2.4f, 0.0f};
// Equal to the origin's distance from the middle, so three cards stand at x = -4.6, 0 and 4.6.
constexpr float kCardStep = 4.6f;
// The currencies' marks, dark enough for the white count printed over them.
const Color kPrimaryBadge{0.4f, 0.3f, 0.05f, 1};
const Color kSecondaryBadge{0.05f, 0.3f, 0.35f, 1};

// A plate that draws and takes no pointer rays.
GameObject* Plate(const std::string& name, Transform* parent, Vector2 at, Vector2 size, Color colour) {
  GameObject* plate = CentredRect(name, parent, at, size)->gameObject();
  auto* image = plate->AddComponent<Image>();
  image->SetColor(colour);
  image->raycastTarget = false;
  return plate;
}

// The caption is a child with the button's full size, so it moves with the button and has the
// whole face to itself.
Button* MakeButton(const std::string& name, Transform* parent, Vector2 at, Vector2 size, std::string_view caption) {
  Button* button = PlainButton(name, parent, at, size, palette::kMenuButton);
  PlainLabel("Caption", button->transform(), Vector2::zero(), size, 24, std::string(caption));
  return button;
}

// Stacks its children downwards, in sibling order, each frame before drawing (rows come and go with
// every page).
class RowStack : public MonoBehaviour {
 public:
  // Working late in the frame lets rows added during Update be placed before they are drawn.
  // Positions set on the rows by other code are overwritten here.
  void LateUpdate() override {
    // The sibling index alone decides the place: row 0 stays at y = 0, row 3 goes to -210. A child
    // without a RectTransform is skipped but still uses up its index, which leaves a gap.
    for (int i = 0; i < transform()->childCount(); ++i)
      if (auto* rect = transform()->GetChild(i)->GetComponent<RectTransform>())
        rect->SetAnchoredPosition(Vector2(0, -kRowStep * static_cast<float>(i)));
  }
};

// Lines the player cards up from the left.
class CardRow : public MonoBehaviour {
 public:
  // Cards are placed relative to their parent, so moving the parent shifts the whole line: card 2
  // is at 9.2 locally and at 4.6 in the world.
  void LateUpdate() override {
    for (int i = 0; i < transform()->childCount(); ++i)
      transform()->GetChild(i)->SetLocalPosition(Vector3(kCardStep * static_cast<float>(i), 0.0f, 0.0f));
  }
};

// Builds one row with every state's artwork present at once. The backgrounds share one rectangle
// and are stacked as normal, hover, selected, so a later one covers those before it while it is
// active; the labels come after them to stay readable on top. Switching the states is left to the
// EntryListItem, which gets a reference to each part.
GameObject* BuildEntryRow(Transform* parent) {
  GameObject* root = CentredRect("EntryRow", parent, Vector2::zero(), kRowSize)->gameObject();
  // The transparent plate takes the pointer for the whole row.
  auto* plate = root->AddComponent<Image>();
  plate->SetColor(Color(0, 0, 0, 0));
  auto* row = root->AddComponent<EntryListItem>();
  row->button = root->AddComponent<Button>();
  row->button->targetGraphic = plate;
  Transform* at = root->transform();
  row->normalBackground = Plate("Normal", at, Vector2::zero(), kRowSize, palette::kWorldRow);
  row->hoverHighlight = Plate("Hover", at, Vector2::zero(), kRowSize, palette::kWorldRowHover);
  row->selectedHighlight = Plate("Selected", at, Vector2::zero(), kRowSize, palette::kTabSelected);
  row->nameLabel = PlainLabel("Name", at, Vector2(-150, 0), Vector2(240, 50), 26);
  row->firstValueLabel = PlainLabel("FirstValue", at, Vector2(50, 0), Vector2(80, 50), 26);
  row->secondValueLabel = PlainLabel("SecondValue", at, Vector2(150, 0), Vector2(100, 50), 26);
  // Both badges occupy the same spot, and the label that follows is shared by them. It has to be
  // built after both, or a badge would cover the count.
  row->primaryBadgeMarker = Plate("PrimaryBadge", at, Vector2(240, 0), Vector2(40, 40), kPrimaryBadge);
  row->secondaryBadgeMarker = Plate("SecondaryBadge", at, Vector2(240, 0), Vector2(40, 40), kSecondaryBadge);
  row->badgeLabel = PlainLabel("Badge", at, Vector2(240, 0), Vector2(40, 40), 22);
  return root;
}

// Runs when the scene is loaded. Services come first because the screen works with them, and
// widgets are assigned to the screen as they are made.
void BuildEntryList() {
  // Run alone (tests, --scene), the scene brings the services; after the start scene they live on.
  if (!tessivane::core::AppOverlay::Instance) core::BuildServices();
  // Checked separately from the overlay, since a run may already have the core services but no
  // list service. The same goes for the battle loader below.
  if (!tessivane::core::ListDataService::Instance) core::BuildListDataService();
  if (!tessivane::battle::BattleDataLoader::Instance)
    GameObject::Create("BattleDataLoader")->AddComponent<tessivane::battle::BattleDataLoader>();
  // Adds an event system only when there is no current one, so that input is not handled twice.
  // Checking after the services are built also finds one that they may have brought.
  if (EventSystem::current() == nullptr) {
    GameObject* events = GameObject::Create("EventSystem");
    events->AddComponent<EventSystem>();
    events->AddComponent<StandaloneInputModule>();
  }

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographic = true;
  cameraObject->transform()->SetPosition(Vector3(0.0f, 0.0f, -10.0f));
  cameraObject->AddComponent<tessivane::core::AspectLetterbox>();

  // The battle's web client is a singleton of the scene that starts the battle.
  GameObject::Create("BattleApiClient")->AddComponent<tessivane::battle::BattleApiClient>();

  GameObject* canvasObject = GameObject::Create(Name(kEntryListCanvasName));
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponent<GraphicRaycaster>();
  Transform* ui = canvasObject->transform();
  PlainLabel("Title", ui, Vector2(0, 500), Vector2(400, 40), 30, "Battles");

  GameObject* screenObject = GameObject::Create(Name(kEntryListScreenName));
  auto* screen = screenObject->AddComponent<EntryListScreen>();
  // The catalogue shares the screen's object, so the two live and go together.
  screen->catalog = screenObject->AddComponent<EntryCatalog>();

  // The cards' parent is a root object of its own and not a child of the canvas, because its
  // position and the steps between cards are in world units.
  GameObject* cards = GameObject::Create("Cards");
  cards->transform()->SetPosition(kCardsOrigin);
  cards->AddComponent<CardRow>();
  screen->cardParent = cards->transform();
  screen->cardPrefab = Prefab(Name(appearance::kPlayerCardPrefab));

  // Buttons 200 wide at a step of 220 leave gaps of 20, and the four positions are symmetric
  // around the centre. They hang on the canvas, so hiding the list panel leaves the categories in
  // place.
  const Vector2 categorySize(200, 48);
  screen->firstCategoryButton = MakeButton("CampaignButton", ui, Vector2(-330, 80), categorySize, "Campaign");
  screen->secondCategoryButton = MakeButton("EventButton", ui, Vector2(-110, 80), categorySize, "Events");
  screen->thirdCategoryButton = MakeButton("RaidButton", ui, Vector2(110, 80), categorySize, "Raids");
  screen->fourthCategoryButton = MakeButton("ChallengeButton", ui, Vector2(330, 80), categorySize, "Challenges");

  // Holds the list on its left half, around x = -300, and the details on its right, around x =
  // 300. Children are measured from the panel's centre, which is 40 below the canvas centre.
  GameObject* panel = CentredRect("ListPanel", ui, Vector2(0, -40), Vector2(1200, 500))->gameObject();
  screen->listPanel = panel;
  Transform* at = panel->transform();
  screen->categoryLabel = PlainLabel("CategoryLabel", at, Vector2(-300, 60), Vector2(300, 40), 26);
  // The first row lies exactly on this rectangle and the others follow below. Four rows fit: the
  // fourth ends at -210 - 30 = -240, above the page controls, which begin at -268; a fifth would
  // run into them.
  GameObject* rows = CentredRect("Rows", at, Vector2(-300, 0), kRowSize)->gameObject();
  rows->AddComponent<RowStack>();
  screen->listParent = rows->transform();
  screen->itemPrefab = Prefab(Name(kEntryRowPrefab));
  screen->previousPageButton = MakeButton("PreviousPage", at, Vector2(-450, -290), Vector2(80, 44), "<");
  screen->pageLabel = PlainLabel("PageLabel", at, Vector2(-300, -290), Vector2(160, 44), 26);
  screen->nextPageButton = MakeButton("NextPage", at, Vector2(-150, -290), Vector2(80, 44), ">");

  screen->detailNameLabel = PlainLabel("DetailName", at, Vector2(300, 60), Vector2(400, 44), 30);
  screen->detailDescriptionLabel = PlainLabel("DetailDescription", at, Vector2(300, -10), Vector2(460, 80), 22);
  // The description can be longer than its 460 wide box, so it has to break into lines.
  screen->detailDescriptionLabel->SetEnableWordWrapping(true);
  screen->detailValueLabel = PlainLabel("DetailValue", at, Vector2(300, -80), Vector2(300, 36), 26);
  screen->detailAmountLabel = PlainLabel("DetailAmount", at, Vector2(300, -125), Vector2(300, 36), 26);
  // As in the rows, two badges share one place and the label comes after them to be drawn on top.
  screen->primaryBadgeMarker = Plate("PrimaryBadge", at, Vector2(520, 60), Vector2(44, 44), kPrimaryBadge);
  screen->secondaryBadgeMarker = Plate("SecondaryBadge", at, Vector2(520, 60), Vector2(44, 44), kSecondaryBadge);
  screen->detailBadgeLabel = PlainLabel("DetailBadge", at, Vector2(520, 60), Vector2(44, 44), 24);
  // A child of the canvas and not of the list panel, so its position is measured from the canvas
  // centre and hiding the panel does not hide it.
  screen->startButton = MakeButton("StartButton", ui, Vector2(300, -250), Vector2(220, 56), "Start");
  // Added after the other canvas widgets so that it is drawn over them.
  SignedOutNotice(ui);
}

}  // namespace

// Registers the row prefab along with the scene, because the screen knows its rows only by that
// name. The player card prefab is also used by name but is not registered here, so that has to
// happen elsewhere before cards are made.
void RegisterEntryList() {
  Prefab::Register(Name(kEntryRowPrefab), BuildEntryRow);
  SceneManager::RegisterScene(Name(kEntryListScene), BuildEntryList);
}

}  // namespace content::lists
