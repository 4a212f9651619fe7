// The em40 actor's per-frame update: status and vitals through the actor core, the reaction to
// the vitals' code (the reaction bodies, reached through the overlay's tables), the part-break
// bits, the placement rule of the special game state and the action run, again when the action
// changed. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

#include "game/em40/monster/em40_forms.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em40/em40_monster.h"
#include "game_records/em40/globals.h"

namespace game::em40 {

using kit::reg;

namespace {

// 32-byte frame: the status copy of the vitals step +0, s0 (the actor) +16, ra +20.
constexpr u32 FRAME = 32, STATUS_COPY = 0, S0_SLOT = 16, RA_SLOT = 20;
// Reaction codes 0 to 18 index the case table; 19 and above request nothing and go straight to the
// tail.
constexpr u32 REACTION_COUNT = 19;
constexpr u32 REACTION_MODE = 2;
constexpr u32 PART_COUNT = 8;
// Once its break state reaches 2, this part asks for (4, 6) where the others ask for (4, 5).
constexpr u32 PART_WITH_OWN_REACTION = 3;
constexpr u32 TURNING_FLAG = 0x20000;
constexpr u32 MOTION_FLAG_20 = 0x20;

constexpr u32 PLACEMENT_PLAY_DATA = 10304, PLACEMENT_FLAG = 343;
// The area number is compared after the remap. The group test keeps the scripted action from being
// requested again while it is already running.
constexpr u32 SCRIPTED_AREA = 26, SCRIPTED_GROUP = 6;
constexpr u32 AIR_GROUP = 2;

// The actor stays in s0 because calls preserve that register, while a0 to a3 must be loaded again
// before each call.
u32 actor() { return reg(R_S0); }
u32 byte_at(u32 offset) { return psp_load_u8(actor() + offset); }
// One gauge record per part, so part i is read i records on. The callers below compare the state
// with 2.
u32 part_state(u32 i) { return psp_load_u8(actor() + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + ACTOR_DAMAGE_GAUGE_SIZE * i); }
bool pair_is(u32 group, u32 number) {
  return forms::action_group(actor()) == group && forms::action_number(actor()) == number;
}
// A busy guard: the pair a request would make is current, or (4, 8) is.
bool busy(u32 group, u32 number) { return pair_is(group, number) || pair_is(4, 8); }

}  // namespace

// A request of a reaction body: (GROUP, NUMBER) in mode 2.
#define EM40_REACT(N, GROUP, NUMBER) MONSTER_CHANGE_ACTION_NOADDR( \
    N, actor(), GROUP, NUMBER, REACTION_MODE)

// 0x09d1a300 em40_update: a0 the actor. The reaction bodies 0x09d1a370 .. 0x09d1aa4c run with
// s0 = the actor and end at the tail 0x09d1aa78; the part bodies (0x09d1a960 .. 0x09d1a9c4) and
// the tail 0x09d1aa7c keep the value they test in v1.
constexpr kit::frame_layout EM40_UPDATE_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
// These are the addresses that can be entered from outside the normal flow, among them the targets
// of both jump tables. Each has a KIT_LABEL of the same address in the body, so the two lists must
// change together.
KIT_ENTRIES(em40_update, inner(0x09d1a370), inner(0x09d1a3e4), inner(0x09d1a46c), inner(0x09d1a50c),
            inner(0x09d1a538), inner(0x09d1a57c), inner(0x09d1a61c), inner(0x09d1a700), inner(0x09d1a7d0),
            inner(0x09d1a8d8), inner(0x09d1a8fc), inner(0x09d1a960), inner(0x09d1a980), inner(0x09d1a9a0),
            inner(0x09d1a9c0), inner(0x09d1a9c4), inner(0x09d1aa4c), inner(0x09d1aa78), inner(0x09d1aa7c));
