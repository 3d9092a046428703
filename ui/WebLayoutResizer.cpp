/*
 * Splits the window between the race view and the chat according to its height-to-width ratio.
 * Start and a change of the object's own size only request a layout rebuild; RebuildLayout then
 * does the placing through SizeWindows, provided the component is active. The chosen shape is
 * published in static fields, and the camera viewport is kept equal to the area left for the race.
 */
#include "ui/WebLayoutResizer.h"

#include <string>

#include "base/NumberText.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace mw {

WeakRef<WebLayoutResizer> WebLayoutResizer::current;
bool WebLayoutResizer::isTall = false;
bool WebLayoutResizer::isWide = false;
float WebLayoutResizer::width = 0;
// A fraction of the height when tall and of the width when wide; the normal layout leaves the last
// value in place, so read it together with isTall and isWide.
float WebLayoutResizer::midpoint = 0;

void WebLayoutResizer::Awake() {
    current = this;
}

void WebLayoutResizer::Start() {
    GetEngine().MarkLayoutForRebuild(&Owner());
}

void WebLayoutResizer::OnLayoutChanged(unsigned changes) {
    // Moving the areas can report layout changes back here; placing_ keeps those from requesting
    // another rebuild.
    if (!placing_ && (changes & kOwnSize)) {
        GetEngine().MarkLayoutForRebuild(&Owner());
    }
}

void WebLayoutResizer::RebuildLayout() {
    if (IsActiveAndEnabled()) {
        SizeWindows();
    }
}

void WebLayoutResizer::OpenChat() {
    // Runs the opening steps once per stay in a pinned layout: going straight from tall to wide
    // skips them, while passing through the normal layout clears the flag and allows them again.
    if (!chatPermanent) {
        if (GameObject* c = chat.Get()) {
            c->SetActive(true);
        }
        if (openChat) {
            openChat();
        }
    }
    chatPermanent = true;
}

void WebLayoutResizer::SizeWindows() {
    RectTransform* rect = GetRect();
    if (!rect) {
        return;
    }
    Log::Info("Resizing");
    float w = rect->Size().x;
    float h = rect->Size().y;
    // Avoids dividing by zero and leaves the previous layout and static values untouched; placing_
    // is not yet set here.
    if (w <= 0 || h <= 0) {
        return;
    }
    width = w;
    placing_ = true;
    float ratio = h / w;
    // The limits differ at equality: 1000x750 gives 0.75 and stays normal, 1000x500 gives 0.5 and
    // is wide.
    isTall = ratio > 0.75f;
    isWide = ratio <= 0.5f;
    Log::Info("is tall=" + NumberText::Short(ratio) + " " + (isTall ? "True" : "False"));

    Camera* camera = GetEngine().MainCamera();
    GameObject* chatObject = chat.Get();
    RectTransform* chatRect = chatObject ? chatObject->GetRect() : nullptr;
    auto eachArea = [&](auto&& fn) {
        for (size_t i = 0; i < Owner().ChildCount(); ++i) {
            GameObject* c = Owner().Child(i);
            // The chat window is skipped because each branch places it separately.
            if (RectTransform* r = c->GetRect(); r && c != chatObject) {
                fn(*r, c->Name() == "ChatPanel");
            }
        }
    };

    if (isTall) {
        // Gives the race a height of 0.5625 of the width: at 900x1600 midpoint is about 0.684,
        // leaving the top 506 units.
        midpoint = 1 - 0.5625f * w / h;
        eachArea([&](RectTransform& r, bool isChat) {
            if (isChat) {
                r.SetAnchors({0, 0}, {1, midpoint});
            } else {
                r.SetAnchors({0, midpoint}, {1, 1});
            }
        });
        if (camera) {
            camera->viewport = {0, midpoint, 1, 1 - midpoint};
        }
        OpenChat();
        if (chatRect) {
            chatRect->SetLocalScale({kChatScale, kChatScale});
            chatRect->SetAnchors({1, 1}, {1, 1});
            chatRect->SetPivot({1, 0});
            chatRect->SetAnchoredPosition({0, -h});
            // Dividing by the scale cancels the shrinking, so the scaled chat still fills its
            // share.
            chatRect->SetSizeDelta({w / kChatScale, midpoint * h / kChatScale});
        }
    } else if (isWide) {
        // The race gets a width of 1.5 times the height: 2000x800 gives 0.6, or 1200 units.
        midpoint = 1.5f * h / w;
        Log::Info("midpoint=" + NumberText::Short(midpoint));
        eachArea([&](RectTransform& r, bool isChat) {
            if (isChat) {
                r.SetAnchors({midpoint, 0}, {1, 1});
            } else {
                r.SetAnchors({0, 0}, {midpoint, 1});
            }
        });
        if (camera) {
            camera->viewport = {0, 0, midpoint, 1};
        }
        OpenChat();
        if (chatRect) {
            chatRect->SetLocalScale({kChatScale, kChatScale});
            chatRect->SetAnchors({1, 1}, {1, 1});
            chatRect->SetPivot({1, 1});
            chatRect->SetAnchoredPosition({0, 0});
            chatRect->SetSizeDelta({(1 - midpoint) * w / kChatScale, h / kChatScale});
        }
    } else {
        eachArea([&](RectTransform& r, bool) { r.SetAnchors({0, 0}, {1, 1}); });
        if (chatRect) {
            chatRect->SetLocalScale({1, 1});
            chatRect->SetAnchors({0, 0}, {1, 1});
            chatRect->SetPivot({0.5f, 0.5f});
            chatRect->SetAnchoredPosition({0, 0});
            GameObject* kennels = kennelsPanel.Get();
            chatRect->SetSizeDelta(kennels && kennels->GetRect() ? kennels->GetRect()->SizeDelta()
                                                                 : Vec2{});
        }
        if (camera) {
            camera->viewport = {0, 0, 1, 1};
        }
        // Lets the next tall or wide layout open the chat again.
        chatPermanent = false;
    }
    if (resizeSky) {
        resizeSky();
    }
    placing_ = false;
}

}  // namespace mw
