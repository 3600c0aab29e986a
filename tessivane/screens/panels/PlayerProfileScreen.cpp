#include "tessivane/screens/panels/PlayerProfileScreen.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/json/JsonError.h"
#include "engine/math/ColorUtility.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/request/RequestTexts.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/screens/panels/ProfileProtocol.h"
#include "tessivane/screens/panels/ProfileScreenTexts.h"
#include "tessivane/screens/panels/ProfileTexts.h"

namespace tessivane::panels {

namespace {

constexpr std::string_view kProfileIdPrefix = "ID: ";
constexpr std::string_view kProfileNoStoreError = "Profile: no player-data store; the profile is not filled.";
constexpr std::string_view kProfileNoRigError =
    "Profile: the character prefab carries no CharacterRig; the character is not dressed.";
constexpr std::string_view kProfileCharacterName = "ProfileCharacter";
// The character is drawn above the screen's own sprites.
constexpr int kProfileSortingRaise = 1000;
// Where the player may choose an affiliation: from this level in the second stage.
constexpr int kProfileAffiliationLevel = 20;

}  // namespace

using engine::Debug;
using engine::Ref;

namespace {

void SetText(const Ref<engine::RichText>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetActive(const Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

std::string_view PlayerProfileScreen::BadgeForTitle(std::string_view title) {
  for (std::string_view rank : appearance::kBadgeRanks)
    if (title == rank) return rank;
  return appearance::kBadgeDefault;
}

float PlayerProfileScreen::ExpBarValue(int32_t progress, int32_t progressMax) {
  if (progressMax < 1) return 0.0f;
  return static_cast<float>(progress) / static_cast<float>(progressMax);
}

bool PlayerProfileScreen::MayChooseAffiliation(int32_t level, int32_t stage, const std::string& affiliation) {
  return affiliation.empty() && level >= kProfileAffiliationLevel && stage == 1;
}

void PlayerProfileScreen::Show() {
  PanelBase::Show();
  FillProfile();
  SpawnCharacter();
  StartCoroutine(ProfileStatsRequest());
}

void PlayerProfileScreen::Close() {
  if (character) engine::Object::Destroy(character.get());
  PanelBase::Close();
}

void PlayerProfileScreen::FillProfile() {
  const Ref<core::PlayerDataStore>& store = core::PlayerDataStore::Instance;
  if (!store) {
    Debug::LogError(kProfileNoStoreError, this);
    return;
  }
  SetText(nameLabel, store->displayName);
  SetText(idLabel, std::string(kProfileIdPrefix) + std::to_string(store->userId));
  SetText(levelLabel, std::to_string(store->level));
  ShowBadge();
  ShowSpecialFlag(store->flagA);
  SetActive(affiliationPrompt, MayChooseAffiliation(store->level, store->statusA, store->counterText));
  SetText(expLabel, FormatGroupedNumber(store->levelProgress));
  if (expBar) expBar->SetValue(ExpBarValue(store->levelProgress, store->levelProgressTarget));
}

void PlayerProfileScreen::ShowBadge() {
  const Ref<core::PlayerDataStore>& store = core::PlayerDataStore::Instance;
  if (!store || !badgeImage) return;
  engine::Sprite* sprite = engine::Resources::LoadKeyed<engine::Sprite>(appearance::kBadgeFolder,
                                                                        BadgeForTitle(store->GetStatusText()));
  badgeImage->SetSprite(sprite);
}

void PlayerProfileScreen::SpawnCharacter() {
  if (!characterPrefab.valid()) {
    Debug::LogError(kProfileNoCharacterPrefabError, this);
    return;
  }
  if (character) engine::Object::Destroy(character.get());
  engine::GameObject* clone = engine::Instantiate(characterPrefab,
                                                  engine::Vector3(characterPosition.x, characterPosition.y, 0.0f),
                                                  engine::Quaternion::identity());
  if (clone == nullptr) return;  // Instantiate logged why
  clone->name = std::string(kProfileCharacterName);
  clone->transform()->SetLocalScale(characterScale);
  character = clone;
  characterRig = clone->GetComponent<appearance::CharacterRig>();

  const Ref<core::PlayerDataStore>& store = core::PlayerDataStore::Instance;
  if (!characterRig) {
    Debug::LogError(kProfileNoRigError, this);
  } else if (store) {
    engine::Color colour = engine::Color::white();
    if (!engine::ColorUtility::TryParseHtmlString(store->colourText, colour)) colour = engine::Color::white();
    characterRig->SetPartColour(store->variantText, colour);
    characterRig->ApplyOutfit(store->outfit1, store->outfit2, store->outfit3, store->outfit4);
  }

  if (auto* animator = clone->GetComponent<engine::Animator>(); animator != nullptr)
    animator->Play(engine::Animator::StringToHash(appearance::kPreviewStateName));
}

engine::Task PlayerProfileScreen::ProfileStatsRequest() {
  core::RequestPolicy policy = core::ScreenPolicy(kProfileStatsLabel);
  policy.overlay = core::OverlayUse::None;
  // A reply that cannot be read is logged and ends the request, as a refusal does.
  policy.guarded = true;
  core::ServerRequest<ProfileStatsReply> request(protocol::kProfileStatsPath, policy);
  bool unreadable = false;
  try {
    engine::Task send = request.Send();
    co_await std::move(send);
  } catch (const engine::JsonError& error) {
    // The reply check raises for text that is not a reply at all.
    Debug::LogError(policy.label + ": " + std::string(core::kLogUnreadablePrefix) + error.what(), this);
    unreadable = true;
  }
  if (unreadable || !request.succeeded()) co_return;  // logged
  ApplyStats(request.reply->stats);
}

void PlayerProfileScreen::ApplyStats(const ProfileStats& stats) {
  SetText(countLabel1, std::to_string(stats.count1));
  SetText(countLabel2, std::to_string(stats.count2));
  SetText(countLabel3, std::to_string(stats.count3));
  SetText(rateLabel1, FormatRate(stats.rate1));
  SetText(rateLabel2, FormatRate(stats.rate2));
  SetText(rateLabel3, FormatRate(stats.rate3));
  SetText(rateLabel4, FormatRate(stats.rate4));
}

void PlayerProfileScreen::ShowSpecialFlag(int value) {
  SetActive(specialOnObject, value == 1);
  SetActive(specialOffObject, value != 1);
}

void PlayerProfileScreen::UpdateAffiliationPrompt(const std::string& affiliation) {
  const Ref<core::PlayerDataStore>& store = core::PlayerDataStore::Instance;
  SetActive(affiliationPrompt, store && MayChooseAffiliation(store->level, store->statusA, affiliation));
}

void PlayerProfileScreen::RaiseSortingOrders() {
  for (engine::SpriteRenderer* renderer : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(false))
    renderer->sortingOrder += kProfileSortingRaise;
}

}  // namespace tessivane::panels
