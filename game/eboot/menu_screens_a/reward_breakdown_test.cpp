// The reward breakdown page: the amount its set-up works out, the update's steps frame by frame
// and the drawing chain entered by the page's state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_call_log.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace ge = game::eboot;
namespace gt = game::game_task;

// Drives the page's set-up, update and draw routines in guest memory, with many of the routines
// they call replaced by fakes that check arguments and record what happened. BreakdownTest builds
// the linked records the page reads and collects sounds, payments and button reads in events;
// BreakdownDrawTest adds message ids, layout tables and a log of drawing calls. The update test
// walks one page from step 0 to its close, and the draw tests enter at chosen steps. The fakes
// look at the fixture's fields when called, so a test can change mode or doubled between runs.
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 PAGE = 0x08A70000;
constexpr u32 QUEST = 0x08A80000;
constexpr u32 LINKED = 0x08A82000;
constexpr u32 SOUND = 0x08A40000;
constexpr u32 WORK = 0x08C00000;
constexpr u32 PLAYERS = 0x08A30000;
constexpr u32 PLAYER = 0x08A38000;
constexpr u32 MENU = 0x08A60000;
constexpr u32 TEXT = 0x08A50000;
constexpr u32 MESSAGES = 0x08A20000;

std::string s(u32 v) { return std::to_string(static_cast<s32>(v)); }

class BreakdownTest : public MenuLogTest {
 protected:
  // handle is raised before it is returned, so the first sound gets 0x7001. The update test
  // expects the fifth one, 0x7005 = 28677, to be the sound that is stopped.
  u32 mode = 1, doubled = 0, flag = 1, handle = 0x7000;
  std::vector<std::string> events;

  void SetUp() override {
    MenuLogTest::SetUp();
    context = MENU;
    text_system = TEXT;
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x08A62C7C, QUEST);
    psp_store_u32(0x08A62D8C, SOUND);
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x09A4F0C4, PLAYERS);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x08A631A8, TEXT);
    psp_store_u32(0x09A44C5C, MESSAGES);
    psp_store_u32(0x09A0B544, 0x08A10000);
    psp_store_u8(GAME_STATE + 40, 1);
    psp_store_u32(QUEST + 20, 300);    // the base
    // The bonus is one pointer further away than the base: QUEST + 104 leads to LINKED, and the
    // word at LINKED + 4 is the bonus.
    psp_store_u32(QUEST + 104, LINKED);
    psp_store_u32(LINKED + 4, 25);     // the bonus
    fake_fn(ge::record_mode46_check::address, [this] {
      EXPECT_EQ(reg(R_A0), QUEST);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = mode;
    });
    fake_fn(ge::player_table_get::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], PLAYERS);
      EXPECT_EQ(guest_regs.r[R_A1], 1u);
      guest_regs.r[R_V0] = PLAYER;
    });
    fake_fn(ge::player_save_list_contains::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      EXPECT_EQ(reg(R_A1), 49u);
      reg(R_V0) = doubled;
    });
    // The network play test runs for real on the session byte.
    fake_fn(ge::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      // The request's last argument travels on the stack, so the word at SP is checked too.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      events.push_back("sound " + s(reg(R_A2)));
      reg(R_V0) = ++handle;
    });
    fake_fn(ge::voice_call_if_nonzero::address, [this] { events.push_back("stop " + s(reg(R_A1))); });
    fake_fn(ge::balance_add_clamped::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      events.push_back("pay " + s(reg(R_A1)));
    });
    // The fake hands back the pad word at 0x08A62C6C, so a test presses a button by writing there.
    // The count step of the update reads that word directly and leaves no buttons event.
    fake_fn(ge::buttons_unless_blocked::address, [this] {
      events.push_back("buttons");
      reg(R_V0) = psp_load_u32(0x08A62C6C);
    });
  }
  // Bit 0 of the work area word turns network play on. The session byte matters in that case
  // alone: 1 lets the bonus through, while the tested values 0 and 2 hold it back.
  void network(bool on, u8 session_flag) {
    psp_store_u32(WORK + 0xF7A57C, on ? 1 : 0);
    psp_store_u8(0x08A10000 + 4822, session_flag);
  }
  s32 half(u32 offset) { return static_cast<s16>(psp_load_u16(PAGE + offset)); }
  u32 update() {
    reg(R_A0) = PAGE;
    run(ge::reward_breakdown_update::address);
    return reg(R_V0);
  }
};

