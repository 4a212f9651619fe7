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

// A text of `room - 1` characters or more is copied cut to that length and terminated, so that it
// never runs past a field of `room` bytes; returns false, copying nothing, when it fits whole
// (the caller then copies it with strcpy as the guest does).
inline bool copy_cut(u32 to, u32 from, u32 room) {
  u32 n = 0;
  while (n < room && psp_load_u8(from + n) != 0) ++n;
  if (n < room) return false;
  for (u32 i = 0; i + 1 < room; ++i) psp_store_u8(to + i, psp_load_u8(from + i));
  psp_store_u8(to + room - 1, 0);
  return true;
}

// Page element n (a DlProcNode), 0 past the table's end.
inline u32 element(u32 n) { return psp_load_u32(kit::add(DL_ELEM_TABLE, kit::mul(n, 4))); }

// The link prompt opened for element n (a link or a form start): mode 0 for the first link
// prefix, 1 for the second; the dialog code that shows it.
inline void open_link_prompt(u32 n, u32 mode, u32 code) {
  constexpr u32 STEP_LINK_PROMPT = 9;
  psp_store_u32(ui() + DL_PAGE_UI_STATE_FOCUS, 0);
  psp_store_u8(ts() + DL_TASK_STATE_LINK_MODE, static_cast<u8>(mode));
  psp_store_u16(ts() + DL_TASK_STATE_LINK_ELEMENT, static_cast<u16>(n));
  psp_store_u8(ts() + DL_TASK_STATE_PANEL_REQUEST, static_cast<u8>(code));
  psp_store_u8(ui() + DL_PAGE_UI_STATE_DIALOG, STEP_LINK_PROMPT);
  psp_store_u8(ui() + DL_PAGE_UI_STATE_OPTION_LINE, 2);
}

}  // namespace game::download_task::page_view

// The text TEXT begins with the prefix at P (memcmp over the prefix's length): the statement
// that follows runs. N numbers the two calls in the body.
#define PAGE_VIEW_PREFIX_MATCH(N, TEXT, P) \
  kit::reg(R_A0) = (P);                    \
  KIT_CALL_NOADDR(N##0, eboot::strlen);    \
  kit::reg(R_A2) = kit::reg(R_V0);         \
  kit::reg(R_A0) = (TEXT);                 \
  kit::reg(R_A1) = (P);                    \
  KIT_CALL_NOADDR(N##1, eboot::memcmp);    \
  if (kit::reg(R_V0) == 0)
