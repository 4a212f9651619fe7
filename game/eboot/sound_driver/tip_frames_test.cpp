// The tip texts (lookups through the tip tables, only the low bytes of the numbers counting) and
// the two tip frames: the layout they leave and the drawing calls they make with their arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/sound_driver/tip_tables.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Runs the tip lookups and the two frame routines on guest memory with hand-loaded registers. The
// routines they call are replaced by fakes that append their argument registers to one log, so a
// test can check the order through names() and the arguments through find(). The geometry comes
// from template_into: the list frame gets it through the faked copy call, while the window tests
// must plant it in the window template themselves. A frame test therefore calls fake_drawing
// before it draws.
constexpr u32 CONTEXT = 0x08C00000, RECORD = 0x08C00100, TEXT_SYSTEM = 0x08C01000;
constexpr u32 GAME_STATE = 0x08C02000, TEXT_STORE = 0x08C03000, HEADING = 0x08C04000;
constexpr u32 TABLE0_RECORD = 0x08C05000;

// One logged call. Registers a fake does not list are left at 0 by the aggregate initialisation,
// so a[5] of a "copy" entry says nothing about t1.
struct drawn {
  std::string name;
  u32 a[8];  // a0-a3, t0-t3
};

class TipFramesTest : public GuestTest {
 protected:
  std::vector<drawn> log;
  // The expected heading positions count 7 units for each one of this width, so 10 means a heading
  // of 70 units.
  u32 width = 10;  // text_string_width's answer

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(MESSAGE_BLOCK_PTR, TEXT_STORE);
    // The two record indices differ so that the list's lookup (0x123) can be told from the
    // window's (0x456).
    psp_store_u16(TIP_LIST_RECORD_INDEX, 0x123);
    psp_store_u16(TIP_WINDOW_RECORD_INDEX, 0x456);
  }
  // Replaces a routine by one that only logs and leaves v0 alone. The lambda keeps the bare
  // pointer, so name must outlive the fake, as a string literal does.
  void record(u32 address, const char* name) {
    fake_fn(address, [this, name] {
      log.push_back({name, {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3)}});
    });
  }
  void fake_drawing() {
    // The copy fills the record as the template says: x 100, width 200, text x 20, text y 30,
    // row step 12, rule byte 3.
    fake_fn(eb::ui_layout_copy_offset::address, [this] {
      log.push_back({"copy", {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}});
      template_into(reg(R_A0));
    });
    fake_fn(eb::text_string_width::address, [this] {
      log.push_back({"width", {reg(R_A0), reg(R_A1)}});
      reg(R_V0) = width;
    });
    // The answer is the same for any index; whether the right record was asked for shows only in
    // the logged a1.
    fake_fn(eb::game_data_table0_record::address, [this] {
      log.push_back({"record", {reg(R_A0), reg(R_A1)}});
      reg(R_V0) = TABLE0_RECORD;
    });
    record(eb::ui_list_panel_draw::address, "frame");
    record(eb::ui_number_text_draw::address, "numbers");
    record(eb::ui_sprite_draw::address, "sprite");
    record(eb::text_printf_attr::address, "printf");
    record(eb::ui_fill_rect::address, "rule");
    record(eb::ui_page_counter_draw::address, "pages");
    record(eb::text_set_position::address, "position");
    record(eb::text_printf_layout_noxy::address, "layout");
  }
  static void template_into(u32 r) {
    // The filler makes bytes that nobody set recognisable, and it wipes the heading x at +36 left
    // by an earlier draw.
    for (u32 i = 0; i < 40; ++i) psp_store_u8(r + i, 0xEE);
    psp_store_u16(r + 0, 100);
    psp_store_u16(r + 4, 200);
    psp_store_u8(r + 9, 3);
    // A frame kind other than 2, so that a test can see whether the routine replaced it.
    psp_store_u8(r + 11, 0x50);
    psp_store_u16(r + 12, 20);
    psp_store_u16(r + 14, 30);
    psp_store_u16(r + 16, 12);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> n;
    for (const drawn& d : log) n.push_back(d.name);
    return n;
  }
  // Returns the first entry of that name; later ones stay unseen. A missing call fails the test
  // but yields an all-zero entry, so the caller can go on reading. The reference points into log
  // and is void once log is cleared or grows.
  const drawn& find(const std::string& name) const {
    for (const drawn& d : log) {
      if (d.name == name) return d;
    }
    static const drawn none{};
    ADD_FAILURE() << name << " not drawn";
    return none;
  }
  void list(u32 record_address, u32 row, u32 page, u32 count, u32 kind_switch) {
    reg(R_A0) = CONTEXT, reg(R_A1) = record_address, reg(R_A2) = HEADING, reg(R_A3) = row;
    reg(R_T0) = page, reg(R_T1) = count, reg(R_T2) = kind_switch;
    call(eb::tip_list_frame_draw::address);
  }
  // There is no row argument here, so page, count and mode each sit one register earlier than
  // page, count and switch do for the list.
  void window(u32 record_address, u32 page, u32 count, u32 mode) {
    reg(R_A0) = CONTEXT, reg(R_A1) = record_address, reg(R_A2) = HEADING, reg(R_A3) = page;
    reg(R_T0) = count, reg(R_T1) = mode;
    call(eb::tip_window_frame_draw::address);
  }
};

