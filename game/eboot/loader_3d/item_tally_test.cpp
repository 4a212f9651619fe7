// The item tally view: page turns with wrap-around and their sounds, closing, the hidden view's
// release of the HUD bits, the page's two columns and the end of the list, the more-pages marker,
// the sums and the footer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// Runs the guest routines against hand-filled guest memory, with their neighbours replaced by
// fakes that write their arguments to a log. A test fills the list, page and flags, calls input or
// draw, then compares memory and the order of the log lines. Set-up installs the sound and button
// fakes; the drawing fakes, layout and message ids come from a separate helper that must run
// before a draw.
constexpr u32 CTX = 0x08A00000, GS = 0x08A20000, SM = 0x08A40000, CHAR = 0x08A60000, LIST = 0x08A50000;
constexpr u32 TS = 0x08A58000, BLOCK = 0x08A70000;
constexpr u32 LEFT = 0x80, RIGHT = 0x20, CIRCLE = 0x2000;

// Offsets are written as numbers here: in the list, 32 is the page, 36 the count and 40 the first
// entry; in the context, 1328 is the player pointer, 1332 the draw layer and 4500 the hide word;
// 1556 in the character holds the main flags.
class ItemTallyTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // These slots are the globals through which the routines find their records, so they must be
    // filled before any call.
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x08A62D8C, SM);
    psp_store_u32(0x08A62CB4, LIST);
    psp_store_u32(0x08A631A8, TS);
    psp_store_u32(0x089CBBEC, CTX);
    psp_store_u32(0x09A44C5C, BLOCK);
    psp_store_u32(CTX + 1328, CHAR);
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SM);
      EXPECT_EQ(reg(R_A1), 0u);
      for (int r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      // The ninth sound argument travels on the stack, at the word the stack pointer points to on
      // entry to the fake.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      log.push_back("sound " + std::to_string(reg(R_A2)));
    });
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      // The same mask is returned for every query within one input call, so a combined mask such
      // as CIRCLE with RIGHT can trigger both actions.
      reg(R_V0) = buttons;
    });
  }

  // The count n is separate from the list's length, so a test can place entries beyond it. No end
  // mark is written: a test that needs one adds a zero id or relies on the memory behind the list
  // reading as zero.
  void entries(u32 n, std::vector<std::pair<u32, u32>> list) {
    psp_store_u32(LIST + 36, n);
    for (u32 i = 0; i < list.size(); ++i) {
      psp_store_u16(LIST + 40 + 4 * i, list[i].first);
      psp_store_u16(LIST + 42 + 4 * i, list[i].second);
    }
  }
  void input(u32 b) {
    buttons = b;
    reg(R_A0) = CTX;
    call(eb::item_tally_input::address);
  }

  // The drawing neighbours, logged with their arguments.
  void fake_drawing() {
    // The returned lambda copies the name and the register list, since it is called long after
    // this helper has returned. Values are logged as signed, so a negative coordinate reads as -18
    // and not as a huge number.
    const auto logged = [this](const char* name, std::vector<int> regs) {
      return [this, name, regs] {
        std::string s = name;
        for (int r : regs) s += " " + std::to_string(static_cast<s32>(reg(r)));
        log.push_back(s);
      };
    };
    fake_fn(game::game_task::data_block_entry_lookup::address, [this] {
      EXPECT_EQ(reg(R_A0), BLOCK);
      // The message id is recoverable from the returned address, so the log shows which text was
      // used. Item records get a different base, 0x09100000, which keeps the two kinds apart.
      reg(R_V0) = 0x09000000 + reg(R_A1);
    });
    fake_fn(eb::text_set_layer::address, logged("layer", {R_A0, R_A1}));
    fake_fn(eb::ui_emit_2d_state::address, logged("state", {R_A0}));
    fake_fn(eb::text_set_attr_pair::address, logged("attr", {R_A0, R_A1, R_A2}));
    fake_fn(eb::text_set_attr_302::address, logged("attr302", {R_A0, R_A1}));
    fake_fn(eb::ui_text_draw_style64::address, logged("box", {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1}));
    fake_fn(eb::ui_number_digits_draw::address, logged("title", {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1}));
    fake_fn(eb::ui_rotated_sprite_draw::address, logged("marker", {R_A0, R_A1, R_A2, R_A3, R_T0}));
    fake_fn(eb::ui_equip_record_draw::address,
            logged("icon", {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}));
    fake_fn(eb::game_data_table1_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = 0x09100000 + reg(R_A1);
    });
    // Six registers are logged for each print, even when the caller sets only four; the leftover
    // ones then show the poison value of the last fake.
    fake_fn(eb::text_printf::address, logged("printf", {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1}));
    fake_fn(eb::ui_text_box_draw_framed::address, logged("framed", {R_A0, R_A1, R_A2, R_A3}));
    fake_fn(eb::scaled_value_by_record_flags::address, [this] {
      EXPECT_EQ(reg(R_A0), LIST);
      EXPECT_EQ(reg(R_A2), 1u);
      log.push_back("scale " + std::to_string(reg(R_A1)));
      // Tripling makes the scaled sum differ from the plain one, so swapping the two in the
      // amounts line would show.
      reg(R_V0) = reg(R_A1) * 3;
    });
    // The values differ from one another, so a coordinate read from the wrong halfword changes the
    // log. The two negative ones check the sign extension.
    const u32 layout[][2] = {
        {0x0893B710, 5},  {0x0893B712, 6},  {0x0893B714, 7},                       // marker
        {0x0893B718, 10}, {0x0893B71A, 11}, {0x0893B71C, 12}, {0x0893B71E, 13},    // first box
        {0x0893B728, 20}, {0x0893B72A, 30}, {0x0893B72C, 40}, {0x0893B72E, 50},    // icon, record
        {0x0893B730, 100}, {0x0893B732, 0xFFF0},                                   // steps (row -16)
        {0x0893B734, 24}, {0x0893B736, 25},                                        // icon size
        {0x0893B738, 60}, {0x0893B73A, 61}, {0x0893B73C, 62}, {0x0893B73E, 63},    // second box
        {0x0893B740, 70}, {0x0893B742, 80},                                        // value line
        {0x0893B744, 300}, {0x0893B746, 310}, {0x0893B748, 320}, {0x0893B74A, 330},  // footer
        {0x0893B74C, 340}, {0x0893B74E, 350},                                      // totals
        {0x0893B750, 90}, {0x0893B752, 8}, {0x0893B754, 0xFFFB},                   // title (width -5)
    };
    for (const auto& l : layout) psp_store_u16(l[0], l[1]);
    // The ids run from 1 to 8 in the order the view uses them: title, value line, totals label and
    // format, then label and format for each of the two counters.
    const u32 msg[][2] = {{0x089B5410, 1}, {0x089B5412, 2}, {0x089B5414, 3}, {0x089B5416, 4},
                          {0x089B53CA, 5}, {0x089B541A, 6}, {0x089B5418, 7}, {0x089B541C, 8}};
    for (const auto& m : msg) psp_store_u16(m[0], m[1]);
    psp_store_u32(GS + 0x696F0, 4444);
    psp_store_u32(GS + 0x696E8, 5555);
  }
  void draw() {
    reg(R_A0) = CTX;
    call(eb::item_tally_draw::address);
  }
  static std::string text(u32 id) { return std::to_string(0x09000000 + id); }
  // What a register holds after a fake that did not keep it.
  static std::string poison(int r) { return std::to_string(static_cast<s32>(POISON + r)); }

  std::vector<std::string> log;
  u32 buttons = 0;
};

