/*
 * Runs the actor and monster attack object routines on emulated registers and memory and checks
 * what they leave in the object, its owner and the manager. A table of addresses and expected
 * values lets shared cases run over both classes. The fixture puts one owner in an actor slot and
 * gives the object a fake virtual table; make then runs the class's init, and rows lays out the
 * data that start reads. Tests of follow skip start and set the row phase and duration by hand.
 * Which state record an ending copied is told by its third word, so each record under test gets a
 * different one.
 */
#include <array>

#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_objects/task_objects_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

// The object lies at a fixed offset from the manager instance, while owner, slot table and rows
// have addresses of their own, so writes to one do not overlap another.
constexpr u32 OBJ = TASK_OBJECT_MANAGER_INSTANCE + 0x400;
constexpr u32 OWNER = 0x08A40000;
constexpr u32 CONTEXT = 0x08A50000;
constexpr u32 ROWS = 0x08A60000;
constexpr u32 SLOT = 3;

// One column set per class: first the guest addresses of its routines, then the values the tests
// expect from them. A new class needs only a new entry for the shared loops, but tests that
// compare code with 1 or 2 must be extended too.
struct Class {
  const char* name;
  u32 construct, destruct, init, start, follow, finish, call36, call40[3], clear, empty[2];
  // rows_word is the address of the word that points to the rows, not the rows themselves. shapes
  // is the base of a table of words, the two records are member pointers of three words, and
  // row_offset is added to the kind to find the row: kind 3 reads row 3 for the actor and row 4
  // for the monster.
  u32 table, code, flags, rows_word, shapes, start_record, finish_record, row_offset;
};

// The order matters: the two end-rule tests take the actor as CLASSES[0] and the monster as
// CLASSES[1].
const Class CLASSES[] = {
    {"actor", gt::actor_attack_object_construct::address, gt::actor_attack_object_destruct::address,
     gt::actor_attack_object_init::address, gt::actor_attack_object_start::address,
     gt::actor_attack_object_follow::address, gt::actor_attack_object_finish::address,
     gt::actor_attack_object_call_slot36::address,
     {gt::actor_attack_object_call_slot40_a::address, gt::actor_attack_object_call_slot40_b::address,
      gt::actor_attack_object_call_slot40_c::address},
     gt::actor_attack_object_clear_state::address,
     {gt::actor_attack_object_empty_a::address, gt::actor_attack_object_empty_b::address}, 0x089BD2D4, 1, 0x0020,
     0x09BFD698, 0x09BFD128, 0x09BFD6A0, 0x09BFD6E0, 0},
    {"monster", gt::monster_attack_object_construct::address, gt::monster_attack_object_destruct::address,
     gt::monster_attack_object_init::address, gt::monster_attack_object_start::address,
     gt::monster_attack_object_follow::address, gt::monster_attack_object_finish::address,
     gt::monster_attack_object_call_slot36::address,
     {gt::monster_attack_object_call_slot40_a::address, gt::monster_attack_object_call_slot40_b::address,
      gt::monster_attack_object_call_slot40_c::address},
     gt::monster_attack_object_clear_state::address,
     {gt::monster_attack_object_empty_a::address, gt::monster_attack_object_empty_b::address}, 0x089BD318, 2, 0x0820,
     0x09BFDC40, 0x09BFD9C0, 0x09BFDC48, 0x09BFDC88, 1},
};

// Only the third word varies, and state() reads that same word back. With w2 zero the whole record
// is zero, which start treats as unset and does not copy.
void set_record(u32 at, u32 w2) {
  psp_store_u32(at, 0);
  psp_store_u32(at + 4, 0);
  psp_store_u32(at + 8, w2);
}

}  // namespace

