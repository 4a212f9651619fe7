// The em75 monster's action dispatchers of groups 1 to 4: by the action number +665, each jumps
// through its group's table in the overlay's data to a case entry, which calls the action's
// routine with its constant arguments and leaves through the group's exit; a number past the
// table runs nothing. Each keeps a 16-byte frame with ra at +12. Main thread only, while em75
// holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em75.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em75/globals.h"

// The head of a table dispatcher over N actions: past the table, the return sequence at RELEASE
// with ra reloaded (v1 the number, at 0); else a1 the table and a jump to the number's entry.
#define EM75_TABLE_DISPATCH(TABLE, N, RELEASE)                                                \
  KIT_FRAME_OPEN(TABLE_DISPATCH_FRAME);                                                       \
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);                    \
  kit::reg(R_AT) = kit::reg(R_V1) < (N) ? 1 : 0;                                              \
  if (kit::reg(R_AT) == 0) {                                                                  \
    KIT_FRAME_RELOAD_RA();                                             \
    goto RELEASE;                                                                             \
  }                                                                                           \
  kit::reg(R_A1) = (TABLE);                                                                   \
  kit::reg(R_V1) = psp_load_u32(kit::add(kit::reg(R_A1), kit::mul(4, kit::reg(R_V1))));       \
  KIT_JUMP(kit::reg(R_V1))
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
// The exit (the last entry's return point) reloads ra; the return sequence at RELEASE_ENTRY
// closes the frame and returns to the dispatcher's caller.
#define EM75_GROUP_EXIT(EXIT, RELEASE, RELEASE_ENTRY) \
  EXIT:                                               \
  KIT_FRAME_RELOAD_RA();       \
  RELEASE:                                            \
  KIT_LABEL(RELEASE_ENTRY);                           \
  KIT_FRAME_CLOSE_AFTER_RA();  \
  KIT_RETURN()

