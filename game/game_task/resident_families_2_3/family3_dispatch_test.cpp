#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Events = std::vector<std::string>;

class Family3Test : public ResidentTest {
 protected:
  void fake_handlers(const std::vector<u32>& handlers) {
    for (u32 h : handlers) {
      fake_fn(h, [this, h] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        log(hex(h) + " " + hex(reg(R_A1)));
      });
    }
  }
  Events run_with(u32 address, u32 a1 = 0xA1A1) {
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(address);
    return take();
  }
};

TEST_F(Family3Test, ActionDispatchByGroup) {
  const u32 cases[8] = {0x09b26544, 0x09b26554, 0x09b26564, 0x09b26574, 0x09b26584, 0x09b26594, 0x09b265a4, 0x09b265b4};
  const u32 dispatchers[7] = {0, 0, 0x09b21ef8, 0x09b24178, 0x09b25118, 0x09b25860, 0x09b26398};
  fake_handlers(std::vector<u32>(dispatchers + 2, dispatchers + 7));
  fake_handlers({0x09b1fea8});  // group 1's dispatcher runs for real too
  psp_store_u32(0x09C0E5E0, 0x09b211cc);
  fake_handlers({0x09b26438});  // group 7's sequence, reached through its dispatcher
  fake_handlers({0x09b1f2a8});  // group 0's dispatcher runs for real: sub-action 0's routine
  psp_store_u32(0x09C0E568, 0x09b1fd24);
  for (u32 g = 0; g < 8; ++g) psp_store_u32(0x09C0E7E0 + 4 * g, cases[7 - g]);
  for (u32 g = 0; g < 8; ++g) {
    SCOPED_TRACE(g);
    pair(g, 0);
    const u32 c = 7 - g;
    EXPECT_EQ(run_with(gt::family3_action_dispatch::address),
              (Events{c == 7   ? "9b26438 a1a1"
                     : c == 0 ? "9b1f2a8 9c0e568"
                     : c == 1 ? "9b1fea8 0"
                              : hex(dispatchers[c]) + " a1a1"}));
  }
  // Group 7 knows only sub-action 0.
  psp_store_u32(0x09C0E7E0, cases[7]);
  pair(0, 1);
  EXPECT_TRUE(run_with(gt::family3_action_dispatch::address).empty());
  pair(0, 0);
  EXPECT_EQ(run_with(gt::family3_group7_dispatch::address), (Events{"9b26438 a1a1"}));
  pair(7, 2);
  EXPECT_TRUE(run_with(gt::family3_group7_dispatch::address).empty());
  pair(8, 0);
  EXPECT_TRUE(run_with(gt::family3_action_dispatch::address).empty());
  pair(255, 0);
  EXPECT_TRUE(run_with(gt::family3_action_dispatch::address).empty());
}

TEST_F(Family3Test, Group0DispatchCopiesThePairAndCallsItsEntry) {
  const u32 entries[24] = {0x09b1fd24, 0x09b1fd34, 0x09b1fd44, 0x09b1fd54, 0x09b1fd64, 0x09b1fd74,
                           0x09b1fd84, 0x09b1fd94, 0x09b1fda4, 0x09b1fdb4, 0x09b1fdc4, 0x09b1fdd4,
                           0x09b1fde4, 0x09b1fdf4, 0x09b1fe04, 0x09b1fe14, 0x09b1fe24, 0x09b1fe34,
                           0x09b1fe44, 0x09b1fe54, 0x09b1fe64, 0x09b1fe74, 0x09b1fe84, 0x09b1fe94};
  const u32 routines[24] = {0x09b1f2a8, 0x09b1f2a8, 0x09b1f310, 0x09b1f380, 0x09b1f4a0, 0x09b1f510,
                            0x09b1f5b8, 0x09b1f628, 0x09b1f6f0, 0x09b1f938, 0x09b1f9b0, 0x09b1f9b0,
                            0x09b1f9b0, 0x09b1f6f0, 0x09b1f6f0, 0x09b1f938, 0x09b1f938, 0x09b1f4a0,
                            0x09b1f4a0, 0x09b1fa28, 0x09b1fab8, 0x09b1fb48, 0x09b1fc60, 0x09b1f380};
  const char* a1s[24] = {"9c0e568", "9c0e568", "9c0e568", "0", "9c0e568", "9c0e568", "9c0e568", "9c0e568",
                         "0",       "9c0e568", "0",       "1", "2",       "1",       "2",       "9c0e568",
                         "9c0e568", "9c0e568", "9c0e568", "9c0e568", "9c0e568", "9c0e568", "9c0e568", "1"};
  fake_handlers(std::vector<u32>(routines, routines + 24));
  for (u32 n = 0; n < 24; ++n) psp_store_u32(0x09C0E568 + 4 * n, entries[(n + 7) % 24]);
  for (u32 n = 0; n < 26; ++n) {
    SCOPED_TRACE(n);
    pair(3, n);
    put8(1120, 0xEE);
    put8(1121, 0xEE);
    const Events got = run_with(gt::family3_group0_dispatch::address);
    EXPECT_EQ(u8_at(1120), 3u);
    EXPECT_EQ(u8_at(1121), n);
    if (n < 24) {
      const u32 e = (n + 7) % 24;
      EXPECT_EQ(got, (Events{hex(routines[e]) + " " + a1s[e]}));
    } else {
      EXPECT_TRUE(got.empty());
    }
  }
}

