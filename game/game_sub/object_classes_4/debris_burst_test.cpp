// The debris burst: spawner, the pieces' set-up and draws, the flight with gravity, bounces and
// its two ends, the draw request, the per-piece draw, release and destructor.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Drives the burst's routines one at a time on hand-built guest memory, with the calls into the
// object manager, collision and model code mostly replaced by fakes that check their arguments.
// The fixture points the globals at fixed blocks, feeds random numbers from a queue and lets a
// test choose the floor height. State changes are seen through marker values placed in the handler
// cells. Fields are addressed by plain numeric offsets, so a changed record layout shows up here
// as failing expectations.
constexpr u32 OBJECT = 0x08D00000, SLOTS = 0x08D80000, POINT = 0x08D40000, CAMERA = 0x08CA0000, GE = 0x08CB0000;
constexpr u32 RENDER = 0x08CC0000, COLLISION = 0x08C60000;
constexpr f32 THOUSANDTH = std::bit_cast<f32>(0x3A83126Fu);

// The pieces start 96 bytes into the object and take 64 bytes each, so piece 3 lies at +288.
u32 piece(u32 i) { return OBJECT + 96 + 64 * i; }
u32 slot(u32 i) { return SLOTS + 48 * i; }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
// The hidden flag is bit value 4 in the slot's second word: flags of 3 are visible and 7 are
// hidden.
bool hidden(u32 i) { return (psp_load_u32(slot(i) + 4) & 4) != 0; }

// Sets up the globals, handler markers and fakes that the tests have in common; a test adds its
// own pieces and slots.
class DebrisBurstTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, 0x08B00000);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CC000, GE);
    psp_store_u32(0x089CBFFC, RENDER);
    psp_store_u32(0x09D1A060, COLLISION);
    psp_store_u32(OBJECT + 72, 1);
    // Three handler cells, 16 bytes apart, each hold the low half of their own address. An
    // object's state word then tells which was installed: 0x84A8 for flight, 0x84B8 for time up,
    // 0x84C8 for all pieces down.
    for (u32 h = 0x09CF84A8; h <= 0x09CF84C8; h += 16) put_handler(h, h & 0xFFFF);
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08B00000u);
      EXPECT_EQ(reg(R_A1), 1u);
      ++draws;
      // An empty queue gives 0 instead of failing, so a test lists only the rolls it cares about
      // and checks the number of draws through the counter.
      reg(R_V0) = r16.empty() ? 0 : r16.front();
      if (!r16.empty()) r16.pop_front();
    });
    fake_fn(gs::collision_floor_height_below::address, [this] {
      EXPECT_EQ(reg(R_A0), COLLISION);
      // The height is read at the time of the call, so a test can move the floor between frames.
      guest_regs.f[0] = floor;
    });
  }
  // Gives the first n pieces a slot and the rest none. All ten slots start visible, so a hidden
  // one must have been hidden by the code under test.
  void pieces(u32 n) {
    for (u32 i = 0; i < 10; ++i) {
      psp_store_u32(piece(i), i < n ? slot(i) : 0);
      psp_store_u32(slot(i) + 4, 3);
    }
  }
  void run_frame() {
    reg(R_A0) = OBJECT;
    run(gs::debris_burst_run::address);
  }
  std::deque<u32> r16;
  u32 draws = 0;
  // Far below any piece, so nothing lands until a test raises it.
  f32 floor = -1000.0f;
};

