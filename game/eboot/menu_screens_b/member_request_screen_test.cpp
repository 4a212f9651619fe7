// The member request screen: marking members, the question, the requests sent, the wait and
// its end, the answer groups, and the frame's result.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_call_log.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;

// Drives the member request screen one frame at a time over emulated memory, with fakes for its
// callees that log a line per call. The screen's state stays in the window between frames, so a
// test either plays a sequence of buttons or stores a state byte and starts from there. Each
// frame() clears the log, runs the screen once and returns its result; the tests then look at the
// log and at the window's fields. The fixture's reply counts, done flag and random number steer
// what the fakes answer.
constexpr u32 WINDOW = 0x08A00000;
constexpr u32 MENU = 0x08A94000;
constexpr u32 TEXT = 0x08A93000;
constexpr u32 WORK = 0x08C00000;
constexpr u32 SESSION = 0x08A98000;
constexpr u32 LOBBY = 0x08A31000;
constexpr u32 TEXTS = 0x08A40000;
// The input step for each state, stored in SetUp as the jump table the screen reads. The order is
// the state number.
constexpr u32 INPUT_LABELS[8] = {0x088f2274, 0x088f228c, 0x088f24d8, 0x088f268c,
                                 0x088f2764, 0x088f27e0, 0x088f2860, 0x088f28e0};
// States 0 and 1 lead straight to the end label, as they have nothing to draw beyond the rows and
// the box.
constexpr u32 DRAW_LABELS[8] = {0x088f2ae4, 0x088f2ae4, 0x088f29d0, 0x088f2a40,
                                0x088f2a9c, 0x088f2ab0, 0x088f2ac4, 0x088f2ad8};

class MemberRequestTest : public MenuLogTest {
 protected:
  // Handed back by the completion fake; non-zero ends the wait before its timer does.
  u32 replies_done = 0;
  u32 reply_counts[4] = {};  // by reply code
  // Wider than 16 bits on purpose, so the cut to 0x2345 shows in the sent payload.
  u32 random = 0x12345;

