// The lobby menu's message window (selector, index, bodies, foot lines) and the side note box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/lobby_menu_record.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace lt = game::lobby_task;

constexpr u32 LOBBY = 0x09B40000, MENU = 0x08D00000, TEXTS = 0x08D20000;
constexpr u32 TEXT_BASE = 0x09000000;  // lobby_msg_text answers TEXT_BASE + 16 * id

// Reads guest bytes up to the first zero, so the address must hold a terminated string.
std::string guest_string(u32 at) {
  std::string s;
  for (u32 c; (c = psp_load_u8(at)) != 0; ++at) s += static_cast<char>(c);
  return s;
}

// The fakes turn the drawing calls into lines of one log, so a single comparison checks which
// calls were made, their arguments and their order. State is set in guest memory before draw(),
// which clears the log and runs the window once.
class MessageWindowTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    // Layout n: x 10 n, y 100 + n, width 200, height 80; message id 50 + n.
    for (u32 n = 0; n < 13; ++n) {
      psp_store_u16(0x09CD0720 + 8 * n, 10 * n);
      psp_store_u16(0x09CD0722 + 8 * n, 100 + n);
      psp_store_u16(0x09CD0724 + 8 * n, 200);
      psp_store_u16(0x09CD0726 + 8 * n, 80);
      psp_store_u16(0x09B05DE0 + 2 * n, 50 + n);
    }
    psp_store_u16(0x09B05DFC, 70);
    // Index 12's message id from the loop lands on this same halfword (0x09B05DE0 + 24), so this
    // store has to follow the loop or the foot line of bit 0x04 would show 62 instead of 71.
    psp_store_u16(0x09B05DF8, 71);
    psp_store_u16(0x09B05DFA, 72);
    // The id of choice 1; the record fake accepts only 88, so a test that draws the choice line
    // must first set the yes/no byte to 1.
    psp_store_u16(0x089AC588 + 2, 88);
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = TEXT_BASE + 16 * (reg(R_A1) & 0xFFFF);
    });
    const auto logged = [this](const char* name) {
      return [this, name] { log.push_back(name + (" " + std::to_string(reg(R_A1)))); };
    };
    fake_fn(eb::text_set_layer::address, logged("layer"));
    fake_fn(eb::text_set_attr_351::address, logged("attr351"));
    fake_fn(eb::text_set_attr_302::address, logged("attr"));
    fake_fn(eb::text_set_attr_pair::address, logged("size"));
    // The layer byte must already be 10 when this call is made, which pins the order of the store
    // and the call.
    fake_fn(eb::ui_emit_2d_state::address, [this] {
      EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 10u);
      log.push_back("2d");
    });
    fake_fn(eb::ui_text_box_draw_set64::address, [this] { log.push_back("box " + rect()); });
    fake_fn(eb::ui_text_box_draw_set158::address, [this] { log.push_back("note " + rect()); });
    fake_fn(eb::ui_text_block_centred_draw::address, [this] {
      EXPECT_EQ(reg(R_T0), 14u);
      EXPECT_EQ(reg(R_T1), 16u);
      log.push_back("digits " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + " " + name(reg(R_A3)));
    });
    // The placeholder of index 4 and the count of index 11 are logged; the others have none.
    fake_fn(eb::sprintf::address, [this] {
      // Ids are 50 + index, so #54 is the name message and #61 the countdown. a2 is read for these
      // two alone, since the plain message passes no argument and leaves an old value there.
      const std::string format = name(reg(R_A1));
      std::string line = "format " + format;
      if (format == "#54") line += " [" + guest_string(reg(R_A2)) + "]";
      if (format == "#61") line += " " + std::to_string(reg(R_A2));
      log.push_back(line);
      // The buffer gets a fixed "M" in place of real formatting; an "M" in a later text line
      // proves that the buffer was drawn and not the raw message.
      psp_store_u8(reg(R_A0), 'M');
      psp_store_u8(reg(R_A0) + 1, 0);
    });
    fake_fn(eb::text_put_wide_at::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXTS);
      EXPECT_EQ(reg(R_A3), PARTNER_MENU_STATE + LOBBY_MENU_RECORD_INCOMING_NAME);
      log.push_back("name " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)));
    });
    // Two call shapes meet here: the choice line passes the fixed format in a3 and its text in t0,
    // while the message passes its own text in a3. The "fmt" prefix keeps them apart in the log.
    fake_fn(eb::text_printf_layout::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXTS);
      log.push_back("text " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + " " +
                    (reg(R_A3) == 0x09CD05E0 ? "fmt " + guest_string(reg(R_T0)) : guest_string(reg(R_A3))));
    });
    fake_fn(eb::ui_record_card_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), 16u);
      EXPECT_EQ(reg(R_A2), 2u);
      EXPECT_EQ(reg(R_A3), PARTNER_MENU_STATE + LOBBY_MENU_RECORD_INCOMING_EXCHANGE);
      EXPECT_EQ(reg(R_T0), 0u);
      log.push_back("card");
    });
    fake_fn(eb::fixed_msg_draw::address, [this] {
      log.push_back("prompt " + std::to_string(reg(R_A0)) + "," + std::to_string(reg(R_A1)));
    });
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A1), 88u);
      reg(R_V0) = 0x08D30000;
      psp_store_u8(0x08D30000, 'Y');
      psp_store_u8(0x08D30001, 0);
    });
  }
  // Formats the box arguments as "x,y WxH" and checks the context and the 255 that both box calls
  // share.
  std::string rect() {
    EXPECT_EQ(reg(R_A0), MENU);
    EXPECT_EQ(reg(R_T1), 255u);
    return std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)) + "x" +
           std::to_string(reg(R_T0));
  }
  // An address in the span of the 65536 possible ids is shown as "#id", such as TEXT_BASE + 848 as
  // #53; another address is read as a string.
  static std::string name(u32 at) {
    if (at >= TEXT_BASE && at < TEXT_BASE + 16 * 0x10000) return "#" + std::to_string((at - TEXT_BASE) / 16);
    return "'" + guest_string(at) + "'";
  }
  // Stores only selector, bits and sub-state; the name, countdown and yes/no byte keep what the
  // test or an earlier draw left.
  void draw(u32 selector, u32 bits = 0, u32 sub = 0) {
    log.clear();
    psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_WIRELESS_MESSAGE, selector);
    psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_WIRELESS_BITS, bits);
    psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_SUB_STATE, sub);
    reg(R_A0) = PARTNER_MENU_STATE;
    call(gs::partner_message_window_draw::address);
  }
  // The part of the log after the window's set-up (layer, 2d, box, sizes, colour).
  std::vector<std::string> body() const { return std::vector<std::string>(log.begin() + 6, log.end()); }
  // body() drops the first six entries, so it may be used only after a draw that got past the
  // selector check.
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(MessageWindowTest, NoSelectorNoWindow) {
  // The selector is read as an unsigned byte, so one test against 100 also refuses the negative
  // values 0xFF and 0x80. Bits 0x1F and sub-state 7 show that neither the foot lines nor the index
  // step is reached.
  for (const u32 selector : {0xFFu, 109u, 100u, 0x80u}) {
    draw(selector, 0x1F, 7);
    EXPECT_TRUE(log.empty()) << selector;
  }
}

