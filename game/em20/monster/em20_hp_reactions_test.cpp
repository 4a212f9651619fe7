// The em20 hit-point reaction (its 30 % and 50 % rules, the draw, the game flag and the rank)
// and the indexed reactions the hit slot's index picks.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/globals.h"

namespace {

namespace em = game::em20;
namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000, VTABLE = 0x08C10000, START = 0x08C18000;
constexpr u32 INDEXED = 0x08C30000;  // index p's routine is INDEXED + 0x100 p
constexpr u32 TAIL = em::em20_frame_tail_entry::address, BY_RECORD = em::em20_index_react_by_record::address;
constexpr u32 FLAG = gt::game_flag_20000000_set::address, CLEAR = game::eboot::actor_flags_clear::address;

// One log entry for every kind of fake. Start calls fill a1 to a3, the flag clear fills a1 alone,
// the game flag leaves zeros, and the indexed routines put v1 into the a2 field.
struct Call {
  u32 fn, a1, a2, a3;
  bool operator==(const Call&) const = default;
};
// The expected start call of a reaction. The mode is fixed at 2, unlike the mode 0 of the ordinary
// action hand-overs.
Call start(u32 g, u32 s) { return {START, g, s, 2}; }
using Calls = std::vector<Call>;

// Runs the reactions without em20_update: it supplies the registers they expect from that routine
// and replaces the frame tail they finally jump to. All fakes write to one log, so the order of
// calls is checked too.
class Em20HpReactionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em20::kit_register_module);
    psp_store_u32(ACTOR + GAME_ACTOR_VTABLE, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, START);
    for (u32 p = 0; p < 8; ++p) {
      // Each slot gets an address of its own, so the log tells which index was used: index 3 lands
      // at 0x08C30300.
      psp_store_u32(EM20_INDEX_REACTIONS + 4 * p, INDEXED + 0x100 * p);
      fake_fn(INDEXED + 0x100 * p, [this, p] {
        // The index in a1 and the kind in v1 are what the switch hands to these routines, so both
        // are recorded.
        log.push_back({INDEXED + 0x100 * p, reg(R_A1), reg(R_V1), 0});
        // The switch jumps here instead of calling, so the fake has to leave the way a real
        // reaction does at its end.
        leave();
      });
    }
    fake_fn(START, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back({START, reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    fake_fn(FLAG, [this] {
      log.push_back({FLAG, 0, 0, 0});
      // The whole word is returned, which lets a test set bits above the low byte and show that
      // they are ignored.
      reg(R_V0) = flag;
    });
    fake_fn(CLEAR, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back({CLEAR, reg(R_A1), 0, 0});
    });
    fake_fn(TAIL, [this] { leave(); });
  }
  // The frame tail: it restores s2 and ra from the update's frame.
  void leave() {
    ++tails;
    // The hit-point reaction overwrites s2 with the draw and opens no frame, so s2 has to be put
    // back here before control returns to the test.
    reg(R_S2) = saved_s2;
    reg(R_RA) = GuestTest::RETURN_POINT;
  }
  // Runs one entry as if em20_update had jumped to it, with the actor in s1 and its work block in
  // s0. s2 must be noted before the call, because the tail fake puts that value back.
  Calls run(u32 entry) {
    log.clear();
    tails = 0;
    reg(R_S1) = ACTOR;
    reg(R_S0) = ACTOR + 1936;
    saved_s2 = reg(R_S2);
    call(entry);
    // Each path must leave through the frame tail exactly once, whether directly or by way of an
    // indexed routine.
    EXPECT_EQ(tails, 1);
    return log;
  }
  // Hit points and maximum are stored as halfwords and the rank as a byte. The reaction reads all
  // three as signed, so large values act as negative ones.
  void vitals(u32 kind, u32 hp, u32 max, u32 seed, u32 rank = 0) {
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, hp);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, max);
    psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, seed);
    psp_store_u8(ACTOR + GAME_ACTOR_RANK_ROW, rank);
  }
  // The expected log when the switch takes index p. It reads the kind from the actor, so the kind
  // must be stored before this is called.
  Calls indexed(u32 p) { return {{INDEXED + 0x100 * p, p, psp_load_u8(ACTOR + GAME_ACTOR_KIND_BYTE), 0}}; }

  Calls log;
  u32 flag = 0, saved_s2 = 0;
  int tails = 0;
};

constexpr u32 LOW = em::em20_react_low_hp::address;

TEST_F(Em20HpReactionsTest, AirborneStarts4_8AtOnce) {
  // One hit point of 1000 with draw 0 would also meet the 30 % rule. A log without the game flag
  // call shows that the airborne check comes first.
  vitals(20, 1, 1000, 0);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(run(LOW), (Calls{start(4, 8)}));
}

