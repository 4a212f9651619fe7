/*
 * Runs the base task-object routines against guest memory and checks what they leave there. A test
 * writes the object's fields, the state records and the tables it needs, puts the arguments in
 * guest registers, calls a routine by its address and reads back v0 and memory. Since memory
 * carries over from one call to the next within a test, several tests build on what the previous
 * call left, and their steps must keep their order. Where a routine calls on through a pointer, a
 * fake function takes the target's place and shows which registers arrive.
 */
#include <array>

#include "game/game_task/task_objects/task_objects_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 OBJ = TASK_OBJECT_MANAGER_INSTANCE + 0x400;

// Writes a whole three-word state record. A record is null only when all three words are zero, so
// tests pass zeros for the words they don't care about.
void set_record(u32 at, u32 w0, u32 w1, u32 w2) {
  psp_store_u32(at, w0);
  psp_store_u32(at + 4, w1);
  psp_store_u32(at + 8, w2);
}

// Returns all three words, so that a comparison also catches a record that was copied only in
// part.
std::array<u32, 3> state_of(u32 object) {
  return {psp_load_u32(object + TASK_OBJECT_STATE), psp_load_u32(object + TASK_OBJECT_STATE + 4),
          psp_load_u32(object + TASK_OBJECT_STATE + 8)};
}

}  // namespace

class TaskObjectBaseTest : public TaskObjectsTest {};

TEST_F(TaskObjectBaseTest, ConstructSetsTheDefaultsAndTheConstructionState) {
  for (const bool record_set : {true, false}) {
    SCOPED_TRACE(record_set);
    // The fill is nonzero so that a stored zero can be told from a byte the constructor left
    // alone.
    for (u32 i = 0; i < 224; i += 4) psp_store_u32(OBJ + i, 0xA5A5A5A5);
    // One pass has a set record, the other a null one, which must leave the fill pattern in the
    // state. Only the top bit is set, a value that a float comparison would take for zero.
    set_record(TASK_STATE_CONSTRUCT, record_set ? 0x80000000 : 0, 0, 0);
    reg(R_A0) = OBJ;
    run(gt::task_object_construct::address);
    EXPECT_EQ(reg(R_V0), OBJ);
    EXPECT_EQ(psp_load_u32(OBJ), TASK_OBJECT_BASE_TABLE);
    EXPECT_EQ(psp_load_u8(OBJ + 108), 3u);
    EXPECT_EQ(psp_load_u8(OBJ + 109), 255u);
    EXPECT_EQ(psp_load_u8(OBJ + 118), 0u);
    EXPECT_EQ(psp_load_u32(OBJ + 132), 0u);
    EXPECT_EQ(psp_load_u8(OBJ + 217), 0u);
    EXPECT_EQ(psp_load_u8(OBJ + 216), 0xA5u);  // the serial is the factory's zero fill's
    EXPECT_EQ(state_of(OBJ)[0], record_set ? 0x80000000u : 0xA5A5A5A5u);
  }
}

TEST_F(TaskObjectBaseTest, DestructRestoresTheBaseTable) {
  // The deleting step it calls for a positive flag is empty: nothing but the table shows.
  for (const u32 flag : {1u, 0u, 0xFFFFFFFFu, 0x18000u}) {
    // Written again in each pass, because the previous destruct left the base table here. Of the
    // flags, 0x18000 is positive as a word but negative as a signed halfword (0x8000).
    psp_store_u32(OBJ, 0x089BD290);
    reg(R_A0) = OBJ;
    reg(R_A1) = flag;
    run(gt::task_object_destruct::address);
    EXPECT_EQ(reg(R_V0), OBJ);
    EXPECT_EQ(psp_load_u32(OBJ), TASK_OBJECT_BASE_TABLE);
  }
  // A null object is accepted: nothing is dereferenced and the null comes back in v0.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  run(gt::task_object_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(TaskObjectBaseTest, SmallRoutinesKeepTheirResults) {
  reg(R_A0) = 224;
  reg(R_A1) = OBJ;
  run(gt::task_object_placement::address);
  EXPECT_EQ(reg(R_V0), OBJ);
  // A nonzero v0 beforehand proves that the zero comes from the routine.
  reg(R_V0) = 5;
  run(gt::task_object_return_zero::address);
  EXPECT_EQ(reg(R_V0), 0u);
  psp_store_u8(OBJ + TASK_OBJECT_SERIAL, 7);
  reg(R_A0) = OBJ;
  run(gt::task_object_sound_tag::address);
  EXPECT_EQ(reg(R_V0), 0xA7u);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_SERIAL), 7u);
  // A serial above 15 shows that the tag keeps the whole value: cut to its low four bits, 0x16
  // would give 0xA6.
  psp_store_u8(OBJ + TASK_OBJECT_SERIAL, 0x16);
  reg(R_A0) = OBJ;
  run(gt::task_object_sound_tag::address);
  EXPECT_EQ(reg(R_V0), 0xB6u);  // 0x16 | 0xA0
  for (u32 f : std::initializer_list<u32>{gt::task_object_delete::address, gt::task_object_noop::address, gt::task_object_empty_a::address,
                gt::task_object_empty_b::address, gt::task_object_empty_c::address}) {
    reg(R_A0) = OBJ;
    // The marker must survive, as these routines leave even the return register alone.
    reg(R_V0) = 0x1234;
    run(f);
    EXPECT_EQ(reg(R_V0), 0x1234u);
  }
}

