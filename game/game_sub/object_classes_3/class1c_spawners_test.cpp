// Class 0x1c's spawners, set-up with its chain parts, and draw hooks.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses for the fakes. OBJECT has 0x10000 bytes before ENTITY begins, far more than the
// highest object offset used here (1124).
constexpr u32 OBJECT = 0x08D00000, ENTITY = 0x08D10000, POINT = 0x08D20000, SECOND = 0x08D20100,
              WORK_AREA = 0x08D30000, SLOTS = 0x08D40000, JOINT = 0x08D50000;

// Runs the spawners against fixed guest memory: the factory, the base initialisation and the area
// test are faked, while linking into the manager's list is real. Tests steer the fakes through
// heap_full and in_area, which are read at each call and so may change between runs. Every spawn
// returns the same OBJECT and nothing clears it, so a field keeps the value of an earlier spawn
// until it is written again.
class Class1cTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, WORK_AREA);
    fake_fn(gs::new_managed_class1c::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      reg(R_V0) = heap_full ? 0 : OBJECT;
    });
    fake_fn(gs::managed_object_init::address, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJECT); });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ENTITY);
      // Both answers carry bits above the low byte, because the spawners test only v0 & 0xFF:
      // 0x300 is non-zero as a word but still means no match.
      reg(R_V0) = in_area ? 0x301 : 0x300;
    });
    // Four different values for each point, so a copy that drops the fourth word or takes the
    // wrong source shows up.
    for (u32 k = 0; k < 4; ++k) {
      psp_store_float(POINT + 4 * k, 1.0f + k);
      psp_store_float(SECOND + 4 * k, 10.0f + k);
    }
    // The kind byte of the entity, which the entity spawners copy to +1120 of the object.
    psp_store_u8(ENTITY + 488, 77);
  }
  // The manager's count of linked objects. It rises with each append, even though the fake factory
  // hands out the same address again.
  static u32 made() { return psp_load_u32(MANAGER + 0x19034); }
  bool heap_full = false, in_area = true;
};

// Enters through the overlays' entry, so its tail call is covered as well. Kind 0x10C has the low
// byte 12 and must skip the area test like 12 itself, while 13 must not.
TEST_F(Class1cTest, EntitySpawnersTestTheAreaButKinds12And29) {
  struct Case {
    u32 kind;
    bool in_area, made;
  };
  for (const Case& c : {Case{5, true, true}, Case{5, false, false}, Case{12, false, true}, Case{29, false, true},
                        Case{0x10C, false, true}, Case{13, false, false}}) {
    SCOPED_TRACE(c.kind);
    in_area = c.in_area;
    const u32 before = made();
    reg(R_A0) = ENTITY;
    reg(R_A1) = c.kind;
    guest_regs.f[12] = 1.5f;
    // The spawner keeps the size in f20, which it has to give back to its caller, so a marker
    // different from the size is planted here.
    guest_regs.f[20] = 9.0f;
    run(gs::psp_func_09C9BAF0::address);
    EXPECT_EQ(guest_regs.f[20], 9.0f);
    // On a refusal the area fake leaves 0x300 in v0, so this passes only if the spawner sets v0 to
    // 0 itself.
    EXPECT_EQ(reg(R_V0), c.made ? OBJECT : 0u);
    EXPECT_EQ(made(), before + (c.made ? 1 : 0));
    if (c.made) {
      EXPECT_EQ(psp_load_u32(OBJECT + 12), ENTITY);
      EXPECT_EQ(psp_load_u8(OBJECT + 36), c.kind & 0xFF);
      EXPECT_EQ(psp_load_float(OBJECT + 60), 1.5f);
      EXPECT_EQ(psp_load_u8(OBJECT + 1120), 77u);
      EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), OBJECT);
    }
  }
  // The selector variant writes +43 only for a made object.
  in_area = true;
  // A marker that must survive the failed spawn: with v0 = 0 there is no object to write the
  // selector to.
  psp_store_u8(OBJECT + 43, 9);
  heap_full = true;
  reg(R_A0) = ENTITY;
  reg(R_A1) = 5;
  reg(R_A2) = 2;
  run(gs::spawn_class1c_on_entity_b::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 9u);
  heap_full = false;
  reg(R_A0) = ENTITY;
  reg(R_A1) = 5;
  // Stored as a byte, so 0x102 arrives as 2.
  reg(R_A2) = 0x102;
  run(gs::spawn_class1c_on_entity_b::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 2u);
  // The angles variant tests the area for every kind.
  in_area = false;
  const u32 before = made();
  reg(R_A0) = ENTITY;
  // Kind 12 is exempt in the plain entity spawner but is refused here.
  reg(R_A1) = 12;
  run(gs::spawn_class1c_on_entity_angles::address);
  EXPECT_EQ(made(), before);
  in_area = true;
  reg(R_A0) = ENTITY;
  reg(R_A1) = 38;
  // Pitch and heading are stored as 16 bits: 0x11234 becomes 0x1234 at +1124, and 0x25678 becomes
  // 0x5678 at +58.
  reg(R_A2) = 0x11234;
  reg(R_A3) = 0x25678;
  guest_regs.f[12] = 0.4f;
  // Owner and owner kind still hold values from the spawns above; they are cleared, and the
  // entity's kind changed to 78, so that stale bytes cannot pass the checks.
  psp_store_u32(OBJECT + 12, 0);
  psp_store_u8(OBJECT + 1120, 0);
  psp_store_u8(ENTITY + 488, 78);
  run(gs::spawn_class1c_on_entity_angles::address);
  EXPECT_EQ(made(), before + 1);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), ENTITY);
  EXPECT_EQ(psp_load_u8(OBJECT + 1120), 78u);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 38u);
  EXPECT_EQ(psp_load_u16(OBJECT + 1124), 0x1234u);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x5678u);
  EXPECT_EQ(psp_load_float(OBJECT + 60), 0.4f);
}

