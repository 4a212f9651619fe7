// The class-0x11 effect's spawners, callback forwarders, start, draw walk entry and kill.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D10000, POSITION = 0x08D20000, SLOTS = 0x08D40000,
              RENDER_SYSTEM = 0x08D60000, VTABLE = 0x08D70000;

// Five records of 64 bytes fill +96 to +415, so record 4 ends where the owner's motion halfword
// (+416) begins. The first word of a record is the address of its slot.
u32 record(u32 i) { return OBJECT + 96 + 64 * i; }
// Slots lie 48 bytes apart, with their flag word at +4 and their position at +16.
u32 slot(u32 i) { return SLOTS + 48 * i; }

// Drives the real spawners through guest registers and memory while the engine calls beneath them
// are faked. The fakes check their arguments and leave traces in the fixture's members, which
// start fresh for each test.
class Class11Test : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x089CBFFC, RENDER_SYSTEM);
    // create_class11 runs for real on a faked factory
    fake_fn(gs::new_managed_class11::address, [this] { reg(R_V0) = heap_full ? 0 : OBJECT; });
    // Reached once the factory has returned an object, so an empty list proves that creation
    // stopped earlier.
    fake_fn(gs::managed_object_init::address, [this] {
      created.push_back({0, 0});
    });
    // The refusal is 0x100, not 0: the spawner tests the low byte of the result, and a full-word
    // test would wrongly let this entity through.
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = in_area ? 1 : 0x100;
    });
    // Writes the first float of the position alone; 77 then shows that the joint's position landed
    // in the object.
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), OBJECT + 16);
      joint = reg(R_A2);
      psp_store_float(reg(R_A1), 77.0f);
    });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      ++placed;  // class11_place_at_owner_joint runs for real
      reg(R_V0) = 0x08D30000;
    });
    // Four distinct values, 1 to 4, so that a dropped or swapped word of the 16-byte copy shows
    // up.
    for (u32 k = 0; k < 4; ++k) psp_store_float(POSITION + 4 * k, 1.0f + static_cast<f32>(k));
    psp_store_u16(OWNER + 804, 1234);
    psp_store_u8(OWNER + 488, 53);
  }
  void at_joint(u32 variant, u32 param) {
    reg(R_A0) = OWNER;
    // The high half is set to show where the joint is narrowed: the position call gets the full
    // word, the object's halfword at +58 keeps 0x0012.
    reg(R_A1) = 0xFFFF0012;  // joint 18
    reg(R_A2) = variant;
    reg(R_A3) = param;
    run(gs::spawn_class11_at_joint::address);
  }
  struct Create {
    u32 variant, joint;
  };
  std::vector<Create> created;
  bool heap_full = false, in_area = true;
  u32 joint = 0, placed = 0;
};

TEST_F(Class11Test, AtJointSizeByVariant) {
  struct Case {
    u32 variant, param;
    f32 size;
    u32 param_byte;
  };
  // The size is chosen from the parameter's low 16 bits but the stored byte is its low 8. So
  // 0x10000 counts as 0 and gives 1.0, while 0x101 is neither 0 nor 1 and gives 0.5 although the
  // byte stored is 1. Variant 0x107 is narrowed to 7. That row must stay last, because the checks
  // after the loop read what it left.
  const Case cases[] = {{1, 0x10000, 1.0f, 0}, {1, 0x101, 0.5f, 1}, {2, 1, 1.5f, 1}, {2, 0, 1.0f, 0},
                        {5, 1, 1.0f, 1},     {0x107, 9, 0.3f, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant * 0x100000 + c.param);
    placed = 0;
    // A size no case expects, so a value left by the previous case cannot pass for a fresh store.
    psp_store_float(OBJECT + 60, -1.0f);
    at_joint(c.variant, c.param);
    EXPECT_EQ(psp_load_u8(OBJECT + 36), c.variant & 0xFF);
    EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x0012u);
    EXPECT_EQ(joint, 0xFFFF0012u);
    // Variant 7 is placed again from the owner's joint after the joint position was fetched, so 77
    // is not expected there.
    if ((c.variant & 0xFF) != 7) {
      EXPECT_EQ(psp_load_float(OBJECT + 16), 77.0f);
    }
    EXPECT_EQ(psp_load_u32(OBJECT + 12), OWNER);
    EXPECT_EQ(psp_load_u8(OBJECT + 41), c.param_byte);
    EXPECT_EQ(psp_load_float(OBJECT + 60), c.size);
    EXPECT_EQ(placed, (c.variant & 0xFF) == 7 ? 1u : 0u);
  }
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 7u);
  EXPECT_EQ(psp_load_u16(OBJECT + 416), 1234u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 53u);
}

