// The burst attack (kind 76's bursts and objects, the other kinds' task objects, kind 88's
// class-0x49 object, the sound at frame 150) and the launch attack (the mark from frame 120, the
// effects at the switch to motion 86 and the launch point scaled by the size).
#include "game/em75/monster/step_test_fixture.h"

namespace {

using namespace em75_test;
namespace em = game::em75;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 MANAGER = 0x08D70000;
constexpr u32 CAMERA = 0x08D50000;

// Replaces the routines the burst handler calls with fakes that check the constant registers on
// the spot and log the varying ones, so a test compares a whole update as one ordered log.
class BurstAttacksTest : public Em75StepTest {
 protected:
  void SetUp() override {
    Em75StepTest::SetUp();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(CAMERA_PTR, CAMERA);
    noted(em::em75_spawn_class49_on_entity::address, "class49");
    noted(em::em75_spawn_class20_on_entity::address, "class20");
    // Counts calls, not sounds played: the handler calls this in each update of step 2 and leaves
    // the test for frame 150 to the routine, which gets 150 in a1.
    fake_fn(em::em75_frame_sound_at_joint::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], 150u);
      EXPECT_EQ(guest_regs.r[R_A2], 25u);
      EXPECT_EQ(guest_regs.r[R_A3], 33u);
      ++sounds;
    });
    fake_fn(eb::model_joint_position_get::address, [] {
      EXPECT_EQ(guest_regs.r[R_A2], 33u);
      // Writes 1, 2, 3 as the joint's position. The class-0x28 fake reads 1 and 3 back through a2,
      // which shows that the burst uses the point just fetched.
      for (u32 i = 0; i < 3; ++i) psp_store_float(guest_regs.r[R_A1] + 4 * i, 1.0f + i);
    });
    fake_fn(gs::spawn_class28::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR);
      EXPECT_EQ(psp_load_float(guest_regs.r[R_A2]), 1.0f);
      EXPECT_EQ(psp_load_float(guest_regs.r[R_A2] + 8), 3.0f);
      EXPECT_EQ(guest_regs.r[R_T1], 7u);
      EXPECT_EQ(guest_regs.r[R_T3], 0xFFFFFFFDu);  // the kind's signed byte -3
      // The two stack arguments, 17 and the kind, lie at the bottom of the handler's frame, below
      // the joint position at +16.
      EXPECT_EQ(psp_load_u32(guest_regs.r[R_SP]), 17u);
      EXPECT_EQ(psp_load_u32(guest_regs.r[R_SP] + 4), 76u);
      EXPECT_EQ(guest_regs.f[12], 6450.0f);
      EXPECT_EQ(guest_regs.f[13], game_radians(0x4000));
      // Only the four values that differ between the two bursts enter the text: the code, a3, t0
      // and t2, in the order of the EM75_BURST arguments.
      log.push_back({"burst " + std::to_string(guest_regs.r[R_A0]) + " " + std::to_string(guest_regs.r[R_A3]) + " " +
                         std::to_string(guest_regs.r[R_T0]) + " " + std::to_string(guest_regs.r[R_T2]),
                     0});
    });
    // Builds a fake that logs a2 under the given name. The inner lambda copies the name pointer,
    // because it runs after SetUp has returned.
    auto task = [this](const char* what) {
      return [this, what] {
        EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
        EXPECT_EQ(guest_regs.r[R_A1], ACTOR);
        log.push_back({what, guest_regs.r[R_A2]});
      };
    };
    fake_fn(gt::spawn_task_object_em75_a::address, task("em75_a"));
    fake_fn(gt::spawn_task_object_em75_b::address, task("em75_b"));
    fake_fn(gt::spawn_task_object_em75_e::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
      EXPECT_EQ(guest_regs.r[R_A2], 1u);
      EXPECT_EQ(guest_regs.r[R_T0], 0u);
      EXPECT_EQ(guest_regs.r[R_T1], 0u);
      EXPECT_EQ(guest_regs.r[R_T2], 0u);
      // The logged value is a3, the variant the handler kept in s1 from its own a1; a2 is fixed at
      // 1 here.
      log.push_back({"em75_e", guest_regs.r[R_A3]});
    });
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + 76, 0xFD);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x4000);
  }
  // 65536 units make a full turn, so 0x4000 gives 90 degrees, about 1.5708. The result is compared
  // exactly, so reordering these operations could change the last bit and fail the test.
  static f32 game_radians(u32 a) { return static_cast<f32>(a) * 360.0f / 65536.0f / 360.0f * 6.2831855f; }
  u32 sounds = 0;
};

