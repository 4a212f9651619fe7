// The family-3 actor's (ResidentActorC's) action dispatch: the top-level switch on the action
// group, and the dispatchers of groups 0 and 7. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/resident_2_3.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

// Routes the action held in an actor to the routine that carries it out, in two levels. The first
// level reads the action-set byte and jumps through a table to one group's dispatcher; that
// dispatcher reads the action-number byte and picks a routine, through a table of its own for
// groups 0 to 4. The actor pointer stays in a0 all the way down, while a1 and a2 select a variant
// where several sub-actions share a routine. Groups 0, 1 and 3 copy the two bytes into the actor's
// last-action fields before choosing. A value beyond a table's end runs no routine and just
// returns.
constexpr u32 GROUP_COUNT = 8;
// These counts are the number of words in the matching jump table, so a count and its table must
// change together; a count that is too large would let a word past the table be used as a jump
// target.
constexpr u32 GROUP0_CASE_COUNT = 24;
constexpr u32 GROUP1_CASE_COUNT = 31;

}  // namespace

// 0x09b26510 family3_action_dispatch: a0 = actor. The group's case entry calls its dispatcher and
// leaves through 0x09b265bc (ra reloaded) and 0x09b265c0.
constexpr kit::frame_layout FAMILY3_ACTION_DISPATCH_FRAME{16, {{R_RA, 12}}};
// Lists the addresses inside the body where control can land: the eight group cases, the point
// after the last call, and the frame close. Each label in the body has its address here, so a new
// case needs both.
KIT_ENTRIES(family3_action_dispatch, inner(0x09b26544), inner(0x09b26554), inner(0x09b26564), inner(0x09b26574),
            inner(0x09b26584), inner(0x09b26594), inner(0x09b265a4), inner(0x09b265b4), inner(0x09b265bc),
            inner(0x09b265c0));
KIT_BODY(family3_action_dispatch) {
  KIT_BEGIN(family3_action_dispatch);
  KIT_FRAME_OPEN(FAMILY3_ACTION_DISPATCH_FRAME);
  {
    // The byte is loaded unsigned, so one upper-bound test covers every bad value. The braces end
    // the scope of group before the first label, because C++ does not allow a jump into the scope
    // of an initialised variable.
    const u32 group = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET);
    if (group >= GROUP_COUNT) goto leave;
    // Table slots are 4-byte code addresses: group 5 reads the word at offset 20. The table's
    // contents, not the order of the labels below, decide which case runs.
    KIT_JUMP(psp_load_u32(FAMILY3_DISPATCH_GROUP_CASES + 4 * group));
  }
  KIT_LABEL(0x09b26544);
  // The actor is still in a0 from the caller, so the group dispatcher gets it without any set-up.
  // The leading number differs for every such call within one body.
  KIT_CALL_NOADDR(1, family3_group0_dispatch);
  goto leave;
  KIT_LABEL(0x09b26554);
  KIT_CALL_NOADDR(2, family3_group1_dispatch);
  goto leave;
  KIT_LABEL(0x09b26564);
  KIT_CALL_NOADDR(3, family3_group2_dispatch);
  goto leave;
  KIT_LABEL(0x09b26574);
  KIT_CALL_NOADDR(4, family3_group3_dispatch);
  goto leave;
  KIT_LABEL(0x09b26584);
  KIT_CALL_NOADDR(5, family3_group4_dispatch);
  goto leave;
  KIT_LABEL(0x09b26594);
  KIT_CALL_NOADDR(6, family3_group5_dispatch);
  goto leave;
  KIT_LABEL(0x09b265a4);
  KIT_CALL_NOADDR(7, family3_group6_dispatch);
  goto leave;
  KIT_LABEL(0x09b265b4);
  // The only call here that carries an address. A MIPS call and its delay slot take 8 bytes, so it
  // resumes at 0x09b265bc, which is one of the listed entries; hence no goto is needed.
  KIT_CALL(0x09b265b4, family3_group7_dispatch);  // runs on into the shared tail
