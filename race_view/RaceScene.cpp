#include "race_view/RaceScene.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/GameSettings.h"
#include "core/Navigation.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/ParticleEmitter.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "engine/input/EventSystem.h"
#include "engine/services/AudioSystem.h"
#include "engine/services/SoundSynth.h"
#include "engine/text/RichText.h"
#include "engine/tween/TweenManager.h"
#include "json/JSONObject.h"
#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"
#include "race_view/MainRaceInfo.h"
#include "race_view/RaceBackground.h"
#include "race_view/Ticker.h"
#include "race_view/TrackDog.h"
#include "race_view/art/RainEffect.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

RaceScene* RaceScene::instance = nullptr;
std::string RaceScene::OpenWindowOnStart;

namespace {

constexpr std::string_view kCountdownKey = "RaceCountdown";
constexpr std::string_view kRaceWinKey = "RaceWinTimer";
constexpr float kAmbienceVolume = 0.3f;

// The result seed (`rid`, a text holding an integer) draws the result once; `bb` is applied.
void ApplyRaceWin(RaceData& race, const JSONObject& result) {
    const JSONObject* rid = json::Find(result, "rid");
    if (!rid) {
        return;
    }
    int64_t seed = 0;
    if (rid->is_string()) {
        if (!json::ParseInt64(rid->get_ref<const std::string&>(), seed)) {
            return;
        }
    } else if (rid->is_number_integer()) {
        seed = rid->get<int64_t>();
    } else {
        return;
    }
    if (!race.winProcessed) {
        race.GenerateRaceWin(static_cast<int32_t>(seed), false);
    }
    race.ProcessBigBets(result);
}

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

}  // namespace

uint64_t RaceScene::TimerOwner() const {
    const GameObject* t = timers_.Get();
    return t ? t->Id() : Owner().Id();
}

void RaceScene::Awake() {
    // Set at once: the scene builder fills the cash displays through it.
    instance = this;
    // The timers live on an object of their own so that hiding the scene never touches them.
    timers_ = GetEngine().CreateObject("RaceSceneTimers");
}

void RaceScene::Start() {
    instance = this;
    GameObject& root = Owner();
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        root.Child(i)->SetActive(true);
    }
    // The screen stays covered until the first race is set up.
    SetTransitionEnabled(true);
    SetMask(1.0f);
    // A drag must travel as far on a dense screen as on a 160 dpi one. Scaled from the
    // default, not from the current value, so that starting the scene again does not compound.
    GetEngine().Events().dragThreshold = EventSystem::ScaledDragThreshold(GetEngine().ScreenDpi());
    if (Text* info = raceInfoText.Get()) {
        info->SetText("");
    }
    Resized();
    PlaceCamera(0, 0);
    ShowPlayerName();
    ShowTimeRemote();
    CheckAdStatus();
    Show(rankUpParticles, false);

    Navigation& nav = GameManager::Nav();
    if (OpenWindowOnStart == "Kennel") {
        nav.Open("Kennels");
        kennelsOpenedOnStart_ = true;
    }
    GameManager* gm = GameManager::instance;
    // The device's push token reaches the server with every start of the race screen.
    if (gm && gm->gameSettings) {
        gm->gameSettings->UpdateServerNotificationToken();
    }
    if (gm && !gm->currentRace) {
        GetRaces();
        if (!kennelsOpenedOnStart_) {
            WeakRef<RaceScene> self = this;
            gm->RequestAPI(
                "getKennels.php",
                [self](const JSONObject& result) {
                    if (RaceScene* s = self.Get()) {
                        s->KennelsLoaded(result);
                    }
                },
                {}, true, std::nullopt, false);
        }
    } else if (gm && gm->currentRace) {
        // Back from another scene: the programme goes on from the race that was shown.
        race = gm->currentRace;
        if (race->playerRace) {
            GetRaces();
        } else {
            GetNextRace();
        }
    }
    nav.TutorialTrigger("GameStart");
    OpenWindowOnStart.clear();
}

