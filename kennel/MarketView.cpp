/*
 * Builds the market's object tree in code and hands its parts to the components that use them.
 * BuildMarket makes the framed panel, the countdown line and a list that scrolls sideways, then
 * gives the market a listItem function that runs BuildOffer for a new card in that list.
 * BuildOffer lays out one card and fills the references that its MarketListItem draws through,
 * leaving the offer's own data to the caller.
 */
#include "core/art/ArtStyle.h"
#include "core/art/PanelFrame.h"
#include "core/art/UiArt.h"
#include "engine/controls/ScrollView.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/NineSlicePanel.h"
#include "engine/draw/RectMask.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "kennel/KennelArt.h"
#include "kennel/KennelScreens.h"
#include "kennel/KennelWidgets.h"
#include "kennel/Market.h"
#include "kennel/MarketListItem.h"
#include "kennel/RunnerPortrait.h"
#include "ui/CountdownText.h"

namespace mw {

void KennelScreens::BuildMarket(GameObject& parent) {
    GameObject* root = parent.CreateUIChild("Market");
    auto* market = root->AddComponent<Market>();
    // The close button holds the market weakly, so a press after the market is gone does nothing
    // instead of reaching a dead object.
    WeakRef<Market> self(market);
    GameObject* panel = PanelFrame::Build(
        *root, "MARKET",
        [self] {
            if (Market* m = self.Get()) {
                m->Close();
            }
        },
        48.0f);
    market->panel = panel;

    Text* refresh =
        KennelWidgets::Label(*panel, "Refresh", ArtStyle::kSmallSize, {0.5f, 1.0f},
                             {0.0f, -PanelFrame::kHeaderHeight - 8.0f}, {600.0f, 44.0f});
    refresh->alignment = TextAlign::Center;
    refresh->color = ArtStyle::kTextSecondary;
    auto* countdown = refresh->Owner().AddComponent<CountdownText>();
    countdown->textToUpdate = refresh;
    countdown->prefix = "NEW HOUNDS IN ";
    market->marketRefreshTime = countdown;

    GameObject* window = panel->CreateUIChild("Offers");
    window->GetRect()->Stretch();
    // The top inset clears the header and the refresh line: that label starts 8 below the header
    // and is 44 high, so it ends at 52 and the offers begin at 60.
    window->GetRect()->SetOffsets({ArtStyle::kPadding, ArtStyle::kPadding},
                                  {-ArtStyle::kPadding, -PanelFrame::kHeaderHeight - 60.0f});
    // A fully transparent image gives the window a graphic to catch drags that start between the
    // cards.
    auto* hit = window->AddComponent<UIImage>();
    hit->color = Color::Clear();
    window->AddComponent<RectMask>();
    GameObject* list = window->CreateUIChild("List");
    // Anchored to the left edge at full height, with its pivot on the left: the width starts at
    // zero, and any width set later grows to the right from the first card.
    list->GetRect()->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    list->GetRect()->SetPivot({0.0f, 0.5f});
    list->GetRect()->SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    auto* scroll = window->AddComponent<ScrollView>();
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->viewport = window;
    scroll->content = list;
    market->listContainer = list;
    market->scrollView = scroll;
    market->listItem = [](GameObject& l) { return BuildOffer(l); };
    root->SetActive(false);
}

// The card belongs to the list's object tree; the returned pointer is for filling it in. Position,
// colours and gender still have their defaults here and must be set before Fill.
MarketListItem* KennelScreens::BuildOffer(GameObject& list) {
    Engine& engine = list.GetEngine();
    GameObject* root = list.CreateUIChild("Offer");
    auto* card = root->AddComponent<NineSlicePanel>();
    card->sprite = engine.Sprites().Get(UiArt::kButtonNeutral);
    card->color = Color::FromRGB(0x7F95AD);
    auto* offer = root->AddComponent<MarketListItem>();

    GameObject* yard = root->CreateUIChild("Yard");
    yard->GetRect()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    yard->GetRect()->SetPivot({0.5f, 1.0f});
    // Both offsets hang from the top edge, so the yard is 230 - 10 = 220 high and 10 in from each
    // side.
    yard->GetRect()->SetOffsets({10.0f, -230.0f}, {-10.0f, -10.0f});
    auto* grass = yard->AddComponent<UIImage>();
    grass->sprite = engine.Sprites().Get(KennelArt::kYard);
    // The pictures laid over the card let pointer hits through, so a tap on them still lands on
    // the card, where MarketListItem handles it.
    grass->raycastTarget = false;

    GameObject* picture = yard->CreateUIChild("Portrait");
    picture->GetRect()->Place({0.5f, 0.0f}, {0.0f, 6.0f}, {260.0f, 180.0f});
    auto* image = picture->AddComponent<UIImage>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    auto* portrait = picture->AddComponent<RunnerPortrait>();
    portrait->portrait = image;
    GameObject* sign = yard->CreateUIChild("Gender");
    sign->GetRect()->Place({1.0f, 1.0f}, {-6.0f, -6.0f}, {48.0f, 48.0f});
    auto* signImage = sign->AddComponent<UIImage>();
    signImage->raycastTarget = false;
    portrait->genderSymbol = signImage;
    offer->portrait = portrait;

    GameObject* blanket = yard->CreateUIChild("Blanket");
    blanket->GetRect()->Place({0.0f, 1.0f}, {8.0f, -8.0f}, {64.0f, 44.0f});
    auto* blanketImage = blanket->AddComponent<UIImage>();
    blanketImage->sprite = engine.Sprites().Get(KennelArt::kBlanket);
    blanketImage->raycastTarget = false;
    offer->blanket = blanketImage;
    Text* number = KennelWidgets::Label(*blanket, "Number", ArtStyle::kSmallSize, {0.5f, 0.5f},
                                        {0.0f, 0.0f}, {64.0f, 44.0f});
    number->alignment = TextAlign::Center;
    offer->blanketNumber = number;

    // The lines are stacked by hand: the name at 236 is 44 high, so the breeder starts at 280, and
    // a change to one height means moving the lines below it.
    offer->runnerName = KennelWidgets::Label(*root, "Name", ArtStyle::kBodySize, {0.5f, 1.0f},
                                             {0.0f, -236.0f}, {300.0f, 44.0f});
    offer->breederName = KennelWidgets::Label(*root, "Breeder", ArtStyle::kSmallSize, {0.5f, 1.0f},
                                              {0.0f, -280.0f}, {300.0f, 36.0f});
    offer->breederName.Get()->color = ArtStyle::kTextSecondary;
    offer->description = KennelWidgets::Label(*root, "Description", ArtStyle::kSmallSize,
                                              {0.5f, 1.0f}, {0.0f, -320.0f}, {300.0f, 110.0f});
    offer->description.Get()->verticalAlignment = TextVAlign::Top;
    for (Text* t : {offer->runnerName.Get(), offer->breederName.Get()}) {
        t->alignment = TextAlign::Center;
        t->wrap = false;
    }
    offer->description.Get()->alignment = TextAlign::Center;

    GameObject* price = root->CreateUIChild("Price");
    price->GetRect()->Place({0.5f, 0.0f}, {0.0f, 12.0f}, {296.0f, 88.0f});
    auto* priceLook = price->AddComponent<NineSlicePanel>();
    priceLook->sprite = engine.Sprites().Get(UiArt::kButtonPositive);
    // This looks like a button but has no handler of its own; a tap on the price goes to the card
    // as well.
    priceLook->raycastTarget = false;
    offer->cost = KennelWidgets::Label(*price, "Cost", ArtStyle::kSmallSize, {0.5f, 0.5f},
                                       {0.0f, 0.0f}, {284.0f, 80.0f});
    offer->cost.Get()->alignment = TextAlign::Center;
    offer->cost.Get()->wrap = false;
    return offer;
}

}  // namespace mw