TEST_F(DebrisBurstTest, Spawner) {
  // Captured by reference, so that the second run below can make the allocation fail.
  u32 made = OBJECT;
  fake_fn(gs::new_managed_class_nocode::address, [&made] {
    EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
    guest_regs.r[R_V0] = made;
  });
  fake_fn(gs::managed_object_init::address, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJECT); });
  for (u32 k = 0; k < 4; ++k) st(POINT + 4 * k, 1.0f + k);
  // A nonzero owner, which the spawner must clear.
  psp_store_u32(OBJECT + 12, 0x1234);
  psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, 0);
  reg(R_A0) = POINT;
  // Wider than a halfword, to show that only 0x2345 is kept.
  reg(R_A1) = 0x12345;
  guest_regs.f[12] = 2.0f;
  run(gs::spawn_debris_burst::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x2345u);
  EXPECT_EQ(ld(OBJECT + 60), 2.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), 0u);
  // The fourth word of the position is copied along with x, y and z.
  EXPECT_EQ(ld(OBJECT + 28), 4.0f);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
  // With no object made, the spawner must return 0 and skip the set-up, so the count of
  // managed_object_init calls stays at one.
  made = 0;
  reg(R_A0) = POINT;
  run(gs::spawn_debris_burst::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(gs::managed_object_init::address), 1u);
}

