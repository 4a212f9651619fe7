/*
 * Runs action_motion406_416_speed one frame at a time against faked engine calls, then compares
 * the logged calls and the bytes and floats left in the character's record with the expected ones.
 * The stored step picks the branch: 0 starts the motion, 1 runs it. Skills, the current frame and
 * the crossed frames are set by hand, as they decide the speed and the restart.
 */
#include "game/game_task/object_field_cluster_2/set0_test_fixture.h"

#include <string>
#include <vector>

namespace gt = game::game_task;

namespace {

using Log = std::vector<std::string>;

class Motion406416Test : public Set0ActionTest {
 protected:
  void SetUp() override {
    Set0ActionTest::SetUp();
    fake_claim();
    fake_crossing();
  }
  void TearDown() override {
    // The speed cases switch 60 FPS on and normal_speed() reads it, so it is put back whatever the
    // last case left.
    psp_set_fps60_enabled(false);
    Set0ActionTest::TearDown();
  }
  void tick406(u32 variant) { tick(gt::action_motion406_416_speed::address, variant); }
};

TEST_F(Motion406416Test, FirstFrameStartsTheVariantsMotion) {
  for (u32 variant : {0u, 1u}) {
    set_step(0);
    // Leftovers other than zero, so the zeros checked below must come from the start branch.
    psp_store_u8(PC + 470, 3);
    psp_store_u8(PC + 471, 5);
    psp_store_u32(PC + 1012, 77);
    claims = 0;
    tick406(variant);
    EXPECT_EQ(log, (Log{"anim 0 0 0", variant ? "motion 416 4 0" : "motion 406 4 0"}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(PC + 470), 0u);
    EXPECT_EQ(psp_load_u8(PC + 471), 0u);
    EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
    EXPECT_EQ(claims, 1);
  }
  make_remote();
  set_step(0);
  claims = 0;
  tick406(0);
  EXPECT_EQ(claims, 0);
}

TEST_F(Motion406416Test, MotionEndHandsOverWithoutWritingASpeed) {
  const struct {
    bool remote;
    u32 variant;
    const char* call;
  } CASES[] = {{false, 0, "request 0 117 0"}, {false, 1, "request 0 113 0"}, {true, 0, "change 4"}, {true, 1, "change 4"}};
  for (const auto& c : CASES) {
    psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    set_step(1);
    motion_running(false);
    // 9.0 is none of the action's speeds, so finding it again shows that the ending branch
    // returned before storing one.
    set_f(148, 9.0f);
    set_f(212, 9.0f);
    tick406(c.variant);
    EXPECT_EQ(log, Log{c.call}) << c.variant << c.remote;
    EXPECT_EQ(f(148), 9.0f);
    EXPECT_EQ(f(212), 9.0f);
  }
}

TEST_F(Motion406416Test, SpeedsBySkillWindowAndFrameRate) {
  const struct {
    u32 variant;
    bool fast, fps60;
    f32 frame;  // current frame of layer 0
    f32 speed;
  } CASES[] = {
      {0, false, false, 10.0f, 2.0f}, {0, true, false, 10.0f, 3.4f}, {0, false, true, 10.0f, 1.0f},
      {0, true, true, 10.0f, 1.7f},   {1, false, false, 10.0f, 2.0f}, {1, true, false, 10.0f, 2.0f},
      {1, true, true, 10.0f, 2.0f},   {1, false, true, 200.0f, 2.0f}, {1, true, false, 38.0f, 3.6f},
      {1, true, true, 100.0f, 3.6f},  {1, false, false, 100.0f, 2.0f}, {1, false, true, 100.0f, 1.0f},
      {1, true, false, 180.0f, 2.0f},
  };
  // The window is 38 <= frame < 180: with skill 173, variant 1 gets 3.6 at 38 but 2.0 at 180.
  // Without it, 60 FPS gives 1.0 at frame 100 and 2.0 at 200.
  for (const auto& c : CASES) {
    skills.clear();
    if (c.fast) skills.insert(173);
    psp_set_fps60_enabled(c.fps60);
    set_step(1);
    at_frame(c.frame);
    tick406(c.variant);
    EXPECT_EQ(f(148), c.speed) << c.variant << c.fast << c.fps60 << c.frame;
    EXPECT_EQ(f(212), c.speed) << c.variant << c.fast << c.fps60 << c.frame;
    EXPECT_TRUE(only("window").empty());
  }
}

TEST_F(Motion406416Test, Variant1RepeatsAtFrame62UpToFourTimes) {
  skills.insert(174);
  // Frame 62 counts as crossed on every tick, so only the count in byte 470 can stop the restarts:
  // the fifth pass finds 4 < 4 false.
  crossing.insert(62.0f);
  set_step(1);
  at_frame(10.0f);
  for (u32 pass = 1; pass <= 5; ++pass) {
    // Cleared each pass, so a 1 afterwards belongs to this tick's restart.
    psp_store_u8(PC + 471, 0);
    tick406(1);
    if (pass <= 4) {
      EXPECT_EQ(log, (Log{"window 62", "motion 416 4 52", "reached 38"})) << pass;
      EXPECT_EQ(psp_load_u8(PC + 471), 1u);
    } else {
      EXPECT_EQ(log, (Log{"window 62", "reached 38"}));
      EXPECT_EQ(psp_load_u8(PC + 471), 0u);
    }
    EXPECT_EQ(psp_load_u8(PC + 470), pass <= 4 ? pass : 4u);
  }
  // Without the crossing, or without skill 174, nothing restarts.
  psp_store_u8(PC + 470, 0);
  // The count is back at 0, so the limit is not what holds the restart back here.
  crossing.clear();
  tick406(1);
  EXPECT_EQ(log, (Log{"window 62", "reached 38"}));
  skills.clear();
  crossing.insert(62.0f);
  tick406(1);
  EXPECT_EQ(log, (Log{"reached 38"}));
  EXPECT_EQ(psp_load_u8(PC + 470), 0u);
  // Variant 0 never repeats.
  skills.insert(174);
  tick406(0);
  EXPECT_TRUE(only("window").empty());
}

}  // namespace
