// The particle effect prop: initialiser with and without a base matrix, the run handler's
// state-2 end and the kinds' dispatch, queueing, draw and destructor.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/lobby_task/area_initialisers/area_prop_test_fixture.h"
#include "game_records/lobby_task/particle_effect_prop.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Runs the particle effect prop's entry points on one record in guest memory and checks the words,
// registers and calls they leave behind. SetUp gives the start, run and draw handler records known
// values and replaces the lobby's state getter and the kinds' step functions with fakes, so a test
// sees which step was chosen and not what it does. Tests pass arguments through the guest
// registers, with the record's address in a0, and read results from the record's fields or v0. The
// fakes share state_word, which they answer with, and stepped, which collects the steps called.
constexpr u32 LOBBY_SERVICE = 0x08DA0000;
constexpr u32 OWNER = 0x08DB0000;
constexpr u32 VECTORS = 0x08DF0000;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

class ParticleEffectTest : public AreaPropTest {
 protected:
  void SetUp() override {
    AreaPropTest::SetUp();
    put_handler(PARTICLE_EFFECT_START_STATE, 0x1000);
    // Run and draw get the same value, so a record whose handler holds 0x2000 matches the draw
    // state that queueing compares with, while 0x1000 stands for a piece still in its start state.
    put_handler(PARTICLE_EFFECT_RUN_STATE, 0x2000);
    put_handler(PARTICLE_EFFECT_DRAW_STATE, 0x2000);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, LOBBY_SERVICE);
    psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
    fake_fn(game::game_sub::object_get_word108::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_SERVICE);
      reg(R_V0) = state_word;
    });
    // Each fake logs its own address, so the content of stepped names the chosen step, and its
    // length shows whether more than one ran.
    for (u32 a : {u32{lt::particle_effect_emit::address}, u32{lt::particle_effect_throw::address},
                  u32{lt::particle_effect_rise::address}, u32{lt::particle_effect_spark::address},
                  u32{lt::particle_effect_puff::address}})
      fake_fn(a, [this, a] {
        EXPECT_EQ(reg(R_A0), RECORD);
        stepped.push_back(a);
      });
  }
  void init(u32 matrix) {
    reg(R_A0) = RECORD;
    // Kind and part carry bits above their field widths: 0x10E must be stored as the byte 0x0E,
    // and the part 0x20021 as the half-word 0x21.
    reg(R_A1) = 0x10E;
    reg(R_A2) = OWNER;
    reg(R_A3) = 0x20021;
    reg(R_T0) = VECTORS;
    reg(R_T1) = matrix;
    psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 0xF0);  // not the initial flags: the initialiser sets them
    run(lt::area_rec_init_d::address);
  }
  // Starts as the playing state, so the update goes on to the kind's step unless a test sets
  // another value.
  u32 state_word = 2;
  std::vector<u32> stepped;
};

TEST_F(ParticleEffectTest, InitialiserStoresArgumentsAndMatrix) {
  // Twenty distinct words: the first four are the position, and the sixteen from VECTORS + 16 are
  // the base matrix, whose first word is therefore 0x41000004. A copy from the wrong offset would
  // show as a shifted value.
  for (u32 i = 0; i < 20; ++i) psp_store_u32(VECTORS + 4 * i, 0x41000000 + i);
  init(VECTORS + 16);
  EXPECT_EQ(word(AREA_SUB_RECORD_FLAGS), 3u);
  EXPECT_EQ(word(AREA_SUB_RECORD_RENDER_NEXT), 0u);
  EXPECT_EQ(word(AREA_SUB_RECORD_RENDER_DEPTH), 0u);
  EXPECT_TRUE(same_handler(RECORD + AREA_SUB_RECORD_HANDLER, PARTICLE_EFFECT_START_STATE));
  EXPECT_EQ(word(AREA_SUB_RECORD_PLACEMENT), OWNER);
  EXPECT_EQ(byte(PARTICLE_EFFECT_PROP_KIND), 0x0Eu);
  EXPECT_EQ(half(PARTICLE_EFFECT_PROP_PART), 0x21u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(word(PARTICLE_EFFECT_PROP_POSITION + 4 * i), 0x41000000 + i);
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(word(PARTICLE_EFFECT_PROP_BASE_MATRIX + 4 * i), 0x41000004 + i);
  init(0);
  // Without a matrix the initialiser writes the identity; in a row of sixteen floats its diagonal
  // sits at 0, 5, 10 and 15, the multiples of five.
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_BASE_MATRIX + 4 * i), i % 5 == 0 ? 1.0f : 0.0f) << i;
  // With 0 in the start record the handler copy leaves the destination alone, so the 0x900 already
  // in the record must survive.
  put_handler(PARTICLE_EFFECT_START_STATE, 0);
  put_handler(RECORD + AREA_SUB_RECORD_HANDLER, 0x900);
  init(0);
  EXPECT_EQ(word(AREA_SUB_RECORD_HANDLER), 0x900u);
}

