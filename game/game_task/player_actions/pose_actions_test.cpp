// The pose actions: the held-pose skeleton with its end choice for the local player, the frame
// spawns, the hand-over at frame 90, the facing mark, the charge and the two poses that end with
// their motion.
#include <gtest/gtest.h>

#include <set>

#include "game/game_task/player_actions/action_group_test_fixture.h"
#include "game_records/eboot/player_character.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 AREA_MANAGER = 0x08C3C000;
constexpr u32 AREA_INDEX = 5;
// The record for area 5 sits 5 * 32 = 160 bytes into the table. pose_hold_facing_point computes
// the same address from the area number in the area manager, so AREA_INDEX has to be stored there
// before this record counts.
constexpr u32 AREA_RECORD = 0x09CE2150 + 32 * AREA_INDEX;

// Adds to the shared fixture what the charge and the facing check need: an id list each test can
// fill, a logged joint spawn and an area manager pointer. Handlers run one call at a time, and the
// tests compare the log lines left by the faked calls with the character's fields.
class PoseTest : public ActionGroupTest {
 protected:
  void SetUp() override {
    ActionGroupTest::SetUp();
    // The lookup reads ids when the handler calls it, so a test may change the set between frames.
    // The handler compares the answer with exactly 1.
    fake_fn(eb::player_save_list_contains::address, [this] { kit::reg(R_V0) = ids.count(kit::reg(R_A1)) ? 1 : 0; });
    // Logs a0 to a3, t0 and f12 in that order, so an argument in the wrong register shows up as a
    // different line.
    fake_fn(gs::spawn_class06_at_joint::address, [this] {
      log.push_back("joint_object " + num(kit::reg(R_A0)) + " " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) +
                    " " + num(kit::reg(R_A3)) + " " + num(kit::reg(R_T0)) + " " + g(guest_regs.f[12]));
    });
    psp_store_u32(0x09A4F060, AREA_MANAGER);
  }
  // Step 0 selects the start branch. The log is not cleared here, so a test that compares the
  // whole log after an earlier run must clear it first.
  void start(u32 address) {
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, 0);
    run_pc(address);
  }
  // Calls the handler n times; the log holds what the last call did.
  void frames(u32 address, u32 n) {
    for (u32 i = 0; i < n; ++i) {
      log.clear();
      run_pc(address);
    }
  }
  // Read as signed because count_down_word compares as signed: a stored 0xFFFFFFFF shows as -1.
  s32 hold() { return static_cast<s32>(psp_load_u32(PC + PLAYER_CHARACTER_STEP_TIMER)); }
  void stick(u32 magnitude) { psp_store_u16(PC + PLAYER_CHARACTER_STICK_MAGNITUDE, magnitude); }
  // The log without the frame-event tests of the spawning pose.
  std::vector<std::string> ends() const {
    std::vector<std::string> out;
    for (const std::string& l : log) {
      // rfind with position 0 matches only a prefix. Dropping these lines lets the spawning pose
      // share its expectations with the poses that make no frame tests.
      if (l.rfind("window ", 0) != 0) out.push_back(l);
    }
    return out;
  }
  // The mode test is logged with its two arguments, the game state and 1. The line's presence or
  // absence therefore shows whether the end choice got past the stick.
  std::string mode_line() { return "mode " + num(GAME_STATE) + " 1"; }

  std::set<u32> ids;
};

// What sets one held pose apart from the next: its start motion and blend, and the blend it ends
// with.
struct PlainPose {
  u32 address, motion, blend, end_blend;
};
// The spawning and facing poses belong here because they share the start, the 60-frame hold and
// the end choice. pose_hold_charged does not: its hold is in byte +471 and its step timer counts
// the charge.
const PlainPose PLAIN_POSES[] = {
    {gt::pose_hold_622::address, 622, 4, 4}, {gt::pose_hold_627::address, 627, 6, 4},
    {gt::pose_hold_625::address, 625, 4, 4}, {gt::pose_hold_632::address, 632, 4, 10},
    {gt::pose_hold_633::address, 633, 6, 4}, {gt::pose_hold_with_frame_spawns::address, 628, 6, 10},
    {gt::pose_hold_facing_point::address, 620, 6, 4},
};

