// What the lobby's character code asks the roster per roster mode: how many characters to
// create, each one's kind code and the record it stands for; whether the tally is complete and
// whether the roster is in its plain shown state. The per-mode answers are case entries reached
// through three tables in this overlay's data. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/roster_record.h"
#include "game/kit/split_frame_close.h"
#include "game_records/game_sub/lobby_roster.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

// Eight case entries per query, word m for roster mode m.
constexpr u32 MODES = 8;
constexpr u32 PLACED_MODE = 1;

u32 roster_mode() { return psp_load_u32(roster_game_state() + GAME_STATE_ROSTER_MODE); }
u32 mode_case(u32 table, u32 mode) { return psp_load_u32(kit::add(table, kit::sll(mode, 2))); }

}  // namespace

// 0x09c1b318 roster_char_count: a0 the roster; v0 = the number of characters the roster mode
// asks for. 16-byte frame: ra +12; every case leaves through 0x09c1b390 (ra) and 0x09c1b394.
constexpr kit::frame_layout ROSTER_CHAR_COUNT_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(roster_char_count, inner(0x09c1b35c), inner(0x09c1b364), inner(0x09c1b36c),
            inner(0x09c1b374), inner(0x09c1b384), inner(0x09c1b38c), inner(0x09c1b390),
            inner(0x09c1b394));
KIT_BODY(roster_char_count) {
  KIT_BEGIN(roster_char_count);
  KIT_FRAME_OPEN(ROSTER_CHAR_COUNT_FRAME);
  reg(R_V1) = roster_mode();
  reg(R_V0) = 0;
  if (reg(R_V1) < MODES) KIT_JUMP(mode_case(COUNT_CASES, reg(R_V1)));
  goto out;
  KIT_LABEL(0x09c1b35c);
  reg(R_V0) = 2;
  goto out;
  KIT_LABEL(0x09c1b364);
  reg(R_V0) = 1;
  goto out;
  KIT_LABEL(0x09c1b36c);
  reg(R_V0) = 3;
  goto out;
  KIT_LABEL(0x09c1b374);
  KIT_CALL_NOADDR(1, game_state_byte_431868_get);
  goto out;
  KIT_LABEL(0x09c1b384);
  reg(R_V0) = 1;
  goto out;
  KIT_LABEL(0x09c1b38c);
  reg(R_V0) = 0;
out:
  KIT_LABEL(0x09c1b390);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09c1b394);
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

// 0x09c1b3e8 roster_char_kind: a0 the roster, a1 the character index k; v0 = the kind code the
// roster mode gives character k. 16-byte frame: ra +12; every case leaves through 0x09c1b470
// (ra) and 0x09c1b474.
constexpr kit::frame_layout ROSTER_CHAR_KIND_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(roster_char_kind, inner(0x09c1b42c), inner(0x09c1b434), inner(0x09c1b43c),
            inner(0x09c1b444), inner(0x09c1b44c), inner(0x09c1b454), inner(0x09c1b464),
            inner(0x09c1b46c), inner(0x09c1b470), inner(0x09c1b474));
KIT_BODY(roster_char_kind) {
  KIT_BEGIN(roster_char_kind);
  KIT_FRAME_OPEN(ROSTER_CHAR_KIND_FRAME);
  reg(R_V1) = roster_mode();
  reg(R_V0) = 0;
  if (reg(R_V1) < MODES) KIT_JUMP(mode_case(ROSTER_QUERIES_KIND_CASES, reg(R_V1)));
  goto out;
  KIT_LABEL(0x09c1b42c);
  reg(R_V0) = kit::add(reg(R_A1), 8);
  goto out;
  KIT_LABEL(0x09c1b434);
  reg(R_V0) = 10;
  goto out;
  KIT_LABEL(0x09c1b43c);
  reg(R_V0) = 12;
  goto out;
  KIT_LABEL(0x09c1b444);
  reg(R_V0) = kit::add(reg(R_A1), 16);
  goto out;
  KIT_LABEL(0x09c1b44c);
  reg(R_V0) = kit::add(reg(R_A1), 19);
  goto out;
  KIT_LABEL(0x09c1b454);
  KIT_CALL_NOADDR(1, roster_slot_group_get);
  goto out;
  KIT_LABEL(0x09c1b464);
  reg(R_V0) = 11;
  goto out;
  KIT_LABEL(0x09c1b46c);
  reg(R_V0) = 0;
out:
  KIT_LABEL(0x09c1b470);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09c1b474);
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

