// The new record's completion flags: a progress flag for each fixed list of record ids whose
// every id passes its test. Flags are only set, never cleared. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

#include "game_records/edit_task/globals.h"
#include "game_records/eboot/globals.h"

namespace game::edit_task {

using kit::reg;

namespace {

// The frame: s0 (the entry index) at +4, s1 (the check passed so far) at +8, ra at +12.
constexpr u32 DONE_FRAME = 16, DONE_SAVE_S0 = 4, DONE_SAVE_S1 = 8, DONE_SAVE_RA = 12;
constexpr u32 GATE_ID = 10501;  // list 1 counts only once this id is flagged

void id_test_args(u32 id) {
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = id;
}
void sum_args(u32 id, u32 at_least) {
  id_test_args(id);
  reg(R_A2) = at_least;
}
void flag_args(u32 flag) {
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = flag;
}
bool failed() { return (reg(R_V0) & 0xFF) == 0; }

}  // namespace

// 0x09a65258 edit_completion_flags_update
// a0 is not read. The loop heads are the entries 0x09a6529c (list 1), 0x09a65300 (list 2),
// 0x09a65360 (list 3) and 0x09a653c0 (list 4); 0x09a652d0 is list 1's flag step.
constexpr kit::frame_layout EDIT_COMPLETION_FLAGS_UPDATE_FRAME{
    DONE_FRAME, {{R_RA, DONE_SAVE_RA}, {R_S0, DONE_SAVE_S0}, {R_S1, DONE_SAVE_S1}}};
KIT_ENTRIES(edit_completion_flags_update, inner(0x09a6529c), inner(0x09a652d0), inner(0x09a65300),
            inner(0x09a65360), inner(0x09a653c0));
KIT_BODY(edit_completion_flags_update) {
  KIT_BEGIN(edit_completion_flags_update);
  KIT_FRAME_OPEN(EDIT_COMPLETION_FLAGS_UPDATE_FRAME);
  // List 1: 50 byte ids with a record sum of at least 2, behind the gate id.
  id_test_args(GATE_ID);
  KIT_CALL_NOADDR(1, eboot::record_id_flag_test);
  reg(R_S1) = failed() ? 0 : 1;
  reg(R_S0) = 0;
  if (reg(R_S1) != 0) {
    KIT_LABEL(0x09a6529c);
    while (reg(R_S0) < 50) {
      sum_args(psp_load_u8(EDIT_COMPLETION_LIST_1 + reg(R_S0)), 2);
      KIT_CALL_NOADDR(2, eboot::record_sum_at_least);
      if (failed()) {
        reg(R_S1) = 0;
        break;
      }
      reg(R_S0) = kit::add(reg(R_S0), 1);
    }
  }
  KIT_LABEL(0x09a652d0);
  if (reg(R_S1) != 0) {
    flag_args(207);
    KIT_CALL_NOADDR(3, eboot::progress_flag_set);
  }
  // List 2: 76 halfword ids, each flagged.
  reg(R_S1) = 1;
  reg(R_S0) = 0;
  KIT_LABEL(0x09a65300);
  while (reg(R_S0) < 76) {
    id_test_args(psp_load_u16(EDIT_COMPLETION_LIST_2 + 2 * reg(R_S0)));
    KIT_CALL_NOADDR(4, eboot::record_id_flag_test);
    if (failed()) {
      reg(R_S1) = 0;
      break;
    }
    reg(R_S0) = kit::add(reg(R_S0), 1);
  }
  if (reg(R_S1) != 0) {
    flag_args(208);
    KIT_CALL_NOADDR(5, eboot::progress_flag_set);
  }
  // List 3: 34 halfword ids, each flagged.
  reg(R_S1) = 1;
  reg(R_S0) = 0;
  KIT_LABEL(0x09a65360);
  while (reg(R_S0) < 34) {
    id_test_args(psp_load_u16(EDIT_COMPLETION_LIST_3 + 2 * reg(R_S0)));
    KIT_CALL_NOADDR(6, eboot::record_id_flag_test);
    if (failed()) {
      reg(R_S1) = 0;
      break;
    }
    reg(R_S0) = kit::add(reg(R_S0), 1);
  }
  if (reg(R_S1) != 0) {
    flag_args(210);
    KIT_CALL_NOADDR(7, eboot::progress_flag_set);
  }
  // List 4: 7 byte ids with a record sum of at least 10.
  reg(R_S1) = 1;
  reg(R_S0) = 0;
  KIT_LABEL(0x09a653c0);
  while (reg(R_S0) < 7) {
    sum_args(psp_load_u8(EDIT_COMPLETION_LIST_4 + reg(R_S0)), 10);
    KIT_CALL_NOADDR(8, eboot::record_sum_at_least);
    if (failed()) {
      reg(R_S1) = 0;
      break;
    }
    reg(R_S0) = kit::add(reg(R_S0), 1);
  }
  if (reg(R_S1) != 0) {
    flag_args(218);
    KIT_CALL_NOADDR(9, eboot::progress_flag_set);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::edit_task
