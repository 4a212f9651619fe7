// The em82 two-variant action: the dispatchers and their opening, the approach, the facing, the
// line-up, the dive, the reach and the closing steps of both variants, and the exits' floor clamp.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"
#include "game/game_task/actor_core/actor_target.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_monster.h"
#include "game_records/em82/globals.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Guest addresses the fixture fills by hand. PLAYERS is only the value stored behind
// PLAYER_MANAGER_PTR, which the player lookup must pass on; PLAYER is the record that lookup
// returns.
constexpr u32 MONSTER = 0x08C00000, PLAYERS = 0x08C30000, PLAYER = 0x08C31000;
// The monster's own area. The player's is 9, so a mix-up of the two areas fails an expectation.
constexpr u32 AREA = 4;
using Log = std::vector<std::string>;

// Runs the real dispatchers and step handlers in guest memory with the functions they call
// replaced by fakes. Each fake that matters to the order writes a line to the log, so a test
// compares the whole call sequence as well as the fields left behind. Return values come from the
// members at the end of the class, which a test changes between runs.
class Em82VariantActionTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    // The order is the contract: a handler's index is the step byte that selects it, so entry 3 is
    // the line-up and a step byte of 8 is already past the table.
    const u32 a[8] = {em::psp_func_09D23058::address,        em::em82_variant_approach_a::address,
                      em::em82_variant_face_target_a::address, em::em82_variant_line_up_a::address,
                      em::em82_variant_dive_a::address,        em::em82_variant_reach_a::address,
                      em::em82_variant_fall_a::address,        em::em82_variant_landed_a::address};
    // Same first six roles as variant A; only steps 6 and 7 differ in kind, climbing and levelling
    // off instead of falling and landing.
    const u32 b[8] = {em::psp_func_09D23970::address,        em::em82_variant_approach_b::address,
                      em::em82_variant_face_target_b::address, em::em82_variant_line_up_b::address,
                      em::em82_variant_dive_b::address,        em::em82_variant_reach_b::address,
                      em::em82_variant_climb_b::address,       em::em82_variant_level_off_b::address};
    for (u32 k = 0; k < 8; ++k) {
      psp_store_u32(EM82_VARIANT_A_STEPS + 4 * k, a[k]);
      psp_store_u32(EM82_VARIANT_B_STEPS + 4 * k, b[k]);
    }
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, AREA);
    // Far below every height used, so the floor clamp on exit stays out of the way until a test
    // raises the ground.
    psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, -10000.0f);
    // Enough for the several runs a test makes without resetting it, so the countdown does not end
    // the action by accident.
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 100);
    psp_store_u8(MONSTER + GAME_ACTOR_TARGET_PLAYER, 1);
    // Bits above the low half are set so that the facing step's change to 256 can be told from the
    // untouched value.
    psp_store_u32(MONSTER + EM82_MONSTER_TURN_RATE, 0x30100);
    // 1 stands for a motion still playing; tests store 0 here to make the step see its motion as
    // ended.
    psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 1);
    // Logs only x and z of the destination point, then returns yaw_to as the computed heading.
    monster_fake(gt::yaw_between_points::address, [this] {
      std::ostringstream s;
      s << "yaw " << psp_load_float(reg(R_A2)) << "," << psp_load_float(reg(R_A2) + 8);
      note(s.str());
      reg(R_V0) = yaw_to;
    });
    monster_fake(gt::actor_flight_update::address, [this] {
      EXPECT_EQ(reg(R_A1), 209u);
      EXPECT_EQ(reg(R_A2), EM82_FLIGHT_TABLE);
      note("steer");
    });
    // The three angle slots are read at the moment of the call, so the log proves they were filled
    // before the move. Where the tests set pitch and yaw, those appear first and second: pitch
    // 0x22 and yaw 0x10 give "move 34,16,0".
    monster_fake(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + EM82_MONSTER_ANGLE_SLOTS);
      std::ostringstream s;
      s << "move " << psp_load_u32(reg(R_A1)) << "," << psp_load_u32(reg(R_A1) + 4) << "," << psp_load_u32(reg(R_A1) + 8);
      note(s.str());
    });
    monster_fake(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + EM82_MONSTER_ANGLE_SLOTS);
      std::ostringstream s;
      s << "accelerate " << psp_load_u32(reg(R_A1)) << "," << psp_load_u32(reg(R_A1) + 4) << ","
        << psp_load_u32(reg(R_A1) + 8);
      note(s.str());
    });
    // Returns the whole register from valid, which lets a test put bits above the low byte.
    monster_fake(gt::actor_target_player_in_area::address, [this] {
      note("valid");
      reg(R_V0) = valid;
    });
    monster_fake(em::em82_end_action::address, [this] { note("end " + std::to_string(reg(R_A1))); });
    monster_fake(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      if (reg(R_A1) == 41) {  // the landing motion starts with the monster on its floor
        EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), psp_load_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT));
      }
      note("motion " + std::to_string(reg(R_A1)));
    });
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 1u);
      note("player");
      reg(R_V0) = player;
    });
    // Writes target_at into the caller's buffer. With scan_writes off the buffer is left as it
    // was, which is how an empty slot is modelled.
    monster_fake(gt::target_slot_position_get::address, [this] {
      EXPECT_EQ(reg(R_A1), psp_load_u8(MONSTER + GAME_ACTOR_TARGET_PLAYER));
      EXPECT_EQ(reg(R_A3), 0u);
      if (scan_writes)
        for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A2) + 4 * k, target_at[k]);
      note("scan");
    });
    // Adds 1 to each coordinate, so a mapped point is recognisable in the log: a target x of
    // 4000.5 must reach the yaw call as 4001.5.
    fake_fn(eb::area_point_to_map::address, [this] {
      EXPECT_EQ(reg(R_A2), 9u);  // the player's area
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A1) + 4 * k, psp_load_float(reg(R_A3) + 4 * k) + 1.0f);
      note("world");
    });
    monster_fake(gt::actor_turn_toward_target::address, [this] {
      EXPECT_EQ(reg(R_A1), 0x100u);
      EXPECT_EQ(reg(R_A2), 2u);
      note("turn");
    });
    monster_fake(em::em82_pitch_toward_target::address, [this] {
      note("pitch " + std::to_string(reg(R_A1)) + "," + std::to_string(static_cast<int>(guest_regs.f[12])));
    });
    // Writes 0x4444 to the first slot, so a later "move 17476,..." shows that the aim ran before
    // the move and its result was kept.
    monster_fake(gt::actor_angle_to_target_player::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + EM82_MONSTER_ANGLE_SLOTS);
      EXPECT_EQ(guest_regs.f[13], 0.0f);
      note("aim " + std::to_string(static_cast<int>(guest_regs.f[12])));
      psp_store_u32(reg(R_A1), 0x4444);
    });
    monster_fake(em::em82_reach_target_check::address, [this] {
      note("reach");
      reg(R_V0) = in_reach;
    });
    monster_fake(em::em82_pick_far_point::address, [this] { note("far"); });
    monster_fake(em::em82_action_done_alias::address, [this] { note("done"); });
    // Reports a frame as reached only if the asked frame in f12 equals an entry of reached
    // exactly; with the list empty no frame ever counts as reached.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = 0;
      for (f32 h : reached)
        if (h == guest_regs.f[12]) reg(R_V0) = 1;
    });
    psp_store_u16(PLAYER + GAME_ACTOR_AREA, 9);
  }
  // Wraps a fake for functions that take the monster as first argument and checks that argument on
  // every call.
  void monster_fake(u32 address, std::function<void()> body) {
    fake_fn(address, [this, body] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      body();
    });
  }
  // Appends the step byte as it is during the call. After run(b, 2), a line ending in "@3" means
  // the handler had already advanced the step when it made that call.
  void note(const std::string& what) { log.push_back(what + " @" + std::to_string(step())); }
  static u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  static void set_step(u32 s) { psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, s); }
  // Resets only the step byte and the log. Timer, speed, position and angles carry over from the
  // previous run, so consecutive runs in a test depend on their order.
  Log run(bool variant_b, u32 s) {
    set_step(s);
    log.clear();
    reg(R_A0) = MONSTER;
    call(variant_b ? u32{em::em82_variant_action_b::address} : u32{em::em82_variant_action_a::address});
    return log;
  }
  static void at(f32 x, f32 y, f32 z) {
    psp_store_float(MONSTER + GAME_ACTOR_POSITION, x);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, y);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Z, z);
  }
  // Leaves the height of the goal point alone; the approach test sets it separately.
  static void goal(f32 x, f32 z) {
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT, x);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8, z);
  }
  static f32 speed() { return psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED); }
  static void speed(f32 v) { psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, v); }
  static u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  static void timer(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  static f32 height() { return psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y); }
  Log log;
  // What the fakes return. A player of 0 means that the table holds no player for the index.
  u32 yaw_to = 0, valid = 1, player = PLAYER, in_reach = 0;
  bool scan_writes = true;
  f32 target_at[3] = {0.0f, 0.0f, 0.0f};
  std::vector<f32> reached;
};

