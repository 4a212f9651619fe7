// The area map views: the HUD entry's hiding flags and view choice; the whole-area view's
// picture or sheet window (its clamped bounds), discs, fixed marker, monster icons and arrows
// in both forms; the close-up view's window pinned to the sheet's edges, its even columns on
// two-part maps, its clipping and the local arrow from the exact corner. The map's own rules and
// marks are translated and run; their drawing is seen through the sprite routines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

constexpr u32 CTX = 0x08A00000, GS = 0x08A20000, WA = 0x08000000, GFX = 0x09000000, PM = 0x08A70000;
constexpr u32 LOCAL = 0x08A40000, OTHER = 0x08A42000, MON = 0x08A50000, SLOTS = 0x08A7C000, AREA = 0x08A80000;

std::string s(s32 v) { return std::to_string(v); }

class MapViewTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x08A631A0, WA);
    psp_store_u32(0x08A62C40, GFX);
    psp_store_u32(0x09A4F0C4, PM);
    psp_store_u32(0x09C121B0, SLOTS);
    psp_store_u32(0x09A4F060, AREA);
    psp_store_u32(AREA + 644, 2);
    psp_store_u32(0x09CE470C + 16, AREA + 0x100);
    psp_store_u16(AREA + 0x100, 7);  // the marker's area
    psp_store_u32(GFX + 0x80198, GFX + 0x198);
    psp_store_u32(CTX + 1328, LOCAL);
    for (u32 t = 0; t < 4; ++t) psp_store_u16(CTX + 1388 + 2 * t, 0xFFFF);
    psp_store_float(CTX + 1380, 0.001f);
    psp_store_float(CTX + 1384, 0.002f);
    psp_store_u8(GS + 40, 0);
    psp_store_u8(GS + 0x6AF10, 3);
    psp_store_float(0x08938A7C + 12, 1.0f);  // zoom 1: no centring margin
    psp_store_float(0x0893897C + 24, 100.0f);
    psp_store_float(0x0893897C + 28, 50.0f);
    psp_store_u32(0x0893B5FC, 600);
    psp_store_u32(0x0893B608, 700);
    psp_store_u16(0x089391A8 + 12 * 145 + 8, 77);
    for (u32 i = 0; i < 16; ++i) psp_store_u16(0x0893B620 + 2 * i, 500 + i);
    player(LOCAL, 0, 500.0f, 100.0f);
    fake_fn(eb::player_skill_value_get::address, [this] { reg(R_V0) = reg(R_A1) == 51 ? map_skill : 0; });
    fake_fn(eb::pouch_count_item::address, [this] { reg(R_V0) = 0; });
    fake_fn(eb::object_half_table_test::address, [this] { reg(R_V0) = 0; });
    fake_fn(eb::player_table_get::address, [this] { reg(R_V0) = reg(R_A1) < 4 ? table[reg(R_A1)] : 0; });
    fake_fn(eb::ge_texfilter_emit::address, [this] { log.push_back("filter " + s(static_cast<s32>(reg(R_A1)))); });
    fake_fn(eb::ui_sprite_draw::address, [this] {
      log.push_back("sprite " + s(static_cast<s32>(reg(R_A1))) + " " + s(static_cast<s32>(reg(R_A2))) + " " +
                    s(static_cast<s32>(reg(R_A3))));
    });
    fake_fn(eb::ui_sprite_draw_rgb_stackidx::address, [this] {
      std::string e = "rgbidx";
      for (int r : {R_A1, R_A2, R_A3, R_T0}) e += " " + s(static_cast<s32>(reg(r)));
      log.push_back(e + " " + s(static_cast<s32>(psp_load_u32(reg(R_SP)))) + " " +
                    s(static_cast<s32>(psp_load_u32(reg(R_SP) + 4))));
    });
    fake_fn(eb::ui_sprite_draw_quad::address, [this] {
      log.push_back("quad " + s(static_cast<s16>(psp_load_u16(reg(R_A1)))) + "," +
                    s(static_cast<s16>(psp_load_u16(reg(R_A1) + 2))) + " " + s(static_cast<s32>(reg(R_T1))));
    });
    fake_fn(eb::ui_texture_bind::address, [this] { log.push_back("bind"); });
    fake_fn(eb::gfx_chain_append::address, [this] {
      // The window's vertices: u0 v0, x y, u1 v1, right bottom of the alpha block.
      const u32 w = reg(R_A1) - 32;
      log.push_back("window " + s(static_cast<s16>(psp_load_u16(w))) + " " + s(static_cast<s16>(psp_load_u16(w + 2))) +
                    " " + s(static_cast<s16>(psp_load_u16(w + 8))) + " " + s(static_cast<s16>(psp_load_u16(w + 10))) +
                    " " + s(static_cast<s16>(psp_load_u16(w + 16))) + " " + s(static_cast<s16>(psp_load_u16(w + 18))) +
                    " " + s(static_cast<s16>(psp_load_u16(w + 24))) + " " + s(static_cast<s16>(psp_load_u16(w + 26))));
      window_colours.push_back(psp_load_u32(w + 4));
      window_colours.push_back(psp_load_u32(w + 20));
      psp_store_u32(GFX + 0x80198, GFX + 0x198);
    });
  }
  void player(u32 p, u32 number, f32 x, f32 y, u32 area = 7) {
    psp_store_u32(p + 4, 1);
    psp_store_u16(p + 486, number);
    psp_store_u16(p + 500, 0x8000);
    psp_store_float(p + 608, x);
    psp_store_float(p + 616, y);
    psp_store_u16(p + 666, area);
  }
  void monster(u32 slot, f32 x, f32 y, u32 flags) {
    const u32 m = MON + 0x800 * slot;
    psp_store_u32(SLOTS + 0x1220 + 4 * slot, m);
    psp_store_u32(m + 4, 1);
    psp_store_u8(m + 488, 9);
    psp_store_u8(0x0893914C + 9, 3);     // an icon
    psp_store_u8(m + 976, 1);            // always followed: visible
    psp_store_u8(m + 664, 5);            // grey, no virtual call
    psp_store_u8(m + 640, 2);
    psp_store_u32(m + 500, 0x8000);
    psp_store_float(m + 608, x);
    psp_store_float(m + 616, y);
    psp_store_u16(m + 666, 7);
    psp_store_u32(m + 1592, flags);
  }
  void whole(u32 form = 0, f32 scale = 1.0f, u32 x = 316, u32 y = 32) {
    log.clear();
    reg(R_A0) = CTX;
    reg(R_A1) = x;
    reg(R_A2) = y;
    reg(R_A3) = form;
    guest_regs.f[12] = scale;
    call(eb::map_whole_draw::address);
  }
  void closeup(f32 scale = 1.0f) {
    log.clear();
    reg(R_A0) = CTX;
    reg(R_A1) = 316;
    reg(R_A2) = 32;
    guest_regs.f[12] = scale;
    call(eb::map_closeup_draw::address);
  }
  std::vector<std::string> only_sprites() const {
    std::vector<std::string> v;
    for (const auto& e : log) {
      if (e.rfind("sprite ", 0) == 0) v.push_back(e);
    }
    return v;
  }
  std::vector<std::string> log;
  std::vector<u32> window_colours;  // both vertices' colours of each window drawn
  u32 table[4] = {LOCAL, 0, 0, 0};
  u32 map_skill = 0;
};

