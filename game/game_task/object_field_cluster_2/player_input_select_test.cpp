// The free-state action selection: the local gate, the game phase, the placement branch, branch
// A (the flagged stance) and branch B (levels, cross, square, circle, select, interaction), the
// kind-handler cases of mode 2 and the finishing tail.
#include <gtest/gtest.h>

#include <map>

#include "game/game_task/object_fields/pc_log_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 WORK = 0x08D00000;
constexpr u32 CAMERA = 0x08D70000;

using Log = std::vector<std::string>;

// Fakes the selection's callees in two groups: queries, which answer from a map the test fills,
// and calls, which are only logged. Plain requests show up as "action" entries, gated ones as
// "gated".
class PlayerInputSelectTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x089CBBE4, CAMERA);
    logged(gt::cx_object_handler_call::address, "gated", {R_A1, R_A2, R_A3});
    // The names double as keys of the answers map and, for the queries that are logged, as the log
    // entry.
    const std::pair<u32, const char*> queries[] = {
        {eb::actor_flag_mask_test::address, "mask"},
        {gt::object_kind_dispatch::address, "level"},
        {eb::byte46_kind_switch::address, "stop"},
        {gt::player_kind_action_blocked::address, "blocked"},
        {gt::player_item_receive_check::address, "receive"},
        {gt::player_linked_actor_flag_test::address, "linked"},
        {gt::player_byte1382_latch::address, "latch"},
        {eb::player_save_list_contains::address, "saved"},
        {gt::player_halfword4420_positive::address, "h4420"},
    };
    for (auto [address, name] : queries) {
      std::string n = name;
      fake_fn(address, [this, n] {
        // The mask, level and stop queries stay out of the log, so the expected lists hold only
        // requests and the later checks.
        if (n != "mask" && n != "level" && n != "stop") log.push_back(n);
        // A query with no answer set returns 0, so a test names only the answers that matter to
        // it.
        kit::reg(R_V0) = answers.count(n) ? answers[n] : 0;
      });
    }
    const std::pair<u32, const char*> calls[] = {
        {gt::cx_object_set_800::address, "turn"},
        {eb::object_byte1381_vcall::address, "pose"},
        {gt::player_trigger_kind_action::address, "trigger"},
        {gt::player_kind_handler_dispatch::address, "kind_handler"},
        {gt::player_gather_action::address, "gather"},
        {gt::player_item_use::address, "item"},
        {gt::player_contact_and_ledge_actions::address, "circle"},
        {gt::player_area_point_action::address, "point"},
        {gt::player_speed_action_check::address, "carry"},
        {gt::moveset_b_enter_common_action::address, "kind_b"},
        {gt::moveset_a_start_marked_action::address, "case_a"},
        {gt::player_request_action_19_flagged::address, "case_19"},
        {gt::moveset_c_enter_action_8::address, "case_c8"},
    };
    for (auto [address, name] : calls) {
      std::string n = name;
      fake_fn(address, [this, n] {
        EXPECT_EQ(kit::reg(R_A0), PC) << n;
        // A1 is logged even for routines called with the character alone. The register then holds
        // no argument, and the tests expect 0xDEAD0005 in that place, so such an entry also shows
        // that no second argument was passed.
        log.push_back(n + " " + num(kit::reg(R_A1)));
      });
    }
    fake_fn(eb::camera_player_flag_set::address, [this] {
      log.push_back("camera " + num(kit::reg(R_A0)) + " " + num(kit::reg(R_A1)));
    });
  }
  // The defaults mean no special phase value and the game phase's checks switched on. Only the log
  // is cleared; memory and answers stay as the test left them.
  void select(u32 a1 = 0, u32 a2 = 0) {
    log.clear();
    reg(R_A0) = PC;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    run(gt::player_input_action_select::address);
  }
  std::string cam() const { return "camera " + num(CAMERA) + " " + num(PC); }
  // Stops every branch right after its phase test, to look at the steps before it.
  void stop_at_phase() { answers["stop"] = 1; }

  std::map<std::string, u32> answers;
};

