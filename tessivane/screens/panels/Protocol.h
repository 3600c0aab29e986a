#pragma once
// The wire texts of the menu panels (endpoint paths, form field names, reply members), shared with the
// loopback server. One text per role; the session field is the core's.

#include <string_view>

#include "tessivane/core/Protocol.h"

#include <array>

namespace tessivane::panels {  // --- mailbox, mail detail and transfer ---
namespace protocol {

// Mailbox: the page request sends the shared page field.
inline constexpr std::string_view kMailListPath = "/mail/list";
inline constexpr std::string_view kMailReadPath = "/mail/read";
inline constexpr std::string_view kMailClaimPath = "/mail/claim";
inline constexpr std::string_view kMailDeletePath = "/mail/delete";
// The mail of the read, claim and delete requests.
inline constexpr std::string_view kMailIdField = "mailId";

// Reward shape: the row kind of a currency, and the keys of the three currencies (first, second,
// third; the first two are the core's two currency codes). The player data keeps them as its first,
// second and transferable balances.
inline constexpr std::string_view kRewardCurrencyKind = "currency";
inline constexpr std::array<std::string_view, 3> kRewardCurrencyKeys = {core::protocol::kCurrencyCodeA,
                                                                        core::protocol::kCurrencyCodeB, "tokens"};

// Transfer screen.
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

}  // namespace protocol
}  // namespace tessivane::panels

namespace tessivane::panels {  // --- player profile screen ---
namespace protocol {
inline constexpr std::string_view kProfileStatsPath = "/panels/profile/stats";
// The statistics reply's record and its members.
inline constexpr std::string_view kProfileStatsMember = "stats";
inline constexpr std::string_view kProfileCount1Member = "battles";
inline constexpr std::string_view kProfileCount2Member = "wins";
inline constexpr std::string_view kProfileCount3Member = "losses";
inline constexpr std::string_view kProfileRate1Member = "winRate";
inline constexpr std::string_view kProfileRate2Member = "lossRate";
inline constexpr std::string_view kProfileRate3Member = "skillRate";
inline constexpr std::string_view kProfileRate4Member = "itemRate";
}  // namespace protocol
}  // namespace tessivane::panels

namespace tessivane::panels {  // --- item pair panel ---
namespace protocol {
// Status: session only; the reply carries the claim flags and, under kItemPairDetailsMember, one item
// detail record per item key.
inline constexpr std::string_view kItemPairStatusPath = "/item-pair/status";
// Claims the item named in kItemPairKeyField.
inline constexpr std::string_view kItemPairClaimPath = "/item-pair/claim";
inline constexpr std::string_view kItemPairKeyField = "item";
inline constexpr std::string_view kItemPairFirstKey = "pair_lantern";
inline constexpr std::string_view kItemPairSecondKey = "pair_compass";
inline constexpr std::string_view kItemPairDetailsMember = "items";
// Members of the status and claim replies after success and message.
inline constexpr std::string_view kItemPairStatusMember = "status";
inline constexpr std::string_view kItemPairFirstClaimedMember = "firstClaimed";
inline constexpr std::string_view kItemPairSecondClaimedMember = "secondClaimed";
// The status reply's `status` when the player may claim.
inline constexpr int kItemPairEligibleStatus = 1;
inline constexpr int kItemPairIneligibleStatus = 2;
}  // namespace protocol
}  // namespace tessivane::panels

namespace tessivane::panels {  // --- option request panel ---
namespace protocol {
// Buys the offer numbered in kOptionField (1 to 6); the points exchange sends its index in the same
// field.
inline constexpr std::string_view kOptionPath = "/offers/buy";
inline constexpr std::string_view kOptionField = "option";
// The offer a player may buy only while the special flag is not set; buying it sets the flag.
inline constexpr int kOncePerAccountOption = 6;
}  // namespace protocol
}  // namespace tessivane::panels

