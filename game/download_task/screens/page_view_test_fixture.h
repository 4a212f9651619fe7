// The page view tests' common fixture: the state and dialog records behind their pointer words,
// the pad snapshot, page elements built in guest memory and a log of the faked neighbours.
#pragma once

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_pad_snapshot.h"
#include "game_records/download_task/dl_page_ui_state.h"
#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace page_view_test {

// Only the dialog record gets an address of its own here; the state record stays at the module's
// DL_TASK_STATE.
constexpr u32 UI = 0x08A00000;
constexpr u32 ELEMENTS = 0x08A40000;  // element n at ELEMENTS + 0x100 n
// The 0x40000 bytes between ELEMENTS and STRINGS hold 1024 elements, more than the 759 slots of
// the table, so the two areas do not meet.
constexpr u32 STRINGS = 0x08A80000;   // one 0x100-byte string per element
// Shared by the elements that have no target of their own, so text written here would show up in
// all of them.
constexpr u32 EMPTY_STRING = 0x08AF0000;

// The same bits as the PAD_ constants of page_view.h, restated here, so a change there has to be
// repeated.
constexpr u32 UP = 0x10, RIGHT = 0x20, DOWN = 0x40, LEFT = 0x80;
constexpr u32 L = 0x100, R = 0x200, TRIANGLE = 0x1000, CIRCLE = 0x2000, CROSS = 0x4000, SQUARE = 0x8000;

