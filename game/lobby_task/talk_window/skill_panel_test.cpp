// The set screens' skill panel: title, page label, counter, arrows, summary, caption and skill
// changes; the empty panel; the twin frames' pulsing marker; the information line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Runs the panel, twin-frame and information-line routines on guest memory, with the calls they
// make replaced by fakes that record their register arguments as text. The fixture plants the
// pointers, message numbers and offsets those routines read; panel() then loads the arguments and
// makes the call. Most checks compare the whole list of recorded lines, so the order of the
// drawing counts as much as the values. The text fakes produce no characters: record lookups
// answer with made-up addresses and the text width is a fixed number, which lets the expected
// lines be worked out by hand.
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 SCREEN = 0x08C00000;
constexpr u32 PC = 0x08B00000;
constexpr u32 TEXT = 0x08C80000;
constexpr u32 MENU = 0x08D00000;
constexpr u32 LOBBY = 0x08D80000;
constexpr u32 WORK = 0x08E00000;

// Printed as signed, so a sign-extended halfword reads naturally in the log: 0xFFFFFFF0 gives -16.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

class SkillPanelTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  // The answer of the faked width query; the counter's x is moved left by seven times this value.
  u32 width = 3;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A631A8, TEXT);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x09B22D70, LOBBY);
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u16(0x089ac8ce, 70);
    psp_store_u16(0x089ac8c6, 71);
    // Stands in for the layout copy by filling the block at A0, with the offset in A3 and T0 added
    // to its positions. For the offset 4,6 the box starts at 104,56 with 200 at +4, and the point
    // at +36 becomes 112,63, where the page label is expected.
    fake_fn(eb::ui_layout_copy_offset::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 0x09b0b138u);
      EXPECT_NE(guest_regs.r[R_A2], 0u);
      const u32 b = guest_regs.r[R_A0];
      psp_store_u16(b + 0, 100 + guest_regs.r[R_A3]);
      psp_store_u16(b + 2, 50 + guest_regs.r[R_T0]);
      psp_store_u16(b + 4, 200);
      psp_store_u8(b + 8, 14);
      psp_store_u16(b + 12, 111);
      psp_store_u16(b + 14, 122);
      psp_store_u16(b + 36, 108 + guest_regs.r[R_A3]);
      psp_store_u16(b + 38, 57 + guest_regs.r[R_T0]);
      log.push_back("box " + n(guest_regs.r[R_A3]) + "," + n(guest_regs.r[R_T0]));
    });
    // Logs just the arguments that the format takes: none for 0x09b0b168, two for 0x09b0b178 and
    // one for the rest. Registers beyond those may hold leftovers and would make the log unstable.
    fake_fn(eb::sprintf::address, [this] {
      std::string s = "sprintf " + n(guest_regs.r[R_A1]);
      if (guest_regs.r[R_A1] != 0x09b0b168) s += " " + n(guest_regs.r[R_A2]);
      if (guest_regs.r[R_A1] == 0x09b0b178) s += " " + n(guest_regs.r[R_A3]);
      log.push_back(s);
    });
    // Returns an address built from the record number, so a logged 0x10000 + 70 shows that record
    // 70 was looked up.
    fake_fn(eb::game_data_table0_record::address, [] { guest_regs.r[R_V0] = 0x10000 + guest_regs.r[R_A1]; });
    fake_fn(eb::ui_list_panel_draw::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A3], 0xFFFFFFFFu);
      EXPECT_EQ(guest_regs.r[R_T0], 255u);
      EXPECT_EQ(guest_regs.r[R_T1], 0u);
      log.push_back("panel");
    });
    // Reads the template back out of guest memory during the call, since the caller may build it
    // in a temporary frame.
    fake_fn(eb::ui_list_panel_template_draw::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A3], 0xFFFFFFFFu);
      EXPECT_EQ(guest_regs.r[R_T0], 255u);
      EXPECT_EQ(guest_regs.r[R_T1], 0u);
      const u32 t = guest_regs.r[R_A1];
      log.push_back("template " + n(psp_load_u16(t)) + "," + n(psp_load_u16(t + 2)) + " " + n(psp_load_u32(t + 4)) + " " +
                    n(psp_load_u16(t + 8)) + " " + n(psp_load_u16(t + 10)) + " " + n(psp_load_u32(t + 12)) + " " +
                    n(psp_load_u32(t + 16)));
    });
    fake_fn(eb::text_printf_attr::address, [this] {
      log.push_back("print " + n(guest_regs.r[R_A1]) + "," + n(guest_regs.r[R_A2]) + " " + n(guest_regs.r[R_A3]) + " " +
                    n(guest_regs.r[R_T0]));
    });
    fake_fn(eb::text_string_width::address, [this] { guest_regs.r[R_V0] = width; });
    fake_fn(eb::ui_number_text_draw::address, [this] { log.push_back("bar"); });
    fake_fn(eb::ui_sprite_draw::address, [this] {
      log.push_back("sprite " + n(guest_regs.r[R_A3]) + " " + n(guest_regs.r[R_A1]) + "," + n(guest_regs.r[R_A2]));
    });
    fake_fn(eb::equip_breakdown_table_draw::address, [this] {
      log.push_back("summary " + n(guest_regs.r[R_A1]) + "," + n(guest_regs.r[R_A2]) + " page " +
                    n(guest_regs.r[R_A3]) + " " + n(guest_regs.r[R_T0]) + " " + n(guest_regs.r[R_T1]) + " " +
                    n(guest_regs.r[R_T2]));
    });
    fake_fn(eb::ui_text_line_draw::address, [this] {
      log.push_back("caption " + n(guest_regs.r[R_A1]) + " " + n(guest_regs.r[R_A2]));
    });
    // The third argument is logged as an offset from the screen, with null kept as 0, so "changes
    // 18" means a pointer to SCREEN + 18.
    fake_fn(eb::equip_try_on_preview::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], PC);
      log.push_back("changes " + n(guest_regs.r[R_A2] == 0 ? 0 : guest_regs.r[R_A2] - SCREEN) + " " +
                    n(guest_regs.r[R_A3]) + "," + n(guest_regs.r[R_T0]));
    });
    // 0xFFF0 has to be read as a signed halfword to give the expected x of -16; the expected y,
    // 29, is one less than the 30 stored next to it.
    psp_store_u16(0x09b0b15c, 0xFFF0);
    psp_store_u16(0x09b0b15e, 30);
    psp_store_u32(0x09b0b160, 0xFFFF);
  }
  // Draws at offset 4,6. The tests put a small page value in the low bits of flags and the options
  // in the high bits.
  void panel(u32 flags) {
    log.clear();
    reg(R_A0) = SCREEN;
    reg(R_A1) = PC;
    reg(R_A2) = 4;
    reg(R_A3) = 6;
    reg(R_T0) = flags;
    call(lt::equip_skill_panel_draw::address);
  }
  // The three lines that close a filled panel when flags is 2 and the bytes at +31 and +19 are 1
  // and 3. The summary position 111,122 comes from +12 and +14 of the faked layout.
  std::vector<std::string> tail() const {
    return {"summary 111,122 page 2 1 5 3", "caption " + n(0x09b0b150) + " " + n(0x10000 + 71), "changes 18 -16,29"};
  }
};

