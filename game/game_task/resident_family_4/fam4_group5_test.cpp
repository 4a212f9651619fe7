// Group 5: the linked object's hold and the fade-out, the relocation and the group's switch.
#include "game/kit/guest_test.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 QUERY = 0x08C7D100;  // the class's query, slot +84

// The fakes capture this and read the answer fields at call time, so a test changes an answer
// between two steps by assigning the field, without registering the fake again. Calls go into one
// log in the order they happen, and the tests compare that log through take(), so the order of
// calls is part of what is checked, as well as their arguments.
class Group5Test : public ResidentTest {
 protected:
  // This is the whole register value, while the routines look at its low byte. Tests pass values
  // such as 0x101, which counts as 1, and 0x100, which counts as 0.
  u32 query_answer = 0;
  u32 mode_check = 1;     // record_kind_mode_check
  u32 mode46 = 1;         // record_mode46_value
  // The hold tests treat this as signed: 0xFFFFFFFF stands for a result below 0.
  u32 update_result = 1;  // actor_update_linked_object

  void SetUp() override {
    ResidentTest::SetUp();
    // The slot in the table at VT has to hold the address the fake is registered under, so that a
    // call through slot +84 arrives at the fake.
    psp_store_u32(VT + 84, QUERY);
    fake_fn(QUERY, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("query");
      reg(R_V0) = query_answer;
    });
    logged(gt::actor_set_status::address, "status", {R_A0, R_A1, R_A2});
    fake_fn(eb::record_kind_mode_check::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("mode_check");
      reg(R_V0) = mode_check;
    });
    fake_fn(eb::record_mode46_value::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("mode46");
      reg(R_V0) = mode46;
    });
    fake_fn(gt::actor_update_linked_object::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("update");
      reg(R_V0) = update_result;
    });
    logged(eb::record_sequence_step::address, "sequence", {R_A0, R_A1});
    track(gt::actor_reset_motion_speed::address, "speed");
    track(gt::actor_create_linked_object::address, "create");
    track(gt::actor_release_linked_object::address, "release");
    track(gt::actor_begin_action::address, "begin");
    track(eb::actor_clear_velocity_acceleration::address, "clear");
    logged(gt::family4_curve_motion_start::address, "curve", {R_A0, R_A1});
    fake_fn(gt::actor_set_motion_from_kind_table::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("kind_motion " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
    });
    // The three tables lie back to back: six entries of 4 bytes take 24 bytes, so the one at
    // 0x09C0EE40 ends where the next starts, at 0x09C0EE58, and that one ends at 0x09C0EE70.
    // Sub-actions 0, 2 and 3 have steps 0 to 5 in these tests, which matches six entries.
    const u32 linked[] = {0x09b3d370, 0x09b3d3dc, 0x09b3d414, 0x09b3d480, 0x09b3d534, 0x09b3d5d4};
    const u32 sub2[] = {0x09b3d8a0, 0x09b3d8fc, 0x09b3d95c, 0x09b3d9c0, 0x09b3da2c, 0x09b3dacc};
    const u32 sub3[] = {0x09b3db38, 0x09b3db90, 0x09b3dbfc, 0x09b3dc68, 0x09b3dd20, 0x09b3ddc0};
    for (u32 i = 0; i < 6; ++i) {
      psp_store_u32(0x09C0EE40 + 4 * i, linked[i]);
      psp_store_u32(0x09C0EE58 + 4 * i, sub2[i]);
      psp_store_u32(0x09C0EE70 + 4 * i, sub3[i]);
    }
  }
  using Events = std::vector<std::string>;
};

// Sub-actions 0, 2 and 3 share one step layout: 0 opening, 1 waiting or moving, 2 object start, 3
// hold, 4 fade, 5 hand-over. Sub-action 1 has no step between opening and object start, so its
// later steps are numbered one lower. That is why the tests below pick the step by routine.
constexpr u32 SUB0 = gt::fam4_action_linked_object_steps::address;
constexpr u32 SUB1 = gt::fam4_g5_sub1_wait_fade::address;
constexpr u32 SUB2 = gt::fam4_g5_sub2_steps::address;
constexpr u32 SUB3 = gt::fam4_g5_sub3_steps::address;

