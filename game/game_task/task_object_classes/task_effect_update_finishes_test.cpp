#include <cstdio>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_effect_update_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Events = std::vector<std::string>;

constexpr u32 GROUND_CONTACT = 0x09b7bee0, BEAM = 0x09b7c160, JOINT_DROP = 0x09b7d1bc;
constexpr u32 JOINT = 0x08C60800;

std::string f(f32 v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

class FinishTest : public TaskEffectUpdateTest {
 protected:
  f32 ground = 0.0f;
  u32 hit = 0;
  f32 hit_y = 0.0f;
  u32 window = 0;
  void SetUp() override {
    TaskEffectUpdateTest::SetUp();
    for (u32 i = 0; i < 3; ++i) psp_store_float(OBJECT + 64 + 4 * i, 100.0f * (i + 1));
    fake_fn(game::game_sub::collision_probe_a::address, [this] {
      log("probe " + f(psp_load_float(reg(R_A1) + 4)));
      guest_regs.f[0] = ground;
    });
    fake_fn(gt::task_effect_impact::address, [this] {
      log("impact " + str(reg(R_A1)) + " " + f(psp_load_float(reg(R_A2))) + " " + f(psp_load_float(reg(R_A2) + 4)) + " " +
          f(psp_load_float(reg(R_A2) + 8)));
    });
    fake_fn(game::eboot::camera_shake_start::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      log("camera " + str(reg(R_A1)));
    });
    fake_fn(game::game_sub::collision_segment_hit_open::address, [this] {
      EXPECT_EQ(reg(R_A1), OBJECT + 80);
      EXPECT_EQ(reg(R_A2), OBJECT + 64);
      log("segment");
      if (hit != 0) psp_store_float(reg(R_A3) + 4, hit_y);
      reg(R_V0) = hit;
    });
    fake_fn(gt::task_class_1_plane_crossing_point::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      log("crossing " + f(psp_load_float(OBJECT + 284)));
      psp_store_float(reg(R_A1), 1.0f);
      psp_store_float(reg(R_A1) + 4, psp_load_float(OBJECT + 284));
      psp_store_float(reg(R_A1) + 8, 3.0f);
    });
    fake_fn(gt::task_effect_spawn_from_parent::address, [this] {
      log("child " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " +
          f(psp_load_float(reg(R_T0) + 4)));
    });
    fake_fn(game::game_sub::collision_floor_height_at::address, [this] { reg(R_V0) = 0; });
  }
  void finish(u32 at) {
    psp_store_u32(FINISHES + 4 * kind, at);
    psp_store_u8(OBJECT + 29, 5);
    psp_store_u8(OBJECT + 20, 5);
    update();
  }
  bool settled() const { return psp_load_u8(OBJECT + 29) == 0 && psp_load_u8(OBJECT + 20) == 0; }
  void camera_at(f32 z, f32 facing) {
    for (u32 i = 0; i < 3; ++i) psp_store_float(CAMERA + 3248 + 4 * i, psp_load_float(OBJECT + 64 + 4 * i));
    psp_store_float(CAMERA + 3256, psp_load_float(OBJECT + 72) + z);
    psp_store_float(CAMERA + 3232 + 8, facing);
  }
};

// The ground test and camera run only in the first 33 (kinds 0 and 11) or 36 frames.
TEST_F(FinishTest, GroundContactAgeWindow) {
  struct Case {
    u32 kind, age;
    bool tested;
  } const cases[] = {{0, 32, true}, {0, 33, false}, {11, 33, false}, {5, 35, true}, {5, 36, false}};
  ground = -1000.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.age);
    kind = c.kind;
    psp_store_u16(OBJECT + 194, c.age);
    finish(GROUND_CONTACT);
    EXPECT_EQ(take().size(), c.tested ? 1u : 0u);
  }
}