class AttackObjectsTest : public TaskObjectsTest {
 protected:
  u32 serial_calls = 0, slot36_calls = 0;
  void SetUp() override {
    TaskObjectsTest::SetUp();
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, CONTEXT);
    psp_store_u32(CONTEXT + TASK_ACTOR_SLOTS_ACTORS + 4 * SLOT, OWNER);
    // The halfword is 0x0203, so an owner index of 3 in the object shows that only the low byte
    // was taken.
    psp_store_u16(OWNER + 486, 0x0200 | SLOT);
    psp_store_u8(OWNER + 489, 1);
    psp_store_u32(OWNER + 496, 0x1111);
    // Wider than a halfword on purpose: the angle copy at +148 must keep 0x00012222, while the yaw
    // field keeps only 0x2222.
    psp_store_u32(OWNER + 500, 0x00012222);
    psp_store_u32(OWNER + 504, 0x3333);
    psp_store_u16(OWNER + 666, 42);
    psp_store_u16(OWNER + 804, 1050);
    fake_fn(eb::game_state_next_object_id::address, [this] { reg(R_V0) = 500; });
    constexpr u32 TABLE = 0x08A70000;
    // Slot 36 counts its calls and returns 36. Slot 40 returns 40 plus a3, so a forwarder that
    // lost the fourth argument would give a wrong sum.
    psp_store_u32(TABLE + TASK_OBJECT_VIRTUAL_SLOT36, 0x08A71000);
    psp_store_u32(TABLE + TASK_OBJECT_VIRTUAL_SLOT40, 0x08A71100);
    fake_fn(0x08A71000, [this] {
      EXPECT_EQ(reg(R_A0), OBJ);
      ++slot36_calls;
      reg(R_V0) = 36;
    });
    fake_fn(0x08A71100, [this] { reg(R_V0) = 40 + reg(R_A3); });
    psp_store_u32(OBJ, TABLE);
  }
  // An object made by the class's initialiser for the owner, ready to start: kind k.
  void make(const Class& c, u32 kind) {
    // Empties the list first, because init links the object at the head and a second make would
    // otherwise link it to itself.
    psp_store_u32(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_HEAD, 0);
    psp_store_u32(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_COUNT, 0);
    // Starts at 4 so that the virtual table pointer in word 0 survives; start calls slot 36
    // through it.
    for (u32 i = 4; i < 224; i += 4) psp_store_u32(OBJ + i, 0);
    reg(R_A0) = OBJ;
    reg(R_A1) = OWNER;
    // Bit 0x100 lies above the kind byte and must be lost when init stores it.
    reg(R_A2) = 0x100 | kind;
    run(c.init);
  }
  // A row table with a row at every index: delay and the shape index.
  void rows(const Class& c, u32 delay, u32 shape_index) {
    // Start keeps the address of this word in the object, so the test compares
    // TASK_OBJECT_ROW_TABLE with rows_word and not with ROWS.
    psp_store_u32(c.rows_word, ROWS);
    for (u32 i = 0; i < 40; ++i) {
      psp_store_u8(ROWS + 24 * i, delay);
      psp_store_u8(ROWS + 24 * i + 1, 20);
      psp_store_u8(ROWS + 24 * i + 2, i);  // the power tells the row
      psp_store_u8(ROWS + 24 * i + 10, shape_index);
      psp_store_u8(ROWS + 24 * i + 21, 255);
    }
    // The index is part of the word, so index 7 must give 0xABCD0007 and a wrong lookup shows at
    // once.
    psp_store_u32(c.shapes + 4 * shape_index, 0xABCD0000 + shape_index);
  }
  void start(const Class& c) {
    reg(R_A0) = OBJ;
    run(c.start);
  }
  void follow(const Class& c) {
    reg(R_A0) = OBJ;
    run(c.follow);
  }
  u32 state() { return psp_load_u32(OBJ + TASK_OBJECT_STATE + 8); }
};

