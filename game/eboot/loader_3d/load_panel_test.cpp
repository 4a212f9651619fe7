// The load panel: the row's filled and empty places in each placement, the red row, the marker's
// choice, its placements and layout table, and its blink.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// CTX, CHAR and WA are guest addresses, not host pointers. SetUp links them: the word at
// 0x08A631A0 leads to WA and the word at CTX + 1328 leads to CHAR, so the tests set inputs by
// writing at offsets from these bases.
constexpr u32 CTX = 0x08A00000, CHAR = 0x08A60000, WA = 0x08000000;

class LoadPanelTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x08A631A0, WA);
    psp_store_u32(CTX + 1328, CHAR);
    // Stands in for the real draw and records its arguments as text, so the order of log entries
    // is the order of calls. Arguments that must not vary are checked here rather than logged.
    fake_fn(eb::ui_sprite_draw_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      EXPECT_EQ(reg(R_T3), 0u);
      log.push_back("place " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)) + " " + std::to_string(reg(R_T1)) +
                    " " + std::to_string(reg(R_T2)));
    });
    // The colour arguments must stay at 255; the two logged last are the alpha, which blinks, and
    // the sprite.
    fake_fn(eb::ui_sprite_draw_rgba::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      EXPECT_EQ(reg(R_SP) & 0xF, 0u);  // whole frames
      EXPECT_EQ(reg(R_A3), 255u);
      EXPECT_EQ(reg(R_T0), 255u);
      EXPECT_EQ(reg(R_T1), 255u);
      log.push_back("marker " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_T2)) + " " + std::to_string(reg(R_T3)));
    });
    // The argument is logged as signed, so a halfword 0xFFFE shows as -2. The result is read from
    // the fixture at call time, which lets a test change it after SetUp.
    fake_fn(eb::equip_value_compute::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      log.push_back("level " + std::to_string(static_cast<s32>(reg(R_A1))));
      reg(R_V0) = level;
    });
    // Three x, y pairs, one per placement: (100, 200), (300, 210) and (400, 220).
    const u16 places[6] = {100, 200, 300, 210, 400, 220};
    for (u32 i = 0; i < 6; ++i) psp_store_u16(0x0893B5EC + 2 * i, places[i]);
    for (u32 m = 0; m < 3; ++m) {
      // One 10-byte record per marker: x and y for a nonzero camera byte, x and y for a zero one,
      // then the sprite. The second x is negative, so -30 is logged as 65506.
      const u32 r = 0x0893B5B4 + 10 * m;
      psp_store_u16(r + 0, 10 + m);
      psp_store_u16(r + 2, 20 + m);
      psp_store_u16(r + 4, static_cast<u16>(-30 - static_cast<s32>(m)));
      psp_store_u16(r + 6, 40 + m);
      psp_store_u16(r + 8, 500 + m);
    }
    // Each entry holds 600 plus its own index, so a logged x tells which entry was read.
    for (u32 i = 0; i < 12; ++i) psp_store_u16(0x0893B5D4 + 2 * i, 600 + i);
  }
  void row(u32 placement, u32 cap, u32 loaded) {
    psp_store_u8(CHAR + 1661, cap);
    psp_store_u8(CHAR + 1660, loaded);
    reg(R_A0) = CTX;
    reg(R_A1) = placement;
    call(eb::hud_rounds_row_draw::address);
  }
  void marker(u32 m, u32 frame = 0) {
    psp_store_u32(WA + 0xF7A554, frame);
    reg(R_A0) = CTX;
    reg(R_A1) = m;
    call(eb::hud_blink_marker_draw::address);
  }

  std::vector<std::string> log;
  u32 level = 1;
};

