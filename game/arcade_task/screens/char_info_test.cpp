// The character information screen: its entry menu and entry views, the session end and the
// drawing.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/net_session.h"
#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/screen_fade.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

namespace {

namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace at = game::arcade_task;

// Each object has its own guest address, so an address in a log entry tells which object a call
// was given.
constexpr u32 TASK = 0x08E20000, SESSION = 0x08E60000, PANEL = 0x08E70000, FADE = 0x08E80000;
constexpr u32 SOUND = 0x08E90000, STATE = 0x08D00000, FILES = 0x08EA0000, VTABLE = 0x08EA1000;
constexpr u32 PLAYERS = 0x08EC0000, PLAYER = 0x08EC1000, MENU = 0x08ED0000, TEXTS = 0x08EE0000;
// The faked text lookup answers MSG plus the id, so the text of message 324, whose id is 0x400 +
// 324, is expected at MSG + 0x400 + 324.
constexpr u32 MSG = 0x09000000, READ_STATUS = 0x09A7E000, RECORD = 0x09200000;

// The first number of each log entry. Calls logged as control count from 1, drawing calls from
// 100.
enum Id : u32 {
  CHECK = 1, CLOCK, SOUND_REQ, FADE_BLACK, PREVIEW_END, RESTORE, SLOTS_CLEAR, CANCEL, LEAVE, PANEL_CLEAR, PANEL_INIT,
  PANEL_PROMPT, MEMSET, CURSOR, TABLE_GET, DERIVED, LIST_BUILD, PAGE_UPDATE, PAGE_COUNT, PAGED_CURSOR, READ, SPAWN,
  PREVIEW = 100, BACKDROP, TITLE, TEXT_LAYER, STATE_2D, ROWS, PAGES, POUCH_LINE, ENTRY_LINE, RECORD_GET, SPRINTF,
  ICON_ROW, PANEL_DRAW
};
using Log = std::vector<std::vector<u32>>;

// Runs the guest function against faked callees. Each fake writes its arguments to a log, and some
// add the memory they see at that moment, which proves the order of stores and calls. The members
// at the end steer what the fakes answer.
class ArcadeCharInfoTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    psp_store_u32(TEXT_PANEL_PTR, PANEL);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(FILE_SYSTEM_PTR, FILES);
    psp_store_u32(FILES, VTABLE);
    // The load step asks for the read status through the file system's table: the object's first
    // word leads to the table, and the word at +56 is the function, which is faked below.
    psp_store_u32(VTABLE + 56, READ_STATUS);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    psp_store_u16(COMMAND_MENU_TITLE_INDEX, 0x66);
    for (u32 k : {42u, 324u}) psp_store_u16(ARCADE_MSG_IDS + 2 * k, 0x400 + k);
    // Nonzero words, so a test can tell an untouched camera vector from a replaced one.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i, 0x100 + i);
    psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 2);
    // The high byte is set on purpose: only the low byte, 7, may reach GameState. With the local
    // index at 2, the two are easy to tell apart in the log.
    psp_store_u16(PLAYER + PLAYER_CHARACTER_PLAYER_INDEX, 0x0107);

    fake(at::arcade_net_error_check::address, [this] {
      log.push_back({CHECK, reg(R_A0)});
      reg(R_V0) = failure;
    });
    fake(eb::play_clock_tick::address, [this] { log.push_back({CLOCK, reg(R_A0)}); });
    // The ninth argument is the word at the stack pointer. It and the five arguments before it are
    // checked here for all tests, so the log needs just the two that vary.
    fake(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      EXPECT_EQ(reg(R_A0), SOUND);
      for (u32 r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      log.push_back({SOUND_REQ, reg(R_A1), reg(R_A2)});
    });
    fake(eb::screen_fade_start_black::address, [this] {
      EXPECT_EQ(reg(R_A0), FADE);
      log.push_back({FADE_BLACK, reg(R_A1), reg(R_A2)});
      reg(R_V0) = 2;  // whatever the fade answers, no other state runs after it
    });
    fake(at::arcade_char_preview_end::address, [this] { log.push_back({PREVIEW_END, reg(R_A0)}); });
    fake(at::arcade_loadout_restore::address, [this] { log.push_back({RESTORE, reg(R_A0)}); });
    // Takes the load flags along as they are at the call, which shows that they were cleared
    // before it.
    fake(at::arcade_player_slots_clear::address, [this] {
      log.push_back({SLOTS_CLEAR, reg(R_A0), psp_load_u8(TASK + ARCADE_TASK_LOAD_REQUEST), psp_load_u8(TASK + ARCADE_TASK_LOAD_DONE)});
    });
    // Takes the spawn slot along in the same way: a 0 proves it was reset before the cancel.
    fake(eb::request_queue_cancel_all::address,
         [this] { log.push_back({CANCEL, reg(R_A0), psp_load_u8(TASK + ARCADE_TASK_SPAWN_SLOT)}); });
    fake(eb::session_leave_request::address, [this] { log.push_back({LEAVE, reg(R_A0)}); });
    fake(gs::text_panel_clear::address, [this] { log.push_back({PANEL_CLEAR, reg(R_A0)}); });
    fake(gs::text_panel_init::address, [this] { log.push_back({PANEL_INIT, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    fake(gs::record_byte5_set::address, [this] { log.push_back({PANEL_PROMPT, reg(R_A0), reg(R_A1)}); });
    fake(eb::memset::address, [this] { log.push_back({MEMSET, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    // A moved_to of -1 stands for no movement. Any other value is written through the cursor
    // pointer, as the real call would do, and answered with 1.
    fake(eb::menu_cursor_input::address, [this] {
      log.push_back({CURSOR, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)});
      if (moved_to >= 0) psp_store_u8(reg(R_A1), static_cast<u32>(moved_to));
      reg(R_V0) = moved_to >= 0;
    });
    // The fourth number is GameState's player index during the call, which is how the lending and
    // the return of the index become visible.
    fake(eb::player_table_get::address, [this] {
      log.push_back({TABLE_GET, reg(R_A0), reg(R_A1), psp_load_u8(STATE + GAME_STATE_PLAYER_INDEX)});
      reg(R_V0) = player;
    });
    fake(eb::character_derived_values_set::address, [this] {
      log.push_back({DERIVED, reg(R_A0), reg(R_A1), psp_load_u8(STATE + GAME_STATE_PLAYER_INDEX)});
    });
    fake(eb::skill_totals_rebuild::address, [this] { log.push_back({LIST_BUILD, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    fake(eb::menu_page_update_a::address, [this] { log.push_back({PAGE_UPDATE, reg(R_A0), reg(R_A1)}); });
    fake(eb::skill_totals_page_count::address, [this] {
      log.push_back({PAGE_COUNT, reg(R_A0), reg(R_A1)});
      reg(R_V0) = page_count;
    });
    // Always places the cursor at pouch_to, whatever buttons it is given.
    fake(eb::menu_paged_cursor_input::address, [this] {
      log.push_back({PAGED_CURSOR, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)});
      psp_store_u8(reg(R_A1), pouch_to);
    });
    // A status of 0 lets the load go on; anything else keeps it waiting.
    fake(READ_STATUS, [this] {
      log.push_back({READ, reg(R_A0)});
      reg(R_V0) = read_status;
    });
    // Answers 1, so the load is finished after one spawn step.
    fake(at::arcade_player_spawn_step::address, [this] {
      log.push_back({SPAWN, reg(R_A0)});
      reg(R_V0) = 1;
    });
    // Works on the real words in memory: one nonzero word of the three is enough for a yes.
    fake(eb::member_pointer_is_set::address, [this] {
      u32 any = 0;
      for (u32 i = 0; i < 3; ++i) any |= psp_load_u32(reg(R_A0) + 4 * i);
      reg(R_V0) = any != 0;
    });
    fake(at::arcade_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      reg(R_V0) = MSG + reg(R_A1);
    });
    // Drawing goes to its own log, so the control tests need not list it. The character lookup of
    // the entry view is the exception: it shares a fake with the menu and lands in the control
    // log.
    fake(at::arcade_char_preview_update::address, [this] { draws.push_back({PREVIEW, reg(R_A0)}); });
    fake(at::arcade_backdrop_draw::address, [this] { draws.push_back({BACKDROP, reg(R_A0), reg(R_A1)}); });
    fake(at::arcade_screen_title_draw::address, [this] { draws.push_back({TITLE, reg(R_A0), reg(R_A1)}); });
    // Logs the menu's draw layer too, which proves that it was stored before the text layer was
    // set.
    fake(eb::text_set_layer::address, [this] {
      draws.push_back({TEXT_LAYER, reg(R_A0), reg(R_A1), psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER)});
    });
    fake(eb::ui_emit_2d_state::address, [this] { draws.push_back({STATE_2D, reg(R_A0)}); });
    fake(eb::menu_item_row_draw::address, [this] { draws.push_back({ROWS, reg(R_A0)}); });
    fake(eb::character_pages_draw::address, [this] { draws.push_back({PAGES, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    fake(eb::menu_pouch_line_draw::address, [this] { draws.push_back({POUCH_LINE, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    fake(at::arcade_entry_line_draw::address, [this] { draws.push_back({ENTRY_LINE, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    fake(eb::game_data_table0_record::address, [this] {
      draws.push_back({RECORD_GET, reg(R_A0), reg(R_A1)});
      reg(R_V0) = RECORD;
    });
    // Writes no text and keeps the address instead; the icon row fake then checks that it is
    // handed the same buffer.
    fake(eb::sprintf::address, [this] {
      buffer = reg(R_A0);
      draws.push_back({SPRINTF, reg(R_A1), reg(R_A2)});
    });
    fake(eb::ui_list_panel_template_draw::address, [this] {
      EXPECT_EQ(reg(R_A2), buffer);
      draws.push_back({ICON_ROW, reg(R_A0), reg(R_A1), reg(R_A3), reg(R_T0), reg(R_T1)});
    });
    fake(gs::text_panel_draw::address, [this] { draws.push_back({PANEL_DRAW, reg(R_A0)}); });
  }
  void fake(u32 address, std::function<void()> body) { fake_fn(address, std::move(body)); }
  // Runs one frame. The state is given as the next state because the function copies it from
  // there, and both logs are emptied first, so they hold this frame alone.
  void run(u32 state) {
    psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, state);
    log.clear();
    draws.clear();
    reg(R_A0) = TASK;
    const u32 sp = reg(R_SP);
    call(at::arcade_char_info_update::address);
    // The address is known once a level 0 view has been drawn. It must be 32 bytes below the
    // caller's stack pointer: 96 down for the frame, 64 up to the buffer.
    if (buffer != 0) {
      EXPECT_EQ(buffer, sp - 96 + 64);  // the text buffer's place in the frame
    }
  }
  void level(u32 l, u32 entry) {
    psp_store_u8(MENU + MENU_CONTEXT_MENU_SUBSTATE, l);
    psp_store_u8(MENU + MENU_CONTEXT_MENU_CURSOR, entry);
  }
  u32 m8(u32 field) const { return psp_load_u8(MENU + field); }
  u32 next_state() const { return psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE); }
  u32 camera(u32 i) const { return psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i); }
  Log log, draws;
  // By default the check passes, the slot holds a character, the read is done and the list's pages
  // run from 0 to 2.
  u32 failure = 0, player = PLAYER, read_status = 0, page_count = 1, pouch_to = 0, buffer = 0;
  int moved_to = -1;
};

const std::vector<u32> FRAME_START_CHECK = {CHECK, TASK};

// Both the state byte and the event bit must be untouched, so the session end is still there for a
// later frame.
TEST_F(ArcadeCharInfoTest, FailureEndsTheFrameAtOnce) {
  failure = 1;
  psp_store_u32(SESSION + NET_SESSION_EVENTS, 0x400);
  run(1);
  EXPECT_EQ(log, (Log{{CHECK, TASK}}));
  EXPECT_TRUE(draws.empty());
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_STATE), 0u);
  EXPECT_EQ(psp_load_u32(SESSION + NET_SESSION_EVENTS), 0x400u);
}

// Follows the session's end through four frames: the notice goes up, Cross is ignored while a
// request is pending, another button does nothing, and Cross at last starts the fade.
TEST_F(ArcadeCharInfoTest, SessionEndShowsTheNoticeAndWaitsForCross) {
  level(1, 2);
  // Sets all sixteen low bits, to show that only 0x0400 is taken out.
  psp_store_u32(SESSION + NET_SESSION_EVENTS, 0xFFFF);
  // A pending request together with Cross from the start: the notice must not go down in the frame
  // that shows it.
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0x400);
  psp_store_u8(TASK + ARCADE_TASK_LOAD_REQUEST, 1);
  psp_store_u8(TASK + ARCADE_TASK_LOAD_DONE, 1);
  psp_store_u8(TASK + ARCADE_TASK_SPAWN_SLOT, 4);
  psp_store_u32(PAD_PRESSED_WORD, 0x4000);
  run(1);
  // The zeros after the slot clearing and the cancel were read during those calls, although the
  // flags were 1 and the slot was 4 before the frame.
  EXPECT_EQ(log, (Log{{CHECK, TASK},
                      {CLOCK, STATE},
                      {SLOTS_CLEAR, TASK, 0, 0},
                      {CANCEL, FILES, 0},
                      {LEAVE, SESSION},
                      {PANEL_CLEAR, PANEL},
                      {PANEL_INIT, PANEL, 2, MSG + 0x400 + 42, 18},
                      {PANEL_PROMPT, PANEL, 0},
                      {MEMSET, SESSION + NET_SESSION_JOINED_HOST_KEY, 0, 8},
                      {SOUND_REQ, 3, 29},
                      {TABLE_GET, PLAYERS, 0, 2}}));  // the drawing of the entry view
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_STATE), 2u);
  EXPECT_EQ(psp_load_u32(SESSION + NET_SESSION_EVENTS), 0xFBFFu);
  EXPECT_EQ(next_state(), 3u);
  EXPECT_EQ(m8(MENU_CONTEXT_MENU_SUBSTATE), 1u);  // the menu level stays
  // Cross only once nothing is pending.
  run(3);
  EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}, {TABLE_GET, PLAYERS, 0, 2}}));
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0);
  // Every button of the low half except Cross. The panel's byte is now set to 1, but the state
  // stays.
  psp_store_u32(PAD_PRESSED_WORD, 0xBFFF);
  run(3);
  EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}, {PANEL_PROMPT, PANEL, 1}, {TABLE_GET, PLAYERS, 0, 2}}));
  EXPECT_EQ(next_state(), 3u);
  psp_store_u32(PAD_PRESSED_WORD, 0x4000);
  run(3);
  EXPECT_EQ(log, (Log{{CHECK, TASK},
                      {CLOCK, STATE},
                      {PANEL_PROMPT, PANEL, 1},
                      {PANEL_CLEAR, PANEL},
                      {FADE_BLACK, 16, 1},
                      {SOUND_REQ, 0, 19},
                      {TABLE_GET, PLAYERS, 0, 2}}));
  EXPECT_EQ(next_state(), 4u);
}

// Fade states 1, 2 and 5 count as running, 0 and 3 as finished. Leaving must hold for the first
// group and go through for the second.
TEST_F(ArcadeCharInfoTest, LeavingAfterTheSessionEndWaitsForTheFade) {
  level(2, 0);  // a level with nothing to draw
  psp_store_u32(ARCADE_CHAR_INFO_END_VECTOR + 4, 0x09A61234);
  for (u32 fade : {1u, 2u, 5u}) {
    psp_store_u32(FADE + SCREEN_FADE_STATE, fade);
    run(4);
    EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}}));
    // Six calls are what a frame draws without a menu view: preview, backdrop, title, text layer,
    // 2D state and panel.
    EXPECT_EQ(draws.size(), 6u);  // the screen keeps drawing
  }
  EXPECT_EQ(camera(0), 0x100u);
  for (u32 fade : {0u, 3u}) {
    SCOPED_TRACE(fade);
    psp_store_u32(FADE + SCREEN_FADE_STATE, fade);
    run(4);
    EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}, {PREVIEW_END, TASK}, {RESTORE, TASK}, {FADE_BLACK, 16, 0}}));
    EXPECT_EQ(next_state(), 0u);
    EXPECT_EQ(camera(0), 0u);
    // Just the middle word of the end vector was set, so all three words are seen to be copied to
    // their places.
    EXPECT_EQ(camera(1), 0x09A61234u);
    EXPECT_EQ(camera(2), 0u);
  }
}

