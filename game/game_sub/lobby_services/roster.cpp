// The LobbyRoster object and its member table: construction and destruction, the member count,
// removing a member and marking one as leaving, the reset at a game task's start, the mode and
// suppress accessors, and the roster's switches (refresh flag, tally, phase, slot marks). Game
// thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/roster_record.h"
#include "game/game_sub/lobby_services/static_record.h"
#include "game_records/game_sub/lobby_roster.h"
#include "game_records/game_sub/roster_slot.h"

namespace game::game_sub {

using kit::reg;

namespace {

// A member record's state once it leaves.
constexpr u32 STATE_LEAVING = 4;
constexpr u32 STATE_MARKED = 5;
// The roster mode of a member that joined with the flag, and the plain placement mode.
constexpr u32 MODE_PLACED = 1;
constexpr u32 MODE_JOINED = 3;
constexpr u32 STATE_PRESENT = 1;
constexpr u32 PHASES = 8;

// The mark byte of member slot I.
u32 slot_mark(u32 roster, u32 i) {
  return kit::add(kit::add(roster, LOBBY_ROSTER_SLOTS + ROSTER_SLOT_MARK), kit::mul(i, ROSTER_SLOT_SIZE));
}

}  // namespace

// 0x09c1acb8 lobby_roster_construct: a0 the object; its address goes to the roster's global and
// back in v0.
KIT_BODY(lobby_roster_construct) {
  KIT_ENTER(lobby_roster_construct);
  psp_store_u32(RANK_SKIP_OBJECT_PTR, reg(R_A0));
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();
}

// 0x09c1acc8 lobby_roster_destruct
STATIC_RECORD_DESTRUCT(lobby_roster_destruct, RANK_SKIP_OBJECT_PTR)

// 0x09c1b600 game_state_byte_431868_get: v0 = the number of member records whose state byte is
// not 0. The loop at 0x09c1b610 keeps the record in v1, the index in a1 and the count in v0.
KIT_ENTRIES(game_state_byte_431868_get, inner(0x09c1b610));
KIT_BODY(game_state_byte_431868_get) {
  KIT_BEGIN(game_state_byte_431868_get);
  reg(R_V1) = roster_member(0);
  reg(R_A1) = 0;
  reg(R_V0) = 0;
  for (;;) {
    KIT_LABEL(0x09c1b610);
    if (psp_load_u8(reg(R_V1) + ROSTER_RECORD_STATE) != 0) reg(R_V0) = kit::add(reg(R_V0), 1);
    reg(R_A1) = kit::add(reg(R_A1), 1);
    reg(R_V1) = kit::add(reg(R_V1), ROSTER_RECORD_SIZE);
    if (!kit::slt(reg(R_A1), ROSTER_MEMBERS)) break;
  }
  KIT_RETURN();
  KIT_END();
}

// 0x09c1bbc8 roster_member_remove: a1 the member index k. A k outside 0 .. count - 1 changes
// nothing; otherwise the later members move down one record, an own index above k follows its
// member, member 4's state is cleared, and a joined mode with no flagged present member left
// falls back to the plain placement. 16-byte frame: s0 (k) +8, ra +12. The copy loop at
// 0x09c1bc20 keeps j in a1; the search at 0x09c1be3c keeps the record in v1 and i in a1.
constexpr kit::frame_layout ROSTER_MEMBER_REMOVE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(roster_member_remove, inner(0x09c1bc20), inner(0x09c1bd94), inner(0x09c1bdc0),
            inner(0x09c1bdf0), inner(0x09c1be3c), inner(0x09c1be6c), inner(0x09c1be70));
KIT_BODY(roster_member_remove) {
  KIT_BEGIN(roster_member_remove);
  KIT_FRAME_OPEN(ROSTER_MEMBER_REMOVE_FRAME);
  reg(R_S0) = reg(R_A1);
  KIT_CALL_NOADDR(1, game_state_byte_431868_get);
  if (kit::slt(reg(R_S0), 0) || !kit::slt(reg(R_S0), reg(R_V0))) goto done;
  if (kit::slt(reg(R_S0), ROSTER_MEMBERS - 1)) {
    reg(R_A1) = reg(R_S0);
    for (;;) {
      KIT_LABEL(0x09c1bc20);
      roster_record_copy(roster_member(reg(R_A1)), roster_member(kit::add(reg(R_A1), 1)));
      reg(R_A1) = kit::add(reg(R_A1), 1);
      if (!kit::slt(reg(R_A1), ROSTER_MEMBERS - 1)) break;
    }
  }
  KIT_LABEL(0x09c1bd94);
  reg(R_V1) = kit::sext8(psp_load_u8(roster_game_state() + GAME_STATE_OWN_MEMBER_INDEX));
  if (reg(R_V1) != 0xFFFFFFFFu && kit::slt(reg(R_S0), reg(R_V1))) {
    psp_store_u8(roster_game_state() + GAME_STATE_OWN_MEMBER_INDEX, kit::sub(reg(R_V1), 1) & 0xFF);
  }
  KIT_LABEL(0x09c1bdc0);
  psp_store_u8(roster_member(ROSTER_MEMBERS - 1) + ROSTER_RECORD_STATE, 0);
  KIT_LABEL(0x09c1bdf0);
  if (psp_load_u32(roster_game_state() + GAME_STATE_ROSTER_MODE) != MODE_JOINED) goto done;
  reg(R_V1) = roster_member(0);
  reg(R_A1) = 0;
  for (;;) {
    KIT_LABEL(0x09c1be3c);
    if (psp_load_u8(reg(R_V1) + ROSTER_RECORD_STATE) == STATE_PRESENT &&
        psp_load_u8(reg(R_V1) + ROSTER_RECORD_JOIN_FLAG) == 1) {
      goto done;
    }
    reg(R_A1) = kit::add(reg(R_A1), 1);
    reg(R_V1) = kit::add(reg(R_V1), ROSTER_RECORD_SIZE);
    if (!kit::slt(reg(R_A1), ROSTER_MEMBERS)) break;
  }
  KIT_LABEL(0x09c1be6c);
  psp_store_u32(roster_game_state() + GAME_STATE_ROSTER_MODE, MODE_PLACED);
done:
  KIT_LABEL(0x09c1be70);
  KIT_FRAME_RETURN();
  KIT_END();
}

// Member a1 gets state STATE when a1 is below the member count (and, with FROM_ZERO, not
// negative), its previous state kept in the roster's +2. 16-byte frame: s0 (the roster) +4, s1
// (the index) +8, ra +12.
constexpr kit::frame_layout ROSTER_MEMBER_STATE_MARK_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
#define ROSTER_MEMBER_STATE_MARK(F, STATE, FROM_ZERO)                                       \
  KIT_BODY(F) {                                                                             \
    KIT_BEGIN(F);                                                                           \
    KIT_FRAME_OPEN(ROSTER_MEMBER_STATE_MARK_FRAME);                                         \
    reg(R_S0) = reg(R_A0);                                                                  \
    reg(R_S1) = reg(R_A1);                                                                  \
    KIT_CALL_NOADDR(1, game_state_byte_431868_get);                                         \
    if ((!(FROM_ZERO) || !kit::slt(reg(R_S1), 0)) && kit::slt(reg(R_S1), reg(R_V0))) {      \
      reg(R_V1) = roster_member(reg(R_S1));                                                 \
      psp_store_u8(reg(R_S0) + LOBBY_ROSTER_PREVIOUS_STATE,                                 \
                   psp_load_u8(reg(R_V1) + ROSTER_RECORD_STATE));                           \
      psp_store_u8(reg(R_V1) + ROSTER_RECORD_STATE, (STATE));                               \
    }                                                                                       \
    KIT_FRAME_RETURN();                                                                     \
    KIT_END();                                                                              \
  }

// 0x09c1be80 roster_member_mark_leaving: a0 the roster, a1 the member index; state 4.
ROSTER_MEMBER_STATE_MARK(roster_member_mark_leaving, STATE_LEAVING, true)

// 0x09c1bf00 roster_member_mark_state5: a0 the roster, a1 the member index; state 5.
ROSTER_MEMBER_STATE_MARK(roster_member_mark_state5, STATE_MARKED, false)

// 0x09c1ae30 roster_block_reset: clears the roster block's per-task bytes (pending effects,
// reward bytes and their copies, the suppress flag); members, mode and visitors stay.
KIT_BODY(roster_block_reset) {
  KIT_ENTER(roster_block_reset);
  reg(R_V1) = roster_game_state();
  for (u32 k = 0; k < 3; ++k) psp_store_u8(reg(R_V1) + GAME_STATE_PENDING_EFFECTS + k, 0);
  psp_store_u16(reg(R_V1) + GAME_STATE_PENDING_EFFECT_4, 0);
  for (u32 k = 0; k < 5; ++k) psp_store_u8(reg(R_V1) + GAME_STATE_SHARED_RATING_ADDENDS + k, 0);
  psp_store_u8(reg(R_V1) + GAME_STATE_LOCAL_ID_LIST, 0);
  for (u32 n = 0; n < 4; ++n) {
    psp_store_u8(reg(R_V1) + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_ID_LIST + n, 0);
    psp_store_u8(reg(R_V1) + GAME_STATE_LOCAL_ID_LIST + 1 + n, 0);
  }
  psp_store_u8(reg(R_V1) + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_ID_LIST + 4, 0);
  psp_store_u8(reg(R_V1) + GAME_STATE_ROSTER_SUPPRESS, 0);
  KIT_RETURN();
}

// 0x09c1b868 game_state_word_431860_get: v0 = 1 when the roster mode is not 0.
KIT_BODY(game_state_word_431860_get) {
  KIT_ENTER(game_state_word_431860_get);
  reg(R_V0) = psp_load_u32(roster_game_state() + GAME_STATE_ROSTER_MODE) != 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x09c1b888 roster_suppress_get: v0 = the suppress flag byte.
KIT_BODY(roster_suppress_get) {
  KIT_ENTER(roster_suppress_get);
  reg(R_V0) = psp_load_u8(roster_game_state() + GAME_STATE_ROSTER_SUPPRESS);
  KIT_RETURN();
}

// 0x09c1b8a0 roster_suppress_set: the suppress flag byte = 1.
KIT_BODY(roster_suppress_set) {
  KIT_ENTER(roster_suppress_set);
  psp_store_u8(roster_game_state() + GAME_STATE_ROSTER_SUPPRESS, 1);
  KIT_RETURN();
}

// 0x09c1bf80 roster_refresh_set: a0 the roster; a new placement is wanted.
KIT_BODY(roster_refresh_set) {
  KIT_ENTER(roster_refresh_set);
  psp_store_u8(reg(R_A0) + LOBBY_ROSTER_REFRESH, 1);
  KIT_RETURN();
}

// 0x09c1bf90 roster_refresh_clear: a0 the roster.
KIT_BODY(roster_refresh_clear) {
  KIT_ENTER(roster_refresh_clear);
  psp_store_u8(reg(R_A0) + LOBBY_ROSTER_REFRESH, 0);
  KIT_RETURN();
}

// 0x09c1bf98 roster_refresh_get: a0 the roster; v0 = the refresh flag.
KIT_BODY(roster_refresh_get) {
  KIT_ENTER(roster_refresh_get);
  reg(R_V0) = psp_load_u8(reg(R_A0) + LOBBY_ROSTER_REFRESH);
  KIT_RETURN();
}

// 0x09c1c020 roster_tally_start: a0 the roster; the tally is active from a count of 0.
KIT_BODY(roster_tally_start) {
  KIT_ENTER(roster_tally_start);
  psp_store_u8(reg(R_A0) + LOBBY_ROSTER_TALLY_ACTIVE, 1);
  psp_store_u32(reg(R_A0) + LOBBY_ROSTER_TALLY_COUNT, 0);
  KIT_RETURN();
}

// 0x09c1c030 roster_tally_stop: a0 the roster; the tally stops and its count is 0.
KIT_BODY(roster_tally_stop) {
  KIT_ENTER(roster_tally_stop);
  psp_store_u8(reg(R_A0) + LOBBY_ROSTER_TALLY_ACTIVE, 0);
  psp_store_u32(reg(R_A0) + LOBBY_ROSTER_TALLY_COUNT, 0);
  KIT_RETURN();
}

// 0x09c1c040 roster_tally_active: a0 the roster; v0 = the tally's active flag.
KIT_BODY(roster_tally_active) {
  KIT_ENTER(roster_tally_active);
  reg(R_V0) = psp_load_u8(reg(R_A0) + LOBBY_ROSTER_TALLY_ACTIVE);
  KIT_RETURN();
}

// 0x09c1c048 roster_tally_step: a0 the roster; the count goes up by 1, without a limit.
KIT_BODY(roster_tally_step) {
  KIT_ENTER(roster_tally_step);
  psp_store_u32(reg(R_A0) + LOBBY_ROSTER_TALLY_COUNT,
                kit::add(psp_load_u32(reg(R_A0) + LOBBY_ROSTER_TALLY_COUNT), 1));
  KIT_RETURN();
}

// 0x09c1c0f0 roster_phase_set: a0 the roster, a1 the phase; kept only when below 8 (signed).
KIT_BODY(roster_phase_set) {
  KIT_ENTER(roster_phase_set);
  if (kit::slt(reg(R_A1), PHASES)) psp_store_u32(reg(R_A0) + LOBBY_ROSTER_PHASE, reg(R_A1));
  KIT_RETURN();
}

// 0x09c1c108 object_get_word108: a0 the roster; v0 = the roster phase.
KIT_BODY(object_get_word108) {
  KIT_ENTER(object_get_word108);
  reg(R_V0) = psp_load_u32(reg(R_A0) + LOBBY_ROSTER_PHASE);
  KIT_RETURN();
}

// 0x09c1c110 roster_slot_mark_get: a0 the roster, a1 the member index; v0 = its slot's mark
// when a1 is below the member count (signed), else 0. 16-byte frame: s0 (the roster) +4, s1
// (the index) +8, ra +12.
constexpr kit::frame_layout FRAME_OF_ROSTER_SLOT_MARK_GET{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(roster_slot_mark_get) {
  KIT_BEGIN(roster_slot_mark_get);
  KIT_FRAME_OPEN(FRAME_OF_ROSTER_SLOT_MARK_GET);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, game_state_byte_431868_get);
  reg(R_V0) = kit::slt(reg(R_S1), reg(R_V0)) ? psp_load_u8(slot_mark(reg(R_S0), reg(R_S1))) : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1c168 roster_slot_mark_set: a0 the roster, a1 the member index; its slot's mark = 1 when
// a1 is below the member count (signed). Frame as roster_slot_mark_get.
constexpr kit::frame_layout FRAME_OF_ROSTER_SLOT_MARK_SET{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(roster_slot_mark_set) {
  KIT_BEGIN(roster_slot_mark_set);
  KIT_FRAME_OPEN(FRAME_OF_ROSTER_SLOT_MARK_SET);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, game_state_byte_431868_get);
  if (kit::slt(reg(R_S1), reg(R_V0))) psp_store_u8(slot_mark(reg(R_S0), reg(R_S1)), 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1c1c0 roster_slot_marks_clear: a0 the roster; the marks of member slots 0..4 = 0,
// whatever the member count.
KIT_BODY(roster_slot_marks_clear) {
  KIT_ENTER(roster_slot_marks_clear);
  for (u32 i = 0; i < ROSTER_MEMBERS; ++i) psp_store_u8(slot_mark(reg(R_A0), i), 0);
  KIT_RETURN();
}

// 0x09c1c088 roster_chars_set_motion: a1 the motion number (low 16 bits). Each of the lobby's
// characters 0..4 that exists gets motion set 0 with that number. 16-byte frame: s0 (i) +4,
// s1 (the number) +8, ra +12; 0x09c1c0a0 is the loop's head.
constexpr kit::frame_layout ROSTER_CHARS_SET_MOTION_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(roster_chars_set_motion, inner(0x09c1c0a0));
KIT_BODY(roster_chars_set_motion) {
  KIT_BEGIN(roster_chars_set_motion);
  KIT_FRAME_OPEN(ROSTER_CHARS_SET_MOTION_FRAME);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S0) = 0;
  for (;;) {
    KIT_LABEL(0x09c1c0a0);
    reg(R_A0) = psp_load_u32(LOBBY_CHARACTER_LIST_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(1, lobby_task::lobby_char_at);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_V0);
      reg(R_A1) = 0;
      reg(R_A2) = reg(R_S1);
      KIT_CALL_NOADDR(2, lobby_task::lobby_obj_set_motion);
    }
    reg(R_S0) = kit::add(reg(R_S0), 1);
    if (!kit::slt(reg(R_S0), ROSTER_MEMBERS)) break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
