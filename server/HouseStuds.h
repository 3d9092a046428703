#pragma once

#include <cstdint>
#include <string>

#include "server/ServerSettings.h"
#include "server/StorageTransaction.h"

namespace mw::server {

// The breeders' own studs, so that a server without players' studs still has some in every
// price band. They belong to a house player without a name or an account; their fees go to
// nobody, and they are shown as the breeder's.
class HouseStuds {
public:
    static constexpr int kPerBand = 8;

    // The market breeders' names by number (1 to 5); empty for any other number.
    static std::string BreederName(int32_t breeder);
    // The fee of house stud i (0 to 3 × kPerBand − 1): from 200 up through the three bands.
    static int64_t Fee(int index);
    // Makes the house studs when the database has none; returns how many were made.
    static int Ensure(StorageTransaction& tx, const ServerSettings& settings, int64_t now);
};

}  // namespace mw::server
