/*
 * Builds four popups from shared canvas pieces and registers each under its prefab name. The
 * builders follow one path: PopupPanel returns the inner panel and fills in root, the view
 * component goes on root, the controls are made under the panel and stored in the view's fields,
 * and root is returned. No click is bound here; the views get references to the buttons instead.
 * The item pair panel first puts two info assets into Resources, because its name labels read them
 * while it is being built.
 */
#include "content/panels/PlayerActionPanels.h"

#include <memory>
#include <string>

#include "content/CanvasPieces.h"
#include "engine/Engine.h"
#include "engine/text/RichText.h"
#include "engine/ui/RichInputField.h"
#include "engine/ui/UI.h"
#include "tessivane/core/data/InfoAsset.h"
#include "tessivane/core/widgets/ItemDescriptionText.h"
#include "tessivane/screens/panels/ItemPairPanel.h"
#include "tessivane/screens/panels/ItemPairTexts.h"
#include "tessivane/screens/panels/OptionRequestPanel.h"
#include "tessivane/screens/panels/PasswordChangePanel.h"
#include "tessivane/screens/panels/PointsExchangePanel.h"

namespace content::panels {

using engine::Button;
using engine::CanvasRichText;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
namespace game = tessivane::panels;

namespace {

// The two items' info assets with a picture each, made once per player.
void AddItemPairAssets() {
  // The path serves both as the key in Resources and as the info asset's own name.
  struct Item {
    std::string_view path;
    const char* displayName;
    const char* description;
    Color colour;
  };
  for (const Item& item :
       {Item{game::kItemPairFirstItemPath, "Storm Lantern", "Burns through any weather.", {0.95f, 0.75f, 0.3f, 1}},
        Item{game::kItemPairSecondItemPath, "Brass Compass", "Always points home.", {0.7f, 0.55f, 0.25f, 1}}}) {
    // An asset already stored under the path is kept, so building the panel again makes no second
    // texture, sprite or asset.
    if (engine::Resources::Load<tessivane::core::InfoAsset>(item.path) != nullptr) continue;
    auto* texture = engine::NewObject<engine::Texture2D>(4, 4);
    // All sixteen texels get the item's colour, and Apply follows the last write so that it covers
    // them all.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, item.colour);
    texture->Apply();
    auto sprite = engine::Sprite::Make(texture, engine::Rect(0, 0, 4, 4), {0.5f, 0.5f});
    // The icon has a key of its own, the item's path with _icon added, because the path itself is
    // the key of the info asset.
    const std::string iconName = std::string(item.path) + "_icon";
    sprite->name = iconName;
    // Resources takes over the sprite here and hands back a plain pointer for the asset to keep.
    // The local variable is moved from, so anything set on the sprite, such as its name, has to be
    // set before this.
    engine::Sprite* icon = engine::Resources::Add(iconName, std::move(sprite));
    auto asset = std::make_unique<tessivane::core::InfoAsset>();
    asset->name = std::string(item.path);
    asset->displayName = item.displayName;
    asset->description = item.description;
    asset->icon = icon;
    // Stored last, with its fields filled: from here on the check at the top of the loop finds the
    // asset and skips the item.
    engine::Resources::Add(std::string(item.path), std::move(asset));
  }
}

}  // namespace

GameObject* BuildItemPairPanel(Transform* parent) {
  // Has to run before the columns are made, since they load these assets by path.
  AddItemPairAssets();
  GameObject* root = nullptr;
  Transform* panel = PopupPanel("ItemPairPanel", parent, {600, 440}, root);
  auto* view = root->AddComponent<game::ItemPairPanel>();
  WrappedLabel("Title", panel, {0, 180}, {500, 50}, 30, "Two gifts");

  // Lets one loop build both halves of the panel. Each pointer leads to the field of the view in
  // which that column's new control is stored.
  struct Side {
    float x;
    const char* name;
    std::string_view path;
    engine::Ref<engine::Component>* eligibleMark;
    engine::Ref<engine::Component>* ineligibleMark;
    engine::Ref<Button>* button;
    engine::Ref<GameObject>* doneMark;
    engine::Ref<engine::Image>* image;
  };
  for (const Side& side :
       {Side{-140, "First", game::kItemPairFirstItemPath, &view->firstEligibleMark, &view->firstIneligibleMark,
             &view->firstButton, &view->firstDoneMark, &view->firstImage},
        Side{140, "Second", game::kItemPairSecondItemPath, &view->secondEligibleMark, &view->secondIneligibleMark,
             &view->secondButton, &view->secondDoneMark, &view->secondImage}}) {
    // With centres at -140 and 140 and a width of 240, the columns span -260 to -20 and 20 to 260,
    // which leaves 40 between them.
    Transform* column = CentredRect(side.name, panel, {side.x, -10}, {240, 320})->transform();
    auto* image = CentredRect("Picture", column, {0, 80}, {120, 120})->gameObject()->AddComponent<engine::Image>();
    image->gameObject()->AddComponent<tessivane::core::ItemDescriptionText>();
    *side.image = image;
    // The gift's name under its picture; its description stays the picture's tooltip.
    const auto* info = engine::Resources::Load<tessivane::core::InfoAsset>(side.path);
    // If the asset can't be loaded, the label stays empty and the column is still built.
    PlainLabel("Name", column, {0, 2}, {220, 32}, 22, info != nullptr ? info->displayName : std::string());
    *side.eligibleMark = WrappedLabel("Eligible", column, {0, -36}, {220, 32}, 18, "Ready to claim");
    *side.ineligibleMark = WrappedLabel("Ineligible", column, {0, -36}, {220, 32}, 18, "Not yet available");
    *side.button = CaptionButton("Claim", column, {0, -100}, {160, 50}, palette::kConfirmButton, "Claim");
    // The done mark has the claim button's place and size, so it is hidden until it is to stand in
    // for the button.
    GameObject* done = WrappedLabel("Done", column, {0, -100}, {160, 50}, 22, "Claimed")->gameObject();
    done->SetActive(false);
    *side.doneMark = done;
  }
  // Until the server says otherwise only the first item is offered.
  view->secondButton->gameObject()->SetActive(false);
  view->closeButton = CaptionButton("Close", panel, {275, 195}, {40, 40}, palette::kPanelButton, "X");
  // The label and the two buttons are fields of the view that the call fills in; the returned box
  // goes into a fourth.
  view->confirmBox = ConfirmationBox(panel, view->confirmLabel, view->confirmYesButton, view->confirmNoButton);
  return root;
}

GameObject* BuildOptionRequestPanel(Transform* parent) {
  GameObject* root = nullptr;
  Transform* panel = PopupPanel("OptionRequestPanel", parent, {640, 460}, root);
  auto* view = root->AddComponent<game::OptionRequestPanel>();
  WrappedLabel("Title", panel, {0, 195}, {500, 50}, 30, "Gem offers");
  // The sandbox's prices (sandbox/fixtures/panels/panels_options.json).
  struct Offer {
    int32_t coins;
    int32_t gems;
    bool marked;
  };
  // Row i here belongs to options[i] and buttons[i] below, so the three arrays must keep the same
  // order and the same six entries.
  const Offer offers[] = {{100, 10, false},  {250, 28, false},   {500, 60, false},
                          {1000, 130, true}, {2500, 350, false}, {50, 15, true}};
  game::PanelOption* options[] = {&view->option1, &view->option2, &view->option3,
                                  &view->option4, &view->option5, &view->option6};
  engine::Ref<Button>* buttons[] = {&view->optionButton1, &view->optionButton2, &view->optionButton3,
                                    &view->optionButton4, &view->optionButton5, &view->optionButton6};
  for (int i = 0; i < 6; ++i) {
    // The view's option and the button's caption are both made from this one row, so the amounts a
    // player reads match those the view starts with.
    const Offer& offer = offers[i];
    *options[i] = {offer.coins, offer.gems, offer.marked, 0};
    // Three columns by two rows: i % 3 picks x from -200, 0 and 200, and the integer division i /
    // 3 picks y from 80 and -70. For i = 4 that is the middle column of the lower row, {0, -70}.
    const Vector2 at{-200.0f + 200.0f * static_cast<float>(i % 3), 80.0f - 150.0f * static_cast<float>(i / 3)};
    *buttons[i] = CaptionButton("Offer" + std::to_string(i + 1), panel, at, {180, 120},
                                offer.marked ? palette::kConfirmButton : palette::kPanelButton,
                                std::to_string(offer.gems) + " gems\n" + std::to_string(offer.coins) + " coins");
  }
  view->closeButton = CaptionButton("Close", panel, {295, 205}, {40, 40}, palette::kPanelButton, "X");
  view->confirmBox = ConfirmationBox(panel, view->confirmLabel, view->confirmYesButton, view->confirmNoButton);
  return root;
}

GameObject* BuildPointsExchangePanel(Transform* parent) {
  GameObject* root = nullptr;
  Transform* panel = PopupPanel("PointsExchangePanel", parent, {640, 460}, root);
  auto* view = root->AddComponent<game::PointsExchangePanel>();
  WrappedLabel("Title", panel, {0, 195}, {500, 50}, 30, "Exchange points");
  view->pointsLabel = WrappedLabel("Points", panel, {-150, 145}, {260, 40}, 24);
  view->balanceLabel = WrappedLabel("Balance", panel, {150, 145}, {260, 40}, 24);
  // The amounts are fixed text and nothing here works them out, so a changed rate has to be
  // written in by hand. captions[i] and places[i] describe the same button.
  const char* captions[] = {"100 points\n100 gems", "200 points\n220 gems", "500 points\n575 gems",
                            "1000 points\n1200 gems", "2000 points\n2500 gems"};
  // Three over two, wide enough that each amount keeps to one line.
  const Vector2 places[] = {{-200, 60}, {0, 60}, {200, 60}, {-100, -30}, {100, -30}};
  for (int i = 0; i < 5; ++i) {
    const Vector2 at = places[i];
    // The mark sits behind the button and shows around it.
    GameObject* mark = CentredRect("Selected" + std::to_string(i + 1), panel, at, {192, 82})->gameObject();
    // The mark measures 192 by 82 and the button 180 by 70 around the same centre, so 6 units of
    // the mark show on each side.
    mark->AddComponent<engine::Image>()->SetColor(palette::kBarFill);
    // One mark and one button are pushed in each pass, so an index means the same option in both
    // lists.
    view->optionHighlights.push_back(mark);
    view->optionButtons.push_back(CaptionButton("Exchange" + std::to_string(i + 1), panel, at, {180, 70},
                                                palette::kPanelButton, captions[i]));
  }
  view->askButton = CaptionButton("Ask", panel, {0, -135}, {200, 50}, palette::kConfirmButton, "Exchange");
  view->closeButton = CaptionButton("Close", panel, {295, 205}, {40, 40}, palette::kPanelButton, "X");
  view->confirmBox = ConfirmationBox(panel, view->confirmLabel, view->confirmYesButton, view->confirmNoButton);
  return root;
}

// The three fields of the password panel go through here, so they share one size and font and none
// can miss the Password content type.
engine::RichInputField* PasswordField(const std::string& name, Transform* parent, Vector2 at, const char* hint) {
  return InputField(name, parent, at, {360, 44}, hint, 22, engine::RichInputField::ContentType::Password);
}

GameObject* BuildPasswordChangePanel(Transform* parent) {
  GameObject* root = nullptr;
  Transform* panel = PopupPanel("PasswordChangePanel", parent, {480, 400}, root);
  auto* view = root->AddComponent<game::PasswordChangePanel>();
  WrappedLabel("Title", panel, {0, 160}, {400, 50}, 30, "Change password");
  view->oldPasswordInput = PasswordField("OldPassword", panel, {0, 90}, "Current password");
  view->newPasswordInput = PasswordField("NewPassword", panel, {0, 30}, "New password");
  view->confirmPasswordInput = PasswordField("ConfirmPassword", panel, {0, -30}, "New password again");
  // This is a label and checks nothing; it has to be kept in step by hand with the rules a new
  // password must meet.
  WrappedLabel("Rules", panel, {0, -85}, {420, 50}, 16,
               "At least 8 characters, with a lower-case letter, an upper-case letter, a digit and a symbol.");
  view->submitButton = CaptionButton("Submit", panel, {0, -150}, {200, 50}, palette::kConfirmButton, "Change");
  view->closeButton = CaptionButton("Close", panel, {215, 175}, {40, 40}, palette::kPanelButton, "X");
  return root;
}

void RegisterPlayerActionPanels() {
  // The builders are passed on as functions and not called, so no panel is made at this point.
  engine::Prefab::Register(std::string(kItemPairPanelPrefab), BuildItemPairPanel);
  engine::Prefab::Register(std::string(kOptionRequestPanelPrefab), BuildOptionRequestPanel);
  engine::Prefab::Register(std::string(kPointsExchangePanelPrefab), BuildPointsExchangePanel);
  engine::Prefab::Register(std::string(kPasswordChangePanelPrefab), BuildPasswordChangePanel);
}

}  // namespace content::panels
