// The page builders over a faked dl_elem_create, extent raise and string routines: the notice,
// title, colour and status line, and every adder's extent and thirteen arguments.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace dt = game::download_task;
namespace eb = game::eboot;

// Guest addresses picked by the fixture: STATE is the block that SetUp points DL_SCREEN_STATE_PTR
// at, and TEXTS is where the strings made by text() start.
constexpr u32 STATE = 0x08C00000, TEXTS = 0x08D10000;
// Expected in slot 6 of the create arguments whenever the caller hands the adder no colour of its
// own.
constexpr u32 NC = 0xFF000001;

using Args = std::array<u32, 13>;

// Runs the guest routines against fakes that only record their arguments, so a test checks what an
// adder passes on and not what an element becomes. The fakes read guest registers and the guest
// stack at the moment of the call.
class PageBuildersTest : public GuestTest {
 protected:
  // One entry per dl_elem_create call: slots 0 to 7 come from a0 to t3, slots 8 to 12 from the
  // five stack words. Slots 10 to 12 are the text pointers.
  std::vector<Args> created;
  std::vector<std::string> text1;  // text 1 as it reads when dl_elem_create is called
  std::vector<std::array<u32, 2>> extents;
  // Shared by the create and extent fakes, so it shows their relative order as well as whether
  // either ran.
  std::vector<std::string> log;
  // Moves forward only, so every string made during a test keeps its address and can be compared
  // by pointer later.
  u32 text_at = TEXTS;
  // What the faked dl_elem_create returns in v0. Tests set it to 0 or 0xFFFFFFFF to see how a
  // caller takes a failure.
  u32 create_result = 5;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
    psp_store_u32(DL_SCREEN_STATE_PTR, STATE);
    fake_fn(dt::dl_elem_create::address, [this] {
      // The fake runs in place of the callee, so sp is still the one at its entry and the ninth
      // argument lies at sp + 0.
      const u32 sp = reg(R_SP);
      created.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                         psp_load_u32(sp), psp_load_u32(sp + 4), psp_load_u32(sp + 8), psp_load_u32(sp + 12),
                         psp_load_u32(sp + 16)});
      log.push_back("create");
      // sp + 8 is slot 10, the first text. It is copied here because a builder may pass a
      // temporary buffer whose contents need not outlive the call.
      text1.push_back(str(psp_load_u32(sp + 8)));
      reg(R_V0) = create_result;
    });
    fake_fn(dt::dl_page_extent_raise::address, [this] {
      // Recorded at full register width, so any narrowing to 16 bits seen in a test was done by
      // the adder.
      extents.push_back({reg(R_A0), reg(R_A1)});
      log.push_back("extent");
    });
    fake_fn(eb::strlen::address, [this] { reg(R_V0) = static_cast<u32>(str(reg(R_A0)).size()); });
    // Gives only equal or not equal; the sign carries no ordering as the real strcmp's does.
    fake_fn(eb::strcmp::address, [this] { reg(R_V0) = str(reg(R_A0)) == str(reg(R_A1)) ? 0 : 1; });
    fake_fn(eb::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    fake_fn(eb::strncpy::address, [this] {
      // As in C, a source of a2 or more characters leaves no terminator, and a shorter one is
      // padded with zeros up to a2 bytes.
      std::string s = str(reg(R_A1)).substr(0, reg(R_A2));
      s.resize(reg(R_A2), '\0');
      put(reg(R_A0), s);
    });
    fake_fn(eb::sprintf::address, [this] {
      // The fake handles this one format: a2 is printed as a signed decimal, so 0xFFFFFB2E becomes
      // "-1234".
      EXPECT_EQ(reg(R_A1), DL_FMT_NUMBER);
      put(reg(R_A0), std::to_string(static_cast<s32>(reg(R_A2))) + '\0');
    });
    put(DL_SKIP_TEXT_A, std::string("skipA") + '\0');
    put(DL_SKIP_TEXT_B, std::string("skipB") + '\0');
  }
  static std::string str(u32 at) {
    std::string s;
    // The 4096 limit ends the scan if a test reads memory that holds no terminator.
    for (u32 i = 0; i < 4096 && psp_load_u8(at + i) != 0; ++i) s.push_back(static_cast<char>(psp_load_u8(at + i)));
    return s;
  }
  // Writes exactly s.size() bytes. Callers that need a C string append the '\0' themselves.
  static void put(u32 at, const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) psp_store_u8(at + static_cast<u32>(i), static_cast<u8>(s[i]));
  }
  u32 text(const std::string& s) {
    const u32 at = text_at;
    put(at, s + '\0');
    // Keeps the next string word-aligned and leaves a gap after the terminator: "hello" advances
    // by (5 + 16) & ~3 = 20 bytes and uses 6.
    text_at += (static_cast<u32>(s.size()) + 16) & ~3u;
    return at;
  }
  void regs(std::initializer_list<u32> values) {
    // Eight registers at most; a ninth value would index past this array, so further arguments go
    // through add()'s stack list.
    const int order[] = {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};
    int i = 0;
    for (u32 v : values) reg(order[i++]) = v;
  }
  // Calls an adder with a0..t3 and the caller's stack words.
  void add(u32 fn, std::initializer_list<u32> values, std::initializer_list<u32> stack = {}) {
    // text1 and create_result are not reset here; a test that depends on them sets them itself.
    created.clear(), extents.clear(), log.clear();
    regs(values);
    u32 i = 0;
    // Word i goes to sp + 4 * i of the lowered stack, where the callee looks for its ninth and
    // later arguments.
    for (u32 w : stack) psp_store_u32(STACK_TOP - 0x100 + 4 * i++, w);
    const u32 sp = reg(R_SP);
    // Lowering sp leaves 0x100 bytes above it for the stack words. The old value is put back
    // afterwards so that calls do not pile up.
    reg(R_SP) = STACK_TOP - 0x100;
    call(fn);
    reg(R_SP) = sp;
  }
};

