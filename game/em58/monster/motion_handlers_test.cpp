// Motion-then-next-action handlers: the shared step machine of each member, its end condition
// and ending, the repeated mode-4 request, and the group-0 dispatch.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em58/em58_monster.h"

namespace {

namespace em = game::em58;
namespace gt = game::game_task;

// These three are guest addresses for records the test lays out itself. The monster's first word
// points to the table at VTABLE, as SetUp stores it.
constexpr u32 MONSTER = 0x08C00000;
constexpr u32 VTABLE = 0x08C20000;
// Nothing is stored at this address; a fake answers there. The table slot at VTABLE + 136 holds
// it, so a handler that calls through the monster's table lands in the fake.
constexpr u32 CHANGE_REQUEST = 0x08C30000;

// Holds a1, a2 and a3 of a change request in that order, so a test can compare it with a handler's
// expected ending.
struct Request { u32 group, id, mode; };

// Runs one handler at a time on a bare monster and logs what it asked for. The step byte in guest
// memory carries the state between runs, so a test sets it, calls run, then reads the step and the
// logs. The logs grow until a test clears them.
class MotionHandlersTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(em::kit_register_module);
    psp_store_u32(MONSTER, VTABLE);
    psp_store_u32(VTABLE + 136, CHANGE_REQUEST);
    fake_fn(CHANGE_REQUEST, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      requests.push_back({guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]});
      // A marker value: EnterAction20 looks for 0x77 in v0 to show that the request's result is
      // passed on.
      guest_regs.r[R_V0] = 0x77;
    });
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      motions.push_back(guest_regs.r[R_A1]);
    });
    // Action 0, 1 can also be entered by this direct call. Logging it as the same 0, 1, 0 request
    // lets the tests ignore which way was taken.
    fake_fn(em::em58_enter_action_0_1::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      requests.push_back({0, 1, 0});
    });
  }
  void run(u32 address) {
    reg(R_A0) = MONSTER;
    call(address);
  }
  void set_step(u8 s) { psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, s); }
  u8 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  // The two values differ in bit 0 alone. The high bits stay set, so a handler that tested the
  // whole word would take 0xF000 as still playing.
  void playing(bool on) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, on ? 0xF001 : 0xF000); }
  std::vector<Request> requests;
  std::vector<u32> motions;
};

// The stance is the ground byte expected after step 0, and repeats says whether step 2 sends the
// ending again.
struct Member { u32 address; u8 stance; u32 record; Request ending; bool repeats; };

// These four end on the motion alone. The handlers of motions 20 and 14 use a counter and have
// their own tests.
const Member MOTION_MEMBERS[] = {
    {em::em58_motion1_then_action_0_1::address, 0, 1, {0, 1, 0}, false},
    {em::em58_motion21_then_action_0_4::address, 0, 21, {0, 4, 4}, true},
    {em::em58_motion7_then_action_0_1::address, 0, 7, {0, 1, 0}, false},
    {em::em58_motion1_then_action_2_0::address, 2, 1, {2, 0, 0}, false},
};

TEST_F(MotionHandlersTest, StepZeroStartsTheMotion) {
  for (const Member& m : MOTION_MEMBERS) {
    SCOPED_TRACE(m.record);
    motions.clear();
    set_step(0);
    // 0xFF must become 0xFD, so bit 1 is cleared and the others kept. The 7 below matches no
    // stance, which makes the store visible.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 7);
    run(m.address);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), m.stance);
    EXPECT_EQ(motions, std::vector<u32>{m.record});
  }
  EXPECT_TRUE(requests.empty());
}

TEST_F(MotionHandlersTest, StepOneWaitsForTheMotionThenEnds) {
  for (const Member& m : MOTION_MEMBERS) {
    SCOPED_TRACE(m.record);
    requests.clear();
    set_step(1);
    playing(true);
    run(m.address);
    EXPECT_EQ(step(), 1u);
    EXPECT_TRUE(requests.empty());
    playing(false);
    run(m.address);
    EXPECT_EQ(step(), 2u);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].group, m.ending.group);
    EXPECT_EQ(requests[0].id, m.ending.id);
    EXPECT_EQ(requests[0].mode, m.ending.mode);
  }
}

TEST_F(MotionHandlersTest, StepTwoRepeatsOnlyModeFourWhileControlled) {
  // Three of the six end with mode 4, and those repeat the request when the controlled byte is 1.
  // Step 3 must stay as it is.
  const Member all[] = {
      MOTION_MEMBERS[0], MOTION_MEMBERS[1], MOTION_MEMBERS[2], MOTION_MEMBERS[3],
      {em::em58_motion20_then_action_0_3::address, 0, 20, {0, 3, 4}, true},
      {em::em58_motion14_then_action_2_18::address, 2, 14, {2, 18, 4}, true}};
  for (const Member& m : all) {
    SCOPED_TRACE(m.record);
    for (u8 controlled : {0, 1}) {
      requests.clear();
      set_step(2);
      psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, controlled);
      run(m.address);
      EXPECT_EQ(step(), 2u);
      const bool want = controlled && m.repeats;
      ASSERT_EQ(requests.size(), want ? 1u : 0u);
      if (want) {
        EXPECT_EQ(requests[0].group, m.ending.group);
        EXPECT_EQ(requests[0].id, m.ending.id);
        EXPECT_EQ(requests[0].mode, 4u);
      }
    }
    set_step(3);
    run(m.address);
    EXPECT_EQ(step(), 3u);
  }
  EXPECT_TRUE(motions.empty());
}