TEST_F(MapViewTest, WholeViewWithTheMapOwned) {
  map_skill = 133;
  whole();
  // The marker at (100 x 0.152 - 6, 50 x 0.304 - 6) from the origin; the local arrow at
  // (316 + 500 x 0.152, 32 + 100 x 0.304), its unturned corner (-5, -6).
  EXPECT_EQ(log, (std::vector<std::string>{"filter 1", "filter 0", "rgbidx 316 32 152 152 200 600", "filter 1",
                                           "sprite 325 41 148", "quad 387,56 146", "filter 0"}));
  // The menu form at 1.5: its own picture at 228 pixels, no filter pair around it.
  whole(1, 1.5f, 0x10000 + 10, 20);
  EXPECT_EQ(log[1], "rgbidx 10 20 228 228 200 700");
  EXPECT_EQ(log[2].rfind("sprite", 0), 0u);
  EXPECT_EQ(log.front(), "filter 1");
  EXPECT_EQ(log.back(), "filter 0");
}

TEST_F(MapViewTest, FixedMarkerOnlyInTheViewersSection) {
  map_skill = 133;
  // A two-part map: the marker's area 123 is in section 1, the viewer's area 7 in section 2.
  psp_store_u8(GS + 0x6AF10, 15);
  psp_store_float(0x08938A7C + 60, 1.0f);
  psp_store_u16(AREA + 0x100, 123);
  whole();
  EXPECT_TRUE(only_sprites().empty());
  player(LOCAL, 0, 500.0f, 100.0f, 122);
  psp_store_u32(0x0893B5FC + 4, 601);
  whole();
  EXPECT_EQ(only_sprites().size(), 1u);
}

