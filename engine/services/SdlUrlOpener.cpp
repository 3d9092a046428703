/*
 * Passes an address to SDL only after AllowedScheme accepts it, and logs a warning and returns
 * false on refusal or SDL failure.
 */
#include "engine/services/SdlUrlOpener.h"

#include <SDL.h>

#include <string>

#include "engine/log/Log.h"

namespace mw {

bool SdlUrlOpener::Open(std::string_view url) {
    if (!AllowedScheme(url)) {
        Log::Warning("Refused to open address: " + std::string(url));
        return false;
    }
    std::string text(url);
    if (SDL_OpenURL(text.c_str()) != 0) {
        Log::Warning("Could not open " + text + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace mw
