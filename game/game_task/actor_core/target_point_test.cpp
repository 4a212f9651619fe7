// Area switch tables, the target resolver's handlers, the first target and the priority request,
// and the networked action change.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/game_task/actor_core/actor_sync_test_fixture.h"
#include "game/game_task/actor_core/actor_target.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// These guest addresses are spaced so the regions a test fills do not run into each other; seven
// tables 0x100 apart end at 0x08C41700, well below POINTS.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 KIND = 12;
// The parameter record is indexed by the kind byte that SetUp stores at actor +488, so KIND and
// PARAMS must change together.
constexpr u32 PARAMS = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND;
constexpr u32 TABLE_SET = 0x08C40000;
constexpr u32 TABLES = 0x08C41000;   // area switch tables, 0x100 apart
constexpr u32 POINTS = 0x08C48000;   // point arrays
constexpr u32 OUT = 0x08C50000;
constexpr u32 REGISTRY = 0x08C60000;
constexpr u32 PLAYER_MANAGER = 0x08D00000;
u32 player(u32 i) { return 0x08D10000 + 0x1000 * i; }
u32 table(u32 i) { return TABLES + 0x100 * i; }

// A table entry is 8 bytes: key, count, then a value word, which is why the tests step through
// tables by 8.
void entry(u32 at, u32 key, u32 count, u32 value) {
  psp_store_u16(at, key);
  psp_store_u16(at + 2, count);
  psp_store_u32(at + 4, value);
}
// Points are three packed floats, so element i of a plain point array lies 12 * i bytes in.
void point(u32 at, f32 x, f32 y, f32 z) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
}
std::vector<f32> read3(u32 at) { return {psp_load_float(at), psp_load_float(at + 4), psp_load_float(at + 8)}; }

// The fixture builds an actor, its kind's table set and the player and registry pointers in guest
// memory, then runs the real routines by address. Only the player lookup and the position scan are
// faked here, and both log their arguments so a test can check which slots were asked for.
class TargetPointTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u8(ACTOR + 488, KIND);
    psp_store_u32(PARAMS + 344, TABLE_SET);
    // The resolver tests use tables 0 to 3 by selector and table 6 for grouped points; the area
    // lookup tests pass table 0 directly.
    for (u32 i = 0; i < 7; ++i) psp_store_u32(TABLE_SET + 4 * i, table(i));
    psp_store_u32(0x09A4F0C4, PLAYER_MANAGER);
    psp_store_u32(0x09C121B0, REGISTRY);
    // The fake reads present at call time, so a test may change the players after SetUp. A slot of
    // 4 or more gives 0, like an empty one.
    fake_logged(eb::player_table_get::address, "player", [this] {
      EXPECT_EQ(kit::reg(R_A0), PLAYER_MANAGER);
      kit::reg(R_V0) = kit::reg(R_A1) < 4 && present[kit::reg(R_A1)] ? player(kit::reg(R_A1)) : 0;
    });
    // The fixed point 7, 8, 9 shows that an output came from the scan and not from another
    // handler.
    fake_logged(gt::player_slots_position_scan::address, "scan", [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      EXPECT_EQ(kit::reg(R_A2), OUT);
      EXPECT_EQ(kit::reg(R_A3), 0u);
      point(OUT, 7, 8, 9);
    });
    // The value -1 in all three floats marks an output nobody has written; tests that resolve
    // several times set it again where a stale result could pass.
    point(OUT, -1, -1, -1);
    // The three coordinates differ so a mixed-up axis shows; the Y of 33 reappears in the far
    // point 5000, 33, 5000.
    psp_store_float(ACTOR + 512, 100);
    psp_store_float(ACTOR + 516, 33);
    psp_store_float(ACTOR + 520, 200);
  }
  // Points kind k's jump table word at a handler.
  void handler(u32 kind, u32 address) { psp_store_u32(0x09C0D0B0 + 4 * kind, address); }
  // Runs the resolver on a kind, selector and index. The saved copy is first filled with 0x5555 so
  // a resolver that skips the refresh is caught, and it is compared with the live fields after the
  // call because handlers may rewrite the index. The copy's order differs: index at +1284, kind at
  // +1286, selector at +1288.
  void resolve(u32 kind, u32 selector, u32 index) {
    psp_store_u16(ACTOR + 1290, kind);
    psp_store_u16(ACTOR + 1292, selector);
    psp_store_u16(ACTOR + 1294, index);
    for (u32 off : {1284u, 1286u, 1288u}) psp_store_u16(ACTOR + off, 0x5555);
    reg(R_A0) = ACTOR;
    reg(R_A1) = OUT;
    run(gt::actor_resolve_target_point::address);
    // The saved copy is the triple as the handler left it.
    EXPECT_EQ(psp_load_u16(ACTOR + 1286), psp_load_u16(ACTOR + 1290));
    EXPECT_EQ(psp_load_u16(ACTOR + 1288), psp_load_u16(ACTOR + 1292));
    EXPECT_EQ(psp_load_u16(ACTOR + 1284), psp_load_u16(ACTOR + 1294));
  }
  bool present[4] = {};
  std::vector<u32> scanned() const { return args_of(gt::player_slots_position_scan::address, 1); }
  std::vector<u32> asked() const { return args_of(eb::player_table_get::address, 1); }
};

