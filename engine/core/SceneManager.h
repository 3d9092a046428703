#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

class Engine;

// Named scenes as builder functions, and the load waiting for the end of the frame.
class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;

    // Replaces a builder registered under the same name.
    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;
    std::vector<std::string> Names() const;
    const Builder* Find(std::string_view name) const;

    // Asks for a load at the end of the frame; the last request of a frame wins.
    // False (nothing asked) for an unknown name.
    bool Request(std::string_view name);
    // The pending request, taken (cleared).
    std::optional<std::string> TakeRequest();
    bool HasRequest() const { return pending_.has_value(); }

private:
    std::map<std::string, Builder, std::less<>> builders_;
    std::optional<std::string> pending_;
};

}  // namespace mw
