// The em58 monster's action groups 3 and 4: the handler of the action number through each
// group's case table, a few numbers sharing one handler with an argument in a1.
// Guest code: runs only with the CPU token, like every game body.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em58.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em58/globals.h"

namespace game::em58 {

using kit::reg;

namespace {

constexpr u32 GROUP3_CASE_COUNT = 19;
constexpr u32 GROUP4_CASE_COUNT = 16;

}  // namespace

// A case entry: call the handler (a1 = ARG where the handler takes one), then the group's tail.
#define EM58_GROUP_CASE(A, N, F, ARG) \
  KIT_LABEL(A);                       \
  ARG;                                \
  KIT_CALL_NOADDR(N, F);              \
  goto tail;
#define EM58_NO_ARG (void)0

// 0x09d1e678 em58_group3_run: a0 = monster; the handler of the group-3 action number through
// the case table. 16-byte frame with ra at +12, which the case entries run inside; 0x09d1e7d4
// is their common tail.
KIT_ENTRIES(em58_group3_run, inner(0x09d1e6ac), inner(0x09d1e6bc), inner(0x09d1e6cc),
            inner(0x09d1e6dc), inner(0x09d1e6ec), inner(0x09d1e6fc), inner(0x09d1e70c),
            inner(0x09d1e71c), inner(0x09d1e72c), inner(0x09d1e73c), inner(0x09d1e74c),
            inner(0x09d1e75c), inner(0x09d1e76c), inner(0x09d1e77c), inner(0x09d1e78c),
            inner(0x09d1e79c), inner(0x09d1e7ac), inner(0x09d1e7bc), inner(0x09d1e7cc),
            resume(0x09d1e7d4));
constexpr kit::frame_layout EM58_GROUP3_RUN_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em58_group3_run) {
  KIT_BEGIN(em58_group3_run);
  KIT_FRAME_OPEN(EM58_GROUP3_RUN_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) < GROUP3_CASE_COUNT) KIT_JUMP(psp_load_u32(EM58_GROUP3_CASES + 4 * reg(R_V0)));
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  EM58_GROUP_CASE(0x09d1e6ac, 1, em58_advance_spawn_retreat, EM58_NO_ARG)
  EM58_GROUP_CASE(0x09d1e6bc, 2, em58_spin_rise_action, reg(R_A1) = 0)
  EM58_GROUP_CASE(0x09d1e6cc, 3, em58_timed_motion_pair, EM58_NO_ARG)
  EM58_GROUP_CASE(0x09d1e6dc, 4, em58_turn_motion30, EM58_NO_ARG)
  EM58_GROUP_CASE(0x09d1e6ec, 5, em58_turn_motion31, EM58_NO_ARG)
  EM58_GROUP_CASE(0x09d1e6fc, 6, em58_footfall_motion34, EM58_NO_ARG)
  EM58_GROUP_CASE(0x09d1e70c, 7, em58_footfall_motion35, EM58_NO_ARG)
  EM58_GROUP_CASE(0x09d1e71c, 8, em58_timed_motion36_event, reg(R_A1) = 0)
  EM58_GROUP_CASE(0x09d1e72c, 9, em58_curve_motion52, EM58_NO_ARG)
  EM58_GROUP_CASE(0x09d1e73c, 10, em58_fall_land_hold, EM58_NO_ARG)
  EM58_GROUP_CASE(0x09d1e74c, 11, em58_turn_motion32, EM58_NO_ARG)
  EM58_GROUP_CASE(0x09d1e75c, 12, em58_turn_motion33, EM58_NO_ARG)
  EM58_GROUP_CASE(0x09d1e76c, 13, em58_sink_then_face_target, EM58_NO_ARG)
  EM58_GROUP_CASE(0x09d1e77c, 14, em58_sink_and_return, EM58_NO_ARG)
  EM58_GROUP_CASE(0x09d1e78c, 15, em58_timed_motion_chain, EM58_NO_ARG)
  EM58_GROUP_CASE(0x09d1e79c, 16, em58_spin_rise_action, reg(R_A1) = 1)
  EM58_GROUP_CASE(0x09d1e7ac, 17, em58_timed_motion36_event, reg(R_A1) = 1)
  EM58_GROUP_CASE(0x09d1e7bc, 18, em58_spawn_and_spin, reg(R_A1) = 1)
  KIT_LABEL(0x09d1e7cc);  // the last entry falls into the tail
  reg(R_A1) = 2;
  KIT_CALL(0x09d1e7cc, em58_spawn_and_spin);
