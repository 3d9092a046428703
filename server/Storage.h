#pragma once

#include <memory>

#include "server/StorageTransaction.h"

namespace mw::server {

enum class TransactionMode {
    Read,   // a consistent snapshot; writes are refused
    Write,  // takes the write lock at once, so it never fails half-way on a busy database
};

class Storage {
public:
    virtual ~Storage() = default;
    virtual std::unique_ptr<StorageTransaction> Begin(TransactionMode mode) = 0;
};

}  // namespace mw::server