TEST_F(TaskObjectBaseTest, RunStateCallsOnlyASetRecord) {
  u32 runs = 0;
  fake_fn(eb::member_function_pointer_call::address, [&] {
    EXPECT_EQ(reg(R_T9), OBJ + TASK_OBJECT_STATE);
    EXPECT_EQ(reg(R_A0), OBJ);
    ++runs;
  });
  // Only the third word is set, which is enough for the call; the all-zero record below must not
  // add a second one.
  set_record(OBJ + TASK_OBJECT_STATE, 0, 0, 0x09B70000);
  reg(R_A0) = OBJ;
  run(gt::task_object_run_state::address);
  set_record(OBJ + TASK_OBJECT_STATE, 0, 0, 0);
  reg(R_A0) = OBJ;
  run(gt::task_object_run_state::address);
  EXPECT_EQ(runs, 1u);
}

TEST_F(TaskObjectBaseTest, TakeSerialOverwritesTheByte) {
  // The counter advances before it is handed out and wraps at 32: from 31 the object gets 0, then
  // 1. The old byte 0xEE must leave no bits behind.
  psp_store_u8(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SERIAL, 31);
  psp_store_u8(OBJ + TASK_OBJECT_SERIAL, 0xEE);
  reg(R_A0) = OBJ;
  run(gt::task_object_take_serial::address);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_SERIAL), 0u);
  reg(R_A0) = OBJ;
  run(gt::task_object_take_serial::address);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_SERIAL), 1u);
}

