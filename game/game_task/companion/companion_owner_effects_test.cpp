// Actions 3 to 9: the repeats of motion 1117, the closing effects on companion and owner and
// action 8's task object.
#include "game/game_task/companion/companion_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;
using Log = std::vector<std::string>;

// Calls the update functions one step at a time on guest memory filled by hand, with functions
// they call replaced by fakes that check their arguments or write a short line to a log. The tests
// compare that log, in order, and read back the fields the code stored. Phase, counter and motion
// end can be set directly, so a test can start in the middle of an action. Field offsets are given
// as plain numbers, so a changed offset constant in the code shows up as a failure.
constexpr u32 OWNER = 0x08C30000;
constexpr u32 QUEST = 0x08C50000;
constexpr u32 MENU = 0x08C58000;
constexpr u32 MANAGER = 0x08C5C000;
constexpr u32 PARTNER_CHARACTER_TABLE = 0x08C60000, OWNER_TABLE = 0x08C60200;
// One method address per vtable, so the hit point call of either character has to find its way
// through that character's own table.
constexpr u32 COMPANION_HP_METHOD = 0x09F00000, OWNER_HP_METHOD = 0x09F00010;

// Gives the tests a companion and an owner with separate vtables, and a log whose lines tell which
// of the two a call was made for.
class EffectsTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    // The leader word has to be set before a closing step runs, since the effects on the owner
    // take its address from here.
    psp_store_u32(COMPANION + 4628, OWNER);
    psp_store_u32(0x08A62C7C, QUEST);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x09C18FD0, MANAGER);
    psp_store_u32(COMPANION, PARTNER_CHARACTER_TABLE);
    psp_store_u32(OWNER, OWNER_TABLE);
    // Slot 26 in a table of 4 byte entries: 26 * 4 = 104.
    psp_store_u32(PARTNER_CHARACTER_TABLE + 104, COMPANION_HP_METHOD);
    psp_store_u32(OWNER_TABLE + 104, OWNER_HP_METHOD);
    fake_fn(COMPANION_HP_METHOD, [this] { logged("hp", reg(R_A1)); });
    fake_fn(OWNER_HP_METHOD, [this] { logged("hp", reg(R_A1)); });
    fake_fn(eb::actor_flags_set::address, [this] { logged("flags", reg(R_A1)); });
    // The checks cover the arguments that are the same for the effects of these actions; the kind,
    // which differs, goes to the log.
    fake_fn(gs::spawn_class06_at_joint::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A3), 10u);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(guest_regs.f[12], 4.0f);
      logged("spark", reg(R_A2));
    });
    fake_fn(gt::player_condition_timer_11_clear::address, [this] { logged("immunity", 0); });
    fake_fn(gt::ailment_clear::address, [this] { logged("cure", 0); });
  }
  // Takes the character from a0, so it must run while a0 still holds the fake's first argument. A
  // line such as "hp c 20" gives the call, the companion (o for the owner) and the value; an
  // unknown address shows as a question mark and fails the compare.
  void logged(const char* what, u32 value) {
    const char* who = reg(R_A0) == COMPANION ? "c" : reg(R_A0) == OWNER ? "o" : "?";
    log.push_back(std::string(what) + " " + who + " " + std::to_string(value));
  }
  // a1 is loaded anew for each step, since the code may leave another value there. The variant
  // matters to the body of actions 4 and 5.
  void step(u32 function, u32 variant = 0) {
    reg(R_A1) = variant;
    run(function);
  }
};

// A row holds the number of plays before the closing and the log lines expected from the first and
// from the closing step, in call order.
struct PatternCase {
  u32 function, variant, plays;
  Log start, closing;
};

