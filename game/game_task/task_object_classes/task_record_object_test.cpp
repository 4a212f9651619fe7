/*
 * Tests the task object of class code 7 from its owner's snapshot and set-up to its handlers,
 * forwards and destruction. The object keeps the class's real table address, whose slots +36 and
 * +40 are pointed at logging fakes. The faked row load writes two bytes chosen by the test into
 * the object, so the set-up's use of a row can be checked without real row data. Each test seeds
 * the owner, the object and the state records, runs one routine, then compares the log and the
 * fields.
 */
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

constexpr u32 VT_36 = 0x08CA0000, VT_40 = 0x08CA0100;

using Events = std::vector<std::string>;

class TaskRecordObjectTest : public TaskClassTest {
 protected:
  u32 row_first = 0;  // byte +28 the row load leaves
  u32 row_word = 0;   // byte +38 the row load leaves
  void SetUp() override {
    TaskClassTest::SetUp();
    // The object points at the class's own table, so the forwards and the set-up find the faked
    // slots below through it.
    psp_store_u32(OBJECT, RECORD_OBJECT_TABLE);
    psp_store_u32(RECORD_OBJECT_TABLE + 36, VT_36);
    psp_store_u32(RECORD_OBJECT_TABLE + 40, VT_40);
    // All four argument registers are logged, so a forward that changed or dropped one would show.
    fake_fn(VT_36, [this] {
      log("v36 " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)));
    });
    fake_fn(VT_40, [this] {
      log("v40 " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)));
    });
    logged(gt::task_object_set_flags192::address, "flags", {R_A0, R_A1});
    fake_fn(gt::task_object_load_record::address, [this] {
      log("load " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)));
      // The set-up reads these bytes back after the load: +28 is the delay it adjusts and +38 the
      // index of the word it fetches.
      psp_store_u8(reg(R_A0) + 28, row_first);
      psp_store_u8(reg(R_A0) + 38, row_word);
    });
    logged(gt::task_object_take_serial::address, "serial", {R_A0});
    logged(gt::task_object_construct::address, "construct", {R_A0});
    logged(gt::task_object_destruct::address, "destruct", {R_A0, R_A1});
    logged(gt::task_object_delete::address, "delete", {R_A0});
    logged(gt::task_object_reset_vector120::address, "reset", {R_A0});
    // Twelve recognisable words: index 3 must bring 0x7703 into the object's +52.
    for (u32 i = 0; i < 12; ++i) psp_store_u32(RECORD_OBJECT_WORDS + 4 * i, 0x7700 + i);
  }
  // For a slot of 20 or more only the object's index is written, since the table has 20 entries;
  // the set-up must then treat the object as having no owner.
  void owner_in_slot(u32 slot) {
    psp_store_u8(OBJECT + 21, slot);
    if (slot < 20) psp_store_u32(SLOTS + 0x1220 + 4 * slot, OWNER);
  }
  // Loads a0 alone, so a test can set a1 to a3 beforehand and see them passed through.
  void run_on(u32 address) {
    reg(R_A0) = OBJECT;
    run(address);
  }
  void set_record(u32 at, u32 a, u32 b, u32 c) {
    psp_store_u32(at, a);
    psp_store_u32(at + 4, b);
    psp_store_u32(at + 8, c);
  }
};

