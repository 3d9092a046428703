#pragma once

namespace mw {

// Hexadecimal digits, as colours, form escapes and percent-encoded addresses write them.
class HexDigits {
public:
    // The value of '0'-'9', 'a'-'f' or 'A'-'F'; -1 for any other character.
    static int Value(char c);
    // The upper-case digit of the low four bits.
    static char Upper(int nibble);
};

}  // namespace mw
