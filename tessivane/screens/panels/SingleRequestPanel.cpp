#include "tessivane/screens/panels/SingleRequestPanel.h"

#include "engine/platform/Debug.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/core/request/ReplyBase.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/screens/panels/SingleRequestProtocol.h"
#include "tessivane/screens/panels/SingleRequestTexts.h"

namespace tessivane::panels {

using namespace engine;

namespace {

constexpr std::string_view kSingleRequestLabel = "SingleRequestPanel";

}  // namespace

void SingleRequestPanel::Start() {
  if (!actionButton) {
    Debug::LogError(kSingleRequestNoButtonError, this);
    return;
  }
  actionButton->onClick.AddListener(this, &SingleRequestPanel::OnAction);
}

void SingleRequestPanel::OnAction() { StartCoroutine(SendRequest()); }

std::string SingleRequestPanel::RequestUrl() const {
  const core::ApiConfig* config = core::ApiConfig::Instance();
  return config ? config->baseUrl + std::string(protocol::kNoticeAcknowledgePath) : std::string();
}

Task SingleRequestPanel::SendRequest() {
  // Only the post itself: the outcome and the reply are not looked at, so nothing is checked,
  // reported or logged, and the panel closes either way.
  core::RequestPolicy policy = core::QuietPolicy(kSingleRequestLabel);
  policy.checkReply = false;
  policy.guarded = true;
  policy.logAddress = false;
  policy.logReply = false;
  core::ServerRequest<core::ReplyBase> request(protocol::kNoticeAcknowledgePath, policy);
  Task send = request.Send();
  co_await std::move(send);
  Close();
}

}  // namespace tessivane::panels
