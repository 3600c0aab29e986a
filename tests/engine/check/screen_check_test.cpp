// The screen check on small screens: each kind of finding with a screen that shows it and screens that
// do not (hidden things among them), and the allow list's entries.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/check/ScreenAllowList.h"
#include "engine/check/ScreenCheck.h"
#include "engine/render/Capture.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Raycasters.h"
#include "tests/support/RenderScene.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/UiFixture.h"

namespace {

using namespace engine;

constexpr int kWidth = 320, kHeight = 180;

// Fixture for the screen check: it lays out small canvases by hand and runs the check on what they
// draw. Its helpers are public because the table's builders are plain functions and lambdas
// outside the class.
class ScreenCheckTest : public testing_support::WithShippedContent<testing_support::UiTest> {
 public:
  // The table's builders reach these.
  using UiTest::canvas;
  using UiTest::eventSystem;
  using UiTest::player;
  using UiTest::root;

  void SetUp() override {
    WithShippedContent::SetUp();
    Screen::SetResolution(kWidth, kHeight, false);
  }

  CanvasRichText* Label(const std::string& name, Transform* parent, float x, float y, float w, float h,
                        const std::string& text, Color colour = Color::white()) {
    auto* label = MakeRect(name, parent, x, y, w, h)->gameObject()->AddComponent<CanvasRichText>();
    label->SetText(text);
    label->SetFontSize(16);
    label->SetColor(colour);
    return label;
  }
  Image* Panel(const std::string& name, Transform* parent, float x, float y, float w, float h, Color colour) {
    Image* image = MakeImage(name, parent, x, y, w, h);
    image->SetColor(colour);
    return image;
  }
  // The button is 80 by 30, so one placed at x = -40 has exactly half of its width off the screen.
  Button* MakeButton(const std::string& name, Transform* parent, float x, float y) {
    Image* image = Panel(name, parent, x, y, 80, 30, Color(0.1f, 0.2f, 0.5f, 1));
    auto* button = image->gameObject()->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(image);
    return button;
  }