// The initialiser takes the owner's snapshot: slot, category, motion, yaw, angles, the aligned
// position quad, the size for kinds 5 and 6 only; clears the owner's two bytes and links.
TEST_F(TaskRecordObjectTest, InitTakesTheOwnersSnapshot) {
  // Kind 0x105 is cut to its low byte, 5, so it must be stored as 5 and must take the owner's size
  // as well.
  for (u32 kind : {5u, 6u, 4u, 7u, 0x105u}) {
    // Clearing the object but not its table at +0 removes the size left by the previous kind;
    // otherwise kind 4, which follows 6, would still show 2.5 at +212.
    for (u32 a = OBJECT + 4; a < OBJECT + 224; a += 4) psp_store_u32(a, 0);
    // With an empty list the new object must become head and tail at once, with a count of 1.
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, 0);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 0);
    psp_store_u16(OWNER + 486, 0x1203);
    psp_store_u8(OWNER + 489, 9);
    psp_store_u16(OWNER + 804, 1044);
    psp_store_u32(OWNER + 496, 0x11);
    // The yaw is wider than 16 bits to show both copies: +148 keeps 0x12345, while the half-word
    // at +102 keeps just 0x2345.
    psp_store_u32(OWNER + 500, 0x12345);
    psp_store_u32(OWNER + 504, 0x13);
    psp_store_float(OWNER + 544, 2.5f);
    psp_store_u8(OWNER + 829, 1);
    psp_store_u8(OWNER + 1016, 1);
    const u32 pos = 0x08C20000;
    for (u32 i = 0; i < 4; ++i) psp_store_u32(pos + 4 * i, 0xAA00 + i);
    reg(R_A0) = OBJECT;
    reg(R_A1) = OWNER;
    reg(R_A2) = pos + 7;  // taken 16-byte aligned
    reg(R_A3) = kind;
    run(gt::task_record_object_init::address);
    EXPECT_EQ(psp_load_u8(OBJECT + 12), 7u);
    EXPECT_EQ(psp_load_u8(OBJECT + 13), kind & 0xFF);
    EXPECT_EQ(psp_load_u8(OBJECT + 21), 3u);
    EXPECT_EQ(psp_load_u8(OBJECT + 15), 9u);
    EXPECT_EQ(psp_load_u16(OBJECT + 194), 1044u);
    EXPECT_EQ(psp_load_u32(OBJECT + 16), OWNER);
    EXPECT_EQ(psp_load_u16(OBJECT + 102), 0x2345u);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(OBJECT + 64 + 4 * i), 0xAA00 + i);
    EXPECT_EQ(psp_load_u32(OBJECT + 144), 0x11u);
    EXPECT_EQ(psp_load_u32(OBJECT + 148), 0x12345u);
    EXPECT_EQ(psp_load_u32(OBJECT + 152), 0x13u);
    const bool sized = (kind & 0xFF) == 5 || (kind & 0xFF) == 6;
    EXPECT_EQ(psp_load_float(OBJECT + 212), sized ? 2.5f : 0.0f) << kind;
    EXPECT_EQ(psp_load_u8(OWNER + 829), 0u);
    EXPECT_EQ(psp_load_u8(OWNER + 1016), 0u);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 1u);
  }
}

// The set-up: one flag bit by kind, the kind's row, the row's word, the owner's area, the delay
// adjusted by the owner's motion, a serial, virtual +36, then the start state when it is set.
TEST_F(TaskRecordObjectTest, SetupLoadsTheKindsRow) {
  const struct {
    u32 kind, flag;
  } kinds[] = {{7, 0x200}, {6, 0x400}, {5, 0x20}, {0, 0x20}, {8, 0x20}, {255, 0x20}};
  owner_in_slot(4);
  psp_store_u16(OWNER + 666, 0x55);
  for (const auto& k : kinds) {
    psp_store_u8(OBJECT + 13, k.kind);
    row_word = 3;
    // The handler triple is set to 1, 2, 3 next, so the 2 found at +124 afterwards means that the
    // all-zero start record was not copied.
    set_record(RECORD_OBJECT_START, 0, 0, 0);
    set_record(OBJECT + 120, 1, 2, 3);
    run_on(gt::task_record_object_setup::address);
    EXPECT_EQ(take(), (Events{"flags " + hex(OBJECT) + " " + hex(k.flag),
                              "load " + hex(OBJECT) + " " + hex(OWNER) + " " + hex(k.kind) + " 9bff6c8",
                              "serial " + hex(OBJECT), "v36 " + hex(OBJECT) + " dead0005 dead0006 dead0007"}))  // a fake leaves a1..a3 poisoned
        << k.kind;
    EXPECT_EQ(psp_load_u32(OBJECT + 52), 0x7703u);
    EXPECT_EQ(psp_load_u32(OBJECT + 56), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + 24), 0x55u);
    EXPECT_EQ(psp_load_u32(OBJECT + 124), 2u);  // an all-zero start record keeps the handler
  }
  // A record counts as set if any one of its words is non-zero. Here only the third is, and the
  // whole triple is still copied, zeros included.
  set_record(RECORD_OBJECT_START, 0, 0, 9);
  run_on(gt::task_record_object_setup::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 120), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 128), 9u);
}

