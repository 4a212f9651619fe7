// The member list refresh: the offer list with its price check and both room checks, the held
// member, the placed view, and the views that change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/member_list_entry.h"
#include "game_records/lobby_task/member_list_menu.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 MENU = 0x08A10000, STATE = 0x08A20000, LOBBY = 0x08A40000;

using Log = std::vector<std::string>;

class MemberListRefreshTest : public CallLinesTest {
 protected:
  u32 flag7 = 1, flag37 = 1, placed = 0, money = 1000;
  u32 filled[5] = {0, 0, 0, 0, 0};  // the states the fill leaves
  // With 1000 in hand, the price of 1000 sits exactly on the limit and can be paid, while 1001
  // cannot.
  u32 prices[5] = {100, 2000, 0, 1000, 1001};

  static u32 entry(u32 i) { return MENU + MEMBER_LIST_MENU_ENTRIES + MEMBER_LIST_ENTRY_SIZE * i; }
  // Packs the states into one decimal number, entry 0 leftmost. Leading zeros drop out: states 0,
  // 1, 0, 2, 1 read as 1021. This works because the states used are single digits.
  u32 states() {
    u32 s = 0;
    for (u32 i = 0; i < 5; ++i) s = s * 10 + psp_load_u32(entry(i) + MEMBER_LIST_ENTRY_STATE);
    return s;
  }
  // Undoes the two offsets added in the setup, giving back the index in the prompt table: index 5
  // has id 505, the text pointer is 0x09000000 + 505, and the result is 5.
  u32 prompt() { return psp_load_u32(MENU + MEMBER_LIST_MENU_PROMPT) - 0x09000000 - 500; }
  void fill() {
    for (u32 i = 0; i < 5; ++i) {
      psp_store_u32(entry(i) + MEMBER_LIST_ENTRY_STATE, filled[i]);
      psp_store_u32(entry(i) + MEMBER_LIST_ENTRY_PRICE, prices[i]);
    }
  }

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, 0x08A50000);
    for (u32 n = 0; n < 8; ++n) psp_store_u16(MEMBER_MENU_PROMPT_IDS + 2 * n, 500 + n);
    psp_store_u8(MENU + MEMBER_LIST_MENU_PLACED_LIMIT, 3);
    logged_line(lt::offer_table_fill::address, "fill", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      fill();
    });
    logged_line(lt::offer_table_fill_from_list_b::address, "fill placed", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      fill();
    });
    logged_line(lt::counter_696f0_at_least::address, "afford", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      // The answer is in the low byte only. The 0x100 bit would make every price look payable if
      // the refresh tested the whole word.
      reg(R_V0) = 0x100 | (money >= reg(R_A1) ? 1 : 0);
    });
    logged_line(eb::progress_flag_test::address, "flag", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = reg(R_A1) == 7 ? flag7 : flag37;
    });
    logged_line(gs::game_state_byte_431868_get::address, "placed", {}, [this] {
      EXPECT_EQ(reg(R_A0), 0x08A50000u);
      // The extra high bits must be dropped and the low byte sign-extended, so a placed value of
      // 0xFF counts as -1.
      reg(R_V0) = 0x300 | placed;  // a signed byte
    });
    // Not logged, so the message lookup never shows in the expected lines; its effect is seen
    // through the stored prompt.
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = 0x09000000 + reg(R_A1);
    });
  }
  void run(u32 view, u32 source) {
    psp_store_u8(MENU + MEMBER_LIST_MENU_VIEW, view);
    psp_store_u8(MENU + MEMBER_LIST_MENU_SOURCE, source);
    // A value the refresh never stores: 5 afterwards proves the range was written, and 9 proves it
    // was left alone.
    psp_store_u8(MENU + MEMBER_LIST_MENU_CURSOR_RANGE, 9);
    clear_log();
    reg(R_A0) = MENU;
    call(lt::member_list_refresh::address);
  }
};

TEST_F(MemberListRefreshTest, TheOfferListChecksPricesThenThePlacedRoom) {
  filled[3] = 2;  // an empty entry is not price-checked
  run(0, 0);
  EXPECT_EQ(lines(), (Log{"fill", "afford 100", "afford 2000", "afford 0", "afford 1001", "flag 7", "placed"}));
  EXPECT_EQ(states(), 1021u);  // 2000 and 1001 are too dear
  EXPECT_EQ(prompt(), 0u);
  EXPECT_EQ(psp_load_u8(MENU + MEMBER_LIST_MENU_CURSOR_RANGE), 5u);

  // 3 is not below the limit of 3, so there is no room. Entries 0 and 2, payable before, are now
  // marked too, while entry 3 keeps its empty state 2.
  placed = 3;  // the placed list is at its limit
  run(0, 0);
  EXPECT_EQ(states(), 11121u);
  EXPECT_EQ(prompt(), 5u);
}

