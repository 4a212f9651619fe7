// The new record's id-list flags: a flag for each of the game's id lists whose ids are all
// recorded. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

#include "game_records/eboot/globals.h"

namespace game::edit_task {

using kit::reg;

namespace {

// The frame: s0 (the list index) at +8, ra at +12.
constexpr u32 LIST_FRAME = 16, LIST_SAVE_S0 = 8, LIST_SAVE_RA = 12;
constexpr u32 FIRST_LISTS = 9, FIRST_FLAG = 470, SECOND_LISTS = 11, SECOND_FLAG = 479;

void list_args() {
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S0);
}
void flag_args(u32 first_flag) {
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = kit::add(first_flag, reg(R_S0));
}

}  // namespace

// 0x09a662b0 edit_id_list_flags_update
// a0 is not read; flags are only set, never cleared.
constexpr kit::frame_layout EDIT_ID_LIST_FLAGS_UPDATE_FRAME{LIST_FRAME, {{R_RA, LIST_SAVE_RA}, {R_S0, LIST_SAVE_S0}}};
KIT_ENTRIES(edit_id_list_flags_update, inner(0x09a662c8), inner(0x09a66314), inner(0x09a66354));
KIT_BODY(edit_id_list_flags_update) {
  KIT_BEGIN(edit_id_list_flags_update);
  KIT_FRAME_OPEN(EDIT_ID_LIST_FLAGS_UPDATE_FRAME);
  reg(R_S0) = 0;
  KIT_LABEL(0x09a662c8);  // first family, list s0
  while (reg(R_S0) < FIRST_LISTS) {
    list_args();
    KIT_CALL_NOADDR(1, eboot::id_list_all_recorded_a);
    if ((reg(R_V0) & 0xFF) == 1) {
      flag_args(FIRST_FLAG);
      KIT_CALL_NOADDR(2, eboot::progress_flag_set);
    }
    reg(R_S0) = kit::add(reg(R_S0), 1);
  }
  reg(R_S0) = 0;
  KIT_LABEL(0x09a66314);  // second family, list s0
  while (reg(R_S0) < SECOND_LISTS) {
    list_args();
    KIT_CALL_NOADDR(3, eboot::id_list_all_recorded_b);
    if ((reg(R_V0) & 0xFF) == 1) {
      flag_args(SECOND_FLAG);
      KIT_CALL_NOADDR(4, eboot::progress_flag_set);
    }
    reg(R_S0) = kit::add(reg(R_S0), 1);
  }
  KIT_LABEL(0x09a66354);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::edit_task
