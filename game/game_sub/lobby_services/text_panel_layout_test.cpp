// A text panel's set-up (fields, line measuring, the centred frame) and its drawing (counters,
// frame, lines, the blinking prompt and the question's choices).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_sub/text_panel.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Drives a panel's set-up and its drawing on guest memory, with the text and drawing calls
// replaced by fakes. The init helper writes the text, calls text_panel_init and leaves the
// measured lines in one list. The draw helper empties the log and calls text_panel_draw, so the
// log holds one frame's calls in order. Panel bytes stay in memory between the two, so blink and
// time counters run on over repeated draws in a test.
constexpr u32 PANEL = 0x09CFBC08, TEXT = 0x08B10000, GAME_STATE = 0x08B00000, MENU = 0x08D00000;
constexpr u32 TEXTS = 0x08D20000, WORK_AREA = 0x08C00000, RECORDS = 0x08B20000;

// Reads bytes up to the first zero, so the guest text must be terminated.
std::string guest_string(u32 at) {
  std::string s;
  for (u32 c; (c = psp_load_u8(at)) != 0; ++at) s += static_cast<char>(c);
  return s;
}
void put_string(u32 at, const std::string& s) {
  for (const char c : s) psp_store_u8(at++, static_cast<u8>(c));
  psp_store_u8(at, 0);
}

class TextPanelTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    // Game-data texts: the prompt (id 5), the two choices (ids 6, 7).
    psp_store_u16(0x089AD050, 5);
    psp_store_u16(0x089AC584, 6);
    psp_store_u16(0x089AC586, 7);
    put_string(RECORDS + 5 * 64, "PRESS ANY BUTTON");  // 16 columns
    put_string(RECORDS + 6 * 64, "Yes");
    put_string(RECORDS + 7 * 64, "No!");
    // Records lie 64 bytes apart: id 5 gives 0x08B20000 + 5 * 64 = 0x08B20140, where the prompt
    // was put.
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = RECORDS + 64 * reg(R_A1);
    });
    // Widths: one column a byte.
    fake_fn(eb::text_escaped_width::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXTS);
      measured.push_back(guest_string(reg(R_A1)));
      reg(R_V0) = static_cast<u32>(guest_string(reg(R_A1)).size());
    });
    // Goes to the log, unlike the escaped width above, since the question's drawing asks for it
    // and its place in the order is checked.
    fake_fn(eb::text_string_width::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXTS);
      reg(R_V0) = static_cast<u32>(guest_string(reg(R_A1)).size());
      log.push_back("width " + guest_string(reg(R_A1)));
    });
    const auto logged = [this](const char* name) {
      return [this, name] { log.push_back(name + (" " + std::to_string(reg(R_A1)))); };
    };
    fake_fn(eb::text_set_layer::address, logged("layer"));
    fake_fn(eb::text_set_attr_302::address, logged("attr"));
    fake_fn(eb::ge_texfilter_draw_by_kind::address, logged("backdrop"));
    // The draw layer must already be 13 when the 2D state is emitted; storing it afterwards would
    // fail here.
    fake_fn(eb::ui_emit_2d_state::address, [this] {
      EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 13u);
      log.push_back("2d");
    });
    fake_fn(eb::ui_window_frame_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      log.push_back("frame " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)) + "x" + std::to_string(reg(R_T0)) + " " + std::to_string(reg(R_T1)));
    });
    fake_fn(eb::text_set_attr_pair::address, [this] {
      log.push_back("size " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)));
    });
    fake_fn(eb::text_set_position::address, [this] {
      log.push_back("at " + std::to_string(static_cast<int>(reg(R_A1))) + "," + std::to_string(reg(R_A2)));
    });
    const auto printed = [this](const char* name) {
      return [this, name] {
        EXPECT_EQ(guest_string(reg(R_A1)), "%s");  // a text is never its own format
        log.push_back(name + (" " + guest_string(reg(R_A2))));
      };
    };
    fake_fn(eb::text_printf_layout_noxy::address, printed("line"));
    fake_fn(eb::text_printf_here::address, printed("here"));
    // The upper half is filled with ones to show that the caller keeps just the low 16 bits: the
    // prompt is then expected at x 96.
    fake_fn(eb::text_x_centered::address, [this] {
      EXPECT_EQ(reg(R_A2), 240u);
      EXPECT_EQ(reg(R_A3), 18u);
      log.push_back("centre " + guest_string(reg(R_A1)));
      reg(R_V0) = 0xFFFF0000 | 96;
    });
    fake_fn(eb::ui_pulse_rect_draw::address, [this] {
      EXPECT_EQ(reg(R_T1), 0u);
      EXPECT_EQ(reg(R_T2), 128u);
      EXPECT_EQ(reg(R_T3), 0u);
      log.push_back("highlight " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)) + "x" + std::to_string(reg(R_T0)));
    });
  }
  // The extra high bits show that flags and size are taken as bytes: 0xFF82 must act as 0x82, and
  // 0x112 as 18. Null text passes a zero pointer and leaves the guest text alone.
  void init(u32 flags, const char* text, u32 size = 18) {
    if (text != nullptr) put_string(TEXT, text);
    measured.clear();
    reg(R_A0) = PANEL;
    reg(R_A1) = 0xFF00 | flags;
    reg(R_A2) = text != nullptr ? TEXT : 0;
    reg(R_A3) = 0x100 | size;
    call(gs::text_panel_init::address);
  }
  void draw() {
    log.clear();
    reg(R_A0) = PANEL;
    call(gs::text_panel_draw::address);
  }
  static u32 u8_at(u32 f) { return psp_load_u8(PANEL + f); }
  static u32 u16_at(u32 f) { return psp_load_u16(PANEL + f); }
  std::vector<std::string> measured, log;
};

