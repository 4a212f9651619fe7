// The lobby command menu: the list and page states of its driver, each open case and page step
// through the game's jump tables, and the buttons handed to the lobby.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/menu_context.h"

namespace {

constexpr u32 MENU_UPDATE = 0x08834b0c;
constexpr u32 MENU_BUTTONS = 0x08834d04;
constexpr u32 COMMAND_OPEN = 0x08834d3c;
constexpr u32 PAGE_UPDATE = 0x08835098;

constexpr u32 MENU_LIST_UPDATE = 0x0881bf80;
constexpr u32 SOUND_EFFECT_REQUEST = 0x08883988;
constexpr u32 MENU_PAGE_RETURN = 0x0883448c;
constexpr u32 BUTTONS_UNLESS_BLOCKED = 0x0884fb6c;
constexpr u32 PLAYER_TABLE_GET = 0x088dcebc;
constexpr u32 POUCH_SAVE_COPY = 0x088d8900;
// The action-pair test runs for real; the case its jump table names for the character's pair is
// a fake that answers the test's result.
constexpr u32 ACTION_PAIR_CASE = 0x08900010;
constexpr u32 SKILL_SLOTS_RESET = 0x088d897c;

constexpr u32 CONTEXT = 0x08A80000;
constexpr u32 CHARACTER = 0x08A90000;
constexpr u32 OTHER_CHARACTER = 0x08A98000;
constexpr u32 GAME_STATE = 0x09000000;
constexpr u32 WORK_AREA = 0x08C00000;
constexpr u32 SOUND_MANAGER = 0x08AA0000;
constexpr u32 PLAYER_MANAGER = 0x08AB0000;

const u32 OPEN_CASES[13] = {0x08834d98, 0x08834da8, 0x08834dc0, 0x08834dd8, 0x08834de8,
                            0x08834e04, 0x08834e1c, 0x08834e40, 0x08834ef0, 0x08834f70,
                            0x08834fa8, 0x08835014, 0x08835058};
const u32 UPDATE_CASES[13] = {0x088350d0, 0x08835104, 0x08835138, 0x08835148, 0x08835158,
                              0x08835168, 0x08835178, 0x08835188, 0x08835198, 0x088351a8,
                              0x088351b8, 0x088351c8, 0x088351d0};

class LobbyCommandMenuTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // The tables map kind k to the k-th case in address order.
    for (u32 k = 0; k < 13; ++k) {
      psp_store_u32(LOBBY_COMMAND_OPEN_TABLE + 4 * k, OPEN_CASES[k]);
      psp_store_u32(LOBBY_COMMAND_UPDATE_TABLE + 4 * k, UPDATE_CASES[k]);
    }
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYER_MANAGER);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 3);
    psp_store_u32(CONTEXT + MENU_CONTEXT_PLAYER, OTHER_CHARACTER);
    set_network(true);
    fake_logged(SOUND_EFFECT_REQUEST, "", [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
    });
    sounds.bind(call_log, SOUND_EFFECT_REQUEST, 2);
    fake_fn(PLAYER_TABLE_GET, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER_MANAGER);
      EXPECT_EQ(reg(R_A1), 3u);
      reg(R_V0) = CHARACTER;
    });
  }
  void set_network(bool on) { psp_store_u32(WORK_AREA + WORK_AREA_FLAGS, on ? 0xF0F1u : 0xF0F0u); }
  // A neighbour that records its arguments and answers `result`.
  void fake_recording(u32 address, u32 result) {
    fake_fn(address, [this, address, result] {
      seen.push_back({address, reg(R_A0), reg(R_A1), reg(R_A2)});
      reg(R_V0) = result;
    });
  }
  struct Seen {
    u32 address, a0, a1, a2;
  };
  callee_arg_list sounds;
  std::vector<Seen> seen;
};

// ---- lobby_command_menu_update ---------------------------------------------------------------

TEST_F(LobbyCommandMenuTest, UpdateWhileOffDoesNothing) {
  psp_store_u8(CONTEXT + MENU_CONTEXT_COMMAND_ACTIVE, 0);
  psp_store_u16(CONTEXT + MENU_CONTEXT_COMMAND_BUTTONS, 0x1234);
  reg(R_A0) = CONTEXT;
  reg(R_A1) = 0x4000;
  call(MENU_UPDATE);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_u16(CONTEXT + MENU_CONTEXT_COMMAND_BUTTONS), 0x1234u);
  EXPECT_TRUE(sounds.empty());
}

