// The em01 monster's frame update: the actor core's bookkeeping, the kind and area-class
// updaters, the countdown, the vitals step with its nineteen cases (each a fragment of the update
// running in its 32-byte frame), the reaction to a worn-out body part, and the closing run of the
// action dispatcher (twice when the action changed). Main thread only, while em01 holds the
// monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em01/monster/em01_area.h"
#include "game/game_task/actor_core/actor_vitals.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace game::em01 {
namespace {

using kit::reg;

// 32 bytes: s0 (the actor's own block) +4, s1 (the actor) +8, ra +12, the vitals status byte +28.
constexpr u32 UPDATE_FRAME = 32, UPDATE_S0 = 4, UPDATE_S1 = 8, UPDATE_RA = 12, STATUS_BYTE = 28;
// These bound the two jump tables: vitals results 0 to 18 and parts 0 to 7 have an entry, and
// larger values must be turned away before the table is read.
constexpr u32 VITALS_CASES = 19, PART_CASES = 8;
// The hold mark is compared for equality with 1, so other nonzero marks do not skip the updaters;
// the motion flag is tested as a single bit.
constexpr u32 SKIP_UPDATERS = 1, MOTION_FLAG_SKIP = 0x20;
constexpr u32 REQUEST_MODE = 2;
constexpr u32 AIRBORNE = 2;
constexpr u32 KIND_42 = 42, WORN_PART = 3;

// Reads s1 on each use, so it is valid only once s1 holds the actor. The inner entries skip the
// code that sets s1 and depend on it being in place already.
inline u32 me() { return kit::reg(R_S1); }
inline u32 u8_at(u32 field) { return psp_load_u8(me() + field); }
// Kinds 1, 37 and 42 take a different set of updaters in area classes 28, 26 and 2.
inline bool special_kind() {
  const u32 k = u8_at(GAME_ACTOR_KIND_BYTE);
  return k == 1 || k == 42 || k == 37;
}
// Both bytes must match. The cases use this to leave an action that is already running alone
// instead of requesting it again.
inline bool in_action(u32 g, u32 n) {
  return u8_at(GAME_ACTOR_ACTION_SET) == g && u8_at(GAME_ACTOR_ACTION_NUMBER) == n;
}
// Kind 42 with the coin of the action seed up.
inline bool kind42_coin() {
  // The coin is the seed's lowest bit: for kind 42 a seed of 7 gives true and 8 gives false, and
  // for other kinds the result is false whatever the seed.
  return u8_at(GAME_ACTOR_KIND_BYTE) == KIND_42 && (psp_load_u16(me() + GAME_ACTOR_ACTION_SEED) & 1) != 0;
}

}  // namespace
}  // namespace game::em01