TEST_F(FinishTest, GroundContactImpacts) {
  psp_store_u32(0x09c01760 + 8, 0x1760);
  camera_at(100.0f, -1.0f);  // behind: no camera effect
  struct Case {
    u32 kind;
    f32 g;
    std::string impact;
  } const cases[] = {{5, 200.0f, "impact 0 100 200 300"}, {5, 300.0f, "impact 0 100 300 300"},
                     {5, 300.5f, "impact 2 100 200 300"}, {12, 1000.0f, "impact 0 100 1000 300"}, {5, 199.5f, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.impact);
    kind = c.kind;
    ground = c.g;
    set_handler(0, 0, 0);
    psp_store_u16(OBJECT + 194, 0);
    finish(GROUND_CONTACT);
    Events want = {"probe 200"};
    if (!c.impact.empty()) want.push_back(c.impact);
    EXPECT_EQ(take(), want);
    EXPECT_EQ(settled(), !c.impact.empty());
    EXPECT_EQ(handler(2), c.impact.empty() ? 0u : 0x1760u);
  }
}

// The camera effect by the camera's squared distance, when it faces the effect in its area.
TEST_F(FinishTest, GroundContactCamera) {
  ground = -1000.0f;
  struct Case {
    f32 distance;
    Events camera;
  } const cases[] = {{50.0f, {"camera 2", "camera 1"}}, {200.0f, {"camera 1"}}, {300.0f, {"camera 0"}},
                     {599.0f, {"camera 0"}}, {600.0f, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    camera_at(c.distance, 1.0f);
    psp_store_u16(OBJECT + 194, 0);
    finish(GROUND_CONTACT);
    Events want = {"probe 200"};
    want.insert(want.end(), c.camera.begin(), c.camera.end());
    EXPECT_EQ(take(), want);
  }
  camera_at(50.0f, -1.0f);  // behind the camera: no impact; the w words take no part
  psp_store_float(CAMERA + 3244, 1.0f);
  psp_store_float(CAMERA + 3260, 5000.0f);
  psp_store_u16(OBJECT + 194, 0);
  finish(GROUND_CONTACT);
  EXPECT_EQ(take(), (Events{"probe 200"}));
  camera_at(50.0f, 1.0f);  // in front along z, further behind along x
  psp_store_float(CAMERA + 3248, psp_load_float(OBJECT + 64) + 100.0f);
  psp_store_float(CAMERA + 3232, -1.0f);
  psp_store_u16(OBJECT + 194, 0);
  finish(GROUND_CONTACT);
  EXPECT_EQ(take(), (Events{"probe 200"}));
  psp_store_float(CAMERA + 3232, 0.0f);
  camera_at(50.0f, 1.0f);
  psp_store_u16(OBJECT + 24, 6);
  finish(GROUND_CONTACT);
  EXPECT_EQ(take(), (Events{"probe 200"}));
}

class BeamTest : public FinishTest {
 protected:
  void SetUp() override {
    FinishTest::SetUp();
    for (u32 i = 0; i < 4; ++i) psp_store_float(OBJECT + 80 + 4 * i, 10.0f * (i + 1));
    psp_store_float(element(0) + 8, 2.0f);
  }
  u32 phase() const { return psp_load_u8(OBJECT + 272); }
};

// The end point 20 x element 0's depth from the base along pitch and yaw, every frame.
TEST_F(BeamTest, SegmentEnd) {
  psp_store_u8(OBJECT + 272, 2);
  finish(BEAM);
  EXPECT_EQ(psp_load_float(OBJECT + 64), 10.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 68), 20.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 72), 70.0f);  // 30 + 40
  EXPECT_EQ(psp_load_float(OBJECT + 76), 40.0f);
  EXPECT_TRUE(take().empty());
  psp_store_u32(OBJECT + 144, 0x4000);
  finish(BEAM);
  EXPECT_NEAR(psp_load_float(OBJECT + 68), -20.0f, 1e-4f);
  psp_store_float(element(0) + 8, 0.0f);
  finish(BEAM);
  EXPECT_EQ(psp_load_float(OBJECT + 68), 20.0f);
}

