/*
 * Checks the fast and slow gauge advances by running single frames against logged fakes and
 * comparing the order of calls, the distance moved and the flags left behind. Setup puts the
 * character in a state where the slow advance keeps going, and each test changes the fields its
 * cases depend on. Most tests go through a helper that skips the first frame and resets the
 * position, so movement can be told from an early exit. Case tables reuse one character, which is
 * why their loops rewrite the fields that earlier cases may have changed.
 */
#include "game/game_task/object_field_cluster_2/set0_test_fixture.h"

#include <string>
#include <vector>

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Log = std::vector<std::string>;

class GaugeAdvanceTest : public Set0ActionTest {
 protected:
  void SetUp() override {
    Set0ActionTest::SetUp();
    fake_mode();
    pc_logged(gt::player_input_action_select::address, "select", {R_A1, R_A2});
    // The two drain routines log under different names, so a case can tell which one ran. They
    // leave the stored gauge alone: a case with 76 is still compared as 76 after a drain of -1.
    pc_logged(gt::cx_counter_step_skilled::address, "drain_a", {R_A1});
    pc_logged(gt::cx_counter_step_skilled_half_rate::address, "drain_b", {R_A1});
    pc_logged(gt::pc_set_action::address, "pca", {R_A1, R_A2, R_A3});
    // Checks its argument but adds nothing to the log, so the expected lists do not show this
    // call.
    fake_fn(eb::player_save_list_contains::address, [this] {
      EXPECT_EQ(kit::reg(R_A1), 24u);
      kit::reg(R_V0) = save_24;
    });
    fake_fn(eb::actor_floor_probe_ahead::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      // Records the distances from f12 and f13, so the expected "drop 0 85 -60" also checks the
      // float arguments.
      log.push_back("drop " + num(kit::reg(R_A1)) + " " + fnum(guest_regs.f[12]) + " " + fnum(guest_regs.f[13]));
      kit::reg(R_V0) = drop;
    });
    fake_fn(eb::actor_byte_pair_equals::address, [this] {
      log.push_back("pair " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)));
      kit::reg(R_V0) = pair;
    });
    // Different x and z factors reveal a swapped axis: a distance of 5.0 must give x 12.5 and z
    // 30.
    set_f(48, 0.5f);
    set_f(56, 2.0f);
    // 200 is well above the limit of 76, so the low-gauge exit stays out of the way unless a case
    // lowers it.
    psp_store_u16(PC + 1370, 200);
    psp_store_u32(PC + 4380, 0x100);
    psp_store_u32(PC + 704, 0x4000);  // a quarter turn from the yaw 0: the facing strays
    // 7 is neither 5 nor 3, so by default the follow-up ends in action 44.
    kind_answer = 7;
  }
  void fast(u32 variant) { tick(gt::action_gauge_advance_fast::address, variant); }
  void slow(u32 variant) { tick(gt::action_gauge_advance_slow::address, variant); }
  // Starts at step 1 with a known position. The position is reset on each call, so advanced()
  // measures one frame.
  void later(u32 address, u32 variant) {
    set_step(1);
    set_f(512, 10.0f);
    set_f(520, 20.0f);
    tick(address, variant);
  }
  // Exact comparison works because the distances and factors used here are exact in binary: 1.5
  // gives 10.75 and 23.
  bool advanced(f32 d) const { return f(512) == 10.0f + d * 0.5f && f(520) == 20.0f + d * 2.0f; }

  // What the fakes for the save list, the floor probe and the byte pair return in v0.
  u32 save_24 = 0, drop = 0, pair = 0;
};

