// The em83 surface jump family: the step tables, the rise, fall, settling, hold with its effects,
// and the change at the end.
#include "game/em83/monster/em83_handler_test_fixture.h"

#include <cmath>

#include "game_records/em83/em83_monster.h"
#include "game_records/em83/globals.h"

namespace {

using namespace em83_test;
namespace em = game::em83;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Runs five jump handlers, variants a to e, one step at a time against a monster record in guest
// memory. The fixture writes the step tables of a, b, d and e, and replaces the called functions
// with fakes that append to a log; the two mover fakes also change the height, so a flight plays
// out in numbers. Each test sets height, lift or timer, calls a handler at a chosen step, compares
// the whole log, and so the order of calls, and then reads back the fields. Height, lift and timer
// carry over from one call to the next, so the calls inside a test must keep their order.
constexpr u32 D_STEPS[] = {em::psp_func_09D21F64::address, em::psp_func_09D21FC4::address,
                           em::psp_func_09D22028::address, em::psp_func_09D22090::address,
                           em::psp_func_09D220FC::address, em::psp_func_09D221AC::address};
// Variant e has seven steps where the other tables have six, so its hold is step 5 and its change
// step 6, one later than in d.
constexpr u32 E_STEPS[] = {em::psp_func_09D22294::address, em::psp_func_09D222EC::address,
                           em::psp_func_09D22300::address, em::psp_func_09D22354::address,
                           em::psp_func_09D22398::address, em::psp_func_09D22408::address,
                           em::psp_func_09D224AC::address};

// The order of the entries is the step number: 0 take-off, 1 rise, 2 fall, 3 settling, 4 hold, 5
// change.
constexpr u32 A_STEPS[] = {em::psp_func_09D24DA4::address, em::psp_func_09D24E04::address,
                           em::psp_func_09D24E58::address, em::psp_func_09D24EAC::address,
                           em::psp_func_09D24F20::address, em::psp_func_09D24F6C::address};
constexpr u32 B_STEPS[] = {em::psp_func_09D251AC::address, em::psp_func_09D25214::address,
                           em::psp_func_09D25268::address, em::psp_func_09D252AC::address,
                           em::psp_func_09D25328::address, em::psp_func_09D253D4::address};

// Fixture for the whole family. The surface lies at height 0 because SetUp stores 0 as the
// reference height, so the sign of the height tells above from below.
class Em83SurfaceJumpTest : public Em83HandlerTest {
 protected:
  void SetUp() override {
    Em83HandlerTest::SetUp();
    fake_common();
    // The loop bounds repeat the array lengths by hand, 6, 7, 6 and 6. A step added to an array
    // needs its bound raised too, or its address never reaches guest memory.
    for (u32 k = 0; k < 6; ++k) psp_store_u32(EM83_SURFACE_JUMP_D_STEPS + 4 * k, D_STEPS[k]);
    for (u32 k = 0; k < 7; ++k) psp_store_u32(EM83_SURFACE_JUMP_E_STEPS + 4 * k, E_STEPS[k]);
    for (u32 k = 0; k < 6; ++k) psp_store_u32(EM83_SURFACE_JUMP_A_STEPS + 4 * k, A_STEPS[k]);
    for (u32 k = 0; k < 6; ++k) psp_store_u32(EM83_SURFACE_JUMP_B_STEPS + 4 * k, B_STEPS[k]);
    // The last argument is how many call arguments go into the log entry: 1 gives "periodic(2)", 0
    // gives "clear_va()".
    log_fn(gt::kind_scaled_behaviour_call::address, "periodic", 1);
    // Answers with surface_bit in v0, which lets the variant c test choose the branch its step 3
    // takes. The logged value is a1.
    fake_fn(em::em83_flag20_or_away_test::address, [this] {
      log.push_back("test(" + arg(reg(R_A1)) + ")");
      reg(R_V0) = surface_bit;
    });
    log_fn(eb::actor_clear_velocity_acceleration::address, "clear_va", 0);
    log_fn(em::em83_effect_burst_spawn::address, "burst", 1);
    // One fake body serves both movers; they differ only in whether the lift changes after the
    // move.
    const std::pair<u32, const char*> movers[] = {{gt::actor_move_by_velocity::address, "move"},
                                                  {gt::actor_move_and_accelerate::address, "move_acc"}};
    for (const auto& mv : movers) {
      const std::string name = mv.second;
      // Worked out here and captured by value, since the fake runs long after the loop variable is
      // gone.
      const bool acc = mv.first == gt::actor_move_and_accelerate::address;
      fake_fn(mv.first, [this, name, acc] {
        EXPECT_EQ(reg(R_A0), MONSTER);
        EXPECT_EQ(reg(R_A1), MONSTER + EM83_MONSTER_MOVE_ANGLES);
        // The middle angle word has to equal the yaw stored in SetUp by the time a mover is
        // called, so a move made with a stale heading fails here.
        EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 4), 0x1357u);
        set(GAME_ACTOR_POSITION_Y, get(GAME_ACTOR_POSITION_Y) + get(GAME_ACTOR_LIFT_A));
        // The height takes the old lift first and the lift changes afterwards. From height 20 with
        // lift -10 and acceleration -2.75, the first call gives 10 and lift -12.75, the second
        // -2.75. Swapping the two lines would shift the expected heights in the flight tests.
        if (acc) set(GAME_ACTOR_LIFT_A, get(GAME_ACTOR_LIFT_A) + get(GAME_ACTOR_ACCELERATION + 4));
        log.push_back(name);
      });
    }
    // Checks the fixed arguments of the effect call: a1 34, 1.6 in f12 and the offset (-150, 50,
    // 200) that a2 points to.
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 34u);
      EXPECT_EQ(guest_regs.f[12], 1.6f);
      EXPECT_EQ(psp_load_float(reg(R_A2)), -150.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 50.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 8), 200.0f);
      // Logs where the offset vector lies on the caller's stack, less 16 bytes. A vector at sp +
      // 32 prints as sp+16 and one at sp + 16 as sp+0, which tells the hold step's slot from the
      // change step's.
      log.push_back("puff(sp+" + std::to_string(reg(R_A2) - reg(R_SP) - 16 - 0) + ")");
    });
    // An arbitrary yaw that the mover fakes look for in the move angles.
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1357);
    set(GAME_ACTOR_REFERENCE_HEIGHT, 0.0f);
  }
  f32 get(u32 off) { return psp_load_float(MONSTER + off); }
  void set(u32 off, f32 v) { psp_store_float(MONSTER + off, v); }
  // The tests expect 2 here after the rise has passed the surface and 4 once the fall has reached
  // it.
  u32 posture() { return psp_load_u8(MONSTER + GAME_ACTOR_GROUND); }
  // The byte the file's notes call +1206. In b, d and e the hold expects 2 or follows a step that
  // stored 2, and the change puts it back to 0.
  u32 gauge() { return psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT); }
  // Variant c's step 3 moves or ends at the surface while this is 1, and sinks towards the ground
  // height while it is 0.
  u32 surface_bit = 1;
};

