// The splash object's variant steps: the thrown object's flight, gravity, sounds and hand-over,
// the sinker's actions and end, and the roamer's end, first update, turn limit and movement.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/lobby_task/area_initialisers/scene_object_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/lobby_task/area_prop_splash.h"
#include "game_records/lobby_task/lobby_splash_object.h"

namespace {

namespace lt = game::lobby_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs one variant step at a time on a splash object kept in guest memory and checks the fields
// and calls it leaves behind. A base fixture installs the managers and end-state handlers and
// swaps the sound, player and action functions for fakes that log their calls; a derived fixture
// per variant then fills in that variant's fields. A test writes the age, aims the action fake
// where needed, calls the step and compares memory and logs. The steps do not advance the age, so
// tests set it themselves, and random rolls are queued in the order the step draws them.
constexpr u32 OWNER = 0x08DA0000;
constexpr u32 PLAYER = 0x08DA1000;
constexpr u32 PLAYERS = 0x08DB0000;
constexpr u32 AREA_MANAGER = 0x08DB1000;
constexpr u32 SOUNDS = 0x08DF0000;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

// Repeats the arithmetic of units_angle in the steps in the same order, so headings can be
// compared for exact float equality. The argument is not reduced: units(0x10001) is one full turn
// more than units(1).
f32 units(u32 n) { return static_cast<f32>(n) * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI; }

class SplashStepTest : public SceneObjectTest {
 protected:
  void SetUp() override {
    SceneObjectTest::SetUp();
    // The two end records get different handler values, so an object ending through the wrong one
    // is noticed.
    put_handler(SPLASH_SINKER_END_STATE, 0x1000);
    put_handler(SPLASH_ROAMER_END_STATE, 0x2000);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
    // Bit 0x10 is the drawn flag and bit 0x01 must survive: a step that ends the object leaves
    // 0x01, one that goes on leaves 0x11.
    psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 0x11);
    psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, OWNER);
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 0);
    // Both sounds of the thrown step share all arguments but a1 and a2, so the shared ones are
    // checked here and only that pair is logged.
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 128u);
      EXPECT_EQ(reg(R_T1), byte(MANAGED_OBJECT_VARIANT));
      EXPECT_EQ(reg(R_T2), 0u);
      EXPECT_EQ(reg(R_T3), 0u);
      // The ninth argument does not fit in a0 to t3 and is passed in the word at the stack
      // pointer.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      sounds.push_back({reg(R_A1), reg(R_A2)});
    });
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = PLAYER;
    });
    // Logs each query before answering, so a test can see how many actions were tried and in which
    // order. With the actor left at 0 it answers no for both the owner and the player.
    fake_fn(eb::actor_byte_pair_equals::address, [this] {
      pairs.push_back({reg(R_A0), reg(R_A1), reg(R_A2)});
      reg(R_V0) = reg(R_A0) == matching_actor && reg(R_A1) == 8 && reg(R_A2) == matching_action ? 1 : 0;
    });
  }
  // a0 is loaded again for every call because the steps reuse it for the arguments of their own
  // calls.
  void step(u32 address) {
    reg(R_A0) = OBJECT;
    run(address);
  }
  std::vector<std::pair<u32, u32>> sounds;
  std::vector<std::vector<u32>> pairs;
  u32 matching_actor = 0, matching_action = 0;
};