// The start call stores 60 without counting. Each later call counts down before it tests, so 59
// calls leave 1, and the 60th reaches 0 and makes the end choice in that same call.
TEST_F(PoseTest, HeldPoseStartsThenEndsOnTheSixtiethCallWithTheStick) {
  frame = 500.0f;  // no frame event of the spawning pose
  for (const PlainPose& p : PLAIN_POSES) {
    SCOPED_TRACE(p.motion);
    log.clear();
    stick(127);
    start(p.address);
    EXPECT_EQ(ends(), (std::vector<std::string>{"motion " + std::to_string(p.motion) + " " + std::to_string(p.blend) + " 0",
                                             "timer 0", "anim_step 0 0 0"}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(hold(), 60);
    frames(p.address, 59);
    EXPECT_TRUE(ends().empty());
    EXPECT_EQ(hold(), 1);
    frames(p.address, 1);
    EXPECT_EQ(ends(), (std::vector<std::string>{"update 0 " + std::to_string(p.end_blend) + " 0"}));
    EXPECT_EQ(hold(), 0);
    // 40 is the lowest magnitude that ends a pose. The hold is still 0 from the call before, so a
    // single call is enough to reach the end choice.
    stick(40);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, 9);  // any step above 1 holds as 1
    frames(p.address, 1);
    EXPECT_EQ(ends(), (std::vector<std::string>{"update 0 " + std::to_string(p.end_blend) + " 0"}));
  }
}

// The order matters when several reasons to end hold at once: the stick wins without the mode test
// being called, the mode test's 1 wins over a pending pose, and the pending pose comes last.
TEST_F(PoseTest, HeldPoseEndChoiceStickThenModeThenPendingPose) {
  struct Case {
    u32 stick, mode, pending;
    std::vector<std::string> expected;
  };
  for (const PlainPose& p : PLAIN_POSES) {
    if (p.address == gt::pose_hold_facing_point::address) continue;  // adds its facing check
    const std::string end = "update 0 " + std::to_string(p.end_blend) + " 0";
    // 40 and 39 lie on either side of the stick threshold. Mode 0x101 still ends the pose because
    // only the low byte is compared, 0x101 & 0xFF = 1. Stick 0xFFFF ends it because the halfword
    // is loaded unsigned and so is 65535, not -1.
    const Case CASES[] = {
        {40, 1, 3, {end}},
        {39, 1, 3, {mode_line(), end}},
        {39, 0x101, 0, {mode_line(), end}},
        {39, 2, 3, {mode_line(), "pending_pose"}},
        {0, 0, 0, {mode_line()}},
        {0xFFFF, 0, 0, {end}},
    };
    for (const Case& c : CASES) {
      SCOPED_TRACE(testing::Message() << p.motion << " stick " << c.stick << " mode " << c.mode << " pending " << c.pending);
      frame = 500.0f;
      psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, 1);
      // A hold of 0 stays 0 when counted down, so every case gets to the end choice in one call.
      psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 0);
      stick(c.stick);
      mode_answer = c.mode;
      psp_store_u8(PC + PLAYER_CHARACTER_PENDING_POSE, c.pending);
      frames(p.address, 1);
      EXPECT_EQ(ends(), c.expected);
    }
  }
}

// Stick and mode would both end a local pose here. For a remote character the handler leaves
// before the end choice, and 70 calls, ten more than the hold, show the counter resting at 0
// instead of wrapping.
TEST_F(PoseTest, RemotePoseOnlyCountsDownAndHolds) {
  make_remote();
  stick(127);
  mode_answer = 1;
  frame = 500.0f;
  for (const PlainPose& p : PLAIN_POSES) {
    SCOPED_TRACE(p.motion);
    start(p.address);
    frames(p.address, 70);
    EXPECT_TRUE(ends().empty());
    EXPECT_EQ(hold(), 0);
  }
  psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 0xFFFFFFFF);  // below 0 stays
  frames(gt::pose_hold_622::address, 1);
  EXPECT_EQ(hold(), -1);
}

