// The party list: who is listed and where, the chime rings and the texture filter; a plate's bar,
// class icon, hit-point bar, name (and the damage-numbers mod's patch site), target and companion
// marks and the status icon's cycle; the effect icon's cycle and tint; the three-piece bars; and
// the overhead names' window and centring.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

constexpr u32 CTX = 0x08A00000, GS = 0x08A20000, TS = 0x08A58000, WA = 0x08000000, PM = 0x08A70000;
constexpr u32 CHARS = 0x08A40000, MONSTERS = 0x08A78000, SLOTS = 0x08A7C000, CAM = 0x08A74000, NAMES = 0x08A30000;

u32 ch(u32 n) { return CHARS + 0x2000 * n; }

class PartyTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x08A631A8, TS);
    psp_store_u32(0x08A631A0, WA);
    psp_store_u32(0x09A4F0C4, PM);
    psp_store_u32(0x09C121B0, SLOTS);
    psp_store_u32(0x089CBBE4, CAM);
    psp_store_u32(0x09A0B544, NAMES);
    psp_store_u32(0x089CBBEC, CTX);
    const auto logged = [this](const std::string& name, std::vector<int> regs, int stack = 0) {
      return [this, name, regs, stack] {
        std::string s = name;
        for (int r : regs) s += " " + std::to_string(static_cast<s32>(reg(r)));
        for (int i = 0; i < stack; ++i) s += " " + std::to_string(static_cast<s32>(psp_load_u32(reg(R_SP) + 4 * i)));
        log.push_back(s);
      };
    };
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PM);
      reg(R_V0) = reg(R_A1) < 4 ? table[reg(R_A1)] : 0;
    });
    fake_fn(eb::ge_texfilter_emit::address, logged("filter", {R_A1}));
    fake_fn(eb::ui_sprite_draw_tinted::address, logged("tinted", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}, 3));
    psp_store_float(0x0893B640, 16.0f);  // the chime rings' scale
    fake_fn(eb::ui_sprite_draw::address, logged("sprite", {R_A0, R_A1, R_A2, R_A3}));
    fake_fn(eb::ui_sprite_draw_scaled::address, logged("scaled", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}));
    fake_fn(eb::ui_sprite_draw_scaled_rgb::address, logged("rgba", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}));
    fake_fn(eb::ui_sprite_draw_rgb_stackidx::address, logged("rgbidx", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}, 2));
    fake_fn(eb::ui_fill_rect::address, logged("fill", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}));
    fake_fn(eb::text_set_attr_302::address, logged("attr302", {R_A1}));
    fake_fn(eb::text_set_attr_pair::address, logged("pair", {R_A1, R_A2}));
    fake_fn(eb::text_set_position::address, logged("pos", {R_A1, R_A2}));
    fake_fn(eb::text_printf_here::address, logged("printf", {R_A1, R_A2}));
    fake_fn(eb::player_name_text_put::address, logged("name", {R_A0, R_A1}));
    fake_fn(eb::actor_effect_bits_get::address, [this] {
      effects_of = reg(R_A0);
      reg(R_V0) = effects;
    });
    for (u32 i = 0; i < 4; ++i) {
      psp_store_u8(0x0893ABAC + 4 * i, 10 + i);
      psp_store_u8(0x0893ABAC + 4 * i + 1, 20 + i);
      psp_store_u8(0x0893ABAC + 4 * i + 2, 30 + i);
    }
    for (u32 i = 0; i < 4; ++i) psp_store_u16(CTX + 1388 + 2 * i, 0xFFFF);
    // The plate's layout (bar width 100; icon +5; name +40, +3; hit points +60, +9, width 30;
    // marks +70, +1; status icon +90) and tables.
    const u16 layout[] = {100, 0, 5, 40, 3, 60, 9, 30, 70, 1, 90};
    for (u32 i = 0; i < 11; ++i) psp_store_u16(0x0893B594 + 2 * i, layout[i]);
    for (u32 k = 0; k < 16; ++k) psp_store_u16(0x0893AE68 + 2 * k, 300 + k);
    for (u32 i = 0; i < 13; ++i) psp_store_u16(0x0893ABEC + 2 * i, 400 + i);
    for (u32 i = 0; i < 19; ++i) psp_store_u16(0x0893AC08 + 2 * i, 600 + i);
    psp_store_u16(0x0893AC08 + 2 * 15, 485);
    psp_store_u8(0x0893B5AC + 1, 7);
    psp_store_u8(0x0893AA5C + 28, 1);
    psp_store_u8(0x0893AA5C + 29, 2);
    psp_store_u8(0x0893AA5C + 30, 3);
    // The plate bar's cap sizes: sprite 13 (width 6, height 12), sprite 15 (width 4).
    psp_store_u16(0x089391A8 + 12 * 13 + 4, 6);
    psp_store_u16(0x089391A8 + 12 * 13 + 6, 12);
    psp_store_u16(0x089391A8 + 12 * 15 + 4, 4);
  }
  void add_player(u32 slot, u32 number, u32 kind = 0, bool present = true) {
    table[slot] = ch(slot);
    psp_store_u32(ch(slot) + 4, 3);
    psp_store_u16(ch(slot) + 486, number);
    psp_store_u8(ch(slot) + 488, kind);
    psp_store_u8(GS + 48 + 140 * slot, present ? 1 : 0);
  }
  void run(u32 address) {
    log.clear();
    reg(R_A0) = CTX;
    call(address);
  }
  static std::string s(s32 v) { return std::to_string(v); }
  std::vector<std::string> only(const std::string& prefix) const {
    std::vector<std::string> v;
    for (const auto& e : log) {
      if (e.rfind(prefix, 0) == 0) v.push_back(e);
    }
    return v;
  }

  std::vector<std::string> log;
  u32 table[4] = {0, 0, 0, 0};
  u32 effects = 0, effects_of = 0;
};

