/*
 * Runs a race on screen from set-up to finish. SetupRace clears the last race, places camera,
 * hounds and scenery, and starts two timers: one asks for the result ahead of the start, the other
 * counts down to StartRace. StartRace lets the hounds go only once the result is known and
 * otherwise counts down again. While tracking is set, LateUpdate follows the leading hound;
 * CrossFinishLine ends the race and schedules the next. Timer callbacks hold weak references to
 * the scene, and the programme, transition and training work is passed on to helper objects.
 */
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
#include "race_view/RaceProgramme.h"
#include "race_view/RaceTransition.h"
#include "race_view/Ticker.h"
#include "race_view/TrackDog.h"
#include "race_view/TrainingRace.h"
#include "race_view/art/RainEffect.h"
#include "ui/ShowRef.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

// Set by Awake and again by Start, and cleared by OnDestroy only if it still points to the scene
// being destroyed.
RaceScene* RaceScene::instance = nullptr;
// A one-time request to Start, which opens the matching window and then clears the text. The value
// tested is "Kennel", while the window is called "Kennels".
std::string RaceScene::OpenWindowOnStart;

namespace {

constexpr std::string_view kRaceWinKey = "RaceWinTimer";
constexpr float kAmbienceVolume = 0.3f;

// The result seed (`rid`, a text holding an integer) draws the result once; `bb` is applied.

}  // namespace

// --- the programme, the transition and training, each in a class of its own

RaceScene::RaceScene()
    : programme_(std::make_unique<RaceProgramme>(*this)),
      transition_(std::make_unique<RaceTransition>(*this)),
      training_(std::make_unique<TrainingRace>(*this)) {}

RaceScene::~RaceScene() = default;

void RaceScene::GetRaces() {
    programme_->GetRaces();
}
void RaceScene::GotRaces(const JSONObject& result) {
    programme_->GotRaces(result);
}
void RaceScene::GetRaceWin() {
    programme_->GetRaceWin();
}
void RaceScene::GotRaceWin(const JSONObject& result) {
    programme_->GotRaceWin(result);
}
void RaceScene::GetNextRace() {
    programme_->GetNextRace();
}

void RaceScene::TransitionFromRace() {
    transition_->TransitionFromRace();
}
void RaceScene::TransitionToRace() {
    transition_->TransitionToRace();
}
void RaceScene::SetTransitionEnabled(bool enabled) {
    transition_->SetTransitionEnabled(enabled);
}
bool RaceScene::TransitionEnabled() const {
    return transition_->TransitionEnabled();
}
void RaceScene::Replay(std::shared_ptr<RaceData> replayed) {
    transition_->Replay(std::move(replayed));
}

void RaceScene::SetupTrainingRace(const std::shared_ptr<RunnerData>& hound) {
    training_->Setup(hound);
}
void RaceScene::StartTrainingRace() {
    training_->Start();
}
void RaceScene::BoostDogRun(float value) {
    training_->Boost(value);
}
void RaceScene::FinishTraining() {
    training_->Finish();
}
void RaceScene::CloseTraining() {
    training_->Close();
}
bool RaceScene::InTraining() const {
    return training_->Active();
}
// Alpha goes back to 1 even when hiding, so a group that was faded out is fully visible when next
// shown.
void RaceScene::ShowRaceInterface(bool shown) {
    for (const WeakRef<CanvasGroup>& ref : {interfaceOverlay, mainInterface}) {
        if (CanvasGroup* group = ref.Get()) {
            group->alpha = 1.0f;
            group->Owner().SetActive(shown);
        }
    }
}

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
    // Brings back the children that HideRaceElements switched off.
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        root.Child(i)->SetActive(true);
    }
    // The screen stays covered until the first race is set up.
    SetTransitionEnabled(true);
    transition_->SetMask(1.0f);
    // A drag must travel as far on a dense screen as on a 160 dpi one. Scaled from the
    // default, not from the current value, so that starting the scene again does not compound.
    GetEngine().Events().dragThreshold = EventSystem::ScaledDragThreshold(GetEngine().ScreenDpi());
    if (Text* info = raceInfoText.Get()) {
        info->SetText("");
    }
    // Has to come before PlaceCamera, which works with the camWidth and camHeight computed here.
    Resized();
    PlaceCamera(0, 0);
    ShowPlayerName();
    ShowTimeRemote();
    CheckAdStatus();
    ShowRef(rankUpParticles, false);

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
            gm->RequestAPI(
                *this, "getKennels.php",
                [this](const JSONObject& result) { KennelsLoaded(result); }, {}, true, std::nullopt,
                false);
        }
    } else if (gm && gm->currentRace) {
        // Back from another scene: the programme goes on from the race that was shown.
        race = gm->currentRace;
        // GetNextRace walks on by race id from the shown race; after a player's race the programme
        // is fetched afresh instead.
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
    // Timers go first, including the one for the next race, before the object they belong to is
    // destroyed.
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
    // Another scene may have registered itself by now, and its pointer must survive.
    if (instance == this) {
        instance = nullptr;
    }
}

