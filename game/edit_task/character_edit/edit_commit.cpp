// The edit screen's commit of a taken-over character (the finishing flag and answer, and for an
// imported character its data, flags, starting equipment and record updates) and its release of
// the screen's memory and model resources. Both run for one frame in edit_phase's frame with s2
// the task and end without the common end's redraw. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

#include "game/edit_task/character_edit/edit_common.h"
#include "game_records/edit_task/edit_task.h"
#include "game_records/edit_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"

namespace game::edit_task {

using kit::reg;

namespace {

// edit_phase's frame: the request local at +0x20.
constexpr u32 LOCAL = 0x20;
constexpr u32 FLAG_NONE_EQUIPPED = 2, FLAG_CREATED = 44, FLAG_IMPORTED = 99, FLAG_FIRST = 0;
constexpr u32 FLAG_START = 235, FLAG_EVENTS = 203, FLAG_LEVEL_7 = 239, FLAG_LEVEL_8 = 238;
constexpr u32 ANSWER_SET = 2;
constexpr u32 MARKED_ITEM_A = 832, MARKED_ITEM_B = 833;
constexpr u32 SCREEN_DATA_ENTRY = 7;

u32 game_state() { return psp_load_u32(GAME_STATE_PTR); }
u32 memory_object() { return psp_load_u32(MEMORY_OBJECT_PTR); }
void set_task_step(u32 v) { psp_store_u32(reg(R_S2) + EDIT_TASK_STEP, v); }
u32 level() { return psp_load_u16(game_state() + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROGRESS_LEVEL); }

}  // namespace

// progress_flag_set(GameState, FLAG).
#define COMMIT_FLAG_SET(N, FLAG)         \
  reg(R_A0) = game_state();              \
  reg(R_A1) = (FLAG);                    \
  KIT_CALL_NOADDR(N, eboot::progress_flag_set)

// A piece of starting equipment into the first free entry of the equipment box.
#define COMMIT_EQUIPMENT(N, KIND, ID)    \
  reg(R_A0) = game_state();              \
  reg(R_A1) = (KIND);                    \
  reg(R_A2) = (ID);                      \
  reg(R_A3) = 0;                         \
  KIT_CALL_NOADDR(N, eboot::equip_box_add)

// The menu library's records of ITEM marked when the character holds its item flag.
#define COMMIT_MARKED_ITEM(N, ITEM)                                  \
  reg(R_A0) = game_state() + GAME_STATE_CHARACTER;                   \
  reg(R_A1) = (ITEM);                                                \
  KIT_CALL_NOADDR(N##1, eboot::item_flag_bit_test);                  \
  if (reg(R_V0) != 0) {                                              \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                      \
    reg(R_A1) = (ITEM);                                              \
    KIT_CALL_NOADDR(N##2, eboot::id_table_bits_set);                 \
  }

// The screen's memory object call F on the memory object.
#define RELEASE_CALL(N, F)              \
  reg(R_A0) = memory_object();          \
  KIT_CALL_NOADDR(N, eboot::F)

// 0x09a607dc edit_step_commit: flag 44 and the answer 2; with IMPORT_VARIANT the imported data
// merged, the flags of an imported character, the starting equipment unless flag 2 is set, the
// event flags, the completion and id-list flags; then one redraw, step 0 and the commit's request.
KIT_BODY(edit_step_commit) {
  KIT_BEGIN(edit_step_commit);
  COMMIT_FLAG_SET(1, FLAG_CREATED);
  psp_store_u16(game_state() + GAME_STATE_CREATION_ANSWER, ANSWER_SET);
  if (psp_load_u8(reg(R_S2) + EDIT_TASK_IMPORT_VARIANT) != 0) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(2, edit_import_apply);
    COMMIT_FLAG_SET(3, FLAG_IMPORTED);
    COMMIT_FLAG_SET(4, FLAG_FIRST);
    COMMIT_FLAG_SET(5, FLAG_CREATED);
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(6, edit_set_start_flags);
    COMMIT_FLAG_SET(7, FLAG_START);
    reg(R_A0) = game_state();
    reg(R_A1) = FLAG_NONE_EQUIPPED;
    KIT_CALL_NOADDR(8, eboot::progress_flag_test);
    if (reg(R_V0) == 0) {
      COMMIT_EQUIPMENT(9, 2, 242);
      COMMIT_EQUIPMENT(10, 3, 237);
      COMMIT_EQUIPMENT(11, 4, 236);
      COMMIT_EQUIPMENT(12, 0, 235);
    }
    reg(R_A0) = game_state();
    reg(R_A1) = FLAG_NONE_EQUIPPED;
    KIT_CALL_NOADDR(13, eboot::progress_flag_clear);
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(14, eboot::event_flags_init);
    COMMIT_FLAG_SET(15, FLAG_EVENTS);
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(16, edit_completion_flags_update);
    if (level() >= 7) {
      COMMIT_FLAG_SET(17, FLAG_LEVEL_7);
    }
    if (level() >= 8) {
      COMMIT_FLAG_SET(18, FLAG_LEVEL_8);
    }
    COMMIT_MARKED_ITEM(19, MARKED_ITEM_A);
    COMMIT_MARKED_ITEM(20, MARKED_ITEM_B);
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(21, edit_id_list_flags_update);
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(22, edit_screen_draw);
  set_task_step(0);
  EDIT_REQUEST(23, R_S2, LOCAL, EDIT_REQUEST_COMMIT);
  KIT_TAIL(edit_phase_tail_ra);  // drawn already
  KIT_END();
}

// 0x09a60c88 edit_step_release: both region slots, the screen data's resource record, the model
// area, the model slots and the object lists given back; step 0 and the release's request, no
// redraw.
KIT_BODY(edit_step_release) {
  KIT_BEGIN(edit_step_release);
  reg(R_A1) = 0;
  RELEASE_CALL(1, model_pool_release_slot0);
  reg(R_A1) = 1;
  RELEASE_CALL(2, model_pool_release_slot0);
  reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
  reg(R_A1) = SCREEN_DATA_ENTRY;
  KIT_CALL_NOADDR(3, eboot::resource_record_release);
  RELEASE_CALL(4, model_pool_region_b_close);
  RELEASE_CALL(5, model_pool_slots_clear_b);
  RELEASE_CALL(6, model_pool_reset);
  set_task_step(0);
  EDIT_REQUEST(7, R_S2, LOCAL, EDIT_REQUEST_RELEASE);
  KIT_TAIL(edit_phase_tail_ra);
  KIT_END();
}

}  // namespace game::edit_task