TEST_F(ItemTallyTest, PagesTurnWithWrapAroundAndSound) {
  struct Case {
    u32 n, page, buttons, after;
    bool sound;
  };
  // The rows cover both wraps, LEFT winning over RIGHT, and the page count around 10, 11, 20 and
  // 21. A page of 5 in a list of three pages stays put without a button and goes to 0 on RIGHT.
  const Case cases[] = {
      {25, 0, LEFT, 2, true},  {25, 2, RIGHT, 0, true},        {25, 1, LEFT | RIGHT, 0, true},
      {25, 1, RIGHT, 2, true}, {25, 1, 0, 1, false},           {10, 0, LEFT, 0, false},
      {10, 0, RIGHT, 0, false}, {0, 0, RIGHT, 0, false},       {11, 0, RIGHT, 1, true},
      {11, 1, RIGHT, 0, true}, {21, 0, LEFT, 2, true},         {20, 0, LEFT, 1, true},
      {1, 0, LEFT, 0, false},  {25, 5, 0, 5, false},           {25, 5, RIGHT, 0, true},
  };
  for (const Case& c : cases) {
    log.clear();
    psp_store_u32(LIST + 36, c.n);
    psp_store_u32(LIST + 32, c.page);
    // Bit 0x100 lies outside the hide mask, so the expected 0x133 proves that existing bits are
    // kept as well as the new ones set.
    psp_store_u32(CTX + 4500, 0x100);
    psp_store_u32(CHAR + 1556, 0x200);
    input(c.buttons);
    EXPECT_EQ(psp_load_u32(LIST + 32), c.after) << c.n << " " << c.page << " " << c.buttons;
    EXPECT_EQ(log, c.sound ? std::vector<std::string>{"sound 17"} : std::vector<std::string>{});
    EXPECT_EQ(psp_load_u32(CTX + 4500), 0x133u);
    // Without CIRCLE the shown flag must survive, whatever the page does.
    EXPECT_EQ(psp_load_u32(CHAR + 1556), 0x200u);
  }
}