TEST_F(Class11Test, AtJointNeedsAnEntityOfThisAreaAndRoom) {
  // A null entity must leave before the area check, whose fake would fail on any address but the
  // owner's.
  reg(R_A0) = 0;
  run(gs::spawn_class11_at_joint::address);
  in_area = false;
  at_joint(1, 0);
  EXPECT_TRUE(created.empty());
  in_area = true;
  heap_full = true;
  at_joint(1, 0);
  EXPECT_TRUE(created.empty());
  // With no object returned, neither the owner store nor the joint lookup may happen.
  EXPECT_EQ(psp_load_u32(OBJECT + 12), 0u);
  EXPECT_EQ(joint, 0u);
}

TEST_F(Class11Test, PositionSpawners) {
  struct Case {
    u32 spawner, a1, a2, a3, t0;
    u32 variant, joint, age, param, kind, colour;
    f32 size;
  };
  // The same registers mean different things per spawner: a1 is the age for the counted one, the
  // joint for the next and the variant for the other three. The counted spawner fixes variant 3
  // and size 1.0, so it must ignore the 2.5 in f12.
  const Case cases[] = {
      {gs::spawn_class11_counted_at_position::address, 0x1234, 0x8001, 4, 9, 3, 0x8001, 0x1234, 4, 9, 0, 1.0f},
      {gs::spawn_class11_at_position::address, 0x8002, 12, 1, 0, 12, 0x8002, 0, 0, 0, 1, 2.5f},
      {gs::spawn_class11_at_position_b::address, 14, 6, 0, 0, 14, 0, 0, 0, 6, 0, 2.5f},
      {gs::spawn_class11_at_position_c::address, 15, 7, 0x4000, 1, 15, 0x4000, 0, 0, 7, 1, 2.5f},
      {gs::spawn_class11_at_position_d::address, 16, 8, 3, 0, 16, 0, 0, 3, 8, 0, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spawner);
    // Fields a spawner does not set are expected to be 0, so the previous case has to be wiped.
    for (u32 a = OBJECT; a < OBJECT + 448; a += 4) psp_store_u32(a, 0);
    // A non-zero owner makes the spawner's clearing of that word visible.
    psp_store_u32(OBJECT + 12, 0xDEAD);
    reg(R_A0) = POSITION;
    reg(R_A1) = c.a1;
    reg(R_A2) = c.a2;
    reg(R_A3) = c.a3;
    reg(R_T0) = c.t0;
    guest_regs.f[12] = 2.5f;
    run(c.spawner);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(psp_load_u8(OBJECT + 36), c.variant);
    EXPECT_EQ(psp_load_u16(OBJECT + 58), c.joint);
    EXPECT_EQ(psp_load_u16(OBJECT + 56), c.age);
    EXPECT_EQ(psp_load_u8(OBJECT + 41), c.param);
    EXPECT_EQ(psp_load_u8(OBJECT + 43), c.kind);
    EXPECT_EQ(psp_load_u8(OBJECT + 418), c.colour);
    EXPECT_EQ(psp_load_float(OBJECT + 60), c.size);
    EXPECT_EQ(psp_load_u32(OBJECT + 12), 0u);
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_float(OBJECT + 16 + 4 * k), 1.0f + static_cast<f32>(k));
  }
  heap_full = true;
  for (const Case& c : cases) {
    reg(R_A0) = POSITION;
    run(c.spawner);
    // The failed creation's 0 must come back as the result, since callers tell failure by it.
    EXPECT_EQ(reg(R_V0), 0u);
  }
}

TEST_F(Class11Test, CallbackForwarders) {
  std::vector<u32> calls;
  u32 arg = 0;
  fake_fn(eb::member_function_pointer_call::address, [&] {
    // t9 carries the address of the handler inside the object, which tells the two callbacks
    // apart.
    calls.push_back(reg(R_T9));
    EXPECT_EQ(reg(R_A0), OBJECT);
    arg = reg(R_A1);
  });
  reg(R_A0) = OBJECT;
  run(gs::class11_invoke_callback_a::address);
  reg(R_A0) = OBJECT;
  run(gs::class11_invoke_callback_b::address);
  // Both handlers are still empty here, and an empty one must be skipped without a call.
  EXPECT_TRUE(calls.empty());
  put_handler(OBJECT + 420, 0x100);
  put_handler(OBJECT + 432, 0x200);
  reg(R_A0) = OBJECT;
  reg(R_A1) = 0xABCD;
  run(gs::class11_invoke_callback_a::address);
  EXPECT_EQ(arg, 0xABCDu);
  reg(R_A0) = OBJECT;
  run(gs::class11_invoke_callback_b::address);
  EXPECT_EQ(calls, (std::vector<u32>{OBJECT + 420, OBJECT + 432}));
  // Forwarding leaves the handler installed, so it can fire again.
  EXPECT_EQ(psp_load_u32(OBJECT + 420), 0x100u);
}