TEST_F(ArcadeCharInfoTest, EntryMenuCursorSetsTheInfoLine) {
  for (int to : {0, 1, 2}) {
    SCOPED_TRACE(to);
    // Starts on entry 1 each time, so the expected line can only come from the cursor as the fake
    // has moved it.
    level(0, 1);
    moved_to = to;
    // A value none of the entries gives, so a missing store would show.
    psp_store_u16(MENU + MENU_CONTEXT_HELP_CODE, 0x5555);
    // The set high half also has to be gone when the buttons reach the cursor call.
    psp_store_u32(PAD_PRESSED_WORD, 0xFFFF4010);  // Cross is not taken once the cursor moved
    run(0);
    EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}, {CURSOR, MENU, MENU + MENU_CONTEXT_MENU_CURSOR, 0x4010, 3}}));
    EXPECT_EQ(psp_load_u16(MENU + MENU_CONTEXT_HELP_CODE), to == 0 ? 0u : to == 1 ? 6u : 7u);
    EXPECT_EQ(next_state(), 1u);
    EXPECT_EQ(m8(MENU_CONTEXT_MENU_SUBSTATE), 0u);
  }
}

// Entry 3 is none of the menu's three: it still goes to level 1 with the index lent and returned,
// but prepares nothing of its own.
TEST_F(ArcadeCharInfoTest, CrossOpensTheEntryWithTheCharactersIndexLent) {
  for (u32 entry : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(entry);
    level(0, entry);
    psp_store_u8(TASK + ARCADE_TASK_CHAR_SLOT, 3);
    // Nonzero cursors, so the checks at the end can tell which ones the opening has reset and
    // which it has left alone.
    psp_store_u8(MENU + MENU_CONTEXT_PAGE_CURSOR, 4);
    psp_store_u8(MENU + MENU_CONTEXT_DETAIL_CURSOR, 9);
    psp_store_u8(MENU + MENU_CONTEXT_POUCH_CURSOR, 9);
    psp_store_u32(PAD_PRESSED_WORD, 0x6000);  // Cross before Circle
    run(1);
    // The last number of the lookups is the index in force: 2 for the first, 7 once the
    // character's is lent.
    Log expected = {{CHECK, TASK},
                    {CLOCK, STATE},
                    {CURSOR, MENU, MENU + MENU_CONTEXT_MENU_CURSOR, 0x6000, 3},
                    {TABLE_GET, PLAYERS, 3, 2},
                    {TABLE_GET, PLAYERS, 3, 7},
                    {DERIVED, MENU, PLAYER, 7}};
    // The list looks the character up a third time, still under the lent index, before it is
    // rebuilt.
    if (entry == 1) {
      expected.push_back({TABLE_GET, PLAYERS, 3, 7});
      expected.push_back({LIST_BUILD, MENU, PLAYER, 0});
    }
    expected.push_back({SOUND_REQ, 0, 19});
    // Back at 2: the index was returned before the drawing began.
    expected.push_back({TABLE_GET, PLAYERS, 3, 2});  // the entry view's drawing
    EXPECT_EQ(log, expected);
    EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_PLAYER_INDEX), 2u);
    EXPECT_EQ(psp_load_u32(MENU + MENU_CONTEXT_PLAYER), PLAYER);
    EXPECT_EQ(m8(MENU_CONTEXT_MENU_SUBSTATE), 1u);
    EXPECT_EQ(m8(MENU_CONTEXT_PAGE_CURSOR), 0u);
    EXPECT_EQ(m8(MENU_CONTEXT_DETAIL_CURSOR), entry == 2 ? 0u : 9u);
    EXPECT_EQ(m8(MENU_CONTEXT_POUCH_CURSOR), entry == 0 ? 0u : 9u);
  }
}

