// The ranked id: an offered id replaces the held one only when it stands earlier in the list.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/game_state.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"

namespace {

namespace eb = game::eboot;

constexpr u32 STATE = 0x08B00000;
constexpr u32 PLAY = 0x08C00000;
constexpr u32 HELD = PLAY + 1666;

class RankedIdTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
  }
  void set_list(std::vector<u32> ids) {
    for (u32 i = 0; i < 20; ++i) psp_store_u16(PRIORITY_LIST + 2 * i, i < ids.size() ? ids[i] : 0x7777);
  }
  u32 offer(u32 held, u32 id) {
    psp_store_u16(HELD, held);
    reg(R_A0) = STATE;
    reg(R_A1) = id;
    call(eb::ranked_id_promote::address);
    return psp_load_u16(HELD);
  }
};

TEST_F(RankedIdTest, AnEarlierIdReplacesTheHeldOne) {
  set_list({7, 3, 9, 0});
  struct Case {
    u32 held, offered, after;
  };
  for (const Case& c : {Case{3, 7, 7}, Case{3, 9, 3}, Case{3, 3, 3}, Case{3, 5, 3}, Case{3, 0x10007, 7},
                        Case{5, 9, 9}, Case{5, 3, 3}, Case{5, 6, 5}, Case{0, 9, 9}, Case{9, 0, 9}, Case{7, 7, 7}}) {
    EXPECT_EQ(offer(c.held, c.offered), c.after) << c.held << " " << c.offered;
  }
  // A full list of twenty ids without a zero inside: the scans stop at a match.
  std::vector<u32> full;
  for (u32 i = 0; i < 19; ++i) full.push_back(100 + i);
  full.push_back(0);
  set_list(full);
  EXPECT_EQ(offer(118, 100), 100u);
  EXPECT_EQ(offer(100, 118), 100u);
}

TEST_F(RankedIdTest, BlockedOrEmptyChangesNothing) {
  set_list({7, 3, 9, 0});
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0x80000001);
  EXPECT_EQ(offer(3, 7), 3u);
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0xFFFFFFFE);
  EXPECT_EQ(offer(3, 7), 7u);
  set_list({0, 7, 3});
  EXPECT_EQ(offer(3, 7), 3u);
  EXPECT_EQ(offer(0, 7), 0u);
}

TEST_F(RankedIdTest, TheDecisionAndTheScansRunFromTheirEntries) {
  // Entered inside the open frame: a trampoline opens it as the routine does.
  constexpr u32 HEAD = 0x08D00000;
  u32 entry = 0;
  fake_fn(HEAD, [&entry] {
    kit::frame_open(48);
    psp_dispatch(entry);
  });
  psp_store_u16(HELD, 3);
  reg(R_AT) = 1;
  reg(R_A0) = 42;
  entry = 0x08858fd8;  // the decision with at = 1 stores a0
  call(HEAD);
  EXPECT_EQ(psp_load_u16(HELD), 42u);
  reg(R_AT) = 0;
  reg(R_A0) = 43;
  call(HEAD);
  EXPECT_EQ(psp_load_u16(HELD), 42u);
}

}  // namespace
