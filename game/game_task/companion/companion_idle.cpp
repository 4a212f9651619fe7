// The companion's idle decision: the fixed order of checks and percentage chances by which an
// idle companion picks its next action (game modes, the gauge, its own and its leader's state,
// items in the pouch, support actions for a weakened leader, reactions to a target, the leader
// and area points), and the shared exits of the action choice. These run in the action choice's
// 48-byte frame with s1 = the companion and s0 = the target. Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/eboot/records/game_state.h"
#include "game/eboot/records/work_area.h"
#include "game/game_task/companion/companion_character.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/target_part_entry.h"

namespace game::game_task {
namespace {

u32& reg(int r) { return kit::reg(r); }
u32 word(u32 address) { return psp_load_u32(address); }
u32 half(u32 address) { return psp_load_u16(address); }
u32 byte(u32 address) { return psp_load_u8(address); }
// Sign extension matters for the comparisons below: a stored 0xFFFF reads as -1, so it counts as
// less than 1 and not as a large number.
s32 shalf(u32 address) { return kit::as_signed(kit::sext16(half(address))); }
// Percentages are signed bytes, so a stored 0xFF reads as -1, which the target reactions test for.
s32 sbyte(u32 address) { return kit::as_signed(kit::sext8(byte(address))); }

// The vector takes bytes 32 to 47 of the 48-byte frame, just above the saved registers at 8 to 28,
// so a longer write would leave the frame.
constexpr u32 FRAME_POINT = 32;               // the target point vector in the choice's frame

// Most bits permit an action, but the two NO bits work the other way: when set, they forbid the
// area point actions and action 2.
constexpr u32 ABILITY_ITEMS = 0x1, ABILITY_4 = 0x2, ABILITY_6 = 0x4, ABILITY_7 = 0x8, ABILITY_28 = 0x10;
constexpr u32 ABILITY_8 = 0x100, ABILITY_5 = 0x100000, ABILITY_9 = 0x4000000, ABILITY_NO_OBJECT = 0x20000000;
constexpr u32 ABILITY_NO_2 = 0x40000000;
constexpr u32 POUCH_SLOTS_LOOKED_AT = 24;

// Both ranges include their ends, and 875 is left out of the first, which gives 7 and 24 ids.
bool listed_item(u32 id) { return (id >= 874 && id <= 881 && id != 875) || (id >= 1116 && id <= 1139); }
// Numbers count only within action group 0, which the caller has to check first. Action 93 is
// accepted here but gets no answer in the later leader reactions.
bool leader_calm_action(u32 a) { return a == 76 || a == 85 || a == 79 || a == 80 || a == 93; }
// (value x percent) / 100 in signed 32 bits, the quotient toward zero.
s32 percent_of(u32 value, s32 percent) {
  // For a value of 55 and 30 percent, 1650 / 100 gives 16. Halfword health values times these
  // percentages stay well inside 32 bits.
  return kit::as_signed(kit::mul(value, static_cast<u32>(percent))) / 100;
}
// The draw's remainder against a signed percentage.
bool drawn_below(s32 percent) { return static_cast<s32>((reg(R_V0) & 0xFFFF) % 100) < percent; }

}  // namespace

// Leaves the draw in v0 and overwrites a0 and a1, so arguments for a following call must be loaded
// after it.
#define IDLE_DRAW(N)                             \
  reg(R_A0) = word(WORK_AREA_PTR);               \
  reg(R_A1) = 1;                                 \
  KIT_CALL_NOADDR(N, eboot::random16)

// Only starts the action; the choice goes on unless IDLE_END follows.
#define IDLE_SET(N, ACTION)                      \
  reg(R_A0) = reg(R_S1);                         \
  reg(R_A1) = (ACTION);                          \
  KIT_CALL_NOADDR(N, companion_set_action)

// The shared exit of the action choice.
#define IDLE_END() KIT_TAIL(psp_func_09A7772C)

// Starts ACTION and ends when a draw falls below the signed PERCENT.
#define IDLE_CHANCE(N, PERCENT, ACTION)          \
  IDLE_DRAW(N##0);                               \
  if (drawn_below(PERCENT)) {                    \
    IDLE_SET(N##1, ACTION);                      \
    IDLE_END();                                  \
  }

// 0x09a766f8 companion_idle_choice: the idle checks of the action choice (s1 = the companion, in
// its frame). The target of the first step stays in s0 for the chances that follow.
KIT_BODY(companion_idle_choice) {
  // The order of the checks is the priority: a check that starts an action leaves at once, and one
  // that fails its conditions or its draw falls through to the next. The later functions are
  // reached by tail jumps in the same frame, so s0 and s1 must stay intact up to there.
  KIT_BEGIN(companion_idle_choice);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 1000;
  reg(R_A2) = 200000;
  reg(R_A3) = 300;
  KIT_CALL_NOADDR(1, companion_choose_target);
  // s0 survives the calls below, unlike v0, and the caller's s0 is put back from the frame at the
  // exit.
  reg(R_S0) = reg(R_V0);
  // The mode checks are skipped while the ground lock is set, but the checks below still run.
  if (byte(reg(R_S1) + PLAYER_CHARACTER_GROUND_LOCK) == 0) {
    const u32 kind = byte(word(GAME_STATE_PTR) + GAME_STATE_MODE_BYTE);
    if (kind == 4) {
      IDLE_SET(2, 11);
      IDLE_END();
    }
    if (kind == 5 || kind == 6 || kind == 7) {
      IDLE_SET(3, 12);
      IDLE_END();
    }
  }
  if (shalf(reg(R_S1) + PLAYER_CHARACTER_ACCUM1) >= 50) {
    IDLE_SET(4, 36);
    // Stored after companion_set_action, so that group 2 is what stands when the choice ends.
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_GROUP, 2);
    IDLE_END();
  }
  {
    // The leader is read without a test for null, so the pointer must be set before an idle choice
    // runs.
    const u32 c = reg(R_S1), leader = word(c + COMPANION_CHARACTER_LEADER);
    if (byte(leader + PLAYER_CHARACTER_ACTION_GROUP) == 0 && byte(leader + PLAYER_CHARACTER_ACTION_NUMBER) == 51) {
      IDLE_SET(5, 10);
      IDLE_END();
    }
    // The stored percentage is the share of health that must be lost. With a maximum of 150 and 70
    // percent the limit is 150 x 30 / 100 = 45, so health of 45 or less starts action 0, the
    // hiding and recovering.
    const s32 limit = percent_of(kit::sext16(half(c + PLAYER_CHARACTER_HEALTH_MAX)), kit::as_signed(kit::sub(100, kit::sext8(byte(c + COMPANION_CHARACTER_HIT_POINT_PERCENT)))));
    if (shalf(c + PLAYER_CHARACTER_HEALTH) <= limit) {
      IDLE_SET(6, 0);
      IDLE_END();
    }
  }
  if (byte(reg(R_S1) + COMPANION_CHARACTER_CHANCE_29_PENDING) == 1) {
    // Cleared before the draw, so each time the flag is set it buys one draw, whether that
    // succeeds or not.
    psp_store_u8(reg(R_S1) + COMPANION_CHARACTER_CHANCE_29_PENDING, 0);
    // IDLE_CHANCE appends 0 and 1 to its number for its two calls, here 70 and 71, so these must
    // not collide with other call numbers in the same body.
    IDLE_CHANCE(7, sbyte(reg(R_S1) + COMPANION_CHARACTER_CHANCE_29), 29);
  }
  // The counter must be exactly 15, not at least 15, and it starts again from 0 once this check is
  // passed.
  if (half(reg(R_S1) + COMPANION_CHARACTER_COOLDOWN_20) == 0 && half(reg(R_S1) + COMPANION_CHARACTER_LEADER_WATCH_COUNTER) == 15) {
    psp_store_u16(reg(R_S1) + COMPANION_CHARACTER_LEADER_WATCH_COUNTER, 0);
    {
      const u32 leader = word(reg(R_S1) + COMPANION_CHARACTER_LEADER);
      if (byte(leader + PLAYER_CHARACTER_ACTION_GROUP) == 0 && leader_calm_action(byte(leader + PLAYER_CHARACTER_ACTION_NUMBER))) {
        // A leader in one of the listed actions marks the flag but skips both the draw and the
        // cooldown of 150.
        psp_store_u8(reg(R_S1) + COMPANION_CHARACTER_LEADER_SEEN_FLAG, 1);
        goto blocked;
      }
    }
    IDLE_CHANCE(8, sbyte(reg(R_S1) + COMPANION_CHARACTER_CHANCE_20), 20);
    // Reached only when the draw fails; a successful one has already left, so neither the flag nor
    // the cooldown is set here in that case.
    psp_store_u8(reg(R_S1) + COMPANION_CHARACTER_LEADER_SEEN_FLAG, 1);
    psp_store_u16(reg(R_S1) + COMPANION_CHARACTER_COOLDOWN_20, 150);
  }
blocked:
  // Ends the choice without starting an action. The checks above are not held back by this timer.
  if (shalf(reg(R_S1) + COMPANION_CHARACTER_IDLE_BLOCK_TIMER) > 0) IDLE_END();
  {
    const u32 c = reg(R_S1), leader = word(c + COMPANION_CHARACTER_LEADER);
    if (half(c + COMPANION_CHARACTER_COOLDOWN_9) == 0 && (word(c + COMPANION_CHARACTER_ABILITY_FLAGS) & ABILITY_9) != 0 &&
        shalf(leader + PLAYER_CHARACTER_POISON_COUNT) > 0 && shalf(leader + PLAYER_CHARACTER_HEALTH) > 0) {
      // The cooldown is stored before the draw, so a failed draw also costs the full 300.
      psp_store_u16(c + COMPANION_CHARACTER_COOLDOWN_9, 300);
      goto chance_9;
    }
    goto items;
  }
chance_9:
  IDLE_CHANCE(9, sbyte(reg(R_S1) + COMPANION_CHARACTER_CHANCE_9), 9);
items:
  if (half(reg(R_S1) + COMPANION_CHARACTER_COOLDOWN_ITEMS) == 0 && (word(reg(R_S1) + COMPANION_CHARACTER_ABILITY_FLAGS) & ABILITY_ITEMS) != 0 &&
      shalf(word(reg(R_S1) + COMPANION_CHARACTER_LEADER) + PLAYER_CHARACTER_HEALTH) >= 1) {
    // s2 keeps the first scan's answer across the second.
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 200000;
    reg(R_A2) = 200000;
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(10, companion_find_plain_target);
    reg(R_S2) = reg(R_V0);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 200000;
    reg(R_A2) = 200000;
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(11, companion_find_marked_target);
    if (reg(R_S2) != 0 || reg(R_V0) != 0) {
      // The wait of 600 starts as soon as either scan finds something, whatever the pouch holds
      // and however the draw falls. When both scans find nothing, no cooldown is stored and the
      // next choice may scan again.
      psp_store_u16(reg(R_S1) + COMPANION_CHARACTER_COOLDOWN_ITEMS, 600);
      // companion_item_chance takes its slot counter and found flag from s3 and s4, so both have
      // to be zero before the jump.
      reg(R_S3) = 0;
      reg(R_S4) = 0;
      KIT_TAIL(companion_item_chance);
    }
  }
  // companion_timed_chances expects this cooldown in v0, sign-extended.
  reg(R_V0) = kit::sext16(half(reg(R_S1) + COMPANION_CHARACTER_COOLDOWN_4_5));
  KIT_TAIL(companion_timed_chances);
  KIT_END();
}

// 0x09a76a8c companion_item_chance: s3 = the pouch slot, s4 = the found flag (both 0). Action 3
// with the chance for a listed pouch item or the plain one; 0x09a76ce4 loads v0 = cooldown_4_5
// for the timed chances that follow.
KIT_ENTRIES(companion_item_chance, inner(0x09a76ce4));
KIT_BODY(companion_item_chance) {
  KIT_BEGIN(companion_item_chance);
  // The scan runs through all 24 slots even after a match, and the flag is only ever raised, so a
  // later slot cannot undo an earlier one.
  while (reg(R_S3) < POUCH_SLOTS_LOOKED_AT) {
    reg(R_A0) = word(GAME_STATE_PTR);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(1, eboot::pouch_slot_ptr);
    // The halfword at 2 must be nonzero as well, so a listed id left in a slot with zero there
    // does not count.
    if (half(reg(R_V0) + 2) != 0 && listed_item(half(reg(R_V0)))) reg(R_S4) = 1;
    reg(R_S3) = kit::add(reg(R_S3), 1);
  }
  // The found flag only selects which of two percentages applies; action 3 can start without a
  // listed item too.
  IDLE_CHANCE(2, sbyte(reg(R_S1) + (reg(R_S4) == 1 ? COMPANION_CHARACTER_CHANCE_3_ITEM : COMPANION_CHARACTER_CHANCE_3_PLAIN)), 3);
  // A failed draw runs on into this entry, which reloads v0 because the draw has overwritten it.
  KIT_LABEL(0x09a76ce4);
  reg(R_V0) = kit::sext16(half(reg(R_S1) + COMPANION_CHARACTER_COOLDOWN_4_5));
  KIT_TAIL(companion_timed_chances);
  KIT_END();
}

// 0x09a76ce8 companion_timed_chances: v0 = cooldown_4_5, s0 = the target, s1 = the companion.
// Actions 5 and 4 for a weakened leader, 6 and 7 with a target, 8 where an item may be used;
// then (0x09a77224) the target reactions, (0x09a77594) the leader's action, (0x09a77604) an area
// point and (0x09a776e8) action 18 after the area wait. The shared exits: 0x09a77724 starts
// action 17 on a0, 0x09a7772c reloads ra and 0x09a77730 restores s0 to s4 and releases the
// choice's frame.
KIT_ENTRIES(companion_timed_chances, inner(0x09a77224), inner(0x09a77594), inner(0x09a77604), inner(0x09a776e8),
            inner(0x09a77724), inner(0x09a7772c), inner(0x09a77730));
KIT_BODY(companion_timed_chances) {
  KIT_BEGIN(companion_timed_chances);
  // v0 is tested only here. When the action 5 draw fails, action 4 still gets its turn in the same
  // pass, although the shared cooldown has just been set to 300.
  if (reg(R_V0) == 0) {
    {
      const u32 c = reg(R_S1), leader = word(c + COMPANION_CHARACTER_LEADER);
      // Table entries are 8 bytes apart, selected by the zone set, and the first word points at an
      // area number. Actions 5 and 4 are skipped when the companion is in that area or the leader
      // has no health left.
      const u32 base = word(HOME_AREA_TABLE + 8 * word(word(AREA_MANAGER_PTR) + AREA_MANAGER_ZONE_SET));
      if (half(base) == half(c + PLAYER_CHARACTER_AREA) || shalf(leader + PLAYER_CHARACTER_HEALTH) < 1) goto support_6;
      if ((word(c + COMPANION_CHARACTER_ABILITY_FLAGS) & ABILITY_5) == 0) goto support_4;
      const u32 hp = kit::sext16(half(leader + PLAYER_CHARACTER_HEALTH)), max = kit::sext16(half(leader + PLAYER_CHARACTER_HEALTH_MAX));
      // The bands are tested from the lowest up. With a maximum of 150, health up to 45 uses the
      // low chance, 46 to 90 the middle one, and above that only action 4 remains.
      if (kit::as_signed(hp) <= percent_of(max, 30)) {
        psp_store_u16(c + COMPANION_CHARACTER_COOLDOWN_4_5, 300);
        goto chance_5_low;
      }
      if (kit::as_signed(hp) <= percent_of(max, 60)) {
        psp_store_u16(c + COMPANION_CHARACTER_COOLDOWN_4_5, 300);
        goto chance_5_mid;
      }
      goto support_4;
    }
  chance_5_low:
    IDLE_CHANCE(101, sbyte(reg(R_S1) + COMPANION_CHARACTER_CHANCE_5_LOW), 5);
    goto support_4;
  chance_5_mid:
    IDLE_CHANCE(102, sbyte(reg(R_S1) + COMPANION_CHARACTER_CHANCE_5_MID), 5);
  support_4:
    {
      const u32 c = reg(R_S1), leader = word(c + COMPANION_CHARACTER_LEADER);
      if ((word(c + COMPANION_CHARACTER_ABILITY_FLAGS) & ABILITY_4) == 0) goto support_6;
      const u32 hp = kit::sext16(half(leader + PLAYER_CHARACTER_HEALTH)), max = kit::sext16(half(leader + PLAYER_CHARACTER_HEALTH_MAX));
      if (kit::as_signed(hp) <= percent_of(max, 30)) {
        psp_store_u16(c + COMPANION_CHARACTER_COOLDOWN_4_5, 300);
        goto chance_4_low;
      }
      // Action 4 reaches further up, to 80 percent, or 120 of 150. Above that this block leaves
      // the cooldown as it is.
      if (kit::as_signed(hp) <= percent_of(max, 80)) {
        psp_store_u16(c + COMPANION_CHARACTER_COOLDOWN_4_5, 300);
        goto chance_4_mid;
      }
      goto support_6;
    }
  chance_4_low:
    IDLE_CHANCE(103, sbyte(reg(R_S1) + COMPANION_CHARACTER_CHANCE_4_LOW), 4);
    goto support_6;
  chance_4_mid:
    IDLE_CHANCE(104, sbyte(reg(R_S1) + COMPANION_CHARACTER_CHANCE_4_MID), 4);
  }
support_6:
  {
    const u32 c = reg(R_S1);
    const bool able = shalf(word(c + COMPANION_CHARACTER_LEADER) + PLAYER_CHARACTER_HEALTH) >= 1 && reg(R_S0) != 0;
    if (!(half(c + COMPANION_CHARACTER_COOLDOWN_6) == 0 && (word(c + COMPANION_CHARACTER_ABILITY_FLAGS) & ABILITY_6) != 0 && able)) goto support_7;
    // Stored once the conditions hold and before the draw, so a failed draw also waits 600; action
    // 7 below works the same way.
    psp_store_u16(c + COMPANION_CHARACTER_COOLDOWN_6, 600);
  }
  IDLE_CHANCE(105, sbyte(reg(R_S1) + COMPANION_CHARACTER_CHANCE_6), 6);
support_7:
  {
    const u32 c = reg(R_S1);
    const bool able = shalf(word(c + COMPANION_CHARACTER_LEADER) + PLAYER_CHARACTER_HEALTH) >= 1 && reg(R_S0) != 0;
    if (!(half(c + COMPANION_CHARACTER_COOLDOWN_7) == 0 && (word(c + COMPANION_CHARACTER_ABILITY_FLAGS) & ABILITY_7) != 0 && able)) goto support_8;
    psp_store_u16(c + COMPANION_CHARACTER_COOLDOWN_7, 600);
  }
  // A running stun timer on the leader selects the marked percentage in place of the plain one.
  IDLE_CHANCE(106, sbyte(reg(R_S1) + (shalf(word(reg(R_S1) + COMPANION_CHARACTER_LEADER) + PLAYER_CHARACTER_STUN_TIMER) > 0 ? COMPANION_CHARACTER_CHANCE_7_MARKED
                                                                                            : COMPANION_CHARACTER_CHANCE_7_PLAIN)),
              7);
support_8:
  if (half(reg(R_S1) + COMPANION_CHARACTER_COOLDOWN_8) == 0 && (word(reg(R_S1) + COMPANION_CHARACTER_ABILITY_FLAGS) & ABILITY_8) != 0) {
    // s2 = ok: every call is made, each failure clears it.
    reg(R_S2) = 1;
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(7, targetable_actor_present);
    // Only the low byte of this answer counts, while the next call's answer is tested as a whole
    // register.
    if ((reg(R_V0) & 0xFF) == 0) reg(R_S2) = 0;
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(8, item_cond_away_area);
    if (reg(R_V0) == 0) reg(R_S2) = 0;
    reg(R_A0) = word(COLLISION_MAP_PTR);
    reg(R_A1) = reg(R_S1) + PLAYER_CHARACTER_POSITION_QUAD;
    KIT_CALL_NOADDR(9, game_sub::point_over_flag10_floor);
    {
      const u32 c = reg(R_S1);
      if (reg(R_V0) != 1) reg(R_S2) = 0;
      // The reference must lie in 1 to 0x7FFF: zero and values with the top bit set both fail.
      if (half(c + PLAYER_CHARACTER_GROUND_REF2) == 0 || (half(c + PLAYER_CHARACTER_GROUND_REF2) & 0x8000) != 0) reg(R_S2) = 0;
      if (sbyte(c + COMPANION_CHARACTER_ITEM_USE_BLOCK) > 0) reg(R_S2) = 0;
      if (sbyte(word(PLAY_STATE_PTR) + QUEST_CONTEXT_ITEM_USE_LEVEL) >= 5) reg(R_S2) = 0;
    }
    if (reg(R_S2) == 1) {
      // Stored only after all the conditions have passed, so a failed condition costs no waiting
      // time, but a failed draw costs 5400.
      psp_store_u16(reg(R_S1) + COMPANION_CHARACTER_COOLDOWN_8, 5400);
      // The use level is taken off the chance: 20 percent at level 3 leaves 17. A result of zero
      // or below cannot pass.
      IDLE_CHANCE(110, kit::as_signed(kit::sub(kit::sext8(byte(reg(R_S1) + COMPANION_CHARACTER_CHANCE_8)),
                                              kit::sext8(byte(word(PLAY_STATE_PTR) + QUEST_CONTEXT_ITEM_USE_LEVEL)))),
                  8);
    }
  }

  // The target reactions.
  KIT_LABEL(0x09a77224);
  if (reg(R_S0) == 0) goto leader_reactions;
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(11, target_nearest_sphere);
  // Stored even when it is zero; the code past the next test reads through this pointer and relies
  // on it being set.
  psp_store_u32(reg(R_S1) + COMPANION_CHARACTER_TARGET_INFO, reg(R_V0));
  if (reg(R_V0) == 0) goto leader_reactions;
  IDLE_DRAW(12);
  // The draw comes before the ability bit is looked at, so a forbidden action 2 still uses up one
  // random number. Testing the bit first would shift the draws that follow.
  if (drawn_below(sbyte(reg(R_S1) + COMPANION_CHARACTER_CHANCE_2_TARGET)) && (word(reg(R_S1) + COMPANION_CHARACTER_ABILITY_FLAGS) & ABILITY_NO_2) == 0) {
    IDLE_SET(13, 2);
    IDLE_END();
  }
  // -1 switches the percentage off: no draw is made, and the choice is between actions 16 and 15.
  if (sbyte(reg(R_S1) + COMPANION_CHARACTER_BEHAVIOUR_PARAMS) == -1) goto engage_or_approach;
  reg(R_A0) = word(GAME_STATE_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(14, eboot::byte46_kind_switch);
  if (reg(R_V0) == 1) goto engage_or_approach;
  IDLE_DRAW(15);
  if (drawn_below(sbyte(reg(R_S1) + COMPANION_CHARACTER_BEHAVIOUR_PARAMS))) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(16, target_engage_decide);
    if ((reg(R_V0) & 0xFF) == 1) {
      IDLE_SET(17, 16);
      IDLE_END();
    }
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(18, task_global_query);
    if ((reg(R_V0) & 0xFF) == 1) {
      IDLE_SET(19, 15);
      IDLE_END();
    }
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = word(reg(R_S1) + COMPANION_CHARACTER_TARGET_INFO);
    reg(R_A3) = reg(R_SP) + FRAME_POINT;
    KIT_CALL_NOADDR(20, actor_part_position);
    // Drawn before the heights are compared; the float reads below leave v0 alone, so the result
    // is still there for drawn_below.
    IDLE_DRAW(21);
    {
      // Height of the part's lower edge: its centre less the scaled radius. A centre at 300, size
      // 1.5 and radius 40 give 240; with the companion at 100 the limit is 180, so the part is not
      // low. Action 25 then has 30 percent and 26 the rest; for a low part 25 has 70.
      const f32 h = psp_load_float(reg(R_SP) + FRAME_POINT + 4) -
                    psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE) * psp_load_float(word(reg(R_S1) + COMPANION_CHARACTER_TARGET_INFO) + TARGET_PART_ENTRY_RADIUS);
      const bool low = h < psp_load_float(reg(R_S1) + PLAYER_CHARACTER_Y) + 80.0f;
      reg(R_A1) = drawn_below(low ? 70 : 30) ? 25 : 26;
    }
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(22, companion_set_action);
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_GROUP, 1);
    IDLE_END();
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(23, target_listed_action_test);
  if ((reg(R_V0) & 0xFF) == 1) {
    IDLE_SET(24, 16);
    IDLE_END();
  }
  // Action 27 is the default. The draw overwrites a1, so the conditional assignment has to set it
  // again for both outcomes.
  reg(R_A1) = 27;
  if ((word(reg(R_S1) + COMPANION_CHARACTER_ABILITY_FLAGS) & ABILITY_28) != 0) {
    IDLE_DRAW(25);
    reg(R_A1) = drawn_below(sbyte(reg(R_S1) + COMPANION_CHARACTER_CHANCE_28)) ? 28 : 27;
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(26, companion_set_action);
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_GROUP, 1);
  IDLE_END();
engage_or_approach:
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(27, target_engage_decide);
  // v0 still holds the answer of target_engage_decide here, because IDLE_SET works out the action
  // before it makes its own call.
  IDLE_SET(28, (reg(R_V0) & 0xFF) == 1 ? 16 : 15);
  IDLE_END();

  // The leader's action.
leader_reactions:
  KIT_LABEL(0x09a77594);
  {
    const u32 leader = word(reg(R_S1) + COMPANION_CHARACTER_LEADER);
    // The action numbers are compared only in group 0; a leader in another group goes straight on
    // to the area point.
    if (byte(leader + PLAYER_CHARACTER_ACTION_GROUP) == 0) {
      const u32 a = byte(leader + PLAYER_CHARACTER_ACTION_NUMBER);
      if (a == 76 || a == 85) goto leader_13;
      if (a == 79 || a == 80) goto leader_14;
    }
  }
  goto area_point;
leader_13:
  IDLE_SET(29, 13);
  IDLE_END();
leader_14:
  IDLE_SET(30, 14);
  IDLE_END();

  // An area point.
area_point:
  KIT_LABEL(0x09a77604);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(31, area_point_find_nearest);
  // The result is kept even when it is zero, so a point from an earlier choice does not linger in
  // the field.
  psp_store_u32(reg(R_S1) + COMPANION_CHARACTER_FOUND_POINT, reg(R_V0));
  if (reg(R_V0) == 0) goto area_wait;
  reg(R_A0) = word(GAME_STATE_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(32, eboot::byte46_kind_switch);
  if (reg(R_V0) != 0 || (word(reg(R_S1) + COMPANION_CHARACTER_ABILITY_FLAGS) & ABILITY_NO_OBJECT) != 0 ||
      half(reg(R_S1) + COMPANION_CHARACTER_COOLDOWN_2_OBJECT) != 0) {
    goto area_wait;
  }
  IDLE_DRAW(33);
  // A failed draw or a set NO_2 bit turns action 2 into action 1, so an action starts in either
  // case.
  reg(R_A1) = drawn_below(sbyte(reg(R_S1) + COMPANION_CHARACTER_CHANCE_2_OBJECT)) && (word(reg(R_S1) + COMPANION_CHARACTER_ABILITY_FLAGS) & ABILITY_NO_2) == 0
                  ? 2
                  : 1;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(34, companion_set_action);
  IDLE_END();

  // Action 18 after the area wait.
area_wait:
  KIT_LABEL(0x09a776e8);
  // The counter must be exactly 90 and the leader in the same area; otherwise the choice ends
  // without starting an action.
  if (half(reg(R_S1) + PLAYER_CHARACTER_AREA) == half(word(reg(R_S1) + COMPANION_CHARACTER_LEADER) + PLAYER_CHARACTER_AREA) &&
      half(reg(R_S1) + COMPANION_CHARACTER_AREA_WAIT_COUNTER) == 90) {
    IDLE_SET(35, 18);
  }
  goto leave;

  // The jump above passes over this entry, which is reached only from outside by its address. It
  // needs the companion in a0 and the choice's frame still open.
  KIT_LABEL(0x09a77724);
  reg(R_A1) = COMPANION_ACTION_FOLLOW;
  KIT_CALL_NOADDR(36, companion_set_action);
leave:
  KIT_LABEL(0x09a7772c);
  kit::restore(R_RA, 28);
  // Entering here skips the reload of ra, so ra must already hold the return address.
  KIT_LABEL(0x09a77730);
  kit::restore(R_S4, 24);
  kit::restore(R_S3, 20);
  kit::restore(R_S2, 16);
  kit::restore(R_S1, 12);
  kit::restore(R_S0, 8);
  // The restores read their slots relative to sp, so the frame is released last, and 48 must match
  // the size that the action choice opened.
  kit::frame_close(48);
  KIT_RETURN();
  KIT_END();
}

#undef IDLE_DRAW
#undef IDLE_SET
#undef IDLE_END
#undef IDLE_CHANCE

}  // namespace game::game_task