TEST_F(PlayerInputSelectTest, LocalGateAndGamePhase) {
  // Outside network play a remote character is left without a flag change. In network play it gets
  // the 0x4 bit, but still no request.
  make_remote();
  select();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(PC + 1556), 0u);
  psp_store_u32(WORK + 0xF7A57C, 1);
  psp_store_u32(PC + 1556, 0x1);
  select();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(PC + 1556), 0x5u);  // only 0x4 is added
  // Gives the character the local index again, so the rest of the test gets past the first gate.
  psp_store_u16(PC + 486, LOCAL_INDEX);
  psp_store_u32(PC + 1556, 0);
  psp_store_u8(GAME_STATE + 46, 4);
  select();
  EXPECT_EQ(log, (Log{"gated 4 2 0"}));
  // Phase 4 leaves before the 0x4 bit is stored, unlike phases 5 to 8 in the table below, whose
  // requests come after it.
  EXPECT_EQ(psp_load_u32(PC + 1556), 0u);
  struct Case {
    u32 phase, a2;
    std::string request;
  };
  // Only the low byte of a2 is tested: 0x100 counts as zero and phase 8 still makes its request,
  // while 1 skips the check and the selection goes on.
  const std::vector<Case> CASES = {{8, 0, "gated 4 5 0"}, {7, 0, "gated 4 6 0"}, {6, 0, "gated 4 3 0"},
                                   {5, 0, "gated 4 3 0"}, {8, 0x100, "gated 4 5 0"},  // the low byte of a2
                                   {8, 1, ""},            {3, 0, ""}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.phase << " " << c.a2);
    psp_store_u8(GAME_STATE + 46, c.phase);
    // Starting from 0x2000 makes the expected 0x2004 show both that the old bit is kept and that
    // 0x4 is added, with or without a phase request.
    psp_store_u32(PC + 1556, 0x2000);
    select(0, c.a2);
    if (c.request.empty()) {
      EXPECT_TRUE(has("trigger 0"));
    } else {
      EXPECT_EQ(log, (Log{c.request}));
    }
    EXPECT_EQ(psp_load_u32(PC + 1556), 0x2004u);
  }
}

TEST_F(PlayerInputSelectTest, PlacementBranch) {
  // A non-zero byte here sends the selection into the placement branch, ahead of the checks for
  // phases 5 to 8 and of branches A and B.
  psp_store_u8(PC + 668, 1);
  psp_store_u32(PC + 1556, 0x4);
  answers["linked"] = 0x101;
  select();
  EXPECT_EQ(log, (Log{"linked", "action 2 7 0"}));
  // The pass sets 0x4 and the branch clears it again, so the flags end at 0 even though they
  // started with the bit.
  EXPECT_EQ(psp_load_u32(PC + 1556), 0u);
  answers = {{"level", 1}};
  // A number other than 18 with a non-zero level asks for the turn and (0, 18).
  psp_store_u8(PC + 665, 17);
  psp_store_u32(PC + 1156, 0xA000);  // circle and square
  select();
  // In this branch circle, not square, leads to the receive, point and gathering checks, and
  // square uses only the item, with argument 2. The log ends there because the branch skips the
  // finishing tail.
  EXPECT_EQ(log, (Log{"linked", "turn " + num(0xDEAD0005), "action 0 18 0", "carry " + num(0xDEAD0005), "receive",
                      "point 0", "gather 0", "item 2"}));
  EXPECT_EQ(psp_load_u8(PC + 1652), 1u);
  // With 18 already current, the turn and the request disappear although the level is still 1. The
  // successful receive check removes the point and gathering calls but not the item use.
  psp_store_u8(PC + 665, 18);
  answers = {{"level", 1}, {"receive", 1}};
  select();
  EXPECT_EQ(log, (Log{"linked", "carry " + num(0xDEAD0005), "receive", "item 2"}));
  // The speed check comes before the phase stop, so it is the one call left besides the linked
  // test, with both buttons still pressed.
  answers = {{"stop", 1}};
  select();
  EXPECT_EQ(log, (Log{"linked", "carry " + num(0xDEAD0005)}));
  answers = {};
  psp_store_u32(PC + 1040, 0x8);  // the flagged stance: no circle and no square
  select();
  EXPECT_EQ(log, (Log{"linked", "carry " + num(0xDEAD0005)}));
}