TEST_F(BreakdownTest, AmountToPay) {
  struct Case { u32 mode, doubled; bool network; u8 flag; u32 amount; };
  // The last two rows answer 0 and 0xFFFFFFFF for the mode, so a check for non-zero in place of
  // exactly 1 would be caught.
  const Case CASES[] = {
      {1, 0, false, 0, 300 + 50},   // base + 2 x bonus
      {1, 7, false, 0, 600 + 50},   // doubled base
      {1, 0, true, 1, 350},         // network play with the session flag
      {1, 0, true, 2, 300},         // without it: the base only
      {0, 1, false, 0, 0},
      {0xFFFFFFFF, 1, false, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.amount + c.mode);
    mode = c.mode;
    doubled = c.doubled;
    network(c.network, c.flag);
    // The halfwords from 160 to 178 start as 0x7777, which tells a field the set-up writes from
    // one it leaves: 172 must still hold the filler afterwards. The amount starts non-zero because
    // two cases expect a stored 0.
    for (u32 o = 160; o < 180; o += 2) psp_store_u16(PAGE + o, 0x7777);
    psp_store_u32(PAGE + 20, 0x12345678);
    reg(R_A0) = PAGE;
    run(ge::reward_breakdown_init::address);
    EXPECT_EQ(psp_load_u32(PAGE + 20), c.amount);
    EXPECT_EQ(half(164), 0);
    EXPECT_EQ(half(166), 0);
    EXPECT_EQ(half(168), 10);
    EXPECT_EQ(half(170), 3600);
    EXPECT_EQ(half(172), 0x7777);
  }
}

TEST_F(BreakdownTest, UpdateRevealsCountsAndCloses) {
  const u32 STEPS[] = {0x08876778, 0x088767d8, 0x08876838, 0x08876898, 0x088768f8, 0x0887692c, 0x08876a38};
  // The update jumps through this table in guest memory, so the step addresses must be in place
  // before the first call.
  for (u32 k = 0; k < 7; ++k) psp_store_u32(0x089317C4 + 4 * k, STEPS[k]);
  psp_store_u16(PAGE + 164, 0);
  psp_store_u16(PAGE + 168, 10);
  psp_store_u16(PAGE + 170, 3600);
  psp_store_u16(PAGE + 174, 1);
  psp_store_u32(PAGE + 20, 2);
  const char* SOUNDS[] = {"sound 16", "sound 17", "sound 17", "sound 19"};
  for (u32 state = 0; state < 5; ++state) {
    SCOPED_TRACE(state);
    events.clear();
    // The delay starts at 10 and is lowered before it is tested: ten calls bring it to 0, and the
    // eleventh makes it -1, moves to the next step and sets the delay back to 10.
    for (u32 f = 1; f <= 10; ++f) ASSERT_EQ(update(), 0u);
    EXPECT_EQ(half(164), static_cast<s32>(state));
    EXPECT_EQ(update(), 0u);  // the 11th frame moves on
    EXPECT_EQ(half(164), static_cast<s32>(state + 1));
    EXPECT_EQ(half(168), 10);
    EXPECT_EQ(events, state < 4 ? std::vector<std::string>{SOUNDS[state]} : std::vector<std::string>{});
  }
  EXPECT_EQ(half(174), 0);  // the silent step clears the counting flag
  events.clear();
  // An amount of 2 takes three calls: two pay 1 each, and the third finds 0 left, stops the
  // looping sound, plays 25 and moves to step 6.
  EXPECT_EQ(update(), 0u);
  EXPECT_EQ(update(), 0u);
  EXPECT_EQ(update(), 0u);
  EXPECT_EQ(psp_load_u32(PAGE + 20), 0u);
  EXPECT_EQ(half(164), 6);
  EXPECT_EQ(events, (std::vector<std::string>{"sound 8", "pay 1", "pay 1", "stop 28677", "sound 25"}));
  events.clear();
  EXPECT_EQ(update(), 0u);
  psp_store_u32(0x08A62C6C, 0x4000);
  EXPECT_EQ(update(), 1u);
  EXPECT_EQ(events, (std::vector<std::string>{"buttons", "buttons", "sound 19"}));
  // Five steps of 11 calls, three counting calls and two in the confirm step make 60, so the
  // countdown stands at 3540.
  EXPECT_EQ(half(170), 3600 - 5 * 11 - 3 - 2);
  // Confirm held during the count pays the rest at once; the countdown out closes at once.
  events.clear();
  psp_store_u16(PAGE + 164, 5);
  psp_store_u16(PAGE + 174, 0);
  psp_store_u32(PAGE + 20, 9000);
  EXPECT_EQ(update(), 0u);
  EXPECT_EQ(psp_load_u32(PAGE + 20), 0u);
  psp_store_u16(PAGE + 164, 6);
  // The tick takes the countdown from 1 to 0 before the step runs. Cross is still set in the pad
  // word, but the missing buttons event shows that the countdown closed the page.
  psp_store_u16(PAGE + 170, 1);
  EXPECT_EQ(update(), 1u);
  EXPECT_EQ(events, (std::vector<std::string>{"sound 8", "pay 9000", "sound 19"}));
  // States 7 and above, or negative, do nothing.
  for (u16 state : {u16{7}, u16{0xFFFF}}) {
    events.clear();
    psp_store_u16(PAGE + 164, state);
    // A delay of 0 would turn into -1 if a step ran, so reading 0 back shows that none did. 0xFFFF
    // is -1 as a signed halfword and must be refused just like 7.
    psp_store_u16(PAGE + 168, 0);
    EXPECT_EQ(update(), 0u);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(half(168), 0);
  }
}