TEST_F(Class1cTest, PositionSpawnersFillTheirFields) {
  auto position_is = [](u32 from) {
    for (u32 k = 0; k < 16; k += 4) EXPECT_EQ(psp_load_u32(OBJECT + 16 + k), psp_load_u32(from + k));
  };
  reg(R_A0) = POINT;
  // Kind and owner kind are cut to bytes: 0x107 gives 7 and 0x233 gives 0x33.
  reg(R_A1) = 0x107;
  reg(R_A2) = 0x233;
  guest_regs.f[12] = 2.0f;
  run(gs::spawn_class1c_at_position::address);
  position_is(POINT);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 7u);
  EXPECT_EQ(psp_load_u8(OBJECT + 1120), 0x33u);
  EXPECT_EQ(psp_load_float(OBJECT + 60), 2.0f);
  // The position spawners take no entity and leave the owner word alone.
  EXPECT_EQ(psp_load_u32(OBJECT + 12), 0u);
  reg(R_A0) = POINT;
  reg(R_A1) = SECOND;
  reg(R_A2) = 8;
  reg(R_A3) = 9;
  run(gs::spawn_class1c_with_point::address);
  position_is(POINT);
  for (u32 k = 0; k < 16; k += 4) EXPECT_EQ(psp_load_u32(OBJECT + 144 + k), psp_load_u32(SECOND + k));
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 8u);
  EXPECT_EQ(psp_load_u8(OBJECT + 1120), 9u);
  reg(R_A0) = POINT;
  reg(R_A1) = 0x14000;
  reg(R_A2) = 17;
  reg(R_A3) = 3;
  run(gs::managed_object_spawn_class_c::address);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x4000u);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 17u);
  EXPECT_EQ(psp_load_u8(OBJECT + 1120), 3u);
  reg(R_A0) = POINT;
  reg(R_A1) = 0x1111;
  reg(R_A2) = 0x2222;
  reg(R_A3) = 30;
  // The fifth argument travels in t0; its low byte, 0x44, is what gets stored.
  reg(R_T0) = 0x144;
  guest_regs.f[12] = 3.0f;
  run(gs::spawn_class1c_at_position_angles::address);
  EXPECT_EQ(psp_load_u16(OBJECT + 1124), 0x1111u);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x2222u);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 30u);
  EXPECT_EQ(psp_load_u8(OBJECT + 1120), 0x44u);
  EXPECT_EQ(psp_load_float(OBJECT + 60), 3.0f);
  EXPECT_EQ(made(), 4u);
  // Without an entity there is no area to test, so the position spawners must not call the check
  // at all.
  EXPECT_EQ(calls(eb::actor_id666_matches_record::address), 0u);
  // A full heap: nothing linked.
  heap_full = true;
  // a1 is a pointer for one of these and a plain value for the others, which does not matter here:
  // each leaves before using it when the factory returns 0.
  for (u32 fn : {static_cast<u32>(gs::spawn_class1c_at_position::address), static_cast<u32>(gs::spawn_class1c_with_point::address),
                 static_cast<u32>(gs::managed_object_spawn_class_c::address),
                 static_cast<u32>(gs::spawn_class1c_at_position_angles::address)}) {
    reg(R_A0) = POINT;
    reg(R_A1) = SECOND;
    run(fn);
  }
  EXPECT_EQ(made(), 4u);
}

