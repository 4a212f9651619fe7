// The notice panels: set-ups, the frame-by-frame life of the three updates, the three draws as
// logs of their calls, the network play test and the width-offset text line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_call_log.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;
namespace gt = game::game_task;

// Made-up guest addresses, one for each block the tested code reaches. SetUp publishes all of them
// through pointer globals except PANEL, which the tests pass in a0 instead.
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 PANEL = 0x08A70000;
constexpr u32 MENU = 0x08A60000;
constexpr u32 TEXT = 0x08A50000;
constexpr u32 SOUND = 0x08A40000;
constexpr u32 WORK = 0x08C00000;
constexpr u32 SESSION = 0x08A30000;
constexpr u32 MESSAGES = 0x08A20000;

// Runs the notice code against guest memory with its callees faked: a test writes the panel's
// halfwords and bytes, runs a function by address, then reads back memory, v0 and what the fakes
// recorded.
class NoticePanelTest : public MenuLogTest {
 protected:
  // Returned whole in v0 by the button fake, so a test can also set bits above the low halfword.
  u32 buttons = 0;
  u32 button_reads = 0;
  // The a2 argument of every sound request, in call order; tests that reopen the panel in a loop
  // clear it first.
  std::vector<u32> sounds;

  // The base set-up runs first, then the pointer globals are filled, because the code under test
  // loads its blocks through them rather than taking them as arguments.
  void SetUp() override {
    MenuLogTest::SetUp();
    context = MENU;
    text_system = TEXT;
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x08A631A8, TEXT);
    psp_store_u32(0x08A62D8C, SOUND);
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x09A0B544, SESSION);
    psp_store_u32(0x09A44C5C, MESSAGES);
    fake_fn(ge::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      ++button_reads;
      reg(R_V0) = buttons;
    });
    // Besides the sound in a2, the call must pass zeros everywhere. OR-ing a3 and t0 to t3 checks
    // five registers at once, and the ninth argument is read from the stack because only eight
    // travel in registers.
    fake_fn(ge::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      sounds.push_back(reg(R_A2));
    });
  }
  // Reads a panel halfword as signed, so a stored 0xFFFF comes back as -1. The tests use 164 as
  // the step, 168 as the opening delay and 170 as the countdown in frames.
  s32 field(u32 offset) { return static_cast<s16>(psp_load_u16(PANEL + offset)); }
  // Runs one frame of an update and returns v0, which is 1 on the frame the panel closes and 0 on
  // the others.
  u32 update(u32 address) {
    reg(R_A0) = PANEL;
    run(address);
    return reg(R_V0);
  }
  // Serves all three updates, since the three set-ups leave the same step, delay and countdown. It
  // also leaves the busy byte at 193 set to 1, so callers must store the value they want
  // afterwards.
  void open_panel() {
    fake_fn(ge::music_fade_to::address, [] {});
    reg(R_A0) = PANEL;
    run(ge::notice_panel_init_a::address);
  }
};

const u32 UPDATES[] = {ge::notice_panel_update_a::address, ge::notice_panel_update_b::address,
                       ge::notice_panel_update_c::address};

