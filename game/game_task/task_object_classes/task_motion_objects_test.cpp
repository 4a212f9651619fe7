#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"

namespace gt = game::game_task;

namespace {

constexpr u32 VT_36 = 0x08CA0000, VT_40 = 0x08CA0100;

using Events = std::vector<std::string>;

// What differs between the four motion objects.
struct MotionClass {
  const char* name;
  u32 table, code;
  u32 init, start, check, end;
  u32 rows, words, start_record, check_record, end_record;
  bool four_angles;   // copies the owner's +508 too
  bool clears_1016;   // the init clears the owner's byte +1016 as well as +829
  bool calls36;       // the start runs virtual +36
  bool kind3_layer1;  // kind 3 corrects its row by motion layer 1
};

const MotionClass CLASSES[] = {
    {"record", 0x089BD504, 11, gt::task_motion_record_object_init::address,
     gt::task_motion_record_object_start::address, gt::task_motion_record_object_check_motion::address,
     gt::task_motion_record_object_end::address, 0x09C03768, 0x09C034F8, 0x09C03770, 0x09C03790, 0x09C037B0, true,
     false, false, false},
    {"watch", 0x089BD594, 13, gt::task_motion_watch_object_init::address, gt::task_motion_watch_object_start::address,
     gt::task_motion_watch_object_check_motion::address, gt::task_motion_watch_object_end::address, 0x09C03C20,
     0x09C03A58, 0x09C03C28, 0x09C03C38, 0x09C03C48, true, true, false, true},
    {"link", 0x089BD61C, 15, gt::task_motion_link_object_init::address, gt::task_motion_link_object_start::address,
     gt::task_motion_link_object_check_motion::address, gt::task_motion_link_object_end::address, 0x09C04058,
     0x09C03EF8, 0x09C04060, 0x09C04070, 0x09C04080, false, true, true, true},
    {"bound", 0x089BD660, 21, gt::task_motion_bound_object_init::address, gt::task_motion_bound_object_start::address,
     gt::task_motion_bound_object_check_motion::address, gt::task_motion_bound_object_end::address, 0x09C04A08,
     0x09C046F8, 0x09C04A10, 0x09C04A20, 0x09C04A30, false, true, true, false},
};

class TaskMotionObjectTest : public TaskClassTest {
 protected:
  u32 row_first = 0;  // byte +28 the row load leaves
  u32 row_word = 0;   // byte +38 the row load leaves
  void SetUp() override {
    TaskClassTest::SetUp();
    fake_fn(VT_36, [this] { log("v36 " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2))); });
    fake_fn(VT_40, [this] { log("v40 " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2))); });
    logged(gt::task_object_set_flags192::address, "flags", {R_A0, R_A1});
    fake_fn(gt::task_object_load_record::address, [this] {
      log("load " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)));
      psp_store_u8(reg(R_A0) + 28, row_first);
      psp_store_u8(reg(R_A0) + 38, row_word);
      psp_store_u8(reg(R_A0) + 20, 1);
    });
    logged(gt::task_object_take_serial::address, "serial", {R_A0});
    logged(gt::task_object_construct::address, "construct", {R_A0});
    logged(gt::task_object_destruct::address, "destruct", {R_A0, R_A1});
    logged(gt::task_object_delete::address, "delete", {R_A0});
    logged(gt::task_object_reset_vector120::address, "reset", {R_A0});
  }
  void use_class(const MotionClass& c) {
    psp_store_u32(OBJECT, c.table);
    psp_store_u32(c.table + 36, VT_36);
    psp_store_u32(c.table + 40, VT_40);
    for (u32 i = 0; i < 12; ++i) psp_store_u32(c.words + 4 * i, 0x7700 + i);
  }
  void owner_in_slot(u32 slot) {
    psp_store_u8(OBJECT + 21, slot);
    if (slot < 20) psp_store_u32(SLOTS + 0x1220 + 4 * slot, OWNER);
  }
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

