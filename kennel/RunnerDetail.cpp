/*
 * Shows one hound in full and runs the actions offered on it. Init takes the hound, fills the
 * profile, bars, stats and equipment, and then shows the screen; Refresh does the same again for
 * the same hound. Training, studding and setting free each go through a prompt, a server request
 * and a matching Return method that acts on the reply. They share runner, the hound on show, and
 * reopenKennelsOnClose, which records whether the kennel list was showing and decides what Close
 * updates.
 */
#include "kennel/RunnerDetail.h"

#include <algorithm>
#include <utility>

#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Navigation.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "engine/tween/TweenManager.h"
#include "kennel/HoundTexts.h"
#include "kennel/ItemIcon.h"
#include "kennel/KennelListItem.h"
#include "kennel/KennelRoutes.h"
#include "kennel/Kennels.h"
#include "kennel/Market.h"
#include "kennel/RunnerPortrait.h"
#include "race/RunnerData.h"
#include "ui/CountdownText.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

RunnerDetail* RunnerDetail::current = nullptr;
GameObject* RunnerDetail::gameObject = nullptr;

namespace {

void SetBar(const WeakRef<UIImage>& ref, float value) {
    if (UIImage* bar = ref.Get()) {
        // Fill runs from 0 to 1, so a happiness of 95 with a bonus of 10 stops at a full bar
        // instead of 1.05.
        bar->fillAmount = std::clamp(value, 0.0f, 1.0f);
    }
}

void Request(const std::string& script, std::function<void(const JSONObject&)> done) {
    // Without a game manager nothing is sent and the callback is dropped, so callers must not
    // count on an answer.
    if (GameManager* gm = GameManager::instance) {
        gm->RequestAPI(script, std::move(done), {}, true, std::nullopt, false);
    }
}

void Ok(const std::string& body, const std::string& header = "") {
    GameMessage::AddMessage(body, header, "", "OK", nullptr, "", nullptr);
}

}  // namespace

void RunnerDetail::Awake() {
    current = this;
    gameObject = &Owner();
}

void RunnerDetail::OnDestroy() {
    // Cleared only while the statics still point here, so destroying an old screen does not
    // unregister a newer one.
    if (current == this) {
        current = nullptr;
        gameObject = nullptr;
    }
}

bool RunnerDetail::Showing() const {
    return Owner().ActiveSelf();
}

// A null hound leaves the screen as it was. The pointer is taken by value, so Refresh can pass
// runner itself and the copy keeps the hound alive while the member is replaced.
void RunnerDetail::Init(std::shared_ptr<RunnerData> hound) {
    if (!hound) {
        return;
    }
    KennelRoutes::CloseEquipmentPanel();
    // Noted on each Init, since the screen can be opened with or without the kennel list behind
    // it. Close and SetDogFreeReturn read it, and actions that leave the list clear it.
    reopenKennelsOnClose = KennelRoutes::KennelsShowing();
    runner = std::move(hound);
    runner->GetAllItemBonuses();
    HoundTexts::ShowProfile(runner,
                            {runnerName, age, weight, raceStats, prizeMoney, lastFive, portrait});
    SetBar(healthSlider, static_cast<float>(runner->health) / 100.0f);
    SetBar(happySlider, static_cast<float>(runner->happiness) / 100.0f);
    // The bonus bar carries the total, not the bonus alone: happiness 60 with a bonus of 15 fills
    // 0.60 on the plain bar and 0.75 here, so the bonus shows as the part that sticks out.
    SetBar(happySliderBonus, static_cast<float>(runner->happiness + runner->bonuses[8]) / 100.0f);
    const float energy = static_cast<float>(runner->fatigue) / 100.0f;
    SetBar(fatigueSlider, energy);
    if (UIImage* bar = fatigueSlider.Get()) {
        // Below 0.2 the bar turns dark red: a fatigue value of 19 does so, while 20 keeps the
        // normal blue-green.
        bar->color = Utils::HexToColor(energy < 0.2f ? "880033" : "71AEB1", 255);
    }
    // A name sent with the hound wins; otherwise the number is looked up among the computer
    // breeders, which gives an empty text outside 1 to 5.
    HoundTexts::Set(breeder, runner->breederName.empty() ? Market::GetBreederName(runner->breeder)
                                                         : runner->breederName);
    if (GameObject* dna = dnaButton.Get()) {
        // The family can be opened only when both parents are known, that is, when both ids are
        // above zero.
        dna->SetActive(runner->sire > 0 && runner->dam > 0);
    }
    // The bars are emptied before UpdateStats starts their tweens, so that they grow from zero
    // instead of from the previous hound's values.
    ResetSliders();
    UpdateStats();
    ShowEquipment();
    Owner().SetActive(true);
    if (CountdownText* timer = trainingTimer.Get()) {
        timer->StartCountdown(runner->trainingEnd);
    }
    if (GameObject* box = panel.Get()) {
        HoundTexts::PopIn(*box, "popup", 0.2f, 0.3f, Easing::CubicOut);
    }
    KennelRoutes::TutorialTrigger("RunnerDetail");
}

