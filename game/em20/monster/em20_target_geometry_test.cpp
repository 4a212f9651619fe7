// The em20 bite-reach test: no target, the reach by the forward speed (at most counts), the bite
// that already runs, and the frame's scratch vector handed to the slot lookup.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em20/em20_monster.h"

namespace {

namespace em = game::em20;
namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 H = em::em20_target_reach_test::address;

struct Motion {
  u32 motion, blend, a3;
  bool operator==(const Motion&) const = default;
};

// Both callees are faked, so the tests see just the function's own arithmetic, its stack frame and
// the arguments it passes.
class Em20TargetGeometryTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em20::kit_register_module);
    fake_fn(gt::target_slot_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 3u);
      // The frame takes 48 bytes and keeps the target vector at +16; the return address must
      // already be saved at +36 when the lookup runs, because the call overwrites ra.
      EXPECT_EQ(reg(R_A2), GuestTest::STACK_TOP - 48 + 16);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 36), GuestTest::RETURN_POINT);
      for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_A2) + 4 * i, target[i]);
      ++lookups;
      reg(R_V0) = 1;
    });
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      motions.push_back({reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, 3);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION, 100.0f);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION + 4, 50.0f);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION + 8, -20.0f);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1044);
  }
  u32 run(f32 speed) {
    motions.clear();
    psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, speed);
    reg(R_A0) = ACTOR;
    // Junk in the argument and result registers shows that the function writes them itself: a 0
    // without a target cannot be left over.
    reg(R_A1) = 0x77;
    reg(R_A2) = 0x88;
    reg(R_A3) = 0x99;
    reg(R_V0) = 0x55;
    call(H);
    return reg(R_V0);
  }
  f32 target[3] = {103.0f, 54.0f, -8.0f};  // 13 away: 3, 4, 12
  int lookups = 0;
  std::vector<Motion> motions;
};

TEST_F(Em20TargetGeometryTest, NoTargetIsNotInReach) {
  psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, 255);
  EXPECT_EQ(run(100.0f), 0u);
  EXPECT_EQ(lookups, 0);
  EXPECT_TRUE(motions.empty());
}

TEST_F(Em20TargetGeometryTest, ReachIsThirtyFramesOfSpeedPlusFourAndAHalf) {
  struct Case {
    f32 speed;
    u32 in;
  };
  // 13 = 0.285 x 30 + 4.5 (8.55 + 4.5 = 13.05); 0.28 x 30 + 4.5 = 12.9
  for (const Case& c : {Case{0.3f, 1}, Case{0.28f, 0}, Case{-1.0f, 0}, Case{NAN, 0}}) {
    // A speed of -1 gives a reach of -25.5, and NAN makes the comparison false, so both answer 0.
    SCOPED_TRACE(c.speed);
    EXPECT_EQ(run(c.speed), c.in);
    EXPECT_EQ(motions, c.in ? (std::vector<Motion>{{45, 10, 0}}) : (std::vector<Motion>{}));
  }
  // exactly at the reach: 8.5 / 30 is not exact, so place the target instead
  target[0] = 100.0f;
  // From here z alone differs: speed 0 leaves a reach of 4.5, and -15.5 is exact in a float, so
  // equality is really tested.
  target[1] = 50.0f;
  target[2] = -20.0f + 4.5f;
  EXPECT_EQ(run(0.0f), 1u) << "at most counts";
  target[2] = -20.0f + 4.5f + 0.001f;
  EXPECT_EQ(run(0.0f), 0u);
  target[2] = -20.0f - 4.5f;
  target[1] = 50.0f;
  EXPECT_EQ(run(0.0f), 1u) << "every axis counts";
}

TEST_F(Em20TargetGeometryTest, HeightCountsToo) {
  target[0] = 100.0f;
  target[1] = 50.0f + 4.6f;
  target[2] = -20.0f;
  EXPECT_EQ(run(0.0f), 0u);
  target[0] = 100.0f + 4.6f;
  target[1] = 50.0f;
  EXPECT_EQ(run(0.0f), 0u);
}

// The target is 13 away and the reach is 4.5, so distance alone would say no; the motion id
// decides, but it is read after the lookup, which therefore still counts once.
TEST_F(Em20TargetGeometryTest, BiteAlreadyRunningAnswersYesAndStartsNothing) {
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1045);
  EXPECT_EQ(run(0.0f), 1u);
  EXPECT_EQ(lookups, 1);
  EXPECT_TRUE(motions.empty());
}

// Takes over the actor from the base fixture but replaces its lookup fake, since this function has
// an 80-byte frame with other save slots.
class Em20PitchStepTest : public Em20TargetGeometryTest {
 protected:
  void SetUp() override {
    Em20TargetGeometryTest::SetUp();
    fake_fn(gt::target_slot_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 3u);
      EXPECT_EQ(reg(R_A2), GuestTest::STACK_TOP - 80 + 16);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 76), GuestTest::RETURN_POINT);
      EXPECT_EQ(psp_load_float(reg(R_SP) + 72), 77.0f) << "the caller's f20";
      for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_A2) + 4 * i, target[i]);
      // Losing f12 here checks that the height offset was moved to f20 before the call.
      guest_regs.f[12] = 0.0f;  // f12 is the callee's to change
      ++lookups;
    });
    psp_store_u32(ACTOR + EM20_MONSTER_WORD_1968, 0x200);
  }
  // The whole 32-bit word is returned, so a test can see whether the bits above the low 16 were
  // masked.
  u32 step(u32 pitch, u32 mode, f32 offset = 0.0f) {
    psp_store_u32(ACTOR + GAME_ACTOR_PITCH, pitch);
    reg(R_A0) = ACTOR;
    reg(R_A1) = mode;
    guest_regs.f[12] = offset;
    guest_regs.f[20] = 77.0f;
    call(em::em20_pitch_toward_target_step::address);
    EXPECT_EQ(guest_regs.f[20], 77.0f);
    return psp_load_u32(ACTOR + GAME_ACTOR_PITCH);
  }
};