// The init takes the owner's snapshot (slot, state, motion, yaw, the angle words), clears the
// owner's bytes and links the object as the newest.
TEST_F(TaskMotionObjectTest, InitTakesTheOwnersSnapshot) {
  for (const auto& c : CLASSES) {
    SCOPED_TRACE(c.name);
    for (u32 a = OBJECT; a < OBJECT + 224; a += 4) psp_store_u32(a, 0);
    const u32 older = 0x08C30000;
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, older);
    psp_store_u32(older + 8, 0x5555);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 4);
    psp_store_u16(OWNER + 486, 0x1207);
    psp_store_u8(OWNER + 489, 9);
    psp_store_u16(OWNER + 804, 1044);
    for (u32 i = 0; i < 4; ++i) psp_store_u32(OWNER + 496 + 4 * i, 0x12340 + i);
    psp_store_u8(OWNER + 829, 1);
    psp_store_u8(OWNER + 1016, 1);
    reg(R_A0) = OBJECT;
    reg(R_A1) = OWNER;
    reg(R_A2) = 0x305;
    run(c.init);
    EXPECT_EQ(psp_load_u8(OBJECT + 12), c.code);
    EXPECT_EQ(psp_load_u8(OBJECT + 13), 5u);
    EXPECT_EQ(psp_load_u8(OBJECT + 21), 7u);
    EXPECT_EQ(psp_load_u8(OBJECT + 15), 9u);
    EXPECT_EQ(psp_load_u16(OBJECT + 194), 1044u);
    EXPECT_EQ(psp_load_u32(OBJECT + 16), OWNER);
    EXPECT_EQ(psp_load_u16(OBJECT + 102), 0x2341u);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(OBJECT + 144 + 4 * i), 0x12340 + i);
    EXPECT_EQ(psp_load_u32(OBJECT + 156), c.four_angles ? 0x12343u : 0u);
    EXPECT_EQ(psp_load_u8(OWNER + 829), 0u);
    EXPECT_EQ(psp_load_u8(OWNER + 1016), c.clears_1016 ? 0u : 1u);
    EXPECT_EQ(psp_load_u32(OBJECT + 4), older);
    EXPECT_EQ(psp_load_u32(older + 8), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 5u);
  }
}

// The start: flag 0x20, the kind's row with the table actor as owner, the row's word, the
// actor's area, a serial, virtual +36 where the class has it, the start state when it is set.
TEST_F(TaskMotionObjectTest, StartLoadsTheKindsRow) {
  for (const auto& c : CLASSES) {
    SCOPED_TRACE(c.name);
    use_class(c);
    owner_in_slot(4);
    psp_store_u16(OWNER + 666, 0x55);
    psp_store_u8(OBJECT + 13, 2);
    psp_store_u8(OBJECT + 60, 7);
    row_word = 3;
    set_record(c.start_record, 0, 0, 0);
    set_record(OBJECT + 120, 1, 2, 3);
    run_on(c.start);
    Events expected{"flags " + hex(OBJECT) + " 20", "load " + hex(OBJECT) + " " + hex(OWNER) + " 2 " + hex(c.rows),
                    "serial " + hex(OBJECT)};
    if (c.calls36) expected.push_back("v36 " + hex(OBJECT) + " dead0005 dead0006");
    EXPECT_EQ(take(), expected);
    EXPECT_EQ(psp_load_u32(OBJECT + 52), 0x7703u);
    EXPECT_EQ(psp_load_u32(OBJECT + 56), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + 24), 0x55u);
    EXPECT_EQ(psp_load_u32(OBJECT + 124), 2u);  // an all-zero start record keeps the handler
    EXPECT_EQ(psp_load_u8(OBJECT + 60), c.code == 11 ? 0u : 7u);  // only the record object clears +60
    set_record(c.start_record, 0, 0, 0x80000000);
    run_on(c.start);
    take();
    EXPECT_EQ(psp_load_u32(OBJECT + 120), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 128), 0x80000000u);
  }
}

// The row's first byte moves by the owner's motion: + |blend mod 100| - parameter - 1 as a byte,
// 0 once it reads negative; kind 3 of the watch and link objects reads motion layer 1 instead.
TEST_F(TaskMotionObjectTest, StartCorrectsTheRowsFirstByte) {
  const struct {
    u32 first, blend, parameter, result;
  } cases[] = {{10, 1567, 60, 16}, {10, 1567, 80, 0}, {10, 0xF9E1, 60, 16}, {100, 41, 0, 0},
               {0, 50, 0, 0},      {10, 3, 2, 10},    {10, 0, 20, 0},       {40, 0xFF06, 30, 59},
               {127, 0, 0, 126},   {1, 0, 0, 0}};
  for (const auto& c : CLASSES) {
    use_class(c);
    owner_in_slot(19);
    for (u32 kind : {3u, 8u}) {
      psp_store_u8(OBJECT + 13, kind);
      const bool layer1 = kind == 3 && c.kind3_layer1;
      for (const auto& k : cases) {
        row_first = k.first;
        psp_store_u16(OWNER + 820, layer1 ? 0 : k.blend);
        psp_store_u16(OWNER + 812, layer1 ? 0 : k.parameter);
        psp_store_u16(OWNER + 822, layer1 ? k.blend : 0);
        psp_store_u16(OWNER + 814, layer1 ? k.parameter : 0);
        run_on(c.start);
        take();
        EXPECT_EQ(psp_load_u8(OBJECT + 28), k.result) << c.name << " kind " << kind << " " << k.first << " " << k.blend
                                                      << " " << k.parameter;
      }
    }
  }
}

