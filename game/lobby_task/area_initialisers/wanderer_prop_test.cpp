// The wandering area prop: initialiser, spawn, behaviour choice and set-ups, walk and dash steps
// inside the circle, the tick's count downs and sounds, queueing, draw and destructor.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/lobby_task/area_initialisers/area_prop_test_fixture.h"
#include "game_records/lobby_task/area_prop_wanderer.h"
#include "game_records/lobby_task/wanderer_placement.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// The tick's fakes compare these two addresses with the arguments they receive, so what matters is
// that they differ from each other.
constexpr u32 SOUND_MANAGER = 0x08D90000;
constexpr u32 LOBBY_SERVICE = 0x08DA0000;
constexpr double PI = 3.14159265358979323846;

// Gives each state and step record its own handler value, so that a check on a copied handler
// shows which record it came from. It also fills the choice table and the placement that the
// spawn, choice and movement tests calculate from.
class WandererPropTest : public AreaPropTest {
 protected:
  void SetUp() override {
    AreaPropTest::SetUp();
    put_handler(WANDERER_START_STATE, 0x1000);
    put_handler(WANDERER_RUN_STATE, 0x2000);
    put_handler(WANDERER_DRAW_STATE, 0x3000);
    put_handler(WANDERER_STAND_STEP, 0x4000);
    put_handler(WANDERER_WALK_STEP, 0x5000);
    put_handler(WANDERER_DASH_STEP, 0x6000);
    put_handler(WANDERER_TURN_STEP, 0x7000);
    // Four cumulative thresholds per current behaviour, in the order stand, walk, dash, turn. Row
    // 0 splits 100 evenly, row 1 stops at 40 so that a draw can miss, row 2 can choose nothing,
    // and row 3 gives stand for every draw below 100. The expected choices in the tests below
    // depend on these numbers.
    const u8 rows[16] = {25, 50, 75, 100, 10, 20, 30, 40, 0, 0, 0, 0, 100, 100, 100, 100};
    for (u32 i = 0; i < 16; ++i) psp_store_u8(WANDERER_CHOICE_TABLE + i, rows[i]);
    psp_store_float(PLACE + WANDERER_PLACEMENT_RADIUS, 100.0f);
    const f32 home[4] = {10.0f, 20.0f, 30.0f, 7.0f};
    for (u32 i = 0; i < 4; ++i) psp_store_float(PLACE + WANDERER_PLACEMENT_HOME + 4 * i, home[i]);
  }
  // Copies the home point as raw words, the fourth component included, so the position starts bit
  // for bit equal to home and exact float comparisons hold afterwards.
  void at_home() {
    for (u32 i = 0; i < 16; i += 4) copy_word(RECORD + AREA_PROP_WANDERER_POSITION + i, PLACE + WANDERER_PLACEMENT_HOME + i);
  }
  static void copy_word(u32 to, u32 from) { psp_store_u32(to, psp_load_u32(from)); }
  // Sets a0 and no other argument. A function that takes more needs its other registers set before
  // this call, as the destructor test does with a1.
  void call_on_record(u32 fn) {
    reg(R_A0) = RECORD;
    run(fn);
  }
};

TEST_F(WandererPropTest, InitialiserStoresFlagsArgumentsAndStartRecord) {
  reg(R_A0) = RECORD;
  reg(R_A1) = 1;
  // Offset from PLACE so that the check on the placement field can pass only if the argument
  // itself was stored.
  reg(R_A2) = PLACE + 0x40;
  run(lt::area_rec_init_b::address);
  EXPECT_EQ(word(AREA_SUB_RECORD_FLAGS), 3u);
  EXPECT_EQ(word(AREA_SUB_RECORD_RENDER_NEXT), 0u);
  EXPECT_EQ(word(AREA_SUB_RECORD_RENDER_DEPTH), 0u);
  EXPECT_TRUE(same_handler(RECORD + AREA_SUB_RECORD_HANDLER, WANDERER_START_STATE));
  EXPECT_EQ(word(AREA_SUB_RECORD_INIT_FLAGS), 1u);
  EXPECT_EQ(word(AREA_SUB_RECORD_PLACEMENT), PLACE + 0x40);
}

TEST_F(WandererPropTest, InitialiserWithoutStartRecordLeavesTheHandler) {
  // A zero handler marks the start record as unset. The initialiser then skips the copy, so the
  // 0x900 already in the record must survive while the flags are still written.
  put_handler(WANDERER_START_STATE, 0);
  put_handler(RECORD + AREA_SUB_RECORD_HANDLER, 0x900);
  reg(R_A0) = RECORD;
  reg(R_A1) = 0;
  reg(R_A2) = PLACE;
  run(lt::area_rec_init_b::address);
  EXPECT_EQ(word(AREA_SUB_RECORD_HANDLER), 0x900u);
  EXPECT_EQ(word(AREA_SUB_RECORD_FLAGS), 3u);
}

