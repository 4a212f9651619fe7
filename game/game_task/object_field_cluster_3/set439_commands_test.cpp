/*
 * Runs the action set's routines against fake callees that record their calls as text lines, then
 * compares the ordered log, the answer in v0 and the character's bytes in memory with tables of
 * expected results. The fixture's members decide what the fakes answer, so a test sets them and
 * the character's fields first, runs one routine, then checks. Since several routines call one
 * another directly, a log can hold lines from an inner routine as well as from the one under test.
 */
#include <cmath>

#include "game/game_task/player_actions/player_actions_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Lines = std::vector<std::string>;

class Set439CommandsTest : public PlayerActionTest {
 protected:
  // The base set-up comes first because the fakes added here build on its memory and log. The
  // lambdas capture the fixture and read its members when called, so a test can change an answer
  // between two runs.
  void SetUp() override {
    PlayerActionTest::SetUp();
    pc_logged(gt::object_reset_4372_and_flag::address, "reset_4372", {});
    logged(gt::cx_object_flag_check::address, "flag_check", {}, [this] { return flag_check; });
    logged(gt::player_evade_input_check::address, "evade", {}, [this] { return evade; });
    // The callers compare v0 with 1, so a stick of 1 picks action 10 and 0 picks 9. The mask check
    // makes a caller that asks about another direction fail.
    fake_fn(gt::player_stick_direction_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      EXPECT_EQ(kit::reg(R_A1), 0x800000u);
      log.push_back("stick");
      kit::reg(R_V0) = stick;
    });
    // Only the kind in a1 reaches the log, which tells the contact call (0) from the stop call
    // (1).
    fake_fn(eb::record_2752_set_from_actor::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), CAMERA);
      EXPECT_EQ(kit::reg(R_A2), PC);
      log.push_back("camera " + num(kit::reg(R_A1)));
    });
    // Leaves no log line; its answer shows up only through the yaw that the turn computes.
    fake_fn(eb::camera_heading_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), CAMERA);
      kit::reg(R_V0) = camera;
    });
  }
  // For routines that take a second argument. The log is emptied first because tests compare it
  // whole.
  void call2(u32 address, u32 a1) {
    log.clear();
    reg(R_A0) = PC;
    reg(R_A1) = a1;
    run(address);
  }
  u32 quest() const { return psp_load_u32(PC + 4380); }

  // The defaults let an action be left with no evade taken, so a test changes only the answers it
  // is about.
  u32 flag_check = 1, evade = 0, stick = 0, camera = 0;
};

TEST_F(Set439CommandsTest, ContactStep) {
  struct Case {
    u32 state, contact, reaction, hold;
    f32 frame;
    u32 answer;
    Lines expected;
    u32 state_after;
  };
  // The first five rows return before the camera call: a nonzero state is already handled, and
  // state 0 needs the contact byte. The stop rows show the rewind: 12.9 - 2 = 10.9 is cut to frame
  // 10, and 1.5 - 2 = -0.5 is cut toward zero to 0. Reaction 4 matches no branch, so the camera
  // call is made but the state stays 0.
  const Case cases[] = {
      {2, 1, 1, 0, 10.0f, 0, {}, 2},
      {7, 1, 1, 0, 10.0f, 0, {}, 7},
      {1, 1, 1, 3, 10.0f, 0, {}, 1},
      {1, 1, 1, 0, 10.0f, 0, {}, 2},
      {0, 0, 1, 0, 10.0f, 0, {}, 0},
      {0, 1, 0, 0, 10.0f, 0, {"camera 0"}, 1},
      {0, 1, 1, 0, 10.0f, 1, {"camera 0", "request 1 24 0"}, 1},
      {0, 1, 2, 0, 12.9f, 0, {"camera 0", "motion 1402 0 10", "camera 1"}, 1},
      {0, 1, 3, 0, 1.5f, 0, {"camera 0", "motion 1402 0 0", "camera 1"}, 1},
      {0, 1, 4, 0, 10.0f, 0, {"camera 0"}, 0},
  };
  for (const Case& c : cases) {
    psp_store_u8(PC + 471, c.state);
    psp_store_u8(PC + 829, c.contact);
    psp_store_u8(PC + 919, c.reaction);
    psp_store_u8(PC + 1368, c.hold);
    // Nonzero start values make the recoil's clearing of +828 and +918 visible; the other rows
    // must keep 5 and 6.
    psp_store_u8(PC + 828, 5);
    psp_store_u8(PC + 918, 6);
    psp_store_u8(PC + 1130, 0);
    psp_store_u16(PC + 804, 1402);
    at_frame(c.frame);
    tick(gt::player_attack_contact_step::address);
    EXPECT_EQ(reg(R_V0), c.answer) << c.state << " " << c.reaction;
    EXPECT_EQ(log, c.expected) << c.state << " " << c.reaction;
    EXPECT_EQ(psp_load_u8(PC + 471), c.state_after);
    EXPECT_EQ(psp_load_u8(PC + 828), c.answer == 1 ? 0u : 5u);
    EXPECT_EQ(psp_load_u8(PC + 918), c.answer == 1 ? 0u : 6u);
    // The rewind mark of 2 needs a stop reaction that was really reached, so the state and contact
    // bytes count too.
    EXPECT_EQ(psp_load_u8(PC + 1130), c.reaction == 2 || c.reaction == 3 ? (c.state == 0 && c.contact ? 2u : 0u) : 0u);
  }
}

