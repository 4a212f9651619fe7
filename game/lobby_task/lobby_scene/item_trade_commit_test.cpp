// Carrying out a trade: money, pouch copy, item box, registered items and notices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/lobby_task/lobby_scene/item_screen_test_fixture.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

// Runs item_trade_commit with its callees replaced by fakes that append one text line per call to
// a shared log, so each expected list checks the calls, their arguments and their order at once.
// SetUp selects entry 5 and installs the fakes; trade() fills that entry, runs the routine and
// returns the log. The tests go through the buy, sell and buy-to-box modes and one mode that the
// routine does not handle.
class ItemTradeCommitTest : public ItemScreenTest {
 protected:
  void SetUp() override {
    ItemScreenTest::SetUp();
    psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 5);
    // A call logged with its arguments after a0 (args of them).
    auto log_call = [this](u32 address, const char* name, u32 a0, u32 args) {
      // The values are captured by copy because the fake runs long after log_call has returned.
      fake_fn(address, [this, name, a0, args] {
        EXPECT_EQ(reg(R_A0), a0) << name;
        std::string line = name;
        // Printed as signed, so a payment reads as money -360 rather than as a huge unsigned word.
        for (u32 i = 0; i < args; ++i) line += " " + std::to_string(kit::as_signed(reg(R_A1 + i)));
        log.push_back(line);
      });
    };
    log_call(eb::balance_add_clamped::address, "money", STATE, 1);
    log_call(eb::item_flag_set::address, "register", STORAGE, 1);
    log_call(eb::id_table_bits_set::address, "records", MENU, 1);
    log_call(lt::lobby_post_msg_throttled::address, "throttled", LOBBY_STATICS_OBJECT, 1);
    log_call(lt::lobby_post_msg::address, "post", LOBBY_STATICS_OBJECT, 1);
    log_call(eb::saved_pouch_add::address, "pouch", STORAGE, 2);
    log_call(eb::saved_pouch_slot_clear::address, "clear", STORAGE, 1);
    log_call(eb::pouch_load_copy::address, "write back", PLAYER, 0);
    fake_fn(eb::item_store_put::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A3), 0xFFFFu);
      log.push_back("box " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
    });
    // The result must be exactly 1 for an id in range, since the commit compares it with 1.
    fake_fn(lt::id_in_831_859::address, [] {
      const u32 id = kit::reg(R_A1) & 0xFFFF;
      kit::reg(R_V0) = id >= 831 && id <= 859;
    });
    fake_fn(lt::id_is_829_or_830::address, [] {
      const u32 id = kit::reg(R_A1) & 0xFFFF;
      kit::reg(R_V0) = id == 829 || id == 830;
    });
  }
  std::vector<std::string> trade(u32 mode, u32 id, u32 price, u32 quantity) {
    set_mode(mode);
    psp_store_u16(entry(5) + ITEM_LIST_ENTRY_ITEM, id);
    psp_store_u32(entry(5) + ITEM_LIST_ENTRY_PRICE, price);
    psp_store_u32(SCREEN + ITEM_SCREEN_QUANTITY, quantity);
    log.clear();
    call_log.clear();
    run(lt::item_trade_commit::address);
    // The sound is asked for before the mode is looked at, so this holds even for a mode that
    // trades nothing.
    EXPECT_EQ(sounds(), (std::vector<u32>{8}));
    return log;
  }
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(ItemTradeCommitTest, BuyingIntoThePouch) {
  EXPECT_EQ(trade(0, 40, 120, 3), (Log{"money -360", "pouch 40 3", "write back"}));
  // The money uses the whole quantity word, 65538 * 120 = 7864560, while the pouch gets only its
  // low halfword, 2.
  EXPECT_EQ(trade(0, 40, 120, 0x10002), (Log{"money -7864560", "pouch 40 2", "write back"}));
  EXPECT_EQ(trade(0, 829, 500, 1), (Log{"money -500", "register 829", "post 5", "write back"}));
  EXPECT_EQ(trade(0, 830, 500, 1), (Log{"money -500", "register 830", "post 6", "write back"}));
  // Two pieces are paid for, but registering takes no quantity and happens once.
  EXPECT_EQ(trade(0, 845, 10, 2),
            (Log{"money -20", "register 845", "records 845", "throttled 4", "write back"}));
}

TEST_F(ItemTradeCommitTest, SellingFromThePouch) {
  psp_store_u8(item(60) + ITEM_DATA_TABLE_STACK_LIMIT, 255);
  psp_store_u8(item(61) + ITEM_DATA_TABLE_STACK_LIMIT, 99);
  EXPECT_EQ(trade(1, 61, 30, 4), (Log{"money 120", "pouch 61 -4", "write back"}));
  // A stack limit of 255 empties the selected slot, 5, instead of subtracting a count; the money
  // still covers all 4.
  EXPECT_EQ(trade(1, 60, 30, 4), (Log{"money 120", "clear 5", "write back"}));
  psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 0x1FFFF);  // the slot as a signed halfword
  // The id has to sit at the entry this index reaches, so that item 60 again leads to the slot
  // clear.
  psp_store_u16(SCREEN + ITEM_SCREEN_ENTRY_ARRAY + 0x1FFFF * 16 + ITEM_LIST_ENTRY_ITEM, 60);
  set_mode(1);
  log.clear();
  run(lt::item_trade_commit::address);
  EXPECT_EQ(log[1], "clear -1");
}

TEST_F(ItemTradeCommitTest, BuyingIntoTheItemBoxAndOtherModes) {
  EXPECT_EQ(trade(2, 70, 15, 0x10003), (Log{"money -983085", "box 70 3", "post 10", "write back"}));
  // Id 829 is registered only in mode 0; here it goes into the box like other items.
  EXPECT_EQ(trade(2, 829, 15, 2), (Log{"money -30", "box 829 2", "post 10", "write back"}));
  EXPECT_EQ(trade(3, 70, 15, 2), (Log{"write back"}));
}

}  // namespace
