// The point shop menu tests' fixture: the lobby's records at fixed addresses and fakes that log the
// conversation, message and progress calls.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/list_menu_state.h"

namespace point_shop_test {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

// Each record has its own guest address, so a check on a0 tells which object the code passed and
// not merely that it was nonzero.
constexpr u32 STATE = 0x08C00000, GS = 0x08A00000, LOBBY = 0x08B10000, PROGRESS = 0x08B20000,
              MENU_CONTEXT = 0x08B30000, PLAYERS = 0x08B40000, PLAYER = 0x08B50000, PARTNER = 0x08B60000,
              CAMERA = 0x08B70000, TEXT_SYSTEM = 0x08B80000;
constexpr u32 MESSAGE_BASE = 0x09AB0000;

// Addresses inside the guest code for the ten slots at LIST_MENU_STATE_CASES; SetUp's loop bound
// of 10 must change along with this array.
const u32 STATE_CASES[] = {0x09a642c8, 0x09a642e4, 0x09a64398, 0x09a643d0, 0x09a643f0,
                           0x09a64454, 0x09a644d0, 0x09a644f4, 0x09a64550, 0x09a645c0};
// SetUp does not plant these, unlike STATE_CASES; a test that goes through them has to store them
// itself.
const u32 DRAW_CASES[] = {0x09a6648c, 0x09a664c4, 0x09a6650c, 0x09a6657c, 0x09a66580};

// SetUp points the globals at the fixed records and replaces the callees with fakes. A test sets
// answer, conditions, flags and the state's bytes, calls run, then compares the logged lines.
class PointShopMenuTest : public CallLinesTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GS);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(ID_CONDITION_OBJECT_PTR, PROGRESS);
    psp_store_u32(MENU_CONTEXT_PTR, MENU_CONTEXT);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    // 0xFE as a signed byte is -2, so player_table_get must receive 0xFFFFFFFE; an unsigned read
    // would pass 0xFE and fail the check in its fake.
    psp_store_u8(GS + GAME_STATE_PLAYER_INDEX, 0xFE);
    psp_store_u32(PLAYER + PLAYER_CHARACTER_TALK_TARGET, PARTNER);
    psp_store_u16(OFFER_PAGE_MSG_ID, 0x10);
    psp_store_u16(PURCHASE_QUESTION_MSG_ID, 0x12);
    psp_store_u16(QUANTITY_PROMPT_MSG_ID, 0x1A);
    for (u32 i = 0; i < 10; ++i) psp_store_u32(LIST_MENU_STATE_CASES + 4 * i, STATE_CASES[i]);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 0xFFFFFFFEu);  // the index read signed
      reg(R_V0) = PLAYER;
    });
    // The partner must come from the talk target field of the player that player_table_get
    // returned; any other value logs "talk_start:bad".
    logged_line(lt::talk_start::address, "talk_start", [](const guest_call& c) {
      return c.arg(1) == PARTNER ? c.name : c.name + ":bad";
    }, [this] { EXPECT_EQ(reg(R_A0), LOBBY); });
    // The fake reads answer when it is called, so a test can change it between runs without
    // installing the fake again.
    logged_line(lt::talk_update::address, "talk_update", {}, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = answer;
    });
    logged_line(lt::talk_set_page::address, "page", [](const guest_call& c) {
      return c.name + ":" + std::to_string(c.arg(1)) + "," + std::to_string(c.arg(2));
    }, [this] { EXPECT_EQ(reg(R_A0), LOBBY); });
    logged_line(eb::pouch_load_copy::address, "pouch", {});
    logged_line(eb::camera_focus_release::address, "camera", [](const guest_call& c) {
      return c.name + ":" + std::to_string(c.arg(0) == CAMERA) + "," + std::to_string(c.arg(1));
    });
    // Both answers are nonzero as whole words, 0x301 with low byte 1 and 0x300 with low byte 0, so
    // a caller that tests the full register takes an unmet condition as met.
    fake_fn(game::game_sub::record_op_dispatch15::address, [this] {
      EXPECT_EQ(reg(R_A0), PROGRESS);
      reg(R_V0) = conditions.count(reg(R_A1)) ? 0x301 : 0x300;  // only the low byte counts
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = flags.count(reg(R_A1)) ? 0x201 : 0x200;
    });
    // Setting a flag is only logged: it does not enter flags, so progress_flag_test goes on
    // answering from what the test put there.
    logged_line(eb::progress_flag_set::address, "set", [](const guest_call& c) {
      return c.name + ":" + std::to_string(c.arg(1));
    }, [this] { EXPECT_EQ(reg(R_A0), GS); });
  }
  // A callee of a0 = the ListMenuState that answers `answer`.
  void answering(u32 address, const char* name) {
    logged_line(address, name, [](const guest_call& c) { return c.arg(0) == STATE ? c.name : c.name + ":bad"; },
                [this] { reg(R_V0) = answer; });
  }
  // Clears the log first, so the lines after a run belong to that run alone; the state's bytes
  // carry over from one run to the next.
  void run(u32 address) {
    clear_log();
    reg(R_A0) = STATE;
    call(address);
  }
  // Reads without sign: a field holding -1 compares as 255.
  static u32 byte(u32 field) { return psp_load_u8(STATE + field); }
  static void set_byte(u32 field, u32 value) { psp_store_u8(STATE + field, value); }

  u32 answer = 0;
  std::set<u32> conditions, flags;
};

}  // namespace point_shop_test
