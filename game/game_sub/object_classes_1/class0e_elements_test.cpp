// The class-0x0e particle routines: single slot, random frame step and the three initialisers.
#include <gtest/gtest.h>

#include <bit>
#include <deque>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses spaced far apart, so a write through one of the records can't land in another
// one.
constexpr u32 OBJECT = 0x08D00000, SLOT = 0x08D40000, WORK_AREA = 0x08D30000;
// Particle records begin at object +96 and are 64 bytes each, so this one lies at OBJECT + 224 =
// 0x08D000E0.
constexpr u32 E = OBJECT + 96 + 64 * 2;  // particle 2

// Runs the particle routines against guest memory with their random sources and the slot owner
// call faked. A test seeds the object and queues its draws, puts the arguments in a0 and a1, runs
// a routine by address, then reads the raw offsets back. Since the queues are consumed front
// first, a routine that drew in a different order would store the values in the wrong fields.
class Class0EElementsTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // The routines load the word here and pass it to random16 in a0, where the fake checks it.
    psp_store_u32(0x08A631A0, WORK_AREA);
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ++draws;
      // An exhausted queue yields 0, so a test need only queue the draws it cares about; surplus
      // calls still show in the count.
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.pop_front();
    });
    fake_fn(eb::random_signed_float::address, [this] {
      ++draws;
      guest_regs.f[0] = floats.empty() ? 0.0f : floats.front();
      if (!floats.empty()) floats.pop_front();
    });
    fake_fn(gs::managed_slot_set_owner::address, [this] {
      owner_slot = reg(R_A0);
      owner_object = reg(R_A1);
      psp_store_u32(reg(R_A0) + 36, reg(R_A1));
    });
    // Entry k holds the pair (1 + k, 10 + k), so either stored coordinate tells which entry was
    // picked.
    for (u32 k = 0; k < 5; ++k) {
      psp_store_float(START_SHAPES + 8 * k, 1.0f + static_cast<f32>(k));
      psp_store_float(START_SHAPES + 8 * k + 4, 10.0f + static_cast<f32>(k));
    }
  }
  std::deque<u32> randoms;
  std::deque<f32> floats;
  // Integer and float draws share one counter. It starts at 0 for each test but not for each pass
  // of a loop inside one.
  u32 draws = 0, owner_slot = 0, owner_object = 0;
};

TEST_F(Class0EElementsTest, SingleSlotTakesTheObjectsPosition) {
  put_handler(STATE_SINGLE_SLOT, 0x500);
  put_handler(CLASS0E_ELEMENT_STATE_NO_SLOT, 0x600);
  slot_result = SLOT;
  // Flags must come through unchanged when a slot is found.
  psp_store_u32(OBJECT + 72, 0x11);
  for (u32 k = 0; k < 4; ++k) psp_store_u32(OBJECT + 16 + 4 * k, 0x41000000 + k);
  reg(R_A0) = OBJECT;
  run(gs::class0e_attach_single_slot::address);
  ASSERT_EQ(slot_requests().size(), 1u);
  EXPECT_EQ(slot_requests()[0].count, 1u);
  EXPECT_EQ(slot_requests()[0].tag, 14u);
  EXPECT_EQ(slot_requests()[0].table, 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 68), SLOT);
  EXPECT_EQ(psp_load_u8(OBJECT + 65), 1u);
  EXPECT_EQ(owner_slot, SLOT);
  EXPECT_EQ(owner_object, OBJECT);
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_u32(SLOT + 16 + 4 * k), 0x41000000 + k);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x11u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x500u);
  EXPECT_EQ(state_word(OBJECT, 2), 0x502u);
}

TEST_F(Class0EElementsTest, NoSlotHidesTheObject) {
  // With a zero handler nothing is installed, so the state seeded at +76 has to survive.
  const u32 cases[][2] = {{0x600, 0x600}, {0, 0x777}};  // handler seed, expected first word
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    put_handler(CLASS0E_ELEMENT_STATE_NO_SLOT, c[0]);
    put_handler(STATE_SINGLE_SLOT, 0x500);
    put_handler(OBJECT + 76, 0x777);
    psp_store_u32(OBJECT + 72, 0x11);
    // A stale slot word, to show that the failed allocation overwrites it with 0.
    psp_store_u32(OBJECT + 68, 0xDEAD);
    slot_result = 0;
    reg(R_A0) = OBJECT;
    run(gs::class0e_attach_single_slot::address);
    EXPECT_EQ(psp_load_u32(OBJECT + 68), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 65), 0u);
    // Only bit 0x10 is cleared: 0x11 becomes 0x01.
    EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x01u);
    EXPECT_EQ(state_word(OBJECT, 0), c[1]);
    EXPECT_EQ(owner_slot, 0u);
  }
}