namespace game::em75 {

// The dispatchers' frame. Its exit reloads ra before the return sequence's entry.
constexpr kit::frame_layout TABLE_DISPATCH_FRAME{16, {{R_RA, 12}}};

// 0x09d340f8 em75_action_group1_dispatch: a0 the monster; the case entries 0x09d3412c .. 0x09d34378 (36), the exit 0x09d34380 (the last
// entry's return) and the return sequence 0x09d34384.
KIT_ENTRIES(em75_action_group1_dispatch, inner(0x09d3412c), inner(0x09d3413c), inner(0x09d3414c), inner(0x09d3415c), inner(0x09d3416c), inner(0x09d3417c), inner(0x09d3418c), inner(0x09d3419c), inner(0x09d341ac), inner(0x09d341bc), inner(0x09d341cc), inner(0x09d341dc), inner(0x09d341ec), inner(0x09d34200), inner(0x09d34214), inner(0x09d34224), inner(0x09d34234), inner(0x09d34244), inner(0x09d34254), inner(0x09d34264), inner(0x09d34274), inner(0x09d34284), inner(0x09d34294), inner(0x09d342a4), inner(0x09d342b4), inner(0x09d342c4), inner(0x09d342d4), inner(0x09d342e4), inner(0x09d342f8), inner(0x09d3430c), inner(0x09d34320), inner(0x09d34334), inner(0x09d34348), inner(0x09d34358), inner(0x09d34368), inner(0x09d34378), resume(0x09d34380), inner(0x09d34384));
// Control leaves this body's straight line twice: the table jump lands on one case label, and that
// case's goto skips the remaining cases to reach the exit. The actor in a0 is the only input. The
// number is read from its record here, not handed over by em75_action_group_dispatch, so whatever
// is in the byte at this moment decides the action. The frame opened at the head stays open
// through the case and its routine, and a path that returned without passing g1_release would
// leave the guest stack 16 bytes low.
KIT_BODY(em75_action_group1_dispatch) {
  KIT_BEGIN(em75_action_group1_dispatch);
  // 43 counts the table's words, not the 36 cases below, so a case's place in this list is not its
  // action number; the word decides. Number 5 loads the word at EM75_GROUP1_ACTIONS + 20 and jumps
  // to the address found there. Number 42 is the last that jumps, and 43 to 255 leave at once. The
  // bound has to match the length of the table, because a larger one would take whatever follows
  // the table as a jump address.
  EM75_TABLE_DISPATCH(EM75_GROUP1_ACTIONS, 43, g1_release);
  // A case with (void)0 sets no argument, so its routine is entered with a1 still holding the
  // table's address from the head, as the group 0 test checks for its own dispatcher. Clearing a1
  // here would change the register state the routine starts with.
  EM75_CASE(0x09d3412c, 1, psp_func_09D280A0, (void)0, g1_exit);  // em75_action_motion1_3
  // The second macro argument only goes to KIT_CALL_NOADDR and counts up through the body. It
  // plays no part in choosing the case, which is found by its label address alone.
  EM75_CASE(0x09d3413c, 2, psp_func_09D28170, (void)0, g1_exit);  // em75_action_motion17_10
  // Arguments are guest registers, so they are assigned after the label and before the call. An
  // assignment placed above the label would be skipped, because the table jump lands on the label
  // itself. This routine is shared with the twelfth case, which passes 1.
  EM75_CASE(0x09d3414c, 3, psp_func_09D28288, { kit::reg(R_A1) = 0; }, g1_exit);  // em75_action_turn_with_motion
  EM75_CASE(0x09d3415c, 4, psp_func_09D28370, (void)0, g1_exit);  // em75_action_motion2_0
  // Nine cases of this group call this routine, with 0 or 1 in a1. The routine gets the same a0 in
  // each, so a1 is the only argument that separates the two forms.
  EM75_CASE(0x09d3416c, 5, psp_func_09D28738, { kit::reg(R_A1) = 0; }, g1_exit);  // em75_action_block_c
  EM75_CASE(0x09d3417c, 6, psp_func_09D28738, { kit::reg(R_A1) = 1; }, g1_exit);  // em75_action_block_c
  EM75_CASE(0x09d3418c, 7, psp_func_09D28A38, (void)0, g1_exit);  // em75_action_steps_table_a
  EM75_CASE(0x09d3419c, 8, psp_func_09D28BC0, { kit::reg(R_A1) = 0; }, g1_exit);  // em75_action_motion4
  EM75_CASE(0x09d341ac, 9, psp_func_09D28CB8, (void)0, g1_exit);  // em75_action_motion12_13
  // Same routine and same a1 as the case at 0x09d3416c, yet it needs its own label: the table
  // holds addresses, and a word naming 0x09d341bc can only be served by an entry there. Two
  // different entries are always reached by different action numbers, so the actor's number byte
  // still tells them apart while the arguments do not.
  EM75_CASE(0x09d341bc, 10, psp_func_09D28738, { kit::reg(R_A1) = 0; }, g1_exit);  // em75_action_block_c
  EM75_CASE(0x09d341cc, 11, psp_func_09D28BC0, { kit::reg(R_A1) = 1; }, g1_exit);  // em75_action_motion4
  EM75_CASE(0x09d341dc, 12, psp_func_09D28288, { kit::reg(R_A1) = 1; }, g1_exit);  // em75_action_turn_with_motion
  // Two constants make this entry one instruction longer, so the next label is 20 bytes on
  // (0x09d341ec to 0x09d34200) instead of 16. The assignments are separated by semicolons inside
  // the braces because the preprocessor does not treat braces as grouping: a comma there would
  // split the block into two macro arguments.
  EM75_CASE(0x09d341ec, 13, psp_func_09D29208, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 0; }, g1_exit);  // em75_action_block_d
  EM75_CASE(0x09d34200, 14, psp_func_09D29208, { kit::reg(R_A1) = 1; kit::reg(R_A2) = 0; }, g1_exit);  // em75_action_block_d
  // This case and the two after it call three routines with a1 = 0; the cases at 0x09d34254 to
  // 0x09d34274 call the same three in the same order with a1 = 1. The case between the two runs
  // takes no constant.
  EM75_CASE(0x09d34214, 15, psp_func_09D29778, { kit::reg(R_A1) = 0; }, g1_exit);  // em75_action_motion91
  EM75_CASE(0x09d34224, 16, psp_func_09D29940, { kit::reg(R_A1) = 0; }, g1_exit);  // em75_action_motion92_b
  EM75_CASE(0x09d34234, 17, psp_func_09D29AD8, { kit::reg(R_A1) = 0; }, g1_exit);  // em75_action_motion92_c
  EM75_CASE(0x09d34244, 18, psp_func_09D29D10, (void)0, g1_exit);  // em75_action_motion93_92
  EM75_CASE(0x09d34254, 19, psp_func_09D29778, { kit::reg(R_A1) = 1; }, g1_exit);  // em75_action_motion91
  EM75_CASE(0x09d34264, 20, psp_func_09D29940, { kit::reg(R_A1) = 1; }, g1_exit);  // em75_action_motion92_b
  EM75_CASE(0x09d34274, 21, psp_func_09D29AD8, { kit::reg(R_A1) = 1; }, g1_exit);  // em75_action_motion92_c
  EM75_CASE(0x09d34284, 22, psp_func_09D29E90, (void)0, g1_exit);  // em75_action_motion87_84
  EM75_CASE(0x09d34294, 23, psp_func_09D2A080, (void)0, g1_exit);  // em75_action_motion90_a
  // Four cases in a row alternate a1 between 0 and 1 for one routine, repeating the pair already
  // given at 0x09d3416c and 0x09d3417c. The pair comes once more at 0x09d34348 and 0x09d34358.
  // Each copy answers to its own address, so a change meant for one action must be made in the
  // copy its table word names.
  EM75_CASE(0x09d342a4, 24, psp_func_09D28738, { kit::reg(R_A1) = 0; }, g1_exit);  // em75_action_block_c
  EM75_CASE(0x09d342b4, 25, psp_func_09D28738, { kit::reg(R_A1) = 1; }, g1_exit);  // em75_action_block_c
  EM75_CASE(0x09d342c4, 26, psp_func_09D28738, { kit::reg(R_A1) = 0; }, g1_exit);  // em75_action_block_c
  EM75_CASE(0x09d342d4, 27, psp_func_09D28738, { kit::reg(R_A1) = 1; }, g1_exit);  // em75_action_block_c
  // These five cases carry on from the two at 0x09d341ec and 0x09d34200, which pass a2 = 0. Here
  // (a1, a2) runs (0,1), (1,1), (0,2), (1,2) and then (0,3), and with two constants each they lie
  // 20 bytes apart.
  EM75_CASE(0x09d342e4, 28, psp_func_09D29208, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 1; }, g1_exit);  // em75_action_block_d
  EM75_CASE(0x09d342f8, 29, psp_func_09D29208, { kit::reg(R_A1) = 1; kit::reg(R_A2) = 1; }, g1_exit);  // em75_action_block_d
  EM75_CASE(0x09d3430c, 30, psp_func_09D29208, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 2; }, g1_exit);  // em75_action_block_d
  EM75_CASE(0x09d34320, 31, psp_func_09D29208, { kit::reg(R_A1) = 1; kit::reg(R_A2) = 2; }, g1_exit);  // em75_action_block_d
  EM75_CASE(0x09d34334, 32, psp_func_09D29208, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 3; }, g1_exit);  // em75_action_block_d
  EM75_CASE(0x09d34348, 33, psp_func_09D28738, { kit::reg(R_A1) = 0; }, g1_exit);  // em75_action_block_c
  EM75_CASE(0x09d34358, 34, psp_func_09D28738, { kit::reg(R_A1) = 1; }, g1_exit);  // em75_action_block_c
  // This case and the last one pass 2 and 3 to a routine that gets 0 and 1 from the cases at
  // 0x09d34234 and 0x09d34274, so its a1 ranges over 0 to 3 in this group.
  EM75_CASE(0x09d34368, 35, psp_func_09D29AD8, { kit::reg(R_A1) = 2; }, g1_exit);  // em75_action_motion92_c
  // There is no goto here: control falls through into the exit, so this case has to stay directly
  // in front of it. The call is given its own address because its return point, 8 bytes on at
  // 0x09d34380, is a declared resume entry. The single constant adds nothing to that distance,
  // since on MIPS it fits in the delay slot of the call; that is why the label and the call site
  // are the same address.
  EM75_LAST_CASE(0x09d34378, psp_func_09D29AD8, { kit::reg(R_A1) = 3; }, 0x09d34378);  // em75_action_motion92_c
  // Two ways in meet here with different needs. A finished case arrives at g1_exit and has ra
  // reloaded for it, since its call overwrote ra. A number past the table arrives at g1_release,
  // below the reload, and so has already reloaded ra in the head. Moving the reload below
  // g1_release would do it twice on that path and put it behind the entry 0x09d34384.
  EM75_GROUP_EXIT(g1_exit, g1_release, 0x09d34384);
  KIT_END();
}

