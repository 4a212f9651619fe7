// The shuttling area prop: initialiser, start, the counter's wrap, queueing at point A, the
// parts' poses over the cycle and the destructor.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game_records/eboot/model_instance.h"
#include "game/lobby_task/area_initialisers/area_prop_test_fixture.h"
#include "game_records/lobby_task/area_prop_shuttle.h"
#include "game_records/lobby_task/shuttle_placement.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Runs the shuttling prop's handlers on guest memory and checks the record fields, queue entries
// and matrices they leave. SetUp lays down one placement with part 12, point A at (0, 10, 0) and
// point B at (40, 10, -80), and replaces the matrix load and the model draw with fakes that fill
// one list together. The pose tests write the counter straight into the record through draw_at, so
// they do not depend on the advance handler.
struct Drawn {
  f32 m[16];
  u32 part;
};

class ShuttlePropTest : public AreaPropTest {
 protected:
  void SetUp() override {
    AreaPropTest::SetUp();
    // Three different values, so that same_handler can tell which state's record was copied into
    // the prop.
    put_handler(SHUTTLE_START_STATE, 0x1000);
    put_handler(SHUTTLE_RUN_STATE, 0x2000);
    put_handler(SHUTTLE_DRAW_STATE, 0x3000);
    psp_store_u8(PLACE + SHUTTLE_PLACEMENT_PART, 12);
    const f32 a[4] = {0, 10, 0, 5}, b[4] = {40, 10, -80, 9};  // the fourth floats are never drawn
    for (u32 i = 0; i < 4; ++i) {
      psp_store_float(PLACE + SHUTTLE_PLACEMENT_POINT_A + 4 * i, a[i]);
      psp_store_float(PLACE + SHUTTLE_PLACEMENT_POINT_B + 4 * i, b[i]);
    }
    shape(2, 8);
    // The matrix is copied out during the call, and its entry gets a part number only when the
    // model draw follows. A matrix load without a draw would leave part 0 and fail expect_pose.
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
      Drawn d{};
      for (u32 i = 0; i < 16; ++i) d.m[i] = psp_load_float(reg(R_A0) + 4 * i);
      drawn.push_back(d);
    });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), MODEL_SET);
      ASSERT_FALSE(drawn.empty());
      drawn.back().part = reg(R_A3);
    });
  }
  static void shape(u32 k, u32 p) {
    psp_store_u16(PLACE + SHUTTLE_PLACEMENT_PART_COUNT, k & 0xFFFF);
    psp_store_u16(PLACE + SHUTTLE_PLACEMENT_PERIOD, p & 0xFFFF);
  }
  std::vector<Drawn> draw_at(u32 counter) {
    psp_store_u16(RECORD + AREA_PROP_SHUTTLE_COUNTER, counter);
    drawn.clear();
    reg(R_A0) = RECORD;
    run(lt::shuttle_prop_draw::address);
    return drawn;
  }
  // A turn by ANGLE about y at (x, y, z).
  static void expect_pose(const Drawn& d, f32 angle, f32 x, f32 y, f32 z) {
    const f32 c = std::cos(angle), s = std::sin(angle);
    // Translation sits in the last four elements, so elements 2 and 8 carry the sine with opposite
    // signs.
    const f32 want[16] = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, x, y, z, 1};
    for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(d.m[i], want[i], 1e-4) << "element " << i;
    EXPECT_EQ(d.part, 12u);
  }
  std::vector<Drawn> drawn;
};

TEST_F(ShuttlePropTest, InitialiserAndStart) {
  reg(R_A0) = RECORD;
  // An offset pointer shows that the record keeps a1 itself and not some fixed placement.
  reg(R_A1) = PLACE + 0x20;
  run(lt::area_rec_init_a::address);
  EXPECT_EQ(word(AREA_SUB_RECORD_FLAGS), 3u);
  EXPECT_EQ(word(AREA_SUB_RECORD_RENDER_NEXT), 0u);
  EXPECT_EQ(word(AREA_SUB_RECORD_RENDER_DEPTH), 0u);
  EXPECT_EQ(word(AREA_SUB_RECORD_PLACEMENT), PLACE + 0x20);
  EXPECT_TRUE(same_handler(RECORD + AREA_SUB_RECORD_HANDLER, SHUTTLE_START_STATE));
  reg(R_A0) = RECORD;
  run(lt::shuttle_prop_start::address);
  EXPECT_EQ(half(AREA_PROP_SHUTTLE_COUNTER), 0u);
  EXPECT_EQ(half(AREA_PROP_SHUTTLE_COUNTER + 2), 0x7777u) << "only the counter halfword";
  EXPECT_TRUE(same_handler(RECORD + AREA_SUB_RECORD_HANDLER, SHUTTLE_RUN_STATE));
}

TEST_F(ShuttlePropTest, UnsetRecordsLeaveTheHandler) {
  put_handler(SHUTTLE_START_STATE, 0);
  put_handler(SHUTTLE_RUN_STATE, 0);
  // A value no state uses, so an unwanted copy of a zero record would show.
  put_handler(RECORD + AREA_SUB_RECORD_HANDLER, 0x900);
  reg(R_A0) = RECORD;
  reg(R_A1) = PLACE;
  run(lt::area_rec_init_a::address);
  EXPECT_EQ(word(AREA_SUB_RECORD_HANDLER), 0x900u);
  reg(R_A0) = RECORD;
  run(lt::shuttle_prop_start::address);
  EXPECT_EQ(word(AREA_SUB_RECORD_HANDLER), 0x900u);
}

