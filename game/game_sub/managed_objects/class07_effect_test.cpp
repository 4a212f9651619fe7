// Class 0x07: the spawner, the set-up and the draw queueing of each variant.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses set 64 KiB or more apart, so the object, the owner actor, the slots, the joint
// matrix and the render system never overlap.
constexpr u32 OBJECT = 0x08D00000;
constexpr u32 OWNER = 0x08D10000;
constexpr u32 SLOTS = 0x08D30000;
constexpr u32 JOINT = 0x08D40000;
constexpr u32 RENDER_SYSTEM = 0x08D50000;

class Class07Test : public ManagedObjectsTest {
 protected:
  // One call of the faked draw_list_insert: a1 as the pass and a2 as the slot. The defaulted
  // equality lets a test compare a whole draw, order included.
  struct Queued {
    u32 pass, slot;
    bool operator==(const Queued&) const = default;
  };
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x089CBFFC, RENDER_SYSTEM);
    psp_store_u32(OBJECT + 12, OWNER);
    // The top byte of this id word, 0x07000005 >> 24 = 7, is what set-up must hand the allocator
    // in a2; the fake below checks it.
    psp_store_u32(OBJECT + 32, 0x07000005);
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = in_area;
    });
    fake_fn(eb::draw_list_insert::address, [this] {
      EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
      EXPECT_EQ(reg(R_A3), reg(R_A2) + 16);
      queued.push_back({reg(R_A1), reg(R_A2)});
    });
    fake_fn(gs::managed_slot_set_owner::address, [] { psp_store_u32(guest_regs.r[R_A0] + 36, guest_regs.r[R_A1]); });
    // Hands out 48-byte slots in a row from SLOTS: +0, +48, +96. A next_slot of 0 makes each
    // allocation fail and stays 0.
    fake_fn(gs::managed_slots_alloc::address, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 7u);
      EXPECT_EQ(reg(R_A3), 0u);
      reg(R_V0) = next_slot;
      if (next_slot != 0) next_slot += 48;
    });
    // A different marker for each default vector, so state_word(OBJECT, 0) shows which one set-up
    // applied last.
    put_handler(0x09CE9280, 0x92800000);
    put_handler(0x09CE9290, 0x92900000);
    put_handler(0x09CE92A0, 0x92A00000);
    // class07_draw jumps through this table, so it must hold the six entries in variant order
    // before a draw runs.
    const u32 DRAW[] = {0x09c65a0c, 0x09c65a98, 0x09c65ad0, 0x09c65b40, 0x09c65b98, 0x09c65c00};
    for (u32 v = 0; v < 6; ++v) psp_store_u32(0x09CF9C08 + 4 * v, DRAW[v]);
  }
  // Runs one draw for the given variant and returns just that call's insertions. The other object
  // and owner fields stay as the test left them, so each step builds on the one before.
  std::vector<Queued> draw(u32 variant) {
    queued.clear();
    psp_store_u8(OBJECT + 36, variant);
    reg(R_A0) = OBJECT;
    run(gs::class07_draw::address);
    return queued;
  }
  u32 in_area = 1;
  u32 next_slot = SLOTS;
  std::vector<Queued> queued;
};

TEST_F(Class07Test, SpawnerPicksTheTablesByTheVariantsEntry) {
  // Variants 0, 3 and 5 lead to the tables of the actor's kind, 1, 2 and 4 to the shared ones.
  const u32 CASES[] = {0x09c64c34, 0x09c64c3c, 0x09c64c3c, 0x09c64c34, 0x09c64c3c, 0x09c64c34};
  for (u32 v = 0; v < 6; ++v) psp_store_u32(0x09CF9BC0 + 4 * v, CASES[v]);
  std::vector<u32> tables;
  fake_fn(gs::new_managed_class07::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    tables.push_back(reg(R_A1));
    reg(R_V0) = OBJECT;
  });
  u32 extras = 0;
  fake_fn(gs::spawn_class0e_at_entity::address, [&] {
    EXPECT_EQ(reg(R_A0), OWNER);
    EXPECT_EQ(reg(R_A1), 12u);
    EXPECT_EQ(reg(R_A2), 0u);
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), 0u);  // before the object is linked
    ++extras;
  });
  psp_store_u8(OWNER + 488, 72);
  // 0x100 has a low byte of 0, so it must act as variant 0 and take kind 72; 4 must take 255 and
  // spawn the extra effect.
  for (const u32 v : {0x100u, 4u}) {
    // The list is emptied on each pass, so the append has to make OBJECT the tail and bring the
    // count to 1 both times.
    psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, 0);
    psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 0);
    psp_store_u32(OBJECT + 12, 0);
    reg(R_A0) = OWNER;
    reg(R_A1) = v;
    run(gs::spawn_class07_for_actor::address);
    EXPECT_EQ(psp_load_u8(OBJECT + 36), v & 0xFF);
    EXPECT_EQ(psp_load_u32(OBJECT + 12), OWNER);
    EXPECT_EQ(psp_load_u32(OBJECT + 72), 1u);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 1u);
    EXPECT_EQ(psp_load_u32(OBJECT + 4), 0u);
  }
  EXPECT_EQ(tables, (std::vector<u32>{72, 255}));
  EXPECT_EQ(extras, 1u);
  // The area check counts by its low byte alone, so 0x100 means no. Neither this call nor the null
  // actor may reach the factory, which leaves two entries in tables.
  in_area = 0x100;
  reg(R_A0) = OWNER;
  run(gs::spawn_class07_for_actor::address);
  reg(R_A0) = 0;
  run(gs::spawn_class07_for_actor::address);
  EXPECT_EQ(tables.size(), 2u);
}

