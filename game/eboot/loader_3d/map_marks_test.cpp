// The area map's marks: dots, monster markers (none, fixed and pulsing dots, turned icons) with
// their colour and hiding rules, player arrows with their rings, the ping rings' stages and the
// big ping, and the map sheet's rectangles in the display list (sections, alpha and opaque
// blocks, the buffer's capacity and the draw layer).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace gt = game::game_task;

// The bases are spaced so that the field offsets used below do not run into each other. WA is far
// from the field it serves: WA + 0xF7A554 is 0x08F7A554, still below GFX.
constexpr u32 CTX = 0x08A00000, GS = 0x08A20000, WA = 0x08000000, MON = 0x08A60000, GFX = 0x09000000;
constexpr u32 VTABLE = 0x08A68000, GREY_FN = 0x08A6C000, CHARACTER = 0x08A64000;

std::string s(s32 v) { return std::to_string(v); }

// Runs the guest drawing code against fakes that turn each draw call into one text line in log, so
// a test compares positions, colours and call order in one vector. The members grey, low and skill
// are the answers the fakes give; a test sets them before the call.
class MapMarksTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x08A631A0, WA);
    psp_store_u32(0x08A62C40, GFX);
    psp_store_u32(CTX + 1328, CHARACTER);
    psp_store_u32(MON, VTABLE);
    // The monster's first word points to its method table, so the colour code reaches the fake
    // through slot +68. Without both stores the indirect call would have no valid target.
    psp_store_u32(VTABLE + 68, GREY_FN);
    fake_fn(GREY_FN, [this] {
      EXPECT_EQ(reg(R_A0), MON);
      reg(R_V0) = grey;
    });
    fake_fn(gt::actor_hp_weak_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MON);
      reg(R_V0) = low;
    });
    fake_fn(eb::player_skill_value_get::address, [this] {
      EXPECT_EQ(reg(R_A0), CHARACTER);
      EXPECT_EQ(reg(R_A1), 90u);
      reg(R_V0) = skill;
    });
    // The first seven values come from a1 to t3 and the last two from the caller's stack, at sp
    // and sp + 4.
    fake_fn(eb::ui_sprite_draw_rgb_stackidx::address, [this] {
      std::string e = "rgbidx";
      for (int r : {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}) e += " " + s(static_cast<s32>(reg(r)));
      log.push_back(e + " " + s(static_cast<s32>(psp_load_u32(reg(R_SP)))) + " " +
                    s(static_cast<s32>(psp_load_u32(reg(R_SP) + 4))));
    });
    // a1 points to four corners of two signed halfwords each, in the order top left, bottom left,
    // top right, bottom right for an unturned sprite. They are read as signed, so corners left of
    // or above the screen print as negative numbers.
    fake_fn(eb::ui_sprite_draw_quad::address, [this] {
      std::string e = "quad";
      for (u32 i = 0; i < 4; ++i) {
        e += " " + s(static_cast<s16>(psp_load_u16(reg(R_A1) + 4 * i))) + "," +
             s(static_cast<s16>(psp_load_u16(reg(R_A1) + 4 * i + 2)));
      }
      for (int r : {R_A2, R_A3, R_T0, R_T1}) e += " " + s(static_cast<s32>(reg(r)));
      log.push_back(e);
    });
    fake_fn(eb::ui_sprite_draw_tinted::address, [this] {
      std::string e = "tinted";
      for (int r : {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}) e += " " + s(static_cast<s32>(reg(r)));
      for (u32 i = 0; i < 3; ++i) e += " " + s(static_cast<s32>(psp_load_u32(reg(R_SP) + 4 * i)));
      log.push_back(e);
    });
    fake_fn(eb::ge_texfilter_emit::address, [this] { log.push_back("filter " + s(static_cast<s32>(reg(R_A1)))); });
    // 0xFFFF is -1, an idle ring timer for slots 0 and 1. A 0 here would count as a running timer
    // and add four ring quarters to an arrow's log.
    psp_store_u16(CTX + 1388, 0xFFFF);
    psp_store_u16(CTX + 1390, 0xFFFF);
    // Numbering the sprites from 500 makes the table index readable in the log: 507 is entry 7 and
    // 511 is entry 11.
    for (u32 i = 0; i < 16; ++i) psp_store_u16(0x0893B620 + 2 * i, 500 + i);
    // This is colour entry 3, the one kind entry 0x93 selects. Its four bytes are also icon
    // entries 0 and 1 of the table filled above, so the store has to follow the loop; the icon
    // cases use entries 3, 7 and 11 only.
    psp_store_u32(0x0893B614 + 12, 0x40102030);
    // Each slot gets its own colour, so 11 21 31 in a log line can only come from slot 1.
    for (u32 p = 0; p < 4; ++p) {
      psp_store_u8(0x0893ABAC + 4 * p, 10 + p);
      psp_store_u8(0x0893ABAC + 4 * p + 1, 20 + p);
      psp_store_u8(0x0893ABAC + 4 * p + 2, 30 + p);
    }
    psp_store_float(0x0893B640, 16.0f);
  }
  // Fixes the monster's kind at 7 and changes that kind's table entry instead. The entry's top two
  // bits choose the marker: 0x93 has 10 and is a fixed dot, 0xC0 has 11 and is a pulsing dot, 3
  // has 00 and is an icon, while 0xFF as a whole means no marker.
  void kind_entry(u32 e) {
    psp_store_u8(MON + 488, 7);
    psp_store_u8(0x0893914C + 7, e);
  }
  void frame(u32 f) { psp_store_u32(WA + 0xF7A554, f); }
  // Clears the log first, so each call is compared alone. The floats go in f12 to f14, apart from
  // the integer arguments in a0 and a1.
  void icon(f32 x, f32 y, f32 scale) {
    log.clear();
    reg(R_A0) = CTX;
    reg(R_A1) = MON;
    guest_regs.f[12] = x;
    guest_regs.f[13] = y;
    guest_regs.f[14] = scale;
    call(eb::monster_map_icon_draw::address);
  }
  u32 colour() {
    reg(R_A0) = CTX;
    reg(R_A1) = MON;
    call(eb::monster_icon_colour_get::address);
    return reg(R_V0);
  }

  std::vector<std::string> log;
  u32 grey = 0, low = 0, skill = 0;
};

