// The em01 action dispatchers: the top-level dispatcher by the action group +664 with its eight
// group cases, the table dispatchers of groups 0 to 4 and 6 by the action number +665 with their
// case entries and return tails, and the selectors of groups 5 and 7. Every one keeps a 16-byte
// frame with ra at +12, inside which its case entries run. The tables are the overlay's data.
// Main thread only, while em01 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em01.h"

#include "game/em01/monster/em01_area.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em01/globals.h"

namespace game::em01 {
namespace {

// Routes an actor's current action to its handler in two steps. em01_top_action_dispatch saves the
// action pair, applies one area adjustment and jumps by group to a case that calls that group's
// dispatcher or selector, which then picks the handler by the action number. The table dispatchers
// check the number against a bound, jump through a table word to a case entry, and leave by one
// shared tail. a0 carries the actor all the way down, while a1 is reused for the table address,
// the number or a handler's variant. A group or number out of range returns without running a
// handler. Each bound must match its table's length, since nothing else limits the index.
constexpr u32 FRAME = 16, RA_SLOT = 12;
constexpr u32 AREA_ADJUSTED_GROUP = 2, AREA_ADJUSTED_NUMBER = 13;
// One value serves two fields of different width: it is stored as a byte in one and as a halfword
// in the other.
constexpr u32 AREA_ADJUSTMENT = 5;
// This is also the length of the table at EM01_GROUP_CASES, whose last word, for group 7, is at
// offset 28. A further group needs a table word and a case as well as a higher count.
constexpr u32 GROUP_COUNT = 8;

// The load is zero-extended, so the result is 0 to 255 and one unsigned comparison with a bound is
// enough before indexing. It reads memory on each call, so a changed action number is seen at
// once.
inline u32 number_of(u32 m) { return psp_load_u8(m + GAME_ACTOR_ACTION_NUMBER); }

using area::area_class;

}  // namespace
}  // namespace game::em01

namespace game::em01 {
// The six table dispatchers open and close this frame through the head and last-case macros. Case
// entries run with it open, so a jump to one is only valid after the head has saved ra at +12.
constexpr kit::frame_layout EM01_TABLE_DISPATCH_HEAD_FRAME{FRAME, {{R_RA, RA_SLOT}}};
}  // namespace game::em01
// The table dispatcher's head: the frame, then for a number below BOUND the case entry of the
// number through TABLE (a1 = the table, as the guest leaves it); any other number returns.
#define EM01_TABLE_DISPATCH_HEAD(TABLE, BOUND)                              \
  KIT_FRAME_OPEN(EM01_TABLE_DISPATCH_HEAD_FRAME);                           \
  if (number_of(reg(R_A0)) >= (BOUND)) {                                    \
    KIT_FRAME_RETURN();                                                     \
  }                                                                         \
  reg(R_A1) = (TABLE);                                                      \
  KIT_JUMP(psp_load_u32(kit::add(reg(R_A1), 4 * number_of(reg(R_A0)))))

// A case entry: the handler with a0 = the actor, then the group's return tail.
#define EM01_CASE(LABEL, N, HANDLER) \
  KIT_LABEL(LABEL);                  \
  KIT_CALL_NOADDR(N, HANDLER);       \
  goto group_return

// A case entry that sets a1 to A1 first.
#define EM01_CASE_A1(LABEL, N, A1, HANDLER) \
  KIT_LABEL(LABEL);                         \
  reg(R_A1) = (A1);                         \
  KIT_CALL_NOADDR(N, HANDLER);              \
  goto group_return

// The last case entry, whose handler returns straight into the tail (LABEL + 8), then the tail.
#define EM01_LAST_CASE(LABEL, HANDLER) \
  KIT_LABEL(LABEL);                    \
  KIT_CALL(LABEL, HANDLER);            \
  group_return:                        \
  KIT_FRAME_RETURN()

