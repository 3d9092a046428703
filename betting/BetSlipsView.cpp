/*
 * Builds the bet-slips panel and its slips out of UI objects and wires them to the components that
 * run them. Build makes the frame, hint, list, empty text and coin shower, then adds BettingSlips
 * and hands it these parts with a template that calls BuildSlip. BuildSlip lays out one slip and
 * fills in BetSlipItem's references but leaves it without a bet: the caller has to set betID and
 * then call Init. The result parts start hidden until MarkLost or MarkWon shows them.
 */
#include "betting/BetSlipsView.h"

#include "betting/BetSlipItem.h"
#include "betting/BettingArt.h"
#include "betting/BettingSlips.h"
#include "betting/CoinShower.h"
#include "core/art/ArtStyle.h"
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

constexpr float kStampWidth = 150.0f;

}  // namespace

GameObject* BetSlipsView::BuildSlip(GameObject& list) {
    Engine& engine = list.GetEngine();
    BettingArt::Ensure(engine);
    GameObject* root = list.CreateUIChild("Slip");
    // 300 is only a first height; Init sets the real one from the number of lines.
    root->GetRect()->Place({0.0f, 1.0f}, {0.0f, 0.0f}, {BettingSlips::kSlipWidth, 300.0f});
    auto* paper = root->AddComponent<NineSlicePanel>();
    paper->sprite = engine.Sprites().Get(BettingArt::kSlip);
    paper->color = BetSlipItem::kPaper;
    auto* slip = root->AddComponent<BetSlipItem>();
    // Init colours this same paper, so the not-paying grey covers the whole slip.
    slip->background = paper;
    auto* button = root->AddComponent<Button>();
    button->SetColors(Color::White(), Color(0.85f, 0.85f, 0.85f, 1.0f));
    // The listener is held by the button, so it keeps a weak reference and does nothing once the
    // item is gone.
    WeakRef<BetSlipItem> self = slip;
    button->onClick.AddListener([self] {
        if (BetSlipItem* s = self.Get()) {
            s->Click();
        }
    });

    Text* header = BettingArt::Label(*root, "Header", ArtStyle::kSmallSize);
    header->GetRect()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    header->GetRect()->SetPivot({0.5f, 1.0f});
    header->GetRect()->SetOffsets({24.0f, -60.0f}, {-24.0f, -18.0f});
    header->verticalAlignment = TextVAlign::Middle;
    slip->headerText = header;
    // A torn-ticket rule under the header.
    GameObject* rule = root->CreateUIChild("Rule");
    rule->GetRect()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rule->GetRect()->SetOffsets({20.0f, -72.0f}, {-20.0f, -69.0f});
    auto* ruleLook = rule->AddComponent<UIImage>();
    ruleLook->color = Color::FromRGB(0x1E2A3A, 0.25f);
    // Decoration leaves taps to the slip's button.
    ruleLook->raycastTarget = false;

    Text* body = BettingArt::Label(*root, "SlipText", ArtStyle::kSmallSize);
    body->GetRect()->Stretch();
    // The text gets the slip's height less 84 above and 96 below. At 290 units for three lines
    // that is 110, enough for 3 × 34 = 102.
    body->GetRect()->SetOffsets({24.0f, BetSlipItem::kBottomArea - 8.0f},
                                {-24.0f, -BetSlipItem::kTopArea});
    body->lineSpacing = 1.0f;
    slip->slipText = body;

    GameObject* coins = root->CreateUIChild("Coins");
    coins->GetRect()->Place({0.0f, 0.0f}, {16.0f, 12.0f}, {84.0f, 84.0f});
    auto* coinLook = coins->AddComponent<UIImage>();
    coinLook->sprite = engine.Sprites().Get(BettingArt::kCoinStack);
    coinLook->preserveAspect = true;
    coinLook->raycastTarget = false;
    coins->SetActive(false);
    slip->coinDisplay = coins;

    // Between the coin stack and the stamp; a long amount is set smaller to fit (MarkWon).
    Text* won = BettingArt::Label(*root, "WonAmount", ArtStyle::kHeadingSize);
    won->GetRect()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    // MarkWon scales this object, so the pivot makes the amount grow out of its lower left corner.
    won->GetRect()->SetPivot({0.0f, 0.0f});
    // The left edge clears the coins, which end at 16 + 84 = 100. The right edge leaves 16 + 150 +
    // 8 = 174 for the stamp's margin, the stamp and a gap.
    won->GetRect()->SetOffsets({104.0f, 20.0f}, {-(16.0f + kStampWidth + 8.0f), 84.0f});
    won->verticalAlignment = TextVAlign::Middle;
    won->color = Color::FromRGB(0x2E8B3D);
    won->Owner().SetActive(false);
    slip->wonAmountText = won;

    // The stamp: a dark plate so the yellow "WON" reads on the paper.
    GameObject* stamp = BettingArt::Shape(*root, "Stamp", BettingArt::kSlip);
    stamp->GetRect()->Place({1.0f, 0.0f}, {-16.0f, 16.0f}, {kStampWidth, 72.0f});
    // Relies on Shape giving the object a NineSlicePanel.
    stamp->GetComponent<NineSlicePanel>()->color = ArtStyle::kPanel;
    Text* result = BettingArt::Label(*stamp, "Result", ArtStyle::kHeadingSize);
    result->GetRect()->Stretch();
    result->alignment = TextAlign::Center;
    result->verticalAlignment = TextVAlign::Middle;
    slip->resultLabel = result;
    slip->resultPlate = stamp;
    // The result label sits inside the stamp, so this hides both.
    stamp->SetActive(false);
    return root;
}

