// The free-colour sheet: the part list's rows (own colours, the cycling colour, greyed parts,
// row 0 without a swatch), the sub-states that draw the editor or nothing, and the editor's
// column frame, grey or coloured bars with their numbers, the preset list and the reset box.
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

// Guest addresses for the objects the sheet works with. SCREEN goes in as a0, and SetUp stores the
// others in the pointer globals. The sheet itself reads only SCREEN and STATE; CONTEXT, TEXTS and
// LOBBY are just passed on to calls that are replaced here.
constexpr u32 SCREEN = 0x08A10000, STATE = 0x08A20000, CONTEXT = 0x08A30000, TEXTS = 0x08A40000;
constexpr u32 LOBBY = 0x08A50000;
// Jump targets inside colour_rgb_sheet_draw. They must equal its KIT_LABEL addresses, because the
// sheet jumps to whatever address the row table holds.
constexpr u32 WHOLE = 0x09ae5ab4, PART = 0x09ae5ad8, DRAW = 0x09ae5b70;

// Prints as signed, so the editor's cursor argument 0xFFFFFFFF shows up as -1 in the log.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

class ColourRgbSheetTest : public CallLinesTest {
 protected:
  // Answers given by the replaced checks: bit 5 of allowed stands for the whole-part row and the
  // lower bits for single parts, while uniform is what own_slot_extras_agree returns.
  u32 allowed = 0x3F, uniform = 1;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    // Row 3 goes straight to the drawing case, which loads no entry of its own, so it repeats the
    // colour left by row 2.
    const u32 rows[6] = {WHOLE, PART, PART, DRAW, PART, PART};
    for (u32 r = 0; r < 6; ++r) psp_store_u32(0x09B0FC58 + 4 * r, rows[r]);
    // Preset c holds red c+1, green 2(c+1) and blue 3(c+1), each different, so a swapped channel
    // or a wrong row changes the log. The last one, c = 10, gives 11, 22, 33.
    for (u32 c = 0; c < 11; ++c) psp_store_u32(0x089B7E54 + 4 * c, 0x00030201 * (c + 1));
    // The low byte 0x03 has a high nibble of 0, so no part starts out cycling; red, green and blue
    // follow in the next three bytes. Part 0 is 16, 32, 48 and part 4 is 80, 160, 240, which still
    // fits a byte.
    for (u32 p = 0; p < 5; ++p) psp_store_u32(STATE + GAME_STATE_LOCAL_COLOURS + 4 * p, 0x302010 * (p + 1) << 8 | 0x03);
    // The editor's origin, X 100 and Y 10; the editor coordinates expected below are offsets from
    // it.
    psp_store_u16(0x09B0AF68, 100);
    psp_store_u16(0x09B0AF6A, 10);
    for (u32 k = 0; k < 6; ++k) psp_store_u16(0x09B050D8 + 2 * k, 60 + k);
    psp_store_u16(0x089AC57E, 77);
    logged_line(eb::ui_layout_copy_offset::address, "copy", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      for (const int r : {R_A2, R_A3, R_T0}) EXPECT_EQ(reg(r), 0u) << r;
      for (u32 k = 0; k < 40; k += 4) psp_store_u32(reg(R_A0) + k, 0);
      psp_store_u16(reg(R_A0) + 12, 40);
      psp_store_u16(reg(R_A0) + 14, 50);
      psp_store_u16(reg(R_A0) + 16, 10);
    });
    logged_line(eb::ui_list_panel_draw::address, "window", [](const guest_call& c) {
      return c.name + " " + n(c.arg(3));
    });
    logged_line(eb::ui_list_panel_template_draw::address, "editor", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(3)) + " " + n(c.arg(4)) + " " + n(c.arg(5));
    });
    fake_fn(lt::own_piece_attr_equals::address, [this] {
      EXPECT_EQ(reg(R_A1), 3u);
      reg(R_V0) = (allowed >> reg(R_A2)) & 1;
    });
    // The extra 0x100 checks that the sheet keeps only the low byte before indexing the colour
    // entries; row 1 must still read part 0.
    fake_fn(lt::map6_by_table::address, [this] { reg(R_V0) = 0x100 | (reg(R_A1) - 1); });
    // Read byte by byte from the lowest, this is red 204, green 221, blue 238, a colour no part or
    // preset has.
    fake_fn(eb::cycle_colour_get::address, [this] { reg(R_V0) = 0x00EEDDCC; });
    logged_line(lt::colour_swatch_draw::address, "swatch", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(4)) + " " +
                    n(c.arg(5)) + " " + n(c.arg(6));
    });
    logged_line(eb::text_set_attr_302::address, "attr", [](const guest_call& c) { return c.name + " " + n(c.arg(1)); });
    // Puts the message id into the returned text address, so the title and print lines show which
    // name was asked for.
    fake_fn(lt::lobby_msg_text::address, [this] { reg(R_V0) = 0x0CA00000 + reg(R_A1); });
    logged_line(eb::text_printf::address, "print", {}, [this] {
      // Only the number and name formats take an argument.
      const bool argument = reg(R_A3) == 0x09B0AFA0 || reg(R_A3) == 0x09B0AE20;
      // For the other formats t0 is left out, since the sheet does not set it for them and a
      // leftover value would end up in the log.
      note(" " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) +
                    (argument ? " " + n(reg(R_T0)) : std::string()));
    });
    logged_line(eb::sprintf::address, "title", [](const guest_call& c) {
      return c.name + " " + n(c.arg(2) - 0x0CA00000);
    });
    // Logs both the pulsing column frame and the reset box, which use the same call; the reset box
    // comes last.
    logged_line(eb::ui_panel_draw::address, "frame", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(4)) + " " +
                    n(c.arg(5));
    });
    logged_line(eb::ui_fill_rect::address, "bar", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(4)) + " " +
                    n(c.arg(5)) + " " + n(c.arg(6)) + " " + n(c.arg(7));
    });
    fake_fn(lt::own_slot_extras_agree::address, [this] { reg(R_V0) = uniform; });
    fake_fn(eb::game_data_table0_record::address, [this] { reg(R_V0) = 0x0CB00000 + reg(R_A1); });
    logged_line(lt::guide_panel_draw::address, "guide", [](const guest_call& c) { return c.name + " " + n(c.arg(1)); });
  }
  // The row cursor and the selected part are set separately because the editor takes its title
  // from the first and its colour from the second. Clearing the log lets one test run the sheet
  // several times.
  void run(u32 state, u32 row_cursor = 0, u32 selected = 0, u32 column = 0, u32 preset = 0) {
    psp_store_u8(SCREEN + BOX_SCREEN_RECORD_COLOUR_STATE, state);
    psp_store_u8(SCREEN + BOX_SCREEN_RECORD_ROW_CURSOR, row_cursor);
    psp_store_u8(SCREEN + BOX_SCREEN_RECORD_SELECTED_PART, selected);
    psp_store_u8(SCREEN + BOX_SCREEN_RECORD_EDITOR_COLUMN, column);
    psp_store_u8(SCREEN + BOX_SCREEN_RECORD_PRESET_CURSOR, preset);
    clear_log();
    reg(R_A0) = SCREEN;
    call(lt::colour_rgb_sheet_draw::address);
  }
  static std::vector<std::string> only(const std::vector<std::string>& all, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : all) {
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    }
    return out;
  }
};

