#include "core/Loading.h"

#include "core/Utils.h"
#include "engine/core/GameObject.h"

namespace mw {

Loading* Loading::current = nullptr;
GameObject* Loading::go = nullptr;
int32_t Loading::loadCount = 0;

void Loading::Awake() {
    current = this;
    go = &Owner();
    go->SetActive(false);
    // A count left over from the last scene's overlay would keep this one up for good.
    loadCount = 0;
    Utils::Log("loading awake");
}

void Loading::OnDestroy() {
    if (current == this) {
        current = nullptr;
        go = nullptr;
    }
}

bool Loading::IsShown() {
    return go && go->ActiveSelf();
}

void Loading::Show() {
    if (!current) {
        return;
    }
    ++loadCount;
    go->SetActive(true);
}

void Loading::Hide() {
    if (!current) {
        return;
    }
    --loadCount;
    if (loadCount <= 0) {
        go->SetActive(false);
        loadCount = 0;
    }
}

}  // namespace mw
