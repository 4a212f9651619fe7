// Class 0x04 setup and draw queue: the element defaults, the initialisers' fields and random
// draws, the joint placement of variants 4 and 9, the slots, the finish and the layers.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <vector>

#include "game/game_sub/managed_objects/class04_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs class04_setup_elements, and in the last test class04_draw, on an object laid out by hand in
// guest memory, then reads the object, element and slot fields back. SetUp gives the object a
// vtable, a position and a predictable slot source. The helper setup() selects a variant, spoils
// fields the routine has to write, plugs one initialiser into the variant's table entry and runs
// it. Random draws come from a queue or a fixed value, so angles, delays and sizes can be compared
// exactly. Runs within one test share the same elements, so what one run leaves is there for the
// next.
constexpr u32 VTABLE = 0x08DB0000;
constexpr u32 START_HOOK = 0x08DC0000;
constexpr u32 JOINT = 0x08DD0000;

// Guest addresses of the initialisers. setup() stores one of them in the chosen variant's table
// entry, so an initialiser can be tested under a variant of the test's choice, mostly 0 here.
constexpr u32 OWNER_SIZED = 0x09c5d30c, RANDOM_ROLL = 0x09c5d3c4, JITTERED = 0x09c5d3f4, FIFTH = 0x09c5d50c,
              OWNER_YAW = 0x09c5d560, SECOND = 0x09c5d640, BY_THREE = 0x09c5d69c, DELAY4 = 0x09c5d6e0,
              TUMBLING = 0x09c5d778, FLAT = 0x09c5d804;

// The object's first word points to its vtable, and the set-up calls the entry at +32 when it
// finishes; hooked keeps the a0 of each such call.
class Class04SetupTest : public Class04Test {
 protected:
  void SetUp() override {
    Class04Test::SetUp();
    psp_store_u32(OBJECT, VTABLE);
    psp_store_u32(VTABLE + 32, START_HOOK);
    fake_fn(START_HOOK, [this] { hooked.push_back(reg(R_A0)); });
    // The state constant that the finish copies into the object. Its words count up from the base,
    // so word 2 reads back as 0x0C0DE002.
    put_handler(0x09CE6EA8, 0x0C0DE000);
    // Successive slots land 48 bytes apart, so element i is expected to hold SLOTS + 48 * i.
    slot_result = SLOTS;
    slot_stride = 48;
    psp_store_float(OBJECT + 16, 100.0f);
    psp_store_float(OBJECT + 20, 200.0f);
    psp_store_float(OBJECT + 24, 300.0f);
    // The fourth word of the position is a bit pattern, not a coordinate: finding it in an element
    // shows that the whole quad was copied, not just x, y and z.
    psp_store_u32(OBJECT + 28, 0xAAAA5555);
  }
  void setup(u32 variant, u32 count, u32 initialiser) {
    set_variant(variant, count);
    // Stale values where the set-up writes: a field it must set shows them if left.
    psp_store_u8(OBJECT + 42, 0xEE);
    for (u32 i = 0; i < count; ++i) {
      psp_store_u16(element(i) + 66, 0x7777);
      psp_store_u8(element(i) + 80, 0xEE);
      psp_store_u8(element(i) + 84, 0xEE);
    }
    // The table has one word for each variant below 14, so a store for variant 14 would land
    // behind its last entry.
    if (variant < 14) psp_store_u32(0x09CF99D0 + 4 * variant, initialiser);
    reg(R_A0) = OBJECT;
    run(gs::class04_setup_elements::address);
  }
  static f32 size(u32 i) { return psp_load_float(element(i) + 76); }
  std::vector<u32> hooked;
};

TEST_F(Class04SetupTest, DefaultsSlotsAndFinish) {
  psp_store_float(OBJECT + 60, 2.5f);
  psp_store_u8(OBJECT + 41, 9);
  psp_store_u16(OBJECT + 56, 77);
  setup(2, 3, RANDOM_ROLL);
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 0u);
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s16_at(element(i) + 64), static_cast<s32>(i));
    EXPECT_EQ(s16_at(element(i) + 66), 0);
    EXPECT_EQ(psp_load_float(element(i) + 32), 1.0f);
    EXPECT_EQ(psp_load_float(element(i) + 40), 1.0f);
    // The size starts as the object's scale at +60, here 2.5.
    EXPECT_EQ(size(i), 2.5f);
    EXPECT_EQ(psp_load_u32(element(i)), SLOTS + 48 * i);
    // The slot refers back to its user: the element index at +32 and the object at +36.
    EXPECT_EQ(psp_load_u8(SLOTS + 48 * i + 32), i);
    EXPECT_EQ(psp_load_u32(SLOTS + 48 * i + 36), OBJECT);
    // random_roll: a spin angle, layer 7, the object's position quad.
    EXPECT_EQ(psp_load_u16(element(i) + 72), 0x1234u);
    EXPECT_EQ(psp_load_u8(element(i) + 80), 1u);
    EXPECT_EQ(psp_load_u32(element(i) + 28), 0xAAAA5555u);
  }
  // The element behind the last one stays without a slot, which shows that the count bounds the
  // loop.
  EXPECT_EQ(psp_load_u32(element(3)), 0u);
  // One request of one slot per element, not a single request for three.
  ASSERT_EQ(slot_requests().size(), 3u);
  EXPECT_EQ(slot_requests()[0].count, 1u);
  EXPECT_EQ(slot_requests()[0].tag, 4u);
  EXPECT_NE(slot_requests()[0].table, 1u);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72) & 0x10, 0x10u);
  EXPECT_EQ(hooked, (std::vector<u32>{OBJECT}));
  EXPECT_EQ(state_word(OBJECT, 0), 0x0C0DE000u);
  EXPECT_EQ(state_word(OBJECT, 2), 0x0C0DE002u);
}

