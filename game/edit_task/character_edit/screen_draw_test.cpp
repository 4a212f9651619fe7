// The edit screen's drawing: the rows, name and values, the panel flag, the step's panel through
// the panel table or the help panel, and the model stage that frees the frame. The panels are
// entries of edit_screen_draw, reached only through it.
#include "game/edit_task/character_edit/edit_test_fixture.h"
#include "game_records/edit_task/edit_help_row.h"
#include "game_records/edit_task/edit_screen_layout.h"
#include "game_records/eboot/menu_context.h"
#include "kit_gen/demo_sub.h"

namespace {

using namespace edit_test;

// Each callee is answered by address arithmetic rather than real data. The text fake returns TEXTS
// + id, so an address in the log names the record that was fetched: id 0x401 comes back as TEXTS +
// 0x401.
constexpr u32 TEXT = 0x090F0000, MODEL0 = 0x09200000, MODEL1 = 0x09210000, VTABLE = 0x09220000;
constexpr u32 UPDATE0 = 0x09A7F000, TEXTS = 0x0A000000;
// The panel entries of edit_screen_draw; the overlay's table names them for steps 3..10.
constexpr u32 COLOUR = 0x09a623bc, CHOICE_1 = 0x09a6288c, NOTICE_1 = 0x09a62918, NOTICE_2 = 0x09a629c0,
              CHOICE_2 = 0x09a62a68, CHOICE_3 = 0x09a62af4, HELP = 0x09a62b80;
// Indexed by step minus 3, the same subtraction edit_screen_draw makes before its jump. Step 3 is
// the colour editor, step 9 the help, and step 10 shares step 4's entry.
constexpr u32 PANEL_TABLE[8] = {COLOUR, CHOICE_1, NOTICE_1, NOTICE_2, CHOICE_2, CHOICE_3, HELP, CHOICE_1};

// Runs edit_screen_draw against recorders in place of its callees. A recorder adds one line to
// seen, its tag followed by the number of argument registers it was registered with, so a test
// reads the drawing back as an ordered log. SetUp fills guest memory with distinct values so that
// a swapped field shows up as a wrong number; draw runs one frame and leaves only that frame's
// calls in seen; models gives the eight lines expected of the model stage. Tests override single
// values or fakes after SetUp.
class ScreenDrawTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(TASK + EDIT_TASK_MODELS, MODEL0);
    psp_store_u32(TASK + EDIT_TASK_MODELS + 4, MODEL1);
    // Both models point at the same table, whose slot at +0x14 is the update the model loop calls.
    // The logged a0 is therefore what tells the two updates apart.
    psp_store_u32(MODEL0, VTABLE);
    psp_store_u32(MODEL1, VTABLE);
    psp_store_u32(VTABLE + 0x14, UPDATE0);
    // Halfwords from the start of the layout. The marks' y is 0xFFF0, which loads sign-extended as
    // -16, so row 1 lands at -2 and has to appear masked as 65534. The three zeros at the end are
    // the panel text's x and y and the choice line's x, which the panel tests overwrite.
    const u16 layout[] = {30, 40, 300, 50, 300, 0xFFF0, 100, 250, 20, 200, 12, 0, 0, 0};
    for (u32 i = 0; i < 14; ++i) psp_store_u16(EDIT_SCREEN_LAYOUT + 2 * i, layout[i]);
    for (u32 i = 0; i < 4; ++i) psp_store_u8(EDIT_SCREEN_LAYOUT + EDIT_SCREEN_LAYOUT_MARK_COLOUR + i, 0x61 + i);
    for (u32 i = 0; i < 3; ++i) psp_store_u8(EDIT_SCREEN_LAYOUT + EDIT_SCREEN_LAYOUT_BAR_COLOUR + i, 0x71 + i);
    for (u32 i = 0; i < 8; ++i) psp_store_u16(EDIT_ROW_LABEL_IDS + 2 * i, 0x300 + i);
    psp_store_u16(EDIT_ROW1_TEXT_IDS, 0x400);
    psp_store_u16(EDIT_ROW1_TEXT_IDS + 2, 0x401);
    psp_store_u16(EDIT_NUMBER_FORMAT_ID, 0x500);
    // Two consecutive ids per row, so row 3 owns 0x606 and 0x607.
    for (u32 i = 0; i < 16; ++i) psp_store_u16(EDIT_ROW_HELP_IDS + 2 * i, 0x600 + i);
    const u32 cs = GAME + GAME_STATE_CHARACTER;
    // Save bytes +0x13 to +0x17, which do not follow row order: row 1 is 1 (the second model is
    // shown), row 6 is 9, row 2 is 2, row 3 is 3, row 4 is 255. The 255 exercises the add of one
    // past a byte's range.
    const u8 save[] = {1, 9, 2, 3, 255};
    for (u32 i = 0; i < 5; ++i) psp_store_u8(cs + 0x13 + i, save[i]);
    // Stored little-endian, so the colour's three bytes read 0x11, 0x22, 0x33, printed as 17, 34,
    // 51.
    psp_store_u32(cs + 0x1C, 0x00332211);
    const u16 name[] = {'A', 'b', 'c', 0};
    for (u32 i = 0; i < 4; ++i) psp_store_u16(TASK + EDIT_TASK_NAME + 2 * i, name[i]);
    note(et::edit_draw_backdrop::address, "backdrop", 2);
    // Appends the menu's draw layer as it stands at the moment of the call, which proves that the
    // layer byte was stored before the text layer was set.
    note(eb::text_set_layer::address, "layer", 2, [this] {
      seen.back() += " menu " + std::to_string(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER));
    });
    note(eb::ui_emit_2d_state::address, "2d", 1);
    note(eb::text_set_attr_pair::address, "attr", 3);
    note(eb::text_set_attr_302::address, "attr302", 2);
    note(eb::ui_highlight_bar_pulse_draw::address, "bar", 8);
    // The returned address carries the id, so a later printf or centred line also proves which
    // record it was given.
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME);
      seen.push_back("text " + std::to_string(reg(R_A1)));
      reg(R_V0) = TEXTS + reg(R_A1);
    });
    // The extra 0x10000 keeps this table's addresses apart from those of table 0 for the same id:
    // record 0x31 here is TEXTS + 0x10031.
    fake_fn(eb::game_data_table18_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME);
      seen.push_back("text18 " + std::to_string(reg(R_A1)));
      reg(R_V0) = TEXTS + 0x10000 + reg(R_A1);
    });
    note(eb::text_printf::address, "printf", 4);
    // Counts the real string in guest memory because the result feeds the name's position: three
    // characters at 4 each move x from 300 to 288.
    fake_fn(eb::u16_string_length::address, [this] {
      u32 n = 0;
      while (psp_load_u16(reg(R_A1) + 2 * n) != 0) ++n;
      seen.push_back("length " + signed_text(reg(R_A1)));
      reg(R_V0) = n;
    });
    note(eb::text_put_wide_at::address, "wide", 4);
    note(eb::ui_text_block_centred_draw::address, "centred", 6);
    note(eb::ui_highlight_bar_draw::address, "marks", 8);
    note(eb::sprintf::address, "sprintf", 5);
    // The model stage is also reached by jumps from the panels, so the frame is checked here: a
    // panel that moved the stack pointer or overwrote the saved ra would fail before the return.
    note(eb::render_frame_setup::address, "render", 1, [this] {
      // the model stage runs in edit_screen_draw's 80-byte frame, its caller's ra at +0x1C
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 80);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 0x1C), GuestTest::RETURN_POINT);
    });
    note(eb::lighting_camera_light_set::address, "light", 1);
    note(et::edit_model_set_appearance::address, "appearance", 5);
    note(UPDATE0, "update", 1);
    // Reads the model's mark byte when the model is queued, so the log shows the value the draw
    // list would see. A mark stored after queueing would show up as the old value.
    note(eb::draw_list_add_object::address, "queue", 4, [this] {
      seen.back() += " shown " + std::to_string(psp_load_u8(reg(R_A2) + MODEL_OBJECT_BYTE560));
    });
    note(eb::ui_text_box_draw_set64::address, "window", 6);
    // edit_text_centred gets no fake in this set-up, so a centred text shows in the log as this
    // measure line followed by a layout_text line.
    note(eb::text_escaped_width::address, "measure", 2);
    note(eb::text_printf_layout::address, "layout_text", 5);
    note(eb::ui_icon_caption_draw::address, "guide", 2);
    note(eb::menu_item_text_draw::address, "yes_no", 4);
    note(eb::ui_panel_draw::address, "box", 6);
    note(eb::ui_fill_rect::address, "fill", 8);
    // edit_screen_draw jumps to the word it loads from this table, so the entries must be in guest
    // memory before any draw with the panel flag set.
    for (u32 k = 0; k < 8; ++k) psp_store_u32(EDIT_PANEL_TABLE + 4 * k, PANEL_TABLE[k]);
  }
  // The log is cleared after the step is set and before the call, so every draw starts from an
  // empty log and a negative check sees this frame alone. The step matters only when the flag's
  // low byte is not zero.
  void draw(u32 flag, u32 step_value = 5) {
    set_step(step_value);
    seen.clear();
    reg(R_A1) = flag;
    reg(R_A0) = TASK;
    call(et::edit_screen_draw::address);
  }
  // The value text buffer is at +0x20 of the 80-byte frame, and the frame starts 80 bytes below
  // the initial stack top.
  std::string buffer() const { return signed_text(GuestTest::STACK_TOP - 80 + 0x20); }
  const std::string m = signed_text(MENU), ts = signed_text(TEXT);
  // Two set-up lines, then three per model. The appearance takes row 3, row 4, the whole colour
  // word and row 2, in that order. The colour is read from guest memory at the time of this call,
  // so a test that changes it still matches; the 255 for the second model relies on row 1's byte
  // being 1.
  Log models() const {
    Log l = {"render " + signed_text(RENDER), "light " + signed_text(LIGHTS)};
    for (u32 mo : {MODEL0, MODEL1}) {
      const std::string ms = signed_text(mo);
      l.push_back("appearance " + ms + " 3 255 " + std::to_string(psp_load_u32(GAME + GAME_STATE_CHARACTER + 0x1C)) + " 2");
      l.push_back("update " + ms);
      l.push_back("queue " + signed_text(RENDER) + " 5 " + ms + " 1 shown " + (mo == MODEL1 ? "255" : "0"));
    }
    return l;
  }
};

