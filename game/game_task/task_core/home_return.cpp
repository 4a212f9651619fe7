// The mode that takes play back to the home area of the current stage: the sound faded and the
// area torn down, the home area and its entry point chosen, its stage overlay read and installed,
// its data loaded, its music started, the screen faded in and the next mode installed. One step
// per call.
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
#include "game_records/eboot/home_area_entry.h"
#include "game_records/eboot/start_placement.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 HOME_RETURN_STEP_COUNT = 10;

constexpr u32 FRAME_SIZE = 48;
constexpr u32 FRAME_RA = 40;
constexpr u32 FRAME_S1 = 36;
constexpr u32 FRAME_S0 = 32;
constexpr u32 FRAME_VECTOR = 0x10;  // the rotated offset's 4-word vector, later the mode record's copy
constexpr u32 PLAYER_VT_AREA_PLACE = 0x54;
constexpr u32 PLACE_AT_STAGE_POINT = 4;
constexpr u32 PLACE_AT_OFFSET = 5;
constexpr u32 STAGE_OVERLAY_BASE = 0x15A6;
constexpr u32 STAGE_OVERLAY_SLOT = 4;
constexpr u32 FADE_WAIT = 8;

u32 task() { return reg(R_S0); }
u32 sound_manager() { return word(SOUND_MANAGER_PTR); }
u32 area_manager() { return word(AREA_MANAGER_PTR); }
u32 current_area() { return psp_load_u16(game_state() + GAME_STATE_AREA_ID); }
u32 stage_overlay_id() { return (current_area() + STAGE_OVERLAY_BASE) & 0xFFFF; }
bool stage_point_variant() { return (word(task() + GAME_TASK_REQUESTS) & GAME_TASK_REQUEST_HOME_VARIANT) != 0; }
void advance() { psp_store_u32(task() + GAME_TASK_STEP, word(task() + GAME_TASK_STEP) + 1); }

}  // namespace

// 0x09a61180 home_return_mode: a0 = GameTask. A s1 (the player in step 4), the task in s0. The step
// routines are entries reached through the step table; each runs one step and ends in
// home_return_tail (0x09a61690, ra reloaded), which falls into 0x09a61694 (s1 and s0 restored, the
// frame released).
constexpr kit::frame_layout HOME_RETURN_MODE_FRAME{
    FRAME_SIZE, {{R_RA, FRAME_RA}, {R_S1, FRAME_S1}, {R_S0, FRAME_S0}}};
KIT_ENTRIES(home_return_mode, inner(0x09a611bc), inner(0x09a61248), inner(0x09a61274), inner(0x09a61294),
            inner(0x09a612b4), inner(0x09a61498), inner(0x09a614f4), inner(0x09a61554), inner(0x09a61574),
            inner(0x09a615b4), inner(0x09a61690), inner(0x09a61694));
