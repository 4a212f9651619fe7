// Copies from the per-kind parameter record: the range entry's address, a movement entry with the
// shared halfwords, and the kind flags as motion flags.
#include <gtest/gtest.h>

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 KIND = 0xC8;  // unsigned kind byte: beyond the 90 kinds, still record 200
constexpr u32 RECORD = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND;

class KindParamsTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u8(ACTOR + 488, KIND);
  }
  void run_on(u32 address, u32 a1 = 0) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(address);
  }
};

TEST_F(KindParamsTest, RangeEntryAddress) {
  for (u32 i : {0u, 2u, 7u}) {
    run_on(gt::actor_set_1604_from_kind::address, i);
    EXPECT_EQ(psp_load_u32(ACTOR + 1604), RECORD + 96 + 32 * i);
  }
  EXPECT_EQ(RECORD + 96 + 32 * 2, RECORD + 160);  // entry 2 is the first movement entry
}

TEST_F(KindParamsTest, MovementEntryAndSharedHalfwords) {
  const u32 i = 3;
  const u32 entry = RECORD + 160 + 32 * i;
  for (u32 w = 0; w < 8; ++w) psp_store_u32(entry + 4 * w, 0x7FC00001 + w);  // NaNs copied bit for bit
  for (u32 h = 0; h < 4; ++h) psp_store_u16(0x09BCF190 + 2 * h, 0xA000 + h);
  for (u32 a = ACTOR + 1600; a < ACTOR + 1720; a += 4) psp_store_u32(a, 0x5A5A5A5A);
  run_on(gt::actor_load_kind_params::address, i);
  for (u32 w = 0; w < 4; ++w) {
    EXPECT_EQ(psp_load_u32(ACTOR + 1608 + 4 * w), 0x7FC00001 + w);
    EXPECT_EQ(psp_load_u32(ACTOR + 1656 + 4 * w), 0x7FC00005 + w);
    EXPECT_EQ(psp_load_u16(ACTOR + 1696 + 2 * w), 0xA000 + w);
  }
  EXPECT_EQ(psp_load_u32(ACTOR + 1604), 0x5A5A5A5Au);
  EXPECT_EQ(psp_load_u32(ACTOR + 1624), 0x5A5A5A5Au);
  EXPECT_EQ(psp_load_u32(ACTOR + 1652), 0x5A5A5A5Au);
  EXPECT_EQ(psp_load_u32(ACTOR + 1672), 0x5A5A5A5Au);
  EXPECT_EQ(psp_load_u32(ACTOR + 1704), 0x5A5A5A5Au);
}

TEST_F(KindParamsTest, KindFlagsSetAndClearMotionBits) {
  struct Case {
    u32 kind_flags, before, after;
  };
  const Case cases[] = {{0x0D, 0x0, 0xE}, {0x00, 0xFFFFFFFF, 0xFFFFFFF1}, {0x01, 0x8, 0x2},
                        {0xF2, 0x2, 0x0}, {0x04, 0x10, 0x14},          {0x08, 0x6, 0x8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind_flags);
    psp_store_u32(RECORD + 92, 0xFFFFFF00 | c.kind_flags);  // only the low byte is read
    psp_store_u32(ACTOR + 1592, c.before);
    run_on(gt::actor_kind_flags_apply::address);
    EXPECT_EQ(psp_load_u32(ACTOR + 1592), c.after);
  }
}

}  // namespace
