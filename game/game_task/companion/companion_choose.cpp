// The companion's action choice: the leader watch, the walk along the leader's trail, the
// pending requests, the command cases reached through the game's command table, and the
// follow-up checks (action 45, drops ahead) before the per-action continuation, and the idle
// decision: the fixed order of checks and percentage chances by which an idle companion picks its
// next action (game modes, the gauge, its own and its leader's state, items in the pouch, support
// actions for a weakened leader, reactions to a target, the leader and area points). One guest
// routine whose parts run in one 48-byte frame (s1 = the companion, s0 = the idle target) and
// leave through the shared exits. Main thread
// only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/companion/companion_character.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/target_part_entry.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

u32 half(u32 address) { return psp_load_u16(address); }
u32 byte(u32 address) { return psp_load_u8(address); }
s32 shalf(u32 address) { return kit::as_signed(kit::sext16(half(address))); }

constexpr u32 COMMAND_COUNT = 31;
// This is the same bit as ABILITY_NO_OBJECT below: one ability flag shuts off both the leader
// watch and the step that goes to an area point.
constexpr u32 ABILITY_NO_WATCH = 0x20000000;
constexpr u32 WATCH_FULL = 15;
constexpr u32 ACTION_SET_COMMANDED = 2;

// State codes during which a running action 34 is left alone instead of being replaced through the
// command table. 21 is missing from the run 19 to 30, so that code still goes to the table.
bool waits_in_command(u32 code) {
  return code == 1 || code == 5 || code == 6 || code == 7 || code == 19 || code == 20 || (code >= 22 && code <= 30);
}
// The actions (and their phases) that look for a drop ahead 85 units away.
bool drop_check_applies(u32 c) {
  // Some actions count as a whole, others only in certain phases, and each family keeps its phase
  // in a byte of its own. False does not mean that no probe is made: the caller then tests the
  // floor at the feet instead.
  const u32 a = byte(c + PLAYER_CHARACTER_ACTION_NUMBER);
  if ((a == 0 || a == 1 || a == 10 || a == 13) && byte(c + COMPANION_CHARACTER_ACTION_PHASE) == 1) return true;
  if (a == 15 || a == 16 || a == 17 || a == 20) return true;
  const u32 p25 = byte(c + COMPANION_CHARACTER_PHASE_25_26), p27 = byte(c + COMPANION_CHARACTER_PHASE_27_28), p29 = byte(c + COMPANION_CHARACTER_PHASE_29);
  if ((a == 25 || a == 26) && p25 >= 1 && p25 <= 3) return true;
  if ((a == 27 || a == 28) && (p27 == 1 || p27 == 2 || p27 == 10)) return true;
  return a == 29 && (p29 == 1 || p29 == 2);
}

s32 sbyte(u32 address) { return kit::as_signed(kit::sext8(byte(address))); }

// The vector takes bytes 32 to 47 of the 48-byte frame, just above the saved ra at 28. A larger
// vector or another saved register would need a larger frame.
constexpr u32 FRAME_POINT = 32;               // the target point vector in the choice's frame

constexpr u32 ABILITY_ITEMS = 0x1, ABILITY_4 = 0x2, ABILITY_6 = 0x4, ABILITY_7 = 0x8, ABILITY_28 = 0x10;
constexpr u32 ABILITY_8 = 0x100, ABILITY_5 = 0x100000, ABILITY_9 = 0x4000000, ABILITY_NO_OBJECT = 0x20000000;
constexpr u32 ABILITY_NO_2 = 0x40000000;
// The scan looks at slots 0 to 23 and no further, so a listed item in a later slot does not raise
// the chance.
constexpr u32 POUCH_SLOTS_LOOKED_AT = 24;

// Accepts 874, 876 to 881 and 1116 to 1139; 875 lies inside the first range but is left out.
bool listed_item(u32 id) { return (id >= 874 && id <= 881 && id != 875) || (id >= 1116 && id <= 1139); }
// These numbers mean something only while the leader's action group is 0, so the caller checks the
// group first.
bool leader_calm_action(u32 a) { return a == 76 || a == 85 || a == 79 || a == 80 || a == 93; }
// (value x percent) / 100 in signed 32 bits, the quotient toward zero.
s32 percent_of(u32 value, s32 percent) {
  // With a maximum of 155 and 30 percent this is 4650 / 100 = 46, the fraction dropped. A 16-bit
  // value times a percentage made from a signed byte stays far inside 32 bits.
  return kit::as_signed(kit::mul(value, static_cast<u32>(percent))) / 100;
}
// The draw's remainder against a signed percentage.
bool drawn_below(s32 percent) { return static_cast<s32>((reg(R_V0) & 0xFFFF) % 100) < percent; }

}  // namespace

// The group byte is written after companion_set_action, so SET is what stands whatever the call
// leaves in that byte. The bare companion_set_action calls further down leave the group to the
// callee.
#define CHOOSE_SET_AND_MARK(N, ACTION, SET)                         \
  KIT_CALL_NOADDR_WITH(N, companion_set_action, reg(R_S1), ACTION); \
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_GROUP, (SET))

// The shared exit: ra reloaded, s0 to s4 restored, the frame released.
#define CHOOSE_LEAVE() goto leave

// The shared exit of the action choice (0x09a7772c).
#define IDLE_END() goto leave

