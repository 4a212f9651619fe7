// The area point pool: reset, adding (with eviction and the kind-2 bonus uses), removal and
// the list, the accessors, clearing unprotected points, aging with markers, and the actors'
// queries and takes.
#include <limits>

#include "game/eboot/model_world/quest_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace quest_test;

// Guest addresses picked for the test: the pool lives at MANAGER and the record to add from at
// TEMPLATE, 0x10000 bytes apart so that the 20 slots of 32 bytes cannot run into it.
constexpr u32 MANAGER = 0x08DA0000;
constexpr u32 TEMPLATE = 0x08DB0000;
constexpr u32 COUNT = CONTEXT + 33;

// Every test starts from a freshly reset pool and a default template; tests change the template
// with set_template and then call add, which reads it at that moment.
class AreaPointsTest : public QuestTest {
 protected:
  void SetUp() override {
    QuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
    // The reset takes no arguments, so this pointer word has to name the pool before it runs.
    psp_store_u32(0x09A4F060, MANAGER);
    run(eb::area_points_reset::address);
    set_template(0, 5, 3, 0, 0x10, 0, 0);
  }
  // Records start 4 bytes into the manager and are 32 bytes long: point(2) is MANAGER + 4 + 64.
  static u32 point(u32 slot) { return MANAGER + 4 + 32 * slot; }
  // The template uses the offsets the tests later read in a slot: position +0, radius +12, table
  // +16, uses +18, kind +20, area +24, flags +26, timer +28.
  void set_template(u32 kind, u32 table, u32 uses, u32 flags, u32 area, u32 timer, f32 radius) {
    psp_store_float(TEMPLATE, 1.0f);
    psp_store_float(TEMPLATE + 4, 2.0f);
    psp_store_float(TEMPLATE + 8, 3.0f);
    psp_store_float(TEMPLATE + 12, radius);
    psp_store_u16(TEMPLATE + 16, table);
    psp_store_u16(TEMPLATE + 18, uses);
    psp_store_u16(TEMPLATE + 20, kind);
    // Nonzero filler here and at +27, so that a slot reading 0 there proves the two fields were
    // left out of the copy.
    psp_store_u16(TEMPLATE + 22, 0x7777);
    psp_store_u16(TEMPLATE + 24, area);
    psp_store_u8(TEMPLATE + 26, flags);
    psp_store_u8(TEMPLATE + 27, 0x66);
    psp_store_u16(TEMPLATE + 28, timer);
  }
  // Returns the slot taken. A position of 0 keeps the template's own coordinates; otherwise it is
  // the address of three floats that replace them.
  u32 add(u32 position = 0) { return run(eb::area_point_add::address, CONTEXT, TEMPLATE, position); }
  // Slots in list order, which is the order they were added in, not slot order; eviction depends
  // on it.
  std::vector<u32> list() {
    std::vector<u32> slots;
    for (u32 p = 0; p < psp_load_u8(COUNT); ++p) slots.push_back(psp_load_u8(ACTIVE_POINTS + p));
    return slots;
  }
  // 0xFFFF here marks a free slot.
  u32 table(u32 slot) { return psp_load_u16(point(slot) + 16); }
  u32 uses(u32 slot) { return psp_load_u16(point(slot) + 18); }
};