TEST_F(WandererPropTest, SpawnPlacesTimesAndChoosesTheFirstBehaviour) {
  // With no variant present yet, spawn makes the variant draw first. With the byte at 1 that draw
  // is skipped and each later roll moves up one place.
  psp_store_u8(WANDERER_VARIANT_PRESENT, 0);
  psp_store_u32(RECORD + AREA_PROP_WANDERER_BEHAVIOUR, 0);
  // variant draw (1: variant), position u = 1, sound 5 -> 240, heading, scale 29 -> 1.09,
  // choice 10 -> stand, stand frames 7 -> 37.
  rolls = {0x10001, 65535, 5, 0x11234, 29, 10, 7};
  call_on_record(lt::wanderer_prop_spawn::address);
  EXPECT_EQ(byte(AREA_PROP_WANDERER_PHASE), 0u);
  EXPECT_EQ(byte(AREA_PROP_WANDERER_VARIANT), 1u);
  EXPECT_EQ(psp_load_u8(WANDERER_VARIANT_PRESENT), 1u);
  // The 100 radius times 0.4 times (1 - 0.5) gives d = 20, so the prop lands at x 30, z 50. One
  // draw serves both axes, which puts spawn points on a diagonal through home. The factor is
  // written as bits because the comparison is exact.
  const f32 d = 100.0f * (std::bit_cast<f32>(0x3ECCCCCDu) * (1.0f - 0.5f));
  EXPECT_EQ(fl(AREA_PROP_WANDERER_POSITION), 10.0f + d);
  EXPECT_EQ(fl(AREA_PROP_WANDERER_POSITION + 4), 20.0f);
  EXPECT_EQ(fl(AREA_PROP_WANDERER_POSITION + 8), 30.0f + d);
  EXPECT_EQ(fl(AREA_PROP_WANDERER_POSITION + 12), 7.0f);
  // The first delay is 90 + 30 * 5 = 240 frames, the same 90 + 30 * n form that the tick uses
  // after a sound that does not repeat.
  EXPECT_EQ(half(AREA_PROP_WANDERER_SOUND_TIMER), 240u);
  EXPECT_EQ(byte(AREA_PROP_WANDERER_SOUND_REPEAT), 0u);
  // The heading is the low 16 bits of its draw, so 0x11234 becomes 0x1234.
  EXPECT_EQ(half(AREA_PROP_WANDERER_HEADING), 0x1234u);
  // The scale is 1 + (29 - 20) * 0.01. It is written as a product, not as 1.09f, so that rounding
  // matches under an exact comparison.
  EXPECT_EQ(fl(AREA_PROP_WANDERER_SCALE), 1.0f + 9.0f * 0.01f);
  EXPECT_EQ(word(AREA_PROP_WANDERER_BEHAVIOUR), 0u);
  EXPECT_EQ(half(AREA_PROP_WANDERER_BEHAVIOUR_TIMER), 37u);
  EXPECT_TRUE(same_handler(RECORD + AREA_PROP_WANDERER_STEP_HANDLER, WANDERER_STAND_STEP));
  EXPECT_TRUE(same_handler(RECORD + AREA_SUB_RECORD_HANDLER, WANDERER_RUN_STATE));
}

TEST_F(WandererPropTest, SpawnVariantChanceAndItsSkip) {
  struct Case {
    u32 present, variant_roll;
    bool drawn;
    u32 variant, present_after;
  };
  // A roll of 2 misses the variant and 0x21 hits it and sets the shared byte. In the third case
  // the byte is already 1, so spawn makes no draw and the prop is plain.
  for (const Case& c : {Case{0, 2, true, 0, 0}, Case{0, 0x21, true, 1, 1}, Case{1, 0, false, 0, 1}}) {
    psp_store_u8(WANDERER_VARIANT_PRESENT, c.present);
    // The previous pass ended in turn. Left at 3, the choice would use row 3, where 99 is below
    // 100 and gives stand instead of the turn expected here.
    psp_store_u32(RECORD + AREA_PROP_WANDERER_BEHAVIOUR, 0);
    put_handler(RECORD + AREA_SUB_RECORD_HANDLER, 0);
    rolls.clear();
    // Queued only where a draw is expected. One roll too many or too few would shift the position,
    // sound and scale values that follow.
    if (c.drawn) rolls.push_back(c.variant_roll);
    // position u = 0 (d = -20), sound 0 -> 90, heading, scale 0 -> 0.8, choice 99 -> turn.
    for (u32 r : {0u, 0u, 0xFFFFu, 0u, 99u, 0u, 0u}) rolls.push_back(r);
    call_on_record(lt::wanderer_prop_spawn::address);
    EXPECT_EQ(byte(AREA_PROP_WANDERER_VARIANT), c.variant);
    EXPECT_EQ(psp_load_u8(WANDERER_VARIANT_PRESENT), c.present_after);
    EXPECT_EQ(fl(AREA_PROP_WANDERER_POSITION), 10.0f + 100.0f * (std::bit_cast<f32>(0x3ECCCCCDu) * -0.5f));
    EXPECT_EQ(half(AREA_PROP_WANDERER_SOUND_TIMER), 90u);
    EXPECT_EQ(fl(AREA_PROP_WANDERER_SCALE), 1.0f + -20.0f * 0.01f);
    EXPECT_EQ(word(AREA_PROP_WANDERER_BEHAVIOUR), 3u);
    // An empty queue proves the number of draws: position, sound, heading, scale and choice, then
    // two for the turn set-up, plus the variant draw where it applies.
    EXPECT_TRUE(rolls.empty());
  }
}