// The row delay byte +28 moves by the owner's motion: + |blend mod 100| - parameter - 1 as a byte,
// 0 once that is negative; a delay of 0 stays.
TEST_F(TaskRecordObjectTest, SetupAdjustsTheRowDelay) {
  // Slot 19 is the last valid entry, so the owner must still be found there.
  owner_in_slot(19);
  // 0xFF06 is -250 as a signed half-word; its remainder by 100 is -50, so the delay is 10 + 50 - 1
  // = 59, the same as for +250. The result is then read as a signed byte: 120 + 9 - 1 = 128 turns
  // negative and gives 0, as does 100 + 99 - 1 = 198, while 127 - 1 = 126 still fits. A blend of
  // 100 adds nothing, so 27 becomes 26.
  const struct {
    u32 first, blend, parameter, result;
  } cases[] = {{10, 0, 0, 9},         {10, 0xFF06, 0, 59},  {10, 0, 20, 0},    {10, 250, 0, 59},
               {0, 50, 0, 0},         {1, 0, 0, 0},         {100, 99, 0, 0}, {27, 100, 0, 26},
               {127, 0, 0, 126},      {120, 9, 0, 0}};
  for (const auto& c : cases) {
    row_first = c.first;
    psp_store_u16(OWNER + 820, c.blend);
    psp_store_u16(OWNER + 812, c.parameter);
    run_on(gt::task_record_object_setup::address);
    // The events are dropped here so that the log does not grow from case to case; this test looks
    // only at the delay.
    take();
    EXPECT_EQ(psp_load_u8(OBJECT + 28), c.result) << c.first << " " << c.blend << " " << c.parameter;
  }
}

// Without an owner in its slot (20 or more) the set-up still runs, with owner 0 and area 0.
TEST_F(TaskRecordObjectTest, SetupWithoutOwner) {
  owner_in_slot(20);
  psp_store_u8(OBJECT + 13, 2);
  // The old area 0x99 must be overwritten with 0, not kept, when there is no owner.
  psp_store_u16(OBJECT + 24, 0x99);
  row_first = 5;
  run_on(gt::task_record_object_setup::address);
  // The load is the second event, after the flags; its owner argument is 0.
  EXPECT_EQ(take()[1], "load " + hex(OBJECT) + " 0 2 9bff6c8");
  EXPECT_EQ(psp_load_u16(OBJECT + 24), 0u);
  // Without an owner the motion adds nothing, so only the fixed 1 comes off: 5 becomes 4.
  EXPECT_EQ(psp_load_u8(OBJECT + 28), 4u);
}

