// A car's factory colours in the store: which material slot each comes from, the keys it writes
// and their order (body, glass, neon; hue, saturation, value within each).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "garage/CarLoad.h"
#include "testing/Harness.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/PreferenceStore.h"

using namespace Engine;
using namespace Ravelo::Menu;

namespace {

// Remembers the order of the writes.
class RecordingStore : public PreferenceStore {
public:
    std::vector<std::string> written;

protected:
    void Persist(const std::string& key, const PrefValue*) override { written.push_back(key); }
};

}  // namespace

TEST(CarLoad, RecordsBodyGlassAndNeonInOrderFromTheirSlots) {
    Harness h;
    RecordingStore store;
    SetPrefs(&store);
    h.Build([](Scene& s) {
        auto& car = s.CreateObject("Car");
        auto& body = car.Add<MeshRenderer>(MakeMaterial("primer", {0, 0, 1, 1}));
        body.materials.push_back(MakeMaterial("paint", {1, 0, 0, 1}));  // slot 1: pure red
        auto& glass = s.CreateObject("Glass", &car).Add<MeshRenderer>(MakeMaterial("glass", {0, 0.5f, 0.5f, 1}));
        auto& neon = car.Add<Projector>();
        neon.material = MakeMaterial("neon", {0, 1, 0, 1});  // pure green
        auto& load = car.Add<CarLoad>();
        load._index = 4;
        load._carFrameRenderers = {VehicleRenderer(&body, 1)};
        load._mirrorRenderers = {VehicleRenderer(&glass, -1)};  // -1: slot 0
        load._neon = &neon;
    });
    h.Frames(1);
    EXPECT_EQ(store.written, (std::vector<std::string>{"DH4", "DS4", "DV4", "DWindowH4", "DWindowS4", "DWindowV4",
                                                       "DNH4", "DNS4", "DNV4"}));
    EXPECT_FLOAT_EQ(store.ReadFloat("DH4", -1), 0.f);
    EXPECT_FLOAT_EQ(store.ReadFloat("DS4", -1), 1.f);
    EXPECT_FLOAT_EQ(store.ReadFloat("DWindowH4", -1), 0.5f);
    EXPECT_FLOAT_EQ(store.ReadFloat("DWindowV4", -1), 0.5f);
    EXPECT_NEAR(store.ReadFloat("DNH4", -1), 1.f / 3, 1e-6);
    SetPrefs(&h.prefs());
}

TEST(CarLoad, ACarWithoutBodyOrGlassRenderersWritesOnlyItsNeon) {
    Harness h;
    h.Build([](Scene& s) {
        auto& car = s.CreateObject("Car");
        auto& load = car.Add<CarLoad>();
        load._index = 2;
        load._neon = &car.Add<Projector>();
        car.Hide();  // the garage shows a car later; the colours wait for it
    });
    h.Frames(1);
    EXPECT_TRUE(h.prefs().Entries().empty());
    h.scene().FindAnyByName("Car")->Show();
    h.Frames(1);
    std::vector<std::string> keys;
    for (const auto& e : h.prefs().Entries()) keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"DNH2", "DNS2", "DNV2"}));
}
