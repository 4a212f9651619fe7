// The shared exit of the em75 monster's second motion-frame dispatcher (kinds 81 and 75) and its
// frame handlers: it restores what the dispatcher saved in its 432-byte frame and returns to the
// dispatcher's caller. Main thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em75.h"

namespace game::em75 {
namespace {

// The second dispatcher's 432-byte frame: s0 +0, s1 +4, s2 +8, ra +12.
constexpr u32 FRAME = 432, AT_S0 = 0, AT_S1 = 4, AT_S2 = 8, AT_RA = 12;

}  // namespace

// 0x09d39930 em75_motion_frame_dispatch_b_exit: ra from the frame, then the second entry.
KIT_BODY(em75_motion_frame_dispatch_b_exit) {
  KIT_BEGIN(em75_motion_frame_dispatch_b_exit);
  kit::restore(R_RA, AT_RA);
  KIT_TAIL(em75_motion_frame_dispatch_b_exit_b);
  KIT_END();
}

// 0x09d39934 em75_motion_frame_dispatch_b_exit_b: ra already loaded; s2, s1 and s0 from the
// frame, which it releases, and the return.
KIT_BODY(em75_motion_frame_dispatch_b_exit_b) {
  KIT_ENTER(em75_motion_frame_dispatch_b_exit_b);
  kit::restore(R_S2, AT_S2);
  kit::restore(R_S1, AT_S1);
  kit::restore(R_S0, AT_S0);
  kit::frame_close(FRAME);
  KIT_RETURN();
}

}  // namespace game::em75