// Phase 0: a hit at or above the end moves on with its height (the own height when the hit is
// not below the base); variant 1 spawns a kind-10 child at the crossing.
TEST_F(BeamTest, FirstHit) {
  finish(BEAM);
  EXPECT_EQ(take(), Events{"segment"});
  EXPECT_EQ(phase(), 0u);
  hit = 1;
  hit_y = 69.0f;  // the end (20) not above the hit: a hit
  psp_store_u8(OBJECT + 139, 1);
  finish(BEAM);
  EXPECT_EQ(phase(), 1u);
  EXPECT_EQ(psp_load_float(OBJECT + 284), 20.0f);  // 69 not below the base's 20: the own height
  EXPECT_EQ(take(), (Events{"segment", "crossing 20", "child " + hex(OBJECT) + " " + hex(OWNER) + " 10 0 20"}));
  psp_store_u8(OBJECT + 272, 0);
  hit_y = 15.0f;
  psp_store_float(OBJECT + 84, 16.0f);  // the base above the hit; the end then at 16
  psp_store_u8(OBJECT + 139, 0);
  finish(BEAM);
  EXPECT_EQ(take(), Events{"segment"});  // the end (16) above the hit (15): no hit
  psp_store_float(OBJECT + 84, 30.0f);
  hit_y = 29.0f;
  psp_store_u32(OBJECT + 144, 0x4000);  // the end 40 below the base
  finish(BEAM);
  EXPECT_EQ(phase(), 1u);
  EXPECT_EQ(psp_load_float(OBJECT + 284), 29.0f);
}

// Phase 1: impacts at the crossing on even ages (not for variant 1); variant 2 queries again for
// the height; the phase ends once +274 reaches 3.
TEST_F(BeamTest, HitPhase) {
  psp_store_u8(OBJECT + 272, 1);
  psp_store_float(OBJECT + 284, 5.0f);
  psp_store_u16(OBJECT + 194, 1);  // 2 after the age step
  psp_store_float(MAIN + 32, -1.0f);
  finish(BEAM);
  EXPECT_EQ(take(), (Events{"crossing 5", "impact 0 1 5 3"}));
  EXPECT_EQ(psp_load_float(MAIN + 32), 10.0f);  // the main node placed after the impact
  finish(BEAM);
  EXPECT_TRUE(take().empty());
  psp_store_u8(OBJECT + 139, 1);
  psp_store_u16(OBJECT + 194, 1);
  finish(BEAM);
  EXPECT_TRUE(take().empty());
  psp_store_u8(OBJECT + 139, 2);
  psp_store_u16(OBJECT + 194, 1);
  hit = 0;
  // The query's height word in the update's frame, left low by an earlier frame: the base's
  // height goes there first, so a query that writes nothing still gives the base's height.
  psp_store_float(reg(R_SP) - 960 + 208 + 4, 7.0f);
  finish(BEAM);
  EXPECT_EQ(take(), (Events{"segment", "crossing 20", "impact 0 1 20 3"}));  // nothing written: the base's height
  EXPECT_EQ(phase(), 1u);
  psp_store_u8(OBJECT + 274, 3);
  finish(BEAM);
  EXPECT_EQ(phase(), 2u);
}

class JointDropTest : public FinishTest {
 protected:
  void SetUp() override {
    FinishTest::SetUp();
    kind = 4;
    psp_store_u32(0x09c01828, std::bit_cast<u32>(2.0f));
    psp_store_u32(0x09c01828 + 4, std::bit_cast<u32>(10.0f));
    psp_store_float(OWNER + 1200, 1.5f);
    psp_store_u16(OWNER + 804, 0x123);
    psp_store_u16(OBJECT + 288, 0x123);
    psp_store_u16(OBJECT + 280, 7);
    psp_store_u8(OBJECT + 21, 2);
    psp_store_u32(SLOTS + 0x1220 + 8, OWNER);
    for (u32 i = 0; i < 3; ++i) psp_store_float(0x09c01110 + 12 * 4 + 4 * i, 1.0f + i);
    for (u32 r = 0; r < 4; ++r) {
      for (u32 c = 0; c < 4; ++c) psp_store_float(JOINT + 16 * r + 4 * c, r == c ? 1.0f : 0.0f);
    }
    fake_fn(game::eboot::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      log("window " + f(guest_regs.f[12]));
      reg(R_V0) = window;
    });
    fake_fn(game::eboot::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A2), 7u);
      for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_A1) + 4 * i, 1000.0f);
    });
    fake_fn(game::eboot::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 7u);
      reg(R_V0) = JOINT;
    });
  }
};

