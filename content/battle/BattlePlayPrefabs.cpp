/*
 * Builds the battle's paged item list, the row it repeats and the icon for a reward. BuildItemList
 * lays out the panel and wires its controls, but leaves the row container empty and gives the
 * panel a row prefab to fill it with. List and row are tied only by the name kItemListRowPrefab,
 * under which RegisterBattlePlayPrefabs registers the row's builder. Text and Captioned supply the
 * labels and buttons for both.
 */
#include "content/battle/BattlePlayPrefabs.h"

#include <string>

#include "content/CanvasPieces.h"
#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/RichText.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UI.h"
#include "tessivane/battle/PagedListPanel.h"
#include "tessivane/battle/UnitGauges.h"

namespace content::battle {

using namespace engine;
namespace fight = tessivane::battle;

namespace {

constexpr float kRewardIconSize = 1.6f;
// An icon half a unit across comes out at 1.5 units, just within the 1.6 rect.
constexpr float kRewardIconScale = 3.0f;

// The label is returned without text: fixed captions are set by the caller at once, while the
// page, count and level labels are left for their component to fill.
CanvasRichText* Text(const std::string& name, Transform* parent, Vector2 at, Vector2 size, float fontSize) {
  auto* label = CentredRect(name, parent, at, size)->gameObject()->AddComponent<CanvasRichText>();
  label->SetAlignment(TextAlignment::Center);
  label->SetFontSize(fontSize);
  return label;
}

// The plate is both the button's clickable area and its target graphic, so state tints show on it.
// The caption is a child of the same size, and a click that lands on it rises to the button.
Button* Captioned(const std::string& name, Transform* parent, Vector2 at, Vector2 size, Color colour,
                  std::string_view caption) {
  Image* image = ImageRect(name, parent, at, size, colour);
  auto* button = image->gameObject()->AddComponent<Button>();
  button->targetGraphic = image;
  Text("Caption", image->transform(), Vector2::zero(), size, 18.0f)->SetText(caption);
  return button;
}

}  // namespace

GameObject* BuildItemList(Transform* parent) {
  Image* back = ImageRect(std::string(kItemListPrefab), parent, Vector2::zero(),
                          Vector2(kItemListWidth, kItemListHeight), palette::kPopupPanel);
  GameObject* root = back->gameObject();
  // The popup host lifts the list's own canvas above the battle's.
  root->AddComponent<Canvas>();
  // A nested canvas is not covered by its parent's raycaster; without this one the list's buttons
  // would get no clicks.
  root->AddComponent<GraphicRaycaster>();
  auto* panel = root->AddComponent<fight::PagedListPanel>();
  Transform* t = root->transform();
  Text("Title", t, Vector2(0, 250), Vector2(400, 36), 24.0f)->SetText("Items");
  // Room for ten rows: indices 0 to 9 have their middle at 4.5, so the rect's centre lies 4.5
  // steps below the first row's position and its height is ten steps.
  RectTransform* rows = CentredRect("Rows", t, Vector2(0, kFirstItemRowY - 4.5f * kItemRowStep),
                                    Vector2(kItemListWidth - 40.0f, 10.0f * kItemRowStep));
  auto* layout = rows->gameObject()->AddComponent<VerticalLayoutGroup>();
  // Row height plus this gap makes exactly one step, so changing the height alone keeps the
  // distance from row to row.
  layout->spacing = kItemRowStep - kItemRowHeight;
  // With size control and expansion both off, rows keep the size their own builder gives them, and
  // a page with few rows stays closely packed instead of spreading over the full height.
  layout->childControlWidth = false;
  layout->childControlHeight = false;
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  panel->entryParent = rows;
  panel->entryPrefab = Prefab(std::string(kItemListRowPrefab));
  panel->pageLabel = Text("Page", t, Vector2(0, -250), Vector2(120, 32), 18.0f);
  panel->prevButton = Captioned("Previous", t, Vector2(-150, -250), Vector2(100, 36), palette::kPanelButton, "<");
  panel->nextButton = Captioned("Next", t, Vector2(150, -250), Vector2(100, 36), palette::kPanelButton, ">");
  panel->closeButton = Captioned("Close", t, Vector2(260, 250), Vector2(56, 36), palette::kPanelButton, "X");
  return root;
}

GameObject* BuildItemListRow(Transform* parent) {
  // The width repeats that of the list's "Rows" rect. The layout group does not resize rows, so
  // the two must be changed together.
  const Vector2 size(kItemListWidth - 40.0f, kItemRowHeight);
  Image* back = ImageRect(std::string(kItemListRowPrefab), parent, Vector2::zero(), size, palette::kListRow);
  GameObject* root = back->gameObject();
  Transform* t = root->transform();
  auto* entry = root->AddComponent<fight::ListEntry>();
  GameObject* frame = GameObject::Create("Frame", t);
  entry->frameRenderer = frame->AddComponent<SpriteRenderer>();
  GameObject* icon = GameObject::Create("Icon", t);
  entry->iconRenderer = icon->AddComponent<SpriteRenderer>();
  // The frame keeps its default order, and this one puts the icon in front of it.
  entry->iconRenderer->sortingOrder = 1;
  entry->countLabel = Text("Count", t, Vector2(-120, 0), Vector2(80, 30), 18.0f);
  entry->levelLabel = Text("Level", t, Vector2(40, 0), Vector2(100, 30), 18.0f);
  Image* lock = ImageRect("Locked", t, Vector2(130, 0), Vector2(28, 28), Color(0.6f, 0.2f, 0.2f, 1.0f));
  // The mark is only a picture and must not catch the pointer in place of what lies beneath it.
  lock->raycastTarget = false;
  entry->lockMark = lock->gameObject();
  entry->useButton = Captioned("Use", t, Vector2(kItemUseButtonX, 0), Vector2(80, 32), palette::kConfirmButton,
                               "Use");
  return root;
}

GameObject* BuildRewardIcon(Transform* parent) {
  // A reward beside the look cards on the result's row (world units, a card is 1.6 across): the
  // battle's icons, half a unit across, are drawn three times their size.
  RectTransform* rect = CentredRect(std::string(kRewardIconPrefab), parent, Vector2::zero(),
                                    Vector2(kRewardIconSize, kRewardIconSize));
  GameObject* root = rect->gameObject();
  auto* icon = root->AddComponent<fight::TooltipIcon>();
  GameObject* picture = GameObject::Create("Icon", root->transform());
  // Only the picture is enlarged. Scaling the root instead would also triple its rect, which is
  // already in the row's units.
  picture->transform()->SetLocalScale(Vector3(kRewardIconScale, kRewardIconScale, 1.0f));
  icon->iconRenderer = picture->AddComponent<SpriteRenderer>();
  return root;
}

// These calls hand over the builder functions under their names. The row's name must stay the one
// BuildItemList puts in entryPrefab, or the panel has no row to make.
void RegisterBattlePlayPrefabs() {
  Prefab::Register(std::string(kItemListPrefab), BuildItemList);
  Prefab::Register(std::string(kItemListRowPrefab), BuildItemListRow);
  Prefab::Register(std::string(kRewardIconPrefab), BuildRewardIcon);
}

}  // namespace content::battle
