// Family 5's spawn set-up with its home point, and the change-action routine's preparations.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000, VTABLE = 0x08D10000, CHANGE = 0x08D50000, OWN_SETUP = 0x08D60000;
constexpr u32 WORK_AREA = 0x08B00000, PLAY_STATE = 0x08CA0000;

f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
// Fills a whole 16-byte vector, since the distance code copies four words from each point.
void quad(u32 a, f32 x, f32 y, f32 z) {
  st(a, x);
  st(a + 4, y);
  st(a + 8, z);
  st(a + 12, 0.0f);
}

// Each test starts with the actor at (100, 50, 200) and with the final change faked, so what the
// preparation wrote can be read from guest memory afterwards.
class Family5SpawnChangeTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_task::kit_register_module);
    // The two global pointer cells the routine reads for the random16 and record_mode46_value
    // arguments; the fakes of those calls compare a0 with the values stored here.
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(0x08A62C7C, PLAY_STATE);
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + 136, CHANGE);
    psp_store_u32(VTABLE + 244, OWN_SETUP);
    // The return address equals the test's own only if the routine closed its frame before jumping
    // here. The 0x55 must come back unchanged, which change() checks after every call.
    fake_logged(gt::actor_change_action::address, "change", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);  // a tail call
      reg(R_V0) = 0x55;
    });
    quad(ACTOR + 512, 100.0f, 50.0f, 200.0f);
  }
  void change(u32 action, u32 sub, u32 mode = 3) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = action;
    reg(R_A2) = sub;
    reg(R_A3) = mode;
    call(gt::fam5_change_action::address);
    EXPECT_EQ(reg(R_V0), 0x55u);
  }
  struct Change {
    u32 action, sub, mode;
    bool operator==(const Change&) const = default;
  };
  // The changes of action in call_log (a1-a3 as the change received them).
  std::vector<Change> changed() const {
    std::vector<Change> out;
    for (const guest_call& c : call_log) {
      if (c.name == "change") out.push_back({c.arg(1), c.arg(2), c.arg(3)});
    }
    return out;
  }
  // The names in call_log but the changes'.
  std::vector<std::string> calls_but_changes() const {
    std::vector<std::string> out;
    for (const guest_call& c : call_log) {
      if (c.name != "change") out.push_back(c.name);
    }
    return out;
  }
};

TEST_F(Family5SpawnChangeTest, SpawnSetupKeepsWhereTheOwnSetupLeftTheActor) {
  fake_logged(gt::actor_set_motion_from_kind_table::address, "motion", [&] {
    EXPECT_EQ(reg(R_A1), 1u);
    EXPECT_EQ(reg(R_A2), 0u);
    EXPECT_EQ(reg(R_A3), 0u);
  });
  // The value is wider than 16 bits on purpose: both hit point fields are halfwords, so 0x12345 is
  // kept as 0x2345.
  fake_logged(gt::kind_value_scaled::address, "kind_value", [&] {
    EXPECT_EQ(reg(R_A1), 0u);
    reg(R_V0) = 0x12345;
  });
  // Moves the actor's y from 50 to 77 during the set-up. The home point must then hold 77, which
  // fails if the position is copied before this virtual call.
  fake_logged(OWN_SETUP, "own_setup", [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), 1u);
    st(ACTOR + 516, 77.0f);
  });
  psp_store_u8(ACTOR + 1206, 9);
  // The word after the home point's x, y and z; the spawn copy takes 12 bytes, so this 9 has to
  // survive.
  st(ACTOR + 1980, 9.0f);
  reg(R_A0) = ACTOR;
  call(gt::fam5_spawn_setup_jump::address);
  EXPECT_EQ(calls_but_changes(), (std::vector<std::string>{"motion", "kind_value", "own_setup"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 2u);
  EXPECT_EQ(psp_load_u16(ACTOR + 740), 0x2345u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1054), 0x2345u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1206), 0u);
  EXPECT_EQ(ld(ACTOR + 1968), 100.0f);
  EXPECT_EQ(ld(ACTOR + 1972), 77.0f);
  EXPECT_EQ(ld(ACTOR + 1976), 200.0f);
  EXPECT_EQ(ld(ACTOR + 1980), 9.0f);
  u32 requests = 0;
  // The request reads its target from the virtual table at +136, so this fake sees it in place of
  // fam5_change_action.
  fake_fn(CHANGE, [&] {
    EXPECT_EQ(reg(R_A1), 2u);
    EXPECT_EQ(reg(R_A2), 9u);
    EXPECT_EQ(reg(R_A3), 0u);
    ++requests;
  });
  reg(R_A0) = ACTOR;
  call(gt::fam5_spawn_setup_enter_2_9::address);
  EXPECT_EQ(requests, 1u);
}

