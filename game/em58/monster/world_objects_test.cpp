// World objects: the joint-2 point, the templates and kind choice of both objects, and the second
// object's upkeep and release.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"

#include "game/game_task/actor_targets/actor_turning.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em58/em58_monster.h"
#include "game_records/em58/globals.h"

namespace {

namespace em = game::em58;
namespace eb = game::eboot;

// The addresses form a chain: SetUp stores PLAY at PLAY_STATE_PTR and KIND_RECORD at PLAY + 76,
// and the tests put the kind selector at KIND_RECORD + 68.
constexpr u32 MONSTER = 0x08C00000;
constexpr u32 PLAY = 0x08C40000;
constexpr u32 KIND_RECORD = 0x08C50000;
constexpr u32 MATRIX = 0x08C60000;
// Jump targets that SetUp writes into the guest's case tables, one for each selector from 0 to 5.
// They must be real case addresses of the code under test, since it branches through the table.
constexpr u32 LINKED_CASES[6] = {0x09d1aef0, 0x09d1aefc, 0x09d1af08, 0x09d1af14, 0x09d1af20, 0x09d1af2c};
constexpr u32 SECOND_CASES[6] = {0x09d1aff8, 0x09d1b004, 0x09d1b010, 0x09d1b01c, 0x09d1b028, 0x09d1b034};

// One captured add call. The fields are copied out during the call, so the checks do not depend on
// what the template and point memory holds after the return.
struct Added { u32 kind, count, mode, owner, link, active; f32 radius, x, y, z; };

class WorldObjectsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(em::kit_register_module);
    for (u32 i = 0; i < 6; ++i) {
      psp_store_u32(EM58_LINKED_KIND_CASES + 4 * i, LINKED_CASES[i]);
      psp_store_u32(EM58_SECOND_KIND_CASES + 4 * i, SECOND_CASES[i]);
    }
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    psp_store_u32(PLAY + 76, KIND_RECORD);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 0x1234);
    psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, -7.0f);
    psp_store_u8(EM58_SECOND_OBJECT_JOINT, 5);
    psp_store_u8(EM58_SECOND_OBJECT_JOINT + 1, 0xFE);  // count -2, widened
    psp_store_float(EM58_SECOND_OBJECT_RADIUS, 120.0f);
    // Every joint gets the same point (1, 2, 3), so a wrong joint index shows up only in the
    // joints list, not in the coordinates.
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      joints.push_back(guest_regs.r[R_A2]);
      psp_store_float(guest_regs.r[R_A1], 1.0f);
      psp_store_float(guest_regs.r[R_A1] + 4, 2.0f);
      psp_store_float(guest_regs.r[R_A1] + 8, 3.0f);
    });
    fake_fn(eb::actor_joint_plus208::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      EXPECT_EQ(guest_regs.r[R_A1], 2u);
      guest_regs.r[R_V0] = MATRIX;
    });
    // Element i holds 0.5 * i, so each element is distinct and a read from the wrong row or column
    // changes the result.
    for (u32 i = 0; i < 16; ++i) psp_store_float(MATRIX + 4 * i, 0.5f * static_cast<f32>(i));
    // Takes the template in a1 and the position in a2, and answers with the slot number in v0. It
    // reads slot when called, so a test can change the answer between runs.
    fake_fn(eb::world_object_add::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], PLAY);
      const u32 t = guest_regs.r[R_A1], p = guest_regs.r[R_A2];
      added.push_back({psp_load_u16(t + 16), psp_load_u16(t + 18), psp_load_u16(t + 20),
                       psp_load_u16(t + 24), psp_load_u16(t + 28), psp_load_u8(t + 26),
                       psp_load_float(t + 12), psp_load_float(p), psp_load_float(p + 4),
                       psp_load_float(p + 8)});
      guest_regs.r[R_V0] = slot;
    });
  }
  void run(u32 address) {
    reg(R_A0) = MONSTER;
    call(address);
  }
  u32 slot = 3;
  std::vector<u32> joints;
  std::vector<Added> added;
};

