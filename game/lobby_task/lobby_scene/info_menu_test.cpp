// The info menu's root, its close and the main-menu hub.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/info_menu_state.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"
#include "game_records/lobby_task/globals.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

// The menu record lies inside the lobby object. The other bases are separate guest addresses
// 0x10000 apart, so a fake that checks a0 can tell which object it was handed.
constexpr u32 MENU_STATE = LOBBY_STATICS_OBJECT + 0x12B10, STATE = 0x08C00000;
constexpr u32 MENU = 0x08C10000, CHARS = 0x08C20000, CHAR29 = 0x08C30000;
constexpr u32 CROSS = 0x4000, CIRCLE = 0x2000, DOWN = 0x40;

// Runs the real info menu routines against fakes for the input, sound, flag, sub-screen and draw
// calls. The fakes read pad, flag29 and answer when they are called, so a test can change these
// between updates without installing the fakes again.
class InfoMenuTest : public CallLinesTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    // The routines find their objects through these global pointers, so they must be in place
    // before the first call.
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY_STATICS_OBJECT);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, CHARS);
    fake_fn(eb::buttons_unless_blocked::address, [this] { reg(R_V0) = pad; });
    logged_line(lt::lobby_menu_sound::address, "sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_STATICS_OBJECT);
      // Makes a leftover v0 harmful: code that took the sound call's result for the flag would
      // count 2 entries with the flag set and 3 without it.
      reg(R_V0) = flag29 ? 0 : 1;  // the opposite of the flag's answer
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 29u);
      reg(R_V0) = flag29;
    });
    // Models down only. The step wraps on the count passed in a3, so with 3 entries the cursor
    // goes 0, 1, 2, 0, and a wrong count shows up as a wrong wrap.
    fake_fn(eb::menu_cursor_input::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), MENU_STATE + INFO_MENU_STATE_CURSOR);
      const u32 count = reg(R_A3), c = psp_load_u8(reg(R_A1));
      if (reg(R_A2) & DOWN) psp_store_u8(reg(R_A1), c + 1 >= count ? 0 : c + 1);
    });
    const struct {
      u32 address;
      const char* name;
    } subs[] = {{lt::topic_browser_step::address, "topics"},  {lt::choice_screen_step::address, "choice"},
                {lt::variant_menu_update::address, "variant"}, {lt::choice_screen_enter::address, "enter choice"},
                {lt::variant_menu_open::address, "open variant"}, {lt::info_menu_draw::address, "draw"}};
    for (const auto& s : subs) {
      logged_line(s.address, keep_name(s.name), {}, [this, s] {
        EXPECT_EQ(reg(R_A0), MENU_STATE) << s.name;
        // 0x77 differs from the sub-screen answers used here, so finding it in v0 shows that the
        // draw's result was passed on.
        reg(R_V0) = s.address == lt::info_menu_draw::address ? 0x77 : answer;
      });
    }
  }
  u32 update() {
    // Clearing first means lines() holds the calls of this one update and nothing from earlier
    // ones.
    clear_log();
    reg(R_A0) = MENU_STATE;
    call(lt::info_menu_update::address);
    return reg(R_V0);
  }
  static u32 byte(u32 field) { return psp_load_u8(MENU_STATE + field); }
  static void set(u32 field, u32 value) { psp_store_u8(MENU_STATE + field, value); }
  // By default no button is down, flag 29 is clear and a sub-screen answers 2, which keeps it
  // running.
  u32 pad = 0, flag29 = 0, answer = 2;
};

using Log = std::vector<std::string>;

TEST_F(InfoMenuTest, OpeningCountsTheEntriesAndRunsTheHub) {
  // Flag 29 adds a third entry. The record is filled with stale values on each pass, so the zeros
  // checked below must have been written by the opening. The loop ends with the flag set, leaving
  // three entries for the wrap check further down.
  for (u32 flag : {0u, 1u}) {
    flag29 = flag;
    set(INFO_MENU_STATE_STATE, 0);
    set(INFO_MENU_STATE_CURSOR, 2);
    set(INFO_MENU_STATE_TITLE, 5);
    set(INFO_MENU_STATE_PHASE, 5);
    psp_store_u16(MENU_STATE + INFO_MENU_STATE_FLAGS, 0xFF);
    update();
    EXPECT_EQ(lines(), (Log{"sound 9", "draw"}));
    EXPECT_EQ(byte(INFO_MENU_STATE_STATE), 1u);
    EXPECT_EQ(byte(INFO_MENU_STATE_PHASE), 0u);
    EXPECT_EQ(byte(INFO_MENU_STATE_CURSOR), 0u);
    EXPECT_EQ(byte(INFO_MENU_STATE_ENTRY_COUNT), flag ? 3u : 2u);
    EXPECT_EQ(byte(INFO_MENU_STATE_TITLE), 0u);
    EXPECT_EQ(psp_load_u16(MENU_STATE + INFO_MENU_STATE_DRAW_FLAGS), 1u);
    EXPECT_EQ(psp_load_u16(MENU_STATE + INFO_MENU_STATE_FLAGS), 0u);
  }
  // Opened with cross down: the hub confirms entry 0 at once and leaves the title the open set.
  set(INFO_MENU_STATE_STATE, 0);
  set(INFO_MENU_STATE_TITLE, 5);
  pad = CROSS;
  update();
  EXPECT_EQ(byte(INFO_MENU_STATE_PHASE), 1u);
  EXPECT_EQ(byte(INFO_MENU_STATE_TITLE), 0u);
  set(INFO_MENU_STATE_PHASE, 0);
  // The cursor wraps over the entries counted.
  pad = DOWN;
  update();
  update();
  update();
  EXPECT_EQ(byte(INFO_MENU_STATE_CURSOR), 0u);
  // The title follows the moved cursor within the same update: the third press starts at cursor 2
  // and wraps to 0, so a title taken before the move would be 2 here. The fourth press gives 1 for
  // both.
  EXPECT_EQ(byte(INFO_MENU_STATE_TITLE), 0u);
  update();
  EXPECT_EQ(byte(INFO_MENU_STATE_TITLE), 1u);
}

