// The periodic bookkeeping: the countdowns with their notices, the periodic draw, the kind-9
// timer's end, the counter's +2 step and its table, the spending, the recovery, the item notice
// and the status-effect timers.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 HOLDER = 0x08C40000, STAGE = 0x08C40100, STAGE_VT = 0x08C40200, AREA_RECORD = 0x08C40300;
constexpr u32 AREA_FN = 0x08C62000;
constexpr u32 MENU = 0x08C32000;
constexpr u32 WORK = 0x08C48000;

// Each test writes fields into guest memory, runs one or more passes, then reads the fields and
// the call log. The character counts as local until make_remote() is called, and no test here
// switches back, so whatever follows that call in a test runs as remote.
class TimersTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x09A4F060, HOLDER);
    psp_store_u32(HOLDER, STAGE);
    psp_store_u32(STAGE, STAGE_VT);
    psp_store_u32(STAGE_VT + 40, AREA_FN);
    fake_fn(AREA_FN, [] { kit::reg(R_V0) = AREA_RECORD; });
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x08A62D8C, 0x08C4F000);
    psp_store_u32(0x08A62D90, 0x08C4F800);
    psp_store_u16(PC + 1582, 450);
    psp_store_u16(GAME_STATE + 28, 1);  // an odd frame, no recovery period
    logged(eb::player_counters_tick::address, "tick", {});
    logged(eb::byte46_kind_switch::address, "kind_switch", {}, [this] { return kind_switch; });
    logged(eb::ui_request_push::address, "notice", {R_A1, R_A2, R_A3});
    fake_skills();
    logged(eb::random16::address, "random", {R_A1}, [this] { return drawn; });
    logged(gs::entity_sound_request::address, "entity_sound", {R_A1, R_T0});
    // Besides logging two arguments, this fake checks that the remaining ones are zero, the one
    // passed on the stack included. A wrong register therefore fails whichever test reaches the
    // sound, not just one that looks at the log.
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(kit::reg(R_A3), 0u);
      for (int r : {R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(kit::reg(r), 0u) << r;
      EXPECT_EQ(psp_load_u32(kit::reg(R_SP)), 0u) << "the stack argument";
      log.push_back("sound " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)));
      kit::reg(R_V0) = 0;
    });
    // The two flag fakes answer differently: this one returns the masked bits themselves, the next
    // reduces the word at PC + 1740 to 0 or 1.
    fake_fn(eb::actor_flag_mask_test::address, [this] { kit::reg(R_V0) = motion_flags & kit::reg(R_A1); });
    fake_fn(eb::object_flag_word_test::address,
            [] { kit::reg(R_V0) = (psp_load_u32(PC + 1740) & kit::reg(R_A1)) ? 1 : 0; });
    answers(eb::object_half_table_test::address, "status_test", 0);
    answers(eb::player_save_list_contains::address, "save_list", 0);
    answers(gt::pc_state_4420_test::address, "locked", 0);
    answers(gt::pc_near_list_test::address, "near", 0);
    answers(gt::pc_item_pair_count::address, "pairs", 0);
    // Compares against the live bytes at +664 and +665, so a test that rewrites the group and
    // number there also changes what this call answers.
    fake_fn(eb::actor_byte_pair_equals::address, [] {
      kit::reg(R_V0) = psp_load_u8(kit::reg(R_A0) + 664) == kit::reg(R_A1) &&
                       psp_load_u8(kit::reg(R_A0) + 665) == kit::reg(R_A2);
    });
    // The dispatch result is the item to report; the default 0xFFFF means there is none, which
    // keeps the give call out of the other tests.
    logged(gt::cx_state_dispatch::address, "dispatch", {}, [this] { return item; });
    logged(eb::sound_request_by_area_id::address, "area_sound", {R_A1});
    logged(eb::sound_obj_start::address, "sound_start", {R_A1});
    logged(eb::item_give_local::address, "give", {R_A1, R_A2, R_A3});
    logged(gt::pc_status_mask_update::address, "mask", {});
  }
  // Runs one update. The log is emptied first, so every log check covers the latest pass only,
  // while the guest memory carries over from pass to pass.
  void pass() {
    log.clear();
    reg(R_A0) = PC;
    run(gt::pc_timers_update::address);
  }
  // Keeps the notice entries in call order, so comparing the whole vector also catches extra,
  // repeated or reordered notices.
  std::vector<std::string> notices() const {
    std::vector<std::string> out;
    for (const std::string& l : log) {
      if (l.rfind("notice", 0) == 0) out.push_back(l);
    }
    return out;
  }
  // The fakes read these through this at call time, so an assignment takes effect on the next pass
  // without installing the fake again.
  u32 kind_switch = 0, drawn = 7, motion_flags = 0, item = 0xFFFF;
};

