// The page view's frame and its dispatchers: the mode's handler from the mode table, the step's
// handler from a mode's step table, and the open dialog layer's routine. Download task thread
// only.
#include "game/download_task/screens/page_view.h"

namespace game::download_task {
namespace {

using namespace page_view;

constexpr u32 COVER_LAYER = 20, COVER_NONE = 0xFF000001;

u32 mode() { return psp_load_u8(ts() + DL_TASK_STATE_MODE); }
u32 step() { return psp_load_u8(ts() + DL_TASK_STATE_STEP); }

}  // namespace

// 0x09a6b550 dl_view_frame: the stack reset, the current mode's handler, then the dialog layer.
// 16-byte frame: ra +12.
constexpr kit::frame_layout DL_VIEW_FRAME_FRAME{16, {{R_RA, 12}}};
KIT_BODY(dl_view_frame) {
  KIT_BEGIN(dl_view_frame);
  KIT_FRAME_OPEN(DL_VIEW_FRAME_FRAME);
  KIT_CALL_NOADDR(1, dl_stack16_clear_thunk);
  KIT_CALL_TO_NOADDR(2, psp_load_u32(kit::add(DL_VIEW_MODE_HANDLERS, kit::sll(mode(), 2))));
  KIT_CALL_NOADDR(3, dl_dialog_layer_dispatch);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6b838 dl_mode_step_dispatch_a: the step's handler of the first step table; it returns to
// our caller.
KIT_BODY(dl_mode_step_dispatch_a) {
  KIT_BEGIN(dl_mode_step_dispatch_a);
  KIT_JUMP(psp_load_u32(kit::add(DL_MODE_STEPS_A, kit::sll(step(), 2))));
  KIT_END();
}

// 0x09a6fee0 dl_mode_step_dispatch_b: the step's handler of the second step table, the screen
// cover pushed, and the hold counter run down by one. 16-byte frame: ra +12.
constexpr kit::frame_layout DL_MODE_STEP_DISPATCH_B_FRAME{16, {{R_RA, 12}}};
KIT_BODY(dl_mode_step_dispatch_b) {
  KIT_BEGIN(dl_mode_step_dispatch_b);
  KIT_FRAME_OPEN(DL_MODE_STEP_DISPATCH_B_FRAME);
  KIT_CALL_TO_NOADDR(1, psp_load_u32(kit::add(DL_MODE_STEPS_B, kit::sll(step(), 2))));
  reg(R_A0) = COVER_LAYER;
  reg(R_A1) = COVER_NONE;
  KIT_CALL_NOADDR(2, dl_request_fill);
  reg(R_V0) = psp_load_u8(ts() + DL_TASK_STATE_START_COUNTDOWN);
  if (reg(R_V0) != 0) psp_store_u8(ts() + DL_TASK_STATE_START_COUNTDOWN, kit::sub(reg(R_V0), 1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a701f0 dl_dialog_layer_dispatch: the routine of the dialog layer DlPageUiState LAYER; it
// returns to our caller.
KIT_BODY(dl_dialog_layer_dispatch) {
  KIT_BEGIN(dl_dialog_layer_dispatch);
  KIT_JUMP(psp_load_u32(kit::add(DL_DIALOG_LAYERS, kit::sll(psp_load_u8(ui() + DL_PAGE_UI_STATE_LAYER), 2))));
  KIT_END();
}

}  // namespace game::download_task