// A low byte of 1 takes the opening from step 0 straight to step 2. Of the four answers, 1 and
// 0x101 skip, while 0 and 2 go to step 1.
TEST_F(Group5Test, LinkedObjectOpeningSkipsMotion71WhenTheQueryAnswersOne) {
  for (u32 answer : {0u, 1u, 0x101u, 2u}) {
    set_step(0);
    query_answer = answer;
    step(SUB0);
    EXPECT_EQ(step_byte(), (answer & 0xFF) == 1 ? 2u : 1u) << answer;
    EXPECT_EQ(u8_at(640), 3u);
    EXPECT_EQ(take(), (Events{"status 8c00000 0 0", "query", "sequence 8c74000 8c00000", "speed", "motion 68 0 0"}));
  }
  // Step 1 stays put while the current motion plays, then starts motion 71 and moves on. The
  // status call is made on both passes, so it appears twice before the motion in the log.
  set_step(1);
  playing(true);
  step(SUB0);
  EXPECT_EQ(step_byte(), 1u);
  playing(false);
  step(SUB0);
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(take(), (Events{"status 8c00000 0 0", "status 8c00000 0 0", "motion 71 0 0"}));
}

// The object's time at 1044 is 1350 when the low byte of the answer is 1, otherwise 1800. So 0x101
// gives 1350, and 3 and 0x200 give 1800.
TEST_F(Group5Test, ObjectStartSetsTheObjectTimeByTheQuery) {
  struct Row {
    u32 routine, step, answer, time;
    // True where the object is created after the query, as in sub-actions 0 and 3. Sub-actions 1
    // and 2 create it first and ask afterwards.
    bool late;
  };
  for (const Row& r : {Row{SUB0, 2, 1, 1350, true}, Row{SUB0, 2, 0, 1800, true}, Row{SUB1, 1, 1, 1350, false},
                       Row{SUB1, 1, 3, 1800, false}, Row{SUB2, 2, 1, 1350, false}, Row{SUB3, 2, 0x200, 1800, true},
                       Row{SUB3, 2, 0x101, 1350, true}}) {
    set_step(r.step);
    // All eight low bits are set beforehand so that the expected 0xFE shows bit 0 cleared and the
    // others untouched.
    put32(1040, 0xFF);
    put8(1520, 0);
    query_answer = r.answer;
    // The first pass runs with the motion still playing and must leave the step alone; its log is
    // dropped so that the comparison below covers the second pass.
    playing(true);
    step(r.routine);
    EXPECT_EQ(step_byte(), r.step);
    if (r.routine == SUB1) { EXPECT_EQ(u8_at(1520), 5u); }  // marked while the motion plays too
    take();
    playing(false);
    step(r.routine);
    EXPECT_EQ(step_byte(), r.step + 1);
    EXPECT_EQ(u32_at(1040), 0xFEu);
    EXPECT_EQ(u32_at(1044), r.time);
    Events e = r.late ? Events{"query", "create"} : Events{"create", "query"};
    // Sub-actions 0 and 1 make the status call before their step's own work, so it goes to the
    // front of the expected list.
    if (r.routine == SUB0 || r.routine == SUB1) e.insert(e.begin(), "status 8c00000 0 0");
    EXPECT_EQ(take(), e) << r.routine;
  }
}

TEST_F(Group5Test, HoldOfSubAction0) {
  // Query 1: updated twice; the second result ends it at once when 0 or less.
  set_step(3);
  query_answer = 1;
  put32(1044, 100);
  update_result = 1;
  step(SUB0);
  EXPECT_EQ(u32_at(1044), 99u);
  EXPECT_EQ(take(), (Events{"status 8c00000 0 0", "update", "query", "update"}));
  // The hold ends although 99 passes remain. Leaving it releases the object and reloads 1044 with
  // 150, the length of the fade that follows.
  update_result = 0;
  step(SUB0);
  EXPECT_EQ(step_byte(), 4u);
  EXPECT_EQ(u32_at(1044), 150u);
  EXPECT_EQ(take(), (Events{"status 8c00000 0 0", "update", "query", "update", "release"}));
  // Query not 1: the record's check gates the count.
  set_step(3);
  // With the query at 0 the object is updated once per pass instead of twice. While the record's
  // check answers 0 the count stays at 1; once it answers 1, the count drops to 0 and the hold
  // ends.
  query_answer = 0;
  update_result = 1;
  put32(1044, 1);
  mode_check = 0;
  step(SUB0);
  EXPECT_EQ(u32_at(1044), 1u);
  EXPECT_EQ(take(), (Events{"status 8c00000 0 0", "update", "query", "mode_check"}));
  mode_check = 1;
  step(SUB0);
  EXPECT_EQ(step_byte(), 4u);
  EXPECT_EQ(take(), (Events{"status 8c00000 0 0", "update", "query", "mode_check", "release"}));
  // Query 1 and a positive update: the countdown's end also ends it.
  set_step(3);
  query_answer = 1;
  put32(1044, 1);
  step(SUB0);
  EXPECT_EQ(step_byte(), 4u);
}