// --- the list ---

// The plates (translated) are seen through their frame bars and their name calls.
class PartyListTest : public PartyTest {
 protected:
  std::vector<std::string> plates() const {
    std::vector<std::string> v;
    std::string y;
    for (const auto& e : log) {
      if (e.rfind("rgba 8 ", 0) == 0 && e.size() > 3 && e.substr(e.size() - 3) == " 13") {
        y = e.substr(7, e.find(' ', 7) - 7);
      } else if (e.rfind("name ", 0) == 0) {
        const u32 member = static_cast<u32>(std::stol(e.substr(e.rfind(' ') + 1)));
        v.push_back("plate " + s(static_cast<s32>((member - CHARS) / 0x2000)) + " 8 " + y);
      } else if (e.rfind("printf ", 0) == 0) {
        v.push_back("plate companion 8 " + y);
      }
    }
    return v;
  }
  std::vector<std::string> calls_but_plates() const {
    std::vector<std::string> v;
    for (const auto& e : log) {
      // A ring (translated) is seen through its first quarter (mirror code 5).
      if (e.rfind("filter", 0) == 0 || (e.rfind("tinted", 0) == 0 && e.substr(e.size() - 2) == " 5")) v.push_back(e);
    }
    return v;
  }
};

TEST_F(PartyListTest, MembersLocalFirstThenPresentSlotsPacked) {
  struct Case {
    std::vector<u32> slots;  // listed besides the local slot 1, by slot
    std::vector<std::string> plates;
  };
  // Slot 1 is local; slot 0 absent unless kind 12; slot 2 inactive; slot 3 present.
  psp_store_u8(GS + 40, 1);
  add_player(1, 1);
  psp_store_u32(CTX + 1328, ch(1));
  add_player(0, 0, 3, false);
  add_player(2, 2);
  psp_store_u32(ch(2) + 4, 2);
  add_player(3, 3);
  run(eb::hud_party_list_draw::address);
  EXPECT_EQ(plates(), (std::vector<std::string>{"plate 1 8 56", "plate 3 8 76"}));
  EXPECT_EQ(calls_but_plates(), (std::vector<std::string>{"filter 1", "filter 0"}));
  // The companion is listed though its slot byte is 0; a missing character is skipped.
  psp_store_u8(ch(0) + 488, 12);
  table[3] = 0;
  run(eb::hud_party_list_draw::address);
  EXPECT_EQ(plates(), (std::vector<std::string>{"plate 1 8 56", "plate companion 8 76"}));
  // Solo play.
  table[0] = 0;
  run(eb::hud_party_list_draw::address);
  EXPECT_EQ(plates(), (std::vector<std::string>{"plate 1 8 56"}));
  EXPECT_EQ(calls_but_plates(), (std::vector<std::string>{"filter 1", "filter 0"}));
  // Hidden: nothing, the filter untouched.
  psp_store_u32(CTX + 4500, 0x20);
  run(eb::hud_party_list_draw::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(PartyListTest, AFifthMemberIsNeverListed) {
  // A local slot of 4 lets every slot through: the list stops at four.
  psp_store_u8(GS + 40, 4);
  for (u32 i = 0; i < 4; ++i) add_player(i, i);
  psp_store_u32(CTX + 1328, ch(0));
  run(eb::hud_party_list_draw::address);
  EXPECT_EQ(plates(), (std::vector<std::string>{"plate 0 8 56", "plate 0 8 76", "plate 1 8 96", "plate 2 8 116"}));
}

TEST_F(PartyListTest, ChimeRingsByTheMembersTimers) {
  psp_store_u8(GS + 40, 0);
  add_player(0, 0);
  psp_store_u32(CTX + 1328, ch(0));
  add_player(2, 6);  // player number 6: its colour is entry 2, its timer +1388 + 12
  add_player(3, 3);
  psp_store_u16(CTX + 1388, 0);
  psp_store_u16(CTX + 1388 + 12, 55);
  psp_store_u16(CTX + 1388 + 6, 0x8000);
  run(eb::hud_party_list_draw::address);
  EXPECT_EQ(plates(), (std::vector<std::string>{"plate 0 8 56", "plate 2 8 76", "plate 3 8 96"}));
  // Timer 0 at row 0: stage 25 (side 4, opaque) in player 0's colour; timer 55 at row 1: stage
  // 10 (side 11, alpha 161) in the colour of player number 6 (entry 2).
  EXPECT_EQ(calls_but_plates(), (std::vector<std::string>{"filter 1", "tinted 10 60 4 4 10 20 30 255 126 5",
                                                        "tinted 3 73 11 11 12 22 32 161 126 5", "filter 0"}));
}

// --- a plate ---

class PlateTest : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    psp_store_u8(GS + 40, 0);
    add_player(1, 1, 2);
    psp_store_u16(ch(1) + 740, 50);
    psp_store_u16(ch(1) + 1054, 100);
    for (u32 i = 0; i < 20; ++i) psp_store_u32(SLOTS + 0x1220 + 4 * i, 0);
  }
  void plate(u32 member, u32 x = 8, u32 y = 76) {
    log.clear();
    reg(R_A0) = CTX;
    reg(R_A1) = member;
    reg(R_A2) = x;
    reg(R_A3) = y;
    call(eb::hud_party_plate_draw::address);
  }
  u32 monster(u32 slot) {
    const u32 m = MONSTERS + 0x800 * slot;
    psp_store_u32(SLOTS + 0x1220 + 4 * slot, m);
    psp_store_u32(m + 4, 1);
    return m;
  }
};

