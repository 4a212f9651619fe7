// Class 0x02: the spawners' field stores, the setup cases and the per-frame lifetime and placement.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <vector>

#include "game/game_sub/managed_objects/class02.h"
#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Fixed guest addresses for the records the tests build. OBJECT and OLD_TAIL lie 0x400 apart, so
// the 112-byte object, and the 0x100 bytes the factory test fills from OBJECT, stay clear of the
// old tail.
constexpr u32 OBJECT = 0x08D00000;
constexpr u32 OLD_TAIL = 0x08D00400;
constexpr u32 ENTITY = 0x08D10000;
constexpr u32 POSITION = 0x08D20000;
constexpr u32 WORK_AREA = 0x08D30000;
constexpr u32 SLOT = 0x08D40000;
constexpr u32 JOINT = 0x08D50000;
constexpr u32 CAMERA = 0x08D60000;

// Runs the guest functions by address and reads the results back from guest memory at raw offsets.
// The fakes below stand in for the callees and read the members at call time, so a test can change
// an outcome between two runs.
class Class02Test : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // The code reaches the work area and the camera through these two global pointers. Without
    // them the random fake would see another a0, and the camera offset would read its rows from
    // the wrong place.
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(0x089CBBE4, CAMERA);
    // The factory runs for real on a faked heap.
    fake_fn(eb::heap_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER + OBJECT_MANAGER_HEAP);
      EXPECT_EQ(reg(R_A1), MANAGED_CLASS02_SIZE);
      EXPECT_EQ(reg(R_A2), 16u);
      reg(R_V0) = factory_result;
    });
    // Stores the base table first, so the class table found later can only come from the factory's
    // own store after this call. It must return the object, because the factory goes on with v0.
    fake_fn(gs::managed_object_construct::address, [] {
      psp_store_u32(guest_regs.r[R_A0], MANAGED_OBJECT_BASE_VTABLE);
      guest_regs.r[R_V0] = guest_regs.r[R_A0];
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ENTITY);
      reg(R_V0) = in_area;
    });
    // Each draw takes the front of the queue, so a test lists its values in call order. A draw
    // beyond the list fails the test and yields 0 instead of reading an empty deque.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_FALSE(randoms.empty());
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.pop_front();
    });
    fake_fn(gs::managed_slot_set_owner::address, [] { psp_store_u32(guest_regs.r[R_A0] + 36, guest_regs.r[R_A1]); });
    // Four distinct words, so a copy that is short or shifted shows. POSITION is 16-byte aligned,
    // which leaves it unchanged by the rounding down in store_position.
    for (u32 i = 0; i < 4; ++i) psp_store_u32(POSITION + 4 * i, 0x41000000 + i);
    // Gives each installable state a recognisable first word. After a run, state_word(OBJECT, 0)
    // is 0x55E80000 for no slot, 0x55F80000 for running and 0x56080000 for ended.
    put_handler(0x09CE55E8, 0x55E80000);
    put_handler(0x09CE55F8, 0x55F80000);
    put_handler(0x09CE5608, 0x56080000);
  }
  void clear_object() {
    for (u32 a = OBJECT; a < OBJECT + MANAGED_CLASS02_SIZE; a += 4) psp_store_u32(a, 0);
  }
  // The address the faked heap returns; 0 plays a full heap.
  u32 factory_result = OBJECT;
  // The whole v0 of the area check. The spawners test only its low byte, so 0x100 counts as no
  // match.
  u32 in_area = 1;
  std::deque<u32> randoms;
};

