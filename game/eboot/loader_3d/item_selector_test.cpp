// The item selector: what hides it, the count (its limit attribute) and the right-aligned name,
// the countdowns; the compact window with the gathering-node mod's patch site and the second
// selector's slot bar; the strip's scroll frame and settled strip by the number of selectable
// slots; the second-selector list, settled and half a row out of place; and the shared item
// box screen (closed, taking off, icons, the flying stack, the pick pulse, the status and
// description lines).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace {

namespace eb = game::eboot;

constexpr u32 CTX = 0x08A00000, GS = 0x08A20000, TS = 0x08A58000, CHAR = 0x08A60000, NAMES = 0x08B00000;
constexpr u32 POUCH = GS + 0x6AEA6, SWITCH = 0x08A70000;

std::string s(s32 v) { return std::to_string(v); }

class SelectorTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x08A631A8, TS);
    psp_store_u32(0x08A62C7C, SWITCH);
    psp_store_u32(CTX + 1328, CHAR);
    psp_store_u32(CHAR + 4, 1);
    const auto logged = [this](const std::string& name, std::vector<int> regs, int stack = 0) {
      return [this, name, regs, stack] {
        const bool text = name == "pair" || name == "attr" || name.rfind("printf", 0) == 0;
        if (name != "sprintf") {
          EXPECT_EQ(reg(R_A0), text ? TS : CTX) << name;
        }
        std::string e = name;
        for (int r : regs) e += " " + s(static_cast<s32>(reg(r)));
        for (int i = 0; i < stack; ++i) e += " " + s(static_cast<s32>(psp_load_u32(reg(R_SP) + 4 * i)));
        log.push_back(e);
      };
    };
    fake_fn(eb::pouch_slot_ptr::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      log.push_back("ptr " + s(static_cast<s32>(reg(R_A1))));
      reg(R_V0) = POUCH + 4 * (reg(R_A1) < 25 ? reg(R_A1) : 0);
    });
    fake_fn(eb::pouch_slot_item_data::address, [this] {
      reg(R_V0) = 0x0899D198 + 24 * psp_load_u16(POUCH + 4 * reg(R_A1));
    });
    fake_fn(eb::pouch_slot_selectable::address, [this] { reg(R_V0) = (selectable >> reg(R_A1)) & 1; });
    fake_fn(eb::pouch_neighbour_slot::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      reg(R_V0) = neighbour(reg(R_A1), reg(R_A2) != 0);
    });
    fake_fn(eb::player_state_value_get::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      const auto at = std::find(entries.begin(), entries.end(), reg(R_A1));
      if (at == entries.end()) {
        reg(R_V0) = 255;
        return;
      }
      const size_t i = static_cast<size_t>(at - entries.begin()), n = entries.size();
      reg(R_V0) = entries[reg(R_A2) == 0 ? (i + 1) % n : (i + n - 1) % n];
    });
    fake_fn(eb::text_set_attr_pair::address, logged("pair", {R_A1, R_A2}));
    fake_fn(eb::text_set_attr_302::address, logged("attr", {R_A1}));
    fake_fn(eb::text_printf::address, logged("printf", {R_A1, R_A2, R_A3, R_T0}));
    fake_fn(eb::text_printf_attr::address, logged("printf_attr", {R_A1, R_A2, R_A3, R_T0, R_T1}));
    fake_fn(eb::text_string_width::address, [this] { reg(R_V0) = 10; });
    fake_fn(eb::game_data_table1_record::address, [this] { reg(R_V0) = NAMES + reg(R_A1); });
    fake_fn(eb::game_data_table0_record::address, [this] { reg(R_V0) = NAMES + 0x10000 + reg(R_A1); });
    fake_fn(eb::sprintf::address, logged("sprintf", {R_A1, R_A2, R_A3}));
    fake_fn(eb::ui_sprite_draw::address, logged("sprite", {R_A1, R_A2, R_A3}));
    fake_fn(eb::ui_sprite_draw_tinted::address, logged("tinted", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}, 3));
    fake_fn(eb::ui_text_draw_style64::address, logged("box", {R_A1, R_A2, R_A3, R_T0, R_T1}));
    fake_fn(eb::ui_sprite_draw_at::address, logged("at", {R_A1, R_A2, R_A3, R_T0, R_T1}));
    fake_fn(eb::ui_sprite_draw_part::address, logged("part", {R_A1, R_A2, R_A3, R_T0}, 2));
    fake_fn(eb::item_icon_draw::address, logged("icon", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2}));
    fake_fn(eb::ui_sprite_draw_rgb::address, logged("rgb", {R_A1, R_A2, R_A3, R_T0}, 1));
    fake_fn(eb::ge_texfilter_emit::address, logged("filter", {R_A1}));
    for (u32 slot = 0; slot < 24; ++slot) {
      psp_store_u16(POUCH + 4 * slot, 100 + slot);
      psp_store_u16(POUCH + 4 * slot + 2, 1);
      psp_store_u8(0x0899D198 + 24 * (100 + slot) + 1, 6);  // labelled by the second selector
    }
  }
  // The next (previous) slot of the selectable set after `from`, cycling; 24 or more unchanged.
  u32 neighbour(u32 from, bool previous) const {
    if (from >= 24) return from;
    for (u32 k = 1; k <= 24; ++k) {
      const u32 slot = previous ? (from + 24 - k) % 24 : (from + k) % 24;
      if ((selectable >> slot) & 1) return slot;
    }
    return from;
  }
  void run(u32 address) {
    log.clear();
    reg(R_A0) = CTX;
    call(address);
  }
  std::vector<std::string> only(const std::string& prefix) const {
    std::vector<std::string> v;
    for (const auto& e : log) {
      if (e.rfind(prefix, 0) == 0) v.push_back(e);
    }
    return v;
  }

  std::vector<std::string> log;
  u32 selectable = 0;
  std::vector<u32> entries;
};

