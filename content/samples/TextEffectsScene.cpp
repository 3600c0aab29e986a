/*
 * Lays out a showcase of text effects in one scene, with captions beside running samples in two
 * columns and a second camera view in the lower right. Small helpers place world labels and canvas
 * controls by the same row coordinates, so both kinds line up on screen. World objects get the
 * showcase's height added, while canvas objects are placed from the middle of the canvas. Samples
 * that need settings when they wake are built on an inactive object, filled in and then switched
 * on. Screen size, materials and the popup prefab are prepared before the columns that use them.
 */
#include "content/samples/TextEffectsScene.h"

#include <memory>
#include <string>
#include <vector>

#include "content/CanvasPieces.h"
#include "content/core/ServicesScene.h"
#include "engine/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichInputField.h"
#include "engine/ui/Scrollbar.h"
#include "tessivane/core/system/DisplaySettings.h"
#include "tessivane/samples/text/Animators.h"
#include "tessivane/samples/text/CharacterJitter.h"
#include "tessivane/samples/text/CharacterZoom.h"
#include "tessivane/samples/text/ChatLogPanel.h"
#include "tessivane/samples/text/CornerReadouts.h"
#include "tessivane/samples/text/CurveBender.h"
#include "tessivane/samples/text/EntryFilters.h"
#include "tessivane/samples/text/FloatingCountdown.h"
#include "tessivane/samples/text/HoverEffects.h"
#include "tessivane/samples/text/LabelSpawners.h"
#include "tessivane/samples/text/LineShake.h"
#include "tessivane/samples/text/RandomCharacterTint.h"
#include "tessivane/samples/text/TextReveal.h"
#include "tessivane/samples/text/TextSelection.h"
#include "tessivane/samples/text/UpdateBenchmarks.h"
#include "tessivane/samples/text/UpdateBenchmarksTexts.h"

