/*
 * Runs the start and the per-frame flight step of a task object in guest memory, with the routines
 * they call replaced by fakes. A test writes object fields, table entries and registers, runs an
 * entry point by its guest address, then checks the memory and the events the fakes logged. Taking
 * the events empties the list, so a step whose events are left in place adds them to the next
 * check. The variant at offset 13 picks a case from tables the tests fill, and the age at 194, the
 * state at 139 and the counter at 196 steer what that case does.
 */
#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

namespace {

constexpr u32 NODE = 0x08C5A000, MAP = 0x08C95000;
constexpr u32 AREA = 17;
constexpr u32 NODE_MARK = 0x77777777;

using Events = std::vector<std::string>;

class TaskClass4FlightTest : public TaskClassTest {
 protected:
  // The fake allocator hands out this address; setting it to 0 plays an allocation that finds no
  // free node.
  u32 node = NODE;
  // Lies far below the heights used here, so a probe reports no landing until a test raises it.
  f32 ground = -1.0e9f;
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(COLLISION_MAP_PTR, MAP);
    // Both area fields must agree for the area-bound events to appear. Tests that store AREA + 1
    // in the object expect the launch effects or the mark to drop out while the phase sound stays.
    psp_store_u16(STATE + 0x6AF0E, AREA);
    psp_store_u16(OBJECT + 24, AREA);
    // The words of a record begin with the record's own address, so after a copy the word at
    // OBJECT + 120 tells which record became the state.
    for (u32 r : {TASK_CLASS4_FLIGHT_DRAW_RECORD, FLIGHT_RECORD, LIFE_OVER, TASK_CLASS4_FLIGHT_ARC_LANDED, DELAYED_LANDED, IMPACT_LANDED, FALL_LANDED}) {
      for (u32 i = 0; i < 3; ++i) psp_store_u32(r + 4 * i, r + i);
    }
    logged(gt::task_object_set_flags192::address, "flags", {R_A1});
    logged(gt::task_object_load_record_plain::address, "row", {R_A0, R_A1, R_A2});
    logged(gt::task_class_4_phase_sound::address, "phase", {R_A0, R_A1});
    logged(gt::task_object_take_serial::address, "serial", {R_A0});
    logged(gt::task_object_reset_vector120::address, "reset", {R_A0});
    logged(gt::task_class_4_camera_shake::address, "shake", {R_A0});
    fake_fn(gt::task_slot_alloc::address, [this] {
      log("alloc");
      reg(R_V0) = node;
    });
    // Acceleration enters the velocity before the velocity enters the position: height 0, speed 1
    // and acceleration -0.5 give speed 0.5 and height 0.5 after one call. The move fake further
    // down leaves acceleration out, and the two event names show which of them a step used.
    fake_fn(gt::task_object_integrate::address, [this] {
      log("integrate");
      for (u32 i = 0; i < 3; ++i) {
        const u32 v = OBJECT + 160 + 4 * i;
        psp_store_float(v, psp_load_float(v) + psp_load_float(OBJECT + 176 + 4 * i));
        psp_store_float(OBJECT + 64 + 4 * i, psp_load_float(OBJECT + 64 + 4 * i) + psp_load_float(v));
      }
    });
    fake_fn(gt::task_object_move::address, [this] {
      log("move");
      for (u32 i = 0; i < 3; ++i) {
        psp_store_float(OBJECT + 64 + 4 * i, psp_load_float(OBJECT + 64 + 4 * i) + psp_load_float(OBJECT + 160 + 4 * i));
      }
    });
    fake_fn(gs::spawn_class0d_at_position::address, [this] {
      log("mark " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + std::to_string(guest_regs.f[12]));
    });
    // The probe's float result travels in f0, so a test sets the ground height through one field.
    fake_fn(gs::collision_probe_a::address, [this] {
      log("ground");
      guest_regs.f[0] = ground;
    });
    logged(gs::spawn_class12_oriented::address, "fx12", {R_A1, R_A2, R_A3});
    fake_fn(gs::spawn_class02_at_position::address, [this] {
      log("fx02 " + str(reg(R_A0)) + " " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + std::to_string(guest_regs.f[12]));
    });
    fake_fn(gs::spawn_class0d_at_entity_matched::address, [this] {
      log("fx0d " + hex(reg(R_A0)) + " " + str(reg(R_A2)) + " " + std::to_string(guest_regs.f[12]));
    });
  }
  void start(u32 variant) {
    psp_store_u8(OBJECT + 13, variant);
    // Fields the start clears, left set by an earlier life.
    psp_store_u16(OBJECT + 196, 0x77);
    psp_store_u32(OBJECT + 56, 0x77);
    psp_store_u32(OBJECT + 176, 0x77);
    psp_store_u32(OBJECT + 184, 0x77);
    psp_store_u32(OBJECT + 132, 0x77);
    reg(R_A0) = OBJECT;
    run(gt::task_class_4_start::address);
  }
  // One flight step with the draw node NODE queued out (flags 7) at a position of its own; the
  // node update shows as the event sync() (node at the shot's position, flags 3).
  void fly(u32 variant, u32 age_before, s16 life) {
    psp_store_u8(OBJECT + 13, variant);
    // The step adds 1 to the age before judging it, so age_before 4 is handled as age 5. The
    // comments and thresholds in the tests speak of the age after this addition.
    psp_store_u16(OBJECT + 194, age_before);
    psp_store_u16(TASK_CLASS4_FLIGHT_LIVES + 2 * variant, static_cast<u16>(life));
    psp_store_u32(OBJECT + 132, NODE);
    psp_store_u32(NODE + 4, 7);
    // The mark stands in for a position that no test uses, which lets note_node() tell an
    // unwritten node from an updated one.
    for (u32 i = 0; i < 4; ++i) psp_store_u32(NODE + 32 + 4 * i, NODE_MARK);
    reg(R_A0) = OBJECT;
    run(gt::task_class_4_flight_step::address);
    // The node is read only after the step has returned, so its event closes the list of a step.
    // The list therefore says nothing about whether the node was written before or after the faked
    // calls.
    note_node(NODE, OBJECT);
  }
  // Sorts the node into three outcomes: position copied and flags 7 cut to 3 logs a sync, mark and
  // flags both intact logs nothing, and a mixture logs an event that no expected list contains, so
  // a partial update fails the test.
  void note_node(u32 n, u32 shot) {
    bool placed = true, untouched = true;
    for (u32 i = 0; i < 4; ++i) {
      placed = placed && psp_load_u32(n + 32 + 4 * i) == psp_load_u32(shot + 64 + 4 * i);
      untouched = untouched && psp_load_u32(n + 32 + 4 * i) == NODE_MARK;
    }
    if (placed && psp_load_u32(n + 4) == 3) {
      log("sync " + hex(shot));
    } else if (!untouched || psp_load_u32(n + 4) != 7) {
      log("node half updated");
    }
  }
  // Slots are pointers 4 bytes apart, and bit 0 of the word at offset 4 decides whether the snap
  // may take the monster.
  static void monster(u32 slot, u32 address, u32 flags) {
    psp_store_u32(SLOTS + 0x1220 + 4 * slot, address);
    psp_store_u32(address + 4, flags);
  }
  static void set_record(u32 at, u32 a, u32 b, u32 c) {
    psp_store_u32(at, a);
    psp_store_u32(at + 4, b);
    psp_store_u32(at + 8, c);
  }
  std::string sync() { return "sync " + hex(OBJECT); }
  std::string phase(u32 p) { return "phase " + hex(OBJECT) + " " + str(p); }
};