TEST_F(SelectorTest, HiddenSelectorLeavesTheCountdowns) {
  for (int k = 0; k < 3; ++k) {
    psp_store_u32(CTX + 4500, k == 0 ? 0x8 : 0);
    psp_store_u32(CHAR + 4, k == 1 ? 0 : 1);
    psp_store_u8(CTX + 1499, k == 2 ? 1 : 0);
    psp_store_u8(CTX + 1432, 2);
    psp_store_u8(CTX + 1434, 2);
    run(eb::hud_item_selector_draw::address);
    EXPECT_TRUE(log.empty()) << k;
    EXPECT_EQ(psp_load_u8(CTX + 1432), 2u);
    EXPECT_EQ(psp_load_u8(CTX + 1434), 2u);
  }
}

TEST_F(SelectorTest, CountAtItsLimitAndTheRightAlignedName) {
  psp_store_u16(0x0893B644, 300);
  psp_store_u16(0x0893B646, 0xFFF0);
  psp_store_u16(0x0893B648, 250);
  psp_store_u16(0x0893B64A, 200);
  psp_store_u16(CHAR + 1608, 3);
  selectable = 1u << 3;
  struct Case {
    s32 count;
    u32 limit;
    std::vector<std::string> count_text;
  };
  const std::string count_printf = "printf 250 200 " + s(0x0893B64C);
  const Case cases[] = {
      {5, 9, {"attr 0", count_printf + " 5"}},     {9, 9, {"attr 0", "attr 2", count_printf + " 9"}},
      {12, 9, {"attr 0", "attr 2", count_printf + " 12"}}, {5, 1, {"attr 0"}},
      {5, 0, {"attr 0"}},                         {0, 9, {"attr 0"}},
      {-3, 9, {"attr 0"}},                        {2, 2, {"attr 0", "attr 2", count_printf + " 2"}},
  };
  for (const Case& c : cases) {
    psp_store_u16(POUCH + 12 + 2, static_cast<u16>(c.count));
    psp_store_u8(0x0899D198 + 24 * 103 + 3, c.limit);
    run(eb::hud_item_selector_draw::address);
    std::vector<std::string> text;
    for (const auto& e : log) {
      if (e.rfind("attr", 0) == 0 || e.rfind("printf", 0) == 0 || e.rfind("pair", 0) == 0) text.push_back(e);
    }
    std::vector<std::string> want = {"pair 14 14"};
    want.insert(want.end(), c.count_text.begin(), c.count_text.end());
    // The name ends at 300: its width 10 x 14 / 4 = 35 to the left.
    want.push_back("attr 0");
    want.push_back("printf 265 -16 " + s(0x0893B650) + " " + s(static_cast<s32>(NAMES + 103)));
    EXPECT_EQ(text, want) << c.count << " " << c.limit;
  }
  // Not selectable: no text at all.
  selectable = 0;
  run(eb::hud_item_selector_draw::address);
  EXPECT_TRUE(only("printf").empty());
  EXPECT_TRUE(only("pair").empty());
}

TEST_F(SelectorTest, CountdownsStepOnDrawnFrames) {
  psp_store_u8(CTX + 1432, 2);
  psp_store_u8(CTX + 1434, 0x80);
  const u32 after[] = {1, 0, 0};
  for (u32 f : after) {
    run(eb::hud_item_selector_draw::address);
    EXPECT_EQ(psp_load_u8(CTX + 1432), f);
    EXPECT_EQ(psp_load_u8(CTX + 1434), 0x80u);
  }
}

