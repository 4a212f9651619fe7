#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace dl = game::download_task;

namespace {

constexpr u32 STATE = 0x08B00000;    // the DlTaskState behind the screens' pointer
constexpr u32 NODES = 0x08A00000;    // nodes handed out by the fake dl_proc_add, 0x100 apart
constexpr u32 TEXTS = 0x08A80000;    // the callers' texts, 0x400 apart
constexpr u32 POOL = STATE + 2144;   // the page's text pool
constexpr u32 FILL = STATE + 34916;  // its fill pointer
constexpr u32 HANDLER = 0x09a6b5b8;
constexpr u32 NONE = 0xFFFFFFFF;
constexpr u32 NO_COLOUR = 0xFF000001;

std::string num(u32 v) { return std::to_string(v); }
void put(u32 at, const std::string& s) {
  for (u32 i = 0; i < s.size(); ++i) psp_store_u8(at + i, static_cast<u8>(s[i]));
  psp_store_u8(at + static_cast<u32>(s.size()), 0);
}
std::string text(u32 at) {
  std::string s;
  for (u32 c; (c = psp_load_u8(at + static_cast<u32>(s.size()))) != 0 && s.size() < 2000;) s += static_cast<char>(c);
  return s;
}
u32 slot(u32 i) { return psp_load_u32(DL_ELEM_TABLE + 4 * i); }

// dl_elem_create's thirteen arguments.
struct Create {
  u32 kind, state, x0 = 0, y0 = 0, x1 = 0, y1 = 0, colour = NO_COLOUR, size = 16, byte8 = 0, byte5 = 0;
  std::string t1 = "", t2 = "", t3 = "";
};

}  // namespace

class ElemCreateTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  u32 next_node = 0;
  bool pool_empty = false;  // the fake dl_proc_add has no node left
  u32 frame_sp = 0;         // sp at the node's taking
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
    psp_store_u32(DL_SCREEN_STATE_PTR, STATE);
    psp_store_u16(STATE + DL_TASK_STATE_MARGIN_LEFT, 5);
    psp_store_u16(STATE + DL_TASK_STATE_MARGIN_TOP, 3);
    psp_store_u32(FILL, POOL + 1);  // as the page reset leaves it
    psp_store_u32(DL_TEXT_STYLES, 0xFF123456);      // styles 0 and 1 are kept from page to page
    psp_store_u32(DL_TEXT_STYLES + 8, 0xFF654321);
    fake_fn(dl::dl_proc_add::address, [this] {
      log.push_back("add " + num(reg(R_A0)) + " " + num(reg(R_A1)));
      if (pool_empty) {
        reg(R_V0) = 0;
        return;
      }
      const u32 node = NODES + 0x100 * next_node++;
      for (u32 i = 0; i < 84; ++i) psp_store_u8(node + i, 0);
      // the bytes the creation clears itself
      for (const u32 b : {DL_PROC_NODE_DRAW_ON, DL_PROC_NODE_FORM_VALUE, DL_PROC_NODE_IMAGE_SLOT})
        psp_store_u8(node + b, 0xEE);
      psp_store_u8(node + DL_PROC_NODE_LIST, reg(R_A0));
      frame_sp = reg(R_SP);
      reg(R_V0) = node;
    });
    fake_fn(dl::psp_func_09A6B5C0::address, [this] {
      log.push_back("remove " + num(reg(R_A0)));
      psp_store_u32(DL_ELEM_TABLE + 4 * reg(R_A0), 0);
    });
    fake_fn(game::eboot::printf::address,
            [this] { log.push_back("printf " + num(reg(R_A0)) + " " + num(reg(R_A1))); });
    fake_fn(game::eboot::strlen::address, [] { reg_v0() = static_cast<u32>(text(guest_regs.r[R_A0]).size()); });
    fake_fn(game::eboot::strcpy::address, [] { put(guest_regs.r[R_A0], text(guest_regs.r[R_A1])); });
    // One half-width column a byte; the cut keeps the bytes whose columns fit L - u.
    fake_fn(dl::utf8_display_width::address, [] { reg_v0() = static_cast<u32>(text(guest_regs.r[R_A0]).size()); });
    fake_fn(dl::utf8_copy_to_width::address, [this] {
      const s32 limit = static_cast<s32>(reg(R_A2)), unit = static_cast<s32>(reg(R_A3));
      log.push_back("cut " + num(reg(R_A2)) + " " + num(reg(R_A3)));
      const std::string s = text(reg(R_A1));
      const size_t keep = limit < unit ? 0 : std::min(s.size(), static_cast<size_t>((limit - unit) / unit));
      put(reg(R_A0), s.substr(0, keep));
      reg(R_V0) = 0;
    });
  }
  static u32& reg_v0() { return guest_regs.r[R_V0]; }
  u32 create(const Create& c) {
    const u32 texts[] = {TEXTS, TEXTS + 0x400, TEXTS + 0x800};
    put(texts[0], c.t1);
    put(texts[1], c.t2);
    put(texts[2], c.t3);
    const u32 values[] = {c.kind, c.state, c.x0, c.y0, c.x1, c.y1, c.colour, c.size};
    const int regs[] = {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};
    for (u32 i = 0; i < 8; ++i) reg(regs[i]) = values[i];
    const u32 sp = reg(R_SP), words[] = {c.byte8, c.byte5, texts[0], texts[1], texts[2]};
    for (u32 i = 0; i < 5; ++i) psp_store_u32(STACK_TOP - 0x100 + 4 * i, words[i]);
    reg(R_SP) = STACK_TOP - 0x100;
    call(dl::dl_elem_create::address);
    reg(R_SP) = sp;
    return reg(R_V0);
  }
  u32 byte(u32 e, u32 field) { return psp_load_u8(e + field); }
};