TEST_F(ScreenDrawTest, RowsNameAndValuesWithoutThePanel) {
  set_field(EDIT_TASK_ROW, 7);
  // Only the low byte of the flag counts, so 0x100 must behave exactly like 0.
  for (u32 flag : {0u, 0x100u}) {
    SCOPED_TRACE(flag);
    draw(flag);
    Log want = {"backdrop " + signed_text(TASK) + " 1", "layer " + ts + " 0 menu 9", "2d " + m, "attr " + ts + " 14 14",
                "attr302 " + ts + " 0",
                // the bar 98 below row 0: 20 + 14 x 7
                "bar " + m + " 250 118 200 12 113 114 115"};
    // Two log lines per label, 14 apart in y: row 0 at 40, row 7 at 138.
    for (u32 i = 0; i < 8; ++i) {
      want.push_back("text " + std::to_string(0x300 + i));
      want.push_back("printf " + ts + " 30 " + std::to_string(40 + 14 * i) + " " + signed_text(TEXTS + 0x300 + i));
    }
    const std::string name = signed_text(TASK + EDIT_TASK_NAME);
    for (const std::string& s : std::initializer_list<std::string>{
             "attr302 " + ts + " 5", "attr " + ts + " 16 14", "length " + name, "wide " + ts + " 288 50 " + name,
             "attr " + ts + " 14 14", "text " + std::to_string(0x401),
             "centred " + m + " 300 64 " + signed_text(TEXTS + 0x401) + " 14 16",
             // the marks' y masked to 16 bits: -16 + 14
             "marks " + m + " 300 65534 100 97 98 99 100"})
      want.push_back(s);
    // The whole log is long; its parts that matter are checked below.
    EXPECT_EQ(Log(seen.begin(), seen.begin() + 6), Log(want.begin(), want.begin() + 6));
    // Entries 6 to 21 are the eight labels, a fetch and a print for each.
    EXPECT_EQ(Log(seen.begin() + 6, seen.begin() + 22), Log(want.begin() + 6, want.begin() + 22));
    // The next eight entries run from the name's attributes to row 1's marks.
    EXPECT_EQ(Log(seen.begin() + 22, seen.begin() + 30), Log(want.begin() + 22, want.begin() + 30));
    EXPECT_FALSE(logged("render " + signed_text(RENDER)));
    // Row 2 sits at 50 + 2 x 14 = 78 and its marks at -16 + 28 = 12, the first mark position that
    // is not negative.
    EXPECT_TRUE(logged("centred " + m + " 300 78 " + buffer() + " 14 16"));
    EXPECT_TRUE(logged("marks " + m + " 300 12 100 97 98 99 100"));
    EXPECT_TRUE(logged("centred " + m + " 300 120 " + buffer() + " 14 16"));  // row 5, the colour
    EXPECT_TRUE(logged("centred " + m + " 300 134 " + buffer() + " 14 16"));
    EXPECT_TRUE(logged("marks " + m + " 300 68 100 97 98 99 100"));   // row 6: -16 + 84
    EXPECT_FALSE(logged("marks " + m + " 300 54 100 97 98 99 100"));  // row 5 has none
    // Row 6 is drawn last, and without the flag the procedure returns straight after its marks.
    EXPECT_EQ(seen.back(), "marks " + m + " 300 68 100 97 98 99 100");
  }
}

