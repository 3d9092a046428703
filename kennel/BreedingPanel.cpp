/*
 * Shows studs one card at a time and lets the player breed a given female with one of them. Init
 * starts GetList, whose reply fills and shuffles studs; Populate then writes the current stud on
 * the card and DropIn lets it fall into place. A left swipe goes through Next to the following
 * stud, and a right swipe asks for consent and then sends the purchase. Swiping is switched off
 * before a request, a question or an animation, and DropIn or BackToRest switches it on again.
 */
#include "kennel/BreedingPanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/MyExtensions.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "engine/controls/Dropdown.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/Text.h"
#include "engine/text/RichText.h"
#include "engine/tween/TweenManager.h"
#include "kennel/DogSelect.h"
#include "kennel/KennelRoutes.h"
#include "kennel/RunnerPortrait.h"
#include "kennel/StudDescriptions.h"
#include "race/MersenneTwister.h"
#include "race/RunnerData.h"
#include "ui/SoundEffectPlayer.h"
#include "ui/SwipeHandler.h"

namespace mw {

BreedingPanel* BreedingPanel::current = nullptr;
GameObject* BreedingPanel::go = nullptr;

namespace {

void SetText(const WeakRef<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) {
        t->SetText(value);
    }
}

void Ok(const std::string& body) {
    GameMessage::AddMessage(body, "", "", "OK", nullptr, "", nullptr);
}

// The description's draw; the generator's rare max + 1 counts as the top of the range.
uint32_t DescriptionIndex(MersenneTwister& mt) {
    return std::min<uint32_t>(mt.MT_rand(0, 104), 104);
}

}  // namespace

void BreedingPanel::Awake() {
    current = this;
    go = &Owner();
}

void BreedingPanel::OnDestroy() {
    // Another panel may have taken over current in the meantime; its pointers must stay.
    if (current == this) {
        current = nullptr;
        go = nullptr;
    }
}