using Log = std::vector<std::string>;

TEST_F(TextPanelTest, InitFillsThePanelAndCentresItsFrame) {
  // These three start at values other than those expected after set-up, so a field left unwritten
  // is noticed.
  psp_store_u8(PANEL + TEXT_PANEL_CURSOR, 1);
  psp_store_u8(PANEL + TEXT_PANEL_PROMPT_SHOWN, 0);
  psp_store_u16(PANEL + TEXT_PANEL_BLINK_COUNTER, 7);
  // 0x82 is the backdrop bit 0x80 with style 2; bit 0x40, clear here, would make the panel timed.
  init(0x82, "twenty columns here!");
  // Style 2 also measures the prompt, since its 16 columns can be wider than the text.
  EXPECT_EQ(measured, (std::vector<std::string>{"twenty columns here!", "PRESS ANY BUTTON"}));
  const struct {
    u32 field, value;
  } fields[] = {{TEXT_PANEL_VISIBLE, 1}, {TEXT_PANEL_BACKDROP, 1}, {TEXT_PANEL_TIMED, 0}, {TEXT_PANEL_STYLE, 2},
                {TEXT_PANEL_CURSOR, 0},  {TEXT_PANEL_PROMPT_SHOWN, 1}, {TEXT_PANEL_GLYPH_SIZE, 18}, {TEXT_PANEL_MARGIN, 54}};
  for (const auto& f : fields) EXPECT_EQ(u8_at(f.field), f.value) << f.field;
  EXPECT_EQ(u16_at(TEXT_PANEL_BLINK_COUNTER), 0u);
  EXPECT_EQ(u16_at(TEXT_PANEL_TIME_LEFT), 0u);
  EXPECT_EQ(psp_load_u32(PANEL + TEXT_PANEL_TEXT), TEXT);
  // W = 20, L = 1 + 2: x 240 - 18 * 20 / 4, width (9 * 20 + 54) & ~7, height 18 * 3 + 54.
  EXPECT_EQ(u16_at(TEXT_PANEL_TEXT_X), 150u);
  // 9 * 20 + 54 = 234, cut down to a multiple of 8.
  EXPECT_EQ(u16_at(TEXT_PANEL_BOX_W), 232u);
  EXPECT_EQ(u16_at(TEXT_PANEL_BOX_H), 108u);
  // The box is centred on (240, 136): 240 - 232 / 2 = 124 and 136 - 108 / 2 = 82.
  EXPECT_EQ(u16_at(TEXT_PANEL_BOX_X), 124u);
  EXPECT_EQ(u16_at(TEXT_PANEL_BOX_Y), 82u);
}

