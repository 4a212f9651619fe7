/*
 * Runs the family-5 turn and advance actions one call at a time on an actor in guest memory, then
 * checks the calls they made and the fields they left. Fakes replace the called routines and
 * append to an event list, so one comparison covers which calls ran, with what arguments and in
 * what order. Progress lives in the actor's step byte, which a test sets directly or lets
 * consecutive calls carry on. The second fixture builds on the first and adds matrix fakes for the
 * advance stages, which hand on by change requests numbered 1, 2 and 3 until the last goes idle.
 * Headings are 16-bit, 0x4000 being a quarter turn, while the yaw at offset 500 is a full word.
 */
#include <bit>
#include <cmath>
#include <limits>

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Events = std::vector<std::string>;

class ResidentF5TurnsTest : public ResidentTest {
 protected:
  void SetUp() override {
    ResidentTest::SetUp();
    track(gt::entity_enter_action_0_1::address, "idle");
    logged(eb::actor_flags_clear::address, "fclr", {R_A1});
    // Stands in for the heading lookup: the first point must be the actor's position at offset
    // 512, and the second is logged as an offset from the actor, so "yaw 1488" names the field
    // that was aimed at.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + 512);
      log("yaw " + str(reg(R_A2) - ACTOR));
      reg(R_V0) = toward;
    });
  }
  // Makes one call of a routine and returns only the events of that call. The actor's memory is
  // left as it was, so repeated calls act as successive frames; a1 carries the variant, and its
  // default is an arbitrary value for calls where the variant is not under test.
  Events go(u32 address, u32 a1 = 0xA1A1) {
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(address);
    return take();
  }
  // The heading the faked lookup returns in v0. Some tests set bits above the low 16 to show that
  // the routine drops them.
  u32 toward = 0;
};

