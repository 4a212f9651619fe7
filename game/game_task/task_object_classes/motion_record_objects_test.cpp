/*
 * Runs the entry points of the three record object classes on emulated memory and checks the
 * fields they write and the calls they make. The fixture gives the object a private virtual table
 * and replaces the helpers with fakes that append a line to an event log, so an expected list
 * fixes calls, arguments and order at once. A test seeds the object, its owner, the manager list
 * and the state constants, runs an entry by its address, then reads raw offsets back. Object
 * memory carries over between runs inside a test, so fields are reseeded wherever an earlier run
 * could mask a result.
 */
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Events = std::vector<std::string>;

constexpr u32 OTHER = 0x08C20000;  // an object already in the manager's list

// Holds the seeding and reading helpers shared by the tests. SetUp must run the base class first,
// because the fakes and the table pointer are laid over the memory that it prepares.
class MotionRecordObjectsTest : public TaskClassTest {
 protected:
  static constexpr u32 VT = 0x08CA0000;
  static constexpr u32 VT_36 = 0x08CA1000, VT_40 = 0x08CA1100;
  // The fake loaders read these two at call time, so a test can set them after SetUp. They stand
  // for the delay and shape bytes of a loaded row.
  u32 row_delay = 0;
  u32 row_shape = 0;
  void SetUp() override {
    TaskClassTest::SetUp();
    // The relays and the two motion start entries call through the table pointer at offset 0, so
    // it has to point at the fake table before any of them runs.
    psp_store_u32(OBJECT, VT);
    psp_store_u32(VT + 36, VT_36);
    psp_store_u32(VT + 40, VT_40);
    fake_fn(VT_36, [this] { log("v36 " + hex(reg(R_A0)) + " " + hex(reg(R_A1))); });
    fake_fn(VT_40, [this] { log("v40 " + hex(reg(R_A0)) + " " + hex(reg(R_A1))); });
    logged(gt::task_object_construct::address, "construct", {R_A0});
    logged(gt::task_object_destruct::address, "destruct", {R_A0, R_A1});
    logged(gt::task_object_delete::address, "delete", {R_A0});
    logged(gt::task_object_set_flags192::address, "flags", {R_A0, R_A1});
    logged(gt::task_object_take_serial::address, "serial", {R_A0});
    logged(gt::task_object_install_default_state::address, "default", {R_A0});
    // Stands in for reading a row: phase 1 at +20, the delay at +28 and the shape at +38. The
    // start code uses the last two right after the load, so the fake must write them and not just
    // log.
    fake_fn(gt::task_object_load_record::address, [this] {
      log("load " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)));
      psp_store_u8(reg(R_A0) + 20, 1);
      psp_store_u8(reg(R_A0) + 28, row_delay);
      psp_store_u8(reg(R_A0) + 38, row_shape);
    });
    // The loader without an owner takes three arguments, so a3 is left out of the log. No delay is
    // written, since the timed point start does not adjust one.
    fake_fn(gt::task_object_load_record_plain::address, [this] {
      log("load_plain " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)));
      psp_store_u8(reg(R_A0) + 20, 1);
      psp_store_u8(reg(R_A0) + 38, row_shape);
    });
  }
  // Clears the log, puts OBJECT in a0 and returns only the events of this run. The defaults for a1
  // to a3 are recognisable filler, so an argument passed on by mistake shows up in the log.
  Events go(u32 address, u32 a1 = 0xA1A1, u32 a2 = 0xA2A2, u32 a3 = 0xA3A3) {
    events.clear();
    reg(R_A0) = OBJECT;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    run(address);
    return take();
  }
  // The follow and start code finds the owner through the slot number at +21, not through the
  // pointer at +16. The table has an entry written only for slots below 20; a higher number sets
  // the byte alone.
  void owner_in_slot(u32 slot) {
    psp_store_u8(OBJECT + 21, slot);
    if (slot < 20) psp_store_u32(SLOTS + 0x1220 + 4 * slot, OWNER);
  }
  // A 12-byte state constant; the state handler +120 shows which was installed last.
  void constant(u32 at, u32 tag) {
    psp_store_u32(at, tag);
    psp_store_u32(at + 4, 0);
    psp_store_u32(at + 8, 0);
  }
  // The first word of the installed state. Tests seed it with 0x7777 where they must tell "nothing
  // installed" from a constant's tag.
  u32 state() { return psp_load_u32(OBJECT + 120); }
  u32 u8_at(u32 o) { return psp_load_u8(OBJECT + o); }
  u32 u16_at(u32 o) { return psp_load_u16(OBJECT + o); }
};