namespace game::em01 {

// 0x09d29a48 em01_frame_update: the vitals cases run in its frame with s1 = the actor and s0 =
// its block: 0x09d29d24 group 5, 0x09d29d98 (4, 12), 0x09d29ddc (4, 8) with 0x09d29de0 its test of
// the number, 0x09d29e20 (4, 11), 0x09d29ec0 (0, 27), 0x09d29fa4 (0, 29), 0x09d2a074 by the action
// number, 0x09d2a16c (4, 4), 0x09d2a190 by the recorded part with its continuations 0x09d2a1e8,
// 0x09d2a208 and 0x09d2a228 (a3 = 2), and 0x09d2a248, which takes the part in v0 into
// em01_part_reaction (0x09d2a24c, v0 = a0 = the worn-out part). The cases 0x09d2a3a4 (4, 0),
// 0x09d2a3d4 (4, 20) and 0x09d2a474 (4, 23) follow it. Every case ends in em01_reaction_tail
// (0x09d2a498: a0 = the actor), which runs on into the update's end em01_frame_update_end
// (0x09d2a49c): the action dispatch, then the frame is released.
constexpr kit::frame_layout FRAME_UPDATE_FRAME_RA_S0_S1{
    UPDATE_FRAME, {{R_RA, UPDATE_RA}, {R_S1, UPDATE_S1}, {R_S0, UPDATE_S0}}};
// Each inner address has a matching label in the body and must stay in step with it. Entering at
// one skips the frame opening, so the 32-byte frame must already be open with the actor in s1.
KIT_ENTRIES(em01_frame_update, inner(0x09d29d24), inner(0x09d29d98), inner(0x09d29ddc), inner(0x09d29de0),
            inner(0x09d29e20), inner(0x09d29ec0), inner(0x09d29fa4), inner(0x09d2a074), inner(0x09d2a16c),
            inner(0x09d2a190), inner(0x09d2a1e8), inner(0x09d2a208), inner(0x09d2a228), inner(0x09d2a248),
            inner(0x09d2a24c), inner(0x09d2a3a4), inner(0x09d2a3d4), inner(0x09d2a474), inner(0x09d2a498),
            inner(0x09d2a49c));
// The low byte of the vitals result picks one case, and a case requests at most one action change
// before going to the shared tail. The dispatcher runs after that, so a reaction chosen here is in
// place before the action code runs in the same update.
KIT_BODY(em01_frame_update) {
  KIT_BEGIN(em01_frame_update);
  KIT_FRAME_OPEN(FRAME_UPDATE_FRAME_RA_S0_S1);
  // The actor moves to s1 because a0 is reloaded for call after call, while s1 is preserved across
  // them.
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_status_tick, me());
  KIT_CALL_NOADDR_WITH(2, game_task::actor_update_state_flags_a, me());
  KIT_CALL_NOADDR_WITH(3, game_task::actor_kind_hp_fraction, me());
  // Either condition skips the area-class updaters alone; the countdown, the vitals step and the
  // dispatch below still run.
  if (u8_at(GAME_ACTOR_HOLD_MARK_B) != SKIP_UPDATERS &&
      (psp_load_u32(me() + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_SKIP) == 0) {
    // An area class without a branch here, such as 1 or 7, runs none of these updaters. The
    // branches differ in the order of the calls as well as in their choice: class 6 updates the
    // player link last, class 26 before the kind flags.
    const u32 c = area::area_class();
    if (c == 28) {
      // The condition covers this one call; the adjustment after it runs for special kinds too.
      if (!special_kind()) KIT_CALL_NOADDR_WITH(4, game_task::actor_kind_flags_1323_update, me());
      KIT_CALL_NOADDR_WITH(5, game_task::actor_adjust_1172_by_kind, me());
    } else if (c == 26) {
      if (special_kind()) {
        KIT_CALL_NOADDR_WITH(6, game_task::actor_update_byte_1350, me());
        KIT_CALL_NOADDR_WITH(7, game_task::actor_player_link_update, me());
        KIT_CALL_NOADDR_WITH(8, game_task::actor_kind_flags_1323_update, me());
        KIT_CALL_NOADDR_WITH(9, game_task::actor_adjust_1172_by_kind, me());
        KIT_CALL_NOADDR_WITH(10, game_task::actor_kind_table_update, me());
      } else {
        KIT_CALL_NOADDR_WITH(11, game_task::actor_player_link_update, me());
        KIT_CALL_NOADDR_WITH(12, game_task::actor_kind_flags_1323_update, me());
        KIT_CALL_NOADDR_WITH(13, game_task::actor_adjust_1172_1324_by_kind, me());
      }
    } else if (c == 4 || c == 3) {
      // Class 3 is class 4 with the player link updated first.
      if (c == 3) KIT_CALL_NOADDR_WITH(14, game_task::actor_player_link_update, me());
      KIT_CALL_NOADDR_WITH(15, game_task::actor_update_byte_1350, me());
      KIT_CALL_NOADDR_WITH(16, game_task::actor_kind_flags_1323_update, me());
      KIT_CALL_NOADDR_WITH(17, game_task::actor_adjust_1172_by_kind, me());
    } else if (c == 6) {
      KIT_CALL_NOADDR_WITH(18, game_task::actor_update_byte_1350, me());
      KIT_CALL_NOADDR_WITH(19, game_task::actor_kind_flags_1323_update, me());
      KIT_CALL_NOADDR_WITH(20, game_task::actor_adjust_1172_1324_by_kind, me());
      KIT_CALL_NOADDR_WITH(21, game_task::actor_kind_table_update, me());
      KIT_CALL_NOADDR_WITH(22, game_task::actor_player_link_update, me());
    } else if (c == 5) {
      KIT_CALL_NOADDR_WITH(23, game_task::actor_update_byte_1350, me());
    } else if (c == 2) {
      // Class 2 splits on the adjacency key: any value but 1 takes the full list whatever the
      // kind, and with 1 the kind decides between two shorter lists.
      if (u8_at(GAME_ACTOR_ADJACENCY_KEY) != 1) {
        KIT_CALL_NOADDR_WITH(24, game_task::actor_update_byte_1350, me());
        KIT_CALL_NOADDR_WITH(25, game_task::actor_kind_flags_1323_update, me());
        KIT_CALL_NOADDR_WITH(26, game_task::actor_adjust_1172_1324_by_kind, me());
        KIT_CALL_NOADDR_WITH(27, game_task::actor_kind_table_update, me());
      } else if (special_kind()) {
        KIT_CALL_NOADDR_WITH(28, game_task::actor_update_byte_1350, me());
        KIT_CALL_NOADDR_WITH(29, game_task::actor_kind_table_update, me());
        KIT_CALL_NOADDR_WITH(30, game_task::actor_adjust_1172_by_kind, me());
      } else {
        KIT_CALL_NOADDR_WITH(31, game_task::actor_kind_flags_1323_update, me());
        KIT_CALL_NOADDR_WITH(32, game_task::actor_adjust_1172_by_kind, me());
      }
    }
  }
  {
    const u32 left = psp_load_u16(me() + EM01_MONSTER_TOUCHDOWN_TIME);
    // The countdown stops at 0. Without the test, a value of 0 would wrap to 65535 and start a
    // long false count.
    if (left != 0) psp_store_u16(me() + EM01_MONSTER_TOUCHDOWN_TIME, kit::sub(left, 1) & 0xFFFF);
  }
  reg(R_A0) = me();
  // The vitals step receives the address of a byte in this frame, at sp + 28. The case at
  // 0x09d29d98 passes the same address on, so the frame must stay open and the byte untouched
  // until then.
  reg(R_A1) = kit::add(reg(R_SP), STATUS_BYTE);
  KIT_CALL_NOADDR(33, game_task::actor_update_vitals);
  // A result of 19 or more has no case. It jumps past the tail, which would have loaded a0, so a0
  // is loaded here for the first call after finish.
  if ((reg(R_V0) & 0xFF) >= VITALS_CASES) {
    reg(R_A0) = me();
    goto finish;
  }
  // Just the low byte counts: a result of 0x105 selects entry 5, the word 20 bytes into the table.
  KIT_JUMP(psp_load_u32(EM01_VITALS_CASES + 4 * (reg(R_V0) & 0xFF)));

  KIT_LABEL(0x09d29d24);
  // Being airborne outranks the special down state: (5, 2) when airborne, otherwise (5, 1) when
  // down, otherwise (5, 0).
  if (u8_at(GAME_ACTOR_GROUND) == AIRBORNE) {
    MONSTER_CHANGE_ACTION_NOADDR(34, me(), 5, 2, REQUEST_MODE);
  } else if (u8_at(GAME_ACTOR_SPECIAL_DOWN) != 0) {
    MONSTER_CHANGE_ACTION_NOADDR(35, me(), 5, 1, REQUEST_MODE);
  } else {
    MONSTER_CHANGE_ACTION_NOADDR(36, me(), 5, 0, REQUEST_MODE);
  }
  goto tail;

  KIT_LABEL(0x09d29d98);
  // While the special down state is set the case does nothing at all: the gauge, the slots and the
  // action keep their values.
  if (u8_at(GAME_ACTOR_SPECIAL_DOWN) == 0) {
    reg(R_A0) = me();
    reg(R_A1) = kit::add(reg(R_SP), STATUS_BYTE);
    KIT_CALL_NOADDR(37, game_task::actor_gauge_1914_set);
    KIT_CALL_NOADDR_WITH(38, game_task::actor_set_slot_triple, me());
    MONSTER_CHANGE_ACTION_NOADDR(39, me(), 4, 12, REQUEST_MODE);
  }
  goto tail;

  KIT_LABEL(0x09d29ddc);
  // The label below expects the action set in v0, so it is loaded before that point; code entering
  // at 0x09d29de0 must bring it along.
  reg(R_V0) = u8_at(GAME_ACTOR_ACTION_SET);
  KIT_LABEL(0x09d29de0);
  if (!(reg(R_V0) == 4 && u8_at(GAME_ACTOR_ACTION_NUMBER) == 8)) MONSTER_CHANGE_ACTION_NOADDR(40, me(), 4, 8, REQUEST_MODE);
  goto tail;

  KIT_LABEL(0x09d29e20);
  // In the special down state the timer is reset and (4, 14) requested each time, even if it is
  // running. Otherwise a running (4, 11) or (4, 8) is left alone, its step timer included.
  if (u8_at(GAME_ACTOR_SPECIAL_DOWN) != 0) {
    KIT_CALL_NOADDR_WITH(41, game_task::actor_reset_step_timer_a, me());
    MONSTER_CHANGE_ACTION_NOADDR(42, me(), 4, 14, REQUEST_MODE);
  } else if (!in_action(4, 11) && !in_action(4, 8)) {
    KIT_CALL_NOADDR_WITH(43, game_task::actor_reset_step_timer_a, me());
    MONSTER_CHANGE_ACTION_NOADDR(44, me(), 4, 11, REQUEST_MODE);
  }
  goto tail;

  KIT_LABEL(0x09d29ec0);
  KIT_CALL_NOADDR_WITH(45, game_task::actor_test_bytes_1520_1522, me());
  // A test result of 1 leads to action set 6, number 4 when specially down and 5 otherwise, with
  // no check of the running action. Any other result requests (0, 27) unless that or (4, 8) is
  // running.
  if ((reg(R_V0) & 0xFF) == 1) {
    KIT_CALL_NOADDR_WITH(46, game_task::actor_reset_step_timer_e, me());
    if (u8_at(GAME_ACTOR_SPECIAL_DOWN) != 0) {
      MONSTER_CHANGE_ACTION_NOADDR(47, me(), 6, 4, REQUEST_MODE);
    } else {
      MONSTER_CHANGE_ACTION_NOADDR(48, me(), 6, 5, REQUEST_MODE);
    }
  } else if (!in_action(0, 27) && !in_action(4, 8)) {
    KIT_CALL_NOADDR_WITH(49, game_task::actor_reset_step_timer_e, me());
    MONSTER_CHANGE_ACTION_NOADDR(50, me(), 0, 27, REQUEST_MODE);
  }
  goto tail;

  KIT_LABEL(0x09d29fa4);
  if (u8_at(GAME_ACTOR_SPECIAL_DOWN) != 0) {
    KIT_CALL_NOADDR_WITH(51, game_task::actor_reset_step_timer_c, me());
    // The last two branches both request (0, 20). With a nonzero counter it is requested again
    // even while running; with a zero counter a running (0, 20) or (4, 8) is kept.
    MONSTER_CHANGE_ACTION_NOADDR(52, me(), 0, 29, REQUEST_MODE);
  } else if (u8_at(GAME_ACTOR_COUNTER_1522) != 0) {
    KIT_CALL_NOADDR_WITH(53, game_task::actor_reset_step_timer_c, me());
    MONSTER_CHANGE_ACTION_NOADDR(54, me(), 0, 20, REQUEST_MODE);
  } else if (!in_action(0, 20) && !in_action(4, 8)) {
    KIT_CALL_NOADDR_WITH(55, game_task::actor_reset_step_timer_c, me());
    MONSTER_CHANGE_ACTION_NOADDR(56, me(), 0, 20, REQUEST_MODE);
  }
  goto tail;

  KIT_LABEL(0x09d2a074);
  {
    // The number is read once, before any change can alter it, and the action set is not checked.
    // For example, 31 leads to (4, 19) and 20 to (0, 24). A number not listed changes nothing, and
    // the end flag keeps its value.
    const u32 n = u8_at(GAME_ACTOR_ACTION_NUMBER);
    if (n == 31) {
      MONSTER_CHANGE_ACTION_NOADDR(57, me(), 4, 19, REQUEST_MODE);
      // Cleared after the change request, so the flag is 0 whatever the request did to it.
      psp_store_u8(me() + GAME_ACTOR_ACTION_END_FLAG, 0);
    } else if (n == 29) {
      MONSTER_CHANGE_ACTION_NOADDR(58, me(), 4, 18, REQUEST_MODE);
      psp_store_u8(me() + GAME_ACTOR_ACTION_END_FLAG, 0);
    } else if (n == 27) {
      MONSTER_CHANGE_ACTION_NOADDR(59, me(), 0, 28, REQUEST_MODE);
      psp_store_u8(me() + GAME_ACTOR_ACTION_END_FLAG, 0);
    } else if (n == 20) {
      MONSTER_CHANGE_ACTION_NOADDR(60, me(), 0, 24, REQUEST_MODE);
      psp_store_u8(me() + GAME_ACTOR_ACTION_END_FLAG, 0);
    } else if (n == 18) {
      MONSTER_CHANGE_ACTION_NOADDR(61, me(), 0, 23, REQUEST_MODE);
      psp_store_u8(me() + GAME_ACTOR_ACTION_END_FLAG, 0);
      reg(R_A0) = me();
      // The halfword is sign-extended before it is passed on: 0xFFFB would arrive as -5, not
      // 65531.
      reg(R_A1) = kit::sext16(psp_load_u16(me() + GAME_ACTOR_HP_BRACKET));
      KIT_CALL_NOADDR(62, game_task::actor_add_damage_points);
    }
  }
  goto tail;

  KIT_LABEL(0x09d2a16c);
  MONSTER_CHANGE_ACTION_NOADDR(63, me(), 4, 4, REQUEST_MODE);
  goto tail;

  KIT_LABEL(0x09d2a190);
  // Set before the jump because the continuations below pass a3 on as the request mode, and the
  // one at 0x09d2a208 also takes its action number from it.
  reg(R_A3) = REQUEST_MODE;
  if (u8_at(GAME_ACTOR_GROUND) == AIRBORNE) {
    MONSTER_CHANGE_ACTION_NOADDR(64, me(), 4, 8, REQUEST_MODE);
    goto tail;
  }
  reg(R_A0) = u8_at(GAME_ACTOR_RECORDED_PART);
  // Parts 0 to 7 go through the table. Larger ones skip it and enter the part reaction directly,
  // which needs the part in v0.
  if (reg(R_A0) < PART_CASES) KIT_JUMP(psp_load_u32(EM01_PART_CASES + 4 * reg(R_A0)));
  reg(R_V0) = reg(R_A0);
  goto part_reaction;

  KIT_LABEL(0x09d2a1e8);
  reg(R_A0) = me();
  reg(R_A1) = 4;
  reg(R_A2) = 0;
  // The actor's first word points to its function table, where the action change is looked up.
  // Only a0 to a2 are set here; the mode in a3 is still the 2 from the start of the case.
  KIT_CALL_TO_NOADDR(65, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
  goto tail;

  KIT_LABEL(0x09d2a208);
  reg(R_A0) = me();
  reg(R_A1) = 4;
  // The 2 held in a3 serves as the action number too, so this requests (4, 2).
  reg(R_A2) = reg(R_A3);
  KIT_CALL_TO_NOADDR(66, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
  goto tail;

  KIT_LABEL(0x09d2a228);
  reg(R_A0) = me();
  reg(R_A1) = 4;
  reg(R_A2) = 3;
  KIT_CALL_TO_NOADDR(67, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
  goto tail;

  KIT_LABEL(0x09d2a248);
  // The reaction below indexes the gauges with v0, so the part has to be moved there first.
  reg(R_V0) = reg(R_A0) & 0xFF;
part_reaction:
  KIT_LABEL(0x09d2a24c);  // em01_part_reaction: v0 = a0 = the worn-out part
  {
    // The gauges lie one after another in the actor, so part 3 is found three gauge sizes past the
    // first.
    const u32 breaks = psp_load_u8(me() + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_SIZE * reg(R_V0) +
                                   ACTOR_DAMAGE_GAUGE_BREAKS);
    // With 0 or 1 breaks, any part gets (4, 1). From 2 on, part 3 gets 16 and the others 5; for
    // kind 42 with an odd seed these become 24 and 6.
    if (breaks < 2) {
      MONSTER_CHANGE_ACTION_NOADDR(68, me(), 4, 1, REQUEST_MODE);
    } else if (reg(R_V0) == WORN_PART) {
      MONSTER_CHANGE_ACTION_NOADDR(69, me(), 4, kind42_coin() ? 24 : 16, REQUEST_MODE);
    } else {
      MONSTER_CHANGE_ACTION_NOADDR(70, me(), 4, kind42_coin() ? 6 : 5, REQUEST_MODE);
    }
  }
  goto tail;

  KIT_LABEL(0x09d2a3a4);
  if (u8_at(GAME_ACTOR_GROUND) != AIRBORNE) MONSTER_CHANGE_ACTION_NOADDR(71, me(), 4, 0, REQUEST_MODE);
  // Outside the condition above: the end flag is cleared even when the actor is airborne and no
  // action is requested.
  psp_store_u8(me() + GAME_ACTOR_ACTION_END_FLAG, 0);
  goto tail;

  KIT_LABEL(0x09d2a3d4);
  // Special down requests (4, 21) each time with a timer reset. Otherwise a running (4, 20) or (4,
  // 8) continues with its timer as it was.
  if (u8_at(GAME_ACTOR_SPECIAL_DOWN) != 0) {
    KIT_CALL_NOADDR_WITH(72, game_task::actor_reset_step_timer_b, me());
    MONSTER_CHANGE_ACTION_NOADDR(73, me(), 4, 21, REQUEST_MODE);
  } else if (!in_action(4, 20) && !in_action(4, 8)) {
    KIT_CALL_NOADDR_WITH(74, game_task::actor_reset_step_timer_b, me());
    MONSTER_CHANGE_ACTION_NOADDR(75, me(), 4, 20, REQUEST_MODE);
  }
  goto tail;

  KIT_LABEL(0x09d2a474);
  // No check of the running action here, so (4, 23) is requested and its timer reset each time
  // this case comes up. Control then runs on into the tail.
  KIT_CALL_NOADDR_WITH(76, game_task::actor_reset_step_timer_d, me());
  MONSTER_CHANGE_ACTION_NOADDR(77, me(), 4, 23, REQUEST_MODE);

tail:
  KIT_LABEL(0x09d2a498);  // em01_reaction_tail: every case ends here
  // The first call after finish takes the actor in a0, and the cases leave other values there.
  reg(R_A0) = me();
finish:
  KIT_LABEL(0x09d2a49c);  // em01_frame_update_end: a1 is left as the last call left it
  KIT_CALL_NOADDR(78, game_task::actor_countdown_1912_tick);
  KIT_CALL_NOADDR_WITH(79, game_task::actor_clear_bytes_975_1555, me());
  reg(R_A0) = me();
  KIT_CALL_NOADDR(80, em01_top_action_dispatch);
  // A changed action gets its first run in this same update. The flag is cleared after the second
  // run, so a change made during that run does not cause a third.
  if (u8_at(GAME_ACTOR_ACTION_CHANGED) != 0) {
    reg(R_A0) = me();
    KIT_CALL_NOADDR(81, em01_top_action_dispatch);
    psp_store_u8(me() + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  // Tested after the dispatch, so it sees the action set as the dispatcher left it. The lockout is
  // written as 2 again on each update in which both conditions hold, and is not touched here
  // otherwise.
  if (u8_at(GAME_ACTOR_ACTION_SET) == 2 && kit::sext8(psp_load_u8(me() + EM01_MONSTER_MOVE_FLAG)) == 1)
    psp_store_u8(me() + GAME_ACTOR_HIT_LOCKOUT, 2);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em01
