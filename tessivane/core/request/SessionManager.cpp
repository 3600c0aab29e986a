/*
 * Keeps the session value and judges raw reply texts before the requests read their own records.
 * HasSession can gate a request before it is sent, and CheckReply inspects what comes back,
 * clearing the session and changing scene when the server reports that it has expired.
 */
#include "tessivane/core/request/SessionManager.h"

#include "engine/json/JsonConvert.h"
#include "engine/platform/Debug.h"
#include "engine/scene/SceneManager.h"
#include "tessivane/core/Singleton.h"
#include "tessivane/core/request/ReplyBase.h"
#include "tessivane/core/request/RequestTexts.h"

namespace tessivane::core {

namespace {

constexpr std::string_view kSessionStoredText = "Session: signed in.";
constexpr std::string_view kSessionClearedText = "Session: signed out.";
constexpr std::string_view kRedirectWarning = "Session: the server asked the client to leave this screen.";

}  // namespace

void SessionManager::Awake() { ClaimSingleton(this, Instance); }

void SessionManager::SetSession(std::string value) {
  sessionValue = std::move(value);
  engine::Debug::Log(kSessionStoredText);
}

void SessionManager::ClearSession() {
  sessionValue.clear();
  engine::Debug::Log(kSessionClearedText);
}

// Only a reply without success is examined further. An ordinary refusal also returns true: with
// redirect false and any message other than kSessionExpiredMessage, the caller reads the record
// and deals with the failure itself.
bool SessionManager::CheckReply(std::string_view replyText) {
  const std::optional<ReplyBase> reply = engine::JsonConvert::DeserializeObject<ReplyBase>(replyText);
  if (!reply) throw engine::JsonError("the reply holds no record");
  if (reply->success) return true;
  // The redirect flag wins over the expiry message, and then the session is kept.
  if (reply->redirect) {
    engine::Debug::LogWarning(kRedirectWarning);
    engine::SceneManager::LoadScene(redirectScene);
    return false;
  }
  if (reply->message == kSessionExpiredMessage) {
    engine::Debug::LogWarning(kExpiredWarning);
    ClearSession();
    engine::SceneManager::LoadScene(expiredScene);
    return false;
  }
  return true;
}

bool SessionManager::HasSession() { return Instance && !Instance->sessionValue.empty(); }

}  // namespace tessivane::core
