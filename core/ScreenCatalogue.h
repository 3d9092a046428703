#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

class Engine;

// Every screen and panel of the game: its name (the class's), the scene it lives in, the
// objects it is made of, how the scene builds it and how to open it over its scene with sample
// data. The app fills it; the scenes are built from it, and one layout test opens every entry.
class ScreenCatalogue {
public:
    struct Screen {
        std::string name;
        std::vector<std::string> scenes;
        // The paths of its root objects; the first is where its layout is checked from.
        std::vector<std::string> roots;
        // Builds it into the scene; empty for a panel its neighbour's builder makes.
        std::function<void(Engine&)> build;
        // Opens it filled with sample data: long names, large amounts.
        std::function<void(Engine&)> openSample;
        // False for a screen whose layout its own test still checks by its older rules.
        bool fitChecked = true;
    };

    void Add(Screen screen);
    const std::vector<Screen>& Screens() const { return screens_; }
    // Null for a name not in the catalogue.
    const Screen* Find(std::string_view name) const;
    // Builds the screens of one scene, in the order they were added.
    void Build(std::string_view scene, Engine& engine) const;

private:
    std::vector<Screen> screens_;
};

}  // namespace mw
