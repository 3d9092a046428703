#pragma once

#include <stdexcept>
#include <string>

namespace mw::server {

// A storage failure (I/O, corruption, a lock that never cleared). The request pipeline turns it
// into a 500 and rolls the transaction back.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace mw::server