  // Runs one frame and forces the canvases up to date before drawing, so the pixels and the layout
  // that CheckScreen compares belong to the same state. The pixels are passed by pointer, so the
  // vector has to live until CheckScreen returns.
  std::vector<ScreenFinding> Check() {
    player->Frame();
    Canvas::ForceUpdateCanvases();
    int width = 0, height = 0;
    const std::vector<Color32> pixels = detail::DrawScreen(width, height);
    return CheckScreen({pixels.data(), width, height});
  }
};

const Color kGrey(0.5f, 0.5f, 0.5f, 1), kDark(0.1f, 0.1f, 0.12f, 1);

// One screen and the finding it should give. The row holds a function rather than objects because
// the table is built before any test runs, when there is no canvas yet.
struct Case {
  const char* name;
  ScreenFindingKind kind;
  const char* path;  // the finding's object; nullptr: the screen has no finding at all
  const char* other;
  std::function<void(ScreenCheckTest&)> build;
};

// Combat texts: labels in the world, seen by a main camera one world unit a pixel; the second `apart`
// units to the right of the first.
void WorldLabels(ScreenCheckTest& t, float apart) {
  testing_support::PixelCamera(kWidth, kHeight)->targetTexture = nullptr;
  for (int k = 0; k < 2; ++k) {
    GameObject* object = GameObject::Create(k == 0 ? "Damage" : "Heal");
    auto* label = object->AddComponent<WorldRichText>();
    label->SetRect({80, 30}, {0.5f, 0.5f});
    // The rectangles are 80 wide, so 6 units apart they overlap, 100 apart they leave a gap of 20,
    // and 1000 puts the second label far outside the 320 units in view.
    object->transform()->SetPosition({apart * static_cast<float>(k), 4.0f * static_cast<float>(k), 0});
    label->SetFontSize(24);
    label->SetText(k == 0 ? "120" : "+45");
  }
}

// The canvas drawn by a camera whose world units are not the screen's pixels: its centre is at 0.
void OnTheCamera(ScreenCheckTest& t) {
  Camera* camera = testing_support::PixelCamera(kWidth, kHeight);
  camera->targetTexture = nullptr;
  t.canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  t.canvas->worldCamera = camera;
}

// How the tooltip comes to be on the persistent canvas, and when.
enum class Tooltip {
  FirstBuildsIt,            // the first scene's build makes it there
  SecondBuildsIt,           // the second scene's build does
  FirstBuildsItShownAgain,  // the first builds it, the second hides and shows it again
  KeeperMakesIt,            // made there at run time while the first is active, as a service makes its popup
  FirstMovesItThere,        // made in the first scene at run time, then moved there
};

// Takes the screen through two scenes that share one persistent canvas, with the tooltip made or
// touched at the step that how names. The rows expect a stale finding only where the tooltip came
// from the first scene and was not shown again in the second.
void TwoScenes(ScreenCheckTest& t, Tooltip how) {
  // The canvas and the event system persist, as the client's services do.
  Object::DontDestroyOnLoad(t.canvas->gameObject());
  Object::DontDestroyOnLoad(t.eventSystem->gameObject());
  const auto tooltip = [&t](Transform* parent) {
    Image* panel = t.Panel("Tooltip", parent, 100, 60, 120, 40, kDark);
    t.Label("Text", panel->transform(), 4, 4, 112, 32, "Tip");
    return panel->transform();
  };
  // The builders run later, when the scenes are loaded, so they copy how and tooltip; t is taken
  // by reference, as the test object outlives both loads.
  SceneManager::RegisterScene("check.first", [=, &t] {
    if (how == Tooltip::FirstBuildsIt || how == Tooltip::FirstBuildsItShownAgain) tooltip(t.canvas->transform());
  });
  SceneManager::RegisterScene("check.second", [=, &t] {
    if (how == Tooltip::SecondBuildsIt) tooltip(t.canvas->transform());
  });
  SceneManager::LoadScene("check.first");
  t.player->Frame();
  // Made outside the first scene's build and straight under the persistent canvas, so the tooltip
  // does not count as the first scene's though that scene is active.
  if (how == Tooltip::KeeperMakesIt) tooltip(t.canvas->transform());
  if (how == Tooltip::FirstMovesItThere) {
    GameObject* holder = GameObject::Create("Holder");  // a root of the first scene
    // The move must come before the holder is destroyed, or the tooltip would go with it. Passing
    // false keeps its local placement instead of its place in the world.
    tooltip(holder->transform())->SetParent(t.canvas->transform(), false);
    Object::DestroyImmediate(holder);
  }
  SceneManager::LoadScene("check.second");
  t.player->Frame();
  if (how == Tooltip::FirstBuildsItShownAgain) {
    // Looked up while still active, then held through the hiding. Being shown again under the
    // second scene is what keeps the tooltip from counting as stale.
    GameObject* shown = GameObject::Find("Tooltip");
    shown->SetActive(false);
    shown->SetActive(true);
  }
}

// A row with a path needs that finding among whatever else turns up. A row with nullptr needs a
// screen without findings of any kind, so its kind only tells which rule it sits close to.
const Case kCases[] = {
    {"LongTextInANarrowRect", ScreenFindingKind::TextOverflow, "Canvas/Label", "",
     [](ScreenCheckTest& t) {
       t.Label("Label", t.root(), 20, 100, 30, 20, "Overflowing")->SetEnableWordWrapping(false);
     }},
    {"TextThatFits", ScreenFindingKind::TextOverflow, nullptr, "",
     [](ScreenCheckTest& t) { t.Label("Label", t.root(), 20, 100, 200, 30, "Fits"); }},
    {"TwoLabelsInOnePlace", ScreenFindingKind::TextOverlap, "Canvas/Title", "Canvas/Subtitle",
     [](ScreenCheckTest& t) {
       t.Label("Title", t.root(), 20, 100, 200, 30, "Overlapping");
       t.Label("Subtitle", t.root(), 24, 104, 200, 30, "Overlapping");
     }},
    {"LabelsSideBySide", ScreenFindingKind::TextOverlap, nullptr, "",
     [](ScreenCheckTest& t) {
       t.Label("Title", t.root(), 20, 100, 100, 30, "Left");
       t.Label("Subtitle", t.root(), 160, 100, 100, 30, "Right");
     }},
    {"OverlapHiddenUnderAPanel", ScreenFindingKind::TextOverlap, nullptr, "",
     [](ScreenCheckTest& t) {
       t.Label("Title", t.root(), 20, 100, 200, 30, "Overlapping");
       t.Label("Subtitle", t.root(), 24, 104, 200, 30, "Overlapping");
       // Added last, so drawn over both labels; it spans 80 to 160 in y and they end at 134.
       t.Panel("Popup", t.root(), 0, 80, 320, 80, kDark);
     }},
    {"CombatTextsOverOneAnother", ScreenFindingKind::TextOverlap, "Damage", "Heal",
     [](ScreenCheckTest& t) { WorldLabels(t, 6); }},
    {"CombatTextsApart", ScreenFindingKind::TextOverlap, nullptr, "",
     [](ScreenCheckTest& t) { WorldLabels(t, 100); }},
    {"CombatTextBeyondTheCamerasView", ScreenFindingKind::OffScreen, nullptr, "",
     [](ScreenCheckTest& t) { WorldLabels(t, 1000); }},
    {"GreyOnGrey", ScreenFindingKind::LowContrast, "Canvas/Panel/Label", "",
     [](ScreenCheckTest& t) {
       // Grey 0.6 on grey 0.5 has a contrast of only about 1.4 to 1.
       Image* panel = t.Panel("Panel", t.root(), 10, 80, 300, 60, kGrey);
       t.Label("Label", panel->transform(), 10, 10, 280, 40, "Faint words", Color(0.6f, 0.6f, 0.6f, 1));
     }},
    {"FaintWhiteOnBlack", ScreenFindingKind::LowContrast, "Canvas/Label", "",
     [](ScreenCheckTest& t) {
       // The label's colour is white, but at alpha 0.12 most of what lies behind shows through, so
       // the drawn result has to be judged and not the colour alone.
       t.Label("Label", t.root(), 20, 100, 200, 30, "Faint words", Color(1, 1, 1, 0.12f));
     }},
    {"WhiteOnDark", ScreenFindingKind::LowContrast, nullptr, "",
     [](ScreenCheckTest& t) {
       Image* panel = t.Panel("Panel", t.root(), 10, 80, 300, 60, kDark);
       t.Label("Label", panel->transform(), 10, 10, 280, 40, "Clear words");
     }},
    {"ButtonUnderACover", ScreenFindingKind::Unreachable, "Canvas/Play", "Canvas/Cover",
     [](ScreenCheckTest& t) {
       // The button spans 20 to 100 by 20 to 50 and lies wholly under the cover, which comes later
       // and takes the clicks. At alpha 0.4 the button can still be seen, which makes it a
       // finding.
       t.MakeButton("Play", t.root(), 20, 20);
       t.Panel("Cover", t.root(), 0, 0, 160, 90, Color(0, 0, 0, 0.4f));
     }},
    {"ButtonUnderACoverThatLetsClicksThrough", ScreenFindingKind::Unreachable, nullptr, "",
     [](ScreenCheckTest& t) {
       t.MakeButton("Play", t.root(), 20, 20);
       t.Panel("Cover", t.root(), 0, 0, 160, 90, Color(0, 0, 0, 0.4f))->raycastTarget = false;
     }},
    {"ButtonBehindAModalBackdrop", ScreenFindingKind::Unreachable, nullptr, "",
     [](ScreenCheckTest& t) {
       // The backdrop fills the screen and so is taken for a modal one that shuts the button off
       // on purpose; the cover above fills a quarter and is not.
       t.MakeButton("Play", t.root(), 20, 20);
       t.Panel("Backdrop", t.root(), 0, 0, 320, 180, Color(0, 0, 0, 0.4f));
     }},
    {"ButtonBehindAModalBackdropOnACameraCanvas", ScreenFindingKind::Unreachable, nullptr, "",
     [](ScreenCheckTest& t) {
       OnTheCamera(t);
       t.MakeButton("Play", t.root(), 20, 20);
       t.Panel("Backdrop", t.root(), 0, 0, 320, 180, Color(0, 0, 0, 0.4f));
     }},
    {"ButtonUnderACoverOnACameraCanvas", ScreenFindingKind::Unreachable, "Canvas/Play", "Canvas/Cover",
     [](ScreenCheckTest& t) {
       // The counterpart of the row before: a canvas on a camera is still checked, and a cover
       // that fills only part of the screen is still reported.
       OnTheCamera(t);
       t.MakeButton("Play", t.root(), 20, 20);
       t.Panel("Cover", t.root(), 0, 0, 160, 90, Color(0, 0, 0, 0.4f));
     }},
    {"ButtonAndLongTextHiddenUnderAnOpaquePopup", ScreenFindingKind::Unreachable, nullptr, "",
     [](ScreenCheckTest& t) {
       // The popup is opaque, so neither the button nor the overflowing label can be seen, and
       // neither Unreachable nor TextOverflow may be reported.
       t.MakeButton("Play", t.root(), 20, 20);
       t.Label("Label", t.root(), 20, 100, 30, 20, "Overflowing")->SetEnableWordWrapping(false);
       t.Panel("Popup", t.root(), 0, 0, 320, 180, kDark);
     }},
    {"ButtonHalfOffTheLeft", ScreenFindingKind::OffScreen, "Canvas/Play", "",
     [](ScreenCheckTest& t) { t.MakeButton("Play", t.root(), -40, 20); }},
    {"ButtonOnTheScreen", ScreenFindingKind::OffScreen, nullptr, "",
     [](ScreenCheckTest& t) { t.MakeButton("Play", t.root(), 20, 20); }},
    {"OffScreenButtonInAnInvisibleGroup", ScreenFindingKind::OffScreen, nullptr, "",
     [](ScreenCheckTest& t) {
       Button* button = t.MakeButton("Play", t.root(), -40, 20);
       button->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
     }},
    {"TooltipLeftFromAnUnloadedScene", ScreenFindingKind::StaleScene, "Canvas/Tooltip", "check.first",
     [](ScreenCheckTest& t) { TwoScenes(t, Tooltip::FirstBuildsIt); }},
    {"TooltipOfTheLoadedScene", ScreenFindingKind::StaleScene, nullptr, "",
     [](ScreenCheckTest& t) { TwoScenes(t, Tooltip::SecondBuildsIt); }},
    {"TooltipShownAgainInTheLoadedScene", ScreenFindingKind::StaleScene, nullptr, "",
     [](ScreenCheckTest& t) { TwoScenes(t, Tooltip::FirstBuildsItShownAgain); }},
    {"PopupTheKeeperMadeWhileAnUnloadedSceneWasActive", ScreenFindingKind::StaleScene, nullptr, "",
     [](ScreenCheckTest& t) { TwoScenes(t, Tooltip::KeeperMakesIt); }},
    {"TooltipMovedUnderTheKeptCanvasFromAnUnloadedScene", ScreenFindingKind::StaleScene, "Canvas/Tooltip",
     "check.first", [](ScreenCheckTest& t) { TwoScenes(t, Tooltip::FirstMovesItThere); }},
};

class ScreenCheckKinds : public ScreenCheckTest, public testing::WithParamInterface<Case> {
 public:
};

TEST_P(ScreenCheckKinds, FindsWhatTheScreenShows) {
  const Case& c = GetParam();
  c.build(*this);
  const std::vector<ScreenFinding> findings = Check();
  std::string all;
  for (const ScreenFinding& f : findings) all += f.ToString() + "\n";
  if (c.path == nullptr) {
    EXPECT_TRUE(findings.empty()) << all;
    return;
  }
  bool found = false;
  for (const ScreenFinding& f : findings)
    if (f.kind == c.kind && f.path == c.path) {
      // Only a match of both kind and path counts; other findings are let through, but each match
      // must name the expected second object and carry a detail.
      found = true;
      EXPECT_EQ(f.other, c.other) << f.ToString();
      EXPECT_FALSE(f.detail.empty());
    }
  EXPECT_TRUE(found) << "no " << ScreenFindingKindName(c.kind) << " at " << c.path << " among:\n" << all;
}

// The row's name becomes the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenCheckKinds, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& test) { return std::string(test.param.name); });

TEST_F(ScreenCheckTest, NamesObjectsAsScenariosFindThem) {
  // The second active "Row" is "List/Row[2]"; an inactive one between does not count.
  Transform* list = MakeRect("List", root(), 0, 0, 320, 180);
  // The first two rows are bare rectangles that draw nothing, so the button, half off the left
  // edge, gives the one finding. Its amount is the 40 pixels outside: x is -40 and the width is
  // 80.
  MakeRect("Row", list, 0, 0, 10, 10);
  MakeRect("Row", list, 0, 0, 10, 10)->gameObject()->SetActive(false);
  MakeButton("Row", list, -40, 20);
  const std::vector<ScreenFinding> findings = Check();
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].path, "Canvas/List/Row[2]");
  EXPECT_EQ(findings[0].amount, 40.0f);
}

