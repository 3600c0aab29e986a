#pragma once
// The client core's persistent services, built in code: the persistent canvas with the overlay and
// its four prefabs, the session manager and both data stores. Each service object has its own
// builder, so a service is added with one more function and one more line in BuildServices.

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::core {

inline constexpr std::string_view kLoadingIndicatorPrefab = "Core/LoadingIndicator";
inline constexpr std::string_view kLoadingScreenPrefab = "Core/LoadingScreen";
inline constexpr std::string_view kMessagePopupPrefab = "Core/MessagePopup";
inline constexpr std::string_view kLevelUpPopupPrefab = "Core/LevelUpPopup";

// Root object names.
inline constexpr std::string_view kPersistentCanvasName = "PersistentCanvas";
// Above every scene's own canvases: loading screens and messages cover the screen.
inline constexpr int kPersistentCanvasSortingOrder = 1000;
inline constexpr std::string_view kOverlayName = "AppOverlay";
inline constexpr std::string_view kSessionManagerName = "SessionManager";
inline constexpr std::string_view kPlayerDataStoreName = "PlayerDataStore";
inline constexpr std::string_view kDataStore2Name = "DataStore2";

// The canvas the overlay's popups live under.
engine::GameObject* BuildPersistentCanvas(engine::Transform* parent);
// The overlay, with the persistent canvas as its child and uiParent.
engine::GameObject* BuildOverlay();
engine::GameObject* BuildSessionManager();
engine::GameObject* BuildPlayerDataStore();
engine::GameObject* BuildDataStore2();
// The event system that turns input into pointer and key events for every canvas.
engine::GameObject* BuildEventSystem();

// Every service object, in the scene being built.
void BuildServices();

// The overlay's prefabs, the services scene (tessivane::core::kServicesScene), and the hook that points
// every new player's configuration asset at content::ServerBaseUrl() when one is set.
void RegisterServices();

}  // namespace content::core