TEST_F(PlayerInputSelectTest, BranchA) {
  psp_store_u32(PC + 1040, 0x8);
  struct Case {
    u32 level, number, restricted;
    Log before;  // the requests before the phase test
  };
  // Levels 1 to 3 ask for (0, 3) unless the number is 36, 3 or 116. When restricted, a non-zero
  // level asks for 59 instead, unless that is already current. 0x102 is cut to 2 and so behaves
  // like level 2.
  const std::vector<Case> CASES = {
      {1, 0, 0, {"action 0 3 0"}},  {3, 0, 0, {"action 0 3 0"}}, {0x102, 0, 0, {"action 0 3 0"}},  // the level's low byte
      {4, 0, 0, {}},                {1, 36, 0, {}},              {1, 3, 0, {}},                    {1, 116, 0, {}},
      {1, 0, 1, {"action 0 59 0"}}, {1, 59, 1, {}},              {0, 0, 1, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.level << " " << c.number << " " << c.restricted);
    // The stop hides everything after the phase test, so each log holds only the movement request.
    answers = {{"level", c.level}, {"stop", 1}};
    psp_store_u8(PC + 665, c.number);
    psp_store_u8(PC + 480, c.restricted);
    select();
    EXPECT_EQ(log, c.before);
  }
  // 0x200 lies inside the square mask 0x1200, which turns the square request from 5 into 10. The
  // 0x400 used further down does not, and gives 5.
  answers = {{"mask", 0x200}};
  psp_store_u8(PC + 480, 0);
  psp_store_u8(PC + 1381, 1);
  psp_store_u32(PC + 1156, 0x8000);
  // An a1 of 1 is passed on to the kind handler as 1; the later call with 2 must pass 0. No
  // "latch" entry follows, since this branch goes straight to the countdown rule.
  select(1);
  EXPECT_EQ(log, (Log{"pose " + num(0xDEAD0005), "action 0 10 0", "trigger 1", "blocked", "kind_handler 1", "h4420"}));
  // A blocked answer of 0x100 has a zero low byte, so the kind handler still runs.
  answers = {{"mask", 0x400}, {"blocked", 0x100}};
  select(2);
  EXPECT_EQ(log, (Log{"pose " + num(0xDEAD0005), "action 0 5 0", "trigger 1", "blocked", "kind_handler 0", "h4420"}));
  answers = {{"blocked", 1}, {"h4420", 1}};
  psp_store_u8(PC + 1381, 0);
  psp_store_u32(PC + 1156, 0);
  psp_store_u32(PC + 1556, 0x40);
  select();
  EXPECT_EQ(log, (Log{"trigger 1", "blocked", "gated 0 103 16", "h4420", "gated 2 27 0"}));
  // From 0x40 the pass makes 0x44, the offer clears 0x4 and adds 0x8 for 0x48, and the positive
  // halfword puts 0x4 back, giving 0x4C.
  EXPECT_EQ(psp_load_u32(PC + 1556), 0x4Cu);
  // At 50 the forced request replaces the halfword check altogether: "h4420" is not even asked,
  // though its answer is still 1, and 0x4 ends up cleared.
  psp_store_u16(PC + 1088, 50);
  psp_store_u32(PC + 1556, 0);
  select();
  EXPECT_EQ(log, (Log{"trigger 1", "blocked", "gated 2 19 0"}));
  EXPECT_EQ(psp_load_u32(PC + 1556), 0u);
}

