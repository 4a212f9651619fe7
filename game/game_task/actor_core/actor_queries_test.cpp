// Queries and dispatches of the actor core: full-gauge check, gauge raise dispatch, half-health
// scan, pending level, size value, kind groups, partner link, periodic effect, target player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_task/actor_core/actor_vitals.h"
#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Drives each query with tables of inputs written straight into guest memory, then checks the
// result register and any memory the routine owns. The fixture plants the two global pointers
// through which the routines find the game state and the world, and a helper fills the world's 20
// actor slots. Called routines are either faked with argument checks or, for the gauge raise
// steps, run for real and recognised by the field they clear. Memory persists from one case to the
// next, so each loop rewrites the fields its case depends on.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 WORLD = 0x08D00000;
constexpr u32 GAME_STATE = 0x08D80000;
// The spacing gives each of the 20 slots its own block, large enough for the highest actor offset
// used here, so listed actors never overlap.
constexpr u32 LISTED = 0x08E00000;  // listed actor i at LISTED + 0x1000 * i

class ActorQueriesTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    // The routines load these globals on each call rather than taking the addresses as arguments,
    // so both must be set before any run.
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09C121B0, WORLD);
  }
  // Puts an actor in slot `slot` of the world's table.
  u32 list(u32 slot, u32 kind, bool active, s16 hp = 0, s16 max = 0) {
    const u32 a = LISTED + 0x1000 * slot;
    psp_store_u32(WORLD + 4640 + 4 * slot, a);
    // Bit 0 marks the actor active. Bit 4 is set either way, so a check for a merely nonzero flag
    // word would wrongly accept an inactive actor.
    psp_store_u32(a + 4, active ? 0x11 : 0x10);
    psp_store_u8(a + 488, kind);
    psp_store_u16(a + 740, static_cast<u16>(hp));
    psp_store_u16(a + 1054, static_cast<u16>(max));
    return a;
  }
  // The raise steps run for real: each clears its gauge's effect time, which tells which ran.
  void fake_raise_steps() {
    fake_fn(gt::game_flag_20000000_set::address, [] { kit::reg(R_V0) = 0; });
    for (u32 off : {1916u, 1918u, 1920u, 1922u}) psp_store_u16(ACTOR + off, 1);
  }
  // Names come out in this list's fixed order, so the result tells which steps ran but not the
  // order in which they ran.
  std::vector<std::string> raised() {
    std::vector<std::string> names;
    const struct { u32 effect_time; const char* name; } gauges[] = {
        {1918, "g1"}, {1916, "g0"}, {1920, "g2"}, {1922, "g3"}};
    for (const auto& g : gauges) {
      if (psp_load_u16(ACTOR + g.effect_time) == 0) names.push_back(g.name);
    }
    return names;
  }
};

// The gauge named by the code is dropped from the full mask first, then bits are tried in the
// order 0x08, 0x01, 0x10, 0x02, giving 4, 2, 5 and 3.
TEST_F(ActorQueriesTest, FullGaugeCheckPicksByPriorityWithoutTheCurrentGauge) {
  // For full 0x03 with code 1, bit 0x01 is dropped and 0x02 remains, giving 3. Bit 0x20 has no
  // result of its own, so it gives 0, yet it still counts as nonzero and reaches the dispatch at
  // substate 2. A result of 1 may come with nothing raised, as the dispatch acts on codes 1 and 2
  // alone.
  const struct { u32 hit_type, full, code, substate, kind, v0; std::vector<std::string> raised; } cases[] = {
      {0, 0x04, 0, 0, 1, 0, {}},      {0, 0x03, 1, 0, 1, 3, {}},     {0, 0x1A, 0, 0, 1, 4, {}},
      {0, 0x12, 0, 0, 1, 5, {}},      {0, 0x08, 4, 0, 1, 0, {}},     {0, 0x01, 0, 2, 7, 1, {}},
      {0, 0x03, 1, 2, 7, 1, {"g1"}},  {0, 0x03, 2, 2, 7, 1, {"g0"}}, {0, 0x01, 0, 1, 7, 2, {}},
      {0, 0x01, 0, 1, 54, 1, {}},     {0, 0x01, 0, 1, 60, 1, {}},    {0, 0x01, 0, 1, 64, 1, {}},
      {0, 0x01, 0, 1, 65, 1, {}},     {12, 0x1F, 0, 0, 1, 0, {}},    {8, 0x1F, 0, 0, 1, 0, {}},
      {9, 0x01, 0, 0, 1, 2, {}},      {0, 0x20, 0, 0, 1, 0, {}},     {0, 0x20, 0, 2, 1, 1, {}},
      {0, 0x12, 2, 0, 1, 5, {}},      {0, 0x11, 5, 0, 1, 2, {}},     {0, 0x0A, 3, 0, 1, 4, {}},
      {0, 0x02, 0, 3, 54, 3, {}},     {0, 0x10, 5, 0, 1, 0, {}},     {0, 0x04, 0, 2, 7, 0, {}},
  };
  for (const auto& c : cases) {
    fake_raise_steps();
    psp_store_u16(ACTOR + 970, static_cast<u16>(c.hit_type));
    psp_store_u8(ACTOR + 1314, c.full);
    psp_store_u8(ACTOR + 1313, c.code);
    psp_store_u8(ACTOR + 640, c.substate);
    psp_store_u8(ACTOR + 488, c.kind);
    reg(R_A0) = ACTOR;
    run(gt::actor_check_gauge_effect::address);
    EXPECT_EQ(reg(R_V0), c.v0) << std::hex << c.full << " code " << c.code << " sub " << c.substate;
    EXPECT_EQ(raised(), c.raised) << std::hex << c.full << " code " << c.code;
  }
}

