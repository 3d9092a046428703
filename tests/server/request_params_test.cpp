/*
 * Checks how request text becomes parameters and how a query is cleaned before it is logged. Parse
 * merges the address query and the form body into one set, where a later value replaces an earlier
 * one, and yields nothing when either text is malformed. RedactQuery works on the raw query and
 * drops whole pairs, judging each by its decoded key.
 */
#include <gtest/gtest.h>

#include "server/Logger.h"
#include "server/RequestParams.h"

namespace mw::server {
namespace {

TEST(RequestParams, LastOccurrenceWinsAcrossQueryAndBody) {
    // A retried request: the envelope twice in the address, a form field repeated in the body.
    const auto params = RequestParams::Parse(
        "id=7&tok=old&ver=1.5&pfrm=1&chc=1&tok=new&ver=1.6&pfrm=1&chc=2", "un=a&un=b%20c&id=8");
    ASSERT_TRUE(params);
    EXPECT_EQ(params->Get("tok"), "new");
    EXPECT_EQ(params->Get("ver"), "1.6");
    EXPECT_EQ(params->Get("chc"), "2");
    EXPECT_EQ(params->Get("un"), "b c");
    // The body is read after the address, so its id=8 beats id=7.
    EXPECT_EQ(params->GetInt64("id"), 8);
}

TEST(RequestParams, DecodesEscapesAndBareKeys) {
    const auto params = RequestParams::Parse("a=%27%22%3B+x&flag&e=&&n=%E2%82%AC", "");
    ASSERT_TRUE(params);
    EXPECT_EQ(params->Get("a"), "'\"; x");
    EXPECT_TRUE(params->Has("flag"));
    EXPECT_EQ(params->Get("flag", "fallback"), "");
    EXPECT_EQ(params->Get("e", "fallback"), "");
    EXPECT_EQ(params->Get("n"), "\xE2\x82\xAC");
    EXPECT_FALSE(params->Has("missing"));
    EXPECT_FALSE(params->GetInt64("a"));
}

TEST(RequestParams, RejectsMalformedText) {
    // The first four have cut-off or non-hex escapes. The others decode to bytes that are not
    // UTF-8: a bad continuation byte, a surrogate, an overlong slash and a five-byte form.
    for (const char* bad : {"a=%", "a=%4", "a=%zz", "%g1=1", "a=%C3%28", "a=%ED%A0%80", "a=%C0%AF",
                            "a=%F8%88%80%80%80"}) {
        EXPECT_FALSE(RequestParams::Parse(bad, "")) << bad;
        EXPECT_FALSE(RequestParams::Parse("", bad)) << bad;
    }
}

TEST(RedactQuery, DropsSecretsWhateverTheirSpelling) {
    EXPECT_EQ(RedactQuery("id=3&tok=abc&ver=1.6&pfrm=1&chc=9&tok=def"),
              "id=3&ver=1.6&pfrm=1&chc=9");
    EXPECT_EQ(RedactQuery("t%6Fk=abc&code=x&ftok=y&pw=z&keep=1"), "keep=1");
    // A key that cannot be decoded could be anything: it is left out.
    EXPECT_EQ(RedactQuery("%zz=1&a=2"), "a=2");
    EXPECT_EQ(RedactQuery(""), "");
}

}  // namespace
}  // namespace mw::server
