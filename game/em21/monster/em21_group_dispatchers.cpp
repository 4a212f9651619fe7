// The em21 monster's group dispatchers: the handler of the current action (+665) within each of
// the eight action groups, by comparison chains (groups 0, 1, 5, 6, 7) or through case tables in
// the overlay's data (groups 2, 3, 4). Every dispatcher keeps a 16-byte frame with ra at +12; the
// case rows of a table dispatcher run in that frame. Main thread only, while em21 holds the
// monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em21.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em21/globals.h"

namespace game::em21 {
namespace {

constexpr u32 FRAME = 16, RA_SLOT = 12;
// Every dispatcher's frame; a table dispatcher's exit reloads ra apart from the pop (the release
// entry stands between them), so that exit names the slot itself.
constexpr kit::frame_layout DISPATCH_FRAME{FRAME, {{R_RA, RA_SLOT}}};
constexpr u32 GROUP2_BOUND = 28, GROUP3_BOUND = 13, GROUP4_BOUND = 29;

inline u32 action_number() { return psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER); }

}  // namespace
}  // namespace game::em21

// A table dispatcher's head: the frame, then the row of the action through TABLE (a1 = the
// table); an action of BOUND or more leaves through the release entry with ra reloaded.
#define EM21_TABLE_DISPATCH_HEAD(TABLE, BOUND)                                           \
  KIT_FRAME_OPEN(::game::em21::DISPATCH_FRAME);                                          \
  if (::game::em21::action_number() >= (BOUND)) {                                        \
    KIT_FRAME_RELOAD_RA();                              \
    goto release;                                                                        \
  }                                                                                      \
  ::kit::reg(R_A1) = (TABLE);                                                            \
  KIT_JUMP(psp_load_u32(kit::add(::kit::reg(R_A1), 4 * ::game::em21::action_number())))

// The last row, whose call returns straight into the exit (LABEL + 8), then the exit: ra
// reloaded, and at RELEASE the frame popped and the return.
#define EM21_LAST_ROW_AND_EXIT(LABEL, HANDLER, RELEASE)        \
  KIT_LABEL(LABEL);                                            \
  KIT_CALL(LABEL, HANDLER);                                    \
  exit:                                                        \
  KIT_FRAME_RELOAD_RA();      \
  release:                                                     \
  KIT_LABEL(RELEASE);                                          \
  KIT_FRAME_CLOSE_AFTER_RA(); \
  KIT_RETURN()

// A comparison of the chain: a1 = VALUE, and on a match the handler with that a1.
#define EM21_VALUE(N, VALUE, HANDLER)               \
  ::kit::reg(R_A1) = (VALUE);                       \
  if (::game::em21::action_number() == (VALUE)) {   \
    KIT_CALL_NOADDR(N, HANDLER);                    \
    goto done;                                      \
  }
// A comparison whose handler takes a variant flag in a1 in place of the compared value.
#define EM21_VALUE_FLAG(N, VALUE, HANDLER, FLAG)    \
  ::kit::reg(R_A1) = (VALUE);                       \
  if (::game::em21::action_number() == (VALUE)) {   \
    ::kit::reg(R_A1) = (FLAG);                      \
    KIT_CALL_NOADDR(N, HANDLER);                    \
    goto done;                                      \
  }
// A comparison with a1 already holding the action.
#define EM21_IS(N, VALUE, HANDLER)       \
  if (::kit::reg(R_A1) == (VALUE)) {     \
    KIT_CALL_NOADDR(N, HANDLER);         \
    goto done;                           \
  }

