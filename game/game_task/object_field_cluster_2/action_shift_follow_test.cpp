// The four-variant shifting action: its first frame, the plain and skill shifts through the
// orientation rows, the follow-up choice of kinds 9 and 3, the hand-over with its turn by the
// stick, the gauge follow-up and the return to idle.
#include "game/game_task/object_field_cluster_2/set0_test_fixture.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_character.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

class ShiftFollowTest : public Set0ActionTest {
 protected:
  void SetUp() override {
    Set0ActionTest::SetUp();
    pc_logged(gt::cx_object_set_862::address, "set862", {R_A1});
    pc_logged(gt::cx_layout_loop_scaled::address, "gauge", {R_A1});
    pc_logged(gs::entity_sound_request_alt::address, "sound", {});
    pc_logged(gt::pc_set_action::address, "action", {R_A1, R_A2, R_A3});
    fake_fn(gt::stick_quadrant_action_start::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("gauge_follow_up");
      kit::reg(R_V0) = gauge_answer;
    });
    fake_fn(eb::camera_heading_angle::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), CAMERA);
      log.push_back("camera");
      kit::reg(R_V0) = camera_angle;
    });
    // Orientation rows U, V, W (x, y, z of each).
    const f32 rows[3][3] = {{0.5f, 0.0f, 2.0f}, {7.0f, 0.0f, 7.0f}, {3.0f, 0.0f, 0.25f}};
    for (u32 r = 0; r < 3; ++r) {
      for (u32 c = 0; c < 3; ++c) psp_store_float(PC + 16 + 16 * r + 4 * c, rows[r][c]);
    }
    psp_store_float(PC + 156, 100.0f);  // E
    set_step(1);
  }
  void frame(u32 variant) { tick(gt::action_motion1014_shift_follow::address, variant); }
  void place(f32 x, f32 y, f32 z) {
    set_f(512, x);
    set_f(516, y);
    set_f(520, z);
  }
  u32 follow_up() const { return psp_load_u8(PC + 471); }
  void set_follow_up(u32 n) { psp_store_u8(PC + 471, n); }
  void set_kind(u32 k) { psp_store_u8(PC + 488, k); }

  u32 gauge_answer = 1, camera_angle = 0;
};

TEST_F(ShiftFollowTest, FirstFrameSpendsTheGaugeAndStartsTheMotionByVariant) {
  const struct {
    u32 variant, motion;
  } CASES[] = {{0, 1014}, {1, 1015}, {2, 1016}, {3, 1016}, {4, 1014}, {0xFF, 1014}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.variant);
    set_step(0);
    set_follow_up(7);
    frame(c.variant);
    EXPECT_EQ(log, (Log{"anim 0 0 0", "timer_update 0", "set862 6", "gauge -75", "sound",
                        "motion " + num(c.motion) + " 2 0"}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(follow_up(), 255u);
  }
}

// With U = (0.5, 0, 2) and W = (3, 0, 0.25): (x, 0, z) moves x by 0.5x + 3z and z by 2x + 0.25z.
TEST_F(ShiftFollowTest, ShiftsInTheCharactersFrameDuringTheEarlyFrames) {
  const struct {
    u32 variant, kind;
    bool skill;
    f32 frame, dx, dz;
  } CASES[] = {
      {3, 0, false, 27.0f, -24.0f, -2.0f},   // (0, 0, -8)
      {3, 9, false, 27.0f, -24.0f, -2.0f},   // whatever the kind
      {3, 0, false, 28.0f, 0.0f, 0.0f},
      {3, 0, true, 27.0f, -54.0f, -4.5f},    // -8 and -10
      {2, 9, false, 10.0f, 0.0f, 0.0f},      // variant 2: only the skill's
      {2, 0, true, 27.0f, -30.0f, -2.5f},
      {2, 0, true, 28.0f, 0.0f, 0.0f},
      {0, 9, false, 19.0f, 4.5f, 18.0f},     // (9, 0, 0)
      {1, 9, false, 19.0f, -4.5f, -18.0f},
      {0, 9, false, 20.0f, 0.0f, 0.0f},
      {0, 3, false, 19.0f, 0.0f, 0.0f},      // the plain side shift is kind 9's
      {0, 9, true, 19.0f, 9.5f, 38.0f},      // 9 + 10: 19 units
      {1, 0, true, 19.0f, -5.0f, -20.0f},
      {1, 0, true, 20.0f, 0.0f, 0.0f},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.variant * 100 + c.kind * 10 + c.skill);
    skills.clear();
    if (c.skill) skills.insert(188);
    set_kind(c.kind);
    at_frame(c.frame);
    place(100.0f, 5.0f, 200.0f);
    frame(c.variant);
    EXPECT_EQ(f(512), 100.0f + c.dx);
    EXPECT_EQ(f(516), 5.0f);
    EXPECT_EQ(f(520), 200.0f + c.dz);
    if (c.dx != 0.0f || c.dz != 0.0f) {
      EXPECT_EQ(frame_float(16 + 4), 0.0f);   // the frame's shift vector (x, 0, z, 0)
      EXPECT_EQ(frame_float(16 + 12), 0.0f);
    }
  }
}