TEST_F(SelectorTest, CompactWindowAndTheSecondSlotBar) {
  const u16 layout[] = {10, 20, 30, 40, 0, 0, 11, 21, 31, 41, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180};
  for (u32 i = 0; i < 24; ++i) psp_store_u16(0x0893B654 + 2 * i, layout[i]);
  psp_store_u16(CHAR + 1608, 2);
  selectable = 1u << 2;
  psp_store_u8(CHAR + 1652, 1);
  run(eb::hud_item_window_draw::address);
  const std::vector<std::string> start = {"box 10 20 30 40 255"};
  EXPECT_EQ(log.front(), start.front());
  // The plain bar's caps (sprites 33 and 35, translated), the icon frame, 417 and the marks.
  const std::vector<std::string> sprites = {"sprite 11 21 33",    "sprite 42 21 35", "sprite 50 60 36",
                                            "sprite 402 224 417", "sprite 70 82 53", "sprite 90 100 54"};
  EXPECT_EQ(only("sprite"), sprites);
  EXPECT_EQ(only("tinted"), (std::vector<std::string>{"tinted 358 224 24 16 255 255 255 255 417 1"}));
  EXPECT_EQ(only("icon"), (std::vector<std::string>{"icon 102 110 120 130 140 0"}));
  EXPECT_TRUE(only("rgb").empty());  // no second selector
  // A second selector: the slot bar, labelled only while +1606 is non-zero.
  psp_store_u8(CHAR + 1523, 1);
  psp_store_u8(CHAR + 1670, 5);
  run(eb::hud_item_window_draw::address);
  EXPECT_TRUE(only("pair").empty());
  const auto window_bar = only("rgb");
  // The bar is the empty slot's: as pouch_slot_bar_draw draws slot 255 there.
  log.clear();
  reg(R_A0) = CTX;
  reg(R_A1) = 150;
  reg(R_A2) = 160;
  reg(R_A3) = 170;
  reg(R_T0) = 180;
  reg(R_T1) = 255;
  call(eb::pouch_slot_bar_draw::address);
  EXPECT_EQ(window_bar, only("rgb"));
  EXPECT_FALSE(window_bar.empty());
  psp_store_u16(CHAR + 1606, 1);
  run(eb::hud_item_window_draw::address);
  EXPECT_EQ(only("pair"), (std::vector<std::string>{"pair 14 14"}));
  EXPECT_EQ(only("printf").size(), 1u);
  EXPECT_EQ(only("printf")[0].substr(0, 11).find("printf"), 0u);
}

// The window's two marks by the notice byte: only bit 0x1 raises mark 53 by 2; mark 54 never moves.
TEST_F(SelectorTest, WindowMarksByTheNoticeBit) {
  const u16 layout[] = {10, 20, 30, 40, 0, 0, 11, 21, 31, 41, 50, 60,
                        610, 120, 630, 140, 110, 120, 130, 140, 150, 160, 170, 180};
  for (u32 i = 0; i < 24; ++i) psp_store_u16(0x0893B654 + 2 * i, layout[i]);
  struct Case {
    u8 notice;
    std::vector<std::string> marks;
  };
  const Case cases[] = {
      {0x00, {"sprite 610 120 53", "sprite 630 140 54"}},
      {0x01, {"sprite 610 122 53", "sprite 630 140 54"}},
      {0xFE, {"sprite 610 120 53", "sprite 630 140 54"}},
      {0xFF, {"sprite 610 122 53", "sprite 630 140 54"}},
  };
  for (const Case& c : cases) {
    psp_store_u8(CHAR + PLAYER_CHARACTER_ITEM_NOTICE, c.notice);
    run(eb::hud_item_window_draw::address);
    std::vector<std::string> marks = only("sprite 610 ");
    for (const auto& e : only("sprite 630 ")) marks.push_back(e);
    EXPECT_EQ(marks, c.marks) << int(c.notice);
  }
}

TEST_F(SelectorTest, GatheringModTakesTheWindowsRest) {
  psp_store_u32(0x08845CE4, 0x0A790444);
  psp_store_u16(0x0893B668, 77);
  fake_fn(0x09E41110, [this] {
    log.push_back("mod");
    reg(R_A1) = psp_load_u16(0x0893B668);
    psp_dispatch(0x08845CEC);  // the mod's jump back
  });
  run(eb::hud_item_window_draw::address);
  const auto mod = std::find(log.begin(), log.end(), "mod");
  ASSERT_NE(mod, log.end());
  EXPECT_EQ(*(mod + 1), "sprite 77 0 36");
  EXPECT_EQ(calls(0x09E41110), 1u);
}

// --- the strip ---

