// Player scores: the limited add and the mark at 9,000, the event entries by skills and state,
// the action class, the counters' events and the per-update decay and events.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 KIND = 33;
// Row KIND of the per-kind table, found the way params_of finds it from the actor's kind byte. A
// test that changes the kind byte must also fill the row of the new kind.
constexpr u32 PARAMS = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND;
constexpr u32 PLAYER_MANAGER = 0x08D00000;
constexpr u32 SCORE_TABLE = 0x08C90000;
constexpr u32 RATES = 0x08C98000;
// The players stand 0x2000 bytes apart, so the highest field these tests write, +4408, stays
// inside its own block.
u32 player(u32 i) { return 0x08D10000 + 0x2000 * i; }
u32 score(u32 i) { return ACTOR + 1364 + 4 * i; }

// The defaults describe a player who can gain score and be marked: bit 0 of the flag word set, the
// same area as the actor (7) and an action group other than 3. Each case changes only what it is
// about.
struct Player {
  bool present = true, active = true;
  u32 area = 7, action = 0;
};

class PlayerScoresTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u8(ACTOR + 488, KIND);
    psp_store_u16(ACTOR + 666, 7);
    psp_store_u32(0x09A4F0C4, PLAYER_MANAGER);
    psp_store_u16(PARAMS + 326, 0x1234);
    psp_store_u32(PARAMS + 432, SCORE_TABLE);
    set_players({Player{}, Player{}, Player{}, Player{}});
    // The index is taken whole and 4 or more answers 0, so a routine that forgot to cut its slot
    // to the low byte would find no player and fail its case.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PLAYER_MANAGER);
      const u32 i = kit::reg(R_A1);
      kit::reg(R_V0) = i < 4 && players[i].present ? player(i) : 0;
    });
  }
  void set_players(const std::vector<Player>& list) {
    // The list must hold four entries, as no length is checked. An absent player's fields are
    // written too; only the lookup's answer of 0 makes it absent.
    for (u32 i = 0; i < 4; ++i) {
      players[i] = list[i];
      // Both values keep bit 4 set, so only bit 0 can tell an active player from an inactive one.
      psp_store_u32(player(i) + 4, list[i].active ? 0x11 : 0x10);
      psp_store_u16(player(i) + 666, list[i].area);
      psp_store_u8(player(i) + 664, list[i].action);
    }
  }
  void add(u32 amount, u32 limit, u32 slot) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = amount;
    reg(R_A2) = limit;
    reg(R_A3) = slot;
    run(gt::actor_player_score_add::address);
  }
  // The lookup fake reads this array when it is called, so set_players may change the players
  // between two runs without a new fake.
  Player players[4];
};

TEST_F(PlayerScoresTest, AddStaysBelowTheLimitAndMarksAt9000) {
  // The sum is stored only when it is below the limit, signed; the mark then looks at the score as
  // it stands. So 8000 + 1000 = 9000 is stored and marks, while 9500 + 10 is refused under 9000
  // but 9500 still marks. In the last case -256 + 16 = -240 is below the limit of -11, and no mark
  // follows because -240 is below 9000; an unsigned compare would mark it.
  const struct { Player p; u32 score, amount, limit, after; bool marks; } cases[] = {
      {{}, 100, 50, 1000, 150, false},
      {{}, 100, 900, 1000, 100, false},            // reaching the limit exactly: unchanged
      {{}, 100, 50, 100, 100, false},              // limit at the score
      {{}, 100, 0xFFFFFF9C, 1000, 0, false},       // a negative amount
      {{}, 8000, 1000, 20000, 9000, true},
      {{}, 8000, 999, 20000, 8999, false},
      {{true, true, 8, 0}, 8000, 1000, 20000, 9000, false},  // another area
      {{}, 9500, 10, 9000, 9500, true},            // refused, yet marked
      {{true, false, 7, 0}, 100, 50, 1000, 100, false},
      {{true, true, 7, 3}, 100, 50, 1000, 100, false},
      {{false, true, 7, 0}, 100, 50, 1000, 100, false},
      {{}, 0xFFFFFF00, 0x10, 0xFFFFFFF5, 0xFFFFFF10, false},  // signed compares
  };
  for (const auto& c : cases) {
    set_players({Player{}, c.p, Player{}, Player{}});
    psp_store_u32(score(1), c.score);
    // Bit 3 is set beforehand to show that a mark keeps the other players' bits: 0x08 | 1 << 1 =
    // 0x0A.
    psp_store_u8(ACTOR + 1283, 0x08);
    psp_store_u16(ACTOR + 1302, 0);
    // Slot 0x101 must act as slot 1, the only one holding the case's player and score.
    add(c.amount, c.limit, 0x101);
    EXPECT_EQ(psp_load_u32(score(1)), c.after) << c.score << " " << c.amount;
    EXPECT_EQ(psp_load_u8(ACTOR + 1283), c.marks ? 0x0Au : 0x08u) << c.score << " " << c.amount;
    EXPECT_EQ(psp_load_u16(ACTOR + 1302), c.marks ? 0x1234u : 0u);
  }
}

