#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace mw::testing {

// A fresh folder under the system's temporary folder, named prefix and a random number, and
// removed with everything in it when the test is done.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "marrowind-test-") {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                (prefix + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace mw::testing
