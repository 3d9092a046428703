/*
 * Writes floats as the shortest text that reads back to the same value, and reads floats and
 * doubles from text. The functions at the end choose at compile time between the standard
 * library's conversions and the portable ones, which are built in either case. Writing goes
 * through Shortest, which tries longer and longer decimals, and FloatToText then keeps the shorter
 * of two layouts. Reading goes through Parse, which first measures the number and then hands just
 * that piece to strtod or strtof.
 */
#include "json/FloatText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace mw::json {

// libstdc++ announces floating-point conversions with the feature macro; libc++ 13 has none.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define MW_STD_FLOAT_CHARCONV 1
#else
#define MW_STD_FLOAT_CHARCONV 0
#endif

namespace portable {

namespace {

// value = 0.d1d2...dn × 10^(exponent + 1): the n significant digits and the decimal exponent
// of the first one, as printf's %e writes them.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// Rounds by printing and then picking the text apart: 1250 with three digits prints as 1.25e+03
// and gives digits 125 and exponent 3. The value must be finite, since the loop stops only at an
// 'e', and a minus sign would be dropped.
Decimal Scientific(double value, int digits) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    Decimal d;
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            d.digits.push_back(*p);
    }
    d.exponent = std::atoi(p + 1);
    return d;
}

std::string ScientificText(const Decimal& d) {
    std::string out(1, d.digits[0]);
    if (d.digits.size() > 1)
        out += "." + d.digits.substr(1);
    const int e = d.exponent < 0 ? -d.exponent : d.exponent;
    out += d.exponent < 0 ? "e-" : "e+";
    if (e < 10)
        out += '0';
    out += std::to_string(e);
    return out;
}

// Takes the shortest digits and also the unrounded magnitude: for 2^30 the digits are 10737418
// with exponent 9, but the text is 1073741824.
std::string FixedText(const Decimal& d, double exact) {
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent >= n - 1) {
        // A whole number is written with its exact digits, as printf's %f would, not with
        // the shortest digits padded with zeros; both have the same length.
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.0f", exact);
        return buffer;
    }
    if (d.exponent >= 0)
        return d.digits.substr(0, static_cast<size_t>(d.exponent + 1)) + "." +
               d.digits.substr(static_cast<size_t>(d.exponent + 1));
    // Below one, zeros fill the places before the first digit: 125 with exponent -3 gives 0.00125.
    return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
}

// Writes the digits as a whole number with a shifted exponent, so 125 with exponent 0 becomes
// 125e-2 and no locale-dependent decimal point is needed. Reading straight to float avoids
// rounding twice.
float ReadFloat(const Decimal& d) {
    const std::string text =
        d.digits + "e" + std::to_string(d.exponent - (int(d.digits.size()) - 1));
    return std::strtof(text.c_str(), nullptr);
}

double ReadDouble(const Decimal& d) {
    const std::string text =
        d.digits + "e" + std::to_string(d.exponent - (int(d.digits.size()) - 1));
    return std::strtod(text.c_str(), nullptr);
}

// The decimal one unit of the last digit above (+1) or below (-1).
Decimal Step(Decimal d, int direction) {
    int i = static_cast<int>(d.digits.size()) - 1;
    if (direction > 0) {
        for (; i >= 0 && d.digits[static_cast<size_t>(i)] == '9'; --i)
            d.digits[static_cast<size_t>(i)] = '0';
        // The digits were all nines: 999 has become 000, so a 1 goes in front, the last zero is
        // dropped to keep the length, and the exponent rises: 9.99e4 gives 1.00e5.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.digits.pop_back();
            ++d.exponent;
        } else {
            ++d.digits[static_cast<size_t>(i)];
        }
    } else {
        for (; i >= 0 && d.digits[static_cast<size_t>(i)] == '0'; --i)
            d.digits[static_cast<size_t>(i)] = '9';
        // The digits were all zeros, so nothing lies below; Shortest skips the empty Decimal
        // returned here.
        if (i < 0)
            return {};
        --d.digits[static_cast<size_t>(i)];
        if (d.digits[0] == '0') {
            // 1.00e5 less one unit is 9.99e4: the same number of digits, one place lower.
            d.digits = std::string(d.digits.size(), '9');
            --d.exponent;
        }
    }
    return d;
}