TEST_F(ItemTallyTest, CircleTurnsThenCloses) {
  psp_store_u32(LIST + 36, 15);
  psp_store_u32(LIST + 32, 0);
  psp_store_u32(CTX + 4500, 0x4);
  psp_store_u32(CHAR + 1556, 0x201);
  // Fifteen entries make two pages, so RIGHT moves from 0 to 1 before CIRCLE closes, and the log
  // must hold the page sound first.
  input(CIRCLE | RIGHT);
  EXPECT_EQ(psp_load_u32(LIST + 32), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"sound 17", "sound 20"}));
  // Only 0x200 is flipped, leaving the unrelated bit 0x1. The hide word likewise returns to 0x4
  // after being 0x37 during the call.
  EXPECT_EQ(psp_load_u32(CHAR + 1556), 0x1u);
  EXPECT_EQ(psp_load_u32(CTX + 4500), 0x4u);

  psp_store_u32(LIST + 32, 7);
  // A junk argument shows that the reset does not depend on a0.
  reg(R_A0) = 0x12345678;
  call(eb::item_tally_page_reset::address);
  EXPECT_EQ(psp_load_u32(LIST + 32), 0u);
}

TEST_F(ItemTallyTest, HiddenViewReleasesTheHudBits) {
  fake_drawing();
  // Every one of the low 16 bits is set except 0x200, so no other flag can pass for the shown one.
  psp_store_u32(CHAR + 1556, 0xFDFF);
  psp_store_u32(CTX + 4500, 0xFF);
  psp_store_u8(CTX + 1332, 9);
  draw();
  EXPECT_EQ(psp_load_u32(CTX + 4500), 0xCCu);
  // The layer byte keeps its 9, and the empty log shows that the hidden view returns before any
  // drawing call.
  EXPECT_EQ(psp_load_u8(CTX + 1332), 9u);
  EXPECT_TRUE(log.empty());
}

TEST_F(ItemTallyTest, PageShowsTwoColumnsTheSumsAndTheFooter) {
  fake_drawing();
  psp_store_u32(CHAR + 1556, 0x200);
  // Eleven entries over two pages; page 1 has one entry within n and one beyond it.
  std::vector<std::pair<u32, u32>> list;
  for (u32 i = 0; i < 10; ++i) list.push_back({100 + i, 1});
  list.push_back({200, 0xFFFF});  // count -1
  list.push_back({201, 2});       // beyond n, still drawn on its page
  // Twelve entries are stored but the count says eleven, which separates the page loop, ended by a
  // zero id, from the sums, bounded by the count.
  entries(11, list);
  for (u32 id : {100u, 101u, 102u, 103u, 104u, 105u, 106u, 107u, 108u, 109u, 200u, 201u})
    psp_store_u32(0x0899D198 + 24 * id + 16, id * 10);
  psp_store_u32(LIST + 32, 1);
  draw();
  EXPECT_EQ(psp_load_u8(CTX + 1332), 10u);
  const std::string ts = std::to_string(static_cast<s32>(TS));
  const std::string ctx = std::to_string(static_cast<s32>(CTX));
  const std::vector<std::string> head = {
      "layer " + ts + " 1",
      "state " + ctx,
      "attr " + ts + " 14 14",
      "attr302 " + ts + " 0",
      "box " + ctx + " 10 11 12 13 255",
      "box " + ctx + " 60 61 62 63 255",
      "title " + ctx + " 87 8 " + text(1) + " 14 16",  // 90 + (-5 >> 1)
      "marker " + ctx + " 5 6 7 240",
  };
  std::vector<std::string> expect = head;
  // Page 1 starts at the eleventh entry, so id 200 takes row 0. With a row step of -16 the next
  // row's icon moves from y 30 to 14, its record text from 50 to 34 and its value line from 80 to
  // 64.
  expect.push_back("icon " + ctx + " 200 20 30 24 25 1 255");
  expect.push_back("printf " + ts + " 40 50 " + std::to_string(0x09100000 + 200) + " " + poison(R_T0) + " " + poison(R_T1));
  expect.push_back("printf " + ts + " 70 80 " + text(2) + " 2000 -1");
  expect.push_back("icon " + ctx + " 201 20 14 24 25 1 255");
  expect.push_back("printf " + ts + " 40 34 " + std::to_string(0x09100000 + 201) + " " + poison(R_T0) + " " + poison(R_T1));
  expect.push_back("printf " + ts + " 70 64 " + text(2) + " 2010 2");
  expect.push_back("framed 340 350 " + text(3) + " 14");
  // 10 x (1000..1090) + 2000 x -1 = 10450 - 2000; the twelfth entry lies beyond n.
  expect.push_back("scale 8450");
  // The plain sum comes first, then the fake's threefold value, 3 x 8450 = 25350.
  expect.push_back("printf " + ts + " 340 350 " + text(4) + " 8450 25350");
  expect.push_back("framed 300 310 " + text(5) + " 14");
  expect.push_back("printf " + ts + " 300 310 " + text(6) + " 4444 " + poison(R_T1));
  expect.push_back("framed 320 330 " + text(7) + " 14");
  expect.push_back("printf " + ts + " 320 330 " + text(8) + " 5555 " + poison(R_T1));
  EXPECT_EQ(log, expect);
}