// The corner is the centre less the half side, truncated: 100.5 - 4 = 96.5 gives 96 and 50.25 - 4
// = 46.25 gives 46, with a side of 8. The colour word holds alpha in its top byte, then red, green
// and blue: 0x70C0C010 is logged as 192 192 16 112.
TEST_F(MapMarksTest, DotFromItsCentreAndHalfSide) {
  reg(R_A0) = CTX;
  reg(R_A1) = 0x70C0C010;
  guest_regs.f[12] = 100.5f;
  guest_regs.f[13] = 50.25f;
  guest_regs.f[14] = 4.0f;
  call(eb::map_dot_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"rgbidx 96 46 8 8 192 192 16 112 147"}));
}

TEST_F(MapMarksTest, ColourRules) {
  struct Case {
    u32 step, grey, low, skill, reveal, b1209, frame;
    u32 colour;
    u32 vcalls;
  };
  // Step 5 gives grey without the virtual call; otherwise that call comes first. Low together with
  // skill gives yellow even with +1209 at 1. Only the low byte of low counts, as 0x100 acts as 0.
  // The frame swings a channel both ways around its middle: the blue marker's green byte is 0x80
  // at frame 0, 0xB0 at 16 and 0x50 at 48.
  const Case cases[] = {
      {5, 1, 1, 1, 0, 1, 0, 0xD0808080, 0},    {5, 0, 0, 0, 0, 0, 64, 0xD0B0B0B0, 0},
      {0, 0x101, 0, 0, 0, 0, 0, 0xD0808080, 1}, {0, 0, 1, 1, 4, 1, 0, 0xFFF0F070, 1},
      {0, 0, 1, 1, 4, 1, 16, 0xFFF0F0A0, 1},  {0, 0, 1, 0, 0, 1, 0, 0xFFFA53DD, 1},
      {0, 0, 0, 0, 1, 1, 16, 0xFFFA89E3, 1},  {0, 0, 0, 0, 2, 1, 0, 0xFFF04800, 1},
      {0, 0, 0, 0, 3, 1, 4, 0xFFF08800, 1},   {0, 0, 0x100, 9, 2, 0, 0, 0xFF1080E0, 1},
      {0, 0, 0, 0, 5, 2, 16, 0xFF10B0E0, 1},  {0, 0, 0, 0, 2, 0, 48, 0xFF1050E0, 1},
  };
  for (const Case& c : cases) {
    // The call counter keeps growing through the loop, so each case checks the difference.
    const u32 before = calls(GREY_FN);
    psp_store_u8(MON + 664, c.step);
    grey = c.grey;
    low = c.low;
    skill = c.skill;
    psp_store_u8(CTX + 1511, c.reveal);
    psp_store_u8(MON + 1209, c.b1209);
    frame(c.frame);
    EXPECT_EQ(colour(), c.colour) << c.step << " " << c.grey << " " << c.low << " " << c.reveal << " " << c.frame;
    EXPECT_EQ(calls(GREY_FN) - before, c.vcalls);
  }
}