TEST_F(PlateTest, OtherPlayersPlate) {
  psp_store_u32(CTX + 1340 + 2, 0xFFFF);
  plate(ch(1));
  const std::string cx = s(static_cast<s32>(CTX));
  // The bar: left cap, middle, right cap in white; the middle 100 - 6 - 4 wide.
  const std::vector<std::string> want = {
      "rgba 8 76 255 255 255 255 13",
      "rgbidx 14 76 90 12 255 255 255 255 14",
      "rgba 104 76 255 255 255 255 15",
      "scaled 13 76 11 21 31 302 0",
      "fill 68 85 15 2 48 255 48",  // (50 / 100) x 30 at (8 + 60, 76 + 9)
      "attr302 0",
      "pos 48 79",
      "pair 16 14",
      "name " + cx + " " + s(static_cast<s32>(ch(1))),
      "pair 14 14",
  };
  psp_store_u16(CTX + 1352 + 2, 5);
  plate(ch(1));
  EXPECT_EQ(log, want);
  EXPECT_EQ(psp_load_u16(CTX + 1352 + 2), 0xFFFFu);  // the effect icon ran (no effects)
}

TEST_F(PlateTest, HitPointBarWidths) {
  struct Case {
    s32 hp, max;
    s32 w;
  };
  const Case cases[] = {{50, 100, 15}, {1, 1000, 1}, {0, 100, 0}, {100, 100, 30}, {-5, 100, 0}, {5, 0, 0}, {200, 100, 30}, {99, 100, 29}};
  for (const Case& c : cases) {
    psp_store_u16(ch(1) + 740, static_cast<u16>(c.hp));
    psp_store_u16(ch(1) + 1054, static_cast<u16>(c.max));
    plate(ch(1));
    EXPECT_EQ(only("fill"), (std::vector<std::string>{"fill 68 85 " + s(c.w) + " 2 48 255 48"})) << c.hp << " " << c.max;
  }
  // The local player's plate has none.
  add_player(0, 0);
  plate(ch(0));
  EXPECT_TRUE(only("fill").empty());
}

