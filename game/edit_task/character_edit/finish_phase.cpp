// The character creation's finish phase: on its first frame the once-per-save money bonus, the
// first-time latch and (unless the character came from the older save layout) the starting
// equipment; then, once the fade is over, everything the edit screen held given back, and the
// task ends for task 10 or the phase starts again. The front-end backdrop stays drawn meanwhile.
// Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/demo_sub.h"
#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

#include "game/edit_task/character_edit/edit_common.h"
#include "game_records/edit_task/edit_task.h"
#include "game_records/edit_task/globals.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::edit_task {

using kit::reg;

namespace {

// The 32-byte frame: s0 (the task) +0x0C, ra +0x10, the request local +0x14..+0x1C.
constexpr u32 FRAME = 32, SAVE_S0 = 0x0C, SAVE_RA = 0x10, LOCAL = 0x14;
constexpr u32 BACKGROUND_IMAGE = 2;
constexpr u32 FLAG_BONUS_PAID = 202, FLAG_TO_TASK_10 = 99;
constexpr u32 BONUS_SAVE_BIT = 0x1000000, BONUS = 3000;
constexpr u32 RELEASED = 0xFF, NEXT_TASK = 10;
constexpr u32 SCREEN_DATA_ENTRY = 7;

u32 memory_object() { return psp_load_u32(MEMORY_OBJECT_PTR); }

}  // namespace

// A piece of starting equipment into the box, then equipped from the entry it took.
#define FINISH_EQUIPMENT(N, KIND, ID)                 \
  reg(R_A0) = game_state();                           \
  reg(R_A1) = (KIND);                                 \
  reg(R_A2) = (ID);                                   \
  reg(R_A3) = 0;                                      \
  KIT_CALL_NOADDR(N##1, eboot::equip_box_add);        \
  reg(R_A1) = reg(R_V0);                              \
  reg(R_A0) = game_state();                           \
  KIT_CALL_NOADDR(N##2, eboot::equip_slot_assign)

// 0x09a61948 edit_finish_phase: a0 the task. Step 0 the first frame, 1 the wait for the fade and
// the release; any other step only draws.
constexpr kit::frame_layout EDIT_FINISH_PHASE_FRAME{FRAME, {{R_RA, SAVE_RA}, {R_S0, SAVE_S0}}};
KIT_BODY(edit_finish_phase) {
  KIT_BEGIN(edit_finish_phase);
  KIT_FRAME_OPEN(EDIT_FINISH_PHASE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step() == 0) {
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(1, eboot::save_byte_44bd_reset);
    KIT_CALL_NOADDR_WITH(2, eboot::progress_flag_test, game_state(), FLAG_BONUS_PAID);
    if (reg(R_V0) == 0 && (psp_load_u32(game_state() + GAME_STATE_SAVE_FLAG_LAST) & BONUS_SAVE_BIT) != 0) {
      reg(R_A0) = game_state();
      reg(R_A1) = BONUS;
      KIT_CALL_NOADDR(3, eboot::second_balance_add_clamped);
      reg(R_A0) = game_state();
      reg(R_A1) = FLAG_BONUS_PAID;
      KIT_CALL_NOADDR(4, eboot::progress_flag_set);
    }
    // Only a character taken over from the older save layout has both bytes set.
    if (task_byte(EDIT_TASK_IMPORT_MODE) == 0 || task_byte(EDIT_TASK_IMPORT_VARIANT) == 0) {
      FINISH_EQUIPMENT(5, 2, 242);
      FINISH_EQUIPMENT(6, 3, 237);
      FINISH_EQUIPMENT(7, 4, 236);
      FINISH_EQUIPMENT(8, 0, 235);
      reg(R_A0) = game_state();
      KIT_CALL_NOADDR(9, eboot::equipped_copies_rebuild);
    }
    set_step(kit::add(step(), 1));
  } else if (step() == 1 && fade_idle()) {
    reg(R_A0) = memory_object();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(10, eboot::model_pool_release_slot0);
    reg(R_A0) = memory_object();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(11, eboot::model_pool_release_slot0);
    reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
    reg(R_A1) = SCREEN_DATA_ENTRY;
    KIT_CALL_NOADDR(12, eboot::resource_record_release);
    KIT_CALL_NOADDR_WITH(13, eboot::model_pool_region_b_close, memory_object());
    KIT_CALL_NOADDR_WITH(14, eboot::model_pool_slots_clear_b, memory_object());
    KIT_CALL_NOADDR_WITH(15, eboot::model_pool_reset, memory_object());
    reg(R_A0) = psp_load_u32(FE_RESOURCE_STATE_PTR);
    KIT_CALL_NOADDR(16, demo_sub::fe_res_free);
    psp_store_u8(game_state() + GAME_STATE_PENDING_EVENT, RELEASED);
    KIT_CALL_NOADDR_WITH(17, eboot::progress_flag_test, game_state(), FLAG_TO_TASK_10);
    if (reg(R_V0) != 0) {
      set_task_byte(GAME_PROCESS_RUN_STATE, 1);
      set_task_word(GAME_PROCESS_NEXT_KIND, NEXT_TASK);
    } else {
      set_step(0);
      EDIT_REQUEST(18, R_S0, LOCAL, EDIT_REQUEST_FINISH_AGAIN);
    }
    goto done;
  }
  reg(R_A0) = psp_load_u32(FE_RESOURCE_STATE_PTR);
  reg(R_A1) = BACKGROUND_IMAGE;
  KIT_CALL_NOADDR(19, demo_sub::fe_draw_image_a);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::edit_task