TEST_F(Class11Test, StartByVariant) {
  u32 pieces = 0, setups = 0, virtual_start = 0;
  put_handler(0x09CEDA98, 0x900);  // class11_pieces_init runs for real and installs it
  // the common set-up runs for real: its first update counts it
  fake_fn(gs::class11_update::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    ++setups;
  });
  // A constant draw keeps the real set-up code repeatable.
  fake_fn(eb::random16::address, [] { guest_regs.r[R_V0] = 0; });
  fake_fn(0x08E00000, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    ++virtual_start;
  });
  psp_store_u32(OBJECT, VTABLE);
  psp_store_u32(VTABLE + 36, 0x08E00000);
  // 33 and 35 sit on either side of 34 to prove an exact match; together with 0 they make the
  // three common set-ups.
  for (u32 v : {34u, 8u, 0u, 33u, 35u}) {
    psp_store_u8(OBJECT + 36, v);
    reg(R_A0) = OBJECT;
    run(gs::class11_start::address);
    if (v == 34) pieces += state_word(OBJECT, 0) == 0x900 ? 1 : 0;
  }
  EXPECT_EQ(pieces, 1u);
  EXPECT_EQ(virtual_start, 1u);
  EXPECT_EQ(setups, 3u);
}

TEST_F(Class11Test, DrawQueuesAndKillFrees) {
  std::vector<u32> queued, freed;
  u32 killed = 0;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
    EXPECT_EQ(reg(R_A1), 7u);
    EXPECT_EQ(reg(R_A3), reg(R_A2) + 16);
    EXPECT_EQ(reg(R_T0), 0u);
    queued.push_back(reg(R_A2));
  });
  fake_fn(gs::managed_slots_free::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    EXPECT_EQ(reg(R_A2), 1u);
    freed.push_back(reg(R_A1));
  });
  fake_fn(gs::managed_object_kill::address, [&] { killed = reg(R_A0); });
  for (u32 i = 0; i < 5; ++i) psp_store_u32(record(i), slot(i));
  // An empty record in the middle must be stepped over, not end the walk.
  psp_store_u32(record(1), 0);
  // Flags 7 and 3 differ in the bit of value 4: slot 2 is left out of drawing but still freed,
  // slot 3 is drawn.
  psp_store_u32(slot(2) + 4, 7);
  psp_store_u32(slot(3) + 4, 3);
  struct Case {
    u32 variant, param;
    u16 count;
    std::vector<u32> queued, freed;
  };
  // Drawing takes its count from the table, read as signed, so 0xFFFF is -1 and draws nothing.
  // Killing does the same except for variant 3, which uses the byte at +41: with 3 there and 5 in
  // the table, records 0, 3 and 4 are drawn but just records 0 to 2 are freed. Both counts are cut
  // to five.
  const Case cases[] = {
      {5, 0, 4, {slot(0), slot(3)}, {slot(0), slot(2), slot(3)}},
      {5, 0, 0, {}, {}},
      {5, 0, 0xFFFF, {}, {}},
      {3, 0, 2, {slot(0)}, {slot(0)}},                 // kill: +41 = 0 counts as 1
      {3, 3, 5, {slot(0), slot(3), slot(4)}, {slot(0), slot(2)}},
      {5, 0, 9, {slot(0), slot(3), slot(4)}, {slot(0), slot(2), slot(3), slot(4)}},  // cut to five
      {3, 200, 5, {slot(0), slot(3), slot(4)}, {slot(0), slot(2), slot(3), slot(4)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant * 100 + c.count);
    queued.clear();
    freed.clear();
    killed = 0;
    psp_store_u8(OBJECT + 36, c.variant);
    psp_store_u8(OBJECT + 41, c.param);
    psp_store_u16(CLASS11_COUNTS + 2 * c.variant, c.count);
    reg(R_A0) = OBJECT;
    run(gs::class11_draw::address);
    EXPECT_EQ(queued, c.queued);
    reg(R_A0) = OBJECT;
    run(gs::class11_kill::address);
    EXPECT_EQ(freed, c.freed);
    // The base kill must run even when no slot was freed, as with counts 0 and 0xFFFF.
    EXPECT_EQ(killed, OBJECT);
  }
}

}  // namespace
