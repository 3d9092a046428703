#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace mw {

enum class TextContentType {
    Standard,
    Password,  // shown masked; never copied or cut out
    Integer,   // digits, with an optional leading minus
};

// The editing state of a single-line text field: its text as code points, the caret and a
// selection, a length limit and masking. Positions count code points, 0..Length().
class TextEditModel {
public:
    // Replaces the text (filtered and cut to the limit); caret at the end, nothing selected.
    void SetText(std::string_view utf8);
    std::string Text() const;
    // What the field shows: the text, or one mask character per code point for passwords.
    std::string DisplayText() const;
    int Length() const { return static_cast<int>(text_.size()); }
    bool Empty() const { return text_.empty(); }

    // 0 means no limit. A lower limit cuts the present text.
    void SetCharacterLimit(int limit);
    int CharacterLimit() const { return limit_; }
    // Changing the type filters the present text.
    void SetContentType(TextContentType type);
    TextContentType ContentType() const { return type_; }
    void SetMaskCharacter(char32_t c) { mask_ = c; }

    int Caret() const { return caret_; }
    int Anchor() const { return anchor_; }
    bool HasSelection() const { return caret_ != anchor_; }
    // (start, end) with start <= end.
    std::pair<int, int> Selection() const;
    std::string SelectedText() const;

    // Typed or pasted text replaces the selection; characters the field does not take (line
    // breaks, control characters, non-digits in an integer field) are dropped, and what does
    // not fit under the limit is cut. Each edit returns true when the text changed.
    bool Insert(std::string_view utf8);
    bool Backspace();
    bool Delete();

    // Caret moves; with extend the selection grows from its anchor, without it collapses
    // (a left or right move with a selection lands on that side of it).
    void MoveLeft(bool extend);
    void MoveRight(bool extend);
    void MoveWordLeft(bool extend);
    void MoveWordRight(bool extend);
    void MoveHome(bool extend);
    void MoveEnd(bool extend);
    void SetCaret(int index, bool extend);
    void SelectAll();

    // The selected text for a clipboard; empty for a password field.
    std::string Copy() const;
    // Copy, then delete the selection (a password field keeps its text).
    std::string Cut();

private:
    std::u32string Filter(std::u32string_view in, int position) const;
    bool Accepts(char32_t c, int position) const;
    bool DeleteSelection();
    void Collapse(int index);

    std::u32string text_;
    int caret_ = 0;
    int anchor_ = 0;
    int limit_ = 0;
    TextContentType type_ = TextContentType::Standard;
    char32_t mask_ = U'*';
};

}  // namespace mw