TEST_F(ResidentF5TurnsTest, TurnAction) {
  logged(gt::actor_turn_with_motion_b::address, "start", {R_A1});
  u32 done = 0;
  fake_fn(gt::actor_turn_with_motion::address, [this, &done] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    log("turn " + hex(reg(R_A1)));
    reg(R_V0) = done;
  });
  const u32 routine = gt::resident_f5_turn_action::address;
  set_step(0);
  put8(640, 2);
  EXPECT_EQ(go(routine, 0), (Events{"start 9bfb618"}));
  EXPECT_EQ(u8_at(640), 0u);
  // Variant 1 starts a motion itself and stores its goal at 1898: 0xFFF0 + 0x4000 = 0x13FF0, kept
  // as 0x3FF0.
  set_step(0);
  put32(500, 0xFFF0);
  EXPECT_EQ(go(routine, 1), (Events{"motion 4 0 0"}));
  EXPECT_EQ(u16_at(1898), 0x3FF0u);  // a quarter turn on, kept to 16 bits
  // None of these answers ends the turn. 2 shows that a nonzero low byte is not enough, and 0x100
  // that the higher bits are ignored; 0x201 below ends it because its low byte is exactly 1.
  for (u32 answer : {0u, 2u, 0x100u}) {
    done = answer;
    EXPECT_EQ(go(routine, 0), (Events{"turn 9bfb618"}));
    EXPECT_EQ(step_byte(), 1u);
  }
  done = 0x201;  // the low byte counts
  EXPECT_EQ(go(routine, 1), (Events{"turn 9bfb618", "fclr 20000", "idle"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_TRUE(go(routine, 0).empty());
}

TEST_F(ResidentF5TurnsTest, SmoothTurnAndTheEmptyEntries) {
  u32 done = 0;
  fake_fn(gt::actor_turn_toward_target_smoothed::address, [this, &done] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    log("smooth " + hex(reg(R_A1)) + " " + hex(reg(R_A2)));
    reg(R_V0) = done;
  });
  const u32 routine = gt::resident_f5_smooth_turn_action::address;
  // Variant 0 picks motion 2 and the nonzero variants tried here pick motion 3; 5 is included to
  // show that the choice is not a match on 1.
  for (auto [variant, motion] : {std::pair{0u, "motion 2 6 0"}, {1u, "motion 3 6 0"}, {5u, "motion 3 6 0"}}) {
    set_step(0);
    put8(640, 2);
    EXPECT_EQ(go(routine, variant), (Events{motion}));
    EXPECT_EQ(u8_at(640), 0u);
  }
  EXPECT_EQ(go(routine), (Events{"smooth 200 0"}));
  done = 0x101;
  EXPECT_EQ(go(routine), (Events{"smooth 200 0", "idle"}));
  EXPECT_EQ(step_byte(), 1u);
  set_step(2);
  EXPECT_TRUE(go(routine).empty());
  // These entries must return without touching anything checked here: v0 keeps the marker set
  // before the call, and the step stays 0, so an actor in such an action stays where it is.
  for (u32 entry : {0x09b5e0a0u, 0x09b5e0a8u}) {
    set_step(0);
    reg(R_V0) = 0x4321;
    EXPECT_TRUE(go(entry).empty());
    EXPECT_EQ(reg(R_V0), 0x4321u);
    EXPECT_EQ(step_byte(), 0u);
  }
}

TEST_F(ResidentF5TurnsTest, FaceHome) {
  const u32 routine = gt::resident_f5_face_home_action::address;
  set_step(0);
  // Bit 7 is set on purpose: the timer must come out as 69 + 120 = 189, not 197 + 120 = 317, so
  // that bit has to be masked off before the sum.
  put16(802, 0x00C5);
  EXPECT_EQ(go(routine), (Events{"motion 2 6 0"}));
  EXPECT_EQ(u32_at(1044), 189u);  // 0x45 + 120
  // The timer is counted down first, and only while it is positive as a signed number: 0xFFFFFFFF
  // stays as it is. If it is then zero or below and the byte at 1755 allows it, the action goes
  // idle before the heading lookup; otherwise the yaw turns by at most 128.
  struct Case {
    u32 yaw, home, timer, permission;
    bool idle;
    u32 yaw_after, timer_after;
  } const cases[] = {
      {0x1000, 0x1064, 10, 1, false, 0x1064, 9},     // 100 on the positive side: all of it
      {0x1000, 0x112C, 10, 1, false, 0x1080, 9},     // 300: 128
      {0x1000, 0x0F00, 10, 1, false, 0x0F80, 9},     // 256 on the negative side: 128 back
      {0x1000, 0x9000, 10, 1, false, 0x0F80, 9},     // half a turn: the negative way
      {0x10000, 0x0010, 10, 1, false, 0x10010, 9},   // the whole word gains
      {0x1000, 0x1064, 1, 1, true, 0x1000, 0},       // the last call ends without turning
      {0x1000, 0x1064, 1, 0, false, 0x1064, 0},      // without permission it goes on turning
      {0x1000, 0x1064, 0, 0, false, 0x1064, 0},
      {0x1000, 0x1064, 0xFFFFFFFF, 1, true, 0x1000, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.yaw) + " " + hex(c.home) + " " + hex(c.timer));
    set_step(1);
    put32(500, c.yaw);
    put32(1044, c.timer);
    put8(1755, c.permission);
    // A marker for the early exit: an idle call must leave 1124 alone, while a turning call stores
    // the 16-bit heading there.
    put32(1124, 0xDEAD);
    toward = 0x30000 | c.home;  // only the low 16 bits count
    EXPECT_EQ(go(routine), c.idle ? Events{"idle"} : Events{"yaw 1936"});
    EXPECT_EQ(u32_at(500), c.yaw_after);
    EXPECT_EQ(u32_at(1044), c.timer_after);
    EXPECT_EQ(u32_at(1124), c.idle ? 0xDEADu : c.home);
  }
}