// The open and page switches run as themselves: the list's cursor picks kind 6 (opens with help
// code 14), kind 13 (refused) or kind 11 (a page whose result is the buttons).
TEST_F(LobbyCommandMenuTest, UpdateInTheList) {
  struct Case {
    u32 buttons, cursor;
    u32 v0, state, active, help_code;
    std::vector<u32> sounds;
  };
  const Case CASES[] = {
      {0x14000, 6, 0, 1, 1, 14, {SOUND_MENU_ACCEPT}},   // cross (bits above 16 dropped)
      {0x4000, 13, 0, 0, 1, 13, {SOUND_MENU_REFUSED}},  // the fourteenth entry is refused
      {0x6000, 6, 0, 1, 1, 14, {SOUND_MENU_ACCEPT}},    // cross wins over circle
      {0x2000, 6, 1, 0, 0, 6, {SOUND_MENU_BACK}},       // circle
      {0x0008, 6, 1, 0, 0, 6, {SOUND_MENU_BACK}},       // start
      {0x10000 | 0x0010, 6, 0, 0, 1, 6, {}},            // anything else
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.buttons);
    sounds.clear();
    psp_store_u8(CONTEXT + MENU_CONTEXT_COMMAND_ACTIVE, 1);
    psp_store_u8(CONTEXT + MENU_CONTEXT_COMMAND_STATE, 0);
    psp_store_u8(CONTEXT + MENU_CONTEXT_COMMAND_CURSOR, 2);
    psp_store_u16(CONTEXT + MENU_CONTEXT_COMMAND_BUTTONS, 0xFFFF);
    psp_store_u32(CONTEXT + MENU_CONTEXT_PAGE_LOCK, 0x55);
    fake_fn(MENU_LIST_UPDATE, [&] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), CONTEXT + MENU_CONTEXT_COMMAND_CURSOR);
      EXPECT_EQ(reg(R_A2), c.buttons & 0xFFFF);
      EXPECT_EQ(reg(R_A3), 14u);
      psp_store_u8(CONTEXT + MENU_CONTEXT_COMMAND_CURSOR, c.cursor);  // the cursor moved
    });
    reg(R_A0) = CONTEXT;
    reg(R_A1) = c.buttons;
    call(MENU_UPDATE);
    EXPECT_EQ(reg(R_V0), c.v0);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_COMMAND_STATE), c.state);
    EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_COMMAND_ACTIVE), c.active);
    EXPECT_EQ(psp_load_u16(CONTEXT + MENU_CONTEXT_HELP_CODE), c.help_code);
    EXPECT_EQ(psp_load_u16(CONTEXT + MENU_CONTEXT_COMMAND_BUTTONS), 0u);
    EXPECT_EQ(psp_load_u32(CONTEXT + MENU_CONTEXT_PAGE_LOCK), c.state == 1 ? 0u : 0x55u);
    EXPECT_EQ(sounds, c.sounds);
  }
}

// Cursor 11 opens the page without a step, so the page's result word is the buttons.
TEST_F(LobbyCommandMenuTest, UpdateWithAPageOpen) {
  struct Case {
    u32 result, lock;
    u32 v0, active, returns;
    std::vector<u32> sounds;
  };
  const Case CASES[] = {
      {0x0000, 0, 0, 1, 0, {}},
      {0x10008, 0, 1, 0, 0, {SOUND_MENU_BACK}},  // close; only the low 16 bits count
      {0x2000, 0, 0, 1, 1, {SOUND_MENU_BACK}},   // back to the list
      {0x2008, 0, 1, 0, 0, {SOUND_MENU_BACK}},   // close wins over back
      {0x4040, 0, 0, 1, 0, {}},
      {0x2008, 1, 0, 1, 0, {}},                  // page locked
      {0x0008, 0x100, 0, 1, 0, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.result << " lock " << c.lock);
    sounds.clear();
    u32 returns = 0;
    psp_store_u8(CONTEXT + MENU_CONTEXT_COMMAND_ACTIVE, 1);
    psp_store_u8(CONTEXT + MENU_CONTEXT_COMMAND_STATE, 1);
    psp_store_u8(CONTEXT + MENU_CONTEXT_COMMAND_CURSOR, 11);
    psp_store_u16(CONTEXT + MENU_CONTEXT_HELP_CODE, 0x77);
    psp_store_u32(CONTEXT + MENU_CONTEXT_PAGE_LOCK, c.lock);
    fake_fn(MENU_PAGE_RETURN, [&] {
      ++returns;
      EXPECT_EQ(reg(R_A0), CONTEXT);
    });
    reg(R_A0) = CONTEXT;
    reg(R_A1) = c.result;
    call(MENU_UPDATE);
    EXPECT_EQ(reg(R_V0), c.v0);
    EXPECT_EQ(returns, c.returns);
    EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_COMMAND_ACTIVE), c.active);
    EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_COMMAND_STATE), 1u);
    EXPECT_EQ(psp_load_u16(CONTEXT + MENU_CONTEXT_HELP_CODE), 0x77u);
    EXPECT_EQ(sounds, c.sounds);
  }
}

