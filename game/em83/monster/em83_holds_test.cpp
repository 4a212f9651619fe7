// The em83 loop-hold action through its step table, and the four timed hold actions.
#include "game/em83/monster/em83_handler_test_fixture.h"

#include "game_records/em83/globals.h"

namespace {

using namespace em83_test;
namespace em = game::em83;
namespace gs = game::game_sub;
namespace gt = game::game_task;

// Calls the hold actions one frame at a time and compares the log of that single call with the
// expected one. A test picks the step, the timer, whether the motion is running and whether a
// change is permitted, then checks the calls made and the fields left behind. The loop hold jumps
// through a table in guest memory, which the fixture fills from this array in step order; the four
// timed holds branch on the step byte directly. State carries over between calls within a test, so
// the order of the lines matters.
constexpr u32 LOOP_STEPS[] = {em::psp_func_09D236E8::address, em::psp_func_09D237B0::address,
                              em::psp_func_09D237FC::address, em::psp_func_09D238AC::address,
                              em::psp_func_09D23900::address, em::psp_func_09D23984::address};

class Em83HoldsTest : public Em83HandlerTest {
 protected:
  // The base set-up comes first, since it registers the module and prepares the monster that the
  // fakes and stores below rely on.
  void SetUp() override {
    Em83HandlerTest::SetUp();
    fake_common();
    // The handler loads its jump target from this table for steps 0 to 5, so each entry must be in
    // place before the first loop-hold call.
    for (u32 k = 0; k < 6; ++k) psp_store_u32(EM83_LOOP_HOLD_STEPS + 4 * k, LOOP_STEPS[k]);
    // Sizes travel in the float registers, so they are checked here; the log holds just the three
    // integer arguments.
    fake_fn(gs::spawn_class18::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(guest_regs.f[12], 150.0f);
      EXPECT_EQ(guest_regs.f[13], 3.0f);
      log.push_back("obj18(" + arg(reg(R_A1)) + "," + arg(reg(R_A2)) + "," + arg(reg(R_A3)) + ")");
    });
    fake_fn(gt::actor_emit_object_and_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), 0u);
      log.push_back("emit");
    });
    log_fn(gt::kind_scaled_behaviour_call::address, "periodic", 1);
    // With all eight low bits set, clearing the flag of value 2 shows up as 0xFD, and an untouched
    // word stays 0xFF.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  }
  // The loop hold uses this byte as its finished flag: step 1 clears it, step 2 sets it when the
  // count runs out and leaves once it is nonzero.
  u32 flag471() { return psp_load_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER); }
};

TEST_F(Em83HoldsTest, LoopHoldStart) {
  struct Case {
    u32 a1;
    Log want;
    u32 timer;
  };
  // Half of this length is added to the frame count for the timed object: 40 / 2 + 90 = 110, the
  // last number in the obj18 entries.
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_END, 40.0f);
  // The low bit picks the motion, 74 for even and 69 for odd. Variants 0 and 1 store a count of 3
  // loops, 2 and 3 keep the preset frames and spawn the object, and 4 does neither.
  const Case cases[] = {
      {0, {"begin()", "motion(74,0,0)"}, 3},
      {1, {"begin()", "motion(69,0,0)"}, 3},
      {2, {"begin()", "motion(74,0,0)", "obj18(1,34,110)", "emit"}, 90},
      {0x10003, {"begin()", "motion(69,0,0)", "obj18(1,34,110)", "emit"}, 90},  // the low half counts
      {4, {"begin()", "motion(74,0,0)"}, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a1);
    // Reset for each case because the loop variants overwrite the timer with 3.
    set_timer(90);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    EXPECT_EQ(run_at(em::em83_loop_hold_action::address, 0, c.a1), c.want);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(timer(), c.timer);
    EXPECT_EQ(collision(), 0xFDu);
  }
  // The timer is read as signed, so the sum is 20 - 10 = 10; step 0 itself does not count it down.
  set_timer(0xFFFFFFF6u);  // -10: 40 / 2 - 10
  EXPECT_EQ(run_at(em::em83_loop_hold_action::address, 0, 2), (Log{"begin()", "motion(74,0,0)", "obj18(1,34,10)", "emit"}));
  // Steps from 6 up return before the table is read, so not even the begin call is logged.
  EXPECT_EQ(run_at(em::em83_loop_hold_action::address, 6, 2), Log{});
  EXPECT_EQ(run_at(em::em83_loop_hold_action::address, 0xFF, 2), Log{});
}

