// The record sheet pack: the read started, the texture made once it has finished, completion,
// a block that cannot be allocated, and the release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_call_log.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;

constexpr u32 VIEW = 0x08A00000;
constexpr u32 FS = 0x08A10000;
constexpr u32 VTABLE = 0x08A11000;
constexpr u32 REGISTRY = 0x08A12000;
constexpr u32 SLOTS = 0x08A13000;
constexpr u32 SIZE_FN = 0x08A20000, READ_FN = 0x08A20010, BUSY_FN = 0x08A20020;

class SheetPackTest : public MenuLogTest {
 protected:
  u32 busy = 0;
  u32 block = 0x09000000;

  void SetUp() override {
    MenuLogTest::SetUp();
    psp_store_u32(FILE_SYSTEM_PTR, FS);
    // The code under test loads the table address from the object's first word, then the function
    // address at byte 24, 52 or 56 of that table, so these stores must keep those offsets.
    psp_store_u32(FS, VTABLE);
    psp_store_u32(VTABLE + 24, SIZE_FN);
    psp_store_u32(VTABLE + 52, READ_FN);
    psp_store_u32(VTABLE + 56, BUSY_FN);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(TEXTURE_SLOT_TABLE_PTR, SLOTS);
    log_fn(SIZE_FN, "size", {R_A0, R_A1}, 5000);
    log_fn(READ_FN, "read", {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2});
    // Reads `busy` at each call, as the next fake reads `block`, so a test can change the outcome
    // between two steps; the log_fn results are fixed here.
    fake_fn(BUSY_FN, [this] { log_line("busy", {R_A0}, busy); });
    fake_fn(ge::res_registry_alloc::address, [this] { log_line("alloc", {R_A0, R_A1, R_A2}, block); });
    // The result is wider than a byte on purpose: the step stores it with a byte store, so 0x107
    // must end up as 7 in the view.
    log_fn(ge::texture_load_from_pack::address, "texture", {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1}, 0x107);
    log_fn(ge::texture_slot_release::address, "release", {R_A0, R_A1});
    log_fn(ge::res_registry_free_id::address, "free", {R_A0, R_A1});
  }
  // Clears the log first, so `seen` holds the calls of this step alone, while the load state stays
  // in guest memory at VIEW + 4 and carries over to the next step.
  u32 step() {
    seen.clear();
    reg(R_A0) = VIEW;
    run(ge::sheet_pack_load_step::address);
    return reg(R_V0);
  }
  // Signed, so the read's 0xFFFFFFFF argument is expected as -1.
  static std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }
};

TEST_F(SheetPackTest, LoadInSteps) {
  EXPECT_EQ(step(), 0u);
  // The 5000 returned by the size call must arrive as the third argument of the allocation.
  EXPECT_EQ(seen, (std::vector<std::string>{"size " + n(FS) + " 79", "alloc " + n(REGISTRY) + " 13 5000",
                                            "read " + n(FS) + " 79 " + n(0x09000000) + " -1 0 0 1"}));
  EXPECT_EQ(psp_load_u32(VIEW + 4), 1u);
  EXPECT_EQ(psp_load_u32(VIEW + 8), 0x09000000u);
  busy = 1;
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{"busy " + n(FS)}));
  EXPECT_EQ(psp_load_u32(VIEW + 4), 1u);
  busy = 0;
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{"busy " + n(FS), "texture " + n(SLOTS) + " 255 " + n(0x09000000) + " 0 0 0"}));
  EXPECT_EQ(psp_load_u8(VIEW + 12), 7u);  // the low byte of the slot
  EXPECT_EQ(psp_load_u32(VIEW + 4), 2u);
  EXPECT_EQ(step(), 1u);
  EXPECT_TRUE(seen.empty());
  psp_store_u32(VIEW + 4, 0x80000000);  // any other state counts as done
  EXPECT_EQ(step(), 1u);
}

TEST_F(SheetPackTest, NoBlockStartsNoRead) {
  block = 0;
  EXPECT_EQ(step(), 0u);
  // Just the size and the allocation are logged; state 0 then makes the next step try both again.
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(psp_load_u32(VIEW + 4), 0u);
}

TEST_F(SheetPackTest, Release) {
  psp_store_u8(VIEW + 12, 7);
  psp_store_u32(VIEW + 4, 2);
  seen.clear();
  reg(R_A0) = VIEW;
  run(ge::sheet_pack_release::address);
  EXPECT_EQ(seen, (std::vector<std::string>{"release " + n(SLOTS) + " 7", "free " + n(REGISTRY) + " 13"}));
  // Release leaves the load state alone, so a load step called now would still return 1.
  EXPECT_EQ(psp_load_u32(VIEW + 4), 2u);
  psp_store_u8(VIEW + 12, 255);  // no image: no slot released
  seen.clear();
  reg(R_A0) = VIEW;
  run(ge::sheet_pack_release::address);
  // The block is freed by its id 13 whether or not a slot was held.
  EXPECT_EQ(seen, (std::vector<std::string>{"free " + n(REGISTRY) + " 13"}));
}

}  // namespace
