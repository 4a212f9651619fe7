/*
 * Calls move set C's support routines at their guest addresses and checks what each does to the
 * character. A test writes the character's fields and the fakes' answers, calls run with a routine
 * and its a1, then compares the log of faked calls, the fields left in guest memory and, where it
 * matters, v0. The routines under test call one another for real, so a charge tick's log also
 * holds what the charge hold logs, and a hold that lets go adds the release's calls. Each expected
 * log covers one run.
 */
#include "game/game_task/object_field_cluster_3/moveset_c_test_fixture.h"

#include "game/game_task/object_fields/player_net_common.h"
#include "game_records/eboot/player_character.h"

namespace {

using Log = std::vector<std::string>;

}  // namespace

class MovesetCSupportTest : public MovesetCTest {
 protected:
  static constexpr u32 START = 0x09ba6158;
  static constexpr u32 ENTER_8 = 0x09ba6490;
  static constexpr u32 ENTER_3 = 0x09ba64e0;
  static constexpr u32 ENTER_3_MARKED = 0x09ba6530;
  static constexpr u32 CANCEL_WINDOW = 0x09ba6220;
  static constexpr u32 CHARGE_TICK = 0x09ba66d0;
  static constexpr u32 CHARGE_HOLD = 0x09ba62b0;
  static constexpr u32 CHARGE_RELEASE = 0x09ba6748;
  static constexpr u32 CHARGE_LEVEL = 0x09ba6888;
  static constexpr u32 RESOLVE = 0x09ba6598;
  static constexpr u32 FLAG_CHECK = 0x09a8af58;
  static constexpr u32 EVADE_TRY = 0x09a8b000;
  static constexpr u32 COUNTER_STEP = 0x09a8b418;
  static constexpr u32 DRAIN = 0x09a6a270;
  static constexpr u32 PAIR_EQUALS = 0x08865cb8;
  static constexpr u32 STICK_HEADING = 0x088d71f0;
  static constexpr u32 LEVEL_SLOT = 0x08A70100;  // slot 28's routine, faked
  u32 allowed = 1, level_answer = 0, stick = 0;
  std::vector<u32> levels;  // slot 28's answers in turn, then level_answer
  // The base SetUp reads this flag, so it has to be off before SetUp starts. Left on, the fixture
  // would put fakes at the addresses of RESOLVE, CANCEL_WINDOW and CHARGE_TICK, and their tests
  // would run those fakes.
  MovesetCSupportTest() { fake_support = false; }
  void SetUp() override {
    MovesetCTest::SetUp();
    // Slots are four bytes wide, so slot 28 lies at 28 * 4 = 112; the routine's indirect call then
    // lands in the fake below.
    psp_store_u32(VTABLE + 112, LEVEL_SLOT);
    fake_fn(FLAG_CHECK, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("may");
      reg(R_V0) = allowed;
    });
    fake_fn(EVADE_TRY, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("evade try");
    });
    fake_fn(COUNTER_STEP, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("count");
    });
    fake_fn(DRAIN, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("drain " + std::to_string(static_cast<s32>(reg(R_A1))));
    });
    fake_fn(PAIR_EQUALS, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      reg(R_V0) = psp_load_u8(PC + 664) == reg(R_A1) && psp_load_u8(PC + 665) == reg(R_A2) ? 1 : 0;
    });
    fake_fn(STICK_HEADING, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      reg(R_V0) = stick;
    });
    fake_fn(LEVEL_SLOT, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("level");
      // A release can ask for the level twice in one run; the queue lets the second answer differ
      // from the first.
      if (levels.empty()) {
        reg(R_V0) = level_answer;
      } else {
        reg(R_V0) = levels.front();
        levels.erase(levels.begin());
      }
    });
  }
  u32 marks() { return psp_load_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS); }
  void pair(u8 g, u8 n) {
    psp_store_u8(PC + 664, g);
    psp_store_u8(PC + 665, n);
  }
  // The field is stored unsigned, but the routines compare it as signed: 0x8000 and 0xFFFF behave
  // as negative stamina.
  void stamina(u16 s) { psp_store_u16(PC + PLAYER_CHARACTER_COUNTER, s); }
};