TEST_F(Class02Test, SpawnersStoreTheirFieldsAndAppend) {
  // The registers a0 to f12 are the input, the rest is what the object must hold afterwards. With
  // placed false the position words must still be the zeros of the factory.
  struct Case {
    const char* name;
    u32 address;
    u32 a0, a1, a2, a3, t0;
    f32 f12;
    u32 variant, owner;
    f32 size;
    bool placed;
    u32 b41, b42, b43, angle, kind;
  };
  constexpr u32 UNSET = 0;  // a field the spawner leaves as the factory filled it
  // The inputs carry excess bits to show the truncation. Variant 0x105 is stored as the byte 5,
  // angle 0x12345 as 0x2345, and code 0x10008 is read as a signed 16-bit 8, just below the range 9
  // to 16. The turned angle wraps: 0x9000 + 0x8000 = 0x11000, kept as 0x1000. Sizes in f12 that
  // differ from the expected size, as in the turned and unit rows, show that those spawners ignore
  // f12.
  const Case CASES[] = {
      {"turned", gs::spawn_class02_on_entity_turned::address, ENTITY, 0x105, POSITION, 0, 0, 3.0f, 5, ENTITY, 1.0f, true,
       UNSET, UNSET, UNSET, 0x1000, UNSET},
      {"random", gs::spawn_class02_at_position_random::address, 0x5AC3, 0x1234, 2, POSITION, 0, 3.0f, 2, 0, 3.0f,
       true, UNSET, 0x5A, 0x12, 0xBEEF, UNSET},
      {"entity", gs::spawn_class02_on_entity::address, ENTITY, 0x12345, 9, 7, POSITION, 2.5f, 9, ENTITY, 2.5f, true, 7,
       UNSET, 0, 0x2345, 33},
      {"tilted", gs::spawn_class02_at_position_tilted::address, 0xAB00, 0x4321, 3, POSITION, 0, 1.5f, 3, 0, 1.5f, true,
       UNSET, UNSET, 0xAB, 0x4321, UNSET},
      {"coded 12", gs::spawn_class02_on_entity_coded::address, ENTITY, 12, 4, 3, POSITION, 1.0f, 4, 0, 1.0f,
       true, 3, 1, 0, 0, 0},
      {"coded 36", gs::spawn_class02_on_entity_coded::address, ENTITY, 36, 4, 3, POSITION, 1.0f, 4, 0, 1.0f,
       true, 3, 1, 0, 0, 0},
      {"coded 17", gs::spawn_class02_on_entity_coded::address, ENTITY, 17, 4, 3, POSITION, 1.0f, 4, 0, 1.0f,
       true, 3, 0, 0, 0, 33},
      {"coded 8", gs::spawn_class02_on_entity_coded::address, ENTITY, 0x10008, 4, 3, POSITION, 1.0f, 4, 0, 1.0f,
       true, 3, 0, 0, 0, 33},
      {"coded 9", gs::spawn_class02_on_entity_coded::address, ENTITY, 9, 4, 3, POSITION, 1.0f, 4, 0, 1.0f, true, 3, 1,
       0, 0, 0},
      {"coded 16", gs::spawn_class02_on_entity_coded::address, ENTITY, 16, 4, 3, POSITION, 1.0f, 4, 0, 1.0f, true, 3,
       1, 0, 0, 0},
      {"unplaced", gs::spawn_class02_on_entity_unplaced::address, ENTITY, 8, 20, 0, 0, 0.1f, 8, ENTITY, 0.1f, false, 20,
       UNSET, 0, 0, UNSET},
      {"unit", gs::spawn_class02_at_position_unit::address, POSITION, 7, 0x9876, 0, 0, 4.0f, 7, 0, 1.0f, true, UNSET,
       UNSET, UNSET, 0x9876, UNSET},
      {"position", gs::spawn_class02_at_position::address, 0x10, 11, 1, POSITION, 0, 2.0f, 11, 0, 2.0f, true, 1, UNSET,
       0, 0x10, 0},
  };
  // The kind byte 33 is copied only while the byte at +489 is 1, which gives the 33 in the rows
  // that keep a kind. The half-word at +864 is the angle the turned spawner reads.
  psp_store_u8(ENTITY + 488, 33);
  psp_store_u8(ENTITY + 489, 1);
  psp_store_u16(ENTITY + 864, 0x9000);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    // Fills the object with a pattern before each run, so an expected 0 in a field the spawner
    // skips proves the factory's zero fill and not memory that was zero already.
    for (u32 a = OBJECT; a < OBJECT + MANAGED_CLASS02_SIZE; a += 4) psp_store_u32(a, 0xEEEEEEEE);
    // Starts from a list of one object, so the append has a tail to link to: the new object must
    // point back to OLD_TAIL, OLD_TAIL forward to it, and the count go from 1 to 2.
    psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, OLD_TAIL);
    psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 1);
    put_handler(MANAGED_DEFAULT_STATE, 0);
    randoms = {0xBEEF};
    reg(R_A0) = c.a0;
    reg(R_A1) = c.a1;
    reg(R_A2) = c.a2;
    reg(R_A3) = c.a3;
    reg(R_T0) = c.t0;
    guest_regs.f[12] = c.f12;
    run(c.address);
    EXPECT_EQ(psp_load_u8(OBJECT + 36), c.variant);
    EXPECT_EQ(psp_load_u32(OBJECT + 12), c.owner);
    EXPECT_EQ(psp_load_float(OBJECT + 60), c.size);
    // Checks the first and the last word of the quad, since the copy takes all 16 bytes and not
    // just x, y and z.
    EXPECT_EQ(psp_load_u32(OBJECT + 16), c.placed ? 0x41000000u : 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 28), c.placed ? 0x41000003u : 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 41), c.b41);
    EXPECT_EQ(psp_load_u8(OBJECT + 42), c.b42);
    EXPECT_EQ(psp_load_u8(OBJECT + 43), c.b43);
    EXPECT_EQ(psp_load_u16(OBJECT + 58), c.angle);
    EXPECT_EQ(psp_load_u8(OBJECT + 64), c.kind);
    EXPECT_EQ(psp_load_u32(OBJECT + 72), MANAGED_OBJECT_FLAG_ALIVE);
    EXPECT_EQ(psp_load_u32(OBJECT + 4), OLD_TAIL);
    EXPECT_EQ(psp_load_u32(OBJECT + 8), 0u);
    EXPECT_EQ(psp_load_u32(OLD_TAIL + 8), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 2u);
  }
}