TEST_F(MapMarksTest, HidingRules) {
  // Answers 7 instead of 1 so that the kind 83 case at reveal 0 shows this result being returned
  // unchanged, not reduced to 0 or 1.
  fake_fn(0x09D296A8, [this] {
    EXPECT_EQ(reg(R_A0), MON);
    reg(R_V0) = 7;
  });
  fake_fn(0x09D1E6E0, [this] { reg(R_V0) = 1; });
  fake_fn(gt::family4_flag_1555_is_set::address, [this] { reg(R_V0) = 0; });
  struct Case {
    u32 kind, reveal, b1555, state, b1321, hidden;
  };
  const Case cases[] = {
      {59, 5, 0, 0, 0, 1}, {83, 4, 1, 0, 0, 0}, {7, 0, 1, 0, 0, 1},   {83, 0, 0, 0, 0, 7},
      {61, 0, 0, 0, 0, 0}, {84, 3, 0, 0, 0, 0}, {51, 0, 0, 0, 0, 0},  {43, 0, 0, 4, 0, 1},
      {14, 0, 0, 3, 0, 0}, {44, 0, 0, 4, 0, 1}, {26, 0, 0, 4, 0, 1},  {22, 0, 0, 0, 0, 1},
      {45, 0, 0, 0, 0xFF, 1}, {15, 0, 0, 0, 0, 0}, {7, 3, 0, 4, 1, 0},
  };
  for (const Case& c : cases) {
    psp_store_u8(MON + 488, c.kind);
    psp_store_u8(CTX + 1511, c.reveal);
    psp_store_u8(MON + 1555, c.b1555);
    psp_store_u8(MON + 640, c.state);
    psp_store_u8(MON + 1321, c.b1321);
    reg(R_A0) = CTX;
    reg(R_A1) = MON;
    call(eb::monster_icon_hidden_test::address);
    EXPECT_EQ(reg(R_V0), c.hidden) << c.kind << " " << c.reveal;
  }
  // This is the total over all fifteen cases, so a new row that reaches the flag test changes it
  // too.
  EXPECT_EQ(calls(gt::family4_flag_1555_is_set::address), 3u);
}

