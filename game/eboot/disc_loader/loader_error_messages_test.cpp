// The load-error message step: a pending state waits for the system dialogs, switches the
// installed copy off, selects its two message ids through the state table, formats and shows the
// message; closing the dialog clears the state on the next pass. Every pass runs the base step.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

constexpr u32 STEP = 0x0884dbb8;
constexpr u32 TABLE18_RECORD = 0x08851680;
constexpr u32 SPRINTF = 0x0880e8f0;
constexpr u32 MSG_DIALOG_INIT = 0x088bfef8;
constexpr u32 BASE_STEP = 0x088b8a58;

// Entry s - 1 is the jump target for state s. State 0 means no error is pending, and the step
// leaves before it reaches the jump.
constexpr u32 CASES[12] = {0x0884dc84, 0x0884dc90, 0x0884dc9c, 0x0884dca8, 0x0884dcb4, 0x0884dcc0,
                           0x0884dccc, 0x0884dcd8, 0x0884dce4, 0x0884dcf0, 0x0884dcfc, 0x0884dd08};

constexpr u32 FS = 0x08A00000;
constexpr u32 GS = 0x08B00000;
constexpr u32 DIALOGS = 0x08C00000;
constexpr u32 INPUT = 0x08C10000;
constexpr u32 RECORD_TEXTS = 0x08C20000;  // record id n's text at + 0x100 * n

// Runs the step with its lookup, formatting, dialog and base-step callees replaced by fakes, so
// each test sets bytes in guest memory and reads back what the step stored or passed on.
class LoaderErrorMessagesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // The step reaches these three objects only through global pointers, so they must be in place
    // before the first call.
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x09A44C60, DIALOGS);
    psp_store_u32(0x08A62C64, INPUT);
    // The step jumps through guest memory, so the table is filled here. State 5, for instance,
    // reads the word at +20, which is CASES[4], the case that loads ids 0x44 and 0x45.
    for (u32 s = 1; s <= 12; ++s) psp_store_u32(LOADER_ERROR_MESSAGES_STATE_TABLE + 4 * s, CASES[s - 1]);
    psp_store_u8(FS + FILE_SYSTEM_ERROR_MESSAGES_ON, 1);
    psp_store_u8(GS + GAME_STATE_INSTALL_DATA_ON, 1);
    fake_logged(TABLE18_RECORD, "", [this] {
      EXPECT_EQ(reg(R_A0), GS);
      // Each id gets its own address, so the arguments of the format call show which record they
      // came from: id 0x41 gives 0x08C24100.
      reg(R_V0) = RECORD_TEXTS + 0x100 * reg(R_A1);
    });
    records.bind(call_log, TABLE18_RECORD, 1);
    fake_fn(SPRINTF, [this] {
      EXPECT_EQ(reg(R_A0), LOADER_ERROR_MESSAGES_MESSAGE_TEXT);
      formatted = {reg(R_A1), reg(R_A2)};
    });
    fake_fn(MSG_DIALOG_INIT, [this] {
      EXPECT_EQ(reg(R_A0), DIALOGS);
      EXPECT_EQ(reg(R_A1), LOADER_ERROR_MESSAGES_MESSAGE_TEXT);
      // Marks the dialog as up. Without it the next step would find the byte clear and drop the
      // error at once.
      psp_store_u8(DIALOGS + 0x971, 1);
    });
    fake_fn(BASE_STEP, [this] { EXPECT_EQ(reg(R_A0), FS); });
  }
  void step() {
    reg(R_A0) = FS;
    call(STEP);
  }
  void error(u32 state) { psp_store_u32(FS + FILE_SYSTEM_ERROR_STATE, state); }
  u32 shown() const { return psp_load_u32(FS + FILE_SYSTEM_ERROR_SHOWN); }

  callee_arg_list records;
  std::vector<u32> formatted;
};

