/*
 * Runs guest routines on an actor laid out in emulated memory and checks what they leave in its
 * fields, in the result register and in a log. The tests write actor fields by byte offset, put
 * fakes in place of called routines, run a routine by address and compare. They cover ground
 * effects tied to motion frames, movement along a turned velocity, keyed velocity curves,
 * forwarding methods, timed effects and the destructor. The log keeps call order, so it also shows
 * which questions a routine asked before it acted or gave up.
 */
#include <bit>
#include <cmath>
#include <limits>

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

using Events = std::vector<std::string>;

class Fam5CurveMethodsTest : public ResidentTest {
 protected:
  // The default a1 and a2 are markers: a forwarder that hands a register on unchanged logs a1a1 or
  // a2a2. Neither v0 nor the float registers are touched here, so a test can preset them before
  // the call.
  Events go(u32 address, u32 a1 = 0xA1A1, u32 a2 = 0xA2A2) {
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    run(address);
    return take();
  }
};

// Fakes for the spawn path, with answers a test steers through same_area and crossed. The logged
// position and size show which inputs the routine combined.
class Fam5GroundEffectTest : public Fam5CurveMethodsTest {
 protected:
  void SetUp() override {
    Fam5CurveMethodsTest::SetUp();
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = same_area;
    });
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 32);
      // x is ten times the joint number, so the log tells which joint was asked for (30 is joint
      // 3). The y of 999 must not reach the log: the effect takes its height from the ground value
      // at 716.
      psp_store_float(reg(R_A1), 10.0f * reg(R_A2));
      psp_store_float(reg(R_A1) + 4, 999.0f);
      psp_store_float(reg(R_A1) + 8, -1.0f);
    });
    fake_fn(gs::spawn_class0d_at_position_b::address, [this] {
      const u32 p = reg(R_A0);
      log("effect " + fstr(psp_load_float(p)) + "," + fstr(psp_load_float(p + 4)) + "," + fstr(psp_load_float(p + 8)) +
          " type " + hex(reg(R_A1)) + " size " + fstr(guest_regs.f[12]));
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      log("window " + fstr(guest_regs.f[12]));
      // Exactly one frame number counts as crossed. The default of -1 matches none of the frames
      // asked for.
      reg(R_V0) = guest_regs.f[12] == crossed ? 1 : 0;
    });
    // The size factor: a requested size of 2 is logged as 2 * 1.5 = 3.
    putf(544, 1.5f);
    putf(716, 40.0f);
    putf(516, 40.0f);
  }
  u32 same_area = 1;
  f32 crossed = -1.0f;
};

TEST_F(Fam5GroundEffectTest, EffectAtJointAndNearGround) {
  guest_regs.f[12] = 2.0f;
  guest_regs.f[20] = 7.25f;
  // The type 0x107 is logged as 7, so only the low byte of a2 counts.
  EXPECT_EQ(go(gt::fam5_ground_effect_at_joint::address, 3, 0x107), (Events{"effect 30,40,-1 type 7 size 3"}));
  EXPECT_EQ(guest_regs.f[20], 7.25f);  // saved and restored around its use
  same_area = 0;
  guest_regs.f[12] = 2.0f;
  EXPECT_TRUE(go(gt::fam5_ground_effect_at_joint::address, 3, 7).empty());
  same_area = 1;
  // Near the ground: at most 300 above it (the height that is not a number never is).
  for (auto [y, spawns] : {std::pair{340.0f, true}, {340.5f, false}, {-50.0f, true},
                           {std::numeric_limits<f32>::quiet_NaN(), false}}) {
    SCOPED_TRACE(y);
    // With the ground at 40, a height of 340 is exactly 300 above it and still spawns, while 340.5
    // does not. A height of -50, below the ground, spawns too. The logged y stays 40 throughout,
    // since the effect is placed at the ground and not at the actor.
    putf(516, y);
    guest_regs.f[12] = 2.0f;
    EXPECT_EQ(go(gt::fam5_ground_effect_near_ground::address, 1, 4),
              spawns ? Events{"effect 10,40,-1 type 4 size 3"} : Events{});
  }
}

