// What the start-up and lone screens show: the updater's bar follows its progress, a screen opened
// with no one signed in says so, and stops saying so once a session is live, and the fields the
// screens type in keep their text inside them.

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

// A field's text and hint too long for its face shrink onto one line inside it, a password shows only
// masks,
// and a field without a hint has no placeholder to show over the text.
TEST_F(ScreenPiecesTest, InputFieldKeepsItsTextInsideAndMasksPasswords) {
  using Type = RichInputField::ContentType;
  struct Case {
    const char* hint;
    Type type;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {"Account name", Type::Standard, "Ann", "Ann"},
      {"The account's address", Type::EmailAddress, "ann.example@mail.org", "ann.example@mail.org"},
      {"Password", Type::Password, "secret", "******"},
      {"", Type::Standard, "Ann", "Ann"},
  };
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  const Vector2 size{200, 40};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    RichInputField* field = content::InputField("Field", canvas->transform(), {0, 0}, size, c.hint, 22, c.type);
    auto* text = dynamic_cast<RichText*>(field->textComponent.get());
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(field->placeholder == nullptr, std::string(c.hint).empty());
    auto* hint = field->placeholder ? dynamic_cast<RichText*>(field->placeholder.get()) : nullptr;
    if (hint) {
      hint->ForceMeshUpdate();
      EXPECT_LE(hint->textBounds().size().x, size.x);
      EXPECT_LE(hint->textBounds().size().y, size.y);
      EXPECT_EQ(hint->textInfo().lineCount, 1);
    }
    field->SetText(c.typed);
    player->Frame();
    EXPECT_EQ(std::string(text->text()), c.shown);
    text->ForceMeshUpdate();
    EXPECT_LE(text->textBounds().size().x, size.x);
    EXPECT_LE(text->textBounds().size().y, size.y);
    EXPECT_EQ(text->textInfo().lineCount, 1);
    if (hint) {
      EXPECT_FALSE(hint->enabled());
    }
    Object::DestroyImmediate(field->gameObject());
  }
}

}  // namespace
