// Motion-frame effects: the rows by motion and frame with their events, the first frame of 1006
// scaled by the motion speed, the joint-2 burst in and out of the current area, motions without
// events, and the easing that ends every call.
#include "game/em58/monster/em58_handler_test_fixture.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/globals.h"

namespace {

namespace em = game::em58;
namespace gt = game::game_task;
namespace gs = game::game_sub;
using namespace em58_test;

// The tests run em58_motion_effects with its callees faked and compare the ordered log of what it
// called. Each fake logs a short tag with the number it was given, and the faked window test
// answers yes only for the frame stored in crossing. at() sets the motion and that frame, runs the
// handler once and returns the log. The easing is faked too, so its entry in the log marks the end
// of a call.
constexpr u32 MANAGER = 0x08C60000;

// Holds the state that the fakes read and write. The monster's memory carries over from one at()
// to the next within a test, including the noted motion.
class MotionEffectsTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.0f);
    // The two size values differ, so using the wrong one is caught: effects at a point expect 2 x
    // 4 = 8, and the burst drop expects 0.5 x 300 = 150.
    psp_store_float(MONSTER + GAME_ACTOR_SIZE, 2.0f);
    psp_store_float(MONSTER + GAME_ACTOR_SIZE + 4, 0.5f);
    fake_fn(game::eboot::animation_frame_window_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER + GAME_ACTOR_ANIMATOR);
      // Records the tested frames in order, whether they match or not, so a test can also check
      // which frames were asked for.
      tested.push_back(guest_regs.f[12]);
      // An exact match, so at most the rows with this very frame fire, unlike a window that could
      // cover several.
      guest_regs.r[R_V0] = guest_regs.f[12] == crossing ? 1 : 0;
    });
    fake_fn(gt::spawn_task_object_em58::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
      EXPECT_EQ(guest_regs.r[R_A1], MONSTER);
      log.push_back({"E", guest_regs.r[R_A2]});
    });
    fake_fn(gt::spawn_task_object_07::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
      EXPECT_EQ(guest_regs.r[R_A2], MONSTER + GAME_ACTOR_POSITION);
      log.push_back({"O", guest_regs.r[R_A3]});
    });
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.f[12], 8.0f);
      log.push_back({"P", guest_regs.r[R_A1]});
    });
    fake_fn(gs::spawn_class14_at_position::address, [this] {
      EXPECT_EQ(psp_load_float(guest_regs.r[R_A0] + 4), 100.0f - 150.0f);  // joint y less 0.5 x 300
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.f[12], 2.0f * 4.3f);
      log.push_back({"burst", guest_regs.r[R_A1]});
    });
    fake_fn(game::eboot::model_joint_position_get::address, [] {
      EXPECT_EQ(guest_regs.r[R_A2], 2u);
      // Writes only y, the one coordinate that the burst fake checks.
      psp_store_float(guest_regs.r[R_A1] + 4, 100.0f);
    });
    fake_fn(game::eboot::actor_id666_matches_record::address, [this] { guest_regs.r[R_V0] = in_area; });
    logged(em::em58_spawn_class45::address, "class45");
    logged(em::em58_no_motion_effects::address, "none");
    logged(em::em58_form_scale_ease::address, "ease");
  }
  // Clears the log and the tested frames first, so the result covers this one call only.
  std::vector<Call> at(u16 motion, f32 frame) {
    log.clear();
    tested.clear();
    crossing = frame;
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, motion);
    run(em::em58_motion_effects::address);
    return log;
  }
  f32 crossing = -1.0f;
  u32 in_area = 1;
  std::vector<f32> tested;
};