TEST_F(Group5Test, CountdownAOfSubActions1And2) {
  for (u32 routine : {SUB1, SUB2}) {
    const u32 s = routine == SUB1 ? 2 : 3;
    const Events head = routine == SUB1 ? Events{"status 8c00000 0 0", "update"} : Events{"update"};
    // Builds the expected log from the routine's fixed start, with the status call for sub-action
    // 1 only, and the calls particular to the pass.
    auto with = [&](Events tail) {
      Events e = head;
      e.insert(e.end(), tail.begin(), tail.end());
      return e;
    };
    set_step(s);
    put32(1044, 5);
    query_answer = 2;  // any non-zero answer counts without the record's check
    step(routine);
    EXPECT_EQ(u32_at(1044), 4u);
    EXPECT_EQ(take(), with({"query"}));
    query_answer = 0x100;  // low byte 0
    mode_check = 0;
    step(routine);
    EXPECT_EQ(u32_at(1044), 4u);
    EXPECT_EQ(take(), with({"query", "mode_check"}));
    mode_check = 1;
    put32(1044, 1);
    // Cleared here so that the 5 checked below must have been written by the hold pass itself.
    put8(1520, 0);
    step(routine);
    EXPECT_EQ(step_byte(), s + 1);
    EXPECT_EQ(u32_at(1044), 150u);
    EXPECT_EQ(take(), with({"query", "mode_check", "release"}));
    if (routine == SUB1) { EXPECT_EQ(u8_at(1520), 5u); }
  }
}

TEST_F(Group5Test, CountdownBOfSubAction3) {
  // With query 1 an update result of 0 or less ends it at once.
  for (u32 result : {0xFFFFFFFFu, 0u}) {
    SCOPED_TRACE(result);
    set_step(3);
    // The time is set to 500, far from running out, so the end of the hold can come only from the
    // update result.
    query_answer = 1;
    update_result = result;
    put32(1044, 500);
    step(SUB3);
    EXPECT_EQ(step_byte(), 4u);
    EXPECT_EQ(u32_at(1044), 150u);
    EXPECT_EQ(take(), (Events{"query", "update", "release"}));
  }
  // The query still answers 1 here. A positive result lets the count run: 2 drops to 1 and the
  // step stays.
  set_step(3);
  update_result = 3;
  put32(1044, 2);
  step(SUB3);
  EXPECT_EQ(u32_at(1044), 1u);
  EXPECT_EQ(step_byte(), 3u);
  // A positive update: the countdown's end at 0 ends it.
  put32(1044, 1);
  step(SUB3);
  EXPECT_EQ(step_byte(), 4u);
  EXPECT_EQ(u32_at(1044), 150u);
  EXPECT_EQ(take(), (Events{"query", "update", "query", "update", "release"}));
  set_step(3);
  put32(1044, 2);
  step(SUB3);
  EXPECT_EQ(u32_at(1044), 1u);
  // With the query at 0 the update still runs, but the record's check now decides whether the
  // count moves. It answers 0 first, so 1044 stays at 1, then 1, which brings it to 0 and ends the
  // hold.
  query_answer = 0;
  mode_check = 0;
  step(SUB3);
  EXPECT_EQ(u32_at(1044), 1u);
  EXPECT_EQ(take(), (Events{"query", "update", "query", "update", "mode_check"}));
  mode_check = 1;
  step(SUB3);
  EXPECT_EQ(step_byte(), 4u);
}

