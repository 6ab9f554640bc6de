// The notice for an address no browser opened (rate, more games): it shows the address for a
// few seconds.
#include "garage/LinkNotice.h"
#include "scenes/play/GameScenes.h"
#include "scenes/garage/GarageBuilders.h"
#include "scenes/garage/GarageLook.h"

namespace Ravelo::Scenes {

using namespace SceneKit;
using namespace GarageLook;

void BuildLinkNotice(GarageParts& g) {
    Engine::Scene& s = g.scene;
    // An address no browser took: the notice shows it below the bar, clear of the stats panel
    // and the reward panel.
    auto& notice = MakePanel(s, nullptr, Objects::LinkNotice, {360, 522, 565, 60}, WindowFace);
    Image(s, &notice, "NoticeEdge", {360, 522, 4, 60}, Accent);
    Text(s, &notice, "NoticeTitle", {375, 553, 545, 26}, "No browser opened it. The address:", 19, TextColor,
         Engine::TextAlign::Left);
    auto& noticeText = Text(s, &notice, Objects::LinkNoticeText, {375, 526, 545, 26}, "", 19, Accent,
                            Engine::TextAlign::Left);
    auto& notices = s.CreateObject("LinkNotices").Add<Menu::LinkNotice>();
    notices._panel = notice;
    notices._addressText = noticeText;
}

}  // namespace Ravelo::Scenes