TEST_F(DebrisBurstTest, InitDrawsNinePerPieceWithASlot) {
  u32 n = 0;
  fake_fn(gs::managed_slots_alloc::address, [&n] {
    EXPECT_EQ(guest_regs.r[R_A1], 1u);
    EXPECT_EQ(guest_regs.r[R_A2], 0u);
    EXPECT_EQ(guest_regs.r[R_A3], 0u);
    const u32 i = n++;
    // The fourth request is refused, which leaves piece 3 without a slot in the middle of the row.
    guest_regs.r[R_V0] = i == 3 ? 0 : slot(i);
  });
  fake_fn(gs::managed_slot_set_owner::address, [] { EXPECT_EQ(guest_regs.r[R_A1], OBJECT); });
  st(OBJECT + 60, 2.0f);
  for (u32 k = 0; k < 4; ++k) st(OBJECT + 16 + 4 * k, 10.0f + k);
  psp_store_u16(OBJECT + 56, 77);
  // Piece 0: bounces 5 % 3, scale 2 (1 + 0.5) 1.5, x 2 x 40 x (1023 - 512) / 1000, y
  // 2 (100 + 70 x 0) / scale, z 2 x 40 x -0.512, three angles, spin 0xFFF - 0x7FF.
  r16 = {0x10005, 500, 1023, 0, 0, 0x1111, 0x2222, 0x3333, 0xFFFF};
  for (u32 i = 0; i < 4; ++i) r16.push_back(0);
  r16.insert(r16.end(), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  // Fills piece 0 with a pattern, so a field the set-up should write can't pass by having been
  // zero.
  for (u32 k = 0; k < 64; k += 4) psp_store_u32(piece(0) + k, 0x5A5A5A5A);
  psp_store_u32(piece(3), 0x5A5A5A5A);
  reg(R_A0) = OBJECT;
  run(gs::debris_burst_init::address);
  EXPECT_EQ(psp_load_u32(piece(0)), slot(0));
  EXPECT_EQ(psp_load_u16(piece(0) + 54), 0u);
  // Nine pieces have a slot and take nine draws each, 81 in all; piece 3 takes none.
  EXPECT_EQ(draws, 9u * 9u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  EXPECT_EQ(psp_load_u16(piece(0) + 52), 2u);
  // Written with the same order of operations as the code, because the results are compared bit
  // for bit and not within a tolerance.
  const f32 scale = 2.0f * (1.0f + 500.0f * THOUSANDTH) * 1.5f;
  EXPECT_EQ(ld(piece(0) + 48), scale);
  EXPECT_EQ(ld(piece(0) + 16), 2.0f * 40.0f * 511.0f * THOUSANDTH);
  EXPECT_EQ(ld(piece(0) + 20), 2.0f * (100.0f + 70.0f * 0.0f * THOUSANDTH) / scale);
  EXPECT_EQ(ld(piece(0) + 24), 2.0f * 40.0f * -512.0f * THOUSANDTH);
  EXPECT_EQ(psp_load_u16(piece(0) + 56), 0x1111u);
  EXPECT_EQ(psp_load_u16(piece(0) + 58), 0x2222u);
  EXPECT_EQ(psp_load_u16(piece(0) + 60), 0x3333u);
  // 0xFFFF keeps its low twelve bits, 4095, and less 2047 that is 2048, or 0x0800, the largest
  // spin.
  EXPECT_EQ(psp_load_u16(piece(0) + 62), 0x0800u);
  EXPECT_EQ(ld(piece(0) + 32), 10.0f);
  EXPECT_EQ(ld(piece(0) + 44), 13.0f);
  EXPECT_EQ(psp_load_u8(slot(0) + 32), 0u);
  // Piece 3 got no slot: all zero. Piece 5 on goes twice as fast (all draws 0 there).
  for (u32 k = 0; k < 64; k += 4) EXPECT_EQ(psp_load_u32(piece(3) + k), 0u) << k;  // its slot word too
  // A draw of 0 gives the lowest speed, -0.512 of the limit: -81.92 for piece 5 and -40.96 for
  // piece 4, on either side of the change of limit.
  EXPECT_EQ(ld(piece(5) + 16), 2.0f * 80.0f * -512.0f * THOUSANDTH);
  EXPECT_EQ(ld(piece(4) + 16), 2.0f * 40.0f * -512.0f * THOUSANDTH);
  EXPECT_EQ(psp_load_u16(piece(5) + 62), static_cast<u16>(-0x7FF));
  EXPECT_EQ(psp_load_u8(slot(9) + 32), 9u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x84A8u);
}

TEST_F(DebrisBurstTest, FlightAndBounces) {
  pieces(3);
  psp_store_u16(piece(0) + 52, 1);
  st(piece(0) + 36, 10.0f);
  st(piece(0) + 16, 1.0f);
  st(piece(0) + 20, 2.0f);
  // Close to a full turn, so adding a spin of 0x20 has to wrap to 0x10.
  psp_store_u16(piece(0) + 60, 0xFFF0);
  psp_store_u16(piece(0) + 62, 0x20);
  psp_store_u16(piece(1) + 52, 0xFFFF);  // finished
  // No bounce left: this piece falls from 5 to 4, which is below the floor at 4.5, and so finishes
  // on its first contact.
  psp_store_u16(piece(2) + 52, 0);
  st(piece(2) + 36, 5.0f);
  st(piece(2) + 20, -1.0f);
  floor = 4.5f;
  run_frame();
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72) & 0x10, 0x10u);
  // Piece 0 flies: moved, slower by gravity, spun, shown at its place.
  EXPECT_EQ(ld(piece(0) + 32), 1.0f);
  EXPECT_EQ(ld(piece(0) + 36), 12.0f);
  // The height above grew by the old speed of 2; only afterwards does gravity bring the speed to
  // -7.8.
  EXPECT_FLOAT_EQ(ld(piece(0) + 20), 2.0f - 9.8f);
  EXPECT_EQ(psp_load_u16(piece(0) + 60), 0x0010u);
  EXPECT_FALSE(hidden(0));
  EXPECT_EQ(ld(slot(0) + 20), 12.0f);
  // Piece 1 is counted, piece 2 lands without a bounce left: hidden, finished from now on.
  EXPECT_TRUE(hidden(1));
  EXPECT_TRUE(hidden(2));
  // The count has wrapped from 0 to 0xFFFF, the same value that piece 1 was given by hand.
  EXPECT_EQ(psp_load_u16(piece(2) + 52), 0xFFFFu);
  // Piece 0 lands with one bounce: on the floor, its fall halved and turned.
  floor = 100.0f;
  // Piece 0 falls from 12 to 4.2, far below the raised floor, and must be put at 100 exactly.
  run_frame();
  EXPECT_EQ(psp_load_u16(piece(0) + 52), 0u);
  EXPECT_EQ(ld(piece(0) + 36), 100.0f);
  // Gravity is applied before the bounce, so -7.8 becomes -17.6 and then 8.8.
  EXPECT_FLOAT_EQ(ld(piece(0) + 20), (2.0f - 9.8f - 9.8f) * -0.5f);
  EXPECT_FALSE(hidden(0));
  EXPECT_EQ(ld(piece(0) + 32), 2.0f);
  // The pieces without a slot fall too; with all ten down the burst hands over.
  for (u32 i = 0; i < 10; ++i) psp_store_u16(piece(i) + 52, 0xFFFF);
  // Gives the object a known state of its own, so the change to 0x84C8 can be seen.
  put_handler(OBJECT + 76, 0x100);
  run_frame();
  EXPECT_EQ(psp_load_u32(OBJECT + 72) & 0x10, 0u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x84C8u);
}

