// The em33 attached objects and the rotation of joints 24 and 25 by the tick counter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em33.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace em = game::em33;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Guest addresses far enough apart that the monster, the game state and the two joints do not
// overlap.
constexpr u32 MONSTER = 0x08C00000, STATE = 0x08C20000, JOINT24 = 0x08C40000, JOINT25 = 0x08C50000;
using Log = std::vector<std::string>;

// Runs the two em33 functions with the joint lookup faked, so that the rotation update works on
// two joint blocks the test has filled. In each block the rows of the matrix start at +336, 16
// bytes apart, and the translation is at +384.
class Em33AttachedObjectsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em33::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    fake_fn(eb::model_joint_at::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_TRUE(reg(R_A1) == 24 || reg(R_A1) == 25);
      reg(R_V0) = reg(R_A1) == 24 ? JOINT24 : JOINT25;
    });
    for (u32 j : {JOINT24, JOINT25}) {
      // Fills 16 floats with 7 as a marker, so a write outside the rotation shows. The translation
      // then replaces three of them, and +396 keeps the marker.
      for (u32 i = 0; i < 64; i += 4) psp_store_float(j + 336 + i, 7.0f);
      psp_store_float(j + 384, 1.0f);
      psp_store_float(j + 388, 2.0f);
      psp_store_float(j + 392, 3.0f);
    }
  }
  void rotate(u32 tick, u32 set) {
    psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, tick);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, set);
    reg(R_A0) = MONSTER;
    call(em::em33_joint_rotation_update::address);
  }
  // The rotation rows of the joint against a turn of `steps` times 22.5 degrees about x.
  void expect_turn(u32 joint, int steps) {
    // Steps to radians: -5 steps are -112.5 degrees, about -1.963.
    const double t = steps * 22.5 * 3.14159265358979 / 180.0;
    const f32 want[3][3] = {{1, 0, 0},
                            {0, static_cast<f32>(std::cos(t)), static_cast<f32>(std::sin(t))},
                            {0, static_cast<f32>(-std::sin(t)), static_cast<f32>(std::cos(t))}};
    for (u32 r = 0; r < 3; ++r) {
      for (u32 c = 0; c < 3; ++c) EXPECT_NEAR(psp_load_float(joint + 336 + 16 * r + 4 * c), want[r][c], 1e-5) << r << c;
      EXPECT_EQ(psp_load_float(joint + 336 + 16 * r + 12), 7.0f);  // the fourth column stays
    }
    EXPECT_EQ(psp_load_float(joint + 384), 1.0f);  // the translation is only read
    EXPECT_EQ(psp_load_float(joint + 396), 7.0f);
  }
};

TEST_F(Em33AttachedObjectsTest, AttachedObjects) {
  Log log;
  fake_fn(gs::spawn_class07_for_actor::address, [&] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    log.push_back("07 " + std::to_string(reg(R_A1)));
  });
  fake_fn(gs::spawn_class01_on_entity::address, [&] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    log.push_back("01 " + std::to_string(reg(R_A1)));
  });
  reg(R_A0) = MONSTER;
  call(em::em33_spawn_attached_objects::address);
  EXPECT_EQ(log, (Log{"07 0", "07 1", "01 4"}));
}

TEST_F(Em33AttachedObjectsTest, JointsTurnByTheTick) {
  const struct {
    u32 tick;
    // With n the low four bits of the tick, joint 24 gets -n and joint 25 gets 5 - n. Tick 19
    // gives n = 3, so -3 and 2; 0xFFF1 gives n = 1, so -1 and 4.
    int turn24, turn25;
  } cases[] = {{0, 0, 5}, {5, -5, 0}, {3, -3, 2}, {19, -3, 2}, {15, -15, -10}, {0xFFF1, -1, 4}};
  for (const auto& c : cases) {
    rotate(c.tick, 0);
    expect_turn(JOINT24, c.turn24);
    expect_turn(JOINT25, c.turn25);
  }
}

// The frame's matrix keeps the joint's translation in its fourth quad (left on the dead stack).
TEST_F(Em33AttachedObjectsTest, MatrixCarriesTheTranslation) {
  // Joint 25 is handled last, so its matrix is the one left in the frame; 4 sets it apart from
  // joint 24, which has 1 there.
  psp_store_float(JOINT25 + 384, 4.0f);
  // Taken before the call: the frame lies 96 bytes below it, the matrix 16 into the frame and the
  // fourth row 48 further.
  const u32 sp = reg(R_SP);
  rotate(2, 0);
  // The last 1 comes from the identity row, not from the joint, which holds 7 there.
  const f32 quad[4] = {4.0f, 2.0f, 3.0f, 1.0f};
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(sp - 96 + 16 + 48 + 4 * i), quad[i]) << i;
}

// Tick 3 would turn the joints by -3 and 2 steps, so the identity shows that the tick is ignored.
// Set 6 then turns joint 25 again, which rules out a test for 5 and above.
TEST_F(Em33AttachedObjectsTest, SetFiveStandsUnturned) {
  rotate(3, 5);
  expect_turn(JOINT24, 0);
  expect_turn(JOINT25, 0);
  rotate(3, 6);
  expect_turn(JOINT25, 2);
}

}  // namespace
