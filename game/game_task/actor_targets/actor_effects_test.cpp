// The actor's sound and effect routines.
#include "game/game_task/actor_targets/actor_step_test_fixture.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

using Events = std::vector<std::string>;

// Runs the actor's sound and effect routines with the functions they call replaced by fakes. Most
// of the checks sit inside the fakes, because the argument registers, the stack copies and the
// order of the stores can only be seen at the moment of the call. Each test counts the calls as
// well, since expectations in a fake that is never reached would pass unnoticed.
constexpr u32 JOINT = 0x08C40000;
constexpr u32 GAME_STATE = 0x08C50000;

class EffectsTest : public ActorStepTest {};

TEST_F(EffectsTest, SoundAtTheJointsWorldPosition) {
  psp_store_u8(ACTOR + 488, 7);
  psp_store_u8(0x089AA1C8 + 7, 0xFE);  // the kind's sound byte, signed: -2
  psp_store_float(JOINT + 256, 1.5f);
  psp_store_float(JOINT + 260, -2.0f);
  psp_store_float(JOINT + 264, 300.0f);
  fake_fn(eb::model_joint_at::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR + 128);
    EXPECT_EQ(reg(R_A1), 5u);
    reg(R_V0) = JOINT;
  });
  fake_fn(eb::object_sound_flags::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    reg(R_V0) = 0x40;
  });
  // Checked after the run, so a missing request fails the test.
  u32 requests = 0;
  fake_fn(gt::actor_request_sound::address, [&] {
    ++requests;
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 0x1234u);
    // The sound byte 0xFE must be sign-extended to the full register.
    EXPECT_EQ(reg(R_A2), 0xFFFFFFFEu);
    EXPECT_EQ(reg(R_A3), 0x40u);
    EXPECT_EQ(reg(R_T0), 0u);
    EXPECT_EQ(reg(R_T2), 6u);
    // The position has to be read here: t1 points into the routine's own stack frame, which is
    // released when it returns.
    EXPECT_EQ(psp_load_float(reg(R_T1)), 1.5f);
    EXPECT_EQ(psp_load_float(reg(R_T1) + 4), -2.0f);
    EXPECT_EQ(psp_load_float(reg(R_T1) + 8), 300.0f);
    EXPECT_LT(reg(R_T1), STACK_TOP);  // a copy in the caller's frame
  });
  reg(R_A0) = ACTOR;
  reg(R_A1) = 0x1234;
  reg(R_A2) = 5;
  run(gt::actor_sound_at_joint::address);
  EXPECT_EQ(requests, 1u);
}

TEST_F(EffectsTest, Class18EffectAndTheChangeToAction44) {
  constexpr u32 KIND = 12;
  psp_store_u8(ACTOR + 488, KIND);
  psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_HOLD_TIME, 0xFF9C);  // -100
  // The first row meets every condition and the next four each break one. The last two show that
  // 0xF7, every bit but bit 3, does not block the change, and that any non-zero +1755 will do.
  const struct {
    u32 picks;       // +1755
    u32 b1520, b1522, b1314;
    bool changes;
  } cases[] = {
      {1, 0, 0, 0, true},   {0, 0, 0, 0, false},    {1, 1, 0, 0, false}, {1, 0, 1, 0, false},
      {1, 0, 0, 8, false},  {1, 0, 0, 0xF7, true},  {2, 0, 0, 0, true},
  };
  for (const auto& c : cases) {
    // Packs the row into one number for the failure message: {1, 0, 0, 8} gives 1008 and {1, 0, 1,
    // 0} gives 1010.
    SCOPED_TRACE(c.picks * 1000 + c.b1520 * 100 + c.b1522 * 10 + c.b1314);
    u32 spawns = 0, changes = 0;
    // Set again for every row because the fakes hold references to counters that live for one pass
    // of the loop.
    fake_fn(gs::spawn_class18::address, [&] {
      ++spawns;
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 2u);
      EXPECT_EQ(reg(R_A2), 23u);
      EXPECT_EQ(reg(R_A3), 0xFFFFFF9Cu);
      EXPECT_EQ(guest_regs.f[12], 50.0f);
      EXPECT_EQ(guest_regs.f[13], 1.5f);
      // The event byte must be stored before the spawn, not after it.
      EXPECT_EQ(psp_load_u8(ACTOR + 1206), 10u);
    });
    fake_fn(gt::actor_change_action_seeded::address, [&] {
      ++changes;
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 4u);
      EXPECT_EQ(reg(R_A2), 4u);
      // The end flag must already be cleared when the action changes.
      EXPECT_EQ(psp_load_u8(ACTOR + 1205), 0u);
    });
    psp_store_u8(ACTOR + 1755, c.picks);
    psp_store_u8(ACTOR + 1520, c.b1520);
    psp_store_u8(ACTOR + 1522, c.b1522);
    psp_store_u8(ACTOR + 1314, c.b1314);
    // A start value of 3 tells a cleared flag from one left alone, which the rows without a change
    // rely on.
    psp_store_u8(ACTOR + 1205, 3);
    psp_store_u8(ACTOR + 1206, 0);
    psp_store_u16(ACTOR + 1220, 0);
    step(gt::actor_spawn_class18_kind_effect::address);
    EXPECT_EQ(spawns, 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1206), 10u);
    // The halfword in the actor keeps 0xFF9C, while the spawn gets the same value sign-extended in
    // a3.
    EXPECT_EQ(psp_load_u16(ACTOR + 1220), 0xFF9Cu);
    EXPECT_EQ(changes, c.changes ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), c.changes ? 0u : 3u);
  }
}

TEST_F(EffectsTest, Class06EffectOnEvery60thCount) {
  psp_store_u32(0x089CC438, GAME_STATE);
  u32 spawns = 0;
  fake_fn(gs::spawn_class06_at_position::address, [&] {
    ++spawns;
    EXPECT_EQ(reg(R_A0), 0xA0A0A0A0u);  // the caller's a0, passed on
    EXPECT_EQ(reg(R_A1), 3u);
    EXPECT_EQ(reg(R_A2), 23u);
    EXPECT_EQ(psp_load_float(reg(R_A3)), 0.0f);
    EXPECT_EQ(psp_load_float(reg(R_A3) + 4), 50.0f);
    EXPECT_EQ(psp_load_float(reg(R_A3) + 8), 0.0f);
    EXPECT_EQ(guest_regs.f[12], 1.0f);
  });
  // 65520 is 1092 x 60, the largest multiple a halfword can hold; 59 and 61 stand on either side
  // of a hit.
  const struct {
    u32 counter;
    bool spawns;
  } cases[] = {{0, true}, {60, true}, {120, true}, {65520, true}, {1, false}, {59, false},
               {61, false}, {30, false}, {65535, false}, {0x10000 + 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counter);
    // This fake is set once, outside the loop, so its counter has to be cleared for each row.
    spawns = 0;
    psp_store_u32(GAME_STATE + 28, c.counter);  // the halfword +28 (the word also fills +30)
    // The routine does not load a0 itself, so this pattern must reach the spawn unchanged.
    reg(R_A0) = 0xA0A0A0A0;
    run(gt::class06_spawn_every_60::address);
    EXPECT_EQ(spawns, c.spawns ? 1u : 0u);
  }
}

TEST_F(EffectsTest, EmptyLeafReturnsAtOnce) {
  // An empty routine must leave v0 as it found it.
  reg(R_V0) = 0x5555;
  step(gt::empty_leaf_09adf8a0::address);
  EXPECT_EQ(reg(R_V0), 0x5555u);
}

}  // namespace
