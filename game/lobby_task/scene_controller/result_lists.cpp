// The scene handlers that hand a list of items to the player through the menu's list screen:
// three that differ only in where the list comes from, and one that also puts lobby character
// 27 on its spot behind a black cover afterwards. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/scene_controller/scene_handover.h"
#include "game_records/eboot/flagged_draw_record.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/scene_request_controller.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 CHAR27_ID = 27;
// Character 27's spot: x 10792.0, y -8.0, z 10266.0, facing 0x9556 (about 210 degrees).
constexpr u32 CHAR27_X = 0x4628A000, CHAR27_Y = 0xC1000000, CHAR27_Z = 0x46206800, CHAR27_YAW = 0x9556;
constexpr u32 CHAR27_FLAG = 0x20000;
constexpr u32 CHAR27_MOTION = 117;
// A flagged draw record whose row selector is 3 or more waits while the event runs.
constexpr u32 BUSY_SELECTOR = 3;
constexpr u32 COVER_FRAMES = 8, COVER = 1, UNCOVER = 0;

u32 step() { return psp_load_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP); }
void set_step(u32 step) { psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP, step); }
u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 flagged_record() { return psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGGED_DRAW_RECORD; }
// The scene's busy byte and mode are released, in this order.
void release_scene_mode() {
  psp_store_u8(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_BUSY, 0);
  psp_store_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE, 0);
}
void cover_args(u32 mode) {
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = COVER_FRAMES;
  reg(R_A2) = mode;
}

}  // namespace

// One handler of the family: step 0 fills the result table with FILL and resets the menu's
// bytes, step 1 runs the list screen until it closes (it is not drawn in the frame it closes),
// step 2 releases the scene mode and hands over to CONSTANT. Every call ends with the scene
// frame. 32-byte frame: s0 (the controller) +8, ra +12, the constant copied to +20.
constexpr kit::frame_layout RESULT_LIST_FRAME{32, {{R_S0, 8}, {R_RA, 12}}};
#define RESULT_LIST_HANDLER(F, FILL, CONSTANT)                                    \
  KIT_BODY(F) {                                                                   \
    KIT_ENTER(F);                                                                 \
    KIT_FRAME_OPEN(RESULT_LIST_FRAME);                                            \
    reg(R_S0) = reg(R_A0);                                                        \
    if (step() == 0) {                                                            \
      reg(R_A0) = psp_load_u32(GAME_SUB_PROGRESS_PTR);                            \
      KIT_CALL_NOADDR(1, FILL);                                                   \
      reg(R_A0) = menu_context();                                                 \
      KIT_CALL_NOADDR(2, eboot::menu_state_bytes_reset);                          \
      set_step(1);                                                                \
    } else if (step() == 1) {                                                     \
      KIT_CALL_NOADDR_WITH(3, eboot::menu_player_list_update, menu_context(), 0); \
      if ((reg(R_V0) & 0xFF) == 0) {                                              \
        set_step(2);                                                              \
      } else {                                                                    \
        KIT_CALL_NOADDR_WITH(4, eboot::menu_screen_draw_d, menu_context(), 1);    \
      }                                                                           \
    } else if (step() == 2) {                                                     \
      release_scene_mode();                                                       \
      SCENE_HANDOVER(5, R_S0, 0, CONSTANT, 20);                                   \
    }                                                                             \
    reg(R_A0) = reg(R_S0);                                                        \
    KIT_CALL_NOADDR(6, lobby_scene_frame_common);                                 \
    KIT_FRAME_RETURN();                                                           \
  }

// 0x09a76758 lobby_scene_result_entry_list: the list of the current entry's record.
RESULT_LIST_HANDLER(lobby_scene_result_entry_list, game_sub::table390_fill_entry_list, ENTRY_LIST_HANDLER)
// 0x09a76878 lobby_scene_result_list16: the list of the 16-byte pick entries.
RESULT_LIST_HANDLER(lobby_scene_result_list16, game_sub::table390_fill_list16, LIST16_HANDLER)
// 0x09a76998 lobby_scene_result_list12: the list of the 12-byte pick entries.
RESULT_LIST_HANDLER(lobby_scene_result_list12, game_sub::table390_fill_list12, LIST12_HANDLER)