TEST_F(WandererPropTest, SpawnWithoutRunRecordKeepsTheStartHandler) {
  put_handler(WANDERER_RUN_STATE, 0);
  // A variant already present removes the first draw, so the six rolls below are position, sound,
  // heading, scale, choice and stand frames.
  psp_store_u8(WANDERER_VARIANT_PRESENT, 1);
  psp_store_u32(RECORD + AREA_PROP_WANDERER_BEHAVIOUR, 0);
  copy_handler(RECORD + AREA_SUB_RECORD_HANDLER, WANDERER_START_STATE);
  rolls = {0, 0, 0, 0, 10, 0};
  call_on_record(lt::wanderer_prop_spawn::address);
  EXPECT_TRUE(same_handler(RECORD + AREA_SUB_RECORD_HANDLER, WANDERER_START_STATE));
}

TEST_F(WandererPropTest, ChoiceFollowsTheCurrentBehavioursRow) {
  struct Case {
    u32 behaviour, p;
    u32 expected;  // 9: nothing chosen
  };
  // Values sit on both sides of the thresholds, which are strict: in row 0, 24 is below 25 and
  // gives stand, while 25 gives walk. The 199 is reduced modulo 100 to 99 and gives turn;
  // unreduced it would pass every threshold and choose nothing.
  const Case cases[] = {{0, 0, 0},   {0, 24, 0}, {0, 25, 1}, {0, 74, 2}, {0, 75, 3}, {0, 199, 3},
                        {1, 9, 0},   {1, 10, 1}, {1, 39, 3}, {1, 40, 9}, {1, 99, 9}, {2, 0, 9},
                        {3, 0, 0},   {3, 99, 0}};
  for (const Case& c : cases) {
    psp_store_u32(RECORD + AREA_PROP_WANDERER_BEHAVIOUR, c.behaviour);
    psp_store_u16(RECORD + AREA_PROP_WANDERER_BEHAVIOUR_TIMER, 0xABCD);
    // The extra 0x10000 checks that the draw is cut to 16 bits before the modulo. Uncut, p = 24
    // would be 65560, which leaves 60 and gives dash instead of stand.
    rolls = {0x10000 + c.p};
    // Draws made by each set-up after the choice: stand takes its frames, walk and dash take
    // frames, heading and change, and turn takes frames and change.
    const u32 extra[4] = {1, 3, 3, 2};
    if (c.expected != 9)
      for (u32 i = 0; i < extra[c.expected]; ++i) rolls.push_back(0);
    call_on_record(lt::wanderer_prop_choose::address);
    if (c.expected == 9) {
      // When no threshold matches, no set-up runs. The old behaviour and the 0xABCD timer stay as
      // they were, and no further roll is used.
      EXPECT_EQ(word(AREA_PROP_WANDERER_BEHAVIOUR), c.behaviour) << c.behaviour << " " << c.p;
      EXPECT_EQ(half(AREA_PROP_WANDERER_BEHAVIOUR_TIMER), 0xABCDu);
    } else {
      EXPECT_EQ(word(AREA_PROP_WANDERER_BEHAVIOUR), c.expected) << c.behaviour << " " << c.p;
    }
    EXPECT_TRUE(rolls.empty()) << c.behaviour << " " << c.p;
  }
}

