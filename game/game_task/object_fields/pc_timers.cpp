// The player character's periodic bookkeeping, one pass per call: its countdowns with the
// end-of-effect notices, the counter step, the counter spending and the maximum's drain, the
// periodic recovery, the item notice and the 21 status-effect timers. Reached through a pointer
// in the game's data. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/stage_descriptor.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

// The saved registers fill offsets 28 to 44. The word at sp+0 stays free for the stack argument of
// the sound effect request further down.
constexpr u32 TIMERS_FRAME = 48;

// Each notice can be pushed from two places: where its own timer runs out, and in the status loop
// when the status effect paired with it by companion() ends.
constexpr u32 NOTICE_1572 = 18, NOTICE_1574 = 19, NOTICE_1570 = 21, NOTICE_1576 = 22;
constexpr u32 NO_ITEM = 0xFFFF;
// The pass that finds the countdown at 0 reloads 9000 and draws. The next 9000 passes count down
// and the one after them draws again, so draws lie 9001 passes apart while the skill is held.
constexpr u32 DRAW_PERIOD = 9000, DRAW_VALUE = 300;
// While this bit is set the counter gets no +2 step and is stepped by -1 instead.
constexpr u32 SPENDING = 0x10;               // in PLAYER_CHARACTER_ACTION_FLAGS

// Reads the halfword as signed, so 0xFFFF is -1. Comparisons that must treat such values as below
// zero go through here.
s32 sh(u32 pc, u32 off) { return kit::as_signed(kit::sext16(psp_load_u16(pc + off))); }
// The test is unsigned: 0 stays 0 and never wraps, but a value with the top bit set still counts
// down, 0x8000 to 0x7FFF.
void count_nonzero_h(u32 pc, u32 off) {
  if (psp_load_u16(pc + off) != 0) psp_store_u16(pc + off, kit::sub(psp_load_u16(pc + off), 1));
}
// The test is signed, so a negative value is left as it is: 0xFFFF stays 0xFFFF here, while
// count_nonzero_h would make it 0xFFFE.
void count_positive_h(u32 pc, u32 off) {
  if (sh(pc, off) > 0) psp_store_u16(pc + off, kit::sub(psp_load_u16(pc + off), 1));
}
void count_nonzero_b(u32 pc, u32 off) {
  if (psp_load_u8(pc + off) != 0) psp_store_u8(pc + off, kit::sub(psp_load_u8(pc + off), 1));
}
// Counted down while non-zero; a result below 0 becomes 0.
void count_to_zero_h(u32 pc, u32 off) {
  if (psp_load_u16(pc + off) == 0) return;
  // The value is widened with its sign before the subtraction, so a negative timer drops straight
  // to 0: 0xFFFF becomes -2 and is stored as 0.
  const u32 v = kit::sub(kit::sext16(psp_load_u16(pc + off)), 1);
  psp_store_u16(pc + off, kit::as_signed(v) < 0 ? 0 : v);
}
// A countdown whose end clears a byte.
void count_clearing(u32 pc, u32 off, u32 cleared) {
  if (psp_load_u16(pc + off) == 0) return;
  psp_store_u16(pc + off, kit::sub(psp_load_u16(pc + off), 1));
  // The byte is cleared only in the pass that takes the timer from 1 to 0. A timer that was
  // already 0 returned above and leaves the byte alone.
  if (psp_load_u16(pc + off) == 0) psp_store_u8(pc + cleared, 0);
}
// Periods tested against this 16-bit counter follow the game's frames, not a count kept per
// character. 65536 is no multiple of 60, so a wrap gives one short interval, from 65520 to 0.
u32 frames() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER); }
// The status timers are halfwords, hence the 2 * i. The idle test keeps a timer's notice back
// while the paired status effect still runs.
bool status_idle(u32 pc, u32 i) { return psp_load_u16(pc + PLAYER_CHARACTER_STATUS_TIMERS + 2 * i) == 0; }

