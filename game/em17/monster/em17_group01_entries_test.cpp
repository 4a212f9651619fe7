// The group-0 and group-1 entry effects: the speed and the steps by index, the index-1 redirect,
// the approach set-ups with the control and target steps, the random timer, the low-health
// redirect, the dispatch request and the marks.
#include "game/em17/monster/em17_handler_test_fixture.h"

#include "game_records/em17/globals.h"

namespace {

namespace em = game::em17;
namespace gt = game::game_task;
using namespace em17_test;
using Strings = std::vector<std::string>;

constexpr u32 AREA_VT = 0x08C70000;
// The group-1 case entries in address order. The last is the change step, which route uses for the
// indexes not under test.
const u32 CASES[11] = {0x09d1db38, 0x09d1dc20, 0x09d1dc80, 0x09d1dce0, 0x09d1dcec, 0x09d1dd44,
                       0x09d1dd90, 0x09d1dddc, 0x09d1de34, 0x09d1de44, 0x09d1de5c};

// Fakes the callees of both entries, so one call to enter leaves the effects and the final action
// change in the log, in order.
class EntryTest : public Em17Test {
 protected:
  void SetUp() override {
    Em17Test::SetUp();
    for (const auto& [fn, what] : std::vector<std::pair<u32, const char*>>{
             {gt::actor_reset_gauge_block_b::address, "blockb"}, {gt::actor_gauge0_end::address, "g0end"},
             {gt::actor_reset_gauge_block::address, "block"}, {gt::actor_gauge0_raise_threshold::address, "g0raise"},
             {gt::actor_gauge1_end::address, "g1end"}, {gt::actor_gauge1_raise_threshold::address, "g1raise"},
             {gt::actor_gauge2_raise_threshold::address, "g2raise"}, {gt::actor_gauge3_raise_threshold::address, "g3raise"},
             {gt::actor_add_damage_points::address, "bracket"}}) {
      logged(fn, what);
    }
    logged(gt::actor_set_status::address, "status", [] { EXPECT_EQ(guest_regs.r[R_A2], 0u); });
    logged(gt::actor_kind_hp_fraction::address, "fraction", [this] { guest_regs.f[0] = fraction; });
    // Sets the approach flag as a marker: the control step runs after this call, so a flag it
    // clears reads 0 and an untouched one reads 1.
    logged(gt::actor_approach_begin::address, "approach", [this] {
      approach = {static_cast<f32>(guest_regs.r[R_A1]), guest_regs.f[12], guest_regs.f[13]};  // flags, a, b
      psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 1);
    });
    fake_fn(AREA_VT, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      log.push_back({"areamethod", guest_regs.r[R_A1]});
      EXPECT_EQ(guest_regs.r[R_A2], 3u);
    });
    psp_store_u32(VTABLE + 72, AREA_VT);
    // Speed and stance are sampled inside the fake because both have to be in place before the
    // action change. Group and index go into the text, the mode into the argument.
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      log.push_back({"change " + std::to_string(guest_regs.r[R_A1]) + "," + std::to_string(guest_regs.r[R_A2]),
                     guest_regs.r[R_A3]});
      speed_at_change = psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED);
      stance_at_change = psp_load_u8(MONSTER + GAME_ACTOR_GROUND);
    });
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  }
  // Neither entry writes a speed of 0.5, so an expected speed can only come from the entry itself.
  // The default mode 3 is the "/3" in the expected change strings.
  void enter(u32 fn, u32 index, u32 mode = 3) {
    log.clear();
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.5f);
    reg(R_A0) = MONSTER;
    reg(R_A1) = index;
    reg(R_A2) = mode;
    call(fn);
  }
  Strings calls() const {
    Strings out;
    for (const Call& c : log) out.push_back(c.what.rfind("change", 0) == 0 ? c.what + "/" + std::to_string(c.arg) : c.what);
    return out;
  }
  u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  std::vector<f32> approach;
  f32 speed_at_change = 0.0f, fraction = 0.25f;
  u8 stance_at_change = 0xEE;
};