TEST_F(WandererPropTest, SetUpsStoreFramesHeadingChangeAndStep) {
  struct Case {
    u32 fn;
    std::vector<u32> draws;
    u32 behaviour, frames, heading, change, step;
  };
  // Draws are paired around each modulo. Walk frames are 15 + r % 60, so 59 gives 74 and 60 gives
  // 15; dash is 30 + r % 15 and turn 20 + r % 20. The heading moves by r % 4000 - 8192 for walk
  // and r % 2000 - 4096 for dash, wrapping in 16 bits. The change keeps certain bits of its draw:
  // 0x80 for walk, 0x40 for dash, 0x60 for turn.
  const Case cases[] = {
      {lt::wanderer_prop_begin_stand::address, {0x1003B}, 0, 30 + 59 % 30, 0x1000, 0x1111, WANDERER_STAND_STEP},
      {lt::wanderer_prop_begin_walk::address, {59, 3999, 0xFFFF}, 1, 74, (0x1000 + 3999 - 8192) & 0xFFFF, 0x80, WANDERER_WALK_STEP},
      {lt::wanderer_prop_begin_walk::address, {60, 4000, 0x7F}, 1, 15, (0x1000 - 8192) & 0xFFFF, 0, WANDERER_WALK_STEP},
      {lt::wanderer_prop_begin_dash::address, {14, 1999, 0x40}, 2, 44, (0x1000 + 1999 - 4096) & 0xFFFF, 0x40, WANDERER_DASH_STEP},
      {lt::wanderer_prop_begin_dash::address, {15, 2000, 0xBF}, 2, 30, (0x1000 - 4096) & 0xFFFF, 0, WANDERER_DASH_STEP},
      {lt::wanderer_prop_begin_turn::address, {19, 0xFFFF}, 3, 39, 0x1000, 0x60, WANDERER_TURN_STEP},
      {lt::wanderer_prop_begin_turn::address, {20, 0x20}, 3, 20, 0x1000, 0x20, WANDERER_TURN_STEP},
  };
  for (const Case& c : cases) {
    psp_store_u16(RECORD + AREA_PROP_WANDERER_HEADING, 0x1000);
    psp_store_u16(RECORD + AREA_PROP_WANDERER_HEADING_STEP, 0x1111);
    put_handler(RECORD + AREA_PROP_WANDERER_STEP_HANDLER, 0x900);
    rolls.assign(c.draws.begin(), c.draws.end());
    call_on_record(c.fn);
    EXPECT_EQ(word(AREA_PROP_WANDERER_BEHAVIOUR), c.behaviour);
    EXPECT_EQ(half(AREA_PROP_WANDERER_BEHAVIOUR_TIMER), c.frames);
    EXPECT_EQ(half(AREA_PROP_WANDERER_HEADING), c.heading);
    // Stand leaves the old change in place, so the 0x1111 stored above must still be there. The
    // other three overwrite it.
    EXPECT_EQ(half(AREA_PROP_WANDERER_HEADING_STEP), c.behaviour == 0 ? 0x1111u : c.change);
    EXPECT_TRUE(same_handler(RECORD + AREA_PROP_WANDERER_STEP_HANDLER, c.step));
    EXPECT_TRUE(rolls.empty());
  }
}

TEST_F(WandererPropTest, SetUpWithoutStepRecordKeepsTheOldStep) {
  put_handler(WANDERER_TURN_STEP, 0);
  put_handler(RECORD + AREA_PROP_WANDERER_STEP_HANDLER, 0x900);
  // Frames and change are still drawn when the step record is unset; only the handler copy is
  // skipped.
  rolls = {0, 0};
  call_on_record(lt::wanderer_prop_begin_turn::address);
  EXPECT_EQ(word(AREA_PROP_WANDERER_STEP_HANDLER), 0x900u);
}

TEST_F(WandererPropTest, WalkFromHomeAlongZ) {
  at_home();
  psp_store_u16(RECORD + AREA_PROP_WANDERER_HEADING, 0);
  psp_store_u16(RECORD + AREA_PROP_WANDERER_HEADING_STEP, 0x80);
  psp_store_u16(RECORD + AREA_PROP_WANDERER_BEHAVIOUR_TIMER, 8);
  // The move uses the heading from before the change: at heading 0 the walk adds exactly 2 to z
  // and nothing to x. Adding 0x80 first would have bent the path and broken the exact check on x.
  call_on_record(lt::wanderer_prop_walk_step::address);
  EXPECT_EQ(fl(AREA_PROP_WANDERER_POSITION), 10.0f);
  EXPECT_EQ(fl(AREA_PROP_WANDERER_POSITION + 4), 20.0f);
  EXPECT_EQ(fl(AREA_PROP_WANDERER_POSITION + 8), 32.0f);
  EXPECT_EQ(fl(AREA_PROP_WANDERER_POSITION + 12), 7.0f);
  EXPECT_EQ(half(AREA_PROP_WANDERER_HEADING), 0x80u);
  EXPECT_EQ(byte(AREA_PROP_WANDERER_PHASE), 1u);
}

