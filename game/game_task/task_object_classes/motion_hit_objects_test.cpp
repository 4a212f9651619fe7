/*
 * Runs the guest routines of three task-object classes against emulated memory and checks the
 * bytes, handler records and calls they leave behind. The fixture replaces the routines they call
 * with fakes that append a line to an event log, and take() hands that log over and empties it. A
 * test seeds OBJECT and OWNER, sets the members that steer the fakes, runs one address, then
 * compares memory and log. Tables of cases run through the same object, so fields a routine may
 * change are seeded again before each run.
 */
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

// Two distinct addresses, so the log line shows which of the virtual slots +36 and +40 a routine
// jumped through.
constexpr u32 VT_36 = 0x08CA0000, VT_40 = 0x08CA0100;
constexpr u32 OWNER_VT = 0x08CB0000, OWNER_V84 = 0x08CA0200;

using Events = std::vector<std::string>;

// Fixture shared by the tests of all three classes. Its members are inputs to the fakes, which
// read them at call time, so a test must set them before it runs a routine.
class MotionHitTest : public TaskClassTest {
 protected:
  u32 row_first = 0;  // byte +28 the row load leaves
  u32 row_word = 0;   // byte +38 the row load leaves
  u32 row_power = 0;  // byte +30 the row load leaves
  // The frame the owner's animation is said to have reached. The fake answers 1 when this is at or
  // past the frame asked for, so 34.0 satisfies a test for 34 and 53.9 fails one for 54.
  f32 owner_frame = 0.0f;
  // Returned as a full word from the owner's virtual +84, which lets a test set bits above the low
  // byte and check that only that byte counts.
  u32 v84_result = 0;

  void SetUp() override {
    TaskClassTest::SetUp();
    // All three tables get the same two fakes, so any object whose first word is one of these
    // tables can make its virtual calls here.
    for (u32 table : {MOTION_HIT_TASK_TABLE, AT_OWNER_TABLE, TASK_CODE27_TABLE}) {
      psp_store_u32(table + 36, VT_36);
      psp_store_u32(table + 40, VT_40);
    }
    fake_fn(VT_36, [this] {
      log("v36 " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)));
    });
    fake_fn(VT_40, [this] {
      log("v40 " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)));
    });
    logged(gt::task_object_set_flags192::address, "flags", {R_A0, R_A1});
    // Stands in for the row load: it marks the object active at +20 and writes the three row
    // bytes. It overwrites +28 and +30, so a start routine has to adjust the delay and the power
    // after this call, and the tests see the adjusted values.
    fake_fn(gt::task_object_load_record::address, [this] {
      log("load " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)));
      psp_store_u8(reg(R_A0) + 20, 1);
      psp_store_u8(reg(R_A0) + 28, row_first);
      psp_store_u8(reg(R_A0) + 30, row_power);
      psp_store_u8(reg(R_A0) + 38, row_word);
    });
    logged(gt::task_object_take_serial::address, "serial", {R_A0});
    logged(gt::task_object_construct::address, "construct", {R_A0});
    logged(gt::task_object_destruct::address, "destruct", {R_A0, R_A1});
    logged(gt::task_object_delete::address, "delete", {R_A0});
    logged(gt::task_object_clear_state::address, "reset", {R_A0, R_A1});
    // The frame asked for arrives in float register 12. It is logged as a whole number, while the
    // comparison uses the full float value.
    fake_fn(game::eboot::animation_frame_reached_test::address, [this] {
      log("frame " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + std::to_string(static_cast<int>(guest_regs.f[12])));
      reg(R_V0) = owner_frame >= guest_regs.f[12] ? 1 : 0;
    });
    // The owner is given a table of its own with only +84 filled in here, the slot that the phased
    // class calls.
    psp_store_u32(OWNER, OWNER_VT);
    psp_store_u32(OWNER_VT + 84, OWNER_V84);
    fake_fn(OWNER_V84, [this] {
      log("v84 " + hex(reg(R_A0)));
      reg(R_V0) = v84_result;
    });
    owner_in_slot(4);
  }
  // Byte +21 of the object is an index into the pointer array at SLOTS + 0x1220; slot 4 puts OWNER
  // at SLOTS + 0x1230. For an index of 20 or more only the byte is written and the pointer array
  // is left alone.
  void owner_in_slot(u32 slot) {
    psp_store_u8(OBJECT + 21, slot);
    if (slot < 20) psp_store_u32(SLOTS + 0x1220 + 4 * slot, OWNER);
  }
  // Sets the object argument only. A routine that takes more arguments needs its registers filled
  // by the test, followed by a direct run().
  void run_on(u32 address) {
    reg(R_A0) = OBJECT;
    run(address);
  }
  // A handler record is three words. An all-zero record counts as empty, and the tests use that to
  // check that it is not copied into the object.
  static void set_record(u32 at, u32 a, u32 b, u32 c) {
    psp_store_u32(at, a);
    psp_store_u32(at + 4, b);
    psp_store_u32(at + 8, c);
  }
  // Each record of the class gets its own non-zero words; the handler starts as 1, 2, 3.
  static void set_records(std::initializer_list<u32> records) {
    // The first word of a record is its own address, so a copied record can be recognised by that
    // word alone: record 0x09C05C98 makes handler() return 0x09C05C98.
    for (u32 r : records) set_record(r, r, r + 1, r + 2);
    set_record(OBJECT + 120, 1, 2, 3);
  }
  // Reads the first of the three handler words. A result of 1 means that no record was installed
  // since the last seeding, and any other value names the record installed last.
  static u32 handler() { return psp_load_u32(OBJECT + 120); }
  // The owner in motion CODE, the object made in motion MADE, active or not.
  static void motion(u32 made, u32 code, bool active) {
    psp_store_u16(OBJECT + 194, made);
    psp_store_u16(OWNER + 804, code);
    psp_store_u8(OBJECT + 20, active ? 1 : 0);
  }
  static std::string obj() { return hex(OBJECT); }
};