TEST_F(PlateTest, CompanionPlate) {
  add_player(2, 2, 12);
  const u32 c = ch(2);
  psp_store_u32(c + 4580, 1);
  psp_store_u16(c + 740, 50);
  const char name[] = "Pal%s";
  for (u32 i = 0; i < sizeof(name); ++i) psp_store_u8(GS + 0x6A210 + i, name[i]);
  struct Case {
    u32 frame;
    s32 hp;
    u32 name_attr, mark;
    bool grey;
    std::vector<std::string> marks;
  };
  const std::string cx = s(static_cast<s32>(CTX));
  const Case cases[] = {
      {4, 50, 0, 0, true, {}},
      {3, 50, 0, 0, false, {}},
      {12, 51, 0, 0, false, {}},
      {4, 50, 1, 0, false, {}},
      {4, 50, 0, 1, true, {"sprite " + cx + " 78 77 492"}},
      {0, 50, 0, 2, false, {"sprite " + cx + " 78 77 493"}},
  };
  for (const Case& k : cases) {
    psp_store_u32(WA + 0xF7A554, k.frame);
    psp_store_u16(c + 740, static_cast<u16>(k.hp));
    psp_store_u8(c + 5583, k.name_attr);
    psp_store_u8(c + 5582, k.mark);
    plate(c);
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], k.grey ? "rgba 8 76 96 96 96 255 524" : "rgba 8 76 255 255 255 255 13") << k.frame << " " << k.hp;
    EXPECT_EQ(log[3], "scaled 13 76 12 22 32 499 0");  // player 2's colour
    EXPECT_TRUE(only("fill").empty());
    std::vector<std::string> text = {"attr302 0", "pos 48 79"};
    if (k.name_attr == 1) text.push_back("attr302 10");
    text.push_back("printf " + s(0x089AD274) + " " + s(static_cast<s32>(GS + 0x6A210)));
    text.push_back("pair 14 14");
    EXPECT_EQ(std::vector<std::string>(log.begin() + 4, log.begin() + 4 + static_cast<long>(text.size())), text);
    EXPECT_TRUE(only("name").empty());
    EXPECT_EQ(only("sprite"), k.marks) << k.mark;
  }
  // The always-target byte shows the target mark with the companion's own mark.
  psp_store_u8(c + 1382, 1);
  psp_store_u8(c + 5582, 2);
  plate(c);
  EXPECT_EQ(only("sprite"), (std::vector<std::string>{"sprite " + cx + " 78 77 25", "sprite " + cx + " 78 77 493"}));
}

