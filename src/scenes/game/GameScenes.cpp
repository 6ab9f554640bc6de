#include "scenes/game/Registry.h"

#include <memory>

#include "flow/SceneEnum.h"
#include "content/Content.h"
#include "scenes/city/CityWorld.h"
#include "scenes/garage/GarageBuilders.h"
#include "scenes/modes/CityBuilders.h"
#include "scenes/play/CarTemplates.h"

namespace Ravelo::Scenes {

void RegisterGameScenes(Engine::Runtime& runtime, const Content& content) {
    RegisterCarTemplates(content.cars);
    // The city's world is built once for the runtime's play scenes (it outlives none of them), as
    // the game boots: then no swap into the city builds it.
    auto city = std::make_shared<KeptCity>(content.city, content.cars);
    runtime.RegisterScene(FirstScene, [city](Engine::Scene& s) {
        BuildLoadingScene(s);
        city->Prebuild();
    });
    runtime.RegisterScene(ToText(SceneEnum::Garage), [&content](Engine::Scene& s) { BuildGarageScene(s, content); });
    runtime.RegisterScene(ToText(SceneEnum::City),
                          [&content, city](Engine::Scene& s) { BuildCityScene(s, content, city.get()); });
}

}  // namespace Ravelo::Scenes
