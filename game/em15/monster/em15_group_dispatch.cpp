// The em15 dispatchers of action groups 0 to 3: each opens one 16-byte frame, picks the case
// entry of the action index (through the overlay's case table for groups 0, 2 and 3, by
// comparisons for group 1), and the case entry calls its handler, with the fixed variant some
// handlers take, and returns through the group's shared return. Main thread only, while em15 is
// switched in.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em15.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em15/globals.h"

namespace game::em15 {
namespace {

// The counts are the sizes of the three case tables and bound the index before a table is read.
// Group 0 has 42 indices but 30 case entries with a handler, so its table cannot be one to one.
// Raising a count without a longer table would load an address from beyond its end.
constexpr u32 GROUP0_COUNT = 42;
constexpr u32 GROUP2_COUNT = 36;
constexpr u32 GROUP3_COUNT = 17;

}  // namespace

// 0x09d26fd8 em15_action_group0_dispatch
KIT_ENTRIES(em15_action_group0_dispatch, inner(0x09d2700c), inner(0x09d2701c), inner(0x09d2702c),
            inner(0x09d2703c), inner(0x09d2704c), inner(0x09d2705c), inner(0x09d2706c),
            inner(0x09d2707c), inner(0x09d2708c), inner(0x09d2709c), inner(0x09d270ac),
            inner(0x09d270bc), inner(0x09d270cc), inner(0x09d270dc), inner(0x09d270ec),
            inner(0x09d270fc), inner(0x09d2710c), inner(0x09d2711c), inner(0x09d2712c),
            inner(0x09d2713c), inner(0x09d2714c), inner(0x09d2715c), inner(0x09d2716c),
            inner(0x09d2717c), inner(0x09d2718c), inner(0x09d2719c), inner(0x09d271ac),
            inner(0x09d271bc), inner(0x09d271cc), inner(0x09d271dc), resume(0x09d271e4),
            inner(0x09d271e8));
// The dispatchers' frame: ra at +12.
constexpr kit::frame_layout DISPATCH_FRAME{16, {{R_RA, 12}}};
// The object arrives in a0 and nothing here changes it, so the handler receives it as its own
// first argument. The jump target comes from memory, which is why the possible targets are
// declared in the entry list above. A new case needs its label there as well as in the body.
KIT_BODY(em15_action_group0_dispatch) {
  KIT_BEGIN(em15_action_group0_dispatch);
  KIT_FRAME_OPEN(DISPATCH_FRAME);
  {
    // The index is an unsigned byte, so one comparison with the count is enough and no negative
    // value can occur.
    const u32 index = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (index >= GROUP0_COUNT) {
      // An index out of range calls no handler. ra is reloaded here because the jump goes to the
      // label behind the reload in the shared return.
      KIT_FRAME_RELOAD_RA();
      KIT_JUMP(0x09d271e8);
    }
    // a1 is left holding the address of the table, and no case of this group replaces it. A
    // handler that expects a variant in a1 would need it set in its case entry.
    reg(R_A1) = EM15_GROUP0_CASES;
    // The table holds one 4-byte code address per index, so index 5 is read at offset 20.
    KIT_JUMP(psp_load_u32(EM15_GROUP0_CASES + 4 * index));
  }

  // The case entries share one shape: call the handler, then jump to the shared return. The order
  // here follows the code addresses; which index leads to which entry is decided by the table.
  KIT_LABEL(0x09d2700c);
  KIT_CALL_NOADDR(1, psp_func_09D1ED40);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d2701c);
  KIT_CALL_NOADDR(2, psp_func_09D1EDF0);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d2702c);
  KIT_CALL_NOADDR(3, psp_func_09D1EE78);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d2703c);
  KIT_CALL_NOADDR(4, psp_func_09D1EF40);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d2704c);
  KIT_CALL_NOADDR(5, psp_func_09D1F008);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d2705c);
  KIT_CALL_NOADDR(6, psp_func_09D1F088);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d2706c);
  KIT_CALL_NOADDR(7, psp_func_09D1F160);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d2707c);
  KIT_CALL_NOADDR(8, psp_func_09D1F1E0);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d2708c);
  KIT_CALL_NOADDR(9, psp_func_09D1F270);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d2709c);
  KIT_CALL_NOADDR(10, em15_action_turn_toward_point);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d270ac);
  KIT_CALL_NOADDR(11, em15_action_motion_with_sound_cues);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d270bc);
  KIT_CALL_NOADDR(12, em15_action_restore_cued);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d270cc);
  KIT_CALL_NOADDR(13, em15_action_motion51_to_idle);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d270dc);
  KIT_CALL_NOADDR(14, em15_action_timed_regen_to_0_23);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d270ec);
  KIT_CALL_NOADDR(15, em15_action_motion79_to_0_40);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d270fc);
  KIT_CALL_NOADDR(16, em15_action_timed_to_0_24);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d2710c);
  KIT_CALL_NOADDR(17, em15_action_timed_regen_to_0_24);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d2711c);
  // Four entries of this group call this same handler, with nothing in the registers to tell them
  // apart.
  KIT_CALL_NOADDR(18, em15_action_motion62_to_idle);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d2712c);
  KIT_CALL_NOADDR(19, em15_action_motion33_to_0_25);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d2713c);
  KIT_CALL_NOADDR(20, em15_action_motion37_to_0_25);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d2714c);
  KIT_CALL_NOADDR(21, em15_action_motion62_to_idle);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d2715c);
  KIT_CALL_NOADDR(22, em15_action_restore);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d2716c);
  KIT_CALL_NOADDR(23, em15_action_timed_to_0_28);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d2717c);
  // The second entry that calls this handler; the first belongs to call 20.
  KIT_CALL_NOADDR(24, em15_action_motion37_to_0_25);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d2718c);
  KIT_CALL_NOADDR(25, em15_action_timed_emit_to_4_15);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d2719c);
  KIT_CALL_NOADDR(26, em15_action_timed_emit_to_4_16);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d271ac);
  KIT_CALL_NOADDR(27, em15_action_motion62_to_idle);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d271bc);
  KIT_CALL_NOADDR(28, em15_action_motion62_to_idle);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d271cc);
  KIT_CALL_NOADDR(29, em15_action_motion59_to_idle);
  KIT_JUMP(0x09d271e4);
  KIT_LABEL(0x09d271dc);
  // The call is given its own address because the point after it is an entry of its own. A MIPS
  // call returns 8 bytes on, past its delay slot, so 0x09d271dc comes back at 0x09d271e4, where
  // the other cases jump to. Nothing may be placed between this call and the reload.
  KIT_CALL(0x09d271dc, em15_action_timed_to_3_13);  // runs on into the shared return

  // The shared return.
  KIT_FRAME_RELOAD_RA();
  // Reached by falling through and by the out-of-range jump. Both arrive with ra already reloaded,
  // so from here the frame is just closed.
  KIT_LABEL(0x09d271e8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d271f0 em15_action_group1_dispatch
// The index stays in a1 for the handler; 0 is compared last.
constexpr kit::frame_layout FRAME_16_RA{16, {{R_RA, 12}}};
// With five handled indices there is no table and no entry list, and one return serves all paths.
// The values 1, 2, 4 and those from 8 up match no comparison and return without calling a handler.
KIT_BODY(em15_action_group1_dispatch) {
  KIT_BEGIN(em15_action_group1_dispatch);
  KIT_FRAME_OPEN(FRAME_16_RA);
  // Loaded straight into a1, so the handler gets the index as its second argument, where the
  // table-driven groups leave the table's address or a fixed variant.
  reg(R_A1) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_A1) == 7) {
    KIT_CALL_NOADDR(1, em15_action_turn_to_point);
  } else if (reg(R_A1) == 6) {
    KIT_CALL_NOADDR(2, em15_action_turn_smoothed_b);
  } else if (reg(R_A1) == 5) {
    KIT_CALL_NOADDR(3, em15_action_turn_with_motion_b);
  } else if (reg(R_A1) == 3) {
    KIT_CALL_NOADDR(4, em15_action_turn_with_motion_a);
  } else if (reg(R_A1) == 0) {
    KIT_CALL_NOADDR(5, em15_action_turn_smoothed_a);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d27290 em15_action_group2_dispatch
KIT_ENTRIES(em15_action_group2_dispatch, inner(0x09d272c4), inner(0x09d272d4), inner(0x09d272e4),
            inner(0x09d272f4), inner(0x09d27304), inner(0x09d27314), inner(0x09d27324),
            inner(0x09d27334), inner(0x09d27344), inner(0x09d27354), inner(0x09d27364),
            inner(0x09d27374), inner(0x09d27384), inner(0x09d27394), inner(0x09d273a4),
            inner(0x09d273b4), inner(0x09d273c4), inner(0x09d273d4), inner(0x09d273e4),
            inner(0x09d273f4), inner(0x09d27404), inner(0x09d27414), inner(0x09d27424),
            inner(0x09d27434), inner(0x09d27444), inner(0x09d27454), inner(0x09d27464),
            inner(0x09d27474), inner(0x09d27484), inner(0x09d27494), inner(0x09d274a4),
            inner(0x09d274b4), inner(0x09d274c4), inner(0x09d274d4), inner(0x09d274e4),
            resume(0x09d274ec), inner(0x09d274f0));
// Works like group 0 with its own table and return. There are 36 indices for 35 case entries with
// a handler, so the index cannot be taken for the position of a case in the body.
KIT_BODY(em15_action_group2_dispatch) {
  KIT_BEGIN(em15_action_group2_dispatch);
  KIT_FRAME_OPEN(DISPATCH_FRAME);
  {
    const u32 index = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    // Index 35 is the last one looked up; 36 and above leave without a call.
    if (index >= GROUP2_COUNT) {
      KIT_FRAME_RELOAD_RA();
      KIT_JUMP(0x09d274f0);
    }
    // a1 now holds the table's address. The two climb cases below overwrite it with their variant,
    // and the remaining cases pass it on unchanged.
    reg(R_A1) = EM15_GROUP2_CASES;
    KIT_JUMP(psp_load_u32(EM15_GROUP2_CASES + 4 * index));
  }

  KIT_LABEL(0x09d272c4);
  KIT_CALL_NOADDR(1, em15_action_rise_to_2_14);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d272d4);
  KIT_CALL_NOADDR(2, em15_action_descend_and_land);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d272e4);
  KIT_CALL_NOADDR(3, em15_action_hover_turn);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d272f4);
  KIT_CALL_NOADDR(4, em15_action_rise_and_land);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d27304);
  KIT_CALL_NOADDR(5, em15_action_leap_plus_z);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d27314);
  KIT_CALL_NOADDR(6, em15_action_leap_minus_z);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d27324);
  KIT_CALL_NOADDR(7, em15_action_fly_level_to_point);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d27334);
  KIT_CALL_NOADDR(8, em15_action_fly_pitched_to_point);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d27344);
  KIT_CALL_NOADDR(9, em15_action_fly_to_next_area);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d27354);
  KIT_CALL_NOADDR(10, em15_action_face_and_fly_to_point);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d27364);
  KIT_CALL_NOADDR(11, em15_action_approach_point);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d27374);
  KIT_CALL_NOADDR(12, em15_action_rise_to_flight_height);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d27384);
  KIT_CALL_NOADDR(13, em15_action_fly_via_centre_to_next_area);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d27394);
  KIT_CALL_NOADDR(14, em15_action_hover_until_motion_end);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d273a4);
  KIT_CALL_NOADDR(15, em15_action_climb_above_point);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d273b4);
  KIT_CALL_NOADDR(16, em15_action_turn_to_point_in_air);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d273c4);
  KIT_CALL_NOADDR(17, psp_func_09D22608);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d273d4);
  KIT_CALL_NOADDR(18, psp_func_09D22610);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d273e4);
  KIT_CALL_NOADDR(19, psp_func_09D22618);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d273f4);
  KIT_CALL_NOADDR(20, em15_action_descend_with_substate_and_land);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d27404);
  KIT_CALL_NOADDR(21, em15_action_fly_straight_to_point);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d27414);
  KIT_CALL_NOADDR(22, psp_func_09D228C8);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d27424);
  KIT_CALL_NOADDR(23, em15_action_rise_and_land_b);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d27434);
  // The variant must be set here, after the table jump, because a1 still holds the table's address
  // at this point.
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(24, em15_action_climb_to_upper);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d27444);
  KIT_CALL_NOADDR(25, em15_action_upper_motion103);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d27454);
  KIT_CALL_NOADDR(26, em15_action_drop_from_upper);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d27464);
  KIT_CALL_NOADDR(27, em15_action_upper_turn_to_2_25);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d27474);
  KIT_CALL_NOADDR(28, em15_action_upper_face_target);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d27484);
  KIT_CALL_NOADDR(29, em15_action_upper_waypoint_next);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d27494);
  KIT_CALL_NOADDR(30, em15_action_upper_waypoint_prev);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d274a4);
  KIT_CALL_NOADDR(31, em15_action_upper_turn_to_2_29);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d274b4);
  KIT_CALL_NOADDR(32, em15_action_upper_face_target_to_2_33);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d274c4);
  KIT_CALL_NOADDR(33, em15_action_upper_turn_to_2_32);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d274d4);
  KIT_CALL_NOADDR(34, em15_action_upper_turn_to_2_28);
  KIT_JUMP(0x09d274ec);
  KIT_LABEL(0x09d274e4);
  // The same handler as in call 24, with variant 1 in place of 0. These are the two cases of this
  // group that set a1.
  reg(R_A1) = 1;
  // Has to stay the last case: it returns at 0x09d274ec, 8 bytes after the call, and runs into the
  // reload without a jump.
  KIT_CALL(0x09d274e4, em15_action_climb_to_upper);  // runs on into the shared return

  // The shared return.
  KIT_FRAME_RELOAD_RA();
  // The out-of-range path enters here with ra reloaded already, one instruction after the point
  // the cases jump to.
  KIT_LABEL(0x09d274f0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d274f8 em15_action_group3_dispatch
KIT_ENTRIES(em15_action_group3_dispatch, inner(0x09d2752c), inner(0x09d2753c), inner(0x09d2754c),
            inner(0x09d27560), inner(0x09d27570), inner(0x09d27580), inner(0x09d27590),
            inner(0x09d275a0), inner(0x09d275b0), inner(0x09d275c0), inner(0x09d275d0),
            inner(0x09d275e4), inner(0x09d275f4), inner(0x09d27604), inner(0x09d27614),
            inner(0x09d27624), inner(0x09d27638), resume(0x09d27644), inner(0x09d27648));
// This group has 17 indices and 17 case entries. Three handlers serve several of them and are told
// apart by the fixed values in a1 and a2, so a changed value here turns one action into another.
KIT_BODY(em15_action_group3_dispatch) {
  KIT_BEGIN(em15_action_group3_dispatch);
  KIT_FRAME_OPEN(DISPATCH_FRAME);
  {
    const u32 index = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    // An index of 17 or more skips the table and closes the frame without calling a handler.
    if (index >= GROUP3_COUNT) {
      KIT_FRAME_RELOAD_RA();
      KIT_JUMP(0x09d27648);
    }
    reg(R_A1) = EM15_GROUP3_CASES;
    KIT_JUMP(psp_load_u32(EM15_GROUP3_CASES + 4 * index));
  }

  KIT_LABEL(0x09d2752c);
  // Variant 0 of the leap; call 14 takes the same handler with 1.
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, em15_action_leap_and_land);
  KIT_JUMP(0x09d27644);
  KIT_LABEL(0x09d2753c);
  KIT_CALL_NOADDR(2, em15_action_upper_emit_object);
  KIT_JUMP(0x09d27644);
  KIT_LABEL(0x09d2754c);
  // Motion 112 takes two fixed values, and the four cases cover the four combinations: (0, 0)
  // here, (1, 0) in call 11, (0, 1) in call 16 and (1, 1) in the last case. Both registers need
  // setting, as a1 holds the table's address and a2 whatever the caller left there.
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(3, em15_action_motion112);
  KIT_JUMP(0x09d27644);
  KIT_LABEL(0x09d27560);
  KIT_CALL_NOADDR(4, em15_action_motion35_to_idle);
  KIT_JUMP(0x09d27644);
  KIT_LABEL(0x09d27570);
  KIT_CALL_NOADDR(5, em15_action_motion113_to_idle);
  KIT_JUMP(0x09d27644);
  KIT_LABEL(0x09d27580);
  // Variant 0 of the volley; call 15 passes 1.
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(6, em15_action_fan_volley);
  KIT_JUMP(0x09d27644);
  KIT_LABEL(0x09d27590);
  KIT_CALL_NOADDR(7, em15_action_turn_motion43_twice);
  KIT_JUMP(0x09d27644);
  KIT_LABEL(0x09d275a0);
  KIT_CALL_NOADDR(8, em15_action_motion114_then_115);
  KIT_JUMP(0x09d27644);
  KIT_LABEL(0x09d275b0);
  KIT_CALL_NOADDR(9, em15_action_leap_substate15);
  KIT_JUMP(0x09d27644);
  KIT_LABEL(0x09d275c0);
  KIT_CALL_NOADDR(10, em15_action_leap_substate14);
  KIT_JUMP(0x09d27644);
  KIT_LABEL(0x09d275d0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(11, em15_action_motion112);
  KIT_JUMP(0x09d27644);
  KIT_LABEL(0x09d275e4);
  KIT_CALL_NOADDR(12, em15_action_turn_and_spawn_task_object);
  KIT_JUMP(0x09d27644);
  KIT_LABEL(0x09d275f4);
  KIT_CALL_NOADDR(13, em15_action_upper_emit_object_b);
  KIT_JUMP(0x09d27644);
  KIT_LABEL(0x09d27604);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(14, em15_action_leap_and_land);
  KIT_JUMP(0x09d27644);
  KIT_LABEL(0x09d27614);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(15, em15_action_fan_volley);
  KIT_JUMP(0x09d27644);
  KIT_LABEL(0x09d27624);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(16, em15_action_motion112);
  KIT_JUMP(0x09d27644);
  KIT_LABEL(0x09d27638);
  reg(R_A1) = 1;
  reg(R_A2) = 1;
  // The address is 4 bytes past the case label, since one of the two values is set ahead of the
  // call. Eight bytes on from 0x09d2763c is 0x09d27644, the resume point in the entry list, so the
  // address must be that of the call and not of the label.
  KIT_CALL(0x09d2763c, em15_action_motion112);  // runs on into the shared return

  // The shared return: ra back from the frame, then the frame closed.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d27648);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em15
