// The em14 monster's two-level action switch: the first level by the action group (+664), and
// the eight group dispatchers by the action index (+665), three through jump tables in the
// overlay's data and five by comparisons. Every dispatcher keeps a 16-byte frame with ra at +12;
// the row entries of a table dispatcher run in that frame. Main thread only, while em14 holds
// the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em14.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em14/globals.h"

namespace game::em14 {
namespace {

constexpr u32 FRAME = 16, RA_SLOT = 12;
// Every dispatcher's frame; a table dispatcher's exit reloads ra apart from the pop (the release
// entry stands between them), so that exit names the slot itself.
constexpr kit::frame_layout DISPATCH_FRAME{FRAME, {{R_RA, RA_SLOT}}};
constexpr u32 GROUP_COUNT = 8;
constexpr u32 GROUP0_BOUND = 38, GROUP1_BOUND = 11, GROUP2_BOUND = 30, GROUP4_BOUND = 24;
constexpr u32 GROUP5_MARK = 5;

inline u32 action_index(u32 monster) { return psp_load_u8(monster + GAME_ACTOR_ACTION_NUMBER); }

}  // namespace
}  // namespace game::em14

// A table dispatcher's head: the frame, then the row of the action index through TABLE (a1 =
// the table); an index of BOUND or more leaves through the release entry with ra reloaded.
#define EM14_TABLE_DISPATCH_HEAD(TABLE, BOUND)                                                \
  KIT_FRAME_OPEN(::game::em14::DISPATCH_FRAME);                                               \
  if (::game::em14::action_index(::kit::reg(R_A0)) >= (BOUND)) {                              \
    KIT_FRAME_RELOAD_RA();                                   \
    goto release;                                                                             \
  }                                                                                           \
  MONSTER_TABLE_JUMP(TABLE, ::game::em14::action_index(::kit::reg(R_A0)))

// The last row, whose call returns straight into the exit (LABEL + 8), then the exit: ra
// reloaded, and at RELEASE the frame popped and the return.
#define EM14_LAST_ROW_AND_EXIT(LABEL, HANDLER, RELEASE)        \
  MONSTER_TABLE_LAST_ROW(LABEL, HANDLER);                      \
  exit:                                                        \
  KIT_FRAME_RELOAD_RA();      \
  release:                                                     \
  KIT_LABEL(RELEASE);                                          \
  KIT_FRAME_CLOSE_AFTER_RA(); \
  KIT_RETURN()

// A compare-chain value: on a match, the handler with a1 = the action index.
#define EM14_VALUE(N, VALUE, HANDLER)         \
  if (::kit::reg(R_A1) == (VALUE)) {          \
    KIT_CALL_NOADDR(N, HANDLER);              \
    goto done;                                \
  }

