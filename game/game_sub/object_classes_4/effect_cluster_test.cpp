// The effect cluster's small routines: release, destructor, start sounds by variant and the
// element start routines with their type cases.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs guest routines by address on an object laid out by hand in guest memory, then reads back
// the words they left. The fixture writes the shared pointers, the owner link and a random source;
// a test adds its variant or type bytes, loads a0 to a3 and runs. Called routines are replaced by
// fakes that check their argument registers on arrival and count or record the call. Guest memory
// outlives a table row, so a loop has to rewrite whatever the previous row could have changed.
constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D10000, MATRIX = 0x08D20000;
// Elements are 96 bytes each and begin at object +96, so element 2 sits at 0x08D00000 + 288 =
// 0x08D00120.
constexpr u32 ELEMENT = OBJECT + 96 + 2 * 96;  // element 2
constexpr u32 WORK_AREA = 0x08B00000, GAME_STATE = 0x08B80000, SOUNDS = 0x08BC0000;

f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
// Sign-extends the halfword, so a stored 0xFFFE reads as -2; fields expected as plain bit patterns
// use psp_load_u16 directly.
s32 half(u32 a) { return static_cast<s16>(psp_load_u16(a)); }

class EffectClusterTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(OBJECT + 32, 0x29000007);
    psp_store_u32(OBJECT + 12, OWNER);
    st(OBJECT + 60, 2.0f);
    // Hands out the draws in order. A fourth call makes at() throw, and a loop must set drawn back
    // to 0 if each row is to start again from 0x1234.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = draws.at(drawn++);
    });
  }
  // Word k holds 100 + k, so no two words are equal and a copy from the wrong place shows: the
  // translation words 12 to 14 read 112, 113 and 114.
  void put_matrix() {
    for (u32 k = 0; k < 16; ++k) st(MATRIX + 4 * k, 100.0f + k);
  }
  // Writes only the type byte of the element, so a caller has to clear or preset the other fields
  // before calling this.
  void start(u32 address, u32 type, u32 index) {
    put_matrix();
    psp_store_u8(ELEMENT + 4, type);
    reg(R_A0) = OBJECT;
    reg(R_A1) = ELEMENT;
    reg(R_A2) = MATRIX;
    reg(R_A3) = index;
    run(address);
  }
  std::vector<u32> draws{0x1234, 0x5678, 0x9ABC};
  u32 drawn = 0;
};

TEST_F(EffectClusterTest, ReleaseFreesElementSlotsOnlyOnceReady) {
  psp_store_u8(OBJECT + 36, 3);
  // The counts are halfwords indexed by variant: variant 3 reads at 2 * 3 = 6.
  psp_store_u16(0x09CF7F20 + 6, 3);  // three elements in variant 3
  psp_store_u32(OBJECT + 96, 0x08E00000);
  psp_store_u32(OBJECT + 96 + 96 * 2, 0x08E00060);
  psp_store_u32(OBJECT + 96 + 96 * 3, 0x08E00090);  // past the count: kept
  // Only the value 1 frees the slots. The 2 shows that the byte is not merely tested for being
  // non-zero, and the kill is expected for all three values.
  for (const u32 ready : {1u, 0u, 2u}) {
    SCOPED_TRACE(ready);
    psp_store_u8(OBJECT + 865, ready);
    std::vector<u32> freed;
    u32 killed = 0;
    fake_fn(gs::managed_slots_free::address, [&] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A2), 1u);
      freed.push_back(reg(R_A1));
    });
    fake_fn(gs::managed_object_kill::address, [&] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      ++killed;
    });
    reg(R_A0) = OBJECT;
    run(gs::class29_release::address);
    EXPECT_EQ(killed, 1u);
    // Element 1 is inside the count but is given no slot word here, and the list has no entry for
    // it.
    EXPECT_EQ(freed, ready == 1 ? (std::vector<u32>{0x08E00000, 0x08E00060}) : (std::vector<u32>{}));
    EXPECT_EQ(psp_load_u32(OBJECT + 96), 0x08E00000u);  // the slot words stay
  }
}