// The window lines show the search order: frames are asked in turn and the first hit ends the
// search. For motion 1001 a hit at 84 logs windows 4 and 84 but not 156, and a hit that is then
// too high does not go on to the next frame. Motions 1002 and 1011 spawn at height 400 as well, so
// their effects have no height limit.
TEST_F(Fam5GroundEffectTest, MotionEffectsByCode) {
  struct Case {
    u32 code;
    f32 crossed;
    f32 y;
    Events want;
  } const cases[] = {
      {1001, 4.0f, 40.0f, {"window 4", "effect 10,40,-1 type 7 size 3"}},
      {1001, 84.0f, 40.0f, {"window 4", "window 84", "effect 10,40,-1 type 7 size 3"}},
      {1001, 156.0f, 40.0f, {"window 4", "window 84", "window 156", "effect 10,40,-1 type 7 size 3"}},
      {1001, 5.0f, 40.0f, {"window 4", "window 84", "window 156"}},
      {1001, 4.0f, 400.0f, {"window 4"}},  // too high for a near-ground effect
      {1002, 84.0f, 400.0f, {"window 84", "effect 30,40,-1 type 7 size 3"}},
      {1003, 102.0f, 40.0f, {"window 50", "window 102", "effect 10,40,-1 type 7 size 3"}},
      {1010, 52.0f, 40.0f, {"window 52", "effect 10,40,-1 type 7 size 3"}},
      {1011, 138.0f, 400.0f, {"window 138", "effect 10,40,-1 type 4 size 3"}},
      {1014, 78.0f, 40.0f, {"window 78", "effect 10,40,-1 type 7 size 3"}},
      {1020, 14.0f, 40.0f, {"window 14", "effect 30,40,-1 type 7 size 3"}},
      {1023, 164.0f, 40.0f, {"window 164", "effect 30,40,-1 type 7 size 3"}},
      {1004, 4.0f, 40.0f, {}},
      {0, 4.0f, 40.0f, {}},
      {0x83E9, 4.0f, 40.0f, {}},  // read back signed: no row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.code) + " " + fstr(c.crossed));
    put16(804, c.code);
    // Preset to a value that is no case's code, so the check after the call proves that the motion
    // code was copied from 804 to 1942, even for codes without a row.
    put16(1942, 1);
    crossed = c.crossed;
    putf(516, c.y);
    EXPECT_EQ(go(gt::fam5_motion_ground_effects::address), c.want);
    EXPECT_EQ(u16_at(1942), c.code);
  }
  // An actor of another area gets none, whatever its motion.
  same_area = 0;
  // The window is still logged here, so the area is asked about only after a frame was hit.
  put16(804, 1002);
  crossed = 84.0f;
  EXPECT_EQ(go(gt::fam5_motion_ground_effects::address), (Events{"window 84"}));
}

// The yaw counts 65536 to a full turn, so 16384 is a quarter turn and 0xFFFFC000 a quarter turn
// back. The step is dx = vx * cos + vz * sin and dz = vz * cos - vx * sin: at a quarter turn, vz 7
// becomes dx 7 and vx 7 becomes dz -7.
TEST_F(Fam5CurveMethodsTest, MoveByTurnedVelocity) {
  struct Case {
    u32 yaw;
    f32 vx, vz, dx, dz;
  } const cases[] = {
      {0, 3.0f, 5.0f, 3.0f, 5.0f},        {16384, 0.0f, 7.0f, 7.0f, 0.0f},
      {16384, 7.0f, 0.0f, 0.0f, -7.0f},   {32768, 3.0f, 5.0f, -3.0f, -5.0f},
      {65536 + 16384, 0.0f, 7.0f, 7.0f, 0.0f}, {0xFFFFC000, 0.0f, 7.0f, -7.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.yaw));
    store_pos(100.0f, 200.0f, 300.0f);
    put32(500, c.yaw);
    putf(576, c.vx);
    putf(580, -2.0f);
    putf(584, c.vz);
    putf(588, 9.0f);
    EXPECT_TRUE(go(gt::fam5_move_by_turned_velocity::address).empty());
    // x and z pass through sine and cosine and need a tolerance. The height just adds -2 to 200,
    // so it is compared exactly.
    EXPECT_NEAR(f_at(512), 100.0f + c.dx, 1e-4);
    EXPECT_EQ(f_at(516), 198.0f);
    EXPECT_NEAR(f_at(520), 300.0f + c.dz, 1e-4);
    EXPECT_EQ(f_at(576), c.vx);  // the velocity stays
    EXPECT_EQ(f_at(584), c.vz);
    EXPECT_EQ(f_at(588), 9.0f);
  }
}

