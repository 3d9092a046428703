/*
 * Runs one place in the yard, from what it shows to what a tap or a dropped item does. Init reads
 * empty, toBuy, runner and color2, so these must be set before it; it picks the visible parts and
 * then has UpdateIcons and UpdateBars fill in the hound's status. Click chooses by the hound's age
 * and state between the market, a waiting message, the hound's view and a question whether to
 * fetch it back. A yes leads through ReturnDog's server request to ReturnDogConfirm, which changes
 * the hound and calls Init again. Scene parts are held weakly and looked up at each use, so a
 * missing one is skipped.
 */
#include "kennel/KennelListItem.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Utils.h"
#include "core/art/ArtStyle.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "engine/tween/TweenManager.h"
#include "kennel/ItemIcon.h"
#include "kennel/KennelRoutes.h"
#include "kennel/Kennels.h"
#include "kennel/RunnerPortrait.h"
#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

namespace {

// Takes references to components as well as to objects, and for a component switches the object
// that owns it. The branch is picked at compile time, so each type needs only the call made for
// it.
template <class T>
void Show(const WeakRef<T>& ref, bool shown) {
    if (T* t = ref.Get()) {
        if constexpr (std::is_same_v<T, GameObject>) {
            t->SetActive(shown);
        } else {
            t->Owner().SetActive(shown);
        }
    }
}

void Message(const std::string& body) {
    GameMessage::AddMessage(body, "", "", "OK", nullptr, "", nullptr);
}

float Fill(const WeakRef<UIImage>& bar) {
    const UIImage* image = bar.Get();
    return image ? image->fillAmount : 0.0f;
}

}  // namespace

void KennelListItem::Init() {
    if (Text* popup = textPopup.Get()) {
        popup->Owner().SetActive(false);
    }
    // Either sign is enough to treat the place as vacant, so a row whose runner was never set does
    // not reach the code below that reads it.
    if (empty || !runner) {
        if (Text* t = icons.Get()) {
            t->SetText("");
        }
        if (Text* t = runnerName.Get()) {
            t->SetText("");
        }
        Show(portrait, false);
        Show(dogStats, false);
        // toBuy decides between the two vacant forms: the house with its invitation to find a
        // hound, or the offer of a new kennel without a house.
        Show(house, !toBuy);
        Show(buyKennelButton, toBuy);
        Show(buyButton, !toBuy);
        return;
    }
    Show(buyKennelButton, false);
    Show(buyButton, false);
    Show(house, true);
    Show(dogStats, true);
    if (Text* t = runnerName.Get()) {
        t->SetText("<b>" + runner->name + "</b>");
        t->minFontSize = ArtStyle::kBodySize * ArtStyle::kShrinkFloor;
    }
    if (RunnerPortrait* picture = portrait.Get()) {
        // Only a state of exactly 0 shows the portrait; a hound that is away leaves its house
        // standing with the doorway empty.
        if (runner->state == 0) {
            picture->Owner().SetActive(true);
            picture->InitKennel(runner);
        } else {
            picture->Owner().SetActive(false);
        }
    }
    if (UIImage* roof = kennelRoof.Get()) {
        roof->color = color2;
    }
    UpdateIcons();
    UpdateBars();
}

// Builds the whole text anew from the clock at the time of the call, so an icon that falls due
// later appears only at the next call. A racing hound gets one icon, a hound at home up to three,
// and any other state none. The line break after each tag stacks them in a column.
void KennelListItem::UpdateIcons() {
    Text* t = icons.Get();
    if (!t) {
        return;
    }
    std::string text;
    if (runner) {
        if (runner->state == 1) {
            text += "<sprite name=\"racing-icon\">\n";
        }
        if (runner->state <= 0) {
            const int32_t now = Utils::GetSyncTime();
            // The stored times are the moments from which the action is possible: with hungry at
            // 1000 the icon is missing at 999 and there at 1000.
            if (now >= runner->hungry) {
                text += "<sprite name=\"hungry-icon\">\n";
            }
            if (now >= runner->trainingEnd) {
                text += "<sprite name=\"weights-icon\">\n";
            }
            if (now >= runner->playtime) {
                text += "<sprite name=\"ball-icon\">\n";
            }
        }
    }
    t->SetText(text);
}

