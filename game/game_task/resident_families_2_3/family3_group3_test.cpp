/*
 * Runs the family3 action routines one call at a time on an actor in guest memory and checks which
 * engine calls they make and what they leave in the actor's fields. SetUp puts fakes in place of
 * the engine functions; these check their arguments, answer from the reached and passed maps and
 * write to the event log. Each test sets the step byte and a few fields, calls go and compares the
 * returned log, then the fields. Actor state carries over from one go to the next, so the calls in
 * a multi-step test form a sequence and can't be reordered.
 */
#include <cmath>
#include <map>

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

using Events = std::vector<std::string>;

constexpr u32 MANAGER = 0x08E40000;

// A frame that is missing from either map answers false, because operator[] inserts a default
// bool. Tests therefore clear a map to hold a routine back and set one frame to let it go on.
class Family3Group3Test : public ResidentTest {
 protected:
  std::map<f32, bool> reached;  // frame -> the reached test's answer
  std::map<f32, bool> passed;   // frame -> the window test's answer

  void SetUp() override {
    ResidentTest::SetUp();
    // The routines get the manager pointer from this guest address, and the spawn fakes below
    // insist on finding that value in a0.
    psp_store_u32(0x09C18FD0, MANAGER);
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      log("test " + fstr(guest_regs.f[12]));
      // False is returned as 0x100, not 0, so a routine that tested the whole register would take
      // the wrong branch and its log would differ.
      reg(R_V0) = reached[guest_regs.f[12]] ? 0x101u : 0x100u;  // only the low byte counts
    });
    fake_fn(ge::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      log("window " + fstr(guest_regs.f[12]));
      reg(R_V0) = passed[guest_regs.f[12]] ? 0x101u : 0x100u;
    });
    track(gt::family3_enter_action_0_1::address, "enter01");
    track(gt::entity_enter_action_2_3::address, "enter23");
    fake_fn(gt::actor_set_motion_from_kind_table::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("kind_motion " + str(reg(R_A1)));
    });
    fake_fn(ge::actor_clear_velocity_acceleration::address, [this] {
      // Clears eight words, 576 to 604: velocity from 576 and acceleration from 592, each with its
      // fourth word.
      for (u32 o = 576; o <= 604; o += 4) put32(o, 0);
      log("clear");
    });
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 496);
      // Only the height is modelled. Position takes the old speed before gravity changes it, so
      // swapping these two lines would shift every expected height in the mode 0 leap checks.
      putf(516, f_at(516) + f_at(580));
      putf(580, f_at(580) + f_at(596));
      log("move");
    });
    // spawn_task_object_28 takes no t2.
    auto spawn = [this](u32 address, const std::string& name, bool t2) {
      // Captures name and t2 by value because the fake is called long after this helper has
      // returned. The this pointer stays good for the whole test.
      fake_fn(address, [this, name, t2] {
        EXPECT_EQ(reg(R_A0), MANAGER);
        EXPECT_EQ(reg(R_A1), ACTOR);
        // The four or five arguments after the actor go into one string, so a wrong value in any
        // of them shows up as a different event. The one from t1 is printed in hex.
        log(name + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " + str(reg(R_T0)) + " " + hex(reg(R_T1)) +
            (t2 ? " " + str(reg(R_T2)) : ""));
      });
    };
    spawn(gt::spawn_task_object_08::address, "spawn08", true);
    spawn(gt::spawn_task_object_28::address, "spawn28", false);
    fake_fn(gt::spawn_task_object_25::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("spawn25 " + str(reg(R_A2)));
    });
  }
  // Sets up all argument registers afresh, since the previous run may have changed them. The
  // defaults for a1 and a2 are filler for routines whose result must not depend on them, and
  // 0xEEEE in t0 to t2 would appear in a spawn event if the routine forgot to set that argument.
  Events go(u32 address, u32 a1 = 0xA1A1, u32 a2 = 0xA2A2) {
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_T0) = reg(R_T1) = reg(R_T2) = 0xEEEE;
    run(address);
    return take();
  }
};