TEST_F(TaskObjectBaseTest, StartFinishAndClearStoreTheirRecords) {
  set_record(TASK_STATE_START, 1, 2, 3);
  set_record(TASK_STATE_FINISH, 4, 5, 6);
  set_record(NULL_MEMBER_POINTER, 0, 0, 0);
  // A nonzero phase tells the two routines apart: start keeps it, finish resets it to 0.
  psp_store_u8(OBJ + TASK_OBJECT_ROW_PHASE, 2);
  reg(R_A0) = OBJ;
  run(gt::task_object_start::address);
  EXPECT_EQ(state_of(OBJ), (std::array<u32, 3>{1, 2, 3}));
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_PHASE), 2u);
  reg(R_A0) = OBJ;
  run(gt::task_object_finish::address);
  EXPECT_EQ(state_of(OBJ), (std::array<u32, 3>{4, 5, 6}));
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_PHASE), 0u);
  reg(R_A0) = OBJ;
  run(gt::task_object_is_finished::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // Null records leave the state.
  set_record(TASK_STATE_START, 0, 0, 0);
  set_record(TASK_STATE_FINISH, 0, 0, 0);
  reg(R_A0) = OBJ;
  run(gt::task_object_start::address);
  reg(R_A0) = OBJ;
  run(gt::task_object_finish::address);
  EXPECT_EQ(state_of(OBJ), (std::array<u32, 3>{4, 5, 6}));
  reg(R_A0) = OBJ;
  run(gt::task_object_clear_state::address);
  EXPECT_EQ(state_of(OBJ), (std::array<u32, 3>{0, 0, 0}));
  reg(R_A0) = OBJ;
  run(gt::task_object_is_finished::address);
  EXPECT_EQ(reg(R_V0), 1u);
  // Sets one word at a time with the other two zero, so that a check which skipped any of the
  // three would report the object as finished.
  for (u32 w = 0; w < 3; ++w) {
    set_record(OBJ + TASK_OBJECT_STATE, 0, 0, 0);
    psp_store_u32(OBJ + TASK_OBJECT_STATE + 4 * w, 0x80000000);  // -0.0 counts as set
    reg(R_A0) = OBJ;
    run(gt::task_object_is_finished::address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
}

TEST_F(TaskObjectBaseTest, SlotCallsJumpWithEveryArgument) {
  constexpr u32 TABLE = 0x08B20000;
  psp_store_u32(OBJ, TABLE);
  psp_store_u32(TABLE + 36, 0x08B30000);
  psp_store_u32(TABLE + 40, 0x08B30100);
  // Each fake adds its own slot offset to registers it received, so a wrong slot or a changed
  // argument alters the sum: 36 + 100 + 1000 = 1136 here, 40 + 7 + 3 = 50 for the other.
  fake_fn(0x08B30000, [this] { reg(R_V0) = 36 + reg(R_A1) + reg(R_T3); });
  fake_fn(0x08B30100, [this] { reg(R_V0) = 40 + reg(R_A3) + reg(R_T0); });
  reg(R_A0) = OBJ;
  reg(R_A1) = 100;
  reg(R_T3) = 1000;
  run(gt::task_object_call_slot36::address);
  EXPECT_EQ(reg(R_V0), 1136u);
  for (u32 f : std::initializer_list<u32>{gt::task_object_call_slot40_a::address, gt::task_object_call_slot40_b::address,
                gt::task_object_call_slot40_c::address}) {
    reg(R_A0) = OBJ;
    reg(R_A3) = 7;
    reg(R_T0) = 3;
    run(f);
    EXPECT_EQ(reg(R_V0), 50u);
  }
}

TEST_F(TaskObjectBaseTest, SetStateCodeSwitch) {
  // Records lie 16 bytes apart though each fills only 12. The third word carries the code, so the
  // installed state tells which record was taken.
  for (u32 code = 0; code < 10; ++code) set_record(TASK_STATE_CODES + 16 * code, 0, 0, 0x09B80000 + code);
  set_record(TASK_STATE_CODES + 16 * 6, 0, 0, 0);  // a null record leaves the state
  struct Case {
    u32 code, b1, b2, b3;
    u32 state, state_code, s1, s2, s3;
  };
  // Only the low byte of each argument counts, and 255 there means keep: 0x1FF keeps the old byte,
  // 0x100 stores 0, and code 0x104 acts as 4. Codes 10 and 12 lie past the ten records and code 6
  // has a null one; all three are still stored as the code while the state stays.
  const Case CASES[] = {
      {255, 255, 255, 255, 0x1111, 0xEE, 0xE1, 0xE2, 0xE3},
      {12, 255, 255, 255, 0x1111, 12, 0xE1, 0xE2, 0xE3},
      {4, 255, 255, 255, 0x09B80004, 4, 0xE1, 0xE2, 0xE3},
      {0, 1, 2, 3, 0x09B80000, 0, 1, 2, 3},
      {9, 0x1FF, 0x100, 0x2FF, 0x09B80009, 9, 0xE1, 0, 0xE3},
      {6, 255, 7, 255, 0x1111, 6, 0xE1, 7, 0xE3},
      {0x104, 255, 255, 255, 0x09B80004, 4, 0xE1, 0xE2, 0xE3},
      {10, 255, 255, 255, 0x1111, 10, 0xE1, 0xE2, 0xE3},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.code);
    // Seeds the state and the four bytes anew for each case, with distinct values that show up
    // when they are kept.
    set_record(OBJ + TASK_OBJECT_STATE, 0, 0, 0x1111);
    psp_store_u8(OBJ + 136, 0xEE);
    psp_store_u8(OBJ + 137, 0xE1);
    psp_store_u8(OBJ + 138, 0xE2);
    psp_store_u8(OBJ + 139, 0xE3);
    reg(R_A0) = OBJ;
    reg(R_A1) = c.code;
    reg(R_A2) = c.b1;
    reg(R_A3) = c.b2;
    reg(R_T0) = c.b3;
    run(gt::task_object_set_state_code::address);
    EXPECT_EQ(state_of(OBJ)[2], c.state);
    EXPECT_EQ(psp_load_u8(OBJ + 136), c.state_code);
    EXPECT_EQ(psp_load_u8(OBJ + 137), c.s1);
    EXPECT_EQ(psp_load_u8(OBJ + 138), c.s2);
    EXPECT_EQ(psp_load_u8(OBJ + 139), c.s3);
  }
}

TEST_F(TaskObjectBaseTest, StatusFlagRoutinesReturnTheOldMaskedBits) {
  psp_store_u16(OBJ + TASK_OBJECT_STATUS_FLAGS, 0x0001);
  reg(R_A0) = OBJ;
  // The mask holds one bit already set and one new bit. The result is the old flags under the
  // mask, 0x0001, while memory gets both, 0x0021.
  reg(R_A1) = 0x0021;
  run(gt::task_object_set_flags192::address);
  EXPECT_EQ(reg(R_V0), 0x0001u);
  EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_STATUS_FLAGS), 0x0021u);
  reg(R_A0) = OBJ;
  reg(R_A1) = 0x0020;
  run(gt::task_object_clear_flags192::address);
  EXPECT_EQ(reg(R_V0), 0x0020u);
  EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_STATUS_FLAGS), 0x0001u);
  reg(R_A0) = OBJ;
  reg(R_A1) = 0x0801;
  run(gt::task_object_test_flags192::address);
  EXPECT_EQ(reg(R_V0), 0x0001u);
  EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_STATUS_FLAGS + 2), 0u);  // the frame counter stays
}