TEST_F(MapMarksTest, MarkerKinds) {
  // No marker: neither the colour nor the hiding test is asked.
  kind_entry(0xFF);
  icon(100.0f, 50.0f, 1.5f);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(calls(GREY_FN), 0u);
  // A fixed dot: 4 pixels whatever the scale, in its table colour.
  kind_entry(0x93);
  // The side stays 4 at scale 1.5, so the corner is 100 - 2 = 98 and 50 - 2 = 48.
  icon(100.0f, 50.0f, 1.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"rgbidx 98 48 4 4 16 32 48 64 147"}));
  // A pulsing dot: 8 x scale, in the marker colour (grey here), drawn though the kind hides.
  kind_entry(0xC0);
  // Step 5 selects the grey. At scale 1.5 the half side is 4 x 1.5 = 6, which puts the corner at
  // 94, 44 with a side of 12.
  psp_store_u8(MON + 664, 5);
  // Stays set for the icon block below, where it hides kind 7 as in the HidingRules row with the
  // same flag.
  psp_store_u8(MON + 1555, 1);
  icon(100.0f, 50.0f, 1.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"rgbidx 94 44 12 12 128 128 128 208 147"}));
  // An icon the hiding test leaves out.
  kind_entry(3);
  icon(100.0f, 50.0f, 1.0f);
  EXPECT_TRUE(log.empty());
}

TEST_F(MapMarksTest, IconsGenericBelowRevealTwoOwnAboveTurnedToTheFacing) {
  kind_entry(3);
  psp_store_u8(MON + 664, 5);  // grey: 128, 128, 128
  struct Case {
    u32 reveal, state, facing;
    std::string quad;
  };
  const Case cases[] = {
      // Generic icon 7 at 80 %: half side 4.8, unturned.
      {1, 2, 0x1234, "quad 95,45 95,55 105,45 105,55 128 128 128 507"},
      // Own icon 3 (state 2) or 3 | 8, half side 6; facing 0x8000 unturned, 0 half a turn.
      {2, 2, 0x8000, "quad 94,44 94,56 106,44 106,56 128 128 128 503"},
      {4, 1, 0x18000, "quad 94,44 94,56 106,44 106,56 128 128 128 511"},
      {2, 2, 0, "quad 106,56 106,44 94,56 94,44 128 128 128 503"},
      {2, 2, 0x4000, "quad 106,44 94,44 106,56 94,56 128 128 128 503"},
  };
  // Each corner is centre plus or minus half side plus 0.5, truncated. At half side 4.8, 95.7
  // gives 95 and 105.3 gives 105; at 6, 94.5 gives 94 and 106.5 gives 106. A full turn is 0x10000
  // and only the low 16 bits of the facing count, so 0x18000 draws like 0x8000.
  for (const Case& c : cases) {
    psp_store_u8(CTX + 1511, c.reveal);
    psp_store_u8(MON + 640, c.state);
    psp_store_u32(MON + 500, c.facing);
    icon(100.0f, 50.0f, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{c.quad})) << c.reveal << " " << c.facing;
  }
  // Corners get half a pixel before the truncation toward zero: -0.7 lands on 0.
  psp_store_u8(CTX + 1511, 2);
  // Undoes the quarter turn the last case left behind; the state is still 2, hence sprite 503.
  // Vertically, -0.2 - 6 + 0.5 = -5.7 lands on -5 and 6.3 on 6.
  psp_store_u32(MON + 500, 0x8000);
  icon(5.3f, -0.2f, 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"quad 0,-5 0,6 11,-5 11,6 128 128 128 503"}));
}