TEST_F(ScreenDrawTest, NumberedValuesShowOneMoreAndTheColourItsThreeBytes) {
  std::vector<std::string> printed;
  // Replaces the plain recorder to capture five registers, enough for the colour's three values.
  fake_fn(eb::sprintf::address, [&] {
    printed.push_back(signed_text(reg(R_A0)) + " " + signed_text(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                      std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)));
  });
  draw(0);
  // Rows 2, 3, 4, the colour and row 6, in drawing order. Row 1 prints a table text and never goes
  // through sprintf.
  ASSERT_EQ(printed.size(), 5u);
  const std::string f = signed_text(TEXTS + 0x500), b = buffer();
  // A numbered row sets only a0 to a2, so the last two captured fields are leftovers. The nested
  // rfind cuts them off before comparing.
  EXPECT_EQ(printed[0].substr(0, printed[0].rfind(' ', printed[0].rfind(' ') - 1)), b + " " + f + " 3");
  EXPECT_EQ(printed[1].substr(0, printed[1].rfind(' ', printed[1].rfind(' ') - 1)), b + " " + f + " 4");
  // 255 + 1 is formed in a full register, so it prints as 256 and does not wrap to 0.
  EXPECT_EQ(printed[2].substr(0, printed[2].rfind(' ', printed[2].rfind(' ') - 1)), b + " " + f + " 256");
  EXPECT_EQ(printed[3], b + " " + signed_text(EDIT_SCREEN_LAYOUT + EDIT_SCREEN_LAYOUT_COLOUR_FORMAT) + " 17 34 51");
  EXPECT_EQ(printed[4].substr(0, printed[4].rfind(' ', printed[4].rfind(' ') - 1)), b + " " + f + " 10");
}

