/*
 * Sends requests through family4_change_action and checks which calls it makes, in which order,
 * and what finally reaches actor_change_action. SetUp replaces the called functions with loggers
 * and points the case tables at the commit address, so a request passes straight through until a
 * test aims a table entry at the block it wants. A stored request appears as a commit event with
 * set, number, mode and repeat count, while a replaced one appears as a change event with the new
 * values. Fields, fake answers and table entries persist within a test, so later requests build on
 * earlier ones.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/game_task/resident_family_4/family4_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

using Events = std::vector<std::string>;

constexpr u32 SLOTS = 0x08D40000;  // the pointer table behind 0x09C121B0
constexpr u32 WORK_AREA = 0x08D60000;

// Guest addresses of three case blocks, equal to the KIT_LABEL values in the routine; request()
// writes them into the set table to reach a block directly.
constexpr u32 GAUGES = 0x09b30d50;
constexpr u32 TARGETING = 0x09b311a4;
constexpr u32 TURN_RANGES = 0x09b31610;

class Family4ChangeTest : public Family4Test {
 protected:
  // Answers of the replaced functions, read at the moment of the call, so a test can change them
  // between two requests.
  f32 ratio = 0.5f;
  u32 gate = 1;
  u32 random = 7;
  u32 mode46 = 0;

  void SetUp() override {
    Family4Test::SetUp();
    psp_store_u32(0x09C121B0, SLOTS);
    psp_store_u32(0x08A631A0, WORK_AREA);
    logged(gt::task_set0_remove::address, "remove", {R_A0, R_A1});
    track(gt::actor_pick_initial_target::address, "pick_target");
    // The ratio is returned in f0, where the routine's low-health test expects it.
    fake_fn(gt::actor_kind_hp_fraction::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      guest_regs.f[0] = ratio;
    }, {regs(R_V0)});
    // Reads the count from +2012 during the call, which proves that it was stored beforehand. The
    // answer 0x77 lets a test tell a stored request from a dropped one by v0.
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("commit " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " count " +
          str(u8_at(2012)));
      reg(R_V0) = 0x77;
    });
    for (const auto& [fn, name] : std::vector<std::pair<u32, std::string>>{
             {gt::actor_gauge0_end::address, "gauge0_end"},
             {gt::actor_gauge1_end::address, "gauge1_end"},
             {gt::actor_gauge2_end::address, "gauge2_end"},
             {gt::actor_gauge3_end::address, "gauge3_end"},
             {gt::actor_gauge0_raise_threshold::address, "gauge0_raise"},
             {gt::actor_gauge1_raise_threshold::address, "gauge1_raise"},
             {gt::actor_gauge2_raise_threshold::address, "gauge2_raise"},
             {gt::actor_gauge3_raise_threshold::address, "gauge3_raise"},
             {gt::actor_gauge_dispatch::address, "gauge_dispatch"},
             {gt::actor_reset_gauge_block::address, "reset_block"},
             {gt::actor_reset_gauge_block_b::address, "reset_block_b"},
             {gt::actor_reset_motion_speed::address, "reset_speed"},
             {gt::actor_place_at_spawn::address, "place"}}) {
      track(fn, name);
    }
    // The two floats are logged from f12 and f13, so an event such as "turn 0 f12=1000 f13=100"
    // shows the limits a block chose.
    logged(gt::actor_approach_begin::address, "turn", {R_A1}, 0, {12, 13});
    logged(gt::actor_select_slot_triple::address, "slot_triple", {R_A1});
    logged(gt::actor_target_choice_switch::address, "target", {R_A1});
    logged(gt::actor_update_1908::address, "update_1908", {R_A1});
    fake_fn(ge::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      log("random " + str(reg(R_A1)));
      reg(R_V0) = random;
    });
    fake_fn(gt::actor_flag2_gate::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("gate " + str(reg(R_A1)));
      reg(R_V0) = gate;
    });
    fake_fn(ge::record_mode46_value::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("mode46");
      reg(R_V0) = mode46;
    });
    // With 0x09b319d0 in every slot, a set or number that a test has not redirected goes directly
    // to the commit without a side step.
    for (u32 set = 0; set < 8; ++set) psp_store_u32(FAMILY4_CHANGE_SET_CASES + 4 * set, 0x09b319d0);
    for (u32 i = 0; i < 18; ++i) psp_store_u32(TABLE18_CASES + 4 * i, 0x09b319d0);
    for (u32 i = 0; i < 30; ++i) psp_store_u32(TABLE30_CASES + 4 * i, 0x09b319d0);
    // Tests start with a controlled actor, so modes 3 and 4 are not dropped and a target pick
    // comes first.
    put8(1755, 1);
  }

 public:
  // A request through set 0 whose case block is `block`.
  Events request(u32 block, u32 number, u32 mode = 0, u32 set = 0) {
    // The mask keeps the write inside the eight slots: set 8 fills slot 0, which the routine must
    // then ignore, and set 0x10002 fills slot 2.
    psp_store_u32(FAMILY4_CHANGE_SET_CASES + 4 * (set & 7), block);
    reg(R_A0) = ACTOR;
    reg(R_A1) = set;
    reg(R_A2) = number;
    reg(R_A3) = mode;
    run(gt::family4_change_action::address);
    // The stack pointer must return to its start on the commit path and on the dropped path alike.
    EXPECT_EQ(reg(R_SP), STACK_TOP);
    Events e = take();
    // The target pick opens a controlled request unless a table entry is removed first. It is cut
    // off here so that the expected lists name just what the block does.
    if (!e.empty() && e.front() == "pick_target") e.erase(e.begin());
    return e;
  }
  static std::string commit(u32 set, u32 number, u32 mode = 0, u32 count = 0) {
    return "commit " + str(set) + " " + str(number) + " " + str(mode) + " count " + str(count);
  }
};

TEST_F(Family4ChangeTest, EntryGivesUpTheTableEntryAndDropsModes3And4WhenUncontrolled) {
  struct Case {
    u32 controlled, entered, mode;
    Events events;
  };
  const std::string entry = "remove 8d40000 8c007b0";
  // Modes are judged by their low byte: 0x104 is dropped like 4, while 0x105 is stored with the
  // full value. A dropped request still gives up its table entry, and removal comes before the
  // target pick.
  for (const Case& c : {Case{0, 1, 3, {entry}}, Case{0, 0, 4, {}}, Case{0, 1, 0x104, {entry}},
                        Case{0, 0, 2, {commit(9, 5, 2)}}, Case{0, 0, 0x105, {commit(9, 5, 0x105)}},
                        Case{1, 1, 4, {entry, "pick_target", commit(9, 5, 4)}},
                        Case{1, 0, 3, {"pick_target", commit(9, 5, 3)}}}) {
    put8(1755, c.controlled);
    put8(2013, c.entered);
    // Both bytes get nonzero values first, so a stored request shows as zeros and a dropped one as
    // the untouched 6 and 9.
    put8(1153, 6);
    put8(2012, 9);
    pair(1, 2);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 9;
    reg(R_A2) = 5;
    reg(R_A3) = c.mode;
    reg(R_V0) = 0;
    run(gt::family4_change_action::address);
    EXPECT_EQ(take(), c.events) << c.controlled << " " << c.mode;
    EXPECT_EQ(u8_at(2013), 0u);
    // A request counts as dropped when nothing was logged or when the last event does not begin
    // with "commit"; rfind with position 0 tests for that prefix.
    const bool dropped = c.events.empty() || c.events.back().rfind("commit", 0) != 0;
    EXPECT_EQ(u8_at(1153), dropped ? 6u : 0u);
    EXPECT_EQ(u8_at(2012), dropped ? 9u : 0u);
    EXPECT_EQ(reg(R_V0), dropped ? 0u : 0x77u);
  }
}

TEST_F(Family4ChangeTest, SetSwitchAndNumberTables) {
  // A set of 8 or more is committed at once; sets below 8 go through the set table (its low half).
  psp_store_u32(FAMILY4_CHANGE_SET_CASES + 4 * 2, 0x09b31774);
  EXPECT_EQ(request(0x09b319d0, 1, 0, 8), Events{commit(8, 1)});
  // The table is entered with the low half, 2, but the commit receives the whole 0x10002.
  EXPECT_EQ(request(0x09b31774, 1, 0, 0x10002), (Events{"gauge2_end", commit(0x10002, 1)}));
  // The number tables: their bounds, then the entry of the number.
  psp_store_u32(TABLE18_CASES + 4 * 17, 0x09b31784);
  // The table's first entry belongs to number 4, so entry 29 answers number 33 and entry 0 answers
  // number 4.
  psp_store_u32(TABLE30_CASES + 4 * 29, 0x09b31794);
  psp_store_u32(TABLE30_CASES + 0, 0x09b317a4);
  EXPECT_EQ(request(0x09b31008, 17), (Events{"gauge_dispatch", commit(0, 17)}));
  EXPECT_EQ(request(0x09b31008, 18), Events{commit(0, 18)});
  EXPECT_EQ(request(0x09b31744, 33), (Events{"gauge2_raise", commit(0, 33)}));
  EXPECT_EQ(request(0x09b31744, 4), (Events{"gauge0_raise", commit(0, 4)}));
  // One past the end: 34 - 4 = 30 is out of range. Number 3 below fails as well, because 3 - 4
  // wraps to a huge unsigned value.
  EXPECT_EQ(request(0x09b31744, 34), Events{commit(0, 34)});
  EXPECT_EQ(request(0x09b31744, 3), Events{commit(0, 3)});
}

TEST_F(Family4ChangeTest, OneCallBlocks) {
  const std::vector<std::pair<u32, std::string>> blocks = {
      {0x09b31774, "gauge2_end"},   {0x09b31784, "gauge_dispatch"}, {0x09b31794, "gauge2_raise"},
      {0x09b317a4, "gauge0_raise"}, {0x09b317b4, "gauge1_raise"},   {0x09b317c4, "gauge3_end"},
      {0x09b317d4, "gauge3_raise"}, {0x09b317e4, "gauge_dispatch"}};
  // Mode 1 is used to show that these blocks pass number and mode through unchanged.
  for (const auto& [block, name] : blocks) EXPECT_EQ(request(block, 3, 1), (Events{name, commit(0, 3, 1)})) << name;
  put8(1216, 0);
  EXPECT_EQ(request(0x09b318ac, 3), (Events{"gauge_dispatch", commit(0, 3)}));
  EXPECT_EQ(u8_at(1216), 2u);
}

TEST_F(Family4ChangeTest, LowHealthAndTurnLimitBlocks) {
  put16(1054, 1000);
  struct Case {
    u32 block, number;
    s32 health;
    u32 target;
    Events events;
  };
  const std::string near = "turn 0 f12=1000 f13=100", slots = "turn 0 f12=1000 f13=350";
  const std::vector<Case> cases = {
      {0x09b31034, 9, 499, 0, {near, commit(0, 2)}},  // 1000 x 0.5 = 500
      {0x09b31034, 9, 500, 7, {slots, commit(0, 9)}},
      {0x09b31034, 9, -1, 7, {slots, commit(0, 2)}},
      {0x09b31064, 9, 0, 7, {slots, commit(0, 9)}},
      {0x09b31064, 9, 0, 0x10007, {slots, commit(0, 9)}},
      {0x09b31064, 9, 0, 3, {near, commit(0, 9)}},
      {0x09b31170, 9, 499, 7, {slots, commit(0, 2)}},
      {0x09b31170, 9, 500, 7, {commit(0, 9)}},
  };
  for (const Case& c : cases) {
    put16(740, static_cast<u32>(c.health));
    put16(1290, c.target);
    EXPECT_EQ(request(c.block, c.number), c.events) << std::hex << c.block << std::dec << " " << c.health;
  }
}

TEST_F(Family4ChangeTest, LowHealth12SetsTheTurnFlagFromTheTarget) {
  put16(1054, 1000);
  ratio = 0.6f;
  struct Case {
    s32 health;
    u32 target, number, flag;
  };
  // The limit is 1000 x 0.6 = 600, and health must lie below it: 599 turns number 9 into 12, 600
  // does not. A target of 0x10000 leaves 0 in the 16-bit field, so its flag is 0.
  for (const Case& c : {Case{599, 1, 12, 1}, Case{600, 0, 9, 0}, Case{600, 0x10000, 9, 0}, Case{100, 3, 12, 1}}) {
    put16(740, static_cast<u32>(c.health));
    put16(1290, c.target);
    put8(1591, 9);
    EXPECT_EQ(request(0x09b31124, 9), Events{commit(0, c.number)}) << c.health;
    EXPECT_EQ(u8_at(1591), c.flag);
  }
}

// The count carries over between requests: an open gate turns 4 into 5, and a closed gate then
// keeps that 5.
TEST_F(Family4ChangeTest, RepeatCountIsKeptOnlyWhereTheCaseLoadsIt) {
  put8(2012, 4);
  gate = 1;
  EXPECT_EQ(request(0x09b310b8, 7, 1), (Events{"gate 1", commit(0, 7, 1, 5)}));
  gate = 0;
  EXPECT_EQ(request(0x09b310b8, 7, 0), (Events{"gate 0", commit(0, 7, 0, 5)}));
  put8(2012, 255);
  // A nonzero gate answer other than 1 opens it too, and the byte wraps: 255 + 1 is stored as 0.
  gate = 2;
  EXPECT_EQ(request(0x09b310b8, 7, 0), (Events{"gate 0", commit(0, 7, 0, 0)}));
  // Any other request clears it.
  put8(2012, 4);
  EXPECT_EQ(request(0x09b319d0, 7), Events{commit(0, 7)});
  // Number 1 of the gauges keeps it with mode 0 only; status byte +1209 turns it into 6.
  put8(2012, 4);
  EXPECT_EQ(request(GAUGES, 1, 0), Events{commit(0, 1, 0, 4)});
  EXPECT_EQ(request(GAUGES, 1, 1), Events{commit(0, 1, 1, 0)});
  put8(2012, 3);
  put8(1209, 1);
  // Mode 0x100 has a zero low byte, so the count 3 is kept, while the commit still receives the
  // mode whole. The status byte changes the number to 6 in the same request.
  EXPECT_EQ(request(GAUGES, 1, 0x100), Events{commit(0, 6, 0x100, 3)});
}

TEST_F(Family4ChangeTest, RedirectMakesItsOwnRequest) {
  struct Case {
    u32 controlled, target;
    Events events;
  };
  // An uncontrolled actor or an area target (type 3) keeps number 5. Otherwise request (0, 1, 1)
  // is made instead, and the count of 9 stays because the original request is not stored.
  for (const Case& c : {Case{0, 1, {commit(0, 5)}}, Case{1, 3, {"pick_target", commit(0, 5)}},
                        Case{1, 1, {"pick_target", "change 0 1 1"}}}) {
    put8(1755, c.controlled);
    put16(1290, c.target);
    put8(2012, 9);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0;
    reg(R_A2) = 5;
    reg(R_A3) = 0;
    psp_store_u32(FAMILY4_CHANGE_SET_CASES, 0x09b310e4);
    run(gt::family4_change_action::address);
    EXPECT_EQ(take(), c.events);
    EXPECT_EQ(u8_at(2012), c.events.back() == "change 0 1 1" ? 9u : 0u);
  }
}

TEST_F(Family4ChangeTest, GaugeNumbers) {
  struct Case {
    u32 number;
    Events events;
  };
  // Arguments are logged in hexadecimal, so 10000 reads 2710. Numbers 6, 32, 35, 46 and 0 have no
  // side step, and 0x10003 acts as 3 but is committed in full.
  const std::vector<Case> cases = {
      {3, {"reset_block_b"}},  {4, {"gauge0_raise"}}, {5, {"gauge0_end"}},   {19, {"gauge0_end"}},
      {44, {"gauge0_end"}},    {45, {"gauge0_end"}},  {10, {"gauge2_raise"}}, {25, {"gauge3_raise"}},
      {26, {"reset_block"}},   {34, {"slot_triple 2710"}}, {36, {"gauge1_end"}}, {37, {"gauge1_end"}},
      {38, {"gauge1_raise"}},  {6, {}}, {32, {}}, {35, {}}, {46, {}}, {0, {}}, {0x10003, {"reset_block_b"}},
  };
  for (const Case& c : cases) {
    Events expected = c.events;
    expected.push_back(commit(0, c.number));
    EXPECT_EQ(request(GAUGES, c.number), expected) << c.number;
  }
}

TEST_F(Family4ChangeTest, GaugeNumbersWithTheirBytes) {
  // 2: the behaviour timer, 300 + 30 x (random mod 5).
  put8(1205, 1);
  put8(1204, 0);
  // The low half of the random answer counts: 7 mod 5 = 2 gives 300 + 60 = 360, 0x10004 is taken
  // as 4 and gives 420, and 0xFFFF = 65535 divides by 5 and gives 300.
  for (const auto& [r, frames] : std::vector<std::pair<u32, u32>>{{7, 360}, {5, 300}, {0x10004, 420}, {0xFFFF, 300}}) {
    random = r;
    EXPECT_EQ(request(GAUGES, 2), (Events{"random 1", commit(0, 2)}));
    EXPECT_EQ(u32_at(1044), frames) << r;
  }
  EXPECT_EQ(u8_at(1205), 0u);
  EXPECT_EQ(u8_at(1204), 5u);
  // 24: the held state starts.
  put8(1205, 1);
  put8(1204, 0);
  put8(1555, 0);
  EXPECT_EQ(request(GAUGES, 24), Events{commit(0, 24)});
  EXPECT_EQ(u8_at(1204), 5u);
  EXPECT_EQ(u8_at(1555), 1u);
  EXPECT_EQ(u8_at(1205), 0u);
  put8(1522, 3);
  EXPECT_EQ(request(GAUGES, 27), Events{commit(0, 27)});
  EXPECT_EQ(u8_at(1522), 0u);
  // 28-31 mark the number, then set the flag triple of kinds 52/85 as 33 does.
  for (const auto& [k, n, mark, flags] : std::vector<std::tuple<u32, u32, u32, u32>>{
           {52, 28, 1, 1}, {85, 31, 4, 1}, {51, 29, 2, 0}, {62, 30, 3, 0}, {85, 33, 9, 1}}) {
    kind(k);
    put8(2026, 9);
    for (u32 i = 0; i < 3; ++i) put8(2020 + i, 0);
    EXPECT_EQ(request(GAUGES, n), Events{commit(0, n)});
    EXPECT_EQ(u8_at(2026), mark);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(u8_at(2020 + i), flags) << k << " " << n;
  }
  // The flag-triple block itself.
  kind(85);
  for (u32 i = 0; i < 3; ++i) put8(2020 + i, 0);
  EXPECT_EQ(request(0x09b317f4, 1), Events{commit(0, 1)});
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(u8_at(2020 + i), 1u);
}

TEST_F(Family4ChangeTest, TargetingNumbers) {
  const std::string limits250 = "turn 0 f12=1000 f13=250", back = "turn 0 f12=1000 f13=-2000",
                    far = "turn 0 f12=100 f13=2000";
  struct Case {
    u32 number;
    Events events;
  };
  const std::vector<Case> cases = {
      {6, {limits250, commit(0, 6)}},  {24, {limits250, commit(0, 24)}}, {9, {"area_moved", commit(0, 9)}},
      {21, {back, commit(0, 21)}},     {25, {back, commit(0, 25)}},      {22, {far, commit(0, 22)}},
      {26, {far, commit(0, 26)}},      {23, {commit(0, 23)}},            {10, {commit(0, 10)}},
  };
  for (const Case& c : cases) EXPECT_EQ(request(TARGETING, c.number), c.events) << c.number;
  put8(1315, 0);
  EXPECT_EQ(request(TARGETING, 19), Events{commit(0, 19)});
  EXPECT_EQ(u8_at(1315), 1u);
  // 2 asks the state test; a 0 sends the actor to (0, 18, 1) instead.
  state_answer = 0x100;
  EXPECT_EQ(request(TARGETING, 2), (Events{"state_test 1", "change 0 18 1"}));
  state_answer = 1;
  EXPECT_EQ(request(TARGETING, 2), (Events{"state_test 1", commit(0, 2)}));
  // 18: the timer only for a controlled actor.
  for (const u32 controlled : {0u, 1u}) {
    put8(1755, controlled);
    put32(1044, 1);
    put8(1205, 1);
    put8(1204, 0);
    Events expected;
    if (controlled) expected = {"pick_target", "random 1"};
    expected.push_back(commit(0, 18));
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0;
    reg(R_A2) = 18;
    reg(R_A3) = 0;
    psp_store_u32(FAMILY4_CHANGE_SET_CASES, TARGETING);
    run(gt::family4_change_action::address);
    EXPECT_EQ(take(), expected);
    // The default random answer 7 gives 360 frames; uncontrolled, the timer keeps the 1 written
    // above.
    EXPECT_EQ(u32_at(1044), controlled ? 360u : 1u);
    EXPECT_EQ(u8_at(1205), 0u);
    EXPECT_EQ(u8_at(1204), 5u);
  }
}

// An active variant replaces the base id: with variant 1 and alternative 77, area 6 leads to 77
// instead of 113. Variant 0 or an alternative of 0xFFFF leaves the base id.
TEST_F(Family4ChangeTest, Number11SendsTheActorToTheExitArea) {
  struct Case {
    u32 area, variant_at, variant, alt, expected;
  };
  // The variant words lie two bytes apart by area id: 0x09CE50EA is 26 bytes past 0x09CE50D0, the
  // word of id 100, which makes it the word of id 113.
  const std::vector<Case> cases = {
      {6, 0x09CE50EA, 0, 77, 113},     {6, 0x09CE50EA, 1, 77, 77},     {6, 0x09CE50EA, 1, 0xFFFF, 113},
      {5, 0x09CE5154, 1, 88, 88},      {4, 0x09CE5148, 2, 99, 99},     {4, 0x09CE5148, 0, 99, 160},
      {7, 0x09CE50D0, 1, 55, 55},      {7, 0x09CE50D0, 0, 55, 100},
  };
  for (const Case& c : cases) {
    area(c.area);
    psp_store_u16(c.variant_at, c.variant);
    psp_store_u16(c.variant_at + 0x218, c.alt);
    put16(1290, 1);
    EXPECT_EQ(request(TARGETING, 11), (Events{"area_moved", "target 8c005d0", "change 1 8 1"})) << c.area;
    EXPECT_EQ(u16_at(1344), c.expected);
    EXPECT_EQ(u16_at(736), c.expected);
    EXPECT_EQ(u16_at(1284), c.expected);
    EXPECT_EQ(u16_at(1286), 3u);
    // Cleared so that this variant cannot carry over into a later case.
    psp_store_u16(c.variant_at, 0);
  }
  // With an area target already set, the request is stored as number 11 and the area fields are
  // left alone, yet the area-moved call is still made.
  put16(1290, 3);
  put16(1344, 0);
  EXPECT_EQ(request(TARGETING, 11), (Events{"area_moved", commit(0, 11)}));
  EXPECT_EQ(u16_at(1344), 0u);
  put8(1755, 0);
  put16(1290, 1);
  reg(R_A0) = ACTOR;
  reg(R_A1) = 0;
  reg(R_A2) = 11;
  reg(R_A3) = 0;
  // Set 0 still points at the targeting block from the request above, so the entry need not be
  // written again.
  run(gt::family4_change_action::address);
  EXPECT_EQ(take(), (Events{"area_moved", commit(0, 11)}));
}

TEST_F(Family4ChangeTest, Number20FollowsTheGroundDistance) {
  struct Case {
    u32 target, param, slot;
    f32 dz;
    f32 distance;
    u32 flag;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 2500.0f, 500.0f, 0},   {1, 0, 255, 2500.0f, 500.0f, 0}, {1, 0, 2, 100.0f, 500.0f, 1},
      {1, 1, 255, 5000.0f, 4000.0f, 1}, {2, 0, 255, 2500.0f, 2500.0f, 1}, {2, 0, 255, 4000.0f, 4000.0f, 1},
      {2, 0, 255, 500.0f, 500.0f, 1},
  };
  for (const Case& c : cases) {
    put16(1290, c.target);
    put16(1292, c.param);
    put8(1346, c.slot);
    store_pos(100.0f, 900.0f, 200.0f);
    putf(1488, 100.0f);
    putf(1492, -700.0f);  // heights do not count
    putf(1496, 200.0f + c.dz);
    // Preset to values no case expects, so a write that does not happen is noticed.
    putf(1900, 1.0f);
    put8(1591, 9);
    EXPECT_EQ(request(TARGETING, 20), Events{commit(0, 20)});
    EXPECT_EQ(f_at(1900), c.distance) << c.target << " " << c.dz;
    EXPECT_EQ(u8_at(1591), c.flag);
  }
  // A point off both axes: the plain ground-plane length.
  put16(1290, 2);
  store_pos(0.0f, 0.0f, 0.0f);
  putf(1488, 3000.0f);
  putf(1496, -1000.0f);
  EXPECT_EQ(request(TARGETING, 20), Events{commit(0, 20)});
  // The square root of 3000² + 1000² is about 3162.3. The tolerance allows for a root that differs
  // slightly from std::sqrt.
  EXPECT_NEAR(f_at(1900), std::sqrt(10000000.0f), 0.5f);
}

TEST_F(Family4ChangeTest, TurnRanges) {
  struct Case {
    u32 number, target, kind;
    f32 before;
    Events events;
    f32 after;
  };
  const std::vector<Case> cases = {
      {6, 0, 51, 9.0f, {"turn 0 f12=1000 f13=1100"}, 9.0f},
      {22, 0, 51, 9.0f, {"turn 0 f12=1000 f13=500"}, 9.0f},
      {23, 0, 62, 3000.0f, {"turn 0 f12=1000 f13=350"}, 3000.0f},
      {23, 1, 62, 3000.0f, {"turn 0 f12=1000 f13=-200"}, 2000.0f},
      {23, 1, 62, 2000.0f, {"turn 0 f12=1000 f13=-200"}, 2000.0f},
      {23, 1, 62, 1999.0f, {"turn 0 f12=1000 f13=-200"}, 1999.0f},
      {23, 1, 61, 3000.0f, {"turn 0 f12=1000 f13=-200"}, 3000.0f},
      {48, 0, 51, 9.0f, {"turn 0 f12=1000 f13=0"}, 9.0f},
      {49, 0, 51, 9.0f, {"turn 0 f12=1000 f13=0"}, 9.0f},
      {50, 0, 51, 9.0f, {"turn 0 f12=1000 f13=0"}, 9.0f},
      {47, 0, 51, 9.0f, {}, 9.0f},
      {51, 0, 51, 9.0f, {}, 9.0f},
  };
  for (const Case& c : cases) {
    kind(c.kind);
    put16(1290, c.target);
    putf(1900, c.before);
    Events expected = c.events;
    expected.push_back(commit(0, c.number));
    EXPECT_EQ(request(TURN_RANGES, c.number), expected) << c.number;
    EXPECT_EQ(f_at(1900), c.after) << c.number;
  }
}

TEST_F(Family4ChangeTest, CounterPlaceAndNumber16) {
  for (const auto& [k, events] : std::vector<std::pair<u32, Events>>{
           {51, {"update_1908 1"}}, {84, {"update_1908 1"}}, {53, {"reset_speed", "update_1908 2"}},
           {89, {"reset_speed", "update_1908 2"}}, {52, {}}, {61, {}}}) {
    kind(k);
    // Starting at 255 makes the increment wrap, so a result of 0 proves both the addition and the
    // byte store, for kinds with and without an update call.
    put8(1401, 255);
    Events expected = events;
    expected.push_back(commit(0, 7));
    EXPECT_EQ(request(0x09b3183c, 7), expected) << k;
    EXPECT_EQ(u8_at(1401), 0u);
  }
  // Placement: number 4 by the record, number 0 by the control query and the mode byte.
  mode46 = 1;
  EXPECT_EQ(request(0x09b318c0, 4), (Events{"mode46", "place", commit(0, 4)}));
  mode46 = 0;
  EXPECT_EQ(request(0x09b318c0, 4), (Events{"mode46", commit(0, 4)}));
  put8(640, 2);
  control_answer = 1;
  // Mode 2 shows up again in the replacement, so the caller's mode is handed on. A control answer
  // of 2 or a ground mode of 1 is enough to keep the original request.
  EXPECT_EQ(request(0x09b318c0, 0, 2), (Events{"control_query", "change 5 3 2"}));
  control_answer = 2;
  EXPECT_EQ(request(0x09b318c0, 0, 2), (Events{"control_query", commit(0, 0, 2)}));
  control_answer = 1;
  put8(640, 1);
  EXPECT_EQ(request(0x09b318c0, 0), (Events{"control_query", commit(0, 0)}));
  EXPECT_EQ(request(0x09b318c0, 5), Events{commit(0, 5)});
  // Number 16 stands on the area's height, in mode 2; area number 22 makes it 2.
  put16(666, 12);
  // Area 12 times 4 bytes per float gives the offset 48. The area() value below is a separate one
  // and does not select the height.
  psp_store_float(0x09BCC5A8 + 48, 321.5f);
  put8(640, 0);
  area(21);
  EXPECT_EQ(request(0x09b31954, 16), Events{commit(0, 16)});
  EXPECT_EQ(f_at(516), 321.5f);
  EXPECT_EQ(u8_at(640), 2u);
  // Area number 22 changes the committed number to 2, while the placement itself is the same as
  // before.
  area(22);
  EXPECT_EQ(request(0x09b31954, 16), Events{commit(0, 2)});
  put8(640, 0);
  // Number 17 must not be placed: the ground byte keeps its 0.
  EXPECT_EQ(request(0x09b31954, 17), Events{commit(0, 17)});
  EXPECT_EQ(u8_at(640), 0u);
}

}  // namespace