// The reach rule's first hits, taken from one ranked list of the canvases' ray targets, are the event
// system's own: the same object first at every point of a screen with what ranks or filters hits.
TEST_F(ScreenCheckTest, FirstHitsAreTheEventSystemsFirstHits) {
  Panel("Backdrop", root(), 0, 0, 320, 180, kDark);
  Image* list = Panel("List", root(), 10, 10, 150, 160, kGrey);
  for (int k = 0; k < 4; ++k) {
    // Rows start at y 10, 48, 86 and 124 and are 30 high, so gaps of 8 let the list itself be hit
    // between them.
    Button* row = MakeButton("Row", list->transform(), 10, 10 + 38.0f * k);
    Label("Caption", row->transform(), 4, 4, 72, 22, "Row");
  }
  Panel("Glass", list->transform(), 0, 0, 60, 160, kGrey)->raycastTarget = false;
  Panel("Passing", root(), 100, 0, 40, 180, kGrey)->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts =
      false;
  Panel("Turned", root(), 40, 120, 40, 40, kGrey)->transform()->SetLocalRotation(Quaternion::Euler(0, 180, 0));
  Panel("Hidden", root(), 0, 0, 320, 180, kGrey)->gameObject()->SetActive(false);
  // A nested canvas drawn above with a raycaster of its own, one without, and a second root canvas of the
  // same order, ranked by its place in the hierarchy.
  Image* popup = Panel("Popup", root(), 120, 40, 120, 100, kDark);
  auto* above = popup->gameObject()->AddComponent<Canvas>();
  above->overrideSorting = true;
  above->sortingOrder = 5;
  popup->gameObject()->AddComponent<GraphicRaycaster>();
  MakeButton("Ok", popup->transform(), 20, 20);
  Image* inner = Panel("Inner", list->transform(), 80, 80, 60, 60, kGrey);
  inner->gameObject()->AddComponent<Canvas>();
  Canvas* second = MakeCanvas("Second", 0);
  Panel("Corner", second->transform(), 250, 120, 60, 50, kGrey);
  Label("Note", second->transform(), 200, 100, 100, 30, "Note");
  player->Frame();
  Canvas::ForceUpdateCanvases();

  std::vector<Vector2> points;
  // Steps of 3 from 0.5 give 107 by 60 points, 6420 in all, and stay clear of whole-numbered
  // rectangle edges.
  for (float y = 0.5f; y < kHeight; y += 3.0f)
    for (float x = 0.5f; x < kWidth; x += 3.0f) points.emplace_back(x, y);
  points.emplace_back(10.0f, 10.0f);  // edges and corners of rectangles
  // The two extra points are opposite corners of the list: 10 + 150 = 160 and 10 + 160 = 170.
  points.emplace_back(160.0f, 170.0f);
  const std::vector<GameObject*> first = detail::FirstRaycastHits(points);
  ASSERT_EQ(first.size(), points.size());
  std::vector<RaycastResult> hits;
  int differ = 0;
  for (std::size_t k = 0; k < points.size(); ++k) {
    // The event system's answer is the expected one, so nothing is written down by hand; no hit at
    // all counts as nullptr in both.
    PointerEventData data(eventSystem);
    data.position = points[k];
    eventSystem->RaycastAll(data, hits);
    GameObject* expected = hits.empty() ? nullptr : hits.front().gameObject.get();
    if (first[k] != expected && ++differ <= 5)
      ADD_FAILURE() << "at (" << points[k].x << "," << points[k].y
                    << "): " << (first[k] ? first[k]->name : "nothing") << " instead of "
                    << (expected ? expected->name : "nothing");
  }
  EXPECT_EQ(differ, 0);
}

