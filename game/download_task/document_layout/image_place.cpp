// An inline image: the reset of its attributes to a 30 by 30 picture, and its placing in the
// line at the pen, on a new line when it does not fit, measured into a cell in the measuring
// pass and drawn in the drawing pass. Download task's thread.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/document_layout/layout_access.h"
#include "game_records/download_task/dl_image_attrs.h"
#include "game_records/download_task/dl_line_extent.h"
#include "game_records/download_task/dl_text_cursor.h"

namespace game::download_task {

using kit::reg;
using layout::doc;

namespace {

// pass_mode() sign-extends the stored byte, so a stored 0xF6 reads back as 0xFFFFFFF6 and a
// comparison with plain 0xF6 would never match.
constexpr u32 MEASURING_PASS = 0xFFFFFFF6u, LINE_PASS = 1;  // the pass mode, sign-extended
constexpr u32 NO_WRAP = 2;
constexpr u32 START_SIZE = 30, TEXT_BYTES = 256;

u32 h(u32 at) { return psp_load_u16(at); }
u32 half(u32 x) { return x & 0xFFFF; }
u32 scratch() { return doc() + DL_DOC_STATE_SCRATCH; }
u32 image_width() { return h(scratch() + DL_IMAGE_ATTRS_WIDTH); }
bool in_cell() { return psp_load_u8(doc() + DL_DOC_STATE_OPEN_DEPTH) != 0; }
// Keeps a running maximum in a halfword: 20 offered 45 becomes 45, while 464 offered 45 stays.
void raise(u32 at, u32 value) {
  if (kit::slt(h(at), value)) psp_store_u16(at, value);
}

// dl_image_attrs_reset's 16-byte frame (chosen here): ra +12.
constexpr u32 RESET_FRAME = 16, RESET_RA = 12;

// dl_image_place's 32-byte frame (chosen here): the line slot word +0, s0 (the block) +8, s1 (the
// cursor) +12, s2 (x) +16, s3 (the y offset) +20, ra +28.
constexpr u32 PLACE_FRAME = 32, PLACE_SLOT = 0, PLACE_S0 = 8, PLACE_S1 = 12, PLACE_S2 = 16, PLACE_S3 = 20,
              PLACE_RA = 28;

}  // namespace

// 0x09a8f0c0 dl_image_attrs_reset
constexpr kit::frame_layout FRAME_OF_DL_IMAGE_ATTRS_RESET{RESET_FRAME, {{R_RA, RESET_RA}}};
KIT_BODY(dl_image_attrs_reset) {
  KIT_BEGIN(dl_image_attrs_reset);
  KIT_FRAME_OPEN(FRAME_OF_DL_IMAGE_ATTRS_RESET);
  psp_store_u16(scratch() + DL_IMAGE_ATTRS_HEIGHT, START_SIZE);
  psp_store_u16(scratch() + DL_IMAGE_ATTRS_WIDTH, START_SIZE);
  KIT_CALL_NOADDR_WITH(1, eboot::memset, scratch() + (DL_IMAGE_ATTRS_SOURCE), 0, TEXT_BYTES);
  KIT_CALL_NOADDR_WITH(2, eboot::memset, scratch() + (DL_IMAGE_ATTRS_SECOND_TEXT), 0, TEXT_BYTES);
  KIT_CALL_NOADDR_WITH(3, eboot::memset, scratch() + (DL_IMAGE_ATTRS_NAME), 0, TEXT_BYTES);
  psp_store_u8(scratch() + DL_IMAGE_ATTRS_OPTION, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8f128 dl_image_place
constexpr kit::frame_layout DL_IMAGE_PLACE_FRAME{
    PLACE_FRAME, {{R_RA, PLACE_RA}, {R_S0, PLACE_S0}, {R_S1, PLACE_S1}, {R_S2, PLACE_S2}, {R_S3, PLACE_S3}}};
KIT_BODY(dl_image_place) {
  KIT_BEGIN(dl_image_place);
  KIT_FRAME_OPEN(DL_IMAGE_PLACE_FRAME);
  // Block, cursor and line extent are chosen once, before any call. The extent sits in the frame
  // rather than a register because dl_line_break_plain takes its address and can move it to
  // another line.
  reg(R_S0) = layout::current_block();
  reg(R_S1) = layout::current_cursor();
  psp_store_u32(reg(R_SP) + PLACE_SLOT, layout::current_line_extent());
  {
    const u32 b = reg(R_S0), t = reg(R_S1), w = image_width(), d = doc();
    // Measuring inside a cell places nothing: only widths are gathered, and the pen, the fragment
    // position and dl_image_emit are all skipped.
    if (in_cell() && layout::pass_mode() == MEASURING_PASS) {
      psp_store_u16(d + DL_DOC_STATE_RUN_WIDTH, h(d + DL_DOC_STATE_RUN_WIDTH) + w);
      psp_store_u8(d + DL_DOC_STATE_CELL_CURSOR + DL_TEXT_CURSOR_LINE_USED,
                   psp_load_u8(d + DL_DOC_STATE_CELL_CURSOR + DL_TEXT_CURSOR_LINE_USED) + w);
      // Uses the run width just increased above, so the order matters: run 10 plus image 40 gives
      // 50, and indent 4 makes the maximum 54.
      raise(b + DL_BLOCK_MAX_WIDTH, h(d + DL_DOC_STATE_RUN_WIDTH) + h(b + DL_BLOCK_INDENT));
      if ((psp_load_u8(b + DL_BLOCK_FLAGS) & NO_WRAP) != 0) {
        // Without wrapping the whole run must fit on one line, so the minimum follows the maximum.
        raise(b + DL_BLOCK_MIN_WIDTH, h(b + DL_BLOCK_MAX_WIDTH));
      } else {
        // With wrapping the image may stand alone on a line, so it needs only the indent and its
        // own width: 4 + 40 = 44.
        raise(b + DL_BLOCK_MIN_WIDTH, h(b + DL_BLOCK_INDENT) + w);
      }
      goto done;
    }
    // x0 leaves out the cursor's origin, because the line limit is compared without it; s2 adds
    // the origin for drawing.
    const u32 x0 = half(h(t + DL_TEXT_CURSOR_FRAGMENT_X) + h(b + DL_BLOCK_INDENT));
    reg(R_S2) = half(x0 + h(t + DL_TEXT_CURSOR_X_ORIGIN));
    // The first item on a line never breaks, since a new line would give it no more room. The
    // limit is inclusive: with indent 2, width 40 and limit 100, fragment x 58 stays and 59
    // breaks.
    if ((psp_load_u8(b + DL_BLOCK_FLAGS) & NO_WRAP) != 0 || h(t + DL_TEXT_CURSOR_FRAGMENT_X) == 0 ||
        !kit::slt(h(t + DL_TEXT_CURSOR_LINE_LIMIT), x0 + w)) {
      goto placed;
    }
    reg(R_A0) = b;
    reg(R_A1) = reg(R_SP) + PLACE_SLOT;
    reg(R_A2) = t;
    reg(R_A3) = x0;
  }
  KIT_CALL_NOADDR(1, dl_line_break_plain);
  // The result replaces the x that already had the origin added, and only its low 16 bits count.
  reg(R_S2) = reg(R_V0) & 0xFFFF;
placed:
  reg(R_S3) = 0;
  if (layout::drawing_pass()) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(2, dl_doc_block_place);
    // Both offsets are read after dl_doc_block_place so that values it stores are the ones used.
    reg(R_S2) = half(reg(R_S2) + h(reg(R_S0) + DL_BLOCK_LINE_OFFSET));
    reg(R_S3) = h(reg(R_S0) + DL_BLOCK_VALIGN_OFFSET);
  }
  if (!in_cell() && layout::pass_mode() == MEASURING_PASS) {
    raise(doc() + DL_DOC_STATE_PAGE_WIDTH, reg(R_S2) + image_width());
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = half(reg(R_S3) + h(reg(R_S1) + DL_TEXT_CURSOR_Y_ORIGIN) + h(reg(R_S1) + DL_TEXT_CURSOR_FRAGMENT_Y));
  // Reloaded from the slot, so after a break the image goes to the new line's extent.
  reg(R_A2) = psp_load_u32(reg(R_SP) + PLACE_SLOT);
  KIT_CALL_NOADDR(3, dl_image_emit);
  {
    const u32 b = reg(R_S0), t = reg(R_S1), w = image_width(), d = doc();
    // Starts from fragment x rather than x0, so after a break it counts from the new line's start
    // and leaves out the indent.
    psp_store_u16(t + DL_TEXT_CURSOR_PEN_X, h(t + DL_TEXT_CURSOR_FRAGMENT_X) + w);
    psp_store_u16(t + DL_TEXT_CURSOR_FRAGMENT_X, h(t + DL_TEXT_CURSOR_PEN_X));
    if (!(w == 0 && in_cell())) psp_store_u8(t + DL_TEXT_CURSOR_LINE_USED, 1);
    if (in_cell()) psp_store_u16(d + DL_DOC_STATE_RUN_WIDTH, h(d + DL_DOC_STATE_RUN_WIDTH) + w);
    if (layout::pass_mode() == LINE_PASS) {
      const u32 f = psp_load_u32(reg(R_SP) + PLACE_SLOT);
      raise(f + DL_LINE_EXTENT_WIDTH, h(t + DL_TEXT_CURSOR_PEN_X));
      raise(f + DL_LINE_EXTENT_HEIGHT, h(scratch() + DL_IMAGE_ATTRS_HEIGHT));
    }
    // dl_layout_step records content height only while no block is open; this covers the open
    // case, from the cell cursor's line y.
    if (in_cell()) psp_store_u16(b + DL_BLOCK_CONTENT_HEIGHT, h(d + DL_DOC_STATE_CELL_CURSOR + DL_TEXT_CURSOR_LINE_Y));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
