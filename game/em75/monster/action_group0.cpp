// The em75 monster's action dispatcher of group 0: by the action number +665 it jumps through
// the group's table in the overlay's data to one of 34 case entries, which calls the action's
// routine with its constant arguments and leaves through the group's exit; a number past the
// table runs nothing. It keeps a 16-byte frame with ra at +12. Main thread only, while em75 holds
// the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em75.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em75/globals.h"

namespace game::em75 {
namespace {
constexpr u32 FRAME = 16, RA_AT = 12, ACTIONS = 34;
}  // namespace

// A case entry: its arguments, the routine, then the group's exit.
#define EM75_CASE(LABEL, N, ROUTINE, ARGS, EXIT) \
  KIT_LABEL(LABEL);                              \
  ARGS;                                          \
  KIT_CALL_NOADDR(N, ROUTINE);                   \
  goto EXIT
// The last case entry, whose call (at SITE) returns straight into the exit entry.
#define EM75_LAST_CASE(LABEL, ROUTINE, ARGS, SITE) \
  KIT_LABEL(LABEL);                                \
  ARGS;                                            \
  KIT_CALL(SITE, ROUTINE)

// 0x09d33ea0 em75_action_dispatch_by_index: a0 the monster; the case entries 0x09d33ed4 ..
// 0x09d340e4 (34, the actions of group 0 by number), the exit 0x09d340ec (the last entry's
// return) and the return sequence 0x09d340f0. Past the table v1 keeps the number and at is 0.
KIT_ENTRIES(em75_action_dispatch_by_index, inner(0x09d33ed4), inner(0x09d33ee4), inner(0x09d33ef4), inner(0x09d33f04), inner(0x09d33f14), inner(0x09d33f24), inner(0x09d33f34), inner(0x09d33f44), inner(0x09d33f54), inner(0x09d33f64), inner(0x09d33f74), inner(0x09d33f84), inner(0x09d33f94), inner(0x09d33fa4), inner(0x09d33fb4), inner(0x09d33fc4), inner(0x09d33fd4), inner(0x09d33fe4), inner(0x09d33ff4), inner(0x09d34004), inner(0x09d34014), inner(0x09d34024), inner(0x09d34034), inner(0x09d34044), inner(0x09d34054), inner(0x09d34064), inner(0x09d34074), inner(0x09d34084), inner(0x09d34094), inner(0x09d340a4), inner(0x09d340b4), inner(0x09d340c4), inner(0x09d340d4), inner(0x09d340e4), resume(0x09d340ec), inner(0x09d340f0));
constexpr kit::frame_layout EM75_ACTION_DISPATCH_BY_INDEX_FRAME{FRAME, {{R_RA, RA_AT}}};
KIT_BODY(em75_action_dispatch_by_index) {
  KIT_BEGIN(em75_action_dispatch_by_index);
  KIT_FRAME_OPEN(EM75_ACTION_DISPATCH_BY_INDEX_FRAME);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  kit::reg(R_AT) = kit::reg(R_V1) < ACTIONS ? 1 : 0;
  if (kit::reg(R_AT) == 0) {
    KIT_FRAME_RELOAD_RA();
    goto g0_release;
  }
  kit::reg(R_A1) = EM75_GROUP0_ACTIONS;
  kit::reg(R_V1) = psp_load_u32(kit::add(kit::reg(R_A1), kit::mul(4, kit::reg(R_V1))));
  KIT_JUMP(kit::reg(R_V1));
  EM75_CASE(0x09d33ed4, 1, psp_func_09D26398, (void)0, g0_exit);  // em75_idle_wait
  EM75_CASE(0x09d33ee4, 2, psp_func_09D26470, (void)0, g0_exit);  // em75_rest_stand
  EM75_CASE(0x09d33ef4, 3, psp_func_09D26520, (void)0, g0_exit);  // em75_motion51_once
  EM75_CASE(0x09d33f04, 4, psp_func_09D265A8, (void)0, g0_exit);  // em75_rest_flagged
  EM75_CASE(0x09d33f14, 5, psp_func_09D26648, (void)0, g0_exit);  // em75_ground_turn_action
  EM75_CASE(0x09d33f24, 6, psp_func_09D26780, (void)0, g0_exit);  // em75_motion_with_class23
  EM75_CASE(0x09d33f34, 7, psp_func_09D26940, (void)0, g0_exit);  // em75_timed_motion20_action
  EM75_CASE(0x09d33f44, 8, psp_func_09D26A88, (void)0, g0_exit);  // em75_motion80_once
  EM75_CASE(0x09d33f54, 9, psp_func_09D26B10, { kit::reg(R_A1) = 0; }, g0_exit);  // em75_layer1_motion_action
  EM75_CASE(0x09d33f64, 10, psp_func_09D26B10, { kit::reg(R_A1) = 1; }, g0_exit);  // em75_layer1_motion_action
  EM75_CASE(0x09d33f74, 11, psp_func_09D26C18, (void)0, g0_exit);  // em75_action_motion58
  EM75_CASE(0x09d33f84, 12, psp_func_09D26D28, (void)0, g0_exit);  // em75_action_motion31_59
  EM75_CASE(0x09d33f94, 13, psp_func_09D26E68, (void)0, g0_exit);  // em75_action_motion59_58
  EM75_CASE(0x09d33fa4, 14, psp_func_09D26FC0, { kit::reg(R_A1) = 0; }, g0_exit);  // em75_action_motion34_38_a
  EM75_CASE(0x09d33fb4, 15, psp_func_09D27220, { kit::reg(R_A1) = 0; }, g0_exit);  // em75_action_motion37_a
  EM75_CASE(0x09d33fc4, 16, psp_func_09D27360, (void)0, g0_exit);  // em75_action_motion34_38_b
  EM75_CASE(0x09d33fd4, 17, psp_func_09D274D0, (void)0, g0_exit);  // em75_action_motion37_b
  EM75_CASE(0x09d33fe4, 18, psp_func_09D275B0, (void)0, g0_exit);  // em75_action_motion34_38_c
  EM75_CASE(0x09d33ff4, 19, psp_func_09D276E8, (void)0, g0_exit);  // em75_action_motion37_c
  EM75_CASE(0x09d34004, 20, psp_func_09D277C8, (void)0, g0_exit);  // em75_action_motion97_a
  EM75_CASE(0x09d34014, 21, psp_func_09D279E0, (void)0, g0_exit);  // em75_action_motion97_b
  EM75_CASE(0x09d34024, 22, psp_func_09D27BF8, { kit::reg(R_A1) = 0; }, g0_exit);  // em75_action_motion32_62
  EM75_CASE(0x09d34034, 23, psp_func_09D27BF8, { kit::reg(R_A1) = 0; }, g0_exit);  // em75_action_motion32_62
  EM75_CASE(0x09d34044, 24, psp_func_09D27BF8, { kit::reg(R_A1) = 0; }, g0_exit);  // em75_action_motion32_62
  EM75_CASE(0x09d34054, 25, psp_func_09D27BF8, { kit::reg(R_A1) = 0; }, g0_exit);  // em75_action_motion32_62
  EM75_CASE(0x09d34064, 26, psp_func_09D27D38, (void)0, g0_exit);  // em75_action_motion92_a
  EM75_CASE(0x09d34074, 27, psp_func_09D27DF0, { kit::reg(R_A1) = 0; }, g0_exit);  // em75_action_motion31_32
  EM75_CASE(0x09d34084, 28, psp_func_09D27DF0, { kit::reg(R_A1) = 1; }, g0_exit);  // em75_action_motion31_32
  EM75_CASE(0x09d34094, 29, psp_func_09D26FC0, { kit::reg(R_A1) = 1; }, g0_exit);  // em75_action_motion34_38_a
  EM75_CASE(0x09d340a4, 30, psp_func_09D27220, { kit::reg(R_A1) = 1; }, g0_exit);  // em75_action_motion37_a
  EM75_CASE(0x09d340b4, 31, psp_func_09D27BF8, { kit::reg(R_A1) = 1; }, g0_exit);  // em75_action_motion32_62
  EM75_CASE(0x09d340c4, 32, psp_func_09D27E98, (void)0, g0_exit);  // em75_action_motion88_a
  EM75_CASE(0x09d340d4, 33, psp_func_09D27FC0, (void)0, g0_exit);  // em75_action_motion89_a
  EM75_LAST_CASE(0x09d340e4, psp_func_09D27BF8, { kit::reg(R_A1) = 0; }, 0x09d340e4);  // em75_action_motion32_62
g0_exit:
  KIT_FRAME_RELOAD_RA();
g0_release:
  KIT_LABEL(0x09d340f0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em75
