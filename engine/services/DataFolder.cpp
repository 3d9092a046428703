/*
 * Maps short names to paths under one root folder, and reads, writes and removes the files there.
 * ReadFile, WriteFile, Exists and Remove pass the name through PathOf first, so a refused name
 * reaches no file system call. WriteFile then creates, fills, syncs and closes a temporary file
 * before renaming it, asking Allowed at the create, write, sync and rename steps. A successful
 * write or removal ends in Persist, which does something only in the Emscripten build.
 */
#include "engine/services/DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/log/Log.h"

#ifdef __EMSCRIPTEN__
// web/marrowind_library.js: flushes the folder (IndexedDB behind it) so a save survives a
// reload.
extern "C" void mw_persist_data();
#endif

namespace mw {

namespace {

void Persist() {
#ifdef __EMSCRIPTEN__
    mw_persist_data();
#endif
}

// The failure hook is asked once per chunk: 150000 bytes go out as 65536, 65536 and 18928, so a
// test can fail the second or third.
constexpr size_t kChunk = 64 * 1024;

std::string TempSuffix() {
    std::random_device device;
    std::ostringstream out;
    out << ".tmp-" << std::hex << device() << device();
    return out.str();
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // write may take fewer bytes than asked, so the loop moves on by what was taken and tries
        // the rest.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A rename is recorded in the directory, so syncing the file alone does not make the new name
// durable. This is best effort: a failure here does not fail the write.
void SyncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {
    std::error_code ec;
    std::filesystem::create_directories(root_, ec);
    if (!Usable())
        Log::Error("Data folder unusable: " + root_.string());
}

std::filesystem::path DataFolder::ChooseRoot(std::string_view overridePath, const char* org,
                                             const char* app) {
    if (!overridePath.empty())
        return std::filesystem::path(overridePath);
#ifdef __EMSCRIPTEN__
    // The page mounts the browser's persistent store here before the game starts.
    (void)org;
    (void)app;
    return std::filesystem::path(kWebRoot);
#else
    // SDL allocates the returned string, so it has to be released with SDL_free once the path has
    // been copied from it.
    std::unique_ptr<char, decltype(&SDL_free)> pref(SDL_GetPrefPath(org, app), &SDL_free);
    if (pref)
        return std::filesystem::path(pref.get());
    Log::Warning(std::string("No per-app folder from the platform (") + SDL_GetError() +
                 "); using ./data");
    return std::filesystem::path("data");
#endif
}

bool DataFolder::Usable() const {
    std::error_code ec;
    return std::filesystem::is_directory(root_, ec);
}

std::optional<std::filesystem::path> DataFolder::PathOf(std::string_view name) const {
    // Only one slash is dropped: "//x" becomes "/x", whose empty first part is refused below.
    if (!name.empty() && name.front() == '/')
        name.remove_prefix(1);
    if (name.empty() || name.find('\0') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos)
        return std::nullopt;
    // The <= also visits the empty part after a trailing slash: for "a/" start becomes 2, equal to
    // the size, and the name is refused. For "a/b" it becomes 4 and the loop ends.
    for (size_t start = 0; start <= name.size();) {
        size_t end = std::min(name.find('/', start), name.size());
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return std::nullopt;
        start = end + 1;
    }
    // This must be relative, because joining an absolute path would discard root_.
    std::filesystem::path relative(name);
    return root_ / relative;
}

bool DataFolder::WriteFile(std::string_view name, std::string_view contents) {
    auto target = PathOf(name);
    if (!target) {
        Log::Error("Refused data file name: " + std::string(name));
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(target->parent_path(), ec);
    // Cleared so that a stage refused by the hook is not logged with an error left from an earlier
    // call.
    errno = 0;
    std::filesystem::path temp = *target;
    temp += TempSuffix();
    auto fail = [&](const char* what) {
        Log::Error(std::string("Could not ") + what + " " + target->string() +
                   (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string()));
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    };
    int fd = -1;
    // O_EXCL makes a clash with an existing temporary name fail instead of overwriting that file.
    if (Allowed(WriteStage::Open))
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail("create");
    bool ok = true;
    for (size_t at = 0; ok && at < contents.size(); at += kChunk) {
        size_t size = std::min(kChunk, contents.size() - at);
        ok = Allowed(WriteStage::Write) && WriteAll(fd, contents.data() + at, size);
    }
    // Empty contents skip the loop, so the hook is asked here to keep the Write stage testable.
    if (ok && contents.empty())
        ok = Allowed(WriteStage::Write);
    // Syncing must come before the rename, or a crash could leave the new name on incomplete
    // contents.
    if (ok)
        ok = Allowed(WriteStage::Sync) && ::fsync(fd) == 0;
    // Closed even after a failure so the descriptor is not leaked; close itself can report a late
    // write error.
    if (::close(fd) != 0)
        ok = false;
    if (!ok)
        return fail("write");
    if (!Allowed(WriteStage::Rename) || ::rename(temp.c_str(), target->c_str()) != 0)
        return fail("replace");
    SyncDirectory(target->parent_path());
    Persist();
    return true;
}

std::optional<std::string> DataFolder::ReadFile(std::string_view name) const {
    auto path = PathOf(name);
    if (!path)
        return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    // An empty file sets the fail state on out, not on in, so it reads as an empty string and not
    // as a missing file.
    out << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return out.str();
}

bool DataFolder::Exists(std::string_view name) const {
    auto path = PathOf(name);
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

bool DataFolder::Remove(std::string_view name) {
    auto path = PathOf(name);
    if (!path)
        return false;
    std::error_code ec;
    // remove returns false without an error when nothing was there, so Persist is skipped but the
    // result is still true.
    if (std::filesystem::remove(*path, ec))
        Persist();
    return !ec;
}

}  // namespace mw
