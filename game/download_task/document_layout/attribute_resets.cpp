// The start values of the table, row, cell and form control attribute records, read before a
// tag's attributes, and two steps tag handlers take first: closing a choice list the page left
// open, and handing the pending text to the page title. Download task's thread.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/document_layout/layout_access.h"
#include "game_records/download_task/dl_control_attrs.h"
#include "game_records/download_task/dl_table_attrs.h"

namespace game::download_task {

using kit::reg;
using layout::doc;

namespace {

constexpr u32 TABLE_ATTRS_BYTES = 276;
constexpr u32 NO_COLOUR = 0xFFFFFFFFu;
constexpr u32 START_SPACING = 2, START_MAX_LENGTH = 256, START_PICTURE_SIZE = 30;
constexpr u32 LIST_END_ELEMENT = 2;

u32 scratch() { return doc() + DL_DOC_STATE_SCRATCH; }

// The resets' 16-byte frame (chosen here): s0 (dl_title_text_take's text) +0, ra +12.
constexpr u32 RESET_FRAME = 16, RESET_S0 = 0, RESET_RA = 12;

}  // namespace

constexpr kit::frame_layout RESET_LAYOUT{RESET_FRAME, {{R_RA, RESET_RA}}};
constexpr kit::frame_layout TITLE_LAYOUT{RESET_FRAME, {{R_RA, RESET_RA}, {R_S0, RESET_S0}}};

// 0x09a90310 dl_control_attrs_reset
KIT_BODY(dl_control_attrs_reset) {
  KIT_BEGIN(dl_control_attrs_reset);
  KIT_FRAME_OPEN(RESET_LAYOUT);
  KIT_CALL_NOADDR_WITH(1, eboot::memset, scratch(), 0, DL_CONTROL_ATTRS_SIZE);
  psp_store_u16(scratch() + DL_CONTROL_ATTRS_MAX_LENGTH, START_MAX_LENGTH);
  psp_store_u16(scratch() + DL_CONTROL_ATTRS_PICTURE_HEIGHT, START_PICTURE_SIZE);
  psp_store_u16(scratch() + DL_CONTROL_ATTRS_PICTURE_WIDTH, START_PICTURE_SIZE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a90688 dl_table_attrs_reset
KIT_BODY(dl_table_attrs_reset) {
  KIT_BEGIN(dl_table_attrs_reset);
  KIT_FRAME_OPEN(RESET_LAYOUT);
  KIT_CALL_NOADDR_WITH(1, eboot::memset, scratch(), 0, TABLE_ATTRS_BYTES);
  psp_store_u32(scratch() + DL_TABLE_ATTRS_COLOUR, NO_COLOUR);
  psp_store_u32(scratch() + DL_TABLE_ATTRS_SECOND_COLOUR, NO_COLOUR);
  psp_store_u16(scratch() + DL_TABLE_ATTRS_SPACING, START_SPACING);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a906e0 dl_row_attrs_reset
KIT_BODY(dl_row_attrs_reset) {
  KIT_ENTER(dl_row_attrs_reset);
  psp_store_u8(doc() + DL_DOC_STATE_CELL_HALIGN, 0);
  psp_store_u8(doc() + DL_DOC_STATE_CELL_VALIGN, 0);
  psp_store_u32(doc() + DL_DOC_STATE_CELL_BG_COLOUR, NO_COLOUR);
  KIT_RETURN();
}

// 0x09a90710 dl_cell_attrs_reset
KIT_BODY(dl_cell_attrs_reset) {
  KIT_BEGIN(dl_cell_attrs_reset);
  KIT_FRAME_OPEN(RESET_LAYOUT);
  KIT_CALL_NOADDR_WITH(1, eboot::memset, doc() + DL_DOC_STATE_CELL_WIDTH, 0, DL_DOC_STATE_CELL_ATTRS_SIZE);
  psp_store_u32(doc() + DL_DOC_STATE_CELL_BG_COLOUR, NO_COLOUR);
  psp_store_u8(doc() + DL_DOC_STATE_PREFORMATTED, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a90648 dl_open_item_close
KIT_BODY(dl_open_item_close) {
  KIT_ENTER(dl_open_item_close);
  if (psp_load_u8(doc() + DL_DOC_STATE_LIST_OPEN) == 0) KIT_RETURN();
  psp_store_u32(doc() + DL_DOC_STATE_ELEMENT_CODE, LIST_END_ELEMENT);
  psp_store_u32(doc() + DL_DOC_STATE_PARSER_STATE, 0);
  KIT_TAIL(dl_list_end);
}

// 0x09a905f8 dl_title_text_take
KIT_BODY(dl_title_text_take) {
  KIT_BEGIN(dl_title_text_take);
  KIT_FRAME_OPEN(TITLE_LAYOUT);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(doc() + DL_DOC_STATE_OUTPUT_ON) != 0) KIT_CALL_NOADDR(1, dl_view_show_title);
  psp_store_u32(doc() + DL_DOC_STATE_PENDING_LENGTH, 0);
  psp_store_u8(reg(R_S0), 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