TEST_F(Class04SetupTest, NoElementsAndNullStateStillFinish) {
  put_handler(0x09CE6EA8, 0);
  // The object's own state words are seeded here. With a zero state constant they must survive,
  // while the flag and the hook still happen.
  put_handler(OBJECT + 76, 0x0BAD0000);
  setup(2, 0, RANDOM_ROLL);
  EXPECT_TRUE(slot_requests().empty());
  EXPECT_EQ(random_draws, 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72) & 0x10, 0x10u);
  EXPECT_EQ(hooked.size(), 1u);
  EXPECT_EQ(state_word(OBJECT, 1), 0x0BAD0001u);
}

// Calls the routine directly because variant 14 has no table entry to fill. No random draw may
// happen, yet both elements get their slots.
TEST_F(Class04SetupTest, VariantsPastTheTableGetDefaultsAndSlots) {
  set_variant(14, 2);
  reg(R_A0) = OBJECT;
  run(gs::class04_setup_elements::address);
  EXPECT_EQ(random_draws, 0u);
  EXPECT_EQ(slot_requests().size(), 2u);
  EXPECT_EQ(psp_load_u32(element(1)), SLOTS + 48);
}

TEST_F(Class04SetupTest, SlotFailureLeavesTheElementWithout) {
  slot_result = 0;
  setup(2, 2, RANDOM_ROLL);
  EXPECT_EQ(psp_load_u32(element(0)), 0u);
  EXPECT_EQ(psp_load_u32(element(1)), 0u);
  // A failed slot does not end the loop: element 1 is still reached and gets its role, but no
  // owner is set on a null slot.
  EXPECT_EQ(psp_load_u16(element(1) + 64), 1u);
  EXPECT_EQ(calls(gs::managed_slot_set_owner::address), 0u);
}

TEST_F(Class04SetupTest, VariantsFourAndNineStartAtOwnerJoint34) {
  fake_fn(eb::actor_joint_plus208::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], OWNER);
    EXPECT_EQ(guest_regs.r[R_A1], 34u);
    guest_regs.r[R_V0] = JOINT;
  });
  // With 16-byte rows, byte 20 * k is the diagonal. The translation row starts at +48, so the
  // result is the variant's offset plus (1, 2, 3).
  for (u32 k = 0; k < 3; ++k) psp_store_float(JOINT + 20 * k, 1.0f);  // identity axes
  psp_store_float(JOINT + 48, 1.0f);
  psp_store_float(JOINT + 52, 2.0f);
  psp_store_float(JOINT + 56, 3.0f);
  setup(4, 1, RANDOM_ROLL);
  EXPECT_EQ(psp_load_float(element(0) + 16), 1.0f);
  EXPECT_EQ(psp_load_float(element(0) + 20), -23.0f);  // -25 + 2
  EXPECT_EQ(psp_load_float(element(0) + 24), 103.0f);
  setup(9, 1, RANDOM_ROLL);
  // Variant 9 adds 0 in y and 80 in z to the joint's 2 and 3.
  EXPECT_EQ(psp_load_float(element(0) + 20), 2.0f);
  EXPECT_EQ(psp_load_float(element(0) + 24), 83.0f);
}

