/*
 * Checks the default idle action frame by frame: which motion it starts, given the current motion,
 * the zone kind, the exemptions, the gauge maximum and the motion timer. The fixture builds a
 * small stage in emulated memory and logs the calls of the faked functions. The frame() helper
 * stores motion and zone, runs the action once, checks the closing follow-up call and returns the
 * remaining log. Values stored at character offsets last from one frame() call to the next within
 * a test, so the order of the lines matters in the sequence tests.
 */
#include "game/game_task/player_actions/player_actions_test_fixture.h"

#include <set>
#include <string>
#include <vector>

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

class ActionDefaultIdleTest : public PlayerActionTest {
 protected:
  static constexpr u32 AREA_MANAGER = 0x08C40000;
  static constexpr u32 STAGE = 0x08C41000;
  static constexpr u32 STAGE_TABLE = 0x08C42000;
  static constexpr u32 STAGE_RECORD_FN = 0x08C43000;
  static constexpr u32 AREA_RECORD = 0x08C44000;

  void SetUp() override {
    PlayerActionTest::SetUp();
    // Builds the chain the action walks to find the zone kind: global pointer, area manager, stage
    // object, its method table, and the method at +40. That method answers the record whose byte
    // +60 is the kind. A break in any link would make the action read the wrong memory.
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    psp_store_u32(AREA_MANAGER, STAGE);
    psp_store_u32(STAGE, STAGE_TABLE);
    psp_store_u32(STAGE_TABLE + 40, STAGE_RECORD_FN);
    fake_fn(STAGE_RECORD_FN, [] {
      EXPECT_EQ(kit::reg(R_A0), STAGE);
      kit::reg(R_V0) = AREA_RECORD;
    });
    fake_fn(eb::object_flag_word_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      kit::reg(R_V0) = flags.count(kit::reg(R_A1)) ? 1 : 0;
    });
    fake_fn(gt::cx_object_step_b::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("step_b " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)));
    });
    fake_fn(gs::spawn_class02_on_entity_b::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("spawn02 " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + fnum(guest_regs.f[12]));
    });
    pc_logged(gt::player_follow_up_select::address, "follow", {R_A1, R_A2});
    // A gauge maximum of 100 is above the limit of 76, so the tired idle stays out of the way
    // unless a test lowers it.
    psp_store_u16(PC + 1582, 100);
  }
  // One frame with layer-0 motion `m` in zone kind `zone`; the log less the closing follow-up.
  std::vector<std::string> frame(u32 m, u32 zone, u32 variant = 0) {
    psp_store_u16(PC + 804, m);
    psp_store_u8(AREA_RECORD + 60, zone);
    tick(gt::action_default_idle::address, variant);
    EXPECT_FALSE(log.empty());
    // EXPECT_FALSE does not stop the test, and back() and pop_back() on an empty vector are
    // undefined, so an empty log returns here.
    if (log.empty()) return log;
    // The follow-up chooser runs at the end of every path through the action. Its last argument is
    // 1 for variant 1 and 0 for any other value.
    EXPECT_EQ(log.back(), variant == 1 ? "follow 0 1" : "follow 0 0");
    log.pop_back();
    return log;
  }
  using Log = std::vector<std::string>;
  std::set<u32> flags;  // masks object_flag_word_test answers 1 for
};

TEST_F(ActionDefaultIdleTest, IdleMotionsFollowTheGaugeMaximumAndTheTimer) {
  // The edges are 75 against 76 for the gauge maximum and 239 against 240 for the timer. The idle
  // variant also needs byte +1248 to be 1 and is not started again while motion 63 is already
  // running.
  const struct {
    u32 m;
    u32 max;
    u32 timer;
    u32 variant_allowed;
    Log calls;
  } CASES[] = {
      {1, 75, 0, 0, {"motion 403 6 0"}},
      {403, 75, 0, 0, {}},
      {403, 76, 0, 0, {"motion 1 4 0"}},
      {1, 80, 300, 1, {"motion 63 2 0"}},
      {63, 80, 300, 1, {}},
      {1, 80, 240, 1, {"motion 63 2 0"}},
      {1, 80, 239, 1, {}},
      {1, 80, 300, 0, {}},
      {1, 80, 0x80000000, 1, {}},           // a negative timer is below 240
      {403, 76, 300, 1, {"motion 1 4 0", "motion 63 2 0"}},  // 403 that became 1 this frame
      {1, 0xFFFF, 300, 1, {"motion 403 6 0"}},  // the maximum is signed: -1 is below 76
      {2, 75, 300, 1, {}},                  // a motion outside the list changes nothing
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.m);
    SCOPED_TRACE(c.max);
    psp_store_u16(PC + 1582, c.max);
    psp_store_u32(PC + 1012, c.timer);
    psp_store_u8(PC + 1248, c.variant_allowed);
    EXPECT_EQ(frame(c.m, 0), c.calls);
  }
}