TEST_F(LobbyCommandMenuTest, UpdateInAnUnknownStateOnlyClearsTheButtons) {
  psp_store_u8(CONTEXT + MENU_CONTEXT_COMMAND_ACTIVE, 1);
  psp_store_u8(CONTEXT + MENU_CONTEXT_COMMAND_STATE, 2);
  psp_store_u16(CONTEXT + MENU_CONTEXT_COMMAND_BUTTONS, 0x4000);
  reg(R_A0) = CONTEXT;
  reg(R_A1) = 0x6008;
  call(MENU_UPDATE);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u16(CONTEXT + MENU_CONTEXT_COMMAND_BUTTONS), 0u);
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_COMMAND_ACTIVE), 1u);
  EXPECT_TRUE(sounds.empty());
}

// ---- lobby_command_menu_buttons --------------------------------------------------------------

TEST_F(LobbyCommandMenuTest, ButtonsComeFromTheMenuWhileItIsOn) {
  fake_fn(BUTTONS_UNLESS_BLOCKED, [this] {
    EXPECT_EQ(reg(R_A0), GAME_STATE);
    reg(R_V0) = 0x0040;
  });
  psp_store_u16(CONTEXT + MENU_CONTEXT_COMMAND_BUTTONS, 0xA123);
  psp_store_u8(CONTEXT + MENU_CONTEXT_COMMAND_ACTIVE, 1);
  reg(R_A0) = CONTEXT;
  call(MENU_BUTTONS);
  EXPECT_EQ(reg(R_V0), 0xA123u);
  EXPECT_EQ(calls(BUTTONS_UNLESS_BLOCKED), 0u);
  psp_store_u8(CONTEXT + MENU_CONTEXT_COMMAND_ACTIVE, 0);
  reg(R_A0) = CONTEXT;
  call(MENU_BUTTONS);
  EXPECT_EQ(reg(R_V0), 0x0040u);
  EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);  // the caller's return address is back
  EXPECT_EQ(calls(BUTTONS_UNLESS_BLOCKED), 1u);
}

// ---- lobby_command_open ----------------------------------------------------------------------

