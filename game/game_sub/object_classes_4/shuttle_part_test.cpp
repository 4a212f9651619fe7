// The shuttle part: initialiser, start state by the trigger, draw request while running, the
// draw's matrix by mode and its texture offsets, destructor.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Fixed guest addresses, kept distinct so that a pointer passed in the wrong register fails the
// register checks instead of matching by chance.
constexpr u32 RECORD = 0x08D00000, PLACEMENT = 0x08D40000, STATE = 0x08A80000, PLAY = 0x08A90000;
constexpr u32 GE = 0x08CB0000, RENDER = 0x08CC0000, MODEL = 0x08F00000;

f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
// The expected texture offset word: command byte 0x4B on top, the upper 24 bits of the float
// below. 1.0f is 0x3F800000, so the word is 0x4B3F8000. The low eight bits of the float are lost.
u32 V(f32 f) { return 0x4B000000 | (std::bit_cast<u32>(f) >> 8); }

// The fixture points the guest globals at scratch blocks and fakes the two engine calls of the
// draw. The fakes record the matrix and the list words at the moment of each call, and the tests
// compare them after the run.
class ShuttlePartTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x089CC438, STATE);
    psp_store_u32(0x08A62C7C, PLAY);
    psp_store_u32(0x089CC000, GE);
    psp_store_u32(0x089CBFFC, RENDER);
    psp_store_u32(RECORD + 52, PLACEMENT);
    psp_store_u32(RECORD + 44, MODEL);
    psp_store_u32(RECORD + 48, 0x08F10000);
    psp_store_u8(PLACEMENT + 2, 0x21);
    // Three state pointers lie 16 bytes apart, each seeded with the low half of its own address.
    // The word at record +28 then tells which state was installed: 0x8608 after the initialiser,
    // 0x85F8 after the start.
    for (u32 h = 0x09CF85E8; h <= 0x09CF8608; h += 16) put_handler(h, h & 0xFFFF);
    st(RECORD + 64, 7.0f);
    st(RECORD + 68, 8.0f);
    st(RECORD + 72, 9.0f);
    // The matrix is copied during the call, so the checks don't depend on its memory staying
    // intact after the draw returns.
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      for (u32 k = 0; k < 16; ++k) m[k] = ld(reg(R_A0) + 4 * k);
    });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0x08F10000u);
      EXPECT_EQ(reg(R_A3), 0x21u);
      // Takes the words from the list start up to the current write pointer, so at_draw holds just
      // what was emitted before the model draw.
      for (u32 a = GE; a < psp_load_u32(0x089CC000); a += 4) at_draw.push_back(psp_load_u32(a));
    });
  }
  void draw(u32 mode, u32 yaw, u32 phase, u32 counter, u32 timer) {
    psp_store_u16(PLACEMENT, mode);
    psp_store_u16(PLACEMENT + 32, yaw);
    psp_store_u8(RECORD + 80, phase);
    psp_store_u8(RECORD + 81, counter);
    psp_store_u16(RECORD + 82, timer);
    // The write pointer goes back to the list start before each run, or words of the previous case
    // would be counted again.
    psp_store_u32(0x089CC000, GE);
    at_draw.clear();
    reg(R_A0) = RECORD;
    run(gs::shuttle_part_draw::address);
  }
  // Four floats to a row: rows 0 to 2 hold the turn, and 12 to 14 the position.
  f32 m[16] = {};
  std::vector<u32> at_draw;
};

TEST_F(ShuttlePartTest, InitAndStart) {
  reg(R_A0) = RECORD;
  reg(R_A1) = 0x08D50000;
  run(gs::shuttle_part_init::address);
  EXPECT_EQ(psp_load_u32(RECORD + 4), 3u);
  EXPECT_EQ(psp_load_u32(RECORD + 52), 0x08D50000u);
  EXPECT_EQ(psp_load_u32(RECORD + 28), 0x8608u);
  struct Case {
    u32 trigger, phase, timer;
  };
  psp_store_u32(PLAY + 0x678, 0x12345);
  // A trigger of 0 starts at phase 0 with timer 0. A trigger of 1 starts at phase 5 with the low
  // halfword of the play word as its timer: 0x12345 gives 0x2345.
  const Case cases[] = {{0, 0, 0}, {1, 5, 0x2345}};
  for (const Case& c : cases) {
    psp_store_u8(STATE + 0x418, c.trigger);
    // Filled with 9 beforehand, so the zero expected below must have been written by the start
    // state.
    psp_store_u8(RECORD + 80, 9);
    psp_store_u8(RECORD + 81, 9);
    psp_store_u16(RECORD + 82, 9);
    reg(R_A0) = RECORD;
    run(gs::shuttle_part_start::address);
    EXPECT_EQ(psp_load_u8(RECORD + 80), c.phase);
    EXPECT_EQ(psp_load_u8(RECORD + 81), 0u);
    EXPECT_EQ(psp_load_u16(RECORD + 82), c.timer);
    EXPECT_EQ(psp_load_u32(RECORD + 28), 0x85F8u);
  }
}

