// Trying the focus on an element: the focusable kinds (a link continued over several elements
// is focused on its first piece only), the service operation for a visible element, then the
// focus placement. Download task thread only.
#include "game/download_task/screens/page_view.h"

namespace game::download_task {
namespace {

using namespace page_view;

constexpr u32 OP_FOCUS_MOVED = 6;
constexpr u32 KIND_LINK = 2, KIND_OPTIONS = 8, KIND_PICTURE = 13, KIND_LINK_B = 17, KIND_LINK_C = 18;
constexpr u32 SUB_OPTION_LIST = 11, SUB_PICTURE_LINK = 3, SUB_PICTURE_SUBMIT = 5;

}  // namespace

// 0x09a73398 dl_focus_try
// a0 the element, a1 the mode -> v0 1 when it took the focus. 16-byte frame: s0 (a1) +4, s1
// (a0) +8, ra +12.
constexpr kit::frame_layout DL_FOCUS_TRY_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(dl_focus_try) {
  KIT_BEGIN(dl_focus_try);
  KIT_FRAME_OPEN(DL_FOCUS_TRY_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_V0) = 0;
  {
    const u32 e = element(reg(R_S1) & 0xFFFF);
    const u32 kind = psp_load_u8(e + DL_PROC_NODE_KIND);
    const u32 sub = psp_load_u8(e + DL_PROC_NODE_SUB_KIND);
    bool focusable = false;
    if (kind == 3 || kind == 4 || kind == 5 || kind == 6 || kind == 7 || kind == 11 || kind == 12) focusable = true;
    else if (kind == KIND_OPTIONS) focusable = sub == SUB_OPTION_LIST;
    else if (kind == KIND_PICTURE) focusable = sub == SUB_PICTURE_SUBMIT || sub == SUB_PICTURE_LINK;
    else if (kind == KIND_LINK_B || kind == KIND_LINK_C) focusable = s8_at(psp_load_u32(e + DL_PROC_NODE_TARGET)) != 0;
    else if (kind == KIND_LINK) focusable = true;  // unless it continues the link before it
    if (!focusable) goto done;
  }
  if (psp_load_u8(element(reg(R_S1) & 0xFFFF) + DL_PROC_NODE_KIND) == KIND_LINK) {
    // Element n - 1: the table word before n's.
    reg(R_A0) = psp_load_u32(kit::add(DL_ELEM_TABLE - 4, 4 * (reg(R_S1) & 0xFFFF)));
    if (reg(R_A0) != 0 && psp_load_u8(reg(R_A0) + DL_PROC_NODE_SUB_KIND) != 0) {
      reg(R_A0) = psp_load_u32(reg(R_A0) + DL_PROC_NODE_TARGET);
      reg(R_A1) = psp_load_u32(element(reg(R_S1) & 0xFFFF) + DL_PROC_NODE_TARGET);
      KIT_CALL_NOADDR(1, eboot::strcmp);
      if (reg(R_V0) == 0) goto done;
    }
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(2, dl_elem_in_view);
  if (reg(R_V0) != 0) {
    reg(R_A0) = OP_FOCUS_MOVED;
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(3, dl_service_call);
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(4, dl_focus_element);
  reg(R_V0) = reg(R_V0) != 0 ? 1 : 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