// The cases that hand back their calls' results, with the calls they make in order.
TEST_F(LobbyCommandMenuTest, OpenCasesThatCallTheMenuRoutines) {
  struct Case {
    u32 kind;
    std::vector<Seen> calls;  // the last one answers the result
  };
  constexpr u32 PAGE_F = 0x0881c884, CONFIRM = 0x0881c944, RESET_A = 0x0881e8f8, PAGE_E = 0x0881ca34;
  constexpr u32 HALFWORDS = 0x088277dc, CLOSE_SUB = 0x0881cac8, CLOSE = 0x0881cb0c;
  const Case CASES[] = {
      {0, {{PAGE_F, CONTEXT, 0, 0}}},
      {1, {{SKILL_SLOTS_RESET, CHARACTER, 0, 0}, {CONFIRM, CONTEXT, 0, 0}}},
      {2, {{SKILL_SLOTS_RESET, CHARACTER, 0, 0}, {RESET_A, CONTEXT, 0, 0}}},
      {3, {{PAGE_E, CONTEXT, 0, 0}}},
      {4, {{HALFWORDS, CONTEXT, CHARACTER, 0}, {CLOSE_SUB, CONTEXT, 0, 0}}},
      {5, {{SKILL_SLOTS_RESET, CHARACTER, 0, 0}, {CLOSE, CONTEXT, 0, 0}}},
  };
  for (const u32 a : {PAGE_F, CONFIRM, RESET_A, PAGE_E, HALFWORDS, CLOSE_SUB, CLOSE, SKILL_SLOTS_RESET})
    fake_recording(a, 0x100 + (a & 0xFF));
  set_network(false);  // none of these needs network play
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    seen.clear();
    reg(R_A0) = CONTEXT;
    reg(R_A1) = 0x300 | c.kind;
    call(COMMAND_OPEN);
    ASSERT_EQ(seen.size(), c.calls.size());
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].address, c.calls[i].address);
      EXPECT_EQ(seen[i].a0, c.calls[i].a0);
      if (c.calls[i].a1 != 0) {
        EXPECT_EQ(seen[i].a1, c.calls[i].a1);
      }
    }
    EXPECT_EQ(reg(R_V0), 0x100 + (c.calls.back().address & 0xFF));
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  }
}

TEST_F(LobbyCommandMenuTest, OpenKindsPastTheTableAreRefused) {
  for (const u32 kind : {13u, 0xFFu}) {
    reg(R_A0) = CONTEXT;
    reg(R_A1) = kind;
    call(COMMAND_OPEN);
    EXPECT_EQ(reg(R_V0), 1u);
  }
}

TEST_F(LobbyCommandMenuTest, OpenCasesThatPrepareAPage) {
  struct Case {
    u32 kind;
    bool needs_network;
    u32 help_code, help_group, flags, state_a, state_b, state_c;
  };
  const Case CASES[] = {
      {6, false, 14, 0xEE, 0x4, 0, 0, 0xCC},
      {8, false, 9, 3, 0x4, 0xAA, 0, 0xCC},
      {9, true, 0x7777, 0xEE, 0, 0, 0, 0},
      {11, true, 12, 0, 0, 0, 0, 0},
      {12, true, 0x7777, 0xEE, 0, 0xAA, 0xBB, 0xCC},
  };
  for (const Case& c : CASES) {
    for (const bool network : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.kind << " network " << network);
      set_network(network);
      psp_store_u16(CONTEXT + MENU_CONTEXT_HELP_CODE, 0x7777);
      psp_store_u8(CONTEXT + MENU_CONTEXT_HELP_GROUP, 0xEE);
      psp_store_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS, 0x100);
      psp_store_u8(CONTEXT + MENU_CONTEXT_PAGE_STATE_A, 0xAA);
      psp_store_u8(CONTEXT + MENU_CONTEXT_PAGE_STATE_B, 0xBB);
      psp_store_u8(CONTEXT + MENU_CONTEXT_PAGE_STATE_C, 0xCC);
      reg(R_A0) = CONTEXT;
      reg(R_A1) = c.kind;
      call(COMMAND_OPEN);
      const bool refused = c.needs_network && !network;
      EXPECT_EQ(reg(R_V0), refused ? 1u : 0u);
      if (refused) {
        EXPECT_EQ(psp_load_u16(CONTEXT + MENU_CONTEXT_HELP_CODE), 0x7777u);
        EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_PAGE_STATE_A), 0xAAu);
        continue;
      }
      EXPECT_EQ(psp_load_u16(CONTEXT + MENU_CONTEXT_HELP_CODE), c.help_code);
      EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_HELP_GROUP), c.help_group);
      EXPECT_EQ(psp_load_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS), 0x100 | c.flags);
      EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_PAGE_STATE_A), c.state_a);
      EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_PAGE_STATE_B), c.state_b);
      EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_PAGE_STATE_C), c.state_c);
    }
  }
}