TEST_F(WorldObjectsTest, Joint2PointIs400AlongTheMatrixColumn) {
  reg(R_A0) = MONSTER;
  reg(R_A1) = 0x08C70000;
  call(em::em58_joint2_offset_point::address);
  EXPECT_EQ(joints, std::vector<u32>{2});
  // The factors are matrix elements 1, 5 and 9, the second column over three rows: 0.5, 2.5 and
  // 4.5. The point is therefore (201, 1002, 1803), exact in floats, so plain equality works.
  EXPECT_EQ(psp_load_float(0x08C70000), 1.0f + 400.0f * 0.5f);
  EXPECT_EQ(psp_load_float(0x08C70004), 2.0f + 400.0f * 2.5f);
  EXPECT_EQ(psp_load_float(0x08C70008), 3.0f + 400.0f * 4.5f);
}

TEST_F(WorldObjectsTest, LinkedObjectNeedsAPositiveCount) {
  // As signed bytes 0x80 and 0xFF are -128 and -1, so an unsigned test for nonzero would wrongly
  // let them through. The slot starts at 4 to prove that the refused call still overwrites it with
  // 0xFF.
  for (u8 count : {0, 0x80, 0xFF}) {
    SCOPED_TRACE(int(count));
    psp_store_u8(MONSTER + EM58_MONSTER_LINKED_COUNT, count);
    psp_store_u8(MONSTER + EM58_MONSTER_LINKED_SLOT, 4);
    run(em::em58_world_object_create::address);
    EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_LINKED_SLOT), 0xFFu);
  }
  EXPECT_TRUE(added.empty());
}

TEST_F(WorldObjectsTest, LinkedObjectTemplateAndKinds) {
  // Only selector 4 with the flag clear picks 1071. Selector 6 is the first past the table, 0x84
  // shows that the high bit is not masked off to give 4, and flag 0x400000 overrides selector 4.
  struct Case { u32 flags; u8 selector; u16 kind; } cases[] = {
      {0, 0, 1069}, {0, 1, 1069}, {0, 3, 1069}, {0, 4, 1071}, {0, 5, 1069},
      {0, 6, 1069}, {0, 0x84, 1069}, {0x400000, 4, 1069}};
  psp_store_u8(MONSTER + EM58_MONSTER_LINKED_COUNT, 99);
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << c.flags << "," << int(c.selector));
    psp_store_u32(PLAY + QUEST_CONTEXT_FLAGS, c.flags);
    psp_store_u8(KIND_RECORD + 68, c.selector);
    added.clear();
    run(em::em58_world_object_create::address);
    ASSERT_EQ(added.size(), 1u);
    const Added& a = added[0];
    EXPECT_EQ(a.kind, c.kind);
    EXPECT_EQ(a.count, 99u);
    EXPECT_EQ(a.mode, 2u);
    EXPECT_EQ(a.owner, 0x1234u);
    EXPECT_EQ(a.link, 0u);
    EXPECT_EQ(a.active, 1u);
    EXPECT_EQ(a.radius, 800.0f);
    EXPECT_EQ(a.y, 2.0f + 400.0f * 2.5f);
    EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_LINKED_SLOT), 3u);
  }
  // Entry 0 now points at the case of selector 4, so selector 0 must yield 1071.
  psp_store_u32(EM58_LINKED_KIND_CASES, LINKED_CASES[4]);  // the table decides
  psp_store_u8(KIND_RECORD + 68, 0);
  psp_store_u32(PLAY + QUEST_CONTEXT_FLAGS, 0);
  // A failed add returns -1, whose low byte leaves the slot at 0xFF, the same value as when no
  // object was made.
  slot = 0xFFFFFFFF;
  run(em::em58_world_object_create::address);
  EXPECT_EQ(added.back().kind, 1071u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_LINKED_SLOT), 0xFFu);
}

