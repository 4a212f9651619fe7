// The em55 ground effects: the area test, the ground point, the class-0x0D effect's size, the
// flags' camera request and class-07 task object in that order, the six joints' task objects,
// and the extras in their own order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em55.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace {

namespace em = game::em55;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

constexpr u32 MONSTER = 0x08C00000, MANAGER = 0x08C10000, CAMERA = 0x08C20000;
using Log = std::vector<std::string>;

// Runs both ground functions against fakes that write each call to the log as text, so the order
// of the spawns and the camera request is part of each expectation. The fakes also check the
// manager, camera and monster arguments and the ground point they receive.
class Em55GroundEffectsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em55::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_float(MONSTER + GAME_ACTOR_SIZE, 1.5f);
    psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, -7.0f);
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // Zero here stands for a monster outside the shown area, which must stop both functions
      // before the joint is read.
      reg(R_V0) = matches;
    });
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // Both frames keep their point at +16, so this one check serves both functions.
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 16);  // the frame's ground point
      point = reg(R_A1);
      psp_store_float(reg(R_A1), 10.0f);
      // A height that must not survive: the function has to replace 20 with the monster's ground
      // height, -7.
      psp_store_float(reg(R_A1) + 4, 20.0f);
      psp_store_float(reg(R_A1) + 8, 30.0f);
      // The joint is printed as an unsigned 32-bit value, so a negative one shows up as a large
      // number.
      note("joint " + std::to_string(reg(R_A2)));
    });
    fake_fn(gs::spawn_class0d_at_position_b::address, [this] {
      expect_point(reg(R_A0));
      note("0d " + std::to_string(reg(R_A1)) + " " + std::to_string(guest_regs.f[12]));
    });
    fake_fn(eb::camera_shake_from_actor_ranged::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), 2u);
      EXPECT_EQ(reg(R_A2), MONSTER);
      EXPECT_EQ(reg(R_A3), 2u);
      note("camera");
    });
    fake_fn(gt::spawn_task_object_07::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), MONSTER);
      EXPECT_EQ(reg(R_A3), 9u);
      expect_point(reg(R_A2));
      note("07");
    });
    fake_fn(gt::spawn_task_object_em55::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), MONSTER);
      note("em55 " + std::to_string(reg(R_A2)));
    });
  }
  void note(const std::string& s) { log.push_back(s); }
  // Checks that the spawn got the same frame point the joint fake filled, with x and z untouched
  // and only y replaced.
  void expect_point(u32 p) {
    EXPECT_EQ(p, point);
    EXPECT_EQ(psp_load_float(p), 10.0f);
    EXPECT_EQ(psp_load_float(p + 4), -7.0f);
    EXPECT_EQ(psp_load_float(p + 8), 30.0f);
  }
  void effect(u32 joint, u32 variant, u32 flags, f32 factor) {
    log.clear();
    reg(R_A0) = MONSTER;
    reg(R_A1) = joint;
    reg(R_A2) = variant;
    reg(R_A3) = flags;
    guest_regs.f[12] = factor;
    call(em::em55_joint_ground_effect::address);
  }
  void extras(u32 joint) {
    log.clear();
    reg(R_A0) = MONSTER;
    reg(R_A1) = joint;
    call(em::em55_joint_ground_extras::address);
  }
  Log log;
  u32 matches = 1, point = 0;
};

TEST_F(Em55GroundEffectsTest, EffectByFlagsAndJoint) {
  // With size 1.5 and factor 2 the effect's size is 3. Variant 0x107 is cut to its low byte 7,
  // joint 0x1001A to its low half 26, and joint 0xFFFF is sign-extended to -1, which has no row.
  // Flag 4 asks for neither extra.
  const struct {
    u32 joint, variant, flags;
    Log calls;
  } cases[] = {
      {14, 7, 0, {"joint 14", "0d 7 3.000000"}},
      {26, 0x107, 3, {"joint 26", "0d 7 3.000000", "camera", "07", "em55 18"}},
      {10, 4, 1, {"joint 10", "0d 4 3.000000", "07", "em55 23"}},
      {6, 7, 2, {"joint 6", "0d 7 3.000000", "camera", "em55 22"}},
      {30, 7, 0, {"joint 30", "0d 7 3.000000", "em55 21"}},
      {18, 7, 4, {"joint 18", "0d 7 3.000000", "em55 20"}},
      {22, 7, 0, {"joint 22", "0d 7 3.000000", "em55 19"}},
      {0x1001A, 7, 0, {"joint 26", "0d 7 3.000000", "em55 18"}},
      {0xFFFF, 7, 0, {"joint 4294967295", "0d 7 3.000000"}},
  };
  for (const auto& c : cases) {
    effect(c.joint, c.variant, c.flags, 2.0f);
    EXPECT_EQ(log, c.calls) << c.joint << " " << c.flags;
  }
  // A second factor shows that the size is a product: 1.5 * 0.5 = 0.75.
  effect(2, 7, 0, 0.5f);
  EXPECT_EQ(log, (Log{"joint 2", "0d 7 0.750000"}));
}

TEST_F(Em55GroundEffectsTest, NothingOutsideTheShownArea) {
  matches = 0;
  // Joint 26 with both flags would otherwise make every kind of call, so an empty log covers them
  // all.
  effect(26, 7, 3, 2.0f);
  EXPECT_EQ(log, Log{});
  extras(26);
  EXPECT_EQ(log, Log{});
}

TEST_F(Em55GroundEffectsTest, ExtrasMakeTheTaskObjectThenTheCameraRequest) {
  // The low half of 0x10012 is 18. That joint has a task-object row in the full effect, but the
  // extras make no such object, and here the camera request comes after the class-07 object.
  extras(0x10012);
  EXPECT_EQ(log, (Log{"joint 18", "07", "camera"}));
}

}  // namespace
