// Look-ups by type go through the scene's type index; whatever happens to the scene, they must
// answer exactly what a walk over every object answers, in the same order.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/engine/Template.h"
#include "testing/Harness.h"

using namespace Engine;

namespace {

struct Tagged {  // not a component: look-ups cast across to it
    virtual ~Tagged() = default;
};
struct Part : Component {};
struct Wheel : Part {};
struct Coin : Component, Tagged {};

// What a look-up answered before the index: a walk in scene order, every match of each object.
template <class T> std::vector<T*> Walked(const Scene& s, bool includeHidden) {
    std::vector<T*> out;
    s.ForEachInOrder([&](SceneObject& o) {
        if (!includeHidden && !o.IsShown()) return;
        for (auto* t : o.GetAll<T>()) out.push_back(t);
    });
    return out;
}

template <class T> void ExpectAgrees(const Scene& s, const std::string& when) {
    for (bool hidden : {false, true}) EXPECT_EQ(s.FindAll<T>(hidden), Walked<T>(s, hidden)) << when;
    auto shown = Walked<T>(s, false);
    EXPECT_EQ(s.FindFirst<T>(), shown.empty() ? nullptr : shown.front()) << when;
}

void ExpectAllAgree(const Scene& s, const std::string& when) {
    ExpectAgrees<Component>(s, when);
    ExpectAgrees<Part>(s, when);
    ExpectAgrees<Wheel>(s, when);
    ExpectAgrees<Coin>(s, when);
    ExpectAgrees<Tagged>(s, when);
}

void AddRandom(SceneObject& o, std::mt19937& rng) {
    switch (rng() % 3) {
        case 0: o.Add<Part>(); break;
        case 1: o.Add<Wheel>(); break;
        default: o.Add<Coin>(); break;
    }
}

}  // namespace

// Seeded random edits of a live scene: new roots and children (also under early objects, which
// lands them in the middle of the order), components added later, moves to other parents and to
// the root, hiding and showing, destruction pending and done, copies of a template.
TEST(TypeIndex, AgreesWithAWalkThroughRandomEdits) {
    Harness h;
    Template car("Car", [](SceneObject& root) {
        root.Add<Part>();
        auto& w = root.GetScene().CreateObject("wheel", &root);
        w.Add<Wheel>();
        w.Add<Coin>();
    });
    h.Build([](Scene& s) {
        for (int i = 0; i < 5; ++i) s.CreateObject("root" + std::to_string(i)).Add<Part>();
    });
    Scene& s = h.scene();
    std::mt19937 rng(7);
    std::vector<Ref<SceneObject>> objects;
    for (auto* r : s.Roots()) objects.emplace_back(r);
    auto pick = [&]() -> SceneObject* {
        std::erase_if(objects, [](const Ref<SceneObject>& r) { return !r; });
        return objects.empty() ? nullptr : objects[rng() % objects.size()].Get();
    };
    for (int step = 0; step < 400; ++step) {
        SceneObject* o = pick();
        const int op = static_cast<int>(rng() % 9);
        std::string when = "step " + std::to_string(step) + " op " + std::to_string(op);
        if (!o || op == 0) {
            auto& n = s.CreateObject("r");
            AddRandom(n, rng);
            objects.emplace_back(&n);
        } else if (op == 1 || op == 2) {
            auto& n = s.CreateObject("c", o);
            AddRandom(n, rng);
            objects.emplace_back(&n);
        } else if (op == 3) {
            AddRandom(*o, rng);
        } else if (op == 4) {
            SceneObject* to = pick();
            bool cycle = false;
            for (auto* t = to ? &to->GetTransform() : nullptr; t; t = t->Parent()) cycle |= t == &o->GetTransform();
            if (!cycle) o->GetTransform().SetParent(rng() % 4 == 0 || !to ? nullptr : &to->GetTransform());
        } else if (op == 5) {
            o->SetShown(!o->IsSelfShown());
        } else if (op == 6) {
            s.Destroy(*o);
            ExpectAllAgree(s, when + " (pending)");
            if (rng() % 2) h.Frames(1);
        } else if (op == 7) {
            auto& copy = s.Instantiate(car, rng() % 2 ? &o->GetTransform() : nullptr);
            objects.emplace_back(&copy);
        } else {
            h.Frames(1);
        }
        ExpectAllAgree(s, when);
        if (HasFailure()) return;
    }
}