// --- area switch tables -----------------------------------------------------------------------

TEST_F(TargetPointTest, AreaTablesMatchAfterTheAlias) {
  // Area 5 stands for 9; area 6 has its flag but no alias; area 7 stands for 9 as well.
  psp_store_u16(AREA_SIDE_TABLE + 2 * 5, 1);
  // Looking up 5 searches for 9 and so returns t + 8, although no entry has key 5.
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 5, 9);
  psp_store_u16(AREA_SIDE_TABLE + 2 * 6, 1);
  // A counterpart of 0xFFFF leaves the area as it is, so 6 finds its own entry at t + 16.
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 6, 0xFFFF);
  psp_store_u16(AREA_SIDE_TABLE + 2 * 7, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 7, 9);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 8, 9);  // no flag: not an alias
  const u32 t = table(0);
  entry(t, 3, 0, 0x1003);
  entry(t + 8, 9, 0, 0x1009);
  entry(t + 16, 6, 0, 0x1006);
  // This entry is shadowed: area 7 becomes 9, and the walk already stops at t + 8.
  entry(t + 24, 7, 0, 0x1007);
  entry(t + 32, 0xFFFF, 0, 0x10FF);
  // An area without an entry yields the 0xFFFF terminator, not 0, so its value acts as the
  // default. Only the low 16 bits count: 0x10003 finds the entry for 3.
  const struct { u32 area, entry; } cases[] = {
      {3, t}, {9, t + 8}, {5, t + 8}, {7, t + 8}, {6, t + 16}, {8, t + 32}, {0x10003, t}, {0xFFFF, t + 32}, {0, t + 32},
  };
  for (const auto& c : cases) {
    reg(R_A1) = t;
    reg(R_A2) = c.area;
    run(gt::area_table_lookup::address);
    EXPECT_EQ(reg(R_V0), c.entry) << c.area;
    reg(R_A0) = ACTOR;
    reg(R_A1) = t;
    // The switch takes the area from the actor and returns the value word of the entry that the
    // lookup returns as an address.
    psp_store_u16(ACTOR + 666, c.area);
    run(gt::actor_id_switch::address);
    EXPECT_EQ(reg(R_V0), psp_load_u32(c.entry + 4)) << c.area;
  }
  // An entry keyed by the aliased area 5 matches area 9 too.
  entry(t, 5, 0, 0x2005);
  // The keys go through the alias as well as the searched area. Entry 0 now has key 5, which
  // counts as 9, and it wins over the real 9 at t + 8 because it comes first.
  reg(R_A1) = t;
  reg(R_A2) = 9;
  run(gt::area_table_lookup::address);
  EXPECT_EQ(reg(R_V0), t);
}

TEST_F(TargetPointTest, AreaTablesStopAfter267Entries) {
  const u32 t = 0x08C80000;
  // Indexes 0 to 266 are filled with key 1, which matches neither area searched for; the last one
  // is then overwritten with key 2 to sit exactly on the limit.
  for (u32 i = 0; i < 267; ++i) entry(t + 8 * i, 1, 0, 0x100 + i);
  entry(t + 8 * 267, 0xFFFF, 0, 0xDEF);
  entry(t + 8 * 266, 2, 0, 0x77);
  for (u32 area : {2u, 3u}) {
    reg(R_A1) = t;
    reg(R_A2) = area;
    run(gt::area_table_lookup::address);
    // Area 2 is found in the last entry examined, at t + 2128. Area 3 gives 0 because the
    // terminator at index 267 lies beyond the limit.
    EXPECT_EQ(reg(R_V0), area == 2 ? t + 8 * 266 : 0u) << area;
    reg(R_A0) = ACTOR;
    reg(R_A1) = t;
    psp_store_u16(ACTOR + 666, area);
    run(gt::actor_id_switch::address);
    // When the lookup runs out the switch returns 0, so a caller cannot tell this from an entry
    // whose value is 0.
    EXPECT_EQ(reg(R_V0), area == 2 ? 0x77u : 0u) << area;
  }
  // The walk entry runs on from the registers the lookup set up (t2 the counter).
  reg(R_A1) = t + 8 * 260;
  // The limit follows the counter and not the address: starting at entry 260 with the counter at
  // 0, the walk takes eight steps and reaches the terminator at 267.
  reg(R_A2) = 3;
  reg(R_T0) = AREA_SIDE_TABLE;
  reg(R_T1) = AREA_COUNTERPART_TABLE;
  reg(R_T2) = 0;
  run(0x09AD1BEC);
  EXPECT_EQ(reg(R_V0), t + 8 * 267);
}

