// The em82 remaining group-2 actions: leaving the area, the short motions, the runs, the
// curve-set leaps with their tilt decay, and the free flights.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_monster.h"
#include "game_records/em82/globals.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

// Guest addresses the tests use as stand-alone records, each start at least 0x8000 bytes from the
// next so a write at one record's field offsets does not land in another. KIND is the value SetUp
// puts in the monster's kind byte, and the first test uses it again to pick the parameter row.
constexpr u32 MONSTER = 0x08C00000, VTABLE = 0x08C10000, CHANGE = 0x08C20000, MENU = 0x08C30000, CAMERA = 0x08C38000;
constexpr u32 ROWS = 0x08C40000, ROW_POINT = 0x08C48000, KIND = 5;

// Runs the em82 actions one frame at a time with their callees replaced by fakes. Each fake that
// matters to the order appends a short word to log, so comparing one string checks which calls
// were made, their arguments and their sequence. The monster's fields live in guest memory and
// carry over from tick to tick, so the statements inside a test depend on their order; set_step,
// timer and point move it to another situation without replaying the frames between.
class Em82Group2MoreTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    psp_store_u32(MONSTER, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, KIND);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 3);
    // The action change is reached through the monster's vtable slot, not by a direct call. Its
    // word holds a1, a2 and a3, so C2,9,1 asks for group 2, action 9, in mode 1.
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("C" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    fake_fn(em::em82_enter_action_2_14_or_15::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("chain" + std::to_string(reg(R_A1)));
    });
    fake_fn(em::em82_end_action::address, [this] { note("end"); });
    // The last two arguments are written only when at least one of them is non-zero: motion 15
    // with two zeros logs M15, while motion 18 with 10 and 30 logs M18(10,30).
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("M" + std::to_string(reg(R_A1)) + (reg(R_A2) || reg(R_A3) ? "(" + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)) + ")" : ""));
    });
    // Answers with a yaw wider than 16 bits on purpose. The callers must cut it, so 0x11000 has to
    // turn up as 0x1000 in the yaw field or the angle slots.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(psp_load_float(reg(R_A2)), psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT));
      reg(R_V0) = 0x11000;
    });
    // The letter tells which steering table was passed, r for the run table and f for the flight
    // table; a question mark would make the comparison fail on a wrong table pointer.
    fake_fn(gt::actor_flight_steer::address, [this] {
      note("steer" + std::to_string(reg(R_A1)) + (reg(R_A2) == EM82_RUN_TABLE ? "r" : reg(R_A2) == EM82_FLIGHT_TABLE ? "f" : "?"));
    });
    // Copies the three angle slots at the moment of the call. Reading them after the tick would
    // not show whether the action had filled them before it moved.
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + EM82_MONSTER_ANGLE_SLOTS);
      for (u32 i = 0; i < 3; ++i) angles[i] = psp_load_u32(reg(R_A1) + 4 * i);
      note("move");
    });
    fake_fn(eb::actor_clear_velocity_acceleration::address, [this] { note("still"); });
    fake_fn(eb::actor_clear_acceleration::address, [this] { note("still_a"); });
    fake_fn(em::em82_move_by_motion_curve::address, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      note("glide");
    });
    fake_fn(gt::actor_turn_toward_target::address, [this] {
      EXPECT_EQ(reg(R_A1), 256u);
      note("turn");
      reg(R_V0) = faced;
    });
    fake_fn(em::em82_curve_set_start::address, [this] { note("curves" + std::to_string(reg(R_A1))); });
    // The return value is what the actions test for an ended curve. The tests set it to 4, 2 and 1
    // in turn, so the actions must accept more than one non-zero value.
    fake_fn(em::em82_curve_set_step::address, [this] {
      note("curve");
      reg(R_V0) = curve_done;
    });
    // Reports a frame as reached when it is at or below the test's frame value. With the initial
    // -1 no frame from 0 up is reached, so a test has to raise frame before a frame-driven step
    // can go on.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      reg(R_V0) = guest_regs.f[12] <= frame ? 1 : 0;
    });
    fake_fn(eb::record_2752_set_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), 2u);
      // the request is made with the monster on its floor
      EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), psp_load_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT));
      note("camera");
    });
    fake_fn(em::em82_spawn_class14_point11::address, [this] {
      EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), psp_load_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT));
      note("effect");
    });
    // Logs the current index as it stands during the call, which shows whether the action reset it
    // beforehand, and moves the target point to next_x so that anything computed afterwards uses
    // the new point.
    fake_fn(gt::actor_copy_slots_1290_to_1284::address, [this] {
      note("next" + std::to_string(psp_load_u16(MONSTER + GAME_ACTOR_CURRENT_INDEX)));
      point(next_x, 0.0f, 0.0f);
    });
    fake_fn(gt::actor_change_action_seeded::address, [this] {
      note("seeded" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)));
    });
    fake_fn(gt::actor_angle_to_point::address, [this] { note("pitch"); });
  }
  void note(const std::string& s) { log += (log.empty() ? "" : " ") + s; }
  // Words no action writes into the angle slots, so a slot it leaves unset shows.
  void preset_angles() {
    for (u32 i = 0; i < 3; ++i) psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 4 * i, 0xA5A50000 + i);
  }
  // Clears the log first, so the returned string covers this one frame. An empty string means that
  // no logging fake was called.
  std::string tick(u32 entry) {
    log.clear();
    reg(R_A0) = MONSTER;
    call(entry);
    return log;
  }
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  void set_step(u32 s) { psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, s); }
  void point(f32 x, f32 y, f32 z) {
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT, x);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 4, y);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8, z);
  }
  void timer(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  // Read as signed, because a timer counted down past zero would otherwise show as a huge positive
  // number.
  s32 timer() { return static_cast<s32>(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER)); }
  void y(f32 v) { psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, v); }
  f32 y() { return psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y); }
  void floor(f32 v) { psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, v); }
  // Writes the whole flag halfword: 0 makes layer 0 count as ended, 1 as still playing.
  void layer0(bool ended) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, ended ? 0 : 1); }
  f32 next_x = 0.0f, frame = -1.0f;
  u32 faced = 0, curve_done = 0;
  std::array<u32, 3> angles{};  // the slots the last move was handed
  std::string log;
};

