// ResidentActorA's per-update behaviour: the special-area holds, the class countdown, the
// accumulator feed, the range mark against the task's list of actor records, the vitals step
// with its reaction handlers (entered through the game's table inside the update's frame), the
// listing of the actor's own record and the run of the current action through the action-set
// switch (resident_a_run_action_set_routine). Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_targets/actor_steps.h"
#include "game/game_task/task_core/area_ids.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/resident_actor_p.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

// Number of words in the reaction table; a vitals code of 19 or more skips the jump and goes
// straight to the tail.
constexpr u32 REACTION_COUNT = 19;
// Compared with the remapped area id, so an alias of one of these counts and an id that is
// remapped elsewhere does not.
constexpr u32 SPECIAL_AREAS[] = {148, 196, 221};
constexpr u32 HOLD_VALUE = 10;
constexpr u32 FEEDING_STATUS = 1;
constexpr u32 FEED_MOTION_BIT = 0x20;  // in GAME_ACTOR_MOTION_FLAGS
// Applied to a signed 16-bit value and truncated toward zero: 3600 gives 2, 1799 gives 0 and -1801
// gives -1.
constexpr s32 FEED_DIVISOR = 1800;
constexpr u32 RANGE_CHECKS = 4;
constexpr u32 RANGE_MARKED = 0x04;  // in GAME_ACTOR_EVENTS_PENDING
// The state only moves forward here: NOT_LISTED to LISTED to DONE, or straight to DONE through the
// range mark. Nothing in the update sets it back, so an actor lists its record at most once per
// reset of this byte.
constexpr u32 NOT_LISTED = 0, LISTED = 1, DONE = 2;
constexpr f32 LISTED_SCALE = 1.0f, LISTED_RADIUS = 3000.0f;
constexpr u32 LISTED_KIND = 1;
constexpr u32 REACTION_MODE = 2;
constexpr u32 THROWN_POSTURE = 2;

// The update's 48-byte frame (the guest gives no layout): the vitals step's scratch byte at +16,
// s0 (the vitals code) +32, s1 (the class block) +36, s2 (the actor) +40, ra +44.
constexpr u32 FRAME = 48, SCRATCH = 16, S0_SLOT = 32, S1_SLOT = 36, S2_SLOT = 40, RA_SLOT = 44;

// AREA_NONE is returned as it is, without going through the alias lookup.
u32 remapped_area(u32 actor) {
  const u32 id = psp_load_u16(actor + GAME_ACTOR_AREA);
  return id == AREA_NONE ? id : area_canonical_id(id);
}
bool action_is(u32 actor, u32 set, u32 number) {
  return psp_load_u8(actor + GAME_ACTOR_ACTION_SET) == set && psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER) == number;
}
// Must run before the entry is handed to the list, which gets its address. The area is stored as
// the raw id, not the remapped one.
void fill_listed_entry(u32 actor) {
  // Copies the three position floats as words, so their bits are unchanged.
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_u32(actor + RESIDENT_ACTOR_P_LISTED_ENTRY + i, psp_load_u32(actor + GAME_ACTOR_POSITION + i));
  }
  psp_store_float(actor + RESIDENT_ACTOR_P_LISTED_SCALE, LISTED_SCALE);
  psp_store_float(actor + RESIDENT_ACTOR_P_LISTED_RADIUS, LISTED_RADIUS);
  psp_store_u8(actor + RESIDENT_ACTOR_P_LISTED_KIND, LISTED_KIND);
  psp_store_u16(actor + RESIDENT_ACTOR_P_LISTED_AREA, psp_load_u16(actor + GAME_ACTOR_AREA));
}

}  // namespace

// The change-action method of the actor in s2 with (SET, NUMBER, mode 2).
#define RESAB_REACT(n, SET, NUMBER)                                                         \
  do {                                                                                      \
    reg(R_A0) = reg(R_S2);                                                                  \
    reg(R_A1) = (SET);                                                                      \
    reg(R_A2) = (NUMBER);                                                                   \
    reg(R_A3) = REACTION_MODE;                                                              \
    KIT_CALL_TO_NOADDR(n, ::game::game_task::action_step::change_action_method(reg(R_S2))); \
  } while (0)

