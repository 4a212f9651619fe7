/*
 * Drives each action handler of family 2's group 4 one frame at a time against an actor laid out
 * by hand in guest memory. The routines the handlers call are replaced by logging fakes, so a test
 * compares the order and arguments of calls with the bytes left in the actor. Every frame goes
 * through step, which empties the log and stores the step number before running the handler. Other
 * actor fields carry over from one frame to the next, so the tests store motion id, layer flags
 * and timers themselves before the frames that depend on them.
 */
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VTABLE = 0x08C10000;
constexpr u32 SETTER = 0x08C18000;  // the class's action setter, faked

// A call as the expectations name it, read from its entry in call_log.
struct Call {
  u32 fn, a0, a1, a2, a3;
};

class Family2Group4Test : public TaskCoreTest {
 protected:
  // Height the faked curve step adds per call; a test may change it between frames because the
  // fake reads it through the captured this.
  f32 curve_move = 0;

  // The setter is reached by two loads, the actor's first word and then entry 136 of that table,
  // so both words must be in place before a downed state hands over.
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + 136, SETTER);
    for (const u32 fn : std::initializer_list<u32>{
             SETTER, gt::actor_set_motion::address, gt::actor_begin_action::address, gt::fam2_enter_action_0_1::address,
             gt::fam2_enter_action_2_3::address, gt::fam2_start_move_curves::address,
             ge::actor_clear_velocity_acceleration::address, gt::actor_set_byte_975::address,
             gt::kind_scaled_behaviour_call::address, gt::actor_gauge2_end::address,
             gt::actor_gauge2_raise_threshold::address}) {
      fake_logged(fn);
    }
    // Moves the actor inside the call, so the landing check has to read the height after the curve
    // step to give the expected results.
    fake_logged(gt::fam2_step_move_curves::address, "", [this] {
      psp_store_float(ACTOR + 516, psp_load_float(ACTOR + 516) + curve_move);
    });
  }
  std::vector<Call> log() const {
    std::vector<Call> out;
    for (const guest_call& c : call_log) out.push_back({c.fn, c.a[0], c.a[1], c.a[2], c.a[3]});
    return out;
  }
  // The step is forced on each call, so a frame doesn't depend on what the previous one stored
  // there. The junk in a1 exposes a handler that forwards it instead of loading its own argument,
  // and the stack check catches a frame that isn't given back.
  void step(u32 fn, u32 s) {
    call_log.clear();
    psp_store_u8(ACTOR + 469, s);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0x5555;
    run(fn);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
  // Also checks that each logged call received the actor in a0, so comparing the call order covers
  // that argument too.
  std::vector<u32> fns() const {
    std::vector<u32> f;
    for (const Call& c : log()) {
      EXPECT_EQ(c.a0, ACTOR);
      f.push_back(c.fn);
    }
    return f;
  }
  // Returns the record of the first motion started in the frame, or 0 when there was none; no
  // handler here starts motion 0.
  u32 motion() const {
    for (const Call& c : log()) {
      if (c.fn == gt::actor_set_motion::address) {
        EXPECT_EQ(c.a2, 0u);
        EXPECT_EQ(c.a3, 0u);
        return c.a1;
      }
    }
    return 0;
  }
  u32 u8_at(u32 o) const { return psp_load_u8(ACTOR + o); }
  f32 y() const { return psp_load_float(ACTOR + 516); }
};

constexpr u32 MOTION = gt::actor_set_motion::address;
constexpr u32 BEGIN = gt::actor_begin_action::address;
constexpr u32 END01 = gt::fam2_enter_action_0_1::address;
constexpr u32 END23 = gt::fam2_enter_action_2_3::address;
constexpr u32 CLASS = gt::actor_set_byte_975::address;
constexpr u32 EFFECT = gt::kind_scaled_behaviour_call::address;

