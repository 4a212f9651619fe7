// The tally and transfer screens' drawing as logs of their calls: where each state enters the
// chain of steps, the best marks, the header's language offset and the values shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_call_log.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;
namespace gt = game::game_task;

// Bases of the records the draws read. They sit far apart so that field offsets from one do not
// land in another, and SetUp puts them into the pointer words the draws load.
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 PANEL = 0x08A70000;
constexpr u32 MENU = 0x08A60000;
constexpr u32 TEXT = 0x08A50000;
constexpr u32 WORK = 0x08C00000;
constexpr u32 MESSAGES = 0x08A20000;

// Prints the word as signed decimal, so 0xFFFFFFFF reads "-1" and expected lines can hold negative
// quotients and offsets.
std::string s(u32 v) { return std::to_string(static_cast<s32>(v)); }
// The pointer the fake lookup returns for the id stored at `slot`. Only the low 12 bits of the
// slot's address count: 0x5438 gives 0x0A000438.
std::string msg(u32 slot) { return s(0x0A000000 + (slot & 0xFFF)); }

// Runs the draws over faked callees that append their arguments to `seen`. Tests build the
// expected log from the part builders below, in drawing order, and compare whole logs, so an
// extra, missing or reordered call fails.
class TallyDrawTest : public MenuLogTest {
 protected:
  void SetUp() override {
    MenuLogTest::SetUp();
    context = MENU;
    text_system = TEXT;
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x08A631A8, TEXT);
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x09A44C5C, MESSAGES);
    // The tally's last line reads its amount through this word and not through a0, so it must
    // point at the same panel that draw() passes.
    psp_store_u32(0x08A62CB4, PANEL);
    // Each message id halfword holds the low 12 bits of its own address. The ids are therefore all
    // different, and a read from the wrong slot shows up as another text pointer.
    for (u32 a = 0x089B53A0; a < 0x089B5440; a += 2) psp_store_u16(a, a & 0xFFF);
    fake_fn(gt::data_block_entry_lookup::address, [this] {
      EXPECT_EQ(reg(R_A0), MESSAGES);
      reg(R_V0) = 0x0A000000 + reg(R_A1);
    });
    log_text_fn(ge::text_set_layer::address, "layer", {R_A1});
    log_ctx_fn(ge::ui_emit_2d_state::address, "2d", {});
    log_ctx_fn(ge::ge_texfilter_draw_by_kind::address, "filter", {R_A1});
    log_ctx_fn(ge::ui_text_box_draw_set64::address, "box", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_text_fn(ge::text_set_attr_302::address, "attr", {R_A1});
    log_text_fn(ge::text_set_attr_pair::address, "pair", {R_A1, R_A2});
    log_text_fn(ge::text_set_position::address, "at", {R_A1, R_A2});
    log_text_fn(ge::text_printf_layout_noxy::address, "noxy", {R_A1, R_A2});
    // Logs t0 and t1 even for texts that take no such arguments; expected lines then carry the
    // filler the last faked call left, 0xDEAD0000 plus the register number (8 for t0, 9 for t1).
    log_text_fn(ge::text_printf_layout::address, "layout", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_text_fn(ge::text_printf::address, "printf", {R_A1, R_A2, R_A3, R_T0});
    log_text_fn(ge::text_put_wide_at::address, "wide", {R_A1, R_A2, R_A3});
    log_ctx_fn(ge::ui_sprite_draw::address, "sprite", {R_A1, R_A2, R_A3});
    // Every label measures 2 columns: with factor 16 it starts 16 pixels left of its end, and
    // gets the t0, t1 its caller left (the message lookup's).
    fake_fn(ge::text_escaped_width::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      reg(R_V0) = 2;
    }, {regs(R_V0, R_T0, R_T1, R_T2, R_T3)});
    // Pushes its own line because its place matters: it must come after the time label and before
    // the time is printed.
    fake_fn(ge::timer_difference_seconds::address, [this] {
      EXPECT_EQ(reg(R_A0), PANEL);
      seen.push_back("seconds");
      reg(R_V0) = seconds;
    });
    // The tally's draw table: state k starts at step k from the far end of the chain.
    const u32 STEPS[] = {0x0887dc10, 0x0887db3c, 0x0887daf4, 0x0887daac,
                         0x0887da64, 0x0887da1c, 0x0887d9c4, 0x0887d974};
    for (u32 k = 0; k < 8; ++k) psp_store_u32(0x08931934 + 4 * k, STEPS[k]);
    // The two offset tables get different slopes, so the header's x tells which was copied and
    // which language was picked: language 3 gives -30 on the tally, language 6 gives 18 on the
    // transfer screen.
    for (u32 l = 0; l < 7; ++l) {
      psp_store_u16(0x089A89E4 + 2 * l, static_cast<u16>(-10 * static_cast<s32>(l)));
      psp_store_u16(0x089A8A00 + 2 * l, static_cast<u16>(3 * l));
    }
    // Each amount is 1000 plus its field offset, so a printed 1268 can only be the word at +268.
    for (u32 o = 268; o <= 288; o += 4) psp_store_u32(PANEL + o, 1000 + o);
    psp_store_u32(PANEL + 20, 77);
    psp_store_u32(GAME_STATE + 0x696E8, 5555);
  }
  u32 seconds = 0;
  // Sets the step, countdown and language, then returns the calls of one draw. The layer byte is
  // cleared first, so the 9 checked afterwards was written by this draw.
  std::vector<std::string> draw(u32 address, u16 state, u16 countdown = 3600, u32 language = 0) {
    seen.clear();
    psp_store_u16(PANEL + 164, state);
    psp_store_u16(PANEL + 170, countdown);
    psp_store_u32(WORK + 0xF7A574, language);
    psp_store_u8(MENU + 1332, 0);
    reg(R_A0) = PANEL;
    run(address);
    EXPECT_EQ(psp_load_u8(MENU + 1332), 9u);
    return seen;
  }
  // result_panels_draw runs for real over five empty boxes.
  const std::vector<std::string> HEAD = {"layer 0", "2d", "filter 0", "box 0 0 0 0 255", "box 0 0 0 0 255", "box 0 0 0 0 255",
                                         "box 0 0 0 0 255", "box 0 0 0 0 255", "attr 0", "pair 16 16"};
  static std::vector<std::string> join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  }
  // A label ends at x, so its text starts 16 to the left, narrowed to a signed halfword as a
  // coordinate.
  std::vector<std::string> label(u32 x, u32 y, u32 slot) {
    return {"layout " + s(static_cast<u32>(static_cast<s16>(x - 16))) + " " + s(y) + " " + msg(slot) + " " + s(0xDEAD0008) + " " +
            s(0xDEAD0009)};
  }
  // The label ends at 244 and its value starts there; t1 keeps the filler since the format takes
  // one number.
  std::vector<std::string> number(u32 y, u32 slot, u32 value) {
    return join({label(244, y, slot), {"layout 244 " + s(y) + " " + s(0x089A891C) + " " + s(value) + " " + s(0xDEAD0009)}});
  }
  // What every state draws last. With countdown 29 and offset -30, the seconds are 29 / 30 = 0,
  // the name label runs from 198 to 214 and the name starts at 214.
  std::vector<std::string> tail(u32 countdown, s32 title_offset, u32 heading, u32 last_slot, u32 last_value) {
    const u32 x = static_cast<u32>(244 + title_offset);
    return join({{"at 252 242", "noxy " + msg(0x53C6) + " " + s(static_cast<u32>(static_cast<s16>(countdown) / 30))},
                 label(x, 15, 0x53C8),
                 {"wide " + s(x) + " 15 " + s(GAME_STATE + 1184), "layout 232 48 " + s(0x089A8870) + " " + msg(heading) + " " + s(0xDEAD0009)},
                 label(244, 178, last_slot),
                 {"printf 244 178 " + s(0x089A891C) + " " + s(last_value)}});
  }
  // The prompt text takes no argument, so a2 is still the filler left by the message lookup.
  std::vector<std::string> prompt() {
    return {"sprite 28 240 51", "at 48 242", "noxy " + msg(0x5438) + " " + s(0xDEAD0006)};
  }
  // Attribute 5 applies to the mark alone; the return to 0 keeps the following lines in the normal
  // attribute.
  std::vector<std::string> mark(u32 y) {
    return {"attr 5", "layout 308 " + s(y) + " " + msg(0x5434) + " " + s(0xDEAD0008) + " " + s(0xDEAD0009), "attr 0"};
  }
};