TEST_F(ElemCreateTest, ATextRunTakesTheFirstFreeSlotWithItsFieldsAndTexts) {
  psp_store_u32(DL_ELEM_TABLE, NODES + 0xF000);  // the status line
  const u32 v = create({.kind = 1, .state = 1, .x0 = 10, .y0 = 20, .x1 = 110, .y1 = 40, .colour = 0x00FF00,
                        .size = 20, .byte8 = 0x107, .byte5 = 0x203, .t1 = "hello", .t2 = "", .t3 = "at"});
  EXPECT_EQ(v, 1u);
  const u32 e = slot(1);
  EXPECT_EQ(e, NODES);
  EXPECT_EQ(log, std::vector<std::string>{"add 1 1"});  // list 1, after the elements before it
  EXPECT_EQ(frame_sp, STACK_TOP - 0x100 - 336);          // the creation's frame
  EXPECT_EQ(byte(e, DL_PROC_NODE_SUB_KIND), 1u);
  EXPECT_EQ(byte(e, DL_PROC_NODE_DRAW_ON), 0u);
  EXPECT_EQ(byte(e, DL_PROC_NODE_KIND), 1u);
  EXPECT_EQ(byte(e, DL_PROC_NODE_FONT_SIZE), 20u);
  EXPECT_EQ(byte(e, DL_PROC_NODE_FORM_VALUE), 3u);  // the low byte of stack word 2
  EXPECT_EQ(byte(e, DL_PROC_NODE_IMAGE_SLOT), 0u);
  EXPECT_EQ(byte(e, DL_PROC_NODE_FACING), 7u);      // the low byte of stack word 1
  EXPECT_EQ(psp_load_u16(e + DL_PROC_NODE_INITIAL_STATE), 0u);  // kinds 8, 11 and 12 only
  EXPECT_EQ(psp_load_u32(e + DL_PROC_NODE_UPDATE), HANDLER);
  EXPECT_EQ(psp_load_u32(e + DL_PROC_NODE_DRAW), HANDLER);
  EXPECT_EQ(psp_load_float(e + DL_PROC_NODE_X), 15.0f);       // 10 + left margin 5
  EXPECT_EQ(psp_load_float(e + DL_PROC_NODE_Y), 23.0f);       // 20 + top margin 3
  EXPECT_EQ(psp_load_float(e + DL_PROC_NODE_WIDTH), 100.0f);
  EXPECT_EQ(psp_load_float(e + DL_PROC_NODE_HEIGHT), 20.0f);
  EXPECT_EQ(psp_load_u32(e + DL_PROC_NODE_COLOUR), 0x00FF00u);
  // texts: "hello" right after the pool's zero byte, the empty text on that byte, then "at"
  EXPECT_EQ(psp_load_u32(e + DL_PROC_NODE_TARGET), POOL + 1);
  EXPECT_EQ(text(POOL + 1), "hello");
  EXPECT_EQ(psp_load_u32(e + DL_PROC_NODE_TEXT_BUFFER), POOL);
  EXPECT_EQ(psp_load_u32(e + DL_PROC_NODE_TEXT3), POOL + 7);
  EXPECT_EQ(text(POOL + 7), "at");
  EXPECT_EQ(psp_load_u32(FILL), POOL + 10);
  // the first free style slot, 2, takes the colour with its alpha forced
  EXPECT_EQ(byte(e, DL_PROC_NODE_TEXT_STYLE), 2u);
  EXPECT_EQ(psp_load_u32(DL_TEXT_STYLES + 16), 0xFF00FF00u);
  EXPECT_EQ(psp_load_u8(DL_TEXT_STYLES + 20), 7u);
}

