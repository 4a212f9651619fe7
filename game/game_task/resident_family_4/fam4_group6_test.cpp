// Group 6: the switch, the long waits with their fade-out, the picker and the flag waits.
#include <set>

#include "game/kit/guest_test.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 SLOTS = 0x08E30000;  // the record behind 0x09C121B0
constexpr u32 OTHERS = 0x08E40000;  // other actors, 0x1000 apart
using Events = std::vector<std::string>;

// Fixture for group 6's waits, its picker and its flag waits, whose routines the tests call
// directly. The members decide what the faked queries answer: mode_check lets a wait's countdown
// run, reached answers any frame comparison, and flags_set holds the progress flags that count as
// set. The fakes log each query, so the expected lists fix the order of calls within a frame as
// well as their arguments.
class Group6Test : public ResidentTest {
 protected:
  u32 mode_check = 1;
  bool reached = false;
  std::set<u32> flags_set;

  void SetUp() override {
    ResidentTest::SetUp();
    psp_store_u32(0x09C121B0, SLOTS);
    for (u32 k = 0; k < 11; ++k) psp_store_u32(GROUP6_CASES + 4 * k, 0x09b3f69c + 16 * k);
    logged(gt::family4_emit_periodic_effect::address, "preset", {R_A1});
    logged(gt::actor_init_bytes_1206_1522::address, "init", {R_A1});
    track(gt::actor_gauge1_end::address, "gauge1_end");
    track(gt::actor_clear_halfwords_1108_1220::address, "clear_halves");
    track(gt::actor_reset_size_percent::address, "size");
    track(gt::family4_finish_action::address, "finish");
    logged(eb::record_sequence_step_b::address, "sequence_b", {R_A0, R_A1});
    logged(gt::psp_func_09B41820::address, "sound", {R_A0, R_A1, R_A2});
    fake_fn(eb::record_kind_mode_check::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("mode_check");
      reg(R_V0) = mode_check;
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      log("reached " + fstr(guest_regs.f[12]));
      reg(R_V0) = reached ? 1 : 0;
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      log("flag " + str(reg(R_A1)));
      reg(R_V0) = flags_set.count(reg(R_A1)) ? 1 : 0;
    });
  }
  // The picker's actor table starts 0x1220 bytes into the record and holds 4-byte pointers; the
  // tests treat it as 20 slots, with 0 for an empty one.
  void slot(u32 i, u32 actor) { psp_store_u32(SLOTS + 0x1220 + 4 * i, actor); }
  // Writes just the kind and the mode, the two fields the picker compares, and returns the address
  // to be put in a slot.
  u32 other(u32 n, u32 kind, u32 mode) {
    const u32 a = OTHERS + 0x1000 * n;
    psp_store_u8(a + 488, kind);
    psp_store_u8(a + 484, mode);
    return a;
  }
};

