// Drain counters and damage points, the state latches and the part values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Addresses the tests pick for the actor, player manager, game state and players. The code under
// test sees them only as guest pointers, so each structure's fields are written at plain offsets
// from these bases.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 KIND = 30;
u32 params(u32 kind) { return ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind; }
// Record 3 of a table with 8-byte records. The index is the 3 that set_kind stores at +338 of the
// kind's parameters, so the two must change together.
constexpr u32 GROUP = 0x09BCCA88 + 8 * 3;
constexpr u32 PLAYER_MANAGER = 0x08D00000;
constexpr u32 GAME_STATE = 0x08C70000;
// The 0x2000 spacing keeps the link halfword at +4408 inside each player's own block.
u32 player(u32 i) { return 0x08D10000 + 0x2000 * i; }

// Shared setup for the tests: one actor whose kind points at GROUP, plus a faked player lookup. A
// test writes the fields a function reads, runs it on ACTOR and checks the fields it leaves
// behind. Memory is kept between the rows of a case table, so each loop rewrites the fields that
// its calls change.
class ActorLatchesTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    set_kind(KIND);
    psp_store_u32(0x09A4F0C4, PLAYER_MANAGER);
    psp_store_u32(0x089CC438, GAME_STATE);
    // The lookup reads present[] when it is called, so a test can change which players exist
    // between runs. An index of 4 or more gives 0, the same answer as an absent player.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PLAYER_MANAGER);
      const u32 i = kit::reg(R_A1);
      kit::reg(R_V0) = i < 4 && present[i] ? player(i) : 0;
    });
  }
  // Byte 338 selects GROUP. The other two bytes are row numbers into tables of 24-byte drain
  // rates: 1 leads to the row after the base used for counter A, and 0xFF, read as -1, to the row
  // before the base used for counter B. The row addresses in the drain tests depend on these
  // values.
  void set_kind(u32 kind) {
    psp_store_u8(ACTOR + 488, kind);
    psp_store_u8(params(kind) + 338, 3);
    psp_store_u8(params(kind) + 333, 1);
    psp_store_u8(params(kind) + 334, 0xFF);
  }
  void call_on_actor(u32 address) {
    reg(R_A0) = ACTOR;
    run(address);
  }
  bool present[4] = {};
};

// Counter B at +1176 loses a rate chosen by the status byte +1209. If byte 2 of the group is set,
// a result of zero or less is stored as 0 and latches +1323; the notice at +1353 goes up only when
// the latch was clear before the call.
TEST_F(ActorLatchesTest, DrainCounterBFallsAndLatchesWhereTheGroupSaysSo) {
  psp_store_u32(0x09BC7F20 - 24 + 12, 30);  // row -1: status 0
  psp_store_u32(0x09BC7F20 - 24 + 16, 50);  // other statuses
  // Worked through with rates 30 and 50: 40 - 30 leaves 10, while 20 - 30 gives -10, kept as
  // 0xFFFFFFF6 for group 0 and turned into 0 for group 1. In the last row 0x80000010 - 50 wraps to
  // the positive 0x7FFFFFDE, so neither clamp nor latch applies.
  const struct { u32 group, status, before, latch, after, latch_after, notice_after; } cases[] = {
      {0, 0, 40, 0, 10, 0, 0},
      {0, 0, 20, 0, 0xFFFFFFF6, 0, 0},      // below zero without the group's clamp
      {0, 1, 40, 0, 0xFFFFFFF6, 0, 0},      // the other rate
      {1, 0, 20, 0, 0, 1, 1},               // clamped and latched
      {1, 0, 30, 0, 0, 1, 1},
      {1, 0, 40, 0, 10, 0, 0},
      {1, 0, 20, 1, 0, 1, 0},               // latched already: no notice
      {1, 2, 0xFFFFFFF0, 0, 0, 1, 1},       // from below zero
      {1, 2, 0x80000010, 0, 0x7FFFFFDE, 0, 0},  // the subtraction wraps
  };
  for (const auto& c : cases) {
    psp_store_u8(GROUP + 2, c.group);
    psp_store_u8(ACTOR + 1209, c.status);
    psp_store_u32(ACTOR + 1176, c.before);
    psp_store_u8(ACTOR + 1323, c.latch);
    // Cleared for every row, so a notice seen afterwards was raised by this call.
    psp_store_u8(ACTOR + 1353, 0);
    call_on_actor(gt::actor_kind_flags_1323_update::address);
    EXPECT_EQ(psp_load_u32(ACTOR + 1176), c.after) << c.group << " " << c.before;
    EXPECT_EQ(psp_load_u8(ACTOR + 1323), c.latch_after) << c.group << " " << c.before;
    EXPECT_EQ(psp_load_u8(ACTOR + 1353), c.notice_after) << c.group << " " << c.before;
  }
  // A rate of 0 on a counter of 0 latches.
  psp_store_u32(0x09BC7F20 - 24 + 12, 0);
  // The latch depends on the result being zero or less, not on the counter having dropped: 0 - 0
  // is enough.
  psp_store_u8(GROUP + 2, 1);
  psp_store_u8(ACTOR + 1209, 0);
  psp_store_u32(ACTOR + 1176, 0);
  psp_store_u8(ACTOR + 1323, 0);
  call_on_actor(gt::actor_kind_flags_1323_update::address);
  EXPECT_EQ(psp_load_u8(ACTOR + 1323), 1u);
}