void KennelListItem::UpdateBars() {
    if (!runner) {
        return;
    }
    // Called for its effect on the runner, as the result is not used; keep it ahead of the
    // bonuses[8] read below.
    runner->GetAllItemBonuses();
    // The first call puts the bars in place at once and later ones move them over one second.
    // Setting showBarAnimation back to false makes the next call jump again.
    const float duration = showBarAnimation ? 1.0f : 0.0f;
    showBarAnimation = true;
    TweenBar(healthSlider, "healthSlider", static_cast<float>(runner->health) / 100.0f, duration);
    TweenBar(happySlider, "happySlider", static_cast<float>(runner->happiness) / 100.0f, duration);
    // Happiness of 70 with a bonus of 15 gives 0.85. With 95 the sum is 1.10, which TweenBar cuts
    // to a full bar.
    TweenBar(happySliderBonus, "happySliderBonus",
             static_cast<float>(runner->happiness + runner->bonuses[8]) / 100.0f, duration);
    TweenBar(fatigueSlider, "fatigueSlider", static_cast<float>(runner->fatigue) / 100.0f,
             duration);
    // The colour follows the hound's value and not the moving fill, so it changes at once. Energy
    // of exactly 20 already counts as low.
    if (UIImage* bar = fatigueSlider.Get()) {
        bar->color = Utils::HexToColor(
            static_cast<float>(runner->fatigue) / 100.0f <= 0.2f ? "880033" : "71AEB1", 255);
    }
    // Here the limit itself is still fine: 49 gets the warning colour and 50 does not.
    if (UIImage* bar = healthSlider.Get()) {
        bar->color = Utils::HexToColor(
            static_cast<float>(runner->health) / 100.0f < 0.5f ? "880033" : "F64140", 255);
    }
}

void KennelListItem::TweenBar(const WeakRef<UIImage>& bar, const char* name, float target,
                              float duration) {
    UIImage* image = bar.Get();
    if (!image) {
        return;
    }
    target = std::clamp(target, 0.0f, 1.0f);
    TweenManager& tweens = GetEngine().Tweens();
    if (duration <= 0.0f) {
        // A tween still running under this name would overwrite the value set on the next line, so
        // it is stopped first.
        tweens.Stop(image->Owner().Id(), name, false);
        image->fillAmount = target;
        return;
    }
    // The tween calls back on later frames, when the bar may be gone, hence the weak reference.
    // Starting from the present fill avoids a jump when the target changes midway.
    WeakRef<UIImage> ref(image);
    tweens.Start(image->Owner().Id(), name, image->fillAmount, target, duration, Easing::QuadOut,
                 [ref](float v) {
                     if (UIImage* i = ref.Get()) {
                         i->fillAmount = v;
                     }
                 });
}

float KennelListItem::HealthTarget() const {
    return runner ? static_cast<float>(runner->health) / 100.0f : Fill(healthSlider);
}

float KennelListItem::HappyTarget() const {
    return runner ? static_cast<float>(runner->happiness) / 100.0f : Fill(happySlider);
}

// The targets are read from the runner, so they are right while the bars still move, and they are
// not clamped: 95 with a bonus of 15 gives 1.1 although the bar stops at 1. Without a runner the
// bar's present fill is returned.
float KennelListItem::HappyBonusTarget() const {
    return runner ? static_cast<float>(runner->happiness + runner->bonuses[8]) / 100.0f
                  : Fill(happySliderBonus);
}

float KennelListItem::FatigueTarget() const {
    return runner ? static_cast<float>(runner->fatigue) / 100.0f : Fill(fatigueSlider);
}

std::string KennelListItem::ReturnQuestion() const {
    // These are the cases that Click settles without a question; the two lists have to stay in
    // step, or a tap would open a confirmation with no text.
    if (!runner || runner->age < 0 || runner->state == 3 || runner->state <= 0) {
        return "";
    }
    if (runner->state == 1) {
        if (runner->enteredIn <= 0) {
            return runner->name + " is awaiting a PVP Race." + kReturnQuestionEnd;
        }
        // A race that is not in the cache falls through to the plain question at the end. For a
        // cached one the text runs like "Rex is entered in Race #12 'Derby'.", and the name is
        // left out when it is missing or empty.
        if (std::shared_ptr<RaceData> race = RaceData::GetCached(runner->enteredIn)) {
            std::string text =
                runner->name + " is entered in Race #" + std::to_string(race->shortRaceID);
            if (race->raceName && !race->raceName->empty()) {
                text += " '" + *race->raceName + "'.";
            } else {
                text += ".";
            }
            return text + kReturnQuestionEnd;
        }
    }
    return "Bring back " + runner->name + " to your kennels?";
}

void KennelListItem::OnPointerClick(const PointerEventData&) {
    Click();
}

