// The em83 leap onto the target point through its step table: the launch, flight, landing with
// its cost in hit points (or death), lying and getting up.
#include "game/em83/monster/em83_handler_test_fixture.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game_records/em83/em83_monster.h"
#include "game_records/em83/globals.h"

namespace {

using namespace em83_test;
namespace em = game::em83;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Listed in step order, because the handler jumps through the word at EM83_LEAP_TO_TARGET_STEPS +
// 4 * step. Swapping two entries would run the wrong step. The eight entries match the handler's
// bound, so steps 0 to 7 are the ones that dispatch.
constexpr u32 STEPS[] = {em::psp_func_09D2464C::address, em::psp_func_09D247A4::address, em::psp_func_09D247F8::address,
                         em::psp_func_09D24870::address, em::psp_func_09D24914::address, em::psp_func_09D24934::address,
                         em::psp_func_09D2496C::address, em::psp_func_09D249A4::address};
constexpr u32 KIND = 83;

// Runs the handler one step at a time with its callees replaced by fakes that append to the log. A
// test then checks two things: the calls in their order, and what the handler itself wrote into
// the monster's memory.
class Em83LeapToTargetTest : public Em83HandlerTest {
 protected:
  void SetUp() override {
    Em83HandlerTest::SetUp();
    fake_common();
    // The handler reads its jump targets from memory, so the table has to be in place before the
    // first run of a step below 8.
    for (u32 k = 0; k < 8; ++k) psp_store_u32(EM83_LEAP_TO_TARGET_STEPS + 4 * k, STEPS[k]);
    log_fn(eb::actor_clear_velocity_acceleration::address, "clear_va", 0);
    log_fn(em::em83_effect_burst_spawn::address, "burst", 1);
    log_fn(gt::actor_set_status::address, "status", 2);
    log_fn(gt::actor_hp_percent_bracket::address, "bracket", 1);
    fake_fn(gt::actor_emit_object_and_sound::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), 0u);
      log.push_back("emit");
    });
    // The result is deliberately wider than 16 bits, so that the handler's mask shows: 0x7654321
    // has to be stored as 0x4321.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
      log.push_back("yaw");
      reg(R_V0) = 0x7654321;
    });
    // Models the height only: the lift is added to the height first, and the acceleration to the
    // lift afterwards. The flight test's numbers depend on that order, and the sideways position
    // never changes here.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + EM83_MONSTER_MOVE_ANGLES);
      // Checked inside the call, since the yaw must already be in the middle move angle when the
      // mover reads it.
      EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 4), psp_load_u32(MONSTER + GAME_ACTOR_YAW));
      set(GAME_ACTOR_POSITION_Y, get(GAME_ACTOR_POSITION_Y) + get(GAME_ACTOR_LIFT_A));
      set(GAME_ACTOR_LIFT_A, get(GAME_ACTOR_LIFT_A) + get(GAME_ACTOR_ACCELERATION + 4));
      log.push_back("move");
    });
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, KIND);
    // The handler picks the record by the kind byte and sign-extends this halfword, so a negative
    // value tells sign extension from zero extension.
    psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + 328, 0xFFF0);  // -16
    set(GAME_ACTOR_REFERENCE_HEIGHT, 0.0f);
    set(GAME_ACTOR_GROUND_HEIGHT, -500.0f);
  }
  f32 get(u32 off) { return psp_load_float(MONSTER + off); }
  void set(u32 off, f32 v) { psp_store_float(MONSTER + off, v); }
  u32 hp() { return psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS); }
};

// The fields that the launch clears or masks start out nonzero, so a missing store would show.
TEST_F(Em83LeapToTargetTest, LaunchOntoTheTarget) {
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0x1C1);
  psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 9);
  psp_store_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES, 5);
  psp_store_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 8, 5);
  set(GAME_ACTOR_POSITION, 100.0f);
  set(GAME_ACTOR_POSITION_Y, -500.0f);
  set(GAME_ACTOR_POSITION_Z, 200.0f);
  set(GAME_ACTOR_TARGET_POINT, 400.0f);       // 300 across
  set(GAME_ACTOR_TARGET_POINT + 4, -440.0f);  // 60 above
  set(GAME_ACTOR_TARGET_POINT + 8, 600.0f);   // 400 along: 500 away on the ground
  EXPECT_EQ(run_at(em::em83_leap_to_target_action::address, 0),
            (Log{"b975(3)", "stance(4,0)", "clear_va()", "motion(126,0,0)", "yaw", "status(1,-16)", "begin()"}));
  EXPECT_EQ(step(), 1u);
  // Only the bit of value 2 is cleared, 0xFF to 0xFD; the motion flags likewise lose just 0x40,
  // from 0x1C1 to 0x181.
  EXPECT_EQ(collision(), 0xFDu);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x4321u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS), 0x181u);
  EXPECT_EQ(timer(), 30u);
  EXPECT_EQ(get(GAME_ACTOR_ACCELERATION + 4), -10.0f);
  // 60 up over 30 frames gives 2 per frame, and minus half of 30 * -10 adds 150, which makes 152.
  EXPECT_FLOAT_EQ(get(GAME_ACTOR_LIFT_A), 152.0f);
  // The height difference of 60 is left out: the root of 300 * 300 + 400 * 400 is 500, spread over
  // 30 frames.
  EXPECT_FLOAT_EQ(get(GAME_ACTOR_FORWARD_SPEED), 500.0f / 30.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 8), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 0u);
}

