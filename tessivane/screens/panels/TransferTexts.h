/*
 * Holds the transfer screen's fixed messages and the name of the sorting layer its confirmation
 * box uses.
 */
#pragma once
// Texts of the transfer screen that the content and the tests share.

#include <cstddef>
#include <string_view>

namespace tessivane::panels {

inline constexpr std::string_view kTransferSortingLayer = "Popup";
inline constexpr std::string_view kTransferEnterRecipientText = "Enter the recipient's id.";
inline constexpr std::string_view kTransferEnterAmountText = "Enter an amount.";
// The number is written out here, so it has to change together with kTransferMinimum in
// TransferProtocol.h.
inline constexpr std::string_view kTransferBelowMinimumText = "The smallest transfer is 100.";
inline constexpr std::string_view kTransferOpenFailedText = "The transfer screen could not be opened.";
inline constexpr std::string_view kTransferUnknownPlayerText = "No player has this id.";
inline constexpr std::string_view kTransferRecipientSelfText = "You cannot send tokens to yourself.";
inline constexpr std::string_view kTransferRecipientFailedText = "The recipient could not be found.";
inline constexpr std::string_view kTransferBalanceText = "Your balance is too low.";
// An alias, so a self-transfer refused at look-up or at sending reads the same.
inline constexpr std::string_view kTransferSelfText = kTransferRecipientSelfText;
inline constexpr std::string_view kTransferFailedText = "The transfer failed.";

}  // namespace tessivane::panels