TEST_F(ResidentF5TurnsTest, MotionTurn) {
  const u32 routine = gt::resident_f5_motion_turn_action::address;
  // Variant 1 limits the turn distance to 0x2000 through 0x6000 before dividing by 53: 0x1000
  // becomes 0x2000, giving 154, and 0x7000 becomes 0x6000, giving 463. Variant 0 stores 309
  // whatever the distance. Side 1 with motion 4 is the negative way, which half a turn also takes;
  // a difference of zero counts as positive.
  struct Case {
    u32 variant, yaw, target;
    const char* motion;
    u32 side, rate;
  } const cases[] = {
      {1, 0x5000, 0x4000, "motion 4 0 0", 1, 154},   // 0x1000 negative: 0x2000 / 53
      {1, 0x0000, 0x7000, "motion 5 0 0", 0, 0x6000 / 53},
      {1, 0x0000, 0x3000, "motion 5 0 0", 0, 0x3000 / 53},
      {1, 0x0000, 0x8000, "motion 4 0 0", 1, 0x6000 / 53},
      {0, 0x5000, 0x4000, "motion 4 0 0", 1, 309},
      {0, 0x0000, 0x0000, "motion 5 0 0", 0, 309},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.yaw) + " " + hex(c.target));
    set_step(0);
    put32(500, c.yaw);
    toward = c.target;
    EXPECT_EQ(go(routine, c.variant), (Events{"yaw 1488", c.motion}));
    EXPECT_EQ(u8_at(1986), c.side);
    EXPECT_EQ(u16_at(1984), c.rate);
    playing(true);
    EXPECT_TRUE(go(routine, c.variant).empty());
    // The yaw moves by 309 a call whatever rate was stored at 1984: with 154 stored, 0x5000 still
    // becomes 0x5000 - 309. The word is not reduced to 16 bits, so 0 - 309 wraps to 0xFFFFFECB.
    EXPECT_EQ(u32_at(500), c.side == 0 ? c.yaw + 309 : c.yaw - 309);
    playing(false);
    // The call that finds the motion over still turns once more before going idle, hence 618 in
    // total.
    EXPECT_EQ(go(routine, c.variant), (Events{"idle"}));
    EXPECT_EQ(u32_at(500), c.side == 0 ? c.yaw + 618 : c.yaw - 618);
  }
  set_step(2);
  EXPECT_TRUE(go(routine).empty());
}