// With the panel flag, the table's entry for the step draws its panel on top of the table's
// attributes, and every panel ends in the model stage, in edit_screen_draw's frame.
TEST_F(ScreenDrawTest, PanelFlagDrawsTheStepsPanelThenTheModels) {
  psp_store_u8(TASK + EDIT_TASK_IMPORT_MODE, 1);
  const std::string panel_window = "window " + m + " 0 0 0 0 255";
  for (u32 s = 3; s <= 10; ++s) {
    SCOPED_TRACE(s);
    draw(1, s);
    EXPECT_EQ(seen.front(), "backdrop " + signed_text(TASK) + " 8");
    // The same attribute line is logged twice: once before the cursor bar and once after the
    // values, where the panel part begins. The second search starts one past the first hit to find
    // the later one.
    const auto attrs = std::find(seen.begin(), seen.end(), "attr302 " + ts + " 0");
    ASSERT_NE(attrs, seen.end());
    const auto pair = std::find(attrs + 1, seen.end(), "attr302 " + ts + " 0");  // the one after the values
    ASSERT_NE(pair, seen.end());
    ASSERT_LT(pair + 2, seen.end());
    EXPECT_EQ(*(pair + 1), "attr " + ts + " 14 14");
    // The panel's first call tells it: the colour editor moves to layer 1, the others open their window.
    EXPECT_EQ(*(pair + 2), PANEL_TABLE[s - 3] == COLOUR ? "layer " + ts + " 1 menu 10" : panel_window);
    // The choice x, the text y and the choice are all zero here, so the line is 0, then 0 + 32,
    // then 0, with the constant 1 last.
    EXPECT_EQ(logged("yes_no 0 32 0 1"),
              PANEL_TABLE[s - 3] == CHOICE_1 || PANEL_TABLE[s - 3] == CHOICE_2 || PANEL_TABLE[s - 3] == CHOICE_3);
    EXPECT_EQ(logged("guide " + m + " 0"), PANEL_TABLE[s - 3] == COLOUR || PANEL_TABLE[s - 3] == HELP);
    // The model stage is the last eight lines whichever panel ran, including the help, which runs
    // on into it without a jump.
    EXPECT_EQ(Log(seen.end() - 8, seen.end()), models());
  }
  // Save byte +0x13 other than 0 and 1 marks neither model.
  psp_store_u8(GAME + GAME_STATE_CHARACTER + 0x13, 2);
  // The mark byte is written on every pass, as 255 or 0, so the 255 left on the second model by
  // the earlier draws is cleared here.
  draw(1, 4);
  EXPECT_TRUE(logged("queue " + signed_text(RENDER) + " 5 " + signed_text(MODEL0) + " 1 shown 0"));
  EXPECT_TRUE(logged("queue " + signed_text(RENDER) + " 5 " + signed_text(MODEL1) + " 1 shown 0"));
}

