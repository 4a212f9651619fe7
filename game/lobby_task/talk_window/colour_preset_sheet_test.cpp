// The preset colour sheet: the part list's rows through their cases (the greyed part, row 0's
// missing swatch, the cycling colour, the swatch of a row that copies no entry), and the palette
// list's size, highlight by the parts' shared colour or the selected part's, and its swatches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Runs colour_preset_sheet_draw with its callees replaced and compares the calls it makes, in
// order, with an expected list of text lines. SetUp fills the guest pointers, the row-case table,
// the palette and the message ids, while run sets the screen record's bytes, empties the log and
// makes the one call. The replaced callees read the fixture's allowed mask when they are called,
// so a test sets it before run. They also hand back recognisable numbers, which lets a log line
// show where each argument came from.
constexpr u32 SCREEN = 0x08A10000, STATE = 0x08A20000, CONTEXT = 0x08A30000, TEXTS = 0x08A40000;
constexpr u32 LOBBY = 0x08A50000;
// Guest code addresses of the three row cases; SetUp writes one per row into the table at
// 0x09B0FC40.
constexpr u32 WHOLE = 0x09ae5554, PART = 0x09ae5578, DRAW = 0x09ae55f8;

// Prints as signed, so a text pointer below the message base shows up as a negative id instead of
// a huge number.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

