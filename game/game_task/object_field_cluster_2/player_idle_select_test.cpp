// The standing action selection: the local gate, the game phase's actions, the movement level
// against the current pair, cross, the phase stop, the pose call, square with its refusals, the
// interaction mode's checks and the closing requests, in their order.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 WORK = 0x08D00000;
constexpr u32 SOUND_MANAGER = 0x08D10000;

using Log = std::vector<std::string>;

// Replaces the selection's callees with fakes that append a text entry to the log, so a test
// checks the calls, their arguments and their order by comparing lists.
class PlayerIdleSelectTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    // The work block is reached through this pointer; LocalGate switches network play on and off
    // with a word inside it.
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    logged(gt::cx_object_handler_call::address, "gated", {R_A1, R_A2, R_A3});
    logged(gt::object_kind_dispatch::address, "level", {R_A0}, [this] { return level; });
    logged(gt::cx_object_set_800::address, "turn", {R_A0});
    // The upper bits are set in both answers, so a selection that tested the whole register would
    // take a mismatch for a match.
    logged(eb::actor_byte_pair_equals::address, "pair", {R_A1, R_A2},
           [this] { return kit::reg(R_A2) == current ? 0x101u : 0x100u; });  // the low byte answers
    logged(eb::byte46_kind_switch::address, "stop", {R_A1}, [this] { return stop; });
    logged(eb::object_byte1381_vcall::address, "pose", {R_A0});
    fake_fn(eb::sound_effect_request::address, [this] {
      // The third number is the word at the guest stack pointer, which the refusal must have
      // zeroed in the frame before the call.
      log.push_back("sound " + num(kit::reg(R_A0)) + " " + num(kit::reg(R_A2)) + " " + num(psp_load_u32(kit::reg(R_SP))));
    });
    logged(gt::player_gather_action::address, "gather", {R_A1});
    logged(gt::player_item_use::address, "item", {R_A1});
    logged(gt::player_item_receive_check::address, "receive", {R_A0}, [this] { return received; });
    fake_fn(gt::player_area_point_action::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("point " + num(kit::reg(R_A1)));
    });
    logged(gt::player_trigger_kind_action::address, "trigger", {R_A1});
  }
  // Clears only the log. Character memory and the fakes' answers carry over from one call to the
  // next, which the tests use to build on an earlier state.
  void select() {
    log.clear();
    reg(R_A0) = PC;
    run(gt::player_idle_action_select::address);
  }
  // The log without the level and pair queries and the turns: the requests and calls.
  Log acts() const {
    Log out;
    for (const std::string& l : log) {
      // Entries are dropped by prefix, and only the two queries go; the "turn" and "stop" entries
      // stay in the list.
      if (l.rfind("level", 0) != 0 && l.rfind("pair", 0) != 0) out.push_back(l);
    }
    return out;
  }
  std::string turn() const { return "turn " + num(PC); }
  std::string refusal() const { return "sound " + num(SOUND_MANAGER) + " 21 0"; }

  // The fakes read these when they are called, so a test can change an answer between two
  // selections without installing the fakes again.
  u32 level = 0, current = 0, stop = 0, received = 0;
};

TEST_F(PlayerIdleSelectTest, LocalGate) {
  psp_store_u32(WORK + 0xF7A57C, 1);
  make_remote();
  select();
  EXPECT_TRUE(log.empty());
  // The main flags stay 0, which shows that the gate is left before the 0x4 bit is stored.
  EXPECT_EQ(psp_load_u32(PC + 1556), 0u);
  psp_store_u32(WORK + 0xF7A57C, 0);
  select();  // outside network play it goes on
  EXPECT_EQ(acts(), (Log{"stop 1", "trigger 0"}));
}

TEST_F(PlayerIdleSelectTest, GamePhase) {
  struct Case {
    u32 phase, flags, restricted;
    std::string request;  // "" none: the selection goes on
  };
  // The row with 0x2000 shows phase 4 let through by that flag, and the last row shows that a
  // restricted character skips the phase check even at 8.
  const std::vector<Case> CASES = {{8, 0, 0, "gated 4 5 0"}, {7, 0, 0, "gated 4 6 0"}, {6, 0, 0, "gated 4 3 0"},
                                   {5, 0, 0, "gated 4 3 0"}, {4, 0, 0, "gated 4 2 0"}, {4, 0x2000, 0, ""},
                                   {3, 0, 0, ""},            {9, 0, 0, ""},            {8, 0, 1, ""}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.phase << " " << c.flags << " " << c.restricted);
    psp_store_u8(GAME_STATE + 46, c.phase);
    psp_store_u32(PC + 1556, c.flags);
    psp_store_u8(PC + 480, c.restricted);
    select();
    // Going on is recognised by two signs: the level query is the first call, and 0x4 has been
    // added to the flags. A phase request must instead be the only call and leave the flags as
    // they were.
    if (c.request.empty()) {
      EXPECT_EQ(log[0], "level " + num(PC));
      EXPECT_EQ(psp_load_u32(PC + 1556), c.flags | 0x4);
    } else {
      EXPECT_EQ(log, (Log{c.request}));
      EXPECT_EQ(psp_load_u32(PC + 1556), c.flags);
    }
  }
}