bool in_list(u32 n, std::initializer_list<u32> list) {
  for (u32 x : list) {
    if (n == x) return true;
  }
  return false;
}

// Whether the counter takes its +2 step for the action (set 2 is decided by the step table).
bool counter_steps(u32 pc) {
  const u32 set = psp_load_u8(pc + PLAYER_CHARACTER_ACTION_GROUP), n = psp_load_u8(pc + PLAYER_CHARACTER_ACTION_NUMBER);
  const u32 kind = psp_load_u8(pc + PLAYER_CHARACTER_KIND);
  if (set == 3) return false;
  if (set == 1) {
    // Kind 10 has a second condition: its +2 step also waits until KIND_TIMER is 0.
    if (kind == 10) return !in_list(n, {18, 10, 8}) && psp_load_u16(pc + PLAYER_CHARACTER_KIND_TIMER) == 0;
    if (kind == 3) return !in_list(n, {16, 5, 14, 3});
    if (kind == 2) return !in_list(n, {4, 14, 13, 12, 3});
    return true;
  }
  if (set == 0) return !in_list(n, {37, 126, 110, 109, 108, 107, 68, 50, 49, 45, 28, 120, 119});
  // Sets above 3 take the step. Set 2 would also end here, but the caller sends it to the step
  // table before asking.
  return true;
}

// The recovery period in frames by the first of the skills 24, 23, 25, 26 (s2 is asked in turn).
constexpr u32 RECOVERY_SKILLS[4][2] = {{24, 15}, {23, 30}, {25, 120}, {26, 240}};
// Used when none of the four skills is held. Skills 24 and 23 therefore shorten the period to 15
// and 30 frames, and 25 and 26 lengthen it to 120 and 240.
constexpr u32 RECOVERY_PERIOD = 60;

// The pairs during which no item notice is given.
bool quiet_pair(u32 pc) {
  const u32 g = psp_load_u8(pc + PLAYER_CHARACTER_ACTION_GROUP), n = psp_load_u8(pc + PLAYER_CHARACTER_ACTION_NUMBER);
  if (g == 0) return in_list(n, {71, 74, 81, 82, 93, 96, 115, 78, 124, 125});
  // In group 5 the numbers 10 to 13 are quiet; groups other than 0 and 5 have no quiet numbers.
  return g == 5 && n >= 10 && n <= 13;
}

// The companion timer and notice of the status effects that share their notice.
bool companion(u32 i, u32& timer, u32& notice) {
  // These pairs must agree with the status indices tested where the four timers run out (10, 9, 7
  // and 5). If they differ, a notice can come twice or not at all.
  if (i == 10) { timer = PLAYER_CHARACTER_AREA_TIMER_A; notice = NOTICE_1572; return true; }
  if (i == 9) { timer = PLAYER_CHARACTER_AREA_TIMER_B; notice = NOTICE_1574; return true; }
  if (i == 7) { timer = PLAYER_CHARACTER_EFFECT_TIMER_L; notice = NOTICE_1576; return true; }
  if (i == 5) { timer = PLAYER_CHARACTER_GUARD_TIMER; notice = NOTICE_1570; return true; }
  // The two outputs are left unwritten for other indices, so the caller may read them only after a
  // true answer.
  return false;
}

}  // namespace

// v0 = 1 when the local player may be given the notice: the GameState kind switch answers 0.
#define PC_TIMERS_NOTICE_ALLOWED(N)                   \
  reg(R_V0) = 0;                                      \
  if (pc_is_local(reg(R_S0))) {                       \
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);         \
    KIT_CALL_NOADDR(N, eboot::byte46_kind_switch);    \
    reg(R_V0) = (reg(R_V0) & 0xFF) == 0 ? 1 : 0;      \
  }