// Step 0 starts the motion, step 1 waits until it stops playing and then enters action 0/1, and
// step 2 does nothing more. Routine 41 runs its motion for kinds 48 and 86 here; kinds 87 and 1
// leave at once with the step unchanged. Routine 34 goes through the kind table for kinds 66 and
// 73, but not for kind 1.
TEST_F(Family3Group3Test, SingleMotionsToAction01) {
  struct Row {
    u32 routine, kind, step;
    bool playing;
    Events events;
    u32 step_after;
  } const rows[] = {
      {gt::family3_motion_once_42::address, 1, 0, true, {"motion 42 0 0"}, 1},
      {gt::family3_motion_once_42::address, 1, 1, true, {}, 1},
      {gt::family3_motion_once_42::address, 1, 1, false, {"enter01"}, 2},
      {gt::family3_motion_once_42::address, 1, 2, false, {}, 2},
      {gt::family3_motion_once_41::address, 48, 0, true, {"motion 41 0 0"}, 1},
      {gt::family3_motion_once_41::address, 86, 1, false, {"enter01"}, 2},
      {gt::family3_motion_once_41::address, 86, 1, true, {}, 1},
      {gt::family3_motion_once_41::address, 87, 0, true, {"enter01"}, 0},
      {gt::family3_motion_once_41::address, 1, 1, true, {"enter01"}, 1},
      {gt::family3_motion_once_34::address, 1, 0, true, {"motion 34 0 0"}, 1},
      {gt::family3_motion_once_34::address, 66, 0, true, {"kind_motion 34"}, 1},
      {gt::family3_motion_once_34::address, 73, 0, true, {"kind_motion 34"}, 1},
      {gt::family3_motion_once_34::address, 73, 1, true, {}, 1},
      {gt::family3_motion_once_34::address, 73, 1, false, {"enter01"}, 2},
      {gt::family3_motion_once_34::address, 73, 2, false, {}, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(hex(r.routine) + " kind " + str(r.kind) + " step " + str(r.step));
    put8(488, r.kind);
    set_step(r.step);
    playing(r.playing);
    // The value 9 is one the routines don't write here, so a field that still holds 9 afterwards
    // was left alone.
    put16(698, 9);
    put8(1216, 9);
    put8(1315, 9);
    put8(1555, 9);
    EXPECT_EQ(go(r.routine), r.events);
    EXPECT_EQ(step_byte(), r.step_after);
    if (r.routine == gt::family3_motion_once_34::address) {
      // Routine 34 writes 2, 2 and 1 to the first three fields on every call, even at step 2, and
      // zeroes them only on the call that ends the motion. Byte 1555 is different: it is cleared
      // at the start and at the end and otherwise keeps its 9.
      const bool ended = r.step == 1 && !r.playing;
      EXPECT_EQ(u16_at(698), ended ? 0u : 2u);
      EXPECT_EQ(u8_at(1216), ended ? 0u : 2u);
      EXPECT_EQ(u8_at(1315), ended ? 0u : 1u);
      EXPECT_EQ(u8_at(1555), r.step == 0 || ended ? 0u : 9u);
    } else {
      EXPECT_EQ(u16_at(698), 9u);
    }
  }
}

TEST_F(Family3Group3Test, RepeatedMotionsCountFramesAtOrPastTheirMark) {
  // (a1, a2): counts 1 then 1, 5 then 1, 20 then 20.
  struct Case {
    // The last row repeats the third with higher bits set: 0x102 and 0x101 must act like 2 and 1,
    // so only the low byte of each argument counts.
    u32 a1, a2, first, second;
  } const cases[] = {{0, 0, 1, 1}, {1, 0, 5, 1}, {2, 1, 20, 20}, {0x102, 0x101, 20, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.a1) + " " + str(c.a2));
    set_step(0);
    put8(1897, 0);
    EXPECT_EQ(go(gt::family3_repeated_motions::address, c.a1, c.a2), (Events{"motion 44 0 0"}));
    EXPECT_EQ(u8_at(1897), 50u);
    EXPECT_EQ(u32_at(1044), c.first);
    // While the frame test answers false the count must not move, however often the routine is
    // called.
    reached = {};
    EXPECT_EQ(go(gt::family3_repeated_motions::address, c.a1, c.a2), (Events{"test 56"}));
    reached[56.0f] = true;
    // Starts at 1 because the last counted call also changes the motion. With a count of 5, four
    // calls log just the test and the fifth adds motion 43.
    for (u32 i = 1; i < c.first; ++i) EXPECT_EQ(go(gt::family3_repeated_motions::address, c.a1, c.a2), (Events{"test 56"}));
    EXPECT_EQ(go(gt::family3_repeated_motions::address, c.a1, c.a2), (Events{"test 56", "motion 43 0 0"}));
    EXPECT_EQ(step_byte(), 2u);
    // The same word is reused: the change to motion 43 loads it with the second phase's count.
    EXPECT_EQ(u32_at(1044), c.second);
    EXPECT_EQ(go(gt::family3_repeated_motions::address, c.a1, c.a2), (Events{"test 106"}));
    reached[106.0f] = true;
    for (u32 i = 1; i < c.second; ++i) EXPECT_EQ(go(gt::family3_repeated_motions::address, c.a1, c.a2), (Events{"test 106"}));
    EXPECT_EQ(go(gt::family3_repeated_motions::address, c.a1, c.a2), (Events{"test 106", "motion 80 0 0"}));
    EXPECT_EQ(step_byte(), 3u);
    playing(true);
    EXPECT_TRUE(go(gt::family3_repeated_motions::address, c.a1, c.a2).empty());
    playing(false);
    EXPECT_EQ(go(gt::family3_repeated_motions::address, c.a1, c.a2), (Events{"enter01"}));
    EXPECT_EQ(step_byte(), 4u);
    EXPECT_TRUE(go(gt::family3_repeated_motions::address, c.a1, c.a2).empty());
  }
  // Another code leaves the count; an old count of 0 ends the phase at once (signed).
  set_step(0);
  // As a signed number this is -16. Code 3 doesn't replace it, one reached frame takes it to -17
  // (0xFFFFFFEF), and since that is not above zero the phase ends. Code 2 for the second count
  // then leaves it at that value.
  put32(1044, 0xFFFFFFF0);
  go(gt::family3_repeated_motions::address, 3, 2);
  EXPECT_EQ(u32_at(1044), 0xFFFFFFF0u);
  reached = {{56.0f, true}};
  EXPECT_EQ(go(gt::family3_repeated_motions::address, 3, 2), (Events{"test 56", "motion 43 0 0"}));
  EXPECT_EQ(u32_at(1044), 0xFFFFFFEFu);
}