// The null motion is the fast variant 0 with motion 3 already running, where no motion call is
// expected. The layer steps start at 7.0, so a 7.0 afterwards shows that the slow advance does not
// touch them.
TEST_F(GaugeAdvanceTest, FirstFramesStartTheMotionAndTheChooser) {
  const struct {
    bool is_fast;
    u32 variant, running;
    bool fps60;
    const char* motion;
    f32 layer_step;
  } CASES[] = {
      {true, 0, 1, false, "motion 3 0 0", 2.5f},   {true, 0, 3, false, nullptr, 2.5f},
      {true, 1, 3, false, "motion 3 4 30", 2.5f},  {true, 1, 3, true, "motion 3 4 30", 1.25f},
      {false, 0, 38, false, "motion 38 0 0", 7.0f}, {false, 1, 1, true, "motion 39 0 0", 7.0f},
      {false, 2, 1, false, "motion 38 4 0", 7.0f},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.is_fast) + " variant " + std::to_string(c.variant));
    psp_set_fps60_enabled(c.fps60);
    set_step(0);
    psp_store_u16(PC + 804, c.running);
    // A yaw wider than 16 bits: the target must come out as 0xFFFF.
    psp_store_u32(PC + 500, 0x3FFFF);
    psp_store_u32(PC + 1012, 5);
    psp_store_u32(PC + 1556, 0x10);
    psp_store_u16(PC + 1584, 0);
    set_f(148, 7.0f);
    set_f(212, 7.0f);
    if (c.is_fast) {
      fast(c.variant);
    } else {
      slow(c.variant);
    }
    Log want = {"anim 0 0 0", "flags_set 1536"};
    if (c.motion) want.push_back(c.motion);
    want.push_back("select 0 0");
    EXPECT_EQ(log, want);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
    EXPECT_EQ(psp_load_u32(PC + 1556), 0x14u);
    EXPECT_EQ(psp_load_u16(PC + 800), 0xFFFFu);
    EXPECT_EQ(psp_load_u16(PC + 1584), c.is_fast ? 30u : 0u);
    EXPECT_EQ(f(148), c.layer_step);
    EXPECT_EQ(f(212), c.layer_step);
  }
}

TEST_F(GaugeAdvanceTest, FastLayerStepsHalveAt60FpsOnStepOneOnly) {
  psp_set_fps60_enabled(true);
  later(gt::action_gauge_advance_fast::address, 0);
  EXPECT_EQ(f(148), 1.25f);
  EXPECT_EQ(f(212), 1.25f);
  // Calls fast() directly because later() would put the step back to 1. Away from step 1 the full
  // 2.5 applies even at 60 FPS.
  set_step(2);
  fast(0);
  EXPECT_EQ(f(148), 2.5f);
  psp_set_fps60_enabled(false);
  set_step(1);
  fast(0);
  EXPECT_EQ(f(212), 2.5f);
}

// The first rows meet several exit conditions at once and then drop them from the front, so each
// expected list shows which exit wins. The last row clears just quest bit 0x100 and keeps a stray
// facing, which must then be ignored.
TEST_F(GaugeAdvanceTest, FastExitsInOrder) {
  const struct {
    u16 gauge;
    u32 pressed, mode, strength, drop, quest, reference;
    Log calls;
    bool advances;
  } CASES[] = {
      {75, 0x4000, 0, 50, 1, 0x100, 0, {"drain_b -1", "request 0 34 0"}, false},
      {76, 0x4000, 0, 50, 1, 0x100, 0, {"drain_b -1", "mode", "pca 0 28 4"}, false},
      {76, 0x4000, 1, 50, 1, 0x100, 0, {"drain_b -1", "mode", "set_800", "drop 0 85 -60", "request 0 6 0"}, false},
      {76, 0, 0, 39, 1, 0, 0, {"drain_b -1", "drop 0 85 -60", "request 0 6 0"}, false},
      {76, 0, 0, 40, 0, 0x100, 0x6345, {"drain_b -1", "set_800", "drop 0 85 -60", "request 0 32 0"}, false},
      {76, 0, 0, 0, 0, 0x100, 0x2345, {"drain_b -1", "drop 0 85 -60", "kind_dispatch", "pair 0 34", "request 0 44 0"}, true},
      {76, 0, 0, 0, 0, 0xFEFF, 0x6345, {"drain_b -1", "drop 0 85 -60", "kind_dispatch", "pair 0 34", "request 0 44 0"}, true},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.gauge) + " pressed " + std::to_string(c.pressed) + " strength " +
                 std::to_string(c.strength) + " reference " + std::to_string(c.reference));
    psp_store_u16(PC + 1370, c.gauge);
    psp_store_u32(PC + 1156, c.pressed);
    mode_answer = c.mode;
    psp_store_u16(PC + 1182, c.strength);
    drop = c.drop;
    psp_store_u32(PC + 4380, c.quest);
    psp_store_u32(PC + 704, c.reference);
    // With this yaw, reference 0x2345 is the same direction one turn lower and does not stray,
    // while 0x6345 is a quarter turn away and does.
    psp_store_u32(PC + 500, 0x12345);
    psp_store_u16(PC + 800, 0);
    psp_store_u32(PC + 1556, 0);
    later(gt::action_gauge_advance_fast::address, 0);
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(advanced(5.0f), c.advances);
    // The exits to 28 and 6 store the yaw as target; those to 34 and 32 leave the 0 written above.
    const bool aims = has("pca 0 28 4") || has("request 0 6 0");
    EXPECT_EQ(psp_load_u16(PC + 800), aims ? 0x2345u : 0u);
    EXPECT_EQ(psp_load_u32(PC + 1556), 4u);
  }
}

