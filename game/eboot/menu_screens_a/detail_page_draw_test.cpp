// The measure record detail page: the figures and their ratings, the labels by record type, the
// group records from the largest or the smallest records, the prompt and the language's x.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_call_log.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace ge = game::eboot;

// Each structure gets its own guest address, so a pointer in a log line tells which structure the
// page passed.
constexpr u32 RECORD = 0x08A70000;
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 MENU = 0x08A94000;
constexpr u32 TEXT = 0x08A93000;
constexpr u32 WORK = 0x08C00000;
constexpr u32 THRESHOLD = 0x08A50000;
constexpr u32 MESSAGES = 0x08A40000;  // the text of message id n at MESSAGES + n
constexpr u32 TABLE0 = 0x08A30000;    // the text of game-data record n at TABLE0 + n

// Runs result_detail_page_draw with its callees replaced by fakes that log their arguments to
// seen. The tests set the memory the page reads, draw, and compare the logged lines, so call order
// and arguments are checked without any rendering.
class DetailPageTest : public MenuLogTest {
 protected:
  // What the scaling fakes leave in f0: before_figure for the record before the quest,
  // after_figure for the one after it, whichever of the two scaled calls the page picks.
  f32 before_figure = 0;
  f32 after_figure = 0;
  // The raw records that the largest and smallest lookups return. The page itself cuts them to 16
  // bits.
  u32 group_high = 0, group_low = 0;

