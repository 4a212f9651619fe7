// The em17 action ends, the idle refresh of a layer, the resting test and the phase burst.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em17.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace em = game::em17;
namespace eb = game::eboot;
namespace gt = game::game_task;

using monster_test::MONSTER;
constexpr u32 VTABLE = 0x08C10000, CHANGE = 0x08C20000, STATE = 0x08C30000;

// One faked call with the argument registers as the callee saw them. t0 is kept because the idle
// refresh leaves the layer number there.
struct Call {
  u32 fn, a0, a1, a2, a3, t0;
  bool operator==(const Call&) const = default;
};

class Em17ActionStepsTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em17::kit_register_module, VTABLE, CHANGE);
    psp_store_u32(GAME_STATE_PTR, STATE);
    for (u32 fn : {CHANGE, u32{gt::actor_set_layer_motion::address}, u32{gt::actor_joint_sound::address}}) {
      fake_fn(fn, [this, fn] { log_call(fn); });
    }
    // The burst position lies in the routine's own stack frame, so its three floats must be copied
    // during the call; after the return, that memory no longer belongs to the routine.
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      log_call(gt::behaviour_call_by_state_phase::address);
      size = guest_regs.f[12];
      for (u32 i = 0; i < 3; ++i) position.push_back(psp_load_float(reg(R_A2) + 4 * i));
    });
  }
  // Besides the registers, this copies the monster's fields as they stand at the moment of the
  // call, which lets a test prove that the marks were written before the request and not after it.
  void log_call(u32 fn) {
    log.push_back({fn, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
    marks = {psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), psp_load_u8(MONSTER + GAME_ACTOR_GROUND),
             psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS)};
    speed = psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED);
  }
  std::vector<Call> log;
  std::vector<u32> marks;
  std::vector<f32> position;
  f32 speed = 0.0f, size = 0.0f;
};

TEST_F(Em17ActionStepsTest, EndsMarkThenRequest) {
  const struct {
    u32 entry, stance, group, index;
  } cases[] = {{em::em17_end_action::address, 0, 0, 1}, {em::em17_end_action_to_2_14::address, 2, 2, 14}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
    // 9 is neither expected stance (0 or 2), so a missing write would show. The all-ones flags
    // serve the same end: clearing bit 1 alone leaves 0xFFFFFFFD.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 9);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.5f);
    reg(R_A0) = MONSTER;
    call(c.entry);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].fn, CHANGE);
    EXPECT_EQ(log[0].a0, MONSTER);
    EXPECT_EQ(log[0].a1, c.group);
    EXPECT_EQ(log[0].a2, c.index);
    EXPECT_EQ(log[0].a3, 0u);
    // every mark is in place before the change runs, and stays after it
    EXPECT_EQ(marks, (std::vector<u32>{1, c.stance, 0xFFFFFFFD}));
    EXPECT_EQ(speed, 1.0f);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), c.stance);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
  }
}

TEST_F(Em17ActionStepsTest, IdleRefreshOnlyForAnEndedLayer) {
  const u32 codes[] = {1001, 1201, 1401};
  for (u32 layer = 0; layer < 5; ++layer) {
    // 0xFFFE sets every bit except bit 0 and must still count as ended; 0x1 sets only that bit and
    // must block the refresh.
    for (const u32 flags : {0x0u, 0x1u, 0xFFFEu, 0xFFFFu}) {
      SCOPED_TRACE(testing::Message() << "layer " << layer << " flags " << flags);
      log.clear();
      // The other layers read as ended, so testing the wrong layer's word would cause a call when
      // this one is running. For layers 3 and 4 all three words are 0, and only the range check
      // keeps the log empty.
      for (u32 l = 0; l < 3; ++l) psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS + 64 * l, l == layer ? flags : 0);
      reg(R_A0) = MONSTER;
      reg(R_A1) = layer;
      call(em::em17_layer_idle_refresh::address);
      if (layer < 3 && (flags & 1) == 0) {
        EXPECT_EQ(log, (std::vector<Call>{{gt::actor_set_layer_motion::address, MONSTER, codes[layer], 10, 0, layer}}));
      } else {
        EXPECT_TRUE(log.empty());
      }
    }
  }
}

TEST_F(Em17ActionStepsTest, RestingInActionZero22Or26) {
  fake_fn(eb::actor_byte_pair_equals::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    // 0x100 has an empty low byte, so the routine must test the whole register and turn the answer
    // into exactly 1.
    reg(R_V0) = psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SET) == reg(R_A1) &&
                        psp_load_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER) == reg(R_A2)
                    ? 0x100  // any non-zero answer counts
                    : 0;
  });
  const struct {
    u32 group, index, rest;
  } cases[] = {{0, 22, 1}, {0, 26, 1}, {0, 23, 0}, {1, 22, 0}, {1, 26, 0}, {0, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.group << "," << c.index);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, c.group);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, c.index);
    reg(R_A0) = MONSTER;
    reg(R_A1) = 0x55;  // the caller's leftovers play no part
    reg(R_A2) = 0x66;
    call(em::em17_rest_test::address);
    EXPECT_EQ(reg(R_V0), c.rest);
  }
}

TEST_F(Em17ActionStepsTest, BurstEveryCallSoundOnMultiplesOf135) {
  const struct {
    // 0 counts as a multiple. 65475 is 135 * 485 and lies above 32767, so a signed 16-bit load
    // would give -61 and lose the sound.
    u32 counter;
    bool sound;
  } cases[] = {{0, true}, {10, false}, {20, false}, {135, true}, {5, false}, {270, true}, {134, false}, {65475, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counter);
    log.clear();
    position.clear();
    psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, c.counter);
    reg(R_A0) = MONSTER;
    call(em::em17_periodic_effect::address);
    ASSERT_EQ(log.size(), c.sound ? 2u : 1u);
    EXPECT_EQ(log[0].fn, u32{gt::behaviour_call_by_state_phase::address});
    EXPECT_EQ(log[0].a0, MONSTER);
    EXPECT_EQ(log[0].a1, 34u);
    EXPECT_EQ(size, 1.6f);
    EXPECT_EQ(position, (std::vector<f32>{0.0f, 10.0f, 140.0f}));
    // The routine sets no t0 for the sound, so that field is compared with itself and has no
    // effect.
    if (c.sound) { EXPECT_EQ(log[1], (Call{gt::actor_joint_sound::address, MONSTER, 87, 35, 0, log[1].t0})); }
  }
}

}  // namespace