TEST_F(LoadPanelTest, RowFillsTheLoadedPlacesFirst) {
  // Placement 0x100 draws at placement 0's position, so only the low byte of the argument counts.
  row(0x100, 5, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"place 100 200 255 255 255 29", "place 108 200 255 255 255 29",
                                           "place 116 200 255 255 255 30", "place 124 200 255 255 255 30",
                                           "place 132 200 255 255 255 30"}));
  struct Case {
    u32 cap, loaded, filled, empty;
  };
  // Loaded is capped by the number of places: 7 loaded in 5 places draws 5 filled, and no places
  // draws nothing even with 3 loaded.
  const Case cases[] = {{5, 0, 0, 5}, {5, 7, 5, 0}, {0, 3, 0, 0}, {3, 3, 3, 0}, {1, 0, 0, 1}};
  for (const Case& c : cases) {
    log.clear();
    row(0, c.cap, c.loaded);
    u32 filled = 0, empty = 0;
    // Sprite 29 is a filled place and 30 an empty one, and the sprite ends each entry, so the last
    // digit tells them apart.
    for (const auto& s : log) (s.back() == '9' ? filled : empty) += 1;
    EXPECT_EQ(filled, c.filled) << c.cap << " " << c.loaded;
    EXPECT_EQ(empty, c.empty) << c.cap << " " << c.loaded;
  }
}

TEST_F(LoadPanelTest, RowPlacements) {
  row(1, 6, 6);
  ASSERT_EQ(log.size(), 6u);
  // Placement 1 keeps the row centred on x 348: six places 8 apart start at 324, and the single
  // place in PanelChoosesTheMarker starts at 344.
  EXPECT_EQ(log[0], "place 324 210 255 255 255 29");
  EXPECT_EQ(log[5], "place 364 210 255 255 255 29");
  log.clear();
  psp_store_u16(CHAR + 4338, 0xFFFE);
  // Nonzero as a word but zero in its low byte; the red tint expected below fits a test of that
  // byte alone.
  level = 0x100;
  row(2, 1, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"level -2", "place 400 220 255 0 0 30"}));
  log.clear();
  level = 3;
  // The level is asked for even when there are no places to draw.
  row(2, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"level -2"}));
  log.clear();
  // An out-of-range placement falls back to the first pair and asks for no level.
  row(7, 1, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"place 100 200 255 255 255 29"}));
  // x wraps as a halfword.
  log.clear();
  psp_store_u16(0x0893B5EC, 0xFFFC);
  row(0, 2, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"place 65532 200 255 255 255 29", "place 4 200 255 255 255 29"}));
}

TEST_F(LoadPanelTest, MarkerPlacementsAndLayoutTable) {
  struct Case {
    u32 camera, kind, layout, m;
    std::string expect;
  };
  // With the camera byte nonzero the layout is ignored, and kind 9 moves x right by 56, from 10 to
  // 66. With it zero, layouts 2 to 5 take x from the table at 3 * (layout - 2) + m, so layout 5
  // with marker 2 reads entry 11, 611. Other layouts keep the record's x; y comes from the record
  // either way.
  const Case cases[] = {
      {1, 1, 3, 2, "marker 12 22 159 502"},  {0xFF, 9, 3, 0, "marker 66 20 159 500"},
      {0, 9, 0, 0, "marker 65506 40 159 500"}, {0, 1, 1, 1, "marker 65505 41 159 501"},
      {0, 1, 2, 1, "marker 601 41 159 501"},   {0, 1, 5, 2, "marker 611 42 159 502"},
      {0, 1, 6, 2, "marker 65504 42 159 502"}, {0, 1, 0xFFFFFFFF, 0, "marker 65506 40 159 500"},
  };
  for (const Case& c : cases) {
    log.clear();
    psp_store_u8(CTX + 1403, c.camera);
    psp_store_u8(CHAR + 488, c.kind);
    psp_store_u32(WA + 0xF7A574, c.layout);
    // Frame 0x40 is a whole number of 32-frame cycles, so alpha stays at its middle value, 159.
    marker(c.m, 0x40);
    EXPECT_EQ(log, (std::vector<std::string>{c.expect})) << c.camera << " " << c.layout << " " << c.m;
  }
}

