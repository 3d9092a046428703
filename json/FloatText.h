#pragma once

#include <charconv>
#include <string>

namespace mw::json {

// Floating-point text that every build writes and reads alike. The standard library's
// floating-point std::to_chars and std::from_chars are used where the library has them; the
// web build's library lacks them and takes the portable forms below, which give the same
// bytes and the same values.

// The shortest text that reads back as the same float, in std::to_chars(float)'s form: fixed
// or scientific, whichever is shorter (fixed on a tie); "inf", "-inf", "nan".
std::string FloatToText(float value);

// Reads a number at the start of [first, last) like std::from_chars in its general format: an
// optional '-', no '+', no white space, no hexadecimal. On a range error `out` is untouched.
std::from_chars_result FromChars(const char* first, const char* last, double& out);
std::from_chars_result FromChars(const char* first, const char* last, float& out);

// The portable forms, built everywhere so that the native tests hold them to the standard
// library's results.
namespace portable {
std::string FloatToText(float value);
std::from_chars_result FromChars(const char* first, const char* last, double& out);
std::from_chars_result FromChars(const char* first, const char* last, float& out);
}  // namespace portable

}  // namespace mw::json