TEST_F(Em82Group2MoreTest, LeaveRectStartsTowardTheKindsPointOrTheCentre) {
  // Area 3, as set in SetUp, picks the fourth 32-byte record. The floats at +16 and +20 are
  // extents, and the expected centre is half of each: 800 gives x 400 and 600 gives z 300. The
  // float at +24 is taken as the height unchanged.
  const u32 rect = AREA_RECTS + 32 * 3;
  psp_store_float(rect + 16, 800.0f);
  psp_store_float(rect + 20, 600.0f);
  psp_store_float(rect + 24, 55.0f);
  // The rows are reached through two pointers: the kind's parameter record holds the address of a
  // table, and the table's first word holds the address of the rows that the lookup must receive
  // as a1.
  psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_TABLE_SET, 0x08C41000);
  psp_store_u32(0x08C41000, ROWS);
  // Captured by reference, so changing it later changes the lookup's answer. Zero means no row for
  // this monster and selects the centre; a non-zero address selects the x and z stored there.
  u32 found = 0;
  fake_fn(gt::actor_id_switch::address, [&] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), ROWS);
    reg(R_V0) = found;
  });
  psp_store_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG, 0);
  EXPECT_EQ(tick(em::em82_action_leave_rect::address), "M15 still");
  EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG), 1u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT), 400.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT + 4), 55.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8), 300.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), 80.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x1000u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_TURN_RATE), 256u);
  found = ROW_POINT;
  psp_store_float(ROW_POINT, 11.0f);
  psp_store_float(ROW_POINT + 8, 22.0f);
  // Step 0 is the start step, so going back to it makes the action pick its point again with the
  // lookup now succeeding.
  set_step(0);
  tick(em::em82_action_leave_rect::address);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT), 11.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8), 22.0f);
}