leave:
  // The call overwrote ra, so the caller's return address must come back from offset 12 of the
  // 16-byte frame before the frame is released. An out-of-range group also passes here and reloads
  // the value it still holds.
  KIT_FRAME_RELOAD_RA();

  // A separate entry after the reload: control arriving here must already have the right return
  // address in ra, since nothing below restores it.
  KIT_LABEL(0x09b265c0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b264e0 family3_group7_dispatch: a0 = actor; sub-action 0 only.
constexpr kit::frame_layout FAMILY3_GROUP7_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_BODY(family3_group7_dispatch) {
  KIT_ENTER(family3_group7_dispatch);
  KIT_FRAME_OPEN(FAMILY3_GROUP7_DISPATCH_FRAME);
  // A plain test replaces a jump table because one value is handled; sub-action 1 or above opens
  // and closes the frame without calling anything.
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == 0) KIT_CALL_NOADDR(1, family3_group7_motion_sequence);
  KIT_FRAME_RETURN();
}

// 0x09b1fce0 family3_group0_dispatch: a0 = actor. The pair copied, then the sub-action's case
// entry (a1 = the table's address unless the entry loads a variant) and the epilogue 0x09b1fe9c.
constexpr kit::frame_layout FAMILY3_GROUP0_DISPATCH_FRAME{16, {{R_RA, 12}}};
// Twenty-four case entries, one for each value below GROUP0_CASE_COUNT, followed by the epilogue,
// where the last case's call resumes.
KIT_ENTRIES(family3_group0_dispatch, inner(0x09b1fd24), inner(0x09b1fd34), inner(0x09b1fd44), inner(0x09b1fd54),
            inner(0x09b1fd64), inner(0x09b1fd74), inner(0x09b1fd84), inner(0x09b1fd94), inner(0x09b1fda4),
            inner(0x09b1fdb4), inner(0x09b1fdc4), inner(0x09b1fdd4), inner(0x09b1fde4), inner(0x09b1fdf4),
            inner(0x09b1fe04), inner(0x09b1fe14), inner(0x09b1fe24), inner(0x09b1fe34), inner(0x09b1fe44),
            inner(0x09b1fe54), inner(0x09b1fe64), inner(0x09b1fe74), inner(0x09b1fe84), inner(0x09b1fe94),
            inner(0x09b1fe9c));