TEST_F(Class02Test, OwnerKindNeedsLifeStateOne) {
  psp_store_u8(ENTITY + 488, 33);
  psp_store_u8(ENTITY + 489, 2);
  reg(R_A0) = ENTITY;
  // The position must be a readable address because the spawner copies from it; the other
  // arguments are stored as plain values and don't matter here.
  reg(R_T0) = POSITION;
  run(gs::spawn_class02_on_entity::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 64), 0u);
}

TEST_F(Class02Test, EntitySpawnersRequireAnEntityOfTheArea) {
  const u32 SPAWNERS[] = {gs::spawn_class02_on_entity_turned::address, gs::spawn_class02_on_entity::address,
                          gs::spawn_class02_on_entity_coded::address, gs::spawn_class02_on_entity_unplaced::address};
  for (const u32 spawner : SPAWNERS) {
    // A null entity must end the spawner before the area check, whose fake would fail on any a0
    // but ENTITY. The real entity gets as far as the check and is refused there.
    for (const u32 entity : {0u, ENTITY}) {
      in_area = 0x100;  // a zero low byte
      reg(R_A0) = entity;
      run(spawner);
    }
  }
  EXPECT_EQ(calls(eb::heap_alloc::address), 0u);
  // Now the entity passes but the heap is full. The allocation is tried once, and the spawner must
  // leave before the field stores and the append, so the count stays 0.
  in_area = 1;
  factory_result = 0;
  reg(R_A0) = ENTITY;
  run(gs::spawn_class02_on_entity::address);
  EXPECT_EQ(calls(eb::heap_alloc::address), 1u);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 0u);
}

