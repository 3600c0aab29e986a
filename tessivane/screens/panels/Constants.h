#pragma once
// Fixed texts of the menu panels.

#include <string_view>

#include "tessivane/core/Constants.h"

#include <cstddef>

namespace tessivane::panels {  // --- mailbox, mail detail and transfer ---

// Server dates: how a date that reads as one is shown (strftime, C locale).
inline constexpr const char* kServerDatePattern = "%Y-%m-%d %H:%M";

// Mailbox.
inline constexpr std::string_view kMailboxLabel = "Mailbox";
inline constexpr std::string_view kMailRowTitlePath = "Title";
inline constexpr std::string_view kMailRowDatePath = "Date";
inline constexpr std::string_view kMailRowBadgePath = "Badge";
// Page indicator: page, then page count (the rank header's progress format).
inline constexpr std::string_view kMailPageFormat = "{} / {}";
inline constexpr std::string_view kMailboxEmptyText = "Your mailbox is empty.";
inline constexpr std::string_view kMailboxLoadFailedText = "The mailbox could not be loaded.";
inline constexpr std::string_view kMailboxUnreadableText = "The server sent a mailbox the game cannot read.";
inline constexpr std::string_view kMailboxNoSessionWarning = "Mailbox: no session; leaving for the sign-in.";
inline constexpr std::string_view kMailboxExpiredWarning = "Mailbox: the session has ended.";
inline constexpr std::string_view kMailboxTransportPrefix = "Mailbox: request failed: ";
inline constexpr std::string_view kMailboxUnreadablePrefix = "Mailbox: reply unreadable: ";
inline constexpr std::string_view kMailboxRefusedPrefix = "Mailbox: refused: ";
inline constexpr std::string_view kMailboxNoDetailError = "Mailbox: the detail popup has no MailDetailPopup.";
inline constexpr std::string_view kMailboxNoDetailText = "This mail cannot be opened.";
// Wobble of a badge that wants attention: degrees and angular speed of the tilt, depth and speed of
// the pulse.
inline constexpr float kBadgeTiltDegrees = 12.0f;
inline constexpr float kBadgeTiltSpeed = 18.0f;
inline constexpr float kBadgePulseDepth = 0.08f;
inline constexpr float kBadgePulseSpeed = 3.5f;

// Mail detail.
inline constexpr std::string_view kMailLookKeySeparator = ":";
inline constexpr std::string_view kMailNoDisplayError = "Mail: the attachment prefab has no LayeredDisplayB.";
inline constexpr std::string_view kMailNoBackWarning = "Mail: no popup to go back to.";
inline constexpr std::string_view kMailNoBackText = "Closed the mail.";
inline constexpr std::string_view kMailClaimingText = "Claiming the attachments...";
inline constexpr std::string_view kMailClaimFailedText = "The attachments could not be claimed.";
inline constexpr std::string_view kMailClaimedText = "Attachments claimed.";
inline constexpr std::string_view kMailClaimRefusedPrefix = "Cannot claim: ";
inline constexpr std::string_view kMailClaimRefusedFallback = "the server refused.";
inline constexpr std::string_view kMailDeleteFailedText = "The mail could not be deleted.";
inline constexpr std::string_view kMailDeletedText = "Mail deleted.";

// Transfer screen.
inline constexpr std::string_view kTransferIdPrefix = "ID: ";
inline constexpr std::string_view kTransferSortingLayer = "Popup";
inline constexpr std::string_view kTransferEnterRecipientText = "Enter the recipient's id.";
inline constexpr std::string_view kTransferEnterAmountText = "Enter an amount.";
inline constexpr std::string_view kTransferBelowMinimumText = "The smallest transfer is 100.";
inline constexpr std::string_view kTransferAddressPrefix = "Connecting to ";
inline constexpr std::string_view kTransferOpenErrorPrefix = "Connection failed: ";
inline constexpr std::string_view kTransferReplyPrefix = "Server: ";
inline constexpr std::size_t kTransferReplyShown = 100;
inline constexpr std::string_view kTransferOpenFailedText = "The transfer screen could not be opened.";
// The confirmation's amount line: A + amount + B.
inline constexpr std::string_view kTransferConfirmTextA = "Send ";
inline constexpr std::string_view kTransferConfirmTextB = " tokens to";
// The success message: C + amount + D + name.
inline constexpr std::string_view kTransferDoneTextC = "Sent ";
inline constexpr std::string_view kTransferDoneTextD = " tokens to ";
inline constexpr std::string_view kTransferUnknownPlayerText = "No player has this id.";
inline constexpr std::string_view kTransferRecipientSelfText = "You cannot send tokens to yourself.";
inline constexpr std::string_view kTransferRecipientFailedText = "The recipient could not be found.";
inline constexpr std::string_view kTransferBalanceText = "Your balance is too low.";
inline constexpr std::string_view kTransferSelfText = kTransferRecipientSelfText;
inline constexpr std::string_view kTransferFailedText = "The transfer failed.";
// History row: date, 1, name, 2, id, 3, amount, 4.
inline constexpr std::string_view kTransferHistorySeparator1 = "  ";
inline constexpr std::string_view kTransferHistorySeparator2 = " (";
inline constexpr std::string_view kTransferHistorySeparator3 = ")  ";
inline constexpr std::string_view kTransferHistorySeparator4 = "";

}  // namespace tessivane::panels
