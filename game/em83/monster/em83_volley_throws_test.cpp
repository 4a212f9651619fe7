// The em83 leap-and-volley, fall and throw actions.
#include "game/em83/monster/em83_handler_test_fixture.h"

#include <cmath>

#include "game_records/eboot/globals.h"
#include "game_records/em83/em83_monster.h"

namespace {

using namespace em83_test;
namespace em = game::em83;
namespace eb = game::eboot;
namespace gt = game::game_task;

// A guest address that only has to be recognisable: SetUp stores it as the object manager pointer,
// and the spawn fakes require it back in a0.
constexpr u32 MANAGER = 0x08E00000;

// Handlers run against fakes that append to one log, so each test checks which calls were made,
// their arguments and their order. The move fake also changes the actor's height, which is what
// lets a single call cross a landing height.
class Em83VolleyTest : public Em83HandlerTest {
 protected:
  void SetUp() override {
    Em83HandlerTest::SetUp();
    fake_common();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    log_fn(eb::actor_clear_velocity_acceleration::address, "clear_va", 0);
    log_fn(em::em83_effect_burst_spawn::address, "burst", 1);
    log_fn(em::em83_spawn_class46_object::address, "obj46", 0);
    log_fn(gt::actor_turn_toward_target::address, "turn_to", 2);
    fake_fn(em::em83_flag20_or_away_test::address, [this] {
      log.push_back("test(" + arg(reg(R_A1)) + ")");
      reg(R_V0) = surface_bit;
    });
    // Position takes the old lift before acceleration changes it, so a test's next height is
    // simply y plus lift: 5 with lift -5 gives 0, whatever the acceleration.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + EM83_MONSTER_MOVE_ANGLES);
      // The handler must have put the actor's current yaw in the middle move angle before it
      // moves.
      EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 4), psp_load_u32(MONSTER + GAME_ACTOR_YAW));
      set(GAME_ACTOR_POSITION_Y, get(GAME_ACTOR_POSITION_Y) + get(GAME_ACTOR_LIFT_A));
      set(GAME_ACTOR_LIFT_A, get(GAME_ACTOR_LIFT_A) + get(GAME_ACTOR_ACCELERATION + 4));
      log.push_back("move");
    });
    const std::pair<u32, const char*> spawns[] = {{gt::spawn_task_object_08::address, "shot8"},
                                                  {gt::spawn_task_object_09::address, "shot9"}};
    for (const auto& s : spawns) {
      const std::string name = s.second;
      // The name is captured by value because the loop's string is gone by the time a handler
      // calls the fake.
      fake_fn(s.first, [this, name] {
        EXPECT_EQ(reg(R_A0), MANAGER);
        EXPECT_EQ(reg(R_A1), MONSTER);
        // The shot9 spawn takes one argument more than shot8, in t3, so only its entry shows a
        // sixth value.
        log.push_back(name + "(" + arg(reg(R_A2)) + "," + arg(reg(R_A3)) + "," + arg(reg(R_T0)) + "," + arg(reg(R_T1)) +
                      "," + arg(reg(R_T2)) + (name == "shot9" ? "," + arg(reg(R_T3)) : "") + ")");
      });
    }
    // True from the asked frame onwards: with frame at 78, every threshold up to 78 counts as
    // reached.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = guest_regs.f[12] <= frame ? 1 : 0;
    });
    // Matches one exact frame instead of a range, so a case picks the single event it wants to
    // fire; the default of -1 is there to match none.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = guest_regs.f[12] == window ? 1 : 0;
    });
    set(GAME_ACTOR_REFERENCE_HEIGHT, 0.0f);
    set(GAME_ACTOR_GROUND_HEIGHT, -500.0f);
  }
  f32 get(u32 off) { return psp_load_float(MONSTER + off); }
  void set(u32 off, f32 v) { psp_store_float(MONSTER + off, v); }
  // As the tests below show, this byte is 2 above the reference height, 4 once at the surface or
  // under it, and 0 at the ground height.
  u32 posture() { return psp_load_u8(MONSTER + GAME_ACTOR_GROUND); }
  // What the faked surface test returns. With 1 a fall ends at the reference height; with 0 it
  // carries on down to the ground height.
  u32 surface_bit = 1;
  f32 frame = 0.0f, window = -1.0f;
};