// The shift's y term (0 x V) is part of the sum: an infinite V row makes it NaN.
TEST_F(ShiftFollowTest, ShiftSumsAllThreeRows) {
  psp_store_float(PC + 32, std::numeric_limits<f32>::infinity());
  psp_store_float(PC + 40, -std::numeric_limits<f32>::infinity());
  at_frame(10.0f);
  place(100.0f, 5.0f, 200.0f);
  frame(3);
  EXPECT_TRUE(std::isnan(f(512)));
  EXPECT_TRUE(std::isnan(f(520)));
  EXPECT_EQ(f(516), 5.0f);
}

TEST_F(ShiftFollowTest, ShiftFrameTestsComeInOrder) {
  set_kind(9);
  skills.insert(188);
  at_frame(50.0f);
  frame(0);
  EXPECT_EQ(only("reached"), (Log{"reached 20", "reached 20", "reached 70"}));
  frame(3);
  EXPECT_EQ(only("reached"), (Log{"reached 28", "reached 28", "reached 70"}));
  set_kind(0);
  skills.clear();
  frame(0);
  EXPECT_EQ(only("reached"), (Log{"reached 70"}));
}

// Local player, layer 0 at 75 of 100: past E - 30, before E - 20 and E - 10.
TEST_F(ShiftFollowTest, ChoosesTheFollowUpByKindAndWindowWord) {
  const struct {
    u32 kind, window, fill, capacity;
    f32 frame;
    u32 variant, timer, pressed, gauge;
    u32 chosen;
  } CASES[] = {
      {9, 2, 0, 0, 75.0f, 0, 0, 0, 0, 0},
      {9, 1, 1, 2, 75.0f, 0, 0, 0, 0, 27},
      {9, 1, 2, 2, 75.0f, 0, 0, 0, 0, 255},
      {9, 3, 0, 0, 75.0f, 0, 0, 0, 0, 4},
      {9, 0, 0, 0, 75.0f, 0, 0, 0, 0, 255},
      {9, 4, 0, 0, 75.0f, 0, 0, 0, 0, 255},
      {3, 2, 0, 0, 75.0f, 0, 0, 0, 0, 0},
      {3, 1, 0, 0, 75.0f, 0, 0, 0, 0, 1},
      {3, 0, 0, 0, 85.0f, 0, 1, 0x4000, 75, 254},
      {3, 5, 0, 0, 85.0f, 2, 0xFFFF, 0x4000, 200, 254},  // -1 uses
      {3, 0, 0, 0, 75.0f, 0, 1, 0x4000, 75, 255},        // before E - 20
      {3, 0, 0, 0, 85.0f, 3, 1, 0x4000, 75, 255},        // variant 3
      {3, 0, 0, 0, 85.0f, 0, 2, 0x4000, 75, 255},        // two uses already
      {3, 0, 0, 0, 85.0f, 0, 1, 0xBFFF, 75, 255},        // no input bit
      {3, 0, 0, 0, 85.0f, 0, 1, 0x4000, 74, 255},        // gauge below 75
      {3, 0, 0, 0, 85.0f, 0, 1, 0x4000, 0x8000, 255},    // negative gauge
      {0, 2, 0, 0, 75.0f, 0, 0, 0, 0, 255},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.kind * 100 + c.window * 10 + c.chosen);
    set_kind(c.kind);
    psp_store_u32(PC + 4384, c.window);
    psp_store_u8(PC + 1660, c.fill);
    psp_store_u8(PC + 1661, c.capacity);
    psp_store_u16(PC + 1650, c.timer);
    psp_store_u32(PC + 1156, c.pressed);
    psp_store_u16(PC + 1370, c.gauge);
    set_follow_up(255);
    at_frame(c.frame);
    frame(c.variant);
    EXPECT_EQ(follow_up(), c.chosen);
    EXPECT_TRUE(only("action").empty());
  }
}