// Step 0 calls none of the faked functions: it sets the ground byte to 2, clears bit 2 of the
// collision flags (7 becomes 5) and moves on to step 1.
TEST_F(Em82VariantActionTest, OpeningAndStepsPastTheTableOnlyClamp) {
  for (bool b : {false, true}) {
    SCOPED_TRACE(b);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 7);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
    psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 50.0f);
    at(0.0f, 10.0f, 0.0f);
    EXPECT_EQ(run(b, 0), Log{});
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 5u);
    EXPECT_EQ(height(), 50.0f);
    // 8 is the first index past the eight entries and 200 is far past them. No handler may run,
    // yet the clamp still does: 20 is raised to the floor at 50, while 60 is above it and stays.
    for (u32 s : {8u, 200u}) {
      at(0.0f, 20.0f, 0.0f);
      EXPECT_EQ(run(b, s), Log{});
      EXPECT_EQ(height(), 50.0f);
      at(0.0f, 60.0f, 0.0f);
      run(b, s);
      EXPECT_EQ(height(), 60.0f);
    }
  }
}

TEST_F(Em82VariantActionTest, ApproachSlowsThenHandsOverWithin3000) {
  for (bool b : {false, true}) {
    SCOPED_TRACE(b);
    at(0.0f, 500.0f, 0.0f);
    goal(3000.0f, 0.0f);
    // An absurd goal height: the handover at 3000 still has to happen, so the distance is measured
    // in x and z only.
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 4, 99999.0f);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x10);
    psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 0x22);
    // Heading minus yaw is 0x20008 - 0x10 = 0x1FFF8, and the turn target keeps the low 16 bits,
    // 0xFFF8.
    yaw_to = 0x20008;
    speed(100.5f);
    timer(10);
    // At 100.5 the step only slows, by 2 to 98.5, and stays in step 1 although the goal is already
    // at 3000. The next run, now below 100, tests the distance and hands over.
    EXPECT_EQ(run(b, 1), (Log{"yaw 3000,0 @1", "steer @1", "move 34,16,0 @1"}));
    EXPECT_EQ(speed(), 98.5f);
    EXPECT_EQ(timer(), 9u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET), 0xFFF8u);
    EXPECT_EQ(run(b, 1), (Log{"yaw 3000,0 @1", "steer @1", "move 34,16,0 @2"}));
    // The handover reloads the timer with 600 and the same call still counts it down once.
    EXPECT_EQ(timer(), 599u);
    goal(3000.5f, 0.0f);
    EXPECT_EQ(run(b, 1), (Log{"yaw 3000.5,0 @1", "steer @1", "move 34,16,0 @1"}));
    goal(3000.0f, 0.0f);
    speed(100.0f);  // exactly 100: not slowed, the distance is tested
    EXPECT_EQ(run(b, 1), (Log{"yaw 3000,0 @1", "steer @1", "move 34,16,0 @2"}));
    EXPECT_EQ(speed(), 100.0f);
    goal(3000.5f, 0.0f);
    // The last tick: the countdown reaches 0 after the move and ends the action with argument 1.
    timer(1);
    EXPECT_EQ(run(b, 1), (Log{"yaw 3000.5,0 @1", "steer @1", "move 34,16,0 @1", "end 1 @1"}));
  }
}