TEST_F(PlateTest, TargetMarkFromTheMonsterScan) {
  const std::string target = "sprite " + s(static_cast<s32>(CTX)) + " 78 77 25";
  psp_store_u16(ch(1) + 666, 7);
  struct Case {
    u32 kind, area, after, motion, h1290, h1292, target, b1209, active;
    bool shown;
  };
  const Case cases[] = {
      {3, 7, 0x2, 0, 0, 0, 0, 0, 1, true},      // after player 1 by its bit
      {3, 7, 0x1, 0, 0, 0, 0, 0, 1, false},     // after player 0
      {3, 8, 0x2, 0, 0, 0, 0, 0, 1, false},     // another area
      {15, 7, 0x2, 0, 0, 0, 0, 0, 1, false},
      {45, 7, 0x2, 0, 0, 0, 0, 0, 1, false},
      {3, 7, 0x2, 0, 0, 0, 0, 0, 0, false},     // inactive
      {3, 7, 0, 4, 1, 0, 1, 1, 1, true},        // targeting player 1 through its motion
      {3, 7, 0, 4, 1, 0, 2, 1, 1, false},
      {3, 7, 0, 0, 1, 0, 1, 1, 1, false},
      {3, 7, 0, 4, 2, 0, 1, 1, 1, false},
      {3, 7, 0, 4, 1, 1, 1, 1, 1, false},
      {3, 7, 0, 4, 1, 0, 1, 0, 1, false},
  };
  for (const Case& c : cases) {
    const u32 m = monster(19);
    psp_store_u32(m + 4, c.active);
    psp_store_u8(m + 488, c.kind);
    psp_store_u16(m + 666, c.area);
    psp_store_u8(m + 1210, c.after);
    psp_store_u32(m + 1592, c.motion);
    psp_store_u16(m + 1290, c.h1290);
    psp_store_u16(m + 1292, c.h1292);
    psp_store_u16(m + 1294, c.target);
    psp_store_u8(m + 1209, c.b1209);
    plate(ch(1));
    EXPECT_EQ(only("sprite " + s(static_cast<s32>(CTX)) + " 78 77 25").size(), c.shown ? 1u : 0u)
        << c.kind << " " << c.area << " " << c.after << " " << c.motion;
  }
}

