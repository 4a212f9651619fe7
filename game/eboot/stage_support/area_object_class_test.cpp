// The AreaObject constructor and destructor: the tables they store, the second animator's
// member fields the constructor clears and the bytes it leaves, with the SceneObject part faked.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/stage_support/area_object.h"
#include "game/eboot/stage_support/stage_support_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_object.h"

namespace {

namespace eb = game::eboot;

constexpr u32 OBJECT = 0x09D70000;
constexpr u32 SIZE = 1120;

class AreaObjectClassTest : public StageSupportTest {
 protected:
  void SetUp() override {
    StageSupportTest::SetUp();
    fake_logged(eb::scene_object_construct::address, "", [this] {
      psp_store_u32(reg(R_A0) + 80, 0);  // stands for the base's own set-up
      reg(R_V0) = 0x5A5A;  // the result is the object, not the base's answer
    });
    constructs.bind(call_log, eb::scene_object_construct::address, 0);
    fake_logged(eb::scene_object_destruct::address, "", [this] {
      // the base's destructor stores its own tables as it tears down
      psp_store_u32(reg(R_A0), 0x11111111);
      reg(R_V0) = 0x5A5A;
    });
    destructs.bind(call_log, eb::scene_object_destruct::address, 2);
    for (u32 a = OBJECT; a < OBJECT + SIZE; a += 4) psp_store_u32(a, 0xA5000000u | a);
  }

  callee_arg_list constructs;
  callee_words destructs;
};

TEST_F(AreaObjectClassTest, ConstructClearsTheClassFieldsOnly) {
  reg(R_A0) = OBJECT;
  call(eb::area_object_construct::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(constructs, std::vector<u32>{OBJECT});
  EXPECT_EQ(psp_load_u32(OBJECT), AREA_OBJECT_VTABLE);
  EXPECT_EQ(psp_load_u32(OBJECT + AREA_OBJECT_SECOND_ANIMATOR), MODEL_ANIMATOR_VTABLE);
  EXPECT_EQ(psp_load_u32(OBJECT + 80), 0u);
  for (u32 a = OBJECT + 4; a < OBJECT + SIZE; ++a) {
    const u32 off = a - OBJECT;
    if ((off >= 80 && off < 84) || (off >= 496 && off < 500)) continue;
    const bool cleared = off >= 768 && off < 816 && !(off >= 788 && off < 792) && !(off >= 796 && off < 800);
    const u32 was = ((0xA5000000u | (a & ~3u)) >> (8 * (a & 3))) & 0xFF;
    EXPECT_EQ(psp_load_u8(a), cleared ? 0u : was) << off;
  }
}

TEST_F(AreaObjectClassTest, DestructStoresTheTablesAndKeepsTheMemory) {
  for (u32 flag : {0u, 1u, 0x10000u, 0x8000u, 0x7FFFu}) {
    SCOPED_TRACE(flag);
    destructs.clear();
    psp_store_u32(OBJECT, 0x09D90000);                               // a stage's table
    psp_store_u32(OBJECT + AREA_OBJECT_SECOND_ANIMATOR, 0x09D90100);
    psp_store_u32(OBJECT + 200, 0x12345678);
    reg(R_A0) = OBJECT;
    reg(R_A1) = flag;
    call(eb::area_object_destruct::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(destructs, (std::vector<std::vector<u32>>{{OBJECT, 0}}));
    EXPECT_EQ(psp_load_u32(OBJECT + AREA_OBJECT_SECOND_ANIMATOR), MODEL_ANIMATOR_VTABLE);
    EXPECT_EQ(psp_load_u32(OBJECT), 0x11111111u);  // stored before the base's tear-down
    EXPECT_EQ(psp_load_u32(OBJECT + 200), 0x12345678u);
  }
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(eb::area_object_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(destructs.size(), 1u);  // nothing more torn down
}

TEST_F(AreaObjectClassTest, DestructStoresTheClassTableBeforeTheBase) {
  u32 seen = 0;
  fake_fn(eb::scene_object_destruct::address, [&] { seen = psp_load_u32(reg(R_A0)); });
  psp_store_u32(OBJECT, 0x09D90000);
  reg(R_A0) = OBJECT;
  reg(R_A1) = 0;
  call(eb::area_object_destruct::address);
  EXPECT_EQ(seen, AREA_OBJECT_VTABLE);
}

}  // namespace
