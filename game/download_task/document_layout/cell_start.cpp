// Starting a freshly pushed cell: the run-start mark, the pending attributes into the cell, the
// background text onto the string stack, the columns spanned from above stepped over, the
// cell's size, place and cursor, and for a cell spanning rows the height of its whole span.
// Every pass; download task's thread.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/document_layout/layout_access.h"

namespace game::download_task {

using kit::reg;
using layout::doc;

namespace {

u32 h(u32 at) { return psp_load_u16(at); }
u32 b8(u32 at) { return psp_load_u8(at); }

// dl_cell_start's 32-byte frame (chosen here): the cell word +0 and the row word +4 that
// dl_doc_current_block fills, s0 (the chain's block index j) +16, ra +28.
constexpr u32 START_FRAME = 32, START_CELL = 0, START_ROW = 4, START_S0 = 16, START_RA = 28;

}  // namespace

// The cell and row words as the routines below take them.
#define CELL_AND_ROW()                             \
  reg(R_A0) = psp_load_u32(reg(R_SP) + START_CELL); \
  reg(R_A1) = psp_load_u32(reg(R_SP) + START_ROW)

#define CURRENT_CELL(N)                           \
  reg(R_A0) = reg(R_SP) + START_CELL;             \
  reg(R_A1) = reg(R_SP) + START_ROW;              \
  KIT_CALL_NOADDR(N, dl_doc_current_block);       \
  if (kit::slt(reg(R_V0), 0)) goto failed

// 0x09a8c040 dl_cell_start
constexpr kit::frame_layout DL_CELL_START_FRAME{START_FRAME, {{R_RA, START_RA}, {R_S0, START_S0}}};
KIT_ENTRIES(dl_cell_start, inner(0x09a8c124), inner(0x09a8c134));
KIT_BODY(dl_cell_start) {
  KIT_BEGIN(dl_cell_start);
  KIT_FRAME_OPEN(DL_CELL_START_FRAME);
  CURRENT_CELL(1);
  psp_store_u8(doc() + DL_DOC_STATE_RUN_START, 1);
  CELL_AND_ROW();
  KIT_CALL_NOADDR(2, dl_table_cell_inherit);
  reg(R_A0) = doc() + DL_DOC_STATE_CELL_BACKGROUND;
  KIT_CALL_NOADDR(3, dl_string_push);
  CELL_AND_ROW();
  KIT_CALL_NOADDR(4, dl_table_cell_skip_spans);
  if (kit::slt(reg(R_V0), 0)) goto failed;
  CURRENT_CELL(5);  // the span routines may have opened a fresh cell further along
  psp_store_u16(psp_load_u32(reg(R_SP) + START_CELL) + DL_BLOCK_WORK, 0);
  CELL_AND_ROW();
  KIT_CALL_NOADDR(6, dl_table_cell_size);
  CELL_AND_ROW();
  KIT_CALL_NOADDR(7, dl_table_cell_place);
  reg(R_A0) = psp_load_u32(reg(R_SP) + START_CELL);
  KIT_CALL_NOADDR(8, dl_table_cell_begin);
  if (b8(psp_load_u32(reg(R_SP) + START_CELL) + DL_BLOCK_ROW_SPAN) == 0) goto place;
  {
    // The span height: the rows the cell covers, one spacing between each two, less two inner
    // margins, all with the starting cell's margin and spacing.
    const u32 c = psp_load_u32(reg(R_SP) + START_CELL), r = psp_load_u32(reg(R_SP) + START_ROW);
    psp_store_u16(c + DL_BLOCK_SPAN_HEIGHT, h(r + DL_BLOCK_HEIGHT) - 2 * b8(c + DL_BLOCK_MARGIN));
    reg(R_S0) = h(c + DL_BLOCK_SPAN_NEXT);
  }
  for (;;) {
    KIT_LABEL(0x09a8c124);  // s0 the next placeholder of the chain
    if (reg(R_S0) == 0) break;
    KIT_LABEL(0x09a8c134);
    {
      const u32 c = psp_load_u32(reg(R_SP) + START_CELL);
      const u32 gap = 2 * b8(c + DL_BLOCK_MARGIN) + b8(c + DL_BLOCK_SPACING);
      const u32 q = psp_load_u32(layout::block_at(reg(R_S0)) + DL_BLOCK_PARENT);
      psp_store_u16(c + DL_BLOCK_SPAN_HEIGHT,
                    h(c + DL_BLOCK_SPAN_HEIGHT) + gap + (h(q + DL_BLOCK_HEIGHT) - 2 * b8(c + DL_BLOCK_MARGIN)));
      reg(R_S0) = h(layout::block_at(reg(R_S0)) + DL_BLOCK_SPAN_NEXT);
    }
  }
  reg(R_A0) = psp_load_u32(reg(R_SP) + START_CELL);
  KIT_CALL_NOADDR(9, dl_block_valign);
place:
  reg(R_A0) = doc() + DL_DOC_STATE_CELL_CURSOR;
  KIT_CALL_NOADDR(10, dl_doc_block_place);
  reg(R_V0) = 0;
  goto done;
failed:
  reg(R_V0) = 0xFFFFFFFFu;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