TEST_F(NoticePanelTest, SetUpsArmTheCountdownAndOpenThePage) {
  // result_page_open runs for real: the page is opened when its jingle is armed.
  u32 music = 0;
  fake_fn(ge::music_fade_to::address, [&] { ++music; });
  // The id is wider than a byte on purpose: 0x306 has the low byte 6, which is what the third
  // set-up is expected to store.
  fake_fn(ge::record_highest_of_eight_ids::address, [this] {
    EXPECT_EQ(reg(R_A0), GAME_STATE);
    reg(R_V0) = 0x306;
  });
  const u32 INITS[] = {ge::notice_panel_init_a::address, ge::notice_panel_init_b::address,
                       ge::notice_panel_init_c::address};
  for (u32 init : INITS) {
    SCOPED_TRACE(init);
    // The filler makes an untouched field recognisable. The range also covers the busy byte at
    // 193, so that byte has to be cleared after this loop for the later check to prove the set-up
    // wrote it.
    for (u32 o = 160; o < 200; o += 2) psp_store_u16(PANEL + o, 0x7777);
    psp_store_u8(GAME_STATE + 0x44BC, 0x55);
    psp_store_u8(PANEL + 193, 0);
    music = 0;
    reg(R_A0) = PANEL;
    run(init);
    EXPECT_EQ(music, 1u);
    EXPECT_EQ(psp_load_u8(PANEL + 193), 1u);
    EXPECT_EQ(field(164), 0);
    EXPECT_EQ(field(166), 0);
    EXPECT_EQ(field(168), 10);
    EXPECT_EQ(field(170), 900);
    EXPECT_EQ(field(172), 0x7777);  // the timed pages' field is left alone
    // Only the third set-up stores the rank byte, and it keeps just the low byte of 0x306; the
    // other two must leave 0x55 in place.
    EXPECT_EQ(psp_load_u8(GAME_STATE + 0x44BC), init == ge::notice_panel_init_c::address ? 6u : 0x55u);
  }
}

TEST_F(NoticePanelTest, UpdatesRunDelayWaitAndClose) {
  for (u32 address : UPDATES) {
    SCOPED_TRACE(address);
    open_panel();
    sounds.clear();
    psp_store_u8(PANEL + 193, 0);
    buttons = 0x4000;  // held from the first frame: ignored until the countdown is below 811
    // The countdown starts at 900 and drops by one per update, during the delay as well, so 89
    // updates leave 811 and the held button still does nothing.
    for (u32 frame = 1; frame <= 89; ++frame) {
      ASSERT_EQ(update(address), 0u) << frame;
      EXPECT_EQ(field(164), frame < 10 ? 0 : 1) << frame;  // the delay takes exactly 10 updates
    }
    EXPECT_EQ(field(170), 811);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(update(address), 1u);  // the 90th: countdown 810
    EXPECT_EQ(field(164), 2);
    EXPECT_EQ(sounds, std::vector<u32>{19});
    // Closed: the countdown still runs, nothing else happens.
    const u32 reads = button_reads;
    EXPECT_EQ(update(address), 0u);
    EXPECT_EQ(field(170), 809);
    EXPECT_EQ(field(164), 2);
    EXPECT_EQ(sounds.size(), 1u);
    // An unchanged read count shows that a closed panel does not poll the buttons at all.
    EXPECT_EQ(button_reads, reads);
  }
}

TEST_F(NoticePanelTest, TimeoutWaitsForTheBusyFlag) {
  for (u32 address : UPDATES) {
    SCOPED_TRACE(address);
    open_panel();
    sounds.clear();
    // The value is 0x8FFF, which leaves the confirm bit 0x4000 clear.
    buttons = 0x8000 | 0x0FFF;  // other buttons never close
    psp_store_u8(PANEL + 193, 1);
    // Running five updates past the 900 frames exercises the stop at 0 while the busy flag holds
    // the panel open.
    for (u32 frame = 1; frame <= 905; ++frame) ASSERT_EQ(update(address), 0u) << frame;
    EXPECT_EQ(field(170), 0);  // never below 0
    EXPECT_EQ(field(164), 1);
    psp_store_u8(PANEL + 193, 0);
    EXPECT_EQ(update(address), 1u);
    EXPECT_EQ(sounds, std::vector<u32>{19});
  }
  // Without the busy flag the 900th update closes by itself.
  for (u32 address : UPDATES) {
    SCOPED_TRACE(address);
    open_panel();
    buttons = 0;
    psp_store_u8(PANEL + 193, 0);
    // After 899 updates the countdown is 1; the next one brings it to 0 and closes the panel with
    // no button pressed.
    for (u32 frame = 1; frame < 900; ++frame) ASSERT_EQ(update(address), 0u) << frame;
    EXPECT_EQ(update(address), 1u);
  }
}

