// The em17 hold-and-hand-over handlers: their marks, waits, requests and repeat steps.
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
// Runs each hold handler one update at a time against logging fakes and checks what that update
// did. A test picks the step, timer, layer flags and control byte, calls the handler, then
// compares the ordered call log and the monster's bytes in guest memory. Guest memory carries over
// from one run to the next, while the log covers a single update, so the order of runs within a
// test matters. The step is passed in on every run, and the handler's own advance is checked
// separately through step().
constexpr u32 VTABLE = 0x08C10000, CHANGE = 0x08C20000;
constexpr u32 EFFECT = em::em17_periodic_effect::address, MOTION = gt::actor_set_motion::address,
              PARAMS = gt::actor_load_kind_params::address, MARKER = gt::actor_set_byte_975::address,
              EMIT = gt::actor_emit_object_and_sound::address;

// One service call, identified by the guest address of the function. Arguments a fake does not
// track are logged as 0, so whole entries can be compared; a0 is left out because push checks it.
struct Call {
  u32 fn, a1, a2, a3;
  bool operator==(const Call&) const = default;
};
using Log = std::vector<Call>;

class Em17HoldActionsTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em17::kit_register_module, VTABLE, CHANGE);
    fake_fn(EFFECT, [this] { push(EFFECT, 0, 0, 0); });
    fake_fn(MARKER, [this] { push(MARKER, reg(R_A1), 0, 0); });
    fake_fn(PARAMS, [this] { push(PARAMS, reg(R_A1), 0, 0); });
    fake_fn(EMIT, [this] { push(EMIT, reg(R_A1), reg(R_A2), 0); });
    // The flags are sampled inside the fake because the motion-starting bit has to be cleared
    // before the motion is set; a look after the handler returns could not tell the order.
    fake_fn(MOTION, [this] {
      push(MOTION, reg(R_A1), reg(R_A2), reg(R_A3));
      flags_at_motion = psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS);
    });
    // The request is only recorded: the fake leaves the action and step bytes alone, so the test
    // can go on to the repeat step. The gauge byte is sampled here to show its value at the moment
    // of the request.
    fake_fn(CHANGE, [this] {
      push(CHANGE, reg(R_A1), reg(R_A2), reg(R_A3));
      gauge_at_change = psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT);
    });
  }
  void push(u32 fn, u32 a1, u32 a2, u32 a3) {
    EXPECT_EQ(reg(R_A0), MONSTER);
    log.push_back({fn, a1, a2, a3});
  }
  // The four mark bytes are filled with 9 first, a value no handler here writes, so a 2 or 5 found
  // afterwards was stored during this update and a remaining 9 means the handler did not touch the
  // byte.
  void run(u32 handler, u32 step) {
    log.clear();
    for (u32 f : {GAME_ACTOR_GAUGE_EVENT, GAME_ACTOR_SLOPE_HOLD, GAME_ACTOR_ENTRY_REFUSED, GAME_ACTOR_SPECIAL_DOWN}) {
      psp_store_u8(MONSTER + f, 9);
    }
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, step);
    reg(R_A0) = MONSTER;
    call(handler);
  }
  void control(u32 c) { psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c); }
  u32 byte(u32 f) const { return psp_load_u8(MONSTER + f); }
  // Read as signed because a wait entered at 0 counts down to -1.
  s32 timer() const { return static_cast<s32>(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER)); }
  Log log;
  u32 flags_at_motion = 0, gauge_at_change = 0;
};

