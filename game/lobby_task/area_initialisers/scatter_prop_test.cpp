// The scatter area prop: initialiser, start by role, the run handler's scene-mode end, dispatch
// and counter, queueing of debris pieces, draw and destructor.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/lobby_task/area_initialisers/area_prop_test_fixture.h"
#include "game_records/lobby_task/area_prop_scatter.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Drives the scatter prop's entry points on one guest record and checks what each role stores,
// calls or queues. SetUp builds a small class table whose start slot leads to a fake, and also
// fakes the scene-mode getter, the joint lookup and the five role steps. A test puts a role into
// the record, runs an entry point with the record in a0, then compares fields, v0 and call logs.
// Tests that reach a role step must first set the counter to 41, because the step fakes check for
// that value.
constexpr u32 LOBBY_SERVICE = 0x08DA0000;
constexpr u32 OWNER = 0x08DB0000;
constexpr u32 VECTORS = 0x08DF0000;
constexpr u32 CLASS_TABLE = 0x08DD0000;
constexpr u32 SLOT_24 = 0x08DE0000;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

class ScatterPropTest : public AreaPropTest {
 protected:
  void SetUp() override {
    AreaPropTest::SetUp();
    put_handler(SCATTER_START_STATE, 0x1000);
    put_handler(SCATTER_RUN_STATE, 0x2000);
    // The draw state equals the run state here, so a record holding 0x2000 passes the queueing's
    // handler check and one holding 0x1000 fails it.
    put_handler(SCATTER_DRAW_STATE, 0x2000);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, LOBBY_SERVICE);
    psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, OWNER);
    // Start finds the class's own set-up through two loads, the table from the record and then the
    // slot from the table, so both must lead to SLOT_24 before start runs.
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, CLASS_TABLE);
    psp_store_u32(CLASS_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24);
    fake_fn(SLOT_24, [] { EXPECT_EQ(guest_regs.r[R_A0], RECORD); });
    fake_fn(game::game_sub::object_get_word108::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_SERVICE);
      reg(R_V0) = scene_mode;
    });
    fake_fn(eb::model_joint_position_get::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], OWNER);
      EXPECT_EQ(guest_regs.r[R_A1], RECORD + AREA_PROP_SCATTER_POSITION);
      EXPECT_EQ(guest_regs.r[R_A2], 2u);
      // Writes 7, 8, 9 through the pointer it is given, so a position x of 7 afterwards shows that
      // the joint lookup filled the record.
      for (u32 i = 0; i < 3; ++i) psp_store_float(guest_regs.r[R_A1] + 4 * i, 7.0f + i);
    });
    for (u32 a : {u32{lt::area_prop_scatter_ring::address}, u32{lt::area_prop_scatter_debris_step::address},
                  u32{lt::area_prop_scatter_spray::address}, u32{lt::area_prop_scatter_stream::address},
                  u32{lt::area_prop_scatter_burst::address}})
      fake_fn(a, [this, a] {
        EXPECT_EQ(reg(R_A0), RECORD);
        EXPECT_EQ(half(AREA_PROP_SCATTER_COUNTER), 41u) << "the step sees the counter before it steps";
        stepped.push_back(a);
      });
  }
  void start() {
    reg(R_A0) = RECORD;
    run(lt::area_prop_scatter_start::address);
  }
  // Mode 5 is one of the two in which the prop lives; the run tests set others as they need.
  u32 scene_mode = 5;
  std::vector<u32> stepped;
};