// --- the resolver -------------------------------------------------------------------------------

TEST_F(TargetPointTest, KindsPastTheTableOnlyRefreshTheCopy) {
  // Kind 13 is the highest the tests give a handler; 14 must leave the output alone, while resolve
  // still checks the copied triple.
  resolve(14, 3, 4);
  EXPECT_EQ(read3(OUT), (std::vector<f32>{-1, -1, -1}));
  resolve(0xFFFF, 0, 0);
  EXPECT_EQ(psp_load_u16(ACTOR + 1286), 0xFFFFu);
}

TEST_F(TargetPointTest, PlayerTargets) {
  handler(1, 0x09AD1128);
  present[2] = true;
  // A selector other than 0: nothing.
  resolve(1, 1, 2);
  // The selector is tested before the player lookup, so not even a query is logged.
  EXPECT_TRUE(asked().empty());
  EXPECT_EQ(read3(OUT), (std::vector<f32>{-1, -1, -1}));
  // Index 255: no target player.
  psp_store_u8(ACTOR + 1346, 3);
  // A stale pointer is planted to prove that index 255 clears it rather than leaving it.
  psp_store_u32(ACTOR + 756, 0x1234);
  resolve(1, 0, 255);
  EXPECT_EQ(psp_load_u8(ACTOR + 1346), 255u);
  EXPECT_EQ(psp_load_u32(ACTOR + 756), 0u);
  EXPECT_TRUE(scanned().empty());
  // A player slot: recorded, scanned into the output, the slot to +1297.
  for (u32 slot : {2u, 1u}) {
    // The log is emptied each round so that scanned() holds this round's call alone.
    forget(gt::player_slots_position_scan::address);
    resolve(1, 0, slot);
    EXPECT_EQ(psp_load_u8(ACTOR + 1346), slot);
    // Slot 1 has no player: the pointer becomes 0, yet the slot is still recorded and the scan
    // still runs.
    EXPECT_EQ(psp_load_u32(ACTOR + 756), slot == 2 ? player(2) : 0u);
    EXPECT_EQ(scanned(), std::vector<u32>{slot});
    EXPECT_EQ(psp_load_u8(ACTOR + 1297), slot);
    EXPECT_EQ(read3(OUT), (std::vector<f32>{7, 8, 9}));
  }
}

TEST_F(TargetPointTest, ActorListTargets) {
  handler(13, 0x09AD1AF4);
  // The list of actor pointers starts at registry +4640 and entry 19 is its last, so this is the
  // upper edge of the accepted range.
  psp_store_u32(REGISTRY + 4640 + 4 * 19, 0x08E00000);
  resolve(13, 0, 19);
  EXPECT_EQ(psp_load_u32(ACTOR + 756), 0x08E00000u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1346), 19u);
  EXPECT_EQ(scanned(), std::vector<u32>{19});
  EXPECT_EQ(psp_load_u8(ACTOR + 1297), 19u);
  // An empty entry, or one past the list, clears the target and sets the index to 255.
  psp_store_u32(REGISTRY + 4640 + 4 * 20, 0x08E00000);  // the word after the list is not read
  for (u32 i : {4u, 20u}) {
    forget(gt::player_slots_position_scan::address);
    // A valid old index is planted so that the change to 255 is visible. Entry 4 was never filled,
    // so it reads as empty.
    psp_store_u8(ACTOR + 1346, 1);
    resolve(13, 0, i);
    EXPECT_EQ(psp_load_u16(ACTOR + 1294), 255u) << i;
    // The copy holds 255 too, which shows that it is taken after the handler has rewritten the
    // index.
    EXPECT_EQ(psp_load_u16(ACTOR + 1284), 255u) << i;
    EXPECT_EQ(psp_load_u8(ACTOR + 1346), 255u) << i;
    EXPECT_EQ(psp_load_u32(ACTOR + 756), 0u) << i;
    EXPECT_TRUE(scanned().empty());
  }
  resolve(13, 0, 255);
  EXPECT_EQ(psp_load_u8(ACTOR + 1346), 255u);
  resolve(13, 2, 19);
  // The log was last emptied in the loop, so this covers both index 255 and the unsupported
  // selector 2.
  EXPECT_TRUE(scanned().empty());
}

