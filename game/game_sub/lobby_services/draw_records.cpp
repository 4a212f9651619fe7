// The three draw records' slots filled after a game task: two counts drawn from the record's row,
// a first series by the record's kind and a second from the common list. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/draw_count_pairs.h"
#include "game_records/game_sub/lobby_draw_record.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

constexpr u32 RECORDS = 3;
constexpr u32 ROW_SIZE = 12;
constexpr u32 SECOND_PAIRS = 6;
constexpr u32 ID_ENTRY = 4;

u32 record(u32 i) { return kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_DRAW_RECORDS, kit::mul(i, LOBBY_DRAW_RECORD_SIZE)); }
u32 kind() { return psp_load_u16(reg(R_S1)); }
// Slot k (s2) of the record (s1) filled; k moves on.
void fill_slot(u32 id, u32 count) {
  psp_store_u16(kit::add(reg(R_S1) + LOBBY_DRAW_RECORD_SLOT_IDS, kit::sll(reg(R_S2), 1)), id & 0xFFFF);
  psp_store_u8(kit::add(reg(R_S1) + LOBBY_DRAW_RECORD_SLOT_COUNTS, reg(R_S2)), count & 0xFF);
  reg(R_S2) = kit::add(reg(R_S2), 1);
}
bool slots_full() { return reg(R_S2) >= LOBBY_DRAW_RECORD_SLOTS; }

}  // namespace

// A draw modulo 100 into v1; N numbers the call.
#define RECORD_DRAW(N)                        \
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);    \
  reg(R_A1) = 1;                              \
  KIT_CALL_NOADDR(N, eboot::random16);        \
  reg(R_V1) = (reg(R_V0) & 0xFFFF) % 100

// The count of the first of the three {count, weight} pairs at s4 whose weight exceeds the draw
// in v1 (unsigned, less the weights passed) into v0, else FALLBACK; a0 counts the pairs, LABEL
// is the walk's head.
#define RECORD_PAIR_PICK(LABEL, FALLBACK)                                      \
  reg(R_A0) = 0;                                                               \
  reg(R_V0) = (FALLBACK);                                                      \
  for (;;) {                                                                   \
    KIT_LABEL(LABEL);                                                          \
    if (reg(R_A0) == 3) break;                                                 \
    {                                                                          \
      const u32 pair = kit::add(reg(R_S4), kit::sll(reg(R_A0), 1));            \
      if (reg(R_V1) < psp_load_u8(pair + 1)) {                                 \
        reg(R_V0) = psp_load_u8(pair);                                         \
        break;                                                                 \
      }                                                                        \
      reg(R_V1) = kit::sub(reg(R_V1), psp_load_u8(pair + 1));                  \
    }                                                                          \
    reg(R_A0) = kit::add(reg(R_A0), 1);                                        \
  }

// The first entry of the id list at s4 whose weight exceeds the draw in v1 (signed, less the
// weights passed) fills the next slot; v0 walks the list from LABEL.
#define RECORD_LIST_PICK(LABEL, PICKED)                                        \
  reg(R_V0) = reg(R_S4);                                                       \
  for (;;) {                                                                   \
    KIT_LABEL(LABEL);                                                          \
    if (psp_load_u16(reg(R_V0)) == 0) break;                                   \
    if (kit::slt(reg(R_V1), kit::sext8(psp_load_u8(reg(R_V0) + 2)))) {         \
      KIT_LABEL(PICKED);                                                       \
      fill_slot(psp_load_u16(reg(R_V0)), psp_load_u8(reg(R_V0) + 3));          \
      break;                                                                   \
    }                                                                          \
    reg(R_V1) = kit::sub(reg(R_V1), kit::sext8(psp_load_u8(reg(R_V0) + 2)));   \
    reg(R_V0) = kit::add(reg(R_V0), ID_ENTRY);                                 \
  }

// 0x09c28db8 draw_records_fill: every draw record with a kind and an empty slot 0 gets its
// slots, never more than 12. s0 the record's index, s1 the record, s2 the slot, s3 the draws
// left, s4 the table, s5 the row; 32-byte frame: s0..s5 +0..+20, ra +28. The record loop is
// 0x09c28df0 .. 0x09c29434; the first count 0x09c28e58 / 0x09c28eb8 / 0x09c28ef0; the kind is
// chosen at 0x09c28f30 (lists 0x09c28f48, 0x09c28f5c, series 0x09c28f94 / 0x09c28fd4 /
// 0x09c28fec / 0x09c29000; kinds 93 and 190 at 0x09c29038 / 0x09c29078 with their slots at
// 0x09c29090 / 0x09c290a4 / 0x09c290dc / 0x09c29140; other kinds at 0x09c29154 / 0x09c2918c);
// the second count 0x09c291f0 / 0x09c29230 / 0x09c2931c; the second series 0x09c29320 /
// 0x09c29334 / 0x09c29358 / 0x09c293a8; the record ends at 0x09c293fc; 0x09c29474 .. 0x09c29488
// return.
KIT_ENTRIES(draw_records_fill, inner(0x09c28df0), inner(0x09c28e58), inner(0x09c28eb8), inner(0x09c28ef0),
            inner(0x09c28f30), inner(0x09c28f48), inner(0x09c28f5c), inner(0x09c28f94), inner(0x09c28fd4),
            inner(0x09c28fec), inner(0x09c29000), inner(0x09c29038), inner(0x09c29078), inner(0x09c29090),
            inner(0x09c290a4), inner(0x09c290dc), inner(0x09c29140), inner(0x09c29154), inner(0x09c2918c),
            inner(0x09c291f0), inner(0x09c29230), inner(0x09c2931c), inner(0x09c29320), inner(0x09c29334),
            inner(0x09c29358), inner(0x09c293a8), inner(0x09c293fc), inner(0x09c29434), inner(0x09c29474),
            inner(0x09c29484), inner(0x09c29488));