// ---- frames and default methods of the three classes ----

TEST_F(MotionHitTest, ConstructorsStoreTheirTables) {
  const struct {
    u32 fn, table;
  } cases[] = {{gt::motion_hit_task_construct::address, MOTION_HIT_TASK_TABLE},
               {gt::motion_hit_at_owner_construct::address, AT_OWNER_TABLE}};
  for (const auto& c : cases) {
    // Cleared first, so the table pointer found afterwards must come from the constructor and not
    // from the previous case.
    psp_store_u32(OBJECT, 0);
    run_on(c.fn);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT), c.table);
    EXPECT_EQ(take(), (Events{"construct " + obj()}));
  }
}

// The destructors put their table back and destroy the base; a positive halfword flag deletes;
// a null object is returned untouched.
TEST_F(MotionHitTest, DestructorsByFlag) {
  const u32 fns[] = {gt::motion_hit_task_destruct::address, gt::motion_hit_at_owner_destruct::address,
                     gt::motion_hit_phased_destruct::address};
  const u32 tables[] = {MOTION_HIT_TASK_TABLE, AT_OWNER_TABLE, TASK_CODE27_TABLE};
  for (int i = 0; i < 3; ++i) {
    // The flag is read as a signed halfword. 1 and 0x7FFF are positive and delete; 0xFFFF is -1
    // and 0x10000 has a low half of 0, so those two only destroy.
    for (u32 flag : {1u, 0x7FFFu, 0u, 0xFFFFu, 0x10000u}) {
      psp_store_u32(OBJECT, 0);
      reg(R_A0) = OBJECT;
      reg(R_A1) = flag;
      run(fns[i]);
      EXPECT_EQ(reg(R_V0), OBJECT);
      EXPECT_EQ(psp_load_u32(OBJECT), tables[i]);
      // The base destructor gets 0 whatever flag the caller passed, and the delete is a separate
      // call after it.
      Events want{"destruct " + obj() + " 0"};
      if (flag == 1 || flag == 0x7FFF) want.push_back("delete " + obj());
      EXPECT_EQ(take(), want) << i << " " << flag;
    }
    // The flag would ask for a delete here, yet a null object must cause neither the base
    // destructor call nor the delete.
    reg(R_A0) = 0;
    reg(R_A1) = 1;
    run(fns[i]);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_TRUE(take().empty());
  }
}

// The forwarding methods jump to virtual +36 or +40 with every argument as it came; the resets
// go on to the base's default state; the empty methods change nothing.
TEST_F(MotionHitTest, ForwardingResetAndEmptyMethods) {
  const struct {
    u32 fn, table;
    const char* to;
  } cases[] = {
      {gt::motion_hit_task_forward_slot36::address, MOTION_HIT_TASK_TABLE, "v36"},
      {0x09b8c2e0, MOTION_HIT_TASK_TABLE, "v40"},
      {0x09b8c2f0, MOTION_HIT_TASK_TABLE, "v40"},
      {0x09b8c300, MOTION_HIT_TASK_TABLE, "v40"},
      {gt::motion_hit_task_reset_state::address, MOTION_HIT_TASK_TABLE, "reset"},
      {gt::motion_hit_at_owner_forward_slot36::address, AT_OWNER_TABLE, "v36"},
      {gt::motion_hit_at_owner_forward_slot40_a::address, AT_OWNER_TABLE, "v40"},
      {gt::motion_hit_at_owner_forward_slot40_b::address, AT_OWNER_TABLE, "v40"},
      {gt::motion_hit_at_owner_forward_slot40_c::address, AT_OWNER_TABLE, "v40"},
      {gt::motion_hit_at_owner_reset_state::address, AT_OWNER_TABLE, "reset"},
      {gt::motion_hit_phased_forward_slot36::address, TASK_CODE27_TABLE, "v36"},
      {gt::motion_hit_phased_forward_slot40_a::address, TASK_CODE27_TABLE, "v40"},
      {gt::motion_hit_phased_forward_slot40_b::address, TASK_CODE27_TABLE, "v40"},
      {gt::motion_hit_phased_forward_slot40_c::address, TASK_CODE27_TABLE, "v40"},
      {gt::motion_hit_phased_reset_state::address, TASK_CODE27_TABLE, "reset"},
  };
  for (const auto& c : cases) {
    // The forwarders find their target through the object's first word, so each case needs the
    // table of its own class there.
    psp_store_u32(OBJECT, c.table);
    reg(R_A0) = OBJECT;
    reg(R_A1) = 0x11;
    reg(R_A2) = 0x22;
    reg(R_A3) = 0x33;
    run(c.fn);
    // The fake for the base reset logs only the first two argument registers, so its line ends
    // after 11, while the slot fakes log all four.
    const std::string args = std::string(c.to) == "reset" ? " 11" : " 11 22 33";
    EXPECT_EQ(take(), (Events{std::string(c.to) + " " + obj() + args})) << std::hex << c.fn;
  }
  for (u32 fn : std::vector<u32>{gt::psp_func_09B8BF88::address, gt::psp_func_09B8C318::address,
                 gt::motion_hit_at_owner_noop_a::address, gt::motion_hit_at_owner_noop_b::address,
                 gt::motion_hit_phased_noop_a::address, gt::motion_hit_phased_noop_b::address}) {
    // Marker values in the handler and the return register: an empty method must leave both as
    // they were and call none of the logged routines.
    psp_store_u32(OBJECT + 120, 0x77);
    reg(R_A0) = OBJECT;
    reg(R_V0) = 0x5A5A;
    run(fn);
    EXPECT_EQ(reg(R_V0), 0x5A5Au);
    EXPECT_EQ(psp_load_u32(OBJECT + 120), 0x77u);
    EXPECT_TRUE(take().empty());
  }
}