TEST_F(Class07Test, SetupTakesTheDrawSlotOrThePartSlots) {
  struct Case {
    u32 variant;
    u32 slots_taken, count, b43;
  };
  // Variant 9 stands for any other value and takes the single draw slot. Variants 2 and 5 keep a
  // count of 0, because only the common tail writes it. Variant 3 needs joint fakes and has its
  // own test.
  const Case CASES[] = {{0, 1, 1, 0}, {1, 1, 1, 0}, {4, 1, 1, 5}, {9, 1, 1, 0}, {2, 3, 0, 0}, {5, 3, 0, 0}};
  psp_store_float(OWNER + 512, 100.0f);
  psp_store_float(OWNER + 516, 50.0f);
  psp_store_float(OWNER + 520, 30.0f);
  psp_store_float(OWNER + 524, 1.0f);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant);
    // Clears the object from +36 to its end, so no slot of the previous case can satisfy a check;
    // the owner at +12 and the id at +32 lie below and survive.
    for (u32 a = OBJECT + 36; a < OBJECT + 208; a += 4) psp_store_u32(a, 0);
    psp_store_u16(OBJECT + 56, 9);  // counters and spin from before
    psp_store_u16(OBJECT + 58, 9);
    psp_store_u16(OBJECT + 96, 0x7777);
    for (u32 a = SLOTS; a < SLOTS + 144; a += 4) psp_store_u32(a, 0);  // no slot fields left over
    psp_store_u8(OBJECT + 36, c.variant);
    psp_store_u32(OBJECT + 72, 1);
    psp_store_u8(OBJECT + 41, 9);
    next_slot = SLOTS;
    // The call count runs on over the whole test, so each case compares the difference.
    const u32 before = calls(gs::managed_slots_alloc::address);
    reg(R_A0) = OBJECT;
    run(gs::class07_setup::address);
    EXPECT_EQ(calls(gs::managed_slots_alloc::address) - before, c.slots_taken);
    EXPECT_EQ(psp_load_u8(OBJECT + 65), c.count);
    EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 43), c.b43);
    EXPECT_EQ(state_word(OBJECT, 0), 0x92900000u);
    EXPECT_EQ(psp_load_u16(OBJECT + 56), c.variant == 5 ? 70u : 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + 58), 0u);
    if (c.variant == 5) { EXPECT_EQ(psp_load_u16(OBJECT + 96), 0u); }
    if (c.slots_taken == 3) {
      EXPECT_EQ(psp_load_u32(OBJECT + 68), 0u);
      EXPECT_EQ(psp_load_u32(OBJECT + 200), SLOTS + 96);
      EXPECT_EQ(psp_load_u8(SLOTS + 96 + 32), 2u);
      EXPECT_EQ(psp_load_u32(SLOTS + 96 + 36), OBJECT);
    } else {
      EXPECT_EQ(psp_load_u32(OBJECT + 68), SLOTS);
      EXPECT_EQ(psp_load_u32(OBJECT + 192), 0u);
    }
  }
  // These checks read what the last case left behind, so variant 5 must stay at the end of CASES.
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 70u);  // variant 5
  EXPECT_EQ(psp_load_float(OBJECT + 60), 0.7f);
  EXPECT_NEAR(psp_load_float(SLOTS + 16), 100.0f, 1e-5f);  // the owner's position, a zero offset
  EXPECT_EQ(psp_load_float(SLOTS + 20), 50.0f);
  EXPECT_NEAR(psp_load_float(SLOTS + 24), 30.0f, 1e-5f);
  EXPECT_EQ(psp_load_float(SLOTS + 28), 1.0f);
}

TEST_F(Class07Test, SetupOfAnOrphanOnlyResetsTheVectorAndAMissingSlotAppliesVectorThree) {
  psp_store_u8(OBJECT + 36, 0);
  // Flags of 3 include the owner-gone bit, while 1 does not. Set-up then returns before its
  // resets, which is why +41 keeps its 9.
  psp_store_u32(OBJECT + 72, 3);
  psp_store_u8(OBJECT + 41, 9);
  reg(R_A0) = OBJECT;
  run(gs::class07_setup::address);
  EXPECT_EQ(state_word(OBJECT, 0), 0x92800000u);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 9u);
  EXPECT_EQ(calls(gs::managed_slots_alloc::address), 0u);
  psp_store_u32(OBJECT + 72, 1);
  // With no slot to give, set-up applies vector 2 and then vector 3 over it, and never writes the
  // slot count.
  next_slot = 0;
  reg(R_A0) = OBJECT;
  run(gs::class07_setup::address);
  EXPECT_EQ(state_word(OBJECT, 0), 0x92A00000u);
  EXPECT_EQ(psp_load_u8(OBJECT + 65), 0u);
}

