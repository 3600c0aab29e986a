/*
 * Builds the feed service with the canvas and dock its windows sit in, the list data service and
 * the picture service, and defines the prefabs for a feed window, a bubble and a notice.
 * BuildFeedService gives the service handles to those prefabs by name, and RegisterSocialServices
 * registers the build functions under the same names, so it has to run before a window, bubble or
 * notice is instantiated. BuildWindow also wires each part it makes into the FeedScreen on the
 * window, which is how that component reaches its labels, buttons and scroll view.
 */
#include "content/core/SocialServices.h"

#include <string>

#include "content/CanvasPieces.h"
#include "engine/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichInputField.h"
#include "engine/ui/ScrollRect.h"
#include "tessivane/core/services/FeedBubble.h"
#include "tessivane/core/services/FeedScreen.h"
#include "tessivane/core/services/FeedService.h"
#include "tessivane/core/services/ListDataService.h"
#include "tessivane/core/services/RemoteImageLoader.h"
#include "tessivane/core/services/ServiceTexts.h"

namespace content::core {

using engine::GameObject;
using engine::Prefab;
using engine::RectTransform;
using engine::Transform;
namespace game = tessivane::core;

namespace {

std::string Name(std::string_view text) { return std::string(text); }

constexpr float kWindowWidth = 320.0f;
// The expanded and collapsed heights are the core's own constants, so the layout here follows when
// they change.
constexpr float kWindowHeight = tessivane::core::kFeedWindowExpandedHeight;
constexpr float kHeaderHeight = tessivane::core::kFeedWindowCollapsedHeight;
// The input row below the view reaches 45 above the body's bottom edge, so the body, which is the
// expanded height less the header, needs at least 340 + 45 = 385 to keep the two apart.
constexpr float kViewHeight = 340.0f;
constexpr float kWindowGap = 8.0f;
constexpr float kRowSpacing = 4.0f;
constexpr float kEntryFontSize = 18.0f;
constexpr float kSmallFontSize = 14.0f;
constexpr std::string_view kInputHint = "Write a message";

// The size delta is the real size only while both anchors are at one point; a stretched rectangle
// needs AddTopStrip or StretchedRect.
RectTransform* AddRect(GameObject* object, engine::Vector2 size) {
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetSizeDelta(size);
  return rect;
}

// A rectangle pinned to its parent's top edge, `top` below it, stretched across its width less
// `inset` on each side.
RectTransform* AddTopStrip(GameObject* object, float top, float height, float inset = 0.0f) {
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchorMin({0.0f, 1.0f});
  rect->SetAnchorMax({1.0f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  // The anchors span the parent's width, so the x delta is what to take off it: an inset of 10
  // under a parent 320 wide gives 300. The pivot on the top edge makes the height grow downwards.
  rect->SetSizeDelta({-2.0f * inset, height});
  // Canvas y points up, so a distance below the top edge is negative.
  rect->SetAnchoredPosition({0.0f, -top});
  return rect;
}

// Moves `rect`'s centre to `position` from its parent's anchor point `anchor`, keeping its size.
RectTransform* Pin(RectTransform* rect, engine::Vector2 anchor, engine::Vector2 position) {
  // Both anchors go to one point, so the size delta stays a plain size. The pivot is left as it
  // is: `position` is the centre only for a rectangle whose pivot is in its middle.
  rect->SetAnchorMin(anchor);
  rect->SetAnchorMax(anchor);
  rect->SetAnchoredPosition(position);
  return rect;
}

// A rectangle of a fixed size whose centre sits `position` from its parent's anchor point `anchor`.
RectTransform* AddPinned(GameObject* object, engine::Vector2 anchor, engine::Vector2 position,
                         engine::Vector2 size) {
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetSizeDelta(size);
  return Pin(rect, anchor, position);
}

// The callers give the object its rectangle first; this adds only the text.
engine::CanvasRichText* AddLabel(GameObject* object, std::string_view text, float fontSize,
                                 engine::TextAlignment alignment = engine::TextAlignment::Left) {
  auto* label = object->AddComponent<engine::CanvasRichText>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetAlignment(alignment);
  return label;
}

// A captioned button of `size` whose centre sits `position` from its parent's anchor point `anchor`.
engine::Button* PinnedButton(const std::string& name, Transform* parent, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size, std::string_view caption) {
  engine::Button* button = content::CaptionButton(name, parent, {0.0f, 0.0f}, size, palette::kMenuButton,
                                                  std::string(caption), kEntryFontSize, false);
  // The button is made at the origin and moved here, since its place is measured from `anchor`.
  Pin(button->GetComponent<RectTransform>(), anchor, position);
  return button;
}

// Builds one window: a header that stays visible, and a body with the scrolling rows above the
// input row. The FeedScreen is added early and its fields are filled as the parts are made, so a
// new part needs its field set here as well.
GameObject* BuildWindow(Transform* parent) {
  GameObject* window = GameObject::Create("FeedWindow", parent);
  AddRect(window, {kWindowWidth, game::kFeedWindowExpandedHeight});
  // The dock controls its children's heights, so the window's height comes from this element and
  // not from its rectangle. Minimum and preferred are equal, which keeps the window from being
  // squeezed.
  auto* size = window->AddComponent<engine::LayoutElement>();
  size->SetMinHeight(game::kFeedWindowExpandedHeight);
  size->SetPreferredHeight(game::kFeedWindowExpandedHeight);
  window->AddComponent<engine::Image>()->SetColor(palette::kPanel);
  auto* screen = window->AddComponent<game::FeedScreen>();

  // The header stays at the top when the window collapses to its height.
  GameObject* header = GameObject::Create("Header", window->transform());
  AddTopStrip(header, 0.0f, kHeaderHeight);
  auto* headerImage = header->AddComponent<engine::Image>();
  headerImage->SetColor(palette::kListRow);
  screen->toggleButton = header->AddComponent<engine::Button>();
  screen->toggleButton->targetGraphic = headerImage;
  GameObject* avatar = GameObject::Create("Avatar", header->transform());
  AddPinned(avatar, {0.0f, 0.5f}, {25.0f, 0.0f}, {40.0f, 40.0f});
  screen->avatarImage = avatar->AddComponent<engine::Image>();
  GameObject* name = GameObject::Create("Name", header->transform());
  AddPinned(name, {0.0f, 0.5f}, {140.0f, 9.0f}, {180.0f, 22.0f});
  screen->nameLabel = AddLabel(name, "", kEntryFontSize);
  GameObject* lastActive = GameObject::Create("LastActive", header->transform());
  AddPinned(lastActive, {0.0f, 0.5f}, {140.0f, -12.0f}, {180.0f, 18.0f});
  screen->lastActiveLabel = AddLabel(lastActive, "", kSmallFontSize);
  GameObject* badge = GameObject::Create("UnreadBadge", header->transform());
  AddPinned(badge, {1.0f, 0.5f}, {-70.0f, 0.0f}, {36.0f, 24.0f});
  badge->AddComponent<engine::Image>()->SetColor(palette::kNotice);
  GameObject* count = GameObject::Create("Count", badge->transform());
  content::StretchedRect(count);
  screen->unreadCountLabel = AddLabel(count, "", kSmallFontSize, engine::TextAlignment::Center);
  // Starts hidden, as its count is still empty. The label inside is already wired, so it can be
  // filled before the badge is shown.
  badge->SetActive(false);
  screen->unreadBadge = badge;
  screen->closeButton = PinnedButton("CloseButton", header->transform(), {1.0f, 0.5f}, {-25.0f, 0.0f},
                                     {36.0f, 36.0f}, "x");

  GameObject* body = GameObject::Create("Body", window->transform());
  // Starts where the header ends and takes the rest of the expanded height. Being one object, it
  // can be hidden as a whole while the header stays.
  AddTopStrip(body, kHeaderHeight, game::kFeedWindowExpandedHeight - kHeaderHeight);
  screen->body = body;

  GameObject* view = GameObject::Create("ScrollView", body->transform());
  AddTopStrip(view, 0.0f, kViewHeight);
  view->AddComponent<engine::Image>()->SetColor(palette::kMessageBox);
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  GameObject* viewport = GameObject::Create("Viewport", view->transform());
  scroll->viewport = content::StretchedRect(viewport);
  GameObject* rows = GameObject::Create("Content", viewport->transform());
  // Starts with no height; the size fitter below sets it from the rows. Pinned by its top edge, it
  // grows downwards.
  auto* rowsRect = AddTopStrip(rows, 0.0f, 0.0f);
  auto* column = rows->AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = kRowSpacing;
  // The bubbles size themselves: the column only stacks them.
  column->childControlWidth = false;
  column->childControlHeight = false;
  column->childForceExpandWidth = false;
  column->childForceExpandHeight = false;
  // The height follows the stacked rows and their gaps: three rows of 40 give 3 * 40 + 2 * 4 =
  // 128.
  rows->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = rowsRect;
  screen->scrollView = scroll;
  screen->content = rows->transform();

  auto* field = content::InputField("Input", body->transform(), {0.0f, 0.0f}, {240.0f, 40.0f}, Name(kInputHint),
                                    kEntryFontSize);
  // The field spans 5 to 245 from the left and the send button 251 to 315, which leaves a gap of 6
  // between them in a window 320 wide.
  Pin(field->GetComponent<RectTransform>(), {0.0f, 0.0f}, {125.0f, 25.0f});
  screen->inputField = field;
  screen->sendButton = PinnedButton("SendButton", body->transform(), {1.0f, 0.0f}, {-37.0f, 25.0f}, {64.0f, 40.0f},
                                    "Send");
  return window;
}

// The row is as wide as the window, while the background is a child with a size of its own, so it
// can be resized without changing the row. The 100 by 40 of background and label are starting
// sizes.
GameObject* BuildBubble(Transform* parent) {
  GameObject* bubble = GameObject::Create("FeedBubble", parent);
  AddRect(bubble, {kWindowWidth, 40.0f});
  GameObject* back = GameObject::Create("Background", bubble->transform());
  AddRect(back, {100.0f, 40.0f});
  auto* image = back->AddComponent<engine::Image>();
  GameObject* text = GameObject::Create("Label", back->transform());
  AddRect(text, {100.0f, 40.0f});
  auto* label = text->AddComponent<engine::CanvasRichText>();
  label->SetFontSize(kEntryFontSize);
  auto* component = bubble->AddComponent<game::FeedBubble>();
  component->background = image;
  component->label = label;
  return bubble;
}

// Has no component of its own: the text starts empty and is set on the label by whoever creates
// the notice.
GameObject* BuildNotice(Transform* parent) {
  GameObject* notice = GameObject::Create("FeedNotice", parent);
  AddRect(notice, {kWindowWidth, 24.0f});
  AddLabel(notice, "", kSmallFontSize, engine::TextAlignment::Center);
  return notice;
}

engine::Sprite* GreyPicture() {
  auto* texture = engine::NewObject<engine::Texture2D>(4, 4);
  texture->name = "DefaultPicture";
  // The pixel count has to match the texture: 4 * 4 = 16. Apply then makes the pixels take effect,
  // so it comes after they are set.
  texture->SetPixels(std::vector<engine::Color>(16, engine::Color(0.6f, 0.6f, 0.6f, 1.0f)));
  texture->Apply();
  return engine::Sprite::Create(texture, engine::Rect(0.0f, 0.0f, 4.0f, 4.0f), engine::Vector2(0.5f, 0.5f));
}

}  // namespace

GameObject* BuildFeedService() {
  GameObject* root = GameObject::Create(Name(kFeedServiceName));
  root->AddComponent<RectTransform>();
  root->AddComponent<engine::Canvas>()->sortingOrder = kFeedCanvasOrder;
  GameObject* windows = GameObject::Create(Name(kFeedWindowsName), root->transform());
  // Room for three windows and the two gaps between them: 3 * 320 + 2 * 8 = 976.
  AddRect(windows, {3.0f * kWindowWidth + 2.0f * kWindowGap, kWindowHeight});
  // Docked side by side along the bottom edge; a collapsed window keeps only its header's height.
  auto* dock = windows->AddComponent<engine::HorizontalLayoutGroup>();
  dock->spacing = kWindowGap;
  // Windows gather at the right end and share a bottom line, so a collapsed one sits level with
  // the foot of an open one.
  dock->childAlignment = engine::TextAnchor::LowerRight;
  dock->childControlWidth = false;
  // Height is taken from each window's layout element, width from its rectangle. With expansion
  // off below, spare room in the dock does not stretch the windows.
  dock->childControlHeight = true;
  dock->childForceExpandWidth = false;
  dock->childForceExpandHeight = false;
  auto* feed = root->AddComponent<game::FeedService>();
  feed->windowPrefab = Prefab(Name(kFeedWindowPrefab));
  feed->bubblePrefab = Prefab(Name(kFeedBubblePrefab));
  feed->noticePrefab = Prefab(Name(kFeedNoticePrefab));
  feed->windowParent = windows->transform();
  return root;
}

GameObject* BuildListDataService() {
  GameObject* object = GameObject::Create(Name(kListDataServiceName));
  object->AddComponent<game::ListDataService>();
  return object;
}

// Takes a parent, unlike the other two services, and is not part of BuildSocialServices: the
// caller decides where it lives. Each call makes a grey picture of its own as the default sprite.
GameObject* BuildPictureService(Transform* parent) {
  GameObject* object = GameObject::Create(Name(kPictureServiceName), parent);
  object->AddComponent<game::RemoteImageLoader>()->defaultSprite = GreyPicture();
  return object;
}

void BuildSocialServices() {
  BuildFeedService();
  BuildListDataService();
}

void RegisterSocialServices() {
  Prefab::Register(Name(kFeedWindowPrefab), BuildWindow);
  Prefab::Register(Name(kFeedBubblePrefab), BuildBubble);
  Prefab::Register(Name(kFeedNoticePrefab), BuildNotice);
}

}  // namespace content::core
