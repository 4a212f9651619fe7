/*
 * Runs the page reset, the removal of one element slot and the elements' empty handler against
 * emulated guest memory. The fixture's fakes log the clears, removals and empty hooks in one list,
 * so their order can be compared whole, and the memset fake also does the write so that the memory
 * can be inspected afterwards. Tests prepare the task state and the element table, make the call,
 * then check the log and the bytes that must have changed or stayed.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace dl = game::download_task;

namespace {

constexpr u32 STATE = 0x08B00000;  // the DlTaskState behind the screens' pointer
constexpr u32 NODES = 0x08A00000;  // element nodes, 0x100 apart

std::string num(u32 v) { return std::to_string(v); }

}  // namespace

class PageResetTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  // Return address found in the reset's own stack frame during its first call, which shows that
  // the frame is open and laid out as expected by then.
  u32 saved_ra = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
    psp_store_u32(DL_SCREEN_STATE_PTR, STATE);
    fake_fn(game::eboot::memset::address, [this] {
      log.push_back("memset " + num(reg(R_A0)) + " " + num(reg(R_A1)) + " " + num(reg(R_A2)));
      // The bytes are really written, since the tests read cleared memory back and not just the
      // logged arguments.
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    // Logs the node address it is given and unlinks nothing; emptying the table slot is the work
    // of the removal routine itself.
    fake_fn(dl::dl_proc_remove::address, [this] { log.push_back("remove " + num(reg(R_A0))); });
    fake_fn(dl::dl_nop_l::address, [this] {
      log.push_back("nop_l");
      saved_ra = psp_load_u32(reg(R_SP) + 12);  // the reset's frame: ra at +12
    });
    fake_fn(dl::dl_nop_h::address, [this] { log.push_back("nop_h"); });
  }
  void fill(u32 at, u32 count, u8 value) {
    for (u32 i = 0; i < count; ++i) psp_store_u8(at + i, value);
  }
  bool all(u32 at, u32 count, u8 value) {
    for (u32 i = 0; i < count; ++i)
      if (psp_load_u8(at + i) != value) return false;
    return true;
  }
};

TEST_F(PageResetTest, EmptiesThePageInItsOrder) {
  // A nonzero pattern shows both sides: a field that reads 0 later was written by the reset, and
  // one that still reads 0xAA was left alone.
  fill(STATE, DL_TASK_STATE_SIZE, 0xAA);
  fill(DL_TEXT_STYLES, 128, 0x55);
  // Slots 0 to 2 are used and slot 3 stays empty, so the walk ends there and the node in slot 4,
  // at byte 16, has to survive.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(DL_ELEM_TABLE + 4 * i, NODES + 0x100 * i);
  psp_store_u32(DL_ELEM_TABLE + 16, NODES + 0x400);  // past the first empty slot: not a page element
  call(dl::dl_page_reset::address);
  // Offsets and sizes are spelled out as numbers, so a shifted field in the record fails here too.
  // The removals must fall between the clearing of the picture slots and that of their widths.
  const std::vector<std::string> want = {
      "nop_l",
      "memset " + num(STATE + 1864) + " 0 256",
      "memset " + num(STATE + 2132) + " 0 4",
      "memset " + num(STATE + 1604) + " 0 80",
      "remove " + num(NODES),
      "remove " + num(NODES + 0x100),
      "remove " + num(NODES + 0x200),
      "memset " + num(STATE + 1684) + " 0 40",
      "memset " + num(STATE + 1724) + " 0 40",
      "memset " + num(STATE + 1764) + " 0 80",
      "memset " + num(STATE + 2144) + " 0 32768",
      "memset " + num(DL_TEXT_STYLES + 16) + " 0 112",  // styles 2 to 15
      "nop_h",
  };
  EXPECT_EQ(log, want);
  EXPECT_EQ(saved_ra, GuestTest::RETURN_POINT);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(DL_ELEM_TABLE + 4 * i), 0u) << i;
  EXPECT_EQ(psp_load_u32(DL_ELEM_TABLE + 16), NODES + 0x400);
  EXPECT_TRUE(all(DL_TEXT_STYLES, 16, 0x55));  // styles 0 and 1 stay
  // One past the start of the pool: the zero byte at 2144 is kept for empty texts, so new text
  // begins at 2145.
  EXPECT_EQ(psp_load_u32(STATE + DL_TASK_STATE_PAGE_DATA_POS), STATE + 2144 + 1);
  EXPECT_EQ(psp_load_u8(STATE + DL_TASK_STATE_START_COUNTDOWN), 10u);
  EXPECT_EQ(psp_load_u8(STATE + 54), 0u);
  EXPECT_EQ(psp_load_u8(STATE + DL_TASK_STATE_PAGE_STATE), 0xAAu);  // its neighbour stays
  EXPECT_EQ(psp_load_u8(STATE + DL_TASK_STATE_VBAR_NEEDED), 0u);
  EXPECT_EQ(psp_load_u8(STATE + DL_TASK_STATE_HBAR_NEEDED), 0u);
  EXPECT_EQ(psp_load_u32(STATE + DL_TASK_STATE_SCROLL_X), 0u);
  EXPECT_EQ(psp_load_u32(STATE + DL_TASK_STATE_SCROLL_Y), 0u);
  EXPECT_EQ(psp_load_u32(STATE + DL_TASK_STATE_CONTENT_WIDTH), 464u);
  EXPECT_EQ(psp_load_u32(STATE + DL_TASK_STATE_CONTENT_HEIGHT), 236u);
  EXPECT_EQ(psp_load_u16(STATE + DL_TASK_STATE_HOVER_ELEMENT), 0u);
  EXPECT_EQ(psp_load_u8(STATE + 2143), 0u);
  EXPECT_EQ(psp_load_u8(STATE + DL_TASK_STATE_RESET_MARK), 0xAAu);  // 2141 and 2142 stay
  EXPECT_EQ(psp_load_u8(STATE + DL_TASK_STATE_START_RETURNS), 0xAAu);
  EXPECT_EQ(psp_load_u8(STATE + DL_TASK_STATE_PAGE_STARTED), 0xAAu);
  EXPECT_EQ(psp_load_u32(STATE + DL_TASK_STATE_COLOUR), 0xAAAAAAAAu);
}

TEST_F(PageResetTest, AnEmptyPageRemovesNothingAndAFullTableStopsAtItsEnd) {
  call(dl::dl_page_reset::address);
  EXPECT_EQ(calls(dl::dl_proc_remove::address), 0);
  // Fills all 759 slots with nonzero values, so no empty slot ends the walk and the index limit
  // alone has to.
  for (u32 i = 0; i < 759; ++i) psp_store_u32(DL_ELEM_TABLE + 4 * i, NODES + i);
  psp_store_u32(DL_ELEM_TABLE + 4 * 759, NODES);  // the word after the table
  call(dl::dl_page_reset::address);
  // The count covers both resets; as the first removed nothing, all 759 belong to the second.
  EXPECT_EQ(calls(dl::dl_proc_remove::address), 759);
  EXPECT_EQ(psp_load_u32(DL_ELEM_TABLE + 4 * 758), 0u);
  // Still set, so the walk did not go past slot 758.
  EXPECT_EQ(psp_load_u32(DL_ELEM_TABLE + 4 * 759), NODES);
}

TEST_F(PageResetTest, RemovalOfOneSlot) {
  psp_store_u32(DL_ELEM_TABLE + 4 * 7, NODES + 0x700);
  psp_store_u32(DL_ELEM_TABLE + 4 * 8, NODES + 0x800);
  reg(R_A0) = 7;
  call(dl::psp_func_09A6B5C0::address);
  // The routine takes a slot number but hands on the node stored there; slot 8 next to it must
  // stay filled.
  EXPECT_EQ(log, std::vector<std::string>{"remove " + num(NODES + 0x700)});
  EXPECT_EQ(psp_load_u32(DL_ELEM_TABLE + 4 * 7), 0u);
  EXPECT_EQ(psp_load_u32(DL_ELEM_TABLE + 4 * 8), NODES + 0x800);
  reg(R_A0) = 7;  // now empty: nothing to remove
  call(dl::psp_func_09A6B5C0::address);
  // Still 1 after the second call, because an empty slot returns before the process removal.
  EXPECT_EQ(calls(dl::dl_proc_remove::address), 1);
}

TEST_F(PageResetTest, TheElementsHandlerDoesNothing) {
  reg(R_A0) = NODES;
  // A marker in the result register, to show that the handler sets no return value.
  reg(R_V0) = 0x1234;
  call(dl::psp_func_09A6B5B8::address);
  EXPECT_EQ(reg(R_V0), 0x1234u);
  EXPECT_TRUE(log.empty());
}
