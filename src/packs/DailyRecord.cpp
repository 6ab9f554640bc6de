/*
 * Polls the scene's parking level each frame and records the day's finish once, when its state is
 * first seen Finished.
 */
#include "packs/DailyRecord.h"

#include "platform/engine/Scene.h"
#include "platform/kit/ParkingLevel.h"

namespace Ravelo::Packs {

void DailyRecord::OnFrame() {
    if (_recorded) return;
    const auto* level = GetScene().FindFirst<Kit::ParkingLevel>();
    if (!level || level->State() != Kit::ParkingLevel::Outcome::Finished) return;
    _recorded = true;
    RecordDailyFinish(date);
}

}  // namespace Ravelo::Packs