TEST_F(MapMarksTest, PlayerArrowsAndTheirRings) {
  // Makes slot 1 the local slot, which is why its arrow is sprite 146 while slot 0 gets 151.
  psp_store_u8(GS + 40, 1);
  struct Case {
    u32 slot, facing;
    s32 timer;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {1, 0x8000, -1, {"quad 95,44 95,56 105,44 105,56 11 21 31 146"}},
      {0, 0x8000, -1, {"quad 95,44 95,56 105,44 105,56 10 20 30 151"}},
      {0, 0, -1, {"quad 105,56 105,44 95,56 95,44 10 20 30 151"}},
      // A running timer: the ring of stage 25 (side 4, opaque) around the truncated point.
      {0, 0x8000, 0,
       {"quad 95,44 95,56 105,44 105,56 10 20 30 151", "tinted 96 46 4 4 10 20 30 255 126 5",
        "tinted 96 50 4 4 10 20 30 255 126 1", "tinted 100 46 4 4 10 20 30 255 126 4",
        "tinted 100 50 4 4 10 20 30 255 126 0"}},
      // The local slot's ring in its own colour.
      {1, 0x8000, 0,
       {"quad 95,44 95,56 105,44 105,56 11 21 31 146", "tinted 96 46 4 4 11 21 31 255 126 5",
        "tinted 96 50 4 4 11 21 31 255 126 1", "tinted 100 46 4 4 11 21 31 255 126 4",
        "tinted 100 50 4 4 11 21 31 255 126 0"}},
  };
  for (const Case& c : cases) {
    log.clear();
    // The timers are halfwords, one per slot, and -1 is stored as 0xFFFF. Slot 0's timer still
    // runs in the last case, yet only slot 1's ring is expected: an arrow draws the ring of its
    // own slot.
    psp_store_u16(CTX + 1388 + 2 * c.slot, static_cast<u16>(c.timer));
    reg(R_A0) = CTX;
    // The extra high bits must make no difference, since the facing is a 16-bit angle.
    reg(R_A1) = c.facing | 0x30000;
    reg(R_A2) = c.slot;
    guest_regs.f[12] = 100.7f;
    guest_regs.f[13] = 50.2f;
    guest_regs.f[14] = 1.0f;
    call(eb::player_map_arrow_draw::address);
    EXPECT_EQ(log, c.log) << c.slot << " " << c.facing << " " << c.timer;
  }
}

// A ring's first quarter at the stage, from the Part's formulas.
std::string first_quarter(s32 x, s32 y, f32 scale, f32 t, u32 colour) {
  // Alpha keeps only its low byte: stage 25 gives 51 x 5 = 255, but stage 26 gives 260, which
  // wraps to 4.
  const u32 alpha = static_cast<u32>(51.0f * (t > 0.0f ? std::sqrt(t) : 0.0f)) & 0xFF;
  const f32 rest = 25.0f - t;
  // The ring grows as the stage falls. At scale 16, stage 25 gives 0.291667 x 16 = 4.67, cut to 4,
  // and stage 5 gives 13.11, cut to 13. The clamp on rest matters above stage 25, where the root
  // would be of a negative number.
  const s32 q = static_cast<s16>(static_cast<s32>(((rest > 0.0f ? std::sqrt(rest) : 0.0f) * 0.1180555f + 0.291667f) * scale));
  return "tinted " + s(static_cast<u16>(x - q)) + " " + s(static_cast<u16>(y - q)) + " " + s(q) + " " + s(q) + " " +
         s(static_cast<s32>(colour & 0xFF)) + " " + s(static_cast<s32>((colour >> 8) & 0xFF)) + " " +
         s(static_cast<s32>((colour >> 16) & 0xFF)) + " " + s(static_cast<s32>(alpha)) + " 126 5";
}

