// The small routines of the lobby's conversation logic: a progress flag set and a talk mark lit
// only in the matching run of an opening routine (for real, or a probe), the talk-partner marks
// cleared, whether a character reacts in the current lobby mode, and the tier compare of two
// GameState counters. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/lobby_context.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 CHARACTER_SLOTS = 20;
constexpr u32 MODE_EVENT_MOTION = 60;
constexpr u32 REACTING_MOTION = 1048;
// Lobby modes in which only the current talk partner keeps still.
constexpr u32 TALK_MODES[] = {1, 2, 3, 5, 9, 10, 11, 35, 36, 43, 44, 45, 46, 57, 58};
constexpr u32 QUIET_MODES[] = {6, 14};

bool listed(u32 mode, const u32* modes, u32 n) {
  for (u32 i = 0; i < n; ++i) {
    if (modes[i] == mode) return true;
  }
  return false;
}

}  // namespace

// 0x09a9edc8 talk_progress_flag_unless: a1 = a progress flag, a2 = the probe flag; the flag set
// only for real (a2 = 0). 16-byte frame (ours): ra +12.
constexpr kit::frame_layout TALK_PROGRESS_FLAG_UNLESS_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(talk_progress_flag_unless);
KIT_BODY(talk_progress_flag_unless) {
  KIT_BEGIN(talk_progress_flag_unless);
  if (reg(R_A2) != 0) KIT_RETURN();
  KIT_FRAME_OPEN(TALK_PROGRESS_FLAG_UNLESS_FRAME);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::progress_flag_set);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9ed58 talk_mark_unless_idle: a1 = the LobbyCharacter, a2 = the probe flag; the character's
// new-talk mark lit in a probe while no lobby event runs and the game_sub word +108 is 0.
// 16-byte frame (ours): s0 the character +4, s1 the probe flag +8, ra +12.
constexpr kit::frame_layout TALK_MARK_UNLESS_IDLE_FRAME{16, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(talk_mark_unless_idle);
KIT_BODY(talk_mark_unless_idle) {
  KIT_BEGIN(talk_mark_unless_idle);
  KIT_FRAME_OPEN(TALK_MARK_UNLESS_IDLE_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_A0) = psp_load_u32(NETLINK_PEER_TABLE_PTR);
  KIT_CALL_NOADDR(1, lobby_event_idle);
  if ((reg(R_V0) & 0xFF) != 1) {
    reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
    KIT_CALL_NOADDR(2, game_sub::object_get_word108);
    if (reg(R_V0) == 0 && reg(R_S1) != 0) psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_NEW_TALK_MARK, 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9edf0 talk_members_clear_marks: the talk marks of the present characters cleared, slot by
// slot up to the first empty one. The loop 0x09a9ee00 runs with s0 = the slot. 16-byte frame
// (ours): s0 +8, ra +12.
constexpr kit::frame_layout TALK_MEMBERS_CLEAR_MARKS_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(talk_members_clear_marks, inner(0x09a9ee00));
KIT_BODY(talk_members_clear_marks) {
  KIT_BEGIN(talk_members_clear_marks);
  KIT_FRAME_OPEN(TALK_MEMBERS_CLEAR_MARKS_FRAME);
  reg(R_S0) = 0;
  KIT_LABEL(0x09a9ee00);  // the slot loop
  while (reg(R_S0) < CHARACTER_SLOTS) {
    reg(R_A0) = psp_load_u32(LOBBY_CHARACTER_LIST_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(1, lobby_char_at);
    if (reg(R_V0) == 0) break;
    if ((psp_load_u32(reg(R_V0) + LOBBY_CHARACTER_FLAGS) & 1) != 0) psp_store_u8(reg(R_V0) + LOBBY_CHARACTER_TALK_MARK, 0);
    reg(R_S0) = kit::add(reg(R_S0), 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9f6b0 rec_type_flag: a0 = the LobbyContext, a1 = a LobbyCharacter; v0 = 1 when the character
// reacts in the current lobby mode. Outside the listed modes its area-13 mark is toggled first.
// 16-byte frame (ours): ra +12.
constexpr kit::frame_layout REC_TYPE_FLAG_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(rec_type_flag);
KIT_BODY(rec_type_flag) {
  KIT_BEGIN(rec_type_flag);
  {
    const u32 mode = psp_load_u32(reg(R_A0) + LOBBY_CONTEXT_MODE);
    if (mode == MODE_EVENT_MOTION) {
      reg(R_V0) = psp_load_u16(reg(R_A1) + LOBBY_CHARACTER_MOTION_CODE) == REACTING_MOTION ? 1 : 0;
      KIT_RETURN();
    }
    if (listed(mode, QUIET_MODES, 2)) {
      reg(R_V0) = 0;
      KIT_RETURN();
    }
    if (listed(mode, TALK_MODES, sizeof TALK_MODES / sizeof TALK_MODES[0])) {
      reg(R_V0) = psp_load_u8(reg(R_A1) + LOBBY_CHARACTER_TALK_ID) == psp_load_u8(reg(R_A0) + LOBBY_CONTEXT_TALK_ID) ? 0 : 1;
      KIT_RETURN();
    }
  }
  KIT_FRAME_OPEN(REC_TYPE_FLAG_FRAME);
  reg(R_A0) = reg(R_A1);
  KIT_CALL_NOADDR(1, lobby_char_area13_flag_update);
  reg(R_V0) = 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9f7e8 game_state_tier_compare: v0 = 1 when the GameState halfword's 25-step tier is below
// that of the profile count / 100 (low 16 bits); v1 = the latter tier.
KIT_BODY(game_state_tier_compare) {
  KIT_ENTER(game_state_tier_compare);
  const u32 state = psp_load_u32(GAME_STATE_PTR);
  const u32 q = (psp_load_u32(state + GAME_STATE_PROFILE_COUNT) / 100) & 0xFFFF;
  reg(R_V1) = q / 25;
  reg(R_V0) = psp_load_u16(state + GAME_STATE_ROTATING_GIFT_HUNDREDTH) / 25 < reg(R_V1) ? 1 : 0;
  KIT_RETURN();
}

// 0x09a9ea30 starter_none: the starter of a talk id without a screen of its own.
KIT_BODY(starter_none) {
  KIT_ENTER(starter_none);
  KIT_RETURN();
}

}  // namespace game::lobby_task
