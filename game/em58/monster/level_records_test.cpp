// Levels A and B: the difference test, the record stores (with the report countdown) and loads
// (with the GameState's copy of level B) at each of their entries, the merge with a record (the
// raises, the area check and the new action), the destructor and the empty method.
#include "game/em58/monster/em58_handler_test_fixture.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em58/globals.h"

namespace {

namespace em = game::em58;
using namespace em58_test;

constexpr u32 RECORD = 0x08C40000;
constexpr u32 GAME_STATE = 0x08C80000;
constexpr u32 AREA_MANAGER = 0x08C90000;

class LevelRecordsTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
  }
  u32 bases = 0;
  u32 deletes = 0;
};

TEST_F(LevelRecordsTest, LevelADiffers) {
  psp_store_u8(MONSTER + EM58_MONSTER_STATE, 3);
  for (auto [a1, v0] : {std::pair<u32, u32>{3, 0}, {0x103, 0}, {4, 1}, {0, 1}}) {
    run(em::em58_level_a_differs::address, a1);
    EXPECT_EQ(reg(R_V0), v0) << a1;
  }
}

TEST_F(LevelRecordsTest, StoresAtEveryEntry) {
  for (u32 f : {u32{em::psp_func_09D21970::address}, u32{em::psp_func_09D21990::address},
                u32{em::em58_record_store::address}, u32{em::psp_func_09D219D0::address}}) {
    SCOPED_TRACE(f);
    psp_store_u8(MONSTER + EM58_MONSTER_STATE, 200);
    psp_store_u8(MONSTER + EM58_MONSTER_EVENT_TALLY, 0xFE);
    psp_store_u16(MONSTER + EM58_MONSTER_SYNC_COUNTDOWN, 3);
    psp_store_u32(RECORD + 28, 0);
    run(f, RECORD);
    EXPECT_EQ(psp_load_u8(RECORD + 31), 200u);
    EXPECT_EQ(psp_load_u8(RECORD + 30), 0xFEu);
    EXPECT_EQ(psp_load_u16(MONSTER + EM58_MONSTER_SYNC_COUNTDOWN), 150u);
  }
}

TEST_F(LevelRecordsTest, LoadsAtEveryEntry) {
  for (u32 f : {u32{em::em58_record_load::address}, u32{em::psp_func_09D21A10::address},
                u32{em::psp_func_09D21A30::address}}) {
    SCOPED_TRACE(f);
    psp_store_u8(RECORD + 31, 9);
    psp_store_u8(RECORD + 30, 7);
    psp_store_u8(GAME_STATE + GAME_STATE_BYTE_911, 0);
    run(f, RECORD);
    EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_STATE), 9u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_EVENT_TALLY), 7u);
    EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_BYTE_911), 7u);
    psp_store_u8(MONSTER + EM58_MONSTER_STATE, 0);
  }
  reg(R_V0) = 5;
  run(em::em58_empty_method::address);
  EXPECT_EQ(reg(R_V0), 5u);
}

struct MergeCase {
  const char* name;
  u8 level_a, level_b;    // the monster's
  u8 record_a, record_b;  // the record's bytes +31 and +30
  u32 area_id;            // what the area lookup answers (v0)
  u16 monster_area;
  u8 want_a, want_b;
  u32 begins;             // actor_begin_action calls
};

// Levels rise to the record's (A unsigned, B signed); a slot naming another area drops A to 0.
const MergeCase MERGE_CASES[] = {
    {"raises both", 1, 2, 4, 5, 7, 7, 4, 5, 0},
    {"keeps higher A", 5, 0, 3, 0, 7, 7, 5, 0, 0},
    {"A compares unsigned", 0x7F, 0, 0x80, 0, 7, 7, 0x80, 0, 0},
    {"B compares signed", 0, 0, 0, 0xFF, 7, 7, 0, 0, 0},
    {"B rises from -2 to -1", 0, 0xFE, 0, 0xFF, 7, 7, 0, 0xFF, 0},
    {"another area", 6, 1, 2, 1, 8, 7, 0, 1, 1},
    {"only the low halfword of the id counts", 6, 1, 2, 1, 0x30007, 7, 6, 1, 0},
    {"an id with bit 15 never matches", 6, 1, 2, 1, 0xFFFF, 0xFFFF, 0, 1, 1},
};

