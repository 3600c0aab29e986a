#pragma once
// The mailbox, its row, the mail detail popup and the transfer screen as prefabs. Each popup is a
// dimming blocker over its parent canvas with its panel in the middle; they open through the scene's
// popup host. A mailbox row opens the detail popup; the detail popup goes back to a new mailbox. The
// attachments are the appearance's item rows.

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::panels {

inline constexpr std::string_view kMailboxPrefab = "Panels/Mailbox";
inline constexpr std::string_view kMailRowPrefab = "Panels/MailRow";
inline constexpr std::string_view kMailDetailPrefab = "Panels/MailDetail";
inline constexpr std::string_view kTransferPrefab = "Panels/Transfer";
inline constexpr std::string_view kTransferHistoryRowPrefab = "Panels/TransferHistoryRow";

engine::GameObject* BuildMailbox(engine::Transform* parent);
engine::GameObject* BuildMailRow(engine::Transform* parent);
engine::GameObject* BuildMailDetail(engine::Transform* parent);
engine::GameObject* BuildTransferScreen(engine::Transform* parent);
engine::GameObject* BuildTransferHistoryRow(engine::Transform* parent);

void RegisterMailAndTransferPrefabs();

}  // namespace content::panels
