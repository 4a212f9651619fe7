// One item's line and count: the name's attribute by mode and slot, item 0's lone name, the
// unlimited item's label without a count, the count's cap and its full-box attribute.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

constexpr u32 STATE = 0x08A20000, TEXTS = 0x08A30000, STORAGE = 0x08A40000, LOBBY = 0x08A50000;
constexpr u32 NAME = 0x0CA00000, LABEL = 0x0CB00000;

std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

class ItemLineTest : public CallLinesTest {
 protected:
  u32 total = 5, room = 1;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    // The first id is the label of an unlimited item and the second the caption before a count, so
    // they show up as LABEL + 61 and LABEL + 62.
    psp_store_u16(0x09B04DD6, 61);
    psp_store_u16(0x09B04DD8, 62);
    logged_line(eb::text_printf_attr::address, "print", [](const guest_call& c) {
      // The format address tells a text from a count; an unexpected format prints as "?" and so
      // fails the comparison.
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " +
                    (c.arg(4) == 0x09B0AE20 ? "text " : c.arg(4) == 0x09B0AED8 ? "count " : "? ") + n(c.arg(5));
    }, [this] {
      EXPECT_EQ(reg(R_A0), TEXTS);
    });
    fake_fn(eb::game_data_table1_record::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      // Ids are cut to 16 bits here, so 0x30007 gives NAME + 7, while the total and room lines
      // show the id as passed, 196615.
      reg(R_V0) = NAME + (reg(R_A1) & 0xFFFF);
    });
    logged_line(eb::item_store_total::address, "total", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      reg(R_V0) = total;
    });
    logged_line(eb::item_store_room_capped::address, "room", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      reg(R_V0) = room;
    });
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = LABEL + reg(R_A1);
    });
  }
  // The word in a0 is only handed on to item_count_draw, which does not read it; count() below
  // therefore leaves a0 alone.
  void line(u32 x, u32 y, u32 slot, u32 id, u32 mode) {
    clear_log();
    reg(R_A0) = 0x5A5A;
    reg(R_A1) = x;
    reg(R_A2) = y;
    reg(R_A3) = slot;
    reg(R_T0) = id;
    reg(R_T1) = mode;
    call(lt::item_line_draw::address);
  }
  void count(u32 attr, u32 id, u32 value) {
    clear_log();
    reg(R_A1) = 30;
    reg(R_A2) = 40;
    reg(R_A3) = attr;
    reg(R_T0) = id;
    reg(R_T1) = value;
    call(lt::item_count_draw::address);
  }
  // Records are 24 bytes long, and the byte at +3 is the stack limit that item_line_draw compares
  // to choose between the label alone and the caption with a count.
  static void item_class(u32 id, u8 c) { psp_store_u8(0x0899D198 + 24 * id + 3, c); }
};

// The caption stands at 100 + 112 = 212 and the count at 212 + 7 = 219. Slot 0x1FFFF counts as
// 0xFFFF and greys the whole line with 10. Mode 0x101 counts as 1 and wins over the missing slot:
// the name gets 5 and the rest falls back to 0.
TEST_F(ItemLineTest, LineDrawsNameLabelAndCount) {
  const struct {
    const char* name;
    u32 slot, mode, name_attr, rest_attr;
  } CASES[] = {
      {"plain", 3, 0, 0, 0},
      {"not choosable", 0x1FFFF, 0, 10, 10},
      {"mode 1", 0xFFFF, 0x101, 5, 0},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    item_class(7, 3);
    line(100, 50, c.slot, 0x30007, c.mode);
    EXPECT_EQ(lines(), (std::vector<std::string>{"print 100 50 " + n(c.name_attr) + " text " + n(NAME + 7), "total 196615",
                                             "print 212 50 " + n(c.rest_attr) + " text " + n(LABEL + 62), "room 196615",
                                             "print 219 50 " + n(c.rest_attr) + " count 5"}));
  }
}

// Only the low halfword decides: 0x1FFFF is no item at all, and 0x10000 is item 0, whose line ends
// after the name, before the box is asked for a total.
TEST_F(ItemLineTest, NoItemDrawsNothingAndItemZeroOnlyItsName) {
  line(100, 50, 3, 0x1FFFF, 0);
  EXPECT_TRUE(lines().empty());
  line(100, 50, 3, 0x10000, 0);
  EXPECT_EQ(lines(), (std::vector<std::string>{"print 100 50 0 text " + n(NAME)}));
}

TEST_F(ItemLineTest, UnlimitedItemShowsItsLabelAndNoCount) {
  item_class(9, 255);
  // 32752 + 112 = 32864 does not fit a signed halfword and becomes -32672. The total is still
  // queried, because that happens before the stack limit is looked at, but no room line follows.
  line(0x7FF0, 50, 3, 9, 0);  // the label's x is cut to a signed halfword
  EXPECT_EQ(lines(), (std::vector<std::string>{"print 32752 50 0 text " + n(NAME + 9), "total 9",
                                           "print " + n(kit::sext16((0x7FF0 + 112) & 0xFFFF)) + " 50 0 text " + n(LABEL + 61)}));
}

// The cap compares signed values, so 5000 becomes 999 while -1 stays. A room of 0 or less marks
// the box as full: attribute 0 turns into 2, and another one, such as 10, into 13. Attribute 0x10A
// is read as 10, and 0xFF as -1.
TEST_F(ItemLineTest, CountIsCappedAndMarkedWhenTheBoxIsFull) {
  const struct {
    u32 attr, value, room;
    u32 shown_attr, shown;
  } CASES[] = {
      {0, 998, 1, 0, 998},    {0, 999, 1, 0, 999},     {0, 5000, 1, 0, 999},
      {0, 0xFFFFFFFF, 1, 0, 0xFFFFFFFF},  // negative counts as they are
      {0, 4, 0, 2, 4},        {10, 4, 0, 13, 4},       {0x10A, 4, 0xFFFFFFFF, 13, 4},  // the attribute's low byte
      {0xFF, 4, 1, 0xFFFFFFFF, 4},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.attr) + " " + std::to_string(c.value) + " " + std::to_string(c.room));
    room = c.room;
    count(c.attr, 12, c.value);
    EXPECT_EQ(lines(), (std::vector<std::string>{"room 12", "print 30 40 " + n(c.shown_attr) + " count " + n(c.shown)}));
  }
}

}  // namespace
