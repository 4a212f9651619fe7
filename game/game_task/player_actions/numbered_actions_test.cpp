// The action-number dispatcher and its seven actions: the ride on a created actor, the motion
// sequences and the grounded actions with their countdown and put-back.
#include <gtest/gtest.h>

#include "game/game_task/player_actions/player_actions_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

using Log = std::vector<std::string>;

// Guest addresses for the objects the actions reach. The fakes compare KEY_SLOTS, CREATOR and
// PLAYER_MANAGER with the arguments they receive, while the tests also read and write fields of
// ACTOR.
constexpr u32 KEY_SLOTS = 0x08C3E000;
constexpr u32 CREATOR = 0x08C3F000;
constexpr u32 ACTOR = 0x08C48000;
constexpr u32 PLAYER_MANAGER = 0x08C4A000;

// Each routine the actions call is replaced by a fake that appends a line to log, so comparing log
// with a list checks the calls, their arguments and their order together. The expectations take
// log to hold the calls of the latest tick alone.
class NumberedTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    // The dispatcher finds its case through a table of code addresses in guest memory, so entry i
    // must hold the case for action number i.
    const u32 cases[7] = {gt::psp_func_09A90FBC::address, gt::psp_func_09A90FCC::address,
                          gt::psp_func_09A90FDC::address, gt::psp_func_09A90FEC::address,
                          gt::psp_func_09A90FFC::address, gt::psp_func_09A9100C::address,
                          gt::psp_func_09A9101C::address};
    for (u32 i = 0; i < 7; ++i) psp_store_u32(NUMBER_CASES + 4 * i, cases[i]);
    // These three words are global pointers. The fakes log a 1 when the first argument equals the
    // stored value, which shows that the pointer was loaded and not the address of the global
    // passed on.
    psp_store_u32(0x09A4F0D0, KEY_SLOTS);
    psp_store_u32(0x09C121B0, CREATOR);
    psp_store_u32(0x09A4F0C4, PLAYER_MANAGER);
    fake_fn(eb::record_halfword2_word4_match::address, [this] {
      log.push_back("key_slots " + num(kit::reg(R_A0) == KEY_SLOTS) + " " + num(kit::reg(R_A1)));
      kit::reg(R_V0) = available;
    });
    fake_fn(gt::task_create_actor_from_record::address, [this] {
      const u32 r = kit::reg(R_A1);
      log.push_back("create " + num(kit::reg(R_A0) == CREATOR) + " " + num(kit::reg(R_A2)));
      // The record is copied during the call because it lies on the guest stack and is gone once
      // the action returns. The word at +4 goes last, to be compared with record_stack.
      record = {psp_load_u16(r), psp_load_u16(r + 2), psp_load_u32(r + 28), psp_load_u32(r + 32),
                psp_load_u32(r + 36), psp_load_u32(r + 40), psp_load_u16(r + 44), psp_load_u16(r + 48),
                psp_load_u16(r + 50), psp_load_u32(r + 4)};
      // An equal value at +4 shows that the action leaves this word of the record unwritten.
      record_stack = GuestTest::stack_pattern(r + 4);
      kit::reg(R_V0) = created;
    });
    fake_fn(eb::camera_request_1_unless_12::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), CAMERA);
      log.push_back("camera1");
    });
    fake_fn(eb::camera_request_2_once::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), CAMERA);
      log.push_back("camera2");
    });
    fake_fn(eb::model_joint_position_get::address, [this] {
      log.push_back("joint " + num(kit::reg(R_A1) - PC) + " " + num(kit::reg(R_A2)));
      // Writes 7, 8 and 9 through the destination pointer, so a test can tell which component
      // landed where. The log holds the destination as an offset from PC.
      for (u32 i = 0; i < 3; ++i) psp_store_float(kit::reg(R_A1) + 4 * i, 7.0f + static_cast<f32>(i));
    });
    logged(gt::object_reset_1556::address, "reset_1556", {});
    logged(gs::managed_object_attach_joint::address, "attach", {R_A1});
    fake_fn(gs::entity_sound_request::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("sound " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3) - PC) + " " +
                    num(kit::reg(R_T0)) + " " + num(kit::reg(R_T1)));
    });
    fake_fn(eb::forward_34740::address, [this] {
      log.push_back("remove " + num(kit::reg(R_A0) == PLAYER_MANAGER) + " " + num(kit::reg(R_A1)));
    });
    fake_fn(eb::object_d0_get::address, [this] {
      log.push_back("release " + num(kit::reg(R_A0) == PLAYER_MANAGER) + " " + num(kit::reg(R_A1)));
    });
    logged(eb::actor_reset_position_from_global::address, "hooks_clear", {});
  }
  std::vector<u32> record;
  u32 record_stack = 0;  // what the dead stack held at the record's word +4
  // The defaults let the ride succeed: a free slot is reported and an actor comes back. A zero in
  // either one sends the action down its fallback path.
  u32 available = 1, created = ACTOR;
};