TEST_F(Group6Test, WaitZeroOpensByKindAndMotionCode) {
  struct Row {
    u32 kind, code;
    bool with_22;
  };
  // Kinds 51 and 84 pass through motion 22 first, unless the motion code is 1073 for kind 51 or
  // 1022 for kind 84. The other rows skip step 1 and enter the 1800-frame wait at once.
  for (const Row& r : {Row{51, 1000, true}, Row{84, 1100, true}, Row{51, 1073, false}, Row{84, 1022, false},
                       Row{52, 1000, false}, Row{89, 1000, false}}) {
    set_step(0);
    put8(488, r.kind);
    put16(804, r.code);
    put8(1555, 0);
    put32(1044, 0);
    put8(1527, 1);
    put8(640, 2);
    step(gt::fam4_g6_sub0_wait_fade::address);
    EXPECT_EQ(u8_at(1527), 0u);
    EXPECT_EQ(u8_at(640), 0u);
    Events e{"preset 0", "init 0"};
    if (r.with_22) {
      e.push_back("motion 22 0 0");
      EXPECT_EQ(step_byte(), 1u);
      EXPECT_EQ(u8_at(1555), 1u);
      EXPECT_EQ(u16_at(698), 5u);
    } else {
      e.push_back("motion 75 0 0");
      e.push_back("sequence_b 8c74000 8c00000");
      EXPECT_EQ(step_byte(), 2u);
      EXPECT_EQ(u32_at(1044), 1800u);
    }
    e.push_back("gauge1_end");
    e.push_back("clear_halves");
    EXPECT_EQ(take(), e) << r.kind << " " << r.code;
  }
  // Step 1: the gate renews the marks; frame 14 starts the wait.
  set_step(1);
  // While the gate byte is nonzero, step 1 writes +1555 again; the frame comparison is still made
  // in the same pass.
  put8(190, 1);
  put8(1555, 0);
  step(gt::fam4_g6_sub0_wait_fade::address);
  EXPECT_EQ(u8_at(1555), 1u);
  EXPECT_EQ(take(), (Events{"preset 0", "init 0", "reached 14"}));
  reached = true;
  put8(190, 0);
  step(gt::fam4_g6_sub0_wait_fade::address);
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(take(), (Events{"preset 0", "init 0", "reached 14", "motion 75 0 0", "sequence_b 8c74000 8c00000"}));
}

TEST_F(Group6Test, WaitZeroSoundsInItsRhythmAndCountsWhileTheRecordAllows) {
  struct Row {
    u32 counter, kind;
    Events middle;
  };
  // The sounds repeat every 135 frames: 270 is 2 * 135 and acts like 0, while 203 leaves 68 and
  // plays the other sound. Counter 1 falls on neither beat, so no sound is logged, but the effect
  // and the mode check still run.
  for (const Row& r : {Row{0, 52, {"sound 8c00000 51 13", "preset 1"}}, Row{270, 85, {"sound 8c00000 51 13", "preset 1"}},
                       Row{68, 53, {"sound 8c00000 52 13", "preset 0"}}, Row{135 + 68, 51, {"sound 8c00000 52 13", "preset 0"}},
                       Row{1, 52, {"preset 1"}}}) {
    set_step(2);
    put8(488, r.kind);
    frame(r.counter);
    put32(1044, 10);
    mode_check = 1;
    step(gt::fam4_g6_sub0_wait_fade::address);
    Events e{"preset 0", "init 0"};
    e.insert(e.end(), r.middle.begin(), r.middle.end());
    e.push_back("mode_check");
    EXPECT_EQ(take(), e) << r.counter;
    EXPECT_EQ(u32_at(1044), 9u);
  }
  frame(1);
  // A mode check of 0 freezes the countdown at 9 without leaving the step. Once it answers 1
  // again, the step from 1 to 0 opens the fade with its own timer of 150.
  mode_check = 0;
  step(gt::fam4_g6_sub0_wait_fade::address);
  EXPECT_EQ(u32_at(1044), 9u);
  mode_check = 1;
  put32(1044, 1);
  step(gt::fam4_g6_sub0_wait_fade::address);
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(u32_at(1044), 150u);
}

