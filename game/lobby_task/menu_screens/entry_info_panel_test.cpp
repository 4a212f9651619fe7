// The entry information panel: the common part (counter, frame, completed mark, kind placing,
// title, cursor position) and the three layout kinds with their values, level marks and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// The addresses are spaced so that the text fakes can tell pointers apart by range. The message
// ids used here stay below 1000, far under ENTRY_TEXT, and ENTRY_TEXT must stay below TABLE0
// because the print fake tests that range.
constexpr u32 MENU = 0x09B40000, BLOCK = 0x09B48000, CTX = 0x08C80000, TEXT = 0x08C90000, WORK = 0x08A80000;
constexpr u32 LOBBY = 0x08CA0000, STATE = 0x08C60000;
constexpr u32 MSG = 0x09B60000, ENTRY_TEXT = 0x09B70000, TABLE0 = 0x09B78000;

using Events = std::vector<std::string>;
// Signed, so that a sign-extended coordinate such as 0xFFFE is logged as -2.
std::string n(u32 v) { return std::to_string(kit::as_signed(v)); }

// Runs the panel painter with the calls in SetUp replaced by fakes. The drawing fakes append a
// line to events, so a test compares the order, places and colours of the draws as plain text.
// Values stored in guest memory last through a test from one draw to the next.
class EntryInfoPanelTest : public GuestTest {
 protected:
  Events events;
  // Answers of entry_kind_get, record_id_flag_test and lobby_flag_or_mode_3to5. The fakes read
  // them when called, so a test can change them between draws.
  u32 kind = 1, flagged = 0, busy = 0;
  std::vector<u32> heads;  // the first byte of the text at each append

  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, CTX);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    // Label item k: x 100 + k, y 200 + k, width 30; value item k: x 300 + k, y 400 + k.
    for (u32 k = 0; k < 17; ++k) {
      psp_store_u16(ENTRY_LABEL_LAYOUT + 12 * k, 100 + k);
      psp_store_u16(ENTRY_LABEL_LAYOUT + 12 * k + 2, 200 + k);
      psp_store_u16(ENTRY_LABEL_LAYOUT + 12 * k + 4, 30);
      psp_store_u16(ENTRY_VALUE_LAYOUT + 12 * k, 300 + k);
      psp_store_u16(ENTRY_VALUE_LAYOUT + 12 * k + 2, 400 + k);
    }
    // A printed 517 is therefore entry 17 of this table.
    for (u32 i = 0; i < 24; ++i) psp_store_u16(0x09B05150 + 2 * i, 500 + i);
    for (u32 i = 0; i < 8; ++i) {
      // Kind k has title message 600 + k in colour 20 + k.
      psp_store_u16(HOST_FIRST_LABEL_IDS + 2 * i, 600 + i);
      psp_store_u8(HOST_FIRST_LABEL_COLOURS + i, 20 + i);
    }
    // Digit d has text id 700 + d, so position 10 of 12 comes out as 701 700, the separator 721,
    // then 701 702.
    for (u32 d = 0; d < 10; ++d) psp_store_u16(0x09B04E08 + 2 * d, 700 + d);
    psp_store_u16(0x09B04E1C, 720);  // the level mark
    psp_store_u16(0x09B04E1E, 721);  // the separator
    psp_store_u16(ENTRY_MARK_TEXT_ID, 730);
    psp_store_u16(0x09B04DD4, 801);
    psp_store_u16(0x09B04DE4, 803);
    psp_store_u16(0x089AC57A, 999);
    // One x offset for each of seven languages. Language 2 gives 20, which moves the level marks
    // from x 308 to 328 in Layout1Marks.
    for (u32 i = 0; i < 7; ++i) psp_store_u16(0x09B04A10 + 2 * i, 10 * i);
    for (u32 i = 0; i < 32; ++i) {
      // Two tables with separate id ranges: byte +28 of the block picks from the first (3 gives
      // 903), byte +29 from the second (21 gives 971).
      psp_store_u16(0x089ACC04 + 2 * i, 900 + i);
      psp_store_u16(0x089ACC44 + 2 * i, 950 + i);
    }
    fake_fn(lt::current_entry_block_get::address, [this] {
      // 4321 is the halfword stored at MENU + 88 below, so this pins down which id the painter
      // asks for.
      EXPECT_EQ(reg(R_A1), 4321u);
      reg(R_V0) = BLOCK;
    });
    fake_fn(eb::text_set_attr_pair::address, [this] { log("attr"); });
    fake_fn(eb::text_set_attr_302::address, [this] { log("attr302 " + n(reg(R_A1))); });
    fake_fn(eb::text_set_attr_351::address, [this] { log("attr351 " + n(reg(R_A1))); });
    fake_fn(eb::ui_text_draw_style64::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      log("counter box " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " " + n(reg(R_A3)) + "x" + n(reg(R_T0)) + " " + n(reg(R_T1)));
    });
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      EXPECT_EQ(reg(R_A3), ENTRY_COUNTER_FORMAT);
      log("counter " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " " + n(reg(R_T0)));
    });
    fake_fn(lt::entry_info_frame_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), BLOCK);
      log("frame");
    });
    fake_fn(eb::record_id_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A1), psp_load_u16(BLOCK + 24));
      reg(R_V0) = flagged;
    });
    fake_fn(lt::entry_kind_get::address, [this] { reg(R_V0) = kind; });
    // The returned pointer carries the message id; the other fakes recover it by subtracting MSG.
    fake_fn(lt::lobby_msg_text::address, [this] { reg(R_V0) = MSG + reg(R_A1); });
    fake_fn(eb::text_centred_left_x::address, [this] {
      log("centre on " + n(reg(R_A2)));
      // No layout item has x 50, so a text printed there must have been centred.
      reg(R_V0) = 50;
    });
    fake_fn(eb::text_print_offset::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      EXPECT_EQ(reg(R_A3), 1u);  // the shadow's colour and offset
      EXPECT_EQ(reg(R_T2), 2u);
      EXPECT_EQ(reg(R_T3), 2u);
      const u32 t = reg(R_T1);
      // The fake sees the painter's own stack pointer, so sp + 64 is the text buffer in the
      // painter's frame. An address that fits none of the other cases is taken as a message.
      const std::string text = t == reg(R_SP) + 64           ? "buf"
                               : t >= ENTRY_TEXT && t < TABLE0 ? "entry" + n(t - ENTRY_TEXT)
                               : t == TABLE0                 ? "table0"
                                                             : n(t - MSG);
      log("print " + text + " " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " c" + n(reg(R_T0)));
    });
    fake_fn(lt::entry_text_ptr_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      reg(R_V0) = ENTRY_TEXT + reg(R_A1);
    });
    fake_fn(lt::lobby_flag_or_mode_3to5::address, [this] { reg(R_V0) = busy; });
    fake_fn(eb::sprintf::address, [this] {
      // The five strings are the tens and units of the position, the separator, and the tens and
      // units of the total. Nothing is written to the buffer, so its later print is logged just as
      // buf.
      log("position " + n(reg(R_A2) - MSG) + " " + n(reg(R_A3) - MSG) + " " + n(reg(R_T0) - MSG) + " " +
          n(reg(R_T1) - MSG) + " " + n(reg(R_T2) - MSG));
    });
    fake_fn(lt::lobby_number_text::address, [this] { log("number " + n(reg(R_A1))); });
    fake_fn(eb::strcat::address, [this] {
      EXPECT_EQ(reg(R_A0), reg(R_SP) + 64);
      // Read before the append, so it shows whether the buffer had been emptied first.
      heads.push_back(psp_load_u8(reg(R_A0)));
      log("append " + (reg(R_A1) == TABLE0 ? std::string("table0") : n(reg(R_A1) - MSG)));
    });
    fake_fn(eb::game_data_table0_record::address, [this] {
      log("table0 " + n(reg(R_A1)));
      reg(R_V0) = TABLE0;
    });
    psp_store_u16(MENU + 88, 4321);
    for (u32 i = 0; i < 4; ++i) psp_store_u16(ENTRY_COUNTER_BOX + 2 * i, 11 + i);
    // A negative x: the expected counter at -2 comes out only if the halfword is sign-extended.
    psp_store_u16(ENTRY_COUNTER_POSITION, 0xFFFE);
    psp_store_u16(ENTRY_COUNTER_POSITION + 2, 7);
    psp_store_u16(BLOCK + 24, 10500);
  }
  void log(const std::string& e) { events.push_back(e); }
  void draw(u32 layout) {
    // Each draw is judged alone. heads is not cleared here, so a test that reads it must clear it
    // itself.
    events.clear();
    psp_store_u8(MENU + 106, layout);
    reg(R_A0) = MENU;
    call(lt::entry_info_panel_draw::address);
  }
  bool has(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
  u32 count(const std::string& e) const { return std::count(events.begin(), events.end(), e); }
};