// The start of variant 0: flags 1024, row 1 and its word, the variant's velocity turned by the
// yaw, the gravity, the start sound; the node (bit 0x4 kept for variants 0 and 1) drawing the
// shot; layer 5, a serial and the flight step.
TEST_F(TaskClass4FlightTest, StartTakesItsRowVelocityAndNode) {
  // Variant 6 covers the other branch of what is described above for variant 0: flags 0, node
  // flags cut from 7 to 3, and layer 7 in place of 5.
  for (u32 v : {0u, 6u}) {
    SCOPED_TRACE(v);
    for (u32 i = 0; i < 8; ++i) psp_store_u32(TASK_CLASS4_FLIGHT_START_CASES + 4 * i, gt::task_class_4_start_attach_node::address);
    psp_store_u8(OBJECT + 38, 2);
    // Byte 38 holds 2 and the words are 4 bytes wide, hence offset 8.
    psp_store_u32(TASK_CLASS4_FLIGHT_ROW_WORDS + 8, 0xBEEF);
    psp_store_float(VELOCITIES + 12 * v, 0.0f);
    psp_store_float(VELOCITIES + 12 * v + 4, 1.0f);
    psp_store_float(VELOCITIES + 12 * v + 8, 10.0f);
    psp_store_float(TASK_CLASS4_FLIGHT_GRAVITIES + 4 * v, -0.5f);
    psp_store_u32(OBJECT + 144, 0);
    // A full turn is 65536 units, so 16384 is a quarter turn: the velocity (0, 1, 10) comes out as
    // (10, 1, 0), with the speed along z moved to x and the vertical part unchanged.
    psp_store_u32(OBJECT + 148, 16384);
    psp_store_float(OBJECT + 64, 7.0f);
    psp_store_u32(NODE + 4, 7);
    psp_store_u32(OBJECT + 120, 0);
    start(v);
    EXPECT_EQ(take(), (Events{v == 6 ? "flags 0" : "flags 400", "row " + hex(OBJECT) + " " + str(v + 1) + " " + hex(TASK_CLASS4_FLIGHT_ROWS),
                              "phase " + hex(OBJECT) + " 0", "alloc", "serial " + hex(OBJECT)}));
    EXPECT_EQ(psp_load_u32(OBJECT + 52), 0xBEEFu);
    EXPECT_EQ(psp_load_u32(OBJECT + 56), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + 196), 0u);
    EXPECT_EQ(psp_load_float(OBJECT + 176), 0.0f);
    EXPECT_EQ(psp_load_float(OBJECT + 184), 0.0f);
    EXPECT_EQ(psp_load_float(OBJECT + 80), 7.0f);
    EXPECT_NEAR(psp_load_float(OBJECT + 160), 10.0f, 1e-4);
    EXPECT_NEAR(psp_load_float(OBJECT + 164), 1.0f, 1e-4);
    EXPECT_NEAR(psp_load_float(OBJECT + 168), 0.0f, 1e-4);
    EXPECT_EQ(psp_load_float(OBJECT + 180), -0.5f);
    EXPECT_EQ(psp_load_u32(OBJECT + 132), NODE);
    EXPECT_EQ(psp_load_u32(NODE + 16), 0xFFFFFFFFu);
    EXPECT_EQ(psp_load_u32(NODE + 48), OBJECT);
    EXPECT_EQ(psp_load_u32(NODE + 52), TASK_CLASS4_FLIGHT_DRAW_RECORD);
    EXPECT_EQ(psp_load_float(NODE + 32), 7.0f);
    EXPECT_EQ(psp_load_u32(NODE + 4), v == 0 ? 7u : 3u);
    EXPECT_EQ(psp_load_u8(OBJECT + 224), v == 6 ? 7u : 5u);
    EXPECT_EQ(psp_load_u32(OBJECT + 120), FLIGHT_RECORD);
  }
}