// Asks the area object through its virtual table for its descriptor and leaves the kind byte in
// v0. The next call overwrites v0, so the kind must be used or saved at once.
#define PC_TIMERS_AREA_KIND(N)                                                              \
  reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_OBJECT);      \
  KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR)); \
  reg(R_V0) = psp_load_u8(reg(R_V0) + STAGE_DESCRIPTOR_AREA_KIND)

// An area timer: counted down (by 2 on even frames and 1 on odd ones in area kind DOUBLE), with
// its notice when it runs out while the status timer COMPANION is idle.
#define PC_TIMERS_AREA_TIMER(N, TIMER, DOUBLE, COMPANION, NOTICE)                                         \
  if (psp_load_u16(reg(R_S0) + (TIMER)) != 0) {                                                           \
    PC_TIMERS_AREA_KIND(N##0);                                                                            \
    {                                                                                                     \
      const u32 step = reg(R_V0) == (DOUBLE) ? ((frames() & 1) == 0 ? 2 : 1) : 1;                         \
      const u32 t = psp_load_u16(reg(R_S0) + (TIMER));                                                    \
      psp_store_u16(reg(R_S0) + (TIMER), t < step ? 0 : t - step);                                        \
    }                                                                                                     \
    if (psp_load_u16(reg(R_S0) + (TIMER)) == 0) {                                                         \
      PC_TIMERS_NOTICE_ALLOWED(N##1);                                                                     \
      if (reg(R_V0) == 1 && status_idle(reg(R_S0), COMPANION)) {                                          \
        KIT_CALL_NOADDR_WITH(N##2, eboot::ui_request_push, psp_load_u32(MENU_CONTEXT_PTR), 0, NOTICE, 0); \
      }                                                                                                   \
    }                                                                                                     \
  }

// 0x09a68ec8 pc_timers_update: a0 = the character. The character in s0. The counter step's
// continuations 0x09a69700 (the step, returning to 0x09a69708) and 0x09a69708 (v1 = +1040), the
// second section 0x09a6970c and the status-timer loop 0x09a69da8 (s3 = i, s2 = 2i) run in this
// frame; the last closes it.
constexpr kit::frame_layout PC_TIMERS_UPDATE_FRAME{
    TIMERS_FRAME, {{R_RA, 44}, {R_S3, 40}, {R_S2, 36}, {R_S1, 32}, {R_S0, 28}}};
// The sections entered by address reload little: 0x09a69700 expects s0 and the step amount in a1,
// 0x09a6970c expects s0 and the action flags in v1, and 0x09a69da8 expects s0, s2 and s3.
KIT_ENTRIES(pc_timers_update, inner(0x09a69700), resume(0x09a69708), inner(0x09a6970c), inner(0x09a69da8));
KIT_BODY(pc_timers_update) {
  KIT_BEGIN(pc_timers_update);
  KIT_FRAME_OPEN(PC_TIMERS_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::player_counters_tick, reg(R_S0));
  for (u32 off : {PLAYER_CHARACTER_ACTION_TIMER, PLAYER_CHARACTER_TIMER_698, PLAYER_CHARACTER_HALF_862,
                  PLAYER_CHARACTER_HALF_1568}) count_nonzero_h(reg(R_S0), off);
  count_nonzero_b(reg(R_S0), PLAYER_CHARACTER_NO_START_MENU);
  count_positive_h(reg(R_S0), PLAYER_CHARACTER_TIMER_T);
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_GUARD_TIMER) != 0) {
    count_nonzero_h(reg(R_S0), PLAYER_CHARACTER_GUARD_TIMER);
    // True only in the pass that takes the timer from 1 to 0, so the notice cannot repeat while
    // the timer rests at 0.
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_GUARD_TIMER) == 0) {
      PC_TIMERS_NOTICE_ALLOWED(2);
      // If status effect 5 still runs, nothing is pushed here; the status loop gives the notice
      // when that effect ends.
      if (reg(R_V0) == 1 && status_idle(reg(R_S0), 5)) {
        KIT_CALL_NOADDR_WITH(3, eboot::ui_request_push, psp_load_u32(MENU_CONTEXT_PTR), 0, NOTICE_1570, 0);
      }
    }
  }
  // Timer A runs faster in area kind 2 and timer B in kind 4. There two successive frames take 3
  // off, so 300 lasts about 200 frames, and a rest of 1 with a step of 2 ends at 0 instead of
  // wrapping.
  PC_TIMERS_AREA_TIMER(7, PLAYER_CHARACTER_AREA_TIMER_A, 2, 10, NOTICE_1572)
  PC_TIMERS_AREA_TIMER(9, PLAYER_CHARACTER_AREA_TIMER_B, 4, 9, NOTICE_1574)
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_EFFECT_TIMER_L) != 0) {
    count_nonzero_h(reg(R_S0), PLAYER_CHARACTER_EFFECT_TIMER_L);
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_EFFECT_TIMER_L) == 0) {
      PC_TIMERS_NOTICE_ALLOWED(6);
      if (reg(R_V0) == 1 && status_idle(reg(R_S0), 7)) {
        KIT_CALL_NOADDR_WITH(7, eboot::ui_request_push, psp_load_u32(MENU_CONTEXT_PTR), 0, NOTICE_1576, 0);
      }
    }
  }
  count_nonzero_h(reg(R_S0), PLAYER_CHARACTER_EFFECT_TIMER_M);
  count_nonzero_h(reg(R_S0), PLAYER_CHARACTER_FOLLOW_A);
  KIT_CALL_NOADDR_WITH(8, eboot::player_skill_list_contains, reg(R_S0), 149);
  // Without skill 149 neither FOLLOW_B nor the roll countdown moves; both keep their values until
  // the skill is held again.
  if (reg(R_V0) != 0) {
    count_nonzero_h(reg(R_S0), PLAYER_CHARACTER_FOLLOW_B);
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ROLL_COUNTDOWN) != 0) {
      count_nonzero_h(reg(R_S0), PLAYER_CHARACTER_ROLL_COUNTDOWN);
    } else {
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ROLL_COUNTDOWN, DRAW_PERIOD);
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(9, eboot::random16);
      // Two of the three remainders set the value: a draw of 7 leaves 1 and stores 300, a draw of
      // 9 leaves 0 and stores nothing. FOLLOW_B was already counted in this pass, so the 300 loses
      // its first unit in the next one.
      if (reg(R_V0) % 3 != 0) psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_FOLLOW_B, DRAW_VALUE);
    }
  }
  count_clearing(reg(R_S0), PLAYER_CHARACTER_BONUS_A_TIMER, PLAYER_CHARACTER_BONUS_A);
  count_clearing(reg(R_S0), PLAYER_CHARACTER_BONUS_B_TIMER, PLAYER_CHARACTER_BONUS_B);
  count_nonzero_h(reg(R_S0), PLAYER_CHARACTER_STATE_GAUGE);
  // Counted for every kind, despite the name: kind 9 also loads this field, with 10, when its own
  // timer ends.
  count_nonzero_h(reg(R_S0), PLAYER_CHARACTER_KIND7_SWITCH);
  count_positive_h(reg(R_S0), PLAYER_CHARACTER_STATUS_D_TIMER);
  count_to_zero_h(reg(R_S0), PLAYER_CHARACTER_STUN_TIMER);
  count_to_zero_h(reg(R_S0), PLAYER_CHARACTER_STATUS_F_TIMER);
  // The gauge of kind 7 loses 1 on frames divisible by 10, and only once the switch countdown has
  // reached 0. The switch was counted just above, so the pass that ends it can already lower the
  // gauge.
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == 7 && psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_KIND7_SWITCH) == 0 &&
      psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_KIND7_GAUGE) != 0 && frames() % 10 == 0) {
    count_nonzero_h(reg(R_S0), PLAYER_CHARACTER_KIND7_GAUGE);
  }
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == 9 && sh(reg(R_S0), PLAYER_CHARACTER_KIND_TIMER) > 0) {
    count_nonzero_h(reg(R_S0), PLAYER_CHARACTER_KIND_TIMER);
    // Flag 0x10 follows the running timer. From 3, the passes that leave 2 and 1 set it, and the
    // pass that leaves 0 clears it and makes the end sounds. Later passes fail the > 0 test, so
    // the end runs once.
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_KIND_TIMER) != 0) {
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) | 0x10);
    } else {
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) & ~0x10u);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 21;
      reg(R_A2) = 0;
      reg(R_A3) = reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD;
      reg(R_T0) = 1;
      reg(R_T1) = 0;
      KIT_CALL_NOADDR(10, game_sub::entity_sound_request);
      // The entity sound above is requested for any character of kind 9, this second sound only
      // for the local player.
      if (pc_is_local(reg(R_S0))) {
        reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
        reg(R_A1) = 1;
        reg(R_A2) = 33;
        reg(R_A3) = 0;
        reg(R_T0) = 0;
        reg(R_T1) = 0;
        reg(R_T2) = 0;
        reg(R_T3) = 0;
        // The eight register arguments are used up, so the ninth goes on the stack, in the word
        // the frame keeps free at sp+0.
        psp_store_u32(reg(R_SP), 0);
        KIT_CALL_NOADDR(11, eboot::sound_effect_request);
      }
      // The switch was already counted in this pass, so the 10 is first lowered in the next one.
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_KIND7_SWITCH, 10);
    }
  }

  // The counter's +2 step.
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 512;
  KIT_CALL_NOADDR(12, eboot::actor_flag_mask_test);
  // Either actor flag 512 or the spending bit suppresses the +2 step, so the counter is not raised
  // and spent in the same pass.
  if (reg(R_V0) != 0 || (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) & SPENDING)) goto no_step;
  // The amount is loaded before the branch because the table jump and the direct path both arrive
  // at 0x09a69700 with it in a1.
  reg(R_A1) = 2;
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == 2) {
    // Maps the numbers 27 to 36 to table indices 0 to 9. A smaller number wraps, 26 giving
    // 0xFFFFFFFF, so the one unsigned comparison rejects both sides of the range.
    reg(R_V0) = kit::sub(psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER), 27);
    if (reg(R_V0) < 10) KIT_JUMP(psp_load_u32(PC_TIMERS_STEP_TABLE + 4 * reg(R_V0)));
    goto no_step;
  }
  if (!counter_steps(reg(R_S0))) goto no_step;
  KIT_LABEL(0x09a69700);
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x09a69700, cx_counter_step_fps);
no_step:
  // Loaded after the step because v1 does not survive the call; the section below tests the flags
  // in v1.
  reg(R_V1) = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS);

  // The second section: spending, the maximum's drain, the recovery and the item notice.
  KIT_LABEL(0x09a6970c);
  if (reg(R_V1) & SPENDING) {
    reg(R_A0) = reg(R_S0);
    // The amount is -1 as a 32-bit value.
    reg(R_A1) = 0xFFFFFFFFu;
    KIT_CALL_NOADDR(13, cx_counter_step_skilled);
    // Spending stops once the counter is 0 or less, except in group 1, where the bit stays set
    // even with an empty counter.
    if (!(sh(reg(R_S0), PLAYER_CHARACTER_COUNTER) > 0 || psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == 1)) {
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) & ~SPENDING);
    }
  }
  // Stands before the group test, so the drain is also called in groups 2 and 3, which skip the
  // recovery.
  KIT_CALL_NOADDR_WITH(14, pc_area_max_drain, reg(R_S0));
  // Groups 2 and 3 skip the recovery and the ACCUM1 countdown alike, but still reach the byte
  // countdowns and all that follows.
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == 2 || psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == 3) goto bytes;
  KIT_CALL_NOADDR_WITH(15, pc_state_4420_test, reg(R_S0));
  if ((reg(R_V0) & 0xFF) != 0) goto bytes;

  // The recovery condition c, kept in s1.
  PC_TIMERS_AREA_KIND(16);
  reg(R_S1) = reg(R_V0);  // the area kind while the skills are asked
  // A running timer A, skill 123, object flag 256 or the mirror bit each lifts the area's block on
  // recovery. Otherwise area kind 2 blocks it, and kind 1 does so unless skill 122 is held.
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AREA_TIMER_A) == 0) {
    KIT_CALL_NOADDR_WITH(17, eboot::player_skill_list_contains, reg(R_S0), 123);
    if (reg(R_V0) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 256;
      KIT_CALL_NOADDR(18, eboot::object_flag_word_test);
      if (reg(R_V0) == 0 && (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MIRROR_BITS) & PLAYER_CHARACTER_MIRROR_TIMER_A) == 0) {
        if (reg(R_S1) == 2) goto delay;
        if (reg(R_S1) == 1) {
          KIT_CALL_NOADDR_WITH(19, eboot::player_skill_list_contains, reg(R_S0), 122);
          if (reg(R_V0) == 0) goto delay;
        }
      }
    }
  }
  // From here s1 no longer holds the area kind but the reason to withhold recovery: 0 allows it,
  // and whatever the skills below do not reset to 0 blocks it.
  reg(R_S1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_AREA_STATUS_KIND);
  if (reg(R_S1) == 0) {
    KIT_CALL_NOADDR_WITH(20, pc_near_list_test, reg(R_S0));
    if ((reg(R_V0) & 0xFF) == 1) {
      KIT_CALL_NOADDR_WITH(21, eboot::player_skill_list_contains, reg(R_S0), 178);
      if (reg(R_V0) == 0) {
        KIT_CALL_NOADDR_WITH(22, eboot::player_skill_list_contains, reg(R_S0), 212);
        // A positive near-list test without skills 178 and 212 is treated as status kind 2. The
        // kind 2 test below then asks the same two skills again.
        if (reg(R_V0) == 0) reg(R_S1) = 2;
      }
    }
  } else if (reg(R_S1) == 1) {
    // Any one of skills 11, 208 and 214 cancels kind 1. Each is asked only if the one before was
    // missing, so v0 ends with the deciding answer.
    KIT_CALL_NOADDR_WITH(23, eboot::player_skill_list_contains, reg(R_S0), 11);
    if (reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(24, eboot::player_skill_list_contains, reg(R_S0), 208);
    }
    if (reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(25, eboot::player_skill_list_contains, reg(R_S0), 214);
    }
    if (reg(R_V0) != 0) reg(R_S1) = 0;
  }
  if (reg(R_S1) == 2) {
    KIT_CALL_NOADDR_WITH(26, eboot::player_skill_list_contains, reg(R_S0), 178);
    if (reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(27, eboot::player_skill_list_contains, reg(R_S0), 212);
    }
    if (reg(R_V0) != 0) reg(R_S1) = 0;
  }
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_POISON_COUNT) != 0 || reg(R_S1) != 0) goto delay;
  KIT_CALL_NOADDR_WITH(28, pc_item_pair_count, reg(R_S0));
  // With a positive count, signed and 16 bits wide, the pairs 0, 91 and 5, 11 also block the
  // recovery. The second is asked only when the first does not match.
  if (kit::as_signed(kit::sext16(reg(R_V0))) > 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 91;
    KIT_CALL_NOADDR(29, eboot::actor_byte_pair_equals);
    if (reg(R_V0) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 5;
      reg(R_A2) = 11;
      KIT_CALL_NOADDR(30, eboot::actor_byte_pair_equals);
    }
    if (reg(R_V0) != 0) goto delay;
  }
  // The periodic recovery, its period in s2.
  reg(R_S2) = RECOVERY_PERIOD;
  reg(R_S1) = 0;
  // The first skill found decides, in table order: with both 24 and 26 held the period is 15, not
  // 240. The index and the period sit in s registers so that they outlast the calls.
  while (reg(R_S1) < 4) {
    KIT_CALL_NOADDR_WITH(31, eboot::player_skill_list_contains, reg(R_S0), RECOVERY_SKILLS[reg(R_S1)][0]);
    if (reg(R_V0) != 0) {
      reg(R_S2) = RECOVERY_SKILLS[reg(R_S1)][1];
      break;
    }
    reg(R_S1) = reg(R_S1) + 1;
  }
  // The ceiling is HEALTH_HIGH, not the maximum. With a period of 60 the health rises only on
  // frames 0, 60, 120 and so on.
  if (frames() % reg(R_S2) == 0 && sh(reg(R_S0), PLAYER_CHARACTER_HEALTH) < sh(reg(R_S0), PLAYER_CHARACTER_HEALTH_HIGH)) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 32;
    KIT_CALL_NOADDR(32, eboot::object_flag_word_test);
    {
      const u32 gap = kit::sub(kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_HEALTH_HIGH)), kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_HEALTH)));
      u32 a = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_EFFECT_TIMER_L) != 0 ? 2 : 1;
      if (reg(R_V0) != 0) a = kit::add(a, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_RECOVERY_LEVEL) < 3 ? 1 : 2);
      // The amount is 1, or 2 while EFFECT_TIMER_L runs; flag 32 adds 1 below recovery level 3 and
      // 2 from there on. It is capped at the gap: health 97 with a ceiling of 100 and an amount of
      // 4 gives 3.
      reg(R_A1) = kit::as_signed(a) <= kit::as_signed(gap) ? a : gap;
    }
    reg(R_A0) = reg(R_S0);
    // The health is not written here; the character's virtual health change gets the amount in a1.
    KIT_CALL_TO_NOADDR(33, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_HEALTH_CHANGE));
  }