TEST_F(Em82Group2MoreTest, LeaveRectWalksOutAndPlaces) {
  fake_fn(gt::actor_area_exit_point::address, [this] { note("exit_point"); });
  u32 inside = 1;
  fake_fn(gs::point_in_table_rect::address, [&] {
    EXPECT_EQ(reg(R_A0), 3u);
    EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
    reg(R_V0) = inside;
  });
  fake_fn(gt::actor_place_in_next_area::address, [this] { note("place"); });
  fake_fn(eb::menu_context_byte_1399_update::address, [this] {
    EXPECT_EQ(reg(R_A0), MENU);
    note("ping");
  });
  fake_fn(gt::actor_copy_slots_1284_to_1290::address, [this] { note("resolve"); });
  // Starts in the walking step. The step ends on arrival or on a spent timer, whichever comes
  // first, and the movement of that frame is still made before the exit point is fetched.
  set_step(1);
  point(5000.0f, 0.0f, 0.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION + 4, 4500.0f);  // heights do not count
  timer(2);
  EXPECT_EQ(tick(em::em82_action_leave_rect::address), "steer229f move");
  EXPECT_EQ(timer(), 1);
  // With the monster at height 4500 the straight distance to this point is about 4610, but 1000 on
  // the ground plane, and the latter has to count as arrival.
  point(1000.0f, 0.0f, 0.0f);
  EXPECT_EQ(tick(em::em82_action_leave_rect::address), "steer229f move exit_point");
  EXPECT_EQ(timer(), 0);  // counted down also on arrival
  EXPECT_EQ(step(), 2u);
  set_step(1);
  point(5000.0f, 0.0f, 0.0f);
  // The point is 5000 away again, so this time it is the timer that ends the step.
  timer(0);
  EXPECT_EQ(tick(em::em82_action_leave_rect::address), "steer229f move exit_point");
  EXPECT_EQ(tick(em::em82_action_leave_rect::address), "steer225f move");
  // Non-zero as a whole word but with a zero low byte. It must count as outside; a test of the
  // full register against zero would keep the monster walking in step 2.
  inside = 0x100;
  EXPECT_EQ(tick(em::em82_action_leave_rect::address), "steer225f move");
  EXPECT_EQ(step(), 3u);
  // With 0xFFFF as the route target the action asks for (2, 9) after the menu update. With an area
  // number, as in the next case, it asks for (2, 13) before it, so the two branches differ in call
  // order as well.
  psp_store_u16(MONSTER + GAME_ACTOR_ROUTE_TARGET_AREA, 0xFFFF);
  EXPECT_EQ(tick(em::em82_action_leave_rect::address), "place ping C2,9,1");
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(timer(), 600);
  set_step(3);
  psp_store_u16(MONSTER + GAME_ACTOR_ROUTE_TARGET_AREA, 8);
  psp_store_u16(MONSTER + GAME_ACTOR_DESTINATION_AREA, 9);
  EXPECT_EQ(tick(em::em82_action_leave_rect::address), "place C2,13,1 ping");
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_DESTINATION_AREA), 9u);
  // In the waiting step the timer stands still while the controlled byte is clear, which is why it
  // still reads 1. Once the byte is set, the last count sends the action back to step 3 to place
  // the monster again.
  timer(1);
  EXPECT_EQ(tick(em::em82_action_leave_rect::address), "");
  EXPECT_EQ(timer(), 1);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(tick(em::em82_action_leave_rect::address), "");
  EXPECT_EQ(step(), 3u);
  // The same placing step, now controlled: it also runs the second slot copy, replaces destination
  // 9 with route target 8 and stores request mode 3.
  EXPECT_EQ(tick(em::em82_action_leave_rect::address), "place resolve C2,13,1 ping");
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_DESTINATION_AREA), 8u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_MODE), 3u);
  // A step number without work of its own still gets the floor clamp, so height 0 is raised to the
  // ground height of 10.
  set_step(7);
  floor(10.0f);
  y(0.0f);
  EXPECT_EQ(tick(em::em82_action_leave_rect::address), "");
  EXPECT_EQ(y(), 10.0f);
}

TEST_F(Em82Group2MoreTest, ShortMotions) {
  // Preset to the opposite of what the start should write, so a missing store is noticed. Motion
  // 15 clears this flag and the motion 12 halt sets it.
  psp_store_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG, 1);
  EXPECT_EQ(tick(em::em82_action_motion_15_curve::address), "M15");
  EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG), 0u);
  layer0(false);
  EXPECT_EQ(tick(em::em82_action_motion_15_curve::address), "glide");
  layer0(true);
  EXPECT_EQ(tick(em::em82_action_motion_15_curve::address), "glide chain0");
  EXPECT_EQ(step(), 2u);
  set_step(0);
  // The halt clears the first two velocity words but must leave the forward speed alone, so all
  // three begin at 3.0 to tell them apart.
  psp_store_float(MONSTER + GAME_ACTOR_VELOCITY, 3.0f);
  psp_store_float(MONSTER + GAME_ACTOR_VELOCITY + 4, 3.0f);
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 3.0f);
  EXPECT_EQ(tick(em::em82_action_motion_12_halt::address), "M12 still_a");
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_VELOCITY), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_VELOCITY + 4), 0u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), 3.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG), 1u);
  // Layer 0 still counts as ended from the case above, so the halt chains on its second frame,
  // passing 1 where the curve action passed 0.
  EXPECT_EQ(tick(em::em82_action_motion_12_halt::address), "chain1");
  EXPECT_EQ(tick(em::em82_action_none::address), "");
}