TEST_F(ParticleEffectTest, RunDispatchesByKind) {
  struct Case {
    u32 kind, step;
  };
  // A step of 0 marks a kind with no step of its own: 7, 11 and 16 lie between or beyond the
  // handled kinds. Kinds 1 and 3 are the two ends of the range that is thrown.
  const Case cases[] = {{0, lt::particle_effect_emit::address},  {4, lt::particle_effect_emit::address},
                        {5, lt::particle_effect_emit::address},  {1, lt::particle_effect_throw::address},
                        {3, lt::particle_effect_throw::address}, {6, lt::particle_effect_rise::address},
                        {10, lt::particle_effect_spark::address}, {14, lt::particle_effect_puff::address},
                        {15, lt::particle_effect_puff::address}, {7, 0},
                        {11, 0},                                 {16, 0}};
  for (const Case& c : cases) {
    psp_store_u8(RECORD + PARTICLE_EFFECT_PROP_KIND, c.kind);
    // The counter is 16 bits wide: 0xFFFF + 1 is masked to 0. It must step on for kinds without a
    // step too, as it is raised before the dispatch.
    psp_store_u16(RECORD + PARTICLE_EFFECT_PROP_COUNTER, 0xFFFF);
    stepped.clear();
    reg(R_A0) = RECORD;
    run(lt::particle_effect_update::address);
    EXPECT_EQ(half(PARTICLE_EFFECT_PROP_COUNTER), 0u);
    EXPECT_EQ(stepped, c.step == 0 ? std::vector<u32>{} : std::vector<u32>{c.step}) << c.kind;
    EXPECT_EQ(word(AREA_SUB_RECORD_FLAGS), 3u);
  }
}

TEST_F(ParticleEffectTest, LeavingStateTwoEndsEveryPiece) {
  for (u32 state : {0u, 3u, 6u}) {
    // Only the alive bit may go: 0x23 becomes 0x22, which keeps the other two set bits.
    psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 0x23);
    // Kind 10 has a step, so an empty log proves that the state stopped it and not the kind.
    psp_store_u8(RECORD + PARTICLE_EFFECT_PROP_KIND, 10);
    psp_store_u16(RECORD + PARTICLE_EFFECT_PROP_COUNTER, 4);
    state_word = state;
    reg(R_A0) = RECORD;
    run(lt::particle_effect_update::address);
    EXPECT_EQ(word(AREA_SUB_RECORD_FLAGS), 0x22u);
    // The end comes before the counter is raised, so it stays at 4.
    EXPECT_EQ(half(PARTICLE_EFFECT_PROP_COUNTER), 4u);
    EXPECT_TRUE(stepped.empty());
  }
}

TEST_F(ParticleEffectTest, QueuedWhileRunningAndVisible) {
  fake_queue(RECORD, PARTICLE_EFFECT_DRAW_STATE);
  put_handler(RECORD + AREA_SUB_RECORD_HANDLER, 0x2000);
  // An alpha of 1 is the lowest that still counts as visible, as only 0 is held back.
  psp_store_u8(RECORD + PARTICLE_EFFECT_PROP_ALPHA, 1);
  EXPECT_EQ(queue(lt::particle_effect_queue::address, RECORD),
            (std::vector<Queued>{{7, RECORD + PARTICLE_EFFECT_PROP_POSITION, 0}}));
  psp_store_u8(RECORD + PARTICLE_EFFECT_PROP_ALPHA, 0);
  EXPECT_TRUE(queue(lt::particle_effect_queue::address, RECORD).empty());
  EXPECT_EQ(reg(R_V0), 0u);
  // Full alpha leaves the handler as the only reason not to queue. The 1 expected in v0 is the
  // answer of the handler comparison, which the queueing leaves in the register.
  psp_store_u8(RECORD + PARTICLE_EFFECT_PROP_ALPHA, 255);
  put_handler(RECORD + AREA_SUB_RECORD_HANDLER, 0x1000);
  EXPECT_TRUE(queue(lt::particle_effect_queue::address, RECORD).empty());
  EXPECT_EQ(reg(R_V0), 1u);
}