// Follows the whole chain for these kinds: idle 1 or 63 starts the enter motion 21, its end starts
// the loop 5, an exemption turns the loop into the leave motion 6, and the end of that requests
// action (0, 6).
TEST_F(ActionDefaultIdleTest, ZoneSequenceForKindsOneAndTwo) {
  EXPECT_EQ(frame(1, 1), (Log{"motion 21 2 0"}));
  EXPECT_EQ(frame(63, 2), (Log{"motion 21 2 0"}));
  // 76 is the lowest maximum that ends the tired idle. The action then goes on to the zone check
  // in the same frame, so two motions are logged.
  psp_store_u16(PC + 1582, 76);
  EXPECT_EQ(frame(403, 1), (Log{"motion 1 4 0", "motion 21 2 0"}));
  motion_running(true);
  EXPECT_EQ(frame(21, 1), Log{});
  motion_running(false);
  EXPECT_EQ(frame(21, 1), (Log{"motion 5 4 144"}));
  EXPECT_EQ(frame(5, 1), Log{});
  EXPECT_EQ(frame(5, 7), Log{});  // the loop runs on outside its pair
  psp_store_u16(PC + 1572, 1);    // the local player's zone timer exempts it
  EXPECT_EQ(frame(5, 2), (Log{"motion 6 4 0"}));
  motion_running(true);
  EXPECT_EQ(frame(6, 2), Log{});
  motion_running(false);
  EXPECT_EQ(frame(6, 2), (Log{"change 6"}));
  EXPECT_EQ(frame(1, 2), Log{});  // exempt: stays idle
  EXPECT_EQ(frame(5, 1), (Log{"motion 6 4 0"}));
  EXPECT_EQ(frame(5, 3), Log{});  // kind 3's exemption does not end the loop
}

// Starting a zone motion jumps straight to the tail. If it fell through, the maximum of 75 would
// log motion 403 right after 21 or 431 and replace the zone motion at once.
TEST_F(ActionDefaultIdleTest, ZoneMotionStartEndsTheFrameBeforeTheIdleCheck) {
  psp_store_u16(PC + 1582, 75);   // would otherwise start the tired idle
  psp_store_u32(PC + 1012, 300);
  psp_store_u8(PC + 1248, 1);
  EXPECT_EQ(frame(1, 1), (Log{"motion 21 2 0"}));
  EXPECT_EQ(frame(63, 4), (Log{"motion 431 2 0"}));
}

// These kinds have a single motion, 431, with no enter, loop or leave stages. Once timer B at
// +1574 exempts the character, it goes straight back to idle 1, and idle then stays.
TEST_F(ActionDefaultIdleTest, ZoneMotionForKindsThreeAndFour) {
  EXPECT_EQ(frame(1, 3), (Log{"motion 431 2 0"}));
  EXPECT_EQ(frame(1, 4), (Log{"motion 431 2 0"}));
  EXPECT_EQ(frame(431, 4), Log{});
  EXPECT_EQ(frame(431, 1), Log{});  // kept outside its pair
  psp_store_u16(PC + 1574, 5);
  EXPECT_EQ(frame(431, 3), (Log{"motion 1 2 0"}));
  EXPECT_EQ(frame(1, 4), Log{});
  // Kinds outside 1 to 4 skip the exemption tests altogether; 5 and 255 check the upper bound.
  for (u32 zone : {0u, 5u, 255u}) EXPECT_EQ(frame(1, zone), Log{}) << zone;  // no zone motion
}