class ThrownStepTest : public SplashStepTest {
 protected:
  void SetUp() override {
    SplashStepTest::SetUp();
    // Zero angles make the rotation the identity, so each velocity component moves its own axis
    // until a test turns the object.
    for (u32 i = 0; i < 4; ++i) {
      set(MANAGED_OBJECT_POSITION + 4 * i, 100.0f);
      set(LOBBY_SPLASH_OBJECT_ANGLES + 4 * i, 0.0f);
    }
    set(LOBBY_SPLASH_OBJECT_VELOCITY, 1.0f);
    set(LOBBY_SPLASH_OBJECT_VELOCITY + 4, 10.0f);
    set(LOBBY_SPLASH_OBJECT_VELOCITY + 8, 3.0f);
    set(LOBBY_SPLASH_OBJECT_VELOCITY + 12, 0.5f);
    set(LOBBY_SPLASH_OBJECT_DEPTH, 0.0f);
    // The step passes the position as both destination and first operand; adding one component at
    // a time keeps that overlap harmless.
    fake_fn(eb::vec4_add::address, [] {
      for (u32 i = 0; i < 16; i += 4)
        psp_store_float(guest_regs.r[R_A0] + i, psp_load_float(guest_regs.r[R_A1] + i) + psp_load_float(guest_regs.r[R_A2] + i));
    });
    fake_fn(eb::area_create_object_linked_model::address, [this] {
      created.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)});
    });
    fake_fn(gs::spawn_class0e_with_phase::address, [this] {
      effects.push_back({reg(R_A0), reg(R_A1), std::bit_cast<u32>(guest_regs.f[12])});
    });
  }
  // Velocity, position, angles and the stored fall carry over between calls, so calls with rising
  // ages play out one continuous flight.
  void at(u32 t) {
    psp_store_u16(OBJECT + LOBBY_SPLASH_OBJECT_AGE, t);
    step(lt::splash_object_thrown_step::address);
  }
  std::vector<std::vector<u32>> created, effects;
};

TEST_F(ThrownStepTest, FliesAlongItsVelocityAndFalls) {
  // Angles 0: the velocity is in world axes. Frames 0, 1, 2: gravity terms 0, 9.8/60, 4 x 9.8/60.
  at(0);
  EXPECT_EQ(fl(MANAGED_OBJECT_POSITION), 101.0f);
  EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 4), 110.0f);
  EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 8), 103.0f);
  EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 12), 100.5f);
  // The pitch bends after the move, so this frame still flew with pitch 0.
  EXPECT_EQ(fl(LOBBY_SPLASH_OBJECT_ANGLES), 0.05235988f);
  set(LOBBY_SPLASH_OBJECT_ANGLES, 0.0f);
  // Without the reset to 0 the 3 degrees just added would tilt the velocity and mix y with z.
  at(1);
  set(LOBBY_SPLASH_OBJECT_ANGLES, 0.0f);
  at(2);
  const f32 w1 = 1.0f * 9.8f / 30.0f / 2.0f, w2 = 4.0f * 9.8f / 30.0f / 2.0f;
  EXPECT_EQ(fl(LOBBY_SPLASH_OBJECT_DEPTH), w2);
  // Each frame subtracts only the growth of the gravity term since the last one, so the sum is w2
  // alone and not w1 + w2: 100 + 3 x 10 - 0.6533 = 129.3467.
  EXPECT_NEAR(fl(MANAGED_OBJECT_POSITION + 4), 130.0f - w2, 1e-4f) << w1;
  EXPECT_TRUE(sounds.empty());
  EXPECT_TRUE(created.empty());
}

TEST_F(ThrownStepTest, VelocityTurnsWithTheAngles) {
  set(LOBBY_SPLASH_OBJECT_ANGLES + 4, std::bit_cast<f32>(0x3FC90FDBu));  // heading a quarter turn
  // Age 0 keeps the gravity term at 0, so only the rotation shows in the result.
  at(0);
  // Row 0 (cz cy, sz cy, -sy) = (0, 0, -1), row 1 (0, 1, 0), row 2 (sy, 0, cy) = (1, 0, 0): d = (3, 10, -1).
  EXPECT_NEAR(fl(MANAGED_OBJECT_POSITION), 103.0f, 1e-4f);
  EXPECT_NEAR(fl(MANAGED_OBJECT_POSITION + 4), 110.0f, 1e-4f);
  EXPECT_NEAR(fl(MANAGED_OBJECT_POSITION + 8), 99.0f, 1e-4f);
  set(LOBBY_SPLASH_OBJECT_ANGLES, std::bit_cast<f32>(0x3FC90FDBu));  // pitch a quarter turn as well
  set(LOBBY_SPLASH_OBJECT_ANGLES + 4, 0.0f);
  // Starts from the (103, 110, 99) left by the first call; adding (1, -3, 10) gives (104, 107,
  // 109).
  at(0);
  // Row 1 (sx sy cz - cx sz, ..., sx cy) = (0, 0, 1), row 2 (.., -sx cz, cx cy) = (0, -1, 0): d = (1, -3, 10).
  EXPECT_NEAR(fl(MANAGED_OBJECT_POSITION), 104.0f, 1e-4f);
  EXPECT_NEAR(fl(MANAGED_OBJECT_POSITION + 4), 107.0f, 1e-4f);
  EXPECT_NEAR(fl(MANAGED_OBJECT_POSITION + 8), 109.0f, 1e-4f);
}

