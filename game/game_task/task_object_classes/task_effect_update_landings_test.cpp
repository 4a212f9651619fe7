#include <bit>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_effect_update_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Events = std::vector<std::string>;

constexpr u32 LANDING_A = 0x09b7c460, SHALLOW = 0x09b7c53c, LANDING_B = 0x09b7c5e4, HOLD = 0x09b7c6c0;
constexpr u32 SPLASH = 0x09b7c804, SPLASH_TRACKED = 0x09b7ca68, BOUNCE = 0x09b7ccf0, ORBIT_A = 0x09b7d5e0;
constexpr u32 DEEP = 0x09b7d6f4, PITCH = 0x09b7d7d0, LANDING_C = 0x09b7dac4, CUE = 0x09b7dba0, TRAIL = 0x09b7dcf4;
constexpr u32 ORBIT_GROUND = 0x09b7ddd4, ORBIT_B = 0x09b7e05c;

std::string f(f32 v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

class LandingTest : public TaskEffectUpdateTest {
 protected:
  std::vector<f32> grounds;  // the probes' answers in order, the last one repeated
  f32 floor_at = 0.0f;
  u32 floor_found = 0;

  void SetUp() override {
    TaskEffectUpdateTest::SetUp();
    kind = 0;  // its second node sits on the frame's ground
    for (u32 i = 0; i < 4; ++i) psp_store_float(OBJECT + 64 + 4 * i, 100.0f * (i + 1));
    const auto probe = [this](const char* name) {
      return [this, name] {
        EXPECT_EQ(reg(R_A0), MAP);
        log(std::string(name) + " " + f(psp_load_float(reg(R_A1) + 4)));
        guest_regs.f[0] = grounds.empty() ? 0.0f : grounds.front();
        if (grounds.size() > 1) grounds.erase(grounds.begin());
      };
    };
    fake_fn(game::game_sub::collision_probe_a::address, probe("probe"));
    fake_fn(game::game_sub::collision_floor_height_below::address, probe("below"));
    fake_fn(game::game_sub::collision_floor_height_at::address, [this] {
      EXPECT_EQ(reg(R_A2), OBJECT + 64);
      if (floor_found != 0) psp_store_float(reg(R_A1), floor_at);
      reg(R_V0) = floor_found;
    });
    fake_fn(gt::task_effect_impact::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      log("impact " + str(reg(R_A1)) + " " + f(psp_load_float(reg(R_A2))) + " " + f(psp_load_float(reg(R_A2) + 4)) + " " +
          f(psp_load_float(reg(R_A2) + 8)));
    });
    fake_fn(game::game_sub::spawn_class08_at_position::address, [this] {
      log("c08 " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " + f(guest_regs.f[12]) + " y=" +
          f(psp_load_float(reg(R_A0) + 4)));
    });
    fake_fn(game::eboot::sound_effect_request_at::address, [this] {
      log("sound " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " + str(reg(R_T0)) + " " +
          str(reg(R_T1)) + " " + str(reg(R_T3)) + " y=" + f(psp_load_float(reg(R_T2) + 4)) + " " +
          str(psp_load_u32(reg(R_SP))) + str(psp_load_u32(reg(R_SP) + 4)) + str(psp_load_u32(reg(R_SP) + 8)));
    });
    fake_fn(game::eboot::object_sound_flags::address, [this] { reg(R_V0) = 0x61; });
    fake_fn(gt::actor_request_sound::address, [this] {
      log("owner sound " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + hex(reg(R_A3)) + " " + str(reg(R_T0)) + " " +
          hex(reg(R_T1)) + " " + str(reg(R_T2)));
    });
    psp_store_u8(OWNER + 488, 3);
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + 3, 0xFE);
    psp_store_u8(OBJECT + 12, 8);
    psp_store_u32(0x09c01770 + 4, 0x77);  // landing a's record
  }
  void finish(u32 at) {
    psp_store_u32(FINISHES + 4 * kind, at);
    psp_store_u8(OBJECT + 29, 5);
    psp_store_u8(OBJECT + 20, 5);
    update();
  }
  void at_height(f32 y) { psp_store_float(OBJECT + 68, y); }
  f32 ground_left() const { return psp_load_float(SECOND + 36) - 10.0f; }
  bool settled() const { return psp_load_u8(OBJECT + 29) == 0 && psp_load_u8(OBJECT + 20) == 0; }
};

