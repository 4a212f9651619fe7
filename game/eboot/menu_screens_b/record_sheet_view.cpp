// The record sheet list screens' view of the list: three parallel 96-position lists (sheet, tag
// and sort word) filled from the GameState's list and sorted by the view's sort mode with an
// exchange sort whose order of pairs decides where equal keys end.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens_b/record_sheet_list.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_list_window.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 SORT_NAME_BYTES = 16;
constexpr u32 TAG_NO_LABEL = 128;
enum : u32 { MODE_LABEL = 1, MODE_NAME = 2, MODE_SORT_WORD = 3, MODE_DATE = 4 };

u32 view() { return reg(R_A0); }
// Position p of the view filled from entry p of the list.
void fill(u32 p) {
  psp_store_u32(view() + LOBBY_LIST_WINDOW_SHEETS + 4 * p,
                game_state() + GAME_STATE_SHEETS + kit::mul(RECORD_SHEET_SIZE, p));
  psp_store_u32(view() + LOBBY_LIST_WINDOW_SORT_WORDS + 4 * p,
                psp_load_u32(game_state() + GAME_STATE_SHEET_SORT + 4 * p));
  psp_store_u32(view() + LOBBY_LIST_WINDOW_TAGS + 4 * p,
                game_state() + GAME_STATE_SHEET_TAGS + kit::mul(RECORD_SHEET_TAG_SIZE, p));
}
void exchange(u32 list, u32 i, u32 j) {
  const u32 a = psp_load_u32(view() + list + 4 * i);
  psp_store_u32(view() + list + 4 * i, psp_load_u32(view() + list + 4 * j));
  psp_store_u32(view() + list + 4 * j, a);
}
u32 at_i(u32 list) { return psp_load_u32(view() + list + 4 * reg(R_S7)); }
u32 at_j(u32 list) { return psp_load_u32(view() + list + 4 * reg(R_S3)); }
void label_set(u32 tag) {
  if (psp_load_u8(tag + RECORD_SHEET_TAG_CATEGORY) == 0) psp_store_u8(tag + RECORD_SHEET_TAG_CATEGORY, TAG_NO_LABEL);
}

}  // namespace

// 0x089030d8 record_sheet_list_build: a0 = the RecordSheetView. A leaf; a0 holds the view
// throughout, s1 the count n; in the fill and clear s2 the position; in the sort fp = n - 1, s7
// = i, s0 = view + 4i, s3 = j, s4 the exchange decision, s2 and s5 mode 2's byte index.
constexpr kit::frame_layout FRAME_OF_RECORD_SHEET_LIST_BUILD{112, {}};
KIT_ENTRIES(record_sheet_list_build, inner(0x08903114), inner(0x089031f0), inner(0x08903518),
            inner(0x08903554), inner(0x089035c8), inner(0x089035cc), inner(0x089035dc),
            inner(0x08903610), inner(0x0890364c), inner(0x08903694), inner(0x08903724),
            inner(0x08903774), inner(0x0890378c), inner(0x089037ac), inner(0x089037b0),
            inner(0x08903804), inner(0x08903810), inner(0x08903814));