TEST_F(Em82VariantActionTest, FaceTargetAdvancesOnlyAlignedAndFar) {
  for (bool b : {false, true}) {
    SCOPED_TRACE(b);
    at(0.0f, 0.0f, 0.0f);
    // Without a player the step ends at once: no steering, no move and no countdown.
    player = 0;
    EXPECT_EQ(run(b, 2), (Log{"player @2", "end 1 @2"}));
    player = PLAYER;
    // Aligned means within 0x800 to either side, both limits included; 0xF800 is -0x800 in 16
    // bits. An aligned monster advances at 4000.5 but ends the action at 4000, while a misaligned
    // one does neither, however far away it is.
    const struct {
      u32 yaw;
      f32 x;
      bool advance, end;
    } CASES[] = {{0x800, 4000.5f, true, false}, {0xF800, 4000.5f, true, false}, {0x801, 9000.0f, false, false},
                 {0xF7FF, 9000.0f, false, false}, {0, 4000.0f, false, true}};
    for (const auto& c : CASES) {
      SCOPED_TRACE(c.yaw);
      psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0);
      yaw_to = c.yaw;
      target_at[0] = c.x;
      speed(81.0f);
      timer(50);
      // Restored for each case, because advancing leaves 256 here for the next one.
      psp_store_u32(MONSTER + EM82_MONSTER_TURN_RATE, 0x30100);
      Log expected{"player @2", "scan @2", "world @2", "yaw " + std::to_string(static_cast<int>(c.x + 1.0f)) + ",1 @2",
                   "steer @2"};
      // The integer cast above would drop the half, so the yaw line is replaced for this distance.
      if (c.x == 4000.5f) expected[3] = "yaw 4001.5,1 @2";
      if (c.advance) expected.push_back("motion 44 @3");
      if (c.end) expected.push_back("end 1 @2");
      const u32 s = c.advance ? 3 : 2;
      // The move and the validity check come after the end call too: ending does not leave the
      // handler early.
      expected.push_back("move 0,0,0 @" + std::to_string(s));
      expected.push_back("valid @" + std::to_string(s));
      EXPECT_EQ(run(b, 2), expected);
      EXPECT_EQ(speed(), 80.0f);
      EXPECT_EQ(timer(), c.advance ? 599u : 49u);
      EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_TURN_RATE), c.advance ? 256u : 0x30100u);
    }
  }
}

