// The companion's action choice: the leader watch, the walk along the leader's trail, the
// pending requests, the command cases reached through the game's command table, and the
// follow-up checks (action 45, drops ahead) before the per-action continuation. One guest
// routine whose parts run in one 48-byte frame and leave through the shared exits. Main thread
// only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/eboot/records/game_state.h"
#include "game/game_task/companion/companion_character.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

u32& reg(int r) { return kit::reg(r); }
u32 word(u32 address) { return psp_load_u32(address); }
u32 half(u32 address) { return psp_load_u16(address); }
u32 byte(u32 address) { return psp_load_u8(address); }
s32 shalf(u32 address) { return kit::as_signed(kit::sext16(half(address))); }

constexpr u32 COMMAND_COUNT = 31;
constexpr u32 ABILITY_NO_WATCH = 0x20000000;
constexpr u32 WATCH_FULL = 15;
constexpr u32 ACTION_SET_COMMANDED = 2;

bool waits_in_command(u32 code) {
  return code == 1 || code == 5 || code == 6 || code == 7 || code == 19 || code == 20 || (code >= 22 && code <= 30);
}
// The actions (and their phases) that look for a drop ahead 85 units away.
bool drop_check_applies(u32 c) {
  const u32 a = byte(c + PLAYER_CHARACTER_ACTION_NUMBER);
  if ((a == 0 || a == 1 || a == 10 || a == 13) && byte(c + COMPANION_CHARACTER_ACTION_PHASE) == 1) return true;
  if (a == 15 || a == 16 || a == 17 || a == 20) return true;
  const u32 p25 = byte(c + COMPANION_CHARACTER_PHASE_25_26), p27 = byte(c + COMPANION_CHARACTER_PHASE_27_28), p29 = byte(c + COMPANION_CHARACTER_PHASE_29);
  if ((a == 25 || a == 26) && p25 >= 1 && p25 <= 3) return true;
  if ((a == 27 || a == 28) && (p27 == 1 || p27 == 2 || p27 == 10)) return true;
  return a == 29 && (p29 == 1 || p29 == 2);
}

}  // namespace

// Starts action N2 on the companion in s1.
#define CHOOSE_SET(N, ACTION)     \
  reg(R_A0) = reg(R_S1);          \
  reg(R_A1) = (ACTION);           \
  KIT_CALL_NOADDR(N, companion_set_action)

#define CHOOSE_SET_AND_MARK(N, ACTION, SET)                         \
  CHOOSE_SET(N, ACTION);                                            \
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_GROUP, (SET))

// The shared exit: ra reloaded, s0 to s4 restored, the frame released.
#define CHOOSE_LEAVE() KIT_TAIL(psp_func_09A7772C)

