// Notice banners: arming, clearing, the state step, the layout's measuring and geometry through
// its kind table, the drawing's box and text routine, and the whole motion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/system_services/notice_banner.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace eb = game::eboot;

constexpr u32 GAME_STATE = 0x08A80000;
constexpr u32 MENU = 0x08D00000;
// The banner sits inside the menu context, so writes to its fields and writes to fields of the
// menu share one region, both built from the same base.
constexpr u32 BANNER = MENU + MENU_CONTEXT_BANNERS;
constexpr u32 TEXT_SYSTEM = 0x08C22000;
constexpr u32 CALLER_TEXT = 0x09000000;

// Reads up to the zero byte with no length limit, so the address must hold a terminated string.
// The terminator isn't part of the result.
std::string guest_string(u32 at) {
  std::string s;
  for (u32 c; (c = psp_load_u8(at)) != 0; ++at) s.push_back(static_cast<char>(c));
  return s;
}
// Writes size + 1 bytes, the last one zero, which lets guest_string read the text back.
void put_string(u32 at, const std::string& s) {
  for (char c : s) psp_store_u8(at++, static_cast<u8>(c));
  psp_store_u8(at, 0);
}

// The banner code itself runs in guest memory, while the drawing, text and sound calls it makes
// are replaced by fakes that check arguments and record what would appear. Tests therefore compare
// both the banner's stored fields and the recorded draw.
class BannerTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    // The middle of the screen, x then y. Box positions are expected relative to it: a 32 by 32
    // box rests at x 240 - 16 = 224 and y 136 - 16 = 120.
    psp_store_u16(0x0899d110, 240);
    psp_store_u16(0x0899d112, 136);
    // Two tables of 4-byte routine addresses, indexed by kind. They start 36 bytes apart, which
    // leaves room for kinds 0 to 8, so kind 9 has no entry of its own.
    psp_store_u32(0x0893142c + 4 * 4, 0x08859ecc);  // kind 4: the caller's text
    psp_store_u32(0x08931450 + 4 * 4, 0x0885a608);
    // All twenty template bytes differ, so a halfword copied from the wrong offset shows up in the
    // box comparison.
    for (u32 k = 0; k < 5; ++k) psp_store_u32(BOX_TEMPLATE + 4 * k, 0xA1B2C3D4 + 0x01010101 * k);
    fake_fn(eb::ui_text_line_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 255u);
      // One entry is added per draw, whereas the width, the text row and the box copy keep just
      // the latest draw.
      box_y.push_back(static_cast<s16>(psp_load_u16(reg(R_A1) + 2)));
      box_w = psp_load_u16(reg(R_A1) + 4);
      text_y = static_cast<s16>(psp_load_u16(reg(R_A1) + 14));
      box.clear();
      for (u32 k = 0; k < 20; k += 2) box.push_back(psp_load_u16(reg(R_A1) + k));
    });
    fake_fn(eb::text_set_attr_302::address, [] {});
    fake_fn(eb::text_printf_layout::address, [this] {
      // The fifth argument is the first one after the format in a3, here the text itself. The
      // format address is the one sprintf gets while measuring.
      printed.push_back(guest_string(reg(R_T0)));
      EXPECT_EQ(reg(R_A3), 0x0899d114u);
      printed_at = {reg(R_A1), reg(R_A2)};
    });
  }
  void start_text(const std::string& text, u32 heap) {
    put_string(CALLER_TEXT, text);
    reg(R_A0) = BANNER;
    reg(R_A1) = CALLER_TEXT;
    reg(R_A2) = 3;
    // A nonzero value selects kind 6, whose text is freed on clearing; zero selects kind 4, whose
    // text stays with the caller.
    reg(R_A3) = heap;
    call(eb::notice_banner_start_text::address);
  }
  // Needed by tests that go through state 0 and its layout. Widths come back in characters, which
  // keeps the expected boxes easy to work out by hand.
  void fake_measuring() {
    fake_fn(eb::sound_effect_request::address, [this] { EXPECT_EQ(reg(R_A2), 16u); });
    fake_fn(eb::sprintf::address, [this] {
      EXPECT_EQ(reg(R_A1), 0x0899d114u);
      // Copies the text argument straight through; the format is checked by address and not
      // interpreted.
      put_string(reg(R_A0), guest_string(reg(R_A2)));
    });
    fake_fn(eb::strchr::address, [this] {
      u32 p = reg(R_A0);
      while (psp_load_u8(p) != 0 && psp_load_u8(p) != reg(R_A1)) ++p;
      reg(R_V0) = psp_load_u8(p) != 0 ? p : 0;
    });
    fake_fn(eb::text_escaped_line_width::address, [this] {
      const std::string s = guest_string(reg(R_A1));
      // The newline's index is the length of the line before it. With no newline left, find gives
      // npos, which narrows to 0xFFFFFFFF, so this is a width only while another line follows.
      reg(R_V0) = static_cast<u32>(s.find('\n'));
    });
    // Counts to the end of the string, which equals the line's width when just the last line
    // remains.
    fake_fn(eb::text_measure_lines::address, [this] { reg(R_V0) = static_cast<u32>(guest_string(reg(R_A1)).size()); });
  }
  void step() {
    reg(R_A0) = BANNER;
    call(eb::notice_banner_step::address);
  }
  // The box request as drawn: its template with the banner's place and size in it.
  std::vector<u16> expected_box(u32 x, u32 y, u32 w, u32 h, u32 text_x) const {
    std::vector<u16> b;
    // Halfwords 4, 5, 8 and 9 keep their template values; the other six are overwritten below.
    for (u32 k = 0; k < 20; k += 2) b.push_back(psp_load_u16(BOX_TEMPLATE + k));
    b[0] = static_cast<u16>(x);
    b[1] = static_cast<u16>(y);
    b[2] = static_cast<u16>(w);
    b[3] = static_cast<u16>(h);
    b[6] = static_cast<u16>(text_x);
    b[7] = static_cast<u16>(y + 9);
    return b;
  }
  std::vector<s32> box_y;
  std::vector<u16> box;
  std::vector<u32> printed_at;
  u32 box_w = 0;
  s32 text_y = 0;
  std::vector<std::string> printed;
};

