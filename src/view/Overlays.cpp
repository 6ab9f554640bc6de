/*
 * Keeps one program-wide list of overlay drawers in the order added, created when first asked for.
 */
#include "view/Overlays.h"

namespace View {

namespace {
std::vector<OverlayDrawer>& List() {
    static std::vector<OverlayDrawer> list;
    return list;
}
}  // namespace

void AddOverlay(OverlayDrawer drawer) { List().push_back(std::move(drawer)); }
const std::vector<OverlayDrawer>& Overlays() { return List(); }
void ClearOverlays() { List().clear(); }

}  // namespace View