TEST_F(PlayerInputSelectTest, BranchBLevels) {
  stop_at_phase();
  struct Case {
    u32 level, number, restricted, two_way, angle704, facing, target, mask;
    Log acts;
  };
  // At level 5, d is angle704 - facing + 0x2000 in 16 bits, and up to 0x4000 gives 31. At level 3,
  // d is target - facing: 0x6000 to 0xA000 gives 63 with flags 64, so 0x5FFF and 0xA001 on either
  // side give 1. Numbers 44 and 63 force the level to 0, which also silences the restricted
  // request.
  const std::vector<Case> CASES = {
      {5, 0, 0, 0, 0, 0, 0, 0, {"action 0 31 0"}},
      {5, 0, 0, 0x100, 0x4000, 0x2000, 0, 0, {"action 0 31 0"}},     // d = 0x4000
      {5, 0, 0, 0x100, 0x4001, 0x2000, 0, 0, {"action 0 32 0"}},     // d = 0x4001
      {5, 0, 0, 0x100, 0xE000, 0x0000, 0, 0, {"action 0 31 0"}},     // d = 0 after the wrap
      {5, 0, 0, 0, 0, 0, 0, 0x200, {}},
      {3, 0, 0, 0, 0, 0x1000, 0x7000, 0, {"turn", "action 0 63 64"}},  // d = 0x6000
      {3, 0, 0, 0, 0, 0x1000, 0xB001, 0, {"turn", "action 0 1 0"}},    // d = 0xA001
      {3, 0, 0, 0, 0, 0x1000, 0x6FFF, 0, {"turn", "action 0 1 0"}},
      {3, 31, 0, 0, 0, 0, 0, 0, {}},     {3, 19, 0, 0, 0, 0, 0, 0, {}},
      {3, 0, 1, 0, 0, 0, 0, 0, {"action 0 59 0"}},
      {1, 0, 0, 0, 0, 0, 0, 0, {"turn", "action 0 73 0"}},
      {1, 73, 0, 0, 0, 0, 0, 0, {}},     {1, 36, 0, 0, 0, 0, 0, 0, {}},
      {1, 44, 1, 0, 0, 0, 0, 0, {}},     // forced to level 0
      {1, 63, 0, 0, 0, 0, 0, 0, {}},
      {2, 0, 0, 0, 0, 0, 0, 0, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.level << " " << c.number << " " << std::hex << c.angle704 << " " << c.target);
    answers["level"] = c.level;
    answers["mask"] = c.mask;
    psp_store_u8(PC + 665, c.number);
    psp_store_u8(PC + 480, c.restricted);
    // Without bit 0x100 here level 5 asks for 31 whatever the angles are.
    psp_store_u32(PC + 4380, c.two_way);
    psp_store_u32(PC + 704, c.angle704);
    psp_store_u32(PC + 500, c.facing);
    psp_store_u16(PC + 800, c.target);
    select();
    Log expected;
    for (const std::string& a : c.acts) expected.push_back(a == "turn" ? "turn " + num(0xDEAD0005) : a);
    EXPECT_EQ(log, expected);
  }
}