// The vitals step returns a code that picks at most one reaction body. Every body ends at the
// tail, which reports part breaks, applies the placement rule and runs the action, so an action
// requested here is the one run in the same frame.
KIT_BODY(em40_update) {
  KIT_BEGIN(em40_update);
  KIT_FRAME_OPEN(EM40_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, game_task::actor_status_tick);
  KIT_CALL_NOADDR_WITH(2, game_task::actor_update_state_flags_a, actor());
  {
    // The test for zero stops the countdown there; without it, 0 would wrap to 0xFFFF.
    const u32 countdown = psp_load_u16(actor() + EM40_MONSTER_COUNTDOWN);
    if (countdown != 0) psp_store_u16(actor() + EM40_MONSTER_COUNTDOWN, kit::sub(countdown, 1) & 0xFFFF);
  }
  reg(R_A0) = actor();
  // The buffer at the bottom of the frame is handed to the vitals step and again to the gauge call
  // of the second reaction, so nothing in between may reuse it.
  reg(R_A1) = kit::add(reg(R_SP), STATUS_COPY);
  KIT_CALL_NOADDR(3, game_task::actor_update_vitals);
  // Only the low byte of the result counts. The range test must come before the jump, which would
  // otherwise read past the table.
  if ((reg(R_V0) & 0xFF) >= REACTION_COUNT) goto tail;
  KIT_JUMP(psp_load_u32(EM40_REACTION_CASES + 4 * (reg(R_V0) & 0xFF)));

  KIT_LABEL(0x09d1a370);
  // Airborne is tested first, so it wins over the special down state: (5, 2), then (5, 1), else
  // (5, 0).
  if (forms::movement_mode(actor()) == forms::AIRBORNE) {
    EM40_REACT(4, 5, 2);
  } else if (byte_at(GAME_ACTOR_SPECIAL_DOWN) != 0) {
    EM40_REACT(5, 5, 1);
  } else {
    EM40_REACT(6, 5, 0);
  }
  goto tail;

  KIT_LABEL(0x09d1a3e4);
  if (byte_at(GAME_ACTOR_SPECIAL_DOWN) != 0) goto tail;
  // Both conditions are needed for (4, 16). Otherwise the gauge and the slot triple are set before
  // (4, 12) is requested.
  if ((psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_20) != 0 &&
      byte_at(GAME_ACTOR_GAUGE_CODE) == 0) {
    EM40_REACT(7, 4, 16);
  } else {
    reg(R_A0) = actor();
    reg(R_A1) = kit::add(reg(R_SP), STATUS_COPY);
    KIT_CALL_NOADDR(8, game_task::actor_gauge_1914_set);
    KIT_CALL_NOADDR_WITH(9, game_task::actor_set_slot_triple, actor());
    EM40_REACT(10, 4, 12);
  }
  goto tail;

  KIT_LABEL(0x09d1a46c);
  // In the special down state the timer is reset and the action requested without a busy test.
  // Otherwise both are skipped together when (4, 21) or (4, 8) is current, so a repeated code does
  // not restart the reaction.
  if (byte_at(GAME_ACTOR_SPECIAL_DOWN) != 0) {
    KIT_CALL_NOADDR_WITH(11, game_task::actor_reset_step_timer_b, actor());
    EM40_REACT(12, 4, 22);
  } else if (!busy(4, 21)) {
    KIT_CALL_NOADDR_WITH(13, game_task::actor_reset_step_timer_b, actor());
    EM40_REACT(14, 4, 21);
  }
  goto tail;

  KIT_LABEL(0x09d1a50c);
  KIT_CALL_NOADDR_WITH(15, game_task::actor_reset_step_timer_d, actor());
  EM40_REACT(16, 4, 24);
  goto tail;

  KIT_LABEL(0x09d1a538);
  // Asks only when the pair is not already current, so the action is not restarted by the same
  // code.
  if (!pair_is(4, 8)) {
    EM40_REACT(17, 4, 8);
  }
  goto tail;

  KIT_LABEL(0x09d1a57c);
  if (byte_at(GAME_ACTOR_SPECIAL_DOWN) != 0) {
    KIT_CALL_NOADDR_WITH(18, game_task::actor_reset_step_timer_a, actor());
    EM40_REACT(19, 4, 14);
  } else if (!busy(4, 11)) {
    KIT_CALL_NOADDR_WITH(20, game_task::actor_reset_step_timer_a, actor());
    EM40_REACT(21, 4, 11);
  }
  goto tail;

  KIT_LABEL(0x09d1a61c);
  // A result of 1 selects group 6, with the timer reset only in the special down state. Any other
  // result takes the guarded path to (0, 27).
  KIT_CALL_NOADDR_WITH(22, game_task::actor_test_bytes_1520_1522, actor());
  if (reg(R_V0) == 1) {
    if (byte_at(GAME_ACTOR_SPECIAL_DOWN) != 0) {
      KIT_CALL_NOADDR_WITH(23, game_task::actor_reset_step_timer_e, actor());
      EM40_REACT(24, 6, 4);
    } else {
      EM40_REACT(25, 6, 5);
    }
  } else if (!busy(0, 27)) {
    KIT_CALL_NOADDR_WITH(26, game_task::actor_reset_step_timer_e, actor());
    EM40_REACT(27, 0, 27);
  }
  goto tail;

  KIT_LABEL(0x09d1a700);
  if (byte_at(GAME_ACTOR_SPECIAL_DOWN) != 0) {
    KIT_CALL_NOADDR_WITH(28, game_task::actor_reset_step_timer_c, actor());
    EM40_REACT(29, 0, 29);
  } else if (byte_at(GAME_ACTOR_COUNTER_1522) != 0 || !busy(0, 20)) {
    // A non-zero counter 1522 bypasses the busy guard, so (0, 20) is requested again even while it
    // is current.
    KIT_CALL_NOADDR_WITH(30, game_task::actor_reset_step_timer_c, actor());
    EM40_REACT(31, 0, 20);
  }
  goto tail;

  KIT_LABEL(0x09d1a7d0);  // by the action number alone
  {
    // Read once, before a request can change it. The group is not looked at: number 21 leads to
    // (0, 24) from any group.
    const u32 n = forms::action_number(actor());
    if (n == 31) {
      EM40_REACT(32, 4, 19);
    } else if (n == 29) {
      EM40_REACT(33, 4, 18);
    } else if (n == 27) {
      EM40_REACT(34, 0, 28);
    } else if (n == 21 || n == 20) {
      EM40_REACT(35, 0, 24);
    } else if (n == 18) {
      EM40_REACT(36, 0, 23);
      // This branch clears the end flag itself because the bracket call follows and it then leaves
      // past the shared clear below. The bracket is passed as a signed 16-bit value.
      psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 0);
      reg(R_A0) = actor();
      reg(R_A1) = kit::sext16(psp_load_u16(actor() + GAME_ACTOR_HP_BRACKET));
      KIT_CALL_NOADDR(37, game_task::actor_hp_percent_bracket);
      goto tail;
    } else {
      // A number outside the list leaves both the action and the end flag as they were.
      goto tail;
    }
  }
  psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 0);
  goto tail;

  KIT_LABEL(0x09d1a8d8);
  EM40_REACT(38, 4, 4);
  goto tail;

  KIT_LABEL(0x09d1a8fc);
  // The flag is cleared before the airborne test, so it goes in both cases.
  reg(R_A0) = actor();
  reg(R_A1) = TURNING_FLAG;
  KIT_CALL_NOADDR(39, eboot::actor_flags_clear);
  if (forms::movement_mode(actor()) == forms::AIRBORNE) {
    EM40_REACT(40, 4, 8);
    goto tail;
  }
  // The part index: 0 to 7 through the part table; a larger one takes the table's default path,
  // the state test of +0x844, as the guest's switch does.
  reg(R_V1) = byte_at(GAME_ACTOR_RECORDED_PART);
  // Jumps to the C++ label with the index already in v1, since the jump table has entries for
  // parts 0 to 7 only.
  if (reg(R_V1) >= PART_COUNT) goto part_state_test;
  KIT_JUMP(psp_load_u32(EM40_PART_CASES + 4 * reg(R_V1)));

  KIT_LABEL(0x09d1a960);
  EM40_REACT(41, 4, 0);
  goto tail;

  KIT_LABEL(0x09d1a980);
  EM40_REACT(42, 4, 2);
  goto tail;

  KIT_LABEL(0x09d1a9a0);
  EM40_REACT(43, 4, 3);
  goto tail;

  KIT_LABEL(0x09d1a9c0);
  // Loads the index for those who arrive here through the table; an entry at the next label must
  // bring it in v1.
  reg(R_V1) = byte_at(GAME_ACTOR_RECORDED_PART);