// 0x09c1b480 roster_char_source: a0 the roster, a1 the character index k; v0 (16 bits) = the
// member or visitor record the roster mode gives character k. The member searches run from
// index 4 down, the visitor searches from 0 up, with the index in v0 and the record in v1; a
// search that finds nothing answers 0 at 0x09c1b5f4, and every case returns at 0x09c1b5f8.
KIT_ENTRIES(roster_char_source, inner(0x09c1b4bc), inner(0x09c1b4c8), inner(0x09c1b4f4),
            inner(0x09c1b500), inner(0x09c1b52c), inner(0x09c1b530), inner(0x09c1b56c),
            inner(0x09c1b578), inner(0x09c1b5a4), inner(0x09c1b5a8), inner(0x09c1b5e4),
            inner(0x09c1b5ec), inner(0x09c1b5f4), inner(0x09c1b5f8));
KIT_BODY(roster_char_source) {
  KIT_BEGIN(roster_char_source);
  reg(R_V1) = roster_mode();
  if (reg(R_V1) < MODES) KIT_JUMP(mode_case(SOURCE_CASES, reg(R_V1)));
  goto none;

// The highest member in state STATE.
#define MEMBER_SEARCH(CASE, LOOP, STATE)                                        \
  KIT_LABEL(CASE);                                                              \
  reg(R_V0) = ROSTER_MEMBERS - 1;                                               \
  reg(R_V1) = roster_member(ROSTER_MEMBERS - 1);                                \
  for (;;) {                                                                    \
    KIT_LABEL(LOOP);                                                            \
    if (psp_load_u8(reg(R_V1) + ROSTER_RECORD_STATE) == (STATE)) goto found;    \
    reg(R_V0) = kit::sub(reg(R_V0), 1);                                         \
    reg(R_V1) = kit::sub(reg(R_V1), ROSTER_RECORD_SIZE);                        \
    if (kit::slt(reg(R_V0), 0)) goto none;                                      \
  }

// The lowest visitor whose state has bit BIT.
#define VISITOR_SEARCH(CASE, LOOP, BIT)                                         \
  KIT_LABEL(CASE);                                                              \
  reg(R_V0) = 0;                                                                \
  reg(R_V1) = roster_visitor(0);                                                \
  for (;;) {                                                                    \
    KIT_LABEL(LOOP);                                                            \
    if ((psp_load_u8(reg(R_V1) + ROSTER_RECORD_STATE) & (BIT)) != 0) goto found; \
    reg(R_V0) = kit::add(reg(R_V0), 1);                                         \
    reg(R_V1) = kit::add(reg(R_V1), ROSTER_RECORD_SIZE);                        \
    if (!kit::slt(reg(R_V0), ROSTER_VISITORS)) goto none;                       \
  }

  MEMBER_SEARCH(0x09c1b4bc, 0x09c1b4c8, 1)
  MEMBER_SEARCH(0x09c1b4f4, 0x09c1b500, 4)
  VISITOR_SEARCH(0x09c1b52c, 0x09c1b530, 0x10)
  MEMBER_SEARCH(0x09c1b56c, 0x09c1b578, 5)
  VISITOR_SEARCH(0x09c1b5a4, 0x09c1b5a8, 0x20)

#undef MEMBER_SEARCH
#undef VISITOR_SEARCH

  KIT_LABEL(0x09c1b5e4);
  reg(R_V0) = reg(R_A1) & 0xFFFF;
  goto found;
  KIT_LABEL(0x09c1b5ec);
  reg(R_V0) = 0;
  goto found;
none:
  KIT_LABEL(0x09c1b5f4);
  reg(R_V0) = 0;
found:
  KIT_LABEL(0x09c1b5f8);
  KIT_RETURN();
  KIT_END();
}

// 0x09c1c058 roster_tally_done: a0 the roster; v0 = 1 when the tally count equals the number of
// characters the roster mode asks for. 16-byte frame: s0 (the roster) +8, ra +12.
constexpr kit::frame_layout ROSTER_TALLY_DONE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(roster_tally_done) {
  KIT_BEGIN(roster_tally_done);
  KIT_FRAME_OPEN(ROSTER_TALLY_DONE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, roster_char_count);
  reg(R_V0) = psp_load_u32(reg(R_S0) + LOBBY_ROSTER_TALLY_COUNT) == reg(R_V0) ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1b3a0 roster_phase0_mode1: a0 the roster; v0 = 1 when the roster phase is 0 and the
// roster mode is 1. 16-byte frame: ra +12.
constexpr kit::frame_layout ROSTER_PHASE0_MODE1_FRAME{16, {{R_RA, 12}}};
KIT_BODY(roster_phase0_mode1) {
  KIT_BEGIN(roster_phase0_mode1);
  KIT_FRAME_OPEN(ROSTER_PHASE0_MODE1_FRAME);
  KIT_CALL_NOADDR(1, object_get_word108);
  reg(R_V0) = reg(R_V0) == 0 && roster_mode() == PLACED_MODE ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
