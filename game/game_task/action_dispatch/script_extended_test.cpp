// Extended opcode 255: the endings and returns by sub-operation, the repeats and variants of a
// sub-script (range, modes 0 to 2), the jump counter of 251, and route following with its
// misses, the standing actor, and the ends with and without the move into a linked area.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/action_dispatch/route_data.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/game_task/action_script_set.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 OP = 0x08C10000;  // the sub-operation byte
constexpr u32 SET = 0x08C20000;
constexpr u32 MAIN_TABLE = 0x08C21000, TABLE8 = 0x08C22000, TABLE48 = 0x08C23000;
constexpr u32 MAIN0 = 0x08D00000;
constexpr u32 LEVEL1 = 0x08D10000;  // table +8 entry i = LEVEL1 + 0x100 * i
constexpr u32 ROUTE_SCRIPT = 0x08D20000;  // table +48 entry i = ROUTE_SCRIPT + 0x100 * i
// In neither kind list of the operation, so by default the variant range is 500 and route
// distances ignore the height.
constexpr u32 KIND = 3;
// The chain the route lookup follows: the kind's table set, the id's entry, its route entries and
// their points.
constexpr u32 KTD = 0x08C30000, ROUTE_ID_ENTRY = 0x08C31000, ROUTES = 0x08C32000, POINTS = 0x08C33000;
constexpr u32 AREA_MANAGER = 0x08C40000;
constexpr u32 VTABLE = 0x08C50000, MOVED_METHOD = 0x09AB0010;
constexpr u32 MAP = 0x08C60000;

// Lays out one actor with its script set in guest memory and replaces the functions the operation
// calls. Every table entry leads to a different address, so the position returned shows which
// table and which entry were used.
class ScriptExtendedTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(ACTOR + GAME_ACTOR_SCRIPT_SET, SET);
    psp_store_u32(SET + ACTION_SCRIPT_SET_MAIN, MAIN_TABLE);
    psp_store_u32(SET + ACTION_SCRIPT_SET_LEVEL1, TABLE8);
    psp_store_u32(SET + ACTION_SCRIPT_SET_ROUTE, TABLE48);
    // Only entry 0 of the main table is filled in, so a result of MAIN0 shows that the script
    // number was cleared before the lookup.
    psp_store_u32(MAIN_TABLE, MAIN0);
    for (u32 i = 0; i < 8; ++i) {
      psp_store_u32(TABLE8 + 4 * i, LEVEL1 + 0x100 * i);
      psp_store_u32(TABLE48 + 4 * i, ROUTE_SCRIPT + 0x100 * i);
    }
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, KIND);
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_TABLE_SET, KTD);
    psp_store_u32(KTD + KIND_TARGET_DATA_ROUTES, 0x08C30100);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, 0x30);
    // The set getters as the game has them (some are other units' functions).
    auto getter = [](u32 table) {
      // A set without the table gives position 0; otherwise a1 selects a word of it.
      const u32 t = psp_load_u32(psp_load_u32(kit::reg(R_A0) + GAME_ACTOR_SCRIPT_SET) + table);
      kit::reg(R_V0) = t == 0 ? 0 : psp_load_u32(t + 4 * kit::reg(R_A1));
    };
    // Reads the main script number at the time of the call and clears the looked-up flag, so the
    // tests can see both the order of the stores and that the call took place.
    fake_fn(gt::actor_base_level_script::address, [] {
      const u32 a = kit::reg(R_A0);
      psp_store_u8(a + GAME_ACTOR_SCRIPT_LOOKED_UP, 0);
      kit::reg(R_V0) = psp_load_u32(psp_load_u32(psp_load_u32(a + GAME_ACTOR_SCRIPT_SET)) + 4 * psp_load_u16(a + GAME_ACTOR_MAIN_SCRIPT));
    });
    // This getter and the next read the same table, so the list of mode 1 is placed in an entry of
    // TABLE8 too.
    fake_fn(gt::script_set_level1_script::address, [getter] { getter(ACTION_SCRIPT_SET_LEVEL1); });
    fake_fn(gt::script_table_entry_8::address, [getter] { getter(ACTION_SCRIPT_SET_LEVEL1); });
    fake_fn(gt::script_table_entry_48::address, [getter] { getter(ACTION_SCRIPT_SET_ROUTE); });
    fake_fn(gt::actor_set_1604_from_kind::address, [] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      EXPECT_EQ(kit::reg(R_A1), 0u);
      // A marker the tests look for to tell whether the call was made.
      psp_store_u8(ACTOR + 1604, 0x5A);
    });
    fake_logged(gt::actor_set_flag_1758::address, "flag_1758", [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
    });
    fake_fn(gt::area_table_lookup::address, [this] {
      EXPECT_EQ(kit::reg(R_A1), 0x08C30100u);
      EXPECT_EQ(kit::reg(R_A2), psp_load_u16(ACTOR + GAME_ACTOR_AREA));
      // Read from the member at the time of the call, so a test can switch to a missing entry
      // after SetUp.
      kit::reg(R_V0) = route_entry;
    });
  }
  // Writes the sub-operation byte, runs the operation on ACTOR and returns v0. The actor's fields
  // carry over from one run to the next, so a test sets again whatever an earlier run has changed.
  u32 run_op(u32 sub) {
    psp_store_u8(OP, sub);
    reg(R_A0) = ACTOR;
    reg(R_A1) = OP;
    run(gt::script_op_extended::address);
    return reg(R_V0);
  }
  static u32 u8_at(u32 f) { return psp_load_u8(ACTOR + f); }
  static void set8(u32 f, u32 v) { psp_store_u8(ACTOR + f, v); }
  // The second argument of each logged call, which is the mark passed in a1. The log grows until
  // forget is called.
  std::vector<u32> marks() const { return args_of(gt::actor_set_flag_1758::address, 1); }
  u32 route_entry = ROUTE_ID_ENTRY;
};