TEST_F(LoaderErrorMessagesTest, EachStateItsMessage) {
  struct Case {
    u32 state, first, second;  // second 0: the default argument
    bool variant;
  };
  // The variant replaces only a first id of 0x44: state 5 then looks up 0x65 but keeps 0x45 as its
  // second, and state 1 is unchanged.
  const Case CASES_[] = {
      {1, 0x40, 0x41, false}, {2, 0x40, 0x42, false}, {3, 0x40, 0x43, false}, {4, 0x40, 0, false},
      {5, 0x44, 0x45, false}, {6, 0x44, 0x46, false}, {7, 0x44, 0x47, false}, {8, 0x44, 0, false},
      {9, 0x48, 0x45, false}, {10, 0x48, 0x46, false}, {11, 0x48, 0x47, false}, {12, 0x48, 0, false},
      {8, 0x65, 0, true},     {5, 0x65, 0x45, true},   {1, 0x40, 0x41, true},
  };
  for (const Case& c : CASES_) {
    SCOPED_TRACE(c.state);
    psp_store_u8(GS + GAME_STATE_MESSAGE_VARIANT, c.variant ? 1 : 0);
    // The previous row left the shown count and the dialog byte at 1. Unless both are reset, the
    // step would go to its closing check instead of formatting a message.
    psp_store_u32(FS + FILE_SYSTEM_ERROR_SHOWN, 0);
    psp_store_u8(DIALOGS + 0x971, 0);
    records.clear();
    error(c.state);
    step();
    const std::vector<u32> expected_records =
        c.second == 0 ? std::vector<u32>{c.first} : std::vector<u32>{c.first, c.second};
    EXPECT_EQ(records, expected_records);
    const u32 argument = c.second == 0 ? DEFAULT_ARGUMENT : RECORD_TEXTS + 0x100 * c.second;
    EXPECT_EQ(formatted, (std::vector<u32>{RECORD_TEXTS + 0x100 * c.first, argument}));
    EXPECT_EQ(shown(), 1u);
    EXPECT_EQ(psp_load_u8(INPUT + 0x17), 1u);
  }
  // One base step for each of the fifteen rows.
  EXPECT_EQ(calls(BASE_STEP), 15u);
}

TEST_F(LoaderErrorMessagesTest, WaitsShowsThenClearsOnTheNextPass) {
  error(2);
  psp_store_u8(DIALOGS + 0x970, 1);  // the savedata utility runs
  step();
  EXPECT_EQ(shown(), 0u);
  // The wait comes before the switch-off, so the installed copy stays on while another dialog is
  // up.
  EXPECT_EQ(psp_load_u8(GS + GAME_STATE_INSTALL_DATA_ON), 1u);
  psp_store_u8(DIALOGS + 0x970, 0);
  step();
  EXPECT_EQ(shown(), 1u);
  EXPECT_EQ(psp_load_u8(GS + GAME_STATE_INSTALL_DATA_ON), 0u);
  EXPECT_EQ(calls(MSG_DIALOG_INIT), 1u);
  step();  // the dialog is still up
  EXPECT_EQ(shown(), 1u);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_ERROR_STATE), 2u);
  psp_store_u8(DIALOGS + 0x971, 0);  // the player closes it
  step();
  EXPECT_EQ(shown(), 0u);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_ERROR_STATE), 0u);
  EXPECT_EQ(psp_load_u8(INPUT + 0x17), 0u);
  // With the state back at 0 nothing is pending, so no second dialog opens.
  step();
  EXPECT_EQ(calls(MSG_DIALOG_INIT), 1u);
  EXPECT_EQ(calls(BASE_STEP), 5u);
}

TEST_F(LoaderErrorMessagesTest, MessagesOffKeepsThePendingStateAndTheCopyOff) {
  psp_store_u8(FS + FILE_SYSTEM_ERROR_MESSAGES_ON, 0);
  error(7);
  step();
  step();
  // The copy is switched off before the message switch is tested, so this happens even though
  // nothing is displayed.
  EXPECT_EQ(psp_load_u8(GS + GAME_STATE_INSTALL_DATA_ON), 0u);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_ERROR_STATE), 7u);
  EXPECT_EQ(shown(), 0u);
  EXPECT_EQ(calls(TABLE18_RECORD), 0u);
  // A shown count other than 0 or 1 only runs the base step.
  psp_store_u8(FS + FILE_SYSTEM_ERROR_MESSAGES_ON, 1);
  // State 7 is still pending and messages are on again, so the count of 2 alone prevents the
  // lookup.
  psp_store_u32(FS + FILE_SYSTEM_ERROR_SHOWN, 2);
  step();
  EXPECT_EQ(calls(TABLE18_RECORD), 0u);
  EXPECT_EQ(calls(BASE_STEP), 3u);
}

}  // namespace