// 0x09d34390 em75_action_group2_dispatch: a0 the monster; the case entries 0x09d343c4 .. 0x09d34514 (22), the exit 0x09d3451c (the last
// entry's return) and the return sequence 0x09d34520.
KIT_ENTRIES(em75_action_group2_dispatch, inner(0x09d343c4), inner(0x09d343d4), inner(0x09d343e4), inner(0x09d343f4), inner(0x09d34404), inner(0x09d34414), inner(0x09d34424), inner(0x09d34434), inner(0x09d34444), inner(0x09d34454), inner(0x09d34464), inner(0x09d34474), inner(0x09d34484), inner(0x09d34494), inner(0x09d344a4), inner(0x09d344b4), inner(0x09d344c4), inner(0x09d344d4), inner(0x09d344e4), inner(0x09d344f4), inner(0x09d34504), inner(0x09d34514), resume(0x09d3451c), inner(0x09d34520));
// Same path as in group 1, with its own table and exit. For the pair (2, 13)
// em75_action_group_dispatch may already have written the actor's area-point and scan-hold fields
// before this body runs, so an action started here can find them set to 5.
KIT_BODY(em75_action_group2_dispatch) {
  KIT_BEGIN(em75_action_group2_dispatch);
  // Numbers 0 to 24 jump and 25 and up return without calling a routine. There are 22 cases for
  // the 25 words, so here too position and number must not be taken for each other.
  EM75_TABLE_DISPATCH(EM75_GROUP2_ACTIONS, 25, g2_release);
  // The first two routines each appear twice, with a1 = 0 here and in the next case and a1 = 1 at
  // 0x09d343f4 and 0x09d34414. Cases of other routines lie between them, so the two forms are not
  // neighbours.
  EM75_CASE(0x09d343c4, 1, psp_func_09D2A140, { kit::reg(R_A1) = 0; }, g2_exit);  // em75_action_motion18_31
  EM75_CASE(0x09d343d4, 2, psp_func_09D2A2B8, { kit::reg(R_A1) = 0; }, g2_exit);  // em75_action_motion32_19
  // Sixteen of the 22 cases set no argument, this one being the first. Their routines start with
  // a1 equal to EM75_GROUP2_ACTIONS, which is neither 0 nor 1.
  EM75_CASE(0x09d343e4, 3, psp_func_09D2A608, (void)0, g2_exit);  // em75_action_motion15_a
  EM75_CASE(0x09d343f4, 4, psp_func_09D2A140, { kit::reg(R_A1) = 1; }, g2_exit);  // em75_action_motion18_31
  EM75_CASE(0x09d34404, 5, psp_func_09D2A740, (void)0, g2_exit);  // em75_action_motion15_b
  EM75_CASE(0x09d34414, 6, psp_func_09D2A2B8, { kit::reg(R_A1) = 1; }, g2_exit);  // em75_action_motion32_19
  EM75_CASE(0x09d34424, 7, psp_func_09D2A8C0, (void)0, g2_exit);  // em75_action_motion_by_state
  EM75_CASE(0x09d34434, 8, psp_func_09D2A970, (void)0, g2_exit);  // em75_action_motion15_c
  EM75_CASE(0x09d34444, 9, psp_func_09D2AB60, (void)0, g2_exit);  // em75_action_steps_table_b
  EM75_CASE(0x09d34454, 10, psp_func_09D2AEB0, (void)0, g2_exit);  // em75_action_move_to_point_a
  EM75_CASE(0x09d34464, 11, psp_func_09D2B0A0, (void)0, g2_exit);  // em75_action_motion12_15
  EM75_CASE(0x09d34474, 12, psp_func_09D2B2A8, (void)0, g2_exit);  // em75_action_motion12_a
  // Thirteenth by position only. The action that the dispatch marks as (2, 13) is the one named by
  // the table word at EM75_GROUP2_ACTIONS + 52, which may be a different case.
  EM75_CASE(0x09d34484, 13, psp_func_09D2B550, (void)0, g2_exit);  // em75_action_move_to_point_b
  EM75_CASE(0x09d34494, 14, psp_func_09D2B908, (void)0, g2_exit);  // em75_action_motion15_d
  EM75_CASE(0x09d344a4, 15, psp_func_09D2B9C8, (void)0, g2_exit);  // em75_action_motion12_b
  // One routine in two forms, a1 = 0 and a1 = 1, placed side by side. These are the last two cases
  // of the group that pass a constant.
  EM75_CASE(0x09d344b4, 16, psp_func_09D2BA98, { kit::reg(R_A1) = 0; }, g2_exit);  // em75_action_turn_to_target
  EM75_CASE(0x09d344c4, 17, psp_func_09D2BA98, { kit::reg(R_A1) = 1; }, g2_exit);  // em75_action_turn_to_target
  EM75_CASE(0x09d344d4, 18, psp_func_09D2BC08, (void)0, g2_exit);  // em75_action_motion15_90
  EM75_CASE(0x09d344e4, 19, psp_func_09D2BDB8, (void)0, g2_exit);  // em75_action_motion14_23
  EM75_CASE(0x09d344f4, 20, psp_func_09D2C000, (void)0, g2_exit);  // em75_action_motion90_b
  EM75_CASE(0x09d34504, 21, psp_func_09D2C168, (void)0, g2_exit);  // em75_action_motion19_11
  // Even without a constant the call returns 8 bytes past its own address, 0x09d34514 to
  // 0x09d3451c, because the delay slot is there whether or not it is used. As in the other cases
  // without arguments, a1 is still the table's address.
  EM75_LAST_CASE(0x09d34514, psp_func_09D2C348, (void)0, 0x09d34514);  // em75_action_motion15_e
  // Must follow the last case directly, since that case runs into it. The ra reloaded here is the
  // one saved at the head, so the return goes to whoever called the dispatcher and not back into a
  // case.
  EM75_GROUP_EXIT(g2_exit, g2_release, 0x09d34520);
  KIT_END();
}