TEST_F(ElemCreateTest, TextStylesAreSharedByColourAndByte) {
  struct Case {
    u32 kind, colour, byte8, style;
  };
  const Case cases[] = {
      {2, 0xFF123456, 0, 0},    // a kept style
      {17, 0x00123456, 0, 0},   // the alpha byte does not count
      {18, 0x123456, 1, 2},     // another byte: a new style
      {1, 0, 0, 3},             // colour 0 counts as 1
      {2, 0xFF000001, 0, 3},
      {3, 0x123456, 1, 14},     // no text run
      {13, 0x123456, 1, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const u32 v = create({.kind = c.kind, .state = 1, .colour = c.colour, .byte8 = c.byte8});
    EXPECT_EQ(byte(slot(v), DL_PROC_NODE_TEXT_STYLE), c.style);
  }
  EXPECT_EQ(psp_load_u32(DL_TEXT_STYLES + 24), 0xFF000001u);
  EXPECT_EQ(psp_load_u32(DL_TEXT_STYLES + 32), 0u);  // style 4 is still free
  // a full table gives the style of the other kinds
  for (u32 i = 4; i < 16; ++i) psp_store_u32(DL_TEXT_STYLES + 8 * i, 0xFF000100 + i);
  EXPECT_EQ(byte(slot(create({.kind = 1, .state = 1, .colour = 0x777777})), DL_PROC_NODE_TEXT_STYLE), 14u);
  EXPECT_EQ(byte(slot(create({.kind = 1, .state = 1, .colour = 0x10F})), DL_PROC_NODE_TEXT_STYLE), 15u);
}

TEST_F(ElemCreateTest, RefusalsAndFailures) {
  psp_store_u8(DL_SCREEN_MODE, 1);
  EXPECT_EQ(create({.kind = 1, .state = 1, .t1 = "x"}), NONE);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(slot(1), 0u);
  psp_store_u8(DL_SCREEN_MODE, 0);
  // no process node: the slot stays empty
  pool_empty = true;
  EXPECT_EQ(create({.kind = 1, .state = 1}), NONE);
  EXPECT_EQ(slot(1), 0u);
  pool_empty = false;
  // no room in the text pool: the element goes again
  log.clear();
  psp_store_u32(FILL, POOL + 32768 - 6);
  EXPECT_EQ(create({.kind = 1, .state = 1, .t1 = "abcd", .t2 = "e"}), NONE);
  EXPECT_EQ(log, (std::vector<std::string>{"add 1 1", "remove 1"}));
  EXPECT_EQ(text(POOL + 32768 - 6), "abcd");
  // an exact fit: the last byte of the pool is the terminator
  log.clear();
  psp_store_u32(FILL, POOL + 32768 - 5);
  EXPECT_EQ(create({.kind = 1, .state = 1, .t1 = "abcd"}), 1u);
  EXPECT_EQ(psp_load_u32(FILL), POOL + 32768);
  // a full table: one line with the table's size
  log.clear();
  for (u32 i = 0; i < 759; ++i) psp_store_u32(DL_ELEM_TABLE + 4 * i, NODES + 0x8000 + i);
  EXPECT_EQ(create({.kind = 1, .state = 1}), NONE);
  EXPECT_EQ(log, (std::vector<std::string>{"printf " + num(DL_FMT_NO_ELEMENT_SLOT) + " 759"}));
}

TEST_F(ElemCreateTest, TheStatusLineAlwaysTakesSlotZero) {
  EXPECT_EQ(create({.kind = 0, .state = 1, .x0 = 16, .y0 = 252, .t1 = "status"}), 0u);
  EXPECT_EQ(log, std::vector<std::string>{"add 1 1"});
  EXPECT_EQ(text(psp_load_u32(slot(0) + DL_PROC_NODE_TARGET)), "status");
  log.clear();
  EXPECT_EQ(create({.kind = 0, .state = 1, .t1 = "again"}), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"remove 0", "add 1 1"}));
  EXPECT_EQ(slot(0), NODES + 0x100);
  EXPECT_EQ(slot(1), 0u);
}