class ColourPresetSheetTest : public CallLinesTest {
 protected:
  u32 allowed = 0x3F;  // own_player_check's answer by part, bit p
  // Guest address of the title buffer, saved by the sprintf replacement and compared when the
  // window is drawn.
  u32 title = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    // Row 0 takes the whole-set case and row 3 only draws, so part 2 is never asked for in the
    // list.
    const u32 rows[6] = {WHOLE, PART, PART, DRAW, PART, PART};
    for (u32 r = 0; r < 6; ++r) psp_store_u32(0x09B0FC40 + 4 * r, rows[r]);
    // Palette entry c holds the bytes c + 1, 2(c + 1), 3(c + 1) from the low end: entry 4 is
    // 0x000F0A05, drawn as 5 10 15. The largest byte is 33, so no byte carries into the next.
    for (u32 c = 0; c < 11; ++c) psp_store_u32(0x089B7E54 + 4 * c, 0x00030201 * (c + 1));
    // The low nibble is the palette index, so part p starts on preset p.
    for (u32 p = 0; p < 5; ++p) psp_store_u32(STATE + GAME_STATE_LOCAL_COLOURS + 4 * p, 0xAABBCC00 | (0x10 + p));
    logged_line(eb::ui_layout_copy_offset::address, "copy", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2) != 0);
    }, [this] {
      // Clears the 40 bytes first, so the height at +6 and the row count at +18 read 0 unless the
      // draw fills them in. The part list therefore logs "h 0 rows 0" and the palette list its own
      // sizes.
      for (u32 k = 0; k < 40; k += 4) psp_store_u32(reg(R_A0) + k, 0);
      psp_store_u16(reg(R_A0) + 12, 40);  // text x
      psp_store_u16(reg(R_A0) + 14, 50);  // first line
      psp_store_u16(reg(R_A0) + 16, 10);  // step
    });
    logged_line(eb::ui_list_panel_draw::address, "window", {}, [this] {
      // Holds only if the title was formatted before the window call; the part list passes no
      // title and skips the check.
      if (reg(R_A2) != 0) {
        EXPECT_EQ(reg(R_A2), title);  // the title the sprintf wrote
      }
      // Logs whether there is a title, then the cursor row, then the height and row count as they
      // stand in the layout at this moment.
      note(" " + n(reg(R_A2) != 0) + " " + n(reg(R_A3)) + " h " + n(psp_load_u16(reg(R_A1) + 6)) + " rows " +
                    n(psp_load_u16(reg(R_A1) + 18)));
    });
    fake_fn(lt::own_piece_attr_equals::address, [this] {
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = (allowed >> reg(R_A2)) & 1;
    });
    // Bit 8 is set on purpose: used whole as a part number, the result would index 1024 bytes past
    // the intended entry, so the expected swatches need the low byte alone.
    fake_fn(lt::map6_by_table::address, [this] { reg(R_V0) = 0x100 | (reg(R_A1) - 1); });  // row r: part r - 1
    // Logged by the swatch as 204 221 238, low byte first, which matches no palette entry.
    fake_fn(eb::cycle_colour_get::address, [this] { reg(R_V0) = 0x00EEDDCC; });
    logged_line(lt::colour_chip_draw::address, "swatch", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(4)) + " " +
                    n(c.arg(5));
    });
    logged_line(eb::text_set_attr_302::address, "attr", [](const guest_call& c) { return c.name + " " + n(c.arg(1)); });
    // Returns a base plus the message id, so the text calls below can subtract the base and log
    // the id itself.
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = 0x0CA00000 + reg(R_A1);
    });
    // Distinct id ranges tell the texts apart: 60 to 65 for the part rows, 70 to 81 for the
    // palette rows and 99 for the title.
    for (u32 k = 0; k < 6; ++k) psp_store_u16(0x09B050D8 + 2 * k, 60 + k);
    for (u32 k = 0; k < 12; ++k) psp_store_u16(0x09B050C0 + 2 * k, 70 + k);
    psp_store_u16(0x09B050BC, 99);
    logged_line(eb::text_printf::address, "name", [](const guest_call& c) {
      return c.name + " " + n(c.arg(4) - 0x0CA00000) + " " + n(c.arg(1)) + " " + n(c.arg(2));
    });
    logged_line(eb::sprintf::address, "title", [](const guest_call& c) {
      return c.name + " " + n(c.arg(2) - 0x0CA00000);
    }, [this] {
      title = reg(R_A0);
    });
    logged_line(eb::text_printf_layout_attr::address, "colour", [](const guest_call& c) {
      return c.name + " " + n(c.arg(4) - 0x0CA00000) + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3));
    });
    logged_line(lt::guide_panel_draw::address, "guide", [](const guest_call& c) { return c.name + " " + n(c.arg(1)); });
  }
  // The palette cursor is fixed at 4, which is the number the palette window logs; the part list
  // logs row_cursor instead.
  void run(u32 state, u32 row_cursor = 0, u32 selected = 0) {
    psp_store_u8(SCREEN + BOX_SCREEN_RECORD_COLOUR_STATE, state);
    psp_store_u8(SCREEN + BOX_SCREEN_RECORD_ROW_CURSOR, row_cursor);
    psp_store_u8(SCREEN + BOX_SCREEN_RECORD_SELECTED_PART, selected);
    psp_store_u8(SCREEN + BOX_SCREEN_RECORD_PALETTE_CURSOR, 4);
    clear_log();
    reg(R_A0) = SCREEN;
    call(lt::colour_preset_sheet_draw::address);
  }
  // Expected swatch line for palette entry c, following the byte pattern SetUp stored: preset(4,
  // 40, 101) gives "swatch 40 101 5 10 15".
  static std::string preset(u32 c, u32 x, u32 y) {
    return "swatch " + n(x) + " " + n(y) + " " + n(c + 1) + " " + n(2 * (c + 1)) + " " + n(3 * (c + 1));
  }
};

// A drawing row before any part row shows the entry the sheet starts from: 0.
TEST_F(ColourPresetSheetTest, ADrawingRowFirstShowsEntryZero) {
  psp_store_u32(0x09B0FC40 + 4, DRAW);
  run(1, 2);
  ASSERT_GT(lines().size(), 4u);
  EXPECT_EQ(lines()[4], preset(0, 40, 61));
}

