// The mode that closes the scene after the end screens: once the file system is idle everything
// play loaded is released and the progress flags updated, one of two system-dialog flows runs,
// the screen fades and the task finishes with its next-task code.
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
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_memory.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/net_link.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

// The step number is checked against this count before it indexes the step table, so a step of 6
// or more gets the layer set-up and nothing else.
constexpr u32 SCENE_END_STEP_COUNT = 6;

constexpr u32 SCENE_LAYER = 9;
constexpr u32 SYSTEM_DIALOG_FLOW = 0x97C;        // u32; 0xFFFFFFFF selects flow a
// Step 5 decrements before it tests, so 20 gives exactly 20 calls: the first 19 leave 19 down to 1
// and the twentieth reaches 0.
constexpr u32 DIALOG_DELAY = 20;

constexpr u32 GAME_KIND_NO_PLAY_END = 7;
constexpr u32 REGISTRY_BLOCK_MENU = 9;
constexpr u32 PLAY_TEXTURE_SLOT = 43;
constexpr u32 PROGRESS_FLAG_LEVEL_UP = 203;
constexpr u32 PROGRESS_FLAG_FIRST_CLEAR = 96;
constexpr u32 PROGRESS_FLAG_FIRST_CLEAR_NOTE = 204;
constexpr u32 PROGRESS_FLAG_END_A = 427;
constexpr u32 PROGRESS_FLAG_END_B = 428;
constexpr u32 RECORD_FIRST_CLEAR = 11225;
// One number used with three calls in step 1: the bit is tested, and when it is clear it is set in
// one place and cleared in another.
constexpr u32 FIRST_CLEAR_BIT = 57;
constexpr u32 NEXT_TASK_HELD = 13;
constexpr u32 NEXT_TASK_FIRST_CLEAR = 14;
constexpr u32 NEXT_TASK_PLAIN = 10;
// Bit n stands for level n, so the mask covers levels 2 to 8, 10, 11 and 13. Levels 9 and 12 are
// left out and raise no flag.
constexpr u32 LEVELS_WORTH_A_FLAG = (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6) | (1u << 7) |
                                    (1u << 8) | (1u << 10) | (1u << 11) | (1u << 13);