TEST_F(NoticePanelTest, ConfirmWhileBusy) {
  // Confirm with the countdown below 811 but the jingle still playing: no close. The award
  // panel does not even read the buttons then; the other two read them and still wait.
  for (u32 address : UPDATES) {
    SCOPED_TRACE(address);
    // Puts the panel straight into its waiting step with 500 frames left, which is already below
    // 811, so only the busy flag and the buttons decide the outcome.
    psp_store_u16(PANEL + 164, 1);
    psp_store_u16(PANEL + 170, 500);
    psp_store_u8(PANEL + 193, 1);
    buttons = 0x14000;  // bit 16 is not a button the low halfword keeps
    button_reads = 0;
    EXPECT_EQ(update(address), 0u);
    // The first update tests the busy flag before asking for the buttons, while the other two ask
    // first; the count pins that order.
    EXPECT_EQ(button_reads, address == ge::notice_panel_update_a::address ? 0u : 1u);
    psp_store_u8(PANEL + 193, 0);
    buttons = 0x10000;
    EXPECT_EQ(update(address), 0u);
    buttons = 0x4000;
    EXPECT_EQ(update(address), 1u);
    // A step of 3 or -1 is closed too.
    for (u16 step : {u16{3}, u16{0xFFFF}}) {
      // An unchanged delay of 5 shows that such a step is not taken for the opening step 0, which
      // would count it down.
      psp_store_u16(PANEL + 164, step);
      psp_store_u16(PANEL + 168, 5);
      EXPECT_EQ(update(address), 0u);
      EXPECT_EQ(field(168), 5);
    }
  }
}

// The draws: every callee logged, with the panel's messages as distinct addresses.
class NoticeDrawTest : public NoticePanelTest {
 protected:
  // Replaces the drawing callees with loggers so that a draw becomes an ordered list of strings.
  // Lookups return a base plus the id, which lets a later log entry show which message or name was
  // passed on.
  void SetUp() override {
    NoticePanelTest::SetUp();
    fake_fn(gt::data_block_entry_lookup::address, [this] {
      EXPECT_EQ(reg(R_A0), MESSAGES);
      seen.push_back("msg " + std::to_string(reg(R_A1)));
      reg(R_V0) = 0x0A000000 + reg(R_A1);
    });
    // Each halfword of the message id table holds the low 12 bits of its own address, so a logged
    // id names the slot it came from: 0x3AE can only have been read at 0x089B53AE.
    for (u32 a = 0x089B53A0; a < 0x089B5440; a += 2) psp_store_u16(a, a & 0xFFF);
    log_text_fn(ge::text_set_layer::address, "layer", {R_A1});
    log_ctx_fn(ge::ui_emit_2d_state::address, "2d", {});
    log_ctx_fn(ge::ge_texfilter_draw_by_kind::address, "filter", {R_A1});
    log_ctx_fn(ge::ui_text_box_draw_set64::address, "box", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_text_fn(ge::text_set_attr_302::address, "attr", {R_A1});
    log_text_fn(ge::text_set_attr_pair::address, "pair", {R_A1, R_A2});
    // text_draw_centered runs for real: every text measures 2 columns, so it starts at 232.
    fake_fn(ge::text_escaped_width::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      reg(R_V0) = 2;
    });
    log_text_fn(ge::text_printf_layout::address, "line", {R_A1, R_A2, R_A3, R_T0});
    log_fn(ge::sprintf::address, "sprintf", {R_A0, R_A1, R_A2});
    log_text_fn(ge::text_set_position::address, "at", {R_A1, R_A2});
    log_text_fn(ge::text_printf_layout_noxy::address, "layout", {R_A1, R_A2, R_A3});
    log_ctx_fn(ge::ui_sprite_draw::address, "sprite", {R_A1, R_A2, R_A3});
    log_ctx_fn(ge::ui_text_block_centred_draw::address, "block", {R_A1, R_A2, R_A3, R_T0, R_T1});
    fake_fn(ge::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      seen.push_back("name " + std::to_string(reg(R_A1)));
      reg(R_V0) = 0x0B000000 + reg(R_A1);
    });
  }
  // Clears the log and the layer byte before each run, so the check for layer 9 cannot pass on a
  // value left by an earlier draw.
  std::vector<std::string> draw(u32 address, u32 countdown, u8 busy) {
    seen.clear();
    psp_store_u16(PANEL + 170, countdown);
    psp_store_u8(PANEL + 193, busy);
    psp_store_u8(MENU + 1332, 0);
    reg(R_A0) = PANEL;
    run(address);
    EXPECT_EQ(psp_load_u8(MENU + 1332), 9u);
    return seen;
  }
  static std::string s(u32 v) { return std::to_string(static_cast<s32>(v)); }
  static std::string centered(u32 y, u32 text) { return "line 232 " + s(y) + " " + s(0x089A8870) + " " + s(text); }
  const std::vector<std::string> OPENING = {"layer 0", "2d", "filter 0", "box 24 48 432 176 255", "attr 0", "pair 16 16"};
  // The prompt and the countdown, the prompt formatted into the buffer at `buffer`.
  std::vector<std::string> closing(bool prompt, u32 buffer, u32 countdown) {
    std::vector<std::string> l;
    if (prompt) {
      // 0xDEAD0006 and 0xDEAD0007 are what the log shows in a2 and a3 when the prompt code does
      // not set them: its sprintf passes no argument after the format, and its layout call passes
      // only the buffer.
      l = {"msg " + s(0x3AE), "sprintf " + s(buffer) + " " + s(0x0A0003AE) + " " + s(0xDEAD0006),
           "at 400 192", "layout " + s(0x089A8870) + " " + s(buffer) + " " + s(0xDEAD0007), "sprite 382 191 51"};
    }
    // Seconds are the signed frame count divided by 30, toward zero, followed by the raw frames:
    // 810 gives 27 and 810, 29 gives 0 and 29, and 0xFFFF gives 0 and -1.
    for (const std::string& x : {std::string("at 64 192"), "msg " + s(0x3EC),
                                 "layout " + s(0x0A0003EC) + " " + s(static_cast<s32>(static_cast<s16>(countdown)) / 30) + " " +
                                     s(static_cast<u32>(static_cast<s16>(countdown)))}) {
      l.push_back(x);
    }
    return l;
  }
  // Takes the first list by value, so extending it leaves the shared OPENING as it was.
  static std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