TEST_F(Em82Group2MoreTest, TurnToPointMoving) {
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x0800);
  psp_store_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG, 1);
  EXPECT_EQ(tick(em::em82_action_turn_to_point_moving::address), "M15");
  EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG), 0u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET), 0x0800u);
  EXPECT_EQ(timer(), 150);
  // The start sets 150, so 149 frames bring the timer to 1 and the next one takes it to 0 and
  // chains.
  for (int t = 0; t < 149; ++t) EXPECT_EQ(tick(em::em82_action_turn_to_point_moving::address), "glide turn") << t;
  EXPECT_EQ(tick(em::em82_action_turn_to_point_moving::address), "glide turn chain0");
  set_step(1);
  timer(50);
  // 0x101 chains and 0x100 does not, though both are non-zero, so the turn's result cannot be
  // tested as a whole word against zero. The timer of 50 keeps the countdown from causing the
  // chain.
  faced = 0x101;
  EXPECT_EQ(tick(em::em82_action_turn_to_point_moving::address), "glide turn chain0");
  set_step(1);
  faced = 0x100;
  EXPECT_EQ(tick(em::em82_action_turn_to_point_moving::address), "glide turn");
}

TEST_F(Em82Group2MoreTest, Runs) {
  // Starting states and their results. A speed of 10 is raised to 50 and gives phase 0, while 60
  // is kept and gives phase 1. Motion ids 1012 and 1014 let the present motion go on; 1001 and
  // 1013 start motion 12.
  const struct {
    f32 speed;
    u32 code;
    const char* calls;
    f32 after;
    u32 phase;
  } starts[] = {{10.0f, 1001, "still_a M12", 50.0f, 0}, {60.0f, 1012, "still_a", 60.0f, 1},
                {60.0f, 1014, "still_a", 60.0f, 1},   {60.0f, 1013, "still_a M12", 60.0f, 1}};
  for (const auto& c : starts) {
    set_step(0);
    psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, c.speed);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, c.code);
    psp_store_float(MONSTER + GAME_ACTOR_VELOCITY, 7.0f);
    // 5 is neither of the expected phases, so a phase the start fails to write would show.
    psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 5);
    psp_store_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG, 0);
    EXPECT_EQ(tick(em::em82_action_run_to_point::address), c.calls);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), c.after);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER), c.phase);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_VELOCITY), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG), 1u);
  }
  set_step(0);
  psp_store_float(MONSTER + GAME_ACTOR_VELOCITY + 4, 7.0f);
  tick(em::em82_action_run_to_point::address);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_VELOCITY + 4), 0u);
  // Phase 0 with layer 0 ended brings in motion 14 once; the following frame does not start it
  // again.
  set_step(1);
  psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 0);
  layer0(true);
  point(5000.0f, 0.0f, 0.0f);
  // The first frame leaves 1 on the timer, the second spends it. The seeded change is requested
  // before the steering, and the run still moves in that same frame.
  timer(2);
  EXPECT_EQ(tick(em::em82_action_run_to_point::address), "M14 steer289r move");
  EXPECT_EQ(tick(em::em82_action_run_to_point::address), "seeded2,15 steer289r move");
  EXPECT_EQ(step(), 2u);
  set_step(1);
  point(1000.0f, 0.0f, 0.0f);
  timer(50);
  // Arrival at the old point must reset this index to 0 before the slot copy, which the word next0
  // proves. The timer is then worked out from the new distance of 500; using the old 1000 would
  // give 30 + 150 = 180 instead of 165.
  psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_INDEX, 3);
  next_x = 500.0f;
  EXPECT_EQ(tick(em::em82_action_run_to_slot_point::address), "next0 seeded2,17 steer801r move");
  EXPECT_EQ(timer(), 165);  // trunc(500 x 1.5 / 50) + 150
  EXPECT_EQ(timer(), 165);
}

