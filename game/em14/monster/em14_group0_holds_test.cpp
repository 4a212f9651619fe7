// The em14 group-0 holds: one motion then 0/1 or 0/25, the timed holds with their healing, the
// effect hold with its recurring effect and sound, and the repeated requests while +1755 is 0.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/em14.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em14;
namespace gt = game::game_task;

using monster_test::MONSTER;
// CHANGE is the address at which the fixture puts its fake action change, so requests made by the
// handlers are recorded there and no real action starts.
constexpr u32 VTABLE = 0x08D10000, CHANGE = 0x08D50000;
using V = std::vector<std::string>;

// Runs the real handlers against fakes of the functions they call. Each fake checks its arguments,
// and most add a line to order, so a test can compare both which calls happened and in what
// sequence. Step, timer and flags live in guest memory and carry over from one run to the next.
class Em14Group0HoldsTest : public monster_test::MonsterTest {
 protected:
  // The base set-up runs first because the module registration and the fakes build on it.
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em14::kit_register_module, VTABLE, CHANGE);
    // The text is a1/a2 and then a3, so a request for action 0/25 in mode 4 reads "request 0/25
    // 4".
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      std::ostringstream s;
      s << "request " << reg(R_A1) << "/" << reg(R_A2) << " " << reg(R_A3);
      order.push_back(s.str());
    });
    // Adds the step seen at the moment of the call. "motion 34 @2" therefore also proves that the
    // step was stored before the motion was requested.
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_TRUE(reg(R_SP) == GuestTest::STACK_TOP - 16 || reg(R_SP) == GuestTest::STACK_TOP - 32);  // the handler's frame
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      order.push_back("motion " + std::to_string(reg(R_A1)) + " @" + std::to_string(step()));
    });
    fake_fn(gt::actor_load_kind_params::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back("params " + std::to_string(reg(R_A1)));
    });
    // Models the clamp the healing holds depend on. A result above the maximum, or negative as a
    // signed 16-bit number, becomes the maximum.
    fake_fn(gt::actor_add_hp_clamped::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // Only 16 bits are kept: 30001 + 30000 = 60001, which reads as -5535 when signed and so
      // takes the negative case below.
      const u32 sum = (psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS) + reg(R_A1)) & 0xFFFF;
      const s16 max = static_cast<s16>(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX));
      const s16 v = static_cast<s16>(sum);
      psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, (v > max || v < 0) ? static_cast<u16>(max) : sum);
      order.push_back("hp+" + std::to_string(static_cast<s32>(reg(R_A1))));
    });
    // Counted, not listed, because the holds make this call on every run and it would otherwise
    // clutter each expected sequence.
    fake_fn(gt::actor_set_byte_975::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 2u);
      ++marks975;
    });
    fake_fn(gt::actor_clear_byte_1350::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back("clear1350");
    });
    fake_fn(em::em14_enter_action_0_1::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back("end @" + std::to_string(step()));
    });
    // Hands back in_1096 unchanged, so a test can also supply a value that is neither 0 nor 1.
    fake_fn(em::em14_motion_1096_1098_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      reg(R_V0) = in_1096;
    });
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 34u);
      EXPECT_EQ(guest_regs.f[12], 1.6f);
      EXPECT_EQ(psp_load_float(reg(R_A2)), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 10.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 8), 140.0f);
      // 16 bytes above the sp of a 32-byte frame, which shows that the vector does not overlap the
      // saved registers.
      EXPECT_EQ(reg(R_A2), GuestTest::STACK_TOP - 32 + 16);  // in the handler's own frame
      order.push_back("effect");
    });
    fake_fn(em::em14_play_sound_at_joint::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 87u);
      EXPECT_EQ(reg(R_A2), 35u);
      order.push_back("sound");
    });
  }

  // In these tests 1 means that layer 0 is still playing and 0 that it has run out.
  static void layer0(u32 f) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, f); }

  // Makes one handler call and returns only what that call recorded. a0 is set each time because
  // the handler is free to change it.
  V run(u32 f) {
    order.clear();
    reg(R_A0) = MONSTER;
    call(f);
    return order;
  }

  V order;
  // run() does not reset the mark count, so it adds up over a whole test unless the test sets it
  // to 0.
  u32 marks975 = 0, in_1096 = 0;
};

// Walks the three handlers through start, wait, end and one call more. The last call finds step 2,
// for which they have no branch, so nothing is recorded.
TEST_F(Em14Group0HoldsTest, OneMotionThenAction01) {
  const struct {
    u32 f, record;
    bool clears;
  } cases[] = {{em::em14_act_motion51::address, 51, true},
               {em::em14_act_motion80::address, 80, true},
               {em::em14_act_motion62::address, 62, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 4);
    // 0x43 has bits 0, 1 and 6 set. Clearing bit 1 gives 0x41, while the handler for motion 62 has
    // to leave 0x43 as it is.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x43);
    EXPECT_EQ(run(c.f), V{"motion " + std::to_string(c.record) + " @1"});
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), c.clears ? 0x41u : 0x43u);
    layer0(1);
    EXPECT_EQ(run(c.f), V{});
    layer0(0);
    EXPECT_EQ(run(c.f), V{"end @2"});
    EXPECT_EQ(run(c.f), V{});
  }
}