TEST_F(NoticeDrawTest, AwardPanelListsTheGrantedAwards) {
  for (u32 i = 0; i < 48; ++i) psp_store_u16(0x089AD058 + 2 * i, 500 + i);
  // The awards are a bit mask over two words: bit n of the second word is award 32 + n, so bit 9
  // is 41 and bit 15 is 47. Bits 16 and 31 would be 48 and 63, past the 48 names in the table.
  psp_store_u32(PANEL + 248, (1u << 0) | (1u << 3) | (1u << 31));
  psp_store_u32(PANEL + 252, (1u << 9) | (1u << 15) | (1u << 16) | (1u << 31));  // 41 and 47; 48+ never
  // The text buffer lies in the draw's own stack frame, so this address depends on the frame size
  // and must follow it if that changes.
  const u32 BUFFER = STACK_TOP - 288 + 32;
  std::vector<std::string> expected = join(OPENING, {"msg " + s(0x3F0), centered(64, 0x0A0003F0),
                                                     "msg " + s(0x3F4), centered(96, 0x0A0003F4)});
  const u32 AWARDS[] = {0, 3, 31, 41, 47};
  for (u32 n = 0; n < 5; ++n) {
    expected.push_back("name " + s(500 + AWARDS[n]));
    // The row follows the count of granted awards, not the award number, so gaps in the mask leave
    // no blank lines: the first is at y 112 and the fifth at 176.
    expected.push_back(centered((n + 7) * 16, 0x0B000000 + 500 + AWARDS[n]));
  }
  EXPECT_EQ(draw(ge::award_list_panel_draw::address, 810, 0), join(expected, closing(true, BUFFER, 810)));
  // No prompt at 811, nor while busy.
  EXPECT_EQ(draw(ge::award_list_panel_draw::address, 811, 0), join(expected, closing(false, BUFFER, 811)));
  EXPECT_EQ(draw(ge::award_list_panel_draw::address, 0, 1), join(expected, closing(false, BUFFER, 0)));
}