TEST_F(ResidentF5TurnsTest, SpinTurn) {
  const u32 routine = gt::resident_f5_spin_turn_action::address;
  // The spin goes upward only, so the distance is the unsigned 16-bit difference, limited to
  // 0x4000 through 0xA000 and divided by 53. A target at 0xC000 is therefore 0xC000 away, not
  // 0x4000 the other way, and gives 0xA000 / 53 = 772. Variant 0 stores 618 and makes no heading
  // lookup.
  struct Case {
    u32 variant, yaw, target, rate;
    Events start;
  } const cases[] = {
      {1, 0x0000, 0xC000, 772, {"motion 21 0 0", "yaw 1488"}},  // 0xA000 / 53
      {1, 0x0000, 0x0100, 309, {"motion 21 0 0", "yaw 1488"}},  // 0x4000 / 53
      {1, 0x1000, 0x7000, 0x6000 / 53, {"motion 21 0 0", "yaw 1488"}},
      {0, 0x1000, 0x7000, 618, {"motion 21 0 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.target));
    set_step(0);
    put8(640, 2);
    put32(500, c.yaw);
    toward = c.target;
    EXPECT_EQ(go(routine, c.variant), c.start);
    EXPECT_EQ(u16_at(1984), c.rate);
    // Unlike the other starts tested here, this one leaves the byte at 640 as it was.
    EXPECT_EQ(u8_at(640), 2u);
    playing(true);
    EXPECT_TRUE(go(routine, c.variant).empty());
    EXPECT_EQ(u32_at(500), c.yaw + c.rate);
    playing(false);
    EXPECT_EQ(go(routine, c.variant), (Events{"idle"}));
  }
  // A rate above 0x7FFF turns back: the halfword is signed.
  set_step(1);
  put32(500, 0x1000);
  // 0xFFF0 is -16 as a signed halfword, so 0x1000 becomes 0x0FF0; read as unsigned it would give
  // 0x10FF0.
  put16(1984, 0xFFF0);
  playing(true);
  go(routine);
  EXPECT_EQ(u32_at(500), 0x0FF0u);
}

class ResidentF5AdvanceTest : public ResidentF5TurnsTest {
 protected:
  void SetUp() override {
    ResidentF5TurnsTest::SetUp();
    fake_fn(gt::matrix_set_identity::address, [this] {
      // Ties the fake to the routine's stack frame: the matrix must lie 32 bytes above its stack
      // pointer.
      EXPECT_EQ(reg(R_A0), reg(R_SP) + 32);
      for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_A0) + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
      log("identity");
    });
    fake_fn(gt::angles16_to_radians::address, [this] {
      // Takes the low halfword of each of three words, so yaw bits above 16 do not reach the
      // angle.
      for (u32 i = 0; i < 3; ++i) {
        psp_store_float(reg(R_A0) + 4 * i,
                        static_cast<f32>(psp_load_u16(reg(R_A1) + 4 * i)) * std::bit_cast<f32>(0x38C90FDBu));
      }
      psp_store_u32(reg(R_A0) + 12, 0);
      log("radians");
    });
    // The y rotation of an identity matrix as the rotation routine writes it; x and z by 0 leave it.
    fake_fn(gt::matrix_rotate_y::address, [this] {
      EXPECT_EQ(reg(R_A0), reg(R_A1));
      const f32 t = guest_regs.f[12];
      // The third row turns a step along z into x = 80 * sin t and z = 80 * cos t. The fake
      // overwrites the 3x3 part instead of multiplying, so it is right only straight after the
      // identity, an order the expected event path enforces.
      const f32 rows[3][3] = {{std::cos(t), 0, -std::sin(t)}, {0, 1, 0}, {std::sin(t), 0, std::cos(t)}};
      for (u32 r = 0; r < 3; ++r)
        for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A0) + 16 * r + 4 * k, rows[r][k]);
      log("y " + fstr(t));
    });
    for (auto [address, name] : {std::pair{u32{gt::matrix_rotate_x::address}, "x"}, {u32{gt::matrix_rotate_z::address}, "z"}}) {
      const std::string n = name;
      fake_fn(address, [this, n] {
        EXPECT_EQ(reg(R_A0), reg(R_A1));
        log(n + " " + fstr(guest_regs.f[12]));
      });
    }
  }
  // The hold fields every stage writes, the moving stages' three besides.
  void expect_hold(bool moving) {
    EXPECT_EQ(u8_at(1555), 1u);
    EXPECT_EQ(u16_at(698), 2u);
    EXPECT_EQ(u8_at(1216), 2u);
    EXPECT_EQ(u8_at(1315), 1u);
    EXPECT_EQ(u8_at(1397), 2u);
    EXPECT_EQ(u8_at(630), 2u);
    EXPECT_EQ(u32_at(1040) & 1, moving ? 0u : 1u);
    EXPECT_EQ(u16_at(862), moving ? 5u : 0u);
    EXPECT_EQ(u8_at(1204), moving ? 5u : 0u);
  }
  // Gives the hold fields values the stages must change: zeros where a nonzero value is written,
  // and 0xFF at 1040 so that a cleared bit 0 shows. The zeros at 862 and 1204 also prove that the
  // finish stage leaves those two alone.
  void clear_hold() {
    for (u32 o : {1555u, 1216u, 1315u, 1397u, 630u, 1204u}) put8(o, 0);
    put16(698, 0);
    put16(862, 0);
    put32(1040, 0xFF);
  }
};

