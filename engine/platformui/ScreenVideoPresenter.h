#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Trackable.h"
#include "engine/services/AutoVideoPresenter.h"
#include "engine/services/VideoPresenter.h"

namespace mw {

class Engine;
class GameObject;
class Sprite;
class Text;
class UIImage;

// The rewarded video on screen: a full-screen overlay playing a made-up advertisement (animated
// shapes under the title "Sandbox video", with runners in the picture the game hands in), the whole
// seconds left in a corner, a progress bar, and a skip button that appears after skipAfterSeconds.
// Time moves only through Update, so a paused game pauses the video. A second Show while one plays
// ends the first as skipped.
class ScreenVideoPresenter : public VideoPresenter {
public:
    static constexpr int kSortOrder = 2000;
    static constexpr std::string_view kRootName = "SandboxVideo";
    static constexpr std::string_view kSkipName = "VideoSkipButton";
    static constexpr std::string_view kCountdownName = "VideoCountdown";
    static constexpr std::string_view kTitleText = "Sandbox video";

    // A white runner in stride 0 or 1, tinted per runner; none: the picture has no runners.
    using RunnerPicture = std::function<std::shared_ptr<const Sprite>(Engine&, int stride)>;

    // The skip button comes when the automatic viewer would press it.
    explicit ScreenVideoPresenter(Engine& engine, RunnerPicture runner = {},
                                  double skipAfterSeconds = AutoVideoPresenter::kSkipAfterSeconds)
        : engine_(engine), runner_(std::move(runner)), skipAfter_(skipAfterSeconds) {}
    ~ScreenVideoPresenter() override;
    ScreenVideoPresenter(const ScreenVideoPresenter&) = delete;
    ScreenVideoPresenter& operator=(const ScreenVideoPresenter&) = delete;

    void Show(double seconds, std::function<void(bool completed)> done) override;
    void Update(double seconds) override;

    bool Showing() const { return session_ && !session_->finished; }
    // Whole seconds left, as the countdown shows them.
    int CountdownSeconds() const;
    bool SkipVisible() const;

private:
    struct Piece {
        WeakRef<GameObject> object;
        float phase = 0;
        float speed = 0;
    };
    struct Session {
        std::function<void(bool)> done;
        WeakRef<GameObject> overlay;
        WeakRef<GameObject> skip;
        WeakRef<Text> countdown;
        WeakRef<UIImage> progress;
        WeakRef<GameObject> title;
        std::vector<Piece> coins;
        std::vector<Piece> hounds;
        double length = 0;
        double elapsed = 0;
        bool finished = false;
    };
    static void Finish(const std::shared_ptr<Session>& session, bool completed);
    void Build(Session& session);
    void Animate(Session& session) const;

    Engine& engine_;
    RunnerPicture runner_;
    double skipAfter_;
    std::shared_ptr<Session> session_;
};

}  // namespace mw