TEST_F(BurstAttacksTest, BurstsOfKind76) {
  const u32 F = em::em75_action_burst_attack::address;
  kind(76);
  dirty_start();
  EXPECT_EQ(at(F, 0, 2), Log{motion(55)});
  expect_started();
  EXPECT_EQ(sounds, 0u);
  running(true);
  crossed = {124.0f};
  EXPECT_EQ(at(F, 1, 2), (Log{{"burst 52 85 1 27", 0}}));  // step 1 runs on into step 2
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(sounds, 1u);
  crossed = {150.0f};
  EXPECT_EQ(at(F, 2, 2), (Log{{"class20", 0}, {"em75_b", 2}, {"em75_b", 1}, {"burst 18 85 21 26", 0}}));
  EXPECT_EQ(sounds, 2u);
  crossed = {};
  running(false);
  // The finishing update still passes the sound call before the played-out check, hence three
  // sounds by the end. Step 3 matches no branch and adds neither a log entry nor a sound.
  EXPECT_EQ(at(F, 2, 2), Log{FINISH});
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(at(F, 3, 2), Log{});
  EXPECT_EQ(sounds, 3u);
}

TEST_F(BurstAttacksTest, OtherKindsMakeTaskObjects) {
  const u32 F = em::em75_action_burst_attack::address;
  for (u32 k : {75u, 81u, 88u}) {
    SCOPED_TRACE(k);
    kind(k);
    running(true);
    // Frames 124 and 150 are included to show that kind 76's bursts stay out of this branch.
    // em75_e is logged first because the handler tests frame 140 before 122.
    crossed = {140.0f, 122.0f, 124.0f, 150.0f};
    EXPECT_EQ(at(F, 1, 2), k == 88 ? (Log{{"class49", 0}, {"em75_e", 2}, {"em75_a", 32}})
                                   : (Log{{"em75_e", 2}, {"em75_a", 32}}));
    // Entering at step 2 skips the class-0x49 object even for kind 88. The changed variant reaches
    // em75_e, while em75_a keeps its constant 32.
    EXPECT_EQ(at(F, 2, 1), (Log{{"em75_e", 1}, {"em75_a", 32}}));
  }
}