TEST_F(TallyDrawTest, TallyStatesEnterTheChain) {
  seconds = 125;
  const std::vector<std::vector<std::string>> STEPS = {
      // From the far end: the countdown and header need no step of their own.
      join({label(244, 64, 0x5424), {"seconds", "layout 252 64 " + s(0x089A89F4) + " 2 5"}}),
      number(80, 0x5426, 1268),
      number(96, 0x5428, 1272),
      number(112, 0x542A, 1276),
      number(128, 0x542C, 1280),
      join({label(244, 144, 0x542E), {"layout 260 144 " + msg(0x5430) + " 1284 " + s(0xDEAD0009)}}),
      prompt(),
  };
  // State n expects parts n - 1 down to 0: state 3 draws the lines at 96 and 80, then the time,
  // then the tail. 125 seconds print as 2 and 5.
  for (u16 state = 0; state < 8; ++state) {
    SCOPED_TRACE(state);
    std::vector<std::vector<std::string>> parts = {HEAD};
    for (u32 k = state; k-- > 0;) parts.push_back(STEPS[k]);
    parts.push_back(tail(3600, 0, 0x5422, 0x5432, 77));
    EXPECT_EQ(draw(ge::tally_screen_draw::address, state), join(parts));
  }
}

TEST_F(TallyDrawTest, TallyCompletePageAndBestMarks) {
  seconds = static_cast<u32>(-61);  // -1 minute, -1 second
  struct Case { u16 state; u32 marks; };
  // 0xFFFF sign-extends to 0xFFFFFFFF and is compared unsigned, so it is not below 8 and draws the
  // complete page. State 7 jumps to the prompt, past the test of bit 2, so it lacks the total's
  // mark even with marks 3; bit 1 is tested at the time line and still shows.
  for (const Case& c : {Case{8, 0}, Case{8, 3}, Case{0xFFFF, 2}, Case{9, 1}, Case{7, 3}}) {
    SCOPED_TRACE(c.state * 10 + c.marks);
    psp_store_u32(PANEL + 292, c.marks);
    std::vector<std::vector<std::string>> parts = {HEAD};
    if (c.state != 7 && (c.marks & 2)) parts.push_back(mark(178));  // only the complete page
    parts.push_back(prompt());
    parts.push_back(join({label(244, 144, 0x542E), {"layout 260 144 " + msg(0x5430) + " 1284 " + s(0xDEAD0009)}}));
    parts.push_back(number(128, 0x542C, 1280));
    parts.push_back(number(112, 0x542A, 1276));
    parts.push_back(number(96, 0x5428, 1272));
    parts.push_back(number(80, 0x5426, 1268));
    parts.push_back(join({label(244, 64, 0x5424), {"seconds", "layout 252 64 " + s(0x089A89F4) + " -1 -1"}}));
    if (c.marks & 1) parts.push_back(mark(64));
    parts.push_back(tail(29, -30, 0x5422, 0x5432, 77));
    EXPECT_EQ(draw(ge::tally_screen_draw::address, c.state, 29, 3), join(parts));
  }
}

