// The window's lists of a scene's parts: kept while nothing changes, made again after every kind
// of change that adds, removes, shows or hides a part, so the renderer never draws from a stale
// list.
#include "view/SceneParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/engine/Camera.h"
#include "platform/engine/MeshRenderer.h"
#include "testing/Harness.h"

namespace {

using Engine::SceneObject;

bool Lists(const View::SceneParts& p, const Engine::MeshRenderer* r) {
    return std::any_of(p.meshes.begin(), p.meshes.end(), [&](const auto& m) { return m.renderer == r; });
}

class Parts : public ::testing::Test {
protected:
    void SetUp() override {
        h.Build([&](Engine::Scene& s) {
            s.CreateObject("Camera").Add<Engine::Camera>();
            box = &s.CreateObject("Box");
            box->Add<Engine::MeshHolder>(Engine::Primitive::Box);
            renderer = &box->Add<Engine::MeshRenderer>(Engine::MakeMaterial("m", Engine::White));
        });
        h.Frames(1);
    }
    Engine::Harness h;
    SceneObject* box = nullptr;
    Engine::MeshRenderer* renderer = nullptr;
};

TEST_F(Parts, AreListedOnceWhileNothingChanges) {
    const auto& parts = View::PartsOf(h.scene());
    EXPECT_EQ(parts.cameras.size(), 1u);
    ASSERT_TRUE(Lists(parts, renderer));
    EXPECT_EQ(parts.meshes.front().holder, box->Get<Engine::MeshHolder>());
    const auto walks = View::SceneParts::walks;
    box->GetTransform().SetPosition({3, 0, 0});  // moving is no change of make-up
    h.Frames(3);
    View::PartsOf(h.scene());
    EXPECT_EQ(View::SceneParts::walks, walks);
}

TEST_F(Parts, FollowEveryChangeOfMakeUp) {
    struct Case {
        const char* what;
        std::function<void()> change;
        bool listed;
    };
    Engine::MeshRenderer* added = nullptr;
    Engine::SceneObject* parent = nullptr;
    const Case cases[] = {
        {"hidden", [&] { box->Hide(); }, false},
        {"shown again", [&] { box->Show(); }, true},
        {"under a hidden parent", [&] {
             parent = &h.scene().CreateObject("Parent");
             parent->Hide();
             box->GetTransform().SetParent(&parent->GetTransform());
         }, false},
        {"its parent shown", [&] { parent->Show(); }, true},
        {"destroyed", [&] { h.scene().Destroy(*box); }, false},
    };
    for (const auto& c : cases) {
        c.change();
        h.Frames(1);
        EXPECT_EQ(Lists(View::PartsOf(h.scene()), renderer), c.listed) << c.what;
    }
    // A part added to an object already drawn.
    auto& other = h.scene().CreateObject("Other");
    other.Add<Engine::MeshHolder>(Engine::Primitive::Sphere);
    EXPECT_TRUE(View::PartsOf(h.scene()).meshes.empty());
    added = &other.Add<Engine::MeshRenderer>(Engine::MakeMaterial("n", Engine::White));
    EXPECT_TRUE(Lists(View::PartsOf(h.scene()), added));
    // A renderer turned off stays listed (the reader checks), but the list is made again.
    const auto walks = View::SceneParts::walks;
    added->SetEnabled(false);
    View::PartsOf(h.scene());
    EXPECT_EQ(View::SceneParts::walks, walks + 1);
}

TEST_F(Parts, BelongToTheSceneAsked) {
    View::PartsOf(h.scene());
    h.Build([](Engine::Scene& s) { s.CreateObject("Empty"); }, "Next");
    EXPECT_TRUE(View::PartsOf(h.scene()).meshes.empty());
    EXPECT_TRUE(View::PartsOf(h.scene()).cameras.empty());
}

}  // namespace
