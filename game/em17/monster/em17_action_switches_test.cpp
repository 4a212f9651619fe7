// The action switches: every case piece of the five table switches with its handler and variant,
// the bounds, the chain switches' numbers, and the change by body part 6's breaks.
#include "game/em17/monster/em17_handler_test_fixture.h"

#include <set>

#include "game_records/em17/globals.h"

namespace {

namespace em = game::em17;
using namespace em17_test;

// Set in a1 before a run, so a case piece that leaves a1 alone is logged with this value. The
// variants in the tables below run from 0 to 4 and cannot be mistaken for it.
constexpr u32 NO_VARIANT = 0xFFFFFFFF;

// One case of a switch: the address that the table word holds, the handler which that case must
// reach, and the a1 it must pass, or NO_VARIANT where a1 stays as it was.
struct Piece {
  u32 piece, handler, variant;
};
// The bound is exclusive: the numbers 0 to bound - 1 go through the table, one 4-byte word per
// number.
struct Switch {
  u32 entry, table, bound;
  std::vector<Piece> pieces;
};

// The pieces stand in address order, which is not a claim about which action number uses which
// piece. There can be fewer pieces than numbers: the switch of 39 has 36 pieces and 24A has 23 for
// 24 numbers. Several pieces may share a handler, told apart by the variant or not at all.
const Switch SWITCHES[] = {
    {em::em17_action_switch_39::address, EM17_ACTION_TABLE_39, 39, {
        {0x09d26edc, 0x09d1e8c8, NO_VARIANT},
        {0x09d26eec, 0x09d1e9a8, NO_VARIANT},
        {0x09d26efc, 0x09d1ea70, NO_VARIANT},
        {0x09d26f0c, 0x09d1eb00, NO_VARIANT},
        {0x09d26f1c, 0x09d1ebb8, NO_VARIANT},
        {0x09d26f2c, 0x09d1ec48, NO_VARIANT},
        {0x09d26f3c, 0x09d1ed38, NO_VARIANT},
        {0x09d26f4c, 0x09d1ee10, NO_VARIANT},
        {0x09d26f5c, 0x09d1eed0, NO_VARIANT},
        {0x09d26f6c, 0x09d1ef98, NO_VARIANT},
        {0x09d26f7c, 0x09d1f038, NO_VARIANT},
        {0x09d26f8c, 0x09d1f140, NO_VARIANT},
        {0x09d26f9c, 0x09d1f218, NO_VARIANT},
        {0x09d26fac, 0x09d1f2d0, NO_VARIANT},
        {0x09d26fbc, 0x09d1f3a8, NO_VARIANT},
        {0x09d26fcc, 0x09d1f570, NO_VARIANT},
        {0x09d26fdc, 0x09d1f6d0, NO_VARIANT},
        {0x09d26fec, 0x09d1f7f0, NO_VARIANT},
        {0x09d26ffc, 0x09d1f940, NO_VARIANT},
        {0x09d2700c, 0x09d1f870, NO_VARIANT},
        {0x09d2701c, 0x09d1fab8, NO_VARIANT},
        {0x09d2702c, 0x09d1fbf0, NO_VARIANT},
        {0x09d2703c, 0x09d1fcf8, NO_VARIANT},
        {0x09d2704c, 0x09d1fcf8, NO_VARIANT},
        {0x09d2705c, 0x09d1fdf0, NO_VARIANT},
        {0x09d2706c, 0x09d1fe60, NO_VARIANT},
        {0x09d2707c, 0x09d1ffa0, NO_VARIANT},
        {0x09d2708c, 0x09d1fcf8, NO_VARIANT},
        {0x09d2709c, 0x09d200d8, NO_VARIANT},
        {0x09d270ac, 0x09d201e8, NO_VARIANT},
        {0x09d270bc, 0x09d1fdf0, NO_VARIANT},
        {0x09d270cc, 0x09d1fdf0, NO_VARIANT},
        {0x09d270dc, 0x09d1fdf0, NO_VARIANT},
        {0x09d270ec, 0x09d202f8, NO_VARIANT},
        {0x09d270fc, 0x09d20608, NO_VARIANT},
        {0x09d2710c, 0x09d20608, NO_VARIANT},
    }},
    {em::em17_action_switch_18::address, EM17_ACTION_TABLE_18, 18, {
        {0x09d27154, 0x09d206f0, 0},
        {0x09d27164, 0x09d20870, NO_VARIANT},
        {0x09d27174, 0x09d20878, NO_VARIANT},
        {0x09d27184, 0x09d208f8, 0},
        {0x09d27194, 0x09d20a18, NO_VARIANT},
        {0x09d271a4, 0x09d20b60, NO_VARIANT},
        {0x09d271b4, 0x09d20c28, NO_VARIANT},
        {0x09d271c4, 0x09d20cf0, NO_VARIANT},
        {0x09d271d4, 0x09d20e20, NO_VARIANT},
        {0x09d271e4, 0x09d20cf0, NO_VARIANT},
        {0x09d271f4, 0x09d20f30, NO_VARIANT},
        {0x09d27204, 0x09d20fb0, NO_VARIANT},
        {0x09d27214, 0x09d208f8, 1},
        {0x09d27224, 0x09d206f0, 1},
        {0x09d27234, 0x09d206f0, 2},
        {0x09d27244, 0x09d21010, NO_VARIANT},
        {0x09d27254, 0x09d21158, NO_VARIANT},
        {0x09d27264, 0x09d213f8, NO_VARIANT},
    }},
    {em::em17_action_switch_24a::address, EM17_ACTION_TABLE_24A, 24, {
        {0x09d27414, 0x09d22788, NO_VARIANT},
        {0x09d27424, 0x09d22838, NO_VARIANT},
        {0x09d27434, 0x09d229a0, NO_VARIANT},
        {0x09d27444, 0x09d22b70, NO_VARIANT},
        {0x09d27454, 0x09d22c00, 0},
        {0x09d27464, 0x09d22fb8, 0},
        {0x09d27474, 0x09d23398, NO_VARIANT},
        {0x09d27484, 0x09d22fb8, 1},
        {0x09d27494, 0x09d23518, NO_VARIANT},
        {0x09d274a4, 0x09d235f8, NO_VARIANT},
        {0x09d274b4, 0x09d22fb8, 2},
        {0x09d274c4, 0x09d22c00, 1},
        {0x09d274d4, 0x09d23870, 0},
        {0x09d274e4, 0x09d23b68, 0},
        {0x09d274f4, 0x09d23b68, 1},
        {0x09d27504, 0x09d23690, NO_VARIANT},
        {0x09d27514, 0x09d23870, 1},
        {0x09d27524, 0x09d23e98, 0},
        {0x09d27534, 0x09d23e98, 1},
        {0x09d27544, 0x09d22fb8, 3},
        {0x09d27554, 0x09d22fb8, 4},
        {0x09d27564, 0x09d22c00, 2},
        {0x09d27574, 0x09d22c00, 3},
    }},
    {em::em17_action_switch_24b::address, EM17_ACTION_TABLE_24B, 24, {
        {0x09d275bc, 0x09d24190, NO_VARIANT},
        {0x09d275cc, 0x09d24228, NO_VARIANT},
        {0x09d275dc, 0x09d242c0, NO_VARIANT},
        {0x09d275ec, 0x09d24358, NO_VARIANT},
        {0x09d275fc, 0x09d243f0, NO_VARIANT},
        {0x09d2760c, 0x09d24578, NO_VARIANT},
        {0x09d2761c, 0x09d24620, NO_VARIANT},
        {0x09d2762c, 0x09d246c8, NO_VARIANT},
        {0x09d2763c, 0x09d247b0, NO_VARIANT},
        {0x09d2764c, 0x09d24928, NO_VARIANT},
        {0x09d2765c, 0x09d24aa8, NO_VARIANT},
        {0x09d2766c, 0x09d24b40, NO_VARIANT},
        {0x09d2767c, 0x09d24c40, NO_VARIANT},
        {0x09d2768c, 0x09d24d88, NO_VARIANT},
        {0x09d2769c, 0x09d24ec8, 0},
        {0x09d276ac, 0x09d25078, NO_VARIANT},
        {0x09d276bc, 0x09d25110, NO_VARIANT},
        {0x09d276cc, 0x09d25270, NO_VARIANT},
        {0x09d276dc, 0x09d24d88, NO_VARIANT},
        {0x09d276ec, 0x09d252d8, NO_VARIANT},
        {0x09d276fc, 0x09d252d8, NO_VARIANT},
        {0x09d2770c, 0x09d253d0, NO_VARIANT},
        {0x09d2771c, 0x09d24ec8, 1},
        {0x09d2772c, 0x09d24d88, NO_VARIANT},
    }},
    {em::em17_action_switch_6::address, EM17_ACTION_TABLE_6, 6, {
        {0x09d2781c, 0x09d25520, NO_VARIANT},
        {0x09d2782c, 0x09d25520, NO_VARIANT},
        {0x09d2783c, 0x09d25520, NO_VARIANT},
        {0x09d2784c, 0x09d25520, NO_VARIANT},
        {0x09d2785c, 0x09d25c80, NO_VARIANT},
        {0x09d2786c, 0x09d25e40, NO_VARIANT},
    }},
};

// Runs a switch with its handlers faked, so a test sees where a number leads without running the
// action itself.
class SwitchTest : public Em17Test {
 protected:
  // Fakes every handler that `pieces` name (and `extra`), logging the handler's address and a1.
  void fake_handlers(const std::vector<u32>& handlers) {
    // The set drops repeated addresses, since pieces often share a handler; one fake per address
    // is enough.
    for (u32 h : std::set<u32>(handlers.begin(), handlers.end())) {
      // The handler address is captured by value, because the fake runs long after this loop
      // variable is gone.
      fake_fn(h, [this, h] {
        // The handlers take the monster in a0, so the switch has to hand it on unchanged.
        EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
        reached.push_back({h, guest_regs.r[R_A1]});
      });
    }
  }
  // Runs a switch for one action number. The record is emptied first, so what it holds afterwards
  // comes from this run alone. The number is a byte in the actor, which limits it to 0 to 255.
  void run_number(u32 entry, u8 n) {
    reached.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, n);
    reg(R_A1) = NO_VARIANT;
    run(entry, NO_VARIANT);
  }
  // The handler address and a1 of the calls, in call order; empty when the number ran nothing.
  std::vector<std::pair<u32, u32>> reached;
};