TEST_F(EffectClusterTest, DestructDeletesOnlyForAPositiveFlag) {
  struct Case {
    u32 object, flag;
    u32 destructs, deletes;
  };
  // The flag counts as a signed halfword: 0xFFFF is -1 and deletes nothing, although the whole
  // word would be positive, while 0x10002 is cut to 2 and deletes. A null object makes neither
  // call, even with flag 1.
  const Case CASES[] = {{OBJECT, 1, 1, 1}, {OBJECT, 0, 1, 0}, {OBJECT, 0xFFFF, 1, 0},
                        {OBJECT, 0x10002, 1, 1}, {0, 1, 0, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flag);
    // Cleared for each row, so the table address checked inside the fake must have been stored by
    // this run, before the base destructor was called.
    psp_store_u32(OBJECT, 0);
    u32 destructs = 0, deletes = 0;
    fake_fn(gs::managed_object_destruct::address, [&] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      // The base destructor gets flag 0 whatever flag came in; deleting is left to the separate
      // call below.
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(psp_load_u32(OBJECT), 0x089BE0E8u);
      ++destructs;
    });
    fake_fn(gs::managed_object_delete::address, [&] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      ++deletes;
    });
    reg(R_A0) = c.object;
    reg(R_A1) = c.flag;
    run(gs::class29_destruct::address);
    EXPECT_EQ(reg(R_V0), c.object);
    EXPECT_EQ(destructs, c.destructs);
    EXPECT_EQ(deletes, c.deletes);
  }
}

TEST_F(EffectClusterTest, StartSoundByVariant) {
  struct Case {
    u32 variant, kind, spawn_byte, byte41;
    u32 entity_id;  // 0: none
    u32 bank, effect_id;  // sound_effect_request_at, 0: none
    u32 position;
  };
  // Variant 10 also looks at the owner's kind: 7 gives sound 9, 0 gives 7 and 3 gives none.
  // Variant 6 needs both its bytes: 1 with 2 plays effect 83, while 1 with 1 or 0 with 2 stays
  // silent. Variants 1 and 12 have no sound.
  const Case CASES[] = {
      {0, 0, 0, 0, 12, 0, 0, OWNER + 512},   {4, 0, 0, 0, 14, 0, 0, OWNER + 512},
      {8, 0, 0, 0, 28, 0, 0, OWNER + 512},   {10, 0, 0, 0, 7, 0, 0, OBJECT + 16},
      {10, 7, 0, 0, 9, 0, 0, OBJECT + 16},   {10, 3, 0, 0, 0, 0, 0, 0},
      {6, 0, 1, 2, 0, 6, 83, OBJECT + 16},   {6, 0, 1, 1, 0, 0, 0, 0},
      {6, 0, 0, 2, 0, 0, 0, 0},              {17, 0, 0, 0, 0, 1, 156, OWNER + 512},
      {1, 0, 0, 0, 0, 0, 0, 0},              {12, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant * 100 + c.kind);
    psp_store_u8(OBJECT + 36, c.variant);
    psp_store_u8(OWNER + 488, c.kind);
    psp_store_u8(OBJECT + 864, c.spawn_byte);
    psp_store_u8(OBJECT + 41, c.byte41);
    // Both stay 0 unless a fake runs, which is how a silent row passes. Its position of 0 is never
    // compared, as that check sits inside the fakes.
    u32 entity = 0, effect = 0;
    fake_fn(gs::entity_sound_request::address, [&] {
      EXPECT_EQ(reg(R_A0), OWNER);
      entity = reg(R_A1);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), c.position);
      EXPECT_EQ(reg(R_T0), 1u);
      EXPECT_EQ(reg(R_T1), 0u);
    });
    fake_fn(eb::sound_effect_request_at::address, [&] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), c.bank);
      effect = reg(R_A2);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 96u);
      EXPECT_EQ(reg(R_T1), 0x29u);
      EXPECT_EQ(reg(R_T2), c.position);
      EXPECT_EQ(reg(R_T3), 1u);
      // The first eight arguments travel in a0 to t3; the remaining three are read from the stack
      // at sp, +4 and +8.
      for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_u32(reg(R_SP) + 4 * k), 0u);
    });
    reg(R_A0) = OBJECT;
    run(gs::class29_start_sound::address);
    EXPECT_EQ(entity, c.entity_id);
    EXPECT_EQ(effect, c.effect_id);
  }
}

