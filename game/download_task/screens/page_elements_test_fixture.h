// The page element tests' fixture: a screen state, an element and the content case table in
// guest memory, and every drawing routine and string routine the cases call faked and recorded.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

namespace page_elements_test {

namespace dt = game::download_task;
namespace eb = game::eboot;

// The element area starts 0x10000 below the texts, so elements placed at other addresses must stay
// inside that gap.
constexpr u32 STATE = 0x08C00000, ELEM = 0x08D00000, TEXTS = 0x08D10000;

inline f32& freg(int r) { return guest_regs.f[r]; }

// One faked drawing call, captured on entry. `fn` is the routine's guest address, which `of`
// filters by.
struct Drawn {
  u32 fn;
  u32 colour;             // a0 (for the text drawer a1)
  u32 a1, a2, a3, t0;     // the other arguments as passed
  std::array<f32, 6> f;   // f12..f17
  std::string text;       // the text drawer's string
};

// A test describes an element with `element`, fills the kind table with `cases`, runs `draw` and
// then inspects `drawn`. SetUp does not fill that table, so `cases` has to come before a draw that
// jumps through it.
class PageElementsTest : public GuestTest {
 protected:
  std::vector<Drawn> drawn;
  std::vector<u32> services;
  // The next free address for `text`; it only moves forward, so earlier strings stay valid for the
  // whole test.
  u32 text_at = TEXTS;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
    psp_store_u32(DL_SCREEN_STATE_PTR, STATE);
    // Each lambda takes `fn` by value because it runs long after the loop variable is gone.
    for (u32 fn : std::initializer_list<u32>{dt::dl_clip_rect_to_screen::address, dt::dl_draw_hline::address, dt::dl_draw_vline::address,
                   dt::dl_fill_triangle_visible::address, dt::dl_draw_view_rect_outline::address,
                   dt::dl_fill_view_rect::address})
      fake_fn(fn, [this, fn] { record(fn, reg(R_A0)); });
    // Faked apart from the others because this routine takes its colour in a1, not a0.
    fake_fn(dt::dl_draw_text::address, [this] { record(dt::dl_draw_text::address, reg(R_A1)); });
    for (u32 fn : std::initializer_list<u32>{dt::dl_draw_sprite_kind::address, dt::dl_draw_icon::address, dt::dl_draw_tiled_rect::address,
                   dt::dl_draw_screen_image::address, dt::dl_draw_screen_image_cell::address})
      fake_fn(fn, [this, fn] { record(fn, reg(R_A0)); });
    // Operations go to their own list, so their order relative to the drawing calls is not
    // recorded.
    fake_fn(dt::dl_service_call::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      services.push_back(reg(R_A0));
      spoil_floats();
    });
    fake_fn(eb::strlen::address, [this] { reg(R_V0) = static_cast<u32>(str(reg(R_A0)).size()); });
    // Gives 0 or 1 and no ordering, which serves callers that only test for equality; the strncmp
    // fake does the same.
    fake_fn(eb::strcmp::address, [this] { reg(R_V0) = str(reg(R_A0)) == str(reg(R_A1)) ? 0 : 1; });
    fake_fn(eb::strncmp::address, [this] {
      reg(R_V0) = str(reg(R_A0)).substr(0, reg(R_A2)) == str(reg(R_A1)).substr(0, reg(R_A2)) ? 0 : 1;
    });
    // The result is a guest address inside the searched string, or 0 when there is no match. An
    // empty search string matches at the start, as in C.
    fake_fn(eb::strstr::address, [this] {
      const auto at = str(reg(R_A0)).find(str(reg(R_A1)));
      reg(R_V0) = at == std::string::npos ? 0 : reg(R_A0) + static_cast<u32>(at);
      spoil_floats();
    });
    fake_fn(eb::memcpy::address, [this] {
      copied.push_back(reg(R_A2));
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
    psp_store_u32(STATE + DL_TASK_STATE_SCROLL_X, 0);
    psp_store_u32(STATE + DL_TASK_STATE_SCROLL_Y, 0);
  }

  std::vector<u32> copied;  // memcpy's counts
  // Fills f0 to f19 with NaN, since a callee may change them. A value wrongly kept there across a
  // call then turns up as NaN in a later recorded argument. Registers from f20 up are preserved
  // across calls and stay untouched.
  static void spoil_floats() {
    for (int i = 0; i < 20; ++i) freg(i) = std::numeric_limits<f32>::quiet_NaN();
  }

  // The registers must be read before they are spoiled below. t0 is followed as a string only for
  // the text drawer, because elsewhere it need not be a pointer.
  void record(u32 fn, u32 colour) {
    Drawn d{fn, colour, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0),
            {freg(12), freg(13), freg(14), freg(15), freg(16), freg(17)}, {}};
    if (fn == dt::dl_draw_text::address) d.text = str(reg(R_T0));
    drawn.push_back(d);
    for (int i = 0; i < 20; ++i) freg(i) = std::numeric_limits<f32>::quiet_NaN();
  }