TEST_F(SkillPanelTest, OnePage) {
  psp_store_u8(SCREEN + 30, 1);
  psp_store_u8(SCREEN + 31, 1);
  psp_store_u8(SCREEN + 32, 1);
  psp_store_u8(SCREEN + 19, 3);
  panel(2);
  std::vector<std::string> expected = {"box 4,6", "sprintf " + n(0x09b0b168), "sprintf " + n(0x09b0af80) + " " + n(0x10000 + 70),
                                       "panel"};
  for (const auto& t : tail()) expected.push_back(t);
  EXPECT_EQ(log, expected);
  panel(2 | 0x40000000 | 0x80000000);  // plain title, no arrows on one page
  // Index 2 is the title line formatted with record 70; the first sprintf remains under these
  // flags.
  expected.erase(expected.begin() + 2);
  EXPECT_EQ(log, expected);
}

TEST_F(SkillPanelTest, PagesWithLabelCounterAndArrows) {
  psp_store_u8(SCREEN + 30, 1);
  psp_store_u8(SCREEN + 31, 1);
  psp_store_u8(SCREEN + 32, 3);
  psp_store_u8(SCREEN + 19, 3);
  panel(2);
  // counter x = 104 + 200 - 7 * 3 - 21
  std::vector<std::string> expected = {"box 4,6", "sprintf " + n(0x09b0b168), "panel",
                                       "print 112,63 5 " + n(0x09b0b170), "sprintf " + n(0x09b0b178) + " 3 3",
                                       "print 262,63 0 " + n(0x09b0ae20), "bar"};
  for (const auto& t : tail()) expected.push_back(t);
  EXPECT_EQ(log, expected);
  // Bit 0x80000000 adds the two arrow sprites and moves the texts inward by 20 to make room: the
  // label from 112 to 132, the counter from 262 to 242.
  panel(2 | 0x80000000);
  expected = {"box 4,6", "sprintf " + n(0x09b0b168), "panel", "print 132,63 5 " + n(0x09b0b170),
              "sprintf " + n(0x09b0b178) + " 3 3", "print 242,63 0 " + n(0x09b0ae20), "bar", "sprite 54 120,62",
              "sprite 55 268,62"};
  for (const auto& t : tail()) expected.push_back(t);
  EXPECT_EQ(log, expected);
  // Adding 0x40000000 drops the label, the counter and the bar, while the arrows stay where they
  // were.
  panel(2 | 0x40000000 | 0x80000000);
  expected = {"box 4,6", "sprintf " + n(0x09b0b168), "panel", "sprite 54 120,62", "sprite 55 268,62"};
  for (const auto& t : tail()) expected.push_back(t);
  EXPECT_EQ(log, expected);
}

TEST_F(SkillPanelTest, NoChangesFlag) {
  psp_store_u8(SCREEN + 30, 1);
  psp_store_u8(SCREEN + 32, 1);
  // With 0x10000000 the summary's last argument is 255 instead of the byte at +19, and the pointer
  // given to the change drawing is null.
  panel(0x10000001);
  EXPECT_EQ(log[log.size() - 3], "summary 111,122 page 1 0 5 255");
  EXPECT_EQ(log.back(), "changes 0 -16,29");
}