namespace content::samples {
namespace {

using namespace engine;
using namespace tessivane::samples;

// The showcase is laid out for a 1920 x 1080 screen, one world unit to a pixel. It stands high above
// the origin, where the label spawners and the font stack put what they make; the stage camera shows
// those in a cell of its own.
constexpr float kCentreY = 4000.0f;
// Half of the 1080 units the main camera shows from top to bottom. The stage cell's conversion to
// a view rectangle relies on it as well.
constexpr float kHalfHeight = 540.0f;
constexpr float kCaptionFontSize = 20.0f;
constexpr float kSampleFontSize = 28.0f;
// Fifteen rows fit below the title: row 14 lies at 420 - 14 x 58 = -392, well above the lower edge
// at -540.
constexpr float kRowHeight = 58.0f;
constexpr float kFirstRowY = 420.0f;
constexpr float kLeftCaptionX = -930.0f;
constexpr float kLeftSampleX = -680.0f;
constexpr float kRightCaptionX = 20.0f;
constexpr float kRightSampleX = 270.0f;
constexpr float kSampleWidth = 660.0f;
constexpr float kCaptionWidth = 240.0f;
// The stage cell, in screen units from the middle.
const Rect kStageCell{20.0f, -525.0f, 920.0f, 200.0f};
constexpr const char* kPopupPrefab = "Samples/Showcase/LinkPopup";

// The showcase's own look: it samples the engine's text, apart from the game's screens.
const Color kCaptionColour(0.62f, 0.66f, 0.75f, 1);
const Color kControlColour(0.3f, 0.45f, 0.7f, 1);

// Counts down from row 0 at 420, so row 3 is at 420 - 174 = 246. The result is measured from the
// middle of the screen; world positions still need kCentreY added.
float RowY(int row) { return kFirstRowY - kRowHeight * static_cast<float>(row); }

// An object of a row at (x, y) from the screen's middle. It has its rectangle transform from the
// start: a label waking on a plain transform would replace it, and the place with it.
GameObject* RowPoint(const std::string& name, float x, float y) {
  // The one place where row coordinates become world coordinates, so callers pass plain screen
  // positions and must not add kCentreY themselves.
  GameObject* go = GameObject::Create(name);
  go->AddComponent<RectTransform>()->SetPosition(Vector3(x, kCentreY + y, 0));
  return go;
}

// The pivot at the left middle makes x the text's left edge and y the middle of its row. Wrapping
// is off, so a long text runs on past its width instead of dropping into the row below.
WorldRichText* WorldLabel(const std::string& name, const std::string& text, float x, float y, float width,
                          float fontSize) {
  GameObject* go = RowPoint(name, x, y);
  auto* label = go->AddComponent<WorldRichText>();
  label->SetPivot({0, 0.5f});
  label->SetRectSize({width, kRowHeight - 8});
  label->SetFontSize(fontSize);
  label->SetAlignment(TextAlignment::Left);
  label->SetTextWrappingMode(TextWrappingMode::NoWrap);
  label->SetText(text);
  return label;
}

void Caption(const std::string& text, float x, float y) {
  WorldLabel("Caption: " + text, text, x, y, kCaptionWidth, kCaptionFontSize)->SetColor(kCaptionColour);
}

// A row of the left column: its caption and the sample's world label.
WorldRichText* LeftRow(int row, const std::string& caption, const std::string& text) {
  // Caption and sample share one y. The sample's label is returned so that the caller can put the
  // effect on its object.
  Caption(caption, kLeftCaptionX, RowY(row));
  return WorldLabel(caption, text, kLeftSampleX, RowY(row), kSampleWidth, kSampleFontSize);
}

// The canvas counterpart of WorldLabel's placing: the same left middle pivot, with the position
// relative to the parent, so a canvas sample lines up with its world caption.
RectTransform* CanvasRect(const std::string& name, Transform* parent, Vector2 leftMiddle, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rect = go->AddComponent<RectTransform>();
  rect->SetPivot({0, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(leftMiddle);
  return rect;
}

// Unlike WorldLabel it leaves the wrapping mode alone, so the size passed in should allow for the
// text.
CanvasRichText* CanvasLabel(const std::string& name, Transform* parent, Vector2 leftMiddle, Vector2 size,
                            const std::string& text, float fontSize = kSampleFontSize) {
  auto* label = CanvasRect(name, parent, leftMiddle, size)->gameObject()->AddComponent<CanvasRichText>();
  label->SetFontSize(fontSize);
  label->SetAlignment(TextAlignment::Left);
  label->SetText(text);
  return label;
}

// A filled box with a label inside it, as input fields, dropdowns and buttons show their text.
CanvasRichText* BoxText(Transform* box, const std::string& name, const std::string& text, Color colour) {
  // Stretched to the box with a margin of 8 at the sides and 2 above and below: a 150 x 40
  // dropdown leaves 134 x 36 for its text. Resizing the box resizes the label too.
  GameObject* go = GameObject::Create(name, box);
  auto* rect = go->AddComponent<RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetOffsetMin({8, 2});
  rect->SetOffsetMax({-8, -2});
  auto* label = go->AddComponent<CanvasRichText>();
  label->SetFontSize(20);
  label->SetAlignment(TextAlignment::Left);
  label->SetColor(colour);
  label->SetText(text);
  return label;
}

RichInputField* Field(const std::string& name, Transform* parent, Vector2 leftMiddle, float width,
                      const std::string& hint) {
  // The shared builder places a field by its centre. Moving the pivot to the left middle and then
  // setting the position makes leftMiddle mean the same here as in CanvasRect.
  RichInputField* field = content::InputField(name, parent, {0, 0}, {width, 40}, hint, 20);
  auto* rect = field->GetComponent<RectTransform>();
  rect->SetPivot({0, 0.5f});
  rect->SetAnchoredPosition(leftMiddle);
  return field;
}

Dropdown* Choice(const std::string& name, Transform* parent, Vector2 leftMiddle,
                 const std::vector<std::string>& options) {
  RectTransform* rect = CanvasRect(name, parent, leftMiddle, {150, 40});
  rect->gameObject()->AddComponent<Image>()->SetColor(kControlColour);
  auto* dropdown = rect->gameObject()->AddComponent<Dropdown>();
  // The empty caption label is handed over before the options are added, so the dropdown already
  // has a place to show its choice when they arrive.
  dropdown->captionText = BoxText(rect, "Label", "", Color::white());
  dropdown->AddOptions(options);
  return dropdown;
}

// A material of the label's own, so a sample that changes it leaves every other label alone.
void OwnMaterial(RichText& label) { label.SetFontSharedMaterial(label.fontMaterial()); }

// The materials the update benchmarks switch to, when the install ships none.
void EnsureBenchmarkMaterials() {
  // A material that already loads under its path is kept, whether it was shipped or added by an
  // earlier visit to the scene, so repeated calls add nothing.
  for (std::string_view path : {kBenchmarkMaterialPathA, kBenchmarkMaterialPathB}) {
    if (Resources::Load<Material>(path) != nullptr) continue;
    // Copying the default font's material gives the benchmarks one that suits text. Without a
    // default font the sprite shader serves, so both paths end up with a material either way.
    Material* base = RichText::DefaultFont() != nullptr ? RichText::DefaultFont()->material.get() : nullptr;
    auto material = base != nullptr ? std::make_unique<Material>(*base)
                                    : std::make_unique<Material>(Shader::Find("Sprites/Default"));
    // Named before the next statement, which moves ownership to Resources and leaves this pointer
    // empty.
    material->name = std::string(path);
    Resources::Add(std::string(path), std::move(material));
  }
}

void RegisterLinkPopup() {
  // The scene's builder can run more than once, while the prefab has to be registered a single
  // time.
  if (Prefab::Has(kPopupPrefab)) return;
  Prefab::Register(kPopupPrefab, [](Transform* parent) {
    // The root marks the point and the box hangs off it: with its pivot at the lower left, the box
    // begins 12 to the right and 12 above.
    GameObject* root = GameObject::Create("Link popup", parent);
    root->AddComponent<RectTransform>();
    // Above and right of the pointer, so the pointer stays on the label it came from.
    GameObject* box = GameObject::Create("Box", root->transform());
    auto* rect = box->AddComponent<RectTransform>();
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({220, 36});
    rect->SetAnchoredPosition({12, 12});
    box->AddComponent<Image>()->SetColor(Color(0.1f, 0.1f, 0.14f, 0.95f));
    BoxText(rect, "Text", "", Color::white());
    return root;
  });
}

// Gives the corner instructions room for their text once they made their label: the label they
// make is sized for a camera a few units across, and this one is 1920.
class CornerTextRoom : public MonoBehaviour {
 public:
  // Works in Start rather than at creation, because the label is made by CornerInstructions and
  // not by the scene. If the component or its label is absent, nothing is changed.
  void Start() override {
    auto* instructions = GetComponent<CornerInstructions>();
    if (instructions == nullptr || !instructions->label) return;
    instructions->label->SetRectSize({900, 56});
    instructions->label->SetFontSize(20);
    instructions->label->SetColor(kCaptionColour);
  }
};

// Gives the canvas frame-rate readout room for its two lines once it made its label: its rectangle
// is the canvas's default, narrower than a reading at its font size.
class CanvasReadoutRoom : public MonoBehaviour {
 public:
  // Reads the label from the readout on the same object, so both components have to sit together.
  // Without a readout or label it does nothing.
  void Start() override {
    auto* readout = GetComponent<UiFrameRateReadout>();
    if (readout == nullptr || !readout->label) return;
    readout->label->SetRectSize({260, 100});
  }
};

// Widens the floating countdown's label once it made it: a rectangle three units wide, in a scene of
// one unit to a pixel, broke a two-digit count into two lines.
class CountdownRoom : public MonoBehaviour {
 public:
  // Looks for the countdown on its own object and resizes only the floating label, leaving its
  // font size and colour as the countdown set them.
  void Start() override {
    auto* countdown = GetComponent<FloatingCountdown>();
    if (countdown == nullptr || !countdown->floatingLabel) return;
    countdown->floatingLabel->SetRectSize({80, 32});
  }
};

// Sets up two views of one world. The main camera sees y from 3460 to 4540, so the objects around
// the origin appear in the stage camera's cell alone.
void BuildCameras() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  // Stands 1000 in front of the labels at z = 0, which puts them halfway to the far plane at 2000.
  cameraObject->transform()->SetPosition(Vector3(0, kCentreY, -1000));
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographic = true;
  // An orthographic size is half the visible height: 540 gives 1080 units over the screen, one to
  // a pixel at the intended resolution.
  camera->orthographicSize = kHalfHeight;
  camera->farClipPlane = 2000;
  camera->backgroundColor = Color(0.08f, 0.08f, 0.12f, 1);

  // Looks at the origin from a height; the orbit rig on it turns it with the pointer.
  GameObject* stageObject = GameObject::Create("Stage Camera");
  auto* stage = stageObject->AddComponent<Camera>();
  // A higher depth draws later, so the stage view lies over the main picture in its cell.
  stage->depth = 1;
  stage->fieldOfView = 50;
  stage->farClipPlane = 2000;
  stage->backgroundColor = Color(0.13f, 0.14f, 0.2f, 1);
  // Turns the cell from units around the middle into fractions of the screen measured from the
  // lower left: x is (20 + 960) / 1920, about 0.51, and y is (-525 + 540) / 1080, about 0.014.
  // Width and height need scaling only.
  stage->rect = Rect((kStageCell.x + 960.0f) / 1920.0f, (kStageCell.y + kHalfHeight) / 1080.0f,
                     kStageCell.width / 1920.0f, kStageCell.height / 1080.0f);
  // Switched off while the rig is added, so that it wakes with its target, distances and pitch
  // already set.
  stageObject->SetActive(false);
  auto* rig = stageObject->AddComponent<OrbitCameraRig>();
  rig->target = GameObject::Create("Stage Centre")->transform();
  rig->distance = 420;
  rig->maxDistance = 1200;
  rig->pitch = 30;
  stageObject->SetActive(true);
}

// Rows 0 to 9 each hang an effect on a ready label. The later rows place a bare object instead and
// let the component on it supply the text.
void BuildLeftColumn() {
  LeftRow(0, "Character jitter", "Every character jitters on its own")
      ->gameObject()
      ->AddComponent<CharacterJitter>();
  LeftRow(1, "Line shake", "The whole line shakes as one")->gameObject()->AddComponent<LineShake>();
  LeftRow(2, "Pulse and tilt", "Each character pulses and the line tilts")
      ->gameObject()
      ->AddComponent<PulseLineShake>();
  LeftRow(3, "Character zoom", "The largest characters come to the front")
      ->gameObject()
      ->AddComponent<CharacterZoom>();
  // A flat row between the zoom and the curve: the zoom's largest characters reach past their row,
  // and the curve's crest past its own.
  LeftRow(4, "Character tint", "One character after another changes colour")
      ->gameObject()
      ->AddComponent<RandomCharacterTint>();
  LeftRow(5, "Curve and slant", "This line follows a curve, slanted")
      ->gameObject()
      ->AddComponent<CurveShearBender>();
  LeftRow(6, "Curve bender", "This line bends along two humps")->gameObject()->AddComponent<CurveBender>();

  GameObject* typewriter = LeftRow(7, "Typewriter", "")->gameObject();
  // Both texts have to be in place when the reveal wakes, so the object is off while they are
  // assigned.
  typewriter->SetActive(false);
  auto* reveal = typewriter->AddComponent<TypewriterReveal>();
  reveal->firstText = "These words appear one character at a time.";
  reveal->secondText = "Then another text takes the line for a moment.";
  typewriter->SetActive(true);
  LeftRow(8, "Console reveal", "A console prints one more character every frame")
      ->gameObject()
      ->AddComponent<ConsoleReveal>();
  LeftRow(9, "Hover recolour", "Point at a word to colour it; Shift: a letter")
      ->gameObject()
      ->AddComponent<HoverRecolourer>();

  // The countdown takes rows 10 and 11. Half a row below row 10, at -160 - 29 = -189, the caption
  // is centred between them.
  Caption("Floating countdown", kLeftCaptionX, RowY(10) - kRowHeight / 2);
  GameObject* countdown = RowPoint("Floating countdown", kLeftSampleX + 80, RowY(11) - 20);
  countdown->AddComponent<FloatingCountdown>();
  // Has to share the object with FloatingCountdown, since that is where it looks for the label to
  // widen.
  countdown->AddComponent<CountdownRoom>();
  Caption("Elapsed time", kLeftCaptionX, RowY(12));
  RowPoint("Elapsed time", kLeftSampleX + 120, RowY(12))->AddComponent<ElapsedTimeLabel>();
  Caption("Frame number", kLeftCaptionX, RowY(13));
  GameObject* frameNumber = RowPoint("Frame number", kLeftSampleX + 40, RowY(13));
  // Scaling the object shrinks the readout to 0.4 of its size without touching any setting of the
  // component.
  frameNumber->transform()->SetLocalScale({0.4f, 0.4f, 1});
  frameNumber->AddComponent<FrameNumberLabel>();
  Caption("Update benchmark", kLeftCaptionX, RowY(14));
  RowPoint("Update benchmark", kLeftSampleX + 230, RowY(14))->AddComponent<TextUpdateBenchmark>();
}

// One canvas holds the interactive samples, while the captions and some samples are world labels.
// Each block builds one sample, and local names stay inside its braces.
void BuildRightColumn() {
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponent<GraphicRaycaster>();
  Transform* canvas = canvasObject->transform();

  Caption("Hover magnifier", kRightCaptionX, RowY(0));
  {
    CanvasRichText* label = CanvasLabel("Hover magnifier", canvas, {kRightSampleX, RowY(0)}, {kSampleWidth, 50},
                                        "Shift enlarges; <link=id_01>this</link> and <link=id_02>that</link> "
                                        "link open a note",
                                        24);
    // Off until the popup prefab is assigned. That prefab is found by name, so RegisterLinkPopup
    // has to come before this column is built.
    label->gameObject()->SetActive(false);
    auto* magnifier = label->gameObject()->AddComponent<HoverMagnifier>();
    magnifier->popupPrefab = Prefab(kPopupPrefab);
    label->gameObject()->SetActive(true);
  }

  Caption("Selection events", kRightCaptionX, RowY(1));
  {
    CanvasRichText* label = CanvasLabel("Selection events", canvas, {kRightSampleX, RowY(1)}, {kSampleWidth, 50},
                                        "Words, lines and <link=note>links</link> pointed at go to the log", 24);
    auto* events = label->gameObject()->AddComponent<TextSelectionEvents>();
    GameObject* logger = GameObject::Create("Selection logger");
    // The logger sits on an object of its own and stays off until it knows its source, so it has
    // the events to listen to when it wakes.
    logger->SetActive(false);
    logger->AddComponent<TextSelectionLogger>()->source = events;
    logger->SetActive(true);
  }

  // The chat log spans rows 2 and 3, so caption, log and scrollbar are centred between them at 304
  // - 29 = 275. The entry field stays on row 2.
  Caption("Chat log", kRightCaptionX, RowY(2) - kRowHeight / 2);
  {
    GameObject* panelObject = GameObject::Create("Chat log");
    panelObject->SetActive(false);
    auto* panel = panelObject->AddComponent<ChatLogPanel>();
    panel->entryField = Field("Chat entry", canvas, {kRightSampleX, RowY(2)}, 300, "Type a line, press Enter");
    CanvasRichText* log = CanvasLabel("Chat log text", canvas, {kRightSampleX + 320, RowY(2) - kRowHeight / 2},
                                      {340, 100}, "Lines you send appear here", 18);
    log->SetAlignment(TextAlignment::TopLeft);
    panel->logLabel = log;
    // From left to right the field covers 270 to 570, the log 590 to 930 and the bar 934 to 944,
    // still inside the screen's edge at 960.
    RectTransform* bar = CanvasRect("Chat scrollbar", canvas, {kRightSampleX + 664, RowY(2) - kRowHeight / 2},
                                    {10, 100});
    bar->gameObject()->AddComponent<Image>()->SetColor(kControlColour);
    panel->logScrollbar = bar->gameObject()->AddComponent<Scrollbar>();
    // Wakes the panel once its field, label and scrollbar are all connected.
    panelObject->SetActive(true);
  }

  Caption("Dropdowns", kRightCaptionX, RowY(4));
  {
    auto* reader = GameObject::Create("Dropdown reader")->AddComponent<DropdownSelectionReader>();
    reader->firstDropdown = Choice("First dropdown", canvas, {kRightSampleX, RowY(4)}, {"Red", "Green", "Blue"});
    reader->secondDropdown = Choice("Second dropdown", canvas, {kRightSampleX + 160, RowY(4)}, {"Small", "Large"});
    RectTransform* buttonRect = CanvasRect("Show choice", canvas, {kRightSampleX + 320, RowY(4)}, {90, 40});
    buttonRect->gameObject()->AddComponent<Image>()->SetColor(kControlColour);
    BoxText(buttonRect, "Text", "Show", Color::white());
    // The listener is attached before resultLabel is set. That order works because the button
    // calls ShowSelection on a click, after this block has finished.
    buttonRect->gameObject()->AddComponent<Button>()->onClick.AddListener(reader,
                                                                          &DropdownSelectionReader::ShowSelection);
    reader->resultLabel = CanvasLabel("Dropdown result", canvas, {kRightSampleX + 420, RowY(4)}, {240, 40},
                                      "Pick, then Show", 20);
  }

  Caption("Entry filters", kRightCaptionX, RowY(5));
  {
    RichInputField* digits = Field("Digits only", canvas, {kRightSampleX, RowY(5)}, 320, "Digits only");
    // The custom content type goes with the validator set next, which then judges what is typed in
    // place of a built-in rule. Each field gets a validator instance of its own.
    digits->SetContentType(RichInputField::ContentType::Custom);
    digits->inputValidator = ScriptableObject::CreateInstance<DigitEntryFilter>();
    RichInputField* phone = Field("Phone number", canvas, {kRightSampleX + 340, RowY(5)}, 320, "Phone number");
    phone->SetContentType(RichInputField::ContentType::Custom);
    phone->inputValidator = ScriptableObject::CreateInstance<PhoneEntryFormatter>();
  }

  Caption("Canvas benchmark", kRightCaptionX, RowY(6));
  {
    // The benchmark's own font size takes a whole row.
    RectTransform* rect = CanvasRect("Canvas benchmark", canvas, {kRightSampleX, RowY(6)},
                                     {kSampleWidth, kRowHeight + 2});
    rect->gameObject()->AddComponent<UiTextUpdateBenchmark>();
  }

  Caption("Material spin", kRightCaptionX, RowY(7));
  {
    WorldRichText* label = WorldLabel("Material spin", "Its material's matrix turns", kRightSampleX, RowY(7),
                                      kSampleWidth, kSampleFontSize);
    // Must come before the rotator starts: it turns the matrix of the label's material, and on a
    // shared material every other label using it would turn as well.
    OwnMaterial(*label);
    label->gameObject()->SetActive(false);
    label->gameObject()->AddComponent<MaterialMatrixRotator>()->angularSpeeds = {0, 0, 90};
    label->gameObject()->SetActive(true);
  }

  Caption("Material glow", kRightCaptionX, RowY(8));
  {
    WorldRichText* label = WorldLabel("Material glow", "Its own material's glow rises and falls", kRightSampleX,
                                      RowY(8), kSampleWidth, kSampleFontSize);
    label->gameObject()->SetActive(false);
    auto* animator = label->gameObject()->AddComponent<MaterialFloatAnimator>();
    // Rises smoothly from 0 at time 0 to 1 at time 1. It is set while the object is off, so the
    // animator wakes with it.
    animator->curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    label->gameObject()->SetActive(true);
  }

  Caption("Swinging object", kRightCaptionX, RowY(9));
  {
    WorldRichText* label = WorldLabel("Swinging object", "This line swings about its upright", kRightSampleX,
                                      RowY(9), kSampleWidth, kSampleFontSize);
    // Off while the mover gets its motion, range and speed, so it does not wake with its defaults.
    label->gameObject()->SetActive(false);
    auto* mover = label->gameObject()->AddComponent<ObjectMover>();
    mover->motion = 1;
    mover->swingRange = 40;
    mover->turnSpeed = 2;
    label->gameObject()->SetActive(true);
  }

  // The ladder places itself from the view's top left corner, offset by its own position.
  Caption("Font size ladder", kRightCaptionX, RowY(10) - kRowHeight / 2);
  {
    // The offset cancels the ladder's own step to the corner. At 1920 x 1080 half is 540, so x is
    // 270 + 936 = 1206 and y is 4000 - 131 - 526.5 = 3342.5; the corner then brings the first line
    // back to the row. The casts matter, as whole-number division would make the aspect 1.
    const float top = RowY(10) + kRowHeight / 2;
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    const float half = static_cast<float>(Screen::height()) / 2.0f;
    GameObject* go = GameObject::Create("Font size ladder");
    go->transform()->SetPosition(
        Vector3(kRightSampleX + half * aspect * 0.975f, kCentreY + top - half * 0.975f, 0));
    auto* ladder = go->AddComponent<FontSizeLadder>();
    ladder->minimumSize = 12;
    ladder->maximumSize = 36;
    ladder->sizeStep = 6;
  }

  // What the stage camera shows: two spawners' countdowns around a small stack of labels.
  WorldLabel("Caption: stage", "Orbit camera (Shift and drag) over two label spawners and a font asset stack",
             kRightCaptionX, kStageCell.y + kStageCell.height + 16, 920, kCaptionFontSize)
      ->SetColor(kCaptionColour);
  {
    GameObject* spawners = GameObject::Create("Label spawners");
    // One object carries both spawners and the stack. It stays off until their counts and the
    // source font are set, so none begins with default values.
    spawners->SetActive(false);
    spawners->AddComponent<FloatingLabelSpawner>()->spawnCount = 3;
    spawners->AddComponent<SimpleLabelSpawner>()->spawnCount = 3;
    auto* stack = spawners->AddComponent<FontAssetStack>();
    stack->labelCount = 3;
    stack->sourceFont = NewObject<Font>("Showcase stack font");
    spawners->SetActive(true);
  }

  GameObject* readout = GameObject::Create("Canvas frame rate", canvas);
  auto* readoutRect = readout->AddComponent<RectTransform>();
  // Stretched over the whole canvas, so the readout has the full screen area to place its text in.
  readoutRect->SetAnchorMin({0, 0});
  readoutRect->SetAnchorMax({1, 1});
  readoutRect->SetSizeDelta({0, 0});
  auto* canvasRate = readout->AddComponent<UiFrameRateReadout>();
  canvasRate->corner = 0;
  canvasRate->sampleInterval = 1;
  // Added beside the readout because it finds the label to widen through that component.
  readout->AddComponent<CanvasReadoutRoom>();
}

}  // namespace

// Nothing is built at registration; the function given here runs when the scene is entered. The
// screen size has to be settled first, because the font size ladder computes its place from it.
void RegisterTextEffectsScene() {
  SceneManager::RegisterScene(kTextEffectsScene, [] {
    // Entered on its own, nobody has sized the screen yet: the client's usual size.
    if (!tessivane::core::DisplaySettings::Instance) Screen::SetResolution(1920, 1080, false);
    // An event system carried over from elsewhere is kept, and one is built just when there is
    // none, since the fields, buttons and dropdowns depend on it.
    if (EventSystem::current() == nullptr) content::core::BuildEventSystem();
    // These two steps come before the columns, whose benchmarks and hover sample look up the
    // materials and the popup by name.
    EnsureBenchmarkMaterials();
    RegisterLinkPopup();
    BuildCameras();

    WorldLabel("Title", "<b>Text effects</b>", -140, 500, 400, 36);
    BuildLeftColumn();
    BuildRightColumn();

    // The instructions, the frame rate and the helper that enlarges the instructions' label share
    // one object, as the helper searches its own object for them.
    GameObject* corners = GameObject::Create("Corner readouts");
    corners->AddComponent<CornerInstructions>();
    corners->AddComponent<FrameRateReadout>()->sampleInterval = 1;
    corners->AddComponent<CornerTextRoom>();
  });
}

}  // namespace content::samples
