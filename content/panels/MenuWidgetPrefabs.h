#pragma once
// Menu widgets and small panels as prefabs: the balance bar that follows the player data, the
// deferred opener with its indicator, the two-action panel, the single-request panel with its gated
// launcher, the code redemption panel with its reward row, and the category tab and gradient title.
// Popups open through the scene's popup host; the rest are placed in menu scenes.
//
// Wiring: the deferred opener opens the two-action panel; the gated launcher opens the
// single-request panel.

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::panels {

inline constexpr std::string_view kBalanceBarPrefab = "Panels/BalanceBar";
inline constexpr std::string_view kDeferredOpenerPrefab = "Panels/DeferredOpener";
inline constexpr std::string_view kTwoActionPanelPrefab = "Panels/TwoActionPanel";
inline constexpr std::string_view kCodeRedeemPanelPrefab = "Panels/CodeRedeemPanel";
inline constexpr std::string_view kCategoryTabPrefab = "Panels/CategoryTab";
inline constexpr std::string_view kGradientTitlePrefab = "Panels/GradientTitle";
inline constexpr std::string_view kNoticePanelPrefab = "Panels/NoticePanel";
inline constexpr std::string_view kNoticeLauncherPrefab = "Panels/NoticeLauncher";

// Three balance labels with the watcher.
engine::GameObject* BuildBalanceBar(engine::Transform* parent);
// An object with the opener and its indicator child (hidden until the opener decides).
engine::GameObject* BuildDeferredOpener(engine::Transform* parent);
// The two-action panel: two reward claims with their done marks and the counter.
engine::GameObject* BuildTwoActionPanel(engine::Transform* parent);
// The code redemption panel of a menu scene: the code input, the submit button and the result area
// with its reward rows (the appearance's list row) and its close button.
engine::GameObject* BuildCodeRedeemPanel(engine::Transform* parent);
// The single-request panel: a notice with one button that acknowledges it.
engine::GameObject* BuildNoticePanel(engine::Transform* parent);
// A button with the gated launcher; a click opens the notice panel.
engine::GameObject* BuildNoticeLauncher(engine::Transform* parent);
// A category tab: a button with the toggle widget and its normal, hover and selected backgrounds.
engine::GameObject* BuildCategoryTab(engine::Transform* parent);
// A title label with a colour wave from gold to rose and back.
engine::GameObject* BuildGradientTitle(engine::Transform* parent);

void RegisterMenuWidgetPrefabs();

}  // namespace content::panels
