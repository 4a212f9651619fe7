// The frame every stage module has: the constructor storing the stage's class table, the
// destructor's null test, flags and delete call, and the static initialiser constructing the
// instance and linking its record, entered as the game enters them.
#include <cstdlib>

#include "game/kit/prelude.h"
#include "game/stages/common/stage_methods.h"
#include "game/stages/common/stage_module_table.h"
#include "game/stages/common/stage_test_fixture.h"
#include "kit_gen/stage000.h"
#include "kit_gen/stage001.h"
#include "kit_gen/stage046.h"
#include "kit_gen/stage097.h"
#include "kit_gen/stage259.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 OBJECT = 0x09D64000;

class StageFrameTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    fake_fn(eb::area_object_construct::address, [this] {
      EXPECT_EQ(reg(R_A0), constructed);
      psp_store_u32(reg(R_A0), AREA_OBJECT_VTABLE);
      reg(R_V0) = reg(R_A0);
    });
    fake_fn(eb::area_object_destruct::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(reg(R_A1), 0u) << "the base must never delete";
      EXPECT_EQ(psp_load_u32(OBJECT), table) << "the stage's table is restored first";
      reg(R_V0) = 0xBA5E0000;
    });
  }
  u32 constructed = OBJECT;
  u32 table = 0;
};

TEST_F(StageFrameTest, ConstructorStoresTheStagesTableAndClearsItsMembers) {
  struct Case {
    void (*registration)();
    u32 table;
    u32 member_before, member_after;  // the word at +1120
  };
  const Case cases[] = {
      {game::stage000::kit_register_module, 0x089BF608, 0xAAAAAAAA, 0xAAAAAAAA},
      {game::stage001::kit_register_module, 0x089BF6C4, 0xAAAAAAAA, 0xAAAAAAAA},
      {game::stage046::kit_register_module, 0x089C17D0, 0xAAAAAAAA, 0xAAAA0000},  // halfword
      {game::stage097::kit_register_module, 0x089C3D44, 0xAAAAAAAA, 0xAAAAAA00},  // byte
      {game::stage259::kit_register_module, 0x089CB48C, 0xAAAAAAAA, 0xAAAAAAAA},  // 211 on: +80
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    load_stage(c.registration);
    psp_store_u32(OBJECT + 1120, c.member_before);
    reg(R_A0) = OBJECT;
    call(STAGE_CONSTRUCT);
    EXPECT_EQ(psp_load_u32(OBJECT), c.table);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT + 1120), c.member_after);
  }
}

TEST_F(StageFrameTest, DestructorDeletesOnlyForAPositiveLowHalfword) {
  // stage001's delete routine (0x09d63290) is an empty method: its call shows only as the
  // newest entry of the function-entry ring, after the base destructor's.
  load_stage(game::stage001::kit_register_module);
  table = 0x089BF6C4;
  constexpr u32 DELETE = 0x09D63290;
  struct Case {
    u32 flags;
    bool deletes;
  };
  const Case cases[] = {{1, true},           {0x7FFF, true},      {0x00020001, true}, {0, false},
                        {0x00010000, false}, {0xFFFFFFFF, false}, {0x8000, false},    {0xFFFF, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    psp_store_u32(OBJECT, AREA_OBJECT_VTABLE);
    reg(R_A0) = OBJECT;
    reg(R_A1) = c.flags;
    call(STAGE_DESTRUCT);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(psp_last_function() == DELETE, c.deletes) << std::hex << psp_last_function();
    EXPECT_EQ(psp_load_u32(OBJECT), 0x089BF6C4u);
  }
  EXPECT_EQ(calls(eb::area_object_destruct::address), std::size(cases));
}

TEST_F(StageFrameTest, DestructorOfNoObjectReturnsZeroAndTouchesNothing) {
  load_stage(game::stage000::kit_register_module);
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  reg(R_V0) = 0x12345678;
  call(STAGE_DESTRUCT);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(eb::area_object_destruct::address), 0u);
}

