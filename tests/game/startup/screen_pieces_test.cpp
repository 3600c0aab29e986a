// What the start-up and lone screens show: the updater's bar follows its progress, and a screen opened
// with no one signed in says so, and stops saying so once a session is live.

#include <gtest/gtest.h>

#include <string>

#include "content/CanvasPieces.h"
#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/core/request/SessionManager.h"
#include "tessivane/startup/ClientUpdater.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/ShippedContent.h"

namespace {

using namespace engine;

class ScreenPiecesTest : public testing_support::WithShippedContent<testing_support::PlayerTest> {
 protected:
  void SetUp() override {
    WithShippedContent::SetUp();
    content::RegisterAll();
  }
};

TEST_F(ScreenPiecesTest, UpdaterBarFillsWithTheProgress) {
  SceneManager::LoadScene("Updater");
  player->Frame();
  auto* updater = engine::FindObjectOfType<tessivane::startup::ClientUpdater>();
  ASSERT_NE(updater, nullptr);
  GameObject* fill = GameObject::Find("Fill");
  ASSERT_NE(fill, nullptr);
  // Its own flow would move the marker meanwhile.
  updater->StopAllCoroutines();
  for (const float progress : {0.0f, 0.5f, 1.0f, 1.5f}) {
    SCOPED_TRACE(progress);
    updater->SetProgress(progress);
    player->Frame();
    EXPECT_NEAR(fill->GetComponent<Image>()->fillAmount(), std::min(progress, 1.0f), 1e-4f);
  }
}

TEST_F(ScreenPiecesTest, SignedOutNoticeFollowsTheSession) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  GameObject* notice = content::SignedOutNotice(canvas->transform());
  GameObject* box = notice->transform()->GetChild(0)->gameObject();
  player->Frame();
  ASSERT_TRUE(box->activeSelf());
  EXPECT_EQ(std::string(box->GetComponentInChildren<RichText>()->text()), "No one is signed in.");

  auto* session = GameObject::Create("Session")->AddComponent<tessivane::core::SessionManager>();
  session->SetSession("live");
  player->Frame();
  EXPECT_FALSE(box->activeSelf());
  session->SetSession("");
  player->Frame();
  EXPECT_TRUE(box->activeSelf());
}

TEST_F(ScreenPiecesTest, LoneScreensSayNoOneIsSignedIn) {
  for (const char* scene : {"Customization", "EntryList", "SkillShop"}) {
    SCOPED_TRACE(scene);
    SceneManager::LoadScene(scene);
    player->RunFrames(2);
    GameObject* notice = GameObject::Find("SignedOutNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->transform()->GetChild(0)->gameObject()->activeSelf());
  }
}

}  // namespace