TEST_F(PlayerScoresTest, EntriesBySkillKindAndActionClass) {
  // The fakes hold these by reference, so each case sets its answers simply by assigning them.
  bool skill15 = false, skill16 = false, check1260 = false;
  u32 action_class = 0;
  fake_fn(eb::player_skill_list_contains::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), player(2));
    kit::reg(R_V0) = kit::reg(R_A1) == 16 ? skill16 : (kit::reg(R_A1) == 15 ? skill15 : 0);
  });
  fake_fn(eb::actor_halfword1260_kind_check::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), player(2));
    kit::reg(R_V0) = check1260;
  });
  // player_action_class runs for real: state class 1 and the flag word's mask test.
  psp_store_u8(player(2) + 640, 1);
  // State 1 makes a single mask test, with this mask. An answer other than 0 gives class 1, and 0
  // gives class 0, the only class in which skill 15 changes the entry.
  fake_fn(eb::actor_flag_mask_test::address, [&] {
    EXPECT_EQ(kit::reg(R_A1), 0x0201020Bu);
    kit::reg(R_V0) = action_class ? 0x8 : 0;
  });
  struct Case { u32 event; bool s15, s16, c1260; u32 player_kind, actor_kind, cls, index; };
  // Event 1 becomes 9 by skill 16 or by the kind pair 12 and 79, else 18 by the kind check, else
  // stays 1. Events 3 to 6 move up by 7 on the first condition (4 + 7 = 11), else by 11 with skill
  // 15 and class 0 (6 + 11 = 17; with class 1 it stays 6). Events 0, 2, 7 and 8 keep their number
  // whatever the skills, and 0x103 counts as 3.
  const Case cases[] = {
      {1, false, false, false, 0, KIND, 0, 1},   {1, false, true, false, 0, KIND, 0, 9},
      {1, false, false, false, 12, 79, 0, 9},    {1, false, false, false, 12, KIND, 0, 1},
      {1, false, false, true, 0, KIND, 0, 18},   {3, false, false, false, 0, KIND, 0, 3},
      {4, false, true, false, 0, KIND, 0, 11},   {5, false, false, false, 12, 79, 0, 12},
      {6, true, false, false, 0, KIND, 0, 17},   {6, true, false, false, 0, KIND, 1, 6},
      {3, true, false, true, 0, KIND, 0, 14},    {0, true, true, true, 12, 79, 0, 0},
      {2, true, true, true, 12, 79, 0, 2},       {7, true, true, true, 12, 79, 0, 7},
      {8, true, true, true, 12, 79, 0, 8},       {0x103, false, false, false, 0, KIND, 0, 3},
  };
  for (const auto& c : cases) {
    skill15 = c.s15;
    skill16 = c.s16;
    check1260 = c.c1260;
    action_class = c.cls;
    psp_store_u8(player(2) + 488, c.player_kind);
    psp_store_u8(ACTOR + 488, c.actor_kind);
    // Kind 79 has a parameter row of its own, so the table pointer is stored for the case's kind
    // and not only for KIND.
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * c.actor_kind + ACTOR_KIND_PARAMS_SCORE_TABLE, SCORE_TABLE);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.event;
    reg(R_A2) = 0x302;
    run(gt::actor_player_score_entry::address);
    // The routine answers an entry's address, 8 bytes per index, without reading the entry, so the
    // table can stay unfilled here.
    EXPECT_EQ(reg(R_V0), SCORE_TABLE + 8 * c.index) << c.event << " " << c.s15 << c.s16 << c.c1260 << " " << c.actor_kind;
  }
}

