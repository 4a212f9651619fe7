/*
 * Runs the notice steps against a faked prompt close, request reset and strcpy, each of which adds
 * a line to a shared log, so one comparison checks both which calls were made and their order. A
 * test writes the pad snapshot and the task state, calls a step by its address, then reads back
 * the log, the slot name table and the step byte. The fakes also take part in the checks: the
 * reset clears the save slot, and the close compares the step byte with the value the test expects
 * at that moment.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_pad_snapshot.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace dl = game::download_task;
namespace eb = game::eboot;

namespace {

constexpr u32 NAME = 0x08A10000;
constexpr u32 CROSS = 0x4000, CIRCLE = 0x2000;

}  // namespace

class NoticeStepsTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
    psp_store_u32(DL_SCREEN_STATE_PTR, DL_TASK_STATE);
    psp_store_u32(DL_DOWNLOAD_NAME_PTR, NAME);
    fake_fn(dl::dl_prompt_close::address, [this] {
      log.push_back("close " + std::to_string(reg(R_A0)));
      // Checked inside the call, so a step that stored its next step only after closing the prompt
      // would fail here.
      EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_STEP), expected_step);
    });
    fake_fn(dl::dl_download_request_reset::address, [this] {
      log.push_back("reset");
      // Clearing the slot makes the order visible: a name copy done after the reset would find
      // slot 0, which is outside the table, and copy nothing.
      psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_SAVE_SLOT, 0);
    });
    fake_fn(dl::dl_nop_m::address, [this] { log.push_back("nop"); });
    fake_fn(eb::strcpy::address, [this] {
      log.push_back("strcpy");
      EXPECT_EQ(reg(R_A1), NAME);
      u32 i = 0;
      // The byte is stored before it is tested, so the terminator is copied too.
      do psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
      while (psp_load_u8(reg(R_A1) + i++) != 0);
    });
  }
  // Stays 0 for the steps that leave the step byte alone; the tests of the steps that write it set
  // 5.
  u32 expected_step = 0;
  void pressed(u32 p) { psp_store_u16(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_PRESSED, static_cast<u16>(p)); }
  void held(u32 p) { psp_store_u16(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_BUTTONS, static_cast<u16>(p)); }
  void name(const std::string& s) {
    for (u32 i = 0; i < s.size(); ++i) psp_store_u8(NAME + i, static_cast<u8>(s[i]));
    psp_store_u8(NAME + static_cast<u32>(s.size()), 0);
  }
  std::string slot_name(u32 s) {
    std::string r;
    // Slots count from 1 and entries are 26 bytes, so slot 2 starts at 26 and slot 6 at 130. The
    // read stops only at a zero byte, so a name without its terminator would show up as a longer
    // string.
    for (u32 a = DL_SAVE_SLOT_NAMES + 26 * (s - 1); psp_load_u8(a) != 0; ++a) r += static_cast<char>(psp_load_u8(a));
    return r;
  }
};

// CROSS stays held throughout while the newly pressed bits hold other buttons or none, so a step
// that read the held buttons would act and fill the log.
TEST_F(NoticeStepsTest, OnlyANewCrossCounts) {
  const u32 steps[] = {dl::dl_step_notice_slot_saved::address, dl::dl_step_close_on_cross::address,
                       dl::dl_step_close_on_cross_b::address,  dl::dl_step_close_on_cross_entry::address,
                       dl::dl_step_notice_end_a::address,      dl::dl_step_notice_end_b::address};
  held(CROSS);
  for (u32 p : {0u, CIRCLE, 0x10u, 0x8000u}) {
    pressed(p);
    for (u32 s : steps) call(s);
  }
  EXPECT_TRUE(log.empty());
}

TEST_F(NoticeStepsTest, SlotSavedCopiesTheNameThenDrops) {
  // 156 is the whole table, 6 entries of 26 bytes. The fill makes any stray write visible.
  for (u32 i = 0; i < 156; ++i) psp_store_u8(DL_SAVE_SLOT_NAMES + i, 'x');
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_SAVE_SLOT, 2);
  name("FILE0001.DAT");
  pressed(CROSS);
  call(dl::dl_step_notice_slot_saved::address);
  EXPECT_EQ(log, (std::vector<std::string>{"strcpy", "reset", "close 1"}));
  EXPECT_EQ(slot_name(2), "FILE0001.DAT");
  EXPECT_EQ(psp_load_u8(DL_SAVE_SLOT_NAMES + 25), 'x');  // slot 1 untouched
  // Last byte of slot 2's entry: the 12 characters and terminator end at offset 38, so the copy
  // must not pad the rest.
  EXPECT_EQ(psp_load_u8(DL_SAVE_SLOT_NAMES + 52 - 1), 'x');
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_SAVE_SLOT), 0u);
}

TEST_F(NoticeStepsTest, SlotSavedEdgesOfTheTable) {
  // Runs four bytes past the table's 156, so a write beyond slot 6 can be seen.
  for (u32 i = 0; i < 160; ++i) psp_store_u8(DL_SAVE_SLOT_NAMES + i, 'x');
  pressed(CROSS);
  // slot 6 with a 25-character name fills its entry exactly
  name("ABCDEFGHIJKLMNOPQRSTUVWXY");
  // Slot 6 covers offsets 130 to 155: 25 characters fill 130 to 154 and the terminator takes 155.
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_SAVE_SLOT, 6);
  call(dl::dl_step_notice_slot_saved::address);
  EXPECT_EQ(slot_name(6), "ABCDEFGHIJKLMNOPQRSTUVWXY");
  EXPECT_EQ(psp_load_u8(DL_SAVE_SLOT_NAMES + 156), 'x');
  // a longer name is cut to the entry
  log.clear();
  name("abcdefghijklmnopqrstuvwxyz0123");
  psp_store_u8(DL_SAVE_SLOT_NAMES + 155, 'x');  // the cut writes its own terminator
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_SAVE_SLOT, 6);
  call(dl::dl_step_notice_slot_saved::address);
  EXPECT_EQ(slot_name(6), "abcdefghijklmnopqrstuvwxy");
  EXPECT_EQ(psp_load_u8(DL_SAVE_SLOT_NAMES + 156), 'x');
  // No strcpy here: a name with no terminator in its first 26 bytes is copied byte by byte in the
  // step itself.
  EXPECT_EQ(log, (std::vector<std::string>{"reset", "close 1"}));
  // slots outside 1..6 copy nothing but still end the dialog
  for (u8 slot : {0, 7, 0xFF}) {
    log.clear();
    // The step subtracts 1 and compares unsigned with 6. Slot 0 wraps to 0xFFFFFFFF, 7 gives 6,
    // and 0xFF, sign-extended to -1, gives 0xFFFFFFFE, so all three fail.
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_SAVE_SLOT, slot);
    call(dl::dl_step_notice_slot_saved::address);
    EXPECT_EQ(log, (std::vector<std::string>{"reset", "close 1"})) << int{slot};
  }
  EXPECT_EQ(psp_load_u8(DL_SAVE_SLOT_NAMES - 1), 0u);
  // Second byte of where a slot 7 entry would lie; a copy for that slot would have left a 'b'
  // here.
  EXPECT_EQ(psp_load_u8(DL_SAVE_SLOT_NAMES + 157), 'x');
}

TEST_F(NoticeStepsTest, CloseOnCrossStepsTheView) {
  struct Case {
    u32 entry;
    std::vector<std::string> log;
  };
  const Case cases[] = {{dl::dl_step_close_on_cross::address, {"close 1"}},
                        {dl::dl_step_close_on_cross_entry::address, {"close 1"}},
                        {dl::dl_step_close_on_cross_b::address, {"close 1", "nop"}}};
  expected_step = 5;
  for (const Case& c : cases) {
    log.clear();
    // Any value but 5 will do, so that the 5 read back must have been written by the step.
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_STEP, 9);
    // CIRCLE pressed in the same frame must not hide CROSS, since the steps test the one bit.
    pressed(CROSS | CIRCLE);
    call(c.entry);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_STEP), 5u);
  }
}

// The expected step is still 0 here, so these steps must also leave the step byte alone.
TEST_F(NoticeStepsTest, EndStepsDropTheRequest) {
  for (u32 entry : std::vector<u32>{dl::dl_step_notice_end_a::address, dl::dl_step_notice_end_b::address}) {
    log.clear();
    pressed(CROSS);
    call(entry);
    EXPECT_EQ(log, (std::vector<std::string>{"reset", "close 1"}));
  }
}

TEST_F(NoticeStepsTest, EmptyStepsTouchNothing) {
  const u32 steps[] = {dl::psp_func_09A72AB0::address, dl::psp_func_09A72B80::address, dl::psp_func_09A72B90::address,
                       dl::psp_func_09A72C10::address, dl::psp_func_09A72C18::address, dl::psp_func_09A72C20::address,
                       dl::psp_func_09A72C28::address};
  pressed(CROSS);
  for (u32 s : steps) {
    for (int r = 1; r < 32; ++r) {
      // A different value in each register exposes a swap as well as a clear. The stack pointer
      // and return address are left out because the call itself needs them.
      if (r != R_SP && r != R_RA) reg(r) = 0x100 + static_cast<u32>(r);
    }
    call(s);
    for (int r = 1; r < 32; ++r) {
      if (r != R_SP && r != R_RA) { EXPECT_EQ(reg(r), 0x100 + static_cast<u32>(r)) << s << " r" << r; }
    }
  }
  EXPECT_TRUE(log.empty());
}