TEST_F(AreaPointsTest, ResetAddAndRemove) {
  for (u32 s = 0; s < 20; ++s) {
    EXPECT_EQ(table(s), 0xFFFFu);
    EXPECT_EQ(psp_load_u8(ACTIVE_POINTS + s), 0xFFu);
  }
  EXPECT_EQ(add(), 0u);
  EXPECT_EQ(add(), 1u);
  EXPECT_EQ(psp_load_float(point(0) + 8), 3.0f);
  EXPECT_EQ(psp_load_u16(point(0) + 22), 0u);  // not copied
  EXPECT_EQ(psp_load_u8(point(0) + 27), 0u);
  EXPECT_EQ(psp_load_u16(point(0) + 24), 0x10u);
  constexpr u32 POSITION = 0x08DC0000;
  psp_store_float(POSITION, 7.0f);
  psp_store_float(POSITION + 4, 8.0f);
  psp_store_float(POSITION + 8, 9.0f);
  psp_store_float(TEMPLATE + 12, 150.0f);
  EXPECT_EQ(add(POSITION), 2u);
  EXPECT_EQ(psp_load_float(point(2)), 7.0f);
  EXPECT_EQ(psp_load_float(point(2) + 12), 150.0f);  // the template's radius still
  EXPECT_EQ(list(), (std::vector<u32>{0, 1, 2}));
  // Removal closes the gap: the entry for slot 2 moves down one place and the vacated last byte
  // goes back to 0xFF.
  run(eb::area_point_remove::address, CONTEXT, 1);
  EXPECT_EQ(list(), (std::vector<u32>{0, 2}));
  EXPECT_EQ(psp_load_u8(ACTIVE_POINTS + 2), 0xFFu);
  EXPECT_EQ(table(1), 0xFFFFu);
  EXPECT_EQ(add(), 1u);  // the freed slot, at the list's end
  EXPECT_EQ(list(), (std::vector<u32>{0, 2, 1}));
  run(eb::area_point_remove::address, CONTEXT, 0xFFFFFFFF);
  EXPECT_EQ(list(), (std::vector<u32>{0, 2, 1}));
  // A slot that is not listed loses its mark only.
  psp_store_u16(point(9) + 16, 4);
  run(eb::area_point_remove::address, CONTEXT, 9);
  EXPECT_EQ(table(9), 0xFFFFu);
  EXPECT_EQ(list(), (std::vector<u32>{0, 2, 1}));
  // Accessors.
  EXPECT_EQ(run(eb::area_manager_get::address, 0, 2), 3u);
  constexpr u32 MOVED = 0x08DC0100;
  psp_store_float(MOVED, -1.5f);
  psp_store_float(MOVED + 4, -2.5f);
  psp_store_float(MOVED + 8, -3.5f);
  run(eb::area_point_set_position::address, 0, 2, MOVED);
  EXPECT_EQ(psp_load_float(point(2)), -1.5f);
  EXPECT_EQ(psp_load_float(point(2) + 4), -2.5f);
  EXPECT_EQ(psp_load_float(point(2) + 8), -3.5f);
  // The area is a halfword, so 0x10033 is stored as 0x33.
  run(eb::area_point_set_area::address, 0, 2, 0x10033);
  EXPECT_EQ(psp_load_u16(point(2) + 24), 0x33u);
  // The list push has no bound of its own.
  run(eb::area_point_list_push::address, CONTEXT, 0x107);
  // Entries are bytes, so 0x107 is listed as 7, although slot 7 holds no point.
  EXPECT_EQ(list(), (std::vector<u32>{0, 2, 1, 7}));
  // A reset empties the list again.
  run(eb::area_points_reset::address);
  EXPECT_EQ(psp_load_u8(COUNT), 0u);
  EXPECT_EQ(table(2), 0xFFFFu);
  EXPECT_EQ(psp_load_u8(ACTIVE_POINTS + 1), 0xFFu);
}

TEST_F(AreaPointsTest, FullPoolEvictsTheFirstUnprotected) {
  set_template(0, 5, 3, 1, 0x10, 0, 0);  // protected
  for (u32 k = 0; k < 20; ++k) add();
  psp_store_u8(point(4) + 26, 0);  // slot 4 unprotected
  // The evicted point's slot is reused at once, and its entry moves from the fifth place to the
  // end.
  EXPECT_EQ(add(), 4u);
  std::vector<u32> expected;
  for (u32 s = 0; s < 20; ++s) {
    if (s != 4) expected.push_back(s);
  }
  expected.push_back(4);
  EXPECT_EQ(list(), expected);
  // All protected but the last: the last listed goes, protected or not.
  psp_store_u8(point(4) + 26, 1);
  // Slot 4 is now last in the list, so it is evicted and appended again, which leaves the order
  // unchanged; evicting from the front would have returned 0.
  EXPECT_EQ(add(), 4u);
  EXPECT_EQ(list(), expected);
}