// The checked values fit 255 * time / 150 with the fraction dropped, taken after the count goes
// down: 149 left gives 253.3, so 253; 1 left gives 1.7, so 1; 0 left gives 0.
TEST_F(Group5Test, FadeOutFallsFrom253ToZeroOver150Passes) {
  for (u32 routine : {SUB0, SUB1, SUB2, SUB3}) {
    const u32 s = routine == SUB1 ? 3 : 4;
    set_step(s);
    put32(1044, 150);
    // All bits are set so that the final 0xFFFF7FFF shows bit 15 as the one bit cleared.
    put32(1592, 0xFFFFFFFF);
    step(routine);
    EXPECT_EQ(u8_at(560), 253u);
    int passes = 1;
    // The count starts at 1 for the pass already made above. The limit of 200 keeps the test from
    // looping forever if the step never moves on.
    while (step_byte() == s && passes < 200) {
      step(routine);
      if (u32_at(1044) == 1) { EXPECT_EQ(u8_at(560), 1u); }
      ++passes;
    }
    EXPECT_EQ(passes, 150);
    EXPECT_EQ(u8_at(560), 0u);
    EXPECT_EQ(u32_at(1592), 0xFFFF7FFFu);
    // Already out: ends on the first pass.
    set_step(s);
    // As a signed number this is -2. The step must end without counting further down, and must
    // still force byte 560 to 0 rather than work out a value from a negative time.
    put32(1044, 0xFFFFFFFE);
    put8(560, 9);
    step(routine);
    EXPECT_EQ(step_byte(), s + 1);
    EXPECT_EQ(u8_at(560), 0u);
    EXPECT_EQ(u32_at(1044), 0xFFFFFFFEu);
    take();
  }
}

// Byte 1755 holds the last step back while it is 0. Once set, the routine asks for group 5,
// sub-action 4, which is the relocation tested further down.
TEST_F(Group5Test, HandOverWaitsForTheFlag) {
  for (u32 routine : {SUB0, SUB1, SUB2, SUB3}) {
    const u32 s = routine == SUB1 ? 4 : 5;
    set_step(s);
    put8(1755, 0);
    step(routine);
    EXPECT_EQ(step_byte(), s);
    take();
    put8(1755, 1);
    step(routine);
    const Events status = routine == SUB0 || routine == SUB1 ? Events{"status 8c00000 0 0"} : Events{};
    Events e = status;
    e.push_back("change 5 4 4");
    EXPECT_EQ(take(), e);
    // Steps past the last do nothing more.
    set_step(s + 1);
    // For the routines with six steps this is step 6, the first index past their tables, so the
    // range check must come before the table read. Step 200 below tries an index far outside.
    step(routine);
    EXPECT_EQ(take(), status);
    set_step(200);
    step(routine);
    EXPECT_EQ(take(), status);
  }
}

TEST_F(Group5Test, OpeningsOfSubActions1To3) {
  put8(1527, 1);
  step(SUB1);
  EXPECT_EQ(u8_at(1527), 0u);
  EXPECT_EQ(u8_at(640), 3u);
  EXPECT_EQ(u8_at(1520), 5u);
  EXPECT_EQ(take(), (Events{"status 8c00000 0 0", "motion 75 0 0", "sequence 8c74000 8c00000", "speed"}));
  set_step(0);
  // Set again before each opening, since the previous one cleared it and the check would otherwise
  // prove nothing.
  put8(1527, 1);
  step(SUB2);
  EXPECT_EQ(u8_at(640), 0u);  // SUB1 left 3
  EXPECT_EQ(u8_at(1527), 0u);
  EXPECT_EQ(u8_at(1555), 1u);
  EXPECT_EQ(u16_at(698), 5u);
  EXPECT_EQ(u8_at(1315), 1u);
  EXPECT_EQ(take(), (Events{"begin", "motion 22 0 0", "sequence 8c74000 8c00000", "speed"}));
  bool hit = false;
  // The fake reads hit by reference, so the test can change the answer between steps. Register f12
  // carries the first float argument, logged here as 14.
  fake_fn(eb::animation_frame_window_test::address, [this, &hit] {
    EXPECT_EQ(reg(R_A0), ACTOR + 128);
    log("window " + fstr(guest_regs.f[12]));
    reg(R_V0) = hit ? 1 : 0;
  });
  put8(1555, 0);
  put16(698, 0);
  // With byte 190 set and the window missed, the pass writes the two marks again and stays on step
  // 1. The next pass has byte 190 clear and the window hit: mark 1555 stays 0, motion 75 starts
  // and the step becomes 2.
  put8(190, 1);
  step(SUB2);
  EXPECT_EQ(u8_at(1555), 1u);
  EXPECT_EQ(u16_at(698), 5u);
  EXPECT_EQ(step_byte(), 1u);
  put8(190, 0);
  put8(1555, 0);
  hit = true;
  put8(640, 3);
  step(SUB2);
  EXPECT_EQ(u8_at(1555), 0u);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(take(), (Events{"window 14", "window 14", "motion 75 0 0"}));
  set_step(0);
  put8(1527, 1);
  step(SUB3);
  EXPECT_EQ(u8_at(1527), 0u);
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(take(), (Events{"begin", "motion 66 0 0", "sequence 8c74000 8c00000", "speed", "curve 8c00000 0"}));
}