TEST_F(Class07Test, SetupOfVariantThreePlacesAtJointEleven) {
  fake_fn(gs::owner_area_group::address, [] { guest_regs.r[R_V0] = 2; });
  fake_fn(eb::actor_joint_plus208::address, [] {
    EXPECT_EQ(guest_regs.r[R_A1], 11u);
    guest_regs.r[R_V0] = JOINT;
  });
  // Indices 0, 5, 10 and 15 are the diagonal, so the joint starts as an identity; word 12 then
  // gives it an x translation of 7.
  for (u32 i = 0; i < 16; ++i) psp_store_float(JOINT + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  psp_store_float(JOINT + 48, 7.0f);
  // Area group 2 selects the offset at 16 * 2 = 32. Its x of 3 along the joint's unit x axis gives
  // 7 + 3 = 10 at the object's position.
  psp_store_float(0x09CE91F0 + 32, 3.0f);  // row 2's x
  psp_store_u8(OBJECT + 36, 3);
  psp_store_u32(OBJECT + 72, 1);
  psp_store_u16(OBJECT + 96, 0x7777);
  reg(R_A0) = OBJECT;
  run(gs::class07_setup::address);
  EXPECT_EQ(psp_load_u16(OBJECT + 96), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 2u);
  EXPECT_EQ(psp_load_float(OBJECT + 16), 10.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 28), 1.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 112 + 48), 7.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + 68), SLOTS);
}

TEST_F(Class07Test, DrawQueuesByVariantAndState) {
  psp_store_u32(OBJECT + 68, SLOTS);
  psp_store_u32(OBJECT + 192, SLOTS + 48);
  psp_store_u32(OBJECT + 196, SLOTS + 96);
  psp_store_u32(OBJECT + 200, SLOTS + 144);
  using Q = std::vector<Queued>;
  struct Spark {
    u32 state, counter;
    bool queued;
  };
  // State 2 draws below 12 and state 1 below 10. The counter is signed: 0xFFFF reads as -1 and
  // still draws.
  const Spark SPARKS[] = {{2, 11, true}, {2, 12, false}, {1, 9, true}, {1, 10, false}, {1, 0xFFFF, true}, {0, 0, false}, {3, 0, false}};
  for (const Spark& s : SPARKS) {
    SCOPED_TRACE(s.state * 100 + s.counter);
    psp_store_u8(OBJECT + 41, s.state);
    psp_store_u16(OBJECT + 56, s.counter);
    EXPECT_EQ(draw(0), s.queued ? (Q{{5, SLOTS}}) : Q{});
  }
  EXPECT_EQ(draw(1), Q{});
  psp_store_u32(OWNER + 1592, 0x20);
  EXPECT_EQ(draw(1), (Q{{7, SLOTS}}));
  // Byte +43 is still 0 here, which holds back part 2 until the next step sets it.
  EXPECT_EQ(draw(2), (Q{{7, SLOTS + 48}, {7, SLOTS + 96}}));
  psp_store_u8(OBJECT + 43, 1);
  EXPECT_EQ(draw(2), (Q{{7, SLOTS + 48}, {7, SLOTS + 96}, {7, SLOTS + 144}}));
  // This owner flag hides variant 2 altogether. It stays set below, where variants 3 to 5 do not
  // read it.
  psp_store_u32(OWNER + 4, 4);
  EXPECT_EQ(draw(2), Q{});
  psp_store_u8(OBJECT + 43, 3);
  EXPECT_EQ(draw(3), (Q{{7, SLOTS}}));
  psp_store_u8(OBJECT + 43, 2);
  EXPECT_EQ(draw(3), (Q{{5, SLOTS}}));
  psp_store_u8(OWNER + 560, 0xFF);
  EXPECT_EQ(draw(4), (Q{{5, SLOTS}}));
  psp_store_u8(OWNER + 560, 0xFE);
  EXPECT_EQ(draw(4), (Q{{7, SLOTS}}));
  psp_store_u8(OWNER + 2019, 1);
  EXPECT_EQ(draw(4), Q{});
  // An empty part slot is skipped without ending the loop, so part 2 still follows part 0.
  psp_store_u32(OBJECT + 196, 0);
  EXPECT_EQ(draw(5), (Q{{5, SLOTS + 48}, {5, SLOTS + 144}}));
  EXPECT_EQ(draw(6), Q{});
  in_area = 0x100;
  EXPECT_EQ(draw(5), Q{});
}

}  // namespace