TEST_F(TipFramesTest, TextsThroughTheTipTables) {
  // Set 3, item 2: tip id 7 with 4 pages; tip 7's title is message 0x321, its page 1 is 0x654.
  constexpr u32 ITEMS = 0x08C06000, PAGES = 0x08C06100;
  // The set table holds 4-byte pointers, so set 3 is at +12. An item takes two bytes, tip id then
  // page count, which puts item 2 at +4 and +5.
  psp_store_u32(TIP_SET_TABLE + 4 * 3, ITEMS);
  psp_store_u8(ITEMS + 4, 7);
  psp_store_u8(ITEMS + 5, 4);
  psp_store_u16(TIP_TITLE_IDS + 2 * 7, 0x321);
  psp_store_u32(TIP_PAGE_TABLES + 4 * 7, PAGES);
  // Page ids are 16 bits wide, so page 1 is at +2.
  psp_store_u16(PAGES + 2, 0x654);
  fake_fn(game::game_task::task_msg_entry0_lookup::address, [this] {
    EXPECT_EQ(reg(R_A0), TEXT_STORE);
    // The answer carries the message id, so the returned address shows which id was looked up.
    reg(R_V0) = 0x08D00000 + reg(R_A1);
  });
  reg(R_A0) = 0xDEADBEEF;  // ignored
  // Only the low bytes select: 0x103 is set 3 and 0x202 is item 2.
  reg(R_A1) = 0x103, reg(R_A2) = 0x202;
  call(eb::tip_title_text::address);
  EXPECT_EQ(reg(R_V0), 0x08D00321u);
  reg(R_A1) = 0xFF03, reg(R_A2) = 2, reg(R_A3) = 0x301;
  call(eb::tip_page_text::address);
  EXPECT_EQ(reg(R_V0), 0x08D00654u);
  reg(R_A1) = 3, reg(R_A2) = 0x1102;
  call(eb::tip_page_count::address);
  EXPECT_EQ(reg(R_V0), 4u);
}

TEST_F(TipFramesTest, ListFrameLayoutAndCalls) {
  fake_drawing();
  // The high bytes are there to be dropped: the frame gets row 5, and the number text gets page 1
  // of 3.
  list(RECORD, 0x105, 0x201, 0x303, 1);
  EXPECT_EQ(names(), (std::vector<std::string>{"copy", "width", "frame", "numbers", "sprite", "record", "printf"}));
  const drawn& copy = find("copy");
  EXPECT_EQ(copy.a[0], RECORD);
  EXPECT_EQ(copy.a[1], TIP_LIST_TEMPLATE);
  EXPECT_EQ(copy.a[2], 1u);
  EXPECT_EQ(copy.a[3], 0u);
  EXPECT_EQ(copy.a[4], 0u);
  EXPECT_EQ(psp_load_u8(RECORD + 11), 2u);  // the switch sets the frame kind
  EXPECT_EQ(find("width").a[0], TEXT_SYSTEM);
  EXPECT_EQ(find("width").a[1], HEADING);
  EXPECT_EQ(psp_load_u16(RECORD + 36), 165u);  // 100 + (200 - 70) / 2
  const drawn& frame = find("frame");
  EXPECT_EQ(frame.a[0], CONTEXT);
  EXPECT_EQ(frame.a[1], RECORD);
  EXPECT_EQ(frame.a[2], HEADING);
  EXPECT_EQ(frame.a[3], 5u);
  EXPECT_EQ(frame.a[4], 255u);
  EXPECT_EQ(frame.a[5], 0u);
  const drawn& numbers = find("numbers");
  EXPECT_EQ(numbers.a[1], RECORD);
  EXPECT_EQ(numbers.a[2], 1u);
  EXPECT_EQ(numbers.a[3], 3u);
  EXPECT_EQ(numbers.a[4], 0u);
  EXPECT_EQ(numbers.a[5], 0u);
  const drawn& sprite = find("sprite");
  EXPECT_EQ(sprite.a[0], CONTEXT);
  EXPECT_EQ(sprite.a[1], 284u);              // 20 + 264
  EXPECT_EQ(sprite.a[2], 12u * 8 + 30 - 1);  // row step x 8 + text y - 1
  EXPECT_EQ(sprite.a[3], 51u);
  EXPECT_EQ(find("record").a[0], GAME_STATE);
  EXPECT_EQ(find("record").a[1], 0x123u);
  const drawn& printf = find("printf");
  EXPECT_EQ(printf.a[0], TEXT_SYSTEM);
  EXPECT_EQ(printf.a[1], 300u);              // 20 + 280
  EXPECT_EQ(printf.a[2], 12u * 8 + 30 + 1);
  EXPECT_EQ(printf.a[3], 0u);
  EXPECT_EQ(printf.a[4], TIP_FORMAT);
  EXPECT_EQ(printf.a[5], TABLE0_RECORD);
}