// The two handler methods: row 0's state only while row 0 is loaded; the selection makes row 0
// and installs its state; an all-zero record installs nothing.
TEST_F(TaskRecordObjectTest, HandlerMethods) {
  set_record(RECORD_OBJECT_ROW0_STATE, 4, 5, 6);
  set_record(RECORD_OBJECT_SELECT_STATE, 7, 8, 9);
  // Row 3 is the negative case: the triple of ones must stay as it was, and the row byte is not
  // changed in either case.
  for (u32 row : {0u, 3u}) {
    psp_store_u8(OBJECT + 20, row);
    set_record(OBJECT + 120, 1, 1, 1);
    run_on(gt::task_record_object_handler_if_row0::address);
    EXPECT_EQ(psp_load_u32(OBJECT + 120), row == 0 ? 4u : 1u);
    EXPECT_EQ(psp_load_u32(OBJECT + 128), row == 0 ? 6u : 1u);
    EXPECT_EQ(psp_load_u8(OBJECT + 20), row);
  }
  psp_store_u8(OBJECT + 20, 3);
  run_on(gt::task_record_object_select_row0::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 124), 8u);
  // With both records all zero, the selection still sets the row to 0. The second routine then
  // passes its row check, but neither installs anything, so the middle word stays 2.
  set_record(RECORD_OBJECT_SELECT_STATE, 0, 0, 0);
  set_record(RECORD_OBJECT_ROW0_STATE, 0, 0, 0);
  set_record(OBJECT + 120, 1, 2, 3);
  psp_store_u8(OBJECT + 20, 3);
  run_on(gt::task_record_object_select_row0::address);
  run_on(gt::task_record_object_handler_if_row0::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 124), 2u);
}

// The defaults: forwards with every argument, the reset of the base, the empty methods; the
// constructor and the destructor by the class's table.
TEST_F(TaskRecordObjectTest, DefaultsConstructAndDestruct) {
  const struct {
    u32 routine;
    const char* event;
  } forwards[] = {{gt::task_record_object_forward36::address, "v36"},
                  {gt::task_record_object_forward40_a::address, "v40"},
                  {gt::task_record_object_forward40_b::address, "v40"},
                  {gt::task_record_object_forward40_c::address, "v40"}};
  // The forwards need the class's table in the object, so they run before the first word is
  // overwritten with 0x1234 further down.
  for (const auto& f : forwards) {
    reg(R_A1) = 0x11;
    reg(R_A2) = 0x22;
    reg(R_A3) = 0x33;
    run_on(f.routine);
    EXPECT_EQ(take(), (Events{std::string(f.event) + " " + hex(OBJECT) + " 11 22 33"}));
  }
  run_on(gt::task_record_object_reset_handler::address);
  EXPECT_EQ(take(), (Events{"reset " + hex(OBJECT)}));
  for (u32 r : std::initializer_list<u32>{gt::task_record_object_noop::address, gt::task_record_object_noop_b::address}) {
    run_on(r);
    EXPECT_TRUE(take().empty());
  }
  psp_store_u32(OBJECT, 0x1234);
  run_on(gt::task_record_object_construct::address);
  EXPECT_EQ(take(), (Events{"construct " + hex(OBJECT)}));
  EXPECT_EQ(psp_load_u32(OBJECT), RECORD_OBJECT_TABLE);
  EXPECT_EQ(reg(R_V0), OBJECT);
  // Deletion needs a positive signed 16-bit flag: 0x10000 has a low half of 0 and 0x8000 is
  // negative, so both only destruct. A null object logs nothing and leaves the 0x1234 in place.
  const struct {
    u32 object, flag;
    Events events;
  } cases[] = {{OBJECT, 1, {"destruct " + hex(OBJECT) + " 0", "delete " + hex(OBJECT)}},
               {OBJECT, 0x10000, {"destruct " + hex(OBJECT) + " 0"}},
               {OBJECT, 0x8000, {"destruct " + hex(OBJECT) + " 0"}},
               {0, 1, {}}};
  for (const auto& c : cases) {
    psp_store_u32(OBJECT, 0x1234);
    reg(R_A0) = c.object;
    reg(R_A1) = c.flag;
    run(gt::task_record_object_destruct::address);
    EXPECT_EQ(take(), c.events);
    EXPECT_EQ(reg(R_V0), c.object);
    EXPECT_EQ(psp_load_u32(OBJECT), c.object ? RECORD_OBJECT_TABLE : 0x1234u);
  }
}

}  // namespace