part_state_test:
  KIT_LABEL(0x09d1a9c4);  // v1 = the part index
  // State 0 or 1 gives (4, 1). From 2 on, part 3 gives (4, 6) and another part, say 5, gives (4,
  // 5).
  if (part_state(reg(R_V1) & 0xFF) < 2) {
    EM40_REACT(44, 4, 1);
  } else if ((reg(R_V1) & 0xFF) != PART_WITH_OWN_REACTION) {
    EM40_REACT(45, 4, 5);
  } else {
    EM40_REACT(46, 4, 6);
  }
  goto tail;

  KIT_LABEL(0x09d1aa4c);
  // An airborne actor gets no request and keeps its end flag. Both paths fall through into the
  // tail.
  if (forms::movement_mode(actor()) != forms::AIRBORNE) {
    EM40_REACT(47, 4, 0);
    psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 0);
  }

tail:
  KIT_LABEL(0x09d1aa78);
  // Loaded apart from the test because the next label is an entry of its own that expects this
  // value in v1.
  reg(R_V1) = byte_at(GAME_ACTOR_BYTE_1458);
  KIT_LABEL(0x09d1aa7c);  // v1 = part state +1458
  if (reg(R_V1) >= 2) {
    reg(R_A0) = actor();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(48, game_task::actor_update_1908);
  }
  // Read again from memory, as the call above may have changed it. If it stays at 3, both numbers
  // 1 and 2 are reported; at 2, just number 1.
  if (byte_at(GAME_ACTOR_BYTE_1458) >= 3) {
    reg(R_A0) = actor();
    reg(R_A1) = 2;
    KIT_CALL_NOADDR(49, game_task::actor_update_1908);
  }
  if (part_state(0) >= 2) {
    reg(R_A0) = actor();
    reg(R_A1) = 3;
    KIT_CALL_NOADDR(50, game_task::actor_update_1908);
  }
  if (part_state(1) >= 2) {
    reg(R_A0) = actor();
    reg(R_A1) = 4;
    KIT_CALL_NOADDR(51, game_task::actor_update_1908);
  }
  if (part_state(2) >= 2) {
    reg(R_A0) = actor();
    reg(R_A1) = 4;  // bit 4 again: part 2 shares part 1's bit
    KIT_CALL_NOADDR(52, game_task::actor_update_1908);
  }
  // While flag 343 is unset in this play state, the update jumps to the run and skips the 1912
  // countdown, whether or not the scripted action is requested.
  if (psp_load_u16(game_state() + GAME_STATE_PLAY_DATA) == PLACEMENT_PLAY_DATA) {
    reg(R_A0) = game_state();
    reg(R_A1) = PLACEMENT_FLAG;
    KIT_CALL_NOADDR(53, eboot::progress_flag_test);
    if ((reg(R_V0) & 0xFF) == 0) {
      const u32 id = psp_load_u16(actor() + GAME_ACTOR_AREA);
      // The remapped area must be 26, but the game state's area is compared with the actor's raw
      // id. All four tests must hold before (6, 0) is requested, in mode 1 instead of the
      // reactions' mode 2.
      if (game_task::area_id_remap(id) == SCRIPTED_AREA && psp_load_u16(game_state() + GAME_STATE_AREA_ID) == id &&
          psp_load_u8(game_state() + GAME_STATE_SCENE_RUNNING) == 1 &&
          forms::action_group(actor()) != SCRIPTED_GROUP) {
        MONSTER_CHANGE_ACTION_NOADDR(54, actor(), SCRIPTED_GROUP, 0, 1);
      }
      goto run;
    }
  }
  KIT_CALL_NOADDR_WITH(55, game_task::actor_countdown_1912_tick, actor());
run:
  KIT_CALL_NOADDR_WITH(56, game_task::actor_set_byte_1555, actor());
  KIT_CALL_NOADDR_WITH(57, em40_run_action, actor());
  // A set change flag gives the action a second run in the same frame. The flag is cleared after
  // that run, so a change made during it does not cause a third.
  if (byte_at(GAME_ACTOR_ACTION_CHANGED) != 0) {
    KIT_CALL_NOADDR_WITH(58, em40_run_action, actor());
    psp_store_u8(actor() + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  // Tested after the runs, so it sees the group the actor ends the frame in. The lockout is
  // written again on each update while both conditions hold.
  if (forms::action_group(actor()) == AIR_GROUP && kit::sext8(byte_at(EM40_MONSTER_FLAG_BYTE)) == 1) {
    psp_store_u8(actor() + GAME_ACTOR_HIT_LOCKOUT, 2);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em40