TEST_F(PlateTest, StatusIconCycle) {
  // Bits 0 and 2: index 0 for 21 frames, index 2 for 21 frames, index 0 again.
  psp_store_u16(CTX + 1340 + 2, 0xFFFF);
  psp_store_u16(ch(1) + 1060, 0xE005);  // bits above the 13 are not looked at
  std::vector<u32> shown;
  for (int f = 0; f < 64; ++f) {
    plate(ch(1));
    const auto icons = only("sprite " + s(static_cast<s32>(CTX)) + " 98 77");
    ASSERT_EQ(icons.size(), 1u) << f;
    shown.push_back(static_cast<u32>(std::stoi(icons[0].substr(icons[0].rfind(' ') + 1))));
  }
  for (int f = 0; f < 64; ++f) EXPECT_EQ(shown[f], (f / 21) % 2 == 0 ? 400u : 402u) << f;
  // The shown bit drops: the next set bit at once, with a fresh 20.
  psp_store_u16(ch(1) + 1060, 0x0010);
  plate(ch(1));
  EXPECT_EQ(psp_load_u8(CTX + 1348 + 1), 4u);
  EXPECT_EQ(psp_load_u16(CTX + 1340 + 2), 20u);
  // An empty mask: idle, no icon; a later bit starts the search at bit 0.
  psp_store_u16(ch(1) + 1060, 0);
  plate(ch(1));
  EXPECT_EQ(psp_load_u16(CTX + 1340 + 2), 0xFFFFu);
  EXPECT_TRUE(only("sprite " + s(static_cast<s32>(CTX)) + " 98 77").empty());
  psp_store_u16(ch(1) + 1060, 0x1800);
  plate(ch(1));
  EXPECT_EQ(psp_load_u8(CTX + 1348 + 1), 11u);
  EXPECT_EQ(psp_load_u16(CTX + 1340 + 2), 20u);
  // A single bit stays on.
  psp_store_u16(ch(1) + 1060, 0x0800);
  for (int f = 0; f < 30; ++f) plate(ch(1));
  EXPECT_EQ(psp_load_u8(CTX + 1348 + 1), 11u);
  psp_store_u16(ch(1) + 1060, 0x1000);
  for (int f = 0; f < 30; ++f) plate(ch(1));
  EXPECT_EQ(psp_load_u8(CTX + 1348 + 1), 12u);
}

TEST_F(PlateTest, DamageNumbersModTakesTheNameCall) {
  // With the mod's jump at the site the name call goes to the mod, which comes back after it.
  psp_store_u32(0x08841DB4, 0x0A78C1D8);
  const std::string cx = s(static_cast<s32>(CTX));
  fake_fn(0x09E30760, [this, cx] {
    log.push_back("mod " + s(static_cast<s32>(reg(R_A0))) + " " + s(static_cast<s32>(reg(R_A1))));
    EXPECT_EQ(reg(R_S5), CTX);
    EXPECT_EQ(reg(R_S4), ch(1));
    psp_dispatch(0x08841DBC);  // the mod's jump back to the plate, which returns to its caller
  });
  plate(ch(1));
  EXPECT_TRUE(only("name").empty());
  const auto mod = only("mod");
  ASSERT_EQ(mod.size(), 1u);
  EXPECT_EQ(mod[0], "mod " + cx + " " + s(static_cast<s32>(ch(1))));
  EXPECT_EQ(log.back(), "pair 14 14");
}

// --- the effect icon ---

class EffectIconTest : public PartyTest {
 protected:
  void icon(u32 x = 8, u32 y = 76) {
    log.clear();
    reg(R_A0) = CTX;
    reg(R_A1) = ch(1);
    reg(R_A2) = x;
    reg(R_A3) = y;
    call(eb::hud_party_effect_icon_draw::address);
  }
  void SetUp() override {
    PartyTest::SetUp();
    psp_store_u16(ch(1) + 486, 1);
    psp_store_u16(CTX + 1352 + 2, 0xFFFF);
  }
};