// The last case spans more than a turn: 0x12000 - 0x30000 + 8192 masks to 0x4000, which is 16384
// and just inside.
TEST_F(GaugeAdvanceTest, FacingStraysBeyondAnEighthOfATurn) {
  // d = (reference - yaw + 8192) mod 65536 strays from 16385 on.
  const struct {
    u32 reference, yaw;
    bool strays;
  } CASES[] = {
      {0x2000, 0, false}, {0x2001, 0, true}, {0, 0x2000, false}, {0, 0x2001, true},
      {0x10000, 0x10000, false}, {0xA000, 0, true}, {0x12000, 0x30000, false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.reference) + " " + std::to_string(c.yaw));
    psp_store_u32(PC + 704, c.reference);
    psp_store_u32(PC + 500, c.yaw);
    later(gt::action_gauge_advance_fast::address, 0);
    EXPECT_EQ(has("request 0 32 0"), c.strays);
    later(gt::action_gauge_advance_slow::address, 0);
    EXPECT_EQ(has("request 0 70 0"), !c.strays);  // the slow advance keeps going only while it strays
  }
}

// Kind 0x105 shows that only the low byte of the answer counts. The gauge of 0 appears with slow
// variant 1 because the low-gauge exit would stop the other variants before the follow-up. The
// rows with byte 480 set expect the request for 59 after whichever choice was made.
TEST_F(GaugeAdvanceTest, FollowUpChoiceAndTheLateRequest) {
  const struct {
    bool is_fast;
    u32 variant, kind, pair, countdown;
    u16 gauge;
    u8 byte480;
    Log tail;
  } CASES[] = {
      {true, 0, 5, 1, 0, 200, 0, {"select 0 0"}},
      {true, 0, 0x105, 0, 0, 200, 0, {"select 0 0"}},
      {true, 0, 3, 0, 1, 200, 0, {"pair 0 34", "select 0 0"}},
      {true, 0, 3, 0, 0, 200, 0, {"pair 0 34", "request 0 36 0"}},
      {true, 0, 3, 1, 0, 200, 1, {"pair 0 34", "request 0 36 0", "pca 0 59 0"}},
      {true, 0, 0, 0, 0, 200, 1, {"pair 0 34", "request 0 44 0", "pca 0 59 0"}},
      {false, 0, 3, 0, 1, 200, 0, {"pair 0 34", "request 0 36 0"}},
      {false, 2, 3, 0, 1, 200, 0, {"pair 0 34", "request 0 36 0"}},
      {false, 1, 3, 0, 1, 200, 0, {"pair 0 34", "request 0 44 0"}},
      {false, 1, 3, 1, 0, 0, 0, {"pair 0 34", "pca 0 33 0"}},
      {false, 1, 3, 1, 0, 1, 0, {"pair 0 34", "request 0 44 0"}},
      {false, 1, 5, 1, 0, 0, 1, {"select 0 0", "pca 0 59 0"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.is_fast) + " variant " + std::to_string(c.variant) + " kind " + std::to_string(c.kind) +
                 " gauge " + std::to_string(c.gauge));
    kind_answer = c.kind;
    pair = c.pair;
    psp_store_u16(PC + 1584, c.countdown);
    psp_store_u16(PC + 1370, c.gauge);
    psp_store_u8(PC + 480, c.byte480);
    psp_store_u32(PC + 1556, 0);
    psp_store_u32(PC + 704, c.is_fast ? 0 : 0x4000);  // the fast one must not stray, the slow one must
    later(c.is_fast ? static_cast<u32>(gt::action_gauge_advance_fast::address)
                    : static_cast<u32>(gt::action_gauge_advance_slow::address),
          c.variant);
    const int at = index_of("kind_dispatch");
    // Stops the test if the kind routine was not called, since the slice below starts from its
    // place in the log.
    ASSERT_GE(at, 0);
    EXPECT_EQ(Log(log.begin() + at + 1, log.end()), c.tail);
    EXPECT_TRUE(advanced(c.is_fast ? 5.0f : 1.5f));
    EXPECT_EQ(psp_load_u32(PC + 1556), 4u);
  }
}