TEST_F(Family2Group4Test, SwitchReachesTheCaseTheTableNames) {
  // Motion started at step 0, listed by case entry in address order, 16 bytes apart from
  // 0x09b12fcc.
  const u32 first_motion[9] = {12, 13, 21, 18, 13, 21, 21, 22, 12};
  // The table is filled in reverse to prove that the jump follows its contents: action 0 gets
  // 0x09b1304c and must start motion 12, action 1 gets 0x09b1303c and must start motion 22.
  for (u32 a = 0; a < 9; ++a) psp_store_u32(FAM2_GROUP4_GROUP4_CASES + 4 * a, 0x09b12fcc + 16 * (8 - a));
  // Slot 9 holds a usable case entry, so a bound that let action 9 through would show up as logged
  // calls.
  psp_store_u32(FAM2_GROUP4_GROUP4_CASES + 36, 0x09b12fcc);
  for (u32 action = 0; action < 11; ++action) {
    SCOPED_TRACE(action);
    psp_store_u8(ACTOR + 665, action);
    psp_store_u16(ACTOR + 804, 0);
    step(gt::fam2_group4_run_action::address, 0);
    if (action >= 9) {
      EXPECT_TRUE(log().empty());
      continue;
    }
    EXPECT_EQ(motion(), first_motion[8 - action]);
  }
}

TEST_F(Family2Group4Test, SingleMotionsHandOverWhenTheMotionEnds) {
  struct Row {
    u32 fn, record, mode_after, tail;
    bool begins, keeps_mode;
    // Motions 12 and 18 leave the step at 1, since advancing is left to the tail, which is faked
    // here; motion 22 stores 2 itself before handing over.
    u32 step_after_end;
  };
  const Row rows[] = {{gt::fam2_play_motion_12::address, 12, 2, END23, true, false, 1},
                      {gt::fam2_play_motion_18::address, 18, 0, END01, true, false, 1},
                      {gt::fam2_play_motion_22::address, 22, 7, END01, false, true, 2}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.record);
    // 7 is neither ground value the handlers store (0 or 2), so finding it afterwards proves the
    // byte was left alone.
    psp_store_u8(ACTOR + 640, 7);
    psp_store_u8(ACTOR + 1315, 0);
    step(r.fn, 0);
    EXPECT_EQ(fns(), (r.begins ? std::vector<u32>{MOTION, BEGIN} : std::vector<u32>{MOTION}));
    EXPECT_EQ(motion(), r.record);
    EXPECT_EQ(u8_at(640), r.mode_after);
    EXPECT_EQ(u8_at(1315), r.begins ? 0u : 1u);
    psp_store_u16(ACTOR + 188, 1);
    step(r.fn, 1);
    EXPECT_TRUE(log().empty());
    // Every bit but the lowest is set, so the motion counts as ended only if the handler tests bit
    // 0 alone.
    psp_store_u16(ACTOR + 188, 0xFFFE);
    step(r.fn, 1);
    EXPECT_EQ(fns(), std::vector<u32>{r.tail});
    EXPECT_EQ(u8_at(469), r.step_after_end);
    step(r.fn, 2);
    EXPECT_TRUE(log().empty());
  }
}

