// The em20 group-0 per-frame routine: the sub-action picks one of the wrappers in a row through
// the overlay's table; each wrapper calls its action handler in the routine's 16-byte frame
// (ra +12) and leaves through the shared epilogue. Main thread only, while em20 holds the monster
// slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em20.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em20/globals.h"

namespace game::em20 {
namespace {

using kit::reg;

constexpr u32 FRAME = 16, RA_SLOT = 12;
constexpr u32 SUB_COUNT = 41;

}  // namespace

// A wrapper: the handler with a0 the actor, then the epilogue; N numbers the call.
#define EM20_WRAPPER(LABEL, N, HANDLER) \
  KIT_LABEL(LABEL);                     \
  KIT_CALL_NOADDR(N, HANDLER);          \
  goto epilogue

// 0x09d1c790 em20_group0_update: a0 the actor. The wrappers 0x09d1c7c4 .. 0x09d1c9e4 (the last
// one runs into the epilogue), the epilogue 0x09d1c9ec (ra reloaded) and 0x09d1c9f0 (the frame
// released).
KIT_ENTRIES(em20_group0_update, inner(0x09d1c7c4), inner(0x09d1c7d4), inner(0x09d1c7e4), inner(0x09d1c7f4), inner(0x09d1c804), inner(0x09d1c814), inner(0x09d1c824), inner(0x09d1c834), inner(0x09d1c844), inner(0x09d1c854), inner(0x09d1c864), inner(0x09d1c874), inner(0x09d1c884), inner(0x09d1c894), inner(0x09d1c8a4), inner(0x09d1c8b4), inner(0x09d1c8c4), inner(0x09d1c8d4), inner(0x09d1c8e4), inner(0x09d1c8f4), inner(0x09d1c904), inner(0x09d1c914), inner(0x09d1c924), inner(0x09d1c934), inner(0x09d1c944), inner(0x09d1c954), inner(0x09d1c964), inner(0x09d1c974), inner(0x09d1c984), inner(0x09d1c994), inner(0x09d1c9a4), inner(0x09d1c9b4), inner(0x09d1c9c4), inner(0x09d1c9d4), inner(0x09d1c9e4), resume(0x09d1c9ec), inner(0x09d1c9f0));
constexpr kit::frame_layout FRAME_OF_EM20_GROUP0_UPDATE{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(em20_group0_update) {
  KIT_BEGIN(em20_group0_update);
  KIT_FRAME_OPEN(FRAME_OF_EM20_GROUP0_UPDATE);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) >= SUB_COUNT) {
    KIT_FRAME_RELOAD_RA();
    goto release;
  }
  KIT_JUMP(psp_load_u32(EM20_GROUP0_RUNS + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER)));
  EM20_WRAPPER(0x09d1c7c4, 1, em20_action_wait_counter);
  EM20_WRAPPER(0x09d1c7d4, 2, em20_action_motion_1);
  EM20_WRAPPER(0x09d1c7e4, 3, em20_action_motion_106);
  EM20_WRAPPER(0x09d1c7f4, 4, em20_action_motion_102);
  EM20_WRAPPER(0x09d1c804, 5, em20_action_motion_1_idle_layers);
  EM20_WRAPPER(0x09d1c814, 6, em20_action_motion_24);
  EM20_WRAPPER(0x09d1c824, 7, em20_action_motion_25_cued);
  EM20_WRAPPER(0x09d1c834, 8, em20_action_motion_25);
  EM20_WRAPPER(0x09d1c844, 9, em20_action_motion_62);
  EM20_WRAPPER(0x09d1c854, 10, em20_action_motion_80_or_81);
  EM20_WRAPPER(0x09d1c864, 11, em20_action_face_point_m101);
  EM20_WRAPPER(0x09d1c874, 12, em20_action_motion_28);
  EM20_WRAPPER(0x09d1c884, 13, em20_action_motion_29);
  EM20_WRAPPER(0x09d1c894, 14, em20_action_motion_20);
  EM20_WRAPPER(0x09d1c8a4, 15, em20_action_heal_79_59_cued);
  EM20_WRAPPER(0x09d1c8b4, 16, em20_action_motion_80_81);
  EM20_WRAPPER(0x09d1c8c4, 17, em20_action_motion_81_80);
  EM20_WRAPPER(0x09d1c8d4, 18, em20_action_motion_51);
  EM20_WRAPPER(0x09d1c8e4, 19, em20_action_regen_32_31);
  EM20_WRAPPER(0x09d1c8f4, 20, em20_action_motion_79_to_40);
  EM20_WRAPPER(0x09d1c904, 21, em20_action_timed_38_34_to_24);
  EM20_WRAPPER(0x09d1c914, 22, em20_action_regen_39_34);
  EM20_WRAPPER(0x09d1c924, 23, em20_action_motion_80);
  EM20_WRAPPER(0x09d1c934, 24, em20_action_motion_33_to_25);
  EM20_WRAPPER(0x09d1c944, 25, em20_action_motion_37_to_25);
  EM20_WRAPPER(0x09d1c954, 26, em20_action_motion_62_b);
  EM20_WRAPPER(0x09d1c964, 27, em20_action_heal_79_59);
  EM20_WRAPPER(0x09d1c974, 28, em20_action_timed_38_34_to_28);
  EM20_WRAPPER(0x09d1c984, 29, em20_action_motion_37_to_25_b);
  EM20_WRAPPER(0x09d1c994, 30, em20_action_hold_with_effect_18);
  EM20_WRAPPER(0x09d1c9a4, 31, em20_action_hold_with_effect);
  EM20_WRAPPER(0x09d1c9b4, 32, em20_action_motion_100);
  EM20_WRAPPER(0x09d1c9c4, 33, em20_action_motion_62);
  EM20_WRAPPER(0x09d1c9d4, 34, em20_action_motion_62);
  KIT_LABEL(0x09d1c9e4);
  KIT_CALL(0x09d1c9e4, em20_action_settle_59);  // resumes at the epilogue, 0x09d1c9ec
epilogue:
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09d1c9f0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}
#undef EM20_WRAPPER

}  // namespace game::em20