TEST_F(ActorQueriesTest, GaugeDispatchReadsEachByteAfterTheStepBefore) {
  // Gauges 1 and 0 follow the code, gauges 2 and 3 follow bits 0x08 and 0x10 of the full byte.
  // Codes 4 and 5 on their own therefore raise nothing, nor does a full byte of 0x07.
  const struct { u32 code, full; std::vector<std::string> all, first_two; } cases[] = {
      {1, 0x18, {"g1", "g2", "g3"}, {"g1"}},
      {2, 0x00, {"g0"}, {"g0"}},
      {4, 0x00, {}, {}},
      {5, 0x00, {}, {}},
      {0, 0x08, {"g2"}, {}},
      {0, 0x10, {"g3"}, {}},
      {0, 0x07, {}, {}},
  };
  for (const auto& c : cases) {
    for (bool all : {true, false}) {
      fake_raise_steps();
      psp_store_u8(ACTOR + 1313, c.code);
      psp_store_u8(ACTOR + 1314, c.full);
      reg(R_A0) = ACTOR;
      run(all ? u32{gt::actor_gauge_dispatch::address} : u32{gt::actor_gauge01_dispatch::address});
      EXPECT_EQ(raised(), all ? c.all : c.first_two) << c.code << " " << c.full << " " << all;
    }
  }
}

// Half is a signed division truncated toward zero, and equality counts: 1001 gives 500, so 500 is
// found and 501 is not. A maximum of -3 gives -1, which 0 exceeds but -1 meets.
TEST_F(ActorQueriesTest, HalfHealthScanFindsTheFirstActiveListedKind) {
  struct Slot { u32 slot, kind; bool active; s16 hp, max; };
  const struct { std::vector<Slot> slots; u32 v0, t2; } cases[] = {
      {{{3, 50, true, 500, 1001}}, 1, 3},
      {{{3, 50, true, 501, 1001}}, 0, 20},
      {{{0, 7, true, 0, 100}}, 1, 0},
      {{{19, 55, true, -5, 100}}, 1, 19},
      {{{2, 7, false, 1, 100}}, 0, 20},
      {{{2, 8, true, 1, 100}}, 0, 20},
      {{{4, 55, true, 0, -3}}, 0, 20},
      {{{4, 55, true, -1, -3}}, 1, 4},
      {{{1, 7, true, 90, 100}, {5, 50, true, 10, 100}, {9, 55, true, 10, 100}}, 1, 5},
  };
  for (const auto& c : cases) {
    // Slots filled by the previous case must be emptied, or the scan could stop at a leftover
    // actor.
    for (u32 s = 0; s < 20; ++s) psp_store_u32(WORLD + 4640 + 4 * s, 0);
    for (const auto& s : c.slots) list(s.slot, s.kind, s.active, s.hp, s.max);
    // A junk value: the wrapper loads every register the scan needs itself and takes no argument.
    reg(R_A0) = 0x1234;
    run(gt::any_listed_actor_7_50_55_at_half_hp::address);
    EXPECT_EQ(reg(R_V0), c.v0) << c.slots[0].slot;
    EXPECT_EQ(reg(R_T2), c.t2);
    // The byte offset has to advance in step with the slot index, both on a find and after a full
    // scan, where it ends at 80.
    EXPECT_EQ(reg(R_T1), 4 * c.t2);
  }
}

