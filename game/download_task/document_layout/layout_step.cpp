// Turning the parser's pending text into laid runs: the layout step that lays one piece of text
// and then leaves the line open or ends it, and the flush of a full pending buffer that holds
// back a possibly incomplete last character for the next characters to complete. Download
// task's thread, over the layout state.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/document_layout/layout_access.h"
#include "game_records/download_task/dl_text_cursor.h"

namespace game::download_task {

using kit::reg;
using layout::doc;

namespace {

constexpr u32 KIND_OPEN = 0, KIND_END = 1, KIND_END_IF_USED = 2;
constexpr u32 LINE_PASS = 1;
constexpr u32 CLASS_DOUBLE_FIRST = 1;
constexpr u32 CARRY_BYTES = 8, CARRY_CLEARED = 6;

bool double_first(u32 c) { return (psp_load_u8(DL_CHAR_CLASS_TABLE + (c & 0xFF)) & CLASS_DOUBLE_FIRST) != 0; }

// dl_layout_step's 32-byte frame (chosen here): the line slot word +0, s0 (the text) +8, s1 (the
// kind) +12, s2 (the block) +16, s3 (the cursor) +20, ra +28.
constexpr u32 STEP_FRAME = 32, STEP_SLOT = 0, STEP_S0 = 8, STEP_S1 = 12, STEP_S2 = 16, STEP_S3 = 20, STEP_RA = 28;

// dl_text_flush's 32-byte frame (chosen here): the carry area +0..+7, s0 (the buffer) +8, s1 (the
// pending length n) +12, s2 (bytes held back) +16, s3 (the scan position p) +20, s4 (the last
// character's start q) +24, ra +28.
constexpr u32 FLUSH_FRAME = 32, FLUSH_CARRY = 0, FLUSH_S0 = 8, FLUSH_S1 = 12, FLUSH_S2 = 16, FLUSH_S3 = 20,
              FLUSH_S4 = 24, FLUSH_RA = 28;

}  // namespace

// 0x09a8fe98 dl_layout_step
constexpr kit::frame_layout DL_LAYOUT_STEP_FRAME{
    STEP_FRAME, {{R_RA, STEP_RA}, {R_S0, STEP_S0}, {R_S1, STEP_S1}, {R_S2, STEP_S2}, {R_S3, STEP_S3}}};
KIT_BODY(dl_layout_step) {
  KIT_BEGIN(dl_layout_step);
  KIT_FRAME_OPEN(DL_LAYOUT_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  if (reg(R_S1) != KIND_OPEN) KIT_CALL_NOADDR(1, dl_text_trim_end);
  psp_store_u32(reg(R_SP) + STEP_SLOT, layout::current_line_extent());
  reg(R_S2) = layout::current_block();
  reg(R_S3) = layout::current_cursor();
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + STEP_SLOT;
  KIT_CALL_NOADDR(2, dl_text_run_layout);
  reg(R_A0) = reg(R_SP) + STEP_SLOT;
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(3, dl_run_flush);
  if (reg(R_S1) == KIND_END ||
      (reg(R_S1) == KIND_END_IF_USED && psp_load_u16(reg(R_S3) + DL_TEXT_CURSOR_FRAGMENT_X) != 0)) {
    reg(R_A0) = reg(R_SP) + STEP_SLOT;
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(4, dl_run_line_end);
  } else if (reg(R_S1) == KIND_OPEN) {
    psp_store_u16(reg(R_S3) + DL_TEXT_CURSOR_FRAGMENT_X, psp_load_u16(reg(R_S3) + DL_TEXT_CURSOR_PEN_X));
    psp_store_u16(reg(R_S3) + DL_TEXT_CURSOR_FRAGMENT_Y, psp_load_u16(reg(R_S3) + DL_TEXT_CURSOR_LINE_Y));
  }
  if (psp_load_u8(doc() + DL_DOC_STATE_OPEN_DEPTH) == 0 && layout::pass_mode() == LINE_PASS) {
    psp_store_u16(reg(R_S2) + DL_BLOCK_CONTENT_HEIGHT, psp_load_u16(reg(R_S3) + DL_TEXT_CURSOR_LINE_Y));
  }
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(5, dl_page_bottom_update);
  if (reg(R_S1) == KIND_END ||
      (reg(R_S1) == KIND_END_IF_USED && psp_load_u16(reg(R_S3) + DL_TEXT_CURSOR_FRAGMENT_X) != 0)) {
    reg(R_A0) = reg(R_S3);
    KIT_CALL_NOADDR(6, dl_doc_block_place);
  }
  psp_store_u32(doc() + DL_DOC_STATE_PENDING_LENGTH, 0);
  psp_store_u8(reg(R_S0), 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a90030 dl_text_flush
constexpr kit::frame_layout DL_TEXT_FLUSH_FRAME{
    FLUSH_FRAME, {{R_RA, FLUSH_RA}, {R_S0, FLUSH_S0}, {R_S1, FLUSH_S1}, {R_S2, FLUSH_S2}, {R_S3, FLUSH_S3},
         {R_S4, FLUSH_S4}}};
KIT_ENTRIES(dl_text_flush, inner(0x09a90050), inner(0x09a90060), inner(0x09a90094), inner(0x09a900b4),
            inner(0x09a900dc), inner(0x09a90100), inner(0x09a90104), inner(0x09a9011c), inner(0x09a90160),
            inner(0x09a90188), inner(0x09a90198), inner(0x09a901c8), inner(0x09a901cc), inner(0x09a90248),
            inner(0x09a9029c), resume(0x09a902a0), inner(0x09a902b0), inner(0x09a902cc), inner(0x09a902d0),
            inner(0x09a902d8), inner(0x09a902fc));
KIT_BODY(dl_text_flush) {
  KIT_BEGIN(dl_text_flush);
  KIT_FRAME_OPEN(DL_TEXT_FLUSH_FRAME);
  reg(R_S0) = reg(R_A0);
  for (u32 i = 0; i < CARRY_CLEARED; i = i + 1) psp_store_u8(reg(R_SP) + FLUSH_CARRY + i, 0);

  KIT_LABEL(0x09a90050);
  reg(R_S1) = psp_load_u32(doc() + DL_DOC_STATE_PENDING_LENGTH);
  reg(R_S2) = 0;
  reg(R_S3) = 0;
  reg(R_S4) = 0;

  KIT_LABEL(0x09a90060);  // the scan runs only over two bytes or more
  if (kit::slt(reg(R_S1), 2)) goto decide;

  for (;;) {
    KIT_LABEL(0x09a90094);  // the scan's head: p (8 bits) below n - 1
    if (!kit::slt(reg(R_S3), reg(R_S1) - 1)) break;
    if (psp_load_u8(doc() + DL_DOC_STATE_DOUBLE_BYTE) != 0) goto double_scan;

    KIT_LABEL(0x09a900b4);  // UTF-8: the character starts here
    reg(R_S4) = reg(R_S3);
    reg(R_T0) = psp_load_u8(reg(R_S0) + reg(R_S3));
    if (reg(R_T0) >= 0x80) goto lead_byte;

    KIT_LABEL(0x09a900dc);  // one byte
    reg(R_S3) = (reg(R_S3) + 1) & 0xFF;
    continue;

  lead_byte:
    KIT_LABEL(0x09a90100);  // as many bytes as the lead byte has leading ones: t0 shifted, t1 the count
    reg(R_T1) = 0;
    KIT_LABEL(0x09a90104);
    do {
      reg(R_T0) = kit::sll(reg(R_T0) & 0x7F, 1);
      reg(R_T1) = reg(R_T1) + 1;
    } while ((reg(R_T0) & 0x80) != 0);
    KIT_LABEL(0x09a9011c);
    reg(R_S3) = (reg(R_S3) + reg(R_T1)) & 0xFF;
    continue;

  double_scan:
    KIT_LABEL(0x09a90160);  // the two-byte encoding: a first byte takes its second along
    if (!double_first(psp_load_u8(reg(R_S0) + reg(R_S3)))) goto double_step;
    KIT_LABEL(0x09a90188);
    reg(R_S3) = (reg(R_S3) + 1) & 0xFF;
  double_step:
    KIT_LABEL(0x09a90198);
    reg(R_S3) = (reg(R_S3) + 1) & 0xFF;
  }

decide:
  KIT_LABEL(0x09a901c8);  // every character complete: nothing held back
  if (reg(R_S3) == reg(R_S1)) goto lay;
  KIT_LABEL(0x09a901cc);
  if (psp_load_u8(doc() + DL_DOC_STATE_DOUBLE_BYTE) != 0) goto double_hold;
  // UTF-8: the last character scanned and what follows it; the carry area bounds a tail that a
  // lead byte 0xFF could make 9 bytes long.
  reg(R_S2) = reg(R_S1) - reg(R_S4);
  if (kit::slt(CARRY_BYTES, reg(R_S2))) reg(R_S2) = CARRY_BYTES;
  for (u32 i = 0; kit::slt(i, reg(R_S2)); i = i + 1) {
    psp_store_u8(reg(R_SP) + FLUSH_CARRY + i, psp_load_u8(reg(R_S0) + reg(R_S4) + i));
  }
  psp_store_u8(reg(R_S0) + reg(R_S4), 0);
  goto lay;

double_hold:
  KIT_LABEL(0x09a90248);  // the two-byte encoding: a first byte at the end waits for its second
  if (kit::slt(0, reg(R_S1)) && double_first(psp_load_u8(reg(R_S0) + reg(R_S1) - 1))) {
    psp_store_u8(reg(R_SP) + FLUSH_CARRY, psp_load_u8(reg(R_S0) + reg(R_S1) - 1));
    psp_store_u8(reg(R_S0) + reg(R_S1) - 1, 0);
  }

lay:
  KIT_LABEL(0x09a9029c);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL(0x09a90298, dl_layout_step);
  // The held-back bytes go back to the buffer's start.
  if (psp_load_u8(reg(R_SP) + FLUSH_CARRY) != 0) goto put_back;
  KIT_LABEL(0x09a902b0);
  psp_store_u32(doc() + DL_DOC_STATE_PENDING_LENGTH, 0);
  psp_store_u8(reg(R_S0), 0);
  goto done;

put_back:
  if (psp_load_u8(doc() + DL_DOC_STATE_DOUBLE_BYTE) != 0) goto double_back;
  KIT_LABEL(0x09a902cc);
  psp_store_u32(doc() + DL_DOC_STATE_PENDING_LENGTH, reg(R_S2));
  for (u32 i = 0; kit::slt(i, reg(R_S2)); i = i + 1) {
    psp_store_u8(reg(R_S0) + i, psp_load_u8(reg(R_SP) + FLUSH_CARRY + i));
  }
  KIT_LABEL(0x09a902d0);
  psp_store_u8(reg(R_S0) + reg(R_S2), 0);
  goto done;

double_back:
  KIT_LABEL(0x09a902d8);
  psp_store_u32(doc() + DL_DOC_STATE_PENDING_LENGTH, 1);
  psp_store_u8(reg(R_S0), psp_load_u8(reg(R_SP) + FLUSH_CARRY));
  psp_store_u8(reg(R_S0) + 1, 0);

done:
  KIT_LABEL(0x09a902fc);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