TEST_F(ThrownStepTest, SoundAtFiveAndHandOverAtEight) {
  for (u32 t = 0; t <= 7; ++t) at(t);
  EXPECT_TRUE(created.empty());
  EXPECT_EQ(sounds, (std::vector<std::pair<u32, u32>>{{6, 48}}));
  at(8);
  EXPECT_EQ(created.size(), 1u);
  // Frame 9 proves the hand-over tests for equality with 8: the step itself does not end the
  // object, so a test for 8 or more would create a second prop.
  at(9);
  EXPECT_EQ(sounds, (std::vector<std::pair<u32, u32>>{{6, 48}, {3, 38}}));
  EXPECT_EQ(created, (std::vector<std::vector<u32>>{
                         {AREA_MANAGER, 1, OWNER, 0, OBJECT + MANAGED_OBJECT_POSITION, OBJECT + LOBBY_SPLASH_OBJECT_ANGLES}}));
  EXPECT_EQ(effects, (std::vector<std::vector<u32>>{{OBJECT + MANAGED_OBJECT_POSITION, 17, std::bit_cast<u32>(1.0f)}}));
}

class SinkerStepTest : public SplashStepTest {
 protected:
  void SetUp() override {
    SplashStepTest::SetUp();
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 1);
    // Base and position differ so the test can tell a position rebuilt from the base from one left
    // alone at -1. A depth of 96 sinks exactly 6 a frame.
    for (u32 i = 0; i < 4; ++i) {
      set(LOBBY_SPLASH_OBJECT_BASE + 4 * i, 50.0f + i);
      set(MANAGED_OBJECT_POSITION + 4 * i, -1.0f);
    }
    set(LOBBY_SPLASH_OBJECT_DEPTH, 96.0f);
    matching_actor = OWNER;
  }
};

TEST_F(SinkerStepTest, SinksEvenlyWhileTheOwnerActs) {
  struct Case {
    u32 action, age;
    size_t tried;
  };
  // The step tries actions upward from 16 and stops at the first match, so action 18 takes three
  // queries. Age 16 is the last one that still sinks.
  for (const Case c : {Case{16, 0, 1}, Case{18, 8, 3}, Case{20, 16, 5}}) {
    SCOPED_TRACE(c.action);
    pairs.clear();
    matching_action = c.action;
    // A marker value in the object's own state; finding it afterwards shows that no end record was
    // copied over it.
    put_handler(OBJECT + MANAGED_OBJECT_STATE, 0x9900);
    psp_store_u16(OBJECT + LOBBY_SPLASH_OBJECT_AGE, c.age);
    step(lt::splash_object_sinker_step::address);
    // Must stop the test on a mismatch, since the loop below indexes the log up to this count.
    ASSERT_EQ(pairs.size(), c.tried);
    for (u32 i = 0; i < c.tried; ++i) EXPECT_EQ(pairs[i], (std::vector<u32>{OWNER, 8, 16 + i}));
    EXPECT_EQ(fl(MANAGED_OBJECT_POSITION), 50.0f);
    // The height is worked out from the base and not from the last position, so repeated calls do
    // not add up: ages 0, 8 and 16 give 51, 3 and -45.
    EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 4), 51.0f - 96.0f * (static_cast<f32>(c.age) / 16.0f));
    EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 12), 53.0f);
    EXPECT_EQ(state_word(OBJECT, 0), 0x9900u);
    EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), 0x11u);
  }
}