// Walks a row through the start, an update with the motion still running, the repeats, the closing
// and the wait after it. Action 8 has a test of its own below, as it repeats nothing.
TEST_F(EffectsTest, EachPatternActionRepeatsItsMotionThenAppliesItsEffect) {
  const PatternCase cases[] = {
      {gt::companion_act3_update::address, 0, 3, {"motion 1117 2 0", "flags c 65536"}, {"motion 1118 2 0"}},
      {gt::companion_act4_5_update::address, 0, 2, {"motion 1117 2 0"},
       {"motion 1118 2 0", "hp c 20", "spark c 0", "hp o 20", "spark o 0"}},
      {gt::companion_act4_5_update::address, 0x101, 2, {"motion 1117 2 0"},  // low 8 bits of the variant
       {"motion 1118 2 0", "hp c 40", "spark c 0", "hp o 40", "spark o 0"}},
      {gt::companion_act4_5_update::address, 0x100, 2, {"motion 1117 2 0"},  // a low byte of 0 is action 4's
       {"motion 1118 2 0", "hp c 20", "spark c 0", "hp o 20", "spark o 0"}},
      {gt::companion_act6_update::address, 0, 2, {"motion 1117 2 0"}, {"motion 1118 2 0", "spark c 2", "spark o 2"}},
      {gt::companion_act7_update::address, 0, 2, {"motion 1117 2 0"}, {"motion 1118 2 0", "spark c 3", "spark o 3"}},
      {gt::companion_act9_update::address, 0, 2, {"motion 1117 2 0"},
       {"motion 1118 2 0", "cure c 0", "spark c 1", "cure o 0", "spark o 1"}},
  };
  for (const auto& c : cases) {
    log.clear();
    set_phase(0);
    // A leftover count that phase 0 has to reset; if kept, it would become 10 at the first end and
    // close the action at once.
    psp_store_u16(COMPANION + 5628, 9);
    step(c.function, c.variant);
    EXPECT_EQ(log, c.start);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(psp_load_u16(COMPANION + 5628), 0u);
    step(c.function, c.variant);  // the motion still runs
    EXPECT_EQ(log.size(), c.start.size());
    // One restart fewer than plays: with 3 the loop runs twice, and the third end, below, closes.
    for (u32 play = 1; play < c.plays; ++play) {
      end_motion();
      step(c.function, c.variant);
      EXPECT_EQ(log.back(), "motion 1117 0 44");
      EXPECT_EQ(phase(), 1u);
    }
    log.clear();
    end_motion();
    step(c.function, c.variant);
    EXPECT_EQ(log, c.closing) << c.function;
    EXPECT_EQ(phase(), 2u);
    log.clear();
    // Phase 2 with motion 1118 still running must call nothing.
    step(c.function, c.variant);
    EXPECT_TRUE(log.empty());
    // Values past 2 take the same last branch as 2, up to the top of the byte.
    for (u32 p : {2u, 3u, 255u}) {
      log.clear();
      set_phase(p);
      end_motion();
      step(c.function, c.variant);
      EXPECT_EQ(log, (Log{"action 17"}));
    }
  }
}

TEST_F(EffectsTest, TheClosingEffectsWriteTheirFieldsAndCounters) {
  // A counter_offset of 0 stands for no halfword counter: it matches none of the three offsets
  // checked, so they must still hold 30000.
  const struct { u32 function, counter_offset, counter_after; u32 quest_after; } cases[] = {
      {gt::companion_act3_update::address, 0, 0, 2},  // action 3 counts at its start
      {gt::companion_act4_5_update::address, 5054, 0x891C, 1},  // 30000 + 5100 wraps to -30436
      {gt::companion_act6_update::address, 5056, 0x8A48, 1},
      {gt::companion_act7_update::address, 5058, 0x8A48, 1},
      {gt::companion_act9_update::address, 0, 0, 1},
  };
  for (const auto& c : cases) {
    // Action 3 adds its event in phase 0 and none at the closing, so 1 becomes 2; the other rows
    // go from 0 to 1 at the closing.
    psp_store_u8(QUEST + 1662, c.function == gt::companion_act3_update::address ? 1 : 0);
    // Close enough to 32767 that a raise passes the signed limit: 30000 + 5400 = 35400 = 0x8A48.
    for (u32 o : {5054u, 5056u, 5058u}) psp_store_u16(COMPANION + o, 30000);
    for (u32 who : {COMPANION, OWNER}) {
      psp_store_u8(who + 980, 0);
      psp_store_u16(who + 982, 0);
      psp_store_u8(who + 984, 0);
      psp_store_u16(who + 986, 0);
    }
    set_phase(0);
    step(c.function);
    if (c.function == gt::companion_act3_update::address) {
      EXPECT_EQ(psp_load_u8(QUEST + 1662), 2u);
    }
    psp_store_u16(COMPANION + 5628, 5);  // a count past the plays closes on the next end
    end_motion();
    step(c.function);
    EXPECT_EQ(psp_load_u8(QUEST + 1662), c.quest_after) << c.function;
    for (u32 o : {5054u, 5056u, 5058u}) {
      EXPECT_EQ(psp_load_u16(COMPANION + o), o == c.counter_offset ? c.counter_after : 30000u) << o;
    }
    // Rows other than actions 6 and 7 must leave levels and timers at 0. For action 7 the
    // halfwords at +4366 have to read 0 here, or the level would not be written.
    const bool act6 = c.function == gt::companion_act6_update::address;
    const bool act7 = c.function == gt::companion_act7_update::address;
    for (u32 who : {COMPANION, OWNER}) {
      EXPECT_EQ(psp_load_u8(who + 980), act6 ? 10u : 0u);
      EXPECT_EQ(psp_load_u16(who + 982), act6 ? 5400u : 0u);
      EXPECT_EQ(psp_load_u8(who + 984), act7 ? 40u : 0u);
      EXPECT_EQ(psp_load_u16(who + 986), act7 ? 5400u : 0u);
    }
  }
}

