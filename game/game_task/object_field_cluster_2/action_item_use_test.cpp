/*
 * Runs action_item_use against a small effect table in guest memory and fakes that log each call.
 * A test sets the step, the item, the previous action and the random halfword, runs a frame and
 * compares the log. The trigger frame and the motion's end are switched separately, through window
 * and motion_running, so that each can be checked alone and then both together. The action changes
 * are logged and not carried out, so the step stays at 1 and one setup can run several frames.
 */
#include "game/game_task/object_field_cluster_2/set0_test_fixture.h"

#include <string>
#include <vector>
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Log = std::vector<std::string>;

constexpr u32 TASK_OBJECTS = 0x08C3E000;
constexpr u32 GAME_TASK = 0x08C3F000;

class ActionItemUseTest : public Set0ActionTest {
 protected:
  void SetUp() override {
    Set0ActionTest::SetUp();
    fake_mode();
    fake_ui_push();
    fake_give();
    // The action reads its object manager and its message block through these two pointers; the
    // spawn fakes check the first, and the lock test reads a flag word in the second.
    psp_store_u32(0x09C18FD0, TASK_OBJECTS);
    psp_store_u32(0x09A44C5C, GAME_TASK);
    fake_fn(gt::spawn_task_object_38_static::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), TASK_OBJECTS);
      EXPECT_EQ(kit::reg(R_A1), PC);
      // Here a2 is the table value and a3 the mode; in the other spawn below a2 is the mode and a3
      // is 1 when item 57 was saved.
      log.push_back("effect " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)));
    });
    fake_fn(gt::spawn_task_object_27::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), TASK_OBJECTS);
      EXPECT_EQ(kit::reg(R_A1), PC);
      log.push_back("spawn27 " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)));
    });
    // {id, value} records: 12 -> 300, 57 -> -5, then the end.
    table({{12, 300}, {57, 0xFFFB}, {0, 0}});
    motion_running(true);
  }
  void table(std::initializer_list<std::pair<u16, u16>> records) {
    // Writes just the given records and leaves older ones behind them in place, so a table needs a
    // record with id 0 to stop the walk.
    u32 a = EFFECT_TABLE;
    for (const auto& r : records) {
      psp_store_u16(a, r.first);
      psp_store_u16(a + 2, r.second);
      a += 4;
    }
  }
  void item(u32 id) { psp_store_u16(PC + 1684, id); }
  void previous(u32 set, u32 number) {
    psp_store_u8(PC + 1120, set);
    psp_store_u8(PC + 1121, number);
  }
  void frame(u32 variant) { tick(gt::action_item_use::address, variant); }
  // A frame that passes the trigger frame, with the log after the window test.
  Log trigger(u32 variant) {
    // The step must not be 0 here: the first frame leaves before the window test, and the line
    // dropped below would then be the motion's.
    window = 1;
    frame(variant);
    window = 0;
    Log out(log.begin() + 1, log.end());
    return out;
  }

};

TEST_F(ActionItemUseTest, FirstFramePlaysTheVariantsMotion) {
  // Variant 9 has no rule of its own; whatever is not 0 gets motion 417 and trigger frame 20.
  for (u32 variant : {0u, 1u, 2u, 9u}) {
    SCOPED_TRACE(variant);
    set_step(0);
    psp_store_u32(PC + 1012, 8);
    frame(variant);
    EXPECT_EQ(log, (Log{variant == 0 ? "motion 401 2 0" : "motion 417 2 0", "anim 0 0 0"}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
    frame(variant);  // the motion runs: only the trigger test
    EXPECT_EQ(log, (Log{variant == 0 ? "window 24" : "window 20"}));
  }
}

TEST_F(ActionItemUseTest, TriggerSpawnsTheTableEffectAndTakesOneItem) {
  // Previous actions (0, 1) and (0, 36) give mode 2 before the table is walked, while 31, 32, 69
  // and 70 give it once a record has matched; all of them need previous set 0. Item 13 matches
  // nothing, so no effect is spawned, but one is still taken.
  const struct {
    u32 item, prev_set, prev_number;
    Log calls;
  } CASES[] = {
      {12, 0, 0, {"effect 300 0", "mode", "give 12 -1 0"}},
      {12, 0, 1, {"effect 300 2", "mode", "give 12 -1 0"}},
      {12, 0, 36, {"effect 300 2", "mode", "give 12 -1 0"}},
      {12, 1, 36, {"effect 300 0", "mode", "give 12 -1 0"}},
      {12, 0, 31, {"effect 300 2", "mode", "give 12 -1 0"}},
      {12, 0, 32, {"effect 300 2", "mode", "give 12 -1 0"}},
      {12, 0, 69, {"effect 300 2", "mode", "give 12 -1 0"}},
      {12, 0, 70, {"effect 300 2", "mode", "give 12 -1 0"}},
      {12, 0, 71, {"effect 300 0", "mode", "give 12 -1 0"}},
      {12, 2, 70, {"effect 300 0", "mode", "give 12 -1 0"}},
      {13, 0, 1, {"mode", "give 13 -1 0"}},
      {0, 0, 1, {"mode", "give 0 -1 0"}},  // the end record is no match
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.item) + " after " + std::to_string(c.prev_set) + "," + std::to_string(c.prev_number));
    set_step(1);
    item(c.item);
    previous(c.prev_set, c.prev_number);
    EXPECT_EQ(trigger(0), c.calls);
  }
  // The mode rule keeps the stock.
  set_step(1);
  item(12);
  previous(0, 0);
  // The effect is spawned before the mode is asked, so this answer stops the removal alone.
  mode_answer = 1;
  EXPECT_EQ(trigger(0), (Log{"effect 300 0", "mode"}));
}

