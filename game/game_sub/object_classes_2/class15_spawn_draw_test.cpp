// The class-0x15 object: its spawner, the draw of one record and the queueing of its slots.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Each test lays out guest memory by raw byte offset, puts fakes in place of the called functions
// to check their register arguments, then loads the argument registers and runs the function by
// its address. What the function did is read back from guest memory or from values the fakes
// captured.
constexpr u32 OBJECT = 0x08D00000, OLD_TAIL = 0x08D02000, ENTITY = 0x08D10000, MODEL = 0x08D20000,
              DRAW_RECORD = 0x08D21000, RENDER = 0x08D33000, SLOT = 0x08D40000, GAME_STATE = 0x08D30000;

f32 fl(u32 at) { return psp_load_float(at); }

class Class15Test : public ManagedObjectsTest {
 protected:
  // The base set-up runs first. The draw test later expects RENDER, stored here, as the first
  // argument of draw_list_insert.
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x089CBFFC, RENDER);
    psp_store_u32(0x089CC438, GAME_STATE);
  }
};

// The first three cases each stop the spawner at a different early exit, so nothing may be
// initialised or linked. The last two link the object to an empty list and to an old tail.
TEST_F(Class15Test, SpawnMakesAnObjectOfTheEntityAtTheTail) {
  struct Case {
    const char* what;
    u32 entity;
    u32 matches;
    u32 object;
    u32 tail;
  };
  const Case cases[] = {
      {"no entity", 0, 1, OBJECT, 0},
      {"another area", ENTITY, 0x100, OBJECT, 0},  // only the low byte counts
      {"no room", ENTITY, 1, 0, 0},
      {"empty list", ENTITY, 1, OBJECT, 0},
      {"after the old tail", ENTITY, 1, OBJECT, OLD_TAIL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 k = 0; k < 0x40; k += 4) psp_store_u32(OBJECT + 4 * k, 0xEEEEEEEE);
    // Tail and count are set again for each case because a successful spawn changes both.
    psp_store_u32(MANAGER + 0x19030, c.tail);
    psp_store_u32(MANAGER + 0x19034, 3);
    // The high byte is there to be dropped: the object keeps one byte, so 0x1202 must arrive as
    // 0x02.
    psp_store_u16(ENTITY + 486, 0x1202);
    // A null entity must leave before this call; otherwise the argument check fails.
    fake_fn(eb::actor_id666_matches_record::address, [&] {
      EXPECT_EQ(reg(R_A0), ENTITY);
      reg(R_V0) = c.matches;
    });
    fake_fn(gs::new_managed_class15::address, [&] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      reg(R_V0) = c.object;
    });
    u32 inits = 0;
    fake_fn(gs::managed_object_init::address, [&] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      ++inits;
    });
    reg(R_A0) = c.entity;
    // The variant is stored as a byte too, so 0x302 becomes 2.
    reg(R_A1) = 0x302;
    run(gs::managed_object_spawn_class_b::address);
    const bool made = c.entity != 0 && c.matches == 1 && c.object != 0;
    EXPECT_EQ(inits, made ? 1u : 0u);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), made ? 4u : 3u);
    if (!made) continue;
    EXPECT_EQ(psp_load_u32(OBJECT + 12), ENTITY);
    EXPECT_EQ(psp_load_u8(OBJECT + 64), 0x02u);
    EXPECT_EQ(psp_load_u8(OBJECT + 36), 0x02u);
    // The new object points back to the former tail and has no next; an old tail must point
    // forward to it.
    EXPECT_EQ(psp_load_u32(OBJECT + 4), c.tail);
    EXPECT_EQ(psp_load_u32(OBJECT + 8), 0u);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), OBJECT);
    if (c.tail != 0) {
      EXPECT_EQ(psp_load_u32(c.tail + 8), OBJECT);
    }
  }
}

TEST_F(Class15Test, DrawQueuesOnlyWhileTheHandlerIsTheDrawingOne) {
  // The handler is a three-word record, and equal words in both places make the object count as
  // drawing.
  for (u32 i = 0; i < 3; ++i) {
    psp_store_u32(CLASS15_STATE_DRAW + 4 * i, 0x100 + i);
    psp_store_u32(OBJECT + 76 + 4 * i, 0x100 + i);
  }
  // A record's slot pointer is its first word, and records are 80 bytes apart: 96, 176, 256. The
  // third is null and must be skipped.
  psp_store_u32(OBJECT + 96, SLOT);
  psp_store_u32(OBJECT + 176, SLOT + 96);
  psp_store_u32(OBJECT + 256, 0);
  psp_store_u32(OBJECT + 336, SLOT + 144);  // past the three records
  // Flags 3 leave the hidden bit, 4, clear, so these slots may be queued.
  psp_store_u32(SLOT + 4, 3);
  psp_store_u32(SLOT + 96 + 4, 3);
  psp_store_u32(SLOT + 144 + 4, 3);
  fake_fn(eb::member_pointer_differs::address, [] {
    const u32 a = guest_regs.r[R_A0], b = guest_regs.r[R_A1];
    EXPECT_EQ(a, OBJECT + 76);
    EXPECT_EQ(b, CLASS15_STATE_DRAW);
    u32 d = 0;
    for (u32 i = 0; i < 12; i += 4) d |= psp_load_u32(a + i) != psp_load_u32(b + i) ? 1 : 0;
    guest_regs.r[R_V0] = d;
  });
  std::vector<u32> queued;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER);
    EXPECT_EQ(reg(R_A1), 7u);
    EXPECT_EQ(reg(R_A3), reg(R_A2) + 16);
    EXPECT_EQ(reg(R_T0), 0u);
    queued.push_back(reg(R_A2));
  });
  reg(R_A0) = OBJECT;
  run(gs::class15_draw::address);
  // Slots are queued in record order.
  EXPECT_EQ(queued, (std::vector<u32>{SLOT, SLOT + 96}));
  queued.clear();
  psp_store_u32(SLOT + 4, 7);  // hidden
  reg(R_A0) = OBJECT;
  run(gs::class15_draw::address);
  EXPECT_EQ(queued, (std::vector<u32>{SLOT + 96}));
  queued.clear();
  // Only the last word differs, and only in its top bit, so a comparison that stopped early or
  // masked that bit would still draw.
  psp_store_u32(OBJECT + 84, 0x80000000u ^ 0x102);  // one bit off
  reg(R_A0) = OBJECT;
  run(gs::class15_draw::address);
  EXPECT_TRUE(queued.empty());
}