TEST_F(MapViewTest, CloseUpMarkerOnTheWindowsEdge) {
  // The window pinned to the sheet's top left; the marker at texel (0, 0) is on its edge.
  player(LOCAL, 0, 50.0f, 10.0f);
  psp_store_float(0x0893897C + 24, 0.0f);
  psp_store_float(0x0893897C + 28, 0.0f);
  closeup();
  EXPECT_EQ(only_sprites(), (std::vector<std::string>{"sprite 310 26 148"}));
}

TEST_F(MapViewTest, WholeViewWithoutTheMapShowsASheetWindow) {
  struct Case {
    f32 x, y;
    std::string window;
  };
  // pu = 0.001 x 150 x X, pv = 0.002 x 150 x Y; bounds +-20 texels clamped to 0..150.
  const Case cases[] = {
      {500.0f, 100.0f, "window 55 10 371 42 95 50 411 82"},
      {50.0f, 10.0f, "window 0 0 316 32 27 23 343 55"},
      {950.0f, 490.0f, "window 122 127 438 159 150 150 466 182"},
  };
  for (const Case& c : cases) {
    player(LOCAL, 0, c.x, c.y);
    window_colours.clear();
    whole();
    EXPECT_EQ(window_colours, (std::vector<u32>{0xC8FFFFFF, 0xC8FFFFFF}));  // white at alpha 200
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
              (std::vector<std::string>{"filter 1", "filter 0", "bind", c.window}))
        << c.x << " " << c.y;
    EXPECT_EQ(log[4], "filter 1");
  }
}

TEST_F(MapViewTest, WholeViewDiscsIconsAndArrows) {
  map_skill = 133;
  // Slot 0: flagged, its area point has a radius; slot 1: not flagged; slot 2: above the top.
  monster(0, 200.0f, 50.0f, 0x4);
  monster(1, -100.0f, 60.0f, 0);
  monster(2, 300.0f, -10.0f, 0x4);
  fake_fn(eb::map_area_point_get::address, [this] {
    psp_store_float(reg(R_A1), 20.0f);
    psp_store_float(reg(R_A2), 30.0f);
    psp_store_float(reg(R_A3), reg(R_T0) == 7 ? 5.0f : 0.0f);
  });
  // Another player in the section, one inactive, the local player last.
  table[1] = OTHER;
  player(OTHER, 1, 100.0f, 100.0f);
  table[2] = OTHER + 0x1000;
  player(OTHER + 0x1000, 2, 100.0f, 100.0f);
  psp_store_u32(OTHER + 0x1000 + 4, 0);
  whole();
  const std::vector<std::string> want = {
      "filter 1",
      "rgbidx 331 57 10 10 112 147",  // disc at (316 + 20, 32 + 30), radius 5
      "rgbidx 331 57 10 10 112 147",  // slot 2's area is the same
      "filter 0", "rgbidx 316 32 152 152 200 600", "filter 1",
      "sprite 325 41 148",
      "quad 342,42 507",   // slot 0 at (316 + 30.4, 32 + 15.2): the generic icon, half side 4.8
      "quad 296,45 507",   // slot 1, left of the panel, still drawn
      "quad 326,56 151",   // the other player
      "quad 387,56 146",   // the local player
      "filter 0",
  };
  EXPECT_EQ(log, want);
  // A zero radius: the disc at the centre of the area's rectangle, radius 32.
  psp_store_u16(MON + 666, 8);
  psp_store_u16(MON + 0x1000 + 666, 8);
  psp_store_float(0x09CDEF40 + 32 * 8, 100.0f);
  psp_store_float(0x09CDEF40 + 32 * 8 + 4, 40.0f);
  psp_store_float(0x09CDEF40 + 32 * 8 + 16, 60.0f);
  psp_store_float(0x09CDEF40 + 32 * 8 + 20, 20.0f);
  whole();
  EXPECT_EQ(log[1], "rgbidx 303 15 64 64 112 147");  // centre (130 x 0.152, 50 x 0.304) + (316, 32), less 32
}

