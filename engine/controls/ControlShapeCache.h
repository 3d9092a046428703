#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace mw {

class Engine;
class ShapeBaker;
struct Sprite;

// The controls' baked shapes, one set per engine, held by a persistent object of its own
// rather than the sprite registry: registry indices are what <sprite=N> in rich text refers
// to, and control art must not shift them.
class ControlShapeCache : public Component {
public:
    static constexpr std::string_view kObjectName = "mw.controls.shapes";

    // The engine's cache, made (on a persistent object) on first use.
    static ControlShapeCache& For(Engine& engine);

    using Maker = std::function<std::shared_ptr<const Sprite>(ShapeBaker&)>;
    // The shape under the key, baked by make the first time.
    std::shared_ptr<const Sprite> Get(const std::string& key, const Maker& make);
    size_t Count() const { return sprites_.size(); }

private:
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
};

}  // namespace mw