class BreakdownDrawTest : public BreakdownTest {
 protected:
  void SetUp() override {
    BreakdownTest::SetUp();
    // Each message id halfword holds the low 12 bits of its own address, so a looked-up text names
    // its slot: the id at 0x089B53B8 is 0x3B8 and its text is 0x0A0003B8.
    for (u32 a = 0x089B53A0; a < 0x089B5440; a += 2) psp_store_u16(a, a & 0xFFF);
    fake_fn(gt::data_block_entry_lookup::address, [this] { reg(R_V0) = 0x0A000000 + reg(R_A1); });
    // The shared drawing routines are faked by their callees: every text measures 0 columns.
    fake_fn(ge::text_escaped_width::address, [this] { reg(R_V0) = 0; }, {regs(R_V0, R_T0, R_T1, R_T2, R_T3)});
    log_text_fn(ge::text_set_layer::address, "layer", {R_A1});
    log_ctx_fn(ge::ui_emit_2d_state::address, "2d", {});
    log_ctx_fn(ge::ge_texfilter_draw_by_kind::address, "filter", {R_A1});
    log_ctx_fn(ge::ui_text_box_draw_set64::address, "box", {});
    log_text_fn(ge::text_set_attr_302::address, "attr", {R_A1});
    log_text_fn(ge::text_set_attr_pair::address, "pair", {R_A1, R_A2});
    log_text_fn(ge::text_set_position::address, "at", {R_A1, R_A2});
    log_text_fn(ge::text_printf_layout_noxy::address, "noxy", {R_A1, R_A2});
    log_text_fn(ge::text_printf_layout::address, "layout", {R_A1, R_A2, R_A3});
    log_text_fn(ge::text_printf::address, "printf", {R_A1, R_A2, R_A3, R_T0});
    log_text_fn(ge::text_put_wide_at::address, "wide", {R_A1, R_A2, R_A3});
    log_ctx_fn(ge::ui_sprite_draw::address, "sprite", {R_A1, R_A2, R_A3});
    log_fn(ge::sprintf::address, "sprintf", {R_A1});
    log_fn(ge::indexed_table_ptr_or_overlay_call::address, "title", {R_A0, R_A1}, 0x0C000000);
    // The table runs opposite to the drawing chain: state 0 enters at the countdown, near the end,
    // and states 5 and 6 at the prompt, so a later state draws more rows.
    const u32 STEPS[] = {0x08876e70, 0x08876ddc, 0x08876d18, 0x08876c3c, 0x08876bdc, 0x08876b78, 0x08876b78};
    for (u32 k = 0; k < 7; ++k) psp_store_u32(0x089317E0 + 4 * k, STEPS[k]);
    for (u32 l = 0; l < 7; ++l) {
      psp_store_u16(0x089A87E8 + 2 * l, static_cast<u16>(l));        // prompt offsets
      psp_store_u16(0x089A87F8 + 2 * l, static_cast<u16>(100 * l));  // name offsets
    }
    psp_store_u16(0x089A87E0, 72);
    psp_store_u16(0x089A87E2, 80);
    psp_store_u16(0x089A87E4, 96);
    psp_store_u16(0x089A87E6, 112);
    psp_store_u32(GAME_STATE + 0x696F0, 4444);
    psp_store_u32(PAGE + 20, 123);
    // Language 3 selects the offsets 3 and 300: the prompt's sprite lands at 28 + 3 = 31, its text
    // at 48 + 3 = 51 and the name at 244 + 300 = 544.
    psp_store_u32(WORK + 0xF7A574, 3);
  }
  std::vector<std::string> draw(u16 state) {
    seen.clear();
    psp_store_u16(PAGE + 164, state);
    // The page divides this by 30, which gives the 120 in the expected tail.
    psp_store_u16(PAGE + 170, 3600);
    psp_store_u8(MENU + MENU_CONTEXT_DRAW_LAYER, 2);
    reg(R_A0) = PAGE;
    run(ge::reward_breakdown_draw::address);
    EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 9u);  // the notices' layer
    return seen;
  }
  static std::string msg(u32 slot) { return s(0x0A000000 + (slot & 0xFFF)); }
  static std::string label(u32 x, u32 y, u32 slot) { return "layout " + s(x) + " " + s(y) + " " + msg(slot); }
};