// Layout 3 is none of the three kinds, so the whole log is the common part. The total is the byte
// at MENU + 2234 plus the index held at MENU + 90; here index 2 holds 12. Title and entry text are
// centred on 117, the middle of label item 2 (102 + 30 / 2).
TEST_F(EntryInfoPanelTest, CommonPart) {
  psp_store_u32(STATE + 0x696F0, 777);
  psp_store_u16(MENU + 96, 9);  // position 10
  psp_store_u8(MENU + 90, 2);
  psp_store_u8(MENU + 2234 + 2, 12);
  flagged = 0x101;
  draw(3);
  const Events expected = {"attr", "attr302 0", "counter box 11,12 13x14 255", "counter -2,7 777", "frame", "attr",
                           "print 730 105,205 c5", "attr", "centre on 117", "print 601 50,400 c21", "attr",
                           "centre on 117", "print entry0 50,401 c0", "position 701 700 721 701 702",
                           "print buf 101,201 c0", "print 517 111,211 c6"};
  EXPECT_EQ(events, expected);
  // A cursor of 255 wraps to position 0; a busy lobby shows no position; no completed mark.
  psp_store_u16(MENU + 96, 255);
  // Only the low byte of the answer counts: 0x101 drew the mark, 0x100 must not.
  flagged = 0x100;
  draw(3);
  EXPECT_TRUE(has("position 700 700 721 701 702"));
  EXPECT_FALSE(has("print 730 105,205 c5"));
  busy = 1;
  draw(3);
  EXPECT_FALSE(has("print buf 101,201 c0"));
}

