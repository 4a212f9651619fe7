// The profile viewer's summary page as a log of its calls: boxes, title and name, the numbered
// line, values, equipment, the comment cells and the count.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_call_log.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/record_sheet.h"

namespace {

namespace ge = game::eboot;
namespace gl = game::lobby_task;

constexpr u32 MENU = 0x08A60000;
constexpr u32 TEXT = 0x08A50000;
constexpr u32 WINDOW = 0x08A90000;
constexpr u32 RECORD = 0x08AB0000;
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 EQUIPMENT = 0x08A10000;

// Numbers are written as signed 32-bit values, so 0xFFFFFFFE reads "-2" and 0xDEAD0008 is
// negative. Expected lines must go through this too, or they would not match.
std::string s(u32 v) { return std::to_string(static_cast<s32>(v)); }
// Gives the result of the faked lookup for an id stored at an address ending in these digits:
// 0x556E becomes 0x0A00056E. The mask matches the one used when SetUp fills the ids.
std::string msg(u32 id) { return s(0x0A000000 + (id & 0xFFF)); }

class SummaryPageTest : public MenuLogTest {
 protected:
  void SetUp() override {
    MenuLogTest::SetUp();
    context = MENU;
    text_system = TEXT;
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x08A631A8, TEXT);
    psp_store_u32(0x09B22D70, 0x08A20000);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x08A62C54, EQUIPMENT);
    // Each id slot holds the low 12 bits of its own address, so a logged message tells which slot
    // was read: the slot at 0x09B0556A yields 0x56A.
    for (u32 a = 0x09B05560; a < 0x09B055E0; a += 2) psp_store_u16(a, a & 0xFFF);
    fake_fn(gl::lobby_msg_text::address, [this] { reg(R_V0) = 0x0A000000 + reg(R_A1); });
    log_text_fn(ge::text_set_layer::address, "layer", {R_A1});
    log_ctx_fn(ge::ui_text_block_centred_draw::address, "caption", {R_A1, R_A2, R_A3, R_T0, R_T1});
    // This call is faked without a log line, which is why the boxes start right after "layer 4".
    for (u32 a : std::initializer_list<u32>{ge::ui_emit_2d_state::address}) {
      fake_fn(a, [] {});
    }
    log_ctx_fn(ge::ui_text_box_draw::address, "box", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2});
    log_text_fn(ge::text_set_attr_pair::address, "pair", {R_A1, R_A2});
    log_text_fn(ge::text_set_attr_302::address, "attr", {R_A1});
    log_fn(ge::psp_func_08901924::address, "compose", {R_A0, R_A1, R_A2});
    // R_T0 is logged even for prints that pass no value; those lines are expected to end in
    // 0xDEAD0008.
    log_text_fn(ge::text_printf::address, "printf", {R_A1, R_A2, R_A3, R_T0});
    log_text_fn(ge::text_put_wide_at::address, "wide", {R_A1, R_A2, R_A3});
    // Besides logging, this fake copies the two units at the pointer during the call, because the
    // page reuses one frame buffer for its comment glyphs.
    fake_fn(ge::text_put_wide_at::address, [this] {
      EXPECT_EQ(reg(R_A0), text_system);
      log_line("wide", {R_A1, R_A2, R_A3}, 0);
      wide_text.push_back({psp_load_u16(reg(R_A3)), psp_load_u16(reg(R_A3) + 2)});  // the first two units
    });
    log_fn(ge::sprintf::address, "sprintf", {R_A0, R_A1, R_A2, R_A3});
    log_ctx_fn(ge::ui_equip_icon_draw::address, "icon", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3, STACK_WORD});
    fake_fn(ge::equip_text_record::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIPMENT);
      // Packs kind and id into the result: kind 254 with id 0x8001 gives 0x0CFE8001.
      reg(R_V0) = 0x0C000000 + reg(R_A1) * 0x10000 + reg(R_A2);
    });
    const u32 TABLES[] = {ge::game_data_table7_record::address, ge::game_data_table9_record::address,
                          ge::game_data_table11_record::address, ge::game_data_table13_record::address,
                          ge::game_data_table15_record::address};
    const u32 NUMBERS[] = {7, 9, 11, 13, 15};
    // TABLES and NUMBERS run in parallel. Table 7 with id 601 returns 0x0B070259, so a name taken
    // from the wrong table or id changes the printed number.
    for (u32 t = 0; t < 5; ++t) {
      const u32 number = NUMBERS[t];
      fake_fn(TABLES[t], [this, number] {
        EXPECT_EQ(reg(R_A0), GAME_STATE);
        reg(R_V0) = 0x0B000000 + (number << 16) + reg(R_A1);
      });
    }
    log_ctx_fn(ge::ui_sprite_draw::address, "sprite", {R_A1, R_A2, R_A3});
    // The value sprite and the frame run for real; a full display list keeps their packets out.
    log_ctx_fn(ge::ui_texture_bind::address, "bind", {});
    psp_store_u32(0x08A62C40, 0x08C80000);
    psp_store_u32(0x08C80000 + 0x80198, 0x08C80000 + 408 + 4 * 0x10000);
    for (u32 k = 0; k < 11; ++k) {
      // Field f of box k holds 10 * k + f, so box 3 logs 30 31 32 33 and swapped fields would
      // show.
      for (u32 f = 0; f < 4; ++f) psp_store_u16(0x089B8214 + 8 * k + 2 * f, static_cast<u16>(10 * k + f));
    }
    // This is the word for style 5, the index draw() passes in R_A2.
    psp_store_u32(0x089B81F8 + 4 * 5, 0x5555);
    // The index table is deliberately not the identity. With counters holding 100 plus their
    // number, row 0 prints 107 and row 6 prints 105; counter 6 appears in no row.
    const u8 INDEX[] = {7, 0, 1, 2, 3, 4, 5};
    for (u32 i = 0; i < 7; ++i) psp_store_u8(0x089B8590 + i, INDEX[i]);
    for (u32 v = 0; v < 8; ++v) psp_store_u16(RECORD + 32 + 2 * v, static_cast<u16>(100 + v));
  }
  std::vector<std::string> draw() {
    seen.clear();
    reg(R_A0) = WINDOW;
    reg(R_A1) = RECORD;
    reg(R_A2) = 5;
    run(ge::profile_page_summary_draw::address);
    EXPECT_EQ(psp_load_u8(MENU + 1332), 13u);
    return seen;
  }
  // Matches a whole line at any position, so it says nothing about order.
  static bool has(const std::vector<std::string>& l, const std::string& x) { return std::find(l.begin(), l.end(), x) != l.end(); }
  // Grows with each wide text; draw() clears the log but not this list.
  std::vector<std::vector<u32>> wide_text;
};