TEST_F(EntryTest, Group0EffectsByIndex) {
  struct Case { u32 index; Strings effects; f32 speed; };
  // The index is cut to its low halfword before it is compared: 0x10012 gives 0x12 = 18, so it
  // takes the step of 18 and passes 18 on. Indexes 0 and 12 match no branch and get only the
  // common speed and stance.
  const Case cases[] = {
      {18, {"blockb"}, 1.0f},   {20, {"g0end"}, 1.0f},   {22, {}, 0.0f},          {23, {"block"}, 1.0f},
      {24, {"g0raise"}, 1.0f},  {26, {"status"}, 0.0f},  {27, {"g1end"}, 1.0f},   {28, {"g1raise"}, 1.0f},
      {29, {"g0end"}, 1.0f},    {31, {"g1end"}, 1.0f},   {33, {"g2raise"}, 1.0f}, {35, {"g3raise"}, 1.0f},
      {38, {"areamethod"}, 1.0f}, {0, {}, 1.0f},         {12, {}, 1.0f},          {0x10012, {"blockb"}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    enter(em::em17_enter_group0::address, c.index);
    Strings expect = c.effects;
    expect.push_back("change 0," + std::to_string(c.index & 0xFFFF) + "/3");
    EXPECT_EQ(calls(), expect);
    EXPECT_EQ(speed_at_change, c.speed);
    EXPECT_EQ(stance_at_change, 0u);
    if (c.index == 38) {
      EXPECT_EQ(log[0].arg, 38u);
    }
  }
}

TEST_F(EntryTest, Group0SmallFieldChanges) {
  psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0x20);
  enter(em::em17_enter_group0::address, 1);
  EXPECT_EQ(calls(), (Strings{"change 0,2/3"}));
  // Every bit except 0x20 is set, which shows that the redirect from 1 to 2 depends on that bit
  // alone.
  psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0xFFFFFFDF);
  enter(em::em17_enter_group0::address, 1);
  EXPECT_EQ(calls(), (Strings{"change 0,1/3"}));
  enter(em::em17_enter_group0::address, 2);
  EXPECT_EQ(calls(), (Strings{"change 0,2/3"}));
  psp_store_u8(MONSTER + GAME_ACTOR_COUNTER_1522, 5);
  enter(em::em17_enter_group0::address, 34);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_COUNTER_1522), 0u);
  // Five source words are set but only four are copied, 0x40 to 0x43. A fifth copy would put 0x44
  // over the word after the position.
  for (u32 w = 0; w < 5; ++w) psp_store_u32(MONSTER + GAME_ACTOR_TARGET_POINT + 4 * w, 0x40 + w);
  psp_store_u32(MONSTER + GAME_ACTOR_FRAME_START, 0x77);  // the word after the position stays
  enter(em::em17_enter_group0::address, 37);
  for (u32 w = 0; w < 4; ++w) EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION + 4 * w), 0x40 + w);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_FRAME_START), 0x77u);
}

// With 1000 maximum hit points and the fraction 0.25 the limit is 250, so full hit points keep the
// low-health redirect off until a test lowers them.
class Group1Test : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, 119 + 120 * 7);  // timer (119 + 180) / 2 = 149
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, 1000);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, 1000);
  }
  // The entry reads its jump target from this table on each in-range call, so writing one word
  // selects the case under test. The other words lead to the change step, where a wrongly read
  // word would lose the case's effects.
  void route(u32 index, u32 entry) {
    for (u32 i = 0; i < 18; ++i) psp_store_u32(EM17_GROUP1_CASES + 4 * i, i == index ? entry : CASES[10]);
  }
};

TEST_F(Group1Test, ApproachSetUpsByEntry) {
  // control_step tells which follow-up a case uses: the first three entries start the timer only
  // for a controlled monster in request mode 0, the other four look at the current mode alone.
  struct Case { u32 entry; std::vector<f32> approach; f32 speed; bool control_step; };
  const Case cases[] = {{CASES[0], {0, 1000.0f, 500.0f}, 1.0f, true}, {CASES[1], {0, 1000.0f, 700.0f}, 1.0f, true},
                        {CASES[2], {0, 1000.0f, 700.0f}, 1.0f, true}, {CASES[4], {2, 200.0f, 0.0f}, 1.28f, false},
                        {CASES[5], {2, 300.0f, 0.0f}, 1.0f, false},   {CASES[6], {6, 0.0f, 0.0f}, 1.0f, false},
                        {CASES[7], {2, 300.0f, 300.0f}, 1.2f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry);
    route(3, c.entry);
    // The first row starts the timer in both kinds of case, the second only in those that look at
    // the current mode, the third in neither.
    for (const auto& [control, mode, target] : std::vector<std::tuple<u8, u16, u16>>{{1, 0, 0}, {0, 0, 0}, {1, 4, 5}}) {
      psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, control);
      psp_store_u16(MONSTER + GAME_ACTOR_REQUEST_MODE, mode);
      psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_MODE, target);
      psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 7);
      enter(em::em17_enter_group1::address, 3);
      EXPECT_EQ(calls(), (Strings{"approach", "change 1,3/3"}));
      EXPECT_EQ(approach, c.approach);
      EXPECT_EQ(speed_at_change, c.speed);
      EXPECT_EQ(stance_at_change, 0u);
      const bool timer_started = c.control_step ? (control == 1 && mode == 0) : target == 0;
      EXPECT_EQ(timer(), timer_started ? 149u : 7u);
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_APPROACH), c.control_step && timer_started ? 0u : 1u);
    }
  }
}

