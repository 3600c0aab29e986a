#include "content/core/SocialServices.h"

#include <string>

#include "engine/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/text/RichText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "tessivane/core/services/FeedBubble.h"
#include "tessivane/core/services/FeedScreen.h"
#include "tessivane/core/services/FeedService.h"
#include "tessivane/core/services/ListDataService.h"
#include "tessivane/core/services/RemoteImageLoader.h"

namespace content::core {

using engine::GameObject;
using engine::Prefab;
using engine::RectTransform;
using engine::Transform;
namespace game = tessivane::core;

namespace {

std::string Name(std::string_view text) { return std::string(text); }

constexpr float kWindowWidth = 320.0f;
constexpr float kWindowHeight = 450.0f;
constexpr float kEntryFontSize = 18.0f;

RectTransform* AddRect(GameObject* object, engine::Vector2 size) {
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetSizeDelta(size);
  return rect;
}

GameObject* BuildWindow(Transform* parent) {
  GameObject* window = GameObject::Create("FeedWindow", parent);
  AddRect(window, {kWindowWidth, kWindowHeight});
  auto* size = window->AddComponent<engine::LayoutElement>();
  size->SetMinHeight(kWindowHeight);
  size->SetPreferredHeight(kWindowHeight);
  window->AddComponent<game::FeedScreen>();
  return window;
}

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

GameObject* BuildNotice(Transform* parent) {
  GameObject* notice = GameObject::Create("FeedNotice", parent);
  AddRect(notice, {kWindowWidth, 24.0f});
  auto* label = notice->AddComponent<engine::CanvasRichText>();
  label->SetFontSize(14.0f);
  label->SetAlignment(engine::TextAlignment::Center);
  return notice;
}

engine::Sprite* GreyPicture() {
  auto* texture = engine::NewObject<engine::Texture2D>(4, 4);
  texture->name = "DefaultPicture";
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
  AddRect(windows, {3.0f * kWindowWidth, kWindowHeight});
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