// Runs as a remote character, which shows that these countdowns do not depend on being the local
// player.
TEST_F(TimersTest, PlainCountdowns) {
  make_remote();
  struct Case {
    u32 off, width, before, after;
  };
  // The large values tell the kinds of countdown apart. Fields +1568 and +4422 step from any
  // nonzero value, so 0xFFFF becomes 0xFFFE. Fields +4340 and +4346 are signed and step only when
  // positive, so 0xFFFF and 0x8000 stay. Field +4366 brings 0xFFFF to 0.
  const Case CASES[] = {
      {1128, 2, 3, 2},      {698, 2, 1, 0},        {862, 2, 0, 0},      {1568, 2, 0xFFFF, 0xFFFE},
      {1362, 1, 5, 4},      {4340, 2, 0xFFFF, 0xFFFF}, {4340 + 0, 2, 1, 0}, {1578, 2, 2, 1},
      {4342, 2, 1, 0},      {4422, 2, 0xFFFF, 0xFFFE}, {4346, 2, 0x8000, 0x8000}, {4366, 2, 0xFFFF, 0},
      {4370, 2, 2, 1},      {1380, 1, 2, 1},       {1600, 1, 1, 0},     {1601, 1, 0, 0},
      {742, 1, 3, 2},       {1552, 2, 4, 3},
  };
  for (const Case& c : CASES) {
    // Offset and start value in one number: +1128 starting at 3 shows as 112800003. A start value
    // stays below 100000, so the two parts cannot run together.
    SCOPED_TRACE(c.off * 100000 + c.before);
    if (c.width == 1) {
      psp_store_u8(PC + c.off, c.before);
    } else {
      psp_store_u16(PC + c.off, c.before);
    }
    pass();
    EXPECT_EQ(c.width == 1 ? psp_load_u8(PC + c.off) : psp_load_u16(PC + c.off), c.after);
    // Clears the field so that it does not keep counting during the later cases.
    if (c.width == 1) {
      psp_store_u8(PC + c.off, 0);
    } else {
      psp_store_u16(PC + c.off, 0);
    }
  }
  // Two timers, each with a byte two below it. The first goes from 1 to 0 and its byte is cleared;
  // the second goes from 2 to 1 and its byte keeps 9.
  psp_store_u16(PC + 982, 1);
  psp_store_u8(PC + 980, 9);
  psp_store_u16(PC + 986, 2);
  psp_store_u8(PC + 984, 9);
  pass();
  EXPECT_EQ(psp_load_u8(PC + 980), 0u);
  EXPECT_EQ(psp_load_u8(PC + 984), 9u);
  EXPECT_EQ(log.front(), "tick");
}

TEST_F(TimersTest, TimerNoticesForTheLocalPlayer) {
  psp_store_u16(PC + 1570, 1);
  pass();
  EXPECT_EQ(notices(), std::vector<std::string>{"notice 0 21 0"});
  psp_store_u16(PC + 1570, 1);
  psp_store_u16(PC + 1706, 5);  // status effect 5 still runs: its end gives the notice
  pass();
  EXPECT_TRUE(notices().empty());
  // Effect 5 was still counting, so it is cleared before the next timer is tried.
  psp_store_u16(PC + 1706, 0);
  psp_store_u16(PC + 1576, 1);
  kind_switch = 0x100;  // only the low byte counts
  pass();
  EXPECT_EQ(notices(), std::vector<std::string>{"notice 0 22 0"});
  psp_store_u16(PC + 1576, 1);
  // A nonzero low byte suppresses notice 22, where 0x100 above did not.
  kind_switch = 1;
  pass();
  EXPECT_TRUE(notices().empty());
  kind_switch = 0;
  make_remote();
  psp_store_u16(PC + 1576, 1);
  pass();
  EXPECT_TRUE(notices().empty());
  EXPECT_EQ(psp_load_u16(PC + 1576), 0u);
  pass();  // a timer at 0 raises nothing
  EXPECT_TRUE(notices().empty());
}