TEST_F(ScriptExtendedTest, EndingsRestartMainScriptZero) {
  const struct {
    u32 sub;
    u32 mark;  // 0: none through actor_mark_1758
  } cases[] = {{0, 2}, {245, 2}, {246, 2}, {252, 2}, {253, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sub);
    forget(gt::actor_set_flag_1758::address);
    // Only the bit of 253 is set, so that ending also finds no sub-script to continue and restarts
    // the main script like the others.
    set8(GAME_ACTOR_EVENTS_ACTIVE, 0x10);
    psp_store_u16(ACTOR + GAME_ACTOR_MAIN_SCRIPT, 3);
    set8(GAME_ACTOR_SCRIPT_LOOKED_UP, 1);
    // A mark of 1 is in place beforehand, so the check for 253 shows that its direct store
    // replaces it.
    set8(1758, 1);
    EXPECT_EQ(run_op(c.sub), MAIN0);
    EXPECT_EQ(u8_at(GAME_ACTOR_EVENTS_ACTIVE), 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_MAIN_SCRIPT), 0u);
    EXPECT_EQ(u8_at(GAME_ACTOR_SCRIPT_LOOKED_UP), 0u);
    if (c.mark) {
      EXPECT_EQ(marks(), std::vector<u32>{c.mark});
    } else {
      EXPECT_TRUE(marks().empty());
      EXPECT_EQ(u8_at(1758), 2u);  // stored over the 1
    }
  }
}

