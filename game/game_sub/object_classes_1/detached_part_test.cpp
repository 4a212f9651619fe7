// The detached part (class 0x09): spawners, set-up, update, floor placement, area requests and
// the two deleting destructors.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Drives the detached part's routines on hand-built guest memory, from spawning and set-up through
// the updates to its end. The fixture's fakes stand for the heap, the joint lookup, the floor
// probe and the area points; they record what they are given and answer with values the tests
// steer through members. The state byte at +102 ties the update tests together: 0 is held, 1 lying
// and 2 spent. A test usually shapes a part with make_part, runs update and reads the part, its
// slot and the recorded calls.
constexpr u32 PART = 0x08D00000, OLD_TAIL = 0x08D01000, OWNER = 0x08D10000, JOINT = 0x08D20000, POINT = 0x08D20100,
              WORLD = 0x08D30000, STATUS = 0x08D30200, SELECTOR_RECORD = 0x08D30400, SLOT = 0x08D40000,
              GAME_STATE = 0x08D50000;
constexpr u32 AREA = 12, KIND = 20;
// Kind records are 52 bytes each and start at kind 1, so kind 20 is 19 records in, 988 bytes past
// the table's start.
constexpr u32 KIND_RECORD = 0x09CD8FB0 + 52 * (KIND - 1);

void put4(u32 at, f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, w);
}

class DetachedPartTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A62C7C, WORLD);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u16(GAME_STATE + 0x6AF0E, AREA);
    psp_store_u32(0x09D1A060, COLLISION_MAP);
    // The old tail of the object list; a spawn has to link the new part behind it and become the
    // tail itself.
    psp_store_u32(MANAGER + 0x19030, OLD_TAIL);
    psp_store_u8(OWNER + 488, KIND);
    psp_store_u16(OWNER + 666, AREA);
    // A full heap is played by returning 0 in place of the part.
    fake_fn(gs::new_managed_class09::address, [this] { reg(R_V0) = heap_full ? 0 : PART; });
    fake_fn(gs::managed_object_init::address, [] {});
    fake_fn(eb::placement_find_for_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), WORLD);
      EXPECT_EQ(reg(R_A1), OWNER);
      reg(R_V0) = has_status ? STATUS : 0;
    });
    // Wider than a byte on purpose: the joint lookups and the part's +98 are expected to see only
    // 0xFE.
    fake_fn(game::game_task::actor_kind_anchor_joint::address, [] { kit::reg(R_V0) = 0x1FE; });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      joints.push_back(reg(R_A1));
      reg(R_V0) = JOINT;
    });
    fake_fn(gs::managed_slot_set_owner::address, [this] { owners.push_back({reg(R_A0), reg(R_A1)}); });
    fake_fn(gs::collision_floor_height_below::address, [this] {
      EXPECT_EQ(reg(R_A0), COLLISION_MAP);
      // Only the height of the probed point is kept. The floor is reported at 7 in f0, so each
      // resting height below is 7 plus a lift.
      probes.push_back(psp_load_float(reg(R_A1) + 4));
      guest_regs.f[0] = 7.0f;
    });
    fake_fn(eb::area_point_add::address, [this] {
      EXPECT_EQ(reg(R_A0), WORLD);
      // Only the request's address is kept, and the tests read its fields from guest memory after
      // the run; the point's floats are copied at the call.
      request = reg(R_A1);
      for (u32 k = 0; k < 4; ++k) request_point[k] = psp_load_float(reg(R_A2) + 4 * k);
      // The returned record number ends up in the part's byte +43; 0xFFFFFFFF means that none was
      // free.
      reg(R_V0) = next_record;
    });
    fake_fn(eb::area_point_remove::address, [this] { removed.push_back(reg(R_A1)); });
    fake_fn(eb::area_point_set_position::address, [this] {
      EXPECT_EQ(reg(R_A0), WORLD);
      moved.push_back(reg(R_A1));
      for (u32 k = 0; k < 4; ++k) moved_point[k] = psp_load_float(reg(R_A2) + 4 * k);
    });
    // The uses left on the record: the part stays lying while this is above 0 and is spent at 0.
    fake_fn(eb::area_manager_get::address, [this] { reg(R_V0) = remaining; });
    // Four distinct handler words, so that state_word tells which state was entered: 0x100 for a
    // failed set-up, 0x200 for a finished one, 0x300 and 0x400 for the two ways an update ends the
    // part.
    put_handler(0x09CE9AD8, 0x100);
    put_handler(0x09CE9AE8, 0x200);
    put_handler(0x09CE9AF8, 0x300);
    put_handler(0x09CE9B08, 0x400);
  }
  // A part in its running state, held by OWNER.
  void make_part(u32 state, u32 follow, u32 hold) {
    // The timer (+56), the yaw (+58), the count at spawn (+103) and the owner's kind are not reset
    // here, so they carry over from earlier steps of the same test.
    psp_store_u32(PART + 12, OWNER);
    psp_store_u8(PART + 102, state);
    psp_store_u8(PART + 104, follow);
    psp_store_u16(PART + 96, hold);
    psp_store_u16(PART + 100, AREA);
    // 255 marks a part that has no area record.
    psp_store_u8(PART + 43, 255);
    psp_store_u32(PART + 68, SLOT);
    psp_store_u32(PART + 72, 0x01);
    put4(PART + 16, 100, 50, 200, 0);
  }
  void update() {
    reg(R_A0) = PART;
    run(gs::detached_part_update::address);
  }
  bool heap_full = false, has_status = false;
  u32 next_record = 3, remaining = 1, request = 0;
  f32 request_point[4] = {}, moved_point[4] = {};
  std::vector<u32> joints, removed, moved;
  std::vector<f32> probes;
  std::vector<std::vector<u32>> owners;
};

