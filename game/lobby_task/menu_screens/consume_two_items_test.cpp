// Two pieces of an item taken from the stored pouch list first, the rest from the item box.
#include "game/lobby_task/menu_screens/talk_screen_test_fixture.h"

namespace {

using namespace talk_screen_test;

constexpr u32 RECORD = LOBBY + 0x12C64;

class ConsumeTwoItemsTest : public TalkScreenTest {
 protected:
  void SetUp() override {
    TalkScreenTest::SetUp();
    // The amount is printed signed, so taking two pieces reads as -2. The item storage must arrive
    // in a0.
    logged_line(eb::saved_pouch_add::address, "pouch", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(static_cast<s32>(c.arg(2)));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
    });
    logged_line(eb::item_store_remove::address, "box", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
    });
    // The pouch copy must be reloaded for the player that player_table_get returned.
    logged_line(eb::pouch_load_copy::address, "refresh", {}, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
    });
  }
};

TEST_F(ConsumeTwoItemsTest, PouchListFirst) {
  struct Case {
    // With one piece in the pouch list, one is taken there and 2 - 1 = 1 comes from the box. With
    // two or more the box is not touched.
    u32 pouch;
    Log want;
  } const cases[] = {
      {0, {"box 321 2"}},
      {1, {"pouch 321 -1", "refresh", "box 321 1"}},
      {2, {"pouch 321 -2", "refresh"}},
      {0xFFFF, {"pouch 321 -2", "refresh"}},  // read unsigned
  };
  for (const Case& c : cases) {
    psp_store_u16(RECORD + 8, 321);
    // The count sits right after the item id. Read as signed, 0xFFFF would be -1 and both pieces
    // would come from the box.
    psp_store_u16(RECORD + 10, c.pouch);
    clear_log();
    reg(R_A0) = RECORD;
    call(lt::consume_two_items::address);
    EXPECT_EQ(lines(), c.want) << c.pouch;
  }
}

}  // namespace