TEST_F(PageBuildersTest, NoticeTitleColourAndChoiceSlots) {
  reg(R_A0) = 0;
  reg(R_A1) = text("hello");
  call(dt::dl_set_notice::address);
  EXPECT_EQ(str(STATE + DL_TASK_STATE_NOTICE_TEXT), "hello");
  EXPECT_EQ(psp_load_u16(STATE + DL_TASK_STATE_NOTICE_TIME), 60u);
  // The time is seconds times 60 kept in 16 bits: 1093 * 60 = 65580, which wraps to 44. Zero
  // seconds, tested above, gives the same 60 as one second.
  for (auto [secs, frames] : {std::pair<u32, u32>{5, 300}, {1093, 44}, {1, 60}}) {
    reg(R_A0) = secs;
    reg(R_A1) = text("x");
    call(dt::dl_set_notice::address);
    EXPECT_EQ(psp_load_u16(STATE + DL_TASK_STATE_NOTICE_TIME), frames) << secs;
  }
  EXPECT_EQ(str(STATE + DL_TASK_STATE_NOTICE_TEXT), "x");  // the field is cleared first
  // A text longer than the field is cut to 255 bytes.
  put(STATE + DL_TASK_STATE_NOTICE_TEXT + 256, std::string("\x5A") + '\0');
  reg(R_A0) = 1;
  reg(R_A1) = text(std::string(400, 'n'));
  call(dt::dl_set_notice::address);
  EXPECT_EQ(str(STATE + DL_TASK_STATE_NOTICE_TEXT), std::string(255, 'n'));
  // The marker just past the 256-byte field must survive: 255 characters and a terminator fill the
  // field exactly.
  EXPECT_EQ(psp_load_u8(STATE + DL_TASK_STATE_NOTICE_TEXT + 256), 0x5Au);

  // This fake stores nothing, so the title found in the state below was written by
  // dl_set_page_title itself. The logged number is the buffer's offset from STATE.
  fake_fn(dt::dl_buf256_set::address, [this] { log.push_back("buf256 " + std::to_string(reg(R_A0) - STATE)); });
  reg(R_A0) = text("Title");
  call(dt::dl_set_page_title::address);
  EXPECT_EQ(str(STATE + DL_TASK_STATE_PAGE_TITLE), "Title");
  EXPECT_EQ(log, (std::vector<std::string>{"buf256 322"}));

  // The top byte is forced to 0xFF whatever the caller put there; the lower 24 bits are kept.
  for (u32 c : {0x00123456u, 0x80123456u, 0xFF123456u}) {
    reg(R_A0) = c;
    call(dt::dl_set_page_bg_colour::address);
    EXPECT_EQ(psp_load_u32(STATE + DL_TASK_STATE_COLOUR), 0xFF123456u);
  }
  // Labels are 38 bytes apart, so index 5 is at +190 and index 6 at +228.
  for (u32 i : {0u, 1u, 5u, 6u}) {
    reg(R_A0) = i;
    call(dt::dl_choice_label_ptr::address);
    EXPECT_EQ(reg(R_V0), DL_CHOICE_LABELS + 38 * i);
  }
}

