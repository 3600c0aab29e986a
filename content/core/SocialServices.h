#pragma once
// The feed, list and picture services, built in code: the persistent feed service with its windows'
// canvas, the persistent list service, a scene's picture service, and the prefabs of the feed's
// windows, bubbles and date notices.

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::core {

inline constexpr std::string_view kFeedWindowPrefab = "Core/FeedWindow";
inline constexpr std::string_view kFeedBubblePrefab = "Core/FeedBubble";
inline constexpr std::string_view kFeedNoticePrefab = "Core/FeedNotice";

inline constexpr std::string_view kFeedServiceName = "FeedService";
inline constexpr std::string_view kFeedWindowsName = "FeedWindows";
inline constexpr std::string_view kListDataServiceName = "ListDataService";
inline constexpr std::string_view kPictureServiceName = "RemoteImageLoader";

// Above the screens, below the overlay's popups.
inline constexpr int kFeedCanvasOrder = 50;

// The feed service on a canvas of its own; the windows parent is its child, so open windows survive
// scene loads with it.
engine::GameObject* BuildFeedService();
engine::GameObject* BuildListDataService();
// A scene's picture service (it does not survive scene loads), with a grey placeholder picture.
engine::GameObject* BuildPictureService(engine::Transform* parent = nullptr);

// The persistent ones, for the services scene.
void BuildSocialServices();
void RegisterSocialServices();

}  // namespace content::core