// Valid only once the body has copied a0 into s1. Every helper that goes through it relies on s1
// surviving the calls made in between.
u32 task() { return reg(R_S1); }
u32 file_store() { return word(FILE_CACHE_PTR); }
u32 memory_object() { return word(MEMORY_OBJECT_PTR); }
u32 local_slot() { return psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX); }
// Only bit 0 of the work area's flags counts, and it is read from memory again at each use.
bool network_play() { return (word(word(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }
// The step table is consulted once, at the top of a call, so a new step takes effect on the next
// call and the rest of the current step still runs.
void set_step(u32 s) { psp_store_u32(task() + GAME_TASK_STEP, s); }
// Fills a0 and a1 only. Calls that take a third or fourth argument must set a2 and a3 themselves,
// or they pass on whatever was left there.
void args(u32 a0, u32 a1) {
  reg(R_A0) = a0;
  reg(R_A1) = a1;
}
// Leaves a3 at 1, as the two fades after the dialog need it. Step 1 wants 0 there and overwrites
// it after this call.
void fade_args() {
  reg(R_A0) = word(SCREEN_FADE_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 1;
}

}  // namespace

// The menu context's 2D layer prepared for the dialog: N numbers the calls within the body.
#define SCENE_LAYER_CALLS(N)                                       \
  do {                                                             \
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_LAYER, SCENE_LAYER);     \
    args(word(TEXT_SYSTEM_PTR), 0);                                \
    KIT_CALL_NOADDR(N##0, eboot::text_set_layer);                  \
    reg(R_A0) = reg(R_S0);                                         \
    KIT_CALL_NOADDR(N##1, eboot::ui_emit_2d_state);                \
  } while (0)

// 0x09a61b78 scene_end_mode: a0 = GameTask. A the task in s1, s0 (the MenuContext; the
// remote-player loop's slot in step 1). The step routines are entries reached through the step
// table; each ends in scene_end_tail (0x09a622e8, ra reloaded), which falls into scene_end_return
// (0x09a622ec).
constexpr kit::frame_layout SCENE_END_MODE_FRAME{16, {{R_RA, 0xC}, {R_S1, 0x8}, {R_S0, 0x4}}};
// Six of these are the step table's targets. 0x09a61df0 and 0x09a61e24 lie inside step 1, and the
// last two belong to the common tail. Entering at 0x09a61df0 expects the slot counter already in
// s0.
KIT_ENTRIES(scene_end_mode, inner(0x09a61bf0), inner(0x09a61c20), inner(0x09a61df0), inner(0x09a61e24),
            inner(0x09a62100), inner(0x09a62178), inner(0x09a62208), inner(0x09a622a0), resume(0x09a622e8),
            inner(0x09a622ec));
// One call runs the layer set-up and then at most one step. Steps 0, 2, 3 and 5 repeat over calls
// until their condition is met, step 1 runs once, and step 4 stays in place.
KIT_BODY(scene_end_mode) {
  KIT_BEGIN(scene_end_mode);
  KIT_FRAME_OPEN(SCENE_END_MODE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = word(MENU_CONTEXT_PTR);
  // Done before the dispatch, so it happens whatever the step is. The macro takes the MenuContext
  // from s0, which must be loaded first.
  SCENE_LAYER_CALLS(9);
  args(reg(R_S0), SCENE_LAYER);
  KIT_CALL_NOADDR(2, eboot::ge_texfilter_draw_by_kind);
  // The comparison is unsigned, so a step stored as a negative number also fails it and goes to
  // the tail instead of reading outside the table.
  if (word(task() + GAME_TASK_STEP) < SCENE_END_STEP_COUNT)
    KIT_JUMP(word(SCENE_END_STEPS + 4 * word(task() + GAME_TASK_STEP)));
  goto tail;

  KIT_LABEL(0x09a61bf0);  // scene_end_wait_reads: step 0
  reg(R_A0) = word(FILE_SYSTEM_PTR);
  // The object's first word points to its function table. a0 still holds the object and so serves
  // as the argument too.
  KIT_CALL_TO_NOADDR(3, word(word(reg(R_A0)) + FILE_SYSTEM_VT_IS_BUSY));
  // A nonzero answer leaves the step at 0 and the question is asked again on the next call; no
  // release starts before the file system reports idle.
  if (reg(R_V0) == 0) set_step(1);
  goto tail;

  // Step 1: the end of play. The end-of-play updates run unless the confirmation committed.
  KIT_LABEL(0x09a61c20);  // scene_end_release
  // Either condition skips the four updates together, but the releases below run in both cases.
  if (psp_load_u8(task() + GAME_TASK_END_COMMITTED) == 0 &&
      psp_load_u8(game_state() + GAME_STATE_MODE_BYTE) != GAME_KIND_NO_PLAY_END) {
    reg(R_A0) = word(RANK_SKIP_OBJECT_PTR);
    KIT_CALL_NOADDR(4, game_sub::gs_play_end_a);
    reg(R_A0) = word(GAME_SUB_RECORDS_PTR);
    KIT_CALL_NOADDR(5, game_sub::gs_play_end_b);
    reg(R_A0) = word(GAME_SUB_PROGRESS_PTR);
    KIT_CALL_NOADDR(6, game_sub::gs_play_end_c);
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(7, eboot::game_state_play_end_update);
  }
  if (word(word(MENU_CONTEXT_PTR) + MENU_CONTEXT_BLOCK9_IN_USE) != 0) {
    args(word(RESOURCE_REGISTRY_PTR), REGISTRY_BLOCK_MENU);
    KIT_CALL_NOADDR(8, eboot::res_registry_free_id);
  }
  reg(R_A0) = word(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(9, eboot::area_call_pair_a);
  reg(R_A0) = word(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(10, eboot::area_manager_clear);
  reg(R_A0) = word(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(11, eboot::area_stage_release);
  reg(R_A0) = word(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(12, eboot::area_block1_release);
  // Record 0 goes before the object manager's release, records 13 to 15 after it, and record 7
  // only after the player buffers. The trace test fixes this order.
  args(file_store(), 0);
  KIT_CALL_NOADDR(13, eboot::resource_record_release);
  reg(R_A0) = word(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(14, game_sub::object_manager_release_all);
  args(file_store(), 13);
  KIT_CALL_NOADDR(15, eboot::resource_record_release);
  args(file_store(), 14);
  KIT_CALL_NOADDR(16, eboot::resource_record_release);
  args(file_store(), 15);
  KIT_CALL_NOADDR(17, eboot::resource_record_release);
  reg(R_A0) = task();
  KIT_CALL_NOADDR(18, task_msg_file_release);
  reg(R_A0) = word(PLAY_STATE_PTR);
  KIT_CALL_NOADDR(19, eboot::play_condition_check);
  // v0 is still the answer of play_condition_check. All three conditions must hold; a game kind of
  // 7 does not prevent this release, although it skipped the updates above.
  if (reg(R_V0) != 0 && !network_play() && psp_load_u8(task() + GAME_TASK_END_COMMITTED) == 0) {
    KIT_CALL_NOADDR(20, eboot::player_file_1517_release);
    reg(R_A0) = word(PLAYER_MANAGER_PTR);
    KIT_CALL_NOADDR(21, eboot::players_buffer_release);
  }
  args(file_store(), 7);
  KIT_CALL_NOADDR(22, eboot::resource_record_release);
  reg(R_A0) = memory_object();
  KIT_CALL_NOADDR(23, eboot::resource_release_slot);
  reg(R_A0) = memory_object();
  KIT_CALL_NOADDR(24, eboot::model_kind2_release);
  reg(R_A0) = memory_object();
  KIT_CALL_NOADDR(25, eboot::model_list0_destroy);
  // A zero byte releases all players and the models and jumps over the slot loop. Otherwise only
  // the other players' slots go, and the memory block and kind 1 models are not released here.
  if (psp_load_u8(memory_object() + MODEL_MEMORY_KEEP_REGION_A) == 0) {
    reg(R_A0) = word(PLAYER_MANAGER_PTR);
    KIT_CALL_NOADDR(26, eboot::players_release_all);
    reg(R_A0) = memory_object();
    KIT_CALL_NOADDR(27, eboot::memory_block2_release);
    reg(R_A0) = memory_object();
    KIT_CALL_NOADDR(28, eboot::memory_models_release_kind1);
    goto release_rest;
  }
  // From here s0 is the slot counter and no longer the MenuContext. It sits in a saved register
  // because it has to outlive the release calls in the loop.
  reg(R_S0) = 0;

  KIT_LABEL(0x09a61df0);  // scene_end_remote_players: every player slot but the local one
  while (reg(R_S0) < 4) {
    // With local slot 2, slots 0, 1 and 3 are released, in that order.
    if (reg(R_S0) != local_slot()) {
      args(word(PLAYER_MANAGER_PTR), reg(R_S0));
      KIT_CALL_NOADDR(29, eboot::player_release_slot);
    }
    reg(R_S0) += 1;
  }

release_rest:
  KIT_LABEL(0x09a61e24);  // scene_end_release_rest
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(30, eboot::players_file_entries_release);
  reg(R_A0) = word(TASK_ACTOR_SLOTS_PTR);
  KIT_CALL_NOADDR(31, task_destroy_all_actors);
  reg(R_A0) = file_store();
  KIT_CALL_NOADDR(32, eboot::file_store_release_9_to_12);
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(33, eboot::players_object_list_insert);
  // Slot 0 needs no move. The ended byte lets the move happen even when the network flag is off:
  // flag 0, ended 1 and local slot 1 give a move from 0 to 1.
  if ((network_play() || psp_load_u8(word(NET_OBJECT_PTR) + NET_LINK_ENDED) != 0) && local_slot() != 0) {
    reg(R_A0) = memory_object();
    reg(R_A1) = 0;
    reg(R_A2) = local_slot();
    KIT_CALL_NOADDR(34, eboot::memory_model_group_move);
  }
  args(word(SOUND_MANAGER_PTR), 0);
  KIT_CALL_NOADDR(35, eboot::sound_record_reset);
  // Narrower than the test above: the reset needs the network flag on and the ended byte still 0,
  // whatever the local slot is.
  if (network_play() && psp_load_u8(word(NET_OBJECT_PTR) + NET_LINK_ENDED) == 0) {
    reg(R_A0) = word(NET_OBJECT_PTR);
    KIT_CALL_NOADDR(36, eboot::net_link_end_reset);
  }
  reg(R_A0) = file_store();
  KIT_CALL_NOADDR(37, eboot::file_store_pool_reset);
  args(word(TEXTURE_SLOT_TABLE_PTR), PLAY_TEXTURE_SLOT);
  // The trace test sees this call arrive at texture_slot_free for slot 43.
  KIT_CALL_NOADDR(38, eboot::texture_slot_upload);

  // The progress flags that depend on the finished play; the old level is kept in s0.
  reg(R_S0) = psp_load_u16(game_state() + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROGRESS_LEVEL);
  reg(R_A0) = word(ID_CONDITION_OBJECT_PTR);
  // The level is compared across this call, so the old value must be in s0 before it and the new
  // one read after it.
  KIT_CALL_NOADDR(39, game_sub::id_condition_set_1208);
  {
    const u32 level = psp_load_u16(game_state() + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROGRESS_LEVEL);
    // The check against 32 keeps the shift defined. Going from 1 to 2 sets the flag; going from 8
    // to 9 does not, since bit 9 of the mask is clear.
    if (level != reg(R_S0) && level < 32 && ((LEVELS_WORTH_A_FLAG >> level) & 1) != 0) {
      args(game_state(), PROGRESS_FLAG_LEVEL_UP);
      KIT_CALL_NOADDR(40, eboot::progress_flag_set);
    }
  }
  args(game_state(), RECORD_FIRST_CLEAR);
  KIT_CALL_NOADDR(41, eboot::record_id_flag_test);
  // Cleared on every pass so that step 4 never sees an older result. The store leaves v0 alone, so
  // the record test's answer is still there below.
  psp_store_u32(task() + GAME_TASK_PROGRESS_RESULT, 0);
  // Only the low byte is compared: 0x101 counts as 1, while 2 does not.
  if ((reg(R_V0) & 0xFF) == 1) {
    args(game_state(), PROGRESS_FLAG_FIRST_CLEAR);
    KIT_CALL_NOADDR(42, eboot::progress_flag_test);
    // Flag 96 makes this a one-time event. Once it is set, later scene ends stop here and the
    // result stays 0.
    if (reg(R_V0) == 0) {
      args(game_state(), PROGRESS_FLAG_FIRST_CLEAR);
      KIT_CALL_NOADDR(43, eboot::progress_flag_set);
      psp_store_u32(task() + GAME_TASK_PROGRESS_RESULT, 1);
      args(game_state(), FIRST_CLEAR_BIT);
      KIT_CALL_NOADDR(44, eboot::game_state_bit_test);
      if ((reg(R_V0) & 0xFF) == 0) {
        args(game_state(), FIRST_CLEAR_BIT);
        KIT_CALL_NOADDR(45, eboot::game_state_bit_6ade8_set);
        args(game_state(), FIRST_CLEAR_BIT);
        KIT_CALL_NOADDR(46, eboot::game_state_listed_bit_clear);
        args(game_state(), PROGRESS_FLAG_FIRST_CLEAR_NOTE);
        KIT_CALL_NOADDR(47, eboot::progress_flag_set);
      }
    }
  }
  KIT_CALL_NOADDR(48, game_sub::game_state_end_marks_clear);
  args(game_state(), PROGRESS_FLAG_END_A);
  KIT_CALL_NOADDR(49, eboot::progress_flag_clear);
  args(game_state(), PROGRESS_FLAG_END_B);
  KIT_CALL_NOADDR(50, eboot::progress_flag_clear);
  fade_args();
  // Must follow fade_args, which has just put 1 here.
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(51, eboot::screen_fade_start);
  reg(R_A0) = word(SAVEDATA_SYSTEM_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(52, eboot::resource_block_setup);
  // 0xFFFFFFFF leads to flow a in step 2, and any other value, 0 included, to flow b in step 3.
  set_step(word(word(SAVEDATA_SYSTEM_PTR) + SYSTEM_DIALOG_FLOW) == 0xFFFFFFFF ? 2 : 3);
  goto tail;

  KIT_LABEL(0x09a62100);  // scene_end_dialog_a: step 2, ends on a result of 1 or 2
  reg(R_S0) = word(MENU_CONTEXT_PTR);
  // The set-up at the top of this call has already run, so the layer is prepared twice in each
  // dialog step.
  SCENE_LAYER_CALLS(53);
  reg(R_A0) = word(SAVEDATA_SYSTEM_PTR);
  KIT_CALL_NOADDR(54, eboot::system_dialog_flow_a);
  if (reg(R_V0) != 1 && reg(R_V0) != 2) goto tail;
  goto dialog_done;

  KIT_LABEL(0x09a62178);  // scene_end_dialog_b: step 3; a result of 1 runs the dialog 20 calls more
  reg(R_S0) = word(MENU_CONTEXT_PTR);
  SCENE_LAYER_CALLS(55);
  reg(R_A0) = word(SAVEDATA_SYSTEM_PTR);
  KIT_CALL_NOADDR(56, eboot::system_dialog_flow_b);
  // The buffers are not freed on this path, because step 5 goes on calling the same flow.
  if (reg(R_V0) == 1) {
    psp_store_u32(task() + GAME_TASK_COUNTDOWN, DIALOG_DELAY);
    set_step(5);
    goto tail;
  }
  if (reg(R_V0) != 2) goto tail;

// Shared by both results of flow a and by result 2 of flow b. Result 1 of flow b does the same
// work at the end of step 5.
dialog_done:
  reg(R_A0) = word(SAVEDATA_SYSTEM_PTR);
  KIT_CALL_NOADDR(57, eboot::resource_free_by_block);
  set_step(4);
  fade_args();
  KIT_CALL_NOADDR(58, eboot::screen_fade_start);
  goto tail;

  // Step 4: the finish flag and the next-task code, stored again on every later call.
  KIT_LABEL(0x09a62208);  // scene_end_finish
  psp_store_u32(game_state() + GAME_STATE_FLAGS, word(game_state() + GAME_STATE_FLAGS) & ~GAME_STATE_FLAG_PLAYING);
  psp_store_u8(word(FILE_SYSTEM_PTR) + FILE_SYSTEM_ERROR_MESSAGES_ON, 1);
  psp_store_u8(task() + GAME_TASK_FINISHED, 1);
  // The held flag wins over a first clear: flags 0x204 with result 1 give code 13, 0x200 with
  // result 1 give 14, and no flags with result 2 give 10.
  if ((word(game_state() + GAME_STATE_FLAGS) & GAME_STATE_FLAG_HELD) != 0)
    psp_store_u32(task() + GAME_TASK_NEXT_TASK, NEXT_TASK_HELD);
  else if (word(task() + GAME_TASK_PROGRESS_RESULT) == 1)
    psp_store_u32(task() + GAME_TASK_NEXT_TASK, NEXT_TASK_FIRST_CLEAR);
  else
    psp_store_u32(task() + GAME_TASK_NEXT_TASK, NEXT_TASK_PLAIN);
  goto tail;

  // Step 5: the dialog's last calls. The flow runs before the countdown's end frees its work
  // buffers, so that its last call never reads freed memory.
  KIT_LABEL(0x09a622a0);  // scene_end_delay
  psp_store_u32(task() + GAME_TASK_COUNTDOWN, word(task() + GAME_TASK_COUNTDOWN) - 1);
  reg(R_A0) = word(SAVEDATA_SYSTEM_PTR);
  KIT_CALL_NOADDR(59, eboot::system_dialog_flow_b);
  // The comparison is signed, so a countdown already at or below zero ends now. 0xFFFFFFF0 becomes
  // -17 and finishes instead of counting down through billions of calls.
  if (kit::slt(0, word(task() + GAME_TASK_COUNTDOWN))) goto tail;
  reg(R_A0) = word(SAVEDATA_SYSTEM_PTR);
  KIT_CALL_NOADDR(60, eboot::resource_free_by_block);
  set_step(4);
  fade_args();
  KIT_CALL(0x09a622e0, eboot::screen_fade_start);  // runs on into scene_end_tail (0x09a622e8)
tail:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a622ec);  // scene_end_return
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef SCENE_LAYER_CALLS

}  // namespace game::game_task
