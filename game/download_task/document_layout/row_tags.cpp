// The row tags and the row start, and small handlers of the parser's tables: a list option's
// selected attribute, the style tag (which lays the text gathered before it) and two handlers
// that do nothing. Every pass; download task's thread.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/document_layout/layout_access.h"

namespace game::download_task {

using kit::reg;
using layout::doc;

namespace {

constexpr u32 STEP_OPEN = 0;

// The row tags' 16-byte frame (chosen here): s0 (the cursor word) +0, s1 (the pending text) +4,
// ra +12.
constexpr u32 ROW_FRAME = 16, ROW_S0 = 0, ROW_S1 = 4, ROW_RA = 12;

// dl_row_start's 16-byte frame (chosen here): the row word +0 and the table word +4 that
// dl_doc_current_block fills, ra +12.
constexpr u32 START_FRAME = 16, START_ROW = 0, START_TABLE = 4, START_RA = 12;

// dl_style_tag_open's frame: s0 the pending text.
constexpr kit::frame_layout STYLE_TAG_OPEN_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};

}  // namespace

// A row tag: the open item closed, the structure fixed for a row, the pending text dropped, the
// row attributes reset and the row pushed; START starts the row at once.
constexpr kit::frame_layout ROW_TAG_HANDLER_FRAME{ROW_FRAME, {{R_RA, ROW_RA}, {R_S0, ROW_S0}, {R_S1, ROW_S1}}};
#define ROW_TAG_HANDLER(F, START)                          \
  KIT_BODY(F) {                                            \
    KIT_BEGIN(F);                                          \
    KIT_FRAME_OPEN(ROW_TAG_HANDLER_FRAME);                 \
    reg(R_S0) = reg(R_A0);                                 \
    reg(R_S1) = reg(R_A1);                                 \
    KIT_CALL_NOADDR(1, dl_open_item_close);                \
    reg(R_A0) = reg(R_S0);                                 \
    reg(R_A1) = reg(R_S1);                                 \
    reg(R_A2) = DL_BLOCK_KIND_ROW;                         \
    KIT_CALL_NOADDR(2, dl_table_fix_before_open);          \
    if (kit::slt(reg(R_V0), 0)) goto failed;               \
    psp_store_u32(doc() + DL_DOC_STATE_PENDING_LENGTH, 0); \
    psp_store_u8(reg(R_S1), 0);                            \
    KIT_CALL_NOADDR(3, dl_row_attrs_reset);                \
    reg(R_A0) = DL_BLOCK_KIND_ROW;                         \
    KIT_CALL_NOADDR(4, dl_doc_block_push);                 \
    if (kit::slt(reg(R_V0), 0)) goto failed;               \
    if (START) {                                           \
      reg(R_A0) = reg(R_S0);                               \
      reg(R_A1) = reg(R_S1);                               \
      KIT_CALL_NOADDR(5, dl_row_start);                    \
    }                                                      \
    reg(R_V0) = 0;                                         \
    goto done;                                             \
  failed:                                                  \
    reg(R_V0) = 0xFFFFFFFFu;                               \
  done:                                                    \
    KIT_FRAME_RETURN();                                    \
    KIT_END();                                             \
  }

// 0x09a8b928 dl_row_tag_open
ROW_TAG_HANDLER(dl_row_tag_open, false)

// 0x09a8b998 dl_row_tag_open_start
ROW_TAG_HANDLER(dl_row_tag_open_start, true)

// 0x09a8ba20 dl_row_start
constexpr kit::frame_layout DL_ROW_START_FRAME{START_FRAME, {{R_RA, START_RA}}};
KIT_BODY(dl_row_start) {
  KIT_BEGIN(dl_row_start);
  KIT_FRAME_OPEN(DL_ROW_START_FRAME);
  reg(R_A0) = reg(R_SP) + START_ROW;
  reg(R_A1) = reg(R_SP) + START_TABLE;
  KIT_CALL_NOADDR(1, dl_doc_current_block);
  if (kit::slt(reg(R_V0), 0)) goto done;
  psp_store_u8(doc() + DL_DOC_STATE_RUN_START, 0);
  psp_store_u8(psp_load_u32(reg(R_SP) + START_ROW) + DL_BLOCK_COLUMN, 0);
  reg(R_A0) = psp_load_u32(reg(R_SP) + START_ROW);
  reg(R_A1) = psp_load_u32(reg(R_SP) + START_TABLE);
  KIT_CALL_NOADDR(2, dl_table_row_inherit);
  reg(R_A0) = psp_load_u32(reg(R_SP) + START_ROW);
  reg(R_A1) = psp_load_u32(reg(R_SP) + START_TABLE);
  KIT_CALL_NOADDR(3, dl_table_row_place);
  reg(R_V0) = 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a89de0 dl_option_attr_selected
KIT_BODY(dl_option_attr_selected) {
  KIT_ENTER(dl_option_attr_selected);
  psp_store_u8(doc() + DL_DOC_STATE_OPTION_SELECTED, 1);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09a8a298 dl_style_tag_open
KIT_ENTRIES(dl_style_tag_open, inner(0x09a8a2a4));
KIT_BODY(dl_style_tag_open) {
  KIT_BEGIN(dl_style_tag_open);
  KIT_FRAME_OPEN(STYLE_TAG_OPEN_FRAME);
  KIT_LABEL(0x09a8a2a4);  // the frame is set up
  reg(R_S0) = reg(R_A1);
  KIT_CALL_NOADDR(1, dl_style_attrs_reset);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = STEP_OPEN;
  KIT_CALL_NOADDR(2, dl_layout_step);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8a018 dl_ignore_handler_a
KIT_BODY(dl_ignore_handler_a) {
  KIT_ENTER(dl_ignore_handler_a);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09a8a430 dl_ignore_handler_b
KIT_BODY(dl_ignore_handler_b) {
  KIT_ENTER(dl_ignore_handler_b);
  reg(R_V0) = 0;
  KIT_RETURN();
}

}  // namespace game::download_task