// The slot is tested before the end of the table is, so starting at 20 makes one empty pass and
// ends at 21. Starting at -2 treats the negative slots as empty and goes on to find slot 2. Kind
// 0x107 does not match a kind byte of 7, because the whole register is compared.
TEST_F(ActorQueriesTest, HalfHealthScanFromAStartIndexAndWholeRegisterKinds) {
  list(2, 7, true, 1, 100);
  list(6, 7, true, 1, 100);
  const struct { s32 start; u32 kind_a1; u32 v0, t2; } cases[] = {
      {3, 7, 1, 6}, {7, 7, 0, 20}, {20, 7, 0, 21}, {-2, 7, 1, 2}, {0, 0x107, 0, 20},
  };
  for (const auto& c : cases) {
    reg(R_T0) = WORLD;
    reg(R_T2) = static_cast<u32>(c.start);
    reg(R_T1) = static_cast<u32>(c.start) * 4;
    reg(R_A1) = c.kind_a1;
    // Both values exceed a byte, so they can match no actor and leave a1 as the single kind in
    // play.
    reg(R_A2) = 300;
    reg(R_A3) = 301;
    run(gt::any_listed_actor_at_half_hp::address);
    EXPECT_EQ(reg(R_V0), c.v0) << c.start;
    EXPECT_EQ(reg(R_T2), c.t2) << c.start;
  }
}

// Mask 0x0A has its lowest bit at 1, which widens to 0xFE, so flag 0x04 counts as reached. Mask
// 0x08 widens to 0xF8 and misses it. The mask is cut to a byte first: 0x104 acts as 4, and 0x100
// as an empty mask with result 0.
TEST_F(ActorQueriesTest, FlagLevelReachedFromTheMasksLowestBit) {
  const struct { u32 flags, mask, v0; } cases[] = {
      {0x04, 0x02, 1}, {0x04, 0x08, 0}, {0x04, 0x0A, 1}, {0xFF, 0, 0},   {0x7F, 0x80, 0}, {0x80, 0x80, 1},
      {0x01, 0x01, 1}, {0x00, 0x01, 0}, {0x04, 0x104, 1}, {0xFF, 0x100, 0}, {0x08, 0x04, 1}, {0x03, 0x04, 0},
  };
  for (const auto& c : cases) {
    psp_store_u8(ACTOR + 1217, c.flags);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.mask;
    run(gt::actor_flag_level_reached::address);
    EXPECT_EQ(reg(R_V0), c.v0) << c.flags << " " << c.mask;
    EXPECT_EQ(psp_load_u8(ACTOR + 1217), c.flags);
  }
}

// Only a stored 1 blocks a request for 2; another value such as 7 is overwritten. Requests other
// than 1 and 2 change nothing, and the request is cut to its low byte, so 0x201 counts as 1.
TEST_F(ActorQueriesTest, PendingLevelOneTakesPrecedence) {
  const struct { u32 before, request, after; } cases[] = {
      {0, 1, 1}, {0, 2, 2}, {1, 2, 1}, {2, 1, 1}, {2, 2, 2}, {5, 0, 5}, {5, 3, 5}, {0, 0x102, 2}, {0, 0x201, 1},
      {7, 2, 2},
  };
  for (const auto& c : cases) {
    psp_store_u8(ACTOR + 1758, c.before);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.request;
    run(gt::actor_set_flag_1758::address);
    EXPECT_EQ(psp_load_u8(ACTOR + 1758), c.after) << c.before << " " << c.request;
  }
}

