// The modes between the end of play and the scene's close: the timed panel that runs beside normal
// frames, the end screen, and the confirmation that commits the end data.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/task_globals.h"
#include "game/game_task/task_core/task_mode.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_session.h"
#include "game_records/eboot/notice_panel_state.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 PANEL_OPEN_FRAMES = 192;
constexpr u32 PANEL_CLOSE_FRAMES = 150;

constexpr u32 BUTTON_CROSS = 0x4000;
constexpr u32 CONFIRM_SOUND = 0x13;

u32 task() { return reg(R_S0); }
u32 sound_manager() { return word(SOUND_MANAGER_PTR); }
u32 end_screen() { return word(NOTICE_PANEL_STATE_PTR); }
u32 step() { return word(task() + GAME_TASK_STEP); }
void set_step(u32 s) { psp_store_u32(task() + GAME_TASK_STEP, s); }

// Adds one to a signed 16-bit counter of the GameState and answers whether it reached `limit`.
bool count_up(u32 field, u32 limit) {
  const u32 address = game_state() + field;
  psp_store_u16(address, (psp_load_u16(address) + 1) & 0xFFFF);
  return !kit::slt(kit::sext16(psp_load_u16(address)), limit);
}

}  // namespace

// 0x09a616a8 timed_panel_mode: a0 = GameTask. A 32-byte frame: ra at +0xC, s0 (the task) at +0x8,
// the next mode's record copied to +0x10. Every call runs the whole frame after the step.
constexpr kit::frame_layout TIMED_PANEL_MODE_FRAME{32, {{R_RA, 0xC}, {R_S0, 0x8}}};
KIT_BODY(timed_panel_mode) {
  KIT_BEGIN(timed_panel_mode);
  KIT_FRAME_OPEN(TIMED_PANEL_MODE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step() == 0) {
    set_step(1);
    psp_store_u16(game_state() + GAME_STATE_PHASE1_FRAMES, 0);
  } else if (step() == 1) {
    if (count_up(GAME_STATE_PHASE1_FRAMES, PANEL_OPEN_FRAMES)) {
      set_step(2);
      psp_store_u16(game_state() + GAME_STATE_PHASE2_FRAMES, 0);
      reg(R_A0) = word(MENU_CONTEXT_PTR);
      reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_MODE_BYTE);
      KIT_CALL_NOADDR(1, eboot::menu_context_panel_open);
    }
  } else if (step() == 2) {
    if (count_up(GAME_STATE_PHASE2_FRAMES, PANEL_CLOSE_FRAMES)) set_step(3);
  } else if (step() == 3) {
    TASK_MODE_CHANGE(2, task(), TIMED_PANEL_NEXT_MODE, 0x10);
  }
  reg(R_A0) = task();
  KIT_CALL_NOADDR(3, task_fade_overlay_draw);
  reg(R_A0) = word(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(4, eboot::menu_context_frame_update);
  KIT_CALL_NOADDR(5, game_sub::actors_virtual_2c_pass);
  reg(R_A0) = task();
  KIT_CALL_NOADDR(6, task_world_update);
  reg(R_A0) = task();
  KIT_CALL_NOADDR(7, task_world_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a61818 confirm_commit_mode: a0 = GameTask. A 48-byte frame: the outgoing stack argument at
// +0, the next mode's record copied to +0x10, s0 (the task) at +0x28, ra at +0x2C.
constexpr kit::frame_layout CONFIRM_COMMIT_MODE_FRAME{48, {{R_RA, 0x2C}, {R_S0, 0x28}}};
KIT_BODY(confirm_commit_mode) {
  KIT_BEGIN(confirm_commit_mode);
  KIT_FRAME_OPEN(CONFIRM_COMMIT_MODE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  if (step() == 0) {
    reg(R_A0) = sound_manager();
    reg(R_A1) = 0;
    reg(R_A2) = 4;
    KIT_CALL_NOADDR(2, eboot::sound_entry_set_pair_global);
    reg(R_A0) = sound_manager();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(3, eboot::voice_toggle);
    reg(R_A0) = word(ADHOC_LAYER_PTR);
    KIT_CALL_NOADDR(4, eboot::net_session_slot_set);
    set_step(1);
  } else if (step() == 1) {
    reg(R_A0) = word(ADHOC_LAYER_PTR);
    KIT_CALL_NOADDR(5, eboot::net_request_poll_shutdown);
    if (reg(R_V0) != 0) set_step(2);
  } else if (step() == 2) {
    reg(R_A0) = word(FILE_SYSTEM_PTR);
    KIT_CALL_TO_NOADDR(6, word(word(reg(R_A0)) + FILE_SYSTEM_VT_IS_BUSY));
    if (reg(R_V0) == 0) {
      reg(R_A0) = word(WORK_AREA_PTR);
      KIT_CALL_NOADDR(7, eboot::work_area_word_set);
      psp_store_u8(word(FILE_SYSTEM_PTR) + FILE_SYSTEM_ERROR_MESSAGES_ON, 0);
      reg(R_A0) = word(TEXT_PANEL_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(8, game_sub::record_byte5_set);
      set_step(3);
    }
  } else if (step() == 3 && (reg(R_V0) & BUTTON_CROSS) != 0) {
    // Cross: the confirmation sound, the end data committed by one of three routines.
    reg(R_A0) = sound_manager();
    reg(R_A1) = 0;
    reg(R_A2) = CONFIRM_SOUND;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    reg(R_T2) = 0;
    reg(R_T3) = 0;
    psp_store_u32(reg(R_SP), 0);
    KIT_CALL_NOADDR(9, eboot::sound_effect_request);
    psp_store_u32(game_state() + GAME_STATE_BALANCE, word(end_screen() + NOTICE_PANEL_STATE_SAVED_BALANCE));
    psp_store_u32(game_state() + GAME_STATE_SECOND_BALANCE, word(end_screen() + NOTICE_PANEL_STATE_SAVED_SECOND_BALANCE));
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(10, eboot::object_word1148_update);
    if ((word(game_state() + GAME_STATE_FLAGS) & GAME_STATE_FLAG_COMMIT_FLAGGED) != 0) {
      psp_store_u8(game_state() + GAME_STATE_COMMIT_MARK, 1);
      reg(R_A0) = end_screen();
      KIT_CALL_NOADDR(11, eboot::end_commit_flagged);
    } else {
      KIT_CALL_NOADDR(12, eboot::status_word_bit4_test);
      reg(R_A0) = end_screen();
      if (reg(R_V0) != 0) {
        KIT_CALL_NOADDR(13, eboot::end_commit_status);
      } else {
        KIT_CALL_NOADDR(14, eboot::end_commit_plain);
      }
    }
    psp_store_u8(word(LOBBY_SESSION_PTR) + NET_SESSION_ERROR, 0);
    psp_store_u8(task() + GAME_TASK_END_COMMITTED, 1);
    TASK_MODE_CHANGE(15, task(), CONFIRM_NEXT_MODE, 0x10);
  }
  reg(R_A0) = word(TEXT_PANEL_PTR);
  KIT_CALL_NOADDR(16, game_sub::text_panel_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a61a98 end_screen_mode: a0 = GameTask. A 32-byte frame: ra at +0xC, s0 (the task) at +0x8,
// the next mode's record copied to +0x10.
constexpr kit::frame_layout END_SCREEN_MODE_FRAME{32, {{R_RA, 0xC}, {R_S0, 0x8}}};
KIT_BODY(end_screen_mode) {
  KIT_BEGIN(end_screen_mode);
  KIT_FRAME_OPEN(END_SCREEN_MODE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step() == 0) {
    psp_store_u16(game_state() + GAME_STATE_AREA_ID, 0);
    psp_store_u32(end_screen() + NOTICE_PANEL_STATE_STAGE, 0);
    psp_store_u32(end_screen() + NOTICE_PANEL_STATE_OPENING_FRAMES, 0);
    set_step(1);
  } else if (step() == 1) {
    reg(R_A0) = end_screen();
    KIT_CALL_NOADDR(1, eboot::end_screen_step);
    if ((reg(R_V0) & 0xFF) == 1) {
      set_step(0);
      TASK_MODE_CHANGE(2, task(), END_SCREEN_NEXT_MODE, 0x10);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
