// The mode that moves play from one area to another: the sound faded and the old area torn down,
// the target's stage overlay read and installed, its data loaded, its music started, the players
// restored, and the next mode installed.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/music_controller.h"
#include "game/game_task/task_core/task_globals.h"
#include "game/game_task/task_core/task_mode.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 AREA_CHANGE_STEP_COUNT = 10;
constexpr u32 FRAME_MODE_COPY = 0x10;
constexpr u32 STAGE_OVERLAY_BASE = 0x15A6;
constexpr u32 STAGE_OVERLAY_SLOT = 4;
constexpr u32 FADE_WAIT = 8;

u32 task() { return reg(R_S0); }
u32 sound_manager() { return word(SOUND_MANAGER_PTR); }
u32 current_area() { return psp_load_u16(game_state() + GAME_STATE_AREA_ID); }
u32 target_area() { return psp_load_u16(task() + GAME_TASK_TARGET_AREA); }
u32 stage_overlay_id() { return (current_area() + STAGE_OVERLAY_BASE) & 0xFFFF; }
void advance() { psp_store_u32(task() + GAME_TASK_STEP, word(task() + GAME_TASK_STEP) + 1); }

}  // namespace

// 0x09a609d8 area_change_mode: a0 = GameTask. A 32-byte frame: ra at +0xC, s0 (the task record)
// at +0x8, the next mode's record copied to +0x10. The step routines are entries reached through
// the step table; each ends in area_change_tail (0x09a60d70, ra reloaded) and area_change_return
// (0x09a60d74). Steps 5 to 8 run on into the next step once their wait is over.
constexpr kit::frame_layout AREA_CHANGE_MODE_FRAME{32, {{R_RA, 0xC}, {R_S0, 0x8}}};
KIT_ENTRIES(area_change_mode, inner(0x09a60a10), inner(0x09a60a9c), inner(0x09a60ac8), inner(0x09a60ae8),
            inner(0x09a60b08), inner(0x09a60b84), inner(0x09a60bdc), inner(0x09a60c38), inner(0x09a60c54),
            inner(0x09a60c9c), inner(0x09a60d70), inner(0x09a60d74));
