/*
 * Runs the staged hand-over a frame at a time against faked engine calls and a small actor table
 * in guest memory. The tests follow the action's steps: the first search, the search that goes on
 * until frame 118, the two passes with a linked actor, the trade without one, and the closing
 * motions. Most of them plant the step and the bytes +470 and +471 directly, so a branch can be
 * tested without playing the ones before it. The log then shows the calls of that frame in order.
 */
#include "game/game_task/object_field_cluster_2/set0_test_fixture.h"

#include <set>
#include <string>
#include <vector>

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Log = std::vector<std::string>;

// Slots start at +4640, four bytes each, twenty in all: slot 19 is at +4716, and the word at +4720
// already lies outside the table.
constexpr u32 REGISTRY = 0x08C48000;
constexpr u32 ACTORS = 0x08C4C000;  // actor i at ACTORS + 0x800 * i

class StagedHandOverTest : public Set0ActionTest {
 protected:
  void SetUp() override {
    Set0ActionTest::SetUp();
    fake_claim();
    fake_mode();
    fake_ui_push();
    fake_give();
    fake_sounds();
    fake_hand_over();
    fake_crossing();
    // The action loads the registry through this global for both of its searches.
    psp_store_u32(0x09C121B0, REGISTRY);
    psp_store_u16(PC + 666, 12);
    fake_fn(eb::progress_flag_set::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), GAME_STATE);
      log.push_back("progress " + num(kit::reg(R_A1)));
    });
    // Sign-extended before it is passed on: 0xFFF0 appears in the log as -16.
    psp_store_u16(PC + 1610, 0xFFF0);  // -16
    // The same halfword also reaches the give notification unsigned, so one value appears as
    // -32763 in the ui entries and as 32773 in the hand entry.
    psp_store_u16(PC + 1682, 0x8005);  // pushed signed
    psp_store_u16(PC + 1684, 77);
  }
  // Actor i of the registry, linked to this character unless a test changes it.
  u32 actor(u32 i) {
    // Fills the slot and the record together, so a test can spoil one field afterwards without
    // touching the table.
    const u32 a = ACTORS + 0x800 * i;
    psp_store_u32(REGISTRY + 4640 + 4 * i, a);
    psp_store_u16(a + 666, 12);
    // 0x41 carries a second bit beside 0x40, so a comparison of the whole word would fail.
    psp_store_u32(a + 1592, 0x41);
    psp_store_u8(a + 1590, LOCAL_INDEX);
    return a;
  }
  // The action reads only a0, so the junk value must make no difference.
  void frame() { tick(gt::action_staged_hand_over::address, 0xDEAD); }

};

TEST_F(StagedHandOverTest, StartLooksForALinkedActor) {
  // Each failing case breaks one condition alone. 0xBF is the whole low byte except 0x40.
  const struct {
    const char* name;
    u32 area, flags, player;
    bool links;
  } CASES[] = {
      {"linked", 12, 0x40, LOCAL_INDEX, true},
      {"other area", 13, 0x40, LOCAL_INDEX, false},
      {"no flag", 12, 0xBF, LOCAL_INDEX, false},
      {"other player", 12, 0x40, LOCAL_INDEX + 1, false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    for (u32 i = 0; i < 20; ++i) psp_store_u32(REGISTRY + 4640 + 4 * i, 0);
    // The last slot, so the search has to pass nineteen empty ones first.
    const u32 a = actor(19);
    psp_store_u16(a + 666, c.area);
    psp_store_u32(a + 1592, c.flags);
    psp_store_u8(a + 1590, c.player);
    set_step(0);
    // The 5s stand for leftovers of an earlier action; the start must clear them even when no
    // actor is found.
    psp_store_u8(PC + 470, 5);
    psp_store_u8(PC + 471, 5);
    psp_store_u16(PC + 1138, 5);
    psp_store_u32(PC + 1040, 0x18);
    psp_store_u32(PC + 1012, 5);
    claims = 0;
    frame();
    // The same calls are expected in all four cases, because motion 807 starts whether or not an
    // actor is linked.
    EXPECT_EQ(log, (Log{"anim 0 0 0", "flags_set 0x80000", "motion 807 2 0"}));
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(PC + 470), c.links ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(PC + 471), 0u);
    EXPECT_EQ(psp_load_u16(PC + 1138), 0u);
    EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
    EXPECT_EQ(psp_load_u32(PC + 1040), 0x10u);
    EXPECT_EQ(psp_load_u16(PC + 698), 2u);
    EXPECT_EQ(psp_load_u16(PC + 862), 2u);
  }
  // Slot 20 is outside the table: not searched.
  for (u32 i = 0; i < 20; ++i) psp_store_u32(REGISTRY + 4640 + 4 * i, 0);
  // actor(0) also enters the record in slot 0, which the next line empties, so a matching actor is
  // left only in the word past the table.
  psp_store_u32(REGISTRY + 4640 + 80, actor(0));
  psp_store_u32(REGISTRY + 4640, 0);
  set_step(0);
  frame();
  EXPECT_EQ(psp_load_u8(PC + 470), 0u);
}

