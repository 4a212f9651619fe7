// The eight action-set dispatchers of object family 2: the action number +665 picks the set's
// action routine, by comparisons (sets 0, 1, 5, 6, 7) or through the set's case table (sets 2, 3,
// 4), whose case entries run in the dispatcher's frame and leave through the set's exit. Main
// thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_action.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 SET2_CASE_COUNT = 31;
constexpr u32 SET3_CASE_COUNT = 10;
constexpr u32 SET4_CASE_COUNT = 24;

}  // namespace

// The 16-byte frame of every dispatcher: ra at +12.
constexpr kit::frame_layout FAM2_DISPATCH_FRAME{16, {{R_RA, 12}}};

// A served number of a comparison dispatcher: a1 = A1, the routine (call N), then the return.
#define FAM2_SERVE(NUMBER, N, ROUTINE, A1) \
  if (reg(R_V0) == (NUMBER)) {             \
    reg(R_A1) = (A1);                      \
    KIT_CALL_NOADDR(N, ROUTINE);           \
    KIT_FRAME_RETURN();                    \
  }

// A case entry at guest CASE: a1 = VARIANT, the routine (call N), then the set's exit.
#define FAM2_CASE(CASE, N, ROUTINE, VARIANT) \
  KIT_LABEL(CASE);                           \
  reg(R_A1) = (VARIANT);                     \
  KIT_CALL_NOADDR(N, ROUTINE);               \
  goto exit;

// A case entry whose routine takes no variant: a1 keeps the table's address.
#define FAM2_CASE_PLAIN(CASE, N, ROUTINE) \
  KIT_LABEL(CASE);                        \
  KIT_CALL_NOADDR(N, ROUTINE);            \
  goto exit;