// Each fake returns its own number. The hooks tail-call, so that number reaches v0 unchanged and
// names the routine chosen; the fakes also check that the arguments pass through.
TEST_F(Class1cTest, DrawHooksSendChainKindsToTheChainRoutines) {
  fake_fn(gs::class1c_queue_link_slots::address, [this] { EXPECT_EQ(reg(R_A0), OBJECT); reg(R_V0) = 1; });
  fake_fn(gs::class1c_queue_particle_slots::address, [this] { EXPECT_EQ(reg(R_A0), OBJECT); reg(R_V0) = 2; });
  fake_fn(gs::psp_func_09CA2870::address, [this] { EXPECT_EQ(reg(R_A1), SLOTS); reg(R_V0) = 3; });
  fake_fn(gs::class1c_particle_draw::address, [this] { EXPECT_EQ(reg(R_A1), SLOTS); reg(R_V0) = 4; });
  struct Case {
    u32 kind, draw, slot;
  };
  for (const Case& c : {Case{0, 1, 3}, Case{11, 1, 3}, Case{1, 2, 4}, Case{45, 2, 4}, Case{200, 2, 4}}) {
    psp_store_u8(OBJECT + 36, c.kind);
    reg(R_A0) = OBJECT;
    run(gs::class1c_draw::address);
    EXPECT_EQ(reg(R_V0), c.draw) << c.kind;
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOTS;
    run(gs::class1c_draw_slot::address);
    EXPECT_EQ(reg(R_V0), c.slot) << c.kind;
  }
}

// Adds what the set-up needs: an owner, marked state records, a slot allocator result, numbered
// random draws and a fake chain placement that records the part it was given.
class Class1cSetupTest : public Class1cTest {
 protected:
  void SetUp() override {
    Class1cTest::SetUp();
    // Each state record gets its own word, so state_word tells which one was copied into the
    // object: 0x5E98 for stopped, 0x5EA8 for set up.
    put_handler(0x09CF5E98, 0x5E98);
    put_handler(0x09CF5EA8, 0x5EA8);
    fake_fn(gs::managed_slot_set_owner::address, [] { psp_store_u32(guest_regs.r[R_A0] + 36, guest_regs.r[R_A1]); });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      // Numbered draws show that each part takes exactly one, in part order.
      reg(R_V0) = 0x100 + draws++;
    });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), ENTITY);
      EXPECT_EQ(reg(R_A1), 37u);
      reg(R_V0) = JOINT;
    });
    fake_fn(gs::psp_func_09CA4EC0::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(reg(R_A2), reg(R_A1) - 128);
      EXPECT_EQ(reg(R_A3), JOINT);
      EXPECT_EQ(reg(R_T0), OBJECT + 192);
      EXPECT_EQ(reg(R_T1), 0u);
      EXPECT_EQ(psp_load_float(reg(R_A1) + 16), 1.5f);  // the size before the step
      steps.push_back(reg(R_A1));
    });
    psp_store_u32(OBJECT + 12, ENTITY);
    // The top byte of the id, 0x1C, becomes the tag of the slot requests.
    psp_store_u32(OBJECT + 32, 0x1C000005);
    psp_store_float(OBJECT + 60, 1.5f);
    // A non-zero age, so that both clearing it and leaving it alone can be seen.
    psp_store_u16(OBJECT + 56, 40);
    slot_result = SLOTS;
    slot_stride = 48;
  }
  void setup(u32 kind) {
    psp_store_u8(OBJECT + 36, kind);
    // Wipes the state left by an earlier run, which could otherwise satisfy the check.
    put_handler(OBJECT + 76, 0);
    reg(R_A0) = OBJECT;
    run(gs::class1c_setup::address);
  }
  // Link records are 128 bytes each from +96, so part 2 is at +352. Eight of them end at +1120,
  // exactly where the owner kind byte lies.
  static u32 part(u32 i) { return OBJECT + 96 + 128 * i; }
  std::vector<u32> steps;
  u32 draws = 0;
};

