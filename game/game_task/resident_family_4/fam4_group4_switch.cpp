// Family 4's action group 4: the switch over its 34 sub-actions, the empty sub-action and the
// entry that runs motions 82 to 84 with its second variant. Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

// Routes an actor to one of 34 sub-action routines. The dispatcher checks the sub-action byte,
// loads a case address from a table in guest memory and jumps to the matching label. Each case
// calls its routine, some with a variant number in a1, and control then leaves through one shared
// exit that closes the frame. Two small routines, both targets of the switch, stand beside it: one
// returns at once and the other sets a1 and tail-calls.
constexpr u32 GROUP4_COUNT = 34;
constexpr u32 FRAME = 16, RA_SLOT = 12;

}  // namespace

// a1 is not written here, so the routine sees whatever the dispatcher's caller left in it. N
// numbers the call and is the sub-action plus one. The closing semicolon comes from the place of
// use.
#define FAM4_G4_CASE(ENTRY, N, ROUTINE) \
  KIT_LABEL(ENTRY);                     \
  KIT_CALL_NOADDR(N, ROUTINE);          \
  goto leave
// a0 still holds the actor from the dispatcher's entry, so only the variant has to be loaded
// before the call.
#define FAM4_G4_CASE_A1(ENTRY, N, ROUTINE, A1) \
  KIT_LABEL(ENTRY);                            \
  kit::reg(R_A1) = (A1);                       \
  KIT_CALL_NOADDR(N, ROUTINE);                 \
  goto leave

// 0x09b3d0d0 actor_sub_action_dispatch_34: a0 = actor. The game's table picks the case entry of
// the sub-action (+665); every case returns through gt_epilogue_ra_16.
constexpr kit::frame_layout ACTOR_SUB_ACTION_DISPATCH_34_FRAME{FRAME, {{R_RA, RA_SLOT}}};
// The case entries lie 16 bytes apart: sub-action n is at 0x09b3d104 + 16 * n, so 33 is at
// 0x09b3d314. The final entry, 0x09b3d31c, is where the last case's call resumes. An address the
// table can yield must be listed here and have its label in the body.
KIT_ENTRIES(actor_sub_action_dispatch_34, inner(0x09b3d104), inner(0x09b3d114), inner(0x09b3d124),
            inner(0x09b3d134), inner(0x09b3d144), inner(0x09b3d154), inner(0x09b3d164), inner(0x09b3d174),
            inner(0x09b3d184), inner(0x09b3d194), inner(0x09b3d1a4), inner(0x09b3d1b4), inner(0x09b3d1c4),
            inner(0x09b3d1d4), inner(0x09b3d1e4), inner(0x09b3d1f4), inner(0x09b3d204), inner(0x09b3d214),
            inner(0x09b3d224), inner(0x09b3d234), inner(0x09b3d244), inner(0x09b3d254), inner(0x09b3d264),
            inner(0x09b3d274), inner(0x09b3d284), inner(0x09b3d294), inner(0x09b3d2a4), inner(0x09b3d2b4),
            inner(0x09b3d2c4), inner(0x09b3d2d4), inner(0x09b3d2e4), inner(0x09b3d2f4), inner(0x09b3d304),
            inner(0x09b3d314), inner(0x09b3d31c));