// Two functions drain counter A at +1172, and both clamp at zero whatever the group says. Only the
// 1172_1324 one latches +1324, and only when byte 1 of the group is set; the other leaves the
// latch and notice alone even then.
TEST_F(ActorLatchesTest, DrainCounterANeverGoesBelowZero) {
  psp_store_u32(0x09BC7E90 + 24 + 12, 30);
  psp_store_u32(0x09BC7E90 + 24 + 16, 5);
  // Status 0 takes the rate 30 and the nonzero statuses here take 5, so 50 becomes 20 and 20
  // becomes 15. As with counter B, a very negative start wraps: 0x80000005 - 30 is 0x7FFFFFE7,
  // which is positive and is not clamped.
  const struct { u32 address, group, status, before, latch, after, latch_after; } cases[] = {
      {gt::actor_adjust_1172_1324_by_kind::address, 0, 0, 20, 0, 0, 0},
      {gt::actor_adjust_1172_1324_by_kind::address, 1, 0, 20, 0, 0, 1},
      {gt::actor_adjust_1172_1324_by_kind::address, 1, 0, 50, 0, 20, 0},
      {gt::actor_adjust_1172_1324_by_kind::address, 1, 3, 5, 0, 0, 1},
      {gt::actor_adjust_1172_1324_by_kind::address, 1, 0, 20, 1, 0, 1},
      {gt::actor_adjust_1172_by_kind::address, 1, 0, 20, 0, 0, 0},
      {gt::actor_adjust_1172_by_kind::address, 1, 1, 20, 0, 15, 0},
      {gt::actor_adjust_1172_by_kind::address, 1, 0, 0xFFFFFFF0, 0, 0, 0},
      {gt::actor_adjust_1172_by_kind::address, 1, 0, 0x80000005, 0, 0x7FFFFFE7, 0},
  };
  for (const auto& c : cases) {
    psp_store_u8(GROUP + 1, c.group);
    psp_store_u8(ACTOR + 1209, c.status);
    psp_store_u32(ACTOR + 1172, c.before);
    psp_store_u8(ACTOR + 1324, c.latch);
    psp_store_u8(ACTOR + 1352, 0);
    call_on_actor(c.address);
    EXPECT_EQ(psp_load_u32(ACTOR + 1172), c.after) << c.group << " " << c.before;
    EXPECT_EQ(psp_load_u8(ACTOR + 1324), c.latch_after) << c.group << " " << c.before;
    // The notice belongs to the change from clear to latched, so a row that starts latched expects
    // none.
    EXPECT_EQ(psp_load_u8(ACTOR + 1352), c.latch_after && !c.latch ? 1u : 0u) << c.group << " " << c.before;
  }
}