// A fixed title sits at value item 0's own x, 300. Kind 4 is fixed in both languages tried, while
// kind 5 is fixed at languages 2 and 5 but centred at their outer neighbours 1 and 6.
TEST_F(EntryInfoPanelTest, KindPlacing) {
  const struct {
    u32 kind, language;
    bool fixed;
  } cases[] = {{4, 0, true}, {4, 6, true}, {5, 2, true}, {5, 5, true}, {5, 1, false}, {5, 6, false}, {0, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.language);
    kind = c.kind;
    psp_store_u32(WORK + 0xF7A574, c.language);
    draw(3);
    // Kind 5 in language 2, for example, gives "print 605 300,400 c25".
    const std::string title = "print " + n(600 + c.kind) + " " + (c.fixed ? "300" : "50") + ",400 c" + n(20 + c.kind);
    EXPECT_TRUE(has(title));
  }
}

TEST_F(EntryInfoPanelTest, Layout0) {
  psp_store_u32(BLOCK + 8, 12);
  psp_store_u32(BLOCK + 4, 34);
  // Whole minutes of 1800 frames are shown: 107999 / 1800 is cut to 59, and 108000 gives 60.
  psp_store_u32(BLOCK + 16, 107999);  // one frame short of an hour
  psp_store_u8(BLOCK + 28, 3);
  psp_store_u8(BLOCK + 29, 21);
  draw(0);
  const Events tail = {"print 507 106,206 c6", "print 508 107,207 c6", "print 509 108,208 c6", "print 510 109,209 c6",
                       "print 512 113,213 c6", "print 511 110,210 c6", "print 504 104,204 c6",
                       "number 12", "append 801", "print buf 302,402 c0",
                       "number 34", "append 801", "print buf 303,403 c0",
                       "number 59", "append 803", "print buf 304,404 c0",
                       "table0 903", "print table0 305,405 c0",
                       "attr351 16", "print entry4 306,406 c0", "attr351 14",
                       "attr351 16", "table0 971", "print table0 307,407 c0", "attr351 14"};
  // This has to stop the test, because with a shorter log the iterator below would start before
  // the first event.
  ASSERT_GE(events.size(), tail.size());
  EXPECT_EQ(Events(events.end() - tail.size(), events.end()), tail);
  psp_store_u32(BLOCK + 16, 108000);  // exactly an hour
  draw(0);
  EXPECT_TRUE(has("number 60"));
  // 21 still printed a text from the second table. With 22 the text is left out, but the attribute
  // is still set to 16 and back to 14.
  psp_store_u8(BLOCK + 29, 22);
  draw(0);
  EXPECT_EQ(Events(events.end() - 2, events.end()), (Events{"attr351 16", "attr351 14"}));
}