class StripTest : public SelectorTest {
 protected:
  void SetUp() override {
    SelectorTest::SetUp();
    psp_store_u32(CHAR + 1556, 1);
    const u16 positions[] = {10, 40, 70, 100, 130, 160, 8, 9, 1};
    for (u32 i = 0; i < 9; ++i) psp_store_u16(0x0893B6D0 + 2 * i, positions[i]);
    psp_store_u16(0x0893B698, 200);  // Y
    psp_store_u16(0x0893B6B6, 2);    // DX
    psp_store_u16(0x0893B6BA, 3);    // DY
    const u16 settled[] = {20, 50, 110, 140};
    for (u32 i = 0; i < 4; ++i) psp_store_u16(0x0893B690 + 2 * i, settled[i]);
    psp_store_u16(0x089391A8 + 12 * 155 + 4, 29);
    psp_store_u16(0x089391A8 + 12 * 155 + 6, 30);
    // The count table: the continuations by the number of selectable slots.
    const u32 cases[] = {0x0884611c, 0x0884611c, 0x0884611c, 0x08846074, 0x08846060, 0x0884608c};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(0x08931188 + 4 * i, cases[i]);
  }
  // The selectable slots, for the selectable test and for the count (translated), which reads
  // the items' byte +1.
  void set_selectable(u32 mask) {
    selectable = mask;
    for (u32 slot = 0; slot < 24; ++slot) psp_store_u8(0x0899D198 + 24 * (100 + slot) + 1, (mask >> slot) & 1 ? 1 : 6);
  }
  // The slot whose icon a strip icon entry shows.
  std::vector<std::string> icons() const {
    std::vector<std::string> v;
    for (const auto& e : only("icon ")) {
      std::vector<s32> f;
      size_t at = 5;
      while (at < e.size()) {
        const size_t sp = e.find(' ', at);
        f.push_back(std::stoi(e.substr(at, sp == std::string::npos ? std::string::npos : sp - at)));
        at = sp == std::string::npos ? e.size() : sp + 1;
      }
      v.push_back(s(f[0] - 100) + "@" + s(f[1]));
    }
    return v;
  }
};

// The strip's list marks by the notice byte: bit 0x4 raises mark 53 by 2, bit 0x2 mark 50.
TEST_F(StripTest, ListMarksByTheNoticeBits) {
  psp_store_u16(LIST_MARK_53_X, 611);
  psp_store_u16(LIST_MARK_50_X, 633);
  psp_store_u16(LIST_MARKS_Y, 140);
  struct Case {
    u8 notice;
    std::vector<std::string> marks;
  };
  const Case cases[] = {
      {0x00, {"sprite 611 140 53", "sprite 633 140 50"}},
      {0x04, {"sprite 611 142 53", "sprite 633 140 50"}},
      {0x02, {"sprite 611 140 53", "sprite 633 142 50"}},
      {0xF9, {"sprite 611 140 53", "sprite 633 140 50"}},
      {0xFF, {"sprite 611 142 53", "sprite 633 142 50"}},
  };
  for (u8 second : {0, 1}) {
    psp_store_u8(CHAR + PLAYER_CHARACTER_GAUGE_FROZEN, second);
    for (const Case& c : cases) {
      psp_store_u8(CHAR + PLAYER_CHARACTER_ITEM_NOTICE, c.notice);
      run(eb::hud_item_strip_draw::address);
      std::vector<std::string> marks = only("sprite 611 ");
      for (const auto& e : only("sprite 633 ")) marks.push_back(e);
      EXPECT_EQ(marks, c.marks) << int(second) << " " << int(c.notice);
    }
  }
}

TEST_F(StripTest, ScrollFrameByTheSelectableCount) {
  struct Case {
    u32 selectable, cur, direction;
    std::vector<std::string> icons;  // slot @ x
  };
  psp_store_u8(CTX + 1432, 2);
  const Case cases[] = {
      // Nothing selectable and an empty current slot: empty frames only.
      {0, 5, 1, {}},
      // Two, the current one of them: forward current at 3, the other at 2; back mirrored.
      {(1u << 5) | (1u << 9), 5, 1, {"9@72", "5@102"}},
      {(1u << 5) | (1u << 9), 5, 0xFF, {"5@72", "9@102"}},
      // Seven: all six positions, the ends' cut icons included.
      {0x7Fu << 4, 7, 1, {"4@10", "9@163", "5@42", "6@72", "7@102", "8@132"}},
      // Current unselectable, forward: 3, 4 and 5 stay empty; 2 and 1 from its previous (the
      // count, 4 and the current one, reaches five), and with one more slot 0 too.
      {(1u << 2) | (1u << 3) | (1u << 4) | (1u << 8), 6, 1, {"3@42", "4@72"}},
      {(1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 8), 6, 1, {"2@10", "3@42", "4@72"}},
      // Five: positions 4, 1 and 5 after the current and its previous.
      {(1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6), 4, 1, {"6@163", "2@42", "3@72", "4@102", "5@132"}},
      // Four selectable, current selectable: positions 1 to 4.
      {(1u << 2) | (1u << 3) | (1u << 4) | (1u << 5), 4, 1, {"2@42", "3@72", "4@102", "5@132"}},
  };
  for (const Case& c : cases) {
    set_selectable(c.selectable);
    psp_store_u16(CHAR + 1608, c.cur);
    psp_store_u8(CTX + 1433, c.direction);
    run(eb::hud_item_strip_draw::address);
    EXPECT_EQ(icons(), c.icons) << std::hex << c.selectable << " " << c.cur;
    if (c.selectable == 0x7Fu << 4) {
      // The cut icons at both ends: their widths, heights and parts.
      const auto all = only("icon");
      EXPECT_EQ(all.front(), "icon 104 10 203 8 24 1");
      EXPECT_EQ(all[1], "icon 109 163 203 9 24 -1");
    }
    EXPECT_EQ(only("part"), (std::vector<std::string>{"part 10 200 14 30 0 155", "part 160 200 14 30 1 155"}));
    EXPECT_EQ(only("sprite 40 200").size() + only("sprite 70 200").size() + only("sprite 100 200").size() +
                  only("sprite 130 200").size(),
              4u);
  }
}