TEST_F(ElemCreateTest, ImagesWithABehaviourGoToListZero) {
  struct Case {
    u32 state, list;
  };
  const Case cases[] = {{6, 0}, {7, 1}, {1, 1}, {4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    log.clear();
    const u32 v = create({.kind = 13, .state = c.state, .size = 0, .byte8 = 0x85, .byte5 = 2, .t2 = "pic.png"});
    EXPECT_EQ(log, std::vector<std::string>{"add " + num(c.list) + " 1"});
    EXPECT_EQ(byte(slot(v), DL_PROC_NODE_PERIOD), 0x85u);  // kind 13 keeps byte 8 as its step length
    EXPECT_EQ(byte(slot(v), DL_PROC_NODE_FACING), 0x85u);
    EXPECT_EQ(text(psp_load_u32(slot(v) + DL_PROC_NODE_TEXT_BUFFER)), "pic.png");
  }
  EXPECT_EQ(byte(slot(create({.kind = 1, .state = 1, .byte8 = 9})), DL_PROC_NODE_PERIOD), 0u);
}

TEST_F(ElemCreateTest, AnImagesAlternativeTextIsFittedToItsBox) {
  struct Case {
    u32 state, width;
    std::string alt, stored, cut;
  };
  const Case cases[] = {
      {2, 100, "abcdefghijklmnopqrst", "abcdefghij", "cut 92 8"},  // 160 > 100: (92 - 8) / 8 columns
      {3, 80, "abcdefghij", "abcdefghij", ""},                     // 80 fits 80
      {5, 79, "abcdefghij", "abcdefg", "cut 71 8"},   // (71 - 8) / 8 columns
      {1, 10, "abcdefghij", "abcdefghij", ""},                     // other states are not fitted
      {4, 10, "abcdefghij", "abcdefghij", ""},
      {2, 5000, std::string(700, 'x'), std::string(127, 'x'), "cut 1024 8"},  // the cut stays in its buffer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state * 10000 + c.width);
    log.clear();
    const u32 v = create({.kind = 13, .state = c.state, .x0 = 20, .x1 = 20 + c.width, .t3 = c.alt});
    std::vector<std::string> want = {"add 1 1"};
    if (!c.cut.empty()) want.push_back(c.cut);
    EXPECT_EQ(log, want);
    EXPECT_EQ(text(psp_load_u32(slot(v) + DL_PROC_NODE_TEXT3)), c.stored);
  }
}

// Called on its own, as any caller may: both ways keep the caller's s0-s2 (call() checks them).
TEST_F(ElemCreateTest, FittingATextKeepsTheCallersRegisters) {
  constexpr u32 BUFFER = 0x08D00000, TEXT = 0x08D01000;
  put(TEXT, "abcdefghij");
  for (const u32 width : {80u, 50u}) {
    SCOPED_TRACE(width);
    log.clear();
    reg(R_A0) = BUFFER;
    reg(R_A1) = TEXT;
    reg(R_A2) = width;
    call(dl::psp_func_09A6CF78::address);
    EXPECT_EQ(reg(R_V0), width == 80 ? TEXT : BUFFER);
    EXPECT_EQ(log, width == 80 ? std::vector<std::string>{} : std::vector<std::string>{"cut 42 8"});
  }
}

TEST_F(ElemCreateTest, FieldsKeepRoomForTheirLimitAndASecondCopy) {
  for (const u32 kind : {6u, 7u}) {
    SCOPED_TRACE(kind);
    const u32 at = psp_load_u32(FILL);
    const u32 v = create({.kind = kind, .state = 1, .byte5 = 0x10A, .t1 = "name", .t2 = "abc", .t3 = "unused"});
    const u32 e = slot(v);
    EXPECT_EQ(byte(e, DL_PROC_NODE_FORM_VALUE), 10u);  // the limit
    EXPECT_EQ(psp_load_u32(e + DL_PROC_NODE_TARGET), at);
    EXPECT_EQ(psp_load_u32(e + DL_PROC_NODE_TEXT_BUFFER), at + 5);  // room for 10 bytes and the zero
    EXPECT_EQ(text(at + 5), "abc");
    EXPECT_EQ(psp_load_u32(e + DL_PROC_NODE_TEXT3), at + 16);
    EXPECT_EQ(text(at + 16), "abc");
    EXPECT_EQ(psp_load_u32(FILL), at + 20);
  }
  // an empty field text still gets its room; a limit below the text's length keeps the text's
  const u32 at = psp_load_u32(FILL);
  const u32 e = slot(create({.kind = 6, .state = 1, .byte5 = 4, .t1 = "", .t2 = ""}));
  EXPECT_EQ(psp_load_u32(e + DL_PROC_NODE_TEXT_BUFFER), at);
  EXPECT_EQ(psp_load_u32(e + DL_PROC_NODE_TEXT3), POOL);
  EXPECT_EQ(psp_load_u32(FILL), at + 5);
  const u32 f = slot(create({.kind = 7, .state = 1, .byte5 = 2, .t2 = "abcdef"}));
  EXPECT_EQ(psp_load_u32(f + DL_PROC_NODE_TEXT3), at + 5 + 7);
}

TEST_F(ElemCreateTest, ADropDownListIsBuiltInThreeSteps) {
  EXPECT_EQ(create({.kind = 8, .state = 10, .t1 = "", .t2 = "colour"}), 1u);
  const u32 head = slot(1);
  EXPECT_EQ(byte(head, DL_PROC_NODE_SUB_KIND), 10u);
  EXPECT_EQ(create({.kind = 8, .state = 20, .byte5 = 0, .t1 = "Red", .t2 = "r"}), 2u);
  EXPECT_EQ(byte(head, DL_PROC_NODE_FORM_VALUE), 1u);  // the first option until another is chosen
  EXPECT_EQ(text(psp_load_u32(head + DL_PROC_NODE_TARGET)), "Red");
  EXPECT_EQ(create({.kind = 8, .state = 20, .byte5 = 1, .t1 = "Green", .t2 = "g"}), 3u);
  EXPECT_EQ(create({.kind = 8, .state = 20, .byte5 = 0, .t1 = "Blue", .t2 = "b"}), 4u);
  for (u32 i = 2; i <= 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(byte(slot(i), DL_PROC_NODE_SUB_KIND), 22u);
    EXPECT_EQ(byte(slot(i), DL_PROC_NODE_OPTION_NUMBER), i - 1);
    EXPECT_EQ(psp_load_u16(slot(i) + DL_PROC_NODE_INITIAL_STATE), i == 3 ? 1u : 0u);
    EXPECT_EQ(byte(slot(i), DL_PROC_NODE_FORM_VALUE), i == 3 ? 1u : 0u);
  }
  EXPECT_EQ(byte(head, DL_PROC_NODE_FORM_VALUE), 2u);
  EXPECT_EQ(text(psp_load_u32(head + DL_PROC_NODE_TARGET)), "Green");
  EXPECT_EQ(byte(head, DL_PROC_NODE_OPTION_NUMBER), 0u);
  EXPECT_EQ(text(psp_load_u32(head + DL_PROC_NODE_TEXT_BUFFER)), "colour");
  log.clear();
  // the box goes to the head: no new slot, and the head is a released select from now on
  EXPECT_EQ(create({.kind = 8, .state = 30, .x0 = 40, .y0 = 60, .x1 = 140, .y1 = 78}), 1u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(slot(5), 0u);
  EXPECT_EQ(byte(head, DL_PROC_NODE_SUB_KIND), 11u);
  EXPECT_EQ(psp_load_float(head + DL_PROC_NODE_X), 45.0f);
  EXPECT_EQ(psp_load_float(head + DL_PROC_NODE_Y), 63.0f);
  EXPECT_EQ(psp_load_float(head + DL_PROC_NODE_WIDTH), 100.0f);
  EXPECT_EQ(psp_load_float(head + DL_PROC_NODE_HEIGHT), 18.0f);
  // the list is closed: neither an option nor a second box fits it
  EXPECT_EQ(create({.kind = 8, .state = 20, .t1 = "late"}), NONE);
  EXPECT_EQ(create({.kind = 8, .state = 30}), NONE);
  EXPECT_EQ(create({.kind = 8, .state = 5}), NONE);  // no list step
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(slot(5), 0u);
}

TEST_F(ElemCreateTest, AnOptionNeedsItsListJustBeforeIt) {
  EXPECT_EQ(create({.kind = 8, .state = 20, .t1 = "alone"}), NONE);  // nothing before it
  create({.kind = 8, .state = 10});
  create({.kind = 1, .state = 1});
  EXPECT_EQ(create({.kind = 8, .state = 20}), NONE);  // a text run between
  EXPECT_EQ(create({.kind = 8, .state = 30}), NONE);
  // a new list may begin while another is open; its options count from 1
  EXPECT_EQ(create({.kind = 8, .state = 10}), 3u);
  EXPECT_EQ(create({.kind = 8, .state = 20, .t1 = "one"}), 4u);
  EXPECT_EQ(byte(slot(4), DL_PROC_NODE_OPTION_NUMBER), 1u);
  EXPECT_EQ(byte(slot(3), DL_PROC_NODE_FORM_VALUE), 1u);
  EXPECT_EQ(byte(slot(1), DL_PROC_NODE_FORM_VALUE), 0u);
}

TEST_F(ElemCreateTest, MarksKeepTheirFirstStateAndNegativeBoxesStay) {
  const u32 v = create({.kind = 11, .state = 1, .x0 = 100, .y0 = 50, .x1 = 120, .y1 = 70, .byte5 = 0x101});
  EXPECT_EQ(psp_load_u16(slot(v) + DL_PROC_NODE_INITIAL_STATE), 1u);
  EXPECT_EQ(byte(slot(v), DL_PROC_NODE_FORM_VALUE), 1u);
  // a right edge left of the left edge gives a negative width, and corners are taken in 16 bits
  const u32 w = create({.kind = 16, .state = 1, .x0 = 0x10064, .y0 = 0xFFFF0020, .x1 = 90, .y1 = 0x10});
  EXPECT_EQ(psp_load_float(slot(w) + DL_PROC_NODE_X), 105.0f);
  EXPECT_EQ(psp_load_float(slot(w) + DL_PROC_NODE_Y), 35.0f);
  EXPECT_EQ(psp_load_float(slot(w) + DL_PROC_NODE_WIDTH), -10.0f);
  EXPECT_EQ(psp_load_float(slot(w) + DL_PROC_NODE_HEIGHT), -16.0f);
  // negative margins move the element left and up
  psp_store_u16(STATE + DL_TASK_STATE_MARGIN_LEFT, 0xFFFE);
  psp_store_u16(STATE + DL_TASK_STATE_MARGIN_TOP, 0xFFFF);
  const u32 x = create({.kind = 3, .state = 1, .x0 = 1, .y0 = 0, .x1 = 5, .y1 = 5});
  EXPECT_EQ(psp_load_float(slot(x) + DL_PROC_NODE_X), -1.0f);
  EXPECT_EQ(psp_load_float(slot(x) + DL_PROC_NODE_Y), -1.0f);
  EXPECT_EQ(psp_load_float(slot(x) + DL_PROC_NODE_WIDTH), 4.0f);
}