TEST_F(SinkerStepTest, EndsPastFrame16OrWithoutTheActions) {
  struct Case {
    u32 action, age;
    size_t tried;
  };
  // Actions 21 and 15 lie just outside the range, so all five queries fail. Age 17 fails before
  // any query. Age 0xFFFF is read as -1, passes the age check and matches on the first query.
  for (const Case c : {Case{21, 3, 5}, Case{15, 0, 5}, Case{16, 17, 0}, Case{16, 0xFFFF, 1}}) {
    SCOPED_TRACE(c.age);
    pairs.clear();
    matching_action = c.action;
    // Restored for each case because an ending step clears the drawn bit.
    psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 0x11);
    put_handler(OBJECT + MANAGED_OBJECT_STATE, 0x9900);
    psp_store_u16(OBJECT + LOBBY_SPLASH_OBJECT_AGE, c.age);
    step(lt::splash_object_sinker_step::address);
    EXPECT_EQ(pairs.size(), c.tried);
    if (c.age == 0xFFFF) {
      EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), 0x11u) << "a negative age is at most 16";
      continue;
    }
    EXPECT_TRUE(handler_is(SPLASH_SINKER_END_STATE));
    EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), 0x01u);
    EXPECT_EQ(fl(MANAGED_OBJECT_POSITION), -1.0f);
  }
}

class RoamerStepTest : public SplashStepTest {
 protected:
  static constexpr u32 HOME = 0x08DC0000;
  void SetUp() override {
    SplashStepTest::SetUp();
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 2);
    psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, HOME);
    // State 1 skips the first-update draw, so a test needs no queued rolls while the age stays
    // within the wait of 40.
    psp_store_u8(OBJECT + LOBBY_SPLASH_OBJECT_ROAM_STATE, 1);
    psp_store_u8(OBJECT + LOBBY_SPLASH_OBJECT_ROAM_WAIT, 40);
    // The step moves by half this value, so 10 units a frame.
    psp_store_u8(OBJECT + LOBBY_SPLASH_OBJECT_ROAM_SPEED, 20);
    psp_store_u16(OBJECT + LOBBY_SPLASH_OBJECT_AGE, 0);
    for (u32 i = 0; i < 4; ++i) set(MANAGED_OBJECT_POSITION + 4 * i, 0.0f);
    set(LOBBY_SPLASH_OBJECT_ANGLES + 4, 0.0f);
    // The roamer ends on the local player's action, while its owner record only supplies the
    // target position.
    matching_actor = PLAYER;
    // The step asks only about action 16, so 99 keeps the roamer alive until a test chooses 16.
    matching_action = 99;
  }
  void home(f32 x, f32 y, f32 z) {
    psp_store_float(HOME + AREA_PROP_SPLASH_POSITION, x);
    psp_store_float(HOME + AREA_PROP_SPLASH_POSITION + 4, y);
    psp_store_float(HOME + AREA_PROP_SPLASH_POSITION + 8, z);
  }
};

TEST_F(RoamerStepTest, EndsWhenThePlayerEntersTheAction) {
  matching_action = 16;
  put_handler(OBJECT + MANAGED_OBJECT_STATE, 0x9900);
  // The action check comes before any steering, which is why the position is still 0 afterwards.
  step(lt::splash_object_roamer_step::address);
  EXPECT_EQ(pairs, (std::vector<std::vector<u32>>{{PLAYER, 8, 16}}));
  EXPECT_TRUE(handler_is(SPLASH_ROAMER_END_STATE));
  EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), 0x01u);
  EXPECT_EQ(fl(MANAGED_OBJECT_POSITION), 0.0f);
}

