// The one-time area messages of the local player in areas 92 to 108.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/object_fields/pc_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 MENU = 0x08C48000, SHARED = 0x08C96000;

// Logs the message requests and checks that each one gets the menu context in a0; the message code
// is read back from a1.
class AreaMessageTest : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x08A62C7C, SHARED);
    fake_logged(eb::message_once_request::address, "message", [this] {
      EXPECT_EQ(kit::reg(R_A0), MENU);
    });
    // The seven targets repeat over the 17 table entries: area 97 is entry 5, the conditional
    // message 14; area 98 is entry 6, which requests nothing; area 99 starts again at message 5.
    const u32 cases[] = {0x09a6fbdc, 0x09a6fbf4, 0x09a6fc0c, 0x09a6fc24, 0x09a6fc3c, 0x09a6fc54, 0x09a6fc78};
    for (u32 i = 0; i < 17; ++i) psp_store_u32(AREA_MESSAGE_CASES + 4 * i, cases[i % 7]);
  }
  std::vector<u32> request(u32 area) {
    forget(eb::message_once_request::address);
    psp_store_u16(PC + 666, area);
    reg(R_A0) = PC;
    run(gt::player_area_message_request::address);
    return codes();
  }
  std::vector<u32> codes() const { return args_of(eb::message_once_request::address, 1); }
};

TEST_F(AreaMessageTest, EachAreaTakesItsCaseFromTheTable) {
  psp_store_u16(SHARED + 808, 1);
  const std::vector<std::vector<u32>> expected = {{5}, {6}, {7}, {8}, {9}, {14}, {}};
  for (u32 area = 92; area <= 108; ++area) {
    EXPECT_EQ(request(area), expected[(area - 92) % 7]) << area;
  }
  // A zero halfword silences message 14 alone; area 92 still gets its message 5.
  psp_store_u16(SHARED + 808, 0);
  EXPECT_EQ(request(97), std::vector<u32>{});
  EXPECT_EQ(request(92), std::vector<u32>{5});
}

TEST_F(AreaMessageTest, OtherAreasAndRemotePlayersRequestNothing) {
  psp_store_u16(SHARED + 808, 1);
  // Words beyond the table would lead to case 5.
  psp_store_u32(AREA_MESSAGE_CASES - 4, 0x09a6fbdc);
  // With a bound one too wide, area 109 would read this word and request message 5. Area 91 wraps
  // to a huge unsigned index and fails the same bound.
  psp_store_u32(AREA_MESSAGE_CASES + 4 * 17, 0x09a6fbdc);
  for (u32 area : {0u, 91u, 109u, 0xFFFFu}) EXPECT_EQ(request(area), std::vector<u32>{}) << area;
  make_remote();
  EXPECT_EQ(request(92), std::vector<u32>{});
}

}  // namespace