TEST_F(MotionRecordObjectsTest, ConstructDestructAndDefaults) {
  struct Class {
    u32 construct, destruct, table;
  } const classes[] = {
      {gt::motion_bound_construct::address, gt::motion_bound_destruct::address, 0x089bd880},
      {gt::motion_case_construct::address, gt::motion_case_destruct::address, 0x089bd8c4},
      {gt::timed_point_construct::address, gt::timed_point_destruct::address, 0x089bd908},
  };
  // The same sequence runs for the three classes; only the table address differs.
  for (const Class& c : classes) {
    SCOPED_TRACE(hex(c.table));
    EXPECT_EQ(go(c.construct), (Events{"construct 8c00000"}));
    EXPECT_EQ(psp_load_u32(OBJECT), c.table);
    EXPECT_EQ(reg(R_V0), OBJECT);
    // Wiped so that the next check proves the destructor writes its own table again before the
    // base destructor's work.
    psp_store_u32(OBJECT, 0);
    // The base destructor gets 0 whatever the caller passed, so it does not free the object
    // itself; the delete is a separate call made when the caller's flag is set.
    EXPECT_EQ(go(c.destruct, 1), (Events{"destruct 8c00000 0", "delete 8c00000"}));
    EXPECT_EQ(psp_load_u32(OBJECT), c.table);
    // Only the low half of the flag counts: 0x10000 has a low half of 0, so the object is
    // destructed but not deleted.
    EXPECT_EQ(go(c.destruct, 0x10000), (Events{"destruct 8c00000 0"}));
    events.clear();
    // A null object returns 0 at once, with neither the base destructor nor the delete called.
    reg(R_A0) = 0;
    reg(R_A1) = 1;
    run(c.destruct);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(reg(R_V0), 0u);
    // The destructor left the class table in place. The relay checks below need the fake table
    // back, or they would jump through the real slots.
    psp_store_u32(OBJECT, VT);
  }
  for (u32 f : {u32{gt::motion_bound_relay_a::address}, u32{gt::motion_case_relay_a::address}}) {
    // The relay leaves a1 as it came, so the 5 reaches the virtual function.
    EXPECT_EQ(go(f, 5), (Events{"v36 8c00000 5"}));
  }
  for (u32 f : {u32{gt::motion_bound_relay_b::address}, u32{gt::psp_func_09B9B820::address},
                u32{gt::psp_func_09B9B830::address}, u32{gt::motion_case_relay_b::address},
                u32{gt::psp_func_09B9BD70::address}, u32{gt::psp_func_09B9BD80::address}}) {
    EXPECT_EQ(go(f, 6), (Events{"v40 8c00000 6"}));
  }
  for (u32 f : {u32{gt::motion_bound_finish::address}, u32{gt::motion_case_finish::address}}) {
    EXPECT_EQ(go(f), (Events{"default 8c00000"}));
  }
  for (u32 f : {u32{gt::motion_bound_noop::address}, u32{gt::motion_case_noop::address},
                u32{gt::motion_case_noop_b::address}}) {
    // An empty entry must not even touch the return register, so a marker is placed there first.
    reg(R_V0) = 0x99;
    EXPECT_TRUE(go(f).empty());
    EXPECT_EQ(reg(R_V0), 0x99u);
  }
}