TEST_F(RoamerStepTest, FirstUpdateDrawsWaitAndSpeedThenSteers) {
  home(0.0f, 0.0f, 500.0f);  // straight ahead along +z: heading 0
  psp_store_u8(OBJECT + LOBBY_SPLASH_OBJECT_ROAM_STATE, 0);
  // A nonzero age shows that the first update resets it; the reset comes before the age is
  // compared with the new wait.
  psp_store_u16(OBJECT + LOBBY_SPLASH_OBJECT_AGE, 5);
  rolls = {0x1FF, 35};  // wait 0x1FF & 63 = 63; speed 35 mod 18 + 11 = 28
  step(lt::splash_object_roamer_step::address);
  EXPECT_EQ(byte(LOBBY_SPLASH_OBJECT_ROAM_WAIT), 63u);
  EXPECT_EQ(byte(LOBBY_SPLASH_OBJECT_ROAM_SPEED), 28u);
  EXPECT_EQ(byte(LOBBY_SPLASH_OBJECT_ROAM_STATE), 1u);
  EXPECT_EQ(half(LOBBY_SPLASH_OBJECT_AGE), 0u);
  // In units the arc tangent is -16384; adding 0.5 and truncating toward zero gives -16383, or
  // 0xC001, and the added 0x4000 wraps to 1.
  EXPECT_EQ(fl(LOBBY_SPLASH_OBJECT_ANGLES + 4), units(1));  // +z: the arc tangent -pi/2 rounds to unit 0xC001
  EXPECT_NEAR(fl(MANAGED_OBJECT_POSITION), 0.0f, 2e-3f);
  EXPECT_NEAR(fl(MANAGED_OBJECT_POSITION + 8), 14.0f, 1e-4f);  // 28 x 0.5
  EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 4), 0.0f);
}

TEST_F(RoamerStepTest, TurnsAtMost0x600UnitsAFrame) {
  struct Case {
    f32 hx, hz;
    u32 heading;  // units before
    f32 after;
  };
  // The turn is the target minus the old heading, modulo 0x10000; values above 0x600 and below
  // 0xFA00 are limited. Exactly 0x8000 counts as a turn back, so straight behind gives 0xFA00 and
  // not 0x600.
  const Case cases[] = {
      {500.0f, 0.0f, 0, units(0x600)},           // target at +x (0x4000): +0x600
      {0.0f, -500.0f, 0, units(0xFA00)},         // straight behind (0x8000): -0x600, not reduced
      {0.0f, 500.0f, 0x500, units(1)},           // 0x4FF away: snaps to the target (+z rounds to unit 1)
      {500.0f, 0.0f, 0x3A00, units(0x4000)},     // exactly 0x600 away: snaps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    home(c.hx, 0.0f, c.hz);
    for (u32 i = 0; i < 4; ++i) set(MANAGED_OBJECT_POSITION + 4 * i, 0.0f);
    set(LOBBY_SPLASH_OBJECT_ANGLES + 4, units(c.heading));
    step(lt::splash_object_roamer_step::address);
    const f32 theta = fl(LOBBY_SPLASH_OBJECT_ANGLES + 4);
    // Whole turns are ignored because a limited turn back adds 0xFA00 without reducing: from
    // 0x8000 it would store 0x17A00 units.
    EXPECT_NEAR(std::remainder(theta - c.after, TWO_PI), 0.0f, 1e-5f);
    // The move uses the heading after the turn, not the one before it.
    EXPECT_NEAR(fl(MANAGED_OBJECT_POSITION), 10.0f * std::sin(theta), 1e-3f);
    EXPECT_NEAR(fl(MANAGED_OBJECT_POSITION + 8), 10.0f * std::cos(theta), 1e-3f);
  }
}

TEST_F(RoamerStepTest, AtTheLimitTheTargetHeadingStandsUnreduced) {
  // Target +z is unit 1; from 0xFA01 (0x600 short) and from 0x601 (0xFA00 past) the heading becomes
  // unit 1 itself, not the turn limit's angle beyond a full turn.
  for (u32 from : {0xFA01u, 0x601u}) {
    SCOPED_TRACE(from);
    home(0.0f, 0.0f, 500.0f);
    for (u32 i = 0; i < 4; ++i) set(MANAGED_OBJECT_POSITION + 4 * i, 0.0f);
    set(LOBBY_SPLASH_OBJECT_ANGLES + 4, units(from));
    step(lt::splash_object_roamer_step::address);
    // Exact equality matters here: from 0xFA01 the limited branch would store units(0x10001),
    // which a comparison modulo a full turn would accept.
    EXPECT_EQ(fl(LOBBY_SPLASH_OBJECT_ANGLES + 4), units(1));
  }
}