TEST_F(ShiftFollowTest, RemotePlayersNeverChooseNorHandOver) {
  make_remote();
  set_kind(9);
  psp_store_u32(PC + 4384, 2);
  set_follow_up(27);
  at_frame(95.0f);
  frame(0);
  EXPECT_EQ(follow_up(), 27u);
  EXPECT_EQ(log, (Log{"reached 20", "reached 70"}));  // kind 9's plain shift test, the window
  motion_running(false);
  frame(2);
  EXPECT_EQ(log.back(), "change 6");
}

// Layer 0 at 95 of 100: the hand-over, turned by the stick: base = angle - 5461; kind 9 turns
// by 5461, others by 4096.
TEST_F(ShiftFollowTest, HandsOverAfterTurningByTheStick) {
  const struct {
    u32 kind, angle, held, mode, camera, yaw;
    s32 target;
    Log calls;
  } CASES[] = {
      {9, 27306, 0x100000, 0, 0, 0, 1000 + 5461, {"action 1 0 12"}},   // 21845
      {9, 27305, 0x100000, 0, 0, 0, 1000, {"action 1 0 12"}},          // 21844
      {9, 49152, 0x800000, 0, 0, 0, 1000 - 5461, {"action 1 0 12"}},   // 43691
      {9, 49151, 0x800000, 0, 0, 0, 1000 + 5461, {"action 1 0 12"}},   // 43690
      {0, 49152, 0x200000, 0, 0, 0, 1000 - 4096, {"action 1 0 12"}},
      {0, 5461, 0x400000, 0, 0, 0, 1000, {"action 1 0 12"}},           // 0
      {0, 5460, 0x400000, 0, 0, 0, 1000 - 4096, {"action 1 0 12"}},    // 65535
      {9, 49152, 0x0FFFFF, 0, 0, 0, 1000, {"action 1 0 12"}},          // no stick bits: no turn
      // Camera-relative: camera + base - yaw + 0x4000 = 0x2000 + 0x3000 - 0x1000 + 0x4000.
      {9, 5461 + 0x3000, 0x100000, 1, 0x2000, 0x1000, 1000 + 5461, {"camera", "action 1 0 12"}},
      // ... = 0x12000 + 0x3000 - 0x1000 + 0x4000 - 0x10000: 0x8000 in any case.
      {9, 5461 + 0x3000, 0x100000, 1, 0x12000, 0x1000, 1000 + 5461, {"camera", "action 1 0 12"}},
      {9, 5461, 0x100000, 1, 0x8000, 0x0, 1000 - 5461, {"camera", "action 1 0 12"}},  // 0xC000
      {9, 5461 + 0x3000, 0x100000, 2, 0x2000, 0x1000, 1000 + 0, {"action 1 0 12"}},   // base 0x3000
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.kind * 100000 + c.angle);
    set_kind(c.kind);
    psp_store_u32(PC + 4384, 2);  // follow-up 0
    psp_store_u16(PC + 1180, c.angle);
    psp_store_u32(PC + 1152, c.held);
    psp_store_u8(GAME_STATE + GAME_STATE_STICK_MODE, c.mode);
    psp_store_u32(PC + 500, c.yaw);
    camera_angle = c.camera;
    psp_store_u16(PC + 800, 1000);
    at_frame(95.0f);
    frame(0);
    EXPECT_EQ(psp_load_u16(PC + 800), static_cast<u32>(c.target) & 0xFFFF);
    Log seen;
    for (const auto& l : log) {
      if (l.rfind("reached", 0) != 0) seen.push_back(l);
    }
    EXPECT_EQ(seen, c.calls);
  }
}

