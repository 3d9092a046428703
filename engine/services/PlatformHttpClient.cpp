/*
 * Selects the HTTP client at compile time, so a build includes the header of just the one it
 * creates.
 */
#include "engine/services/PlatformHttpClient.h"

#ifdef __EMSCRIPTEN__
#include "engine/services/BrowserHttpClient.h"
#else
#include "engine/services/CurlHttpClient.h"
#endif

namespace mw {

std::shared_ptr<HttpClient> MakePlatformHttpClient() {
#ifdef __EMSCRIPTEN__
    return std::make_shared<BrowserHttpClient>();
#else
    return std::make_shared<CurlHttpClient>();
#endif
}

}  // namespace mw
