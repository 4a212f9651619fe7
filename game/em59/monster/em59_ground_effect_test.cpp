// The em59 ground effect under a joint and the part hook: the area test, the joint's position
// with the ground height, the kind's low byte and the size, the saved f20; the hook's part 0,
// its hit level and its flag bit.
#include <gtest/gtest.h>

#include "game/em59/monster/em59_handler_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/game_task/actor_damage_gauge.h"

namespace {

using namespace em59_test;
namespace em = game::em59;
namespace gt = game::game_task;
namespace eb = game::eboot;

using Log = std::vector<Call>;

// Tests the effect and the hook with fakes for the functions they call. The joint fake fills the
// position vector in the caller's frame, the body then replaces its height, and the spawn fake
// copies the result into at and size for the test to check.
class Em59GroundEffectTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    // The frame is checked inside the first call because the saved registers are on the stack only
    // while the body runs.
    logged(eb::actor_id666_matches_record::address, "area", [this] {
      expect_frame(48, 28);
      expect_saved(24, R_S2);
      expect_saved(20, R_S1);
      expect_saved(16, R_S0);
      EXPECT_EQ(psp_load_float(reg(R_SP) + 8), 77.5f);  // the caller's f20
      reg(R_V0) = in_area;
    });
    logged(eb::model_joint_position_get::address, "joint", [this] {
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 32);
      log.back().arg = reg(R_A2);
      psp_store_float(reg(R_A1), 1.0f);
      // A height that must not survive: the body overwrites +4 with the ground height before the
      // spawn.
      psp_store_float(reg(R_A1) + 4, 999.0f);
      psp_store_float(reg(R_A1) + 8, 3.0f);
    });
    logged_any(game::game_sub::spawn_class0d_at_position_b::address, "spawn", [this] {
      EXPECT_EQ(reg(R_A0), reg(R_SP) + 32);
      log.back().arg = reg(R_A1);
      // Copied during the call, since the vector lives in the body's stack frame and is gone after
      // the return.
      at[0] = psp_load_float(reg(R_A0));
      at[1] = psp_load_float(reg(R_A0) + 4);
      at[2] = psp_load_float(reg(R_A0) + 8);
      size = guest_regs.f[12];
    });
    logged(gt::actor_halfword_1910_update::address, "1910");
    set_fl(GAME_ACTOR_SIZE, 2.5f);
    set_fl(GAME_ACTOR_GROUND_HEIGHT, -40.0f);
  }
  void effect(u32 joint, u32 kind, f32 scale) {
    // A marker in f20, which the body uses to keep the multiplier across its calls and must
    // restore before returning.
    guest_regs.f[20] = 77.5f;
    reg(R_A2) = kind;
    guest_regs.f[12] = scale;
    run(em::em59_ground_effect_at_joint::address, joint);
    EXPECT_EQ(guest_regs.f[20], 77.5f);
  }
  // What the area fake returns in v0; zero makes the body return without a joint lookup or a
  // spawn.
  u32 in_area = 1;
  f32 at[3] = {};
  f32 size = 0.0f;
};

TEST_F(Em59GroundEffectTest, EffectOnTheGroundUnderTheJoint) {
  // The kind 0x114 is cut to its low byte 0x14, and the size is 2.5 * 4.0 = 10.0.
  effect(41, 0x114, 4.0f);
  EXPECT_EQ(log, (Log{{"area", 41}, {"joint", 41}, {"spawn", 0x14}}));
  EXPECT_EQ(at[0], 1.0f);
  EXPECT_EQ(at[1], -40.0f);
  EXPECT_EQ(at[2], 3.0f);
  EXPECT_EQ(size, 10.0f);
  in_area = 0;
  effect(41, 20, 4.0f);
  EXPECT_EQ(log, (Log{{"area", 41}}));
}

TEST_F(Em59GroundEffectTest, PartHookForPartZeroOnly) {
  struct Case {
    u32 part, level, flags;
    bool calls;
  };
  // Part 0x100 counts as part 0 because only the low byte is compared, while 0xFF becomes -1 and
  // fails. Flags 0xDF set every bit except 0x20, so that one bit decides.
  const Case CASES[] = {
      {0, 1, 0x20, true}, {0x100, 1, 0x20, true}, {0, 0, 0x20, false}, {0, 1, 0xDF, false}, {1, 1, 0x20, false},
      {0xFF, 1, 0x20, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, c.level);
    psp_store_u8(MONSTER + GAME_ACTOR_PART_STATES, c.flags);
    run(em::em59_part_hook::address, c.part);
    EXPECT_EQ(log, (c.calls ? Log{{"1910", 0}} : Log{}));
  }
}

}  // namespace
