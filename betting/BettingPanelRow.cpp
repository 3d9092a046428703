#include "betting/BettingPanelRow.h"

#include <string>
#include <utility>

#include "betting/BettingPanelRules.h"
#include "engine/controls/Toggle.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "engine/text/RichText.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"

namespace mw {

void BettingPanelRow::Show(std::shared_ptr<RunnerRaceData> entry) {
    runner = std::move(entry);
    if (!runner) {
        return;
    }
    box = runner->barrier;
    const RunnerData* hound = runner->runnerData.get();
    if (Text* t = boxText.Get()) {
        t->SetText("<b>" + std::to_string(box) + "</b>");
        if (hound) {
            // The number in the inverse of the blanket colour, as on the hound.
            const HoundColor& c = hound->color2;
            const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
            t->color = luma > 0.55f ? Color(0.08f, 0.1f, 0.14f, 1.0f) : Color::White();
        }
    }
    if (UIImage* b = blanket.Get(); b && hound) {
        b->color = Color(hound->color2.r, hound->color2.g, hound->color2.b, 1.0f);
    }
    if (Text* t = nameText.Get()) {
        t->SetText(hound ? "<b>" + RichText::Escape(hound->name) + "</b>" : "");
    }
    if (Text* t = formText.Get()) {
        t->SetText(FormLine(*runner));
    }
}

void BettingPanelRow::ShowOdds(std::string_view selector) {
    if (Text* t = oddsText.Get(); t && runner) {
        t->SetText(BettingPanelRules::OddsText(selector, *runner));
    }
}

bool BettingPanelRow::IsTicked() const {
    const Toggle* t = tick.Get();
    return t && t->IsOn();
}

void BettingPanelRow::SetTicked(bool on) {
    if (Toggle* t = tick.Get()) {
        t->SetIsOn(on, false);
    }
}

std::string BettingPanelRow::FormLine(const RunnerRaceData& entry) {
    const RunnerData* hound = entry.runnerData.get();
    if (!hound) {
        return "";
    }
    std::string line = hound->owner.empty() ? std::string() : hound->owner + "   ";
    line += "Starts " + std::to_string(hound->races) + ": " + std::to_string(hound->wins) + "-" +
            std::to_string(hound->places) + "-" + std::to_string(hound->shows);
    if (hound->statsDry) {
        line += "   Dry " + *hound->statsDry;
    }
    if (hound->statsWet) {
        line += "   Wet " + *hound->statsWet;
    }
    return line;
}

}  // namespace mw
