#pragma once

#include <string>
#include <vector>

#include "engine/services/Haptics.h"

namespace mw {

// Desktop haptics: a log line per buzz; also remembers them for tests.
class LogHaptics : public Haptics {
public:
    void Play(Preset preset, float emphasis = 1.0f) override;
    const std::vector<std::string>& Played() const { return played_; }

private:
    std::vector<std::string> played_;
};

}  // namespace mw