TEST_F(NoticeDrawTest, AwardPanelWithNothingGranted) {
  const std::vector<std::string> got = draw(ge::award_list_panel_draw::address, 900, 0);
  // Six opening calls, a lookup and a line for each of the two titles, and three countdown calls;
  // at 900 frames there is no prompt.
  EXPECT_EQ(got.size(), OPENING.size() + 4 + 3);  // titles and countdown only
  EXPECT_EQ(got.back(), "layout " + s(0x0A0003EC) + " 30 900");
}

TEST_F(NoticeDrawTest, MessagePanel) {
  const u32 BUFFER = STACK_TOP - 272 + 16;
  const std::vector<std::string> middle = {
      "msg " + s(0x3A0), "sprintf " + s(BUFFER) + " " + s(0x089A8870) + " " + s(0x0A0003A0),
      centered(64, BUFFER), "msg " + s(0x3FC), "block 240 96 " + s(0x0A0003FC) + " 16 16"};
  // 0xFFFF is -1 as a signed halfword, hence below 811, so the prompt is expected; an unsigned
  // comparison would hide it.
  for (u32 countdown : {900u, 810u, 29u, 0xFFFFu}) {
    SCOPED_TRACE(countdown);
    EXPECT_EQ(draw(ge::message_panel_draw::address, countdown, 0),
              join(join(OPENING, middle), closing(countdown < 811 || countdown == 0xFFFF, BUFFER, countdown)));
  }
  // A busy value of 2 hides the prompt as well: the test is for nonzero, not for 1.
  EXPECT_EQ(draw(ge::message_panel_draw::address, 100, 2), join(join(OPENING, middle), closing(false, BUFFER, 100)));
}

TEST_F(NoticeDrawTest, RankPanel) {
  const u32 BUFFER = STACK_TOP - 272 + 16;
  for (u8 rank : {u8{0}, u8{8}, u8{255}}) {
    SCOPED_TRACE(rank);
    psp_store_u8(GAME_STATE + 0x44BC, rank);
    // All three texts go through one buffer, so each must be drawn before the next is formatted.
    // The line at y 112 comes before the one at 96. The number shown is the rank byte plus one,
    // computed wider than a byte, so 255 gives 256.
    const std::vector<std::string> middle = {
        "msg " + s(0x3A0), "sprintf " + s(BUFFER) + " " + s(0x089A8870) + " " + s(0x0A0003A0),
        centered(64, BUFFER),
        "msg " + s(0x3E2), "sprintf " + s(BUFFER) + " " + s(0x0A0003E2) + " " + s(rank + 1u),
        centered(112, BUFFER),
        "msg " + s(0x408), "sprintf " + s(BUFFER) + " " + s(0x089A8870) + " " + s(0x0A000408),
        centered(96, BUFFER)};
    EXPECT_EQ(draw(ge::rank_panel_draw::address, 810, 0), join(join(OPENING, middle), closing(true, BUFFER, 810)));
  }
}

