#pragma once

#include <string>
#include <vector>

#include "engine/services/UrlOpener.h"

namespace mw {

// Test double: records what would have been opened (refusing what the real one refuses).
class RecordingUrlOpener : public UrlOpener {
public:
    bool Open(std::string_view url) override;
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

}  // namespace mw