TEST_F(Class1cSetupTest, KindZeroChainStartsOneFrameApart) {
  psp_store_u16(CLASS1C_RECORD_COUNTS, 8);
  setup(0);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x5EA8u);
  ASSERT_EQ(steps.size(), 8u);
  ASSERT_EQ(slot_requests().size(), 8u);
  for (u32 i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(steps[i], part(i));
    EXPECT_EQ(psp_load_u16(part(i)), i);
    // Frames run from 8 down to 1 and lives from -1 to -8; part 3 has 5 and -4. Both are stored as
    // 16 bits, hence the signed casts.
    EXPECT_EQ(static_cast<s16>(psp_load_u16(part(i) + 2)), static_cast<s16>(8 - i));
    EXPECT_EQ(static_cast<s16>(psp_load_u16(part(i) + 4)), -static_cast<s16>(i + 1));
    EXPECT_EQ(psp_load_u16(part(i) + 10), 0x100 + i);
    EXPECT_EQ(psp_load_u16(part(i) + 12), i == 0 ? 182u : 0u);
    // The growth is added after the placement call: part 7 ends at 1.5 + 0.2 * 7 = 2.9.
    EXPECT_FLOAT_EQ(psp_load_float(part(i) + 16), 1.5f + 0.2f * i);
    EXPECT_EQ(psp_load_float(part(i) + 48), 1.0f);
    EXPECT_EQ(psp_load_float(part(i) + 56), 1.0f);
    EXPECT_EQ(psp_load_u32(part(i) + 24), 0xFFFFFFFFu);
    EXPECT_EQ(psp_load_u32(part(i) + 20), SLOTS + 48 * i);
    EXPECT_EQ(psp_load_u8(SLOTS + 48 * i + 32), i);
    EXPECT_EQ(psp_load_u32(SLOTS + 48 * i + 4) & 4, 4u);
    EXPECT_EQ(psp_load_u32(SLOTS + 48 * i + 36), OBJECT);
    EXPECT_EQ(slot_requests()[i].tag, 0x1Cu);
    EXPECT_EQ(slot_requests()[i].table, 0u);
  }
}

TEST_F(Class1cSetupTest, KindElevenPartsAndStoppedOrEmptySetUps) {
  // The counts are 16-bit entries indexed by kind, so kind 11 is at byte 22.
  psp_store_u16(CLASS1C_RECORD_COUNTS + 22, 3);
  // No slot can be had: the set-up must skip the slot writes, store 0 in the part and still go on
  // to the remaining parts.
  slot_result = 0;
  // A stale frame count, which kind 11 must reset to 0 although it skips the placement.
  psp_store_u16(part(1) + 2, 0x7777);
  setup(11);
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(draws, 0u);
  EXPECT_EQ(psp_load_u16(part(1)), 1u);
  EXPECT_EQ(psp_load_u16(part(1) + 2), 0u);
  EXPECT_EQ(psp_load_float(part(2) + 16), 1.5f);
  EXPECT_EQ(psp_load_u32(part(2) + 20), 0u);
  // Only kind 0 writes the colour, so it stays 0 here.
  EXPECT_EQ(psp_load_u32(part(2) + 24), 0u);
  EXPECT_EQ(slot_requests().size(), 3u);
  // A stopped object: only the stopped record.
  psp_store_u32(OBJECT + 72, 0x3);
  // The flags differ from the later running case (0x1) only in the bit of value 2, the one that
  // stops the set-up. The age must then stay at 40.
  psp_store_u16(OBJECT + 56, 40);
  setup(11);
  EXPECT_EQ(state_word(OBJECT, 0), 0x5E98u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 40u);
  EXPECT_EQ(slot_requests().size(), 3u);
  // No parts: no slot, the next state all the same.
  psp_store_u32(OBJECT + 72, 0x1);
  psp_store_u16(CLASS1C_RECORD_COUNTS, 0);
  setup(0);
  // The request list is never emptied within this test, so 3 still means that no new slot was
  // asked for.
  EXPECT_EQ(slot_requests().size(), 3u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x5EA8u);
  // Other kinds go to the part set-up (with the game's tables: no placement, plain parts).
  psp_store_u32(0x09CFADA0 + 4 * (5 - 3), 0x09c9d1b8);
  // This table is indexed by the kind itself, whereas the one above starts at kind 3.
  psp_store_u32(0x09CFACE8 + 4 * 5, 0x09c9eff4);
  psp_store_u16(CLASS1C_RECORD_COUNTS + 10, 2);
  setup(5);
  // The three earlier requests plus one for each of the two parts.
  EXPECT_EQ(slot_requests().size(), 5u);
  EXPECT_EQ(psp_load_u8(OBJECT + 96 + 96), 1u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x5EA8u);
}

}  // namespace