TEST_F(Em20HpReactionsTest, ClearEntryClearsTheFlagFirst) {
  vitals(20, 1, 1000, 0);
  // Airborne gives the shortest continuation, a single start, so the log shows clearly that the
  // clear comes before it.
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(run(em::em20_react_low_hp_clear::address), (Calls{{CLEAR, 0x20000, 0, 0}, start(4, 8)}));
}

// Each row sits on or beside a limit. The draw is the seed modulo 100, so 129 gives 29 and still
// starts, while 130 gives 30 and goes on to the index switch without trying the 50 % rule. Shares
// are truncated: for a maximum of 33 they are 9 and 16, so 10 hit points fall under the 50 % rule
// and 17 under neither. At 301 of 1000, draw 9 gives 26 where the 30 % rule would give 27.
TEST_F(Em20HpReactionsTest, HitPointRules) {
  const struct {
    u32 kind, hp, max, seed, rank, flag;
    Calls calls;  // empty: the index switch (index 0)
  } rows[] = {
      {20, 300, 1000, 0, 0, 1, {{FLAG, 0, 0, 0}, start(4, 27)}},    // h = q30
      {39, 300, 1000, 9, 0, 1, {{FLAG, 0, 0, 0}, start(4, 27)}},
      {20, 300, 1000, 10, 0, 1, {{FLAG, 0, 0, 0}, start(4, 26)}},
      {20, 300, 1000, 19, 0, 0x101, {{FLAG, 0, 0, 0}, start(4, 26)}},
      {20, 300, 1000, 20, 0, 1, {{FLAG, 0, 0, 0}, start(4, 25)}},
      {20, 300, 1000, 129, 0, 1, {{FLAG, 0, 0, 0}, start(4, 25)}},  // d = 29
      {20, 300, 1000, 130, 0, 1, {}},                               // d = 30
      {20, 0xFFFB, 100, 0, 0, 1, {{FLAG, 0, 0, 0}, start(4, 27)}},  // negative hit points
      {20, 9, 33, 5, 0, 1, {{FLAG, 0, 0, 0}, start(4, 27)}},        // q30 = 9
      {20, 301, 1000, 9, 0, 1, {{FLAG, 0, 0, 0}, start(4, 26)}},    // the 50 % rule
      {20, 10, 33, 5, 0, 1, {{FLAG, 0, 0, 0}, start(4, 27)}},       // q50 = 16
      {20, 500, 1000, 5, 0, 1, {{FLAG, 0, 0, 0}, start(4, 27)}},
      {20, 500, 1000, 6, 0, 1, {{FLAG, 0, 0, 0}, start(4, 26)}},
      {20, 500, 1000, 11, 0, 1, {{FLAG, 0, 0, 0}, start(4, 26)}},
      {20, 500, 1000, 12, 0, 1, {{FLAG, 0, 0, 0}, start(4, 25)}},
      {20, 500, 1000, 19, 0, 1, {{FLAG, 0, 0, 0}, start(4, 25)}},
      {20, 500, 1000, 20, 0, 1, {}},
      {20, 17, 33, 0, 0, 1, {}},                                    // above q50
      {20, 501, 1000, 0, 0, 1, {}},
      {21, 1, 1000, 0, 0, 1, {}},                                   // other kinds
      {38, 0, 1000, 0, 0, 1, {}},
      // without the game flag, by rank
      {20, 300, 1000, 0, 16, 0, {{FLAG, 0, 0, 0}, start(4, 25)}},
      {20, 300, 1000, 0, 32, 0x100, {{FLAG, 0, 0, 0}, start(4, 25)}},
      {20, 300, 1000, 0, 15, 0, {{FLAG, 0, 0, 0}, start(4, 16)}},
      {20, 300, 1000, 0, 33, 0, {{FLAG, 0, 0, 0}, start(4, 16)}},
      {20, 300, 1000, 0, 0xFF, 2, {{FLAG, 0, 0, 0}, start(4, 16)}},
      {20, 400, 1000, 0, 20, 0, {{FLAG, 0, 0, 0}, start(4, 25)}},
      {20, 400, 1000, 0, 0x90, 0, {{FLAG, 0, 0, 0}, start(4, 16)}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "kind " << r.kind << " hp " << r.hp << " max " << r.max << " seed " << r.seed
                                    << " rank " << r.rank << " flag " << r.flag);
    vitals(r.kind, r.hp, r.max, r.seed, r.rank);
    flag = r.flag;
    psp_store_u8(ACTOR + GAME_ACTOR_RECORDED_PART, 0);
    // An empty row means that no start is expected and the switch goes to index 0, the part stored
    // just above.
    EXPECT_EQ(run(LOW), r.calls.empty() ? indexed(0) : r.calls);
  }
}