// Commands 1 and 2 are looked at before the evade, which needs button bit 0x4000 and at least 75
// stamina. With or without a change of action, the modifiers are reset and mark 0x800 is dropped.
TEST_F(MovesetCSupportTest, StartFromCommand) {
  struct Case {
    const char* what;
    u32 command, pressed;
    u16 stamina;
    Log want;
  };
  // The first row also meets the evade's conditions, yet only command 2 acts. 0xBFFF sets the low
  // 16 bits except 0x4000, so none of those other buttons starts an evade.
  const Case CASES[] = {
      {"command 2 before the evade", 2, 0x4000, 100, {"reset", "change 1 1 4"}},
      {"command 1", 1, 0, 0, {"reset", "change 1 0 4"}},
      {"evade at 75", 3, 0x4000, 75, {"reset", "change 0 28 4"}},
      {"no evade at 74", 4, 0x4000, 74, {"reset"}},
      {"no evade when negative", 0, 0x4000, 0x8000, {"reset"}},
      {"no evade button", 0, 0xBFFF, 200, {"reset"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    log.clear();
    command(c.command);
    psp_store_u32(PC + PLAYER_CHARACTER_PAD_PRESSED, c.pressed);
    stamina(c.stamina);
    psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0x1801);
    run(START, 0);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(marks(), 0x1001u);  // the reset is faked: only the attack mark is ours
  }
}

// ENTER_8 leaves mark 0x800 set and ENTER_3 leaves it clear, whatever it was before.
// ENTER_3_MARKED decides by a1: nonzero sets it, zero clears it. The 0x100 row has a zero low byte
// and still sets it, so more than that byte counts.
TEST_F(MovesetCSupportTest, EntryOperations) {
  struct Case {
    u32 routine, a1;
    std::string change;
    u32 marks_after;
  };
  const Case CASES[] = {
      {ENTER_8, 0, "change 1 8 4", 0x1801},        {ENTER_3, 1, "change 1 3 4", 0x1001},
      {ENTER_3_MARKED, 1, "change 1 3 4", 0x1801}, {ENTER_3_MARKED, 2, "change 1 3 4", 0x1801},
      {ENTER_3_MARKED, 0, "change 1 3 4", 0x1001}, {ENTER_3_MARKED, 0x100, "change 1 3 4", 0x1801},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.routine << " " << c.a1);
    for (u32 before : {0x1001u, 0x1801u}) {
      psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, before);
      run(c.routine, c.a1);
      EXPECT_EQ(log, (Log{"reset", c.change}));
      EXPECT_EQ(marks(), c.marks_after);
    }
  }
}

// A zero answer from FLAG_CHECK ends the routine with the marks untouched. Otherwise it tries the
// evade, resets the modifiers, clears 0x800, and chains to action 11 only when a1 is 1 and the
// command is 2.
TEST_F(MovesetCSupportTest, CancelWindow) {
  struct Case {
    const char* what;
    u32 allowed, allow, command;
    Log want;
    u32 marks_after;
  };
  const Case CASES[] = {
      {"not now", 0, 1, 2, {"may"}, 0x801},
      {"chain", 1, 1, 2, {"may", "evade try", "reset", "change 1 11 4"}, 0x1},
      {"allow 2 does not chain", 1, 2, 2, {"may", "evade try", "reset"}, 0x1},
      {"allow 0", 1, 0, 2, {"may", "evade try", "reset"}, 0x1},
      {"other command", 1, 1, 1, {"may", "evade try", "reset"}, 0x1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    allowed = c.allowed;
    command(c.command);
    psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0x801);
    run(CANCEL_WINDOW, c.allow);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(marks(), c.marks_after);
  }
}