TEST_F(PlayerIdleSelectTest, MovementLevel) {
  struct Case {
    u32 level, current, countdown;
    Log acts;  // before the phase stop
  };
  // {1, 61} goes through 60 before the walk, {0, 61, 1} is held back by the countdown, {0, 57} has
  // nothing to stop, and level 5 is handled like level 0.
  const std::vector<Case> CASES = {
      {3, 0, 0, {"turn", "gated 0 61 0"}}, {3, 61, 0, {"turn"}},
      {1, 0, 0, {"turn", "gated 0 59 0"}}, {1, 61, 0, {"turn", "gated 0 60 0"}}, {1, 59, 0, {"turn"}},
      {0, 61, 0, {"gated 0 60 0"}},        {0, 59, 0, {"gated 0 60 0"}},         {0, 61, 1, {}},
      {0, 57, 0, {}},                      {5, 61, 0, {"gated 0 60 0"}},         {2, 0, 0, {}},
  };
  stop = 1;  // the selection ends after the phase stop
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.level << " " << c.current << " " << c.countdown);
    level = c.level;
    current = c.current;
    psp_store_u32(PC + 1044, c.countdown);
    select();
    Log expected;
    // The table writes a bare "turn" because the full entry contains the character's address as
    // text; it is filled in here.
    for (const std::string& a : c.acts) expected.push_back(a == "turn" ? turn() : a);
    expected.push_back("stop 1");
    EXPECT_EQ(acts(), expected);
  }
}

TEST_F(PlayerIdleSelectTest, CrossPoseAndThePhaseStop) {
  psp_store_u32(PC + 1156, 0x4000);
  psp_store_u8(PC + 1381, 2);
  select();
  EXPECT_EQ(acts(), (Log{"gated 0 57 0", "stop 1", "pose " + num(PC), "trigger 0"}));
  // 0x101 has 1 in its low byte and so stops the frame. The cross request is still there because
  // it comes before the stop, while the pose and the trigger drop out.
  stop = 0x101;
  select();
  EXPECT_EQ(acts(), (Log{"gated 0 57 0", "stop 1"}));
  stop = 0;
  psp_store_u8(PC + 480, 1);  // restricted: no cross, no pose, no interaction, no closing
  select();
  EXPECT_EQ(acts(), (Log{"stop 1"}));
}

TEST_F(PlayerIdleSelectTest, Square) {
  struct Case {
    u32 act_flags, held, cooldown, main, restricted;
    Log acts;  // between the phase stop and the rest
    bool marks;
  };
  // Rows two and three are ignored presses, with no sound and no mark. The last three are
  // refusals, which play the sound and still set the mark.
  const std::vector<Case> CASES = {
      {0, 0, 0, 0, 0, {"gather 2", "item 0"}, true},
      {0x8, 0, 0, 0, 0, {}, false},
      {0, 0x100, 0, 0, 0, {}, false},
      {0, 0, 1, 0, 0, {"sound"}, true},
      {0, 0, 0, 0x1, 0, {"sound"}, true},
      {0, 0, 0, 0, 1, {"sound"}, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.act_flags << " " << c.held << " " << c.cooldown << " " << c.main << " "
                                    << c.restricted);
    psp_store_u32(PC + 1040, c.act_flags);
    psp_store_u32(PC + 1152, c.held);
    psp_store_u32(PC + 1156, 0x8000);
    psp_store_u8(PC + 1601, c.cooldown);
    psp_store_u32(PC + 1556, c.main);
    psp_store_u8(PC + 480, c.restricted);
    // A bit that is already set shows that the mark is added to the byte: 0x80 must become 0x81,
    // not 1.
    psp_store_u8(PC + 1652, 0x80);
    select();
    Log expected = {"stop 1"};
    for (const std::string& a : c.acts) expected.push_back(a == "sound" ? refusal() : a);
    // The restricted row still gets its refusal sound but ends before the closing trigger call.
    if (c.restricted == 0) expected.push_back("trigger 0");
    EXPECT_EQ(acts(), expected);
    EXPECT_EQ(psp_load_u8(PC + 1652), c.marks ? 0x81u : 0x80u);
  }
}

TEST_F(PlayerIdleSelectTest, InteractionAndClosing) {
  psp_store_u32(PC + 4384, 1);
  select();
  EXPECT_EQ(acts(), (Log{"stop 1", "receive " + num(PC), "point 1", "gather 1", "trigger 0"}));
  // The low byte is 1, so the receive check counts as successful and the point and gathering calls
  // must vanish from the log.
  received = 0x201;
  select();
  EXPECT_EQ(acts(), (Log{"stop 1", "receive " + num(PC), "trigger 0"}));
  // Mode 2 together with the offering flag: both requests appear in one frame, the offer through
  // the gated handler first and then the plain (0, 4, 0).
  psp_store_u32(PC + 4384, 2);
  psp_store_u32(PC + 1556, 0x40);
  select();
  EXPECT_EQ(acts(), (Log{"stop 1", "gated 0 103 16", "action 0 4 0", "trigger 0"}));
  EXPECT_EQ(psp_load_u32(PC + 1556), 0x48u);  // 0x4 set by the pass, then cleared, and 0x8 set
  psp_store_u32(PC + 4384, 0);
  psp_store_u32(PC + 1556, 0);
  select();
  EXPECT_EQ(acts(), (Log{"stop 1", "trigger 0"}));
  EXPECT_EQ(psp_load_u32(PC + 1556), 0x4u);
}

}  // namespace