TEST_F(LoadPanelTest, MarkerBlinksOverThirtyTwoFrames) {
  psp_store_u8(CTX + 1403, 1);
  struct Case {
    u32 frame, alpha;
  };
  // The values fit 159 plus 96 times the sine, with the product truncated before the addition: at
  // frame 4 it is 67.88, giving 159 + 67 = 226, and at frame 20 it gives 159 - 67 = 92.
  const Case cases[] = {{0, 159}, {16, 159}, {32, 159}, {4, 226}, {36, 226}, {20, 92}};
  for (const Case& c : cases) {
    log.clear();
    marker(0, c.frame);
    EXPECT_EQ(log, (std::vector<std::string>{"marker 10 20 " + std::to_string(c.alpha) + " 500"})) << c.frame;
    // The radians stay in the routine's 48-byte frame.
    const f32 radians = static_cast<f32>((c.frame & 31) * 2048) * std::bit_cast<f32>(0x38C90FDBu);
    // Compared bit for bit, and read before another guest call can reuse that stack. The factor is
    // 2 pi / 65536, so frame 4 gives 8192 steps, an eighth of a turn.
    EXPECT_EQ(psp_load_u32(STACK_TOP - 48 + 20), std::bit_cast<u32>(radians)) << c.frame;
  }
  log.clear();
  marker(0, 8);
  marker(0, 24);
  ASSERT_EQ(log.size(), 2u);
  // Brightest and faintest within the sine's last bit.
  EXPECT_TRUE(log[0] == "marker 10 20 255 500" || log[0] == "marker 10 20 254 500") << log[0];
  EXPECT_TRUE(log[1] == "marker 10 20 63 500" || log[1] == "marker 10 20 64 500") << log[1];
}

TEST_F(LoadPanelTest, PanelChoosesTheMarker) {
  u32 value = 0;
  // Captures a local by reference, so this fake must not be called after the test body ends.
  fake_fn(eb::player_state_value_get::address, [this, &value] {
    EXPECT_EQ(reg(R_A0), CHAR);
    EXPECT_EQ(reg(R_A1), 0x77u);
    EXPECT_EQ(reg(R_A2), 1u);
    reg(R_V0) = value;
  });
  psp_store_u8(CHAR + 1670, 0x77);
  psp_store_u8(CTX + 1403, 1);
  psp_store_u8(CHAR + 1661, 1);
  struct Case {
    const char* what;
    u32 load_row, flags, value, action, loaded;
    std::vector<std::string> log;
  };
  // Without a row, marker 2 needs flag 8 and a value whose second byte is set: 0x100 draws it,
  // 0x100FF does not. With a row, actions 1404, 1422 and 1423 give marker 1 whatever the flag or
  // load, while 1405 does not count. Otherwise marker 0 needs an empty load and flag 8; 0xF7 sets
  // every other bit of that byte to show it.
  const Case cases[] = {
      {"no row, no flag", 0, 0, 3, 0, 0, {}},
      {"no row, nothing", 0, 8, 0x100FF, 0, 0, {}},
      {"no row, value", 0, 8, 0x100, 0, 0, {"marker 12 22 159 502"}},
      {"action", 1, 0, 0, 1404, 0, {"place 100 200 255 255 255 30", "marker 11 21 159 501"}},
      {"action 1422", 0xFFFF, 8, 0, 1422, 0, {"place 100 200 255 255 255 30", "marker 11 21 159 501"}},
      {"action 1423", 1, 8, 0, 1423, 1, {"place 100 200 255 255 255 29", "marker 11 21 159 501"}},
      {"empty", 1, 8, 0, 1405, 0, {"place 100 200 255 255 255 30", "marker 10 20 159 500"}},
      {"empty without flag", 1, 0xF7, 0, 0, 0, {"place 100 200 255 255 255 30"}},
      {"loaded", 1, 8, 0, 0, 1, {"place 100 200 255 255 255 29"}},
  };
  for (const Case& c : cases) {
    log.clear();
    psp_store_u16(CHAR + 1606, c.load_row);
    psp_store_u32(CHAR + 1040, c.flags);
    value = c.value;
    psp_store_u16(CHAR + 804, c.action);
    psp_store_u8(CHAR + 1660, c.loaded);
    // Holds the blink at frame 0, so every expected marker has alpha 159.
    psp_store_u32(WA + 0xF7A554, 0);
    reg(R_A0) = CTX;
    call(eb::hud_rounds_panel_draw::address);
    EXPECT_EQ(log, c.log) << c.what;
  }
  // Placement B of the row while the camera state is 0.
  log.clear();
  psp_store_u8(CTX + 1403, 0);
  psp_store_u16(CHAR + 1606, 1);
  psp_store_u32(CHAR + 1040, 0);
  psp_store_u16(CHAR + 804, 0);
  psp_store_u8(CHAR + 1660, 1);
  reg(R_A0) = CTX;
  call(eb::hud_rounds_panel_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"place 344 210 255 255 255 29"}));
}

}  // namespace