// With no character there is no index to lend. The menu still goes to level 1 and holds 0 as its
// player.
TEST_F(ArcadeCharInfoTest, CrossOnAnEmptySlotKeepsTheLocalPlayersIndex) {
  level(0, 2);
  player = 0;
  psp_store_u32(PAD_PRESSED_WORD, 0x4000);
  run(1);
  EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_PLAYER_INDEX), 2u);
  EXPECT_EQ(psp_load_u32(MENU + MENU_CONTEXT_PLAYER), 0u);
  EXPECT_EQ(m8(MENU_CONTEXT_MENU_SUBSTATE), 1u);
  // The entry is open, yet the row of the page entry is missing between the 2D state and the
  // panel.
  EXPECT_EQ(draws, (Log{{PREVIEW, TASK}, {BACKDROP, TASK, 1}, {TITLE, TASK, MSG + 0x400 + 324}, {TEXT_LAYER, TEXTS, 2, 11},
                        {STATE_2D, MENU}, {PANEL_DRAW, PANEL}}));  // no character: nothing of the entry
}

// Both buttons must lead the same way: the leave vector in the camera, the sound, then the
// loadout, with the next state still 1.
TEST_F(ArcadeCharInfoTest, CircleOrStartLeavesWithTheOwnLoadout) {
  psp_store_u32(ARCADE_CHAR_INFO_LEAVE_VECTOR, 0x09A60ABC);
  for (u32 buttons : {0x2000u, 0x0008u}) {
    SCOPED_TRACE(buttons);
    level(0, 1);
    // A frame without buttons comes first, so the leaving below is caused by the button alone.
    run(1);
    psp_store_u32(PAD_PRESSED_WORD, buttons);
    run(1);
    EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}, {CURSOR, MENU, MENU + MENU_CONTEXT_MENU_CURSOR, buttons, 3},
                        {SOUND_REQ, 0, 20}, {RESTORE, TASK}}));
    EXPECT_EQ(camera(0), 0x09A60ABCu);
    EXPECT_EQ(camera(1), 0u);
    EXPECT_EQ(next_state(), 1u);
    psp_store_u32(PAD_PRESSED_WORD, 0);
  }
}

