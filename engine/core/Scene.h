#pragma once

#include <memory>
#include <string>
#include <vector>

namespace mw {

class GameObject;

// A named set of root objects. The engine keeps the loaded scene and a persistent one for
// objects that survive scene changes.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    size_t RootCount() const { return roots_.size(); }
    GameObject* Root(size_t index) const { return roots_[index].get(); }

private:
    friend class GameObject;
    friend class Engine;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace mw
