// Character services of the text layout: one UTF-8 character's code point, the width class
// entry, the advances of the current text size and the blanks skipped at a run's start. Leaves
// that only read the layout state (the advances also set it); the download task's thread.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/document_layout/layout_access.h"
#include "game_records/download_task/dl_advance_table.h"
#include "game_records/download_task/dl_text_cursor.h"

namespace game::download_task {

using kit::reg;
using layout::doc;

namespace {
constexpr u32 CLASS_BLANK = 2;
constexpr u32 KEEP_SPACES = 1;
}  // namespace

// 0x09a8ca38 char_width_class_thunk
KIT_BODY(char_width_class_thunk) {
  KIT_ENTER(char_width_class_thunk);
  KIT_TAIL(char_width_class);
}

// 0x09a8ca40 utf8_decode_char
KIT_BODY(utf8_decode_char) {
  KIT_ENTER(utf8_decode_char);
  const u32 p = reg(R_A0);
  const u32 b0 = psp_load_u8(p);
  if (b0 < 0x80) {
    reg(R_V0) = b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    reg(R_V0) = kit::sll(b0 & 0x1F, 6) | (psp_load_u8(p + 1) & 0x3F);
  } else {
    reg(R_V0) = (kit::sll(b0 & 0x0F, 12) | kit::sll(psp_load_u8(p + 1) & 0x3F, 6) | (psp_load_u8(p + 2) & 0x3F)) &
                0xFFFF;
  }
  KIT_RETURN();
}

// 0x09a8cac0 dl_font_metrics_select
KIT_BODY(dl_font_metrics_select) {
  KIT_ENTER(dl_font_metrics_select);
  const u32 at = (reg(R_A0) != 0 ? 8 : 0) + layout::current_size();
  psp_store_u8(doc() + DL_DOC_STATE_FULL_ADVANCE, psp_load_u8(DL_ADVANCE_TABLE + DL_ADVANCE_TABLE_FULL + at));
  psp_store_u8(doc() + DL_DOC_STATE_HALF_ADVANCE, psp_load_u8(DL_ADVANCE_TABLE + DL_ADVANCE_TABLE_HALF + at));
  KIT_RETURN();
}

// 0x09a8d320 dl_skip_blanks
KIT_ENTRIES(dl_skip_blanks, inner(0x09a8d348), inner(0x09a8d374));
KIT_BODY(dl_skip_blanks) {
  KIT_BEGIN(dl_skip_blanks);
  reg(R_V0) = reg(R_A0);
  if (psp_load_u8(reg(R_A2) + DL_TEXT_CURSOR_LINE_USED) != 0) goto done;
  if ((psp_load_u8(reg(R_A1) + DL_BLOCK_FLAGS) & KEEP_SPACES) != 0) goto done;
  for (;;) {
    KIT_LABEL(0x09a8d348);  // v0 the pointer, v1 its byte
    reg(R_V1) = psp_load_u8(reg(R_V0));
    if (reg(R_V1) == 0 || (psp_load_u8(DL_CHAR_CLASS_TABLE + reg(R_V1)) & CLASS_BLANK) == 0) break;
    reg(R_V0) = reg(R_V0) + 1;
  }
done:
  KIT_LABEL(0x09a8d374);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::download_task
