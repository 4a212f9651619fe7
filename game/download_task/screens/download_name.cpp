// The file-name part of the download's link target: what follows its last slash or colon.
// Download task thread only.
#include "game/download_task/screens/page_view.h"

namespace game::download_task {

// 0x09a6b3b8 dl_download_file_name
// -> v0 the address just after the target's last '/' or ':', its start when it holds neither.
// DlTaskState LINK_ELEMENT must name an element.
KIT_BODY(dl_download_file_name) {
  KIT_ENTER(dl_download_file_name);
  using namespace page_view;
  const u32 text = psp_load_u32(element(s16_at(ts() + DL_TASK_STATE_LINK_ELEMENT)) + DL_PROC_NODE_TARGET);
  u32 end = text;
  while (psp_load_u8(end) != 0) end = kit::add(end, 1);
  reg(R_V0) = text;
  for (u32 p = end; p != text; p = kit::sub(p, 1)) {
    const u32 c = psp_load_u8(kit::sub(p, 1));
    if (c == '/' || c == ':') {
      reg(R_V0) = p;
      break;
    }
  }
  KIT_RETURN();
}

}  // namespace game::download_task
