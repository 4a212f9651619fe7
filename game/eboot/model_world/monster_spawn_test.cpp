// A monster's set-up from its placement record, with the sized kinds' growth, the row byte,
// the record's own position and the random spawn points of the area.
#include "game/eboot/model_world/quest_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace quest_test;

constexpr u32 RECORD = 0x08DF6000;
constexpr u32 VTABLE = 0x08DF7000;
constexpr u32 PLACED_FN = 0x08DF8000;
constexpr u32 MANAGER = 0x08DF9000;

class MonsterSpawnTest : public QuestTest {
 protected:
  void SetUp() override {
    QuestTest::SetUp();
    fake_fn(eb::placement_find_for_actor::address, [this] { reg(R_V0) = record_found; });
    fake_fn(eb::id_in_listed_set_b::address, [this] { reg(R_V0) = reg(R_A1) == 11 ? 1 : 0; });
    fake_fn(eb::id_list_first_byte::address, [this] { reg(R_V0) = 0x103; });
    psp_store_u16(0x089A7EB0 + 6, 130);  // the limit of size-table index 3
    fake_fn(gt::actor_size_class_lookup::address, [this] { reg(R_V0) = 0x10000 + psp_load_u16(reg(R_A0) + 628); });
    record_into(eb::monster_row_byte_adjust::address, rows, 0x177);
    record_into(PLACED_FN, placed);
    record_into(gt::actor_apply_size_percent::address, sized);
    psp_store_u32(actor(0), VTABLE);
    psp_store_u32(VTABLE + 244, PLACED_FN);
    psp_store_u16(RECORD + PLACEMENT_RECORD_STATE, 4);
    psp_store_u8(RECORD + PLACEMENT_RECORD_LEFT, 0xFE);
    psp_store_u16(RECORD + PLACEMENT_RECORD_AREA, 0x33);
    psp_store_u32(RECORD + 28, 0x1234);
    psp_store_float(RECORD + 32, 1.5f);
    psp_store_float(RECORD + 36, 2.5f);
    psp_store_float(RECORD + 40, 3.5f);
    set_actor(0, 11, 0, 0, 0x21);
    psp_store_u16(actor(0) + 628, 120);
    psp_store_u16(actor(0) + GAME_ACTOR_HIT_POINTS, 0x4567);
    psp_store_u8(actor(0) + 1212, 0xF0);
    psp_store_u32(0x09A4F060, MANAGER);
  }
  u32 spawn() { return run(eb::monster_spawn_from_placement::address, CONTEXT, actor(0)); }
  u32 record_found = RECORD;
  Calls rows, placed, sized;
};

TEST_F(MonsterSpawnTest, FromTheRecordsOwnPosition) {
  EXPECT_EQ(spawn(), 0xFFFFFFFEu);  // the record's count, signed
  EXPECT_EQ(psp_load_u16(RECORD + PLACEMENT_RECORD_STATE), 2u);
  EXPECT_EQ(psp_load_u16(actor(0) + 628), 125u);  // grown by 5, within the limit 130
  EXPECT_EQ(psp_load_u16(actor(0) + 1524), 125u);
  EXPECT_EQ(rows, (std::vector<Call>{{CONTEXT, 0xFFFFFFF0, 1, rows[0].a3}}));
  EXPECT_EQ(psp_load_u8(actor(0) + 1212), 0x77u);
  EXPECT_EQ(psp_load_u16(RECORD + PLACEMENT_RECORD_HP), 0x4567u);
  EXPECT_EQ(psp_load_u32(actor(0) + 500), 0x1234u);
  EXPECT_EQ(psp_load_float(actor(0) + 520), 3.5f);
  EXPECT_EQ(psp_load_u16(actor(0) + GAME_ACTOR_AREA), 0x33u);
  EXPECT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].a0, actor(0));
  EXPECT_EQ(sized.size(), 1u);
  // Past the limit it ends at the limit; with flag 0x8000 the row byte stays.
  psp_store_u32(CONTEXT + QUEST_CONTEXT_FLAGS, 0x8000);
  psp_store_u16(actor(0) + 628, 128);
  spawn();
  EXPECT_EQ(psp_load_u16(actor(0) + 628), 130u);
  EXPECT_EQ(rows.size(), 1u);
  // A kind outside the set keeps its size.
  set_actor(0, 12, 0, 0, 0x21);
  spawn();
  EXPECT_EQ(psp_load_u16(actor(0) + 628), 130u);
  EXPECT_EQ(sized.size(), 3u);
}

TEST_F(MonsterSpawnTest, NoLiveRecord) {
  record_found = 0;
  EXPECT_EQ(spawn(), 0u);
  record_found = RECORD;
  psp_store_u16(RECORD + PLACEMENT_RECORD_STATE, 9);
  EXPECT_EQ(spawn(), 0u);
  EXPECT_EQ(psp_load_u16(RECORD + PLACEMENT_RECORD_STATE), 9u);
  EXPECT_EQ(psp_load_u16(actor(0) + 628), 120u);
  EXPECT_TRUE(placed.empty());
}

TEST_F(MonsterSpawnTest, RandomSpawnPoints) {
  constexpr u32 POINTS = 0x400;
  psp_store_u8(RECORD + 11, 1);
  psp_store_u32(QUEST_DATA_AREA + 32, 0x300);
  // Entries: area 0x20 (no match), area 0x50 remapped to 0x21 by its counterpart, end.
  psp_store_u16(QUEST_DATA_AREA + 0x300, 0x20);
  psp_store_u16(QUEST_DATA_AREA + 0x300 + 2, 1);
  psp_store_u16(QUEST_DATA_AREA + 0x308, 0x50);
  psp_store_u16(QUEST_DATA_AREA + 0x308 + 2, 3);
  psp_store_u32(QUEST_DATA_AREA + 0x308 + 4, POINTS);
  psp_store_u16(QUEST_DATA_AREA + 0x310, 0xFFFF);
  for (u32 id = 0; id < 0x60; ++id) {
    psp_store_u16(0x09CE5008 + 2 * id, 0);
    psp_store_u16(0x09CE5220 + 2 * id, 0xFFFF);
  }
  psp_store_u16(0x09CE5220 + 2 * 0x50, 0x21);
  psp_store_u32(MANAGER + 644, 2);
  psp_store_u16(MAP_VARIANT_TABLE + 4, 0);  // a variant: ids whose variant byte is 1 stay
  for (u32 k = 0; k < 3; ++k) {
    psp_store_u32(QUEST_DATA_AREA + POINTS + 16 * k, 0x700 + k);
    psp_store_float(QUEST_DATA_AREA + POINTS + 16 * k + 4, 10.0f * k);
  }
  fake_fn(eb::random16::address, [this] { reg(R_V0) = 0x10005; });  // low 16 bits 5: point 5 mod 3
  spawn();
  EXPECT_EQ(psp_load_u32(actor(0) + 500), 0x702u);
  EXPECT_EQ(psp_load_float(actor(0) + 512), 20.0f);
  EXPECT_EQ(psp_load_u16(actor(0) + GAME_ACTOR_AREA), 0x33u);  // the record's area afterwards
  // An id whose variant matches keeps its own id: no entry matches, the record's own position.
  psp_store_u16(0x09CE5008 + 2 * 0x50, 1);
  set_actor(0, 11, 0, 0, 0x21);
  EXPECT_EQ(run(eb::actor_place_at_random_spawn_point::address, CONTEXT, actor(0)), 0u);
  spawn();
  EXPECT_EQ(psp_load_u32(actor(0) + 500), 0x1234u);
}

}  // namespace