void RaceScene::KennelsLoaded(const JSONObject& result) {
    // The silent load: the player's hounds, items and equipment, without showing the kennels.
    GameManager* gm = GameManager::instance;
    if (gm && gm->player && gm->player->ReadKennels(result)) {
        if (json::Has(result, "tutorial")) {
            gm->player->StartTutorial();
        }
        ShowTimeRemote();
    }
    GameManager::Nav().Populate("Kennels", result);
}

void RaceScene::OnDestroy() {
    StopTimers(true);
    if (GameManager* gm = GameManager::instance; gm && ambienceSource_ != 0) {
        if (auto audio = gm->Services().audio) {
            audio->Stop(ambienceSource_);
        }
    }
    ambienceSource_ = 0;
    if (GameObject* t = timers_.Get()) {
        t->Destroy();
    }
    if (instance == this) {
        instance = nullptr;
    }
}

// --- camera

void RaceScene::Resized() {
    const int w = GetEngine().ScreenWidth();
    const int h = std::max(1, GetEngine().ScreenHeight());
    lastScreenW_ = w;
    lastScreenH_ = h;
    camHeight = 2 * kCamHalfHeight;
    camWidth = camHeight * static_cast<float>(w) / static_cast<float>(h);
    if (Camera* c = cam.Get()) {
        c->halfHeight = kCamHalfHeight;
    }
    if (!tracking) {
        PlaceCamera(0, 0);
    }
    FitCountdown(kOverlayHeight * static_cast<float>(w) / static_cast<float>(h));
}

void RaceScene::FitCountdown(float overlayWidth) {
    constexpr float kMargin = 24.0f;
    if (GameObject* panel = countdownDisplay.Get()) {
        const float wide = std::min(kCountdownWidth, overlayWidth - 2 * kMargin);
        panel->GetRect()->SetSizeDelta({wide, panel->GetRect()->SizeDelta().y});
    }
}

void RaceScene::PlaceCamera(float x, float y) {
    Camera* c = cam.Get();
    if (!c) {
        return;
    }
    Transform& t = c->Owner().GetTransform();
    const float centreX = x < 0 ? t.LocalPosition().x : x + camWidth / 2;
    t.SetLocalPosition({centreX, y + camHeight / 2});
}

float RaceScene::CameraX() const {
    const Camera* c = cam.Get();
    return c ? c->Owner().GetTransform().LocalPosition().x - camWidth / 2 : 0.0f;
}

void RaceScene::ResetGround() {
    if (GameObject* g = ground.Get()) {
        const Vec2 p = g->GetTransform().LocalPosition();
        g->GetTransform().SetLocalPosition({0.0f, p.y});
    }
}

void RaceScene::LateUpdate() {
    if (GetEngine().ScreenWidth() != lastScreenW_ || GetEngine().ScreenHeight() != lastScreenH_) {
        Resized();
    }
    if (!tracking) {
        return;
    }
    float x = 0.0f;
    for (const auto& ref : runners) {
        if (const TrackDog* dog = ref.Get()) {
            x = std::max(x, dog->GetTransform().LocalPosition().x);
        }
    }
    const float left = x - camWidth / 2;
    PlaceCamera(left, 0);
    if (GameObject* g = ground.Get()) {
        Transform& t = g->GetTransform();
        while (t.LocalPosition().x + kGroundTile < left) {
            t.SetLocalPosition({t.LocalPosition().x + kGroundTile, t.LocalPosition().y});
        }
    }
    if (background) {
        background->DisplayScenery();
    }
}

// --- programme

void RaceScene::GetRaces() {
    GameManager* gm = GameManager::instance;
    if (!gm) {
        return;
    }
    WeakRef<RaceScene> self = this;
    gm->RequestAPI(
        "getRaces.php",
        [self](const JSONObject& result) {
            if (RaceScene* s = self.Get()) {
                s->GotRaces(result);
            }
        },
        {}, false, std::nullopt, true);
}

