#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "json/JSONObject.h"

namespace mw {

class CountdownText;
class GameObject;
class MarketListItem;
class ScrollView;

// The market: a row of hounds offered by the five computer breeders, replaced by the server
// when its countdown ends; tapping an offer buys it. It also names the breeders.
class Market : public Component {
public:
    static constexpr float kOfferStep = 340.0f;
    static constexpr float kOfferWidth = 320.0f;

    static Market* current;
    static GameObject* go;

    // --- scene content
    std::function<MarketListItem*(GameObject& list)> listItem;
    WeakRef<GameObject> listContainer;
    WeakRef<ScrollView> scrollView;
    WeakRef<CountdownText> marketRefreshTime;
    WeakRef<GameObject> panel;

    // "Collars McGee" for 1 ... "Prince Greyblood" for 5; empty for any other number.
    static std::string GetBreederName(int32_t breeder);

    void Init();
    void Populate(const JSONObject& reply);
    void Refresh();
    void BuyMarketRunner(int32_t position);
    void BuyMarketReturn(const JSONObject& reply);
    void Close();

    bool Showing() const;
    const std::vector<WeakRef<MarketListItem>>& Offers() const { return offers_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RemoveOffers();
    std::vector<WeakRef<MarketListItem>> offers_;
};

}  // namespace mw
