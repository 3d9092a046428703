/*
 * Pins down the order in which the engine calls components and when objects come and go. Probe
 * components write a line such as "a:Update" to a shared log, and each test compares that log
 * after a step or a change of state. The expected frame runs pending Start calls, then Update,
 * then LateUpdate, then destruction, then a requested scene change. The last two tests leave the
 * log aside and check lookup, parenting and transforms.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/core_probe.h"

namespace mw {
namespace {

using test::Probe;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Holds one log and one engine per test. Probes write to the log by reference, so their calls from
// all objects form a single sequence.
class Lifecycle : public ::testing::Test {
protected:
    // Hands over the calls made since the last take and starts afresh, so each expectation covers
    // just the latest step. The clear is needed because a moved-from vector has no guaranteed
    // content.
    std::vector<std::string> Take() {
        auto out = std::move(log);
        log.clear();
        return out;
    }
    std::vector<std::string> log;  // outlives the engine, whose shutdown still logs
    Engine engine;
};

TEST_F(Lifecycle, AwakeAndEnableAtOnceStartBeforeFirstUpdateThenUpdateOrder) {
    GameObject* a = engine.CreateObject("a");
    a->AddComponent<Probe>(log, "a1");
    a->AddComponent<Probe>(log, "a2");
    // Nothing has been stepped yet: adding a component to an active object wakes and enables it
    // before the call returns, which is why a1 is finished before a2 begins.
    EXPECT_THAT(Take(), ElementsAre("a1:Awake", "a1:OnEnable", "a2:Awake", "a2:OnEnable"));
    engine.Step();
    // The phases run across all components, so both Start calls come before the first Update, and
    // both Updates before the first LateUpdate.
    EXPECT_THAT(Take(), ElementsAre("a1:Start", "a2:Start", "a1:Update", "a2:Update",
                                    "a1:LateUpdate", "a2:LateUpdate"));
    engine.Step();
    EXPECT_THAT(Take(), ElementsAre("a1:Update", "a2:Update", "a1:LateUpdate", "a2:LateUpdate"));
}

TEST_F(Lifecycle, InactiveObjectsWaitAndActivationFollowsTheHierarchy) {
    GameObject* parent = engine.CreateObject("parent");
    parent->SetActive(false);
    GameObject* child = parent->CreateChild("child");
    GameObject* hidden = parent->CreateChild("hidden");
    hidden->SetActive(false);
    parent->AddComponent<Probe>(log, "p");
    child->AddComponent<Probe>(log, "c");
    hidden->AddComponent<Probe>(log, "h");
    engine.Step();
    // Under an inactive parent not even Awake runs, although the child's own flag is on.
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_FALSE(child->ActiveInHierarchy());

    parent->SetActive(true);
    // Parents come before children. The hidden object stays silent because its own flag is still
    // off.
    EXPECT_THAT(Take(), ElementsAre("p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"));
    EXPECT_TRUE(child->ActiveInHierarchy());
    EXPECT_FALSE(hidden->ActiveInHierarchy());

    parent->SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("p:OnDisable", "c:OnDisable"));
    parent->SetActive(true);  // Awake only once
    EXPECT_THAT(Take(), ElementsAre("p:OnEnable", "c:OnEnable"));
    engine.Step();
    // Start was still owed from the first activation; switching off and on in between neither ran
    // it nor lost it.
    EXPECT_THAT(Take(), ElementsAre("p:Start", "c:Start", "p:Update", "c:Update", "p:LateUpdate",
                                    "c:LateUpdate"));
}

TEST_F(Lifecycle, DisabledComponentSkipsUpdatesAndStartWaitsForEnable) {
    GameObject* a = engine.CreateObject("a");
    Probe* p = a->AddComponent<Probe>(log, "a");
    p->SetEnabled(false);
    // Drops the calls made by adding and disabling the component, so the next check sees the step
    // alone.
    Take();
    engine.Step();
    EXPECT_THAT(Take(), IsEmpty());
    p->SetEnabled(true);
    engine.Step();
    EXPECT_THAT(Take(), ElementsAre("a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"));
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndTakesTheSubtree) {
    GameObject* a = engine.CreateObject("a");
    GameObject* child = a->CreateChild("child");
    GameObject* killer = engine.CreateObject("killer");
    Probe* k = killer->AddComponent<Probe>(log, "k");
    a->AddComponent<Probe>(log, "a");
    child->AddComponent<Probe>(log, "c");
    // Watches the child from outside; it must keep working until the end of the frame and then
    // turn null.
    WeakRef<GameObject> ref = child;
    engine.Step();
    Take();
    // Destroyed from an update that runs before a's: a still updates this frame.
    k->onUpdate = [&] {
        a->Destroy();
        EXPECT_EQ(engine.Find("a"), nullptr);  // pending objects are not found
        EXPECT_NE(ref.Get(), nullptr);
    };
    // Objects update in sibling order, and the killer was created after a. Moving it to the front
    // makes the destruction happen before a's turn.
    killer->SetSiblingIndex(0);
    engine.Step();
    // The doomed pair finishes the frame, LateUpdate included. Then the whole subtree is disabled
    // before any of it gets OnDestroy, parent first both times.
    EXPECT_THAT(Take(), ElementsAre("k:Update", "a:Update", "c:Update", "k:LateUpdate",
                                    "a:LateUpdate", "c:LateUpdate", "a:OnDisable", "c:OnDisable",
                                    "a:OnDestroy", "c:OnDestroy"));
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(engine.ActiveScene().RootCount(), 1u);
}

TEST_F(Lifecycle, DestroyedObjectsLoseTheirTweensAndNeverAwokenOnesGetNoOnDestroy) {
    GameObject* a = engine.CreateObject("a");
    GameObject* sleeping = engine.CreateObject("sleeping");
    sleeping->SetActive(false);
    sleeping->AddComponent<Probe>(log, "s");
    int fired = 0;
    // The call is tied to a's id, which is how destroying the object can cancel it.
    engine.Tweens().DelayedCall(a->Id(), "later", 0.05f, [&] { ++fired; });
    a->Destroy();
    sleeping->Destroy();
    engine.Step();
    // The sleeping probe was never awoken, so its destruction calls neither OnDisable nor
    // OnDestroy.
    EXPECT_THAT(Take(), IsEmpty());
    // More steps give the delayed call time to fire if it had outlived its object.
    for (int i = 0; i < 10; ++i) {
        engine.Step();
    }
    EXPECT_EQ(fired, 0);
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    GameObject* a = engine.CreateObject("a");
    Probe* p = a->AddComponent<Probe>(log, "p");
    a->AddComponent<Probe>(log, "q");
    engine.Step();
    Take();
    p->Destroy();
    // Until the frame ends, p still occupies index 0, but lookup by type already passes over it
    // and finds q at index 1.
    EXPECT_EQ(a->GetComponent<Probe>(), a->ComponentAt(1));
    engine.Step();
    // Destroyed before the step began, p gets no more updates, only its closing calls at the end.
    EXPECT_THAT(Take(), ElementsAre("q:Update", "q:LateUpdate", "p:OnDisable", "p:OnDestroy"));
    EXPECT_EQ(a->ComponentCount(), 1u);
}

TEST_F(Lifecycle, ComponentsAddedDuringUpdateStartNextFrame) {
    GameObject* a = engine.CreateObject("a");
    Probe* p = a->AddComponent<Probe>(log, "a");
    engine.Step();
    Take();
    p->onUpdate = [&] {
        a->AddComponent<Probe>(log, "new");
        p->onUpdate = nullptr;
    };
    engine.Step();
    // Awake and OnEnable run inside a's Update, while Start is put off, so the new component takes
    // no part in this frame's LateUpdate.
    EXPECT_THAT(Take(), ElementsAre("a:Update", "new:Awake", "new:OnEnable", "a:LateUpdate"));
    engine.Step();
    EXPECT_THAT(Take(), ElementsAre("new:Start", "a:Update", "new:Update", "a:LateUpdate",
                                    "new:LateUpdate"));
}

TEST_F(Lifecycle, SceneLoadAtEndOfFrameKeepsPersistentObjects) {
    engine.RegisterScene(
        "one", [&](Engine& e) { e.CreateObject("first")->AddComponent<Probe>(log, "first"); });
    engine.RegisterScene(
        "two", [&](Engine& e) { e.CreateObject("second")->AddComponent<Probe>(log, "second"); });
    ASSERT_TRUE(engine.LoadSceneNow("one"));
    GameObject* keeper = engine.CreateObject("keeper");
    Probe* k = keeper->AddComponent<Probe>(log, "keep");
    engine.DontDestroyOnLoad(keeper);
    std::vector<std::string> loaded;
    // Registered after "one" was loaded, so the list should hold "two" alone.
    engine.OnSceneLoaded([&](const std::string& name) { loaded.push_back(name); });
    engine.Step();
    Take();

    k->onUpdate = [&] {
        // The request succeeds at once, but the running frame still belongs to the old scene.
        EXPECT_TRUE(engine.LoadScene("two"));
        EXPECT_EQ(engine.ActiveScene().Name(), "one");  // not yet
        k->onUpdate = nullptr;
    };
    engine.Step();
    // The old scene is taken down completely before the new one is built. The keeper gets neither
    // OnDisable nor a second Awake.
    EXPECT_THAT(Take(), ElementsAre("first:Update", "keep:Update", "first:LateUpdate",
                                    "keep:LateUpdate", "first:OnDisable", "first:OnDestroy",
                                    "second:Awake", "second:OnEnable"));
    EXPECT_EQ(engine.ActiveScene().Name(), "two");
    EXPECT_THAT(loaded, ElementsAre("two"));
    EXPECT_EQ(engine.Find("first"), nullptr);
    EXPECT_EQ(engine.Find("keeper"), keeper);
    engine.Step();
    // The scene's own objects run before the persistent ones, even though the keeper is older.
    EXPECT_THAT(Take(), ElementsAre("second:Start", "second:Update", "keep:Update",
                                    "second:LateUpdate", "keep:LateUpdate"));
    EXPECT_FALSE(engine.LoadScene("nowhere"));
}

TEST_F(Lifecycle, EngineShutdownDestroysEverything) {
    // Declared outside the block so that it is still there when the engine's destructor writes the
    // final calls.
    std::vector<std::string> local;
    {
        Engine e;
        e.CreateObject("a")->AddComponent<Probe>(local, "a");
        e.Step();
    }
    EXPECT_THAT(local, ElementsAre("a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate",
                                   "a:OnDisable", "a:OnDestroy"));
}

TEST_F(Lifecycle, TemplatesMakeIndependentCopies) {
    // The function describes one object and runs again for every copy, so copies share no children
    // or components.
    Template hound("Hound", [&](GameObject& root) {
        root.AddComponent<Probe>(log, "body");
        root.CreateChild("Tail");
    });
    GameObject* kennel = engine.CreateObject("Kennel");
    GameObject* first = hound.Instantiate(engine, kennel);
    GameObject* second = hound.Instantiate(engine, kennel);
    EXPECT_THAT(Take(), ElementsAre("body:Awake", "body:OnEnable", "body:Awake", "body:OnEnable"));
    ASSERT_NE(first, second);
    EXPECT_EQ(kennel->ChildCount(), 2u);
    EXPECT_NE(first->Find("Tail"), second->Find("Tail"));
    first->Destroy();
    engine.Step();
    // Destroying one copy must leave the other, with its own tail, untouched.
    EXPECT_EQ(kennel->ChildCount(), 1u);
    EXPECT_NE(second->Find("Tail"), nullptr);
}

TEST(Hierarchy, FindByNameAndPath) {
    Engine engine;
    GameObject* ui = engine.CreateObject("UI");
    GameObject* panel = ui->CreateChild("Panel");
    GameObject* ok = panel->CreateChild("OK");
    GameObject* hiddenRoot = engine.CreateObject("Hidden");
    GameObject* inner = hiddenRoot->CreateChild("Inner");
    hiddenRoot->SetActive(false);

    EXPECT_EQ(engine.Find("OK"), ok);
    EXPECT_EQ(engine.Find("UI/Panel/OK"), ok);
    // A leading slash is accepted and gives the same result as the path without it.
    EXPECT_EQ(engine.Find("/UI/Panel"), panel);
    // A path given to an object starts at its children, so "UI" is not part of it.
    EXPECT_EQ(ui->Find("Panel/OK"), ok);
    EXPECT_EQ(engine.Find("Inner"), nullptr);       // by name: active only
    EXPECT_EQ(engine.Find("Hidden/Inner"), inner);  // by path: inactive too
    EXPECT_EQ(engine.Find("UI/Nope/OK"), nullptr);
    EXPECT_EQ(ok->Path(), "UI/Panel/OK");
    // A bare name searched in depth finds the grandchild without the panel in between.
    EXPECT_EQ(ui->FindDeep("OK"), ok);
}

TEST(Hierarchy, ReparentingRejectsCyclesAndUpdatesPlacementAndActivity) {
    Engine engine;
    GameObject* a = engine.CreateObject("a");
    GameObject* b = a->CreateChild("b");
    GameObject* off = engine.CreateObject("off");
    off->SetActive(false);
    // b is a's child, so this would close a loop; a refused move must leave the tree as it was.
    EXPECT_FALSE(a->SetParent(b));
    EXPECT_FALSE(a->SetParent(a));

    a->GetTransform().SetLocalPosition({10, 0});
    a->GetTransform().SetLocalScale({2, 2});
    b->GetTransform().SetLocalPosition({1, 1});
    // The parent's scale applies to the child's offset: 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2.
    EXPECT_EQ(b->GetTransform().Position(), (Vec2{12, 2}));
    a->GetTransform().SetLocalPosition({20, 0});  // the cached child follows
    EXPECT_EQ(b->GetTransform().Position(), (Vec2{22, 2}));

    ASSERT_TRUE(b->SetParent(off));
    EXPECT_FALSE(b->ActiveInHierarchy());
    // A move keeps the local position, not the place in the world: under an unmoved parent b jumps
    // from (22, 2) to (1, 1).
    EXPECT_EQ(b->GetTransform().Position(), (Vec2{1, 1}));
    ASSERT_TRUE(b->SetParent(nullptr));
    EXPECT_TRUE(b->ActiveInHierarchy());
    // Without a parent b becomes a root of the scene, next to a and off.
    EXPECT_EQ(engine.ActiveScene().RootCount(), 3u);
    EXPECT_NE(a->Id(), b->Id());
}

}  // namespace
}  // namespace mw
