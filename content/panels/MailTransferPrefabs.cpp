/*
 * Builds the object trees of the mail and transfer popups and of the rows they list, and registers
 * each builder under its prefab name. A popup builder puts its screen component on the root, lays
 * the pieces out on the inner panel and stores them in the component's fields. Popups and rows
 * refer to one another by prefab name instead of calling each other's builders, which lets the
 * mailbox and the mail detail lead to each other without nesting one tree in the other.
 */
#include "content/panels/MailTransferPrefabs.h"

#include <string>

#include "content/CanvasPieces.h"
#include "content/appearance/LookCardPrefabs.h"
#include "engine/Engine.h"
#include "engine/render/SortingLayer.h"
#include "engine/text/RichText.h"
#include "engine/ui/RichInputField.h"
#include "engine/ui/UI.h"
#include "tessivane/screens/panels/MailDetailPopup.h"
#include "tessivane/screens/panels/MailboxScreen.h"
#include "tessivane/screens/panels/MailboxTexts.h"
#include "tessivane/screens/panels/TransferScreen.h"
#include "tessivane/screens/panels/TransferTexts.h"

namespace content::panels {

using engine::Button;
using engine::CanvasRichText;
using engine::Color;
using engine::GameObject;
using engine::Prefab;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
namespace game = tessivane::panels;

namespace {

// A string_view does not turn into a std::string by itself, so the copy is spelled out once here.
Prefab Named(std::string_view name) { return Prefab(std::string(name)); }

// A column that stacks its children from the top.
Transform* Column(const std::string& name, Transform* parent, Vector2 at, Vector2 size, float spacing) {
  // The layout group places the children, so the positions their builders set do not matter inside
  // a column, but their sizes do.
  GameObject* column = CentredRect(name, parent, at, size)->gameObject();
  auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = spacing;
  layout->childControlHeight = false;
  layout->childControlWidth = false;
  layout->childForceExpandHeight = false;  // rows keep their height, one under another
  return column->transform();
}

}  // namespace

// PopupPanel fills in root through its reference parameter and returns the inner panel. The screen
// component goes on the root, which is the object handed back, while everything visible goes under
// the panel.
GameObject* BuildMailbox(Transform* parent) {
  GameObject* root = nullptr;
  Transform* panel = PopupPanel("Mailbox", parent, {600, 480}, root);
  auto* screen = root->AddComponent<game::MailboxScreen>();
  WrappedLabel("Heading", panel, {0, 205}, {400, 50}, 30, "Mailbox");
  // Three mail rows of 90 with two gaps of 8 take 286 of the 300 units; a fourth would run past
  // the column into the page buttons. Changing the row height in BuildMailRow means changing this
  // too.
  screen->rowParent = Column("Rows", panel, {0, 20}, {560, 300}, 8);
  screen->rowPrefab = Named(kMailRowPrefab);
  screen->detailPopupPrefab = Named(kMailDetailPrefab);
  screen->prevButton = CaptionButton("Previous", panel, {-180, -200}, {120, 44}, palette::kPanelButton, "<");
  screen->nextButton = CaptionButton("Next", panel, {180, -200}, {120, 44}, palette::kPanelButton, ">");
  screen->pageLabel = WrappedLabel("Page", panel, {0, -200}, {220, 44}, 22);
  // This button has no field in the screen; it is tied to the component by method name. The
  // compiler does not check the string, so renaming the method means changing it here as well.
  CaptionButton("Close", panel, {275, 215}, {40, 40}, palette::kPanelButton, "X")
      ->onClick.AddPersistentListener(screen, "ClosePopup");
  return root;
}

// The row has no component that holds its labels, so the children take their object names from the
// shared path constants. Rename them there, not here.
GameObject* BuildMailRow(Transform* parent) {
  GameObject* row = CentredRect("MailRow", parent, {0, 0}, {560, 90})->gameObject();
  auto* image = row->AddComponent<engine::Image>();
  image->SetColor(palette::kListRow);
  // The row itself is the button, with its own background as the target graphic, so the whole 560
  // by 90 area belongs to it.
  row->AddComponent<Button>()->targetGraphic = image;
  WrappedLabel(std::string(game::kMailRowTitlePath), row->transform(), {-40, 18}, {440, 40}, 24);
  WrappedLabel(std::string(game::kMailRowDatePath), row->transform(), {-40, -22}, {440, 30}, 18);
  // The badge covers x from 230 to 260: clear of the title, which ends at 180, and inside the
  // row's edge at 280.
  GameObject* badge =
      CentredRect(std::string(game::kMailRowBadgePath), row->transform(), {245, 20}, {30, 30})->gameObject();
  badge->AddComponent<engine::Image>()->SetColor(palette::kNotice);
  return row;
}

// Labels are created without text and left for the popup component to fill through its fields. The
// three buttons at the bottom are 160 wide and 190 apart, which leaves gaps of 30.
GameObject* BuildMailDetail(Transform* parent) {
  GameObject* root = nullptr;
  Transform* panel = PopupPanel("MailDetail", parent, {600, 520}, root);
  auto* popup = root->AddComponent<game::MailDetailPopup>();
  popup->titleLabel = WrappedLabel("Title", panel, {0, 220}, {520, 50}, 30);
  popup->sentAtLabel = WrappedLabel("SentAt", panel, {0, 180}, {520, 30}, 18);
  popup->bodyLabel = WrappedLabel("Body", panel, {0, 80}, {540, 160}, 22);
  GameObject* attachments = CentredRect("Attachments", panel, {0, -80}, {540, 120})->gameObject();
  auto* layout = attachments->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = 8;
  layout->childControlHeight = false;
  layout->childControlWidth = false;
  popup->attachmentRow = attachments;
  popup->attachmentPrefab = Named(content::appearance::kItemRowPrefab);
  popup->claimButton = CaptionButton("Claim", panel, {-190, -210}, {160, 50}, palette::kConfirmButton, "Claim");
  popup->deleteButton = CaptionButton("Delete", panel, {0, -210}, {160, 50}, palette::kCancelButton, "Delete");
  popup->backButton = CaptionButton("Back", panel, {190, -210}, {160, 50}, palette::kPanelButton, "Back");
  // Holds the mailbox by name, the counterpart of detailPopupPrefab in BuildMailbox.
  popup->backPopupPrefab = Named(kMailboxPrefab);
  return root;
}

GameObject* BuildTransferScreen(Transform* parent) {
  // The confirmation box sorts on a layer of its own, in front of what exists (kept when it exists).
  engine::SortingLayer::Add(game::kTransferSortingLayer);
  GameObject* root = nullptr;
  Transform* panel = PopupPanel("Transfer", parent, {620, 560}, root);
  auto* screen = root->AddComponent<game::TransferScreen>();
  WrappedLabel("Heading", panel, {0, 245}, {400, 50}, 30, "Send tokens");
  WrappedLabel("BalanceCaption", panel, {-120, 195}, {200, 40}, 22, "Balance");
  screen->balanceLabel = WrappedLabel("Balance", panel, {100, 195}, {240, 40}, 26);
  screen->recipientInput = InputField("Recipient", panel, {-130, 135}, {240, 44}, "Player id");
  screen->amountInput = InputField("Amount", panel, {130, 135}, {240, 44}, "Amount");
  screen->submitButton = CaptionButton("Submit", panel, {0, 75}, {200, 50}, palette::kConfirmButton, "Send");
  screen->closeButton = CaptionButton("Close", panel, {285, 255}, {40, 40}, palette::kPanelButton, "X");
  PlainLabel("HistoryCaption", panel, {0, 20}, {400, 36}, 22, "Past transfers");
  // The width matches the 580 of a history row. Six rows of 32 with gaps of 4 take 212 of the 240
  // units; a seventh would need 248.
  screen->historyParent = Column("History", panel, {0, -120}, {580, 240}, 4);
  screen->historyRowPrefab = Named(kTransferHistoryRowPrefab);

  GameObject* box = CentredRect("ConfirmBox", panel, {0, 0}, {420, 260})->gameObject();
  box->AddComponent<engine::Image>()->SetColor(palette::kMessageBox);
  // The box sorts through a canvas of its own, and a nested canvas needs its own raycaster for the
  // buttons under it to receive the pointer.
  box->AddComponent<engine::Canvas>();
  box->AddComponent<engine::GraphicRaycaster>();
  screen->confirmBox = box;
  // Shares its object name with the amount input but has another parent; tell the two apart by the
  // screen's fields, not by name.
  screen->confirmAmountLabel = WrappedLabel("Amount", box->transform(), {0, 85}, {380, 40}, 24);
  screen->confirmNameLabel = WrappedLabel("Name", box->transform(), {0, 40}, {380, 40}, 28);
  screen->confirmIdLabel = WrappedLabel("Id", box->transform(), {0, 0}, {380, 30}, 20);
  screen->confirmButton = CaptionButton("Confirm", box->transform(), {-100, -80}, {160, 50},
                                        palette::kConfirmButton, "Send");
  screen->cancelButton = CaptionButton("Cancel", box->transform(), {100, -80}, {160, 50}, palette::kCancelButton,
                                       "Cancel");
  // The box lies over the middle of the panel, so it has to start hidden or it would cover the
  // form and the history.
  box->SetActive(false);
  return root;
}

// The label sits on the row object itself, so it can be fetched from the row without looking up a
// child. Its text is left unset here.
GameObject* BuildTransferHistoryRow(Transform* parent) {
  GameObject* row = CentredRect("TransferRow", parent, {0, 0}, {580, 32})->gameObject();
  auto* label = row->AddComponent<CanvasRichText>();
  label->SetFontSize(18);
  label->SetAlignment(engine::TextAlignment::Left);
  return row;
}

// The names are the same constants the builders above pass to Named, so a prefab dropped from this
// list would leave those references with nothing to build.
void RegisterMailAndTransferPrefabs() {
  Prefab::Register(std::string(kMailboxPrefab), BuildMailbox);
  Prefab::Register(std::string(kMailRowPrefab), BuildMailRow);
  Prefab::Register(std::string(kMailDetailPrefab), BuildMailDetail);
  Prefab::Register(std::string(kTransferPrefab), BuildTransferScreen);
  Prefab::Register(std::string(kTransferHistoryRowPrefab), BuildTransferHistoryRow);
}

}  // namespace content::panels
