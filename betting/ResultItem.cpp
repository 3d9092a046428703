/*
 * Fills one row of the results list from a finisher's data and opens that hound's short detail
 * when the row is clicked. The owner sets runner, position, prize, bonusCash and playerRace first,
 * then calls Init, which writes to the parts wired into the row. playerRace decides both what
 * OddsText reads and whether the background marks ownership.
 */
#include "betting/ResultItem.h"

#include <cstdio>

#include "betting/RaceResults.h"
#include "core/GameManager.h"
#include "core/Navigation.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "engine/text/RichText.h"
#include "race/RaceUtils.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"

namespace mw {

namespace {

Color FromHound(const HoundColor& c) {
    return Color(c.r, c.g, c.b, 1.0f);
}

}  // namespace

std::string ResultItem::PositionText(int32_t position) {
    switch (position) {
        case 1:
            return "1st";
        case 2:
            return "2nd";
        case 3:
            return "3rd";
        default:
            return std::to_string(position) + "th";
    }
}

Color ResultItem::MedalColor(int32_t position) {
    switch (position) {
        case 1:
            return Color::FromRGB(0xEED500);
        case 2:
            return Color::FromRGB(0xD6F2F5);
        case 3:
            return Color::FromRGB(0xD2A047);
        // Places outside the first three, 0 included, share this pale grey.
        default:
            return Color::FromRGB(0xEDEDED);
    }
}

// A public race lists the three odds, separated by bars. A player's race shows the prize, with the
// bonus added when there is one; a prize of 0 gives an empty text even if bonusCash is 40.
std::string ResultItem::OddsText() const {
    if (!playerRace) {
        if (!runner) {
            return "";
        }
        return RaceUtils::FloatText(runner->odds1) + " | " + RaceUtils::FloatText(runner->odds2) +
               " | " + RaceUtils::FloatText(runner->odds3);
    }
    if (prize <= 0) {
        return "";
    }
    std::string text = "<sprite=0>" + Utils::NiceNumber(prize);
    if (bonusCash > 0) {
        text += " +" + Utils::NiceNumber(bonusCash);
    }
    return text;
}

// Without a runner or its hound the row keeps whatever it showed before. Each part is checked on
// its own, so a missing one does not stop the rest.
void ResultItem::Init() {
    if (!runner || !runner->runnerData) {
        return;
    }
    const RunnerData& hound = *runner->runnerData;
    if (Text* t = positionText.Get()) {
        t->SetText("<b>" + PositionText(position) + "</b>");
    }
    if (UIImage* m = medal.Get()) {
        m->color = MedalColor(position);
    }
    if (UIImage* p = portrait.Get()) {
        p->color = FromHound(hound.color1);
    }
    if (Graphic* b = portraitBlanket.Get()) {
        b->color = FromHound(hound.color2);
    }
    if (Text* t = boxText.Get()) {
        t->SetText("<b>" + std::to_string(runner->barrier) + "</b>");
        // Chosen against the blanket colour so the box number stays readable on it.
        t->color = Utils::PickInverseColor(FromHound(hound.color2));
    }
    if (Text* t = nameText.Get()) {
        // Escaped so that markup characters in a name are shown as text and not read as tags.
        t->SetText("<b>" + RichText::Escape(hound.name) + "</b>");
    }
    if (Text* t = timeText.Get()) {
        char buffer[32];
        // Two decimals, so 29.5 reads "29.50s".
        std::snprintf(buffer, sizeof buffer, "%.2fs", static_cast<double>(runner->time));
        t->SetText(buffer);
    }
    if (Text* t = oddsText.Get()) {
        t->SetText(OddsText());
    }
    if (Graphic* g = background.Get()) {
        Color c = kPublicRow;
        // Hounds without an owner keep the public colour even in a player's race.
        if (playerRace && hound.ownerID > 0) {
            // The signed-in player's own hound is told apart from other players'.
            c = IsOwn() ? kOwnRow : kOtherPlayerRow;
        }
        g->color = c;
    }
}

bool ResultItem::IsOwn() const {
    const GameManager* gm = GameManager::instance;
    // A uid of 0 never counts as a match, so hounds with ownerID 0 are not taken for the player's
    // own.
    return runner && runner->runnerData && gm && gm->player && gm->player->uid != 0 &&
           runner->runnerData->ownerID == gm->player->uid;
}

void ResultItem::ClickRunner() {
    if (!runner || !runner->runnerData) {
        return;
    }
    const RunnerData& hound = *runner->runnerData;
    // Hounds without a positive owner and id have no detail to open, so the click is ignored.
    if (hound.ownerID <= 0 || hound.id <= 0) {
        return;
    }
    GameManager::Nav().Open("RunnerDetailShort", ScreenArgs::Hound(hound.id, hound.ownerID));
}

}  // namespace mw
