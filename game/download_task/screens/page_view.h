// What the page view's input bodies share: the state and dialog records behind their pointer
// words, the pad snapshot, signed reads of the records' fields, signed compares on the guest's
// 32-bit values, element lookup and the FPU's ordered compares. Download task thread only.
#pragma once

#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_pad_snapshot.h"
#include "game_records/download_task/dl_page_ui_state.h"
#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task::page_view {

// The pad buttons of DlPadSnapshot BUTTONS, PREVIOUS and PRESSED.
constexpr u32 PAD_UP = 0x10, PAD_RIGHT = 0x20, PAD_DOWN = 0x40, PAD_LEFT = 0x80;
constexpr u32 PAD_L = 0x100, PAD_R = 0x200;
constexpr u32 PAD_TRIANGLE = 0x1000, PAD_CIRCLE = 0x2000, PAD_CROSS = 0x4000, PAD_SQUARE = 0x8000;

// The page elements' table holds this many words.
constexpr u32 ELEMENT_SLOTS = 759;

inline u32& reg(int r) { return kit::reg(r); }
inline f32& freg(int r) { return guest_regs.f[r]; }
inline u32 ts() { return psp_load_u32(DL_SCREEN_STATE_PTR); }
inline u32 ui() { return psp_load_u32(DL_PAGE_UI_PTR); }

inline u32 pad_held() { return psp_load_u16(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_BUTTONS); }
inline u32 pad_previous() { return psp_load_u16(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_PREVIOUS); }
inline u32 pad_pressed() { return psp_load_u16(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_PRESSED); }

// Sign-extended loads: the guest's lb, lh (and lw, for symmetry at the call sites).
inline u32 s8_at(u32 a) { return kit::sext8(psp_load_u8(a)); }
inline u32 s16_at(u32 a) { return kit::sext16(psp_load_u16(a)); }
inline u32 s32_at(u32 a) { return psp_load_u32(a); }

// slt and its relatives on 32-bit guest values.
inline bool lt(u32 a, u32 b) { return kit::as_signed(a) < kit::as_signed(b); }
inline bool le(u32 a, u32 b) { return kit::as_signed(a) <= kit::as_signed(b); }

// cvt.s.w of a signed guest word.
inline f32 to_float(u32 a) { return static_cast<f32>(kit::as_signed(a)); }

// c.lt.s and c.le.s (false for a NaN), leaving the condition bit as the guest does.
inline bool flt(f32 a, f32 b) {
  kit::fpu_compare(4, a, b);
  return kit::fpu_condition();
}
inline bool fle(f32 a, f32 b) {
  kit::fpu_compare(6, a, b);
  return kit::fpu_condition();
}

// Page element n (a DlProcNode), 0 past the table's end.
inline u32 element(u32 n) { return psp_load_u32(kit::add(DL_ELEM_TABLE, kit::mul(n, 4))); }

}  // namespace game::download_task::page_view
