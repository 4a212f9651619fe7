// The em17 one-motion handlers: their step machines, what each adds, and the immediate end.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em17.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em17;
namespace gt = game::game_task;

constexpr u32 MONSTER = 0x08C00000;

// One recorded call of a faked function: its address and the argument registers after a0, which
// the fake checks on the spot. The defaulted equality lets a test compare a whole update's calls,
// in order, with one expected log.
struct Call {
  u32 fn, a1, a2, a3;
  bool operator==(const Call&) const = default;
};
using Log = std::vector<Call>;

constexpr u32 END = em::em17_end_action::address;
constexpr u32 MOTION = gt::actor_set_motion::address;

class Em17MotionActionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em17::kit_register_module);
    for (u32 fn : {END, MOTION, u32{gt::actor_set_byte_975::address}, u32{gt::actor_set_1604_from_kind::address},
                   u32{gt::actor_load_kind_params::address}, u32{gt::actor_emit_object_and_sound::address}}) {
      // The lambda takes fn by value because the loop variable is gone by the time a handler calls
      // the fake, and one body serves all six functions.
      fake_fn(fn, [this, fn] {
        EXPECT_EQ(reg(R_A0), MONSTER);
        // Registers a function is not given are logged as 0, since the handler leaves old contents
        // in them. For em17_end_action only a0 is set up, so logging a1 would make the comparison
        // depend on leftovers.
        log.push_back({fn, fn == END ? 0 : reg(R_A1), fn == END || fn == gt::actor_set_byte_975::address ||
                                                              fn == gt::actor_set_1604_from_kind::address ||
                                                              fn == gt::actor_load_kind_params::address
                                                          ? 0
                                                          : reg(R_A2),
                       fn == MOTION ? reg(R_A3) : 0});
        // Sampled inside the call, so the tests see the flag word as it stood when the motion was
        // asked for; a bit cleared only afterwards would fail them.
        if (fn == MOTION) flags_at_motion = psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS);
      });
    }
  }
  // One update at the given step and layer-0 running bit.
  void run(u32 handler, u32 step, bool running) {
    // The log holds one update only. The step is written from the argument, so a test can enter
    // any step directly and nothing carries over from the step the previous run left.
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, step);
    // Bit 15 is set in both values and only bit 0 differs. A handler that compared the whole
    // halfword with zero would never see 0x8000 as ended.
    psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, running ? 0x8001 : 0x8000);
    reg(R_A0) = MONSTER;
    call(handler);
  }
  u32 step() const { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  Log log;
  u32 flags_at_motion = 0;
};

TEST_F(Em17MotionActionsTest, OneMotionHandlersStartThenEndWhenLayer0Ends) {
  const struct {
    u32 handler, motion;
    bool keeps_flag;
  } cases[] = {{em::em17_action_motion62::address, 62, true},
               {em::em17_action_motion100::address, 100, false},
               {em::em17_action_motion120::address, 120, false},
               {em::em17_action_motion106::address, 106, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.motion);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    // Bit 1 is set among other set bits, so the expected words show that only it goes: 0xF7 & ~2 =
    // 0xF5 in the low byte. Motion 62 must pass 0xF0F0F0F7 through unchanged.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xF0F0F0F7);
    run(c.handler, 0, true);
    EXPECT_EQ(log, (Log{{MOTION, c.motion, 0, 0}}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(flags_at_motion, c.keeps_flag ? 0xF0F0F0F7u : 0xF0F0F0F5u);
    run(c.handler, 1, true);  // still running
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), 1u);
    run(c.handler, 1, false);
    EXPECT_EQ(log, (Log{{END, 0, 0, 0}}));
    EXPECT_EQ(step(), 2u);
    // Steps above 1 match neither branch of the handler, so an ended layer must not cause a second
    // end call; 255 is the largest value the step byte holds.
    for (const u32 later : {2u, 3u, 255u}) {
      run(c.handler, later, false);
      EXPECT_TRUE(log.empty());
      EXPECT_EQ(step(), later);
    }
  }
}

