/*
 * Builds the player list popup and the smaller prefabs it fills itself with: two kinds of row, a
 * profile and a hint pane. Each builder creates a GameObject under the given parent, adds a view
 * component from the screens code, then stores the widgets it makes in that component's fields.
 * The screen never calls the other builders; it holds Prefab handles made from the same path
 * constants that RegisterPlayerList binds to them, so the registration has to be in place before
 * those prefabs are used. Pictures and badges share one placeholder sprite kept in Resources.
 */
#include "content/lists/PlayerListPrefabs.h"

#include <memory>
#include <string>

#include "content/CanvasPieces.h"
#include "content/appearance/CharacterRigPrefab.h"
#include "engine/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/screens/lists/PlayerListScreen.h"
#include "tessivane/screens/lists/PlayerProfileView.h"
#include "tessivane/screens/lists/PlayerRowView.h"
#include "tessivane/screens/lists/RequestRowView.h"

namespace content::lists {

using engine::Button;
using engine::CanvasRichText;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::RichInputField;
using engine::Transform;
using engine::Vector2;

namespace {

// Both kinds of row use this size, and its width matches the Rows rectangle of the screen. Offsets
// inside a row count from its centre, so x runs from -280 to 280.
constexpr Vector2 kRowSize{560, 64};

// A plain square of the tab colour: an image without a sprite draws white, which reads as a picture
// of nothing. Made once per player.
engine::Sprite* PlaceholderSprite() {
  // The path doubles as the cache key: the first call finds nothing and files a new sprite under
  // it, and later calls return from the Load below.
  const std::string path = "Generated/PicturePlaceholder";
  if (auto* sprite = engine::Resources::Load<engine::Sprite>(path)) return sprite;
  auto texture = std::make_unique<engine::Texture2D>(4, 4, engine::TextureFormat::RGBA32, false);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, palette::kTab);
  texture->Apply();
  // Resources takes ownership of the texture under a path of its own. The sprite is made from the
  // plain pointer it hands back, since the unique_ptr is empty after the move.
  engine::Texture2D* kept = engine::Resources::Add(path + "_texture", std::move(texture));
  return engine::Resources::Add(path, engine::Sprite::Make(kept, engine::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 100.0f));
}

// A picture or badge, grey until the view gives it its sprite.
Image* Picture(const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
  Image* image = CentredRect(name, parent, at, size)->gameObject()->AddComponent<Image>();
  image->SetSprite(PlaceholderSprite());
  return image;
}

// The frame both kinds of row start from: an object with its rectangle, layout height and coloured
// background. The background pointer is written without a check, so callers must pass the address
// of a real variable.
GameObject* Row(const std::string& name, Transform* parent, Image** background) {
  GameObject* object = GameObject::Create(name, parent);
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetSizeDelta(kRowSize);
  // The height is given twice: the rectangle's own size serves a layout group that leaves child
  // heights alone, as the screen's does, and the preferred height one that sets them.
  object->AddComponent<engine::LayoutElement>()->SetPreferredHeight(kRowSize.y);
  *background = object->AddComponent<Image>();
  (*background)->SetColor(palette::kListRow);
  return object;
}

}  // namespace

// Lays the row out from left to right: tint strip, picture, badge, name over level, markers, then
// five buttons. Hardly any width is spare, so widening one piece means moving its neighbours.
GameObject* BuildPlayerRow(Transform* parent) {
  Image* background = nullptr;
  GameObject* object = Row("PlayerRow", parent, &background);
  Transform* at = object->transform();
  auto* row = object->AddComponent<tessivane::lists::PlayerRowView>();
  row->picture = Picture("Picture", at, {-245, 0}, {52, 52});
  row->badgeImage = Picture("Badge", at, {-200, 0}, {28, 28});
  row->nameLabel = PlainLabel("Name", at, {-125, 10}, {110, 28}, 20);
  row->levelLabel = PlainLabel("Level", at, {-125, -16}, {110, 22}, 16);
  // Names vary in length while the box is fixed: it is 110 wide around -125 and ends at -70, two
  // units before the Linked marker begins at -68. A long name has to shrink to stay clear of it.
  ShrinkToFit(row->nameLabel.get(), 20);
  // The two markers are kept as objects, not labels, because their text is fixed and the view only
  // needs to switch them.
  row->linkedMarker = PlainLabel("Linked", at, {-40, 0}, {56, 28}, 14, "Linked")->gameObject();
  row->markedObject = PlainLabel("Marked", at, {-40, 20}, {20, 20}, 16, "*")->gameObject();
  // The row's own face stays dark under its white texts; the bright or dimmed tint goes to an edge strip
  // (and the picture), so an active row still reads.
  Image* tint = ImageRect("Tint", at, {-276, 0}, {8, kRowSize.y});
  tint->raycastTarget = false;
  row->tintedGraphics = {tint, row->picture};
  // The buttons stand two units apart. Remove covers -8 to 66, Profile 68 to 138, Link 140 to 192,
  // Chat 194 to 248 and State 250 to 278, just inside the row's edge at 280.
  row->removeButton = CaptionButton("Remove", at, {29, 0}, {74, 40}, palette::kCancelButton, "Remove", 16, false);
  row->profileButton = CaptionButton("Profile", at, {103, 0}, {70, 40}, palette::kPanelButton, "Profile", 16,
                                     false);
  row->linkButton = CaptionButton("Link", at, {166, 0}, {52, 40}, palette::kPanelButton, "Link", 16, false);
  row->chatButton = CaptionButton("Chat", at, {221, 0}, {54, 40}, palette::kPanelButton, "Chat", 16, false);
  row->stateButton = CaptionButton("State", at, {264, 0}, {28, 40}, palette::kPanelButton, "~", 16, false);
  // The badge is a child of the chat button, so it moves and hides with it. At (24, 16) it
  // overhangs the button's top right corner: its right edge is at 37 where the button ends at 27.
  GameObject* badge =
      ImageRect("Unread", row->chatButton->transform(), {24, 16}, {26, 20}, palette::kNotice)->gameObject();
  row->unreadBadge = badge;
  row->unreadLabel = PlainLabel("Count", badge->transform(), {0, 0}, {26, 20}, 14);
  // Starts hidden, count label included, so a row shows no badge until the view turns it on.
  badge->SetActive(false);
  return object;
}