TEST_F(LobbyCommandMenuTest, OpenSettingsTakesItsValuesFromTheGameState) {
  struct Case {
    u8 rank;
    u32 value_b;
  };
  const Case CASES[] = {{3, 2}, {2, 1}, {1, 0}, {0, 0x5A}, {4, 0x5A}, {0x83, 0x5A}, {0xFF, 0x5A}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.rank);
    psp_store_u8(GAME_STATE + GAME_STATE_LOBBY_RANK, c.rank);
    psp_store_u8(GAME_STATE + GAME_STATE_INSTALL_DATA_ON, 0x81);
    psp_store_u8(CONTEXT + MENU_CONTEXT_PAGE_VALUE_B, 0x5A);
    reg(R_A0) = CONTEXT;
    reg(R_A1) = 8;
    call(COMMAND_OPEN);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_PAGE_VALUE_A), 0x81u);
    EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_PAGE_VALUE_B), c.value_b);
  }
}

TEST_F(LobbyCommandMenuTest, OpenRecordListCountsTheRecordsInUse) {
  struct Case {
    std::vector<u32> used;  // record n's first byte
    u32 help_code;
  };
  const Case CASES[] = {{{}, 21}, {{0}, 18}, {{12}, 18}, {{3, 4, 5}, 18}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.used.size());
    for (u32 n = 0; n < 14; ++n)  // a record past the 13th does not count
      psp_store_u8(GAME_STATE + GAME_STATE_SAVED_RECORDS + ROSTER_RECORD_SIZE * n, n == 13 ? 1 : 0);
    for (const u32 n : c.used) psp_store_u8(GAME_STATE + GAME_STATE_SAVED_RECORDS + ROSTER_RECORD_SIZE * n, 0x80);
    psp_store_u8(GAME_STATE + GAME_STATE_SAVED_RECORDS + 1, 1);  // not the first byte
    psp_store_u8(CONTEXT + MENU_CONTEXT_PAGE_STATE_A, 0xAA);
    psp_store_u8(CONTEXT + MENU_CONTEXT_PAGE_STATE_B, 0xBB);
    psp_store_u8(CONTEXT + MENU_CONTEXT_PAGE_STATE_C, 0xCC);
    psp_store_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS, 0x100);
    reg(R_A0) = CONTEXT;
    reg(R_A1) = 7;
    call(COMMAND_OPEN);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(psp_load_u16(CONTEXT + MENU_CONTEXT_HELP_CODE), c.help_code);
    EXPECT_EQ(psp_load_u32(CONTEXT + MENU_CONTEXT_FIRST_RECORD), GAME_STATE + GAME_STATE_SAVED_RECORDS);
    EXPECT_EQ(psp_load_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS), 0x104u);
    EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_PAGE_STATE_A), 0u);
    EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_PAGE_STATE_B), 0u);
    EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_PAGE_STATE_C), 0xCCu);
  }
  set_network(false);
  reg(R_A0) = CONTEXT;
  reg(R_A1) = 7;
  call(COMMAND_OPEN);
  EXPECT_EQ(reg(R_V0), 1u);
}

TEST_F(LobbyCommandMenuTest, OpenActionCaseFollowsThePairTestAndTheFlag) {
  struct Case {
    u32 pair_result, flags;
    u32 v0;
  };
  const Case CASES[] = {{0, 0, 0}, {0x100, 0xF7, 0}, {1, 0, 1}, {0x80, 0, 1}, {0, 0x8, 1}};
  psp_store_u8(CHARACTER + PLAYER_CHARACTER_ACTION_GROUP, 0);
  psp_store_u8(CHARACTER + PLAYER_CHARACTER_ACTION_NUMBER, 0x13);
  psp_store_u32(0x089310F0 + 4 * (0x13 - 15), ACTION_PAIR_CASE);
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.pair_result << " " << c.flags);
    seen.clear();
    fake_recording(ACTION_PAIR_CASE, c.pair_result);
    psp_store_u32(OTHER_CHARACTER + PLAYER_CHARACTER_MAIN_FLAGS, c.flags);
    psp_store_u8(CONTEXT + MENU_CONTEXT_PAGE_STATE_A, 0xAA);
    reg(R_A0) = CONTEXT;
    reg(R_A1) = 10;
    call(COMMAND_OPEN);
    EXPECT_EQ(reg(R_V0), c.v0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].a0, CONTEXT);
    EXPECT_EQ(seen[0].a1, 0u);
    EXPECT_EQ(seen[0].a2, 0x13u);
    EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_PAGE_STATE_A), c.v0 ? 0xAAu : 0u);
  }
  set_network(false);
  seen.clear();
  reg(R_A0) = CONTEXT;
  reg(R_A1) = 10;
  call(COMMAND_OPEN);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_TRUE(seen.empty());
}