// ---- MotionHitTask ----

// The initialiser takes the owner's snapshot, clears its two bytes and links at the head.
TEST_F(MotionHitTest, TaskInitTakesTheOwnersFields) {
  // An object already at the head of the list. The new one must point to it at +4 and be pointed
  // back to from its +8, and the count goes from 6 to 7.
  const u32 older = 0x08C30000;
  psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, older);
  psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 6);
  // Only the low byte of this halfword ends up in the object's slot index: 0x1203 gives 3.
  psp_store_u16(OWNER + 486, 0x1203);
  psp_store_u8(OWNER + 489, 9);
  psp_store_u16(OWNER + 804, 1044);
  psp_store_u32(OWNER + 496, 0x11);
  // Copied twice: in full to +148, and cut to its low 16 bits at +102, so 0x12345 becomes 0x2345
  // there.
  psp_store_u32(OWNER + 500, 0x12345);
  psp_store_u32(OWNER + 504, 0x13);
  psp_store_u8(OWNER + 829, 1);
  psp_store_u8(OWNER + 1016, 1);
  reg(R_A0) = OBJECT;
  reg(R_A1) = OWNER;
  // The kind is kept as one byte, so 0x119 is stored as 0x19.
  reg(R_A2) = 0x119;  // a byte kind
  run(gt::motion_hit_task_init::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 12), 23u);
  EXPECT_EQ(psp_load_u8(OBJECT + 13), 0x19u);
  EXPECT_EQ(psp_load_u8(OBJECT + 21), 3u);
  EXPECT_EQ(psp_load_u8(OBJECT + 15), 9u);
  EXPECT_EQ(psp_load_u16(OBJECT + 194), 1044u);
  EXPECT_EQ(psp_load_u32(OBJECT + 16), OWNER);
  EXPECT_EQ(psp_load_u16(OBJECT + 102), 0x2345u);
  EXPECT_EQ(psp_load_u32(OBJECT + 144), 0x11u);
  EXPECT_EQ(psp_load_u32(OBJECT + 148), 0x12345u);
  EXPECT_EQ(psp_load_u32(OBJECT + 152), 0x13u);
  EXPECT_EQ(psp_load_u8(OWNER + 829), 0u);
  EXPECT_EQ(psp_load_u8(OWNER + 1016), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 4), older);
  EXPECT_EQ(psp_load_u32(older + 8), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 7u);
}

