// A tree of objects kept from one scene to the next instead of built again, and a root whose
// activation is spread over the activation and the scene's first start pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "testing/Harness.h"

using namespace Engine;

namespace {

std::vector<std::string> g_log;

class Probe : public Component {
public:
    explicit Probe(std::string n) : name(std::move(n)) {}
    std::string name;

protected:
    void OnCreated() override { g_log.push_back(name + " created"); }
    void OnEnabled() override { g_log.push_back(name + " enabled"); }
    void OnStarted() override { g_log.push_back(name + " started"); }
    void OnDisabled() override { g_log.push_back(name + " disabled"); }
    void OnDestroyed() override { g_log.push_back(name + " destroyed"); }
};

// A world of one static box under a root, kept between scenes "A" and "B", each of which takes
// it when built (or makes it, the first time) and gives it back when it goes.
struct Keeping {
    KeptTree here;  // outlives the runtime, whose last scene hands the tree back as it goes
    int built = 0;
    Harness h;

    SceneObject& World(Scene& s) {
        SceneObject* root = nullptr;
        if (here) {
            root = &s.Place(std::move(here));
        } else {
            ++built;
            root = &s.CreateObject("World");
            auto& box = s.CreateObject("Box", root);
            box.GetTransform().SetPosition({0, -0.5f, 0});
            box.Add<BoxCollider>(Vec3(20, 1, 20));
            box.Add<Probe>("box");
        }
        s.KeepOnUnload(*root, [this](KeptTree t) { here = std::move(t); });
        return *root;
    }

    Keeping() {
        for (const char* name : {"A", "B"})
            h.Register(name, [this, name](Scene& s) {
                World(s);
                // A body dropped onto the world's box: it rests on it only if the box is in this
                // scene's physics.
                auto& ball = s.CreateObject(std::string("Ball in ") + name);
                ball.GetTransform().SetPosition({0, 2, 0});
                ball.Add<Body>();
                ball.Add<SphereCollider>(0.5f);
            });
    }

    float BallHeight() {
        for (auto* b : h.scene().FindAll<Body>()) return b->GetTransform().Position().y;
        return 0;
    }
};

}  // namespace

TEST(KeptTree, MovesToTheNextSceneWithItsComponentsAndCollidersWithoutBeingBuiltAgain) {
    g_log.clear();
    Keeping k;
    k.h.runtime().Start("A");
    k.h.Frames(60);
    SceneObject* box = k.h.scene().FindByName("Box");
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(k.BallHeight(), 0.5f, 0.05f);

    // There and back: the same objects every time.
    for (const char* next : {"B", "A", "B"}) {
        k.h.runtime().LoadNow(next);
        k.h.Frames(60);
        ASSERT_EQ(k.h.runtime().ActiveSceneName(), next);
        EXPECT_EQ(k.h.scene().FindByName("Box"), box);
        EXPECT_EQ(&box->GetScene(), &k.h.scene());
        EXPECT_EQ(k.h.scene().FindAll<Probe>().size(), 1u);
        EXPECT_EQ(box->GetTransform().StaticBelow(), 1);  // one collider, counted once
        EXPECT_NEAR(k.BallHeight(), 0.5f, 0.05f) << next;
    }
    EXPECT_EQ(k.built, 1);
    // Created and started once; disabled and enabled again on every move; never destroyed.
    const std::vector<std::string> life{"box created", "box enabled", "box started", "box disabled", "box enabled",
                                        "box disabled", "box enabled", "box disabled", "box enabled"};
    EXPECT_EQ(g_log, life);

    // Moved, the box moves the physics with it: a ball dropped now rests on it where it went.
    box->GetTransform().SetPosition({5, -3.5f, 0});
    auto& ball = k.h.scene().CreateObject("Late ball");
    ball.GetTransform().SetPosition({5, 0, 0});
    ball.Add<Body>();
    ball.Add<SphereCollider>(0.5f);
    k.h.Frames(90);
    EXPECT_NEAR(ball.GetTransform().Position().y, -2.5f, 0.05f);
}

TEST(KeptTree, DroppedUnplacedItIsDestroyedOnceAndOnlyARootCanBeKept) {
    g_log.clear();
    Harness h;
    SceneObject* child = nullptr;
    h.Build([&](Scene& s) {
        auto& root = s.CreateObject("Root");
        child = &s.CreateObject("Child", &root);
        child->Add<Probe>("child");
    });
    h.Frames(1);
    EXPECT_FALSE(h.scene().Keep(*child));
    {
        KeptTree kept = h.scene().Keep(*h.scene().FindByName("Root"));
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept.Root()->Name(), "Root");
        EXPECT_EQ(h.scene().FindAnyByName("Child"), nullptr);
        EXPECT_EQ(h.scene().ObjectCount(), 0u);
    }
    const std::vector<std::string> life{"child created", "child enabled", "child started", "child disabled",
                                        "child destroyed"};
    EXPECT_EQ(g_log, life);
}

TEST(KeptTree, ASpreadRootActivatesPartlyAfterTheOtherRootsAndTheRestBeforeAnyStart) {
    g_log.clear();
    Harness h;
    h.Build([](Scene& s) {
        auto& spread = s.CreateObject("Spread");
        spread.Add<Probe>("root");
        for (const char* name : {"a", "b", "c", "d"}) s.CreateObject(name, &spread).Add<Probe>(name);
        s.SpreadActivation(spread, 2);
        s.CreateObject("After").Add<Probe>("after");
    });
    const std::vector<std::string> activation{"after created", "after enabled", "root created", "root enabled",
                                              "a created", "a enabled", "b created", "b enabled"};
    EXPECT_EQ(g_log, activation);
    h.Frames(1);
    std::vector<std::string> firstFrame = activation;
    for (const char* line : {"c created", "c enabled", "d created", "d enabled", "after started", "root started",
                             "a started", "b started", "c started", "d started"})
        firstFrame.push_back(line);
    EXPECT_EQ(g_log, firstFrame);
}