TEST_F(Em83VolleyTest, LeapRisesAndTurnsToFall) {
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  // Non-zero values in the outer two angles make the handler's clearing of them visible.
  psp_store_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES, 5);
  psp_store_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 8, 5);
  EXPECT_EQ(run_at(em::em83_leap_volley_action::address, 0, 1), (Log{"stance(4,0)", "motion(104,0,0)", "clear_va()"}));
  EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 8), 0u);
  EXPECT_EQ(get(GAME_ACTOR_LIFT_A), 150.0f);
  // Only bit 1 is cleared: 0xFF becomes 0xFD.
  EXPECT_EQ(collision(), 0xFDu);
  set(GAME_ACTOR_POSITION_Y, -200.0f);
  EXPECT_EQ(run_at(em::em83_leap_volley_action::address, 1, 1), Log{"move"});  // -50
  // The second move crosses the reference height of 0, which starts the next motion and step 2.
  EXPECT_EQ(run_at(em::em83_leap_volley_action::address, 1, 1), (Log{"move", "motion(146,0,0)"}));  // 100
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(get(GAME_ACTOR_ACCELERATION + 4), -10.0f);
  EXPECT_EQ(posture(), 2u);
  set(GAME_ACTOR_POSITION_Y, std::nanf(""));
  // NaN stays NaN through the move and compares false with any height, so the leap remains in step
  // 1.
  EXPECT_EQ(run_at(em::em83_leap_volley_action::address, 1, 1), Log{"move"});
  EXPECT_EQ(step(), 1u);
}

TEST_F(Em83VolleyTest, VolleyOnTheWayDown) {
  struct Case {
    u32 v, seed;
    u32 pitch, right, left;
  };
  // The seed alters only the pitch: seeds 0 and 7 share their side angles. Each right and left
  // pair mirrors about zero on a 65536-unit turn, to within a unit: 59165 - 65536 = -6371 against
  // 6372.
  const Case cases[] = {{0, 0, 50973, 6372, 59165}, {0, 7, 51520, 6372, 59165},
                        {1, 4, 51884, 4551, 60986}, {2, 1, 53886, 4551, 60986}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, c.seed);
    // Set again on each pass because the landing rewrites the yaw; it is above 16 bits to show the
    // wrap.
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x00012000);
    set(GAME_ACTOR_POSITION_Y, 20.0f);
    set(GAME_ACTOR_LIFT_A, 10.0f);  // still rising: no landing even at the surface
    set(GAME_ACTOR_ACCELERATION + 4, -10.0f);
    set(GAME_ACTOR_REFERENCE_HEIGHT, 30.0f);
    // The move reaches 20 + 10 = 30, exactly the reference height, while lift goes from 10 to 0
    // and is never negative, so step 2 goes on.
    EXPECT_EQ(run_at(em::em83_leap_volley_action::address, 2, c.v), Log{"move"});
    EXPECT_EQ(step(), 2u);
    set(GAME_ACTOR_REFERENCE_HEIGHT, 0.0f);
    set(GAME_ACTOR_POSITION_Y, 5.0f);
    set(GAME_ACTOR_LIFT_A, -5.0f);  // lands at exactly 0.0
    const std::string p = std::to_string(c.pitch);
    EXPECT_EQ(run_at(em::em83_leap_volley_action::address, 2, c.v),
              (Log{"move", "burst(0)", "shot8(1,36,0," + p + ",0)", "shot8(1,36,0," + p + "," + std::to_string(c.right) + ")",
                   "shot8(1,36,0," + p + "," + std::to_string(c.left) + ")", "motion(160,0,0)"}));
    EXPECT_EQ(step(), 3u);
    // Landing turns the actor by half a turn and keeps 16 bits: 0x12000 + 0x8000 = 0x1A000, stored
    // as 0xA000.
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0xA000u);
    EXPECT_EQ(posture(), 4u);
  }
  // Step 3 waits while the motion runs and ends the action only once it has stopped.
  running(true);
  EXPECT_EQ(run_at(em::em83_leap_volley_action::address, 3, 0), Log{});
  running(false);
  EXPECT_EQ(run_at(em::em83_leap_volley_action::address, 3, 0), Log{"end4(0)"});
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(run_at(em::em83_leap_volley_action::address, 4, 0), Log{});
}