TEST_F(ColourPresetSheetTest, PartListRows) {
  // The low nibble 0xB is index 11, one past the eleven stored presets, which selects the cycling
  // colour.
  psp_store_u32(STATE + GAME_STATE_LOCAL_COLOURS + 4 * 1, 0x0000001B);  // part 1 on the cycling colour
  allowed = 0x3F & ~(1u << 3);                                       // part 3 may not be coloured
  run(1, 2);
  EXPECT_EQ(lines(), (std::vector<std::string>{
                     "copy " + n(0x09B0AF20) + " 0", "window 0 2 h 0 rows 0",
                     "attr 0", "name 60 54 50",                                     // row 0: no swatch
                     preset(0, 40, 61), "attr 0", "name 61 54 60",                  // part 0, index 0
                     "swatch 40 71 204 221 238", "attr 0", "name 62 54 70",         // part 1: cycling colour
                     "swatch 40 81 204 221 238", "attr 0", "name 63 54 80",         // a drawing row keeps the last entry
                     "attr 9", "name 64 54 90",                                     // part 3 greyed, no swatch
                     preset(4, 40, 101), "attr 0", "name 65 54 100", "attr 0"}));
  allowed = 0x1F;  // part 5 (all parts) fails: row 0 greyed
  run(0);
  EXPECT_EQ(lines()[2], "attr 9");
  run(3);
  EXPECT_TRUE(lines().empty());
}

TEST_F(ColourPresetSheetTest, PaletteListSizeAndHighlight) {
  struct Case {
    const char* name;
    u8 notices;
    u32 row_cursor, selected;
    u32 allowed;
    std::vector<u32> indexes;  // the parts' palette indexes
    // -1 matches no row, so each row is then expected with attribute 0.
    s32 highlighted;
  };
  // Mask 0x1D drops part 1, whose index 4 was the odd one out, and the other four share 3. The
  // selected-part case highlights 9 with an empty mask, so that path does not depend on the mask.
  // Index 12 lies past the last row, 11, and highlights nothing.
  const Case CASES[] = {
      {"shared colour", 0, 0, 0, 0x1F, {3, 3, 3, 3, 3}, 3},
      {"different colours", 0, 0, 0, 0x1F, {3, 4, 3, 3, 3}, -1},
      {"only usable parts count", 0, 0, 0, 0x1D, {3, 4, 3, 3, 3}, 3},
      {"no usable part", 0, 0, 0, 0, {3, 3, 3, 3, 3}, -1},
      {"selected part", 2, 1, 2, 0, {1, 2, 9, 4, 5}, 9},
      {"selected part index 12", 2, 1, 2, 0x1F, {1, 2, 12, 4, 5}, -1},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    psp_store_u8(STATE + GAME_STATE_MAKE_NOTICES, c.notices);
    for (u32 p = 0; p < 5; ++p) psp_store_u32(STATE + GAME_STATE_LOCAL_COLOURS + 4 * p, 0x00112230 | c.indexes[p]);
    allowed = c.allowed;
    run(2, c.row_cursor, c.selected);
    const bool cycling = c.notices != 0;
    // The twelfth row is the cycling colour; it adds 16 to the window height, from 208 to 224.
    const u32 rows = cycling ? 12 : 11;
    std::vector<std::string> expected = {"copy " + n(0x09B0AF38) + " 1", "title 99",
                                         "window 1 4 h " + n(cycling ? 224 : 208) + " rows " + n(rows)};
    // The names come first and the swatches after them, hence two loops. Row 3 is "colour 73 68
    // 80" plus its attribute, 5 when highlighted.
    for (u32 i = 0; i < rows; ++i) {
      expected.push_back("colour " + n(70 + i) + " 68 " + n(50 + 10 * i) + " " +
                         n(static_cast<s32>(i) == c.highlighted ? 5 : 0));
    }
    // Rows 0 to 10 show palette entries one unit below their text line; row 11 takes its colour
    // from cycle_colour_get.
    for (u32 i = 0; i < rows; ++i) {
      expected.push_back(i < 11 ? preset(i, 45, 51 + 10 * i) : "swatch 45 " + n(51 + 10 * i) + " 204 221 238");
    }
    expected.push_back("guide 2");
    EXPECT_EQ(lines(), expected);
  }
}

}  // namespace