TEST_F(Em82VariantActionTest, CountdownEndsOnAnInvalidTarget) {
  // The low byte is zero, so this counts as invalid: only that byte of the result is looked at.
  valid = 0x100;
  // Keeps the monster misaligned. The target sits close by, so an aligned one would end for being
  // too near and hide the cause under test.
  yaw_to = 0x4000;
  EXPECT_EQ(run(false, 2).back(), "end 1 @2");
  valid = 1;
  timer(1);  // the target is not tested once the timer has run out
  const Log l = run(true, 2);
  EXPECT_EQ(l.back(), "end 1 @2");
  EXPECT_EQ(std::count(l.begin(), l.end(), "valid @2"), 0);
}

TEST_F(Em82VariantActionTest, LineUpReturnsTheRollAndSinks) {
  psp_store_u32(MONSTER + EM82_MONSTER_TILT_DECAY_Z, 0x100);
  // Roll returns to zero by 0x100 a run. Above 0x8000 it counts up towards the full turn (0xFD00
  // to 0xFE00), otherwise down (0x8000 to 0x7F00), and 0 stays. The last case shows a signed
  // comparison of the whole word: 0xFFFFFF00 is negative, so it goes down.
  const struct {
    u32 roll, after;
  } CASES[] = {{0x300, 0x200}, {0xFD00, 0xFE00}, {0, 0}, {0x8000, 0x7F00}, {0x8001, 0x8101}, {0xFFFFFF00, 0xFFFFFE00}};
  for (const auto& c : CASES) {
    psp_store_u32(MONSTER + GAME_ACTOR_ROLL, c.roll);
    run(true, 3);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), c.after) << c.roll;
  }
  at(0.0f, 100.0f, 0.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 5);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 6);
  speed(50.05f);
  EXPECT_EQ(run(false, 3), (Log{"turn @3", "move 5,6,15 @3", "valid @3"}));
  EXPECT_EQ(speed(), 50.05f);
  // Each run in this step sinks the monster by 0.1.
  EXPECT_FLOAT_EQ(height(), 99.9f);
  // At frame 46 variant A adds the pitch call and takes 0.1 off the speed. The variant B run after
  // it leaves both alone.
  reached = {46.0f};
  EXPECT_EQ(run(false, 3), (Log{"pitch 0,-200 @3", "turn @3", "move 5,6,15 @3", "valid @3"}));
  EXPECT_EQ(speed(), 50.05f - 0.1f);
  EXPECT_EQ(run(true, 3), (Log{"turn @3", "move 5,6,15 @3", "valid @3"}));  // no pitch in B
  EXPECT_EQ(speed(), 50.05f - 0.1f);
  // The motion has ended: step 4 begins with motion 87, speed 100 and a fresh timer, and the rest
  // of the line-up still runs in the same call.
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 0);
  reached = {};
  timer(40);
  EXPECT_EQ(run(true, 3), (Log{"motion 87 @4", "turn @4", "move 5,6,15 @4", "valid @4"}));
  EXPECT_EQ(speed(), 100.0f);
  EXPECT_EQ(timer(), 599u);
}