KIT_BODY(draw_records_fill) {
  KIT_BEGIN(draw_records_fill);
  kit::frame_open(32);
  kit::save(R_RA, 28);
  kit::save(R_S5, 20);
  kit::save(R_S4, 16);
  kit::save(R_S3, 12);
  kit::save(R_S2, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = 0;
  for (;;) {
    KIT_LABEL(0x09c28df0);
    reg(R_S1) = record(reg(R_S0));
    if (kind() == 0 || psp_load_u16(reg(R_S1) + LOBBY_DRAW_RECORD_SLOT_IDS) != 0) goto next;
    KIT_LABEL(0x09c28e58);
    reg(R_S2) = 0;
    reg(R_S5) = kit::add(DRAW_RECORDS_ROWS, kit::mul(psp_load_u16(reg(R_S1) + LOBBY_DRAW_RECORD_ROW), ROW_SIZE));
    reg(R_S4) = reg(R_S5);
    RECORD_DRAW(1);
    RECORD_PAIR_PICK(0x09c28eb8, 0);
    KIT_LABEL(0x09c28ef0);
    reg(R_S3) = reg(R_V0);
    KIT_LABEL(0x09c28f30);
    if (kind() == 194 || kind() == 195 || kind() == 196) {
      if (kind() == 194) {
        reg(R_S4) = LIST_194;
      } else if (kind() == 195) {
        KIT_LABEL(0x09c28f48);
        reg(R_S4) = LIST_195;
      } else {
        KIT_LABEL(0x09c28f5c);
        reg(R_S4) = LIST_196;
      }
      for (;;) {
        KIT_LABEL(0x09c28f94);
        if (reg(R_S3) == 0 || slots_full()) break;
        RECORD_DRAW(2);
        RECORD_LIST_PICK(0x09c28fd4, 0x09c28fec);
        KIT_LABEL(0x09c29000);
        reg(R_S3) = kit::sub(reg(R_S3), 1);
      }
    } else if (kind() == 93 || kind() == 190) {
      if (kind() == 93) {
        KIT_LABEL(0x09c29038);
        reg(R_S4) = PAIRS_93;
      } else {
        KIT_LABEL(0x09c29078);
        reg(R_S4) = PAIRS_190;
      }
      for (;;) {
        KIT_LABEL(0x09c29090);
        if (reg(R_S3) == 0 || slots_full()) break;
        RECORD_DRAW(3);
        RECORD_PAIR_PICK(0x09c290a4, psp_load_u8(reg(R_S4) + DRAW_COUNT_PAIRS_FALLBACK));
        KIT_LABEL(0x09c290dc);
        fill_slot(kind(), reg(R_V0));
        KIT_LABEL(0x09c29140);
        reg(R_S3) = kit::sub(reg(R_S3), 1);
      }
    } else {
      for (;;) {
        KIT_LABEL(0x09c29154);
        if (reg(R_S3) == 0 || slots_full()) break;
        fill_slot(kind(), 1);
        KIT_LABEL(0x09c2918c);
        reg(R_S3) = kit::sub(reg(R_S3), 1);
      }
    }
    KIT_LABEL(0x09c291f0);
    reg(R_S4) = reg(R_S5) + SECOND_PAIRS;
    RECORD_DRAW(4);
    RECORD_PAIR_PICK(0x09c29230, 0);
    KIT_LABEL(0x09c2931c);
    reg(R_S3) = reg(R_V0);
    reg(R_S4) = SECOND_LIST;
    for (;;) {
      KIT_LABEL(0x09c29320);
      if (reg(R_S3) == 0 || slots_full()) break;
      RECORD_DRAW(5);
      RECORD_LIST_PICK(0x09c29334, 0x09c29358);
      KIT_LABEL(0x09c293a8);
      reg(R_S3) = kit::sub(reg(R_S3), 1);
    }
  next:
    KIT_LABEL(0x09c293fc, 0x09c29434);
    reg(R_S0) = kit::add(reg(R_S0), 1);
    if (reg(R_S0) == RECORDS) break;
  }
  KIT_LABEL(0x09c29474);
  kit::restore(R_RA, 28);
  kit::restore(R_S5, 20);
  KIT_LABEL(0x09c29484);
  kit::restore(R_S4, 16);
  kit::restore(R_S3, 12);
  KIT_LABEL(0x09c29488);
  kit::restore(R_S2, 8);
  kit::restore(R_S1, 4);
  kit::restore(R_S0, 0);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

#undef RECORD_LIST_PICK
#undef RECORD_PAIR_PICK
#undef RECORD_DRAW

}  // namespace game::game_sub