// Points are multiplied by a factor picked from the health left, added to +1390 and capped at the
// limit in +1392. Full health is bracket 0, and each tenth below it moves one bracket on: 90 to 99
// percent is 1, 80 to 89 is 2, and below 10 percent is 10.
TEST_F(ActorLatchesTest, DamagePointsByHealthBracket) {
  constexpr u32 FACTORS = 0x08C90000;
  // The condition bits +1908 are read through actor_halfword_1908_get, which runs for real.
  const struct { u32 kind, hp, max, bits, points; u32 before, after; bool full; } cases[] = {
      {KIND, 100, 100, 0, 10, 0, 10, false},       // bracket 0: factor 1
      {KIND, 101, 100, 0, 10, 0, 20, false},       // above the maximum: bracket 1
      {KIND, 90, 100, 0, 10, 0, 20, false},
      {KIND, 89, 100, 0, 10, 0, 30, false},        // bracket 2
      {KIND, 10, 100, 0, 10, 0, 100, false},       // bracket 9
      {KIND, 9, 100, 0, 10, 0, 110, false},        // bracket 10
      {KIND, 0, 100, 0, 10, 0, 110, false},
      {KIND, 0xFFF6, 100, 0, 10, 0, 110, false},
      {KIND, 50, 0, 0, 10, 0, 110, false},         // maximum 0
      {KIND, 100, 100, 0, 0xFFFFFFFB, 7, 2, false},  // a negative amount
      {KIND, 100, 100, 0, 1000, 10, 500, true},    // capped
      {KIND, 100, 100, 0, 490, 10, 500, true},     // exactly the cap
      {54, 100, 100, 1, 10, 0, 20, false},         // doubled
      {65, 100, 100, 1, 20000, 0, 0xFFFF9C40, false},  // doubled and cut to 16 bits: -25536
      {60, 100, 100, 0, 10, 0, 10, false},
      {53, 100, 100, 4, 10, 0, 0, false},          // kind 53 with bit 2: nothing
      {53, 100, 100, 1, 10, 0, 10, false},
  };
  // Eleven factors, one per bracket, start at +16 of the record. Giving bracket b the factor b + 1
  // lets the total reveal the bracket: 10 points that become 30 came from bracket 2.
  for (u32 b = 0; b <= 10; ++b) psp_store_float(FACTORS + 16 + 4 * b, static_cast<f32>(b + 1));
  for (const auto& c : cases) {
    set_kind(c.kind);
    psp_store_u32(params(c.kind) + 428, FACTORS);
    psp_store_u16(ACTOR + 740, c.hp);
    psp_store_u16(ACTOR + 1054, c.max);
    psp_store_u16(ACTOR + 1390, c.before);
    psp_store_u16(ACTOR + 1392, 500);
    // Bit 0 is set beforehand to show that reaching the cap adds 0x400 without disturbing other
    // flags.
    psp_store_u32(ACTOR + 1592, 0x1);
    psp_store_u16(ACTOR + 1908, c.bits);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.points;
    run(gt::actor_add_damage_points::address);
    EXPECT_EQ(psp_load_u16(ACTOR + 1390), c.after & 0xFFFF) << c.kind << " " << c.hp << " " << c.points;
    EXPECT_EQ(psp_load_u32(ACTOR + 1592), c.full ? 0x401u : 0x1u) << c.kind << " " << c.hp;
  }
  // Kinds 52 and 85 weigh by drain counter A and its maximum.
  for (u32 kind : {52u, 85u}) {
    set_kind(kind);
    psp_store_u32(params(kind) + 428, FACTORS);
    // Counter A at 45 of 100 lies in bracket 6, factor 7. Health is left full, which would give
    // factor 1, so the expected 7 can only come from the counter.
    psp_store_u32(ACTOR + 1172, 45);
    psp_store_u32(ACTOR + 1188, 100);
    psp_store_u16(ACTOR + 740, 100);
    psp_store_u16(ACTOR + 1054, 100);
    psp_store_u16(ACTOR + 1390, 0);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 1;
    run(gt::actor_add_damage_points::address);
    EXPECT_EQ(psp_load_u16(ACTOR + 1390), 7u) << kind;  // bracket 6
  }
  // A kind without a factor record: nothing.
  set_kind(KIND);
  // With a null factor pointer the function must leave the total as it was, here 3.
  psp_store_u32(params(KIND) + 428, 0);
  psp_store_u16(ACTOR + 1390, 3);
  reg(R_A0) = ACTOR;
  reg(R_A1) = 100;
  run(gt::actor_add_damage_points::address);
  EXPECT_EQ(psp_load_u16(ACTOR + 1390), 3u);
}