TEST_F(SummaryPageTest, Page) {
  psp_store_u8(RECORD + 151, 4);
  psp_store_u32(RECORD + 48, 12345);
  psp_store_u16(RECORD + RECORD_SHEET_FIRST_EQUIP_KIND, 0xFFFE);  // the icon takes the s16 kind -2, the name the byte 254
  // The top bit is set to tell the two readings apart: the icon logs -32767, while the name keeps
  // 0x8001.
  psp_store_u16(RECORD + 20, 0x8001);
  psp_store_u16(RECORD + 22, 600);
  psp_store_u16(RECORD + 24, 601);
  psp_store_u16(RECORD + 30, 604);
  psp_store_u16(RECORD + 52 + 2 * 30, 'x');  // cell 30: column 6 of row 1
  const std::vector<std::string> got = draw();
  std::vector<std::string> boxes;
  for (u32 k = 0; k < 11; ++k) {
    boxes.push_back("box " + s(10 * k) + " " + s(10 * k + 1) + " " + s(10 * k + 2) + " " + s(10 * k + 3) + " 255 " + s(0x5555));
  }
  EXPECT_EQ(got.front(), "layer 4");
  EXPECT_EQ(std::vector<std::string>(got.begin() + 1, got.begin() + 12), boxes);
  const u32 TEXTBUF = WINDOW + 136;
  const std::vector<std::string> title = {
      "pair 14 14", "attr 0", "compose " + s(WINDOW) + " " + s(TEXTBUF) + " " + s(RECORD + 154), "attr 1",
      "printf 22 17 " + s(TEXTBUF) + " " + s(0xDEAD0008), "attr 2", "printf 24 19 " + s(TEXTBUF) + " " + s(0xDEAD0008),
      "attr 6", "pair 16 14", "wide 22 47 " + s(RECORD), "pair 14 14", "attr 0",
      "sprintf " + s(TEXTBUF) + " " + s(0x089B8598) + " " + msg(0x556C) + " 5"};
  // These 13 lines must follow the boxes without a gap, at positions 12 to 24, which fixes the
  // order of attribute changes, prints and buffer use.
  EXPECT_EQ(std::vector<std::string>(got.begin() + 12, got.begin() + 12 + static_cast<long>(title.size())), title);
  // The values by the index table: 107 first, then 100 to 105.
  EXPECT_TRUE(has(got, "printf 115 74 " + s(0x089B85A0) + " 107"));
  EXPECT_TRUE(has(got, "printf 115 170 " + s(0x089B85A0) + " 105"));
  EXPECT_TRUE(has(got, "printf 108 90 " + msg(0x5576) + " " + s(0xDEAD0008)));
  const u32 LABELS[] = {0x556E, 0x55DA, 0x5570, 0x5572, 0x55DC, 0x557A, 0x5574};
  for (u32 i = 0; i < 7; ++i) {
    EXPECT_TRUE(has(got, "printf 22 " + s(74 + 16 * i) + " " + msg(LABELS[i]) + " " + s(0xDEAD0008))) << i;
  }
  const auto caption = std::find(got.begin(), got.end(), "caption 408 45 " + msg(0x556A) + " 14 16");
  // The neighbours are dereferenced next, so the test has to stop here if the caption was not
  // found. The message lookup logs nothing, so the attribute lines are direct neighbours.
  ASSERT_NE(caption, got.end());
  EXPECT_EQ(*(caption - 1), "pair 14 14");
  EXPECT_EQ(*(caption + 1), "pair 20 20");
  EXPECT_TRUE(has(got, "icon -2 -32767 164 40 24 24 255 0"));
  EXPECT_TRUE(has(got, "icon 0 600 164 170 24 24 255 0"));
  EXPECT_TRUE(has(got, "printf 200 45 " + s(0x0C000000 + 254 * 0x10000 + 0x8001) + " " + s(0xDEAD0008)));
  EXPECT_TRUE(has(got, "printf 200 71 " + s(0x0B070000 + 601) + " " + s(0xDEAD0008)));
  EXPECT_TRUE(has(got, "printf 200 175 " + s(0x0B0F0000 + 600) + " " + s(0xDEAD0008)));
  // One comment glyph at (50 + 7 x 6, 230); no other cell draws.
  std::vector<std::string> glyphs;
  for (const std::string& l : got) {
    // The name is the other wide text on the page and is left out here.
    if (l.rfind("wide", 0) == 0 && l != "wide 22 47 " + s(RECORD)) glyphs.push_back(l);
  }
  // The pointer is the glyph buffer at +16 in the 48-byte frame below the stack top.
  EXPECT_EQ(glyphs, std::vector<std::string>{"wide 92 230 " + s(GuestTest::STACK_TOP - 48 + 16)});
  ASSERT_FALSE(wide_text.empty());
  EXPECT_EQ(wide_text.back(), (std::vector<u32>{'x', 0})) << "the glyph as a one-character text";
  const auto at = std::find(got.begin(), got.end(), "sprite 346 60 293");
  ASSERT_NE(at, got.end());
  // The two "bind" lines come from the value sprite and the frame, so this run of five fixes their
  // order among the plain sprites.
  EXPECT_EQ(std::vector<std::string>(at, at + 5),
            (std::vector<std::string>{"sprite 346 60 293", "bind", "sprite 338 154 291", "bind", "sprite 366 212 294"}));
  // 12345 / 100 = 123, and this must be the last logged call.
  EXPECT_EQ(got.back(), "printf 422 226 " + s(0x089B85A0) + " 123");
}

}  // namespace