TEST_F(MotionHandlersTest, Action02CountsDownWhateverTheMotion) {
  set_step(0);
  run(em::em58_motion20_then_action_0_3::address);
  EXPECT_EQ(motions, std::vector<u32>{20});
  // The timer goes 3, 2, 1 with the motion stopped and no request, then reaches 0 and ends while
  // the motion plays.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 3);
  playing(false);
  run(em::em58_motion20_then_action_0_3::address);
  run(em::em58_motion20_then_action_0_3::address);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 1u);
  EXPECT_TRUE(requests.empty());
  playing(true);
  run(em::em58_motion20_then_action_0_3::address);
  EXPECT_EQ(step(), 2u);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].id, 3u);
  EXPECT_EQ(requests[0].mode, 4u);
  // One run gives 0, -1 and, read as signed, -17. Each ends the step, so the end condition is zero
  // or less.
  for (u32 start : {1u, 0u, 0xFFFFFFF0u}) {
    SCOPED_TRACE(start);
    set_step(1);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, start);
    run(em::em58_motion20_then_action_0_3::address);
    EXPECT_EQ(step(), 2u);
  }
}

TEST_F(MotionHandlersTest, Action21CountsDownOnlyAfterTheMotion) {
  set_step(0);
  run(em::em58_motion14_then_action_2_18::address);
  EXPECT_EQ(motions, std::vector<u32>{14});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  // The count stays at 2 while the motion plays, then goes to 1 and to 0, where the step ends.
  psp_store_u8(MONSTER + EM58_MONSTER_COUNTDOWN, 2);
  playing(true);
  run(em::em58_motion14_then_action_2_18::address);
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_COUNTDOWN), 2u);
  playing(false);
  run(em::em58_motion14_then_action_2_18::address);
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_COUNTDOWN), 1u);
  EXPECT_EQ(step(), 1u);
  run(em::em58_motion14_then_action_2_18::address);
  EXPECT_EQ(step(), 2u);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].group, 2u);
  EXPECT_EQ(requests[0].id, 18u);
  // The byte is signed too: 0xF0 is -16 and ends at once, while 0x7F below is 127 and keeps
  // waiting.
  for (u8 start : {1, 0, 0xF0}) {
    SCOPED_TRACE(int(start));
    set_step(1);
    psp_store_u8(MONSTER + EM58_MONSTER_COUNTDOWN, start);
    run(em::em58_motion14_then_action_2_18::address);
    EXPECT_EQ(step(), 2u);
  }
  set_step(1);
  psp_store_u8(MONSTER + EM58_MONSTER_COUNTDOWN, 0x7F);
  run(em::em58_motion14_then_action_2_18::address);
  EXPECT_EQ(step(), 1u);
}

TEST_F(MotionHandlersTest, Action03MarksEveryFrame) {
  // Step 3 is included because the marks must be written whatever the step.
  for (u8 s : {0, 1, 2, 3}) {
    SCOPED_TRACE(int(s));
    set_step(s);
    playing(true);
    psp_store_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT, 0);
    psp_store_u8(MONSTER + GAME_ACTOR_FRAME_MARK, 0);
    run(em::em58_motion21_then_action_0_4::address);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 5u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 5u);
  }
}

TEST_F(MotionHandlersTest, EnterAction20) {
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x3);
  psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.5f);
  run(em::em58_enter_action_2_0::address);
  EXPECT_EQ(reg(R_V0), 0x77u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].group, 2u);
  EXPECT_EQ(requests[0].id, 0u);
  EXPECT_EQ(requests[0].mode, 0u);
}

TEST_F(MotionHandlersTest, NopDoesNothing) {
  psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 0);
  run(em::em58_action_nop::address);
  EXPECT_EQ(step(), 0u);
  EXPECT_TRUE(motions.empty());
}

TEST_F(MotionHandlersTest, GroupZeroDispatch) {
  // Indexed by action number; the entry for 0 is never read, since 0 and 5 to 7 must start no
  // motion.
  const u32 records[] = {0, 1, 20, 21, 7};
  for (u8 id = 0; id < 8; ++id) {
    SCOPED_TRACE(int(id));
    motions.clear();
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, id);
    run(em::em58_group0_run::address);
    if (id >= 1 && id <= 4) {
      EXPECT_EQ(motions, std::vector<u32>{records[id]});
    } else {
      EXPECT_TRUE(motions.empty());
      EXPECT_EQ(step(), 0u);
    }
  }
}

}  // namespace