TEST_F(BannerTest, StartsAdvanceAndClear) {
  fake_fn(eb::heap_free::address, [this] {
    EXPECT_EQ(reg(R_A0), MENU + MENU_CONTEXT_HEAP);
    EXPECT_EQ(reg(R_A1), CALLER_TEXT);
  });
  // Start has to write the fields checked below itself, since stale values would otherwise pass as
  // fresh ones.
  pattern_fill(BANNER, NOTICE_BANNER_SIZE);  // a notice used before
  reg(R_A0) = BANNER;
  // The arguments carry extra high bits to prove the narrowing: 0x102 is stored as kind 2, 0x10005
  // as selector 5, 0x20007 as argument 7 and 0x109 as owner byte 9.
  reg(R_A1) = 0x102;
  reg(R_A2) = 0x10005;
  reg(R_A3) = 0x20007;
  reg(R_T0) = 0x109;
  call(eb::notice_banner_start::address);
  EXPECT_EQ(psp_load_u8(BANNER + NOTICE_BANNER_KIND), 2u);
  EXPECT_EQ(psp_load_u16(BANNER + NOTICE_BANNER_SELECTOR), 5u);
  EXPECT_EQ(psp_load_u16(BANNER + NOTICE_BANNER_ARGUMENT), 7u);
  EXPECT_EQ(psp_load_u8(BANNER + NOTICE_BANNER_ACTIVE), 1u);
  EXPECT_EQ(psp_load_u8(BANNER + NOTICE_BANNER_STATE), 0u);
  EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_OWNER_BYTE), 9u);

  for (u32 heap : {0u, 1u}) {
    SCOPED_TRACE(heap);
    psp_store_u8(BANNER + NOTICE_BANNER_ACTIVE, 0);
    psp_store_u8(BANNER + NOTICE_BANNER_STATE, 3);
    start_text("hello", heap);
    EXPECT_EQ(psp_load_u8(BANNER + NOTICE_BANNER_ACTIVE), 1u);
    EXPECT_EQ(psp_load_u8(BANNER + NOTICE_BANNER_STATE), 0u);
    EXPECT_EQ(psp_load_u8(BANNER + NOTICE_BANNER_KIND), heap ? 6u : 4u);
    EXPECT_EQ(psp_load_u32(BANNER + NOTICE_BANNER_TEXT), CALLER_TEXT);
    EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_OWNER_BYTE), 3u);
    // Jumps past layout and drawing, so this test needs no measuring fakes.
    psp_store_u8(BANNER + NOTICE_BANNER_STATE, 2);
    psp_store_u8(BANNER + NOTICE_BANNER_MOTION, 2);
    step();  // 2: advance
    EXPECT_EQ(psp_load_u8(BANNER + NOTICE_BANNER_STATE), 3u);
    step();  // 3: clear
    EXPECT_EQ(psp_load_u8(BANNER + NOTICE_BANNER_ACTIVE), 0u);
    EXPECT_EQ(psp_load_u8(BANNER + NOTICE_BANNER_STATE), 0u);
    EXPECT_EQ(psp_load_u8(BANNER + NOTICE_BANNER_MOTION), 0u);
    // No free after the pass with heap 0, one after the pass with heap 1; the order of the two
    // passes matters.
    EXPECT_EQ(calls(eb::heap_free::address), heap);
  }
  psp_store_u8(BANNER + NOTICE_BANNER_STATE, 4);  // above 3: nothing at all
  step();
  EXPECT_EQ(psp_load_u8(BANNER + NOTICE_BANNER_STATE), 4u);
}