// The type table of start routine A as the game data could give it: each entry once, and type 7
// on the exit.
constexpr u32 START_A_CASES[10] = {0x09cb60ac, 0x09cb60e0, 0x09cb6128, 0x09cb6150, 0x09cb6180,
                                   0x09cb6198, 0x09cb61b8, 0x09cb61d4, 0x09cb60ac, 0x09cb6128};

TEST_F(EffectClusterTest, StartAPlacesTheElementThenRunsItsTypeCase) {
  // The routine picks its case through this table, so it must be filled before any run. Types 8
  // and 9 share the entries of types 0 and 2 and have no row of their own below.
  for (u32 t = 0; t < 10; ++t) psp_store_u32(0x09CFB4D8 + 4 * t, START_A_CASES[t]);
  psp_store_u8(OBJECT + 43, 2);
  // Indexed by the owner state byte at +43: state 2 reads the float at 4 * 2 = 8. Types 2 and 3
  // then give a size of 2.0 * 1.25 = 2.5.
  st(0x09CF7120 + 8, 1.25f);            // owner state 2
  // 0xFFF9 is -7 only as a signed halfword, giving a rise of 70 / -7 = -10; read unsigned, the
  // divisor would be 65529.
  psp_store_u16(0x09CF7100 + 2, 0xFFF9);  // type 1 divides by -7
  struct Case {
    u32 type, index;
    s32 counter;
    u32 yaw, spin, spin_step;
    f32 size, rise;
    u32 draws;
  };
  // Only type 0 turns with the index: 3 gives 0x8000 and 2 gives 0. Types 7, 10 and 255 run no
  // type case, yet the element is still placed and takes the object's size of 2.0.
  const Case CASES[] = {
      {0, 3, 0, 0x8000, 0x1234, 182, 2.0f, 0.0f, 1},  // odd index: turned half a turn
      {0, 2, 0, 0, 0x1234, 182, 2.0f, 0.0f, 1},
      {1, 1, 0, 0, 0x1234, 0, 2.0f, 70.0f / -7.0f, 1},
      {2, 1, 0, 0, 0, 0, 2.0f * 1.25f, 0.0f, 0},
      {3, 1, -2, 0, 0, 0, 2.0f * 1.25f, 0.0f, 0},
      {4, 1, 0, 0, 0, 0, 6.0f, 0.0f, 0},
      {5, 1, -2, 0, 0, 0, 3.0f, 0.0f, 0},
      {6, 1, -4, 0, 0x1234, 0, 2.0f, 0.0f, 1},
      {7, 1, 0, 0, 0, 0, 2.0f, 0.0f, 0},   // the exit
      {10, 1, 0, 0, 0, 0, 2.0f, 0.0f, 0},  // past the table
      {255, 1, 0, 0, 0, 0, 2.0f, 0.0f, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.type);
    // Cleared so that a field its type does not write reads 0 and not the value of the row before.
    for (u32 k = 0; k < 96; k += 4) psp_store_u32(ELEMENT + k, 0);
    drawn = 0;
    start(gs::class29_element_start_a::address, c.type, c.index);
    EXPECT_EQ(ld(ELEMENT + 16), 112.0f);
    EXPECT_EQ(ld(ELEMENT + 20), 113.0f);
    EXPECT_EQ(ld(ELEMENT + 24), 114.0f);
    // The matrix holds 115 in its fourth translation word, so a 0 here shows that only x, y and z
    // are taken over.
    EXPECT_EQ(ld(ELEMENT + 28), 0.0f);
    EXPECT_EQ(psp_load_u8(ELEMENT + 6), 1u);
    EXPECT_EQ(psp_load_u8(ELEMENT + 7), 1u);
    EXPECT_EQ(psp_load_u8(ELEMENT + 4), c.type);
    EXPECT_EQ(half(ELEMENT + 68), c.counter);
    EXPECT_EQ(psp_load_u16(ELEMENT + 72), c.yaw);
    EXPECT_EQ(psp_load_u16(ELEMENT + 74), c.spin);
    EXPECT_EQ(psp_load_u16(ELEMENT + 80), c.spin_step);
    EXPECT_EQ(ld(ELEMENT + 64), c.size);
    EXPECT_EQ(ld(ELEMENT + 84), c.rise);
    EXPECT_EQ(drawn, c.draws);
  }
}

