/*
 * Shows the hounds on offer as a row of cards with a countdown to the next change of stock. Init
 * opens the panel and requests the offers, and Populate replaces the old cards and starts the
 * countdown. When that ends, Refresh empties the list and calls Init again, so the cycle repeats
 * while the server keeps sending future times. A successful purchase reloads the kennels and
 * closes the market.
 */
#include "kennel/Market.h"

#include <string>

#include "core/GameManager.h"
#include "core/Utils.h"
#include "core/art/ArtStyle.h"
#include "engine/controls/ScrollView.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/Text.h"
#include "kennel/KennelRoutes.h"
#include "kennel/MarketListItem.h"
#include "ui/CountdownText.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

Market* Market::current = nullptr;
GameObject* Market::go = nullptr;

void Market::Awake() {
    current = this;
    go = &Owner();
}

void Market::OnDestroy() {
    // Another market may have taken over the statics in its Awake; in that case they are left
    // alone.
    if (current == this) {
        current = nullptr;
        go = nullptr;
    }
}

// An unknown number gives an empty name, so the card then reads just "Breeder: ".
std::string Market::GetBreederName(int32_t breeder) {
    switch (breeder) {
        case 1:
            return "Collars McGee";
        case 2:
            return "Bella Borzoi";
        case 3:
            return "Snouts Dogwart";
        case 4:
            return "Livina Schnauzer";
        case 5:
            return "Prince Greyblood";
        default:
            return "";
    }
}

bool Market::Showing() const {
    return Owner().ActiveSelf();
}

// The panel opens before the reply arrives, and even when there is no GameManager to ask. Cards
// from an earlier load stay until Populate replaces them.
void Market::Init() {
    if (CountdownText* countdown = marketRefreshTime.Get()) {
        countdown->Clear();
    }
    Owner().SetActive(true);
    GameManager* gm = GameManager::instance;
    if (!gm) {
        return;
    }
    WeakRef<Market> self(this);
    gm->RequestAPI(
        "getMarket.php",
        [self](const JSONObject& reply) {
            if (Market* m = self.Get()) {
                m->Populate(reply);
            }
        },
        {}, true, std::nullopt, false);
}

void Market::Populate(const JSONObject& reply) {
    // A reply without an "mr" array returns before RemoveOffers, so the present cards stay and no
    // countdown starts.
    const JSONObject* offers = json::Find(reply, "mr");
    if (!offers || !offers->is_array()) {
        return;
    }
    RemoveOffers();
    const int32_t refreshAt = json::GetInt(reply, "market_refresh");
    // A period already over would reload the market every frame: it waits for a reopening.
    if (CountdownText* countdown = marketRefreshTime.Get();
        countdown && refreshAt > Utils::GetSyncTime()) {
        WeakRef<Market> self(this);
        // The callback is set before the countdown starts, so it is in place whenever the end is
        // reached.
        countdown->successCallback = [self] {
            if (Market* m = self.Get()) {
                m->Refresh();
            }
        };
        countdown->StartCountdown(refreshAt);
    }
    GameObject* list = listContainer.Get();
    int32_t n = 0;
    for (const JSONObject& offer : *offers) {
        if (!list || !listItem) {
            break;
        }
        MarketListItem* item = listItem(*list);
        if (!item) {
            continue;
        }
        item->Owner().SetName("Offer" + std::to_string(n));
        if (Text* t = item->runnerName.Get()) {
            t->SetText("<b>" + Utils::FixJsonSlashed(json::GetString(offer, "name")) + "</b>");
            t->minFontSize = ArtStyle::kBodySize * ArtStyle::kShrinkFloor;
        }
        if (Text* t = item->description.Get()) {
            t->SetText(Utils::FixJsonSlashed(json::GetString(offer, "description")));
        }
        if (Text* t = item->cost.Get()) {
            t->SetText("<b>BUY FOR <sprite=0>" + Utils::NiceNumber(json::GetInt64(offer, "cost")) +
                       "</b>");
            t->minFontSize = ArtStyle::kSmallSize * ArtStyle::kShrinkFloor;
        }
        if (Text* t = item->breederName.Get()) {
            t->SetText("Breeder: " + GetBreederName(json::GetInt(offer, "breeder")));
            t->minFontSize = ArtStyle::kSmallSize * ArtStyle::kShrinkFloor;
        }
        // Colours are read as 64 bits and then cut to 32 unsigned ones: a value such as 0xFF804020
        // is 4286595104, which is too large for a signed 32-bit integer.
        item->color1 = Utils::IntToColor(static_cast<uint32_t>(json::GetInt64(offer, "color1")));
        item->color2 = Utils::IntToColor(static_cast<uint32_t>(json::GetInt64(offer, "color2")));
        item->color3 = Utils::IntToColor(static_cast<uint32_t>(json::GetInt64(offer, "color3")));
        item->gender = json::GetInt(offer, "gender");
        item->position = n;
        RectTransform* rect = item->Owner().GetRect();
        // The card hangs on the list's left edge and stretches with its height, less 10, while its
        // width is fixed.
        rect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        rect->SetPivot({0.0f, 0.0f});
        rect->SetSizeDelta({kOfferWidth, -10.0f});
        rect->SetAnchoredPosition({kOfferStep * static_cast<float>(n), 0.0f});
        // Runs after colours, gender and position have been set on the card.
        item->Fill();
        offers_.push_back(item);
        ++n;
    }
    if (list) {
        RectTransform* rect = list->GetRect();
        // The list is as wide as the steps of its n cards less 20, and must have this size before
        // the view is refreshed.
        rect->SetSizeDelta({kOfferStep * static_cast<float>(n) - 20.0f, rect->SizeDelta().y});
    }
    if (ScrollView* view = scrollView.Get()) {
        view->Refresh();
    }
}

// Unlike a plain Init, this removes the cards at once, so outdated offers cannot be seen while the
// new ones load.
void Market::Refresh() {
    RemoveOffers();
    Init();
}

// position goes to the server as the choice; price and hound are not sent, so the server decides
// what that number means.
void Market::BuyMarketRunner(int32_t position) {
    GameManager* gm = GameManager::instance;
    if (!gm) {
        return;
    }
    WeakRef<Market> self(this);
    gm->RequestAPI(
        "buyMarketRunner.php?choice=" + std::to_string(position),
        [self](const JSONObject& reply) {
            if (Market* m = self.Get()) {
                m->BuyMarketReturn(reply);
            }
        },
        {}, true, std::nullopt, false);
}

void Market::BuyMarketReturn(const JSONObject& reply) {
    // Without "success" the market stays open with its cards unchanged.
    if (!json::Has(reply, "success")) {
        return;
    }
    KennelRoutes::Analytics("MarketBuy");
    KennelRoutes::ReloadKennels();
    Close();
}

void Market::Close() {
    if (SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlayClose();
    }
    Owner().SetActive(false);
    RemoveOffers();
}

// Goes through the stored references and not the list's children, so other objects in the list are
// left alone. Clearing the vector lets Populate start afresh.
void Market::RemoveOffers() {
    for (const auto& ref : offers_) {
        if (MarketListItem* item = ref.Get()) {
            item->Owner().Destroy();
        }
    }
    offers_.clear();
}

}  // namespace mw