// The spreads of variants 1 and 4, the camera shake of variant 4, the variant-8 node and a start
// without a free node.
TEST_F(TaskClass4FlightTest, StartSpreadsAndWithoutANode) {
  // These entries lead to the case without a node, so the first starts below check velocities
  // alone and expect the stale node pointer from start() to be cleared.
  for (u32 i = 0; i < 8; ++i) psp_store_u32(TASK_CLASS4_FLIGHT_START_CASES + 4 * i, gt::task_class_4_start_no_node::address);
  for (u32 i = 0; i < 4; ++i) psp_store_float(SPREAD_1 + 4 * i, 1.0f + i);
  for (u32 i = 0; i < 8; ++i) psp_store_float(SPREAD_4_X + 4 * i, 10.0f * (i + 1));
  psp_store_u16(OBJECT + 208, 0xE4);  // fields 0, 1, 2, 3
  // 0xE4 is 11 10 01 00 in binary, read in pairs from the low end as indexes 0, 1, 2, 3 into the
  // values 1, 2, 3, 4. That gives velocity 1, 0.4 * 2 = 0.8 and 3, and an acceleration of 0.2 * 4
  // = 0.8.
  start(1);
  EXPECT_EQ(psp_load_float(OBJECT + 160), 1.0f);
  EXPECT_NEAR(psp_load_float(OBJECT + 164), 0.4f * 2.0f, 1e-6);
  EXPECT_EQ(psp_load_float(OBJECT + 168), 3.0f);
  EXPECT_NEAR(psp_load_float(OBJECT + 180), 0.2f * 4.0f, 1e-6);
  EXPECT_EQ(psp_load_u32(OBJECT + 132), 0u);
  EXPECT_EQ(take().back(), "serial " + hex(OBJECT));
  psp_store_u8(OBJECT + 139, 5);  // index 1
  start(4);
  // The stored values are 10, 20, 30 and so on, so index 1 yields 20 for x, and y and z match the
  // two values after it.
  EXPECT_EQ(psp_load_float(OBJECT + 160), 20.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 164), 30.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 168), 40.0f);
  take();
  // Offset 16 is the entry of variant 4. With the node attached, the shake falls between the
  // allocation and the serial.
  psp_store_u32(TASK_CLASS4_FLIGHT_START_CASES + 16, gt::task_class_4_start_attach_node::address);
  start(4);
  EXPECT_EQ(take(), (Events{"flags 0", "row " + hex(OBJECT) + " 5 " + hex(TASK_CLASS4_FLIGHT_ROWS), "phase " + hex(OBJECT) + " 0",
                            "alloc", "shake " + hex(OBJECT), "serial " + hex(OBJECT)}));
  // When the allocation returns 0 the start calls the reset, takes no serial and leaves the state
  // word at 0x55, so the flight record is not installed.
  node = 0;
  psp_store_u32(OBJECT + 120, 0x55);
  start(8);
  EXPECT_EQ(take(), (Events{"flags 400", "row " + hex(OBJECT) + " 9 " + hex(TASK_CLASS4_FLIGHT_ROWS), "phase " + hex(OBJECT) + " 0",
                            "alloc", "reset " + hex(OBJECT)}));
  EXPECT_EQ(psp_load_u32(OBJECT + 132), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 120), 0x55u);
}