class LaunchAttackTest : public BurstAttacksTest {
 protected:
  void SetUp() override {
    BurstAttacksTest::SetUp();
    fake_fn(gs::spawn_class0d_at_entity_scaled::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 2u);
      EXPECT_EQ(guest_regs.r[R_A2], 7u);
      EXPECT_EQ(guest_regs.f[12], 10.0f);
      log.push_back({"c0d", 0});
    });
    fake_fn(eb::camera_shake_from_actor_ranged::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CAMERA);
      EXPECT_EQ(guest_regs.r[R_A1], 5u);
      EXPECT_EQ(guest_regs.r[R_A2], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A3], 1u);
      log.push_back({"camera", 0});
    });
    fake_fn(em::em75_angles_to_radians::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + GAME_ACTOR_PITCH);
      // Angles 0.25, 0.5 and 0.75 are told apart by the rotate fakes, which log four times the
      // angle: 1 is the first element, 2 the second, 3 the third.
      for (u32 i = 0; i < 3; ++i) psp_store_float(guest_regs.r[R_A0] + 4 * i, 0.25f * (i + 1));
      angles = guest_regs.r[R_A0];
    });
    fake_fn(em::em75_matrix_identity::address, [this] {
      matrix = guest_regs.r[R_A0];
      for (u32 i = 0; i < 16; ++i) psp_store_float(matrix + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
      log.push_back({"identity", 0});
    });
    auto rotate = [this](const char* what) {
      return [this, what] {
        EXPECT_EQ(guest_regs.r[R_A0], matrix);
        EXPECT_EQ(guest_regs.r[R_A1], matrix);
        log.push_back({what, static_cast<u32>(guest_regs.f[12] * 4.0f)});
      };
    };
    fake_fn(em::em75_matrix_rotate_y::address, rotate("y"));
    fake_fn(em::em75_matrix_rotate_x::address, [this, rotate] {
      // Overwrites the matrix after the check. The z fake that follows leaves memory alone, so
      // these rows reach the handler's dot products.
      rotate("x")();
      // The rows the launch vector (0, 0, d) is dotted with: their third elements 1, 0.5 and 1.5.
      const f32 m[12] = {0.5f, 0.25f, 1, 7, 3, 9, 0.5f, 7, 0.125f, 4, 1.5f, 7};
      for (u32 i = 0; i < 12; ++i) psp_store_float(matrix + 4 * i, m[i]);
    });
    fake_fn(em::em75_matrix_rotate_z::address, rotate("z"));
    fake_fn(gt::spawn_task_object_07::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
      EXPECT_EQ(guest_regs.r[R_A3], 18u);
      const u32 p = guest_regs.r[R_A2];
      // Copied during the call because the point lies in the handler's stack frame, which is
      // released on return.
      point = {psp_load_float(p), psp_load_float(p + 4), psp_load_float(p + 8)};
      log.push_back({"task07", 18});
    });
  }
  u32 angles = 0, matrix = 0;
  std::vector<f32> point;
};

TEST_F(LaunchAttackTest, LaunchPointAheadBySize) {
  const u32 F = em::em75_action_launch_attack::address;
  dirty_start();
  EXPECT_EQ(at(F, 0), Log{motion(85)});
  expect_started();
  running(true);
  reached = {};
  EXPECT_EQ(at(F, 1), Log{});
  EXPECT_EQ(byte(GAME_ACTOR_HIT_LOCKOUT), 0u);
  reached = {120.0f};
  EXPECT_EQ(at(F, 1), Log{});
  EXPECT_EQ(byte(GAME_ACTOR_HIT_LOCKOUT), 2u);
  // Clearing the mark and running again shows that it is stored in every update of step 1 from
  // frame 120, not just once.
  set_byte(GAME_ACTOR_HIT_LOCKOUT, 0);
  EXPECT_EQ(at(F, 1), Log{});
  EXPECT_EQ(byte(GAME_ACTOR_HIT_LOCKOUT), 2u);
  for (u32 i = 0; i < 3; ++i) psp_store_float(ACTOR + GAME_ACTOR_POSITION + 4 * i, 1000.0f * (i + 1));
  // Size 150 gives 150 / 100 x 500 = 750 ahead, so the point is (1000 + 750, 2000 + 375, 3000 +
  // 1125). Size 0 leaves it at the actor's position.
  for (auto [percent, ahead] : {std::pair<u32, f32>{100, 500.0f}, {150, 750.0f}, {0, 0.0f}}) {
    SCOPED_TRACE(percent);
    psp_store_u16(ACTOR + GAME_ACTOR_SIZE_PERCENT, percent);
    running(false);
    // The rotation order y, x, z matters, since matrix products do not commute; the numbers show
    // that each takes its own angle.
    EXPECT_EQ(at(F, 1), (Log{motion(86), {"c0d", 0}, {"camera", 0}, {"identity", 0}, {"y", 2}, {"x", 1}, {"z", 3},
                             {"task07", 18}}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(point, (std::vector<f32>{1000.0f + ahead, 2000.0f + 0.5f * ahead, 3000.0f + 1.5f * ahead}));
  }
  running(true);
  EXPECT_EQ(at(F, 2), Log{});
  running(false);
  EXPECT_EQ(at(F, 2), Log{FINISH});
  EXPECT_EQ(step(), 3u);
}

}  // namespace
