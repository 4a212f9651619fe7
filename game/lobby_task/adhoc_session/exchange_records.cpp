// The lobby exchange screen's record queries: whether the money counter covers a price, and
// whether the screen's second command (the placed view) may be chosen.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/member_list_menu.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 EXCHANGE_FLAG = 37, ROSTER_FLAG = 93;
// The thirteen member records of the roster, present when their state is not 0.
constexpr u32 ROSTER_RECORDS = 13;

// The member layout of a 112-byte exchange record as {offset, width}: the copy moves each member
// in its own width (three-byte groups and the two-byte elements of +78 and +96 byte by byte) and
// skips the alignment gaps +23 and +45..+47.
struct RecordMember {
  u32 offset, width;
};
constexpr RecordMember RECORD_WORDS[] = {{24, 4}, {28, 4}, {48, 4}, {52, 4}, {56, 4}, {60, 4}, {64, 4}};
constexpr RecordMember RECORD_HALVES[] = {{4, 2}, {16, 2}, {18, 2}, {20, 2}, {32, 2}, {34, 2}, {38, 2}, {42, 2}};
constexpr u32 RECORD_BYTES_AT[] = {0, 1, 2, 3, 6, 13, 14, 15, 22, 36, 37, 40, 41, 44};
constexpr RecordMember RECORD_BYTE_RUNS[] = {{7, 3}, {10, 3}, {68, 3}, {71, 3}, {74, 4}, {78, 18}, {96, 16}};

}  // namespace

// 0x09af0ab0 exchange_record_assign
KIT_BODY(exchange_record_assign) {
  KIT_ENTER(exchange_record_assign);
  const u32 to = reg(R_A0), from = reg(R_A1);
  for (u32 at : RECORD_BYTES_AT) psp_store_u8(to + at, psp_load_u8(from + at));
  for (const RecordMember& m : RECORD_HALVES) psp_store_u16(to + m.offset, psp_load_u16(from + m.offset));
  for (const RecordMember& m : RECORD_WORDS) psp_store_u32(to + m.offset, psp_load_u32(from + m.offset));
  for (const RecordMember& m : RECORD_BYTE_RUNS) {
    for (u32 k = 0; k < m.width; ++k) psp_store_u8(to + m.offset + k, psp_load_u8(from + m.offset + k));
  }
  reg(R_V0) = to;
  KIT_RETURN();
}

// 0x09af0c78 counter_696f0_at_least
KIT_BODY(counter_696f0_at_least) {
  KIT_ENTER(counter_696f0_at_least);
  const u32 balance = psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_BALANCE);
  reg(R_V0) = balance >= reg(R_A1) ? 1 : 0;  // compared unsigned
  KIT_RETURN();
}

// 0x09af1668 exchange_available
constexpr kit::frame_layout EXCHANGE_AVAILABLE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(exchange_available) {
  KIT_BEGIN(exchange_available);
  KIT_FRAME_OPEN(EXCHANGE_AVAILABLE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = EXCHANGE_FLAG;
  KIT_CALL_NOADDR(1, eboot::progress_flag_test);
  if ((reg(R_V0) & 0xFF) == 0) {
    reg(R_V0) = 0;
    goto leave;
  }
  if (psp_load_u8(reg(R_S0) + MEMBER_LIST_MENU_SOURCE) != 0) {
    reg(R_V0) = 1;
    goto leave;
  }
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = ROSTER_FLAG;
  KIT_CALL_NOADDR(2, eboot::progress_flag_test);
  if ((reg(R_V0) & 0xFF) != 1) {
    reg(R_V0) = 1;
    goto leave;
  }
  {
    const u32 roster = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SAVED_RECORDS;
    u32 present = 0;
    for (u32 k = 0; k < ROSTER_RECORDS; ++k) {
      if (psp_load_u8(roster + ROSTER_RECORD_SIZE * k + ROSTER_RECORD_STATE) != 0) present = kit::add(present, 1);
    }
    reg(R_V0) = present != 0 ? 1 : 0;
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
