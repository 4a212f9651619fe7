// The string stack of background texts: a table's or cell's text is pushed when it opens in the
// drawing pass and popped when its box is drawn after its content. Download task's thread.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/document_layout/layout_access.h"

namespace game::download_task {

using kit::reg;
using layout::doc;

namespace {

constexpr u32 ENTRY_BYTES = 256, LAST_ENTRY = 15;

u32 depth() { return psp_load_u8(doc() + DL_DOC_STATE_STRING_DEPTH); }
u32 entry(u32 i) { return doc() + DL_DOC_STATE_STRING_STACK + ENTRY_BYTES * i; }

// dl_string_push's 16-byte frame (chosen here): ra +12.
constexpr u32 PUSH_FRAME = 16, PUSH_RA = 12;

}  // namespace

// 0x09a90a88 dl_string_push
constexpr kit::frame_layout DL_STRING_PUSH_FRAME{PUSH_FRAME, {{R_RA, PUSH_RA}}};
KIT_BODY(dl_string_push) {
  KIT_BEGIN(dl_string_push);
  KIT_FRAME_OPEN(DL_STRING_PUSH_FRAME);
  if (!layout::drawing_pass()) goto done;
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = entry(depth());
  reg(R_A2) = ENTRY_BYTES;
  KIT_CALL_NOADDR(1, eboot::memcpy);
  if (depth() < LAST_ENTRY) psp_store_u8(doc() + DL_DOC_STATE_STRING_DEPTH, depth() + 1);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a90b00 dl_string_pop
KIT_BODY(dl_string_pop) {
  KIT_ENTER(dl_string_pop);
  if (depth() != 0) psp_store_u8(doc() + DL_DOC_STATE_STRING_DEPTH, depth() - 1);
  reg(R_V0) = entry(depth());
  KIT_RETURN();
}

}  // namespace game::download_task
