// The table sort prompt: opening it with SELECT, moving and cancelling, and the confirmed sort
// that puts the cursor on the first page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Drives the prompt step one frame at a time and checks the pad bits it returns, the calls it
// makes and the bytes it leaves in the screen's record. Sounds, the choice toggle, the preview
// build and the sort commit are fakes that log themselves, so the expected lines also fix their
// order. Prompt state lives in guest memory at these addresses, and each run sets the open flag
// and the choice first, so a test can start from an open prompt without opening it.
constexpr u32 RECORD = 0x08A10000, LOBBY = 0x08A40000, CONTEXT = 0x08A90000, SOUNDS = 0x08AA0000;

using Log = std::vector<std::string>;

class TableSortPromptTest : public CallLinesTest {
 protected:

  u32 byte_of(u32 offset) { return psp_load_u8(RECORD + offset); }
  u32 code() { return psp_load_u16(CONTEXT + MENU_CONTEXT_ENTRY_CODE); }

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    logged_line(eb::sound_effect_request::address, "sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      // The remaining arguments, including the one on the stack, are ORed together so that a
      // single check proves them all zero.
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3) | psp_load_u32(reg(R_SP)), 0u);
    });
    logged_line(lt::box_toggle_step::address, "toggle", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A2), 0u);
      // Pad bit 0x20 makes the fake select the second option, which shows whether the step reads
      // the choice before or after the toggle call.
      if ((reg(R_A1) & 0x20) != 0) psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, 1);
    });
    logged_line(lt::box_sort_build::address, "preview", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY + LOBBY_CONTEXT_POINT_SUB_RECORD);
    });
    logged_line(lt::box_sort_commit::address, "sort", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
    });
  }

  // Runs one step and returns v0, the pad bits left for the caller. The log is cleared first, so
  // it holds this step's calls alone.
  u32 run(u32 pad, u32 kind, u32 open, u32 choice = 0) {
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SELECT_DIALOG, open);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, choice);
    clear_log();
    reg(R_A0) = RECORD;
    reg(R_A1) = pad;
    // The extra high byte shows that the step cuts the kind down to its low 8 bits before using it
    // or passing it on.
    reg(R_A2) = 0xFF00 | kind;  // a byte
    call(lt::table_sort_prompt_step::address);
    return reg(R_V0);
  }
};

// The pad word has the cross bit and one bit above the low 16. Without SELECT both come back
// unchanged, and the menu's entry code is not written.
TEST_F(TableSortPromptTest, AClosedPromptPassesTheButtons) {
  EXPECT_EQ(run(0x14000, 0, 0), 0x14000u);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(code(), 0u);
}

TEST_F(TableSortPromptTest, SelectOpensThePromptOverThePreview) {
  // Input mode and choice both start at 1, so the zeros checked below prove that opening resets
  // them.
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_INPUT_MODE, 1);
  EXPECT_EQ(run(0x0001, 1, 0, 1), 0u);
  EXPECT_EQ(lines(), (Log{"sound 0 15", "preview 1"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_CHOICE), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_INPUT_MODE), 0u);
  EXPECT_EQ(code(), 27u);
}

TEST_F(TableSortPromptTest, AnOpenPromptTakesEveryFrame) {
  struct Case {
    u32 pad;
    Log log;
  } const cases[] = {{0, {"toggle 0"}},
                     {0x0100, {"toggle 256", "sound 0 21"}},
                     {0x0200, {"toggle 512", "sound 0 21"}},
                     {0x0040, {"toggle 64"}},
                     {0x0001, {"toggle 1"}}};  // SELECT again does nothing
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pad);
    // Cleared before each case to show that an open prompt writes its code again every frame, not
    // just when it opens.
    psp_store_u16(CONTEXT + MENU_CONTEXT_ENTRY_CODE, 0);
    EXPECT_EQ(run(c.pad, 0, 1), 0u);
    EXPECT_EQ(lines(), c.log);
    EXPECT_EQ(code(), 27u);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG), 1u);
  }
}

TEST_F(TableSortPromptTest, CircleOrTheSecondOptionCloseWithoutSorting) {
  // Circle and cross together: circle is tested first, so the prompt closes without a sort even
  // though the choice is the first option.
  EXPECT_EQ(run(0x6000, 0, 1), 0u);
  EXPECT_EQ(lines(), (Log{"toggle 24576", "sound 0 20"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG), 0u);
  EXPECT_EQ(run(0x4000, 0, 1, 1), 0u);
  EXPECT_EQ(lines(), (Log{"toggle 16384", "sound 0 20"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG), 0u);
  // The choice starts on the first option, which would sort, but the toggle runs before cross is
  // handled and the second option cancels.
  EXPECT_EQ(run(0x4020, 0, 1, 0), 0u);  // the choice moves first
  EXPECT_EQ(lines(), (Log{"toggle 16416", "sound 0 20"}));
}

TEST_F(TableSortPromptTest, ASortPutsTheCursorOnTheFirstPage) {
  for (u32 kind : {0u, 1u}) {
    SCOPED_TRACE(kind);
    // Both cursors lie beyond the first page of 100 entries. The step finds the one to change at
    // the item cursor plus twice the kind and keeps the remainder: 250 becomes 50 for kind 0, 377
    // becomes 77 for kind 1, and the other table's cursor stays put.
    psp_store_u16(RECORD + BOX_SCREEN_RECORD_ITEM_CURSOR, 250);
    psp_store_u16(RECORD + BOX_SCREEN_RECORD_EQUIP_CURSOR, 377);
    EXPECT_EQ(run(0x4000, kind, 1), 0u);
    EXPECT_EQ(lines(), (Log{"toggle 16384", "sort " + std::to_string(kind), "sound 0 19"}));
    EXPECT_EQ(psp_load_u16(RECORD + BOX_SCREEN_RECORD_ITEM_CURSOR), kind == 0 ? 50u : 250u);
    EXPECT_EQ(psp_load_u16(RECORD + BOX_SCREEN_RECORD_EQUIP_CURSOR), kind == 1 ? 77u : 377u);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG), 0u);
  }
}

}  // namespace