TEST_F(WorldObjectsTest, SecondObjectTemplateAndKinds) {
  // As with the linked object, only selector 4 with the flag clear gives the other kind; 0xF0 lies
  // outside the table and falls back to 1068.
  struct Case { u32 flags; u8 selector; u16 kind; } cases[] = {
      {0, 0, 1068}, {0, 2, 1068}, {0, 4, 1070}, {0, 5, 1068}, {0, 0xF0, 1068}, {0x400000, 4, 1068}};
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << c.flags << "," << int(c.selector));
    psp_store_u32(PLAY + QUEST_CONTEXT_FLAGS, c.flags);
    psp_store_u8(KIND_RECORD + 68, c.selector);
    added.clear();
    joints.clear();
    psp_store_u8(MONSTER + EM58_MONSTER_LINKED_COUNT, 0);  // no count test here
    run(em::em58_second_world_object_create::address);
    ASSERT_EQ(added.size(), 1u);
    const Added& a = added[0];
    EXPECT_EQ(a.kind, c.kind);
    // The set-up byte 0xFE is sign-extended to 16 bits, giving 0xFFFE; zero extension would give
    // 0x00FE.
    EXPECT_EQ(a.count, 0xFFFEu);
    EXPECT_EQ(a.mode, 2u);
    EXPECT_EQ(a.owner, 0x1234u);
    EXPECT_EQ(a.active, 1u);
    EXPECT_EQ(a.link, 0u);
    EXPECT_EQ(a.radius, 120.0f);
    EXPECT_EQ(a.x, 1.0f);
    EXPECT_EQ(a.y, -7.0f);  // the floor height, not the joint's
    EXPECT_EQ(a.z, 3.0f);
    // Exactly one joint lookup, with the index taken from EM58_SECOND_OBJECT_JOINT; the list is
    // cleared for each case so that this holds.
    EXPECT_EQ(joints, std::vector<u32>{5});
    EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_SECOND_SLOT), 3u);
  }
}

// Starts with a second object already in slot 7, so update and release can run without a create.
// The base SetUp must come first, because it registers the module and installs the joint fake.
class SecondObjectUpkeepTest : public WorldObjectsTest {
 protected:
  void SetUp() override {
    WorldObjectsTest::SetUp();
    fake_fn(eb::world_object_set_position::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], PLAY);
      EXPECT_EQ(guest_regs.r[R_A1], 7u);
      EXPECT_EQ(psp_load_float(guest_regs.r[R_A2] + 4), -7.0f);
      EXPECT_EQ(psp_load_float(guest_regs.r[R_A2] + 8), 3.0f);
    });
    // Stands in for the object's remaining count, read at call time so a test can let it run out
    // midway.
    fake_fn(eb::area_manager_get::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 7u);
      guest_regs.r[R_V0] = count;
    });
    fake_fn(eb::area_manager_call_a::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], PLAY);
      EXPECT_EQ(guest_regs.r[R_A1], 7u);
    });
    psp_store_u8(MONSTER + EM58_MONSTER_SECOND_SLOT, 7);
  }
  u32 count = 1;
};

// The call totals add up over the test. The first update only moves the object; the second, with
// count 0, still moves it but also frees it and sets the slot to 0xFF. After that, update and
// release both do nothing, so the totals stay at 2 moves and 1 free.
TEST_F(SecondObjectUpkeepTest, FollowsUntilCountRunsOut) {
  run(em::em58_second_world_object_update::address);
  EXPECT_EQ(calls(eb::world_object_set_position::address), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_SECOND_SLOT), 7u);
  count = 0;
  run(em::em58_second_world_object_update::address);
  EXPECT_EQ(calls(eb::area_manager_call_a::address), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_SECOND_SLOT), 0xFFu);
  run(em::em58_second_world_object_update::address);
  run(em::em58_second_world_object_release::address);
  EXPECT_EQ(calls(eb::world_object_set_position::address), 2u);
  EXPECT_EQ(calls(eb::area_manager_call_a::address), 1u);
}

// Writing 0xFF to the slot is what makes the second release do nothing; without it the same slot
// would be freed twice.
TEST_F(SecondObjectUpkeepTest, ReleaseFreesOnce) {
  run(em::em58_second_world_object_release::address);
  EXPECT_EQ(calls(eb::area_manager_call_a::address), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_SECOND_SLOT), 0xFFu);
  run(em::em58_second_world_object_release::address);
  EXPECT_EQ(calls(eb::area_manager_call_a::address), 1u);
}

}  // namespace