// Step 0 of d and e makes the same calls and stores the same lift and acceleration; the gauge byte
// is where they part.
TEST_F(Em83SurfaceJumpTest, TakeOff) {
  // The second number is the gauge byte expected afterwards: d stores 2, while e leaves the 9
  // written before the call.
  const std::pair<u32, u32> handlers[] = {{em::em83_surface_jump_action_d::address, 2},
                                          {em::em83_surface_jump_action_e::address, 9}};
  for (const auto& h : handlers) {
    // The fields are filled with wrong values first, so that a store the handler leaves out shows
    // up. With all eight low bits set, clearing bit 1 alone gives 0xFF & ~2 = 0xFD.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 9);
    psp_store_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES, 5);
    psp_store_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 8, 5);
    EXPECT_EQ(run_at(h.first, 0), (Log{"b975(2)", "begin()", "motion(126,0,0)", "clear_va()"}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(collision(), 0xFDu);
    EXPECT_EQ(get(GAME_ACTOR_LIFT_A), 60.0f);
    EXPECT_EQ(get(GAME_ACTOR_ACCELERATION + 4), -2.75f);
    EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 8), 0u);
    EXPECT_EQ(gauge(), h.second);
  }
}

// A step number equal to the table length is the first one refused: 6 for d, 7 for e. No step
// function runs, so the log holds just the b975 entry made before the table is consulted.
TEST_F(Em83SurfaceJumpTest, StepPastTheTableOnlyStoresTheByte) {
  EXPECT_EQ(run_at(em::em83_surface_jump_action_d::address, 6), Log{"b975(2)"});
  EXPECT_EQ(run_at(em::em83_surface_jump_action_d::address, 200), Log{"b975(2)"});
  EXPECT_EQ(run_at(em::em83_surface_jump_action_e::address, 7), Log{"b975(2)"});
  // The step number itself is left as it was, neither wrapped nor reset.
  EXPECT_EQ(step(), 7u);
}