// The flight step: one frame older, row byte 99 (not for 0 nor variant 7), the life-over state
// past the life without the node update.
TEST_F(TaskClass4FlightTest, FlightCountsTheLife) {
  psp_store_u32(FLIGHT_CASES + 4 * 2, gt::task_class_4_step_early_move_entry::address);
  psp_store_u8(OBJECT + 29, 5);
  psp_store_float(OBJECT + 64, 3.0f);
  // The life is inclusive: age 30 with life 30 still flies, while the next step reaches 31, clears
  // byte 29 and installs the life-over record.
  fly(2, 29, 30);
  EXPECT_EQ(psp_load_u16(OBJECT + 194), 30u);
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 99u);
  EXPECT_EQ(psp_load_float(OBJECT + 80), 3.0f);
  EXPECT_EQ(take(), Events{sync()});
  fly(2, 30, 30);
  EXPECT_EQ(take(), Events{});
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 120), LIFE_OVER);
  psp_store_u32(FLIGHT_CASES + 4 * 7, gt::task_class_4_step_early_move_entry::address);
  psp_store_u8(OBJECT + 29, 5);
  fly(7, 10, 30);
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 5u);
  psp_store_u8(OBJECT + 29, 0);
  fly(2, 10, 30);
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 0u);
  take();
}