TEST_F(ShuttlePartTest, QueueWhileRunning) {
  // Stands in for the state comparison with the first word alone, which is enough here because the
  // seeds differ there.
  fake_fn(eb::member_pointer_differs::address, [] {
    EXPECT_EQ(guest_regs.r[R_A1], 0x09CF85E8u);
    guest_regs.r[R_V0] = psp_load_u32(guest_regs.r[R_A0]) == psp_load_u32(guest_regs.r[R_A1]) ? 0 : 1;
  });
  fake_fn(eb::draw_list_insert::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], RENDER);
    EXPECT_EQ(guest_regs.r[R_A1], 5u);
    EXPECT_EQ(guest_regs.r[R_A2], RECORD);
    EXPECT_EQ(guest_regs.r[R_A3], RECORD + 64);
    EXPECT_EQ(guest_regs.r[R_T0], 0u);
  });
  put_handler(RECORD + 28, 0x85E8);
  reg(R_A0) = RECORD;
  run(gs::shuttle_part_queue_draw::address);
  put_handler(RECORD + 28, 0x85F8);
  reg(R_A0) = RECORD;
  run(gs::shuttle_part_queue_draw::address);
  // The count covers both runs: the one in state 0x85E8 queues the record, and the one in 0x85F8
  // must add nothing.
  EXPECT_EQ(calls(eb::draw_list_insert::address), 1u);
}

TEST_F(ShuttlePartTest, DrawByMode) {
  const f32 q = 1.5707964f;
  struct Case {
    u32 mode, yaw, phase, counter, timer;
    f32 row0[3], row1[3], row2[3];
    std::vector<u32> offsets;
  };
  // Yaw is in 65536ths of a turn, so 0x4000 is a quarter. An empty offset list means that the mode
  // must emit nothing before the model is drawn.
  const Case cases[] = {
      // Plain, yaw a quarter: X to (0, 0, -1), Z to (1, 0, 0).
      {5, 0x4000, 0, 0, 0, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {}},
      // Roll while moving out: no yaw; out of phase 2 the identity; in it timer 1 is a quarter turn.
      {2, 0x4000, 1, 0, 2, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {}},
      {2, 0x4000, 2, 0, 1, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {}},
      // Stepped roll: two counts a quarter turn; eight a full one.
      {1, 0, 0, 2, 0, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {}},
      {1, 0, 0, 8, 0, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {}},
      // Texture frames.
      {0, 0, 0, 0, 0, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {V(1.0f)}},
      {0, 0, 0, 13, 0, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {V(0.375f)}},
  };
  (void)q;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.counter << " " << c.timer);
    draw(c.mode, c.yaw, c.phase, c.counter, c.timer);
    for (u32 k = 0; k < 3; ++k) {
      EXPECT_NEAR(m[k], c.row0[k], 1e-5f) << k;
      EXPECT_NEAR(m[4 + k], c.row1[k], 1e-5f) << k;
      EXPECT_NEAR(m[8 + k], c.row2[k], 1e-5f) << k;
    }
    EXPECT_EQ(m[12], 7.0f);
    EXPECT_EQ(m[14], 9.0f);
    EXPECT_EQ(m[15], 1.0f);
    EXPECT_EQ(at_draw, c.offsets);
    std::vector<u32> all = c.offsets;
    // After the model the offset goes back to zero in the listed modes, including those that set
    // none. As at_draw lacks this word, it must come after the draw call.
    all.push_back(0x4B000000);
    std::vector<u32> words;
    for (u32 a = GE; a < psp_load_u32(0x089CC000); a += 4) words.push_back(psp_load_u32(a));
    EXPECT_EQ(words, all);
  }
}

TEST_F(ShuttlePartTest, Destruct) {
  reg(R_A0) = RECORD;
  run(gs::shuttle_part_destruct::address);
  EXPECT_EQ(reg(R_V0), RECORD);
  EXPECT_EQ(psp_load_u32(RECORD), 0x089BDB28u);
  // A null record must return 0.
  reg(R_A0) = 0;
  run(gs::shuttle_part_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