TEST_F(NumberedTest, DispatchByActionNumber) {
  struct Case {
    u32 number;
    const char* first;  // the first-frame motion of the action the case runs
  };
  // Numbers 0 to 6 each have a case. 7 is the first number past the table and 255 the largest the
  // byte can hold, and both must run nothing.
  const Case CASES[] = {{0, "change 4"},       {1, "motion 222 0 0"}, {2, "motion 407 4 0"}, {3, "motion 623 6 0"},
                        {4, "motion 207 0 0"}, {5, "motion 210 0 0"}, {6, "motion 21 0 0"},  {7, nullptr},
                        {255, nullptr}};
  // With no slot available, action 0 ends in "change 4" on its first frame, so its row needs no
  // actor.
  available = 0;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.number);
    set_step(0);
    psp_store_u8(PC + 665, c.number);
    psp_store_u32(PC + 1556, 0xFFFFFFFF);
    psp_store_u8(PC + 1362, 60);
    tick(gt::player_action_number_dispatch::address);
    // Only bits 0x200 and 0x2 are checked here, since the action that runs may change others in
    // the same word.
    EXPECT_EQ(psp_load_u32(PC + 1556) & 0x202, 0u);
    EXPECT_EQ(psp_load_u8(PC + 1362), 0u);
    if (c.first) {
      EXPECT_TRUE(has(c.first));
      // This holds for action 0 too: the step is set to 1 even when the ride falls back at once.
      EXPECT_EQ(step(), 1u);
    } else {
      // Without a case the dispatcher still does its own clearing: 0xFFFFFFFF without 0x202 is
      // 0xFFFFFDFD, and the step stays 0.
      EXPECT_TRUE(log.empty());
      EXPECT_EQ(step(), 0u);
      EXPECT_EQ(psp_load_u32(PC + 1556), 0xFFFFFDFDu);
    }
  }
}

TEST_F(NumberedTest, RideStartsOnTheCreatedActor) {
  psp_store_u32(PC + 500, 0x13579);
  set_f(512, 1.0f);
  set_f(516, 2.0f);
  set_f(520, 3.0f);
  // The created actor must report kind 18, the kind asked for, or the ride is given up.
  psp_store_u8(ACTOR + 488, 18);
  set_step(0);
  psp_store_u8(PC + 470, 5);
  psp_store_u8(PC + 471, 5);
  tick(gt::player_action_ride_created_actor::address);
  EXPECT_EQ(log, (Log{"key_slots 1 18", "create 1 100", "motion 221 0 0", "camera1"}));
  // In the order the fake copied them: kind 18 and a zero, the whole word from +500 (0x13579 does
  // not fit 16 bits), the position 1, 2, 3 as float bits, then 0xFFFF and 100 twice.
  const std::vector<u32> expected{18, 0, 0x13579, 0x3F800000, 0x40000000, 0x40400000, 0xFFFF, 100, 100,
                                  record_stack};  // the other bytes keep the stack's
  EXPECT_EQ(record, expected);
  // The link goes both ways: the actor stores the player's index and the player stores the actor's
  // address at +1376.
  EXPECT_EQ(psp_load_u32(ACTOR + 1972), LOCAL_INDEX);
  EXPECT_EQ(psp_load_u16(ACTOR + 1198), 255u);
  EXPECT_EQ(psp_load_u32(PC + 1376), ACTOR);
  EXPECT_EQ(psp_load_u8(PC + 470), 0u);
  EXPECT_EQ(psp_load_u8(PC + 471), 0u);
  for (u32 off : {698u, 862u}) EXPECT_EQ(psp_load_u16(PC + off), 10u);
  EXPECT_EQ(psp_load_u8(PC + 630), 10u);
  // For a remote player the same calls are made except the camera request, which belongs to the
  // local player.
  make_remote();
  set_step(0);
  tick(gt::player_action_ride_created_actor::address);
  EXPECT_EQ(log, (Log{"key_slots 1 18", "create 1 100", "motion 221 0 0"}));
}