// Uses the same frame and picture place as a player row. Without a badge or markers the texts can
// be 160 wide, and the Decline button ends flush with the row's edge: 240 plus half of 80 is 280.
GameObject* BuildRequestRow(Transform* parent) {
  Image* background = nullptr;
  GameObject* object = Row("RequestRow", parent, &background);
  Transform* at = object->transform();
  auto* row = object->AddComponent<tessivane::lists::RequestRowView>();
  row->picture = Picture("Picture", at, {-245, 0}, {52, 52});
  row->nameLabel = PlainLabel("Name", at, {-110, 10}, {160, 28}, 20);
  row->levelLabel = PlainLabel("Level", at, {-110, -16}, {160, 22}, 16);
  row->acceptButton = CaptionButton("Accept", at, {150, 0}, {90, 40}, palette::kConfirmButton, "Accept", 18, false);
  row->declineButton = CaptionButton("Decline", at, {240, 0}, {80, 40}, palette::kCancelButton, "Decline / Cancel",
                                     18, false);
  return object;
}

// The profile has no size of its own and stretches over its parent. Its offsets fit the screen's
// Detail rectangle of 340 by 480, so they must stay within 170 across and 240 up or down; the
// close button, for one, reaches 143 and 233.
GameObject* BuildPlayerProfile(Transform* parent) {
  GameObject* object = GameObject::Create("PlayerProfile", parent);
  StretchedRect(object);
  object->AddComponent<Image>()->SetColor(palette::kPanel);
  Transform* at = object->transform();
  auto* profile = object->AddComponent<tessivane::lists::PlayerProfileView>();
  profile->characterPrefab = engine::Prefab(std::string(content::appearance::kCharacterRigPrefab));
  // A small empty rectangle that serves as a mounting point for the character, 40 above the
  // centre.
  profile->characterParent = CentredRect("Character", at, {0, 40}, {10, 10});
  profile->picture = Picture("Picture", at, {-110, 190}, {64, 64});
  profile->badgeImage = Picture("Badge", at, {-110, 130}, {32, 32});
  profile->nameLabel = PlainLabel("Name", at, {40, 205}, {220, 30}, 22);
  profile->levelLabel = PlainLabel("Level", at, {40, 175}, {220, 24}, 18);
  profile->userIdLabel = PlainLabel("UserId", at, {40, 150}, {220, 22}, 16);
  profile->firstIcon = Picture("Icon1", at, {-50, -150}, {40, 40});
  profile->secondIcon = Picture("Icon2", at, {0, -150}, {40, 40});
  profile->thirdIcon = Picture("Icon3", at, {50, -150}, {40, 40});
  // On and Off share one rectangle and both are built active, so the view has to show one and hide
  // the other.
  profile->flagOnObject = PlainLabel("FlagOn", at, {110, 130}, {60, 24}, 16, "On")->gameObject();
  profile->flagOffObject = PlainLabel("FlagOff", at, {110, 130}, {60, 24}, 16, "Off")->gameObject();
  profile->friendButton = CaptionButton("Friend", at, {-90, -210}, {100, 40}, palette::kCancelButton, "Remove", 18,
                                        false);
  profile->linkButton = CaptionButton("Link", at, {20, -210}, {100, 40}, palette::kPanelButton, "Link", 18, false);
  profile->closeButton = CaptionButton("Close", at, {125, 215}, {36, 36}, palette::kPanelButton, "X", 18, false);
  return object;
}

// A fixed hint with no view component: nothing in it changes after it is built.
GameObject* BuildPlayerListPane(Transform* parent) {
  GameObject* object = GameObject::Create("PlayerListPane", parent);
  StretchedRect(object);
  object->AddComponent<Image>()->SetColor(palette::kPanel);
  PlainLabel("Text", object->transform(), {0, 0}, {260, 80}, 18, "Find players with the search on the list tab.");
  return object;
}