TEST_F(MotionRecordObjectsTest, InitTakesTheOwnerAndLinks) {
  for (auto [init, code, clears_1016] : {std::tuple{u32{gt::motion_bound_init::address}, 34u, true},
                                         {u32{gt::motion_case_init::address}, 36u, false}}) {
    SCOPED_TRACE(code);
    // The slot is taken as a byte: 0x0107 gives 7 at +21.
    psp_store_u16(OWNER + 486, 0x0107);
    psp_store_u8(OWNER + 489, 2);
    psp_store_u16(OWNER + 804, 1027);
    psp_store_u32(OWNER + 496, 0x11);
    // A value wider than 16 bits separates the two copies of the yaw: +102 keeps the low half
    // 0x2345, while +148 keeps the full word.
    psp_store_u32(OWNER + 500, 0x12345);
    psp_store_u32(OWNER + 504, 0x13);
    psp_store_u8(OWNER + 829, 9);
    psp_store_u8(OWNER + 1016, 9);
    psp_store_u32(MANAGER + 0x502c, OTHER);
    psp_store_u32(MANAGER + 0x5030, OTHER);
    // The count is simply raised by one, not found by walking the list: it goes from 4 to 5
    // although only OTHER is linked here.
    psp_store_u32(MANAGER + 0x5034, 4);
    // The variant 0x104 is stored as a byte, giving 4.
    EXPECT_TRUE(go(init, OWNER, 0x104).empty());
    EXPECT_EQ(u8_at(12), code);
    EXPECT_EQ(u8_at(13), 4u);
    EXPECT_EQ(u8_at(21), 7u);
    EXPECT_EQ(u8_at(15), 2u);
    EXPECT_EQ(u16_at(194), 1027u);
    EXPECT_EQ(psp_load_u32(OBJECT + 16), OWNER);
    EXPECT_EQ(u16_at(102), 0x2345u);
    EXPECT_EQ(psp_load_u32(OBJECT + 148), 0x12345u);
    EXPECT_EQ(psp_load_u8(OWNER + 829), 0u);
    // The one difference between the two inits besides the class code: the bound class clears this
    // owner byte, the case class keeps it.
    EXPECT_EQ(psp_load_u8(OWNER + 1016), clears_1016 ? 0u : 9u);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x502c), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x5030), OTHER);  // the tail stays in a list that had one
    // New objects go in at the head: +4 points to the old head, +8 is zero, and the old head's +8
    // points back to the new object.
    EXPECT_EQ(psp_load_u32(OBJECT + 4), OTHER);
    EXPECT_EQ(psp_load_u32(OBJECT + 8), 0u);
    EXPECT_EQ(psp_load_u32(OTHER + 8), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x5034), 5u);
    // Into an empty list: head and tail.
    psp_store_u32(MANAGER + 0x502c, 0);
    psp_store_u32(MANAGER + 0x5030, 0);
    // With no old head there is nothing to link to, so +4 is left as it was; the marker 0x55 shows
    // this.
    psp_store_u32(OBJECT + 4, 0x55);
    go(init, OWNER, 1);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x502c), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x5030), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT + 4), 0x55u);
  }
}

TEST_F(MotionRecordObjectsTest, StartsLoadTheirRows) {
  owner_in_slot(3);
  psp_store_u16(OWNER + 666, 0x4242);
  psp_store_u16(OWNER + 820, 20);   // |20 mod 100| = 20
  psp_store_u16(OWNER + 812, 5);
  row_delay = 10;
  row_shape = 2;
  // Shape 2 selects the third word of the table, hence 4 * 2 = 8 bytes in. The three tables hold
  // different words, so using the wrong class's table would be noticed.
  psp_store_u32(0x09c0acf0 + 8, 0xAB01);
  psp_store_u32(0x09c0aeb0 + 8, 0xAB02);
  psp_store_u32(0x09c0aff0 + 8, 0xAB03);
  constant(0x09c0ad90, 0x5101);
  constant(0x09c0af70, 0x5102);
  constant(0x09c0b030, 0x5103);
  psp_store_u8(OBJECT + 13, 4);
  // Variant 4 is passed as the row number unchanged. Only a0 is set for the virtual call, so the
  // a1 logged there is the leftover dead0005 and not the owner.
  EXPECT_EQ(go(gt::motion_bound_start::address),
            (Events{"flags 8c00000 20", "load 8c00000 8c10000 4 9c0ad88", "serial 8c00000", "v36 8c00000 dead0005"}));
  EXPECT_EQ(psp_load_u32(OBJECT + 52), 0xAB01u);
  EXPECT_EQ(u16_at(24), 0x4242u);
  EXPECT_EQ(u8_at(28), 24u);  // 10 + 20 - 5 - 1
  EXPECT_EQ(state(), 0x5101u);
  // Zeroed because the bound start already wrote the same area; otherwise the later check would
  // pass without the case start storing it.
  psp_store_u16(OBJECT + 24, 0);
  // The case variants count from 0 and the rows from 1, so variant 4 loads row 5.
  EXPECT_EQ(go(gt::motion_case_start::address),
            (Events{"flags 8c00000 20", "load 8c00000 8c10000 5 9c0af68", "serial 8c00000", "v36 8c00000 dead0005"}));
  EXPECT_EQ(psp_load_u32(OBJECT + 52), 0xAB02u);
  EXPECT_EQ(u16_at(24), 0x4242u);  // the owner's area
  EXPECT_EQ(state(), 0x5102u);
  // Delay 10 with T1 5 and T2 20: below zero, so 0.
  psp_store_u16(OWNER + 820, 0xFFFB);  // -5
  // The sum is 10 + 5 - 20 - 1 = -6. Stored straight into a byte that would become 250 frames, so
  // it is clamped to 0.
  psp_store_u16(OWNER + 812, 20);
  go(gt::motion_bound_start::address);
  EXPECT_EQ(u8_at(28), 0u);
  // An all-zero constant installs nothing.
  constant(0x09c0ad90, 0);
  psp_store_u32(OBJECT + 120, 0x7777);
  go(gt::motion_bound_start::address);
  EXPECT_EQ(state(), 0x7777u);
  // The timed point: no owner, no virtual call, its own flag.
  EXPECT_EQ(go(gt::timed_point_start::address),
            (Events{"flags 8c00000 80", "load_plain 8c00000 4 9c0b028", "serial 8c00000"}));
  EXPECT_EQ(psp_load_u32(OBJECT + 52), 0xAB03u);
  EXPECT_EQ(state(), 0x5103u);
}

