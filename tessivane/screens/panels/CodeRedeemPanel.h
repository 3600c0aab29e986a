#pragma once
// CodeRedeemPanel: a menu scene's code entry. The player types a code and submits it; the server
// answers with what it grants, which the panel lists as reward rows (one LayeredDisplayE each) after
// refreshing both stores. Closing the result readies the panel for the next code. Idle (input and
// submit on), sending (both off, overlay shown) or showing a result (result on, submit hidden).
//
// The panel checks the session-expired marker itself (no shared reply check) and leaves for the
// session-expired scene when it finds it.
//
// Choice where the design is silent: a reply that cannot be read is logged, shown as no reply and
// returns the panel to idle, as every other failure does, rather than leaving the controls off.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichInputField.h"
#include "tessivane/appearance/LookRecords.h"
#include "tessivane/screens/panels/CodeRedeemRecords.h"

namespace tessivane::panels {

class CodeRedeemPanel : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::RichInputField> codeInput;
  engine::Ref<engine::Button> submitButton;
  engine::Ref<engine::GameObject> resultPanel;
  engine::Ref<engine::Transform> rewardRowParent;
  engine::Prefab rewardRowPrefab;  // carries a LayeredDisplayE
  engine::Ref<engine::Button> closeButton;
  std::string pendingMessage;
  std::map<std::string, appearance::RewardLook, std::less<>> looksByKey;

  void Start() override;
  void Submit();
  void CloseResult();
  void ShowRewards(const RewardBundle& bundle);
  void AddRewardRow(std::string_view kind, std::string_view key, int amount);
  void ShowMessage(const std::string& text);
  void ReturnToLogin();
  engine::Task RedeemCodeRequest(std::string code);

  ENGINE_MESSAGES(CodeRedeemPanel, engine::MonoBehaviour, ENGINE_MESSAGE(Submit), ENGINE_MESSAGE(CloseResult),
                  ENGINE_MESSAGE(ReturnToLogin))

 private:
  void SetControlsInteractable(bool interactable);
};

}  // namespace tessivane::panels