// Timer +1572 goes twice as fast in area kind 2 and +1574 in kind 4, on even frames only. With
// kind 2 on frame 0, a timer at 4 drops to 2 while the other drops by one. A timer at 1 stops at 0
// instead of wrapping and gives its notice once.
TEST_F(TimersTest, AreaTimersStepTwiceOnEvenFramesOfTheirKind) {
  struct Case {
    u32 kind, frame, timer_a, timer_b, want_a, want_b;
    std::vector<std::string> notices;
  };
  const Case CASES[] = {
      {2, 0, 1, 5, 0, 4, {"notice 0 18 0"}}, {2, 1, 3, 5, 2, 4, {}},     {2, 0, 4, 1, 2, 0, {"notice 0 19 0"}},
      {4, 0, 3, 5, 2, 3, {}},                {4, 1, 1, 1, 0, 0, {"notice 0 18 0", "notice 0 19 0"}},
      {1, 0, 0, 0, 0, 0, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind * 100 + c.frame * 10 + c.timer_a);
    psp_store_u8(AREA_RECORD + 60, c.kind);
    psp_store_u16(GAME_STATE + 28, c.frame);
    psp_store_u16(PC + 1572, c.timer_a);
    psp_store_u16(PC + 1574, c.timer_b);
    pass();
    EXPECT_EQ(psp_load_u16(PC + 1572), c.want_a);
    EXPECT_EQ(psp_load_u16(PC + 1574), c.want_b);
    EXPECT_EQ(notices(), c.notices);
  }
}

TEST_F(TimersTest, ThePeriodicDrawOfSkill149) {
  skills = {149};
  // A draw happens when +4532 is at 0. It reloads that field with 9000 and, if the drawn number is
  // not a multiple of 3, sets +4344 to 300. The drawing pass takes nothing off either value; the
  // next one leaves 8999 and 299.
  psp_store_u16(PC + 4532, 0);
  drawn = 7;  // 7 mod 3 is not 0
  pass();
  EXPECT_TRUE(has("random 1"));
  EXPECT_EQ(psp_load_u16(PC + 4532), 9000u);
  EXPECT_EQ(psp_load_u16(PC + 4344), 300u);
  pass();
  EXPECT_FALSE(has("random 1"));
  EXPECT_EQ(psp_load_u16(PC + 4532), 8999u);
  EXPECT_EQ(psp_load_u16(PC + 4344), 299u);
  psp_store_u16(PC + 4532, 0);
  // Without this, the 299 left by the first draw would hide whether the second one set anything.
  psp_store_u16(PC + 4344, 0);
  drawn = 9;
  pass();
  EXPECT_EQ(psp_load_u16(PC + 4344), 0u);
  skills = {};
  psp_store_u16(PC + 4344, 5);
  pass();
  EXPECT_EQ(psp_load_u16(PC + 4344), 5u);  // without the skill both stay
}

TEST_F(TimersTest, KindTimersOfKindsSevenAndNine) {
  // Bit 0x10 of +4380 is set while the kind-9 timer still runs, here after the step from 2 to 1,
  // and is cleared by the pass that ends it.
  psp_store_u8(PC + 488, 9);
  psp_store_u16(PC + 1650, 2);
  pass();
  EXPECT_EQ(psp_load_u32(PC + 4380) & 0x10, 0x10u);
  pass();
  EXPECT_EQ(psp_load_u32(PC + 4380) & 0x10, 0u);
  EXPECT_TRUE(has("entity_sound 21 1"));
  EXPECT_TRUE(has("sound 1 33"));
  // Reads 10 right after the ending pass, although +1552 is itself one of the plain countdowns.
  EXPECT_EQ(psp_load_u16(PC + 1552), 10u);
  pass();
  EXPECT_FALSE(has("entity_sound 21 1"));
  make_remote();
  psp_store_u16(PC + 1650, 1);
  // The earlier end left a value counting down here; zeroing it proves that the remote end writes
  // 10 as well. Only the plain sound request is local.
  psp_store_u16(PC + 1552, 0);
  pass();
  EXPECT_TRUE(has("entity_sound 21 1"));
  EXPECT_FALSE(has("sound 1 33"));
  EXPECT_EQ(psp_load_u16(PC + 1552), 10u);

  // The kind-7 timer follows the frame counter instead of stepping on each pass: frame 20 takes
  // one off and frame 21 does not.
  psp_store_u8(PC + 488, 7);
  psp_store_u16(PC + 1552, 0);
  psp_store_u16(PC + 4416, 3);
  psp_store_u16(GAME_STATE + 28, 20);
  pass();
  EXPECT_EQ(psp_load_u16(PC + 4416), 2u);
  psp_store_u16(GAME_STATE + 28, 21);
  pass();
  EXPECT_EQ(psp_load_u16(PC + 4416), 2u);
}