// A handler's end: the vitals code back in v0, on into the tail.
#define RESAB_TO_TAIL()    \
  reg(R_V0) = reg(R_S0);   \
  goto tail

// 0x09af7880 resident_a_behaviour_update: a0 = actor. The handlers 0x09af7bbc..0x09af7e08 are the
// targets of the vitals table and 0x09af7e0c is the tail (v0 = the vitals code); all run in this
// frame and return to the update's caller.
constexpr kit::frame_layout RESIDENT_A_BEHAVIOUR_UPDATE_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S2, S2_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
// Each inner address has a KIT_LABEL in the body below. The two sets have to stay equal, since the
// vitals table jumps by these numbers.
KIT_ENTRIES(resident_a_behaviour_update, inner(0x09af7bbc), inner(0x09af7be0), inner(0x09af7c2c), inner(0x09af7c74),
            inner(0x09af7ca4), inner(0x09af7cec), inner(0x09af7d1c), inner(0x09af7d4c), inner(0x09af7da8),
            inner(0x09af7e08), inner(0x09af7e0c));
// The order matters: last update's record is unlisted before the vitals step, and the tail can
// list one only after it. Control passes from the table jump to one handler and from there to the
// tail, all with the same frame open.
KIT_BODY(resident_a_behaviour_update) {
  KIT_BEGIN(resident_a_behaviour_update);
  KIT_FRAME_OPEN(RESIDENT_A_BEHAVIOUR_UPDATE_FRAME);
  // The actor stays in s2 across every call; the handlers and the tail read it from there, not
  // from a0.
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = kit::add(reg(R_A0), RESIDENT_ACTOR_P_ACTION_OBJECT);
  for (const u32 area : SPECIAL_AREAS) {
    if (remapped_area(reg(R_S2)) == area) {
      // Any non-zero halfword counts, 0x8000 included. A matching area with variant 0 leaves both
      // holds as they are, and the loop still stops.
      if (psp_load_u16(reg(R_S2) + GAME_ACTOR_SIZE_VARIANT) != 0) {
        psp_store_u16(reg(R_S2) + GAME_ACTOR_SCAN_HOLD, HOLD_VALUE);
        psp_store_u16(reg(R_S2) + GAME_ACTOR_COUNTDOWN_698_, HOLD_VALUE);
      }
      break;
    }
  }
  // The test for 0 keeps the halfword from wrapping to 0xFFFF.
  if (psp_load_u16(reg(R_S2) + RESIDENT_ACTOR_P_CLASS_COUNTDOWN) != 0) {
    psp_store_u16(reg(R_S2) + RESIDENT_ACTOR_P_CLASS_COUNTDOWN,
                  kit::sub(psp_load_u16(reg(R_S2) + RESIDENT_ACTOR_P_CLASS_COUNTDOWN), 1));
  }
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_STATUS) == FEEDING_STATUS &&
      (psp_load_u32(reg(R_S2) + GAME_ACTOR_MOTION_FLAGS) & FEED_MOTION_BIT) != 0) {
    reg(R_A0) = reg(R_S2);
    // Sign-extended before the division, so 0xF8F8 is -1800 and passes -1.
    reg(R_A1) = static_cast<u32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S2) + GAME_ACTOR_HP_BRACKET))) / FEED_DIVISOR);
    KIT_CALL_NOADDR(1, actor_hp_percent_bracket);
  }
  // The answer stays in v0 until the condition below reads it, so no call may be put in between.
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = kit::add(reg(R_S2), RESIDENT_ACTOR_P_LISTED_ENTRY);
  KIT_CALL_NOADDR(2, actor_find_listed_record_in_range);
  // Just the low byte of the answer counts: 0x100 means not in range. The check chain runs only
  // when all four conditions hold.
  if (psp_load_u8(reg(R_S2) + RESIDENT_ACTOR_P_LISTED_STATE) == NOT_LISTED &&
      psp_load_u8(reg(R_S2) + GAME_ACTOR_GROUND) == 0 && psp_load_u8(reg(R_S2) + GAME_ACTOR_STATUS) == 0 &&
      (reg(R_V0) & 0xFF) != 0) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = RANGE_CHECKS;
    KIT_CALL_NOADDR(3, actor_run_check_chain);
    // Here 0 is the answer that marks the actor. DONE then keeps the tail from listing the actor's
    // own record, even for a reaction in this same update.
    if (reg(R_V0) == 0) {
      psp_store_u8(reg(R_S2) + GAME_ACTOR_EVENTS_PENDING,
                   psp_load_u8(reg(R_S2) + GAME_ACTOR_EVENTS_PENDING) | RANGE_MARKED);
      psp_store_u8(reg(R_S2) + RESIDENT_ACTOR_P_LISTED_STATE, DONE);
      psp_store_u8(reg(R_S2) + GAME_ACTOR_GAUGE_EVENT, 1);
    }
  }
  // Takes out the record that an earlier update's tail put in, so it stays listed from that tail
  // up to this point of the next update.
  if (psp_load_u8(reg(R_S2) + RESIDENT_ACTOR_P_LISTED_STATE) == LISTED) {
    reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
    reg(R_A1) = kit::add(reg(R_S2), RESIDENT_ACTOR_P_LISTED_ENTRY);
    KIT_CALL_NOADDR(4, pointer_list_remove);
    psp_store_u8(reg(R_S2) + RESIDENT_ACTOR_P_LISTED_STATE, DONE);
  }
  reg(R_A0) = reg(R_S2);
  // The callee gets the address of a byte inside this frame, sp + 16, below the saved registers.
  reg(R_A1) = kit::add(reg(R_SP), SCRATCH);
  KIT_CALL_NOADDR(5, actor_update_vitals);
  // The code is the low byte, so 0x10B is 11. It is held in s0 because the handlers' calls
  // overwrite v0.
  reg(R_S0) = reg(R_V0) & 0xFF;
  // The bound has to come first: the code indexes a table of 4-byte addresses and the word read is
  // jumped to.
  if (reg(R_S0) < REACTION_COUNT) KIT_JUMP(psp_load_u32(FAM2_RESIDENT_A_BEHAVIOUR_REACTIONS + 4 * reg(R_S0)));
  reg(R_V0) = reg(R_S0);
  goto tail;

  KIT_LABEL(0x09af7bbc);  // resident_a_reaction_enter_5_1
  RESAB_REACT(6, 5, 1);
  RESAB_TO_TAIL();

  KIT_LABEL(0x09af7be0);  // resident_a_reaction_enter_4_1_once
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 4;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(7, eboot::actor_byte_pair_equals);
  // Enters 4,1 only when the comparison says it is not current, so a running 4,1 is not restarted.
  if (reg(R_V0) == 0) {
    RESAB_REACT(8, 4, 1);
    KIT_CALL_NOADDR_WITH(9, actor_set_1408_from_kind, reg(R_S2), 0);
  }
  RESAB_TO_TAIL();

  KIT_LABEL(0x09af7c2c);  // resident_a_reaction_enter_4_3
  // A running 4,1 takes precedence. Any other action, 4,3 included, has its step timer reset and
  // enters 4,3.
  if (!action_is(reg(R_S2), 4, 1)) {
    KIT_CALL_NOADDR_WITH(10, actor_reset_step_timer_a, reg(R_S2));
    RESAB_REACT(11, 4, 3);
  }
  RESAB_TO_TAIL();

  KIT_LABEL(0x09af7c74);  // resident_a_reaction_enter_4_1
  // No test of the current action, so 4,1 is entered again even while it runs.
  RESAB_REACT(12, 4, 1);
  KIT_CALL_NOADDR_WITH(13, actor_set_1408_from_kind, reg(R_S2), 0);
  RESAB_TO_TAIL();

  KIT_LABEL(0x09af7ca4);  // resident_a_reaction_enter_0_12
  // As above, 4,1 is left running; otherwise the timer is reset before the change to 0,12.
  if (!action_is(reg(R_S2), 4, 1)) {
    KIT_CALL_NOADDR_WITH(14, actor_reset_step_timer_c, reg(R_S2));
    RESAB_REACT(15, 0, 12);
  }
  RESAB_TO_TAIL();

  KIT_LABEL(0x09af7cec);  // resident_a_reaction_gauge0_enter_4_1
  // Cleared before the threshold is raised, so the callee finds the event byte at 0.
  psp_store_u8(reg(R_S2) + GAME_ACTOR_GAUGE_EVENT, 0);
  KIT_CALL_NOADDR_WITH(16, actor_gauge0_raise_threshold, reg(R_S2));
  RESAB_REACT(17, 4, 1);
  RESAB_TO_TAIL();

  KIT_LABEL(0x09af7d1c);  // resident_a_reaction_enter_4_1_b
  RESAB_REACT(18, 4, 1);
  KIT_CALL_NOADDR_WITH(19, actor_set_1408_from_kind, reg(R_S2), 0);
  RESAB_TO_TAIL();

  KIT_LABEL(0x09af7d4c);  // resident_a_reaction_enter_4_by_posture
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_GROUND) == THROWN_POSTURE) {
    RESAB_REACT(20, 4, 1);
    KIT_CALL_NOADDR_WITH(21, actor_set_1408_from_kind, reg(R_S2), 0);
  } else {
    RESAB_REACT(22, 4, 0);
  }
  // Applies to both branches, after the action change.
  psp_store_u8(reg(R_S2) + GAME_ACTOR_ACTION_END_FLAG, 0);
  RESAB_TO_TAIL();

  KIT_LABEL(0x09af7da8);  // resident_a_reaction_enter_4_4
  // Neither a running 4,4 nor a running 4,1 is disturbed; both bytes must match, so action 1,4
  // does enter 4,4.
  if (!action_is(reg(R_S2), 4, 4) && !action_is(reg(R_S2), 4, 1)) {
    KIT_CALL_NOADDR_WITH(23, actor_reset_step_timer_b, reg(R_S2));
    RESAB_REACT(24, 4, 4);
  }
  RESAB_TO_TAIL();

  KIT_LABEL(0x09af7e08);  // resident_a_reaction_none
  reg(R_V0) = reg(R_S0);

