// The focused page element's label for the screens that ask about it: in page mode 4 the
// element's own name, otherwise the name of the first link or waiting image of its run whose
// text 1 matches the run's head, trailing blanks cut. Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;

namespace {

// The frame: the 256-byte working buffer at +32.
// s0 = the scan index i, then the copy's index; s1 = the run's start, then the forward index j;
// s2 = the head element; s3 = the destination.
constexpr kit::frame_layout COPY_FOCUS_LABEL_FRAME{
    288, {{R_RA, 28}, {R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}}};
constexpr u32 LABEL_BUFFER = 32, BUFFER_SIZE = 256;
constexpr u32 KIND_LINK = 2, KIND_IMAGE = 13, KIND_HEAD = 14;

u32 state() { return psp_load_u32(DL_SCREEN_STATE_PTR); }
u32 focused() { return psp_load_u16(state() + DL_TASK_STATE_HOVER_ELEMENT); }
u32 slot(u32 i) { return psp_load_u32(DL_ELEM_TABLE + 4 * i); }
u32 buffer() { return kit::add(reg(R_SP), LABEL_BUFFER); }
bool live(u32 e) { return e != 0 && psp_load_u8(e) != 0; }

// One step of the trim of the buffer's trailing blanks at the last byte s0: a space, or the
// full-width space of the page's encoding, is cut; false at the first byte that ends no blank.
bool trim_step() {
  const u32 b = buffer();
  const bool sjis = psp_load_u8(DL_TEXT_ENCODING) != 0;
  const s32 k = kit::as_signed(reg(R_S0));
  if (k < 0) return false;
  const u32 at = b + static_cast<u32>(k);
  if (psp_load_u8(at) == 0x20) {
    psp_store_u8(at, 0);
    reg(R_S0) = kit::sub(reg(R_S0), 1);
  } else if (sjis && k >= 1 && psp_load_u8(at - 1) == 0x81 && psp_load_u8(at) == 0x40) {
    psp_store_u8(at - 1, 0);
    reg(R_S0) = kit::sub(reg(R_S0), 2);
  } else if (!sjis && k >= 2 && psp_load_u8(at - 2) == 0xE3 && psp_load_u8(at - 1) == 0x80 &&
             psp_load_u8(at) == 0x80) {
    psp_store_u8(at - 2, 0);
    reg(R_S0) = kit::sub(reg(R_S0), 3);
  } else {
    return false;
  }
  return true;
}

}  // namespace

// 0x09a7eb38 dl_copy_focus_label
KIT_ENTRIES(dl_copy_focus_label, inner(0x09a7ec14), inner(0x09a7ec44), inner(0x09a7ec48), inner(0x09a7ec6c),
            inner(0x09a7ece4), inner(0x09a7ed30), inner(0x09a7ed44), inner(0x09a7ed48), inner(0x09a7edc4),
            inner(0x09a7edc8));
KIT_BODY(dl_copy_focus_label) {
  KIT_BEGIN(dl_copy_focus_label);
  KIT_FRAME_OPEN(COPY_FOCUS_LABEL_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_A0) = buffer();
  reg(R_A1) = 0;
  reg(R_A2) = BUFFER_SIZE;
  KIT_CALL_NOADDR(1, eboot::memset);
  if (psp_load_u8(state() + DL_TASK_STATE_PAGE_MODE) == 4) {
    // The focused element's own name; a text of 256 bytes or more is cut to 255.
    const u32 e = slot(focused());
    if (e == 0) goto copy_out;
    reg(R_A0) = buffer();
    reg(R_A2) = BUFFER_SIZE - 1;
    if (psp_load_u8(e + DL_PROC_NODE_KIND) == KIND_LINK) {
      reg(R_A1) = psp_load_u32(e + DL_PROC_NODE_TEXT_BUFFER);
    } else if (psp_load_u8(e + DL_PROC_NODE_KIND) == KIND_IMAGE && (psp_load_u8(e) == 3 || psp_load_u8(e) == 5)) {
      reg(R_A1) = psp_load_u32(e + DL_PROC_NODE_TEXT3);
    } else {
      goto copy_out;
    }
    KIT_CALL_NOADDR(2, eboot::strncpy);
    goto copy_out;
  }
  reg(R_S0) = focused();
  if (kit::as_signed(reg(R_S0)) > 0) {
    KIT_LABEL(0x09a7ec14);  // the backward scan to the run's head
    for (;;) {
      const u32 e = slot(reg(R_S0));
      if (!live(e) || psp_load_u8(e + DL_PROC_NODE_KIND) == KIND_HEAD) break;
      reg(R_S0) = kit::sub(reg(R_S0), 1);
      if (reg(R_S0) == 0) break;
    }
  }
  KIT_LABEL(0x09a7ec44);  // the head found
  reg(R_S2) = slot(reg(R_S0));
  reg(R_S1) = kit::add(reg(R_S0), 1);
  KIT_LABEL(0x09a7ec48, 0x09a7ec6c);  // the forward scan from the run's start
  while (kit::as_signed(reg(R_S1)) < kit::as_signed(focused())) {
    {
      const u32 e = slot(reg(R_S1));
      if (!live(e)) break;
      const u32 kind = psp_load_u8(e + DL_PROC_NODE_KIND);
      // An empty head has no text 1 to match.
      if (reg(R_S2) == 0 || !(kind == KIND_LINK || (kind == KIND_IMAGE && psp_load_u8(e) == 3))) goto next;
      reg(R_A0) = psp_load_u32(reg(R_S2) + DL_PROC_NODE_TARGET);
      reg(R_A1) = psp_load_u32(e + DL_PROC_NODE_TARGET);
    }
    KIT_CALL_NOADDR(3, eboot::strcmp);
    if (reg(R_V0) == 0) break;
  next:
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  KIT_LABEL(0x09a7ece4);  // the chosen element's name, or the fallback name
  if (slot(reg(R_S1)) == 0) goto fallback;
  reg(R_A0) = psp_load_u32(slot(reg(R_S1)) + DL_PROC_NODE_TEXT_BUFFER);
  KIT_CALL_NOADDR(4, eboot::strlen);
  if (reg(R_V0) == 0) goto fallback;
  reg(R_A0) = buffer();
  reg(R_A1) = psp_load_u32(slot(reg(R_S1)) + DL_PROC_NODE_TEXT_BUFFER);
  reg(R_A2) = BUFFER_SIZE - 1;
  KIT_CALL_NOADDR(5, eboot::strncpy);
  reg(R_A0) = buffer();
  KIT_CALL(0x09a7ed28, eboot::strlen);  // resumes at the end of the text
  reg(R_S0) = kit::sub(reg(R_V0), 1);
  KIT_LABEL(0x09a7ed44, 0x09a7ed48);  // the trim from the last byte
  while (trim_step()) {
  }
  goto copy_out;
fallback:
  reg(R_A0) = buffer();
  reg(R_A1) = DL_FOCUS_FALLBACK_NAME;
  KIT_CALL(0x09a7edbc, eboot::strcpy);  // resumes at the copy to the destination
copy_out:
  reg(R_S0) = 0;
  KIT_LABEL(0x09a7edc8);
  for (;;) {
    const u32 c = psp_load_u8(kit::add(buffer(), reg(R_S0)));
    psp_store_u8(kit::add(reg(R_S3), reg(R_S0)), c);
    reg(R_S0) = kit::add(reg(R_S0), 1);
    if (c == 0) break;
  }
  reg(R_A0) = buffer();
  KIT_CALL_NOADDR(8, eboot::strlen);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