TEST_F(TaskObjectBaseTest, MotionStepsAddVelocityThenPosition) {
  const f32 velocity[] = {1.0f, 0.0f, 0.0f, 5.0f};
  const f32 acceleration[] = {0.0f, -1.5f, 0.0f, 9.0f};
  const f32 position[] = {0.0f, 0.0f, 0.0f, 7.0f};
  for (u32 i = 0; i < 4; ++i) {
    psp_store_float(OBJ + TASK_OBJECT_VELOCITY + 4 * i, velocity[i]);
    psp_store_float(OBJ + TASK_OBJECT_ACCELERATION + 4 * i, acceleration[i]);
    psp_store_float(OBJ + TASK_OBJECT_POSITION + 4 * i, position[i]);
  }
  reg(R_A0) = OBJ;
  run(gt::task_object_integrate::address);
  // Position takes the velocity already updated: y goes to 0 - 1.5 = -1.5 and the position follows
  // to -1.5, where the old velocity would have left it at 0. The fourth components stay at 5 and 7
  // despite the acceleration of 9.
  const f32 v_after[] = {1.0f, -1.5f, 0.0f, 5.0f};
  const f32 p_after[] = {1.0f, -1.5f, 0.0f, 7.0f};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(psp_load_float(OBJ + TASK_OBJECT_VELOCITY + 4 * i), v_after[i]);
    EXPECT_EQ(psp_load_float(OBJ + TASK_OBJECT_POSITION + 4 * i), p_after[i]);
  }
  // Move adds the velocity alone: y goes from -1.5 to -3.0 and the velocity keeps its value, so no
  // acceleration is applied.
  reg(R_A0) = OBJ;
  run(gt::task_object_move::address);
  const f32 p_moved[] = {2.0f, -3.0f, 0.0f, 7.0f};  // + the velocity once more
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(OBJ + TASK_OBJECT_POSITION + 4 * i), p_moved[i]);
  EXPECT_EQ(psp_load_float(OBJ + TASK_OBJECT_VELOCITY + 4), -1.5f);
}

TEST_F(TaskObjectBaseTest, RollFortyTakesTheValueModuloHundred) {
  struct Case {
    u32 value, state_code, result;
  };
  // The roll succeeds when the low halfword, taken as unsigned, leaves less than 40 modulo 100.
  // 0x10027 counts as 39 and succeeds, though the full word would leave 75. 0xFFC4 fails with 76,
  // where a signed reading of -60 would pass. State code 9 refuses even a remainder of 39.
  const Case CASES[] = {{139, 0, 1}, {140, 0, 0}, {39, 3, 1}, {40, 3, 0}, {0, 0, 1},
                        {139, 9, 0}, {0x10027, 0, 1}, {0xFFFF, 0, 1}, {0xFFC4, 0, 0}};  // 65535 % 100 = 35, 65476 % 100 = 76
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.value);
    psp_store_u8(OBJ + TASK_OBJECT_STATE_CODE, c.state_code);
    reg(R_A0) = OBJ;
    reg(R_A1) = c.value;
    run(gt::task_object_roll_40::address);
    EXPECT_EQ(reg(R_V0), c.result);
  }
}

TEST_F(TaskObjectBaseTest, LargeKindsAreAQuarterLarger) {
  for (u32 kind = 0; kind < 100; ++kind) {
    const bool large = kind == 81 || kind == 75 || kind == 89 || kind == 53 || kind == 44 || kind == 26 ||
                       kind == 43 || kind == 14 || kind == 47 || kind == 17 || kind == 46 || kind == 21;
    reg(R_A0) = OBJ;
    // The extra high bit must be ignored, since the kind is a halfword. The size goes in through
    // f12 and comes back in f0, 2.0 * 1.25 = 2.5 for a large kind and unchanged for the rest.
    reg(R_A1) = 0x10000 | kind;
    guest_regs.f[12] = 2.0f;
    run(gt::kind_size_factor::address);
    EXPECT_EQ(guest_regs.f[0], large ? 2.5f : 2.0f) << kind;
  }
}