TEST_F(Family3Test, Group1DispatchPassesTheEntrysArguments) {
  const u32 entries[31] = {0x09b211cc, 0x09b211dc, 0x09b211ec, 0x09b21200, 0x09b21210, 0x09b21220, 0x09b21234, 0x09b21244, 0x09b21254, 0x09b21264, 0x09b21274, 0x09b21284, 0x09b21294, 0x09b212a4, 0x09b212b4, 0x09b212c4, 0x09b212d4, 0x09b212e4, 0x09b212f4, 0x09b21308, 0x09b2131c, 0x09b2132c, 0x09b2133c, 0x09b2134c, 0x09b2135c, 0x09b21370, 0x09b21380, 0x09b21390, 0x09b213a0, 0x09b213b0, 0x09b213c0};
  const char* want[31] = {"9b1fea8 0 a2a2", "9b201a0 0 a2a2", "9b203f0 0 1", "9b1fea8 1 a2a2", "9b201a0 1 a2a2", "9b203f0 1 1", "9b206f8 0 a2a2", "9b206f8 1 a2a2", "9b1fea8 2 a2a2", "9b1fea8 3 a2a2", "9b206f8 2 a2a2", "9b206f8 3 a2a2", "9b206f8 0 a2a2", "9b206f8 1 a2a2", "9b206f8 0 a2a2", "9b206f8 1 a2a2", "9b206f8 0 a2a2", "9b206f8 1 a2a2", "9b203f0 0 0", "9b203f0 1 0", "9b209f8 0 a2a2", "9b209f8 1 a2a2", "9b209f8 2 a2a2", "9b209f8 3 a2a2", "9b203f0 2 0", "9b20cf0 0 a2a2", "9b20cf0 1 a2a2", "9b20cf0 2 a2a2", "9b20cf0 3 a2a2", "9b1fea8 4 a2a2", "9b209f8 4 a2a2"};
  for (const char* r : {"0x09b1fea8", "0x09b201a0", "0x09b203f0", "0x09b206f8", "0x09b209f8", "0x09b20cf0"}) {
    const u32 h = static_cast<u32>(std::stoul(r, nullptr, 16));
    fake_fn(h, [this, h] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log(hex(h) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)));
    });
  }
  for (u32 n = 0; n < 31; ++n) psp_store_u32(0x09C0E5E0 + 4 * n, entries[(n + 11) % 31]);
  for (u32 n = 0; n < 33; ++n) {
    SCOPED_TRACE(n);
    pair(1, n);
    put8(1120, 0xEE);
    put8(1121, 0xEE);
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0xA1A1;
    reg(R_A2) = 0xA2A2;
    run(gt::family3_group1_dispatch::address);
    EXPECT_EQ(u8_at(1120), 1u);
    EXPECT_EQ(u8_at(1121), n);
    if (n < 31) {
      EXPECT_EQ(take(), (Events{want[(n + 11) % 31]}));
    } else {
      EXPECT_TRUE(take().empty());
    }
  }
}

}  // namespace