TEST_F(ParticleEffectTest, DrawTurnsTheBaseMatrixAndKeepsItsCorner) {
  // Twice the identity, with a translation of 70, 80, 90 that the draw must replace by the
  // position, and a 5 in the last corner that it must keep.
  std::vector<f32> base = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 70, 80, 90, 5};
  for (u32 i = 0; i < 16; ++i) set(PARTICLE_EFFECT_PROP_BASE_MATRIX + 4 * i, base[i]);
  set(PARTICLE_EFFECT_PROP_ANGLES, 0.0f);
  set(PARTICLE_EFFECT_PROP_ANGLES + 4, TWO_PI / 4.0f);
  set(PARTICLE_EFFECT_PROP_ANGLES + 8, 0.0f);
  for (u32 i = 0; i < 3; ++i) set(PARTICLE_EFFECT_PROP_POSITION + 4 * i, 1.0f + i);
  // The part has a bit above the low byte: the alpha and colour setters get 0x133 whole, while
  // model_draw gets 0x133 & 0xFF = 0x33.
  psp_store_u16(RECORD + PARTICLE_EFFECT_PROP_PART, 0x133);
  psp_store_u8(RECORD + PARTICLE_EFFECT_PROP_ALPHA, 66);
  std::vector<f32> matrix;
  std::vector<std::vector<u32>> log;
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
    // The matrix lies in the draw's own stack frame, so it is copied during the call and not read
    // after the run.
    for (u32 i = 0; i < 16; ++i) matrix.push_back(psp_load_float(reg(R_A0) + 4 * i));
  });
  // The leading 3, 4, 5 and 6 tag the callee, so one comparison of the log checks both the
  // arguments and the order of calls.
  fake_fn(eb::model_part_alpha_set::address, [&] { log.push_back({3, reg(R_A0), reg(R_A1), reg(R_A2)}); });
  fake_fn(eb::model_part_color_set::address,
          [&] { log.push_back({4, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); });
  fake_fn(eb::model_part_color2_set::address,
          [&] { log.push_back({5, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); });
  fake_fn(eb::model_draw::address, [&] { log.push_back({6, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
  reg(R_A0) = RECORD;
  run(lt::particle_effect_draw::address);
  EXPECT_EQ(log, (std::vector<std::vector<u32>>{{3, MODEL, 0x133, 66},
                                                {4, MODEL, 0x133, 255, 255, 255},
                                                {5, MODEL, 0x133, 255, 255, 255},
                                                {6, MODEL, 0, MODEL_SET, 0x33}}));
  // A quarter turn about y takes the doubled first row to (0, 0, -2) and the third to (2, 0, 0).
  // The last row is the position 1, 2, 3 and the kept 5.
  const f32 want[16] = {0, 0, -2, 0, 0, 2, 0, 0, 2, 0, 0, 0, 1, 2, 3, 5};
  ASSERT_EQ(matrix.size(), 16u);
  for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(matrix[i], want[i], 1e-5) << i;
}

// Two turns about different axes fix their order, which one turn alone can't: z before x would
// give the rows (0, 0, 1), (-1, 0, 0), (0, -1, 0).
TEST_F(ParticleEffectTest, DrawTurnsAboutXAndZ) {
  for (u32 i = 0; i < 16; ++i) set(PARTICLE_EFFECT_PROP_BASE_MATRIX + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  set(PARTICLE_EFFECT_PROP_ANGLES, TWO_PI / 4.0f);
  set(PARTICLE_EFFECT_PROP_ANGLES + 4, 0.0f);
  set(PARTICLE_EFFECT_PROP_ANGLES + 8, TWO_PI / 4.0f);
  std::vector<f32> matrix;
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    for (u32 i = 0; i < 16; ++i) matrix.push_back(psp_load_float(reg(R_A0) + 4 * i));
  });
  for (u32 f : {u32{eb::model_part_alpha_set::address}, u32{eb::model_part_color_set::address},
                u32{eb::model_part_color2_set::address}, u32{eb::model_draw::address}})
    fake_fn(f, [] {});
  reg(R_A0) = RECORD;
  run(lt::particle_effect_draw::address);
  // Rx(90) x Rz(90): rows (0, 1, 0), (0, 0, 1), (1, 0, 0).
  const f32 want[12] = {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0};
  ASSERT_EQ(matrix.size(), 16u);
  // The last row is left out, since this test sets no position. The tolerance is needed because
  // the sine and cosine of a rounded quarter turn need not be exactly 0 and 1.
  for (u32 i = 0; i < 12; ++i) EXPECT_NEAR(matrix[i], want[i], 1e-5) << i;
}

TEST_F(ParticleEffectTest, DestructorWalksTheTablesDown) {
  reg(R_A0) = RECORD;
  run(lt::particle_effect_destruct::address);
  // The record must end with the node-end table in its first word, and its address must come back
  // in v0; a record of 0 must simply return 0.
  EXPECT_EQ(psp_load_u32(RECORD), AREA_PROP_NODE_END_VTABLE);
  EXPECT_EQ(reg(R_V0), RECORD);
  reg(R_A0) = 0;
  run(lt::particle_effect_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