// Where a new or moved object lands in the order: at the end, in the middle of the last tree, or
// under an earlier root; each must come back in scene order.
TEST(TypeIndex, ObjectsLandingInTheMiddleOfTheOrder) {
    Harness h;
    h.Build([](Scene&) {});
    Scene& s = h.scene();
    auto& first = s.CreateObject("first");
    auto& last = s.CreateObject("last");
    auto& left = s.CreateObject("left", &last);
    auto& right = s.CreateObject("right", &last);
    for (auto* o : {&first, &last, &left, &right}) o->Add<Coin>();
    auto order = [&] {
        std::vector<std::string> names;
        for (auto* c : s.FindAll<Coin>()) names.push_back(c->Owner().Name());
        return names;
    };
    using Names = std::vector<std::string>;
    s.CreateObject("under left", &left).Add<Coin>();  // in the middle of the last tree
    EXPECT_EQ(order(), (Names{"first", "last", "left", "under left", "right"}));
    s.CreateObject("under right", &right).Add<Coin>();  // at the end
    s.CreateObject("under first", &first).Add<Coin>();  // under an earlier root
    EXPECT_EQ(order(), (Names{"first", "under first", "last", "left", "under left", "right", "under right"}));
    right.GetTransform().SetParent(&first.GetTransform());  // a tree moved back
    s.CreateObject("end").Add<Coin>();
    EXPECT_EQ(order(), (Names{"first", "under first", "right", "under right", "last", "left", "under left", "end"}));
    ExpectAllAgree(s, "moved");
}

// A handler that destroys what a look-up returned, and adds more, while it walks the results.
TEST(TypeIndex, DestroyingInsideALoopOverTheResults) {
    struct Collector : Component {
        void OnFrame() override {
            for (auto* c : GetScene().FindAll<Coin>()) {
                GetScene().Destroy(c->Owner());
                GetScene().CreateObject("late").Add<Wheel>();
            }
        }
    };
    Harness h;
    h.Build([](Scene& s) {
        s.CreateObject("collector").Add<Collector>();
        for (int i = 0; i < 6; ++i) {
            auto& o = s.CreateObject("coin" + std::to_string(i));
            o.Add<Coin>();
            s.CreateObject("under", &o).Add<Coin>();
        }
    });
    h.Frames(1);
    ExpectAllAgree(h.scene(), "after the frame");
    EXPECT_TRUE(h.scene().FindAll<Coin>(true).empty());
    EXPECT_EQ(h.scene().FindAll<Wheel>().size(), 12u);
}

// Hidden objects and disabled components: hidden objects are left out unless asked for; a
// disabled component on a shown object still counts, as it always has.
TEST(TypeIndex, HiddenObjectsAndDisabledComponents) {
    Harness h;
    Wheel* disabled = nullptr;
    h.Build([&](Scene& s) {
        auto& parent = s.CreateObject("parent");
        s.CreateObject("child", &parent).Add<Wheel>();
        parent.Hide();
        disabled = &s.CreateObject("shown").Add<Wheel>();
        disabled->SetEnabled(false);
    });
    EXPECT_EQ(h.scene().FindAll<Wheel>(), std::vector<Wheel*>{disabled});
    EXPECT_EQ(h.scene().FindAll<Wheel>(true).size(), 2u);
    EXPECT_EQ(h.scene().FindFirst<Wheel>(), disabled);
    ExpectAllAgree(h.scene(), "hidden parent");
}

// A scene that goes away takes its components out of the index; the next one starts empty.
TEST(TypeIndex, AnUnloadedSceneLeavesNothingBehind) {
    struct Asker : Component {
        std::size_t* seen = nullptr;
        void OnDestroyed() override { *seen = GetScene().FindAll<Coin>(true).size(); }
    };
    Harness h;
    std::size_t seenWhileUnloading = 0;
    h.Build([&](Scene& s) {
        s.CreateObject("asker").Add<Asker>().seen = &seenWhileUnloading;
        for (int i = 0; i < 3; ++i) s.CreateObject("coin").Add<Coin>();
    });
    h.Register("Next", [](Scene& s) { s.CreateObject("part").Add<Part>(); });
    h.runtime().LoadNow("Next");
    h.Frames(1);
    EXPECT_EQ(seenWhileUnloading, 3u);  // look-ups in a destroyed hook still see the old scene
    EXPECT_EQ(h.scene().Name(), "Next");
    EXPECT_TRUE(h.scene().FindAll<Coin>(true).empty());
    ExpectAllAgree(h.scene(), "next scene");
}