// Builds key lists in scratch memory and points the routines' own tables at them, so a test
// chooses the curve that an index selects.
class Fam5CurveTest : public Fam5CurveMethodsTest {
 protected:
  static constexpr u32 KEYS = 0x08C50000;
  // A curve: keys {frame, value}; the table word of index `index` names it.
  void curve(u32 table, u32 index, std::initializer_list<std::pair<f32, f32>> keys) {
    // Lists lie 0x100 bytes apart, room for 32 keys of 8 bytes, and the second table's lists start
    // 0x800 further on. Indices must stay below 8, or lists of the two tables would overlap.
    const u32 list = KEYS + 0x100 * index + (table == 0x09bf6858 ? 0x800 : 0);
    psp_store_u32(table + 4 * index, list);
    u32 at = list;
    for (auto [frame, value] : keys) {
      psp_store_float(at, frame);
      psp_store_float(at + 4, value);
      at += 8;
    }
  }
  void counter(u32 c) { put16(1988, c); }
};

TEST_F(Fam5CurveTest, SetupSwitchesTheCurves) {
  track(eb::actor_clear_velocity_acceleration::address, "clear");
  // Index 0x100 behaves as 0, because only its low byte is kept. Index 3 switches both curves off
  // and leaves the counter at its old 77.
  for (auto [index, on] : {std::pair{0u, 1u}, {3u, 0u}, {0x100u, 1u}}) {
    SCOPED_TRACE(index);
    put8(1984, 9);
    put8(1985, 9);
    put8(1986, 9);
    put16(1988, 77);
    EXPECT_EQ(go(gt::fam5_curve_setup::address, index), (Events{"clear"}));
    EXPECT_EQ(u8_at(1984), 0u);
    EXPECT_EQ(u8_at(1985), on);
    EXPECT_EQ(u8_at(1986), on);
    EXPECT_EQ(u8_at(1987), index & 0xFF);
    EXPECT_EQ(u16_at(1988), on ? 0u : 77u);
  }
}