TEST_F(ScriptExtendedTest, EventEndingsContinueAnActiveSubScript) {
  const struct {
    // Each start value is the ending's own bit plus 0x01. Only the own bit may go: 0x09 with 248
    // leaves 0x01.
    u32 sub, before, after;
  } cases[] = {{253, 0x11, 0x01}, {250, 0x03, 0x01}, {249, 0x05, 0x01}, {248, 0x09, 0x01}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sub);
    forget(gt::actor_set_flag_1758::address);
    set8(GAME_ACTOR_EVENTS_ACTIVE, c.before);
    // The entry with which the sub-script goes on, hence LEVEL1 + 0x200 below.
    set8(1328, 2);
    psp_store_u8(ACTOR + 1604, 0);
    EXPECT_EQ(run_op(c.sub), LEVEL1 + 0x200);
    EXPECT_EQ(u8_at(GAME_ACTOR_EVENTS_ACTIVE), c.after);
    // Among these endings only 250 calls actor_set_1604_from_kind, which leaves the marker 0x5A.
    EXPECT_EQ(u8_at(1604), c.sub == 250 ? 0x5Au : 0u);
    EXPECT_TRUE(marks().empty());
  }
  // Without the sub-script: main script 0 and the end mark.
  for (u32 sub : {248u, 249u, 250u}) {
    SCOPED_TRACE(sub);
    forget(gt::actor_set_flag_1758::address);
    // All three endings' bits without 0x01. Two of them stay set after each run, 0x0A after 249
    // for instance, and the main script is still restarted.
    set8(GAME_ACTOR_EVENTS_ACTIVE, 0x0E);
    EXPECT_EQ(run_op(sub), MAIN0);
    EXPECT_EQ(marks(), std::vector<u32>{2});
  }
}

TEST_F(ScriptExtendedTest, StatusEndingAndPlayerEnding) {
  u32 status_calls = 0;
  fake_fn(gt::actor_set_status::address, [&status_calls] {
    ++status_calls;
    EXPECT_EQ(kit::reg(R_A1), 1u);
    EXPECT_EQ(kit::reg(R_A2), 0xFFFFFFF6u);  // the kind's signed halfword -10
    // Changes the status inside the call, so a copy of 7 shows that it was taken afterwards.
    psp_store_u8(ACTOR + GAME_ACTOR_STATUS, 7);
  });
  psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND, 0xFFF6);
  set8(GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(run_op(252), MAIN0);
  EXPECT_EQ(status_calls, 1u);
  EXPECT_EQ(u8_at(GAME_ACTOR_STATUS_COPY), 7u);
  // Without control the ending still restarts the main script but must not touch the status, so
  // the call count stays at 1.
  set8(GAME_ACTOR_CONTROLLED, 0);
  run_op(252);
  EXPECT_EQ(status_calls, 1u);

  for (u32 slot : {2u, NO_PLAYER_SLOT}) {
    SCOPED_TRACE(slot);
    set8(GAME_ACTOR_CHOSEN_PLAYER, slot);
    set8(GAME_ACTOR_PLAYER_MASK_A, 0x0F);
    // Includes the sub-script bit. 247 clears the whole byte, so the main script follows all the
    // same.
    set8(GAME_ACTOR_EVENTS_ACTIVE, 0x1F);
    for (u32 i = 0; i < 4; ++i) {
      psp_store_u16(ACTOR + 1300 + 2 * i, 5);
      psp_store_u32(ACTOR + 1672 + 4 * i, 6);
      psp_store_u32(ACTOR + GAME_ACTOR_NOTICE_SCORES + 4 * i, 7);
    }
    EXPECT_EQ(run_op(247), MAIN0);
    EXPECT_EQ(u8_at(GAME_ACTOR_EVENTS_ACTIVE), 0u);
    // Only a real slot is cleared. For slot 2 the mask 0x0F loses bit 2 and becomes 0x0B, and
    // element 2 of each array goes to 0 while its neighbours keep their values.
    const bool cleared = slot == 2;
    EXPECT_EQ(u8_at(GAME_ACTOR_PLAYER_MASK_A), cleared ? 0x0Bu : 0x0Fu);
    for (u32 i = 0; i < 4; ++i) {
      const bool gone = cleared && i == 2;
      EXPECT_EQ(psp_load_u16(ACTOR + 1300 + 2 * i), gone ? 0u : 5u);
      EXPECT_EQ(psp_load_u32(ACTOR + 1672 + 4 * i), gone ? 0u : 6u);
      EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_NOTICE_SCORES + 4 * i), gone ? 0u : 7u);
    }
  }
}