class Class02SetupTest : public Class02Test {
 protected:
  void SetUp() override {
    Class02Test::SetUp();
    slot_result = SLOT;
    // The jump table lives in guest memory, so the test fills it. Variants 0 to 9 enter the ten
    // case labels in the order of the setup's code, and 10 to 12 repeat the first.
    const u32 CASES[] = {0x09c5a67c, 0x09c5a688, 0x09c5a6a0, 0x09c5a6f0, 0x09c5a754, 0x09c5a77c, 0x09c5a878,
                         0x09c5a8e0, 0x09c5a8e8, 0x09c5a95c, 0x09c5a67c, 0x09c5a67c, 0x09c5a67c};
    for (u32 v = 0; v < 13; ++v) psp_store_u32(CLASS02_SETUP_CASES + 4 * v, CASES[v]);
  }
  void setup(u32 variant) {
    psp_store_u8(OBJECT + 36, variant);
    // DRAWN is set beforehand so that the path without a slot can be seen to clear it.
    psp_store_u32(OBJECT + 72, MANAGED_OBJECT_FLAG_ALIVE | MANAGED_OBJECT_FLAG_DRAWN);
    reg(R_A0) = OBJECT;
    run(gs::class02_setup::address);
    // With the fake failing on a surplus draw, an empty queue here means the case drew exactly as
    // many values as listed.
    EXPECT_TRUE(randoms.empty());
  }
};

TEST_F(Class02SetupTest, CasesSetAgeAngleSizeAndBytes) {
  struct Case {
    u32 variant;
    std::deque<u32> randoms;
    u32 b41, age, angle, b42, b43;
    f32 size;
  };
  // The same bit pattern as the setup's step, because EXPECT_EQ compares floats exactly and a
  // decimal literal could round differently.
  const f32 step = std::bit_cast<f32>(0x39D1B718u);
  // In the jitter rows the second draw changes +43 by ((r & 0xFFF) - 2048) >> 8: 0x0FFF gives 2047
  // >> 8 = 7, and 0x1000 gives -2048 >> 8 = -8. The third draw adds (r & 0xFFF) - 2048 to the
  // angle, so 0x0000 takes 0x0100 to 0xF900. For variant 6 bit 0 of +41 picks the delay: 3 starts
  // the age at -8, 2 at 0.
  const Case CASES[] = {
      {0, {}, 0, 0xFFFC, 0x0100, 0x11, 0x22, 4.0f},                              // delay4
      {1, {0xABCD}, 0, 0, 0xABCD, 0x11, 0x22, 4.0f},                             // random angle
      {2, {0x0C05}, 0, 0, 0x0100, 0x11, 0x22, (5.0f * step + 0.8f) * 4.0f},     // 0x0C05 & 0x3FF = 5
      {3, {0x0400, 0x7777}, 0, 0, 0x7777, 0x11, 0x22, (0.0f * step + 0.8f) * 4.0f},
      {4, {0xFFFF}, 0, 0, 0x0100, 0, 0x22, 4.0f},                                // 65535 mod 3 = 0
      {4, {0xFFFE}, 0, 0, 0x0100, 2, 0x22, 4.0f},
      {6, {0x1200, 0x3400, 0x5678}, 3, 0xFFF8, 0x5678, 0x12, 0x34, 4.0f},       // random angles, delay
      {6, {0x1200, 0x3400, 0x5678}, 2, 0, 0x5678, 0x12, 0x34, 4.0f},
      {7, {0x9900, 0x0FFF, 0x0000}, 0, 0, 0x0100 - 2048 + 0x10000, 0x99, 0x22 + 7, 2.0f},  // size2 + jitter
      {8, {0x9900, 0x1000, 0x1FFF}, 0, 0, 0x0100 + 2047, 0x99, 0x22 - 8, 4.0f},
      {20, {0x9900, 0x1000, 0x1800}, 0, 0, 0x0100 + 0x800 - 2048, 0x99, 0x1A, 4.0f},     // above 12: jitter
      {13, {0x9900, 0x1000, 0x1800}, 0, 0, 0x0100 + 0x800 - 2048, 0x99, 0x1A, 4.0f},     // 13: no case either
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant * 100 + c.b41);
    clear_object();
    // Preset values differ from what the cases write. An age of 0 then proves the reset at the
    // setup's start, and 0x0100, 0x11 and 0x22 must survive in the cases that don't touch them.
    psp_store_u16(OBJECT + 56, 0x7777);
    psp_store_u16(OBJECT + 58, 0x0100);
    psp_store_float(OBJECT + 60, 4.0f);
    psp_store_u8(OBJECT + 41, c.b41);
    psp_store_u8(OBJECT + 42, 0x11);
    psp_store_u8(OBJECT + 43, 0x22);
    randoms = c.randoms;
    setup(c.variant);
    EXPECT_EQ(psp_load_u16(OBJECT + 56), c.age);
    EXPECT_EQ(psp_load_u16(OBJECT + 58), c.angle & 0xFFFF);
    EXPECT_EQ(psp_load_u8(OBJECT + 42), c.b42);
    EXPECT_EQ(psp_load_u8(OBJECT + 43), c.b43);
    EXPECT_EQ(psp_load_float(OBJECT + 60), c.size);
    EXPECT_EQ(psp_load_u8(OBJECT + 65), 1u);
    EXPECT_EQ(psp_load_u32(OBJECT + 68), SLOT);
    EXPECT_EQ(psp_load_u32(SLOT + 36), OBJECT);
    EXPECT_EQ(state_word(OBJECT, 0), 0x55F80000u);
  }
}