TEST_F(NoticePanelTest, OfflineOrSessionFlag) {
  struct Case { u32 work_flags; u8 session_byte; u32 expected; };
  // Only bit 0 of the work flags counts: clear gives 1 whatever the other bits hold. When it is
  // set, the session byte must be exactly 1, so 2 and 255 give 0.
  const Case CASES[] = {{0, 0, 1}, {0xFFFFFFFE, 0, 1}, {1, 1, 1}, {1, 0, 0}, {1, 2, 0}, {3, 255, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.work_flags * 1000 + c.session_byte);
    psp_store_u32(WORK + 0xF7A57C, c.work_flags);
    psp_store_u8(SESSION + 4822, c.session_byte);
    // Both neighbouring bytes hold 1, so reading the wrong offset would turn the expected 0 cases
    // into 1.
    psp_store_u8(SESSION + 4821, 1);
    psp_store_u8(SESSION + 4823, 1);
    run(ge::offline_or_session_flag_test::address);
    EXPECT_EQ(reg(R_V0), c.expected);
  }
  // Outside network play the session may be absent.
  psp_store_u32(WORK + 0xF7A57C, 0);
  // With bit 0 clear the answer must come without relying on the session pointer, which here leads
  // to no prepared session.
  psp_store_u32(0x09A0B544, 0xFFFFFFF0);
  run(ge::offline_or_session_flag_test::address);
  EXPECT_EQ(reg(R_V0), 1u);
}

TEST_F(NoticePanelTest, WidthOffsetLine) {
  struct Case { u32 x, y, columns, factor, expected_x, expected_y; };
  // In the wrapping case x is -32768 and the offset is 1 * 2 / 2 = 1; -32769 does not fit in 16
  // bits and becomes 0x7FFF. The y of 0x1FFFF keeps 0xFFFF, which is -1.
  const Case CASES[] = {
      {244, 178, 10, 16, 164, 178},            // 244 - 10 * 16 / 2
      {244, 178, 10, 8, 204, 178},
      {100, 5, 0, 16, 100, 5},                 // an empty string stays at x
      {100, 5, 37, 0, 100, 5},                 // a factor of 0 too
      {100, 5, 7, 0xFFFFFFFF, 103, 5},         // 7 x -1 / 2 = -3, toward zero
      {0xFFFF8000, 0x1FFFF, 1, 2, 0x7FFF, 0xFFFFFFFF},  // x wraps on 16 bits, y sign-extended
      {0x12340010, 0x8000, 3, 14, 0xFFFFFFFB, 0xFFFF8000},  // 16 - 3 * 14 / 2 = -5
  };
  u32 columns = 0;
  fake_fn(ge::text_escaped_width::address, [&] {
    EXPECT_EQ(reg(R_A0), TEXT);
    EXPECT_EQ(reg(R_A1), 0x0A001234u);
    reg(R_V0) = columns;
  }, {regs(R_V0, R_T0, R_T1, R_T2, R_T3)});
  std::vector<u32> got;
  fake_fn(ge::text_printf_layout::address, [&] {
    EXPECT_EQ(reg(R_A0), TEXT);
    // The text moves from a2 to a3 as x and y shift up by one register, and it overwrites the
    // factor; the further arguments stay in t0 to t3.
    got = {reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3)};
  });
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.x);
    columns = c.columns;
    reg(R_A0) = c.x;
    reg(R_A1) = c.y;
    reg(R_A2) = 0x0A001234;
    reg(R_A3) = c.factor;
    // Four distinct marks for the format's arguments, which must reach the layout call intact
    // although the width measurement is called in between.
    reg(R_T0) = 0xA0;
    reg(R_T1) = 0xA1;
    reg(R_T2) = 0xA2;
    reg(R_T3) = 0xA3;
    run(ge::text_printf_width_offset::address);
    EXPECT_EQ(got, (std::vector<u32>{c.expected_x, c.expected_y, 0x0A001234, 0xA0, 0xA1, 0xA2, 0xA3}));
  }
}

TEST_F(NoticePanelTest, TallyScreenReset) {
  for (u32 o = 160; o < 200; o += 2) psp_store_u16(PANEL + o, 0x7777);
  reg(R_A0) = PANEL;
  run(ge::tally_screen_reset::address);
  EXPECT_EQ(field(164), 0);
  EXPECT_EQ(field(166), 0);
  EXPECT_EQ(field(168), 10);
  // Four times the notice panels' 900 frames, or 120 seconds at the 30 frames per second their
  // countdown uses; step and delay start the same.
  EXPECT_EQ(field(170), 3600);
  EXPECT_EQ(field(172), 0x7777);
  EXPECT_EQ(field(162), 0x7777);
}

}  // namespace