class PageViewTest : public GuestTest {
 protected:
  // Fakes append in call order, so comparing the whole vector checks the number of calls and their
  // sequence too.
  std::vector<std::string> log;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
    // The tested code reaches the records through these two words, while the helpers below write
    // to DL_TASK_STATE and UI directly. Both routes must lead to the same memory, or a test would
    // set fields that the code never reads.
    psp_store_u32(DL_SCREEN_STATE_PTR, DL_TASK_STATE);
    psp_store_u32(DL_PAGE_UI_PTR, UI);
  }

  // A fake that only logs its name (and, with `args`, a0 and a1 as signed numbers).
  void logged(u32 address, const std::string& name, bool args = false) {
    // Name and flag are captured by value because the fake runs long after this call has returned.
    // It sets no result, so v0 keeps what it held.
    fake_fn(address, [this, name, args] {
      log.push_back(args ? name + " " + std::to_string(static_cast<s32>(reg(R_A0))) + " " +
                               std::to_string(static_cast<s32>(reg(R_A1)))
                         : name);
    });
  }

  u32 ts8(u32 f) { return psp_load_u8(DL_TASK_STATE + f); }
  void ts8(u32 f, u32 v) { psp_store_u8(DL_TASK_STATE + f, static_cast<u8>(v)); }
  // Read as signed, like the code's own s16_at: a stored 0xFFFF comes back as -1.
  s32 ts16(u32 f) { return static_cast<s16>(psp_load_u16(DL_TASK_STATE + f)); }
  void ts16(u32 f, u32 v) { psp_store_u16(DL_TASK_STATE + f, static_cast<u16>(v)); }
  s32 ts32(u32 f) { return static_cast<s32>(psp_load_u32(DL_TASK_STATE + f)); }
  void ts32(u32 f, u32 v) { psp_store_u32(DL_TASK_STATE + f, v); }
  u32 ui8(u32 f) { return psp_load_u8(UI + f); }
  void ui8(u32 f, u32 v) { psp_store_u8(UI + f, static_cast<u8>(v)); }
  s32 ui16(u32 f) { return static_cast<s16>(psp_load_u16(UI + f)); }
  void ui16(u32 f, u32 v) { psp_store_u16(UI + f, static_cast<u16>(v)); }
  s32 ui32(u32 f) { return static_cast<s32>(psp_load_u32(UI + f)); }
  void ui32(u32 f, u32 v) { psp_store_u32(UI + f, v); }

  // The three button words are independent: pressed is not worked out from held and previous, so a
  // test sets each one that its code reads.
  void held(u32 b) { psp_store_u16(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_BUTTONS, static_cast<u16>(b)); }
  void previous(u32 b) { psp_store_u16(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_PREVIOUS, static_cast<u16>(b)); }
  void pressed(u32 b) { psp_store_u16(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_PRESSED, static_cast<u16>(b)); }
  void pointer(s32 x, s32 y) {
    ui16(DL_PAGE_UI_STATE_POINTER_X, static_cast<u32>(x));
    ui16(DL_PAGE_UI_STATE_POINTER_Y, static_cast<u32>(y));
  }
  // The order is top, bottom, left, right, so the vertical pair comes first, unlike the x, y order
  // of pointer and scroll.
  void insets(s32 top, s32 bottom, s32 left, s32 right) {
    ts16(DL_TASK_STATE_MARGIN_TOP, static_cast<u32>(top));
    ts16(DL_TASK_STATE_MARGIN_BOTTOM, static_cast<u32>(bottom));
    ts16(DL_TASK_STATE_MARGIN_LEFT, static_cast<u32>(left));
    ts16(DL_TASK_STATE_MARGIN_RIGHT, static_cast<u32>(right));
  }
  void scroll(s32 x, s32 y) {
    ts32(DL_TASK_STATE_SCROLL_X, static_cast<u32>(x));
    ts32(DL_TASK_STATE_SCROLL_Y, static_cast<u32>(y));
  }

  // Page element n, in the table and in use, with its rectangle and an empty target string.
  u32 element(u32 n, u32 kind, u32 sub_kind, f32 x, f32 y, f32 w, f32 h) {
    const u32 e = ELEMENTS + 0x100 * n;
    // The scans over this table stop at the first zero word, so elements have to be filled in from
    // 0 without gaps to be reached.
    psp_store_u32(DL_ELEM_TABLE + 4 * n, e);
    // A sub-kind of 0 marks the element as not in use: the hover test steps over it, and the
    // picture pass ends there.
    psp_store_u8(e + DL_PROC_NODE_SUB_KIND, static_cast<u8>(sub_kind));
    psp_store_u8(e + DL_PROC_NODE_KIND, static_cast<u8>(kind));
    psp_store_float(e + DL_PROC_NODE_X, x);
    psp_store_float(e + DL_PROC_NODE_Y, y);
    psp_store_float(e + DL_PROC_NODE_WIDTH, w);
    psp_store_float(e + DL_PROC_NODE_HEIGHT, h);
    // The hover test reads the target's first byte for kinds 2, 17 and 18 without checking the
    // pointer, so the word needs a readable address.
    psp_store_u32(e + DL_PROC_NODE_TARGET, EMPTY_STRING);
    return e;
  }
  // Guest strings read and written in guest memory.
  static std::string text_at(u32 at) {
    std::string s;
    // The string's growing size doubles as the read offset, and the loop ends at the first zero
    // byte.
    for (u32 c; (c = psp_load_u8(at + static_cast<u32>(s.size()))) != 0;) s += static_cast<char>(c);
    return s;
  }
  static void put_text(u32 at, const std::string& s) {
    // The bound is inclusive to write the terminator: "abc" takes four bytes.
    for (u32 i = 0; i <= s.size(); ++i) psp_store_u8(at + i, i < s.size() ? static_cast<u8>(s[i]) : 0);
  }
  // The run-time library's string routines, faked over guest memory.
  void fake_string_routines() {
    // These fakes capture nothing, so they use the global registers and not the fixture's members.
    fake_fn(game::eboot::strlen::address, [] { guest_regs.r[R_V0] = static_cast<u32>(text_at(guest_regs.r[R_A0]).size()); });
    fake_fn(game::eboot::strcmp::address, [] {
      const std::string a = text_at(guest_regs.r[R_A0]), b = text_at(guest_regs.r[R_A1]);
      guest_regs.r[R_V0] = a == b ? 0 : a < b ? static_cast<u32>(-1) : 1;
    });
    // Does not stop at a zero byte, which a prefix test on a shorter text relies on: "ht" against
    // "http" differs at index 2, where 0 is below 't', so v0 is -1. Length 0 counts as equal.
    fake_fn(game::eboot::memcmp::address, [] {
      guest_regs.r[R_V0] = 0;
      for (u32 i = 0; i < guest_regs.r[R_A2]; ++i) {
        const u32 a = psp_load_u8(guest_regs.r[R_A0] + i), b = psp_load_u8(guest_regs.r[R_A1] + i);
        if (a != b) {
          guest_regs.r[R_V0] = a < b ? static_cast<u32>(-1) : 1;
          break;
        }
      }
    });
    fake_fn(game::eboot::strstr::address, [] {
      const std::string hay = text_at(guest_regs.r[R_A0]), needle = text_at(guest_regs.r[R_A1]);
      const std::size_t at = hay.find(needle);
      // The host offset is turned back into a guest address inside the searched text; 0 means not
      // found.
      guest_regs.r[R_V0] = at == std::string::npos ? 0 : guest_regs.r[R_A0] + static_cast<u32>(at);
    });
    // The source is read into a host string before anything is written, so overlapping ranges do
    // not disturb the copy.
    fake_fn(game::eboot::strcpy::address, [] { put_text(guest_regs.r[R_A0], text_at(guest_regs.r[R_A1])); });
    fake_fn(game::eboot::memset::address, [] {
      for (u32 i = 0; i < guest_regs.r[R_A2]; ++i) psp_store_u8(guest_regs.r[R_A0] + i, static_cast<u8>(guest_regs.r[R_A1]));
    });
  }

  // A string of element n's own, given as its target.
  u32 target(u32 n, const std::string& text) {
    // Each slot is 0x100 bytes, so a text may have at most 255 characters before it runs into the
    // next element's string.
    const u32 s = STRINGS + 0x100 * n;
    for (u32 i = 0; i <= text.size(); ++i) psp_store_u8(s + i, i < text.size() ? static_cast<u8>(text[i]) : 0);
    // Call this after element(n, ...), which points the target back at the shared string.
    psp_store_u32(ELEMENTS + 0x100 * n + DL_PROC_NODE_TARGET, s);
    return s;
  }
};

}  // namespace page_view_test
