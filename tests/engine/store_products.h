#pragma once

#include <vector>

#include "engine/services/Store.h"

namespace mw {

// A game's products as the sandbox store sells them in the tests.
inline std::vector<StoreProduct> TokenPacks() {
    return {{"marrowind.tokens.100", "100 Tokens", "$0.99"},
            {"marrowind.tokens.550", "550 Tokens", "$4.99"},
            {"marrowind.tokens.1200", "1,200 Tokens", "$9.99"},
            {"marrowind.tokens.2500", "2,500 Tokens", "$19.99"}};
}

}  // namespace mw