TEST_F(Em82VariantActionTest, DiveToTheAreaOrTheTarget) {
  const u32 rect = AREA_RECTS + AREA_RECT_SIZE * AREA;
  // Puts the depth limit at 1200, which is 1000 above the area's base: 1200.5 stays in the dive
  // and 1200 advances.
  psp_store_float(rect + AREA_RECT_BASE, 200.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x77);
  for (bool b : {false, true}) {
    SCOPED_TRACE(b);
    at(0.0f, 1200.5f, 0.0f);
    in_reach = 0;
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1044);
    // A leftover in the third slot; the move must see 0 there.
    psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 8, 0x55);
    EXPECT_EQ(run(b, 4), (Log{"reach @4", "pitch 0,-200 @4", "turn @4", "aim -3000 @4", "move 17476,119,0 @4", "valid @4"}));
    at(0.0f, 1200.0f, 0.0f);
    in_reach = 1;
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1045);
    timer(20);
    // "reach @5" shows that the depth check comes first and has already advanced the step. In the
    // case at 9000 below, the reach check itself advances it, so its line still says @4.
    EXPECT_EQ(run(b, 4), (Log{"reach @5", "pitch 2,0 @5", "turn @5", "aim -3000 @5", "move 17476,119,0 @5", "valid @5"}));
    EXPECT_EQ(timer(), 599u);
    // The area's depth alone is reached: the next step with its full time.
    in_reach = 0;
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1044);
    timer(20);
    EXPECT_EQ(run(b, 4), (Log{"reach @5", "pitch 0,-200 @5", "turn @5", "aim -3000 @5", "move 17476,119,0 @5", "valid @5"}));
    EXPECT_EQ(timer(), 599u);
    in_reach = 1;
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1045);
    at(0.0f, 9000.0f, 0.0f);
    // While lifted, the forward slot is cleared after the aim filled it, and the height changes in
    // the same call: with a lift value of -5, 9000 becomes 9035.
    psp_store_u32(MONSTER + GAME_ACTOR_LIFTED, 1);
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, -5.0f);
    timer(20);  // in reach above the area's depth: the next step with its full time
    EXPECT_EQ(run(b, 4), (Log{"reach @4", "pitch 2,0 @5", "turn @5", "aim -3000 @5", "move 0,119,0 @5", "valid @5"}));
    EXPECT_EQ(timer(), 599u);
    EXPECT_EQ(height(), 9035.0f);
    EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS), 0u);
    // Cleared for variant B's pass through the loop, whose first cases expect an unlifted monster.
    psp_store_u32(MONSTER + GAME_ACTOR_LIFTED, 0);
  }
}