KIT_BODY(record_sheet_list_build) {
  KIT_BEGIN(record_sheet_list_build);
  KIT_FRAME_OPEN(FRAME_OF_RECORD_SHEET_LIST_BUILD);
  for (u32 i = 0; i < 8; ++i) kit::save(R_S0 + static_cast<int>(i), 16 + 4 * i);
  kit::save(R_FP, 48);
  reg(R_S1) = 0;
  reg(R_A1) = 0;
  reg(R_A2) = game_state() + GAME_STATE_SHEETS;
  KIT_LABEL(0x08903114);  // the entries in use counted
  for (; reg(R_A1) < RECORD_SHEET_ENTRIES; reg(R_A1) = reg(R_A1) + 1, reg(R_A2) = reg(R_A2) + RECORD_SHEET_SIZE) {
    if (psp_load_u16(reg(R_A2)) != 0) reg(R_S1) = reg(R_S1) + 1;
  }
  reg(R_S2) = 0;
  if (kit::as_signed(reg(R_S1)) < 9) goto fill_rest;
  KIT_LABEL(0x089031f0);  // eight positions a pass
  do {
    for (u32 k = 0; k < 8; ++k) fill(reg(R_S2) + k);
    reg(R_S2) = reg(R_S2) + 8;
  } while (kit::as_signed(reg(R_S2)) < kit::as_signed(kit::sub(reg(R_S1), 8)));
fill_rest:
  KIT_LABEL(0x08903518);  // the remaining positions
  reg(R_A3) = 0;
  KIT_LABEL(0x08903554);  // one position a pass
  for (; kit::as_signed(reg(R_S2)) < kit::as_signed(reg(R_S1)); reg(R_S2) = reg(R_S2) + 1) fill(reg(R_S2));
  KIT_LABEL(0x089035c8);  // the positions past n cleared
  reg(R_AT) = reg(R_S2) < RECORD_SHEET_ENTRIES ? 1 : 0;
  KIT_LABEL(0x089035cc);
  if (reg(R_AT) == 0) goto sort_setup;
  reg(R_A1) = view() + 4 * reg(R_S2);
  KIT_LABEL(0x089035dc);  // the clear loop
  for (; reg(R_S2) < RECORD_SHEET_ENTRIES; reg(R_S2) = reg(R_S2) + 1, reg(R_A1) = reg(R_A1) + 4) {
    psp_store_u32(reg(R_A1) + LOBBY_LIST_WINDOW_SHEETS, 0);
    psp_store_u32(reg(R_A1) + LOBBY_LIST_WINDOW_TAGS, 0);
    psp_store_u32(reg(R_A1) + LOBBY_LIST_WINDOW_SORT_WORDS, 0);
  }
sort_setup:
  KIT_LABEL(0x08903610);  // the sort: nothing to do for n of 0 or 1, or mode 0
  if (reg(R_S1) == 0 || psp_load_u8(view() + LOBBY_LIST_WINDOW_SORT_MODE) == 0 || reg(R_S1) == 1)
    goto done_fp;
  reg(R_FP) = kit::sub(reg(R_S1), 1);
  reg(R_S7) = 0;
  KIT_LABEL(0x0890364c);  // the outer loop: the next i, j = i + 1
outer:
  reg(R_S0) = view() + 4 * reg(R_S7);
  reg(R_S3) = reg(R_S7) + 1;
  KIT_LABEL(0x08903694);  // the pair (i, j) tested by the mode
inner:
  reg(R_S4) = 0;
  {
    const u32 mode = kit::sext8(psp_load_u8(view() + LOBBY_LIST_WINDOW_SORT_MODE));
    if (mode == MODE_LABEL) {
      label_set(at_j(LOBBY_LIST_WINDOW_TAGS));
      label_set(at_i(LOBBY_LIST_WINDOW_TAGS));
      reg(R_S4) = psp_load_u8(at_j(LOBBY_LIST_WINDOW_TAGS) + RECORD_SHEET_TAG_CATEGORY) <
                          psp_load_u8(at_i(LOBBY_LIST_WINDOW_TAGS) + RECORD_SHEET_TAG_CATEGORY)
                      ? 1
                      : 0;
      goto decided;
    }
    if (mode != MODE_NAME) goto sort_word_test;
  }
  reg(R_V1) = at_j(LOBBY_LIST_WINDOW_SHEETS);
  reg(R_A1) = at_i(LOBBY_LIST_WINDOW_SHEETS);
  reg(R_S2) = 0;
  reg(R_S5) = 0;
  KIT_LABEL(0x08903724);  // mode 2: the first 16 bytes compared
  for (; reg(R_S2) < SORT_NAME_BYTES; reg(R_S2) = reg(R_S2) + 1, reg(R_S5) = reg(R_S2)) {
    const u32 bj = psp_load_u8(reg(R_V1) + reg(R_S2));
    const u32 bi = psp_load_u8(reg(R_A1) + reg(R_S2));
    if (bj != bi) {
      reg(R_S4) = bj < bi ? 1 : 0;
      break;
    }
  }
  goto decided;
sort_word_test:
  KIT_LABEL(0x08903774);  // mode 3: descending by sort word
  if (kit::sext8(psp_load_u8(view() + LOBBY_LIST_WINDOW_SORT_MODE)) == MODE_SORT_WORD) {
    reg(R_A1) = at_j(LOBBY_LIST_WINDOW_SORT_WORDS);
    reg(R_S4) = at_i(LOBBY_LIST_WINDOW_SORT_WORDS) < reg(R_A1) ? 1 : 0;
    goto decided;
  }
  KIT_LABEL(0x0890378c);  // mode 4: newest date first
  if (kit::sext8(psp_load_u8(view() + LOBBY_LIST_WINDOW_SORT_MODE)) == MODE_DATE) {
    reg(R_S4) = psp_load_u32(at_i(LOBBY_LIST_WINDOW_TAGS) + RECORD_SHEET_TAG_DATE) <
                        psp_load_u32(at_j(LOBBY_LIST_WINDOW_TAGS) + RECORD_SHEET_TAG_DATE)
                    ? 1
                    : 0;
  }
decided:
  KIT_LABEL(0x089037ac);  // the tests join
  reg(R_V1) = reg(R_S4);
  KIT_LABEL(0x089037b0);  // the exchange and the inner step
  if (reg(R_V1) != 0) {
    exchange(LOBBY_LIST_WINDOW_SHEETS, reg(R_S7), reg(R_S3));
    exchange(LOBBY_LIST_WINDOW_TAGS, reg(R_S7), reg(R_S3));
    exchange(LOBBY_LIST_WINDOW_SORT_WORDS, reg(R_S7), reg(R_S3));
  }
  reg(R_S3) = reg(R_S3) + 1;
  if (kit::as_signed(reg(R_S3)) < kit::as_signed(reg(R_S1))) goto inner;
  KIT_LABEL(0x08903804);  // the outer step
  reg(R_S7) = reg(R_S7) + 1;
  if (kit::as_signed(reg(R_S7)) < kit::as_signed(reg(R_FP))) goto outer;
done_fp:
  KIT_LABEL(0x08903810);  // the exit
  kit::restore(R_FP, 48);
  KIT_LABEL(0x08903814);
  for (u32 i = 0; i < 8; ++i) kit::restore(R_S0 + static_cast<int>(i), 16 + 4 * i);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