TEST_F(Class02SetupTest, JitterWrapsTheTiltByte) {
  clear_object();
  psp_store_u8(OBJECT + 43, 2);
  // The byte sum is 2 + 0xF8 = 0xFA, so the tilt wraps to 250 instead of stopping at 0. The third
  // draw is the midpoint and leaves the angle as it was.
  randoms = {0, 0, 0x800};  // r2 & 0xFFF = 0: a change of -8
  setup(8);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 250u);
}

TEST_F(Class02SetupTest, AtJointPlacesTheObjectOffsetAlongTheJointRows) {
  clear_object();
  psp_store_u32(OBJECT + 12, ENTITY);
  psp_store_u8(OBJECT + 41, 9);
  fake_fn(eb::model_joint_at::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], ENTITY + 128);
    EXPECT_EQ(guest_regs.r[R_A1], 9u);
    guest_regs.r[R_V0] = JOINT;
  });
  // Row 0 scales dx and row 1 scales dy. Swapping the y and z axes shows that the offset follows
  // the joint's rows: the dy of 6 must land in z, giving 306, and leave y at 200.
  const f32 ROWS[3][3] = {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}};  // J1 along z
  for (u32 r = 0; r < 3; ++r) {
    for (u32 k = 0; k < 3; ++k) psp_store_float(JOINT + 208 + 16 * r + 4 * k, ROWS[r][k]);
  }
  psp_store_float(JOINT + 256, 100.0f);
  psp_store_float(JOINT + 260, 200.0f);
  psp_store_float(JOINT + 264, 300.0f);
  // A marker in the fourth position word, which the joint case must leave alone as it writes x, y
  // and z only.
  psp_store_u32(OBJECT + 28, 0x12345678);
  randoms = {0x0600, 0x0064};  // dx = 0.01 x (512 - 512) = 0; dy = 5 + 0.01 x 100
  setup(5);
  const f32 hundredth = std::bit_cast<f32>(0x3C23D70Bu);
  EXPECT_EQ(psp_load_float(OBJECT + 16), 100.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 20), 200.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 24), 300.0f + (5.0f + hundredth * 100.0f));
  EXPECT_EQ(psp_load_u32(OBJECT + 28), 0x12345678u);
  clear_object();
  psp_store_u32(OBJECT + 12, ENTITY);
  psp_store_u8(OBJECT + 41, 9);
  randoms = {0x0000, 0x0000};  // dx = -5.12
  setup(5);
  EXPECT_EQ(psp_load_float(OBJECT + 16), 100.0f + hundredth * -512.0f);
}