  static std::string str(u32 at) {
    std::string s;
    // The bound ends the read after 4096 bytes if no terminator turns up.
    for (u32 i = 0; i < 4096; ++i) {
      const u8 c = psp_load_u8(at + i);
      if (c == 0) break;
      s.push_back(static_cast<char>(c));
    }
    return s;
  }
  // A guest copy of a string, in the fixture's text area.
  u32 text(const std::string& s) {
    const u32 at = text_at;
    for (size_t i = 0; i < s.size(); ++i) psp_store_u8(at + static_cast<u32>(i), static_cast<u8>(s[i]));
    psp_store_u8(at + static_cast<u32>(s.size()), 0);
    // Keeps the next string on a 4-byte boundary with at least 12 spare bytes after the
    // terminator: a length of 5 advances by 21 & ~3 = 20.
    text_at += (static_cast<u32>(s.size()) + 16) & ~3u;
    return at;
  }

  // The element at ELEM: kind, state, page rectangle.
  void element(u32 kind, u32 st, f32 x, f32 y, f32 w, f32 h, u32 at = ELEM) {
    // The state is the element's first byte. Fields not written here keep what an earlier call
    // left in them.
    psp_store_u8(at, st);
    psp_store_u8(at + DL_PROC_NODE_KIND, kind);
    psp_store_float(at + DL_PROC_NODE_X, x);
    psp_store_float(at + DL_PROC_NODE_Y, y);
    psp_store_float(at + DL_PROC_NODE_WIDTH, w);
    psp_store_float(at + DL_PROC_NODE_HEIGHT, h);
  }
  void scroll(s32 x, s32 y) {
    psp_store_u32(STATE + DL_TASK_STATE_SCROLL_X, static_cast<u32>(x));
    psp_store_u32(STATE + DL_TASK_STATE_SCROLL_Y, static_cast<u32>(y));
  }
  void u8_at(u32 field, u32 v) { psp_store_u8(ELEM + field, v); }
  void u16_at(u32 field, u32 v) { psp_store_u16(ELEM + field, v); }
  void u32_at(u32 field, u32 v) { psp_store_u32(ELEM + field, v); }

  // Every content case the table names, so that dl_elem_draw reaches it by kind.
  void cases() {
    // The index is the element kind, 0 to 18. Kinds 0, 1 and 14 to 18 share the plain text case,
    // and 8 and 12 share the value button.
    const u32 table[19] = {
        dt::dl_elem_draw_plain_text::address,  dt::dl_elem_draw_plain_text::address,
        dt::dl_elem_draw_link::address,        dt::dl_elem_draw_button::address,
        dt::dl_elem_draw_label::address,       dt::dl_elem_draw_rule::address,
        dt::dl_elem_draw_text_field::address,  dt::dl_elem_draw_masked_field::address,
        dt::dl_elem_draw_value_button::address, dt::dl_elem_draw_struck_text::address,
        dt::dl_elem_draw_toggle_a::address,    dt::dl_elem_draw_toggle_b::address,
        dt::dl_elem_draw_value_button::address, dt::dl_elem_draw_image::address,
        dt::dl_elem_draw_plain_text::address,  dt::dl_elem_draw_plain_text::address,
        dt::dl_elem_draw_plain_text::address,  dt::dl_elem_draw_plain_text::address,
        dt::dl_elem_draw_plain_text::address};
    for (u32 i = 0; i < 19; ++i) psp_store_u32(DL_ELEM_DRAW_CASES + 4 * i, table[i]);
  }
  void draw(u32 at = ELEM) {
    // Only the drawing record is emptied; `services` and `copied` keep growing over several draws
    // in one test.
    drawn.clear();
    reg(R_A0) = at;
    call(dt::dl_elem_draw::address);
  }
  // Keeps the matching calls in the order they were made.
  std::vector<Drawn> of(u32 fn) const {
    std::vector<Drawn> out;
    for (const Drawn& d : drawn)
      if (d.fn == fn) out.push_back(d);
    return out;
  }
  // Looks at the element at ELEM, even if `draw` was given another address.
  bool shown() const { return psp_load_u8(ELEM + DL_PROC_NODE_DRAW_ON) != 0; }
};

// The first four float arguments, f12 to f15, in passing order.
inline std::array<f32, 4> rect(const Drawn& d) { return {d.f[0], d.f[1], d.f[2], d.f[3]}; }

}  // namespace page_elements_test
