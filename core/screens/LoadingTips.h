#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string_view>

namespace mw {

// The tips shown on the sign-in screen while a sign-in runs.
class LoadingTips {
public:
    static constexpr size_t kCount = 24;
    static const std::array<std::string_view, kCount>& All();

    // 0 seeds from the device.
    explicit LoadingTips(uint32_t seed = 0);
    // One tip, each equally likely.
    std::string_view Pick();

private:
    std::mt19937 random_;
};

}  // namespace mw