TEST_F(EffectIconTest, CycleThroughTheSetBits) {
  effects = (1u << 3) | (1u << 15);
  std::vector<std::string> shown;
  for (int f = 0; f < 50; ++f) {
    icon();
    EXPECT_EQ(effects_of, ch(1));
    ASSERT_EQ(log.size(), 1u);
    shown.push_back(log[0]);
  }
  const std::string three = "sprite " + s(static_cast<s32>(CTX)) + " 128 76 603";
  const std::string fifteen = "scaled 128 76 1 2 3 485 0";  // sprite 485 in colour 7
  for (int f = 0; f < 50; ++f) EXPECT_EQ(shown[f], (f / 21) % 2 == 0 ? three : fifteen) << f;
  // Empty: idle, nothing drawn; the next word starts at bit 0.
  effects = 0;
  icon();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u16(CTX + 1352 + 2), 0xFFFFu);
  effects = 1u << 18 | 1u << 1;
  icon();
  EXPECT_EQ(psp_load_u8(CTX + 1360 + 1), 1u);
  // Only bits above 18: nothing chosen, the stored index drawn, the timer left at -1.
  psp_store_u16(CTX + 1352 + 2, 0xFFFF);
  psp_store_u8(CTX + 1360 + 1, 5);
  effects = 1u << 20;
  icon(0xFFF0);
  EXPECT_EQ(log, (std::vector<std::string>{"sprite " + s(static_cast<s32>(CTX)) + " 104 76 605"}));
  EXPECT_EQ(psp_load_u16(CTX + 1352 + 2), 0xFFFFu);
  // Showing with only high bits left: the advance finds nothing and keeps the index.
  psp_store_u16(CTX + 1352 + 2, 7);
  icon();
  EXPECT_EQ(psp_load_u8(CTX + 1360 + 1), 5u);
  EXPECT_EQ(psp_load_u16(CTX + 1352 + 2), 7u);
  // Wrap from 18 to 0.
  psp_store_u8(CTX + 1360 + 1, 18);
  psp_store_u16(CTX + 1352 + 2, 0);
  effects = 1u << 18 | 1u << 2;
  icon();
  EXPECT_EQ(psp_load_u8(CTX + 1360 + 1), 2u);
  EXPECT_EQ(psp_load_u16(CTX + 1352 + 2), 20u);
}

// --- the plate bars ---

TEST_F(PartyTest, PlateBarsCapsAndMiddle) {
  struct Case {
    u32 address, left, middle, right, total, alpha;
    s32 middle_w;
  };
  const Case cases[] = {
      {eb::hud_plate_bar_draw::address, 13, 14, 15, 100, 200, 90},
      {eb::hud_plate_bar_alt_draw::address, 524, 525, 526, 100, 0, 90},
      {eb::hud_plate_bar_draw::address, 13, 14, 15, 10, 0x1FF, 0},
      {eb::hud_plate_bar_draw::address, 13, 14, 15, 4, 255, -6},
  };
  for (const Case& c : cases) {
    log.clear();
    reg(R_A0) = CTX;
    reg(R_A1) = 0xFFFE;
    reg(R_A2) = 30;
    reg(R_A3) = c.total;
    reg(R_T0) = 1;
    reg(R_T1) = 2;
    reg(R_T2) = 3;
    reg(R_T3) = c.alpha;
    call(c.address);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "rgba 65534 30 1 2 3 255 " + s(static_cast<s32>(c.left)),
                       "rgbidx 4 30 " + s(c.middle_w) + " 12 1 2 3 " + s(static_cast<s32>(c.alpha & 0xFF)) + " " +
                           s(static_cast<s32>(c.middle)),
                       "rgba " + s(static_cast<s32>((0xFFFE + c.total - 4) & 0xFFFF)) + " 30 1 2 3 255 " +
                           s(static_cast<s32>(c.right)),
                   }))
        << c.total;
  }
}

// --- overhead names ---