TEST_F(Class15Test, SlotDrawTurnsScalesAndPlacesTheRecordsMesh) {
  struct Case {
    u32 variant, mesh, r, g, b;
  };
  // Variant 3 shows that a value other than 0 and 2 takes mesh 41 without a tint.
  const Case cases[] = {{0, 43, 255, 255, 255}, {1, 41, 255, 255, 255}, {2, 41, 208, 142, 101}, {3, 41, 255, 255, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, DRAW_RECORD);
    psp_store_u8(OBJECT + 36, c.variant);
    // Index 2 selects the record at 96 + 2 x 80 = 256, so a draw that ignored the index would read
    // other data.
    psp_store_u8(SLOT + 32, 2);
    const u32 rec = OBJECT + 96 + 160;
    psp_store_float(rec + 16, 10.0f);
    psp_store_float(rec + 20, 20.0f);
    psp_store_float(rec + 24, 30.0f);
    psp_store_u32(rec + 48, 0);
    psp_store_u32(rec + 52, 0);
    psp_store_u32(rec + 56, 16384);  // a quarter turn about z
    // The scale applies to the three axes only; the position must stay 10, 20, 30, not double.
    psp_store_float(rec + 64, 2.0f);
    std::vector<u32> colour;
    fake_fn(eb::model_part_color2_set::address, [&] {
      EXPECT_EQ(reg(R_A0), MODEL);
      colour = {reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)};
    });
    // The matrix lies in the function's stack frame, so it is copied while the fake runs.
    std::vector<f32> m;
    fake_fn(eb::world_matrix_scaled_load::address, [&] {
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      for (u32 i = 0; i < 16; ++i) m.push_back(fl(reg(R_A0) + 4 * i));
    });
    u32 mesh = 0;
    fake_fn(eb::model_draw::address, [&] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), DRAW_RECORD);
      mesh = reg(R_A3);
    });
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOT;
    run(gs::class15_slot_draw::address);
    EXPECT_EQ(colour, (std::vector<u32>{c.mesh, c.r, c.g, c.b}));
    EXPECT_EQ(mesh, c.mesh);
    ASSERT_EQ(m.size(), 16u);
    // x axis (cz, sz, 0) x 2 = (0, 2, 0); y axis (-sz, cz, 0) x 2 = (-2, 0, 0); z axis (0, 0, 2).
    const f32 want[16] = {0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 2, 0, 10, 20, 30, 1};
    // The tolerance covers rounding in the sines and cosines, which need not give an exact 0 or 1.
    for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(m[i], want[i], 1e-5) << i;
  }
}

// Quarter turns about two axes do not commute: turning about y before x would give the x axis (0,
// -1, 0) instead of (0, 0, 1).
TEST_F(Class15Test, SlotDrawRotationOrderIsZAfterYAfterX) {
  psp_store_u32(OBJECT + 44, MODEL);
  psp_store_u8(SLOT + 32, 0);
  const u32 rec = OBJECT + 96;
  psp_store_u32(rec + 48, 16384);        // x: a quarter turn
  // As a signed word this is -16384, and -16384 / 65536 is minus a quarter of a turn.
  psp_store_u32(rec + 52, 0xFFFFC000u);  // y: minus a quarter turn (signed)
  psp_store_u32(rec + 56, 0);
  psp_store_float(rec + 64, 1.0f);
  fake_fn(eb::model_part_color2_set::address, [] {});
  fake_fn(eb::model_draw::address, [] {});
  std::vector<f32> m;
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    // Only the three axis rows are taken, because this test sets no position for the fourth.
    for (u32 i = 0; i < 12; ++i) m.push_back(fl(reg(R_A0) + 4 * i));
  });
  reg(R_A0) = OBJECT;
  reg(R_A1) = SLOT;
  run(gs::class15_slot_draw::address);
  // sx = 1, cx = 0, sy = -1, cy = 0, sz = 0, cz = 1: x axis (0, 0, 1); y axis (-1, 0, 0); z axis
  // (0, -1, 0).
  const f32 want[12] = {0, 0, 1, 0, -1, 0, 0, 0, 0, -1, 0, 0};
  ASSERT_EQ(m.size(), 12u);
  for (u32 i = 0; i < 12; ++i) EXPECT_NEAR(m[i], want[i], 1e-5) << i;
}

}  // namespace
