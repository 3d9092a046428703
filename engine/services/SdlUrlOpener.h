#pragma once

#include "engine/services/UrlOpener.h"

namespace mw {

// Opens addresses through SDL_OpenURL (the desktop browser, the phone's store application).
class SdlUrlOpener : public UrlOpener {
public:
    bool Open(std::string_view url) override;
};

}  // namespace mw