TEST_F(MessageWindowTest, APlainMessage) {
  draw(3);
  EXPECT_EQ(log, (Log{"layer 1", "2d", "box 30,103 200x80", "size 14", "attr351 16", "attr 0", "format #53",
                      "text 36,113 M"}));
}

TEST_F(MessageWindowTest, TheRetryStateWithTheChoiceShowsTheNextIndex) {
  psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_YES_NO, 1);
  draw(7, 0x10, 7);
  // Index 8: its layout, its message, drawn with the digit glyphs; then the choice's foot line.
  EXPECT_EQ(log[2], "box 80,108 200x80");
  EXPECT_EQ(body(), (Log{"digits 180,118 #58", "text 138,166 fmt Y"}));
  // With sub-state 6 the choice bit alone does not advance the index, so layout and message stay
  // at 7.
  draw(7, 0x10, 6);
  EXPECT_EQ(log[2], "box 70,107 200x80");
  EXPECT_EQ(body(), (Log{"digits 170,117 #57", "text 128,165 fmt Y"}));
}

TEST_F(MessageWindowTest, TheCountdownShowsInSeconds) {
  // The count shown is countdown / 15 + 1 with integer division: 14 gives 1, 15 gives 2, and 0
  // still shows 1.
  for (const auto& [countdown, shown] : {std::pair{150u, 11u}, {14u, 1u}, {0u, 1u}, {15u, 2u}}) {
    psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_COUNTDOWN, countdown);
    draw(11);
    EXPECT_EQ(body()[0], "format #61 " + std::to_string(shown)) << countdown;
  }
}

