// The em75 kind-75 joint effects: the tests before, mode 1's effect ahead of joint 38 and mode 0's
// pair at joint 37 with their draws.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace em = game::em75;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 ACTOR = 0x08C00000, WORK = 0x08C10000, MANAGER = 0x08C20000;
constexpr f32 PI = std::bit_cast<f32>(0x40490FDBu);

// One captured effect call. a0 to t0 are copied from the registers, while p, r and s are read
// through the pointers in t1 to t3. Only the "d" form fills d, and its words[2] stays 0.
struct Spawn {
  std::string name;
  u32 a0, a1, a2, a3, t0;
  f32 p[4], r[4], s[4], d[4];
  u32 words[3];
};

// Runs the guest spawner with its callees faked, so the joint position and the draws are fixed and
// each effect call is captured for exact comparison.
class Em75Kind75JointEffectsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 75);
    fake_fn(eb::actor_id666_matches_record::address, [this] { reg(R_V0) = in_area; });
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      joints.push_back(reg(R_A2));
      // The joint is fixed at (100, 200, 300), so any offset the spawner adds can be read straight
      // off p.
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A1) + 4 * k, 100.0f * (k + 1));
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      // Draws are handed out in order and wrap round, so draws must not be empty. drawn doubles as
      // the call count.
      reg(R_V0) = draws[drawn++ % draws.size()];
    });
    auto record = [this](const char* name, bool d) {
      return [this, name, d] {
        Spawn s{name, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), {}, {}, {}, {}, {}};
        for (u32 k = 0; k < 4; ++k) {
          s.p[k] = psp_load_float(reg(R_T1) + 4 * k);
          s.r[k] = psp_load_float(reg(R_T2) + 4 * k);
          s.s[k] = psp_load_float(reg(R_T3) + 4 * k);
        }
        const u32 sp = reg(R_SP);
        if (d) {
          // This form passes the address of a fourth vector as its first stack word, which moves
          // its plain words to sp+4 and sp+8.
          for (u32 k = 0; k < 4; ++k) s.d[k] = psp_load_float(psp_load_u32(sp) + 4 * k);
          s.words[0] = psp_load_u32(sp + 4);
          s.words[1] = psp_load_u32(sp + 8);
        } else {
          for (u32 k = 0; k < 3; ++k) s.words[k] = psp_load_u32(sp + 4 * k);
        }
        spawns.push_back(s);
      };
    };
    fake_fn(gs::managed_object_spawn_effect_a::address, record("a", false));
    fake_fn(gs::model_effect_spawn_10d::address, record("d", true));
  }
  void run(u32 mode) {
    spawns.clear();
    joints.clear();
    // Restarting the count makes each run begin at the first draw again; draws and in_area keep
    // what the test set.
    drawn = 0;
    reg(R_A0) = ACTOR;
    reg(R_A1) = mode;
    call(em::em75_spawn_kind75_joint_effects::address);
  }
  std::vector<Spawn> spawns;
  std::vector<u32> joints;
  std::vector<u32> draws = {4, 63, 45, 97, 3, 7};
  size_t drawn = 0;
  u32 in_area = 1;
};