// The height at 516 is compared with the ground at 716 plus 180, here 20 + 180 = 200, after the
// move has lowered it by 10. 210.5 becomes 200.5 and stays in the air; 210 becomes exactly 200 and
// lands, which snaps the height to 20.
TEST_F(Group5Test, SubAction3LandsWithin180OfTheGround) {
  fake_fn(gt::family4_curve_motion_update::address, [this] {
    putf(516, f_at(516) - 10.0f);
    log("move");
  });
  set_step(1);
  putf(716, 20.0f);
  putf(516, 210.5f);
  step(SUB3);
  EXPECT_EQ(step_byte(), 1u);
  putf(516, 210.0f);  // 200.0 after the move
  step(SUB3);
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_FLOAT_EQ(f_at(516), 20.0f);
  EXPECT_EQ(u8_at(640), 3u);
  EXPECT_EQ(take(), (Events{"move", "move", "motion 67 0 0", "clear"}));
}

TEST_F(Group5Test, RelocationWaitsForTheRecordAndPicksThePlacement) {
  const u32 r = gt::fam4_g5_sub4_relocate::address;
  // A zero answer ends the pass right after the record is asked, with 2 written to byte 468. The
  // query is not reached.
  mode46 = 0;
  step(r);
  EXPECT_EQ(u8_at(468), 2u);
  EXPECT_EQ(take(), Events{"mode46"});
  mode46 = 5;
  // On step 1 the routine calls nothing, not even the record, although the record would now answer
  // non-zero.
  set_step(1);
  step(r);
  EXPECT_TRUE(take().empty());
  set_step(0);
  // Query 1.
  struct QRow {
    u32 kind, variant;
    Events tail;
  };
  query_answer = 1;
  // Kind 61 together with variant 1 gets a motion of its own and the change to 0 24, and clears
  // byte 640. If either one differs, the change is 0 1 and byte 640 keeps its 3.
  for (const QRow& q : {QRow{61, 1, {"kind_motion 4 0 0", "change 0 24 0"}}, QRow{61, 0xFF, {"change 0 1 0"}},
                        QRow{61, 2, {"change 0 1 0"}}, QRow{51, 1, {"change 0 1 0"}}}) {
    set_step(0);
    put8(488, q.kind);
    put8(1170, q.variant);
    put8(640, 3);
    step(r);
    Events e{"mode46", "query"};
    e.insert(e.end(), q.tail.begin(), q.tail.end());
    EXPECT_EQ(take(), e) << q.kind << " " << q.variant;
    EXPECT_EQ(u8_at(640), q.tail.size() == 2 ? 0u : 3u) << q.kind << " " << q.variant;
  }
}

