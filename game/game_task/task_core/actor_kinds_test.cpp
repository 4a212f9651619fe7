// Actor creation by kind through the case table, the kind parameter groups and the skill-194
// motion bonus.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/resident_actor_t.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 MEMORY_OBJECT = 0x08D00000;
constexpr u32 BLOCK = 0x08E00000;
constexpr u32 CHARACTER = 0x08B00000;

// Fakes the allocator, memset, the placement step and the base constructor, so only the dispatch
// and the case code run for real. The fakes check arguments themselves; the logged ones also keep
// them for args_of.
class ActorKindsTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(MEMORY_OBJECT_PTR, MEMORY_OBJECT);
    fake_logged(eb::heap_alloc::address, "alloc", [this] {
      EXPECT_EQ(reg(R_A0), MEMORY_OBJECT + 0x80000);
      EXPECT_EQ(reg(R_A2), 16u);
      // heap_full is read at each allocation, so a test can switch it after SetUp has installed
      // the fake.
      reg(R_V0) = heap_full ? 0 : BLOCK;
    });
    fake_logged(eb::memset::address, "memset", [this] {
      EXPECT_EQ(reg(R_A0), BLOCK);
      EXPECT_EQ(reg(R_A1), 0u);
    });
    fake_logged(eb::object_placement_step::address, "place", [this] {
      EXPECT_EQ(reg(R_A1), BLOCK);
      reg(R_V0) = reg(R_A1);
    });
    fake_fn(gt::actor_base_constructor::address, [] {
      EXPECT_EQ(kit::reg(R_A0), BLOCK);
      psp_store_u32(BLOCK, 0x089BBF78);  // the base's own table, replaced by the case
    });
  }
  u32 create(u32 kind) {
    reg(R_A1) = kind;
    run(gt::task_actor_new_by_kind::address);
    return reg(R_V0);
  }
  bool heap_full = false;
};

TEST_F(ActorKindsTest, CasesBuildTheirActors) {
  struct Case {
    u32 entry, size, vtable;
  };
  const Case cases[] = {
      {0x09ab1614, 0x800, 0x089bbe7c},
      {0x09ab16a0, 0x810, 0x089bc170},  // the guest's 0x7C0 ends before the class's angle channels
      {0x09ab172c, 0x810, 0x089be6b0},
      {0x09ab17b8, 0x7C0, 0x089bc074},
      {0x09ab1844, 0x7B0, 0x089be7f0},
      {0x09ab18d0, 0x810, 0x089bc26c},
      {0x09ab195c, 0x810, 0x089bb990},
      {0x09ab19e8, 0x820, 0x089bc560},  // the guest's 0x800 ends before the class's last fields
      {0x09ab1a74, 0x800, 0x089bbc84},
      {0x09ab1b00, 0x800, 0x089bbb88},
      {0x09ab1b8c, 0x800, 0x089bc368},
      {0x09ab1c18, 0x820, 0x089bc65c},
      {0x09ab1ca4, 0x800, 0x089bbd80},
      {0x09ab1d30, 0x800, 0x089bc950},
      {0x09ab1dbc, 0x7C0, 0x089bc758},
      {0x09ab1e48, 0x800, 0x089bc854},
      {0x09ab1ed4, 0x7F0, 0x089bba8c},
      {0x09ab1f60, 0x810, 0x089bca4c},  // the guest's 0x7A0 ends before the class's fields from +2009
      {0x09ab1fec, 0x7B0, 0x089bb894},
      {0x09ab2078, 0x7F0, 0x089bb798},
      {0x09ab2104, 0x7E0, 0x089bc464},
      {0x09ab2190, 0x810, 0x089bd130},
      {0x09ab221c, 0x800, 0x089bcb48},
      {0x09ab22a8, 0x800, 0x089bcc44},
      {0x09ab2334, 0x800, 0x089beca0},
      {0x09ab23c0, 0x800, 0x089bee08},
      {0x09ab244c, 0x800, 0x089bcd40},
      {0x09ab24d8, 0x800, 0x089bce3c},
      {0x09ab2564, 0x7F0, 0x089bef04},
      {0x09ab25f0, 0x800, 0x089bf0d8},
      {0x09ab267c, 0x800, 0x089bcf38},
      {0x09ab2708, 0x810, 0x089bd034},  // the guest's 0x800 ends before the word the set-up clears
      {0x09ab2794, 0x810, 0x089bb69c},
      {0x09ab2820, 0x7F0, 0x089bb5a0},
      {0x09ab28ac, 0x810, 0x089bb4a4}};
  // 37 and 90 share no factor, so the walk 3, 40, 77, 24 and so on gives the 35 rows 35 different
  // kinds below 90. The pairing is free, because the loop writes each row's entry into the table
  // itself.
  u32 kind = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry);
    // The args_of checks below compare with a vector of exactly one value, so calls of earlier
    // rows must be gone.
    call_log.clear();
    psp_store_u32(NEW_BY_KIND_CASES + 4 * kind, c.entry);
    // s0 to s2 must survive a call under the MIPS convention; these marks show whether the case
    // restores them.
    reg(R_S0) = 0x50;
    reg(R_S1) = 0x51;
    reg(R_S2) = 0x52;
    EXPECT_EQ(create(0x100 + kind), BLOCK);  // only the low byte is the kind
    EXPECT_EQ(psp_load_u32(BLOCK), c.vtable);
    // Allocation, clearing and placement must agree on one size: a larger clear would run past the
    // block, a smaller one would leave stale bytes.
    EXPECT_EQ(args_of(eb::heap_alloc::address, 1), std::vector<u32>{c.size});  // the size asked
    EXPECT_EQ(args_of(eb::memset::address, 2), std::vector<u32>{c.size});      // the bytes cleared
    EXPECT_EQ(args_of(eb::object_placement_step::address, 0), std::vector<u32>{c.size});
    if (c.vtable == 0x089bc560) {
      // The block holds the class's own fields, the last of them past the guest's 0x800.
      EXPECT_GT(c.size, RESIDENT_ACTOR_T_START_YAW + 3);
      EXPECT_GT(c.size, RESIDENT_ACTOR_T_DEPARTED);
    }
    EXPECT_EQ(reg(R_S0), 0x50u);
    EXPECT_EQ(reg(R_S1), 0x51u);
    EXPECT_EQ(reg(R_S2), 0x52u);
    kind = (kind + 37) % 90;
  }
  // One construction per row; this count runs on through the loop although call_log is cleared for
  // each row.
  EXPECT_EQ(calls(gt::actor_base_constructor::address), 35);
}