// The start: flag 0x20, the kind's row, its word, area, the delay after the owner's motion, a
// serial, virtual +36 and the running state when that record is set.
TEST_F(MotionHitTest, TaskStartLoadsItsRow) {
  // The delay is the row's first byte plus the last two decimal digits of the blend's magnitude,
  // minus the start, minus 1. For -345 that is 10 + 45 - 3 - 1 = 51. The result is judged as a
  // byte: 100 + 28 - 0 - 1 = 127 is kept, while 128 and above, which includes wrapped negatives,
  // become 0. A row byte of 0 skips the sum, which would otherwise give 44 in the third case.
  const struct {
    u32 first;
    u32 blend, start, want;
  } cases[] = {
      {10, 0xFEA7 /* -345 */, 3, 51},  // 10 + 45 - 3 - 1
      {5, 0, 10, 0},                   // 250 is 128 or more
      {0, 345, 0, 0},                  // a zero delay stays
      {1, 127, 0, 27},                 // 1 + 27 - 0 - 1
      {100, 27, 0, 126},
      {100, 28, 0, 127},               // 127 stays, 128 does not
      {100, 29, 0, 0},
  };
  // The start calls slot +36 through this pointer, so it must be set before the routine runs.
  psp_store_u32(OBJECT, MOTION_HIT_TASK_TABLE);
  psp_store_u16(OWNER + 666, 0x55);
  // Numbered entries show which one was picked: row word 3 must put 0x7703 in +52.
  for (u32 i = 0; i < 16; ++i) psp_store_u32(0x09C05980 + 4 * i, 0x7700 + i);
  for (const auto& c : cases) {
    psp_store_u8(OBJECT + 13, 4);
    row_first = c.first;
    row_word = 3;
    psp_store_u16(OWNER + 820, c.blend);
    psp_store_u16(OWNER + 812, c.start);
    // Seeded with a non-zero value so that the clearing of +56 can be seen.
    psp_store_u32(OBJECT + 56, 9);
    set_records({0x09C05C98});
    run_on(gt::motion_hit_task_start::address);
    // The log fixes the order of the calls: flags, row load, serial, then slot +36. The dead
    // values are what the other argument registers hold at that jump, so the start passes nothing
    // but the object.
    EXPECT_EQ(take(), (Events{"flags " + obj() + " 20", "load " + obj() + " " + hex(OWNER) + " 4 9c05c90",
                              "serial " + obj(), "v36 " + obj() + " dead0005 dead0006 dead0007"}));
    EXPECT_EQ(psp_load_u8(OBJECT + 28), c.want) << c.first << " " << c.blend;
    EXPECT_EQ(psp_load_u32(OBJECT + 52), 0x7703u);
    EXPECT_EQ(psp_load_u32(OBJECT + 56), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + 24), 0x55u);
    EXPECT_EQ(handler(), 0x09C05C98u);
  }
  set_record(0x09C05C98, 0, 0, 0);
  set_record(OBJECT + 120, 1, 2, 3);
  run_on(gt::motion_hit_task_start::address);
  EXPECT_EQ(handler(), 1u);  // an empty record is not installed
}

// The main routine: kinds 14, 19, 23, 24 and 26 hold +29 at 99 on every pass; the object stays
// while active in its motion, else ends once.
TEST_F(MotionHitTest, TaskMainEndsWithTheMotion) {
  // Byte +29 is set before the end check, so kind 19 has 99 there even on the pass that ends it.
  // Kinds outside the held group keep the seeded 5.
  const struct {
    u32 kind, made, code;
    bool active, stays;
    u32 byte29;
  } cases[] = {
      {26, 1044, 1044, true, true, 99},  {26, 1044, 1045, true, false, 99}, {14, 7, 7, true, true, 99},
      {19, 7, 7, false, false, 99},      {23, 7, 7, true, true, 99},        {24, 7, 7, true, true, 99},
      {25, 7, 7, true, true, 5},         {1, 7, 8, true, false, 5},         {1, 7, 7, false, false, 5},
      {1, 0x8000, 0x8000, true, false, 5},  // +194 read signed never equals 0x8000
  };
  for (const auto& c : cases) {
    psp_store_u8(OBJECT + 13, c.kind);
    psp_store_u8(OBJECT + 29, 5);
    motion(c.made, c.code, c.active);
    set_records({0x09C05CA8});
    run_on(gt::motion_hit_task_main::address);
    EXPECT_EQ(psp_load_u8(OBJECT + 29), c.byte29) << c.kind;
    EXPECT_EQ(psp_load_u8(OBJECT + 20), c.stays ? 1u : 0u) << c.kind;
    EXPECT_EQ(handler(), c.stays ? 1u : 0x09C05CA8u) << c.kind;
  }
  // With an empty ending record the object still goes inactive, but its handler stays as it was.
  set_record(0x09C05CA8, 0, 0, 0);
  set_record(OBJECT + 120, 1, 2, 3);
  motion(1, 2, true);
  run_on(gt::motion_hit_task_main::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
  EXPECT_EQ(handler(), 1u);
}

// Each finish routine clears the active byte without any condition. The record is copied only when
// it is set, so the second half of the loop expects an inactive object with its old handler.
TEST_F(MotionHitTest, FinishesEndTheObject) {
  const struct {
    u32 fn, record;
  } cases[] = {{gt::motion_hit_task_finish::address, 0x09C05CB8},
               {gt::motion_hit_at_owner_finish::address, 0x09C07258},
               {gt::motion_hit_phased_finish::address, 0x09C086A0}};
  for (const auto& c : cases) {
    psp_store_u8(OBJECT + 20, 1);
    set_records({c.record});
    run_on(c.fn);
    EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
    EXPECT_EQ(handler(), c.record);
    psp_store_u8(OBJECT + 20, 1);
    set_record(c.record, 0, 0, 0);
    set_record(OBJECT + 120, 1, 2, 3);
    run_on(c.fn);
    EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
    EXPECT_EQ(handler(), 1u);
  }
}

// ---- MotionHitAtOwner ----

// The start puts the object on its owner (kind 11 at the landing height) and takes the size
// factor for row word 5 only.
TEST_F(MotionHitTest, AtOwnerStartPlacesOnTheOwner) {
  // Height and factor are chosen independently: the kind decides between the owner's +516 (2.0)
  // and +716 (7.0), and the row word decides between 1.0 and the owner's +544 (2.5). Kind 11 with
  // word 4 therefore has the landing height but a factor of 1.0.
  const struct {
    u32 kind, word;
    f32 y, factor;
  } cases[] = {{11, 5, 7.0f, 2.5f}, {11, 4, 7.0f, 1.0f}, {12, 5, 2.0f, 2.5f}, {1, 0, 2.0f, 1.0f}};
  psp_store_u32(OBJECT, AT_OWNER_TABLE);
  psp_store_u16(OWNER + 666, 0x66);
  for (u32 i = 0; i < 16; ++i) psp_store_u32(0x09C06DF8 + 4 * i, 0x6600 + i);
  psp_store_float(OWNER + 512, 1.0f);
  psp_store_float(OWNER + 516, 2.0f);
  psp_store_float(OWNER + 520, 3.0f);
  psp_store_float(OWNER + 524, 4.0f);
  psp_store_float(OWNER + 716, 7.0f);
  psp_store_float(OWNER + 544, 2.5f);
  for (const auto& c : cases) {
    psp_store_u8(OBJECT + 13, c.kind);
    row_first = 10;
    row_word = c.word;
    psp_store_u16(OWNER + 820, 2345);
    psp_store_u16(OWNER + 812, 20);
    set_records({0x09C07208});
    run_on(gt::motion_hit_at_owner_start::address);
    EXPECT_EQ(take(), (Events{"flags " + obj() + " 20", "load " + obj() + " " + hex(OWNER) + " " + hex(c.kind) + " 9c07200",
                              "serial " + obj(), "v36 " + obj() + " dead0005 dead0006 dead0007"}));
    EXPECT_EQ(psp_load_float(OBJECT + 64), 1.0f);
    EXPECT_EQ(psp_load_float(OBJECT + 68), c.y) << c.kind;
    EXPECT_EQ(psp_load_float(OBJECT + 72), 3.0f);
    EXPECT_EQ(psp_load_float(OBJECT + 76), 4.0f);
    EXPECT_EQ(psp_load_float(OBJECT + 212), c.factor) << c.kind << " " << c.word;
    EXPECT_EQ(psp_load_u32(OBJECT + 52), 0x6600 + c.word);
    EXPECT_EQ(psp_load_u16(OBJECT + 24), 0x66u);
    EXPECT_EQ(psp_load_u8(OBJECT + 28), 34u);  // 10 + 45 - 20 - 1
    EXPECT_EQ(handler(), 0x09C07208u);
  }
  psp_store_u16(OWNER + 812, 60);  // 10 + 45 - 60 - 1 = -6: 250
  // Runs on with the kind, row bytes and record of the last case; only the owner's start value has
  // changed.
  run_on(gt::motion_hit_at_owner_start::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 28), 0u);
}