void RunnerDetail::Refresh() {
    Init(runner);
}

void RunnerDetail::ResetSliders() {
    // The same test as in UpdateStats: with no strength the stat panel is hidden, so there are no
    // bars to empty.
    if (!runner || runner->strength <= 0) {
        return;
    }
    for (const StatRow& row : statRows) {
        SetBar(row.base, 0.0f);
        SetBar(row.bonus, 0.0f);
    }
}

void RunnerDetail::UpdateStats() {
    if (!runner) {
        return;
    }
    SetBar(happySliderBonus, static_cast<float>(runner->happiness + runner->bonuses[8]) / 100.0f);
    GameObject* stats = extendedStatsPanel.Get();
    GameObject* noStats = noExtendedStatsPanel.Get();
    // Cleared before the early return below, so a hound without stats does not keep the targets of
    // the one shown before.
    targets_ = {};
    // A strength of zero or less stands for a hound whose stats are not to be shown; the two
    // panels are switched so that one replaces the other.
    if (runner->strength <= 0) {
        if (stats) {
            stats->SetActive(false);
        }
        if (noStats) {
            noStats->SetActive(true);
        }
        return;
    }
    if (stats) {
        stats->SetActive(true);
    }
    if (noStats) {
        noStats->SetActive(false);
    }
    const RunnerData& r = *runner;
    const auto values = HoundTexts::StatsWithBonuses(r);
    // One index runs through values, targets_ and statRows, so the three must keep the same row
    // order, and values must not be longer than the other two.
    for (size_t i = 0; i < values.size(); ++i) {
        const auto [value, bonus] = values[i];
        RowState& target = targets_[i];
        if (i < 2) {
            // The first two rows run from -20 to 70, shifted and scaled to 0 to 1. A value of 25
            // gives 45 / 90 = 0.5, and a bonus of 9 gives 54 / 90 = 0.6; the number stays 25,
            // without the bonus.
            target.base = static_cast<float>(value + 20) / 90.0f;
            target.bonus = static_cast<float>(value + bonus + 20) / 90.0f;
            target.number = std::to_string(value);
        } else {
            target.base = static_cast<float>(value) / 100.0f;
            target.bonus = static_cast<float>(value + bonus) / 100.0f;
            // The other rows are percentages, and here the number does include the bonus, capped
            // at 100: 60 with a bonus of 15 reads 75%, and 95 with 10 reads 100%.
            target.number = std::to_string(std::min(100, value + bonus)) + "%";
        }
        const StatRow& row = statRows[i];
        if (UIImage* bar = row.base.Get()) {
            HoundTexts::TweenBar(*bar, target.base);
        }
        if (UIImage* bar = row.bonus.Get()) {
            HoundTexts::TweenBar(*bar, target.bonus);
        }
        HoundTexts::Set(row.number, "<b>" + target.number + "</b>");
    }
}

void RunnerDetail::ShowEquipment() {
    GameObject* container = equipedItemsContainer.Get();
    // The old icons go first, because this runs on every Init and would otherwise add three more
    // slots each time.
    for (const auto& ref : slots_) {
        if (ItemIcon* icon = ref.Get()) {
            icon->Owner().Destroy();
        }
    }
    slots_.clear();
    equipment.clear();
    GameManager* gm = GameManager::instance;
    if (runner && gm && gm->player) {
        equipment = gm->player->GetItemsOnRunner(runner->id);
    }
    // Ordered by slot for the single pass below, which moves through the items and the slots
    // together.
    std::stable_sort(equipment.begin(), equipment.end(),
                     [](const ItemData& a, const ItemData& b) { return a.slot < b.slot; });
    if (!container || !equipmentPrefab) {
        return;
    }
    size_t index = 0;
    for (int32_t slot = 1; slot <= 3; ++slot) {
        ItemIcon* icon = equipmentPrefab(*container);
        if (!icon) {
            continue;
        }
        icon->Owner().SetName("Slot" + std::to_string(slot));
        icon->showFlat = true;
        icon->overrideDrag = true;
        icon->containerType = ItemIcon::ContainerType::RunnerEquipment;
        WeakRef<RunnerDetail> self(this);
        icon->alternateOnClick = [self](const std::optional<ItemData>& item) {
            if (RunnerDetail* d = self.Get()) {
                // An empty slot passes null, so the equipment panel is opened from empty slots
                // too, without an item.
                d->ClickItem(item ? &*item : nullptr);
            }
        };
        // The index moves on only when an item matches its slot. With items in slots 1 and 3, slot
        // 1 takes the first, slot 2 finds an item for 3 and is drawn empty, and slot 3 takes the
        // second. This relies on slots numbered from 1 with at most one item in each.
        if (index < equipment.size() && equipment[index].slot == slot) {
            icon->Init(&equipment[index]);
            ++index;
        } else {
            icon->Init(nullptr);
            icon->ShowSlot(slot);
        }
        icon->DisableDrag();
        slots_.push_back(icon);
    }
}