KIT_BODY(home_return_mode) {
  KIT_BEGIN(home_return_mode);
  KIT_FRAME_OPEN(HOME_RETURN_MODE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (word(task() + GAME_TASK_STEP) < HOME_RETURN_STEP_COUNT)
    KIT_JUMP(word(HOME_RETURN_STEPS + 4 * word(task() + GAME_TASK_STEP)));
  goto tail;

  // Step 0: the home area checked, the old area torn down and the sound faded out.
  KIT_LABEL(0x09a611bc);  // home_return_begin
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, eboot::stage_param_by_area);
  if (reg(R_V0) == current_area()) {
    psp_store_u32(task() + GAME_TASK_REQUESTS, word(task() + GAME_TASK_REQUESTS) | GAME_TASK_REQUEST_SAME_AREA);
  } else {
    reg(R_A0) = word(FILE_SYSTEM_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(2, eboot::state_word_168712_set);
  }
  reg(R_A0) = task();
  KIT_CALL_NOADDR(3, area_leave_teardown);
  psp_store_u32(task() + GAME_TASK_WAIT_LENGTH, FADE_WAIT);
  psp_store_u32(task() + GAME_TASK_WAIT_COUNTER, 0);
  reg(R_A0) = sound_manager();
  reg(R_A1) = 0;
  reg(R_A2) = word(task() + GAME_TASK_WAIT_LENGTH);
  KIT_CALL_NOADDR(4, eboot::sound_entry_set_pair_global);
  reg(R_A0) = sound_manager();
  reg(R_A1) = word(task() + GAME_TASK_WAIT_LENGTH);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(5, eboot::voice_channels_op_a);
  advance();
  goto tail;

  // Step 1: the fade's wait, compared before the counter's increment counts.
  KIT_LABEL(0x09a61248);  // home_return_wait
  {
    const u32 c = word(task() + GAME_TASK_WAIT_COUNTER);
    psp_store_u32(task() + GAME_TASK_WAIT_COUNTER, c + 1);
    if (kit::slt(c, word(task() + GAME_TASK_WAIT_LENGTH))) goto tail;
  }
  advance();
  goto tail;

  KIT_LABEL(0x09a61274);  // home_return_voice_toggle: step 2
  reg(R_A0) = sound_manager();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(6, eboot::voice_toggle);
  advance();
  goto tail;

  KIT_LABEL(0x09a61294);  // home_return_sound_call: step 3
  reg(R_A0) = sound_manager();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(7, eboot::area_voice_params_apply);
  advance();
  goto tail;

  // Step 4: the stage released, the home area made current and the player placed at its entry.
  KIT_LABEL(0x09a612b4);  // home_return_switch_area
  reg(R_A0) = area_manager();
  KIT_CALL_NOADDR(8, eboot::area_stage_release);
  reg(R_A0) = word(FILE_CACHE_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(9, eboot::resource_record_release);
  reg(R_A0) = word(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(10, game_sub::managed_list_call_a);
  if (stage_point_variant()) {
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(11, eboot::stage_param_by_area);
    psp_store_u16(game_state() + GAME_STATE_AREA_ID, reg(R_V0) & 0xFFFF);
  } else {
    const u32 home = word(HOME_AREA_TABLE + HOME_AREA_ENTRY_SIZE * word(area_manager() + AREA_MANAGER_ZONE_SET));
    psp_store_u16(game_state() + GAME_STATE_AREA_ID, psp_load_u16(home));
  }
  psp_store_u16(area_manager() + AREA_MANAGER_AREA_NUMBER, current_area());
  {
    const u32 point = START_PLACEMENTS + START_PLACEMENT_SIZE * psp_load_u16(area_manager() + AREA_MANAGER_AREA_NUMBER);
    psp_store_u32(task() + GAME_TASK_ENTRY_POINT, point);
    psp_store_u32(task() + GAME_TASK_ZONE, 0);
    psp_store_u16(task() + GAME_TASK_TARGET_AREA, current_area());
    for (u32 i = 0; i < 3; ++i) psp_store_u32(task() + GAME_TASK_TARGET_X + 4 * i, word(point + 4 * i));
    psp_store_u16(task() + GAME_TASK_TARGET_YAW, psp_load_u16(point + START_PLACEMENT_YAW));
  }
  reg(R_A0) = word(SOUND_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(task() + GAME_TASK_TARGET_AREA);
  KIT_CALL_NOADDR(12, music_slot_check);
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(13, eboot::player_table_get);
  reg(R_S1) = reg(R_V0);
  if (stage_point_variant()) {
    reg(R_A1) = PLACE_AT_STAGE_POINT;
  } else {
    for (u32 i = 0; i < 3; ++i)
      psp_store_u32(reg(R_SP) + FRAME_VECTOR + 4 * i, word(task() + GAME_TASK_TARGET_X + 4 * i));
    psp_store_u32(reg(R_SP) + FRAME_VECTOR + 12, 0);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_SP) + FRAME_VECTOR;
    reg(R_A2) = psp_load_u16(task() + GAME_TASK_TARGET_YAW);
    KIT_CALL_NOADDR(14, eboot::position_add_rotated_offset);
    for (u32 i = 0; i < 3; ++i)
      psp_store_u32(task() + GAME_TASK_TARGET_X + 4 * i, word(reg(R_SP) + FRAME_VECTOR + 4 * i));
    reg(R_A1) = PLACE_AT_OFFSET;
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A2) = 0;
  reg(R_A3) = task() + GAME_TASK_TARGET_AREA;
  reg(R_T0) = 0;
  KIT_CALL_TO_NOADDR(15, word(word(reg(R_S1)) + PLAYER_VT_AREA_PLACE));
  advance();
  goto tail;

  // Step 5: the stage overlay's read once the file system is idle.
  KIT_LABEL(0x09a61498);  // home_return_load_start
  reg(R_A0) = word(FILE_SYSTEM_PTR);
  KIT_CALL_TO_NOADDR(16, word(word(reg(R_A0)) + FILE_SYSTEM_VT_IS_BUSY));
  if (reg(R_V0) != 0) goto tail;
  reg(R_A0) = word(WORK_AREA_PTR);
  reg(R_A1) = stage_overlay_id();
  reg(R_A2) = STAGE_OVERLAY_SLOT;
  KIT_CALL_NOADDR(17, eboot::overlay_slot_load_start);
  advance();
  goto tail;

  // Step 6: the overlay installed and the stage object created.
  KIT_LABEL(0x09a614f4);  // home_return_load_finish
  reg(R_A0) = word(WORK_AREA_PTR);
  KIT_CALL_NOADDR(18, eboot::overlay_slot_load_status);
  if (reg(R_V0) != 0) goto tail;
  reg(R_A0) = word(WORK_AREA_PTR);
  reg(R_A1) = stage_overlay_id();
  reg(R_A2) = STAGE_OVERLAY_SLOT;
  KIT_CALL_NOADDR(19, eboot::overlay_slot_load);
  reg(R_A0) = area_manager();
  KIT_CALL_NOADDR(20, eboot::area_stage_create);
  psp_store_u32(task() + GAME_TASK_LOAD_STEP, 0);
  advance();
  goto tail;

  KIT_LABEL(0x09a61554);  // home_return_area_setup: step 7, the area's data
  reg(R_A0) = task();
  KIT_CALL_NOADDR(21, area_data_load_step);
  if (reg(R_V0) == 0) goto tail;
  advance();
  goto tail;

  // Step 8: the home area's music.
  KIT_LABEL(0x09a61574);  // home_return_music_start
  reg(R_A0) = area_manager();
  KIT_CALL_NOADDR(22, eboot::area_stage_word_444);
  psp_store_u8(word(SOUND_OBJECT_PTR) + MUSIC_CONTROLLER_VARIANT, reg(R_V0) & 0xFF);
  reg(R_A0) = word(SOUND_OBJECT_PTR);
  KIT_CALL_NOADDR(23, music_track_choose);
  reg(R_A0) = task();
  KIT_CALL_NOADDR(24, area_music_start);
  advance();
  goto tail;

  // Step 9: once the sound data is ready, the screen faded in, the players restored and the next
  // mode installed.
  KIT_LABEL(0x09a615b4);  // home_return_finish
  reg(R_A0) = sound_manager();
  KIT_CALL_NOADDR(25, eboot::sound_file_voice_call);
  if ((reg(R_V0) & 0xFF) != 0) goto tail;
  reg(R_A0) = word(FILE_SYSTEM_PTR);
  KIT_CALL_NOADDR(26, eboot::state_word_168712_clear);
  reg(R_A0) = word(SCREEN_FADE_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(27, eboot::screen_fade_start);
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(28, eboot::players_area_enter);
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(29, eboot::players_first_step);
  psp_store_u32(task() + GAME_TASK_REQUESTS, 0);
  reg(R_A0) = task();
  reg(R_A1) = current_area();
  KIT_CALL_NOADDR(30, area_enter_setup);
  reg(R_A0) = sound_manager();
  reg(R_A1) = 1;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(31, eboot::voice_channels_op_b);
  TASK_MODE_CHANGE(32, task(), HOME_RETURN_NEXT_MODE_RECORD, FRAME_VECTOR);

tail:
  KIT_LABEL(0x09a61690);  // home_return_tail
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a61694);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
