#pragma once

namespace mw {

class Text;

// Shrinks a one-line text until it fits a width: the text keeps its largest size when it fits
// and otherwise gets about the largest size at which its widest line still fits.
class TextFit {
public:
    // Sets the text's size to at most maxSize so that its widest line is no wider than width.
    static void ShrinkToWidth(Text& text, float maxSize, float width);
};

}  // namespace mw