// The test writes the guest table itself, so it checks the lookup and the case pieces but not
// which number the game gives to which piece.
TEST_F(SwitchTest, TableSwitchesReachEveryCasePiece) {
  for (const Switch& s : SWITCHES) {
    SCOPED_TRACE(testing::Message() << std::hex << s.entry);
    std::vector<u32> handlers;
    for (const Piece& p : s.pieces) handlers.push_back(p.handler);
    fake_handlers(handlers);
    // Number n reaches piece (n mod the pieces) through the table: every piece once at least.
    for (u32 n = 0; n < s.bound; ++n) psp_store_u32(s.table + 4 * n, s.pieces[n % s.pieces.size()].piece);
    // The piece is picked by the same remainder as in the fill above. With 36 pieces and a bound
    // of 39, the numbers 36, 37 and 38 come back to pieces 0, 1 and 2.
    for (u32 n = 0; n < s.bound; ++n) {
      SCOPED_TRACE(n);
      const Piece& p = s.pieces[n % s.pieces.size()];
      run_number(s.entry, n);
      // Comparing the whole list also fails on a missing call or a second one, not just on a wrong
      // handler or variant.
      EXPECT_EQ(reached, (std::vector<std::pair<u32, u32>>{{p.handler, p.variant}}));
    }
  }
}