TEST_F(TargetPointTest, SimpleHandlers) {
  handler(2, 0x09AD1404);  // record selection
  handler(3, 0x09AD1418);  // kind points
  handler(4, 0x09AD1794);  // stored point
  handler(5, 0x09AD1AD8);  // gauge from index
  resolve(2, 0x1234, 0x4321);
  EXPECT_EQ(psp_load_u16(ACTOR + 1344), 0x1234u);
  EXPECT_EQ(psp_load_u16(ACTOR + 736), 0x4321u);
  EXPECT_EQ(read3(OUT), (std::vector<f32>{-1, -1, -1}));
  psp_store_u32(PARAMS + 352, POINTS);
  // Index 2 is 24 bytes into the array, at 12 bytes a point.
  point(POINTS + 24, 1, 2, 3);
  resolve(3, 0, 2);
  EXPECT_EQ(read3(OUT), (std::vector<f32>{1, 2, 3}));
  point(ACTOR + 1504, 4, 5, 6);
  resolve(4, 0, 0);
  EXPECT_EQ(read3(OUT), (std::vector<f32>{4, 5, 6}));
  resolve(5, 0, 0x147);
  // Only the low byte of the index counts: 0x147 gives 0x47, or 71, and 71 * 4 = 284 is stored.
  EXPECT_EQ(psp_load_u16(ACTOR + 1914), 0x47u * 4);
  psp_store_u16(ACTOR + 1914, 9);
  // Any selector but 0 would be wrong to write here; with selector 1 the planted 9 must survive.
  resolve(5, 1, 3);
  EXPECT_EQ(psp_load_u16(ACTOR + 1914), 9u);
}

TEST_F(TargetPointTest, AreaObjectsBySelector) {
  handler(6, 0x09AD1188);
  const u32 subs[] = {0x09AD11C8, 0x09AD1204, 0x09AD1250, 0x09AD13CC, 0x09AD11C8, 0x09AD1204};
  // Kind 6 has a second jump table indexed by the selector. Selectors 4 and 5 share the code of 0
  // and 1.
  for (u32 s = 0; s < 6; ++s) psp_store_u32(0x09C0D098 + 4 * s, subs[s]);
  psp_store_u16(ACTOR + 666, 4);
  for (u32 s = 0; s < 6; ++s) entry(table(s), 0xFFFF, 0, 0);  // no arrays yet
  // Far points when the area has no array.
  resolve(6, 0, 1);
  // With no array, selector 0 keeps the actor's Y of 33 while selector 1 uses 0.
  EXPECT_EQ(read3(OUT), (std::vector<f32>{5000, 33, 5000}));
  resolve(6, 1, 1);
  EXPECT_EQ(read3(OUT), (std::vector<f32>{5000, 0, 5000}));
  // Corners of area 4's rectangle: X = 1000, Z = 2000, H = 50.
  const u32 rect = 0x09CDEF40 + 32 * 4;
  psp_store_float(rect + 16, 1000);
  psp_store_float(rect + 20, 2000);
  psp_store_float(rect + 24, 50);
  // Corners lie a fifth and four fifths along each side: 200 and 800 of 1000, 400 and 1600 of
  // 2000. Index 9 gives the same corner as 3, so values past the last corner are accepted.
  const struct { u32 index; std::vector<f32> out; } corners[] = {
      {0, {200, 1050, 400}}, {1, {200, 1050, 1600}}, {2, {800, 1050, 1600}}, {3, {800, 1050, 400}}, {9, {800, 1050, 400}},
  };
  for (const auto& c : corners) {
    resolve(6, 2, c.index);
    const std::vector<f32> got = read3(OUT);
    for (u32 j = 0; j < 3; ++j) EXPECT_NEAR(got[j], c.out[j], 0.01) << c.index;
  }
  // Selector 3 without an array: the kind's default object (table 0, element 0).
  entry(table(0), 4, 0, POINTS);
  entry(table(0) + 8, 0xFFFF, 0, 0);
  point(POINTS, 11, 12, 13);
  point(POINTS + 12, 14, 15, 16);
  resolve(6, 3, 1);
  EXPECT_EQ(read3(OUT), (std::vector<f32>{11, 12, 13}));
  // With arrays: element 0, or the indexed element.
  resolve(6, 0, 1);
  EXPECT_EQ(read3(OUT), (std::vector<f32>{11, 12, 13}));
  for (u32 s : {1u, 2u, 3u}) {
    entry(table(s), 4, 0, POINTS);
    // Each round expects the same point, so without this reset a selector that wrote nothing would
    // pass on the previous result.
    point(OUT, -1, -1, -1);
    resolve(6, s, 1);
    EXPECT_EQ(read3(OUT), (std::vector<f32>{14, 15, 16})) << s;
  }
  // Selector 6 or more: no point.
  point(OUT, -1, -1, -1);
  resolve(6, 6, 0);
  EXPECT_EQ(read3(OUT), (std::vector<f32>{-1, -1, -1}));
}

