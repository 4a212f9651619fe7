// The em14 group-4 handlers with the monster in s1: the timed sequence by variant, the drops to
// the floor and motion 105 or 97 by mode, with the attached class-0x18 object's count.
#include <cmath>

#include "game/em14/monster/em14_handler_test_fixture.h"
#include "kit_gen/game_sub.h"

namespace {

using namespace em14_handler_test;
namespace em = game::em14;
namespace gt = game::game_task;

// The tests write guest memory, call run() and compare the returned log with the exact call
// sequence. Guest memory persists between runs, so consecutive calls walk one handler through its
// steps, and the @ number shows the step already stored when a callee was entered.
class Em14Group4VariantHandlersTest : public Em14HandlerTest {
 protected:
  void SetUp() override {
    Em14HandlerTest::SetUp();
    monster_reg = R_S1;
    logged(gt::actor_begin_action::address, [](std::ostream& s) { s << "begin @" << step(); });
    logged(gt::actor_set_slot_triple::address, [](std::ostream& s) { s << "slots"; });
    logged(gt::kind_scaled_behaviour_call::address, [](std::ostream& s) { s << "spawn " << r(R_A1); });
    logged(gt::actor_set_byte_975::address, [](std::ostream& s) { s << "975 " << r(R_A1); });
    logged(em::em14_motion_1096_1098_test::address, [](std::ostream& s) { s << "1096?"; });
    // Besides the monster in a0, the handler must pass the angle triple in a1 and hold the
    // monster's own block in s0. The fake replaces the movement by storing drop_to as the new
    // height, read at call time so a test can change it between runs.
    logged(gt::actor_move_and_accelerate::address, [this](std::ostream& s) {
      EXPECT_EQ(r(R_A1), MONSTER + EM14_MONSTER_MOVE_ANGLES);
      EXPECT_EQ(r(R_S0), MONSTER + EM14_MONSTER_OWN_BLOCK);
      s << "move";
      psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, drop_to);
    });
    logged(game::game_sub::spawn_class18::address, [](std::ostream& s) {
      s << "class18 " << r(R_A1) << "," << r(R_A2) << "," << r(R_A3) << " " << guest_regs.f[12] << ","
        << guest_regs.f[13];
    });
  }
  static void countdown(u32 v) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, v); }
  // Rewinds to step 0 and plants values a start must change: 9 is none of the state bytes expected
  // below (0, 2, 4), and 0x43 without bit 1 is 0x41.
  static void fresh() {
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 9);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x43);
  }
  f32 drop_to = 0.0f;
};

// Odd variants play 74, 75, 72 and even ones 69, 70, 71; 2 and 3 also spawn the attached object
// and end in a request instead of action 0/1. 0x103 must act as 3, so its bit 8 has no influence.
TEST_F(Em14Group4VariantHandlersTest, TimedSequenceByVariant) {
  const u32 f = em::psp_func_09D23CE8::address;
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_END, 61.0f);
  const struct {
    u32 v, first, second, third;
    bool attach;
  } cases[] = {{0, 69, 70, 71, false}, {1, 74, 75, 72, false}, {2, 69, 70, 71, true},
               {3, 74, 75, 72, true},  {0x103, 74, 75, 72, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    fresh();
    countdown(20);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, 4);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 19);
    const std::string first = "motion " + std::to_string(c.first) + " @1";
    EXPECT_EQ(run(f, c.v), c.attach ? (Log{"begin @1", first, "class18 1,34,50 150,3"})  // 30.5 + 20
                                    : (Log{"begin @1", first}));
    EXPECT_EQ(ground(), 0u);
    layer_flags(0, 1);
    EXPECT_EQ(run(f, c.v), Log{});
    layer_flags(0, 0);
    EXPECT_EQ(run(f, c.v), Log{"motion " + std::to_string(c.second) + " @2"});
    // The plain variants load 120 into the timer here, while the attached ones keep the 20 stored
    // before the first run.
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), c.attach ? 20u : 120u);
    countdown(1);
    EXPECT_EQ(run(f, c.v), Log{"motion " + std::to_string(c.third) + " @3"});
    layer_flags(0, 1);
    EXPECT_EQ(run(f, c.v), Log{});
    layer_flags(0, 0);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
    EXPECT_EQ(run(f, c.v), c.attach ? Log{"request 0/35 4"} : Log{"end 0/1 @3"});
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_GROUP), 4u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_SUBACTION), 19u);
    if (c.attach) {
      EXPECT_EQ(run(f, c.v), Log{"request 0/35 4"});
      psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
      EXPECT_EQ(run(f, c.v), Log{});
    }
  }
}