// Without a table actor (slot 20 or more) the start runs with owner 0, area 0 and an uncorrected
// blend of 0.
TEST_F(TaskMotionObjectTest, StartWithoutTableActor) {
  for (const auto& c : CLASSES) {
    use_class(c);
    owner_in_slot(20);
    psp_store_u8(OBJECT + 13, 2);
    psp_store_u16(OBJECT + 24, 0x99);
    row_first = 5;
    run_on(c.start);
    EXPECT_EQ(take()[1], "load " + hex(OBJECT) + " 0 2 " + hex(c.rows)) << c.name;
    EXPECT_EQ(psp_load_u16(OBJECT + 24), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 28), 4u);
  }
}

// The check of a creation motion: it stays while the table actor keeps the recorded motion code
// and the record flag is set; a change or a cleared flag ends it with the check state. The
// recorded code reads signed, so a code of 0x8000 or more never matches.
TEST_F(TaskMotionObjectTest, CheckEndsWhenTheMotionChanges) {
  const struct {
    u32 recorded, motion, flag;
    bool stays;
  } cases[] = {{1044, 1044, 1, true}, {1044, 1045, 1, false}, {1044, 1044, 0, false}, {0x8001, 0x8001, 1, false},
               {0, 0, 1, true}};
  for (const auto& c : CLASSES) {
    use_class(c);
    owner_in_slot(6);
    psp_store_u32(OWNER + 4, 1);  // the record object's owner is active
    psp_store_u8(OBJECT + 13, 8);
    set_record(c.check_record, 0xC1, 0xC2, 0xC3);
    for (const auto& k : cases) {
      psp_store_u16(OBJECT + 194, k.recorded);
      psp_store_u16(OWNER + 804, k.motion);
      psp_store_u8(OBJECT + 20, k.flag);
      set_record(OBJECT + 120, 1, 2, 3);
      run_on(c.check);
      // The bound object reads its recorded code unsigned: 0x8001 matches there.
      const bool stays = k.stays || (c.code == 21 && k.recorded == k.motion && k.flag != 0);
      EXPECT_EQ(psp_load_u8(OBJECT + 20), stays ? k.flag : 0u) << c.name << " " << k.recorded;
      EXPECT_EQ(psp_load_u32(OBJECT + 120), stays ? 1u : 0xC1u) << c.name << " " << k.recorded;
    }
    // An all-zero check record leaves the handler.
    set_record(c.check_record, 0, 0, 0);
    psp_store_u16(OWNER + 804, 1);
    psp_store_u16(OBJECT + 194, 2);
    psp_store_u8(OBJECT + 20, 1);
    set_record(OBJECT + 120, 1, 2, 3);
    run_on(c.check);
    EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u) << c.name;
    EXPECT_EQ(psp_load_u32(OBJECT + 124), 2u) << c.name;
  }
}

// Row byte 1 held at 99 on every check: bound sub-kinds 26, 24, 23, 19, 14; record kinds 4, 10 and
// kind 21 while its owner is in motion 1030 or 1031.
TEST_F(TaskMotionObjectTest, CheckHoldsRowByteOne) {
  const struct {
    const MotionClass& c;
    u32 kind, motion;
    bool held;
  } cases[] = {{CLASSES[3], 26, 5, true},   {CLASSES[3], 24, 5, true},  {CLASSES[3], 23, 5, true},
               {CLASSES[3], 19, 5, true},   {CLASSES[3], 14, 5, true},  {CLASSES[3], 20, 5, false},
               {CLASSES[0], 4, 5, true},    {CLASSES[0], 10, 5, true},  {CLASSES[0], 21, 1030, true},
               {CLASSES[0], 21, 1031, true}, {CLASSES[0], 21, 1032, false}, {CLASSES[0], 8, 1030, false},
               {CLASSES[1], 14, 5, false},  {CLASSES[2], 4, 5, false}};
  for (const auto& k : cases) {
    use_class(k.c);
    owner_in_slot(2);
    psp_store_u32(OWNER + 4, 1);
    psp_store_u8(OBJECT + 13, k.kind);
    psp_store_u16(OWNER + 804, k.motion);
    psp_store_u16(OBJECT + 194, k.motion);
    psp_store_u8(OBJECT + 20, 1);
    psp_store_u8(OBJECT + 29, 7);
    run_on(k.c.check);
    EXPECT_EQ(psp_load_u8(OBJECT + 29), k.held ? 99u : 7u) << k.c.name << " " << k.kind << " " << k.motion;
  }
}