TEST_F(Set439CommandsTest, InterruptCheck) {
  struct Case {
    u32 cls, flag, evade_answer, answer;
    Lines expected;
    u32 quest_after;
  };
  // Bit 0x800 is the one cleared, taking 0x1801 to 0x1001, and only once the action may be left.
  // An evade answer of 2 does not block, because the check compares with exactly 1.
  const Case cases[] = {
      {0, 0, 0, 1, {"flag_check"}, 0x1801},
      {0, 1, 1, 1, {"flag_check", "evade"}, 0x1801},
      {0, 1, 0, 0, {"flag_check", "evade", "reset_4372"}, 0x1001},
      {5, 1, 1, 0, {"flag_check", "reset_4372"}, 0x1001},  // class 5 skips the evade check
      {4, 1, 2, 0, {"flag_check", "evade", "reset_4372"}, 0x1001},
  };
  for (const Case& c : cases) {
    flag_check = c.flag;
    evade = c.evade_answer;
    psp_store_u32(PC + 4380, 0x1801);
    call2(gt::player_action_interrupt_check::address, c.cls);
    EXPECT_EQ(reg(R_V0), c.answer) << c.cls;
    EXPECT_EQ(log, c.expected) << c.cls;
    EXPECT_EQ(quest(), c.quest_after);
  }
}

