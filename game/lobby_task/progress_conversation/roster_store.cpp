// Moving a roster record into storage: the member-by-member copy of an active record into a
// stored slot, with the stored status, the slot's mark, the ranking list and the storage summary.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"

namespace game::lobby_task {
namespace {

constexpr u32 STORED_SLOTS = 13;
constexpr u32 FIRST_SMALL_SLOTS = 3;  // slots 0 to 2 are stored with status 8, the rest with 4
constexpr u32 STATUS_FIRST_SLOTS = 8;
constexpr u32 STATUS_OTHER_SLOTS = 4;
constexpr u32 KEY_PAIRS = 9;           // ROSTER_RECORD_NAME, copied two bytes a step
constexpr u32 IDENTITY_PAIRS = 8;      // ROSTER_RECORD_IDENTITY, likewise

// The members of +0 to +77, each copied with its own width (+23 and +45 to +47 are no member).
struct Member {
  u32 offset, width;
};
constexpr Member MEMBERS[] = {
    {0, 1},  {1, 1},  {2, 1},  {3, 1},  {4, 2},  {6, 1},  {7, 1},  {8, 1},  {9, 1},  {10, 1},
    {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 2}, {18, 2}, {20, 2}, {22, 1}, {24, 4},
    {28, 4}, {32, 2}, {34, 2}, {36, 1}, {37, 1}, {38, 2}, {40, 1}, {41, 1}, {42, 2}, {44, 1},
    {48, 4}, {52, 4}, {56, 4}, {60, 4}, {64, 4}, {68, 1}, {69, 1}, {70, 1}, {71, 1}, {72, 1},
    {73, 1}, {74, 1}, {75, 1}, {76, 1}, {77, 1},
};

void copy_member(u32 from, u32 to, const Member& m) {
  if (m.width == 1) psp_store_u8(to + m.offset, psp_load_u8(from + m.offset));
  else if (m.width == 2) psp_store_u16(to + m.offset, psp_load_u16(from + m.offset));
  else psp_store_u32(to + m.offset, psp_load_u32(from + m.offset));
}

// One two-byte step of the key and identity copies.
void copy_pair(u32 from, u32 to) {
  psp_store_u8(to, psp_load_u8(from));
  psp_store_u8(to + 1, psp_load_u8(from + 1));
}

}  // namespace

// 0x09a69730 roster_record_store_copy: a0 handed on, a1 the source record, a2 the stored slot
// (low byte); v0 1 when the record was stored, 0 for a slot of 13 or more.
constexpr kit::frame_layout FRAME_OF_ROSTER_RECORD_STORE_COPY{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(roster_record_store_copy, inner(0x09a698ec), inner(0x09a69918), inner(0x09a699c0));
KIT_BODY(roster_record_store_copy) {
  KIT_BEGIN(roster_record_store_copy);
  KIT_FRAME_OPEN(FRAME_OF_ROSTER_RECORD_STORE_COPY);
  reg(R_S0) = reg(R_A0);
  reg(R_A2) = reg(R_A2) & 0xFF;
  reg(R_V0) = 0;
  if (reg(R_A2) >= STORED_SLOTS) goto exit;
  reg(R_V1) = kit::mul(reg(R_A2), ROSTER_RECORD_SIZE);
  reg(R_V0) = kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SAVED_RECORDS, reg(R_V1));  // D
  for (const Member& m : MEMBERS) copy_member(reg(R_A1), reg(R_V0), m);
  reg(R_T2) = reg(R_A1) + ROSTER_RECORD_NAME;
  reg(R_T1) = reg(R_V0) + ROSTER_RECORD_NAME;
  reg(R_T0) = KEY_PAIRS;
  do {
    KIT_LABEL(0x09a698ec);  // t2 the source, t1 the destination, t0 the pairs left
    copy_pair(reg(R_T2), reg(R_T1));
    reg(R_T2) = kit::add(reg(R_T2), 2);
    reg(R_T1) = kit::add(reg(R_T1), 2);
    reg(R_T0) = kit::sub(reg(R_T0), 1);
  } while (reg(R_T0) != 0);
  reg(R_T1) = reg(R_A1) + ROSTER_RECORD_IDENTITY;
  reg(R_T0) = reg(R_V0) + ROSTER_RECORD_IDENTITY;
  reg(R_A3) = IDENTITY_PAIRS;
  do {
    KIT_LABEL(0x09a69918);  // t1 the source, t0 the destination, a3 the pairs left; v1 112 x slot
    copy_pair(reg(R_T1), reg(R_T0));
    reg(R_T1) = kit::add(reg(R_T1), 2);
    reg(R_T0) = kit::add(reg(R_T0), 2);
    reg(R_A3) = kit::sub(reg(R_A3), 1);
  } while (reg(R_A3) != 0);
  {
    const u32 gs = psp_load_u32(GAME_STATE_PTR);
    const u32 stored = kit::add(gs + GAME_STATE_SAVED_RECORDS, reg(R_V1));
    psp_store_u8(stored + ROSTER_RECORD_STATE, reg(R_A2) < FIRST_SMALL_SLOTS ? STATUS_FIRST_SLOTS : STATUS_OTHER_SLOTS);
    psp_store_u16(stored + ROSTER_RECORD_DRAWN_ID, 0);
    psp_store_u8(kit::add(gs + GAME_STATE_RECORD_MARKS, reg(R_A2)), 0);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, game_sub::roster_ranking_update);  // a1 the source, a2 the slot
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, game_sub::roster_storage_summary_rebuild);
  reg(R_V0) = 1;
exit:
  KIT_LABEL(0x09a699c0);  // returns v0
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
