// The floor-height query and the two ground-contact updates over a small ground grid whose
// cells share one polygon list.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_sub/collision_map/ground_test_map.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;

constexpr u32 ACTOR = 0x08C20000, POINT = 0x08C10000, HEIGHT = 0x08C10020, SPECIAL = 0x08C10024,
              ATTRIBUTE = 0x08C10028, COUNT = 0x08C1002C;
constexpr u32 SURFACE_PLAIN = 0, SURFACE_MARKED = 1, SURFACE_NOT_FLOOR = 2, SURFACE_BOTH = 3, SURFACE_OTHER = 4;
constexpr f32 Y = 10.0f;

struct Floor {
  f32 h;
  u32 surface = SURFACE_PLAIN;
};

class GroundContactTest : public collision_test::GroundMapTest {
 protected:
  void SetUp() override {
    GroundMapTest::SetUp();
    fake_fn(game::eboot::actor_id666_matches_record::address, [] {
      kit::reg(R_V0) = psp_load_u16(kit::reg(R_A0) + 666) ==
                               psp_load_u16(psp_load_u32(0x089CC438) + 0x6AF0E)
                           ? 1
                           : 0;
    });
    psp_store_u8(SURFACES + 4 * SURFACE_MARKED, 0x80);
    psp_store_u8(SURFACES + 4 * SURFACE_NOT_FLOOR, 0x20);
    psp_store_u8(SURFACES + 4 * SURFACE_BOTH, 0xA0);
    psp_store_u8(SURFACES + 4 * SURFACE_OTHER, 0x5F);  // every flag but the two the queries read
    psp_store_u16(ACTOR + 666, CURRENT_AREA);
    psp_store_u32(ACTOR + 1040, 0xFFFFFF9F);  // every bit but 0x20 and 0x40 must survive
    psp_store_u8(ACTOR + 656, 0x11);          // the actor's current attribute
    psp_store_u8(ACTOR + 657, 0x22);
    psp_store_u16(ACTOR + 658, 0x3344);
  }
  void floors(const std::vector<Floor>& fs) {
    clear_polygons();
    for (const Floor& f : fs) add_floor(f.h, f.surface, 0x1000 + polygons);
  }
  void prime(f32 x, f32 y, f32 z) {
    collision_test::GroundMapTest::put3(POINT, {x, y, z});
    psp_store_float(HEIGHT, 999.0f);
    psp_store_float(SPECIAL, 888.0f);
    psp_store_u32(ATTRIBUTE, 0xA5A5A5A5);
    psp_store_u32(COUNT, 0xC0C0C0C0);
    reg(R_A0) = COLLISION_MAP;
    reg(R_A1) = ACTOR;
    reg(R_A2) = POINT;
  }
  u32 height_query(f32 y, f32 x = 50, f32 z = 60) {
    prime(x, y, z);
    reg(R_A3) = HEIGHT;
    call(gs::floor_height_query::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    return reg(R_V0);
  }
  u32 contact_query(f32 y, f32 x = 50, f32 z = 60) {
    prime(x, y, z);
    reg(R_A3) = ATTRIBUTE;
    reg(R_T0) = HEIGHT;
    reg(R_T1) = SPECIAL;
    call(gs::floor_contact_query::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    return reg(R_V0);
  }
  u32 contact_update(f32 y, u32 count = COUNT, f32 x = 50, f32 z = 60) {
    prime(x, y, z);
    reg(R_A3) = ATTRIBUTE;
    reg(R_T0) = HEIGHT;
    reg(R_T1) = SPECIAL;
    reg(R_T2) = count;
    call(gs::actor_ground_contact_update::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    return reg(R_V0);
  }
  // The attribute out holds polygon i's bytes (surface, 0x40 + i, flags 0x1000 + i).
  static void expect_polygon_attribute(u32 i, u32 surface) {
    EXPECT_EQ(psp_load_u8(ATTRIBUTE), surface);
    EXPECT_EQ(psp_load_u8(ATTRIBUTE + 1), 0x40 + i);
    EXPECT_EQ(psp_load_u16(ATTRIBUTE + 2), 0x1000 + i);
  }
  static f32 out() { return psp_load_float(HEIGHT); }
  static u32 ground_flags() { return psp_load_u32(ACTOR + 1040); }
};

TEST_F(GroundContactTest, HeightQueryChoosesAmongCandidates) {
  struct Case {
    std::vector<Floor> fs;
    f32 y, want;
    u32 marked;
  };
  const Case cases[] = {
      {{}, Y, Y, 0},
      {{{-50}}, Y, -50, 0},                    // one candidate, however far below
      {{{0}, {200}}, Y, 200, 0},               // the only one above
      {{{0}, {200}}, 250, 200, 0},             // none above: the highest
      {{{0}, {5}, {200}, {7}}, 250, 200, 0},
      {{{30, SURFACE_OTHER}, {70}}, Y, 30, 0},
      {{{40}, {20}}, Y, 20, 0},                // the lowest above
      {{{0}, {Y}, {30}}, Y, 30, 0},            // equal to y is not above
      {{{20}, {20}, {30}}, Y, 20, 0},
      {{{90}, {80}, {70}, {60}, {50}, {15}}, Y, 50, 0},  // the sixth floor is ignored
      {{{90}, {80}, {70}, {60}, {50}, {15, SURFACE_MARKED}}, Y, 50, 0},  // its flag too
      {{{30, SURFACE_NOT_FLOOR}, {70}}, Y, 70, 0},
      {{{30, SURFACE_MARKED}, {70}}, Y, 30, 0x40},
      {{{30, SURFACE_BOTH}, {70}}, Y, 70, 0x40},  // marked, but no candidate
      {{{-0.0f}}, Y, 0.0f, 0},
      {{}, -0.0f, 0.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fs.size() << " floors, y " << c.y << " want " << c.want);
    floors(c.fs);
    psp_store_u32(ACTOR + 1040, 0xFFFFFFFF);
    EXPECT_EQ(height_query(c.y), 1u);
    EXPECT_EQ(bits(out()), bits(c.want));
    EXPECT_EQ(ground_flags(), 0xFFFFFFBF | c.marked);
  }
}

TEST_F(GroundContactTest, HeightQueryIgnoresWallsCeilingsAndPointsOutside) {
  clear_polygons();
  add_ceiling(30.0f);
  add_polygon({0, 0, 0}, {0, 100, 0}, {0, 0, 100});  // a wall in x = 0
  add_floor(0.0f);
  add_floor(5.0f);
  EXPECT_EQ(height_query(Y), 1u);
  EXPECT_EQ(out(), 5.0f);
  EXPECT_EQ(height_query(Y, 200, 200), 1u);  // no floor under this corner of the cell
  EXPECT_EQ(out(), Y);
  psp_store_u32(ACTOR + 1040, 0xFFFFFFFF);
  EXPECT_EQ(height_query(Y, 7.9f), 0u);  // outside: the current area's +28 default
  EXPECT_EQ(out(), -200.0f - CURRENT_AREA);
  EXPECT_EQ(ground_flags(), 0xFFFFFFBFu);
  psp_store_u16(ACTOR + 666, 5);  // another area: its own +24 default, the flags untouched
  EXPECT_EQ(height_query(Y), 0xFFFFFFFFu);
  EXPECT_EQ(out(), -105.0f);
  EXPECT_EQ(ground_flags(), 0xFFFFFFBFu);
}

TEST_F(GroundContactTest, ContactQueryStepLimit) {
  struct Case {
    std::vector<Floor> fs;
    f32 y, want;
    u32 chosen;  // which polygon's attribute
  };
  const Case cases[] = {
      {{{Y + 70}}, Y, Y + 70, 0},                        // one candidate skips the limit
      {{{Y + 80}, {Y + 70}}, Y, Y + 70, 1},              // none within: the lowest
      {{{Y + 80}, {Y + 70}, {Y + 70}}, Y, Y + 70, 1},    // the first of equal minima
      {{{Y + 80}, {Y + 90}, {Y + 70}}, Y, Y + 70, 2},
      {{{Y + 80}, {Y + 90, SURFACE_OTHER}, {Y + 85}}, Y, Y + 80, 0},
      {{{Y - 10}, {Y + 40}}, Y, Y + 40, 1},              // the highest within
      {{{Y + 40}, {Y - 10}, {Y + 40}}, Y, Y + 40, 0},    // the first of equal maxima
      {{{Y - 10}, {Y + 60}}, Y, Y - 10, 0},              // one within
      {{{Y - 10}, {Y + 50}}, Y, Y + 50, 1},              // exactly at the limit
      {{{Y - 10}, {Y + 90}, {Y + 120}}, Y, Y - 10, 0},
      {{{Y + 90}, {Y - 20}, {Y - 10}, {Y - 30}, {Y + 20}, {Y + 40}}, Y, Y + 20, 4},  // six: the last ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fs.size() << " floors, want " << c.want);
    floors(c.fs);
    EXPECT_EQ(contact_query(c.y), 1u);
    EXPECT_EQ(out(), c.want);
    expect_polygon_attribute(c.chosen, SURFACE_PLAIN);
    EXPECT_EQ(psp_load_float(SPECIAL), 888.0f);  // no flagged surface: untouched
    EXPECT_EQ(ground_flags(), 0xFFFFFF9Fu);
  }
  floors({});
  EXPECT_EQ(contact_query(Y), 1u);  // nothing under the point: its y and the actor's attribute
  EXPECT_EQ(out(), Y);
  EXPECT_EQ(psp_load_u32(ATTRIBUTE), 0x33442211u);
  floors({{-0.0f}});
  EXPECT_EQ(contact_query(Y), 1u);
  EXPECT_EQ(bits(out()), 0u);
}

TEST_F(GroundContactTest, ContactQueryFlaggedSurfaces) {
  // A marked surface widens the limit to 100.0 and lends its attribute.
  floors({{Y - 10}, {Y + 60, SURFACE_MARKED}});
  EXPECT_EQ(contact_query(Y), 1u);
  EXPECT_EQ(out(), Y + 60);
  EXPECT_EQ(psp_load_float(SPECIAL), Y + 60);
  expect_polygon_attribute(1, SURFACE_MARKED);
  EXPECT_EQ(ground_flags(), 0xFFFFFFDFu);
  floors({{Y - 10, SURFACE_MARKED}, {Y + 60}});
  EXPECT_EQ(contact_query(Y), 1u);
  EXPECT_EQ(out(), Y + 60);
  expect_polygon_attribute(0, SURFACE_MARKED);  // the marked attribute wins over the floor's
  floors({{Y - 10}, {Y + 110}, {Y + 100, SURFACE_MARKED}});
  EXPECT_EQ(contact_query(Y), 1u);
  EXPECT_EQ(out(), Y + 100);
  // A not-a-floor surface at w = 50 with the actor's offset o = 10, over a floor at f.
  psp_store_float(ACTOR + 680, 10.0f);
  struct Case {
    f32 f;
    bool over;
  };
  for (const Case c : {Case{30.0f, true}, Case{39.9f, true}, Case{40.0f, false}, Case{45.0f, false}}) {
    SCOPED_TRACE(c.f);
    floors({{50.0f, SURFACE_NOT_FLOOR}, {c.f}});
    EXPECT_EQ(contact_query(Y), 1u);
    EXPECT_EQ(out(), c.f);
    EXPECT_EQ(psp_load_float(SPECIAL), 40.0f);
    expect_polygon_attribute(c.over ? 0 : 1, c.over ? SURFACE_NOT_FLOOR : SURFACE_PLAIN);
    EXPECT_EQ(ground_flags(), c.over ? 0xFFFFFFBFu : 0xFFFFFF9Fu);
  }
  // Not over it: bit 0x20 is cleared and no other bit is set.
  psp_store_u32(ACTOR + 1040, 0x60);
  floors({{50.0f, SURFACE_NOT_FLOOR}, {45.0f}});
  EXPECT_EQ(contact_query(Y), 1u);
  EXPECT_EQ(ground_flags(), 0u);
  psp_store_u32(ACTOR + 1040, 0xFFFFFF9F);
  // The last flagged surface writes the special out; a marked one's attribute wins, and a
  // not-a-floor one under it still sets bit 0x20.
  floors({{50.0f, SURFACE_NOT_FLOOR}, {30.0f}, {35.0f, SURFACE_MARKED}});
  EXPECT_EQ(contact_query(Y), 1u);
  EXPECT_EQ(out(), 35.0f);
  EXPECT_EQ(psp_load_float(SPECIAL), 35.0f);  // the marked one came last: 35 is not below 35
  expect_polygon_attribute(2, SURFACE_MARKED);
  EXPECT_EQ(ground_flags(), 0xFFFFFFDFu);
  floors({{35.0f, SURFACE_MARKED}, {30.0f}, {50.0f, SURFACE_NOT_FLOOR}});
  EXPECT_EQ(contact_query(Y), 1u);
  expect_polygon_attribute(0, SURFACE_MARKED);
  EXPECT_EQ(ground_flags(), 0xFFFFFFFFu);
  floors({{50.0f, SURFACE_BOTH}});  // both flags: the offset height is the special out
  EXPECT_EQ(contact_query(Y), 1u);
  EXPECT_EQ(psp_load_float(SPECIAL), 40.0f);
  EXPECT_EQ(out(), Y);
  expect_polygon_attribute(0, SURFACE_BOTH);
}

TEST_F(GroundContactTest, ContactQueryFallbacks) {
  floors({{0}});
  EXPECT_EQ(contact_query(Y, 250), 0u);
  EXPECT_EQ(out(), -203.0f);
  EXPECT_EQ(psp_load_u32(SPECIAL), 0u);
  EXPECT_EQ(psp_load_u32(ATTRIBUTE), 0u);
  EXPECT_EQ(ground_flags(), 0xFFFFFF9Fu);
  struct Case {
    u32 category, kind;
    f32 want;
  };
  const Case cases[] = {{1, 21, -205}, {1, 46, -205}, {1, 22, -105}, {0, 21, -105}, {2, 46, -105}};
  psp_store_u16(ACTOR + 666, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.category << " " << c.kind);
    psp_store_u8(ACTOR + 489, c.category);
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_u32(ACTOR + 1040, 0xFFFFFFFF);
    EXPECT_EQ(contact_query(Y), 0xFFFFFFFFu);
    EXPECT_EQ(out(), c.want);
    EXPECT_EQ(psp_load_u32(SPECIAL), 0u);
    EXPECT_EQ(psp_load_u32(ATTRIBUTE), 0u);
    EXPECT_EQ(ground_flags(), 0xFFFFFF9Fu);
  }
}

TEST_F(GroundContactTest, ContactUpdateChoice) {
  struct Case {
    std::vector<Floor> fs;
    f32 want;
    u32 chosen, n;
  };
  const Case cases[] = {
      {{{Y + 200}}, Y + 200, 0, 1},                                 // one: however far above
      {{{Y - 10}, {Y + 30}}, Y + 30, 1, 2},
      {{{-300}, {-200}}, -200, 1, 2},                                 // none marked, far below
      {{{Y + 60}, {Y + 80}}, Y + 60, 0, 2},                         // none within: the lowest
      {{{Y + 80}, {Y + 60}}, Y + 60, 1, 2},
      {{{Y - 10}, {Y + 60, SURFACE_OTHER}}, Y - 10, 0, 2},
      {{{Y - 10}, {Y + 60}}, Y - 10, 0, 2},
      {{{Y - 10}, {Y + 60, SURFACE_MARKED}}, Y + 60, 1, 1},         // the filter drops the lower
      {{{Y + 60}, {Y + 80, SURFACE_MARKED}}, Y + 80, 1, 1},
      {{{Y + 30, SURFACE_MARKED}, {Y + 30.0005f}, {Y + 29.9995f}, {Y + 29.998f}}, Y + 30.0005f, 1, 3},
      {{{Y + 20, SURFACE_MARKED}, {Y + 40, SURFACE_MARKED}, {Y + 30}}, Y + 40, 1, 1},  // the last marked
      {{{Y + 40, SURFACE_MARKED}, {Y + 50}, {Y + 45}}, Y + 50, 1, 3},
      {{{Y + 40, SURFACE_MARKED}, {Y + 70}, {Y + 45}}, Y + 45, 2, 3},
      {{{Y + 80, SURFACE_MARKED}, {Y + 70}, {Y + 90}}, Y + 80, 0, 2},  // filtered, then the lowest
      {{{Y + 30, SURFACE_NOT_FLOOR}}, Y, 0xFF, 0},                     // never the ground
      {{{Y + 30, SURFACE_BOTH}, {Y - 5}}, Y - 5, 1, 1},
      {{{90}, {80}, {70}, {60}, {50}, {15, SURFACE_MARKED}}, 60, 3, 5},  // the sixth is ignored
  };
  // Then again over a dead stack of large heights: the choice reads only the frame entries it
  // wrote (no marked entry when none was seen, nothing past the window's last entry).
  for (const u32 fill : {0u, 0x4E6E6B28u /* 1.0e9 */}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.fs.size() << " floors, want " << c.want << ", fill " << fill);
      if (fill != 0) {
        for (u32 a = STACK_TOP - 0x800; a < STACK_TOP; a += 4) psp_store_u32(a, fill);
      }
      floors(c.fs);
      psp_store_u32(ACTOR + 1040, 0xFFFFFFFF);
      EXPECT_EQ(contact_update(Y), 1u);
      EXPECT_EQ(out(), c.want);
      if (c.chosen == 0xFF) {
        EXPECT_EQ(psp_load_u32(ATTRIBUTE), 0x33442211u);
      } else {
        expect_polygon_attribute(c.chosen, c.fs[c.chosen].surface);
      }
      EXPECT_EQ(psp_load_u32(COUNT), c.n);
      EXPECT_EQ(psp_load_float(SPECIAL), 888.0f);
      EXPECT_EQ(ground_flags(), 0xFFFFFF9Fu);
    }
  }
}