// Follows d from under the surface, up through it, down again and into settling, then tries the
// exact boundary and a height that is not a number.
TEST_F(Em83SurfaceJumpTest, VariantDFlight) {
  set(GAME_ACTOR_POSITION_Y, -100.0f);
  set(GAME_ACTOR_LIFT_A, 60.0f);
  set(GAME_ACTOR_ACCELERATION + 4, -2.75f);
  // Cleared so that the 2 read after the call must come from the rise step itself; the same is
  // done below for the fall and for settling.
  psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
  EXPECT_EQ(run_at(em::em83_surface_jump_action_d::address, 1), (Log{"b975(2)", "move"}));  // -40
  EXPECT_EQ(gauge(), 2u);
  EXPECT_EQ(step(), 1u);
  // Starts from the -40 the call before left: -40 + 60 = 20 is above 0, so the burst is made and
  // the step moves on.
  EXPECT_EQ(run_at(em::em83_surface_jump_action_d::address, 1), (Log{"b975(2)", "move", "burst(0)"}));  // 20
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(posture(), 2u);
  EXPECT_EQ(get(GAME_ACTOR_LIFT_A), 60.0f);  // no acceleration while rising
  set(GAME_ACTOR_LIFT_A, -10.0f);
  psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
  // Continues from height 20 with the lift just set to -10. The result is still above the surface,
  // so neither burst nor step change follows.
  EXPECT_EQ(run_at(em::em83_surface_jump_action_d::address, 2), (Log{"b975(2)", "move_acc"}));  // 10
  EXPECT_EQ(gauge(), 2u);
  // The lift is now -12.75, so 10 - 12.75 = -2.75 ends the fall.
  EXPECT_EQ(run_at(em::em83_surface_jump_action_d::address, 2), (Log{"b975(2)", "move_acc", "burst(0)"}));  // -2.75
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(posture(), 4u);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
  // Settling in d calls no mover. It sees a height already below the surface and goes straight to
  // motion 130.
  EXPECT_EQ(run_at(em::em83_surface_jump_action_d::address, 3), (Log{"b975(2)", "motion(130,0,0)"}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(gauge(), 2u);
  EXPECT_EQ(collision(), 0xFDu);
  EXPECT_EQ(get(GAME_ACTOR_POSITION_Y), -2.75f);  // where the fall left it: unmoved
  set(GAME_ACTOR_POSITION_Y, std::nanf(""));
  // Ordered comparisons with a NaN are false, so the rise never counts as above the surface and
  // the step stays. The test pins which way the comparison is written; its negated form would move
  // on.
  EXPECT_EQ(run_at(em::em83_surface_jump_action_d::address, 1), (Log{"b975(2)", "move"}));
  EXPECT_EQ(step(), 1u);
  // Exactly at the surface: not above it while rising, at it while falling.
  set(GAME_ACTOR_POSITION_Y, -60.0f);
  set(GAME_ACTOR_LIFT_A, 60.0f);
  // -60 + 60 is exactly 0. The values used are multiples of 0.25, which floats hold exactly, so
  // these boundary cases do not depend on rounding.
  EXPECT_EQ(run_at(em::em83_surface_jump_action_d::address, 1), (Log{"b975(2)", "move"}));
  EXPECT_EQ(step(), 1u);
  set(GAME_ACTOR_POSITION_Y, 10.0f);
  set(GAME_ACTOR_LIFT_A, -10.0f);
  // 10 - 10 is exactly 0, which ends the fall although the same height did not end the rise.
  EXPECT_EQ(run_at(em::em83_surface_jump_action_d::address, 2), (Log{"b975(2)", "move_acc", "burst(0)"}));
  EXPECT_EQ(step(), 3u);
  set(GAME_ACTOR_POSITION_Y, std::nanf(""));
  // Settling needs a height truly below the surface, so a NaN leaves out the motion change.
  EXPECT_EQ(run_at(em::em83_surface_jump_action_d::address, 3), Log{"b975(2)"});
}

// The hold counts the timer down and asks for the next action at 0; the step after it repeats that
// request for as long as the monster is controlled.
TEST_F(Em83SurfaceJumpTest, HoldAndChange) {
  struct Handler {
    // hold_step is the step that counts down, with the change step right after it; index is the
    // second argument expected in the change request.
    u32 address, hold_step, index;
  };
  const Handler handlers[] = {{em::em83_surface_jump_action_d::address, 4, 24},
                              {em::em83_surface_jump_action_e::address, 5, 25}};
  for (const Handler& h : handlers) {
    SCOPED_TRACE(h.index);
    const std::string change = "vchange(2," + std::to_string(h.index) + ",4)";
    // The hold counts before it tests for the sound: 137 becomes 136 and is silent, then 136
    // becomes 135 and sounds.
    set_timer(137);
    EXPECT_EQ(run_at(h.address, h.hold_step), (Log{"b975(2)", "puff(sp+16)"}));
    EXPECT_EQ(gauge(), 2u);
    EXPECT_EQ(run_at(h.address, h.hold_step), (Log{"b975(2)", "puff(sp+16)", "sound(87,35)"}));  // 135
    set_timer(1);
    // The timer goes from 1 to 0 in this call, so the change comes in the same frame, ahead of the
    // effects, and the sound plays because 0 counts too.
    EXPECT_EQ(run_at(h.address, h.hold_step), (Log{"b975(2)", change, "puff(sp+16)", "sound(87,35)"}));
    EXPECT_EQ(step(), h.hold_step + 1);
    EXPECT_EQ(gauge(), 0u);
    controlled(0);
    // Without control there is no change request, yet the effects go on. The timer stays at 0,
    // since this step does not count.
    EXPECT_EQ(run_at(h.address, h.hold_step + 1), (Log{"b975(2)", "puff(sp+0)", "sound(87,35)"}));
    EXPECT_EQ(timer(), 0u);
    controlled(1);
    // The same distance from zero as 135 but negative, so the sound test has to treat the timer as
    // signed.
    set_timer(0xFFFFFF79u);  // -135
    EXPECT_EQ(run_at(h.address, h.hold_step + 1), (Log{"b975(2)", change, "puff(sp+0)", "sound(87,35)"}));
    set_timer(7);
    // With 7 in the timer the sound stays out, while the change request and the puff are still
    // made.
    EXPECT_EQ(run_at(h.address, h.hold_step + 1), (Log{"b975(2)", change, "puff(sp+0)"}));
    EXPECT_EQ(timer(), 7u);
  }
}

// Unlike d, e bursts before its first move, may leave the water in that same frame, and keeps
// moving while it settles.
TEST_F(Em83SurfaceJumpTest, VariantEFlight) {
  set(GAME_ACTOR_POSITION_Y, -50.0f);
  set(GAME_ACTOR_LIFT_A, 60.0f);
  set(GAME_ACTOR_ACCELERATION + 4, -2.75f);
  psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
  // -50 + 60 = 10 is already above the surface, so a second burst follows and the step goes from 1
  // to 3, past the rise step.
  EXPECT_EQ(run_at(em::em83_surface_jump_action_e::address, 1), (Log{"b975(2)", "burst(0)", "move", "burst(0)"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(posture(), 2u);
  // Still the 0 stored before the call: e's rise does not write this byte.
  EXPECT_EQ(gauge(), 0u);
  set(GAME_ACTOR_POSITION_Y, -100.0f);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
  // -100 + 60 = -40 stays under the surface, so there is just the opening burst, the step becomes
  // 2 and the posture is left alone.
  EXPECT_EQ(run_at(em::em83_surface_jump_action_e::address, 1), (Log{"b975(2)", "burst(0)", "move"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(posture(), 0u);
  set(GAME_ACTOR_POSITION_Y, 10.0f);
  set(GAME_ACTOR_LIFT_A, -10.0f);
  // 10 - 10 = 0 ends the fall as in d, but with no burst.
  EXPECT_EQ(run_at(em::em83_surface_jump_action_e::address, 3), (Log{"b975(2)", "move_acc"}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(posture(), 4u);
  set(GAME_ACTOR_POSITION_Y, 12.75f);  // settles only below the surface, moving on
  set(GAME_ACTOR_LIFT_A, -12.75f);
  // The move leaves the lift at -12.75 - 2.75 = -15.5, which carries the next call to -15.5 and so
  // below the surface.
  EXPECT_EQ(run_at(em::em83_surface_jump_action_e::address, 4), (Log{"b975(2)", "move_acc"}));  // exactly 0
  EXPECT_EQ(step(), 4u);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  // Put back to 2 so that the 4 read below must be written by settling and not left over from the
  // fall.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(run_at(em::em83_surface_jump_action_e::address, 4), (Log{"b975(2)", "move_acc", "motion(130,0,0)"}));
  EXPECT_EQ(posture(), 4u);
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(gauge(), 2u);
  EXPECT_EQ(collision(), 0xFDu);
}

// Take-off differs in three ways: the b975 value (4, 2 or no call), the extra burst in b, and the
// frame mark that a alone sets.
TEST_F(Em83SurfaceJumpTest, VariantsABCTakeOff) {
  struct Case {
    u32 handler;
    Log want;
    bool mark;
  };
  const Case cases[] = {
      {em::em83_surface_jump_action_a::address, {"b975(4)", "begin()", "motion(126,0,0)", "clear_va()"}, true},
      {em::em83_surface_jump_action_b::address, {"b975(2)", "begin()", "motion(126,0,0)", "clear_va()", "burst(0)"}, false},
      {em::em83_surface_jump_action_c::address, {"begin()", "motion(126,0,0)", "clear_va()"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want[1]);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    // Cleared on each pass, since a runs first and its mark would otherwise still be there for b
    // and c.
    psp_store_u8(MONSTER + GAME_ACTOR_FRAME_MARK, 0);
    EXPECT_EQ(run_at(c.handler, 0), c.want);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(collision(), 0xFDu);
    EXPECT_EQ(get(GAME_ACTOR_LIFT_A), 60.0f);
    EXPECT_EQ(get(GAME_ACTOR_ACCELERATION + 4), -2.75f);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), c.mark ? 1u : 0u);
  }
  EXPECT_EQ(run_at(em::em83_surface_jump_action_a::address, 6), Log{"b975(4)"});
  EXPECT_EQ(run_at(em::em83_surface_jump_action_b::address, 6), Log{"b975(2)"});
  // Step 5 is the first past the end for c. Its log is empty because c makes no b975 call at all.
  EXPECT_EQ(run_at(em::em83_surface_jump_action_c::address, 5), Log{});
}

// Rise and fall obey the same boundary rules in a, b and c, so one table drives them; the b975
// entry and the burst on the way down are what differ.
TEST_F(Em83SurfaceJumpTest, VariantsABCRiseAndFall) {
  struct Case {
    u32 handler;
    std::string prefix;
    bool fall_burst;
  };
  const Case cases[] = {{em::em83_surface_jump_action_a::address, "b975(4)", true},
                        {em::em83_surface_jump_action_b::address, "b975(2)", false},
                        {em::em83_surface_jump_action_c::address, "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    // Puts the variant's b975 entry in front of the expected calls. The empty prefix of c adds
    // nothing, because an empty string in the log would not match.
    const auto with = [&](Log l) {
      if (!c.prefix.empty()) l.insert(l.begin(), c.prefix);
      return l;
    };
    set(GAME_ACTOR_POSITION_Y, -60.0f);
    set(GAME_ACTOR_LIFT_A, 60.0f);
    set(GAME_ACTOR_ACCELERATION + 4, -2.75f);
    EXPECT_EQ(run_at(c.handler, 1), with({"move"}));  // exactly at the surface: not above it yet
    EXPECT_EQ(step(), 1u);
    set(GAME_ACTOR_POSITION_Y, -100.0f);
    EXPECT_EQ(run_at(c.handler, 1), with({"move"}));  // -40
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(run_at(c.handler, 1), with({"move", "burst(0)"}));  // 20
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(get(GAME_ACTOR_LIFT_A), 60.0f);
    set(GAME_ACTOR_POSITION_Y, 10.0f);
    set(GAME_ACTOR_LIFT_A, -10.0f);  // exactly at the surface counts
    // 10 - 10 = 0 ends the fall in each of the three, with a burst in a and c but none in b.
    EXPECT_EQ(run_at(c.handler, 2), c.fall_burst ? with({"move_acc", "burst(0)"}) : with({"move_acc"}));
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 4u);
  }
}

// Settling in a and b moves first and then tests the height, where d tests without moving.
TEST_F(Em83SurfaceJumpTest, VariantsABSettleAndHold) {
  // a: settles exactly on the surface height; b: where its move took it, with +1206 = 2.
  set(GAME_ACTOR_POSITION_Y, 5.0f);
  set(GAME_ACTOR_LIFT_A, -5.0f);
  set(GAME_ACTOR_ACCELERATION + 4, -2.75f);
  EXPECT_EQ(run_at(em::em83_surface_jump_action_a::address, 3), (Log{"b975(4)", "move_acc"}));  // 0: not below
  EXPECT_EQ(step(), 3u);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  // The first move left height 0 and lift -7.75, so this one reaches -7.75, below the surface, and
  // a then puts the height back to exactly 0.
  EXPECT_EQ(run_at(em::em83_surface_jump_action_a::address, 3), (Log{"b975(4)", "move_acc", "motion(130,0,0)"}));
  EXPECT_EQ(get(GAME_ACTOR_POSITION_Y), 0.0f);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(collision(), 0xFDu);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 4u);
  set(GAME_ACTOR_POSITION_Y, -1.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
  EXPECT_EQ(run_at(em::em83_surface_jump_action_b::address, 3), (Log{"b975(2)", "move_acc", "motion(130,0,0)"}));
  // Tests just for lower than -1, which shows that b is not put back to 0 without depending on the
  // lift left over from a.
  EXPECT_LT(get(GAME_ACTOR_POSITION_Y), -1.0f);
  EXPECT_EQ(gauge(), 2u);
  EXPECT_EQ(collision(), 0xFDu);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 4u);
  // a's hold: the periodic object on every frame, the change once counted out.
  set_timer(2);
  // The timer goes from 2 to 1 here and to 0 in the next call, which is when the change is asked
  // for.
  EXPECT_EQ(run_at(em::em83_surface_jump_action_a::address, 4), (Log{"b975(4)", "periodic(2)"}));
  EXPECT_EQ(run_at(em::em83_surface_jump_action_a::address, 4), (Log{"b975(4)", "vchange(2,21,4)", "periodic(2)"}));
  EXPECT_EQ(step(), 5u);
  controlled(0);
  EXPECT_EQ(run_at(em::em83_surface_jump_action_a::address, 5), (Log{"b975(4)", "periodic(2)"}));
  controlled(1);
  EXPECT_EQ(run_at(em::em83_surface_jump_action_a::address, 5), (Log{"b975(4)", "vchange(2,21,4)", "periodic(2)"}));
  // b's hold: the effects, +1206 back to 0 at the change.
  set_timer(136);
  // 136 counts down to 135, a value at which the sound plays, as in d and e.
  EXPECT_EQ(run_at(em::em83_surface_jump_action_b::address, 4), (Log{"b975(2)", "puff(sp+16)", "sound(87,35)"}));
  set_timer(1);
  EXPECT_EQ(run_at(em::em83_surface_jump_action_b::address, 4), (Log{"b975(2)", "vchange(2,25,4)", "puff(sp+16)", "sound(87,35)"}));
  EXPECT_EQ(gauge(), 0u);
  EXPECT_EQ(step(), 5u);
  controlled(0);
  // The timer still holds the 0 from the hold, so the sound plays again, while the change waits
  // for control.
  EXPECT_EQ(run_at(em::em83_surface_jump_action_b::address, 5), (Log{"b975(2)", "puff(sp+0)", "sound(87,35)"}));
}

// Step 3 of c asks the surface test first. The two halves of this test take its two answers, and
// the end covers step 4.
TEST_F(Em83SurfaceJumpTest, VariantCComesToRest) {
  // With the surface bit: back under the surface, or one more move while above it.
  surface_bit = 1;
  set(GAME_ACTOR_POSITION_Y, -3.0f);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  // Already below the surface: the height goes straight to 0 and the action ends, with no move
  // made.
  EXPECT_EQ(run_at(em::em83_surface_jump_action_c::address, 3), (Log{"test(1)", "end4(0)"}));
  EXPECT_EQ(get(GAME_ACTOR_POSITION_Y), 0.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 4u);
  set(GAME_ACTOR_POSITION_Y, 30.0f);
  set(GAME_ACTOR_LIFT_A, -10.0f);
  set(GAME_ACTOR_ACCELERATION + 4, 0.0f);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  // The zero acceleration keeps the lift at -10 through these calls, so a start at 10 lands on
  // exactly 0.
  EXPECT_EQ(run_at(em::em83_surface_jump_action_c::address, 3), (Log{"test(1)", "move_acc"}));  // 20: above
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  set(GAME_ACTOR_POSITION_Y, 10.0f);
  // Reaching 0 changes the posture to 4 but does not end the action. The step stays at 3, and the
  // ending is left to a later call that finds the height below 0.
  EXPECT_EQ(run_at(em::em83_surface_jump_action_c::address, 3), (Log{"test(1)", "move_acc"}));  // 0
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 4u);
  EXPECT_EQ(step(), 3u);
  set(GAME_ACTOR_POSITION_Y, 10.0f);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);  // only a posture of 2 changes
  EXPECT_EQ(run_at(em::em83_surface_jump_action_c::address, 3), (Log{"test(1)", "move_acc"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  // Without it: no move; at rest once below the sunken height.
  surface_bit = 0;
  set(GAME_ACTOR_GROUND_HEIGHT, -500.0f);
  set(GAME_ACTOR_POSITION_Y, -500.0f);
  // A height equal to the ground height is not yet below it, so nothing happens beyond the test
  // call.
  EXPECT_EQ(run_at(em::em83_surface_jump_action_c::address, 3), Log{"test(1)"});
  EXPECT_EQ(step(), 3u);
  set(GAME_ACTOR_POSITION_Y, -501.0f);
  // One unit below -500 is enough: the height is put back to the ground height, the change is
  // asked for and the step moves on.
  EXPECT_EQ(run_at(em::em83_surface_jump_action_c::address, 3), (Log{"test(1)", "vchange(4,16,3)"}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(get(GAME_ACTOR_POSITION_Y), -500.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  set(GAME_ACTOR_POSITION_Y, -700.0f);
  // A non-zero posture and a height well below the ground make it visible whether step 4 writes
  // them.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 4);
  controlled(0);
  // Without control step 4 does nothing at all; the correction of height and posture comes
  // together with the change request.
  EXPECT_EQ(run_at(em::em83_surface_jump_action_c::address, 4), Log{});
  EXPECT_EQ(get(GAME_ACTOR_POSITION_Y), -700.0f);
  controlled(1);
  EXPECT_EQ(run_at(em::em83_surface_jump_action_c::address, 4), Log{"vchange(4,16,3)"});
  EXPECT_EQ(get(GAME_ACTOR_POSITION_Y), -500.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
}

}  // namespace