// The shortest digits that read back as value; of several, the nearest (as Ryu chooses).
Decimal Shortest(float value) {
    const double exact = value;
    // Each length is tried in full, the nearest decimal and then its two neighbours, before a
    // digit is added, so the first hit is the shortest. For 0.1f one digit is enough: 1 with
    // exponent -1.
    for (int n = 1; n < 9; ++n) {
        const Decimal nearest = Scientific(exact, n);
        if (ReadFloat(nearest) == value)
            return nearest;
        // Beside a power of two the interval that reads back is lopsided: the nearest decimal
        // may fall out on the narrow side while its neighbour on the wide side reads back.
        Decimal best;
        double bestDistance = 0.0;
        for (int direction : {-1, 1}) {
            Decimal c = Step(nearest, direction);
            if (c.digits.empty() || ReadFloat(c) != value)
                continue;
            // The distance is measured in double, because as floats both neighbours would equal
            // value and could not be told apart.
            const double distance = std::fabs(ReadDouble(c) - exact);
            if (best.digits.empty() || distance < bestDistance) {
                best = c;
                bestDistance = distance;
            }
        }
        if (!best.digits.empty())
            return best;
    }
    return Scientific(exact, 9);  // nine digits always read back
}

bool StartsWithNoCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i])
            return false;
    }
    return true;
}

// The length of the longest prefix that std::from_chars's general format reads, or 0.
size_t NumberLength(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    const std::string_view rest = text.substr(i);
    // The longer word is tested first; otherwise "infinity" would match as "inf" and leave five
    // letters over.
    if (StartsWithNoCase(rest, "infinity"))
        return i + 8;
    if (StartsWithNoCase(rest, "inf"))
        return i + 3;
    if (StartsWithNoCase(rest, "nan")) {
        // A bracketed suffix counts only when it is closed: "nan(a1)" has length 7, "nan(a1" only
        // 3.
        size_t j = i + 3;
        if (j < text.size() && text[j] == '(') {
            size_t k = j + 1;
            while (k < text.size() &&
                   (std::isalnum(static_cast<unsigned char>(text[k])) || text[k] == '_'))
                ++k;
            if (k < text.size() && text[k] == ')')
                return k + 1;
        }
        return j;
    }
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // The exponent is taken only when a digit follows: in "1e+x" the number is "1" and the
        // length 1.
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            while (j < text.size() && text[j] >= '0' && text[j] <= '9')
                ++j;
            i = j;
        }
    }
    return i;
}

// Looks at the digits before the exponent alone: "0e5" is a true zero, while "1e-400" is a small
// number that became zero.
bool HasNonZeroDigit(std::string_view number) {
    for (char c : number) {
        if (c == 'e' || c == 'E')
            break;
        if (c >= '1' && c <= '9')
            return true;
    }
    return false;
}

template <class T, class Read>
std::from_chars_result Parse(const char* first, const char* last, T& out, Read read) {
    const std::string_view text(first, static_cast<size_t>(last - first));
    const size_t length = NumberLength(text);
    if (length == 0)
        return {first, std::errc::invalid_argument};
    // strtod and strtof need a terminated string and accept more forms than are wanted here; from
    // "0x10" the cut copy holds just "0".
    const std::string number(text.substr(0, length));
    errno = 0;
    const T value = read(number.c_str());
    const bool special = number.find_first_of("iInN") != std::string::npos;
    // An infinity that was not spelled out is an overflow, and a zero from non-zero digits an
    // underflow. The returned pointer still stands past the number, so a caller can tell how much
    // was read.
    if (!special && (std::isinf(value) || (value == 0 && HasNonZeroDigit(number))))
        return {first + length, std::errc::result_out_of_range};
    out = value;
    return {first + length, std::errc()};
}

}  // namespace

std::string FloatToText(float value) {
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    if (value == 0.0f)
        return std::signbit(value) ? "-0" : "0";
    const Decimal d = Shortest(std::fabs(value));
    const std::string fixed = FixedText(d, std::fabs(static_cast<double>(value)));
    const std::string scientific = ScientificText(d);
    // The sign would add one to both lengths, so it is left out. 10000 ties with 1e+04 and stays
    // fixed, while 100000 is longer than 1e+05 and gives way.
    const std::string& shorter = fixed.size() <= scientific.size() ? fixed : scientific;
    return value < 0 ? "-" + shorter : shorter;
}

std::from_chars_result FromChars(const char* first, const char* last, double& out) {
    return Parse(first, last, out, [](const char* s) { return std::strtod(s, nullptr); });
}

std::from_chars_result FromChars(const char* first, const char* last, float& out) {
    return Parse(first, last, out, [](const char* s) { return std::strtof(s, nullptr); });
}

}  // namespace portable

std::string FloatToText(float value) {
#if MW_STD_FLOAT_CHARCONV
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string("0");
#else
    return portable::FloatToText(value);
#endif
}

std::from_chars_result FromChars(const char* first, const char* last, double& out) {
#if MW_STD_FLOAT_CHARCONV
    return std::from_chars(first, last, out);
#else
    return portable::FromChars(first, last, out);
#endif
}

std::from_chars_result FromChars(const char* first, const char* last, float& out) {
#if MW_STD_FLOAT_CHARCONV
    return std::from_chars(first, last, out);
#else
    return portable::FromChars(first, last, out);
#endif
}

}  // namespace mw::json