  void SetUp() override {
    MenuLogTest::SetUp();
    text_system = TEXT;
    // The two tables touch: eight drawing words from 0x0893292C end where the input words begin.
    for (u32 i = 0; i < 8; ++i) {
      psp_store_u32(0x0893294C + 4 * i, INPUT_LABELS[i]);
      psp_store_u32(0x0893292C + 4 * i, DRAW_LABELS[i]);
    }
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(0x09A0B544, SESSION);
    psp_store_u32(0x09B22D70, LOBBY);
    for (u32 a = 0x09B05590; a < 0x09B055C0; a += 2) psp_store_u16(a, a & 0xFFF);
    fake_fn(game::lobby_task::lobby_msg_text::address, [this] { reg(R_V0) = TEXTS + reg(R_A1); });
    fake_fn(ge::sound_effect_request::address, [this] {
      // The last argument is passed on the stack and has to be zero on each sound request.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      log_line("sound", {R_A2}, 0);
    });
    fake_fn(ge::member_rows_fill::address, [this] {
      EXPECT_EQ(reg(R_A1), WINDOW + 44);
      log_line("fill", {}, 0);
      // Rows 0 and 1 become members that can be marked (1), row 2 one that cannot (3). Rows are 28
      // bytes apart, starting at +44.
      for (u32 r = 0; r < 3; ++r) psp_store_u16(WINDOW + 44 + 28 * r, r == 2 ? 3 : 1);
    });
    fake_fn(ge::member_replies_complete::address, [this] { log_line("complete", {}, replies_done); });
    fake_fn(ge::member_reply_count::address, [this] { log_line("count", {R_A1}, reply_counts[reg(R_A1)]); });
    log_fn(ge::member_reply_panel_draw::address, "answers", {R_A1});
    log_fn(ge::three_row_panel_draw::address, "rows", {R_A0, R_A1, R_A2});
    fake_fn(ge::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = random;
    });
    fake_fn(ge::lobby_member_message_send::address, [this] {
      EXPECT_EQ(reg(R_A0), SESSION);
      EXPECT_EQ(reg(R_A2), 0u);
      // Works the row out from the address argument, which points 22 bytes into a row: for row 2,
      // (122 - 44 - 22) / 28 = 2. The payload words are read during the call because they sit in
      // the screen's stack frame.
      seen.push_back("send " + std::to_string((reg(R_A1) - WINDOW - 44 - 22) / 28) + " " +
                     std::to_string(psp_load_u32(reg(R_A3))) + " " + std::to_string(psp_load_u32(reg(R_A3) + 4)));
    });
    log_text_fn(ge::text_set_layer::address, "layer", {R_A1});
    log_text_fn(ge::text_set_attr_pair::address, "pair", {R_A1, R_A2});
    log_fn(ge::ui_emit_2d_state::address, "2d", {});
    log_fn(ge::ui_text_draw_style64::address, "box", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_fn(ge::ui_text_block_draw_centered::address, "centered", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_fn(ge::menu_item_text_draw::address, "choices", {R_A0, R_A1, R_A2, R_A3});
  }
  // The junk in the upper half of the button word checks that only the low 16 bits count.
  u32 frame(u32 buttons) {
    seen.clear();
    reg(R_A0) = WINDOW;
    reg(R_A1) = 0xABCD0000 | buttons;
    run(ge::member_request_screen::address);
    return reg(R_V0);
  }
  u32 state() { return psp_load_u8(WINDOW + 13); }
  u32 marked() { return psp_load_u32(WINDOW + 128); }
  u32 status(u32 r) { return psp_load_u16(WINDOW + 44 + 28 * r); }
  static std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }
  // Reads the cursor when called, so it has to be built after the frame whose line it describes.
  std::string rows_line() { return "rows " + n(WINDOW) + " " + n(WINDOW + 44) + " " + n(kit::sext8(psp_load_u8(WINDOW + 17))); }
  // Counts lines by their beginning, so "sound" matches any sound number.
  size_t count(const std::string& prefix) {
    return std::count_if(seen.begin(), seen.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }
};

// The stale row 2 and count 7 prove that state 0 clears both. The first frame also passes through
// state 1, which is why START is returned and the state is already 1.
TEST_F(MemberRequestTest, StartAndMarking) {
  psp_store_u8(WINDOW + 17, 2);
  psp_store_u32(WINDOW + 128, 7);
  EXPECT_EQ(frame(0x8), 0x8u);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(marked(), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{"fill", rows_line(), "layer 5", "2d"}));
  EXPECT_EQ(psp_load_u8(MENU + 1332), 14u);
  frame(0x10);  // UP from row 0: row 2
  EXPECT_EQ(psp_load_u8(WINDOW + 17), 2u);
  EXPECT_EQ(seen.front(), "sound 23");
  frame(0x8000);  // row 2 cannot be asked
  EXPECT_EQ(seen.front(), "sound 21");
  EXPECT_EQ(status(2), 3u);
  // 2 + 1 = 3 wraps to 0, the counterpart of the step up before it.
  frame(0x40);  // DOWN from row 2: row 0
  EXPECT_EQ(psp_load_u8(WINDOW + 17), 0u);
  frame(0x8000);
  EXPECT_EQ(status(0), 2u);
  EXPECT_EQ(marked(), 1u);
  EXPECT_EQ(seen.front(), "sound 19");
  // The second SQUARE takes the mark off again and brings the count back to 0, which the refused
  // CROSS below depends on.
  frame(0x8000);
  EXPECT_EQ(status(0), 1u);
  EXPECT_EQ(marked(), 0u);
  EXPECT_EQ(seen.front(), "sound 19");
  frame(0x4000);  // nothing marked: refused
  EXPECT_EQ(seen.front(), "sound 21");
  EXPECT_EQ(state(), 1u);
  psp_store_u16(WINDOW + 44 + 28 * 1, 0);  // no member
  psp_store_u8(WINDOW + 17, 1);
  frame(0x8000);
  EXPECT_EQ(seen.front(), "sound 21");
  EXPECT_EQ(frame(0x2000), 0x2000u);
  EXPECT_EQ(seen.front(), "sound 20");
}