namespace tessivane::panels {  // --- points exchange panel ---
namespace protocol {
// Exchanges affiliation points for gems; the exchange's index (0 to 4) goes in kOptionField.
inline constexpr std::string_view kExchangePath = "/affiliation/exchange";
inline constexpr std::string_view kExchangeOptionField = kOptionField;
}  // namespace protocol
}  // namespace tessivane::panels

namespace tessivane::panels {  // --- password change panel ---
namespace protocol {
// Changes the session's account password: the current one, then the new one.
inline constexpr std::string_view kPasswordChangePath = "/account/password/change";
inline constexpr std::string_view kOldPasswordField = "oldPassword";
inline constexpr std::string_view kNewPasswordField = "newPassword";
}  // namespace protocol
}  // namespace tessivane::panels

namespace tessivane::panels {  // --- skill sets ---
namespace protocol {
// Select-set: makes a set (by name) the current one. Save-sets: replaces the player's sets with a JSON
// array of {name, keys} records. Rename-set: renames one set; a refusal because another set already
// has the name carries kSkillSetNameTakenMarker as its message.
inline constexpr std::string_view kSkillSetSelectPath = "/skill-sets/select";
inline constexpr std::string_view kSkillSetSavePath = "/skill-sets/save";
inline constexpr std::string_view kSkillSetRenamePath = "/skill-sets/rename";
inline constexpr std::string_view kSkillSetNameField = "setName";
inline constexpr std::string_view kSkillSetsField = "sets";
inline constexpr std::string_view kSkillSetOldNameField = "oldName";
inline constexpr std::string_view kSkillSetNewNameField = "newName";
inline constexpr std::string_view kSkillSetNameTakenMarker = "name_taken";
}  // namespace protocol
}  // namespace tessivane::panels

namespace tessivane::panels::protocol {  // --- single-request panel ---
// Acknowledges the notice the gated launcher's panel shows; it turns the feature flag off.
inline constexpr std::string_view kNoticeAcknowledgePath = "/panels/notice/acknowledge";
}  // namespace tessivane::panels::protocol

namespace tessivane::panels::protocol {  // --- two-action panel ---
inline constexpr std::string_view kFirstActionPath = "/panels/actions/first";
inline constexpr std::string_view kSecondActionPath = "/panels/actions/second";
}  // namespace tessivane::panels::protocol

namespace tessivane::panels::protocol {  // --- code redemption panel ---
inline constexpr std::string_view kRedeemCodePath = "/panels/code/redeem";
inline constexpr std::string_view kCodeField = "code";
// The reply: success, message, rewards {currencies {first, second, third}, items [{kind, key,
// amount}]}, looks [{key, title, firstValue, partName, secondValue, reservedText, reservedValue}].
inline constexpr std::string_view kRewardsMember = "rewards";
inline constexpr std::string_view kLooksMember = "looks";
inline constexpr std::string_view kCurrenciesMember = "currencies";
inline constexpr std::string_view kRewardItemsMember = "items";
// The reward shape's currency kind and keys, one text each for every panel that shows rewards.
inline constexpr std::string_view kCurrencyKindText = kRewardCurrencyKind;
inline constexpr std::string_view kFirstCurrencyKey = kRewardCurrencyKeys[0];
inline constexpr std::string_view kSecondCurrencyKey = kRewardCurrencyKeys[1];
inline constexpr std::string_view kThirdCurrencyKey = kRewardCurrencyKeys[2];
// What a refusal's message contains for an unknown, a used and an expired code.
inline constexpr std::string_view kCodeUnknownMarker = "CODE_UNKNOWN";
inline constexpr std::string_view kCodeUsedMarker = "CODE_USED";
inline constexpr std::string_view kCodeExpiredMarker = "CODE_EXPIRED";
// The session-expired marker is the core's kSessionExpiredMessage.
}  // namespace tessivane::panels::protocol

