/*
 * Checks the menu cursors and the prompt routines by the cursor byte they leave, the value in v0
 * and the calls they make. The service call, the key repeat and the closing call are faked and
 * logged, so stepping is tested apart from repeat timing. dl_prompt_to_second stays real, which
 * means the decision tests cover its cursor move and sound as well.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_pad_snapshot.h"
#include "game_records/download_task/dl_page_ui_state.h"
#include "game_records/download_task/globals.h"

namespace dl = game::download_task;

namespace {

constexpr u32 UI = 0x08A00000;
constexpr u32 UP = 0x10, RIGHT = 0x20, DOWN = 0x40, LEFT = 0x80, CIRCLE = 0x2000, CROSS = 0x4000;

}  // namespace

// The key repeat is faked: it answers `repeat` and logs its masks.
class MenuCursorTest : public GuestTest {
 protected:
  // 1 lets a held direction step on every call; tests of the waiting frames set it to 0.
  u32 repeat = 1;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
    psp_store_u32(DL_PAGE_UI_PTR, UI);
    fake_logged(dl::dl_service_call::address, "op", [this] { EXPECT_EQ(reg(R_A1), 0u); });
    // The fake leaves the repeat counter alone, so a change in it can only come from the cursor
    // code. It also checks that the period passed is 10.
    fake_logged(dl::dl_key_repeat::address, "repeat", [this] {
      EXPECT_EQ(reg(R_A2), 10u);
      reg(R_V0) = repeat;
    });
    fake_logged(dl::dl_state_b1856_set::address, "closed");
  }
  // The calls in order: "op <a0>" for a service call, "repeat <a0> <a1>" for the key repeat's masks
  // and "closed".
  std::vector<std::string> log() const {
    std::vector<std::string> out;
    for (const guest_call& c : call_log) {
      std::string line = c.name;
      // The closing call is logged by name alone, as its arguments play no part in these tests.
      if (c.name != "closed") line += " " + std::to_string(c.arg(0));
      if (c.name == "repeat") line += " " + std::to_string(c.arg(1));
      out.push_back(line);
    }
    return out;
  }
  // Held and pressed are separate words: the cursors' own code looks at the held one and the
  // prompt decision at the pressed one.
  void pad(u32 held, u32 pressed) {
    psp_store_u16(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_BUTTONS, static_cast<u16>(held));
    psp_store_u16(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_PRESSED, static_cast<u16>(pressed));
  }
  void cursor(u32 c) { psp_store_u8(UI + DL_PAGE_UI_STATE_OPTION_LINE, static_cast<u8>(c)); }
  u32 cursor() { return psp_load_u8(UI + DL_PAGE_UI_STATE_OPTION_LINE); }
  s32 counter() { return static_cast<s16>(psp_load_u16(UI + DL_PAGE_UI_STATE_REPEAT_COUNTER)); }
};

TEST_F(MenuCursorTest, PromptCloseByLowByte) {
  struct Case {
    u32 a0;
    std::vector<std::string> log;
  };
  // 0x101 and 0x100 must act as 1 and 0, and 2 closes without a sound.
  const Case cases[] = {{1, {"op 4", "closed"}}, {0x101, {"op 4", "closed"}}, {0, {"op 5", "closed"}},
                        {0x100, {"op 5", "closed"}}, {2, {"closed"}}};
  for (const Case& c : cases) {
    call_log.clear();
    reg(R_A0) = c.a0;
    call(dl::dl_prompt_close::address);
    EXPECT_EQ(log(), c.log) << c.a0;
  }
}

TEST_F(MenuCursorTest, ListCursorWrapsOrClamps) {
  struct Case {
    u32 n, held, start, end;
    bool sound;
  };
  // With count 0x103 only the low byte 3 is used: up from 1 gives 0, which wraps to 3. With count
  // 2, down from 2 gives 3 and is set back to 2, so there is no sound. The rows with nothing held
  // show the range rule working alone, such as 9 in a list of 5 becoming 1 with a sound.
  const Case cases[] = {
      {5, DOWN, 5, 1, true}, {5, DOWN, 4, 5, true}, {5, UP, 1, 5, true},   {5, LEFT, 3, 2, true}, {5, RIGHT, 3, 4, true},
      {2, DOWN, 2, 2, false}, {2, UP, 1, 1, false}, {3, DOWN, 3, 1, true}, {0x103, UP, 1, 3, true},
      {5, 0, 9, 1, true},    {2, 0, 0, 1, true},    {2, 0, 7, 2, true},    {4, 0, 0, 4, true},
      {5, UP | DOWN, 2, 1, true},  // left/up is looked at first
  };
  for (const Case& c : cases) {
    call_log.clear();
    cursor(c.start);
    pad(c.held, 0);
    // Starting from 7 tells the two outcomes apart: 0 when no direction is held, still 7 when one
    // is.
    psp_store_u16(UI + DL_PAGE_UI_STATE_REPEAT_COUNTER, 7);
    reg(R_A0) = c.n;
    call(dl::dl_cursor_step_list::address);
    EXPECT_EQ(cursor(), c.end) << c.n << " " << c.held << " " << c.start;
    // Only the last entry is compared because a held direction logs its repeat query first.
    EXPECT_EQ(!log().empty() && log().back() == "op 6", c.sound) << c.n << " " << c.held << " " << c.start;
    EXPECT_EQ(counter(), c.held == 0 ? 0 : 7);
  }
}

TEST_F(MenuCursorTest, ListCursorWaitsForTheRepeat) {
  repeat = 0;
  for (u32 held : {UP, DOWN}) {
    call_log.clear();
    cursor(9);  // out of range, but an early return applies no rule
    pad(held, 0);
    reg(R_A0) = 5;
    call(dl::dl_cursor_step_list::address);
    EXPECT_EQ(cursor(), 9u);
    // The masks are logged in decimal: 128 16 is LEFT and UP, 32 64 is RIGHT and DOWN.
    EXPECT_EQ(log(), (std::vector<std::string>{held == UP ? "repeat 128 16" : "repeat 32 64"}));
  }
}

TEST_F(MenuCursorTest, GridCursor) {
  struct Case {
    u32 held, start, end;
    const char* masks;
  };
  // LEFT and RIGHT share one query with both masks, so their log lines are the same and the column
  // swap depends on the cursor alone. The last two rows hold two directions at once: UP is taken
  // before DOWN, and DOWN before LEFT.
  const Case cases[] = {
      {UP, 2, 1, "repeat 16 16"},   {DOWN, 2, 3, "repeat 64 64"}, {LEFT, 2, 5, "repeat 32 128"},
      {RIGHT, 5, 2, "repeat 32 128"}, {UP, 1, 3, "repeat 16 16"}, {UP, 4, 6, "repeat 16 16"},
      {DOWN, 3, 1, "repeat 64 64"}, {DOWN, 6, 4, "repeat 64 64"}, {UP, 5, 4, "repeat 16 16"},
      {DOWN, 4, 5, "repeat 64 64"}, {RIGHT, 3, 6, "repeat 32 128"}, {LEFT, 4, 1, "repeat 32 128"},
      {UP | DOWN, 2, 1, "repeat 16 16"}, {DOWN | LEFT, 2, 3, "repeat 64 64"},
  };
  for (const Case& c : cases) {
    call_log.clear();
    cursor(c.start);
    pad(c.held, 0);
    call(dl::dl_cursor_step_grid::address);
    EXPECT_EQ(cursor(), c.end) << c.held << " " << c.start;
    EXPECT_EQ(log(), (std::vector<std::string>{c.masks, "op 6"})) << c.held << " " << c.start;
  }
}

TEST_F(MenuCursorTest, GridCursorIdleAndWaiting) {
  psp_store_u16(UI + DL_PAGE_UI_STATE_REPEAT_COUNTER, 7);
  cursor(9);
  pad(0, 0);
  call(dl::dl_cursor_step_grid::address);
  EXPECT_EQ(counter(), 0);
  EXPECT_EQ(cursor(), 9u);  // no range rule
  EXPECT_TRUE(call_log.empty());
  repeat = 0;
  for (u32 held : {UP, DOWN, LEFT}) {
    call_log.clear();
    cursor(2);
    pad(held, 0);
    call(dl::dl_cursor_step_grid::address);
    EXPECT_EQ(cursor(), 2u);
    // The single call is the repeat query; a second would be the cursor sound.
    EXPECT_EQ(call_log.size(), 1u);
  }
}

TEST_F(MenuCursorTest, PromptDecide) {
  struct Case {
    u32 pressed, start, result, end;
    std::vector<std::string> log;
  };
  // Cross on item 3 answers 1, because only 2 is treated as the second item. Circle on item 1
  // answers 0 but leaves the cursor on 2 with the cursor sound, and Circle on item 2 answers 2
  // with no call at all.
  const Case cases[] = {
      {CROSS, 1, 1, 1, {"op 4"}},
      {CROSS | CIRCLE, 2, 2, 2, {}},
      {CROSS, 3, 1, 3, {"op 4"}},
      {CIRCLE, 1, 0, 2, {"op 6"}},
      {CIRCLE, 2, 2, 2, {}},
      {UP, 1, 0, 1, {}},
  };
  for (const Case& c : cases) {
    call_log.clear();
    cursor(c.start);
    // Nothing is marked as held, since the decision reads the pressed word only.
    pad(0, c.pressed);
    call(dl::dl_prompt_decide::address);
    EXPECT_EQ(reg(R_V0), c.result) << c.pressed << " " << c.start;
    EXPECT_EQ(cursor(), c.end);
    EXPECT_EQ(log(), c.log);
  }
}

TEST_F(MenuCursorTest, PromptToSecond) {
  cursor(1);
  call(dl::dl_prompt_to_second::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(cursor(), 2u);
  EXPECT_EQ(log(), (std::vector<std::string>{"op 6"}));
  for (u32 c : {0u, 2u, 3u}) {
    cursor(c);
    call(dl::dl_prompt_to_second::address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(cursor(), c);
  }
  // The log is not cleared after the first move, so a total of one shows that the three refused
  // calls made no sound.
  EXPECT_EQ(call_log.size(), 1u);
}