TEST_F(WandererPropTest, StepsMoveAlongTheHeadingAndFlipThePart) {
  struct Case {
    u32 fn;
    f32 speed;
    u32 timer, phase;
  };
  // Walk covers 2 units and dash 4. The part flips with the behaviour timer, and the two steps
  // read it differently: at 4 the walk gives phase 0 while the dash gives 1.
  for (const Case& c : {Case{lt::wanderer_prop_walk_step::address, 2.0f, 4, 0}, Case{lt::wanderer_prop_walk_step::address, 2.0f, 3, 1},
                        Case{lt::wanderer_prop_dash_step::address, 4.0f, 2, 0}, Case{lt::wanderer_prop_dash_step::address, 4.0f, 5, 1},
                        Case{lt::wanderer_prop_dash_step::address, 4.0f, 4, 1}}) {
    at_home();
    psp_store_u16(RECORD + AREA_PROP_WANDERER_HEADING, 0x4000);  // a quarter turn: along +x
    // In 16-bit arithmetic 0xFFFF acts as -1, so 0x4000 becomes 0x3FFF.
    psp_store_u16(RECORD + AREA_PROP_WANDERER_HEADING_STEP, 0xFFFF);
    psp_store_u16(RECORD + AREA_PROP_WANDERER_BEHAVIOUR_TIMER, c.timer);
    call_on_record(c.fn);
    // A near comparison, because the sine and cosine of a quarter turn are not exact in floats.
    EXPECT_NEAR(fl(AREA_PROP_WANDERER_POSITION), 10.0f + c.speed, 1e-5);
    EXPECT_NEAR(fl(AREA_PROP_WANDERER_POSITION + 8), 30.0f, 1e-5);
    EXPECT_EQ(half(AREA_PROP_WANDERER_HEADING), 0x3FFFu);
    EXPECT_EQ(byte(AREA_PROP_WANDERER_PHASE), c.phase) << c.timer;
  }
}

TEST_F(WandererPropTest, MoveLeavingTheCircleStaysAndChoosesAgain) {
  // 99 along z from home: a walk of 2 would end 101 away.
  at_home();
  set(AREA_PROP_WANDERER_POSITION + 8, 30.0f + 99.0f);
  psp_store_u16(RECORD + AREA_PROP_WANDERER_HEADING, 0);
  psp_store_u16(RECORD + AREA_PROP_WANDERER_HEADING_STEP, 0x80);
  // The new choice goes by the walk row, where 15 lies between 10 and 20 and gives walk again.
  // From the dash row nothing could be chosen.
  psp_store_u32(RECORD + AREA_PROP_WANDERER_BEHAVIOUR, 1);
  rolls = {15, 1, 5, 0x7F};  // choice 15 -> walk again, 16 frames, heading, step 0
  call_on_record(lt::wanderer_prop_walk_step::address);
  EXPECT_EQ(fl(AREA_PROP_WANDERER_POSITION + 8), 129.0f);
  EXPECT_EQ(fl(AREA_PROP_WANDERER_POSITION), 10.0f);
  // The new behaviour's change is the one applied, read after the choice.
  EXPECT_EQ(half(AREA_PROP_WANDERER_HEADING), (5u - 8192u) & 0xFFFF);
  EXPECT_EQ(half(AREA_PROP_WANDERER_BEHAVIOUR_TIMER), 16u);
  EXPECT_EQ(byte(AREA_PROP_WANDERER_PHASE), 1u);
}

// The move is refused only when the distance is greater than the radius. 98 + 2 = 100 lies on the
// rim and is accepted.
TEST_F(WandererPropTest, MoveEndingOnTheRimOrUnorderedIsInside) {
  at_home();
  set(AREA_PROP_WANDERER_POSITION + 8, 30.0f + 98.0f);
  psp_store_u16(RECORD + AREA_PROP_WANDERER_HEADING, 0);
  psp_store_u16(RECORD + AREA_PROP_WANDERER_HEADING_STEP, 0);
  call_on_record(lt::wanderer_prop_walk_step::address);
  EXPECT_EQ(fl(AREA_PROP_WANDERER_POSITION + 8), 130.0f);
  // Every ordered comparison with NaN is false, so "greater than the radius" fails and the dash
  // goes ahead from 130 to 134. Rewriting the check as "not within the radius" would reverse this.
  psp_store_float(PLACE + WANDERER_PLACEMENT_RADIUS, std::nanf(""));
  call_on_record(lt::wanderer_prop_dash_step::address);
  EXPECT_EQ(fl(AREA_PROP_WANDERER_POSITION + 8), 134.0f);
}