GameObject* BuildPlayerListScreen(Transform* parent) {
  GameObject* object = GameObject::Create("PlayerListScreen", parent);
  StretchedRect(object);
  object->AddComponent<engine::Canvas>();
  object->AddComponent<Image>()->SetColor(palette::kDimmer);
  Transform* panel = CentredRect("Panel", object->transform(), {0, 0}, {1000, 620})->transform();
  panel->gameObject()->AddComponent<Image>()->SetColor(palette::kPanel);

  auto* screen = object->AddComponent<tessivane::lists::PlayerListScreen>();
  // The handles name the prefabs by path, so a renamed path constant reaches both this screen and
  // the registration.
  screen->playerRowPrefab = engine::Prefab(std::string(kPlayerRowPrefab));
  screen->requestRowPrefab = engine::Prefab(std::string(kRequestRowPrefab));
  screen->profilePrefab = engine::Prefab(std::string(kPlayerProfilePrefab));
  screen->tabPanePrefab = engine::Prefab(std::string(kPlayerListPanePrefab));

  screen->ownPicture = Picture("OwnPicture", panel, {-450, 260}, {64, 64});
  screen->pictureButton = CaptionButton("PictureButton", panel, {-370, 260}, {80, 32}, palette::kPanelButton,
                                        "Change", 18, false);
  screen->playersTabButton = CaptionButton("PlayersTab", panel, {-220, 260}, {110, 36}, palette::kPanelButton,
                                           "Players", 18, false);
  screen->paneTabButton = CaptionButton("PaneTab", panel, {-100, 260}, {110, 36}, palette::kPanelButton, "Find", 18,
                                        false);
  screen->requestsTabButton = CaptionButton("RequestsTab", panel, {20, 260}, {110, 36}, palette::kPanelButton,
                                            "Requests", 18, false);
  screen->leaveButton = CaptionButton("Leave", panel, {330, 260}, {90, 36}, palette::kPanelButton, "Leave", 18,
                                      false);
  screen->closeButton = CaptionButton("Close", panel, {460, 260}, {40, 40}, palette::kPanelButton, "X", 18, false);
  screen->linkedCountLabel = PlainLabel("LinkedCount", panel, {180, 260}, {160, 30}, 18);

  screen->searchField = InputField("Search", panel, {-200, 205}, {560, 36}, "Search players", 18);

  GameObject* rows = CentredRect("Rows", panel, {-200, -20}, {560, 400})->gameObject();
  auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 6;
  // Rows keep their own 64 units and are not spread over the free space. With the spacing of 6,
  // five rows take 5 * 64 + 4 * 6 = 344 of the 400 available.
  layout->childControlHeight = false;
  layout->childForceExpandHeight = false;
  screen->rowParent = rows->transform();

  // The page buttons sit 180 to either side of the label at -200, which is also the centre of the
  // rows above.
  screen->previousPageButton = CaptionButton("PreviousPage", panel, {-380, -270}, {80, 36}, palette::kPanelButton,
                                             "<", 18, false);
  screen->pageLabel = PlainLabel("Page", panel, {-200, -270}, {240, 30}, 18);
  screen->nextPageButton = CaptionButton("NextPage", panel, {-20, -270}, {80, 36}, palette::kPanelButton, ">", 18,
                                         false);
  screen->detailParent = CentredRect("Detail", panel, {300, -20}, {340, 480});

  // The question hangs on the root, not on the panel, and is built after it, so it draws over the
  // whole panel.
  GameObject* confirm = CentredRect("Confirm", object->transform(), {0, 0}, {420, 180})->gameObject();
  confirm->AddComponent<Image>()->SetColor(palette::kDialogBox);
  PlainLabel("Question", confirm->transform(), {0, 40}, {380, 40}, 20, "Remove this player from your list?");
  screen->confirmButton = CaptionButton("Yes", confirm->transform(), {-80, -40}, {120, 44}, palette::kCancelButton,
                                        "Remove", 18, false);
  screen->cancelButton = CaptionButton("No", confirm->transform(), {80, -40}, {120, 44}, palette::kPanelButton,
                                       "Keep", 18, false);
  screen->confirmPanel = confirm;
  confirm->SetActive(false);
  return object;
}

// Binds each path to its builder. All five belong together, since the screen refers to the other
// four by path.
void RegisterPlayerList() {
  engine::Prefab::Register(std::string(kPlayerRowPrefab), BuildPlayerRow);
  engine::Prefab::Register(std::string(kRequestRowPrefab), BuildRequestRow);
  engine::Prefab::Register(std::string(kPlayerProfilePrefab), BuildPlayerProfile);
  engine::Prefab::Register(std::string(kPlayerListPanePrefab), BuildPlayerListPane);
  engine::Prefab::Register(std::string(kPlayerListScreenPrefab), BuildPlayerListScreen);
}

}  // namespace content::lists
