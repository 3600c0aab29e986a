/*
 * Exercises a popup that picks a quantity either for a purchase, mode 0 through OpenWithKind, or
 * for a sale, mode 1 through Open. Either opening resets the popup; SetValue or the step buttons
 * then change the quantity, which drives the summary, the total and the state of the buttons.
 * Confirm checks the pressed kind against the mode, hides the popup and raises Confirmed, which
 * the fixture records for comparison. The later tests cover reopening from a handler, a separate
 * root object, late waking, hosting by a PopupHost and absent references.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "content/lists/QuantityPickerPrefab.h"
#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "tessivane/core/interface/PopupHost.h"
#include "tessivane/screens/shared/QuantityPickerPopup.h"
#include "tessivane/screens/shared/QuantityPickerTexts.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using tessivane::lists::kPrimaryKindText;
using tessivane::lists::kSecondaryKindText;
using tessivane::lists::QuantityPickerPopup;

namespace {

// Owned strings, because Confirm and the recorded events work with std::string.
const std::string kPrimary(kPrimaryKindText);
const std::string kSecondary(kSecondaryKindText);

// One raised Confirmed event, with fields in the order of the event's arguments. The defaulted
// comparison lets a test compare the whole recorded list, so an extra or missing event fails as
// well.
struct Confirmation {
  int mode;
  std::string key;
  std::string kind;
  int quantity;
  bool operator==(const Confirmation&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Confirmation. Otherwise a failed comparison prints raw bytes.
void PrintTo(const Confirmation& c, std::ostream* os) {
  *os << "(" << c.mode << ", " << c.key << ", " << c.kind << ", " << c.quantity << ")";
}

// What a button shows the player: hidden, shown but dead, or live.
enum class Shown { Hidden, Dead, Live };

// Looks at the whole hierarchy, so a button on a closed popup counts as Hidden whatever its own
// flag says. Interactability matters only once the button is in view.
Shown StateOf(const Ref<Button>& button) {
  if (!button->gameObject()->activeInHierarchy()) return Shown::Hidden;
  return button->IsInteractable() ? Shown::Live : Shown::Dead;
}

// Every reference must be valid, since each label is read without a check.
std::vector<std::string> Texts(const std::vector<Ref<RichText>>& labels) {
  std::vector<std::string> out;
  for (const auto& label : labels) out.push_back(label->text());
  return out;
}

std::vector<std::string> Three(const std::string& text) { return {text, text, text}; }

// The prefab under the test canvas, with its confirmations recorded.
class QuantityPickerTest : public testing_support::UiTest {
 protected:
  // The prefab is registered before it is instantiated by name. The recorder subscribes here,
  // ahead of any handler a test adds, so it sees each confirmation before they do.
  void SetUp() override {
    UiTest::SetUp();
    content::lists::RegisterQuantityPicker();
    popup = Instantiate<QuantityPickerPopup>(Prefab(std::string(content::lists::kQuantityPickerPrefab)), root());
    ASSERT_NE(popup, nullptr);
    popup->Confirmed.Add([this](int mode, const std::string& key, const std::string& kind, int quantity) {
      confirmations.push_back({mode, key, kind, quantity});
    });
  }
  bool Visible() const { return popup->gameObject()->activeInHierarchy(); }
  // A real click: the pointer goes to the middle of the button on screen.
  void Click(const Ref<Button>& button) {
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 40) and (180,
    // 80) give (140, 60).
    std::array<Vector3, 4> corners;
    static_cast<RectTransform*>(button->transform())->GetWorldCorners(corners);
    ClickAt({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
  }

  QuantityPickerPopup* popup = nullptr;
  std::vector<Confirmation> confirmations;
};

TEST_F(QuantityPickerTest, StartsHiddenAndOpensWithFreshState) {
  EXPECT_FALSE(Visible());
  // Leaves a kind, a price and a quantity of 5 behind, and the popup stays open. The second
  // opening must replace all of it, starting again at quantity 1 and with the primary kind that
  // sales use.
  popup->OpenWithKind("hat_red", "Red Hat", "GEMS", 7);
  popup->SetValue(5);
  popup->Open("scarf", "", 3, 4);
  EXPECT_TRUE(Visible());
  EXPECT_EQ(popup->mode, 1);
  EXPECT_EQ(popup->kind, kPrimary);
  EXPECT_EQ(popup->quantity, 1);
  EXPECT_EQ(popup->maxQuantity, 4);
  EXPECT_EQ(popup->summaryLabel->text(), "Sell 1 x scarf") << "an empty name shows the key";
  EXPECT_EQ(popup->quantityLabel->text(), "1");
}

// The kind is compared without regard to case and stored in lower case. Whatever is not the
// primary kind, even the unknown "Tokens", gets the secondary button and totals.
TEST_F(QuantityPickerTest, PurchaseKindChoosesTheLiveButtonAndTotalGroup) {
  struct Case {
    const char* kind;
    std::string stored;
    Shown primary, secondary;
    bool totalUnderPrimary;
  };
  for (const Case& c : {Case{"coins", "coins", Shown::Live, Shown::Hidden, true},
                        Case{"COINS", "coins", Shown::Live, Shown::Hidden, true},
                        Case{"gems", "gems", Shown::Hidden, Shown::Live, false},
                        Case{"Tokens", "tokens", Shown::Hidden, Shown::Live, false}}) {
    SCOPED_TRACE(c.kind);
    popup->OpenWithKind("hat_red", "Red Hat", c.kind, 40);
    popup->SetValue(3);
    EXPECT_EQ(popup->kind, c.stored);
    EXPECT_EQ(StateOf(popup->primaryButton), c.primary);
    EXPECT_EQ(StateOf(popup->secondaryButton), c.secondary);
    // Three at 40 each make 120. The labels of the other group must be emptied, or a total from an
    // earlier case would remain in them.
    EXPECT_EQ(Texts(popup->primaryTotalLabels), Three(c.totalUnderPrimary ? "120" : ""));
    EXPECT_EQ(Texts(popup->secondaryTotalLabels), Three(c.totalUnderPrimary ? "" : "120"));
    EXPECT_EQ(popup->summaryLabel->text(), "Buy 3 x Red Hat");
  }
}

// A purchase is clamped to 1 through 99 and a sale to 1 through its bound. The floor wins over a
// bound below 1, so a sale with bound 0 or -3 still shows 1, with both step buttons hidden.
TEST_F(QuantityPickerTest, StepButtonsFollowTheBoundsByMode) {
  struct Case {
    const char* label;
    int mode;
    int bound;  // mode 1 only
    int value;
    int quantity;
    Shown decrease, increase;
  };
  // At the upper end the modes differ: 120 becomes 99 and leaves + visible but dead, while a sale
  // of 9 with bound 5 becomes 5 and hides +. At the floor, - is hidden in both modes.
  for (const Case& c : {Case{"purchase at the floor", 0, 0, -4, 1, Shown::Hidden, Shown::Live},
                        Case{"purchase inside", 0, 0, 50, 50, Shown::Live, Shown::Live},
                        Case{"purchase at 99 keeps + in view, dead", 0, 0, 120, 99, Shown::Live, Shown::Dead},
                        Case{"sale inside", 1, 5, 3, 3, Shown::Live, Shown::Live},
                        Case{"sale at the bound hides +", 1, 5, 9, 5, Shown::Live, Shown::Hidden},
                        Case{"sale of nothing owned", 1, 0, 7, 1, Shown::Hidden, Shown::Hidden},
                        Case{"sale with a negative count", 1, -3, 2, 1, Shown::Hidden, Shown::Hidden}}) {
    SCOPED_TRACE(c.label);
    if (c.mode == 0) {
      popup->OpenWithKind("hat_red", "Red Hat", kPrimary, 10);
    } else {
      popup->Open("hat_red", "Red Hat", 10, c.bound);
    }
    popup->SetValue(c.value);
    EXPECT_EQ(popup->quantity, c.quantity);
    EXPECT_EQ(popup->quantityLabel->text(), std::to_string(c.quantity));
    EXPECT_EQ(StateOf(popup->decreaseButton), c.decrease);
    EXPECT_EQ(StateOf(popup->increaseButton), c.increase);
  }
}

TEST_F(QuantityPickerTest, TotalIsComputedIn64BitsAndNeverNegative) {
  struct Case {
    int unitAmount;
    int quantity;
    const char* total;
  };
  // 2147483647 times 99 is 212600881053, far beyond 32 bits, so the product has to be widened
  // before multiplying. A negative price is stored as 0, which makes its total 0 too.
  for (const Case& c : {Case{2000000000, 99, "198000000000"}, Case{2147483647, 99, "212600881053"},
                        Case{-50, 4, "0"}, Case{0, 7, "0"}}) {
    popup->OpenWithKind("hat_red", "Red Hat", kSecondary, c.unitAmount);
    popup->SetValue(c.quantity);
    EXPECT_EQ(Texts(popup->secondaryTotalLabels), Three(c.total)) << c.unitAmount;
    EXPECT_EQ(popup->unitAmount, c.unitAmount < 0 ? 0 : c.unitAmount);
  }
}

// A purchase accepts only the kind it was opened with, ignoring case, and that kind must be a
// known one. A sale accepts only the primary kind.
TEST_F(QuantityPickerTest, ConfirmationMustFitTheMode) {
  struct Case {
    const char* label;
    int mode;
    const char* openKind;  // mode 0
    std::string pressed;
    bool accepted;
  };
  for (const Case& c : {Case{"purchase, primary pressed", 0, "Coins", kPrimary, true},
                        Case{"purchase, secondary pressed", 0, "gems", kSecondary, true},
                        Case{"purchase, the other kind pressed", 0, "gems", kPrimary, false},
                        Case{"purchase of an unknown kind", 0, "tokens", kSecondary, false},
                        Case{"sale, primary pressed", 1, "", kPrimary, true},
                        Case{"sale, secondary pressed", 1, "", kSecondary, false}}) {
    SCOPED_TRACE(c.label);
    confirmations.clear();
    if (c.mode == 0) {
      popup->OpenWithKind("hat_red", "Red Hat", c.openKind, 10);
    } else {
      popup->Open("hat_red", "Red Hat", 10, 8);
    }
    popup->SetValue(4);
    // Called directly because some of these presses have no visible button to click, such as the
    // primary one during a gems purchase. The unknown kind is refused although its secondary
    // button is live.
    popup->Confirm(c.pressed);
    if (c.accepted) {
      EXPECT_EQ(confirmations, (std::vector<Confirmation>{{c.mode, "hat_red", c.pressed, 4}}));
      EXPECT_FALSE(Visible());
    } else {
      EXPECT_TRUE(confirmations.empty());
      EXPECT_TRUE(Visible()) << "a refused press leaves the popup open";
    }
  }
}

TEST_F(QuantityPickerTest, ClicksStepConfirmAndCancel) {
  popup->OpenWithKind("hat_red", "Red Hat", kSecondary, 25);
  // The quantity goes 1, 2, 3, 2, 3. The first click has to be +, because - is hidden at 1. The
  // total then is 3 times 25, or 75.
  Click(popup->increaseButton);
  Click(popup->increaseButton);
  Click(popup->decreaseButton);
  Click(popup->increaseButton);
  EXPECT_EQ(popup->quantity, 3);
  EXPECT_EQ(Texts(popup->secondaryTotalLabels), Three("75"));
  Click(popup->secondaryButton);
  EXPECT_EQ(confirmations, (std::vector<Confirmation>{{0, "hat_red", kSecondary, 3}}));
  EXPECT_FALSE(Visible());

  popup->Open("scarf", "Scarf", 5, 3);
  Click(popup->increaseButton);
  Click(popup->closeButton);
  EXPECT_FALSE(Visible());
  EXPECT_EQ(confirmations.size(), 1u) << "closing confirms nothing";

  // Without subscribers a valid confirmation only hides the popup.
  popup->Confirmed.Clear();
  // Clearing removed the fixture's recorder too, so from here only the popup's visibility shows
  // that the press was handled.
  popup->Open("scarf", "Scarf", 5, 3);
  Click(popup->primaryButton);
  EXPECT_FALSE(Visible());
}

// A purchase at 99 disables + while a sale only hides it at its bound. Opening a sale must
// therefore make + interactable again, or it would be visible but dead at 1 of 3.
TEST_F(QuantityPickerTest, ASaleAfterAPurchaseAtTheBoundCanStillStepUp) {
  popup->OpenWithKind("hat_red", "Red Hat", kPrimary, 1);
  popup->SetValue(99);
  ASSERT_EQ(StateOf(popup->increaseButton), Shown::Dead);
  popup->Open("scarf", "Scarf", 5, 3);
  EXPECT_EQ(StateOf(popup->increaseButton), Shown::Live);
  Click(popup->increaseButton);
  EXPECT_EQ(popup->quantity, 2);
}

TEST_F(QuantityPickerTest, AHandlerThatOpensAgainKeepsThePopupOpen) {
  // Reopens only after a purchase, so confirming the sale would not open it once more. The popup
  // must already be hidden when handlers run, since hiding it afterwards would close the sale
  // opened here.
  popup->Confirmed.Add([this](int mode, const std::string&, const std::string&, int) {
    if (mode == 0) popup->Open("scarf", "Scarf", 5, 3);
  });
  popup->OpenWithKind("hat_red", "Red Hat", kPrimary, 10);
  popup->Confirm(kPrimary);
  EXPECT_TRUE(Visible());
  EXPECT_EQ(popup->mode, 1);
  // Just the purchase is recorded, with the quantity 1 it opened with; opening the sale confirms
  // nothing.
  EXPECT_EQ(confirmations, (std::vector<Confirmation>{{0, "hat_red", kPrimary, 1}}));
}

TEST_F(QuantityPickerTest, ShowsAndHidesItsRootWhileTheRootLives) {
  GameObject* host = GameObject::Create("Host", root());
  popup->root = host;
  // The popup's own object is switched on so that the checks below can tell which object Hide acts
  // on. The host is not its parent, so the two flags are independent.
  popup->gameObject()->SetActive(true);
  popup->Hide();
  EXPECT_FALSE(host->activeSelf());
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  popup->Open("scarf", "Scarf", 5, 3);
  EXPECT_TRUE(host->activeSelf());

  // Destroyed at once and not at the end of the frame, so the popup's root reference is already
  // dead when Hide runs. Hide then falls back on the popup's own object.
  Object::DestroyImmediate(host);
  popup->Hide();
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(QuantityPickerTest, APopupThatStartsInactiveOpensVisibleAndWired) {
  // Placed in a screen under an inactive root: it first wakes when the opening shows the root.
  GameObject* screen = MakeRect("Screen", root(), 0, 0, 1280, 720)->gameObject();
  // Must come before the popup is built below, because a component created under an active parent
  // would wake immediately.
  screen->SetActive(false);
  auto* late = content::lists::BuildQuantityPicker(screen->transform())->GetComponent<QuantityPickerPopup>();
  late->root = screen;
  ASSERT_FALSE(late->isAwake());
  int confirmed = 0;
  late->Confirmed.Add([&confirmed](int, const std::string&, const std::string&, int) { ++confirmed; });

  late->OpenWithKind("hat_red", "Red Hat", kPrimary, 10);
  EXPECT_TRUE(late->isAwake());
  EXPECT_TRUE(late->gameObject()->activeInHierarchy()) << "waking during the opening does not hide it again";
  // A second listener on the button would step by two and give 3. The confirmation counter checks
  // the primary button in the same way.
  Click(late->increaseButton);
  EXPECT_EQ(late->quantity, 2);
  Click(late->primaryButton);
  EXPECT_EQ(confirmed, 1) << "each button is wired once";
  // Confirming hides the root, here the whole screen, and not just the popup inside it.
  EXPECT_FALSE(screen->activeSelf());
}

TEST_F(QuantityPickerTest, OpensThroughAPopupHostAboveTheScreen) {
  popup->gameObject()->SetActive(false);
  // The hosted popup is expected one step above this canvas, 4 + 1 = 5. Its own canvas has to
  // override sorting, as a nested canvas otherwise follows its parent's order.
  canvas->sortingOrder = 4;
  auto* host = root()->gameObject()->AddComponent<tessivane::core::PopupHost>();
  host->popupParent = root();
  Ref<GameObject> made = host->Open(Prefab(std::string(content::lists::kQuantityPickerPrefab)));
  ASSERT_TRUE(made);
  auto* hosted = made->GetComponent<QuantityPickerPopup>();
  ASSERT_NE(hosted, nullptr);
  EXPECT_FALSE(made->activeSelf()) << "hidden until a screen opens it";
  EXPECT_TRUE(made->GetComponent<Canvas>()->overrideSorting);
  EXPECT_EQ(made->GetComponent<Canvas>()->sortingOrder, 5);

  int confirmed = 0;
  hosted->Confirmed.Add([&confirmed](int, const std::string&, const std::string&, int q) { confirmed = q; });
  hosted->Open("scarf", "Scarf", 5, 3);
  Click(hosted->increaseButton);
  Click(hosted->primaryButton);
  EXPECT_EQ(confirmed, 2);
}

TEST_F(QuantityPickerTest, MissingSceneReferencesAreSkipped) {
  // Added without the prefab, so the popup has no buttons or labels apart from those assigned
  // below.
  auto* bare = GameObject::Create("Bare", root())->AddComponent<QuantityPickerPopup>();
  // The empty entry comes first, so the update has to skip it and go on to the borrowed label,
  // which then shows 2 times 6, or 12.
  bare->primaryTotalLabels = {Ref<RichText>(), popup->primaryTotalLabels[0]};
  bare->secondaryTotalLabels.clear();
  bare->OpenWithKind("hat_red", "", "coins", 6);
  bare->SetValue(2);
  EXPECT_EQ(popup->primaryTotalLabels[0]->text(), "12");
  bare->Confirm(kPrimary);
  EXPECT_FALSE(bare->gameObject()->activeSelf());
  // Skipping must also be silent: neither an error nor an exception may have been logged by
  // opening, changing the value or confirming.
  EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Exception), 0);
}

}  // namespace
