// The em17 timed handlers: the random wait on kind row 1 and the hit-point recovery.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/em17.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em17;
namespace gt = game::game_task;

using monster_test::MONSTER;
// The handler reaches the action change through the monster's vtable instead of a named symbol, so
// the test gives it a table and a target address of its own. A call that lands on CHANGE has come
// through that lookup.
constexpr u32 VTABLE = 0x08C10000, CHANGE = 0x08C20000;
constexpr u32 END = em::em17_end_action::address, MOTION = gt::actor_set_motion::address,
              PARAMS = gt::actor_load_kind_params::address, MARKER = gt::actor_set_byte_975::address,
              ADD_HP = gt::actor_add_hp_clamped::address, CLEAR = gt::actor_clear_byte_1350::address;

// One logged call with its a1 to a3; a0 is left out because push checks it against MONSTER. The
// defaulted comparison lets a test compare a whole log at once, so a missing, extra or reordered
// call fails.
struct Call {
  u32 fn, a1, a2, a3;
  bool operator==(const Call&) const = default;
};
using Log = std::vector<Call>;

// Replaces the routines the two handlers call with fakes that log their arguments, then runs one
// handler update at a time from a chosen step. Steps can be tested in isolation because run writes
// the step byte itself, while the timer, hit points and control byte stay in the monster's memory
// from one run to the next. The log holds the calls of the latest run only.
class Em17TimedActionsTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em17::kit_register_module, VTABLE, CHANGE);
    // The handlers load only a0 for END and CLEAR, so the log gets zeros; a1 to a3 would hold
    // whatever was left there. MARKER, PARAMS and ADD_HP log a1 alone for the same reason.
    fake_fn(END, [this] { push(END, 0, 0, 0); });
    fake_fn(CLEAR, [this] { push(CLEAR, 0, 0, 0); });
    fake_fn(MARKER, [this] { push(MARKER, reg(R_A1), 0, 0); });
    fake_fn(PARAMS, [this] { push(PARAMS, reg(R_A1), 0, 0); });
    fake_fn(ADD_HP, [this] { push(ADD_HP, reg(R_A1), 0, 0); });
    fake_fn(MOTION, [this] {
      push(MOTION, reg(R_A1), reg(R_A2), reg(R_A3));
      // Read at the moment of the call, because the motion-starting bit has to be cleared before
      // actor_set_motion runs. A check after the handler returned could not tell the order.
      flags_at_motion = psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS);
    });
    fake_fn(CHANGE, [this] { push(CHANGE, reg(R_A1), reg(R_A2), reg(R_A3)); });
  }
  void push(u32 fn, u32 a1, u32 a2, u32 a3) {
    EXPECT_EQ(reg(R_A0), MONSTER);
    // both handlers set the held mark before any step work (the marker call comes first)
    if (fn != MARKER) { EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u); }
    log.push_back({fn, a1, a2, a3});
  }
  // The mark is zeroed first, so finding 2 afterwards proves that this update wrote it, even in a
  // step that makes no calls.
  void run(u32 handler, u32 step) {
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, step);
    reg(R_A0) = MONSTER;
    call(handler);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
  }
  void control(u32 c) { psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c); }
  // Signed, as the handler's own test for a timer of 0 or less is.
  s32 timer() const { return static_cast<s32>(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER)); }
  Log log;
  u32 flags_at_motion = 0;
};

