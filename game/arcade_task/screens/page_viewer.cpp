// The eight-page guide screen: Left and Right turn the page round, Circle leaves; the scene, the
// window, the title, the page's information panel and its text every frame the network check
// lets the screen run. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"

namespace game::arcade_task {

using kit::reg;

namespace {

u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 task(u32 field) { return kit::add(reg(R_S0), field); }
// The table holds 16-bit entries, so the index is doubled into a byte offset: k = 4 reads the
// halfword at +8.
u32 msg_id(u32 k) { return psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(k, 1))); }
u32 page() { return kit::sext8(psp_load_u8(task(ARCADE_TASK_SUB_STEP))); }

constexpr u32 BUTTON_RIGHT = 0x0020, BUTTON_LEFT = 0x0080, BUTTON_CIRCLE = 0x2000;
constexpr u32 VIEWER_SEEN_FLAG = 6, PAGES = 8, BACKDROP_PICTURE = 0;
constexpr u32 SOUND_TURN = 23, SOUND_BACK = 20;
constexpr u32 VECTOR = 36;  // the leave vector's place in the frame
// Both are indices into the id table, not ids themselves.
constexpr u32 MSG_TITLE = 4, MSG_PAGE_TEXTS = 287;

}  // namespace

// 0x09a67ba0 arcade_page_viewer_update: a0 the task. 48-byte frame: ra +28, s0 +24 (the task);
// the leave vector at +36; +0 the sound request's ninth argument.
constexpr kit::frame_layout ARCADE_PAGE_VIEWER_UPDATE_FRAME{48, {{R_RA, 28}, {R_S0, 24}}};
KIT_BODY(arcade_page_viewer_update) {
  KIT_ENTER(arcade_page_viewer_update);
  KIT_FRAME_OPEN(ARCADE_PAGE_VIEWER_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, arcade_net_error_check);
  // A nonzero result skips the whole frame, drawing included, and leaves the state bytes as they
  // were.
  if (reg(R_V0) != 0) goto out;
  // The queued state is committed only here, so a state queued further down takes effect on the
  // next frame that passes the check.
  psp_store_u8(task(ARCADE_TASK_STATE), psp_load_u8(task(ARCADE_TASK_NEXT_STATE)));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(2, eboot::play_clock_tick);
  reg(R_V0) = kit::sext8(psp_load_u8(task(ARCADE_TASK_STATE)));
  if (reg(R_V0) == 0) psp_store_u8(task(ARCADE_TASK_NEXT_STATE), 1);
  // State 0 queues state 1 but already takes input in the same frame; any other state only draws.
  if (reg(R_V0) == 0 || reg(R_V0) == 1) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = VIEWER_SEEN_FLAG;
    KIT_CALL_NOADDR(3, eboot::progress_flag_set);
    reg(R_V1) = psp_load_u32(PAD_PRESSED_WORD);
    // Holds the sound to request, already in its argument register; 0 means no button acted.
    reg(R_A2) = 0;
    // The tests are exclusive and Left comes first, so Left and Right pressed together turn back
    // one page.
    if ((reg(R_V1) & BUTTON_LEFT) != 0) {
      reg(R_V0) = kit::sub(page(), 1);
      // The compare must be signed: from page 0 the subtraction gives -1, which wraps to 7.
      psp_store_u8(task(ARCADE_TASK_SUB_STEP), kit::slt(reg(R_V0), 0) != 0 ? PAGES - 1 : reg(R_V0));
      reg(R_A2) = SOUND_TURN;
    } else if ((reg(R_V1) & BUTTON_RIGHT) != 0) {
      reg(R_V0) = kit::add(page(), 1);
      // From page 7 the sum is 8, which is not below PAGES, so the page returns to 0.
      psp_store_u8(task(ARCADE_TASK_SUB_STEP), kit::slt(reg(R_V0), PAGES) == 0 ? 0 : reg(R_V0));
      reg(R_A2) = SOUND_TURN;
    } else if ((reg(R_V1) & BUTTON_CIRCLE) != 0) {
      // Three words fill +36 to +47, the very end of the 48-byte frame.
      for (u32 i = 0; i < 12; i += 4) psp_store_u32(stack(VECTOR + i), psp_load_u32(kit::add(ARCADE_VIEWER_LEAVE_VECTOR, i)));
      reg(R_A0) = stack(VECTOR);
      KIT_CALL_NOADDR(4, eboot::member_pointer_is_set);
      // The task's vector is replaced only when the check on the copy returns nonzero; otherwise
      // it keeps its present value.
      if (reg(R_V0) != 0) {
        for (u32 i = 0; i < 12; i += 4)
          psp_store_u32(task(ARCADE_TASK_CAMERA_VECTOR + i), psp_load_u32(stack(VECTOR + i)));
      }
      psp_store_u8(task(ARCADE_TASK_NEXT_STATE), 0);
      reg(R_A2) = SOUND_BACK;
    }
    if (reg(R_A2) != 0) {
      // Eight arguments travel in a0-a3 and t0-t3, so the ninth goes on the stack.
      psp_store_u32(stack(0), 0);
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      reg(R_A1) = 0;
      reg(R_A3) = 0;
      reg(R_T0) = 0;
      reg(R_T1) = 0;
      reg(R_T2) = 0;
      reg(R_T3) = 0;
      KIT_CALL_NOADDR(5, eboot::sound_effect_request);
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, arcade_scene_update);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = BACKDROP_PICTURE;
  KIT_CALL_NOADDR(7, arcade_backdrop_draw);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(8, arcade_msg_window_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = msg_id(MSG_TITLE);
  KIT_CALL_NOADDR(9, arcade_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(10, arcade_screen_title_draw);
  reg(R_A0) = reg(R_S0);
  // The page is read again from the task, so a turn made above shows in this same frame.
  reg(R_A1) = page();
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(11, arcade_choice_info_draw);
  reg(R_A0) = reg(R_S0);
  // Page texts sit two entries apart: page 0 uses index 287, page 3 uses 293 and page 7 uses 301.
  reg(R_A1) = msg_id(kit::add(MSG_PAGE_TEXTS, kit::sll(page(), 1)));
  KIT_CALL_NOADDR(12, arcade_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(13, arcade_msg_window_text);
out:
  KIT_FRAME_RETURN();
}

}  // namespace game::arcade_task