// 0x09d34528 em75_action_group3_dispatch: a0 the monster; the case entries 0x09d3455c .. 0x09d34ee8 (107), the exit 0x09d34efc (the last
// entry's return) and the return sequence 0x09d34f00.
KIT_ENTRIES(em75_action_group3_dispatch, inner(0x09d3455c), inner(0x09d3456c), inner(0x09d3457c), inner(0x09d3458c), inner(0x09d3459c), inner(0x09d345ac), inner(0x09d345bc), inner(0x09d345cc), inner(0x09d345dc), inner(0x09d345ec), inner(0x09d345fc), inner(0x09d3460c), inner(0x09d3461c), inner(0x09d3462c), inner(0x09d3463c), inner(0x09d3464c), inner(0x09d3465c), inner(0x09d3466c), inner(0x09d3467c), inner(0x09d3468c), inner(0x09d3469c), inner(0x09d346ac), inner(0x09d346bc), inner(0x09d346cc), inner(0x09d346dc), inner(0x09d346ec), inner(0x09d346fc), inner(0x09d3470c), inner(0x09d3471c), inner(0x09d3472c), inner(0x09d3473c), inner(0x09d3474c), inner(0x09d3475c), inner(0x09d3476c), inner(0x09d34780), inner(0x09d34794), inner(0x09d347a8), inner(0x09d347bc), inner(0x09d347d0), inner(0x09d347e4), inner(0x09d347fc), inner(0x09d34814), inner(0x09d3482c), inner(0x09d34844), inner(0x09d3485c), inner(0x09d34874), inner(0x09d3488c), inner(0x09d348a4), inner(0x09d348bc), inner(0x09d348d4), inner(0x09d348ec), inner(0x09d34904), inner(0x09d3491c), inner(0x09d34934), inner(0x09d3494c), inner(0x09d34964), inner(0x09d3497c), inner(0x09d34994), inner(0x09d349ac), inner(0x09d349c4), inner(0x09d349e0), inner(0x09d349fc), inner(0x09d34a18), inner(0x09d34a34), inner(0x09d34a50), inner(0x09d34a6c), inner(0x09d34a88), inner(0x09d34aa4), inner(0x09d34ac0), inner(0x09d34adc), inner(0x09d34af8), inner(0x09d34b14), inner(0x09d34b30), inner(0x09d34b4c), inner(0x09d34b68), inner(0x09d34b84), inner(0x09d34ba0), inner(0x09d34bbc), inner(0x09d34bd8), inner(0x09d34bf4), inner(0x09d34c10), inner(0x09d34c2c), inner(0x09d34c48), inner(0x09d34c64), inner(0x09d34c80), inner(0x09d34c9c), inner(0x09d34cb8), inner(0x09d34cd4), inner(0x09d34cf0), inner(0x09d34d0c), inner(0x09d34d28), inner(0x09d34d44), inner(0x09d34d60), inner(0x09d34d7c), inner(0x09d34d98), inner(0x09d34db4), inner(0x09d34dd0), inner(0x09d34dec), inner(0x09d34e08), inner(0x09d34e24), inner(0x09d34e40), inner(0x09d34e5c), inner(0x09d34e78), inner(0x09d34e94), inner(0x09d34eb0), inner(0x09d34ecc), inner(0x09d34ee8), resume(0x09d34efc), inner(0x09d34f00));
// The largest of the four. Its later cases are grids of constants for a few routines, taking up to
// four arguments in a1, a2, a3 and t0. The label spacing follows the number of constants: 16 bytes
// for none or one, 20 for two, 24 for three and 28 for four. That makes a mistyped label or a lost
// constant easy to spot.
KIT_BODY(em75_action_group3_dispatch) {
  KIT_BEGIN(em75_action_group3_dispatch);
  // Number 107 is the last that jumps, through the word at EM75_GROUP3_ACTIONS + 428. The number
  // is an unsigned byte, so 108 to 255 are what the check has to catch; a negative number cannot
  // occur.
  EM75_TABLE_DISPATCH(EM75_GROUP3_ACTIONS, 108, g3_release);
  EM75_CASE(0x09d3455c, 1, psp_func_09D2C470, (void)0, g3_exit);  // em75_action_motion43
  EM75_CASE(0x09d3456c, 2, psp_func_09D2C550, (void)0, g3_exit);  // em75_action_motion102_103
  EM75_CASE(0x09d3457c, 3, psp_func_09D2C688, (void)0, g3_exit);  // em75_action_motion122_121
  EM75_CASE(0x09d3458c, 4, psp_func_09D2C958, (void)0, g3_exit);  // em75_action_motion40
  // This routine is given 0 and 1 here and in the next case, and 16 at 0x09d3460c. The value is
  // therefore not a plain 0 or 1 switch, and code that handles a1 has to allow for the 16.
  EM75_CASE(0x09d3459c, 5, psp_func_09D2CA90, { kit::reg(R_A1) = 0; }, g3_exit);  // em75_action_motion41_42
  EM75_CASE(0x09d345ac, 6, psp_func_09D2CA90, { kit::reg(R_A1) = 1; }, g3_exit);  // em75_action_motion41_42
  EM75_CASE(0x09d345bc, 7, psp_func_09D2CC10, (void)0, g3_exit);  // em75_action_motion48_47
  EM75_CASE(0x09d345cc, 8, psp_func_09D2CCD8, (void)0, g3_exit);  // em75_action_motion94
  // Called from three cases, again at 0x09d3473c and 0x09d3474c, each time with no constant set.
  // Only the action number in the actor's record differs between them.
  EM75_CASE(0x09d345dc, 9, psp_func_09D2CD60, (void)0, g3_exit);  // em75_action_motion99
  // The three forms of this routine are spread out: a1 = 0 here, 1 at 0x09d3467c and 2 at
  // 0x09d3475c.
  EM75_CASE(0x09d345ec, 10, psp_func_09D2CDE8, { kit::reg(R_A1) = 0; }, g3_exit);  // em75_action_motion55
  EM75_CASE(0x09d345fc, 11, psp_func_09D2D0F8, (void)0, g3_exit);  // em75_action_motion40_42
  EM75_CASE(0x09d3460c, 12, psp_func_09D2CA90, { kit::reg(R_A1) = 16; }, g3_exit);  // em75_action_motion41_42
  // Five cases in a row pass 0 to 4 to one routine, so a1 is the label's distance from 0x09d3461c
  // divided by 16. For 0x09d3464c that is 48 / 16 = 3.
  EM75_CASE(0x09d3461c, 13, psp_func_09D2D228, { kit::reg(R_A1) = 0; }, g3_exit);  // em75_action_motion92_d
  EM75_CASE(0x09d3462c, 14, psp_func_09D2D228, { kit::reg(R_A1) = 1; }, g3_exit);  // em75_action_motion92_d
  EM75_CASE(0x09d3463c, 15, psp_func_09D2D228, { kit::reg(R_A1) = 2; }, g3_exit);  // em75_action_motion92_d
  EM75_CASE(0x09d3464c, 16, psp_func_09D2D228, { kit::reg(R_A1) = 3; }, g3_exit);  // em75_action_motion92_d
  EM75_CASE(0x09d3465c, 17, psp_func_09D2D228, { kit::reg(R_A1) = 4; }, g3_exit);  // em75_action_motion92_d
  EM75_CASE(0x09d3466c, 18, psp_func_09D2D5C0, (void)0, g3_exit);  // em75_action_motion86_85
  EM75_CASE(0x09d3467c, 19, psp_func_09D2CDE8, { kit::reg(R_A1) = 1; }, g3_exit);  // em75_action_motion55
  // Another run of 0 to 4, counted from 0x09d3468c. The two runs that follow do the same over
  // shorter ranges: 0 to 1 from 0x09d346dc and 0 to 3 from 0x09d346fc.
  EM75_CASE(0x09d3468c, 20, psp_func_09D2D818, { kit::reg(R_A1) = 0; }, g3_exit);  // em75_action_motion46
  EM75_CASE(0x09d3469c, 21, psp_func_09D2D818, { kit::reg(R_A1) = 1; }, g3_exit);  // em75_action_motion46
  EM75_CASE(0x09d346ac, 22, psp_func_09D2D818, { kit::reg(R_A1) = 2; }, g3_exit);  // em75_action_motion46
  EM75_CASE(0x09d346bc, 23, psp_func_09D2D818, { kit::reg(R_A1) = 3; }, g3_exit);  // em75_action_motion46
  EM75_CASE(0x09d346cc, 24, psp_func_09D2D818, { kit::reg(R_A1) = 4; }, g3_exit);  // em75_action_motion46
  EM75_CASE(0x09d346dc, 25, psp_func_09D2DC40, { kit::reg(R_A1) = 0; }, g3_exit);  // em75_action_motion119_120
  EM75_CASE(0x09d346ec, 26, psp_func_09D2DC40, { kit::reg(R_A1) = 1; }, g3_exit);  // em75_action_motion119_120
  EM75_CASE(0x09d346fc, 27, psp_func_09D2DE18, { kit::reg(R_A1) = 0; }, g3_exit);  // em75_action_motion57_52
  EM75_CASE(0x09d3470c, 28, psp_func_09D2DE18, { kit::reg(R_A1) = 1; }, g3_exit);  // em75_action_motion57_52
  EM75_CASE(0x09d3471c, 29, psp_func_09D2DE18, { kit::reg(R_A1) = 2; }, g3_exit);  // em75_action_motion57_52
  EM75_CASE(0x09d3472c, 30, psp_func_09D2DE18, { kit::reg(R_A1) = 3; }, g3_exit);  // em75_action_motion57_52
  EM75_CASE(0x09d3473c, 31, psp_func_09D2CD60, (void)0, g3_exit);  // em75_action_motion99
  EM75_CASE(0x09d3474c, 32, psp_func_09D2CD60, (void)0, g3_exit);  // em75_action_motion99
  EM75_CASE(0x09d3475c, 33, psp_func_09D2CDE8, { kit::reg(R_A1) = 2; }, g3_exit);  // em75_action_motion55
  // Six cases cover a1 = 0 to 2 for a2 = 0 and then again for a2 = 1, with a1 changing fastest.
  // The case at 0x09d347bc is fifth, index 4, which gives a1 = 4 % 3 = 1 and a2 = 4 / 3 = 1.
  EM75_CASE(0x09d3476c, 34, psp_func_09D2E088, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 0; }, g3_exit);  // em75_action_motion45
  EM75_CASE(0x09d34780, 35, psp_func_09D2E088, { kit::reg(R_A1) = 1; kit::reg(R_A2) = 0; }, g3_exit);  // em75_action_motion45
  EM75_CASE(0x09d34794, 36, psp_func_09D2E088, { kit::reg(R_A1) = 2; kit::reg(R_A2) = 0; }, g3_exit);  // em75_action_motion45
  EM75_CASE(0x09d347a8, 37, psp_func_09D2E088, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 1; }, g3_exit);  // em75_action_motion45
  EM75_CASE(0x09d347bc, 38, psp_func_09D2E088, { kit::reg(R_A1) = 1; kit::reg(R_A2) = 1; }, g3_exit);  // em75_action_motion45
  EM75_CASE(0x09d347d0, 39, psp_func_09D2E088, { kit::reg(R_A1) = 2; kit::reg(R_A2) = 1; }, g3_exit);  // em75_action_motion45
  // Twenty cases form a full grid: a1 from 0 to 4 changes fastest, then a2 and last a3, both 0 or
  // 1. The macro's second argument here equals 40 + a1 + 5 * a2 + 10 * a3, and the labels are 24
  // bytes apart. For (2, 1, 1) that gives 57, at 0x09d347e4 + 17 * 24 = 0x09d3497c, which matches
  // the line below.
  EM75_CASE(0x09d347e4, 40, psp_func_09D2E228, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 0; kit::reg(R_A3) = 0; }, g3_exit);  // em75_action_block_b
  EM75_CASE(0x09d347fc, 41, psp_func_09D2E228, { kit::reg(R_A1) = 1; kit::reg(R_A2) = 0; kit::reg(R_A3) = 0; }, g3_exit);  // em75_action_block_b
  EM75_CASE(0x09d34814, 42, psp_func_09D2E228, { kit::reg(R_A1) = 2; kit::reg(R_A2) = 0; kit::reg(R_A3) = 0; }, g3_exit);  // em75_action_block_b
  EM75_CASE(0x09d3482c, 43, psp_func_09D2E228, { kit::reg(R_A1) = 3; kit::reg(R_A2) = 0; kit::reg(R_A3) = 0; }, g3_exit);  // em75_action_block_b
  EM75_CASE(0x09d34844, 44, psp_func_09D2E228, { kit::reg(R_A1) = 4; kit::reg(R_A2) = 0; kit::reg(R_A3) = 0; }, g3_exit);  // em75_action_block_b
  EM75_CASE(0x09d3485c, 45, psp_func_09D2E228, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 1; kit::reg(R_A3) = 0; }, g3_exit);  // em75_action_block_b
  EM75_CASE(0x09d34874, 46, psp_func_09D2E228, { kit::reg(R_A1) = 1; kit::reg(R_A2) = 1; kit::reg(R_A3) = 0; }, g3_exit);  // em75_action_block_b
  EM75_CASE(0x09d3488c, 47, psp_func_09D2E228, { kit::reg(R_A1) = 2; kit::reg(R_A2) = 1; kit::reg(R_A3) = 0; }, g3_exit);  // em75_action_block_b
  EM75_CASE(0x09d348a4, 48, psp_func_09D2E228, { kit::reg(R_A1) = 3; kit::reg(R_A2) = 1; kit::reg(R_A3) = 0; }, g3_exit);  // em75_action_block_b
  EM75_CASE(0x09d348bc, 49, psp_func_09D2E228, { kit::reg(R_A1) = 4; kit::reg(R_A2) = 1; kit::reg(R_A3) = 0; }, g3_exit);  // em75_action_block_b
  // Second half of the grid. The ten cases from here repeat the a1 and a2 order of the ten above
  // with a3 = 1.
  EM75_CASE(0x09d348d4, 50, psp_func_09D2E228, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 0; kit::reg(R_A3) = 1; }, g3_exit);  // em75_action_block_b
  EM75_CASE(0x09d348ec, 51, psp_func_09D2E228, { kit::reg(R_A1) = 1; kit::reg(R_A2) = 0; kit::reg(R_A3) = 1; }, g3_exit);  // em75_action_block_b
  EM75_CASE(0x09d34904, 52, psp_func_09D2E228, { kit::reg(R_A1) = 2; kit::reg(R_A2) = 0; kit::reg(R_A3) = 1; }, g3_exit);  // em75_action_block_b
  EM75_CASE(0x09d3491c, 53, psp_func_09D2E228, { kit::reg(R_A1) = 3; kit::reg(R_A2) = 0; kit::reg(R_A3) = 1; }, g3_exit);  // em75_action_block_b
  EM75_CASE(0x09d34934, 54, psp_func_09D2E228, { kit::reg(R_A1) = 4; kit::reg(R_A2) = 0; kit::reg(R_A3) = 1; }, g3_exit);  // em75_action_block_b
  EM75_CASE(0x09d3494c, 55, psp_func_09D2E228, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 1; kit::reg(R_A3) = 1; }, g3_exit);  // em75_action_block_b
  EM75_CASE(0x09d34964, 56, psp_func_09D2E228, { kit::reg(R_A1) = 1; kit::reg(R_A2) = 1; kit::reg(R_A3) = 1; }, g3_exit);  // em75_action_block_b
  EM75_CASE(0x09d3497c, 57, psp_func_09D2E228, { kit::reg(R_A1) = 2; kit::reg(R_A2) = 1; kit::reg(R_A3) = 1; }, g3_exit);  // em75_action_block_b
  EM75_CASE(0x09d34994, 58, psp_func_09D2E228, { kit::reg(R_A1) = 3; kit::reg(R_A2) = 1; kit::reg(R_A3) = 1; }, g3_exit);  // em75_action_block_b
  EM75_CASE(0x09d349ac, 59, psp_func_09D2E228, { kit::reg(R_A1) = 4; kit::reg(R_A2) = 1; kit::reg(R_A3) = 1; }, g3_exit);  // em75_action_block_b
  // The remaining 48 cases all call one routine with four constants. Up to 0x09d34c48 they come in
  // threes with equal arguments: three labels for (0, 0, 0, 0), three for (1, 0, 0, 0) and so on.
  // The routine cannot tell the members of a triple apart by its arguments, only by the action
  // number in the actor's record. They must not be folded into one case, as each label is a
  // declared entry that a table word can name.
  EM75_CASE(0x09d349c4, 60, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 0; kit::reg(R_A3) = 0; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d349e0, 61, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 0; kit::reg(R_A3) = 0; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d349fc, 62, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 0; kit::reg(R_A3) = 0; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34a18, 63, psp_func_09D2E4A8, { kit::reg(R_A1) = 1; kit::reg(R_A2) = 0; kit::reg(R_A3) = 0; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34a34, 64, psp_func_09D2E4A8, { kit::reg(R_A1) = 1; kit::reg(R_A2) = 0; kit::reg(R_A3) = 0; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34a50, 65, psp_func_09D2E4A8, { kit::reg(R_A1) = 1; kit::reg(R_A2) = 0; kit::reg(R_A3) = 0; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34a6c, 66, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 1; kit::reg(R_A3) = 0; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34a88, 67, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 1; kit::reg(R_A3) = 0; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34aa4, 68, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 1; kit::reg(R_A3) = 0; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34ac0, 69, psp_func_09D2E4A8, { kit::reg(R_A1) = 1; kit::reg(R_A2) = 1; kit::reg(R_A3) = 0; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34adc, 70, psp_func_09D2E4A8, { kit::reg(R_A1) = 1; kit::reg(R_A2) = 1; kit::reg(R_A3) = 0; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34af8, 71, psp_func_09D2E4A8, { kit::reg(R_A1) = 1; kit::reg(R_A2) = 1; kit::reg(R_A3) = 0; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  // a1 goes from 1 to 4 here; 2 and 3 are used further down. This triple has a2 = 0 and the next
  // a2 = 1.
  EM75_CASE(0x09d34b14, 72, psp_func_09D2E4A8, { kit::reg(R_A1) = 4; kit::reg(R_A2) = 0; kit::reg(R_A3) = 0; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34b30, 73, psp_func_09D2E4A8, { kit::reg(R_A1) = 4; kit::reg(R_A2) = 0; kit::reg(R_A3) = 0; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34b4c, 74, psp_func_09D2E4A8, { kit::reg(R_A1) = 4; kit::reg(R_A2) = 0; kit::reg(R_A3) = 0; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34b68, 75, psp_func_09D2E4A8, { kit::reg(R_A1) = 4; kit::reg(R_A2) = 1; kit::reg(R_A3) = 0; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34b84, 76, psp_func_09D2E4A8, { kit::reg(R_A1) = 4; kit::reg(R_A2) = 1; kit::reg(R_A3) = 0; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34ba0, 77, psp_func_09D2E4A8, { kit::reg(R_A1) = 4; kit::reg(R_A2) = 1; kit::reg(R_A3) = 0; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  // From here a3 is 1 for six cases, with a1 = 0 and then 2. No case of this routine sets both a2
  // and a3, so those two are alternatives and not a grid as in the routine before.
  EM75_CASE(0x09d34bbc, 78, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 0; kit::reg(R_A3) = 1; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34bd8, 79, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 0; kit::reg(R_A3) = 1; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34bf4, 80, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 0; kit::reg(R_A3) = 1; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34c10, 81, psp_func_09D2E4A8, { kit::reg(R_A1) = 2; kit::reg(R_A2) = 0; kit::reg(R_A3) = 1; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34c2c, 82, psp_func_09D2E4A8, { kit::reg(R_A1) = 2; kit::reg(R_A2) = 0; kit::reg(R_A3) = 1; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34c48, 83, psp_func_09D2E4A8, { kit::reg(R_A1) = 2; kit::reg(R_A2) = 0; kit::reg(R_A3) = 1; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  // The first case with a nonzero t0. Six cases pass 1, 3, 1, 3, 4 and 12 in it, so 1 and 3 each
  // come twice with otherwise equal arguments. Throughout the 18 cases with a nonzero t0, a1 is 0.
  EM75_CASE(0x09d34c64, 84, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 0; kit::reg(R_A3) = 0; kit::reg(R_T0) = 1; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34c80, 85, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 0; kit::reg(R_A3) = 0; kit::reg(R_T0) = 3; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34c9c, 86, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 0; kit::reg(R_A3) = 0; kit::reg(R_T0) = 1; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34cb8, 87, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 0; kit::reg(R_A3) = 0; kit::reg(R_T0) = 3; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34cd4, 88, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 0; kit::reg(R_A3) = 0; kit::reg(R_T0) = 4; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34cf0, 89, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 0; kit::reg(R_A3) = 0; kit::reg(R_T0) = 12; }, g3_exit);  // em75_action_block_a
  // The same six t0 values again, now with a2 = 1 and a3 = 0.
  EM75_CASE(0x09d34d0c, 90, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 1; kit::reg(R_A3) = 0; kit::reg(R_T0) = 1; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34d28, 91, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 1; kit::reg(R_A3) = 0; kit::reg(R_T0) = 3; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34d44, 92, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 1; kit::reg(R_A3) = 0; kit::reg(R_T0) = 1; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34d60, 93, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 1; kit::reg(R_A3) = 0; kit::reg(R_T0) = 3; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34d7c, 94, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 1; kit::reg(R_A3) = 0; kit::reg(R_T0) = 4; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34d98, 95, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 1; kit::reg(R_A3) = 0; kit::reg(R_T0) = 12; }, g3_exit);  // em75_action_block_a
  // The t0 values for the third time, now with a3 = 1 and a2 back at 0. This ends the run of cases
  // where t0 is not 0.
  EM75_CASE(0x09d34db4, 96, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 0; kit::reg(R_A3) = 1; kit::reg(R_T0) = 1; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34dd0, 97, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 0; kit::reg(R_A3) = 1; kit::reg(R_T0) = 3; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34dec, 98, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 0; kit::reg(R_A3) = 1; kit::reg(R_T0) = 1; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34e08, 99, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 0; kit::reg(R_A3) = 1; kit::reg(R_T0) = 3; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34e24, 100, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 0; kit::reg(R_A3) = 1; kit::reg(R_T0) = 4; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34e40, 101, psp_func_09D2E4A8, { kit::reg(R_A1) = 0; kit::reg(R_A2) = 0; kit::reg(R_A3) = 1; kit::reg(R_T0) = 12; }, g3_exit);  // em75_action_block_a
  // The triples return with t0 = 0 and a1 = 3: three cases with a2 = 0, then three with a2 = 1.
  // The last of those six is the closing case below.
  EM75_CASE(0x09d34e5c, 102, psp_func_09D2E4A8, { kit::reg(R_A1) = 3; kit::reg(R_A2) = 0; kit::reg(R_A3) = 0; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34e78, 103, psp_func_09D2E4A8, { kit::reg(R_A1) = 3; kit::reg(R_A2) = 0; kit::reg(R_A3) = 0; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34e94, 104, psp_func_09D2E4A8, { kit::reg(R_A1) = 3; kit::reg(R_A2) = 0; kit::reg(R_A3) = 0; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34eb0, 105, psp_func_09D2E4A8, { kit::reg(R_A1) = 3; kit::reg(R_A2) = 1; kit::reg(R_A3) = 0; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  EM75_CASE(0x09d34ecc, 106, psp_func_09D2E4A8, { kit::reg(R_A1) = 3; kit::reg(R_A2) = 1; kit::reg(R_A3) = 0; kit::reg(R_T0) = 0; }, g3_exit);  // em75_action_block_a
  // Here the label and the call site differ. Three of the four constants are set up before the
  // call, 4 bytes each, so the call is at 0x09d34ee8 + 12 = 0x09d34ef4; the fourth takes the delay
  // slot. The return point is 8 bytes past the call, 0x09d34efc, which is the resume entry
  // declared above. Giving the label as the site, as the other groups do, would not match that
  // entry.
  EM75_LAST_CASE(0x09d34ee8, psp_func_09D2E4A8, { kit::reg(R_A1) = 3; kit::reg(R_A2) = 1; kit::reg(R_A3) = 0; kit::reg(R_T0) = 0; }, 0x09d34ef4);  // em75_action_block_a
  // The exit is reached by 106 gotos and by the fall-through of the last case. It does not depend
  // on which case ran, because every case uses the same frame and none of them moves the guest
  // stack pointer itself.
  EM75_GROUP_EXIT(g3_exit, g3_release, 0x09d34f00);
  KIT_END();
}

// 0x09d34f08 em75_action_group4_dispatch: a0 the monster; the case entries 0x09d34f3c .. 0x09d3512c (32), the exit 0x09d35134 (the last
// entry's return) and the return sequence 0x09d35138.
KIT_ENTRIES(em75_action_group4_dispatch, inner(0x09d34f3c), inner(0x09d34f4c), inner(0x09d34f5c), inner(0x09d34f6c), inner(0x09d34f7c), inner(0x09d34f8c), inner(0x09d34f9c), inner(0x09d34fac), inner(0x09d34fbc), inner(0x09d34fcc), inner(0x09d34fdc), inner(0x09d34fec), inner(0x09d34ffc), inner(0x09d3500c), inner(0x09d3501c), inner(0x09d3502c), inner(0x09d3503c), inner(0x09d3504c), inner(0x09d3505c), inner(0x09d3506c), inner(0x09d3507c), inner(0x09d3508c), inner(0x09d3509c), inner(0x09d350ac), inner(0x09d350bc), inner(0x09d350cc), inner(0x09d350dc), inner(0x09d350ec), inner(0x09d350fc), inner(0x09d3510c), inner(0x09d3511c), inner(0x09d3512c), resume(0x09d35134), inner(0x09d35138));
// The labels are 16 bytes apart throughout, as no case sets more than one constant. Counting from
// 0, case n is at 0x09d34f3c + 16 * n, so the last, n = 31, is at 0x09d3512c.
KIT_BODY(em75_action_group4_dispatch) {
  KIT_BEGIN(em75_action_group4_dispatch);
  // The only one of the four groups whose bound equals its number of cases. The target still comes
  // from the table word, so the order of the lines here is no proof of which number runs which
  // case.
  EM75_TABLE_DISPATCH(EM75_GROUP4_ACTIONS, 32, g4_release);
  // 27 of the 32 cases are like this one and set nothing, leaving a1 at EM75_GROUP4_ACTIONS. The
  // other five pass 0, 1 or 2 to one of two routines.
  EM75_CASE(0x09d34f3c, 1, psp_func_09D2F5C8, (void)0, g4_exit);  // em75_action_motion60
  EM75_CASE(0x09d34f4c, 2, psp_func_09D2F668, (void)0, g4_exit);  // em75_action_motion61_a
  EM75_CASE(0x09d34f5c, 3, psp_func_09D2F708, (void)0, g4_exit);  // em75_action_motion63
  EM75_CASE(0x09d34f6c, 4, psp_func_09D2F7A8, (void)0, g4_exit);  // em75_action_motion64
  EM75_CASE(0x09d34f7c, 5, psp_func_09D2F848, (void)0, g4_exit);  // em75_action_motion65
  // The other form of this routine, with a1 = 1, is the last case of the group. A change to the
  // meaning of a1 has to be checked against both places.
  EM75_CASE(0x09d34f8c, 6, psp_func_09D2FA78, { kit::reg(R_A1) = 0; }, g4_exit);  // em75_action_motion71_70_a
  EM75_CASE(0x09d34f9c, 7, psp_func_09D2FBF0, (void)0, g4_exit);  // em75_action_motion72_75
  EM75_CASE(0x09d34fac, 8, psp_func_09D2FD38, (void)0, g4_exit);  // em75_action_motion66
  // First of three forms: a1 = 0 here, 1 in the next case, and 2 far below at 0x09d3511c.
  EM75_CASE(0x09d34fbc, 9, psp_func_09D2FDD8, { kit::reg(R_A1) = 0; }, g4_exit);  // em75_action_motion71_70_b
  EM75_CASE(0x09d34fcc, 10, psp_func_09D2FDD8, { kit::reg(R_A1) = 1; }, g4_exit);  // em75_action_motion71_70_b
  EM75_CASE(0x09d34fdc, 11, psp_func_09D30010, (void)0, g4_exit);  // em75_action_motion61_b
  EM75_CASE(0x09d34fec, 12, psp_func_09D300B0, (void)0, g4_exit);  // em75_action_motion76
  EM75_CASE(0x09d34ffc, 13, psp_func_09D301B0, (void)0, g4_exit);  // em75_action_motion95
  EM75_CASE(0x09d3500c, 14, psp_func_09D302E0, (void)0, g4_exit);  // em75_action_motion96_a
  EM75_CASE(0x09d3501c, 15, psp_func_09D30408, (void)0, g4_exit);  // em75_action_motion97_c
  EM75_CASE(0x09d3502c, 16, psp_func_09D30508, (void)0, g4_exit);  // em75_action_motion83
  EM75_CASE(0x09d3503c, 17, psp_func_09D30588, (void)0, g4_exit);  // em75_action_motion58_56
  EM75_CASE(0x09d3504c, 18, psp_func_09D30678, (void)0, g4_exit);  // em75_action_motion96_b
  EM75_CASE(0x09d3505c, 19, psp_func_09D307A0, (void)0, g4_exit);  // em75_action_motion98_a
  EM75_CASE(0x09d3506c, 20, psp_func_09D30898, (void)0, g4_exit);  // em75_action_motion98_b
  EM75_CASE(0x09d3507c, 21, psp_func_09D30990, (void)0, g4_exit);  // em75_action_motion71_70_c
  EM75_CASE(0x09d3508c, 22, psp_func_09D30B20, (void)0, g4_exit);  // em75_action_motion97_d
  EM75_CASE(0x09d3509c, 23, psp_func_09D30C48, (void)0, g4_exit);  // em75_action_motion96_c
  EM75_CASE(0x09d350ac, 24, psp_func_09D30D48, (void)0, g4_exit);  // em75_action_motion76_60
  EM75_CASE(0x09d350bc, 25, psp_func_09D30E98, (void)0, g4_exit);  // em75_action_motion88_b
  EM75_CASE(0x09d350cc, 26, psp_func_09D30F78, (void)0, g4_exit);  // em75_action_motion89_b
  EM75_CASE(0x09d350dc, 27, psp_func_09D30FF0, (void)0, g4_exit);  // em75_action_motion88_c
  EM75_CASE(0x09d350ec, 28, psp_func_09D310E8, (void)0, g4_exit);  // em75_action_motion89_c
  EM75_CASE(0x09d350fc, 29, psp_func_09D31178, (void)0, g4_exit);  // em75_action_block_d_zero
  EM75_CASE(0x09d3510c, 30, psp_func_09D31188, (void)0, g4_exit);  // em75_action_motion61_c
  EM75_CASE(0x09d3511c, 31, psp_func_09D2FDD8, { kit::reg(R_A1) = 2; }, g4_exit);  // em75_action_motion71_70_b
  // As the closing case it runs on into the exit without a goto. A new case has to be added above
  // it, or the routine called here would be followed by the new case's call before the frame is
  // closed.
  EM75_LAST_CASE(0x09d3512c, psp_func_09D2FA78, { kit::reg(R_A1) = 1; }, 0x09d3512c);  // em75_action_motion71_70_a
  // Closes the frame for all 32 cases and for numbers from 32 up, which enter at g4_release with
  // ra already reloaded.
  EM75_GROUP_EXIT(g4_exit, g4_release, 0x09d35138);
  KIT_END();
}

}  // namespace game::em75