// With a count of 1 the last page is 2. Right from page 0 gives 1, 2, 0 and Left gives 2, 1, 0, so
// both directions wrap.
TEST_F(ArcadeCharInfoTest, ListPagesRunFromZeroToTheCountPlusOne) {
  level(1, 1);
  psp_store_u8(MENU + MENU_CONTEXT_PAGE_CURSOR, 0);
  std::vector<u32> pages;
  psp_store_u32(PAD_LATCHED_PTR, 0xFFFF0020);
  for (int i = 0; i < 3; ++i) {
    run(1);
    pages.push_back(m8(MENU_CONTEXT_PAGE_CURSOR));
    // Entries 0 and 1 of the log are the check and the clock, so the frame's own work begins at 2.
    EXPECT_EQ(log[2], (std::vector<u32>{PAGE_COUNT, MENU, 9}));
    EXPECT_EQ(log[3], (std::vector<u32>{SOUND_REQ, 0, 17}));
  }
  EXPECT_EQ(pages, (std::vector<u32>{1, 2, 0}));
  psp_store_u32(PAD_LATCHED_PTR, 0x0080);
  pages.clear();
  for (int i = 0; i < 3; ++i) {
    run(1);
    pages.push_back(m8(MENU_CONTEXT_PAGE_CURSOR));
  }
  EXPECT_EQ(pages, (std::vector<u32>{2, 1, 0}));
  // From page 0, Right gives 1 where Left would give 2, so the result shows which one was taken.
  psp_store_u32(PAD_LATCHED_PTR, 0x00A0);  // both: Right counts
  run(1);
  EXPECT_EQ(m8(MENU_CONTEXT_PAGE_CURSOR), 1u);
  // All buttons of the low half except Left and Right: no page count is asked for and no sound is
  // played.
  psp_store_u32(PAD_LATCHED_PTR, 0xFF5F);
  run(1);
  EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}, {TABLE_GET, PLAYERS, 0, 2}}));
  // A count of 255 wraps the last page to 0 as a byte.
  page_count = 255;
  psp_store_u8(MENU + MENU_CONTEXT_PAGE_CURSOR, 0);
  psp_store_u32(PAD_LATCHED_PTR, 0x0080);
  run(1);
  EXPECT_EQ(m8(MENU_CONTEXT_PAGE_CURSOR), 0u);
  // Five drawing calls are common to all views, so index 5 is the first of the entry itself.
  EXPECT_EQ(draws[5], (std::vector<u32>{PAGES, MENU, PLAYER, 0}));
}