TEST_F(BreakdownDrawTest, ChainFromEachState) {
  const std::vector<std::string> HEAD = {"layer 0", "2d", "filter 0", "box", "box", "box", "box", "box", "attr 0", "pair 16 16"};
  // The prompt's format gets no argument, so the 0xDEAD0006 in its log line is what an earlier
  // call left in A2.
  const std::vector<std::vector<std::string>> STEPS = {
      {"sprite 31 240 51", "at 51 242", "noxy " + msg(0x53B8) + " " + s(0xDEAD0006)},             // prompt, offset 3
      {label(244, 112, 0x53BA), "printf 244 112 " + msg(0x541A) + " 123"},                         // total
      {label(244, 96, 0x53BE), "printf 244 96 " + msg(0x541E) + " 25"},                            // bonus
      {label(244, 80, 0x53C0), "printf 244 80 " + msg(0x541A) + " 300"},                           // base
      {"sprintf " + msg(0x53C2), "title " + s(QUEST) + " 0"},                                      // titles
  };
  const std::vector<std::string> TAIL = {
      "at 252 242", "noxy " + msg(0x53C6) + " 120", label(544, 15, 0x53C8), "wide 544 15 " + s(GAME_STATE + 1184),
      label(244, 178, 0x53CA), "printf 244 178 " + msg(0x541A) + " 4444"};
  // The titles are centred lines: "layout 240 ..." for each.
  const std::vector<std::string> TITLE_LINES = {"layout 240 48 " + s(0x089A8870), "layout 240 72 " + s(0x089A8870)};
  for (u16 state : {u16{0}, u16{1}, u16{4}, u16{5}, u16{6}, u16{7}, u16{0xFFFF}}) {
    SCOPED_TRACE(state);
    // State 1 gives index 4 and draws just the titles, state 4 gives 1 and skips the prompt, and
    // state 0 gives 5, past the last part. 7 and 0xFFFF fail the unsigned range test and run the
    // chain from its beginning.
    const u32 first = state >= 5 ? 0 : 5 - state;  // the chain's first step
    std::vector<std::string> expected = HEAD;
    for (u32 k = first; k < 5; ++k) {
      for (const std::string& l : STEPS[k]) {
        expected.push_back(l);
        // The centring routine runs for real on top of its faked callees, so its line appears
        // right after the sprintf or title call whose text it draws.
        if (l.rfind("sprintf", 0) == 0) expected.push_back(TITLE_LINES[0]);
        if (l.rfind("title", 0) == 0) expected.push_back(TITLE_LINES[1]);
      }
    }
    expected.insert(expected.end(), TAIL.begin(), TAIL.end());
    EXPECT_EQ(draw(state), expected);
  }
}

TEST_F(BreakdownDrawTest, RowsWorkedOutEachFrame) {
  mode = 0;
  std::vector<std::string> got = draw(7);
  // The head takes ten entries, the prompt three and the total two, so 16 is the bonus amount, 18
  // the base amount and 19 the title's sprintf.
  EXPECT_EQ(got[16], "printf 244 96 " + msg(0x541E) + " 0");   // no bonus
  EXPECT_EQ(got[18], "printf 244 80 " + msg(0x541A) + " 0");   // no base
  EXPECT_EQ(got[19], "sprintf " + msg(0x53C4));
  mode = 1;
  doubled = 1;
  // The session byte holds back the bonus alone; the doubled base, 2 x 300 = 600, stays.
  network(true, 0);
  got = draw(7);
  EXPECT_EQ(got[16], "printf 244 96 " + msg(0x541E) + " 0");   // the session flag says no
  EXPECT_EQ(got[18], "printf 244 80 " + msg(0x541A) + " 600");
  network(true, 1);
  got = draw(7);
  EXPECT_EQ(got[16], "printf 244 96 " + msg(0x541E) + " 25");
}

}  // namespace