void KennelListItem::Click() {
    if (empty || !runner) {
        KennelRoutes::OpenMarket();
        return;
    }
    const int32_t now = Utils::GetSyncTime();
    // Age is tested before state, so an unborn puppy gets its own message whatever its state. Both
    // waiting messages count down to studEnd, which serves as the arrival time here and as the end
    // of the leave below.
    if (runner->age < 0) {
        Message("Your new puppy will arrive in " + Utils::TimeUntil(runner->studEnd - now));
        return;
    }
    if (runner->state == 3) {
        Message("Your hound will return from maternity leave in " +
                Utils::TimeUntil(runner->studEnd - now));
        return;
    }
    if (runner->state <= 0) {
        if (SoundEffectPlayer::current) {
            SoundEffectPlayer::current->PlayBigTap();
        }
        if (Kennels::current) {
            Kennels::current->ViewKennelDog(*this);
        }
        return;
    }
    // The answer comes after this call has returned, and the row may have been destroyed by then.
    WeakRef<KennelListItem> self(this);
    GameMessage::AddConfirmMessage(
        ReturnQuestion(), "", "",
        [self] {
            if (KennelListItem* row = self.Get()) {
                row->ReturnDog();
            }
        },
        nullptr);
}

void KennelListItem::ClickBuy() {
    if (Kennels::current) {
        Kennels::current->BuyKennel();
    }
}

// Nothing changes on this side until the server answers; the hound counts as away until
// ReturnDogConfirm has run.
void KennelListItem::ReturnDog() {
    GameManager* gm = GameManager::instance;
    if (!gm || !runner) {
        return;
    }
    WeakRef<KennelListItem> self(this);
    gm->RequestAPI(
        "runnerReturn.php?id=" + std::to_string(runner->id),
        [self](const JSONObject& reply) {
            if (KennelListItem* row = self.Get()) {
                row->ReturnDogConfirm(reply);
            }
        },
        {}, true, std::nullopt, false);
}

void KennelListItem::ReturnDogConfirm(const JSONObject& reply) {
    // Only the presence of the key is tested, not its value. A reply without it leaves the hound
    // and the row as they were.
    if (!json::Has(reply, "success") || !runner) {
        return;
    }
    if (json::Has(reply, "cancel_match_id")) {
        KennelRoutes::Analytics("PVPRaceCancel");
    }
    // The id in the reply leads to the cached race, whose entry is cleared so that it agrees with
    // the hound. If the id cannot be read or the race is not cached, only the hound's own
    // enteredIn is reset.
    if (const JSONObject* returned = json::Find(reply, "race_returned")) {
        int64_t raceID = 0;
        if (json::ParseInt64(json::AsString(*returned), raceID)) {
            if (std::shared_ptr<RaceData> race = RaceData::GetCached(raceID)) {
                race->runnerEntered = 0;
            }
        }
        runner->enteredIn = 0;
    }
    // Must come before Init, which reads the state to decide on the portrait, the icons and the
    // bars.
    runner->state = 0;
    Init();
}

void KennelListItem::ShowIconHelp() {
    Message(
        "The icons next to the kennel show the status of your hound.\n\n<sprite "
        "name=\"hungry-icon\"> Ready to be fed\n<sprite name=\"weights-icon\"> Ready to "
        "train\n<sprite name=\"ball-icon\"> Ready to play\n<sprite name=\"racing-icon\"> Out "
        "racing");
}

void KennelListItem::ShowStatusBarHelp() {
    Message(
        "The status bars below the kennel show your hound's Health, Happiness and "
        "Energy.\n\nHounds race better when happy and have health above 50% and energy above "
        "20%.");
}

void KennelListItem::OnDrop(const PointerEventData&) {
    ItemIcon* icon = ItemIcon::DraggedIcon();
    if (!icon || !icon->item || !Kennels::current) {
        return;
    }
    if (SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlayTap();
    }
    // The runner is passed on even when the kennel is vacant, so GiveItem can receive a null
    // hound.
    Kennels::current->GiveItem(*icon->item, runner);
}

// The text grows from nothing to full size in one second and is then hidden. Init hides it too, so
// a refresh during that second cuts it short.
void KennelListItem::ShowTextPopup(const std::string& text) {
    Text* popup = textPopup.Get();
    if (!popup) {
        return;
    }
    popup->SetText("<b>" + text + "</b>");
    GameObject& o = popup->Owner();
    o.SetActive(true);
    WeakRef<GameObject> target(&o);
    GetEngine().Tweens().Start(
        o.Id(), "popup", 0.0f, 1.0f, 1.0f, Easing::CubicOut,
        [target](float s) {
            if (GameObject* t = target.Get()) {
                t->GetRect()->SetLocalScale({s, s});
            }
        },
        [target] {
            if (GameObject* t = target.Get()) {
                t->SetActive(false);
            }
        });
}

}  // namespace mw
