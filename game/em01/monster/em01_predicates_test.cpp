// The em01 approach tests (their reach, the running motion 45, the missing player) and the
// free-action test's pairs and flags.
#include <bit>

#include "game/em01/monster/em01_test_fixture.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;

// Replaces the two routines the em01 code calls out to, so a test sees each motion start as a log
// entry and feeds the player scan a fixed position. The tests then set actor fields, run a routine
// by its address and check the log, v0 or the pitch.
class Em01PredicatesTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 10u);
      EXPECT_EQ(reg(R_A3), 0u);
      note("motion " + std::to_string(reg(R_A1)));
    });
    // The a2 check pins the caller's stack layout: a 48-byte frame with the position at +16, which
    // the approach test and the pitch turn share. Changing either frame breaks it.
    fake_fn(gt::player_slots_position_scan::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 2u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_A2), GuestTest::STACK_TOP - 48 + 16);
      psp_store_float(reg(R_A2), 3.0f);
      psp_store_float(reg(R_A2) + 4, 0.0f);
      psp_store_float(reg(R_A2) + 8, 4.0f);  // 5 from the origin
      // The approach test gives up when this is 0; the pitch turn ignores it.
      reg(R_V0) = found;
    });
    // Must differ from 255, which means no target and ends both routines before the scan.
    psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, 2);
  }
  u32 found = 1;
};

TEST_F(Em01PredicatesTest, NearTargetStartsMotion45WithinItsReach) {
  // At speed 0 the reach is 4.5, short of the distance 5. Code 1045 gives v0 = 1 at that same
  // distance with no new start, while 1046 does not count as running, so motion 45 starts.
  const struct {
    f32 speed;
    u32 code;
    Log calls;
    u32 v0;
  } cases[] = {{0.0f, 0, {}, 0}, {0.05f, 0, {"motion 45 @0"}, 1}, {0.0f, 1045, {}, 1}, {1.0f, 1046, {"motion 45 @0"}, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, c.speed);  // 0.05 x 30 + 4.5 = 6 >= 5
    layer_code(0, c.code);
    EXPECT_EQ(run(em::em01_motion45_near_target::address), c.calls);
    EXPECT_EQ(reg(R_V0), c.v0);
  }
  // A failed scan outranks the running motion: the scan comes first, so v0 stays 0 even with code
  // 1045.
  layer_code(0, 1045);
  found = 0;
  EXPECT_EQ(run(em::em01_motion45_near_target::address), Log{});
  EXPECT_EQ(reg(R_V0), 0u);
  psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, 255);
  fake_fn(gt::player_slots_position_scan::address, [] { ADD_FAILURE() << "no scan without a target"; });
  EXPECT_EQ(run(em::em01_motion45_near_target::address), Log{});
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(Em01PredicatesTest, NearDestinationStartsMotion45WithinItsReach) {
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 2.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_Y, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, 0.0f);
  // The bound is inclusive: a distance equal to the base passes, and 2.42f, one float higher,
  // fails. At speed 1 the reach is 22 + 2.42 = 24.42, so 24.4 passes.
  const struct {
    f32 distance, speed;
    u32 code, v0;
  } cases[] = {{std::bit_cast<f32>(0x401AE147u), 0.0f, 0, 1}, {2.42f, 0.0f, 0, 0}, {24.4f, 1.0f, 0, 1},
               {50.0f, 1.0f, 1045, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, c.distance);
    psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, c.speed);
    layer_code(0, c.code);
    EXPECT_EQ(run(em::em01_motion45_near_destination::address),
              c.v0 && c.code != 1045 ? Log{"motion 45 @0"} : Log{});
    EXPECT_EQ(reg(R_V0), c.v0);
  }
}

TEST_F(Em01PredicatesTest, NearDestinationMeasuresInThreeDimensions) {
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_Y, 3.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 0.0f);
  EXPECT_EQ(run(em::em01_motion45_near_destination::address), Log{});  // 3 above: too far
  EXPECT_EQ(reg(R_V0), 0u);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_Y, 2.0f);
  EXPECT_EQ(run(em::em01_motion45_near_destination::address), Log{"motion 45 @0"});
}