TEST_F(MotionEffectsTest, RowsByMotionAndFrame) {
  struct Case { u16 motion; f32 frame; std::vector<Call> events; };
  // Events are listed in the order they must be made. The final case sits one frame past a row of
  // motion 1030 and expects nothing but the easing.
  const std::vector<Case> CASES = {
      {1006, 2.0f, {{"O", 10}}},  {1006, 100.0f, {{"O", 10}}}, {1009, 36.0f, {{"P", 0}, {"E", 20}}},
      {1021, 74.0f, {{"P", 19}}}, {1030, 44.0f, {{"E", 2}}},   {1030, 148.0f, {{"E", 3}}},
      {1031, 44.0f, {{"E", 4}}},  {1031, 148.0f, {{"E", 5}}},  {1032, 56.0f, {{"E", 12}}},
      {1033, 56.0f, {{"E", 13}}}, {1034, 44.0f, {{"E", 6}}},   {1034, 124.0f, {{"E", 7}}},
      {1035, 44.0f, {{"E", 8}}},  {1035, 124.0f, {{"E", 9}}},  {1036, 156.0f, {{"E", 10}, {"E", 21}}},
      {1042, 50.0f, {{"E", 14}, {"E", 21}}}, {1043, 42.0f, {{"E", 15}, {"E", 21}}},
      {1052, 70.0f, {{"E", 22}}}, {1053, 86.0f, {{"E", 11}}},  {1053, 122.0f, {{"P", 11}, {"E", 19}}},
      {1054, 84.0f, {{"P", 19}}}, {1063, 182.0f, {{"P", 0}}},  {1030, 45.0f, {}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.motion << " " << c.frame);
    // The easing must come last; it is removed so that the remainder can be compared with the
    // table.
    std::vector<Call> events = at(c.motion, c.frame);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().what, "ease");
    events.pop_back();
    EXPECT_EQ(events, c.events);
  }
}

TEST_F(MotionEffectsTest, FirstFrameOf1006ByTheSpeed) {
  psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.5f);
  at(1006, 1.0f);
  // 2 x 0.5 gives 1.0 for the first row, while 100 is not scaled by the speed.
  EXPECT_EQ(tested, (std::vector<f32>{1.0f, 100.0f}));
  EXPECT_EQ(log[0], (Call{"O", 10}));
  at(1030, 44.0f);
  EXPECT_EQ(tested, (std::vector<f32>{44.0f, 148.0f}));  // other frames stand as they are
}

TEST_F(MotionEffectsTest, BurstOnlyInTheCurrentArea) {
  at(1052, 156.0f);
  // Two bursts, the class45 call, the task object and the easing.
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[0], (Call{"burst", 32}));
  EXPECT_EQ(log[1], (Call{"burst", 33}));
  EXPECT_EQ(log[2].what, "class45");
  EXPECT_EQ(log[3], (Call{"O", 11}));
  in_area = 0;
  at(1052, 156.0f);
  // Frame 156 still matches, so only the failed check removes the events, and the easing is left.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].what, "ease");
}

TEST_F(MotionEffectsTest, MotionsWithoutEventsAndTheNotedMotion) {
  at(1010, 2.0f);
  EXPECT_TRUE(tested.empty());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].what, "ease");
  // An id without a branch of its own, which separates the fallback call from the direct jump of
  // 1010.
  at(1011, 2.0f);
  EXPECT_TRUE(tested.empty());
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].what, "none");
  EXPECT_EQ(log[1].what, "ease");
  psp_store_u8(MONSTER + EM58_MONSTER_CUE_LATCH, 4);
  at(1030, 44.0f);  // a change: the latch cleared before the new motion's rows
  EXPECT_EQ(psp_load_u16(MONSTER + EM58_MONSTER_LAST_MOTION), 1030u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_CUE_LATCH), 0u);
  EXPECT_EQ(log[0], (Call{"E", 2}));
  psp_store_u8(MONSTER + EM58_MONSTER_CUE_LATCH, 4);
  // The same motion again is no change, so the latch set just before must stay at 4.
  at(1030, 44.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_CUE_LATCH), 4u);
}

}  // namespace
