// The em40 action dispatchers by group: group 0 and groups 5 to 7 compare the action number with
// their handlers' numbers; groups 1 to 4 continue through the overlay's tables at 16-byte case
// entries, each calling one handler and leaving through the group's exit. Every dispatcher keeps
// a 16-byte frame with ra at +12, which its case entries and exits run inside. Guest code: only
// with the CPU token.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em40.h"

#include "game/em40/monster/em40_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em40/globals.h"

namespace game::em40 {

using kit::reg;

namespace {

constexpr u32 FRAME = 16, RA_SLOT = 12;
constexpr u32 GROUP5_COUNTDOWN = 5;
// A table dispatcher's frame.
constexpr kit::frame_layout TABLE_DISPATCH_FRAME{FRAME, {{R_RA, RA_SLOT}}};

}  // namespace

// A number with a handler: a1 = the number and the handler with a0 = the actor.
#define EM40_NUMBER_CASE(N, NUMBER, HANDLER)  \
  if (forms::action_number(reg(R_A0)) == (NUMBER)) { \
    reg(R_A1) = (NUMBER);                     \
    KIT_CALL_NOADDR(N, HANDLER);              \
    goto done;                                \
  }

// A case entry of a table group: its handler (a1 as the dispatcher left it), then the exit.
#define EM40_TABLE_CASE(LABEL, N, HANDLER) \
  KIT_LABEL(LABEL);                        \
  KIT_CALL_NOADDR(N, HANDLER);             \
  goto reload
// A case entry of group 3 that passes a variant in a1.
#define EM40_VARIANT_CASE(LABEL, N, HANDLER, VARIANT) \
  KIT_LABEL(LABEL);                                   \
  reg(R_A1) = (VARIANT);                              \
  KIT_CALL_NOADDR(N, HANDLER);                        \
  goto reload

// The head of a table group: the case entry of the number through TABLE (a1 = the table); a
// number of COUNT or more leaves with ra reloaded.
#define EM40_TABLE_HEAD(TABLE, COUNT)                                  \
  KIT_FRAME_OPEN(TABLE_DISPATCH_FRAME);                                \
  if (forms::action_number(reg(R_A0)) >= (COUNT)) goto reload;         \
  reg(R_A1) = (TABLE);                                                 \
  KIT_JUMP(psp_load_u32((TABLE) + 4 * forms::action_number(reg(R_A0))))

// 0x09d28310 em40_action_switch_group0: a0 the actor. The handler of the action number, with a1 =
// the number; numbers without a handler run nothing.
constexpr kit::frame_layout EM40_ACTION_SWITCH_GROUP0_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(em40_action_switch_group0) {
  KIT_BEGIN(em40_action_switch_group0);
  KIT_FRAME_OPEN(EM40_ACTION_SWITCH_GROUP0_FRAME);
  EM40_NUMBER_CASE(1, 40, em40_action_40)
  EM40_NUMBER_CASE(2, 36, em40_action_08)
  EM40_NUMBER_CASE(3, 34, em40_action_08)
  EM40_NUMBER_CASE(4, 33, em40_action_33)
  EM40_NUMBER_CASE(5, 31, em40_action_31)
  EM40_NUMBER_CASE(6, 29, em40_action_29)
  EM40_NUMBER_CASE(7, 28, em40_action_28)
  EM40_NUMBER_CASE(8, 27, em40_action_27)
  EM40_NUMBER_CASE(9, 25, em40_action_25)
  EM40_NUMBER_CASE(10, 24, em40_action_24)
  EM40_NUMBER_CASE(11, 23, em40_action_23)
  EM40_NUMBER_CASE(12, 21, em40_action_21)
  EM40_NUMBER_CASE(13, 20, em40_action_20)
  EM40_NUMBER_CASE(14, 19, em40_action_19)
  EM40_NUMBER_CASE(15, 18, em40_action_18)
  EM40_NUMBER_CASE(16, 17, em40_action_17)
  EM40_NUMBER_CASE(17, 16, em40_action_16)
  EM40_NUMBER_CASE(18, 15, em40_action_15)
  EM40_NUMBER_CASE(19, 13, em40_action_13)
  EM40_NUMBER_CASE(20, 12, em40_action_12)
  EM40_NUMBER_CASE(21, 11, em40_action_11)
  EM40_NUMBER_CASE(22, 10, em40_action_10)
  EM40_NUMBER_CASE(23, 9, em40_action_09)
  EM40_NUMBER_CASE(24, 8, em40_action_08)
  EM40_NUMBER_CASE(25, 1, em40_action_01)
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d285e8 em40_action_group1_dispatch: a0 the actor. The case entry of the action number through the overlay's
// table (a1 = the table); the exit 0x09d286b4 reloads ra and 0x09d286b8 releases the frame.
KIT_ENTRIES(em40_action_group1_dispatch, inner(0x09d2861c), inner(0x09d2862c), inner(0x09d2863c), inner(0x09d2864c), inner(0x09d2865c), inner(0x09d2866c), inner(0x09d2867c), inner(0x09d2868c), inner(0x09d2869c), inner(0x09d286ac), resume(0x09d286b4), inner(0x09d286b8));
KIT_BODY(em40_action_group1_dispatch) {
  KIT_BEGIN(em40_action_group1_dispatch);
  EM40_TABLE_HEAD(EM40_GROUP1_CASES, 13);
  EM40_TABLE_CASE(0x09d2861c, 1, em40_turn_wait_action_a);
  EM40_TABLE_CASE(0x09d2862c, 2, em40_turn_wait_action_b);
  EM40_TABLE_CASE(0x09d2863c, 3, em40_turn_motion_action_a);
  EM40_TABLE_CASE(0x09d2864c, 4, em40_turn_wait_action_c);
  EM40_TABLE_CASE(0x09d2865c, 5, em40_turn_motion_action_b);
  EM40_TABLE_CASE(0x09d2866c, 6, em40_turn_wait_action_d);
  EM40_TABLE_CASE(0x09d2867c, 7, em40_face_point_action);
  EM40_TABLE_CASE(0x09d2868c, 8, em40_turn_wait_motion_action);
  EM40_TABLE_CASE(0x09d2869c, 9, em40_leap_action);
  KIT_LABEL(0x09d286ac);
  KIT_CALL(0x09d286ac, em40_turn_motion_spawn_action);  // returns into the exit
reload:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d286b8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d286c0 em40_action_group2_dispatch: a0 the actor. The case entry of the action number through the overlay's
// table (a1 = the table); the exit 0x09d2881c reloads ra and 0x09d28820 releases the frame.
KIT_ENTRIES(em40_action_group2_dispatch, inner(0x09d286f4), inner(0x09d28704), inner(0x09d28714), inner(0x09d28724), inner(0x09d28734), inner(0x09d28744), inner(0x09d28754), inner(0x09d28764), inner(0x09d28774), inner(0x09d28784), inner(0x09d28794), inner(0x09d287a4), inner(0x09d287b4), inner(0x09d287c4), inner(0x09d287d4), inner(0x09d287e4), inner(0x09d287f4), inner(0x09d28804), inner(0x09d28814), resume(0x09d2881c), inner(0x09d28820));
KIT_BODY(em40_action_group2_dispatch) {
  KIT_BEGIN(em40_action_group2_dispatch);
  EM40_TABLE_HEAD(EM40_GROUP2_CASES, 25);
  EM40_TABLE_CASE(0x09d286f4, 1, em40_takeoff_action);
  EM40_TABLE_CASE(0x09d28704, 2, em40_high_descent_action);
  EM40_TABLE_CASE(0x09d28714, 3, em40_hover_turn_action);
  EM40_TABLE_CASE(0x09d28724, 4, em40_leap_land_action);
  EM40_TABLE_CASE(0x09d28734, 5, em40_hop_land_action_a);
  EM40_TABLE_CASE(0x09d28744, 6, em40_hop_land_action_b);
  EM40_TABLE_CASE(0x09d28754, 7, em40_waypoint_cruise);
  EM40_TABLE_CASE(0x09d28764, 8, em40_fly_to_point);
  EM40_TABLE_CASE(0x09d28774, 9, em40_exit_area_action);
  EM40_TABLE_CASE(0x09d28784, 10, em40_approach_point_action);
  EM40_TABLE_CASE(0x09d28794, 11, em40_jump_action);
  EM40_TABLE_CASE(0x09d287a4, 12, em40_cross_area_action);
  EM40_TABLE_CASE(0x09d287b4, 13, em40_height_curve_action);
  EM40_TABLE_CASE(0x09d287c4, 14, em40_coast_action);
  EM40_TABLE_CASE(0x09d287d4, 15, em40_curve_turn_action);
  EM40_TABLE_CASE(0x09d287e4, 16, em40_cycle_target_action);
  EM40_TABLE_CASE(0x09d287f4, 17, em40_level_out_action);
  EM40_TABLE_CASE(0x09d28804, 18, em40_flight_landing_action);
  KIT_LABEL(0x09d28814);
  KIT_CALL(0x09d28814, em40_rise_action);  // returns into the exit
reload:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d28820);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d28828 em40_action_group3_dispatch: a0 the actor. The case entry of the action number through the overlay's
// table (a1 = the table); the exit 0x09d28a94 reloads ra and 0x09d28a98 releases the frame.
KIT_ENTRIES(em40_action_group3_dispatch, inner(0x09d2885c), inner(0x09d2886c), inner(0x09d2887c), inner(0x09d2888c), inner(0x09d2889c), inner(0x09d288ac), inner(0x09d288bc), inner(0x09d288cc), inner(0x09d288dc), inner(0x09d288ec), inner(0x09d288fc), inner(0x09d2890c), inner(0x09d2891c), inner(0x09d2892c), inner(0x09d2893c), inner(0x09d2894c), inner(0x09d2895c), inner(0x09d2896c), inner(0x09d2897c), inner(0x09d2898c), inner(0x09d2899c), inner(0x09d289ac), inner(0x09d289bc), inner(0x09d289cc), inner(0x09d289dc), inner(0x09d289ec), inner(0x09d289fc), inner(0x09d28a0c), inner(0x09d28a1c), inner(0x09d28a2c), inner(0x09d28a3c), inner(0x09d28a4c), inner(0x09d28a5c), inner(0x09d28a6c), inner(0x09d28a7c), inner(0x09d28a8c), resume(0x09d28a94), inner(0x09d28a98));
KIT_BODY(em40_action_group3_dispatch) {
  KIT_BEGIN(em40_action_group3_dispatch);
  EM40_TABLE_HEAD(EM40_GROUP3_CASES, 41);
  EM40_TABLE_CASE(0x09d2885c, 1, em40_turn_and_play_a);
  EM40_TABLE_CASE(0x09d2886c, 2, em40_turn_random_and_play);
  EM40_TABLE_CASE(0x09d2887c, 3, em40_spin_twice);
  EM40_TABLE_CASE(0x09d2888c, 4, em40_turn_and_play_b);
  EM40_TABLE_CASE(0x09d2889c, 5, em40_approach_motion_91);
  EM40_TABLE_CASE(0x09d288ac, 6, em40_turn_and_play_c);
  EM40_TABLE_CASE(0x09d288bc, 7, em40_play_and_end);
  EM40_TABLE_CASE(0x09d288cc, 8, em40_turn_then_spawn_sequence);
  EM40_TABLE_CASE(0x09d288dc, 9, em40_aimed_motion47_8);
  EM40_TABLE_CASE(0x09d288ec, 10, em40_aimed_motion47_9);
  EM40_VARIANT_CASE(0x09d288fc, 11, em40_aimed_motion105_variant, 0);
  EM40_TABLE_CASE(0x09d2890c, 12, em40_jump_action_41);
  EM40_TABLE_CASE(0x09d2891c, 13, em40_spin_twice);
  EM40_TABLE_CASE(0x09d2892c, 14, em40_bare_motion_36);
  EM40_TABLE_CASE(0x09d2893c, 15, em40_aimed_motion47_14);
  EM40_TABLE_CASE(0x09d2894c, 16, em40_aimed_motion47_15);
  EM40_TABLE_CASE(0x09d2895c, 17, em40_aimed_motion47_16);
  EM40_TABLE_CASE(0x09d2896c, 18, em40_aimed_motion105_17);
  EM40_TABLE_CASE(0x09d2897c, 19, em40_aimed_motion105_18);
  EM40_VARIANT_CASE(0x09d2898c, 20, em40_aimed_motion105_variant, 1);
  EM40_TABLE_CASE(0x09d2899c, 21, em40_motion111_spawn_20);
  EM40_TABLE_CASE(0x09d289ac, 22, em40_aimed_motion105_21);
  EM40_VARIANT_CASE(0x09d289bc, 23, em40_aimed_motion105_variant, 2);
  EM40_VARIANT_CASE(0x09d289cc, 24, em40_aimed_motion105_variant, 3);
  EM40_VARIANT_CASE(0x09d289dc, 25, em40_aimed_motion105_variant, 4);
  EM40_VARIANT_CASE(0x09d289ec, 26, em40_aimed_motion105_variant, 5);
  EM40_VARIANT_CASE(0x09d289fc, 27, em40_aimed_motion105_variant, 0);
  EM40_TABLE_CASE(0x09d28a0c, 28, em40_aimed_motion105_27);
  EM40_TABLE_CASE(0x09d28a1c, 29, em40_jump_action_41);
  EM40_TABLE_CASE(0x09d28a2c, 30, em40_turn_and_play_b);
  EM40_TABLE_CASE(0x09d28a3c, 31, em40_aimed_motion47_16);
  EM40_TABLE_CASE(0x09d28a4c, 32, em40_aimed_motion47_16);
  EM40_TABLE_CASE(0x09d28a5c, 33, em40_aimed_motion105_34);
  EM40_TABLE_CASE(0x09d28a6c, 34, em40_aimed_motion47_35);
  EM40_TABLE_CASE(0x09d28a7c, 35, em40_aimed_motion47_36);
  KIT_LABEL(0x09d28a8c);
  KIT_CALL(0x09d28a8c, em40_aimed_motion47_40);  // returns into the exit
reload:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d28a98);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d28aa0 em40_action_group4_dispatch: a0 the actor. The case entry of the action number through the overlay's
// table (a1 = the table); the exit 0x09d28c3c reloads ra and 0x09d28c40 releases the frame.
KIT_ENTRIES(em40_action_group4_dispatch, inner(0x09d28ad4), inner(0x09d28ae4), inner(0x09d28af4), inner(0x09d28b04), inner(0x09d28b14), inner(0x09d28b24), inner(0x09d28b34), inner(0x09d28b44), inner(0x09d28b54), inner(0x09d28b64), inner(0x09d28b74), inner(0x09d28b84), inner(0x09d28b94), inner(0x09d28ba4), inner(0x09d28bb4), inner(0x09d28bc4), inner(0x09d28bd4), inner(0x09d28be4), inner(0x09d28bf4), inner(0x09d28c04), inner(0x09d28c14), inner(0x09d28c24), inner(0x09d28c34), resume(0x09d28c3c), inner(0x09d28c40));
KIT_BODY(em40_action_group4_dispatch) {
  KIT_BEGIN(em40_action_group4_dispatch);
  EM40_TABLE_HEAD(EM40_GROUP4_CASES, 25);
  EM40_TABLE_CASE(0x09d28ad4, 1, em40_single_motion_60);
  EM40_TABLE_CASE(0x09d28ae4, 2, em40_single_motion_66);
  EM40_TABLE_CASE(0x09d28af4, 3, em40_single_motion_63);
  EM40_TABLE_CASE(0x09d28b04, 4, em40_single_motion_64);
  EM40_TABLE_CASE(0x09d28b14, 5, em40_handover_turn_65);
  EM40_TABLE_CASE(0x09d28b24, 6, em40_held_motion_74);
  EM40_TABLE_CASE(0x09d28b34, 7, em40_held_motion_69);
  EM40_TABLE_CASE(0x09d28b44, 8, em40_fall_and_land);
  EM40_TABLE_CASE(0x09d28b54, 9, em40_fall_and_land_yaw);
  EM40_TABLE_CASE(0x09d28b64, 10, em40_single_motion_61);
  EM40_TABLE_CASE(0x09d28b74, 11, em40_handover_timed_76);
  EM40_TABLE_CASE(0x09d28b84, 12, em40_handover_motion_95);
  EM40_TABLE_CASE(0x09d28b94, 13, em40_handover_looped_96);
  EM40_TABLE_CASE(0x09d28ba4, 14, em40_handover_timed_97);
  EM40_TABLE_CASE(0x09d28bb4, 15, em40_jump_action_emit);
  EM40_TABLE_CASE(0x09d28bc4, 16, em40_handover_looped_96_b);
  EM40_TABLE_CASE(0x09d28bd4, 17, em40_handover_motion_98);
  EM40_TABLE_CASE(0x09d28be4, 18, em40_handover_motion_98_b);
  EM40_TABLE_CASE(0x09d28bf4, 19, em40_wait_motion_end_action);
  EM40_TABLE_CASE(0x09d28c04, 20, em40_handover_held_69_spawn);
  EM40_TABLE_CASE(0x09d28c14, 21, em40_handover_timed_97_spawn);
  EM40_TABLE_CASE(0x09d28c24, 22, em40_handover_looped_96_c);
  KIT_LABEL(0x09d28c34);
  KIT_CALL(0x09d28c34, em40_handover_flagged_60_76);  // returns into the exit
reload:
  KIT_FRAME_RELOAD_RA();
  // 0x09d28c40 em40_epilogue_16: the frame released (ra already reloaded) and the return; only
  // ra and sp change.
  KIT_LABEL(0x09d28c40);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// A compare dispatcher's frame (the handler of its number with a1 = the number).
constexpr kit::frame_layout COMPARE_DISPATCH_FRAME{FRAME, {{R_RA, RA_SLOT}}};

// 0x09d28c48 psp_func_09D28C48: a0 the actor. Group 5: the countdown +698 set to 5, then numbers 3
// to 0.
KIT_BODY(psp_func_09D28C48) {
  KIT_BEGIN(psp_func_09D28C48);
  KIT_FRAME_OPEN(COMPARE_DISPATCH_FRAME);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_COUNTDOWN_698_, GROUP5_COUNTDOWN);
  EM40_NUMBER_CASE(1, 3, em40_place_at_area_height)
  EM40_NUMBER_CASE(2, 2, em40_drop_linked_fade_77)
  EM40_NUMBER_CASE(3, 1, em40_linked_fade_97)
  EM40_NUMBER_CASE(4, 0, em40_linked_fade_68)
  done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d28cd8 psp_func_09D28CD8: a0 the actor. Group 6: numbers 5, 4, 1 and 0.
KIT_BODY(psp_func_09D28CD8) {
  KIT_BEGIN(psp_func_09D28CD8);
  KIT_FRAME_OPEN(COMPARE_DISPATCH_FRAME);
  EM40_NUMBER_CASE(1, 5, em40_fade_out_38)
  EM40_NUMBER_CASE(2, 4, em40_fade_out_97)
  EM40_NUMBER_CASE(3, 1, em40_script_b)
  EM40_NUMBER_CASE(4, 0, em40_script_a)
  done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d28d60 psp_func_09D28D60: a0 the actor. Group 7: number 16.
KIT_BODY(psp_func_09D28D60) {
  KIT_BEGIN(psp_func_09D28D60);
  KIT_FRAME_OPEN(COMPARE_DISPATCH_FRAME);
  EM40_NUMBER_CASE(1, 16, em40_descend_and_land)
  done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em40