TEST_F(Group6Test, FadeOfTheWaitsKeepsItsLastLevelAndWaitsForTheHandOver) {
  for (u32 routine : std::initializer_list<u32>{gt::fam4_g6_sub0_wait_fade::address, gt::fam4_g6_sub1_wait_fade::address}) {
    set_step(3);
    put32(1044, 150);
    put32(1592, 0xFFFFFFFF);
    step(routine);
    // The level follows 255 * t / 150 rounded down, taken after the countdown: t = 149 gives 253
    // and t = 1 gives 1.
    EXPECT_EQ(u8_at(560), 253u);
    for (int i = 0; i < 148; ++i) step(routine);
    EXPECT_EQ(u8_at(560), 1u);
    EXPECT_EQ(u32_at(1044), 1u);
    take();
    step(routine);  // t = 0: the level stays, nothing is asked for
    step(routine);
    EXPECT_EQ(u32_at(1044), 0u);  // rests at 0, not counted below it
    EXPECT_EQ(u8_at(560), 1u);
    EXPECT_EQ(step_byte(), 3u);
    EXPECT_EQ(u32_at(1592), 0xFFFFFFFFu);
    // The exit needs both the timer at 0 and this byte set. Until then the step repeats with the
    // last level, so the picture stays at 1 rather than 0.
    put8(1755, 1);
    step(routine);
    const Events e = routine == gt::fam4_g6_sub0_wait_fade::address ? Events{"preset 0", "init 0"} : Events{"init 1"};
    // Three frames have run since the last take(), so the opening calls are expected three times,
    // followed by one action change.
    Events all = e;
    all.insert(all.end(), e.begin(), e.end());
    all.insert(all.end(), e.begin(), e.end());
    all.push_back("change 5 4 4");
    EXPECT_EQ(take(), all);
    // Clears the byte so that the second routine starts its own fade without the hand-over already
    // given.
    put8(1755, 0);
  }
}

TEST_F(Group6Test, WaitOneOpensWithMotions33And31) {
  const u32 r = gt::fam4_g6_sub1_wait_fade::address;
  put8(640, 2);
  step(r);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(take(), (Events{"init 1", "motion 33 0 0", "gauge1_end", "clear_halves"}));
  playing(true);
  step(r);
  EXPECT_EQ(take(), Events{"init 1"});
  playing(false);
  step(r);
  EXPECT_EQ(u32_at(1044), 1800u);
  EXPECT_EQ(take(), (Events{"init 1", "motion 31 0 0", "sequence_b 8c74000 8c00000"}));
  // With the check at 0 the timer must still hold the full 1800. In this wait the periodic effect
  // comes after the init call and only from step 2 on.
  mode_check = 0;
  step(r);
  EXPECT_EQ(take(), (Events{"init 1", "preset 0", "mode_check"}));
  EXPECT_EQ(u32_at(1044), 1800u);
  // A step number the routine has no case for still runs the init call that opens each pass.
  set_step(9);
  step(r);
  EXPECT_EQ(take(), Events{"init 1"});
}

TEST_F(Group6Test, PickerCountsTheKind61ActorsAheadOfTheFirstMatch) {
  const u32 pick = gt::fam4_action_pick_group6_entry::address;
  put8(484, 7);
  put8(488, 61);
  struct Row {
    std::vector<std::pair<u32, u32>> slots;  // (kind, mode) per slot from 0; kind 0: empty
    int sub;                                  // -1: no change
  };
  // The sub-action is 5 plus the number of kind 61 actors ahead of the first one that shares the
  // actor's kind and mode, capped at 8. Two ahead give 7, and three or four both give 8. Empty
  // slots and other kinds are passed over without counting. With no match nothing changes, even if
  // another kind has mode 7. In the group's switch, 5 to 7 are the three placed variants and 8 is
  // the wait for flag 330.
  for (const Row& r : {Row{{}, -1}, Row{{{61, 7}}, 5}, Row{{{61, 1}, {0, 0}, {61, 7}}, 6},
                       Row{{{61, 1}, {52, 7}, {61, 2}, {0, 0}, {0, 0}, {61, 7}}, 7},
                       Row{{{61, 1}, {61, 2}, {61, 3}, {61, 7}}, 8}, Row{{{61, 1}, {61, 2}, {61, 3}, {61, 4}, {61, 7}}, 8},
                       Row{{{61, 1}, {61, 2}}, -1}, Row{{{52, 7}, {85, 7}}, -1}}) {
    for (u32 i = 0; i < 20; ++i) slot(i, 0);
    for (u32 i = 0; i < r.slots.size(); ++i) {
      if (r.slots[i].first != 0) slot(i, other(i, r.slots[i].first, r.slots[i].second));
    }
    step(pick);
    EXPECT_EQ(take(), r.sub < 0 ? Events{} : Events{"change 6 " + str(r.sub) + " 0"});
  }
  // The actor itself in the table counts as the match.
  for (u32 i = 0; i < 20; ++i) slot(i, 0);
  slot(3, ACTOR);
  slot(1, other(1, 61, 9));
  step(pick);
  EXPECT_EQ(take(), Events{"change 6 6 0"});
  // Kinds 51 and 84 take sub-action 4, the walk, whatever the table holds; the slots filled above
  // are left in place.
  for (u32 kind : {51u, 84u}) {
    put8(488, kind);
    step(pick);
    EXPECT_EQ(take(), Events{"change 6 4 0"});
  }
  // A full table with the match in the last slot.
  put8(488, 61);
  // Modes 100 to 118 cannot equal 7, so the scan has to reach slot 19; its 19 actors ahead are
  // capped to sub-action 8.
  for (u32 i = 0; i < 19; ++i) slot(i, other(i, 61, 100 + i));
  slot(19, other(19, 61, 7));
  step(pick);
  EXPECT_EQ(take(), Events{"change 6 8 0"});
}

