// The new game record's start flags and the test for a typed text that holds nothing but
// spaces. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

#include "game_records/eboot/globals.h"

namespace game::edit_task {

using kit::reg;

namespace {

// edit_set_start_flags' frame: ra at +12.
constexpr u32 FLAGS_FRAME = 16, FLAGS_SAVE_RA = 12;
constexpr u16 CODE_END = 0, CODE_SPACE = 0x0020;

void flag_args(u32 flag) {
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = flag;
}

}  // namespace

// 0x09a65430 edit_set_start_flags
constexpr kit::frame_layout EDIT_SET_START_FLAGS_FRAME{FLAGS_FRAME, {{R_RA, FLAGS_SAVE_RA}}};
KIT_BODY(edit_set_start_flags) {
  KIT_ENTER(edit_set_start_flags);
  KIT_FRAME_OPEN(EDIT_SET_START_FLAGS_FRAME);
  // Flags already set stay set: nothing here tests or clears one.
  flag_args(383);
  KIT_CALL_NOADDR(1, eboot::progress_flag_set);
  flag_args(19);
  KIT_CALL_NOADDR(2, eboot::progress_flag_set);
  flag_args(24);
  KIT_CALL_NOADDR(3, eboot::progress_flag_set);
  flag_args(81);
  KIT_CALL_NOADDR(4, eboot::progress_flag_set);
  flag_args(43);
  KIT_CALL_NOADDR(5, eboot::progress_flag_set);
  flag_args(28);
  KIT_CALL_NOADDR(6, eboot::progress_flag_set);
  flag_args(1);
  KIT_CALL_NOADDR(7, eboot::progress_flag_set);
  flag_args(3);
  KIT_CALL_NOADDR(8, eboot::progress_flag_set);
  flag_args(367);
  KIT_CALL_NOADDR(9, eboot::progress_flag_set);
  flag_args(10);
  KIT_CALL_NOADDR(10, eboot::progress_flag_set);
  flag_args(12);
  KIT_CALL_NOADDR(11, eboot::progress_flag_set);
  KIT_FRAME_RETURN();
}

// 0x09a660c8 edit_text_is_blank
// a1 walks the string (a0 is ignored); v0 holds the answer at the return entry.
KIT_ENTRIES(edit_text_is_blank, inner(0x09a660d8), inner(0x09a660f8));
KIT_BODY(edit_text_is_blank) {
  KIT_BEGIN(edit_text_is_blank);
  reg(R_V0) = 1;
  if (psp_load_u16(reg(R_A1)) == CODE_END) KIT_JUMP(0x09a660f8);
  KIT_LABEL(0x09a660d8);  // one code a pass, a1 at a code that is not the end
  for (;;) {
    if (psp_load_u16(reg(R_A1)) != CODE_SPACE) {
      reg(R_V0) = 0;
      break;
    }
    reg(R_A1) = kit::add(reg(R_A1), 2);
    if (psp_load_u16(reg(R_A1)) == CODE_END) {
      reg(R_V0) = 1;
      break;
    }
  }
  KIT_LABEL(0x09a660f8);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::edit_task