// The main routine of the ordinary and held kinds.
TEST_F(MotionHitTest, AtOwnerMainEndsByKind) {
  // Kinds 9, 27 and 35 hold +29 at 99 and end through record 0x09C07228; kinds 1 and 36 leave the
  // byte alone and end through 0x09C07218. Rows that stay carry 0 as their record because it is
  // not looked at.
  const struct {
    u32 kind, made, code;
    bool active, stays;
    u32 byte29, record;
  } cases[] = {
      {1, 7, 7, true, true, 5, 0},           {1, 7, 8, true, false, 5, 0x09C07218},
      {36, 7, 7, false, false, 5, 0x09C07218}, {9, 7, 7, true, true, 99, 0},
      {27, 7, 8, true, false, 99, 0x09C07228}, {35, 7, 7, false, false, 99, 0x09C07228},
  };
  for (const auto& c : cases) {
    psp_store_u8(OBJECT + 13, c.kind);
    psp_store_u8(OBJECT + 29, 5);
    motion(c.made, c.code, c.active);
    // All four ending records are filled, so taking the wrong one gives a different handler
    // instead of passing unnoticed.
    set_records({0x09C07218, 0x09C07228, 0x09C07238, 0x09C07248});
    run_on(gt::motion_hit_at_owner_main::address);
    EXPECT_EQ(psp_load_u8(OBJECT + 29), c.byte29) << c.kind;
    EXPECT_EQ(psp_load_u8(OBJECT + 20), c.stays ? 1u : 0u) << c.kind;
    EXPECT_EQ(handler(), c.stays ? 1u : c.record) << c.kind;
    EXPECT_TRUE(take().empty());
  }
}

