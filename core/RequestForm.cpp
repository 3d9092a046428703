/*
 * Turns name and value pairs into a form-encoded POST body, escaping both sides of each pair so
 * that separators inside the data cannot split a field.
 */
#include "core/RequestForm.h"

#include "base/HexDigits.h"

namespace mw {

void RequestForm::AddField(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
}

std::string RequestForm::EncodeComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Plain char may be signed; the cast keeps bytes above 0x7F positive for the shift below.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out.push_back(ch);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(HexDigits::Upper(c >> 4));
            out.push_back(HexDigits::Upper(c));
        }
    }
    return out;
}

std::string RequestForm::Encode() const {
    std::string out;
    for (const auto& [name, value] : fields_) {
        // Each pair writes at least '=', so only the first finds the string empty.
        if (!out.empty()) {
            out.push_back('&');
        }
        out += EncodeComponent(name);
        out.push_back('=');
        out += EncodeComponent(value);
    }
    return out;
}

}  // namespace mw