TEST_F(StripTest, SettledStripByTheSelectableCount) {
  struct Case {
    u32 selectable, cur;
    std::vector<std::string> icons;
  };
  const Case cases[] = {
      {0, 5, {}},
      {(1u << 5) | (1u << 9), 5, {"9@52", "5@0"}},
      {(1u << 5) | (1u << 9) | (1u << 11), 9, {"5@52", "11@112", "9@0"}},
      {0x7Fu << 4, 7, {"5@22", "9@142", "6@52", "8@112", "7@0"}},
      // Unselectable current: counted as one more, no middle icon.
      {(1u << 5) | (1u << 9), 7, {"5@52", "9@112"}},
  };
  for (const Case& c : cases) {
    set_selectable(c.selectable);
    psp_store_u16(CHAR + 1608, c.cur);
    run(eb::hud_item_strip_draw::address);
    EXPECT_EQ(icons(), c.icons) << std::hex << c.selectable;
    // The middle frame unfiltered.
    const auto middle = std::find(log.begin(), log.end(), "sprite 0 0 36");
    ASSERT_NE(middle, log.end());
    EXPECT_EQ(*(middle - 1), "filter 0");
    EXPECT_EQ(*(middle + 1), "filter 1");
  }
  // The box by the second selector.
  const u16 boxes[] = {1, 2, 3, 4};
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u16(0x0893B684 + 2 * i, boxes[i]);
    psp_store_u16(0x0893B6BC + 2 * i, 10 * boxes[i]);
  }
  run(eb::hud_item_strip_draw::address);
  EXPECT_EQ(only("box"), (std::vector<std::string>{"box 1 2 3 4 255"}));
  EXPECT_EQ(psp_load_u32(CTX + 1320) & 2, 0u);  // no list
  psp_store_u8(CHAR + 1523, 1);
  run(eb::hud_item_strip_draw::address);
  EXPECT_EQ(only("box"), (std::vector<std::string>{"box 10 20 30 40 255"}));
  EXPECT_EQ(psp_load_u32(CTX + 1320) & 2, 2u);
}