TEST_F(PlayerScoresTest, ActionClassByStateAndFlags) {
  u32 flags = 0;
  // This fake applies the mask it is given, so the cases check which masks the routine asks for
  // and in what order.
  fake_fn(eb::actor_flag_mask_test::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), player(3));
    kit::reg(R_V0) = flags & kit::reg(R_A1);
  });
  // State 1 has one mask, which lacks bit 2, hence 0 for flags of 4. States 0, 2 and 3 test
  // 0x02000200 first, so 0x02000008 gives 4 although its bit 3 alone would give 3. State 4 answers
  // 0 even with every flag set.
  const struct { u32 state, flags, want; } cases[] = {
      {1, 0x00000001, 1}, {1, 0x02000000, 1}, {1, 0x00000004, 0}, {1, 0x00010000, 1}, {0, 0x00000200, 4}, {2, 0x02000000, 4},
      {3, 0x00010000, 3}, {0, 0x00000008, 3}, {3, 0x00000010, 0}, {0, 0x02000008, 4}, {4, 0xFFFFFFFF, 0},
  };
  for (const auto& c : cases) {
    psp_store_u8(player(3) + 640, c.state);
    flags = c.flags;
    // The routine takes its player from the slot in a1 alone; the odd a0 shows that it is not
    // used.
    reg(R_A0) = 0x12345678;
    reg(R_A1) = 0x103;
    run(gt::player_action_class::address);
    EXPECT_EQ(reg(R_V0), c.want) << c.state << " " << c.flags;
  }
}

// The two update routines with plain players (no skills): event e adds 10 e (below 100,000).
class ScoreEventsTest : public PlayerScoresTest {
 protected:
  void SetUp() override {
    PlayerScoresTest::SetUp();
    fake_fn(eb::player_skill_list_contains::address, [] { kit::reg(R_V0) = 0; });
    fake_fn(eb::actor_halfword1260_kind_check::address, [] { kit::reg(R_V0) = 0; });
    // Nineteen entries reach index 18, the highest an event can be turned into.
    for (u32 e = 0; e < 19; ++e) {
      psp_store_u32(SCORE_TABLE + 8 * e, 10 * e);
      psp_store_u32(SCORE_TABLE + 8 * e + 4, 100000);
    }
    psp_store_u8(PARAMS + 339, 0xFF);  // row -1
    // The row byte is read signed, so 0xFF takes the word just before the table as the pointer to
    // the rates.
    psp_store_u32(0x09BCE2C0 - 4, RATES);
    // Rates +0 and +8 are for the chosen player while the status is 1: +0 when active in the
    // actor's area, +8 otherwise. Rates +4 and +12 are for every active player, in the actor's
    // area and outside it.
    psp_store_u32(RATES, 100);
    psp_store_u32(RATES + 4, 10);
    psp_store_u32(RATES + 8, 200);
    psp_store_u32(RATES + 12, 20);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u8(ACTOR + 1297, 255);
    // 255 equals no slot, so no score is kept for being the target's.
    psp_store_u8(ACTOR + 1346, 255);
    fake_fn(eb::actor_flag_mask_test::address, [] { kit::reg(R_V0) = 0; });
  }
  std::vector<u32> scores() {
    std::vector<u32> out;
    for (u32 i = 0; i < 4; ++i) out.push_back(psp_load_u32(score(i)));
    return out;
  }
  static constexpr u32 GAME_STATE = 0x08C70000;
};