// Takes head by value, so a shared prefix such as the marker call can be extended again and again
// without changing.
Log with(Log head, const Log& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

TEST_F(Em17HoldActionsTest, Motion38Then34ThenTimerThenRequest) {
  for (const auto& [h, index] : {std::pair{u32{em::em17_action_motion38_34_timed_0_24::address}, 24u},
                                 {u32{em::em17_action_motion38_34_timed_0_28::address}, 28u}}) {
    SCOPED_TRACE(index);
    const Log first{{MARKER, 2, 0, 0}};
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x2);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    // Set before step 0 because this handler never loads the timer itself; the count must survive
    // steps 0 and 1.
    set_timer(2);
    run(h, 0);
    EXPECT_EQ(log, with(first, {{MOTION, 38, 0, 0}, {PARAMS, 1, 0, 0}}));
    EXPECT_EQ(flags_at_motion, 0u);
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 2u);
    EXPECT_EQ(step(), 1u);
    psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 1);
    run(h, 1);  // the timer does not run while motion 38 plays
    EXPECT_EQ(log, first);
    EXPECT_EQ(timer(), 2);
    psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 0);
    run(h, 1);
    EXPECT_EQ(log, with(first, {{MOTION, 34, 0, 0}}));
    EXPECT_EQ(step(), 2u);
    // From 2 the first count leaves 1 and the wait goes on; the second leaves 0, which advances
    // the step and sends the request in the same update.
    run(h, 2);
    EXPECT_EQ(log, first);
    EXPECT_EQ(timer(), 1);
    run(h, 2);
    EXPECT_EQ(log, with(first, {{CHANGE, 0, index, 4}}));
    EXPECT_EQ(step(), 3u);
    control(0);
    run(h, 3);
    EXPECT_EQ(log, first);
    EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 2u);
    control(1);
    run(h, 3);
    EXPECT_EQ(log, with(first, {{CHANGE, 0, index, 4}}));
    // No branch matches step 4, so only the marks made ahead of the step dispatch remain and the
    // timer stays at 0.
    run(h, 4);
    EXPECT_EQ(log, first);
    EXPECT_EQ(timer(), 0);
  }
}

TEST_F(Em17HoldActionsTest, Motion107Holds) {
  const Log first{{MARKER, 3, 0, 0}};
  const Log entry = with(first, {{MOTION, 107, 0, 0}, {PARAMS, 1, 0, 0}});
  const auto marks = [this] {
    EXPECT_EQ(byte(GAME_ACTOR_SLOPE_HOLD), 2u);
    EXPECT_EQ(byte(GAME_ACTOR_ENTRY_REFUSED), 2u);
    EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 2u);
  };
  {
    const u32 h = em::em17_action_motion107_timed_0_12::address;
    psp_store_u8(MONSTER + GAME_ACTOR_FRAME_MARK, 1);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xA);
    run(h, 0);
    EXPECT_EQ(log, entry);
    // Only bit 1 is cleared: 0xA becomes 0x8.
    EXPECT_EQ(flags_at_motion, 0x8u);
    EXPECT_EQ(timer(), 5400);
    EXPECT_EQ(byte(GAME_ACTOR_FRAME_MARK), 1u);  // only the two-timer hold clears it
    marks();
    // Replaces the 5,400 loaded on entry so that the wait ends on the second update.
    set_timer(2);
    run(h, 1);
    EXPECT_EQ(log, first);
    run(h, 1);
    EXPECT_EQ(log, with(first, {{CHANGE, 0, 12, 4}}));
    EXPECT_EQ(step(), 2u);
    control(0);
    run(h, 2);
    EXPECT_EQ(log, first);
    control(1);
    run(h, 2);
    EXPECT_EQ(log, with(first, {{CHANGE, 0, 12, 4}}));
    marks();
    run(h, 3);
    EXPECT_EQ(log, first);
    marks();
  }
  {
    const u32 h = em::em17_action_motion107_two_timers_0_12::address;
    psp_store_u8(MONSTER + GAME_ACTOR_FRAME_MARK, 1);
    run(h, 0);
    EXPECT_EQ(log, entry);
    EXPECT_EQ(timer(), 600);
    EXPECT_EQ(byte(GAME_ACTOR_FRAME_MARK), 0u);
    marks();
    // Set again to show that the clearing belongs to step 0 alone.
    psp_store_u8(MONSTER + GAME_ACTOR_FRAME_MARK, 1);
    // 1 counts to 0, so this update both advances to step 2 and loads the second wait, without a
    // request.
    set_timer(1);
    run(h, 1);
    EXPECT_EQ(log, first);
    EXPECT_EQ(timer(), 5400);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(byte(GAME_ACTOR_FRAME_MARK), 1u);
    set_timer(0);  // 0 or less ends the wait on its first update
    run(h, 2);
    EXPECT_EQ(log, with(first, {{CHANGE, 0, 12, 4}}));
    EXPECT_EQ(timer(), -1);
    EXPECT_EQ(step(), 3u);
    control(0);
    run(h, 3);
    EXPECT_EQ(log, first);
    control(1);
    run(h, 3);
    EXPECT_EQ(log, with(first, {{CHANGE, 0, 12, 4}}));
    run(h, 4);
    EXPECT_EQ(log, first);
    marks();
  }
}