TEST_F(StripTest, SecondSelectorListSettledAndMoving) {
  psp_store_u8(CHAR + 1523, 1);
  psp_store_u16(0x0893B6C6, 50);  // Y1
  psp_store_u16(0x0893B6CC, 70);  // Y2
  psp_store_u16(0x0893B6CE, 90);  // Y3
  psp_store_u16(0x0893B6CA, 20);  // H
  psp_store_u8(CHAR + 1670, 4);
  // The labels show which rows got an entry: their y (row y + 2).
  const auto labels = [this] {
    std::vector<std::string> v;
    for (const auto& e : only("printf ")) v.push_back(e.substr(e.find(' ', 7) + 1, e.find(' ', e.find(' ', 7) + 1) - e.find(' ', 7) - 1));
    return v;
  };
  struct Case {
    std::vector<u32> entries;
    u32 scroll, direction;
    std::vector<std::string> label_y;
  };
  const Case cases[] = {
      {{}, 0, 0, {}},
      // Settled: above (next) at Y1, below (previous) at Y3, the current at Y2.
      {{3, 4, 5}, 0, 0, {"52", "92", "72"}},
      // Two entries: the other only at the bottom.
      {{4, 5}, 0, 0, {"92", "72"}},
      // Moving forward: previous at the bottom half row, next above, next of next at the top.
      {{2, 3, 4, 5, 6}, 2, 1, {"102", "62", "52", "82"}},
      // Moving back: previous at R2, its previous at R3, next at R0, current at R1.
      {{2, 3, 4, 5, 6}, 2, 0xFF, {"82", "102", "52", "62"}},
  };
  for (const Case& c : cases) {
    entries = c.entries;
    psp_store_u8(CTX + 1434, c.scroll);
    psp_store_u8(CTX + 1435, c.direction);
    psp_store_u32(CTX + 1320, 0);
    run(eb::hud_item_strip_draw::address);
    EXPECT_EQ(labels(), c.label_y) << c.entries.size() << " " << c.scroll << " " << c.direction;
    EXPECT_EQ(psp_load_u32(CTX + 1320) & 2, 2u);
  }
  // The rows' bars ask for their slots after the last label: forward from 4, rows 6, 5, 4, 3.
  entries = {2, 3, 4, 5, 6};
  psp_store_u8(CTX + 1434, 2);
  psp_store_u8(CTX + 1435, 1);
  run(eb::hud_item_strip_draw::address);
  {
    std::vector<std::string> rows;
    for (const auto& e : log) {
      if (e.rfind("printf", 0) == 0) rows.clear();
      if (e.rfind("ptr ", 0) == 0) rows.push_back(e);
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"ptr 6", "ptr 5", "ptr 4", "ptr 3"}));
  }
  // The list is drawn with the scroll frame too.
  psp_store_u8(CTX + 1432, 2);
  psp_store_u32(CTX + 1320, 0);
  run(eb::hud_item_strip_draw::address);
  EXPECT_EQ(labels(), (std::vector<std::string>{"102", "62", "52", "82"}));
  EXPECT_EQ(psp_load_u32(CTX + 1320) & 2, 2u);
  psp_store_u8(CTX + 1432, 0);
  // The moving rows' cache: computed once, kept.
  EXPECT_EQ(psp_load_u8(0x089CBFF8), 1u);
  EXPECT_EQ(psp_load_u16(0x089CBFF0), 50u);
  EXPECT_EQ(psp_load_u16(0x089CBFF2), 60u);
  EXPECT_EQ(psp_load_u16(0x089CBFF4), 80u);
  EXPECT_EQ(psp_load_u16(0x089CBFF6), 100u);
  psp_store_u16(0x0893B6C6, 0);
  run(eb::hud_item_strip_draw::address);
  EXPECT_EQ(psp_load_u16(0x089CBFF0), 50u);
  // Entries with the current item: the neighbouring rows stay empty.
  psp_store_u16(POUCH + 4 * 5, 104);
  entries = {4, 5};
  psp_store_u8(CTX + 1434, 0);
  run(eb::hud_item_strip_draw::address);
  EXPECT_EQ(labels(), (std::vector<std::string>{"72"}));
}

// Moving back through the second selector's list: the labels' text attributes (the row the
// list leaves dimmed, 14/7) and the four bars at the moving rows' cached y, the outer two at
// half height.
TEST_F(StripTest, SecondSelectorMovingRowsAttributesAndBars) {
  psp_store_u8(CHAR + 1523, 1);
  psp_store_u16(0x0893B6C6, 50);  // Y1
  psp_store_u16(0x0893B6CC, 70);  // Y2
  psp_store_u16(0x0893B6CE, 90);  // Y3
  psp_store_u16(0x0893B6CA, 20);  // H
  psp_store_u8(CHAR + 1670, 4);
  entries = {2, 3, 4, 5, 6};
  psp_store_u8(CTX + 1434, 2);
  psp_store_u8(CTX + 1435, 0xFF);
  run(eb::hud_item_strip_draw::address);
  // previous (row 2, 14/14), its previous (row 3, 14/7), next (row 0, the attribute left), current (row 1, 14/14)
  const auto pairs = only("pair");
  ASSERT_GE(pairs.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(pairs.end() - 3, pairs.end()),
            (std::vector<std::string>{"pair 14 14", "pair 14 7", "pair 14 14"}));
  // The bars after the last label: y and height of each piece, consecutive repeats folded.
  size_t last_label = 0;
  for (size_t i = 0; i < log.size(); ++i) {
    if (log[i].rfind("printf", 0) == 0) last_label = i;
  }
  std::vector<std::string> bars;
  for (size_t i = last_label; i < log.size(); ++i) {
    if (log[i].rfind("at ", 0) != 0) continue;
    std::vector<std::string> f;
    for (size_t at = 0; at < log[i].size();) {
      const size_t sp = log[i].find(' ', at);
      f.push_back(log[i].substr(at, sp == std::string::npos ? std::string::npos : sp - at));
      at = sp == std::string::npos ? log[i].size() : sp + 1;
    }
    const std::string yh = f[2] + "/" + f[4];
    if (bars.empty() || bars.back() != yh) bars.push_back(yh);
  }
  // The cache: Y1, Y2 - H/2, Y3 - H/2, Y3 + H/2; heights H/2, H, H, H/2.
  EXPECT_EQ(bars, (std::vector<std::string>{"50/10", "60/20", "80/20", "100/10"}));
}

