/*
 * Edits a line of code points with a caret and an anchor, the selection being whatever lies
 * between them. New text goes through Filter, which judges it against the present text_, so
 * callers first take out whatever is being replaced. Edits that change the text leave the caret
 * and anchor together, while caret moves may hold the anchor back to extend the selection.
 */
#include "engine/controls/TextEditModel.h"

#include <algorithm>

#include "engine/text/Utf8.h"

namespace mw {

namespace {

// Only blanks separate words, so punctuation belongs to the word it touches: "a,b" is one word.
bool IsWordChar(char32_t c) {
    return c != U' ' && c != U'\t' && c != U'\u00A0';
}

}  // namespace

void TextEditModel::SetText(std::string_view utf8) {
    // Filter counts text_ against the limit and looks for its leading minus, so the old text must
    // be gone first. With a limit of 5, four old characters would leave room for only one new one.
    text_.clear();
    text_ = Filter(Utf8::Decode(utf8), 0);
    Collapse(Length());
}

std::string TextEditModel::Text() const {
    return Utf8::Encode(text_);
}

std::string TextEditModel::DisplayText() const {
    if (type_ != TextContentType::Password) {
        return Text();
    }
    // One mask per code point keeps caret positions the same in the shown text as in the real one.
    return Utf8::Encode(std::u32string(text_.size(), mask_));
}

void TextEditModel::SetCharacterLimit(int limit) {
    limit_ = std::max(0, limit);
    if (limit_ > 0 && Length() > limit_) {
        text_.resize(static_cast<size_t>(limit_));
        // The two ends are limited separately, so part of a selection can survive: 2..6 under a
        // limit of 4 becomes 2..4.
        caret_ = std::min(caret_, limit_);
        anchor_ = std::min(anchor_, limit_);
    }
}

void TextEditModel::SetContentType(TextContentType type) {
    type_ = type;
    std::u32string old = std::move(text_);
    // A moved-from string has unspecified contents, and Filter is about to read text_.
    text_.clear();
    text_ = Filter(old, 0);
    Collapse(Length());
}

std::pair<int, int> TextEditModel::Selection() const {
    return {std::min(caret_, anchor_), std::max(caret_, anchor_)};
}

std::string TextEditModel::SelectedText() const {
    auto [a, b] = Selection();
    return Utf8::Encode(
        std::u32string_view(text_).substr(static_cast<size_t>(a), static_cast<size_t>(b - a)));
}

bool TextEditModel::Accepts(char32_t c, int position) const {
    if (c < 0x20 || c == 0x7F || c == 0x2028 || c == 0x2029) {
        return false;  // single line: no breaks, tabs or control characters
    }
    if (type_ == TextContentType::Integer) {
        return (c >= U'0' && c <= U'9') || (c == U'-' && position == 0);
    }
    return true;
}

// What of `in` may go in at `position` of the present text (which has the selection removed).
std::u32string TextEditModel::Filter(std::u32string_view in, int position) const {
    std::u32string out;
    // Nothing goes in front of a leading minus.
    if (type_ == TextContentType::Integer && position == 0 && !text_.empty() && text_[0] == U'-') {
        return out;
    }
    for (char32_t c : in) {
        // The position is where the character would land, counting only those already accepted. At
        // the start of an empty integer field "a-5" gives "-5", while "1-2" gives "12".
        if (Accepts(c, position + static_cast<int>(out.size()))) {
            out.push_back(c);
        }
    }
    if (limit_ > 0) {
        // With a limit of 5 and three characters present, "abcd" is cut to "ab".
        size_t room = static_cast<size_t>(std::max(0, limit_ - Length()));
        if (out.size() > room) {
            out.resize(room);
        }
    }
    return out;
}

bool TextEditModel::DeleteSelection() {
    if (!HasSelection()) {
        return false;
    }
    auto [a, b] = Selection();
    text_.erase(static_cast<size_t>(a), static_cast<size_t>(b - a));
    Collapse(a);
    return true;
}

bool TextEditModel::Insert(std::string_view utf8) {
    std::u32string typed = Utf8::Decode(utf8);
    auto [a, b] = Selection();
    // Judge the insert against the text as it will be without the selection, but leave the
    // selection in place when nothing at all can go in.
    std::u32string rest = text_;
    rest.erase(static_cast<size_t>(a), static_cast<size_t>(b - a));
    std::u32string saved = std::move(text_);
    // Filter reads the member, so the shortened text stands in for it during the check. This also
    // lets a selected leading minus be replaced. The caret and anchor stay untouched until
    // something is accepted, so putting the saved text back restores everything.
    text_ = std::move(rest);
    std::u32string accepted = Filter(typed, a);
    if (accepted.empty()) {
        text_ = std::move(saved);
        return false;
    }
    text_.insert(static_cast<size_t>(a), accepted);
    // With "el" selected in "hello", inserting "XY" gives "hXYlo" and puts the caret at 3.
    Collapse(a + static_cast<int>(accepted.size()));
    return true;
}

bool TextEditModel::Backspace() {
    if (DeleteSelection()) {
        return true;
    }
    if (caret_ == 0) {
        return false;
    }
    // One code point goes at a time, so a separate combining accent is removed before its base
    // letter.
    text_.erase(static_cast<size_t>(caret_ - 1), 1);
    Collapse(caret_ - 1);
    return true;
}

bool TextEditModel::Delete() {
    if (DeleteSelection()) {
        return true;
    }
    if (caret_ >= Length()) {
        return false;
    }
    // The caret and anchor are equal here and the text before them is unchanged, so neither needs
    // to move.
    text_.erase(static_cast<size_t>(caret_), 1);
    return true;
}

void TextEditModel::Collapse(int index) {
    caret_ = anchor_ = std::clamp(index, 0, Length());
}

void TextEditModel::SetCaret(int index, bool extend) {
    caret_ = std::clamp(index, 0, Length());
    if (!extend) {
        anchor_ = caret_;
    }
}

void TextEditModel::MoveLeft(bool extend) {
    if (!extend && HasSelection()) {
        Collapse(Selection().first);
        return;
    }
    SetCaret(caret_ - 1, extend);
}

void TextEditModel::MoveRight(bool extend) {
    if (!extend && HasSelection()) {
        Collapse(Selection().second);
        return;
    }
    SetCaret(caret_ + 1, extend);
}

void TextEditModel::MoveWordLeft(bool extend) {
    int i = caret_;
    // A password field has no visible words: jump to the start.
    if (type_ == TextContentType::Password) {
        i = 0;
    }
    // Blanks first, then the word: from the end of "one two " the caret goes from 8 to 4, the
    // start of "two".
    while (i > 0 && !IsWordChar(text_[static_cast<size_t>(i - 1)])) {
        --i;
    }
    while (i > 0 && IsWordChar(text_[static_cast<size_t>(i - 1)])) {
        --i;
    }
    SetCaret(i, extend);
}

void TextEditModel::MoveWordRight(bool extend) {
    int i = caret_;
    int n = Length();
    if (type_ == TextContentType::Password) {
        i = n;
    }
    // The other way round from MoveWordLeft, so that the caret lands on the start of the next
    // word: from 0 in "one two" it goes to 4.
    while (i < n && IsWordChar(text_[static_cast<size_t>(i)])) {
        ++i;
    }
    while (i < n && !IsWordChar(text_[static_cast<size_t>(i)])) {
        ++i;
    }
    SetCaret(i, extend);
}

void TextEditModel::MoveHome(bool extend) {
    SetCaret(0, extend);
}
void TextEditModel::MoveEnd(bool extend) {
    SetCaret(Length(), extend);
}

void TextEditModel::SelectAll() {
    // With the anchor at the start, a following extended move left shrinks the selection from its
    // end.
    anchor_ = 0;
    caret_ = Length();
}

std::string TextEditModel::Copy() const {
    return type_ == TextContentType::Password ? std::string() : SelectedText();
}

std::string TextEditModel::Cut() {
    if (type_ == TextContentType::Password) {
        return {};
    }
    // The text has to be read before the deletion collapses the selection.
    std::string out = SelectedText();
    DeleteSelection();
    return out;
}

}  // namespace mw
