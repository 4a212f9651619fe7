// The background box of one page element, by its kind's case in the overlay's box table: a box,
// a box unless the element is a selected-only image that is known, or none. Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "game/download_task/screens/draw_helpers.h"

#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;
using screen_draw::less;

namespace {

constexpr u32 DISPATCH_FRAME = 16, DISPATCH_RA = 12;
constexpr u32 BOX_KINDS = 19;

f32 as_f32(u32 v) { return static_cast<f32>(kit::as_signed(v)); }

}  // namespace

// 0x09a7ddc0 dl_elem_dispatch
constexpr kit::frame_layout DL_ELEM_DISPATCH_FRAME{DISPATCH_FRAME, {{R_RA, DISPATCH_RA}}};
KIT_ENTRIES(dl_elem_dispatch, inner(0x09a7de28), inner(0x09a7de54), inner(0x09a7de9c));
KIT_BODY(dl_elem_dispatch) {
  KIT_BEGIN(dl_elem_dispatch);
  KIT_FRAME_OPEN(DL_ELEM_DISPATCH_FRAME);
  // The cases find the element in a2 and its width in f1.
  reg(R_A2) = psp_load_u32(DL_ELEM_TABLE + 4 * (reg(R_A0) & 0xFFFF));
  freg(1) = psp_load_float(reg(R_A2) + DL_PROC_NODE_WIDTH);
  if (less(freg(1), 1.0f)) goto out;
  {
    const u32 kind = psp_load_u8(reg(R_A2) + DL_PROC_NODE_KIND);
    if (kind < BOX_KINDS) KIT_JUMP(psp_load_u32(DL_ELEM_BOX_CASES + 4 * kind));
  }
  goto box;
  KIT_LABEL(0x09a7de28);  // a box unless a selected-only image is known
  if (psp_load_u8(reg(R_A2)) == 5 && psp_load_u8(reg(R_A2) + DL_PROC_NODE_PERIOD) != 0 &&
      psp_load_u8(reg(R_A2) + DL_PROC_NODE_PICTURE_STATUS) == 2)
    goto out;
box:
  KIT_LABEL(0x09a7de54);  // the box over the element's screen rectangle
  {
    const u32 s = psp_load_u32(DL_SCREEN_STATE_PTR), e = reg(R_A2);
    const f32 sx = as_f32(psp_load_u32(s + DL_TASK_STATE_SCROLL_X));
    const f32 sy = as_f32(psp_load_u32(s + DL_TASK_STATE_SCROLL_Y));
    const f32 x = psp_load_float(e + DL_PROC_NODE_X), y = psp_load_float(e + DL_PROC_NODE_Y);
    reg(R_A0) = reg(R_A1);
    freg(12) = x - sx;
    freg(13) = y - sy;
    freg(14) = (x + psp_load_float(e + DL_PROC_NODE_WIDTH)) - sx;
    freg(15) = (y + psp_load_float(e + DL_PROC_NODE_HEIGHT)) - sy;
  }
  KIT_CALL_NOADDR(1, dl_fill_view_rect);
out:
  KIT_LABEL(0x09a7de9c);  // no box
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