TEST_F(PageBuildersTest, StatusLineIsCutAtSixtyBytes) {
  const u32 t60 = text(std::string(60, 's'));
  add(dt::dl_show_status_line::address, {t60});
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0], (Args{0, 1, 16, 252, 0, 0, NC, 20, 0, 0, t60, DL_DEFAULT_TEXT, DL_DEFAULT_TEXT}));
  EXPECT_EQ(str(t60), std::string(60, 's'));
  const u32 t61 = text(std::string(61, 't'));
  add(dt::dl_show_status_line::address, {t61});
  // The cut is made in the caller's own buffer, so the text must be writable: 56 characters kept
  // plus " ..." makes 60 again.
  EXPECT_EQ(str(t61), std::string(56, 't') + " ...");
  // The status line leaves the page extent alone, unlike the text adders.
  EXPECT_TRUE(extents.empty());
  create_result = 0xFFFFFFFF;
  add(dt::dl_show_status_line::address, {t60});  // a failure is not reported
  EXPECT_EQ(created.size(), 1u);
}

TEST_F(PageBuildersTest, TextAddersAndSkipTexts) {
  const u32 t = text("run"), t2 = text("two"), t3 = text("three");
  add(dt::dl_add_text_elem::address, {10, 20, 0xFF112233, 16, 110, 40, t, 0x1FF});
  EXPECT_EQ(extents, (std::vector<std::array<u32, 2>>{{110, 40}}));
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0], (Args{1, 1, 10, 20, 110, 40, 0xFF112233, 16, 0x1FF, 0, t, DL_DEFAULT_TEXT, DL_DEFAULT_TEXT}));
  EXPECT_EQ(log, (std::vector<std::string>{"extent", "create"}));
  for (const char* skip : {"skipA", "skipB"}) {
    // text(skip) makes a fresh copy at another address, so the match is by content. A match stops
    // both the extent raise and the create.
    add(dt::dl_add_text_elem::address, {10, 20, 0, 16, 0x10064, 0x20028, text(skip), 0});
    EXPECT_TRUE(log.empty()) << skip;
  }
  add(dt::dl_add_text_elem::address, {10, 20, 0, 16, 0x10064, 0x20028, t, 0});
  EXPECT_EQ(extents, (std::vector<std::array<u32, 2>>{{100, 40}}));  // the extent takes 16 bits
  add(dt::dl_add_text_elem_kind2::address, {1, 2, 0xFF0000FF, 12, 30, 40, t2, t}, {0x12345678, t3});
  ASSERT_EQ(created.size(), 1u);
  // The seventh and eighth arguments swap places: t, passed last in registers, becomes the first
  // text. Slot 8 keeps only the low byte of 0x12345678, whereas dl_add_text_elem passes 0x1FF
  // whole.
  EXPECT_EQ(created[0], (Args{2, 1, 1, 2, 30, 40, 0xFF0000FF, 12, 0x78, 0, t, t2, t3}));
  EXPECT_EQ(extents, (std::vector<std::array<u32, 2>>{{30, 40}}));
}