TEST_F(PlayerInputSelectTest, BranchBButtons) {
  struct Case {
    u32 a1, pressed, magnitude, level, mask, gauge;
    Log buttons;  // after the phase test, before the interaction and the trigger
  };
  // The first row shows a1 of 2 asking for 8 before stick, mask and gauge are looked at. The long
  // cross needs a stick of 85 with a non-zero level, or a mask bit such as 0x02000000. With its
  // gauge at 74 there is no request at all, not a fall back to 8.
  const std::vector<Case> CASES = {
      {2, 0x4000, 127, 3, 0x600, 0, {"action 0 8 0"}},
      {0, 0x4000, 85, 0, 0, 0, {"action 0 8 0"}},
      {0, 0x4000, 85, 4, 0, 74, {}},
      {0, 0x4000, 85, 4, 0, 75, {"action 0 28 4"}},
      {0, 0x4000, 84, 4, 0, 75, {"action 0 8 0"}},
      {0, 0x4000, 0, 0, 0x02000000, 75, {"action 0 28 4"}},
      {0, 0x4000, 0, 0, 0x1000, 75, {"action 0 8 0"}},
      {0, 0x8000, 0, 0, 0, 0, {"gather 2", "item 0"}},
      {0, 0x2000, 0, 0, 0, 0, {"circle " + num(0xDEAD0005)}},
      {0, 0x1, 0, 0, 0, 0, {"action 1 99 4"}},
      {0, 0xA001, 0, 0, 0, 0, {"gather 2", "item 0", "circle " + num(0xDEAD0005), "action 1 99 4"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.a1 << " " << std::hex << c.pressed << " " << std::dec << c.magnitude << " "
                                    << c.level << " " << c.gauge);
    answers = {{"level", c.level}, {"mask", c.mask}};
    psp_store_u32(PC + 1156, c.pressed);
    psp_store_u16(PC + 1182, c.magnitude);
    psp_store_u16(PC + 1370, c.gauge);
    psp_store_u8(PC + 665, 1);  // no locomotion request
    select(c.a1);
    Log expected = c.buttons;
    // These three close each row: no interaction mode or offer is set, so nothing else stands
    // between the buttons and the tail.
    expected.insert(expected.end(), {"trigger 0", "latch", "h4420"});
    EXPECT_EQ(log, expected);
  }
}

TEST_F(PlayerInputSelectTest, SquareAndCircleGates) {
  psp_store_u8(PC + 665, 1);
  struct Case {
    u32 held, cooldown, main;
  };
  // Each row breaks one condition of square: L held, a running cooldown, or the blocking flag.
  const Case CASES[] = {{0x100, 0, 0}, {0, 1, 0}, {0, 0, 0x1}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.held << " " << c.cooldown << " " << c.main);
    psp_store_u32(PC + 1152, c.held);
    psp_store_u8(PC + 1601, c.cooldown);
    psp_store_u32(PC + 1556, c.main);
    psp_store_u32(PC + 1156, 0x8000);
    select();
    EXPECT_FALSE(has("item 0"));
  }
  // Level 5's run makes circle count while held.
  psp_store_u32(PC + 1152, 0x2000);
  // Lifts the cooldown and, on the next line, the blocking flag left by the loop; then no button
  // is pressed and circle is merely held.
  psp_store_u8(PC + 1601, 0);
  psp_store_u32(PC + 1556, 0);
  psp_store_u32(PC + 1156, 0);
  // The run request at level 5 makes circle read the held buttons. Level 4 makes no request, so it
  // reads the pressed ones, which are 0, and the same held circle does nothing.
  answers = {{"level", 5}};
  psp_store_u8(PC + 665, 0);
  select();
  EXPECT_TRUE(has("circle " + num(0xDEAD0005)));
  answers = {{"level", 4}};
  select();
  EXPECT_FALSE(has("circle " + num(0xDEAD0005)));
}

TEST_F(PlayerInputSelectTest, InteractionAndKindModes) {
  psp_store_u8(PC + 665, 1);
  psp_store_u32(PC + 4384, 1);
  select();
  // The point and gathering calls carry 0 here, which sets them apart from the gathering that
  // square asks for with 2.
  EXPECT_EQ(log, (Log{"receive", "point 0", "gather 0", "trigger 0", "latch", "h4420"}));
  answers = {{"receive", 1}};
  select();
  EXPECT_EQ(log, (Log{"receive", "trigger 0", "latch", "h4420"}));
  psp_store_u32(PC + 4384, 2);
  // An empty map also means a flag mask of 0, so mode 2 takes the ordinary kind rules and not the
  // jump table.
  answers = {};
  struct Case {
    u32 kind, held;
    Log acts;
  };
  // Kinds 1 and 5 go to their common routine with or without the trigger held. The others ask for
  // (0, 4) only while 0x200 is not held, except kind 10, which asks even then; hence 9 with 0x200
  // stays silent.
  const std::vector<Case> CASES = {{1, 0, {"kind_b 0"}}, {5, 0x200, {"kind_b 0"}}, {0, 0, {"action 0 4 0"}},
                                   {10, 0x200, {"action 0 4 0"}}, {9, 0x200, {}}, {12, 0, {"action 0 4 0"}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.held);
    psp_store_u8(PC + 488, c.kind);
    psp_store_u32(PC + 1152, c.held);
    select();
    Log expected = {"trigger 0"};
    expected.insert(expected.end(), c.acts.begin(), c.acts.end());
    expected.insert(expected.end(), {"latch", "h4420"});
    EXPECT_EQ(log, expected);
  }
}

