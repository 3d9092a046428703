#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "json/JSONObject.h"
#include "ui/BackClosable.h"

namespace mw {

class DogSelect;
class GameObject;
class RunnerData;

// A bred hound with its mother and father: three cards that scale in one after another
// around a burst of hearts.
class RunnerDNA : public Component, public BackClosable {
public:
    static constexpr float kCardSeconds = 0.5f;
    static constexpr float kHeartPause = 1.0f;

    static RunnerDNA* current;
    static GameObject* go;

    // --- scene content
    WeakRef<DogSelect> child;
    WeakRef<DogSelect> sire;
    WeakRef<DogSelect> dam;
    WeakRef<GameObject> heartExplosion;

    std::shared_ptr<RunnerData> runner;  // the hound asked about

    void Init(std::shared_ptr<RunnerData> hound);
    void Populate(const JSONObject& reply);
    // The mother, the father, the hearts, the child; each starts when the one before ends.
    void Animate1();
    void Animate2();
    void Animate3();
    void Animate4();
    void Animate5();
    void GoToShop();
    void Close(bool silent);
    void CloseFromBack() override { Close(false); }

    bool Showing() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ScaleIn(DogSelect* card, const char* name, void (RunnerDNA::*next)());
};

}  // namespace mw
