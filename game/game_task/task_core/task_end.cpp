// The mode that closes a run of the gameplay task: play goes on until the closing fade is over,
// the area's sound change is asked for, everything play loaded is released, and the task finishes
// with the next-task code 7.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/event_scene_control.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_memory.h"
#include "game_records/eboot/screen_fade.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 PLAY_TEXTURE_SLOT = 43;
constexpr u32 NEXT_TASK_END = 7;

u32 task() { return reg(R_S1); }
u32 file_store() { return word(FILE_CACHE_PTR); }
u32 memory_object() { return word(MEMORY_OBJECT_PTR); }
u32 local_slot() { return psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX); }
void advance() { psp_store_u32(task() + GAME_TASK_STEP, word(task() + GAME_TASK_STEP) + 1); }
void args(u32 a0, u32 a1) {
  reg(R_A0) = a0;
  reg(R_A1) = a1;
}

}  // namespace

// 0x09a62300 task_end_mode: a0 = GameTask. A the task in s1, the remote-player loop's slot in s0.
// Every step ends in task_end_tail (0x09a6262c, ra reloaded), which falls into task_end_return
// (0x09a62630).
constexpr kit::frame_layout TASK_END_MODE_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(task_end_mode, inner(0x09a624bc), inner(0x09a624f0), inner(0x09a625f4), inner(0x09a6262c),
            inner(0x09a62630));
KIT_BODY(task_end_mode) {
  KIT_BEGIN(task_end_mode);
  KIT_FRAME_OPEN(TASK_END_MODE_FRAME);
  reg(R_S1) = reg(R_A0);
  if (word(task() + GAME_TASK_STEP) == 3) goto finish;
  if (word(task() + GAME_TASK_STEP) == 2) goto release;
  if (word(task() + GAME_TASK_STEP) == 1) {
    args(word(SOUND_MANAGER_PTR), psp_load_u16(game_state() + GAME_STATE_AREA_ID));
    KIT_CALL_NOADDR(1, eboot::area_voice_params_apply);
    advance();
    goto tail;
  }
  if (word(task() + GAME_TASK_STEP) != 0) goto tail;
  // Step 0: full frames of play until the fade is idle or held.
  reg(R_A0) = task();
  KIT_CALL_NOADDR(2, task_frame_run);
  reg(R_A0) = word(EVENT_OBJECT_PTR);
  KIT_CALL_NOADDR(3, eboot::obj06c_frame_step);
  {
    const u32 fade = word(word(SCREEN_FADE_PTR) + SCREEN_FADE_STATE);
    if (fade == 0 || fade == SCREEN_FADE_HELD) advance();
  }
  goto tail;

release:
  // Step 2: everything play loaded, in this order.
  reg(R_A0) = word(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(4, eboot::area_call_pair_a);
  reg(R_A0) = word(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(5, eboot::area_manager_clear);
  reg(R_A0) = word(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(6, eboot::area_stage_release);
  reg(R_A0) = word(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(7, eboot::area_block1_release);
  args(file_store(), 0);
  KIT_CALL_NOADDR(8, eboot::resource_record_release);
  reg(R_A0) = word(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(9, game_sub::object_manager_release_all);
  args(file_store(), 13);
  KIT_CALL_NOADDR(10, eboot::resource_record_release);
  args(file_store(), 14);
  KIT_CALL_NOADDR(11, eboot::resource_record_release);
  args(file_store(), 15);
  KIT_CALL_NOADDR(12, eboot::resource_record_release);
  reg(R_A0) = task();
  KIT_CALL_NOADDR(13, task_msg_file_release);
  args(file_store(), 7);
  KIT_CALL_NOADDR(14, eboot::resource_record_release);
  reg(R_A0) = memory_object();
  KIT_CALL_NOADDR(15, eboot::resource_release_slot);
  reg(R_A0) = memory_object();
  KIT_CALL_NOADDR(16, eboot::model_kind2_release);
  reg(R_A0) = memory_object();
  KIT_CALL_NOADDR(17, eboot::model_list0_destroy);
  if (psp_load_u8(memory_object() + MODEL_MEMORY_KEEP_REGION_A) == 0) {
    reg(R_A0) = word(PLAYER_MANAGER_PTR);
    KIT_CALL_NOADDR(18, eboot::players_release_all);
    reg(R_A0) = memory_object();
    KIT_CALL_NOADDR(19, eboot::memory_block2_release);
    reg(R_A0) = memory_object();
    KIT_CALL_NOADDR(20, eboot::memory_models_release_kind1);
    goto release_rest;
  }
  reg(R_S0) = 0;

  KIT_LABEL(0x09a624bc);  // task_end_remote_players: every player slot but the local one
  while (reg(R_S0) < 4) {
    if (reg(R_S0) != local_slot()) {
      args(word(PLAYER_MANAGER_PTR), reg(R_S0));
      KIT_CALL_NOADDR(21, eboot::player_release_slot);
    }
    reg(R_S0) += 1;
  }

release_rest:
  KIT_LABEL(0x09a624f0);  // task_end_release
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(22, eboot::players_file_entries_release);
  reg(R_A0) = word(TASK_ACTOR_SLOTS_PTR);
  KIT_CALL_NOADDR(23, task_destroy_all_actors);
  reg(R_A0) = file_store();
  KIT_CALL_NOADDR(24, eboot::file_store_release_9_to_12);
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(25, eboot::players_object_list_insert);
  if ((word(word(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0 && local_slot() != 0) {
    reg(R_A0) = memory_object();
    reg(R_A1) = 0;
    reg(R_A2) = local_slot();
    KIT_CALL_NOADDR(26, eboot::memory_model_group_move);
  }
  args(word(SOUND_MANAGER_PTR), 0);
  KIT_CALL_NOADDR(27, eboot::sound_record_reset);
  args(word(SOUND_MANAGER_PTR), 0);
  KIT_CALL_NOADDR(28, eboot::voice_toggle);
  reg(R_A0) = file_store();
  KIT_CALL_NOADDR(29, eboot::file_store_pool_reset);
  args(word(TEXTURE_SLOT_TABLE_PTR), PLAY_TEXTURE_SLOT);
  KIT_CALL_NOADDR(30, eboot::texture_slot_upload);
  psp_store_u8(game_state() + GAME_STATE_SCENE_RUNNING, 0);
  psp_store_u32(word(EVENT_OBJECT_PTR) + EVENT_SCENE_CONTROL_REQUESTED, 0);
  psp_store_u32(game_state() + GAME_STATE_FLAGS, word(game_state() + GAME_STATE_FLAGS) & ~GAME_STATE_FLAG_PLAYING);
  advance();
  goto tail;

finish:
  // Step 3: the finish flag and the next-task code, stored again on every later call.
  KIT_LABEL(0x09a625f4);  // task_end_finish
  reg(R_A0) = word(SOUND_MANAGER_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(31, eboot::voice_layer_setting_call);
  psp_store_u8(word(FILE_SYSTEM_PTR) + FILE_SYSTEM_ERROR_MESSAGES_ON, 1);
  psp_store_u8(task() + GAME_TASK_FINISHED, 1);
  psp_store_u32(task() + GAME_TASK_NEXT_TASK, NEXT_TASK_END);

tail:
  KIT_LABEL(0x09a6262c);  // task_end_tail
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a62630);  // task_end_return
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