// --- camera

void RaceScene::Resized() {
    const int w = GetEngine().ScreenWidth();
    // At least 1, so a screen reported with height 0 does not divide by zero below.
    const int h = std::max(1, GetEngine().ScreenHeight());
    lastScreenW_ = w;
    lastScreenH_ = h;
    camHeight = 2 * kCamHalfHeight;
    // The height is fixed and the width follows the screen shape: a 2000 by 1000 screen gives
    // twice camHeight.
    camWidth = camHeight * static_cast<float>(w) / static_cast<float>(h);
    if (Camera* c = cam.Get()) {
        c->halfHeight = kCamHalfHeight;
    }
    // During a race LateUpdate places the camera, so a resize must not send it back to the start.
    if (!tracking) {
        PlaceCamera(0, 0);
    }
    FitCountdown(kOverlayHeight * static_cast<float>(w) / static_cast<float>(h));
}

// Narrows the panel on slim screens: an overlay 500 wide leaves 500 - 48 = 452, used if
// kCountdownWidth is larger.
void RaceScene::FitCountdown(float overlayWidth) {
    constexpr float kMargin = 24.0f;
    if (GameObject* panel = countdownDisplay.Get()) {
        const float wide = std::min(kCountdownWidth, overlayWidth - 2 * kMargin);
        panel->GetRect()->SetSizeDelta({wide, panel->GetRect()->SizeDelta().y});
    }
}

// x is the left edge of the view, not its centre: with camWidth 1600, x 0 puts the camera at 800.
// A negative x leaves the camera's x as it is, which holds the view still while the leader is in
// the first half screen.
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

// Undoes the tile steps LateUpdate made during the last race.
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
    // With camWidth 1600 and the leader at 368, left is -432 and the camera stays put.
    PlaceCamera(left, 0);
    if (GameObject* g = ground.Get()) {
        Transform& t = g->GetTransform();
        // Moves in whole tiles so the pattern does not jump, and loops because one frame may pass
        // more than one tile.
        while (t.LocalPosition().x + kGroundTile < left) {
            t.SetLocalPosition({t.LocalPosition().x + kGroundTile, t.LocalPosition().y});
        }
    }
    if (background) {
        // Runs after the camera has moved, because it reads the camera position to decide which
        // objects are due.
        background->DisplayScenery();
    }
}

// --- set-up

void RaceScene::StopTimers(bool alsoNextRace) {
    TweenManager& tweens = GetEngine().Tweens();
    tweens.Stop(getRaceWinTween, false);
    // This handle also carries the programme retry set in RaceProgramme::GotRaces, so a new set-up
    // cancels that as well.
    tweens.Stop(countdownTween, false);
    if (alsoNextRace) {
        tweens.Stop(getNextRaceTween, false);
    }
}

void RaceScene::DestroyRunners() {
    for (auto& ref : runners) {
        if (TrackDog* dog = ref.Get()) {
            // Cleared before destruction, so a hound on its way out cannot add to the new race's
            // finish count.
            dog->onCrossLine = nullptr;
            dog->Owner().Destroy();
        }
        ref = nullptr;
    }
}

void RaceScene::ShowCountdown(bool shown) {
    if (countdownDisplay) {
        ShowRef(countdownDisplay, shown);
    } else {
        ShowRef(countdownText, shown);
    }
}