TEST_F(TimersTest, TheCountersStep) {
  const u32 NEXT = 0x09a69708, STEP = 0x09a69700;
  // Ten table words, of which only index 3 differs from the rest.
  for (u32 i = 0; i < 10; ++i) psp_store_u32(0x09C0C148 + 4 * i, i == 3 ? STEP : NEXT);
  struct Case {
    u32 group, number, kind, flags1040, motion;
    bool steps;
  };
  // Group and number alone do not settle the step: 1/12 is held with kind 2 and steps with kind 4.
  // In group 2 the step is given at number 30 and gone at 31. The last row sets motion bit 512 and
  // gets no step.
  const Case CASES[] = {
      {0, 37, 0, 0, 0, false}, {0, 36, 0, 0, 0, true},   {4, 0, 0, 0, 0, true},    {3, 0, 0, 0, 0, false},
      {2, 30, 0, 0, 0, true},  {2, 31, 0, 0, 0, false},  {2, 40, 0, 0, 0, false},  {1, 18, 10, 0, 0, false},
      {1, 2, 10, 0, 0, true},  {1, 5, 3, 0, 0, false},   {1, 12, 2, 0, 0, false},  {1, 12, 4, 0, 0, true},
      {0, 0, 0, 0, 512, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.group * 1000 + c.number * 10 + c.kind);
    psp_store_u8(PC + 664, c.group);
    psp_store_u8(PC + 665, c.number);
    psp_store_u8(PC + 488, c.kind);
    motion_flags = c.motion;
    psp_store_u16(PC + 1370, 100);
    pass();
    EXPECT_EQ(psp_load_u16(PC + 1370), c.steps ? 102u : 100u);
  }
}

TEST_F(TimersTest, SpendingLowersTheCounterAndEnds) {
  // Bit 0x10 of +1040 marks spending. It takes one per pass and is cleared when the counter
  // reaches 0, so 1 ends it, while 5 goes to 4 and keeps the bit.
  psp_store_u32(PC + 1040, 0x10);
  psp_store_u16(PC + 1370, 1);
  pass();
  EXPECT_EQ(psp_load_u16(PC + 1370), 0u);  // no +2 step while spending
  EXPECT_EQ(psp_load_u32(PC + 1040) & 0x10, 0u);
  psp_store_u32(PC + 1040, 0x10);
  psp_store_u16(PC + 1370, 5);
  pass();
  EXPECT_EQ(psp_load_u16(PC + 1370), 4u);
  EXPECT_EQ(psp_load_u32(PC + 1040) & 0x10, 0x10u);
}

TEST_F(TimersTest, PeriodicRecovery) {
  struct Case {
    std::set<u32> skills;
    u32 frame, flag32, byte1534, timer1576;
    s32 vital, ceiling;
    const char* want;
  };
  // The first rows vary the period: without a skill, frame 60 recovers and 30 does not, skill 23
  // recovers on 30, and skill 24 on 15 but not on 16. The later rows use frame 0, which fits any
  // period, and vary the amount. A running +1576 timer raises 1 to 2, but at 59 of 60 only 1 is
  // given because the amount is cut to the gap. A null want means no recovery.
  const Case CASES[] = {
      {{24}, 15, 0, 0, 0, 50, 60, "op104 1"},  {{24}, 16, 0, 0, 0, 50, 60, nullptr},
      {{}, 60, 0, 0, 0, 50, 60, "op104 1"},    {{}, 30, 0, 0, 0, 50, 60, nullptr},
      {{23}, 30, 0, 0, 0, 50, 60, "op104 1"},  {{25}, 240, 0, 0, 0, 50, 60, "op104 1"},
      {{26}, 120, 0, 0, 0, 50, 60, nullptr},   {{}, 0, 0, 0, 1, 59, 60, "op104 1"},
      {{}, 0, 0, 0, 1, 50, 60, "op104 2"},     {{}, 0, 32, 2, 0, 50, 60, "op104 2"},
      {{}, 0, 32, 3, 1, 50, 60, "op104 4"},    {{}, 0, 0, 0, 0, 60, 60, nullptr},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.frame * 10 + c.timer1576);
    skills = c.skills;
    psp_store_u16(GAME_STATE + 28, c.frame);
    psp_store_u32(PC + 1740, c.flag32);
    psp_store_u8(PC + 1534, c.byte1534);
    psp_store_u16(PC + 1576, c.timer1576 ? 5 : 0);
    psp_store_u16(PC + 740, static_cast<u16>(c.vital));
    psp_store_u16(PC + 1052, static_cast<u16>(c.ceiling));
    pass();
    std::vector<std::string> ops;
    for (const std::string& l : log) {
      if (l.rfind("op104", 0) == 0) ops.push_back(l);
    }
    EXPECT_EQ(ops, c.want ? std::vector<std::string>{c.want} : std::vector<std::string>{});
  }
  // Groups 2 and 3 neither recover nor count the delay down; the byte countdowns still run.
  psp_store_u16(GAME_STATE + 28, 0);
  psp_store_u8(PC + 664, 2);
  psp_store_u16(PC + 1090, 3);
  psp_store_u8(PC + 1380, 3);
  pass();
  EXPECT_FALSE(has("op104 1"));
  EXPECT_EQ(psp_load_u16(PC + 1090), 3u);
  EXPECT_EQ(psp_load_u8(PC + 1380), 2u);
}