TEST_F(Em82VariantActionTest, ReachEndsByVariantAndAims) {
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x77);
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1045);
  // Motion 1045 has ended, which is what finishes the reach. Variant A then sets the acceleration
  // for its fall; variant B starts motion 14 and picks a new far point.
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 0);
  at(0.0f, 500.0f, 0.0f);
  target_at[1] = 300.0f;  // exactly 200 below: 50
  psp_store_float(MONSTER + GAME_ACTOR_ACCELERATION, 7.0f);
  psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 8, 0x55);
  EXPECT_EQ(run(false, 5), (Log{"reach @5", "turn @6", "pitch 2,100 @6", "scan @6", "aim 50 @6", "move 17476,119,0 @6", "valid @6"}));
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_ACCELERATION), 0.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_ACCELERATION + 4), -10.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_ACCELERATION + 8), -10.0f);
  EXPECT_EQ(run(true, 5), (Log{"reach @5", "motion 14 @6", "far @6", "turn @6", "pitch 2,100 @6", "scan @6", "aim 50 @6",
                               "move 17476,119,0 @6", "valid @6"}));
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 1);
  // Half a unit more than 200 below the monster, so the aim changes from 50 to -2000. The scanned
  // height is used as it comes, with no area mapping in the log.
  target_at[1] = 299.5f;
  EXPECT_EQ(run(false, 5), (Log{"reach @5", "turn @5", "pitch 2,100 @5", "scan @5", "aim -2000 @5", "move 17476,119,0 @5", "valid @5"}));
  // From frame 76 the aim is fixed, 50 in variant A and 300 in variant B, and the target is no
  // longer scanned.
  reached = {76.0f};
  EXPECT_EQ(run(false, 5), (Log{"reach @5", "turn @5", "pitch 2,100 @5", "aim 50 @5", "move 17476,119,0 @5", "valid @5"}));
  EXPECT_EQ(run(true, 5), (Log{"reach @5", "turn @5", "pitch 2,100 @5", "aim 300 @5", "move 17476,119,0 @5", "valid @5"}));
  psp_store_u32(MONSTER + GAME_ACTOR_LIFTED, 1);  // lifted: the forward slot is cleared
  EXPECT_EQ(run(true, 5), (Log{"reach @5", "turn @5", "pitch 2,100 @5", "aim 300 @5", "move 0,119,0 @5", "valid @5"}));
  psp_store_u32(MONSTER + GAME_ACTOR_LIFTED, 0);
  reached = {};
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1044);  // another motion ended: no end
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 0);
  // With 255 as target player no scan is made and the aim is -2000.
  psp_store_u8(MONSTER + GAME_ACTOR_TARGET_PLAYER, 255);
  EXPECT_EQ(run(true, 5), (Log{"reach @5", "turn @5", "pitch 2,100 @5", "aim -2000 @5", "move 17476,119,0 @5", "valid @5"}));
  psp_store_u8(MONSTER + GAME_ACTOR_TARGET_PLAYER, 1);
  scan_writes = false;  // an empty slot: the monster's own height, 50
  // Fills the guest stack below the stack pointer, where the handler's buffer will lie. If the
  // handler did not first put in the monster's own height, the scan would leave -1.0e9 there and
  // the aim would be -2000, not 50.
  for (u32 k = 4; k <= 512; k += 4) psp_store_float(reg(R_SP) - k, -1.0e9f);  // not left from a scan
  EXPECT_EQ(run(true, 5), (Log{"reach @5", "turn @5", "pitch 2,100 @5", "scan @5", "aim 50 @5", "move 17476,119,0 @5", "valid @5"}));
}

