// Form controls laid out as one inline box in three stages chosen by the control's kind through
// the overlay's tables: a size from the control's attributes, a width in pixels with the box
// placed in the line, and the box measured into a cell or handed to the page view as an item,
// the pen moved past it. Download task's thread.
//
// Frames (chosen here): every stage keeps its own frame balanced. dl_control_place's frame holds
// the stages' shared locals, the box's x, y and width and the line slot; a width routine is called
// by it and goes on into dl_control_emit by a tail jump, which reaches them at its own frame's
// size above its sp. The emitters are entered from dl_control_emit by a jump with the box in a0..a3
// once its frame is closed, and go on into the shared tail that moves the pen and returns to
// dl_control_place.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/document_layout/layout_access.h"
#include "game/download_task/document_layout/width_units.h"
#include "game/kit/split_frame_close.h"
#include "game_records/download_task/dl_control_attrs.h"
#include "game_records/download_task/dl_control_box.h"
#include "game_records/download_task/dl_line_extent.h"
#include "game_records/download_task/dl_text_cursor.h"

namespace game::download_task {

using kit::reg;
using layout::doc;

namespace {

constexpr u32 MEASURING_PASS = 0xFFFFFFF6u, LINE_PASS = 1;  // the pass mode, sign-extended
constexpr u32 KIND_COUNT = 8, KIND_PICTURE = 7;
constexpr u32 NO_WRAP = 2;
constexpr u32 DEFAULT_CHARS = 16, UNIT_WIDTH = 8, MARK_SIZE = 20, CONTROL_HEIGHT = 20;

u32 h(u32 at) { return psp_load_u16(at); }
u32 half(u32 x) { return x & 0xFFFF; }
u32 scratch() { return doc() + DL_DOC_STATE_SCRATCH; }
u32 control_kind() { return psp_load_u8(scratch() + DL_CONTROL_ATTRS_KIND); }
bool in_table() { return psp_load_u8(doc() + DL_DOC_STATE_OPEN_DEPTH) != 0; }
void raise(u32 at, u32 value) {
  if (kit::slt(h(at), value)) psp_store_u16(at, value);
}

// dl_control_layout's, dl_control_layout_finish's and a width routine's 16-byte frame: ra +12.
constexpr u32 SMALL_FRAME = 16, SMALL_RA = 12;

// dl_control_size_label's 32-byte frame: s0 (the label) +0, s1 (its length) +4, s2 (n) +8, s3
// (i) +12, s4 (the byte b) +16, ra +28.
constexpr u32 LABEL_FRAME = 32, LABEL_S0 = 0, LABEL_S1 = 4, LABEL_S2 = 8, LABEL_S3 = 12, LABEL_S4 = 16, LABEL_RA = 28;

// dl_control_place's frame: its locals, the DlControlBox, from +0.
constexpr kit::frame_layout CONTROL_PLACE_FRAME{32, {{R_RA, 28}}};

// dl_control_emit's 16-byte frame: ra +12; dl_control_place's locals lie 16 above its sp.
constexpr u32 EMIT_FRAME = 16, EMIT_RA = 12;

// An emitter's 16-byte frame: the stack words of the item call +0..+8, ra +12.
constexpr u32 ITEM_FRAME = 16, ITEM_RA = 12;

}  // namespace

// 0x09a8e710 dl_control_layout
constexpr kit::frame_layout DL_CONTROL_LAYOUT_FRAME{SMALL_FRAME, {{R_RA, SMALL_RA}}};
KIT_BODY(dl_control_layout) {
  KIT_BEGIN(dl_control_layout);
  KIT_FRAME_OPEN(DL_CONTROL_LAYOUT_FRAME);
  if (control_kind() < KIND_COUNT) {
    reg(R_A0) = 0;  // n
    KIT_CALL_TO_NOADDR(1, psp_load_u32(DL_CONTROL_SIZE_TABLE + 4 * control_kind()));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8e764 dl_control_size_chars
KIT_BODY(dl_control_size_chars) {
  KIT_ENTER(dl_control_size_chars);
  reg(R_A0) = h(scratch() + DL_CONTROL_ATTRS_SIZE_GIVEN);
  if (reg(R_A0) == 0) reg(R_A0) = DEFAULT_CHARS;
  KIT_TAIL(dl_control_layout_finish);
}

// 0x09a8e784 dl_control_size_label
constexpr kit::frame_layout DL_CONTROL_SIZE_LABEL_FRAME{
    LABEL_FRAME, {{R_RA, LABEL_RA}, {R_S0, LABEL_S0}, {R_S1, LABEL_S1}, {R_S2, LABEL_S2}, {R_S3, LABEL_S3},
         {R_S4, LABEL_S4}}};
KIT_ENTRIES(dl_control_size_label, inner(0x09a8e7c4), inner(0x09a8e7e4), inner(0x09a8e828), inner(0x09a8e82c),
            inner(0x09a8e848));
KIT_BODY(dl_control_size_label) {
  KIT_BEGIN(dl_control_size_label);
  KIT_FRAME_OPEN(DL_CONTROL_SIZE_LABEL_FRAME);
  reg(R_S2) = h(scratch() + DL_CONTROL_ATTRS_SIZE_GIVEN);
  if (reg(R_S2) != 0) goto sized;
  reg(R_S0) = scratch() + DL_CONTROL_ATTRS_VALUE;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::strlen);
  reg(R_S1) = reg(R_V0);
  if (psp_load_u8(doc() + DL_DOC_STATE_DOUBLE_BYTE) != 0) goto double_count;
  KIT_LABEL(0x09a8e7c4);  // the label's width units
  WIDTH_UNITS_LOOP(0x09a8e7e4, 0x09a8e828, 0x09a8e82c, 2);
  goto sized;
double_count:
  KIT_LABEL(0x09a8e848);  // the two-byte encoding counts bytes
  reg(R_S2) = reg(R_S1) & 0xFFFF;
sized:
  reg(R_A0) = reg(R_S2);
  KIT_FRAME_CLOSE();
  KIT_TAIL(dl_control_layout_finish);
  KIT_END();
}

// 0x09a8e858 dl_control_size_picture
KIT_BODY(dl_control_size_picture) {
  KIT_ENTER(dl_control_size_picture);
  reg(R_A0) = h(scratch() + DL_CONTROL_ATTRS_PICTURE_WIDTH);
  KIT_TAIL(dl_control_layout_finish);
}

// 0x09a8e868 dl_control_layout_finish
constexpr kit::frame_layout DL_CONTROL_LAYOUT_FINISH_FRAME{SMALL_FRAME, {{R_RA, SMALL_RA}}};
KIT_ENTRIES(dl_control_layout_finish, inner(0x09a8e8c8), inner(0x09a8e8cc));
KIT_BODY(dl_control_layout_finish) {
  KIT_BEGIN(dl_control_layout_finish);
  KIT_FRAME_OPEN(DL_CONTROL_LAYOUT_FINISH_FRAME);
  KIT_CALL_NOADDR(1, dl_control_place);
  if (layout::pass_mode() == MEASURING_PASS && !in_table()) {
    const u32 page = doc() + DL_DOC_STATE_PAGE_CURSOR;
    raise(doc() + DL_DOC_STATE_PAGE_WIDTH, h(page + DL_TEXT_CURSOR_PEN_X) + h(page + DL_TEXT_CURSOR_X_ORIGIN));
  }
  KIT_LABEL(0x09a8e8c8);  // the shared tails: restore, then return
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a8e8cc);
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

// 0x09a8e340 dl_control_place
KIT_BODY(dl_control_place) {
  KIT_BEGIN(dl_control_place);
  KIT_FRAME_OPEN(CONTROL_PLACE_FRAME);
  {
    const u32 t = layout::current_cursor(), b = layout::current_block();
    psp_store_u32(reg(R_SP) + DL_CONTROL_BOX_LINE_SLOT, layout::current_line_extent());
    psp_store_u32(reg(R_SP) + DL_CONTROL_BOX_X, half(h(t + DL_TEXT_CURSOR_FRAGMENT_X) + h(b + DL_BLOCK_INDENT)));
    psp_store_u32(reg(R_SP) + DL_CONTROL_BOX_Y, h(t + DL_TEXT_CURSOR_FRAGMENT_Y));
    psp_store_u32(reg(R_SP) + DL_CONTROL_BOX_WIDTH, 0);
    if (layout::pass_mode() == LINE_PASS) {
      raise(psp_load_u32(reg(R_SP) + DL_CONTROL_BOX_LINE_SLOT) + DL_LINE_EXTENT_HEIGHT,
            control_kind() == KIND_PICTURE ? h(scratch() + DL_CONTROL_ATTRS_PICTURE_HEIGHT) : CONTROL_HEIGHT);
    }
  }
  if (control_kind() >= KIND_COUNT) {
    KIT_CALL_NOADDR(1, dl_control_emit);
  } else {
    KIT_CALL_TO_NOADDR(2, psp_load_u32(DL_CONTROL_PLACE_TABLE + 4 * control_kind()));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A width routine: the box's width from n (a0), the box placed in the line through
// dl_control_place's locals (SMALL_FRAME above this frame), then on into dl_control_emit.
constexpr kit::frame_layout WIDTH_ROUTINE_FRAME{SMALL_FRAME, {{R_RA, SMALL_RA}}};
#define WIDTH_ROUTINE(F, WIDTH)                                           \
  KIT_BODY(F) {                                                           \
    KIT_BEGIN(F);                                                         \
    KIT_FRAME_OPEN(WIDTH_ROUTINE_FRAME);                                  \
    {                                                                     \
      const u32 n = reg(R_A0) & 0xFFFF, locals = reg(R_SP) + SMALL_FRAME; \
      static_cast<void>(n);                                               \
      psp_store_u32(locals + DL_CONTROL_BOX_WIDTH, (WIDTH) & 0xFFFF);     \
      reg(R_A0) = locals + DL_CONTROL_BOX_X;                              \
      reg(R_A1) = locals + DL_CONTROL_BOX_Y;                              \
      reg(R_A2) = psp_load_u32(locals + DL_CONTROL_BOX_WIDTH);            \
      reg(R_A3) = locals + DL_CONTROL_BOX_LINE_SLOT;                      \
    }                                                                     \
    KIT_CALL_NOADDR(1, dl_inline_box_place);                              \
    KIT_FRAME_CLOSE();                                                    \
    KIT_TAIL(dl_control_emit);                                            \
    KIT_END();                                                            \
  }

// 0x09a8e468 dl_control_width_chars
WIDTH_ROUTINE(dl_control_width_chars, UNIT_WIDTH * (n < 2 ? 2 : n) + UNIT_WIDTH)

// 0x09a8e4a8 dl_control_width_mark
WIDTH_ROUTINE(dl_control_width_mark, MARK_SIZE)

// 0x09a8e4c8 dl_control_width_given
WIDTH_ROUTINE(dl_control_width_given, n)

// 0x09a8e4dc dl_control_emit
constexpr kit::frame_layout CONTROL_EMIT_FRAME{EMIT_FRAME, {{R_RA, EMIT_RA}}};
KIT_BODY(dl_control_emit) {
  KIT_BEGIN(dl_control_emit);
  KIT_FRAME_OPEN(CONTROL_EMIT_FRAME);
  {
    const u32 locals = reg(R_SP) + EMIT_FRAME, b = layout::current_block(), d = doc();
    const u32 x = psp_load_u32(locals + DL_CONTROL_BOX_X) & 0xFFFF, w = psp_load_u32(locals + DL_CONTROL_BOX_WIDTH) & 0xFFFF;
    if (layout::pass_mode() == MEASURING_PASS && in_table()) {
      psp_store_u16(d + DL_DOC_STATE_RUN_WIDTH, h(d + DL_DOC_STATE_RUN_WIDTH) + w);
      psp_store_u8(d + DL_DOC_STATE_CELL_CURSOR + DL_TEXT_CURSOR_LINE_USED, 1);
      raise(b + DL_BLOCK_MAX_WIDTH, x + h(d + DL_DOC_STATE_RUN_WIDTH));
      if ((psp_load_u8(b + DL_BLOCK_FLAGS) & NO_WRAP) != 0) {
        raise(b + DL_BLOCK_MIN_WIDTH, h(b + DL_BLOCK_MAX_WIDTH));
      } else {
        raise(b + DL_BLOCK_MIN_WIDTH, x + w);
      }
      KIT_FRAME_RETURN();
    }
    // The line slot may have moved on with a line break in the width routine.
    const u32 bottom = half((psp_load_u32(locals + DL_CONTROL_BOX_Y) & 0xFFFF) +
                            h(psp_load_u32(locals + DL_CONTROL_BOX_LINE_SLOT) + DL_LINE_EXTENT_HEIGHT));
    reg(R_A0) = x;
    reg(R_A1) = half(bottom - CONTROL_HEIGHT);
    reg(R_A2) = half(x + w);
    reg(R_A3) = bottom;
  }
  KIT_FRAME_CLOSE();
  if (psp_load_u8(doc() + DL_DOC_STATE_OUTPUT_ON) != 0 && control_kind() < KIND_COUNT) {
    KIT_JUMP(psp_load_u32(DL_CONTROL_EMIT_TABLE + 4 * control_kind()));
  }
  KIT_TAIL(psp_func_09A8E6DC);
  KIT_END();
}

// An emitter: one page item from the box (a0..a3) and the scratch area, then the shared tail
// that moves the pen. ARGS sets the item's arguments past the box.
constexpr kit::frame_layout EMITTER_FRAME{ITEM_FRAME, {{R_RA, ITEM_RA}}};
#define EMITTER(F, ITEM, ARGS)                     \
  KIT_BODY(F) {                                    \
    KIT_BEGIN(F);                                  \
    KIT_FRAME_OPEN(EMITTER_FRAME);                 \
    ARGS;                                          \
    KIT_CALL_NOADDR(1, ITEM);                      \
    KIT_FRAME_CLOSE();                             \
    KIT_TAIL(psp_func_09A8E6DC);                   \
    KIT_END();                                     \
  }

#define ENTRY_ARGS                                                       \
  reg(R_T0) = scratch() + DL_CONTROL_ATTRS_NAME;                         \
  reg(R_T1) = scratch() + DL_CONTROL_ATTRS_VALUE;                        \
  reg(R_T2) = h(scratch() + DL_CONTROL_ATTRS_MAX_LENGTH);                \
  reg(R_T3) = 0

#define BUTTON_ARGS                                \
  reg(R_T0) = scratch() + DL_CONTROL_ATTRS_NAME;   \
  reg(R_T1) = scratch() + DL_CONTROL_ATTRS_VALUE

// A check mark is given its corner only: the item is 20 by 20 from there.
#define MARK_ARGS                                                \
  reg(R_A2) = psp_load_u8(scratch() + DL_CONTROL_ATTRS_CHECKED); \
  reg(R_A3) = scratch() + DL_CONTROL_ATTRS_NAME;                 \
  reg(R_T0) = scratch() + DL_CONTROL_ATTRS_VALUE;                \
  reg(R_T1) = 0

#define HIDDEN_ARGS                                \
  reg(R_A0) = scratch() + DL_CONTROL_ATTRS_NAME;   \
  reg(R_A1) = scratch() + DL_CONTROL_ATTRS_VALUE

// A picture button stands its own height above the line's bottom.
#define PICTURE_ARGS                                                        \
  reg(R_A1) = half(reg(R_A3) - h(scratch() + DL_CONTROL_ATTRS_PICTURE_HEIGHT)); \
  reg(R_T0) = scratch() + DL_CONTROL_ATTRS_NAME;                            \
  reg(R_T1) = scratch() + DL_CONTROL_ATTRS_PICTURE_TEXT_A;                  \
  reg(R_T2) = scratch() + DL_CONTROL_ATTRS_PICTURE_TEXT_B;                  \
  reg(R_T3) = psp_load_u8(scratch() + DL_CONTROL_ATTRS_PICTURE_OPTION)

// 0x09a8e610 dl_control_emit_entry_a
EMITTER(dl_control_emit_entry_a, dl_item_entry_a, ENTRY_ARGS)

// 0x09a8e62c dl_control_emit_entry_b
EMITTER(dl_control_emit_entry_b, dl_item_entry_b, ENTRY_ARGS)

// 0x09a8e648 dl_control_emit_button_a
EMITTER(dl_control_emit_button_a, dl_item_button_a, BUTTON_ARGS)

// 0x09a8e65c dl_control_emit_button_b
EMITTER(dl_control_emit_button_b, dl_item_button_b, BUTTON_ARGS)

// 0x09a8e670 dl_control_emit_mark_a
EMITTER(dl_control_emit_mark_a, dl_item_mark_a, MARK_ARGS)

// 0x09a8e68c dl_control_emit_mark_b
EMITTER(dl_control_emit_mark_b, dl_item_mark_b, MARK_ARGS)

// 0x09a8e6a8 dl_control_emit_hidden
EMITTER(dl_control_emit_hidden, dl_item_hidden, HIDDEN_ARGS)

// 0x09a8e6bc dl_control_emit_picture
constexpr kit::frame_layout DL_CONTROL_EMIT_PICTURE_FRAME{ITEM_FRAME, {{R_RA, ITEM_RA}}};
KIT_ENTRIES(dl_control_emit_picture, inner(0x09a8e6dc), inner(0x09a8e6e0), inner(0x09a8e6f0), inner(0x09a8e6f4));
KIT_BODY(dl_control_emit_picture) {
  KIT_BEGIN(dl_control_emit_picture);
  KIT_FRAME_OPEN(DL_CONTROL_EMIT_PICTURE_FRAME);
  PICTURE_ARGS;
  KIT_CALL_NOADDR(1, dl_item_picture_button);
  KIT_FRAME_CLOSE();
  // The shared tail of every emitter and of dl_control_emit: the pen moves past the box, whose
  // width is in dl_control_place's locals at sp; then back to dl_control_place.
  KIT_LABEL(0x09a8e6dc);
  reg(R_T0) = layout::current_cursor();
  KIT_LABEL(0x09a8e6e0);
  reg(R_T1) = h(reg(R_T0) + DL_TEXT_CURSOR_FRAGMENT_X) + (psp_load_u32(reg(R_SP) + DL_CONTROL_BOX_WIDTH) & 0xFFFF);
  KIT_LABEL(0x09a8e6f0);
  psp_store_u16(reg(R_T0) + DL_TEXT_CURSOR_PEN_X, reg(R_T1));
  KIT_LABEL(0x09a8e6f4);
  psp_store_u16(reg(R_T0) + DL_TEXT_CURSOR_FRAGMENT_X, h(reg(R_T0) + DL_TEXT_CURSOR_PEN_X));
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::download_task