TEST_F(DetachedPartTest, SpawnAtJoint) {
  // The joint: position (10, 20, 30), third axis along +z: yaw 0x0001.
  put4(JOINT + 32, 0, 0, 1, 0);
  put4(JOINT + 48, 10, 20, 30, 1);
  has_status = true;
  psp_store_u8(STATUS + 4, 0xFE);
  psp_store_u32(PART + 28, 0xDEADBEEF);  // only x, y and z come from the joint
  reg(R_A0) = OWNER;
  // The arguments carry bits above the width of their fields: 0x101 is stored as the byte 1,
  // 0x10054 as the halfword 0x54 and 0x207 as the byte 7.
  reg(R_A1) = 0x101;
  reg(R_A2) = 0x10054;
  reg(R_A3) = 0x207;
  run(gs::spawn_class09_at_entity_joint::address);
  EXPECT_EQ(psp_load_u32(PART + 12), OWNER);
  EXPECT_EQ(psp_load_u32(PART + 72) & 0x04, 0x04u);
  EXPECT_EQ(psp_load_u16(PART + 100), AREA);
  EXPECT_EQ(psp_load_u8(PART + 104), 1u);
  EXPECT_EQ(psp_load_u16(PART + 96), 0x54u);
  EXPECT_EQ(psp_load_u8(PART + 43), 255u);
  EXPECT_EQ(psp_load_u16(PART + 98), 0xFEu);
  EXPECT_EQ(psp_load_u8(PART + 105), 7u);
  // The count from the status record at spawn time, which later updates compare with the current
  // one.
  EXPECT_EQ(psp_load_u8(PART + 103), 0xFEu);
  EXPECT_EQ(psp_load_float(PART + 16), 10.0f);
  EXPECT_EQ(psp_load_float(PART + 24), 30.0f);
  EXPECT_EQ(psp_load_u32(PART + 28), 0xDEADBEEFu);
  EXPECT_EQ(psp_load_u16(PART + 58), 0x0001u);
  EXPECT_EQ(joints, (std::vector<u32>{0xFE, 0xFE}));
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), PART);
  // Both ends of the link are checked: the manager's tail and the old tail's next pointer.
  EXPECT_EQ(psp_load_u32(OLD_TAIL + 8), PART);
  // Along +x: 0x4000; no status record: +103 is left as the zero fill.
  put4(JOINT + 32, 1, 0, 0, 0);
  psp_store_u8(PART + 103, 0);
  has_status = false;
  reg(R_A0) = OWNER;
  run(gs::spawn_class09_at_entity_joint::address);
  EXPECT_EQ(psp_load_u16(PART + 58), 0x4000u);
  EXPECT_EQ(psp_load_u8(PART + 103), 0u);
  // Back along -x and -z: three eighths of a turn, plus the quarter.
  put4(JOINT + 32, -1, 0, -1, 0);
  reg(R_A0) = OWNER;
  run(gs::spawn_class09_at_entity_joint::address);
  EXPECT_EQ(psp_load_u16(PART + 58), 0xA000u);
  // No entity, or a full heap: nothing.
  psp_store_u32(MANAGER + 0x19034, 0);
  // The missing entity is tried while the heap still has room, so the two refusals are tested
  // apart.
  reg(R_A0) = 0;
  run(gs::spawn_class09_at_entity_joint::address);
  heap_full = true;
  reg(R_A0) = OWNER;
  run(gs::spawn_class09_at_entity_joint::address);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 0u);
}