// The request is raised only if every check passes: the switch is on, the actor's area equals the
// current one, no delay is running, and neither mode, action, hold bits, check chain nor marks
// block it. Raising it sets 0x10 in +1592 and 0x80 in +1211.
TEST_F(ActorLatchesTest, RequestFlagRaisedWhenNothingHoldsIt) {
  u32 level = 0;
  // The fake captures level by reference, so each row sets the chain's answer just before the
  // call. A nonzero answer blocks the request.
  fake_fn(gt::actor_run_check_chain::address, [&] {
    EXPECT_EQ(kit::reg(R_A1), 128u);
    kit::reg(R_V0) = level;
  });
  psp_store_u16(GAME_STATE + 0x6AF0E, 9);
  struct Case {
    const char* what;
    u32 on, area, delay, mode, action, hold, level, mark_a, mark_b;
    bool raises;
    u32 delay_after;
  };
  // After the first row, each one departs from a passing setup in a single field, so a failure
  // points to one check. A positive delay counts down by one and blocks, 3 becoming 2, while 0xFF
  // is read as -1, does not block and is not counted.
  const Case cases[] = {
      {"all clear", 1, 9, 0, 0, 8, 0, 0, 0, 0, true, 0},
      {"switch off", 0, 9, 0, 0, 0, 0, 0, 0, 0, false, 0},
      {"other area", 1, 8, 0, 0, 0, 0, 0, 0, 0, false, 0},
      {"deferred", 1, 9, 3, 0, 0, 0, 0, 0, 0, false, 2},
      {"negative delay", 1, 9, 0xFF, 0, 0, 0, 0, 0, 0, true, 0xFF},
      {"mode 2", 1, 9, 0, 2, 0, 0, 0, 0, 0, false, 0},
      {"mode 4", 1, 9, 0, 4, 0, 0, 0, 0, 0, false, 0},
      {"mode 3", 1, 9, 0, 3, 0, 0, 0, 0, 0, true, 0},
      {"action 5", 1, 9, 0, 0, 5, 0, 0, 0, 0, false, 0},
      {"action 7", 1, 9, 0, 0, 7, 0, 0, 0, 0, false, 0},
      {"held", 1, 9, 0, 0, 0, 0x10, 0, 0, 0, false, 0},
      {"hold with 0x8000", 1, 9, 0, 0, 0, 0x8010, 0, 0, 0, true, 0},
      {"level", 1, 9, 0, 0, 0, 0, 1, 0, 0, false, 0},
      {"mark a", 1, 9, 0, 0, 0, 0, 0, 1, 0, false, 0},
      {"mark b", 1, 9, 0, 0, 0, 0, 0, 0, 1, false, 0},
  };
  for (const auto& c : cases) {
    psp_store_u8(ACTOR + 1755, c.on);
    psp_store_u16(ACTOR + 666, c.area);
    psp_store_u8(ACTOR + 1398, c.delay);
    psp_store_u8(ACTOR + 640, c.mode);
    psp_store_u8(ACTOR + 664, c.action);
    psp_store_u16(ACTOR + 658, c.hold);
    level = c.level;
    psp_store_u8(ACTOR + 1315, c.mark_a);
    psp_store_u8(ACTOR + 1325, c.mark_b);
    // Both flag fields start with bit 0 set, so the expected 0x11 and 0x81 also show that existing
    // bits survive.
    psp_store_u32(ACTOR + 1592, 0x1);
    psp_store_u8(ACTOR + 1211, 0x1);
    call_on_actor(gt::actor_update_state_flags_a::address);
    EXPECT_EQ(psp_load_u32(ACTOR + 1592), c.raises ? 0x11u : 0x1u) << c.what;
    EXPECT_EQ(psp_load_u8(ACTOR + 1211), c.raises ? 0x81u : 0x1u) << c.what;
    EXPECT_EQ(psp_load_u8(ACTOR + 1398), c.delay_after) << c.what;
  }
}