// Both routines follow the same rules on different tables; they differ in the velocity they write
// (580 or 584) and in the value returned at the end (2 or 4). The velocity is the slope of the
// current segment per update: the change in value divided by the number of updates the segment
// lasts.
TEST_F(Fam5CurveTest, StepsFollowTheirKeys) {
  struct Step {
    u32 routine, table, velocity, ended;
  } const steps[] = {{gt::fam5_curve_rise_step::address, 0x09bf6738, 580, 2},
                     {gt::fam5_curve_advance_step::address, 0x09bf6858, 584, 4}};
  for (const Step& s : steps) {
    SCOPED_TRACE(hex(s.routine));
    put8(1987, 1);
    // The last key, at frame 0, ends the list.
    curve(s.table, 1, {{2.0f, 5.0f}, {10.0f, 25.0f}, {30.0f, 15.0f}, {0.0f, 0.0f}});
    putf(148, 0.5f);
    struct Case {
      u32 counter;
      u32 v0;
      f32 velocity;
    } const cases[] = {
        {0, 0, 5.0f},       // key 0's value
        {1, 0, 5.0f},
        {2, 0, 1.25f},      // (25 - 5) / ((10 - 2) / 0.5): the first segment starts at key 0's frame
        {10, 0, 1.25f},     // on a key: the segment that ends there
        {11, 0, -0.25f},    // (15 - 25) / (20 / 0.5)
        {30, 0, -0.25f},
        {31, s.ended, -7.0f},  // past the last key: ended, nothing written
        {0xFFFF, 0, 1.25f},  // -1: below key 1
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.counter);
      counter(c.counter);
      putf(s.velocity, -7.0f);
      // A value no case expects, so a result of 0 must have been written by the routine.
      reg(R_V0) = 0xDEAD;
      go(s.routine);
      EXPECT_EQ(reg(R_V0), c.v0);
      EXPECT_EQ(f_at(s.velocity), c.velocity);
    }
    // No curve for the index: 0 and nothing written.
    psp_store_u32(s.table + 4 * 2, 0);
    put8(1987, 2);
    counter(5);
    putf(s.velocity, -7.0f);
    go(s.routine);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(f_at(s.velocity), -7.0f);
    // A key 1 at frame 0 ends the curve for every counter but 0 and 1, also below 0.
    put8(1987, 3);
    curve(s.table, 3, {{0.0f, 4.0f}, {0.0f, 1.0f}});
    for (u32 n : {2u, 0xFFFFu}) {
      counter(n);
      go(s.routine);
      EXPECT_EQ(reg(R_V0), s.ended);
    }
    counter(1);
    go(s.routine);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(f_at(s.velocity), 4.0f);
    // A frame step of 0: an infinite segment, velocity 0.
    put8(1987, 1);
    // The segment lasts 8 / 0 updates, which is infinite in floating point, and 20 divided by that
    // gives 0.
    putf(148, 0.0f);
    counter(5);
    go(s.routine);
    EXPECT_EQ(f_at(s.velocity), 0.0f);
  }
}

TEST_F(Fam5CurveTest, MotionStepRunsTheSwitchedCurves) {
  logged(gt::actor_move_and_accelerate::address, "move", {R_A1});
  curve(0x09bf6738, 0, {{0.0f, 1.0f}, {0.0f, 0.0f}});  // ends at once past counter 1
  curve(0x09bf6858, 0, {{0.0f, 2.0f}, {0.0f, 0.0f}});
  put8(1987, 0);
  struct Case {
    u32 rise, advance, count;
    f32 step;
    u32 mode, v0, count_after;
    Events want;
  } const cases[] = {
      {0, 0, 5, 2.5f, 2, 0, 7, {"move 8c001f0"}},
      {1, 0, 5, 2.5f, 0, 2, 7, {}},
      {1, 1, 5, 1.0f, 0, 6, 6, {}},
      {0, 1, 5, 0.9f, 0, 4, 5, {}},
      {0, 0, 5, -1.5f, 0, 0, 4, {}},
      {0, 0, 32767, 1.0f, 0, 0, 0x8000, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.rise) + str(c.advance) + " " + str(c.count));
    put8(1985, c.rise);
    put8(1986, c.advance);
    counter(c.count);
    putf(148, c.step);
    // In the cases here the move is called for mode 2 and not for mode 0; its a1, 8c001f0, is the
    // actor plus 496.
    put8(640, c.mode);
    EXPECT_EQ(go(gt::fam5_curve_motion_step::address), c.want);
    EXPECT_EQ(reg(R_V0), c.v0);
    EXPECT_EQ(u16_at(1988), c.count_after);
  }
}