TEST_F(AttackObjectsTest, InitialisersTakeTheOwnersFieldsAndLink) {
  for (const Class& c : CLASSES) {
    SCOPED_TRACE(c.name);
    // Init clears both bytes, so they are set again for each class; otherwise the second pass
    // would find the zeros left by the first.
    psp_store_u8(OWNER + 829, 9);
    psp_store_u8(OWNER + 1016, 9);
    const u32 other = TASK_OBJECT_MANAGER_INSTANCE + 0x200;
    psp_store_u32(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_HEAD, 0);
    psp_store_u32(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_COUNT, 0);
    link(other);
    for (u32 i = 4; i < 224; i += 4) psp_store_u32(OBJ + i, 0);
    reg(R_A0) = OBJ;
    reg(R_A1) = OWNER;
    reg(R_A2) = 0x124;
    run(c.init);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_CLASS_CODE), c.code);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_KIND), 0x24u);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_OWNER_INDEX), SLOT);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_OWNER_STATE), 1u);
    EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_FRAME_COUNTER), 1050u);
    EXPECT_EQ(psp_load_u32(OBJ + TASK_OBJECT_OWNER), OWNER);
    EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_OWNER_YAW), 0x2222u);
    EXPECT_EQ(psp_load_u32(OBJ + 144), 0x1111u);
    EXPECT_EQ(psp_load_u32(OBJ + 148), 0x00012222u);
    EXPECT_EQ(psp_load_u32(OBJ + 152), 0x3333u);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_STATE_BYTE1), 0u);
    // This init takes angles from the owner but no position, so the zero from the loop above must
    // remain.
    EXPECT_EQ(psp_load_float(OBJ + TASK_OBJECT_POSITION), 0.0f);
    EXPECT_EQ(psp_load_u8(OWNER + 829), 0u);
    EXPECT_EQ(psp_load_u8(OWNER + 1016), 0u);
    EXPECT_EQ(listed(), (std::vector<u32>{OBJ, other}));
    EXPECT_EQ(psp_load_u32(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_TAIL), OBJ);
    EXPECT_EQ(count(), 2u);
  }
}

TEST_F(AttackObjectsTest, ActorInitsFromAManagedObjectAndAtAPosition) {
  constexpr u32 MANAGED = 0x08A80000, VECTOR = 0x08A80100;
  // The managed object carries its owner at +12 and its position from +16; init has to go through
  // the first to reach the real owner.
  psp_store_u32(MANAGED + 12, OWNER);
  for (u32 i = 0; i < 4; ++i) {
    psp_store_float(MANAGED + 16 + 4 * i, 10.0f + i);
    psp_store_float(VECTOR + 4 * i, 20.0f + i);
  }
  psp_store_u8(OWNER + 829, 9);
  reg(R_A0) = OBJ;
  reg(R_A1) = MANAGED;
  reg(R_A2) = 32;
  run(gt::actor_attack_object_init_from_managed::address);
  EXPECT_EQ(psp_load_u32(OBJ + TASK_OBJECT_OWNER), OWNER);  // not the managed object
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_KIND), 32u);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_STATE_BYTE1), 1u);
  EXPECT_EQ(psp_load_float(OBJ + TASK_OBJECT_POSITION + 8), 12.0f);
  EXPECT_EQ(psp_load_float(OBJ + TASK_OBJECT_POSITION + 12), 0.0f);  // three floats only
  EXPECT_EQ(psp_load_u8(OWNER + 829), 0u);
  EXPECT_EQ(listed(), std::vector<u32>{OBJ});
  for (u32 i = 4; i < 224; i += 4) psp_store_u32(OBJ + i, 0);
  psp_store_u32(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_HEAD, 0);
  reg(R_A0) = OBJ;
  reg(R_A1) = OWNER;
  reg(R_A2) = VECTOR;
  reg(R_A3) = 0x205;
  run(gt::actor_attack_object_init_at::address);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_KIND), 5u);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_STATE_BYTE1), 1u);
  // Unlike the managed form, this one copies all four floats: the last is 20 + 3 = 23.
  EXPECT_EQ(psp_load_float(OBJ + TASK_OBJECT_POSITION + 12), 23.0f);
  EXPECT_EQ(psp_load_u32(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_HEAD), OBJ);
}