// The step is divided before it is multiplied, so remainders are lost: 550 at 150 percent gives 5
// * 50 = 250, not 275. Below 100, 75 at 60 percent gives 75 - 10 * 1 = 65. A small word of 0
// yields 0 even for an enlarged actor.
TEST_F(ActorQueriesTest, SizeValueRampsTowardTheKindWords) {
  const struct { s32 large, small; u32 percent; s32 v0; } cases[] = {
      {500, 75, 0, 0},     {500, 0, 300, 0},    {500, 75, 49, 75},   {500, 75, 50, 75},
      {500, 75, 60, 65},   {500, 100, 99, 2},   {500, 75, 100, 0},   {500, 75, 101, 5},
      {550, 75, 150, 250}, {500, 75, 199, 495}, {500, 75, 200, 500}, {500, 75, 999, 500},
      {-300, -150, 75, -75}, {-350, 75, 120, -60}, {5000, 750, 1, 750},
  };
  psp_store_u8(ACTOR + 488, 9);
  for (const auto& c : cases) {
    // Each kind has 8 bytes in the size table, the large word first and the small one at +4; kind
    // 9 was stored in the actor above.
    psp_store_u32(0x089ABD18 + 9 * 8, static_cast<u32>(c.large));
    psp_store_u32(0x089ABD18 + 9 * 8 + 4, static_cast<u32>(c.small));
    psp_store_u16(ACTOR + 628, c.percent);
    reg(R_A0) = ACTOR;
    run(gt::actor_size_class_lookup::address);
    EXPECT_EQ(static_cast<s32>(reg(R_V0)), c.v0) << c.percent << " " << c.small;
  }
}

TEST_F(ActorQueriesTest, SmallMethods) {
  // A marker in the result register shows that the empty method leaves it untouched.
  reg(R_V0) = 0x4321;
  run(gt::actor_nop_method_c::address);
  EXPECT_EQ(reg(R_V0), 0x4321u);
  run(gt::always_one::address);
  EXPECT_EQ(reg(R_V0), 1u);
}

// The fake puts different values above the low byte: 100 gives 0x301 and 12 gives 0x7701. They
// must still compare equal, because only the low bytes, 1 and 1, are compared.
TEST_F(ActorQueriesTest, KindGroupsCompareTheLowBytesOfTheGroupBytes) {
  fake_logged(eb::group_first_kind::address, "group", [] {
    EXPECT_EQ(kit::reg(R_A0), GAME_STATE);
    kit::reg(R_V0) = kit::reg(R_A1) >= 100 ? 0x300 + kit::reg(R_A1) / 100 : 0x7700 + kit::reg(R_A1) / 10;
  });
  const struct { u32 a, b, v0; } cases[] = {{12, 15, 1}, {12, 25, 0}, {100, 12, 1}, {100, 25, 0}, {101, 199, 1}, {201, 8, 0}};
  for (const auto& c : cases) {
    // The log is emptied so that the check below sees exactly this case's two lookups, in argument
    // order.
    call_log.clear();
    reg(R_A1) = c.a;
    reg(R_A2) = c.b;
    run(gt::kind_first_bytes_equal::address);
    EXPECT_EQ(reg(R_V0), c.v0) << c.a << " " << c.b;
    EXPECT_EQ(args_of(eb::group_first_kind::address, 1), (std::vector<u32>{c.a, c.b}));  // the kinds asked
  }
}

TEST_F(ActorQueriesTest, PartnerLinkTakesTheFirstActiveListedPartner) {
  const struct { u32 kind, partner; } pairs[] = {{19, 80}, {35, 77}, {5, 68}, {30, 31}, {13, 28}, {16, 27}};
  for (const auto& p : pairs) {
    for (u32 s = 0; s < 20; ++s) psp_store_u32(WORLD + 4640 + 4 * s, 0);
    // Two decoys come before the right actor: an inactive partner in slot 1 and an active actor of
    // the neighbouring kind in slot 3. Slot 12 holds a second valid partner that must lose to slot
    // 7.
    list(1, p.partner, false);
    list(3, p.partner + 1, true);
    const u32 found = list(7, p.partner, true);
    list(12, p.partner, true);
    psp_store_u8(ACTOR + 488, p.kind);
    // A stale link is planted so that a result of 0, or a new link, has to come from this call.
    psp_store_u32(ACTOR + 1476, 0x999);
    reg(R_A0) = ACTOR;
    run(gt::actor_link_1476_by_kind::address);
    EXPECT_EQ(psp_load_u32(ACTOR + 1476), found) << p.kind;
  }
  for (u32 s = 0; s < 20; ++s) psp_store_u32(WORLD + 4640 + 4 * s, 0);
  // The last slot of the table is used to show that the scan reaches it; the same actor made
  // inactive then gives 0.
  list(19, 80, true);
  psp_store_u8(ACTOR + 488, 19);
  reg(R_A0) = ACTOR;
  run(gt::actor_link_1476_by_kind::address);
  EXPECT_EQ(psp_load_u32(ACTOR + 1476), LISTED + 0x1000 * 19);
  list(19, 80, false);
  reg(R_A0) = ACTOR;
  run(gt::actor_link_1476_by_kind::address);
  EXPECT_EQ(psp_load_u32(ACTOR + 1476), 0u);
  // Kind 80 is a partner of 19 but has none itself, so the pairing works in one direction.
  for (u32 kind : {1u, 80u, 0u}) {
    psp_store_u8(ACTOR + 488, kind);
    psp_store_u32(ACTOR + 1476, 0x999);
    reg(R_A0) = ACTOR;
    run(gt::actor_link_1476_by_kind::address);
    EXPECT_EQ(psp_load_u32(ACTOR + 1476), 0u) << kind;
  }
}

