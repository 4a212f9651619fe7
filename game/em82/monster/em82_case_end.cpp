// The common end of the em82 effect-timeline cases: the two end hooks, then the release of the
// motion-event handler's 64-byte frame (ra +12, s1 +8, s0 +4) and the return to its caller. The
// cases jump here with the actor in s1. Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em82.h"

namespace game::em82 {
namespace {

using kit::reg;

constexpr u32 HANDLER_FRAME = 64, HANDLER_S0 = 4, HANDLER_S1 = 8, HANDLER_RA = 12;

}  // namespace

// 0x09d2c7c4 psp_func_09D2C7C4: a0 = the actor, then 0x09d2c7c8 the first hook with a0 as it is;
// 0x09d2c7d0 (em82_case_end) a0 = the actor, 0x09d2c7d4 (em82_case_end_restore) the second hook
// with a0 as it is, whose return 0x09d2c7dc restores and releases the handler's frame.
KIT_ENTRIES(psp_func_09D2C7C4, inner(0x09d2c7c8), inner(0x09d2c7d0), inner(0x09d2c7d4), inner(0x09d2c7dc));
KIT_BODY(psp_func_09D2C7C4) {
  KIT_BEGIN(psp_func_09D2C7C4);
  reg(R_A0) = reg(R_S1);
  KIT_LABEL(0x09d2c7c8);
  KIT_CALL(0x09d2c7c8, em82_end_hook_1);
  reg(R_A0) = reg(R_S1);
  KIT_LABEL(0x09d2c7d4);
  KIT_CALL(0x09d2c7d4, em82_end_hook_2);
  kit::restore(R_RA, HANDLER_RA);
  kit::restore(R_S1, HANDLER_S1);
  kit::restore(R_S0, HANDLER_S0);
  kit::frame_close(HANDLER_FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em82