TEST_F(DetachedPartTest, SpawnAtPosition) {
  // The point's w of 9 must not reach the part: this spawner stores 0 there, while the joint
  // spawner leaves the part's w as it was.
  put4(POINT, 1, 2, 3, 9);
  reg(R_A0) = OWNER;
  reg(R_A1) = 0x30005;
  reg(R_A2) = POINT;
  reg(R_A3) = 0xC000;
  reg(R_T0) = 0;
  reg(R_T1) = 84;
  reg(R_T2) = 3;
  psp_store_u32(PART + 12, 0);
  // The fields expected to be 0 are filled with other values first, so the checks prove that the
  // spawner writes them.
  psp_store_u8(PART + 104, 0xEE);
  psp_store_u16(PART + 58, 0x7777);
  psp_store_u32(PART + 28, 0xEEEEEEEE);
  run(gs::spawn_class09_at_position::address);
  EXPECT_EQ(psp_load_u32(PART + 12), OWNER);
  // The low half of 0x30005, and not the current area, which is 12.
  EXPECT_EQ(psp_load_u16(PART + 100), 5u);
  EXPECT_EQ(psp_load_u8(PART + 104), 0u);
  EXPECT_EQ(psp_load_u16(PART + 96), 84u);
  EXPECT_EQ(psp_load_u8(PART + 105), 3u);
  EXPECT_EQ(psp_load_u16(PART + 98), 0xFEu);
  EXPECT_EQ(psp_load_u16(PART + 58), 0u);
  const f32 want[4] = {1, 2, 3, 0};
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_float(PART + 16 + 4 * k), want[k]);
  EXPECT_EQ(psp_load_u8(PART + 43), 255u);
  EXPECT_EQ(psp_load_u32(PART + 72) & 0x04, 0x04u);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), PART);
}

TEST_F(DetachedPartTest, Setup) {
  constexpr u32 HOOK = 0x09CF0000, VTABLE = 0x08DF0000;
  fake_fn(HOOK, [] { EXPECT_EQ(kit::reg(R_A0), PART); });
  psp_store_u32(PART, VTABLE);
  psp_store_u32(VTABLE + 32, HOOK);
  psp_store_u32(PART + 32, 0x09000007);
  // A non-zero timer shows the difference between the outcomes: a finished set-up clears it, a
  // failed one leaves the 9.
  psp_store_u16(PART + 56, 9);
  for (u32 table_a = 0; table_a < 2; ++table_a) {
    SCOPED_TRACE(table_a);
    // Flag 0x04, which both spawners set, selects slot table 1; without it the slot comes from
    // table 0.
    psp_store_u32(PART + 72, table_a != 0 ? 0x05 : 0x01);
    call_log.clear();
    slot_result = SLOT;
    reg(R_A0) = PART;
    run(gs::detached_part_setup::address);
    ASSERT_EQ(slot_requests().size(), 1u);
    EXPECT_EQ(slot_requests()[0].count, 1u);
    EXPECT_EQ(slot_requests()[0].tag, 9u);
    EXPECT_EQ(slot_requests()[0].table, table_a != 0 ? 1u : 0u);
    EXPECT_EQ(psp_load_u32(PART + 68), SLOT);
    EXPECT_EQ(psp_load_u8(PART + 65), 1u);
    EXPECT_EQ(psp_load_u16(PART + 56), 0u);
    EXPECT_EQ(state_word(PART, 0), 0x200u);
  }
  // The owners list is not cleared between the passes, so one entry from each is expected.
  EXPECT_EQ(owners, (std::vector<std::vector<u32>>{{SLOT, PART}, {SLOT, PART}}));
  EXPECT_EQ(calls(HOOK), 2u);
  // No slot: the state that ends it, nothing else.
  psp_store_u8(PART + 65, 0);
  psp_store_u16(PART + 56, 9);
  slot_result = 0;
  reg(R_A0) = PART;
  run(gs::detached_part_setup::address);
  EXPECT_EQ(psp_load_u32(PART + 68), 0u);
  EXPECT_EQ(psp_load_u8(PART + 65), 0u);
  EXPECT_EQ(psp_load_u16(PART + 56), 9u);
  EXPECT_EQ(state_word(PART, 0), 0x100u);
  // Still two: a set-up that gets no slot does not reach the hook.
  EXPECT_EQ(calls(HOOK), 2u);
}