namespace game::em21 {

// 0x09d27418 em21_group0_dispatch: a0 the monster. The chain runs from 42 down to 0; a1 is the
// compared value (action 0 is tested against zero, so it keeps the 1 of the comparison before),
// except the four rows whose handler takes a variant flag.
KIT_BODY(em21_group0_dispatch) {
  KIT_BEGIN(em21_group0_dispatch);
  KIT_FRAME_OPEN(::game::em21::DISPATCH_FRAME);
  EM21_VALUE(1, 42, em21_action_hold_release37);
  EM21_VALUE_FLAG(2, 41, em21_action_hold_enter, 1);
  EM21_VALUE(3, 22, em21_action_motion62_end0);
  EM21_VALUE(4, 21, em21_action_motion62_end0);
  EM21_VALUE(5, 20, em21_action_motion62_end0);
  EM21_VALUE(6, 19, em21_action_hold_release33);
  EM21_VALUE(7, 18, em21_action_hold_recover);
  EM21_VALUE(8, 17, em21_action_hold_release124);
  EM21_VALUE(9, 16, em21_action_hold_enter_d);
  EM21_VALUE(10, 15, em21_action_hold_release124);
  EM21_VALUE(11, 14, em21_action_hold_enter_c);
  EM21_VALUE(12, 13, em21_action_hold_release37);
  EM21_VALUE(13, 12, em21_action_hold_enter_b);
  EM21_VALUE(14, 10, em21_action_hold_effect20);
  EM21_VALUE_FLAG(15, 9, em21_action_motion_chain_stance1, 1);
  EM21_VALUE(16, 8, em21_action_hold_effect19);
  EM21_VALUE(17, 7, em21_action_motion62_end0);
  EM21_VALUE(18, 6, em21_action_hold_release37);
  EM21_VALUE_FLAG(19, 5, em21_action_hold_enter, 0);
  EM21_VALUE_FLAG(20, 4, em21_action_motion_chain_stance1, 0);
  EM21_VALUE(21, 2, em21_action_motion25_end0);
  EM21_VALUE(22, 1, em21_action_layers_idle);
  if (action_number() == 0) {
    KIT_CALL_NOADDR(23, em21_action_layers_countdown);
  }
  done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d276b0 em21_group1_dispatch: a0 the monster; a1 = the action, compared with 3, 2, 1, 0.
KIT_BODY(em21_group1_dispatch) {
  KIT_BEGIN(em21_group1_dispatch);
  KIT_FRAME_OPEN(::game::em21::DISPATCH_FRAME);
  reg(R_A1) = action_number();
  EM21_IS(1, 3, em21_action_turn_motion10);
  EM21_IS(2, 2, em21_action_turn_table_end0);
  EM21_IS(3, 1, em21_action_turn_motion4);
  EM21_IS(4, 0, em21_action_turn_motion3);
  done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d27738 em21_group2_dispatch: a0 the monster; the row of the action (below 28) through the
// table; rows 16 and 26 give the wind-up jump its variant flag. Exits 0x09d27924 and 0x09d27928.
KIT_ENTRIES(em21_group2_dispatch, inner(0x09d2776c), inner(0x09d2777c), inner(0x09d2778c), inner(0x09d2779c),
            inner(0x09d277ac), inner(0x09d277bc), inner(0x09d277cc), inner(0x09d277dc), inner(0x09d277ec),
            inner(0x09d277fc), inner(0x09d2780c), inner(0x09d2781c), inner(0x09d2782c), inner(0x09d2783c),
            inner(0x09d2784c), inner(0x09d2785c), inner(0x09d2786c), inner(0x09d2787c), inner(0x09d2788c),
            inner(0x09d2789c), inner(0x09d278ac), inner(0x09d278bc), inner(0x09d278cc), inner(0x09d278dc),
            inner(0x09d278ec), inner(0x09d278fc), inner(0x09d2790c), inner(0x09d2791c), resume(0x09d27924),
            inner(0x09d27928));
KIT_BODY(em21_group2_dispatch) {
  KIT_BEGIN(em21_group2_dispatch);
  EM21_TABLE_DISPATCH_HEAD(EM21_GROUP2_CASES, GROUP2_BOUND);
  MONSTER_TABLE_ROW(0x09d2776c, 1, em21_action_motion100_end4, exit);
  MONSTER_TABLE_ROW(0x09d2777c, 2, em21_action_motion100_area_end4, exit);
  MONSTER_TABLE_ROW(0x09d2778c, 3, em21_action_none, exit);
  MONSTER_TABLE_ROW(0x09d2779c, 4, em21_action_turn_table_end4, exit);
  MONSTER_TABLE_ROW(0x09d277ac, 5, em21_action_travel_to_point, exit);
  MONSTER_TABLE_ROW(0x09d277bc, 6, em21_action_rush_to_point, exit);
  MONSTER_TABLE_ROW(0x09d277cc, 7, em21_action_motion110_substate, exit);
  MONSTER_TABLE_ROW(0x09d277dc, 8, em21_action_rise, exit);
  MONSTER_TABLE_ROW(0x09d277ec, 9, em21_action_sink, exit);
  MONSTER_TABLE_ROW(0x09d277fc, 10, em21_action_turn_to_target, exit);
  MONSTER_TABLE_ROW(0x09d2780c, 11, em21_action_waypoint_run_next, exit);
  MONSTER_TABLE_ROW(0x09d2781c, 12, em21_action_waypoint_run_prev, exit);
  MONSTER_TABLE_ROW(0x09d2782c, 13, em21_action_circle_yaw_up, exit);
  MONSTER_TABLE_ROW(0x09d2783c, 14, em21_action_circle_yaw_down, exit);
  MONSTER_TABLE_ROW(0x09d2784c, 15, em21_action_leap_glide, exit);
  MONSTER_TABLE_ROW(0x09d2785c, 16, em21_action_hold_at_ground_height, exit);
  MONSTER_TABLE_ROW(0x09d2786c, 17, em21_action_windup_jump, exit, 0);
  MONSTER_TABLE_ROW(0x09d2787c, 18, em21_action_grab_wait, exit);
  MONSTER_TABLE_ROW(0x09d2788c, 19, em21_action_fly_ahead_of_player, exit);
  MONSTER_TABLE_ROW(0x09d2789c, 20, em21_action_jump_a, exit);
  MONSTER_TABLE_ROW(0x09d278ac, 21, em21_action_jump_b, exit);
  MONSTER_TABLE_ROW(0x09d278bc, 22, em21_action_motion131_end4, exit);
  MONSTER_TABLE_ROW(0x09d278cc, 23, em21_action_enter_2_0, exit);
  MONSTER_TABLE_ROW(0x09d278dc, 24, em21_action_motion_chain, exit);
  MONSTER_TABLE_ROW(0x09d278ec, 25, em21_action_motion131_end4_b, exit);
  MONSTER_TABLE_ROW(0x09d278fc, 26, em21_action_motion131_end4_b, exit);
  MONSTER_TABLE_ROW(0x09d2790c, 27, em21_action_windup_jump, exit, 1);
  EM21_LAST_ROW_AND_EXIT(0x09d2791c, em21_action_motion100_end4, 0x09d27928);
  KIT_END();
}

// 0x09d27930 em21_group3_dispatch: a0 the monster; the row of the action (below 13) through the
// table (13 words for 12 rows: the table alone says which word picks which row). Exits
// 0x09d27a1c em21_group3_dispatch_return and 0x09d27a20.
KIT_ENTRIES(em21_group3_dispatch, inner(0x09d27964), inner(0x09d27974), inner(0x09d27984), inner(0x09d27994),
            inner(0x09d279a4), inner(0x09d279b4), inner(0x09d279c4), inner(0x09d279d4), inner(0x09d279e4),
            inner(0x09d279f4), inner(0x09d27a04), inner(0x09d27a14), resume(0x09d27a1c), inner(0x09d27a20));
KIT_BODY(em21_group3_dispatch) {
  KIT_BEGIN(em21_group3_dispatch);
  EM21_TABLE_DISPATCH_HEAD(EM21_GROUP3_CASES, GROUP3_BOUND);
  MONSTER_TABLE_ROW(0x09d27964, 1, em21_action_motion36_end0, exit);
  MONSTER_TABLE_ROW(0x09d27974, 2, em21_action_motion47_spawn, exit);
  MONSTER_TABLE_ROW(0x09d27984, 3, em21_action_turn_motion43, exit);
  MONSTER_TABLE_ROW(0x09d27994, 4, em21_action_motion117_spawn, exit);
  MONSTER_TABLE_ROW(0x09d279a4, 5, em21_action_motion112_spawn, exit);
  MONSTER_TABLE_ROW(0x09d279b4, 6, em21_action_leap, exit);  // em21_group3_arm_05
  MONSTER_TABLE_ROW(0x09d279c4, 7, em21_action_motion136_end0, exit);
  MONSTER_TABLE_ROW(0x09d279d4, 8, em21_action_motion117_spawn_b, exit);
  MONSTER_TABLE_ROW(0x09d279e4, 9, em21_action_motion117_spawn_c, exit);
  MONSTER_TABLE_ROW(0x09d279f4, 10, em21_action_motion139_spawn_sized, exit);
  MONSTER_TABLE_ROW(0x09d27a04, 11, em21_action_turn_sequence, exit);
  EM21_LAST_ROW_AND_EXIT(0x09d27a14, em21_action_leap_hover, 0x09d27a20);
  KIT_END();
}

// 0x09d27a28 em21_group4_action_dispatch: a0 the monster; the arm of the action (below 29)
// through the table; the staged sequence and the motion-97 hold take their variant in a1. Exits
// 0x09d27c24 em21_group4_dispatch_return and 0x09d27c28.
KIT_ENTRIES(em21_group4_action_dispatch, inner(0x09d27a5c), inner(0x09d27a6c), inner(0x09d27a7c),
            inner(0x09d27a8c), inner(0x09d27a9c), inner(0x09d27aac), inner(0x09d27abc), inner(0x09d27acc),
            inner(0x09d27adc), inner(0x09d27aec), inner(0x09d27afc), inner(0x09d27b0c), inner(0x09d27b1c),
            inner(0x09d27b2c), inner(0x09d27b3c), inner(0x09d27b4c), inner(0x09d27b5c), inner(0x09d27b6c),
            inner(0x09d27b7c), inner(0x09d27b8c), inner(0x09d27b9c), inner(0x09d27bac), inner(0x09d27bbc),
            inner(0x09d27bcc), inner(0x09d27bdc), inner(0x09d27bec), inner(0x09d27bfc), inner(0x09d27c0c),
            inner(0x09d27c1c), resume(0x09d27c24), inner(0x09d27c28));
KIT_BODY(em21_group4_action_dispatch) {
  KIT_BEGIN(em21_group4_action_dispatch);
  EM21_TABLE_DISPATCH_HEAD(EM21_GROUP4_CASES, GROUP4_BOUND);
  MONSTER_TABLE_ROW(0x09d27a5c, 1, em21_action_motion60_layers, exit);
  MONSTER_TABLE_ROW(0x09d27a6c, 2, em21_action_motion66_end0, exit);
  MONSTER_TABLE_ROW(0x09d27a7c, 3, em21_action_motion63_end0, exit);
  MONSTER_TABLE_ROW(0x09d27a8c, 4, em21_action_motion64_end0, exit);
  MONSTER_TABLE_ROW(0x09d27a9c, 5, em21_action_motion_chain_b, exit);
  MONSTER_TABLE_ROW(0x09d27aac, 6, em21_action_staged_sequence, exit, 1);
  MONSTER_TABLE_ROW(0x09d27abc, 7, em21_action_fall_a, exit);
  MONSTER_TABLE_ROW(0x09d27acc, 8, em21_action_motion_chain_timed, exit);
  MONSTER_TABLE_ROW(0x09d27adc, 9, em21_action_motion96_countdown, exit);
  MONSTER_TABLE_ROW(0x09d27aec, 10, em21_action_fall_b, exit);
  MONSTER_TABLE_ROW(0x09d27afc, 11, em21_action_motion61_end0, exit);
  MONSTER_TABLE_ROW(0x09d27b0c, 12, em21_action_motion76_timed, exit);
  MONSTER_TABLE_ROW(0x09d27b1c, 13, em21_action_motion95_chain, exit);
  MONSTER_TABLE_ROW(0x09d27b2c, 14, em21_action_motion96_countdown_b, exit);
  MONSTER_TABLE_ROW(0x09d27b3c, 15, em21_action_motion97_timed, exit, 0);
  MONSTER_TABLE_ROW(0x09d27b4c, 16, em21_action_leap_to_point, exit);
  MONSTER_TABLE_ROW(0x09d27b5c, 17, em21_action_landing, exit);
  MONSTER_TABLE_ROW(0x09d27b6c, 18, em21_action_vertical_leap, exit);
  MONSTER_TABLE_ROW(0x09d27b7c, 19, em21_action_jump_c, exit);
  MONSTER_TABLE_ROW(0x09d27b8c, 20, em21_action_motion98_chain, exit);
  MONSTER_TABLE_ROW(0x09d27b9c, 21, em21_action_motion98_chain, exit);
  MONSTER_TABLE_ROW(0x09d27bac, 22, em21_action_motion124_end0, exit);
  MONSTER_TABLE_ROW(0x09d27bbc, 23, em21_action_jump_d, exit);
  MONSTER_TABLE_ROW(0x09d27bcc, 24, em21_action_staged_sequence, exit, 0);
  MONSTER_TABLE_ROW(0x09d27bdc, 25, em21_action_motion60_76_timed, exit);
  MONSTER_TABLE_ROW(0x09d27bec, 26, em21_action_staged_sequence, exit, 3);
  MONSTER_TABLE_ROW(0x09d27bfc, 27, em21_action_staged_sequence, exit, 2);
  MONSTER_TABLE_ROW(0x09d27c0c, 28, em21_action_motion96_countdown, exit);
  KIT_LABEL(0x09d27c1c);
  reg(R_A1) = 1;
  KIT_CALL(0x09d27c1c, em21_action_motion97_timed);
  exit:
  KIT_FRAME_RELOAD_RA();
  release:
  KIT_LABEL(0x09d27c28);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d27c30 em21_group5_action_dispatch: a0 the monster; a1 = the action, compared with 4, 3,
// 2, 1, 0.
KIT_BODY(em21_group5_action_dispatch) {
  KIT_BEGIN(em21_group5_action_dispatch);
  KIT_FRAME_OPEN(::game::em21::DISPATCH_FRAME);
  reg(R_A1) = action_number();
  EM21_IS(1, 4, em21_action_await_record);
  EM21_IS(2, 3, em21_action_hold_fade_chain);
  EM21_IS(3, 2, em21_action_leap_sink_hold);
  EM21_IS(4, 1, em21_action_hold_fade_single);
  EM21_IS(5, 0, em21_action_hold_fade_camera);
  done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d27cd0 em21_group6_action_dispatch: a0 the monster; a1 = the action, compared with 0, 1, 2.
KIT_BODY(em21_group6_action_dispatch) {
  KIT_BEGIN(em21_group6_action_dispatch);
  KIT_FRAME_OPEN(::game::em21::DISPATCH_FRAME);
  reg(R_A1) = action_number();
  EM21_IS(1, 0, em21_action_hold_fade_effect);
  EM21_IS(2, 1, em21_action_scripted_path);
  EM21_IS(3, 2, em21_action_hold_fade_plain);
  done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d27d38 em21_group7_action_dispatch: a0 the monster; only action 16 has a handler (a1 = 16).
KIT_BODY(em21_group7_action_dispatch) {
  KIT_BEGIN(em21_group7_action_dispatch);
  KIT_FRAME_OPEN(::game::em21::DISPATCH_FRAME);
  reg(R_A1) = action_number();
  EM21_IS(1, 16, em21_action_motion100_end4_b);
  done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em21