// A drawing row before any part row shows the entry the sheet starts from: 0.
TEST_F(ColourRgbSheetTest, ADrawingRowFirstShowsEntryZero) {
  psp_store_u32(0x09B0FC58 + 4, DRAW);
  run(0, 2);
  ASSERT_GT(lines().size(), 6u);
  EXPECT_EQ(lines()[6], "swatch 41 61 0 0 0 0");
}

TEST_F(ColourRgbSheetTest, PartListRows) {
  psp_store_u32(STATE + GAME_STATE_LOCAL_COLOURS + 4 * 1, 0x00000013);  // part 1 cycles
  // Row 4 maps to part 3, so that row turns to attribute 9 and loses its swatch.
  allowed = 0x3F & ~(1u << 3);
  run(0, 2);
  // Each row resets the attribute, draws a swatch if it has one, then sets its own attribute and
  // prints the name. Row 0 has no swatch, and row 3 repeats the cycling colour of row 2.
  EXPECT_EQ(lines(), (std::vector<std::string>{
                     "copy " + n(0x09B0AF50), "window 2",
                     "attr 0", "attr 0", "print 54 50 " + n(0x09B0AE20) + " " + n(0x0CA00000 + 60),
                     "attr 0", "swatch 41 61 16 32 48 0", "attr 0", "print 54 60 " + n(0x09B0AE20) + " " + n(0x0CA00000 + 61),
                     "attr 0", "swatch 41 71 204 221 238 0", "attr 0", "print 54 70 " + n(0x09B0AE20) + " " + n(0x0CA00000 + 62),
                     "attr 0", "swatch 41 81 204 221 238 0", "attr 0", "print 54 80 " + n(0x09B0AE20) + " " + n(0x0CA00000 + 63),
                     "attr 0", "attr 9", "print 54 90 " + n(0x09B0AE20) + " " + n(0x0CA00000 + 64),
                     "attr 0", "swatch 41 101 80 160 240 0", "attr 0", "print 54 100 " + n(0x09B0AE20) + " " + n(0x0CA00000 + 65)}));
  // State 4 is above the last editor state, so the sheet returns before any drawing call.
  run(4);
  EXPECT_TRUE(lines().empty());
}

