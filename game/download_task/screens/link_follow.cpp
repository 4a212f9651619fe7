// A press on a link: the leave prefix leaves the page view, the prompt prefix opens the link
// prompt, '#name' scrolls to the anchor of that name, any other target becomes the requested
// address (its fragment kept apart) and the view starts over. Download task thread only.
#include "game/download_task/screens/page_view.h"
#include "game/kit/split_frame_close.h"

namespace game::download_task {
namespace {

using namespace page_view;

constexpr u32 KIND_ANCHOR = 14;
constexpr u32 ANCHOR_MARK = '#';
constexpr u32 URL_BYTES = 256;
constexpr u32 DIALOG_LINK_PROMPT = 6;
constexpr u32 FLAG_LOWERED = 0x01;

// The link's target: s0 is its table slot.
u32 link_target() { return psp_load_u32(psp_load_u32(reg(R_S0)) + DL_PROC_NODE_TARGET); }

// The scroll brought to the anchor: x only when the anchor lies outside the view, y to the
// anchor (212 less near the page's end, 40 less when the flag lowers it), neither below 0.
void scroll_to(u32 anchor) {
  const u32 s = ts();
  const u32 x = kit::trunc_w(psp_load_float(anchor + DL_PROC_NODE_X));
  if (lt(x, s32_at(s + DL_TASK_STATE_SCROLL_X))) {
    psp_store_u32(s + DL_TASK_STATE_SCROLL_X, x);
  } else if (lt(kit::add(s32_at(s + DL_TASK_STATE_SCROLL_X), 464), x)) {
    psp_store_u32(s + DL_TASK_STATE_SCROLL_X, kit::sub(x, 444));
  }
  if (lt(s32_at(s + DL_TASK_STATE_SCROLL_X), 0)) psp_store_u32(s + DL_TASK_STATE_SCROLL_X, 0);
  psp_store_u32(s + DL_TASK_STATE_SCROLL_Y, kit::trunc_w(psp_load_float(anchor + DL_PROC_NODE_Y)));
  if (lt(kit::sub(s32_at(s + DL_TASK_STATE_CONTENT_HEIGHT), 272), s32_at(s + DL_TASK_STATE_SCROLL_Y))) {
    psp_store_u32(s + DL_TASK_STATE_SCROLL_Y, kit::sub(s32_at(s + DL_TASK_STATE_SCROLL_Y), 212));
  } else if ((psp_load_u16(s + DL_TASK_STATE_VIEW_FLAGS) & FLAG_LOWERED) != 0) {
    psp_store_u32(s + DL_TASK_STATE_SCROLL_Y, kit::sub(s32_at(s + DL_TASK_STATE_SCROLL_Y), 40));
  }
  if (lt(s32_at(s + DL_TASK_STATE_SCROLL_Y), 0)) psp_store_u32(s + DL_TASK_STATE_SCROLL_Y, 0);
}

}  // namespace

// 0x09a77680 dl_link_follow
// a0 the link element. 16-byte frame: s0 +0 (the link's table slot), s1 +4 (the link), s2 +8,
// ra +12. The anchor scan loops at 0x09a777b8 (s1 the slot, s2 the index); 0x09a778f8 looks for
// the marker (a0 the target); the address part is copied at 0x09a7796c (a0 the link element,
// a2 the characters so far) and ended at 0x09a779a0; 0x09a779cc requests a target without a
// marker; 0x09a779d8 restarts the view; 0x09a779e8 / 0x09a779ec are the exit.
constexpr kit::frame_layout DL_LINK_FOLLOW_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(dl_link_follow, inner(0x09a777b8), inner(0x09a778f8), inner(0x09a7796c), inner(0x09a779a0),
            inner(0x09a779cc), inner(0x09a779d8), resume(0x09a779e8), inner(0x09a779ec));
KIT_BODY(dl_link_follow) {
  KIT_BEGIN(dl_link_follow);
  KIT_FRAME_OPEN(DL_LINK_FOLLOW_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(DL_ELEM_TABLE, kit::mul(reg(R_S1), 4));
  if (psp_load_u8(ts() + DL_TASK_STATE_START_COUNTDOWN) != 0 || psp_load_u8(link_target()) == 0) goto out;
  PAGE_VIEW_PREFIX_MATCH(1, link_target(), DL_LEAVE_PREFIX) {
    KIT_CALL_NOADDR(2, dl_view_exit);
    goto out;
  }
  PAGE_VIEW_PREFIX_MATCH(3, link_target(), DL_LINK_PREFIX_A) {
    open_link_prompt(reg(R_S1), 0, DIALOG_LINK_PROMPT);
    goto out;
  }
  if (psp_load_u8(link_target()) == ANCHOR_MARK) {
    reg(R_S2) = 0;
    reg(R_S1) = DL_ELEM_TABLE;
    KIT_LABEL(0x09a777b8);
    while (reg(R_S2) < ELEMENT_SLOTS && psp_load_u32(reg(R_S1)) != 0) {
      const u32 e = psp_load_u32(reg(R_S1));
      if (psp_load_u8(e + DL_PROC_NODE_SUB_KIND) != 0 && psp_load_u8(e + DL_PROC_NODE_KIND) == KIND_ANCHOR) {
        reg(R_A0) = psp_load_u32(e + DL_PROC_NODE_TARGET);
        reg(R_A1) = link_target();
        KIT_CALL_NOADDR(4, eboot::strcmp);
        if (reg(R_V0) == 0) scroll_to(psp_load_u32(reg(R_S1)));
      }
      reg(R_S2) = kit::add(reg(R_S2), 1);
      reg(R_S1) = kit::add(reg(R_S1), 4);
    }
    goto out;
  }
  reg(R_A0) = link_target();
  reg(R_A1) = DL_DATA_PAGE_UPPER;
  KIT_LABEL(0x09a778f8);
  reg(R_A1) = kit::sub(reg(R_A1), DL_DATA_PAGE_UPPER - DL_FRAGMENT_MARKER);
  KIT_CALL_NOADDR(5, eboot::strstr);
  if (reg(R_V0) == 0) goto plain;
  reg(R_S2) = reg(R_V0);  // the fragment
  reg(R_A0) = ts() + DL_TASK_STATE_REQUEST_URL;
  reg(R_A1) = 0;
  reg(R_A2) = URL_BYTES;
  KIT_CALL_NOADDR(6, eboot::memset);
  reg(R_A0) = ts() + DL_TASK_STATE_FRAGMENT_TEXT;
  reg(R_A1) = 0;
  reg(R_A2) = URL_BYTES;
  KIT_CALL_NOADDR(7, eboot::memset);
  // A fragment too long for its field is cut there.
  if (!copy_cut(ts() + DL_TASK_STATE_FRAGMENT_TEXT, reg(R_S2), URL_BYTES)) {
    reg(R_A0) = ts() + DL_TASK_STATE_FRAGMENT_TEXT;
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(8, eboot::strcpy);
  }
  reg(R_A0) = psp_load_u32(reg(R_S0));
  reg(R_A1) = ANCHOR_MARK;
  reg(R_A2) = 0;
  reg(R_V0) = DL_DATA_PAGE_UPPER;
  KIT_LABEL(0x09a7796c);
  // The address part: up to the first mark after the first character; it also ends at the
  // target's end and is cut to the field.
  for (;;) {
    const u32 c = psp_load_u8(kit::add(psp_load_u32(reg(R_A0) + DL_PROC_NODE_TARGET), reg(R_A2)));
    if ((c == reg(R_A1) && reg(R_A2) >= 1) || c == 0 || reg(R_A2) >= URL_BYTES - 1) break;
    const u32 state = psp_load_u32(kit::sub(reg(R_V0), DL_DATA_PAGE_UPPER - DL_SCREEN_STATE_PTR));
    psp_store_u8(kit::add(state + DL_TASK_STATE_REQUEST_URL, reg(R_A2)), static_cast<u8>(c));
    reg(R_A2) = kit::add(reg(R_A2), 1);
  }
  KIT_LABEL(0x09a779a0);
  psp_store_u8(kit::add(ts() + DL_TASK_STATE_REQUEST_URL, reg(R_A2)), 0);
  reg(R_A0) = ts() + DL_TASK_STATE_REQUEST_URL_PTR;
  reg(R_A1) = ts() + DL_TASK_STATE_REQUEST_URL;
  KIT_CALL_NOADDR(9, store_word);
  goto restart;
plain:
  KIT_LABEL(0x09a779cc);
  reg(R_A0) = link_target();
  KIT_CALL_NOADDR(12, dl_request_url_set);
restart:
  KIT_LABEL(0x09a779d8);
  KIT_CALL_NOADDR(13, dl_elem13_b5_advance);
  KIT_CALL(0x09a779e0, dl_view_restart);  // returns to the exit 0x09a779e8
out:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a779ec);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::download_task