// The timer counts as signed and the whole sum is truncated: 3.0 / 2 - 10 = -8.5 gives -8, where
// rounding down, or truncating 1.5 to 1 first, would give -9.
TEST_F(Em14Group4VariantHandlersTest, AttachedCountTruncatesTowardZero) {
  const struct {
    f32 end;
    u32 timer, count;
  } cases[] = {{61.0f, 20, 50}, {3.0f, 0xFFFFFFF6u, 0xFFFFFFF8u}, {0.0f, 0, 0}};  // -8.5 -> -8
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    fresh();
    psp_store_float(MONSTER + GAME_ACTOR_LAYER0_END, c.end);
    countdown(c.timer);
    run(em::psp_func_09D23CE8::address, 2);
    EXPECT_EQ(log.back(), "class18 1,34," + std::to_string(c.count) + " 150,3");
  }
}

// Both handlers share the whole sequence; the second also sets the gauge event byte to 2.
TEST_F(Em14Group4VariantHandlersTest, DropsFallToTheFloor) {
  const struct {
    u32 f;
    bool mark;
  } cases[] = {{em::em14_drop_to_floor::address, false}, {em::em14_drop_to_floor_b::address, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f);
    // The start limits the vertical speed to at most -50: -80 and -50 stay, -30 and 10 become -50.
    for (f32 v : {-80.0f, -50.0f, -30.0f, 10.0f}) {
      SCOPED_TRACE(v);
      fresh();
      psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, v);
      psp_store_u32(MONSTER + EM14_MONSTER_MOVE_ANGLES, 7);
      psp_store_u32(MONSTER + EM14_MONSTER_MOVE_ANGLES + 4, 7);
      psp_store_u32(MONSTER + EM14_MONSTER_MOVE_ANGLES + 8, 7);
      psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
      EXPECT_EQ(run(c.f), (Log{"begin @1", "motion 77 @1"}));
      EXPECT_EQ(ground(), 2u);
      EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), v <= -50.0f ? v : -50.0f);
      EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_ACCELERATION + 4), -10.0f);
      EXPECT_EQ(psp_load_u32(MONSTER + EM14_MONSTER_MOVE_ANGLES), 0u);
      EXPECT_EQ(psp_load_u32(MONSTER + EM14_MONSTER_MOVE_ANGLES + 4), 7u);
      EXPECT_EQ(psp_load_u32(MONSTER + EM14_MONSTER_MOVE_ANGLES + 8), 0u);
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), c.mark ? 2u : 0u);
    }
    // The loop's last run left the handler in step 1, so the fall goes on from there; at 10.5 over
    // a floor of 10 it only moves.
    psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 10.0f);
    drop_to = 10.5f;
    EXPECT_EQ(run(c.f), Log{"move"});
    EXPECT_EQ(step(), 1u);
    // The move ends at 9.0, below the floor: the same call must put the height back to 10.0, clear
    // the state byte and start motion 78.
    drop_to = 9.0f;
    EXPECT_EQ(run(c.f), (Log{"move", "motion 78 @2", "stop"}));
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 10.0f);
    EXPECT_EQ(ground(), 0u);
    layer_flags(0, 1);
    EXPECT_EQ(run(c.f), Log{});
    layer_flags(0, 0);
    EXPECT_EQ(run(c.f), Log{"motion 71 @3"});
    EXPECT_EQ(run(c.f), (Log{"end 0/1 @4", "stop"}));
    // Clearing the byte after the sequence has ended shows that the marking handler writes 2 even
    // in a call that logs nothing.
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    EXPECT_EQ(run(c.f), Log{});
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), c.mark ? 2u : 0u);
  }
}