TEST_F(BannerTest, LayoutMeasuresTheLinesAndDrawsOnce) {
  fake_measuring();
  struct Case {
    const char* text;
    u32 box_w, box_h, text_x;
  };
  // Each line adds 16 to the height: 32, 48, 64. The text offsets fit half of seven units per
  // character of the longest line, rounded down: 1 gives 3, 10 gives 35, 11 gives 38.
  const Case CASES[] = {
      {"A", 32, 32, 240 - 3},
      {"ABCDEFGHIJ", 96, 32, 240 - 35},
      {"ABCDEFGHIJK\nAB", 112, 48, 240 - 38},
      {"AB\nABCDEFGHIJK\nC", 112, 64, 240 - 38},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.text);
    start_text(c.text, 0);
    psp_store_u8(BANNER + NOTICE_BANNER_MOTION, 2);  // the last notice's slide out
    box_y.clear();
    printed.clear();
    step();  // state 0: layout, which draws once
    EXPECT_EQ(psp_load_u8(BANNER + NOTICE_BANNER_STATE), 1u);
    EXPECT_EQ(psp_load_u8(BANNER + NOTICE_BANNER_MOTION), 0u);  // sliding in again
    EXPECT_EQ(box, expected_box(240 - c.box_w / 2, 0, c.box_w, c.box_h, c.text_x));
    EXPECT_EQ(printed_at, (std::vector<u32>{c.text_x, 9}));
    EXPECT_EQ(psp_load_u16(BANNER + NOTICE_BANNER_BOX_W), c.box_w);
    EXPECT_EQ(psp_load_u16(BANNER + NOTICE_BANNER_BOX_H), c.box_h);
    EXPECT_EQ(static_cast<s16>(psp_load_u16(BANNER + NOTICE_BANNER_BOX_X)), static_cast<s32>(240 - c.box_w / 2));
    EXPECT_EQ(static_cast<s16>(psp_load_u16(BANNER + NOTICE_BANNER_TEXT_X)), static_cast<s32>(c.text_x));
    EXPECT_EQ(psp_load_u16(BANNER + NOTICE_BANNER_TIMER), 60u);
    // The slide covers the way from 0 to the resting place in three steps. For a height of 32 that
    // is (136 - 16) / 3 = 40. The subtraction is done in integers and the division in floats,
    // because the comparison is exact.
    const f32 speed = static_cast<f32>(136 - static_cast<s32>(c.box_h / 2)) / 3.0f;
    EXPECT_EQ(psp_load_float(BANNER + NOTICE_BANNER_SPEED), speed);
    EXPECT_EQ(psp_load_float(BANNER + NOTICE_BANNER_Y), speed);  // the draw's motion step ran once
    // The box is drawn at the old position before the motion moves it, hence 0 here although the
    // stored y is already one step on.
    EXPECT_EQ(box_y, std::vector<s32>{0});
    EXPECT_EQ(box_w, c.box_w);
    EXPECT_EQ(text_y, 9);
    EXPECT_EQ(printed, std::vector<std::string>{c.text});
  }
}