TEST_F(StagedHandOverTest, StepOneSearchesOnUntilFrame118) {
  // With 0xFFFF the masked flag must be reduced to 1 before it is compared with the mark;
  // comparing the raw bit would miss this actor.
  const struct {
    const char* name;
    u32 area, flags, player;
    bool links;
  } CASES[] = {
      {"linked", 12, 0x40, LOCAL_INDEX, true},          {"all flags", 12, 0xFFFF, LOCAL_INDEX, true},
      {"other area", 13, 0x40, LOCAL_INDEX, false},     {"no flag", 12, 0xBF, LOCAL_INDEX, false},
      {"other player", 12, 0x40, LOCAL_INDEX + 1, false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    for (u32 i = 0; i < 20; ++i) psp_store_u32(REGISTRY + 4640 + 4 * i, 0);
    const u32 a = actor(19);  // the last slot is still looked at
    psp_store_u16(a + 666, c.area);
    psp_store_u32(a + 1592, c.flags);
    psp_store_u8(a + 1590, c.player);
    set_step(1);
    psp_store_u8(PC + 470, 0);
    psp_store_u8(PC + 471, 5);
    frame();
    // Frame 118 is tested before the search, so this entry appears even on the frame that finds
    // the actor. The new mark takes effect on the next frame.
    EXPECT_EQ(log, (Log{"window 118"}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(PC + 470), c.links ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(PC + 471), 5u);
  }
  // The word after the table is not one of its slots; empty slots match nothing, even for a
  // character of area 0 and player 0.
  for (u32 i = 0; i < 20; ++i) psp_store_u32(REGISTRY + 4640 + 4 * i, 0);
  psp_store_u32(REGISTRY + 4640 + 80, actor(0));
  psp_store_u32(REGISTRY + 4640, 0);
  psp_store_u8(PC + 470, 0);
  frame();
  EXPECT_EQ(psp_load_u8(PC + 470), 0u);
  psp_store_u16(PC + 666, 0);
  psp_store_u16(PC + 486, 0);
  frame();
  EXPECT_EQ(psp_load_u8(PC + 470), 0u);
  // At frame 118 without a linked actor: motion 808 in step 2, no search.
  psp_store_u16(PC + 666, 12);
  psp_store_u16(PC + 486, LOCAL_INDEX);
  // A linked actor is in the table, but crossing frame 118 leaves the step before the search, so
  // +470 stays 0.
  actor(3);
  crossing = {118.0f};
  frame();
  EXPECT_EQ(log, (Log{"window 118", "motion 808 2 0"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(PC + 470), 0u);
}

TEST_F(StagedHandOverTest, WithALinkedActorTheSecondEndStartsMotion810) {
  set_step(1);
  psp_store_u8(PC + 470, 1);
  psp_store_u8(PC + 471, 0);
  // Layer 0's end frame, which the action loads into f12 for the window test.
  set_f(156, 140.0f);
  crossing = {140.0f};
  frame();
  EXPECT_EQ(log, (Log{"window 140"}));
  EXPECT_EQ(psp_load_u8(PC + 471), 1u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(PC + 470), 1u);
  // The second pass raises +471 from 1 to 2, which is enough: step 3 begins, the mark is dropped,
  // and one of item 77 is given up as a count of -1.
  frame();
  EXPECT_EQ(log, (Log{"window 140", "motion 810 4 0", "mode", "give 77 -1 0"}));
  EXPECT_EQ(psp_load_u8(PC + 471), 2u);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u8(PC + 470), 0u);

  // Both answers are cut to their low byte, so 0x100 means not crossed for the window and no
  // objection for the mode. A count of 0xFF wraps to 0, which is below 2, and the loop goes on.
  const struct {
    const char* name;
    u32 window, passes, mode;
    Log calls;
    u32 passes_after, step_after;
  } CASES[] = {
      {"not crossed", 0, 1, 0, {"window 140"}, 1, 1},
      {"only the low byte crosses", 0x100, 1, 0, {"window 140"}, 1, 1},
      {"the count wraps", 1, 0xFF, 0, {"window 140"}, 0, 1},
      {"the mode rule keeps the item", 1, 1, 1, {"window 140", "motion 810 4 0", "mode"}, 2, 3},
      {"only the mode's low byte counts", 1, 1, 0x100, {"window 140", "motion 810 4 0", "mode", "give 77 -1 0"}, 2, 3},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    // Takes the place of the fixture's crossing fake in order to return raw words such as 0x100.
    // It holds c by reference, so it has to be installed anew for each case.
    fake_fn(eb::animation_frame_window_test::address, [this, &c] {
      EXPECT_EQ(kit::reg(R_A0), PC + 128);
      EXPECT_EQ(kit::reg(R_A1), 0u);
      log.push_back("window " + fnum(guest_regs.f[12]));
      kit::reg(R_V0) = c.window;
    });
    set_step(1);
    psp_store_u8(PC + 470, 1);
    psp_store_u8(PC + 471, c.passes);
    mode_answer = c.mode;
    frame();
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(psp_load_u8(PC + 471), c.passes_after);
    EXPECT_EQ(step(), c.step_after);
    EXPECT_EQ(psp_load_u8(PC + 470), c.step_after == 3 ? 0u : 1u);
  }
}

TEST_F(StagedHandOverTest, StepTwoSoundTradeAndIdle) {
  // With the mark at 0 the local player gets the frame 104 test, and crossing it sets the mark so
  // the sound is not started twice. Another player's character passes frame 120 without trading. A
  // hand answer of 3 adds the second ui push, and a mode answer of 1 stops the trade right after
  // the query.
  const struct {
    bool remote;
    u32 mark, mode, hand;
    std::set<f32> crossing;
    Log calls;
    u32 mark_after;
  } CASES[] = {
      {false, 0, 0, 0, {104.0f}, {"window 104", "area 4", "window 120"}, 1},
      {false, 1, 0, 0, {104.0f}, {"window 120"}, 1},
      {true, 0, 0, 0, {104.0f, 120.0f}, {"window 120"}, 0},
      {false, 1, 0, 0, {120.0f},
       {"window 120", "mode", "ui 1 11 -32763", "sound 6390", "give 77 -1 0", "hand 32773 -16 0 1"}, 1},
      {false, 1, 0, 0x3, {120.0f},
       {"window 120", "mode", "ui 1 11 -32763", "sound 6390", "give 77 -1 0", "hand 32773 -16 0 1", "ui 1 3 -32763"}, 1},
      {false, 1, 1, 0, {120.0f}, {"window 120", "mode"}, 1},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.remote) + " mark " + std::to_string(c.mark) + " mode " + std::to_string(c.mode));
    psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    // Step 5 has no branch of its own and falls through to step two's code.
    for (u32 s : {2u, 5u}) {
      set_step(s);
      psp_store_u8(PC + 470, c.mark);
      mode_answer = c.mode;
      hand_answer = c.hand;
      crossing = c.crossing;
      motion_running(true);
      frame();
      EXPECT_EQ(log, c.calls);
      EXPECT_EQ(psp_load_u8(PC + 470), c.mark_after);
    }
  }
  crossing = {};
  motion_running(false);
  set_step(2);
  frame();
  // Just the last entry is compared, because the frame 120 test is logged before the change to
  // idle.
  EXPECT_EQ(log.back(), "change 2");
}

TEST_F(StagedHandOverTest, StepsThreeAndFourEndWithTheProgressFlag) {
  set_step(3);
  frame();
  EXPECT_EQ(log, Log{});
  motion_running(false);
  frame();
  EXPECT_EQ(log, (Log{"motion 216 2 36"}));
  EXPECT_EQ(step(), 4u);
  // Motion 216 has to count as running here, or step 4 would finish on its first frame.
  motion_running(true);
  frame();
  EXPECT_EQ(log, Log{});
  motion_running(false);
  frame();
  // The change to idle comes first and the progress flag after it, both on the frame that finds
  // 216 ended.
  EXPECT_EQ(log, (Log{"change 4", "progress 8"}));
}

}  // namespace