namespace game::em14 {

// 0x09d1e3a0 em14_action_dispatch: a0 the monster. Notes the pair it runs in +1120/+1121, then the
// group's case entry through the group table; the cases 0x09d1e3e4 .. 0x09d1e454 each call their
// group dispatcher and leave through 0x09d1e45c (ra reloaded; case 7's call returns there) and
// 0x09d1e460 (frame popped).
KIT_ENTRIES(em14_action_dispatch, inner(0x09d1e3e4), inner(0x09d1e3f4), inner(0x09d1e404), inner(0x09d1e414),
            inner(0x09d1e424), inner(0x09d1e434), inner(0x09d1e444), inner(0x09d1e454), resume(0x09d1e45c),
            inner(0x09d1e460));
KIT_BODY(em14_action_dispatch) {
  KIT_BEGIN(em14_action_dispatch);
  KIT_FRAME_OPEN(DISPATCH_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET) >= GROUP_COUNT) {
    KIT_FRAME_RELOAD_RA();
    goto release;
  }
  MONSTER_TABLE_JUMP(EM14_ACTION_GROUP_CASES, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  MONSTER_TABLE_ROW(0x09d1e3e4, 1, em14_group0_dispatch, exit);
  MONSTER_TABLE_ROW(0x09d1e3f4, 2, em14_group1_dispatch, exit);
  MONSTER_TABLE_ROW(0x09d1e404, 3, em14_group2_dispatch, exit);
  MONSTER_TABLE_ROW(0x09d1e414, 4, em14_group3_dispatch, exit);
  MONSTER_TABLE_ROW(0x09d1e424, 5, em14_group4_dispatch, exit);
  MONSTER_TABLE_ROW(0x09d1e434, 6, em14_group5_dispatch, exit);
  MONSTER_TABLE_ROW(0x09d1e444, 7, em14_group6_dispatch, exit);
  EM14_LAST_ROW_AND_EXIT(0x09d1e454, em14_group7_dispatch, 0x09d1e460);
  KIT_END();
}

// 0x09d26388 em14_group0_dispatch: a0 the monster; the group-0 handler of the action index
// (below 38) through the table; 35 rows, exits 0x09d265e4 and 0x09d265e8.
KIT_ENTRIES(em14_group0_dispatch, inner(0x09d263bc), inner(0x09d263cc), inner(0x09d263dc), inner(0x09d263ec),
            inner(0x09d263fc), inner(0x09d2640c), inner(0x09d2641c), inner(0x09d2642c), inner(0x09d2643c),
            inner(0x09d2644c), inner(0x09d2645c), inner(0x09d2646c), inner(0x09d2647c), inner(0x09d2648c),
            inner(0x09d2649c), inner(0x09d264ac), inner(0x09d264bc), inner(0x09d264cc), inner(0x09d264dc),
            inner(0x09d264ec), inner(0x09d264fc), inner(0x09d2650c), inner(0x09d2651c), inner(0x09d2652c),
            inner(0x09d2653c), inner(0x09d2654c), inner(0x09d2655c), inner(0x09d2656c), inner(0x09d2657c),
            inner(0x09d2658c), inner(0x09d2659c), inner(0x09d265ac), inner(0x09d265bc), inner(0x09d265cc),
            inner(0x09d265dc), resume(0x09d265e4), inner(0x09d265e8));
KIT_BODY(em14_group0_dispatch) {
  KIT_BEGIN(em14_group0_dispatch);
  EM14_TABLE_DISPATCH_HEAD(EM14_GROUP0_CASES, GROUP0_BOUND);
  MONSTER_TABLE_ROW(0x09d263bc, 1, em14_act_idle_layers_timed, exit);
  MONSTER_TABLE_ROW(0x09d263cc, 2, em14_act_motion1_gated, exit);
  MONSTER_TABLE_ROW(0x09d263dc, 3, em14_act_motion114_spawn, exit);
  MONSTER_TABLE_ROW(0x09d263ec, 4, em14_act_motion51_timed, exit);
  MONSTER_TABLE_ROW(0x09d263fc, 5, em14_act_motion1, exit);
  MONSTER_TABLE_ROW(0x09d2640c, 6, em14_act_motion24_layers, exit);
  MONSTER_TABLE_ROW(0x09d2641c, 7, em14_act_motion25, exit);
  MONSTER_TABLE_ROW(0x09d2642c, 8, em14_act_motion26, exit);
  MONSTER_TABLE_ROW(0x09d2643c, 9, em14_act_empty_a, exit);
  MONSTER_TABLE_ROW(0x09d2644c, 10, em14_act_motion80_or_81, exit);
  MONSTER_TABLE_ROW(0x09d2645c, 11, em14_act_turn_to_point, exit);
  MONSTER_TABLE_ROW(0x09d2646c, 12, em14_act_motion28, exit);
  MONSTER_TABLE_ROW(0x09d2647c, 13, em14_act_empty_b, exit);
  MONSTER_TABLE_ROW(0x09d2648c, 14, em14_act_motion20, exit);
  MONSTER_TABLE_ROW(0x09d2649c, 15, em14_act_empty_c, exit);
  MONSTER_TABLE_ROW(0x09d264ac, 16, em14_act_motion80_then_81, exit);
  MONSTER_TABLE_ROW(0x09d264bc, 17, em14_act_motion81_then_80, exit);
  MONSTER_TABLE_ROW(0x09d264cc, 18, em14_act_motion51, exit);
  MONSTER_TABLE_ROW(0x09d264dc, 19, em14_act_hold_heal_1800, exit);
  MONSTER_TABLE_ROW(0x09d264ec, 20, em14_act_empty_d, exit);
  MONSTER_TABLE_ROW(0x09d264fc, 21, em14_act_hold_to_0_24, exit);
  MONSTER_TABLE_ROW(0x09d2650c, 22, em14_act_hold_heal_600, exit);
  MONSTER_TABLE_ROW(0x09d2651c, 23, em14_act_motion80, exit);
  MONSTER_TABLE_ROW(0x09d2652c, 24, em14_act_motion33_to_0_25, exit);
  MONSTER_TABLE_ROW(0x09d2653c, 25, em14_act_motion37_to_0_25, exit);
  MONSTER_TABLE_ROW(0x09d2654c, 26, em14_act_motion62, exit);
  MONSTER_TABLE_ROW(0x09d2655c, 27, em14_act_empty_e, exit);
  MONSTER_TABLE_ROW(0x09d2656c, 28, em14_act_hold_to_0_28, exit);
  MONSTER_TABLE_ROW(0x09d2657c, 29, em14_act_motion37_to_0_25, exit);
  MONSTER_TABLE_ROW(0x09d2658c, 30, em14_act_hold_effect_sound, exit);
  MONSTER_TABLE_ROW(0x09d2659c, 31, em14_act_motion62, exit);
  MONSTER_TABLE_ROW(0x09d265ac, 32, em14_act_motion62, exit);
  MONSTER_TABLE_ROW(0x09d265bc, 33, em14_act_motion62, exit);
  MONSTER_TABLE_ROW(0x09d265cc, 34, em14_act_motion51, exit);
  EM14_LAST_ROW_AND_EXIT(0x09d265dc, em14_act_motion51, 0x09d265e8);
  KIT_END();
}

// 0x09d265f0 em14_group1_dispatch: a0 the monster; the group-1 handler of the action index
// (below 11) through the table; exits 0x09d266cc and 0x09d266d0.
KIT_ENTRIES(em14_group1_dispatch, inner(0x09d26624), inner(0x09d26634), inner(0x09d26644), inner(0x09d26654),
            inner(0x09d26664), inner(0x09d26674), inner(0x09d26684), inner(0x09d26694), inner(0x09d266a4),
            inner(0x09d266b4), inner(0x09d266c4), resume(0x09d266cc), inner(0x09d266d0));
KIT_BODY(em14_group1_dispatch) {
  KIT_BEGIN(em14_group1_dispatch);
  EM14_TABLE_DISPATCH_HEAD(EM14_GROUP1_CASES, GROUP1_BOUND);
  MONSTER_TABLE_ROW(0x09d26624, 1, em14_act_approach_motion3, exit);
  MONSTER_TABLE_ROW(0x09d26634, 2, em14_act_to_0_1, exit);
  MONSTER_TABLE_ROW(0x09d26644, 3, em14_act_approach_motion17, exit);
  MONSTER_TABLE_ROW(0x09d26654, 4, em14_act_turn_with_table, exit);
  MONSTER_TABLE_ROW(0x09d26664, 5, em14_act_approach_motion17_then_100, exit);
  MONSTER_TABLE_ROW(0x09d26674, 6, psp_func_09D216C8, exit);
  MONSTER_TABLE_ROW(0x09d26684, 7, psp_func_09D21770, exit);
  MONSTER_TABLE_ROW(0x09d26694, 8, psp_func_09D21838, exit);
  MONSTER_TABLE_ROW(0x09d266a4, 9, em14_act_approach_motion17_then_100, exit);
  MONSTER_TABLE_ROW(0x09d266b4, 10, em14_act_approach_motion17, exit);
  EM14_LAST_ROW_AND_EXIT(0x09d266c4, psp_func_09D21968, 0x09d266d0);
  KIT_END();
}

// 0x09d266d8 em14_group2_dispatch: a0 the monster; the group-2 handler of the action index
// (below 30) through the table; rows 15 to 17 share one handler told apart by a1 = 0, 1, 2.
KIT_ENTRIES(em14_group2_dispatch, inner(0x09d2670c), inner(0x09d2671c), inner(0x09d2672c), inner(0x09d2673c),
            inner(0x09d2674c), inner(0x09d2675c), inner(0x09d2676c), inner(0x09d2677c), inner(0x09d2678c),
            inner(0x09d2679c), inner(0x09d267ac), inner(0x09d267bc), inner(0x09d267cc), inner(0x09d267dc),
            inner(0x09d267ec), inner(0x09d267fc), inner(0x09d2680c), inner(0x09d2681c), inner(0x09d2682c),
            inner(0x09d2683c), inner(0x09d2684c), resume(0x09d26854), inner(0x09d26858));
KIT_BODY(em14_group2_dispatch) {
  KIT_BEGIN(em14_group2_dispatch);
  EM14_TABLE_DISPATCH_HEAD(EM14_GROUP2_CASES, GROUP2_BOUND);
  MONSTER_TABLE_ROW(0x09d2670c, 1, psp_func_09D21AB0, exit);
  MONSTER_TABLE_ROW(0x09d2671c, 2, psp_func_09D21B90, exit);
  MONSTER_TABLE_ROW(0x09d2672c, 3, psp_func_09D21C20, exit);
  MONSTER_TABLE_ROW(0x09d2673c, 4, psp_func_09D21D30, exit);
  MONSTER_TABLE_ROW(0x09d2674c, 5, psp_func_09D21DD0, exit);
  MONSTER_TABLE_ROW(0x09d2675c, 6, psp_func_09D21F60, exit);
  MONSTER_TABLE_ROW(0x09d2676c, 7, psp_func_09D22010, exit);
  MONSTER_TABLE_ROW(0x09d2677c, 8, psp_func_09D22108, exit);
  MONSTER_TABLE_ROW(0x09d2678c, 9, psp_func_09D22220, exit);
  MONSTER_TABLE_ROW(0x09d2679c, 10, psp_func_09D22350, exit);
  MONSTER_TABLE_ROW(0x09d267ac, 11, psp_func_09D22478, exit);
  MONSTER_TABLE_ROW(0x09d267bc, 12, psp_func_09D22508, exit);
  MONSTER_TABLE_ROW(0x09d267cc, 13, psp_func_09D22688, exit);
  MONSTER_TABLE_ROW(0x09d267dc, 14, psp_func_09D228D0, exit);
  MONSTER_TABLE_ROW(0x09d267ec, 15, psp_func_09D22990, exit);
  MONSTER_TABLE_ROW(0x09d267fc, 16, psp_func_09D22BC8, exit, 0);
  MONSTER_TABLE_ROW(0x09d2680c, 17, psp_func_09D22BC8, exit, 1);
  MONSTER_TABLE_ROW(0x09d2681c, 18, psp_func_09D22BC8, exit, 2);
  MONSTER_TABLE_ROW(0x09d2682c, 19, psp_func_09D22D28, exit);
  MONSTER_TABLE_ROW(0x09d2683c, 20, psp_func_09D22DD0, exit);
  EM14_LAST_ROW_AND_EXIT(0x09d2684c, psp_func_09D22F60, 0x09d26858);
  KIT_END();
}

// 0x09d26860 em14_group3_dispatch: a0 the monster; the group-3 handler of the action index (a1),
// compared from the largest value down.
KIT_BODY(em14_group3_dispatch) {
  KIT_BEGIN(em14_group3_dispatch);
  KIT_FRAME_OPEN(DISPATCH_FRAME);
  reg(R_A1) = action_index(reg(R_A0));
  EM14_VALUE(1, 36, psp_func_09D23880);
  EM14_VALUE(2, 35, psp_func_09D23880);
  EM14_VALUE(3, 30, psp_func_09D23800);
  EM14_VALUE(4, 29, psp_func_09D23750);
  EM14_VALUE(5, 28, psp_func_09D236D0);
  EM14_VALUE(6, 27, psp_func_09D23620);
  EM14_VALUE(7, 17, psp_func_09D234E0);
  EM14_VALUE(8, 15, psp_func_09D233A0);
  EM14_VALUE(9, 7, psp_func_09D23240);
  EM14_VALUE(10, 6, psp_func_09D23148);
  EM14_VALUE(11, 3, psp_func_09D230B8);
  EM14_VALUE(12, 0, psp_func_09D23008);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d269c8 em14_group4_dispatch: a0 the monster; the group-4 handler of the action index
// (below 24) through the table; handlers serving several rows get the row's a1.
KIT_ENTRIES(em14_group4_dispatch, inner(0x09d269fc), inner(0x09d26a0c), inner(0x09d26a1c), inner(0x09d26a2c),
            inner(0x09d26a3c), inner(0x09d26a4c), inner(0x09d26a5c), inner(0x09d26a6c), inner(0x09d26a7c),
            inner(0x09d26a8c), inner(0x09d26a9c), inner(0x09d26aac), inner(0x09d26abc), inner(0x09d26acc),
            inner(0x09d26adc), inner(0x09d26aec), inner(0x09d26afc), inner(0x09d26b0c), inner(0x09d26b1c),
            inner(0x09d26b2c), inner(0x09d26b3c), inner(0x09d26b4c), inner(0x09d26b5c), resume(0x09d26b64),
            inner(0x09d26b68));
KIT_BODY(em14_group4_dispatch) {
  KIT_BEGIN(em14_group4_dispatch);
  EM14_TABLE_DISPATCH_HEAD(EM14_GROUP4_CASES, GROUP4_BOUND);
  MONSTER_TABLE_ROW(0x09d269fc, 1, psp_func_09D23900, exit);
  MONSTER_TABLE_ROW(0x09d26a0c, 2, psp_func_09D23998, exit);
  MONSTER_TABLE_ROW(0x09d26a1c, 3, psp_func_09D23A30, exit);
  MONSTER_TABLE_ROW(0x09d26a2c, 4, psp_func_09D23AC8, exit);
  MONSTER_TABLE_ROW(0x09d26a3c, 5, psp_func_09D23B60, exit);
  MONSTER_TABLE_ROW(0x09d26a4c, 6, psp_func_09D23CE8, exit, 0);
  MONSTER_TABLE_ROW(0x09d26a5c, 7, psp_func_09D23F80, exit);
  MONSTER_TABLE_ROW(0x09d26a6c, 8, psp_func_09D24128, exit);
  MONSTER_TABLE_ROW(0x09d26a7c, 9, psp_func_09D241C0, exit);
  MONSTER_TABLE_ROW(0x09d26a8c, 10, psp_func_09D24338, exit);
  MONSTER_TABLE_ROW(0x09d26a9c, 11, psp_func_09D244B8, exit);
  MONSTER_TABLE_ROW(0x09d26aac, 12, psp_func_09D24550, exit);
  MONSTER_TABLE_ROW(0x09d26abc, 13, psp_func_09D24638, exit);
  MONSTER_TABLE_ROW(0x09d26acc, 14, psp_func_09D24770, exit, 0);
  MONSTER_TABLE_ROW(0x09d26adc, 15, psp_func_09D24A30, exit);
  MONSTER_TABLE_ROW(0x09d26aec, 16, psp_func_09D23CE8, exit, 1);
  MONSTER_TABLE_ROW(0x09d26afc, 17, psp_func_09D24A98, exit);
  MONSTER_TABLE_ROW(0x09d26b0c, 18, psp_func_09D24BB8, exit);
  MONSTER_TABLE_ROW(0x09d26b1c, 19, psp_func_09D24CA8, exit);
  MONSTER_TABLE_ROW(0x09d26b2c, 20, psp_func_09D23CE8, exit, 2);
  MONSTER_TABLE_ROW(0x09d26b3c, 21, psp_func_09D23CE8, exit, 3);
  MONSTER_TABLE_ROW(0x09d26b4c, 22, psp_func_09D24770, exit, 1);
  EM14_LAST_ROW_AND_EXIT(0x09d26b5c, psp_func_09D24A98, 0x09d26b68);
  KIT_END();
}

// 0x09d26b70 em14_group5_dispatch: a0 the monster; halfword +698 = 5, then the group-5 handler of
// the action index (a1), 3 down to 0.
KIT_BODY(em14_group5_dispatch) {
  KIT_BEGIN(em14_group5_dispatch);
  KIT_FRAME_OPEN(DISPATCH_FRAME);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_COUNTDOWN_698_, GROUP5_MARK);
  reg(R_A1) = action_index(reg(R_A0));
  EM14_VALUE(1, 3, psp_func_09D25E90);
  EM14_VALUE(2, 2, psp_func_09D25BC0);
  EM14_VALUE(3, 1, psp_func_09D25918);
  EM14_VALUE(4, 0, psp_func_09D256C0);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26c00 em14_group6_dispatch: a0 the monster; the fixed-route handler of index 2, 1 or 0 (a1).
KIT_BODY(em14_group6_dispatch) {
  KIT_BEGIN(em14_group6_dispatch);
  KIT_FRAME_OPEN(DISPATCH_FRAME);
  reg(R_A1) = action_index(reg(R_A0));
  EM14_VALUE(1, 2, psp_func_09D254E8);
  EM14_VALUE(2, 1, psp_func_09D250F0);
  EM14_VALUE(3, 0, psp_func_09D24DF8);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26c68 em14_group7_dispatch: a0 the monster; the handler of index 16 (a1), nothing else.
KIT_BODY(em14_group7_dispatch) {
  KIT_BEGIN(em14_group7_dispatch);
  KIT_FRAME_OPEN(DISPATCH_FRAME);
  reg(R_A1) = action_index(reg(R_A0));
  EM14_VALUE(1, 16, psp_func_09D26260);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em14