TEST_F(TimersTest, TheRecoveryConditionAndTheDelay) {
  // Frame 0 meets the period and 10 is below the ceiling of 20, so a missing recovery below comes
  // from the condition being tried.
  psp_store_u16(GAME_STATE + 28, 0);
  psp_store_u16(PC + 740, 10);
  psp_store_u16(PC + 1052, 20);
  psp_store_u8(AREA_RECORD + 60, 2);
  pass();  // a hot area without protection: no recovery
  EXPECT_FALSE(has("op104 1"));
  skills = {123};
  pass();
  EXPECT_TRUE(has("op104 1"));
  skills = {};
  psp_store_u8(AREA_RECORD + 60, 1);
  skills = {122};
  pass();
  EXPECT_TRUE(has("op104 1"));
  skills = {};
  psp_store_u8(AREA_RECORD + 60, 0);
  // This byte blocks recovery in an area of kind 0 too, until skill 208 lifts it.
  psp_store_u8(PC + 481, 1);
  pass();
  EXPECT_FALSE(has("op104 1"));
  skills = {208};
  pass();
  EXPECT_TRUE(has("op104 1"));
  psp_store_u8(PC + 481, 0);
  skills = {};
  answers(gt::pc_near_list_test::address, "near", 0x101);  // someone near: condition 2
  pass();
  EXPECT_FALSE(has("op104 1"));
  skills = {212};
  pass();
  EXPECT_TRUE(has("op104 1"));
  answers(gt::pc_near_list_test::address, "near", 0);
  // Skill 212 is still held, so it does not lift this condition.
  psp_store_u16(PC + 904, 3);
  pass();
  EXPECT_FALSE(has("op104 1"));
  // The delay: +1090 first, then +1088.
  psp_store_u16(PC + 1090, 1);
  psp_store_u16(PC + 1088, 5);
  pass();
  EXPECT_EQ(psp_load_u16(PC + 1090), 0u);
  EXPECT_EQ(psp_load_u16(PC + 1088), 5u);
  // Read as signed, 0xFFFF is not a running delay: it is reset to 0 and +1088 steps in the same
  // pass. A positive +1090 uses up the pass and leaves +1088 alone.
  psp_store_u16(PC + 1090, 0xFFFF);
  pass();
  EXPECT_EQ(psp_load_u16(PC + 1090), 0u);
  EXPECT_EQ(psp_load_u16(PC + 1088), 4u);
}

