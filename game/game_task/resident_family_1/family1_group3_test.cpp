/*
 * Drives the family's group 3 routines one pass at a time in guest memory and checks which calls
 * they log and with what arguments. Spawners, turn and rest action are logged fakes, while the
 * test sets step byte, playing frame and running flag by hand before a pass. One test goes through
 * the dispatcher by selector; the other three call step routines directly. Actor memory lasts
 * across the passes of a test, so a kind or turn flag holds until it is written again.
 */
#include "game/game_task/resident_family_1/resident_t_test_fixture.h"
#include "game_records/game_task/globals.h"

using namespace rt_test;

namespace {

using Motions = std::vector<u32>;
constexpr u32 WORK = ACTOR + 1936;
constexpr u32 MANAGER = 0x08C70000;

class Family1Group3Test : public ResidentTTest {
 protected:
  void SetUp() override {
    ResidentTTest::SetUp();
    psp_store_u32(0x09C18FD0, MANAGER);
    for (const u32 fn : std::initializer_list<u32>{gt::fam1_enter_action_0_1::address, gt::spawn_task_object_16::address,
                                                   gt::actor_turn_toward_target::address}) {
      fake_logged(fn);
    }
    fake_logged(gt::spawn_task_object_08::address);
  }
  // t0-t2 of the last spawn of a class-08 task object in the pass (empty without one).
  std::vector<u32> spawn08() const {
    std::vector<u32> out;
    for (const guest_call& c : call_log) {
      if (c.fn == gt::spawn_task_object_08::address) out = {c.arg(4), c.arg(5), c.arg(6)};
    }
    return out;
  }
  // Clearing the log first lets the checks after a pass see that pass alone. The step byte is
  // forced, so a step stored by the pass before does not carry over.
  void pass(u32 fn, u32 step_byte, u32 a2 = 0) {
    call_log.clear();
    psp_store_u8(ACTOR + 469, step_byte);
    reg(R_A0) = ACTOR;
    reg(R_A1) = WORK;
    reg(R_A2) = a2;
    run(fn);
  }
  // The frame tests only ask a question, so they are dropped; what is left are the calls that act
  // on the actor, in call order.
  std::vector<u32> acts() const {
    std::vector<u32> out;
    for (const guest_call& c : call_log) {
      if (c.fn != ge::animation_frame_window_test::address && c.fn != ge::animation_frame_reached_test::address) {
        out.push_back(c.fn);
      }
    }
    return out;
  }
};

TEST_F(Family1Group3Test, DispatcherPassesTheVariantSelectors) {
  // Indexed by the selector byte at actor + 665. Two routines appear twice, at 4 with 13 and at 14
  // with 15; the end of the test tells those pairs apart by the variant they spawn.
  const u32 routines[16] = {
      gt::spawn16_motion22_step::address,          gt::group3_enter_action_0_1::address,
      gt::group3_leap_kind_spawn_step::address,    gt::spawn16_motion25_by_kind_step::address,
      gt::spawn08_motion26_subtype9_step::address, gt::group3_long_leap_kind_spawn_step::address,
      gt::group3_high_leap_kind_spawn_step::address, gt::spawn16_motion22_turn_step::address,
      gt::group3_leap_fixed_spawn_step::address,   gt::spawn16_motion25_step::address,
      gt::group3_long_leap_fixed_spawn_step::address, gt::group3_high_leap_fixed_spawn_step::address,
      gt::spawn16_motion22_early_turn_step::address, gt::spawn08_motion26_subtype9_step::address,
      gt::spawn08_motion26_subtype23_step::address, gt::spawn08_motion26_subtype23_step::address};
  // Only the leaps are another part's: the others are seen through their first call.
  for (const u32 r : {routines[2], routines[5], routines[6], routines[8], routines[10], routines[11]}) {
    fake_logged(r, "leap", [this] { EXPECT_EQ(reg(R_A1), WORK); });
  }
  // The case table has to be in guest memory before the first dispatch. Its entries lie 16 bytes
  // apart: selector 2 gets 0x09b08804 + 32 = 0x09b08824.
  for (u32 i = 0; i < 16; ++i) psp_store_u32(FAMILY1_GROUP3_GROUP3_CASES + 4 * i, 0x09b08804 + 16 * i);
  // Selectors 16 and 17 lie past the last case and must return without a call.
  for (u32 n = 0; n < 18; ++n) {
    SCOPED_TRACE(n);
    psp_store_u8(ACTOR + 665, n);
    pass(gt::group3_action_dispatch::address, 0, 0xA2A2A2A2);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
    if (n >= 16) {
      EXPECT_TRUE(call_log.empty());
      continue;
    }
    std::vector<guest_call> ran;
    for (const guest_call& c : call_log) {
      if (c.name == "leap") ran.push_back(c);
    }
    if (n == 2 || n == 5 || n == 6 || n == 8 || n == 10 || n == 11) {
      ASSERT_EQ(ran.size(), 1u);
      EXPECT_EQ(ran[0].fn, routines[n]);
      EXPECT_EQ(ran[0].arg(2), 0x09C0DDE8u);  // the table's address is left in a2
    } else if (n == 1) {
      EXPECT_EQ(acts(), std::vector<u32>{gt::fam1_enter_action_0_1::address});
    } else {
      EXPECT_EQ(acts(), std::vector<u32>{gt::actor_set_motion::address});
    }
    psp_store_u8(ACTOR + 469, 1);
  }
  // The selector reaches the joint spawns: variant 2 / 0 for subtype 9, 1 / 0 for subtype 23.
  frame = 80.0f;
  running(true);
  // Variants 2 and 1 are what the joint spawns give for selector 1, as JointSpawnsAtFrame80 shows;
  // 4 and 14 must end up with the first variant, 0.
  for (const auto& [n, variant] : {std::pair<u32, u32>{4, 0}, std::pair<u32, u32>{13, 2}, std::pair<u32, u32>{14, 0},
                                   std::pair<u32, u32>{15, 1}}) {
    psp_store_u8(ACTOR + 665, n);
    pass(gt::group3_action_dispatch::address, 1, 0xA2A2A2A2);  // each case sets its own selector
    ASSERT_EQ(count(gt::spawn_task_object_08::address), 1) << n;
    EXPECT_EQ(spawn08()[0], variant) << n;
  }
}

TEST_F(Family1Group3Test, SpawnMotionsSpawnAtTheirFrame) {
  struct Case {
    u32 fn, record;
    float at;
    // The kind goes to actor + 488. The subtype is the a2 expected at the spawner, and 0 marks a
    // kind that must not spawn at all.
    u32 kind, subtype;
  };
  // The by-kind step gives subtype 14 to kind 30, 5 to kinds 13, 35 and 16, and nothing to kind
  // 12, while the plain motion 25 step spawns subtype 10 for that same kind 12.
  const Case cases[] = {
      {gt::spawn16_motion22_step::address, 22, 40.0f, 30, 11},        {gt::spawn16_motion22_step::address, 22, 40.0f, 13, 1},
      {gt::spawn16_motion25_by_kind_step::address, 25, 16.0f, 30, 14}, {gt::spawn16_motion25_by_kind_step::address, 25, 16.0f, 13, 5},
      {gt::spawn16_motion25_by_kind_step::address, 25, 16.0f, 35, 5}, {gt::spawn16_motion25_by_kind_step::address, 25, 16.0f, 16, 5},
      {gt::spawn16_motion25_by_kind_step::address, 25, 16.0f, 12, 0}, {gt::spawn16_motion25_step::address, 25, 16.0f, 12, 10},
      {gt::spawn16_motion22_turn_step::address, 22, 40.0f, 12, 7},    {gt::spawn16_motion22_early_turn_step::address, 22, 40.0f, 12, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.record << " kind " << c.kind);
    psp_store_u8(ACTOR + 488, c.kind);
    // With this flag clear the motion 22 steps do not turn, which leaves the spawn as the only act
    // to expect.
    psp_store_u8(ACTOR + 1591, 0);
    pass(c.fn, 0);
    EXPECT_EQ(motions(), Motions{c.record});
    for (const auto& l : call_log) {
      if (l.fn != gt::actor_set_motion::address) continue;
      EXPECT_EQ(l.a[2], 0u);  // no blend, from frame 0
      EXPECT_EQ(l.a[3], 0u);
    }
    EXPECT_EQ(step(), 1u);
    running(true);
    // Half a frame early already counts: 39.5 passes the window test for 40, while 41 below does
    // not, so the spawn is not repeated as the motion plays on.
    frame = c.at - 0.5f;
    pass(c.fn, 1);
    EXPECT_EQ(frames_asked(), std::vector<float>{c.at});
    if (c.subtype) {
      ASSERT_EQ(acts(), std::vector<u32>{gt::spawn_task_object_16::address});
      // Entry 0 of the log is the frame test, which puts the spawn at entry 1.
      EXPECT_EQ(call_log[1].a[0], MANAGER);
      EXPECT_EQ(call_log[1].a[1], ACTOR);
      EXPECT_EQ(call_log[1].a[2], c.subtype);
    } else {
      EXPECT_TRUE(acts().empty());
    }
    frame = c.at + 1.0f;
    pass(c.fn, 1);
    EXPECT_TRUE(acts().empty());
    running(false);
    pass(c.fn, 1);
    EXPECT_EQ(acts(), std::vector<u32>{gt::fam1_enter_action_0_1::address});
    pass(c.fn, 2);
    EXPECT_TRUE(call_log.empty());
  }
}

TEST_F(Family1Group3Test, TurningMotionsTurnTowardTheTarget) {
  struct Case {
    u32 fn;
    bool stops_at_68;
  };
  for (const Case& c : {Case{gt::spawn16_motion22_step::address, true}, Case{gt::spawn16_motion22_turn_step::address, false},
                        Case{gt::spawn16_motion22_early_turn_step::address, true}}) {
    running(true);
    // Frame 10 is short of both 40 and 68, so neither a spawn nor the turn limit gets in the way.
    frame = 10.0f;
    psp_store_u8(ACTOR + 1591, 0);
    pass(c.fn, 1);
    EXPECT_EQ(frames_asked(), std::vector<float>{40.0f});  // no frame-68 test without the flag
    EXPECT_TRUE(acts().empty());
    psp_store_u8(ACTOR + 1591, 1);
    pass(c.fn, 1);
    ASSERT_EQ(acts(), std::vector<u32>{gt::actor_turn_toward_target::address});
    EXPECT_EQ(call_log.back().a[1], 128u);
    EXPECT_EQ(call_log.back().a[2], 0u);
    // The frame-68 test on layer 0 (the frame tests' animator and layer are checked here).
    EXPECT_EQ(frames_asked(), c.stops_at_68 ? (std::vector<float>{40.0f, 68.0f}) : std::vector<float>{40.0f});
    // At 68 the two limited routines stop turning; the third never asks about that frame and still
    // makes its one turn call.
    frame = 68.0f;
    pass(c.fn, 1);
    EXPECT_EQ(acts().size(), c.stops_at_68 ? 0u : 1u);
  }
}

TEST_F(Family1Group3Test, JointSpawnsAtFrame80) {
  for (const auto& [fn, subtype, second] : {std::tuple<u32, u32, u32>{gt::spawn08_motion26_subtype9_step::address, 9, 2},
                                            std::tuple<u32, u32, u32>{gt::spawn08_motion26_subtype23_step::address, 23, 1}}) {
    pass(fn, 0, 1);
    EXPECT_EQ(motions(), Motions{26});
    running(true);
    frame = 80.0f;
    // Only selector 1 picks the second variant; 0 and 2 both give variant 0.
    for (const auto& [selector, variant] : {std::pair<u32, u32>{0, 0}, std::pair<u32, u32>{1, second},
                                            std::pair<u32, u32>{2, 0}}) {
      pass(fn, 1, selector);
      ASSERT_EQ(acts(), std::vector<u32>{gt::spawn_task_object_08::address});
      EXPECT_EQ(call_log[1].a[0], MANAGER);
      EXPECT_EQ(call_log[1].a[1], ACTOR);
      EXPECT_EQ(call_log[1].a[2], 15u);
      EXPECT_EQ(call_log[1].a[3], subtype);
      EXPECT_EQ(spawn08(), (std::vector<u32>{variant, 0xF8E5, 0}));
    }
    running(false);
    frame = 90.0f;
    pass(fn, 1, 1);
    EXPECT_EQ(acts(), std::vector<u32>{gt::fam1_enter_action_0_1::address});
  }
}

}  // namespace