TEST_F(Em17HoldActionsTest, EmitMotion37ThenAction0_25) {
  const u32 h = em::em17_action_emit_motion37_0_25::address;
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  run(h, 0);
  // The emission gets the address of the position inside the monster, not a copy of the
  // coordinates.
  EXPECT_EQ(log, (Log{{MOTION, 37, 0, 0}, {PARAMS, 0, 0, 0}, {EMIT, MONSTER + GAME_ACTOR_POSITION, 0, 0}}));
  EXPECT_EQ(flags_at_motion, 0x2u);  // kept
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 2u);
  EXPECT_EQ(step(), 1u);
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 1);
  run(h, 1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 2u);
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 0);
  run(h, 1);
  EXPECT_EQ(log, (Log{{CHANGE, 0, 25, 4}}));
  // The mark is stored at the start of step 1 and zeroed again before the request goes out, so the
  // action change sees 0.
  EXPECT_EQ(gauge_at_change, 0u);
  EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 0u);
  EXPECT_EQ(step(), 2u);
  control(0);
  run(h, 2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 9u);  // no mark after the motion wait
  control(1);
  run(h, 2);
  EXPECT_EQ(log, (Log{{CHANGE, 0, 25, 4}}));
  run(h, 3);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em17HoldActionsTest, Motion97HoldsWithPeriodicEffect) {
  for (const auto& [h, index] : {std::pair{u32{em::em17_action_motion97_timed_4_19::address}, 19u},
                                 {u32{em::em17_action_motion97_timed_4_20::address}, 20u}}) {
    SCOPED_TRACE(index);
    const Log first{{MARKER, 2, 0, 0}};
    // The effect call comes after the step dispatch, so it closes the log on every update, even
    // behind a request or when no step matches.
    const Log last{{EFFECT, 0, 0, 0}};
    const auto marks = [this] {
      EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 5u);
      EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 2u);
    };
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x3);
    set_timer(1);
    run(h, 0);
    EXPECT_EQ(log, with(with(first, {{MOTION, 97, 0, 0}, {PARAMS, 1, 0, 0}}), last));
    EXPECT_EQ(flags_at_motion, 0x1u);
    // Step 0 neither loads nor counts the timer, so the requester's 1 is still whole.
    EXPECT_EQ(timer(), 1);
    marks();
    set_timer(2);
    run(h, 1);
    EXPECT_EQ(log, with(first, last));
    run(h, 1);
    EXPECT_EQ(log, with(with(first, {{CHANGE, 4, index, 3}}), last));
    EXPECT_EQ(step(), 2u);
    control(0);
    run(h, 2);
    EXPECT_EQ(log, with(first, last));
    control(1);
    run(h, 2);
    EXPECT_EQ(log, with(with(first, {{CHANGE, 4, index, 3}}), last));
    run(h, 3);
    EXPECT_EQ(log, with(first, last));
    marks();
  }
}

}  // namespace