TEST_F(TallyDrawTest, TransferStates) {
  struct Case { u16 state; u32 steps; };
  // States 0, 1 and 2 enter at their own step; 3, 4 and 0xFFFF match none of them and fall through
  // from the prompt.
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 3}, Case{0xFFFF, 3}}) {
    SCOPED_TRACE(c.state);
    std::vector<std::vector<std::string>> parts = {HEAD};
    if (c.steps >= 3) parts.push_back(prompt());
    if (c.steps >= 2) parts.push_back(number(96, 0x543C, 77));
    if (c.steps >= 1) parts.push_back(number(80, 0x543A, 1288));
    parts.push_back(tail(3599, 18, 0x543E, 0x5418, 5555));
    EXPECT_EQ(draw(ge::transfer_screen_draw::address, c.state, 3599, 6), join(parts));
  }
  // The shown amount and the total are read from the record the draw is given.
  psp_store_u32(0x08A62CB4, 0x08A10000);
  // State 2 begins with the amount left, so the entry after the head is its label and the next one
  // its value.
  const std::vector<std::string> got = draw(ge::transfer_screen_draw::address, 2, 60, 1);
  EXPECT_EQ(got[HEAD.size() + 1], "layout 244 96 " + s(0x089A891C) + " 77 " + s(0xDEAD0009));
}

}  // namespace
