// Class 0x1c's draw requests (which slots go to layer 7) and the particles' end test.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game/game_sub/object_classes_3/class1c.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 OBJECT = 0x08D00000;
constexpr u32 RENDER = 0x08C60000;
constexpr u32 SLOTS = 0x08D40000;  // slot n at SLOTS + 0x40 * n

class Class1cQueueTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    // Stands in for the draw list and keeps the slots in the order they arrive. Each request must
    // carry the render system from its global, layer 7, a pointer 16 bytes into the slot and a
    // zero in t0.
    fake_fn(eb::draw_list_insert::address, [this] {
      EXPECT_EQ(reg(R_A0), RENDER);
      EXPECT_EQ(reg(R_A1), 7u);
      EXPECT_EQ(reg(R_A3), reg(R_A2) + 16);
      EXPECT_EQ(reg(R_T0), 0u);
      queued.push_back(reg(R_A2));
    });
  }
  static u32 slot(u32 n) { return SLOTS + 0x40 * n; }
  std::vector<u32> queued;
};

TEST_F(Class1cQueueTest, QueuesEveryShownSlotOfItsLayout) {
  struct Case {
    u32 address, kind, count, stride, offset;
    std::vector<u32> want;
  };
  // Records: slot 1, none, slot 2 (hidden), slot 3, slot 4; slot 5 past the count.
  const Case cases[] = {
      {gs::class1c_queue_link_slots::address, 0, 5, 128, 20, {slot(1), slot(3), slot(4)}},
      {gs::class1c_queue_link_slots::address, 11, 4, 128, 20, {slot(1), slot(3)}},
      {gs::class1c_queue_particle_slots::address, 5, 5, 96, 80, {slot(1), slot(3), slot(4)}},
      {gs::class1c_queue_particle_slots::address, 45, 1, 96, 80, {slot(1)}},
      {gs::class1c_queue_particle_slots::address, 6, 0, 96, 80, {}},
      {gs::class1c_queue_particle_slots::address, 7, 0xFFFF, 96, 80, {}},
      {gs::class1c_queue_link_slots::address, 0, 0x8000, 128, 20, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " count " << c.count);
    // Strides differ between cases, so slot words left from a 128-byte layout could otherwise be
    // read as part of a 96-byte one.
    for (u32 a = OBJECT; a < OBJECT + 0x800; a += 4) psp_store_u32(a, 0);
    psp_store_u8(OBJECT + 36, c.kind);
    psp_store_u16(0x09CF5BA8 + 2 * c.kind, c.count);
    const u32 slots[] = {slot(1), 0, slot(2), slot(3), slot(4), slot(5)};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(OBJECT + 96 + c.stride * i + c.offset, slots[i]);
    // The two flag words differ in the bit that matters, 4: slot 2 has it set, while the shown
    // slots have every bit except it. Testing any other bit would hide the wrong slots.
    for (u32 n = 1; n <= 5; ++n) psp_store_u32(slot(n) + 4, n == 2 ? 0x7 : 0xFFFFFFFB);
    queued.clear();
    reg(R_A0) = OBJECT;
    run(c.address);
    EXPECT_EQ(queued, c.want);
  }
}

TEST_F(Class1cQueueTest, EndTestStopsAtTheFirstLiveParticle) {
  struct Case {
    u32 kind, count;
    std::vector<u32> phases;
    u32 want;
  };
  // Only 255 counts as ended, so 254 is still live. A count of 0 or 0xFFFE, which is -2, answers 1
  // without looking at the live phase 0 in the first record.
  const Case cases[] = {
      {3, 3, {255, 255, 255, 0}, 1},  // the fourth is past the count
      {3, 3, {255, 254, 255}, 0},
      {3, 3, {255, 255, 0}, 0},
      {3, 2, {0, 255}, 0},            // the first particle counts too
      {3, 1, {7}, 0},
      {3, 1, {255, 0}, 1},
      {0, 2, {255, 255}, 1},          // 96-byte steps even for a link kind
      {0, 2, {255, 0}, 0},
      {9, 0, {0}, 1},
      {9, 0xFFFE, {0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " count " << c.count);
    // Filling with 0xFF makes every unset byte look like an ended phase. In the kind 0 row with
    // phases 255 and 0, a 128-byte step would miss the live particle at offset 192 and wrongly
    // answer 1.
    for (u32 a = OBJECT; a < OBJECT + 0x800; a += 4) psp_store_u32(a, 0xFFFFFFFF);
    psp_store_u8(OBJECT + 36, c.kind);
    psp_store_u16(0x09CF5BA8 + 2 * c.kind, c.count);
    for (u32 i = 0; i < c.phases.size(); ++i) psp_store_u8(OBJECT + 96 + 96 * i, c.phases[i]);
    reg(R_A0) = OBJECT;
    run(gs::class1c_particles_all_ended::address);
    EXPECT_EQ(reg(R_V0), c.want);
  }
}

}  // namespace