// The record object's check: an owner whose word +4 lost bit 0 (or no owner) ends with 0x09c03780;
// kind 21 stays only in motions 1030/1031 with the flag set, else ends with 0x09c037a0.
TEST_F(TaskMotionObjectTest, RecordCheckInactiveOwnerAndKind21) {
  const MotionClass& c = CLASSES[0];
  use_class(c);
  set_record(0x09C03780, 0xA1, 0, 0);
  set_record(0x09C03790, 0xA2, 0, 0);
  set_record(0x09C037A0, 0xA3, 0, 0);
  const struct {
    u32 slot, word4, kind, motion, recorded, flag, handler, flag_after;
  } cases[] = {
      {3, 0xFFFFFFFE, 8, 5, 5, 1, 0xA1, 0}, {20, 1, 8, 0, 0, 1, 0xA1, 0},   {3, 1, 21, 1030, 0, 1, 1, 1},
      {3, 1, 21, 1031, 9, 1, 1, 1},        {3, 1, 21, 1031, 1031, 0, 0xA3, 0}, {3, 1, 21, 5, 5, 1, 0xA3, 0},
      {3, 3, 8, 5, 5, 1, 1, 1},            {3, 1, 8, 6, 5, 1, 0xA2, 0},     {3, 0, 21, 1030, 0, 1, 0xA1, 0},
  };
  for (const auto& k : cases) {
    psp_store_u32(SLOTS + 0x1220 + 4 * 3, OWNER);
    owner_in_slot(k.slot);
    psp_store_u32(OWNER + 4, k.word4);
    psp_store_u8(OBJECT + 13, k.kind);
    psp_store_u16(OWNER + 804, k.motion);
    psp_store_u16(OBJECT + 194, k.recorded);
    psp_store_u8(OBJECT + 20, k.flag);
    set_record(OBJECT + 120, 1, 2, 3);
    run_on(c.check);
    EXPECT_EQ(psp_load_u32(OBJECT + 120), k.handler) << k.slot << " " << k.kind << " " << k.motion;
    EXPECT_EQ(psp_load_u8(OBJECT + 20), k.flag_after) << k.slot << " " << k.kind << " " << k.motion;
  }
}

// The end step clears the record flag and installs the end state when it is set.
TEST_F(TaskMotionObjectTest, EndClearsTheFlag) {
  for (const auto& c : CLASSES) {
    use_class(c);
    for (u32 word : {0u, 0xE1u}) {
      set_record(c.end_record, 0, word, 0);
      set_record(OBJECT + 120, 1, 2, 3);
      psp_store_u8(OBJECT + 20, 1);
      run_on(c.end);
      EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u) << c.name;
      EXPECT_EQ(psp_load_u32(OBJECT + 124), word == 0 ? 2u : word) << c.name;
      EXPECT_EQ(psp_load_u32(OBJECT + 120), word == 0 ? 1u : 0u) << c.name;
    }
  }
}

