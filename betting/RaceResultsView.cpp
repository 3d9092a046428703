/*
 * Builds the object trees for the race results panel and the pass-or-fail pop-up, and hands their
 * parts to the components that drive them. Build makes the frame, header, scroll list and footer,
 * then stores BuildRow, BuildExotics and BuildBanner on RaceResults as factories that take the
 * list to build into. No race data is read here: texts that depend on a race stay unfilled. The
 * panel and pop-up click handlers look up RaceResults::current or PassFail::current when they
 * fire, and do nothing if it is null.
 */
#include "betting/RaceResultsView.h"

#include <string>

#include "betting/BettingArt.h"
#include "betting/DividendsRow.h"
#include "betting/PassFail.h"
#include "betting/RaceResults.h"
#include "betting/ResultItem.h"
#include "core/art/ArtStyle.h"
#include "core/art/MessageBoxView.h"
#include "core/art/RaceIconArt.h"
#include "core/art/UiArt.h"
#include "engine/controls/Button.h"
#include "engine/controls/ScrollView.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/NineSlicePanel.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"

namespace mw {

namespace {

constexpr Color kInk = Color::FromRGB(0x1E2A3A);
constexpr Color kInkSoft = Color::FromRGB(0x3A4E66);
// BuildRow derives the split between its two text lines from this height, but the medal and
// portrait are a fixed 76, so the row has to stay taller than that.
constexpr float kRowHeight = 112.0f;
constexpr float kHeaderLine = 76.0f;
// Space kept free below the scroll list. The footer uses 16 plus ArtStyle::kButtonHeight of it, so
// a taller button may need a larger value here.
constexpr float kFooter = 120.0f;

// Images made here ignore raycasts, so a tap on a medal, badge or spinner is left to the button
// behind it. The sprite is looked up by name, so its art has to be registered before this is
// called.
UIImage* Image(GameObject& parent, const std::string& name, std::string_view sprite) {
    GameObject* o = parent.CreateUIChild(name);
    auto* image = o->AddComponent<UIImage>();
    image->sprite = parent.GetEngine().Sprites().Get(sprite);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// Returns the text so calls can be chained; callers that want margins set their offsets on the
// result, after the stretch.
Text* Fill(Text* t, TextAlign align) {
    t->GetRect()->Stretch();
    t->alignment = align;
    t->verticalAlignment = TextVAlign::Middle;
    return t;
}

// Captions a button through its child named "Label"; a button without that child is left as it is.
void Label(GameObject& button, const std::string& text) {
    if (GameObject* l = button.Find("Label")) {
        l->GetComponent<Text>()->SetText("<b>" + text + "</b>");
    }
}

}  // namespace

// The row comes back unfilled: the finisher's data has to be set on its ResultItem before
// ResultItem::Init writes the texts and colours. From the left, the medal spans 12 to 88, the
// portrait 98 to 174, and the text starts at 186.
GameObject* RaceResultsView::BuildRow(GameObject& list) {
    GameObject* root = BettingArt::Shape(list, "Result", BettingArt::kRow);
    root->GetRect()->SetSizeDelta({0.0f, kRowHeight});
    auto* look = root->GetComponent<NineSlicePanel>();
    // The whole row is the click target, so its background has to catch raycasts, unlike the
    // pictures made by Image.
    look->raycastTarget = true;
    auto* item = root->AddComponent<ResultItem>();
    item->background = look;
    auto* button = root->AddComponent<Button>();
    button->SetColors(Color::White(), Color(0.85f, 0.85f, 0.85f, 1.0f));
    // A weak reference, so a click that arrives after the ResultItem is destroyed finds null and
    // does nothing.
    WeakRef<ResultItem> self = item;
    button->onClick.AddListener([self] {
        if (ResultItem* r = self.Get()) {
            r->ClickRunner();
        }
    });

    UIImage* medal = Image(*root, "Medal", BettingArt::kMedal);
    medal->GetRect()->Place({0.0f, 0.5f}, {12.0f, 0.0f}, {76.0f, 76.0f});
    item->medal = medal;
    item->positionText = Fill(BettingArt::Label(medal->Owner(), "Position", ArtStyle::kSmallSize),
                              TextAlign::Center);
    item->positionText->color = kInk;

    // The portrait: the hound's coat behind its racing blanket with the box number.
    UIImage* coat = Image(*root, "Portrait", BettingArt::kMedal);
    coat->GetRect()->Place({0.0f, 0.5f}, {98.0f, 0.0f}, {76.0f, 76.0f});
    item->portrait = coat;
    GameObject* blanket = BettingArt::Shape(coat->Owner(), "Blanket", BettingArt::kSlip);
    blanket->GetRect()->Place({0.5f, 0.5f}, {0.0f, -5.0f}, {46.0f, 42.0f});
    // Kept apart from the coat because ResultItem::Init tints the two separately, the coat with
    // color1 and the blanket with color2.
    item->portraitBlanket = blanket->GetComponent<NineSlicePanel>();
    item->boxText =
        Fill(BettingArt::Label(*blanket, "Box", ArtStyle::kSmallSize), TextAlign::Center);

    // Name on the upper line; time and odds share the lower one, so narrow windows keep both.
    Text* name = BettingArt::Label(*root, "Name", ArtStyle::kBodySize);
    name->GetRect()->Stretch();
    // In a row 112 high the name runs from 112 / 2 - 4 = 52 up to 106.
    name->GetRect()->SetOffsets({186.0f, kRowHeight / 2 - 4.0f}, {-24.0f, -6.0f});
    name->verticalAlignment = TextVAlign::Middle;
    name->color = kInk;
    item->nameText = name;
    Text* time = BettingArt::Label(*root, "Time", ArtStyle::kSmallSize);
    time->GetRect()->Stretch();
    // The top inset of 60 leaves 112 - 60 = 52, so this line ends exactly where the name begins.
    // Change both offsets together.
    time->GetRect()->SetOffsets({186.0f, 6.0f}, {-24.0f, -kRowHeight / 2 - 4.0f});
    time->verticalAlignment = TextVAlign::Middle;
    time->color = kInkSoft;
    item->timeText = time;
    Text* odds = BettingArt::Label(*root, "Odds", ArtStyle::kSmallSize);
    odds->GetRect()->Stretch();
    // This box overlaps the one for the time; right alignment is what keeps the two texts apart.
    odds->GetRect()->SetOffsets({256.0f, 6.0f}, {-14.0f, -kRowHeight / 2 - 4.0f});
    odds->alignment = TextAlign::Right;
    odds->verticalAlignment = TextVAlign::Middle;
    odds->color = kInk;
    item->oddsText = odds;
    return root;
}

// The exotics box takes the left 42 percent and the big bets box the rest. Each gives up 8 units
// at the split, which leaves a gap of 16. Both texts stay empty until DividendsRow, which holds
// the references, is filled.
GameObject* RaceResultsView::BuildExotics(GameObject& list) {
    GameObject* root = list.CreateUIChild("Dividends");
    root->GetRect()->SetSizeDelta({0.0f, DividendsRow::kHeight});
    GameObject* box = BettingArt::Shape(*root, "Box", BettingArt::kRow);
    box->GetRect()->SetAnchors({0.0f, 0.0f}, {0.42f, 1.0f});
    box->GetRect()->SetOffsets({0.0f, 0.0f}, {-8.0f, 0.0f});
    box->GetComponent<NineSlicePanel>()->color = ArtStyle::kHeaderBand;
    Text* exotics = BettingArt::Label(*box, "Exotics", ArtStyle::kBodySize);
    Fill(exotics, TextAlign::Left)->GetRect()->SetOffsets({24.0f, 8.0f}, {-16.0f, -8.0f});
    exotics->color = ArtStyle::kAccent;

    GameObject* bets = BettingArt::Shape(*root, "BigBetsBox", BettingArt::kRow);
    bets->GetRect()->SetAnchors({0.42f, 0.0f}, {1.0f, 1.0f});
    bets->GetRect()->SetOffsets({8.0f, 0.0f}, {0.0f, 0.0f});
    bets->GetComponent<NineSlicePanel>()->color = ArtStyle::kHeaderBand;
    Text* big = BettingArt::Label(*bets, "BigBets", ArtStyle::kSmallSize);
    Fill(big, TextAlign::Left)->GetRect()->SetOffsets({24.0f, 8.0f}, {-16.0f, -8.0f});
    big->wrap = true;
    big->color = ArtStyle::kTextSecondary;
    auto* row = root->AddComponent<DividendsRow>();
    row->exoticsBox = box;
    row->bigBetsBox = bets;
    row->exotics = exotics;
    row->bigBets = big;
    return root;
}

GameObject* RaceResultsView::BuildBanner(GameObject& list, Banner kind) {
    // These three arrays are indexed by the value of kind, so their order must match Banner: Win
    // 0, Lose 1, Scrap 2. A new kind needs an entry in each, or the lookup reads past the end.
    const char* names[] = {"WinBanner", "LoseBanner", "ScrapBanner"};
    const char* titles[] = {"CHALLENGE WON!", "CHALLENGE LOST", "CRAFTING MATERIAL FOUND!"};
    const Color colours[] = {ArtStyle::kPositive, ArtStyle::kDanger, ArtStyle::kAccent};
    const auto k = static_cast<size_t>(kind);
    GameObject* root = BettingArt::Shape(list, names[k], BettingArt::kRow);
    root->GetRect()->SetSizeDelta({0.0f, kind == Banner::Scrap ? 96.0f : 128.0f});
    root->GetComponent<NineSlicePanel>()->color = colours[k];
    Text* title = BettingArt::Label(
        *root, "Title", kind == Banner::Scrap ? ArtStyle::kBodySize : ArtStyle::kHeadingSize);
    Fill(title, TextAlign::Center);
    title->SetText(std::string("<b>") + titles[k] + "</b>");
    // A scrap banner is a title alone, so it returns before the "Score" child is made; just the
    // win and lose banners have one.
    if (kind == Banner::Scrap) {
        title->color = kInk;
        return root;
    }
    // In a banner 128 high the title takes 44 to 124 and the score 8 to 128 - 84 = 44, so they
    // meet without overlapping.
    title->GetRect()->SetOffsets({16.0f, 44.0f}, {-16.0f, -4.0f});
    Text* score = BettingArt::Label(*root, "Score", ArtStyle::kSmallSize);
    Fill(score, TextAlign::Center)->GetRect()->SetOffsets({16.0f, 8.0f}, {-16.0f, -84.0f});
    return root;
}

RaceResults* RaceResultsView::Build(GameObject& parent) {
    Engine& engine = parent.GetEngine();
    GameObject* root = parent.CreateUIChild("RaceResults");
    // The close handler goes through RaceResults::current because the component is not added until
    // the end of this method. The footer buttons do the same.
    GameObject* panel = BettingArt::Frame(
        *root, "RACE RESULTS",
        [] {
            if (RaceResults::current) {
                RaceResults::current->Close(false);
            }
        },
        40.0f);

    GameObject* area = panel->CreateUIChild("RaceHeader");
    area->GetRect()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    area->GetRect()->SetPivot({0.5f, 1.0f});
    // Pinned to the panel's top edge: the area starts kHeaderHeight down and is kHeaderLine high,
    // the difference between its two vertical offsets.
    area->GetRect()->SetOffsets({ArtStyle::kPadding, -BettingArt::kHeaderHeight - kHeaderLine},
                                {-ArtStyle::kPadding, -BettingArt::kHeaderHeight});
    Text* number = BettingArt::Label(*area, "RaceNumber", ArtStyle::kHeadingSize);
    number->GetRect()->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    number->GetRect()->SetPivot({0.0f, 0.5f});
    number->GetRect()->SetOffsets({0.0f, 0.0f}, {140.0f, 0.0f});
    number->verticalAlignment = TextVAlign::Middle;
    number->color = ArtStyle::kAccent;
    GameObject* line = area->CreateUIChild("HeaderLine");
    line->GetRect()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    line->GetRect()->SetPivot({0.0f, 0.5f});
    // The line starts 5 past the race number's 140. Its width shrinks by the same 145 as the
    // shift, so the right edge stays on the area's edge; change both numbers together.
    line->GetRect()->SetSizeDelta({-145.0f, 0.0f});
    line->GetRect()->SetAnchoredPosition({145.0f, 0.0f});
    Text* header = BettingArt::Label(*line, "HeaderText", ArtStyle::kBodySize);
    header->minFontSize = ArtStyle::kBodySize * ArtStyle::kShrinkFloor;  // a long place name
    header->GetRect()->Stretch();
    // Stops short of the two icons: the condition takes the last 60 units and the grade badge 72
    // to 132 from the right edge, so 18 stay free.
    header->GetRect()->SetOffsets({0.0f, 0.0f}, {-150.0f, 0.0f});
    header->verticalAlignment = TextVAlign::Middle;
    UIImage* gradeBadge = Image(*line, "Grade", UiArt::kBadge);
    gradeBadge->GetRect()->Place({1.0f, 0.5f}, {-72.0f, 0.0f}, {60.0f, 60.0f});
    Text* grade = Fill(BettingArt::Label(gradeBadge->Owner(), "GradeText", ArtStyle::kSmallSize),
                       TextAlign::Center);
    grade->color = kInk;
    // Has to run before the dry icon is looked up by name just below.
    RaceIconArt::Register(engine);
    UIImage* condition = Image(*line, "Condition", RaceIconArt::kDry);
    condition->GetRect()->Place({1.0f, 0.5f}, {0.0f, 0.0f}, {60.0f, 60.0f});

    GameObject* list =
        BettingArt::ScrollArea(*panel, BettingArt::kHeaderHeight + kHeaderLine + 8.0f, kFooter);

    GameObject* footer = panel->CreateUIChild("Footer");
    footer->GetRect()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    footer->GetRect()->SetPivot({0.5f, 0.0f});
    footer->GetRect()->SetOffsets({ArtStyle::kPadding, 16.0f},
                                  {-ArtStyle::kPadding, 16.0f + ArtStyle::kButtonHeight});
    GameObject* replay = MessageBoxView::MakeButton(*footer, "ReplayButton", false, [] {
        if (RaceResults::current) {
            RaceResults::current->ReplayRace();
        }
    });
    replay->GetRect()->SetAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
    // Each button gives up 12 at the middle, leaving 24 between them.
    replay->GetRect()->SetOffsets({0.0f, 0.0f}, {-12.0f, 0.0f});
    Label(*replay, "REPLAY");
    GameObject* ok = MessageBoxView::MakeButton(*footer, "ContinueButton", true, [] {
        if (RaceResults::current) {
            RaceResults::current->Close(false);
        }
    });
    ok->GetRect()->SetAnchors({0.5f, 0.0f}, {1.0f, 1.0f});
    ok->GetRect()->SetOffsets({12.0f, 0.0f}, {0.0f, 0.0f});
    Label(*ok, "CONTINUE");

    // The fields are assigned after AddComponent returns, so code that runs during the add sees
    // them unset.
    auto* results = root->AddComponent<RaceResults>();
    results->list = list;
    // ScrollArea hands back the content object; the ScrollView sits on its parent.
    results->scroll = list->Parent()->GetComponent<ScrollView>();
    results->headerLine = line;
    results->raceNumberText = number;
    results->headerText = header;
    results->gradeText = grade;
    results->conditionIcon = condition;
    results->wetIcon = RaceIconArt::Wet(engine);
    results->dryIcon = RaceIconArt::Dry(engine);
    results->replayButton = replay;
    // Stored as functions, not ready-made objects: each call builds a fresh object under the list
    // it is given.
    results->rowTemplate = [](GameObject& l) { return BuildRow(l); };
    results->exoticsTemplate = [](GameObject& l) { return BuildExotics(l); };
    results->winBanner = [](GameObject& l) { return BuildBanner(l, Banner::Win); };
    results->loseBanner = [](GameObject& l) { return BuildBanner(l, Banner::Lose); };
    results->scrapBanner = [](GameObject& l) { return BuildBanner(l, Banner::Scrap); };
    return results;
}

// The root carries both the dimming image and the button, so the backdrop itself closes the pop-up
// and there is no separate close control.
PassFail* RaceResultsView::BuildPassFail(GameObject& parent) {
    Engine& engine = parent.GetEngine();
    BettingArt::Ensure(engine);
    GameObject* root = parent.CreateUIChild("PassFail");
    root->GetRect()->Stretch();
    auto* dim = root->AddComponent<UIImage>();
    dim->color = ArtStyle::kDim;
    auto* tap = root->AddComponent<Button>();
    tap->onClick.AddListener([] {
        if (PassFail::current) {
            PassFail::current->Close();
        }
    });

    // Plate and text hang under one object, so a verdict can be shown or hidden through that
    // object alone.
    auto part = [&](const char* name, Color plate, Color ink) {
        GameObject* o = root->CreateUIChild(name);
        o->GetRect()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {540.0f, 160.0f});
        GameObject* box = BettingArt::Shape(*o, "Plate", BettingArt::kRow);
        box->GetRect()->Stretch();
        box->GetComponent<NineSlicePanel>()->color = plate;
        Text* t = Fill(BettingArt::Label(*o, "Text", ArtStyle::kTitleSize), TextAlign::Center);
        t->color = ink;
        return std::pair<GameObject*, Text*>{o, t};
    };
    auto spinner = [&](const char* name, float size, float alpha) {
        UIImage* s = Image(*root, name, BettingArt::kSpinner);
        s->GetRect()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {size, size});
        s->color = Color::White().WithAlpha(alpha);
        return &s->Owner();
    };
    GameObject* s1 = spinner("Spinner1", 580.0f, 0.6f);
    GameObject* s2 = spinner("Spinner2", 460.0f, 1.0f);
    auto [success, successText] = part("Success", ArtStyle::kPositive, Color::White());
    // Shares its place and size with the success part, so the two cover each other if both are
    // active.
    auto [fail, failText] = part("Fail", ArtStyle::kDanger, Color::White());

    auto* popup = root->AddComponent<PassFail>();
    popup->successPart = success;
    popup->failPart = fail;
    popup->successText = successText;
    popup->failText = failText;
    popup->spinner1 = s1;
    popup->spinner2 = s2;
    return popup;
}

}  // namespace mw
