// Blocks on byte +975 (50), motion flag 0x20 (53), the ground attribute flag (56, with the area
// object's attribute record) and the area id +1342 in canonical form (61), with the block
// mechanics of each code; the scans are the real ones.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/action_dispatch/area_forms.h"
#include "game/game_task/action_dispatch/two_way_block_test_fixture.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;

// Runs the four two-way block handlers on small scripts written to guest memory and judges each
// condition by the position returned. The fixture builds the pointer chain that the ground
// attribute test follows: manager, area object, its method table, attribute record and entries.
// Only the method at the end of the table lookup is faked; it returns the member record, which a
// test can set to 0. The condition tests go through holds, and the last test puts each handler
// through the shared block checks.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 SCRIPT = 0x08D00000;
constexpr u32 MANAGER = 0x08C10000, STAGE = 0x08C11000, STAGE_VT = 0x08C12000, RECORD = 0x08C13000,
              ENTRIES = 0x08C14000;
constexpr u32 ATTRIBUTE_METHOD = 0x09B00040;
constexpr u8 X = 147;

class ActorStateBlocksTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(AREA_MANAGER_PTR, MANAGER);
    psp_store_u32(MANAGER, STAGE);
    psp_store_u32(STAGE, STAGE_VT);
    psp_store_u32(STAGE_VT + 40, ATTRIBUTE_METHOD);
    psp_store_u32(RECORD + 12, ENTRIES);
    fake_fn(ATTRIBUTE_METHOD, [this] {
      EXPECT_EQ(kit::reg(R_A0), STAGE);
      kit::reg(R_V0) = record;
    });
    // Starts the ids 0 to 266 without a counterpart; the canonical-form test then pairs 20 and 40
    // itself.
    for (u32 id = 0; id < 267; ++id) psp_store_u16(AREA_COUNTERPART_TABLE + 2 * id, 0xFFFF);
  }
  // Handlers expect a1 at the sub-code, one byte past the opcode at offset at. The result is an
  // offset into the script, so expectations don't depend on its address.
  u32 run_at(u32 handler, const std::vector<u8>& bytes, u32 at) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(SCRIPT + i, bytes[i]);
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + at + 1;
    run(handler);
    return reg(R_V0) - SCRIPT;
  }
  // Appends a body, an else marker (op, 1), an else part and an end marker (op, 2) to the opening.
  // A condition that holds returns the body's offset; one that fails skips the filler byte and the
  // two marker bytes. For {50, 0, 7} that is 3 or 6, and another position is reported as a
  // failure.
  bool holds(u32 handler, std::vector<u8> head) {
    const u8 op = head[0];
    const u32 body = head.size();
    head.insert(head.end(), {X, op, 1, X, op, 2, X});
    const u32 next = run_at(handler, head, 0);
    EXPECT_TRUE(next == body || next == body + 3) << next;
    return next == body;
  }
  u32 record = RECORD;
};

TEST_F(ActorStateBlocksTest, ByteAndMotionFlag) {
  psp_store_u8(ACTOR + 975, 7);
  EXPECT_TRUE(holds(gt::action_if_byte_975_equals::address, {50, 0, 7}));
  EXPECT_FALSE(holds(gt::action_if_byte_975_equals::address, {50, 0, 8}));
  psp_store_u32(ACTOR + 1592, 0x20);
  EXPECT_TRUE(holds(gt::action_if_motion_flag_bit5::address, {53, 0}));
  // Every bit except 0x20 is set, so a test of the wrong bit or of the whole word would show.
  psp_store_u32(ACTOR + 1592, 0xFFFFFFDF);
  EXPECT_FALSE(holds(gt::action_if_motion_flag_bit5::address, {53, 0}));
}

TEST_F(ActorStateBlocksTest, GroundAttributeFlag) {
  // Attribute 3 selects the entry at 4 * 3 = 12 bytes into the table.
  psp_store_u8(ACTOR + 656, 3);
  const struct {
    u32 first_byte;
    bool holds;
  } cases[] = {{0x20, true}, {0xFF, true}, {0xDF, false}, {0x00, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first_byte);
    // The low byte is the first in little-endian memory. The upper bytes carry 0x20, so a wider
    // read would wrongly pass the last two cases.
    psp_store_u32(ENTRIES + 12, 0x20202000 | c.first_byte);  // only the first byte counts
    EXPECT_EQ(holds(gt::action_if_ground_attr_flag::address, {56, 0}), c.holds);
  }
  // The entry has the bit again, so the two failures that follow come from the missing record and
  // then the missing area object.
  psp_store_u32(ENTRIES + 12, 0x20);
  record = 0;
  EXPECT_FALSE(holds(gt::action_if_ground_attr_flag::address, {56, 0}));
  psp_store_u32(MANAGER, 0);
  EXPECT_FALSE(holds(gt::action_if_ground_attr_flag::address, {56, 0}));
  // Four cases plus the run with no record; with a null area object the method is not called.
  EXPECT_EQ(calls(ATTRIBUTE_METHOD), 5u);
}

TEST_F(ActorStateBlocksTest, AvoidedAreaInCanonicalForm) {
  const u32 h = gt::action_if_area_1342_is::address;
  psp_store_u16(ACTOR + 1342, 0x0105);
  EXPECT_TRUE(holds(h, {61, 0, 0x01, 0x05}));
  EXPECT_FALSE(holds(h, {61, 0, 0x05, 0x01}));  // high byte first
  // Both sides are equal here, yet the block fails, because an operand of 0xFFFF is rejected
  // before the comparison.
  psp_store_u16(ACTOR + 1342, 0xFFFF);
  EXPECT_FALSE(holds(h, {61, 0, 0xFF, 0xFF}));
  // 40 is the alternate form of 20: either side may be the alternate one.
  psp_store_u16(AREA_SIDE_TABLE + 2 * 40, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 40, 20);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 20, 40);
  psp_store_u16(ACTOR + 1342, 40);
  EXPECT_TRUE(holds(h, {61, 0, 0, 20}));
  psp_store_u16(ACTOR + 1342, 20);
  EXPECT_TRUE(holds(h, {61, 0, 0, 40}));
  // The actor still holds 20, and 21 has no counterpart that could make them match.
  EXPECT_FALSE(holds(h, {61, 0, 0, 21}));
}

TEST_F(ActorStateBlocksTest, BlockMechanicsOfEachCode) {
  // Makes the openings of 56 and 61 fail. Those of 50 and 53 rest on actor fields this test leaves
  // alone: +975 must not be 1 and +1592 must lack bit 0x20.
  record = 0;
  psp_store_u16(ACTOR + 1342, 1);
  const struct {
    u32 handler;
    std::vector<u8> head;  // a failing opening
  } cases[] = {{gt::action_if_byte_975_equals::address, {50, 0, 1}},
               {gt::action_if_motion_flag_bit5::address, {53, 0}},
               {gt::action_if_ground_attr_flag::address, {56, 0}},
               {gt::action_if_area_1342_is::address, {61, 0, 0, 2}}};
  // Wraps the member so it can be passed as a callable. The lambda's name hides the member within
  // its own initializer, hence the explicit this.
  auto run_at = [this](u32 handler, const std::vector<u8>& bytes, u32 at) { return this->run_at(handler, bytes, at); };
  for (const auto& c : cases) expect_two_way_mechanics(run_at, c.handler, c.head);
}

}  // namespace