TEST_F(MapMarksTest, RingStagesAndTheBigPing) {
  struct Ring {
    f32 t;
    std::vector<std::string> quarters;
  };
  // At scale 75.6 the quarter side is 22.05, cut to 22, at stage 25, and 66.67, cut to 66, at
  // stage 0, where the ring is still drawn with alpha 0. Stage 26 is the value
  // monster_map_ping_start stores. The last number mirrors the quarter: bit 0 is set on the left
  // half and bit 2 on the top half.
  const Ring rings[] = {
      {25.0f, {"tinted 378 90 22 22 255 255 255 255 126 5", "tinted 378 112 22 22 255 255 255 255 126 1",
               "tinted 400 90 22 22 255 255 255 255 126 4", "tinted 400 112 22 22 255 255 255 255 126 0"}},
      {26.0f, {"tinted 378 90 22 22 255 255 255 4 126 5", "tinted 378 112 22 22 255 255 255 4 126 1",
               "tinted 400 90 22 22 255 255 255 4 126 4", "tinted 400 112 22 22 255 255 255 4 126 0"}},
      {0.0f, {"tinted 334 46 66 66 255 255 255 0 126 5", "tinted 334 112 66 66 255 255 255 0 126 1",
              "tinted 400 46 66 66 255 255 255 0 126 4", "tinted 400 112 66 66 255 255 255 0 126 0"}},
  };
  for (const Ring& r : rings) {
    log.clear();
    reg(R_A0) = CTX;
    reg(R_A1) = 400;
    reg(R_A2) = 112;
    reg(R_A3) = 0x00FFFFFF;
    guest_regs.f[12] = 75.6f;
    guest_regs.f[13] = r.t;
    call(eb::ping_ring_draw::address);
    EXPECT_EQ(log, r.quarters) << r.t;
  }
  // Coordinates are signed halves, passed as their low 16 bits.
  log.clear();
  reg(R_A0) = CTX;
  reg(R_A1) = 0x7FFF0;  // -16
  reg(R_A2) = 8;
  reg(R_A3) = 0x00FFFFFF;
  guest_regs.f[12] = 75.6f;
  guest_regs.f[13] = 25.0f;
  call(eb::ping_ring_draw::address);
  ASSERT_EQ(log.size(), 4u);
  // -16 - 22 = -38 is logged as 65498 and 8 - 22 = -14 as 65522.
  EXPECT_EQ(log[0], "tinted 65498 65522 22 22 255 255 255 255 126 5");
  EXPECT_EQ(log[3], "tinted 65520 8 22 22 255 255 255 255 126 0");
  // The big ping only while the countdown runs, between the filter pair.
  log.clear();
  reg(R_A0) = CTX;
  call(eb::map_ping_draw::address);
  EXPECT_TRUE(log.empty());
  // The countdown is the stage itself, so 25 must reproduce the first ring above, at 400, 112.
  psp_store_u8(CTX + 1399, 25);
  reg(R_A0) = CTX;
  call(eb::map_ping_draw::address);
  std::vector<std::string> want = {"filter 1"};
  want.insert(want.end(), rings[0].quarters.begin(), rings[0].quarters.end());
  want.push_back("filter 0");
  EXPECT_EQ(log, want);
}

TEST_F(MapMarksTest, ChimeRingsByTimer) {
  struct Case {
    u32 timer;
    std::vector<f32> stages;
  };
  // The rows fit rings started at timers 0, 20, 60 and 80, each at stage 25 and falling by one per
  // tick, the newer ring first. Timer 84 gives 25 - 4 = 21 and 25 - 24 = 1. Stage 0 is still drawn
  // at timer 25 but not for the older ring at 85. Only the low 16 bits count: 0x10014 acts as 20.
  const Case cases[] = {{0, {25}},  {19, {6}},     {20, {25, 5}}, {25, {20, 0}}, {26, {19}},
                        {79, {6}},  {84, {21, 1}}, {85, {20}},    {105, {0}},    {0x10014, {25, 5}}};
  const u32 colour = 0x00302010;
  for (const Case& c : cases) {
    log.clear();
    reg(R_A0) = CTX;
    reg(R_A1) = 50;
    reg(R_A2) = 60;
    reg(R_A3) = c.timer;
    reg(R_T0) = colour;
    call(eb::chime_ping_rings_draw::address);
    std::vector<std::string> want;
    for (f32 t : c.stages) want.push_back(first_quarter(50, 60, 16.0f, t, colour));
    std::vector<std::string> got;
    for (const auto& e : log) {
      // Picks the top left quarter, whose line ends in 5, as the one line per ring to compare; the
      // other three are checked only through the total count.
      if (e.substr(e.size() - 2) == " 5") got.push_back(e);
    }
    EXPECT_EQ(got, want) << c.timer;
    EXPECT_EQ(log.size(), 4 * c.stages.size());
  }
}