class RecordMergeTest : public LevelRecordsTest {
 protected:
  void SetUp() override {
    LevelRecordsTest::SetUp();
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    fake_fn(game::eboot::game_state_byte_438032_get::address, [this] {
      EXPECT_EQ(reg(R_A0), AREA_MANAGER);
      slot = reg(R_A1);
      reg(R_V0) = area_id;
    });
    logged(game::game_task::actor_begin_action::address, "begin", [this] {
      // The drop of level A comes before the new action.
      EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_STATE), 0u);
    });
  }
  u32 area_id = 0;
  u32 slot = 0xFFFFFFFF;
};

TEST_F(RecordMergeTest, RaisesLevelsAndChecksTheArea) {
  for (const MergeCase& c : MERGE_CASES) {
    SCOPED_TRACE(c.name);
    log.clear();
    psp_store_u8(MONSTER + EM58_MONSTER_STATE, c.level_a);
    psp_store_u8(MONSTER + EM58_MONSTER_EVENT_TALLY, c.level_b);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, c.monster_area);
    psp_store_u8(RECORD + 31, c.record_a);
    psp_store_u8(RECORD + 30, c.record_b);
    psp_store_u8(RECORD + 60, 0xA3);  // only the low nibble is the slot
    psp_store_u8(GAME_STATE + GAME_STATE_BYTE_911, 0x55);
    area_id = c.area_id;
    run(em::em58_record_merge::address, RECORD);
    EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_STATE), c.want_a);
    EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_EVENT_TALLY), c.want_b);
    EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_BYTE_911), c.want_b);  // published even when kept
    EXPECT_EQ(slot, 3u);
    EXPECT_EQ(log.size(), c.begins);
    EXPECT_EQ(psp_load_u8(RECORD + 31), c.record_a);  // the record is only read
    EXPECT_EQ(psp_load_u8(RECORD + 30), c.record_b);
  }
}

struct DestroyCase {
  u32 object, flags;
  u32 bases, deletes;
};

// The delete runs only for a low halfword above 0 taken as signed; a null object touches nothing.
const DestroyCase DESTROY_CASES[] = {
    {MONSTER, 1, 1, 1}, {MONSTER, 0x7FFF, 1, 1}, {MONSTER, 0, 1, 0},   {MONSTER, 0x8000, 1, 0},
    {MONSTER, 0xFFFF, 1, 0}, {MONSTER, 0x10000, 1, 0}, {0, 1, 0, 0},
};

TEST_F(LevelRecordsTest, DestroyRestoresTheClassTableAndDeletesOnFlag) {
  fake_fn(game::game_task::actor_base_destructor::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER), EM58_ACTOR_VTABLE);
    ++bases;
  });
  fake_fn(game::eboot::object_delete_noop::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    ++deletes;
  });
  for (const DestroyCase& c : DESTROY_CASES) {
    SCOPED_TRACE(c.flags);
    SCOPED_TRACE(c.object);
    bases = deletes = 0;
    psp_store_u32(MONSTER, 0x0BADBAD0);
    reg(R_A0) = c.object;
    reg(R_A1) = c.flags;
    call(em::em58_actor_destroy::address);
    EXPECT_EQ(reg(R_V0), c.object);
    EXPECT_EQ(bases, c.bases);
    EXPECT_EQ(deletes, c.deletes);
    EXPECT_EQ(psp_load_u32(MONSTER), c.object != 0 ? EM58_ACTOR_VTABLE : 0x0BADBAD0u);
  }
}

}  // namespace