TEST_F(MotionRecordObjectsTest, BoundFollowByVariant) {
  owner_in_slot(2);
  constant(0x09c0ada0, 0x5201);
  u32 reached = 0;
  // The frame test gets the owner's animator at +128, index 0 and frame 40. It reads the result by
  // reference, so the loop below can change it per case.
  fake_fn(eb::animation_frame_reached_test::address, [this, &reached] {
    EXPECT_EQ(reg(R_A0), OWNER + 128);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(guest_regs.f[12], 40.0f);
    log("reached");
    reg(R_V0) = reached;
  });
  struct Case {
    u32 variant, bound, motion, reached;
    u32 held;     // +29 afterwards (7 untouched)
    bool leaves;  // the leave state installed
    u32 bound_after;
  } const cases[] = {
      {5, 1014, 1014, 0, 99, false, 1014}, {5, 1014, 1015, 0, 7, true, 1014},
      {3, 1013, 1013, 0, 99, false, 1013}, {3, 1013, 1014, 0, 7, true, 1013},
      {4, 1027, 1027, 0, 99, false, 1027}, {4, 1027, 1028, 0, 99, false, 1028},
      {4, 1028, 1029, 0, 7, true, 1028},   {2, 1024, 1024, 0, 99, false, 1024},
      {2, 1024, 1024, 1, 7, true, 1024},   {2, 1023, 1023, 0, 99, false, 1023},
      {2, 1024, 1023, 0, 99, true, 1024},  {1, 1005, 1005, 0, 7, false, 1005},
      {1, 1005, 1006, 0, 7, true, 1005},   {6, 1005, 1005, 0, 7, false, 1005},
      {2, 1023, 1024, 0, 99, false, 1024},  // variant 2 rebinds to motion 1024
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.variant) + " " + str(c.bound) + " " + str(c.motion));
    psp_store_u8(OBJECT + 13, c.variant);
    psp_store_u16(OBJECT + 194, c.bound);
    psp_store_u16(OWNER + 804, c.motion);
    // Mode 1 still counts as present; 2 is the first value taken as gone.
    psp_store_u8(OWNER + 468, 1);
    psp_store_u8(OBJECT + 20, 2);
    psp_store_u8(OBJECT + 29, 7);
    psp_store_u32(OBJECT + 120, 0x7777);
    reached = c.reached;
    // The animation is asked only for variant 2 while the owner plays 1024.
    const Events want = c.variant == 2 && c.motion == 1024 ? Events{"reached"} : Events{};
    EXPECT_EQ(go(gt::motion_bound_follow::address), want);
    EXPECT_EQ(u8_at(29), c.held);
    EXPECT_EQ(state(), c.leaves ? 0x5201u : 0x7777u);
    // Ending the record zeroes the phase byte, and the tail reads that byte, so a variant branch
    // that ended it also brings the leave state.
    EXPECT_EQ(u8_at(20), c.leaves ? 0u : 2u);
    EXPECT_EQ(u16_at(194), c.bound_after);
  }
  // The owner gone (+468 = 2) or the record ended: the leave state even in the bound motion.
  for (auto [mode, phase] : {std::pair{2u, 2u}, {1u, 0u}}) {
    psp_store_u8(OBJECT + 13, 1);
    psp_store_u16(OBJECT + 194, 1005);
    psp_store_u16(OWNER + 804, 1005);
    psp_store_u8(OWNER + 468, mode);
    psp_store_u8(OBJECT + 20, phase);
    psp_store_u32(OBJECT + 120, 0x7777);
    go(gt::motion_bound_follow::address);
    EXPECT_EQ(state(), 0x5201u);
  }
  // The end: record ended, its own state.
  constant(0x09c0adb0, 0x5202);
  // The last follow run left the phase at 0, so it is raised again to show that the end entry
  // clears it.
  psp_store_u8(OBJECT + 20, 2);
  go(gt::motion_bound_end::address);
  EXPECT_EQ(u8_at(20), 0u);
  EXPECT_EQ(state(), 0x5202u);
}