TEST_F(TargetPointTest, FieldEffectsByKey) {
  handler(7, 0x09AD16E0);
  // The terminator carries the array here, so it serves whatever area the actor is in.
  entry(table(0), 0xFFFF, 0, POINTS);
  point(POINTS, 11, 12, 13);
  const u32 e1 = 0x08C70000, e2 = 0x08C70100;
  point(e1, 1, 1, 1);
  psp_store_u8(e1 + 20, 2);
  psp_store_u8(e1 + 21, 3);
  point(e2, 2, 2, 2);
  psp_store_u8(e2 + 20, 2);
  psp_store_u8(e2 + 21, 3);
  // Both effects have the key bytes 2 and 3 and differ in their points alone, so the result tells
  // which slot was searched first: 9 comes before 30.
  psp_store_u32(REGISTRY + 136 + 4 * 9, e2);
  psp_store_u32(REGISTRY + 136 + 4 * 30, e1);
  psp_store_u8(REGISTRY + 520, 1);
  resolve(7, 2, 3);
  EXPECT_EQ(read3(OUT), (std::vector<f32>{2, 2, 2}));  // the lower slot
  EXPECT_EQ(psp_load_u8(ACTOR + 1356), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1357), 3u);
  resolve(7, 2, 4);  // no match: the default object
  EXPECT_EQ(read3(OUT), (std::vector<f32>{11, 12, 13}));
  psp_store_u8(REGISTRY + 520, 0);
  // The marker shows that the list's on byte is checked before the keys are recorded.
  psp_store_u8(ACTOR + 1356, 0xAA);
  resolve(7, 2, 3);  // the list off: the default object, keys untouched
  EXPECT_EQ(read3(OUT), (std::vector<f32>{11, 12, 13}));
  EXPECT_EQ(psp_load_u8(ACTOR + 1356), 0xAAu);
  // Without a default object the fallback goes one step further, to the far point at the actor's
  // height.
  entry(table(0), 0xFFFF, 0, 0);
  resolve(7, 2, 3);
  EXPECT_EQ(read3(OUT), (std::vector<f32>{5000, 33, 5000}));
}

TEST_F(TargetPointTest, GroupedPointsClampTheIndex) {
  handler(8, 0x09AD17B0);
  entry(table(0), 0xFFFF, 0, POINTS);
  point(POINTS, 11, 12, 13);
  const u32 groups = 0x08C71000, pts = 0x08C72000;
  // The count in the entry is the number of groups. A group record is 24 bytes, with its point
  // count at +2 and its point pointer at +4, and the points inside a group are 20 bytes apart.
  entry(table(6), 0xFFFF, 2, groups);
  psp_store_u16(groups + 24 + 2, 5);
  psp_store_u32(groups + 24 + 4, pts);
  for (u32 i = 0; i < 5; ++i) point(pts + 20 * i, static_cast<f32>(i), 0, 0);
  resolve(8, 1, 7);
  // Index 7 in a group of five is clamped to 5 - 1 = 4 and written back into the actor, so the
  // saved copy and byte +1385 hold 4 as well.
  EXPECT_EQ(psp_load_u16(ACTOR + 1294), 4u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1284), 4u);
  EXPECT_EQ(read3(OUT), (std::vector<f32>{4, 0, 0}));
  EXPECT_EQ(psp_load_u8(ACTOR + 1384), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1385), 4u);
  resolve(8, 1, 2);
  EXPECT_EQ(read3(OUT), (std::vector<f32>{2, 0, 0}));
  // Group past the count, a group without points or an empty group: the default object.
  for (u32 sel : {2u, 0u}) {
    point(OUT, -1, -1, -1);
    resolve(8, sel, 0);
    EXPECT_EQ(read3(OUT), (std::vector<f32>{11, 12, 13})) << sel;
  }
  // An empty group must be caught before the clamp: a count of 0 minus 1 would wrap to 0xFFFF, but
  // the index stays 0.
  psp_store_u16(groups + 24 + 2, 0);
  resolve(8, 1, 0);
  EXPECT_EQ(psp_load_u16(ACTOR + 1294), 0u);
  EXPECT_EQ(read3(OUT), (std::vector<f32>{11, 12, 13}));
}