  void SetUp() override {
    MenuLogTest::SetUp();
    context = MENU;
    text_system = TEXT;
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(WORK_AREA_PTR, WORK);
    // The lookup fake below insists on this value in a0, so a page that passed the pointer's
    // address instead of its content would fail.
    psp_store_u32(0x09A44C5C, 0x5A5A0000);
    // Message ids: each u16 id slot holds its own low byte pattern so texts are told apart.
    for (u32 a = 0x089B53A0; a < 0x089B53F0; a += 2) psp_store_u16(a, a & 0xFFF);
    // The id of the name format, which shows up in the log as TABLE0 + 0x700.
    psp_store_u16(0x089AC63A, 0x700);
    // One name id per kind: kind 17 reads 0x811 and is logged as TABLE0 + 0x811.
    for (u32 k = 0; k < 90; ++k) psp_store_u16(0x089AC65C + 2 * k, 0x800 + k);
    // Language i is shifted by 10 * i, so language 3 gives 30 and a wrong index changes the x.
    for (u32 i = 0; i < 7; ++i) psp_store_u16(0x089A88A0 + 2 * i, 10 * i);
    // Each layout halfword holds 0x100 plus the low byte of its address: the one at 0x089A887A
    // reads 0x17A. The range stops where the language offsets begin, and the draw overwrites three
    // of these halfwords with the language's x.
    for (u32 a = 0x089A8874; a < 0x089A88A0; a += 2) psp_store_u16(a, 0x100 + (a & 0xFF));
    // Two different bytes, so the rows call shows whether its two arguments were swapped.
    psp_store_u8(THRESHOLD + 1, 0x21);
    psp_store_u8(THRESHOLD + 2, 0x22);
    fake_fn(ge::ui_record_by_id_find::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      log_line("find", {R_A1}, THRESHOLD);
    });
    fake_fn(game::game_task::data_block_entry_lookup::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x5A5A0000u);
      reg(R_V0) = MESSAGES + reg(R_A1);
    });
    fake_fn(ge::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = TABLE0 + reg(R_A1);
    });
    log_text_fn(ge::text_set_attr_302::address, "attr", {R_A1});
    log_text_fn(ge::text_set_attr_pair::address, "pair", {R_A1, R_A2});
    log_text_fn(ge::text_set_layer::address, "layer", {R_A1});
    log_ctx_fn(ge::ui_emit_2d_state::address, "2d", {});
    log_ctx_fn(ge::ge_texfilter_draw_by_kind::address, "filter", {R_A1});
    log_ctx_fn(ge::ui_text_draw_style64::address, "window", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_fn(ge::text_draw_centered::address, "centered", {R_A0, R_A1, R_A2});
    // Nothing is formatted, so the frame's buffer stays unwritten. The tests check the format and
    // its arguments here, and only the buffer's address in the draw that follows.
    log_fn(ge::sprintf::address, "sprintf", {R_A1, R_A2, R_A3});
    log_fn(ge::value_rating_get::address, "rating", {R_A1, R_A2});
    log_fn(ge::ui_text_draw_right_aligned::address, "right", {R_A0, R_A1, R_A2, R_A3});
    log_text_fn(ge::text_printf::address, "printf", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_text_fn(ge::text_printf_layout::address, "layout", {R_A1, R_A2, R_A3, R_T0});
    log_ctx_fn(ge::ui_sprite_draw::address, "sprite", {R_A1, R_A2, R_A3});
    log_ctx_fn(ge::ui_sprite_draw_at::address, "sprite_at", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_ctx_fn(ge::ui_list_rows_draw::address, "rows", {R_A1, R_A2, R_A3, R_T0});
    log_ctx_fn(ge::menu_gauge_draw::address, "gauge", {R_A1, R_A2, R_A3, R_T0});
    // The page takes this result from f0, not v0, so the fake writes the float register itself.
    fake_fn(ge::table_percent_scale::address, [this] {
      seen.push_back("scale " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
      guest_regs.f[0] = before_figure;
    });
    fake_fn(ge::record_value_scaled_4580::address, [this] {
      seen.push_back("scaled_high " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
      guest_regs.f[0] = after_figure;
    });
    fake_fn(ge::record_value_scaled_4634::address, [this] {
      seen.push_back("scaled_low " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
      guest_regs.f[0] = after_figure;
    });
    fake_fn(ge::id_list_max_4580::address, [this] { log_line("high", {R_A1, R_A2}, group_high); });
    fake_fn(ge::id_list_min_nonzero_4634::address, [this] { log_line("low", {R_A1, R_A2}, group_low); });
  }
  // Fills one four-byte result entry (kind, type, then the record before the quest as a u16) and
  // selects it. Index 2 lands at +216, +217 and +218.
  void entry(u32 index, u32 kind, u32 type, u32 before) {
    psp_store_u8(RECORD + 31, index);
    psp_store_u8(RECORD + 208 + 4 * index, kind);
    psp_store_u8(RECORD + 209 + 4 * index, type);
    psp_store_u16(RECORD + 210 + 4 * index, before);
  }
  // The log is cleared first, so a test that draws several times sees only its latest draw.
  void draw() {
    seen.clear();
    reg(R_A0) = RECORD;
    run(ge::result_detail_page_draw::address);
  }
  // Prints as signed, as the log does: guest addresses from 0x80000000 up and 0xFFFFFFFF come out
  // negative.
  static std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }
};

TEST_F(DetailPageTest, WholePage) {
  entry(2, 17, 1, 250);
  psp_store_u32(WORK + 0xF7A574, 3);      // x = 30 + 316
  psp_store_u16(RECORD + 168, 0);
  psp_store_u16(RECORD + 172, 899);       // 29 seconds
  // 2.96 + 0.05 = 3.01 truncates to 3, and 30.1 to 30, whose remainder by 10 is 0.
  before_figure = 2.96f;                  // 3.0
  // 2.94 + 0.05 = 2.99 truncates to 2, and 29.9 to 29, which leaves 9 tenths.
  after_figure = 2.94f;                   // 2.9
  group_high = 0x10140;                   // taken modulo 0x10000: 320
  psp_store_u8(MENU + MENU_CONTEXT_DRAW_LAYER, 2);
  draw();
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 9u);  // the notices' layer
  const u32 x = 346;
  // The stack pointer is back at its value from before the call, so minus 304 plus 48 is the text
  // buffer in the page's frame. The 0xDEAD values are expected where the page sets no argument for
  // that call.
  const std::vector<std::string> expected = {
      "find 17", "attr 0", "pair 16 16", "layer 0", "2d", "filter 0", "window 24 48 432 176 255",
      "centered " + n(RECORD) + " " + n(0x174) + " " + n(MESSAGES + 0x3AA),
      "sprintf " + n(TABLE0 + 0x700) + " " + n(TABLE0 + 0x800 + 17) + " " + n(0xDEAD0007),
      "centered " + n(RECORD) + " " + n(0x176) + " " + n(reg(R_SP) - 304 + 48),
      "rating " + n(THRESHOLD) + " 250", "attr 0",
      "right " + n(x) + " " + n(0x17A) + " " + n(MESSAGES + 0x3B2) + " 16",
      "scale 17 250",
      "sprintf " + n(MESSAGES + 0x3B6) + " 3 0",
      "printf " + n(x) + " " + n(0x17A) + " " + n(reg(R_SP) - 304 + 48) + " " + n(0xDEAD0008) + " " + n(0xDEAD0009),
      "high 17 0", "rating " + n(THRESHOLD) + " 320", "attr 0",
      "right " + n(x) + " " + n(0x17E) + " " + n(MESSAGES + 0x3B2) + " 16",
      "scaled_high 17 1",
      "printf " + n(x) + " " + n(0x17E) + " " + n(MESSAGES + 0x3B6) + " 2 9",
      "attr 0",
      "printf " + n(0x184) + " " + n(0x186) + " " + n(MESSAGES + 0x3AE) + " " + n(0xDEAD0008) + " " + n(0xDEAD0009),
      "sprite " + n(0x184 - 18) + " " + n(0x186 - 1) + " 51",
      "layout " + n(0x180) + " " + n(0x182) + " " + n(MESSAGES + 0x3EC) + " 29",
      "sprite_at " + n(0x188) + " " + n(0x18A) + " 80 64 175",
      "sprite_at " + n(x) + " " + n(0x19A) + " " + n(0x19C) + " " + n(0x19E) + " 156",
      "rows " + n(0x18C) + " " + n(0x18E) + " " + n(0x21) + " " + n(0x22),
      "gauge " + n(THRESHOLD) + " " + n(0x190) + " " + n(0x192) + " 250",
      "high 17 0",
      "gauge " + n(THRESHOLD) + " " + n(0x194) + " " + n(0x196) + " 320",
  };
  // Stops the test on a length mismatch, since the loop below indexes both vectors.
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(seen[i], expected[i]) << i;
  // The language's x is also stored back into the layout, for both figures and the second sprite.
  EXPECT_EQ(psp_load_u16(0x089A8878), x);
  EXPECT_EQ(psp_load_u16(0x089A887C), x);
  EXPECT_EQ(psp_load_u16(0x089A8898), x);
}

// Type 7 matches none of the named types: the label falls through to the smallest one, while the
// record still comes from the largest lookup, which is left only for type 2.
TEST_F(DetailPageTest, TypesLabelsAndRatings) {
  const struct {
    u32 type;
    u32 label;
    const char* group;
    const char* scaled;
  } CASES[] = {{0, 0x3AC, "high", "scaled_high"}, {1, 0x3B2, "high", "scaled_high"},
               {2, 0x3B4, "low", "scaled_low"}, {7, 0x3B4, "high", "scaled_high"}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.type);
    entry(0, 5, c.type, 100);
    group_low = 0xFFFF;  // -1 for the rating
    group_high = 0xFFFF;
    draw();
    int rights = 0, groups = 0, scaled = 0;
    for (const auto& l : seen) {
      if (l.rfind("right ", 0) == 0) {
        ++rights;
        EXPECT_NE(l.find(" " + n(MESSAGES + c.label) + " "), std::string::npos) << l;
      }
      groups += l == std::string(c.group) + " 5 0" ? 1 : 0;
      scaled += l == std::string(c.scaled) + " 5 1" ? 1 : 0;
    }
    // Both figures share one label. The group lookup runs twice, for the rating and for the second
    // gauge, and the scaled value is fetched once.
    EXPECT_EQ(rights, 2);
    EXPECT_EQ(groups, 2);
    EXPECT_EQ(scaled, 1);
    EXPECT_NE(std::find(seen.begin(), seen.end(), "rating " + n(THRESHOLD) + " -1"), seen.end());
  }
}

// Only the low byte of the rating counts, so 0x102 acts as 2, and 3 falls back to attribute 0.
TEST_F(DetailPageTest, RatingAttributes) {
  const struct {
    u32 rating, attribute;
  } CASES[] = {{0, 0}, {1, 11}, {2, 7}, {3, 0}, {0x102, 7}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.rating);
    // Logged without arguments, so the line is exactly "rating" and can be matched whole.
    log_fn(ge::value_rating_get::address, "rating", {}, c.rating);
    entry(0, 5, 1, 100);
    draw();
    std::vector<std::string> after_rating;
    for (size_t i = 0; i + 1 < seen.size(); ++i) {
      // The attribute must be set by the very next call after each rating.
      if (seen[i] == "rating") after_rating.push_back(seen[i + 1]);
    }
    EXPECT_EQ(after_rating, (std::vector<std::string>{"attr " + n(c.attribute), "attr " + n(c.attribute)}));
  }
}