// Shows the race held in race, using timeToRace for the timers; both must be set before the call.
// It can stop early, for an unsupported version or missing details, and then neither hounds nor
// countdown are started.
void RaceScene::SetupRace() {
    if (!race) {
        return;
    }
    Resized();
    fastForwarded = false;
    ShowRef(fastForwardImage, false);
    ShowTimeRemote();
    // The previous race's countdown would otherwise start this one. The next-race timer is left
    // alone.
    StopTimers(false);
    ShowRef(navigationBar, !race->playerRace);
    if (Text* info = raceInfoText.Get()) {
        info->SetText(race->raceID > 0
                          ? "Race #" + std::to_string(race->shortRaceID) + " " + race->TrackInfo()
                          : race->TrackInfo());
    }
    // Tracking goes off before the camera is moved, or LateUpdate could pull it back to the old
    // hounds.
    tracking = false;
    PlaceCamera(0, 0);
    ResetGround();
    runnersOverLine = 0;
    if (Text* list = boxListText.Get()) {
        list->SetText("");
        list->Owner().SetActive(true);
    }

    // Stops before hounds or scenery are built. The message's OK button fetches the programme
    // again.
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
    // Without processed details no hounds are placed; the programme is requested again, and a race
    // found there leads back here through Show.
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
        // Comes after the camera was sent back to the start, since generating already places the
        // objects within its reach.
        background->GenerateScenery(race->scenerySeed, race->raceLength);
        background->DisplayScenery();
    }
    ShowCountdown(true);

    WeakRef<RaceScene> self = this;
    // Above 5 seconds the request waits until kResultLead seconds before the start; at 5 or less
    // it goes out at once.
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
        transition_->OpenTransition();
    }
    if (Ticker* t = ticker.Get()) {
        t->GetTicker();
    }
    if (MainRaceInfo* info = mainRaceInfo.Get()) {
        info->SetRace(race);
    }
}