// The arc (and every variant of 9 or more): still to age 4, the launch at 5, straight to 12,
// gravity from 13, the ground from 6.
TEST_F(TaskClass4FlightTest, ArcCase) {
  // The comma operator runs the step first and then yields its events. At these ages even the node
  // update is left out. 0xFFF0 becomes 0xFFF1, which is -15 as a signed 16-bit age and so below
  // the launch.
  EXPECT_EQ((fly(9, 3, 100), take()), Events{});
  EXPECT_EQ((fly(9, 0xFFF0, 100), take()), Events{});  // a delayed start counts as young
  fly(9, 4, 100);
  EXPECT_EQ(take(), (Events{"phase " + hex(OBJECT) + " 1", "fx12 a 0 0", "fx12 b 0 0", "move", sync()}));
  fly(9, 5, 100);
  EXPECT_EQ(take(), (Events{"move", "ground", sync()}));
  fly(9, 12, 100);
  EXPECT_EQ(take(), (Events{"integrate", "ground", sync()}));
  // Raising the ground above the shot makes the next probe a landing. The events of that step are
  // deliberately not taken here and turn up at the head of the last check.
  ground = 1.0e9f;
  psp_store_u8(OBJECT + 29, 99);
  fly(9, 12, 100);
  EXPECT_EQ(psp_load_u32(OBJECT + 120), TASK_CLASS4_FLIGHT_ARC_LANDED);
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 0u);
  psp_store_u16(OBJECT + 24, AREA + 1);
  psp_store_u32(FLIGHT_CASES, gt::task_class_4_step_arc_entry::address);
  fly(0, 4, 100);
  // The first three events belong to the landing step above. The rest come from variant 0
  // launching at age 5 in another area: the phase sound and the move remain, and both fx12 spawns
  // are gone.
  EXPECT_EQ(take(), (Events{"integrate", "ground", sync(), "phase " + hex(OBJECT) + " 1", "move", sync()}));
}

// State 0 waits through age 10 and launches at age 11, which sets the state to 1 without a node
// update. The following steps depend on that stored 1: they integrate, with no probe at age 12 and
// one at age 16. In state 2 only the node update is left.
TEST_F(TaskClass4FlightTest, DelayedCase) {
  psp_store_u32(FLIGHT_CASES + 4 * 3, gt::task_class_4_step_delayed::address);
  psp_store_u8(OBJECT + 139, 0);
  fly(3, 9, 100);
  EXPECT_TRUE(take().empty());
  fly(3, 10, 100);
  EXPECT_EQ(take(), (Events{"phase " + hex(OBJECT) + " 1", "fx12 a 0 0", "fx12 b 0 0"}));
  EXPECT_EQ(psp_load_u8(OBJECT + 139), 1u);
  fly(3, 11, 100);
  EXPECT_EQ(take(), (Events{"integrate", sync()}));
  ground = 1.0e9f;
  fly(3, 15, 100);
  EXPECT_EQ(take(), (Events{"integrate", "ground", sync()}));
  EXPECT_EQ(psp_load_u32(OBJECT + 120), DELAYED_LANDED);
  psp_store_u8(OBJECT + 139, 2);
  fly(3, 15, 100);
  EXPECT_EQ(take(), Events{sync()});
}

// The zones: reloading every 15 frames within the life (or once after 20), moving below age 5.
TEST_F(TaskClass4FlightTest, RearmingZones) {
  psp_store_u32(FLIGHT_CASES + 4 * 5, gt::task_class_4_step_rearm::address);
  psp_store_u32(FLIGHT_CASES + 4 * 6, gt::task_class_4_step_rearm_once::address);
  // Age 0xFFF1 is negative and so below 5, which is why this step still moves the shot. It also
  // counts: 13 goes to 14, and the next step reaches 15, reloads row 6 (variant + 1) and starts
  // again from 0.
  psp_store_u16(OBJECT + 196, 13);
  fly(5, 0xFFF0, 50);
  EXPECT_EQ(take(), (Events{"integrate", sync()}));
  fly(5, 20, 50);
  EXPECT_EQ(take(), (Events{"row " + hex(OBJECT) + " 6 " + hex(TASK_CLASS4_FLIGHT_ROWS), sync()}));
  EXPECT_EQ(psp_load_u16(OBJECT + 196), 0u);
  psp_store_u16(OBJECT + 196, 14);
  // At age 50 with life 50 the reload window is closed. The counter stays at 14 instead of
  // reaching 15.
  fly(5, 49, 50);
  EXPECT_EQ(take(), Events{sync()});
  EXPECT_EQ(psp_load_u16(OBJECT + 196), 14u);
  // Variant 6 reloads when the counter goes from 19 to 20 and sets byte 138. The later steps keep
  // that byte, so the same counter value neither reloads nor advances there.
  psp_store_u16(OBJECT + 196, 19);
  psp_store_u8(OBJECT + 138, 0);
  fly(6, 2, 50);
  EXPECT_EQ(take(), (Events{"row " + hex(OBJECT) + " 7 " + hex(TASK_CLASS4_FLIGHT_ROWS), "integrate", sync()}));
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 1u);
  EXPECT_EQ(psp_load_u16(OBJECT + 196), 0u);  // counted from 0 again after the reload
  psp_store_u16(OBJECT + 196, 19);
  fly(6, 10, 50);
  EXPECT_EQ(take(), Events{sync()});
  EXPECT_EQ(psp_load_u16(OBJECT + 196), 19u);
  fly(6, 3, 50);
  EXPECT_EQ(take(), (Events{"integrate", sync()}));
  fly(6, 4, 50);  // age 5: no longer moved
  EXPECT_EQ(take(), Events{sync()});
}