TEST_F(WandererPropTest, TurnAndStandSteps) {
  psp_store_u16(RECORD + AREA_PROP_WANDERER_HEADING, 0xFFF0);
  psp_store_u16(RECORD + AREA_PROP_WANDERER_HEADING_STEP, 0x60);
  call_on_record(lt::wanderer_prop_turn_step::address);
  // 0xFFF0 + 0x60 wraps past 0xFFFF to 0x50.
  EXPECT_EQ(half(AREA_PROP_WANDERER_HEADING), 0x50u);
  // Loads 32 bits, so the check covers the two bytes after the heading as well as the heading
  // itself.
  const u32 before = word(AREA_PROP_WANDERER_HEADING);
  call_on_record(lt::wanderer_prop_stand_step::address);
  EXPECT_EQ(word(AREA_PROP_WANDERER_HEADING), before);
}

// Tests the tick on its own. The step call, the sound request and the scene mode query are
// replaced by fakes that check their arguments, so a tick changes timers and behaviour but does
// not move the prop.
class WandererTickTest : public WandererPropTest {
 protected:
  void SetUp() override {
    WandererPropTest::SetUp();
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, LOBBY_SERVICE);
    psp_store_u8(RECORD + AREA_SUB_RECORD_KIND, 34);
    psp_store_u32(RECORD + AREA_PROP_WANDERER_BEHAVIOUR, 0);
    // Five frames let a test tick up to four times before a new behaviour is chosen, so those
    // ticks use no rolls for a choice.
    psp_store_u16(RECORD + AREA_PROP_WANDERER_BEHAVIOUR_TIMER, 5);
    psp_store_u8(RECORD + AREA_PROP_WANDERER_SOUND_REPEAT, 0);
    put_handler(RECORD + AREA_PROP_WANDERER_STEP_HANDLER, 0x4000);
    fake_fn(game::game_sub::object_get_word108::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_SERVICE);
      reg(R_V0) = scene_mode;
    });
    // Runs on every sound request in these tests. The 34 expected in t1 matches the kind byte
    // stored above, and three more arguments are read as zero words from the stack.
    fake_fn(eb::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 3u);
      EXPECT_EQ(reg(R_A2), 68u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 128u);
      EXPECT_EQ(reg(R_T1), 34u);
      EXPECT_EQ(reg(R_T2), RECORD + AREA_PROP_WANDERER_POSITION);
      EXPECT_EQ(reg(R_T3), 2u);
      for (u32 i = 0; i < 12; i += 4) EXPECT_EQ(psp_load_u32(reg(R_SP) + i), 0u);
    });
    // Checks that the tick passes the record as the object and the address of its step handler in
    // t9, not the handler's value.
    fake_fn(eb::member_function_pointer_call::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], RECORD);
      EXPECT_EQ(guest_regs.r[R_T9], RECORD + AREA_PROP_WANDERER_STEP_HANDLER);
    });
  }
  // Both counts add up over a whole test, so a test with several ticks compares them with running
  // totals.
  u32 sounds() { return calls(eb::sound_effect_request_at::address); }
  u32 steps() { return calls(eb::member_function_pointer_call::address); }
  u32 scene_mode = 0;
};

TEST_F(WandererTickTest, CountsDownAndRunsTheStep) {
  psp_store_u32(RECORD + AREA_SUB_RECORD_INIT_FLAGS, 0);
  psp_store_u16(RECORD + AREA_PROP_WANDERER_SOUND_TIMER, 1);
  call_on_record(lt::wanderer_prop_tick::address);
  EXPECT_EQ(half(AREA_PROP_WANDERER_BEHAVIOUR_TIMER), 4u);
  EXPECT_EQ(half(AREA_PROP_WANDERER_SOUND_TIMER), 1u) << "a silent prop's timer never runs";
  EXPECT_EQ(sounds(), 0u);
  EXPECT_EQ(steps(), 1u);
  // With the init flags at 0 the tick does not even ask for the scene mode, and the sound timer
  // stays at 1 rather than running out.
  EXPECT_EQ(calls(game::game_sub::object_get_word108::address), 0u);
}