TEST_F(Em83HoldsTest, LoopHoldByLoops) {
  const u32 variants[] = {0, 1};
  for (u32 v : variants) {
    SCOPED_TRACE(v);
    running(true);
    EXPECT_EQ(run_at(em::em83_loop_hold_action::address, 1, v), Log{});
    running(false);
    // A leftover 9 proves that entering the hold clears the finished flag; left set, it would end
    // the hold on its first frame.
    psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 9);
    EXPECT_EQ(run_at(em::em83_loop_hold_action::address, 1, v), Log{v ? "motion(70,0,0)" : "motion(75,0,0)"});
    EXPECT_EQ(flag471(), 0u);
    set_timer(3);
    // A running frame leaves the count alone and an ended one takes 1 off: 3, 2, 1, 0. The exit
    // motion comes in the same call that reaches 0.
    for (u32 loop = 1; loop <= 3; ++loop) {
      running(true);
      EXPECT_EQ(run_at(em::em83_loop_hold_action::address, 2, v), Log{});
      EXPECT_EQ(timer(), 4 - loop);
      running(false);
      EXPECT_EQ(run_at(em::em83_loop_hold_action::address, 2, v), loop < 3 ? Log{} : Log{v ? "motion(129,0,0)" : "motion(128,0,0)"});
      EXPECT_EQ(timer(), 3 - loop);
    }
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(flag471(), 1u);
    // Any leftover count must be zeroed as the second exit starts.
    set_timer(5);
    EXPECT_EQ(run_at(em::em83_loop_hold_action::address, 3, v), Log{v ? "motion(71,0,0)" : "motion(124,0,0)"});
    EXPECT_EQ(timer(), 0u);
    EXPECT_EQ(step(), 4u);
    // This pair is copied to the last-action fields when the second exit ends, not while it still
    // runs.
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, 2);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 9);
    running(true);
    EXPECT_EQ(run_at(em::em83_loop_hold_action::address, 4, v), Log{});
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_GROUP), 0u);
    running(false);
    EXPECT_EQ(run_at(em::em83_loop_hold_action::address, 4, v), Log{"end(0)"});
    // The loop variants finish through the end routine and leave the step alone; the frame
    // variants move to step 5 instead.
    EXPECT_EQ(step(), 4u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_GROUP), 2u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_SUBACTION), 9u);
    // Cleared so that the next variant's check during the running motion starts from 0 again.
    psp_store_u8(MONSTER + GAME_ACTOR_LAST_GROUP, 0);
  }
}

TEST_F(Em83HoldsTest, LoopHoldByFrames) {
  const u32 variants[] = {2, 3};
  for (u32 v : variants) {
    SCOPED_TRACE(v);
    // The previous variant leaves this flag at 1, which would end the hold on the first frame.
    psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 0);
    set_timer(2);
    // The motion never ends during this hold, which shows that the frame variants count calls and
    // ignore loops.
    running(true);
    EXPECT_EQ(run_at(em::em83_loop_hold_action::address, 2, v), Log{});
    EXPECT_EQ(timer(), 1u);
    EXPECT_EQ(run_at(em::em83_loop_hold_action::address, 2, v), Log{v == 3 ? "motion(129,0,0)" : "motion(128,0,0)"});
    EXPECT_EQ(timer(), 0u);
    EXPECT_EQ(step(), 3u);
    running(false);
    EXPECT_EQ(run_at(em::em83_loop_hold_action::address, 4, v), Log{"vchange(0,22,4)"});
    EXPECT_EQ(step(), 5u);
    // The change was already asked for on entering step 5; from then on it is repeated just on
    // frames where it is permitted.
    controlled(0);
    EXPECT_EQ(run_at(em::em83_loop_hold_action::address, 5, v), Log{});
    controlled(1);
    EXPECT_EQ(run_at(em::em83_loop_hold_action::address, 5, v), Log{"vchange(0,22,4)"});
  }
  // The finished flag is read on every hold frame, counted or not.
  psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 1);
  // The motion is still running, so the loop count is not touched and stays 50; the preset flag
  // alone triggers the exit.
  set_timer(50);
  running(true);
  EXPECT_EQ(run_at(em::em83_loop_hold_action::address, 2, 0), Log{"motion(128,0,0)"});
  EXPECT_EQ(timer(), 50u);
}

TEST_F(Em83HoldsTest, TimedHoldA) {
  EXPECT_EQ(run_at(em::em83_timed_hold_action_a::address, 0), (Log{"b975(4)", "motion(75,0,0)", "stance(0,0)", "begin()"}));
  EXPECT_EQ(collision(), 0xFDu);
  running(false);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_a::address, 1), (Log{"b975(4)", "motion(128,0,0)"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_a::address, 2), (Log{"b975(4)", "motion(138,0,0)"}));
  EXPECT_EQ(step(), 3u);
  // While the motion runs, step 1 does nothing beyond the byte write that opens each call.
  running(true);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_a::address, 1), Log{"b975(4)"});
  set_timer(2);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_a::address, 3), (Log{"b975(4)", "periodic(2)"}));
  // Here the change comes before the periodic call, but in step 4 the periodic call comes first.
  // The log comparison pins both orders.
  EXPECT_EQ(run_at(em::em83_timed_hold_action_a::address, 3), (Log{"b975(4)", "vchange(4,21,3)", "periodic(2)"}));
  EXPECT_EQ(step(), 4u);
  controlled(0);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_a::address, 4), (Log{"b975(4)", "periodic(2)"}));
  controlled(1);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_a::address, 4), (Log{"b975(4)", "periodic(2)", "vchange(4,21,3)"}));
  // A step past the last one still writes the byte, but makes neither the periodic call nor a
  // change.
  EXPECT_EQ(run_at(em::em83_timed_hold_action_a::address, 5), Log{"b975(4)"});
}