TEST_F(ShiftFollowTest, HandOverComesTenFramesFromTheEnd) {
  set_kind(9);
  psp_store_u32(PC + 4384, 3);
  at_frame(89.0f);
  frame(0);
  EXPECT_EQ(follow_up(), 4u);
  EXPECT_EQ(only("reached"), (Log{"reached 20", "reached 70", "reached 90"}));
  EXPECT_TRUE(only("action").empty());
  at_frame(90.0f);
  frame(0);
  EXPECT_EQ(only("action"), (Log{"action 1 4 12"}));
  // No number chosen: nothing to hand over.
  psp_store_u32(PC + 4384, 0);
  set_follow_up(255);
  frame(0);
  EXPECT_TRUE(only("action").empty());
}

TEST_F(ShiftFollowTest, KindThreeHandOverClearsItsCountOrTriesTheGaugeFollowUp) {
  set_kind(3);
  // Number 1: the count is cleared, then the change.
  psp_store_u32(PC + 4384, 1);
  psp_store_u16(PC + 1650, 1);
  at_frame(95.0f);
  frame(0);
  EXPECT_EQ(psp_load_u16(PC + 1650), 0u);
  EXPECT_EQ(only("action"), (Log{"action 1 1 12"}));
  // The gauge follow-up taken: one use more, no change by this handler, then the end test.
  psp_store_u32(PC + 4384, 0);
  psp_store_u16(PC + 1650, 1);
  psp_store_u32(PC + 1156, 0x4000);
  psp_store_u16(PC + 1370, 80);
  motion_running(false);
  gauge_answer = 1;
  frame(0);
  EXPECT_EQ(psp_load_u16(PC + 1650), 2u);
  EXPECT_TRUE(only("action").empty());
  EXPECT_EQ(log.back(), "change 8");
  EXPECT_EQ(only("gauge_follow_up").size(), 1u);
  // Refused: back to no follow-up, and no end test on this frame.
  psp_store_u16(PC + 1650, 0);
  for (u32 answer : {0u, 2u, 0x101u}) {
    SCOPED_TRACE(answer);
    gauge_answer = answer;
    set_follow_up(255);
    frame(0);
    EXPECT_EQ(follow_up(), 255u);
    EXPECT_EQ(log.back(), "gauge_follow_up");
    EXPECT_EQ(psp_load_u16(PC + 1650), 0u);
  }
}

TEST_F(ShiftFollowTest, ReturnsToIdleWhenTheMotionEnds) {
  at_frame(10.0f);
  frame(0);
  EXPECT_TRUE(only("change").empty());
  motion_running(false);
  for (u32 v : {0u, 1u, 2u, 3u}) {
    frame(v);
    EXPECT_EQ(only("change"), (Log{v == 2 ? "change 6" : "change 8"}));
  }
}

}  // namespace
