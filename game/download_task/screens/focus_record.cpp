// The page's saved focus and scroll position (a 10-byte big-endian record in the shown page's
// memo) and the size of the page view's visible area. Download task thread only.
#include "game/download_task/screens/page_view.h"
#include "game_records/download_task/dl_page_focus_record.h"

namespace game::download_task {
namespace {

using namespace page_view;

constexpr u32 FLAG_BARS = 0x02, FLAG_STATUS = 0x04;

void store_be32(u32 p, u32 v) {
  psp_store_u8(p + DL_PAGE_FOCUS_RECORD_FOCUS, static_cast<u8>(kit::srl(v, 24)));
  psp_store_u8(p + DL_PAGE_FOCUS_RECORD_FOCUS + 1, static_cast<u8>(kit::srl(v, 16)));
  psp_store_u8(p + DL_PAGE_FOCUS_RECORD_SCROLL_X, static_cast<u8>(kit::srl(v, 8)));
  psp_store_u8(p + DL_PAGE_FOCUS_RECORD_SCROLL_X + 1, static_cast<u8>(v));
}

// The low halfword of a big-endian word: bytes 2 and 3.
u32 low16_be(u32 p) { return psp_load_u8(p + DL_PAGE_FOCUS_RECORD_SCROLL_X) * 256 + psp_load_u8(p + DL_PAGE_FOCUS_RECORD_SCROLL_X + 1); }

u32 min_signed(u32 a, u32 b) { return lt(a, b) ? a : b; }

}  // namespace

// 0x09a73730 dl_focus_save
// 16-byte frame: ra +12.
constexpr kit::frame_layout DL_FOCUS_SAVE_FRAME{16, {{R_RA, 12}}};
KIT_BODY(dl_focus_save) {
  KIT_BEGIN(dl_focus_save);
  KIT_FRAME_OPEN(DL_FOCUS_SAVE_FRAME);
  if (psp_load_u16(ts() + DL_TASK_STATE_HOVER_ELEMENT) != 0) {
    KIT_CALL_NOADDR(1, dl_page_memo_front_area);
    const u32 p = reg(R_V0);
    const u32 focus = psp_load_u16(ts() + DL_TASK_STATE_HOVER_ELEMENT);
    psp_store_u8(p + DL_PAGE_FOCUS_RECORD_FOCUS, static_cast<u8>(kit::srl(focus, 8)));
    psp_store_u8(p + DL_PAGE_FOCUS_RECORD_FOCUS + 1, static_cast<u8>(focus));
    store_be32(p + DL_PAGE_FOCUS_RECORD_SCROLL_X, s32_at(ts() + DL_TASK_STATE_SCROLL_X));
    store_be32(p + DL_PAGE_FOCUS_RECORD_SCROLL_Y, s32_at(ts() + DL_TASK_STATE_SCROLL_Y));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a735f0 dl_focus_restore
// -> v0 dl_focus_element's answer when it runs, else the record's address. 16-byte frame: ra
// +12. a0 goes to the record lookup as it came.
constexpr kit::frame_layout DL_FOCUS_RESTORE_FRAME{16, {{R_RA, 12}}};
KIT_BODY(dl_focus_restore) {
  KIT_BEGIN(dl_focus_restore);
  KIT_FRAME_OPEN(DL_FOCUS_RESTORE_FRAME);
  KIT_CALL_NOADDR(1, dl_page_memo_front_area);
  {
    const u32 p = reg(R_V0);
    const u32 n = psp_load_u8(p + DL_PAGE_FOCUS_RECORD_FOCUS) * 256 + psp_load_u8(p + DL_PAGE_FOCUS_RECORD_FOCUS + 1);
    if (n == 0 || element(n) == 0) goto done;
    const u32 s = ts();
    psp_store_u16(s + DL_TASK_STATE_HOVER_ELEMENT, static_cast<u16>(n));
    psp_store_u32(s + DL_TASK_STATE_SCROLL_X,
                  min_signed(kit::sub(s32_at(s + DL_TASK_STATE_CONTENT_WIDTH), s32_at(s + DL_TASK_STATE_VIEW_WIDTH)),
                             low16_be(p + DL_PAGE_FOCUS_RECORD_SCROLL_X)));
    psp_store_u32(s + DL_TASK_STATE_SCROLL_Y,
                  min_signed(kit::sub(s32_at(s + DL_TASK_STATE_CONTENT_HEIGHT), s32_at(s + DL_TASK_STATE_VIEW_HEIGHT)),
                             low16_be(p + DL_PAGE_FOCUS_RECORD_SCROLL_Y)));
    reg(R_A0) = psp_load_u16(s + DL_TASK_STATE_HOVER_ELEMENT);
    reg(R_A1) = 1;
  }
  KIT_CALL_NOADDR(2, dl_focus_element);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a73820 dl_view_size_update
KIT_BODY(dl_view_size_update) {
  KIT_ENTER(dl_view_size_update);
  const u32 s = ts();
  const u32 flags = psp_load_u16(s + DL_TASK_STATE_VIEW_FLAGS);
  const u32 top = s16_at(s + DL_TASK_STATE_MARGIN_TOP);
  const u32 bottom = s16_at(s + DL_TASK_STATE_MARGIN_BOTTOM);
  const u32 across = kit::add(s16_at(s + DL_TASK_STATE_MARGIN_LEFT), s16_at(s + DL_TASK_STATE_MARGIN_RIGHT));
  const bool bars = (flags & FLAG_BARS) != 0, status = (flags & FLAG_STATUS) != 0;
  psp_store_u32(s + DL_TASK_STATE_VIEW_WIDTH, kit::sub(bars ? 464 : 480, across));
  if (bars && status) {
    psp_store_u32(s + DL_TASK_STATE_VIEW_HEIGHT, kit::sub(236, kit::add(top, bottom)));
  } else {
    psp_store_u32(s + DL_TASK_STATE_VIEW_HEIGHT, kit::sub(kit::sub(status ? 236 : bars ? 256 : 272, top), bottom));
  }
  KIT_RETURN();
}

}  // namespace game::download_task