TEST_F(PlayerInputSelectTest, KindHandlerCases) {
  psp_store_u8(PC + 665, 1);
  psp_store_u32(PC + 4384, 2);
  // The test writes the jump table itself: the word at 4 * kind is the guest address of a label
  // inside the selection. The pairing of kinds and labels is chosen for this test.
  psp_store_u32(PLAYER_INPUT_SELECT_KIND_CASES + 4 * 3, 0x09aa5d14);
  psp_store_u32(PLAYER_INPUT_SELECT_KIND_CASES + 4 * 4, 0x09aa5d04);
  psp_store_u32(PLAYER_INPUT_SELECT_KIND_CASES + 4 * 5, 0x09aa5d98);
  psp_store_u32(PLAYER_INPUT_SELECT_KIND_CASES + 4 * 6, 0x09aa5d78);
  // This label lies past the handler calls, so kind 7 does nothing of its own and goes straight to
  // the tail.
  psp_store_u32(PLAYER_INPUT_SELECT_KIND_CASES + 4 * 7, 0x09aa5da0);
  struct Case {
    u32 kind;
    Log acts;
  };
  // Kind 11 has no table word because the range check stops at 10; it must reach the tail without
  // a jump.
  const std::vector<Case> CASES = {{3, {"kind_b 1"}},
                                   {4, {"case_a " + num(0xDEAD0005)}},
                                   {5, {"case_19 " + num(0xDEAD0005)}},
                                   {6, {"case_c8 " + num(0xDEAD0005)}},
                                   {7, {}},
                                   {11, {}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    // One bit of the kind-case mask is enough to choose the jump table over the ordinary kind
    // rules.
    answers = {{"mask", 0x02000000}};
    psp_store_u8(PC + 488, c.kind);
    psp_store_u32(PC + 1152, 0x200);
    select();
    Log expected = {"trigger 0"};
    expected.insert(expected.end(), c.acts.begin(), c.acts.end());
    expected.insert(expected.end(), {"latch", "h4420"});
    EXPECT_EQ(log, expected);
  }
}

TEST_F(PlayerInputSelectTest, FinishingTail) {
  psp_store_u8(PC + 665, 1);
  // The notice needs the latch to answer 1 and the saved list to answer 0; only then come the
  // request, the camera call and the clearing of 0x4.
  answers = {{"latch", 1}};
  psp_store_u32(PC + 1556, 0);
  select();
  EXPECT_EQ(log, (Log{"trigger 0", "latch", "saved", "action 0 62 0", cam(), "h4420"}));
  EXPECT_EQ(psp_load_u32(PC + 1556), 0u);  // the pass's 0x4 cleared
  // Both answers are cut to their low bytes, 1 and 0, so the notice must come again.
  answers = {{"latch", 0x301}, {"saved", 0x200}};
  select();
  EXPECT_TRUE(has(cam()));
  answers = {{"latch", 1}, {"saved", 1}};
  select();
  EXPECT_EQ(log, (Log{"trigger 0", "latch", "saved", "h4420"}));
  // The latch must answer exactly 1: 255 is non-zero but gives no notice, and the saved list is
  // not asked. The countdown of 49 sits just below the limit, so the halfword check runs.
  answers = {{"latch", 255}};
  psp_store_u16(PC + 1088, 49);
  select();
  EXPECT_EQ(log, (Log{"trigger 0", "latch", "h4420"}));
  // Read as signed, 0x8000 is -32768 and far below 50. The answer 0x100 then has a zero low byte,
  // so the check is the last entry and no request follows.
  psp_store_u16(PC + 1088, 0x8000);  // negative
  answers = {{"h4420", 0x100}};
  select();
  EXPECT_EQ(log.back(), "h4420");
  // Exactly 50 already forces (2, 19), and the halfword check drops out of the log.
  psp_store_u16(PC + 1088, 50);
  select();
  EXPECT_EQ(log, (Log{"trigger 0", "latch", "gated 2 19 0"}));
}

}  // namespace
