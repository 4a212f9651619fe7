// The em14 group-1 handlers: the approaches with and without a target, the hand-over to 0/2,
// the closing motion, the table-driven turn and the immediate end.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em14.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em14/globals.h"

namespace {

namespace em = game::em14;
namespace gt = game::game_task;
namespace eb = game::eboot;

using monster_test::MONSTER;
constexpr u32 VTABLE = 0x08D10000, CHANGE = 0x08D50000;
using V = std::vector<std::string>;

// Replaces the routines the handlers call with fakes that check their arguments and append a line
// to the order log, so each test compares the exact sequence of calls one handler call makes. The
// fakes change no step, so a step that moves was stored by the handler itself.
class Em14Group1ActionsTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em14::kit_register_module, VTABLE, CHANGE);
    // Logs the request as "request 0/2 1": a1 and a2 are the action pair, a3 the mode.
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      std::ostringstream s;
      s << "request " << reg(R_A1) << "/" << reg(R_A2) << " " << reg(R_A3);
      order.push_back(s.str());
    });
    // The step is read at the moment of the call, so "motion 17 @1" also proves that step 1 was
    // stored before the motion was set.
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      order.push_back("motion " + std::to_string(reg(R_A1)) + " @" + std::to_string(step()));
    });
    fake_fn(gt::actor_turn_toward_target_smoothed::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 64u);
      EXPECT_EQ(reg(R_A2), 1u);
      order.push_back("turn");
      reg(R_V0) = arrived;
    });
    fake_fn(em::em14_frame60_ready_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back("ready?");
      reg(R_V0) = ready;
    });
    // As with the motions, "@2" shows that the step had already advanced when action 0/1 was
    // entered.
    fake_fn(em::em14_enter_action_0_1::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back("end @" + std::to_string(step()));
    });
    fake_fn(gt::actor_turn_with_motion_b::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), EM14_TURN_RECORD);
      order.push_back("turn begin");
    });
    // The turn handler compares only the low byte of this result with 1, so turned = 0x100 still
    // counts as turning.
    fake_fn(gt::actor_turn_with_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), EM14_TURN_RECORD);
      order.push_back("turn step");
      reg(R_V0) = turned;
    });
    fake_fn(eb::actor_flags_clear::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0x20000u);
      order.push_back("clear17");
    });
  }


  // Clears the log first, so the result covers this one call alone; step, timer and flags carry
  // over from the call before.
  V run(u32 f) {
    order.clear();
    reg(R_A0) = MONSTER;
    call(f);
    return order;
  }

  V order;
  u32 arrived = 0, ready = 0, turned = 0;
};

// Walks each approach through its whole life with a target present: start, turning, hand-over,
// arrival and, where there is one, the closing motion.
TEST_F(Em14Group1ActionsTest, ApproachesWithATarget) {
  const struct {
    u32 f, record;
    bool handover, closing;
  } cases[] = {{em::em14_act_approach_motion3::address, 3, false, false},
               {em::em14_act_approach_motion17::address, 17, true, false},
               {em::em14_act_approach_motion17_then_100::address, 17, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f);
    set_step(0);
    // Start values that make the clearing visible: ground goes from 4 to 0, and 0x43 loses bit 1
    // to become 0x41.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 4);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x43);
    EXPECT_EQ(run(c.f), V{"motion " + std::to_string(c.record) + " @1"});
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x41u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 1);
    // A timer of 1 would run out on the first count, so staying in step 1 below proves that the
    // target branch leaves it alone.
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
    arrived = 0x100;  // low byte 0: still going
    ready = 0;
    EXPECT_EQ(run(c.f), c.handover ? (V{"turn", "ready?"}) : V{"turn"});
    ready = 1;
    // The request does not advance the step; the handler stays in step 1 and goes on turning.
    EXPECT_EQ(run(c.f), c.handover ? (V{"turn", "ready?", "request 0/2 1"}) : V{"turn"});
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 1u);  // not counted with a target
    arrived = 1;
    // On arrival the ready test is skipped even though ready is still 1, and step 2 is stored
    // before the closing motion or the end.
    EXPECT_EQ(run(c.f), c.closing ? (V{"turn", "motion 100 @2"}) : (V{"turn", "end @2"}));
    // With layer 0 marked as running, the closing variant waits in step 2; the other two have
    // already ended and do nothing in that step.
    psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 1);
    EXPECT_EQ(run(c.f), V{});
    psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 0);
    EXPECT_EQ(run(c.f), c.closing ? V{"end @3"} : V{});
    EXPECT_EQ(run(c.f), V{});
  }
}

TEST_F(Em14Group1ActionsTest, ApproachesWithoutATargetCount) {
  const struct {
    u32 f;
    bool closing;
  } cases[] = {{em::em14_act_approach_motion3::address, false},
               {em::em14_act_approach_motion17::address, false},
               {em::em14_act_approach_motion17_then_100::address, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f);
    set_step(1);
    psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 0);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 3);
    // Ready is set, yet no "ready?" line may appear: without a target there is no hand-over to
    // 0/2.
    ready = 1;
    // The timer goes 3, 2, 1, 0: two silent calls, then the third reaches 0 and finishes.
    EXPECT_EQ(run(c.f), V{});
    EXPECT_EQ(run(c.f), V{});
    EXPECT_EQ(run(c.f), c.closing ? V{"motion 100 @2"} : V{"end @2"});
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0u);
    // 0xFFFFFFF0 is -16 as a signed value, so a count already below zero must finish at once
    // instead of running on for billions of calls.
    for (u32 t : {1u, 0xFFFFFFF0u}) {
      set_step(1);
      psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t);
      EXPECT_EQ(run(c.f), c.closing ? V{"motion 100 @2"} : V{"end @2"}) << t;
    }
  }
}

TEST_F(Em14Group1ActionsTest, TurnWithTable) {
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x43);
  EXPECT_EQ(run(em::em14_act_turn_with_table::address), V{"turn begin"});
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x41u);
  turned = 0x100;
  EXPECT_EQ(run(em::em14_act_turn_with_table::address), V{"turn step"});
  turned = 1;
  // Step 2 is stored first, then the flag is cleared, then action 0/1 entered; step 2 has no
  // branch, so the next call is silent.
  EXPECT_EQ(run(em::em14_act_turn_with_table::address), (V{"turn step", "clear17", "end @2"}));
  EXPECT_EQ(run(em::em14_act_turn_with_table::address), V{});
}

// The handler neither reads nor stores the step, so even 9, which the other handlers do not use,
// comes back unchanged in the log.
TEST_F(Em14Group1ActionsTest, ToZeroOneEndsEveryCall) {
  for (u32 s : {0u, 1u, 9u}) {
    set_step(s);
    EXPECT_EQ(run(em::em14_act_to_0_1::address), V{"end @" + std::to_string(s)});
  }
}

}  // namespace