TEST_F(TargetPointTest, PointsAroundTheActor) {
  handler(9, 0x09AD1498);
  const u32 rows[] = {0x09AD14C4, 0x09AD14D4, 0x09AD14E8, 0x09AD14F8, 0x09AD150C, 0x09AD151C, 0x09AD1530, 0x09AD1540};
  for (u32 s = 0; s < 8; ++s) psp_store_u32(0x09C0D068 + 4 * s, rows[s]);
  psp_store_float(ACTOR + 516, 0);
  // The actor stands at X 100, Z 200 and the offsets turn with its yaw, where 0x10000 is a full
  // turn. Rows 0 to 3 lie 500 away and rows 4 to 7 lie 1000 away. Row 0 at yaw 0 gives Z 200 + 500
  // = 700; a quarter turn moves the same 500 onto X, giving 600. Row 4 at 0xC000 gives X 100 -
  // 1000 = -900.
  const struct { u32 yaw, row; f32 x, z; } cases[] = {
      {0, 0, 100, 700},      {0x4000, 0, 600, 200},   {0x10000, 0, 100, 700}, {0, 7, 100, -800},
      {0, 1, -400, 200},     {0, 2, 600, 200},        {0, 3, 100, -300},      {0, 4, 100, 1200},
      {0, 5, -900, 200},     {0, 6, 1100, 200},       {0xC000, 4, -900, 200},
  };
  for (const auto& c : cases) {
    // The yaw is stored as a full word, so 0x10000 reaches the code and has to act like 0.
    psp_store_u32(ACTOR + 500, c.yaw);
    resolve(9, c.row, 0);
    const std::vector<f32> got = read3(OUT);
    EXPECT_NEAR(got[0], c.x, 0.05) << c.yaw << " " << c.row;
    EXPECT_EQ(got[1], 0.0f);
    EXPECT_NEAR(got[2], c.z, 0.05) << c.yaw << " " << c.row;
  }
  point(OUT, -1, -1, -1);
  resolve(9, 12, 0);
  EXPECT_EQ(read3(OUT), (std::vector<f32>{-1, -1, -1}));
}

TEST_F(TargetPointTest, PointNearAPlayersAnchor) {
  handler(10, 0x09AD18C4);
  psp_store_u16(ACTOR + 666, 4);
  entry(table(0), 4, 2, POINTS);
  entry(table(0) + 8, 0xFFFF, 0, 0);
  point(POINTS, 0, 0, 0);
  point(POINTS + 12, 10, 20, 30);
  point(POINTS + 24, 70, 80, 90);  // past the count: never the anchor
  present[1] = true;
  // yaw_between_points runs for real: the actor stands 100 away from the anchor in the
  // direction the case names.
  // The rotations: only about y by its angle (x and z angles come as 0).
  fake_fn(gt::angles16_to_radians::address, [] {
    // The factor is 2 pi / 65536, so a 16-bit angle covers one turn. Angles are read 4 bytes
    // apart, from the low half of each word.
    for (u32 i = 0; i < 3; ++i)
      psp_store_float(kit::reg(R_A0) + 4 * i, static_cast<f32>(psp_load_u16(kit::reg(R_A1) + 4 * i)) * 9.5873802e-05f);
    psp_store_float(kit::reg(R_A0) + 12, 0);
  });
  // The rotation is built in place and fills only the upper 3 by 3 part, with rows 16 bytes apart.
  // It turns an offset along Z by angle a into Z sin a on X and Z cos a on Z.
  fake_fn(gt::matrix_rotate_y::address, [] {
    EXPECT_EQ(kit::reg(R_A0), kit::reg(R_A1));
    const f32 a = guest_regs.f[12];
    const f32 m[3][3] = {{std::cos(a), 0, -std::sin(a)}, {0, 1, 0}, {std::sin(a), 0, std::cos(a)}};
    for (u32 i = 0; i < 3; ++i)
      for (u32 j = 0; j < 3; ++j) psp_store_float(kit::reg(R_A0) + 16 * i + 4 * j, m[i][j]);
  });
  for (u32 a : {u32{gt::matrix_rotate_x::address}, u32{gt::matrix_rotate_z::address}}) {
    fake_fn(a, [] {
      EXPECT_EQ(guest_regs.f[12], 0.0f);
      EXPECT_EQ(kit::reg(R_A0), kit::reg(R_A1));
    });
  }
  // Each index selects an offset that is turned by the yaw and added to the anchor. Index 0 adds
  // 500 up and 1000 out, which a quarter turn puts on X. Index 1 adds 400 and 800: 20 + 400 = 420
  // and 30 + 800 = 830. Index 3 adds 600 and 600, and the half turn makes Z 30 - 600 = -570.
  const struct { u32 point_index, index; u32 yaw; std::vector<f32> anchor, out; } cases[] = {
      {0, 0, 0x4000, {0, 0, 0}, {1000, 500, 0}},
      {1, 1, 0, {10, 20, 30}, {10, 420, 830}},
      {2, 2, 0, {0, 0, 0}, {0, 400, 1500}},     // index equal to the count: point 0
      {1, 3, 0x8000, {10, 20, 30}, {10, 620, -570}},
  };
  for (const auto& c : cases) {
    const f32 a = static_cast<f32>(c.yaw) * 9.5873802e-05f;
    // The yaw is never passed in; the actor's place relative to the anchor is what produces it.
    point(ACTOR + 512, c.anchor[0] + 100 * std::sin(a), c.anchor[1], c.anchor[2] + 100 * std::cos(a));
    // The player names the anchor through the point index at +658, which is separate from the
    // index in the triple.
    psp_store_u16(player(1) + 658, c.point_index);
    resolve(10, 1, c.index);
    EXPECT_EQ(psp_load_u8(ACTOR + 1346), 1u);
    EXPECT_EQ(psp_load_u32(ACTOR + 756), player(1));
    const std::vector<f32> got = read3(OUT);
    for (u32 j = 0; j < 3; ++j) EXPECT_NEAR(got[j], c.out[j], 0.5) << c.index << " " << j;
  }
  // No player in the slot: only the slot and the pointer.
  point(OUT, -1, -1, -1);
  // A stale pointer is planted because an empty slot must still overwrite it with 0.
  psp_store_u32(ACTOR + 756, 5);
  resolve(10, 2, 0);
  EXPECT_EQ(psp_load_u8(ACTOR + 1346), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + 756), 0u);
  EXPECT_EQ(read3(OUT), (std::vector<f32>{-1, -1, -1}));
}