TEST_F(Class02SetupTest, NoFreeSlotClearsDrawnAndInstallsTheFailureHandler) {
  clear_object();
  slot_result = 0;
  setup(9);  // straight to the finish
  EXPECT_EQ(slot_requests().size(), 1u);
  EXPECT_EQ(slot_requests()[0].count, 1u);
  EXPECT_EQ(slot_requests()[0].tag, 2u);
  EXPECT_EQ(slot_requests()[0].table, 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), MANAGED_OBJECT_FLAG_ALIVE);
  EXPECT_EQ(psp_load_u8(OBJECT + 65), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 68), 0u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x55E80000u);
}

class Class02UpdateTest : public Class02Test {
 protected:
  void SetUp() override {
    Class02Test::SetUp();
    // The entry index is the variant less the first table variant, 4. Variants 4 to 12 thus get
    // the limits 8, 24, 8, 24, 32, 16, 8, 30 and 8, and a variant outside that range takes 30
    // without the table.
    const u32 LIMITS[] = {0x09c5aaa4, 0x09c5aaac, 0x09c5aab4, 0x09c5aabc, 0x09c5aac4,
                          0x09c5aacc, 0x09c5aad4, 0x09c5aadc, 0x09c5aaa4};
    for (u32 i = 0; i < 9; ++i) psp_store_u32(CLASS02_LIFETIME_CASES + 4 * i, LIMITS[i]);
    for (u32 r = 0; r < 3; ++r) {
      // Each element is 10 x row + column, so the result tells which row and column were used.
      for (u32 k = 0; k < 4; ++k) psp_store_float(CAMERA + 3200 + 16 * r + 4 * k, static_cast<f32>(r * 10 + k));
    }
  }
  void start(u32 variant, u32 age) {
    clear_object();
    psp_store_u8(OBJECT + 36, variant);
    psp_store_u16(OBJECT + 56, age);
    psp_store_u32(OBJECT + 68, SLOT);
    psp_store_u8(OBJECT + 65, 1);
    // DRAWN is left clear, so finding it after an update proves that the update set it.
    psp_store_u32(OBJECT + 72, MANAGED_OBJECT_FLAG_ALIVE);
    psp_store_float(OBJECT + 16, 1.0f);
    psp_store_float(OBJECT + 20, 50.0f);
    psp_store_float(OBJECT + 24, 3.0f);
    for (u32 a = SLOT + 16; a < SLOT + 28; a += 4) psp_store_u32(a, 0);
  }
  // Updates until the object stops being drawn; the number of positioned frames.
  u32 frames_positioned() {
    // Byte +96 serves as the marker: the update writes a layer there only on frames that also move
    // the slot. It is cleared after each frame, so delayed frames are not counted. An object still
    // drawn after 40 updates returns 1000, which no row expects.
    u32 frames = 0;
    for (u32 i = 0; i < 40; ++i) {
      reg(R_A0) = OBJECT;
      run(gs::class02_update::address);
      if ((psp_load_u32(OBJECT + 72) & MANAGED_OBJECT_FLAG_DRAWN) == 0) return frames;
      if (psp_load_u8(OBJECT + 96) != 0) ++frames;
      psp_store_u8(OBJECT + 96, 0);
    }
    return 1000;
  }
};