TEST_F(Em83HoldsTest, TimedHoldB) {
  EXPECT_EQ(run_at(em::em83_timed_hold_action_b::address, 0), (Log{"b975(4)", "stance(0,0)", "begin()", "motion(76,0,0)", "periodic(2)"}));
  EXPECT_EQ(collision(), 0xFDu);
  // The count is lowered before it is tested as signed, so 0 becomes -1 and runs out at once; the
  // timer is left at 0xFFFFFFFF.
  set_timer(0);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_b::address, 1), (Log{"b975(4)", "vchange(0,20,4)", "periodic(2)"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 0xFFFFFFFFu);
  controlled(0);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_b::address, 2), (Log{"b975(4)", "periodic(2)"}));
  controlled(1);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_b::address, 2), (Log{"b975(4)", "vchange(0,20,4)", "periodic(2)"}));
  set_timer(3);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_b::address, 1), (Log{"b975(4)", "periodic(2)"}));
  // Unlike hold A, the periodic call sits outside the step branches, so it runs even for an
  // unknown step.
  EXPECT_EQ(run_at(em::em83_timed_hold_action_b::address, 3), (Log{"b975(4)", "periodic(2)"}));
}

TEST_F(Em83HoldsTest, TimedHoldC) {
  psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 0);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_c::address, 0), Log{"motion(96,0,0)"});
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 5u);
  // This hold does not clear the collision flag, so the word keeps its 0xFF.
  EXPECT_EQ(collision(), 0xFFu);
  // This hold counts in a halfword of its own, not in the step timer. The three calls take it 3,
  // 2, 1, 0, and the middle one also restarts the ended motion without pausing the count.
  psp_store_u16(MONSTER + GAME_ACTOR_SLOT_SOURCE, 3);
  running(true);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_c::address, 1), Log{});
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SLOT_SOURCE), 2u);
  running(false);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_c::address, 1), Log{"motion(96,0,0)"});
  running(true);
  psp_store_u8(MONSTER + GAME_ACTOR_REACTION_1521, 7);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_c::address, 1), (Log{"motion(96,0,0)", "vchange(2,23,4)"}));
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SLOT_SOURCE), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_REACTION_1521), 0u);
  EXPECT_EQ(step(), 2u);
  // The test uses the wide result, -32769, which is not above zero. Narrowed first, it would be
  // 0x7FFF, or 32767, and the hold would go on.
  psp_store_u16(MONSTER + GAME_ACTOR_SLOT_SOURCE, 0x8000);  // -32768: runs out too
  EXPECT_EQ(run_at(em::em83_timed_hold_action_c::address, 1), (Log{"motion(96,0,0)", "vchange(2,23,4)"}));
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SLOT_SOURCE), 0x7FFFu);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_c::address, 2), Log{});  // running
  running(false);
  controlled(0);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_c::address, 2), Log{});
  // Step 2 needs both the motion's end and the permission; the two calls before this each lacked
  // one of them.
  controlled(1);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_c::address, 2), (Log{"motion(96,0,0)", "vchange(2,23,4)"}));
  // The value 5 is stored before the step is looked at, so even step 3 restores it.
  psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 0);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_c::address, 3), Log{});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 5u);
}

TEST_F(Em83HoldsTest, TimedHoldD) {
  psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 7);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_d::address, 0), (Log{"b975(3)", "begin()", "motion(95,0,0)"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 50u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 0u);
  EXPECT_EQ(collision(), 0xFDu);
  struct Case {
    u32 before, after;
  };
  // The floor raises values below 5 and leaves larger ones. The byte is compared unsigned: 0xFF
  // stays 255, where a signed reading of -1 would be raised to 5.
  const Case cases[] = {{50, 50}, {4, 5}, {5, 5}, {0, 5}, {0xFF, 0xFF}};
  for (const Case& c : cases) {
    psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, c.before);
    running(true);
    EXPECT_EQ(run_at(em::em83_timed_hold_action_d::address, 1), Log{"b975(3)"});
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), c.after);
    // Stored again because step 1 may have raised it; step 2 has to apply the floor by itself.
    psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, c.before);
    controlled(0);
    EXPECT_EQ(run_at(em::em83_timed_hold_action_d::address, 2), Log{"b975(3)"});
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), c.after);
  }
  running(false);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_d::address, 1), (Log{"b975(3)", "vchange(4,13,3)"}));
  EXPECT_EQ(step(), 2u);
  controlled(1);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_d::address, 2), (Log{"b975(3)", "vchange(4,13,3)"}));
  // The floor belongs to steps 1 and 2, so with step 3 the 0 stays, unlike in hold C.
  psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 0);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_d::address, 3), Log{"b975(3)"});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 0u);
}

}  // namespace
