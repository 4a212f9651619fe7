// The glow area prop: initialiser, start at the owner's position, the run handler's curves and
// state table over the owner's phases, the scene-mode end, queueing, draw and destructor.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/lobby_task/area_initialisers/area_prop_test_fixture.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/lobby_task/area_prop_glow.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Guest addresses the fixture hands out, spaced far apart so that the records written behind them
// do not overlap. SLOT_24 holds no data: it is a function address put into the class table and
// faked there.
constexpr u32 OWNER = 0x08DB0000;
constexpr u32 LOBBY_SERVICE = 0x08DA0000;
constexpr u32 GAME_STATE = 0x08DC0000;
constexpr u32 GE_LIST = 0x08D50000;
constexpr u32 CLASS_TABLE = 0x08DD0000;
constexpr u32 SLOT_24 = 0x08DE0000;

// Drives the handlers on a bare record, with the guest functions they call replaced by fakes. The
// fakes check their arguments, and the two curve fakes also log each evaluation, so a test can
// tell which curve ran and at what time as well as what ended up in the record.
class GlowPropTest : public AreaPropTest {
 protected:
  void SetUp() override {
    AreaPropTest::SetUp();
    // The three handler records get different contents so that same_handler can tell which one was
    // copied into the record.
    put_handler(GLOW_START_STATE, 0x1000);
    put_handler(GLOW_RUN_STATE, 0x2000);
    put_handler(GLOW_DRAW_STATE, 0x3000);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, OWNER);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, LOBBY_SERVICE);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    // Four distinct words, so a swapped or missing component shows up. The start handler copies
    // the position as raw words, w included, and the tests compare it the same way.
    for (u32 i = 0; i < 4; ++i) psp_store_u32(OWNER + GAME_ACTOR_POSITION + 4 * i, 0x41000000 + i);
    fake_fn(game::game_sub::object_get_word108::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_SERVICE);
      reg(R_V0) = scene_mode;
    });
    // Writes 0.5, 1.5 and 2.5 straight into the record's scale. The fourth component is left
    // alone, as the run handler asks for three.
    fake_fn(eb::key_lerp_vec3::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A2), RECORD + AREA_PROP_GLOW_SCALE);
      scale_calls.push_back({reg(R_A1), guest_regs.f[12]});
      for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_A2) + 4 * i, 0.5f + i);
    });
    // The result goes to the address in a2, a stack slot of the run handler, which then turns it
    // into the alpha byte.
    fake_fn(eb::key_lerp_scalar::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      alpha_calls.push_back({reg(R_A1), guest_regs.f[12]});
      psp_store_float(reg(R_A2), alpha_value);
    });
  }
  // The flags are set by hand because the start handler does not write them, and the class table
  // must be in place first because that handler calls through it.
  void start() {
    psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, CLASS_TABLE);
    psp_store_u32(CLASS_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24);
    fake_fn(SLOT_24, [] { EXPECT_EQ(guest_regs.r[R_A0], RECORD); });
    reg(R_A0) = RECORD;
    run(lt::area_prop_glow_start::address);
  }
  // One update with the owner in the given phase. The counter steps before the curves are read, so
  // the first tick after a reset evaluates at time 1, not 0.
  void tick(u32 phase) {
    psp_store_u8(OWNER + GAME_ACTOR_LAYER_NUMBER, phase);
    reg(R_A0) = RECORD;
    run(lt::area_prop_glow_run::address);
  }
  // Bit 0 is the one the run handler clears to end the prop; the other flag bits stay.
  bool alive() { return (word(AREA_SUB_RECORD_FLAGS) & 1) != 0; }
  struct Eval {
    u32 curve;
    f32 time;
    bool operator==(const Eval&) const = default;
  };
  // The fakes read these two members when they are called, so a test can change them between
  // ticks.
  u32 scene_mode = 6;
  f32 alpha_value = 1.0f;
  std::vector<Eval> scale_calls, alpha_calls;
};

TEST_F(GlowPropTest, InitialiserKeepsTheOwner) {
  reg(R_A0) = RECORD;
  // Differs from the owner the fixture already stored, so the check proves that a1 was written.
  reg(R_A1) = OWNER + 0x100;
  run(lt::area_rec_init_f::address);
  EXPECT_EQ(word(AREA_SUB_RECORD_FLAGS), 3u);
  EXPECT_EQ(word(AREA_SUB_RECORD_RENDER_NEXT), 0u);
  EXPECT_EQ(word(AREA_SUB_RECORD_RENDER_DEPTH), 0u);
  EXPECT_EQ(word(AREA_SUB_RECORD_PLACEMENT), OWNER + 0x100);
  EXPECT_TRUE(same_handler(RECORD + AREA_SUB_RECORD_HANDLER, GLOW_START_STATE));
}