TEST_F(ScriptExtendedTest, ReturnsToSavedPositions) {
  // Three different positions, so a return that read the wrong field would show up in the result.
  psp_store_u32(ACTOR + 1256, 0x08E00001);
  psp_store_u32(ACTOR + 1260, 0x08E00002);
  psp_store_u32(ACTOR + 1268, 0x08E00003);
  set8(GAME_ACTOR_SCRIPT_LOOKED_UP, 1);
  EXPECT_EQ(run_op(1), 0x08E00001u);
  EXPECT_EQ(u8_at(GAME_ACTOR_SCRIPT_LOOKED_UP), 0u);
  EXPECT_EQ(run_op(2), 0x08E00003u);
  EXPECT_EQ(u8_at(GAME_ACTOR_SCRIPT_LOOKED_UP), 1u);
  EXPECT_EQ(run_op(3), 0x08E00002u);
  EXPECT_EQ(run_op(9), OP);  // undefined: the byte is read again as an opcode
  EXPECT_EQ(run_op(244), OP);
}

TEST_F(ScriptExtendedTest, RouteJumpCounter) {
  const struct {
    u32 count, limit, restarts, count_after, limit_after;
  } cases[] = {
      {0xFF, 0xFF, 0, 0xFF, 0xFF},  // after the entry reset: 0 is not below -1
      {0, 3, 0, 1, 3},
      {2, 3, 1, 0, 3},
      {2, 3, 0, 0xFF, 0xFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    // +1339 is the step, +1338 the number of steps and +1340 the restart switch. Step 0 of 3 just
    // counts to 1; step 2 of 3 reaches the limit and either starts again at 0 or sets both bytes
    // to 0xFF.
    set8(1339, c.count);
    set8(1338, c.limit);
    set8(1340, c.restarts);
    // Bit 0x200 has to go while the two low bits stay, so 0x203 becomes 0x003.
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x203);
    psp_store_u32(ACTOR + 1264, 0x08E00004);
    EXPECT_EQ(run_op(251), 0x08E00004u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS), 0x003u);
    EXPECT_EQ(u8_at(1339), c.count_after);
    EXPECT_EQ(u8_at(1338), c.limit_after);
  }
}

TEST_F(ScriptExtendedTest, RepeatUntilTheLimitThenResume) {
  // +1327 is the table entry to repeat, +1333 the limit and +1331 the passes so far. Pass 2 is
  // below 3, so entry 4 is returned and the event bits stay.
  set8(1327, 4);
  set8(1333, 3);
  set8(1331, 2);
  set8(GAME_ACTOR_EVENTS_ACTIVE, 0x11);
  EXPECT_EQ(run_op(255), LEVEL1 + 0x400);
  EXPECT_EQ(u8_at(GAME_ACTOR_EVENTS_ACTIVE), 0x11u);
  // At the limit the sub-script bit is dropped, and the cursor of the remaining event 0x10 comes
  // back.
  set8(1331, 3);
  psp_store_u32(ACTOR + GAME_ACTOR_CURSOR_EVENT10, 0x08E00010);
  EXPECT_EQ(run_op(255), 0x08E00010u);
  EXPECT_EQ(u8_at(GAME_ACTOR_EVENTS_ACTIVE), 0x10u);
}

// Adds a target the test can place freely: request mode 6 takes it from the point stored at +1504.
class ScriptVariantTest : public ScriptExtendedTest {
 protected:
  void SetUp() override {
    ScriptExtendedTest::SetUp();
    psp_store_u32(0x09C0CEA8 + 4 * 6, 0x09ab9854);  // mode 6: the stored point
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_MODE, 6);
    // The entry that continues the sub-script. Every run of 254 goes there, in range or not.
    set8(1328, 1);
  }
  // Places the target relative to an actor away from the origin, so a distance measured from the
  // origin would give wrong results.
  void target_at(f32 dx, f32 dy, f32 dz) {
    psp_store_float(ACTOR + GAME_ACTOR_POSITION, 100.0f);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION + 4, 50.0f);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION + 8, -20.0f);
    psp_store_float(ACTOR + 1504, 100.0f + dx);
    psp_store_float(ACTOR + 1508, 50.0f + dy);
    psp_store_float(ACTOR + 1512, -20.0f + dz);
  }
};