TEST_F(ArcadeCharInfoTest, PouchCursorDrivesTheInfoLine) {
  level(1, 0);
  psp_store_u16(STATE + GAME_STATE_SAVED_POUCH + 4 * 5, 300);
  for (u32 slot : {5u, 6u}) {
    SCOPED_TRACE(slot);
    pouch_to = slot;
    psp_store_u32(PAD_LATCHED_PTR, 0xFFFF0040);
    run(1);
    EXPECT_EQ(log[2], (std::vector<u32>{PAGED_CURSOR, MENU, MENU + MENU_CONTEXT_POUCH_CURSOR, 0x0040, 24}));
    EXPECT_EQ(m8(MENU_CONTEXT_HELP_GROUP), 1u);
    EXPECT_EQ(psp_load_u16(MENU + MENU_CONTEXT_HELP_CODE), slot == 5 ? 324u : 24u);
    // The line is drawn with the slot the cursor reached in this same frame, and the info line
    // after it with the new code.
    EXPECT_EQ(draws[5], (std::vector<u32>{POUCH_LINE, MENU, slot, 0x8000C040, 18}));
    EXPECT_EQ(draws[6], (std::vector<u32>{ENTRY_LINE, TASK, 1, slot == 5 ? 324u : 24u}));
  }
}