TEST_F(Em17MotionActionsTest, HoldStartsOnceAndNeverEnds) {
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x7);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  run(em::em17_action_hold_motion121::address, 0, true);
  EXPECT_EQ(log, (Log{{MOTION, 121, 0, 0}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(flags_at_motion, 0x5u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  // The layer is given as ended here, the state that makes the other one-motion handlers call
  // em17_end_action; this one must make no call and leave the step alone.
  for (const u32 s : {1u, 2u}) {
    run(em::em17_action_hold_motion121::address, s, false);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), s);
  }
}

TEST_F(Em17MotionActionsTest, EndAtOnceOnEveryCall) {
  // Step 0 with a running layer must neither start a motion nor wait for one, and the handler
  // itself never writes the step.
  for (const u32 s : {0u, 1u, 2u, 0u}) {
    run(em::em17_action_end_at_once::address, s, true);
    EXPECT_EQ(log, (Log{{END, 0, 0, 0}}));
    EXPECT_EQ(step(), s);
  }
}

TEST_F(Em17MotionActionsTest, Motion80Or81ByBit0AndStepLeftAt1) {
  // Only bit 0 may choose: 0xFFFE has every other bit set and still gives 81, while 0x8003 gives
  // 80 despite its extra bits.
  for (const auto& [seed, motion] : {std::pair{0x0001u, 80u}, {0x0000u, 81u}, {0xFFFEu, 81u}, {0x8003u, 80u}}) {
    SCOPED_TRACE(seed);
    psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, seed);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x2);
    run(em::em17_action_motion80_or_81::address, 0, true);
    EXPECT_EQ(log, (Log{{MOTION, motion, 0, 0}}));
    EXPECT_EQ(flags_at_motion, 0u);
    EXPECT_EQ(step(), 1u);
  }
  run(em::em17_action_motion80_or_81::address, 1, true);
  EXPECT_TRUE(log.empty());
  for (int i = 0; i < 2; ++i) {  // the end is asked for again while the action stays
    run(em::em17_action_motion80_or_81::address, 1, false);
    EXPECT_EQ(log, (Log{{END, 0, 0, 0}}));
    EXPECT_EQ(step(), 1u);
  }
  // The handler does not move to step 2 itself, but if the byte holds 2 it must stay idle.
  run(em::em17_action_motion80_or_81::address, 2, false);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em17MotionActionsTest, KindRow1ForMotion104) {
  const u32 marker = gt::actor_set_byte_975::address, row = gt::actor_set_1604_from_kind::address,
            params = gt::actor_load_kind_params::address;
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x3);
  run(em::em17_action_kind_row1_motion104::address, 0, true);
  // The log fixes the order: marker, motion, then the two row 1 calls, which come after the motion
  // is set.
  EXPECT_EQ(log, (Log{{marker, 3, 0, 0}, {MOTION, 104, 0, 0}, {row, 1, 0, 0}, {params, 1, 0, 0}}));
  EXPECT_EQ(flags_at_motion, 0x1u);
  EXPECT_EQ(step(), 1u);
  run(em::em17_action_kind_row1_motion104::address, 1, true);
  EXPECT_EQ(log, (Log{{marker, 3, 0, 0}}));
  run(em::em17_action_kind_row1_motion104::address, 1, false);
  // Row 0 is put back before em17_end_action is called, so the action is never ended with row 1
  // still loaded.
  EXPECT_EQ(log, (Log{{marker, 3, 0, 0}, {row, 0, 0, 0}, {params, 0, 0, 0}, {END, 0, 0, 0}}));
  EXPECT_EQ(step(), 2u);
  run(em::em17_action_kind_row1_motion104::address, 2, false);  // the marker on every update
  EXPECT_EQ(log, (Log{{marker, 3, 0, 0}}));
}

TEST_F(Em17MotionActionsTest, EmitMotion108EndsOnlyWhileControlled) {
  const u32 emit = gt::actor_emit_object_and_sound::address;
  // Starting values differ from what step 0 must write (9 against 0, 0 against 1), so a missing
  // store shows.
  psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 9);
  psp_store_u8(MONSTER + GAME_ACTOR_FRAME_MARK, 0);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  run(em::em17_action_emit_motion108::address, 0, true);
  EXPECT_EQ(log, (Log{{MOTION, 108, 0, 0}, {emit, MONSTER + GAME_ACTOR_POSITION, 0, 0}}));
  EXPECT_EQ(flags_at_motion, 0u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 2u);
  const struct {
    u32 controlled;
    // Both conditions are needed: an ended layer without control leaves the step at 1, so the end
    // waits for a later update. The value 2 shows that any non-zero control byte counts, not just
    // 1.
    bool running, ends;
  } cases[] = {{0, false, false}, {0, true, false}, {1, true, false}, {1, false, true}, {2, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.controlled << c.running);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c.controlled);
    // Zeroed before each run, so the 2 checked afterwards must have been written by this update,
    // whether or not it ended the action.
    psp_store_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT, 0);
    run(em::em17_action_emit_motion108::address, 1, c.running);
    EXPECT_EQ(log, (c.ends ? Log{{END, 0, 0, 0}} : Log{}));
    EXPECT_EQ(step(), c.ends ? 2u : 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 2u);
  }
  psp_store_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT, 0);
  // At step 2 the handler makes no calls but still writes the lockout, because that store comes
  // before the step is looked at.
  run(em::em17_action_emit_motion108::address, 2, false);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 2u);
}

}  // namespace