// Condition 1 brings rain and silences the crowd loop; other conditions do the reverse. Needs race
// to be set.
void RaceScene::SetWeather() {
    GameManager* gm = GameManager::instance;
    const bool bgSound = !(gm && gm->gameSettings) || gm->gameSettings->bgSound;
    std::shared_ptr<AudioSystem> audio = gm ? gm->Services().audio : nullptr;
    RainEffect* rainEffect = rain.Get();
    if (race->trackCondition == 1) {
        if (audio && ambienceSource_ != 0) {
            audio->Stop(ambienceSource_);
        }
        // 0 means that no loop is playing; the branch below and ApplyBackgroundSound test for it.
        ambienceSource_ = 0;
        if (rainEffect) {
            rainEffect->SetIntensity(0.4f);
            rainEffect->SetMuted(!bgSound);
        }
        Utils::Log("START RAIN");
    } else {
        const float volume = bgSound ? kAmbienceVolume : 0.0f;
        if (audio) {
            // A running loop is kept from race to race and only its volume is set; starting
            // another would stack the sound.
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
    // 0 stands for no known player; the test below keeps it from matching a hound whose ownerID is
    // 0.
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
        // The indent shrinks by two spaces per box: 16 for box 1, 14 for box 2, down to 2 for box
        // 8. The name is escaped so that its characters are not read as rich text tags.
        std::string line = std::string(static_cast<size_t>(16 - 2 * i), ' ') +
                           std::to_string(i + 1) + ". " + RichText::Escape(hound.name);
        // Hounds without a positive id stay plain text, with neither colour nor link.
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
        // An empty box leaves its place in runners null, which the loops over runners skip.
        if (!entry) {
            continue;
        }
        TrackDog* dog = TrackDog::Build(engine, runnersRoot.Get(), "Dog" + std::to_string(n));
        // From one box to the next x drops by 25 and y by 88: box 1 stands at (368, 920), box 8 at
        // (193, 304).
        dog->GetTransform().SetLocalPosition(
            {368.0f - 25.0f * static_cast<float>(i), 920.0f - 88.0f * static_cast<float>(i)});
        if (SpriteRenderer* sprite = dog->spriteRenderer.Get()) {
            sprite->SetSortingOrder(1 + 3 * i);
        }
        dog->Setup(n, entry, race->raceLength);
        WeakRef<RaceScene> self = this;
        dog->onCrossLine = [self](TrackDog&) {
            if (RaceScene* s = self.Get()) {
                // The first hound over the line stops the camera there while the rest run in.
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
    // A race already due gives a negative time, which becomes a countdown of 0.
    const float total = std::max(0.0f, seconds);
    auto show = [self, total](float progress) {
        RaceScene* s = self.Get();
        Text* text = s ? s->countdownText.Get() : nullptr;
        if (text) {
            // Rounded up: 10 seconds at progress 0.25 leave 7.5 and show 8, so 0 appears only at
            // the very end.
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
    // The hounds cannot run before the result is known. If the request timer is still pending, the
    // countdown runs 3 seconds more; if it has gone without a result, the request is repeated in 1
    // second and the countdown runs 5. This goes on until winProcessed is set.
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
    // Drops the finished countdown, so FastForward and AdvanceTimers no longer act on it.
    countdownTween = Tween();
    tracking = true;
    ShowRef(boxListText, false);
    ShowCountdown(false);
    for (const auto& ref : runners) {
        if (TrackDog* dog = ref.Get()) {
            dog->StartJump();
        }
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
        // Equality lets the steps below run once: with six hounds, on the sixth crossing and on
        // none before it.
        return;
    }
    ShowRef(navigationBar, true);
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

// --- fast forward, rank-up, advertisements

void RaceScene::ShowTimeRemote() {
    GameManager* gm = GameManager::instance;
    // For the player's races and replays only, and then only with the item active.
    const bool own = race && (race->playerRace || race->isReplay);
    const bool hasItem = gm && gm->player && gm->player->HasItemActive(kFastForwardItem);
    ShowRef(fastForwardButton, own && hasItem);
}

// Image, sound and the end of the countdown come with the first call; later calls still reach the
// hounds. SetupRace rearms it.
void RaceScene::FastForward() {
    if (!fastForwarded) {
        ShowRef(fastForwardImage, true);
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

// Borrows the name field for its message for 3 seconds, after which ShowPlayerName puts the name
// back; false just hides the particles.
void RaceScene::ShowNextRank(bool rankedUp) {
    ParticleEmitter* particles = rankUpParticles.Get();
    if (!rankedUp) {
        ShowRef(rankUpParticles, false);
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
    ShowRef(wheelButton, GameManager::Nav().AdReady());
}

// --- closing and hiding

void RaceScene::Close() {
    if (background) {
        background->Destroy();
    }
    if (GameManager::instance) {
        // With no current race, the next Start fetches the programme instead of resuming.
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
        // Root objects that carry a camera are left on, so the screen is still drawn.
        if (!root->GetComponent<Camera>()) {
            root->SetActive(false);
        }
    }
    // Comes last, since the loops above may have switched off both the object and its parent. Only
    // the direct parent is revived, not objects higher up.
    if (keepActive) {
        keepActive->SetActive(true);
        if (GameObject* parent = keepActive->Parent()) {
            parent->SetActive(true);
        }
    }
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
    // A new number can change the text's width, so the layout two levels up is rebuilt at once;
    // without such a grandparent nothing is rebuilt.
    if (GameObject* grand = parent ? parent->Parent() : nullptr) {
        GetEngine().RebuildLayoutNow(grand);
    }
}

// Moves the countdown and the result request on by the same time, so the gap between them stays.
// Timers not running are left alone.
void RaceScene::AdvanceTimers(float seconds) {
    TweenManager& tweens = GetEngine().Tweens();
    if (countdownTween.IsRunning()) {
        tweens.Advance(countdownTween, seconds);
    }
    if (getRaceWinTween.IsRunning()) {
        tweens.Advance(getRaceWinTween, seconds);
    }
}

void RaceScene::ApplyBackgroundSound(bool on) {
    GameManager* gm = GameManager::instance;
    std::shared_ptr<AudioSystem> audio = gm ? gm->Services().audio : nullptr;
    // SetWeather leaves either the crowd loop or the rain sounding, so one of the two is adjusted
    // here. The crowd loop is muted through its volume and keeps running.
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
    // The last fade ended fully transparent, so the colour has to be reset before each new one.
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