// Starts ACTION and ends when a draw falls below the signed PERCENT.
#define IDLE_CHANCE(N, PERCENT, ACTION)                                  \
  KIT_CALL_NOADDR_WITH(N##0, eboot::random16, word(WORK_AREA_PTR), 1);   \
  if (drawn_below(PERCENT)) {                                            \
    KIT_CALL_NOADDR_WITH(N##1, companion_set_action, reg(R_S1), ACTION); \
    IDLE_END();                                                          \
  }

// A command case: refused (nothing changed) when `effect_mask` has MASK and the gate byte fails
// REFUSE, or the high ability word has BLOCK; otherwise action ACTION with action set 2.
#define COMMAND_CASE(ENTRY, N, MASK, REFUSE, BLOCK, ACTION)                                    \
  KIT_LABEL(ENTRY);                                                                            \
  reg(R_A0) = reg(R_S1);                                                                       \
  reg(R_A1) = (MASK);                                                                          \
  KIT_CALL_NOADDR(N##0, eboot::object_flag_word_test);                                         \
  if (reg(R_V0) != 0 && (REFUSE)) CHOOSE_LEAVE();                                              \
  if ((word(reg(R_S1) + COMPANION_CHARACTER_ABILITY_FLAGS_HI) & (BLOCK)) != 0) CHOOSE_LEAVE(); \
  CHOOSE_SET_AND_MARK(N##1, ACTION, ACTION_SET_COMMANDED);                                     \
  goto commanded

// 0x09a75a80 companion_choose_action: a0 = companion. S1 = the companion throughout. The command
// cases are 0x09a75ee8 to 0x09a7635c, the default case 0x09a76374/0x09a76378 (v1 = the gauge),
// 0x09a763b8 the exit after a command, 0x09a763c0/0x09a763c4 the follow-up (a0 = the action-45
// request) with its blocks 0x09a765b0 (the drops 85 ahead), 0x09a76620 (the drop at the feet) and
// 0x09a76688 (the leader's 79/80 and the per-action continuation).
constexpr kit::frame_layout COMPANION_CHOOSE_ACTION_FRAME{
    48, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
// Each address listed here has a KIT_LABEL with the same value in the body, and the two must stay
// in step. Two jumps take their target from guest tables, and a label may expect more than s1 and
// the open frame: 0x09a76378 needs v1, 0x09a763c4 needs a0 and 0x09a76ce8 needs v0.
KIT_ENTRIES(companion_choose_action, inner(0x09a75ee8), inner(0x09a75f28), inner(0x09a75f2c), inner(0x09a75f8c),
            inner(0x09a75fec), inner(0x09a7601c), inner(0x09a7604c), inner(0x09a760ac), inner(0x09a7610c),
            inner(0x09a7616c), inner(0x09a761cc), inner(0x09a76230), inner(0x09a76294), inner(0x09a762f8),
            inner(0x09a7635c), inner(0x09a76374), inner(0x09a76378), inner(0x09a763b8), inner(0x09a763c0),
            inner(0x09a763c4), inner(0x09a765b0), inner(0x09a76620), inner(0x09a76688), inner(0x09a766f8),
            inner(0x09a76a8c), inner(0x09a76ce4), inner(0x09a76ce8), inner(0x09a77224), inner(0x09a77594),
            inner(0x09a77604), inner(0x09a776e8), inner(0x09a77724), inner(0x09a7772c), inner(0x09a77730));
// The order of the stages is their priority. A stage that starts an action leaves at once, so one
// pass through this body starts at most one action, and moving a stage changes which one wins.
KIT_BODY(companion_choose_action) {
  KIT_BEGIN(companion_choose_action);
  KIT_FRAME_OPEN(COMPANION_CHOOSE_ACTION_FRAME);
  reg(R_S1) = reg(R_A0);

  // The leader watch.
  if (half(reg(R_S1) + COMPANION_CHARACTER_COOLDOWN_20) == 0) {
    {
      // The watch has two ways to count. When exactly one of "own action is 20" and "leader's fall
      // state is 1" holds, that mismatch alone counts; when both or neither hold, the longer list
      // of conditions below must pass.
      const u32 c = reg(R_S1), leader = word(c + COMPANION_CHARACTER_LEADER);
      const bool own20 = byte(c + PLAYER_CHARACTER_ACTION_NUMBER) == 20, lead1 = byte(leader + PLAYER_CHARACTER_FALL_STATE) == 1;
      if (own20 != lead1) {
        // The counter stops at exactly 15, because it only rises while below that. The idle part
        // later compares it for equality with 15, so it must not overshoot. Once the seen flag is
        // set, a mismatch no longer counts.
        if (shalf(c + COMPANION_CHARACTER_LEADER_WATCH_COUNTER) < static_cast<s32>(WATCH_FULL) && byte(c + COMPANION_CHARACTER_LEADER_SEEN_FLAG) == 0) {
          psp_store_u16(c + COMPANION_CHARACTER_LEADER_WATCH_COUNTER, kit::add(half(c + COMPANION_CHARACTER_LEADER_WATCH_COUNTER), 1) & 0xFFFF);
        }
        goto trail;
      }
      if (byte(c + PLAYER_CHARACTER_FALL_STATE) != 1) goto watch_failed;
    }
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, area_point_find_nearest);
    if (reg(R_V0) == 0) goto watch_failed;
    reg(R_A0) = word(GAME_STATE_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(2, eboot::byte46_kind_switch);
    {
      const u32 c = reg(R_S1), leader = word(c + COMPANION_CHARACTER_LEADER);
      // A single failed condition resets the count, so the 15 steps have to be consecutive on this
      // path. The leader must be in action 93 of group 0 throughout.
      if ((reg(R_V0) & 0xFF) != 0 || (word(c + COMPANION_CHARACTER_ABILITY_FLAGS) & ABILITY_NO_WATCH) != 0 ||
          half(c + COMPANION_CHARACTER_COOLDOWN_2_OBJECT) != 0 || byte(leader + PLAYER_CHARACTER_ACTION_GROUP) != 0 ||
          byte(leader + PLAYER_CHARACTER_ACTION_NUMBER) != 93) {
        goto watch_failed;
      }
      if (shalf(c + COMPANION_CHARACTER_LEADER_WATCH_COUNTER) < static_cast<s32>(WATCH_FULL)) {
        psp_store_u16(c + COMPANION_CHARACTER_LEADER_WATCH_COUNTER, kit::add(half(c + COMPANION_CHARACTER_LEADER_WATCH_COUNTER), 1) & 0xFFFF);
        // The flag is set only on the step from 14 to 15. The counter then rests at 15 until the
        // idle part consumes it or a failed check clears it.
        if (half(c + COMPANION_CHARACTER_LEADER_WATCH_COUNTER) == WATCH_FULL) psp_store_u8(c + COMPANION_CHARACTER_LEADER_SEEN_FLAG, 1);
      }
    }
    goto trail;
  watch_failed:
    {
      const u32 c = reg(R_S1);
      psp_store_u16(c + COMPANION_CHARACTER_LEADER_WATCH_COUNTER, 0);
      // At this point own action 20 and the leader's fall state 1 either both hold or both do not.
      // The seen flag is dropped only when neither holds, which lets the mismatch path count
      // again; while both hold it survives.
      if (byte(c + PLAYER_CHARACTER_ACTION_NUMBER) != 20 && byte(word(c + COMPANION_CHARACTER_LEADER) + PLAYER_CHARACTER_FALL_STATE) != 1) {
        psp_store_u8(c + COMPANION_CHARACTER_LEADER_SEEN_FLAG, 0);
      }
    }
  }
trail:
  // The walk along the leader's trail while it has waypoints.
  if (kit::as_signed(word(reg(R_S1) + COMPANION_CHARACTER_TRAIL_COUNT)) > 0) {
    const u32 a = byte(reg(R_S1) + PLAYER_CHARACTER_ACTION_NUMBER);
    if (a == 2) {
      // Only leaves a note and goes on to the later stages. The note is read when the companion is
      // back in action 17 with waypoints still left.
      psp_store_u8(reg(R_S1) + COMPANION_CHARACTER_TRAIL_MARK, 1);
    } else if (a == COMPANION_ACTION_FOLLOW) {
      // A companion coming from action 2 has the mark at 1 and gets 22; without the mark it gets
      // 21.
      CHOOSE_SET_AND_MARK(3, byte(reg(R_S1) + COMPANION_CHARACTER_TRAIL_MARK) == 1 ? 22 : 21, 0);
      CHOOSE_LEAVE();
    } else if (!((a == 0 && (byte(reg(R_S1) + COMPANION_CHARACTER_ACTION_PHASE) < 9 || byte(reg(R_S1) + COMPANION_CHARACTER_ACTION_PHASE) == 13)) ||
                 a == 22)) {
      // Reached by actions other than 2 and 17, except for action 22 itself and action 0 in phases
      // 0 to 8 or 13. Those exceptions run on undisturbed and go through the stages below.
      CHOOSE_SET_AND_MARK(4, 22, 0);
      CHOOSE_LEAVE();
    }
  }
  // The requests and the command.
  if (byte(reg(R_S1) + PLAYER_CHARACTER_HIT_PENDING) == 0) {
    // Without a pending hit all the requests and commands below are skipped, including the request
    // bytes for actions 33 and 30. The label follow_up expects the action 45 request in a0, so it
    // is loaded before the jump.
    reg(R_A0) = byte(reg(R_S1) + COMPANION_CHARACTER_ACTION45_REQUEST);
    goto follow_up;
  }
  // While this counter is not zero a pending hit is passed over as well. The label follow_up_load
  // loads a0 itself.
  if (half(reg(R_S1) + PLAYER_CHARACTER_HALF_862) != 0) goto follow_up_load;
  // The second counter is asked before the first, so with both positive action 34 wins over 35.
  if (shalf(reg(R_S1) + PLAYER_CHARACTER_SECOND_COUNTER) > 0) {
    CHOOSE_SET_AND_MARK(5, 34, ACTION_SET_COMMANDED);
    CHOOSE_LEAVE();
  }
  if (shalf(reg(R_S1) + PLAYER_CHARACTER_FIRST_COUNTER) > 0) {
    CHOOSE_SET_AND_MARK(6, 35, ACTION_SET_COMMANDED);
    CHOOSE_LEAVE();
  }
  if (byte(reg(R_S1) + COMPANION_CHARACTER_REQUEST_33) == 1) {
    CHOOSE_SET_AND_MARK(7, 33, ACTION_SET_COMMANDED);
    // The request is consumed only when its action starts. An earlier exit leaves it standing for
    // a later call.
    psp_store_u8(reg(R_S1) + COMPANION_CHARACTER_REQUEST_33, 0);
    CHOOSE_LEAVE();
  }
  if (byte(reg(R_S1) + COMPANION_CHARACTER_REQUEST_30) == 1) {
    CHOOSE_SET_AND_MARK(8, 30, ACTION_SET_COMMANDED);
    psp_store_u8(reg(R_S1) + COMPANION_CHARACTER_REQUEST_30, 0);
    CHOOSE_LEAVE();
  }
  {
    const u32 code = half(reg(R_S1) + PLAYER_CHARACTER_STATE_NUMBER);
    // With the action timer running, these four codes do not reach the command table. The gauge
    // alone decides: 49 leaves the current action in place, 50 starts action 36.
    if (shalf(reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER) > 0 && (code == 0 || code == 1 || code == 5 || code == 6)) {
      if (shalf(reg(R_S1) + PLAYER_CHARACTER_ACCUM1) < 50) CHOOSE_LEAVE();
      goto hold_36;
    }
    if (byte(reg(R_S1) + PLAYER_CHARACTER_ACTION_NUMBER) == 34 && waits_in_command(code)) CHOOSE_LEAVE();
    // The table holds 4-byte guest code addresses for the codes 0 to 30. The bound check keeps a
    // larger code from jumping through whatever lies behind the table; such a code takes the
    // default case below.
    if (code < COMMAND_COUNT) KIT_JUMP(word(COMPANION_CHOOSE_COMMAND_TABLE + 4 * code));
  }
  // The default case is entered behind its own load, so v1 has to hold the sign-extended gauge
  // here.
  reg(R_V1) = kit::sext16(half(reg(R_S1) + PLAYER_CHARACTER_ACCUM1));
  goto default_case;
hold_36:
  CHOOSE_SET_AND_MARK(9, 36, ACTION_SET_COMMANDED);
  CHOOSE_LEAVE();

  // The command cases.
  KIT_LABEL(0x09a75ee8);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0x10;
  KIT_CALL_NOADDR(10, eboot::object_flag_word_test);
  // Up to level 2 action 38 starts at once, without a look at the high ability word. From level 3
  // on, with the flag set, control passes to the stricter case below, whose own limit of 2 then
  // refuses.
  if (reg(R_V0) == 0 || byte(reg(R_S1) + PLAYER_CHARACTER_REACT_LEVEL) < 3) {
    CHOOSE_SET_AND_MARK(11, 38, ACTION_SET_COMMANDED);
    goto commanded;
  }
  reg(R_A0) = reg(R_S1);
  goto case_38;
  KIT_LABEL(0x09a75f28);
  reg(R_A0) = reg(R_S1);
case_38:
  KIT_LABEL(0x09a75f2c);
  reg(R_A1) = 0x10;
  KIT_CALL_NOADDR(12, eboot::object_flag_word_test);
  // Here the flag together with level 2 refuses, one level earlier than in the case above, and bit
  // 0x4 of the high ability word refuses on its own.
  if (reg(R_V0) != 0 && byte(reg(R_S1) + PLAYER_CHARACTER_REACT_LEVEL) >= 2) CHOOSE_LEAVE();
  if ((word(reg(R_S1) + COMPANION_CHARACTER_ABILITY_FLAGS_HI) & 0x4) != 0) CHOOSE_LEAVE();
  CHOOSE_SET_AND_MARK(13, 38, ACTION_SET_COMMANDED);
  goto commanded;
  // The level is looked at only when the flag test answers non-zero. Without the flag any level is
  // accepted and only the ability bit 0x4 can still refuse.
  COMMAND_CASE(0x09a75f8c, 14, 0x10, byte(reg(R_S1) + PLAYER_CHARACTER_REACT_LEVEL) != 0, 0x4, 37);
  // REFUSE is true, so the flag alone is enough to refuse, and a BLOCK of 0 masks nothing: no
  // ability bit can stop this case or the next one.
  COMMAND_CASE(0x09a75fec, 15, 0x1000, true, 0, 40);
  COMMAND_CASE(0x09a7601c, 16, 0x1000, true, 0, 39);
  // These four cases differ only in the action, 41 to 44, and refuse on any non-zero special byte
  // while the flag is set.
  COMMAND_CASE(0x09a7604c, 17, 0x200, byte(reg(R_S1) + PLAYER_CHARACTER_STATE_SPECIAL_BYTE) != 0, 0x8, 41);
  COMMAND_CASE(0x09a760ac, 18, 0x200, byte(reg(R_S1) + PLAYER_CHARACTER_STATE_SPECIAL_BYTE) != 0, 0x8, 42);
  COMMAND_CASE(0x09a7610c, 19, 0x200, byte(reg(R_S1) + PLAYER_CHARACTER_STATE_SPECIAL_BYTE) != 0, 0x8, 43);
  COMMAND_CASE(0x09a7616c, 20, 0x200, byte(reg(R_S1) + PLAYER_CHARACTER_STATE_SPECIAL_BYTE) != 0, 0x8, 44);
  // The same actions 41 to 44 with a looser limit: a special byte of 1 is refused by the four
  // cases above but accepted by these.
  COMMAND_CASE(0x09a761cc, 21, 0x200, byte(reg(R_S1) + PLAYER_CHARACTER_STATE_SPECIAL_BYTE) >= 2, 0x8, 41);
  COMMAND_CASE(0x09a76230, 22, 0x200, byte(reg(R_S1) + PLAYER_CHARACTER_STATE_SPECIAL_BYTE) >= 2, 0x8, 42);
  COMMAND_CASE(0x09a76294, 23, 0x200, byte(reg(R_S1) + PLAYER_CHARACTER_STATE_SPECIAL_BYTE) >= 2, 0x8, 43);
  COMMAND_CASE(0x09a762f8, 24, 0x200, byte(reg(R_S1) + PLAYER_CHARACTER_STATE_SPECIAL_BYTE) >= 2, 0x8, 44);
  KIT_LABEL(0x09a7635c);
  CHOOSE_SET_AND_MARK(25, 31, ACTION_SET_COMMANDED);
  goto commanded;

  // The default case: action 36 from a gauge of 50, else 32.
  KIT_LABEL(0x09a76374);
  reg(R_V1) = kit::sext16(half(reg(R_S1) + PLAYER_CHARACTER_ACCUM1));
default_case:
  KIT_LABEL(0x09a76378);
  CHOOSE_SET_AND_MARK(26, kit::as_signed(reg(R_V1)) >= 50 ? 36 : 32, ACTION_SET_COMMANDED);
commanded:
  KIT_LABEL(0x09a763b8);
  CHOOSE_LEAVE();

  // The follow-up.
follow_up_load:
  KIT_LABEL(0x09a763c0);
  reg(R_A0) = byte(reg(R_S1) + COMPANION_CHARACTER_ACTION45_REQUEST);
follow_up:
  KIT_LABEL(0x09a763c4);
  {
    const u32 c = reg(R_S1);
    // All conditions are tested before the request is cleared. A request made while airborne (fall
    // state 2), with quest flag 0x400 set or in another area than the leader therefore stays
    // pending and is tried again on a later call.
    if (reg(R_A0) == 1 && byte(c + PLAYER_CHARACTER_FALL_STATE) != 2 && (word(c + PLAYER_CHARACTER_QUEST_FLAGS) & 0x400) == 0 &&
        half(c + PLAYER_CHARACTER_AREA) == half(word(c + COMPANION_CHARACTER_LEADER) + PLAYER_CHARACTER_AREA)) {
      CHOOSE_SET_AND_MARK(27, 45, ACTION_SET_COMMANDED);
      psp_store_u8(reg(R_S1) + COMPANION_CHARACTER_ACTION45_REQUEST, 0);
      CHOOSE_LEAVE();
    }
    // The two floor tests exclude each other: the listed actions probe 85 units ahead, the others
    // only at the feet.
    if (!drop_check_applies(c)) goto drop_at_feet;
  }
  KIT_LABEL(0x09a765b0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0;
  guest_regs.f[12] = 85.0f;
  // The -300 probe comes before the -60 one, so where both would answer 1 the companion gets
  // action 23 and not 19.
  guest_regs.f[13] = -300.0f;
  KIT_CALL_NOADDR(28, eboot::actor_floor_probe_ahead);
  if (reg(R_V0) == 1) {
    CHOOSE_SET_AND_MARK(29, 23, 0);
    CHOOSE_LEAVE();
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0;
  guest_regs.f[12] = 85.0f;
  guest_regs.f[13] = -60.0f;
  KIT_CALL_NOADDR(30, eboot::actor_floor_probe_ahead);
  if (reg(R_V0) == 1) {
    CHOOSE_SET_AND_MARK(31, 19, 0);
    CHOOSE_LEAVE();
  }
  goto continuation;
drop_at_feet:
  KIT_LABEL(0x09a76620);
  // Not asked while airborne, with quest flag 0x400 set or during action 22, the walk along the
  // trail. The distance of 0 makes it a test of the spot the companion stands on.
  if (byte(reg(R_S1) + PLAYER_CHARACTER_FALL_STATE) != 2 && (word(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS) & 0x400) == 0 &&
      byte(reg(R_S1) + PLAYER_CHARACTER_ACTION_NUMBER) != 22) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    guest_regs.f[12] = 0.0f;
    guest_regs.f[13] = -60.0f;
    KIT_CALL_NOADDR(32, eboot::actor_floor_probe_ahead);
    if (reg(R_V0) == 1) {
      CHOOSE_SET_AND_MARK(33, 24, 0);
      CHOOSE_LEAVE();
    }
  }
continuation:
  KIT_LABEL(0x09a76688);
  {
    const u32 c = reg(R_S1), leader = word(c + COMPANION_CHARACTER_LEADER);
    if (byte(c + PLAYER_CHARACTER_ACTION_NUMBER) == 20 && byte(leader + PLAYER_CHARACTER_ACTION_GROUP) == 0 &&
        (byte(leader + PLAYER_CHARACTER_ACTION_NUMBER) == 79 || byte(leader + PLAYER_CHARACTER_ACTION_NUMBER) == 80)) {
      KIT_CALL_NOADDR_WITH(34, companion_set_action, reg(R_S1), 14);
      // Written after the action is set, so the fall state 1 stands whatever the call did. The
      // idle part also starts action 14 for a leader in 79 or 80, but there it leaves the fall
      // state alone.
      psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_FALL_STATE, 1);
      CHOOSE_LEAVE();
    }
  }
  // The table is indexed by the action number and covers 0 to 45. A number from 46 on falls
  // through to action 17, and the shared exit for that wants the companion in a0.
  if (byte(reg(R_S1) + PLAYER_CHARACTER_ACTION_NUMBER) < COMPANION_ACTION_COUNT) {
    KIT_JUMP(word(FOLLOW_UP_TABLE + 4 * byte(reg(R_S1) + PLAYER_CHARACTER_ACTION_NUMBER)));
  }
  reg(R_A0) = reg(R_S1);
  goto follow;

  // 0x09a766f8 companion_idle_choice: the idle checks of the action choice (s1 = the companion, in
  // its frame). The target of the first step stays in s0 for the chances that follow.
  KIT_LABEL(0x09a766f8);  // companion_idle_choice
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 1000;
  reg(R_A2) = 200000;
  reg(R_A3) = 300;
  KIT_CALL_NOADDR(1001, companion_choose_target);
  // The target moves to s0 because the next call overwrites v0. It may be 0, and each later step
  // that needs a target tests for that itself.
  reg(R_S0) = reg(R_V0);
  if (byte(reg(R_S1) + PLAYER_CHARACTER_GROUND_LOCK) == 0) {
    // The mode decides before health, gauge and chances: 4 gives action 11, and 5, 6 or 7 give
    // action 12. A set ground lock skips this test entirely.
    const u32 kind = byte(word(GAME_STATE_PTR) + GAME_STATE_MODE_BYTE);
    if (kind == 4) {
      KIT_CALL_NOADDR_WITH(1002, companion_set_action, reg(R_S1), 11);
      IDLE_END();
    }
    if (kind == 5 || kind == 6 || kind == 7) {
      KIT_CALL_NOADDR_WITH(1003, companion_set_action, reg(R_S1), 12);
      IDLE_END();
    }
  }
  if (shalf(reg(R_S1) + PLAYER_CHARACTER_ACCUM1) >= 50) {
    KIT_CALL_NOADDR_WITH(1004, companion_set_action, reg(R_S1), 36);
    // The group is set to 2 here, the same value the commanded start of action 36 uses. Most idle
    // starts do not write the group at all.
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_GROUP, 2);
    IDLE_END();
  }
  {
    const u32 c = reg(R_S1), leader = word(c + COMPANION_CHARACTER_LEADER);
    if (byte(leader + PLAYER_CHARACTER_ACTION_GROUP) == 0 && byte(leader + PLAYER_CHARACTER_ACTION_NUMBER) == 51) {
      KIT_CALL_NOADDR_WITH(1005, companion_set_action, reg(R_S1), 10);
      IDLE_END();
    }
    // The percentage is taken from 100 to give the health limit. With a maximum of 200 and a
    // percentage of 70 the limit is 200 x 30 / 100 = 60, so 60 health starts action 0 and 61 does
    // not.
    const s32 limit = percent_of(kit::sext16(half(c + PLAYER_CHARACTER_HEALTH_MAX)), kit::as_signed(kit::sub(100, kit::sext8(byte(c + COMPANION_CHARACTER_HIT_POINT_PERCENT)))));
    if (shalf(c + PLAYER_CHARACTER_HEALTH) <= limit) {
      KIT_CALL_NOADDR_WITH(1006, companion_set_action, reg(R_S1), 0);
      IDLE_END();
    }
  }
  if (byte(reg(R_S1) + COMPANION_CHARACTER_CHANCE_29_PENDING) == 1) {
    // Cleared before the draw, so each pending mark buys one draw and a miss is not repeated on
    // the next call. The remainder runs from 0 to 99: a chance of 25 hits on 0 to 24, and 0 or a
    // negative one cannot hit.
    psp_store_u8(reg(R_S1) + COMPANION_CHARACTER_CHANCE_29_PENDING, 0);
    IDLE_CHANCE(1007, sbyte(reg(R_S1) + COMPANION_CHARACTER_CHANCE_29), 29);
  }
  if (half(reg(R_S1) + COMPANION_CHARACTER_COOLDOWN_20) == 0 && half(reg(R_S1) + COMPANION_CHARACTER_LEADER_WATCH_COUNTER) == 15) {
    // The full count is used up here whatever follows, and it takes a new watch to fill it. The
    // watch itself is skipped while the cooldown for action 20 is not zero.
    psp_store_u16(reg(R_S1) + COMPANION_CHARACTER_LEADER_WATCH_COUNTER, 0);
    {
      const u32 leader = word(reg(R_S1) + COMPANION_CHARACTER_LEADER);
      if (byte(leader + PLAYER_CHARACTER_ACTION_GROUP) == 0 && leader_calm_action(byte(leader + PLAYER_CHARACTER_ACTION_NUMBER))) {
        // For a leader in one of these actions there is no draw and no cooldown. The flag alone
        // marks the watch as dealt with.
        psp_store_u8(reg(R_S1) + COMPANION_CHARACTER_LEADER_SEEN_FLAG, 1);
        goto blocked;
      }
    }
    IDLE_CHANCE(1008, sbyte(reg(R_S1) + COMPANION_CHARACTER_CHANCE_20), 20);
    // Reached only on a miss, since a hit leaves inside the macro. Without the flag and the 150
    // cooldown the draw would come round again as soon as the count refilled.
    psp_store_u8(reg(R_S1) + COMPANION_CHARACTER_LEADER_SEEN_FLAG, 1);
    psp_store_u16(reg(R_S1) + COMPANION_CHARACTER_COOLDOWN_20, 150);
  }
blocked:
  // Everything from here on waits for this timer, while the checks above run regardless of it.
  if (shalf(reg(R_S1) + COMPANION_CHARACTER_IDLE_BLOCK_TIMER) > 0) IDLE_END();
  {
    const u32 c = reg(R_S1), leader = word(c + COMPANION_CHARACTER_LEADER);
    if (half(c + COMPANION_CHARACTER_COOLDOWN_9) == 0 && (word(c + COMPANION_CHARACTER_ABILITY_FLAGS) & ABILITY_9) != 0 &&
        shalf(leader + PLAYER_CHARACTER_POISON_COUNT) > 0 && shalf(leader + PLAYER_CHARACTER_HEALTH) > 0) {
      // The cooldown starts before the draw, so a miss costs the same 300 as a hit. The steps for
      // the actions 3 to 8 follow the same order.
      psp_store_u16(c + COMPANION_CHARACTER_COOLDOWN_9, 300);
      goto chance_9;
    }
    goto items;
  }
chance_9:
  IDLE_CHANCE(1009, sbyte(reg(R_S1) + COMPANION_CHARACTER_CHANCE_9), 9);
items:
  if (half(reg(R_S1) + COMPANION_CHARACTER_COOLDOWN_ITEMS) == 0 && (word(reg(R_S1) + COMPANION_CHARACTER_ABILITY_FLAGS) & ABILITY_ITEMS) != 0 &&
      shalf(word(reg(R_S1) + COMPANION_CHARACTER_LEADER) + PLAYER_CHARACTER_HEALTH) >= 1) {
    // s2 keeps the first scan's answer across the second.
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 200000;
    reg(R_A2) = 200000;
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(1010, companion_find_plain_target);
    reg(R_S2) = reg(R_V0);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 200000;
    reg(R_A2) = 200000;
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(1011, companion_find_marked_target);
    // One answer from either scan is enough. Both scans run in any case, and only a find starts
    // the 600 cooldown, so an empty result is tried again on the next call.
    if (reg(R_S2) != 0 || reg(R_V0) != 0) {
      psp_store_u16(reg(R_S1) + COMPANION_CHARACTER_COOLDOWN_ITEMS, 600);
      // The pouch scan takes its slot index and found flag from s3 and s4 and does not clear them
      // itself.
      reg(R_S3) = 0;
      reg(R_S4) = 0;
      goto item_chance;
    }
  }
  // The timed chances begin by testing v0, so this path must load the cooldown just as the path
  // through the item chance does.
  reg(R_V0) = kit::sext16(half(reg(R_S1) + COMPANION_CHARACTER_COOLDOWN_4_5));
  goto timed_chances;

  // 0x09a76a8c companion_item_chance: s3 = the pouch slot, s4 = the found flag (both 0). Action 3
  // with the chance for a listed pouch item or the plain one; 0x09a76ce4 loads v0 = cooldown_4_5
  // for the timed chances that follow.
item_chance:
  KIT_LABEL(0x09a76a8c);  // companion_item_chance
  while (reg(R_S3) < POUCH_SLOTS_LOOKED_AT) {
    reg(R_A0) = word(GAME_STATE_PTR);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(2001, eboot::pouch_slot_ptr);
    // A slot counts when its halfword at +2 is not zero and its id is a listed one. The loop goes
    // on after a find, so all 24 slots are read each time.
    if (half(reg(R_V0) + 2) != 0 && listed_item(half(reg(R_V0)))) reg(R_S4) = 1;
    reg(R_S3) = kit::add(reg(R_S3), 1);
  }
  IDLE_CHANCE(2002, sbyte(reg(R_S1) + (reg(R_S4) == 1 ? COMPANION_CHARACTER_CHANCE_3_ITEM : COMPANION_CHARACTER_CHANCE_3_PLAIN)), 3);
  KIT_LABEL(0x09a76ce4);
  reg(R_V0) = kit::sext16(half(reg(R_S1) + COMPANION_CHARACTER_COOLDOWN_4_5));

  // 0x09a76ce8 companion_timed_chances: v0 = cooldown_4_5, s0 = the target, s1 = the companion.
  // Actions 5 and 4 for a weakened leader, 6 and 7 with a target, 8 where an item may be used;
  // then (0x09a77224) the target reactions, (0x09a77594) the leader's action, (0x09a77604) an area
  // point and (0x09a776e8) action 18 after the area wait. The shared exits: 0x09a77724 starts
  // action 17 on a0, 0x09a7772c reloads ra and 0x09a77730 restores s0 to s4 and releases the
  // choice's frame.
timed_chances:
  KIT_LABEL(0x09a76ce8);  // companion_timed_chances
  if (reg(R_V0) == 0) {
    {
      const u32 c = reg(R_S1), leader = word(c + COMPANION_CHARACTER_LEADER);
      // The table has 8-byte entries indexed by zone set, and the first word of an entry points to
      // a halfword area number. In that area, or with the leader's health below 1, the actions 5
      // and 4 are both skipped.
      const u32 base = word(HOME_AREA_TABLE + 8 * word(word(AREA_MANAGER_PTR) + AREA_MANAGER_ZONE_SET));
      if (half(base) == half(c + PLAYER_CHARACTER_AREA) || shalf(leader + PLAYER_CHARACTER_HEALTH) < 1) goto support_6;
      if ((word(c + COMPANION_CHARACTER_ABILITY_FLAGS) & ABILITY_5) == 0) goto support_4;
      const u32 hp = kit::sext16(half(leader + PLAYER_CHARACTER_HEALTH)), max = kit::sext16(half(leader + PLAYER_CHARACTER_HEALTH_MAX));
      // With a maximum of 150 the low band ends at 45 and the middle band at 90. The lower limit
      // must be tested first, since 45 also satisfies the second test.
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
    IDLE_CHANCE(3101, sbyte(reg(R_S1) + COMPANION_CHARACTER_CHANCE_5_LOW), 5);
    // A missed draw for action 5 still gives action 4 its own try in the same call. The cooldown
    // just set does not prevent that, because it was tested once on entry.
    goto support_4;
  chance_5_mid:
    IDLE_CHANCE(3102, sbyte(reg(R_S1) + COMPANION_CHARACTER_CHANCE_5_MID), 5);
  support_4:
    {
      const u32 c = reg(R_S1), leader = word(c + COMPANION_CHARACTER_LEADER);
      if ((word(c + COMPANION_CHARACTER_ABILITY_FLAGS) & ABILITY_4) == 0) goto support_6;
      const u32 hp = kit::sext16(half(leader + PLAYER_CHARACTER_HEALTH)), max = kit::sext16(half(leader + PLAYER_CHARACTER_HEALTH_MAX));
      if (kit::as_signed(hp) <= percent_of(max, 30)) {
        psp_store_u16(c + COMPANION_CHARACTER_COOLDOWN_4_5, 300);
        goto chance_4_low;
      }
      // The middle band for action 4 reaches higher than that for action 5: of 150 it ends at 120,
      // so a leader at 100 is passed over for 5 but can still get 4.
      if (kit::as_signed(hp) <= percent_of(max, 80)) {
        psp_store_u16(c + COMPANION_CHARACTER_COOLDOWN_4_5, 300);
        goto chance_4_mid;
      }
      goto support_6;
    }
  chance_4_low:
    IDLE_CHANCE(3103, sbyte(reg(R_S1) + COMPANION_CHARACTER_CHANCE_4_LOW), 4);
    goto support_6;
  chance_4_mid:
    IDLE_CHANCE(3104, sbyte(reg(R_S1) + COMPANION_CHARACTER_CHANCE_4_MID), 4);
  }
support_6:
  {
    const u32 c = reg(R_S1);
    // Needs both a leader with at least 1 health and a target from the first step. If either is
    // missing the cooldown is left alone, so the chance remains for a later call.
    const bool able = shalf(word(c + COMPANION_CHARACTER_LEADER) + PLAYER_CHARACTER_HEALTH) >= 1 && reg(R_S0) != 0;
    if (!(half(c + COMPANION_CHARACTER_COOLDOWN_6) == 0 && (word(c + COMPANION_CHARACTER_ABILITY_FLAGS) & ABILITY_6) != 0 && able)) goto support_7;
    psp_store_u16(c + COMPANION_CHARACTER_COOLDOWN_6, 600);
  }
  IDLE_CHANCE(3105, sbyte(reg(R_S1) + COMPANION_CHARACTER_CHANCE_6), 6);
support_7:
  {
    const u32 c = reg(R_S1);
    const bool able = shalf(word(c + COMPANION_CHARACTER_LEADER) + PLAYER_CHARACTER_HEALTH) >= 1 && reg(R_S0) != 0;
    if (!(half(c + COMPANION_CHARACTER_COOLDOWN_7) == 0 && (word(c + COMPANION_CHARACTER_ABILITY_FLAGS) & ABILITY_7) != 0 && able)) goto support_8;
    psp_store_u16(c + COMPANION_CHARACTER_COOLDOWN_7, 600);
  }
  IDLE_CHANCE(3106, sbyte(reg(R_S1) + (shalf(word(reg(R_S1) + COMPANION_CHARACTER_LEADER) + PLAYER_CHARACTER_STUN_TIMER) > 0 ? COMPANION_CHARACTER_CHANCE_7_MARKED
                                                                                            : COMPANION_CHARACTER_CHANCE_7_PLAIN)),
              7);
support_8:
  if (half(reg(R_S1) + COMPANION_CHARACTER_COOLDOWN_8) == 0 && (word(reg(R_S1) + COMPANION_CHARACTER_ABILITY_FLAGS) & ABILITY_8) != 0) {
    // s2 = ok: every call is made, each failure clears it.
    reg(R_S2) = 1;
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(3007, targetable_actor_present);
    if ((reg(R_V0) & 0xFF) == 0) reg(R_S2) = 0;
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(3008, item_cond_away_area);
    if (reg(R_V0) == 0) reg(R_S2) = 0;
    reg(R_A0) = word(COLLISION_MAP_PTR);
    reg(R_A1) = reg(R_S1) + PLAYER_CHARACTER_POSITION_QUAD;
    KIT_CALL_NOADDR(3009, game_sub::point_over_flag10_floor);
    {
      const u32 c = reg(R_S1);
      if (reg(R_V0) != 1) reg(R_S2) = 0;
      // The reference must lie between 1 and 0x7FFF: zero and values with the top bit set both
      // rule the item out.
      if (half(c + PLAYER_CHARACTER_GROUND_REF2) == 0 || (half(c + PLAYER_CHARACTER_GROUND_REF2) & 0x8000) != 0) reg(R_S2) = 0;
      if (sbyte(c + COMPANION_CHARACTER_ITEM_USE_BLOCK) > 0) reg(R_S2) = 0;
      if (sbyte(word(PLAY_STATE_PTR) + QUEST_CONTEXT_ITEM_USE_LEVEL) >= 5) reg(R_S2) = 0;
    }
    if (reg(R_S2) == 1) {
      // Started only when every condition held, so a failed condition is looked at again on the
      // next call, while a missed draw waits the full 5400.
      psp_store_u16(reg(R_S1) + COMPANION_CHARACTER_COOLDOWN_8, 5400);
      // Each level lowers the chance by one point: a chance of 20 at level 3 gives 17. Level 5 and
      // above has already been ruled out.
      IDLE_CHANCE(3110, kit::as_signed(kit::sub(kit::sext8(byte(reg(R_S1) + COMPANION_CHARACTER_CHANCE_8)),
                                              kit::sext8(byte(word(PLAY_STATE_PTR) + QUEST_CONTEXT_ITEM_USE_LEVEL)))),
                  8);
    }
  }

  // The target reactions.
  KIT_LABEL(0x09a77224);
  if (reg(R_S0) == 0) goto leader_reactions;
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(3011, target_nearest_sphere);
  // Stored before the test for 0, so an older entry does not outlive a search that finds nothing.
  // The height calculation below reads through this field and is reached only when it is not 0.
  psp_store_u32(reg(R_S1) + COMPANION_CHARACTER_TARGET_INFO, reg(R_V0));
  if (reg(R_V0) == 0) goto leader_reactions;
  KIT_CALL_NOADDR_WITH(3012, eboot::random16, word(WORK_AREA_PTR), 1);
  // The random number is drawn even when the ability bit forbids action 2, so the bit does not
  // change how many numbers this step takes.
  if (drawn_below(sbyte(reg(R_S1) + COMPANION_CHARACTER_CHANCE_2_TARGET)) && (word(reg(R_S1) + COMPANION_CHARACTER_ABILITY_FLAGS) & ABILITY_NO_2) == 0) {
    KIT_CALL_NOADDR_WITH(3013, companion_set_action, reg(R_S1), 2);
    IDLE_END();
  }
  // The first behaviour byte serves twice: -1 skips the whole choice and leaves only action 16 or
  // 15, and any other value is the percentage for the draw below.
  if (sbyte(reg(R_S1) + COMPANION_CHARACTER_BEHAVIOUR_PARAMS) == -1) goto engage_or_approach;
  reg(R_A0) = word(GAME_STATE_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3014, eboot::byte46_kind_switch);
  if (reg(R_V0) == 1) goto engage_or_approach;
  KIT_CALL_NOADDR_WITH(3015, eboot::random16, word(WORK_AREA_PTR), 1);
  // A hit leads to 16, 15 or one of 25 and 26, in that order of preference; a miss leads to 16 or
  // one of 27 and 28. Both branches end in an action.
  if (drawn_below(sbyte(reg(R_S1) + COMPANION_CHARACTER_BEHAVIOUR_PARAMS))) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(3016, target_engage_decide);
    if ((reg(R_V0) & 0xFF) == 1) {
      KIT_CALL_NOADDR_WITH(3017, companion_set_action, reg(R_S1), 16);
      IDLE_END();
    }
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(3018, task_global_query);
    if ((reg(R_V0) & 0xFF) == 1) {
      KIT_CALL_NOADDR_WITH(3019, companion_set_action, reg(R_S1), 15);
      IDLE_END();
    }
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = word(reg(R_S1) + COMPANION_CHARACTER_TARGET_INFO);
    reg(R_A3) = reg(R_SP) + FRAME_POINT;
    KIT_CALL_NOADDR(3020, actor_part_position);
    KIT_CALL_NOADDR_WITH(3021, eboot::random16, word(WORK_AREA_PTR), 1);
    {
      // The height of the part's lower edge: its centre less the radius scaled by the target's
      // size. A centre at 200, size 1.5 and radius 40 give 140. With the companion at 50 the limit
      // is 130, so this part does not count as low.
      const f32 h = psp_load_float(reg(R_SP) + FRAME_POINT + 4) -
                    psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE) * psp_load_float(word(reg(R_S1) + COMPANION_CHARACTER_TARGET_INFO) + TARGET_PART_ENTRY_RADIUS);
      const bool low = h < psp_load_float(reg(R_S1) + PLAYER_CHARACTER_Y) + 80.0f;
      // Low parts get action 25 in 70 of 100 draws, the others in 30, and the rest get 26. The
      // draw is still in v0 from the call above, so no other call may come between the two.
      reg(R_A1) = drawn_below(low ? 70 : 30) ? 25 : 26;
    }
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(3022, companion_set_action);
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_GROUP, 1);
    IDLE_END();
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(3023, target_listed_action_test);
  if ((reg(R_V0) & 0xFF) == 1) {
    KIT_CALL_NOADDR_WITH(3024, companion_set_action, reg(R_S1), 16);
    IDLE_END();
  }
  // This 27 stands only when the ability bit is missing. With the bit set, a1 is used for the
  // draw's argument and has to be given again from its result.
  reg(R_A1) = 27;
  if ((word(reg(R_S1) + COMPANION_CHARACTER_ABILITY_FLAGS) & ABILITY_28) != 0) {
    KIT_CALL_NOADDR_WITH(3025, eboot::random16, word(WORK_AREA_PTR), 1);
    reg(R_A1) = drawn_below(sbyte(reg(R_S1) + COMPANION_CHARACTER_CHANCE_28)) ? 28 : 27;
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(3026, companion_set_action);
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_GROUP, 1);
  IDLE_END();
engage_or_approach:
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(3027, target_engage_decide);
  KIT_CALL_NOADDR_WITH(3028, companion_set_action, reg(R_S1), (reg(R_V0) & 0xFF) == 1 ? 16 : 15);
  IDLE_END();

  // The leader's action.
leader_reactions:
  KIT_LABEL(0x09a77594);
  {
    const u32 leader = word(reg(R_S1) + COMPANION_CHARACTER_LEADER);
    if (byte(leader + PLAYER_CHARACTER_ACTION_GROUP) == 0) {
      const u32 a = byte(leader + PLAYER_CHARACTER_ACTION_NUMBER);
      // Tested only for a leader in group 0. Any other action goes on to the area point and does
      // not end the choice.
      if (a == 76 || a == 85) goto leader_13;
      if (a == 79 || a == 80) goto leader_14;
    }
  }
  goto area_point;
leader_13:
  KIT_CALL_NOADDR_WITH(3029, companion_set_action, reg(R_S1), 13);
  IDLE_END();
leader_14:
  KIT_CALL_NOADDR_WITH(3030, companion_set_action, reg(R_S1), 14);
  IDLE_END();

  // An area point.
area_point:
  KIT_LABEL(0x09a77604);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(3031, area_point_find_nearest);
  // Stored even when it is 0, so the field does not keep a point from an earlier search.
  psp_store_u32(reg(R_S1) + COMPANION_CHARACTER_FOUND_POINT, reg(R_V0));
  if (reg(R_V0) == 0) goto area_wait;
  reg(R_A0) = word(GAME_STATE_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(3032, eboot::byte46_kind_switch);
  if (reg(R_V0) != 0 || (word(reg(R_S1) + COMPANION_CHARACTER_ABILITY_FLAGS) & ABILITY_NO_OBJECT) != 0 ||
      half(reg(R_S1) + COMPANION_CHARACTER_COOLDOWN_2_OBJECT) != 0) {
    goto area_wait;
  }
  KIT_CALL_NOADDR_WITH(3033, eboot::random16, word(WORK_AREA_PTR), 1);
  // Once a point has passed the conditions an action is certain: 2 when the draw hits and the
  // ability bit allows it, otherwise 1.
  reg(R_A1) = drawn_below(sbyte(reg(R_S1) + COMPANION_CHARACTER_CHANCE_2_OBJECT)) && (word(reg(R_S1) + COMPANION_CHARACTER_ABILITY_FLAGS) & ABILITY_NO_2) == 0
                  ? 2
                  : 1;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(3034, companion_set_action);
  IDLE_END();

  // Action 18 after the area wait.
area_wait:
  KIT_LABEL(0x09a776e8);
  // The counter must read exactly 90 and the areas must match. At any other value the routine
  // leaves without starting anything, so the current action goes on.
  if (half(reg(R_S1) + PLAYER_CHARACTER_AREA) == half(word(reg(R_S1) + COMPANION_CHARACTER_LEADER) + PLAYER_CHARACTER_AREA) &&
      half(reg(R_S1) + COMPANION_CHARACTER_AREA_WAIT_COUNTER) == 90) {
    KIT_CALL_NOADDR_WITH(3035, companion_set_action, reg(R_S1), 18);
  }
  goto leave;

follow:
  KIT_LABEL(0x09a77724);
  // Expects the companion in a0, as the jump above sets it, and then runs straight into the shared
  // exit.
  reg(R_A1) = COMPANION_ACTION_FOLLOW;
  KIT_CALL_NOADDR(3036, companion_set_action);
leave:
  KIT_LABEL(0x09a7772c);
  // The frame is closed in two steps because 0x09a77730 lies between them. Code that enters there
  // must already have the right return address in ra.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a77730);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef IDLE_END
#undef IDLE_CHANCE
#undef CHOOSE_SET_AND_MARK
#undef CHOOSE_LEAVE
#undef COMMAND_CASE

}  // namespace game::game_task