// Each run moves first and compares afterwards, so the heights and lifts set here are those before
// the move.
TEST_F(Em83LeapToTargetTest, FlightAndLanding) {
  set(GAME_ACTOR_POSITION_Y, -110.0f);
  set(GAME_ACTOR_LIFT_A, 60.0f);
  set(GAME_ACTOR_ACCELERATION + 4, -10.0f);
  EXPECT_EQ(run_at(em::em83_leap_to_target_action::address, 1), (Log{"b975(3)", "move"}));  // -50
  EXPECT_EQ(step(), 1u);
  // -50 + 50 reaches the reference height exactly, and the comparison includes equality.
  EXPECT_EQ(run_at(em::em83_leap_to_target_action::address, 1), (Log{"b975(3)", "move", "burst(0)"}));  // exactly 0
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  set(GAME_ACTOR_POSITION_Y, -600.0f);  // still rising: no landing
  set(GAME_ACTOR_LIFT_A, 10.0f);
  // The move leaves the height at -590 and the lift at 0. That is below the sunken height, but the
  // landing needs a lift strictly under 0.
  EXPECT_EQ(run_at(em::em83_leap_to_target_action::address, 2), (Log{"b975(3)", "move"}));
  EXPECT_EQ(step(), 2u);
  set(GAME_ACTOR_POSITION_Y, -495.0f);
  set(GAME_ACTOR_LIFT_A, -5.0f);  // exactly at the sunken height: not below
  EXPECT_EQ(run_at(em::em83_leap_to_target_action::address, 2), (Log{"b975(3)", "move"}));
  // The lift is now -15, so the height falls from -500 to -515, passes the strict comparison and
  // is put back to -500.
  EXPECT_EQ(run_at(em::em83_leap_to_target_action::address, 2), (Log{"b975(3)", "move", "motion(121,0,0)"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(get(GAME_ACTOR_POSITION_Y), -500.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
}

// Death needs both the permit and a remainder below 1 read as signed: 100 leaves 0 and dies, 101
// leaves 1 and lives. Without the permit the monster goes on to lie down even at zero or below,
// and the negative remainder stays in the halfword.
TEST_F(Em83LeapToTargetTest, ImpactCostsHitPoints) {
  struct Case {
    u32 permit, hp, after;
    bool dies;
  };
  const Case cases[] = {{1, 150, 50, false}, {1, 100, 0, true}, {1, 101, 1, false}, {1, 30, 0, true},
                        {0, 100, 0, false},  {0, 30, 0xFFBA, false}};  // -70 without a floor
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    controlled(c.permit);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, c.hp);
    running(true);
    // While the motion still runs, the step returns before the cost is taken, so the hit points
    // are charged in the second run only.
    EXPECT_EQ(run_at(em::em83_leap_to_target_action::address, 3), Log{"b975(3)"});
    running(false);
    // A marker value: surviving overwrites it with 300, while the death branch leaves the timer
    // alone.
    set_timer(7);
    Log want{"b975(3)", "emit"};
    want.push_back(c.dies ? "vchange(5,3,3)" : "motion(75,0,0)");
    EXPECT_EQ(run_at(em::em83_leap_to_target_action::address, 3), want);
    EXPECT_EQ(hp(), c.after);
    EXPECT_EQ(step(), c.dies ? 99u : 4u);
    EXPECT_EQ(timer(), c.dies ? 7u : 300u);
  }
  // Steps 99 and 8 are both at or past the bound, so the handler returns after its opening call
  // without reading the table.
  EXPECT_EQ(run_at(em::em83_leap_to_target_action::address, 99), Log{"b975(3)"});
  EXPECT_EQ(run_at(em::em83_leap_to_target_action::address, 8), Log{"b975(3)"});
}

TEST_F(Em83LeapToTargetTest, LyingAndGettingUp) {
  set_timer(300);
  psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 4);
  u32 frames = 0;
  // The cap of 400 ends the loop if the count never runs out; the frame check below then fails.
  while (step() == 4 && frames < 400) {
    run_at(em::em83_leap_to_target_action::address, 4);
    ++frames;
    if (step() == 4) psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 4);
  }
  EXPECT_EQ(frames, 300u);
  EXPECT_EQ(step(), 5u);
  const char* next[] = {"motion(128,0,0)", "motion(124,0,0)"};
  // Each getting-up step waits for its motion to end, then starts the next one and advances by
  // one.
  for (u32 s = 5; s <= 6; ++s) {
    running(true);
    EXPECT_EQ(run_at(em::em83_leap_to_target_action::address, s), Log{"b975(3)"});
    running(false);
    EXPECT_EQ(run_at(em::em83_leap_to_target_action::address, s), (Log{"b975(3)", next[s - 5]}));
    EXPECT_EQ(step(), s + 1);
  }
  // Read as signed this is -2, the value the bracket call must receive.
  psp_store_u16(MONSTER + GAME_ACTOR_HP_BRACKET, 0xFFFE);
  running(true);
  EXPECT_EQ(run_at(em::em83_leap_to_target_action::address, 7), Log{"b975(3)"});
  running(false);
  EXPECT_EQ(run_at(em::em83_leap_to_target_action::address, 7), (Log{"b975(3)", "bracket(-2)", "end(0)"}));
  // Step 8 lies past the table, so a further run would do no more than the opening call.
  EXPECT_EQ(step(), 8u);
}

}  // namespace
