/*
 * Runs the two panel drawing functions on guest memory, with the functions they call replaced by
 * fakes. Each test writes the screen, list and layout values it needs, sets what the fakes answer,
 * and makes the call. The fakes check the arguments that stay the same and add a short text to a
 * shared event list for the rest. Most tests compare that whole list, so a missing, extra or
 * reordered call fails as well as a wrong coordinate. Lookups answer with invented addresses that
 * carry the index, which lets a later print event show where its text came from.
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
// Fields lie far from this base: the install data flag at +0x6ADDE falls on 0x08CAADDE, past
// CAMERA and LIST but still below MODEL.
constexpr u32 STATE = 0x08C40000;
constexpr u32 CAMERA = 0x08C50000;
constexpr u32 LIST = 0x08C60000;
constexpr u32 MODEL = 0x08D00000;
// A message's address is this base plus its id, so a print event can show the id again as #62.
constexpr u32 MESSAGES = 0x08E00000;
constexpr u32 RECORDS = 0x08E80000;  // what the game-data lookups answer: RECORDS + 0x1000 x table + index
// Five x and y pairs, P0 to P4; the offsets below are the four pairs Q0 to Q3.
const u32 LAYOUT[10] = {100, 20, 200, 150, 110, 120, 300, 180, 90, 40};
const u32 OFFSETS[8] = {4, 6, 20, 5, 4, 22, 20, 21};

// Prints the word as a signed number, so 0xFFFFFFFF appears as -1 in the expected events.
std::string num(u32 v) { return std::to_string(static_cast<s32>(v)); }

// Prepares a list whose selected entry has a model, with no load wanted. A test changes only what
// it is about.
class PreviewPanelsTest : public GuestTest {
 protected:
  Events events;
  // The answers of the fakes, read at each call, so that a test can change them between two runs.
  u32 idle = 1, over = 0, blocked = 0, width = 0, rarity_colour = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(RENDER_SYSTEM_PTR, CAMERA);
    for (u32 i = 0; i < 10; ++i) psp_store_u16(PREVIEW_PANEL_LAYOUT + 2 * i, LAYOUT[i]);
    for (u32 i = 0; i < 8; ++i) psp_store_u16(PREVIEW_HINT_OFFSETS + 2 * i, OFFSETS[i]);
    psp_store_u16(PREVIEW_WAIT_MSG_ID, 60);
    psp_store_u16(PREVIEW_NONE_MSG_ID, 61);
    psp_store_u16(PREVIEW_HINT_MSG_ID, 62);
    psp_store_u16(PREVIEW_TOGGLE_MSG_IDS, 63);
    psp_store_u16(PREVIEW_TOGGLE_MSG_IDS + 2, 64);
    psp_store_u32(SCREEN + 16, LIST);
    // The selected index is 1, so the entry is written at LIST + 16. Code that ignored the index
    // would read entry 0, which is not filled in.
    psp_store_u32(SCREEN + 64, 1);
    psp_store_u32(SCREEN + 72, 3);
    psp_store_u32(SCREEN + 0x9E0C, MODEL);
    psp_store_u16(LIST + 16 + 10, 0x0105);  // the kind is the low byte
    psp_store_u16(LIST + 16 + 12, 1500);
    fake_fn(eb::ui_text_draw_style64::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      events.push_back("box " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)) + " " + num(reg(R_T0)) +
                       " " + num(reg(R_T1)));
    });
    // Checks the text system only and adds no event, so this call does not appear in the expected
    // lists.
    fake_fn(eb::text_set_attr_pair::address, [this] { EXPECT_EQ(reg(R_A0), TEXT); });
    fake_fn(eb::text_set_attr_302::address, [this] { events.push_back("colour " + num(reg(R_A1))); });
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = MESSAGES + reg(R_A1);
    });
    fake_fn(eb::ui_text_block_centred_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_T0), 14u);
      EXPECT_EQ(reg(R_T1), 16u);
      events.push_back("line " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " #" + num(reg(R_A3) - MESSAGES));
    });
    fake_fn(lt::menu_messages_idle::address, [this] { reg(R_V0) = idle; });
    // Records the question itself, so the tests can see whether it was asked and that it came
    // before the blocked question.
    fake_fn(lt::equip_id_over_1500::address, [this] {
      EXPECT_EQ(reg(R_A1), 1500u);
      events.push_back("over?");
      reg(R_V0) = over;
    });
    fake_fn(lt::preview_slot_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      events.push_back("blocked? " + num(reg(R_A1)) + " " + num(reg(R_A2)));
      reg(R_V0) = blocked;
    });
    fake_fn(eb::camera_follow_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A2), MODEL);
      events.push_back("camera " + num(reg(R_A1)) + " " + num(reg(R_A3)));
    });
    fake_fn(eb::ui_panel_draw_chain::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_T1), 0x801D3905u);
      EXPECT_EQ(reg(R_T2), 0u);
      events.push_back("panel " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)) + " " + num(reg(R_T0)));
    });
    fake_fn(eb::ui_sprite_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      events.push_back("sprite " + num(reg(R_A3)) + " " + num(reg(R_A1)) + " " + num(reg(R_A2)));
    });
    // Handles two forms of the call: with SCREEN_TEXT_FORMAT in a3 the text is in t0, otherwise a3
    // is the text itself.
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      const bool message = reg(R_A3) == SCREEN_TEXT_FORMAT;
      const u32 text = message ? reg(R_T0) : reg(R_A3);
      // The differences are unsigned, so an address below a base wraps to a large value and fails
      // that range. What is in neither range, such as the buffer on the stack, is listed as
      // "number".
      events.push_back("print " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " +
                       (text - RECORDS < 0x10000 ? "record " + num(text - RECORDS)
                        : text - MESSAGES < 0x10000 ? "#" + num(text - MESSAGES) : std::string("number")));
    });
    // The detail panel's lookups.
    for (auto [address, table] : {std::pair<u32, u32>{eb::game_data_table0_record::address, 0u},
                                  std::pair<u32, u32>{eb::game_data_table1_record::address, 1u},
                                  std::pair<u32, u32>{eb::game_data_table2_record::address, 2u}}) {
      // A plain copy, because before C++20 a lambda cannot capture a structured binding.
      const u32 t = table;
      fake_fn(address, [this, t] {
        EXPECT_EQ(reg(R_A0), STATE);
        // The index is cut to 12 bits, which keeps the tables apart: item 0x1002D in table 1
        // answers RECORDS + 4096 + 45.
        reg(R_V0) = RECORDS + 0x1000 * t + (reg(R_A1) & 0xFFF);
      });
    }
    fake_fn(eb::ui_icon_draw_by_kind::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), DETAIL_BOX);
      events.push_back("description " + num(reg(R_A2) - RECORDS) + " " + num(reg(R_A3)) + " " + num(reg(R_T0)) + " " +
                       num(reg(R_T1)));
    });
    fake_fn(eb::ui_equip_record_draw::address, [this] {
      events.push_back("icon " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)) + " " + num(reg(R_T0)) +
                       "x" + num(reg(R_T1)) + " " + num(reg(R_T2)) + " " + num(reg(R_T3)));
    });
    fake_fn(eb::text_printf_layout::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      events.push_back("name " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " record " + num(reg(R_A3) - RECORDS));
    });
    // Accepts only message 70, so a test of the detail panel has to set the first label's id to
    // 70.
    fake_fn(eb::text_string_width::address, [this] {
      EXPECT_EQ(reg(R_A1), MESSAGES + 70);
      reg(R_V0) = width;
    });
    // Writes nothing into the buffer. The value is seen in this event, and the print that follows
    // shows only as "number".
    fake_fn(lt::lobby_format_value::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      events.push_back("format " + num(reg(R_A1)));
    });
    fake_fn(eb::ui_byte_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      events.push_back("rarity colour of " + num(reg(R_A1)));
      reg(R_V0) = rarity_colour;
    });
    fake_fn(eb::ui_text_line_draw::address, [this] {
      EXPECT_EQ(reg(R_A1), DETAIL_LINE_BOX);
      events.push_back("fixed line record " + num(reg(R_A2) - RECORDS) + " " + num(reg(R_A3)));
    });
    fake_fn(lt::material_table_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      events.push_back("materials " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)) + " " + num(reg(R_T0)));
    });
    fake_fn(lt::screen_caption_draw::address, [this] { events.push_back("caption " + num(reg(R_A1))); });
  }
  // Clears the events first, so one test can draw the panel several times and compare each run by
  // itself.
  Events panel() {
    events.clear();
    reg(R_A0) = SCREEN;
    call(lt::equip_preview_panel_draw::address);
    return events;
  }
  // The events that close a full preview; only the message of the second hint varies. Its text
  // lies at (300 + 20, 180 + 21) = (320, 201).
  static Events hints(u32 second) {
    // Base P3 = (300, 180) and the offsets Q0..Q3.
    return {"panel 300 180 90 40", "sprite 56 304 186", "print 320 185 #62", "sprite 54 304 202",
            "print 320 201 #" + num(second)};
  }
};

TEST_F(PreviewPanelsTest, AnEmptyListShowsTheBoxAlone) {
  // The list address and index stay set, so only the count of 0 stops the drawing.
  psp_store_u32(SCREEN + 72, 0);
  EXPECT_EQ(panel(), Events{"box 100 20 200 150 255"});
}

TEST_F(PreviewPanelsTest, WhileALoadIsWantedTheWaitingLineShows) {
  // This byte is the preview mode, and 1 means that a load is wanted.
  psp_store_u8(SCREEN + 43, 1);
  // The answer 2 shows that only exactly 1 gives the plain colour.
  for (auto [is_idle, colour] : {std::pair{1u, 0u}, std::pair{0u, 9u}, std::pair{2u, 9u}}) {
    SCOPED_TRACE(is_idle);
    idle = is_idle;
    EXPECT_EQ(panel(), (Events{"box 100 20 200 150 255", "colour 0", "colour " + num(colour), "line 110 120 #60"}));
  }
  // Turns on the install data flag while the load is still wanted: the waiting line goes, the
  // hints come, and neither the model questions nor the camera appear.
  psp_store_u8(STATE + 0x6ADDE, 1);
  Events want = {"box 100 20 200 150 255", "colour 0"};
  for (const std::string& e : hints(63)) want.push_back(e);
  EXPECT_EQ(panel(), want);
}

TEST_F(PreviewPanelsTest, AnEntryWithItsModelPointsTheCamera) {
  // The 5 is the low byte of 0x0105, and the events keep the order of the calls: both questions
  // before the camera, the hints last.
  Events want = {"box 100 20 200 150 255", "colour 0", "over?", "blocked? 5 1500", "camera 16 1"};
  for (const std::string& e : hints(63)) want.push_back(e);
  EXPECT_EQ(panel(), want);
  // This byte of the model picks the second hint's message. The value 2 further down gives the
  // first message again, so the test is for 1 and not for nonzero.
  psp_store_u8(MODEL + 4349, 1);
  want.back() = "print 320 201 #64";
  EXPECT_EQ(panel(), want);
  psp_store_u8(MODEL + 4349, 2);
  want.back() = "print 320 201 #63";
  EXPECT_EQ(panel(), want);
}

TEST_F(PreviewPanelsTest, AnEntryWithoutModelShowsItsLine) {
  // Either objection alone is enough. When the first question says yes, the second is not asked.
  for (auto [is_over, is_blocked] : {std::pair{1u, 0u}, std::pair{0u, 1u}}) {
    SCOPED_TRACE(is_over);
    over = is_over;
    blocked = is_blocked;
    Events want = {"box 100 20 200 150 255", "colour 0", "over?"};
    if (!is_over) want.push_back("blocked? 5 1500");
    // The plain colour has to be back before the hints are printed.
    for (const char* e : {"colour 2", "line 110 120 #61", "colour 0"}) want.push_back(e);
    for (const std::string& e : hints(63)) want.push_back(e);
    EXPECT_EQ(panel(), want);
  }
}

TEST_F(PreviewPanelsTest, TheDetailPanelOfAnItem) {
  psp_store_u16(DETAIL_BOX + 12, 30);   // X
  psp_store_u16(DETAIL_BOX + 14, 60);   // Y
  psp_store_u16(DETAIL_BOX + 16, 15);   // L
  psp_store_u16(DETAIL_FIRST_LABEL_ID, 70);
  // The table 0 indexes of the rarity label and of the fixed line; they return below as record 273
  // and record 546.
  psp_store_u16(0x089AC8EE, 0x111);
  psp_store_u16(0x089AC9CC, 0x222);
  psp_store_u16(DETAIL_TABLE_POSITION, 250);
  psp_store_u16(DETAIL_TABLE_POSITION + 2, 100);
  psp_store_u32(DETAIL_TABLE_RISE, 0xFFFFFFF6);  // -10
  // The extra bit above the low 16 shows who gets the whole number: the icon reports 65581, while
  // the requirement table gets 45.
  const u32 item = 0x10000 | 45;
  // Records are 24 bytes each. This one holds rarity 6 and requirement index 9, and the first byte
  // of requirement record 9, at 16 bytes a record, is the 230 expected below.
  const u32 record = 0x0899D198 + 24 * 45;
  psp_store_u8(record + 2, 6);
  psp_store_u16(record + 22, 9);
  psp_store_u8(0x089779D4 + 16 * 9, 230);
  width = 4;
  rarity_colour = 0xF3;  // taken as a signed byte
  events.clear();
  reg(R_A0) = SCREEN;
  reg(R_A1) = item;
  call(lt::item_detail_panel_draw::address);
  EXPECT_EQ(events, (Events{"description 4141 -1 255 0", "colour 0", "icon 65581 30 68 24x24 1 255", "name 58 60 record 8237",
                            "colour 5", "print 30 105 #70", "format 230", "colour 0", "print 65 105 number",
                            "colour 5", "print 30 120 record 273", "format 7", "rarity colour of 6", "colour -13",
                            "print 86 120 number", "fixed line record 546 255", "materials 45 250 90 1", "caption 1"}));
}

TEST_F(PreviewPanelsTest, ALabelOfWidthZeroPutsTheNumberOneCharacterOn) {
  psp_store_u16(DETAIL_BOX + 12, 30);
  psp_store_u16(DETAIL_FIRST_LABEL_ID, 70);
  // With no label width the value goes to 30 + 7 * 1 = 37.
  width = 0;
  reg(R_A0) = SCREEN;
  reg(R_A1) = 0;
  call(lt::item_detail_panel_draw::address);
  bool found = false;
  // Looks for the start of the text only, since y is not set in this test. The space after 37
  // keeps a longer number such as 370 from matching.
  for (const std::string& e : events) found = found || e.rfind("print 37 ", 0) == 0;
  EXPECT_TRUE(found);
}

}  // namespace