tail:
  KIT_LABEL(0x09af7e0c);  // resident_a_behaviour_update_tail
  // Reached with every code, those beyond the table included. Code 0 leaves the carry flag, the
  // gauge event and the list state untouched.
  if (reg(R_V0) != 0) {
    psp_store_u16(reg(R_S2) + RESIDENT_ACTOR_P_CARRY_FLAG, 0);
    psp_store_u8(reg(R_S2) + GAME_ACTOR_GAUGE_EVENT, 0);
    if (psp_load_u8(reg(R_S2) + RESIDENT_ACTOR_P_LISTED_STATE) == NOT_LISTED) {
      fill_listed_entry(reg(R_S2));
      reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
      reg(R_A1) = kit::add(reg(R_S2), RESIDENT_ACTOR_P_LISTED_ENTRY);
      KIT_CALL_NOADDR(25, pointer_list_add);
      // Set without looking at the result of the add, so the next update calls the remove in
      // either case.
      psp_store_u8(reg(R_S2) + RESIDENT_ACTOR_P_LISTED_STATE, LISTED);
    }
  }
  KIT_CALL_NOADDR_WITH(26, actor_count_down_then_dispatch, reg(R_S2));
  KIT_CALL_NOADDR_WITH(27, actor_set_byte_1555, reg(R_S2));
  KIT_CALL_NOADDR_WITH(28, resident_a_run_action_set_routine, reg(R_S2));
  // Read after the first run, so a changed action gets its first run in this same update. The flag
  // is cleared after the second run, which means a change made by that run does not cause a third.
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_ACTION_CHANGED) != 0) {
    KIT_CALL_NOADDR_WITH(29, resident_a_run_action_set_routine, reg(R_S2));
    psp_store_u8(reg(R_S2) + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