// Kinds 11 and 34 follow the owner's leap: 1017 holds; 1011 switches once from frame 4 to the
// landing height and row word 5 (kind 11) or 14 (kind 34); any other motion ends them, and an
// inactive object then takes the second ending record in the same pass.
TEST_F(MotionHitTest, AtOwnerMainFollowsTheLeap) {
  for (u32 i = 0; i < 16; ++i) psp_store_u32(0x09C06DF8 + 4 * i, 0x6600 + i);
  psp_store_float(OWNER + 512, 1.0f);
  psp_store_float(OWNER + 516, 2.0f);
  psp_store_float(OWNER + 520, 3.0f);
  psp_store_float(OWNER + 716, 7.0f);
  psp_store_float(OWNER + 544, 2.5f);
  // A handler of 1 means the object goes on. Record 0x09C07238 never appears in this column: when
  // another motion ends the object, that record is installed first and 0x09C07248 replaces it
  // within the same pass, because the object is inactive by then.
  const struct {
    u32 kind, code;
    bool active;
    f32 frame;
    u32 switched;  // byte +138 before
    u32 byte29, word, handler;
    bool moved;
  } cases[] = {
      {11, 1017, true, 0.0f, 0, 99, 0, 1, false},
      {34, 1017, false, 0.0f, 0, 99, 0, 0x09C07248, false},
      {11, 1011, true, 3.0f, 0, 5, 0, 1, false},
      {11, 1011, true, 4.0f, 0, 8, 5, 1, true},
      {34, 1011, true, 9.0f, 0, 8, 14, 1, true},
      {34, 1011, true, 9.0f, 1, 5, 0, 1, false},  // once only
      {34, 1011, false, 9.0f, 0, 8, 14, 0x09C07248, true},
      {34, 1000, true, 0.0f, 0, 5, 0, 0x09C07248, false},
      {11, 1000, true, 0.0f, 0, 5, 0, 0x09C07248, false},
  };
  for (const auto& c : cases) {
    psp_store_u8(OBJECT + 13, c.kind);
    psp_store_u8(OBJECT + 29, 5);
    psp_store_u8(OBJECT + 38, 0);
    psp_store_u8(OBJECT + 138, c.switched);
    psp_store_u32(OBJECT + 52, 0);
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(OBJECT + 64 + i, 0);
    psp_store_float(OBJECT + 212, 1.0f);
    // The recorded motion is 1011 in all cases, yet the rows with 1017 are not ended for differing
    // from it. These two kinds go by the owner's current motion, not by a comparison with the
    // recorded one.
    motion(1011, c.code, c.active);
    owner_frame = c.frame;
    set_records({0x09C07218, 0x09C07228, 0x09C07238, 0x09C07248});
    run_on(gt::motion_hit_at_owner_main::address);
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.code << " " << c.frame);
    EXPECT_EQ(psp_load_u8(OBJECT + 29), c.byte29);
    EXPECT_EQ(psp_load_u8(OBJECT + 38), c.word);
    EXPECT_EQ(handler(), c.handler);
    EXPECT_EQ(psp_load_u8(OBJECT + 20), c.handler == 1 ? 1u : 0u);
    // The switch sets this byte and nothing in the pass clears it; a byte that was already 1 is
    // what blocks a second switch.
    EXPECT_EQ(psp_load_u8(OBJECT + 138), c.moved || c.switched ? 1u : 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 52), c.moved ? 0x6600 + c.word : 0u);
    EXPECT_EQ(psp_load_float(OBJECT + 64), c.moved ? 1.0f : 0.0f);
    EXPECT_EQ(psp_load_float(OBJECT + 68), c.moved ? 7.0f : 0.0f);
    EXPECT_EQ(psp_load_float(OBJECT + 72), c.moved ? 3.0f : 0.0f);
    // Both switched words take the owner's factor here, 14 as well as 5.
    EXPECT_EQ(psp_load_float(OBJECT + 212), c.moved ? 2.5f : 1.0f);
    const Events frames = take();
    // The frame is asked for in motion 1011 even when the switch has already happened, so that
    // case also logs one call. The other motions ask for none.
    if (c.code == 1011) {
      EXPECT_EQ(frames, (Events{"frame " + hex(OWNER + 128) + " 0 4"}));
    } else {
      EXPECT_TRUE(frames.empty());
    }
  }
  // Leaving the leap with the first ending record empty still takes the second.
  set_record(0x09C07238, 0, 0, 0);
  set_record(OBJECT + 120, 1, 2, 3);
  psp_store_u8(OBJECT + 13, 11);
  motion(1011, 5, true);
  run_on(gt::motion_hit_at_owner_main::address);
  EXPECT_EQ(handler(), 0x09C07248u);
}

// ---- MotionHitPhased ----

