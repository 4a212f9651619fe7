// ResidentActorA's set switches: each picks its set's handler by the action byte, through a
// jump table of the game's data or a compare chain, and returns through a shared exit. Main
// thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/resident_2_3.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

// The case counts are the lengths of the jump tables and guard the table reads. A count larger
// than its table would make the switch jump to whatever word follows it.
constexpr u32 SET0_CASE_COUNT = 17;
constexpr u32 SET1_CASE_COUNT = 6;
constexpr u32 SET3_CASE_COUNT = 17;
constexpr u32 SET4_CASE_COUNT = 9;
// Written by the set 5 switch into two halfword counters on each of its calls, so they are back at
// 10 as long as set 5 runs.
constexpr u32 SET5_HOLD = 10;

}  // namespace

// 0x09b17778 resident_a_set0_switch: a0 = actor. The case blocks call their handler and leave
// through 0x09b178b4 (ra reloaded) and 0x09b178b8.
constexpr kit::frame_layout RESIDENT_A_SET0_SWITCH_FRAME{16, {{R_RA, 12}}};
// Lists the addresses inside the body at which it can be entered: the 17 case blocks, 16 bytes
// apart, and the two exit addresses. A block added to the body needs its address here as well as a
// label.
KIT_ENTRIES(resident_a_set0_switch, inner(0x09b177ac), inner(0x09b177bc), inner(0x09b177cc), inner(0x09b177dc),
            inner(0x09b177ec), inner(0x09b177fc), inner(0x09b1780c), inner(0x09b1781c), inner(0x09b1782c),
            inner(0x09b1783c), inner(0x09b1784c), inner(0x09b1785c), inner(0x09b1786c), inner(0x09b1787c),
            inner(0x09b1788c), inner(0x09b1789c), inner(0x09b178ac), inner(0x09b178b4), inner(0x09b178b8));
KIT_BODY(resident_a_set0_switch) {
  KIT_BEGIN(resident_a_set0_switch);
  // The frame is 16 bytes with ra saved at offset 12. The handler calls below overwrite ra, so the
  // exit has to load it back before returning.
  KIT_FRAME_OPEN(RESIDENT_A_SET0_SWITCH_FRAME);
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    // The action is an unsigned byte, so this one comparison covers all bad values: 17 to 255 call
    // nothing. ra is still intact on this path, and reloading it merely loads the same value.
    if (action >= SET0_CASE_COUNT) goto leave;
    // The table holds guest code addresses of four bytes each, so action 3 reads the word at
    // offset 12. The table's contents, and not the order of the blocks below, decide which handler
    // an action gets.
    KIT_JUMP(psp_load_u32(RESIDENT_A_SWITCHES_SET0_CASES + 4 * action));
  }
  KIT_LABEL(0x09b177ac);
  // a0 still holds the actor from the switch's own caller, which is why the blocks pass no actor
  // explicitly. Code added before a call must leave a0 alone.
  KIT_CALL_NOADDR(1, resident_a_set0_no_action);
  goto leave;
  KIT_LABEL(0x09b177bc);
  KIT_CALL_NOADDR(2, resident_a_set0_hold_motion1);
  goto leave;
  KIT_LABEL(0x09b177cc);
  KIT_CALL_NOADDR(3, resident_a_set0_motion50);
  goto leave;
  KIT_LABEL(0x09b177dc);
  KIT_CALL_NOADDR(4, resident_a_set0_signal_motion51);
  goto leave;
  KIT_LABEL(0x09b177ec);
  KIT_CALL_NOADDR(5, resident_a_set0_motion52_a);
  goto leave;
  KIT_LABEL(0x09b177fc);
  KIT_CALL_NOADDR(6, resident_a_set0_motion11_a);
  goto leave;
  KIT_LABEL(0x09b1780c);
  KIT_CALL_NOADDR(7, resident_a_set0_motion39_a);
  goto leave;
  KIT_LABEL(0x09b1781c);
  // One handler serves two blocks and tells them apart by a1: 0 here, 1 in the later block. a1 has
  // to be set before the call, as it otherwise holds whatever the caller left in it.
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(8, resident_a_set0_motion43_44_wait);
  goto leave;
  KIT_LABEL(0x09b1782c);
  KIT_CALL_NOADDR(9, resident_a_set0_motion39_b);
  goto leave;
  KIT_LABEL(0x09b1783c);
  KIT_CALL_NOADDR(10, resident_a_set0_motion42);
  goto leave;
  KIT_LABEL(0x09b1784c);
  KIT_CALL_NOADDR(11, resident_a_set0_motion11_b);
  goto leave;
  KIT_LABEL(0x09b1785c);
  KIT_CALL_NOADDR(12, resident_a_set0_motion12);
  goto leave;
  KIT_LABEL(0x09b1786c);
  // The same handler as in the second block, with the same arguments. The blocks remain separate
  // because each has its own address that the table can name.
  KIT_CALL_NOADDR(13, resident_a_set0_hold_motion1);
  goto leave;
  KIT_LABEL(0x09b1787c);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(14, resident_a_set0_motion43_44_wait);
  goto leave;
  KIT_LABEL(0x09b1788c);
  KIT_CALL_NOADDR(15, resident_a_set0_motion39_b);
  goto leave;
  KIT_LABEL(0x09b1789c);
  KIT_CALL_NOADDR(16, resident_a_set0_motion52_b);
  goto leave;
  KIT_LABEL(0x09b178ac);
  // A guest call returns eight bytes past its own address, so this one returns to 0x09b178b4,
  // which is the shared exit. That is why the last block needs no goto and has to stay last.
  KIT_CALL(0x09b178ac, resident_a_set0_motion52_c);  // runs on into the exit
