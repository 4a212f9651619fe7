// The AreaManager's binding, set-up, release and per-frame hooks, with its neighbours faked.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Guest addresses spaced so that the areas do not overlap: the highest manager offset touched here
// is 41961, and the record and its table are 4096 bytes apart.
constexpr u32 MANAGER = 0x09000000;
constexpr u32 RECORD = 0x08B00000;
constexpr u32 RECORD_VTABLE = 0x08B01000;
constexpr u32 RECORD_FRAME = 0x08B02000;

// The three globals get distinct dummy values. The routines only load these pointers and pass them
// to calls that the tests fake, so nothing has to exist behind them, and a mixed-up pointer shows
// in the arguments.
class AreaManagerTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(TEXTURE_SLOT_TABLE_PTR, 0x08B10000);
    psp_store_u32(RESOURCE_REGISTRY_PTR, 0x08B20000);
    psp_store_u32(RENDER_SYSTEM_PTR, 0x08B30000);
  }

  // Sets a0 alone; a routine that also reads a1, such as area_manager_destroy, has to be called by
  // hand.
  void run(u32 function) {
    reg(R_A0) = MANAGER;
    call(function);
  }
};

TEST_F(AreaManagerTest, InitBindsAndDestroyUnbinds) {
  // Filled with a nonzero value first, so that a zero afterwards proves a store.
  for (u32 off : {41660u, 41664u, 41652u, 41656u}) psp_store_u32(MANAGER + off, 0x77);
  run(eb::area_manager_init::address);
  EXPECT_EQ(reg(R_V0), MANAGER);
  EXPECT_EQ(psp_load_u32(AREA_MANAGER_PTR), MANAGER);
  for (u32 off : {41660u, 41664u, 41652u, 41656u}) EXPECT_EQ(psp_load_u32(MANAGER + off), 0u) << off;
  EXPECT_EQ(psp_load_u16(MANAGER + 650), 0xFFFFu);

  const struct {
    // The flag counts as a signed halfword: 0x8000 becomes -32768 and frees nothing, while 0x10001
    // is cut to 1 and frees. Object 0 skips everything, even with flag 1.
    u32 object, flag, frees;
  } cases[] = {{MANAGER, 1, 1}, {MANAGER, 0x8000, 0}, {MANAGER, 0, 0}, {MANAGER, 0x10001, 1}, {0, 1, 0}};
  u32 freed = 0;
  fake_fn(eb::operator_delete::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    ++freed;
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    // Primed for each case, so a cleared global can be told from an untouched one.
    psp_store_u32(AREA_MANAGER_PTR, 0x1234);
    freed = 0;
    reg(R_A0) = c.object;
    reg(R_A1) = c.flag;
    call(eb::area_manager_destroy::address);
    EXPECT_EQ(reg(R_V0), c.object);
    EXPECT_EQ(freed, c.frees);
    EXPECT_EQ(psp_load_u32(AREA_MANAGER_PTR), c.object ? 0u : 0x1234u);
  }
}

TEST_F(AreaManagerTest, ResetSetsUpHeapAndTextureSlot) {
  // Each fake logs its own number and then its argument registers, so one comparison checks both
  // call order and arguments.
  std::vector<std::vector<u32>> seen;
  fake_fn(eb::heap_init::address, [&] { seen.push_back({1, reg(R_A0), reg(R_A1), reg(R_A2)}); });
  fake_fn(eb::texture_slot_alloc::address, [&] { seen.push_back({2, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
  fake_fn(eb::texture_slot_address::address, [&] {
    seen.push_back({3, reg(R_A0), reg(R_A1)});
    reg(R_V0) = 0x04100000;
  });
  for (u32 off : {41656u, 41664u, 41696u}) psp_store_u32(MANAGER + off, 0x77);
  psp_store_u8(MANAGER + 41672, 9);
  psp_store_u8(MANAGER + 41960, 9);
  run(eb::area_manager_area_init::address);
  // The heap memory starts at 652 and 652 + 40960 = 41612, so it ends exactly where the heap's own
  // record begins.
  const std::vector<std::vector<u32>> want = {
      {1, MANAGER + 41612, MANAGER + 652, 40960}, {2, 0x08B10000, 6, 320000, 0xFFFFFFFF}, {3, 0x08B10000, 6}};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(reg(R_V0), 0x04100000u);
  EXPECT_EQ(psp_load_u32(MANAGER + 41660), 0x04100000u);
  for (u32 off : {41656u, 41664u, 41696u}) EXPECT_EQ(psp_load_u32(MANAGER + off), 0u) << off;
  EXPECT_EQ(psp_load_u16(MANAGER + 650), 0xFFFFu);
  EXPECT_EQ(psp_load_u8(MANAGER + 41672), 0u);
  EXPECT_EQ(psp_load_u8(MANAGER + 41960), 0u);
  EXPECT_EQ(psp_load_u8(MANAGER + 41961), 1u);
}

TEST_F(AreaManagerTest, ReleaseFreesBlocksAndTextureSlot) {
  std::vector<std::vector<u32>> seen;
  fake_fn(eb::res_registry_free_id::address, [&] { seen.push_back({1, reg(R_A0), reg(R_A1)}); });
  fake_fn(eb::texture_slot_free::address, [&] {
    // Checked inside the fake because the word must already be cleared when the slot is given
    // back, not just by the return.
    EXPECT_EQ(psp_load_u32(MANAGER + 41656), 0u);
    seen.push_back({2, reg(R_A0), reg(R_A1)});
  });
  psp_store_u32(MANAGER + 41656, 5);
  psp_store_u32(MANAGER + 41664, 5);
  psp_store_u32(MANAGER + 41660, 5);
  run(eb::area_manager_release::address);
  EXPECT_EQ(seen, (std::vector<std::vector<u32>>{{1, 0x08B20000, 1}, {2, 0x08B10000, 6}}));
  EXPECT_EQ(psp_load_u32(MANAGER + 41656), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + 41664), 0u);
  // The slot's address survives the release; only the used count beside it is reset.
  EXPECT_EQ(psp_load_u32(MANAGER + 41660), 5u);
}

TEST_F(AreaManagerTest, RecordHooksActOnlyOnAnActiveRecord) {
  psp_store_u32(RECORD, RECORD_VTABLE);
  // The hook goes through two loads, record word 0 to the table and table + 20 to the method.
  psp_store_u32(RECORD_VTABLE + 20, RECORD_FRAME);
  u32 frames = 0;
  fake_fn(RECORD_FRAME, [&] {
    EXPECT_EQ(reg(R_A0), RECORD);
    ++frames;
  });
  std::vector<u32> submitted;
  fake_fn(eb::draw_list_add_simple::address, [&] {
    submitted = {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)};
  });
  const struct {
    u32 record, active, acts;
  } cases[] = {{0, 1, 0}, {RECORD, 0, 0}, {RECORD, 1, 1}, {RECORD, 0x80000000, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.active);
    frames = 0;
    submitted.clear();
    psp_store_u32(MANAGER, c.record);
    psp_store_u32(RECORD + 80, c.active);
    run(eb::area_record_vcall::address);
    run(eb::area_record_render_submit::address);
    EXPECT_EQ(frames, c.acts);
    EXPECT_EQ(submitted, c.acts ? (std::vector<u32>{0x08B30000, 3, RECORD, 1}) : std::vector<u32>{});
  }
}

}  // namespace