void RunnerDetail::ClickItem(const ItemData* item) {
    KennelRoutes::OpenEquipmentPanel(item);
}

void RunnerDetail::ShowDNA() {
    KennelRoutes::OpenDNA(runner);
}

void RunnerDetail::GoToShop() {
    // Cleared before Close, which would otherwise update a row of the kennel list that is about to
    // be closed.
    reopenKennelsOnClose = false;
    Close(false);
    KennelRoutes::CloseKennels(true);
    KennelRoutes::GoToShop();
}

void RunnerDetail::Rename() {
    KennelRoutes::CloseKennels(true);
    KennelRoutes::OpenDogDesigner(runner);
}

void RunnerDetail::Race() {
    if (runner) {
        GameManager::Nav().Open("RaceSelection", ScreenArgs::Id(runner->id));
    }
}

void RunnerDetail::TrainPrompt() {
    CountdownText* timer = trainingTimer.Get();
    Text* shown = timer ? timer->textToUpdate.Get() : nullptr;
    // Readiness is judged from the countdown on screen: visible text that is not empty means
    // training is still running. A missing timer, a hidden label or an empty text lets the prompt
    // open.
    if (shown && shown->Owner().ActiveInHierarchy() && !shown->GetText().empty()) {
        Ok("You cannot train your hound yet", "Not Ready");
        return;
    }
    WeakRef<RunnerDetail> self(this);
    GameMessage::AddMessage(
        "Train your hound in Strength or Endurance?", "Training", "", "Strength",
        [self] {
            if (RunnerDetail* d = self.Get()) {
                d->TrainStrength();
            }
        },
        "Endurance",
        [self] {
            if (RunnerDetail* d = self.Get()) {
                d->TrainEndurance();
            }
        });
    // Both answers start a training, so the close button is the way to decline.
    GameMessage::ShowCloseButton();
}

void RunnerDetail::TrainStrength() {
    trainingType = 0;
    StartTraining();
}

void RunnerDetail::TrainEndurance() {
    trainingType = 1;
    StartTraining();
}

void RunnerDetail::StartTraining() {
    if (!runner) {
        return;
    }
    WeakRef<RunnerDetail> self(this);
    Request("runnerStartTraining.php?train=0&runner=" + std::to_string(runner->id),
            [self](const JSONObject& reply) {
                if (RunnerDetail* d = self.Get()) {
                    d->StartTrainingReturn(reply);
                }
            });
}

void RunnerDetail::StartTrainingReturn(const JSONObject& reply) {
    // A reply without "check" changes nothing, so the hound keeps its old training end and no
    // training screen opens.
    if (!json::Has(reply, "check") || !runner) {
        return;
    }
    // The end time is set on the local hound at once, counted from the synchronised time; the next
    // Init starts its countdown from this value.
    runner->trainingEnd = Utils::GetSyncTime() + 300;
    // The reply's trainability is turned round before it is passed on: 70 becomes 30.
    KennelRoutes::OpenTraining(runner, json::GetString(reply, "check"),
                               100 - json::GetInt(reply, "trainability"), trainingType);
}

void RunnerDetail::Stud() {
    if (!runner) {
        return;
    }
    // Gender 1 is offered out at stud for a price; any other gender goes on to the breeding checks
    // below.
    if (runner->gender == 1) {
        // Zero means that no price has been set yet, so the player gets an explanation instead of
        // a prompt.
        if (runner->studPrice != 0) {
            WeakRef<RunnerDetail> self(this);
            GameMessage::AddConfirmMessage(
                "Stud out " + runner->name + " for <sprite=0>" +
                    Utils::NiceNumber(runner->studPrice) + "?",
                "", "",
                [self] {
                    if (RunnerDetail* d = self.Get()) {
                        d->StudDogOut();
                    }
                },
                nullptr);
        } else {
            Ok("Stud price has not been set for your hound, it needs to race in 30 races "
               "first.");
        }
        return;
    }
    GameManager* gm = GameManager::instance;
    const size_t hounds = gm && gm->player ? gm->player->runners.size() : 0;
    const int32_t kennels = Kennels::current ? Kennels::current->kennelSize : 0;
    if (static_cast<int64_t>(hounds) > kennels) {
        // The refusals come before the breeding screen opens, and lack of room is reported ahead
        // of age. A hound aged 1 is turned away, and one aged 2 passes.
        Ok("You don't have room to breed a new hound.");
    } else if (runner->age > 1) {
        KennelRoutes::OpenBreeding(runner);
    } else {
        Ok("Your hound needs to be aged 2 or more to be bred.");
    }
}

