// The tile field: its initialiser and start state, the running state's follow point and frame
// counter, the queueing layer by placement flag and the destructor.
#include <gtest/gtest.h>

#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"
#include "game/game_sub/object_classes_4/tile_field.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Takes a tile field record through init, start, running, queueing and destruction. The record is
// filled with a pattern beforehand, so a test can tell a field that was written from one that was
// left alone. State handlers are seeded by each test that needs them, and the handler word in the
// record shows which one was installed. The player lookup and the record's start slot are fakes
// that check what they are called with.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 PLACEMENT = 0x08D10000;
constexpr u32 LEAF_TABLE = 0x08D30000;
constexpr u32 SLOT_24_FN = 0x08D40000;
constexpr u32 PLAYER_MANAGER = 0x08D50000;
constexpr u32 GAME_STATE = 0x08D60000;
constexpr u32 PLAYER = 0x08D70000;
constexpr u32 OLD_HANDLER = 0x0A000000;

class TileFieldTest : public AreaLeafTest {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    for (u32 a = RECORD; a < RECORD + 100; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    set_handler(OLD_HANDLER);
    // The record's vtable leads to a table of the test's own, whose start slot holds the fake that
    // tile_field_start is expected to call.
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, LEAF_TABLE);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, PLACEMENT);
    psp_store_u32(LEAF_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24_FN);
  }
  static void set_handler(u32 seed) {
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, seed + i);
  }
  static u32 handler() { return psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER); }
};

TEST_F(TileFieldTest, InitAndStartLeadToTheRunningState) {
  // The two passes swap which state has a handler. With seed 0 the init leaves OLD_HANDLER in
  // place and the start installs 0x0C000000; with 0x0B000000 the init installs that value and the
  // start, whose next state has 0, leaves it there.
  for (u32 seed : {0u, 0x0B000000u}) {
    SCOPED_TRACE(seed);
    put_handler(TILE_FIELD_START_STATE, seed);
    put_handler(TILE_FIELD_RUN_STATE, seed == 0 ? 0x0C000000 : 0);
    set_handler(OLD_HANDLER);
    reg(R_A0) = RECORD;
    // This differs from the fixture's placement, so the check below sees the init's own store.
    reg(R_A1) = PLACEMENT + 0x40;
    run(gs::tile_field_init::address);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 3u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_NEXT), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_DEPTH), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_PLACEMENT), PLACEMENT + 0x40);
    EXPECT_EQ(handler(), seed == 0 ? OLD_HANDLER : seed);

    const u32 installed = handler();
    u32 slot_calls = 0;
    // The slot must run after the counter and follow point are cleared but before the running
    // state's handler goes in; the checks inside hold the start to that order.
    fake_fn(SLOT_24_FN, [&] {
      EXPECT_EQ(reg(R_A0), RECORD);
      for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(psp_load_u32(RECORD + AREA_TILE_FIELD_FOLLOW + i), 0u);
      EXPECT_EQ(psp_load_u16(RECORD + AREA_TILE_FIELD_FRAMES), 0u);
      EXPECT_EQ(handler(), installed);
      ++slot_calls;
    });
    reg(R_A0) = RECORD;
    run(gs::tile_field_start::address);
    EXPECT_EQ(slot_calls, 1u);
    EXPECT_EQ(handler(), seed == 0 ? 0x0C000000u : installed);
    // The counter is a halfword, so the upper half of its word keeps the fill pattern.
    EXPECT_EQ(psp_load_u16(RECORD + AREA_TILE_FIELD_FRAMES + 2), 0x7777u);
  }
}

TEST_F(TileFieldTest, RunFollowsTheLocalPlayerAndCountsFrames) {
  psp_store_u32(PLAYER_MANAGER_PTR, PLAYER_MANAGER);
  psp_store_u32(GAME_STATE_PTR, GAME_STATE);
  psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 4);
  psp_store_float(PLAYER + GAME_ACTOR_POSITION, 123.5f);
  // This height must not show up in the follow point, whose y is written as 0.
  psp_store_float(PLAYER + GAME_ACTOR_POSITION + 4, 77.0f);
  psp_store_float(PLAYER + GAME_ACTOR_POSITION_Z, -9.25f);
  fake_fn(eb::player_table_get::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], PLAYER_MANAGER);
    EXPECT_EQ(guest_regs.r[R_A1], 4u);
    guest_regs.r[R_V0] = PLAYER;
  });
  // 0xFFFF covers the wrap of the 16-bit counter back to 0.
  for (u32 frames : {0u, 41u, 0xFFFFu}) {
    SCOPED_TRACE(frames);
    psp_store_u16(RECORD + AREA_TILE_FIELD_FRAMES, frames);
    reg(R_A0) = RECORD;
    run(gs::tile_field_run::address);
    EXPECT_EQ(psp_load_float(RECORD + AREA_TILE_FIELD_FOLLOW), 123.5f);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_TILE_FIELD_FOLLOW + 4), 0u);
    EXPECT_EQ(psp_load_float(RECORD + AREA_TILE_FIELD_FOLLOW + 8), -9.25f);
    // The running state writes three words; the fourth, at offset 76 = 0x4C, still has its fill
    // value.
    EXPECT_EQ(psp_load_u32(RECORD + AREA_TILE_FIELD_FOLLOW + 12), 0x7777004Cu);
    EXPECT_EQ(psp_load_u16(RECORD + AREA_TILE_FIELD_FRAMES), (frames + 1) & 0xFFFF);
    EXPECT_EQ(psp_load_u16(RECORD + AREA_TILE_FIELD_FRAMES + 2), 0x7777u);
  }
}

TEST_F(TileFieldTest, QueuesInLayer4Or5ByFlagWhileRunning) {
  put_handler(TILE_FIELD_RUNNING_STATE, 0x0F000000);
  fake_queue(RECORD, TILE_FIELD_RUNNING_STATE);
  struct Case {
    u32 flags, seed, layer;
  };
  // Bit 0 alone picks the layer: 0xFF gives 4 and 0xFFFE gives 5. Layer 0 here means that no entry
  // is expected, because the record's handler words are not those of the running state, even when
  // they are off by just 2 as with 0x0F000002.
  const Case cases[] = {{0x01, 0x0F000000, 4}, {0xFF, 0x0F000000, 4}, {0x00, 0x0F000000, 5}, {0xFFFE, 0x0F000000, 5},
                        {0x01, 0x0F000002, 0}, {0x00, OLD_HANDLER, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flags << " " << c.seed);
    psp_store_u16(PLACEMENT + AREA_TILE_FIELD_PLACEMENT_FLAGS, c.flags);
    set_handler(c.seed);
    EXPECT_EQ(queue(gs::tile_field_queue_draw::address, RECORD),
              (c.layer != 0 ? std::vector<Queued>{{c.layer, RECORD + 64, 1}} : std::vector<Queued>{}));
  }
  reg(R_A0) = RECORD;
  run(gs::tile_field_destruct::address);
  EXPECT_EQ(reg(R_V0), RECORD);
  EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
  // A null record is accepted, and the 0 comes back in v0.
  reg(R_A0) = 0;
  run(gs::tile_field_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
