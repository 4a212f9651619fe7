// The equipment-set sheets of the item box's equipment entry: one saved set in the preview panel
// with, by the sheet's state, the caption, a help line, the list of one kind of equipment, and
// the preview's look (browse marks with the set number, dimmed, the empty set, list mode). They
// only queue drawing. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

constexpr u32 CASE_COUNT = 7;  // the case entries by state
constexpr u32 SET_SIZE = 32, SETS = 20, EMPTY_SET = 0xFFFF;
constexpr u32 SET_COPY = 162;  // the screen record's working copy of one EquipSet
constexpr u32 BROWSE = 1, DIMMED = 2, EMPTY = 4, LIST_MODE = 8;
constexpr u32 NO_INDEX = 0xFFFFFFFF;

u32 screen() { return reg(R_S0); }
u32 byte_of(u32 offset) { return psp_load_u8(screen() + offset); }
u32 shown_set() {
  return psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIP_SETS + SET_SIZE * byte_of(BOX_SCREEN_RECORD_SET_CURSOR);
}
bool set_empty(u32 set) { return psp_load_u16(set) == EMPTY_SET; }

}  // namespace

// The list of the list kind's equipment in MODE, the preview taking the set copy and the kind
// number (s1 the set, s2 the index); N##0, N##1.
#define KIND_LIST(N, MODE)                                                        \
  reg(R_S2) = byte_of(BOX_SCREEN_RECORD_ENTRY_CATEGORY);                          \
  reg(R_S1) = screen() + SET_COPY;                                                \
  reg(R_A0) = screen();                                                           \
  reg(R_A1) = psp_load_u32(BOX_CATEGORY_FILTERS + 4 * byte_of(BOX_SCREEN_RECORD_ENTRY_CATEGORY)); \
  KIT_CALL_NOADDR(N##0, equip_box_count_kind);                                    \
  reg(R_A3) = reg(R_V0);                                                          \
  reg(R_A0) = screen();                                                           \
  reg(R_A1) = psp_load_u32(BOX_CATEGORY_FILTERS + 4 * byte_of(BOX_SCREEN_RECORD_ENTRY_CATEGORY)); \
  reg(R_A2) = psp_load_u16(screen() + BOX_SCREEN_RECORD_ENTRY_POSITION);          \
  reg(R_T0) = screen() + SET_COPY;                                                \
  reg(R_T1) = (MODE);                                                             \
  KIT_CALL_NOADDR(N##1, equip_box_page_draw)

constexpr kit::frame_layout SHEET_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};

// 0x09ae5050 record_sheet_draw: a0 the screen record; s1 the set, s2 the index, s3 the flags
// through the cases of the table at 0x09b0fc20. 32-byte frame: s0 (the record) +0, s1 +4, s2 +8,
// s3 +12, ra +16; the plain case (0x09ae5230) and the closing step (0x09ae5234) are one point.
KIT_ENTRIES(record_sheet_draw, inner(0x09ae50b4), inner(0x09ae50dc), inner(0x09ae5144), inner(0x09ae51b0),
            inner(0x09ae5218), inner(0x09ae5228), inner(0x09ae5230), inner(0x09ae5234));
KIT_BODY(record_sheet_draw) {
  KIT_BEGIN(record_sheet_draw);
  KIT_FRAME_OPEN(SHEET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = shown_set();
  reg(R_S2) = NO_INDEX;
  reg(R_S3) = 0;
  if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) >= CASE_COUNT) goto closing;
  KIT_JUMP(psp_load_u32(SET_SHEET_CASES + 4 * byte_of(BOX_SCREEN_RECORD_SCREEN_STEP)));

  KIT_LABEL(0x09ae50b4);  // record_sheet_case_browse
  reg(R_S3) |= BROWSE;
  if (set_empty(reg(R_S1))) reg(R_S3) |= BROWSE | EMPTY;
  KIT_CALL_NOADDR_WITH(1, box_header_draw, screen(), 1);
  goto closing;

  KIT_LABEL(0x09ae50dc);  // record_sheet_case_list_browse
  reg(R_S3) |= LIST_MODE;
  KIND_LIST(2, 1);
  KIT_CALL_NOADDR_WITH(3, box_header_draw, screen(), 1);
  goto closing;

  KIT_LABEL(0x09ae5144);  // record_sheet_case_list
  reg(R_S3) |= DIMMED | LIST_MODE;
  reg(R_S2) = byte_of(BOX_SCREEN_RECORD_ENTRY_CATEGORY);
  reg(R_S1) = screen() + SET_COPY;
  KIT_CALL_NOADDR_WITH(4, box_header_draw, screen(), 0);
  KIND_LIST(5, 0);
  goto closing;

  KIT_LABEL(0x09ae51b0);  // record_sheet_case_titled_list
  KIT_CALL_NOADDR_WITH(6, box_caption_draw, screen());
  reg(R_S3) |= DIMMED | LIST_MODE;
  KIND_LIST(7, 0);
  goto closing;

  KIT_LABEL(0x09ae5218);  // record_sheet_case_title
  KIT_CALL_NOADDR_WITH(8, box_caption_draw, screen());
  goto closing;

  KIT_LABEL(0x09ae5228);  // record_sheet_case_title_b
  KIT_CALL_NOADDR_WITH(9, box_caption_draw, screen());

closing:
  KIT_LABEL(0x09ae5230, 0x09ae5234);  // record_sheet_case_plain and the closing step
  KIT_CALL_NOADDR_WITH(10, equip_set_preview, screen(), byte_of(BOX_SCREEN_RECORD_VIEW), reg(R_S1),
                       byte_of(BOX_SCREEN_RECORD_SET_CURSOR), reg(R_S2), SETS, reg(R_S3));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae5270 record_browse_sheet_draw: a0 the screen record; the browse marks only when another
// saved set is not empty. Frame as record_sheet_draw's, the stepped slot byte at +20.
KIT_BODY(record_browse_sheet_draw) {
  KIT_ENTER(record_browse_sheet_draw);
  KIT_FRAME_OPEN(SHEET_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_SP) + 20, byte_of(BOX_SCREEN_RECORD_SET_CURSOR));
  reg(R_S1) = shown_set();
  reg(R_S2) = NO_INDEX;
  reg(R_S3) = 0;
  if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) == 0) {
    reg(R_A0) = screen();
    reg(R_A1) = reg(R_SP) + 20;
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(1, equip_set_cursor_step);
    if ((reg(R_V0) & 0xFF) == 1 && psp_load_u8(reg(R_SP) + 20) != byte_of(BOX_SCREEN_RECORD_SET_CURSOR)) reg(R_S3) |= BROWSE;
    if (set_empty(reg(R_S1))) reg(R_S3) |= EMPTY;
    KIT_CALL_NOADDR_WITH(2, box_header_draw, screen(), 1);
  } else if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) == 1) {
    if (set_empty(reg(R_S1))) reg(R_S3) |= EMPTY;
    KIT_CALL_NOADDR_WITH(3, box_caption_draw, screen());
  }
  KIT_CALL_NOADDR_WITH(4, equip_set_preview, screen(), byte_of(BOX_SCREEN_RECORD_VIEW), reg(R_S1),
                       byte_of(BOX_SCREEN_RECORD_SET_CURSOR), reg(R_S2), SETS, reg(R_S3));
  KIT_FRAME_RETURN();
}

// 0x09ae5378 record_select_sheet_draw: a0 the screen record; the browse marks always in state 0.
// Frame as record_sheet_draw's.
KIT_BODY(record_select_sheet_draw) {
  KIT_ENTER(record_select_sheet_draw);
  KIT_FRAME_OPEN(SHEET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = shown_set();
  reg(R_S2) = NO_INDEX;
  reg(R_S3) = 0;
  if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) == 0) {
    reg(R_S3) = set_empty(reg(R_S1)) ? BROWSE | EMPTY : BROWSE;
    KIT_CALL_NOADDR_WITH(1, box_header_draw, screen(), 1);
  } else if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) == 1) {
    if (set_empty(reg(R_S1))) reg(R_S3) |= EMPTY;
    KIT_CALL_NOADDR_WITH(2, box_caption_draw, screen());
  }
  KIT_CALL_NOADDR_WITH(3, equip_set_preview, screen(), byte_of(BOX_SCREEN_RECORD_VIEW), reg(R_S1),
                       byte_of(BOX_SCREEN_RECORD_SET_CURSOR), reg(R_S2), SETS, reg(R_S3));
  KIT_FRAME_RETURN();
}

#undef KIND_LIST

}  // namespace game::lobby_task