TEST_F(MemberListRefreshTest, WithoutFlag7TheRosterNeedsAFreeSlot) {
  flag7 = 0;
  // Fills all thirteen slots. The stride of 112 has to equal ROSTER_RECORD_SIZE, by which the
  // refresh steps, or the states land in the wrong places.
  for (u32 s = 0; s < 13; ++s) psp_store_u8(STATE + GAME_STATE_SAVED_RECORDS + 112 * s + ROSTER_RECORD_STATE, 4);
  run(0, 0);
  EXPECT_EQ(states(), 11111u);  // a full roster: even an affordable offer is marked
  EXPECT_EQ(prompt(), 5u);
  psp_store_u8(STATE + GAME_STATE_SAVED_RECORDS + ROSTER_RECORD_STATE, 0);  // slot 0 is searched too
  run(0, 0);
  EXPECT_EQ(prompt(), 0u);
  psp_store_u8(STATE + GAME_STATE_SAVED_RECORDS + ROSTER_RECORD_STATE, 4);
  // Slot 12 is the last one searched, so freeing it alone checks the end of the loop.
  psp_store_u8(STATE + GAME_STATE_SAVED_RECORDS + 112 * 12 + ROSTER_RECORD_STATE, 0);
  run(0, 0);
  // With flag 7 off the placed count is not asked for, hence no placed line. The entry priced at
  // exactly 1000 stays selectable.
  EXPECT_EQ(lines(), (Log{"fill", "afford 100", "afford 2000", "afford 0", "afford 1000", "afford 1001", "flag 7"}));
  EXPECT_EQ(states(), 1001u);
  EXPECT_EQ(prompt(), 0u);
}

TEST_F(MemberListRefreshTest, TheHeldMemberNeedsPricesAndRoom) {
  struct Case {
    u32 flag37, limit, placed, states, prompt;
  } const cases[] = {{0, 3, 0, 11111, 5}, {1, 1, 0, 11111, 5}, {1, 3, 2, 0, 0}, {1, 3, 3, 11111, 5}, {1, 3, 0xFF, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag37 * 100 + c.limit * 10 + c.placed);
    flag37 = c.flag37;
    placed = c.placed;
    psp_store_u8(MENU + MEMBER_LIST_MENU_PLACED_LIMIT, c.limit);
    run(0, 1);
    EXPECT_EQ(states(), c.states);
    EXPECT_EQ(prompt(), c.prompt);
    EXPECT_EQ(psp_load_u8(MENU + MEMBER_LIST_MENU_CURSOR_RANGE), 5u);
    EXPECT_EQ(lines().front(), "fill");
    EXPECT_EQ(lines().at(1), "flag 37");
  }
}

TEST_F(MemberListRefreshTest, ThePlacedViewKeepsTheLastMember) {
  filled[4] = 2;
  // Each row is placed count, states, prompt. Only a count of exactly 1 marks the entries; 0 gives
  // the same result as 2 or 5. Entry 4 is empty and stays 2 in each row, so a lone 2 means the
  // other four are selectable.
  const u32 cases[][3] = {{1, 11112, 6}, {0, 2, 1}, {2, 2, 1}, {5, 2, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    placed = c[0];
    // The source of 3 has no effect, since the placed view is chosen before the source is read.
    run(1, 3);
    EXPECT_EQ(lines(), (Log{"fill placed", "placed"}));
    EXPECT_EQ(states(), c[1]);
    EXPECT_EQ(prompt(), c[2]);
  }
}

TEST_F(MemberListRefreshTest, OtherViewsChangeNothing) {
  psp_store_u32(MENU + MEMBER_LIST_MENU_PROMPT, 0x1234);
  run(2, 0);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(psp_load_u8(MENU + MEMBER_LIST_MENU_CURSOR_RANGE), 9u);
  EXPECT_EQ(psp_load_u32(MENU + MEMBER_LIST_MENU_PROMPT), 0x1234u);
  // As a signed byte this view is -1, which matches neither known view, so the refresh returns
  // before any fill.
  run(0xFF, 0);
  EXPECT_TRUE(lines().empty());
}

}  // namespace
