/*
 * Builds the profile screen, the rank header and the level-info popup and registers each under its
 * prefab name. In all three the root is switched off before its component is added and switched on
 * again at the end, because a component added to an active object would wake at once, with its
 * fields still unset. MakeBar supplies the experience bar of the screen and the two bars of the
 * header. The numbers shown are left to the components; the builders give placeholders or no text.
 */
#include "content/panels/ProfilePrefabs.h"

#include <string>

#include "content/CanvasPieces.h"
#include "content/appearance/CharacterRigPrefab.h"
#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/screens/panels/LevelInfoPopup.h"
#include "tessivane/screens/panels/PlayerProfileScreen.h"
#include "tessivane/screens/panels/RankHeader.h"

namespace content::panels {

using engine::Button;
using engine::CanvasRichText;
using engine::Color;
using engine::GameObject;
using engine::Prefab;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
namespace game = tessivane::panels;

namespace {

// The header's badge sprites (the alternative for the special flag).
constexpr int kRankBadgeOrder = -75;
constexpr std::string_view kBadgeSpritePath = "Icons/star_gold";
constexpr std::string_view kBadgeSpriteAltPath = "Icons/emblem_sun";

// A bar with its fill and a handle.
engine::Slider* MakeBar(const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
  GameObject* object = CentredRect(name, parent, at, size)->gameObject();
  auto* background = object->AddComponent<engine::Image>();
  background->SetColor(palette::kMenuButton);
  auto* bar = object->AddComponent<engine::Slider>();
  bar->targetGraphic = background;
  // The fill has no size of its own: its extent is left to the slider, which gets the rect as
  // fillRect.
  RectTransform* fill = CentredRect("Fill", object->transform(), {0, 0}, {0, 0});
  fill->gameObject()->AddComponent<engine::Image>()->SetColor(palette::kBarFill);
  bar->fillRect = fill;
  // The handle is as tall as the bar it belongs to, so a bar of 300 by 18 gets a handle of 8 by
  // 18.
  RectTransform* handle = CentredRect("Handle", object->transform(), {0, 0}, {8, size.y});
  handle->gameObject()->AddComponent<engine::Image>()->SetColor(Color::white());
  bar->handleRect = handle;
  // No range or value has been set on the bar, so that is left to whoever receives it.
  return bar;
}

}  // namespace

GameObject* BuildPlayerProfileScreen(Transform* parent) {
  GameObject* root = nullptr;
  Transform* panel = PopupPanel("PlayerProfileScreen", parent, {1000, 560}, root);
  // The screen wakes after its fields are set.
  root->SetActive(false);
  auto* view = root->AddComponent<game::PlayerProfileScreen>();
  view->characterPrefab = Prefab(std::string(appearance::kCharacterRigPrefab));
  // The preview stands in the panel's left column, clear of the numbers.
  view->characterPosition = {-3.4f, -1.7f};
  view->badgeImage = ImageRect("Badge", panel, {-140, 180}, {72, 72});
  view->nameLabel = PlainLabel("Name", panel, {80, 200}, {340, 44}, 30);
  view->idLabel = PlainLabel("Id", panel, {80, 160}, {340, 32}, 20);
  PlainLabel("LevelCaption", panel, {340, 234}, {120, 26}, 18, "Level");
  view->levelLabel = PlainLabel("Level", panel, {340, 190}, {120, 56}, 36);
  view->expLabel = PlainLabel("Exp", panel, {300, 130}, {300, 32}, 20);
  view->expBar = MakeBar("ExpBar", panel, {300, 100}, {300, 18});
  // The on and off marks have the same place and size, so the view has to show one and hide the
  // other.
  view->specialOnObject = ImageRect("SpecialOn", panel, {430, 200}, {32, 32}, {0.95f, 0.8f, 0.2f, 1})->gameObject();
  view->specialOffObject =
      ImageRect("SpecialOff", panel, {430, 200}, {32, 32}, {0.4f, 0.4f, 0.45f, 1})->gameObject();
  // The text is a child of the prompt's image, so switching this one object shows or hides both.
  GameObject* prompt =
      ImageRect("AffiliationPrompt", panel, {-60, -200}, {280, 40}, {0.3f, 0.5f, 0.3f, 1})->gameObject();
  PlainLabel("Text", prompt->transform(), {0, 0}, {280, 40}, 20, "Choose an affiliation!");
  view->affiliationPrompt = prompt;

  // Index i picks the caption and the field together in the loops below, so countNames must keep
  // the order of counts, and rateNames the order of rates.
  engine::Ref<engine::RichText>* counts[] = {&view->countLabel1, &view->countLabel2, &view->countLabel3};
  engine::Ref<engine::RichText>* rates[] = {&view->rateLabel1, &view->rateLabel2, &view->rateLabel3,
                                            &view->rateLabel4};
  const char* countNames[] = {"Battles", "Wins", "Losses"};
  const char* rateNames[] = {"Win rate", "Loss rate", "Skill rate", "Item rate"};
  // Counts on the left, rates on the right, each under its caption.
  for (int i = 0; i < 3; ++i) {
    // Rows start at 40 and go down by 44, so the three counts stand at 40, -4 and -48.
    const float y = 40.0f - 44.0f * static_cast<float>(i);
    PlainLabel(std::string(countNames[i]) + "Caption", panel, {-100, y}, {160, 36}, 20, countNames[i]);
    *counts[i] = PlainLabel("Count" + std::to_string(i + 1), panel, {40, y}, {120, 36}, 20, "-");
  }
  for (int i = 0; i < 4; ++i) {
    // The formula is the one used for the counts, so the first three rates line up with them; the
    // fourth stands at -92 with no count beside it.
    const float y = 40.0f - 44.0f * static_cast<float>(i);
    PlainLabel(std::string(rateNames[i]) + "Caption", panel, {260, y}, {160, 36}, 20, rateNames[i]);
    *rates[i] = PlainLabel("Rate" + std::to_string(i + 1), panel, {410, y}, {120, 36}, 20, "-");
  }
  // The listener names its method by a string, so renaming Close in the view means changing it
  // here too, and the compiler will not point it out. The view gets no reference to this button.
  CaptionButton("Close", panel, {475, 255}, {40, 40}, palette::kPanelButton, "X", 22, false)
      ->onClick.AddPersistentListener(view, "Close");
  // The view wakes here, so a new field has to be set above this line.
  root->SetActive(true);
  return root;
}

GameObject* BuildRankHeader(Transform* parent) {
  // A strip along the top edge of its parent.
  RectTransform* rect = CentredRect(std::string(kRankHeaderName), parent, {0, 0}, {1200, 80});
  // Both anchors and the pivot sit at the middle of the top edge. At position {0, 0} the strip
  // therefore touches the top of its parent and hangs 80 units down, whatever the parent's height.
  rect->SetAnchorMin({0.5f, 1.0f});
  rect->SetAnchorMax({0.5f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  GameObject* root = rect->gameObject();
  auto* background = root->AddComponent<engine::Image>();
  background->SetColor({0.1f, 0.1f, 0.14f, 0.9f});
  // With this off, the background does not catch clicks meant for controls it overlaps.
  background->raycastTarget = false;
  Transform* at = root->transform();
  // The header wakes after its fields are set.
  root->SetActive(false);
  auto* header = root->AddComponent<game::RankHeader>();
  header->levelBar = MakeBar("LevelBar", at, {-420, -10}, {260, 16});
  header->levelProgressLabel = PlainLabel("LevelProgress", at, {-420, 18}, {260, 28}, 18);
  // Above the menu, beneath its popups.
  header->badgeRenderer = IconSprite("Badge", at, {-574, 0}, 40, kRankBadgeOrder);
  // Both variants are loaded now and handed over, so the header can change its badge without
  // loading anything itself.
  header->badgeSprite = engine::Resources::Load<engine::Sprite>(kBadgeSpritePath);
  header->badgeSpriteAlt = engine::Resources::Load<engine::Sprite>(kBadgeSpriteAltPath);
  header->noticeMarker = ImageRect("Notice", at, {-530, 25}, {14, 14}, {0.9f, 0.2f, 0.2f, 1})->gameObject();
  header->rankIcon = ImageRect("RankIcon", at, {-240, 0}, {56, 56});
  header->rankTitleLabel = PlainLabel("RankTitle", at, {-155, 0}, {100, 28}, 18);
  // This bar runs from -100 to 100, and the marker for the highest rank stands just past its right
  // end, at 110.
  header->rankBar = MakeBar("RankBar", at, {0, -10}, {200, 14});
  header->maxRankMarker = ImageRect("MaxRank", at, {110, -10}, {14, 14}, {0.95f, 0.8f, 0.2f, 1})->gameObject();
  header->levelsLeftLabel = PlainLabel("LevelsLeft", at, {0, 18}, {200, 28}, 16);
  header->nextRankIcon = ImageRect("NextRankIcon", at, {165, 0}, {44, 44});
  header->nextRankTitleLabel = PlainLabel("NextRankTitle", at, {250, 0}, {110, 28}, 16);
  header->clockLabel = PlainLabel("Clock", at, {450, 0}, {280, 28}, 16);
  // Every text of the strip keeps inside its own box, whatever the rank or the date.
  for (engine::RichText* label :
       {header->levelProgressLabel.get(), header->rankTitleLabel.get(), header->levelsLeftLabel.get(),
        header->nextRankTitleLabel.get(), header->clockLabel.get()})
    ShrinkToFit(label, label->fontSize());
  // Comes after the loop over the labels too, so the header wakes with its texts already set to
  // shrink.
  root->SetActive(true);
  return root;
}

GameObject* BuildLevelInfoPopup(Transform* parent) {
  GameObject* root = nullptr;
  Transform* panel = PopupPanel("LevelInfoPopup", parent, {400, 300}, root);
  // Keeps the popup from waking before its three value labels, level label and close button are
  // there.
  root->SetActive(false);
  auto* popup = root->AddComponent<game::LevelInfoPopup>();
  // Each caption at x -80 shares its row with a value label at x 100. The rows are 50 apart: 90,
  // 40, -10 and -60.
  PlainLabel("LevelCaption", panel, {-80, 90}, {160, 36}, 22, "Level");
  popup->levelLabel = PlainLabel("Level", panel, {100, 90}, {120, 36}, 22);
  PlainLabel("ValueACaption", panel, {-80, 40}, {160, 36}, 22, "Value A");
  popup->valueLabelA = PlainLabel("ValueA", panel, {100, 40}, {120, 36}, 22);
  PlainLabel("ValueBCaption", panel, {-80, -10}, {160, 36}, 22, "Value B");
  popup->valueLabelB = PlainLabel("ValueB", panel, {100, -10}, {120, 36}, 22);
  PlainLabel("ValueCCaption", panel, {-80, -60}, {160, 36}, 22, "Value C");
  popup->valueLabelC = PlainLabel("ValueC", panel, {100, -60}, {120, 36}, 22);
  // The popup gets the button itself, and no listener is bound here, unlike on the profile screen.
  popup->closeButton = CaptionButton("Close", panel, {0, -115}, {160, 44}, palette::kPanelButton, "Close", 22,
                                     false);
  root->SetActive(true);
  return root;
}

void RegisterProfilePrefabs() {
  Prefab::Register(std::string(kPlayerProfileScreenPrefab), BuildPlayerProfileScreen);
  // The header is registered under kRankHeaderPrefab, but the object it builds is called
  // kRankHeaderName; a search in the scene needs the second.
  Prefab::Register(std::string(kRankHeaderPrefab), BuildRankHeader);
  Prefab::Register(std::string(kLevelInfoPopupPrefab), BuildLevelInfoPopup);
}

}  // namespace content::panels