TEST_F(ScatterPropTest, InitialiserStoresItsArguments) {
  for (u32 i = 0; i < 8; ++i) psp_store_u32(VECTORS + 4 * i, 0x42000000 + i);
  reg(R_A0) = RECORD;
  // The arguments are wider than their fields: role 0x10A is cut to the byte 10, life 0x30040 to
  // 0x40 and part 0x50007 to 7.
  reg(R_A1) = 0x10A;
  // Differs from the owner that SetUp stored, so the check fails if the initialiser leaves the
  // placement word alone.
  reg(R_A2) = OWNER + 4;
  reg(R_A3) = 0x30040;
  reg(R_T0) = 0x50007;
  reg(R_T1) = VECTORS;
  reg(R_T2) = VECTORS + 16;
  psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 0xF0);  // not the initial flags: the initialiser sets them
  run(lt::area_rec_init_g::address);
  EXPECT_EQ(word(AREA_SUB_RECORD_FLAGS), 3u);
  EXPECT_EQ(word(AREA_SUB_RECORD_RENDER_NEXT), 0u);
  EXPECT_EQ(word(AREA_SUB_RECORD_RENDER_DEPTH), 0u);
  EXPECT_TRUE(same_handler(RECORD + AREA_SUB_RECORD_HANDLER, SCATTER_START_STATE));
  EXPECT_EQ(byte(AREA_PROP_SCATTER_ROLE), 10u);
  EXPECT_EQ(word(AREA_SUB_RECORD_PLACEMENT), OWNER + 4);
  EXPECT_EQ(half(AREA_PROP_SCATTER_PART), 7u);
  EXPECT_EQ(half(AREA_PROP_SCATTER_LIFE), 0x40u);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(word(AREA_PROP_SCATTER_POSITION + 4 * i), 0x42000000 + i);
    EXPECT_EQ(word(AREA_PROP_SCATTER_LAUNCH + 4 * i), 0x42000004 + i);
  }
  const u32 pos = word(AREA_PROP_SCATTER_POSITION), launch = word(AREA_PROP_SCATTER_LAUNCH);
  // Clears the source vectors before the second run with both pointers 0. Position and launch must
  // then keep their earlier words, and a read through the old pointers would show up as zeros.
  for (u32 i = 0; i < 8; ++i) psp_store_u32(VECTORS + 4 * i, 0);
  reg(R_A0) = RECORD;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  run(lt::area_rec_init_g::address);
  EXPECT_EQ(word(AREA_PROP_SCATTER_POSITION), pos);
  EXPECT_EQ(word(AREA_PROP_SCATTER_LAUNCH), launch);
}

TEST_F(ScatterPropTest, StartByRole) {
  psp_store_u8(RECORD + AREA_PROP_SCATTER_ROLE, 11);
  psp_store_u16(RECORD + AREA_PROP_SCATTER_COUNTER, 9);
  psp_store_u16(RECORD + AREA_PROP_SCATTER_EMITTED, 9);
  // Only the low half of the roll counts: 0x17 is 23, and 23 mod 12 is 11. The whole word 0x10017
  // would give 3.
  rolls = {0x10017};
  start();
  EXPECT_EQ(half(AREA_PROP_SCATTER_COUNTER), 0u);
  EXPECT_EQ(half(AREA_PROP_SCATTER_EMITTED), 0u);
  EXPECT_EQ(byte(AREA_PROP_SCATTER_RING_OFFSET), 11u);
  EXPECT_TRUE(same_handler(RECORD + AREA_SUB_RECORD_HANDLER, SCATTER_RUN_STATE));
  psp_store_u8(RECORD + AREA_PROP_SCATTER_ROLE, 10);
  // The first three rolls become angles and the last three are cut to a byte, so 0x1FF is stored
  // as 0xFF. The order matters, as each roll is used up by the next field in turn.
  rolls = {0x4000, 0, 0xFFFF, 0x1FF, 0x80, 0x7F};
  start();
  // 0x4000 is 16384 of 65536 steps, a quarter turn. The expression repeats the order of operations
  // in start, because the floats are compared exactly and another order could round differently.
  EXPECT_EQ(fl(AREA_PROP_SCATTER_ANGLES), 16384.0f * 360.0f / 65536.0f / 360.0f * TWO_PI);
  EXPECT_EQ(fl(AREA_PROP_SCATTER_ANGLES + 4), 0.0f);
  EXPECT_EQ(fl(AREA_PROP_SCATTER_ANGLES + 8), 65535.0f * 360.0f / 65536.0f / 360.0f * TWO_PI);
  // For debris the period and last fields are the first two of three consecutive half-words that
  // take random bytes; for the stream and spray roles the same two fields hold emission timing
  // values.
  EXPECT_EQ(half(AREA_PROP_SCATTER_PERIOD), 0xFFu);
  EXPECT_EQ(half(AREA_PROP_SCATTER_LAST), 0x80u);
  EXPECT_EQ(half(AREA_PROP_SCATTER_SPIN_Z), 0x7Fu);
  EXPECT_EQ(fl(AREA_PROP_SCATTER_SPEED), 51.0f);
  EXPECT_EQ(fl(AREA_PROP_SCATTER_FALLEN), 0.0f);
  struct Case {
    u32 role, period, last;
  };
  // Role 2 gets period 1 and last 3 * 1 = 3; role 1 gets period 2 and last 6 * 2 = 12. Role 0
  // takes only the joint position, so the filler values 0x5555 and 0x6666 must survive.
  for (const Case& c : {Case{2, 1, 3}, Case{1, 2, 12}, Case{0, 0x5555, 0x6666}}) {
    psp_store_u8(RECORD + AREA_PROP_SCATTER_ROLE, c.role);
    psp_store_u16(RECORD + AREA_PROP_SCATTER_PERIOD, 0x5555);
    psp_store_u16(RECORD + AREA_PROP_SCATTER_LAST, 0x6666);
    set(AREA_PROP_SCATTER_POSITION, 0.0f);
    start();
    EXPECT_EQ(half(AREA_PROP_SCATTER_PERIOD), c.period);
    EXPECT_EQ(half(AREA_PROP_SCATTER_LAST), c.last);
    EXPECT_EQ(fl(AREA_PROP_SCATTER_POSITION), 7.0f) << c.role;
  }
  EXPECT_EQ(calls(eb::model_joint_position_get::address), 3u);
  // Role 5 matches no branch of start: it gets no joint lookup, but still the counter reset, the
  // class's set-up and the run handler.
  psp_store_u8(RECORD + AREA_PROP_SCATTER_ROLE, 5);
  start();
  EXPECT_EQ(calls(eb::model_joint_position_get::address), 3u);
  // One call for each start above: the ring, the debris piece, the three roles of the loop and
  // role 5.
  EXPECT_EQ(calls(SLOT_24), 6u);
}