void RaceScene::GotRaces(const JSONObject& result) {
    if (!json::Has(result, "races")) {
        return;
    }
    const int64_t t = RaceData::ProgrammeTime(result);
    std::shared_ptr<RaceData> next;
    for (const auto& record : RaceData::CacheProgramme(result)) {
        if (!next && record->raceTime > t) {
            next = record;
            timeToRace = static_cast<float>(record->raceTime - t);
            Utils::Log("Next Race=" + std::to_string(record->raceID));
        }
    }
    if (next) {
        race = next;
        if (GameManager::instance) {
            GameManager::instance->currentRace = race;
        }
        SetupRace();
        return;
    }
    Utils::Log("No Upcoming Races");
    WeakRef<RaceScene> self = this;
    countdownTween =
        GetEngine().Tweens().DelayedCall(TimerOwner(), kCountdownKey, kNoRaceRetry, [self] {
            if (RaceScene* s = self.Get()) {
                s->GetRaces();
            }
        });
}

// --- set-up

void RaceScene::StopTimers(bool alsoNextRace) {
    TweenManager& tweens = GetEngine().Tweens();
    tweens.Stop(getRaceWinTween, false);
    tweens.Stop(countdownTween, false);
    if (alsoNextRace) {
        tweens.Stop(getNextRaceTween, false);
    }
}

void RaceScene::DestroyRunners() {
    for (auto& ref : runners) {
        if (TrackDog* dog = ref.Get()) {
            dog->onCrossLine = nullptr;
            dog->Owner().Destroy();
        }
        ref = nullptr;
    }
}

void RaceScene::ShowCountdown(bool shown) {
    if (countdownDisplay) {
        Show(countdownDisplay, shown);
    } else {
        Show(countdownText, shown);
    }
}

void RaceScene::SetupRace() {
    if (!race) {
        return;
    }
    Resized();
    fastForwarded = false;
    Show(fastForwardImage, false);
    ShowTimeRemote();
    StopTimers(false);
    Show(navigationBar, !race->playerRace);
    if (Text* info = raceInfoText.Get()) {
        info->SetText(race->raceID > 0
                          ? "Race #" + std::to_string(race->shortRaceID) + " " + race->TrackInfo()
                          : race->TrackInfo());
    }
    tracking = false;
    PlaceCamera(0, 0);
    ResetGround();
    runnersOverLine = 0;
    if (Text* list = boxListText.Get()) {
        list->SetText("");
        list->Owner().SetActive(true);
    }

    if (race->version > RaceData::kSupportedVersion) {
        Utils::Log("Race version is newer than the client supports");
        WeakRef<RaceScene> self = this;
        GameMessage::AddMessage(
            "Your game client is too out of date to display this race, please update to the "
            "latest version.",
            "", "", "OK",
            [self] {
                if (RaceScene* s = self.Get()) {
                    s->GetRaces();
                }
            },
            "", {}, false);
        Close();
        return;
    }

    SetWeather();
    DestroyRunners();
    if (!race->detailsProcessed) {
        GetRaces();
        return;
    }
    if (GameObject* line = finishLine.Get()) {
        const Vec2 p = line->GetTransform().LocalPosition();
        line->GetTransform().SetLocalPosition(
            {static_cast<float>(race->raceLength) * kUnitsPerMetre, p.y});
    }
    AddDogs();
    if (background) {
        background->GenerateScenery(race->scenerySeed, race->raceLength);
        background->DisplayScenery();
    }
    ShowCountdown(true);

    WeakRef<RaceScene> self = this;
    if (timeToRace > 5.0f) {
        getRaceWinTween = GetEngine().Tweens().DelayedCall(
            TimerOwner(), kRaceWinKey, timeToRace - kResultLead, [self] {
                RaceScene* s = self.Get();
                if (s && s->race && !s->race->winProcessed) {
                    s->GetRaceWin();
                }
            });
    } else if (!race->winProcessed) {
        GetRaceWin();
    }
    RaceStartCountdown(timeToRace);
    CheckAdStatus();
    if (TransitionEnabled()) {
        OpenTransition();
    }
    if (Ticker* t = ticker.Get()) {
        t->GetTicker();
    }
    if (MainRaceInfo* info = mainRaceInfo.Get()) {
        info->SetRace(race);
    }
}