TEST_F(SkillPanelTest, EmptyPanel) {
  // Distinct values per field show that the block is copied to +4 of the template at its proper
  // widths. Read as little-endian, 1, 2, 3, 4 become 0x04030201, 0x34, 0x12 become 4660 and 0x78,
  // 0x56 become 22136.
  const u32 bytes[16] = {1, 2, 3, 4, 0x34, 0x12, 7, 0, 9, 0, 0, 0, 0x78, 0x56, 0, 0};
  for (u32 i = 0; i < 16; ++i) psp_store_u8(0x09b0b184 + i, bytes[i]);
  // A zero at +30 selects the empty panel, which takes 4,6 straight into its template without the
  // layout copy, so no "box" line is expected.
  psp_store_u8(SCREEN + 30, 0);
  panel(0x40000000);
  const std::string tmpl = "template 4,6 " + n(0x04030201) + " 4660 7 9 22136";
  EXPECT_EQ(log, (std::vector<std::string>{"sprintf " + n(0x09b0b168), tmpl,
                                           "caption " + n(0x09b0b198) + " " + n(0x10000 + 71)}));
  panel(0);
  EXPECT_EQ(log[0], "sprintf " + n(0x09b0af80) + " " + n(0x10000 + 70));
  // Entered on its own (the card sheet calls it so), it hands back the caller's registers.
  log.clear();
  reg(R_A1) = 4;
  reg(R_A2) = 6;
  reg(R_A3) = 1;
  call(lt::equip_skill_panel_empty_draw::address);
  // Asserted rather than expected, because the next line indexes the log.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1], tmpl);
}

TEST_F(SkillPanelTest, TwinFramesAndMarker) {
  psp_store_u16(0x09b0b128, 80);
  psp_store_u16(0x09b0b12a, 30);
  psp_store_u16(0x09b0b12c, 40);
  // 0xFFFB is -5 as a signed halfword, so the marker lands at 32 - 5 = 27 and 10 + 7 = 17. The
  // second frame lies 40 below the first, at y 50.
  psp_store_u16(0x09b0b130, 0xFFFB);
  psp_store_u16(0x09b0b132, 7);
  std::vector<std::string> drawn;
  fake_fn(eb::ui_text_box_draw_set64::address, [&drawn] {
    drawn.push_back("frame " + n(guest_regs.r[R_A1]) + "," + n(guest_regs.r[R_A2]) + " " + n(guest_regs.r[R_A3]) + "x" +
                    n(guest_regs.r[R_T0]) + " " + n(guest_regs.r[R_T1]));
  });
  fake_fn(eb::ui_sprite_draw_rgb_flip::address, [&drawn] {
    drawn.push_back("marker " + n(guest_regs.r[R_A1]) + "," + n(guest_regs.r[R_A2]) + " " + n(guest_regs.r[R_A3]) + "," +
                    n(guest_regs.r[R_T0]) + "," + n(guest_regs.r[R_T1]) + " " + n(guest_regs.r[R_T2]) + " " +
                    n(guest_regs.r[R_T3]));
  });
  // The colour swings around 159,191,255 and is back at its start after 32 frames. Frame 8 adds 95
  // and 63 to red and green, giving 254,254; frame 24 takes the same amounts away, giving 64,128;
  // blue stays at 255.
  const struct {
    u32 frame;
    const char* colour;
  } cases[] = {{0, "159,191,255"}, {32, "159,191,255"}, {8, "254,254,255"}, {24, "64,128,255"}};
  for (const auto& c : cases) {
    drawn.clear();
    psp_store_u32(WORK + 0xF7A554, c.frame);
    // The high half is set on purpose: only the low halfword, 32, may reach the drawn x.
    reg(R_A1) = 0x10020;
    reg(R_A2) = 10;
    reg(R_A3) = 255;
    call(lt::twin_frame_marker_draw::address);
    EXPECT_EQ(drawn, (std::vector<std::string>{"frame 32,10 80x30 255", "frame 32,50 80x30 255",
                                               "marker 27,17 " + std::string(c.colour) + " 156 0"}));
  }
}

TEST_F(SkillPanelTest, InfoLine) {
  // The message number is read from this halfword, and the faked lookup turns 44 into the text
  // address 0x20000 + 44.
  psp_store_u16(0x09b05094, 44);
  fake_fn(lt::lobby_msg_text::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], LOBBY);
    guest_regs.r[R_V0] = 0x20000 + guest_regs.r[R_A1];
  });
  fake_fn(eb::text_printf_layout::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A0], TEXT);
    log.push_back("layout " + n(guest_regs.r[R_A1]) + "," + n(guest_regs.r[R_A2]) + " " + n(guest_regs.r[R_A3]));
  });
  call(lt::info_message_line_draw::address);
  EXPECT_EQ(log, std::vector<std::string>{"layout 8,42 " + n(0x20000 + 44)});
}

}  // namespace
