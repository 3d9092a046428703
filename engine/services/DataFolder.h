#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mw {

// The application's private data folder. Files are named relative to it ("GameSettings.dat";
// a leading '/' as in "/payments.dat" is accepted); names that would leave the folder (absolute
// after the slash, "..", empty parts) are refused.
//
// WriteFile is atomic: the contents go to a temporary file beside the target, which is flushed
// to disk and then renamed over it, so a crash leaves either the old file or the new one.
class DataFolder {
public:
    enum class WriteStage { Open, Write, Sync, Rename };
    // Called before each stage (and before every chunk written); returning false makes that
    // stage fail as if the system had refused it. For tests.
    using FailureHook = std::function<bool(WriteStage)>;

    // Uses root, creating it when missing.
    explicit DataFolder(std::filesystem::path root);

    // Where the web page mounts the browser's persistent store (IndexedDB).
    static constexpr const char* kWebRoot = "/data";

    // The folder to use: overridePath (from --data-dir) when not empty, else the platform's
    // per-app folder (SDL_GetPrefPath; kWebRoot in a browser), else "./data" when the
    // platform has none. In a browser every write and removal is flushed to the store.
    static std::filesystem::path ChooseRoot(std::string_view overridePath, const char* org,
                                            const char* app);

    const std::filesystem::path& Root() const { return root_; }
    // True when the folder exists and is a directory.
    bool Usable() const;

    bool WriteFile(std::string_view name, std::string_view contents);
    std::optional<std::string> ReadFile(std::string_view name) const;
    bool Exists(std::string_view name) const;
    // True when the file is gone afterwards (also when it never existed).
    bool Remove(std::string_view name);

    // The full path for a name, or nothing when the name is refused.
    std::optional<std::filesystem::path> PathOf(std::string_view name) const;

    void SetFailureHook(FailureHook hook) { failureHook_ = std::move(hook); }

private:
    bool Allowed(WriteStage stage) const { return !failureHook_ || failureHook_(stage); }

    std::filesystem::path root_;
    FailureHook failureHook_;
};

}  // namespace mw