TEST_F(WandererTickTest, BehaviourOverChoosesAnother) {
  psp_store_u32(RECORD + AREA_SUB_RECORD_INIT_FLAGS, 0);
  // Counting 1 down to 0 triggers the choice. The new timer of 20 + 3 = 23 is not counted down in
  // the same tick, and the step still runs once.
  psp_store_u16(RECORD + AREA_PROP_WANDERER_BEHAVIOUR_TIMER, 1);
  rolls = {99, 3, 0x20};  // turn, 23 frames, its change
  call_on_record(lt::wanderer_prop_tick::address);
  EXPECT_EQ(word(AREA_PROP_WANDERER_BEHAVIOUR), 3u);
  EXPECT_EQ(half(AREA_PROP_WANDERER_BEHAVIOUR_TIMER), 23u);
  EXPECT_EQ(steps(), 1u);
}

TEST_F(WandererTickTest, SoundsAndTheirRepeat) {
  psp_store_u32(RECORD + AREA_SUB_RECORD_INIT_FLAGS, 0xFFFFFFFF);
  psp_store_u16(RECORD + AREA_PROP_WANDERER_SOUND_TIMER, 2);
  call_on_record(lt::wanderer_prop_tick::address);
  EXPECT_EQ(half(AREA_PROP_WANDERER_SOUND_TIMER), 1u);
  EXPECT_EQ(sounds(), 0u);
  rolls = {8};  // (r & 7) = 0: repeat in 9 frames
  call_on_record(lt::wanderer_prop_tick::address);
  EXPECT_EQ(sounds(), 1u);
  EXPECT_EQ(byte(AREA_PROP_WANDERER_SOUND_REPEAT), 1u);
  EXPECT_EQ(half(AREA_PROP_WANDERER_SOUND_TIMER), 9u);
  psp_store_u16(RECORD + AREA_PROP_WANDERER_SOUND_TIMER, 1);
  // The first roll would pass the repeat test, but this sound is itself a repeat. The roll is used
  // up all the same, the repeat byte is cleared, and the second roll sets the long delay.
  rolls = {0, 4};  // a repeat never repeats: 90 + 30 * 4
  call_on_record(lt::wanderer_prop_tick::address);
  EXPECT_EQ(sounds(), 2u);
  EXPECT_EQ(byte(AREA_PROP_WANDERER_SOUND_REPEAT), 0u);
  EXPECT_EQ(half(AREA_PROP_WANDERER_SOUND_TIMER), 210u);
  psp_store_u16(RECORD + AREA_PROP_WANDERER_SOUND_TIMER, 1);
  // 1 & 7 is not 0, so there is no repeat. The second roll is reduced modulo 6, from 11 to 5.
  rolls = {1, 11};  // no repeat: 90 + 30 * 5
  call_on_record(lt::wanderer_prop_tick::address);
  EXPECT_EQ(sounds(), 3u);
  EXPECT_EQ(half(AREA_PROP_WANDERER_SOUND_TIMER), 240u);
  // The step ran in all four ticks, with or without a sound.
  EXPECT_EQ(steps(), 4u);
}

TEST_F(WandererTickTest, SceneModeHoldsTheSoundTimer) {
  psp_store_u32(RECORD + AREA_SUB_RECORD_INIT_FLAGS, 1);
  psp_store_u16(RECORD + AREA_PROP_WANDERER_SOUND_TIMER, 1);
  // Mode 2 stops the count down itself. The timer stays at 1, so the sound is held back rather
  // than lost.
  scene_mode = 2;
  call_on_record(lt::wanderer_prop_tick::address);
  EXPECT_EQ(half(AREA_PROP_WANDERER_SOUND_TIMER), 1u);
  EXPECT_EQ(sounds(), 0u);
}

// An event fires when the count down arrives at 0, not when it starts there. A timer already at 0
// wraps to 0xFFFF, with no sound and no new behaviour until it has counted all the way down.
TEST_F(WandererTickTest, SoundTimerWrapsFromZero) {
  psp_store_u32(RECORD + AREA_SUB_RECORD_INIT_FLAGS, 1);
  psp_store_u16(RECORD + AREA_PROP_WANDERER_SOUND_TIMER, 0);
  psp_store_u16(RECORD + AREA_PROP_WANDERER_BEHAVIOUR_TIMER, 0);
  call_on_record(lt::wanderer_prop_tick::address);
  EXPECT_EQ(half(AREA_PROP_WANDERER_SOUND_TIMER), 0xFFFFu);
  EXPECT_EQ(half(AREA_PROP_WANDERER_BEHAVIOUR_TIMER), 0xFFFFu);
  EXPECT_EQ(sounds(), 0u);
}

TEST_F(WandererTickTest, AnUnsetStepIsNotCalled) {
  psp_store_u32(RECORD + AREA_SUB_RECORD_INIT_FLAGS, 0);
  put_handler(RECORD + AREA_PROP_WANDERER_STEP_HANDLER, 0);
  call_on_record(lt::wanderer_prop_tick::address);
  EXPECT_EQ(steps(), 0u);
}