TEST_F(Class02UpdateTest, LifetimeByVariantFromTheTable) {
  struct Case {
    u32 variant, start_age, frames;
  };
  // The age grows by 2 before the test, and an age equal to the limit is still positioned, so a
  // start at 0 gives limit / 2 frames. Variant 9 starts at -4: ages -2 and 0 place nothing, 2 to
  // 16 give 8 frames, and 18 ends it.
  const Case CASES[] = {
      {0, 0, 15},       // limit 30: ages 2 to 30
      {3, 0, 15},  {13, 0, 15}, {4, 0, 4},    // limit 8
      {5, 0, 12},       // limit 24
      {8, 0, 16},       // limit 32
      {11, 0, 15},      // limit 30 from the table
      {12, 0, 4},       // limit 8 again
      {9, 0xFFFC, 8},   // limit 16; a delay of -4 adds frames unpositioned only
      {10, 0, 4},       // limit 8 of the seventh entry
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant);
    start(c.variant, c.start_age);
    EXPECT_EQ(frames_positioned(), c.frames);
    EXPECT_EQ(state_word(OBJECT, 0), 0x56080000u);
    EXPECT_EQ(psp_load_u32(OBJECT + 72), MANAGED_OBJECT_FLAG_ALIVE);
  }
}

TEST_F(Class02UpdateTest, StartDelayPositionsNothing) {
  // 0xFFF8 is -8 as a signed half-word. Four updates bring it to -6, -4, -2 and 0, all below 1,
  // and the fifth reaches 2 and places the slot. The object is flagged as drawn throughout the
  // delay.
  start(0, 0xFFF8);
  for (u32 i = 0; i < 4; ++i) {
    reg(R_A0) = OBJECT;
    run(gs::class02_update::address);
    EXPECT_EQ(psp_load_u8(OBJECT + 96), 0u);
    EXPECT_EQ(psp_load_float(SLOT + 20), 0.0f);
    EXPECT_EQ(psp_load_u32(OBJECT + 72), MANAGED_OBJECT_FLAG_ALIVE | MANAGED_OBJECT_FLAG_DRAWN);
  }
  reg(R_A0) = OBJECT;
  run(gs::class02_update::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 96), 5u);
  start(0, 0xFFFF);  // an odd start: age 1 is already positioned
  reg(R_A0) = OBJECT;
  run(gs::class02_update::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 96), 5u);
}

TEST_F(Class02UpdateTest, HeightChangesByVariantAndAge) {
  struct Case {
    u32 variant, age;  // the age before the update
    f32 y;
  };
  // The thresholds apply to the age after the step of 2: variant 0 falls from 14 + 2 = 16, variant
  // 3 from 8 + 2 = 10. The drop is written back to the object, so it adds up from frame to frame.
  const Case CASES[] = {
      {8, 0, 50.0f + std::bit_cast<f32>(0xBECCCCCDu) * 2.0f},  // -0.8 at age 2
      {8, 2, 50.0f + std::bit_cast<f32>(0xBECCCCCDu) * 4.0f},
      {0, 12, 50.0f}, {0, 14, 46.0f}, {2, 14, 46.0f},
      {3, 6, 50.0f},  {3, 8, 45.0f},  {1, 20, 50.0f},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant * 100 + c.age);
    start(c.variant, c.age);
    psp_store_u32(OBJECT + 28, 0x77777777);
    reg(R_A0) = OBJECT;
    run(gs::class02_update::address);
    EXPECT_EQ(psp_load_u32(SLOT + 28), 0u);  // x, y and z only
    EXPECT_EQ(psp_load_float(OBJECT + 20), c.y);
    EXPECT_EQ(psp_load_float(SLOT + 20), c.y);
    EXPECT_EQ(psp_load_float(SLOT + 16), 1.0f);
    EXPECT_EQ(psp_load_float(SLOT + 24), 3.0f);
    EXPECT_EQ(psp_load_u8(OBJECT + 96), 5u);
  }
}