// --- the map sheet's rectangles ---

class MapSheetTest : public MapMarksTest {
 protected:
  void SetUp() override {
    MapMarksTest::SetUp();
    // Sprite 145 has a 12-byte record, and its halfwords at +8 and +10 are what the bind fake logs
    // as 77 88.
    psp_store_u16(0x089391A8 + 12 * 145 + 8, 77);
    psp_store_u16(0x089391A8 + 12 * 145 + 10, 88);
    fake_fn(eb::ui_texture_bind::address, [this] {
      log.push_back("bind " + s(static_cast<s32>(reg(R_A1))) + " " + s(static_cast<s32>(reg(R_A2))));
    });
    // Logs the address relative to w, so the expected text is the byte offset of the commands
    // behind the vertices.
    fake_fn(eb::gfx_chain_append::address, [this] {
      EXPECT_EQ(reg(R_A0), GFX);
      log.push_back("append " + s(static_cast<s32>(reg(R_A1) - w)) + " " + s(static_cast<s32>(reg(R_A2))) + " " +
                    s(static_cast<s32>(reg(R_A3))));
    });
    // Selects the second of two 0x40000-byte buffers, the one used() positions w in.
    psp_store_u32(GFX + 4, 1);
    psp_store_u8(CTX + 1332, 10);
  }
  // Sets the write pointer as if this many words were taken, and keeps it in w for the checks. It
  // must run before queue() and before anything that reads through w.
  void used(u32 words) {
    w = GFX + 0x198 + 0x40000 + 4 * words;
    psp_store_u32(GFX + 0x80198, w);
  }
  // The last two arguments go on the stack, written below sp before it is lowered and released
  // after the call. The high bits set in x and v1 must be ignored, as both are halfwords.
  void queue(u32 alpha, u32 u0 = 100, u32 u1 = 150) {
    log.clear();
    psp_store_u32(reg(R_SP) - 16, 0xFFFF0000 | 90);  // v1
    psp_store_u32(reg(R_SP) - 12, alpha);
    reg(R_SP) -= 16;
    reg(R_A0) = CTX;
    reg(R_A1) = 0x1FFF0;  // x -16
    reg(R_A2) = 20;
    reg(R_A3) = 40;
    reg(R_T0) = 30;
    reg(R_T1) = u0;
    reg(R_T2) = 60;
    reg(R_T3) = u1;
    call(eb::map_image_sprite_queue::address);
    reg(R_SP) += 16;
  }
  std::vector<u32> written(u32 n) const {
    std::vector<u32> v;
    for (u32 i = 0; i < n; ++i) v.push_back(psp_load_u32(w + 4 * i));
    return v;
  }
  u32 w = 0;
};