KIT_BODY(actor_sub_action_dispatch_34) {
  KIT_BEGIN(actor_sub_action_dispatch_34);
  KIT_FRAME_OPEN(ACTOR_SUB_ACTION_DISPATCH_34_FRAME);
  {
    const u32 sub = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    // This must come before the table load: the byte can hold up to 255, but the table has only 34
    // words. Larger values go straight to the exit and run nothing.
    if (sub >= GROUP4_COUNT) goto leave;
    // Sub-action 6, for example, reads the word at offset 24, which leads to the case at
    // 0x09b3d164.
    KIT_JUMP(psp_load_u32(FAM4_GROUP4_SWITCH_GROUP4_CASES + 4 * sub));
  }
  FAM4_G4_CASE(0x09b3d104, 1, fam4_action_m61_once);
  FAM4_G4_CASE(0x09b3d114, 2, fam4_action_m60_once);
  FAM4_G4_CASE_A1(0x09b3d124, 3, fam4_action_m69_m70_timed, 0);
  FAM4_G4_CASE_A1(0x09b3d134, 4, fam4_action_m69_m70_timed, 1);
  FAM4_G4_CASE(0x09b3d144, 5, fam4_action_m65_timed_to_0_10);
  FAM4_G4_CASE_A1(0x09b3d154, 6, fam4_action_m73_chain, 0);
  // Sub-actions 6, 10 and 15 share this routine, so a change to it affects all three.
  FAM4_G4_CASE(0x09b3d164, 7, fam4_action_m74_hold_timed);
  FAM4_G4_CASE(0x09b3d174, 8, fam4_action_m66_m67_land);
  FAM4_G4_CASE(0x09b3d184, 9, fam4_action_none);
  FAM4_G4_CASE_A1(0x09b3d194, 10, fam4_action_m75_timed_chain, 0);
  FAM4_G4_CASE(0x09b3d1a4, 11, fam4_action_m74_hold_timed);
  FAM4_G4_CASE_A1(0x09b3d1b4, 12, fam4_action_m74_chain, 0);
  FAM4_G4_CASE_A1(0x09b3d1c4, 13, fam4_action_m69_m70_timed, 2);
  FAM4_G4_CASE_A1(0x09b3d1d4, 14, fam4_action_m69_m70_timed, 3);
  FAM4_G4_CASE_A1(0x09b3d1e4, 15, fam4_action_m75_timed_chain, 1);
  FAM4_G4_CASE(0x09b3d1f4, 16, fam4_action_m74_hold_timed);
  FAM4_G4_CASE(0x09b3d204, 17, fam4_action_m65_timed_to_0_27);
  // Sub-actions 17, 21, 22 and 23 run the same routine with variants 0 to 3.
  FAM4_G4_CASE_A1(0x09b3d214, 18, fam4_action_m79_emit, 0);
  FAM4_G4_CASE(0x09b3d224, 19, fam4_action_m60_m81_m82_spawn26);
  FAM4_G4_CASE_A1(0x09b3d234, 20, fam4_action_m74_chain, 0);
  FAM4_G4_CASE(0x09b3d244, 21, fam4_action_m60_once);
  FAM4_G4_CASE_A1(0x09b3d254, 22, fam4_action_m79_emit, 1);
  FAM4_G4_CASE_A1(0x09b3d264, 23, fam4_action_m79_emit, 2);
  FAM4_G4_CASE_A1(0x09b3d274, 24, fam4_action_m79_emit, 3);
  FAM4_G4_CASE(0x09b3d284, 25, fam4_action_m82_m84_a1);
  FAM4_G4_CASE_A1(0x09b3d294, 26, fam4_action_m73_chain, 1);
  FAM4_G4_CASE(0x09b3d2a4, 27, fam4_action_m74_m75_m76);
  FAM4_G4_CASE_A1(0x09b3d2b4, 28, fam4_action_m75_timed_chain, 2);
  FAM4_G4_CASE(0x09b3d2c4, 29, fam4_action_m74_m75_m76);
  FAM4_G4_CASE(0x09b3d2d4, 30, fam4_action_m74_hold_to_0_14);
  FAM4_G4_CASE_A1(0x09b3d2e4, 31, fam4_action_m75_timed_chain, 3);
  FAM4_G4_CASE(0x09b3d2f4, 32, fam4_action_m74_hold_to_0_14);
  FAM4_G4_CASE_A1(0x09b3d304, 33, fam4_action_m74_chain, 1);
  KIT_LABEL(0x09b3d314);  // case 33 runs on into the exit
  kit::reg(R_A1) = 2;
  KIT_CALL(0x09b3d314, fam4_action_m74_chain);  // resumes at gt_epilogue_ra_16, 0x09b3d31c
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef FAM4_G4_CASE
#undef FAM4_G4_CASE_A1

// 0x09b3c898 fam4_action_none: sub-action 8 of group 4 does nothing.
KIT_BODY(fam4_action_none) {
  KIT_ENTER(fam4_action_none);
  KIT_RETURN();
}

// 0x09b3d0c8 fam4_action_m82_m84_a1: motions 82 to 84 with their second variant.
KIT_BODY(fam4_action_m82_m84_a1) {
  KIT_ENTER(fam4_action_m82_m84_a1);
  kit::reg(R_A1) = 1;
  // No frame is opened and ra is untouched, so the routine returns directly to this entry's
  // caller, which for sub-action 24 is the dispatcher's case.
  KIT_TAIL(psp_func_09B39DA0);  // the motion-82-to-84 routine
}

}  // namespace game::game_task