TEST_F(Em82Group2MoreTest, LeapSettleAndLeap) {
  psp_store_u32(MONSTER + EM82_MONSTER_TILT_DECAY_X, 256);
  psp_store_u32(MONSTER + EM82_MONSTER_TILT_DECAY_Z, 16);
  psp_store_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG, 1);
  EXPECT_EQ(tick(em::em82_action_leap_settle::address), "M90 curves9");
  EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG), 0u);
  // The two angles lie on opposite sides of zero. Pitch 100 is positive and loses 256, giving
  // -156, which is 0xFF64 in 16 bits. Roll 0x9000 is in the upper, negative half, so it gains its
  // own step of 16.
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 100);
  psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 0x9000);
  EXPECT_EQ(tick(em::em82_action_leap_settle::address), "curve");
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0xFF64u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), 0x9010u);
  tick(em::em82_action_leap_settle::address);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 100u);  // 0xFF64 + 256, cut to 16 bits
  // An angle of exactly zero is left alone; without that case the decay would push a level monster
  // out of level.
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 0);
  tick(em::em82_action_leap_settle::address);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  curve_done = 4;
  EXPECT_EQ(tick(em::em82_action_leap_settle::address), "curve still M15 C2,1,1");
  EXPECT_EQ(timer(), 300);
  // After settling, a spent timer restarts motion 15 and goes back to 300. The change to (2, 1) is
  // repeated only if the controlled byte is set, as the next case shows.
  timer(1);
  EXPECT_EQ(tick(em::em82_action_leap_settle::address), "M15");
  EXPECT_EQ(timer(), 300);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  timer(1);
  EXPECT_EQ(tick(em::em82_action_leap_settle::address), "M15 C2,1,1");
  // the plain leap: no clamp, the curves run on
  set_step(0);
  curve_done = 0;
  // Puts the monster 100 below its floor, so the unchanged height at the end shows that this
  // action does not clamp.
  floor(100.0f);
  y(0.0f);
  psp_store_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG, 1);
  EXPECT_EQ(tick(em::em82_action_leap::address), "M90 curves9");
  EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG), 0u);
  curve_done = 2;
  EXPECT_EQ(tick(em::em82_action_leap::address), "curve still chain0");
  // The curves keep being stepped after the chain, yet the ended result still in curve_done must
  // not stop or chain a second time.
  EXPECT_EQ(tick(em::em82_action_leap::address), "curve");
  EXPECT_EQ(y(), 0.0f);
}

TEST_F(Em82Group2MoreTest, LeapAndLand) {
  floor(0.0f);
  // The size factor scales the height limit for landing: 800 x 1.5 = 1200. At 1300 an ended curve
  // is not enough to start the landing; at exactly 1200 it is.
  psp_store_float(MONSTER + GAME_ACTOR_SIZE + 4, 1.5f);
  // Leftover down and reaction states, which the start has to clear before the leap.
  psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 4);
  psp_store_u8(MONSTER + GAME_ACTOR_REACTION_CLASS, 5);
  psp_store_u8(MONSTER + GAME_ACTOR_REACTION_1521, 5);
  EXPECT_EQ(tick(em::em82_action_leap_and_land::address), "M18(10,30) curves2");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_REACTION_CLASS), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_REACTION_1521), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
  layer0(true);
  EXPECT_EQ(tick(em::em82_action_leap_and_land::address), "curve");
  EXPECT_EQ(step(), 2u);
  curve_done = 1;
  y(1300.0f);  // above 800 x 1.5
  EXPECT_EQ(tick(em::em82_action_leap_and_land::address), "curve");
  y(1200.0f);
  EXPECT_EQ(tick(em::em82_action_leap_and_land::address), "curve M11 still");
  // The sink speed spreads the height over 30 frames: (0 - 1200) / 30 = -40.
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), -40.0f);
  y(-5.0f);
  // 2 is the raised value of the ground byte. Touching down has to put it back to 0 and set the
  // height to the floor before the camera request, whose fake compares the two.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(tick(em::em82_action_leap_and_land::address), "move M19 camera");
  EXPECT_EQ(y(), 0.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(tick(em::em82_action_leap_and_land::address), "end");
  EXPECT_EQ(psp_load_u16(MONSTER + EM82_MONSTER_COOLDOWN), 150u);
  // Landing from the floor itself gives a quotient of 0, which would never sink, so the speed
  // falls back to -10.
  set_step(2);
  y(0.0f);
  tick(em::em82_action_leap_and_land::address);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), -10.0f);
  set_step(9);
  y(-7.0f);
  EXPECT_EQ(tick(em::em82_action_leap_and_land::address), "");
  EXPECT_EQ(y(), 0.0f);
}

