// The family-4 residents' action dispatchers of sets 0 to 3: each jumps through the game's table
// for the action number into one of its case entries, which calls the action routine (with its
// variant in a1, some with a second in a2) and returns through the dispatcher's shared tail.
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

// Set 0 accepts action numbers 0 to 45. The count has to match the length of the game's table: at
// the addresses the test uses, 46 words of 4 bytes run from 0x09C0EB18 to 0x09C0EBD0, where set
// 1's table begins, so a larger count would pick up set 1's entries.
constexpr u32 SET0_COUNT = 46;
// In the same way, 18 words reach from 0x09C0EBD0 to 0x09C0EC18, the start of set 2's table.
constexpr u32 SET1_COUNT = 18;
constexpr u32 SET2_COUNT = 27;

}  // namespace

// A case entry: the routine (with VARIANT in a1), then the dispatcher's tail.
#define F4A_CASE(CASE, N, ROUTINE) \
  KIT_LABEL(CASE);                 \
  KIT_CALL_NOADDR(N, ROUTINE);     \
  goto tail
// As F4A_CASE, but a1 is overwritten after the label, so a jump to the entry still runs the write
// and the routine sees VARIANT instead of the table's address. The goto keeps control from running
// into the next entry and calling a second routine. N counts up from 1 within a dispatcher, so it
// is one above the action number when the table lists the entries in order.
#define F4A_CASE_V(CASE, N, ROUTINE, VARIANT) \
  KIT_LABEL(CASE);                            \
  reg(R_A1) = (VARIANT);                      \
  KIT_CALL_NOADDR(N, ROUTINE);                \
  goto tail

// 0x09b35640 family4_dispatch_actions_a: a0 = actor. The game's table picks the case entry of the
// action number (a1 = the table's address); each calls its routine and returns through the tail.
constexpr kit::frame_layout FAMILY4_DISPATCH_ACTIONS_A_FRAME{16, {{R_RA, 12}}};
// The case entries lie 16 bytes apart, one for each of the 46 action numbers. The last two
// addresses belong to the return path: 0x09b3594c is only 8 past the last case, which needs no
// jump to the tail, and 0x09b35950 is the label behind the reload of ra.
KIT_ENTRIES(family4_dispatch_actions_a, inner(0x09b35674), inner(0x09b35684), inner(0x09b35694),
            inner(0x09b356a4), inner(0x09b356b4), inner(0x09b356c4), inner(0x09b356d4), inner(0x09b356e4),
            inner(0x09b356f4), inner(0x09b35704), inner(0x09b35714), inner(0x09b35724), inner(0x09b35734),
            inner(0x09b35744), inner(0x09b35754), inner(0x09b35764), inner(0x09b35774), inner(0x09b35784),
            inner(0x09b35794), inner(0x09b357a4), inner(0x09b357b4), inner(0x09b357c4), inner(0x09b357d4),
            inner(0x09b357e4), inner(0x09b357f4), inner(0x09b35804), inner(0x09b35814), inner(0x09b35824),
            inner(0x09b35834), inner(0x09b35844), inner(0x09b35854), inner(0x09b35864), inner(0x09b35874),
            inner(0x09b35884), inner(0x09b35894), inner(0x09b358a4), inner(0x09b358b4), inner(0x09b358c4),
            inner(0x09b358d4), inner(0x09b358e4), inner(0x09b358f4), inner(0x09b35904), inner(0x09b35914),
            inner(0x09b35924), inner(0x09b35934), inner(0x09b35944), inner(0x09b3594c), inner(0x09b35950));