// The bounds go to the server as r1 and r2. An entry other than these three gives 0 to 0.
BreedingPanel::Band BreedingPanel::PriceBand(int32_t entry) {
    switch (entry) {
        case 0:
            return {0, 50'000};
        case 1:
            return {50'000, 500'000};
        case 2:
            return {500'000, 5'000'000};
        default:
            return {0, 0};
    }
}

// Gives the filter entry whose band holds the cash, with the lower bound counted in: 50,000 gives
// entry 1 and 500,000 entry 2. The limits must match those in PriceBand.
int32_t BreedingPanel::BandForCash(int64_t cash) {
    if (cash < 50'000) {
        return 0;
    }
    return cash < 500'000 ? 1 : 2;
}

BreedingPanel::Extras BreedingPanel::StudExtras(int64_t studID) {
    // The same stud always shows the same extras: his id (below 2^31) seeds them, drawn in
    // this order.
    MersenneTwister mt(static_cast<int32_t>(studID % 2'147'483'648LL));
    Extras e;
    e.distance = static_cast<int32_t>(mt.MT_rand(2, 30));
    e.activity = static_cast<int32_t>(mt.MT_rand(60, 10800));
    e.description = static_cast<int32_t>(DescriptionIndex(mt));
    return e;
}

std::string BreedingPanel::GetRandomDescription(MersenneTwister& mt) {
    return std::string(StudDescriptions::At(DescriptionIndex(mt)));
}

bool BreedingPanel::Showing() const {
    return Owner().ActiveSelf();
}

// True when the card is in place and ready for a swipe: DropIn enables swiping only when its
// animation ends.
bool BreedingPanel::Settled() const {
    const SwipeHandler* s = swipe.Get();
    const GameObject* card = panel.Get();
    return s && s->enabled && card && card->ActiveSelf();
}

void BreedingPanel::Init(std::shared_ptr<RunnerData> hound) {
    female = std::move(hound);
    KennelRoutes::Analytics("StudsViewed");
    // The old card is hidden first, so that it does not show while the new list is on its way.
    if (GameObject* card = panel.Get()) {
        card->SetActive(false);
    }
    Owner().SetActive(true);
    if (Dropdown* filter = priceFilter.Get()) {
        // Without this, each call of Init would add one more listener, and one change of price
        // would then send several requests.
        filter->onValueChanged.RemoveAllListeners();
        WeakRef<BreedingPanel> self(this);
        filter->onValueChanged.AddListener([self](int val) {
            if (BreedingPanel* p = self.Get()) {
                p->priceChanged(val);
            }
        });
        // The filter starts at the band that matches the player's cash, and must be set before
        // GetList reads it. Without a player the lowest band is used.
        const Player* player = GameManager::ThePlayer();
        filter->SetValue(BandForCash(player ? player->cash : 0), false);
    }
    GetList();
}

void BreedingPanel::priceChanged(int32_t) {
    GetList();
}

void BreedingPanel::GetList() {
    const Dropdown* filter = priceFilter.Get();
    const Band band = PriceBand(filter ? filter->Value() : 0);
    // No swipe is taken while the list is on its way; DropIn allows it again.
    SetSwipe(false);
    if (SwipeHandler* s = swipe.Get()) {
        WeakRef<BreedingPanel> self(this);
        s->SwipeLeft = [self] {
            if (BreedingPanel* p = self.Get()) {
                p->Next();
            }
        };
        s->SwipeRight = [self] {
            if (BreedingPanel* p = self.Get()) {
                p->SwipeRight();
            }
        };
    }
    GameManager* gm = GameManager::instance;
    if (!gm) {
        return;
    }
    gm->RequestAPI(
        *this, "getStuds.php?r1=" + std::to_string(band.r1) + "&r2=" + std::to_string(band.r2),
        [this](const JSONObject& reply) { GotList(reply); }, {}, true, std::nullopt, false);
}

void BreedingPanel::GotList(const JSONObject& reply) {
    if (json::Has(reply, "fail")) {
        NoDogsAvailable();
        return;
    }
    const JSONObject* dogs = json::Find(reply, "dogs");
    if (!dogs || !dogs->is_array()) {
        return;
    }
    studs.clear();
    for (const JSONObject& dog : *dogs) {
        if (auto stud = RunnerData::GetRunnerData(dog)) {
            studs.push_back(std::move(stud));
        }
    }
    if (studs.empty()) {
        // A list with nothing readable in it is no list.
        NoDogsAvailable();
        return;
    }
    MyExtensions::Shuffle(studs);
    currentStud = 0;
    Populate();
}

void BreedingPanel::NoDogsAvailable() {
    Ok("No hounds currently in the stud market at this price range.");
    if (GameObject* card = panel.Get()) {
        card->SetActive(false);
    }
}

void BreedingPanel::Populate() {
    if (studs.empty()) {
        return;
    }
    // An index outside the list goes back to the first stud, which keeps the access below in
    // range.
    if (currentStud < 0 || currentStud >= static_cast<int32_t>(studs.size())) {
        currentStud = 0;
    }
    // runner is the stud that SwipeRight offers and AcceptStud buys, so it has to change together
    // with the card.
    runner = studs[static_cast<size_t>(currentStud)];
    const RunnerData& r = *runner;
    if (RunnerPortrait* p = portrait.Get()) {
        p->Init(runner, true, false);
    }
    // The name is escaped so that markup in it shows as plain text and cannot upset the tags
    // written around it.
    std::string first = "<b>" + RichText::Escape(r.name) + "</b> " + r.GetGradeIcon();
    first += r.age == 0   ? ", Puppy"
             : r.age == 1 ? ", 1 Day Old"
                          : ", " + std::to_string(r.age) + " Days Old";
    SetText(line1, first);

    const Extras extras = StudExtras(r.id);
    SetText(line2, std::to_string(extras.distance) + " kilometres away" + "\nActive " +
                       Utils::TimeAgo(extras.activity));
    SetText(line6, RichText::Escape(StudDescriptions::At(static_cast<size_t>(extras.description))));

    SetText(line3, std::to_string(r.races) + " Races <sprite=0>" + std::to_string(r.prizeMoney) +
                       " Prize Money");
    SetText(line4, "<sprite=0>" + Utils::NiceNumber(r.studPrice));
    SetText(line5, RichText::Escape(r.owner));

    GameObject* card = panel.Get();
    if (!card) {
        return;
    }
    card->SetActive(true);
    // Taken once, before the first animation moves the card; read later, it could be a point in
    // mid-flight or off to the side.
    if (!panelStart) {
        panelStart = card->GetRect()->AnchoredPosition();
    }
    DropIn();
}

void BreedingPanel::DropIn() {
    GameObject* card = panel.Get();
    if (!card || !panelStart) {
        return;
    }
    SetSwipe(false);
    const Vec2 rest = *panelStart;
    // From well above the top of the screen.
    const float above = 1.5f * Owner().GetRect()->Size().y;
    // Moved at once, since after Next the card still stands at kSwipeOutX. With a panel 1000 high
    // it starts at y 1500.
    card->GetRect()->SetAnchoredPosition({rest.x, above});
    // The card or the panel may be gone before the animation ends; with weak references the
    // callbacks then do nothing.
    WeakRef<GameObject> cardRef(card);
    WeakRef<BreedingPanel> self(this);
    GetEngine().Tweens().Start(
        card->Id(), "Appear", Vec2{rest.x, above}, rest, kAppearSeconds, Easing::QuadIn,
        [cardRef](Vec2 at) {
            if (GameObject* c = cardRef.Get()) {
                c->GetRect()->SetAnchoredPosition(at);
            }
        },
        [self] {
            if (BreedingPanel* p = self.Get()) {
                p->SetSwipe(true);
            }
        });
}

void BreedingPanel::Next() {
    SetSwipe(false);
    // The index moves on before the slide, but the text changes only after it, so the leaving card
    // keeps its own stud.
    ++currentStud;
    if (studs.empty()) {
        NoDogsAvailable();
        return;
    }
    // With three studs, index 2 becomes 3, the notice is shown and viewing starts again at 0.
    if (currentStud >= static_cast<int32_t>(studs.size())) {
        Ok("All studs have been viewed.");
        currentStud = 0;
    }
    GameObject* card = panel.Get();
    if (!card || !panelStart) {
        Populate();
        return;
    }
    const Vec2 rest = *panelStart;
    WeakRef<GameObject> cardRef(card);
    WeakRef<BreedingPanel> self(this);
    GetEngine().Tweens().Start(
        card->Id(), "SwipeLeft", rest, Vec2{kSwipeOutX, rest.y}, kSwipeOutSeconds, Easing::Linear,
        [cardRef](Vec2 at) {
            if (GameObject* c = cardRef.Get()) {
                c->GetRect()->SetAnchoredPosition(at);
            }
        },
        [self] {
            if (BreedingPanel* p = self.Get()) {
                p->Populate();
            }
        });
}

void BreedingPanel::SwipeRight() {
    if (!runner || !female) {
        return;
    }
    // Stays off until the question is settled: BackToRest turns it on after NO or a refusal,
    // DropIn with the next card.
    SetSwipe(false);
    WeakRef<BreedingPanel> self(this);
    GameMessage::AddMessage(
        "Breed your dog " + RichText::Escape(female->name) + " with " +
            RichText::Escape(runner->name) + " for <sprite=0>" +
            Utils::NiceNumber(runner->studPrice),
        "", "Heart", "YES",
        [self] {
            if (BreedingPanel* p = self.Get()) {
                p->AcceptStud();
            }
        },
        "NO",
        [self] {
            if (BreedingPanel* p = self.Get()) {
                p->BackToRest();
            }
        });
}

void BreedingPanel::AcceptStud() {
    GameManager* gm = GameManager::instance;
    if (!gm || !runner || !female) {
        return;
    }
    gm->RequestAPI(
        *this,
        "buyStud.php?male=" + std::to_string(runner->id) + "&female=" + std::to_string(female->id),
        [this](const JSONObject& reply) { AcceptStudReturn(reply); }, {}, true, std::nullopt,
        false);
}

void BreedingPanel::AcceptStudReturn(const JSONObject& reply) {
    if (json::Has(reply, "success")) {
        KennelRoutes::Analytics("HoundBred");
        KennelRoutes::ReloadKennels();
        Close();
        // Close only hides the panel, so runner and female are still there for the message.
        if (runner && female) {
            KennelRoutes::SendChatMessage(
                female->name + " has been bred with " + runner->owner + "'s hound " + runner->name,
                "breeding");
        }
        return;
    }
    if (json::Has(reply, "fail") && json::GetInt(reply, "fail") == 1) {
        // Taken by someone else since the list came.
        if (currentStud >= 0 && currentStud < static_cast<int32_t>(studs.size())) {
            studs.erase(studs.begin() + currentStud);
        }
        // Next adds the one back, so the index lands on the stud that moved into the gap: with A,
        // B, C and index 1, B goes and index 1 is now C. If the list is left empty, Next reports
        // that instead.
        --currentStud;
        Next();
        return;
    }
    // Any other refusal: the server said why; the card goes back for another try.
    BackToRest();
}

void BreedingPanel::BackToRest() {
    GameObject* card = panel.Get();
    // A card that is hidden or was never placed is left alone, and swiping stays off with it.
    if (card && panelStart && card->ActiveSelf()) {
        SetCardX(panelStart->x);
        SetSwipe(true);
    }
}

void BreedingPanel::SetCardX(float x) {
    if (GameObject* card = panel.Get()) {
        RectTransform* rect = card->GetRect();
        rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
    }
}

void BreedingPanel::SetSwipe(bool on) {
    if (SwipeHandler* s = swipe.Get()) {
        s->enabled = on;
    }
}

void BreedingPanel::Close() {
    Owner().SetActive(false);
    if (SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlayClose();
    }
}

}  // namespace mw