// A character that is not local still drains, probes and moves, but the kind routine is not asked
// and nothing is requested.
TEST_F(GaugeAdvanceTest, RemoteCharactersAdvanceWithoutAFollowUp) {
  make_remote();
  // The fast advance needs a facing that does not stray, the slow one below needs one that does.
  psp_store_u32(PC + 704, 0);
  later(gt::action_gauge_advance_fast::address, 0);
  EXPECT_EQ(log, (Log{"drain_b -1", "drop 0 85 -60"}));
  EXPECT_TRUE(advanced(5.0f));
  psp_store_u32(PC + 704, 0x4000);
  later(gt::action_gauge_advance_slow::address, 2);
  EXPECT_EQ(log, (Log{"drain_a -2", "drop 0 85 -60"}));
  EXPECT_TRUE(advanced(1.5f));
}

// The third row sets a low gauge, a facing that does not stray, the button and a drop together,
// and variant 1 still advances. The rows for variants 0 and 2 leave at the first condition that
// applies.
TEST_F(GaugeAdvanceTest, SlowExitsByVariant) {
  const struct {
    u32 variant, save;
    u16 gauge;
    u32 quest, pressed, drop;
    Log calls;
    bool advances;
  } CASES[] = {
      {0, 0, 75, 0x100, 0, 0, {"drain_a -2", "request 0 34 0"}, false},
      {2, 1, 75, 0x100, 0, 0, {"drain_a -1", "request 0 34 0"}, false},
      {1, 0, 75, 0, 0x4000, 1, {"drain_a -1", "drop 0 85 -60", "kind_dispatch", "pair 0 34", "request 0 44 0"}, true},
      {1, 1, 75, 0, 0, 0, {"drain_b -1", "drop 0 85 -60", "kind_dispatch", "pair 0 34", "request 0 44 0"}, true},
      {0, 0, 76, 0, 0, 0, {"drain_a -2", "request 0 70 0"}, false},
      {2, 0, 76, 0x100, 0x4000, 0, {"drain_a -2", "pca 0 68 4"}, false},
      {0, 0, 76, 0x100, 0, 1, {"drain_a -2", "drop 0 85 -60", "request 0 6 0"}, false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.variant) + " save " + std::to_string(c.save) + " gauge " + std::to_string(c.gauge));
    save_24 = c.save;
    psp_store_u16(PC + 1370, c.gauge);
    psp_store_u32(PC + 4380, c.quest);
    psp_store_u32(PC + 1156, c.pressed);
    drop = c.drop;
    // Against the reference of 0x4000 from setup this yaw gives 19916, which is past 16384, so the
    // facing strays whenever the quest bit is set.
    psp_store_u32(PC + 500, 0x1234);
    psp_store_u16(PC + 800, 0);
    later(gt::action_gauge_advance_slow::address, c.variant);
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(advanced(1.5f), c.advances);
    const bool aims = has("pca 0 68 4") || has("request 0 6 0");
    EXPECT_EQ(psp_load_u16(PC + 800), aims ? 0x1234u : 0u);
  }
}

}  // namespace