TEST_F(Family5SpawnChangeTest, PlainPairsOnlyChangeWithTheRegistersAsReceived) {
  psp_store_u32(ACTOR + 1044, 7);
  // 0x10002 counts as action 2 because only the low 16 bits are compared, and sub-action 9 has no
  // preparation there. The change must still receive the full 0x10002.
  change(0x10002, 9, 0xABCD);
  change(3, 2);
  EXPECT_EQ(changed(), (std::vector<Change>{{0x10002, 9, 0xABCD}, {3, 2, 3}}));
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 7u);
}

TEST_F(Family5SpawnChangeTest, TravelSetupByTarget) {
  // The target lies 1299.9 away along x only. Its y of 999 must not count: with the height
  // included the distance would be about 1609.
  quad(ACTOR + 1488, 100.0f + 1299.9f, 999.0f, 200.0f);
  struct Case {
    u32 sub, mode, param, player;
    u32 seed, old_timer;
    f32 distance;
    u32 timer, has_target;
  };
  // Without a target the timer is (seed % 120 + 180) / 2, so seed 119 gives 299 / 2 = 149 and seed
  // 120 wraps to 90. With one, the distance is truncated and divided by 7: 1299 / 7 = 185.
  const Case CASES[] = {
      {2, 0, 0, 0, 119, 5, 1000.0f, (119 + 180) / 2, 0},
      {20, 0, 0, 0, 120, 5, 1000.0f, 90, 0},
      {2, 7, 0, 0, 0, 5, 0.0f, 0, 1},                    // 1299.9 less 1300 floors at 0
      {15, 7, 0, 0, 0, 5, 1299.9f - 300.0f, 142, 1},     // 999.9 / 7
      {2, 1, 0, 255, 0, 5, 1000.0f, 5, 0},               // a player target without a player
      {2, 1, 0, 3, 0, 5, 0.0f, 0, 1},
      {2, 1, 1, 3, 0, 5, 1299.9f, 185, 1},               // sub-id 1: the full distance
      {2, 3, 0, 3, 0, 5, 1299.9f, 185, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.sub * 100 + c.mode * 10 + c.param);
    psp_store_u16(ACTOR + 1290, c.mode);
    psp_store_u16(ACTOR + 1292, c.param);
    psp_store_u8(ACTOR + 1346, c.player);
    psp_store_u16(ACTOR + 802, c.seed);
    // Reset for each case, so that the 5 expected for the missing player shows that this path
    // returns without writing the timer.
    psp_store_u32(ACTOR + 1044, c.old_timer);
    change(2, c.sub);
    EXPECT_NEAR(ld(ACTOR + 1992), c.distance, 2e-3);
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), c.timer);
    EXPECT_EQ(psp_load_u8(ACTOR + 1999), c.has_target);
  }
}

TEST_F(Family5SpawnChangeTest, TimersYawsAndHeights) {
  fake_fn(gt::yaw_between_points::address, [] {
    EXPECT_EQ(guest_regs.r[R_A1], ACTOR + 512);
    // The low half tells which point was passed as a2, and the extra bit above it must be lost
    // when the yaw is stored as a halfword.
    guest_regs.r[R_V0] = 0x10000 | (guest_regs.r[R_A2] & 0xFFFF);
  });
  change(2, 10);
  EXPECT_EQ(psp_load_u16(ACTOR + 1996), (ACTOR + 1488) & 0xFFFF);
  EXPECT_EQ(changed().back(), (Change{2, 10, 3}));  // as received, after the call in between
  // 0xFFFE & 3 is 2, so the wait is (2 + 1) * 30 = 90.
  psp_store_u16(ACTOR + 802, 0xFFFE);
  change(2, 12);
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 90u);
  psp_store_u16(ACTOR + 1290, 0);
  fake_fn(eb::random16::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], WORK_AREA);
    EXPECT_EQ(guest_regs.r[R_A1], 1u);
    // Only the low half may enter the remainder: 399 % 200 - 50 = 149 is added to the actor's y of
    // 50. The whole word would leave 7 and lower the target by 43 instead.
    guest_regs.r[R_V0] = 0x30000 + 399;  // 399 mod 200 = 199
  });
  change(2, 13);
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 120u);
  EXPECT_EQ(ld(ACTOR + 1492), 50.0f + 149.0f);
  // With a mode other than 0 the target's height is left as it was.
  psp_store_u16(ACTOR + 1290, 4);
  st(ACTOR + 1492, 1.0f);
  change(2, 13);
  EXPECT_EQ(ld(ACTOR + 1492), 1.0f);
  psp_store_u8(ACTOR + 1999, 1);
  change(2, 19);
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 85u);
  EXPECT_EQ(ld(ACTOR + 1992), 600.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + 1999), 0u);
  st(ACTOR + 716, 30.0f);
  change(2, 26);
  EXPECT_EQ(ld(ACTOR + 1492), 530.0f);
  quad(ACTOR + 1968, 100.0f, 10.0f, 200.0f);
  st(ACTOR + 1980, 4.0f);
  // The word just past the 16 copied bytes; a longer copy would put this 8 over the 16 stored at
  // +1504.
  st(ACTOR + 1984, 8.0f);
  st(ACTOR + 1504, 16.0f);
  change(2, 17);  // home and 20 up: 40 below the actor
  EXPECT_EQ(ld(ACTOR + 1488), 100.0f);
  EXPECT_EQ(ld(ACTOR + 1492), 30.0f);
  EXPECT_EQ(ld(ACTOR + 1496), 200.0f);
  EXPECT_EQ(ld(ACTOR + 1500), 4.0f);   // all 16 bytes
  EXPECT_EQ(ld(ACTOR + 1504), 16.0f);  // and no more
  // The height counts here, unlike in the travel set-up: the points differ only in y, 50 against
  // 30.
  EXPECT_NEAR(ld(ACTOR + 1992), 20.0f, 1e-4);
}

