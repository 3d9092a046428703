/*
 * Builds two canvases from code. BuildPicker comes first, because each colour row made by
 * BuildColorRow is handed the finished picker; Build then lays out the main canvas from the top
 * down. As each part is made, its pointer is stored in the designer or the row's ColorInput, which
 * is how those components later reach their widgets. Button callbacks hold weak references and do
 * nothing when their target is gone.
 */
#include "kennel/DogDesignerView.h"

#include <string>

#include "core/art/ArtStyle.h"
#include "core/art/PanelFrame.h"
#include "engine/controls/Button.h"
#include "engine/controls/ControlFactory.h"
#include "engine/controls/TextField.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "kennel/ColorInput.h"
#include "kennel/DesignerHound.h"
#include "kennel/DogDesigner.h"
#include "kennel/KennelArt.h"
#include "kennel/KennelWidgets.h"
#include "kennel/RandomColorSelector.h"

namespace mw {

namespace {

// Shared by the name field, the colour rows and the two buttons. The vertical offsets in Build are
// fixed numbers, so a change here needs -392, -500 and -840 checked as well.
constexpr float kRowHeight = 88.0f;

// Adds a plain coloured child that fills its parent. It ignores taps, so they reach whatever lies
// behind it, such as the frame of a swatch; a caller that wants the taps switches raycastTarget on
// itself.
UIImage* Fill(GameObject& parent, const std::string& name, const Color& colour) {
    GameObject* o = parent.CreateUIChild(name);
    o->GetRect()->Stretch();
    auto* image = o->AddComponent<UIImage>();
    image->color = colour;
    image->raycastTarget = false;
    return image;
}

}  // namespace

void DogDesignerView::Build(Engine& engine) {
    // Runs before the yard sprite is asked for by name further down.
    KennelArt::Ensure(engine);
    // One picker serves all three rows, so it has to exist before the first row is built.
    RandomColorSelector* picker = BuildPicker(engine);

    Canvas* canvas = engine.CreateCanvas("DogDesigner", 0);
    canvas->scaler.matchWidthOrHeight = 1.0f;
    GameObject& root = canvas->Owner();
    auto* designer = root.AddComponent<DogDesigner>();

    // Sky over turf, the hound on the grass in the middle.
    GameObject* scenery = root.CreateUIChild("Background");
    scenery->GetRect()->Stretch();
    // The sky takes the taps beside the controls, so the back control finds the designer.
    Fill(*scenery, "Sky", Color::FromRGB(0x8ED1F2))->raycastTarget = true;
    // Added after the sky and so drawn over it, on the lower 62 percent of the height. It leaves
    // raycastTarget off, so a tap on the grass still lands on the sky.
    UIImage* turf = Fill(*scenery, "Turf", Color::FromRGB(0x4E9A3E));
    turf->GetRect()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.62f});
    turf->GetRect()->SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});

    // A single line, 600 wide (520 + 80), that may shrink to the heading size instead of wrapping.
    Text* title = KennelWidgets::Label(root, "Title", ArtStyle::kTitleSize, {0.5f, 1.0f},
                                       {0.0f, -16.0f}, {kColumnWidth + 80.0f, 84.0f});
    title->alignment = TextAlign::Center;
    title->wrap = false;
    title->minFontSize = ArtStyle::kHeadingSize;
    title->SetText("<b>DOG DESIGNER</b>");

    GameObject* stage = root.CreateUIChild("Stage");
    // Offsets count down from the top of the canvas: the stage spans 108 to 368, the name field
    // 392 to 480, the rows 500 to 796, and the buttons start at 840.
    stage->GetRect()->Place({0.5f, 1.0f}, {0.0f, -108.0f}, {460.0f, 260.0f});
    auto* yard = stage->AddComponent<UIImage>();
    yard->sprite = engine.Sprites().Get(KennelArt::kYard);
    yard->raycastTarget = false;
    GameObject* hound = stage->CreateUIChild("Hound");
    hound->GetRect()->Stretch();
    hound->GetRect()->SetOffsets({20.0f, 10.0f}, {-20.0f, -10.0f});
    auto* houndImage = hound->AddComponent<UIImage>();
    houndImage->raycastTarget = false;
    auto* running = hound->AddComponent<DesignerHound>();
    // The hound draws through this image, so the two are joined here, before the designer is given
    // the hound.
    running->image = houndImage;
    designer->dog = running;

    TextField* name = ControlFactory::CreateTextField(root, "NameField", "Your hound's name",
                                                      {kColumnWidth, kRowHeight});
    name->GetRect()->Place({0.5f, 1.0f}, {0.0f, -392.0f}, {kColumnWidth, kRowHeight});
    name->SetCharacterLimit(DogDesigner::kNameLimit);
    designer->nameInput = name;

    GameObject* rows = root.CreateUIChild("Rows");
    // Three rows of 88 and two gaps of 16 give a height of 296. The rows start at 0, 104 and 208,
    // and 208 + 88 ends exactly there.
    rows->GetRect()->Place({0.5f, 1.0f}, {0.0f, -500.0f}, {kColumnWidth, 3 * kRowHeight + 32.0f});
    designer->body = BuildColorRow(*rows, "Body", "Body", 0.0f, picker);
    designer->blanket = BuildColorRow(*rows, "Blanket", "Blanket", kRowHeight + 16.0f, picker);
    designer->collar = BuildColorRow(*rows, "Collar", "Collar", 2 * (kRowHeight + 16.0f), picker);

    // The callbacks may outlive the designer, so they look it up at each tap.
    WeakRef<DogDesigner> self(designer);
    // Two buttons and a gap of 24 fill the column: (520 - 24) / 2 = 248 each, set (248 + 24) / 2 =
    // 136 to either side of the middle.
    const float buttonWidth = (kColumnWidth - 24.0f) / 2.0f;
    KennelWidgets::Button(root, "Done", "DONE", true, {0.5f, 1.0f},
                          {(buttonWidth + 24.0f) / 2.0f, -840.0f}, {buttonWidth, kRowHeight},
                          [self] {
                              if (DogDesigner* d = self.Get()) {
                                  d->CompleteNaming();
                              }
                          });
    KennelWidgets::Button(root, "Cancel", "CANCEL", false, {0.5f, 1.0f},
                          {-(buttonWidth + 24.0f) / 2.0f, -840.0f}, {buttonWidth, kRowHeight},
                          [self] {
                              if (DogDesigner* d = self.Get()) {
                                  d->Close();
                              }
                          });
}