// --- the shared item box screen ---

class ItemBoxScreenTest : public SelectorTest {
 protected:
  void SetUp() override {
    SelectorTest::SetUp();
    psp_store_u32(CHAR + 1556, 0x2);
    fake_fn(eb::ui_text_line_draw::address, logged_title());
    fake_fn(eb::ui_fill_rect::address, [this] {
      // Every cell's background: a black 22 x 22 square at its place.
      EXPECT_EQ(reg(R_A1), 232 + 28 * (fills & 7));  // fills counts over the runs of a test
      EXPECT_EQ(reg(R_A2), 56 + 24 * ((fills & 31) >> 3));
      for (int r : {R_A3, R_T0}) EXPECT_EQ(reg(r), 22u);
      for (int r : {R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      ++fills;
    });
    fake_fn(eb::ui_glyph_table_get::address, [this] {
      EXPECT_EQ(reg(R_A2), 1u);
      reg(R_V0) = 1000 + reg(R_A1);
    });
    fake_fn(eb::ui_sprite_draw_rgb_stackidx::address, [this] {
      std::string e = "rgbidx";
      for (int r : {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}) e += " " + s(static_cast<s32>(reg(r)));
      log.push_back(e + " " + s(static_cast<s32>(psp_load_u32(reg(R_SP)))) + " " +
                    s(static_cast<s32>(psp_load_u32(reg(R_SP) + 4))));
    });
    fake_fn(eb::data_list_search_a::address, [this] { reg(R_V0) = room; });
    fake_fn(eb::pouch_count_item::address, [this] { reg(R_V0) = held; });
    fake_fn(eb::ui_info_panel_draw::address, [this] {
      log.push_back("panel " + s(static_cast<s32>(reg(R_A1))) + " " + s(static_cast<s32>(reg(R_A2))) + " " +
                    s(static_cast<s32>(reg(R_A3))));
    });
    for (u32 e = 0; e < 5; ++e) psp_store_u16(0x089AC854 + 2 * e, 900 + e);
    psp_store_u8(0x0893B704, 14);
    for (u32 n = 0; n < 32; ++n) {
      psp_store_u16(GS + 912 + 4 * n, n < 4 ? 200 + n : 0);
      psp_store_u16(GS + 912 + 4 * n + 2, 3);
    }
    for (u32 id = 200; id < 204; ++id) {
      psp_store_u8(0x0899D198 + 24 * id + 3, 10);
      psp_store_u8(0x0899D198 + 24 * id + 5, id - 190);
      psp_store_u8(0x0899D198 + 24 * id + 6, 2);
    }
    psp_store_u8(0x0893AA5C + 8, 11);
    psp_store_u8(0x0893AA5C + 9, 22);
    psp_store_u8(0x0893AA5C + 10, 33);
  }
  std::function<void()> logged_title() {
    return [this] {
      log.push_back("title " + s(static_cast<s32>(reg(R_A1))) + " " + s(static_cast<s32>(reg(R_A2))) + " " +
                    s(static_cast<s32>(reg(R_A3))));
    };
  }
  u32 fills = 0, room = 50, held = 0;
};

TEST_F(ItemBoxScreenTest, ClosedDrawsNothing) {
  psp_store_u32(CHAR + 1556, 0);
  run(eb::item_box_draw::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(fills, 0u);
}

TEST_F(ItemBoxScreenTest, CellsCursorAndLines) {
  psp_store_u32(GS + 1040, 1u << 1);  // cell 1 taken
  psp_store_u8(0x0899D198 + 24 * 202 + 5, 255);  // cell 2: no icon
  psp_store_u8(CHAR + 1373, 9);
  psp_store_u16(GS + 912 + 36, 201);
  psp_store_u16(GS + 912 + 38, 4);
  run(eb::item_box_draw::address);
  EXPECT_EQ(fills, 32u);
  EXPECT_EQ(log.front(), "title " + s(0x0893B6FC) + " " + s(static_cast<s32>(NAMES + 0x10000 + 900)) + " 255");
  EXPECT_EQ(only("rgb "), (std::vector<std::string>{"rgb 232 56 22 22 1010", "rgb 316 56 22 22 1013", "rgb 260 80 22 22 1011"}));
  EXPECT_EQ(only("at"), (std::vector<std::string>{"at 258 78 26 26 73"}));
  EXPECT_EQ(only("sprite"), (std::vector<std::string>{"sprite 235 153 28"}));
  // Cell 9 holds 4 of item 201, the pouch has room: no status, the description with its count.
  EXPECT_EQ(only("sprintf"), (std::vector<std::string>{"sprintf " + s(static_cast<s32>(NAMES + 0x10000 + 904)) + " " +
                                                       s(static_cast<s32>(NAMES + 201)) + " 4"}));
  const auto lines = only("printf_attr");
  ASSERT_EQ(lines.size(), 1u);
  // Right-aligned at 450: the width 10 times 14 halved.
  EXPECT_EQ(lines[0].rfind("printf_attr 380 156 0 " + s(0x0893B650) + " ", 0), 0u);
  EXPECT_EQ(log.back(), "panel 1 225 -1");
}

TEST_F(ItemBoxScreenTest, TakingOffShowsEveryCellTaken) {
  psp_store_u8(SWITCH + 301, 1);
  run(eb::item_box_draw::address);
  EXPECT_TRUE(only("rgb ").empty());
  EXPECT_EQ(only("printf_attr"), (std::vector<std::string>{"printf_attr 380 156 0 " + s(0x0893B650) + " " +
                                                           s(static_cast<s32>(NAMES))}));
  EXPECT_EQ(log.back(), "panel 1 24 -1");
}

TEST_F(ItemBoxScreenTest, FlyingStackAndPickPulse) {
  struct Case {
    u32 left, total, cell;
    std::string fly;
  };
  const Case cases[] = {
      {30, 30, 9, "rgbidx 260 80 22 22 11 22 33 255 1010"},   // on its cell, opaque
      {15, 30, 9, "rgbidx 246 115 22 22 11 22 33 220 1010"},  // half way, 57 x sqrt 15
      {1, 30, 0, "rgbidx 232 146 22 22 11 22 33 57 1010"},
  };
  for (const Case& c : cases) {
    psp_store_u8(CTX + 1441, c.left);
    psp_store_u8(CTX + 1442, c.total);
    psp_store_u8(CTX + 1443, c.cell);
    psp_store_u16(CTX + 1444, 200);
    run(eb::item_box_draw::address);
    EXPECT_EQ(only("rgbidx"), (std::vector<std::string>{c.fly})) << c.left;
  }
  psp_store_u8(CTX + 1441, 0);
  struct Pulse {
    u32 p;
    std::string frame;
  };
  const Pulse pulses[] = {
      {31, "rgbidx 256 76 32 32 255 255 255 250 73"},
      {1, "rgbidx 240 60 63 63 255 255 255 45 73"},
      {0x8000, ""},
      {0, ""},
  };
  psp_store_u8(CHAR + 1373, 9);
  for (const Pulse& c : pulses) {
    psp_store_u16(CTX + 1438, c.p);
    run(eb::item_box_draw::address);
    EXPECT_EQ(only("rgbidx"), c.frame.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.frame}) << c.p;
  }
}

TEST_F(ItemBoxScreenTest, StatusAndDescriptionRules) {
  struct Case {
    u32 room, held, limit;
    s32 count;
    s32 status;  // 0 none
    std::string sprintf_args;
  };
  const std::string name = s(static_cast<s32>(NAMES + 200));
  const Case cases[] = {
      {0xFFFF, 0, 10, 3, 1, s(static_cast<s32>(NAMES + 0x10000 + 904)) + " " + name + " 3"},
      {2, 0, 10, 3, 2, s(static_cast<s32>(NAMES + 0x10000 + 904)) + " " + name + " 3"},
      {3, 0, 10, 3, 0, s(static_cast<s32>(NAMES + 0x10000 + 904)) + " " + name + " 3"},
      {255, 1, 255, 3, 2, s(static_cast<s32>(NAMES + 0x10000 + 903)) + " " + name},
      {255, 0, 255, 3, 0, s(static_cast<s32>(NAMES + 0x10000 + 903)) + " " + name},
      {5, 0, 1, 3, 0, name},
  };
  psp_store_u8(CHAR + 1373, 0);
  for (const Case& c : cases) {
    room = c.room;
    held = c.held;
    psp_store_u8(0x0899D198 + 24 * 200 + 3, c.limit);
    psp_store_u16(GS + 912 + 2, static_cast<u16>(c.count));
    run(eb::item_box_draw::address);
    const auto status = only("printf_attr 232 178 2");
    if (c.status == 0) {
      EXPECT_TRUE(status.empty()) << c.room << " " << c.limit;
    } else {
      EXPECT_EQ(status, (std::vector<std::string>{"printf_attr 232 178 2 " + s(0x0893B650) + " " +
                                                  s(static_cast<s32>(NAMES + 0x10000 + 900 + c.status))}))
          << c.room;
    }
    const auto desc = only("sprintf");
    ASSERT_EQ(desc.size(), 1u);
    EXPECT_EQ(desc[0].substr(8, c.sprintf_args.size()), c.sprintf_args) << c.room << " " << c.limit;
  }
}

}  // namespace