TEST(ScreenContrast, FollowsRelativeLuminance) {
  // Contrast is (lighter + 0.05) / (darker + 0.05) on relative luminance, so white on black is
  // 1.05 / 0.05 = 21 and equal colours give 1.
  EXPECT_NEAR(ContrastRatio({255, 255, 255, 255}, {0, 0, 0, 255}), 21.0f, 0.01f);
  EXPECT_NEAR(ContrastRatio({0, 0, 0, 255}, {0, 0, 0, 255}), 1.0f, 0.001f);
  EXPECT_NEAR(ContrastRatio({118, 118, 118, 255}, {255, 255, 255, 255}), 4.54f, 0.02f);  // #767676 on white
}

TEST(ScreenAllowListTest, EntriesNeedAKindAPatternAndAReason) {
  struct Row {
    const char* text;
    const char* error;  // nullptr: read
  };
  const Row rows[] = {
      {"text-overlap Menu/*/Badge # the badge sits on its icon's caption\n# a comment\n\n", nullptr},
      {"text-overlap Menu/Badge", "line 1: no reason"},
      {"text-overlap Menu/Badge #   ", "line 1: no reason"},
      {"\nbadge-overlap Menu/Badge # why", "line 2: no finding kind named \"badge-overlap\""},
      {"low-contrast # why", "line 1: no object path pattern"},
      {"low-contrast Menu/A Menu/B # why", "line 1: one object path pattern"},
  };
  for (const Row& row : rows) {
    ScreenAllowList list;
    std::string error;
    const bool read = list.Parse(row.text, error);
    if (row.error == nullptr) {
      EXPECT_TRUE(read) << row.text << ": " << error;
    } else {
      EXPECT_FALSE(read) << row.text;
      // Searching backwards from 0 can only match at the start, so this asks whether the message
      // begins with the expected text; more may follow.
      EXPECT_EQ(error.rfind(row.error, 0), 0u) << error;
      EXPECT_TRUE(list.entries().empty());
    }
  }
}