TEST_F(Fam5CurveMethodsTest, Forwarders) {
  logged(gs::spawn_class01_on_entity::address, "class01", {R_A0, R_A1, R_A2});
  logged(gt::actor_kind_setup_virtual_calls::address, "kind", {R_A0, R_A1, R_A2});
  for (u32 f : {u32{gt::fam5_spawn_class01_type0::address}, u32{gt::psp_func_09B5CDD0::address}}) {
    // The actor and a2 pass through, while a1 is replaced by 0.
    EXPECT_EQ(go(f), (Events{"class01 8c00000 0 a2a2"}));
  }
  for (u32 f : {u32{gt::fam5_kind_setup_jump::address}, u32{gt::psp_func_09B5CDC8::address}}) {
    EXPECT_EQ(go(f), (Events{"kind 8c00000 a1a1 a2a2"}));
  }
  for (u32 f : {u32{gt::fam5_empty_method::address}, u32{gt::psp_func_09B5B4F8::address},
                u32{gt::psp_func_09B5B508::address}, u32{gt::psp_func_09B5CDA0::address},
                u32{gt::psp_func_09B5CDB0::address}, u32{gt::psp_func_09B5CDB8::address},
                u32{gt::psp_func_09B5CDC0::address}}) {
    SCOPED_TRACE(hex(f));
    // The marker must survive in v0, which shows that these methods leave even the result register
    // alone.
    reg(R_V0) = 0x777;
    EXPECT_TRUE(go(f).empty());
    EXPECT_EQ(reg(R_V0), 0x777u);
  }
  for (u32 f : {u32{gt::fam5_return_zero_method::address}, 0x09b5cda8u}) {
    reg(R_V0) = 0x777;
    go(f);
    EXPECT_EQ(reg(R_V0), 0u);
  }
}

TEST_F(Fam5CurveMethodsTest, PeriodicEffects) {
  fake_fn(gs::spawn_class06_at_position::address, [this] {
    const u32 v = reg(R_A3);
    EXPECT_EQ(v, reg(R_SP) + 16);
    log("class06 " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + fstr(psp_load_float(v)) +
        "," + fstr(psp_load_float(v + 4)) + "," + fstr(psp_load_float(v + 8)) + " " + fstr(guest_regs.f[12]));
  });
  struct Method {
    u32 address;
    const char* fired;
  } const methods[] = {{gt::fam5_periodic_effect_06::address, "class06 8c00000 3 13 0,25,45 0.7"},
                       {gt::psp_func_09B5CD40::address, "class06 8c00000 3 b 0,10,0 1"}};
  for (const Method& m : methods) {
    // Fires when the frame number is a multiple of 60, read as unsigned 16 bits: 0xFFF0 is 65520 =
    // 60 * 1092 and fires, though as a signed number it would be -16 and would not. 0xFFF1 leaves
    // a remainder of 1.
    for (auto [n, fires] : {std::pair{0u, true}, {60u, true}, {120u, true}, {59u, false}, {61u, false},
                            {0xFFF1u, false}, {0xFFF0u, true}}) {
      SCOPED_TRACE(n);
      frame(n);
      EXPECT_EQ(go(m.address), fires ? Events{m.fired} : Events{});
    }
  }
}

TEST_F(Fam5CurveMethodsTest, Destructor) {
  logged(gt::actor_base_destructor::address, "base", {R_A0, R_A1});
  logged(eb::empty_leaf_0886454c::address, "release", {R_A0});
  put32(0, 0x12345678);
  // The flag counts as a signed 16-bit number that must be above 0: 0x10000 is cut to 0 and 0x8000
  // is negative, so neither releases, while 0x17FFF is cut to 0x7FFF and does. The base destructor
  // gets 0 whatever the flag, and the release comes after it.
  for (auto [flag, releases] : {std::pair{1u, true}, {0u, false}, {0x10000u, false}, {0x8000u, false},
                                {0x17FFFu, true}}) {
    SCOPED_TRACE(hex(flag));
    Events want = {"base 8c00000 0"};
    if (releases) want.push_back("release 8c00000");
    EXPECT_EQ(go(gt::fam5_curve_actor_destroy::address, flag), want);
    EXPECT_EQ(reg(R_V0), ACTOR);
    EXPECT_EQ(u32_at(0), 0x089bcf38u);
  }
  events.clear();
  // A null actor runs neither the base destructor nor the release, even with the flag set. This
  // calls run directly because go would put ACTOR back into a0.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  run(gt::fam5_curve_actor_destroy::address);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