// The same with a1 set to A1 in the call's delay slot.
#define EM01_LAST_CASE_A1(LABEL, A1, HANDLER) \
  KIT_LABEL(LABEL);                           \
  reg(R_A1) = (A1);                           \
  KIT_CALL(LABEL, HANDLER);                   \
  group_return:                               \
  KIT_FRAME_RETURN()

namespace game::em01 {

// 0x09d28f58 em01_group0_dispatch: a0 the actor; group 0's 41-word table, 35 case entries,
// the tail at 0x09d291b4.
KIT_ENTRIES(em01_group0_dispatch, inner(0x09d28f8c), inner(0x09d28f9c), inner(0x09d28fac), inner(0x09d28fbc),
            inner(0x09d28fcc), inner(0x09d28fdc), inner(0x09d28fec), inner(0x09d28ffc), inner(0x09d2900c),
            inner(0x09d2901c), inner(0x09d2902c), inner(0x09d2903c), inner(0x09d2904c), inner(0x09d2905c),
            inner(0x09d2906c), inner(0x09d2907c), inner(0x09d2908c), inner(0x09d2909c), inner(0x09d290ac),
            inner(0x09d290bc), inner(0x09d290cc), inner(0x09d290dc), inner(0x09d290ec), inner(0x09d290fc),
            inner(0x09d2910c), inner(0x09d2911c), inner(0x09d2912c), inner(0x09d2913c), inner(0x09d2914c),
            inner(0x09d2915c), inner(0x09d2916c), inner(0x09d2917c), inner(0x09d2918c), inner(0x09d2919c),
            inner(0x09d291ac), resume(0x09d291b4));
KIT_BODY(em01_group0_dispatch) {
  KIT_BEGIN(em01_group0_dispatch);
  // The 41 words outnumber the 35 case entries, so some numbers must share an entry or lead
  // elsewhere. The order of the cases below is therefore not the order of action numbers; the
  // table alone decides. Number 40 reads the word at offset 160, while 41 returns before a1 is
  // changed.
  EM01_TABLE_DISPATCH_HEAD(EM01_GROUP0_CASES, 41);
  // The second argument counts the calls in this body and is not an action number. The label is
  // the address a table word must hold to get here, and it also stands in the entry list above, so
  // the three have to agree. A plain case leaves a1 alone, so the handler is entered with a1 =
  // EM01_GROUP0_CASES.
  EM01_CASE(0x09d28f8c, 1, em01_act_rest_on_timer);
  EM01_CASE(0x09d28f9c, 2, em01_act_record29_then_record1);
  EM01_CASE(0x09d28fac, 3, em01_act_record23_on_layer2);
  EM01_CASE(0x09d28fbc, 4, em01_act_record23_on_layer2_cued);
  EM01_CASE(0x09d28fcc, 5, em01_act_record1_on_layer0);
  EM01_CASE(0x09d28fdc, 6, em01_act_record24_on_layer1);
  EM01_CASE(0x09d28fec, 7, em01_act_record25_on_layer1);
  EM01_CASE(0x09d28ffc, 8, em01_act_record26_on_layer1);
  EM01_CASE(0x09d2900c, 9, em01_act_record27_on_layer2_spawning);
  EM01_CASE(0x09d2901c, 10, em01_act_motion_80_or_81);
  EM01_CASE(0x09d2902c, 11, em01_act_face_target_point);
  EM01_CASE(0x09d2903c, 12, em01_act_cued_motion_28);
  EM01_CASE(0x09d2904c, 13, em01_act_single_motion_29);
  EM01_CASE(0x09d2905c, 14, em01_act_cued_motion_20);
  EM01_CASE(0x09d2906c, 15, em01_act_recover_hit_points_with_effects);
  EM01_CASE(0x09d2907c, 16, em01_act_motion_80_1_81_1);
  EM01_CASE(0x09d2908c, 17, em01_act_motion_81_1_80_1);
  EM01_CASE(0x09d2909c, 18, em01_act_single_motion_51);
  EM01_CASE(0x09d290ac, 19, em01_act_timed_regen_23);
  EM01_CASE(0x09d290bc, 20, em01_act_motion79_then_action_40);
  EM01_CASE(0x09d290cc, 21, em01_act_timed_hold_24);
  EM01_CASE(0x09d290dc, 22, em01_act_timed_regen_24);
  EM01_CASE(0x09d290ec, 23, em01_act_single_motion_80);
  EM01_CASE(0x09d290fc, 24, em01_act_motion_then_action_25_c);
  EM01_CASE(0x09d2910c, 25, em01_act_motion_then_action_25_a);
  EM01_CASE(0x09d2911c, 26, em01_act_single_motion_62_a);
  EM01_CASE(0x09d2912c, 27, psp_func_09D1C260);
  EM01_CASE(0x09d2913c, 28, psp_func_09D1C3B8);
  EM01_CASE(0x09d2914c, 29, em01_act_motion_then_action_25_b);
  EM01_CASE(0x09d2915c, 30, psp_func_09D1C5D0);
  EM01_CASE(0x09d2916c, 31, psp_func_09D1C728);
  // This and the next two entries call the same handler with the same a0 and a1. If it has to tell
  // them apart, it can do so only from state such as the number at +665.
  EM01_CASE(0x09d2917c, 32, em01_act_single_motion_62_b);
  EM01_CASE(0x09d2918c, 33, em01_act_single_motion_62_b);
  EM01_CASE(0x09d2919c, 34, em01_act_single_motion_62_b);
  // This entry has to stay last, because its macro defines the group_return label that every case
  // above jumps to, and then runs on into it. The call at 0x09d291ac returns 8 bytes on, at
  // 0x09d291b4, which is the resume address in the entry list.
  EM01_LAST_CASE(0x09d291ac, em01_act_motion59_then_next_action);
  KIT_END();
}

// 0x09d291c0 em01_group1_dispatch: a0 the actor; group 1's 9-word table, the tail at 0x09d2927c.
KIT_ENTRIES(em01_group1_dispatch, inner(0x09d291f4), inner(0x09d29204), inner(0x09d29214), inner(0x09d29224),
            inner(0x09d29234), inner(0x09d29244), inner(0x09d29254), inner(0x09d29264), inner(0x09d29274),
            resume(0x09d2927c));
KIT_BODY(em01_group1_dispatch) {
  KIT_BEGIN(em01_group1_dispatch);
  // Nine words and nine entries: number 8 reads the word at offset 32, and 9 or more returns at
  // once.
  EM01_TABLE_DISPATCH_HEAD(EM01_GROUP1_CASES, 9);
  EM01_CASE(0x09d291f4, 1, em01_act_approach_target_a);
  EM01_CASE(0x09d29204, 2, em01_act_next_action_a);
  EM01_CASE(0x09d29214, 3, em01_act_next_action_b);
  EM01_CASE(0x09d29224, 4, em01_act_turn_to_target_a);
  // The last entry calls this handler too, with the same arguments, so a change to the handler
  // affects both entries.
  EM01_CASE(0x09d29234, 5, em01_act_approach_target_b);
  EM01_CASE(0x09d29244, 6, em01_act_turn_to_target_b);
  EM01_CASE(0x09d29254, 7, em01_act_approach_target_timed);
  EM01_CASE(0x09d29264, 8, em01_act_step_turn_to_target);
  EM01_LAST_CASE(0x09d29274, em01_act_approach_target_b);
  KIT_END();
}

// 0x09d29288 em01_group2_dispatch: a0 the actor; group 2's 27-word table, the tail at 0x09d29464.
KIT_ENTRIES(em01_group2_dispatch, inner(0x09d292bc), inner(0x09d292cc), inner(0x09d292dc), inner(0x09d292ec),
            inner(0x09d292fc), inner(0x09d2930c), inner(0x09d2931c), inner(0x09d2932c), inner(0x09d2933c),
            inner(0x09d2934c), inner(0x09d2935c), inner(0x09d2936c), inner(0x09d2937c), inner(0x09d2938c),
            inner(0x09d2939c), inner(0x09d293ac), inner(0x09d293bc), inner(0x09d293cc), inner(0x09d293dc),
            inner(0x09d293ec), inner(0x09d293fc), inner(0x09d2940c), inner(0x09d2941c), inner(0x09d2942c),
            inner(0x09d2943c), inner(0x09d2944c), inner(0x09d2945c), resume(0x09d29464));
KIT_BODY(em01_group2_dispatch) {
  KIT_BEGIN(em01_group2_dispatch);
  // When the top dispatcher adjusts action (2, 13), it has done so before this head runs, so the
  // handler already sees the new values. Number 13 then reads the word at offset 52 like any
  // other, and the last valid number, 26, reads offset 104.
  EM01_TABLE_DISPATCH_HEAD(EM01_GROUP2_CASES, 27);
  EM01_CASE(0x09d292bc, 1, psp_func_09D1CDB0);
  EM01_CASE(0x09d292cc, 2, psp_func_09D1CEE0);
  EM01_CASE(0x09d292dc, 3, em01_act_hover_turn);
  EM01_CASE(0x09d292ec, 4, em01_act_rise_land);
  EM01_CASE(0x09d292fc, 5, em01_act_leap_forward);
  EM01_CASE(0x09d2930c, 6, em01_act_leap_back);
  EM01_CASE(0x09d2931c, 7, psp_func_09D1D908);
  EM01_CASE(0x09d2932c, 8, em01_act_fly_to_point_level);
  EM01_CASE(0x09d2933c, 9, em01_act_leave_area);
  EM01_CASE(0x09d2934c, 10, em01_act_fly_in);
  EM01_CASE(0x09d2935c, 11, em01_act_lift_off_leave);
  EM01_CASE(0x09d2936c, 12, em01_act_approach_point);
  EM01_CASE(0x09d2937c, 13, psp_func_09D1E770);
  EM01_CASE(0x09d2938c, 14, psp_func_09D1E8E0);
  EM01_CASE(0x09d2939c, 15, em01_act_motion15_then_2_14);
  EM01_CASE(0x09d293ac, 16, em01_act_motion12_then_2_15);
  EM01_CASE(0x09d293bc, 17, psp_func_09D1EE38);
  EM01_CASE(0x09d293cc, 18, em01_act_fly_to_target_then_2_17);
  EM01_CASE(0x09d293dc, 19, em01_act_level_out_then_2_1);
  EM01_CASE(0x09d293ec, 20, em01_act_fly_to_target_then_2_15);
  EM01_CASE(0x09d293fc, 21, em01_act_end_at_once);
  EM01_CASE(0x09d2940c, 22, em01_act_fly_straight_to_target);
  EM01_CASE(0x09d2941c, 23, em01_act_level_out_then_2_14);
  EM01_CASE(0x09d2942c, 24, psp_func_09D1F8F0);
  EM01_CASE(0x09d2943c, 25, psp_func_09D1FB38);
  EM01_CASE(0x09d2944c, 26, psp_func_09D1FC50);
  // The call at 0x09d2945c returns to 0x09d29464, the start of the shared tail, so no jump is
  // needed after it.
  EM01_LAST_CASE(0x09d2945c, psp_func_09D1FE60);
  KIT_END();
}

// 0x09d29470 em01_group3_dispatch: a0 the actor; group 3's 41-word table, 40 case entries (some
// set a1 to the handler's variant), the tail at 0x09d2971c.
KIT_ENTRIES(em01_group3_dispatch, inner(0x09d294a4), inner(0x09d294b4), inner(0x09d294c4), inner(0x09d294d4),
            inner(0x09d294e4), inner(0x09d294f4), inner(0x09d29504), inner(0x09d29514), inner(0x09d29524),
            inner(0x09d29534), inner(0x09d29544), inner(0x09d29554), inner(0x09d29564), inner(0x09d29574),
            inner(0x09d29584), inner(0x09d29594), inner(0x09d295a4), inner(0x09d295b4), inner(0x09d295c4),
            inner(0x09d295d4), inner(0x09d295e4), inner(0x09d295f4), inner(0x09d29604), inner(0x09d29614),
            inner(0x09d29624), inner(0x09d29634), inner(0x09d29644), inner(0x09d29654), inner(0x09d29664),
            inner(0x09d29674), inner(0x09d29684), inner(0x09d29694), inner(0x09d296a4), inner(0x09d296b4),
            inner(0x09d296c4), inner(0x09d296d4), inner(0x09d296e4), inner(0x09d296f4), inner(0x09d29704),
            inner(0x09d29714), resume(0x09d2971c));
KIT_BODY(em01_group3_dispatch) {
  KIT_BEGIN(em01_group3_dispatch);
  // There is one word more than there are case entries, 41 against 40, so at least one number has
  // no entry of its own. Do not work out a number by counting the cases.
  EM01_TABLE_DISPATCH_HEAD(EM01_GROUP3_CASES, 41);
  EM01_CASE(0x09d294a4, 1, em01_act_turn_motion36);
  EM01_CASE(0x09d294b4, 2, psp_func_09D20140);
  EM01_CASE(0x09d294c4, 3, em01_act_motion36_flagged);
  EM01_CASE(0x09d294d4, 4, psp_func_09D20430);
  // Two neighbouring entries run this handler with equal arguments. Keep both, since each has its
  // own address for the table to name.
  EM01_CASE(0x09d294e4, 5, em01_act_spin);
  EM01_CASE(0x09d294f4, 6, em01_act_spin);
  EM01_CASE(0x09d29504, 7, em01_act_turn_motion34_48);
  EM01_CASE(0x09d29514, 8, psp_func_09D20880);
  EM01_CASE(0x09d29524, 9, psp_func_09D21350);
  EM01_CASE(0x09d29534, 10, psp_func_09D21580);
  EM01_CASE(0x09d29544, 11, psp_func_09D217C0);
  EM01_CASE(0x09d29554, 12, psp_func_09D21E48);
  EM01_CASE(0x09d29564, 13, em01_act_single_motion_83);
  EM01_CASE(0x09d29574, 14, em01_action_spin_motion_42);
  EM01_CASE(0x09d29584, 15, em01_act_approach_target_turn128);
  // Setting a1 here replaces the table address left by the head; with a plain case the handler
  // would take that address as its variant. Variants 1 and 2 of the same handler are at calls 31
  // and 32.
  EM01_CASE_A1(0x09d29594, 16, 0, em01_action_attack_motion_52_57);
  EM01_CASE(0x09d295a4, 17, psp_func_09D22398);
  EM01_CASE(0x09d295b4, 18, em01_act_approach_then_spawn);
  EM01_CASE(0x09d295c4, 19, em01_act_single_motion_35);
  // Variant 0 of a handler with three; calls 33 and 34 pass 1 and 2.
  EM01_CASE_A1(0x09d295d4, 20, 0, em01_action_motion_92_93_94);
  EM01_CASE(0x09d295e4, 21, psp_func_09D22B78);
  EM01_CASE(0x09d295f4, 22, em01_action_turn_and_emit);
  EM01_CASE(0x09d29604, 23, em01_action_turn_emit_three);
  EM01_CASE(0x09d29614, 24, em01_action_turn_emit_repeat_a);
  EM01_CASE(0x09d29624, 25, em01_action_turn_emit_repeat_b);
  EM01_CASE(0x09d29634, 26, em01_action_spin_motion_42);
  EM01_CASE(0x09d29644, 27, em01_action_move_to_point_17);
  // This handler and the next one each have two variants. Both get 0 here and 1 at calls 35 and
  // 36, so a change to the meaning of a1 in either must cover both of its entries.
  EM01_CASE_A1(0x09d29654, 28, 0, em01_action_move_and_emit);
  EM01_CASE_A1(0x09d29664, 29, 0, em01_action_move_and_emit_t);
  EM01_CASE(0x09d29674, 30, em01_action_double_hop);
  EM01_CASE_A1(0x09d29684, 31, 1, em01_action_attack_motion_52_57);
  EM01_CASE_A1(0x09d29694, 32, 2, em01_action_attack_motion_52_57);
  EM01_CASE_A1(0x09d296a4, 33, 1, em01_action_motion_92_93_94);
  EM01_CASE_A1(0x09d296b4, 34, 2, em01_action_motion_92_93_94);
  EM01_CASE_A1(0x09d296c4, 35, 1, em01_action_move_and_emit);
  EM01_CASE_A1(0x09d296d4, 36, 1, em01_action_move_and_emit_t);
  EM01_CASE_A1(0x09d296e4, 37, 0, em01_action_turn_emit_and_hop);
  EM01_CASE_A1(0x09d296f4, 38, 1, em01_action_turn_emit_and_hop);
  EM01_CASE(0x09d29704, 39, em01_action_turn_and_emit_once);
  // The last entry sets no variant, so its handler is entered with a1 still holding
  // EM01_GROUP3_CASES.
  EM01_LAST_CASE(0x09d29714, em01_action_rise_and_glide);
  KIT_END();
}

// 0x09d29728 em01_group4_dispatch: a0 the actor; group 4's 25-word table, the tail at 0x09d298e4.
KIT_ENTRIES(em01_group4_dispatch, inner(0x09d2975c), inner(0x09d2976c), inner(0x09d2977c), inner(0x09d2978c),
            inner(0x09d2979c), inner(0x09d297ac), inner(0x09d297bc), inner(0x09d297cc), inner(0x09d297dc),
            inner(0x09d297ec), inner(0x09d297fc), inner(0x09d2980c), inner(0x09d2981c), inner(0x09d2982c),
            inner(0x09d2983c), inner(0x09d2984c), inner(0x09d2985c), inner(0x09d2986c), inner(0x09d2987c),
            inner(0x09d2988c), inner(0x09d2989c), inner(0x09d298ac), inner(0x09d298bc), inner(0x09d298cc),
            inner(0x09d298dc), resume(0x09d298e4));
KIT_BODY(em01_group4_dispatch) {
  KIT_BEGIN(em01_group4_dispatch);
  // Each of the 25 words can have an entry of its own here. Number 24 reads the word at offset 96,
  // and 25 or more returns.
  EM01_TABLE_DISPATCH_HEAD(EM01_GROUP4_CASES, 25);
  EM01_CASE(0x09d2975c, 1, em01_action_motion_60);
  EM01_CASE(0x09d2976c, 2, em01_action_motion_66);
  EM01_CASE(0x09d2977c, 3, em01_action_motion_63);
  EM01_CASE(0x09d2978c, 4, em01_action_motion_64);
  EM01_CASE(0x09d2979c, 5, em01_action_spin_motion_65);
  EM01_CASE(0x09d297ac, 6, em01_action_motions_69_70_71);
  // Variant 0 of the handler that the last entry runs with a1 = 1.
  EM01_CASE_A1(0x09d297bc, 7, 0, em01_action_rise_and_land);
  EM01_CASE(0x09d297cc, 8, em01_action_end_to_2_15);
  EM01_CASE(0x09d297dc, 9, em01_action_fall_to_floor);
  EM01_CASE(0x09d297ec, 10, em01_action_fall_to_floor_1206);
  EM01_CASE(0x09d297fc, 11, em01_action_motion_61);
  EM01_CASE(0x09d2980c, 12, em01_action_motion76_to_0_33);
  EM01_CASE(0x09d2981c, 13, em01_action_motion95_to_4_13);
  EM01_CASE(0x09d2982c, 14, em01_action_loop96_hold_2_23);
  EM01_CASE(0x09d2983c, 15, em01_action_motion97_to_4_17);
  EM01_CASE(0x09d2984c, 16, em01_action_hold_current_motion);
  EM01_CASE(0x09d2985c, 17, em01_action_motions_74_75_72);
  EM01_CASE(0x09d2986c, 18, em01_action_loop96_hold_2_23_b);
  EM01_CASE(0x09d2987c, 19, em01_action_motion98_to_4_13_b);
  EM01_CASE(0x09d2988c, 20, em01_action_motion98_to_4_13);
  EM01_CASE(0x09d2989c, 21, em01_action_class18_motions69_71);
  EM01_CASE(0x09d298ac, 22, em01_action_class18_motion97);
  EM01_CASE(0x09d298bc, 23, em01_action_loop96_to_2_23);
  EM01_CASE(0x09d298cc, 24, em01_action_motion60_76);
  // The call sits at 0x09d298dc and its delay slot at 0x09d298e0 sets a1, so the handler starts
  // with a1 = 1 even though the call comes first in guest order. It returns to the tail at
  // 0x09d298e4.
  EM01_LAST_CASE_A1(0x09d298dc, 1, em01_action_rise_and_land);
  KIT_END();
}

// 0x09d298f0 em01_group5_select: a0 the actor; a1 = the number; numbers 3, 2, 1 and 0 each run
// their handler, any other nothing.
constexpr kit::frame_layout FRAME_FRAME_RA{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(em01_group5_select) {
  KIT_BEGIN(em01_group5_select);
  KIT_FRAME_OPEN(FRAME_FRAME_RA);
  // a1 still holds the number when a handler starts, so the one for number 3 is entered with a1 =
  // 3 and the one for number 0 with a1 = 0.
  reg(R_A1) = number_of(reg(R_A0));
  // The tests form one else-if chain on the value already in a1, so at most one handler runs, even
  // if that handler changes a1 or the actor's number. The tests exclude each other, so their order
  // does not affect the choice.
  if (reg(R_A1) == 3) {
    KIT_CALL_NOADDR(1, em01_action_wait_and_enter);
  } else if (reg(R_A1) == 2) {
    KIT_CALL_NOADDR(2, em01_action_fade_out_e);
  } else if (reg(R_A1) == 1) {
    KIT_CALL_NOADDR(3, em01_action_fade_out_d);
  } else if (reg(R_A1) == 0) {
    KIT_CALL_NOADDR(4, em01_action_fade_out_c);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d29978 em01_group6_dispatch: a0 the actor; group 6's 6-word table, the tail at 0x09d29a04.
KIT_ENTRIES(em01_group6_dispatch, inner(0x09d299ac), inner(0x09d299bc), inner(0x09d299cc), inner(0x09d299dc),
            inner(0x09d299ec), inner(0x09d299fc), resume(0x09d29a04));
KIT_BODY(em01_group6_dispatch) {
  KIT_BEGIN(em01_group6_dispatch);
  // Valid numbers are 0 to 5, with the last word at offset 20.
  EM01_TABLE_DISPATCH_HEAD(EM01_GROUP6_CASES, 6);
  // The first and fourth entries share this handler and give it the same arguments.
  EM01_CASE(0x09d299ac, 1, em01_partner_action);
  EM01_CASE(0x09d299bc, 2, em01_action_empty_a);
  EM01_CASE(0x09d299cc, 3, em01_action_empty_b);
  EM01_CASE(0x09d299dc, 4, em01_partner_action);
  EM01_CASE(0x09d299ec, 5, em01_action_fade_out_a);
  EM01_LAST_CASE(0x09d299fc, em01_action_fade_out_b);
  KIT_END();
}

// 0x09d29a10 em01_group7_select: a0 the actor; a1 = the number; number 16 runs its handler.
KIT_BODY(em01_group7_select) {
  KIT_BEGIN(em01_group7_select);
  KIT_FRAME_OPEN(FRAME_FRAME_RA);
  reg(R_A1) = number_of(reg(R_A0));
  // Every other number, including 0, goes straight to the return and leaves its value in a1.
  if (reg(R_A1) == 16) KIT_CALL_NOADDR(1, em01_action_drop_land_b);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2a508 em01_top_action_dispatch: a0 the actor; the pair copied to +1120/+1121, the
// adjustment of action (2, 13) in area classes 14 and 15, then the group case of +664 through
// the table (a1 = the table). 0x09d2a5d0.. are the eight group cases, 0x09d2a648 the return
// after the last, 0x09d2a64c the tail that reloads ra for a group of 8 or more.
KIT_ENTRIES(em01_top_action_dispatch, inner(0x09d2a5d0), inner(0x09d2a5e0), inner(0x09d2a5f0), inner(0x09d2a600),
            inner(0x09d2a610), inner(0x09d2a620), inner(0x09d2a630), inner(0x09d2a640), resume(0x09d2a648),
            inner(0x09d2a64c));
KIT_BODY(em01_top_action_dispatch) {
  KIT_BEGIN(em01_top_action_dispatch);
  KIT_FRAME_OPEN(FRAME_FRAME_RA);
  // Both bytes are saved before the jump, so they keep the pair that was dispatched even if a
  // handler writes a new action to +664 or +665. This happens for a group of 8 or more as well,
  // although no case runs then.
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, number_of(reg(R_A0)));
  // The test is made on every pass, so the adjustment is written again for as long as the actor
  // stays in this action. It does not replace the action: control goes on to group 2 as usual.
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET) == AREA_ADJUSTED_GROUP &&
      number_of(reg(R_A0)) == AREA_ADJUSTED_NUMBER) {
    // The area class is looked up only once the pair has matched. The code after it goes on using
    // a0 as the actor, so area_class() must leave that register unchanged.
    const u32 c = area_class();
    if (c == 15 || c == 14) {
      psp_store_u8(reg(R_A0) + GAME_ACTOR_AREA_POINT_BLOCK, AREA_ADJUSTMENT);
      psp_store_u16(reg(R_A0) + GAME_ACTOR_SCAN_HOLD, AREA_ADJUSTMENT);
    }
  }
  // The group byte is unsigned, so this one test keeps the index within 0 to 7. Group 6, for
  // example, reads the word at offset 24.
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET) < GROUP_COUNT) {
    reg(R_A1) = EM01_GROUP_CASES;
    KIT_JUMP(psp_load_u32(kit::add(reg(R_A1), 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET))));
  }
  // Reached only for a group of 8 or more, since the jump above leaves this path for the others.
  // Without it, control would run on into the first case and treat such a group as group 0's.
  goto tail;
  // The dispatcher called here opens a 16-byte frame below this one, so a handler starts with sp
  // 32 bytes lower than it was on entry to this function. a1 arrives as EM01_GROUP_CASES and is
  // replaced before a handler is chosen.
  KIT_LABEL(0x09d2a5d0);
  KIT_CALL_NOADDR(1, em01_group0_dispatch);
  goto tail;
  KIT_LABEL(0x09d2a5e0);
  KIT_CALL_NOADDR(2, em01_group1_dispatch);
  goto tail;
  KIT_LABEL(0x09d2a5f0);
  KIT_CALL_NOADDR(3, em01_group2_dispatch);
  goto tail;
  KIT_LABEL(0x09d2a600);
  KIT_CALL_NOADDR(4, em01_group3_dispatch);
  goto tail;
  KIT_LABEL(0x09d2a610);
  KIT_CALL_NOADDR(5, em01_group4_dispatch);
  goto tail;
  KIT_LABEL(0x09d2a620);
  // Group 5, like group 7 below, goes to a selector that compares the number directly, so it has
  // no second table to keep in step.
  KIT_CALL_NOADDR(6, em01_group5_select);
  goto tail;
  KIT_LABEL(0x09d2a630);
  KIT_CALL_NOADDR(7, em01_group6_dispatch);
  goto tail;
  KIT_LABEL(0x09d2a640);
  // This call returns to 0x09d2a648, one instruction before the tail at 0x09d2a64c. The entry list
  // therefore names both addresses, whereas in the table dispatchers the return address and the
  // tail are the same.
  KIT_CALL(0x09d2a640, em01_group7_select);
tail:
  // All paths meet here with the frame still open, so ra is reloaded from +12 and the 16 bytes are
  // released exactly once.
  KIT_LABEL(0x09d2a64c);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em01
