#pragma once
// The controls of a window whose content comes in pages: the "2/3" label and the buttons to the
// page before and after, each shown only where there is a page to go to.
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiText.h"

namespace Ravelo {

// Shows page `page` (from 0) of `pages` on the controls that are there.
inline void ShowPageControls(const Engine::Ref<Engine::UiText>& label, const Engine::Ref<Engine::SceneObject>& previous,
                             const Engine::Ref<Engine::SceneObject>& next, int page, int pages) {
    if (auto* t = label.Get()) t->text = std::to_string(page + 1) + "/" + std::to_string(pages);
    if (auto* b = previous.Get()) b->SetShown(page > 0);
    if (auto* b = next.Get()) b->SetShown(page + 1 < pages);
}

}  // namespace Ravelo