TEST_F(ScriptVariantTest, CountsOnlyInRange) {
  const struct {
    u32 kind;
    f32 dx, dy, dz;
    bool counts;
  } cases[] = {
      {2, 360.0f, 0.0f, 480.0f, true},    // 600 away, range 1000
      {3, 360.0f, 0.0f, 480.0f, false},   // range 500
      {3, 300.0f, 0.0f, 400.0f, true},    // exactly at the range
      {3, 0.0f, 9000.0f, 0.0f, true},     // straight above
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    set8(GAME_ACTOR_KIND_BYTE, c.kind);
    // The record address depends on the kind, so each case needs the table set in its own record.
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * c.kind + ACTOR_KIND_PARAMS_TABLE_SET, KTD);
    target_at(c.dx, c.dy, c.dz);
    // Counting mode, so a counted pass also moves the variant on by one, and an uncounted one must
    // leave both bytes alone.
    set8(1329, 2);
    set8(1331, 4);
    set8(1332, 7);
    EXPECT_EQ(run_op(254), LEVEL1 + 0x100);
    EXPECT_EQ(u8_at(1331), c.counts ? 5u : 4u);
    EXPECT_EQ(u8_at(1332), c.counts ? 8u : 7u);
  }
}

TEST_F(ScriptVariantTest, ModesChooseTheNextVariant) {
  // Target and actor coincide, so every run below is in range and counts a pass.
  target_at(0.0f, 0.0f, 0.0f);
  // Mode 0: 0 to n - 1 without the current, picked by the counter +802; a count past the
  // frame's 12-byte list lists the first 12 values only (0, 2, 3, ... 12 for 20 without 1).
  const struct {
    u32 n, current, counter, want;
  } random_cases[] = {{4, 2, 7, 1}, {4, 0, 5, 3}, {1, 0, 3, 0}, {0, 5, 3, 0}, {0x80, 1, 13, 0}, {20, 1, 13, 2}};
  // Traced: n = 4 without 0 lists 1, 2, 3, and 5 % 3 = 2 picks 3. n = 1 without 0 and n = 0 list
  // nothing and give 0, as does 0x80, which is negative as a signed byte. For n = 20 without 1, 13
  // % 12 = 1 picks 2.
  for (const auto& c : random_cases) {
    SCOPED_TRACE(c.n);
    set8(1329, 0);
    set8(1334, c.n);
    set8(1332, c.current);
    psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, c.counter);
    run_op(254);
    EXPECT_EQ(u8_at(1332), c.want);
  }
  // Mode 1: the byte at the list + the new pass counter.
  constexpr u32 LIST = 0x08C70000;
  // Entry 6 of the table is used as the address of a byte list, and +1330 selects that entry.
  psp_store_u32(TABLE8 + 4 * 6, LIST);
  for (u32 i = 0; i < 4; ++i) psp_store_u8(LIST + i, 0x40 + i);
  set8(1329, 1);
  set8(1330, 6);
  // The pass becomes 2 before the list is read, so byte 2, 0x42, is expected.
  set8(1331, 1);
  run_op(254);
  EXPECT_EQ(u8_at(1332), 0x42u);
  // Another mode keeps the variant but counts the pass.
  set8(1329, 3);
  run_op(254);
  EXPECT_EQ(u8_at(1332), 0x42u);
  EXPECT_EQ(u8_at(1331), 3u);
}