TEST_F(PageBuildersTest, RectangleAddersByTable) {
  const u32 a = text("a"), b = text("b"), c = text("c");
  // One row per adder: the register arguments in, whether the page extent is raised, and the
  // thirteen words expected at dl_elem_create.
  struct Case {
    u32 fn;
    std::vector<u32> in;
    bool extent;
    Args out;
  } const CASES[] = {
      {dt::dl_add_elem_kind3::address, {1, 2, 3, 4, a, b}, true, {3, 1, 1, 2, 3, 4, NC, 16, 0, 0, a, b, DL_DEFAULT_TEXT}},
      {dt::dl_add_elem_kind4::address, {1, 2, 3, 4, a, b}, true, {4, 1, 1, 2, 3, 4, NC, 16, 0, 0, a, b, DL_DEFAULT_TEXT}},
      {dt::dl_add_image_elem_state5::address, {1, 2, 3, 4, a, b, c, 0x81}, true, {13, 5, 1, 2, 3, 4, NC, 16, 0x81, 0, a, b, c}},
      {dt::dl_add_droplist_begin::address, {b}, false, {8, 10, 0, 0, 0, 0, NC, 16, 0, 0, DL_DEFAULT_TEXT, b, DL_DEFAULT_TEXT}},
      {dt::dl_add_droplist_option::address, {a, b, 1}, false, {8, 20, 0, 0, 0, 0, NC, 16, 0, 1, a, b, DL_DEFAULT_TEXT}},
      {dt::dl_add_droplist_end::address, {1, 2, 3, 4}, true, {8, 30, 1, 2, 3, 4, NC, 16, 0, 0, DL_DEFAULT_TEXT, DL_DEFAULT_TEXT, DL_DEFAULT_TEXT}},
      {dt::dl_add_elem_kind10::address, {1, 2, 3, 4}, false, {10, 1, 1, 2, 3, 4, NC, 0, 0, 0, DL_DEFAULT_TEXT, DL_DEFAULT_TEXT, DL_DEFAULT_TEXT}},
      {dt::dl_add_toggle_elem_kind11::address, {100, 50, 1, a, b, 7}, true, {11, 1, 100, 50, 120, 70, NC, 0, 7, 1, a, b, DL_DEFAULT_TEXT}},
      {dt::dl_add_toggle_elem_kind12::address, {0x1FFF0, 50, 0, a, b, 0}, true, {12, 1, 0x1FFF0, 50, 4, 70, NC, 0, 0, 0, a, b, DL_DEFAULT_TEXT}},
  };
  for (const Case& k : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << k.fn);
    created.clear(), extents.clear();
    const int order[] = {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};
    for (size_t i = 0; i < k.in.size(); ++i) reg(order[i]) = k.in[i];
    call(k.fn);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0], k.out);
    if (k.extent) {
      ASSERT_EQ(extents.size(), 1u);
      // The extent is the element's right and bottom edge. The toggles get theirs by adding 20 to
      // the position: 100, 50 gives 120, 70, and 0x1FFF0 + 20 = 0x20004 is cut to 4.
      EXPECT_EQ(extents[0], (std::array<u32, 2>{k.out[4] & 0xFFFF, k.out[5] & 0xFFFF}));
    } else {
      EXPECT_TRUE(extents.empty());
    }
  }
}

// Styles 1 to 3 lower the limit to 16 before the initial text is measured, while the cap of 255
// applies only to the limit passed on. So 20 characters under limit 40 are dropped in style 2, but
// 299 under limit 300 are kept although 255 is passed.
TEST_F(PageBuildersTest, InputFieldLimitAndInitialText) {
  const u32 t1 = text("field");
  struct Case {
    // Only the low byte of style selects the rule, so 0x102 acts as 2, yet the whole value reaches
    // slot 8.
    u32 limit, style;
    std::string initial;
    u32 passed_limit;
    bool filler;
  } const CASES[] = {
      {40, 2, std::string(10, 'x'), 16, false}, {40, 2, std::string(20, 'x'), 16, true},
      {300, 0, std::string(10, 'x'), 255, false}, {0, 0, "x", 0, true}, {0, 0, "", 0, false},
      {40, 4, std::string(20, 'x'), 40, false}, {40, 3, std::string(10, 'x'), 16, false},
      {40, 1, std::string(10, 'x'), 16, false}, {17, 1, std::string(16, 'x'), 16, false},
      {16, 3, std::string(16, 'x'), 16, false}, {0x10028, 0x102, std::string(10, 'x'), 16, false},
      {300, 0, std::string(299, 'x'), 255, false}, {300, 0, std::string(301, 'x'), 255, true},
  };
  for (u32 fn : std::initializer_list<u32>{dt::dl_add_input_elem_kind6::address, dt::dl_add_input_elem_kind7::address}) {
    for (const Case& c : CASES) {
      SCOPED_TRACE(testing::Message() << c.limit << " " << c.style << " " << c.initial.size());
      const u32 t2 = text(c.initial);
      add(fn, {5, 6, 70, 26, t1, t2, c.limit, c.style});
      ASSERT_EQ(created.size(), 1u);
      EXPECT_EQ(created[0][0], fn == dt::dl_add_input_elem_kind6::address ? 6u : 7u);
      EXPECT_EQ(created[0][8], c.style);
      EXPECT_EQ(created[0][9], c.passed_limit);
      EXPECT_EQ(created[0][10], t1);
      // An initial text that is too long is replaced by the default text, not shortened. A text
      // exactly as long as the limit is kept.
      EXPECT_EQ(created[0][11], c.filler ? DL_DEFAULT_TEXT : t2);
      EXPECT_EQ(created[0][12], DL_DEFAULT_TEXT);
      EXPECT_EQ(extents, (std::vector<std::array<u32, 2>>{{70, 26}}));
    }
  }
}

