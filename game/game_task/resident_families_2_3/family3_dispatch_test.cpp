/*
 * Drives the family-3 action dispatchers, from the choice by group down to the entry of a
 * sub-action, with the final routines faked so that they log their address and argument registers.
 * The tests write the jump tables into guest memory in reversed or rotated order, so a right
 * answer proves that the dispatcher read the table and did not rely on a fixed order. Fakes and
 * tables must be in place before a run, since the dispatchers jump through them. Sub-actions past
 * the end of a table must reach no routine, and the bytes at 1120 and 1121 show whether a
 * dispatcher copied the action pair.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Events = std::vector<std::string>;

class Family3Test : public ResidentTest {
 protected:
  // The log holds the routine's address and its a1 in hex, as in "9b1f2a8 9c0e568", so one string
  // checks both the target and the argument.
  void fake_handlers(const std::vector<u32>& handlers) {
    for (u32 h : handlers) {
      fake_fn(h, [this, h] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        log(hex(h) + " " + hex(reg(R_A1)));
      });
    }
  }
  // The default a1 is a marker: a log that ends in a1a1 means nothing on the way to the routine
  // changed the register. The log is cleared first so that the result covers this run alone.
  Events run_with(u32 address, u32 a1 = 0xA1A1) {
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(address);
    return take();
  }
};

TEST_F(Family3Test, ActionDispatchByGroup) {
  // The addresses inside the top dispatcher that lead to the dispatchers of groups 0 to 7, in
  // group order.
  const u32 cases[8] = {0x09b26544, 0x09b26554, 0x09b26564, 0x09b26574, 0x09b26584, 0x09b26594, 0x09b265a4, 0x09b265b4};
  // Every group's dispatcher runs, each reaching the routine of its sub-action 0 (its table's
  // first word for groups 0 to 4; groups 5 and 6 pass the sub-action in a1).
  fake_handlers({0x09b25260, 0x09b258f0, 0x09b26438, 0x09b1f2a8, 0x09b1fea8, 0x09b213d8, 0x09b22020, 0x09b24438});
  // The first words of the tables of groups 0 to 4. The top dispatcher goes on into the group's
  // own dispatcher, which reads its table, so these must be valid before the loop below.
  psp_store_u32(0x09C0E568, 0x09b1fd24);
  psp_store_u32(0x09C0E5E0, 0x09b211cc);
  psp_store_u32(0x09C0E660, 0x09b21f2c);
  psp_store_u32(0x09C0E6A0, 0x09b241bc);
  psp_store_u32(0x09C0E740, 0x09b2514c);
  // The second number is what reaches the routine in a1: the group's table address where the entry
  // sets no argument of its own, 0 where the entry or the sub-action supplies it, and the
  // untouched marker for group 7.
  const char* want[8] = {"9b1f2a8 9c0e568", "9b1fea8 0",      "9b213d8 9c0e660", "9b22020 9c0e6a0",
                         "9b24438 9c0e740", "9b25260 0",     "9b258f0 0",       "9b26438 a1a1"};
  // The table is filled backwards: slot 0 gets group 7's case and slot 7 gets group 0's. With pair
  // (2, 0) the run therefore goes through group 5's dispatcher and must log want[5], "9b25260 0".
  for (u32 g = 0; g < 8; ++g) psp_store_u32(0x09C0E7E0 + 4 * g, cases[7 - g]);
  for (u32 g = 0; g < 8; ++g) {
    SCOPED_TRACE(g);
    pair(g, 0);
    EXPECT_EQ(run_with(gt::family3_action_dispatch::address), (Events{want[7 - g]}));
  }
  // Group 7 knows only sub-action 0.
  psp_store_u32(0x09C0E7E0, cases[7]);
  // Slot 0 leads to group 7's dispatcher here, so the pair (0, 1) hands it sub-action 1, which it
  // ignores.
  pair(0, 1);
  EXPECT_TRUE(run_with(gt::family3_action_dispatch::address).empty());
  pair(0, 0);
  EXPECT_EQ(run_with(gt::family3_group7_dispatch::address), (Events{"9b26438 a1a1"}));
  pair(7, 2);
  EXPECT_TRUE(run_with(gt::family3_group7_dispatch::address).empty());
  // Groups 8 and 255 lie outside the eight-slot table, and the dispatcher must return without
  // reaching a routine.
  pair(8, 0);
  EXPECT_TRUE(run_with(gt::family3_action_dispatch::address).empty());
  pair(255, 0);
  EXPECT_TRUE(run_with(gt::family3_action_dispatch::address).empty());
}

TEST_F(Family3Test, Group0DispatchCopiesThePairAndCallsItsEntry) {
  // Entry addresses inside the dispatcher, 16 bytes apart. The arrays routines and a1s run
  // parallel to this one: entry k calls routines[k] with a1s[k] in a1.
  const u32 entries[24] = {0x09b1fd24, 0x09b1fd34, 0x09b1fd44, 0x09b1fd54, 0x09b1fd64, 0x09b1fd74,
                           0x09b1fd84, 0x09b1fd94, 0x09b1fda4, 0x09b1fdb4, 0x09b1fdc4, 0x09b1fdd4,
                           0x09b1fde4, 0x09b1fdf4, 0x09b1fe04, 0x09b1fe14, 0x09b1fe24, 0x09b1fe34,
                           0x09b1fe44, 0x09b1fe54, 0x09b1fe64, 0x09b1fe74, 0x09b1fe84, 0x09b1fe94};
  const u32 routines[24] = {0x09b1f2a8, 0x09b1f2a8, 0x09b1f310, 0x09b1f380, 0x09b1f4a0, 0x09b1f510,
                            0x09b1f5b8, 0x09b1f628, 0x09b1f6f0, 0x09b1f938, 0x09b1f9b0, 0x09b1f9b0,
                            0x09b1f9b0, 0x09b1f6f0, 0x09b1f6f0, 0x09b1f938, 0x09b1f938, 0x09b1f4a0,
                            0x09b1f4a0, 0x09b1fa28, 0x09b1fab8, 0x09b1fb48, 0x09b1fc60, 0x09b1f380};
  // Entries that share a routine differ by this argument: 10, 11 and 12 all reach 0x09b1f9b0, with
  // 0, 1 and 2. The table address 9c0e568 appears where the entry leaves a1 as the dispatcher had
  // it.
  const char* a1s[24] = {"9c0e568", "9c0e568", "9c0e568", "0", "9c0e568", "9c0e568", "9c0e568", "9c0e568",
                         "0",       "9c0e568", "0",       "1", "2",       "1",       "2",       "9c0e568",
                         "9c0e568", "9c0e568", "9c0e568", "9c0e568", "9c0e568", "9c0e568", "9c0e568", "1"};
  fake_handlers(std::vector<u32>(routines, routines + 24));
  // Rotated by 7, so slot 0 holds entry 7 and slot 17 holds entry 0. The expectations below use
  // the same shift.
  for (u32 n = 0; n < 24; ++n) psp_store_u32(0x09C0E568 + 4 * n, entries[(n + 7) % 24]);
  // Two rounds more than the table has slots: 24 and 25 must call nothing, yet still have their
  // pair copied.
  for (u32 n = 0; n < 26; ++n) {
    SCOPED_TRACE(n);
    // Group 3 is given to group 0's dispatcher on purpose: the group is copied to 1120 as it
    // stands and has no effect on the choice of entry.
    pair(3, n);
    // Filled with a value that no pair in this loop contains, so a missing copy cannot pass
    // unnoticed.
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
  // Most entries are 16 bytes apart. Those that call 0x09b203f0 take 20, and they are the ones
  // that also set a2.
  const u32 entries[31] = {0x09b211cc, 0x09b211dc, 0x09b211ec, 0x09b21200, 0x09b21210, 0x09b21220, 0x09b21234, 0x09b21244, 0x09b21254, 0x09b21264, 0x09b21274, 0x09b21284, 0x09b21294, 0x09b212a4, 0x09b212b4, 0x09b212c4, 0x09b212d4, 0x09b212e4, 0x09b212f4, 0x09b21308, 0x09b2131c, 0x09b2132c, 0x09b2133c, 0x09b2134c, 0x09b2135c, 0x09b21370, 0x09b21380, 0x09b21390, 0x09b213a0, 0x09b213b0, 0x09b213c0};
  // Routine, a1 and a2 of the entry at the same index. The marker a2a2 means the entry leaves a2
  // alone; only the entries for 0x09b203f0 replace it, with 1 or 0.
  const char* want[31] = {"9b1fea8 0 a2a2", "9b201a0 0 a2a2", "9b203f0 0 1", "9b1fea8 1 a2a2", "9b201a0 1 a2a2", "9b203f0 1 1", "9b206f8 0 a2a2", "9b206f8 1 a2a2", "9b1fea8 2 a2a2", "9b1fea8 3 a2a2", "9b206f8 2 a2a2", "9b206f8 3 a2a2", "9b206f8 0 a2a2", "9b206f8 1 a2a2", "9b206f8 0 a2a2", "9b206f8 1 a2a2", "9b206f8 0 a2a2", "9b206f8 1 a2a2", "9b203f0 0 0", "9b203f0 1 0", "9b209f8 0 a2a2", "9b209f8 1 a2a2", "9b209f8 2 a2a2", "9b209f8 3 a2a2", "9b203f0 2 0", "9b20cf0 0 a2a2", "9b20cf0 1 a2a2", "9b20cf0 2 a2a2", "9b20cf0 3 a2a2", "9b1fea8 4 a2a2", "9b209f8 4 a2a2"};
  // The six distinct routines behind the 31 entries. With base 16, stoul accepts the 0x prefix.
  for (const char* r : {"0x09b1fea8", "0x09b201a0", "0x09b203f0", "0x09b206f8", "0x09b209f8", "0x09b20cf0"}) {
    const u32 h = static_cast<u32>(std::stoul(r, nullptr, 16));
    fake_fn(h, [this, h] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log(hex(h) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)));
    });
  }
  // Rotated by 11: slot 0 holds entry 11, so sub-action 0 must log "9b206f8 3 a2a2", and entry 0
  // sits in slot 20.
  for (u32 n = 0; n < 31; ++n) psp_store_u32(0x09C0E5E0 + 4 * n, entries[(n + 11) % 31]);
  for (u32 n = 0; n < 33; ++n) {
    SCOPED_TRACE(n);
    pair(1, n);
    put8(1120, 0xEE);
    put8(1121, 0xEE);
    // The run is set up by hand because run_with does not set a2, which these fakes log as well.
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

TEST_F(Family3Test, Group2DispatchPassesTheEntrysArguments) {
  const u32 entries[15] = {0x09b21f2c, 0x09b21f3c, 0x09b21f4c, 0x09b21f5c, 0x09b21f6c, 0x09b21f7c, 0x09b21f8c, 0x09b21f9c, 0x09b21fac, 0x09b21fbc, 0x09b21fcc, 0x09b21fdc, 0x09b21fec, 0x09b21ffc, 0x09b2200c};
  // Entries 2 and 10 share 0x09b21588 and entries 8 and 11 share 0x09b21d10, told apart by 0 or 1
  // in a1. The other entries pass on the table address.
  const char* want[15] = {"9b213d8 9c0e660 a2a2", "9b21478 9c0e660 a2a2", "9b21588 0 a2a2", "9b217f0 9c0e660 a2a2", "9b21888 9c0e660 a2a2", "9b21a08 9c0e660 a2a2", "9b21aa0 9c0e660 a2a2", "9b21c18 9c0e660 a2a2", "9b21d10 0 a2a2", "9b21e20 9c0e660 a2a2", "9b21588 1 a2a2", "9b21d10 1 a2a2", "9b21e20 9c0e660 a2a2", "9b21e20 9c0e660 a2a2", "9b21e20 9c0e660 a2a2"};
  for (u32 h : {u32{0x09b213d8}, u32{0x09b21478}, u32{0x09b21588}, u32{0x09b217f0}, u32{0x09b21888}, u32{0x09b21a08}, u32{0x09b21aa0}, u32{0x09b21c18}, u32{0x09b21d10}, u32{0x09b21e20}}) {
    fake_fn(h, [this, h] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log(hex(h) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)));
    });
  }
  for (u32 n = 0; n < 15; ++n) psp_store_u32(0x09C0E660 + 4 * n, entries[(n + 5) % 15]);
  for (u32 n = 0; n < 17; ++n) {
    SCOPED_TRACE(n);
    pair(2, n);
    put8(1120, 0xEE);
    put8(1121, 0xEE);
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0xA1A1;
    reg(R_A2) = 0xA2A2;
    run(gt::family3_group2_dispatch::address);
    // Unlike groups 0, 1 and 3, this dispatcher must leave both bytes alone, so the filler has to
    // survive, also for sub-actions 15 and 16.
    EXPECT_EQ(u8_at(1120), 0xEEu);
    EXPECT_EQ(u8_at(1121), 0xEEu);
    if (n < 15) {
      EXPECT_EQ(take(), (Events{want[(n + 5) % 15]}));
    } else {
      EXPECT_TRUE(take().empty());
    }
  }
}

TEST_F(Family3Test, Group3DispatchPassesTheEntrysArguments) {
  const u32 entries[37] = {0x09b241bc, 0x09b241cc, 0x09b241e0, 0x09b241f4, 0x09b24204, 0x09b24214, 0x09b24224, 0x09b24238, 0x09b24248, 0x09b24258, 0x09b24268, 0x09b2427c, 0x09b24290, 0x09b242a4, 0x09b242b4, 0x09b242c4, 0x09b242d4, 0x09b242e4, 0x09b242f4, 0x09b24304, 0x09b24314, 0x09b24324, 0x09b24334, 0x09b24344, 0x09b24354, 0x09b24364, 0x09b24374, 0x09b24384, 0x09b24394, 0x09b243a8, 0x09b243bc, 0x09b243d0, 0x09b243e0, 0x09b243f0, 0x09b24400, 0x09b24410, 0x09b24420};
  // Only the entries for 0x09b22090 and 0x09b22b30 set a2. For 0x09b22b30 the three values of a1
  // come once with a2 = 0 and once with a2 = 1.
  const char* want[37] = {"9b22020 9c0e6a0 a2a2", "9b22090 0 0", "9b22090 1 0", "9b22240 0 a2a2", "9b22498 0 a2a2", "9b225e8 9c0e6a0 a2a2", "9b22090 2 1", "9b22680 9c0e6a0 a2a2", "9b22880 0 a2a2", "9b22a60 9c0e6a0 a2a2", "9b22b30 0 0", "9b22b30 1 0", "9b22b30 2 0", "9b22e90 0 a2a2", "9b22e90 1 a2a2", "9b22f20 0 a2a2", "9b22f20 1 a2a2", "9b22fb0 9c0e6a0 a2a2", "9b23240 0 a2a2", "9b22880 1 a2a2", "9b23240 1 a2a2", "9b23240 2 a2a2", "9b23568 0 a2a2", "9b23780 0 a2a2", "9b23780 1 a2a2", "9b22498 1 a2a2", "9b23a30 0 a2a2", "9b23a30 1 a2a2", "9b22b30 0 1", "9b22b30 1 1", "9b22b30 2 1", "9b22240 1 a2a2", "9b23b88 9c0e6a0 a2a2", "9b23f88 0 a2a2", "9b23f88 1 a2a2", "9b23f88 2 a2a2", "9b23568 1 a2a2"};
  for (u32 h : {u32{0x09b22020}, u32{0x09b22090}, u32{0x09b22240}, u32{0x09b22498}, u32{0x09b225e8}, u32{0x09b22680}, u32{0x09b22880}, u32{0x09b22a60}, u32{0x09b22b30}, u32{0x09b22e90}, u32{0x09b22f20}, u32{0x09b22fb0}, u32{0x09b23240}, u32{0x09b23568}, u32{0x09b23780}, u32{0x09b23a30}, u32{0x09b23b88}, u32{0x09b23f88}}) {
    fake_fn(h, [this, h] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log(hex(h) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)));
    });
  }
  for (u32 n = 0; n < 37; ++n) psp_store_u32(0x09C0E6A0 + 4 * n, entries[(n + 5) % 37]);
  // The table has 40 slots, and the last three lead straight to the return. Sub-actions 37 to 39
  // thus pass through the table and call nothing, while 40 and 41 lie beyond it, where group 4's
  // table begins at 0x09C0E740.
  for (u32 n = 37; n < 40; ++n) psp_store_u32(0x09C0E6A0 + 4 * n, 0x09b24428);  // the epilogue: no routine
  for (u32 n = 0; n < 42; ++n) {
    SCOPED_TRACE(n);
    pair(3, n);
    put8(1120, 0xEE);
    put8(1121, 0xEE);
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0xA1A1;
    reg(R_A2) = 0xA2A2;
    run(gt::family3_group3_dispatch::address);
    // The pair is copied in all 42 rounds, whether or not a routine follows.
    EXPECT_EQ(u8_at(1120), 3u);
    EXPECT_EQ(u8_at(1121), n);
    if (n < 37) {
      EXPECT_EQ(take(), (Events{want[(n + 5) % 37]}));
    } else {
      EXPECT_TRUE(take().empty());
    }
  }
}

TEST_F(Family3Test, Group4DispatchPassesTheEntrysArguments) {
  const u32 entries[17] = {0x09b2514c, 0x09b2515c, 0x09b2516c, 0x09b2517c, 0x09b2518c, 0x09b2519c, 0x09b251ac, 0x09b251bc, 0x09b251cc, 0x09b251dc, 0x09b251ec, 0x09b251fc, 0x09b2520c, 0x09b2521c, 0x09b2522c, 0x09b2523c, 0x09b2524c};
  // No entry sets a2. Several entries are equal in effect: 1, 15 and 16 all call 0x09b244f8 with
  // the same a1, so the log cannot tell them apart.
  const char* want[17] = {"9b24438 9c0e740 a2a2", "9b244f8 9c0e740 a2a2", "9b24578 0 a2a2", "9b24578 1 a2a2", "9b24740 9c0e740 a2a2", "9b24838 9c0e740 a2a2", "9b24920 9c0e740 a2a2", "9b249e8 9c0e740 a2a2", "9b24ab0 9c0e740 a2a2", "9b24c08 0 a2a2", "9b24c08 1 a2a2", "9b24e08 9c0e740 a2a2", "9b24e88 9c0e740 a2a2", "9b25030 9c0e740 a2a2", "9b24e08 9c0e740 a2a2", "9b244f8 9c0e740 a2a2", "9b244f8 9c0e740 a2a2"};
  for (u32 h : {u32{0x09b24438}, u32{0x09b244f8}, u32{0x09b24578}, u32{0x09b24740}, u32{0x09b24838}, u32{0x09b24920}, u32{0x09b249e8}, u32{0x09b24ab0}, u32{0x09b24c08}, u32{0x09b24e08}, u32{0x09b24e88}, u32{0x09b25030}}) {
    fake_fn(h, [this, h] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log(hex(h) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)));
    });
  }
  for (u32 n = 0; n < 17; ++n) psp_store_u32(0x09C0E740 + 4 * n, entries[(n + 5) % 17]);
  for (u32 n = 0; n < 19; ++n) {
    SCOPED_TRACE(n);
    pair(4, n);
    put8(1120, 0xEE);
    put8(1121, 0xEE);
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0xA1A1;
    reg(R_A2) = 0xA2A2;
    run(gt::family3_group4_dispatch::address);
    // As in group 2, the pair is not copied and the filler stays.
    EXPECT_EQ(u8_at(1120), 0xEEu);
    EXPECT_EQ(u8_at(1121), 0xEEu);
    if (n < 17) {
      EXPECT_EQ(take(), (Events{want[(n + 5) % 17]}));
    } else {
      EXPECT_TRUE(take().empty());
    }
  }
}

}  // namespace