TEST_F(AreaPointsTest, KindTwoBonusUses) {
  fake_players({0});
  struct Case {
    // The first three fields are the answers of the faked checks, then come the two random draws,
    // the expected bonus uses and the expected number of draws.
    u32 skill, list1, list2, draw1, draw2, extra, draws;
  };
  // The skill alone adds a use without a draw. In the first list's cases a draw of 2 adds one and
  // 1 does not; for the second list 4 follows a failed first draw and adds one, 3 does not. With
  // all three conditions and both draws 0 the bonus is 2, so 3 uses become 5.
  const Case CASES[] = {{1, 0, 0, 0, 0, 1, 0}, {0, 1, 0, 2, 0, 1, 1}, {0, 1, 0, 1, 0, 0, 1}, {0, 1, 1, 1, 4, 1, 2},
                        {1, 1, 1, 0, 0, 2, 2}, {0, 0, 1, 0, 3, 0, 1}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.skill * 100 + c.list1 * 10 + c.list2);
    // Each case needs an empty pool so that its point lands in slot 0, where the uses are read.
    run(eb::area_points_reset::address);
    u32 draws = 0;
    fake_fn(eb::player_skill_list_contains::address, [&] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      EXPECT_EQ(reg(R_A1), 176u);
      reg(R_V0) = c.skill;
    });
    fake_fn(eb::player_save_list_contains::address, [&] { reg(R_V0) = reg(R_A1) == 1 ? c.list1 : c.list2; });
    fake_fn(eb::random16::address, [&] {
      draws += 1;
      // When only the second list matches, its draw is the first one made, so it must still get
      // draw2.
      reg(R_V0) = draws == 1 && c.list1 ? c.draw1 : c.draw2;
    });
    set_template(2, 5, 3, 0, 0x10, 0, 0);
    add();
    EXPECT_EQ(uses(0), 3 + c.extra);
    EXPECT_EQ(draws, c.draws);
  }
}

TEST_F(AreaPointsTest, ClearUnprotected) {
  Calls released;
  record_into(gt::actor_area_point_release::address, released);
  for (u32 k = 0; k < 5; ++k) {
    // Slots 1 and 3 are protected and must survive in their order.
    set_template(0, 5, 3, k == 1 || k == 3 ? 1 : 0, 0x10, 0, 0);
    add();
  }
  psp_store_u32(TASK + TASK_ACTOR_SLOTS_ACTORS + 4 * 2, actor(0));
  psp_store_u32(TASK + TASK_ACTOR_SLOTS_ACTORS + 4 * 5, actor(1));
  // With 0xFF in this byte the actor gets no release call; actor(1), holding 3, does.
  psp_store_u8(actor(0) + 1584, 0xFF);
  psp_store_u8(actor(1) + 1584, 3);
  run(eb::area_points_clear_unprotected::address);
  // The last three arguments are copied from the recorded call itself, so only the actor and the
  // number of calls are really compared.
  EXPECT_EQ(released, (std::vector<Call>{{actor(1), released[0].a1, released[0].a2, released[0].a3}}));
  EXPECT_EQ(list(), (std::vector<u32>{1, 3}));
  EXPECT_EQ(table(0), 0xFFFFu);
  EXPECT_EQ(table(1), 5u);
}

TEST_F(AreaPointsTest, AgingMarkersAndExpiry) {
  std::vector<std::pair<std::array<f32, 3>, f32>> markers;
  // The position is read inside the fake because a0 is only an address; f12 carries the marker's
  // scale.
  fake_fn(game::game_sub::spawn_class0d_at_position::address, [&] {
    EXPECT_EQ(reg(R_A1), 21u);
    markers.push_back({{psp_load_float(reg(R_A0)), psp_load_float(reg(R_A0) + 4), psp_load_float(reg(R_A0) + 8)},
                       guest_regs.f[12]});
  });
  set_template(0, 5, 3, 0, 0x10, 1, 0);
  add();  // slot 0: timer 1, goes on the first pass without a marker
  set_template(0, 5, 3, 0, 0x10, 65, 0);
  add();  // slot 1: timer 65
  set_template(0, 5, 0, 0, 0x10, 0, 0);
  add();  // slot 2: no uses, no timer: stays
  set_template(0, 5, 0, 0, 0x10, 7, 0);
  add();  // slot 3: no uses and a timer: goes
  set_template(0, 5, 3, 0, 0x10, 1000, 0);
  add();  // slot 4
  run(eb::area_points_update::address);
  // Pass 1: slot 0 runs out and slot 1 moves into its position, which was done: it is next
  // aged on the following pass; slot 3 (no uses, a timer) goes; slot 2 (no timer) stays.
  EXPECT_EQ(table(0), 0xFFFFu);
  EXPECT_EQ(table(3), 0xFFFFu);
  EXPECT_EQ(table(2), 5u);
  EXPECT_EQ(psp_load_u16(point(1) + 28), 65u);
  EXPECT_EQ(list(), (std::vector<u32>{1, 2, 4}));
  EXPECT_TRUE(markers.empty());
  run(eb::area_points_update::address);  // slot 1 at 64: a marker above it
  ASSERT_EQ(markers.size(), 1u);
  // The marker stands 20 above the point: y 2 becomes 22.
  EXPECT_EQ(markers[0].first, (std::array<f32, 3>{1.0f, 22.0f, 3.0f}));
  // The scale grows with the time left, from 0.2 towards 0.5; at 64 it is about 0.221.
  EXPECT_EQ(markers[0].second, 64.0f / 900.0f * 0.3f + 0.2f);
  run(eb::area_points_update::address);
  EXPECT_EQ(markers.size(), 1u);
  // Aging comes before the marker test, so 961 is stored to be seen as 960. Without the cap the
  // scale would be 0.52.
  psp_store_u16(point(4) + 28, 961);
  run(eb::area_points_update::address);  // 960: from 900 frames up the scale is 0.5
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[1].second, 0.5f);
  psp_store_u16(point(4) + 28, 897);
  run(eb::area_points_update::address);
  ASSERT_EQ(markers.size(), 3u);
  EXPECT_EQ(markers[2].second, 896.0f / 900.0f * 0.3f + 0.2f);
}

