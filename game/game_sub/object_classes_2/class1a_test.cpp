// The class-0x1a marker: its spawner and set-up, when the update shows it and where, and the
// draw gates and matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the marker's guest functions one at a time against hand-built guest memory and checks the
// registers, object bytes and calls that result. The base fixture and the fakes stand in for the
// callees, so a test sets fields by raw byte offset, puts arguments in a0 and a1 and runs one
// entry by its address. The addresses here are separate blocks of guest memory for the object, its
// owner, the owner's target, the slot and the global records. Tests of the slot drawing use a
// derived fixture that also logs the order of the model calls.
constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D10000, TARGET = 0x08D11000, SLOT = 0x08D40000,
              GAME_STATE = 0x08D50000, TASK_RECORD = 0x08D60000, PLAYERS = 0x08D61000, PLAYER = 0x08D62000,
              MODEL = 0x08D63000, RENDER = 0x08D64000;

// Leaves the object in a state where an update shows the marker: owner, target and slot linked,
// the owner's flag set and the area test passing. Each test then breaks one condition at a time.
class Class1aTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // The two state records get different handler words, so a test can tell from the object's
    // state which record was copied into it.
    put_handler(CLASS1A_STATE_NO_SLOT, 0x3460);
    put_handler(CLASS1A_STATE_RUN, 0x3470);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09B22D70, TASK_RECORD);
    psp_store_u32(0x09A4F0C4, PLAYERS);
    psp_store_u32(0x089CBFFC, RENDER);
    // Both answers have bit 8 set and differ only in the low byte. A caller that tested the whole
    // register would take 0x100 for a yes, so this checks the mask with 0xFF.
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = in_area ? 0x101 : 0x100;
    });
    fake_fn(gs::managed_slot_set_owner::address, [] { psp_store_u32(guest_regs.r[R_A0] + 36, guest_regs.r[R_A1]); });
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, 0x08D65000);
    psp_store_u32(OBJECT + 68, SLOT);
    psp_store_u32(OWNER + 756, TARGET);
    psp_store_u32(OWNER + 4, 0x2);
    // Entry k holds 10 * (k + 1), so the height found in the slot tells which index was used: 60
    // means index 5.
    for (u32 k = 0; k < 6; ++k) psp_store_float(HEIGHTS + 4 * k, 10.0f * (k + 1));
    psp_store_float(TARGET + 512, 1.0f);
    psp_store_float(TARGET + 516, 2.0f);
    psp_store_float(TARGET + 520, 3.0f);
  }
  void update() {
    reg(R_A0) = OBJECT;
    run(gs::class1a_update::address);
  }
  bool in_area = true;
};

// Follows the spawner through its three ways out without an object (no owner, owner out of the
// area, no memory) and the one that links a marker.
TEST_F(Class1aTest, SpawnerMakesAMarkerForAnOwnerInTheArea) {
  u32 made = 0;
  fake_fn(gs::new_managed_class1a::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    ++made;
    reg(R_V0) = OBJECT;
  });
  fake_fn(gs::managed_object_init::address, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJECT); });
  psp_store_u32(OBJECT + 12, 0);
  // The task slot is read as 16 bits but kept in one byte, so 0x0207 must arrive as 7.
  psp_store_u16(OWNER + 486, 0x0207);
  // The manager's list starts with a last object and a count of 4. Appending must link both ways:
  // the new object's +4 names the old last one, whose +8 names the new object, which then becomes
  // the last.
  psp_store_u32(MANAGER + 0x19030, 0x08D70000);
  psp_store_u32(MANAGER + 0x19034, 4);
  for (u32 owner : {0u, OWNER}) {
    // With owner 0 the area test would pass, so only the null check can stop the spawn; with a
    // real owner only the area test can.
    in_area = owner == 0;  // an owner out of the area first: nothing
    reg(R_A0) = owner;
    run(gs::spawn_class1a_on_entity::address);
    EXPECT_EQ(made, 0u);
  }
  in_area = true;
  reg(R_A0) = OWNER;
  run(gs::spawn_class1a_on_entity::address);
  EXPECT_EQ(made, 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), OWNER);
  EXPECT_EQ(psp_load_u8(OBJECT + 64), 7u);
  EXPECT_EQ(psp_load_u32(OBJECT + 4), 0x08D70000u);
  EXPECT_EQ(psp_load_u32(0x08D70000 + 8), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 5u);
  // A full heap: nothing linked.
  fake_fn(gs::new_managed_class1a::address, [] { guest_regs.r[R_V0] = 0; });
  // The count stays at 5 and the init call count at 1, so a failed allocation must leave before
  // the object is initialised.
  reg(R_A0) = OWNER;
  run(gs::spawn_class1a_on_entity::address);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 5u);
  EXPECT_EQ(calls(gs::managed_object_init::address), 1u);
}