TEST_F(Em75Kind75JointEffectsTest, Mode1AheadOfJoint38) {
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x10000);  // the low halfword: no turn
  run(1);
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_EQ(drawn, 1u);
  EXPECT_EQ(joints, std::vector<u32>{38});
  const Spawn& s = spawns[0];
  EXPECT_EQ(s.a0, 8461u);
  EXPECT_EQ(s.a1, MANAGER + OBJECT_MANAGER_SET1_MODELS);
  EXPECT_EQ(s.a2, MANAGER + OBJECT_MANAGER_SET1_DRAWS);
  EXPECT_EQ(s.a3, 85u);
  EXPECT_EQ(s.t0, 13u);
  EXPECT_EQ(s.p[0], 100.0f);
  EXPECT_EQ(s.p[2], 300.0f + 60.0f);
  EXPECT_EQ(s.r[1], PI);  // an even draw
  EXPECT_EQ(s.s[0], 1.0f);
  EXPECT_EQ(s.s[3], 0.0f);
  EXPECT_EQ(s.words[0], 0x09d58ad0u);
  EXPECT_EQ(s.words[2], 0x09d58b30u);
  // 16384 is a quarter of 65536, so the 60 ahead of the joint moves from z to x: 100 + 60 = 160,
  // with z back at 300 but for rounding. The odd draw 5 gives a turn of 0 where the even 4 gave
  // PI.
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 16384);
  draws = {5};
  run(1);
  EXPECT_NEAR(spawns[0].p[0], 160.0f, 1e-3);
  EXPECT_NEAR(spawns[0].p[2], 300.0f, 1e-3);
  EXPECT_EQ(spawns[0].r[1], 0.0f);
}

TEST_F(Em75Kind75JointEffectsTest, Mode0PairAtJoint37) {
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0);
  run(0);
  ASSERT_EQ(spawns.size(), 2u);
  EXPECT_EQ(drawn, 6u);
  EXPECT_EQ(joints, std::vector<u32>{37});
  const Spawn& d = spawns[0];
  EXPECT_EQ(d.name, "d");
  EXPECT_EQ(d.a0, 8206u);
  EXPECT_EQ(d.a3, 94u);  // r5 = 3 is odd
  EXPECT_EQ(d.t0, 30u);
  EXPECT_EQ(d.r[1], PI);  // r1 = 4
  // 63 % 40 = 23, times about 0.01 plus about 0.8, is roughly 1.03; the bit patterns keep the
  // comparison exact.
  EXPECT_EQ(d.s[0], static_cast<f32>(63 % 40) * std::bit_cast<f32>(0x3C23D70Au) + std::bit_cast<f32>(0x3F4CCCCDu));
  EXPECT_EQ(d.s[1], 1.0f);
  EXPECT_EQ(d.d[1], -15.0f);
  EXPECT_EQ(d.d[0], 0.0f);
  EXPECT_EQ(d.p[0], 100.0f + static_cast<f32>(97 % 80 - 40));
  EXPECT_EQ(d.p[2], 300.0f + (50.0f + static_cast<f32>(45 % 60) - 30.0f));
  EXPECT_EQ(d.words[0], 0x09d58a78u);
  EXPECT_EQ(d.words[1], 0x09d58ab0u);
  const Spawn& a = spawns[1];
  EXPECT_EQ(a.a0, 8205u);
  EXPECT_EQ(a.a3, 85u);
  EXPECT_EQ(a.r[1], 0.0f);  // r6 = 7
  EXPECT_EQ(a.s[0], 0.5f);
  EXPECT_EQ(a.p[0], d.p[0]);
  EXPECT_EQ(a.words[1], 0x09d58b08u);
  // The fifth draw is now 2, which is even, so a3 becomes 36 instead of 94.
  draws = {4, 23, 45, 97, 2, 7};
  run(0);
  EXPECT_EQ(spawns[0].a3, 36u);
}

TEST_F(Em75Kind75JointEffectsTest, NothingForOtherKindsModesOrAreas) {
  for (const u32 kind : {76u, 81u, 88u}) {
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    // A refused call must not use up a random number either, hence the check on drawn.
    run(0);
    EXPECT_TRUE(spawns.empty());
    EXPECT_EQ(drawn, 0u);
  }
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 75);
  run(2);
  EXPECT_TRUE(spawns.empty());
  EXPECT_EQ(drawn, 0u);
  // Only the low byte of the answer counts: 0x100 is nonzero as a word, but its low byte is 0, so
  // it reads as outside the area.
  in_area = 0x100;
  run(1);
  EXPECT_TRUE(spawns.empty());
  EXPECT_EQ(drawn, 0u);
}

}  // namespace