TEST_F(PageBuildersTest, BackgroundImageAndBehaviour) {
  add(dt::dl_set_page_bg_image::address, {text("")});
  EXPECT_TRUE(created.empty());
  // An empty name creates no element and sets the request to 3; a real name sets it to 1.
  EXPECT_EQ(psp_load_u8(STATE + DL_TASK_STATE_BACKDROP_REQUEST), 3u);
  const u32 n = text("bg.png");
  add(dt::dl_set_page_bg_image::address, {n});
  EXPECT_EQ(psp_load_u8(STATE + DL_TASK_STATE_BACKDROP_REQUEST), 1u);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0], (Args{13, 1, 0, 0, 0, 0, NC, 0, 0, 0, DL_DEFAULT_TEXT, n, DL_DEFAULT_TEXT}));

  std::vector<std::array<u32, 10>> behaviours;
  fake_fn(dt::dl_elem_setup_behaviour::address, [&] {
    // Nine argument words are recorded; the tenth is a constant 0 that only fills the array.
    behaviours.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                          psp_load_u32(reg(R_SP)), 0});
  });
  // The 9 is a marker: here an empty name must leave the request untouched, where
  // dl_set_page_bg_image would store 3.
  psp_store_u8(STATE + DL_TASK_STATE_BACKDROP_REQUEST, 9);
  add(dt::dl_add_image_elem_with_behaviour::address, {text(""), 0, 1, 2, 3, 4, 5, 6}, {0xFFFF});
  EXPECT_TRUE(created.empty());
  EXPECT_EQ(psp_load_u8(STATE + DL_TASK_STATE_BACKDROP_REQUEST), 9u);
  struct Case {
    // State 7 goes with modes 0 and 3, state 6 with the other modes tried. The choice uses the low
    // byte, so 0x100 counts as 0, but the behaviour call still receives 0x100.
    u32 mode, state;
  } const CASES[] = {{0, 7}, {3, 7}, {1, 6}, {2, 6}, {4, 6}, {255, 6}, {0x100, 7}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.mode);
    behaviours.clear();
    add(dt::dl_add_image_elem_with_behaviour::address, {n, c.mode, 1, 2, 3, 4, 5, 6}, {0x1234FFFE});
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0], (Args{13, c.state, 0, 0, 0, 0, NC, 0, 0, 0, DL_DEFAULT_TEXT, n, DL_DEFAULT_TEXT}));
    EXPECT_EQ(psp_load_u8(STATE + DL_TASK_STATE_BACKDROP_REQUEST), 1u);
    ASSERT_EQ(behaviours.size(), 1u);
    // The first word is the value dl_elem_create returned, 5 here. The stack word is sign-extended
    // from its low half: 0x1234FFFE becomes 0xFFFFFFFE.
    EXPECT_EQ(behaviours[0], (std::array<u32, 10>{5, c.mode, 1, 2, 3, 4, 5, 6, 0xFFFFFFFE, 0}));
  }
  // Both 0 and 0xFFFFFFFF from dl_elem_create count as no element, so no behaviour may be set up
  // for them.
  for (u32 r : {0u, 0xFFFFFFFFu}) {
    create_result = r;
    behaviours.clear();
    add(dt::dl_add_image_elem_with_behaviour::address, {n, 1, 1, 2, 3, 4, 5, 6}, {0});
    EXPECT_TRUE(behaviours.empty()) << r;
  }
}

