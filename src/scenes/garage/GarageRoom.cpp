// The showroom from its data file: every piece in file order, groups as plain objects holding
// their parts. The turntable group turns slowly and carries the cars.
#include "controls/Rotator.h"
#include "platform/engine/Material.h"
#include "scenes/play/GameScenes.h"
#include "scenes/garage/GarageBuilders.h"
#include "content/Content.h"
#include "content/Showroom.h"
#include "scenes/play/SceneKit.h"

namespace Ravelo::Scenes {

namespace {

// The turntable's turn: degrees per second per axis are this times the rotator's speed (100).
constexpr Engine::Vec3 TurntableTurn{0, 0.06f, 0};  // 6 degrees a second

// Groups nest at most ShowroomBounds::MaxDepth deep (the file's reader refuses deeper ones), so
// this recursion is as shallow as that.
void BuildPiece(Engine::Scene& s, Engine::SceneObject* parent, const ShowroomPiece& piece,
                std::vector<Engine::SceneObject*>& roots) {
    if (!piece.shape) {
        auto& group = s.CreateObject(piece.name, parent);
        group.GetTransform().SetLocalPosition(piece.position);
        group.GetTransform().SetLocalEulerAngles(piece.angles);
        if (!parent) roots.push_back(&group);
        for (const auto& part : piece.parts) BuildPiece(s, &group, part, roots);
        return;
    }
    for (const Engine::Vec3& at : CopyPositions(piece)) {
        auto material = Engine::MakeMaterial("showroom", piece.color);
        material->emissive = piece.lamp;
        SceneKit::MakeMesh(s, parent, piece.name, *piece.shape, at, piece.size, std::move(material), piece.angles);
    }
}

Engine::SceneObject* Group(const std::vector<Engine::SceneObject*>& roots, const std::string& name) {
    for (auto* o : roots)
        if (o->Name() == name) return o;
    return nullptr;
}

}  // namespace

void BuildShowroom(GarageParts& g) {
    std::vector<Engine::SceneObject*> groups;
    for (const auto& piece : g.content.showroom.pieces) BuildPiece(g.scene, nullptr, piece, groups);
    // The showroom's file is checked to hold both groups.
    auto* stand = Group(groups, Objects::Stand);
    g.stand = &stand->GetTransform();
    g.rim = Group(groups, ShowroomRim);
    stand->Add<Controls::Rotator>().dir = TurntableTurn;
}

}  // namespace Ravelo::Scenes