TEST_F(Group5Test, RelocationByTheArea) {
  const u32 r = gt::fam4_g5_sub4_relocate::address;
  query_answer = 0;
  // The selector indexes a table of 2-byte entries: 7 * 2 = 14, the offset written in the loop.
  // Likewise halfword 666 holds 3, and 3 * 4 = 12 is the offset of the float stored below.
  psp_store_u8(STATE + 438032, 7);
  put16(666, 3);
  psp_store_float(0x09BCC5A8 + 12, 1234.0f);
  struct Row {
    u32 entry, kind;
    Events tail;
    bool fixed, height;
  };
  // Entry 22 leads to the changes to group 7: kinds 52 and 53 get a fixed position, kinds 51 and
  // 84 stay where they are. Other areas keep the position across and take the height from the
  // float table. The 16-bit store cuts 0x10016 to 0x16, which is 22. In the first row 0xFFFF falls
  // back to the selector, 7, which is not 22.
  for (const Row& row : {Row{0xFFFF, 52, {"kind_motion 18 0 0", "change 2 9 0"}, false, true},
                         Row{22, 52, {"kind_motion 18 0 0", "change 7 1 0"}, true, false},
                         Row{0x10016, 53, {"kind_motion 18 0 0", "change 7 1 0"}, true, false},
                         Row{22, 51, {"kind_motion 4 0 0", "change 7 0 0"}, false, false},
                         Row{22, 84, {"kind_motion 4 0 0", "change 7 0 0"}, false, false},
                         Row{9, 84, {"kind_motion 18 0 0", "change 2 9 0"}, false, true}}) {
    set_step(0);
    psp_store_u16(MAP_VARIANT_TABLE + 14, row.entry);
    put8(488, row.kind);
    store_pos(1.0f, 2.0f, 3.0f);
    put32(500, 7);
    put8(640, 0);
    put8(1397, 0);
    put8(630, 0);
    step(r);
    Events e{"mode46", "query"};
    e.insert(e.end(), row.tail.begin(), row.tail.end());
    EXPECT_EQ(take(), e) << row.entry << " " << row.kind;
    if (row.fixed) {
      // The position is compared as raw bits, so it must match exactly; the other branch reads the
      // same three fields as floats.
      EXPECT_EQ(u32_at(512), 0x45B2D000u);
      EXPECT_EQ(u32_at(516), 0x450FC000u);
      EXPECT_EQ(u32_at(520), 0x45977000u);
      EXPECT_EQ(u32_at(500), 0x2000u);
    } else {
      EXPECT_FLOAT_EQ(f_at(512), 1.0f);
      EXPECT_FLOAT_EQ(f_at(516), row.height ? 1234.0f : 2.0f);
      EXPECT_FLOAT_EQ(f_at(520), 3.0f);
      EXPECT_EQ(u32_at(500), 7u);
    }
    // True for the rows that leave the position alone. They are told apart by 2 in bytes 1397 and
    // 630, while the moved rows write 2 to byte 640 instead.
    const bool kept = !row.fixed && !row.height;
    EXPECT_EQ(u8_at(640), kept ? 0u : 2u);
    EXPECT_EQ(u8_at(1397), kept ? 2u : 0u);
    EXPECT_EQ(u8_at(630), kept ? 2u : 0u);
  }
  // A 0xFFFF entry compares the selector itself.
  psp_store_u8(STATE + 438032, 22);
  psp_store_u16(MAP_VARIANT_TABLE + 44, 0xFFFF);
  put8(488, 84);
  // The step is not reset first: the call still takes the step 0 path, so the relocation before it
  // left the step at 0.
  step(r);
  EXPECT_EQ(take(), (Events{"mode46", "query", "kind_motion 4 0 0", "change 7 0 0"}));
}

TEST_F(Group5Test, SwitchMarksEveryFrameThenRunsTheSubAction) {
  const u32 d = gt::actor_sub_action_dispatch_5::address;
  for (u32 answer : {0u, 1u}) {
    // None of these sub-actions has a routine, so the log must hold the query and nothing else,
    // while the marks are still written. Halfword 862 is marked only when the query answers 1.
    for (u32 sub : {5u, 9u, 255u}) {
      pair(5, sub);
      put16(862, 0);
      put16(698, 0);
      query_answer = answer;
      step(d);
      EXPECT_EQ(u16_at(698), 10u);
      EXPECT_EQ(u16_at(862), answer == 1 ? 10u : 0u);
      EXPECT_EQ(take(), Events{"query"});
    }
  }
  // Sub-action 4 runs the relocation: it sees the marks already written.
  pair(5, 4);
  put16(698, 0);
  mode46 = 0;
  // This replaces the fixture's fake so that the mark is checked at the moment the relocation
  // runs; a check after the step could not tell which came first. Answering 0 stops the relocation
  // there, which keeps the log short.
  fake_fn(eb::record_mode46_value::address, [this] {
    EXPECT_EQ(u16_at(698), 10u);
    log("mode46");
    reg(R_V0) = 0;
  });
  query_answer = 0;
  step(d);
  EXPECT_EQ(take(), (Events{"query", "mode46"}));
  for (u32 sub : {0u, 1u, 2u, 3u}) {
    pair(5, sub);
    // Step 200 makes the routines do no step work, so what remains in the log is the switch's
    // query and, for sub-actions 0 and 1, their status call.
    set_step(200);
    step(d);
    const Events e = sub <= 1 ? Events{"query", "status 8c00000 0 0"} : Events{"query"};
    EXPECT_EQ(take(), e) << sub;
  }
}

}  // namespace