TEST_F(StageFrameTest, StaticInitialiserBuildsTheInstanceAndLinksItsRecord) {
  struct Case {
    void (*registration)();
    u32 init, table;
  };
  const Case cases[] = {
      {game::stage000::kit_register_module, 0x09D63280, 0x089BF608},
      {game::stage046::kit_register_module, 0x09D64D80, 0x089C17D0},
      {game::stage259::kit_register_module, 0x09D63A00, 0x089CB48C},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.init);
    load_stage(c.registration);
    constructed = c.init + 0x90;
    fake_fn(eb::register_static_destructor::address, [&] {
      EXPECT_EQ(reg(R_A0), c.init + 0x90);
      EXPECT_EQ(reg(R_A1), STAGE_DESTRUCT);
      EXPECT_EQ(reg(R_A2), c.init + 0x80);
      EXPECT_EQ(psp_load_u32(c.init + 0x90), c.table) << "constructed before it is linked";
      reg(R_V0) = reg(R_A0);
    });
    call(c.init);
    EXPECT_EQ(reg(R_V0), c.init + 0x90);
    EXPECT_EQ(psp_load_u32(c.init + 0x90), c.table);
  }
}

TEST_F(StageFrameTest, ResumingAfterTheDeleteCallReturnsTheObject) {
  // A guest return that the return check sends back to the destructor's resume entry: the
  // shared continuation piece (v0 = s1, then the epilogue of the destructor's frame).
  load_stage(game::stage001::kit_register_module);
  kit::frame_open(16);
  psp_store_u32(reg(R_SP) + 12, 0);  // ra: back to the host
  psp_store_u32(reg(R_SP) + 8, reg(R_S1));
  psp_store_u32(reg(R_SP) + 4, reg(R_S0));
  const u32 s1 = reg(R_S1);
  reg(R_S1) = OBJECT;
  reg(R_S0) = 0x5EED0000;
  psp_lookup(0x09D630FC)();
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(reg(R_S1), s1);
  EXPECT_EQ(reg(R_SP), STACK_TOP);
}

struct StageFrame {
  const char* name;
  void (*registration)();
  u32 init, deletes;
};
#define STAGE_FRAME_ROW(M, VTABLE, DELETE, INIT, INIT_14, INIT_30, MEMBERS) \
  {#M, &game::M::kit_register_module, INIT_14 - 0x14, game::M::DELETE::address},
const StageFrame STAGE_FRAMES[] = {STAGE_MODULES_000_099(STAGE_FRAME_ROW) STAGE_MODULES_100_199(STAGE_FRAME_ROW)
                                       STAGE_MODULES_200_266(STAGE_FRAME_ROW)};
#undef STAGE_FRAME_ROW

TEST_F(StageFrameTest, EveryStagesFrameStoresItsOwnTableAndLinksItsOwnInstance) {
  // The class tables lie 188 bytes apart in area order, 80 bytes more from stage211 on.
  u32 linked = 0x5EC0DE00;
  fake_fn(eb::register_static_destructor::address, [&] {
    EXPECT_EQ(reg(R_A0), constructed);
    EXPECT_EQ(reg(R_A1), STAGE_DESTRUCT);
    linked = reg(R_A2);
    reg(R_V0) = reg(R_A0);
  });
  for (const StageFrame& f : STAGE_FRAMES) {
    SCOPED_TRACE(f.name);
    const u32 n = static_cast<u32>(std::atoi(f.name + 5));
    const u32 vtable = 0x089BF608 + 188 * n + (n >= 211 ? 80 : 0);
    load_stage(f.registration);
    constructed = f.init + 0x90;
    call(f.init);
    EXPECT_EQ(reg(R_V0), f.init + 0x90);
    EXPECT_EQ(psp_load_u32(f.init + 0x90), vtable);
    EXPECT_EQ(linked, f.init + 0x80);
    // The destructor restores the table and calls the stage's own delete routine.
    psp_store_u32(OBJECT, AREA_OBJECT_VTABLE);
    table = vtable;
    reg(R_A0) = OBJECT;
    reg(R_A1) = 1;
    call(STAGE_DESTRUCT);
    EXPECT_EQ(psp_load_u32(OBJECT), vtable);
    EXPECT_EQ(psp_last_function(), f.deletes);
  }
}

}  // namespace