void RaceScene::SetWeather() {
    GameManager* gm = GameManager::instance;
    const bool bgSound = !(gm && gm->gameSettings) || gm->gameSettings->bgSound;
    std::shared_ptr<AudioSystem> audio = gm ? gm->Services().audio : nullptr;
    RainEffect* rainEffect = rain.Get();
    if (race->trackCondition == 1) {
        if (audio && ambienceSource_ != 0) {
            audio->Stop(ambienceSource_);
        }
        ambienceSource_ = 0;
        if (rainEffect) {
            rainEffect->SetIntensity(0.4f);
            rainEffect->SetMuted(!bgSound);
        }
        Utils::Log("START RAIN");
    } else {
        const float volume = bgSound ? kAmbienceVolume : 0.0f;
        if (audio) {
            if (ambienceSource_ == 0) {
                static const AudioClip ambience = SoundSynth::Crowd(4.0f, 7);
                ambienceSource_ = audio->PlayLoop(ambience, volume, 1.0f);
            } else {
                audio->SetVolume(ambienceSource_, volume);
            }
        }
        if (rainEffect) {
            rainEffect->SetIntensity(0.0f);
            rainEffect->SetMuted(true);
        }
    }
    Utils::Log("TRACKCONDITION=" + std::to_string(race->trackCondition));
}

std::string RaceScene::BoxListText() const {
    if (!race) {
        return "";
    }
    const int64_t me = GameManager::instance && GameManager::instance->player
                           ? GameManager::instance->player->uid
                           : 0;
    std::string out;
    for (int i = 0; i < 8; ++i) {
        const auto& entry = race->barriers[static_cast<size_t>(i)];
        if (!entry || !entry->runnerData) {
            continue;
        }
        const RunnerData& hound = *entry->runnerData;
        std::string line = std::string(static_cast<size_t>(16 - 2 * i), ' ') +
                           std::to_string(i + 1) + ". " + RichText::Escape(hound.name);
        if (hound.id > 0) {
            if (me != 0 && hound.ownerID == me) {
                line = "<color=#baff82>" + line + "</color>";
            } else {
                line = "<color=#FF3232>" + line + "</color>";
            }
            line = "<link=\"ViewRunner " + std::to_string(hound.id) + "\">" + line + "</link>";
        }
        if (!out.empty()) {
            out += "\n";
        }
        out += line;
    }
    return out;
}

void RaceScene::AddDogs() {
    Engine& engine = GetEngine();
    for (int n = 1; n <= 8; ++n) {
        const int i = n - 1;
        const auto& entry = race->barriers[static_cast<size_t>(i)];
        if (!entry) {
            continue;
        }
        TrackDog* dog = TrackDog::Build(engine, runnersRoot.Get(), "Dog" + std::to_string(n));
        dog->GetTransform().SetLocalPosition(
            {368.0f - 25.0f * static_cast<float>(i), 920.0f - 88.0f * static_cast<float>(i)});
        if (SpriteRenderer* sprite = dog->spriteRenderer.Get()) {
            sprite->SetSortingOrder(1 + 3 * i);
        }
        dog->Setup(n, entry, race->raceLength);
        WeakRef<RaceScene> self = this;
        dog->onCrossLine = [self](TrackDog&) {
            if (RaceScene* s = self.Get()) {
                s->tracking = false;
                s->CrossFinishLine();
            }
        };
        runners[static_cast<size_t>(i)] = dog;
    }
    if (Text* list = boxListText.Get()) {
        list->SetText(BoxListText());
    }
}

// --- countdown and start

void RaceScene::RaceStartCountdown(float seconds) {
    WeakRef<RaceScene> self = this;
    const float total = std::max(0.0f, seconds);
    auto show = [self, total](float progress) {
        RaceScene* s = self.Get();
        Text* text = s ? s->countdownText.Get() : nullptr;
        if (text) {
            const int left = static_cast<int>(std::ceil((1.0f - progress) * total));
            text->SetText("Jump in " + std::to_string(left) + " seconds");
        }
    };
    show(0.0f);
    countdownTween = GetEngine().Tweens().Start(TimerOwner(), kCountdownKey, 0.0f, 1.0f, total,
                                                Easing::Linear, show, [self] {
                                                    if (RaceScene* s = self.Get()) {
                                                        s->StartRace();
                                                    }
                                                });
}

