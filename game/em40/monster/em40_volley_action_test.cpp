// The aimed motion-105 action by variant: the set-up, the turn, the class-0x14 window, the three
// volleys with their task objects chosen by the variant, and the hand-back.
#include "game/em40/monster/em40_test_fixture.h"

#include "game_records/em40/globals.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Calls the aimed motion-105 action one step at a time and checks the guest calls it makes. The
// fixture fills the three volley tables with the addresses of the action's own case entries,
// because the body jumps through them. Its fake frame tests answer from the frame and step
// members, which stand for the animation's position and its advance in one call. A test sets
// those, runs the body for a step and a variant, and compares the log it gets back.
constexpr u32 TASK_MANAGER = 0x08CD0000;

struct Volley {
  u32 table;
  std::vector<u32> entries;
  std::vector<std::pair<u32, u32>> angles;  // (elevation, yaw offset) per entry; 0xFFFF: the seeded one
};
// Angles are 16-bit, 65536 to the turn, with 0.5 added before truncation toward zero. 8 degrees is
// 1456.36 + 0.5, cut to 1456. For -1 degree, -182.04 + 0.5 is cut to -181, or 0xFF4B, so it is not
// the exact negative of 182.
const Volley VOLLEYS[3] = {
    {EM40_VOLLEY1_CASES,
     {em::em40_aimed_motion105_volley1_a::address, em::em40_aimed_motion105_volley1_b::address,
      em::em40_aimed_motion105_volley1_c::address, em::em40_aimed_motion105_volley1_d::address,
      em::em40_aimed_motion105_volley1_e::address, em::em40_aimed_motion105_volley1_f::address},
     {{1456, 0}, {0xFFFF, 0}, {0, 0}, {182, 0}, {364, 0}, {1092, 0}}},
    {EM40_VOLLEY2_CASES,
     {em::em40_aimed_motion105_volley2_a::address, em::em40_aimed_motion105_volley2_b::address,
      em::em40_aimed_motion105_volley2_c::address, em::em40_aimed_motion105_volley2_d::address,
      em::em40_aimed_motion105_volley2_e::address, em::em40_aimed_motion105_volley2_f::address},
     {{1274, 0xF1C8}, {0xFFFF, 0xF1C8}, {0xFF4B, 0xF1C8}, {0, 0xF334}, {364, 0xF334}, {910, 0xF1C8}}},
    {EM40_VOLLEY3_CASES,
     {em::em40_aimed_motion105_volley3_a::address, em::em40_aimed_motion105_volley3_b::address,
      em::em40_aimed_motion105_volley3_c::address, em::em40_aimed_motion105_volley3_d::address,
      em::em40_aimed_motion105_volley3_e::address, em::em40_aimed_motion105_volley3_f::address},
     {{1092, 2549}, {0xFFFF, 2549}, {0xFF4B, 2549}, {0, 2185}, {364, 2185}, {728, 2549}}},
};
const f32 VOLLEY_FRAMES[3] = {78.0f, 120.0f, 164.0f};

class VolleyTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    // Word i has to hold the entry for variant i, since the body loads its jump target from table
    // + 4 x variant.
    for (const Volley& v : VOLLEYS)
      for (u32 i = 0; i < 6; ++i) psp_store_u32(v.table + 4 * i, v.entries[i]);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASK_MANAGER);
    fake_fn(gt::spawn_task_object_08::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], TASK_MANAGER);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A2], 34u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      EXPECT_EQ(guest_regs.r[R_T0], 0u);
      // Elevation goes into the text and yaw offset into the value, so one log entry carries both;
      // task() builds its expected entries the same way.
      log.push_back({"task " + std::to_string(guest_regs.r[R_T1]), guest_regs.r[R_T2]});
    });
    fake_fn(gs::spawn_class11_at_joint::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], 36u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      log.push_back({"spark", guest_regs.r[R_A2]});
    });
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], 26u);
      EXPECT_EQ(guest_regs.r[R_A2], 1u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      log.push_back({"window spark", 0});
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);  // layer 0
      EXPECT_EQ(guest_regs.r[R_SP], entry_sp - 16);                    // inside the 16-byte frame,
      EXPECT_EQ(psp_load_u32(guest_regs.r[R_SP] + 12), RETURN_POINT);  // ra at its +12
      guest_regs.r[R_V0] = guest_regs.f[12] <= frame ? 1 : 0;
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      const f32 f = guest_regs.f[12];
      // The window is half open: it holds the current frame but not frame + step. With a step of
      // 1, frame 78 fires the volley at 78 and frame 77 does not, so no volley fires in two calls
      // running.
      guest_regs.r[R_V0] = f >= frame && f < frame + step ? 1 : 0;
    });
    noted(em::em40_action_finish_a::address, "finish");
    // With all bits set, clearing the one collision bit shows as 0xFFFFFFFD, and a change to any
    // other bit would show as well.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    // The motion has to be running by default, or each step 2 call would also reach the hand-back.
    layer(true);
  }
  // The two values differ in bit 0 alone, the running bit; bit 15 stays set in both.
  void layer(bool running) { psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, running ? 0x8001 : 0x8000); }
  // Makes one call of the body and returns what that call logged. The step byte is written each
  // time, so a step reached by an earlier call does not carry over. The stack pointer is noted
  // before the run for the frame checks in the fake.
  std::vector<Call> at(u32 s, u32 variant) {
    log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, s);
    reg(R_A1) = variant;
    entry_sp = reg(R_SP);
    run(em::em40_aimed_motion105_variant::address);
    return log;
  }
  u32 step_byte() { return psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES); }
  Call task(u32 e, u32 y) { return {"task " + std::to_string(e), y}; }
  f32 frame = 0.0f, step = 1.0f;
  u32 entry_sp = 0;
};

