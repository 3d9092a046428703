#pragma once

#include <functional>
#include <string>
#include <utility>

namespace mw {

class Engine;
class GameObject;

// A reusable subtree ("a copy of the hound template"): a builder that fills a fresh object.
// Each Instantiate makes a new, independent copy; its components awake as they are added.
class Template {
public:
    using Builder = std::function<void(GameObject&)>;

    Template() = default;
    Template(std::string name, Builder builder, bool ui = false)
        : name_(std::move(name)), builder_(std::move(builder)), ui_(ui) {}

    // Under parent, or as a root of the loaded scene when parent is null.
    GameObject* Instantiate(Engine& engine, GameObject* parent = nullptr) const;
    const std::string& Name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(builder_); }

private:
    std::string name_;
    Builder builder_;
    bool ui_ = false;  // the copy gets a RectTransform
};

}  // namespace mw