void RaceScene::StartRace() {
    if (!race) {
        return;
    }
    if (!race->winProcessed) {
        if (getRaceWinTween.IsRunning()) {
            Utils::Log("waiting for getRaceTween");
            RaceStartCountdown(3.0f);
        } else {
            Utils::Log("No getRaceTween");
            WeakRef<RaceScene> self = this;
            getRaceWinTween =
                GetEngine().Tweens().DelayedCall(TimerOwner(), kRaceWinKey, 1.0f, [self] {
                    if (RaceScene* s = self.Get()) {
                        s->GetRaceWin();
                    }
                });
            RaceStartCountdown(5.0f);
        }
        return;
    }
    countdownTween = Tween();
    tracking = true;
    Show(boxListText, false);
    ShowCountdown(false);
    for (const auto& ref : runners) {
        if (TrackDog* dog = ref.Get()) {
            dog->StartJump();
        }
    }
}

void RaceScene::GetRaceWin() {
    GameManager* gm = GameManager::instance;
    if (!gm || !race) {
        return;
    }
    tracking = false;
    Utils::Log("GET RACE WIN CALLED");
    WeakRef<RaceScene> self = this;
    std::weak_ptr<RaceData> asked = race;
    gm->RequestAPI(
        "getRaceWin.php?id=" + std::to_string(race->raceID),
        [self, asked](const JSONObject& result) {
            // A late reply still belongs to the race it was asked for, shown or not.
            if (std::shared_ptr<RaceData> r = asked.lock(); r && self) {
                ApplyRaceWin(*r, result);
            }
        },
        {}, false, std::nullopt, true);
}

void RaceScene::GotRaceWin(const JSONObject& result) {
    if (race) {
        ApplyRaceWin(*race, result);
    }
}

// --- finish and the next race

void RaceScene::CrossFinishLine() {
    ++runnersOverLine;
    int field = 0;
    for (const auto& ref : runners) {
        field += ref ? 1 : 0;
    }
    // A short field finishes with its last hound rather than never.
    if (runnersOverLine != std::max(1, std::min(8, field))) {
        return;
    }
    Show(navigationBar, true);
    if (race) {
        Utils::Log("Race finished: #" + std::to_string(race->raceID) + " " +
                   race->GetWinnerOrder());
    }
    // No results over the town map or the kennels screen.
    Navigation& nav = GameManager::Nav();
    if (race && !nav.IsOpen("StreetMap") && !nav.IsOpen("Kennels")) {
        nav.Open("RaceResults", ScreenArgs::Race(race));
    }
    if (race && race->playerRace) {
        return;
    }
    WeakRef<RaceScene> self = this;
    getNextRaceTween =
        GetEngine().Tweens().DelayedCall(TimerOwner(), kCountdownKey, kNextRacePause, [self] {
            if (RaceScene* s = self.Get()) {
                s->GetNextRace();
            }
        });
}

void RaceScene::GetNextRace() {
    std::shared_ptr<RaceData> r = race;
    if (!r) {
        GetRaces();
        return;
    }
    const int64_t now = Utils::GetSyncTime();
    timeToRace = static_cast<float>(r->raceTime - now);
    while (r->raceTime < now) {
        std::shared_ptr<RaceData> next = RaceData::GetCached(r->raceID + 1);
        if (!next) {
            GetRaces();
            return;
        }
        r = next;
        timeToRace = static_cast<float>(r->raceTime - now);
    }
    race = r;
    if (GameManager::instance) {
        GameManager::instance->currentRace = race;
    }
    SetupRace();
}

// --- screen transition