TEST_F(Class02UpdateTest, CameraOffsetMovesOnlyTheSlot) {
  struct Case {
    u32 variant;
    f32 d;
  };
  const Case CASES[] = {{4, -20.0f}, {6, 50.0f}, {12, 50.0f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant);
    start(c.variant, 0);
    reg(R_A0) = OBJECT;
    run(gs::class02_update::address);
    // The object keeps its own height, so the camera offset is computed afresh each frame and
    // doesn't accumulate. For variant 4 the slot's y is 50 - 20 x 21 = -370.
    EXPECT_EQ(psp_load_float(OBJECT + 20), 50.0f);
    EXPECT_EQ(psp_load_float(SLOT + 16), 1.0f + c.d * 20.0f);  // the third row is (20, 21, 22)
    EXPECT_EQ(psp_load_float(SLOT + 20), 50.0f + c.d * 21.0f);
    EXPECT_EQ(psp_load_float(SLOT + 24), 3.0f + c.d * 22.0f);
    EXPECT_EQ(psp_load_u8(OBJECT + 96), 7u);
  }
}

TEST_F(Class02UpdateTest, WithoutASlotOnlyTheAgeAdvances) {
  start(0, 4);
  psp_store_u32(OBJECT + 68, 0);
  reg(R_A0) = OBJECT;
  run(gs::class02_update::address);
  // The age is stored before the slot is looked at, so 4 becomes 6, while the layer byte stays 0
  // because the update leaves before any placement.
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 6u);
  EXPECT_EQ(psp_load_u8(OBJECT + 96), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), MANAGED_OBJECT_FLAG_ALIVE | MANAGED_OBJECT_FLAG_DRAWN);
}

TEST_F(Class02Test, FactoryZeroFillsTakesTheSerialAndBindsTableSetOne) {
  for (u32 a = OBJECT; a < OBJECT + 0x100; a += 4) psp_store_u32(a, 0xEEEEEEEE);
  // Only the low 24 bits of the serial go into the id, under the class code, while the counter
  // itself is raised as a full word. The 0x12 on top must therefore vanish from the id and carry
  // to 0x13 in the manager.
  psp_store_u32(MANAGER + OBJECT_MANAGER_SERIAL, 0x12FFFFFF);
  reg(R_A0) = MANAGER;
  run(gs::new_managed_class02::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(psp_load_u32(OBJECT), CLASS02_VTABLE);
  EXPECT_EQ(psp_load_u32(OBJECT + 32), 0x02FFFFFFu);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_SERIAL), 0x13000000u);
  EXPECT_EQ(psp_load_u32(OBJECT + 44), MANAGER + 0x19040);
  EXPECT_EQ(psp_load_u32(OBJECT + 48), MANAGER + 0x19460);
  EXPECT_EQ(psp_load_u32(OBJECT + 52), MANAGER + 0x190A0);
  // Every word but the class table, the id and the three table pointers must be zero. The word
  // just past the object must keep the pattern, which bounds the zero fill at 112 bytes.
  for (u32 a = OBJECT + 4; a < OBJECT + MANAGED_CLASS02_SIZE; a += 4) {
    if (a != OBJECT + 32 && (a < OBJECT + 44 || a > OBJECT + 52)) {
      EXPECT_EQ(psp_load_u32(a), 0u) << a - OBJECT;
    }
  }
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_CLASS02_SIZE), 0xEEEEEEEEu);
  factory_result = 0;
  reg(R_A0) = MANAGER;
  run(gs::new_managed_class02::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // The count is still 1 from the first run: with a full heap the factory returns 0 before it
  // constructs anything.
  EXPECT_EQ(calls(gs::managed_object_construct::address), 1u);
}

TEST_F(Class02Test, DestructorRestoresTheClassTable) {
  // The check runs inside the base destructor's fake, so the class table must be in place by the
  // time of that call. The call count below makes sure the check ran.
  fake_fn(gs::managed_object_destruct::address, [] { EXPECT_EQ(psp_load_u32(OBJECT), CLASS02_VTABLE); });
  reg(R_A0) = OBJECT;
  reg(R_A1) = 1;
  run(gs::class02_destruct::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(calls(gs::managed_object_destruct::address), 1u);
}

}  // namespace