// The impact lands exactly 50 above the ground with its shake, sound and effects.
TEST_F(TaskClass4FlightTest, ImpactCase) {
  psp_store_u32(FLIGHT_CASES + 4 * 4, gt::task_class_4_step_impact::address);
  psp_store_u32(OBJECT + 16, OWNER);
  fly(4, 4, 100);
  EXPECT_EQ(take(), (Events{"integrate", sync()}));
  // Age 7 plays phase sound 1 and probes the ground, which is still far below. At age 5 the shot
  // was only integrated.
  fly(4, 6, 100);
  EXPECT_EQ(take(), (Events{"integrate", "phase " + hex(OBJECT) + " 1", "ground", sync()}));
  // The landing height is 10 + 50 = 60. A shot at 58 has already sunk past it and is lifted to
  // exactly 60, not left where the integration put it.
  ground = 10.0f;
  psp_store_float(OBJECT + 68, 58.0f);  // below the landing height: set onto it
  psp_store_u8(OBJECT + 20, 1);
  fly(4, 8, 100);
  // The fx0d event names OWNER, which the step can only get from the pointer stored at OBJECT + 16
  // above.
  EXPECT_EQ(take(), (Events{"integrate", "ground", "shake " + hex(OBJECT), "phase " + hex(OBJECT) + " 2",
                            "fx02 0 11 0 2.000000", "fx02 0 11 1 2.000000", "fx0d " + hex(OWNER) + " 34 16.000000", sync()}));
  EXPECT_EQ(psp_load_float(OBJECT + 68), 60.0f);
  EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 120), IMPACT_LANDED);
}

// Falling starts at age 1, while 0xFFFF wraps to age 0 and gives only the node update. The probe
// is absent at age 5 and present at age 6, where landing installs the fall record and clears byte
// 20.
TEST_F(TaskClass4FlightTest, FallAndSnapCases) {
  psp_store_u32(FLIGHT_CASES + 4 * 8, gt::task_class_4_step_fall::address);
  fly(8, 0xFFFF, 100);
  EXPECT_EQ(take(), Events{sync()});
  fly(8, 0, 100);  // age 1: falls
  EXPECT_EQ(take(), (Events{"integrate", sync()}));
  fly(8, 4, 100);
  EXPECT_EQ(take(), (Events{"integrate", sync()}));
  ground = 1.0e9f;
  psp_store_u8(OBJECT + 20, 1);
  fly(8, 5, 100);
  EXPECT_EQ(take(), (Events{"integrate", "ground", sync()}));
  EXPECT_EQ(psp_load_u32(OBJECT + 120), FALL_LANDED);
  EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
  // The landing compares the shot's own height with the ground: on it lands, above it flies on.
  for (u32 i = 0; i < 8; ++i) psp_store_float(OBJECT + 160 + 4 * i, 0.0f);
  psp_store_float(OBJECT + 68, 10.0f);
  // With velocity and acceleration zeroed, the fake integration leaves the height at 10. Ground 10
  // lands because equality counts, and ground 9.5 keeps both the state word and byte 20 as they
  // were.
  for (const f32 g : {10.0f, 9.5f}) {
    SCOPED_TRACE(g);
    ground = g;
    psp_store_u32(OBJECT + 120, 0);
    psp_store_u8(OBJECT + 20, 1);
    fly(8, 7, 100);
    EXPECT_EQ(take(), (Events{"integrate", "ground", sync()}));
    EXPECT_EQ(psp_load_u32(OBJECT + 120), g == 10.0f ? FALL_LANDED : 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 20), g == 10.0f ? 0u : 1u);
  }
}

