/*
 * Drives the text editing model directly, with no engine or input events, so text, caret and
 * selection can be compared after each call. The editing calls return whether the text changed,
 * and the checks lean on that as much as on the text. Steps within a test build on one another, so
 * reordering them shifts the later carets.
 */
#include <gtest/gtest.h>

#include "engine/controls/TextEditModel.h"

namespace mw {
namespace {

TEST(ControlsTextEdit, TypingEditingAndCaretMoves) {
    TextEditModel m;
    EXPECT_TRUE(m.Insert("hello world"));
    EXPECT_EQ(m.Caret(), 11);
    m.MoveWordLeft(false);
    EXPECT_EQ(m.Caret(), 6);
    // From 6, the start of "world", one step left reaches 5, so the comma lands before the space.
    m.MoveLeft(false);
    EXPECT_TRUE(m.Insert(","));
    EXPECT_EQ(m.Text(), "hello, world");
    m.MoveHome(false);
    EXPECT_FALSE(m.Backspace());
    EXPECT_TRUE(m.Delete());
    EXPECT_EQ(m.Text(), "ello, world");
    m.MoveEnd(false);
    EXPECT_FALSE(m.Delete());
    EXPECT_TRUE(m.Backspace());
    EXPECT_EQ(m.Text(), "ello, worl");
    m.MoveWordLeft(false);
    m.MoveWordRight(false);
    EXPECT_EQ(m.Caret(), 10);
}

TEST(ControlsTextEdit, SelectionIsReplacedDeletedAndCollapsed) {
    TextEditModel m;
    m.SetText("greyhound");
    // The caret becomes the fixed end of the selection; two extending moves from 4 cover "h" and
    // "o", giving 4 to 6.
    m.SetCaret(4, false);
    m.MoveRight(true);
    m.MoveRight(true);
    EXPECT_EQ(m.Selection(), (std::pair<int, int>{4, 6}));
    EXPECT_EQ(m.SelectedText(), "ho");
    EXPECT_TRUE(m.Insert("H"));
    EXPECT_EQ(m.Text(), "greyHund");
    EXPECT_FALSE(m.HasSelection());

    m.SetCaret(0, false);
    m.SetCaret(4, true);  // pointer drag from 0 to 4
    m.MoveLeft(false);    // collapses to the selection's left side
    EXPECT_EQ(m.Caret(), 0);
    m.SelectAll();
    m.MoveRight(false);
    EXPECT_EQ(m.Caret(), 8);

    m.SelectAll();
    EXPECT_EQ(m.Cut(), "greyHund");
    EXPECT_TRUE(m.Empty());
    m.SetText("abc");
    m.SetCaret(1, false);
    m.MoveEnd(true);
    EXPECT_TRUE(m.Backspace());
    EXPECT_EQ(m.Text(), "a");
}

TEST(ControlsTextEdit, LimitCountsCodePointsAndCutsWhatDoesNotFit) {
    TextEditModel m;
    m.SetCharacterLimit(5);
    EXPECT_TRUE(m.Insert("Zoë"));
    EXPECT_TRUE(m.Insert("€uro"));  // only two of the four fit
    EXPECT_EQ(m.Text(), "Zoë€u");
    EXPECT_EQ(m.Length(), 5);
    EXPECT_FALSE(m.Insert("x"));
    // Over a selection the limit counts the text without it.
    m.SetCaret(0, false);
    m.SetCaret(2, true);
    // Replacing "Zo" leaves three code points, so two of the three new ones fit under the limit of
    // five.
    EXPECT_TRUE(m.Insert("ABC"));
    EXPECT_EQ(m.Text(),
              "AB"
              "ë€u");
    // Lowering the limit trims text already held, and the caret has to come back inside it.
    m.SetCharacterLimit(3);
    EXPECT_EQ(m.Text(), "ABë");
    EXPECT_LE(m.Caret(), 3);
    m.SetText("toolongtext");
    EXPECT_EQ(m.Text(), "too");
}

TEST(ControlsTextEdit, SingleLineAndIntegerFilters) {
    TextEditModel m;
    EXPECT_TRUE(m.Insert("one\ntwo\tthree\r"));
    EXPECT_EQ(m.Text(), "onetwothree");
    EXPECT_FALSE(m.Insert("\n"));

    m.SetContentType(TextContentType::Integer);
    // Changing the type filters the existing text too, and "onetwothree" has no digit to keep.
    EXPECT_EQ(m.Text(), "");
    EXPECT_TRUE(m.Insert("-12a3.5"));
    EXPECT_EQ(m.Text(), "-1235");
    m.MoveHome(false);
    EXPECT_FALSE(m.Insert("-"));  // nothing in front of the minus
    EXPECT_FALSE(m.Insert("9"));
    m.MoveEnd(false);
    EXPECT_FALSE(m.Insert("-"));
    m.SelectAll();
    EXPECT_TRUE(m.Insert("-7"));  // replacing all of it may bring a new minus
    EXPECT_EQ(m.Text(), "-7");
}

TEST(ControlsTextEdit, PasswordsAreMaskedAndNeverLeaveTheField) {
    TextEditModel m;
    m.SetContentType(TextContentType::Password);
    m.Insert("s3cr€t");
    EXPECT_EQ(m.Text(), "s3cr€t");
    // One mask per code point: the euro sign takes three bytes in UTF-8 but shows one asterisk.
    EXPECT_EQ(m.DisplayText(), "******");
    m.SetMaskCharacter(U'\u2022');
    EXPECT_EQ(m.DisplayText(), "\u2022\u2022\u2022\u2022\u2022\u2022");
    m.SelectAll();
    EXPECT_EQ(m.Copy(), "");
    // Cut gives nothing and also leaves the text in place.
    EXPECT_EQ(m.Cut(), "");
    EXPECT_EQ(m.Text(), "s3cr€t");
    // No word jumps that would reveal where the spaces are.
    m.SetText("two words");
    m.MoveWordLeft(false);
    EXPECT_EQ(m.Caret(), 0);
}

}  // namespace
}  // namespace mw