TEST_F(ResidentF5AdvanceTest, PrepareAndFinish) {
  const u32 prepare = gt::resident_f5_advance_prepare::address;
  // The hold has to be rewritten on every call, whatever the step, including steps 2 and 3 where
  // the stage has nothing left to start.
  for (u32 step : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(step);
    clear_hold();
    set_step(step);
    playing(true);
    put8(1755, 0);
    go(prepare);
    expect_hold(true);
  }
  set_step(0);
  put8(640, 2);
  EXPECT_EQ(go(prepare), (Events{"motion 22 0 0"}));
  EXPECT_EQ(u8_at(640), 0u);
  playing(true);
  EXPECT_TRUE(go(prepare).empty());
  playing(false);
  // The end of the motion requests the change even with 1755 at 0. Step 2 is different: it stays
  // silent until 1755 is set, then makes the same request again.
  put8(1755, 0);
  EXPECT_EQ(go(prepare), (Events{"change 2 1 4"}));
  set_step(2);
  EXPECT_TRUE(go(prepare).empty());
  put8(1755, 1);
  EXPECT_EQ(go(prepare), (Events{"change 2 1 4"}));

  const u32 finish = gt::resident_f5_advance_finish::address;
  clear_hold();
  set_step(0);
  put8(640, 2);
  EXPECT_EQ(go(finish), (Events{"motion 23 0 0"}));
  expect_hold(false);
  EXPECT_EQ(u8_at(640), 0u);
  playing(true);
  EXPECT_TRUE(go(finish).empty());
  playing(false);
  EXPECT_EQ(go(finish), (Events{"idle"}));
  EXPECT_EQ(step_byte(), 1u);
  set_step(2);
  EXPECT_TRUE(go(finish).empty());
}

TEST_F(ResidentF5AdvanceTest, TurnSnapsWithin1024) {
  const u32 turn = gt::resident_f5_advance_turn::address;
  clear_hold();
  set_step(0);
  put8(640, 2);
  put32(1040, 0xFF);
  toward = 0x12345;
  EXPECT_EQ(go(turn), (Events{"yaw 1488", "motion 24 0 0"}));
  EXPECT_EQ(u16_at(1898), 0x2345u);
  EXPECT_EQ(u32_at(1040), 0xFCu);  // bit 0 by the hold, bit 1 at the start
  EXPECT_EQ(u8_at(640), 0u);
  // The window is half open: the difference plus 1024, kept to 16 bits, must be below 2048. So
  // +1023 and -1024 snap, while +1024 and -1025 take a step. The second row lands exactly on its
  // target yet does not finish in that call.
  struct Case {
    u32 yaw, target;
    bool snaps;
    u32 after;
  } const cases[] = {
      {0x1000, 0x13FF, true, 0x13FF},   // 1023 above
      {0x1000, 0x1400, false, 0x1400},  // 1024 above: a step of 1024
      {0x1000, 0x0C00, true, 0x0C00},   // 1024 below
      {0x1000, 0x0BFF, false, 0x0C00},  // 1025 below: a step back
      {0x0000, 0x8000, false, 0xFC00},  // half a turn: back, kept to 16 bits
      {0x10200, 0x0100, true, 0x0100},  // the snap stores the 16-bit target
      {0x1FF00, 0x5000, false, 0x0300}, // a step kept to 16 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.yaw) + " " + hex(c.target));
    set_step(1);
    put32(500, c.yaw);
    put16(1898, c.target);
    put8(1755, 0);
    EXPECT_EQ(go(turn), c.snaps ? (Events{"fclr 20000", "change 2 2 4"}) : Events{});
    EXPECT_EQ(u32_at(500), c.after);
  }
  set_step(2);
  EXPECT_TRUE(go(turn).empty());
  put8(1755, 1);
  EXPECT_EQ(go(turn), (Events{"change 2 2 4"}));
}