TEST_F(Em14Group0HoldsTest, OneMotionThenAction025AsksAgainWhileControlled) {
  for (const auto& c : {std::pair<u32, u32>{em::em14_act_motion33_to_0_25::address, 33},
                        std::pair<u32, u32>{em::em14_act_motion37_to_0_25::address, 37}}) {
    SCOPED_TRACE(c.second);
    set_step(0);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x43);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 4);
    EXPECT_EQ(run(c.first), (V{"motion " + std::to_string(c.second) + " @1", "params 0"}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x43u);
    layer0(1);
    // Zeroed on purpose, so that the 2 expected next can only come from step 1 writing the mark
    // again.
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    EXPECT_EQ(run(c.first), V{});
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
    layer0(0);
    EXPECT_EQ(run(c.first), V{"request 0/25 4"});
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 0u);
    EXPECT_EQ(step(), 2u);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
    EXPECT_EQ(run(c.first), V{});
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
    EXPECT_EQ(run(c.first), V{"request 0/25 4"});
    // The byte at +1755 is still 1 here, so the silence shows that the repeat belongs to step 2
    // alone.
    set_step(3);
    EXPECT_EQ(run(c.first), V{});
    // Puts the byte back to 0 so the next case starts without a repeat pending.
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
  }
}

TEST_F(Em14Group0HoldsTest, TimedHoldsWithoutHealing) {
  const struct {
    u32 f, a;
  } cases[] = {{em::em14_act_hold_to_0_24::address, 24}, {em::em14_act_hold_to_0_28::address, 28}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a);
    set_step(0);
    marks975 = 0;
    // Only the calls made in step 2 count, so the 3 survives the opening and the wait. It then
    // goes 3, 2, 1, 0 and the third counting call makes the request.
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 3);
    EXPECT_EQ(run(c.f), (V{"motion 38 @1", "params 1"}));
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 3u);  // not set by these holds
    layer0(1);
    EXPECT_EQ(run(c.f), V{});
    layer0(0);
    EXPECT_EQ(run(c.f), V{"motion 34 @2"});
    EXPECT_EQ(run(c.f), V{});
    EXPECT_EQ(run(c.f), V{});
    const std::string request = "request 0/" + std::to_string(c.a) + " 4";
    EXPECT_EQ(run(c.f), V{request});
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(run(c.f), V{});
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
    EXPECT_EQ(run(c.f), V{request});
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
    // Eight runs since the reset: one start, two in step 1, three counting and two in step 3. Each
    // marks the byte once.
    EXPECT_EQ(marks975, 8u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
    // A timer already at 0 or below ends on the first count.
    set_step(2);
    // This is -256 as a signed number. Read as unsigned it would be a very long hold.
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 0xFFFFFF00u);
    EXPECT_EQ(run(c.f), V{request});
  }
}

TEST_F(Em14Group0HoldsTest, HealingHoldsHealThenFill) {
  const struct {
    u32 f, r1, r2, timer, a;
  } cases[] = {{em::em14_act_hold_heal_1800::address, 32, 31, 1800, 23},
               {em::em14_act_hold_heal_600::address, 39, 34, 600, 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a);
    set_step(0);
    EXPECT_EQ(run(c.f), (V{"motion " + std::to_string(c.r1) + " @1", "params 1"}));
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), c.timer);
    layer0(0);
    EXPECT_EQ(run(c.f), V{"motion " + std::to_string(c.r2) + " @2"});
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, 100);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, 98);
    // 98 goes to 99 and then 100 by single points. At 100 the hit points are no longer below the
    // maximum, so the third call adds 100 and the clamp keeps the result at 100.
    EXPECT_EQ(run(c.f), V{"hp+1"});
    EXPECT_EQ(run(c.f), V{"hp+1"});
    EXPECT_EQ(run(c.f), V{"hp+100"});
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS), 100u);
    // Above the maximum (and a sum past 16 bits): brought down to the maximum.
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, 30000);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, 30001);
    EXPECT_EQ(run(c.f), V{"hp+30000"});
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS), 30000u);
    // Four calls have been made in step 2, and healing does not alter the rate of one count per
    // call.
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), c.timer - 4);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, 10);
    // The last call heals before it counts: 10 becomes 11, the timer reaches 0, then the fill
    // brings 11 up to 30000. The clear and the request come after that, in this order.
    EXPECT_EQ(run(c.f), (V{"hp+1", "hp+30000", "clear1350", "request 0/" + std::to_string(c.a) + " 4"}));
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS), 30000u);
    EXPECT_EQ(step(), 3u);
  }
}

