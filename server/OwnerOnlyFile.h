#pragma once

#include <string>

namespace mw::server {

// Files that hold secrets (keys, live links) or every player's data: created readable and
// writable by the owner alone, whatever the process's umask.

// Writes the whole file (created 0600, or narrowed to 0600) through a temporary name; throws
// std::runtime_error on failure.
void WriteOwnerOnly(const std::string& path, const std::string& content);
// Creates an empty file 0600 when it does not exist yet; narrows an existing one to 0600.
void CreateOwnerOnly(const std::string& path);
// The file's first line without trailing blanks; empty when it cannot be read.
std::string ReadSigningKey(const std::string& path);

}  // namespace mw::server