TEST_F(ScatterPropTest, RunDispatchesAndCounts) {
  struct Case {
    u32 role, step, mode;
  };
  // Modes 5 and 7 take turns, so both tests of the scene mode are passed through. Role 3 has no
  // step, yet its counter must go on.
  const Case cases[] = {{11, lt::area_prop_scatter_ring::address, 5},  {10, lt::area_prop_scatter_debris_step::address, 7},
                        {2, lt::area_prop_scatter_spray::address, 5},  {1, lt::area_prop_scatter_stream::address, 7},
                        {0, lt::area_prop_scatter_burst::address, 5},  {3, 0, 7}};
  for (const Case& c : cases) {
    psp_store_u8(RECORD + AREA_PROP_SCATTER_ROLE, c.role);
    psp_store_u16(RECORD + AREA_PROP_SCATTER_COUNTER, 41);
    scene_mode = c.mode;
    stepped.clear();
    reg(R_A0) = RECORD;
    run(lt::area_prop_scatter_run::address);
    EXPECT_EQ(stepped, c.step == 0 ? std::vector<u32>{} : std::vector<u32>{c.step}) << c.role;
    // The counter is raised after the step: the fake saw 41, and 42 remains.
    EXPECT_EQ(half(AREA_PROP_SCATTER_COUNTER), 42u);
    EXPECT_EQ(word(AREA_SUB_RECORD_FLAGS), 3u);
  }
}

TEST_F(ScatterPropTest, OtherScenesEndIt) {
  // Mode 6 lies between the two allowed modes, so it would catch a range test used in place of two
  // equalities.
  for (u32 mode : {6u, 0u, 4u}) {
    psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 0x33);
    psp_store_u8(RECORD + AREA_PROP_SCATTER_ROLE, 10);
    psp_store_u16(RECORD + AREA_PROP_SCATTER_COUNTER, 41);
    scene_mode = mode;
    reg(R_A0) = RECORD;
    run(lt::area_prop_scatter_run::address);
    // Clearing the alive bit turns 0x33 into 0x32, and the other flags stay.
    EXPECT_EQ(word(AREA_SUB_RECORD_FLAGS), 0x32u);
    // Ending skips the role's step and the counter alike, so 41 remains.
    EXPECT_EQ(half(AREA_PROP_SCATTER_COUNTER), 41u);
    EXPECT_TRUE(stepped.empty());
  }
}