// By depth: above the ground nothing; at or within the limit below it the impact at the ground,
// deeper at the object's own position; then the settle step with the case's record.
TEST_F(LandingTest, LandingByDepth) {
  struct Case {
    u32 entry;
    f32 y, g;
    std::string impact;
  } const cases[] = {
      {LANDING_A, 200.5f, 200.0f, ""},
      {LANDING_A, 200.0f, 200.0f, "impact 0 100 200 300"},
      {LANDING_B, 100.0f, 200.0f, "impact 0 100 200 300"},
      {LANDING_C, 99.5f, 200.0f, "impact 2 100 99.5 300"},
      {DEEP, 0.0f, 200.0f, "impact 0 100 200 300"},
      {DEEP, -0.5f, 200.0f, "impact 2 100 -0.5 300"},
      {LANDING_A, 200.0f, std::numeric_limits<f32>::quiet_NaN(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.impact + " " + f(c.y));
    at_height(c.y);
    grounds = {c.g};
    set_handler(1, 2, 3);
    finish(c.entry);
    Events want = {"probe " + f(c.y)};
    if (!c.impact.empty()) want.push_back(c.impact);
    EXPECT_EQ(take(), want);
    EXPECT_EQ(settled(), !c.impact.empty());
    if (std::isnan(c.g)) continue;
    EXPECT_EQ(ground_left(), c.g);
  }
  EXPECT_EQ(handler(1), 2u);  // the records of b, c and deep are all zero
  at_height(0.0f);
  grounds = {200.0f};
  finish(LANDING_A);
  EXPECT_EQ(handler(1), 0x77u);
}

TEST_F(LandingTest, ShallowAlwaysAtTheGround) {
  at_height(-1000.0f);
  grounds = {200.0f};
  finish(SHALLOW);
  EXPECT_EQ(take(), (Events{"probe -1000", "impact 0 100 200 300"}));
  EXPECT_TRUE(settled());
}

// The hold: the landing stops the object and counts 30 frames to the settle step.
TEST_F(LandingTest, LandingWithHold) {
  for (u32 i = 0; i < 4; ++i) {
    psp_store_float(OBJECT + 160 + 4 * i, 3.3f);  // no zero byte: every byte of x, y, z must go
    psp_store_float(OBJECT + 176 + 4 * i, 3.3f);
  }
  at_height(100.0f);
  grounds = {200.0f};
  finish(HOLD);
  EXPECT_EQ(take(), (Events{"probe 100", "impact 0 100 200 300"}));
  EXPECT_FALSE(settled());
  EXPECT_EQ(psp_load_u8(OBJECT + 272), 1u);
  EXPECT_EQ(psp_load_u16(OBJECT + 282), 30u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(psp_load_float(OBJECT + 160 + 4 * i), 0.0f);
    EXPECT_EQ(psp_load_float(OBJECT + 176 + 4 * i), 0.0f);
  }
  EXPECT_EQ(psp_load_float(OBJECT + 172), 3.3f);
  EXPECT_EQ(psp_load_float(OBJECT + 188), 3.3f);
  for (u32 frame = 29; frame >= 1; --frame) {
    finish(HOLD);
    ASSERT_FALSE(settled()) << frame;
  }
  finish(HOLD);
  EXPECT_TRUE(settled());
  EXPECT_TRUE(take().empty());  // no probe while holding
  psp_store_u8(OBJECT + 272, 2);
  finish(HOLD);
  EXPECT_FALSE(settled());
}

// The first floor polygon at or above the object splashes: two class-8 effects and sound 118 at
// the floor; the settle step on the fourth frame after.
TEST_F(LandingTest, SplashThenSettle) {
  at_height(200.0f);
  floor_found = 1;
  floor_at = 200.0f;
  finish(SPLASH);
  EXPECT_EQ(take(), (Events{"c08 4 0 0 7.5 y=210", "c08 5 0 0 7.5 y=215", "sound 1 118 0 160 8 14 y=215 000"}));
  EXPECT_EQ(psp_load_u8(OBJECT + 275), 1u);
  EXPECT_EQ(ground_left(), 100.0f);  // y - 100
  EXPECT_FALSE(settled());
  for (u32 n = 1; n <= 3; ++n) {
    finish(SPLASH);
    ASSERT_FALSE(settled()) << n;
    EXPECT_EQ(ground_left(), 100.0f);
  }
  finish(SPLASH);
  EXPECT_TRUE(settled());
  EXPECT_TRUE(take().empty());
}

// No floor polygon, or one below the object: the case's own landing.
TEST_F(LandingTest, SplashCasesWithoutAPolygon) {
  at_height(200.0f);
  floor_found = 1;
  floor_at = 199.0f;
  grounds = {250.0f};
  finish(SPLASH);
  EXPECT_EQ(take(), (Events{"probe 200", "impact 0 100 250 300"}));
  EXPECT_TRUE(settled());
  floor_found = 0;
  at_height(100.0f);
  grounds = {250.0f};
  finish(SPLASH);
  EXPECT_EQ(take(), (Events{"probe 100", "impact 2 100 100 300"}));
  // the tracked case: always at the ground, the ground remembered; re-probed from the remembered
  // height when it fell by 500 or more
  psp_store_float(OBJECT + 284, 1000.0f);
  grounds = {500.0f, 600.0f};
  at_height(700.0f);
  finish(SPLASH_TRACKED);
  EXPECT_EQ(take(), (Events{"probe 700", "probe 1000"}));
  EXPECT_EQ(psp_load_float(OBJECT + 284), 600.0f);
  grounds = {500.5f};
  at_height(100.0f);
  finish(SPLASH_TRACKED);
  EXPECT_EQ(take(), (Events{"probe 100", "impact 0 100 500.5 300"}));
  EXPECT_EQ(psp_load_float(OBJECT + 284), 500.5f);
  EXPECT_TRUE(settled());
}

class BounceTest : public LandingTest {
 protected:
  void SetUp() override {
    LandingTest::SetUp();
    fake_fn(game::game_sub::spawn_class14_at_entity_point_b::address, [this] {
      log("spark " + str(reg(R_A0)) + " " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " +
          f(psp_load_float(reg(R_T0) + 4)) + " " + f(guest_regs.f[12]));
    });
    psp_store_u16(0x09c01800 + 2, 0x4000);  // variant 0, second bounce: a quarter turn
    psp_store_u16(0x09c01800 + 4, 0x1234);  // variant 1, first bounce
    psp_store_float(OBJECT + 284, 150.0f);
  }
  void velocity(f32 x, f32 y, f32 z) {
    psp_store_float(OBJECT + 160, x);
    psp_store_float(OBJECT + 164, y);
    psp_store_float(OBJECT + 168, z);
  }
};

TEST_F(BounceTest, BouncesTwiceThenImpacts) {
  at_height(100.0f);
  grounds = {140.0f};  // lower than the remembered ground: this one is remembered
  psp_store_u8(OBJECT + 274, 1);
  velocity(5.0f, -10.0f, 2.5f);
  psp_store_u16(element(0) + 26, 0x10);
  psp_store_u16(element(0) + 22, 0x100);
  randoms = {0xBEEF};
  finish(BOUNCE);
  EXPECT_EQ(take(), (Events{"probe 100", "spark 0 1 30 0 140 1.5", "owner sound 68 4294967294 61 0 " + hex(OBJECT + 64) + " 14"}));
  EXPECT_EQ(psp_load_float(OBJECT + 164), 7.0f);
  EXPECT_NEAR(psp_load_float(OBJECT + 160), 2.0f, 1e-5f);  // (4, 2) turned a quarter
  EXPECT_NEAR(psp_load_float(OBJECT + 168), -4.0f, 1e-5f);
  EXPECT_EQ(psp_load_u32(OBJECT + 148), 0x4000u);
  EXPECT_EQ(psp_load_u16(OBJECT + 102), 0x4000u);
  EXPECT_EQ(psp_load_u16(element(0) + 20), 0xBEEFu);
  EXPECT_EQ(psp_load_u16(element(0) + 22), 0x4100u);
  EXPECT_EQ(psp_load_u8(OBJECT + 274), 2u);
  EXPECT_EQ(psp_load_float(OBJECT + 284), 140.0f);
  EXPECT_FALSE(settled());
  velocity(1.0f, -1.0f, 0.0f);
  grounds = {150.0f};
  finish(BOUNCE);  // the third contact
  EXPECT_EQ(take(), (Events{"probe 100", "impact 0 100 150 300"}));
  EXPECT_TRUE(settled());
  EXPECT_EQ(psp_load_float(OBJECT + 284), 150.0f);
  EXPECT_EQ(psp_load_u8(OBJECT + 274), 2u);
  psp_store_u8(OBJECT + 274, 3);
  finish(BOUNCE);
  EXPECT_TRUE(take().empty());
}

// Rising or resting on the ground, or above it: no bounce; only the spin and the remembered ground.
TEST_F(BounceTest, NoBounceWhileRising) {
  psp_store_u16(element(0) + 26, 0x10);
  for (f32 vy : {0.0f, 2.0f}) {
    psp_store_float(OBJECT + 284, 200.0f);
    at_height(100.0f);
    grounds = {150.0f};
    velocity(5.0f, vy, 0.0f);
    finish(BOUNCE);
    EXPECT_EQ(take(), (Events{"probe 100"}));
    EXPECT_EQ(psp_load_float(OBJECT + 164), vy);
    EXPECT_EQ(psp_load_float(OBJECT + 284), 150.0f);
  }
  EXPECT_EQ(psp_load_u16(element(0) + 20), 0x20u);
  psp_store_u8(OBJECT + 139, 1);
  velocity(5.0f, -10.0f, 0.0f);
  finish(BOUNCE);
  EXPECT_EQ(psp_load_u32(OBJECT + 148), 0x1234u);  // variant 1, bounce 0
}

class OrbitTest : public LandingTest {};

TEST_F(OrbitTest, OnTheSphere) {
  for (u32 i = 0; i < 3; ++i) psp_store_float(OBJECT + 80 + 4 * i, 1000.0f);
  struct Case {
    u32 pitch, yaw;
    f32 x, y, z;
  } const cases[] = {{0, 0, 1000, 1000, 7400}, {0x4000, 0, 1000, -5400, 1000}, {0, 0x4000, 7400, 1000, 1000},
                     {0xFFFFC000, 0, 1000, 7400, 1000}};
  for (u32 entry : {ORBIT_A, ORBIT_B}) {
    for (const Case& c : cases) {
      psp_store_u32(OBJECT + 144, c.pitch);
      psp_store_u32(OBJECT + 148, c.yaw);
      finish(entry);
      EXPECT_NEAR(psp_load_float(OBJECT + 64), c.x, 1e-3f);
      EXPECT_NEAR(psp_load_float(OBJECT + 68), c.y, 1e-3f);
      EXPECT_NEAR(psp_load_float(OBJECT + 72), c.z, 1e-3f);
    }
  }
  EXPECT_TRUE(take().empty());
}

// The ground test every fifth age: within 50 the impact at the ground; sunk deeper with the
// anchor above, where the line from the anchor crosses the ground, re-probed there.
TEST_F(OrbitTest, GroundTest) {
  psp_store_float(element(0) + 8, 0.1f);
  psp_store_u32(OBJECT + 144, 0x4000);  // straight down by 1300 x 0.1
  for (u32 i = 0; i < 3; ++i) psp_store_float(OBJECT + 80 + 4 * i, 0.0f);
  psp_store_float(OBJECT + 84, 200.0f);
  psp_store_float(OBJECT + 88, 5.0f);  // the anchor's z, which the crossing keeps
  psp_store_u16(OBJECT + 194, 0);
  grounds = {0.0f};
  finish(ORBIT_GROUND);  // age 1
  EXPECT_TRUE(take().empty());
  const f32 y = psp_load_float(OBJECT + 68);  // the orbit's height, about 200 - 1300 x 0.1
  EXPECT_NEAR(y, 70.0f, 1e-3f);
  psp_store_u16(OBJECT + 194, 4);
  grounds = {y + 49.0f};
  finish(ORBIT_GROUND);
  const Events got = take();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].substr(0, 9), "impact 0 ");
  EXPECT_EQ(psp_load_float(OBJECT + 284), y + 49.0f);
  psp_store_u16(OBJECT + 194, 9);
  grounds = {y - 50.0f};
  finish(ORBIT_GROUND);
  EXPECT_EQ(take().size(), 1u);  // 50 above: nothing
  psp_store_u16(OBJECT + 194, 14);
  grounds = {y + 60.0f, 123.0f};
  finish(ORBIT_GROUND);
  const Events deep = take();
  ASSERT_EQ(deep.size(), 3u);
  EXPECT_EQ(deep[1], "probe " + f(y + 60.0f));
  EXPECT_NE(deep[2].find(" 123 "), std::string::npos) << deep[2];
  {
    // The impact at the crossing below the anchor (straight down: the anchor's x and z).
    std::istringstream fields(deep[2]);
    std::string word;
    u32 mode = 9;
    f32 x = 1e9f, y = 0.0f, z = 1e9f;
    fields >> word >> mode >> x >> y >> z;
    EXPECT_NEAR(x, 0.0f, 1e-3f) << deep[2];
    EXPECT_NEAR(z, 5.0f, 1e-3f) << deep[2];
  }
  psp_store_float(OBJECT + 84, 300.0f);  // the anchor exactly at the ground: no impact
  psp_store_u16(OBJECT + 194, 19);
  grounds = {300.0f};
  finish(ORBIT_GROUND);
  EXPECT_EQ(take().size(), 1u);
  psp_store_float(OBJECT + 84, y + 60.0f);  // the anchor below the ground: no impact
  psp_store_u16(OBJECT + 194, 19);
  grounds = {y + 60.0f + 1300.0f * 0.1f};
  finish(ORBIT_GROUND);
  EXPECT_EQ(take().size(), 1u);
}