TEST_F(ScoreEventsTest, ChangedCountersAreEventOne) {
  set_players({Player{}, Player{false}, Player{}, Player{}});
  // Slots 0 and 3 are unchanged, slot 1 has changed but has no player, and slot 2 has changed. A
  // change counts once whatever its size: 0 to 7 adds entry 1's 10, not 70.
  const u32 counters[4] = {5, 6, 7, 0xFFFF};
  const u32 seen[4] = {5, 0, 0, 0xFFFF};
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u16(ACTOR + 1154 + 2 * i, counters[i]);
    psp_store_u16(ACTOR + 1162 + 2 * i, seen[i]);
    psp_store_u32(score(i), 0);
  }
  reg(R_A0) = ACTOR;
  run(gt::actor_player_counters_to_scores::address);
  EXPECT_EQ(scores(), (std::vector<u32>{0, 0, 10, 0}));
  EXPECT_EQ(psp_load_u16(ACTOR + 1162 + 4), 7u);
  // The player is looked up before the counters are compared, so the change stays pending for a
  // player who appears later.
  EXPECT_EQ(psp_load_u16(ACTOR + 1162 + 2), 0u);  // no player: not seen
  reg(R_A0) = ACTOR;
  run(gt::actor_player_counters_to_scores::address);  // seen now: no second event
  EXPECT_EQ(scores(), (std::vector<u32>{0, 0, 10, 0}));
}

TEST_F(ScoreEventsTest, TickDecaysTheScores) {
  set_players({Player{}, Player{true, true, 8}, Player{}, Player{true, false}});
  // In the first case slot 0 loses 10, slot 1 in another area loses 20, slot 2 stops at 0 because
  // 5 is not above 10, and inactive slot 3 keeps its 50. Mask 0x05 spares slots 0 and 2 while they
  // are below 30000: 29999 stays, but 30000 falls to 29990 unless that slot is the target. A
  // negative score becomes 0.
  const struct { u32 mask, target; u32 before[4], after[4]; } cases[] = {
      {0, 255, {50, 50, 5, 50}, {40, 30, 0, 50}},
      {0x05, 255, {29999, 50, 30000, 50}, {29999, 30, 29990, 50}},
      {0x05, 2, {29999, 50, 30000, 50}, {29999, 30, 30000, 50}},
      {0, 255, {10, 20, 0xFFFFFFFF, 0}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    psp_store_u8(ACTOR + 1752, c.mask);
    psp_store_u8(ACTOR + 1346, c.target);
    for (u32 i = 0; i < 4; ++i) psp_store_u32(score(i), c.before[i]);
    reg(R_A0) = ACTOR;
    run(gt::actor_player_scores_tick::address);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(score(i)), c.after[i]) << c.mask << " " << i;
  }
}

TEST_F(ScoreEventsTest, TickDecaysTheStatusPlayer) {
  set_players({Player{}, Player{true, true, 8}, Player{true, false}, Player{false}});
  // The chosen player's decay runs before the slot loop, so an active player loses both rates in
  // one tick: 1000 - 200 - 20 = 780 for slot 1.
  const struct { u32 slot, status, before, after; } cases[] = {
      {0x10, 1, 1000, 890},   // slot 0 by its low bits: R +0, then the ordinary decay of slot 0
      {1, 1, 1000, 780},      // another area: R +8, then R +12
      {2, 1, 1000, 800},      // inactive: R +8 only (no ordinary decay)
      {3, 1, 1000, 1000},     // no player
      {0, 2, 1000, 990},      // status other than 1
  };
  for (const auto& c : cases) {
    psp_store_u8(ACTOR + 1297, c.slot);
    psp_store_u8(ACTOR + 1209, c.status);
    for (u32 i = 0; i < 4; ++i) psp_store_u32(score(i), 0);
    const u32 slot = c.slot & 0x0F;
    psp_store_u32(score(c.slot == 0x10 ? 0 : slot), c.before);
    if (c.slot == 0x10) psp_store_u32(score(0x10), c.before);  // the score of the slot itself
    reg(R_A0) = ACTOR;
    run(gt::actor_player_scores_tick::address);
    if (c.slot == 0x10) {
      EXPECT_EQ(psp_load_u32(score(0x10)), 900u);
      EXPECT_EQ(psp_load_u32(score(0)), 990u);
    } else {
      EXPECT_EQ(psp_load_u32(score(slot)), c.after) << c.slot << " " << c.status;
    }
  }
}