KIT_BODY(area_change_mode) {
  KIT_BEGIN(area_change_mode);
  KIT_FRAME_OPEN(AREA_CHANGE_MODE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (word(task() + GAME_TASK_STEP) < AREA_CHANGE_STEP_COUNT)
    KIT_JUMP(word(AREA_CHANGE_STEPS + 4 * word(task() + GAME_TASK_STEP)));
  goto tail;

  // Step 0: the sound faded out and the old area torn down.
  KIT_LABEL(0x09a60a10);  // area_change_begin
  if (target_area() == current_area()) {
    psp_store_u32(task() + GAME_TASK_REQUESTS, word(task() + GAME_TASK_REQUESTS) | GAME_TASK_REQUEST_SAME_AREA);
  } else {
    reg(R_A0) = word(FILE_SYSTEM_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(1, eboot::state_word_168712_set);
  }
  psp_store_u32(task() + GAME_TASK_WAIT_LENGTH, FADE_WAIT);
  psp_store_u32(task() + GAME_TASK_WAIT_COUNTER, 0);
  reg(R_A0) = sound_manager();
  reg(R_A1) = 0;
  reg(R_A2) = word(task() + GAME_TASK_WAIT_LENGTH);
  KIT_CALL_NOADDR(2, eboot::sound_entry_set_pair_global);
  reg(R_A0) = sound_manager();
  reg(R_A1) = word(task() + GAME_TASK_WAIT_LENGTH);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(3, eboot::voice_channels_op_a);
  reg(R_A0) = task();
  KIT_CALL_NOADDR(4, area_leave_teardown);
  advance();
  goto tail;

  // Step 1: the fade's wait, compared before the counter's increment counts.
  KIT_LABEL(0x09a60a9c);  // area_change_wait
  {
    const u32 c = word(task() + GAME_TASK_WAIT_COUNTER);
    psp_store_u32(task() + GAME_TASK_WAIT_COUNTER, c + 1);
    if (kit::slt(c, word(task() + GAME_TASK_WAIT_LENGTH))) goto tail;
  }
  advance();
  goto tail;

  KIT_LABEL(0x09a60ac8);  // area_change_voice_toggle: step 2
  reg(R_A0) = sound_manager();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(5, eboot::voice_toggle);
  advance();
  goto tail;

  KIT_LABEL(0x09a60ae8);  // area_change_sound_call: step 3
  reg(R_A0) = sound_manager();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(6, eboot::area_voice_params_apply);
  advance();
  goto tail;

  // Step 4: the old stage released and the target area made current.
  KIT_LABEL(0x09a60b08);  // area_change_switch_area
  reg(R_A0) = word(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(7, eboot::area_stage_release);
  reg(R_A0) = word(FILE_CACHE_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(8, eboot::resource_record_release);
  reg(R_A0) = word(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(9, game_sub::managed_list_call_a);
  reg(R_A0) = word(SOUND_OBJECT_PTR);
  reg(R_A1) = target_area();
  KIT_CALL_NOADDR(10, music_slot_check);
  psp_store_u16(game_state() + GAME_STATE_AREA_ID, target_area());
  psp_store_u16(word(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_NUMBER, target_area());
  psp_store_u32(task() + GAME_TASK_ENTRY_POINT, task() + GAME_TASK_TARGET_X);
  psp_store_u32(task() + GAME_TASK_ZONE, 0);
  advance();
  goto tail;

  // Step 5: the stage overlay's read once the file system is idle.
  KIT_LABEL(0x09a60b84);  // area_change_load_start
  reg(R_A0) = word(FILE_SYSTEM_PTR);
  KIT_CALL_TO_NOADDR(11, word(word(reg(R_A0)) + FILE_SYSTEM_VT_IS_BUSY));
  if (reg(R_V0) != 0) goto tail;
  reg(R_A0) = word(WORK_AREA_PTR);
  reg(R_A1) = stage_overlay_id();
  reg(R_A2) = STAGE_OVERLAY_SLOT;
  KIT_CALL_NOADDR(12, eboot::overlay_slot_load_start);
  advance();

  // Step 6: the overlay installed and the stage object created.
  KIT_LABEL(0x09a60bdc);  // area_change_load_finish
  reg(R_A0) = word(WORK_AREA_PTR);
  KIT_CALL_NOADDR(13, eboot::overlay_slot_load_status);
  if (reg(R_V0) != 0) goto tail;
  reg(R_A0) = word(WORK_AREA_PTR);
  reg(R_A1) = stage_overlay_id();
  reg(R_A2) = STAGE_OVERLAY_SLOT;
  KIT_CALL_NOADDR(14, eboot::overlay_slot_load);
  reg(R_A0) = word(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(15, eboot::area_stage_create);
  psp_store_u32(task() + GAME_TASK_LOAD_STEP, 0);
  advance();

  KIT_LABEL(0x09a60c38);  // area_change_area_setup: step 7, the area's data
  reg(R_A0) = task();
  KIT_CALL_NOADDR(16, area_data_load_step);
  if (reg(R_V0) == 0) goto tail;
  advance();

  // Step 8: the area's music.
  KIT_LABEL(0x09a60c54);  // area_change_music_start
  reg(R_A0) = word(EVENT_OBJECT_PTR);
  reg(R_A1) = target_area();
  KIT_CALL_NOADDR(17, eboot::obj06c_area_apply);
  reg(R_A0) = word(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(18, eboot::area_stage_word_444);
  psp_store_u8(word(SOUND_OBJECT_PTR) + MUSIC_CONTROLLER_VARIANT, reg(R_V0) & 0xFF);
  reg(R_A0) = task();
  KIT_CALL_NOADDR(19, music_choose_initial);
  KIT_CALL_NOADDR(20, area_music_start);
  advance();

  // Step 9: once the sound data is ready, the players restored and the next mode installed.
  KIT_LABEL(0x09a60c9c);  // area_change_finish
  reg(R_A0) = sound_manager();
  KIT_CALL_NOADDR(21, eboot::sound_file_voice_call);
  if (reg(R_V0) != 0) goto tail;
  reg(R_A0) = word(FILE_SYSTEM_PTR);
  KIT_CALL_NOADDR(22, eboot::state_word_168712_clear);
  reg(R_A0) = word(SCREEN_FADE_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(23, eboot::screen_fade_start);
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(24, eboot::players_area_enter);
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(25, eboot::players_first_step);
  reg(R_A0) = task();
  reg(R_A1) = current_area();
  KIT_CALL_NOADDR(26, area_enter_setup);
  reg(R_A0) = sound_manager();
  reg(R_A1) = 1;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(27, eboot::voice_channels_op_b);
  TASK_MODE_CHANGE(28, task(), AREA_CHANGE_NEXT_MODE_RECORD, FRAME_MODE_COPY);

tail:
  KIT_LABEL(0x09a60d70);  // area_change_tail
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a60d74);  // area_change_return
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