// A pending request whose code matches byte 4 of the group is cancelled when no present player has
// a link. If no such request is pending, a present player with a link raises the notice at +1351
// instead. Both need bit 0x02 in the kind's flags.
TEST_F(ActorLatchesTest, PlayerLinkCancelsOrNotices) {
  psp_store_u8(GROUP + 4, 6);
  struct Case { u32 kind_flags, pending, code; bool present[4]; u32 links[4]; bool cancelled, noticed; };
  // Rows 2 and 3 show that one linked player is enough to keep the matching request, without a
  // notice. The row with four links of 9 and nobody present shows that absent players' links are
  // ignored. 0xFD has every bit except 0x02, so nothing happens there.
  const Case cases[] = {
      {0x02, 1, 6, {true, true, false, false}, {0, 0, 0, 0}, true, false},
      {0x02, 1, 6, {true, false, true, false}, {0, 0, 5, 0}, false, false},
      {0x02, 1, 6, {false, false, false, true}, {0, 0, 0, 1}, false, false},
      {0x02, 1, 7, {true, false, false, false}, {0, 0, 0, 0}, false, false},
      {0x02, 1, 7, {false, true, false, false}, {0, 9, 0, 0}, false, true},
      {0x02, 0, 6, {false, false, true, false}, {0, 0, 9, 0}, false, true},
      {0x02, 0, 6, {false, false, false, false}, {9, 9, 9, 9}, false, false},
      {0xFD, 1, 6, {true, true, false, false}, {0, 0, 0, 0}, false, false},
  };
  for (const auto& c : cases) {
    psp_store_u8(params(KIND) + 92, c.kind_flags);
    psp_store_u8(ACTOR + 1348, c.pending);
    psp_store_u8(ACTOR + 1349, c.code);
    psp_store_u8(ACTOR + 1341, 0x90);
    psp_store_u8(ACTOR + 1351, 0);
    for (u32 i = 0; i < 4; ++i) {
      present[i] = c.present[i];
      psp_store_u16(player(i) + 4408, c.links[i]);
    }
    call_on_actor(gt::actor_player_link_update::address);
    EXPECT_EQ(psp_load_u8(ACTOR + 1348), c.cancelled ? 0u : c.pending);
    EXPECT_EQ(psp_load_u8(ACTOR + 1349), c.cancelled ? 0u : c.code);
    // Cancelling clears the whole byte at +1341, not single bits of it, along with the request and
    // its code.
    EXPECT_EQ(psp_load_u8(ACTOR + 1341), c.cancelled ? 0u : 0x90u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1351), c.noticed ? 1u : 0u);
  }
}

