/*
 * Checks the actor's small virtual methods by replacing the routines they call with fakes that
 * inspect registers and log an event. A test runs a method through go, then compares the ordered
 * log, v0 or the actor's bytes with what is expected.
 */
#include <cmath>

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

using Events = std::vector<std::string>;

class F5aMethodsTest : public ResidentTest {
 protected:
  // Clears the log first, so the returned events belong to this run alone.
  Events go(u32 address, u32 a0 = ACTOR, u32 a1 = 0xA1A1) {
    events.clear();
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    run(address);
    return take();
  }
};

// The base destructor's fake checks the state at the moment of the call: the table word must
// already be replaced, and a1 must be 0 so that the base does not free the actor.
TEST_F(F5aMethodsTest, Destructor) {
  fake_fn(gt::actor_base_destructor::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(u32_at(0), 0x089BCD40u);
    log("base");
  });
  track(ge::object_delete_noop::address, "delete");
  // Only the low halfword of the flags counts, read as signed: 0x10001 gives 1 and deletes, while
  // 0x8000 and 0xFFFF are negative and do not.
  for (auto [flags, deletes] : {std::pair{1u, true}, {0u, false}, {0x8000u, false}, {0x10001u, true}, {0xFFFFu, false}}) {
    put32(0, 0x12345678);
    EXPECT_EQ(go(gt::f5a_destructor::address, ACTOR, flags), deletes ? (Events{"base", "delete"}) : (Events{"base"}));
    EXPECT_EQ(reg(R_V0), ACTOR);
  }
  // A null actor skips both calls and comes back as 0.
  EXPECT_TRUE(go(gt::f5a_destructor::address, 0, 1).empty());
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(F5aMethodsTest, ManagedObjectsAndPeriodicEffect) {
  fake_fn(gs::spawn_class07_for_actor::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    log("class07 " + str(reg(R_A1)));
  });
  fake_fn(gs::spawn_class01_on_entity::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    log("class01 " + str(reg(R_A1)));
  });
  EXPECT_EQ(go(gt::f5a_attach_managed_objects::address), (Events{"class07 2", "class01 0"}));
  fake_fn(gs::spawn_class06_at_position::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 3u);
    EXPECT_EQ(reg(R_A2), 0u);
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    // a3 points into the caller's stack frame, so the position has to be read while the call is
    // running.
    log("class06 " + fstr(psp_load_float(reg(R_A3))) + " " + fstr(psp_load_float(reg(R_A3) + 4)) + " " +
        fstr(psp_load_float(reg(R_A3) + 8)));
  });
  // 65520 = 60 * 1092 is the last multiple of 60 that the 16-bit frame counter can hold.
  for (u32 t : {0u, 60u, 120u, 59u, 61u, 65520u}) {
    frame(t);
    EXPECT_EQ(go(gt::f5a_periodic_spawn::address), t % 60 == 0 ? Events{"class06 0 50 0"} : Events{}) << t;
  }
}

// Each frame is an eighth of a turn, so frame 8 is back at the identity. At frame 2, sine is 1 and
// cosine 0: the x turn gives rows (1,0,0), (0,0,1), (0,-1,0), the y turn (0,1,0), (0,0,1),
// (1,0,0), and the z turn the expected matrix.
TEST_F(F5aMethodsTest, SpinJoint2) {
  constexpr u32 JOINT = 0x08EC0000;
  fake_fn(ge::model_joint_at::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR + 128);
    EXPECT_EQ(reg(R_A1), 2u);
    reg(R_V0) = JOINT;
  });
  // The translation row follows the three 16-byte rotation rows, 336 + 48 = 384; distinct values
  // there show that it is kept.
  for (u32 i = 0; i < 4; ++i) psp_store_float(JOINT + 384 + 4 * i, 5.0f + i);
  struct Case {
    u32 t;
    f32 m[3][3];
  } const cases[] = {
      {0, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {8, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      // A quarter turn about x, then y, then z (rows as the rotations combine them).
      {2, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    frame(c.t);
    go(gt::f5a_spin_joint2::address);
    for (u32 b = 0; b < 3; ++b)
      for (u32 e = 0; e < 3; ++e) EXPECT_NEAR(psp_load_float(JOINT + 336 + 16 * b + 4 * e), c.m[b][e], 1e-5) << b << e;
  }
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(JOINT + 384 + 4 * i), 5.0f + i);
  EXPECT_EQ(psp_load_u32(JOINT + 348), 0u);  // the rows' fourth words are not written
}

TEST_F(F5aMethodsTest, SmallMethods) {
  for (u32 code : {1001u, 0x8000u, 0u}) {
    put16(804, code);
    put16(2002, 7);
    go(gt::f5a_copy_layer0_motion_code::address);
    EXPECT_EQ(u16_at(2002), code);
  }
  go(gt::f5a_empty_method_b::address);
  go(gt::f5a_empty_method_c::address);
  // Any nonzero flag byte is reduced to 1, as 255 shows.
  for (auto [flag, answer] : {std::pair{0u, 0u}, {1u, 1u}, {255u, 1u}}) {
    put8(1995, flag);
    go(gt::f5a_flag_1995_query::address);
    EXPECT_EQ(reg(R_V0), answer);
  }
}

}  // namespace