TEST_F(GroundContactTest, ContactUpdateOutsAndFallbacks) {
  floors({});
  EXPECT_EQ(contact_update(Y), 1u);  // an empty cell: the point's y and the current attribute
  EXPECT_EQ(out(), Y);
  EXPECT_EQ(psp_load_u32(ATTRIBUTE), 0x33442211u);
  EXPECT_EQ(psp_load_u32(COUNT), 0u);
  floors({{-0.0f}, {-0.0f}});
  EXPECT_EQ(contact_update(Y, 0), 1u);  // no count out
  EXPECT_EQ(bits(out()), 0u);
  EXPECT_EQ(psp_load_u32(COUNT), 0xC0C0C0C0u);
  psp_store_u8(ACTOR + 668, 1);  // forces attribute byte 1 to 2 on every result 1
  floors({{0}});
  EXPECT_EQ(contact_update(Y), 1u);
  EXPECT_EQ(psp_load_u8(ATTRIBUTE + 1), 2u);
  floors({});
  EXPECT_EQ(contact_update(Y), 1u);
  EXPECT_EQ(psp_load_u32(ATTRIBUTE), 0x33440211u);
  // Outside the grid: the current area's +28, and a stale count cleared.
  floors({{0}});
  psp_store_u32(ACTOR + 1040, 0xFFFFFFFF);
  EXPECT_EQ(contact_update(Y, COUNT, 50, 300), 0u);
  EXPECT_EQ(out(), -203.0f);
  EXPECT_EQ(psp_load_u32(SPECIAL), 0u);
  EXPECT_EQ(psp_load_u32(ATTRIBUTE), 0u);
  EXPECT_EQ(psp_load_u32(COUNT), 0u);
  EXPECT_EQ(ground_flags(), 0xFFFFFF9Fu);
  // Another area, even inside the grid: its own +24; bit 0x40 stays.
  psp_store_u16(ACTOR + 666, 6);
  psp_store_u32(ACTOR + 1040, 0xFFFFFFFF);
  EXPECT_EQ(contact_update(Y), 0xFFFFFFFFu);
  EXPECT_EQ(out(), -106.0f);
  EXPECT_EQ(psp_load_u32(SPECIAL), 0u);
  EXPECT_EQ(psp_load_u32(ATTRIBUTE), 0u);
  EXPECT_EQ(psp_load_u32(COUNT), 0u);
  EXPECT_EQ(ground_flags(), 0xFFFFFFDFu);
}

TEST_F(GroundContactTest, FlagWordKeepsItsOtherBits) {
  // The three write only bits 0x20 and 0x40 of the flag word, from a clear word as from a set one.
  floors({{Y - 10, SURFACE_MARKED}, {30, SURFACE_NOT_FLOOR}});
  psp_store_float(ACTOR + 680, 0.0f);
  psp_store_u32(ACTOR + 1040, 0);
  EXPECT_EQ(height_query(Y), 1u);
  EXPECT_EQ(ground_flags(), 0x40u);
  psp_store_u32(ACTOR + 1040, 0);
  EXPECT_EQ(contact_query(Y), 1u);
  EXPECT_EQ(ground_flags(), 0x60u);
  psp_store_u32(ACTOR + 1040, 0);
  EXPECT_EQ(contact_update(Y), 1u);
  EXPECT_EQ(ground_flags(), 0u);
  psp_store_u32(ACTOR + 1040, 0x60);
  EXPECT_EQ(contact_update(Y), 1u);
  EXPECT_EQ(ground_flags(), 0u);
}

}  // namespace