// 0x09a77168 lobby_scene_result_list8_char27: waits while a flagged draw record with a row
// selector of 3 or more meets a running event; then the flagged record's list, the list screen,
// a black cover, character 27 placed on its spot (when it is there), the record's selector and
// grade cleared, the camera stepped back, the cover lifted and the hand-over. Every call ends
// with the scene frame. 32-byte frame: s1 (character 27) +4, s0 (the controller) +8, ra +12, the
// constant copied to +20.
constexpr kit::frame_layout LOBBY_SCENE_RESULT_LIST8_CHAR27_FRAME{32, {{R_S1, 4}, {R_S0, 8}, {R_RA, 12}}};
KIT_BODY(lobby_scene_result_list8_char27) {
  KIT_ENTER(lobby_scene_result_list8_char27);
  KIT_FRAME_OPEN(LOBBY_SCENE_RESULT_LIST8_CHAR27_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step() == 0) {
    if (psp_load_u8(flagged_record() + FLAGGED_DRAW_RECORD_ROW_SELECTOR) < BUSY_SELECTOR ||
        psp_load_u8(psp_load_u32(GAME_SUB_PROGRESS_PTR) + GAME_SUB_PROGRESS_EVENT_RUNNING) == 0) {
      reg(R_A0) = psp_load_u32(GAME_SUB_PROGRESS_PTR);
      KIT_CALL_NOADDR(1, game_sub::table390_fill_list8);
      reg(R_A0) = menu_context();
      KIT_CALL_NOADDR(2, eboot::menu_state_bytes_reset);
      set_step(1);
    }
  } else if (step() == 1) {
    KIT_CALL_NOADDR_WITH(3, eboot::menu_player_list_update, menu_context(), 0);
    if ((reg(R_V0) & 0xFF) == 0) {
      cover_args(COVER);
      KIT_CALL_NOADDR(4, eboot::screen_fade_start_black);
      set_step(2);
    } else {
      KIT_CALL_NOADDR_WITH(5, eboot::menu_screen_draw_d, menu_context(), 1);
    }
  } else if (step() == 2) {
    if (scene::fade_idle()) set_step(3);
  } else if (step() == 3) {
    reg(R_A0) = psp_load_u32(LOBBY_CHARACTER_LIST_PTR);
    reg(R_A1) = CHAR27_ID;
    KIT_CALL_NOADDR(6, lobby_char_find_id);
    reg(R_S1) = reg(R_V0);
    if (reg(R_S1) != 0) {
      psp_store_u32(reg(R_S1) + GAME_ACTOR_POSITION, CHAR27_X);
      psp_store_u32(reg(R_S1) + GAME_ACTOR_POSITION + 4, CHAR27_Y);
      psp_store_u32(reg(R_S1) + GAME_ACTOR_POSITION + 8, CHAR27_Z);
      for (u32 w = 0; w < 4; ++w)
        psp_store_u32(reg(R_S1) + GAME_ACTOR_FRAME_START + 4 * w, psp_load_u32(reg(R_S1) + GAME_ACTOR_POSITION + 4 * w));
      psp_store_u32(reg(R_S1) + GAME_ACTOR_YAW, CHAR27_YAW);
      psp_store_u32(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT, psp_load_u32(reg(R_S1) + GAME_ACTOR_POSITION + 4));
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = CHAR27_FLAG;
      KIT_CALL_NOADDR(7, eboot::actor_flags_clear);
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 0;
      reg(R_A2) = CHAR27_MOTION;
      KIT_CALL_NOADDR(8, lobby_obj_set_motion);
    }
    psp_store_u8(flagged_record() + FLAGGED_DRAW_RECORD_ROW_SELECTOR, 0);
    psp_store_u8(flagged_record() + FLAGGED_DRAW_RECORD_GRADE, 0);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(9, eboot::camera_view_step_back);
    cover_args(UNCOVER);
    KIT_CALL_NOADDR(10, eboot::screen_fade_start_black);
    set_step(4);
  } else if (step() == 4) {
    if (scene::fade_idle()) {
      release_scene_mode();
      SCENE_HANDOVER(11, R_S0, 0, CHAR27_HANDLER, 20);
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(12, lobby_scene_frame_common);
  KIT_FRAME_RETURN();
}

}  // namespace game::lobby_task