// The arguments move up one place on the way: the effect byte is cut from 0x1234 to 0x34 and
// passed in a2, the position goes to a3, and a1 becomes the constant 4. The scale stays in f12.
TEST_F(ActorQueriesTest, PeriodicEffectSpawnsOnThreeTicksOfNinety) {
  fake_fn(game::game_sub::spawn_class06_at_position::address, [] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    EXPECT_EQ(kit::reg(R_A1), 4u);
    EXPECT_EQ(kit::reg(R_A2), 0x34u);
    EXPECT_EQ(kit::reg(R_A3), 0x08C40000u);
    EXPECT_EQ(guest_regs.f[12], 2.5f);
  });
  // The remainder of the tick by 90 decides: 100 leaves 10 and spawns, 30 does not. Near the top
  // of the 16-bit counter, 65520 leaves 0 and 65530 leaves 10, while 65531 leaves 11.
  const struct { u32 tick; bool spawns; } cases[] = {
      {90, true}, {100, true}, {110, true}, {30, false}, {89, false}, {0, true}, {65531, false}, {65530, true}, {65520, true},
      {11, false},
  };
  // Runs as a total over the cases, because the call count is not reset between them.
  int expected = 0;
  for (const auto& c : cases) {
    psp_store_u16(GAME_STATE + 28, c.tick);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0x1234;
    reg(R_A2) = 0x08C40000;
    guest_regs.f[12] = 2.5f;
    run(gt::behaviour_call_by_state_phase::address);
    if (c.spawns) ++expected;
    EXPECT_EQ(calls(game::game_sub::spawn_class06_at_position::address), expected) << c.tick;
  }
}

// The tests apply in order: an uncontrolled actor gives 1 and slot 255 gives 0, both without a
// lookup. Then come a missing player, a different area, and finally bit 0 of the player's flags,
// so 0x3 passes and 0xFE fails.
TEST_F(ActorQueriesTest, TargetPlayerMustStandInTheActorsArea) {
  constexpr u32 PLAYER = 0x08E80000;
  psp_store_u32(0x09A4F0C4, 0x08E70000);
  fake_fn(eb::player_table_get::address, [] {
    EXPECT_EQ(kit::reg(R_A0), 0x08E70000u);
    // Slots from 6 up return no player, which covers a slot number that is not 255 but still finds
    // nobody.
    kit::reg(R_V0) = kit::reg(R_A1) < 6 ? PLAYER : 0;
  });
  const struct { u32 controlled, slot, player_area, flags; u32 v0; int asks; } cases[] = {
      {0, 255, 3, 1, 1, 0}, {1, 255, 3, 1, 0, 0}, {1, 6, 3, 1, 0, 1},   {1, 2, 3, 1, 1, 1},
      {1, 2, 4, 1, 0, 1},   {1, 2, 3, 0, 0, 1},   {1, 2, 3, 0x3, 1, 1}, {1, 2, 3, 0xFE, 0, 1},
  };
  psp_store_u16(ACTOR + 666, 3);
  for (const auto& c : cases) {
    const int before = calls(eb::player_table_get::address);
    psp_store_u8(ACTOR + 1755, c.controlled);
    psp_store_u8(ACTOR + 1346, c.slot);
    psp_store_u16(PLAYER + 666, c.player_area);
    psp_store_u32(PLAYER + 4, c.flags);
    reg(R_A0) = ACTOR;
    run(gt::actor_target_player_in_area::address);
    EXPECT_EQ(reg(R_V0), c.v0) << c.controlled << " " << c.slot << " " << c.player_area << " " << c.flags;
    // Checking the number of lookups separates an early exit from a lookup that failed, since both
    // can give 0.
    EXPECT_EQ(calls(eb::player_table_get::address) - before, c.asks);
  }
}

}  // namespace
