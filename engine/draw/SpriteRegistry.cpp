/*
 * Keeps sprites in a vector by index, with a map from name to index beside it. Both other ways of
 * adding end in the shared pointer Add, which replaces in place and never removes, so an index
 * once given out stays valid although its sprite may change. Lookups that miss give null or -1.
 */
#include "engine/draw/SpriteRegistry.h"

#include "engine/log/Log.h"
#include "engine/render/ImageLoader.h"

namespace mw {

int SpriteRegistry::Add(const std::string& name, std::shared_ptr<const Sprite> sprite) {
    auto it = byName_.find(name);
    if (it != byName_.end()) {
        byIndex_[static_cast<size_t>(it->second)] = std::move(sprite);
        return it->second;
    }
    int index = static_cast<int>(byIndex_.size());
    byIndex_.push_back(std::move(sprite));
    byName_.emplace(name, index);
    return index;
}

int SpriteRegistry::Add(const std::string& name, Sprite sprite) {
    // A name already on the sprite is kept, even if it differs from the key; lookups use only the
    // key.
    if (sprite.name.empty()) {
        sprite.name = name;
    }
    return Add(name, std::make_shared<const Sprite>(std::move(sprite)));
}

int SpriteRegistry::LoadFile(const std::string& name, const std::string& path, std::string* error) {
    ImageResult loaded = ImageLoader::Load(path);
    if (!loaded) {
        // Failure is logged whether or not the caller asked for the text, and nothing is added.
        Log::Error(loaded.error);
        if (error) {
            *error = loaded.error;
        }
        return -1;
    }
    Sprite sprite;
    sprite.name = name;
    sprite.size = {static_cast<float>(loaded.image.width), static_cast<float>(loaded.image.height)};
    if (renderer_) {
        sprite.texture = renderer_->CreateTexture(loaded.image.width, loaded.image.height,
                                                  loaded.image.rgba.data());
    }
    return Add(name, std::move(sprite));
}

std::shared_ptr<const Sprite> SpriteRegistry::Get(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= byIndex_.size()) {
        return nullptr;
    }
    return byIndex_[static_cast<size_t>(index)];
}

std::shared_ptr<const Sprite> SpriteRegistry::Get(std::string_view name) const {
    int i = IndexOf(name);
    return i < 0 ? nullptr : byIndex_[static_cast<size_t>(i)];
}

int SpriteRegistry::IndexOf(std::string_view name) const {
    // The map's std::less<> allows searching with a string_view without building a string.
    auto it = byName_.find(name);
    return it == byName_.end() ? -1 : it->second;
}

}  // namespace mw