// Runs set-up twice on the same object, first with no slot to be had and then with one.
TEST_F(Class1aTest, SetupTakesOneSlotOrTheNoSlotRecord) {
  psp_store_u16(OBJECT + 56, 9);
  psp_store_u8(OBJECT + 41, 1);
  psp_store_u8(OBJECT + 42, 1);
  // A stale slot word must be overwritten with 0 even on failure, since update and draw take 0 to
  // mean no slot. The counter keeps its 9 because the failing path leaves before the resets.
  psp_store_u32(OBJECT + 68, 0x77);
  reg(R_A0) = OBJECT;
  run(gs::class1a_setup::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 68), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 65), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 9u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x3460u);
  slot_result = SLOT;
  reg(R_A0) = OBJECT;
  run(gs::class1a_setup::address);
  ASSERT_EQ(slot_requests().size(), 2u);
  EXPECT_EQ(slot_requests()[1].count, 1u);
  EXPECT_EQ(slot_requests()[1].tag, 26u);
  EXPECT_EQ(slot_requests()[1].table, 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 68), SLOT);
  EXPECT_EQ(psp_load_u8(OBJECT + 65), 1u);
  EXPECT_EQ(psp_load_u32(SLOT + 36), OBJECT);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 0u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x3470u);
}

// Checks the slot position against the target's position plus table height plus bob, first over
// the counter and then over the height index.
TEST_F(Class1aTest, UpdateShowsTheMarkerAboveTheTargetAndBobs) {
  struct Case {
    u16 counter;
    f32 bob;
  };
  // The counter after the update's step: 16 a quarter turn of the bob, 48 three quarters.
  for (const Case& c : {Case{15, 4.0f}, Case{47, -4.0f}, Case{63, 0.0f}, Case{0xFFFF, 0.0f}, Case{79, 4.0f}}) {
    SCOPED_TRACE(c.counter);
    psp_store_u16(OBJECT + 56, c.counter);
    // Bit 0 has nothing to do with showing and must survive, so the expected word is 0x11 and not
    // 0x10.
    psp_store_u32(OBJECT + 72, 0x1);
    update();
    EXPECT_EQ(psp_load_u16(OBJECT + 56), static_cast<u16>(c.counter + 1));
    EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x11u);
    EXPECT_EQ(psp_load_float(SLOT + 16), 1.0f);
    EXPECT_NEAR(psp_load_float(SLOT + 20), 2.0f + 10.0f + c.bob, 1e-4f);  // height index 0
    EXPECT_EQ(psp_load_float(SLOT + 24), 3.0f);
  }
  // Height index by the target's life state and bytes.
  struct Height {
    u8 life, a, kind;
    f32 height;
  };
  // Only life state 2 looks further: variant 3 or 2 takes index 5, another variant takes the kind,
  // so kind 3 reads 40. In life states 1 and 3 the index stays 0 whatever the other bytes hold.
  const Height heights[] = {{2, 3, 1, 60.0f}, {2, 2, 1, 60.0f}, {2, 1, 3, 40.0f}, {2, 0, 0, 10.0f}, {1, 3, 3, 10.0f}, {3, 0, 4, 10.0f}};
  for (const Height& h : heights) {
    SCOPED_TRACE(h.life * 100 + h.a * 10 + h.kind);
    psp_store_u16(OBJECT + 56, 63);  // 64 after the step: no bob
    psp_store_u8(TARGET + 489, h.life);
    psp_store_u8(TARGET + 1153, h.a);
    psp_store_u8(TARGET + 488, h.kind);
    update();
    EXPECT_NEAR(psp_load_float(SLOT + 20), 2.0f + h.height, 1e-4f);
  }
}

