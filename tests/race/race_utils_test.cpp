#include <gtest/gtest.h>

#include <string>

#include "race/RaceUtils.h"

namespace mw {
namespace {

TEST(RaceUtilsText, ReplaceAll) {
    struct Case {
        std::string text, from, to, want;
    };
    const Case cases[] = {
        {"a\\/b\\/c", "\\/", "/", "a/b/c"},
        {"aaa", "aa", "b", "ba"},  // left to right, no overlaps
        {"abc", "x", "y", "abc"},
        {"", "a", "b", ""},
        {"abc", "", "-", "abc"},  // an empty pattern finds nothing, and does not loop
        {"abab", "ab", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RaceUtils::ReplaceAll(c.text, c.from, c.to), c.want) << c.text << " " << c.from;
    }
}

}  // namespace
}  // namespace mw