// Motion 39 makes one object at frame 82 and another at frame 86, then motion 38 plays and the
// actor enters action 0/1. The step byte moves on with each object, so neither is made twice.
TEST_F(Family3Group3Test, EmitPairMotion) {
  // Other kinds leave at once.
  put8(488, 1);
  put8(1315, 9);
  EXPECT_EQ(go(gt::family3_emit_pair_motion::address, 0), (Events{"enter01"}));
  EXPECT_EQ(u8_at(1315), 9u);
  struct Case {
    u32 kind, variant;
    std::string first, second;
  } const cases[] = {
      {48, 0, "spawn28 4 0 910 0", "spawn25 12"},
      {86, 1, "spawn28 17 0 910 0", "spawn25 12"},
      {73, 1, "spawn08 31 22 0 f8e5 0", "spawn25 32"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    put8(488, c.kind);
    set_step(0);
    reached = {};
    playing(true);
    EXPECT_EQ(go(gt::family3_emit_pair_motion::address, c.variant), (Events{"motion 39 0 0"}));
    EXPECT_EQ(u8_at(1315), 1u);
    EXPECT_EQ(go(gt::family3_emit_pair_motion::address, c.variant), (Events{"test 82"}));
    reached[82.0f] = true;
    EXPECT_EQ(go(gt::family3_emit_pair_motion::address, c.variant), (Events{"test 82", c.first}));
    EXPECT_EQ(step_byte(), 2u);
    // Frame 82 is still marked as reached here, but step 2 asks only about frame 86.
    EXPECT_EQ(go(gt::family3_emit_pair_motion::address, c.variant), (Events{"test 86"}));
    EXPECT_EQ(step_byte(), 2u);
    reached[86.0f] = true;
    EXPECT_EQ(go(gt::family3_emit_pair_motion::address, c.variant), (Events{"test 86", c.second}));
    EXPECT_EQ(step_byte(), 3u);
    EXPECT_TRUE(go(gt::family3_emit_pair_motion::address, c.variant).empty());
    playing(false);
    EXPECT_EQ(go(gt::family3_emit_pair_motion::address, c.variant), (Events{"motion 38 0 0"}));
    EXPECT_EQ(step_byte(), 4u);
    playing(true);
    EXPECT_TRUE(go(gt::family3_emit_pair_motion::address, c.variant).empty());
    playing(false);
    EXPECT_EQ(go(gt::family3_emit_pair_motion::address, c.variant), (Events{"enter01"}));
    EXPECT_EQ(step_byte(), 5u);
    EXPECT_EQ(u8_at(1315), 0u);
    EXPECT_TRUE(go(gt::family3_emit_pair_motion::address, c.variant).empty());
    // Byte 1315 is set on every call for these kinds, even after the last step; only the call that
    // ends the action leaves it at 0.
    EXPECT_EQ(u8_at(1315), 1u);
  }
  // Motion 39 ended before frame 86: motion 38 at once from step 2, with or without the object.
  put8(488, 48);
  // The frame test comes before the check for the end of the motion, so both can act in one call.
  // That is why the step goes from 2 straight to 4, and why the object is still made in the second
  // case.
  set_step(2);
  playing(false);
  reached = {};
  EXPECT_EQ(go(gt::family3_emit_pair_motion::address, 0), (Events{"test 86", "motion 38 0 0"}));
  EXPECT_EQ(step_byte(), 4u);
  set_step(2);
  reached[86.0f] = true;
  EXPECT_EQ(go(gt::family3_emit_pair_motion::address, 0), (Events{"test 86", "spawn25 12", "motion 38 0 0"}));
  EXPECT_EQ(step_byte(), 4u);
}

// A hold that lasts a fixed number of calls and then asks for a change of action. Kind 1 leaves
// before byte 1588 is written.
TEST_F(Family3Group3Test, CountedHold) {
  put8(488, 1);
  put8(1588, 0);
  EXPECT_EQ(go(gt::family3_counted_hold::address, 0), (Events{"enter01"}));
  EXPECT_EQ(u8_at(1588), 0u);
  struct Marks {
    // The flag is 2 in the rows where both bytes are at least 2, and 1 in the others: (9, 3) gives
    // 2 but (2, 1) gives 1. Step 3 is used because the routine has nothing else to do there.
    u32 a, b, flag;
  } const marks[] = {{1, 5, 1}, {2, 2, 2}, {255, 1, 1}, {2, 1, 1}, {0, 0, 1}, {9, 3, 2}};
  put8(488, 48);
  for (const Marks& m : marks) {
    set_step(3);
    put8(1450, m.a);
    put8(1458, m.b);
    EXPECT_TRUE(go(gt::family3_counted_hold::address, 0).empty());
    EXPECT_EQ(u8_at(1153), m.flag) << m.a << " " << m.b;
    EXPECT_EQ(u8_at(1588), 10u);
  }
  for (auto [kind, variant, frames] : {std::tuple{48u, 0u, 360u}, {86u, 1u, 180u}, {86u, 7u, 180u}}) {
    SCOPED_TRACE(str(kind) + " " + str(variant));
    put8(488, kind);
    set_step(0);
    put8(1755, 0);
    EXPECT_EQ(go(gt::family3_counted_hold::address, variant), (Events{"motion 40 0 0"}));
    EXPECT_EQ(u32_at(1044), frames);
    u32 n = 0;
    // Runs until a change is recorded, which must take exactly the loaded count of calls. The
    // limit of 1000 turns a change that never comes into a failed check, not an endless loop.
    while (steps_at_change.empty() && n < 1000) {
      go(gt::family3_counted_hold::address, variant);
      ++n;
    }
    EXPECT_EQ(n, frames);
    EXPECT_EQ(events.size(), 0u);
    // The step is already 2 when the change is asked for, so the routine must raise it before that
    // call.
    EXPECT_EQ(steps_at_change.back(), 2u);
    // The loop above stops on the first entry in this list, so it must be empty before the next
    // row.
    steps_at_change.clear();
    set_step(2);
    EXPECT_TRUE(go(gt::family3_counted_hold::address, variant).empty());
    // Step 2 stays silent while byte 1755 is 0 and asks for the same change again once it is set.
    put8(1755, 1);
    EXPECT_EQ(go(gt::family3_counted_hold::address, variant), (Events{"change 3 5 1"}));
    steps_at_change.clear();
  }
  set_step(1);
  // A count that is already 0 at step 1 ends the hold on the next call and must not wrap round.
  put32(1044, 0);
  EXPECT_EQ(go(gt::family3_counted_hold::address, 0), (Events{"change 3 5 1"}));
}

// After motion 57 the actor is moved forward along its yaw by a distance taken from a seed, then a
// change is asked for. The matrix helpers are replaced by simple versions so that the expected
// positions can be worked out by hand.
TEST_F(Family3Group3Test, RelocateAfterMotion57) {
  fake_fn(gt::angles16_to_radians::address, [this] {
    for (u32 k = 0; k < 3; ++k) {
      // Angles are 16-bit values stored 4 bytes apart. The factor makes 0x4000 about 1.5708, a
      // quarter turn, and 0x8000 a half turn.
      psp_store_float(reg(R_A0) + 4 * k,
                      static_cast<f32>(psp_load_u16(reg(R_A1) + 4 * k)) * std::bit_cast<f32>(0x38C90FDBu));
    }
    psp_store_u32(reg(R_A0) + 12, 0);
    log("angles");
  });
  fake_fn(0x09b217d8, [this] {
    // Writes a 4 by 4 identity matrix: indices 0, 5, 10 and 15 get 1.
    for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_A0) + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  });
  fake_fn(gt::matrix_rotate_y::address, [this] {
    EXPECT_EQ(reg(R_A0), reg(R_A1));
    const f32 s = std::sin(guest_regs.f[12]), c = std::cos(guest_regs.f[12]);
    // Overwrites the 3 by 3 part without multiplying, which is right only because the matrix was
    // the identity before. The last row sends a forward offset d to (s * d, 0, c * d), so a
    // quarter turn moves it from z to x.
    const f32 m[3][3] = {{c, 0, -s}, {0, 1, 0}, {s, 0, c}};
    for (u32 b = 0; b < 3; ++b)
      for (u32 e = 0; e < 3; ++e) psp_store_float(reg(R_A0) + 16 * b + 4 * e, m[b][e]);
  });
  // The x and z angles must be zero, so these two fakes can leave the matrix as it is.
  fake_fn(gt::matrix_rotate_x::address, [this] { EXPECT_EQ(guest_regs.f[12], 0.0f); });
  fake_fn(gt::matrix_rotate_z::address, [this] { EXPECT_EQ(guest_regs.f[12], 0.0f); });
  set_step(0);
  put16(698, 0);
  EXPECT_EQ(go(gt::family3_relocate_after_motion::address), (Events{"motion 57 0 0"}));
  EXPECT_EQ(u16_at(698), 2u);
  EXPECT_EQ(u8_at(1216), 2u);
  EXPECT_EQ(u8_at(1315), 1u);
  playing(true);
  set_step(1);
  EXPECT_TRUE(go(gt::family3_relocate_after_motion::address).empty());
  playing(false);
  struct Case {
    // The distance is the unsigned 16-bit seed modulo 500: 1300 gives 300, 500 gives 0, and 65535
    // gives 35, which the half turn makes -35 on z. Kind 1 stays where it is whatever its seed.
    u32 kind, seed, yaw;
    f32 dx, dz;
  } const cases[] = {
      {87, 1300, 0, 0.0f, 300.0f}, {67, 500, 0, 0.0f, 0.0f},     {86, 0, 0, 0.0f, 0.0f},
      {48, 499, 0x4000, 499.0f, 0.0f}, {48, 65535, 0x8000, 0.0f, -35.0f}, {1, 1300, 0, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.kind) + " " + str(c.seed));
    set_step(1);
    put8(488, c.kind);
    put16(802, c.seed);
    put32(500, c.yaw);
    store_pos(10.0f, 20.0f, 30.0f);
    put8(1555, 0);
    const Events e = go(gt::family3_relocate_after_motion::address);
    EXPECT_EQ(e.back(), "change 3 17 1");
    // A move logs the angle conversion before the change; kind 1 skips the conversion and logs
    // only the change.
    EXPECT_EQ(e.size(), c.kind == 1 ? 1u : 2u);
    EXPECT_NEAR(f_at(512), 10.0f + c.dx, 1e-2);
    EXPECT_EQ(f_at(516), 20.0f);
    EXPECT_NEAR(f_at(520), 30.0f + c.dz, 1e-2);
    EXPECT_EQ(u8_at(1555), 1u);
    EXPECT_EQ(u8_at(1315), 0u);
    EXPECT_EQ(steps_at_change.back(), 2u);
  }
  // Step 2 asks again while decided, without moving.
  set_step(2);
  put8(1755, 0);
  EXPECT_TRUE(go(gt::family3_relocate_after_motion::address).empty());
  EXPECT_EQ(u8_at(1315), 1u);
  put8(1755, 1);
  // Starting from the origin makes any second move visible in the position checks below.
  store_pos(0.0f, 0.0f, 0.0f);
  put8(1555, 0);
  EXPECT_EQ(go(gt::family3_relocate_after_motion::address), (Events{"change 3 17 1"}));
  EXPECT_EQ(u8_at(1555), 1u);
  EXPECT_EQ(f_at(520), 0.0f);
  EXPECT_EQ(u8_at(1315), 0u);
  set_step(3);
  EXPECT_TRUE(go(gt::family3_relocate_after_motion::address).empty());
}