TEST_F(TextPanelTest, LinesBreakOnlyAtLineFeeds) {
  // A final line feed adds no line, but an empty line between two others counts. Styles 2 and 3
  // add two lines, so "a\nb" gives 4, and they widen short texts: to the prompt's 16 columns in
  // style 2, to 14 for "abc" in style 3.
  const struct {
    const char* text;
    u32 style, lines, widest;
  } cases[] = {{"ab\ncdef\n", 0, 2, 4}, {"ab\ncdef", 0, 2, 4}, {"a\n\nbcd", 0, 3, 3}, {"", 0, 0, 0},
               {"abc", 3, 3, 14},       {"a\nb", 2, 4, 16},   {"x", 1, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    init(c.style, c.text);
    EXPECT_EQ(u16_at(TEXT_PANEL_BOX_H), 18 * c.lines + 54);
    EXPECT_EQ(u16_at(TEXT_PANEL_BOX_W), (9 * c.widest + 54) & ~7u);
    // The division drops the fraction: one column gives 18 / 4 = 4 and x 236.
    EXPECT_EQ(static_cast<s16>(u16_at(TEXT_PANEL_TEXT_X)), static_cast<s16>(240 - 18 * c.widest / 4));
  }
}

TEST_F(TextPanelTest, ANullTextKeepsTheGeometry) {
  init(0, "abcdefgh");
  const u32 box_w = u16_at(TEXT_PANEL_BOX_W);
  // 0x41 is timed with style 1. Time, margin (3 * 12 = 36) and style are renewed, while the box
  // keeps the width found for the eight columns before.
  init(0x41, nullptr, 12);
  EXPECT_TRUE(measured.empty());
  EXPECT_EQ(u16_at(TEXT_PANEL_BOX_W), box_w);
  EXPECT_EQ(u8_at(TEXT_PANEL_TIMED), 1u);
  EXPECT_EQ(u16_at(TEXT_PANEL_TIME_LEFT), 16u);
  EXPECT_EQ(u8_at(TEXT_PANEL_MARGIN), 36u);
  EXPECT_EQ(u8_at(TEXT_PANEL_STYLE), 1u);
  EXPECT_EQ(psp_load_u32(PANEL + TEXT_PANEL_TEXT), 0u);
  // The frame is still drawn, without text.
  draw();
  // A match at position 0 means the entry starts with "frame"; being the last one, nothing was
  // printed after it.
  EXPECT_EQ(log.back().rfind("frame", 0), 0u);
}

TEST_F(TextPanelTest, ALongLineIsMeasuredByItsFirst255Bytes) {
  init(0, std::string(300, 'w').c_str());
  // One measurement for 300 bytes: the 45 left over do not become a second line. The assertion
  // also guards the index below.
  ASSERT_EQ(measured.size(), 1u);
  EXPECT_EQ(measured[0].size(), 255u);
  draw();
  EXPECT_EQ(log[log.size() - 1], "line " + std::string(255, 'w'));
}

TEST_F(TextPanelTest, DrawingAMessage) {
  // The widest line has 6 columns, so x = 240 - 27 = 213 and the width is 108 cut to 104. Two
  // lines give a height of 90 and a top of 136 - 45 = 91.
  init(0x80, "one\n%s two\n");
  draw();
  // The margin's half below the box top, then one glyph a line.
  EXPECT_EQ(log, (Log{"layer 4", "2d", "attr 0", "backdrop 14", "frame 188,91 104x90 255", "size 18,18", "at 213,118",
                      "line one", "at 213,136", "line %s two"}));
  EXPECT_EQ(psp_load_u8(PANEL + TEXT_PANEL_VISIBLE), 1u);
  EXPECT_EQ(guest_string(TEXT), "one\n%s two\n");  // the caller's text is not changed
  // A hidden panel makes none of the logged calls.
  psp_store_u8(PANEL + TEXT_PANEL_VISIBLE, 0);
  draw();
  EXPECT_TRUE(log.empty());
}

TEST_F(TextPanelTest, ABlinkingTextShows21FramesIn40) {
  init(1, "blink");
  u32 with_text = 0;
  // 80 draws are two whole periods of 40, so the counter must be back at 0 afterwards.
  for (u32 frame = 0; frame < 80; ++frame) {
    draw();
    // Without a backdrop the frame is the fourth entry, after layer, 2D state and attribute; it is
    // drawn even while the text is blinked out.
    EXPECT_EQ(log[3].rfind("frame", 0), 0u);
    if (log.back() == "line blink") ++with_text;
  }
  EXPECT_EQ(with_text, 2 * 21u);
  EXPECT_EQ(u16_at(TEXT_PANEL_BLINK_COUNTER), 0u);
}

TEST_F(TextPanelTest, ATimedPanelIsDrawnSixteenTimes) {
  init(0x40, "bye");
  u32 drawn = 0;
  // The time left starts at 16 and the draws use it up; the last four of the 20 find the panel
  // hidden.
  for (u32 frame = 0; frame < 20; ++frame) {
    draw();
    if (!log.empty()) ++drawn;
  }
  EXPECT_EQ(drawn, 16u);
  EXPECT_EQ(u8_at(TEXT_PANEL_VISIBLE), 0u);
}

TEST_F(TextPanelTest, ThePromptBlinksWithTheFrameCounter) {
  init(2, "msg");
  // Neighbouring counter values on either side of the change: the prompt shows at 0x20 and is gone
  // at 0x1F.
  for (const u32 counter : {0x20u, 0x1Fu}) {
    psp_store_u32(WORK_AREA + WORK_AREA_FRAME_COUNTER, counter);
    draw();
    // The prompt stands one empty line below the text (y 109 + 36).
    const Log prompt = {"centre PRESS ANY BUTTON", "attr 6", "at 96,145", "line PRESS ANY BUTTON"};
    // The first seven entries are layer, 2D state, attribute, frame, size, position and the
    // message line.
    EXPECT_EQ(Log(log.begin() + 7, log.end()), counter == 0x20 ? prompt : Log{});
  }
  // The counter is put back to a showing value, so a missing prompt can come just from the cleared
  // byte.
  psp_store_u32(WORK_AREA + WORK_AREA_FRAME_COUNTER, 0x20);
  psp_store_u8(PANEL + TEXT_PANEL_PROMPT_SHOWN, 0);
  draw();
  EXPECT_EQ(log.back(), "line msg");
}

TEST_F(TextPanelTest, TheQuestionHighlightsItsCursor) {
  init(3, "ok?");
  for (const u32 cursor : {0u, 1u}) {
    // Stored directly because set-up resets the cursor to 0.
    psp_store_u8(PANEL + TEXT_PANEL_CURSOR, cursor);
    draw();
    // x1 = 240 - 18 - 3 * 18 / 2 = 195, x2 = 258; the highlight half a glyph wider each side.
    const Log first = cursor == 0 ? Log{"width Yes", "attr 6", "at 195,145", "here Yes", "highlight 186,143 45x22"}
                                  : Log{"width Yes", "attr 10", "at 195,145", "here Yes"};
    // The chosen text has attribute 6 and the other 10. The highlight follows its text, 27 + 18 =
    // 45 wide from 258 - 9 = 249. The width of "No!" is asked for just when it is highlighted,
    // that of "Yes" in both cases.
    const Log second = cursor == 0 ? Log{"attr 10", "at 258,145", "here No!"}
                                   : Log{"attr 6", "at 258,145", "here No!", "width No!", "highlight 249,143 45x22"};
    Log expected = first;
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(Log(log.begin() + 7, log.end()), expected);
  }
}

}  // namespace