// The start: the row, the power halved again when the owner's virtual +84 gives 1 in its low
// byte, the row's word, area, the delay from layer 1 for kind 3 and layer 0 otherwise.
TEST_F(MotionHitTest, PhasedStartHalvesThePowerAndPicksTheLayer) {
  // Only the low byte of the answer is compared with 1: 0x101 halves the power and 2 does not. The
  // halving drops the remainder, so 41 becomes 20.
  const struct {
    u32 kind, v84, power;
  } cases[] = {{3, 1, 20}, {4, 0x101, 20}, {4, 0, 41}, {3, 2, 41}};
  psp_store_u32(OBJECT, TASK_CODE27_TABLE);
  psp_store_u16(OWNER + 666, 0x77);
  for (u32 i = 0; i < 16; ++i) psp_store_u32(0x09C080F0 + 4 * i, 0x5500 + i);
  psp_store_u16(OWNER + 820, 2345);  // layer 0: 10 + 45 - 20 - 1 = 34
  psp_store_u16(OWNER + 812, 20);
  psp_store_u16(OWNER + 822, 0xFFF9);  // layer 1: -7, 10 + 7 - 2 - 1 = 14
  psp_store_u16(OWNER + 814, 2);
  for (const auto& c : cases) {
    psp_store_u8(OBJECT + 13, c.kind);
    row_first = 10;
    row_word = 6;
    row_power = 41;
    v84_result = c.v84;
    // Filler in the position words, which must survive because this start does not move the object
    // to its owner.
    for (u32 i = 64; i < 80; i += 4) psp_store_u32(OBJECT + i, 0x99);
    set_records({0x09C08650});
    run_on(gt::motion_hit_phased_start::address);
    // The owner is asked after the row load, since the load writes the power byte that the answer
    // may halve.
    EXPECT_EQ(take(), (Events{"flags " + obj() + " 20", "load " + obj() + " " + hex(OWNER) + " " + hex(c.kind) + " 9c08648",
                              "v84 " + hex(OWNER), "serial " + obj(), "v36 " + obj() + " dead0005 dead0006 dead0007"}));
    EXPECT_EQ(psp_load_u8(OBJECT + 30), c.power) << c.kind << " " << c.v84;
    EXPECT_EQ(psp_load_u8(OBJECT + 28), c.kind == 3 ? 14u : 34u);
    EXPECT_EQ(psp_load_u32(OBJECT + 52), 0x5506u);
    EXPECT_EQ(psp_load_u16(OBJECT + 24), 0x77u);
    EXPECT_EQ(psp_load_u32(OBJECT + 64), 0x99u);  // no placement
    EXPECT_EQ(handler(), 0x09C08650u);
  }
}

// Kinds 31, 36 and 49 step their row word with the owner's frames.
TEST_F(MotionHitTest, PhasedMainStepsTheRowWord) {
  // Forty entries are needed here because the row word can be as high as 32.
  for (u32 i = 0; i < 40; ++i) psp_store_u32(0x09C080F0 + 4 * i, 0x5500 + i);
  // For kind 49 in motion 1043 the word alternates at frames 34, 54 and 86: 31, 32, 31, 32. Kind
  // 31 in motion 1041 goes 3, 2, 3, 2 at 52, 98 and 148, then takes 23 from 176, unless the
  // owner's virtual +84 answers 1 in its low byte, which ends it; from 214 it ends in any case. In
  // another motion the word stays at the seeded 7.
  const struct {
    u32 kind, code;
    f32 frame;
    u32 v84, word;
    bool active;  // afterwards
  } cases[] = {
      {49, 1043, 10.0f, 0, 31, true},  {49, 1043, 34.0f, 0, 32, true},  {49, 1043, 60.0f, 0, 31, true},
      {49, 1043, 86.0f, 0, 32, true},  {36, 1043, 10.0f, 0, 2, true},   {36, 1043, 53.9f, 0, 3, true},
      {36, 1043, 54.0f, 0, 2, true},   {36, 1043, 90.0f, 0, 3, true},   {49, 1044, 90.0f, 0, 7, true},
      {31, 1041, 10.0f, 0, 3, true},   {31, 1041, 52.0f, 0, 2, true},   {31, 1041, 100.0f, 0, 3, true},
      {31, 1041, 150.0f, 0, 2, true},  {31, 1041, 176.0f, 0, 23, true}, {31, 1041, 176.0f, 0x201, 7, false},
      {31, 1041, 214.0f, 0, 7, false}, {31, 1040, 214.0f, 0, 7, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.code << " " << c.frame);
    psp_store_u8(OBJECT + 13, c.kind);
    psp_store_u8(OBJECT + 29, 5);
    psp_store_u8(OBJECT + 38, 7);
    // Recorded and current motion are equal, so the plain end check cannot fire and an ending seen
    // here comes from the frame rules.
    motion(c.code, c.code, true);
    owner_frame = c.frame;
    v84_result = c.v84;
    set_records({0x09C08690});
    run_on(gt::motion_hit_phased_main::address);
    // Empties the log without checking it; the order of the frame tests has its own test below.
    take();
    EXPECT_EQ(psp_load_u8(OBJECT + 38), c.word);
    // The table entry is refreshed on each of these passes, including those that leave the word
    // alone or end the object.
    EXPECT_EQ(psp_load_u32(OBJECT + 52), 0x5500 + c.word);
    EXPECT_EQ(psp_load_u8(OBJECT + 29), c.kind == 31 ? 5u : 99u);
    EXPECT_EQ(psp_load_u8(OBJECT + 20), c.active ? 1u : 0u);
    EXPECT_EQ(handler(), c.active ? 1u : 0x09C08690u);
  }
  // Kind 31 in another motion than the recorded one: the word refreshed, then the end check.
  psp_store_u8(OBJECT + 13, 31);
  psp_store_u8(OBJECT + 38, 9);
  // The owner is not in 1041, so no frame is asked for, and the difference from the recorded
  // motion ends the object.
  motion(1041, 1042, true);
  set_records({0x09C08690});
  run_on(gt::motion_hit_phased_main::address);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(psp_load_u32(OBJECT + 52), 0x5509u);
  EXPECT_EQ(handler(), 0x09C08690u);
}