TEST_F(MotionRecordObjectsTest, CaseFollowByTable) {
  owner_in_slot(4);
  constant(0x09c0af80, 0x5301);
  const u32 cases_by_variant[6] = {0x09b9bbb4, 0x09b9bbf0, 0x09b9bbfc, 0x09b9bc4c, 0x09b9bbfc, 0x09b9bbb4};
  // The follow code jumps through this table in emulated memory, so it must be filled before the
  // first run. Variants 0 and 5 share a case, as do 2 and 4.
  for (u32 i = 0; i < 6; ++i) psp_store_u32(0x09c106a8 + 4 * i, cases_by_variant[i]);
  u32 flag1995 = 1;
  fake_fn(gt::actor_byte1995_nonzero::address, [this, &flag1995] {
    EXPECT_EQ(reg(R_A0), OWNER);
    log("1995");
    reg(R_V0) = flag1995;
  });
  // Seeds a record that the tail would keep: motion 1010 on both sides, mode 0 and phase 2. A
  // leave state after this call therefore comes from the variant's own case.
  auto frame = [&](u32 variant, u32 group, u32 left) {
    psp_store_u8(OBJECT + 13, variant);
    psp_store_u16(OBJECT + 194, 1010);
    psp_store_u16(OWNER + 804, 1010);
    psp_store_u8(OWNER + 468, 0);
    psp_store_u8(OWNER + 664, group);
    psp_store_u32(OWNER + 500, 0x1ABCD);
    psp_store_u8(OBJECT + 20, 2);
    psp_store_u8(OBJECT + 29, left);
    psp_store_u8(OBJECT + 30, 0);
    psp_store_u16(OBJECT + 102, 0);
    psp_store_u32(OBJECT + 120, 0x7777);
    return go(gt::motion_case_follow::address);
  };
  // Hold-action: 99 always; ended outside group 3 or without +1995.
  EXPECT_EQ(frame(0, 3, 7), (Events{"1995"}));
  EXPECT_EQ(u8_at(29), 99u);
  EXPECT_EQ(state(), 0x7777u);
  // Outside group 3 the record is already ended, but the owner's byte is still queried, so the
  // call remains in the log.
  EXPECT_EQ(frame(5, 2, 7), (Events{"1995"}));
  EXPECT_EQ(u8_at(29), 99u);
  EXPECT_EQ(state(), 0x5301u);
  // 0x100 is nonzero as a word but its low byte is 0, so the record ends. The value can stay for
  // the rest of the test, as the later variants do not ask for it.
  flag1995 = 0x100;  // the low byte counts
  EXPECT_EQ(frame(0, 3, 7), (Events{"1995"}));
  EXPECT_EQ(state(), 0x5301u);
  // Refresh.
  EXPECT_TRUE(frame(1, 0, 7).empty());
  EXPECT_EQ(u8_at(29), 99u);
  EXPECT_EQ(state(), 0x7777u);
  // Yaw tracking: the value byte by the time left.
  for (auto [left, value] : {std::pair{100u, 35u}, {99u, 25u}, {51u, 25u}, {50u, 35u}, {43u, 35u}, {42u, 25u},
                             {0u, 25u}, {255u, 35u}}) {
    SCOPED_TRACE(left);
    frame(2, 0, left);
    // The inputs sit on both sides of the limits: 35 for 43 to 50 and from 100 up, 25 otherwise.
    EXPECT_EQ(u8_at(30), value);
    EXPECT_EQ(u16_at(102), 0xABCDu);
    // This case does not hold the record, so the time left is only read and can keep running down.
    EXPECT_EQ(u8_at(29), left);
  }
  // Plain, and a variant of 6 or more: the tail only.
  EXPECT_TRUE(frame(3, 0, 7).empty());
  EXPECT_EQ(u8_at(29), 7u);
  EXPECT_TRUE(frame(6, 0, 7).empty());
  EXPECT_EQ(state(), 0x7777u);
  // Variant 9 skips the table, and motion 1011 against the bound 1010 makes the tail alone end the
  // record.
  psp_store_u16(OWNER + 804, 1011);
  psp_store_u8(OBJECT + 13, 9);
  go(gt::motion_case_follow::address);
  EXPECT_EQ(state(), 0x5301u);
  EXPECT_EQ(u8_at(20), 0u);
  // The end.
  constant(0x09c0af90, 0x5302);
  psp_store_u8(OBJECT + 20, 2);
  go(gt::motion_case_end::address);
  EXPECT_EQ(u8_at(20), 0u);
  EXPECT_EQ(state(), 0x5302u);
}

