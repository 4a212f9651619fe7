// Keeping the block tree well formed whatever order of table tags arrives: the openers of an
// implied table, row and data cell, the fix-up before a table element opens and the fix-up
// before one closes. No pass is tested: every pass makes the same implied blocks. Download
// task's thread.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/document_layout/layout_access.h"

namespace game::download_task {

using kit::reg;
using layout::doc;

namespace {

constexpr u32 NOTHING_OPEN = 0xFFFFFFFEu;  // -2: the element to close is not open
constexpr u32 LEVEL_TABLE = 1, LEVEL_ROW = 2, LEVEL_HEAD_CELL = 3, LEVEL_CELL = 4;

u32 kind(u32 block) { return psp_load_u8(block + DL_BLOCK_KIND); }
bool is_cell(u32 block) { return kind(block) == DL_BLOCK_KIND_HEAD_CELL || kind(block) == DL_BLOCK_KIND_CELL; }
bool is_open(u32 block) { return psp_load_u8(block + DL_BLOCK_OPEN) != 0; }
// A table or row with no child yet, or one the layout already gave an implied child.
bool bare(u32 block) {
  return psp_load_u32(block + DL_BLOCK_FIRST_CHILD) == 0 || psp_load_u8(block + DL_BLOCK_IMPLIED_FLAG) != 0;
}

// The openers' 16-byte frame (chosen here): s0 (the cursor word) +0, s1 (the pending text) +4,
// ra +12.
constexpr u32 OPEN_FRAME = 16, OPEN_S0 = 0, OPEN_S1 = 4, OPEN_RA = 12;

// The fix-ups' 32-byte frame (chosen here): the top block word +0 that dl_doc_select_top fills,
// s0 (the cursor word) +16, s1 (the pending text) +20, s2 (the kind or level) +24, ra +28.
constexpr u32 FIX_FRAME = 32, FIX_TOP = 0, FIX_S0 = 16, FIX_S1 = 20, FIX_S2 = 24, FIX_RA = 28;

}  // namespace

// An implied element: its attributes reset, its block pushed and started.
constexpr kit::frame_layout IMPLIED_OPENER_FRAME{OPEN_FRAME, {{R_RA, OPEN_RA}, {R_S0, OPEN_S0}, {R_S1, OPEN_S1}}};
#define IMPLIED_OPENER(F, RESET, KIND, START)     \
  KIT_BODY(F) {                                   \
    KIT_BEGIN(F);                                 \
    KIT_FRAME_OPEN(IMPLIED_OPENER_FRAME);         \
    reg(R_S0) = reg(R_A0);                        \
    reg(R_S1) = reg(R_A1);                        \
    KIT_CALL_NOADDR(1, RESET);                    \
    reg(R_A0) = (KIND);                           \
    KIT_CALL_NOADDR(2, dl_doc_block_push);        \
    if (kit::slt(reg(R_V0), 0)) {                 \
      reg(R_V0) = 0xFFFFFFFFu;                    \
    } else {                                      \
      reg(R_A0) = reg(R_S0);                      \
      reg(R_A1) = reg(R_S1);                      \
      KIT_CALL_NOADDR(3, START);                  \
      reg(R_V0) = 0;                              \
    }                                             \
    KIT_FRAME_RETURN();                           \
    KIT_END();                                    \
  }

// 0x09a91e40 dl_table_open
IMPLIED_OPENER(dl_table_open, dl_table_attrs_reset, DL_BLOCK_KIND_TABLE, dl_table_start)

// 0x09a91e98 dl_table_row_open
IMPLIED_OPENER(dl_table_row_open, dl_row_attrs_reset, DL_BLOCK_KIND_ROW, dl_row_start)

// 0x09a91ef0 dl_table_cell_open
IMPLIED_OPENER(dl_table_cell_open, dl_cell_attrs_reset, DL_BLOCK_KIND_CELL, dl_cell_start)

constexpr kit::frame_layout FIX_LAYOUT{FIX_FRAME, {{R_RA, FIX_RA}, {R_S0, FIX_S0}, {R_S1, FIX_S1}, {R_S2, FIX_S2}}};

#define TOP() psp_load_u32(reg(R_SP) + FIX_TOP)

// A routine taking the parser's two arguments.
#define WITH_PARSER_ARGS(N, F) \
  {                            \
    reg(R_A0) = reg(R_S0);     \
    reg(R_A1) = reg(R_S1);     \
    KIT_CALL_NOADDR(N, F);     \
  }

// 0x09a91f48 dl_table_fix_before_open
KIT_BODY(dl_table_fix_before_open) {
  KIT_BEGIN(dl_table_fix_before_open);
  KIT_FRAME_OPEN(FIX_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2) & 0xFF;
  KIT_CALL_NOADDR_WITH(1, dl_doc_select_top, reg(R_SP) + FIX_TOP);
  reg(R_V0) = 0;
  if (reg(R_S2) == LEVEL_TABLE) {
    // Block 1 is left alone as well as the page.
    if (psp_load_u16(doc() + DL_DOC_STATE_CURRENT_BLOCK) < 2) goto done;
    if (kind(TOP()) == DL_BLOCK_KIND_TABLE) {
      if (is_open(TOP())) WITH_PARSER_ARGS(2, dl_table_close);
    } else if (kind(TOP()) == DL_BLOCK_KIND_ROW) {
      if (is_open(TOP())) WITH_PARSER_ARGS(3, dl_row_close);
      WITH_PARSER_ARGS(4, dl_table_close);
    }
    reg(R_V0) = 0;
    goto done;
  }
  if (reg(R_S2) == LEVEL_ROW) {
    if (psp_load_u16(doc() + DL_DOC_STATE_CURRENT_BLOCK) == 0) {
      WITH_PARSER_ARGS(5, dl_table_open);
      if (reg(R_V0) != 0) goto failed;
    } else if (psp_load_u16(doc() + DL_DOC_STATE_CURRENT_BLOCK) == 1) {
      reg(R_V0) = 0;
      goto done;
    }
    // By the block selected first, not the implied table.
    if (is_cell(TOP())) {
      if (is_open(TOP())) WITH_PARSER_ARGS(6, dl_cell_close);
      WITH_PARSER_ARGS(7, dl_row_close);
    } else if (kind(TOP()) == DL_BLOCK_KIND_ROW) {
      if (is_open(TOP())) WITH_PARSER_ARGS(8, dl_row_close);
    }
    reg(R_V0) = 0;
    goto done;
  }
  if (reg(R_S2) == LEVEL_HEAD_CELL || reg(R_S2) == LEVEL_CELL) {
    if (psp_load_u16(doc() + DL_DOC_STATE_CURRENT_BLOCK) == 0) {
      WITH_PARSER_ARGS(9, dl_table_open);
      if (reg(R_V0) != 0) goto failed;
    }
    if (is_cell(TOP())) {
      if (is_open(TOP())) WITH_PARSER_ARGS(10, dl_cell_close);
    } else if (kind(TOP()) == DL_BLOCK_KIND_TABLE) {
      WITH_PARSER_ARGS(11, dl_table_row_open);
      if (reg(R_V0) != 0) goto failed;
    }
  }
  reg(R_V0) = 0;
  goto done;
failed:
  reg(R_V0) = 0xFFFFFFFFu;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a921a8 dl_table_fix_before_close
KIT_BODY(dl_table_fix_before_close) {
  KIT_BEGIN(dl_table_fix_before_close);
  KIT_FRAME_OPEN(FIX_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2) & 0xFF;
  KIT_CALL_NOADDR_WITH(1, dl_doc_select_top, reg(R_SP) + FIX_TOP);
  if (reg(R_S2) == LEVEL_TABLE) {
    if (kind(TOP()) == DL_BLOCK_KIND_TABLE && bare(TOP())) {
      // A table closed while empty gets one row with one empty data cell.
      psp_store_u8(TOP() + DL_BLOCK_IMPLIED_FLAG, 1);
      WITH_PARSER_ARGS(2, dl_table_row_open);
      if (reg(R_V0) != 0) goto failed;
      WITH_PARSER_ARGS(3, dl_table_cell_open);
      if (reg(R_V0) != 0) goto failed;
      KIT_CALL_NOADDR_WITH(4, dl_doc_select_top, reg(R_SP) + FIX_TOP);
    }
    if (kind(TOP()) == DL_BLOCK_KIND_ROW && bare(TOP())) {
      psp_store_u8(TOP() + DL_BLOCK_IMPLIED_FLAG, 1);
      WITH_PARSER_ARGS(5, dl_table_cell_open);
      if (reg(R_V0) != 0) goto failed;
      KIT_CALL_NOADDR_WITH(6, dl_doc_select_top, reg(R_SP) + FIX_TOP);
    }
    if (is_cell(TOP())) {
      WITH_PARSER_ARGS(7, dl_cell_close);
      KIT_CALL_NOADDR_WITH(8, dl_doc_select_top, reg(R_SP) + FIX_TOP);
    }
    if (kind(TOP()) == DL_BLOCK_KIND_ROW) WITH_PARSER_ARGS(9, dl_row_close);
    goto go_on;
  }
  if (reg(R_S2) == LEVEL_ROW) {
    if (kind(TOP()) == DL_BLOCK_KIND_TABLE) {
      if (bare(TOP())) {
        psp_store_u8(TOP() + DL_BLOCK_IMPLIED_FLAG, 1);
        WITH_PARSER_ARGS(10, dl_table_row_open);
        if (reg(R_V0) != 0) goto failed;
        KIT_CALL_NOADDR_WITH(11, dl_doc_select_top, reg(R_SP) + FIX_TOP);
      } else if (is_open(TOP())) {
        reg(R_V0) = NOTHING_OPEN;
        goto done;
      }
    }
    if (kind(TOP()) == DL_BLOCK_KIND_ROW) {
      reg(R_A0) = TOP();
      KIT_CALL_NOADDR(12, dl_table_row_span_above);
      if (reg(R_V0) != 0) {
        reg(R_A0) = reg(R_V0);
        reg(R_A1) = TOP();
        KIT_CALL_NOADDR(13, dl_table_row_fill_spans);
        if (kit::slt(reg(R_V0), 0)) goto failed;
        KIT_CALL_NOADDR_WITH(14, dl_doc_select_top, reg(R_SP) + FIX_TOP);
      }
    }
    if (is_cell(TOP())) WITH_PARSER_ARGS(15, dl_cell_close);
    goto go_on;
  }
  if (reg(R_S2) == LEVEL_HEAD_CELL || reg(R_S2) == LEVEL_CELL) {
    if (kind(TOP()) == DL_BLOCK_KIND_ROW) {
      // The close routine then closes the new, empty cell.
      WITH_PARSER_ARGS(16, dl_table_cell_open);
      if (reg(R_V0) != 0) goto failed;
      goto go_on;
    }
    if (kind(TOP()) == DL_BLOCK_KIND_TABLE) {
      if (bare(TOP())) {
        psp_store_u8(TOP() + DL_BLOCK_IMPLIED_FLAG, 1);
        WITH_PARSER_ARGS(17, dl_table_row_open);
        if (reg(R_V0) != 0) goto failed;
        WITH_PARSER_ARGS(18, dl_table_cell_open);
        if (reg(R_V0) != 0) goto failed;
        KIT_CALL_NOADDR_WITH(19, dl_doc_select_top, reg(R_SP) + FIX_TOP);
        goto go_on;
      }
      if (is_open(TOP())) {
        reg(R_V0) = NOTHING_OPEN;
        goto done;
      }
    }
  }
go_on:
  reg(R_V0) = 0;
  goto done;
failed:
  reg(R_V0) = 0xFFFFFFFFu;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