TEST_F(SwitchTest, NumbersAtTheBoundRunNothing) {
  for (const Switch& s : SWITCHES) {
    SCOPED_TRACE(testing::Message() << std::hex << s.entry);
    // A valid piece is planted here on purpose: a bound test that let one number too many through
    // would reach its faked handler and show up in the record.
    psp_store_u32(s.table + 4 * s.bound, s.pieces[0].piece);  // the word after the table is not read
    fake_handlers({s.pieces[0].handler});
    // The first number out of range, the one after it, and the largest a byte can hold.
    for (u32 n : {s.bound, s.bound + 1, 255u}) {
      run_number(s.entry, n);
      EXPECT_TRUE(reached.empty());
    }
  }
}

// These switches compare numbers instead of reading a table, so there is no table to fill and the
// numbers may have gaps, such as 6 and 8 to 13 in the first chain.
TEST_F(SwitchTest, ChainSwitchesByNumber) {
  // Pairs of action number and handler; a number that is not listed must run nothing.
  struct Chain { u32 entry; std::vector<std::pair<u32, u32>> numbers; };
  const Chain chains[] = {
      {em::em17_action_switch_chain12::address,
       {{0, 0x09d21570}, {1, 0x09d21660}, {2, 0x09d218a8}, {3, 0x09d219d8}, {4, 0x09d21ca0}, {5, 0x09d21e20},
        {7, 0x09d21fa0}, {14, 0x09d22118}, {16, 0x09d221d0}, {20, 0x09d222d8}, {21, 0x09d223f8}, {23, 0x09d22548}}},
      {em::em17_action_switch_chain5::address,
       {{0, 0x09d26018}, {1, 0x09d26230}, {2, 0x09d26440}, {3, 0x09d26710}, {4, 0x09d26978}}},
      {em::em17_action_switch_chain2::address, {{0, 0x09d26bb8}, {16, 0x09d26bb8}}},
  };
  for (const Chain& c : chains) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry);
    std::vector<u32> handlers;
    for (const auto& n : c.numbers) handlers.push_back(n.second);
    fake_handlers(handlers);
    // Covers the whole range of the byte, so the gaps and the numbers past the last case are
    // tested too.
    for (u32 n = 0; n < 256; ++n) {
      SCOPED_TRACE(n);
      // Reset before each run, so that the value read at the end was written by this run.
      psp_store_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_, 0);
      run_number(c.entry, n);
      // Zero stands for no handler, which works because no listed handler has address 0.
      u32 expected = 0;
      for (const auto& k : c.numbers) {
        if (k.first == n) expected = k.second;
      }
      if (expected == 0) {
        EXPECT_TRUE(reached.empty());
      } else {
        // An ASSERT, because the next line reads the first entry. The a1 value is not compared for
        // the chains.
        ASSERT_EQ(reached.size(), 1u);
        EXPECT_EQ(reached[0].first, expected);
      }
      // The chain of five sets the countdown to 5 for all 256 numbers, even those without a
      // handler; the other two leave it at 0.
      EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_),
                c.entry == em::em17_action_switch_chain5::address ? 5u : 0u);
    }
  }
}

// The choice turns between 1 and 2 breaks. The 255 case shows that the byte is read unsigned:
// taken as -1 it would fall below 2 and give action 4,15.
TEST_F(SwitchTest, ChangeByBreaksOfPartSix) {
  // The change text reads as the two action numbers, then the mode after the slash.
  const struct { u8 breaks; const char* change; } cases[] = {
      {0, "change 4,15/2"}, {1, "change 4,15/2"}, {2, "change 4,0/2"}, {255, "change 4,0/2"}};
  for (const auto& c : cases) {
    // Cast to int because a u8 would be printed as a character.
    SCOPED_TRACE(int(c.breaks));
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_BYTE_1458, c.breaks);
    run(em::em17_change_to_action_4_15_or_4_0::address);
    EXPECT_EQ(changes(), (std::vector<std::string>{c.change}));
  }
}

}  // namespace