// Sets up two routes sharing three points that lie 1000 apart along x, each with a radius of 5,
// and an actor that is free to move.
class ScriptRouteTest : public ScriptExtendedTest {
 protected:
  void SetUp() override {
    ScriptExtendedTest::SetUp();
    psp_store_u16(ROUTE_ID_ENTRY + ID_TABLE_ENTRY_COUNT, 2);
    psp_store_u32(ROUTE_ID_ENTRY + ID_TABLE_ENTRY_POINTER, ROUTES);
    psp_store_u16(ROUTES + ROUTE_ENTRY_POINT_COUNT, 3);
    psp_store_u32(ROUTES + ROUTE_ENTRY_POINTS, POINTS);
    // Route 1 starts 24 bytes after route 0.
    psp_store_u16(ROUTES + 24 + ROUTE_ENTRY_POINT_COUNT, 3);
    psp_store_u32(ROUTES + 24 + ROUTE_ENTRY_POINTS, POINTS);
    for (u32 k = 0; k < 3; ++k) {
      const u32 p = POINTS + ROUTE_POINT_SIZE * k;
      psp_store_float(p, 1000.0f * k);
      psp_store_float(p + 4, 0.0f);
      psp_store_float(p + 8, 0.0f);
      psp_store_float(p + ROUTE_POINT_RADIUS, 5.0f);
      psp_store_u16(p + ROUTE_POINT_SCRIPT, 0x300 + k);  // only the low byte counts
    }
    // Selects the branch that measures and steps; the standing actor's test sets it back to 0.
    set8(GAME_ACTOR_CONTROLLED, 1);
    psp_store_u32(ACTOR + GAME_ACTOR_ROUTE_RESUME, 0x08E00020);
  }
  static void stand(f32 x, f32 y, f32 z) {
    psp_store_float(ACTOR + GAME_ACTOR_POSITION, x);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION + 4, y);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION + 8, z);
  }
  // Request and current target have to agree, and the stored script number equals the point, since
  // the low byte of 0x300 + k is k.
  static void expect_aim(u32 route, u32 point) {
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_MODE), TARGET_MODE_ROUTE_POINT);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM), route);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX), point);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_CURRENT_MODE), TARGET_MODE_ROUTE_POINT);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_CURRENT_PARAM), route);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_CURRENT_INDEX), point);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ROUTE_SCRIPT), point);
  }
};

TEST_F(ScriptRouteTest, ReachedPointsStepDownAndMissesFallBack) {
  set8(GAME_ACTOR_ROUTE_INDEX, 1);
  set8(GAME_ACTOR_ROUTE_POINT, 2);
  // Misses left over from the way to the point; reaching it has to reset them.
  set8(GAME_ACTOR_ROUTE_MISSES, 5);
  // The offsets 3 and 4 give a distance of 5, equal to the radius, which counts as reached. The
  // height of 40 is ignored for this kind.
  stand(2003.0f, 40.0f, 4.0f);  // inside point 2's radius on the ground plane: exactly 5
  EXPECT_EQ(run_op(5), ROUTE_SCRIPT + 0x100);
  expect_aim(1, 1);
  EXPECT_EQ(u8_at(GAME_ACTOR_ROUTE_POINT), 1u);
  EXPECT_EQ(u8_at(GAME_ACTOR_ROUTE_MISSES), 0u);

  // Kind 58 measures in three dimensions: 10 above with radius 5 misses.
  stand(1000.0f, 10.0f, 0.0f);
  set8(GAME_ACTOR_KIND_BYTE, 58);
  // Kind 58 has its own record, which needs the table set before the routes can be found.
  psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 58 + ACTOR_KIND_PARAMS_TABLE_SET, KTD);
  set8(GAME_ACTOR_ROUTE_MISSES, 0);
  EXPECT_EQ(run_op(5), ROUTE_SCRIPT + 0x100);
  EXPECT_EQ(u8_at(GAME_ACTOR_ROUTE_MISSES), 1u);
  EXPECT_EQ(u8_at(GAME_ACTOR_ROUTE_POINT), 1u);

  // The tenth miss falls back to point 0; ten misses there end the route.
  set8(GAME_ACTOR_ROUTE_MISSES, 8);
  run_op(5);
  EXPECT_EQ(u8_at(GAME_ACTOR_ROUTE_MISSES), 9u);
  // The miss count goes from 9 to 10 here. The actor drops point 1, aims at point 0 and gets that
  // point's script, entry 0.
  EXPECT_EQ(run_op(5), ROUTE_SCRIPT);
  EXPECT_EQ(u8_at(GAME_ACTOR_ROUTE_POINT), 0u);
  EXPECT_EQ(u8_at(GAME_ACTOR_ROUTE_MISSES), 0u);
  // The actor is still 1000 away from point 0, so this run is the tenth miss there. The saved
  // position is returned once and cleared.
  set8(GAME_ACTOR_ROUTE_MISSES, 9);
  EXPECT_EQ(run_op(5), 0x08E00020u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROUTE_RESUME), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_MODE), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_CURRENT_MODE), 0u);
}