void RunnerDetail::StudDogOut() {
    if (!runner) {
        return;
    }
    WeakRef<RunnerDetail> self(this);
    Request("runnerStud.php?runner=" + std::to_string(runner->id), [self](const JSONObject& reply) {
        if (RunnerDetail* d = self.Get()) {
            d->StudDogOutReturn(reply);
        }
    });
}

void RunnerDetail::StudDogOutReturn(const JSONObject& reply) {
    // Without "success" the screen stays open and unchanged, so the player can try again.
    if (!json::Has(reply, "success")) {
        return;
    }
    KennelRoutes::Analytics("HoundStud");
    KennelRoutes::ReloadKennels();
    // The kennel list has just been told to reload, so the flag is dropped and Close leaves its
    // current row alone.
    reopenKennelsOnClose = false;
    Close(false);
}

void RunnerDetail::SetFreeDog() {
    if (!runner) {
        return;
    }
    WeakRef<RunnerDetail> self(this);
    // The request waits for YES; NO has no callback, so it leaves the hound as it is.
    GameMessage::AddMessage(
        "Really set " + runner->name + " free?", "Are you sure?", "SetFree", "YES",
        [self] {
            if (RunnerDetail* d = self.Get()) {
                d->SetFreeDogConfirmed();
            }
        },
        "NO", nullptr);
}

void RunnerDetail::SetFreeDogConfirmed() {
    // Checked again because the answer comes later, when the screen may no longer hold a hound.
    if (!runner) {
        return;
    }
    WeakRef<RunnerDetail> self(this);
    Request("runnerSetFree.php?runner=" + std::to_string(runner->id),
            [self](const JSONObject& reply) {
                if (RunnerDetail* d = self.Get()) {
                    d->SetDogFreeReturn(reply);
                }
            });
}

void RunnerDetail::SetDogFreeReturn(const JSONObject& reply) {
    if (!json::Has(reply, "success")) {
        return;
    }
    KennelRoutes::Analytics("HoundSetFree");
    // The list is reloaded only if it was showing when this hound was opened. The flag is then
    // cleared, so Close does not update a row that may still stand for the freed hound.
    if (reopenKennelsOnClose) {
        KennelRoutes::ReloadKennels();
        reopenKennelsOnClose = false;
    }
    Close(false);
}

void RunnerDetail::ShowStatInfo(int32_t statIndex) {
    static const std::array<std::pair<const char*, const char*>, 6> kInfo = {{
        {"Strength",
         "Strength helps a hound perform better on shorter tracks.  You can increase a hound's "
         "strength stat via training."},
        {"Endurance",
         "Endurance helps a hound perform better on longer tracks.  You can increase a hound's "
         "endurance stat via training."},
        {"Focus",
         "Focus determines how well a hound will perform in the middle boxes.  Hounds with poor "
         "focus will be penalised for racing in the middle boxes and should instead try to race "
         "in boxes further away from box 4 and 5, with the best options being boxes 1 and 8."},
        {"Reflexes",
         "Reflexes determines how quickly your hound will jump at the start of the race.  "
         "Hounds with higher reflexes will be the first to jump out for a head start."},
        {"Recovery",
         "Recovery determines how quickly your hound will recover from racing and also how many "
         "races can be entered before your hound is too tired to race."},
        {"Trainability",
         "Trainability affects the percentage chance of your hound training successfully in "
         "either strength or endurance.  Hounds with high trainability will have a higher "
         "success rate in training than hounds with a low trainability.  This does not mean "
         "that a highly trainable hound will always successfully train."},
    }};
    // Stats are numbered from 1 while the table starts at 0: 1 gives Strength and 6 gives
    // Trainability, while 0 or 7 shows nothing.
    if (statIndex < 1 || statIndex > 6) {
        return;
    }
    const auto& [title, text] = kInfo[static_cast<size_t>(statIndex - 1)];
    Ok(Utils::NoOrphanText(text), title);
}

// Silent leaves out the sound and nothing else. The equipment panel is closed along with the
// screen, since it works on this hound's slots.
void RunnerDetail::Close(bool silent) {
    if (!silent && SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlayClose();
    }
    KennelRoutes::CloseEquipmentPanel();
    Owner().SetActive(false);
    // With the list behind it, the row of the current kennel redraws its bars, so changes made
    // here show there without a reload.
    if (reopenKennelsOnClose && Kennels::current) {
        if (KennelListItem* row = Kennels::current->currentKennel.Get()) {
            row->UpdateBars();
        }
    }
}

}  // namespace mw