// NaN fails every ordered compare, so the limit has to replace the speed when it is above -50;
// keeping it only when it is at most -50 would turn NaN into -50.
TEST_F(Em14Group4VariantHandlersTest, DropKeepsANanSpeed) {
  fresh();
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, std::nanf(""));
  run(em::em14_drop_to_floor::address);
  EXPECT_TRUE(std::isnan(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A)));
}

TEST_F(Em14Group4VariantHandlersTest, Motion105Or97ByMode) {
  const u32 f = em::psp_func_09D24770::address;
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_END, 10.0f);
  for (u32 m : {0u, 1u}) {
    SCOPED_TRACE(m);
    // In mode 0 each call starts with the byte-975 call and ends with the spawn call, even when
    // the step itself does nothing; mode 1 has neither.
    const Log before = m == 0 ? Log{"975 4"} : Log{};
    const Log after = m == 0 ? Log{"spawn 2"} : Log{};
    auto with = [&](Log middle) {
      Log l = before;
      l.insert(l.end(), middle.begin(), middle.end());
      l.insert(l.end(), after.begin(), after.end());
      return l;
    };
    const std::string request = m == 1 ? "request 4/23 3" : "request 4/17 3";
    // Not a 1096-1098 motion, 105 not playing: motion 105 in state 4.
    fresh();
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1100);
    EXPECT_EQ(run(f, m), with({"1096?", "motion 105 @1", "begin @1"}));
    EXPECT_EQ(ground(), 4u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x41u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
    // 105 playing already: kept.
    fresh();
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1105);
    EXPECT_EQ(run(f, m), with({"1096?", "begin @1"}));
    // The state byte stays 4 while the animation gate is set and drops to 0 once it is clear; the
    // running layer 0 still holds back motion 97.
    layer_flags(0, 1);
    psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 1);
    EXPECT_EQ(run(f, m), with({}));
    EXPECT_EQ(ground(), 4u);
    psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 0);
    EXPECT_EQ(run(f, m), with({}));
    EXPECT_EQ(ground(), 0u);
    layer_flags(0, 0);
    // In mode 1 the attached count is 10 / 2 + 30 = 35.
    countdown(30);
    const Log motion97 = m == 1 ? Log{"motion 97 @2", "class18 1,34,35 150,3"} : Log{"motion 97 @2"};
    EXPECT_EQ(run(f, m), with(motion97));
    countdown(1);
    EXPECT_EQ(run(f, m), with({"slots", request}));
    EXPECT_EQ(step(), 3u);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
    EXPECT_EQ(run(f, m), with({request}));
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
    EXPECT_EQ(run(f, m), with({}));
    // A 1096-1098 motion: straight to motion 97 and step 2 in the first call.
    fresh();
    answers["1096?"] = 1;
    countdown(30);
    // The step goes from 0 to 2 before begin is called, so its line reads @2 and comes last.
    EXPECT_EQ(run(f, m), with(m == 1 ? Log{"1096?", "motion 97 @2", "class18 1,34,35 150,3", "begin @2"}
                                     : Log{"1096?", "motion 97 @2", "begin @2"}));
    EXPECT_EQ(ground(), 0u);
    EXPECT_EQ(step(), 2u);
    // A leftover answer would send the first run of the mode 1 pass down this branch, where motion
    // 105 is expected.
    answers.clear();
  }
}

}  // namespace