TEST_F(ActorKindsTest, NullCaseGivesNothing) {
  // This entry lies 0x8C past the last one in the table above, the same step as between its rows,
  // yet it must return 0 without allocating.
  psp_store_u32(NEW_BY_KIND_CASES + 4 * 7, 0x09ab2938);
  reg(R_S0) = 0x50;
  EXPECT_EQ(create(7), 0u);
  EXPECT_EQ(reg(R_S0), 0x50u);
  EXPECT_EQ(calls(eb::heap_alloc::address), 0);
}

TEST_F(ActorKindsTest, FullHeapAndKindsOutOfRangeGiveNothing) {
  // 89 is the highest kind in range, so the 0 comes from the failed allocation and not from the
  // range check.
  psp_store_u32(NEW_BY_KIND_CASES + 4 * 89, 0x09ab16a0);
  heap_full = true;
  EXPECT_EQ(create(89), 0u);
  EXPECT_EQ(calls(eb::memset::address), 0);
  EXPECT_EQ(calls(gt::actor_base_constructor::address), 0);
  heap_full = false;
  for (u32 kind : {90u, 0xFFu}) {
    // A working entry is planted past the range, so without the bound check the kind would reach
    // the allocator and build an actor.
    psp_store_u32(NEW_BY_KIND_CASES + 4 * kind, 0x09ab16a0);
    EXPECT_EQ(create(kind), 0u);
  }
  EXPECT_EQ(calls(eb::heap_alloc::address), 1);
}

TEST_F(ActorKindsTest, KindVectorGroups) {
  const u32 kind = 89;
  const u32 record = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind;
  for (u32 i = 0; i < 16; ++i) psp_store_float(record + 4 * i, static_cast<f32>(i) + 0.5f);
  constexpr u32 OUT = 0x08B00000;
  struct Case {
    u32 kind, selector, result;
    u32 first;  // index of the first float copied, or none
  };
  // Selector 0 takes the group at float 0; the nonzero selectors 1 and 0xFFFFFFFF take the one at
  // float 8, giving 8.5 to 12.5. For kinds out of range, 99 marks that nothing is copied.
  const Case cases[] = {{kind, 0, 1, 0}, {kind, 1, 1, 8}, {kind, 0xFFFFFFFF, 1, 8}, {90, 0, 0, 99}, {0x7FFFFFFF, 0, 0, 99}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Six floats are preset though five are copied; the sixth shows a write past the end.
    for (u32 i = 0; i < 6; ++i) psp_store_float(OUT + 4 * i, -1.0f);
    reg(R_A1) = c.kind;
    reg(R_A2) = c.selector;
    reg(R_A3) = OUT;
    run(gt::kind_record_vector_read::address);
    EXPECT_EQ(reg(R_V0), c.result);
    for (u32 i = 0; i < 5; ++i)
      EXPECT_EQ(psp_load_float(OUT + 4 * i), c.first == 99 ? -1.0f : static_cast<f32>(c.first + i) + 0.5f) << i;
    EXPECT_EQ(psp_load_float(OUT + 20), -1.0f);
  }
}

TEST_F(ActorKindsTest, SkillBonus) {
  struct Case {
    u32 skill_result, form, result;
  };
  // 0x101 passes and 2 does not, so the upper bytes are ignored and a nonzero answer alone is not
  // enough. Even with the skill, forms 84, 85, 88 and 89 refuse the bonus, while 83, 86 and 90 get
  // it.
  const Case cases[] = {{1, 0, 1}, {0x101, 83, 1}, {0, 0, 0}, {2, 0, 0}, {1, 84, 0},
                        {1, 85, 0}, {1, 86, 1},    {1, 88, 0}, {1, 89, 0}, {1, 90, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.skill_result << " " << c.form);
    psp_store_float(CHARACTER + 1692, 1.25f);
    psp_store_float(CHARACTER + 148, 0.5f);
    psp_store_float(CHARACTER + 212, 0.75f);
    psp_store_u16(CHARACTER + 1684, c.form);
    const u32 skill = c.skill_result;
    fake_fn(eb::player_skill_list_contains::address, [skill] {
      EXPECT_EQ(kit::reg(R_A0), CHARACTER);
      EXPECT_EQ(kit::reg(R_A1), 194u);
      kit::reg(R_V0) = skill;
    });
    reg(R_A0) = CHARACTER;
    run(gt::skill_motion_bonus_apply::address);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(psp_load_float(CHARACTER + 1692), c.result ? 2.0f : 1.25f);
    // Starts of 0.5 and 0.75 both end at 4.0, as a plain store would leave them; a refusal must
    // keep the old values.
    EXPECT_EQ(psp_load_float(CHARACTER + 148), c.result ? 4.0f : 0.5f);
    EXPECT_EQ(psp_load_float(CHARACTER + 212), c.result ? 4.0f : 0.75f);
  }
}

}  // namespace