// --- first target and requests --------------------------------------------------------------

TEST_F(TargetPointTest, FirstTargetIsTheLowestMarkedPresentPlayer) {
  // Mask 0x0A marks slots 1 and 3, so 1 is chosen. Mask 0x04 marks a slot with no player, and 0xF0
  // marks nothing within the four slots; both leave the triple alone. In 0xF8 bit 3 alone counts,
  // giving 3.
  const struct { u32 mode, mask; bool present[4]; bool writes; u32 index; } cases[] = {
      {1, 0x0A, {true, true, false, true}, true, 1},
      {0, 0x0F, {true, true, true, true}, false, 0},
      {2, 0x0F, {true, true, true, true}, false, 0},
      {1, 0x04, {true, true, false, true}, false, 0},
      {1, 0xF0, {true, true, true, true}, false, 0},
      {1, 0xF8, {true, true, true, true}, true, 3},
  };
  for (const auto& c : cases) {
    std::memcpy(present, c.present, sizeof present);
    psp_store_u8(ACTOR + 1208, c.mode);
    psp_store_u8(ACTOR + 1752, c.mask);
    // The values 7, 8 and 9 show that a case without a choice writes none of the three fields.
    psp_store_u16(ACTOR + 1290, 7);
    psp_store_u16(ACTOR + 1292, 8);
    psp_store_u16(ACTOR + 1294, 9);
    reg(R_A0) = ACTOR;
    run(gt::actor_pick_initial_target::address);
    EXPECT_EQ(psp_load_u16(ACTOR + 1290), c.writes ? 1u : 7u) << c.mask;
    EXPECT_EQ(psp_load_u16(ACTOR + 1292), c.writes ? 0u : 8u) << c.mask;
    EXPECT_EQ(psp_load_u16(ACTOR + 1294), c.writes ? c.index : 9u) << c.mask;
  }
}

TEST_F(TargetPointTest, RequestsOfAtLeastTheHeldPriorityReplaceIt) {
  // Code and priority are cut to their low bytes before use: 0x190 becomes 0x90, or 144, so it
  // loses to a held 0x91 although the full number is larger. Equal priorities replace the held
  // request, even 0 against 0.
  const struct { u32 held, code, priority; bool taken; } cases[] = {
      {144, 2, 144, true}, {160, 2, 144, false}, {0, 0x101, 0x190, true}, {0x91, 1, 0x190, false}, {0, 1, 0, true},
  };
  for (const auto& c : cases) {
    psp_store_u8(ACTOR + 1341, c.held);
    psp_store_u8(ACTOR + 1348, 0);
    psp_store_u8(ACTOR + 1349, 0xEE);
    // Bit 0x10 must be added without disturbing the bits already set, here the highest and the
    // lowest.
    psp_store_u32(ACTOR + 1592, 0x80000001);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.code;
    reg(R_A2) = c.priority;
    run(gt::actor_post_priority_request::address);
    EXPECT_EQ(psp_load_u8(ACTOR + 1341), c.taken ? (c.priority & 0xFF) : c.held) << c.held;
    EXPECT_EQ(psp_load_u8(ACTOR + 1348), c.taken ? 1u : 0u) << c.held;
    EXPECT_EQ(psp_load_u8(ACTOR + 1349), c.taken ? (c.code & 0xFF) : 0xEEu) << c.held;
    EXPECT_EQ(psp_load_u32(ACTOR + 1592), c.taken ? 0x80000011u : 0x80000001u) << c.held;
  }
}