// Each case starts with the drawn bit set and must end with it clear and the slot's height still
// at its -1 mark. The counter tells how far the update got.
TEST_F(Class1aTest, UpdateHidesTheMarkerAndHoldsTheCounter) {
  struct Case {
    const char* why;
    u32 target, owner_flags;
    bool in_area;
    u8 life, b;
    u16 counter_after;
  };
  const Case cases[] = {
      {"no target", 0, 0x2, true, 0, 0, 5},
      {"owner bit clear", TARGET, 0x4, true, 0, 0, 5},
      {"out of the area", TARGET, 0x2, false, 0, 0, 5},
      {"hidden target", TARGET, 0x2, true, 2, 1, 6},  // counted, then hidden
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    psp_store_u16(OBJECT + 56, 5);
    psp_store_u32(OBJECT + 72, 0x11);
    psp_store_u32(OWNER + 756, c.target);
    psp_store_u32(OWNER + 4, c.owner_flags);
    in_area = c.in_area;
    psp_store_u8(TARGET + 489, c.life);
    psp_store_u8(TARGET + 1154, c.b);
    psp_store_float(SLOT + 20, -1.0f);
    update();
    EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x01u);
    EXPECT_EQ(psp_load_u16(OBJECT + 56), c.counter_after);
    EXPECT_EQ(psp_load_float(SLOT + 20), -1.0f);
  }
  // No slot (reached without the run state): nothing is written through address 0.
  psp_store_u32(OBJECT + 68, 0);
  psp_store_u32(OWNER + 756, TARGET);
  psp_store_u32(OWNER + 4, 0x2);
  psp_store_u8(TARGET + 489, 0);
  in_area = true;
  // The count of bad accesses is compared before and after, as a write through slot 0 would show
  // up there and not in any field.
  const u64 bad = psp_bad_access_count();
  update();
  EXPECT_EQ(psp_bad_access_count(), bad);
  // Nor is such a slot queued.
  fake_fn(eb::draw_list_insert::address, [] { ADD_FAILURE() << "a slot of 0 queued"; });
  reg(R_A0) = OBJECT;
  run(gs::class1a_draw::address);
}

// The slot is passed together with the address of its position at +16. The second run, with the
// slot word at 0, must leave the call count at 1.
TEST_F(Class1aTest, DrawQueuesTheSlotInLayerFive) {
  fake_fn(eb::draw_list_insert::address, [this] {
    EXPECT_EQ(reg(R_A0), RENDER);
    EXPECT_EQ(reg(R_A1), 5u);
    EXPECT_EQ(reg(R_A2), SLOT);
    EXPECT_EQ(reg(R_A3), SLOT + 16);
    EXPECT_EQ(reg(R_T0), 0u);
  });
  reg(R_A0) = OBJECT;
  run(gs::class1a_draw::address);
  EXPECT_EQ(calls(eb::draw_list_insert::address), 1u);
  psp_store_u32(OBJECT + 68, 0);
  reg(R_A0) = OBJECT;
  run(gs::class1a_draw::address);
  EXPECT_EQ(calls(eb::draw_list_insert::address), 1u);
}

// Adds fakes for the model calls and the player lookup. The log takes 1 for the matrix load, 2 for
// the draw and a packed colour for each colour call, so a single comparison checks both order and
// values.
class Class1aDrawSlotTest : public Class1aTest {
 protected:
  void SetUp() override {
    Class1aTest::SetUp();
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 3u);
      reg(R_V0) = PLAYER;
    });
    psp_store_u8(GAME_STATE + 40, 3);
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      // The matrix lies in the stack frame of the function under test, so it is copied here, while
      // the call is running.
      for (u32 k = 0; k < 16; ++k) matrix[k] = psp_load_float(reg(R_A0) + 4 * k);
      log.push_back(1);
    });
    fake_fn(eb::model_part_color_set::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 134u);
      log.push_back(reg(R_A2) << 16 | reg(R_A3) << 8 | reg(R_T0));
    });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0x08D65000u);
      EXPECT_EQ(reg(R_A3), 134u);
      log.push_back(2);
    });
    psp_store_float(SLOT + 16, 5.0f);
    psp_store_float(SLOT + 20, 6.0f);
    psp_store_float(SLOT + 24, 7.0f);
    psp_store_u8(OWNER + 664, 0x2);
  }
  // An empty log means that a gate stopped the drawing before its first model call.
  bool drawn() {
    log.clear();
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOT;
    run(gs::class1a_draw_slot::address);
    return !log.empty();
  }
  f32 matrix[16] = {};
  std::vector<u32> log;
};