leave:
  KIT_FRAME_RELOAD_RA();

  // Entry for a path on which ra has already been loaded: from here on only the frame is given
  // back.
  KIT_LABEL(0x09b178b8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b17ce8 resident_a_set1_switch: a0 = actor; the blocks leave through 0x09b17d74 and 0x09b17d78.
constexpr kit::frame_layout RESIDENT_A_SET1_SWITCH_FRAME{16, {{R_RA, 12}}};
// Six case blocks for six table entries, then the two exit addresses; 0x09b17d74 is where the last
// block's call returns.
KIT_ENTRIES(resident_a_set1_switch, inner(0x09b17d1c), inner(0x09b17d2c), inner(0x09b17d3c), inner(0x09b17d4c),
            inner(0x09b17d5c), inner(0x09b17d6c), inner(0x09b17d74), inner(0x09b17d78));
KIT_BODY(resident_a_set1_switch) {
  KIT_BEGIN(resident_a_set1_switch);
  KIT_FRAME_OPEN(RESIDENT_A_SET1_SWITCH_FRAME);
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    // Actions 6 and up leave the actor untouched, since the switch itself writes nothing.
    if (action >= SET1_CASE_COUNT) goto leave;
    KIT_JUMP(psp_load_u32(RESIDENT_A_SWITCHES_SET1_CASES + 4 * action));
  }
  KIT_LABEL(0x09b17d1c);
  KIT_CALL_NOADDR(1, resident_a_set1_turn_a);
  goto leave;
  KIT_LABEL(0x09b17d2c);
  KIT_CALL_NOADDR(2, resident_a_set1_face_target);
  goto leave;
  KIT_LABEL(0x09b17d3c);
  KIT_CALL_NOADDR(3, resident_a_set1_motion8);
  goto leave;
  KIT_LABEL(0x09b17d4c);
  KIT_CALL_NOADDR(4, resident_a_set1_motion9);
  goto leave;
  KIT_LABEL(0x09b17d5c);
  KIT_CALL_NOADDR(5, resident_a_set1_motion10);
  goto leave;
  KIT_LABEL(0x09b17d6c);
  // Has to stay the last block, because control falls from here into the ra reload.
  KIT_CALL(0x09b17d6c, resident_a_set1_turn_b);  // runs on into the exit
leave:
  KIT_FRAME_RELOAD_RA();

  KIT_LABEL(0x09b17d78);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b17fe0 resident_a_set2_switch: a0 = actor; action 0 or 1, by a compare chain.
constexpr kit::frame_layout RESIDENT_A_SET2_SWITCH_FRAME{16, {{R_RA, 12}}};
// This body has no inner blocks that a table could name, so it needs no entry list and opens with
// KIT_ENTER in place of KIT_BEGIN.
KIT_BODY(resident_a_set2_switch) {
  KIT_ENTER(resident_a_set2_switch);
  KIT_FRAME_OPEN(RESIDENT_A_SET2_SWITCH_FRAME);
  {
    // Read once, before any call: a handler that changes the action byte does not start a second
    // handler in the same pass. Actions above 1 call nothing.
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (action == 1) {
      KIT_CALL_NOADDR(1, resident_a_set2_leap_b);
    } else if (action == 0) {
      KIT_CALL_NOADDR(2, resident_a_set2_leap_a);
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b19848 resident_a_set3_switch: a0 = actor; the blocks leave through 0x09b19974 and 0x09b19978.
constexpr kit::frame_layout RESIDENT_A_SET3_SWITCH_FRAME{16, {{R_RA, 12}}};
// There are 16 case blocks but 17 table entries, so the actions and blocks cannot pair off one to
// one: either some entries share a block or one leads straight to an exit. Do not work out an
// action number by counting blocks.
KIT_ENTRIES(resident_a_set3_switch, inner(0x09b1987c), inner(0x09b1988c), inner(0x09b1989c), inner(0x09b198ac), inner(0x09b198bc), inner(0x09b198cc), inner(0x09b198dc), inner(0x09b198ec), inner(0x09b198fc), inner(0x09b1990c), inner(0x09b1991c), inner(0x09b1992c), inner(0x09b1993c), inner(0x09b1994c), inner(0x09b1995c), inner(0x09b1996c), inner(0x09b19974), inner(0x09b19978));
KIT_BODY(resident_a_set3_switch) {
  KIT_BEGIN(resident_a_set3_switch);
  KIT_FRAME_OPEN(RESIDENT_A_SET3_SWITCH_FRAME);
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (action >= SET3_CASE_COUNT) goto leave;
    // A valid action reaches its block only through this table, so reordering the blocks changes
    // nothing as long as their addresses stay with them.
    KIT_JUMP(psp_load_u32(RESIDENT_A_SWITCHES_SET3_CASES + 4 * action));
  }
  KIT_LABEL(0x09b1987c);
  KIT_CALL_NOADDR(1, resident_a_set3_motion22_spawn_by_kind);
  goto leave;
  KIT_LABEL(0x09b1988c);
  KIT_CALL_NOADDR(2, resident_a_set3_leap_short_by_kind);
  goto leave;
  KIT_LABEL(0x09b1989c);
  KIT_CALL_NOADDR(3, resident_a_set3_motion25_spawn_by_kind);
  goto leave;
  KIT_LABEL(0x09b198ac);
  KIT_CALL_NOADDR(4, resident_a_set3_leap_long_by_kind);
  goto leave;
  KIT_LABEL(0x09b198bc);
  KIT_CALL_NOADDR(5, resident_a_set3_leap_high_by_kind);
  goto leave;
  KIT_LABEL(0x09b198cc);
  // Two handlers in this switch take a variant in a1, and each has one block for 0 and one for 1.
  // The other handlers are called without a1 being set.
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(6, resident_a_set3_joint_spawn_9);
  goto leave;
  KIT_LABEL(0x09b198dc);
  KIT_CALL_NOADDR(7, resident_a_set3_motion22_spawn_6);
  goto leave;
  KIT_LABEL(0x09b198ec);
  KIT_CALL_NOADDR(8, resident_a_set3_leap_short);
  goto leave;
  KIT_LABEL(0x09b198fc);
  KIT_CALL_NOADDR(9, resident_a_set3_motion25_spawn_5);
  goto leave;
  KIT_LABEL(0x09b1990c);
  KIT_CALL_NOADDR(10, resident_a_set3_leap_long);
  goto leave;
  KIT_LABEL(0x09b1991c);
  KIT_CALL_NOADDR(11, resident_a_set3_leap_high);
  goto leave;
  KIT_LABEL(0x09b1992c);
  KIT_CALL_NOADDR(12, resident_a_set3_leap_aimed);
  goto leave;
  KIT_LABEL(0x09b1993c);
  KIT_CALL_NOADDR(13, resident_a_set3_motion22_spawn_12);
  goto leave;
  KIT_LABEL(0x09b1994c);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(14, resident_a_set3_joint_spawn_9);
  goto leave;
  KIT_LABEL(0x09b1995c);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(15, resident_a_set3_joint_spawn_23);
  goto leave;
  KIT_LABEL(0x09b1996c);
  // a1 is set ahead of the call as in the other variant blocks; the call then returns into the
  // reload of ra.
  reg(R_A1) = 1;
  KIT_CALL(0x09b1996c, resident_a_set3_joint_spawn_23);  // runs on into the exit
leave:
  KIT_FRAME_RELOAD_RA();

  KIT_LABEL(0x09b19978);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b1a388 resident_a_set4_switch: a0 = actor; the blocks join at 0x09b1a444 (ra reloaded)
// before the exit 0x09b1a448.
constexpr kit::frame_layout RESIDENT_A_SET4_SWITCH_FRAME{16, {{R_RA, 12}}};
// Nine case blocks match the nine table entries, followed by the join and the exit.
KIT_ENTRIES(resident_a_set4_switch, inner(0x09b1a3bc), inner(0x09b1a3cc), inner(0x09b1a3dc), inner(0x09b1a3ec), inner(0x09b1a3fc), inner(0x09b1a40c), inner(0x09b1a41c), inner(0x09b1a42c), inner(0x09b1a43c), inner(0x09b1a444), inner(0x09b1a448));
KIT_BODY(resident_a_set4_switch) {
  KIT_BEGIN(resident_a_set4_switch);
  KIT_FRAME_OPEN(RESIDENT_A_SET4_SWITCH_FRAME);
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    // This switch skips the reload for actions 9 and up and goes straight to the exit. That works
    // because no call has been made yet, so ra still holds the return address.
    if (action >= SET4_CASE_COUNT) goto out;
    KIT_JUMP(psp_load_u32(RESIDENT_A_SWITCHES_SET4_CASES + 4 * action));
  }
  KIT_LABEL(0x09b1a3bc);
  KIT_CALL_NOADDR(1, resident_a_set4_play_30);
  goto join;
  KIT_LABEL(0x09b1a3cc);
  KIT_CALL_NOADDR(2, resident_a_set4_hop_back);
  goto join;
  KIT_LABEL(0x09b1a3dc);
  KIT_CALL_NOADDR(3, resident_a_set4_hop_turn_180);
  goto join;
  KIT_LABEL(0x09b1a3ec);
  KIT_CALL_NOADDR(4, resident_a_set4_hop_turn_minus_90);
  goto join;
  KIT_LABEL(0x09b1a3fc);
  KIT_CALL_NOADDR(5, resident_a_set4_hop_turn_plus_90);
  goto join;
  KIT_LABEL(0x09b1a40c);
  KIT_CALL_NOADDR(6, resident_a_set4_play_42);
  goto join;
  KIT_LABEL(0x09b1a41c);
  KIT_CALL_NOADDR(7, resident_a_set4_rest_47);
  goto join;
  KIT_LABEL(0x09b1a42c);
  KIT_CALL_NOADDR(8, resident_a_set4_flagged_30_then_47);
  goto join;
  KIT_LABEL(0x09b1a43c);
  KIT_CALL(0x09b1a43c, resident_a_set4_play_42_spawn);  // runs on into the join
// Each block that made a call has to pass here: its call left ra pointing back into this body, and
// returning without the reload would run the code after the call again.
join:
  KIT_FRAME_RELOAD_RA();

// Reached in two ways, from the join with ra reloaded and from the range check with ra unchanged.
// In both cases only the frame is left to close.
out:
  KIT_LABEL(0x09b1a448);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b1b898 resident_a_set5_switch: a0 = actor; the scan holds first, then actions 0 to 4 by a
// compare chain.
constexpr kit::frame_layout RESIDENT_A_SET5_SWITCH_FRAME{16, {{R_RA, 12}}};
KIT_BODY(resident_a_set5_switch) {
  KIT_ENTER(resident_a_set5_switch);
  KIT_FRAME_OPEN(RESIDENT_A_SET5_SWITCH_FRAME);
  // Both halfwords are written before the action is looked at, so they also go to 10 for actions 5
  // and up, where no handler runs. A handler that needs another value can still store it, because
  // it runs afterwards.
  psp_store_u16(reg(R_A0) + GAME_ACTOR_SCAN_HOLD, SET5_HOLD);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_COUNTDOWN_698_, SET5_HOLD);
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    // Tested from 4 down to 0. The conditions exclude one another, so the order does not affect
    // which handler runs.
    if (action == 4) {
      KIT_CALL_NOADDR(1, resident_a_set5_reenter);
    } else if (action == 3) {
      KIT_CALL_NOADDR(2, resident_a_set5_vanish_hop_plus_90);
    } else if (action == 2) {
      KIT_CALL_NOADDR(3, resident_a_set5_vanish_hop_minus_90);
    } else if (action == 1) {
      KIT_CALL_NOADDR(4, resident_a_set5_vanish_hop_180);
    } else if (action == 0) {
      KIT_CALL_NOADDR(5, resident_a_set5_vanish_hop_back);
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b1c3f0 resident_a_set6_switch: a0 = actor; actions 0 to 3 by a compare chain.
constexpr kit::frame_layout RESIDENT_A_SET6_SWITCH_FRAME{16, {{R_RA, 12}}};
KIT_BODY(resident_a_set6_switch) {
  KIT_ENTER(resident_a_set6_switch);
  KIT_FRAME_OPEN(RESIDENT_A_SET6_SWITCH_FRAME);
  {
    // The handlers get the actor in a0 and keep their own step in it, so the switch holds no state
    // and picks anew on each call. Actions 4 and up do nothing.
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (action == 0) {
      KIT_CALL_NOADDR(1, resident_a_set6_walk_and_leap);
    } else if (action == 1) {
      KIT_CALL_NOADDR(2, resident_a_set6_defeat_fade);
    } else if (action == 2) {
      KIT_CALL_NOADDR(3, resident_a_set6_walk_then_wait_321);
    } else if (action == 3) {
      KIT_CALL_NOADDR(4, resident_a_set6_warp_then_wait_322);
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b1c7f8 resident_a_set7_switch: a0 = actor; actions 0 to 3 and 16 by a compare chain.
constexpr kit::frame_layout RESIDENT_A_SET7_SWITCH_FRAME{16, {{R_RA, 12}}};
KIT_BODY(resident_a_set7_switch) {
  KIT_ENTER(resident_a_set7_switch);
  KIT_FRAME_OPEN(RESIDENT_A_SET7_SWITCH_FRAME);
  {
    // The numbers have a gap: 4 to 15 match no test and fall through to the return, as do 17 and
    // up. A table would need 17 entries for these five handlers.
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (action == 0) {
      KIT_CALL_NOADDR(1, resident_a_set7_curve_leap);
    } else if (action == 1) {
      KIT_CALL_NOADDR(2, resident_a_set7_hop_forward);
    } else if (action == 2) {
      KIT_CALL_NOADDR(3, resident_a_set7_to_idle_a);
    } else if (action == 3) {
      KIT_CALL_NOADDR(4, resident_a_set7_to_idle_b);
    } else if (action == 16) {
      KIT_CALL_NOADDR(5, resident_a_set7_high_leap);
    }
  }
  // All paths meet here, with or without a call, and the saved ra is restored together with the
  // frame.
  KIT_FRAME_RETURN();
}

}  // namespace game::game_task