delay:
  // Reached after a recovery as well as when it was blocked. ACCUM1 loses 1 per pass only in
  // passes that find its countdown at 0 or below, and a negative countdown is set to 0.
  if (sh(reg(R_S0), PLAYER_CHARACTER_ACCUM1_COUNTDOWN) > 0) {
    count_nonzero_h(reg(R_S0), PLAYER_CHARACTER_ACCUM1_COUNTDOWN);
  } else {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACCUM1_COUNTDOWN, 0);
    count_nonzero_h(reg(R_S0), PLAYER_CHARACTER_ACCUM1);
  }
bytes:
  for (u32 off : {PLAYER_CHARACTER_PAIR_BLOCK, PLAYER_CHARACTER_SELECT_BLOCKED, PLAYER_CHARACTER_ITEM_COOLDOWN}) count_nonzero_b(reg(R_S0), off);
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_REQUEST) != 0 && psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == 5) {
    count_nonzero_h(reg(R_S0), PLAYER_CHARACTER_REQUEST);
    // In group 5 a pending request holds back the item notice, even in the pass that counts it
    // down to 0.
    goto status;
  }
  if (quiet_pair(reg(R_S0))) goto status;
  KIT_CALL_NOADDR_WITH(34, cx_state_dispatch, reg(R_S0));
  // Only the low 16 bits count, and s1 keeps them through the notice calls for the item call
  // below.
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  if (reg(R_S1) == NO_ITEM) goto status;
  PC_TIMERS_NOTICE_ALLOWED(35);
  if (reg(R_V0) == 1) {
    reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
    reg(R_A1) = 4;
    KIT_CALL_NOADDR(36, eboot::sound_request_by_area_id);
    reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
    reg(R_A1) = 6394;
    KIT_CALL_NOADDR(37, eboot::sound_obj_start);
    KIT_CALL_NOADDR_WITH(38, eboot::ui_request_push, psp_load_u32(MENU_CONTEXT_PTR), 1, 5, kit::sext16(reg(R_S1)));
  }
  // Outside the condition above: when the notice is not allowed, only the sounds and the menu
  // request are left out, and this call is still made.
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0xFFFFFFF6u;  // -10
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(39, eboot::item_give_local);
status:
  // s3 indexes the status byte arrays and s2, always twice s3, the halfword timers. Both must be 0
  // before the loop, since its label does not set them.
  reg(R_S3) = 0;
  reg(R_S2) = 0;

  // The closing section: the 21 status-effect timers.
  for (;;) {
    KIT_LABEL(0x09a69da8);
    if (kit::as_signed(reg(R_S3)) >= static_cast<s32>(PLAYER_CHARACTER_STATUS_COUNT)) break;
    {
      const u32 timer = reg(R_S0) + PLAYER_CHARACTER_STATUS_TIMERS + reg(R_S2);
      // A timer at 0 or below is skipped, so its two status bytes are not touched. They are
      // cleared only in the pass that ends the timer.
      if (kit::as_signed(kit::sext16(psp_load_u16(timer))) > 0) {
        psp_store_u16(timer, kit::sub(psp_load_u16(timer), 1));
        if (kit::as_signed(kit::sext16(psp_load_u16(timer))) > 0) goto next;
        psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_STATUS_BYTES_A + reg(R_S3), 0);
        psp_store_u16(timer, 0);
        psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_STATUS_BYTES_B + reg(R_S3), 0);
      } else {
        goto next;
      }
    }
    if (reg(R_S3) == 3) {
      const u32 pc = reg(R_S0);
      // The end of status effect 3 restores the base maximum and then lowers what lies above it.
      // With a base of 100 and a health of 120, the health and the shown health become 100.
      psp_store_u16(pc + PLAYER_CHARACTER_HEALTH_MAX, psp_load_u16(pc + PLAYER_CHARACTER_BASE_HEALTH_MAX));
      if (sh(pc, PLAYER_CHARACTER_HEALTH_MAX) < sh(pc, PLAYER_CHARACTER_HEALTH)) {
        psp_store_u16(pc + PLAYER_CHARACTER_HEALTH, psp_load_u16(pc + PLAYER_CHARACTER_HEALTH_MAX));
        psp_store_u16(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_SHOWN_HEALTH, psp_load_u16(pc + PLAYER_CHARACTER_HEALTH_MAX));
      }
      // HEALTH_HIGH is the ceiling of the recovery, so left above the maximum it would let the
      // health climb past it again.
      if (sh(pc, PLAYER_CHARACTER_HEALTH_MAX) < sh(pc, PLAYER_CHARACTER_HEALTH_HIGH)) psp_store_u16(pc + PLAYER_CHARACTER_HEALTH_HIGH, psp_load_u16(pc + PLAYER_CHARACTER_HEALTH_MAX));
      goto next;
    }
    PC_TIMERS_NOTICE_ALLOWED(40);
    if (reg(R_V0) == 1) {
      u32 companion_timer = 0, notice = 0;
      // The companion timers were counted earlier in this pass. If both end in the same pass, the
      // timer's own test still saw the status at 1 and stayed silent, so the notice comes from
      // here, once.
      if (companion(reg(R_S3), companion_timer, notice) && psp_load_u16(reg(R_S0) + companion_timer) == 0) {
        reg(R_A2) = notice;
        reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
        reg(R_A1) = 0;
        reg(R_A3) = 0;
        KIT_CALL_NOADDR(41, eboot::ui_request_push);
      }
    }
  next:
    // Both indices advance on every path, skipped timers included, which keeps s2 at twice s3.
    reg(R_S3) = kit::add(reg(R_S3), 1);
    reg(R_S2) = kit::add(reg(R_S2), 2);
  }
  // Called after the loop, when this pass's changes to the status timers and bytes are done.
  KIT_CALL_NOADDR_WITH(42, pc_status_mask_update, reg(R_S0));
  count_nonzero_b(reg(R_S0), PLAYER_CHARACTER_START_DELAY);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
