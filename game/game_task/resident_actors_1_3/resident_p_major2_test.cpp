/*
 * Runs the major action 2 preparation and the route point search on guest memory, with their
 * callees replaced by fakes. The fakes check their arguments, and most also append a word to a log
 * that the tests compare in order. A test first points the jump table slot of its minor at the
 * case it wants, then sets the route points and angles, and only then runs the code. The search
 * runs for real inside the preparation, so the route tests cover both together.
 */
#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

using Lines = std::vector<std::string>;

constexpr u32 ROUTES = 0x08C50000;  // the kind's structure; +8 the route table
constexpr u32 TABLE = 0x08C51000;
// Route record: the point count is the halfword at +2, read as signed, and the pointer to the
// points is at +4.
constexpr u32 RECORD = 0x08C52000;
constexpr u32 POINTS = 0x08C53000;
constexpr u32 OUT = 0x08C54000;
constexpr u32 KIND = 8;

class ResidentPMajor2Test : public ActorStepTest {
 protected:
  void SetUp() override {
    ActorStepTest::SetUp();
    psp_store_u8(ACTOR + 488, KIND);
    psp_store_u16(ACTOR + 666, 0x8123);  // handed on sign-extended
    // The search follows kind 8's parameter entry to ROUTES, then +8 to TABLE; both lookup fakes
    // check that TABLE arrives.
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_TABLE_SET, ROUTES);
    psp_store_u32(ROUTES + 8, TABLE);
    track(gt::actor_gauge2_raise_threshold::address, "gauge2");
    track(gt::actor_gauge0_raise_threshold::address, "gauge0");
    track(gt::actor_gauge1_raise_threshold::address, "gauge1");
    fake_fn(gt::actor_turn_rate_update::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 1000.0f);
      EXPECT_EQ(guest_regs.f[13], 500.0f);
      log("turn");
    });
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("action " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
    });
    // The target made active: route point +1284 when the triple is a route's, else a fixed point.
    fake_fn(gt::actor_copy_slots_1284_to_1290::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 1488);
      // Stands in for the target copy: the index just stored at +1284 picks the 12-byte point
      // written to +1488. The preparation reads +1488 afterwards for the yaw and the distance, so
      // a wrong index or a late store shows up in both.
      const u32 n = psp_load_u16(ACTOR + 1284);
      for (u32 i = 0; i < 12; i += 4) psp_store_u32(ACTOR + 1488 + i, psp_load_u32(POINTS + 12 * n + i));
      log("copy " + str(n) + " " + str(psp_load_u16(ACTOR + 1286)) + " " + str(psp_load_u16(ACTOR + 1288)));
    });
    fake_fn(gt::area_table_lookup::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), TABLE);
      // Bit 15 of 0x8123 is set, so a zero-extended load would arrive as 0x8123 and fail here.
      EXPECT_EQ(reg(R_A2), 0xFFFF8123u);
      reg(R_V0) = record;
    });
    fake_fn(gt::actor_id_switch::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), TABLE);
      // Returns the record's pointer even when the lookup gave 0, so the null record case rests on
      // the record check alone.
      reg(R_V0) = psp_load_u32(RECORD + 4);
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + 512);
      if (reg(R_A2) == ACTOR + 1488) {
        log("yaw target");
        reg(R_V0) = yaw_target;
      } else {
        // Offset 24 is point 2, so this branch suits only routes whose nearest point is 1. It also
        // shows that the vector in the frame survives the calls made since the search.
        for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(reg(R_A2) + 4 * i), psp_load_float(POINTS + 24 + 4 * i));
        log("yaw next");
        reg(R_V0) = yaw_next;
      }
    });
    psp_store_u32(RECORD + 4, POINTS);
  }
  // Writes the points from index 0 and sets the count; points of a longer earlier list stay in
  // memory beyond it.
  void points(std::initializer_list<std::array<f32, 3>> list) {
    u32 i = 0;
    for (const auto& p : list) {
      for (u32 k = 0; k < 3; ++k) psp_store_float(POINTS + 12 * i + 4 * k, p[k]);
      ++i;
    }
    psp_store_u16(RECORD + 2, i);
  }
  void prepare(u32 minor, u32 mode) {
    events.clear();
    // Starts away from 1.0, so the check after the run proves that this run stored the speed.
    psp_store_float(ACTOR + 1200, 0.5f);
    reg(R_A0) = ACTOR;
    reg(R_A1) = minor;
    reg(R_A2) = mode;
    run(gt::resident_p_prepare_major2::address);
    EXPECT_EQ(psp_load_float(ACTOR + 1200), 1.0f);
  }
  u32 next_point() {
    reg(R_A0) = ACTOR;
    reg(R_A1) = OUT;
    run(gt::resident_p_route_next_point::address);
    return reg(R_V0);
  }
  f32 out(u32 k) { return psp_load_float(OUT + 4 * k); }

  // Results of the fakes: the record found and the two yaws. A test changes them before it runs
  // the code.
  u32 record = RECORD, yaw_target = 0, yaw_next = 0;
};