// A local tick steps the counter, drains, then runs the hold, whose reset closes the log. The
// drain of 1 begins once the incremented timer reaches 2: 0 becomes 1 and is free, 1 becomes 2 and
// costs.
TEST_F(MovesetCSupportTest, ChargeTickCountsAndDrainsForTheLocalPlayer) {
  // Remote: the counter steps, nothing else (the hold returns at once).
  local(false);
  psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 0);
  run(CHARGE_TICK, 0);
  EXPECT_EQ(log, (Log{"count"}));
  EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_STEP_TIMER), 0u);
  // Local, holding in the standing hold: the first counted frame costs nothing.
  local(true);
  held(true);
  stamina(50);
  pair(1, 12);
  run(CHARGE_TICK, 0);
  EXPECT_EQ(log, (Log{"count", "reset"}));
  EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_STEP_TIMER), 1u);
  run(CHARGE_TICK, 0);
  EXPECT_EQ(log, (Log{"count", "drain -1", "reset"}));
  EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_STEP_TIMER), 2u);
  psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 0xFFFFFFFE);  // -2 + 1 is still below 2
  run(CHARGE_TICK, 0);
  EXPECT_EQ(log, (Log{"count", "reset"}));
}

// The modifiers' reset opens each local run. A press of 0x4000 with 75 stamina evades; lost hold
// input or stamina of 0 or less releases; otherwise a hold action that does not fit standing or
// moving is changed. Command 2 releases after that change, unless bit 0x1 of the main flags is
// set.
TEST_F(MovesetCSupportTest, ChargeHoldDecision) {
  struct Case {
    const char* what;
    u32 pressed;
    u16 stamina;
    bool holding;
    u32 kind;
    u8 g, n;
    u32 command, main_flags;
    Log want;
    u32 target;
  };
  // The release resets the modifiers again, so a released case logs two resets. Level 0 without
  // the 4096 bit ends in action 15.
  const Log RELEASE = {"reset", "level", "mask 4096", "handler 1 15 4"};
  auto with_release = [&](Log head) {
    head.insert(head.end(), RELEASE.begin(), RELEASE.end());
    return head;
  };
  // Kind 0 is standing: actions 3, 12, 13 and 14 of group 1 are kept, and the other pairs here
  // change to 12. A nonzero kind, 0xFFFFFFFF included, is moving: it keeps action 4 or changes to
  // it, and the yaw target takes the low half of the stick's 0x12345, which is 0x2345.
  const Case CASES[] = {
      {"evade", 0x4000, 75, true, 0, 1, 12, 0, 0, {"reset", "handler 0 28 4"}, 0x7777},
      {"no evade at 74", 0x4000, 74, true, 0, 1, 12, 0, 0, {"reset"}, 0x7777},
      {"let go", 0, 50, false, 0, 1, 12, 0, 0, with_release({"reset"}), 0x7777},
      {"no stamina", 0, 0, true, 0, 1, 12, 0, 0, with_release({"reset"}), 0x7777},
      {"negative stamina", 0, 0xFFFF, true, 0, 1, 12, 0, 0, with_release({"reset"}), 0x7777},
      {"stamina 1 holds", 0, 1, true, 0, 1, 12, 0, 0, {"reset"}, 0x7777},
      {"standing in 3", 0, 1, true, 0, 1, 3, 0, 0, {"reset"}, 0x7777},
      {"standing in 13", 0, 1, true, 0, 1, 13, 0, 0, {"reset"}, 0x7777},
      {"standing in 14", 0, 1, true, 0, 1, 14, 0, 0, {"reset"}, 0x7777},
      {"standing from 4", 0, 1, true, 0, 1, 4, 0, 0, {"reset", "change 1 12 0"}, 0x7777},
      {"standing from group 0", 0, 1, true, 0, 0, 12, 0, 0, {"reset", "change 1 12 0"}, 0x7777},
      {"moving from 12", 0, 1, true, 1, 1, 12, 0, 0, {"reset", "change 1 4 0"}, 0x2345},
      {"moving in 4", 0, 1, true, 0xFFFFFFFF, 1, 4, 0, 0, {"reset"}, 0x2345},
      {"command 2 releases", 0, 1, true, 0, 1, 12, 2, 0, with_release({"reset"}), 0x7777},
      {"command 2 after the change", 0, 1, true, 1, 1, 12, 2, 0, with_release({"reset", "change 1 4 0"}), 0x2345},
      {"command 2 blocked", 0, 1, true, 0, 1, 12, 2, 1, {"reset"}, 0x7777},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    psp_store_u32(PC + PLAYER_CHARACTER_PAD_PRESSED, c.pressed);
    stamina(c.stamina);
    held(c.holding);
    kind_answer = c.kind;
    pair(c.g, c.n);
    command(c.command);
    psp_store_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS, c.main_flags);
    psp_store_u16(PC + PLAYER_CHARACTER_YAW_TARGET, 0x7777);
    stick = 0x12345;
    level_answer = 0;
    mask_answer = 0;
    run(CHARGE_HOLD, 0);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_YAW_TARGET), c.target);
  }
  // Only the flag or only the button held releases.
  stamina(50);
  pair(1, 12);
  // The last table row leaves command 2 pending but blocked, so the releases below come from the
  // incomplete hold input alone: flag 0x8 and button 0x200 are both needed.
  psp_store_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS, 0x8);
  psp_store_u32(PC + PLAYER_CHARACTER_PAD_HELD, 0);
  run(CHARGE_HOLD, 0);
  EXPECT_EQ(log, with_release({"reset"}));
  psp_store_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS, 0);
  psp_store_u32(PC + PLAYER_CHARACTER_PAD_HELD, 0x200);
  run(CHARGE_HOLD, 0);
  EXPECT_EQ(log, with_release({"reset"}));
  local(false);
  run(CHARGE_HOLD, 0);
  EXPECT_TRUE(log.empty());
}