void RaceScene::SetMask(float value) {
    if (GameObject* t = screenTransition.Get()) {
        if (auto* mask = t->GetComponent<UIImage>()) {
            mask->color = mask->color.WithAlpha(std::clamp(value, 0.0f, 1.0f));
        }
    }
}

void RaceScene::FadeInterface(bool in) {
    TweenManager& tweens = GetEngine().Tweens();
    for (const WeakRef<CanvasGroup>& ref : {interfaceOverlay, mainInterface}) {
        CanvasGroup* group = ref.Get();
        if (!group) {
            continue;
        }
        WeakRef<CanvasGroup> g = group;
        if (in) {
            group->Owner().SetActive(true);
            tweens.Start(group->Owner().Id(), "UIFadeIn", group->alpha, 1.0f, 0.25f, Easing::Linear,
                         [g](float a) {
                             if (CanvasGroup* c = g.Get()) {
                                 c->alpha = a;
                             }
                         });
        } else {
            tweens.Start(
                group->Owner().Id(), "UIFadeOut", group->alpha, 0.0f, 0.25f, Easing::Linear,
                [g](float a) {
                    if (CanvasGroup* c = g.Get()) {
                        c->alpha = a;
                    }
                },
                [g] {
                    if (CanvasGroup* c = g.Get()) {
                        c->Owner().SetActive(false);
                    }
                });
        }
    }
}

void RaceScene::TransitionFromRace() {
    Utils::Log("Transitioning to a race with playerRace=" +
               std::string(transitionRace && transitionRace->playerRace ? "true" : "false"));
    FadeInterface(false);
    SetTransitionEnabled(true);
    SetMask(1.0f);
    WeakRef<RaceScene> self = this;
    GetEngine().Tweens().Start(
        TimerOwner(), "transition", 0.0f, 1.0f, 1.0f, Easing::Linear,
        [self](float progress) {
            if (RaceScene* s = self.Get()) {
                s->SetMask(std::min(1.0f, 2.0f * progress));
            }
        },
        [self] {
            if (RaceScene* s = self.Get()) {
                s->TransitionToRace();
            }
        });
}

void RaceScene::TransitionToRace() {
    if (!transitionRace) {
        return;
    }
    race = transitionRace;
    Utils::Log("Race being shown is " + std::to_string(race->raceID));
    if (GameManager::instance) {
        GameManager::instance->currentRace = race;
    }
    SetupRace();
    Navigation& nav = GameManager::Nav();
    // Results shown or held for the race before go without a sound.
    nav.Close("RaceResults", true);
    for (std::string_view panel : {"RaceList", "BettingPanel", "Kennels", "StreetMap"}) {
        if (nav.IsOpen(panel)) {
            nav.Close(panel, true);
        }
    }
}

void RaceScene::OpenTransition() {
    WeakRef<RaceScene> self = this;
    GetEngine().Tweens().Start(
        TimerOwner(), "transition", 0.0f, 1.0f, 1.0f, Easing::Linear,
        [self](float progress) {
            if (RaceScene* s = self.Get()) {
                s->SetMask(std::min(1.0f, 2.0f - 2.0f * progress));
            }
        },
        [self] {
            if (RaceScene* s = self.Get()) {
                s->SetMask(0.0f);
                s->SetTransitionEnabled(false);
                s->FadeInterface(true);
            }
        });
}

// --- fast forward, rank-up, advertisements

void RaceScene::ShowTimeRemote() {
    GameManager* gm = GameManager::instance;
    const bool own = race && (race->playerRace || race->isReplay);
    const bool hasItem = gm && gm->player && gm->player->HasItemActive(kFastForwardItem);
    Show(fastForwardButton, own && hasItem);
}

void RaceScene::FastForward() {
    if (!fastForwarded) {
        Show(fastForwardImage, true);
        if (GameManager::instance) {
            GameManager::instance->PlaySound(SoundEffectPlayer::kBigTap, true);
        }
        fastForwarded = true;
        if (countdownTween.IsRunning()) {
            GetEngine().Tweens().Stop(countdownTween, true);
        }
    }
    for (const auto& ref : runners) {
        if (TrackDog* dog = ref.Get()) {
            dog->FastForward();
        }
    }
}