// The first run sets the timer to 600 and the second only moves to step 2. That leaves 599 calls
// that hold and a 600th that ends.
TEST_F(Em14Group0HoldsTest, HealingHoldReachesItsRequestOnThe600thCount) {
  set_step(0);
  run(em::em14_act_hold_heal_600::address);
  layer0(0);
  run(em::em14_act_hold_heal_600::address);
  psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, 50);
  psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, 50);
  for (u32 k = 1; k < 600; ++k) ASSERT_EQ(run(em::em14_act_hold_heal_600::address), V{"hp+50"}) << k;
  // Two additions of 50 appear because the ordinary heal of step 2 comes before the final fill in
  // the same call.
  EXPECT_EQ(run(em::em14_act_hold_heal_600::address), (V{"hp+50", "hp+50", "clear1350", "request 0/24 4"}));
}

TEST_F(Em14Group0HoldsTest, EffectHoldOpeningAndCount) {
  // Layer 0 already in 1096..1098: straight to motion 97 and step 2.
  in_1096 = 1;
  // 7 is not a multiple of 135, so no sound joins the effect until the timer is changed further
  // down.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 7);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x43);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 4);
  EXPECT_EQ(run(em::em14_act_hold_effect_sound::address), (V{"motion 97 @2", "params 1", "effect"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x41u);
  // Otherwise motion 105 in mode 4 (none while 1105 plays), step 1.
  in_1096 = 0x101;
  set_step(0);
  EXPECT_EQ(run(em::em14_act_hold_effect_sound::address), (V{"motion 105 @1", "params 1", "effect"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 4u);
  set_step(0);
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1105);
  EXPECT_EQ(run(em::em14_act_hold_effect_sound::address), (V{"params 1", "effect"}));
  EXPECT_EQ(step(), 1u);
  // Step 1: the mode follows the gate; the layer's end moves on to motion 97.
  layer0(1);
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 3);
  EXPECT_EQ(run(em::em14_act_hold_effect_sound::address), V{"effect"});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 4u);
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 0);
  EXPECT_EQ(run(em::em14_act_hold_effect_sound::address), V{"effect"});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  // The gate is closed again before the layer ends, so the 0 expected after the run must come from
  // the start of motion 97 and not from the gate.
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 3);
  layer0(0);
  EXPECT_EQ(run(em::em14_act_hold_effect_sound::address), (V{"motion 97 @2", "effect"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  // Step 2 counts; at the end 4/18 in mode 3, asked again while +1755 is set.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 2);
  EXPECT_EQ(run(em::em14_act_hold_effect_sound::address), V{"effect"});
  // This count brings the timer to 0, a multiple of 135, so the sound starts here. The timer then
  // stays at 0, so the runs that follow have it too.
  EXPECT_EQ(run(em::em14_act_hold_effect_sound::address), (V{"request 4/18 3", "effect", "sound"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(run(em::em14_act_hold_effect_sound::address), (V{"effect", "sound"}));
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(run(em::em14_act_hold_effect_sound::address), (V{"request 4/18 3", "effect", "sound"}));
  // No branch handles step 9, which leaves only the part that runs on every call.
  set_step(9);
  EXPECT_EQ(run(em::em14_act_hold_effect_sound::address), (V{"effect", "sound"}));
  EXPECT_EQ(marks975, 11u);
}

TEST_F(Em14Group0HoldsTest, EffectHoldSoundOnMultiplesOf135) {
  // A step without a branch keeps the timer from being counted down, so the handler divides
  // exactly the value stored by the case.
  set_step(9);
  const struct {
    u32 timer;
    bool sound;
  } cases[] = {{0, true}, {135, true}, {270, true}, {0xFFFFFF79u, true}, {1, false}, {134, false}, {0xFFFFFFFFu, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timer);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, c.timer);
    EXPECT_EQ(run(em::em14_act_hold_effect_sound::address), (c.sound ? V{"effect", "sound"} : V{"effect"}));
  }
}

TEST_F(Em14Group0HoldsTest, EmptyHandlersChangeNothing) {
  for (u32 f : std::vector<u32>{em::em14_act_empty_d::address, em::em14_act_empty_e::address}) {
    set_step(0);
    reg(R_A0) = MONSTER;
    // An arbitrary marker in the result register, there to show that the empty handlers return
    // without writing v0.
    reg(R_V0) = 0x4321;
    call(f);
    EXPECT_EQ(reg(R_V0), 0x4321u);
    EXPECT_EQ(step(), 0u);
  }
}

}  // namespace
