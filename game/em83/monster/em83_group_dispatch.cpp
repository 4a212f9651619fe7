// The em83 action dispatch below the top-level table: the group-0 routine that compares the action
// number, the four group routines (groups 1 to 4) that select a case entry through the overlay's
// tables, and the three that compare (groups 5 to 7). Each group
// routine calls the current action's handler once with the actor in a0 and, for a shared handler,
// its variant in a1 (a2). Main thread only, while em83 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em83/globals.h"

namespace game::em83 {

// 0x09d27968 em83_action_dispatch_group0: a0 the actor. The handler of the group-0 action number,
// a1 its table value; 16-byte frame, ra +12.
constexpr kit::frame_layout EM83_ACTION_DISPATCH_GROUP0_FRAME{16, {{R_RA, 12}}};
// The compares run from 44 down to 0 and at most one handler is called. Numbers without a branch,
// namely 4, 9, 11, 23 to 40 and those above 44, go straight to the return. A new action needs its
// own branch here, as this group has no table.
KIT_BODY(em83_action_dispatch_group0) {
  KIT_BEGIN(em83_action_dispatch_group0);
  KIT_FRAME_OPEN(EM83_ACTION_DISPATCH_GROUP0_FRAME);
  // The number is a single byte, so it lies between 0 and 255 and no compare has to deal with a
  // negative value.
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (kit::reg(R_V1) == 44) {
    // In most branches a1 simply repeats the action number, which lets a handler used by several
    // actions tell them apart. The exceptions are 41, 5 and 0, which pass another value.
    kit::reg(R_A1) = 44;
    KIT_CALL_NOADDR(1, em83_action_m25_to_stand);
  } else if (kit::reg(R_V1) == 43) {
    kit::reg(R_A1) = 43;
    KIT_CALL_NOADDR(2, em83_action_m124_to_stand);
  } else if (kit::reg(R_V1) == 42) {
    // This handler also serves actions 13 and 6; the number in a1 is the only difference between
    // the three calls.
    kit::reg(R_A1) = 42;
    KIT_CALL_NOADDR(3, em83_motion37_action);
  } else if (kit::reg(R_V1) == 41) {
    // Not the action number but a variant: 41 passes 1 and 5 passes 0 to the same handler. Passing
    // 41 here would break that pairing.
    kit::reg(R_A1) = 1;
    KIT_CALL_NOADDR(4, em83_action_hold_m38_to_6_or_42);
  } else if (kit::reg(R_V1) == 22) {
    // Actions 22, 21, 20 and 7 share this handler, each passing its own number, so a change to it
    // affects all four.
    kit::reg(R_A1) = 22;
    KIT_CALL_NOADDR(5, em83_motion62_action);
  } else if (kit::reg(R_V1) == 21) {
    kit::reg(R_A1) = 21;
    KIT_CALL_NOADDR(6, em83_motion62_action);
  } else if (kit::reg(R_V1) == 20) {
    kit::reg(R_A1) = 20;
    KIT_CALL_NOADDR(7, em83_motion62_action);
  } else if (kit::reg(R_V1) == 19) {
    kit::reg(R_A1) = 19;
    KIT_CALL_NOADDR(8, em83_action_m33_to_7);
  } else if (kit::reg(R_V1) == 18) {
    kit::reg(R_A1) = 18;
    KIT_CALL_NOADDR(9, em83_action_heal_m32_to_19);
  } else if (kit::reg(R_V1) == 17) {
    // Actions 17 and 15 end in the same handler, while the hold actions 16 and 14 have one each.
    kit::reg(R_A1) = 17;
    KIT_CALL_NOADDR(10, em83_action_m124_to_7);
  } else if (kit::reg(R_V1) == 16) {
    kit::reg(R_A1) = 16;
    KIT_CALL_NOADDR(11, em83_action_hold_m75_to_17);
  } else if (kit::reg(R_V1) == 15) {
    kit::reg(R_A1) = 15;
    KIT_CALL_NOADDR(12, em83_action_m124_to_7);
  } else if (kit::reg(R_V1) == 14) {
    kit::reg(R_A1) = 14;
    KIT_CALL_NOADDR(13, em83_action_hold_m75_to_15);
  } else if (kit::reg(R_V1) == 13) {
    kit::reg(R_A1) = 13;
    KIT_CALL_NOADDR(14, em83_motion37_action);
  } else if (kit::reg(R_V1) == 12) {
    kit::reg(R_A1) = 12;
    KIT_CALL_NOADDR(15, em83_action_hold_m38_to_13);
  } else if (kit::reg(R_V1) == 10) {
    kit::reg(R_A1) = 10;
    KIT_CALL_NOADDR(16, em83_action_m97_to_4_20);
  } else if (kit::reg(R_V1) == 8) {
    kit::reg(R_A1) = 8;
    KIT_CALL_NOADDR(17, em83_action_m97_to_4_19);
  } else if (kit::reg(R_V1) == 7) {
    kit::reg(R_A1) = 7;
    KIT_CALL_NOADDR(18, em83_motion62_action);
  } else if (kit::reg(R_V1) == 6) {
    kit::reg(R_A1) = 6;
    KIT_CALL_NOADDR(19, em83_motion37_action);
  } else if (kit::reg(R_V1) == 5) {
    // The other half of the pair with action 41: the same handler, variant 0.
    kit::reg(R_A1) = 0;
    KIT_CALL_NOADDR(20, em83_action_hold_m38_to_6_or_42);
  } else if (kit::reg(R_V1) == 3) {
    kit::reg(R_A1) = 3;
    KIT_CALL_NOADDR(21, em83_action_pause);
  } else if (kit::reg(R_V1) == 2) {
    kit::reg(R_A1) = 2;
    KIT_CALL_NOADDR(22, em83_action_m25_m1);
  } else if (kit::reg(R_V1) == 1) {
    kit::reg(R_A1) = 1;
    KIT_CALL_NOADDR(23, em83_action_stand);
  } else if (kit::reg(R_V1) == 0) {
    // Action 0 passes 1, the same value as action 1, but to a different handler. The value in a1
    // therefore does not identify the action here.
    kit::reg(R_A1) = 1;
    KIT_CALL_NOADDR(24, em83_action_idle);
  }
  // Both a finished handler and a number without a branch arrive here, so the frame is closed in
  // one place.
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d27c20 em83_action_dispatch_a: a0 the actor. The case of the action number (below 17) from the
// overlay's table; each case calls its handler and leaves through the shared return (0x09d27d4c
// reloads ra, 0x09d27d50 releases the 16-byte frame).
KIT_ENTRIES(em83_action_dispatch_a, inner(0x09d27c54), inner(0x09d27c64), inner(0x09d27c74), inner(0x09d27c84), inner(0x09d27c94), inner(0x09d27ca4), inner(0x09d27cb4), inner(0x09d27cc4), inner(0x09d27cd4), inner(0x09d27ce4), inner(0x09d27cf4), inner(0x09d27d04), inner(0x09d27d14), inner(0x09d27d24), inner(0x09d27d34), inner(0x09d27d44), inner(0x09d27d4c), inner(0x09d27d50));
constexpr kit::frame_layout EM83_ACTION_DISPATCH_A_FRAME{16, {{R_RA, 12}}};
// Reads the handler's case from a table of code addresses instead of comparing. The labels must
// match the addresses in the entry list above, because the table holds guest addresses and the
// jump can only land on a known one.
KIT_BODY(em83_action_dispatch_a) {
  KIT_BEGIN(em83_action_dispatch_a);
  KIT_FRAME_OPEN(EM83_ACTION_DISPATCH_A_FRAME);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  // The check must come before the table read: 16 is the last valid number, and for 17 the word
  // behind the table would be taken as a jump target. An invalid number returns without calling a
  // handler.
  if (kit::reg(R_V1) >= 17) {
    KIT_FRAME_RETURN();
  }
  // a1 is borrowed for the table base. Cases that do not set a1 call their handler with this
  // address still in it, so such a handler must not read a1 as a variant.
  kit::reg(R_A1) = EM83_GROUP1_CASES;
  // Entries are 4 bytes wide, so action 5 reads the word at offset 20. The table alone decides
  // which label an action reaches; the order of the labels below does not show it.
  KIT_JUMP(psp_load_u32(kit::reg(R_A1) + 4 * kit::reg(R_V1)));
  KIT_LABEL(0x09d27c54);
  KIT_CALL_NOADDR(1, em83_action_stand_track_m3);
  // Without this jump control would run on into the next case and call a second handler in the
  // same pass.
  goto ret;
  KIT_LABEL(0x09d27c64);
  KIT_CALL_NOADDR(2, em83_action_turn_in_place);
  goto ret;
  KIT_LABEL(0x09d27c74);
  KIT_CALL_NOADDR(3, em83_action_stand_track_m10);
  goto ret;
  KIT_LABEL(0x09d27c84);
  // The next three cases share one handler and differ only in the variant, 0 to 2.
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, em83_action_stance1_cycle);
  goto ret;
  KIT_LABEL(0x09d27c94);
  kit::reg(R_A1) = 1;
  KIT_CALL_NOADDR(5, em83_action_stance1_cycle);
  goto ret;
  KIT_LABEL(0x09d27ca4);
  kit::reg(R_A1) = 2;
  KIT_CALL_NOADDR(6, em83_action_stance1_cycle);
  goto ret;
  KIT_LABEL(0x09d27cb4);
  // This handler is reached from six cases with variants 0 to 4; variant 2 occurs twice.
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(7, em83_action_stance1_face_target);
  goto ret;
  KIT_LABEL(0x09d27cc4);
  kit::reg(R_A1) = 1;
  KIT_CALL_NOADDR(8, em83_action_stance1_face_target);
  goto ret;
  KIT_LABEL(0x09d27cd4);
  kit::reg(R_A1) = 2;
  KIT_CALL_NOADDR(9, em83_action_stance1_face_target);
  goto ret;
  KIT_LABEL(0x09d27ce4);
  // Variants 0 and 1 are here, 2 and 3 in the last two cases, so the cases of one handler are not
  // all next to each other.
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(10, em83_action_stance1_turn_to_point);
  goto ret;
  KIT_LABEL(0x09d27cf4);
  kit::reg(R_A1) = 1;
  KIT_CALL_NOADDR(11, em83_action_stance1_turn_to_point);
  goto ret;
  KIT_LABEL(0x09d27d04);
  kit::reg(R_A1) = 3;
  KIT_CALL_NOADDR(12, em83_action_stance1_face_target);
  goto ret;
  KIT_LABEL(0x09d27d14);
  kit::reg(R_A1) = 4;
  KIT_CALL_NOADDR(13, em83_action_stance1_face_target);
  goto ret;
  KIT_LABEL(0x09d27d24);
  // The same call as the case at 0x09d27cd4. The label is still needed, since the table may point
  // to either address.
  kit::reg(R_A1) = 2;
  KIT_CALL_NOADDR(14, em83_action_stance1_face_target);
  goto ret;
  KIT_LABEL(0x09d27d34);
  kit::reg(R_A1) = 2;
  KIT_CALL_NOADDR(15, em83_action_stance1_turn_to_point);
  goto ret;
  KIT_LABEL(0x09d27d44);
  // The last case needs no jump, because the shared return follows directly: 0x09d27d44 plus 8
  // bytes, a MIPS call and its delay slot, is 0x09d27d4c. A case added after it would need a jump
  // before it.
  kit::reg(R_A1) = 3;
  KIT_CALL(0x09d27d44, em83_action_stance1_turn_to_point);
ret:
  // The return is split in two because 0x09d27d50 is an entry of its own. Control that arrives
  // there skips this reload, so ra must already hold the return address.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d27d50);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d27d58 em83_action_dispatch_b: a0 the actor. The case of the action number (below 35) from the
// overlay's table; each case calls its handler and leaves through the shared return (0x09d27f94
// reloads ra, 0x09d27f98 releases the 16-byte frame).
KIT_ENTRIES(em83_action_dispatch_b, inner(0x09d27d8c), inner(0x09d27d9c), inner(0x09d27dac), inner(0x09d27dbc), inner(0x09d27dcc), inner(0x09d27ddc), inner(0x09d27dec), inner(0x09d27dfc), inner(0x09d27e0c), inner(0x09d27e1c), inner(0x09d27e2c), inner(0x09d27e3c), inner(0x09d27e4c), inner(0x09d27e5c), inner(0x09d27e6c), inner(0x09d27e7c), inner(0x09d27e8c), inner(0x09d27e9c), inner(0x09d27eac), inner(0x09d27ebc), inner(0x09d27ecc), inner(0x09d27edc), inner(0x09d27eec), inner(0x09d27efc), inner(0x09d27f0c), inner(0x09d27f1c), inner(0x09d27f2c), inner(0x09d27f3c), inner(0x09d27f4c), inner(0x09d27f5c), inner(0x09d27f6c), inner(0x09d27f7c), inner(0x09d27f8c), inner(0x09d27f94), inner(0x09d27f98));
constexpr kit::frame_layout EM83_ACTION_DISPATCH_B_FRAME{16, {{R_RA, 12}}};
// Works like the group 1 routine with a larger table. There are 33 case labels for 35 action
// numbers, so at least two numbers must share a case with another or lead directly to the return.
KIT_BODY(em83_action_dispatch_b) {
  KIT_BEGIN(em83_action_dispatch_b);
  KIT_FRAME_OPEN(EM83_ACTION_DISPATCH_B_FRAME);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  // 34 is the last valid number. The start routine of group 2 has the same limit, so a new action
  // means changing both, along with their separate tables.
  if (kit::reg(R_V1) >= 35) {
    KIT_FRAME_RETURN();
  }
  kit::reg(R_A1) = EM83_GROUP2_CASES;
  // The number is used as it was loaded, with no remapping: action 34 reads the word at offset
  // 136.
  KIT_JUMP(psp_load_u32(kit::reg(R_A1) + 4 * kit::reg(R_V1)));
  KIT_LABEL(0x09d27d8c);
  KIT_CALL_NOADDR(1, em83_action_stance4_hold);
  goto ret;
  KIT_LABEL(0x09d27d9c);
  KIT_CALL_NOADDR(2, em83_action_stance4_hold_area_reset);
  goto ret;
  KIT_LABEL(0x09d27dac);
  KIT_CALL_NOADDR(3, em83_idle_action);
  goto ret;
  KIT_LABEL(0x09d27dbc);
  // Variant 0 of the turn; the case at 0x09d27f6c calls the same handler with 1.
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, em83_action_stance4_turn_in_place);
  goto ret;
  KIT_LABEL(0x09d27dcc);
  KIT_CALL_NOADDR(5, em83_action_stance4_advance);
  goto ret;
  KIT_LABEL(0x09d27ddc);
  // The approach handler has three cases, with variants 0, 1 and 2. The other two are at
  // 0x09d27f3c and 0x09d27f7c.
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(6, em83_approach_action);
  goto ret;
  KIT_LABEL(0x09d27dec);
  KIT_CALL_NOADDR(7, em83_track_motion_action);
  goto ret;
  KIT_LABEL(0x09d27dfc);
  KIT_CALL_NOADDR(8, em83_surface_action);
  goto ret;
  KIT_LABEL(0x09d27e0c);
  KIT_CALL_NOADDR(9, em83_sink_action);
  goto ret;
  KIT_LABEL(0x09d27e1c);
  KIT_CALL_NOADDR(10, em83_turn_in_place_action);
  goto ret;
  KIT_LABEL(0x09d27e2c);
  KIT_CALL_NOADDR(11, em83_target_legs_action_a);
  goto ret;
  KIT_LABEL(0x09d27e3c);
  KIT_CALL_NOADDR(12, em83_target_legs_action_b);
  goto ret;
  KIT_LABEL(0x09d27e4c);
  KIT_CALL_NOADDR(13, em83_circle_action_a);
  goto ret;
  KIT_LABEL(0x09d27e5c);
  KIT_CALL_NOADDR(14, em83_circle_action_b);
  goto ret;
  KIT_LABEL(0x09d27e6c);
  // Variant 0 of the forward leap; variant 1 is the last case of this routine.
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(15, em83_forward_leap_action);
  goto ret;
  KIT_LABEL(0x09d27e7c);
  KIT_CALL_NOADDR(16, em83_surface_burst_action);
  goto ret;
  KIT_LABEL(0x09d27e8c);
  // The aimed leap takes variants 0 to 2, with 1 and 2 set in the cases at 0x09d27f0c and
  // 0x09d27f4c.
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(17, em83_aimed_leap_action);
  goto ret;
  KIT_LABEL(0x09d27e9c);
  KIT_CALL_NOADDR(18, em83_surface_jump_action_d);
  goto ret;
  KIT_LABEL(0x09d27eac);
  KIT_CALL_NOADDR(19, em83_surface_jump_action_e);
  goto ret;
  KIT_LABEL(0x09d27ebc);
  KIT_CALL_NOADDR(20, em83_motion131_action_a);
  goto ret;
  KIT_LABEL(0x09d27ecc);
  KIT_CALL_NOADDR(21, em83_redirect_action);
  goto ret;
  KIT_LABEL(0x09d27edc);
  KIT_CALL_NOADDR(22, em83_motion75_chain_action);
  goto ret;
  KIT_LABEL(0x09d27eec);
  // This case and the next make the same call without setting a variant, so a1 cannot tell the
  // handler which of them was taken. If it has to know, it must look at the actor.
  KIT_CALL_NOADDR(23, em83_motion131_action_b);
  goto ret;
  KIT_LABEL(0x09d27efc);
  KIT_CALL_NOADDR(24, em83_motion131_action_b);
  goto ret;
  KIT_LABEL(0x09d27f0c);
  kit::reg(R_A1) = 1;
  KIT_CALL_NOADDR(25, em83_aimed_leap_action);
  goto ret;
  KIT_LABEL(0x09d27f1c);
  // The same handler as in the first case, again with no variant set.
  KIT_CALL_NOADDR(26, em83_action_stance4_hold);
  goto ret;
  KIT_LABEL(0x09d27f2c);
  KIT_CALL_NOADDR(27, em83_motion147_action);
  goto ret;
  KIT_LABEL(0x09d27f3c);
  kit::reg(R_A1) = 1;
  KIT_CALL_NOADDR(28, em83_approach_action);
  goto ret;
  KIT_LABEL(0x09d27f4c);
  kit::reg(R_A1) = 2;
  KIT_CALL_NOADDR(29, em83_aimed_leap_action);
  goto ret;
  KIT_LABEL(0x09d27f5c);
  KIT_CALL_NOADDR(30, em83_gated_motion_action);
  goto ret;
  KIT_LABEL(0x09d27f6c);
  kit::reg(R_A1) = 1;
  KIT_CALL_NOADDR(31, em83_action_stance4_turn_in_place);
  goto ret;
  KIT_LABEL(0x09d27f7c);
  kit::reg(R_A1) = 2;
  KIT_CALL_NOADDR(32, em83_approach_action);
  goto ret;
  KIT_LABEL(0x09d27f8c);
  // Falls through into the shared return, like the last case of the group 1 routine.
  kit::reg(R_A1) = 1;
  KIT_CALL(0x09d27f8c, em83_forward_leap_action);
ret:
  // Handlers called above overwrite ra with their own return address, so the saved value has to
  // come back from the frame before it is released.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d27f98);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d27fa0 em83_action_dispatch_c: a0 the actor. The case of the action number (below 13) from the
// overlay's table; each case calls its handler and leaves through the shared return (0x09d280ac
// reloads ra, 0x09d280b0 releases the 16-byte frame).
KIT_ENTRIES(em83_action_dispatch_c, inner(0x09d27fd4), inner(0x09d27fe4), inner(0x09d27ff8), inner(0x09d2800c), inner(0x09d2801c), inner(0x09d2802c), inner(0x09d2803c), inner(0x09d2804c), inner(0x09d2805c), inner(0x09d2806c), inner(0x09d2807c), inner(0x09d2808c), inner(0x09d280a0), inner(0x09d280ac), inner(0x09d280b0));
constexpr kit::frame_layout EM83_ACTION_DISPATCH_C_FRAME{16, {{R_RA, 12}}};
// Here the 13 case labels equal the 13 valid numbers, so the table can give each action a case of
// its own.
KIT_BODY(em83_action_dispatch_c) {
  KIT_BEGIN(em83_action_dispatch_c);
  KIT_FRAME_OPEN(EM83_ACTION_DISPATCH_C_FRAME);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  // 12 is the last valid number, the same limit as in the start routine of group 3.
  if (kit::reg(R_V1) >= 13) {
    KIT_FRAME_RETURN();
  }
  kit::reg(R_A1) = EM83_GROUP3_CASES;
  KIT_JUMP(psp_load_u32(kit::reg(R_A1) + 4 * kit::reg(R_V1)));
  KIT_LABEL(0x09d27fd4);
  KIT_CALL_NOADDR(1, em83_one_motion_action_a);
  goto ret;
  KIT_LABEL(0x09d27fe4);
  // This handler takes two arguments. Its four cases cover all combinations of 0 and 1 in a1 and
  // a2: (0,0) here, (1,0) next, and (0,1) and (1,1) at the end. Both registers must be set,
  // because a2 is not written anywhere else in this routine.
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, em83_throw_action_a);
  goto ret;
  KIT_LABEL(0x09d27ff8);
  kit::reg(R_A1) = 1;
  kit::reg(R_A2) = 0;
  KIT_CALL_NOADDR(3, em83_throw_action_a);
  goto ret;
  KIT_LABEL(0x09d2800c);
  // The second throw handler gets only a1, so a2 holds whatever the caller left in it.
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, em83_throw_action_b);
  goto ret;
  KIT_LABEL(0x09d2801c);
  kit::reg(R_A1) = 1;
  KIT_CALL_NOADDR(5, em83_throw_action_b);
  goto ret;
  KIT_LABEL(0x09d2802c);
  KIT_CALL_NOADDR(6, em83_one_motion_action_b);
  goto ret;
  KIT_LABEL(0x09d2803c);
  KIT_CALL_NOADDR(7, em83_one_motion_action_c);
  goto ret;
  KIT_LABEL(0x09d2804c);
  KIT_CALL_NOADDR(8, em83_motion_chain_action_b);
  goto ret;
  KIT_LABEL(0x09d2805c);
  // The three volley cases differ only in the variant, 0 to 2.
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(9, em83_leap_volley_action);
  goto ret;
  KIT_LABEL(0x09d2806c);
  kit::reg(R_A1) = 1;
  KIT_CALL_NOADDR(10, em83_leap_volley_action);
  goto ret;
  KIT_LABEL(0x09d2807c);
  kit::reg(R_A1) = 2;
  KIT_CALL_NOADDR(11, em83_leap_volley_action);
  goto ret;
  KIT_LABEL(0x09d2808c);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = 1;
  KIT_CALL_NOADDR(12, em83_throw_action_a);
  goto ret;
  KIT_LABEL(0x09d280a0);
  kit::reg(R_A1) = 1;
  kit::reg(R_A2) = 1;
  // The call address lies 4 bytes past the label, because one argument is loaded ahead of the
  // call. The call and its delay slot then end at 0x09d280ac, the shared return.
  KIT_CALL(0x09d280a4, em83_throw_action_a);
ret:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d280b0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d280b8 em83_action_dispatch_d: a0 the actor. The case of the action number (below 29) from the
// overlay's table; each case calls its handler and leaves through the shared return (0x09d282b4
// reloads ra, 0x09d282b8 releases the 16-byte frame).
KIT_ENTRIES(em83_action_dispatch_d, inner(0x09d280ec), inner(0x09d280fc), inner(0x09d2810c), inner(0x09d2811c), inner(0x09d2812c), inner(0x09d2813c), inner(0x09d2814c), inner(0x09d2815c), inner(0x09d2816c), inner(0x09d2817c), inner(0x09d2818c), inner(0x09d2819c), inner(0x09d281ac), inner(0x09d281bc), inner(0x09d281cc), inner(0x09d281dc), inner(0x09d281ec), inner(0x09d281fc), inner(0x09d2820c), inner(0x09d2821c), inner(0x09d2822c), inner(0x09d2823c), inner(0x09d2824c), inner(0x09d2825c), inner(0x09d2826c), inner(0x09d2827c), inner(0x09d2828c), inner(0x09d2829c), inner(0x09d282ac), inner(0x09d282b4), inner(0x09d282b8));
constexpr kit::frame_layout EM83_ACTION_DISPATCH_D_FRAME{16, {{R_RA, 12}}};
// The 29 case labels equal the 29 valid numbers. Most cases here call a handler without a variant,
// so a1 then still holds the table base.
KIT_BODY(em83_action_dispatch_d) {
  KIT_BEGIN(em83_action_dispatch_d);
  KIT_FRAME_OPEN(EM83_ACTION_DISPATCH_D_FRAME);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  // 28 is the last valid number; anything above returns with no handler called and the table
  // unread.
  if (kit::reg(R_V1) >= 29) {
    KIT_FRAME_RETURN();
  }
  kit::reg(R_A1) = EM83_GROUP4_CASES;
  KIT_JUMP(psp_load_u32(kit::reg(R_A1) + 4 * kit::reg(R_V1)));
  KIT_LABEL(0x09d280ec);
  KIT_CALL_NOADDR(1, em83_layered_motion_action);
  goto ret;
  KIT_LABEL(0x09d280fc);
  KIT_CALL_NOADDR(2, em83_one_motion_action_d);
  goto ret;
  KIT_LABEL(0x09d2810c);
  KIT_CALL_NOADDR(3, em83_one_motion_action_e);
  goto ret;
  KIT_LABEL(0x09d2811c);
  KIT_CALL_NOADDR(4, em83_one_motion_action_f);
  goto ret;
  KIT_LABEL(0x09d2812c);
  KIT_CALL_NOADDR(5, em83_motion_chain_action_a);
  goto ret;
  KIT_LABEL(0x09d2813c);
  // The loop hold handler has four cases, and their variants do not follow the label order: 1
  // here, then 0, 3 and 2 further down.
  kit::reg(R_A1) = 1;
  KIT_CALL_NOADDR(6, em83_loop_hold_action);
  goto ret;
  KIT_LABEL(0x09d2814c);
  KIT_CALL_NOADDR(7, em83_fall_action_a);
  goto ret;
  KIT_LABEL(0x09d2815c);
  KIT_CALL_NOADDR(8, em83_timed_hold_action_a);
  goto ret;
  KIT_LABEL(0x09d2816c);
  // The case at 0x09d2829c makes the same call, so two table targets lead to this handler.
  KIT_CALL_NOADDR(9, em83_timed_hold_action_c);
  goto ret;
  KIT_LABEL(0x09d2817c);
  KIT_CALL_NOADDR(10, em83_fall_action_b);
  goto ret;
  KIT_LABEL(0x09d2818c);
  KIT_CALL_NOADDR(11, em83_one_motion_action_g);
  goto ret;
  KIT_LABEL(0x09d2819c);
  KIT_CALL_NOADDR(12, em83_timed_hold_action_b);
  goto ret;
  KIT_LABEL(0x09d281ac);
  KIT_CALL_NOADDR(13, em83_timed_hold_action_d);
  goto ret;
  KIT_LABEL(0x09d281bc);
  KIT_CALL_NOADDR(14, em83_timed_hold_action_e);
  goto ret;
  KIT_LABEL(0x09d281cc);
  // Variant 0 of this timed hold; variant 1 is the last case.
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(15, em83_timed_hold_action_f);
  goto ret;
  KIT_LABEL(0x09d281dc);
  KIT_CALL_NOADDR(16, em83_leap_to_target_action);
  goto ret;
  KIT_LABEL(0x09d281ec);
  KIT_CALL_NOADDR(17, em83_motion_chain_action_c);
  goto ret;
  KIT_LABEL(0x09d281fc);
  KIT_CALL_NOADDR(18, em83_surface_jump_action_c);
  goto ret;
  KIT_LABEL(0x09d2820c);
  KIT_CALL_NOADDR(19, em83_surface_jump_action_a);
  goto ret;
  KIT_LABEL(0x09d2821c);
  // This case and the next make the same call, and neither passes anything that would tell them
  // apart.
  KIT_CALL_NOADDR(20, em83_action_motion98);
  goto ret;
  KIT_LABEL(0x09d2822c);
  KIT_CALL_NOADDR(21, em83_action_motion98);
  goto ret;
  KIT_LABEL(0x09d2823c);
  KIT_CALL_NOADDR(22, em83_one_motion_action_h);
  goto ret;
  KIT_LABEL(0x09d2824c);
  KIT_CALL_NOADDR(23, em83_surface_jump_action_b);
  goto ret;
  KIT_LABEL(0x09d2825c);
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(24, em83_loop_hold_action);
  goto ret;
  KIT_LABEL(0x09d2826c);
  KIT_CALL_NOADDR(25, em83_timed_hold_action_g);
  goto ret;
  KIT_LABEL(0x09d2827c);
  kit::reg(R_A1) = 3;
  KIT_CALL_NOADDR(26, em83_loop_hold_action);
  goto ret;
  KIT_LABEL(0x09d2828c);
  kit::reg(R_A1) = 2;
  KIT_CALL_NOADDR(27, em83_loop_hold_action);
  goto ret;
  KIT_LABEL(0x09d2829c);
  KIT_CALL_NOADDR(28, em83_timed_hold_action_c);
  goto ret;
  KIT_LABEL(0x09d282ac);
  kit::reg(R_A1) = 1;
  KIT_CALL(0x09d282ac, em83_timed_hold_action_f);
ret:
  // The 28 jumps above and the last case meet here, which leaves a single place that restores ra.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d282b8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}
// A compare group routine's call: a1 the action number (kept from the entry), the handler F.
#define EM83_DISPATCH_TO(N, NUMBER, F)                 \
  if (kit::reg(R_A1) == (NUMBER)) {                    \
    KIT_CALL_NOADDR(N, F);                             \
  } else

// 0x09d282c0 em83_action_dispatch_e: a0 the actor. Group 5's handler of the action number, called
// with (actor, number); 16-byte frame, ra +12.
constexpr kit::frame_layout EM83_ACTION_DISPATCH_E_FRAME{16, {{R_RA, 12}}};
// The number is loaded into a1 rather than v1, so it serves for the compares and is already in
// place as the handler's second argument.
KIT_BODY(em83_action_dispatch_e) {
  KIT_BEGIN(em83_action_dispatch_e);
  KIT_FRAME_OPEN(EM83_ACTION_DISPATCH_E_FRAME);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  // The macro ends in an open else, so these lines form one chain and a handler that changes a1
  // cannot trigger a later compare. The empty braces after the last entry close it. Without them
  // the frame return would become the final else branch and be skipped whenever a handler had run.
  EM83_DISPATCH_TO(1, 4, em83_after_fade_action)
  EM83_DISPATCH_TO(2, 3, em83_remain_fade_action_e)
  EM83_DISPATCH_TO(3, 2, em83_float_fade_action)
  EM83_DISPATCH_TO(4, 1, em83_remain_fade_action_d)
  EM83_DISPATCH_TO(5, 0, em83_remain_fade_action_c) {}
  // Numbers from 5 up match nothing and arrive here with no handler called.
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d28360 em83_action_dispatch_f: a0 the actor. Group 6's handler of the action number, called
// with (actor, number); 16-byte frame, ra +12.
constexpr kit::frame_layout EM83_ACTION_DISPATCH_F_FRAME{16, {{R_RA, 12}}};
// The same chain for actions 3 down to 0. Action 2, for example, fails the first compare, calls
// its handler with 2 in a1 and skips the other two.
KIT_BODY(em83_action_dispatch_f) {
  KIT_BEGIN(em83_action_dispatch_f);
  KIT_FRAME_OPEN(EM83_ACTION_DISPATCH_F_FRAME);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  EM83_DISPATCH_TO(1, 3, em83_scene_action)
  EM83_DISPATCH_TO(2, 2, em83_remain_fade_action_b)
  EM83_DISPATCH_TO(3, 1, em83_route_action)
  EM83_DISPATCH_TO(4, 0, em83_remain_fade_action_a) {}
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d283e8 em83_action_dispatch_g: a0 the actor. Group 7: only action 16 has a handler;
// 16-byte frame, ra +12.
constexpr kit::frame_layout EM83_ACTION_DISPATCH_G_FRAME{16, {{R_RA, 12}}};
// A chain with a single entry: 16 calls the handler with 16 in a1, and any other number only opens
// and closes the frame.
KIT_BODY(em83_action_dispatch_g) {
  KIT_BEGIN(em83_action_dispatch_g);
  KIT_FRAME_OPEN(EM83_ACTION_DISPATCH_G_FRAME);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  EM83_DISPATCH_TO(1, 16, em83_action_motion100_c) {}
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em83