// The latch at +1350 is set when health is strictly below the kind's fraction of the maximum.
// Health above that line does not clear it; a carried kind, a group without a code, or action 5
// does.
TEST_F(ActorLatchesTest, LowHealthLatch) {
  constexpr u32 LIST = 0x08C90000, AREA_MANAGER = 0x08C98000;
  u32 carried = 255, level = 0;
  psp_store_float(params(KIND) + 264, 0.25f);  // the kind's fraction at rank class 0
  fake_fn(eb::special_kind_index::address, [&] {
    EXPECT_EQ(kit::reg(R_A1), KIND);
    kit::reg(R_V0) = carried;
  });
  fake_fn(gt::actor_run_check_chain::address, [&] { kit::reg(R_V0) = level; });
  psp_store_u32(0x09A4F060, AREA_MANAGER);
  // Map 2 leads to variant 1. A listed area of that same variant is compared as it stands, and one
  // of another variant is replaced by its alias first, so the list 4, 6 matches areas 4 and 16 but
  // not 6.
  psp_store_u32(AREA_MANAGER + 644, 2);
  psp_store_u16(MAP_VARIANT_TABLE + 4, 1);           // variant 1
  psp_store_u16(LIST, 4);
  psp_store_u16(LIST + 2, 6);  // area 6 is of variant 0: its alias 16
  psp_store_u16(LIST + 4, 0xFFFF);
  psp_store_u16(0x09CE5008 + 2 * 4, 1);
  psp_store_u16(0x09CE5220 + 2 * 4, 14);      // of variant 1: kept
  psp_store_u16(0x09CE5220 + 2 * 6, 16);
  struct Case { const char* what; u32 carried, code, action, hp, pending, pcode, level, list, status, area, latch, after; };
  // The fraction 0.25 of 100 puts the threshold at 25: health 24 latches, 25 does not, yet 25
  // keeps a latch already set. A pending request blocks only if its code is the group's own, 3
  // here. The area list counts only for a nonzero status, and LIST + 4 points straight at the
  // terminator, making an empty list.
  const Case cases[] = {
      {"low", 255, 3, 0, 24, 0, 0, 0, 0, 0, 5, 0, 1},
      {"at the threshold", 255, 3, 0, 25, 0, 0, 0, 0, 0, 5, 0, 0},
      {"keeps a set latch", 255, 3, 0, 25, 0, 0, 0, 0, 0, 5, 1, 1},
      {"carried kind", 2, 3, 0, 1, 0, 0, 0, 0, 0, 5, 1, 0},
      {"no code", 0x1FF, 0, 0, 1, 0, 0, 0, 0, 0, 5, 1, 0},
      {"action 5", 255, 3, 5, 1, 0, 0, 0, 0, 0, 5, 1, 0},
      {"its request pending", 255, 3, 0, 1, 1, 3, 0, 0, 0, 5, 0, 0},
      {"another request", 255, 3, 0, 1, 1, 4, 0, 0, 0, 5, 0, 1},
      {"level", 255, 3, 0, 1, 0, 0, 1, 0, 0, 5, 0, 0},
      {"list, status 0", 255, 3, 0, 1, 0, 0, 0, LIST, 0, 4, 0, 1},
      {"listed area", 255, 3, 0, 1, 0, 0, 0, LIST, 1, 4, 0, 0},
      {"aliased area", 255, 3, 0, 1, 0, 0, 0, LIST, 1, 16, 0, 0},
      {"the alias itself", 255, 3, 0, 1, 0, 0, 0, LIST, 1, 6, 0, 1},
      {"unlisted area", 255, 3, 0, 1, 0, 0, 0, LIST, 1, 5, 0, 1},
      {"empty list", 255, 3, 0, 1, 0, 0, 0, LIST + 4, 1, 4, 0, 1},
  };
  for (const auto& c : cases) {
    carried = c.carried;
    level = c.level;
    psp_store_u8(GROUP, c.code);
    psp_store_u8(ACTOR + 664, c.action);
    psp_store_u16(ACTOR + 740, c.hp);
    psp_store_u16(ACTOR + 1054, 100);
    psp_store_u8(ACTOR + 1348, c.pending);
    psp_store_u8(ACTOR + 1349, c.pcode);
    psp_store_u32(params(KIND) + 424, c.list);
    psp_store_u8(ACTOR + 1209, c.status);
    psp_store_u16(ACTOR + 666, c.area);
    psp_store_u8(ACTOR + 1350, c.latch);
    call_on_actor(gt::actor_update_byte_1350::address);
    EXPECT_EQ(psp_load_u8(ACTOR + 1350), c.after) << c.what;
  }
}