TEST_F(AttackObjectsTest, StartLoadsTheRowShapeAndState) {
  for (const Class& c : CLASSES) {
    SCOPED_TRACE(c.name);
    make(c, 3);
    rows(c, 0, 7);
    set_record(c.start_record, 0x09B60001);
    // A bit set beforehand shows that start adds its flags and does not overwrite: 0x0001 becomes
    // 0x0021 for the actor and 0x0821 for the monster.
    psp_store_u16(OBJ + TASK_OBJECT_STATUS_FLAGS, 0x0001);
    psp_store_u8(OBJ + TASK_OBJECT_STOP_REQUEST, 1);
    psp_store_u32(OBJ + 56, 0x77);
    // The serial is raised before it is handed out, so a manager at 8 gives the object 9.
    psp_store_u8(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SERIAL, 8);
    slot36_calls = 0;
    start(c);
    EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_STATUS_FLAGS), 0x0001u | c.flags);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_POWER), 3 + c.row_offset);  // kind 3: row 3, or row 4
    EXPECT_EQ(psp_load_u32(OBJ + TASK_OBJECT_ROW_TABLE), c.rows_word);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_PHASE), 1u);
    EXPECT_EQ(psp_load_u32(OBJ + 52), 0xABCD0007u);
    EXPECT_EQ(psp_load_u32(OBJ + 56), 0u);
    EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_AREA_ID), 42u);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_SERIAL), 9u);
    EXPECT_EQ(slot36_calls, 1u);
    EXPECT_EQ(state(), 0x09B60001u);
    // The classes differ here: the monster's start clears a pending stop request, the actor's
    // leaves it at 1.
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_STOP_REQUEST), c.code == 2 ? 0u : 1u);
    // A null start record leaves the state.
    set_record(c.start_record, 0);
    start(c);
    EXPECT_EQ(state(), 0x09B60001u);
  }
}

TEST_F(AttackObjectsTest, StartDelaysTheRowByTheOwnersMotion) {
  struct Case {
    u32 delay;  // as in the row: halved at load
    s16 blend;
    u16 parameter;
    u32 result;
  };
  // The blend counts by its remainder modulo 100 without sign, and the parameter is subtracted
  // whole, where the player's adjust_delay subtracts half. The result is judged as a byte: 3 + 2 -
  // 6 - 1 = -2 becomes 254, which is 128 or more and so gives 0, just as 198 does.
  const Case CASES[] = {
      {20, 8, 6, 11},     // 10 + 8 - 6 - 1
      {6, 2, 6, 0},       // 3 + 2 - 6 - 1 < 0
      {20, -108, 6, 11},  // -108 mod 100 = -8, taken as 8
      {20, 250, 0, 59},   // 10 + 50 - 0 - 1
      {200, 99, 0, 0},    // 100 + 99 - 1 = 198: 128 or more
      {0, 50, 0, 0},      // no delay: nothing to adjust
  };
  for (const Class& c : CLASSES) {
    for (const Case& k : CASES) {
      SCOPED_TRACE(testing::Message() << c.name << " " << k.delay << " " << k.blend);
      make(c, 1);
      rows(c, k.delay, 0);
      // The cast keeps the bit pattern, so -108 is stored as 0xFF94 and the routine must read it
      // back as signed.
      psp_store_u16(OWNER + 820, static_cast<u16>(k.blend));
      psp_store_u16(OWNER + 812, k.parameter);
      start(c);
      EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_DELAY), k.result);
    }
  }
}