TEST_F(InfoMenuTest, ConfirmOpensTheChosenSubScreen) {
  // Entry 0 opens with no enter call, and entry 1 opens even though its enter call answers 0. Only
  // entry 2 can be refused, with sound 7. Its answer 0x101 has low byte 1 and still opens, so
  // comparing the whole word with 1 would break that row.
  const struct {
    u32 cursor, answer;
    Log log;
    bool opens;
  } cases[] = {
      {0, 0, {"sound 0", "draw"}, true},
      {1, 0, {"enter choice", "sound 0", "draw"}, true},
      {2, 1, {"open variant", "sound 0", "draw"}, true},
      {2, 0x101, {"open variant", "sound 0", "draw"}, true},
      {2, 0, {"open variant", "sound 7", "draw"}, false},
  };
  for (const auto& c : cases) {
    set(INFO_MENU_STATE_STATE, 1);
    set(INFO_MENU_STATE_PHASE, 0);
    set(INFO_MENU_STATE_CURSOR, c.cursor);
    set(INFO_MENU_STATE_SUB_PHASE, 9);
    set(INFO_MENU_STATE_BYTE_9, 9);
    psp_store_u16(MENU_STATE + INFO_MENU_STATE_DRAW_FLAGS, 1);
    answer = c.answer;
    // Both buttons are down to fix their order: cross wins. Had circle been taken, the log would
    // show sound 3 and the state would be 2.
    pad = CROSS | CIRCLE;
    update();
    EXPECT_EQ(lines(), c.log) << c.cursor;
    EXPECT_EQ(byte(INFO_MENU_STATE_PHASE), c.opens ? 1u : 0u) << c.cursor;
    // The 9s stored above tell the outcomes apart: opening resets both bytes for the new
    // sub-screen, while a refusal leaves them untouched.
    EXPECT_EQ(byte(INFO_MENU_STATE_SUB_PHASE), c.opens ? 0u : 9u);
    EXPECT_EQ(byte(INFO_MENU_STATE_BYTE_9), c.opens ? 0u : 9u);
    // Entry 0 clears the draw flags when it opens; the other two leave the hub's value of 1 in
    // place, refused or not.
    EXPECT_EQ(psp_load_u16(MENU_STATE + INFO_MENU_STATE_DRAW_FLAGS), c.cursor == 0 ? 0u : 1u);
    EXPECT_EQ(byte(INFO_MENU_STATE_STATE), 1u);
  }
}

TEST_F(InfoMenuTest, SubScreensRunUntilTheyAnswerThree) {
  const char* names[] = {"topics", "choice", "variant"};
  for (u32 cursor = 0; cursor < 3; ++cursor) {
    set(INFO_MENU_STATE_STATE, 1);
    set(INFO_MENU_STATE_PHASE, 1);
    set(INFO_MENU_STATE_CURSOR, cursor);
    set(INFO_MENU_STATE_TITLE, 12);
    // Title 12 and draw flags 4 stand for what a sub-screen leaves behind. On the answer 3 the hub
    // must restore both, the title from the cursor and the flags to 1.
    psp_store_u16(MENU_STATE + INFO_MENU_STATE_DRAW_FLAGS, 4);
    answer = 2;
    update();
    EXPECT_EQ(lines(), (Log{names[cursor], "draw"}));
    EXPECT_EQ(byte(INFO_MENU_STATE_PHASE), 1u);
    answer = 3;
    update();
    EXPECT_EQ(byte(INFO_MENU_STATE_PHASE), 0u);
    EXPECT_EQ(byte(INFO_MENU_STATE_TITLE), cursor);
    EXPECT_EQ(psp_load_u16(MENU_STATE + INFO_MENU_STATE_DRAW_FLAGS), 1u);
  }
  // Other phases only draw; the hub answers what the draw answers.
  set(INFO_MENU_STATE_PHASE, 5);
  // Cross is down to show that an unknown phase ignores input: no confirm sound is logged and no
  // sub-screen is entered.
  pad = CROSS;
  update();
  EXPECT_EQ(lines(), (Log{"draw"}));
  reg(R_A0) = MENU_STATE;
  call(lt::info_menu_step::address);
  EXPECT_EQ(reg(R_V0), 0x77u);
}