KIT_BODY(family4_dispatch_actions_a) {
  KIT_BEGIN(family4_dispatch_actions_a);
  // ra is saved at offset 12 of the 16-byte frame because the call in each case overwrites it.
  KIT_FRAME_OPEN(FAMILY4_DISPATCH_ACTIONS_A_FRAME);
  {
    // The byte is zero-extended to 0..255, so the single unsigned comparison below covers the
    // whole range. The braces end n's scope before the case labels, since C++ rejects a jump into
    // a variable's scope past its initialiser.
    const u32 n = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    // Nothing has been called yet, so ra still holds the caller's address and the reload can be
    // skipped. a1 is also left as the caller had it, which the test checks.
    if (n >= SET0_COUNT) goto close;
    // This value stays visible: a case without a variant hands the table's address on to its
    // routine in a1. a0 is never written here, so the routine receives the actor.
    reg(R_A1) = FAMILY4_DISPATCH_SET0_CASES;
    // With the entries in order, number 5 reads the word at table + 20, which holds 0x09b35674 + 5
    // * 16 = 0x09b356c4, and so reaches family4_action_rest_countdown with variant 0.
    KIT_JUMP(psp_load_u32(FAMILY4_DISPATCH_SET0_CASES + 4 * n));
  }
  F4A_CASE(0x09b35674, 1, family4_action_nothing);
  F4A_CASE(0x09b35684, 2, family4_action_motion1_mark_done);
  F4A_CASE(0x09b35694, 3, family4_action_motion1_countdown);
  F4A_CASE(0x09b356a4, 4, family4_action_rest_with_recovery);
  F4A_CASE(0x09b356b4, 5, family4_action_motion32);
  F4A_CASE_V(0x09b356c4, 6, family4_action_rest_countdown, 0);
  F4A_CASE(0x09b356d4, 7, family4_action_motion51);
  F4A_CASE_V(0x09b356e4, 8, family4_action_motion52_events, 0);
  F4A_CASE_V(0x09b356f4, 9, family4_action_turn_round, 0);
  F4A_CASE_V(0x09b35704, 10, family4_action_turn_round, 1);
  F4A_CASE(0x09b35714, 11, family4_action_motion62);
  F4A_CASE(0x09b35724, 12, family4_action_recover_hp);
  F4A_CASE_V(0x09b35734, 13, family4_action_turn_and_recover, 0);
  F4A_CASE(0x09b35744, 14, family4_action_motion87);
  F4A_CASE(0x09b35754, 15, family4_action_motion_by_kind);
  F4A_CASE_V(0x09b35764, 16, family4_action_loop_to_frame, 1);
  F4A_CASE(0x09b35774, 17, family4_action_motion85);
  F4A_CASE(0x09b35784, 18, family4_action_motion86_spawn);
  F4A_CASE(0x09b35794, 19, family4_action_pause10);
  F4A_CASE_V(0x09b357a4, 20, family4_action_rest_with_cues, 0);
  F4A_CASE_V(0x09b357b4, 21, family4_action_motion52_events, 1);
  F4A_CASE_V(0x09b357c4, 22, family4_action_motion52_events, 2);
  F4A_CASE(0x09b357d4, 23, family4_action_motion59_or_52);
  F4A_CASE(0x09b357e4, 24, family4_action_motion89);
  F4A_CASE(0x09b357f4, 25, family4_action_hold_kind_motion4);
  F4A_CASE(0x09b35804, 26, family4_action_motion62);
  F4A_CASE(0x09b35814, 27, family4_action_motion32);
  F4A_CASE(0x09b35824, 28, family4_action_motion62);
  // Action numbers 28 to 31 do the same thing, yet each keeps its own entry because the table
  // refers to them by separate addresses.
  F4A_CASE_V(0x09b35834, 29, family4_action_turn_and_recover, 1);
  F4A_CASE_V(0x09b35844, 30, family4_action_turn_and_recover, 1);
  F4A_CASE_V(0x09b35854, 31, family4_action_turn_and_recover, 1);
  F4A_CASE_V(0x09b35864, 32, family4_action_turn_and_recover, 1);
  F4A_CASE(0x09b35874, 33, family4_action_motion86_emit);
  F4A_CASE_V(0x09b35884, 34, family4_action_turn_and_recover, 0);
  F4A_CASE(0x09b35894, 35, family4_action_reload_kind_params);
  F4A_CASE_V(0x09b358a4, 36, family4_action_motion52_events, 0);
  F4A_CASE_V(0x09b358b4, 37, family4_action_rest_with_cues, 1);
  F4A_CASE_V(0x09b358c4, 38, family4_action_rest_countdown, 1);
  F4A_CASE(0x09b358d4, 39, family4_action_motion32);
  F4A_CASE_V(0x09b358e4, 40, family4_action_loop_to_frame, 0);
  F4A_CASE_V(0x09b358f4, 41, family4_action_motion52_events, 0);
  F4A_CASE_V(0x09b35904, 42, family4_action_motion52_events, 0);
  F4A_CASE_V(0x09b35914, 43, family4_action_wait_for_partner, 0);
  F4A_CASE_V(0x09b35924, 44, family4_action_wait_for_partner, 1);
  F4A_CASE_V(0x09b35934, 45, family4_action_rest_with_cues, 2);
  KIT_LABEL(0x09b35944);  // the last case runs into the tail
  reg(R_A1) = 3;
  KIT_CALL(0x09b35944, family4_action_rest_with_cues);
// Every case arrives here after its call, with ra changed, so the return address has to come back
// from the frame before the frame is released.
tail:
  KIT_FRAME_RELOAD_RA();  // family4_dispatch_actions_a_tail
  // Entering at this address skips the reload, so ra must already hold the return address, as it
  // does on the out-of-range path.
  KIT_LABEL(0x09b35950);
close:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b36038 family4_dispatch_actions_b: a0 = actor. Set 1's table, as set 0's.
constexpr kit::frame_layout FAMILY4_DISPATCH_ACTIONS_B_FRAME{16, {{R_RA, 12}}};
// Eighteen case entries 16 bytes apart, then the two addresses of the return path.
KIT_ENTRIES(family4_dispatch_actions_b, inner(0x09b3606c), inner(0x09b3607c), inner(0x09b3608c),
            inner(0x09b3609c), inner(0x09b360ac), inner(0x09b360bc), inner(0x09b360cc), inner(0x09b360dc),
            inner(0x09b360ec), inner(0x09b360fc), inner(0x09b3610c), inner(0x09b3611c), inner(0x09b3612c),
            inner(0x09b3613c), inner(0x09b3614c), inner(0x09b3615c), inner(0x09b3616c), inner(0x09b3617c),
            inner(0x09b36184), inner(0x09b36188));
KIT_BODY(family4_dispatch_actions_b) {
  KIT_BEGIN(family4_dispatch_actions_b);
  KIT_FRAME_OPEN(FAMILY4_DISPATCH_ACTIONS_B_FRAME);
  {
    const u32 n = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    // Numbers from 18 up return with no routine called and with a1 and ra unchanged.
    if (n >= SET1_COUNT) goto close;
    reg(R_A1) = FAMILY4_DISPATCH_SET1_CASES;
    // Number 14 reads the word at table + 56; with the entries in order that is 0x09b3606c + 0xE0
    // = 0x09b3614c, family4_action_approach_target with variant 3.
    KIT_JUMP(psp_load_u32(FAMILY4_DISPATCH_SET1_CASES + 4 * n));
  }
  F4A_CASE_V(0x09b3606c, 1, family4_action_turn_by_table, 0);
  F4A_CASE_V(0x09b3607c, 2, family4_action_move_distance, 0);
  F4A_CASE_V(0x09b3608c, 3, family4_action_move_distance, 1);
  F4A_CASE_V(0x09b3609c, 4, family4_action_turn_by_table_b, 0);
  F4A_CASE_V(0x09b360ac, 5, family4_action_motion12_or_15, 0);
  F4A_CASE_V(0x09b360bc, 6, family4_action_motion14_or_13, 0);
  F4A_CASE(0x09b360cc, 7, family4_action_motion16);
  F4A_CASE(0x09b360dc, 8, family4_action_motion10);
  F4A_CASE_V(0x09b360ec, 9, family4_action_turn_by_table_b, 1);
  F4A_CASE_V(0x09b360fc, 10, family4_action_turn_by_table, 1);
  F4A_CASE_V(0x09b3610c, 11, family4_action_turn_by_table_b, 2);
  // Action numbers 11 to 14 share one routine and differ only in the variant, 0 to 3.
  F4A_CASE_V(0x09b3611c, 12, family4_action_approach_target, 0);
  F4A_CASE_V(0x09b3612c, 13, family4_action_approach_target, 1);
  F4A_CASE_V(0x09b3613c, 14, family4_action_approach_target, 2);
  F4A_CASE_V(0x09b3614c, 15, family4_action_approach_target, 3);
  F4A_CASE(0x09b3615c, 16, family4_action_motion10);
  F4A_CASE_V(0x09b3616c, 17, family4_action_motion12_or_15, 1);
  KIT_LABEL(0x09b3617c);  // the last case runs into the tail
  reg(R_A1) = 1;
  KIT_CALL(0x09b3617c, family4_action_motion14_or_13);
// Only paths that made a call need this reload; the range check jumps past it.
tail:
  KIT_FRAME_RELOAD_RA();  // family4_dispatch_actions_b_tail
  KIT_LABEL(0x09b36188);
close:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b37e10 family4_dispatch_actions_c: a0 = actor. Set 2's table, as set 0's.
constexpr kit::frame_layout FAMILY4_DISPATCH_ACTIONS_C_FRAME{16, {{R_RA, 12}}};
// Twenty-seven case entries 16 bytes apart, then the two addresses of the return path.
KIT_ENTRIES(family4_dispatch_actions_c, inner(0x09b37e44), inner(0x09b37e54), inner(0x09b37e64),
            inner(0x09b37e74), inner(0x09b37e84), inner(0x09b37e94), inner(0x09b37ea4), inner(0x09b37eb4),
            inner(0x09b37ec4), inner(0x09b37ed4), inner(0x09b37ee4), inner(0x09b37ef4), inner(0x09b37f04),
            inner(0x09b37f14), inner(0x09b37f24), inner(0x09b37f34), inner(0x09b37f44), inner(0x09b37f54),
            inner(0x09b37f64), inner(0x09b37f74), inner(0x09b37f84), inner(0x09b37f94), inner(0x09b37fa4),
            inner(0x09b37fb4), inner(0x09b37fc4), inner(0x09b37fd4), inner(0x09b37fe4), inner(0x09b37fec),
            inner(0x09b37ff0));
KIT_BODY(family4_dispatch_actions_c) {
  KIT_BEGIN(family4_dispatch_actions_c);
  KIT_FRAME_OPEN(FAMILY4_DISPATCH_ACTIONS_C_FRAME);
  {
    const u32 n = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    // Unlike sets 0 and 1, an out-of-range number goes through the reload of ra. The frame still
    // holds the value stored on entry, so the caller sees the same result: no call made, and a1
    // and the stack pointer as before.
    if (n >= SET2_COUNT) goto tail;
    reg(R_A1) = FAMILY4_DISPATCH_SET2_CASES;
    // The highest number, 26, reads the word at table + 104; with the entries in order that is
    // 0x09b37e44 + 0x1A0 = 0x09b37fe4, the case that runs into the tail.
    KIT_JUMP(psp_load_u32(FAMILY4_DISPATCH_SET2_CASES + 4 * n));
  }
  F4A_CASE_V(0x09b37e44, 1, family4_action_jump, 0);
  F4A_CASE_V(0x09b37e54, 2, family4_action_jump_52_62_85, 0);
  F4A_CASE(0x09b37e64, 3, family4_action_motion21);
  F4A_CASE(0x09b37e74, 4, family4_action_pause30);
  F4A_CASE_V(0x09b37e84, 5, family4_action_motion22_spawns, 0);
  F4A_CASE_V(0x09b37e94, 6, family4_action_turn_to_point, 0);
  F4A_CASE_V(0x09b37ea4, 7, family4_action_run_distance, 0);
  F4A_CASE(0x09b37eb4, 8, family4_action_pause90);
  F4A_CASE(0x09b37ec4, 9, family4_action_jump_to_other_area);
  F4A_CASE(0x09b37ed4, 10, family4_action_drop_in);
  F4A_CASE_V(0x09b37ee4, 11, family4_action_motion22_spawns, 1);
  F4A_CASE(0x09b37ef4, 12, family4_action_exit_area);
  F4A_CASE_V(0x09b37f04, 13, family4_action_jump, 1);
  F4A_CASE(0x09b37f14, 14, family4_action_pause_random);
  F4A_CASE_V(0x09b37f24, 15, family4_action_jump_52_62_85, 1);
  F4A_CASE_V(0x09b37f34, 16, family4_action_jump_52_62_85, 2);
  F4A_CASE_V(0x09b37f44, 17, family4_action_jump, 2);
  F4A_CASE(0x09b37f54, 18, family4_action_motion22_point_entry);
  F4A_CASE(0x09b37f64, 19, family4_action_motion22_timed);
  F4A_CASE_V(0x09b37f74, 20, family4_action_jump_52_62_85, 3);
  F4A_CASE_V(0x09b37f84, 21, family4_action_jump_52_62_85, 4);
  // family4_action_run_distance serves six numbers: variant 0 for 6, 21 and 22, variant 1 for 24,
  // 25 and 26.
  F4A_CASE_V(0x09b37f94, 22, family4_action_run_distance, 0);
  F4A_CASE_V(0x09b37fa4, 23, family4_action_run_distance, 0);
  F4A_CASE_V(0x09b37fb4, 24, family4_action_turn_to_point, 1);
  F4A_CASE_V(0x09b37fc4, 25, family4_action_run_distance, 1);
  F4A_CASE_V(0x09b37fd4, 26, family4_action_run_distance, 1);
  // This entry must stay last, because it has no goto and relies on the tail following it
  // directly.
  KIT_LABEL(0x09b37fe4);
  reg(R_A1) = 1;
  KIT_CALL(0x09b37fe4, family4_action_run_distance);
tail:
  KIT_FRAME_RELOAD_RA();  // the shared tail
  KIT_LABEL(0x09b37ff0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef F4A_CASE
#undef F4A_CASE_V

}  // namespace game::game_task
