/*
 * Runs the options form one frame per call against guest memory, with fakes behind the pad,
 * highlight colour, sound, notices, keyboard, memory routines and word filter. The two text edits
 * are not faked, so a keyboard state goes through the real edit code. A test writes the form's
 * bytes at SCREEN, sets the pad and calls step(), then checks the returned value, the bytes and
 * the event list. That list holds the side effects in call order, so a changed order fails just as
 * a missing call does.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace lt = game::lobby_task;
namespace eb = game::eboot;

namespace {

using Events = std::vector<std::string>;

// The guest addresses are spaced 0x10000 apart, so the form's furthest field used here, the second
// keyboard buffer at +2270, stays clear of the next object.
constexpr u32 SCREEN = 0x08C00000;
constexpr u32 LOBBY = 0x08C10000;
constexpr u32 STATE = 0x08C20000;
constexpr u32 MENU = 0x08C30000;
constexpr u32 KEYBOARD = 0x08C40000;
constexpr u32 HIGHLIGHT = 0xF0208F20, PLAIN = 0x8000C040;
// Byte offsets into OPTIONS_FORM_ROWS. States 2 and 3 share 116, and 5 and 6 share 140, because a
// text and its keyboard state light the same row.
constexpr u32 ROW_COLOURS[8] = {80, 92, 116, 116, 104, 140, 140, 128};  // by form state
// Entry n must be the handler of form state n, since the step jumps to the word at
// OPTIONS_FORM_CASES + 4 * state.
constexpr u32 CASES[8] = {0x09a88c18, 0x09a88d24, 0x09a88dd4, 0x09a88e74,
                          0x09a88ea8, 0x09a88f68, 0x09a89008, 0x09a8904c};
constexpr u32 UP = 0x10, RIGHT = 0x20, DOWN = 0x40, LEFT = 0x80, CROSS = 0x4000;

// The signed cast makes an address below SCREEN show up in an event as a small negative offset
// instead of a huge number.
std::string num(u32 v) { return std::to_string(static_cast<s32>(v)); }

// Shared setup and the event log. Tests address the form by raw offsets: +0 the choice, +1 and +2
// the switches, +3 the form state, +4 and +22 the texts, +103 the host step, +104 the edit step,
// +105 the mode.
class OptionsFormTest : public GuestTest {
 protected:
  Events events;
  // throttled is what the throttled notice answers; the form posts a second notice only when it is
  // 1.
  u32 pad = 0, throttled = 1;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(OSK_SYSTEM_PTR, KEYBOARD);
    // The step reads its jump table from guest memory, so it has to be filled before any frame
    // that reaches a row handler.
    for (u32 i = 0; i < 8; ++i) psp_store_u32(OPTIONS_FORM_CASES + 4 * i, CASES[i]);
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      // The high half is filled with noise because the form may act only on the low 16 bits of the
      // answer.
      reg(R_V0) = pad | 0xABCD0000;
    });
    fake_fn(eb::ui_highlight_colour::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      reg(R_V0) = HIGHLIGHT;
    });
    fake_fn(lt::lobby_menu_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      events.push_back("sound " + num(reg(R_A1)));
    });
    fake_fn(lt::lobby_post_msg_throttled::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      events.push_back("throttled " + num(reg(R_A1)));
      reg(R_V0) = throttled;
    });
    fake_fn(lt::lobby_post_msg::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      events.push_back("post " + num(reg(R_A1)));
    });
    fake_fn(eb::keyboard_open::address, [this] {
      EXPECT_EQ(reg(R_A0), KEYBOARD);
      EXPECT_EQ(reg(R_A1), 2u);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_T2), 1u);
      events.push_back("keyboard +" + num(reg(R_A3) - SCREEN) + " +" + num(reg(R_T0) - SCREEN) + " " + num(reg(R_T1)));
    });
    // The fake really writes, so tests can check the field's contents as well as the call.
    fake_fn(eb::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
      events.push_back("clear +" + num(reg(R_A0) - SCREEN) + " " + num(reg(R_A2)));
    });
    // The limit of 1000 ends the scan when a test leaves the buffer without a terminator.
    fake_fn(eb::wide_string_length::address, [this] {
      u32 n = 0;
      while (n < 1000 && psp_load_u16(reg(R_A1) + 2 * n) != 0) ++n;
      reg(R_V0) = n;
    });
    fake_fn(eb::memcpy::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
      events.push_back("copy +" + num(reg(R_A0) - SCREEN) + " +" + num(reg(R_A1) - SCREEN) + " " + num(reg(R_A2)));
      reg(R_V0) = reg(R_A0);
    });
    // Only logs the call and leaves the text alone, so a filtered text can be compared with what
    // was typed.
    fake_fn(eb::text_word_filter::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      events.push_back("filter +" + num(reg(R_A1) - SCREEN) + " " + num(reg(R_A2)));
    });
    // Host step 1 is the running form; without it the first frame would be the opening one, which
    // resets the state and ignores the pad.
    psp_store_u8(SCREEN + 103, 1);
  }
  // Clears the log first, so the events checked after a call belong to that frame alone.
  u32 step() {
    events.clear();
    reg(R_A0) = SCREEN;
    call(lt::options_form_step::address);
    return reg(R_V0);
  }
  u32 row_state() const { return psp_load_u8(SCREEN + 3); }
  u32 colour(u32 state) const { return psp_load_u32(OPTIONS_FORM_ROWS + ROW_COLOURS[state]); }
  void at(u32 state) { psp_store_u8(SCREEN + 3, state); }
  void switches(u32 first, u32 second) {
    psp_store_u8(SCREEN + 1, first);
    psp_store_u8(SCREEN + 2, second);
  }
};

TEST_F(OptionsFormTest, OpeningResetsTheRowsAndTheChoice) {
  for (u32 mode : {5u, 0u, 4u}) {
    SCOPED_TRACE(mode);
    psp_store_u8(SCREEN + 105, mode);
    psp_store_u8(SCREEN + 103, 0);
    at(6);
    switches(1, 1);
    // 0x11 is neither the plain nor the highlight colour, so a row the opening frame missed would
    // stand out.
    for (u32 s = 0; s < 8; ++s) psp_store_u32(OPTIONS_FORM_ROWS + ROW_COLOURS[s], 0x11);
    // Buttons held on the opening frame must have no effect: it returns before any row handler
    // runs.
    pad = CROSS | DOWN;
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(events, Events{});
    for (u32 s = 0; s < 8; ++s) EXPECT_EQ(colour(s), PLAIN);
    EXPECT_EQ(row_state(), 0u);
    // The choice opens on its highest value: 1 in mode 5, 3 in the others.
    EXPECT_EQ(psp_load_u8(SCREEN + 0), mode == 5 ? 1u : 3u);
    EXPECT_EQ(psp_load_u8(SCREEN + 103), 1u);
    EXPECT_EQ(psp_load_u8(SCREEN + 1), 1u);  // the switches and texts are kept
  }
}

TEST_F(OptionsFormTest, OtherStepsAndStatesDoNothing) {
  // Both bytes are sign-extended and then compared as unsigned: state 0x80 becomes 0xFFFFFF80 and
  // fails the bound just as 8 does, so no jump is read from beyond the eight table entries.
  for (auto [sub, state] : {std::pair{2u, 0u}, std::pair{0xFFu, 0u}, std::pair{1u, 8u}, std::pair{1u, 0x80u}}) {
    SCOPED_TRACE(sub * 1000 + state);
    psp_store_u8(SCREEN + 103, sub);
    at(state);
    psp_store_u32(OPTIONS_FORM_ROWS + 80, 0x22);
    pad = DOWN;
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(events, Events{});
    EXPECT_EQ(row_state(), state);
    EXPECT_EQ(psp_load_u32(OPTIONS_FORM_ROWS + 80), 0x22u);
  }
}

// Each walk lists the states reached by pressing one key repeatedly. With only the second switch
// on, going up from 4 lands on 1, because the first text at 2 is skipped.
TEST_F(OptionsFormTest, TheCursorSkipsTheTextsOfSwitchedOffRows) {
  struct Walk {
    u32 first, second, key;
    std::vector<u32> states;
  };
  const Walk walks[] = {
      {0, 0, DOWN, {0, 1, 4, 7, 0}},
      {0, 0, UP, {0, 7, 4, 1, 0}},
      {1, 1, DOWN, {0, 1, 2, 4, 5, 7, 0}},
      {1, 1, UP, {0, 7, 5, 4, 2, 1, 0}},
      {1, 0, DOWN, {0, 1, 2, 4, 7}},
      {0, 1, UP, {7, 5, 4, 1}},
  };
  for (const Walk& w : walks) {
    SCOPED_TRACE(w.first * 100 + w.second * 10 + (w.key == UP));
    switches(w.first, w.second);
    at(w.states[0]);
    for (size_t i = 1; i < w.states.size(); ++i) {
      const u32 from = w.states[i - 1];
      // The row being left starts highlighted, so finding it plain afterwards proves that leaving
      // it wrote the colour.
      psp_store_u32(OPTIONS_FORM_ROWS + ROW_COLOURS[from], HIGHLIGHT);
      pad = w.key;
      EXPECT_EQ(step(), 0u);
      EXPECT_EQ(events, Events{"sound 1"});
      EXPECT_EQ(row_state(), w.states[i]);
      EXPECT_EQ(colour(from), PLAIN);
    }
  }
}

TEST_F(OptionsFormTest, OnlyTheFormsButtonsMoveTheCursor) {
  switches(1, 1);
  // States 3 and 6 are left out: they follow the keyboard and do not look at the pad.
  for (u32 s : {0u, 1u, 2u, 4u, 5u, 7u}) {
    for (u32 key : {0x0001u, 0x0100u, 0x2000u, 0x8000u}) {
      SCOPED_TRACE(s * 100000 + key);
      at(s);
      pad = key;
      EXPECT_EQ(step(), 0u);
      EXPECT_EQ(events, Events{});
      EXPECT_EQ(row_state(), s);
    }
  }
}

TEST_F(OptionsFormTest, AnIdleFrameHighlightsTheRowUnderTheCursor) {
  for (u32 s = 0; s < 8; ++s) {
    SCOPED_TRACE(s);
    at(s);
    switches(1, 1);
    for (u32 r = 0; r < 8; ++r) psp_store_u32(OPTIONS_FORM_ROWS + ROW_COLOURS[r], PLAIN);
    psp_store_u8(KEYBOARD + 116, 1);  // the keyboard states wait for it
    // Edit step 1 with the keyboard active keeps states 3 and 6 waiting; step 0 would open the
    // keyboard and log an event.
    psp_store_u8(SCREEN + 104, 1);
    pad = 0;
    EXPECT_EQ(step(), 0u);
    // Compares row offsets rather than states, since a text and its keyboard state share one
    // colour word.
    for (u32 r = 0; r < 8; ++r) EXPECT_EQ(colour(r), ROW_COLOURS[r] == ROW_COLOURS[s] ? HIGHLIGHT : PLAIN) << r;
    EXPECT_EQ(row_state(), s);
  }
}

TEST_F(OptionsFormTest, TheChoiceWrapsOverItsModesRange) {
  struct Case {
    u32 mode, from, key, to;
  };
  // Mode 5 allows 0 to 1, the others 0 to 3. From 1 in mode 5, right gives 2, which is past the
  // maximum and wraps to 0; from 0 in mode 0, left gives -1 and wraps to 3. With both keys down
  // left is tested first, so 1 becomes 0 and not 2.
  const Case cases[] = {{5, 1, RIGHT, 0}, {5, 0, LEFT, 1}, {5, 0, RIGHT, 1}, {0, 3, RIGHT, 0}, {0, 0, LEFT, 3},
                        {2, 1, LEFT, 0},  {2, 2, RIGHT, 3}, {2, 1, LEFT | RIGHT, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 100 + c.from * 10 + (c.key == LEFT));
    psp_store_u8(SCREEN + 105, c.mode);
    psp_store_u8(SCREEN + 0, c.from);
    at(0);
    pad = c.key;
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(events, Events{"sound 1"});
    EXPECT_EQ(psp_load_u8(SCREEN + 0), c.to);
    EXPECT_EQ(colour(0), HIGHLIGHT);
    EXPECT_EQ(row_state(), 0u);
  }
}

TEST_F(OptionsFormTest, LeftOrRightTogglesASwitch) {
  for (auto [state, field] : {std::pair{1u, 1u}, std::pair{4u, 2u}}) {
    for (u32 key : {LEFT, RIGHT}) {
      SCOPED_TRACE(state * 1000 + key);
      at(state);
      psp_store_u8(SCREEN + field, 0);
      pad = key;
      EXPECT_EQ(step(), 0u);
      EXPECT_EQ(events, Events{"sound 1"});
      EXPECT_EQ(psp_load_u8(SCREEN + field), 1u);
      // The same pad word toggles again, as the step keeps no memory of the previous frame's
      // buttons.
      step();
      EXPECT_EQ(psp_load_u8(SCREEN + field), 0u);
      EXPECT_EQ(colour(state), HIGHLIGHT);
    }
  }
}

TEST_F(OptionsFormTest, AKeyboardTextIsEditedAndTakenOver) {
  struct Field {
    u32 row, keyboard_state, text, input, bytes, chars;
    bool filtered;
  };
  for (const Field& f : {Field{2, 3, 4, 2252, 18, 9, false}, Field{5, 6, 22, 2270, 66, 31, true}}) {
    SCOPED_TRACE(f.row);
    switches(1, 1);
    at(f.row);
    // A leftover edit step of 7 matches no branch of the edit, so the cross press has to reset it
    // to 0 or the keyboard would never open.
    psp_store_u8(SCREEN + 104, 7);
    pad = CROSS;
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(events, Events{"sound 6"});
    EXPECT_EQ(row_state(), f.keyboard_state);
    EXPECT_EQ(psp_load_u8(SCREEN + 104), 0u);
    EXPECT_EQ(colour(f.row), HIGHLIGHT);

    pad = 0;
    EXPECT_EQ(step(), 0u);  // the keyboard opens on the text
    EXPECT_EQ(events, (Events{"keyboard +" + num(f.text) + " +" + num(f.input) + " " + num(f.chars)}));
    EXPECT_EQ(psp_load_u8(SCREEN + 104), 1u);
    psp_store_u8(KEYBOARD + 116, 1);
    EXPECT_EQ(step(), 0u);  // it runs
    EXPECT_EQ(psp_load_u8(SCREEN + 104), 1u);
    psp_store_u8(KEYBOARD + 116, 0);
    // Seeing the keyboard closed only moves the edit step to 2; the text is taken over on the
    // following frame.
    EXPECT_EQ(step(), 0u);  // it has closed
    EXPECT_EQ(psp_load_u8(SCREEN + 104), 2u);
    EXPECT_EQ(row_state(), f.keyboard_state);

    // Fills the whole field with old data, so the zero found later in its last halfword can only
    // come from the clear.
    for (u32 i = 0; i < f.bytes; i += 2) psp_store_u16(SCREEN + f.text + i, 0x7777);
    psp_store_u16(SCREEN + f.input, 'A');
    psp_store_u16(SCREEN + f.input + 2, 'B');
    psp_store_u16(SCREEN + f.input + 4, 0);
    EXPECT_EQ(step(), 0u);
    // Two characters are copied as 4 bytes without their terminator; the zero after them comes
    // from the clear, which must therefore run before the copy.
    Events want = {"clear +" + num(f.text) + " " + num(f.bytes), "copy +" + num(f.text) + " +" + num(f.input) + " 4"};
    if (f.filtered) want.push_back("filter +22 1");
    EXPECT_EQ(events, want);
    EXPECT_EQ(psp_load_u16(SCREEN + f.text), u32{'A'});
    EXPECT_EQ(psp_load_u16(SCREEN + f.text + 4), 0u);
    EXPECT_EQ(psp_load_u16(SCREEN + f.text + f.bytes - 2), 0u);
    EXPECT_EQ(psp_load_u8(SCREEN + 104), 0u);
    EXPECT_EQ(row_state(), f.row);
    EXPECT_EQ(colour(f.row), HIGHLIGHT);
  }
}

// Each text's edit is a function of its own, entered from the form's step; each hands back the
// registers of whoever calls it.
TEST_F(OptionsFormTest, TheTextEditsKeepTheCallersRegisters) {
  for (u32 address : {u32{lt::options_text1_edit::address}, u32{lt::options_text2_edit::address}}) {
    SCOPED_TRACE(address);
    psp_store_u8(SCREEN + 104, 1);
    psp_store_u8(KEYBOARD + 116, 1);  // the keyboard still runs
    reg(R_A0) = SCREEN;
    // While the edit waits it does not read the buffer, so the first text's address serves both
    // functions.
    reg(R_A1) = SCREEN + 2252;
    call(address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(psp_load_u8(SCREEN + 104), 1u);
  }
}

TEST_F(OptionsFormTest, AKeyboardTextWithoutTerminatorStaysInItsField) {
  at(3);
  psp_store_u8(SCREEN + 104, 2);
  psp_store_u16(SCREEN + 22, 0x5555);  // the byte after the first text
  // Twenty characters run past the 18-byte input. The length is cut to 18 / 2 = 9 characters, so
  // 18 bytes are copied and the field ends at +22, where the second text begins.
  for (u32 i = 0; i < 20; ++i) psp_store_u16(SCREEN + 2252 + 2 * i, 'x');
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(events, (Events{"clear +4 18", "copy +4 +2252 18"}));
  EXPECT_EQ(psp_load_u16(SCREEN + 22), 0x5555u);
}

TEST_F(OptionsFormTest, ConfirmNeedsEverySwitchedOnTextFilledIn) {
  struct Case {
    u32 first, text1, second, text2, throttle;
    Events want;
    u32 result;
  };
  // With both texts missing, the second notice follows only if the throttled one answered 1. A
  // switched-off text is not required, and it is cleared on confirming even if it was filled in.
  const Case cases[] = {
      {1, 0, 0, 0, 1, {"throttled 2"}, 0},
      {1, 0, 1, 0, 1, {"throttled 2", "post 3"}, 0},
      {1, 0, 1, 0, 0, {"throttled 2"}, 0},
      {1, 0, 1, 'b', 1, {"throttled 2"}, 0},
      {1, 'a', 1, 0, 1, {"throttled 3"}, 0},
      {0, 0, 1, 0, 0, {"throttled 3"}, 0},
      {1, 'a', 1, 'b', 1, {"sound 0"}, 1},
      {0, 'a', 1, 'b', 1, {"clear +4 18", "sound 0"}, 1},
      {1, 'a', 0, 'b', 1, {"clear +22 66", "sound 0"}, 1},
      {0, 0, 0, 0, 1, {"clear +4 18", "clear +22 66", "sound 0"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first * 1000 + c.second * 100 + (c.text1 != 0) * 10 + (c.text2 != 0));
    switches(c.first, c.second);
    psp_store_u16(SCREEN + 4, c.text1);
    psp_store_u16(SCREEN + 22, c.text2);
    // Marks the last halfword of each field, 4 + 18 - 2 = 20 and 22 + 66 - 2 = 86, to show that a
    // clear covers the field to its end.
    psp_store_u16(SCREEN + 20, 0x7A7A);
    psp_store_u16(SCREEN + 86, 0x7A7A);
    psp_store_u8(SCREEN + 103, 1);
    psp_store_u32(OPTIONS_FORM_ROWS + 128, 0x33);
    throttled = c.throttle;
    at(7);
    pad = CROSS;
    EXPECT_EQ(step(), c.result);
    EXPECT_EQ(events, c.want);
    // Confirming puts the host step back to 0, so the next frame would open the form afresh; a
    // refused confirm keeps it running.
    EXPECT_EQ(psp_load_u8(SCREEN + 103), c.result ? 0u : 1u);
    EXPECT_EQ(psp_load_u32(OPTIONS_FORM_ROWS + 128), 0x33u);  // no colour on a CROSS frame
    EXPECT_EQ(row_state(), 7u);
    if (c.result) {
      EXPECT_EQ(psp_load_u16(SCREEN + 4), c.first ? c.text1 : 0u);
      EXPECT_EQ(psp_load_u16(SCREEN + 22), c.second ? c.text2 : 0u);
      EXPECT_EQ(psp_load_u16(SCREEN + 20), c.first ? 0x7A7Au : 0u);  // the last halfword of the first text
      EXPECT_EQ(psp_load_u16(SCREEN + 86), c.second ? 0x7A7Au : 0u);  // the last halfword of the second
    }
  }
}

}  // namespace
