#pragma once
// The transfer screen's wire names.

#include <string_view>

#include "tessivane/core/Protocol.h"

namespace tessivane::panels::protocol {

inline constexpr std::string_view kTransferOpenPath = "/transfer/open";
inline constexpr std::string_view kTransferHistoryPath = "/transfer/history";
inline constexpr std::string_view kTransferRecipientPath = "/transfer/recipient";
inline constexpr std::string_view kTransferSendPath = "/transfer/send";
// The recipient is named by the id field the list requests share.
inline constexpr std::string_view kTransferRecipientField = core::protocol::kIdField;
inline constexpr std::string_view kTransferAmountField = "amount";
// The smallest amount the server moves.
inline constexpr int kTransferMinimum = 100;
// Reply codes (`message` of a refusal). The shared one answers both the recipient and the transfer.
inline constexpr std::string_view kTransferUnknownPlayerCode = "player_unknown";
inline constexpr std::string_view kRecipientSelfCode = "recipient_self";
inline constexpr std::string_view kTransferBalanceCode = "balance_low";
inline constexpr std::string_view kTransferMinimumCode = "below_minimum";
inline constexpr std::string_view kTransferSelfCode = kRecipientSelfCode;

}  // namespace tessivane::panels::protocol