TEST_F(DetailPageTest, NoPreviousRecordAndNoPrompt) {
  // A previous record of 0 selects the text without figures, so sprintf gets no arguments after
  // the format.
  entry(0, 9, 0, 0);
  psp_store_u16(RECORD + 168, 1);  // still locked: no prompt
  draw();
  EXPECT_NE(std::find(seen.begin(), seen.end(), "sprintf " + n(MESSAGES + 0x3B0) + " " + n(0xDEAD0006) + " " + n(0xDEAD0007)),
            seen.end());
  // The trailing space keeps the sprite_at lines, which are drawn regardless of the prompt, from
  // matching.
  for (const auto& l : seen) EXPECT_EQ(l.rfind("sprite ", 0), std::string::npos) << l;
  psp_store_u16(RECORD + 168, 0);
  psp_store_u8(RECORD + 193, 1);   // the jingle plays: no prompt
  draw();
  for (const auto& l : seen) EXPECT_EQ(l.rfind("sprite ", 0), std::string::npos) << l;
  // The delay is read as signed, so 0xFFFF counts as at or below 0 and the prompt appears.
  psp_store_u16(RECORD + 168, 0xFFFF);  // -1: unlocked
  psp_store_u8(RECORD + 193, 0);
  draw();
  int sprites = 0;
  for (const auto& l : seen) sprites += l.rfind("sprite ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(sprites, 1);
}

}  // namespace