TEST_F(PoseTest, FrameSpawnsFireForEveryCharacterAsLayerZeroCrosses) {
  struct Case {
    f32 frame;
    std::vector<u32> kinds;
  };
  // An event fires from just below its frame or right on it: 47 fires the one at 48 and 168 the
  // one at 168, while 48.5 is already past 48 and fires nothing.
  const Case CASES[] = {{47.0f, {96}}, {48.5f, {}}, {67.0f, {97}}, {168.0f, {97}}, {189.0f, {96}}, {100.0f, {}}};
  for (bool remote : {false, true}) {
    // The index at +486 decides whether the character is the local one. Both passes expect the
    // same spawns, since the frame tests come before the local check.
    psp_store_u16(PC + 486, remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    for (const Case& c : CASES) {
      SCOPED_TRACE(testing::Message() << "remote " << remote << " frame " << c.frame);
      psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, 1);
      // 30 counts down to 29, which keeps the local character away from the end choice, so only
      // the frame events act.
      psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 30);
      frame = c.frame;
      frames(gt::pose_hold_with_frame_spawns::address, 1);
      std::vector<std::string> spawns;
      for (const std::string& l : log) {
        if (l.rfind("task_object", 0) == 0) spawns.push_back(l);
      }
      // ASSERT leaves the test on a mismatch, so the loop below cannot index past the expected
      // kinds.
      ASSERT_EQ(spawns.size(), c.kinds.size());
      for (std::size_t i = 0; i < spawns.size(); ++i) {
        EXPECT_EQ(spawns[i], "task_object " + num(TASK_OBJECTS) + " " + num(PC) + " " + std::to_string(c.kinds[i]) + " 0");
      }
      EXPECT_EQ(hold(), 29);
    }
  }
  frame = 47.0f;  // each event's test comes in its order: 48, 68, 168, 190
  // The step is still 1 and the hold 29 from the last case, so this call ends after its four frame
  // tests. A hit does not cut the later tests short.
  frames(gt::pose_hold_with_frame_spawns::address, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"window 0 48", "task_object " + num(TASK_OBJECTS) + " " + num(PC) + " 96 0",
                                           "window 0 68", "window 0 168", "window 0 190"}));
}

TEST_F(PoseTest, UntilFrameNinetyHandsOverToPoseFour) {
  // A marker value: this pose neither sets nor counts the step timer, so 5 must survive to the end
  // of the test.
  psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 5);
  stick(127);
  start(gt::pose_until_frame_90::address);
  EXPECT_EQ(log, (std::vector<std::string>{"motion 623 6 0", "timer 0", "anim_step 0 0 0"}));
  EXPECT_EQ(hold(), 5);  // no hold counter
  frame = 89.0f;
  frames(gt::pose_until_frame_90::address, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"reached 0 90"}));
  frame = 90.0f;
  frames(gt::pose_until_frame_90::address, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"reached 0 90", "handler_call 6 4 0"}));
  stick(39);
  mode_answer = 1;
  frames(gt::pose_until_frame_90::address, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"reached 0 90", mode_line(), "handler_call 6 4 0"}));
  mode_answer = 0;
  psp_store_u8(PC + PLAYER_CHARACTER_PENDING_POSE, 2);
  frames(gt::pose_until_frame_90::address, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"reached 0 90", mode_line(), "pending_pose"}));
  // Unlike the spawning pose, this one checks for the local player before its frame test, so a
  // remote character does not even log "reached".
  make_remote();
  stick(127);
  frames(gt::pose_until_frame_90::address, 1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(hold(), 5);
}