TEST_F(Em83VolleyTest, FallsToTheSurfaceOrTheSunkenHeight) {
  // The flag tells whether the handler writes 2 to the gauge event byte on its first step; the
  // moves that follow are expected to be the same.
  const std::pair<u32, bool> handlers[] = {{em::em83_fall_action_a::address, false},
                                           {em::em83_fall_action_b::address, true}};
  for (const auto& h : handlers) {
    SCOPED_TRACE(h.second);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    set(GAME_ACTOR_LIFT_A, 7.0f);
    EXPECT_EQ(run_at(h.first, 0), (Log{"begin()", "motion(126,0,0)", "stance(2,0)"}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), h.second ? 2u : 0u);
    EXPECT_EQ(get(GAME_ACTOR_ACCELERATION), 0.0f);
    EXPECT_EQ(get(GAME_ACTOR_ACCELERATION + 4), -10.0f);
    EXPECT_EQ(get(GAME_ACTOR_LIFT_A), 7.0f);  // the velocity left as it was
    // The surface bit set: through the surface only.
    surface_bit = 1;
    set(GAME_ACTOR_POSITION_Y, 50.0f);
    set(GAME_ACTOR_LIFT_A, -10.0f);
    // 50 - 10 = 40 is still above the reference height, so nothing ends.
    EXPECT_EQ(run_at(h.first, 1), (Log{"move", "test(1)"}));
    EXPECT_EQ(posture(), 2u);
  }
}