TEST_F(Em82Group2MoreTest, BackLeap) {
  floor(0.0f);
  EXPECT_EQ(tick(em::em82_action_back_leap::address), "M52 curves14");
  // Frame 76 raises the monster while the curves still carry it. At frame 116 the curves are no
  // longer stepped: velocity is cleared, and the leap goes on with a forward speed of -12 along
  // the stored yaw.
  frame = 76.0f;
  EXPECT_EQ(tick(em::em82_action_back_leap::address), "curve");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  frame = 116.0f;
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x2222);
  preset_angles();
  EXPECT_EQ(tick(em::em82_action_back_leap::address), "still");
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), -12.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 4), 0x2222u);
  y(50.0f);
  // The lift loses 2 per frame, so 1.0 becomes -1.0 after one move and the backward leap bends
  // down.
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 1.0f);
  EXPECT_EQ(tick(em::em82_action_back_leap::address), "move");
  EXPECT_EQ(angles, (std::array<u32, 3>{0, 0x2222, 0}));
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), -1.0f);
  y(-3.0f);  // below the floor: set onto it before the effect and the camera
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(tick(em::em82_action_back_leap::address), "move M57(6,0) effect camera");
  EXPECT_EQ(y(), 0.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(step(), 3u);
  layer0(true);
  EXPECT_EQ(tick(em::em82_action_back_leap::address), "end");
}

TEST_F(Em82Group2MoreTest, FlyToPointAndRise) {
  // Replaces the fixture's plain fake, because here the result matters. It writes the first slot
  // only, so the action itself must supply the other two: the yaw toward the point, cut to 0x1000,
  // and a zero.
  fake_fn(gt::actor_angle_to_point::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), MONSTER + EM82_MONSTER_ANGLE_SLOTS);
    EXPECT_EQ(guest_regs.f[12], 0.0f);
    EXPECT_EQ(guest_regs.f[13], 0.0f);
    psp_store_u32(reg(R_A1), 0xF000);  // the pitch toward the point
    note("pitch");
  });
  preset_angles();
  psp_store_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG, 1);
  psp_store_u32(MONSTER + EM82_MONSTER_TURN_RATE, 7);
  EXPECT_EQ(tick(em::em82_action_fly_to_point::address), "M15");
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_TURN_RATE), 256u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG), 0u);
  // The body's yaw differs from the flight direction and must still be 0x3333 afterwards: the
  // direction goes into the angle slots, not into the facing.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x3333);
  point(0.0f, 500.0f, 0.0f);
  // Arrival means that ten frames at the present speed cover the distance. 40 x 10 = 400 falls
  // short of 500; 60 x 10 = 600 does not. The point is straight above, so height counts here,
  // unlike in the walk out of the area.
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 40.0f);
  timer(10);
  EXPECT_EQ(tick(em::em82_action_fly_to_point::address), "pitch move");
  EXPECT_EQ(angles, (std::array<u32, 3>{0xF000, 0x1000, 0}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x3333u);
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 60.0f);  // straight above at 500: within ten frames
  EXPECT_EQ(tick(em::em82_action_fly_to_point::address), "pitch move still chain0");
  set_step(0);
  psp_store_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG, 1);
  // The start clears bit 1 of the flags and keeps bit 0, so 3 becomes 1.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 3);
  preset_angles();
  EXPECT_EQ(tick(em::em82_action_rise::address), "M15 still");
  EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 1u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), 20.0f);
  // The rise ends well above the point's own height of 100: at 1000 it still goes on, at 1100.5 it
  // stops and chains.
  point(0.0f, 100.0f, 0.0f);
  y(1000.0f);
  timer(5);
  EXPECT_EQ(tick(em::em82_action_rise::address), "move");
  EXPECT_EQ(angles, (std::array<u32, 3>{0, 0x1000, 0}));
  y(1100.5f);
  EXPECT_EQ(tick(em::em82_action_rise::address), "move still chain0");
  set_step(1);
  // Far below the stopping height, so the chain on this frame can come only from the timer running
  // out.
  y(0.0f);
  timer(1);
  EXPECT_EQ(tick(em::em82_action_rise::address), "move still chain0");
}

}  // namespace