TEST_F(Family5SpawnChangeTest, FarFromHomeRetargetsHome) {
  // The points the yaws were taken toward (a2) since the last clear.
  auto yaws = [this] {
    std::vector<u32> out;
    for (const guest_call& c : call_log) {
      if (c.fn == gt::yaw_between_points::address) out.push_back(c.arg(2));
    }
    return out;
  };
  // The call is already in the log when the fake runs, so the first yaw after a clear is 0x1111
  // and the second 0x2222. The stored yaw thus tells which call wrote it last.
  fake_logged(gt::yaw_between_points::address, "yaw", [&] { reg(R_V0) = 0x1111 * yaws().size(); });
  u32 resolved = 0;
  fake_fn(gt::actor_resolve_target_point::address, [&] { ++resolved; });
  // The reach is inclusive: exactly 1200 turns the actor home, 1199.9 does not.
  for (const f32 away : {1200.0f, 1199.9f}) {
    SCOPED_TRACE(away);
    call_log.clear();
    // Home is also 50 lower than the actor. Were that counted, 1199.9 would become about 1200.9
    // and the near case would turn far.
    quad(ACTOR + 1968, 100.0f + away, 0.0f, 200.0f);
    quad(ACTOR + 1488, 5.0f, 6.0f, 7.0f);
    change(2, 18);
    if (away >= 1200.0f) {
      // The first yaw is toward home itself, the second toward the target point after home was
      // copied there and resolved.
      EXPECT_EQ(yaws(), (std::vector<u32>{ACTOR + 1968, ACTOR + 1488}));
      EXPECT_EQ(ld(ACTOR + 1488), 100.0f + away);
      EXPECT_EQ(ld(ACTOR + 1492), 0.0f);
      EXPECT_EQ(ld(ACTOR + 1496), 200.0f);
      EXPECT_EQ(psp_load_u16(ACTOR + 1996), 0x2222u);
    } else {
      EXPECT_EQ(yaws(), (std::vector<u32>{ACTOR + 1968}));
      EXPECT_EQ(ld(ACTOR + 1488), 5.0f);
      EXPECT_EQ(psp_load_u16(ACTOR + 1996), 0x1111u);
    }
  }
  EXPECT_EQ(resolved, 1u);
}

TEST_F(Family5SpawnChangeTest, GaugeAndPlacementPairs) {
  fake_logged(gt::actor_gauge2_end::address, "gauge_end");
  fake_logged(gt::actor_gauge2_raise_threshold::address, "gauge_raise");
  u32 placed = 0;
  fake_fn(eb::record_mode46_value::address, [&] {
    EXPECT_EQ(reg(R_A0), PLAY_STATE);
    EXPECT_EQ(reg(R_A1), ACTOR);
    // Read at call time: the first 5/1 change gets 0 and is not placed, the later one gets 1 and
    // is.
    reg(R_V0) = placed;
  });
  fake_logged(gt::actor_place_at_spawn::address, "place");
  change(4, 3);
  change(2, 14);
  change(5, 1);
  placed = 1;
  // Sub-action 0x10001 matches 1 by its low 16 bits.
  change(5, 0x10001);
  EXPECT_EQ(calls_but_changes(), (std::vector<std::string>{"gauge_end", "gauge_raise", "place"}));
  EXPECT_EQ(changed().size(), 4u);
}

}  // namespace