TEST_F(ScatterPropTest, OnlyDebrisIsQueued) {
  fake_queue(RECORD, SCATTER_DRAW_STATE);
  put_handler(RECORD + AREA_SUB_RECORD_HANDLER, 0x2000);
  psp_store_u8(RECORD + AREA_PROP_SCATTER_ROLE, 10);
  EXPECT_EQ(queue(lt::area_prop_scatter_queue::address, RECORD),
            (std::vector<Queued>{{5, RECORD + AREA_PROP_SCATTER_POSITION, 0}}));
  // The handler still matches, so the role alone keeps this burst out of the queue.
  psp_store_u8(RECORD + AREA_PROP_SCATTER_ROLE, 0);
  EXPECT_TRUE(queue(lt::area_prop_scatter_queue::address, RECORD).empty());
  // Back to a debris piece, so that the start-state handler is now the only thing that holds it
  // back.
  psp_store_u8(RECORD + AREA_PROP_SCATTER_ROLE, 10);
  put_handler(RECORD + AREA_SUB_RECORD_HANDLER, 0x1000);
  EXPECT_TRUE(queue(lt::area_prop_scatter_queue::address, RECORD).empty());
}

TEST_F(ScatterPropTest, DrawTurnsAndPlaces) {
  set(AREA_PROP_SCATTER_ANGLES, TWO_PI / 4.0f);
  set(AREA_PROP_SCATTER_ANGLES + 4, 0.0f);
  set(AREA_PROP_SCATTER_ANGLES + 8, TWO_PI / 4.0f);
  for (u32 i = 0; i < 3; ++i) set(AREA_PROP_SCATTER_POSITION + 4 * i, 4.0f + i);
  // The setters take the whole part 0x122, while model_draw takes its low byte, 0x22.
  psp_store_u16(RECORD + AREA_PROP_SCATTER_PART, 0x122);
  std::vector<f32> matrix;
  std::vector<std::vector<u32>> log;
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
    for (u32 i = 0; i < 16; ++i) matrix.push_back(psp_load_float(reg(R_A0) + 4 * i));
  });
  fake_fn(eb::model_part_alpha_set::address, [&] { log.push_back({3, reg(R_A0), reg(R_A1), reg(R_A2)}); });
  fake_fn(eb::model_part_color_set::address,
          [&] { log.push_back({4, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); });
  fake_fn(eb::model_part_color2_set::address,
          [&] { log.push_back({5, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); });
  fake_fn(eb::model_draw::address, [&] { log.push_back({6, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
  reg(R_A0) = RECORD;
  run(lt::area_prop_scatter_draw::address);
  // Alpha is 255 without any field being set for it, as a debris piece is drawn opaque.
  EXPECT_EQ(log, (std::vector<std::vector<u32>>{{3, MODEL, 0x122, 255},
                                                {4, MODEL, 0x122, 255, 255, 255},
                                                {5, MODEL, 0x122, 255, 255, 255},
                                                {6, MODEL, 0, MODEL_SET, 0x22}}));
  // Quarter turns about x and then z give the first three rows; the other order would give
  // different ones. The last row is the position 4, 5, 6 with the 1 that the draw writes itself,
  // so all sixteen values can be checked.
  const f32 want[16] = {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 4, 5, 6, 1};
  ASSERT_EQ(matrix.size(), 16u);
  for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(matrix[i], want[i], 1e-5) << i;
}

TEST_F(ScatterPropTest, DestructorWalksTheTablesDown) {
  reg(R_A0) = RECORD;
  run(lt::area_prop_scatter_destruct::address);
  // After the destructor the record's first word is the node-end table and v0 still holds the
  // record; a record of 0 returns 0.
  EXPECT_EQ(psp_load_u32(RECORD), AREA_PROP_NODE_END_VTABLE);
  EXPECT_EQ(reg(R_V0), RECORD);
  reg(R_A0) = 0;
  run(lt::area_prop_scatter_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