TEST_F(Em17TimedActionsTest, RandomWaitOnKindRow1) {
  const u32 h = em::em17_action_random_wait::address;
  // The wait is (seed & 3) x 300, so seed 3 gives 900. Seed 0xFFFC has its low two bits clear and
  // gives 0, which shows that the upper bits play no part.
  for (const auto& [seed, wait] : {std::pair{0u, 0}, {1u, 300}, {2u, 600}, {3u, 900}, {0xFFFCu, 0}}) {
    SCOPED_TRACE(seed);
    psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, seed);
    // Bits 1 and 2 are set. Clearing bit 1 must leave 4, so the neighbouring bit is shown to
    // survive.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x6);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    run(h, 0);
    EXPECT_EQ(log, (Log{{MOTION, 107, 0, 0}, {PARAMS, 1, 0, 0}}));
    EXPECT_EQ(flags_at_motion, 4u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(timer(), wait);
    EXPECT_EQ(step(), 1u);
  }
  // A timer of 2 needs two controlled updates: the first leaves 1 and does nothing more, the
  // second reaches 0 and ends the action in that same update.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 2);
  control(0);
  run(h, 1);  // frozen without local control
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(timer(), 2);
  control(1);
  run(h, 1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(timer(), 1);
  run(h, 1);
  EXPECT_EQ(log, (Log{{END, 0, 0, 0}}));
  EXPECT_EQ(timer(), 0);
  EXPECT_EQ(step(), 2u);
  // Step 2 has no branch in the handler, so the action is not ended a second time and the timer
  // stays where it was.
  run(h, 2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(timer(), 0);
}

TEST_F(Em17TimedActionsTest, RecoveryStartsAndWaitsForMotion39) {
  const u32 h = em::em17_action_recover_hp::address;
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  run(h, 0);
  EXPECT_EQ(log, (Log{{MARKER, 2, 0, 0}, {MOTION, 39, 0, 0}, {PARAMS, 1, 0, 0}}));
  EXPECT_EQ(flags_at_motion, 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(timer(), 1800);
  EXPECT_EQ(step(), 1u);
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 1);
  run(h, 1);
  EXPECT_EQ(log, (Log{{MARKER, 2, 0, 0}}));
  EXPECT_EQ(step(), 1u);
  // Every bit except bit 0 is set. The handler must still move on, as bit 0 alone holds step 1.
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 0xFFFE);
  run(h, 1);
  EXPECT_EQ(log, (Log{{MARKER, 2, 0, 0}, {MOTION, 34, 0, 0}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 1800);  // the count starts in step 2
}

TEST_F(Em17TimedActionsTest, RecoveryHitPointsThenHandOver) {
  const u32 h = em::em17_action_recover_hp::address;
  // Below the maximum the amount is 1, otherwise it is the maximum itself, also for 120 of 100.
  // The negative rows need sign extension: -5 is stored as 0xFFFB, which read unsigned would not
  // be below 3. With -1 against -3 the maximum goes out as 0xFFFFFFFD.
  const struct {
    s32 hp, max;
    u32 amount;
  } cases[] = {{10, 100, 1}, {99, 100, 1}, {100, 100, 100}, {120, 100, 100}, {-5, 3, 1}, {-1, -3, 0xFFFFFFFD}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hp << "/" << c.max);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, static_cast<u32>(c.hp) & 0xFFFF);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, static_cast<u32>(c.max) & 0xFFFF);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 5);
    run(h, 2);
    EXPECT_EQ(log, (Log{{MARKER, 2, 0, 0}, {ADD_HP, c.amount, 0, 0}}));
    EXPECT_EQ(timer(), 4);
    EXPECT_EQ(step(), 2u);
  }
  // the last update: the hit points first, then the end and the request
  psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, 5);
  psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, 9);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  // The first request, made as the timer runs out, does not depend on control. Only the repeats in
  // step 3 do.
  control(0);
  run(h, 2);
  EXPECT_EQ(log, (Log{{MARKER, 2, 0, 0}, {ADD_HP, 1, 0, 0}, {CLEAR, 0, 0, 0}, {CHANGE, 0, 23, 4}}));
  EXPECT_EQ(timer(), 0);
  EXPECT_EQ(step(), 3u);
  run(h, 3);  // dropped while not controlled: asked for again once control comes back
  EXPECT_EQ(log, (Log{{MARKER, 2, 0, 0}}));
  control(1);
  // Step 3 never advances itself, so the request is repeated on each controlled update until
  // something else changes the action.
  run(h, 3);
  EXPECT_EQ(log, (Log{{MARKER, 2, 0, 0}, {CHANGE, 0, 23, 4}}));
  EXPECT_EQ(step(), 3u);
  // Past the last step the marker and the held mark are still written, since both come before the
  // step is looked at.
  run(h, 4);
  EXPECT_EQ(log, (Log{{MARKER, 2, 0, 0}}));
}

}  // namespace