BettingSlips* BetSlipsView::Build(GameObject& parent) {
    GameObject* root = parent.CreateUIChild("BettingSlips");
    GameObject* panel = BettingArt::Frame(
        *root, "BET SLIPS",
        [] {
            // Looked up on the press: BettingSlips is added only at the end of Build, so there is
            // nothing to capture yet.
            if (BettingSlips::current) {
                BettingSlips::current->Close();
            }
        },
        48.0f);
    Text* hint = BettingArt::Label(*panel, "Hint", ArtStyle::kSmallSize);
    hint->GetRect()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    hint->GetRect()->SetPivot({0.5f, 1.0f});
    hint->GetRect()->SetOffsets({ArtStyle::kPadding, -BettingArt::kHeaderHeight - 52.0f},
                                {-ArtStyle::kPadding, -BettingArt::kHeaderHeight - 8.0f});
    hint->alignment = TextAlign::Center;
    hint->verticalAlignment = TextVAlign::Middle;
    hint->color = ArtStyle::kTextSecondary;
    hint->SetText("Tap a slip to collect it");

    // The hint ends 52 units below the header, which leaves 12 between it and the list.
    GameObject* list = BettingArt::ScrollArea(*panel, BettingArt::kHeaderHeight + 64.0f, 24.0f);
    Text* empty = BettingArt::Label(*panel, "Empty", ArtStyle::kBodySize);
    empty->GetRect()->Stretch();
    empty->alignment = TextAlign::Center;
    empty->verticalAlignment = TextVAlign::Middle;
    empty->color = ArtStyle::kTextSecondary;
    empty->SetText("You have no bet slips to collect.");
    empty->Owner().SetActive(false);

    GameObject* showerObject = panel->CreateUIChild("CoinShower");
    showerObject->GetRect()->Stretch();
    auto* shower = showerObject->AddComponent<CoinShower>();
    showerObject->SetActive(false);

    // Awake hides the panel, so the references go in after the component.
    auto* slips = root->AddComponent<BettingSlips>();
    slips->list = list;
    // ScrollArea returns the content object that slips are added to; the ScrollView is taken from
    // its parent.
    slips->scroll = list->Parent()->GetComponent<ScrollView>();
    slips->emptyText = empty;
    slips->coinShower = shower;
    slips->slipTemplate = [](GameObject& content) { return BuildSlip(content); };
    return slips;
}

}  // namespace mw
