#pragma once

#include <vector>

#include "engine/services/Store.h"

namespace mw {

// The game's store products: the token packs, with the titles and prices the desktop's
// sandbox store shows.
class ProductCatalogue {
public:
    static std::vector<StoreProduct> Default();
};

}  // namespace mw