TEST_F(MotionRecordObjectsTest, TimedPoint) {
  const f32 point[4] = {1.5f, 2.5f, 3.5f, 4.5f};
  constexpr u32 POINT = 0x08C30000;
  for (u32 i = 0; i < 4; ++i) psp_store_float(POINT + 4 * i, point[i]);
  psp_store_u16(STATE + 0x6AF0E, 0x0B0B);
  // Four fields are dirtied first, so the zeroes expected after init must have been written by it.
  psp_store_u32(OBJECT + 16, 0x55);
  psp_store_u8(OBJECT + 21, 5);
  psp_store_u8(OBJECT + 15, 5);
  psp_store_u16(OBJECT + 194, 9);
  // Variant and duration are kept as bytes: 0x101 becomes 1 and 0x182 becomes 0x82, which is 130
  // frames.
  EXPECT_TRUE(go(gt::timed_point_init::address, POINT, 0x101, 0x182).empty());
  EXPECT_EQ(u8_at(12), 37u);
  EXPECT_EQ(u8_at(13), 1u);
  EXPECT_EQ(u8_at(21), 0u);
  EXPECT_EQ(u8_at(15), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 16), 0u);
  EXPECT_EQ(u16_at(194), 0u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(OBJECT + 64 + 4 * i), point[i]);
  EXPECT_EQ(u8_at(139), 0x82u);
  EXPECT_EQ(u16_at(24), 0x0B0Bu);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x502c), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x5034), 1u);
  // The point is copied word for word (bit patterns with every byte set).
  for (u32 i = 0; i < 4; ++i) psp_store_u32(POINT + 4 * i, 0x11223344u + 0x01010101u * i);
  go(gt::timed_point_init::address, POINT, 1, 1);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(OBJECT + 64 + 4 * i), 0x11223344u + 0x01010101u * i);
  // Counting: held for the duration, then zeroed and the next state on the frame after.
  constant(0x09c0b040, 0x5401);
  // 130 does not fit a signed byte, so reading it as signed would give -126 and finish on the
  // first call. With 0 the first call raises the counter to 1, which is already past the duration.
  for (u32 duration : {130u, 0u}) {
    SCOPED_TRACE(duration);
    psp_store_u8(OBJECT + 139, duration);
    psp_store_u16(OBJECT + 194, 0);
    psp_store_u32(OBJECT + 120, 0x7777);
    // The counter is raised before the comparison and must exceed the duration, so calls 1 to 130
    // still hold the record and call 131 ends it.
    for (u32 n = 1; n <= duration; ++n) {
      go(gt::timed_point_count::address);
      ASSERT_EQ(u8_at(29), 99u);
      ASSERT_EQ(state(), 0x7777u);
    }
    psp_store_u8(OBJECT + 20, 2);
    go(gt::timed_point_count::address);
    // The same call first writes 99 by holding the record and then overwrites it with 0, so the
    // order of those two steps matters.
    EXPECT_EQ(u8_at(29), 0u);
    EXPECT_EQ(u8_at(20), 2u);  // the active time ends it, not the record state
    EXPECT_EQ(state(), 0x5401u);
    EXPECT_EQ(u16_at(194), duration + 1);
  }
}

}  // namespace