TEST_F(Em82VariantActionTest, FallAndLandVariantA) {
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 50.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x99);
  at(0.0f, 50.5f, 0.0f);
  speed(-3.0f);
  // Not exactly -10, so code that cleared the value only on equality with -10 would fail here.
  psp_store_u32(MONSTER + GAME_ACTOR_ACCELERATION + 8, 0xC1200001);  // -10 and a low bit
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(run(false, 6), Log{"accelerate 0,153,0 @6"});
  EXPECT_EQ(speed(), 0.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_ACCELERATION + 8), 0.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 5);
  psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 6);
  // Below the floor after the move, so the landing starts. The clamp on exit would also give 50,
  // so the height at the end cannot prove the order; the check in the motion fake does.
  at(0.0f, 49.0f, 0.0f);
  EXPECT_EQ(run(false, 6), (Log{"accelerate 0,153,0 @6", "motion 41 @7"}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(height(), 50.0f);  // set on the floor
  // Step 7 waits, without calling any fake, until the landing motion has ended. It then advances
  // to 8, past the table, before reporting done.
  EXPECT_EQ(run(false, 7), Log{});
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 0);
  EXPECT_EQ(run(false, 7), Log{"done @8"});
}

TEST_F(Em82VariantActionTest, ClimbAndLevelOffVariantB) {
  const u32 rect = AREA_RECTS + AREA_RECT_SIZE * AREA;
  // The climb ends at 1400, which is 1300 above the area's base; 1399.5 is still too low.
  psp_store_float(rect + AREA_RECT_BASE, 100.0f);
  goal(0.0f, 5000.0f);
  at(0.0f, 1399.5f, 0.0f);
  EXPECT_EQ(run(true, 6), (Log{"yaw 0,5000 @6", "pitch 1,0 @6", "steer @6", "move 0,0,0 @6"}));
  at(0.0f, 1400.0f, 0.0f);
  EXPECT_EQ(run(true, 6), (Log{"yaw 0,5000 @6", "pitch 1,0 @6", "steer @6", "move 0,0,0 @6"}));
  EXPECT_EQ(step(), 7u);
  // Exactly 300, since the climb step does not count down in the call that sets it. The
  // level-off's first run brings it to 299.
  EXPECT_EQ(timer(), 300u);
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 3);
  EXPECT_EQ(run(true, 7), (Log{"yaw 0,5000 @7", "pitch 2,0 @7", "steer @7", "move 3,0,0 @7"}));
  EXPECT_EQ(timer(), 299u);
  goal(0.0f, 3000.0f);  // within 3000: a new goal point
  timer(1);
  psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 4);
  // The move still gets the old pitch of 3; pitch and roll are zeroed afterwards, and the next run
  // therefore logs 0.
  EXPECT_EQ(run(true, 7), (Log{"yaw 0,3000 @7", "pitch 2,0 @7", "steer @7", "move 3,0,0 @7", "far @7", "end 1 @7"}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), 0u);
  timer(50);
  EXPECT_EQ(run(true, 7), (Log{"yaw 0,3000 @7", "pitch 2,0 @7", "steer @7", "move 0,0,0 @7", "far @7", "end 1 @7"}));
  // Arrival ends the action without the countdown, so the timer keeps its 50. That is also why the
  // run with a timer of 1 logs only one end.
  EXPECT_EQ(timer(), 50u);
}

}  // namespace