TEST_F(Family2Group4Test, FallsLandOnTheFloor) {
  for (const u32 fn : {u32{gt::fam2_fall_and_land::address}, u32{gt::fam2_fall_land_and_lie::address}}) {
    SCOPED_TRACE(fn);
    psp_store_u16(ACTOR + 804, 0);
    step(fn, 0);
    // The two falls start the action and the curves in opposite order.
    EXPECT_EQ(fns(), (std::vector<u32>{MOTION, fn == gt::fam2_fall_and_land::address ? BEGIN : gt::fam2_start_move_curves::address,
                                       fn == gt::fam2_fall_and_land::address ? gt::fam2_start_move_curves::address : BEGIN}));
    EXPECT_EQ(motion(), 13u);
    EXPECT_EQ(u8_at(640), 2u);
    EXPECT_EQ(u8_at(469), 1u);
    for (const Call& c : log()) {
      if (c.fn == gt::fam2_start_move_curves::address) {
        EXPECT_EQ(c.a1, 4u);
      }
    }
    struct Row {
      f32 y, move, after;
      bool lands;
    };
    // With the floor at 10, the sink applies only above 1010: 1500 drops to 1480 while exactly
    // 1010 stays. Moving 12 by -2 gives 10, which already counts as landed, and 5 is lifted to the
    // floor.
    const Row rows[] = {{1500.0f, 0.0f, 1480.0f, false}, {1010.0f, 0.0f, 1010.0f, false}, {20.0f, -5.0f, 15.0f, false},
                        {12.0f, -2.0f, 10.0f, true},     {5.0f, 0.0f, 10.0f, true}};
    for (const Row& r : rows) {
      SCOPED_TRACE(r.y);
      psp_store_float(ACTOR + 516, r.y);
      psp_store_float(ACTOR + 716, 10.0f);
      psp_store_u8(ACTOR + 640, 2);
      curve_move = r.move;
      step(fn, 1);
      EXPECT_EQ(y(), r.after);
      EXPECT_EQ(fns(), (r.lands ? std::vector<u32>{gt::fam2_step_move_curves::address, MOTION,
                                                   ge::actor_clear_velocity_acceleration::address}
                                : std::vector<u32>{gt::fam2_step_move_curves::address}));
      EXPECT_EQ(u8_at(469), r.lands ? 2u : 1u);
      EXPECT_EQ(u8_at(640), r.lands ? 0u : 2u);
      if (r.lands) {
        EXPECT_EQ(motion(), 14u);
      }
    }
  }
  // 1013 is the motion base 1000 plus record 13.
  psp_store_u16(ACTOR + 804, 1013);  // falling already: neither motion nor curves restarted
  step(gt::fam2_fall_land_and_lie::address, 0);
  EXPECT_EQ(fns(), std::vector<u32>{BEGIN});
}

TEST_F(Family2Group4Test, LyingLastsTwoHundredFramesThenGetsUp) {
  for (const auto& [fn, lie_step] : {std::pair<u32, u32>{gt::fam2_fall_land_and_lie::address, 2},
                                     std::pair<u32, u32>{gt::fam2_lie_down_timed::address, 1}}) {
    SCOPED_TRACE(fn);
    psp_store_u16(ACTOR + 188, 1);
    step(fn, lie_step);
    EXPECT_TRUE(log().empty());
    psp_store_u16(ACTOR + 188, 0);
    step(fn, lie_step);
    EXPECT_EQ(motion(), 16u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), 200u);
    EXPECT_EQ(u8_at(469), lie_step + 1);
    // The timer goes from 200 to 1 over these 199 silent frames; the next one brings it to 0, and
    // zero already counts as run out.
    for (u32 i = 0; i < 199; ++i) {
      step(fn, lie_step + 1);
      ASSERT_TRUE(log().empty()) << i;
    }
    step(fn, lie_step + 1);
    EXPECT_EQ(motion(), 22u);
    EXPECT_EQ(u8_at(469), lie_step + 2);
    psp_store_u16(ACTOR + 188, 1);
    step(fn, lie_step + 2);
    EXPECT_TRUE(log().empty());
    psp_store_u16(ACTOR + 188, 0);
    step(fn, lie_step + 2);
    EXPECT_EQ(fns(), std::vector<u32>{END01});
    EXPECT_EQ(u8_at(469), lie_step + 3);
    step(fn, lie_step + 3);
    EXPECT_TRUE(log().empty());
  }
  // 1021 means motion 21 is showing, so it isn't restarted, yet the ground byte is still cleared
  // and the action begun. The neighbouring id 1020 must start it.
  psp_store_u8(ACTOR + 640, 2);
  psp_store_u16(ACTOR + 804, 1021);
  step(gt::fam2_lie_down_timed::address, 0);
  EXPECT_EQ(fns(), std::vector<u32>{BEGIN});
  EXPECT_EQ(u8_at(640), 0u);
  psp_store_u16(ACTOR + 804, 1020);
  step(gt::fam2_lie_down_timed::address, 0);
  EXPECT_EQ(fns(), (std::vector<u32>{MOTION, BEGIN}));
  EXPECT_EQ(motion(), 21u);
}