TEST_F(AttackObjectsTest, ActorAttackEndsWithItsMotionOrItsRow) {
  const Class& c = CLASSES[0];
  set_record(0x09BFD6B0, 0xB0);
  set_record(0x09BFD6C0, 0xC0);
  set_record(0x09BFD6D0, 0xD0);
  struct Case {
    u32 kind, owner_class, motion, phase;
    u32 end;       // the record's word, or 0 when it goes on
    u32 duration;  // row_duration after
  };
  // Kind 5 goes on only while the motion is the saved 1050 and the phase is not 0. Kinds 24 and 34
  // also have their duration held at 99, even in the frame that ends them. Kind 33 depends on the
  // owner's class: class 42 goes on at 1056 yet ends at 1050, although that is the saved motion,
  // and takes record 0xB0, while class 2 ends with 0xC0.
  const Case CASES[] = {
      {5, 2, 1050, 2, 0, 7},        {5, 2, 1051, 2, 0xD0, 7},   {5, 2, 1050, 0, 0xD0, 7},
      {24, 2, 1050, 2, 0, 99},      {34, 2, 1051, 2, 0xD0, 99}, {33, 2, 1050, 2, 0, 7},
      {33, 2, 1051, 2, 0xC0, 7},    {33, 2, 1050, 0, 0xC0, 7},  {33, 42, 1056, 2, 0, 7},
      {33, 37, 1052, 2, 0, 7},      {33, 1, 1052, 0, 0xB0, 7},  {33, 42, 1050, 2, 0xB0, 7},
  };
  for (const Case& k : CASES) {
    SCOPED_TRACE(testing::Message() << k.kind << " " << k.owner_class << " " << k.motion);
    make(c, k.kind);
    set_record(OBJ + TASK_OBJECT_STATE, 0x1234);
    psp_store_u8(OBJ + TASK_OBJECT_ROW_PHASE, k.phase);
    // 7 is neither 0 nor the held value 99, so the check afterwards tells an untouched duration
    // from a held one.
    psp_store_u8(OBJ + TASK_OBJECT_ROW_DURATION, 7);
    psp_store_u8(OWNER + 488, k.owner_class);
    // Must come after make, which saves 1050 in the object; the case then gives the owner the
    // motion to compare. The last line of the loop restores 1050 for the next make.
    psp_store_u16(OWNER + 804, k.motion);
    follow(c);
    EXPECT_EQ(state(), k.end != 0 ? k.end : 0x1234u);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_PHASE), k.end != 0 ? 0u : k.phase);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_DURATION), k.duration);
    psp_store_u16(OWNER + 804, 1050);
  }
}

TEST_F(AttackObjectsTest, MonsterAttackEndsWithItsOwnersState) {
  const Class& c = CLASSES[1];
  set_record(0x09BFDC58, 0x58);
  set_record(0x09BFDC68, 0x68);
  set_record(0x09BFDC78, 0x78);
  struct Case {
    u32 kind, motion, phase, action_state, action_set;
    u32 end, duration;
  };
  // Kinds 3, 16 and 22 hold the duration at 99 and end with 0x58; kind 5 ends with 0x78. For both
  // groups action state 1 goes on and 2 ends. Kind 23 ignores the saved motion: it goes on at 1043
  // with the duration held and at 1045 without, ends at 1050, and a changed action set, such as 5
  // at 1043, ends it with 0x68.
  const Case CASES[] = {
      {22, 1050, 2, 1, 0, 0, 99},     {22, 1050, 2, 2, 0, 0x58, 99}, {3, 1051, 2, 0, 0, 0x58, 99},
      {16, 1050, 0, 0, 0, 0x58, 99},  {5, 1050, 2, 1, 0, 0, 7},      {5, 1051, 2, 0, 0, 0x78, 7},
      {5, 1050, 2, 2, 0, 0x78, 7},    {23, 1045, 2, 0, 0, 0, 7},     {23, 1043, 2, 0, 0, 0, 99},
      {23, 1043, 2, 0, 5, 0x68, 99},  {23, 1045, 2, 0, 4, 0x68, 7},  {23, 1050, 2, 0, 0, 0x68, 7},
      {23, 1045, 0, 0, 0, 0x68, 7},   {23, 1045, 2, 3, 0, 0, 7},
  };
  for (const Case& k : CASES) {
    SCOPED_TRACE(testing::Message() << k.kind << " " << k.motion << " " << k.action_state);
    make(c, k.kind);
    set_record(OBJ + TASK_OBJECT_STATE, 0x1234);
    psp_store_u8(OBJ + TASK_OBJECT_ROW_PHASE, k.phase);
    psp_store_u8(OBJ + TASK_OBJECT_ROW_DURATION, 7);
    psp_store_u16(OWNER + 804, k.motion);
    psp_store_u8(OWNER + 468, k.action_state);
    psp_store_u8(OWNER + 664, k.action_set);
    follow(c);
    EXPECT_EQ(state(), k.end != 0 ? k.end : 0x1234u);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_DURATION), k.duration);
    psp_store_u16(OWNER + 804, 1050);
  }
}