TEST_F(Class04SetupTest, JitteredStaggerDelaysJittersAndShrinks) {
  psp_store_float(OBJECT + 60, 10.0f);
  // Per element: angle, x, y, z jitter, byte.
  randoms = {0x1111, 0x0200, 0x03FF, 0x0000, 0x001F, 0x2222, 0x0201, 0x0201, 0x0201, 0x0000};
  // The queue covers elements 0 and 1. Element 2 draws the fixture's fallback value, so just its
  // delay and size are checked.
  setup(1, 3, JITTERED);
  // The delay is -2 * (i + 1), so the elements start one after another.
  EXPECT_EQ(s16_at(element(0) + 66), -2);
  EXPECT_EQ(s16_at(element(1) + 66), -4);
  EXPECT_EQ(s16_at(element(2) + 66), -6);
  EXPECT_EQ(psp_load_u16(element(0) + 72), 0x1111u);
  EXPECT_EQ(psp_load_float(element(0) + 16), 100.0f);                         // 512 - 512
  const f32 k001 = std::bit_cast<f32>(0x3C23D70Bu);  // the guest's 0.01, one unit above 0.01f
  EXPECT_EQ(psp_load_float(element(0) + 20), 200.0f + 511.0f * k001);  // 1023 - 512
  EXPECT_EQ(psp_load_float(element(0) + 24), 300.0f + -512.0f * k001);
  EXPECT_EQ(psp_load_u8(element(0) + 83), 75u + 31u);
  EXPECT_EQ(psp_load_u8(element(1) + 83), 75u);
  EXPECT_EQ(psp_load_u8(element(0) + 80), 1u);
  const f32 k12 = std::bit_cast<f32>(0x3F99999Au), k02 = std::bit_cast<f32>(0x3E4CCCCDu);
  // Each element is smaller by a fifth of the scale: about 12, 10 and 8. The expression repeats
  // the guest's order of operations because EXPECT_EQ on floats is exact.
  EXPECT_EQ(size(0), 10.0f * (k12 - k02 * 0.0f));
  EXPECT_EQ(size(1), 10.0f * (k12 - k02 * 1.0f));
  EXPECT_EQ(size(2), 10.0f * (k12 - k02 * 2.0f));
  EXPECT_EQ(random_draws, 15u);
}