// Sets up the conditions under which the facing mark can be given, so that each test can take one
// away: the point present in the area manager, and the current area's record reading 1.
class FacingTest : public PoseTest {
 protected:
  void SetUp() override {
    PoseTest::SetUp();
    psp_store_u8(AREA_MANAGER + 0xA2C8, 1);
    psp_store_u16(AREA_MANAGER + 0x288, AREA_INDEX);
    psp_store_u8(AREA_RECORD, 1);
    // The character stands at x = 10, z = -20. The 99 between them is the height, which the yaw
    // computation does not read.
    psp_store_float(PC + 512, 10.0f);
    psp_store_float(PC + 516, 99.0f);
    psp_store_float(PC + 520, -20.0f);
  }
  // One held call after the hold ran out, with the reference point at (x, z) and the yaw given.
  bool marked(f32 x, f32 z, u32 yaw) {
    psp_store_float(AREA_MANAGER + 0xA2D0, x);
    psp_store_float(AREA_MANAGER + 0xA2D8, z);
    psp_store_u32(PC + PLAYER_CHARACTER_YAW, yaw);
    psp_store_u8(PC + PLAYER_CHARACTER_FACING_MARK, 0);
    // 7 is a marker: the timer must become 300 together with the mark, or stay untouched when no
    // mark is given.
    psp_store_u16(PC + PLAYER_CHARACTER_FOLLOW_A, 7);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, 1);
    psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 0);
    frames(gt::pose_hold_facing_point::address, 1);
    const bool mark = psp_load_u8(PC + PLAYER_CHARACTER_FACING_MARK) == 1;
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_FOLLOW_A), mark ? 300u : 7u);
    return mark;
  }
};

TEST_F(FacingTest, MarkWithin6144UnitsOfTheYawTowardThePoint) {
  struct Case {
    f32 x, z;
    u32 theta;  // the yaw toward the point
  };
  // The offsets are the point minus (10, -20), so (10, 5) gives dx = 0, dz = 25. Truncation goes
  // toward zero, which is why +z yields -16383 + 16384 = 1 and not 0, while -z yields 16384 +
  // 16384 = 0x8000.
  const Case CASES[] = {
      {10.0f, -20.0f, 0x4000},  // on the point: phi = 0
      {10.0f, 5.0f, 1},         // along +z: trunc(-16383.5) + 0x4000
      {-30.0f, -20.0f, 0xC000}, // along -x: pi
      {50.0f, -20.0f, 0x4000},  // along +x
      {10.0f, -60.0f, 0x8000},  // along -z: 16384.5 truncated, + 0x4000
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.z);
    EXPECT_TRUE(marked(c.x, c.z, c.theta));
    // The difference is masked to 16 bits, so the high half of the stored yaw must not matter.
    EXPECT_TRUE(marked(c.x, c.z, (c.theta + 6144) | 0xABCD0000));
    // 59392 is 65536 - 6144, the same limit on the other side. With theta 1, a yaw of 6145 is
    // still marked and 6146 is not; adding 59391 is one unit too far the other way.
    EXPECT_TRUE(marked(c.x, c.z, c.theta + 59392));
    EXPECT_FALSE(marked(c.x, c.z, c.theta + 6145));
    EXPECT_FALSE(marked(c.x, c.z, c.theta + 59391));
  }
}