// A command case: refused (nothing changed) when `effect_mask` has MASK and the gate byte fails
// REFUSE, or the high ability word has BLOCK; otherwise action ACTION with action set 2.
#define COMMAND_CASE(ENTRY, N, MASK, REFUSE, BLOCK, ACTION)                                        \
  KIT_LABEL(ENTRY);                                                                                \
  reg(R_A0) = reg(R_S1);                                                                           \
  reg(R_A1) = (MASK);                                                                              \
  KIT_CALL_NOADDR(N##0, eboot::object_flag_word_test);                                             \
  if (reg(R_V0) != 0 && (REFUSE)) CHOOSE_LEAVE();                                                  \
  if ((word(reg(R_S1) + COMPANION_CHARACTER_ABILITY_FLAGS_HI) & (BLOCK)) != 0) CHOOSE_LEAVE();                           \
  CHOOSE_SET_AND_MARK(N##1, ACTION, ACTION_SET_COMMANDED);                                         \
  goto commanded

// 0x09a75a80 companion_choose_action: a0 = companion. 48-byte frame: s0 to s4 at +8 to +24, ra at
// +28; s1 = the companion throughout. The command cases are 0x09a75ee8 to 0x09a7635c, the
// default case 0x09a76374/0x09a76378 (v1 = the gauge), 0x09a763b8 the exit after a command,
// 0x09a763c0/0x09a763c4 the follow-up (a0 = the action-45 request) with its blocks 0x09a765b0
// (the drops 85 ahead), 0x09a76620 (the drop at the feet) and 0x09a76688 (the leader's 79/80
// and the per-action continuation).
KIT_ENTRIES(companion_choose_action, inner(0x09a75ee8), inner(0x09a75f28), inner(0x09a75f2c), inner(0x09a75f8c),
            inner(0x09a75fec), inner(0x09a7601c), inner(0x09a7604c), inner(0x09a760ac), inner(0x09a7610c),
            inner(0x09a7616c), inner(0x09a761cc), inner(0x09a76230), inner(0x09a76294), inner(0x09a762f8),
            inner(0x09a7635c), inner(0x09a76374), inner(0x09a76378), inner(0x09a763b8), inner(0x09a763c0),
            inner(0x09a763c4), inner(0x09a765b0), inner(0x09a76620), inner(0x09a76688));
KIT_BODY(companion_choose_action) {
  KIT_BEGIN(companion_choose_action);
  kit::frame_open(48);
  kit::save(R_RA, 28);
  kit::save(R_S4, 24);
  kit::save(R_S3, 20);
  kit::save(R_S2, 16);
  kit::save(R_S1, 12);
  kit::save(R_S0, 8);
  reg(R_S1) = reg(R_A0);

  // The leader watch.
  if (half(reg(R_S1) + COMPANION_CHARACTER_COOLDOWN_20) == 0) {
    {
      const u32 c = reg(R_S1), leader = word(c + COMPANION_CHARACTER_LEADER);
      const bool own20 = byte(c + PLAYER_CHARACTER_ACTION_NUMBER) == 20, lead1 = byte(leader + PLAYER_CHARACTER_FALL_STATE) == 1;
      if (own20 != lead1) {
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
      if ((reg(R_V0) & 0xFF) != 0 || (word(c + COMPANION_CHARACTER_ABILITY_FLAGS) & ABILITY_NO_WATCH) != 0 ||
          half(c + COMPANION_CHARACTER_COOLDOWN_2_OBJECT) != 0 || byte(leader + PLAYER_CHARACTER_ACTION_GROUP) != 0 ||
          byte(leader + PLAYER_CHARACTER_ACTION_NUMBER) != 93) {
        goto watch_failed;
      }
      if (shalf(c + COMPANION_CHARACTER_LEADER_WATCH_COUNTER) < static_cast<s32>(WATCH_FULL)) {
        psp_store_u16(c + COMPANION_CHARACTER_LEADER_WATCH_COUNTER, kit::add(half(c + COMPANION_CHARACTER_LEADER_WATCH_COUNTER), 1) & 0xFFFF);
        if (half(c + COMPANION_CHARACTER_LEADER_WATCH_COUNTER) == WATCH_FULL) psp_store_u8(c + COMPANION_CHARACTER_LEADER_SEEN_FLAG, 1);
      }
    }
    goto trail;
  watch_failed:
    {
      const u32 c = reg(R_S1);
      psp_store_u16(c + COMPANION_CHARACTER_LEADER_WATCH_COUNTER, 0);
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
      psp_store_u8(reg(R_S1) + COMPANION_CHARACTER_TRAIL_MARK, 1);
    } else if (a == COMPANION_ACTION_FOLLOW) {
      CHOOSE_SET_AND_MARK(3, byte(reg(R_S1) + COMPANION_CHARACTER_TRAIL_MARK) == 1 ? 22 : 21, 0);
      CHOOSE_LEAVE();
    } else if (!((a == 0 && (byte(reg(R_S1) + COMPANION_CHARACTER_ACTION_PHASE) < 9 || byte(reg(R_S1) + COMPANION_CHARACTER_ACTION_PHASE) == 13)) ||
                 a == 22)) {
      CHOOSE_SET_AND_MARK(4, 22, 0);
      CHOOSE_LEAVE();
    }
  }
  // The requests and the command.
  if (byte(reg(R_S1) + PLAYER_CHARACTER_HIT_PENDING) == 0) {
    reg(R_A0) = byte(reg(R_S1) + COMPANION_CHARACTER_ACTION45_REQUEST);
    goto follow_up;
  }
  if (half(reg(R_S1) + PLAYER_CHARACTER_HALF_862) != 0) goto follow_up_load;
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
    if (shalf(reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER) > 0 && (code == 0 || code == 1 || code == 5 || code == 6)) {
      if (shalf(reg(R_S1) + PLAYER_CHARACTER_ACCUM1) < 50) CHOOSE_LEAVE();
      goto hold_36;
    }
    if (byte(reg(R_S1) + PLAYER_CHARACTER_ACTION_NUMBER) == 34 && waits_in_command(code)) CHOOSE_LEAVE();
    if (code < COMMAND_COUNT) KIT_JUMP(word(COMPANION_CHOOSE_COMMAND_TABLE + 4 * code));
  }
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
  if (reg(R_V0) != 0 && byte(reg(R_S1) + PLAYER_CHARACTER_REACT_LEVEL) >= 2) CHOOSE_LEAVE();
  if ((word(reg(R_S1) + COMPANION_CHARACTER_ABILITY_FLAGS_HI) & 0x4) != 0) CHOOSE_LEAVE();
  CHOOSE_SET_AND_MARK(13, 38, ACTION_SET_COMMANDED);
  goto commanded;
  COMMAND_CASE(0x09a75f8c, 14, 0x10, byte(reg(R_S1) + PLAYER_CHARACTER_REACT_LEVEL) != 0, 0x4, 37);
  COMMAND_CASE(0x09a75fec, 15, 0x1000, true, 0, 40);
  COMMAND_CASE(0x09a7601c, 16, 0x1000, true, 0, 39);
  COMMAND_CASE(0x09a7604c, 17, 0x200, byte(reg(R_S1) + PLAYER_CHARACTER_STATE_SPECIAL_BYTE) != 0, 0x8, 41);
  COMMAND_CASE(0x09a760ac, 18, 0x200, byte(reg(R_S1) + PLAYER_CHARACTER_STATE_SPECIAL_BYTE) != 0, 0x8, 42);
  COMMAND_CASE(0x09a7610c, 19, 0x200, byte(reg(R_S1) + PLAYER_CHARACTER_STATE_SPECIAL_BYTE) != 0, 0x8, 43);
  COMMAND_CASE(0x09a7616c, 20, 0x200, byte(reg(R_S1) + PLAYER_CHARACTER_STATE_SPECIAL_BYTE) != 0, 0x8, 44);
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
    if (reg(R_A0) == 1 && byte(c + PLAYER_CHARACTER_FALL_STATE) != 2 && (word(c + PLAYER_CHARACTER_QUEST_FLAGS) & 0x400) == 0 &&
        half(c + PLAYER_CHARACTER_AREA) == half(word(c + COMPANION_CHARACTER_LEADER) + PLAYER_CHARACTER_AREA)) {
      CHOOSE_SET_AND_MARK(27, 45, ACTION_SET_COMMANDED);
      psp_store_u8(reg(R_S1) + COMPANION_CHARACTER_ACTION45_REQUEST, 0);
      CHOOSE_LEAVE();
    }
    if (!drop_check_applies(c)) goto drop_at_feet;
  }
  KIT_LABEL(0x09a765b0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0;
  guest_regs.f[12] = 85.0f;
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
      CHOOSE_SET(34, 14);
      psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_FALL_STATE, 1);
      CHOOSE_LEAVE();
    }
  }
  if (byte(reg(R_S1) + PLAYER_CHARACTER_ACTION_NUMBER) < COMPANION_ACTION_COUNT) {
    KIT_JUMP(word(FOLLOW_UP_TABLE + 4 * byte(reg(R_S1) + PLAYER_CHARACTER_ACTION_NUMBER)));
  }
  reg(R_A0) = reg(R_S1);
  KIT_TAIL(psp_func_09A77724);
  KIT_END();
}

#undef CHOOSE_SET
#undef CHOOSE_SET_AND_MARK
#undef CHOOSE_LEAVE
#undef COMMAND_CASE

}  // namespace game::game_task