TEST_F(ActionItemUseTest, EmptyTableAndLaterRecordsAreWalked) {
  // The end record comes first, so the record for item 12 behind it must not be found.
  table({{0, 7}, {12, 300}});
  set_step(1);
  item(12);
  EXPECT_EQ(trigger(1), (Log{"mode", "give 12 -1 0"}));
  // The value is sign-extended from 16 bits: 0x8000 reaches the spawn as -32768.
  table({{3, 1}, {4, 2}, {5, 3}, {6, 0x8000}, {0, 0}});
  item(6);
  EXPECT_EQ(trigger(1), (Log{"effect -32768 0", "mode", "give 6 -1 0"}));
}

TEST_F(ActionItemUseTest, Item57IsSavedByChanceAndSkills) {
  // A draw that is not a multiple of the divisor saves the item: 4 mod 8 = 4 saves it, but skill
  // 142 lowers the divisor to 4 and 4 mod 4 = 0 uses it. For 0x104 bit 0x100 is set, so 142 leaves
  // the divisor at 8 and 260 mod 8 = 4 saves it. On a multiple, 140, 141 and 46 may still save it:
  // 0x200 fails the 0x300 test of 140 but passes the 0x100 test of 141.
  const struct {
    std::set<u32> skills;
    u32 draw;
    bool saved;
  } CASES[] = {
      {{}, 0, false},     {{}, 8, false},      {{}, 4, true},       {{}, 0x301, true},
      {{142}, 4, false},  {{142}, 0x104, true}, {{142}, 0x204, true}, {{142}, 2, true},
      {{143}, 4, false},  {{143}, 0x204, false}, {{143}, 0x104, true},
      {{140}, 0, true},   {{140}, 0x100, false}, {{140}, 0x200, false},
      {{141}, 0x200, true}, {{141}, 0x100, false}, {{46}, 0x200, true}, {{46}, 0x108, false},
      {{140, 141}, 0x200, true}, {{140, 46}, 0x100, false}, {{142, 140}, 0x104, true},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.draw) + " skills " + std::to_string(c.skills.size()) + " first " +
                 std::to_string(c.skills.empty() ? 0 : *c.skills.begin()));
    skills = c.skills;
    set_step(1);
    item(57);
    previous(0, 5);
    psp_store_u16(PC + 802, c.draw);
    const Log calls = trigger(0);
    Log want = {"effect -5 0"};
    if (!c.saved) want.push_back("ui 1 5 57");
    want.push_back(c.saved ? "spawn27 0 1" : "spawn27 0 0");
    want.push_back("mode");
    if (!c.saved) want.push_back("give 57 -1 0");
    EXPECT_EQ(calls, want);
  }
}

TEST_F(ActionItemUseTest, Item57ModesAndTheRemotePlayersNotice) {
  table({{0, 0}});
  item(57);
  // 16 is a multiple of 8 and of 4, so the item is used up whichever divisor applies.
  psp_store_u16(PC + 802, 16);
  previous(0, 73);
  set_step(1);
  EXPECT_EQ(trigger(0), (Log{"ui 1 5 57", "spawn27 1 0", "mode", "give 57 -1 0"}));
  previous(0, 36);
  EXPECT_EQ(trigger(0), (Log{"ui 1 5 57", "spawn27 2 0", "mode", "give 57 -1 0"}));
  make_remote();
  // Set 1 fails the previous-action test, so the mode is 0 even with number 73; the remote
  // character gets no notice, while the give call is still made.
  previous(1, 73);
  EXPECT_EQ(trigger(0), (Log{"spawn27 0 0", "mode", "give 57 -1 0"}));
}

TEST_F(ActionItemUseTest, MotionEndByVariant) {
  // Only the local player's variant 2 with mode answer 0 locks. A remote character changes to 2
  // without asking the mode, and variant 3 does nothing at the end.
  const struct {
    u32 variant;
    bool remote;
    u32 mode;
    Log calls;
    bool locked;
  } CASES[] = {
      {0, false, 0, {"change 10"}, false},          {1, false, 0, {"change 2"}, false},
      {2, false, 0, {"mode"}, true},                {2, false, 1, {"mode", "change 2"}, false},
      {2, true, 0, {"change 2"}, false},            {3, false, 0, {}, false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.variant) + " remote " + std::to_string(c.remote) + " mode " + std::to_string(c.mode));
    psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    mode_answer = c.mode;
    set_step(1);
    psp_store_u8(PC + 676, 0);
    psp_store_u32(GAME_TASK + 84, 0x11);
    motion_running(true);
    frame(c.variant);
    EXPECT_EQ(log.size(), 1u);  // the trigger test alone
    motion_running(false);
    frame(c.variant);
    EXPECT_EQ(Log(log.begin() + 1, log.end()), c.calls);
    EXPECT_EQ(psp_load_u8(PC + 676), c.locked ? 1u : 0u);
    // The lock ORs bit 2 into the word, 0x11 becoming 0x13, so the bits already there must
    // survive.
    EXPECT_EQ(psp_load_u32(GAME_TASK + 84), c.locked ? 0x13u : 0x11u);
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(ActionItemUseTest, TriggerAndEndInOneFrame) {
  set_step(1);
  item(12);
  // The trigger code runs on into the end test, so the item is taken before the action changes.
  motion_running(false);
  EXPECT_EQ(trigger(1), (Log{"effect 300 0", "mode", "give 12 -1 0", "change 2"}));
}

}  // namespace
