/*
 * Lets the player recolour and rename a hound. The static runner carries the hound into the
 * screen, and SetUp copies its name and colours into the controls. From then on the swatches lead:
 * UpdateDogColour writes them back into the record and repaints the preview. Naming goes from
 * CompleteNaming through a confirm box to ConfirmNaming, which sends the request, and NamingReturn
 * leaves the screen on success.
 */
#include "kennel/DogDesigner.h"

#include <optional>
#include <string>

#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/RequestForm.h"
#include "core/Utils.h"
#include "core/art/HoundLook.h"
#include "engine/controls/TextField.h"
#include "engine/core/GameObject.h"
#include "engine/draw/UIImage.h"
#include "kennel/ColorInput.h"
#include "kennel/DesignerHound.h"
#include "kennel/KennelRoutes.h"
#include "race/RunnerData.h"

namespace mw {

DogDesigner* DogDesigner::current = nullptr;
std::shared_ptr<RunnerData> DogDesigner::runner;

namespace {

UIImage* Swatch(const WeakRef<ColorInput>& input) {
    ColorInput* c = input.Get();
    return c ? c->colorSwatch.Get() : nullptr;
}

HoundColor ToHound(const Color& c) {
    return {c.r, c.g, c.b, 1.0f};
}

}  // namespace

void DogDesigner::Awake() {
    current = this;
}

void DogDesigner::OnDestroy() {
    if (current == this) {
        current = nullptr;
    }
}

void DogDesigner::Start() {
    SetUp();
}

// The colours travel in the address as decimal integers; the name is not part of it, as
// ConfirmNaming sends that as a form field.
std::string DogDesigner::NamingRequest(const RunnerData& hound) {
    auto code = [](const HoundColor& c) {
        return std::to_string(Utils::ColorToUInt(HoundLook::ToColor(c)));
    };
    return "runnerName.php?runner=" + std::to_string(hound.id) + "&col1=" + code(hound.color1) +
           "&col2=" + code(hound.color2) + "&col3=" + code(hound.color3);
}

void DogDesigner::SetUp() {
    GameObject& self = Owner();
    for (size_t i = 0; i < self.ChildCount(); ++i) {
        if (!self.Child(i)->ActiveSelf()) {
            self.Child(i)->SetActive(true);
        }
    }
    // Opened without a hound, the screen works on a blank record, so the steps below can rely on
    // runner.
    if (!runner) {
        runner = std::make_shared<RunnerData>();
    }
    if (TextField* field = nameInput.Get()) {
        field->SetText(runner->name);
    }
    // All three swatches have to be filled before UpdateDogColour runs, because it copies them
    // into the record and would otherwise overwrite the hound's colours with whatever the swatches
    // held.
    if (UIImage* s = Swatch(body)) {
        s->color = HoundLook::ToColor(runner->color1);
    }
    if (UIImage* s = Swatch(blanket)) {
        s->color = HoundLook::ToColor(runner->color2);
    }
    if (UIImage* s = Swatch(collar)) {
        s->color = HoundLook::ToColor(runner->color3);
    }
    UpdateDogColour();
}

void DogDesigner::UpdateDogColour() {
    if (!runner) {
        return;
    }
    // The handed-over record changes at once; the kennels' reload replaces it on leaving.
    if (UIImage* s = Swatch(body)) {
        // ToHound sets the alpha to 1, so a see-through swatch still gives a solid coat.
        runner->color1 = ToHound(s->color);
    }
    if (UIImage* s = Swatch(blanket)) {
        runner->color2 = ToHound(s->color);
    }
    if (UIImage* s = Swatch(collar)) {
        runner->color3 = ToHound(s->color);
    }
    if (DesignerHound* hound = dog.Get()) {
        hound->ColorDog(*runner);
    }
}

void DogDesigner::CompleteNaming() {
    // The hound stays hidden while the question is up, and either answer brings it back.
    HideDog();
    WeakRef<DogDesigner> self(this);
    GameMessage::AddConfirmMessage(
        "Spend <sprite=1>1 to rename your hound?", "", "",
        [self] {
            if (DogDesigner* d = self.Get()) {
                d->ConfirmNaming();
            }
        },
        [self] {
            if (DogDesigner* d = self.Get()) {
                d->ShowDog();
            }
        });
}

void DogDesigner::ConfirmNaming() {
    ShowDog();
    GameManager* gm = GameManager::instance;
    if (!gm || !runner) {
        return;
    }
    RequestForm form;
    const TextField* field = nameInput.Get();
    form.AddField("name", field ? field->GetText() : "");
    gm->RequestAPI(
        *this, NamingRequest(*runner), [this](const JSONObject& reply) { NamingReturn(reply); }, {},
        true, std::move(form), false);
}

void DogDesigner::NamingReturn(const JSONObject& reply) {
    // Any other reply leaves the designer open with the name and colours as entered.
    if (json::Has(reply, "success")) {
        Close();
    }
}

void DogDesigner::Close() {
    KennelRoutes::LeaveDesigner();
}

void DogDesigner::HideDog() {
    if (DesignerHound* hound = dog.Get()) {
        hound->Owner().SetActive(false);
    }
}

void DogDesigner::ShowDog() {
    if (DesignerHound* hound = dog.Get()) {
        hound->Owner().SetActive(true);
    }
}

}  // namespace mw
