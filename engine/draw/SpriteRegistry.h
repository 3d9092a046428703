#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw/Sprite.h"

namespace mw {

class Renderer;

// The sprites a run knows by name and by index: inline text icons (<sprite=N>,
// <sprite name=x>) and art looked up by name. Indices are given in the order of Add.
class SpriteRegistry {
public:
    // Textures for loaded images are made on this renderer (null: sizes only).
    void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* GetRenderer() const { return renderer_; }

    // Adds or replaces by name; returns the sprite's index.
    int Add(const std::string& name, std::shared_ptr<const Sprite> sprite);
    int Add(const std::string& name, Sprite sprite);
    // Reads an image file into a sprite; -1 with "cannot load image 'path': reason" in *error.
    int LoadFile(const std::string& name, const std::string& path, std::string* error = nullptr);

    std::shared_ptr<const Sprite> Get(int index) const;
    std::shared_ptr<const Sprite> Get(std::string_view name) const;
    int IndexOf(std::string_view name) const;
    size_t Count() const { return byIndex_.size(); }

private:
    Renderer* renderer_ = nullptr;
    std::vector<std::shared_ptr<const Sprite>> byIndex_;
    std::map<std::string, int, std::less<>> byName_;
};

}  // namespace mw