TEST_F(WandererPropTest, QueuedIntoPassFiveWhileDrawn) {
  fake_queue(RECORD, WANDERER_DRAW_STATE);
  copy_handler(RECORD + AREA_SUB_RECORD_HANDLER, WANDERER_DRAW_STATE);
  EXPECT_EQ(queue(lt::wanderer_prop_queue::address, RECORD),
            (std::vector<Queued>{{5, RECORD + AREA_PROP_WANDERER_POSITION, 0}}));
  // The entry depends on the handler now in the record: with the run state there instead of the
  // draw state, nothing is queued.
  copy_handler(RECORD + AREA_SUB_RECORD_HANDLER, WANDERER_RUN_STATE);
  EXPECT_TRUE(queue(lt::wanderer_prop_queue::address, RECORD).empty());
}

TEST_F(WandererPropTest, DrawTurnsScalesAndPicksThePart) {
  struct Case {
    u32 phase, variant, part;
  };
  // The part is 31 plus the phase, plus 2 when the variant byte is exactly 1. A variant of 2
  // counts as plain and gives 32.
  for (const Case& c : {Case{0, 0, 31}, Case{1, 0, 32}, Case{0, 1, 33}, Case{1, 1, 34}, Case{1, 2, 32}}) {
    psp_store_u8(RECORD + AREA_PROP_WANDERER_PHASE, c.phase);
    psp_store_u8(RECORD + AREA_PROP_WANDERER_VARIANT, c.variant);
    psp_store_u16(RECORD + AREA_PROP_WANDERER_HEADING, 0x4000);
    set(AREA_PROP_WANDERER_SCALE, 2.0f);
    set(AREA_PROP_WANDERER_POSITION, 1.0f);
    set(AREA_PROP_WANDERER_POSITION + 4, 2.0f);
    set(AREA_PROP_WANDERER_POSITION + 8, 3.0f);
    std::vector<f32> matrix;
    // Copies the matrix while the call is running, since the memory behind a0 need not keep its
    // contents after the draw returns.
    fake_fn(eb::world_matrix_scaled_load::address, [&matrix] {
      EXPECT_EQ(guest_regs.r[R_A1], MODEL + MODEL_INSTANCE_SCALE);
      matrix.clear();
      for (u32 i = 0; i < 16; ++i) matrix.push_back(psp_load_float(guest_regs.r[R_A0] + 4 * i));
    });
    u32 part = 0;
    fake_fn(eb::model_draw::address, [&part] {
      EXPECT_EQ(guest_regs.r[R_A0], MODEL);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.r[R_A2], MODEL_SET);
      part = guest_regs.r[R_A3];
    });
    call_on_record(lt::wanderer_prop_draw::address);
    EXPECT_EQ(part, c.part);
    // Stops the test here if the matrix was not captured, because the loop below would otherwise
    // read past the end of an empty vector.
    ASSERT_EQ(matrix.size(), 16u);
    // A quarter turn about y, scaled by 2: the third row sends the model's z axis to +x, the
    // direction in which the steps move at heading 0x4000. The last row is the position, which the
    // scale does not touch.
    const f32 expect[16] = {0, 0, -2, 0, 0, 2, 0, 0, 2, 0, 0, 0, 1, 2, 3, 1};
    for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(matrix[i], expect[i], 1e-5) << i;
  }
}

TEST_F(WandererPropTest, DestructorFreesTheVariantSlot) {
  struct Case {
    u32 present, after;
  };
  // The byte is cleared only when it is exactly 1. It is not counted down: 0 does not wrap to 0xFF
  // and 2 does not become 1. Once it is 0, a later spawn can draw for the variant again.
  for (const Case& c : {Case{1, 0}, Case{0, 0}, Case{2, 2}}) {
    psp_store_u8(WANDERER_VARIANT_PRESENT, c.present);
    // Cleared on each pass so that the check on the first word proves this call wrote it.
    psp_store_u32(RECORD, 0);
    reg(R_A1) = 1;
    call_on_record(lt::wanderer_prop_destruct::address);
    EXPECT_EQ(psp_load_u32(RECORD), AREA_PROP_NODE_END_VTABLE);
    EXPECT_EQ(reg(R_V0), RECORD);
    EXPECT_EQ(psp_load_u8(WANDERER_VARIANT_PRESENT), c.after);
  }
  psp_store_u8(WANDERER_VARIANT_PRESENT, 1);
  // Calls run directly, since call_on_record would replace the null with the record's address.
  reg(R_A0) = 0;
  run(lt::wanderer_prop_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u8(WANDERER_VARIANT_PRESENT), 1u) << "a null this touches nothing";
}

}  // namespace
