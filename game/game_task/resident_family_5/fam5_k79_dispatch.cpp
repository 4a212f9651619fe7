// The kind-79 class's action dispatch: the action byte +664 picks the action's routine through a
// table in the game's data; the case entries run in the dispatcher's frame. Also the death action
// (5), which picks its sub-action's routine, and action 6. Main thread only, while the task overlay
// is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 ACTION_COUNT = 8;

u32 sub_action(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER); }

}  // namespace

// 0x09b563b0 fam5_k79_action_dispatch: a0 actor; the action's case entry (its routine called with
// a0 the actor) in this 16-byte frame (ra +12); 0x09b5645c reloads ra and 0x09b56460 returns.
// 0x09b56468 and 0x09b564e8 are routines of their own (the ground effects).
constexpr kit::frame_layout FAM5_K79_ACTION_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(fam5_k79_action_dispatch, inner(0x09b563e4), inner(0x09b563f4), inner(0x09b56404), inner(0x09b56414),
            inner(0x09b56424), inner(0x09b56434), inner(0x09b56444), inner(0x09b56454), resume(0x09b5645c),
            inner(0x09b56460));
KIT_BODY(fam5_k79_action_dispatch) {
  KIT_BEGIN(fam5_k79_action_dispatch);
  KIT_FRAME_OPEN(FAM5_K79_ACTION_DISPATCH_FRAME);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET) < ACTION_COUNT) {
    KIT_JUMP(psp_load_u32(FAM5_K79_DISPATCH_ACTION_CASES + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET)));
  }
  KIT_FRAME_RELOAD_RA();
  goto leave;
  KIT_LABEL(0x09b563e4);
  KIT_CALL_NOADDR(1, family5b_action_set0_switch);
  goto tail;
  KIT_LABEL(0x09b563f4);
  KIT_CALL_NOADDR(2, family5b_action_set1_switch);
  goto tail;
  KIT_LABEL(0x09b56404);
  KIT_CALL_NOADDR(3, family5b_action_set2_switch);
  goto tail;
  KIT_LABEL(0x09b56414);
  KIT_CALL_NOADDR(4, family5b_action_set3_switch);
  goto tail;
  KIT_LABEL(0x09b56424);
  KIT_CALL_NOADDR(5, family5b_action_set4_switch);
  goto tail;
  KIT_LABEL(0x09b56434);
  KIT_CALL_NOADDR(6, fam5_k79_action_5);
  goto tail;
  KIT_LABEL(0x09b56444);
  KIT_CALL_NOADDR(7, fam5_k79_action_6);
  goto tail;
  KIT_LABEL(0x09b56454);  // action 7 runs action 0's routine
  KIT_CALL(0x09b56454, family5b_action_set0_switch);  // runs on into the tail
tail:
  KIT_FRAME_RELOAD_RA();
leave:
  KIT_LABEL(0x09b56460);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b56010 fam5_k79_action_5: a0 actor; the death: sub-action 0 on the ground, 1 in the air, 2
// what follows, each with a1 = the sub-action.
constexpr kit::frame_layout FAM5_K79_ACTION_5_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(fam5_k79_action_5);
KIT_BODY(fam5_k79_action_5) {
  KIT_BEGIN(fam5_k79_action_5);
  KIT_FRAME_OPEN(FAM5_K79_ACTION_5_FRAME);
  reg(R_A1) = sub_action(reg(R_A0));
  if (reg(R_A1) == 0) {
    KIT_CALL_NOADDR(1, fam5_k79_die_on_ground);
  } else if (reg(R_A1) == 1) {
    KIT_CALL_NOADDR(2, fam5_k79_die_falling);
  } else if (reg(R_A1) == 2) {
    KIT_CALL_NOADDR(3, fam5_k79_after_death);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b56078 psp_func_09B56078: the empty routine of action 6, sub-action 0.
KIT_BODY(psp_func_09B56078) {
  KIT_ENTER(psp_func_09B56078);
  KIT_RETURN();
}

// 0x09b56080 fam5_k79_action_6: a0 actor; sub-action 0 runs the empty routine, nothing else ever
// happens.
constexpr kit::frame_layout FAM5_K79_ACTION_6_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(fam5_k79_action_6);
KIT_BODY(fam5_k79_action_6) {
  KIT_BEGIN(fam5_k79_action_6);
  KIT_FRAME_OPEN(FAM5_K79_ACTION_6_FRAME);
  if (sub_action(reg(R_A0)) == 0) KIT_CALL_NOADDR(1, psp_func_09B56078);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