TEST_F(Em01PredicatesTest, FreeTestByPairGroupAndPartState) {
  // Numbers 15 and 16 lie between the two blocked runs and stay free, as does 12 in set 3. Ground
  // 2 blocks but 1 does not, and a nonzero part state blocks whichever bit is set.
  const struct {
    u32 group, number, ground, part, v0;
  } cases[] = {{4, 12, 0, 0, 0}, {4, 13, 0, 0, 0}, {4, 14, 0, 0, 0}, {4, 17, 0, 0, 0}, {4, 18, 0, 0, 0},
               {4, 19, 0, 0, 0}, {4, 15, 0, 0, 1}, {4, 16, 0, 0, 1}, {3, 12, 0, 0, 1}, {0, 1, 2, 0, 0},
               {0, 1, 1, 0, 1},  {0, 1, 0, 0x80, 0}, {0, 1, 0, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, c.group);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, c.number);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, c.ground);
    psp_store_u8(ACTOR + GAME_ACTOR_PART_STATE, c.part);
    run(em::em01_action_pair_free_test::address);
    EXPECT_EQ(reg(R_V0), c.v0);
  }
}

TEST_F(Em01PredicatesTest, PitchTurnsByItsStepInsideTheRange) {
  const u32 f = em::em01_pitch_toward_target::address;
  // The a3 turn counts for modes above 2. From 0x0080 to level the turn is 0xFF80, that is 0x80
  // down, less than the step, so it lands on 0. At 0x3000 an upward turn is refused and a downward
  // one allowed; at 0xD000 the reverse. A zero turn skips the store, so 0x1F000 keeps its high
  // bit, while a real step masks it to 0xF080.
  const struct {
    u32 mode, a3, pitch, step, after;
  } cases[] = {
      {2, 0, 0xF000, 0x100, 0xF100}, {2, 0, 0x0080, 0x100, 0},      {1, 0, 0, 0x100, 0xFF00},
      {1, 0, 0xD000, 0x100, 0xD000}, {3, 0x20, 0xFFF0, 0x20, 0x0010}, {3, 0x100, 0x3000, 0x80, 0x3000},
      {3, 0xFF00, 0x3000, 0x80, 0x2F80}, {3, 0xFF00, 0xD000, 0x80, 0xD000}, {3, 0x100, 0xD000, 0x80, 0xD080},
      {3, 0x40, 0x100, 0x80, 0x140}, {3, 0, 0x1F000, 0x80, 0x1F000}, {3, 0x80, 0x1F000, 0x80, 0xF080},
      {3, 0x8000, 0x100, 0x80, 0x80}};  // half a turn counts as downward
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pitch);
    psp_store_u32(ACTOR + GAME_ACTOR_PITCH, c.pitch);
    psp_store_u32(ACTOR + EM01_MONSTER_PITCH_STEP, c.step);
    reg(R_A1) = c.mode;
    reg(R_A3) = c.a3;
    run(f);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), c.after);
  }
  // Without a target nothing is stored, even in mode 2, which would otherwise step this pitch and
  // mask it to 16 bits.
  psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, 255);
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 0x1F000);
  reg(R_A1) = 2;
  run(f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 0x1F000u);
}

TEST_F(Em01PredicatesTest, PitchTowardTheTargetPlayer) {
  const u32 f = em::em01_pitch_toward_target::address;
  // A step of a whole turn never limits the move, so one call reaches the target angle.
  psp_store_u32(ACTOR + EM01_MONSTER_PITCH_STEP, 0x10000);
  // The player 5 away at the same height, raised by 5: 45 degrees up, a pitch just below a turn.
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 0);
  reg(R_A1) = 0;
  guest_regs.f[12] = 5.0f;
  run(f);
  // atan2(5, 5) is an eighth of a turn, 0x2000, and 0x10000 - 0x2000 = 0xE000.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 0xE000u);
  // Level with the player: nothing to turn.
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 0x0100);
  // Set again because the first run left the player number 2 in a1, which would select the level
  // mode.
  reg(R_A1) = 0;
  guest_regs.f[12] = 0.0f;
  run(f);
  // The wanted angle is 0, so the turn is 0xFF00 and the pitch drops by 0x100.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 0u);
}

}  // namespace
