// Actor creation by kind through the case table, the kind parameter groups and the skill-194
// motion bonus.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game/game_task/task_core/task_globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 MEMORY_OBJECT = 0x08D00000;
constexpr u32 CASES = 0x09C0CCF8;
constexpr u32 BLOCK = 0x08E00000;
constexpr u32 CHARACTER = 0x08B00000;

class ActorKindsTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(gt::MEMORY_OBJECT_PTR, MEMORY_OBJECT);
    fake_fn(eb::heap_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), MEMORY_OBJECT + 0x80000);
      EXPECT_EQ(reg(R_A2), 16u);
      sizes.push_back(reg(R_A1));
      reg(R_V0) = heap_full ? 0 : BLOCK;
    });
    fake_fn(eb::memset::address, [this] {
      EXPECT_EQ(reg(R_A0), BLOCK);
      EXPECT_EQ(reg(R_A1), 0u);
      cleared.push_back(reg(R_A2));
    });
    fake_fn(eb::object_placement_step::address, [this] {
      EXPECT_EQ(reg(R_A1), BLOCK);
      placed.push_back(reg(R_A0));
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
  std::vector<u32> sizes, cleared, placed;
};

TEST_F(ActorKindsTest, CasesBuildTheirActors) {
  struct Case {
    u32 entry, size, vtable;
  };
  const Case cases[] = {{0x09ab1614, 0x800, 0x089BBE7C}, {0x09ab16a0, 0x7C0, 0x089BC170}, {0x09ab172c, 0x810, 0x089BE6B0}};
  u32 kind = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    sizes.clear();
    cleared.clear();
    placed.clear();
    psp_store_u32(CASES + 4 * kind, c.entry);
    EXPECT_EQ(create(0x100 + kind), BLOCK);  // only the low byte is the kind
    EXPECT_EQ(psp_load_u32(BLOCK), c.vtable);
    EXPECT_EQ(sizes, std::vector<u32>{c.size});
    EXPECT_EQ(cleared, std::vector<u32>{c.size});
    EXPECT_EQ(placed, std::vector<u32>{c.size});
    kind += 40;
  }
  EXPECT_EQ(calls(gt::actor_base_constructor::address), 3);
}

TEST_F(ActorKindsTest, FullHeapAndKindsOutOfRangeGiveNothing) {
  psp_store_u32(CASES + 4 * 89, 0x09ab16a0);
  heap_full = true;
  EXPECT_EQ(create(89), 0u);
  EXPECT_EQ(calls(eb::memset::address), 0);
  EXPECT_EQ(calls(gt::actor_base_constructor::address), 0);
  heap_full = false;
  for (u32 kind : {90u, 0xFFu}) {
    psp_store_u32(CASES + 4 * kind, 0x09ab16a0);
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
  const Case cases[] = {{kind, 0, 1, 0}, {kind, 1, 1, 8}, {kind, 0xFFFFFFFF, 1, 8}, {90, 0, 0, 99}, {0x7FFFFFFF, 0, 0, 99}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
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
    EXPECT_EQ(psp_load_float(CHARACTER + 148), c.result ? 4.0f : 0.5f);
    EXPECT_EQ(psp_load_float(CHARACTER + 212), c.result ? 4.0f : 0.75f);
  }
}

}  // namespace