TEST_F(GlowPropTest, StartTakesTheOwnersPlaceAndRunsSlot24) {
  start();
  EXPECT_EQ(calls(SLOT_24), 1u);
  EXPECT_EQ(byte(AREA_PROP_GLOW_STATE), 0u);
  EXPECT_EQ(byte(AREA_PROP_GLOW_ALPHA), 255u);
  EXPECT_EQ(half(AREA_PROP_GLOW_COUNTER), 0u);
  EXPECT_EQ(half(AREA_PROP_GLOW_LIMIT), 8u);
  EXPECT_EQ(half(AREA_PROP_GLOW_MESH_GROUP), 14u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(word(AREA_PROP_GLOW_POSITION + 4 * i), 0x41000000 + i);
  EXPECT_EQ(fl(AREA_PROP_GLOW_SCALE), 0.0f);
  EXPECT_EQ(fl(AREA_PROP_GLOW_SCALE + 4), 1.0f);
  EXPECT_EQ(fl(AREA_PROP_GLOW_SCALE + 8), 0.0f);
  EXPECT_EQ(fl(AREA_PROP_GLOW_SCALE + 12), 1.0f);
  EXPECT_EQ(word(AREA_PROP_GLOW_SCALE_CURVE), GLOW_OPEN_SCALE_CURVE);
  EXPECT_EQ(word(AREA_PROP_GLOW_ALPHA_CURVE), 0u);
  EXPECT_TRUE(same_handler(RECORD + AREA_SUB_RECORD_HANDLER, GLOW_RUN_STATE));
  // With the run record cleared, a second start must leave the handler already in the record
  // untouched.
  put_handler(GLOW_RUN_STATE, 0);
  put_handler(RECORD + AREA_SUB_RECORD_HANDLER, 0x900);
  start();
  EXPECT_EQ(word(AREA_SUB_RECORD_HANDLER), 0x900u) << "an unset run record is not copied";
}

TEST_F(GlowPropTest, ALifeThroughPhaseTwo) {
  start();
  // The limit is 8 and the state moves on when the counter is greater than it, so the ninth tick
  // is the one that leaves state 0. The curve is still evaluated at 9 before the counter is reset.
  for (u32 t = 1; t <= 9; ++t) tick(0);
  EXPECT_EQ(scale_calls.size(), 9u);
  EXPECT_EQ(scale_calls.front(), (Eval{GLOW_OPEN_SCALE_CURVE, 1.0f}));
  EXPECT_EQ(scale_calls.back(), (Eval{GLOW_OPEN_SCALE_CURVE, 9.0f}));
  EXPECT_TRUE(alpha_calls.empty());
  EXPECT_EQ(byte(AREA_PROP_GLOW_STATE), 1u);
  EXPECT_EQ(half(AREA_PROP_GLOW_COUNTER), 0u);
  // Removing the curve does not reset the scale: the last evaluated value stays.
  EXPECT_EQ(fl(AREA_PROP_GLOW_SCALE + 4), 1.5f);
  // Waiting in state 1: no curve; a phase of 2 is not 1.
  scale_calls.clear();
  tick(2);
  tick(0);
  EXPECT_TRUE(scale_calls.empty());
  EXPECT_EQ(byte(AREA_PROP_GLOW_STATE), 1u);
  EXPECT_EQ(half(AREA_PROP_GLOW_COUNTER), 2u);
  // The state table runs after the curves, so the new curves are installed here with the counter
  // at 0 and first evaluated on the next tick.
  tick(1);
  EXPECT_EQ(byte(AREA_PROP_GLOW_STATE), 2u);
  EXPECT_EQ(word(AREA_PROP_GLOW_SCALE_CURVE), GLOW_WAIT_SCALE_CURVE);
  EXPECT_EQ(word(AREA_PROP_GLOW_ALPHA_CURVE), GLOW_WAIT_ALPHA_CURVE);
  EXPECT_EQ(half(AREA_PROP_GLOW_COUNTER), 0u);
  alpha_value = 0.5f;
  tick(1);
  EXPECT_EQ(scale_calls.back(), (Eval{GLOW_WAIT_SCALE_CURVE, 1.0f}));
  EXPECT_EQ(alpha_calls.back(), (Eval{GLOW_WAIT_ALPHA_CURVE, 1.0f}));
  // 0.5 * 255 is 127.5, cut to 127.
  EXPECT_EQ(byte(AREA_PROP_GLOW_ALPHA), 127u);
  tick(2);
  EXPECT_EQ(byte(AREA_PROP_GLOW_STATE), 3u);
  EXPECT_EQ(half(AREA_PROP_GLOW_LIMIT), 60u);
  EXPECT_EQ(word(AREA_PROP_GLOW_SCALE_CURVE), GLOW_FADE_SCALE_CURVE);
  EXPECT_EQ(word(AREA_PROP_GLOW_ALPHA_CURVE), GLOW_FADE_ALPHA_CURVE);
  // At counter 60 the limit of 60 is reached but not passed, so the prop lives on; the next tick
  // evaluates the fade at 61 and then ends it.
  for (u32 t = 1; t <= 60; ++t) tick(2);
  EXPECT_TRUE(alive());
  EXPECT_EQ(alpha_calls.back(), (Eval{GLOW_FADE_ALPHA_CURVE, 60.0f}));
  tick(2);
  EXPECT_FALSE(alive());
  EXPECT_EQ(alpha_calls.back(), (Eval{GLOW_FADE_ALPHA_CURVE, 61.0f}));
}

TEST_F(GlowPropTest, PhaseThreeGoesFullAndEnds) {
  start();
  // Puts the prop straight into state 2 with a low alpha and no scale curve, so that the full
  // scale and alpha can come from the phase 3 branch alone.
  psp_store_u8(RECORD + AREA_PROP_GLOW_STATE, 2);
  psp_store_u8(RECORD + AREA_PROP_GLOW_ALPHA, 3);
  psp_store_u32(RECORD + AREA_PROP_GLOW_SCALE_CURVE, 0);
  tick(3);
  EXPECT_EQ(byte(AREA_PROP_GLOW_STATE), 4u);
  EXPECT_EQ(half(AREA_PROP_GLOW_LIMIT), 30u);
  EXPECT_EQ(word(AREA_PROP_GLOW_SCALE_CURVE), 0u);
  EXPECT_EQ(word(AREA_PROP_GLOW_ALPHA_CURVE), 0u);
  EXPECT_EQ(byte(AREA_PROP_GLOW_ALPHA), 255u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(fl(AREA_PROP_GLOW_SCALE + 4 * i), 1.0f);
  // State 4 no longer looks at the phase, so 0 serves here. The 30th tick still passes and the
  // 31st ends the prop.
  for (u32 t = 1; t <= 30; ++t) tick(0);
  EXPECT_TRUE(alive());
  tick(0);
  EXPECT_FALSE(alive());
  EXPECT_TRUE(scale_calls.empty());
  EXPECT_TRUE(alpha_calls.empty());
}

TEST_F(GlowPropTest, StateTwoWaitsAndUnknownStatesRest) {
  start();
  psp_store_u8(RECORD + AREA_PROP_GLOW_STATE, 2);
  tick(1);
  tick(0);
  EXPECT_EQ(byte(AREA_PROP_GLOW_STATE), 2u);
  EXPECT_EQ(half(AREA_PROP_GLOW_COUNTER), 2u);
  // State 5 has no row in the table, so even a counter of 201 against a limit of 8 does not end
  // the prop.
  psp_store_u8(RECORD + AREA_PROP_GLOW_STATE, 5);
  psp_store_u16(RECORD + AREA_PROP_GLOW_COUNTER, 200);
  tick(3);
  EXPECT_EQ(byte(AREA_PROP_GLOW_STATE), 5u);
  EXPECT_TRUE(alive());
}

TEST_F(GlowPropTest, AlphaIsTruncatedNotClamped) {
  start();
  // The curve fake does not read this address; it just has to be nonzero for the alpha to be
  // evaluated. The four ticks stay below the opening limit of 8, so state 0 does not clear the
  // curve midway.
  psp_store_u32(RECORD + AREA_PROP_GLOW_ALPHA_CURVE, 0x09B0DE00);
  struct Case {
    f32 value;
    u32 alpha;
  };
  // 1.1 * 255 is cut to 280, and its low byte is 24, so a value above 1 wraps round. 0.999 gives
  // 254.745, cut to 254.
  for (const Case& c : {Case{1.1f, 24}, Case{0.999f, 254}, Case{0.0f, 0}, Case{1.0f, 255}}) {
    alpha_value = c.value;
    tick(0);
    EXPECT_EQ(byte(AREA_PROP_GLOW_ALPHA), c.alpha) << c.value;
  }
}

TEST_F(GlowPropTest, LeavingSceneModeSixEndsItInAnyState) {
  for (u32 state : {0u, 1u, 2u}) {
    start();
    psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
    psp_store_u8(RECORD + AREA_PROP_GLOW_STATE, state);
    scene_mode = 5;
    // Phase 1 would move state 1 on to 2, so the unchanged state and counter show that the mode
    // check comes before everything else in the update.
    tick(1);
    EXPECT_EQ(word(AREA_SUB_RECORD_FLAGS), 2u);
    EXPECT_EQ(half(AREA_PROP_GLOW_COUNTER), 0u);
    EXPECT_EQ(byte(AREA_PROP_GLOW_STATE), state);
    EXPECT_TRUE(scale_calls.empty());
    scene_mode = 6;
  }
}

TEST_F(GlowPropTest, QueuedIntoPassSevenWhileVisible) {
  fake_queue(RECORD, GLOW_DRAW_STATE);
  copy_handler(RECORD + AREA_SUB_RECORD_HANDLER, GLOW_DRAW_STATE);
  // The smallest alpha that still counts as visible.
  psp_store_u8(RECORD + AREA_PROP_GLOW_ALPHA, 1);
  EXPECT_EQ(queue(lt::area_prop_glow_queue::address, RECORD),
            (std::vector<Queued>{{7, RECORD + AREA_PROP_GLOW_POSITION, 0}}));
  psp_store_u8(RECORD + AREA_PROP_GLOW_ALPHA, 0);
  EXPECT_TRUE(queue(lt::area_prop_glow_queue::address, RECORD).empty());
  psp_store_u8(RECORD + AREA_PROP_GLOW_ALPHA, 255);
  // Alpha is full here, so the handler in the record is what keeps the prop out of the queue.
  copy_handler(RECORD + AREA_SUB_RECORD_HANDLER, GLOW_RUN_STATE);
  EXPECT_TRUE(queue(lt::area_prop_glow_queue::address, RECORD).empty());
}

TEST_F(GlowPropTest, DrawAddsTheGroupAtItsScaleAndAlpha) {
  // Wider than a byte on purpose: the three model setters get the whole 0x10E, while the draw call
  // gets just its low byte, 0x0E.
  psp_store_u16(RECORD + AREA_PROP_GLOW_MESH_GROUP, 0x10E);
  psp_store_u8(RECORD + AREA_PROP_GLOW_ALPHA, 77);
  const f32 scale[3] = {2, 3, 4}, pos[3] = {5, 6, 7};
  for (u32 i = 0; i < 3; ++i) {
    set(AREA_PROP_GLOW_SCALE + 4 * i, scale[i]);
    set(AREA_PROP_GLOW_POSITION + 4 * i, pos[i]);
  }
  std::vector<std::vector<u32>> log;
  std::vector<f32> matrix;
  // Reads back the words emitted so far, from the list's start up to its moving cursor.
  auto ge = [] {
    std::vector<u32> w;
    for (u32 a = GE_LIST; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) w.push_back(psp_load_u32(a));
    return w;
  };
  // The matrix lives in the draw's stack frame, so it is copied out during the call. Logging the
  // list length shows that both opening state words were emitted before the matrix was loaded.
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
    for (u32 i = 0; i < 16; ++i) matrix.push_back(psp_load_float(reg(R_A0) + 4 * i));
    log.push_back({1, static_cast<u32>(ge().size())});
  });
  fake_fn(eb::model_set_word4::address, [&] { log.push_back({2, reg(R_A0), reg(R_A1), reg(R_A2)}); });
  fake_fn(eb::model_part_alpha_set::address, [&] { log.push_back({3, reg(R_A0), reg(R_A1), reg(R_A2)}); });
  fake_fn(eb::model_part_color2_set::address,
          [&] { log.push_back({4, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); });
  fake_fn(eb::model_draw::address, [&] { log.push_back({5, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
  reg(R_A0) = RECORD;
  run(lt::area_prop_glow_draw::address);
  EXPECT_EQ(log, (std::vector<std::vector<u32>>{{1, 2},
                                                {2, MODEL, 0x10E, 2},
                                                {3, MODEL, 0x10E, 77},
                                                {4, MODEL, 0x10E, 255, 255, 255},
                                                {5, MODEL, 0, MODEL_SET, 0x0E}}));
  EXPECT_EQ(ge(), (std::vector<u32>{0xDBFF0006, 0xE7000001, 0xE7000000, 0xDBFF8007}));
  // The scale lies on the diagonal and the position in elements 12 to 14; the rest is what the
  // identity matrix left.
  EXPECT_EQ(matrix, (std::vector<f32>{2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 5, 6, 7, 1}));
}

TEST_F(GlowPropTest, DestructorWalksTheTablesDown) {
  reg(R_A0) = RECORD;
  run(lt::area_prop_glow_destruct::address);
  // The record ends up with the last table of the chain, and v0 returns the pointer passed in,
  // which for a null record is 0.
  EXPECT_EQ(psp_load_u32(RECORD), AREA_PROP_NODE_END_VTABLE);
  EXPECT_EQ(reg(R_V0), RECORD);
  reg(R_A0) = 0;
  run(lt::area_prop_glow_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