TEST_F(FacingTest, NoMarkWithoutThePointOrWhenMarkedOrEnded) {
  psp_store_u8(AREA_MANAGER + 0xA2C8, 0);
  EXPECT_FALSE(marked(10.0f, 5.0f, 1));
  psp_store_u8(AREA_MANAGER + 0xA2C8, 1);
  // The record byte must equal 1; being nonzero is not enough.
  psp_store_u8(AREA_RECORD, 2);
  EXPECT_FALSE(marked(10.0f, 5.0f, 1));
  psp_store_u8(AREA_RECORD, 1);
  // Area 6 selects the record 32 bytes further on, which this test has not set to 1.
  psp_store_u16(AREA_MANAGER + 0x288, AREA_INDEX + 1);
  EXPECT_FALSE(marked(10.0f, 5.0f, 1));
  psp_store_u16(AREA_MANAGER + 0x288, AREA_INDEX);
  EXPECT_TRUE(marked(10.0f, 5.0f, 1));
  // Already marked: the check changes nothing.
  psp_store_u8(PC + PLAYER_CHARACTER_FACING_MARK, 2);
  psp_store_u16(PC + PLAYER_CHARACTER_FOLLOW_A, 7);
  frames(gt::pose_hold_facing_point::address, 1);
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_FACING_MARK), 2u);
  EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_FOLLOW_A), 7u);
  // A pending pose leaves through the end choice, which comes before the facing check, so the mark
  // is not given even though the yaw fits.
  psp_store_u8(PC + PLAYER_CHARACTER_PENDING_POSE, 1);
  EXPECT_FALSE(marked(10.0f, 5.0f, 1));
  EXPECT_TRUE(has("pending_pose"));
  psp_store_u8(PC + PLAYER_CHARACTER_PENDING_POSE, 0);
  stick(40);
  EXPECT_FALSE(marked(10.0f, 5.0f, 1));
  EXPECT_TRUE(has("update 0 4 0"));
  stick(0);
  // 2 counts down to 1, so the call returns before the check. The mark is still 0 from the
  // marked() call above, and a mark given too early would show.
  psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 2);
  psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, 1);
  frames(gt::pose_hold_facing_point::address, 1);  // the hold still runs
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_FACING_MARK), 0u);
  make_remote();
  EXPECT_FALSE(marked(10.0f, 5.0f, 1));
}

// With nothing to end it, the pose goes on after its 60-frame hold, which is how the count can
// reach 150. Every character gets the joint object, but only the local player gets the 15 for 600
// frames.
TEST_F(PoseTest, ChargeCountsToOneFiftyWithIdFortyFour) {
  const std::string spawn = "joint_object " + num(PC) + " 0 2 10 0 4";
  for (bool remote : {false, true}) {
    SCOPED_TRACE(remote);
    psp_store_u16(PC + 486, remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    ids = {44};
    // The local pass leaves 15 and 600 behind, which would spoil the zeros expected in the remote
    // pass.
    psp_store_u8(PC + PLAYER_CHARACTER_BONUS_A, 0);
    psp_store_u16(PC + PLAYER_CHARACTER_BONUS_A_TIMER, 0);
    // A leftover count, to show that the start sets the charge back to 0.
    psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 77);
    log.clear();
    start(gt::pose_hold_charged::address);
    EXPECT_EQ(log, (std::vector<std::string>{"motion 630 16 0", "timer 0", "anim_step 0 0 0"}));
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471), 60u);
    EXPECT_EQ(hold(), 0);
    frames(gt::pose_hold_charged::address, 149);
    EXPECT_EQ(hold(), 149);
    EXPECT_EQ(step(), 1u);
    EXPECT_FALSE(has(spawn));
    frames(gt::pose_hold_charged::address, 1);
    EXPECT_EQ(hold(), 150);
    EXPECT_EQ(step(), 2u);
    // Searched for, not compared with the whole log: once the hold is over, the local player's
    // mode test is logged on each call too.
    EXPECT_TRUE(has(spawn));
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_BONUS_A), remote ? 0u : 15u);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_BONUS_A_TIMER), remote ? 0u : 600u);
    frames(gt::pose_hold_charged::address, 3);  // step 2 only holds
    EXPECT_EQ(hold(), 150);
    EXPECT_FALSE(has(spawn));
  }
}