// The final state is applied once per actor, with 0x4000 in +1592 as the mark that it has been
// done. Motions, layers and pose can be skipped, but the spawn and the field resets happen in
// every row.
TEST_F(ActorLatchesTest, FinalStateOnce) {
  // The calls in call_log as the test reads them.
  auto log = [this] {
    std::vector<std::string> out;
    for (const guest_call& c : call_log) {
      if (c.name == "motion") out.push_back("motion " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(4)));
      if (c.name == "layers") out.push_back("layers");
      if (c.name == "pose") out.push_back("pose");
      if (c.name == "spawn")
        out.push_back("spawn " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2)) + " " +
                      std::to_string(c.arg(3)));
    }
    return out;
  };
  fake_logged(gt::actor_set_layer_motion::address, "motion", [&] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    EXPECT_EQ(kit::reg(R_A2), 0u);
    EXPECT_EQ(kit::reg(R_A3), 0u);
  });
  // The check runs inside the fake because the order matters: the upper half of +500 must already
  // be cleared when the layers are applied.
  fake_logged(eb::actor_layers_apply::address, "layers", [&] {
    EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x2345u);
  });
  fake_logged(gt::actor_pose_refresh::address, "pose");
  fake_fn(gt::actor_kind_special_test::address, [&] { kit::reg(R_V0) = 1; });
  // The code is wider than a byte: 0x154 cut to its low byte is 0x54, the 84 expected in the spawn
  // call.
  fake_fn(gt::actor_kind_special_code::address, [&] { kit::reg(R_V0) = 0x154; });
  fake_logged(game::game_sub::actor_linked_object_spawn::address, "spawn", [&] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
  });
  const std::vector<std::string> motions = {"motion 1083 0", "motion 1283 1", "motion 1483 2", "layers", "pose"};
  struct Case { u32 kind, variant, motion; bool motions; u32 spawn_a3; };
  // Kind 81, variants 59 and 64, and an actor already in motion 1083 all skip the motions. Motion
  // 1082 with variant 0xFFFF does not. Only kind 81 changes the spawn's last argument to 0.
  const Case cases[] = {
      {KIND, 0, 0, true, 1}, {81, 0, 0, false, 0}, {KIND, 59, 0, false, 1}, {KIND, 64, 0, false, 1},
      {KIND, 0, 1083, false, 1}, {KIND, 0xFFFF, 1082, true, 1},
  };
  for (const auto& c : cases) {
    call_log.clear();
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_u16(ACTOR + 1198, c.variant);
    psp_store_u16(ACTOR + 804, c.motion);
    // This also removes the 0x4000 mark left by the previous row; otherwise the call would do
    // nothing.
    psp_store_u32(ACTOR + 1592, 0x2);
    psp_store_u8(ACTOR + 640, 3);
    psp_store_u8(ACTOR + 696, 0x10);
    psp_store_u8(ACTOR + 768, 9);
    psp_store_u32(ACTOR + 496, 0x11111111);
    psp_store_u32(ACTOR + 500, 0x12342345);
    psp_store_u32(ACTOR + 504, 0xFFFF8000);
    call_on_actor(gt::actor_state_apply::address);
    std::vector<std::string> want = c.motions ? motions : std::vector<std::string>{};
    want.push_back("spawn 1 84 " + std::to_string(c.spawn_a3));
    EXPECT_EQ(log(), want) << c.kind << " " << c.variant;
    EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0x4002u);
    EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 696), 0x11u);
    EXPECT_EQ(psp_load_u8(ACTOR + 768), 0u);
    // The three words from +496 keep only their low halves when the motions are played, and stay
    // whole when they are skipped.
    EXPECT_EQ(psp_load_u32(ACTOR + 504), c.motions ? 0x8000u : 0xFFFF8000u);
    EXPECT_EQ(psp_load_u32(ACTOR + 496), c.motions ? 0x1111u : 0x11111111u);
    call_log.clear();
    // A fresh mode value shows that the second call returns before the resets: 3 must survive.
    psp_store_u8(ACTOR + 640, 3);
    call_on_actor(gt::actor_state_apply::address);  // once only
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(psp_load_u8(ACTOR + 640), 3u);
  }
}