// Every kind starts with motion 48, and kind 1 also makes an object then. At step 1, kind 1 with
// variant 0 leaves at frame 46 even while the motion plays; the other rows wait for its end.
// Variant 0 then asks for change 3 9 1 and variant 1 enters action 2/3. At step 2, a set byte 1755
// asks for the change in variant 1 too.
TEST_F(Family3Group3Test, Motion48ThenBranch) {
  struct Row {
    u32 kind, variant, step;
    bool playing, at46;
    u32 controlled;
    Events events;
    u32 step_after;
  } const rows[] = {
      {67, 0, 0, true, false, 0, {"motion 48 0 0"}, 1},
      {87, 1, 0, true, false, 0, {"motion 48 0 0"}, 1},
      {1, 0, 0, true, false, 0, {"motion 48 0 0", "spawn25 10"}, 1},
      {67, 0, 1, true, true, 0, {}, 1},
      {67, 0, 1, false, false, 0, {"change 3 9 1"}, 2},
      {87, 1, 1, false, false, 0, {"enter23"}, 2},
      {1, 0, 1, true, false, 0, {"test 46"}, 1},
      {1, 0, 1, true, true, 0, {"test 46", "change 3 9 1"}, 2},
      {1, 1, 1, true, true, 0, {}, 1},
      {1, 1, 1, false, true, 0, {"enter23"}, 2},
      {1, 1, 2, false, true, 0, {}, 2},
      {1, 1, 2, false, true, 1, {"change 3 9 1"}, 2},
      {67, 0, 3, false, true, 1, {}, 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(str(r.kind) + " " + str(r.variant) + " step " + str(r.step));
    put8(488, r.kind);
    set_step(r.step);
    playing(r.playing);
    reached = {{46.0f, r.at46}};
    put8(1755, r.controlled);
    put8(1397, 0);
    put8(630, 0);
    put8(1555, 9);
    put16(698, 0);
    // This fake only logs the request and the current step, so the step checked afterwards is the
    // one the routine itself left.
    fake_fn(CHANGE, [this] {
      log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
      steps_at_change.push_back(step_byte());
    });
    EXPECT_EQ(go(gt::family3_motion48_then_branch::address, r.variant), r.events);
    EXPECT_EQ(step_byte(), r.step_after);
    // These three fields are written in every row, even at step 3 where nothing else happens; the
    // three after them change only at step 0.
    EXPECT_EQ(u16_at(698), 2u);
    EXPECT_EQ(u8_at(1216), 2u);
    EXPECT_EQ(u8_at(1315), 1u);
    EXPECT_EQ(u8_at(1397), r.step == 0 ? 2u : 0u);
    EXPECT_EQ(u8_at(630), r.step == 0 ? 2u : 0u);
    EXPECT_EQ(u8_at(1555), r.step == 0 ? 0u : 9u);
  }
}

// Step 0 starts motion 10, frame 76 sets the speed and gravity, frame 22 of motion 17 lifts the
// actor, step 3 flies and step 4 waits for the landing motion to end.
TEST_F(Family3Group3Test, LeapTakesOffFliesAndLands) {
  put8(488, 1);
  EXPECT_EQ(go(gt::family3_leap::address, 0, 0), (Events{"enter01"}));
  struct Case {
    u32 kind, rise, mode;
    f32 speed, gravity;
  } const cases[] = {
      {48, 0, 0, 120.0f, -10.0f}, {86, 1, 1, 140.0f, -8.0f}, {48, 2, 0, 160.0f, -10.0f}, {86, 3, 0, 7.0f, -10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.kind) + " rise " + str(c.rise) + " mode " + str(c.mode));
    put8(488, c.kind);
    set_step(0);
    reached = {};
    passed = {};
    put8(470, 9);
    put8(640, 9);
    putf(576, 3.0f);
    putf(580, 7.0f);
    putf(592, 1.0f);
    Events first = {"motion 10 0 0"};
    if (c.mode == 0) first.push_back("clear");
    EXPECT_EQ(go(gt::family3_leap::address, c.rise, c.mode), first);
    EXPECT_EQ(u8_at(470), 0u);
    EXPECT_EQ(u8_at(640), 0u);
    // In mode 0 the clear has just zeroed the speed, so the 7 is put back for the rise 3 row to
    // find.
    if (c.mode == 0) putf(580, 7.0f);
    EXPECT_EQ(go(gt::family3_leap::address, c.rise, c.mode), (Events{"test 76"}));
    reached[76.0f] = true;
    EXPECT_EQ(go(gt::family3_leap::address, c.rise, c.mode), (Events{"test 76", "motion 17 0 0"}));
    EXPECT_EQ(step_byte(), 2u);
    EXPECT_EQ(f_at(580), c.speed);
    EXPECT_EQ(f_at(596), c.gravity);
    EXPECT_EQ(go(gt::family3_leap::address, c.rise, c.mode), (Events{"test 22"}));
  }
  // Mode 1 moves without turning; the lift at frame 22 and the first flight step in one call.
  put8(488, 48);
  set_step(2);
  reached = {{22.0f, true}};
  store_pos(0.0f, 100.0f, 0.0f);
  // The scale enters the lift: frame 22 raises the actor by 500 times this value, here 1000.
  putf(544, 2.0f);
  putf(716, 0.0f);
  putf(576, 1.0f);
  putf(580, 50.0f);
  putf(584, -2.0f);
  putf(592, 0.5f);
  putf(596, -10.0f);
  putf(600, 0.25f);
  put8(470, 0);
  putf(524, 9.0f);  // the words after position and velocity take no part
  putf(588, 3.0f);
  putf(604, 4.0f);
  EXPECT_EQ(go(gt::family3_leap::address, 0, 1), (Events{"test 22", "window 154"}));
  EXPECT_EQ(f_at(524), 9.0f);
  EXPECT_EQ(f_at(588), 3.0f);
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(f_at(512), 1.0f);
  EXPECT_EQ(f_at(516), 1150.0f);  // 100 + 2 * 500 + 50
  EXPECT_EQ(f_at(520), -2.0f);
  // Each axis moves by its old speed and then adds its acceleration: x goes to 1.0 with 1.0 and
  // its speed becomes 1.0 + 0.5. No "move" event is logged, as mode 1 does this itself.
  EXPECT_EQ(f_at(576), 1.5f);
  EXPECT_EQ(f_at(580), 40.0f);
  EXPECT_EQ(f_at(584), -1.75f);
  // In the air at frame 154: the object once.
  passed[154.0f] = true;
  EXPECT_EQ(go(gt::family3_leap::address, 0, 1), (Events{"window 154", "spawn25 34"}));
  // Byte 470 records that the object was made; the next call passes the same window and makes
  // none.
  EXPECT_EQ(u8_at(470), 1u);
  EXPECT_EQ(go(gt::family3_leap::address, 0, 1), (Events{"window 154"}));
  // The landing below 200 over the ground: no second object.
  putf(516, 150.0f);
  // The fall speed is down to 20 by now, so the height becomes 170, which is below 200 over ground
  // 0. The actor is put exactly on the ground, and the window test isn't asked.
  EXPECT_EQ(go(gt::family3_leap::address, 0, 1), (Events{"motion 11 0 0"}));
  EXPECT_EQ(step_byte(), 4u);
  EXPECT_EQ(f_at(516), 0.0f);
  EXPECT_EQ(u8_at(640), 0u);
  playing(true);
  EXPECT_TRUE(go(gt::family3_leap::address, 0, 1).empty());
  playing(false);
  EXPECT_EQ(go(gt::family3_leap::address, 0, 1), (Events{"enter01"}));
  EXPECT_EQ(step_byte(), 5u);
  EXPECT_TRUE(go(gt::family3_leap::address, 0, 1).empty());
  // Mode 0 moves through the actor core; a landing without an object in the air makes it there.
  set_step(3);
  // With this byte at 0 the landing has to make object 11 itself. The height goes from 305 to 295,
  // which is 195 over the ground at 100.
  put8(470, 0);
  putf(716, 100.0f);
  putf(516, 305.0f);
  putf(580, -10.0f);
  putf(596, 0.0f);
  EXPECT_EQ(go(gt::family3_leap::address, 0, 0), (Events{"move", "motion 11 0 0", "spawn25 11"}));
  EXPECT_EQ(f_at(516), 100.0f);
  // Exactly 200 over the ground is still high; a NaN height too.
  set_step(3);
  putf(516, 300.0f);
  // With zero speed the height stays at 300, exactly 200 over the ground, so the landing test must
  // be strictly less than 200.
  putf(580, 0.0f);
  EXPECT_EQ(go(gt::family3_leap::address, 0, 0), (Events{"move", "window 154"}));
  // Comparisons with NaN are false, so the landing test must be written as "below 200 lands"; the
  // reverse test, "200 or more flies", would land here.
  putf(516, std::nanf(""));
  EXPECT_EQ(go(gt::family3_leap::address, 0, 0), (Events{"move", "window 154"}));
  EXPECT_EQ(step_byte(), 3u);
}

}  // namespace
