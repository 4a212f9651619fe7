// The exchange caption: the price in place of the template's last '$', a template without one, no
// caption without a template, and the item name inside the box's right edge.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/member_list_entry.h"
#include "game_records/lobby_task/member_list_menu.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

constexpr u32 SCREEN = 0x08A10000, STATE = 0x08A20000, CONTEXT = 0x08A90000, TEXT = 0x08AC0000;
constexpr u32 TEMPLATE = 0x08A30000, NAME = 0x08A31000;

using Log = std::vector<std::string>;

// Reads up to the zero byte, so the guest text must be terminated.
std::string guest_string(u32 at) {
  std::string s;
  while (psp_load_u8(at) != 0) s += static_cast<char>(psp_load_u8(at++));
  return s;
}
// The terminator is written as well, so a shorter text fully replaces a longer one left by an
// earlier run.
void put_string(u32 at, const std::string& s) {
  for (char c : s) psp_store_u8(at++, static_cast<u8>(c));
  psp_store_u8(at, 0);
}

class OfferCaptionTest : public CallLinesTest {
 protected:

  // Prints as signed, so an x whose upper half was not masked off would show as a negative number.
  static std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    // In the order x, y, width, height. The name's right edge is 30 + 300 - 8 = 322 and its y is
    // 200 + 40 - 22 = 218.
    const u16 box[4] = {30, 200, 300, 40};
    for (u32 i = 0; i < 4; ++i) psp_store_u16(EXCHANGE_CAPTION_BOX + 2 * i, box[i]);
    // Only entry 3 gets the price 1500, so the right figure in the caption proves that the cursor
    // picked the entry.
    psp_store_u8(SCREEN + MEMBER_LIST_MENU_LIST_CURSOR, 3);
    psp_store_u32(SCREEN + MEMBER_LIST_MENU_ENTRIES + MEMBER_LIST_ENTRY_SIZE * 3 + MEMBER_LIST_ENTRY_PRICE, 1500);
    psp_store_u32(SCREEN + MEMBER_LIST_MENU_PROMPT, TEMPLATE);
    for (u32 i = 0; i < 8; ++i) psp_store_u16(CHOICE_RECORD_IDS + 2 * i, 60 + i);
    fake_fn(eb::strcpy::address, [] {
      put_string(guest_regs.r[R_A0], guest_string(guest_regs.r[R_A1]));
      guest_regs.r[R_V0] = guest_regs.r[R_A0];
    });
    // Returns 0 when the mark is absent, which is what makes the caption skip the price and keep
    // its text whole.
    fake_fn(eb::strrchr::address, [] {
      const std::string s = guest_string(guest_regs.r[R_A0]);
      const auto at = s.rfind(static_cast<char>(guest_regs.r[R_A1]));
      guest_regs.r[R_V0] = at == std::string::npos ? 0 : guest_regs.r[R_A0] + static_cast<u32>(at);
    });
    // The angle brackets show where the formatted price begins and ends. The terminator written
    // after it cuts off the rest of the copied template, which strcat then has to bring back.
    fake_fn(eb::sprintf::address, [] {
      EXPECT_EQ(guest_regs.r[R_A1], EXCHANGE_CAPTION_PRICE_FORMAT);
      put_string(guest_regs.r[R_A0], "<" + std::to_string(guest_regs.r[R_A2]) + ">");
    });
    fake_fn(eb::strcat::address, [] {
      const u32 to = guest_regs.r[R_A0];
      put_string(to + static_cast<u32>(guest_string(to).size()), guest_string(guest_regs.r[R_A1]));
    });
    // The text and opacity are added by note() when the call happens, because the buffer lies in
    // the caller's stack frame and is gone once it returns.
    logged_line(eb::ui_text_line_draw::address, "box \"", {}, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), EXCHANGE_CAPTION_BOX);
      note(guest_string(reg(R_A2)) + "\" a " + n(reg(R_A3)));
    });
    logged_line(eb::game_data_table0_record::address, "name", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = NAME;
    });
    logged_line(eb::text_x_right_aligned::address, "right edge", [](const guest_call& c) {
      return c.name + " " + n(c.arg(2)) + " size " + n(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A1), NAME);
      // The upper half is set so that the caller must mask the result: 0xFFFF00FA has to reach the
      // item draw as 250.
      reg(R_V0) = 0xFFFF0000 | 250;  // a signed 16-bit x
    });
    logged_line(eb::text_printf_layout::address, "item at", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + "," + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      EXPECT_EQ(reg(R_A3), EXCHANGE_MENU_FORMAT);
      EXPECT_EQ(reg(R_T0), NAME);
    });
  }
  void run(const std::string& text, u32 flags = 0) {
    put_string(TEMPLATE, text);
    psp_store_u16(SCREEN + MEMBER_LIST_MENU_FLAGS, flags);
    clear_log();
    reg(R_A0) = SCREEN;
    call(lt::offer_caption_draw::address);
  }
};

TEST_F(OfferCaptionTest, ThePriceTakesThePlaceOfTheLastMark) {
  // The first '$' stays. The copy is cut at the second one to give "Pay $ for <1500>", and " now?"
  // is appended from the template.
  run("Pay $ for $ now?");
  EXPECT_EQ(lines(), (Log{"box \"Pay $ for <1500> now?\" a 255"}));
  run("No price here");
  EXPECT_EQ(lines(), (Log{"box \"No price here\" a 255"}));
  run("$");
  EXPECT_EQ(lines(), (Log{"box \"<1500>\" a 255"}));
}

TEST_F(OfferCaptionTest, WithoutATemplateNothingIsDrawn) {
  psp_store_u32(SCREEN + MEMBER_LIST_MENU_PROMPT, 0);
  clear_log();
  // The name flag is set too, so the missing template must suppress the item name as well as the
  // box.
  psp_store_u16(SCREEN + MEMBER_LIST_MENU_FLAGS, 1);
  reg(R_A0) = SCREEN;
  call(lt::offer_caption_draw::address);
  EXPECT_TRUE(lines().empty());
}

TEST_F(OfferCaptionTest, TheItemNameEndsInsideTheBox) {
  // Choice 5 reads the sixth id in the table, 60 + 5 = 65.
  psp_store_u8(SCREEN + MEMBER_LIST_MENU_CAPTION_ITEM, 5);
  // Bit 15 is set alongside bit 0 to show that other flags do not disturb the test for the name.
  run("Take it", 0x8001);
  EXPECT_EQ(lines(), (Log{"box \"Take it\" a 255", "name 65", "right edge 322 size 14", "item at 250,218"}));
  run("Take it", 0x8000);  // only bit 0 asks for the name
  EXPECT_EQ(lines(), (Log{"box \"Take it\" a 255"}));
}

}  // namespace
