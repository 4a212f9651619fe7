/*
 * Runs the page view's draw routines as guest code and checks which drawing calls they make, with
 * which arguments and in which order. A test writes element, node and task-state fields into guest
 * memory, calls one routine through run(), and compares the text log filled by the replaced
 * drawing functions. Values the routines write back, such as thumb positions, the hovered element
 * and request bytes, are read from guest memory afterwards. Memory keeps its contents between the
 * runs of one test, so later steps build on earlier ones and their order matters. A second fixture
 * extends the first with what the pointer's hit test needs.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_page_ui_state.h"
#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace dl = game::download_task;

namespace {

constexpr u32 NODE = 0x08A00000;
constexpr u32 UI = 0x08A01000;
// The fixed spacing lets a fake turn a record pointer back into its index with (a0 - ELEMS) /
// 0x100. Text buffers at 0x08A30000 share memory with records 512 and up, so a test that uses such
// a buffer must keep to smaller indexes.
constexpr u32 ELEMS = 0x08A10000;  // element i at ELEMS + 0x100 * i

u32 elem(u32 i) { return ELEMS + 0x100 * i; }
// The cast drops the fraction towards zero, so the log compares whole pixels: 101.0 and 101.9 both
// read 101. A negative length keeps its sign.
std::string f(f32 x) { return std::to_string(static_cast<int>(x)); }

}  // namespace

// Fixture for the draw routines: one process node, one page UI record and a sparse element table,
// with the drawing functions replaced by fakes that append to the log.
class PageDrawsTest : public GuestTest {
 protected:
  // Holds the calls in the order they were made, so comparing the whole vector also catches a
  // missing, extra or misplaced call.
  std::vector<std::string> log;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
    // The task state is reached through a pointer word, as ts() does in page_processes.cpp, so the
    // pointers must be in place before a draw routine runs.
    psp_store_u32(DL_SCREEN_STATE_PTR, DL_TASK_STATE);
    psp_store_u32(DL_PAGE_UI_PTR, UI);
    // The fake checks that the node itself is handed over but unlinks nothing, which lets a test
    // use the same NODE again after an ended state.
    fake_fn(dl::dl_proc_remove::address, [this] {
      EXPECT_EQ(reg(R_A0), NODE);
      log.push_back("remove");
    });
    fake_fn(dl::dl_elem_draw_back::address, [this] { log.push_back("back " + std::to_string((reg(R_A0) - ELEMS) / 0x100)); });
    fake_fn(dl::dl_elem_draw::address, [this] { log.push_back("draw " + std::to_string((reg(R_A0) - ELEMS) / 0x100)); });
    // Here f14 and f15 are the right and bottom edges, not a size: an element 50 wide that starts
    // at 100 on the screen is expected to end at 148. The colour in a0 is logged in decimal, so
    // expectations convert their hex values with to_string.
    fake_fn(dl::dl_clip_rect_to_screen::address, [this] {
      log.push_back("fill " + std::to_string(reg(R_A0)) + " " + f(guest_regs.f[12]) + " " + f(guest_regs.f[13]) + " " +
                    f(guest_regs.f[14]) + " " + f(guest_regs.f[15]));
    });
    fake_fn(dl::dl_elem_draw_focus::address, [this] { log.push_back("focus " + std::to_string(reg(R_A0))); });
    fake_fn(dl::dl_text_state_reset_thunk::address, [this] { log.push_back("text reset"); });
    // Unlike the fill, a part takes its width and height in f14 and f15.
    fake_fn(dl::dl_draw_ui_part::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("part " + std::to_string(reg(R_A0)) + " " + f(guest_regs.f[12]) + " " + f(guest_regs.f[13]) + " " +
                    f(guest_regs.f[14]) + " " + f(guest_regs.f[15]));
    });
  }
  // An element's state goes into its UPDATE_ON byte, while node() writes a process's state into
  // the STATE byte. Indexes that are never passed here have no table entry, and several tests rely
  // on such gaps.
  void element(u32 i, u32 state = 1) {
    psp_store_u32(DL_ELEM_TABLE + 4 * i, elem(i));
    psp_store_u8(elem(i) + DL_PROC_NODE_UPDATE_ON, state);
  }
  // Leaves width, height and the remaining fields as they were, but a call without coordinates
  // moves the node back to 0, 0.
  void node(u32 state, f32 x = 0.0f, f32 y = 0.0f) {
    psp_store_u8(NODE + DL_PROC_NODE_STATE, state);
    psp_store_float(NODE + DL_PROC_NODE_X, x);
    psp_store_float(NODE + DL_PROC_NODE_Y, y);
  }
  // Clearing the log first makes an expectation cover exactly one call. The a0 register is loaded
  // again for each run because the previous call may have changed it.
  void run(u32 address) {
    log.clear();
    reg(R_A0) = NODE;
    call(address);
  }
};

// The two walks treat a gap differently. Backgrounds go from high index to low and skip empty
// entries, while the front pass goes up from 1 and stops at the first empty one. With 5 missing, 6
// and 758 get a background but no front drawing.
TEST_F(PageDrawsTest, ElementPassBackThenFront) {
  for (const u32 i : {1u, 2u, 3u, 4u, 6u, 758u}) element(i);
  // A nonzero start value is needed to show that a drawing pass sets the budget to 0.
  psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_DRAW_BUDGET, 77);
  node(2);  // any state but 0 and 99 draws
  run(dl::dl_elem_pass_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"back 758", "back 6", "back 4", "back 3", "back 2", "back 1", "draw 1",
                                           "draw 2", "draw 3", "draw 4", "focus 0", "text reset"}));
  EXPECT_EQ(psp_load_u32(DL_TASK_STATE + DL_TASK_STATE_DRAW_BUDGET), 0u);
  // entry 1 empty: the backgrounds still, no front pass
  psp_store_u32(DL_ELEM_TABLE + 4, 0);
  run(dl::dl_elem_pass_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"back 758", "back 6", "back 4", "back 3", "back 2", "focus 0", "text reset"}));
  // The entry exists again but has state 0. Seven calls are the five backgrounds of 758, 6, 4, 3
  // and 2, then the focus and the text reset, so element 1 gets neither a background nor a front
  // drawing.
  element(1, 0);  // an entry of state 0 ends the front pass too
  run(dl::dl_elem_pass_draw::address);
  EXPECT_EQ(log.size(), 7u);
}

// The fill is placed on the screen by subtracting the scroll and is slightly smaller than the
// element. Left is 110 - 10 + 1 = 101 and top is 70 + 10 + 1 = 81. Right is 100 + 50 - 2 = 148 and
// bottom is 80 + 20 - 1 = 99.
TEST_F(PageDrawsTest, FocusedElementIsFilled) {
  element(1);
  element(2);
  psp_store_float(elem(2) + DL_PROC_NODE_X, 110.0f);
  psp_store_float(elem(2) + DL_PROC_NODE_Y, 70.0f);
  psp_store_float(elem(2) + DL_PROC_NODE_WIDTH, 50.0f);
  psp_store_float(elem(2) + DL_PROC_NODE_HEIGHT, 20.0f);
  psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_SCROLL_X, 10);
  // The scroll is read as signed: subtracting -10 moves the element down from 70 to 80.
  psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_SCROLL_Y, 0xFFFFFFF6);  // -10
  psp_store_u32(UI + DL_PAGE_UI_STATE_FOCUS, 2);
  node(1);
  run(dl::dl_elem_pass_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"back 2", "back 1", "draw 1", "draw 2",
                                           "fill " + std::to_string(0x400000FFu) + " 101 81 148 99", "focus 2",
                                           "text reset"}));
  // Six calls instead of seven: a focus past the last packed entry leads to no fill.
  psp_store_u32(UI + DL_PAGE_UI_STATE_FOCUS, 5);  // beyond the packed entries
  run(dl::dl_elem_pass_draw::address);
  EXPECT_EQ(log.size(), 6u);
}

// A picture is marked through its RANDOM_TURN halfword when its kind is 13, its state is 5, its
// PERIOD byte is set and the hover index names it. The first case meets all four conditions and
// the others break one each. Entry 1 is empty here, so no front pass runs and the mark cannot
// depend on one.
TEST_F(PageDrawsTest, PictureUnderThePointerIsMarked) {
  const struct {
    u32 kind, state, shown, hover, marked;
  } CASES[] = {{13, 5, 1, 3, 1}, {13, 5, 0, 3, 0}, {13, 1, 1, 3, 0}, {12, 5, 1, 3, 0}, {13, 5, 1, 0, 0},
               {13, 5, 1, 900, 0}};
  for (const auto& c : CASES) {
    element(3, c.state);
    psp_store_u8(elem(3) + DL_PROC_NODE_KIND, c.kind);
    psp_store_u8(elem(3) + DL_PROC_NODE_PERIOD, c.shown);
    // Cleared in each round, or the 1 written in the first case would still be there for the cases
    // that expect 0.
    psp_store_u16(elem(3) + DL_PROC_NODE_RANDOM_TURN, 0);
    // Index 900 has no element in this test, so a hover value that matches nothing must leave
    // element 3 unmarked.
    psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_HOVER_ELEMENT, c.hover);
    node(1);
    run(dl::dl_elem_pass_draw::address);
    EXPECT_EQ(psp_load_u16(elem(3) + DL_PROC_NODE_RANDOM_TURN), c.marked);
  }
}

TEST_F(PageDrawsTest, ElementPassEndsOrRests) {
  // This element would be drawn by a running pass, so a log without it shows that states 99 and 0
  // return before the walk.
  element(1);
  node(99);
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_REMOVED_NODES, 9);
  run(dl::dl_elem_pass_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"remove"}));
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_REMOVED_NODES), 10u);
  node(0);
  // A resting pass must leave the budget alone, whereas a drawing pass sets it to 0; the 5 tells
  // the two apart.
  psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_DRAW_BUDGET, 5);
  run(dl::dl_elem_pass_draw::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(DL_TASK_STATE + DL_TASK_STATE_DRAW_BUDGET), 5u);
}

// Covers the six other draw routines; the element pass has the same check in the test above.
TEST_F(PageDrawsTest, EveryDrawRemovesItsEndedNodeAndCountsIt) {
  for (const u32 address : std::vector<u32>{dl::dl_status_bar_draw::address, dl::dl_option_box_draw::address,
                                            dl::dl_text_entry_draw::address, dl::dl_pointer_draw::address,
                                            dl::dl_vscroll_draw::address, dl::dl_hscroll_draw::address}) {
    SCOPED_TRACE(address);
    node(99);
    // Set back to 9 for each routine, so that 10 afterwards means exactly one removal was counted
    // for it.
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_REMOVED_NODES, 9);
    run(address);
    EXPECT_EQ(log, (std::vector<std::string>{"remove"}));
    EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_REMOVED_NODES), 10u);
  }
}

// The thumb top is the top margin, plus 16 for the upper button, plus scroll * track / content
// height. The track is the bar's length less two buttons of 16: 236 - 32 = 204 with the status
// bar, 272 - 32 = 240 without it.
TEST_F(PageDrawsTest, VerticalBar) {
  // Bit 0x2 turns the scroll bars on and bit 0x4 the status bar. With both set the bar is 236 long
  // and its lower button sits at 236 - 16 = 220.
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_VIEW_FLAGS, 0x6);
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_MARGIN_TOP, 4);
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_VBAR_NEEDED, 1);
  psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_CONTENT_HEIGHT, 1000);
  psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_SCROLL_Y, 500);
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_VTHUMB_LENGTH, 48);
  node(1, 464.0f, 4.0f);
  run(dl::dl_vscroll_draw::address);
  // 4 + 16 + 500 * 204 / 1000 = 122
  EXPECT_EQ(log, (std::vector<std::string>{"part 10 464 4 16 16", "part 18 464 20 16 236", "part 19 464 122 16 48",
                                           "part 11 464 220 16 16"}));
  // The computed position is also stored in the task state, not just drawn.
  EXPECT_EQ(psp_load_u16(DL_TASK_STATE + DL_TASK_STATE_VTHUMB_TOP), 122u);
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_VIEW_FLAGS, 0x2);  // full height: track 240
  // Scrolled by the whole content height, the thumb lands at 4 + 16 + 1000 * 240 / 1000 = 260.
  // Node state 2 swaps the upper button's part 10 for 14.
  psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_SCROLL_Y, 1000);
  node(2, 464.0f, 4.0f);
  run(dl::dl_vscroll_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"part 14 464 4 16 16", "part 18 464 20 16 272", "part 19 464 260 16 48",
                                           "part 11 464 256 16 16"}));
  // When the bar is not needed only the thumb, part 19, is left out; the buttons and the track are
  // still drawn. State 3 swaps the lower button's part 11 for 15.
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_VBAR_NEEDED, 0);
  node(3, 464.0f, 4.0f);
  run(dl::dl_vscroll_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"part 10 464 4 16 16", "part 18 464 20 16 272", "part 15 464 256 16 16"}));
}

// Same scheme as the vertical bar, with a track of 464 - 32 = 432. The scroll contributes 100 *
// 432 / 864 = 50 to the thumb's left edge.
TEST_F(PageDrawsTest, HorizontalBar) {
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_VIEW_FLAGS, 0x6);
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_MARGIN_RIGHT, 2);
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_MARGIN_LEFT, 30);  // not used for the thumb
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_HBAR_NEEDED, 1);
  psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_CONTENT_WIDTH, 864);
  psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_SCROLL_X, 100);
  // The halfword 0xFFF0 is -16 when sign-extended, which is why part 21 is expected with a width
  // of -16; read unsigned it would be 65520.
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_HTHUMB_LENGTH, 0xFFF0);  // read signed
  node(3, 0.0f, 236.0f);
  run(dl::dl_hscroll_draw::address);
  // 2 + 16 + 100 * 432 / 864 = 68
  EXPECT_EQ(log, (std::vector<std::string>{"part 12 0 236 16 16", "part 20 16 236 464 16", "part 21 68 236 -16 16",
                                           "part 17 448 236 16 16"}));
  EXPECT_EQ(psp_load_u16(DL_TASK_STATE + DL_TASK_STATE_HTHUMB_LEFT), 68u);
  // State 2 changes the left button from part 12 to 16, as state 3 changed the right one from 13
  // to 17 above.
  node(2, 0.0f, 236.0f);
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_HBAR_NEEDED, 0);
  run(dl::dl_hscroll_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"part 16 0 236 16 16", "part 20 16 236 464 16", "part 13 448 236 16 16"}));
}

TEST_F(PageDrawsTest, BarsEndRestOrAreOff) {
  for (const u32 address : std::vector<u32>{dl::dl_vscroll_draw::address, dl::dl_hscroll_draw::address}) {
    // Set again in each round because the first routine's round ends with the scroll bars switched
    // off.
    psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_VIEW_FLAGS, 0x6);
    node(99);
    run(address);
    EXPECT_EQ(log, (std::vector<std::string>{"remove"}));
    node(0);
    run(address);
    EXPECT_TRUE(log.empty());
    psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_VIEW_FLAGS, 0x4);  // no scroll bars
    // Both bars are marked as needed, so the missing thumb can only come from the view flags.
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_VBAR_NEEDED, 1);
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_HBAR_NEEDED, 1);
    // The 7 must survive: a bar that is switched off neither draws nor updates its stored thumb
    // position.
    psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_VTHUMB_TOP, 7);
    psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_HTHUMB_LEFT, 7);
    node(1);
    run(address);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(psp_load_u16(DL_TASK_STATE + DL_TASK_STATE_VTHUMB_TOP), 7u);
    EXPECT_EQ(psp_load_u16(DL_TASK_STATE + DL_TASK_STATE_HTHUMB_LEFT), 7u);
  }
}

// The bar shows the string that element 0's target points to, drawn at the node's own position
// over a panel stretched to the node's size.
TEST_F(PageDrawsTest, StatusBar) {
  fake_fn(dl::dl_draw_text_line::address, [this] {
    log.push_back("text " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) +
                  " " + std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)) + " " + f(guest_regs.f[12]) + " " +
                  f(guest_regs.f[13]));
  });
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_VIEW_FLAGS, 0x6);
  element(0);
  psp_store_u32(elem(0) + DL_PROC_NODE_TARGET, 0x08A30000);
  node(1, 6.0f, 254.0f);
  psp_store_float(NODE + DL_PROC_NODE_WIDTH, 466.0f);
  psp_store_float(NODE + DL_PROC_NODE_HEIGHT, 20.0f);
  run(dl::dl_status_bar_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"part 6 6 254 466 20",
                                           "text 14 4278190081 0 20 " + std::to_string(0x08A30000) + " 6 254",
                                           "text reset"}));
  // Two changes at once: the dialog suppresses the text reset, and the zero target suppresses the
  // text line, which leaves the panel.
  psp_store_u8(UI + DL_PAGE_UI_STATE_DIALOG, 2);  // a dialog keeps the text state
  psp_store_u32(elem(0) + DL_PROC_NODE_TARGET, 0);
  run(dl::dl_status_bar_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"part 6 6 254 466 20"}));
  // The dialog is cleared again, so here it is the text entry request that holds back the text
  // reset.
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_TEXT_ENTRY_REQUEST, 1);  // a text entry: the panel only
  psp_store_u8(UI + DL_PAGE_UI_STATE_DIALOG, 0);
  run(dl::dl_status_bar_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"part 6 6 254 466 20"}));
  // Without bit 0x4 the status bar draws nothing, even though its node is in a shown state.
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_VIEW_FLAGS, 0x2);
  run(dl::dl_status_bar_draw::address);
  EXPECT_TRUE(log.empty());
  node(0);
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_VIEW_FLAGS, 0x6);
  run(dl::dl_status_bar_draw::address);
  EXPECT_TRUE(log.empty());
  node(99);
  run(dl::dl_status_bar_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"remove"}));
}

// The box is drawn in a fixed order: surround, window, option texts, text reset, then the outline
// around the chosen line. The outline has to come after the window, or the window would be painted
// over it.
TEST_F(PageDrawsTest, OptionBox) {
  fake_fn(dl::dl_page_surround_draw::address, [this] { log.push_back("surround"); });
  fake_fn(dl::dl_draw_window_box::address, [this] {
    log.push_back("window " + f(guest_regs.f[12]) + " " + f(guest_regs.f[13]) + " " + f(guest_regs.f[14]) + " " +
                  f(guest_regs.f[15]));
  });
  // The fake returns a known pointer in v0, so the lines entry proves that the looked-up texts are
  // what gets drawn.
  fake_fn(dl::dl_table_word_by_mode::address, [this] {
    log.push_back("texts " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)));
    reg(R_V0) = 0x08A30000;
  });
  fake_fn(dl::dl_draw_text_lines::address, [this] {
    log.push_back("lines " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " +
                  std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)) + " " +
                  f(guest_regs.f[12]) + " " + f(guest_regs.f[13]));
  });
  fake_fn(dl::dl_draw_rect_outline::address, [this] {
    log.push_back("outline " + std::to_string(reg(R_A0)) + " " + f(guest_regs.f[12]) + " " + f(guest_regs.f[13]) +
                  " " + f(guest_regs.f[14]) + " " + f(guest_regs.f[15]));
  });
  node(0, 140.0f, 71.0f);
  psp_store_float(NODE + DL_PROC_NODE_WIDTH, 200.0f);
  // A wrong height on purpose: the shown box must write 130 into the node itself, giving a window
  // bottom of 71 + 130 = 201.
  psp_store_float(NODE + DL_PROC_NODE_HEIGHT, 5.0f);
  run(dl::dl_option_box_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"surround"}));
  psp_store_u8(UI + DL_PAGE_UI_STATE_OPTION_LINE, 3);
  node(1, 140.0f, 71.0f);
  run(dl::dl_option_box_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"surround", "window 140 71 340 201", "texts 3 0",
                                           "lines 13 4294967295 0 20 " + std::to_string(0x08A30000) + " 140 71",
                                           "text reset", "outline 4294967295 158 129 322 153"}));
  EXPECT_EQ(psp_load_float(NODE + DL_PROC_NODE_HEIGHT), 130.0f);
  // States 0 and 1 both draw the surround; state 4 draws the box without it, so five calls remain
  // of six.
  node(4, 140.0f, 71.0f);  // another shown state: no surround
  psp_store_u8(UI + DL_PAGE_UI_STATE_OPTION_LINE, 0);
  run(dl::dl_option_box_draw::address);
  EXPECT_EQ(log.size(), 5u);
  EXPECT_EQ(log.back(), "outline 4294967295 158 69 322 93");
  node(99);
  run(dl::dl_option_box_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"remove"}));
}

// Follows the on-screen keyboard through its outcomes: still open, text accepted, cancelled, and
// accepted with no element to receive it.
TEST_F(PageDrawsTest, TextEntryDimsAndStoresTheAcceptedText) {
  // Captured by reference, so changing it later changes what the next poll returns. Zero means
  // there is no result yet, and otherwise it is the address of the typed text.
  u32 poll = 0;
  fake_fn(dl::dl_osk_poll::address, [&] { reg(R_V0) = poll; });
  // The limit of 300 keeps a missing terminator from looping for ever.
  fake_fn(game::eboot::strlen::address, [this] {
    u32 n = 0;
    while (psp_load_u8(reg(R_A0) + n) != 0 && n < 300) ++n;
    reg(R_V0) = n;
  });
  const u32 buffer = 0x08A30000;
  element(4);
  psp_store_u8(elem(4) + DL_PROC_NODE_PICTURE_STATUS, 5);  // the text input's maximum length
  psp_store_u32(elem(4) + DL_PROC_NODE_TEXT_BUFFER, buffer);
  const auto type = [&](const std::string& s) {
    for (u32 i = 0; i < s.size(); ++i) psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_OSK_TEXT + i, static_cast<u8>(s[i]));
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_OSK_TEXT + static_cast<u32>(s.size()), 0);
  };
  // Reads until the terminator but at most 20 characters, so a string that was never ended shows
  // up as a mismatch instead of running on.
  const auto stored = [&] {
    std::string s;
    for (u32 c; (c = psp_load_u8(buffer + static_cast<u32>(s.size()))) != 0 && s.size() < 20;) s += static_cast<char>(c);
    return s;
  };
  node(1);
  // With no result yet the draw only dims the whole 480 by 272 screen and leaves the element's
  // text alone.
  run(dl::dl_text_entry_draw::address);  // the keyboard is still up
  EXPECT_EQ(log, (std::vector<std::string>{"fill " + std::to_string(0xC0202020u) + " 0 0 480 272"}));
  const struct {
    std::string typed, want;
  } CASES[] = {{"abcde", "abcde"}, {"abcdef", "abcde"}, {"", ""}, {"xy", "xy"}};
  // The maximum of 5 counts characters without the terminator: "abcde" fits whole and "abcdef"
  // loses its last letter. An empty text is accepted too and empties the buffer.
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.typed);
    // Filling with 'Z' exposes a missing terminator: "xy" without one would read back as
    // "xyZZZZZZ".
    for (u32 i = 0; i < 8; ++i) psp_store_u8(buffer + i, 'Z');
    type(c.typed);
    // Accepting a text clears the focus and the dialog, so both are set again for each case.
    psp_store_u32(UI + DL_PAGE_UI_STATE_FOCUS, 4);
    psp_store_u8(UI + DL_PAGE_UI_STATE_DIALOG, 3);
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_OPTION_BOX_REQUEST, 1);
    poll = DL_TASK_STATE + DL_TASK_STATE_OSK_TEXT;
    run(dl::dl_text_entry_draw::address);
    EXPECT_EQ(stored(), c.want);
    EXPECT_EQ(psp_load_u32(UI + DL_PAGE_UI_STATE_FOCUS), 0u);
    EXPECT_EQ(psp_load_u8(UI + DL_PAGE_UI_STATE_DIALOG), 0u);
    EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_TEXT_ENTRY_REQUEST), 2u);
    EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_POINTER_REQUEST), 1u);
    EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_PAGE_STATE), 8u);
    EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_OPTION_BOX_REQUEST), 1u);  // kept when a text came
    EXPECT_EQ(psp_load_u32(elem(4) + DL_PROC_NODE_TEXT_BUFFER), buffer);
  }
  // cancelled: the element keeps its text, the option box is hidden
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_OSK_TEXT, 0xFF);
  // A first byte of 0xFF in the typed text means cancelled. The poll still returns the same
  // address, so the draw has to look at the text itself to tell a cancel from an accepted text.
  psp_store_u32(UI + DL_PAGE_UI_STATE_FOCUS, 4);
  run(dl::dl_text_entry_draw::address);
  EXPECT_EQ(stored(), "xy");
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_OPTION_BOX_REQUEST), 0u);
  EXPECT_EQ(psp_load_u32(UI + DL_PAGE_UI_STATE_FOCUS), 0u);
  // a focus that names no element writes nothing
  type("q");
  // Entry 9 does not exist, so there is no buffer to write to; the draw must still finish, and the
  // last accepted "xy" stays.
  psp_store_u32(UI + DL_PAGE_UI_STATE_FOCUS, 9);
  run(dl::dl_text_entry_draw::address);
  EXPECT_EQ(stored(), "xy");
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_PAGE_STATE), 8u);
  // idle and ended
  log.clear();
  node(0);
  run(dl::dl_text_entry_draw::address);
  EXPECT_TRUE(log.empty());
  node(99);
  run(dl::dl_text_entry_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"remove"}));
}

// Adds the pulse, highlight and pointer sprite fakes, and a default state in which the search for
// an element under the pointer is allowed. SearchGates then changes one condition at a time.
class PointerDrawTest : public PageDrawsTest {
 protected:
  void SetUp() override {
    PageDrawsTest::SetUp();
    // The fake does not advance the level in TICKS, so the highlight colour stays the same from
    // run to run.
    fake_fn(dl::dl_proc_pulse_step::address, [this] {
      log.push_back("pulse " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
    });
    fake_fn(dl::dl_elem_dispatch::address,
            [this] { log.push_back("light " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1))); });
    fake_fn(dl::dl_pointer_sprite_draw::address, [this] {
      log.push_back("pointer " + std::to_string(reg(R_A0)) + " " + f(guest_regs.f[12]) + " " + f(guest_regs.f[13]));
    });
    // Behaves like the C function for its zero result: it stops at the first difference or at a
    // shared terminator and returns the byte difference, 0 when the strings are equal.
    fake_fn(game::eboot::strcmp::address, [this] {
      u32 i = 0;
      while (psp_load_u8(reg(R_A0) + i) == psp_load_u8(reg(R_A1) + i) && psp_load_u8(reg(R_A0) + i) != 0) ++i;
      reg(R_V0) = psp_load_u8(reg(R_A0) + i) - psp_load_u8(reg(R_A1) + i);
    });
    // Each entry has a different value, so the logged colour reveals the chosen index; index 3
    // gives 0xFF000003.
    for (u32 i = 0; i < 16; ++i) psp_store_u32(DL_HIGHLIGHT_COLOURS + 4 * i, 0xFF000000 + i);
    psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_VIEW_FLAGS, 0x5);  // pointer mode with the status bar
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_PANEL_REQUEST, 1);
    psp_store_u16(NODE + DL_PROC_NODE_TICKS, 0x35);  // level 53: colour index 3
    node(1);
    psp_store_u16(NODE + DL_PROC_NODE_TICKS, 0x35);
    // The entry must exist, because a focus that names no element blocks the search, as
    // SearchGates checks with index 7.
    element(0);  // the focus (nothing focused) names element 0: not a text input
    psp_store_u8(elem(0) + DL_PROC_NODE_KIND, 1);
  }
  // Positions are in page coordinates, while pointer() takes screen coordinates; the scroll is the
  // difference between them.
  void box(u32 i, u32 kind, f32 x, f32 y, f32 w, f32 h, u32 target = 0, u32 state = 1) {
    element(i, state);
    psp_store_u8(elem(i) + DL_PROC_NODE_KIND, kind);
    psp_store_float(elem(i) + DL_PROC_NODE_X, x);
    psp_store_float(elem(i) + DL_PROC_NODE_Y, y);
    psp_store_float(elem(i) + DL_PROC_NODE_WIDTH, w);
    psp_store_float(elem(i) + DL_PROC_NODE_HEIGHT, h);
    psp_store_u32(elem(i) + DL_PROC_NODE_TARGET, target);
  }
  void pointer(u32 x, u32 y) {
    psp_store_u16(UI + DL_PAGE_UI_STATE_POINTER_X, x);
    psp_store_u16(UI + DL_PAGE_UI_STATE_POINTER_Y, y);
  }
  std::string colour() { return std::to_string(0xFF000003u); }
};

// The horizontal edges count as inside and the vertical ones do not: x hits from 100 to 140
// inclusive, but y only from 41 to 59. The highlight comes before the pointer sprite, so the
// pointer ends up on top.
TEST_F(PointerDrawTest, EdgesOfAnElement) {
  box(1, 3, 100.0f, 50.0f, 40.0f, 20.0f);
  psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_SCROLL_Y, 10);  // on the screen at y 40 .. 60
  const struct {
    u32 x, y;
    bool hit;
  } CASES[] = {{100, 50, true}, {140, 50, true}, {99, 50, false}, {141, 50, false},
               {120, 40, false}, {120, 41, true}, {120, 59, true}, {120, 60, false}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    // Cleared so that a hit in one case does not carry over into the next.
    psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_HOVER_ELEMENT, 0);
    pointer(c.x, c.y);
    run(dl::dl_pointer_draw::address);
    const std::string p = "pointer " + std::string(c.hit ? "1" : "0") + " " + std::to_string(c.x) + " " + std::to_string(c.y);
    if (c.hit) {
      EXPECT_EQ(log, (std::vector<std::string>{"pulse 15 0", "light 1 " + colour(), p}));
    } else {
      EXPECT_EQ(log, (std::vector<std::string>{"pulse 15 0", p}));
    }
    EXPECT_EQ(psp_load_u16(DL_TASK_STATE + DL_TASK_STATE_HOVER_ELEMENT), c.hit ? 1u : 0u);
  }
}

// A link split over several elements lights as a whole. From the hit the walk goes back, then
// forward, for as long as the targets hold equal text: 3, 2, 1, then 4. Element 5 differs and ends
// it, so 6 stays dark although its target is the same as the hit's.
TEST_F(PointerDrawTest, LinkPiecesLightTogether) {
  const u32 a = 0x08A30000, b = 0x08A30100, c = 0x08A30200;
  for (const auto& [at, s] : std::vector<std::pair<u32, const char*>>{{a, "http://a/"}, {b, "http://a/"}, {c, "x"}})
    for (u32 i = 0; i <= std::string(s).size(); ++i) psp_store_u8(at + i, i < std::string(s).size() ? s[i] : 0);
  box(1, 2, 0.0f, 0.0f, 10.0f, 10.0f, a);
  box(2, 2, 10.0f, 0.0f, 10.0f, 10.0f, b);   // the same target in another buffer
  box(3, 2, 20.0f, 0.0f, 10.0f, 10.0f, a);   // the hit
  box(4, 2, 30.0f, 0.0f, 10.0f, 10.0f, a);
  box(5, 2, 40.0f, 0.0f, 10.0f, 10.0f, c);   // another link: the walk stops
  box(6, 2, 50.0f, 0.0f, 10.0f, 10.0f, a);
  psp_store_u8(elem(0) + DL_PROC_NODE_KIND, 2);  // element 0 is never walked back to
  psp_store_u32(elem(0) + DL_PROC_NODE_TARGET, a);
  // The boxes touch and their side edges count as inside, so x = 25 is chosen well within box 3.
  pointer(25, 5);
  run(dl::dl_pointer_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"pulse 15 0", "light 3 " + colour(), "light 2 " + colour(),
                                           "light 1 " + colour(), "light 4 " + colour(), "pointer 1 25 5"}));
  EXPECT_EQ(psp_load_u16(DL_TASK_STATE + DL_TASK_STATE_HOVER_ELEMENT), 3u);
}

// Whether an element can be hit depends on more than its kind. Kind 13 counts in states 3 and 5
// but not in 1, and kind 17 is hit with a target whose text is not empty.
TEST_F(PointerDrawTest, CandidatesByKind) {
  const u32 text = 0x08A30000;
  psp_store_u8(text, 'x');
  const struct {
    u32 kind, state, target;
    bool hit;
  } CASES[] = {{1, 1, 0, false},    {9, 1, 0, false},   {11, 1, 0, true},  {13, 5, 0, true},  {13, 1, 0, false},
               {13, 3, 0, true},    {17, 1, text, true}, {18, 1, text + 1, false}, {14, 1, 0, false}, {5, 0, 0, false}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.kind);
    box(1, c.kind, 0.0f, 0.0f, 100.0f, 100.0f, c.target, c.state);
    pointer(50, 50);
    run(dl::dl_pointer_draw::address);
    EXPECT_EQ(log.back(), std::string("pointer ") + (c.hit ? "1" : "0") + " 50 50");
  }
}

// Each gate is closed alone and then opened again, so a failed search points at a single
// condition.
TEST_F(PointerDrawTest, SearchGates) {
  box(1, 3, 0.0f, 0.0f, 100.0f, 100.0f);
  pointer(50, 50);
  const auto searched = [&] {
    run(dl::dl_pointer_draw::address);
    return log.back() == "pointer 1 50 50";
  };
  EXPECT_TRUE(searched());
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_PANEL_REQUEST, 2);
  // Panel request 2 still allows the search here, although in selection mode the same value
  // suppresses the highlight.
  EXPECT_TRUE(searched());
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_PANEL_REQUEST, 3);
  EXPECT_FALSE(searched());
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_PANEL_REQUEST, 1);
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_OPTION_BOX_REQUEST, 1);
  EXPECT_FALSE(searched());
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_OPTION_BOX_REQUEST, 0);
  psp_store_u8(elem(0) + DL_PROC_NODE_KIND, 8);  // a text input has the focus
  EXPECT_FALSE(searched());
  psp_store_u8(elem(0) + DL_PROC_NODE_KIND, 1);
  psp_store_u32(UI + DL_PAGE_UI_STATE_FOCUS, 7);  // a focus that names no element
  EXPECT_FALSE(searched());
  psp_store_u32(UI + DL_PAGE_UI_STATE_FOCUS, 0);
  // The lower limit is 236 less the signed bottom margin: 236 + 16 = 252. So y = 251 is searched
  // and 252 is not. The box is made 300 high so that its own edge does not decide the result.
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_MARGIN_BOTTOM, 0xFFF0);  // -16: the limit is 252
  pointer(50, 251);
  box(1, 3, 0.0f, 0.0f, 100.0f, 300.0f);
  run(dl::dl_pointer_draw::address);
  EXPECT_EQ(log.back(), "pointer 1 50 251");
  pointer(50, 252);
  run(dl::dl_pointer_draw::address);
  EXPECT_EQ(log.back(), "pointer 0 50 252");
}

// Without pointer mode no sprite is drawn and nothing is searched; the stored hover index alone
// decides which element is lit.
TEST_F(PointerDrawTest, SelectionModeAndGates) {
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_VIEW_FLAGS, 0x2);  // scroll bars without pointer mode
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_MARGIN_LEFT, 12);
  // The draw also writes a resting pointer position, 24 and 238 for a left margin of 12, although
  // it draws no pointer there.
  run(dl::dl_pointer_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"pulse 15 0"}));
  EXPECT_EQ(psp_load_u16(UI + DL_PAGE_UI_STATE_POINTER_X), 24u);
  EXPECT_EQ(psp_load_u16(UI + DL_PAGE_UI_STATE_POINTER_Y), 238u);
  // No element 6 exists in the table, yet the highlight call is made: the index is passed on as it
  // stands.
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_HOVER_ELEMENT, 6);
  run(dl::dl_pointer_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"pulse 15 0", "light 6 " + colour()}));
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_PANEL_REQUEST, 2);
  run(dl::dl_pointer_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"pulse 15 0"}));
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_VIEW_FLAGS, 0x3);  // pointer mode but scroll bars only
  run(dl::dl_pointer_draw::address);
  EXPECT_EQ(log.size(), 1u);
  // the page modes and states that draw nothing after the pulse, or nothing at all
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_VIEW_FLAGS, 0x1);
  for (const u32 mode : {7u, 3u, 2u}) {
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_PAGE_MODE, mode);
    // The restart byte reaches the pulse step as its second number, hence "15 1" here and "15 0"
    // elsewhere.
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_PULSE_RESTART, 1);
    run(dl::dl_pointer_draw::address);
    EXPECT_EQ(log, (std::vector<std::string>{"pulse 15 1"}));
  }
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_PAGE_MODE, 0);
  // While busy, page states 3 and 1 and the hidden flag each stop the draw before the pulse step,
  // so the log is empty rather than holding one entry.
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_BUSY, 1);
  for (const auto& [page, hidden] : std::vector<std::pair<u32, u32>>{{3, 0}, {1, 0}, {0, 1}}) {
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_PAGE_STATE, page);
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_POINTER_HIDDEN, hidden);
    run(dl::dl_pointer_draw::address);
    EXPECT_TRUE(log.empty());
  }
  // Page state 8 draws the pointer even though the busy byte is still 1.
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_PAGE_STATE, 8);
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_POINTER_HIDDEN, 0);
  run(dl::dl_pointer_draw::address);
  // Only the call's name is compared, because the position is left over from the selection mode
  // steps.
  EXPECT_EQ(log.back().substr(0, 8), "pointer ");
  node(0);
  run(dl::dl_pointer_draw::address);
  EXPECT_TRUE(log.empty());
  node(99);
  run(dl::dl_pointer_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"remove"}));
}