TEST_F(ScoreEventsTest, TickEventsTwoAndEight) {
  set_players({Player{}, Player{true, true, 8}, Player{}, Player{}});
  u32 flagged = 0;
  // Player 1 is flagged in every case but stands in area 8, so event 8 must neither add to its
  // score nor mark it.
  fake_fn(eb::actor_flag_mask_test::address, [&] {
    EXPECT_EQ(kit::reg(R_A1), 0x10000u);
    kit::reg(R_V0) = kit::reg(R_A0) == player(1) || kit::reg(R_A0) == player(flagged) ? 0x10000 : 0;
  });
  // A nonzero request raises event 2 with no test of the area, so player 1 gains as well: 1000 -
  // 20 + 20 = 1000.
  psp_store_u16(player(0) + 4408, 1);
  psp_store_u16(player(1) + 4408, 1);
  // Area number 3 picks the halfword at 2 * 3 = 6 of the variant table, which turns it into 12.
  psp_store_u8(GAME_STATE + 0x6AF10, 3);
  psp_store_u16(MAP_VARIANT_TABLE + 6, 12);
  // From 1000 each: the decay (10 here, 20 in another area), event 2 adds 20; event 8 (of a
  // flagged player in the area) is refused by a limit of 0 but marks the player when its
  // amount is not 0; under a limit of 100,000 it adds its amount.
  const struct { u32 kind, flagged, amount8, limit8; std::vector<u32> after; u32 marks; } cases[] = {
      {KIND, 2, 80, 100000, {1010, 1000, 1070, 990}, 0x04},  // 990 + 80
      {KIND, 2, 80, 0, {1010, 1000, 990, 990}, 0x04},
      {54, 2, 80, 0, {990, 980, 990, 990}, 0x04},   // stage 12 and kind 54: no event 2
      {65, 3, 0, 0, {990, 980, 990, 990}, 0x00},
      {KIND, 3, 0, 0, {1010, 1000, 990, 990}, 0x00},
  };
  for (const auto& c : cases) {
    flagged = c.flagged;
    psp_store_u8(ACTOR + 488, c.kind);
    // Decay row, score table and contact time are read from the row of the case's kind, so all
    // three are filled for each kind used.
    psp_store_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * c.kind + ACTOR_KIND_PARAMS_DECAY_ROW, 0xFF);
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * c.kind + ACTOR_KIND_PARAMS_SCORE_TABLE, SCORE_TABLE);
    psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * c.kind + ACTOR_KIND_PARAMS_CONTACT_TIME, 0x55);
    // Entry 8 lies at 8 * 8 = 64, its limit 4 bytes on.
    psp_store_u32(SCORE_TABLE + 64, c.amount8);
    psp_store_u32(SCORE_TABLE + 68, c.limit8);
    psp_store_u8(ACTOR + 1283, 0);
    for (u32 i = 0; i < 4; ++i) psp_store_u32(score(i), 1000);
    for (u32 i = 0; i < 4; ++i) psp_store_u16(ACTOR + 1300 + 2 * i, 0);
    reg(R_A0) = ACTOR;
    run(gt::actor_player_scores_tick::address);
    EXPECT_EQ(scores(), c.after) << c.kind;
    // No score here comes near 9000, so a mark can only come from event 8 itself, which needs an
    // amount other than 0 but not an accepted add.
    EXPECT_EQ(psp_load_u8(ACTOR + 1283), c.marks) << c.kind;
    EXPECT_EQ(psp_load_u16(ACTOR + 1300 + 2 * c.flagged), c.marks ? 0x55u : 0u);
  }
  // The stage number 0xFFFF means the index itself (3): event 2 for kind 54 too.
  psp_store_u16(MAP_VARIANT_TABLE + 6, 0xFFFF);
  // Kind 54's parameter row is still filled from the loop above, and event 8's amount is still 0,
  // so only the decay and event 2 move the scores: 1000 - 10 + 20 = 1010 for slot 0.
  psp_store_u8(ACTOR + 488, 54);
  for (u32 i = 0; i < 4; ++i) psp_store_u32(score(i), 1000);
  reg(R_A0) = ACTOR;
  run(gt::actor_player_scores_tick::address);
  EXPECT_EQ(scores(), (std::vector<u32>{1010, 1000, 990, 990}));
}

}  // namespace
