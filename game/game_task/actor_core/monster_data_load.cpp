// The loading steps of a spawn group's actor whose kind's data is not in memory yet: its data
// slot record, its sound set and its monster overlay, one step per call without blocking, in
// step with the other players in network play; the last step completes its set-up.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 LOAD_STEP_COUNT = 6;
constexpr u32 MONSTER_OVERLAY_SLOT = 3;
constexpr u32 NO_OVERLAY = 0xFFFF;

u32 actor() { return reg(R_S0); }
u32 kind() { return psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE); }
u32 group() { return psp_load_u16(actor() + GAME_ACTOR_TASK_SLOT) & 0xFF; }
bool network_play() { return (word(word(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }
void advance(u32 by) { psp_store_u8(actor() + GAME_ACTOR_MODE, (reg(R_S1) + by) & 0xFF); }
void group_args() {
  reg(R_A0) = word(PLAY_STATE_PTR);
  reg(R_A1) = group();
}

}  // namespace

// 0x09ac49d8 actor_monster_data_load_step: a0 = the actor; its mode byte is the step. The actor in
// s0, the step read on entry in s1. The step routines are entries reached through the step table;
// each ends in 0x09ac4c20 (ra reloaded), which falls into 0x09ac4c24.
constexpr kit::frame_layout ACTOR_MONSTER_DATA_LOAD_STEP_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(actor_monster_data_load_step, inner(0x09ac4a10), inner(0x09ac4a58), inner(0x09ac4aa4),
            inner(0x09ac4b3c), inner(0x09ac4bbc), inner(0x09ac4c10), resume(0x09ac4c20), inner(0x09ac4c24));
KIT_BODY(actor_monster_data_load_step) {
  KIT_BEGIN(actor_monster_data_load_step);
  KIT_FRAME_OPEN(ACTOR_MONSTER_DATA_LOAD_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u8(actor() + GAME_ACTOR_MODE);
  if (reg(R_S1) < LOAD_STEP_COUNT) KIT_JUMP(word(LOAD_STEPS + 4 * reg(R_S1)));
  goto exit;

  KIT_LABEL(0x09ac4a10);  // step 0: the kind's data slot record asked for once the file system is idle
  reg(R_A0) = word(FILE_SYSTEM_PTR);
  KIT_CALL_TO_NOADDR(1, word(word(reg(R_A0)) + FILE_SYSTEM_VT_IS_BUSY));
  if (reg(R_V0) != 0) goto exit;
  reg(R_A0) = word(FILE_CACHE_PTR);
  reg(R_A1) = kind();
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, eboot::object_list_search);
  advance(1);
  goto exit;

  KIT_LABEL(0x09ac4a58);  // step 1: the record loaded, then the group's sound set
  reg(R_A0) = word(FILE_CACHE_PTR);
  reg(R_A1) = kind();
  KIT_CALL_NOADDR(3, eboot::record_halfword2_word4_match);
  if (reg(R_V0) == 0) goto exit;
  reg(R_A0) = word(SOUND_MANAGER_PTR);
  KIT_CALL_NOADDR(4, eboot::sound_manager_busy);
  if (reg(R_V0) != 0) goto exit;
  group_args();
  KIT_CALL_NOADDR(5, eboot::spawn_group_sound_set_request);
  advance(1);
  goto exit;

  KIT_LABEL(0x09ac4aa4);  // step 2: the overlay's read, or straight on for a kind without one
  reg(R_A0) = word(SOUND_MANAGER_PTR);
  KIT_CALL_NOADDR(6, eboot::sound_manager_busy);
  if (reg(R_V0) != 0) goto exit;
  group_args();
  KIT_CALL_NOADDR(7, eboot::spawn_group_overlay_id);
  if ((reg(R_V0) & 0xFFFF) != NO_OVERLAY) {
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = word(WORK_AREA_PTR);
    reg(R_A2) = MONSTER_OVERLAY_SLOT;
    KIT_CALL_NOADDR(8, eboot::overlay_slot_load_start);
    advance(1);
    goto exit;
  }
  advance(2);
  if (network_play()) {
    group_args();
    KIT_CALL_NOADDR(9, eboot::spawn_group_announce);
  }
  goto exit;

  KIT_LABEL(0x09ac4b3c);  // step 3: the overlay installed
  reg(R_A0) = word(WORK_AREA_PTR);
  KIT_CALL_NOADDR(10, eboot::overlay_slot_load_status);
  if (reg(R_V0) != 0) goto exit;
  group_args();
  KIT_CALL_NOADDR(11, eboot::spawn_group_overlay_id);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = word(WORK_AREA_PTR);
  reg(R_A2) = MONSTER_OVERLAY_SLOT;
  KIT_CALL_NOADDR(12, eboot::overlay_slot_load);
  advance(1);
  if (network_play()) {
    group_args();
    KIT_CALL_NOADDR(13, eboot::spawn_group_announce);
  }
  goto exit;

  KIT_LABEL(0x09ac4bbc);  // step 4: the other players ready for the group
  if (network_play()) {
    group_args();
    KIT_CALL_NOADDR(14, eboot::spawn_group_peers_ready);
    if (reg(R_V0) == 0) goto exit;
  }
  advance(1);
  goto exit;

  KIT_LABEL(0x09ac4c10);  // step 5: the set-up from the group's record, every call until it takes
  reg(R_A0) = word(TASK_ACTOR_SLOTS_PTR);
  reg(R_A1) = actor();
  KIT_CALL(0x09ac4c18, task_actor_reset_from_record);  // runs on into the exit (0x09ac4c20)
exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ac4c24);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
