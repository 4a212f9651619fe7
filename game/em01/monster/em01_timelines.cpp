// The shared exits of the em01 timeline dispatcher's cases: the case without cues
// and the exit chain that releases the dispatcher's 16-byte frame and returns to the dispatcher's
// caller. The dispatcher (0x09d2fce8) is not here: the table gives it the 86 timelines as inner
// entries, so its body would have to hold them. Main thread only, while em01 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em01.h"

namespace game::em01 {

using kit::reg;

namespace {

// The dispatcher's frame: s0 +4, s1 +8, ra +12.
constexpr u32 FRAME = 16, S0_SLOT = 4, S1_SLOT = 8, RA_SLOT = 12;

}  // namespace

// 0x09d32a9c em01_timeline_no_cues: the case of a motion without cues, entered by the
// dispatcher's jump with s1 = the actor: a0 = the actor, then 0x09d32aa0 (the default exit) the
// empty routine, 0x09d32aa8 (em01_epilogue_ra_b) ra reloaded, 0x09d32aac (em01_epilogue_b) s1 and
// s0, the frame released and the return to the dispatcher's caller; a1-a3, v0 and v1 are left as
// they are.
KIT_ENTRIES(em01_timeline_no_cues, inner(0x09d32aa0), inner(0x09d32aa8), inner(0x09d32aac));
KIT_BODY(em01_timeline_no_cues) {
  KIT_BEGIN(em01_timeline_no_cues);
  reg(R_A0) = reg(R_S1);
  KIT_LABEL(0x09d32aa0);
  KIT_CALL(0x09d32aa0, em01_empty_routine);
  kit::restore(R_RA, RA_SLOT);
  KIT_LABEL(0x09d32aac);
  kit::restore(R_S1, S1_SLOT);
  kit::restore(R_S0, S0_SLOT);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em01
