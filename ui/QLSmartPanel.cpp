/*
 * Derives a panel's width from its parent's width within fixed limits. Awake, OnEnable and size
 * notices all go through Request, and the resize itself waits for the engine's layout pass.
 */
#include "ui/QLSmartPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "ui/UIRect.h"

namespace mw {

void QLSmartPanel::Awake() {
    Request();
}

void QLSmartPanel::OnEnable() {
    Request();
}

void QLSmartPanel::OnLayoutChanged(unsigned changes) {
    if (!placing_ && (changes & (kOwnSize | kParentSize))) {
        Request();
    }
}

void QLSmartPanel::Request() {
    due_ = true;
    GetEngine().MarkLayoutForRebuild(&Owner());
}

void QLSmartPanel::RebuildLayout() {
    if (due_ && IsActiveAndEnabled()) {
        Resize();
    }
}

void QLSmartPanel::Resize() {
    due_ = false;
    RectTransform* rect = GetRect();
    RectTransform* parent = UIRect::ParentRect(Owner());
    if (!rect || !parent) {
        return;
    }
    Log::Info("Resize QLSmart Panel");
    float w = parent->Size().x;
    Log::Info("parent size x" + std::to_string(w));
    Log::Info("parent size x" + std::to_string(parent->SizeDelta().x));
    // With minWidth 300, maxWidth 600 and gutter 10, parents of 200, 500 and 1000 give 280, 480
    // and 620.
    float width = w < minWidth ? minWidth - 2 * minGutter
                               : std::min(maxWidth + 2 * minGutter, w - 2 * minGutter);
    // Own size is among the watched changes, so without this guard a notice raised by the write
    // would request another pass.
    placing_ = true;
    UIRect::SetWidth(*rect, width);
    placing_ = false;
}

}  // namespace mw
