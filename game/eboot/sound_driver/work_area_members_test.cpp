// The work area's member constructors: each publishes its address (and clears its one byte),
// the FileSystem's tables in construction and root-base destruction, and the ProcessScheduler.
#include <gtest/gtest.h>

#include "game/eboot/sound_driver/work_area_members.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Fixture for running one guest routine at a time. SetUp readies the module and dirties the stack,
// then run() makes the call and hands back v0, so each test only has to prepare guest memory and
// inspect it afterwards.
class WorkAreaMembersTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // Each word encodes its own distance from the top: 0xDEAD0010 lies 16 bytes below STACK_TOP. A
    // routine that reads a stack slot before writing it gets a recognizable nonzero value, not a
    // lucky zero.
    for (u32 i = 4; i <= 512; i += 4) psp_store_u32(STACK_TOP - i, 0xDEAD0000 + i);  // stale stack
  }
  // The return-address check is non-fatal, so v0 is returned even when it fails.
  u32 run(u32 address, u32 a0, u32 a1 = 0) {
    reg(R_A0) = a0, reg(R_A1) = a1;
    call(address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "the caller's return address was not restored";
    return reg(R_V0);
  }
};

TEST_F(WorkAreaMembersTest, ConstructorsPublishTheirMemberAndClearOnlyTheirByte) {
  struct Case {
    u32 constructor, offset, word, cleared;  // cleared: offset of the byte cleared, or ~0
  } const CASES[] = {
      {eb::work_area_construct::address, 0, WORK_AREA_PTR, ~0u},
      {eb::graphics_system_construct::address, 0, GRAPHICS_SYSTEM_PTR, ~0u},
      {eb::input_system_construct::address, 0x941DC, INPUT_SYSTEM_PTR, ~0u},
      {eb::resource_slot_construct::address, 0xC3E00, TEXTURE_SLOT_TABLE_PTR, ~0u},
      {eb::text_system_construct::address, 0xEE4DC0, TEXT_SYSTEM_PTR, ~0u},
      {eb::text_decoder_construct::address, 0xF0AAB8, TEXT_DECODER_PTR, ~0u},
      {eb::input_block_construct::address, 0xF0AABC, OSK_SYSTEM_PTR, 116},
      {eb::member_1fddc_construct::address, 0xF0AB38, ADHOC_LAYER_PTR, ~0u},
      {eb::lobby_session_construct::address, 0xF0AB48, LOBBY_SESSION_PTR, 4},
      {eb::member_1daec_construct::address, 0xF0C6B0, NET_OBJECT_PTR, 0},
      {eb::quest_state_construct::address, 0xF798C0, PLAY_STATE_PTR, ~0u},
      {eb::member_cb4_construct::address, 0xF7A168, NOTICE_PANEL_STATE_PTR, ~0u},
      {eb::item_storage_construct::address, 0xF7A298, ITEM_STORAGE_PTR, ~0u},
      {eb::equipment_data_construct::address, 0xF7A299, EQUIPMENT_DATA_PTR, ~0u},
      {eb::member_4f06c_construct::address, 0xF7A29C, EVENT_OBJECT_PTR, ~0u},
      {eb::member_44c60_construct::address, 0xF7A590, SAVEDATA_SYSTEM_PTR, ~0u},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.constructor);
    const u32 member = WORK_AREA_BASE + c.offset;
    // The fill is redone for each case because the 128-byte windows overlap: item storage at
    // 0xF7A298 and equipment data at 0xF7A299 are one byte apart.
    for (u32 i = 0; i < 128; ++i) psp_store_u8(member + i, 0xA5);
    psp_store_u32(c.word, 0x12345678);
    EXPECT_EQ(run(c.constructor, member), member);
    EXPECT_EQ(psp_load_u32(c.word), member);
    // A cleared value of ~0 matches no index below 128, so in those cases all 128 bytes must still
    // be 0xA5.
    for (u32 i = 0; i < 128; ++i) EXPECT_EQ(psp_load_u8(member + i), i == c.cleared ? 0u : 0xA5u) << i;
  }
}

TEST_F(WorkAreaMembersTest, FileSystemTablesAndRootBaseDestructor) {
  static constexpr u32 FS = WORK_AREA_BASE + 0x94200;
  EXPECT_EQ(run(eb::file_system_construct::address, FS), FS);
  EXPECT_EQ(psp_load_u32(FILE_SYSTEM_PTR), 0x08B20700u);
  EXPECT_EQ(psp_load_u32(FS), FILE_SYSTEM_CLASS_VTABLE);
  fake_fn(eb::operator_delete::address, [this] { EXPECT_EQ(reg(R_A0), FS); });
  struct Case {
    // Only the low 16 bits count, read as signed, and they must be above 0 to delete: 0xFFFF is
    // -1, 0x10000 truncates to 0, 0x8001 is negative, and 2 deletes.
    u32 flag, deletes;
  } const CASES[] = {{0xFFFF, 0}, {0, 0}, {2, 1}, {0x10000, 0}, {0x8001, 0}};
  u32 deletes = 0;
  for (const Case& c : CASES) {
    // The previous pass left the base table here, so the class table is put back to make the
    // switch visible.
    psp_store_u32(FS, FILE_SYSTEM_CLASS_VTABLE);
    EXPECT_EQ(run(eb::file_system_base_destroy::address, FS, c.flag), FS);
    EXPECT_EQ(psp_load_u32(FS), LOADER_BASE_VTABLE);
    // The call count accumulates across cases, so the expected total runs 0, 0, 1, 1, 1.
    deletes += c.deletes;
    EXPECT_EQ(calls(eb::operator_delete::address), deletes) << std::hex << c.flag;
  }
  // A null object returns 0 despite a deleting flag. The fake above is still installed and would
  // fail on a0 = 0 if delete were called.
  EXPECT_EQ(run(eb::file_system_base_destroy::address, 0, 1), 0u);
  // Destruction leaves the published address in place.
  EXPECT_EQ(psp_load_u32(FILE_SYSTEM_PTR), 0x08B20700u);
}

TEST_F(WorkAreaMembersTest, ProcessSchedulerStartsEmptyWithItsHeap) {
  static constexpr u32 PS = WORK_AREA_BASE + 0x801A4;
  for (u32 i = 0; i < 5; ++i) psp_store_u32(PS + 4 * i, 0xFFFFFFFF);
  fake_fn(eb::heap_init::address, [this] {
    // The three arguments fit together: 16 + 0x14000 = 0x14010, so a0 points just past the 0x14000
    // bytes that begin at a1.
    EXPECT_EQ(reg(R_A0), PS + 0x14010);
    EXPECT_EQ(reg(R_A1), PS + 16);
    EXPECT_EQ(reg(R_A2), 0x14000u);
    // Checked inside the fake because the four words must already be zero when the heap is set up.
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(PS + 4 * i), 0u);
  });
  EXPECT_EQ(run(eb::process_scheduler_construct::address, PS), PS);
  EXPECT_EQ(psp_load_u32(PROCESS_TABLE_PTR), PS);
  // The fake writes nothing, so this word shows that the constructor itself stops after four
  // words.
  EXPECT_EQ(psp_load_u32(PS + 16), 0xFFFFFFFFu);
  // Without this count, the checks inside the fake could be skipped unnoticed.
  EXPECT_EQ(calls(eb::heap_init::address), 1u);
}

}  // namespace