TEST_F(NumberedTest, RideFailuresFallBackToAction4) {
  struct Case {
    u32 available, created, kind;
    Log log;
    u32 link;
  };
  // The three ways to fail, in the order they are met: no slot, no actor, an actor of the wrong
  // kind. In the last one the link at +1376 is already written and stays.
  const Case CASES[] = {
      {0, ACTOR, 18, {"key_slots 1 18", "change 4"}, 0},
      {1, 0, 18, {"key_slots 1 18", "create 1 100", "change 4"}, 0},
      {1, ACTOR, 5, {"key_slots 1 18", "create 1 100", "change 4"}, ACTOR},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind * 10 + c.available);
    available = c.available;
    created = c.created;
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_u32(PC + 1376, 0);
    record.clear();
    set_step(0);
    reg(R_S0) = 18;  // the caller's s0 is not the kind
    tick(gt::player_action_ride_created_actor::address);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(psp_load_u32(PC + 1376), c.link);
  }
}

TEST_F(NumberedTest, RideFollowsTheActorsJoint29AndYaw) {
  set_step(1);
  // A zero link on a later frame leads to action 4 before any joint is read.
  psp_store_u32(PC + 1376, 0);
  tick(gt::player_action_ride_created_actor::address);
  EXPECT_EQ(log, Log{"change 4"});
  psp_store_u32(PC + 1376, ACTOR);
  // A value above 16 bits separates the two copies: +500 takes the whole word, +800 only the low
  // half, 0xFEDC.
  psp_store_u32(ACTOR + 500, 0x1FEDC);
  psp_store_u16(ACTOR + 804, 1002);
  tick(gt::player_action_ride_created_actor::address);
  EXPECT_EQ(log, Log{"joint 512 29"});
  EXPECT_EQ(f(512), 7.0f);
  EXPECT_EQ(f(520), 9.0f);
  EXPECT_EQ(psp_load_u32(PC + 500), 0x1FEDCu);
  EXPECT_EQ(psp_load_u16(PC + 800), 0xFEDCu);
  // Motion code 1003 on the actor ends the ride with a request, while 1002 does not. The player is
  // still moved to the joint first in that frame.
  psp_store_u16(ACTOR + 804, 1003);
  tick(gt::player_action_ride_created_actor::address);
  EXPECT_EQ(log, (Log{"joint 512 29", "request 4 1 2"}));
}