TEST_F(Class04SetupTest, InitialisersSetTheirFields) {
  psp_store_u16(OWNER + 628, 50);
  // Just the low half, 0x9000, is expected to reach the elements as an angle.
  psp_store_u32(OWNER + 500, 0xABCD9000);
  psp_store_float(OBJECT + 60, 4.0f);

  setup(0, 3, OWNER_SIZED);
  EXPECT_EQ(s16_at(element(0) + 64), 0);
  EXPECT_EQ(s16_at(element(2) + 64), 1);
  EXPECT_EQ(size(0), 3.0f);  // 6 x 50 / 100, whatever the scale
  EXPECT_EQ(psp_load_u8(element(0) + 80), 0u);
  EXPECT_EQ(psp_load_u8(element(0) + 84), 0u);
  EXPECT_EQ(s16_at(element(1) + 64), 1);
  EXPECT_EQ(size(1), 1.0f);
  EXPECT_EQ(psp_load_u8(element(1) + 80), 1u);
  EXPECT_EQ(psp_load_float(element(0) + 16), 0.0f);  // no position
  EXPECT_EQ(psp_load_u16(element(0) + 72), 0x1234u);
  EXPECT_EQ(random_draws, 5u);

  for (u32 i = 0; i < 6; ++i) {
    // setup() does not spoil +68, so it is done here; the zeros expected below must then come from
    // this initialiser.
    psp_store_u16(element(i) + 68, 0xAAAA);
    psp_store_u8(element(i) + 80, 0);
  }
  setup(0, 6, OWNER_YAW);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u8(element(i) + 80), 1u) << i;
  EXPECT_EQ(psp_load_u16(element(0) + 68), 0u);
  EXPECT_EQ(psp_load_u16(element(1) + 68), 0u);
  EXPECT_EQ(psp_load_u16(element(0) + 70), 0x9000u);
  EXPECT_EQ(size(0), 8.0f);
  // 4 x 0.75 x 2 = 6, against 8 for element 0.
  EXPECT_EQ(size(1), 4.0f * 0.75f * 2.0f);
  EXPECT_EQ(s16_at(element(4) + 66), -1);
  EXPECT_EQ(s16_at(element(5) + 66), -4);
  EXPECT_EQ(psp_load_u16(element(5) + 70), 0x1000u);  // 0x9000 + 0x8000, 16 bits
  EXPECT_EQ(size(5), 4.0f);                           // x 0.5 x 2
  EXPECT_EQ(psp_load_u16(element(3) + 72), 0u);
  EXPECT_EQ(psp_load_float(element(3) + 20), 200.0f);

  setup(0, 4, FIFTH);
  EXPECT_EQ(s16_at(element(3) + 66), 0);
  EXPECT_EQ(psp_load_u8(element(2) + 80), 0u);
  EXPECT_EQ(psp_load_u8(element(3) + 80), 1u);
  setup(0, 5, FIFTH);
  EXPECT_EQ(s16_at(element(4) + 64), 3);
  EXPECT_EQ(s16_at(element(4) + 66), -5);

  // A new fallback value tells fresh angles from the 0x1234 that earlier runs left in the same
  // elements.
  next_random = 0x2468;
  setup(0, 3, SECOND);
  EXPECT_EQ(psp_load_u16(element(0) + 72), 0x2468u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u8(element(i) + 80), 1u) << i;
  EXPECT_EQ(s16_at(element(1) + 64), 0);
  EXPECT_EQ(s16_at(element(1) + 66), -2);
  EXPECT_EQ(s16_at(element(2) + 64), 1);
  EXPECT_EQ(s16_at(element(0) + 64), 0);

  psp_store_u8(element(2) + 80, 0);
  // Positions are not spoiled by setup(), so y is zeroed to prove that 200 is written again.
  psp_store_float(element(2) + 20, 0.0f);
  setup(0, 3, BY_THREE);
  EXPECT_EQ(s16_at(element(2) + 66), -6);
  EXPECT_EQ(psp_load_u8(element(2) + 80), 1u);
  EXPECT_EQ(psp_load_float(element(2) + 20), 200.0f);
  EXPECT_EQ(psp_load_u16(element(1) + 72), 0x2468u);

  next_random = 0x4321;
  setup(0, 4, DELAY4);
  EXPECT_EQ(s16_at(element(0) + 66), -4);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u8(element(i) + 80), 1u) << i;
  EXPECT_EQ(psp_load_u16(element(0) + 72), 0x4321u);
  EXPECT_EQ(psp_load_u16(element(3) + 70), 0x4321u);
  // Element 2 sits 5 above the object's y of 200, while element 1 stays level with it.
  EXPECT_EQ(psp_load_float(element(2) + 20), 205.0f);
  EXPECT_EQ(psp_load_float(element(1) + 20), 200.0f);
  EXPECT_EQ(psp_load_u16(element(1) + 70), 0x9000u);  // left from the owner_yaw set-up

  setup(0, 2, TUMBLING);
  // The scale of 4 is halved for element 0 and tripled for element 1.
  EXPECT_EQ(size(0), 2.0f);
  EXPECT_EQ(size(1), 12.0f);
  EXPECT_EQ(psp_load_u16(element(0) + 68), 0x4321u);
  EXPECT_EQ(psp_load_u8(element(0) + 80), 0u);
  EXPECT_EQ(psp_load_u8(element(1) + 80), 1u);
  EXPECT_EQ(psp_load_u16(element(1) + 72), 0x4321u);

  // The x, y and z draws, each turned into (draw x 0.001 - 0.5) x 30: 0 gives -15, 1023 about
  // 15.69 and 700 about 6.
  randoms = {0, 0x3FF, 700};
  psp_store_float(element(0) + 48, 9.0f);
  setup(0, 1, FLAT);
  EXPECT_EQ(psp_load_float(element(0) + 36), std::bit_cast<f32>(0x3EA8F5C3u));
  EXPECT_EQ(psp_load_float(element(0) + 48), 0.0f);
  EXPECT_EQ(psp_load_u8(element(0) + 80), 1u);
  EXPECT_EQ(psp_load_float(element(0) + 16), 100.0f + -0.5f * 30.0f);
  EXPECT_EQ(psp_load_float(element(0) + 20),
            200.0f + (1023.0f * std::bit_cast<f32>(0x3A83126Fu) - 0.5f) * 30.0f);
  EXPECT_EQ(psp_load_float(element(0) + 24),
            300.0f + (700.0f * std::bit_cast<f32>(0x3A83126Fu) - 0.5f) * 30.0f);
}

TEST_F(Class04SetupTest, DrawQueuesVisibleSlotsByLayer) {
  std::vector<std::array<u32, 3>> queued;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A0), 0x08DE0000u);
    // The third argument pair is the slot and its position 16 bytes in.
    EXPECT_EQ(reg(R_A3), reg(R_A2) + 16);
    EXPECT_EQ(reg(R_T0), 0u);
    queued.push_back({reg(R_A1), reg(R_A2), 0});
  });
  psp_store_u32(0x089CBFFC, 0x08DE0000);
  set_variant(5, 4);
  psp_store_u32(element(0), SLOTS);
  psp_store_u32(element(1), SLOTS + 48);
  psp_store_u32(SLOTS + 48 + 4, 3 | 4);  // hidden this frame
  psp_store_u32(element(2), SLOTS + 96);
  psp_store_u8(element(2) + 80, 2);
  psp_store_u32(element(4), SLOTS + 144);  // past the count
  reg(R_A0) = OBJECT;
  run(gs::class04_draw::address);
  // A layer byte of 0 is queued at 5 and a byte of 2 at 7. Element 1 is hidden, element 3 has no
  // slot and element 4 lies past the count, so none of them appears.
  EXPECT_EQ(queued, (std::vector<std::array<u32, 3>>{{5, SLOTS, 0}, {7, SLOTS + 96, 0}}));
}

}  // namespace