TEST_F(Group6Test, WaitForFlag330) {
  const u32 r = gt::fam4_action_wait_flag330::address;
  put32(1592, 0xFFFFFFFF);
  put8(1205, 3);
  put8(1527, 1);
  put8(640, 2);
  step(r);
  EXPECT_EQ(u8_at(640), 0u);
  // Bit 15 of +1592 stays cleared while the routine waits and is set again in the frame that finds
  // the flag.
  EXPECT_EQ(u32_at(1592), 0xFFFF7FFFu);
  EXPECT_EQ(u8_at(1205), 0u);
  EXPECT_EQ(u8_at(1527), 0u);
  EXPECT_EQ(take(), (Events{"size", "motion 1 0 0"}));
  step(r);
  EXPECT_EQ(take(), Events{"flag 330"});
  flags_set.insert(330);
  step(r);
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u32_at(1592), 0xFFFFFFFFu);
  EXPECT_EQ(take(), (Events{"flag 330", "finish"}));
  step(r);
  EXPECT_TRUE(take().empty());
}

TEST_F(Group6Test, TimedWaitForFlag342) {
  const u32 r = gt::fam4_action_timed_wait_flag342::address;
  // The flag is set from the start, so the empty event list after the wait proves that step 1 does
  // not ask for it early.
  flags_set.insert(342);
  put32(1592, 0x8000);
  step(r);
  EXPECT_EQ(u32_at(1592), 0u);
  EXPECT_EQ(u32_at(1044), 798u);
  EXPECT_EQ(u8_at(1204), 5u);
  EXPECT_EQ(u16_at(862), 5u);
  int frames = 0;
  while (step_byte() == 1 && frames < 1000) {
    step(r);
    ++frames;
  }
  // The timer of 798 lasts 799 frames, because the frame that finds it at 0 is the one that leaves
  // the step.
  EXPECT_EQ(frames, 799);
  EXPECT_EQ(u32_at(1592), 0x8000u);
  EXPECT_TRUE(take().empty());
  // The wait has already set bit 15 again. Clearing it here shows that the exit in step 2 sets it
  // too.
  put32(1592, 0);
  step(r);
  EXPECT_EQ(u32_at(1592), 0x8000u);
  EXPECT_EQ(u8_at(1315), 1u);
  EXPECT_EQ(take(), (Events{"flag 342", "change 0 42 0"}));
  // Without the flag, step 2 only asks for it and starts no action change.
  set_step(2);
  flags_set.clear();
  step(r);
  EXPECT_EQ(take(), Events{"flag 342"});
  set_step(3);
  put8(1204, 0);
  step(r);
  EXPECT_EQ(u8_at(1204), 5u);
  EXPECT_TRUE(take().empty());
}

}  // namespace
