/*
 * Runs the action switches of sets 0 to 7 with faked handlers and checks which handler each action
 * byte reaches and what a1 holds on arrival. For sets 0, 1, 3 and 4 a test first writes the case
 * table into guest memory, while sets 2, 5, 6 and 7 are run without one. The fakes must be in
 * place before the first run, since the log they write is the only evidence of a dispatch. An
 * empty log therefore means that no handler was called.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

class ResidentASwitchesTest : public ResidentTest {
 protected:
  // Fakes every handler; each logs its address and a1.
  void fake_handlers(const std::vector<u32>& handlers) {
    // A list may name a handler twice. Both fakes then behave alike, because each depends only on
    // its address.
    for (u32 h : handlers) {
      // h is captured by value because the fake runs after this loop variable has gone.
      fake_fn(h, [this, h] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        log(hex(h) + " " + hex(reg(R_A1)));
      });
    }
  }
  // Returns the log of one dispatch, one "handler a1" entry per call, so comparing it with a
  // one-element vector also rules out a second call.
  std::vector<std::string> run_switch(u32 sw, u32 action) {
    events.clear();
    put8(665, action);
    reg(R_A0) = ACTOR;
    // A marker value: "a1a1" in the log shows that a1 arrived untouched, while "0" or "1" shows
    // that the block loaded it.
    reg(R_A1) = 0xA1A1;
    run(sw);
    return take();
  }
};

TEST_F(ResidentASwitchesTest, Set0BlocksCallTheirHandlers) {
  const u32 blocks[17] = {0x09b177ac, 0x09b177bc, 0x09b177cc, 0x09b177dc, 0x09b177ec, 0x09b177fc,
                          0x09b1780c, 0x09b1781c, 0x09b1782c, 0x09b1783c, 0x09b1784c, 0x09b1785c,
                          0x09b1786c, 0x09b1787c, 0x09b1788c, 0x09b1789c, 0x09b178ac};
  const u32 handlers[17] = {0x09b16fa0, 0x09b16fa8, 0x09b17020, 0x09b17090, 0x09b171d0, 0x09b17248,
                            0x09b172b8, 0x09b17338, 0x09b174c0, 0x09b17540, 0x09b175b8, 0x09b17628,
                            0x09b16fa8, 0x09b17338, 0x09b174c0, 0x09b17698, 0x09b17708};
  fake_handlers(std::vector<u32>(handlers, handlers + 17));
  // The table in reverse: action n reaches block 16 - n.
  for (u32 n = 0; n < 17; ++n) psp_store_u32(RESIDENT_A_SWITCHES_SET0_CASES + 4 * n, blocks[16 - n]);
  for (u32 n = 0; n < 17; ++n) {
    SCOPED_TRACE(n);
    const u32 b = 16 - n;
    // Blocks 7 and 13 share handler 0x09b17338 and differ only in a1. Action 9 reaches block 7 and
    // logs "9b17338 0"; action 3 reaches block 13 and logs "9b17338 1".
    const std::string a1 = b == 7 ? "0" : b == 13 ? "1" : "a1a1";
    EXPECT_EQ(run_switch(gt::resident_a_set0_switch::address, n),
              (std::vector<std::string>{hex(handlers[b]) + " " + a1}));
  }
  // 17 is the first action past the table and 255 the largest a byte can hold; neither may reach a
  // handler.
  EXPECT_TRUE(run_switch(gt::resident_a_set0_switch::address, 17).empty());
  EXPECT_TRUE(run_switch(gt::resident_a_set0_switch::address, 255).empty());
}

TEST_F(ResidentASwitchesTest, Set1BlocksCallTheirHandlers) {
  const u32 blocks[6] = {0x09b17d1c, 0x09b17d2c, 0x09b17d3c, 0x09b17d4c, 0x09b17d5c, 0x09b17d6c};
  const u32 handlers[6] = {0x09b178c0, 0x09b17958, 0x09b17ae8, 0x09b17b60, 0x09b17bd8, 0x09b17c50};
  fake_handlers(std::vector<u32>(handlers, handlers + 6));
  // Rotated by two so that no action keeps its own index: action 0 reaches block 2, action 5
  // reaches block 1.
  for (u32 n = 0; n < 6; ++n) psp_store_u32(RESIDENT_A_SWITCHES_SET1_CASES + 4 * n, blocks[(n + 2) % 6]);
  for (u32 n = 0; n < 6; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(run_switch(gt::resident_a_set1_switch::address, n),
              (std::vector<std::string>{hex(handlers[(n + 2) % 6]) + " a1a1"}));
  }
  EXPECT_TRUE(run_switch(gt::resident_a_set1_switch::address, 6).empty());
}

TEST_F(ResidentASwitchesTest, Set3BlocksCallTheirHandlers) {
  const u32 blocks[16] = {0x09b1987c, 0x09b1988c, 0x09b1989c, 0x09b198ac, 0x09b198bc, 0x09b198cc,
                          0x09b198dc, 0x09b198ec, 0x09b198fc, 0x09b1990c, 0x09b1991c, 0x09b1992c,
                          0x09b1993c, 0x09b1994c, 0x09b1995c, 0x09b1996c};
  const u32 handlers[16] = {0x09b18030, 0x09b18180, 0x09b18408, 0x09b18548, 0x09b187f8, 0x09b18aa8,
                            0x09b18bb0, 0x09b18c78, 0x09b18e80, 0x09b18f40, 0x09b19170, 0x09b193a0,
                            0x09b19670, 0x09b18aa8, 0x09b19740, 0x09b19740};
  fake_handlers(std::vector<u32>(handlers, handlers + 16));
  // Action n reaches block (n + 5) mod 16; action 16 the first block.
  for (u32 n = 0; n < 16; ++n) psp_store_u32(RESIDENT_A_SWITCHES_SET3_CASES + 4 * n, blocks[(n + 5) % 16]);
  // Byte offset 64 is entry 16, the seventeenth. Block 0 is thus reached by two actions, 11 and
  // 16.
  psp_store_u32(RESIDENT_A_SWITCHES_SET3_CASES + 64, blocks[0]);
  for (u32 n = 0; n < 17; ++n) {
    SCOPED_TRACE(n);
    const u32 b = n == 16 ? 0 : (n + 5) % 16;
    // Two handlers serve two blocks each, told apart by a1: blocks 5 and 13 (actions 0 and 8), and
    // blocks 14 and 15 (actions 9 and 10).
    const std::string a1 = b == 5 || b == 14 ? "0" : b == 13 || b == 15 ? "1" : "a1a1";
    EXPECT_EQ(run_switch(gt::resident_a_set3_switch::address, n),
              (std::vector<std::string>{hex(handlers[b]) + " " + a1}));
  }
  EXPECT_TRUE(run_switch(gt::resident_a_set3_switch::address, 17).empty());
}

TEST_F(ResidentASwitchesTest, Set4BlocksCallTheirHandlers) {
  const u32 blocks[9] = {0x09b1a3bc, 0x09b1a3cc, 0x09b1a3dc, 0x09b1a3ec, 0x09b1a3fc,
                         0x09b1a40c, 0x09b1a41c, 0x09b1a42c, 0x09b1a43c};
  const u32 handlers[9] = {0x09b19980, 0x09b19a08, 0x09b19b58, 0x09b19ce8, 0x09b19e70,
                           0x09b19ff8, 0x09b1a080, 0x09b1a158, 0x09b1a298};
  fake_handlers(std::vector<u32>(handlers, handlers + 9));
  // Reversed order: action 0 reaches block 8 and action 8 block 0, while action 4 keeps its index.
  for (u32 n = 0; n < 9; ++n) psp_store_u32(RESIDENT_A_SWITCHES_SET4_CASES + 4 * n, blocks[8 - n]);
  for (u32 n = 0; n < 9; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(run_switch(gt::resident_a_set4_switch::address, n),
              (std::vector<std::string>{hex(handlers[8 - n]) + " a1a1"}));
  }
  EXPECT_TRUE(run_switch(gt::resident_a_set4_switch::address, 9).empty());
}

TEST_F(ResidentASwitchesTest, Set5CompareChainAfterTheHolds) {
  const u32 handlers[5] = {0x09b1a450, 0x09b1a760, 0x09b1aa78, 0x09b1ad90, 0x09b1b0a8};
  fake_handlers(std::vector<u32>(handlers, handlers + 5));
  for (u32 n = 0; n < 7; ++n) {
    SCOPED_TRACE(n);
    // Both halfwords are zeroed before every run, so the 10 found afterwards must come from that
    // run and not the one before.
    put16(862, 0);
    put16(698, 0);
    const auto got = run_switch(gt::resident_a_set5_switch::address, n);
    if (n < 5) {
      EXPECT_EQ(got, (std::vector<std::string>{hex(handlers[n]) + " a1a1"}));
    } else {
      EXPECT_TRUE(got.empty());
    }
    // Checked for actions 5 and 6 as well: the two holds are written even when no handler matches.
    EXPECT_EQ(u16_at(862), 10u);
    EXPECT_EQ(u16_at(698), 10u);
  }
}

TEST_F(ResidentASwitchesTest, Sets6And7CompareChains) {
  // A handler of 0 means that the action must call nothing.
  struct Case {
    u32 sw, action, handler;
  };
  // Action 16 has a handler in set 7 but none in set 6; 15 and 17 check that its neighbours do not
  // match.
  const Case cases[] = {
      {gt::resident_a_set6_switch::address, 0, 0x09b1b948}, {gt::resident_a_set6_switch::address, 1, 0x09b1bd08},
      {gt::resident_a_set6_switch::address, 2, 0x09b1bed8}, {gt::resident_a_set6_switch::address, 3, 0x09b1c170},
      {gt::resident_a_set6_switch::address, 4, 0},          {gt::resident_a_set6_switch::address, 16, 0},
      {gt::resident_a_set7_switch::address, 0, 0x09b1c478}, {gt::resident_a_set7_switch::address, 1, 0x09b1c5b0},
      {gt::resident_a_set7_switch::address, 2, 0x09b1c768}, {gt::resident_a_set7_switch::address, 3, 0x09b1c7b0},
      {gt::resident_a_set7_switch::address, 16, 0x09b1b730}, {gt::resident_a_set7_switch::address, 4, 0},
      {gt::resident_a_set7_switch::address, 15, 0},         {gt::resident_a_set7_switch::address, 17, 0},
  };
  fake_handlers({0x09b1b948, 0x09b1bd08, 0x09b1bed8, 0x09b1c170, 0x09b1c478, 0x09b1c5b0, 0x09b1c768, 0x09b1c7b0,
                 0x09b1b730});
  for (const Case& c : cases) {
    // std::hex applies to the action too, so action 16 appears as 10 in a failure message.
    SCOPED_TRACE(testing::Message() << std::hex << c.sw << " " << c.action);
    const auto got = run_switch(c.sw, c.action);
    if (c.handler) {
      EXPECT_EQ(got, (std::vector<std::string>{hex(c.handler) + " a1a1"}));
    } else {
      EXPECT_TRUE(got.empty());
    }
  }
}

TEST_F(ResidentASwitchesTest, Set2CompareChain) {
  fake_handlers({0x09b17d80, 0x09b17eb8});
  // The expected text is spelled out here, which also pins the log format: lower-case hex without
  // prefix or leading zero.
  EXPECT_EQ(run_switch(gt::resident_a_set2_switch::address, 0), (std::vector<std::string>{"9b17d80 a1a1"}));
  EXPECT_EQ(run_switch(gt::resident_a_set2_switch::address, 1), (std::vector<std::string>{"9b17eb8 a1a1"}));
  EXPECT_TRUE(run_switch(gt::resident_a_set2_switch::address, 2).empty());
  EXPECT_TRUE(run_switch(gt::resident_a_set2_switch::address, 0xFF).empty());
}

}  // namespace