TEST_F(MapViewTest, HudEntryHidesAndPicksTheView) {
  map_skill = 133;
  for (auto [offset, value] : std::vector<std::pair<u32, u32>>{{4500, 4}, {1501, 1}, {1499, 1}}) {
    if (offset == 4500) {
      psp_store_u32(CTX + offset, value);
    } else {
      psp_store_u8(CTX + offset, value);
    }
    log.clear();
    reg(R_A0) = CTX;
    call(eb::hud_map_draw::address);
    EXPECT_TRUE(log.empty()) << offset;
    if (offset == 4500) {
      psp_store_u32(CTX + offset, 0);
    } else {
      psp_store_u8(CTX + offset, 0);
    }
  }
  // The whole view with its ping.
  psp_store_u8(CTX + 1399, 25);
  fake_fn(eb::ui_sprite_draw_tinted::address, [this] { log.push_back("ring"); });
  log.clear();
  reg(R_A0) = CTX;
  call(eb::hud_map_draw::address);
  EXPECT_EQ(log[2], "rgbidx 316 32 152 152 200 600");
  EXPECT_EQ(std::vector<std::string>(log.end() - 6, log.end()),
            (std::vector<std::string>{"filter 1", "ring", "ring", "ring", "ring", "filter 0"}));
  // The close-up: no ping.
  psp_store_u8(CTX + 1398, 1);
  log.clear();
  reg(R_A0) = CTX;
  call(eb::hud_map_draw::address);
  EXPECT_EQ(log.front(), "filter 0");
  for (const auto& e : log) EXPECT_NE(e, "ring");
}

TEST_F(MapViewTest, CloseUpWindowPinnedToTheSheet) {
  struct Case {
    f32 x;
    u32 section_map, area;
    std::string window;
  };
  // pu = 0.15 x X; the window is 30.4 texels, 15.2 each side of the player.
  const Case cases[] = {
      {50.0f, 3, 7, "window 0 0 316 32 30 30 468 184"},               // pinned left
      {350.0f, 3, 7, "window 37 0 315 32 67 30 467 184"},             // fu 37.3: xsub 1
      {990.0f, 3, 7, "window 119 0 314 32 149 30 466 184"},           // pinned right: fu 119.59998, xsub 2
      {350.0f, 15, 123, "window 18 0 310 32 33 30 462 184"},          // section 1: even 36, xsub 6, halved
  };
  for (const Case& c : cases) {
    psp_store_u8(GS + 0x6AF10, c.section_map);
    psp_store_float(0x08938A7C + 4 * c.section_map, 1.0f);
    player(LOCAL, 0, c.x, 10.0f, c.area);
    window_colours.clear();
    closeup();
    EXPECT_EQ(window_colours, (std::vector<u32>{0xA0FFFFFF, 0xA0FFFFFF}));  // white at alpha 160
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
              (std::vector<std::string>{"filter 0", "bind", c.window, "filter 1"}))
        << c.x << " " << c.section_map;
    EXPECT_EQ(log.back(), "filter 0");
  }
}

TEST_F(MapViewTest, CloseUpClipsToTheWindowAndPlacesTheLocalArrowExactly) {
  player(LOCAL, 0, 500.0f, 50.0f);  // pu 75, pv 15: window from (59.8, 0)
  monster(0, 420.0f, 20.0f, 0x4);   // du = 63 - 59 = 4, dv = 6: inside
  monster(1, 300.0f, 20.0f, 0x4);   // du < 0: outside
  monster(2, 420.0f, 120.0f, 0x4);  // dv = 36 > 30.4: outside
  table[1] = OTHER;
  player(OTHER, 1, 600.0f, 20.0f);  // du = 90 - 59 = 31 > 30.4: outside
  closeup();
  // The marker at (100, 50): du = 15 - 59 < 0, skipped. The window's corner is (316 - 3, 32)
  // (59.8 - 59 is 0.79999924); the generic icon at 1.2 x 0.8: half side 5.76; the local arrow
  // at 1.2 from the exact corner: (316 + 15.2 x 5.0667, 32 + 15 x 5.0667) less (6, 7.2).
  const std::vector<std::string> want = {
      "filter 0", "bind", "window 59 0 313 32 89 30 465 184", "filter 1",
      "quad 328,57 507",
      "quad 387,100 146",
      "filter 0",
  };
  EXPECT_EQ(log, want);
}

}  // namespace