TEST_F(Em20PitchStepTest, NoTargetChangesNothing) {
  psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, 255);
  // The bits above the low 16 survive, since without a target the masking store is skipped as
  // well.
  for (u32 mode : {0u, 1u, 2u}) EXPECT_EQ(step(0x12345, mode), 0x12345u);
  EXPECT_EQ(lookups, 0);
}

TEST_F(Em20PitchStepTest, LevelAndNoseUpByBoundedSteps) {
  EXPECT_EQ(step(0x0100, 2), 0u);
  EXPECT_EQ(step(0x0500, 2), 0x0300u);
  // The difference is 0x100, under half a turn, so the pitch grows to 0x10000 and the mask brings
  // it to 0.
  EXPECT_EQ(step(0xFF00, 2), 0u);
  EXPECT_EQ(step(0xF000, 2), 0xF200u);
  EXPECT_EQ(step(0x1F000, 2), 0xF200u) << "kept to 16 bits";
  // The difference 0xD000 is over half a turn, so the pitch goes down through 0: 0 - 0x200 keeps
  // 0xFE00.
  EXPECT_EQ(step(0x0000, 1), 0xFE00u);
  EXPECT_EQ(step(0xD100, 1), 0xD000u);
  EXPECT_EQ(step(0xD000, 1), 0xD000u);
  EXPECT_EQ(step(0x1D000, 1), 0x1D000u) << "difference 0: nothing stored";
  EXPECT_EQ(step(0xCF00, 1), 0xCF00u) << "outside the band growth does not start";
  EXPECT_EQ(lookups, 0);
  psp_store_u32(ACTOR + EM20_MONSTER_WORD_1968, 0x1000);
  EXPECT_EQ(step(0x0800, 2), 0u) << "a step larger than the difference lands exactly";
  EXPECT_EQ(step(0xF800, 2), 0u);
}

TEST_F(Em20PitchStepTest, TheBandStopsGrowthAtItsEdges) {
  EXPECT_EQ(step(0x2F00, 1), 0x2D00u);
  // past the edge: neither test holds, the word is only kept to 16 bits
  EXPECT_EQ(step(0x3100, 1), 0x3100u);
  EXPECT_EQ(step(0x3100, 2), 0x3100u);
  EXPECT_EQ(step(0x3000, 2), 0x2E00u) << "from the edge back inward";
  EXPECT_EQ(step(0x3001, 2), 0x3001u);
  EXPECT_EQ(step(0xCFFF, 2), 0xCFFFu);
  EXPECT_EQ(step(0xD000, 2), 0xD200u);
  // The downward test begins at 0xD001, one above the upward one, so this single unit still goes
  // and the pitch lands on 0xD000.
  EXPECT_EQ(step(0xD001, 1), 0xD000u);
  // a half-turn difference shrinks: the word's high bits put it past 0xd000
  EXPECT_EQ(step(0x18000, 2), 0x7E00u);
}

TEST_F(Em20PitchStepTest, FollowsTheAimPointAboveOrBelowTheTarget) {
  // level: the target 100 ahead at the same height
  target[0] = 200.0f;
  target[1] = 50.0f;
  target[2] = -20.0f;
  EXPECT_EQ(step(0x0000, 0), 0u);
  EXPECT_EQ(step(0x0100, 0), 0u);
  EXPECT_EQ(lookups, 2);
  // the aim point 100 above (45 degrees up): the wanted pitch is -0x2000
  EXPECT_EQ(step(0x0000, 0, 100.0f), 0xFE00u);
  // The aim point is 100 ahead and 100 up, so 0xE000 is wanted; 0x100 is left, less than the step.
  EXPECT_EQ(step(0xE100, 0, 100.0f), 0xE000u);
  // the target straight below: 45 degrees nose down, -0x2000 rounded (+0.5, toward zero) to -0x1fff
  target[0] = 100.0f;
  // The measured distance includes the height, so a target 100 straight below gives two equal legs
  // of 100 and 45 degrees, not 90.
  target[1] = -50.0f;
  const u32 down = step(0x1F00, 0);
  EXPECT_GE(down, 0x1FFEu);
  EXPECT_LE(down, 0x2000u);
  EXPECT_EQ(step(0x0000, 7), 0x0200u) << "any other mode follows the target";
  // the aim point half-way: the sum of the offset and the target's height
  EXPECT_EQ(step(0x1F00, 0, 100.0f), 0x1D00u) << "an aim point level with the monster: toward 0";
}

}  // namespace