TEST_F(ScriptRouteTest, IndicesAreClampedAndAStandingActorOnlyTakesTheScript) {
  // Both indices lie past the end: 7 of two routes becomes 1, and 9 of three points becomes 2.
  set8(GAME_ACTOR_ROUTE_INDEX, 7);
  set8(GAME_ACTOR_ROUTE_POINT, 9);
  set8(GAME_ACTOR_CONTROLLED, 0);
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, TARGET_MODE_ROUTE_POINT);
  // Must still be 4 afterwards, because a standing actor is not measured against the point.
  set8(GAME_ACTOR_ROUTE_MISSES, 4);
  EXPECT_EQ(run_op(4), ROUTE_SCRIPT + 0x200);
  EXPECT_EQ(u8_at(GAME_ACTOR_ROUTE_INDEX), 1u);
  EXPECT_EQ(u8_at(GAME_ACTOR_ROUTE_POINT), 2u);
  EXPECT_EQ(u8_at(GAME_ACTOR_ROUTE_SCRIPT), 2u);
  EXPECT_EQ(u8_at(GAME_ACTOR_ROUTE_MISSES), 4u);

  // With another target mode the standing actor restarts main script 0 instead of taking the
  // point's script.
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 1);
  psp_store_u16(ACTOR + GAME_ACTOR_MAIN_SCRIPT, 2);
  // This restart is not an ending, so the event bits have to survive it.
  set8(GAME_ACTOR_EVENTS_ACTIVE, 0x20);
  EXPECT_EQ(run_op(4), MAIN0);
  EXPECT_EQ(u8_at(GAME_ACTOR_EVENTS_ACTIVE), 0x20u);
}

TEST_F(ScriptRouteTest, MissingRoutesEndPlainly) {
  // First no entry for the id, then an entry whose route pointer is 0. Both have to return the
  // saved position and clear it.
  for (u32 entry : {0u, ROUTE_ID_ENTRY}) {
    SCOPED_TRACE(entry);
    route_entry = entry;
    psp_store_u32(ROUTE_ID_ENTRY + ID_TABLE_ENTRY_POINTER, 0);
    psp_store_u32(ACTOR + GAME_ACTOR_ROUTE_RESUME, 0x08E00030);
    EXPECT_EQ(run_op(4), 0x08E00030u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROUTE_RESUME), 0u);
  }
}

