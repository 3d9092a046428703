/*
 * Text helpers for sign-in input: trimming, counting characters, and an email test that is left to
 * EmailCheck.
 */
#include "core/screens/SignInChecks.h"

#include "engine/services/EmailCheck.h"

namespace mw {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::string SignInChecks::Trim(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    // If the text is all white space, begin reaches end here, the second loop does not run and the
    // result is empty.
    while (begin < end && IsSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && IsSpace(text[end - 1])) {
        --end;
    }
    return std::string(text.substr(begin, end - begin));
}

size_t SignInChecks::Length(std::string_view utf8) {
    size_t count = 0;
    for (char c : utf8) {
        // Continuation bytes (10xxxxxx) belong to the character before them.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            // An "é" stored as 0xC3 0xA9 counts once, for its first byte.
            ++count;
        }
    }
    return count;
}

bool SignInChecks::IsEmail(std::string_view text) {
    return EmailCheck::IsValid(text);
}

}  // namespace mw
