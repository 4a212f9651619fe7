// The em15 dispatchers of action groups 4 to 7: groups 4 and 6 jump through the overlay's case
// tables to case entries that call one handler each and share one return; groups 5 and 7 pick by
// comparisons and pass the index in a1. Each keeps one 16-byte frame with ra at +12.
// Main thread only, while em15 is switched in.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em15.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em15/globals.h"

namespace game::em15 {
namespace {

// Sends an actor to the one handler that its action number selects. The actor stays in a0
// throughout, and a1 carries whatever the chosen path put there: the case table's address, a fixed
// variant, or the action number itself. The table dispatchers check the number, load a1 and jump
// to the case entry found in guest memory, so the order of the entries below says nothing about
// which number reaches them. A number without a handler goes straight to the return with no call
// made.
constexpr u32 GROUP4_COUNT = 22;
// Both counts are the lengths of tables in guest memory and must match them, since an index below
// the count is used without a further check.
constexpr u32 GROUP6_COUNT = 6;

}  // namespace

// 0x09d27650 em15_sub_action_switch_b
KIT_ENTRIES(em15_sub_action_switch_b, inner(0x09d27684), inner(0x09d27694), inner(0x09d276a4), inner(0x09d276b4),
            inner(0x09d276c4), inner(0x09d276d4), inner(0x09d276e4), inner(0x09d276f4), inner(0x09d27704),
            inner(0x09d27714), inner(0x09d27724), inner(0x09d27734), inner(0x09d27744), inner(0x09d27754),
            inner(0x09d27764), inner(0x09d27774), inner(0x09d27784), inner(0x09d27794), inner(0x09d277a4),
            resume(0x09d277ac), inner(0x09d277b0));
// The switches' frame: ra at +12.
constexpr kit::frame_layout SWITCH_LAYOUT{16, {{R_RA, 12}}};
// The table has 22 slots but only 19 entries here make a call, so numbers and calling entries
// cannot pair off one to one.
KIT_BODY(em15_sub_action_switch_b) {
  KIT_BEGIN(em15_sub_action_switch_b);
  KIT_FRAME_OPEN(SWITCH_LAYOUT);
  {
    const u32 index = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    // The index is an unsigned byte, so this one test bounds it: 21 is the last number that reads
    // the table.
    if (index >= GROUP4_COUNT) {
      // The jump lands just behind the shared return's own reload of ra, so ra must be reloaded
      // here or the function would return through a stale value.
      KIT_FRAME_RELOAD_RA();
      KIT_JUMP(0x09d277b0);
    }
    // Must be set before the jump: entries that load no variant pass this address on to their
    // handler in a1.
    reg(R_A1) = EM15_GROUP4_CASES;
    KIT_JUMP(psp_load_u32(EM15_GROUP4_CASES + 4 * index));
  }
  KIT_LABEL(0x09d27684);
  KIT_CALL_NOADDR(1, em15_action_motion60_to_idle);
  // The shared return begins at the resume point of the last call, 8 bytes after 0x09d277a4: the
  // call and its delay slot.
  KIT_JUMP(0x09d277ac);
  KIT_LABEL(0x09d27694);
  KIT_CALL_NOADDR(2, em15_action_drop_from_upper_b);
  KIT_JUMP(0x09d277ac);
  KIT_LABEL(0x09d276a4);
  KIT_CALL_NOADDR(3, em15_action_motion63_to_idle);
  KIT_JUMP(0x09d277ac);
  KIT_LABEL(0x09d276b4);
  KIT_CALL_NOADDR(4, em15_action_motion64_to_idle);
  KIT_JUMP(0x09d277ac);
  KIT_LABEL(0x09d276c4);
  // The held motion sequence is reached from four entries that differ only in this variant, 0 to
  // 3.
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(5, em15_action_held_motion_sequence);
  KIT_JUMP(0x09d277ac);
  KIT_LABEL(0x09d276d4);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(6, em15_action_held_motion_sequence);
  KIT_JUMP(0x09d277ac);
  KIT_LABEL(0x09d276e4);
  KIT_CALL_NOADDR(7, em15_action_fall_to_ground);
  KIT_JUMP(0x09d277ac);
  KIT_LABEL(0x09d276f4);
  // Three entries call this handler with the same a0 and a1, so it can tell them apart only by the
  // actor's own state.
  KIT_CALL_NOADDR(8, em15_action_looped_motion96_to_2_23);
  KIT_JUMP(0x09d277ac);
  KIT_LABEL(0x09d27704);
  KIT_CALL_NOADDR(9, em15_action_timed_motion76_to_0_22);
  KIT_JUMP(0x09d277ac);
  KIT_LABEL(0x09d27714);
  KIT_CALL_NOADDR(10, em15_action_motion95_to_4_13);
  KIT_JUMP(0x09d277ac);
  KIT_LABEL(0x09d27724);
  KIT_CALL_NOADDR(11, em15_action_looped_motion96_to_2_23);
  KIT_JUMP(0x09d277ac);
  KIT_LABEL(0x09d27734);
  // Variant 0; the entry at 0x09d27794 calls the same handler with 1.
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(12, em15_action_timed_motion97_to_4);
  KIT_JUMP(0x09d277ac);
  KIT_LABEL(0x09d27744);
  KIT_CALL_NOADDR(13, em15_action_motion98_to_4_13);
  KIT_JUMP(0x09d277ac);
  KIT_LABEL(0x09d27754);
  KIT_CALL_NOADDR(14, em15_action_motion98_to_4_13);
  KIT_JUMP(0x09d277ac);
  KIT_LABEL(0x09d27764);
  KIT_CALL_NOADDR(15, em15_action_flag_pose_to_0_33);
  KIT_JUMP(0x09d277ac);
  KIT_LABEL(0x09d27774);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(16, em15_action_held_motion_sequence);
  KIT_JUMP(0x09d277ac);
  KIT_LABEL(0x09d27784);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(17, em15_action_held_motion_sequence);
  KIT_JUMP(0x09d277ac);
  KIT_LABEL(0x09d27794);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(18, em15_action_timed_motion97_to_4);
  KIT_JUMP(0x09d277ac);
  KIT_LABEL(0x09d277a4);
  // This entry has no jump, so it must stay last, directly before the reload of ra.
  KIT_CALL(0x09d277a4, em15_action_looped_motion96_to_2_23);  // runs on into the shared return
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d277b0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d277b8 em15_sub_action_switch_c
// The index stays in a1 for the handler; compared with 3, 2, 1 and 0 in that order.
constexpr kit::frame_layout FRAME_16_RA{16, {{R_RA, 12}}};
KIT_BODY(em15_sub_action_switch_c) {
  KIT_BEGIN(em15_sub_action_switch_c);
  KIT_FRAME_OPEN(FRAME_16_RA);
  reg(R_A1) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  // The else-if chain matters: a handler may change a1, and separate tests could then run a second
  // handler in the same call. A number above 3 matches nothing and only returns.
  if (reg(R_A1) == 3) {
    KIT_CALL_NOADDR(1, em15_action_area_entry_choice);
  } else if (reg(R_A1) == 2) {
    KIT_CALL_NOADDR(2, em15_action_fall_hold_linked);
  } else if (reg(R_A1) == 1) {
    KIT_CALL_NOADDR(3, em15_action_hold_linked_b);
  } else if (reg(R_A1) == 0) {
    KIT_CALL_NOADDR(4, em15_action_hold_linked_a);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d27840 em15_sub_action_switch_d
KIT_ENTRIES(em15_sub_action_switch_d, inner(0x09d27874), inner(0x09d27884), inner(0x09d27894), inner(0x09d278a4),
            inner(0x09d278b4), inner(0x09d278c4), resume(0x09d278cc), inner(0x09d278d0));
// Works like em15_sub_action_switch_b, with 6 slots, its own table and no fixed variants, so each
// handler receives the table's address in a1.
KIT_BODY(em15_sub_action_switch_d) {
  KIT_BEGIN(em15_sub_action_switch_d);
  KIT_FRAME_OPEN(SWITCH_LAYOUT);
  {
    const u32 index = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (index >= GROUP6_COUNT) {
      // As in the group 4 switch, the jump skips the shared reload of ra, so it is done here.
      KIT_FRAME_RELOAD_RA();
      KIT_JUMP(0x09d278d0);
    }
    reg(R_A1) = EM15_GROUP6_CASES;
    KIT_JUMP(psp_load_u32(EM15_GROUP6_CASES + 4 * index));
  }
  KIT_LABEL(0x09d27874);
  KIT_CALL_NOADDR(1, em15_action_scripted_entrance);
  KIT_JUMP(0x09d278cc);
  KIT_LABEL(0x09d27884);
  // Four entries share this handler with equal arguments; only the actor's state separates them.
  KIT_CALL_NOADDR(2, em15_action_hold_emit);
  KIT_JUMP(0x09d278cc);
  KIT_LABEL(0x09d27894);
  KIT_CALL_NOADDR(3, em15_action_hold_emit);
  KIT_JUMP(0x09d278cc);
  KIT_LABEL(0x09d278a4);
  KIT_CALL_NOADDR(4, em15_action_hold_emit);
  KIT_JUMP(0x09d278cc);
  KIT_LABEL(0x09d278b4);
  KIT_CALL_NOADDR(5, em15_action_hold_emit);
  KIT_JUMP(0x09d278cc);
  KIT_LABEL(0x09d278c4);
  KIT_CALL(0x09d278c4, em15_action_hold_plain);  // runs on into the shared return
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d278d0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d278d8 em15_sub_action_switch_e
// The index stays in a1 for the handler.
KIT_BODY(em15_sub_action_switch_e) {
  KIT_BEGIN(em15_sub_action_switch_e);
  KIT_FRAME_OPEN(FRAME_16_RA);
  reg(R_A1) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  // Only 16 and 0 have handlers; 1 to 15 and 17 upwards fall through to the return.
  if (reg(R_A1) == 16) {
    KIT_CALL_NOADDR(1, em15_action_descend_timed_to_idle);
  } else if (reg(R_A1) == 0) {
    KIT_CALL_NOADDR(2, em15_action_descend_timed_to_3_13);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em15