TEST_F(EffectClusterTest, StartBByType) {
  psp_store_u8(OBJECT + 43, 3);
  // State 3 reads the float at 4 * 3 = 12, so types 2 and 3 get a size of 2.0 * 0.5 = 1.0.
  st(0x09CF74D0 + 12, 0.5f);  // owner state 3
  struct Case {
    u32 type, index;
    u32 yaw, spin, spin_step;
    f32 size;
    u32 draws;
  };
  // Types 0 and 1 turn on an odd index, types 2 to 4 do not. Type 3 zeroes spin and step without
  // drawing, whereas type 4 leaves both as they were.
  const Case CASES[] = {
      {0, 1, 0x8000, 0x1234, 364, 2.0f, 1}, {0, 0, 0, 0x1234, 364, 2.0f, 1},
      {1, 5, 0x8000, 0x1234, 127, 2.0f, 1}, {2, 1, 0, 0x1234, 0, 1.0f, 1},
      {3, 1, 0, 0, 0, 1.0f, 0},             {4, 1, 0, 0x7777, 0x6666, 2.0f, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.type);
    for (u32 k = 0; k < 96; k += 4) psp_store_u32(ELEMENT + k, 0);
    // Non-zero marks in spin and step tell a field that was zeroed from one that was never
    // written.
    psp_store_u16(ELEMENT + 74, 0x7777);
    psp_store_u16(ELEMENT + 80, 0x6666);
    drawn = 0;
    start(gs::class29_element_start_b::address, c.type, c.index);
    EXPECT_EQ(ld(ELEMENT + 16), 112.0f);
    EXPECT_EQ(ld(ELEMENT + 24), 114.0f);
    EXPECT_EQ(psp_load_u8(ELEMENT + 6), 1u);
    EXPECT_EQ(psp_load_u8(ELEMENT + 7), 1u);
    EXPECT_EQ(psp_load_u16(ELEMENT + 72), c.yaw);
    EXPECT_EQ(psp_load_u16(ELEMENT + 74), c.spin);
    EXPECT_EQ(psp_load_u16(ELEMENT + 80), c.spin_step);
    EXPECT_EQ(ld(ELEMENT + 64), c.size);
    EXPECT_EQ(drawn, c.draws);
  }
}

TEST_F(EffectClusterTest, RestartGivesSizeSpinAndStep) {
  psp_store_u8(ELEMENT + 4, 2);
  psp_store_u16(0x09CF7398 + 4, 30);  // type 2's spin period
  // Any value but 1 would do: the restart must put the counter back to 1.
  psp_store_u16(ELEMENT + 68, 40);
  std::vector<u32> order;
  fake_fn(eb::random_unit_float::address, [&] {
    EXPECT_EQ(reg(R_A0), GAME_STATE);
    order.push_back(1);
    guest_regs.f[0] = 0.5f;
  });
  fake_fn(eb::random_signed_float::address, [&] {
    order.push_back(3);
    guest_regs.f[0] = -0.25f;
  });
  // Replaces the fixture's fake, so this draw neither uses the draws list nor moves drawn.
  fake_fn(eb::random16::address, [&] {
    order.push_back(2);
    reg(R_V0) = 0xBEEF;
  });
  reg(R_A0) = OBJECT;
  reg(R_A1) = ELEMENT;
  run(gs::class29_element_restart::address);
  // Pins the order of the calls: the unit float for the size, the 16-bit draw for the spin, then
  // the signed float for the step.
  EXPECT_EQ(order, (std::vector<u32>{1, 2, 3}));
  EXPECT_EQ(half(ELEMENT + 68), 1);
  // 0.5 * 0.7 + 0.8 = 1.15; unit floats from 0 to 1 span sizes from 0.8 to 1.5.
  EXPECT_EQ(ld(ELEMENT + 64), 0.5f * 0.7f + 0.8f);
  EXPECT_EQ(psp_load_u16(ELEMENT + 74), 0xBEEFu);
  // ((360 * -0.25) / 30) * 65536 / 360 + 0.5 = -545.5..., truncated toward zero: -545
  EXPECT_EQ(half(ELEMENT + 80), -545);
}

}  // namespace