TEST_F(TipFramesTest, ListFramePageNumbersAndSwitch) {
  fake_drawing();
  struct Case {
    u32 count, kind_switch;
    bool numbers;
    u32 kind;
  } const CASES[] = {{0, 0, false, 0x50}, {1, 0, false, 0x50}, {2, 0, true, 0x50},
                     {0x101, 7, false, 2}, {255, 0x100, true, 2}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.count << " " << c.kind_switch);
    log.clear();
    list(RECORD, 0, 0, c.count, c.kind_switch);
    const std::vector<std::string> n = names();
    // Counting copes with an absent call, where find() would report a failure.
    EXPECT_EQ(std::count(n.begin(), n.end(), "numbers"), c.numbers ? 1 : 0);
    EXPECT_EQ(psp_load_u8(RECORD + 11), c.kind);
  }
}

// A heading wider than the frame lands left of the record's x: the halving is signed.
TEST_F(TipFramesTest, WideHeadingGoesLeftOfTheFrame) {
  fake_drawing();
  width = 40;  // 280 units: 100 + (200 - 280) / 2 = 60
  list(RECORD, 0, 0, 0, 0);
  EXPECT_EQ(psp_load_u16(RECORD + 36), 60u);
  width = 100;  // 100 + (200 - 700) / 2 = -150
  list(RECORD, 0, 0, 0, 0);
  // The sum is stored as a halfword, so -150 reads back as 0xFF6A.
  EXPECT_EQ(psp_load_u16(RECORD + 36), 0x10000u - 150);
}

TEST_F(TipFramesTest, ListFrameWithoutRecordUsesItsOwnFrame) {
  fake_drawing();
  // A known pattern, so that a stray write to RECORD shows when the routine is given no record.
  for (u32 i = 0; i < 40; ++i) psp_store_u8(RECORD + i, 0x77);
  list(0, 0, 0, 0, 0);
  // The copy's destination reveals where the routine put its record; it must lie in the top 96
  // bytes of the stack, and the frame must be drawn from the same address.
  const u32 own = find("copy").a[0];
  EXPECT_LT(own, STACK_TOP);
  EXPECT_GE(own, STACK_TOP - 96);
  EXPECT_EQ(find("frame").a[1], own);
  for (u32 i = 0; i < 40; ++i) EXPECT_EQ(psp_load_u8(RECORD + i), 0x77u);
}