TEST_F(Set439CommandsTest, ComboDispatchByCommandAndClass) {
  struct Case {
    u32 command, cls, stick_answer;
    Lines expected;
  };
  // Command 2 ignores the stick in classes 0 and 1: the stick answers 1 in both rows, yet class 1
  // still requests 9. Class 7 gets past the interrupt check but has no follow-up.
  const Case cases[] = {
      {1, 0, 0, {}},
      {1, 1, 0, {}},
      {1, 2, 0, {"request 1 12 4"}},
      {1, 3, 0, {"request 1 35 4"}},
      {1, 5, 0, {"request 1 12 4"}},
      {2, 0, 1, {"request 1 10 4"}},
      {2, 1, 1, {"request 1 9 4"}},
      {2, 2, 1, {"stick", "request 1 10 4"}},
      {2, 3, 0, {"stick", "request 1 9 4"}},
      {2, 5, 1, {"stick", "request 1 10 4"}},
      {3, 0, 0, {"request 1 20 4"}},
      {3, 5, 0, {"request 1 20 4"}},
      {3, 7, 0, {}},
      {2, 7, 0, {}},
      {0, 2, 0, {}},
      {4, 2, 0, {}},
  };
  for (const Case& c : cases) {
    stick = c.stick_answer;
    psp_store_u32(PC + 4384, c.command);
    psp_store_u32(PC + 4380, 0x800);
    call2(gt::player_combo_dispatch::address, c.cls);
    // The reset appears twice because the interrupt check does it before letting the action go,
    // and the dispatch then does it again.
    Lines want = c.cls == 5 ? Lines{"flag_check", "reset_4372", "reset_4372"}
                            : Lines{"flag_check", "evade", "reset_4372", "reset_4372"};
    want.insert(want.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(log, want) << c.command << " " << c.cls;
    EXPECT_EQ(quest(), 0u);
  }
  // Classes 4 and 6 allow the evade only; an interrupted action leaves +4380 as it was.
  for (const u32 cls : {4u, 6u}) {
    // Command 3 would request 20 in an open class, so the single reset and missing request show
    // that the dispatch returned right after the interrupt check.
    psp_store_u32(PC + 4384, 3);
    call2(gt::player_combo_dispatch::address, cls);
    EXPECT_EQ(log, (Lines{"flag_check", "evade", "reset_4372"})) << cls;
  }
  flag_check = 0;
  psp_store_u32(PC + 4380, 0x800);
  call2(gt::player_combo_dispatch::address, 0);
  EXPECT_EQ(log, Lines{"flag_check"});
  EXPECT_EQ(quest(), 0x800u);
}

TEST_F(Set439CommandsTest, NeutralCommand) {
  struct Case {
    u32 command, pressed, counter, stick_answer;
    Lines expected;
  };
  // The counter is read as signed 16 bits, so 0xFFFF is -1 and fails the minimum of 75. 0xBFFF
  // holds the low 16 bits except 0x4000, so only the button blocks that row. Command 4 has no
  // branch, even with button and counter both met.
  const Case cases[] = {
      {0, 0x4000, 75, 0, {"request 0 28 4"}}, {0, 0x4000, 74, 0, {}},   {0, 0xBFFF, 300, 0, {}},
      {0, 0x4000, 0xFFFF, 0, {}},             {1, 0, 0, 0, {"request 1 11 4"}},
      {2, 0, 0, 1, {"stick", "request 1 10 4"}}, {2, 0, 0, 0, {"stick", "request 1 9 4"}},
      {3, 0, 0, 0, {"request 1 20 4"}},       {4, 0x4000, 100, 0, {}},
  };
  for (const Case& c : cases) {
    stick = c.stick_answer;
    psp_store_u32(PC + 4384, c.command);
    psp_store_u32(PC + 1156, c.pressed);
    psp_store_u16(PC + 1370, c.counter);
    psp_store_u32(PC + 4380, 0x1800);
    tick(gt::player_neutral_command::address);
    Lines want{"reset_4372"};
    want.insert(want.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(log, want) << c.command << " " << c.counter;
    EXPECT_EQ(quest(), 0x1000u);
  }
}

TEST_F(Set439CommandsTest, StanceCommandTable) {
  struct Case {
    u32 command, stance;
    s32 action;
  };
  // A stance other than 0 or 3 uses the last column, 0xFFFFFFFF included. Commands 0 and 5 request
  // nothing (-1 here): the code subtracts 1 and tests below 4 unsigned, so 0 wraps to a huge value
  // and 5 gives 4.
  const Case cases[] = {
      {1, 0, 28}, {2, 0, 23}, {3, 0, 30}, {4, 0, 29}, {1, 3, 32}, {2, 3, 31}, {3, 3, 34}, {4, 3, 33},
      {1, 1, 16}, {2, 2, 15}, {3, 7, 18}, {4, 0xFFFFFFFF, 17}, {0, 0, -1}, {5, 3, -1},
  };
  evade = 1;
  for (const Case& c : cases) {
    psp_store_u32(PC + 4384, c.command);
    psp_store_u32(PC + 4380, 0x800);
    call2(gt::player_stance_command::address, c.stance);
    Lines want{"flag_check", "evade", "reset_4372"};  // the command follows even an evade
    if (c.action >= 0) want.push_back("request 1 " + std::to_string(c.action) + " 4");
    EXPECT_EQ(log, want) << c.command << " " << c.stance;
    EXPECT_EQ(quest(), 0u);
  }
  flag_check = 0;
  call2(gt::player_stance_command::address, 0);
  EXPECT_EQ(log, Lines{"flag_check"});
}

// The flag word carries over from one call to the next, so the order matters: 0x1 gains 0x800,
// loses it with action 14 and gains it again with 38. The argument 0x100 has a zero low byte,
// which shows that the whole word is tested.
TEST_F(Set439CommandsTest, FixedRequests) {
  psp_store_u32(PC + 4380, 0x1);
  tick(gt::player_request_action_25_flagged::address);
  EXPECT_EQ(log, (Lines{"reset_4372", "request 1 25 4"}));
  EXPECT_EQ(quest(), 0x801u);
  call2(gt::player_request_action_14_or_38::address, 0);
  EXPECT_EQ(log, (Lines{"reset_4372", "request 1 14 4"}));
  EXPECT_EQ(quest(), 0x1u);
  call2(gt::player_request_action_14_or_38::address, 0x100);
  EXPECT_EQ(log, (Lines{"reset_4372", "request 1 38 4"}));
  EXPECT_EQ(quest(), 0x801u);
}

TEST_F(Set439CommandsTest, TurnAndAdvance) {
  struct Case {
    u32 yaw, stick_heading, step;
    u32 yaw_after;
  };
  // A target snaps when d is below the step. For yaw 70000 and target 5464, d is -64536 cut to 16
  // bits, which is 1000, so the yaw rises by 384. In the last row 0x10180 cut to 16 bits is 0x180,
  // again 384.
  const Case cases[] = {
      {1000, 1100, 384, 1100},             // d = 100: snap
      {1000, 900, 384, 616},               // d = 65436: one step down, past the target
      {0, 0x8000, 384, 0xFFFFFE80},        // exactly half a turn: down
      {0, 1000, 384, 384},
      {70000, 5464, 384, 70384},           // a yaw above 65535 keeps growing unwrapped
      {1000, 1100, 0x10180, 1100},         // the step's low 16 bits
  };
  for (const Case& c : cases) {
    kind_answer = 1;
    camera = 0;
    psp_store_u32(PC + 500, c.yaw);
    psp_store_u16(PC + 1180, c.stick_heading);
    set_f(512, 10.0f);
    set_f(516, 3.0f);
    set_f(520, 20.0f);
    // The distance travels in f12, which call2 does not set.
    guest_regs.f[12] = 2.0f;
    call2(gt::player_turn_and_advance::address, c.step);
    EXPECT_EQ(psp_load_u32(PC + 500), c.yaw_after) << c.yaw << " " << c.stick_heading;
    EXPECT_EQ(psp_load_u16(PC + 800), c.yaw_after & 0xFFFF);
    // The facing row holds (sin, 0, cos) of the new yaw; the step is 2 along it.
    const f32 s = f(48), co = f(56);
    // The factor turns a 16-bit angle into radians: 65536 times 9.58738e-5 is about 6.2832, one
    // full turn.
    EXPECT_NEAR(s, std::sin((c.yaw_after & 0xFFFF) * 9.58738e-5), 2e-6);
    EXPECT_NEAR(co, std::cos((c.yaw_after & 0xFFFF) * 9.58738e-5), 2e-6);
    EXPECT_FLOAT_EQ(f(16), co);
    EXPECT_FLOAT_EQ(f(24), -s);
    EXPECT_EQ(f(36), 1.0f);
    EXPECT_EQ(f(76), 1.0f);
    EXPECT_FLOAT_EQ(f(512), 10.0f + 2.0f * s);
    EXPECT_FLOAT_EQ(f(520), 20.0f + 2.0f * co);
    EXPECT_EQ(f(516), 3.0f);
  }
  // The camera heading adds to the stick's.
  camera = 1000;
  psp_store_u32(PC + 500, 1000);
  psp_store_u16(PC + 1180, 64636);  // + 1000 wraps to 100
  call2(gt::player_turn_and_advance::address, 384);
  EXPECT_EQ(psp_load_u32(PC + 500), 616u);
  // No steering input: nothing moves.
  for (const u32 answer : {0u, 0xFFFFFFFFu}) {
    kind_answer = answer;
    psp_store_u32(PC + 500, 5);
    psp_store_u16(PC + 800, 7);
    set_f(48, 0.25f);
    set_f(512, 1.0f);
    call2(gt::player_turn_and_advance::address, 384);
    EXPECT_EQ(psp_load_u32(PC + 500), 5u);
    EXPECT_EQ(psp_load_u16(PC + 800), 7u);
    EXPECT_EQ(f(48), 0.25f);
    EXPECT_EQ(f(512), 1.0f);
  }
}

}  // namespace