TEST_F(MapSheetTest, AlphaAndOpaqueBlocks) {
  used(100);
  queue(254);
  // The block's own address is split over two commands, the top byte in one and the low 24 bits in
  // the other: w is 0x09040328 here, giving 0x10090000 and 0x01040328.
  const u32 word5 = 0x10000000 | ((w >> 8) & 0x00FF0000), word6 = 0x01000000 | (w & 0x00FFFFFF);
  EXPECT_EQ(log, (std::vector<std::string>{"bind 77 88", "append 32 9 10"}));
  // Two vertices of four words, then nine command words, 17 in all. The far corner is -16 + 40 =
  // 24 and 20 + 30 = 50.
  EXPECT_EQ(written(17), (std::vector<u32>{100 | 60 << 16, 0xFEFFFFFF, 0xFFF0u | 20u << 16, 0, 150 | 90 << 16, 0xFEFFFFFF,
                                           24 | 50 << 16, 0, 0x1E000001, 0xC9000100, 0x50000001, 0x1280011E, word5,
                                           word6, 0x04060002, 0x10000000, 0x08000000}));
  EXPECT_EQ(psp_load_u32(GFX + 0x80198), w + 68);
  // Rewinds to the same w, so word5 and word6 stay valid for the second block.
  used(100);
  // Only the low byte of alpha decides: 0x1FF counts as 255 and takes the opaque form, with
  // three-word vertices and 15 words in all.
  queue(0x1FF);
  EXPECT_EQ(log, (std::vector<std::string>{"bind 77 88", "append 24 9 10"}));
  EXPECT_EQ(written(15), (std::vector<u32>{100 | 60 << 16, 0xFFFFu | 0xFFF0u << 16, 20, 150 | 90 << 16, 0xFFFF | 24 << 16,
                                           50, 0x1E000001, 0xC9000100, 0x50000001, 0x12800116, word5, word6,
                                           0x04060002, 0x10000000, 0x08000000}));
  EXPECT_EQ(psp_load_u32(GFX + 0x80198), w + 60);
}

TEST_F(MapSheetTest, SectionsHalveTheColumns) {
  struct Case {
    u32 section, u0, u1;
    u32 cut0, cut1;
  };
  // Section 1 halves a column and section 2 adds 75 to the half: 100 becomes 50 or 125. The
  // halving is signed and rounds down, so 0xFFFB, which is -5, becomes -3, and in section 2 0xFFFF
  // becomes -1 + 75 = 74.
  const Case cases[] = {{0, 100, 150, 100, 150}, {1, 100, 150, 50, 75}, {2, 100, 150, 125, 150},
                        {1, 0xFFFB, 3, 0xFFFD, 1}, {2, 0xFFFF, 0, 74, 75}};
  for (const Case& c : cases) {
    psp_store_u8(CTX + 1400, c.section);
    used(0);
    queue(100, c.u0, c.u1);
    EXPECT_EQ(psp_load_u32(w) & 0xFFFF, c.cut0) << c.section << " " << c.u0;
    // Alpha 100 selects the four-word vertices, so the second one starts 16 bytes on.
    EXPECT_EQ(psp_load_u32(w + 16) & 0xFFFF, c.cut1) << c.section << " " << c.u1;
  }
}

TEST_F(MapSheetTest, FullBufferOrLayerDropsTheSprite) {
  struct Case {
    u32 alpha, used, layer;
    bool drawn;
  };
  // The block must end below the buffer's 65536 words: 65518 + 17 and 65520 + 15 both reach 65535
  // and fit, while one word more is refused. The layer must be below 20.
  const Case cases[] = {{254, 65518, 10, true}, {254, 65519, 10, false}, {255, 65520, 19, true},
                        {255, 65521, 10, false}, {254, 0, 20, false},     {255, 0, 200, false}};
  for (const Case& c : cases) {
    psp_store_u8(CTX + 1332, c.layer);
    used(c.used);
    // A marker at the write position shows that a dropped sprite writes nothing there; the texture
    // is bound even then.
    psp_store_u32(w, 0xABCDABCD);
    queue(c.alpha);
    EXPECT_EQ(log.size(), c.drawn ? 2u : 1u) << c.alpha << " " << c.used;
    EXPECT_EQ(log[0], "bind 77 88");
    EXPECT_EQ(psp_load_u32(GFX + 0x80198), c.drawn ? w + (c.alpha == 255 ? 60 : 68) : w);
    if (!c.drawn) {
      EXPECT_EQ(psp_load_u32(w), 0xABCDABCDu);
    }
  }
}

}  // namespace