TEST_F(ShuttlePropTest, CounterWrapsAtThePeriod) {
  struct Case {
    u32 period, from, to;
  };
  // 299 to 0 needs a period wider than a byte. With 0x8001, a signed compare would see a negative
  // period and wrap at once; 6 is expected instead.
  for (const Case& c : {Case{8, 0, 1}, Case{8, 6, 7}, Case{8, 7, 0}, Case{300, 299, 0}, Case{0x8001, 5, 6}}) {
    shape(2, c.period);
    psp_store_u16(RECORD + AREA_PROP_SHUTTLE_COUNTER, c.from);
    reg(R_A0) = RECORD;
    run(lt::shuttle_prop_advance::address);
    EXPECT_EQ(half(AREA_PROP_SHUTTLE_COUNTER), c.to) << c.period << " " << c.from;
  }
}

TEST_F(ShuttlePropTest, QueuedAtPointAWhileDrawn) {
  fake_queue(RECORD, SHUTTLE_DRAW_STATE);
  copy_handler(RECORD + AREA_SUB_RECORD_HANDLER, SHUTTLE_DRAW_STATE);
  EXPECT_EQ(queue(lt::shuttle_prop_queue::address, RECORD),
            (std::vector<Queued>{{5, PLACE + SHUTTLE_PLACEMENT_POINT_A, 0}}));
  shape(0, 8);  // no parts: still queued
  EXPECT_EQ(queue(lt::shuttle_prop_queue::address, RECORD).size(), 1u);
  copy_handler(RECORD + AREA_SUB_RECORD_HANDLER, SHUTTLE_RUN_STATE);
  EXPECT_TRUE(queue(lt::shuttle_prop_queue::address, RECORD).empty());
}

TEST_F(ShuttlePropTest, TwoPartsHalfACycleApart) {
  const f32 pi = std::bit_cast<f32>(0x40490FDBu);
  // With a period of 8 a quarter is 2 frames: turn at A, trip to B, turn at B, trip back. Two
  // parts are 8 / 2 = 4 frames apart, so counter 0 puts part 1 at phase 4, the start of the turn
  // at B.
  auto d = draw_at(0);
  ASSERT_EQ(d.size(), 2u);
  expect_pose(d[0], 0, 0, 10, 0);
  expect_pose(d[1], pi, 40, 10, -80);
  d = draw_at(2);  // part 0 at the start of its trip, facing pi; part 1 on its way back
  ASSERT_EQ(d.size(), 2u);
  expect_pose(d[0], pi, 0, 10, 0);
  expect_pose(d[1], 0, 40, 10, -80);
  // Phases 3 and 7 are each one frame into a two-frame trip, so both parts meet at the midpoint,
  // facing opposite ways.
  d = draw_at(3);  // half-way from A to B; part 1 half-way back
  expect_pose(d[0], pi, 20, 10, -40);
  expect_pose(d[1], 0, 20, 10, -40);
  d = draw_at(1);  // turning at A by a half of pi; part 1 turning at B
  expect_pose(d[0], pi / 2, 0, 10, 0);
  expect_pose(d[1], pi + pi / 2, 40, 10, -80);
}

TEST_F(ShuttlePropTest, NoPartsDrawNothing) {
  // 0xFFFF is -1 as a signed halfword, and must not become 65535 parts.
  for (u32 k : {0u, 0xFFFFu}) {
    shape(k, 8);
    EXPECT_TRUE(draw_at(0).empty()) << k;
  }
}

TEST_F(ShuttlePropTest, PhasesOutsideTheFourQuartersAreNotDrawn) {
  shape(1, 3);  // a quarter of 0 frames
  EXPECT_TRUE(draw_at(1).empty());
  // 7 / 3 gives a spacing of 2 frames, and 7 / 4 a quarter of 1. Phase 2 therefore begins the turn
  // at B, and the third part, at phase 4, is left out.
  shape(3, 7);  // quarters of 1 frame: phases 4 to 6 fall past the last quarter
  const auto d = draw_at(0);  // phases 0, 2, 4
  ASSERT_EQ(d.size(), 2u);
  expect_pose(d[0], 0, 0, 10, 0);
  expect_pose(d[1], std::bit_cast<f32>(0x40490FDBu), 40, 10, -80);
}

TEST_F(ShuttlePropTest, DestructorWalksTheTablesDown) {
  // Clearing the table pointer first means the end table found afterwards was written by the
  // destructor.
  psp_store_u32(RECORD, 0);
  reg(R_A0) = RECORD;
  reg(R_A1) = 1;
  run(lt::shuttle_prop_destruct::address);
  EXPECT_EQ(psp_load_u32(RECORD), AREA_PROP_NODE_END_VTABLE);
  EXPECT_EQ(reg(R_V0), RECORD);
  reg(R_A0) = 0;
  run(lt::shuttle_prop_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