class OverheadNamesTest : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    fake_fn(eb::actor_id666_matches_record::address, [this] { reg(R_V0) = psp_load_u16(reg(R_A0) + 666) == 7; });
    fake_fn(eb::camera_world_to_screen::address, [this] {
      EXPECT_EQ(reg(R_A0), CAM);
      const u32 in = reg(R_A2), out = reg(R_A1);
      EXPECT_EQ(psp_load_float(in + 12), 1.0f);
      // The character's x is the screen x, its y + 200 the screen y, its z the depth.
      psp_store_float(out, psp_load_float(in));
      psp_store_float(out + 4, psp_load_float(in + 4));
      psp_store_float(out + 12, psp_load_float(in + 8));
    });
    fake_fn(eb::wide_string_length::address, [this] {
      u32 n = 0;
      while (psp_load_u16(reg(R_A1) + 2 * n) != 0) ++n;
      reg(R_V0) = n;
    });
    fake_fn(eb::text_put_wide_at::address, [this] {
      EXPECT_EQ(reg(R_A0), TS);
      log.push_back("put " + s(static_cast<s32>(reg(R_A1))) + " " + s(static_cast<s32>(reg(R_A2))) + " " +
                    s(static_cast<s32>((reg(R_A3) - NAMES - 3016) / 200)));
    });
    psp_store_u8(GS + 40, 0);
    add_player(0, 0);
    for (u32 p = 0; p < 4; ++p) {
      for (u32 i = 0; i < 10; ++i) psp_store_u16(NAMES + 3016 + 200 * p + 2 * i, 'a' + i);
      psp_store_u16(NAMES + 3016 + 200 * p + 2 * (p + 2), 0);  // names of 2, 3, 4, 5 characters
    }
  }
  void place(u32 slot, f32 x, f32 y, f32 z, u32 area = 7) {
    psp_store_float(ch(slot) + 512, x);
    psp_store_float(ch(slot) + 516, y);
    psp_store_float(ch(slot) + 520, z);
    psp_store_u16(ch(slot) + 666, area);
  }
};

TEST_F(OverheadNamesTest, NamesOfOtherPlayersInTheWindow) {
  struct Case {
    f32 x, y, z;
    std::string put;  // empty: none
  };
  const Case cases[] = {
      {240.0f, -100.0f, 5.0f, "put 228 100 1"},  // 3 characters: 12 pixels left
      {240.9f, -100.9f, 5.0f, "put 228 99 1"},
      {240.0f, -100.0f, 0.0f, ""},
      {240.0f, -100.0f, -1.0f, ""},
      {562.0f, -100.0f, 5.0f, ""},
      {561.5f, -100.0f, 5.0f, "put 549 100 1"},
      {-50.0f, -100.0f, 5.0f, ""},
      {-49.0f, -100.0f, 5.0f, "put -61 100 1"},
      {240.0f, 72.0f, 5.0f, ""},
      {240.0f, -220.0f, 5.0f, ""},
      {240.0f, -219.5f, 5.0f, "put 228 -19 1"},
      // A NaN passes the window; it converts to 0x7FFFFFFF, whose low half less 12 is -13.
      {std::numeric_limits<f32>::quiet_NaN(), -100.0f, 5.0f, "put -13 100 1"},
  };
  add_player(1, 1);
  for (const Case& c : cases) {
    place(1, c.x, c.y, c.z);
    run(eb::hud_overhead_names_draw::address);
    std::vector<std::string> want = {"pair 16 14", "attr302 0"};
    if (!c.put.empty()) want.push_back(c.put);
    EXPECT_EQ(log, want) << c.x << " " << c.y << " " << c.z;
  }
}

TEST_F(OverheadNamesTest, WhoIsNamed) {
  add_player(1, 1);
  place(1, 100.0f, -100.0f, 5.0f);
  add_player(2, 2, 12);  // the companion
  place(2, 100.0f, -100.0f, 5.0f);
  add_player(3, 3);
  place(3, 100.0f, -100.0f, 5.0f, 8);  // another area
  place(0, 100.0f, -100.0f, 5.0f);      // the local player
  run(eb::hud_overhead_names_draw::address);
  EXPECT_EQ(only("put"), (std::vector<std::string>{"put 88 100 1"}));
  psp_store_u32(ch(1) + 4, 1);  // without bit 0x2
  run(eb::hud_overhead_names_draw::address);
  EXPECT_TRUE(only("put").empty());
  // Solo play: nothing.
  table[1] = table[2] = table[3] = 0;
  run(eb::hud_overhead_names_draw::address);
  EXPECT_TRUE(only("put").empty());
  // The callee-saved floats come back.
  EXPECT_EQ(guest_regs.f[20], guest_regs.f[20]);
}

}  // namespace