TEST_F(ActionDefaultIdleTest, EachExemptionTestFreesItsZoneKinds) {
  // The fields h1572 and h1574 are the local player's zone timers A and B, and bits1060 holds the
  // mirror bits used in their place for a remote character: 0x80 for A, 0x100 for B.
  struct Case {
    const char* what;
    u32 zone;
    bool remote;
    std::set<u32> skills, flags;
    u32 h1572, h1574, bits1060;
    bool exempt;
  };
  // Each row turns on one source. Skill 122 counts in kind 1 only and 126 in kind 3 only, while
  // 123 and 127 cover both kinds of their pair. For "skill 122 in kind 2" the action asks for 123,
  // mask 256 and timer A, finds none, and starts motion 21.
  const Case CASES[] = {
      {"skill 122 in kind 1", 1, false, {122}, {}, 0, 0, 0, true},
      {"skill 122 in kind 2", 2, false, {122}, {}, 0, 0, 0, false},
      {"skill 123 in kind 2", 2, false, {123}, {}, 0, 0, 0, true},
      {"skill 123 in kind 1", 1, false, {123}, {}, 0, 0, 0, true},
      {"mask 256 in kind 2", 2, false, {}, {256}, 0, 0, 0, true},
      {"mask 128 in kind 2", 2, false, {}, {128}, 0, 0, 0, false},
      {"timer B in kind 1", 1, false, {}, {}, 0, 1, 0, false},
      {"remote bit 0x80 in kind 2", 2, true, {}, {}, 0, 0, 0x80, true},
      {"remote ignores +1572", 2, true, {}, {}, 1, 0, 0, false},
      {"remote bit 0x100 in kind 1", 1, true, {}, {}, 0, 0, 0x100, false},
      {"skill 126 in kind 3", 3, false, {126}, {}, 0, 0, 0, true},
      {"skill 126 in kind 4", 4, false, {126}, {}, 0, 0, 0, false},
      {"skill 127 in kind 4", 4, false, {127}, {}, 0, 0, 0, true},
      {"skill 127 in kind 3", 3, false, {127}, {}, 0, 0, 0, true},
      {"mask 128 in kind 4", 4, false, {}, {128}, 0, 0, 0, true},
      {"mask 256 in kind 3", 3, false, {}, {256}, 0, 0, 0, false},
      {"timer B in kind 4", 4, false, {}, {}, 0, 1, 0, true},
      {"timer A in kind 3", 3, false, {}, {}, 1, 0, 0, false},
      {"remote bit 0x100 in kind 3", 3, true, {}, {}, 0, 0, 0x100, true},
      {"remote bit 0x80 in kind 4", 4, true, {}, {}, 0, 0, 0x80, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    // The player index decides which source is read: the timers when it matches the local index,
    // the mirror bits when it does not.
    psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    skills = c.skills;
    flags = c.flags;
    psp_store_u16(PC + 1572, c.h1572);
    psp_store_u16(PC + 1574, c.h1574);
    psp_store_u16(PC + 1060, c.bits1060);
    const char* zone_motion = c.zone <= 2 ? "motion 21 2 0" : "motion 431 2 0";
    // Idle motion 1 with the default maximum starts nothing by itself, so an empty log means
    // exempt.
    EXPECT_EQ(frame(1, c.zone), c.exempt ? Log{} : Log{zone_motion});
  }
}

TEST_F(ActionDefaultIdleTest, WithoutAStageTheZoneKindIsZero) {
  // The record still says kind 1, so motion 21 would start if the action read it. With a null
  // stage pointer it must keep kind 0 and not call the method at all.
  psp_store_u32(AREA_MANAGER, 0);
  psp_store_u8(AREA_RECORD + 60, 1);
  EXPECT_EQ(frame(1, 1), Log{});
  EXPECT_EQ(calls(STAGE_RECORD_FN), 0);
}

TEST_F(ActionDefaultIdleTest, LoopMotionSpawnsItsEffectEvery32ndFrame) {
  // The effect is due when the low five bits of the clock are zero: 0xFFE0 is a multiple of 32,
  // while 48 is 32 + 16 and is not.
  for (u32 clock : {0u, 32u, 0xFFE0u, 1u, 31u, 48u}) {
    SCOPED_TRACE(clock);
    psp_store_u16(GAME_STATE + 28, clock);
    const bool due = (clock & 31) == 0;
    // The effect comes before the zone lookup, so it must appear outside the zone as well.
    for (u32 zone : {0u, 1u}) {
      EXPECT_EQ(frame(5, zone), due ? Log{"spawn02 8 20 0.1"} : Log{});
    }
  }
}

TEST_F(ActionDefaultIdleTest, LeanBlendNeedsTheFlagTheByteAndAKindOtherThanTen) {
  const struct {
    u32 flags1040, byte1523, kind;
    bool blend;
  } CASES[] = {
      {8, 1, 0, true}, {0xFFFFFFF7, 1, 0, false}, {8, 2, 0, false}, {8, 1, 10, false}, {8, 1, 11, true},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.kind);
    psp_store_u32(PC + 1040, c.flags1040);
    psp_store_u8(PC + 1523, c.byte1523);
    psp_store_u8(PC + 488, c.kind);
    EXPECT_EQ(frame(1001, 1), c.blend ? Log{"step_b 1005 1006"} : Log{});
  }
}

// The adjustment runs for real (it is in this part): with the lean byte set and nothing pressed
// it only closes with the lean blend.
TEST_F(ActionDefaultIdleTest, TailAdjustsKindsOneAndFiveAndPassesTheVariant) {
  // Flag 8 in +1040 is not set here, so the action's own lean branch stays quiet, as the empty
  // logs of the other kinds confirm. A logged blend therefore comes from the adjustment in the
  // tail.
  psp_store_u8(PC + 1523, 1);
  for (u32 kind = 0; kind < 12; ++kind) {
    SCOPED_TRACE(kind);
    psp_store_u8(PC + 488, kind);
    // Variant 2 is there for the check inside frame(), which expects it to reach the chooser as 0.
    for (u32 variant : {0u, 1u, 2u}) {
      EXPECT_EQ(frame(1001, 0, variant), (kind == 1 || kind == 5) ? Log{"step_b 1005 1006"} : Log{});
    }
  }
}

}  // namespace
