#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Trackable.h"
#include "engine/services/StorePresenter.h"

namespace mw {

class Engine;
class GameObject;

// The sandbox store's purchase confirmation on screen: a modal overlay over everything (what
// is behind darkened to half), a panel with the product's title and price, and Buy and Cancel.
// The overlay survives scene loads, so an answer always comes. A second confirmation while one
// is open answers the first with cancel.
class ScreenStorePresenter : public StorePresenter {
public:
    // Above the game's popups and its loading overlay, which a purchase raises first.
    static constexpr int kSortOrder = 2000;
    static constexpr std::string_view kRootName = "StoreConfirm";
    static constexpr std::string_view kBuyName = "StoreBuyButton";
    static constexpr std::string_view kCancelName = "StoreCancelButton";
    static constexpr std::string_view kTitleName = "StoreProductTitle";
    static constexpr std::string_view kPriceName = "StoreProductPrice";
    static constexpr std::string_view kHeaderText = "Confirm purchase";
    static constexpr std::string_view kNoteText = "Sandbox store: no real money is charged";
    static constexpr float kFadeSeconds = 0.25f;

    // The engine must outlive the overlay's answer; the presenter may go first.
    explicit ScreenStorePresenter(Engine& engine) : engine_(engine) {}
    ~ScreenStorePresenter() override;
    ScreenStorePresenter(const ScreenStorePresenter&) = delete;
    ScreenStorePresenter& operator=(const ScreenStorePresenter&) = delete;

    void ShowConfirm(const StoreProduct& product, std::function<void()> onConfirm,
                     std::function<void()> onCancel) override;
    // A confirmation is waiting for the player.
    bool Showing() const;

private:
    struct Session {
        std::function<void()> onConfirm;
        std::function<void()> onCancel;
        WeakRef<GameObject> overlay;
        bool answered = false;
    };
    static void Answer(const std::shared_ptr<Session>& session, bool confirm);
    GameObject* Build(const StoreProduct& product, const std::shared_ptr<Session>& session);

    Engine& engine_;
    std::shared_ptr<Session> session_;
};

}  // namespace mw
