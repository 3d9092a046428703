/*
 * Builds the object trees of the race list and the race selection in code and hands their parts to
 * the components that fill them. Each screen builder prepares the shared art, makes a canvas, adds
 * the controlling component, then builds the frame and contents around it, and finally hides the
 * root. Rows are not made here directly: the builders store BuildRow and BuildChoice as factories
 * for the list and the selection to call. Button callbacks hold their component through a WeakRef,
 * so a tap after it has gone does nothing.
 */
#include "betting/RaceListView.h"

#include <string>

#include "betting/BettingArt.h"
#include "betting/RaceChoiceListItem.h"
#include "betting/RaceList.h"
#include "betting/RaceListItem.h"
#include "betting/RaceSelection.h"
#include "core/GameManager.h"
#include "core/Navigation.h"
#include "core/art/ArtStyle.h"
#include "core/art/MessageBoxView.h"
#include "core/art/PanelFrame.h"
#include "core/art/RaceIconArt.h"
#include "engine/controls/Button.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/NineSlicePanel.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "ui/QLFlexChild.h"
#include "ui/QLFlexContainer.h"
#include "ui/QLVerticalList.h"

namespace mw {

namespace {

// Heights of the tip strip under the header and of the footer. The scroll area is inset by the
// same values, so changing one here moves the strip and the list together.
constexpr float kTipHeight = 64.0f;
constexpr float kButtonsHeight = 104.0f;
const Color kInk = Color::FromRGB(0x2A2118);

// A line of the row: a horizontal flex container across it.
GameObject* Line(GameObject& parent, const std::string& name, float top, float height) {
    // Anchored to the parent's top edge and inset 16 at each side. Offsets run downwards as
    // negative y: top 8 and height 52 give -60 and -8, so the line covers 8 to 60 below the top
    // edge.
    GameObject* line = parent.CreateUIChild(name);
    RectTransform* r = line->GetRect();
    r->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    r->SetPivot({0.5f, 1.0f});
    r->SetOffsets({16.0f, -top - height}, {-16.0f, -top});
    auto* flex = line->AddComponent<QLFlexContainer>();
    flex->horizontal = true;
    flex->spacing = 12.0f;
    return line;
}

// Makes a text cell for a Line. Width is the cell's starting size; a positive grow lets it take a
// share of the space left over, while the default 0 claims none.
Text* Cell(GameObject& line, const std::string& name, float width, float size, float grow = 0) {
    Text* t = BettingArt::Label(line, name, size);
    t->color = kInk;
    t->verticalAlignment = TextVAlign::Middle;
    t->GetRect()->SetSizeDelta({width, 44.0f});
    // The flex settings go on the label's own object, since that object is the line's direct
    // child.
    auto* child = t->Owner().AddComponent<QLFlexChild>();
    child->grow = grow;
    child->align = QLFlexChild::Alignment::STRETCH;
    return t;
}

UIImage* Icon(GameObject& line, const std::string& name, float size) {
    GameObject* o = line.CreateUIChild(name);
    o->GetRect()->SetSizeDelta({size, size});
    auto* image = o->AddComponent<UIImage>();
    image->preserveAspect = true;
    // The icon is kept out of hit testing so that a tap on it reaches the row's own tap area.
    image->raycastTarget = false;
    o->AddComponent<QLFlexChild>();
    return image;
}

// Makes a fixed-width button for the footer's flex row. It relies on MakeButton giving the button
// a child named "Label", which is used without a null check, so renaming that child breaks this
// code.
GameObject* FooterButton(GameObject& row, const std::string& name, const std::string& label,
                         std::function<void()> onClick) {
    GameObject* b = MessageBoxView::MakeButton(row, name, false, std::move(onClick));
    b->GetRect()->SetSizeDelta({240.0f, ArtStyle::kButtonHeight});
    // The smaller minimum size lets a long caption such as SWEEPSTAKES shrink to fit the 240
    // width.
    b->Find("Label")->GetComponent<Text>()->minFontSize = ArtStyle::kSmallSize * 0.8f;
    b->Find("Label")->GetComponent<Text>()->SetText("<b>" + label + "</b>");
    b->AddComponent<QLFlexChild>();
    return b;
}

}  // namespace

// Builds an empty row and wires its texts and icons into a RaceListItem, whose Populate fills them
// later. A field left unwired here is simply skipped there, because each reference is checked
// before use.
GameObject* RaceListView::BuildRow(GameObject& list) {
    GameObject* row = list.CreateUIChild("RaceRow");
    row->GetRect()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // With the anchors spread across the parent, the x value is relative: the row is 12 narrower
    // than the list. The y value is the plain height.
    row->GetRect()->SetSizeDelta({-12.0f, kRowHeight});
    // The status colour on a shape of its own: a button tints its target graphic.
    GameObject* shape = BettingArt::Shape(*row, "Background", BettingArt::kRow);
    shape->GetRect()->Stretch();
    auto* look = shape->GetComponent<NineSlicePanel>();
    auto* item = row->AddComponent<RaceListItem>();
    item->background = look;
    // A clear image over the whole row gives the button something to be hit on without hiding the
    // coloured shape.
    auto* hit = row->AddComponent<UIImage>();
    hit->color = Color::Clear();
    auto* button = row->AddComponent<Button>();
    // The listener captures a weak reference rather than the raw pointer, so it cannot call into a
    // destroyed item.
    WeakRef<RaceListItem> self(item);
    button->onClick.AddListener([self] {
        if (RaceListItem* r = self.Get()) {
            r->Click();
        }
    });

    // The two lines share the row's height of 112: the top one covers 8 to 60 and the bottom one
    // 60 to 104, which leaves a margin of 8 at both ends. A change to one height must be balanced
    // in the other.
    GameObject* top = Line(*row, "Top", 8.0f, 52.0f);
    item->raceNo = Cell(*top, "RaceNo", 96.0f, ArtStyle::kBodySize);
    // The only growing cell of this line, so the location takes the spare width and pushes the
    // action to the right end.
    item->location = Cell(*top, "Location", 100.0f, ArtStyle::kBodySize, 1.0f);
    Text* action = Cell(*top, "Action", 120.0f, ArtStyle::kBodySize);
    action->alignment = TextAlign::Right;
    item->action = action;

    GameObject* bottom = Line(*row, "Bottom", 60.0f, 44.0f);
    // Sized for a phone held upright: the mark takes what the line leaves, at the right end.
    item->distance = Cell(*bottom, "Distance", 80.0f, ArtStyle::kSmallSize);
    item->grade = Cell(*bottom, "Grade", 48.0f, ArtStyle::kSmallSize);
    item->condition = Icon(*bottom, "Going", 40.0f);
    item->raceTime = Cell(*bottom, "Time", 104.0f, ArtStyle::kSmallSize);
    Text* entered = Cell(*bottom, "Entered", 96.0f, ArtStyle::kSmallSize, 1.0f);
    entered->SetText("<b>ENTERED</b>");
    entered->alignment = TextAlign::Right;
    entered->color = Color::FromRGB(0x1B5E20);
    // The item gets the whole object, not the text, because ShowEnteredIcon switches it on and off
    // with SetActive.
    item->enteredIcon = &entered->Owner();
    return row;
}

// Builds the list screen: header, tip, scrolling rows and two footer buttons, from top to bottom.
// The returned canvas stays active while the RaceList object below it starts hidden.
Canvas* RaceListView::BuildRaceList(Engine& engine) {
    BettingArt::Ensure(engine);
    RaceIconArt::Register(engine);
    Canvas* canvas = engine.CreateCanvas("RaceListScreens", kListSortOrder);
    canvas->scaler.matchWidthOrHeight = 1.0f;
    GameObject* root = canvas->Owner().CreateUIChild("RaceList");
    // Added before the frame is built, since the frame's close button needs a reference to it.
    auto* raceList = root->AddComponent<RaceList>();
    WeakRef<RaceList> self(raceList);
    GameObject* panel = BettingArt::Frame(
        *root, "RACES",
        [self] {
            if (RaceList* l = self.Get()) {
                l->Close();
            }
        },
        24.0f);
    raceList->title = panel->Find("HeaderBand/Title")->GetComponent<Text>();
    raceList->title.Get()->minFontSize = ArtStyle::kSmallSize;

    Text* tip = BettingArt::Label(*panel, "Tip", ArtStyle::kSmallSize);
    tip->alignment = TextAlign::Center;
    tip->verticalAlignment = TextVAlign::Middle;
    tip->wrap = true;
    tip->GetRect()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    tip->GetRect()->SetPivot({0.5f, 1.0f});
    // The strip starts where the header ends and is kTipHeight high, so it ends exactly where the
    // scroll area begins.
    tip->GetRect()->SetOffsets({ArtStyle::kPadding, -PanelFrame::kHeaderHeight - kTipHeight},
                               {-ArtStyle::kPadding, -PanelFrame::kHeaderHeight});
    raceList->tip = tip;

    GameObject* content =
        BettingArt::ScrollArea(*panel, PanelFrame::kHeaderHeight + kTipHeight, kButtonsHeight);
    auto* vlist = content->AddComponent<QLVerticalList>();
    // The number of row objects the list keeps for reuse. With 112 for a row and 10 between rows,
    // 14 of them span about 1700 units, which should stay above the tallest visible area.
    vlist->poolSize = 14;
    vlist->verticalSpacing = 10;
    vlist->edgePadding = kRowHeight;
    // The list calls this whenever it needs a new row object; the parent it passes becomes the
    // row's parent.
    vlist->listItem = [](GameObject& list) { return BuildRow(list); };
    raceList->list = vlist;

    GameObject* footer = panel->CreateUIChild("Buttons");
    footer->GetRect()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    footer->GetRect()->SetPivot({0.5f, 0.0f});
    // Leaves 8 free above and below inside the footer's 104, so the button strip is 88 high.
    footer->GetRect()->SetOffsets({ArtStyle::kPadding, 8.0f},
                                  {-ArtStyle::kPadding, kButtonsHeight - 8.0f});
    auto* flex = footer->AddComponent<QLFlexContainer>();
    flex->spacing = 24.0f;
    raceList->sweepstakesButton = FooterButton(*footer, "Sweepstakes", "SWEEPSTAKES", [self] {
        if (RaceList* l = self.Get()) {
            l->InitFuture();
        }
    });
    // Needs no reference to the list, because it only opens another panel through the navigation.
    raceList->challengeButton = FooterButton(*footer, "Challenge", "CHALLENGE",
                                             [] { GameManager::Nav().Open("PVPChallenges"); });
    // Hidden last, once all children and references are in place.
    root->SetActive(false);
    return canvas;
}

// Builds one choice of the selection screen and returns its component rather than its object, so
// the caller can fill it directly.
RaceChoiceListItem* RaceListView::BuildChoice(GameObject& list) {
    GameObject* row = list.CreateUIChild("Choice");
    // The 600 is only a starting width; the stretch setting below fits the choice to the width of
    // its column.
    row->GetRect()->SetSizeDelta({600.0f, kRowHeight});
    auto* flexChild = row->AddComponent<QLFlexChild>();
    flexChild->align = QLFlexChild::Alignment::STRETCH;
    GameObject* shape = BettingArt::Shape(*row, "Background", BettingArt::kRow);
    shape->GetRect()->Stretch();
    shape->GetComponent<NineSlicePanel>()->color = Color::FromRGB(0x72A648);
    auto* item = row->AddComponent<RaceChoiceListItem>();
    auto* hit = row->AddComponent<UIImage>();
    hit->color = Color::Clear();
    auto* button = row->AddComponent<Button>();
    WeakRef<RaceChoiceListItem> self(item);
    button->onClick.AddListener([self] {
        if (RaceChoiceListItem* c = self.Get()) {
            c->Click();
        }
    });
    // Inset 16 above and below, the line is 112 - 32 = 80 high, which is just the height of the
    // blanket.
    GameObject* line = Line(*row, "Line", 16.0f, kRowHeight - 32.0f);
    // The box the hound starts from, on a blanket.
    GameObject* blanket = BettingArt::Shape(*line, "Blanket", BettingArt::kSlip);
    blanket->GetRect()->SetSizeDelta({80.0f, 80.0f});
    blanket->GetComponent<NineSlicePanel>()->color = Color::FromRGB(0xF4F1E8);
    blanket->AddComponent<QLFlexChild>();
    Text* box = BettingArt::Label(*blanket, "Box", ArtStyle::kHeadingSize);
    box->GetRect()->Stretch();
    box->alignment = TextAlign::Center;
    box->verticalAlignment = TextVAlign::Middle;
    box->color = kInk;
    item->box = box;
    item->location = Cell(*line, "Location", 100.0f, ArtStyle::kBodySize, 1.0f);
    item->distance = Cell(*line, "Distance", 100.0f, ArtStyle::kBodySize);
    item->condition = Icon(*line, "Going", 48.0f);
    return item;
}

// Builds the selection screen with an empty column. The choices are made later through the two
// factories stored on the RaceSelection, both of which add their object to the parent they are
// given.
Canvas* RaceListView::BuildRaceSelection(Engine& engine) {
    // Repeated in both screen builders, so neither depends on the other having run first.
    BettingArt::Ensure(engine);
    RaceIconArt::Register(engine);
    Canvas* canvas = engine.CreateCanvas("RaceSelectionScreens", kSelectionSortOrder);
    canvas->scaler.matchWidthOrHeight = 1.0f;
    GameObject* root = canvas->Owner().CreateUIChild("RaceSelection");
    auto* selection = root->AddComponent<RaceSelection>();
    WeakRef<RaceSelection> self(selection);
    GameObject* panel = BettingArt::Frame(
        *root, "CHOOSE A RACE",
        [self] {
            if (RaceSelection* s = self.Get()) {
                s->Close(false);
            }
        },
        24.0f);
    panel->Find("HeaderBand/Title")->GetComponent<Text>()->minFontSize = ArtStyle::kSmallSize;
    GameObject* list = panel->CreateUIChild("Choices");
    list->GetRect()->Stretch();
    // Keeps the column clear of the header by a further 16 and of the other three edges by the
    // normal padding.
    list->GetRect()->SetOffsets({ArtStyle::kPadding, ArtStyle::kPadding},
                                {-ArtStyle::kPadding, -PanelFrame::kHeaderHeight - 16.0f});
    auto* flex = list->AddComponent<QLFlexContainer>();
    flex->horizontal = false;
    flex->spacing = 16.0f;
    flex->align = QLFlexContainer::Alignment::START;
    selection->listContainer = list;
    selection->listItem = [](GameObject& l) { return BuildChoice(l); };
    // The challenge button has the same size and stretch as a race choice so that it lines up with
    // them. The weak reference is captured again by the inner callback, which runs long after this
    // factory has returned.
    selection->pvpItem = [self](GameObject& l) {
        GameObject* b = MessageBoxView::MakeButton(l, "Challenge", true, [self] {
            if (RaceSelection* s = self.Get()) {
                s->ClickPVP();
            }
        });
        b->GetRect()->SetSizeDelta({600.0f, kRowHeight});
        b->Find("Label")->GetComponent<Text>()->SetText("<b>CHALLENGE A PLAYER</b>");
        b->AddComponent<QLFlexChild>()->align = QLFlexChild::Alignment::STRETCH;
        return b;
    };
    root->SetActive(false);
    return canvas;
}

}  // namespace mw