class GroundTest : public LandingTest {};

// Ground pitch: on the ground within 100, else the settle step; the pitch seen from the anchor.
TEST_F(GroundTest, GroundPitch) {
  for (u32 i = 0; i < 3; ++i) psp_store_float(OBJECT + 80 + 4 * i, 0.0f);
  struct Case {
    f32 x, y, g;
    u32 pitch;
    bool settle;
  } const cases[] = {{100, 0, 0, 0, false}, {0, 100, 200, 16384, false}, {100, -100, -100, 57345, false},
                     {100, 0, 100.5f, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    psp_store_float(OBJECT + 64, c.x);
    psp_store_float(OBJECT + 72, 0.0f);
    at_height(c.y);
    grounds = {c.g};
    finish(PITCH);
    EXPECT_EQ(psp_load_float(OBJECT + 68), c.settle ? c.y : c.g);
    EXPECT_EQ(settled(), c.settle);
    EXPECT_EQ(psp_load_u32(OBJECT + 144), c.pitch);
  }
}

// Ground cue in the current area: the sound every fourth age, the effect every second; another
// area cues nothing but still follows the ground.
TEST_F(GroundTest, GroundCue) {
  fake_fn(game::game_sub::spawn_class11_at_position_b::address, [this] {
    log("c11 " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + f(guest_regs.f[12]));
  });
  at_height(200.0f);
  grounds = {250.0f};
  struct Case {
    u32 age;  // before the frame
    Events events;
  } const cases[] = {
      {3, {"below 200", "owner sound 37 4294967294 61 0 " + hex(OBJECT + 64) + " 1", "c11 13 3 1"}},
      {5, {"below 250", "c11 13 3 1"}},
      {6, {"below 250"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    psp_store_u16(OBJECT + 194, c.age);
    guest_regs.f[12] = 9.0f;
    finish(CUE);
    EXPECT_EQ(take(), c.events);
    EXPECT_EQ(psp_load_float(OBJECT + 68), 250.0f);
  }
  psp_store_u16(OBJECT + 24, 6);
  psp_store_u16(OBJECT + 194, 3);
  at_height(200.0f);
  finish(CUE);
  EXPECT_EQ(take(), (Events{"below 200"}));
  EXPECT_EQ(psp_load_float(OBJECT + 68), 250.0f);
  at_height(100.0f);
  finish(CUE);
  EXPECT_TRUE(settled());
  EXPECT_EQ(psp_load_float(OBJECT + 68), 100.0f);
}

// Floor trail by age: codes 5, then 7 or 8 from age 4, then 6 from age 8, every third age.
TEST_F(GroundTest, FloorTrail) {
  fake_fn(game::game_sub::managed_object_spawn_class_c::address, [this] {
    log("c " + hex(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " y=" + f(psp_load_float(reg(R_A0) + 4)));
  });
  fake_fn(game::game_sub::spawn_class1c_at_position::address, [this] {
    log("cb " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + f(guest_regs.f[12]));
  });
  psp_store_u32(OBJECT + 148, 0x12345);
  grounds = {40.0f};
  randoms = {1, 2};
  struct Case {
    u32 age;
    Events events;
  } const cases[] = {
      {2, {"below 200", "c 2345 5 3 y=40"}},
      {4, {}},
      {5, {"below 200", "c 2345 5 3 y=40", "c 2345 8 3 y=40"}},
      {8, {"below 200", "c 2345 5 3 y=40", "c 2345 7 3 y=40", "cb 6 3 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    psp_store_u16(OBJECT + 194, c.age);
    finish(TRAIL);
    EXPECT_EQ(take(), c.events);
  }
}

}  // namespace