// The question and notice panels: their window, their texts centred on the panel's lines through
// edit_text_centred, the yes/no line of a question; then the model stage.
TEST_F(ScreenDrawTest, QuestionAndNoticePanels) {
  // Offset and value pairs: the text's x and y, the choice line's x, then the window's x, y, width
  // and height.
  const u16 values[][2] = {{0x16, 240}, {0x18, 120}, {0x1A, 200}, {0x30, 40}, {0x32, 100}, {0x34, 400}, {0x36, 90}};
  for (const auto& v : values) psp_store_u16(EDIT_SCREEN_LAYOUT + v[0], v[1]);
  // Ids follow the index, so 302 in the log means entry 2 of EDIT_PANEL_TEXT_IDS.
  for (u32 i = 0; i < 7; ++i) psp_store_u16(EDIT_PANEL_TEXT_IDS + 2 * i, 300 + i);
  results["measure"] = 10;  // ten half-width cells: 240 - (7 x 10) / 2
  const std::string window = "window " + m + " 40 100 400 90 255";
  // One centred text makes three log lines: its fetch, its measurement and its placement. The x is
  // 205, from 240 - 35.
  auto line = [this](u32 id, u32 y) {
    return Log{"text " + std::to_string(id), "measure " + ts + " " + signed_text(TEXTS + id),
               "layout_text " + ts + " 205 " + std::to_string(y) + " " +
                   signed_text(EDIT_SCREEN_LAYOUT + EDIT_SCREEN_LAYOUT_CENTRED_FORMAT) + " " + signed_text(TEXTS + id)};
  };
  struct Case {
    u32 step, first, second, choice;  // second 0: a question, with its yes/no line
  };
  // Steps 4, 7 and 8 are questions with one text each. Steps 5 and 6 are notices that differ in
  // their first text and share 304 as the second.
  const Case cases[] = {{4, 300, 0, 1}, {7, 305, 0, 0}, {8, 306, 0, 1}, {5, 302, 304, 0}, {6, 303, 304, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    psp_store_u8(TASK + EDIT_TASK_CHOICE, c.choice);
    draw(1, c.step);
    Log want = {"attr302 " + ts + " 0", "attr " + ts + " 14 14", window};
    for (const std::string& e : line(c.first, 120)) want.push_back(e);
    if (c.second != 0) {
      // The second line is one gap of 32 below the first, 120 + 32 = 152. A question puts its
      // yes/no line at that same height.
      for (const std::string& e : line(c.second, 152)) want.push_back(e);
    } else {
      want.push_back("yes_no 200 152 " + std::to_string(c.choice) + " 1");
    }
    for (const std::string& e : models()) want.push_back(e);
    ASSERT_GE(seen.size(), want.size());
    // Compares the end of the log only, from the panel's attributes to the last model, so the rows
    // drawn before it do not matter. The size check above keeps the start of the range inside the
    // log.
    EXPECT_EQ(Log(seen.end() - static_cast<long>(want.size()), seen.end()), want);
  }
}

TEST_F(ScreenDrawTest, StepsOutsideThePanelTableShowTheHelp) {
  psp_store_u16(EDIT_SCREEN_LAYOUT + EDIT_SCREEN_LAYOUT_PANEL_TEXT_X, 240);
  psp_store_u16(EDIT_SCREEN_LAYOUT + EDIT_SCREEN_LAYOUT_PANEL_TEXT_Y, 180);
  // The step is compared unsigned after subtracting 3: 2 and 0 wrap to huge values and 11 gives 8,
  // so all three miss the eight entries and fall to the help.
  for (u32 s : {2u, 11u, 0u}) {
    SCOPED_TRACE(s);
    set_field(EDIT_TASK_ROW, 3);
    draw(1, s);
    const auto at = std::find(seen.begin(), seen.end(), "text " + std::to_string(0x606));
    ASSERT_NE(at, seen.end());
    EXPECT_TRUE(logged("text " + std::to_string(0x607)));
    const std::string format = signed_text(EDIT_SCREEN_LAYOUT + EDIT_SCREEN_LAYOUT_CENTRED_FORMAT);
    // No measured width is set in this test, and the text stays at x 240. The second line is at
    // 180 + 32 = 212.
    EXPECT_TRUE(logged("layout_text " + ts + " 240 180 " + format + " " + signed_text(TEXTS + 0x606)));
    EXPECT_TRUE(logged("layout_text " + ts + " 240 212 " + format + " " + signed_text(TEXTS + 0x607)));
    EXPECT_TRUE(logged("guide " + m + " 0"));
    EXPECT_EQ(Log(seen.end() - 8, seen.end()), models());
  }
  // Row 0 in mode 1: the system message alone; mode 2: row 0's two lines.
  set_field(EDIT_TASK_ROW, 0);
  // The system message needs both row 0 and mode 1. It comes from table 18 as record 0x31, logged
  // as 49.
  set_field(EDIT_TASK_MODE, 1);
  draw(1, 2);
  EXPECT_TRUE(logged("text18 49"));
  EXPECT_FALSE(logged("text " + std::to_string(0x600)));
  EXPECT_TRUE(logged("layout_text " + ts + " 240 180 " + signed_text(EDIT_SCREEN_LAYOUT + EDIT_SCREEN_LAYOUT_CENTRED_FORMAT) +
                     " " + signed_text(TEXTS + 0x10031)));
  set_field(EDIT_TASK_MODE, 2);
  draw(1, 2);
  EXPECT_FALSE(logged("text18 49"));
  EXPECT_TRUE(logged("text " + std::to_string(0x600)));
  EXPECT_TRUE(logged("text " + std::to_string(0x601)));
}

// The help panel in full: its window, the two help lines of the cursor's row (each a row's
// EditHelpRow of EDIT_ROW_HELP_IDS) or, for row 0 in mode 1, the system message alone, the
// button guide; then the model stage.
TEST_F(ScreenDrawTest, HelpPanelPrintsTheRowsTwoLines) {
  const u16 values[][2] = {{0x16, 240}, {0x18, 120}, {0x30, 40}, {0x32, 100}, {0x34, 400}, {0x36, 90}};
  for (const auto& v : values) psp_store_u16(EDIT_SCREEN_LAYOUT + v[0], v[1]);
  for (u32 row = 0; row < 8; ++row) {
    // Written through the record's own size and field offsets, the same ones the help panel uses,
    // so row 3 gets 406 and 407.
    psp_store_u16(EDIT_ROW_HELP_IDS + EDIT_HELP_ROW_SIZE * row + EDIT_HELP_ROW_FIRST, 400 + 2 * row);
    psp_store_u16(EDIT_ROW_HELP_IDS + EDIT_HELP_ROW_SIZE * row + EDIT_HELP_ROW_SECOND, 401 + 2 * row);
  }
  results["measure"] = 10;
  const std::string format = signed_text(EDIT_SCREEN_LAYOUT + EDIT_SCREEN_LAYOUT_CENTRED_FORMAT);
  auto line = [&](const std::string& fetch, u32 text, u32 y) {
    return Log{fetch, "measure " + ts + " " + signed_text(text),
               "layout_text " + ts + " 205 " + std::to_string(y) + " " + format + " " + signed_text(text)};
  };
  // Matches the tail of the log as one unbroken sequence, so an extra or missing help line fails
  // too. The assertion inside returns from the lambda only; the calling test carries on with its
  // next case.
  auto expect_help = [&](const Log& lines) {
    Log want = {"attr302 " + ts + " 0", "attr " + ts + " 14 14", "window " + m + " 40 100 400 90 255"};
    want.insert(want.end(), lines.begin(), lines.end());
    want.push_back("guide " + m + " 0");
    for (const std::string& e : models()) want.push_back(e);
    ASSERT_GE(seen.size(), want.size());
    EXPECT_EQ(Log(seen.end() - static_cast<long>(want.size()), seen.end()), want);
  };
  struct Case {
    u32 row, mode;
  };
  // Row 7 in mode 1 and row 0 in mode 0 each meet half of the system message's condition, so both
  // must still print their two lines.
  for (const Case c : {Case{3, 0}, Case{7, 1}, Case{0, 0}}) {
    SCOPED_TRACE(c.row);
    set_field(EDIT_TASK_ROW, c.row);
    set_field(EDIT_TASK_MODE, c.mode);
    draw(1, 2);
    Log lines = line("text " + std::to_string(400 + 2 * c.row), TEXTS + 400 + 2 * c.row, 120);
    for (const std::string& e : line("text " + std::to_string(401 + 2 * c.row), TEXTS + 401 + 2 * c.row, 152))
      lines.push_back(e);
    expect_help(lines);
  }
  set_field(EDIT_TASK_ROW, 0);
  set_field(EDIT_TASK_MODE, 1);
  // Step 9 is index 6 of the table, the help entry, whereas the cases above reach the same panel
  // by missing the table. Both routes must draw the same thing.
  draw(1, 9);  // the help reached through the table
  expect_help(line("text18 49", TEXTS + 0x10031, 120));
}

TEST_F(ScreenDrawTest, ColourEditorPanel) {
  // The colour values pass their byte in a fifth argument, t0, so printf is registered again with
  // five.
  note(eb::text_printf::address, "printf", 5);
  // Eighteen consecutive halfwords: the window's x, y, width and height; the values' x and y; the
  // swatches' x, y, size and step; the bars' x, y, width and height; the OK label's x and y and
  // its frame's width and height.
  const u16 geometry[] = {10, 20, 300, 200, 50, 60, 40, 150, 12, 14, 40, 90, 104, 10, 200, 170, 36, 19};
  for (u32 i = 0; i < 18; ++i) psp_store_u16(EDIT_SCREEN_LAYOUT + EDIT_SCREEN_LAYOUT_COLOUR_WINDOW_X + 2 * i, geometry[i]);
  // In memory a preset reads i, i + 1, i + 2, then 0xEE. The fourth byte is not part of the drawn
  // colour, so a 238 in a fill would mean the loop had stepped wrongly through the four-byte
  // entries.
  for (u32 i = 0; i < 16; ++i) psp_store_u32(EDIT_COLOUR_PRESETS + 4 * i, 0xEE000000 | ((i + 2) << 16) | ((i + 1) << 8) | i);
  psp_store_u16(BUTTON_RECORD_ID, 0x777);
  psp_store_u32(GAME + GAME_STATE_CHARACTER + 0x1C, 0x00FF0080);  // red 128, green 0, blue 255
  psp_store_u8(TASK + EDIT_TASK_COLOUR_SWATCH, 5);
  struct Case {
    u32 focus;
    std::string cursor;
    u32 ok_level;
  };
  // Focus 3 frames a swatch, and 4 frames none but raises the OK frame to 255. Any other value
  // takes the bar branch with no upper limit, so 6 gives 90 + 6 x 16 = 186.
  const Case cases[] = {{3, "box " + m + " 110 150 12 12 255", 128},  // 40 + 5 x 14
                        {4, "", 255},
                        {1, "box " + m + " 40 106 104 10 255", 128},  // 90 + 16
                        {6, "box " + m + " 40 186 104 10 255", 128}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focus);
    psp_store_u8(TASK + EDIT_TASK_COLOUR_FOCUS, c.focus);
    draw(1, 3);
    const auto at = std::find(seen.begin(), seen.end(), "window " + m + " 10 20 300 200 255");
    ASSERT_NE(at, seen.end());
    // The layer change and the 2D state must come before the window, or the editor would be drawn
    // with the rows' layer settings.
    EXPECT_EQ(*(at - 2), "layer " + ts + " 1 menu 10");
    EXPECT_EQ(*(at - 1), "2d " + m);
    Log want;
    if (!c.cursor.empty()) want.push_back(c.cursor);
    // The three format strings lie inside the layout record, 8 bytes apart, and their lines are 16
    // apart in y.
    want.push_back("printf " + ts + " 50 60 " + signed_text(EDIT_SCREEN_LAYOUT + 0x78) + " 128");
    want.push_back("printf " + ts + " 50 76 " + signed_text(EDIT_SCREEN_LAYOUT + 0x80) + " 0");
    want.push_back("printf " + ts + " 50 92 " + signed_text(EDIT_SCREEN_LAYOUT + 0x88) + " 255");
    // trunc(100 x 128 / 255) = 50; 0; the whole inner width.
    want.push_back("fill " + m + " 42 92 50 6 255 0 0");
    // A channel at zero still issues its fill, with width 0, so the number of calls does not
    // depend on the colour.
    want.push_back("fill " + m + " 42 108 0 6 0 255 0");
    want.push_back("fill " + m + " 42 124 100 6 0 0 255");
    // A swatch is inset by 1 on every side of its cell: x starts at 40 + 1, y is 150 + 1, and the
    // size is 12 - 2 = 10. That leaves room for the cursor frame, which uses the full 12.
    for (u32 i = 0; i < 16; ++i)
      want.push_back("fill " + m + " " + std::to_string(41 + 14 * i) + " 151 10 10 " + std::to_string(i) + " " +
                     std::to_string(i + 1) + " " + std::to_string(i + 2));
    want.push_back("text " + std::to_string(0x777));
    want.push_back("printf " + ts + " 200 170 " + signed_text(TEXTS + 0x777) + " " + "0");
    // The frame starts 4 left of and 4 above the label: 200 - 4 and 170 - 4.
    want.push_back("box " + m + " 196 166 36 19 " + std::to_string(c.ok_level));
    want.push_back("guide " + m + " 0");
    Log got(at + 1, at + 1 + want.size());
    // Third from the end is the OK label's printf, followed by its frame and the guide. Its fifth
    // field is whatever t0 held, so it is replaced by 0 to match the expected line.
    got[want.size() - 3] = got[want.size() - 3].substr(0, got[want.size() - 3].rfind(' ')) + " 0";  // t0 not an argument
    EXPECT_EQ(got, want);
    EXPECT_EQ(Log(seen.end() - 8, seen.end()), models());
  }
}

}  // namespace