// 0x09af0848 fam2_action_set0_dispatch: a0 = the actor. Numbers 4/9 and 5/41 share a routine
// with a1 = 0/1 as its variant; the other routines ignore a1, which keeps the compared number.
KIT_BODY(fam2_action_set0_dispatch) {
  KIT_BEGIN(fam2_action_set0_dispatch);
  KIT_FRAME_OPEN(FAM2_DISPATCH_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  FAM2_SERVE(42, 1, fam2_action_close_37, 42)
  FAM2_SERVE(41, 2, fam2_action_timed_hold_38_34, 1)
  FAM2_SERVE(40, 3, fam2_action_finish_79_then_59, 40)
  FAM2_SERVE(23, 4, fam2_action_one_motion_62, 23)
  FAM2_SERVE(22, 5, fam2_action_one_motion_62, 22)
  FAM2_SERVE(21, 6, fam2_action_one_motion_62, 21)
  FAM2_SERVE(20, 7, fam2_action_motion_79_until_200, 20)
  FAM2_SERVE(19, 8, fam2_action_close_33, 19)
  FAM2_SERVE(18, 9, fam2_action_regen_hold_32_31, 18)
  FAM2_SERVE(17, 10, fam2_action_close_124, 17)
  FAM2_SERVE(16, 11, fam2_action_timed_hold_75_128_137_b, 16)
  FAM2_SERVE(15, 12, fam2_action_close_124, 15)
  FAM2_SERVE(14, 13, fam2_action_timed_hold_75_128_137, 14)
  FAM2_SERVE(9, 14, fam2_action_motion_chain_121_122_124, 1)
  FAM2_SERVE(7, 15, fam2_action_one_motion_62, 7)
  FAM2_SERVE(6, 16, fam2_action_close_37, 6)
  FAM2_SERVE(5, 17, fam2_action_timed_hold_38_34, 0)
  FAM2_SERVE(4, 18, fam2_action_motion_chain_121_122_124, 0)
  FAM2_SERVE(3, 19, fam2_action_heal_sequence_79_59, 3)
  FAM2_SERVE(2, 20, fam2_action_motion_25_then_1, 2)
  FAM2_SERVE(1, 21, fam2_action_layer_idle, 1)
  FAM2_SERVE(0, 22, fam2_action_layer_idle_timed, 0)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af0ac8 fam2_action_set1_dispatch: a0 = the actor; numbers 0 to 3, a1 = the number.
KIT_BODY(fam2_action_set1_dispatch) {
  KIT_BEGIN(fam2_action_set1_dispatch);
  KIT_FRAME_OPEN(FAM2_DISPATCH_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  FAM2_SERVE(0, 1, fam2_action_advance_motion_3, 0)
  FAM2_SERVE(1, 2, fam2_action_advance_motion_4_then_133, 1)
  FAM2_SERVE(2, 3, fam2_action_turn_to_point, 2)
  FAM2_SERVE(3, 4, fam2_action_advance_motion_10, 3)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af0b50 fam2_action_set2_dispatch: a0 = the actor. Numbers 0 to 30 jump through the case
// table with a1 = its address; the cases run in this 16-byte frame (ra at +12) and leave through
// 0x09af0d5c (reload ra) and 0x09af0d60 (release). Others go to 0x09af0d60 at once.
KIT_ENTRIES(fam2_action_set2_dispatch, inner(0x09af0b84), inner(0x09af0b94), inner(0x09af0ba4), inner(0x09af0bb4),
            inner(0x09af0bc4), inner(0x09af0bd4), inner(0x09af0be4), inner(0x09af0bf4), inner(0x09af0c04),
            inner(0x09af0c14), inner(0x09af0c24), inner(0x09af0c34), inner(0x09af0c44), inner(0x09af0c54),
            inner(0x09af0c64), inner(0x09af0c74), inner(0x09af0c84), inner(0x09af0c94), inner(0x09af0ca4),
            inner(0x09af0cb4), inner(0x09af0cc4), inner(0x09af0cd4), inner(0x09af0ce4), inner(0x09af0cf4),
            inner(0x09af0d04), inner(0x09af0d14), inner(0x09af0d24), inner(0x09af0d34), inner(0x09af0d44),
            inner(0x09af0d54), inner(0x09af0d5c), inner(0x09af0d60));
KIT_BODY(fam2_action_set2_dispatch) {
  KIT_BEGIN(fam2_action_set2_dispatch);
  KIT_FRAME_OPEN(FAM2_DISPATCH_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) >= SET2_CASE_COUNT) goto release;
  reg(R_A1) = FAM2_DISPATCH_SET2_CASES;
  KIT_JUMP(psp_load_u32(FAM2_DISPATCH_SET2_CASES + 4 * reg(R_V0)));
  FAM2_CASE_PLAIN(0x09af0b84, 1, fam2_action_play_motion_100)
  FAM2_CASE_PLAIN(0x09af0b94, 2, fam2_action_play_motion_109)
  FAM2_CASE_PLAIN(0x09af0ba4, 3, fam2_action_circle_flight)
  FAM2_CASE(0x09af0bb4, 4, fam2_action_turn_to_point_with_effect, 0)
  FAM2_CASE_PLAIN(0x09af0bc4, 5, fam2_action_fly_to_target)
  FAM2_CASE(0x09af0bd4, 6, fam2_action_dash_to_target, 0)
  FAM2_CASE_PLAIN(0x09af0be4, 7, fam2_action_path_motion_110)
  FAM2_CASE_PLAIN(0x09af0bf4, 8, fam2_action_rise_to_level)
  FAM2_CASE_PLAIN(0x09af0c04, 9, fam2_action_sink_to_home_height)
  FAM2_CASE_PLAIN(0x09af0c14, 10, fam2_action_turn_then_request_2_10)
  FAM2_CASE_PLAIN(0x09af0c24, 11, fam2_action_route_flight_forward)
  FAM2_CASE_PLAIN(0x09af0c34, 12, fam2_action_route_flight_backward)
  FAM2_CASE_PLAIN(0x09af0c44, 13, fam2_action_circle_flight_wrapped)
  FAM2_CASE_PLAIN(0x09af0c54, 14, fam2_action_circle_flight_reverse)
  FAM2_CASE(0x09af0c64, 15, fam2_action_breach_leap, 0)
  FAM2_CASE_PLAIN(0x09af0c74, 16, fam2_action_surface_pose)
  FAM2_CASE_PLAIN(0x09af0c84, 17, fam2_action_windup_leap_dive)
  FAM2_CASE_PLAIN(0x09af0c94, 18, fam2_action_breach_leap_dive)
  FAM2_CASE_PLAIN(0x09af0ca4, 19, fam2_action_windup_hop)
  FAM2_CASE_PLAIN(0x09af0cb4, 20, fam2_action_route_flight_forward)
  FAM2_CASE_PLAIN(0x09af0cc4, 21, fam2_action_route_flight_backward)
  FAM2_CASE_PLAIN(0x09af0cd4, 22, fam2_action_play_motion_131)
  FAM2_CASE_PLAIN(0x09af0ce4, 23, fam2_action_leap_to_far_point)
  FAM2_CASE_PLAIN(0x09af0cf4, 24, fam2_action_play_motion_131_held)
  FAM2_CASE_PLAIN(0x09af0d04, 25, fam2_action_play_motion_131_held)
  FAM2_CASE(0x09af0d14, 26, fam2_action_turn_to_point_with_effect, 1)
  FAM2_CASE(0x09af0d24, 27, fam2_action_dash_to_target, 1)
  FAM2_CASE_PLAIN(0x09af0d34, 28, fam2_action_motion_100_brief)
  FAM2_CASE_PLAIN(0x09af0d44, 29, fam2_action_windup_breach_leap)
  // The last case falls into the exit.
  KIT_LABEL(0x09af0d54);
  reg(R_A1) = 1;
  KIT_CALL(0x09af0d54, fam2_action_breach_leap);  // resumes at 0x09af0d5c
exit:
  kit::restore(R_RA, 12);
release:
  KIT_LABEL(0x09af0d60);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x09af0d68 fam2_action_set3_dispatch: a0 = the actor. Numbers 0 to 9 through the case table,
// as set 2 does; exits 0x09af0e34 (reload ra) and 0x09af0e38 (release).
KIT_ENTRIES(fam2_action_set3_dispatch, inner(0x09af0d9c), inner(0x09af0dac), inner(0x09af0dbc), inner(0x09af0dcc),
            inner(0x09af0ddc), inner(0x09af0dec), inner(0x09af0dfc), inner(0x09af0e0c), inner(0x09af0e1c),
            inner(0x09af0e2c), inner(0x09af0e34), inner(0x09af0e38));
KIT_BODY(fam2_action_set3_dispatch) {
  KIT_BEGIN(fam2_action_set3_dispatch);
  KIT_FRAME_OPEN(FAM2_DISPATCH_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) >= SET3_CASE_COUNT) goto release;
  reg(R_A1) = FAM2_DISPATCH_SET3_CASES;
  KIT_JUMP(psp_load_u32(FAM2_DISPATCH_SET3_CASES + 4 * reg(R_V0)));
  FAM2_CASE_PLAIN(0x09af0d9c, 1, fam2_action_one_motion_36)
  FAM2_CASE_PLAIN(0x09af0dac, 2, fam2_action_joint34_burst_47)
  FAM2_CASE_PLAIN(0x09af0dbc, 3, fam2_action_turn_with_motion_43)
  FAM2_CASE_PLAIN(0x09af0dcc, 4, fam2_action_spread_burst_116)
  FAM2_CASE_PLAIN(0x09af0ddc, 5, fam2_action_spread_burst_117)
  FAM2_CASE_PLAIN(0x09af0dec, 6, fam2_action_joint34_burst_112)
  FAM2_CASE(0x09af0dfc, 7, fam2_action_rise_glide_land, 0)
  FAM2_CASE_PLAIN(0x09af0e0c, 8, fam2_action_one_motion_136)
  FAM2_CASE_PLAIN(0x09af0e1c, 9, fam2_action_hop_forward)
  KIT_LABEL(0x09af0e2c);
  reg(R_A1) = 1;
  KIT_CALL(0x09af0e2c, fam2_action_rise_glide_land);  // resumes at 0x09af0e34
exit:
  kit::restore(R_RA, 12);
release:
  KIT_LABEL(0x09af0e38);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x09af0e40 fam2_action_set4_dispatch: a0 = the actor. Numbers 0 to 23 through the case table,
// as set 2 does; exits 0x09af0f9c (reload ra) and 0x09af0fa0 (release).
KIT_ENTRIES(fam2_action_set4_dispatch, inner(0x09af0e74), inner(0x09af0e84), inner(0x09af0e94), inner(0x09af0ea4),
            inner(0x09af0eb4), inner(0x09af0ec4), inner(0x09af0ed4), inner(0x09af0ee4), inner(0x09af0ef4),
            inner(0x09af0f04), inner(0x09af0f14), inner(0x09af0f24), inner(0x09af0f34), inner(0x09af0f44),
            inner(0x09af0f54), inner(0x09af0f64), inner(0x09af0f74), inner(0x09af0f84), inner(0x09af0f94),
            inner(0x09af0f9c), inner(0x09af0fa0));
KIT_BODY(fam2_action_set4_dispatch) {
  KIT_BEGIN(fam2_action_set4_dispatch);
  KIT_FRAME_OPEN(FAM2_DISPATCH_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) >= SET4_CASE_COUNT) goto release;
  reg(R_A1) = FAM2_DISPATCH_SET4_CASES;
  KIT_JUMP(psp_load_u32(FAM2_DISPATCH_SET4_CASES + 4 * reg(R_V0)));
  FAM2_CASE_PLAIN(0x09af0e74, 1, fam2_action_motion_60_layer_watch)
  FAM2_CASE_PLAIN(0x09af0e84, 2, fam2_action_begin_one_motion_66)
  FAM2_CASE_PLAIN(0x09af0e94, 3, fam2_action_begin_one_motion_63)
  FAM2_CASE_PLAIN(0x09af0ea4, 4, fam2_action_begin_one_motion_64)
  FAM2_CASE_PLAIN(0x09af0eb4, 5, fam2_action_motion_chain_75_128_124)
  FAM2_CASE(0x09af0ec4, 6, fam2_action_four_motion_sequence, 1)
  FAM2_CASE_PLAIN(0x09af0ed4, 7, fam2_action_fall_to_home_height)
  FAM2_CASE_PLAIN(0x09af0ee4, 8, fam2_action_motion_chain_75_128_138_hold)
  FAM2_CASE_PLAIN(0x09af0ef4, 9, fam2_action_fall_to_home_height_b)
  FAM2_CASE_PLAIN(0x09af0f04, 10, fam2_action_begin_one_motion_61)
  FAM2_CASE_PLAIN(0x09af0f14, 11, fam2_action_motion_76_hold)
  FAM2_CASE_PLAIN(0x09af0f24, 12, fam2_action_motion_121_124)
  FAM2_CASE(0x09af0f34, 13, fam2_action_leap_from_level, 0)
  FAM2_CASE(0x09af0f44, 14, fam2_action_leap_from_level, 1)
  FAM2_CASE_PLAIN(0x09af0f54, 15, fam2_action_one_motion_124)
  FAM2_CASE(0x09af0f64, 16, fam2_action_four_motion_sequence, 0)
  FAM2_CASE_PLAIN(0x09af0f74, 17, fam2_action_motion_60_76_hold)
  FAM2_CASE(0x09af0f84, 18, fam2_action_four_motion_sequence, 3)
  KIT_LABEL(0x09af0f94);
  reg(R_A1) = 2;
  KIT_CALL(0x09af0f94, fam2_action_four_motion_sequence);  // resumes at 0x09af0f9c
exit:
  kit::restore(R_RA, 12);
release:
  KIT_LABEL(0x09af0fa0);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x09af0fa8 fam2_action_set5_dispatch: a0 = the actor; numbers 0, 1, 2, 4, 5, a1 = the number.
KIT_BODY(fam2_action_set5_dispatch) {
  KIT_BEGIN(fam2_action_set5_dispatch);
  KIT_FRAME_OPEN(FAM2_DISPATCH_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  FAM2_SERVE(0, 1, fam2_action_linger_fade_68, 0)
  FAM2_SERVE(1, 2, fam2_action_linger_fade_97, 1)
  FAM2_SERVE(2, 3, fam2_action_rise_land_linger_fade, 2)
  FAM2_SERVE(4, 4, fam2_action_after_fade_branch, 4)
  FAM2_SERVE(5, 5, fam2_action_fall_land_linger_fade, 5)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af1048 fam2_action_set6_dispatch: a0 = the actor; numbers 0, 1, 2, a1 = the number.
KIT_BODY(fam2_action_set6_dispatch) {
  KIT_BEGIN(fam2_action_set6_dispatch);
  KIT_FRAME_OPEN(FAM2_DISPATCH_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  FAM2_SERVE(0, 1, fam2_action_scripted_route, 0)
  FAM2_SERVE(1, 2, fam2_action_wait_flag_324, 1)
  FAM2_SERVE(2, 3, fam2_action_motion_38_34_timed_fade, 2)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af10b0 fam2_action_set7_dispatch: a0 = the actor; number 16 only, a1 = 16.
KIT_BODY(fam2_action_set7_dispatch) {
  KIT_BEGIN(fam2_action_set7_dispatch);
  KIT_FRAME_OPEN(FAM2_DISPATCH_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  FAM2_SERVE(16, 1, fam2_action_play_motion_100_set7, 16)
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
