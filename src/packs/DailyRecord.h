#pragma once
// On the daily level's play: when the level is parked, the day counts for the streak
// (RecordDailyFinish); the level's own results are the kit's, under the daily pack's keys.
#include "packs/Daily.h"
#include "platform/engine/Component.h"

namespace Ravelo::Packs {

class DailyRecord : public Engine::Component {
public:
    Date date;  // set by the scene: the day of the level played

protected:
    void OnFrame() override;

private:
    bool _recorded = false;
};

}  // namespace Ravelo::Packs