TEST_F(Family2Group4Test, DownedStatesLieForTheTimerHoldingTheReactionClass) {
  for (const bool gauge : {true, false}) {
    SCOPED_TRACE(gauge);
    const u32 fn = gauge ? u32{gt::fam2_downed_gauge2::address} : u32{gt::fam2_downed_then_action_4_7::address};
    psp_store_u8(ACTOR + 640, 2);
    // With motion 14 showing, the handler skips motion 21 and goes straight to lying at step 2.
    psp_store_u16(ACTOR + 804, 1014);
    step(fn, 0);
    std::vector<u32> first = {MOTION, BEGIN};
    if (gauge) first.push_back(gt::actor_gauge2_end::address);
    first.push_back(CLASS);
    EXPECT_EQ(fns(), first);
    EXPECT_EQ(motion(), 16u);
    EXPECT_EQ(u8_at(469), 2u);
    EXPECT_EQ(u8_at(1315), 1u);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(log().back().a1, 4u);
    // Any other motion takes the longer way, through motion 21 and step 1.
    psp_store_u16(ACTOR + 804, 0);
    step(fn, 0);
    EXPECT_EQ(motion(), 21u);
    EXPECT_EQ(u8_at(469), 1u);
    psp_store_u16(ACTOR + 188, 1);
    step(fn, 1);
    EXPECT_EQ(fns(), std::vector<u32>{CLASS});
    psp_store_u16(ACTOR + 188, 0);
    step(fn, 1);
    EXPECT_EQ(fns(), (std::vector<u32>{CLASS, MOTION}));
    EXPECT_EQ(motion(), 16u);
    // A timer of 2 gives one frame that only lies (2 to 1) and one that ends the state (1 to 0).
    // The class and effect calls come first in both.
    psp_store_u32(ACTOR + 1044, 2);
    step(fn, 2);
    EXPECT_EQ(fns(), (std::vector<u32>{CLASS, EFFECT}));
    EXPECT_EQ(log()[1].a1, 2u);
    step(fn, 2);
    std::vector<u32> end = {CLASS, EFFECT};
    if (gauge) {
      end.push_back(MOTION);
      end.push_back(gt::actor_gauge2_raise_threshold::address);
    } else {
      end.push_back(SETTER);
    }
    EXPECT_EQ(fns(), end);
    EXPECT_EQ(u8_at(469), 3u);
    if (!gauge) {
      EXPECT_EQ(log().back().a1, 4u);
      EXPECT_EQ(log().back().a2, 7u);
      EXPECT_EQ(log().back().a3, 4u);
    } else {
      EXPECT_EQ(motion(), 22u);
    }
    // At step 3 the variants wait on different things: the gauge one on the end of motion 22, the
    // other on the controlled byte. Each pair of values lets just one of them act, and the second
    // pair swaps which.
    psp_store_u8(ACTOR + 1755, 0);
    psp_store_u16(ACTOR + 188, 0);
    step(fn, 3);
    EXPECT_EQ(fns(), gauge ? std::vector<u32>{END01} : std::vector<u32>{});
    psp_store_u8(ACTOR + 1755, 1);
    psp_store_u16(ACTOR + 188, 1);
    step(fn, 3);
    EXPECT_EQ(fns(), gauge ? std::vector<u32>{} : std::vector<u32>{SETTER});
    step(fn, 4);
    EXPECT_TRUE(log().empty());
  }
}

}  // namespace