TEST_F(MessageWindowTest, TheReceivedNameHasItsPlaceholder) {
  const char16_t name[] = u"Abc";
  // The fourth pass copies the terminating zero, which ends the placeholder loop; three letters
  // thus become three spaces.
  for (u32 k = 0; k < 4; ++k) psp_store_u16(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_INCOMING_NAME + 2 * k, name[k]);
  psp_store_u32(WORK_AREA + WORK_AREA_LANGUAGE, 2);
  // Places are 6 bytes a language, so language 2 starts at offset 12.
  psp_store_u16(0x09CD0798 + 12, 3);   // column
  psp_store_u16(0x09CD0798 + 14, 1);   // row
  psp_store_u16(0x09CD0798 + 16, 0xFFFE);  // pixel offset -2
  draw(4);
  // x 40 + 8 + 8 * 3 - 2, y 104 + 10 + 16.
  EXPECT_EQ(body(), (Log{"format #54 [   ]", "name 70,130", "text 46,114 M", "card"}));
  // A zero first unit is an empty name: the placeholder is empty too, yet the message is still
  // formatted.
  psp_store_u16(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_INCOMING_NAME, 0);
  draw(4);
  EXPECT_EQ(body()[0], "format #54 []");
}

TEST_F(MessageWindowTest, TheFootLines) {
  psp_store_u32(WORK_AREA + WORK_AREA_LANGUAGE, 1);
  // One halfword a language, so language 1 reads its prompt shift at offset 2.
  psp_store_u16(0x09CD07C8 + 2, 5);
  draw(2, 0x0F);
  // x 20 + 100 - 84 + 5; the lines 22, 38 and 54 above the foot at 102 + 80.
  EXPECT_EQ(body(), (Log{"format #52", "text 26,112 M", "prompt 41,160", "digits 120,160 #70", "digits 120,144 #71",
                         "digits 120,128 #72"}));
}

TEST_F(MessageWindowTest, TheSideNote) {
  psp_store_u16(0x09B05560, 90);
  const struct {
    u32 flags, mode, variant, y;
  } cases[] = {{0x04, 2, 0, 62}, {0x04, 2, 1, 136}, {0x04, 0, 0, 104}, {0x04, 4, 0, 136}, {0x0B, 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flags << " " << c.mode << " " << c.variant);
    log.clear();
    fake_fn(eb::text_printf_layout_attr::address, [this] {
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 0x09CD05E0u);
      log.push_back("text " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + " " + name(reg(R_T1)));
    });
    // The set upper bits must be ignored; compared unmasked, mode 0xFF02 would not equal 2 and the
    // box would land at 136 instead of 62.
    reg(R_A0) = 0xFF00 | c.flags;
    reg(R_A1) = 0xFF00 | c.mode;
    reg(R_A2) = 0xFF00 | c.variant;
    call(gs::side_note_box_draw::address);
    if (c.y == 0) {
      EXPECT_TRUE(log.empty());
    } else {
      EXPECT_EQ(log, (Log{"note 312," + std::to_string(c.y) + " 160x32", "size 14",
                          "text 322," + std::to_string(c.y + 10) + " #90"}));
    }
  }
}

}  // namespace