KIT_BODY(family3_group0_dispatch) {
  KIT_BEGIN(family3_group0_dispatch);
  KIT_FRAME_OPEN(FAMILY3_GROUP0_DISPATCH_FRAME);
  // Both copies are made before the range test and before the routine runs. They therefore record
  // the action as it stood at dispatch, even for a sub-action such as 30 that has no case here.
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    // Sub-action 23 is the last one accepted, reading the table at offset 92; 24 and above skip
    // the jump and go straight to the epilogue.
    if (action >= GROUP0_CASE_COUNT) goto leave;
    // Sets the register state that cases without an a1 of their own hand on. A routine reached
    // that way sees a table address in a1, not a variant number, so it must not be given a variant
    // parameter without also changing its cases.
    reg(R_A1) = FAMILY3_DISPATCH_GROUP0_CASES;
    KIT_JUMP(psp_load_u32(FAMILY3_DISPATCH_GROUP0_CASES + 4 * action));
  }
  KIT_LABEL(0x09b1fd24);
  KIT_CALL_NOADDR(1, family3_motion_once_1);
  goto leave;
  KIT_LABEL(0x09b1fd34);
  // Same routine and same registers as the case above. The two sub-actions differ only in the
  // action-number byte, and in the copy of it made at the top.
  KIT_CALL_NOADDR(2, family3_motion_once_1);
  goto leave;
  KIT_LABEL(0x09b1fd44);
  KIT_CALL_NOADDR(3, family3_motion_once_51);
  goto leave;
  KIT_LABEL(0x09b1fd54);
  // Variant 0 of this routine; variant 1 is the last case of the body, so a change to its
  // parameter has to be followed in both places.
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, family3_motion_once_55_recover);
  goto leave;
  KIT_LABEL(0x09b1fd64);
  KIT_CALL_NOADDR(5, family3_motion_once_52_to_2);
  goto leave;
  KIT_LABEL(0x09b1fd74);
  KIT_CALL_NOADDR(6, family3_motion_once_53_54);
  goto leave;
  KIT_LABEL(0x09b1fd84);
  KIT_CALL_NOADDR(7, family3_motion_once_6);
  goto leave;
  KIT_LABEL(0x09b1fd94);
  KIT_CALL_NOADDR(8, family3_turn_motion_7_8);
  goto leave;
  KIT_LABEL(0x09b1fda4);
  // The variants of this hold are not adjacent: 0 is here, while 1 and 2 come after the three
  // cases of family3_motion_once_52.
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(9, family3_timed_hold_33_31);
  goto leave;
  KIT_LABEL(0x09b1fdb4);
  KIT_CALL_NOADDR(10, family3_motion_once_32);
  goto leave;
  KIT_LABEL(0x09b1fdc4);
  // Three consecutive cases run one routine with a1 = 0, 1 and 2. The value must be set
  // explicitly, as a1 holds the table address on arrival.
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(11, family3_motion_once_52);
  goto leave;
  KIT_LABEL(0x09b1fdd4);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(12, family3_motion_once_52);
  goto leave;
  KIT_LABEL(0x09b1fde4);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(13, family3_motion_once_52);
  goto leave;
  KIT_LABEL(0x09b1fdf4);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(14, family3_timed_hold_33_31);
  goto leave;
  KIT_LABEL(0x09b1fe04);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(15, family3_timed_hold_33_31);
  goto leave;
  KIT_LABEL(0x09b1fe14);
  // This case, the next one and an earlier one all call the same routine with no variant, leaving
  // the table address in a1.
  KIT_CALL_NOADDR(16, family3_motion_once_32);
  goto leave;
  KIT_LABEL(0x09b1fe24);
  KIT_CALL_NOADDR(17, family3_motion_once_32);
  goto leave;
  KIT_LABEL(0x09b1fe34);
  KIT_CALL_NOADDR(18, family3_motion_once_52_to_2);
  goto leave;
  KIT_LABEL(0x09b1fe44);
  KIT_CALL_NOADDR(19, family3_motion_once_52_to_2);
  goto leave;
  KIT_LABEL(0x09b1fe54);
  KIT_CALL_NOADDR(20, family3_timed_motion_1);
  goto leave;
  KIT_LABEL(0x09b1fe64);
  KIT_CALL_NOADDR(21, family3_timed_motion_51);
  goto leave;
  KIT_LABEL(0x09b1fe74);
  KIT_CALL_NOADDR(22, family3_kind_param_motion_55);
  goto leave;
  KIT_LABEL(0x09b1fe84);
  KIT_CALL_NOADDR(23, family3_kind_param_restore);
  goto leave;
  KIT_LABEL(0x09b1fe94);
  reg(R_A1) = 1;
  // The call at 0x09b1fe94 plus its delay slot ends at 0x09b1fe9c, the listed epilogue entry, so
  // this case falls through where the others use goto.
  KIT_CALL(0x09b1fe94, family3_motion_once_55_recover);  // resumes at the epilogue
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b21188 family3_group1_dispatch: a0 = actor. The pair copied, then the sub-action's case
// entry with its constant arguments and the epilogue 0x09b213c8.
constexpr kit::frame_layout FAMILY3_GROUP1_DISPATCH_FRAME{16, {{R_RA, 12}}};
// Cases with one argument are 16 bytes apart and those with two are 20: 0x09b211ec sets a1 and a2,
// so the next case starts at 0x09b21200. The addresses therefore cannot be worked out by a fixed
// stride.
KIT_ENTRIES(family3_group1_dispatch, inner(0x09b211cc), inner(0x09b211dc), inner(0x09b211ec), inner(0x09b21200), inner(0x09b21210), inner(0x09b21220), inner(0x09b21234), inner(0x09b21244), inner(0x09b21254), inner(0x09b21264), inner(0x09b21274), inner(0x09b21284), inner(0x09b21294), inner(0x09b212a4), inner(0x09b212b4), inner(0x09b212c4), inner(0x09b212d4), inner(0x09b212e4), inner(0x09b212f4), inner(0x09b21308), inner(0x09b2131c), inner(0x09b2132c), inner(0x09b2133c), inner(0x09b2134c), inner(0x09b2135c), inner(0x09b21370), inner(0x09b21380), inner(0x09b21390), inner(0x09b213a0), inner(0x09b213b0), inner(0x09b213c0), inner(0x09b213c8));
KIT_BODY(family3_group1_dispatch) {
  KIT_BEGIN(family3_group1_dispatch);
  KIT_FRAME_OPEN(FAMILY3_GROUP1_DISPATCH_FRAME);
  // As in group 0, the copy comes before the range test, so the last-action fields change even
  // when no routine is called.
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (action >= GROUP1_CASE_COUNT) goto leave;
    // No table address is put in a1 first, unlike in groups 0, 2, 3 and 4: each of the 31 cases
    // loads a1 itself. A new case here has to do the same, or its routine receives whatever the
    // caller left in a1.
    KIT_JUMP(psp_load_u32(FAMILY3_DISPATCH_GROUP1_CASES + 4 * action));
  }
  KIT_LABEL(0x09b211cc);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, family3_turn_in_place);
  goto leave;
  KIT_LABEL(0x09b211dc);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, family3_walk_to_point);
  goto leave;
  KIT_LABEL(0x09b211ec);
  reg(R_A1) = 0;
  // The fast walk takes a second selector in a2. Cases pass the pairs (0,1), (1,1), (0,0), (1,0)
  // and (2,0), so a1 = 2 occurs only with a2 = 0.
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(3, family3_fast_walk_to_point);
  goto leave;
  KIT_LABEL(0x09b21200);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(4, family3_turn_in_place);
  goto leave;
  KIT_LABEL(0x09b21210);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(5, family3_walk_to_point);
  goto leave;
  KIT_LABEL(0x09b21220);
  reg(R_A1) = 1;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(6, family3_fast_walk_to_point);
  goto leave;
  KIT_LABEL(0x09b21234);
  // Variants 0 and 1 of the sidestep are each reached from four cases, variants 2 and 3 from one
  // each. For the repeated ones the arguments are identical, so only the actor's action-number
  // byte tells the sub-actions apart.
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(7, family3_sidestep_to_point);
  goto leave;
  KIT_LABEL(0x09b21244);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(8, family3_sidestep_to_point);
  goto leave;
  KIT_LABEL(0x09b21254);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(9, family3_turn_in_place);
  goto leave;
  KIT_LABEL(0x09b21264);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(10, family3_turn_in_place);
  goto leave;
  KIT_LABEL(0x09b21274);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(11, family3_sidestep_to_point);
  goto leave;
  KIT_LABEL(0x09b21284);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(12, family3_sidestep_to_point);
  goto leave;
  KIT_LABEL(0x09b21294);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(13, family3_sidestep_to_point);
  goto leave;
  KIT_LABEL(0x09b212a4);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(14, family3_sidestep_to_point);
  goto leave;
  KIT_LABEL(0x09b212b4);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(15, family3_sidestep_to_point);
  goto leave;
  KIT_LABEL(0x09b212c4);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(16, family3_sidestep_to_point);
  goto leave;
  KIT_LABEL(0x09b212d4);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(17, family3_sidestep_to_point);
  goto leave;
  KIT_LABEL(0x09b212e4);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(18, family3_sidestep_to_point);
  goto leave;
  KIT_LABEL(0x09b212f4);
  reg(R_A1) = 0;
  // The a2 = 0 form has to be written out, since a2 is not cleared anywhere on the way here and
  // would otherwise carry a stale value.
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(19, family3_fast_walk_to_point);
  goto leave;
  KIT_LABEL(0x09b21308);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(20, family3_fast_walk_to_point);
  goto leave;
  KIT_LABEL(0x09b2131c);
  reg(R_A1) = 0;
  // The fast turn has the same five variants, 0 to 4, as the ordinary turn; variant 4 of both sits
  // at the end of the body.
  KIT_CALL_NOADDR(21, family3_turn_in_place_fast);
  goto leave;
  KIT_LABEL(0x09b2132c);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(22, family3_turn_in_place_fast);
  goto leave;
  KIT_LABEL(0x09b2133c);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(23, family3_turn_in_place_fast);
  goto leave;
  KIT_LABEL(0x09b2134c);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(24, family3_turn_in_place_fast);
  goto leave;
  KIT_LABEL(0x09b2135c);
  reg(R_A1) = 2;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(25, family3_fast_walk_to_point);
  goto leave;
  KIT_LABEL(0x09b21370);
  // Four cases in a row pass 0 to 3 to this routine, the same range that family3_sidestep_to_point
  // receives.
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(26, family3_sidestep_in_legs);
  goto leave;
  KIT_LABEL(0x09b21380);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(27, family3_sidestep_in_legs);
  goto leave;
  KIT_LABEL(0x09b21390);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(28, family3_sidestep_in_legs);
  goto leave;
  KIT_LABEL(0x09b213a0);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(29, family3_sidestep_in_legs);
  goto leave;
  KIT_LABEL(0x09b213b0);
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(30, family3_turn_in_place);
  goto leave;
  KIT_LABEL(0x09b213c0);
  reg(R_A1) = 4;
  // Resumes at 0x09b213c8, eight bytes on, which is the listed epilogue entry.
  KIT_CALL(0x09b213c0, family3_turn_in_place_fast);  // resumes at the epilogue
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b21ef8 family3_group2_dispatch: a0 = actor. The sub-action's case entry (a1 = the table's
// address unless the entry loads its own) and the epilogue 0x09b22014.
constexpr kit::frame_layout FAMILY3_GROUP2_DISPATCH_FRAME{16, {{R_RA, 12}}};
// Fifteen case entries and the epilogue. This dispatcher does not touch the last-action fields, so
// after a group 2 action they keep what they held before the dispatch, unless the routine itself
// changes them.
KIT_ENTRIES(family3_group2_dispatch, inner(0x09b21f2c), inner(0x09b21f3c), inner(0x09b21f4c), inner(0x09b21f5c), inner(0x09b21f6c), inner(0x09b21f7c), inner(0x09b21f8c), inner(0x09b21f9c), inner(0x09b21fac), inner(0x09b21fbc), inner(0x09b21fcc), inner(0x09b21fdc), inner(0x09b21fec), inner(0x09b21ffc), inner(0x09b2200c), inner(0x09b22014));
KIT_BODY(family3_group2_dispatch) {
  KIT_BEGIN(family3_group2_dispatch);
  KIT_FRAME_OPEN(FAMILY3_GROUP2_DISPATCH_FRAME);
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    // The highest accepted value is 14, whose slot is at 0x09C0E698. The bound is a literal, so it
    // has to be kept in step with the table by hand.
    if (action >= 15) goto leave;
    // Cases that set no a1 pass this address on to their routine; the running and raised-turn
    // cases overwrite it with 0 or 1.
    reg(R_A1) = 0x09C0E660u;
    KIT_JUMP(psp_load_u32(0x09C0E660u + 4 * action));
  }
  KIT_LABEL(0x09b21f2c);
  KIT_CALL_NOADDR(1, family3_play_motion57_to_end);
  goto leave;
  KIT_LABEL(0x09b21f3c);
  KIT_CALL_NOADDR(2, family3_turn_to_point_fast);
  goto leave;
  KIT_LABEL(0x09b21f4c);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, family3_run_forward);
  goto leave;
  KIT_LABEL(0x09b21f5c);
  KIT_CALL_NOADDR(4, family3_wait_90_frames);
  goto leave;
  KIT_LABEL(0x09b21f6c);
  KIT_CALL_NOADDR(5, family3_leap_up);
  goto leave;
  KIT_LABEL(0x09b21f7c);
  KIT_CALL_NOADDR(6, family3_hold_raised);
  goto leave;
  KIT_LABEL(0x09b21f8c);
  KIT_CALL_NOADDR(7, family3_drop_down);
  goto leave;
  KIT_LABEL(0x09b21f9c);
  KIT_CALL_NOADDR(8, family3_raised_turn_with_motion);
  goto leave;
  KIT_LABEL(0x09b21fac);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(9, family3_raised_turn_to_target);
  goto leave;
  KIT_LABEL(0x09b21fbc);
  KIT_CALL_NOADDR(10, family3_play_motion50_emit);
  goto leave;
  KIT_LABEL(0x09b21fcc);
  // The second variant of the run; the first is the third case of the body. Both must keep passing
  // a1, or the routine would read the table address as its variant.
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(11, family3_run_forward);
  goto leave;
  KIT_LABEL(0x09b21fdc);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(12, family3_raised_turn_to_target);
  goto leave;
  KIT_LABEL(0x09b21fec);
  KIT_CALL_NOADDR(13, family3_play_motion50_emit);
  goto leave;
  KIT_LABEL(0x09b21ffc);
  KIT_CALL_NOADDR(14, family3_play_motion50_emit);
  goto leave;
  KIT_LABEL(0x09b2200c);
  // The fourth case to call this routine with the same registers; the action-number byte is the
  // only difference between them.
  KIT_CALL(0x09b2200c, family3_play_motion50_emit);  // resumes at the epilogue
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b24178 family3_group3_dispatch: a0 = actor. The pair copied first. The sub-action's case entry (a1 = the table's
// address unless the entry loads its own) and the epilogue 0x09b24428.
constexpr kit::frame_layout FAMILY3_GROUP3_DISPATCH_FRAME{16, {{R_RA, 12}}};
// There are 37 case entries but 40 table slots, so the slots cannot match the cases one to one:
// some share a target or lead to the tail. Read the table before assuming which sub-action reaches
// a case.
KIT_ENTRIES(family3_group3_dispatch, inner(0x09b241bc), inner(0x09b241cc), inner(0x09b241e0), inner(0x09b241f4), inner(0x09b24204), inner(0x09b24214), inner(0x09b24224), inner(0x09b24238), inner(0x09b24248), inner(0x09b24258), inner(0x09b24268), inner(0x09b2427c), inner(0x09b24290), inner(0x09b242a4), inner(0x09b242b4), inner(0x09b242c4), inner(0x09b242d4), inner(0x09b242e4), inner(0x09b242f4), inner(0x09b24304), inner(0x09b24314), inner(0x09b24324), inner(0x09b24334), inner(0x09b24344), inner(0x09b24354), inner(0x09b24364), inner(0x09b24374), inner(0x09b24384), inner(0x09b24394), inner(0x09b243a8), inner(0x09b243bc), inner(0x09b243d0), inner(0x09b243e0), inner(0x09b243f0), inner(0x09b24400), inner(0x09b24410), inner(0x09b24420), inner(0x09b24428), inner(0x09b2442c));
KIT_BODY(family3_group3_dispatch) {
  KIT_BEGIN(family3_group3_dispatch);
  KIT_FRAME_OPEN(FAMILY3_GROUP3_DISPATCH_FRAME);
  // Runs before the bound test, so sub-action 45, say, is recorded in the last-action fields
  // although the dispatcher then returns without a jump.
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    // Goes to out rather than leave: no call has been made on this path, so ra still holds the
    // caller's address and needs no reload.
    if (action >= 40) goto out;
    // The 40 slots take 160 bytes and end at 0x09C0E740, exactly where the group 4 table starts.
    // Raising the bound without moving the tables would make sub-action 40 jump to a group 4 case.
    reg(R_A1) = 0x09C0E6A0u;
    KIT_JUMP(psp_load_u32(0x09C0E6A0u + 4 * action));
  }
  KIT_LABEL(0x09b241bc);
  KIT_CALL_NOADDR(1, family3_motion_once_42);
  goto leave;
  KIT_LABEL(0x09b241cc);
  reg(R_A1) = 0;
  // This routine receives (0,0), (1,0) and (2,1) in a1 and a2; the third pair comes a few cases
  // further down.
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, family3_repeated_motions);
  goto leave;
  KIT_LABEL(0x09b241e0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(3, family3_repeated_motions);
  goto leave;
  KIT_LABEL(0x09b241f4);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, family3_emit_pair_motion);
  goto leave;
  KIT_LABEL(0x09b24204);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(5, family3_counted_hold);
  goto leave;
  KIT_LABEL(0x09b24214);
  KIT_CALL_NOADDR(6, family3_motion_once_41);
  goto leave;
  KIT_LABEL(0x09b24224);
  reg(R_A1) = 2;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(7, family3_repeated_motions);
  goto leave;
  KIT_LABEL(0x09b24238);
  KIT_CALL_NOADDR(8, family3_relocate_after_motion);
  goto leave;
  KIT_LABEL(0x09b24248);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(9, family3_motion48_then_branch);
  goto leave;
  KIT_LABEL(0x09b24258);
  KIT_CALL_NOADDR(10, family3_motion_once_34);
  goto leave;
  KIT_LABEL(0x09b24268);
  reg(R_A1) = 0;
  // The leap is called from six cases: a1 = 0, 1, 2 with a2 = 0 here, and the same three values
  // with a2 = 1 later in the body.
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(11, family3_leap);
  goto leave;
  KIT_LABEL(0x09b2427c);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(12, family3_leap);
  goto leave;
  KIT_LABEL(0x09b24290);
  reg(R_A1) = 2;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(13, family3_leap);
  goto leave;
  KIT_LABEL(0x09b242a4);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(14, family3_motion_once_a);
  goto leave;
  KIT_LABEL(0x09b242b4);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(15, family3_motion_once_a);
  goto leave;
  KIT_LABEL(0x09b242c4);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(16, family3_motion_once_b);
  goto leave;
  KIT_LABEL(0x09b242d4);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(17, family3_motion_once_b);
  goto leave;
  KIT_LABEL(0x09b242e4);
  KIT_CALL_NOADDR(18, family3_watch_players);
  goto leave;
  KIT_LABEL(0x09b242f4);
  // Variant 0 of three; variants 1 and 2 follow after one unrelated case.
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(19, family3_table_step_moves);
  goto leave;
  KIT_LABEL(0x09b24304);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(20, family3_motion48_then_branch);
  goto leave;
  KIT_LABEL(0x09b24314);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(21, family3_table_step_moves);
  goto leave;
  KIT_LABEL(0x09b24324);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(22, family3_table_step_moves);
  goto leave;
  KIT_LABEL(0x09b24334);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(23, family3_emitting_motion);
  goto leave;
  KIT_LABEL(0x09b24344);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(24, family3_turn_to_point_motion);
  goto leave;
  KIT_LABEL(0x09b24354);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(25, family3_turn_to_point_motion);
  goto leave;
  KIT_LABEL(0x09b24364);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(26, family3_counted_hold);
  goto leave;
  KIT_LABEL(0x09b24374);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(27, family3_spin_motion);
  goto leave;
  KIT_LABEL(0x09b24384);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(28, family3_spin_motion);
  goto leave;
  KIT_LABEL(0x09b24394);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(29, family3_leap);
  goto leave;
  KIT_LABEL(0x09b243a8);
  reg(R_A1) = 1;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(30, family3_leap);
  goto leave;
  KIT_LABEL(0x09b243bc);
  reg(R_A1) = 2;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(31, family3_leap);
  goto leave;
  KIT_LABEL(0x09b243d0);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(32, family3_emit_pair_motion);
  goto leave;
  KIT_LABEL(0x09b243e0);
  KIT_CALL_NOADDR(33, family3_back_up_to_point);
  goto leave;
  KIT_LABEL(0x09b243f0);
  // The last three-way variant set in this group: a1 runs 0, 1, 2 over consecutive cases.
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(34, family3_three_motion_sequence);
  goto leave;
  KIT_LABEL(0x09b24400);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(35, family3_three_motion_sequence);
  goto leave;
  KIT_LABEL(0x09b24410);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(36, family3_three_motion_sequence);
  goto leave;
  KIT_LABEL(0x09b24420);
  reg(R_A1) = 1;
  KIT_CALL(0x09b24420, family3_emitting_motion);  // resumes at the epilogue