TEST_F(DetachedPartTest, Destructors) {
  std::vector<u32> destructed, deleted;
  // Records the vtable word the part holds when the base destructor runs, which shows that each
  // destructor has put its own vtable in place by then.
  fake_fn(gs::managed_object_destruct::address, [&] { destructed.push_back(psp_load_u32(reg(R_A0))); });
  fake_fn(gs::managed_object_delete::address, [&] { deleted.push_back(reg(R_A0)); });
  reg(R_A0) = PART;
  reg(R_A1) = 1;
  run(gs::detached_part_destruct::address);
  EXPECT_EQ(reg(R_V0), PART);
  reg(R_A0) = PART;
  reg(R_A1) = 0;
  run(gs::particle_effect_destruct::address);
  EXPECT_EQ(destructed, (std::vector<u32>{0x089BDCD8, 0x089BDCB0}));
  // Only the first call, with 1 in a1, frees the part; with 0 it is destructed but not deleted.
  EXPECT_EQ(deleted, std::vector<u32>{PART});
  // A null part is accepted and handed back as 0.
  reg(R_A0) = 0;
  run(gs::particle_effect_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(DetachedPartTest, HeldThenDropped) {
  // Hold time 84: the 42nd update (timer 84) still holds, the 43rd (86) drops.
  psp_store_u32(WORLD + 76, SELECTOR_RECORD);  // the drop's area request reads its selector
  make_part(0, 0, 84);
  put4(JOINT + 48, 1, 2, 3, 1);
  for (u32 n = 0; n < 42; ++n) update();
  // The timer goes up by 2 an update, so 42 updates give 84, which equals the hold time and does
  // not yet exceed it.
  EXPECT_EQ(psp_load_u16(PART + 56), 84u);
  EXPECT_EQ(psp_load_u8(PART + 102), 0u);
  EXPECT_TRUE(probes.empty());
  // The update has added flag 0x10 to the 0x01 from make_part.
  EXPECT_EQ(psp_load_u32(PART + 72), 0x11u);
  EXPECT_EQ(psp_load_float(SLOT + 16), 100.0f);
  update();
  EXPECT_EQ(psp_load_u8(PART + 102), 1u);
  EXPECT_EQ(psp_load_u8(PART + 43), 3u);
  EXPECT_EQ(psp_load_float(PART + 16), 1.0f);  // the joint's position, then the floor
  // The floor is probed from 100 above the part: the joint's y of 2 gives 102.
  EXPECT_EQ(probes, std::vector<f32>{102.0f});
  EXPECT_EQ(psp_load_float(PART + 20), 7.0f + 30.0f);
  EXPECT_EQ(psp_load_float(SLOT + 20), 37.0f);
  // The area request: the kind record's entry for the selector and its count.
  psp_store_u16(KIND_RECORD + 14 + 2 * 4, 0x1234);
  psp_store_u8(KIND_RECORD + 43, 9);
  psp_store_u8(SELECTOR_RECORD + 68, 4);
  make_part(0, 0, 0);
  psp_store_u8(PART + 43, 3);  // a record from before
  next_record = 0xFFFFFFFF;
  update();  // hold time 0: drops at once; all records taken: spent
  EXPECT_EQ(psp_load_u8(PART + 102), 2u);
  EXPECT_EQ(psp_load_u8(PART + 43), 255u);
  // The z from make_part, not the joint's 3.
  EXPECT_EQ(psp_load_float(request + 12), 200.0f);
  EXPECT_EQ(psp_load_u16(request + 16), 0x1234u);
  EXPECT_EQ(psp_load_u16(request + 18), 9u);
  EXPECT_EQ(psp_load_u16(request + 20), 2u);
  EXPECT_EQ(psp_load_u16(request + 24), AREA);
  EXPECT_EQ(psp_load_u8(request + 26), 1u);
  EXPECT_EQ(psp_load_u16(request + 28), 0u);
  // This flag overrides the selector record, which still says 4: the value now comes from entry 6,
  // at +26.
  psp_store_u32(WORLD + 40, 0x400000);  // the fixed selector 6
  psp_store_u16(KIND_RECORD + 14 + 2 * 6, 0x5678);
  make_part(0, 0, 0);
  update();
  EXPECT_EQ(psp_load_u16(request + 16), 0x5678u);
}

TEST_F(DetachedPartTest, FollowingAndLying) {
  make_part(0, 1, 1000);
  // While the owner is followed, all four floats of its position are taken over, w included, and
  // the low 16 bits of its angle word become the yaw.
  put4(OWNER + 512, 5, 6, 7, 8);
  psp_store_u32(OWNER + 500, 0x12345);
  update();
  const f32 want[4] = {5, 6, 7, 8};
  for (u32 k = 0; k < 4; ++k) {
    EXPECT_EQ(psp_load_float(PART + 16 + 4 * k), want[k]);
    EXPECT_EQ(psp_load_float(SLOT + 16 + 4 * k), want[k]);
  }
  EXPECT_EQ(psp_load_u16(PART + 58), 0x2345u);
  // Lying with a record: it follows the request point until the record's count is used up.
  make_part(1, 0, 0);
  psp_store_u8(PART + 43, 4);
  // With uses left the record is moved along and the part stays lying.
  remaining = 2;
  update();
  EXPECT_EQ(moved, std::vector<u32>{4});
  // The record is moved to the part's own point (it does not follow).
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(moved_point[k], psp_load_float(PART + 16 + 4 * k)) << k;
  EXPECT_EQ(moved_point[0], 100.0f);
  EXPECT_EQ(moved_point[2], 200.0f);
  EXPECT_EQ(psp_load_u8(PART + 102), 1u);
  EXPECT_TRUE(removed.empty());
  remaining = 0;
  update();
  EXPECT_EQ(psp_load_u8(PART + 102), 2u);
  // Once the count is used up the record is given back and the part forgets its number.
  EXPECT_EQ(removed, std::vector<u32>{4});
  EXPECT_EQ(psp_load_u8(PART + 43), 255u);
  update();  // spent: only the floor
  // The update that found the count at 0 still moved the record, which makes two moves; the spent
  // update adds none.
  EXPECT_EQ(moved.size(), 2u);
  // One probe for each of the three updates since the part was laid down; the held update before
  // them made none.
  EXPECT_EQ(probes.size(), 3u);
  make_part(1, 0, 0);  // lying without a record
  update();
  EXPECT_EQ(psp_load_u8(PART + 102), 2u);
  // A lying part without a record becomes spent in one update and moves nothing.
  EXPECT_EQ(moved.size(), 2u);
  // Another area: no placement, the update still runs.
  make_part(2, 0, 0);
  psp_store_u16(PART + 100, AREA + 1);
  probes.clear();
  update();
  EXPECT_TRUE(probes.empty());
  // The height stays at make_part's 50 because no floor was looked up.
  EXPECT_EQ(psp_load_float(PART + 20), 50.0f);
}

TEST_F(DetachedPartTest, Ends) {
  has_status = true;
  struct Case {
    u32 count, at_spawn, mode, flags;
    u32 record;
    u32 state_word;  // 0: runs on
  };
  // With mode 2 the part ends when its count is 1 against 2 at spawn, or 0xFF against 0, and runs
  // on at 2 against 2. With mode 1 the same drop from 2 to 1 does not end it, but flag 0x02 does,
  // through the other state.
  const Case cases[] = {
      {1, 2, 2, 0x01, 255, 0x300}, {1, 2, 2, 0x01, 6, 0x300}, {2, 2, 2, 0x01, 6, 0},
      {0xFF, 0, 2, 0x01, 6, 0x300}, {1, 2, 1, 0x01, 6, 0},    {1, 2, 1, 0x03, 6, 0x400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " " << c.at_spawn << " " << c.mode << " " << c.flags);
    make_part(1, 0, 0);
    removed.clear();
    // Clears the state left by the case before, so that a 0 afterwards means no state was entered.
    put_handler(PART + 76, 0);
    // Flag 0x10 is set beforehand because ending the part has to clear it, while a part that runs
    // on keeps it.
    psp_store_u32(PART + 72, c.flags | 0x10);
    psp_store_u8(PART + 43, c.record);
    psp_store_u8(STATUS + 4, c.count);
    psp_store_u8(PART + 103, c.at_spawn);
    psp_store_u16(STATUS + 46, c.mode);
    update();
    EXPECT_EQ(state_word(PART, 0), c.state_word);
    if (c.state_word != 0) {
      EXPECT_EQ(psp_load_u32(PART + 72) & 0x10, 0u);
      // An ending part gives back its area record; with 255 there is none to give back.
      EXPECT_EQ(removed, c.record != 255 ? std::vector<u32>{c.record} : std::vector<u32>{});
    } else {
      EXPECT_EQ(psp_load_u32(PART + 72) & 0x10, 0x10u);
    }
  }
}

TEST_F(DetachedPartTest, AreaRequestReadsThePartFromA0) {
  make_part(0, 0, 0);
  // An area other than the current one, so the request must have taken it from the part.
  psp_store_u16(PART + 100, AREA + 3);
  psp_store_u32(WORLD + 76, SELECTOR_RECORD);
  reg(R_S0) = 0x08E00000;  // the caller's s0 is not the part
  reg(R_A0) = PART;
  run(gs::detached_part_area_request::address);
  // Stops here if no request was made, since the next check reads through its address.
  ASSERT_NE(request, 0u);
  EXPECT_EQ(psp_load_u16(request + 24), AREA + 3);
  EXPECT_EQ(request_point[0], 100.0f);
  EXPECT_EQ(request_point[2], 200.0f);
  // The caller's s0 has to come back unchanged.
  EXPECT_EQ(reg(R_S0), 0x08E00000u);
}

TEST_F(DetachedPartTest, FloorLiftAndRequestPoint) {
  struct Lift {
    u32 kind;
    f32 lift;
  };
  // The lift depends on the owner's kind: 82 for 76 and 88, 20 for 81, 50 for 75, and 30 for the
  // other two kinds tried. Kind 76 therefore rests at 7 + 82 = 89.
  for (const Lift l : {Lift{76, 82}, Lift{88, 82}, Lift{81, 20}, Lift{75, 50}, Lift{20, 30}, Lift{59, 30}}) {
    SCOPED_TRACE(l.kind);
    // A spent part only has its floor placement left, so nothing else disturbs the height.
    make_part(2, 0, 0);
    psp_store_u8(OWNER + 488, l.kind);
    update();
    EXPECT_EQ(psp_load_float(PART + 20), 7.0f + l.lift);
  }
  struct Point {
    u32 follow, kind, yaw;
    f32 x, z;
  };
  // How far the request point lies behind the part depends on following and on the kind. In the
  // last case a yaw of 0x4000 has sine 1 and cosine 0, so 140 back takes x from 100 to -40 and
  // leaves z at 200.
  const Point points[] = {
      {1, 20, 0, 100, 0},      // 200 back along yaw 0: z - 200
      {1, 59, 0, 100, 200},    // kind 59 keeps its own point
      {0, 76, 0, 100, 60},     // 140 back
      {0, 20, 0, 100, 200},
      {0, 76, 0x4000, -40, 200},  // a quarter turn: x - 140
  };
  for (const Point& p : points) {
    SCOPED_TRACE(testing::Message() << p.follow << " " << p.kind << " " << p.yaw);
    make_part(0, p.follow, 0);
    psp_store_u8(OWNER + 488, p.kind);
    psp_store_u16(PART + 58, p.yaw);
    // Filled with nines so that each coordinate, the w of 0 included, is shown to be written.
    put4(POINT, 9, 9, 9, 9);
    reg(R_A0) = PART;
    reg(R_A1) = POINT;
    run(gs::detached_part_request_point::address);
    // x and z pass through the sine and cosine of the yaw, so they are compared with a tolerance;
    // y is the part's own and exact.
    EXPECT_NEAR(psp_load_float(POINT), p.x, 1e-3f);
    EXPECT_EQ(psp_load_float(POINT + 4), 50.0f);
    EXPECT_NEAR(psp_load_float(POINT + 8), p.z, 1e-3f);
    EXPECT_EQ(psp_load_float(POINT + 12), 0.0f);
  }
}

}  // namespace