// The snap kind through its case: nothing before age 1; state 2 sinks, 1 holds, 0 snaps at age 1
// and moves otherwise; other states only the node update.
class TaskClass4SnapTest : public TaskClass4FlightTest {
 protected:
  void SetUp() override {
    TaskClass4FlightTest::SetUp();
    psp_store_u32(FLIGHT_CASES + 4 * 1, gt::task_class_4_snap_and_sink::address);
    for (u32 i = 0; i < 8; ++i) psp_store_float(OBJECT + 160 + 4 * i, 0.0f);  // integrating keeps it in place
  }
  // The life of 100 keeps the life-over branch away, so the outcome depends on the state, the
  // counter and the age alone.
  void step(u32 state, u32 age_before, u32 counter) {
    psp_store_u8(OBJECT + 139, state);
    psp_store_u16(OBJECT + 196, counter);
    fly(1, age_before, 100);
  }
};

// Slots are searched upwards: slot 1 lacks bit 0, slot 3 is taken, and slot 7 is ignored although
// its bit is set too.
TEST_F(TaskClass4SnapTest, SnapTakesTheFirstFlaggedMonster) {
  const u32 m3 = 0x08C30000, m7 = 0x08C31000, m1 = 0x08C32000;
  monster(1, m1, 0xFFFE);  // bit 0 clear: skipped
  monster(3, m3, 0x1);
  monster(7, m7, 0x3);
  psp_store_float(m3 + 512, 10.0f);
  psp_store_float(m3 + 516, 11.0f);
  psp_store_float(m3 + 520, 12.0f);
  // The height comes from offset 716, not from 516 beside x and z: the shot ends at 13 and not 11.
  // Its fourth float at offset 76 keeps its value.
  psp_store_float(m3 + 716, 13.0f);
  psp_store_u32(m3 + 500, 0x12345);
  psp_store_float(OBJECT + 76, 1.0f);
  step(0, 0, 0);
  EXPECT_EQ(psp_load_float(OBJECT + 64), 10.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 68), 13.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 72), 12.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 76), 1.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + 148), 0x12345u);
  EXPECT_EQ(take(), (Events{phase(1), "mark " + hex(OBJECT + 64) + " 7 3.000000", "integrate", sync()}));
  EXPECT_EQ(psp_load_u16(OBJECT + 196), 1u);
  EXPECT_EQ(psp_load_u8(OBJECT + 139), 0u);
  // Another area: no mark.
  psp_store_u16(OBJECT + 24, AREA + 1);
  step(0, 0, 0);
  EXPECT_EQ(take(), (Events{phase(1), "integrate", sync()}));
}

TEST_F(TaskClass4SnapTest, SnapWithoutAMonsterEndsUnplaced) {
  monster(2, 0x08C30000, 0);
  psp_store_u8(OBJECT + 20, 1);
  psp_store_u8(OBJECT + 29, 5);
  psp_store_float(OBJECT + 64, 4.0f);
  // The record and the old state hold different words, so the checks show that all three were
  // copied.
  set_record(NO_MONSTER_STATE, 7, 8, 9);
  set_record(OBJECT + 120, 1, 2, 3);
  step(0, 0, 0);
  EXPECT_TRUE(take().empty());  // neither integrated nor the node updated
  EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 0u);
  EXPECT_EQ(psp_load_float(OBJECT + 64), 4.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + 120), 7u);
  EXPECT_EQ(psp_load_u32(OBJECT + 124), 8u);
  EXPECT_EQ(psp_load_u32(OBJECT + 128), 9u);
  // A record of zeros is not installed: the state word keeps its 1 instead of becoming 0.
  set_record(NO_MONSTER_STATE, 0, 0, 0);
  set_record(OBJECT + 120, 1, 2, 3);
  step(0, 0, 0);
  EXPECT_EQ(psp_load_u32(OBJECT + 120), 1u);
}