// --- the networked action change --------------------------------------------------------------

TEST_F(TargetPointTest, NetworkedChangeAppliesOrSends) {
  constexpr u32 WORK_AREA = 0x08E80000;
  psp_store_u32(0x08A631A0, WORK_AREA);
  u32 draws = 0;
  std::vector<std::string> log;
  fake_fn(eb::random16::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), WORK_AREA);
    EXPECT_EQ(kit::reg(R_A1), 0u);
    // Draws are numbered from 1 in each case, so a stored 0x1111 can only come from the first one.
    kit::reg(R_V0) = ++draws * 0x1111u;
  });
  // actor_set_action runs for real; the motion timer it updates stands for it.
  fake_fn(eb::actor_byte_pair_equals::address, [] { kit::reg(R_V0) = 0; });
  fake_fn(eb::actor_layer_motion_timer_update::address, [&] {
    EXPECT_EQ(psp_load_u16(ACTOR + 802), draws * 0x1111u);  // the seed comes first
    log.push_back("set " + std::to_string(psp_load_u8(ACTOR + 664)) + " " + std::to_string(psp_load_u8(ACTOR + 665)));
  });
  // The send runs for real: a type-1 message carries its origin byte in the state record it pushes.
  SyncPostRecorder sync;
  sync.install([this](u32 a, std::function<void()> f) { fake_fn(a, std::move(f)); }, WORK_AREA);
  sync.on_post = [&](const SyncPost& p) {
    log.push_back("send " + std::to_string(p.type) +
                  (p.type == 1 ? " " + std::to_string(psp_load_u8(ACTOR + 1768 + 2)) : std::string()));
  };
  // Action 0x104 and argument 0x206 are stored as bytes, hence set 4 6. When sending, the low 16
  // bits of the action choose the message: 4 and 5 send type 3, others type 1. The seed changes
  // only if the copy flag's low byte is 1, so 0x101 changes it and 2 does not.
  const struct { u32 on, flags, action, copy; std::vector<std::string> log; u32 seed; } cases[] = {
      {0, 0x2, 4, 1, {}, 0xABCD},
      {1, 0x0, 0x104, 1, {"set 4 6"}, 0x1111},
      {1, 0x2, 4, 0, {"send 3"}, 0xABCD},
      {1, 0x2, 5, 0x101, {"send 3"}, 0x1111},
      {1, 0x2, 6, 1, {"send 1 1"}, 0x1111},
      {1, 0x2, 3, 2, {"send 1 2"}, 0xABCD},
      {1, 0x2, 0x10004, 0, {"send 3"}, 0xABCD},
  };
  for (const auto& c : cases) {
    draws = 0;
    log.clear();
    psp_store_u8(ACTOR + 1755, c.on);
    psp_store_u32(ACTOR + 1592, c.flags);
    psp_store_u16(ACTOR + 802, 0xABCD);
    // The kind is wider than its one-byte sync field, so 0x1F2 must arrive as 0xF2; selector and
    // index keep 16 bits.
    psp_store_u16(ACTOR + 1290, 0x1F2);
    psp_store_u16(ACTOR + 1292, 0x3344);
    psp_store_u16(ACTOR + 1294, 0x5566);
    // The sync fields span +1759 to +1767 and are cleared so that a case that does not send must
    // leave zeros.
    for (u32 off = 1759; off < 1768; ++off) psp_store_u8(ACTOR + off, 0);
    psp_store_u16(ACTOR + 1768, 0);
    psp_store_u16(ACTOR + 1832, 0);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.action;
    reg(R_A2) = 0x206;
    reg(R_A3) = c.copy;
    run(gt::actor_change_action_net::address);
    EXPECT_EQ(log, c.log) << c.action;
    EXPECT_EQ(psp_load_u16(ACTOR + 802), c.seed) << c.action;
    // The cases use flags of 0 or 0x2 alone, so a nonzero test is enough to stand for the send
    // bit.
    const bool sent = c.on && c.flags;
    EXPECT_EQ(psp_load_u8(ACTOR + 1759), sent ? (c.action & 0xFF) : 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1760), sent ? 6u : 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1761), sent ? 0xF2u : 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1762), sent ? 0x3344u : 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1764), sent ? 0x5566u : 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1766), sent ? 0x1111u : 0u);
    // Either path draws once; when the copy flag is 1, the sent number and the local seed are the
    // same draw.
    EXPECT_EQ(draws, c.on ? 1u : 0u);
  }
}

}  // namespace
