/*
 * Converts between hexadecimal characters and their values, so 'c' gives 'c' - 'a' + 10 = 12.
 */
#include "base/HexDigits.h"

namespace mw {

int HexDigits::Value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

char HexDigits::Upper(int nibble) {
    // The mask keeps the index within 0 to 15.
    return "0123456789ABCDEF"[nibble & 15];
}

}  // namespace mw