// The move step counts 4 frames, the hold step 15 (then phase sound 2); both end in the node
// update.
TEST_F(TaskClass4SnapTest, MoveAndHoldStepsCountTheirFrames) {
  const struct {
    u32 counter, want_counter, want_state;
  } moves[] = {{0, 1, 0}, {2, 3, 0}, {3, 0, 1}, {7, 0, 1}, {0xFFFF, 0, 0}};
  // The counter is raised first and then compared with 4, so 3 ends the move, and so does 7, which
  // is past the limit. 0xFFFF wraps to 0 and keeps moving.
  for (const auto& m : moves) {
    SCOPED_TRACE(m.counter);
    step(0, 5, m.counter);
    EXPECT_EQ(psp_load_u16(OBJECT + 196), m.want_counter);
    EXPECT_EQ(psp_load_u8(OBJECT + 139), m.want_state);
    EXPECT_EQ(take(), (Events{"integrate", sync()}));
  }
  const struct {
    u32 counter, want_counter, want_state;
    bool sound;
  } holds[] = {{0, 1, 1, false}, {13, 14, 1, false}, {14, 0, 2, true}, {20, 0, 2, true}, {0xFFF0, 0xFFF1, 1, false}};
  // The limit works the same way with 15: 14 and 20 both end the hold. 0xFFF0 becomes 0xFFF1,
  // which counts as negative, so the hold goes on.
  for (const auto& h : holds) {
    SCOPED_TRACE(h.counter);
    step(1, 5, h.counter);
    EXPECT_EQ(psp_load_u16(OBJECT + 196), h.want_counter);
    EXPECT_EQ(psp_load_u8(OBJECT + 139), h.want_state);
    EXPECT_EQ(take(), h.sound ? (Events{phase(2), sync()}) : Events{sync()});
  }
}

TEST_F(TaskClass4SnapTest, SinkOtherStatesAndTheDelayedStart) {
  for (u32 i = 0; i < 4; ++i) psp_store_float(OBJECT + 64 + 4 * i, 1.0f + i);
  psp_store_float(OBJECT + 68, 100.0f);
  guest_regs.f[12] = 7.0f;
  // State 2 lowers the shot by 60 in one step, from 100 to 40, and the node gets the lowered
  // height. The counter stays at 9 since sinking does not count frames.
  step(2, 5, 9);
  EXPECT_EQ(psp_load_float(OBJECT + 68), 40.0f);
  EXPECT_EQ(psp_load_float(NODE + 36), 40.0f);
  EXPECT_EQ(psp_load_u16(OBJECT + 196), 9u);
  EXPECT_EQ(take(), Events{sync()});
  step(3, 5, 9);
  EXPECT_EQ(take(), Events{sync()});
  EXPECT_EQ(psp_load_float(OBJECT + 68), 40.0f);
  for (u32 state : {0u, 1u, 2u}) {
    // 0xFFFE plus 1 is 0xFFFF, a signed age of -1, so the state is not acted on and the node stays
    // unwritten.
    step(state, 0xFFFE, 9);  // age -1: nothing at all
    EXPECT_EQ(take(), Events{});
    EXPECT_EQ(psp_load_u16(OBJECT + 196), 9u);
    EXPECT_EQ(psp_load_float(OBJECT + 68), 40.0f);
  }
}

// The common end as a case of its own: the node update (the node loaded, or already in v1), and
// the return with and without ra reloaded; the flight step's frame is dropped either way.
TEST_F(TaskClass4FlightTest, CommonEndEntries) {
  psp_store_u32(FLIGHT_CASES + 4 * 2, 0x09b8af4c);
  fly(2, 5, 100);
  EXPECT_EQ(take(), Events{sync()});
  const u32 other = 0x08C5B000;
  psp_store_u32(FLIGHT_CASES + 4 * 2, 0x09b8af50);
  psp_store_u32(other + 4, 7);
  for (u32 i = 0; i < 4; ++i) psp_store_u32(other + 32 + 4 * i, NODE_MARK);
  // fly() sets only a0, so the value placed in v1 is still there when the case is entered. fly()
  // also marks NODE afresh, so a step that updated the shot's own node as well would log a second
  // sync.
  reg(R_V1) = other;
  fly(2, 5, 100);
  note_node(other, OBJECT);
  EXPECT_EQ(take(), Events{sync()});  // the node in v1, not the shot's
  for (u32 entry : {0x09b8af7cu, 0x09b8af80u}) {
    psp_store_u32(FLIGHT_CASES + 4 * 2, entry);
    fly(2, 5, 100);
    EXPECT_EQ(take(), Events{});
  }
}

}  // namespace