TEST(ScreenAllowListTest, AllowsItsKindOnMatchingPathsOnly) {
  ScreenAllowList list;
  std::string error;
  ASSERT_TRUE(list.Parse("text-overlap Battle/*/Value # the value is drawn on its caption", error)) << error;
  ScreenFinding overlap{ScreenFindingKind::TextOverlap, "Battle/Gauge/Value", "Battle/Gauge/Caption", {}, 9, ""};
  EXPECT_TRUE(list.Allows(overlap));
  // The pattern fits path alone at first; after the swap it fits only other, and the pair must
  // still be allowed.
  std::swap(overlap.path, overlap.other);
  EXPECT_TRUE(list.Allows(overlap)) << "either text of the pair";
  overlap.kind = ScreenFindingKind::LowContrast;
  EXPECT_FALSE(list.Allows(overlap)) << "another kind";
  EXPECT_FALSE(list.Allows({ScreenFindingKind::TextOverlap, "Menu/Value", "Menu/Other", {}, 9, ""}));
  // A star may span several parts, here B/X, but the pattern has to cover the whole path: in the
  // next line the d after C is left over.
  EXPECT_TRUE(ScreenAllowList::Matches("A/*/C*", "A/B/X/Cd"));
  EXPECT_FALSE(ScreenAllowList::Matches("A/*/C", "A/B/Cd"));
}

}  // namespace