TEST_F(Em83VolleyTest, FallLandingRules) {
  set(GAME_ACTOR_ACCELERATION + 4, 0.0f);
  set(GAME_ACTOR_LIFT_A, -10.0f);
  surface_bit = 1;
  set(GAME_ACTOR_POSITION_Y, 15.0f);
  EXPECT_EQ(run_at(em::em83_fall_action_a::address, 1), (Log{"move", "test(1)"}));  // 5: above
  set(GAME_ACTOR_POSITION_Y, 10.0f);
  // The fall needs a height strictly below the reference, unlike the leap, which lands at exactly
  // 0.
  EXPECT_EQ(run_at(em::em83_fall_action_a::address, 1), (Log{"move", "test(1)"}));  // exactly 0: not below
  EXPECT_EQ(posture(), 2u);
  set(GAME_ACTOR_POSITION_Y, 5.0f);
  EXPECT_EQ(posture(), 2u);
  // 5 - 10 = -5 is below, so the height is snapped back to 0 and the action ends without the
  // handler advancing its step.
  EXPECT_EQ(run_at(em::em83_fall_action_a::address, 1), (Log{"move", "test(1)", "end4(0)"}));  // -5
  EXPECT_EQ(get(GAME_ACTOR_POSITION_Y), 0.0f);
  EXPECT_EQ(posture(), 4u);
  EXPECT_EQ(step(), 1u);
  set(GAME_ACTOR_POSITION_Y, -600.0f);  // the bit set: never ends at the sunken height
  EXPECT_EQ(run_at(em::em83_fall_action_a::address, 1), (Log{"move", "test(1)", "end4(0)"}));
  surface_bit = 0;
  set(GAME_ACTOR_POSITION_Y, -100.0f);
  // With the bit clear, -110 passes the surface: the posture becomes 4 but the fall continues.
  EXPECT_EQ(run_at(em::em83_fall_action_a::address, 1), (Log{"move", "test(1)"}));
  EXPECT_EQ(posture(), 4u);
  set(GAME_ACTOR_POSITION_Y, -495.0f);
  // -495 - 10 = -505 is under the ground height of -500, so the actor is snapped to it and step 2
  // begins.
  EXPECT_EQ(run_at(em::em83_fall_action_a::address, 1), (Log{"move", "test(1)", "vchange(4,16,3)"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(get(GAME_ACTOR_POSITION_Y), -500.0f);
  EXPECT_EQ(posture(), 0u);
  set(GAME_ACTOR_POSITION_Y, -700.0f);
  // A posture of 3 is a marker: it must survive the uncontrolled call, which does nothing, and
  // turn to 0 in the controlled one, which repeats the ground landing.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 3);
  controlled(0);
  EXPECT_EQ(run_at(em::em83_fall_action_a::address, 2), Log{});
  EXPECT_EQ(posture(), 3u);
  controlled(1);
  EXPECT_EQ(run_at(em::em83_fall_action_a::address, 2), Log{"vchange(4,16,3)"});
  EXPECT_EQ(get(GAME_ACTOR_POSITION_Y), -500.0f);
  EXPECT_EQ(posture(), 0u);
  set(GAME_ACTOR_POSITION_Y, std::nanf(""));
  // A NaN height is not above the surface, so the posture becomes 4, yet neither landing
  // comparison holds and nothing ends.
  EXPECT_EQ(run_at(em::em83_fall_action_a::address, 1), (Log{"move", "test(1)"}));
  EXPECT_EQ(posture(), 4u);
  EXPECT_EQ(run_at(em::em83_fall_action_a::address, 3), Log{});
}

TEST_F(Em83VolleyTest, ThrowA) {
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  EXPECT_EQ(run_at(em::em83_throw_action_a::address, 0, 1), (Log{"stance(0,0)", "motion(47,0,0)"}));
  EXPECT_EQ(collision(), 0xFDu);
  struct Case {
    u32 a1, a2;
    f32 frame, window;
    bool ended;
    Log want;
  };
  // Turning happens at frame 10 but has stopped by 42. The shot's last argument is a1 read as a
  // signed 16-bit value: 0x101 gives 257 and 0xFFFF gives -1. Its angle is 1092 with a2 at 0 and
  // 6372 with a2 at 5.
  const Case cases[] = {
      {1, 0, 10.0f, -1.0f, false, {"turn_to(173,1)"}},
      {1, 0, 42.0f, -1.0f, false, {}},
      {0x101, 0, 78.0f, 78.0f, false, {"shot9(34,38,0,1092,0,257)", "obj46()"}},
      {0xFFFF, 5, 78.0f, 78.0f, true, {"shot9(34,38,0,6372,0,-1)", "obj46()", "end(0)"}},
      {0, 0x10000, 90.0f, -1.0f, true, {"end(0)"}},
  };
  for (const Case& c : cases) {
    frame = c.frame;
    window = c.window;
    running(!c.ended);
    reg(R_A2) = c.a2;
    log.clear();
    // This loop sets the step and registers itself instead of using run_at, since the cases also
    // need a value in a2.
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 1);
    reg(R_A0) = MONSTER;
    reg(R_A1) = c.a1;
    call(em::em83_throw_action_a::address);
    EXPECT_EQ(log, c.want) << c.frame;
    EXPECT_EQ(step(), c.ended ? 2u : 1u);
  }
  EXPECT_EQ(run_at(em::em83_throw_action_a::address, 2), Log{});
}

TEST_F(Em83VolleyTest, ThrowB) {
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  EXPECT_EQ(run_at(em::em83_throw_action_b::address, 0, 1), (Log{"motion(145,0,0)", "stance(4,0)"}));
  EXPECT_EQ(collision(), 0xFDu);
  struct Case {
    f32 frame, window;
    bool ended;
    Log want;
  };
  // Events fire at frames 30, 58 and 100. The turn seen at 30 is over by 40, and the last burst
  // comes before the end call when both fall in the same step.
  const Case cases[] = {
      {30.0f, 30.0f, false, {"turn_to(182,1)", "burst(0)"}},
      {40.0f, -1.0f, false, {}},
      {58.0f, 58.0f, false, {"shot9(34,38,0,5461,0,1)", "obj46()"}},
      {100.0f, 100.0f, true, {"burst(0)", "end4(0)"}},
  };
  for (const Case& c : cases) {
    frame = c.frame;
    window = c.window;
    running(!c.ended);
    EXPECT_EQ(run_at(em::em83_throw_action_b::address, 1, 1), c.want) << c.frame;
    EXPECT_EQ(step(), c.ended ? 2u : 1u);
  }
  EXPECT_EQ(run_at(em::em83_throw_action_b::address, 2, 1), Log{});
}

}  // namespace