TEST_F(ColourRgbSheetTest, EditorColumnsBarsPresetsAndReset) {
  psp_store_u32(STATE + GAME_STATE_LOCAL_COLOURS + 4 * 2, 0x80FF0003);  // red 0, green 255, blue 128
  for (const u32 state : {2u, 3u}) {
    SCOPED_TRACE(state);
    // Row cursor 3 gives title 63, selected part 2 gives the colour, and column 2 puts the frame
    // at 100 + 33 + 28 = 161.
    run(state, 3, 2, 2, 5);
    EXPECT_EQ(only(lines(), "editor"), (std::vector<std::string>{"editor " + n(0x09B0AF68) + " -1 255 0"}));
    EXPECT_EQ(only(lines(), "title"), (std::vector<std::string>{"title 63"}));
    const auto frames = only(lines(), "frame");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], "frame 161 39 14 192 207");  // over the green column, at the pulse's middle (frame 0)
    EXPECT_EQ(frames[1], "frame 209 209 36 20 128");
    // Bars stand on y 229 and their height is truncated: 128 / 255 * 188 is about 94.4, so 94 high
    // with its top at 135. A value of 0 still makes a call, with height 0.
    EXPECT_EQ(only(lines(), "bar"), (std::vector<std::string>{"bar 135 229 10 0 255 0 0", "bar 163 41 10 188 0 255 0",
                                                         "bar 191 135 10 94 0 0 255"}));
    EXPECT_EQ(only(lines(), "print"), (std::vector<std::string>{
                                      "print 136 234 " + n(0x09B0AF88), "print 164 234 " + n(0x09B0AF90),
                                      "print 192 234 " + n(0x09B0AF98), "print 129 246 " + n(0x09B0AFA0) + " 0",
                                      "print 157 246 " + n(0x09B0AFA0) + " 255", "print 185 246 " + n(0x09B0AFA0) + " 128",
                                      "print 213 213 " + n(0x0CB00000 + 77)}));
    // The cycling bit in the notices byte is not set here, so only the eleven fixed presets are
    // listed.
    EXPECT_EQ(only(lines(), "swatch").size(), 11u);
    EXPECT_EQ(only(lines(), "guide"), (std::vector<std::string>{"guide 2"}));
  }
}

TEST_F(ColourRgbSheetTest, EditorGreyWhenTheColourCannotBeShown) {
  const struct {
    const char* name;
    u32 entry, row, uniform;
    // Grey comes from a cycling entry on whichever row, or on row 0 from parts that disagree. The
    // last case shows that uniform = 0 has no effect on a single part's row.
    bool grey;
  } CASES[] = {
      {"cycling", 0x80FF0013, 2, 1, true},
      {"all parts differing", 0x80FF0003, 0, 0, true},
      {"all parts shared", 0x80FF0003, 0, 1, false},
      {"one part", 0x80FF0003, 2, 0, false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    psp_store_u32(STATE + GAME_STATE_LOCAL_COLOURS, c.entry);
    uniform = c.uniform;
    run(2, c.row, 0, 0, 0);
    if (c.grey) {
      EXPECT_EQ(only(lines(), "bar"), (std::vector<std::string>{"bar 135 41 10 188 128 128 128", "bar 163 41 10 188 128 128 128",
                                                           "bar 191 41 10 188 128 128 128"}));
      EXPECT_EQ(only(lines(), "print").size(), 4u);  // the labels and the reset label, no numbers
      // The first attribute set in the editor is the one for the values; the one before the reset
      // label is 0 either way.
      EXPECT_EQ(only(lines(), "attr")[0], "attr 9");
    } else {
      EXPECT_EQ(only(lines(), "print").size(), 7u);
      EXPECT_EQ(only(lines(), "attr")[0], "attr 0");
    }
    EXPECT_TRUE(only(lines(), "frame").size() == 1u);  // column 0: no column frame
  }
}

TEST_F(ColourRgbSheetTest, PresetListAndResetBox) {
  // Bit 0x2 makes the cycling colour available, which adds a twelfth row after the presets.
  psp_store_u8(STATE + GAME_STATE_MAKE_NOTICES, 2);
  run(2, 1, 0, 0, 11);
  const auto swatches = only(lines(), "swatch");
  ASSERT_EQ(swatches.size(), 12u);
  EXPECT_EQ(swatches[0], "swatch 114 46 1 2 3 0");
  // Rows are 14 apart from y 46, so row 10 is at 46 + 140 = 186.
  EXPECT_EQ(swatches[10], "swatch 114 186 11 22 33 0");
  EXPECT_EQ(swatches[11], "swatch 114 200 204 221 238 1");  // the cursor on the cycling colour
  // Column 4 is the reset box: it brightens from 128 to 255, and preset 3 loses its cursor
  // although the preset cursor still points to it.
  run(2, 1, 0, 4, 3);
  EXPECT_EQ(only(lines(), "swatch")[3], "swatch 114 88 4 8 12 0");  // no cursor off column 0
  EXPECT_EQ(only(lines(), "frame").back(), "frame 209 209 36 20 255");
}

}  // namespace