TEST_F(JointDropTest, CarriedAtTheJoint) {
  finish(JOINT_DROP);
  EXPECT_EQ(take(), Events{"window 3"});  // the release frame 2 at the owner's speed 1.5
  EXPECT_EQ(psp_load_float(OBJECT + 64), 1001.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 72), 1003.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 88), 1003.0f);
  for (u32 c = 0; c < 4; ++c) psp_store_float(JOINT + 4 * c, c == 2 ? 1.0f : 0.0f);  // row 0 = (0, 0, 1)
  psp_store_u8(OBJECT + 139, 1);
  finish(JOINT_DROP);
  EXPECT_EQ(take(), Events{"window 10"});
  EXPECT_EQ(psp_load_float(OBJECT + 64), 1003.0f);  // the offset's z as x
  EXPECT_EQ(psp_load_u8(OBJECT + 274), 0u);
  for (u32 r = 0; r < 3; ++r) {
    for (u32 c = 0; c < 3; ++c) psp_store_float(JOINT + 16 * r + 4 * c, static_cast<f32>(r + c + 1));
  }
  finish(JOINT_DROP);
  EXPECT_EQ(psp_load_float(OBJECT + 64), 1014.0f);  // (1, 2, 3) . (1, 2, 3)
  EXPECT_EQ(psp_load_float(OBJECT + 68), 1020.0f);  // (2, 3, 4) . (1, 2, 3)
  EXPECT_EQ(psp_load_float(OBJECT + 72), 1026.0f);
}

// Released on the crossing or when the owner's motion changes (a copy of 0x8000 or above never
// matches); the frame of release keeps the position; then the fall to the tracked ground.
// After a splash (the splash count +275 set) the splash steps count to the settle step and the
// effect is neither carried nor dropped.
TEST_F(JointDropTest, SplashFirst) {
  psp_store_u8(OBJECT + 275, 1);
  psp_store_u16(OBJECT + 282, 0);
  finish(JOINT_DROP);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(psp_load_u16(OBJECT + 282), 1u);
  EXPECT_EQ(psp_load_float(OBJECT + 64), 100.0f);
  EXPECT_FALSE(settled());
}

TEST_F(JointDropTest, ReleaseAndDrop) {
  window = 1;
  finish(JOINT_DROP);
  EXPECT_EQ(psp_load_u8(OBJECT + 274), 1u);
  EXPECT_EQ(psp_load_float(OBJECT + 64), 100.0f);
  window = 0;
  psp_store_u8(OBJECT + 274, 0);
  psp_store_u16(OBJECT + 288, 0x8000);
  psp_store_u16(OWNER + 804, 0x8000);
  finish(JOINT_DROP);
  EXPECT_EQ(psp_load_u8(OBJECT + 274), 1u);
  take();
  psp_store_u32(0x09c01838 + 4, 0x1838);
  ground = 150.0f;
  psp_store_float(OBJECT + 284, 200.0f);
  finish(JOINT_DROP);
  EXPECT_EQ(take(), Events{"probe 200"});
  EXPECT_EQ(psp_load_float(OBJECT + 284), 150.0f);
  ground = 250.0f;
  finish(JOINT_DROP);
  EXPECT_EQ(take(), (Events{"probe 200", "impact 0 100 250 300"}));
  EXPECT_TRUE(settled());
  EXPECT_EQ(handler(1), 0x1838u);
  psp_store_u8(OBJECT + 274, 2);
  finish(JOINT_DROP);
  EXPECT_TRUE(take().empty());
}

}  // namespace