void RaceScene::ShowPlayerName() {
    GameManager* gm = GameManager::instance;
    if (!gm || !gm->player) {
        return;
    }
    if (Text* name = playerNameText.Get()) {
        name->SetText(RichText::Escape(gm->player->name));
    }
    if (Text* rank = rankText.Get()) {
        rank->SetText(std::to_string(gm->player->rank));
    }
}

void RaceScene::ShowNextRank(bool rankedUp) {
    ParticleEmitter* particles = rankUpParticles.Get();
    if (!rankedUp) {
        Show(rankUpParticles, false);
        return;
    }
    GameManager* gm = GameManager::instance;
    if (Text* rank = rankText.Get(); rank && gm && gm->player) {
        rank->SetText(std::to_string(gm->player->rank));
    }
    if (Text* name = playerNameText.Get()) {
        name->SetText("RANK UP!");
    }
    if (particles) {
        particles->Owner().SetActive(true);
        particles->playing = true;
        particles->Emit(60);
    }
    if (gm) {
        gm->PlaySound(SoundEffectPlayer::kAchievementSuccess, true);
    }
    WeakRef<RaceScene> self = this;
    GetEngine().Tweens().DelayedCall(TimerOwner(), "TurnOffRankUp", 3.0f, [self] {
        if (RaceScene* s = self.Get()) {
            s->ShowPlayerName();
            if (ParticleEmitter* p = s->rankUpParticles.Get()) {
                p->playing = false;
            }
        }
    });
}

void RaceScene::CheckAdStatus() {
    // Until the advertising wrapper joins, no advertisement is ever ready.
    Show(wheelButton, GameManager::Nav().AdReady());
}

// --- training

void RaceScene::SetTrackPropsShown(bool shown) {
    Show(startingBarrier, shown);
    Show(finishLine, shown);
    if (background && background->SignPost()) {
        background->SignPost()->SetActive(shown);
    }
}

void RaceScene::SetupTrainingRace(const std::shared_ptr<RunnerData>& hound) {
    fastForwarded = false;
    Show(fastForwardImage, false);
    StopTimers(true);
    tracking = false;
    PlaceCamera(0, 0);
    ResetGround();
    auto training = std::make_shared<RaceData>();
    training->raceLength = 3000;
    training->playerRace = true;
    auto entry = std::make_shared<RunnerRaceData>(hound ? hound : std::make_shared<RunnerData>());
    entry->jump = 0;
    entry->scen = 1;
    entry->barrier = 1;
    entry->time = 180;
    training->barriers[0] = entry;
    race = training;
    DestroyRunners();
    TrackDog* dog = TrackDog::Build(GetEngine(), runnersRoot.Get(), "Dog1");
    dog->GetTransform().SetLocalPosition({368.0f, camHeight / 2});
    if (SpriteRenderer* sprite = dog->spriteRenderer.Get()) {
        sprite->SetSortingOrder(1);
    }
    dog->Setup(1, entry, training->raceLength);
    runners[0] = dog;
    if (background) {
        std::random_device device;
        std::uniform_int_distribution<int32_t> seed(1, 2000000);
        background->GenerateScenery(seed(device), training->raceLength);
        background->DisplayScenery();
    }
    SetTrackPropsShown(false);
    Show(boxListText, false);
    ShowCountdown(false);
}

void RaceScene::StartTrainingRace() {
    if (Ticker* t = ticker.Get()) {
        t->HideTicker();
    }
    tracking = true;
    if (TrackDog* dog = runners[0].Get()) {
        dog->StartConstantRun();
    }
}

void RaceScene::BoostDogRun(float value) {
    if (TrackDog* dog = runners[0].Get()) {
        dog->ShortenTime(value);
    }
}

void RaceScene::FinishTraining() {
    tracking = false;
}