TEST_F(NumberedTest, SinkToTheGround) {
  set_step(0);
  tick(gt::player_action_sink_to_ground::address);
  EXPECT_EQ(log, Log{"motion 222 0 0"});
  EXPECT_EQ(psp_load_u8(PC + 640), 2u);
  EXPECT_EQ(psp_load_u8(PC + 630), 10u);
  set_f(716, 50.0f);
  struct Case {
    f32 frame, y, y_after;
  };
  // Ground height is 50. Before frame 28 the height is only kept from going below it, so 40
  // becomes 50. From frame 28 on it also drops 4 a frame: 60 gives 56, and 52 would give 48 but
  // stops at 50.
  const Case CASES[] = {{27.0f, 60.0f, 60.0f}, {27.0f, 40.0f, 50.0f}, {28.0f, 60.0f, 56.0f}, {28.0f, 52.0f, 50.0f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.y);
    at_frame(c.frame);
    set_f(516, c.y);
    // Zeroed before each tick, so the 10 read afterwards shows that the byte is written on every
    // frame and not just at set-up.
    psp_store_u8(PC + 630, 0);
    tick(gt::player_action_sink_to_ground::address);
    EXPECT_EQ(f(516), c.y_after);
    EXPECT_EQ(psp_load_u8(PC + 630), 10u);
    EXPECT_EQ(step(), 1u);
  }
  // The frame test still runs on the frame the motion ends, then motion 209 starts and both bytes
  // set at the start go back to 0.
  motion_running(false);
  tick(gt::player_action_sink_to_ground::address);
  EXPECT_EQ(log, (Log{"reached 28", "motion 209 0 70"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(PC + 640), 0u);
  EXPECT_EQ(psp_load_u8(PC + 630), 0u);
  tick(gt::player_action_sink_to_ground::address);
  EXPECT_EQ(log, Log{"motion 216 0 0"});
  EXPECT_EQ(step(), 3u);
  motion_running(true);
  tick(gt::player_action_sink_to_ground::address);
  EXPECT_TRUE(log.empty());
  motion_running(false);
  tick(gt::player_action_sink_to_ground::address);
  EXPECT_EQ(log, Log{"change 6"});
  EXPECT_EQ(psp_load_u16(PC + 698), 10u);
  EXPECT_EQ(psp_load_u16(PC + 862), 10u);
}

TEST_F(NumberedTest, Motion407ReleasesTheAttachment) {
  // The attach call depends on a non-zero halfword at +4408, which is 0 afterwards in either case.
  for (u32 attached : {0u, 3u}) {
    SCOPED_TRACE(attached);
    set_step(0);
    psp_store_u16(PC + 4408, attached);
    psp_store_u32(PC + 1556, 0x1);
    psp_store_u32(PC + 1040, 0xF);
    psp_store_u32(PC + 1012, 9);
    tick(gt::player_action_motion_407::address);
    Log expected{"anim 0 0 0", "motion 407 4 0"};
    if (attached) expected.push_back("attach 4");
    EXPECT_EQ(log, expected);
    EXPECT_EQ(psp_load_u16(PC + 4408), 0u);
    // Bit 0x2000 is added and bit 0x1 kept. In the next word only bit 0x8 goes, 0xF becoming 0x7.
    EXPECT_EQ(psp_load_u32(PC + 1556), 0x2001u);
    EXPECT_EQ(psp_load_u32(PC + 1040), 0x7u);
    EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
  }
  motion_running(false);
  tick(gt::player_action_motion_407::address);
  EXPECT_EQ(log, Log{"change 4"});
}

TEST_F(NumberedTest, Motion207Or216) {
  // Only code 209 selects motion 216. A character already in 216 gets 207, like one in 208.
  for (u32 code : {209u, 208u, 216u}) {
    SCOPED_TRACE(code);
    set_step(0);
    // The previous round left the motion ended, so it has to run again before the set-up frame.
    motion_running(true);
    psp_store_u16(PC + 804, code);
    psp_store_u32(PC + 1012, 5);
    tick(gt::player_action_motion_207_or_216::address);
    EXPECT_EQ(log, (Log{"anim 0 0 0", code == 209 ? "motion 216 0 0" : "motion 207 0 0"}));
    EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
    EXPECT_EQ(psp_load_u16(PC + 862), 4u);
    tick(gt::player_action_motion_207_or_216::address);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(psp_load_u16(PC + 862), 4u);
    motion_running(false);
    tick(gt::player_action_motion_207_or_216::address);
    EXPECT_EQ(log, Log{"change 4"});
    // The halfword at +862 is held at 4 while the motion plays and becomes 150 on the frame it
    // ends.
    EXPECT_EQ(psp_load_u16(PC + 862), 150u);
  }
}

TEST_F(NumberedTest, GroundedPrologueEveryFrame) {
  for (u32 address : {u32{gt::player_action_grounded_623::address}, u32{gt::player_action_grounded_wait_210::address},
                      u32{gt::player_action_grounded_wait_21::address}}) {
    for (u32 s : {0u, 1u, 3u}) {
      SCOPED_TRACE(address + s);
      set_step(s);
      // A countdown of 100 cannot run out within the single tick of each round, so no step change
      // caused by it disturbs the checks.
      psp_store_u32(PC + 1044, 100);
      psp_store_u32(PC + 1556, 0xFFFFFFFF);
      psp_store_u8(PC + 1362, 9);
      set_f(516, 80.0f);
      set_f(716, 12.5f);
      tick(address);
      // Only the first two entries are fixed. What follows them depends on the action and the
      // step.
      EXPECT_EQ(log[0], "reset_1556");
      EXPECT_EQ(log[1], "flags_clear 0x80000");
      EXPECT_EQ(psp_load_u32(PC + 1556), 0xFFFFFDFDu);
      EXPECT_EQ(psp_load_u8(PC + 1362), 0u);
      // The height goes straight from 80 to the ground value 12.5 in one frame, unlike the sinking
      // action with its 4 a frame.
      EXPECT_EQ(f(516), 12.5f);
      EXPECT_EQ(psp_load_u16(PC + 698), 10u);
      EXPECT_EQ(psp_load_u16(PC + 862), 10u);
    }
  }
}

TEST_F(NumberedTest, GroundedFirstFrames) {
  struct Case {
    u32 address;
    bool local;
    u32 attached;
    Log log;
    u32 countdown;
  };
  const Log PROLOGUE{"reset_1556", "flags_clear 0x80000", "anim 0 0 0"};
  const Case CASES[] = {
      {gt::player_action_grounded_623::address, true, 0,
       {"motion 623 6 0", "flags_clear 2", "flags_clear 32768", "camera2"}, 77},
      {gt::player_action_grounded_623::address, true, 1,
       {"motion 623 6 0", "flags_clear 2", "flags_clear 32768", "attach 4", "camera2"}, 77},
      {gt::player_action_grounded_623::address, false, 0, {"motion 623 6 0", "flags_clear 2", "flags_clear 32768"}, 77},
      {gt::player_action_grounded_wait_210::address, true, 1,
       {"motion 210 0 0", "timer_update 0", "sound 34 0 512 1 0", "flags_clear 2", "flags_clear 32768", "attach 4"},
       300},
      {gt::player_action_grounded_wait_21::address, false, 0, {"motion 21 0 0", "flags_clear 2", "flags_clear 32768"},
       300},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.address + c.attached);
    // Whether the character is the local player's is decided by comparing this index with
    // LOCAL_INDEX, so one more makes it another player's.
    psp_store_u16(PC + 486, c.local ? LOCAL_INDEX : LOCAL_INDEX + 1);
    set_step(0);
    psp_store_u16(PC + 4408, c.attached);
    psp_store_u32(PC + 1040, 0xFF);
    psp_store_u32(PC + 1012, 5);
    // 77 shows who writes the countdown: the two waiting actions replace it with 300, and 623
    // leaves it alone.
    psp_store_u32(PC + 1044, 77);
    tick(c.address);
    Log expected = PROLOGUE;
    expected.insert(expected.end(), c.log.begin(), c.log.end());
    EXPECT_EQ(log, expected);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u32(PC + 1040), 0xF7u);
    EXPECT_EQ(psp_load_u32(PC + 1044), c.countdown);
    // Only 623 clears the word at +1012. The waiting actions leave the 5 in place.
    EXPECT_EQ(psp_load_u32(PC + 1012), c.address == gt::player_action_grounded_623::address ? 0u : 5u);
    EXPECT_EQ(psp_load_u16(PC + 4408), 0u);
  }
  set_step(1);
  tick(gt::player_action_grounded_623::address);
  EXPECT_EQ(log.size(), 2u);  // the prologue only
  EXPECT_EQ(step(), 1u);
}