// Begins in state 1 with rows 0 and 2 marked and a stale choice of 1, which the confirming CROSS
// has to reset.
TEST_F(MemberRequestTest, QuestionAndSending) {
  psp_store_u8(WINDOW + 13, 1);
  psp_store_u16(WINDOW + 44, 2);
  psp_store_u16(WINDOW + 44 + 56, 2);
  psp_store_u32(WINDOW + 128, 2);
  psp_store_u8(WINDOW + 37, 1);
  frame(0x4000);
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(psp_load_u8(WINDOW + 37), 0u);  // the right choice preselected
  EXPECT_EQ(count("box 120 76 240 128 255"), 1u);
  EXPECT_EQ(count("centered 240 104 " + n(TEXTS + 0x5A6) + " 14 16"), 1u);
  EXPECT_EQ(seen.back(), "choices 184 168 0 1");
  frame(0x20);  // RIGHT on the right choice: no sound
  EXPECT_EQ(count("sound"), 0u);
  frame(0x80);
  EXPECT_EQ(psp_load_u8(WINDOW + 37), 1u);
  EXPECT_EQ(seen.front(), "sound 23");
  frame(0x80);  // LEFT again: no sound
  EXPECT_EQ(count("sound"), 0u);
  frame(0x4000);
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(psp_load_u32(WINDOW + 40), 300u);
  // Row 1 is unmarked and must be skipped, so the sends are for rows 0 and 2, and the sound comes
  // after both.
  EXPECT_EQ(seen[0], "send 0 0 " + std::to_string(0x2345));
  EXPECT_EQ(seen[1], "send 2 0 " + std::to_string(0x2345));
  EXPECT_EQ(seen[2], "sound 19");
  // CROSS on the right choice, or CIRCLE, goes back to the marking.
  psp_store_u8(WINDOW + 13, 2);
  psp_store_u8(WINDOW + 37, 0);
  frame(0x4000);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(seen.front(), "sound 20");
  psp_store_u8(WINDOW + 13, 2);
  psp_store_u8(WINDOW + 37, 1);
  // CIRCLE goes back to the marking and is reported in the result in the same frame.
  EXPECT_EQ(frame(0x2000), 0x2000u);
  EXPECT_EQ(state(), 1u);
}

// From 300 the timer reaches 0 on the last frame of the loop and still waits. The next frame takes
// it to -1 and ends the wait, with CIRCLE left out of the result.
TEST_F(MemberRequestTest, WaitEndsOnTheTimerOrTheAnswers) {
  psp_store_u8(WINDOW + 13, 3);
  psp_store_u32(WINDOW + 40, 300);
  for (int i = 0; i < 300; ++i) {
    frame(0);
    ASSERT_EQ(state(), 3u) << i;
  }
  EXPECT_EQ(count("centered 240 104 " + n(TEXTS + 0x5A8)), 1u);
  EXPECT_EQ(count("answers"), 0u);  // the wait's drawing is the box alone
  EXPECT_EQ(frame(0x2008), 0x8u);  // the 301st frame draws itself and returns START only
  EXPECT_EQ(state(), 4u);
  EXPECT_EQ(seen, (std::vector<std::string>{"complete", rows_line(), "layer 5", "2d", "pair 14 14",
                                            "box 120 76 240 128 255",
                                            "centered 240 104 " + n(TEXTS + 0x5A8) + " 14 16"}));
  psp_store_u8(WINDOW + 13, 3);
  psp_store_u32(WINDOW + 40, 300);
  // With the answers complete, the wait ends on its first frame, when the timer is still at 299.
  replies_done = 1;
  frame(0);
  EXPECT_EQ(state(), 4u);
}

// Codes 2 and 3 have no answers, so their states 4 and 6 pass on within one frame, while codes 1
// and 0 hold a page each until CROSS.
TEST_F(MemberRequestTest, AnswerGroups) {
  reply_counts[1] = 1;
  reply_counts[0] = 2;
  psp_store_u8(WINDOW + 13, 4);
  frame(0);  // no answer 2: on to group 1 in the same frame, which waits
  EXPECT_EQ(state(), 5u);
  EXPECT_EQ(seen, (std::vector<std::string>{"count 2", "count 1", rows_line(), "layer 5", "2d", "answers 1"}));
  // 0x6008 is CROSS, CIRCLE and START together. The page turn draws the same group once more,
  // without the box lines.
  EXPECT_EQ(frame(0x6008), 0x8u);  // CROSS turns the page, CIRCLE held is not reported
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(seen, (std::vector<std::string>{"count 1", "sound 19", rows_line(), "answers 1"}));
  frame(0);  // no answer 3: straight to group 0
  EXPECT_EQ(state(), 7u);
  EXPECT_EQ(seen.back(), "answers 0");
  frame(0x4000);
  EXPECT_EQ(state(), 0u);
  reply_counts[0] = 0;
  psp_store_u8(WINDOW + 13, 7);
  // Unlike a page turn, an empty last group goes through the drawing pass, so CIRCLE is reported
  // here.
  EXPECT_EQ(frame(0x2000), 0x2000u);  // an empty last group: back to state 0, drawn as such
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(count("answers"), 0u);
  // A state past the table must skip both jumps; the rows and the box are still drawn.
  psp_store_u8(WINDOW + 13, 9);  // no such state: only the drawing pass
  EXPECT_EQ(frame(0), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{rows_line(), "layer 5", "2d"}));
}

}  // namespace