// The level picks the attack and bit 0x1000 picks the set: for levels 0, 1 and 2 or more, actions
// 15, 6 and 7 without the bit, and 16, 17 and 5 with it.
TEST_F(MovesetCSupportTest, ChargeReleaseByLevelAndHold) {
  struct Case {
    std::vector<u32> levels;
    u32 mask;
    Log want;
    u32 stored;
  };
  // In the last two rows the level is asked again and the second answer is stored, so {7, 2}
  // stores 2; elsewhere the byte keeps its 9. 0xFFFFEFFF lacks only 0x1000, so the fake's AND with
  // 4096 gives 0.
  const Case CASES[] = {
      {{0}, 0, {"reset", "level", "mask 4096", "handler 1 15 4"}, 9},
      {{1}, 0, {"reset", "level", "mask 4096", "handler 1 6 4"}, 9},
      {{2}, 0, {"reset", "level", "mask 4096", "handler 1 7 4"}, 9},
      {{3}, 0xFFFFEFFF, {"reset", "level", "mask 4096", "handler 1 7 4"}, 9},
      {{0}, 0x1000, {"reset", "level", "mask 4096", "handler 1 16 4"}, 9},
      {{1}, 0x1000, {"reset", "level", "mask 4096", "handler 1 17 4"}, 9},
      {{2, 3}, 0x1000, {"reset", "level", "mask 4096", "level", "handler 1 5 4"}, 3},
      {{7, 2}, 0x1000, {"reset", "level", "mask 4096", "level", "handler 1 5 4"}, 2},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.levels[0] << " " << c.mask);
    levels = c.levels;
    mask_answer = c.mask;
    psp_store_u8(PC + PLAYER_CHARACTER_NET_1550, 9);
    run(CHARGE_RELEASE, 0);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_NET_1550), c.stored);
  }
}

// The level is the scaled timer divided by 30, capped at 3. Skill 215 scales by 1.25: 23 gives
// 28.75 and level 0, 72 gives 90 and level 3. Skill 216 slows the charge, so level 1 starts at 36
// and level 3 at 108. A remote character's stored level is returned unchanged.
TEST_F(MovesetCSupportTest, ChargeLevelThresholds) {
  struct Case {
    u16 counter;
    std::vector<u32> skills;
    u32 want;
  };
  const Case CASES[] = {
      {0, {}, 0},       {29, {}, 0},      {30, {}, 1},         {59, {}, 1},       {60, {}, 2},
      {89, {}, 2},      {90, {}, 3},      {1000, {}, 3},       {23, {215}, 0},    {24, {215}, 1},  // 24 * 1.25 = 30
      {72, {215}, 3},   {35, {216}, 0},   {36, {216}, 1},      {107, {216}, 2},   {108, {216}, 3},
      {36, {216, 215}, 1},  // 45: 215 wins
      {0xFFE2, {}, 3},  // -30 / 30 = -1, low byte 255, capped
      {0xFFF0, {}, 0},  // -16 / 30 = 0
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.counter << " " << c.skills.size());
    skills = c.skills;
    psp_store_u16(PC + PLAYER_CHARACTER_KIND_TIMER, c.counter);
    psp_store_u8(PC + PLAYER_CHARACTER_NET_1550, 9);
    local(true);
    run(CHARGE_LEVEL, 0);
    EXPECT_EQ(reg(R_V0), c.want);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_NET_1550), c.want);
    local(false);
    psp_store_u8(PC + PLAYER_CHARACTER_NET_1550, 9);
    run(CHARGE_LEVEL, 0);
    EXPECT_EQ(reg(R_V0), 9u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_NET_1550), 9u);
  }
}