TEST_F(ResidentF5AdvanceTest, MoveAdvancesAlongTheYaw) {
  const u32 move = gt::resident_f5_advance_move::address;
  clear_hold();
  set_step(0);
  put8(640, 2);
  EXPECT_EQ(go(move), (Events{"motion 24 0 0"}));
  expect_hold(true);
  EXPECT_EQ(u8_at(640), 0u);
  const Events path = {"identity", "radians", "y 0", "x 0", "z 0"};
  // Yaw 0: the identity; z gains 80, x and y stay.
  store_pos(10.0f, 20.0f, 30.0f);
  // With this byte clear the move makes no heading lookup, so the path starts at the identity and
  // the yaw stays fixed.
  put8(1591, 0);
  put32(500, 0);
  putf(1900, 160.0f);
  // The step vector's y word in the 144-byte frame, as a caller left it: a not-a-number there
  // would reach x and z through the zero terms, so the move must write its 0 first.
  psp_store_u32(STACK_TOP - 144 + 132, 0x7FC00000u);
  EXPECT_EQ(go(move), path);
  EXPECT_EQ(f_at(512), 10.0f);
  EXPECT_EQ(f_at(516), 20.0f);
  EXPECT_EQ(f_at(520), 110.0f);
  EXPECT_EQ(f_at(1900), 80.0f);
  Events last = path;
  last.push_back("change 2 3 4");
  put8(1755, 0);
  // The distance left drops by 80 a call, 160 to 80 to 0, and the change is requested in the call
  // that brings it to zero or below, after the position has moved.
  EXPECT_EQ(go(move), last);
  EXPECT_EQ(f_at(520), 190.0f);
  EXPECT_EQ(f_at(1900), 0.0f);
  set_step(2);
  EXPECT_TRUE(go(move).empty());
  put8(1755, 1);
  EXPECT_EQ(go(move), (Events{"change 2 3 4"}));
  // A quarter turn moves along x; a distance already spent still advances once.
  set_step(1);
  store_pos(0.0f, 0.0f, 0.0f);
  put32(500, 0x4000);
  putf(1900, 0.0f);
  go(move);
  // A tolerance is needed here because the cosine of a quarter turn is not exactly zero in
  // floating point.
  EXPECT_NEAR(f_at(512), 80.0f, 1e-4);
  EXPECT_NEAR(f_at(520), 0.0f, 1e-4);
  EXPECT_EQ(f_at(1900), -80.0f);
  // A distance that is not a number never ends the advance.
  set_step(1);
  putf(1900, std::numeric_limits<f32>::quiet_NaN());
  put32(500, 0);
  EXPECT_EQ(go(move), path);
  EXPECT_EQ(step_byte(), 1u);
}

TEST_F(ResidentF5AdvanceTest, MoveSteersWhileTheFlagIsSet) {
  const u32 move = gt::resident_f5_advance_move::address;
  // Steering turns by at most 64 a call. A difference short of 64 either way is added as its raw
  // 16-bit value, so 63 below adds 0xFFC1 and 0x1000 becomes 0x10FC1. Half a turn goes the
  // positive way here, the opposite of the turn stage.
  struct Case {
    u32 yaw, target, after;
  } const cases[] = {
      {0x1000, 0x1020, 0x1020},   // 32 above: all of it
      {0x1000, 0x1040, 0x1040},   // 64 above: 64
      {0x1000, 0x2000, 0x1040},
      {0x1000, 0x9000, 0x1040},   // half a turn: the positive way
      {0x1000, 0x0FC1, 0x10FC1},  // 63 below: the offset added, the word not reduced
      {0x1000, 0x0FC0, 0x0FC0},   // 64 below: 64 back
      {0x1000, 0x0100, 0x0FC0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.target));
    set_step(1);
    put8(1591, 1);
    put32(500, c.yaw);
    // Far more than one step of 80, so the call cannot end the advance while the steering is
    // checked.
    putf(1900, 1000.0f);
    toward = 0x50000 | c.target;
    // Only the first event is compared: the heading lookup has to come before the matrix work that
    // uses the yaw.
    EXPECT_EQ(go(move).front(), "yaw 1488");
    EXPECT_EQ(u32_at(500), c.after);
  }
}

}  // namespace
