#pragma once

#include <string_view>

namespace mw {

// E-mail address syntax check. An address is valid when:
// - it contains exactly one '@';
// - the part before it (the local part) is not empty;
// - the part after it (the domain) contains at least one '.' and none of its dot-separated
//   labels is empty (no leading, trailing or doubled dot);
// - it contains no space or control character anywhere.
// Nothing else is judged: which characters a mail server accepts is its own business.
class EmailCheck {
public:
    static bool IsValid(std::string_view address);
};

}  // namespace mw