TEST_F(AttackObjectsTest, AnEmptyOwnerSlotEndsTheAttack) {
  for (const Class& c : CLASSES) {
    make(c, 5);
    // Phase 0 would end the attack by itself, so a live phase leaves the owner index as the thing
    // tested. The object still holds its pointer to OWNER, which shows that follow looks the owner
    // up by index.
    psp_store_u8(OBJ + TASK_OBJECT_ROW_PHASE, 2);
    psp_store_u8(OBJ + TASK_OBJECT_OWNER_INDEX, 20);  // outside the table
    set_record(OBJ + TASK_OBJECT_STATE, 0x1234);
    set_record(0x09BFD6D0, 0xD0);
    set_record(0x09BFDC78, 0x78);
    follow(c);
    EXPECT_EQ(state(), c.code == 1 ? 0xD0u : 0x78u);
  }
}

TEST_F(AttackObjectsTest, ClassRoutines) {
  for (const Class& c : CLASSES) {
    SCOPED_TRACE(c.name);
    psp_store_u32(OBJ + TASK_OBJECT_DRAW_ENTRY, 5);
    reg(R_A0) = OBJ;
    run(c.construct);
    EXPECT_EQ(reg(R_V0), OBJ);
    EXPECT_EQ(psp_load_u32(OBJ), c.table);
    EXPECT_EQ(psp_load_u32(OBJ + TASK_OBJECT_DRAW_ENTRY), 0u);
    // One flag is positive and one is negative when read as signed, so both the deleting and the
    // plain path run; each must return the object.
    for (u32 flag : {1u, 0xFFFFFFFFu}) {
      // The destructor leaves the base table behind, so the class's own table is put back before
      // each round.
      psp_store_u32(OBJ, c.table);
      reg(R_A0) = OBJ;
      reg(R_A1) = flag;
      run(c.destruct);
      EXPECT_EQ(reg(R_V0), OBJ);
      EXPECT_EQ(psp_load_u32(OBJ), TASK_OBJECT_BASE_TABLE);  // the base destructor ran last
    }
    reg(R_A0) = 0;
    run(c.destruct);
    EXPECT_EQ(reg(R_V0), 0u);
    set_record(c.finish_record, 0xF1);
    psp_store_u8(OBJ + TASK_OBJECT_ROW_PHASE, 2);
    reg(R_A0) = OBJ;
    run(c.finish);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_PHASE), 0u);
    EXPECT_EQ(state(), 0xF1u);
    // Must be the table address that SetUp filled, since the construct and destruct runs above
    // replaced the pointer and the forwarders call through it.
    psp_store_u32(OBJ, 0x08A70000);
    slot36_calls = 0;
    reg(R_A0) = OBJ;
    run(c.call36);
    EXPECT_EQ(reg(R_V0), 36u);
    EXPECT_EQ(slot36_calls, 1u);
    for (u32 f : c.call40) {
      reg(R_A0) = OBJ;
      reg(R_A3) = 2;
      run(f);
      EXPECT_EQ(reg(R_V0), 42u);
    }
    for (u32 f : c.empty) {
      reg(R_A0) = OBJ;
      // A value set beforehand shows that the empty routines leave v0 alone.
      reg(R_V0) = 7;
      run(f);
      EXPECT_EQ(reg(R_V0), 7u);
    }
    // The state still holds 0xF1 from finish, so the zero read at the end shows that clear
    // replaced it.
    psp_store_u32(NULL_MEMBER_POINTER + 8, 0);
    reg(R_A0) = OBJ;
    run(c.clear);
    EXPECT_EQ(state(), 0u);
  }
}