// Makes one row: label, swatch and random button, all tied to a single ColorInput. The top is a
// distance down from the parent's upper edge, so it is negated for the offsets: 104 puts the row
// between -104 and -192.
ColorInput* DogDesignerView::BuildColorRow(GameObject& parent, const char* name, const char* title,
                                           float top, RandomColorSelector* picker) {
    GameObject* row = parent.CreateUIChild(name);
    row->GetRect()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    row->GetRect()->SetPivot({0.5f, 1.0f});
    row->GetRect()->SetOffsets({0.0f, -top - kRowHeight}, {0.0f, -top});
    auto* back = row->AddComponent<UIImage>();
    back->color = ArtStyle::kPanel;
    back->raycastTarget = false;
    auto* input = row->AddComponent<ColorInput>();

    Text* label = KennelWidgets::Label(*row, "Title", ArtStyle::kBodySize, {0.0f, 0.5f},
                                       {20.0f, 0.0f}, {170.0f, kRowHeight});
    label->wrap = false;
    label->SetText(std::string("<b>") + title + "</b>");
    input->title = label;

    // The swatch: a frame holding the colour; a tap opens the picker for it.
    WeakRef<ColorInput> self(input);
    GameObject* swatch = row->CreateUIChild("Swatch");
    swatch->GetRect()->Place({0.0f, 0.5f}, {200.0f, 0.0f}, {120.0f, 76.0f});
    auto* frame = swatch->AddComponent<UIImage>();
    frame->color = Color::White();
    auto* open = swatch->AddComponent<Button>();
    // The frame takes the tap and is the button's graphic; the colour laid over it lets taps
    // through.
    open->targetGraphic = frame;
    open->onClick.AddListener([self] {
        if (ColorInput* c = self.Get()) {
            c->ClickColor();
        }
    });
    UIImage* colour = Fill(*swatch, "Colour", Color::White());
    // The inset of 6 leaves the white frame visible as a border: 120 by 76 outside, 108 by 64 of
    // colour.
    colour->GetRect()->SetOffsets({6.0f, 6.0f}, {-6.0f, -6.0f});
    input->colorSwatch = colour;

    KennelWidgets::Button(*row, "Random", "RANDOM", false, {1.0f, 0.5f}, {-8.0f, 0.0f},
                          {170.0f, 76.0f}, [self] {
                              if (ColorInput* c = self.Get()) {
                                  c->Random();
                              }
                          });
    input->randomColorSelector = picker;
    return input;
}

// Builds the picker on its own canvas, whose sort order of 100 puts it above the designer's 0. The
// selector sits on a child of the canvas, so it can be switched off while the canvas stays active.
RandomColorSelector* DogDesignerView::BuildPicker(Engine& engine) {
    Canvas* canvas = engine.CreateCanvas("DesignerPicker", kPickerSortOrder);
    canvas->scaler.matchWidthOrHeight = 1.0f;
    GameObject* root = canvas->Owner().CreateUIChild("RandomColorSelector");
    auto* picker = root->AddComponent<RandomColorSelector>();
    WeakRef<RandomColorSelector> self(picker);
    GameObject* panel = PanelFrame::Build(
        *root, "PICK A COLOUR",
        [self] {
            if (RandomColorSelector* p = self.Get()) {
                p->Close();
            }
        },
        24.0f);
    GameObject* grid = panel->CreateUIChild("Grid");
    grid->GetRect()->Stretch();
    // The top inset leaves room for the panel's header and a gap of 16.
    grid->GetRect()->SetOffsets({ArtStyle::kPadding, ArtStyle::kPadding},
                                {-ArtStyle::kPadding, -PanelFrame::kHeaderHeight - 16.0f});
    picker->listContainer = grid;
    // The picker gets a function for making swatches, so it needs no knowledge of how one is
    // built.
    picker->colorSelectorOption = [](GameObject& list) { return BuildSwatch(list); };
    // Hidden last, once everything is wired; the picker starts closed.
    root->SetActive(false);
    return picker;
}

// No tap listener is added here, so the code that asks for the swatch has to attach one. The
// colour is 85 across inside the 95 frame.
GameObject* DogDesignerView::BuildSwatch(GameObject& list) {
    GameObject* option = list.CreateUIChild("Swatch");
    option->GetRect()->SetSizeDelta({kSwatchSize, kSwatchSize});
    auto* frame = option->AddComponent<UIImage>();
    frame->color = Color::White();
    auto* button = option->AddComponent<Button>();
    button->targetGraphic = frame;
    UIImage* colour = Fill(*option, "Colour", Color::White());
    colour->GetRect()->SetOffsets({5.0f, 5.0f}, {-5.0f, -5.0f});
    return option;
}

}  // namespace mw