TEST_F(RoamerStepTest, AWaitOfZeroAtAgeZeroKeepsSteering) {
  home(0.0f, 0.0f, 500.0f);
  // The wait has run out only when it is strictly below the age, and 0 is not below 0.
  psp_store_u8(OBJECT + LOBBY_SPLASH_OBJECT_ROAM_WAIT, 0);
  step(lt::splash_object_roamer_step::address);
  EXPECT_EQ(byte(LOBBY_SPLASH_OBJECT_ROAM_STATE), 1u);
  EXPECT_NEAR(fl(MANAGED_OBJECT_POSITION + 8), 10.0f, 1e-4f);
}

TEST_F(RoamerStepTest, CloseToHomeTheWaitIsHalved) {
  home(0.0f, 0.0f, 15.0f);
  // The distance is taken after the move: 5 squared is 25, below 400, so the wait of 40 becomes
  // 20.
  step(lt::splash_object_roamer_step::address);  // moves to z = 10: 5 away
  EXPECT_EQ(byte(LOBBY_SPLASH_OBJECT_ROAM_WAIT), 20u);
  psp_store_u8(OBJECT + LOBBY_SPLASH_OBJECT_ROAM_WAIT, 1);
  // Moves on to about z = 20, past the target but again 5 away, so only the lower bound on the
  // wait prevents the halving.
  step(lt::splash_object_roamer_step::address);
  EXPECT_EQ(byte(LOBBY_SPLASH_OBJECT_ROAM_WAIT), 1u) << "a wait below 2 is kept";
  home(0.0f, 30.0f, 500.0f);
  psp_store_u8(OBJECT + LOBBY_SPLASH_OBJECT_ROAM_WAIT, 40);
  // The target is now hundreds of units away, so the wait is left alone.
  step(lt::splash_object_roamer_step::address);
  EXPECT_EQ(byte(LOBBY_SPLASH_OBJECT_ROAM_WAIT), 40u);
  EXPECT_EQ(byte(LOBBY_SPLASH_OBJECT_ROAM_STATE), 1u);
}

TEST_F(RoamerStepTest, AnAgeBeyondTheWaitPausesAndRestarts) {
  home(0.0f, 0.0f, 500.0f);
  psp_store_u16(OBJECT + LOBBY_SPLASH_OBJECT_AGE, 50);  // beyond the wait 40
  rolls = {0x2C};                                        // new wait 0x2C & 15 = 12
  // The call passes through state 2: the new wait of 12 is compared with the age of 50 again at
  // the end of the same call, which puts the state back to 0.
  step(lt::splash_object_roamer_step::address);
  EXPECT_EQ(byte(LOBBY_SPLASH_OBJECT_ROAM_WAIT), 12u);
  EXPECT_EQ(byte(LOBBY_SPLASH_OBJECT_ROAM_STATE), 0u) << "the wait is below the age: state 0 again";
  EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 8), 0.0f) << "no steering in that call";
  // A new wait that reaches the age holds the pause.
  psp_store_u8(OBJECT + LOBBY_SPLASH_OBJECT_ROAM_STATE, 1);
  psp_store_u8(OBJECT + LOBBY_SPLASH_OBJECT_ROAM_WAIT, 5);
  psp_store_u16(OBJECT + LOBBY_SPLASH_OBJECT_AGE, 10);
  rolls = {0x2F};  // 15
  // Here the new wait of 15 is not below the age of 10, so the closing check leaves state 2 in
  // place.
  step(lt::splash_object_roamer_step::address);
  EXPECT_EQ(byte(LOBBY_SPLASH_OBJECT_ROAM_WAIT), 15u);
  EXPECT_EQ(byte(LOBBY_SPLASH_OBJECT_ROAM_STATE), 2u);
  EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 8), 0.0f);
  // State 2 with the age within the wait stays.
  psp_store_u8(OBJECT + LOBBY_SPLASH_OBJECT_ROAM_STATE, 2);
  psp_store_u16(OBJECT + LOBBY_SPLASH_OBJECT_AGE, 3);
  // State 2 neither draws nor steers; only the closing check runs, and the wait of 15 is not below
  // the age of 3.
  step(lt::splash_object_roamer_step::address);
  EXPECT_EQ(byte(LOBBY_SPLASH_OBJECT_ROAM_STATE), 2u);
  EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 8), 0.0f);
}

}  // namespace