// The frames tested in order, and only as far as needed.
TEST_F(MotionHitTest, PhasedMainAsksTheFramesInOrder) {
  psp_store_u8(OBJECT + 13, 31);
  motion(1041, 1041, true);
  owner_frame = 60.0f;
  run_on(gt::motion_hit_phased_main::address);
  const std::string a = "frame " + hex(OWNER + 128) + " 0 ";
  // Kind 31 tests from the highest frame down and stops at the first one reached. At frame 60 the
  // tests for 214, 176, 148 and 98 fail and 52 succeeds, which makes five calls.
  EXPECT_EQ(take(), (Events{a + "214", a + "176", a + "148", a + "98", a + "52"}));
  owner_frame = 180.0f;
  v84_result = 1;
  run_on(gt::motion_hit_phased_main::address);
  // At 180 the search stops at 176, and only then is the owner's virtual +84 asked.
  EXPECT_EQ(take(), (Events{a + "214", a + "176", "v84 " + hex(OWNER)}));
  psp_store_u8(OBJECT + 13, 49);
  psp_store_u8(OBJECT + 20, 1);
  motion(1043, 1043, true);
  owner_frame = 60.0f;
  run_on(gt::motion_hit_phased_main::address);
  // Kind 49 tests upwards and stops at the first frame not yet reached: at 60, frames 34 and 54
  // have passed and 86 has not.
  EXPECT_EQ(take(), (Events{a + "34", a + "54", a + "86"}));
}

// The kinds that end by their own rules, and the plain end check.
TEST_F(MotionHitTest, PhasedMainEndsByKind) {
  // Kind 42 ends once its owner's height is at or below the ground value, in another motion, or
  // when inactive. Kinds 39 and 43 write +29 only while the owner is in the recorded motion. Kind
  // 39 then goes on even when inactive; it also accepts motion 1090, and kinds 33 and 43 accept
  // 1049, but there an inactive object ends. The remaining kinds use the plain check and record
  // 0x09C08690.
  const struct {
    u32 kind, made, code;
    bool active;
    f32 y, ground;
    u32 byte29, handler;
  } cases[] = {
      {42, 7, 7, true, 5.0f, 4.0f, 10, 1},           {42, 7, 7, true, 4.0f, 4.0f, 10, 0x09C08680},
      {42, 7, 7, true, 3.0f, 4.0f, 10, 0x09C08680},  {42, 7, 8, true, 5.0f, 4.0f, 10, 0x09C08680},
      {42, 7, 7, false, 5.0f, 4.0f, 10, 0x09C08680}, {39, 7, 7, false, 0, 0, 26, 1},
      {39, 7, 1090, true, 0, 0, 5, 1},                {39, 7, 1090, false, 0, 0, 5, 0x09C08670},
      {39, 7, 8, true, 0, 0, 5, 0x09C08670},          {43, 7, 7, true, 0, 0, 20, 1},
      {33, 7, 1049, true, 0, 0, 5, 1},                {33, 7, 1090, true, 0, 0, 5, 0x09C08660},
      {43, 7, 1049, false, 0, 0, 5, 0x09C08660},      {35, 7, 7, true, 0, 0, 99, 1},
      {29, 7, 8, true, 0, 0, 99, 0x09C08690},         {15, 7, 7, false, 0, 0, 99, 0x09C08690},
      {2, 7, 7, true, 0, 0, 5, 1},                    {2, 7, 8, true, 0, 0, 5, 0x09C08690},
      {50, 7, 7, false, 0, 0, 5, 0x09C08690},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.code << " " << c.active << " " << c.y);
    psp_store_u8(OBJECT + 13, c.kind);
    psp_store_u8(OBJECT + 29, 5);
    psp_store_u32(OBJECT + 52, 0x31);
    psp_store_float(OWNER + 516, c.y);
    psp_store_float(OWNER + 716, c.ground);
    motion(c.made, c.code, c.active);
    set_records({0x09C08660, 0x09C08670, 0x09C08680, 0x09C08690});
    run_on(gt::motion_hit_phased_main::address);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(psp_load_u8(OBJECT + 29), c.byte29);
    EXPECT_EQ(handler(), c.handler);
    // An object that goes on keeps its active byte as seeded, so kind 39 can keep its handler with
    // the byte still at 0.
    EXPECT_EQ(psp_load_u8(OBJECT + 20), c.handler == 1 ? (c.active ? 1u : 0u) : 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 52), 0x31u);  // no table update
  }
  // A height that is not a number never counts as landed.
  psp_store_u8(OBJECT + 13, 42);
  // Landing is a test for height at or below ground, which is false for NaN. Rewriting it as the
  // negation of "above ground" would end the object here.
  psp_store_float(OWNER + 516, __builtin_nanf(""));
  motion(7, 7, true);
  set_records({0x09C08680});
  run_on(gt::motion_hit_phased_main::address);
  EXPECT_EQ(handler(), 1u);
}

}  // namespace