// The low half, 0x1234, goes to the page's update whole. It contains the bit for Right, but the
// list's paging must not react inside this entry.
TEST_F(ArcadeCharInfoTest, PageEntryTakesTheRepeatWord) {
  level(1, 2);
  psp_store_u32(PAD_LATCHED_PTR, 0xABCD1234);
  run(1);
  EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}, {PAGE_UPDATE, MENU, 0x1234}, {TABLE_GET, PLAYERS, 0, 2}}));
  EXPECT_EQ(draws[5], (std::vector<u32>{ROWS, MENU}));
}

// Entry 5 shows that Circle works without a known entry and that its info line falls back to 7.
// For entry 0 the pouch sets help group 1 earlier in the frame, and the 0 must win.
TEST_F(ArcadeCharInfoTest, CircleInsideAnEntryGoesBack) {
  for (u32 entry : {0u, 1u, 2u, 5u}) {
    SCOPED_TRACE(entry);
    level(1, entry);
    psp_store_u32(PAD_LATCHED_PTR, 0);
    psp_store_u32(PAD_PRESSED_WORD, 0x2000);
    run(1);
    EXPECT_EQ(m8(MENU_CONTEXT_MENU_SUBSTATE), 0u);
    EXPECT_EQ(m8(MENU_CONTEXT_HELP_GROUP), 0u);
    EXPECT_EQ(psp_load_u16(MENU + MENU_CONTEXT_HELP_CODE), entry == 0 ? 0u : entry == 1 ? 6u : 7u);
    // The sound is last because the frame already draws level 0, which looks up no character.
    EXPECT_EQ(log.back(), (std::vector<u32>{SOUND_REQ, 0, 20}));
  }
}