namespace tessivane::panels {  // --- item category screen ---
namespace protocol {
// Puts on one held item, or saves the look colour (the type field is then kItemsColourCategory).
inline constexpr std::string_view kEquipItemPath = "/items/equip";
inline constexpr std::string_view kEquipItemField = "item";
inline constexpr std::string_view kEquipTypeField = "type";
// The colour tab's key and the type under which a look colour is posted.
inline constexpr std::string_view kItemsColourCategory = "colour";
}  // namespace protocol
}  // namespace tessivane::panels

namespace tessivane::panels {  // --- outfit set panel ---
namespace protocol {
// Whether the player owns the set (session only): OutfitStatusReply.
inline constexpr std::string_view kOutfitStatusPath = "/outfits/status";
// Acquires the set (session only): AcquireOutfitReply.
inline constexpr std::string_view kOutfitAcquirePath = "/outfits/acquire";
inline constexpr std::string_view kOutfitOwnedMember = "owned";
inline constexpr std::string_view kOutfitLooksMember = "looks";
inline constexpr std::string_view kOutfitItemMember = "item";
inline constexpr std::string_view kOutfitLookKeyMember = "key";
inline constexpr std::string_view kOutfitLookFirstMember = "firstValue";
inline constexpr std::string_view kOutfitLookPartMember = "partName";
inline constexpr std::string_view kOutfitLookSecondMember = "secondValue";
}  // namespace protocol
}  // namespace tessivane::panels

namespace tessivane::panels {  // --- prize wheel ---
namespace protocol {
// The form holds the session field only; the server draws the prize.
inline constexpr std::string_view kWheelSpinPath = "/panels/wheel/spin";
inline constexpr std::string_view kWheelSegmentIndexMember = "segmentIndex";
inline constexpr std::string_view kWheelTurnsMember = "turns";
inline constexpr std::string_view kWheelPrizeKindMember = "prizeKind";
inline constexpr std::string_view kWheelPrizeAmountMember = "prizeAmount";
inline constexpr std::string_view kWheelSpinsLeftMember = "spinsLeft";
inline constexpr std::string_view kWheelExtraMember = "extra";
inline constexpr std::string_view kWheelExtraFirstMember = "first";
inline constexpr std::string_view kWheelExtraSecondMember = "second";
// The three prize kinds: the two currencies (the reward shape's currency keys) and tickets, whose
// amount travels in extra.second.
inline constexpr std::string_view kWheelFirstPrizeKind = core::protocol::kCurrencyCodeA;
inline constexpr std::string_view kWheelSecondPrizeKind = core::protocol::kCurrencyCodeB;
inline constexpr std::string_view kWheelThirdPrizeKind = "ticket";
}  // namespace protocol
}  // namespace tessivane::panels

namespace tessivane::panels {  // --- milestone rewards ---
namespace protocol {
// The form: the session field, then the slot (0 to 5) in decimal.
inline constexpr std::string_view kMilestoneClaimPath = "/panels/milestones/claim";
inline constexpr std::string_view kMilestoneSlotField = "slot";
}  // namespace protocol
}  // namespace tessivane::panels

namespace tessivane::panels {  // --- category release ---
namespace protocol {
// The form: the session field, then the selected restricted categories joined by the separator, in
// the order chosen. The server takes them off the player's held categories, one release item each.
inline constexpr std::string_view kReleasePath = "/panels/categories/release";
inline constexpr std::string_view kReleaseCategoriesField = "categories";
inline constexpr std::string_view kReleaseSeparator = ",";
// The `message` of a refusal for want of release items; the client shows its own text instead.
inline constexpr std::string_view kReleaseNoItemMarker = "release:no-item";
// The item spent per released category: its category text and item key.
inline constexpr std::string_view kReleaseItemCategory = core::protocol::kCategoryTexts[4];
inline constexpr std::string_view kReleaseItemKey = "item_release";
}  // namespace protocol
}  // namespace tessivane::panels
