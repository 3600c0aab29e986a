/*
 * Builds the affiliation popups and their opener button as object trees and registers the builders
 * under their prefab names. A popup builder makes the frame, puts the view component on its root,
 * and stores the child widgets in the view's fields; much of the behaviour then belongs to the
 * view, while a few buttons are wired here. Popups refer to one another by prefab name and never
 * call each other's builders. Positions are offsets from the parent's centre, and widgets built
 * later lie over earlier ones.
 */
#include "content/lists/AffiliationPrefabs.h"

#include <string>

#include "content/CanvasPieces.h"
#include "engine/Engine.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/screens/lists/AffiliationChoicePanel.h"
#include "tessivane/screens/lists/AffiliationInfoPanel.h"
#include "tessivane/screens/lists/AffiliationLevelPanel.h"
#include "tessivane/screens/lists/AffiliationOpener.h"
#include "tessivane/screens/lists/AffiliationPanel.h"
#include "tessivane/screens/lists/AffiliationRules.h"

namespace content::lists {

using engine::Button;
using engine::CanvasRichText;
using engine::Color;
using engine::GameObject;
using engine::Prefab;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
namespace game = tessivane::lists;

namespace {

// Makes a reference by name without building the popup. The affiliation panel and the choice panel
// name each other, so calling the builders directly here would recurse without end.
Prefab Named(std::string_view name) { return Prefab(std::string(name)); }

}  // namespace

// Builds the main panel with a detail page and a confirmation box stacked over it. PopupPanel
// returns the inner panel, which holds the widgets, and hands back the outermost object through
// root, which carries the view and is what the caller gets.
GameObject* BuildAffiliationPanel(Transform* parent) {
  GameObject* root = nullptr;
  Transform* panel = PopupPanel("AffiliationPanel", parent, {560, 420}, root);
  auto* view = root->AddComponent<game::AffiliationPanel>();
  view->afterActionPopupPrefab = Named(kAffiliationChoicePanelPrefab);
  view->levelPopupPrefab = Named(kAffiliationLevelPanelPrefab);
  view->maxLevelPopupPrefab = Named(kAffiliationInfoPanelPrefab);
  view->extraPopupPrefab = Named(kAffiliationChoicePanelPrefab);

  // Both pictures go into one list on the view: the wide art behind the emblem and labels, and a
  // thin strip along the bottom edge. They come first so that the emblem and the labels are drawn
  // over the art.
  view->levelArtImages.push_back(ImageRect("LevelArt", panel, {0, 60}, {520, 160}));
  view->levelArtImages.push_back(ImageRect("LevelArtFrame", panel, {0, -190}, {520, 20}));
  view->emblemImage = ImageRect("Emblem", panel, {-180, 60}, {120, 120});
  view->levelLabel = WrappedLabel("Level", panel, {60, 100}, {300, 50}, 32);
  view->pointsLabel = WrappedLabel("Points", panel, {60, 40}, {300, 40}, 24);
  view->levelButton = CaptionButton("LevelButton", panel, {-170, -90}, {150, 50}, palette::kPanelButton, "Level");
  view->detailButton = CaptionButton("DetailButton", panel, {0, -90}, {150, 50}, palette::kPanelButton, "Details");
  view->extraButton = CaptionButton("ExtraButton", panel, {170, -90}, {150, 50}, palette::kPanelButton,
                                    "Affiliations");
  view->closeButton = CaptionButton("Close", panel, {255, 185}, {40, 40}, palette::kPanelButton, "X");
  view->noticeLabel = WrappedLabel("Notice", panel, {0, -150}, {520, 40}, 22);
  view->noticeLabel->gameObject()->SetActive(false);

  // The detail page lies over the level, detail and extra buttons. It reaches 230 to the right and
  // 160 up from the centre, while the close button starts at 235 and 165, so closing the whole
  // popup stays possible with the page open.
  GameObject* detail = CentredRect("Detail", panel, {0, 0}, {460, 320})->gameObject();
  detail->AddComponent<engine::Image>()->SetColor(palette::kInsetPanel);
  view->detailPanel = detail;
  view->detailEmblemImage = ImageRect("Emblem", detail->transform(), {0, 60}, {140, 140});
  view->detailActionButton = CaptionButton("Leave", detail->transform(), {0, -100}, {200, 50},
                                           palette::kCancelButton, "Leave affiliation");
  // Going back needs nothing from the view: it only hides the page. The lambda holds a plain
  // pointer to the page, and the button is the page's own child.
  CaptionButton("Back", detail->transform(), {205, 135}, {40, 40}, palette::kPanelButton, "<")
      ->onClick.AddListener(detail, [detail] { detail->SetActive(false); });
  // The page starts hidden; the view reaches it through detailPanel.
  detail->SetActive(false);

  // Built last so that it covers the panel's other content, the detail page included. The call
  // also fills the view's label, yes and no fields, which are passed by reference.
  view->confirmBox = ConfirmationBox(panel, view->confirmLabel, view->confirmYesButton, view->confirmNoButton);
  return root;
}

// Builds the info card: an emblem, a name and a bonus text above one another, with a close button.
// The affiliation panel and the level panel both name this prefab as their max-level popup, so a
// change to its layout shows in both uses.
GameObject* BuildAffiliationInfoPanel(Transform* parent) {
  GameObject* root = nullptr;
  Transform* panel = PopupPanel("AffiliationInfo", parent, {440, 380}, root);
  auto* view = root->AddComponent<game::AffiliationInfoPanel>();
  view->emblemImage = ImageRect("Emblem", panel, {0, 80}, {140, 140});
  view->nameLabel = WrappedLabel("Name", panel, {0, -30}, {400, 50}, 30);
  view->bonusLabel = WrappedLabel("Bonus", panel, {0, -110}, {400, 90}, 22);
  view->closeButton = CaptionButton("Close", panel, {195, 165}, {40, 40}, palette::kPanelButton, "X");
  return root;
}

// Builds two pages of equal size in one popup, an introduction and the choice itself. Next calls
// ShowChoices on the view; neither page is hidden here, so which one shows is up to the view.
GameObject* BuildAffiliationChoicePanel(Transform* parent) {
  GameObject* root = nullptr;
  Transform* panel = PopupPanel("AffiliationChoice", parent, {680, 460}, root);
  auto* view = root->AddComponent<game::AffiliationChoicePanel>();
  view->afterChoicePopupPrefab = Named(kAffiliationPanelPrefab);
  // Wired here to the view's Close, whereas the other popups hand their close button to the view
  // as a field.
  CaptionButton("Close", panel, {315, 205}, {40, 40}, palette::kPanelButton, "X")
      ->onClick.AddListener(view, [view] { view->Close(); });

  GameObject* intro = CentredRect("Intro", panel, {0, 0}, {640, 420})->gameObject();
  view->introPage = intro;
  WrappedLabel("Text", intro->transform(), {0, 60}, {560, 200}, 24,
               "Five affiliations welcome players of level 20 and above. Each grants its own bonus, which grows "
               "with its level. Look at them one by one, then join one.");
  CaptionButton("Next", intro->transform(), {0, -140}, {200, 50}, palette::kConfirmButton, "Show affiliations")
      ->onClick.AddListener(view, &game::AffiliationChoicePanel::ShowChoices);

  GameObject* page = CentredRect("Choices", panel, {0, 0}, {640, 420})->gameObject();
  view->choicePage = page;
  // The view keeps its buttons and marks in numbered fields, so these tables of pointers let one
  // loop fill them. Entry i of both tables belongs to entry i of kAffiliationKinds; the three
  // orders must stay the same, or a button would carry another kind's caption.
  engine::Ref<Button>* buttons[] = {&view->kindButton1, &view->kindButton2, &view->kindButton3, &view->kindButton4,
                                    &view->kindButton5};
  engine::Ref<GameObject>* highlights[] = {&view->kindHighlight1, &view->kindHighlight2, &view->kindHighlight3,
                                           &view->kindHighlight4, &view->kindHighlight5};
  for (int i = 0; i < 5; ++i) {
    const std::string kind(tessivane::lists::kAffiliationKinds[static_cast<std::size_t>(i)]);
    // Spreads the five evenly around the centre: x is -240 for i = 0, 0 for i = 2 and 240 for i =
    // 4. With a step of 120, buttons 100 wide stand 20 apart, and the marks, 112 wide, show 6 on
    // each side and still leave 8 between neighbours.
    const Vector2 at{-240.0f + 120.0f * static_cast<float>(i), 150};
    // The mark sits behind the button and shows around it.
    GameObject* mark =
        CentredRect("Selected" + std::to_string(i + 1), page->transform(), at, {112, 62})->gameObject();
    mark->AddComponent<engine::Image>()->SetColor(palette::kBarFill);
    *highlights[i] = mark;
    *buttons[i] = CaptionButton("Kind" + std::to_string(i + 1), page->transform(), at, {100, 50},
                                palette::kPanelButton, kind);
  }
  // Fills the space between the row of kinds and the join button. The join button is a child of
  // the page and not of this panel, so hiding the panel leaves the button as it is.
  GameObject* detail = CentredRect("Detail", page->transform(), {0, -20}, {600, 230})->gameObject();
  detail->AddComponent<engine::Image>()->SetColor(palette::kInsetPanel);
  view->detailPanel = detail;
  view->nameLabel = WrappedLabel("Name", detail->transform(), {0, 80}, {560, 50}, 30);
  view->descriptionLabel = WrappedLabel("Description", detail->transform(), {0, -10}, {560, 120}, 22);
  view->chooseButton = CaptionButton("Choose", page->transform(), {0, -175}, {200, 50}, palette::kConfirmButton,
                                     "Join");

  // Hangs on the popup's panel and not on the choice page, and comes after both pages so that it
  // lies over them.
  view->confirmBox = ConfirmationBox(panel, view->confirmLabel, view->confirmYesButton, view->confirmNoButton);
  return root;
}

// Builds the comparison of two levels: the current one in the left column at x = -135, the next
// one in the right column at 135. Columns 250 wide leave a gap of 20 in the middle. Cost and the
// upgrade button stand centred below both.
GameObject* BuildAffiliationLevelPanel(Transform* parent) {
  GameObject* root = nullptr;
  Transform* panel = PopupPanel("AffiliationLevel", parent, {560, 440}, root);
  auto* view = root->AddComponent<game::AffiliationLevelPanel>();
  view->maxLevelPopupPrefab = Named(kAffiliationInfoPanelPrefab);
  view->emblemImage = ImageRect("Emblem", panel, {-200, 150}, {100, 100});
  view->nameLabel = WrappedLabel("Name", panel, {50, 170}, {380, 50}, 28);
  view->pointsLabel = WrappedLabel("Points", panel, {50, 125}, {380, 40}, 22);
  view->levelLabel = WrappedLabel("Level", panel, {-135, 50}, {250, 40}, 24);
  view->bonusLabel = WrappedLabel("Bonus", panel, {-135, -20}, {250, 100}, 20);
  view->nextLevelLabel = WrappedLabel("NextLevel", panel, {135, 50}, {250, 40}, 24);
  view->nextBonusLabel = WrappedLabel("NextBonus", panel, {135, -20}, {250, 100}, 20);
  view->costLabel = WrappedLabel("Cost", panel, {0, -110}, {500, 40}, 22);
  view->upgradeButton = CaptionButton("Upgrade", panel, {0, -175}, {200, 50}, palette::kConfirmButton,
                                      "Raise level");
  view->closeButton = CaptionButton("Close", panel, {255, 195}, {40, 40}, palette::kPanelButton, "X");
  view->confirmBox = ConfirmationBox(panel, view->confirmLabel, view->confirmYesButton, view->confirmNoButton);
  return root;
}

// Builds a single button with no popup frame, so the button's own object is the root. The opener
// component sits on that same object and gets both panels by name, since which one to open is
// decided at the click.
GameObject* BuildAffiliationOpener(Transform* parent) {
  // Looks like the menu's other shortcut buttons, among which it stands.
  Button* button = CaptionButton("AffiliationOpener", parent, {0, 0}, {200, 48}, palette::kMenuButton,
                                 "Affiliation", 26, false);
  GameObject* object = button->gameObject();
  auto* opener = object->AddComponent<game::AffiliationOpener>();
  opener->choicePanelPrefab = Named(kAffiliationChoicePanelPrefab);
  opener->memberPanelPrefab = Named(kAffiliationPanelPrefab);
  button->onClick.AddListener(opener, &game::AffiliationOpener::Open);
  return object;
}

// Hands over the builder functions under the names that the popups use for each other. A name
// passed to Named above needs its entry here, or that link leads nowhere.
void RegisterAffiliationPrefabs() {
  Prefab::Register(std::string(kAffiliationPanelPrefab), BuildAffiliationPanel);
  Prefab::Register(std::string(kAffiliationInfoPanelPrefab), BuildAffiliationInfoPanel);
  Prefab::Register(std::string(kAffiliationChoicePanelPrefab), BuildAffiliationChoicePanel);
  Prefab::Register(std::string(kAffiliationLevelPanelPrefab), BuildAffiliationLevelPanel);
  Prefab::Register(std::string(kAffiliationOpenerPrefab), BuildAffiliationOpener);
}

}  // namespace content::lists