TEST_F(ScriptRouteTest, RouteEndMovesIntoTheLinkedArea) {
  constexpr u32 LINK = 12;
  u32 moved = 0, ground = 0;
  psp_store_u32(ACTOR, VTABLE);
  // The actor's first word leads to VTABLE, and the method called after the move is the word at
  // +72.
  psp_store_u32(VTABLE + 72, MOVED_METHOD);
  fake_fn(MOVED_METHOD, [&moved] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    ++moved;
  });
  fake_fn(game::game_sub::floor_contact_query::address, [&ground] {
    EXPECT_EQ(kit::reg(R_A0), MAP);
    EXPECT_EQ(kit::reg(R_A1), ACTOR);
    // The query must get the addresses of the actor's own fields, the position at +512 among them,
    // and not copies of their values.
    EXPECT_EQ(kit::reg(R_A2), ACTOR + 512);
    EXPECT_EQ(kit::reg(R_A3), ACTOR + 656);
    EXPECT_EQ(kit::reg(R_T0), ACTOR + 716);
    EXPECT_EQ(kit::reg(R_T1), ACTOR + 672);
    ++ground;
  });
  psp_store_u32(0x09D1A060, MAP);
  psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
  psp_store_u32(AREA_MANAGER + AREA_MANAGER_ZONE_SET, 4);
  psp_store_u16(MAP_VARIANT_TABLE + 8, 0xFFFF);   // variant 0
  psp_store_u16(AREA_SIDE_TABLE + 2 * LINK, 1);  // not this variant
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * LINK, 0xFFFF);  // and no counterpart: 12 stays
  const u32 q = ROUTES + 24;  // route 1, the current parameter
  psp_store_u16(q + ROUTE_ENTRY_LINK_ID, LINK);
  psp_store_u16(q + ROUTE_ENTRY_YAW, 0x8123);
  // The entry position is put into route 0, while the link and yaw are in route 1. The values
  // checked below thus show which route each one was read from.
  for (u32 c = 0; c < 3; ++c) psp_store_float(ROUTES + ROUTE_ENTRY_POSITION + 4 * c, 11.0f + c);  // route +1384 = 0
  set8(GAME_ACTOR_ROUTE_INDEX, 0);
  set8(GAME_ACTOR_ROUTE_POINT, 0);
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, TARGET_MODE_ROUTE_POINT);
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_PARAM, 1);
  // Exactly on point 0, the last point of a route, so each run below reaches the end at once.
  stand(0.0f, 0.0f, 0.0f);

  // Sub-operation 5 and a missing flag bit end plainly.
  for (u32 sub : {5u, 4u}) {
    SCOPED_TRACE(sub);
    // Every end sets the mode to 0 and uses up the saved position, so both are set again before
    // each run.
    psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, TARGET_MODE_ROUTE_POINT);
    psp_store_u32(ACTOR + GAME_ACTOR_ROUTE_RESUME, 0x08E00040);
    EXPECT_EQ(run_op(sub), 0x08E00040u);
    EXPECT_EQ(moved, 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_AREA), 0x30u);
  }
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 2);
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, TARGET_MODE_ROUTE_POINT);
  psp_store_u32(ACTOR + GAME_ACTOR_ROUTE_RESUME, 0x08E00050);
  // The move does not change where the script goes on: the saved position is returned as at a
  // plain end.
  EXPECT_EQ(run_op(4), 0x08E00050u);
  EXPECT_EQ(moved, 1u);
  EXPECT_EQ(ground, 1u);
  EXPECT_EQ(marks(), std::vector<u32>{1});
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_AREA), LINK);
  // +1342 keeps the area the actor came from.
  EXPECT_EQ(psp_load_u16(ACTOR + 1342), 0x30u);
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x8123u);
  for (u32 c = 0; c < 3; ++c) {
    // +512 is the position and +528 the frame's start position; both have to take the entry point.
    EXPECT_EQ(psp_load_float(ACTOR + 512 + 4 * c), 11.0f + c);
    EXPECT_EQ(psp_load_float(ACTOR + 528 + 4 * c), 11.0f + c);
  }
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_CURRENT_MODE), 0u);

  // Linked id -1: a plain end.
  psp_store_u16(q + ROUTE_ENTRY_LINK_ID, 0xFFFF);
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, TARGET_MODE_ROUTE_POINT);
  run_op(4);
  // Still 1 from the run before, so this run made no move.
  EXPECT_EQ(moved, 1u);
}

}  // namespace
