#pragma once

#include <optional>
#include <string>
#include <vector>

#include "json/JSONObject.h"
#include "server/HoundJSON.h"
#include "server/HoundLife.h"
#include "server/LoadedHound.h"
#include "server/RequestContext.h"

namespace mw::server {

// What the kennel scripts share: reading ids, loading hounds, refusing and saving.
class HoundAccess {
public:
    // Any hound by id, set free ones included.
    static std::optional<LoadedHound> Load(StorageTransaction& tx, int64_t id);
    // The player's own hound named by the parameter, set free ones left out; refuses with a
    // message (and nothing) for a missing or non-numeric id and another player's hound.
    static std::optional<LoadedHound> LoadOwn(RequestContext& ctx, const char* param);
    // Refuses (true) a hound still to be born.
    static bool RefuseUnborn(RequestContext& ctx, const LoadedHound& hound);
    // Refuses (true) a hound still to be born or away from the kennels.
    static bool RefuseUnlessHome(RequestContext& ctx, const LoadedHound& hound);
    // Stores the record and the attributes.
    static void Save(StorageTransaction& tx, const LoadedHound& hound);

    // The owner's name as screens show it: a house stud's is its breeder's.
    static std::string OwnerName(StorageTransaction& tx, const LoadedHound& hound);

    static HoundLife Life(const RequestContext& ctx) { return HoundLife(ctx.settings.daySeconds); }
    static JSONObject OwnerJSON(const RequestContext& ctx, const LoadedHound& hound);
    static void Refuse(RequestContext& ctx, const std::string& message);
};

}  // namespace mw::server