// Runs the closing twice, with the timer running on the companion and then on the owner, to show
// that the choice is made for each character alone.
TEST_F(EffectsTest, Action7EndsARunningImmunityTimerInsteadOfSettingTheLevel) {
  for (u32 running : {COMPANION, OWNER}) {
    log.clear();
    for (u32 who : {COMPANION, OWNER}) {
      psp_store_u16(who + 4366, who == running ? 0xFFFF : 0);
      psp_store_u8(who + 984, 0);
    }
    set_phase(1);
    // One end is already counted, so the next makes 2 and closes without passing through phase 0
    // or a repeat.
    psp_store_u16(COMPANION + 5628, 1);
    end_motion();
    step(gt::companion_act7_update::address);
    const char* who = running == COMPANION ? "c" : "o";
    Log expected{"motion 1118 2 0"};
    if (running == COMPANION) {
      expected.insert(expected.end(), {"immunity c 0", "spark c 3", "spark o 3"});
    } else {
      expected.insert(expected.end(), {"spark c 3", "immunity o 0", "spark o 3"});
    }
    EXPECT_EQ(log, expected) << who;
    // The timer clear is a fake that leaves memory alone, so the 0 shows that the level was not
    // written on this path.
    EXPECT_EQ(psp_load_u8(running + 984), 0u);
    EXPECT_EQ(psp_load_u8((running == COMPANION ? OWNER : COMPANION) + 984), 40u);
  }
}

TEST_F(EffectsTest, Action8LeavesATaskObjectOnceTheMotionReachesFrame294) {
  // Captured by reference, so the test decides on which step the frame test answers yes.
  u32 reached = 0;
  fake_fn(eb::animation_frame_reached_test::address, [&] {
    EXPECT_EQ(reg(R_A0), COMPANION + 128);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(guest_regs.f[12], 294.0f);
    reg(R_V0) = reached;
  });
  fake_fn(gt::spawn_owned_task_object::address, [this] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    EXPECT_EQ(reg(R_A1), COMPANION);
    EXPECT_EQ(reg(R_A2), COMPANION + 512);
    log.push_back("object " + std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)));
  });
  // Bit 15 is set to show the zero extension: the log must read 33059, not a large sign-extended
  // number.
  psp_store_u16(COMPANION + 666, 0x8123);
  // The byte counter is expected to wrap from 255 to 0 on the drop.
  psp_store_u8(QUEST + 1661, 255);
  psp_store_u16(MENU + 1390, 0x8000);
  step(gt::companion_act8_update::address);
  EXPECT_EQ(log, (Log{"motion 1109 4 0"}));
  EXPECT_EQ(phase(), 1u);
  end_motion();
  step(gt::companion_act8_update::address);  // not yet at frame 294, however the motion stands
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(phase(), 1u);
  reached = 1;
  psp_store_u16(COMPANION + 188, 1);
  step(gt::companion_act8_update::address);
  EXPECT_EQ(log.back(), "object 4 33059");
  EXPECT_EQ(psp_load_u8(QUEST + 1661), 0u);
  EXPECT_EQ(psp_load_u16(MENU + 1390), 0u);
  EXPECT_EQ(phase(), 2u);
  step(gt::companion_act8_update::address);
  // Still two entries, motion 1109 and the object: phase 2 leaves no second object and waits for
  // the motion.
  EXPECT_EQ(log.size(), 2u);
  end_motion();
  step(gt::companion_act8_update::address);
  EXPECT_EQ(log.back(), "motion 1001 8 0");
  EXPECT_EQ(phase(), 3u);
  step(gt::companion_act8_update::address);
  EXPECT_EQ(log.size(), 3u);
  for (u32 p : {3u, 4u, 200u}) {
    set_phase(p);
    end_motion();
    step(gt::companion_act8_update::address);
    EXPECT_EQ(log.back(), "action 17");
  }
  // a non-negative halfword of the MenuContext is left as it is
  set_phase(1);
  // The drop is taken once more, since reached is still 1; 0x7FFF is the largest value without bit
  // 15.
  psp_store_u16(MENU + 1390, 0x7FFF);
  step(gt::companion_act8_update::address);
  EXPECT_EQ(psp_load_u16(MENU + 1390), 0x7FFFu);
}

}  // namespace