TEST_F(Class0EElementsTest, FrameStepWrapsToOne) {
  struct Case {
    u16 from;
    u32 random;
    u16 to;
  };
  // The step is the draw's low bit plus 1. From 15, a step of 1 gives 16 and stays, while 2 gives
  // 17 and wraps to 1. 0xFFFE is even, so it steps by 1. 0xFFFF is read as -1 and reaches 1 by
  // plain addition.
  const Case cases[] = {{1, 0, 2}, {1, 1, 3}, {15, 0, 16}, {15, 1, 1}, {16, 0, 1}, {16, 0xFFFE, 1}, {0xFFFF, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    psp_store_u16(OBJECT + 56, c.from);
    randoms = {c.random};
    reg(R_A0) = OBJECT;
    run(gs::class0e_step_frame_random::address);
    EXPECT_EQ(psp_load_u16(OBJECT + 56), c.to);
  }
}

TEST_F(Class0EElementsTest, SprayDrawsInOrder) {
  // frame 0x3F -> 31; shape 7 -> entry 2; across 0 -> -512; upward 0x7FF -> 1023; across 0x680 -> 128
  randoms = {0x3F, 7, 0, 0x7FF, 0x680};
  psp_store_u16(E + 50, 5);
  // A null object is enough, as this initialiser takes nothing from a0.
  reg(R_A0) = 0;
  reg(R_A1) = E;
  run(gs::class0e_element_init_spray::address);
  EXPECT_EQ(draws, 5u);
  EXPECT_EQ(psp_load_u16(E + 50), 0xFFF7u);  // -9
  EXPECT_EQ(psp_load_u16(E + 48), 31u);
  EXPECT_EQ(psp_load_float(E + 0), 3.0f);
  EXPECT_EQ(psp_load_float(E + 4), 12.0f);
  EXPECT_EQ(psp_load_float(E + 8), 1.0f);
  EXPECT_EQ(psp_load_float(E + 16), -512.0f * std::bit_cast<f32>(0x3C75C290u));
  EXPECT_EQ(psp_load_float(E + 20), 1023.0f * std::bit_cast<f32>(0x3BA3D70Au));
  EXPECT_EQ(psp_load_float(E + 24), 128.0f * std::bit_cast<f32>(0x3C75C290u));
}

TEST_F(Class0EElementsTest, ShapeIndexIsTheDrawModuloFive) {
  const u32 cases[][2] = {{0, 0}, {4, 4}, {5, 0}, {0xFFFF, 0}, {65362, 2}};  // 65535 = 5 x 13107
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    // The shape is the second draw, after the frame.
    randoms = {0, c[0], 0, 0, 0};
    reg(R_A1) = E;
    run(gs::class0e_element_init_spray::address);
    EXPECT_EQ(psp_load_float(E + 0), 1.0f + static_cast<f32>(c[1]));
  }
}

TEST_F(Class0EElementsTest, ScaledSprayKeepsTheAge) {
  randoms = {0x21, 1, 0x3FF, 2, 0x300};
  // Unlike the plain spray, this initialiser leaves the age alone, so the 7 must remain.
  psp_store_u16(E + 50, 7);
  // The size at +60 multiplies the first two shape values, not the third or the offsets.
  psp_store_float(OBJECT + 60, 2.0f);
  reg(R_A0) = OBJECT;
  reg(R_A1) = E;
  run(gs::class0e_element_init_spray_scaled::address);
  EXPECT_EQ(draws, 5u);
  EXPECT_EQ(psp_load_u16(E + 50), 7u);
  EXPECT_EQ(psp_load_u16(E + 48), 1u);
  EXPECT_EQ(psp_load_float(E + 0), 4.0f);   // 2 x 2
  EXPECT_EQ(psp_load_float(E + 4), 22.0f);  // 11 x 2
  EXPECT_EQ(psp_load_float(E + 8), 1.0f);
  // 0x3FF is 1023, less 512 gives 511; the last draw, 0x300, gives 768 - 512 = 256.
  EXPECT_EQ(psp_load_float(E + 16), 511.0f * std::bit_cast<f32>(0x3C23D70Bu));
  EXPECT_EQ(psp_load_float(E + 20), 2.0f * std::bit_cast<f32>(0x3BA3D70Bu));
  EXPECT_EQ(psp_load_float(E + 24), 256.0f * std::bit_cast<f32>(0x3C23D70Bu));
}

TEST_F(Class0EElementsTest, ScatterSpreadsAroundTheObject) {
  struct Case {
    u32 u;
    u16 sub_kind, spin_step;
  };
  // Bit 0 of the draw is the sub-kind and bit 1 the spin direction: 2 gives sub-kind 0 and -91,
  // stored as 0xFFA5, while 1 gives sub-kind 1 and +91.
  const Case cases[] = {{2, 0, 0xFFA5}, {1, 1, 91}, {0xFFFF, 1, 0xFFA5}, {0, 0, 91}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.u);
    // Reset here because the loop runs the routine several times within one fixture.
    draws = 0;
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, 10.0f * static_cast<f32>(k + 1));
    psp_store_float(OBJECT + 60, 3.0f);
    randoms = {c.u};
    floats = {0.5f, -1.0f};
    reg(R_A0) = OBJECT;
    reg(R_A1) = E;
    run(gs::class0e_element_init_scatter::address);
    // One integer draw, then two floats for the first and third coordinates.
    EXPECT_EQ(draws, 3u);
    // The offset is position + draw x 5 x size: 10 + 7.5 = 17.5 here, and 30 - 15 = 15 for the
    // third. The second and fourth words are plain copies.
    EXPECT_EQ(psp_load_float(E + 16), 10.0f + 0.5f * 5.0f * 3.0f);
    EXPECT_EQ(psp_load_float(E + 20), 20.0f);
    EXPECT_EQ(psp_load_float(E + 24), 30.0f - 15.0f);
    EXPECT_EQ(psp_load_float(E + 28), 40.0f);
    EXPECT_EQ(psp_load_u16(E + 50), 0xFFF1u);  // -15
    EXPECT_EQ(psp_load_u16(E + 52), c.sub_kind);
    // The spin angle keeps the whole 16-bit draw, including the two bits already used for sub-kind
    // and direction.
    EXPECT_EQ(psp_load_u16(E + 54), c.u & 0xFFFF);
    EXPECT_EQ(psp_load_u16(E + 56), c.spin_step);
  }
}

}  // namespace