TEST_F(TipFramesTest, WindowFrameCopiesTemplateAndDraws) {
  fake_drawing();
  template_into(TIP_WINDOW_TEMPLATE);
  psp_store_u16(TIP_WINDOW_TEMPLATE + 38, 50);
  // Marks bytes in the middle of the template, so the comparison below covers more than filler
  // there.
  psp_store_u32(TIP_WINDOW_TEMPLATE + 20, 0x11223344);
  window(RECORD, 0x102, 0x205, 0);
  EXPECT_EQ(names(), (std::vector<std::string>{"frame", "width", "printf", "rule", "pages", "sprite", "position",
                                               "record", "layout"}));
  for (u32 i = 0; i < 40; ++i) {
    // These two bytes hold the computed title x, so they differ from the template's filler.
    if (i == 36 || i == 37) continue;
    EXPECT_EQ(psp_load_u8(RECORD + i), psp_load_u8(TIP_WINDOW_TEMPLATE + i)) << i;
  }
  EXPECT_EQ(psp_load_u16(RECORD + 36), 165u);
  const drawn& frame = find("frame");
  EXPECT_EQ(frame.a[1], RECORD);
  EXPECT_EQ(frame.a[2], TIP_WINDOW_FRAME_DATA);
  EXPECT_EQ(frame.a[3], 0xFFFFFFFFu);
  EXPECT_EQ(frame.a[4], 255u);
  EXPECT_EQ(frame.a[5], 0u);
  const drawn& title = find("printf");
  EXPECT_EQ(title.a[0], TEXT_SYSTEM);
  EXPECT_EQ(title.a[1], 165u);
  EXPECT_EQ(title.a[2], 42u);  // 50 - 8
  EXPECT_EQ(title.a[3], 5u);
  EXPECT_EQ(title.a[4], TIP_FORMAT);
  EXPECT_EQ(title.a[5], HEADING);
  const drawn& rule = find("rule");
  EXPECT_EQ(rule.a[0], CONTEXT);
  EXPECT_EQ(rule.a[1], 108u);              // 100 + 8
  EXPECT_EQ(rule.a[2], 12u * 7 + 30 + 3);  // row step x 7 + text y + rule byte
  // The rule is inset by 8 on both sides: it starts at 108 and ends at 108 + 184 = 292, within a
  // frame from 100 to 300.
  EXPECT_EQ(rule.a[3], 184u);              // 200 - 16
  EXPECT_EQ(rule.a[4], 1u);
  EXPECT_EQ(rule.a[5], 128u);
  EXPECT_EQ(rule.a[6], 128u);
  EXPECT_EQ(rule.a[7], 128u);
  const drawn& pages = find("pages");
  EXPECT_EQ(pages.a[1], 200u);             // 100 + 200 / 2
  EXPECT_EQ(pages.a[2], 30u + 12 * 8 + 2);
  // Page and count arrive whole here, unlike in the list frame, which passes on only their low
  // bytes.
  EXPECT_EQ(pages.a[3], 0x102u);
  EXPECT_EQ(pages.a[4], 0x205u);
  EXPECT_EQ(pages.a[5], 0u);
  const drawn& sprite = find("sprite");
  EXPECT_EQ(sprite.a[1], 284u);
  EXPECT_EQ(sprite.a[2], 12u * 8 + 30);
  EXPECT_EQ(sprite.a[3], 50u);
  const drawn& position = find("position");
  EXPECT_EQ(position.a[0], TEXT_SYSTEM);
  EXPECT_EQ(position.a[1], 300u);
  EXPECT_EQ(position.a[2], 12u * 8 + 30 + 2);
  EXPECT_EQ(find("record").a[1], 0x456u);
  EXPECT_EQ(find("layout").a[0], TEXT_SYSTEM);
  // The coordinates went in earlier through the position call, so only the text system and the
  // record are checked here.
  EXPECT_EQ(find("layout").a[1], TABLE0_RECORD);
}

TEST_F(TipFramesTest, WindowFrameFromTheListStopsAfterThePageLine) {
  fake_drawing();
  template_into(TIP_WINDOW_TEMPLATE);
  window(RECORD, 1, 2, 1);
  EXPECT_EQ(names(), (std::vector<std::string>{"frame", "width", "printf", "rule", "pages"}));
  log.clear();
  // With record address 0 the window too must supply a record of its own, hence the check for a
  // non-zero address below.
  window(0, 1, 2, 0x100);  // any non-zero mode
  EXPECT_EQ(names(), (std::vector<std::string>{"frame", "width", "printf", "rule", "pages"}));
  EXPECT_NE(find("frame").a[1], 0u);
}

// Negative text coordinates reach the text calls sign-extended.
TEST_F(TipFramesTest, WindowTitleAboveTheTopIsSigned) {
  fake_drawing();
  template_into(TIP_WINDOW_TEMPLATE);
  psp_store_u16(TIP_WINDOW_TEMPLATE + 38, 3);
  width = 100;
  window(RECORD, 0, 0, 1);
  // The title x makes a round trip through the record: stored as 0xFF6A, it must come back as
  // 0xFFFFFF6A and not as 65386.
  EXPECT_EQ(find("printf").a[1], 0xFFFFFFFFu - 149);  // -150
  EXPECT_EQ(find("printf").a[2], 0xFFFFFFFBu);        // 3 - 8
}

}  // namespace