// The forwarding methods pass every argument on to the object's virtual slot, the reset methods
// go to the base's default state and the empty methods do nothing.
TEST_F(TaskMotionObjectTest, ForwardingAndEmptyMethods) {
  const struct {
    const MotionClass& c;
    u32 routine;
    const char* event;
  } forwards[] = {
      {CLASSES[0], gt::task_motion_record_object_call36::address, "v36"},
      {CLASSES[0], gt::task_motion_record_object_call40_a::address, "v40"},
      {CLASSES[0], gt::task_motion_record_object_call40_b::address, "v40"},
      {CLASSES[0], gt::task_motion_record_object_call40_c::address, "v40"},
      {CLASSES[0], gt::task_motion_record_object_reset_vector::address, "reset"},
      {CLASSES[0], gt::task_motion_record_object_noop::address, nullptr},
      {CLASSES[1], gt::task_motion_watch_object_call36::address, "v36"},
      {CLASSES[1], gt::task_motion_watch_object_call40_a::address, "v40"},
      {CLASSES[1], gt::task_motion_watch_object_call40_b::address, "v40"},
      {CLASSES[1], gt::task_motion_watch_object_call40_c::address, "v40"},
      {CLASSES[1], gt::task_motion_watch_object_reset_vector::address, "reset"},
      {CLASSES[1], gt::task_motion_watch_object_noop::address, nullptr},
      {CLASSES[2], gt::task_motion_link_object_call36::address, "v36"},
      {CLASSES[2], gt::task_motion_link_object_call40_a::address, "v40"},
      {CLASSES[2], gt::task_motion_link_object_call40_b::address, "v40"},
      {CLASSES[2], gt::task_motion_link_object_call40_c::address, "v40"},
      {CLASSES[2], gt::task_motion_link_object_reset_vector::address, "reset"},
      {CLASSES[2], gt::task_motion_link_object_noop::address, nullptr},
      {CLASSES[2], gt::task_motion_link_object_noop_b::address, nullptr},
      {CLASSES[3], gt::task_motion_bound_object_call36::address, "v36"},
      {CLASSES[3], gt::task_motion_bound_object_call40_a::address, "v40"},
      {CLASSES[3], gt::task_motion_bound_object_call40_b::address, "v40"},
      {CLASSES[3], gt::task_motion_bound_object_call40_c::address, "v40"},
      {CLASSES[3], gt::task_motion_bound_object_reset_vector::address, "reset"},
      {CLASSES[3], gt::task_motion_bound_object_noop::address, nullptr},
      {CLASSES[3], gt::task_motion_bound_object_noop_b::address, nullptr},
  };
  for (const auto& f : forwards) {
    use_class(f.c);
    reg(R_A1) = 0x11;
    reg(R_A2) = 0x22;
    run_on(f.routine);
    const std::string e = f.event == nullptr ? "" : std::string(f.event) + " " + hex(OBJECT);
    const Events expected = f.event == nullptr                   ? Events{}
                            : std::string(f.event) == "reset" ? Events{e}
                                                               : Events{e + " 11 22"};
    EXPECT_EQ(take(), expected) << f.c.name << " " << std::hex << f.routine;
  }
}

// Constructors by the base then the class's table; destructors with the table back, the base's
// destructor with flag 0 and the delete for a positive s16 flag; a null object returns 0.
TEST_F(TaskMotionObjectTest, ConstructAndDestruct) {
  const struct {
    u32 table, construct, destruct;
  } classes[] = {
      {0x089BD504, 0, gt::task_motion_record_object_destruct::address},
      {0x089BD594, gt::task_motion_watch_object_construct::address, gt::task_motion_watch_object_destruct::address},
      {0x089BD61C, gt::task_motion_link_object_construct::address, gt::task_motion_link_object_destruct::address},
      {0x089BD660, gt::task_motion_bound_object_construct::address, gt::task_motion_bound_object_destruct::address},
  };
  for (const auto& k : classes) {
    if (k.construct != 0) {
      psp_store_u32(OBJECT, 0x1234);
      run_on(k.construct);
      EXPECT_EQ(take(), (Events{"construct " + hex(OBJECT)}));
      EXPECT_EQ(psp_load_u32(OBJECT), k.table);
      EXPECT_EQ(reg(R_V0), OBJECT);
    }
    const struct {
      u32 object, flag;
      Events events;
    } cases[] = {{OBJECT, 1, {"destruct " + hex(OBJECT) + " 0", "delete " + hex(OBJECT)}},
                 {OBJECT, 0x10000, {"destruct " + hex(OBJECT) + " 0"}},
                 {OBJECT, 0x8000, {"destruct " + hex(OBJECT) + " 0"}},
                 {OBJECT, 0, {"destruct " + hex(OBJECT) + " 0"}},
                 {0, 1, {}}};
    for (const auto& c : cases) {
      psp_store_u32(OBJECT, 0x1234);
      reg(R_A0) = c.object;
      reg(R_A1) = c.flag;
      run(k.destruct);
      EXPECT_EQ(take(), c.events) << std::hex << k.table;
      EXPECT_EQ(reg(R_V0), c.object);
      EXPECT_EQ(psp_load_u32(OBJECT), c.object ? k.table : 0x1234u);
    }
  }
}

}  // namespace