TEST_F(DebrisBurstTest, TimeUp) {
  pieces(1);
  psp_store_u16(piece(0) + 52, 2);
  put_handler(OBJECT + 76, 0x100);
  // The next frame is number 150, the last one that still flies.
  psp_store_u16(OBJECT + 56, 149);
  run_frame();
  EXPECT_EQ(psp_load_u32(OBJECT + 72) & 0x10, 0x10u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x100u);
  // All ten pieces ask for the floor, the nine without a slot as well.
  EXPECT_EQ(calls(gs::collision_floor_height_below::address), 10u);
  run_frame();
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 151u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72) & 0x10, 0u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x84B8u);
  // The count hasn't grown, so the frame that runs out of time returns before it moves any piece.
  EXPECT_EQ(calls(gs::collision_floor_height_below::address), 10u);
}

TEST_F(DebrisBurstTest, QueueReleaseAndDestroy) {
  pieces(4);
  // Slot 1 is the hidden one: the draw request must leave it out, while the release must still
  // hand it back.
  psp_store_u32(slot(1) + 4, 7);
  psp_store_u32(slot(0) + 4, 0);
  psp_store_u32(slot(2) + 4, 0);
  psp_store_u32(slot(3) + 4, 0);
  std::vector<u32> queued;
  fake_fn(eb::draw_list_insert::address, [&queued] {
    EXPECT_EQ(guest_regs.r[R_A0], RENDER);
    EXPECT_EQ(guest_regs.r[R_A1], 5u);
    // The fourth argument is the slot's position, 16 bytes into the slot.
    EXPECT_EQ(guest_regs.r[R_A3], guest_regs.r[R_A2] + 16);
    EXPECT_EQ(guest_regs.r[R_T0], 0u);
    queued.push_back(guest_regs.r[R_A2]);
  });
  reg(R_A0) = OBJECT;
  run(gs::debris_burst_queue_draw::address);
  EXPECT_EQ(queued, (std::vector<u32>{slot(0), slot(2), slot(3)}));

  std::vector<u32> freed;
  fake_fn(gs::managed_slots_free::address, [&freed] {
    EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
    EXPECT_EQ(guest_regs.r[R_A2], 1u);
    freed.push_back(guest_regs.r[R_A1]);
  });
  fake_fn(gs::managed_object_kill::address, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJECT); });
  reg(R_A0) = OBJECT;
  run(gs::debris_burst_release::address);
  EXPECT_EQ(freed, (std::vector<u32>{slot(0), slot(1), slot(2), slot(3)}));
  // The release leaves the slot word in the piece as it was.
  EXPECT_EQ(psp_load_u32(piece(0)), slot(0));
  EXPECT_EQ(calls(gs::managed_object_kill::address), 1u);

  fake_fn(gs::managed_object_destruct::address, [] {});
  fake_fn(gs::managed_object_delete::address, [] {});
  reg(R_A0) = OBJECT;
  reg(R_A1) = 1;
  run(gs::debris_burst_destroy::address);
  EXPECT_EQ(psp_load_u32(OBJECT), 0x089BE188u);
  EXPECT_EQ(calls(gs::managed_object_delete::address), 1u);
  // The null case: nothing to tear down, and 0 comes back in v0.
  reg(R_A0) = 0;
  run(gs::debris_burst_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(DebrisBurstTest, DrawPiece) {
  psp_store_u32(OBJECT + 44, 0x08F00000);
  psp_store_u32(OBJECT + 48, 0x08F10000);
  psp_store_u8(slot(4) + 32, 4);
  st(piece(4) + 48, 2.5f);
  // A quarter, a half and three quarters of a turn, so the three angles can't be mixed up unseen.
  psp_store_u16(piece(4) + 56, 0x4000);
  psp_store_u16(piece(4) + 58, 0x8000);
  psp_store_u16(piece(4) + 60, 0xC000);
  // K: rows (0, 1, 0), (1, 0, 0), (0, 0, 2).
  const f32 k[3][4] = {{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 2, 0}};
  for (u32 r = 0; r < 3; ++r) {
    for (u32 c = 0; c < 4; ++c) st(CAMERA + 3200 + 16 * r + 4 * c, k[r][c]);
  }
  fake_fn(eb::transform_matrix_compose::address, [] {
    for (u32 c = 0; c < 3; ++c) EXPECT_EQ(ld(guest_regs.r[R_A0] + 4 * c), 2.5f);
    EXPECT_FLOAT_EQ(ld(guest_regs.r[R_A1]), 1.5707964f);
    EXPECT_FLOAT_EQ(ld(guest_regs.r[R_A1] + 4), 3.1415927f);
    EXPECT_FLOAT_EQ(ld(guest_regs.r[R_A1] + 8), 4.712389f);
    EXPECT_EQ(guest_regs.r[R_A2], slot(4) + 16);
    EXPECT_EQ(guest_regs.r[R_A3], 6u);
    // Each number differs within the 3 x 3 part, so a transposed or misplaced entry shows.
    const f32 m[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 1};
    for (u32 i = 0; i < 16; ++i) st(guest_regs.r[R_T0] + 4 * i, m[i]);
  });
  std::vector<f32> loaded;
  fake_fn(eb::model_part_color2_set::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], 0x08F00000u);
    EXPECT_EQ(guest_regs.r[R_A1], 0x49u);
    EXPECT_EQ(guest_regs.r[R_A2], 255u);
    EXPECT_EQ(guest_regs.r[R_A3], 255u);
    EXPECT_EQ(guest_regs.r[R_T0], 255u);
  });
  fake_fn(eb::world_matrix_scaled_load::address, [&loaded] {
    EXPECT_EQ(guest_regs.r[R_A1], 0x08F00010u);
    for (u32 i = 0; i < 16; ++i) loaded.push_back(ld(guest_regs.r[R_A0] + 4 * i));
    // The first alpha word must already be in the list when the matrix is loaded, ahead of the
    // draw.
    EXPECT_EQ(psp_load_u32(GE), 0xDBFF0006u);
  });
  fake_fn(eb::model_draw::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], 0x08F00000u);
    EXPECT_EQ(guest_regs.r[R_A1], 0u);
    EXPECT_EQ(guest_regs.r[R_A2], 0x08F10000u);
    EXPECT_EQ(guest_regs.r[R_A3], 0x49u);
  });
  reg(R_A0) = OBJECT;
  reg(R_A1) = slot(4);
  run(gs::debris_burst_draw_piece::address);
  // K M: rows (4, 5, 6), (1, 2, 3), (14, 16, 18); the translation kept.
  EXPECT_EQ(loaded, (std::vector<f32>{4, 5, 6, 0, 1, 2, 3, 0, 14, 16, 18, 0, 10, 11, 12, 1}));
  EXPECT_EQ(psp_load_u32(GE + 4), 0xDBFF8007u);
  EXPECT_EQ(calls(eb::model_draw::address), 1u);
}

}  // namespace