// Byte 471 is a latch. At 0 an event fires camera effect 0 and acts by kind; at 1 the routine
// waits for the hold byte to reach 0 and moves on to 2; at 2 and 3 it does nothing. Only kind 1
// returns 1, and it leaves the latch at 0, as kind 4 does.
TEST_F(MovesetCSupportTest, ReactionResolve) {
  struct Case {
    const char* what;
    u8 latch, event, kind, hold;
    f32 f;
    Log want;
    u32 result;
    u8 latch_after;
  };
  // Kinds 2 and 3 restart the same motion two frames back, truncating toward zero: 10.5 - 2 = 8.5
  // gives 8, 1.5 - 2 = -0.5 gives 0, and 0.5 - 2 = -1.5 gives -1, logged as 4294967295.
  const Case CASES[] = {
      {"no event", 0, 0, 1, 0, 10, {}, 0, 0},
      {"reaction 0", 0, 1, 0, 0, 10, {"camera 0"}, 0, 1},
      {"reaction 1", 0, 1, 1, 0, 10, {"camera 0", "handler 1 10 0"}, 1, 0},
      {"reaction 2", 0, 1, 2, 0, 10.5f, {"camera 0", "motion 1404 0 8", "camera 1"}, 0, 1},
      {"reaction 3 near 0", 0, 1, 3, 0, 1.5f, {"camera 0", "motion 1404 0 0", "camera 1"}, 0, 1},
      {"reaction 3 below 2", 0, 1, 3, 0, 0.5f, {"camera 0", "motion 1404 0 4294967295", "camera 1"}, 0, 1},
      {"reaction 4", 0, 1, 4, 0, 10, {"camera 0"}, 0, 0},
      {"held", 1, 1, 1, 1, 10, {}, 0, 1},
      {"hold over", 1, 1, 1, 0, 10, {}, 0, 2},
      {"done", 2, 1, 1, 0, 10, {}, 0, 2},
      {"latch 3", 3, 1, 1, 0, 10, {}, 0, 3},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, c.latch);
    psp_store_u8(PC + PLAYER_CHARACTER_FOLLOWUP_ASKED, c.event);
    psp_store_u8(PC + PLAYER_CHARACTER_FOLLOWUP_KIND, c.kind);
    psp_store_u8(PC + PLAYER_CHARACTER_HOLD_BYTE, c.hold);
    // The 7s show whether the two follow-up bytes were written: only a taken kind 1 clears them.
    psp_store_u8(PC + PLAYER_CHARACTER_FOLLOWUP_OPEN, 7);
    psp_store_u8(PC + PLAYER_CHARACTER_FOLLOWUP_918, 7);
    psp_store_u8(PC + PLAYER_CHARACTER_REWOUND, 0);
    psp_store_u16(PC + PLAYER_CHARACTER_MOTION_ID, 1404);
    psp_store_float(PC + PLAYER_CHARACTER_LAYER0_FRAME, c.f);
    run(RESOLVE, 0);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471), c.latch_after);
    const bool taken1 = c.latch == 0 && c.event != 0 && c.kind == 1;
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_FOLLOWUP_OPEN), taken1 ? 0u : 7u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_FOLLOWUP_918), taken1 ? 0u : 7u);
    const bool rewound = c.latch == 0 && c.event != 0 && (c.kind == 2 || c.kind == 3);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_REWOUND), rewound ? 2u : 0u);
  }
}