TEST_F(PoseTest, ChargeWithoutIdHoldsAndEndsInPlus471) {
  // The neighbours of 44, so only an exact match may start the charge.
  ids = {43, 45};
  stick(127);
  start(gt::pose_hold_charged::address);
  frames(gt::pose_hold_charged::address, 1);
  // Without the id the first call moves straight to step 2 and the charge count stays 0. The hold
  // byte drops in that same call, 60 to 59, so the pose still ends on the 60th call after its
  // start.
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(hold(), 0);
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471), 59u);
  frames(gt::pose_hold_charged::address, 58);
  EXPECT_TRUE(log.empty());
  frames(gt::pose_hold_charged::address, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"update 0 10 0"}));
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471), 0u);
  // Ended by the stick before the 150th count: no charge.
  ids = {44};
  start(gt::pose_hold_charged::address);
  frames(gt::pose_hold_charged::address, 60);
  EXPECT_EQ(log, (std::vector<std::string>{"update 0 10 0"}));
  EXPECT_EQ(hold(), 60);
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_BONUS_A), 0u);
  stick(0);
  mode_answer = 0;
  // The hold byte is already 0 and must stay there: wrapping to 255 would keep this call from
  // reaching the end choice.
  psp_store_u8(PC + PLAYER_CHARACTER_PENDING_POSE, 4);
  frames(gt::pose_hold_charged::address, 1);
  EXPECT_EQ(log.back(), "pending_pose");
}

TEST_F(PoseTest, TwoMotionSequenceHoldsItsFlagThroughTheSecondMotion) {
  start(gt::pose_two_motion_sequence::address);
  EXPECT_EQ(log, (std::vector<std::string>{"motion 624 6 0", "timer 0", "anim_step 0 0 0"}));
  set_playing(true);
  frames(gt::pose_two_motion_sequence::address, 1);
  EXPECT_TRUE(log.empty());
  set_playing(false);
  frames(gt::pose_two_motion_sequence::address, 1);
  // The flag goes up in the same call that starts motion 207, before the motion is set, so the
  // second motion does not run a frame without it.
  EXPECT_EQ(log, (std::vector<std::string>{"flags_set 0x20000", "motion 207 -4 60"}));
  EXPECT_EQ(step(), 2u);
  set_playing(true);
  frames(gt::pose_two_motion_sequence::address, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"flags_set 0x20000"}));
  set_playing(false);
  psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, 3);  // above 2 behaves as 2
  frames(gt::pose_two_motion_sequence::address, 1);
  // The last call still raises the flag, since that comes before the test for the motion's end,
  // then clears it before going to the stance.
  EXPECT_EQ(log, (std::vector<std::string>{"flags_set 0x20000", "flags_clear 0x20000", "update 0 4 0"}));
}

// Each table entry is 4 bytes: a signed 16-bit motion code, then a signed 16-bit end blend. 0xFF00
// + v reads as -256 + v and 0xFFF0 + v as -16 + v, so a missing sign extension would show up as a
// large positive number.
TEST_F(PoseTest, PlayFromTableUsesTheVariantsEntry) {
  for (u32 v = 0; v < 4; ++v) {
    psp_store_u16(0x09BB76A0 + 4 * v, 0xFF00 + v);  // negative codes sign-extend
    psp_store_u16(0x09BB76A0 + 4 * v + 2, 0xFFF0 + v);
  }
  for (u32 variant : {0u, 1u, 3u}) {
    SCOPED_TRACE(variant);
    log.clear();
    // The step is reset by hand because start() passes no variant. The handler reads a1 again when
    // the motion ends, so the same variant has to be given on every call.
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, 0);
    run_pc(gt::pose_play_from_table::address, variant);
    EXPECT_EQ(log, (std::vector<std::string>{"motion " + std::to_string(-256 + static_cast<s32>(variant)) + " 4 0",
                                             "timer 0", "anim_step 0 0 0"}));
    set_playing(true);
    log.clear();
    run_pc(gt::pose_play_from_table::address, variant);
    EXPECT_TRUE(log.empty());
    set_playing(false);
    run_pc(gt::pose_play_from_table::address, variant);
    EXPECT_EQ(log, (std::vector<std::string>{"update 0 " + std::to_string(-16 + static_cast<s32>(variant)) + " 0"}));
    EXPECT_EQ(step(), 1u);
  }
}

}  // namespace