TEST_F(ResidentPMajor2Test, CasesPrepareTheirMinor) {
  struct Case {
    u32 entry, minor;
    Lines expected;
    bool stores;
  };
  // Minors 27 and 26 share an entry, and so do 27 and 5 on the turn case: the four stores depend
  // on the minor, not on the entry reached.
  const Case cases[] = {
      {0x09ae87e0, 27, {"action 2 27 1"}, true},
      {0x09ae87e0, 26, {"action 2 26 1"}, false},
      {0x09ae8808, 3, {"gauge2", "action 2 3 1"}, false},
      {0x09ae8818, 3, {"gauge0", "action 2 3 1"}, false},
      {0x09ae8828, 3, {"gauge1", "action 2 3 1"}, false},
      {0x09ae8838, 27, {"turn", "action 2 27 1"}, true},
      {0x09ae8838, 5, {"turn", "action 2 5 1"}, false},
      {0x09ae8878, 5, {"action 2 8 1"}, false},
      {0x09ae89f0, 5, {"action 2 5 1"}, false},
  };
  for (const Case& c : cases) {
    psp_store_u32(RESIDENT_P_MAJOR2_CASES + 4 * c.minor, c.entry);
    for (u32 o : {698u, 862u}) psp_store_u16(ACTOR + o, 99);
    psp_store_u8(ACTOR + 1315, 0);
    psp_store_u8(ACTOR + 1204, 0);
    prepare(c.minor, 1);
    EXPECT_EQ(take(), c.expected) << std::hex << c.entry << std::dec << " " << c.minor;
    EXPECT_EQ(psp_load_u16(ACTOR + 698), c.stores ? 5u : 99u);
    EXPECT_EQ(psp_load_u16(ACTOR + 862), c.stores ? 5u : 99u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1315), c.stores ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1204), c.stores ? 5u : 0u);
  }
  // From 31 up the table is not read, and the minor goes to the action change as given.
  for (const u32 minor : {31u, 40u, 0xFFFFu}) {
    prepare(minor, 2);
    EXPECT_EQ(take(), Lines{"action 2 " + str(minor) + " 2"}) << minor;
  }
  psp_store_u32(RESIDENT_P_MAJOR2_CASES + 4 * 8, 0x09ae8878);
  prepare(0x10008, 0);  // the table by the minor's 16 bits; the change takes the register
  EXPECT_EQ(take(), Lines{"action 2 8 0"});
  psp_store_u32(RESIDENT_P_MAJOR2_CASES + 4 * 9, 0x09ae89f0);
  // Slot 9 leads straight to the change, so 0x10009 arrives whole as 65545, whereas the case above
  // replaces the register with 8.
  prepare(0x10009, 0);
  EXPECT_EQ(take(), Lines{"action 2 65545 0"});
}

TEST_F(ResidentPMajor2Test, RouteWithoutTheTargetFlagKeepsItsTarget) {
  psp_store_u32(RESIDENT_P_MAJOR2_CASES + 4 * 10, 0x09ae8880);
  psp_store_u32(ACTOR + 1044, 77);
  prepare(10, 0);
  EXPECT_EQ(take(), (Lines{"copy 0 0 0", "action 2 10 0"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 1943), 4u);
  // Without the flag at +1755 the case ends after the copy, before the timer is computed.
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 77u);
}