TEST_F(Em20HpReactionsTest, IndexSwitch) {
  // 900 of 1000 is above both shares, so kind 39 passes the hit-point rules and reaches the switch
  // every time.
  vitals(39, 900, 1000, 0);
  for (u32 p = 0; p < 8; ++p) {
    psp_store_u8(ACTOR + GAME_ACTOR_RECORDED_PART, p);
    EXPECT_EQ(run(LOW), indexed(p)) << p;
  }
  // 8 and more: the record's reaction with that index, not the table
  psp_store_u8(ACTOR + GAME_ACTOR_RECORDED_PART, 9);
  // Records are 8 bytes apart, so 72 is record 9. Its value 2 counts as hit, which gives (4, 5),
  // whereas the unwritten record 8 below gives (4, 1).
  psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 72, 2);
  EXPECT_EQ(run(LOW), (Calls{start(4, 5)}));
  psp_store_u8(ACTOR + GAME_ACTOR_RECORDED_PART, 8);
  EXPECT_EQ(run(LOW), (Calls{start(4, 1)}));
}

TEST_F(Em20HpReactionsTest, ByRecord) {
  // A record counts as hit from 2 on, read unsigned, so 0xFF is hit as well. Only index 3 turns a
  // hit into (4, 6).
  const struct {
    u32 p, record;
    Calls calls;
  } rows[] = {{3, 2, {start(4, 6)}}, {3, 1, {start(4, 1)}}, {2, 5, {start(4, 5)}},
              {0, 2, {start(4, 5)}}, {7, 0, {start(4, 1)}}, {3, 0xFF, {start(4, 6)}}};
  for (const auto& r : rows) {
    for (const u32 entry : {u32{em::em20_index_react_default::address}, BY_RECORD}) {
      SCOPED_TRACE(testing::Message() << "p " << r.p << " record " << r.record << " entry " << std::hex << entry);
      // Sixteen records are cleared first, so that a hit left by an earlier row cannot affect this
      // one.
      for (u32 i = 0; i < 16; ++i) psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * i, 0);
      psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * r.p, r.record);
      // The byte after the one tested is set to a value that would count as hit, so reading one
      // byte too far shows up in the rows that expect no hit.
      psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * r.p + 1, 9);
      // The default entry takes the index from the low byte of a1 and must replace the leftover
      // v0. The other entry takes v0 as it is, so each gets its index in its own register.
      reg(R_A1) = entry == BY_RECORD ? r.p : 0xFFFFFF00 | r.p;
      reg(R_V0) = entry == BY_RECORD ? r.p : 0xDEAD;
      EXPECT_EQ(run(entry), r.calls);
    }
  }
}

TEST_F(Em20HpReactionsTest, FixedIndexedReactions) {
  EXPECT_EQ(run(em::em20_index_react_4_0::address), (Calls{start(4, 0)}));
  EXPECT_EQ(run(em::em20_index_react_4_3::address), (Calls{start(4, 3)}));
  EXPECT_EQ(run(em::em20_index_react_4_2_entry::address), (Calls{start(4, 2)}));
  // em20_index_react_4_2 expects the actor's table in t9 already, whereas the entry before it
  // loads the table itself.
  reg(R_T9) = VTABLE;
  EXPECT_EQ(run(em::em20_index_react_4_2::address), (Calls{start(4, 2)}));
}

TEST_F(Em20HpReactionsTest, Index4_20) {
  const struct {
    u32 kind, on, record;
    u32 sub;
  } rows[] = {{20, 1, 2, 20}, {39, 0xFF, 7, 20}, {21, 1, 2, 2}, {20, 0, 2, 2}, {20, 1, 1, 2}, {6, 0, 0, 2}};
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "kind " << r.kind << " on " << r.on << " record " << r.record);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 77);  // the routine reads the kind from v1
    psp_store_u8(ACTOR + EM20_MONSTER_REACT_SWITCH, r.on);
    psp_store_u8(ACTOR + GAME_ACTOR_BYTE_1458, r.record);
    reg(R_V1) = r.kind;
    // With t9 cleared, the fallback finds the start routine only if this reaction loads the
    // actor's table before it jumps on.
    reg(R_T9) = 0;
    EXPECT_EQ(run(em::em20_index_react_4_20::address), (Calls{start(4, r.sub)}));
  }
}

TEST_F(Em20HpReactionsTest, Index4_0B) {
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  // Airborne, the routine starts nothing and leaves the action-over flag at 1, but it still goes
  // through the frame tail.
  EXPECT_EQ(run(em::em20_index_react_4_0_b::address), Calls{});
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u);
  // Any ground value other than 2 lets the start through, and only then is the flag cleared.
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 1);
  EXPECT_EQ(run(em::em20_index_react_4_0_b::address), (Calls{start(4, 0)}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 0u);
}

}  // namespace