leave:
  // Every case that made a call must pass through here, because its call replaced ra. Sending one
  // to out instead would return into this dispatcher, not to the caller.
  KIT_FRAME_RELOAD_RA();

out:
  // Joined by the out-of-range path and by the fall-through from the reload; from here on only the
  // 16-byte frame is left to release.
  KIT_LABEL(0x09b2442c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b25118 family3_group4_dispatch: a0 = actor. The sub-action's case entry (a1 = the table's
// address unless the entry loads its own) and the epilogue 0x09b25254.
constexpr kit::frame_layout FAMILY3_GROUP4_DISPATCH_FRAME{16, {{R_RA, 12}}};
// Seventeen case entries plus two tail entries: 0x09b25254 reloads ra and 0x09b25258 expects it to
// be correct already.
KIT_ENTRIES(family3_group4_dispatch, inner(0x09b2514c), inner(0x09b2515c), inner(0x09b2516c), inner(0x09b2517c), inner(0x09b2518c), inner(0x09b2519c), inner(0x09b251ac), inner(0x09b251bc), inner(0x09b251cc), inner(0x09b251dc), inner(0x09b251ec), inner(0x09b251fc), inner(0x09b2520c), inner(0x09b2521c), inner(0x09b2522c), inner(0x09b2523c), inner(0x09b2524c), inner(0x09b25254), inner(0x09b25258));
KIT_BODY(family3_group4_dispatch) {
  KIT_BEGIN(family3_group4_dispatch);
  KIT_FRAME_OPEN(FAMILY3_GROUP4_DISPATCH_FRAME);
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    // Sub-actions 0 to 16 are accepted. Larger ones skip the reload, as in group 3, since no call
    // has disturbed ra; unlike there, nothing has been written to the actor by then.
    if (action >= 17) goto out;
    reg(R_A1) = 0x09C0E740u;
    KIT_JUMP(psp_load_u32(0x09C0E740u + 4 * action));
  }
  KIT_LABEL(0x09b2514c);
  KIT_CALL_NOADDR(1, family3_motion_pair_60_76);
  goto leave;
  KIT_LABEL(0x09b2515c);
  KIT_CALL_NOADDR(2, family3_motion_once_61);
  goto leave;
  KIT_LABEL(0x09b2516c);
  // Variants 0 and 1 are adjacent here, and the countdown form of the sequence further down takes
  // the same two values.
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, family3_hold_sequence);
  goto leave;
  KIT_LABEL(0x09b2517c);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(4, family3_hold_sequence);
  goto leave;
  KIT_LABEL(0x09b2518c);
  KIT_CALL_NOADDR(5, family3_countdown_action_10);
  goto leave;
  KIT_LABEL(0x09b2519c);
  KIT_CALL_NOADDR(6, family3_turning_motion_69);
  goto leave;
  KIT_LABEL(0x09b251ac);
  KIT_CALL_NOADDR(7, family3_timed_hold_74_75);
  goto leave;
  KIT_LABEL(0x09b251bc);
  KIT_CALL_NOADDR(8, family3_timed_hold_60_76);
  goto leave;
  KIT_LABEL(0x09b251cc);
  KIT_CALL_NOADDR(9, family3_flagged_countdown_action_12);
  goto leave;
  KIT_LABEL(0x09b251dc);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(10, family3_hold_sequence_countdown);
  goto leave;
  KIT_LABEL(0x09b251ec);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(11, family3_hold_sequence_countdown);
  goto leave;
  KIT_LABEL(0x09b251fc);
  KIT_CALL_NOADDR(12, family3_motion_once_74);
  goto leave;
  KIT_LABEL(0x09b2520c);
  KIT_CALL_NOADDR(13, family3_fall_and_land);
  goto leave;
  KIT_LABEL(0x09b2521c);
  KIT_CALL_NOADDR(14, family3_turning_motion_69_b);
  goto leave;
  KIT_LABEL(0x09b2522c);
  // Repeats an earlier case with the same registers, so a change to this routine affects two
  // sub-actions.
  KIT_CALL_NOADDR(15, family3_motion_once_74);
  goto leave;
  KIT_LABEL(0x09b2523c);
  KIT_CALL_NOADDR(16, family3_motion_once_61);
  goto leave;
  KIT_LABEL(0x09b2524c);
  // The third case to call this routine without a variant. It resumes at 0x09b25254 and so reaches
  // the reload without a goto.
  KIT_CALL(0x09b2524c, family3_motion_once_61);  // resumes at the epilogue
leave:
  KIT_FRAME_RELOAD_RA();

out:
  KIT_LABEL(0x09b25258);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
