/*
 * Runs the title box, hint bar and caption routines on hand-built guest records and checks the
 * text, positions and order of what they draw. The fixture replaces the engine's calls with fakes:
 * the drawing ones log an event, and the string ones work on guest memory so that the title's
 * number is really put in place. Tests of the title go through title(), which also reaches the
 * status overlays; the hint bar and caption are also called directly. Guest memory is kept between
 * calls within a test, so later steps see fields stored earlier.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace lt = game::lobby_task;
namespace eb = game::eboot;

namespace {

using Events = std::vector<std::string>;

constexpr u32 SCREEN = 0x08C00000;
constexpr u32 MENU = 0x08C10000;
constexpr u32 TEXT = 0x08C20000;
constexpr u32 LOBBY = 0x08C30000;
constexpr u32 STATE = 0x08C40000;
constexpr u32 LIST = 0x08C50000;
constexpr u32 TITLE = 0x08C60000;
// Serves only as a pointer to recognise; the fakes compare it and no text is read from it.
constexpr u32 LABEL = 0x08C70000;
constexpr u32 MESSAGES = 0x08E00000;

std::string num(u32 v) { return std::to_string(static_cast<s32>(v)); }
// The inclusive bound stores the terminating zero after the last character.
void put_text(u32 at, const std::string& s) {
  for (size_t i = 0; i <= s.size(); ++i) psp_store_u8(at + static_cast<u32>(i), i < s.size() ? s[i] : 0);
}
// The limit of 2048 bytes is well above the longest title used here and ends the loop if a
// terminator is missing.
std::string get_text(u32 at) {
  std::string s;
  for (u32 i = 0; i < 2048 && psp_load_u8(at + i) != 0; ++i) s += static_cast<char>(psp_load_u8(at + i));
  return s;
}

class ScreenTitleTest : public GuestTest {
 protected:
  Events events;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    // Box x 20, y 200 and height 50. The width at +4 is left out because the routine stores it on
    // each draw, from the screen's kind.
    psp_store_u16(TITLE_BOX + 0, 20);
    psp_store_u16(TITLE_BOX + 2, 200);
    psp_store_u16(TITLE_BOX + 6, 50);
    psp_store_u32(SCREEN + 16, LIST);
    fake_fn(eb::ui_text_line_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), TITLE_BOX);
      EXPECT_EQ(reg(R_A3), 255u);
      // Reads the width from the box record at the time of the call, so the routine must have
      // stored it before drawing. A null title is logged as "empty".
      events.push_back("box " + num(psp_load_u16(TITLE_BOX + 4)) + " " +
                       (reg(R_A2) == 0 ? std::string("empty") : "'" + get_text(reg(R_A2)) + "'"));
    });
    fake_fn(eb::strcpy::address, [this] {
      put_text(reg(R_A0), get_text(reg(R_A1)));
      reg(R_V0) = reg(R_A0);
    });
    // Returns the last match or 0 when there is none. The comparison comes before the end test, so
    // a search for the zero byte would find the terminator, as in the C library.
    fake_fn(eb::strrchr::address, [this] {
      u32 last = 0;
      for (u32 i = 0;; ++i) {
        if (psp_load_u8(reg(R_A0) + i) == (reg(R_A1) & 0xFF)) last = reg(R_A0) + i;
        if (psp_load_u8(reg(R_A0) + i) == 0) break;
      }
      reg(R_V0) = last;
    });
    fake_fn(eb::sprintf::address, [this] {
      EXPECT_EQ(reg(R_A1), TITLE_NUMBER_FORMAT);
      // The angle brackets mark where the formatted number went, so a shown title tells it apart
      // from digits in the text.
      put_text(reg(R_A0), "<" + num(reg(R_A2)) + ">");
    });
    fake_fn(eb::strcat::address, [this] {
      u32 end = reg(R_A0);
      while (psp_load_u8(end) != 0) ++end;
      put_text(end, get_text(reg(R_A1)));
    });
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      events.push_back("label record " + num(reg(R_A1)));
      reg(R_V0) = LABEL;
    });
    fake_fn(eb::text_x_right_aligned::address, [this] {
      EXPECT_EQ(reg(R_A1), LABEL);
      events.push_back("align " + num(reg(R_A2)) + " " + num(reg(R_A3)));
      // The upper half is filled on purpose: the caller must keep only the low 16 bits,
      // sign-extended, and so arrive at x 180.
      reg(R_V0) = 0xFFFF0000 | 180;
    });
    fake_fn(eb::text_printf_layout::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      EXPECT_EQ(reg(R_A3), SCREEN_TEXT_FORMAT);
      // The label and the caption both print through this call; t0 is either the LABEL pointer or
      // a message, which is logged by its id.
      events.push_back("layout " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " +
                       (reg(R_T0) == LABEL ? std::string("label") : "#" + num(reg(R_T0) - MESSAGES)));
    });
    fake_fn(eb::text_set_attr_302::address, [this] { events.push_back("attr " + num(reg(R_A1))); });
    fake_fn(eb::text_set_attr_pair::address, [this] { events.push_back("pair " + num(reg(R_A1)) + " " + num(reg(R_A2))); });
    fake_fn(eb::ui_sprite_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      events.push_back("sprite " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)));
    });
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = MESSAGES + reg(R_A1);
    });
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      EXPECT_EQ(reg(R_A3), SCREEN_TEXT_FORMAT);
      events.push_back("text " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " #" + num(reg(R_T0) - MESSAGES));
    });
    fake_fn(eb::text_string_width::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      EXPECT_EQ(reg(R_A1), MESSAGES + 77);
      reg(R_V0) = width;
    });
  }
  // Text width returned by the fake above; the caption test sets it for each case.
  u32 width = 0;
  Events title() {
    events.clear();
    reg(R_A0) = SCREEN;
    call(lt::screen_title_box_draw::address);
    return events;
  }
};

// Only kind 0 gets the wide box. 0xFF shows that an unknown kind takes the other width, and its
// event list shows that it draws no overlay.
TEST_F(ScreenTitleTest, TheBoxWidthFollowsTheKind) {
  for (u32 kind : {0u, 1u, 2u, 3u, 0xFFu}) {
    SCOPED_TRACE(kind);
    psp_store_u8(SCREEN + 35, kind);
    EXPECT_EQ(title(), (Events{kind == 0 ? "box 240 empty" : "box 224 empty"}));
  }
}

TEST_F(ScreenTitleTest, TheTitleShowsThePriceOfTheQuantityInPlaceOfItsLastDollar) {
  struct Case {
    const char* title;
    u32 price, quantity;
    const char* shown;
  };
  // The number is price times quantity in 32 bits, printed as signed: 150 * 3 gives 450,
  // 0x80000000 * 2 wraps to 0, and 0xFFFFFFFF * 3 leaves 0xFFFFFFFD, shown as -3. In "$a$b" only
  // the second '$' is replaced.
  const Case cases[] = {
      {"Buy $ pieces", 150, 3, "Buy <450> pieces"},
      {"$a$b", 7, 2, "$a<14>b"},
      {"No number", 150, 3, "No number"},
      {"$", 0x80000000, 2, "<0>"},
      {"x$", 0xFFFFFFFF, 3, "x<-3>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    put_text(TITLE, c.title);
    psp_store_u32(SCREEN + 8, TITLE);
    psp_store_u32(SCREEN + 64, 2);
    // The price field of list entry 2, the entry chosen by the index stored at +64.
    psp_store_u32(LIST + 32, c.price);
    psp_store_u32(SCREEN + 68, c.quantity);
    psp_store_u8(SCREEN + 35, 1);
    EXPECT_EQ(title(), (Events{std::string("box 224 '") + c.shown + "'"}));
    // The number is inserted in a copy on the stack, so the screen's own title must come out
    // unchanged and keep its '$' for the next draw.
    EXPECT_EQ(get_text(TITLE), c.title);
  }
}

// A title of 361 characters keeps its '$' because it is drawn straight from its own memory. One of
// 352 characters goes through the 384-byte buffer, and its number is 0 because this test sets no
// price or quantity.
TEST_F(ScreenTitleTest, ATitleTooLongForTheBufferIsShownAsItStands) {
  const std::string long_title = std::string(360, 'w') + "$";
  put_text(TITLE, long_title);
  psp_store_u32(SCREEN + 8, TITLE);
  EXPECT_EQ(title(), (Events{"box 240 '" + long_title + "'"}));
  const std::string fitting = std::string(351, 'w') + "$";
  put_text(TITLE, fitting);
  EXPECT_EQ(title(), (Events{"box 240 '" + std::string(351, 'w') + "<0>'"}));
}

TEST_F(ScreenTitleTest, TheLabelEndsInsideTheBoxEdge) {
  psp_store_u32(SCREEN + 76, 0x8);
  psp_store_u8(SCREEN + 40, 0xFF);  // a signed index
  // Index -1 reads the halfword just before the table of record ids.
  psp_store_u16(0x089AC588 - 2, 612);
  psp_store_u8(SCREEN + 35, 2);
  // The right edge is 20 + 224 - 8 = 236 and the label's y is 200 + 50 - 22 = 228. The x of 180 is
  // the aligning fake's answer.
  EXPECT_EQ(title(), (Events{"box 224 empty", "label record 612", "align 236 14", "layout 180 228 label"}));
  // The status overlays run last: flag 0x4 gives this kind-2 screen its hint bar.
  psp_store_u32(SCREEN + 76, 0x37);
  // 0x37 has bit 0x4 but not 0x8, so the label goes and the hint bar comes. Its position was not
  // set and reads as 0, so the sprite's y of 0 - 1 is masked to 65535.
  EXPECT_EQ(title(), (Events{"box 224 empty", "attr 0", "pair 14 14", "sprite 0 65535 53", "text 0 0 #0"}));
}

// The sprite's x is 300 - (-20) = 320, which needs the offset at +4 read as signed, and its y is
// 240 - 1 = 239. View 0 takes message 31 and the non-zero views take 32.
TEST_F(ScreenTitleTest, TheHintBarTakesTheTextOfTheView) {
  psp_store_u16(HINT_BAR_POSITION, 300);
  psp_store_u16(HINT_BAR_POSITION + 2, 240);
  psp_store_u16(HINT_BAR_POSITION + 4, 0xFFEC);  // -20
  psp_store_u16(HINT_BAR_MSG_ID, 31);
  psp_store_u16(HINT_BAR_VIEW_MSG_ID, 32);
  for (auto [view, id] : {std::pair{0u, 31u}, std::pair{1u, 32u}, std::pair{2u, 32u}}) {
    SCOPED_TRACE(view);
    psp_store_u8(SCREEN + 34, view);
    events.clear();
    reg(R_A0) = SCREEN;
    call(lt::screen_hint_bar_draw::address);
    EXPECT_EQ(events, (Events{"attr 0", "pair 14 14", "sprite 320 239 53", "text 300 240 #" + num(id)}));
  }
}

TEST_F(ScreenTitleTest, TheCaptionEndsAtItsAnchorAndMovesDownOnRequest) {
  psp_store_u16(CAPTION_POSITION, 400);
  psp_store_u16(CAPTION_POSITION + 2, 30);
  psp_store_u16(CAPTION_MSG_ID, 77);
  struct Case {
    u32 lower, width;
    const char* drawn;
  };
  // The caption starts half its scaled width left of the anchor: 400 - (10 * 14 >> 1) = 330, and
  // width 5 gives 365. The lower place adds 112 to y, 30 becoming 142. Width 0xFFFFFFFF counts as
  // -1, so the shift must keep the sign: -14 >> 1 is -7, giving 407.
  for (const Case& c : {Case{0, 10, "layout 330 30 #77"}, Case{1, 10, "layout 330 142 #77"},
                        Case{0, 0, "layout 400 30 #77"}, Case{0, 5, "layout 365 30 #77"},
                        Case{0, 0xFFFFFFFF, "layout 407 30 #77"}}) {
    SCOPED_TRACE(c.width * 10 + c.lower);
    width = c.width;
    events.clear();
    // The caption routine takes no screen, so a junk a0 must not change the result.
    reg(R_A0) = 0xDEADBEEF;
    reg(R_A1) = c.lower;
    call(lt::screen_caption_draw::address);
    EXPECT_EQ(events, (Events{"attr 0", "pair 14 14", c.drawn}));
  }
}

}  // namespace