TEST_F(BannerTest, MotionSlidesInHoldsAndSlidesOut) {
  for (u32 waiting : {0u, 1u}) {
    SCOPED_TRACE(waiting);
    psp_store_u8(MENU + MENU_CONTEXT_WAITING_NOTICES, static_cast<u8>(waiting));
    start_text("x", 0);
    // Sets by hand what layout would have stored for a one-line box, so the steps below start
    // directly with the motion.
    psp_store_u8(BANNER + NOTICE_BANNER_STATE, 1);
    psp_store_u8(BANNER + NOTICE_BANNER_MOTION, 0);
    psp_store_u16(BANNER + NOTICE_BANNER_BOX_H, 32);
    psp_store_u16(BANNER + NOTICE_BANNER_TIMER, 60);
    psp_store_float(BANNER + NOTICE_BANNER_SPEED, 40.0f);
    psp_store_float(BANNER + NOTICE_BANNER_Y, 0.0f);
    const f32 IN[] = {40.0f, 80.0f, 120.0f};
    for (f32 y : IN) {
      step();
      EXPECT_EQ(psp_load_float(BANNER + NOTICE_BANNER_Y), y);
    }
    EXPECT_EQ(psp_load_u8(BANNER + NOTICE_BANNER_MOTION), 1u);
    // The timer starts at 60 and loses one per step. A waiting notice ends the hold when it
    // reaches 30, otherwise it runs down to 0.
    const u32 holding = waiting ? 30 : 60;
    // Runs one step fewer than the hold, 59 or 29, so that the single step after it pins the exact
    // frame of the change.
    for (u32 k = 1; k < holding; ++k) step();
    EXPECT_EQ(psp_load_u8(BANNER + NOTICE_BANNER_MOTION), 1u);
    step();
    EXPECT_EQ(psp_load_u8(BANNER + NOTICE_BANNER_MOTION), 2u);
    EXPECT_EQ(psp_load_u16(BANNER + NOTICE_BANNER_TIMER), waiting ? 30u : 0u);
    EXPECT_EQ(psp_load_float(BANNER + NOTICE_BANNER_SPEED), -40.0f);
    // The step that ends the hold flips the speed but doesn't move the box yet.
    EXPECT_EQ(psp_load_float(BANNER + NOTICE_BANNER_Y), 120.0f);
    EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_OWNER_BYTE), 255u);
    // Two steps go from 120 to 80 to 40 and stay in state 1; the third reaches 0 and moves on to
    // state 2.
    step();
    step();
    EXPECT_EQ(psp_load_u8(BANNER + NOTICE_BANNER_STATE), 1u);
    step();
    EXPECT_EQ(psp_load_float(BANNER + NOTICE_BANNER_Y), 0.0f);
    EXPECT_EQ(psp_load_u8(BANNER + NOTICE_BANNER_STATE), 2u);
  }
}

