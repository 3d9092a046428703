/*
 * Lifecycle callbacks from one or more components are appended to a log owned by the test, so
 * their order across components can be compared as one list.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace mw::test {

// Writes "tag:Callback" for every lifecycle callback into a shared log.
class Probe : public Component {
public:
    Probe(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    // Runs after the Update entry is logged, so whatever it triggers lands later in the log. Left
    // empty, it is skipped.
    std::function<void()> onUpdate;

protected:
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override {
        Add("Update");
        if (onUpdate) {
            onUpdate();
        }
    }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

private:
    void Add(const char* what) { log_.push_back(tag_ + ":" + what); }
    std::vector<std::string>& log_;
    std::string tag_;
};

}  // namespace mw::test