TEST_F(PageBuildersTest, ImageAddersSkipEmptyRectangles) {
  const u32 t1 = text("1"), t2 = text("2"), t3 = text("3");
  // Zero width here and zero height next each suppress the extent raise and the create; one unit
  // each way is enough to draw.
  add(dt::dl_add_image_elem_state2::address, {10, 10, 10, 50, t2, t3, 0x80});
  EXPECT_TRUE(log.empty());
  add(dt::dl_add_image_elem_state2::address, {10, 10, 50, 10, t2, t3, 0x80});
  EXPECT_TRUE(log.empty());
  add(dt::dl_add_image_elem_state2::address, {10, 10, 11, 11, t2, t3, 0x80});
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0], (Args{13, 2, 10, 10, 11, 11, NC, 16, 0x80, 0, DL_DEFAULT_TEXT, t2, t3}));
  EXPECT_EQ(extents, (std::vector<std::array<u32, 2>>{{11, 11}}));
  // Compared in 16 bits the left edge is 5 and the right edge 9, so this is drawn; at full width
  // 0x10005 would lie right of 9. The create call still gets the uncut values.
  add(dt::dl_add_image_elem_state3::address, {0x10000 + 5, 5, 9, 0x20009, t2, t1, t3, 7});  // 16-bit sizes
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0], (Args{13, 3, 0x10005, 5, 9, 0x20009, NC, 16, 7, 0, t1, t2, t3}));
  // The right edge lies left of the left edge, which is skipped just like an empty rectangle.
  add(dt::dl_add_image_elem_state3::address, {9, 5, 5, 9, t2, t1, t3, 7});
  EXPECT_TRUE(log.empty());
}

TEST_F(PageBuildersTest, NumberAndBoxElements) {
  // add() does not clear this list, so it is emptied here to hold the number's text alone.
  text1.clear();
  add(dt::dl_add_number_elem::address, {30, 40, static_cast<u32>(-1234), 77});
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(text1, (std::vector<std::string>{"-1234"}));
  // Slots are checked singly because slot 10 holds a buffer address that the adder picks, not the
  // test.
  EXPECT_EQ(created[0][0], 14u);
  EXPECT_EQ(created[0][2], 30u);
  EXPECT_EQ(created[0][3], 40u);
  EXPECT_EQ(created[0][4], 0u);
  EXPECT_EQ(created[0][6], NC);
  EXPECT_EQ(created[0][11], DL_DEFAULT_TEXT);
  EXPECT_TRUE(extents.empty());

  const u32 n = text("img");
  // A box makes up to three elements in this order: the image if its name is not empty, the inner
  // rectangle, then the outer one. The low byte of 0x302 is the inset, so 0, 0, 100, 40 shrinks to
  // 2, 2, 98, 38.
  add(dt::dl_add_box_elem::address, {0, 0, 100, 40, 12, 0x00FFFFFF, 0x302, 0x00000080}, {n});
  EXPECT_EQ(extents, (std::vector<std::array<u32, 2>>{{100, 40}}));
  ASSERT_EQ(created.size(), 3u);
  EXPECT_EQ(created[0], (Args{13, 4, 0, 0, 100, 40, NC, 12, 0, 0, DL_DEFAULT_TEXT, n, DL_DEFAULT_TEXT}));
  EXPECT_EQ(created[1], (Args{16, 1, 2, 2, 98, 38, 0x00FFFFFF, 12, 0x302, 2, DL_DEFAULT_TEXT, DL_DEFAULT_TEXT, DL_DEFAULT_TEXT}));
  EXPECT_EQ(created[2], (Args{16, 1, 0, 0, 100, 40, 0x00000080, 12, 0x302, 1, DL_DEFAULT_TEXT, DL_DEFAULT_TEXT, DL_DEFAULT_TEXT}));
  add(dt::dl_add_box_elem::address, {0, 0, 100, 40, 12, 1, 0, 2}, {text("")});
  // With no image name only the two rectangles remain, and an inset of 0 makes them the same size.
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(created[0], (Args{16, 1, 0, 0, 100, 40, 1, 12, 0, 2, DL_DEFAULT_TEXT, DL_DEFAULT_TEXT, DL_DEFAULT_TEXT}));
  add(dt::dl_add_box_elem::address, {10, 10, 20, 20, 12, 1, 8, 2}, {text("")});
  // Inset 8 on 10 to 20 gives a left edge of 18 and a right edge of 12. The crossed rectangle is
  // still created, as the box adder has no empty check like the image adders'.
  EXPECT_EQ(created[0][4], 12u);
  EXPECT_EQ(created[0][5], 12u);
  add(dt::dl_add_box_elem::address, {10, 10, 20, 20, 12, 1, 30, 2}, {text("")});
  EXPECT_EQ(created[0][2], 40u);
  EXPECT_EQ(created[0][4], 0xFFF6u);  // 20 - 30 in 16 bits
}

}  // namespace