TEST_F(BannerTest, KindNineDrawsOnlyTheBoxAndMoves) {
  psp_store_u8(BANNER + NOTICE_BANNER_KIND, 9);
  psp_store_u8(BANNER + NOTICE_BANNER_STATE, 1);
  psp_store_float(BANNER + NOTICE_BANNER_SPEED, 10.0f);
  // The fraction is dropped for drawing, giving 4, but kept in the stored position: 4.75 + 10 =
  // 14.75.
  psp_store_float(BANNER + NOTICE_BANNER_Y, 4.75f);
  psp_store_u16(BANNER + NOTICE_BANNER_BOX_H, 32);
  step();
  EXPECT_EQ(box_y, std::vector<s32>{4});
  EXPECT_TRUE(printed.empty());
  EXPECT_EQ(psp_load_float(BANNER + NOTICE_BANNER_Y), 14.75f);
  // A slide in that passes the middle stops at it and holds.
  psp_store_float(BANNER + NOTICE_BANNER_Y, 100.0f);
  // 100 + 30 would be 130, beyond the resting place 136 - 16 = 120, so y is held at 120.
  psp_store_float(BANNER + NOTICE_BANNER_SPEED, 30.0f);
  step();
  EXPECT_EQ(psp_load_float(BANNER + NOTICE_BANNER_Y), 120.0f);
  EXPECT_EQ(psp_load_u8(BANNER + NOTICE_BANNER_MOTION), 1u);
}

TEST_F(BannerTest, AKindWithoutABuilderMeasuresAnEmptyText) {
  fake_measuring();
  psp_store_u8(BANNER + NOTICE_BANNER_KIND, 9);
  step();
  EXPECT_EQ(psp_load_u8(BANNER + NOTICE_BANNER_STATE), 1u);
  EXPECT_EQ(psp_load_u16(BANNER + NOTICE_BANNER_BOX_W), 32u);  // one empty line
  EXPECT_EQ(psp_load_u16(BANNER + NOTICE_BANNER_BOX_H), 32u);
  EXPECT_TRUE(printed.empty());
}

TEST_F(BannerTest, LayoutBuilderReachedOnlyThroughTheTable) {
  fake_measuring();
  // The count builder: table-1 record of the selector, two fixed messages, the signed argument.
  psp_store_u32(0x0893142c + 4 * 5, 0x08859ee8);
  psp_store_u32(0x08931450 + 4 * 5, 0x0885a640);
  psp_store_u16(0x089aca84, 11);
  psp_store_u16(0x089aca86, 12);
  std::vector<u32> fetched;
  fake_fn(eb::game_data_table1_record::address, [&] {
    // Adding 100 marks fetches from table 1, so one list shows both the table and the order.
    fetched.push_back(100 + reg(R_A1));
    reg(R_V0) = 0x09100000 + reg(R_A1);
  });
  fake_fn(eb::game_data_table0_record::address, [&] {
    fetched.push_back(reg(R_A1));
    reg(R_V0) = 0x09200000 + reg(R_A1);
  });
  // Must come after fake_measuring, which installs its own sprintf fake expecting a different
  // format.
  fake_fn(eb::sprintf::address, [this] {
    EXPECT_EQ(reg(R_A1), 0x0899d12cu);
    // Sign extension would have turned the id 0x8003 into 0xFFFF8003 and missed this address.
    EXPECT_EQ(reg(R_A2), 0x09100000u + 0x8003);
    EXPECT_EQ(reg(R_A3), 0x09200000u + 11);
    EXPECT_EQ(reg(R_T0), 0xFFFFFFFEu);  // the argument as a signed 16-bit number
    EXPECT_EQ(reg(R_T1), 0x09200000u + 12);
    put_string(reg(R_A0), "x");
  });
  fake_fn(eb::text_printf_layout::address, [this] {
    EXPECT_EQ(reg(R_A3), 0x0899d158u);
    EXPECT_EQ(reg(R_T2), 0xFFFFFFFEu);
  });
  reg(R_A0) = BANNER;
  reg(R_A1) = 5;
  reg(R_A2) = 0x8003;  // a record id of table 1, read unsigned
  // Stored as 16 bits and read back signed: 0xFFFE becomes -2, or 0xFFFFFFFE in a register.
  reg(R_A3) = 0xFFFE;
  reg(R_T0) = 0;
  call(eb::notice_banner_start::address);
  step();
  // The three fetches appear twice because the builder runs once to measure and once more to draw,
  // both within the same step.
  EXPECT_EQ(fetched, (std::vector<u32>{100 + 0x8003, 11, 12, 100 + 0x8003, 11, 12}));
  EXPECT_EQ(calls(eb::text_printf_layout::address), 1u);
}

}  // namespace
