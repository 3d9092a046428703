#pragma once

#include <cstddef>
#include <string_view>

namespace mw {

// The one-line profiles of the stud cards, in the voice of a dating profile.
class StudDescriptions {
public:
    static constexpr size_t kCount = 105;

    // Entry index (0 to 104); empty outside the table.
    static std::string_view At(size_t index);
};

}  // namespace mw