TEST_F(TimersTest, TheItemNotice) {
  // Only the low half is the item: 0x10123 gives 0x123, which is 291 in the notice and the give
  // call.
  item = 0x10123;
  pass();
  EXPECT_EQ(log.back(), "mask");
  EXPECT_TRUE(has("area_sound 4"));
  EXPECT_TRUE(has("sound_start 6394"));
  EXPECT_TRUE(has("notice 1 5 291"));
  EXPECT_TRUE(has("give 291 -10 0"));
  // Kind 2 silences the area sound, but the ten items are still taken.
  kind_switch = 2;
  pass();
  EXPECT_FALSE(has("area_sound 4"));
  EXPECT_TRUE(has("give 291 -10 0"));
  kind_switch = 0;
  psp_store_u8(PC + 664, 0);
  // The pair 0/124 keeps the dispatch from being called at all.
  psp_store_u8(PC + 665, 124);
  pass();
  EXPECT_FALSE(has("dispatch"));
  psp_store_u8(PC + 664, 5);
  psp_store_u8(PC + 665, 1);
  // In group 5 a running +4408 holds the dispatch back and counts down. Group 4 below ignores it:
  // the dispatch runs and the value stays at 1.
  psp_store_u16(PC + 4408, 2);
  pass();
  EXPECT_FALSE(has("dispatch"));
  EXPECT_EQ(psp_load_u16(PC + 4408), 1u);
  psp_store_u8(PC + 664, 4);
  pass();
  EXPECT_TRUE(has("dispatch"));
  EXPECT_EQ(psp_load_u16(PC + 4408), 1u);
  item = 0xFFFF;
  pass();
  EXPECT_FALSE(has("give 291 -10 0"));
}

TEST_F(TimersTest, StatusEffectTimers) {
  // Effect i has its timer at +1696 + 2i and one byte each at +1527 + i and +4428 + i. When the
  // timer reaches 0, both bytes are cleared with it, as checked here for effect 10.
  psp_store_u16(PC + 1696 + 2 * 10, 1);
  psp_store_u8(PC + 1527 + 10, 4);
  psp_store_u8(PC + 4428 + 10, 4);
  psp_store_u16(PC + 1696 + 2 * 2, 0xFFFB);  // -5 stays
  psp_store_u8(PC + 1527 + 2, 4);
  psp_store_u16(PC + 1696 + 2 * 20, 3);
  // Effect 9 and timer +1574 share notice 19, so this end stays silent while the other runs.
  // Effects 5, 7 and 10 pair in the same way with +1570, +1576 and +1572.
  psp_store_u16(PC + 1696 + 2 * 9, 1);
  psp_store_u16(PC + 1574, 7);  // its companion still runs
  pass();
  EXPECT_EQ(notices(), std::vector<std::string>{"notice 0 18 0"});
  EXPECT_EQ(psp_load_u16(PC + 1696 + 20), 0u);
  EXPECT_EQ(psp_load_u8(PC + 1527 + 10), 0u);
  EXPECT_EQ(psp_load_u8(PC + 4428 + 10), 0u);
  EXPECT_EQ(psp_load_u16(PC + 1696 + 4), 0xFFFBu);
  EXPECT_EQ(psp_load_u8(PC + 1527 + 2), 4u);
  EXPECT_EQ(psp_load_u16(PC + 1696 + 40), 2u);
  EXPECT_EQ(log.back(), "mask");

  // Effect 3 puts the maximum back: 150 and 120 come down to 100; 80 stays.
  psp_store_u16(PC + 4418, 100);
  for (const auto& [vital, want] : {std::pair<u16, u16>{150, 100}, {80, 80}}) {
    psp_store_u16(PC + 1696 + 6, 1);
    psp_store_u16(PC + 740, vital);
    psp_store_u16(PC + 1052, 120);
    // 7 is a marker. The menu's copy is written only when the current value had to be lowered, so
    // it becomes 100 for 150 and stays 7 for 80.
    psp_store_u16(MENU + 1376, 7);
    pass();
    EXPECT_EQ(psp_load_u16(PC + 1054), 100u);
    EXPECT_EQ(psp_load_u16(PC + 740), want);
    EXPECT_EQ(psp_load_u16(MENU + 1376), vital == 150 ? 100u : 7u);
    EXPECT_EQ(psp_load_u16(PC + 1052), 100u);
    EXPECT_TRUE(notices().empty());
  }
  // The other effects sharing a notice, and a remote character's silent ends.
  psp_store_u16(PC + 1574, 0);
  // All three end in one pass, and their notices come in effect order, not in order of notice
  // number.
  for (u32 i : {5u, 7u, 9u}) psp_store_u16(PC + 1696 + 2 * i, 1);
  pass();
  EXPECT_EQ(notices(), (std::vector<std::string>{"notice 0 21 0", "notice 0 22 0", "notice 0 19 0"}));
  make_remote();
  psp_store_u16(PC + 1696 + 20, 1);
  pass();
  EXPECT_TRUE(notices().empty());
}

}  // namespace