void RaceScene::CloseTraining() {
    tracking = false;
    PlaceCamera(0, 0);
    ResetGround();
    SetTrackPropsShown(true);
    std::shared_ptr<RunnerData> hound =
        race && race->barriers[0] ? race->barriers[0]->runnerData : nullptr;
    GetRaces();
    if (hound) {
        // The hound detail of the trained hound shows again.
        GameManager::Nav().Open("RunnerDetail", ScreenArgs::Id(hound->id));
    }
}

// --- closing and hiding

void RaceScene::Close() {
    if (background) {
        background->Destroy();
    }
    if (GameManager::instance) {
        GameManager::instance->currentRace = nullptr;
    }
}

void RaceScene::HideRaceElements(GameObject* keepActive) {
    GameObject& self = Owner();
    for (size_t i = 0; i < self.ChildCount(); ++i) {
        self.Child(i)->SetActive(false);
    }
    Scene& scene = self.GetScene();
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        GameObject* root = scene.Root(i);
        if (!root->GetComponent<Camera>()) {
            root->SetActive(false);
        }
    }
    if (keepActive) {
        keepActive->SetActive(true);
        if (GameObject* parent = keepActive->Parent()) {
            parent->SetActive(true);
        }
    }
}

void RaceScene::SetTransitionEnabled(bool enabled) {
    if (GameObject* t = screenTransition.Get()) {
        t->SetActive(enabled);
    }
}

bool RaceScene::TransitionEnabled() const {
    const GameObject* t = screenTransition.Get();
    return t && t->ActiveSelf();
}

void RaceScene::ShowCash(int64_t cash, bool shine) {
    ShowAmount(cashText.Get(), cash);
    if (shine) {
        ShineCoin();
    }
}

void RaceScene::ShowTokens(int64_t tokens) {
    ShowAmount(tokensText.Get(), tokens);
}

void RaceScene::ShowAmount(Text* text, int64_t amount) {
    if (!text) {
        return;
    }
    text->SetText(Utils::NiceNumber(amount));
    GameObject* parent = text->Owner().Parent();
    if (GameObject* grand = parent ? parent->Parent() : nullptr) {
        GetEngine().RebuildLayoutNow(grand);
    }
}

void RaceScene::AdvanceTimers(float seconds) {
    TweenManager& tweens = GetEngine().Tweens();
    if (countdownTween.IsRunning()) {
        tweens.Advance(countdownTween, seconds);
    }
    if (getRaceWinTween.IsRunning()) {
        tweens.Advance(getRaceWinTween, seconds);
    }
}

void RaceScene::Replay(std::shared_ptr<RaceData> replayed) {
    if (!replayed) {
        return;
    }
    // The pause before the next programme race must not fire under the replay.
    if (getNextRaceTween.IsRunning()) {
        GetEngine().Tweens().Stop(getNextRaceTween, false);
    }
    transitionRace = std::move(replayed);
    timeToRace = 5.0f;
    TransitionFromRace();
}

void RaceScene::ApplyBackgroundSound(bool on) {
    GameManager* gm = GameManager::instance;
    std::shared_ptr<AudioSystem> audio = gm ? gm->Services().audio : nullptr;
    if (audio && ambienceSource_ != 0) {
        audio->SetVolume(ambienceSource_, on ? kAmbienceVolume : 0.0f);
    } else if (RainEffect* rainEffect = rain.Get();
               rainEffect && race && race->trackCondition == 1) {
        rainEffect->SetMuted(!on);
    }
}

void RaceScene::ShineCoin() {
    UIImage* shine = coinShine.Get();
    if (!shine) {
        return;
    }
    shine->Owner().SetActive(true);
    shine->color = Color::White();
    WeakRef<UIImage> ref = shine;
    GetEngine().Tweens().Start(
        shine->Owner().Id(), "CoinShine", 0.0f, 1.0f, 1.5f, Easing::Linear,
        [ref](float progress) {
            if (UIImage* s = ref.Get()) {
                s->color = Color::White().WithAlpha(1.0f - progress);
            }
        },
        [ref] {
            if (UIImage* s = ref.Get()) {
                s->Owner().SetActive(false);
            }
        });
}

}  // namespace mw