// Copies a part's base value from the kind into the actor's part slot, multiplied by a rank factor
// if either the global flag or the part's own bit in +1394 asks for it. Slots not in use and part
// numbers outside 0 to 8 are left alone.
TEST_F(ActorLatchesTest, PartValuesFromTheKindRescaled) {
  constexpr u32 BASES = 0x08C90000, TABLES = 0x08C91000, ROWS = 0x08C92000, PLAY = 0x08C93000;
  psp_store_u32(params(KIND) + 436, BASES);
  psp_store_u8(params(KIND) + 335, 2);
  // Byte 335 holds 2 and so selects the third pointer. The byte at PLAY + 278 is a signed index,
  // so 0xFF reads the entry just before TABLES, which is why ROWS is stored at TABLES - 4.
  psp_store_u32(RANK_FACTOR_CLASSES + 8, TABLES);
  psp_store_u32(0x08A62C7C, PLAY);
  psp_store_u8(PLAY + 278, 0xFF);          // -1
  psp_store_u32(TABLES - 4, ROWS);
  psp_store_u8(ACTOR + 1212, 3);
  psp_store_float(ROWS + 48 + 12, 1.5f);
  for (u32 i = 0; i < 9; ++i) psp_store_u16(BASES + 2 * i, 101 + i);
  psp_store_u16(BASES + 2 * 8, 0xFFF6);    // -10
  // Base values are signed and the product is cut toward zero: 1.5 x 101 = 151.5 gives 151, 1.5 x
  // 103 = 154.5 gives 154, and 1.5 x -10 gives -15, stored as 0xFFF1.
  const struct { u32 part, in_use, flag, bits; u32 after; } cases[] = {
      {0, 1, 0, 0, 101},         // no rescaling
      {0, 1, 1, 0, 151},         // the flag: 1.5 x 101 truncated
      {2, 1, 0, 0x4, 154},       // the part's bit
      {2, 1, 0, 0x2, 103},       // another part's bit
      {8, 1, 1, 0, 0xFFF1},      // -15
      {3, 0, 1, 0, 0x7777},      // not in use: kept
      {9, 1, 1, 0, 0x7777},      // past the parts
      {0xFFFFFFFF, 1, 1, 0, 0x7777},
  };
  for (const auto& c : cases) {
    for (u32 i = 0; i < 10; ++i) {
      psp_store_u8(ACTOR + 1404 + 8 * i, c.in_use);
      // The filler 0x7777 marks slots that were not written.
      psp_store_u16(ACTOR + 1408 + 8 * i, 0x7777);
    }
    // The off case sets every bit except 0x20000000, so it also shows that no other bit turns
    // rescaling on.
    psp_store_u32(PLAY + 40, c.flag ? 0x20000000 : 0xDFFFFFFF);  // the rescaling flag
    psp_store_u16(ACTOR + 1394, c.bits);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.part;
    run(gt::actor_set_1408_from_kind::address);
    // Part 0xFFFFFFFF has no slot to look at, so slot 3 stands in to check that the filler is
    // still there.
    const u32 shown = c.part < 10 ? c.part : 3;
    EXPECT_EQ(psp_load_u16(ACTOR + 1408 + 8 * shown), c.after) << c.part;
  }
  // The scale enable: bit n of +1394, none for 16 and above.
  psp_store_u16(ACTOR + 1394, 0x0001);
  // Passing 3 twice shows that the bit is set rather than toggled. Starting from 0x0001, bits 3
  // and 15 give 0x8009.
  for (u32 n : {3u, 3u, 15u, 16u, 35u}) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = n;
    run(gt::actor_part_scale_enable::address);
  }
  EXPECT_EQ(psp_load_u16(ACTOR + 1394), 0x8009u | 0x0008u);
  // This function is expected to leave the return register as it found it.
  reg(R_V0) = 0x55;
  run(gt::psp_func_09AD4938::address);
  EXPECT_EQ(reg(R_V0), 0x55u);
}

}  // namespace