TEST_F(ItemTallyTest, FirstPageFillsColumnsDownwardsAndAZeroIdEndsEverything) {
  fake_drawing();
  psp_store_u32(CHAR + 1556, 0x200);
  std::vector<std::pair<u32, u32>> list;
  for (u32 i = 0; i < 7; ++i) list.push_back({300 + i, 1});
  // The zero id sits inside the count of 10. Were it skipped instead of ending the list, id 320
  // would add 4 x 1000 to the sum and draw another icon.
  list.push_back({0, 5});
  list.push_back({320, 4});
  entries(10, list);
  for (u32 i = 0; i < 7; ++i) psp_store_u32(0x0899D198 + 24 * (300 + i) + 16, 1);
  psp_store_u32(0x0899D198 + 24 * 320 + 16, 1000);
  psp_store_u32(LIST + 32, 0);
  draw();
  std::vector<std::string> icons;
  // Marker lines are kept in the filter although none is expected: a count of exactly 10 fits on
  // one page.
  for (const auto& s : log)
    if (s.rfind("icon", 0) == 0 || s.rfind("marker", 0) == 0 || s.rfind("scale", 0) == 0) icons.push_back(s);
  const std::string ctx = std::to_string(static_cast<s32>(CTX));
  // Five icons go down column 0, from y 30 to -34, and the sixth starts column 1 at x 120, back at
  // y 30. Seven items worth 1 each give the sum 7.
  const std::vector<std::string> expect = {
      "icon " + ctx + " 300 20 30 24 25 1 255",  "icon " + ctx + " 301 20 14 24 25 1 255",
      "icon " + ctx + " 302 20 -2 24 25 1 255",  "icon " + ctx + " 303 20 -18 24 25 1 255",
      "icon " + ctx + " 304 20 -34 24 25 1 255", "icon " + ctx + " 305 120 30 24 25 1 255",
      "icon " + ctx + " 306 120 14 24 25 1 255", "scale 7",
  };
  EXPECT_EQ(icons, expect);
}

TEST_F(ItemTallyTest, EmptyListDrawsOnePageWithZeroSums) {
  fake_drawing();
  psp_store_u32(CHAR + 1556, 0x200);
  psp_store_u32(LIST + 36, 0);
  psp_store_u16(LIST + 40, 0);
  psp_store_u32(LIST + 32, 0);
  draw();
  u32 icons = 0, markers = 0;
  std::string scale;
  for (const auto& s : log) {
    // The search succeeds only at position 0, so it tests for a prefix, and the comparison adds 1
    // for each matching line.
    icons += s.rfind("icon", 0) == 0;
    markers += s.rfind("marker", 0) == 0;
    if (s.rfind("scale", 0) == 0) scale = s;
  }
  EXPECT_EQ(icons, 0u);
  EXPECT_EQ(markers, 0u);
  EXPECT_EQ(scale, "scale 0");
  // A negative count sums nothing even with entries in place.
  log.clear();
  // 0xFFFFFFFF is -1 to the signed comparison, so the sum loop never starts. Read as unsigned, the
  // count would let the entry in and give 9.
  entries(0xFFFFFFFF, {{300, 1}});
  psp_store_u32(0x0899D198 + 24 * 300 + 16, 9);
  draw();
  for (const auto& s : log)
    if (s.rfind("scale", 0) == 0) {
      EXPECT_EQ(s, "scale 0");
    }
}

}  // namespace