// ---- lobby_command_page_update ---------------------------------------------------------------

TEST_F(LobbyCommandMenuTest, PageUpdateRunsTheKindsStep) {
  // The lobby's own page steps run for real; each is seen through the first neighbour it calls,
  // with the argument that neighbour gets in a1 and the word the page then returns. The four-row
  // page forwards the pad to its running sub-screen (whose object is made the context here, so
  // the neighbour sees the same a0); the settings page moves its cursor first.
  struct Step {
    u32 address, a1, result;
  };
  const u32 PAD_HELD_PTR = 0x34012;
  const u32 ANY = 0xFFFFFFFF;  // a1 is an address in the step's own frame
  const Step STEPS[13] = {{0x0881cb2c, PAD_HELD_PTR, 0xcb2c}, {0x0881db5c, PAD_HELD_PTR, 0xdb5c}, {0x0881e92c, PAD_HELD_PTR, 0xe92c},
                          {0x0881eaf8, PAD_HELD_PTR, 0xeaf8}, {0x0881eb60, PAD_HELD_PTR, 0xeb60}, {0x0881ec2c, PAD_HELD_PTR, 0xec2c},
                          {0x088f0088, PAD_HELD_PTR, 0x0088}, {0x0881c2e4, CONTEXT + 1407, 0x4012},
                          {0x0881c2e4, CONTEXT + 1407, 0x4012}, {SOUND_EFFECT_REQUEST, 0, 0x4012}, {0x0881c45c, ANY, 0x4012},
                          {0, 0, 0},                 {SOUND_EFFECT_REQUEST, 0, 0x4012}};
  psp_store_u8(CONTEXT + MENU_CONTEXT_PAGE_STATE_A, 1);
  psp_store_u32(0x09A5242C, CONTEXT);
  // The member offer page's step (kind 8, in its state 0) moves the cursor first, and a move
  // takes circle out of the word; the name grid's (kind 10) moves the column first and hands back
  // the word. The record list's step (kind 12) refuses the cross of a character that is not
  // ready, with its sound first. The member list's step (kind 9) finds its chosen member gone from an empty link and closes
  // the detail: circle and the bits above 15 leave the word, and its sound is the first call
  // (the sound manager is made the context so that the call is seen like the others).
  psp_store_u32(0x09A0B544, 0x08B40000);
  psp_store_u32(SOUND_MANAGER_PTR, CONTEXT);
  for (const Step& st : STEPS)
    if (st.address != 0) {
      fake_recording(st.address, 0xABC00000 | (st.address & 0xFFFF));
    }
  fake_recording(POUCH_SAVE_COPY, 0x99);
  for (u32 kind = 0; kind < 13; ++kind) {
    SCOPED_TRACE(kind);
    seen.clear();
    psp_store_u8(CONTEXT + MENU_CONTEXT_PAGE_STATE_A, kind == 8 ? 0 : 1);
    reg(R_A0) = CONTEXT;
    reg(R_A1) = 0x500 | kind;
    reg(R_A2) = PAD_HELD_PTR;
    call(PAGE_UPDATE);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);  // the caller's return address is back
    if (STEPS[kind].address == 0) {  // no step: the buttons come back
      EXPECT_EQ(reg(R_V0), 0x4012u);
      EXPECT_TRUE(seen.empty());
      continue;
    }
    EXPECT_EQ(reg(R_V0), STEPS[kind].result);
    ASSERT_EQ(seen.size(), kind < 2 ? 2u : 1u);
    EXPECT_EQ(seen[0].address, STEPS[kind].address);
    EXPECT_EQ(seen[0].a0, CONTEXT);
    if (STEPS[kind].a1 != ANY) {
      EXPECT_EQ(seen[0].a1, STEPS[kind].a1);
    }
    if (kind < 2) {
      EXPECT_EQ(seen[1].address, POUCH_SAVE_COPY);
      EXPECT_EQ(seen[1].a0, CHARACTER);
    }
  }
  reg(R_A0) = CONTEXT;
  reg(R_A1) = 13;
  reg(R_A2) = 0x12345;
  call(PAGE_UPDATE);
  EXPECT_EQ(reg(R_V0), 0x2345u);
}

}  // namespace
