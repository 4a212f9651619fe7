// The em82 monster's action group 0 dispatcher: the action of the index +665 by a chain of
// comparisons. Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em82.h"

#include "game/em82/monster/em82_action_steps.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"

namespace game::em82 {

using kit::reg;
using steps::FRAME;
using steps::RA_SLOT;

// 0x09d1d1b8 em82_action_group0: a0 the monster. 16-byte frame, ra +12. The action of the index
// +665 by a chain of comparisons (40, 36, 34, ... 1, 0); each case entry calls its action and
// leaves through 0x09d1d4b4 (ra reloaded) and 0x09d1d4b8 (the frame released). Indexes without a
// case run nothing.
KIT_ENTRIES(em82_action_group0, inner(0x09d1d30c), inner(0x09d1d31c), inner(0x09d1d32c), inner(0x09d1d33c),
            inner(0x09d1d34c), inner(0x09d1d35c), inner(0x09d1d36c), inner(0x09d1d37c), inner(0x09d1d38c),
            inner(0x09d1d39c), inner(0x09d1d3ac), inner(0x09d1d3bc), inner(0x09d1d3cc), inner(0x09d1d3dc),
            inner(0x09d1d3ec), inner(0x09d1d3fc), inner(0x09d1d40c), inner(0x09d1d41c), inner(0x09d1d42c),
            inner(0x09d1d43c), inner(0x09d1d44c), inner(0x09d1d45c), inner(0x09d1d46c), inner(0x09d1d47c),
            inner(0x09d1d48c), inner(0x09d1d49c), inner(0x09d1d4ac), inner(0x09d1d4b4), inner(0x09d1d4b8));
// The only register saved in the frame is ra, needed because the cases make calls. Opening,
// reloading and releasing must agree on this layout.
constexpr kit::frame_layout EM82_ACTION_GROUP0_FRAME{FRAME, {{R_RA, RA_SLOT}}};
// Runs at most one action per call. a0 is never written here, so the chosen action receives the
// same monster pointer that the dispatcher was given, and nothing may overwrite a0 ahead of a
// case's call.
KIT_BODY(em82_action_group0) {
  KIT_BEGIN(em82_action_group0);
  KIT_FRAME_OPEN(EM82_ACTION_GROUP0_FRAME);
  // An unsigned byte load, so the index is 0 to 255 and no comparison below can meet a negative
  // value.
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  // The tests are equalities against different numbers, so their order does not change which case
  // is taken. Index 10 fails nineteen comparisons and matches the twentieth; index 11 fails all
  // 27.
  if (reg(R_V0) == 40) goto c40;
  if (reg(R_V0) == 36) goto c36;
  if (reg(R_V0) == 34) goto c34;
  if (reg(R_V0) == 33) goto c33;
  if (reg(R_V0) == 31) goto c31;
  if (reg(R_V0) == 29) goto c29;
  if (reg(R_V0) == 28) goto c28;
  if (reg(R_V0) == 27) goto c27;
  if (reg(R_V0) == 26) goto c26;
  if (reg(R_V0) == 25) goto c25;
  if (reg(R_V0) == 24) goto c24;
  if (reg(R_V0) == 23) goto c23;
  if (reg(R_V0) == 20) goto c20;
  if (reg(R_V0) == 19) goto c19;
  if (reg(R_V0) == 18) goto c18;
  if (reg(R_V0) == 17) goto c17;
  if (reg(R_V0) == 14) goto c14;
  if (reg(R_V0) == 13) goto c13;
  if (reg(R_V0) == 12) goto c12;
  if (reg(R_V0) == 10) goto c10;
  if (reg(R_V0) == 9) goto c9;
  if (reg(R_V0) == 8) goto c8;
  if (reg(R_V0) == 7) goto c7;
  if (reg(R_V0) == 6) goto c6;
  if (reg(R_V0) == 5) goto c5;
  if (reg(R_V0) == 1) goto c1;
  if (reg(R_V0) == 0) goto c0;
  // Reached by indexes between the cases, such as 2 or 35, and by those above 40. They still pass
  // through the common exit, since the frame is already open.
  goto exit;
// The case bodies stand in ascending order, the reverse of the comparisons. Each must jump to exit
// after its call, or control would run on into the next index's action.
c0:
  KIT_LABEL(0x09d1d30c);
  KIT_CALL_NOADDR(1, em82_action_wait_timer);
  goto exit;
c1:
  KIT_LABEL(0x09d1d31c);
  KIT_CALL_NOADDR(2, em82_action_base_motion);
  goto exit;
c5:
  KIT_LABEL(0x09d1d32c);
  KIT_CALL_NOADDR(3, em82_action_layer1_motion_24);
  goto exit;
c6:
  KIT_LABEL(0x09d1d33c);
  KIT_CALL_NOADDR(4, em82_action_layer1_motion_25_sounds);
  goto exit;
c7:
  KIT_LABEL(0x09d1d34c);
  KIT_CALL_NOADDR(5, em82_action_layer1_motion_25);
  goto exit;
c8:
  KIT_LABEL(0x09d1d35c);
  // Indexes 8, 34 and 36 all run this same action, through separate case entries. Index 25 calls
  // em82_action_motion_62, a different function despite the similar name.
  KIT_CALL_NOADDR(6, em82_action_motion_62_b);
  goto exit;
c9:
  KIT_LABEL(0x09d1d36c);
  KIT_CALL_NOADDR(7, em82_action_motion_114);
  goto exit;
c10:
  KIT_LABEL(0x09d1d37c);
  KIT_CALL_NOADDR(8, em82_action_turn_to_point);
  goto exit;
c12:
  KIT_LABEL(0x09d1d38c);
  KIT_CALL_NOADDR(9, em82_action_motion_29);
  goto exit;
c13:
  KIT_LABEL(0x09d1d39c);
  KIT_CALL_NOADDR(10, em82_action_layer1_motion_20_sounds);
  goto exit;
c14:
  KIT_LABEL(0x09d1d3ac);
  KIT_CALL_NOADDR(11, em82_action_recover);
  goto exit;
c17:
  KIT_LABEL(0x09d1d3bc);
  KIT_CALL_NOADDR(12, em82_action_motion_51);
  goto exit;
c18:
  KIT_LABEL(0x09d1d3cc);
  KIT_CALL_NOADDR(13, em82_action_regenerate_timed);
  goto exit;
c19:
  KIT_LABEL(0x09d1d3dc);
  KIT_CALL_NOADDR(14, em82_action_motion_79_to_40);
  goto exit;
c20:
  KIT_LABEL(0x09d1d3ec);
  KIT_CALL_NOADDR(15, em82_action_timed_loop_to_24);
  goto exit;
c23:
  KIT_LABEL(0x09d1d3fc);
  KIT_CALL_NOADDR(16, em82_action_motion_33_emit);
  goto exit;
c24:
  KIT_LABEL(0x09d1d40c);
  KIT_CALL_NOADDR(17, em82_action_motion_37_emit);
  goto exit;
c25:
  KIT_LABEL(0x09d1d41c);
  KIT_CALL_NOADDR(18, em82_action_motion_62);
  goto exit;
c26:
  KIT_LABEL(0x09d1d42c);
  KIT_CALL_NOADDR(19, em82_action_recover_plain);
  goto exit;
c27:
  KIT_LABEL(0x09d1d43c);
  KIT_CALL_NOADDR(20, em82_action_timed_loop_to_28);
  goto exit;
c28:
  KIT_LABEL(0x09d1d44c);
  KIT_CALL_NOADDR(21, em82_action_motion_37_to_25);
  goto exit;
c29:
  KIT_LABEL(0x09d1d45c);
  KIT_CALL_NOADDR(22, em82_action_timed_effect_to_4_18);
  goto exit;
c31:
  KIT_LABEL(0x09d1d46c);
  KIT_CALL_NOADDR(23, em82_action_timed_effect_to_4_19);
  goto exit;
c33:
  KIT_LABEL(0x09d1d47c);
  KIT_CALL_NOADDR(24, em82_action_layer1_motion_100);
  goto exit;
c34:
  KIT_LABEL(0x09d1d48c);
  KIT_CALL_NOADDR(25, em82_action_motion_62_b);
  goto exit;
c36:
  KIT_LABEL(0x09d1d49c);
  KIT_CALL_NOADDR(26, em82_action_motion_62_b);
  goto exit;
c40:
  KIT_LABEL(0x09d1d4ac);
  // The last case needs no jump, as it falls straight into exit. A case added below it would need
  // a goto exit placed here first.
  KIT_CALL(0x09d1d4ac, em82_action_motion_59_restore_kind);
// Both the finished cases and the indexes without a case join here, so the frame is released on
// one path.
exit:
  // ra has to be read back while the frame is still open, because its slot lies inside the frame.
  KIT_FRAME_RELOAD_RA();
  // An entry in its own right, between the two halves of the exit: arriving here skips the reload,
  // so ra must already hold the return address.
  KIT_LABEL(0x09d1d4b8);
  // Releases the frame only; ra was dealt with by the step above.
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em82