TEST_F(InfoMenuTest, CircleClosesOnTheNextUpdate) {
  set(INFO_MENU_STATE_STATE, 1);
  set(INFO_MENU_STATE_PHASE, 0);
  pad = CIRCLE;
  update();
  // Circle only moves the state to 2, so the menu is still drawn in this update and the closing
  // work waits for the next one.
  EXPECT_EQ(lines(), (Log{"sound 3", "draw"}));
  EXPECT_EQ(byte(INFO_MENU_STATE_STATE), 2u);
  // Nonzero values, so the zeros checked after the close prove that it resets the lobby's mode and
  // busy byte.
  psp_store_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE, 42);
  psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY, 1);
  psp_store_u16(MENU_STATE + INFO_MENU_STATE_FLAGS, 5);
  update();
  EXPECT_TRUE(lines().empty());  // the close draws nothing
  EXPECT_EQ(byte(INFO_MENU_STATE_STATE), 0u);
  EXPECT_EQ(psp_load_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY), 0u);
  EXPECT_EQ(psp_load_u16(MENU_STATE + INFO_MENU_STATE_FLAGS), 0u);
  // A state other than 0, 1 or 2 only clears the flags.
  set(INFO_MENU_STATE_STATE, 3);
  psp_store_u16(MENU_STATE + INFO_MENU_STATE_FLAGS, 5);
  update();
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(psp_load_u16(MENU_STATE + INFO_MENU_STATE_FLAGS), 0u);
  EXPECT_EQ(byte(INFO_MENU_STATE_STATE), 3u);
}

// Called on its own the close clears the flags itself and hands back the caller's registers.
TEST_F(InfoMenuTest, CloseCalledDirectly) {
  set(INFO_MENU_STATE_STATE, 2);
  // Update clears these flags even in a state it does not handle, so only a direct call can show
  // that the close clears them as well.
  psp_store_u16(MENU_STATE + INFO_MENU_STATE_FLAGS, 5);
  psp_store_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE, 42);
  psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY, 1);
  reg(R_A0) = MENU_STATE;
  call(lt::info_menu_close::address);
  EXPECT_EQ(byte(INFO_MENU_STATE_STATE), 0u);
  EXPECT_EQ(psp_load_u16(MENU_STATE + INFO_MENU_STATE_FLAGS), 0u);
  EXPECT_EQ(psp_load_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY), 0u);
}

TEST_F(InfoMenuTest, CloseTurnsCharacter29OnlyWhenItStandsIdle) {
  std::vector<std::string> motions;
  // Captured by reference, so each row below changes what the fakes answer.
  u32 found = CHAR29, pair = 1;
  fake_fn(lt::lobby_char_find_id::address, [&] {
    EXPECT_EQ(reg(R_A0), CHARS);
    EXPECT_EQ(reg(R_A1), 29u);
    reg(R_V0) = found;
  });
  fake_fn(eb::actor_byte_pair_equals::address, [&] {
    // Also guards the row where no character is found: going on with a null pointer would fail
    // this check.
    EXPECT_EQ(reg(R_A0), CHAR29);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 144u);
    reg(R_V0) = pair;
  });
  fake_fn(lt::lobby_obj_set_motion::address, [&] {
    EXPECT_EQ(reg(R_A0), CHAR29);
    motions.push_back(std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
  });
  // The refusing rows each change one value of the first row: the flag, the stage, the character
  // found or the pair answer. Stage 2 still turns the character while stage 1 does not, and a pair
  // answer of 2 is refused, so a plain nonzero test would not do.
  const struct {
    u32 flag, stage, found, pair;
    bool turns;
  } cases[] = {{1, 0, CHAR29, 1, true}, {1, 2, CHAR29, 1, true}, {0, 0, CHAR29, 1, false},
               {1, 1, CHAR29, 1, false}, {1, 0, 0, 1, false},     {1, 0, CHAR29, 2, false}};
  for (const auto& c : cases) {
    flag29 = c.flag;
    found = c.found;
    pair = c.pair;
    psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_PROGRESS_STAGE, c.stage);
    // Without this a motion from an earlier row would be counted again. The state is likewise set
    // back to 2 for each row, because the close leaves it at 0.
    motions.clear();
    set(INFO_MENU_STATE_STATE, 2);
    update();
    // A turn is exactly one motion call, with 0 in a1 and 145 in a2; the other rows must make
    // none.
    EXPECT_EQ(motions, c.turns ? std::vector<std::string>{"0 145"} : std::vector<std::string>{})
        << c.flag << " " << c.stage << " " << c.found << " " << c.pair;
  }
}

}  // namespace