tail:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f098 em58_group4_run: a0 = monster; the handler of the group-4 action number through
// the case table. 16-byte frame with ra at +12; 0x09d1f1c4 is the entries' common tail.
KIT_ENTRIES(em58_group4_run, inner(0x09d1f0cc), inner(0x09d1f0dc), inner(0x09d1f0ec),
            inner(0x09d1f0fc), inner(0x09d1f10c), inner(0x09d1f11c), inner(0x09d1f12c),
            inner(0x09d1f13c), inner(0x09d1f14c), inner(0x09d1f15c), inner(0x09d1f16c),
            inner(0x09d1f17c), inner(0x09d1f18c), inner(0x09d1f19c), inner(0x09d1f1ac),
            inner(0x09d1f1bc), resume(0x09d1f1c4));
constexpr kit::frame_layout EM58_GROUP4_RUN_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em58_group4_run) {
  KIT_BEGIN(em58_group4_run);
  KIT_FRAME_OPEN(EM58_GROUP4_RUN_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) < GROUP4_CASE_COUNT) KIT_JUMP(psp_load_u32(EM58_GROUP4_CASES + 4 * reg(R_V0)));
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  EM58_GROUP_CASE(0x09d1f0cc, 1, em58_drop_to_ground, EM58_NO_ARG)
  EM58_GROUP_CASE(0x09d1f0dc, 2, em58_drop_onto_curve, EM58_NO_ARG)
  EM58_GROUP_CASE(0x09d1f0ec, 3, em58_action_motion60, reg(R_A1) = 0)
  EM58_GROUP_CASE(0x09d1f0fc, 4, em58_action_motion61, reg(R_A1) = 0)
  EM58_GROUP_CASE(0x09d1f10c, 5, em58_action_motion67, reg(R_A1) = 0)
  EM58_GROUP_CASE(0x09d1f11c, 6, em58_action_motion67, reg(R_A1) = 0)
  EM58_GROUP_CASE(0x09d1f12c, 7, em58_action_motion64, EM58_NO_ARG)
  EM58_GROUP_CASE(0x09d1f13c, 8, em58_action_motion64_b, EM58_NO_ARG)
  EM58_GROUP_CASE(0x09d1f14c, 9, em58_action_motion62, EM58_NO_ARG)
  EM58_GROUP_CASE(0x09d1f15c, 10, em58_action_motion60, reg(R_A1) = 1)
  EM58_GROUP_CASE(0x09d1f16c, 11, em58_action_motion61, reg(R_A1) = 1)
  EM58_GROUP_CASE(0x09d1f17c, 12, em58_action_motion67, reg(R_A1) = 1)
  EM58_GROUP_CASE(0x09d1f18c, 13, em58_action_motion67, reg(R_A1) = 1)
  EM58_GROUP_CASE(0x09d1f19c, 14, em58_action_motion66, EM58_NO_ARG)
  EM58_GROUP_CASE(0x09d1f1ac, 15, em58_drop_to_ground, EM58_NO_ARG)
  KIT_LABEL(0x09d1f1bc);  // the last entry falls into the tail
  reg(R_A1) = 0;
  KIT_CALL(0x09d1f1bc, em58_action_motion60);
tail:
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef EM58_GROUP_CASE
#undef EM58_NO_ARG

}  // namespace game::em58
