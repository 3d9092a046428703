/*
 * Records a URL only when AllowedScheme accepts it; refused ones return false.
 */
#include "engine/services/RecordingUrlOpener.h"

namespace mw {

bool RecordingUrlOpener::Open(std::string_view url) {
    if (!AllowedScheme(url))
        return false;
    opened_.emplace_back(url);
    return true;
}

}  // namespace mw
