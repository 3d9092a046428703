#pragma once

#include <memory>

#include "engine/services/HttpClient.h"

namespace mw {

// The HTTP client of the platform the game runs on: libcurl on the desktop, the browser's
// fetch in the web build.
std::shared_ptr<HttpClient> MakePlatformHttpClient();

}  // namespace mw
