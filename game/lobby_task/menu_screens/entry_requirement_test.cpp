/*
 * Checks the entry requirement routine by writing the address of one of its inner tests into the
 * requirement table and calling the routine from its start. SetUp provides the game state, the
 * player manager and a fake player lookup that returns PLAYER, so a test sets the level or
 * character bytes and reads the answer from v0.
 */
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace lt = game::lobby_task;
namespace eb = game::eboot;

namespace {

constexpr u32 STATE = 0x08C00000;
constexpr u32 PLAYERS = 0x08C10000;
constexpr u32 PLAYER = 0x08C20000;

// The tests in the order they lie in the code.
constexpr u32 ALWAYS = 0x09a88824;
constexpr u32 LEVEL_TESTS[8] = {0x09a88830, 0x09a88858, 0x09a88884, 0x09a888b0,
                                0x09a888dc, 0x09a88908, 0x09a88934, 0x09a88960};
// The inner test at `entry` accepts either kind; the two are equal where it accepts a single one.
struct KindTest {
  u32 entry, kind_a, kind_b;
};
constexpr KindTest KIND_TESTS[] = {{0x09a8898c, 0, 0}, {0x09a889a0, 3, 3}, {0x09a889b8, 2, 2},
                                   {0x09a889d0, 4, 4}, {0x09a889e8, 1, 5}, {0x09a88a10, 6, 6},
                                   {0x09a88a28, 7, 7}, {0x09a88a40, 9, 9}, {0x09a88a58, 8, 8},
                                   {0x09a88a70, 10, 10}};
constexpr u32 NO_ARMOUR = 0x09a88a88;

class EntryRequirementTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    // The player index, which the lookup fake below expects back in a1.
    psp_store_u8(STATE + 40, 3);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 3u);
      reg(R_V0) = PLAYER;
    });
  }
  // The requirement kind 0 leads to `test`.
  u32 met(u32 test, u32 level_switch, u32 kind = 0) {
    psp_store_u32(REQUIREMENT_TESTS + 4 * (kind & 0xFF), test);
    // The routine must load a0 itself before the lookup; this junk value would fail the fake's
    // check.
    reg(R_A0) = 0xDEADBEEF;
    reg(R_A1) = kind;
    reg(R_A2) = level_switch;
    call(lt::entry_requirement_met::address);
    return reg(R_V0);
  }
};

TEST_F(EntryRequirementTest, KindsPastTheTableAreMet) {
  // No table slot is written here, because these kinds return before the table is read. The last
  // value is 0x116, whose low byte is 22, the first kind past the table.
  for (u32 kind : {22u, 23u, 255u, 0x116u - 0x100u + 0x100u}) {
    SCOPED_TRACE(kind);
    reg(R_A1) = kind;
    reg(R_A2) = 1;
    call(lt::entry_requirement_met::address);
    EXPECT_EQ(reg(R_V0), 1u);
  }
}

TEST_F(EntryRequirementTest, TheKindPicksTheTestThroughTheTable) {
  psp_store_u8(STATE + 0x44BC, 0);
  EXPECT_EQ(met(ALWAYS, 1, 21), 1u);
  EXPECT_EQ(met(LEVEL_TESTS[0], 1, 0x105), 0u);  // the kind's low byte: 5
  // Same kind and level as before, but slot 5 now holds another test, so the answer changes from 0
  // to 1.
  EXPECT_EQ(met(ALWAYS, 1, 0x105), 1u);
}

TEST_F(EntryRequirementTest, LevelTests) {
  for (u32 n = 1; n <= 8; ++n) {
    // For n = 3, level 2 fails and 3 passes. Level 200 must pass too, which a signed byte (-56)
    // would not.
    for (u32 level : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 200u}) {
      SCOPED_TRACE(n * 1000 + level);
      psp_store_u8(STATE + 0x44BC, level);
      EXPECT_EQ(met(LEVEL_TESTS[n - 1], 1), level >= n ? 1u : 0u);
      // With the switch off the level is not compared, so even level 0 is met.
      EXPECT_EQ(met(LEVEL_TESTS[n - 1], 0), 1u);
    }
  }
}

TEST_F(EntryRequirementTest, KindTests) {
  for (const KindTest& t : KIND_TESTS) {
    for (u32 kind = 0; kind <= 11; ++kind) {
      SCOPED_TRACE(t.entry * 100 + kind);
      psp_store_u8(PLAYER + 488, kind);
      EXPECT_EQ(met(t.entry, 1), kind == t.kind_a || kind == t.kind_b ? 1u : 0u);
    }
  }
  psp_store_u8(PLAYER + 488, 0x100 + 3);
  // The byte store keeps 3, and switch 0 has no effect on a kind test.
  EXPECT_EQ(met(KIND_TESTS[1].entry, 0), 1u);
}

TEST_F(EntryRequirementTest, NoArmourNeedsAllFiveEntriesEmpty) {
  EXPECT_EQ(met(NO_ARMOUR, 1), 1u);
  for (u32 k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    psp_store_u16(PLAYER + 1270 + 12 * k, 1);
    EXPECT_EQ(met(NO_ARMOUR, 1), 0u);
    // Emptied again so that the next round has a single filled entry and proves that entry is
    // read.
    psp_store_u16(PLAYER + 1270 + 12 * k, 0);
  }
  psp_store_u16(PLAYER + 1258, 5);  // the weapon's entry does not count
  psp_store_u16(PLAYER + 1332, 5);  // nor what follows the five
  EXPECT_EQ(met(NO_ARMOUR, 1), 1u);
}

}  // namespace