TEST_F(Group1Test, RandomTimerRange) {
  route(3, CASES[5]);
  // The halving drops the remainder, so neighbouring seeds can share a time: 180 / 2 and 181 / 2
  // both give 90, and 182 / 2 gives 91. For 65535 the remainder by 120 is 15, and 195 / 2 gives
  // 97.
  for (const auto& [seed, t] : std::vector<std::pair<u16, u32>>{{0, 90}, {120, 90}, {119, 149}, {1, 90}, {2, 91}, {65535, 97}}) {
    SCOPED_TRACE(seed);
    psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, seed);
    enter(em::em17_enter_group1::address, 3);
    EXPECT_EQ(timer(), t);
  }
}

TEST_F(Group1Test, LowHealthRedirect) {
  // Indexes 0, 5 and 14 compare hit points with the limit, 13 sets the marks instead, and 7 goes
  // straight to the approach set-up.
  for (u32 index : {0u, 5u, 14u, 13u, 7u}) {
    route(index, CASES[0]);
    for (u16 hp : {u16{249}, u16{250}}) {  // the limit 1000 x 0.25
      SCOPED_TRACE(testing::Message() << index << " hp " << hp);
      psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, hp);
      psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
      enter(em::em17_enter_group1::address, index);
      const bool tested = index == 0 || index == 5 || index == 14;
      const bool low = tested && hp < 250;
      // The redirect jumps to the low-health case directly, not through the table, so it works
      // although word 6 here points to the change step.
      EXPECT_EQ(log.back(), (Call{"change 1," + std::to_string(low ? 6 : index), 3}));
      EXPECT_EQ(approach, low ? (std::vector<f32>{6, 0.0f, 0.0f}) : (std::vector<f32>{0, 1000.0f, 500.0f}));
      EXPECT_EQ(whats().front(), tested ? "fraction" : "approach");
      EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), index == 13 ? 5u : 0u);  // the marks
    }
  }
}

TEST_F(Group1Test, DispatchRequestBracketMarksAndTheBounds) {
  route(2, CASES[3]);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
  // Speed and stance are set before the table jump, so they change even though this case returns
  // without an action change.
  enter(em::em17_enter_group1::address, 2);
  EXPECT_TRUE(log.empty());  // no change
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  route(8, CASES[8]);
  // The halfword is sign-extended on the way to a1: 0xFF00 is -256, passed as 0xFFFFFF00.
  psp_store_u16(MONSTER + GAME_ACTOR_HP_BRACKET, 0xFF00);
  enter(em::em17_enter_group1::address, 8);
  EXPECT_EQ(calls(), (Strings{"bracket", "change 1,8/3"}));
  EXPECT_EQ(log[0].arg, 0xFFFFFF00u);
  route(9, CASES[9]);
  enter(em::em17_enter_group1::address, 9);
  EXPECT_EQ(calls(), (Strings{"change 1,9/3"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_), 5u);
  // The table has 18 words, so 18 is the first index past it. From there on the entry skips the
  // table read and goes to the change step, with the speed already at 1.0.
  for (u32 index : {18u, 40u, 0x10012u}) {
    SCOPED_TRACE(index);
    enter(em::em17_enter_group1::address, index);
    EXPECT_EQ(calls(), (Strings{"change 1," + std::to_string(index & 0xFFFF) + "/3"}));
    EXPECT_EQ(speed_at_change, 1.0f);
  }
}

}  // namespace