TEST_F(NumberedTest, Wait210CountsDownThenPutsAnotherPlayersCharacterBack) {
  make_remote();
  // The index has a non-zero high byte to tell the two calls apart: remove gets the low byte, 5,
  // and release the whole halfword, 0x0105 = 261.
  psp_store_u16(PC + 486, 0x0105);
  set_step(1);
  psp_store_u32(PC + 1044, 300);
  // 299 ticks bring the countdown from 300 to 1 with the step unchanged. The 300th reaches 0 and
  // sets step 2, and the put-back waits for the tick after that.
  for (u32 k = 1; k < 300; ++k) tick(gt::player_action_grounded_wait_210::address);
  EXPECT_EQ(step(), 1u);
  tick(gt::player_action_grounded_wait_210::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log.size(), 2u);
  tick(gt::player_action_grounded_wait_210::address);
  EXPECT_EQ(log, (Log{"reset_1556", "flags_clear 0x80000", "remove 1 5", "release 1 261", "hooks_clear"}));
  // With the local player's index the same step makes only the two prologue calls, so the local
  // character is not removed.
  psp_store_u16(PC + 486, LOCAL_INDEX);
  tick(gt::player_action_grounded_wait_210::address);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(NumberedTest, Wait21MotionEndAndCountdownInOneFrame) {
  make_remote();
  set_step(1);
  // The first tick leaves 1. On the second the motion's end and the countdown's end fall in the
  // same frame, and both step changes must happen.
  psp_store_u32(PC + 1044, 2);
  tick(gt::player_action_grounded_wait_21::address);
  EXPECT_EQ(step(), 1u);
  motion_running(false);
  tick(gt::player_action_grounded_wait_21::address);
  EXPECT_EQ(log.back(), "motion 5 4 144");
  EXPECT_EQ(step(), 3u);  // 1 -> 2 by the motion's end, -> 3 by the countdown
  tick(gt::player_action_grounded_wait_21::address);
  EXPECT_EQ(log.back(), "hooks_clear");
  set_step(1);
  // Now the motion ends first: 5 becomes 4 and the step goes to 2 only. Three more ticks leave 1,
  // and the fourth reaches 0 and sets step 3.
  psp_store_u32(PC + 1044, 5);
  tick(gt::player_action_grounded_wait_21::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 4u);
  motion_running(true);
  for (u32 k = 1; k <= 3; ++k) tick(gt::player_action_grounded_wait_21::address);
  EXPECT_EQ(step(), 2u);
  tick(gt::player_action_grounded_wait_21::address);
  EXPECT_EQ(step(), 3u);
}

}  // namespace