TEST_F(VolleyTest, SetUpAndTurn) {
  set_byte(GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(at(0, 3), std::vector<Call>{});
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  // The fake captures this by reference, so setting it to 1 later ends the turn without a new
  // fake.
  u32 turned = 0;
  fake_fn(gt::actor_turn_to_target_step::address, [this, &turned] {
    EXPECT_EQ(guest_regs.r[R_A1], 3640u);
    EXPECT_EQ(guest_regs.r[R_A2], 3u);
    EXPECT_EQ(guest_regs.r[R_A3], 6u);
    EXPECT_EQ(guest_regs.r[R_T0], 5u);
    log.push_back({"turn", 0});
    guest_regs.r[R_V0] = turned;
  });
  logged(gt::actor_set_motion::address, "motion");
  // While the turn reports 0, the step stays at 1 and no motion starts.
  EXPECT_EQ(at(1, 3), (std::vector<Call>{{"turn", 0}}));
  EXPECT_EQ(step_byte(), 1u);
  turned = 1;
  EXPECT_EQ(at(1, 3), (std::vector<Call>{{"turn", 0}, {"motion", 105}}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
  // Step 3 is past the last one handled, so the body returns without a call.
  EXPECT_EQ(at(3, 3), std::vector<Call>{});
}

TEST_F(VolleyTest, EachVolleyTakesTheVariantsTaskObject) {
  psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, 0x8001);  // bit 0 set: the `_b` entries take 364
  for (u32 v = 0; v < 3; ++v) {
    for (u32 variant = 0; variant < 6; ++variant) {
      SCOPED_TRACE(v * 10 + variant);
      frame = VOLLEY_FRAMES[v];
      auto [e, y] = VOLLEYS[v].angles[variant];
      if (e == 0xFFFF) e = 364;
      // The variant is passed as 0x300 | variant to show that its low byte alone picks the table
      // word.
      EXPECT_EQ(at(2, 0x300 | variant), (std::vector<Call>{{"spark", 1}, {"spark", 2}, task(e, y)}));
      EXPECT_EQ(step_byte(), 2u);
    }
  }
  psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, 0x8000);
  frame = 120.0f;
  // With seed bit 0 clear, the `_b` entry's elevation falls from 364 to 0, while its yaw offset
  // stays at -20 degrees.
  EXPECT_EQ(at(2, 1), (std::vector<Call>{{"spark", 1}, {"spark", 2}, task(0, 0xF1C8)}));
}

// The sparks come before the variant test, so they appear even when there is no table word to jump
// through. 0x1006 has the low byte 6 and is turned away like 6 itself.
TEST_F(VolleyTest, VariantsOfSixOrMoreMakeNoTaskObject) {
  for (u32 variant : {6u, 7u, 255u, 0x1006u}) {
    frame = 164.0f;
    EXPECT_EQ(at(2, variant), (std::vector<Call>{{"spark", 1}, {"spark", 2}})) << variant;
  }
}

// A case entry goes on to the next volley's frame test instead of returning, so one long step can
// fire two volleys. The third, at 164, is not reached.
TEST_F(VolleyTest, CrossingTwoFramesFiresBothVolleysInOrder) {
  frame = 70.0f;
  step = 60.0f;  // 70 .. 130 covers 78 and 120
  EXPECT_EQ(at(2, 0), (std::vector<Call>{{"spark", 1}, {"spark", 2}, task(1456, 0), {"spark", 1}, {"spark", 2},
                                         task(1274, 0xF1C8)}));
}

// Frame 280 is past the last volley, so only the window can log. 0x10000 - 4 is 0xFFFC, a multiple
// of 4, and gives a spark. The frames below fix the limits: 256 is inside, 255 and 316 are not.
TEST_F(VolleyTest, ClassFourteenWindowEveryFourthFrame) {
  frame = 280.0f;
  for (u32 counter : {0u, 1u, 2u, 3u, 4u, 0x10000u - 4u}) {
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, counter);
    const bool spark = (counter & 3) == 0;
    const std::vector<Call> sparked{{"window spark", 0}};
    EXPECT_EQ(at(2, 0), spark ? sparked : std::vector<Call>()) << counter;
  }
  psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, 8);
  frame = 255.0f;
  EXPECT_EQ(at(2, 0), std::vector<Call>{});
  frame = 316.0f;
  EXPECT_EQ(at(2, 0), std::vector<Call>{});
  frame = 256.0f;
  EXPECT_EQ(at(2, 0), (std::vector<Call>{{"window spark", 0}}));
}

TEST_F(VolleyTest, MotionEndHandsBack) {
  // 200 lies between the last volley at 164 and the window at 256, which leaves the hand-back as
  // the one thing that can log.
  frame = 200.0f;
  layer(true);
  EXPECT_EQ(at(2, 0), std::vector<Call>{});
  layer(false);
  EXPECT_EQ(at(2, 0), (std::vector<Call>{{"finish", 0}}));
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
  // A volley and the end in one call.
  frame = 164.0f;
  // The case entry of the third volley leads on to the motion-end test, so the task object is made
  // before the hand-back.
  EXPECT_EQ(at(2, 5), (std::vector<Call>{{"spark", 1}, {"spark", 2}, task(728, 2549), {"finish", 0}}));
}

}  // namespace