// The one full list of what the entry menu draws, in order. The help group passes as a plain byte,
// while the code 0xFFFE is sign-extended.
TEST_F(ArcadeCharInfoTest, EntryMenuDrawing) {
  level(0, 2);
  psp_store_u8(MENU + MENU_CONTEXT_HELP_GROUP, 3);
  psp_store_u16(MENU + MENU_CONTEXT_HELP_CODE, 0xFFFE);
  run(1);
  EXPECT_EQ(draws, (Log{{PREVIEW, TASK},
                        {BACKDROP, TASK, 1},
                        {TITLE, TASK, MSG + 0x400 + 324},
                        {TEXT_LAYER, TEXTS, 2, 11},
                        {STATE_2D, MENU},
                        {RECORD_GET, STATE, 0x66},
                        {SPRINTF, ARCADE_CHAR_INFO_FORMAT, RECORD},
                        {ICON_ROW, MENU, ARCADE_CHAR_INFO_ICON_LAYOUT, 2, 255, 6},
                        {ENTRY_LINE, TASK, 3, 0xFFFFFFFE},
                        {PANEL_DRAW, PANEL}}));
}

// State 0x80 is sign-extended and must match nothing, just like 5. Cross is down throughout, yet
// the cursor call is never made.
TEST_F(ArcadeCharInfoTest, OtherStatesAndLevelsOnlyDraw) {
  for (u32 s : {5u, 0x80u}) {
    level(0, 0);
    psp_store_u32(PAD_PRESSED_WORD, 0x4000);
    run(s);
    EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}}));
    // The six common calls plus four of the entry menu: record, text, icon row and info line.
    EXPECT_EQ(draws.size(), 10u);
  }
  // Here the state is the menu's, but level 2 has neither input nor a view.
  level(2, 0);
  run(1);
  EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}}));
  EXPECT_EQ(draws.size(), 6u);
}

// State 5 takes no input, so the load step is the only work. A busy read keeps phase 0, a finished
// one moves to phase 1, and the next frame spawns, sets the done flag and drops the request.
TEST_F(ArcadeCharInfoTest, LoadPollRunsWhileRequested) {
  level(2, 0);
  psp_store_u8(TASK + ARCADE_TASK_LOAD_REQUEST, 1);
  read_status = 1;
  run(5);
  EXPECT_EQ(log.back(), (std::vector<u32>{READ, FILES}));
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_LOAD_PHASE), 0u);
  read_status = 0;
  run(5);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_LOAD_PHASE), 1u);
  run(5);
  EXPECT_EQ(log.back(), (std::vector<u32>{SPAWN, TASK}));
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_LOAD_DONE), 1u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_LOAD_REQUEST), 0u);
}

}  // namespace