// For ids 10000 to 11999 the level is the number of marks. For the other ids a level above 8
// appends the table0 text once and then level - 8 marks, so 10 gives 2, while 8 gives 8 plain
// marks. 0xFF gives no marks, as 0 does.
TEST_F(EntryInfoPanelTest, Layout1Marks) {
  const struct {
    u32 id, level;
    bool prefix;
    u32 marks;
  } cases[] = {{10500, 10, false, 10}, {500, 10, true, 2}, {500, 9, true, 1}, {500, 8, false, 8},
               {11999, 3, false, 3},   {12000, 9, true, 1}, {500, 0, false, 0}, {500, 0xFF, false, 0},
               {10000, 9, false, 9},   {9999, 9, true, 1}};
  psp_store_u32(WORK + 0xF7A574, 2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id * 100 + c.level);
    psp_store_u16(BLOCK + 24, c.id);
    psp_store_u8(BLOCK + 26, c.level);
    heads.clear();
    draw(1);
    // The marks' text starts empty (the fake appends nothing, so its first byte stays as set).
    for (u32 head : heads) EXPECT_EQ(head, 0u);
    // The appends are counted, not compared in order, because their number changes with the case.
    EXPECT_EQ(count("append table0"), c.prefix ? 1u : 0u);
    EXPECT_EQ(count("append 720"), c.marks);
    const Events tail = {"print buf 328,408 c0",  // x 308 + the language-2 offset 20
                         "attr351 16", "print entry1 309,409 c0", "attr351 14",
                         "attr351 16", "print entry2 310,410 c0", "attr351 14"};
    EXPECT_EQ(Events(events.end() - tail.size(), events.end()), tail);
  }
  // These labels are drawn before the lines in tail, so only their presence is checked.
  for (const char* label : {"print 518 106,206 c6", "print 519 107,207 c6", "print 520 112,212 c6", "print 506 104,204 c6"}) {
    EXPECT_TRUE(has(label)) << label;
  }
}

// Entry text 5 is printed without an attribute change, while text 3 is bracketed by 16 and 14.
// With text 0 in the common part, the three layouts together cover entry texts 0 to 5.
TEST_F(EntryInfoPanelTest, Layout2) {
  draw(2);
  const Events tail = {"print 521 106,206 c6", "print 522 107,207 c6", "print 513 104,204 c6",
                       "print entry5 311,411 c0", "attr351 16", "print entry3 312,412 c0", "attr351 14"};
  EXPECT_EQ(Events(events.end() - tail.size(), events.end()), tail);
}

}  // namespace