TEST_F(ResidentPMajor2Test, RouteAimsAtTheNearestPoint) {
  for (const u32 m : {10u, 12u}) psp_store_u32(RESIDENT_P_MAJOR2_CASES + 4 * m, 0x09ae8880);
  psp_store_u8(ACTOR + 1755, 1);
  points({{300.0f, 0.0f, 0.0f}, {100.0f, 5.0f, 0.0f}, {50.0f, 0.0f, 200.0f}});  // nearest 1, next 2
  struct Case {
    u32 minor, yaw, to_target, to_next, minor_after;
    bool timed;
  };
  // Differences are taken modulo 0x10000, a full turn, so 0x2000 is 45 degrees and does not turn
  // yet, while 0x2001 and 0xDFFF do. The next point counts as behind from 0x4000 to 0xC000
  // inclusive, which changes minor 10 to 11 but leaves 12 alone.
  const Case cases[] = {
      {10, 0x10000, 0x2000, 0x4000, 11, true},   // the yaw's low 16 bits count
      {10, 0x10000, 0xE000, 0x3FFF, 10, true},
      {10, 0, 0x2001, 0x8000, 9, false},         // turn first: no timer
      {10, 0, 0xDFFF, 0x8000, 9, false},
      {10, 0x100, 0x100, 0xC100, 11, true},      // 0xC000 off
      {10, 0x100, 0x100, 0xC101, 10, true},
      {12, 0, 0, 0x8000, 12, true},
  };
  for (const Case& c : cases) {
    psp_store_u32(ACTOR + 500, c.yaw);
    yaw_target = c.to_target;
    yaw_next = c.to_next;
    psp_store_u32(ACTOR + 1044, 77);
    prepare(c.minor, 3);
    Lines e{"copy 1 2 2", "yaw target"};
    // Turning first leaves before the second yaw is asked for.
    if (c.minor_after != 9) e.push_back("yaw next");
    e.push_back("action 2 " + str(c.minor_after) + " 3");
    EXPECT_EQ(take(), e) << c.minor << " " << std::hex << c.to_target << " " << c.to_next;
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), c.timed ? 6u : 77u);  // 100 / 0.5 x 1.5 / 50
  }
}

TEST_F(ResidentPMajor2Test, NextPointSearch) {
  // Nearest in the XZ plane: the heights do not count.
  points({{0.0f, 0.0f, 50.0f}, {10.0f, 900.0f, 0.0f}, {-10.0f, 0.0f, 0.0f}, {30.0f, 0.0f, 0.0f}});
  // Points 1 and 2 are both 10 away, and only a strictly smaller distance replaces the nearest.
  EXPECT_EQ(next_point(), 1u);  // ties with point 2: the lower number
  EXPECT_EQ(out(0), -10.0f);
  // Point 3 is now 5 away; the next number, 4, less the count of 4 wraps to 0.
  psp_store_float(POINTS + 12 * 3, 5.0f);  // the last is the nearest: the next is point 0
  EXPECT_EQ(next_point(), 3u);
  EXPECT_EQ(out(2), 50.0f);
  points({{7.0f, 8.0f, 9.0f}});  // one point: itself
  EXPECT_EQ(next_point(), 0u);
  EXPECT_EQ(out(0), 7.0f);
  // The height is ignored in the search but written out with the point.
  EXPECT_EQ(out(1), 8.0f);
  EXPECT_EQ(out(2), 9.0f);
  points({{NAN, 0.0f, 0.0f}, {NAN, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}});  // point 0 is taken, NaN or not,
  EXPECT_EQ(next_point(), 0u);                                            // and nothing is below NaN
  points({{3.0f, 0.0f, 0.0f}, {NAN, 0.0f, 0.0f}});  // a NaN never wins
  EXPECT_EQ(next_point(), 0u);
  // Point 1 loses the search, yet as the successor of point 0 it is still written out.
  EXPECT_EQ(std::isnan(out(0)), true);
}

TEST_F(ResidentPMajor2Test, NoRouteGivesTheFallbackPoint) {
  struct Case {
    u32 record, points, count;
  };
  // No record, no points, and (a guarded case) a list without points.
  for (const Case& c : {Case{0, POINTS, 3}, Case{RECORD, 0, 3}, Case{RECORD, POINTS, 0}, Case{RECORD, POINTS, 0xFFFF}}) {
    record = c.record;
    psp_store_u32(RECORD + 4, c.points);
    // 0xFFFF reads as -1, which takes the fallback just as 0 does.
    psp_store_u16(RECORD + 2, c.count);
    for (u32 k = 0; k < 3; ++k) psp_store_float(OUT + 4 * k, 5.0f);
    EXPECT_EQ(next_point(), 0u);
    EXPECT_EQ(out(0), 1000.0f);
    EXPECT_EQ(out(1), 0.0f);
    EXPECT_EQ(out(2), 1000.0f);
  }
}

TEST_F(ResidentPMajor2Test, NoRouteTargetsPointZero) {
  psp_store_u32(RESIDENT_P_MAJOR2_CASES + 4 * 10, 0x09ae8880);
  psp_store_u8(ACTOR + 1755, 1);
  // The search returns 0 without a record, so index 0 is requested, still with type 2. The yaw of
  // 0x3000 then ends the case before the fallback point is used.
  record = 0;
  yaw_target = 0x3000;  // turn first
  prepare(10, 0);
  EXPECT_EQ(take(), (Lines{"copy 0 2 2", "yaw target", "action 2 9 0"}));
}

}  // namespace