TEST_F(AreaPointsTest, ActorQueriesAndTakes) {
  // Bit 15 is set on table 5 to show that the lookup drops it.
  set_template(4, 0x8005, 2, 0, 0x10, 0, 100.0f);
  add();  // slot 0 at (1, 2, 3), radius 100
  set_template(6, 9, 255, 0, 0x11, 0, 100.0f);
  add();  // slot 1 in another area
  struct Case {
    f32 x, y, z;
    u32 area;
    bool inside;
  };
  // The range is uneven in height: with the point at y 2, -198 (200 below) is still inside, while
  // 102 (100 above) is already out. Sideways, a distance of exactly 100 counts as inside. A NaN
  // coordinate must come out as not inside.
  const Case CASES[] = {{1, 2, 3, 0x10, true},        {1, -198, 3, 0x10, true},    {1, -198.5f, 3, 0x10, false},
                        {1, 102, 3, 0x10, false},     {1, 101.9f, 3, 0x10, true},  {101, 2, 3, 0x10, true},
                        {101.01f, 2, 3, 0x10, false}, {1, 2, 3, 0x12, false},      {std::numeric_limits<f32>::quiet_NaN(), 2, 3, 0x10, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.x + c.y);
    psp_store_float(ACTOR + 512, c.x);
    psp_store_float(ACTOR + 516, c.y);
    psp_store_float(ACTOR + 520, c.z);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, c.area);
    EXPECT_EQ(run(eb::area_point_find_for_actor::address, 0, ACTOR), c.inside ? point(0) : 0u);
    // No point gives 0xFFFF rather than 0, because 0 is a kind that points can have.
    EXPECT_EQ(run(eb::area_point_kind_at_actor::address, 0, ACTOR), c.inside ? 4u : 0xFFFFu);
  }
  Calls draws;
  psp_store_u32(0x09CD7EB0 + 4 * 5, 0x08DD0000);
  record_into(eb::weighted_table_draw::address, draws, 0x12345);
  // The last case left NaN in x, which would make every take miss.
  psp_store_float(ACTOR + 512, 1.0f);
  psp_store_float(ACTOR + 516, 2.0f);
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 0x10);
  // Two uses allow two draws; only the low 16 bits of the drawn 0x12345 are returned.
  EXPECT_EQ(run(eb::area_point_take_at_actor::address, CONTEXT, ACTOR), 0x2345u);
  EXPECT_EQ(draws, (std::vector<Call>{{0x08DD0000, 0, draws[0].a2, draws[0].a3}}));  // bit 15 ignored
  EXPECT_EQ(uses(0), 1u);
  EXPECT_EQ(run(eb::area_point_take_at_actor::address, CONTEXT, ACTOR), 0x2345u);
  // 0xFFFE means a point is there but has no uses left, and nothing is drawn; 0, further down,
  // means no point at all.
  EXPECT_EQ(run(eb::area_point_take_at_actor::address, CONTEXT, ACTOR), 0xFFFEu);
  EXPECT_EQ(draws.size(), 2u);
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 0x11);
  psp_store_u32(0x09CD7EB0 + 4 * 9, 0x08DD0100);
  EXPECT_EQ(run(eb::area_point_take_at_actor::address, CONTEXT, ACTOR), 0x2345u);
  EXPECT_EQ(uses(1), 255u);  // never used up
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 0x12);
  EXPECT_EQ(run(eb::area_point_take_at_actor::address, CONTEXT, ACTOR), 0u);
  // Drawing by id uses the low part of 0x10009, entry 9, and returns the result at full width,
  // unlike the take.
  EXPECT_EQ(run(eb::weighted_table_draw_by_id::address, 0, 0x10009), 0x12345u);
  EXPECT_EQ(draws.back().a0, 0x08DD0100u);
}

}  // namespace