// Red must be set before the draw and 253, 253, 254 put back after it. At a quarter turn the
// cosine is 0 and the sine 1, so only the -7 and 7 off the diagonal remain, beside the 7 for
// height and the slot position in the last row.
TEST_F(Class1aDrawSlotTest, DrawsRedTurningMarkerAtTheSlot) {
  psp_store_u16(OBJECT + 56, 64);  // 64 << 8 = a quarter turn
  ASSERT_TRUE(drawn());
  EXPECT_EQ(log, (std::vector<u32>{1, 0xFF0000, 2, 0xFDFDFE}));
  const f32 want[16] = {0, 0, -7, 0, 0, 7, 0, 0, 7, 0, 0, 0, 5, 6, 7, 1};
  for (u32 k = 0; k < 16; ++k) EXPECT_NEAR(matrix[k], want[k], 1e-5f) << k;
  // The counter is taken as signed here: 0xFF80 is -128 and gives -32768, half a turn, with cosine
  // -1.
  psp_store_u16(OBJECT + 56, 0xFF80);  // -128 << 8: half a turn back
  ASSERT_TRUE(drawn());
  EXPECT_NEAR(matrix[0], -7.0f, 1e-5f);
  EXPECT_NEAR(matrix[10], -7.0f, 1e-5f);
  EXPECT_NEAR(matrix[2], 0.0f, 1e-4f);
}

// The steps build on each other, since memory set for one check stays in place for the next.
TEST_F(Class1aDrawSlotTest, DrawGates) {
  EXPECT_TRUE(drawn());
  psp_store_u8(OWNER + 664, 0x4);
  EXPECT_TRUE(drawn());
  // 0x9 has neither of the bits in the mask 0x6, while 0x2 and 0x4 each pass alone.
  psp_store_u8(OWNER + 664, 0x9);
  EXPECT_FALSE(drawn());
  // The lobby draws without the owner, request and player tests.
  psp_store_u32(GAME_STATE + 0x6AF14, 0x1);
  psp_store_u8(PLAYER + 640, 1);
  psp_store_u8(TASK_RECORD + 31, 1);
  EXPECT_TRUE(drawn());
  EXPECT_EQ(psp_load_u8(TASK_RECORD + 31), 1u);
  // Another flag bit does not count as the lobby, so the gates apply again. The action byte is
  // made to pass, which leaves the pending request as the first gate to stop the draw.
  psp_store_u32(GAME_STATE + 0x6AF14, 0x2);
  psp_store_u8(OWNER + 664, 0x2);
  // A hide request skips exactly one draw and is cleared by it.
  EXPECT_FALSE(drawn());
  EXPECT_EQ(psp_load_u8(TASK_RECORD + 31), 0u);
  EXPECT_FALSE(drawn());  // the local player in state 1
  psp_store_u8(PLAYER + 640, 2);
  EXPECT_TRUE(drawn());
  // The target test comes before the lobby test, so a marker without a target stays hidden even
  // there.
  psp_store_u32(OWNER + 756, 0);
  psp_store_u32(GAME_STATE + 0x6AF14, 0x1);
  EXPECT_FALSE(drawn());
}

TEST_F(Class1aTest, DestroyRestoresTheTable) {
  u32 deletes = 0;
  fake_fn(gs::managed_object_destruct::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(reg(R_A1), 0u);
    // The class's own table must be back in the object's first word by the time the base
    // destructor runs.
    EXPECT_EQ(psp_load_u32(OBJECT), 0x089BDF80u);
  });
  fake_fn(gs::managed_object_delete::address, [&] { ++deletes; });
  // One delete is expected over three flags, so being non-zero is not enough to free the object: 1
  // and 0x8000 cannot both do it.
  for (u32 flag : {1u, 0u, 0x8000u}) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = flag;
    run(gs::class1a_destroy::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
  }
  EXPECT_EQ(deletes, 1u);
  reg(R_A0) = 0;
  run(gs::class1a_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
