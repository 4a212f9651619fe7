/*
 * Runs the falling piece's initialisers, start, update, step and draw routines on one record in
 * emulated memory, with the functions they call replaced by fakes. A test writes fields of the
 * record, queues the random numbers in the order the code will draw them, runs a routine by its
 * address and then reads the record back. The fakes check their argument registers and append to a
 * shared log, so the tests can also prove the order of calls. Floats are mostly compared exactly,
 * so expected values repeat the code's own order of operations.
 */
#include "game/lobby_task/area_initialisers/area_prop_test_fixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/lobby_task/falling_piece.h"
#include "game_records/lobby_task/falling_piece_params.h"
#include "game_records/lobby_task/falling_piece_snapshot.h"

namespace lt = game::lobby_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

// Guest addresses for the structures the code reaches through pointers, at least 0x1000 apart so
// that offsets from one do not run into the next. OBJECTS and COLLISION hold no data here; they
// are only compared with what the code passes on.
constexpr u32 PARAMS = 0x08D30000;
constexpr u32 SNAPSHOT = 0x08D31000;
constexpr u32 VTABLE = 0x08D32000;
constexpr u32 SETUP = 0x08D33000;  // the class's slot +24
constexpr u32 GE_LIST = 0x08D34000;
constexpr u32 OBJECTS = 0x08D40000;
constexpr u32 COLLISION = 0x08D50000;
constexpr u32 SCENE = 0x08D58000;

// Must keep the same chain of operations as the code under test: folding the constants into one
// factor could change the last bit and break the exact comparisons.
f32 rad(f32 a) { return a * 360.0f / 65536.0f / 360.0f * 6.2831855f; }

}  // namespace

// Gives every test a record with a class table, a box and the global pointers in place, and holds
// the settings the fakes answer with: gate for the scene check and floor for the collision query.
// A test changes these members between runs to steer the step.
class FallingPieceTest : public AreaPropTest {
 protected:
  void SetUp() override {
    AreaPropTest::SetUp();
    // Start loads the table from the record and then the function from the table's start slot, so
    // both links are needed before the call can reach the SETUP fake.
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, VTABLE);
    psp_store_u32(VTABLE + AREA_SUB_RECORD_VT_START, SETUP);
    psp_store_u32(RECORD + FALLING_PIECE_PARAMS, PARAMS);
    // With these values a random point falls at x 80 to 119 and y 40 to 59 in whole steps, since
    // the draw is reduced mod 40 or mod 20 before the half size is taken off.
    psp_store_float(PARAMS + FALLING_PIECE_PARAMS_CENTRE, 100.0f);
    psp_store_float(PARAMS + FALLING_PIECE_PARAMS_CENTRE + 4, 50.0f);
    psp_store_float(PARAMS + FALLING_PIECE_PARAMS_CENTRE + 8, 30.0f);
    psp_store_float(PARAMS + FALLING_PIECE_PARAMS_HALF_WIDTH, 20.0f);
    psp_store_float(PARAMS + FALLING_PIECE_PARAMS_HALF_HEIGHT, 10.0f);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    psp_store_u32(COLLISION_MAP_PTR, COLLISION);
    psp_store_u32(GAME_SUB_PROGRESS_PTR, SCENE);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    // Tests raw bits, not float values, so a word holding -0.0 counts as set.
    fake_fn(ge::vec3_bits_nonzero::address, [this] {
      log.push_back("default?");
      reg(R_V0) = (psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8)) != 0;
    });
    fake_fn(SETUP, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      log.push_back("setup");
    });
    // An answer of 1 lets the step run; with another answer the scene state byte in SCENE decides.
    fake_fn(gs::game_state_halfword_434918_check::address, [this] {
      EXPECT_EQ(reg(R_A0), SCENE);
      reg(R_V0) = gate;
    });
    // The height goes back in f0, the register the step reads its floor from.
    fake_fn(gs::collision_floor_height_below::address, [this] {
      EXPECT_EQ(reg(R_A0), COLLISION);
      EXPECT_EQ(reg(R_A1), RECORD + FALLING_PIECE_POSITION);
      guest_regs.f[0] = floor;
    }, {regs(R_V0)});
  }
  void mode(u32 m) { psp_store_u8(RECORD + FALLING_PIECE_MODE, m); }
  void behaviour(u32 f) { psp_store_u32(RECORD + AREA_SUB_RECORD_INIT_FLAGS, f); }
  void phase(u32 p) { psp_store_u8(RECORD + FALLING_PIECE_PHASE, p); }
  // Sign-extended because a bounce leaves the counter below zero; read unsigned, -2 would show as
  // 65534.
  s32 n() const { return kit::as_signed(kit::sext16(half(FALLING_PIECE_COUNTER))); }
  void set_n(u32 v) { psp_store_u16(RECORD + FALLING_PIECE_COUNTER, v); }
  bool alive() const { return (word(AREA_SUB_RECORD_FLAGS) & AREA_SUB_RECORD_ALIVE) != 0; }
  // Sets a0 afresh on each run because the routines reuse that register for their own calls.
  // Clearing the log first means the result covers this run alone.
  std::vector<std::string> run(u32 address) {
    log.clear();
    reg(R_A0) = RECORD;
    call(address);
    return log;
  }

  std::vector<std::string> log;
  // The gate starts open so that flight, rest and fade tests need not mention it. matrix keeps the
  // stack address seen by one fake for comparison in the next.
  u32 gate = 1, matrix = 0;
  f32 floor = 0.0f;
};

// The flags and mode arguments are wider than what is kept: 0x12345 must be cut to its low 16
// bits, 0x2345, and 0x301 to its low byte, 1.
TEST_F(FallingPieceTest, TheFirstInitialiserStoresTheArgumentsAndTheDefaultPosition) {
  for (u32 i = 0; i < 3; ++i) psp_store_float(FALLING_PIECE_INIT_DEFAULT + 4 * i, 1.5f + i);
  reg(R_A1) = 0x12345;
  reg(R_A2) = 0x301;
  reg(R_A3) = PARAMS + 0x40;
  guest_regs.f[12] = 0.6f;
  reg(R_A0) = RECORD;
  call(lt::area_rec_init_j::address);
  EXPECT_EQ(word(AREA_SUB_RECORD_FLAGS), AREA_SUB_RECORD_FLAGS_INITIAL);
  EXPECT_EQ(word(AREA_SUB_RECORD_RENDER_NEXT), 0u);
  EXPECT_EQ(word(AREA_SUB_RECORD_RENDER_DEPTH), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(fl(AREA_SUB_RECORD_HANDLER + 4 * i), 1.5f + i);
  EXPECT_EQ(word(AREA_SUB_RECORD_INIT_FLAGS), 0x2345u);
  EXPECT_EQ(byte(FALLING_PIECE_MODE), 1u);
  EXPECT_EQ(fl(FALLING_PIECE_BASE_SCALE), 0.6f);
  EXPECT_EQ(word(FALLING_PIECE_PARAMS), PARAMS + 0x40);
  // A default position of three zero words is not copied.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(FALLING_PIECE_INIT_DEFAULT + 4 * i, 0);
  // A marker that survives only if the second run skips the copy; a copied zero would wipe it out.
  psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER, 0x1234);
  reg(R_A0) = RECORD;
  call(lt::area_rec_init_j::address);
  EXPECT_EQ(word(AREA_SUB_RECORD_HANDLER), 0x1234u);
}

TEST_F(FallingPieceTest, TheRestoringInitialiserReplaysTheSnapshot) {
  // Every word of the snapshot gets a value that includes its own offset, so a field copied from
  // the wrong place shows up as a wrong number.
  for (u32 i = 0; i < 64; i += 4) psp_store_u32(SNAPSHOT + i, 0x3F800000 + i);
  psp_store_u32(FALLING_PIECE_INIT_DEFAULT + 8, 0x80000000);  // -0.0 counts as set
  reg(R_A1) = SNAPSHOT;
  // A non-zero mode beforehand makes the initialiser's write of 0 visible.
  mode(5);
  EXPECT_EQ(run(lt::area_rec_init_k::address), (std::vector<std::string>{"default?"}));
  EXPECT_EQ(word(AREA_SUB_RECORD_HANDLER + 8), 0x80000000u);
  EXPECT_EQ(word(AREA_SUB_RECORD_INIT_FLAGS), FALLING_PIECE_RESTORED);
  EXPECT_EQ(byte(FALLING_PIECE_MODE), 0u);
  EXPECT_EQ(word(FALLING_PIECE_BASE_SCALE), 0x3F800000u + FALLING_PIECE_SNAPSHOT_BASE_SCALE);
  EXPECT_EQ(word(FALLING_PIECE_HEADING), 0x3F800000u + FALLING_PIECE_SNAPSHOT_HEADING);
  EXPECT_EQ(word(FALLING_PIECE_SPEED), 0x3F800000u + FALLING_PIECE_SNAPSHOT_SPEED);
  EXPECT_EQ(word(FALLING_PIECE_HOP), 0x3F800000u + FALLING_PIECE_SNAPSHOT_HOP);
  for (u32 i = 0; i < 16; i += 4) {
    EXPECT_EQ(word(FALLING_PIECE_ARC_START + i), 0x3F800000u + FALLING_PIECE_SNAPSHOT_ARC_START + i);
    EXPECT_EQ(word(FALLING_PIECE_ANGLES + i), 0x3F800000u + FALLING_PIECE_SNAPSHOT_ANGLES + i);
    EXPECT_EQ(word(FALLING_PIECE_ANGLE_STEP + i), 0x3F800000u + FALLING_PIECE_SNAPSHOT_ANGLE_STEP + i);
  }
  // The params pointer set up by the fixture stays as it was. A restored piece can do without one,
  // as its path through start never reads the box.
  EXPECT_EQ(word(FALLING_PIECE_PARAMS), PARAMS);  // not written
}

TEST_F(FallingPieceTest, OnlyAnActivePieceIsQueuedInPass7) {
  fake_fn(ge::camera_project_point::address, [this] {
    EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
    EXPECT_EQ(reg(R_A1), 7u);
    EXPECT_EQ(reg(R_A2), RECORD);
    EXPECT_EQ(reg(R_A3), RECORD + FALLING_PIECE_POSITION);
    EXPECT_EQ(reg(R_T0), 0u);
    log.push_back("queued");
  });
  psp_store_u32(RENDER_SYSTEM_PTR, RENDER_SYSTEM);
  // 3 and 2 differ in the alive bit alone, so the second run shows that the other bit does not get
  // a piece queued.
  psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
  EXPECT_EQ(run(lt::falling_piece_queue_draw::address), (std::vector<std::string>{"queued"}));
  psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 2);
  EXPECT_EQ(run(lt::falling_piece_queue_draw::address), (std::vector<std::string>{}));
}

TEST_F(FallingPieceTest, TheDrawOpensTheAlphaTestAroundTheGreyMeshGroup) {
  // Kind is read as a halfword for the alpha and colour calls but as a byte for the draw call; 65
  // reads the same both ways.
  psp_store_u16(RECORD + FALLING_PIECE_KIND, 65);
  psp_store_u8(RECORD + FALLING_PIECE_ALPHA, 200);
  fake_fn(ge::vec3_transform_pair::address, [this] {
    EXPECT_EQ(reg(R_A0), RECORD + FALLING_PIECE_SCALE);
    EXPECT_EQ(reg(R_A1), RECORD + FALLING_PIECE_ANGLES);
    EXPECT_EQ(reg(R_A2), RECORD + FALLING_PIECE_POSITION);
    EXPECT_EQ(reg(R_A3), 6u);
    // The matrix lies in the draw's own stack frame, so its address is noted here and the load
    // must be given the same one.
    matrix = reg(R_T0);
    log.push_back("matrix");
  });
  fake_fn(ge::world_matrix_translate_load::address, [this] {
    EXPECT_EQ(reg(R_A0), matrix);
    EXPECT_EQ(reg(R_A1), MODEL + 16);
    log.push_back("load");
  });
  fake_fn(ge::model_part_alpha_set::address, [this] {
    EXPECT_EQ(reg(R_A0), MODEL);
    log.push_back("alpha " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
  });
  // The flag is captured by value because the fakes run long after this loop has ended.
  for (const bool second : {false, true}) {
    fake_fn(second ? u32{ge::model_part_color2_set::address} : u32{ge::model_part_color_set::address}, [this, second] {
      EXPECT_EQ(reg(R_A0), MODEL);
      log.push_back(std::string(second ? "colour2 " : "colour ") + std::to_string(reg(R_A1)) + " " +
                    std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)));
    });
  }
  fake_fn(ge::model_draw::address, [this] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), MODEL_SET);
    log.push_back("draw " + std::to_string(reg(R_A3)));
  });
  // Alpha and both colours have to be set before the draw call that uses them, hence the
  // comparison of the whole sequence.
  EXPECT_EQ(run(lt::falling_piece_draw::address),
            (std::vector<std::string>{"matrix", "load", "alpha 65 200", "colour 65 192 192 192", "colour2 65 192 192 192",
                                      "draw 65"}));
  // The fakes emit nothing, so the list holds just the draw's own two words, one from before the
  // calls and one from after, and the cursor has moved 8 bytes.
  EXPECT_EQ(psp_load_u32(GE_LIST), 0xDBFF0006u);
  EXPECT_EQ(psp_load_u32(GE_LIST + 4), 0xDBFF8007u);
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 8);
}

TEST_F(FallingPieceTest, AHoppingPieceStartsAtARandomPointOfTheBox) {
  mode(0);
  behaviour(FALLING_PIECE_HOPPING);
  psp_store_float(RECORD + FALLING_PIECE_BASE_SCALE, 0.6f);
  psp_store_u32(FALLING_PIECE_START_DEFAULT, 0x40000000);
  psp_store_u32(FALLING_PIECE_START_DEFAULT + 12, 0x5555);  // beyond the three words
  // y: 7 mod 20 - 10; x: 50 mod 40 - 20; kind 64 + 5 mod 3; hop 3.0 + 0.7; heading; speed; A; B;
  // the two steps; the scale 0.4 + 0.03.
  rolls = {7, 0x10032, 5, 17, 0x2000 + 0x100, 12, 0x4000, 0x8000, 0x7FF + 0x800, 0x100, 3};
  // A stale phase, so that the reset to 0 can be seen.
  phase(9);
  // The class's set-up runs before the default position is looked at, so a set default overwrites
  // any position the set-up may have left.
  EXPECT_EQ(run(lt::falling_piece_start::address), (std::vector<std::string>{"setup", "default?"}));
  EXPECT_EQ(n(), 0);
  EXPECT_EQ(byte(FALLING_PIECE_PHASE), 0u);
  EXPECT_EQ(byte(FALLING_PIECE_ALPHA), 255u);
  // The draw 0x10032 is cut to 16 bits, giving 50; 50 mod 40 is 10, less the half width 20 is -10,
  // so x is 90. The y draw comes first in the queue, although x is checked first here.
  EXPECT_EQ(fl(FALLING_PIECE_ARC_START), 100.0f + (10.0f - 20.0f));
  EXPECT_EQ(fl(FALLING_PIECE_ARC_START + 4), 50.0f + (7.0f - 10.0f));
  EXPECT_EQ(fl(FALLING_PIECE_ARC_START + 8), 30.0f);
  EXPECT_EQ(fl(FALLING_PIECE_ARC_START + 12), 0.0f);
  // 5 mod 3 is 2, added to the base 64. Kind 66 also selects the smaller scale range below.
  EXPECT_EQ(half(FALLING_PIECE_KIND), 66u);
  // 17 mod 20 stays 17, in tenths, so the hop is 4.7.
  EXPECT_EQ(fl(FALLING_PIECE_HOP), 3.0f + 17.0f * 0.1f);
  // 0x2100 masked by 0x3FFF and less 0x2000 leaves 0x100, that is 256 of the 65536 units in a full
  // turn.
  EXPECT_EQ(fl(FALLING_PIECE_HEADING), rad(256.0f));
  EXPECT_EQ(fl(FALLING_PIECE_SPEED), 3.0f + 12.0f * 0.1f);
  // The third angle is drawn before the first: 0x4000 goes to offset 8 and 0x8000 to offset 0. The
  // two steps follow the same order, and the mask 0x7FF turns 0xFFF into 2047.
  EXPECT_EQ(fl(FALLING_PIECE_ANGLES), rad(32768.0f));
  EXPECT_EQ(fl(FALLING_PIECE_ANGLES + 8), rad(16384.0f));
  EXPECT_EQ(fl(FALLING_PIECE_ANGLE_STEP), rad(256.0f));
  EXPECT_EQ(fl(FALLING_PIECE_ANGLE_STEP + 8), rad(2047.0f));
  for (u32 i : {4u, 12u}) {
    EXPECT_EQ(word(FALLING_PIECE_ANGLES + i), 0u) << i;
    EXPECT_EQ(word(FALLING_PIECE_ANGLE_STEP + i), 0u) << i;
  }
  for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(word(FALLING_PIECE_POSITION + i), word(FALLING_PIECE_ARC_START + i));
  // Kind 66 scales by 0.25 plus 0.01 for each unit of the draw mod 10, so a draw of 3 gives 0.28
  // of the base scale 0.6; kinds 64 and 65 would start from 0.4.
  EXPECT_EQ(fl(FALLING_PIECE_SCALE), 0.6f * (0.25f + 3.0f * 0.01f));
  EXPECT_EQ(fl(FALLING_PIECE_SCALE + 12), 0.0f);
  EXPECT_EQ(word(AREA_SUB_RECORD_HANDLER), 0x40000000u);
  EXPECT_EQ(word(AREA_SUB_RECORD_HANDLER + 4), 0u);
  EXPECT_EQ(word(AREA_SUB_RECORD_HANDLER + 8), 0u);
  EXPECT_EQ(word(AREA_SUB_RECORD_INIT_FLAGS), FALLING_PIECE_HOPPING);
}

TEST_F(FallingPieceTest, ABoxTooNarrowForItsDivisorTakesTheRawDrawOrNone) {
  mode(0);
  behaviour(0);
  psp_store_float(PARAMS + FALLING_PIECE_PARAMS_HALF_HEIGHT, 0.25f);  // int(0.5) = 0: the raw draw
  psp_store_float(PARAMS + FALLING_PIECE_PARAMS_HALF_WIDTH, 0.5f);    // int(1.0) = 1: remainder 0
  // Ten draws, one fewer than a hopping piece, because the hop is set to 0 without a draw.
  rolls = {7, 9, 0, 0, 0, 0, 0, 0, 0, 0};
  run(lt::falling_piece_start::address);
  // A zero divisor skips the division and keeps the 16-bit draw itself: 7 - 0.25 puts y at 56.75,
  // outside the box.
  EXPECT_EQ(fl(FALLING_PIECE_ARC_START + 4), 50.0f + (7.0f - 0.25f));
  EXPECT_EQ(fl(FALLING_PIECE_ARC_START), 100.0f + (0.0f - 0.5f));
}

TEST_F(FallingPieceTest, TheStartsOtherFlagsDrawFewerNumbers) {
  mode(0);
  psp_store_float(RECORD + FALLING_PIECE_BASE_SCALE, 1.0f);
  // At the centre, not hopping: the heading (0 mod 0x3000 - 0x1800, masked), speed, A, B, steps, scale.
  behaviour(FALLING_PIECE_AT_CENTRE);
  // Seven draws: the centre needs none for y, x or kind.
  rolls = {0, 0, 0, 0, 0, 0, 9};
  run(lt::falling_piece_start::address);
  // The centre flag still raises the piece by half the half height: 50 + 0.5 x 10.
  EXPECT_EQ(fl(FALLING_PIECE_ARC_START + 4), 55.0f);
  EXPECT_EQ(fl(FALLING_PIECE_HOP), 0.0f);
  // 0 - 0x1800 is masked to 16 bits before conversion, so the heading comes out as 0xE800 units,
  // 326.25 degrees, and not as the equivalent -33.75.
  EXPECT_EQ(fl(FALLING_PIECE_HEADING), rad(static_cast<f32>(0x10000 - 0x1800)));
  EXPECT_EQ(fl(FALLING_PIECE_SCALE), 0.25f + 9.0f * 0.01f);
  // A restored piece: only the scale's draw.
  behaviour(FALLING_PIECE_RESTORED);
  // A height no draw would give, to show that a restored piece keeps its arc start and copies it
  // to the position. The kind set next is overwritten by 66.
  psp_store_float(RECORD + FALLING_PIECE_ARC_START + 4, 77.0f);
  psp_store_u16(RECORD + FALLING_PIECE_KIND, 64);
  rolls = {2};
  run(lt::falling_piece_start::address);
  EXPECT_EQ(fl(FALLING_PIECE_POSITION + 4), 77.0f);
  EXPECT_EQ(half(FALLING_PIECE_KIND), 66u);
  // Modes other than 0 and 1 end at once.
  mode(2);
  psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
  // The empty log shows that removal skips both the class's set-up and the default position.
  EXPECT_EQ(run(lt::falling_piece_start::address), (std::vector<std::string>{}));
  EXPECT_FALSE(alive());
}

TEST_F(FallingPieceTest, TheSpawnerHandsARandomPlaceToAClass21Object) {
  mode(1);
  psp_store_float(RECORD + FALLING_PIECE_BASE_SCALE, 2.0f);
  psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
  // The checks sit inside the fake because the position, turn, size and spin lie in start's stack
  // frame, which is released when it returns.
  fake_fn(gs::spawn_class21::address, [this] {
    EXPECT_EQ(reg(R_A0), 0x104Du);
    EXPECT_EQ(reg(R_A1), OBJECTS + OBJECT_MANAGER_SET1_MODELS);
    EXPECT_EQ(reg(R_A2), OBJECTS + OBJECT_MANAGER_SET1_DRAWS);
    EXPECT_EQ(reg(R_A3), 74u);
    EXPECT_EQ(reg(R_T0), 30u);
    // With the centre flag the half width serves as the full width of the strip: 25 mod 20 is 5,
    // less 10, so x is 95.
    EXPECT_EQ(psp_load_float(reg(R_T1)), 100.0f + (5.0f - 10.0f));  // the strip: 5 mod int(20) - 10
    EXPECT_EQ(psp_load_float(reg(R_T1) + 4), -50.0f);
    EXPECT_EQ(psp_load_float(reg(R_T1) + 8), 30.0f);
    EXPECT_EQ(psp_load_float(reg(R_T2) + 8), rad(100.0f));
    EXPECT_EQ(psp_load_u32(reg(R_T2)), 0u);
    EXPECT_EQ(psp_load_u32(reg(R_T2) + 12), 0u);
    EXPECT_EQ(psp_load_u32(reg(R_T3) + 12), 0u);
    // 13 mod 10 is 3, giving 1.3 times the base scale 2.0. The fourth word of the size is 0, not a
    // scale.
    EXPECT_EQ(psp_load_float(reg(R_T3)), (1.0f + 3.0f * 0.1f) * 2.0f);
    EXPECT_EQ(psp_load_u32(reg(R_SP)), u32{CLASS21_SPAWN_DATA_A});
    // The second stack argument is a pointer to the spin quad, so it takes two loads to reach the
    // value.
    EXPECT_EQ(psp_load_float(psp_load_u32(reg(R_SP) + 4) + 8), rad(1.0f * 0.1f));  // 25 mod 24
    EXPECT_EQ(psp_load_u32(reg(R_SP) + 8), u32{CLASS21_SPAWN_DATA_B});
    EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), u32{CLASS21_SPAWN_DATA_C});
    log.push_back("spawn");
  });
  behaviour(FALLING_PIECE_AT_CENTRE);
  rolls = {25, 100, 25, 13};  // the strip, the turn, the spin, the size
  EXPECT_EQ(run(lt::falling_piece_start::address), (std::vector<std::string>{"spawn"}));
  // The spawner clears its own alive bit straight after the call, having handed its work to the
  // new object.
  EXPECT_FALSE(alive());
  // Without the flag: y and x across the whole box, 100.0 lower.
  fake_fn(gs::spawn_class21::address, [this] {
    EXPECT_EQ(psp_load_float(reg(R_T1)), 100.0f + (3.0f - 20.0f));
    EXPECT_EQ(psp_load_float(reg(R_T1) + 4), (50.0f - 100.0f) + (19.0f - 10.0f));
    log.push_back("spawn");
  });
  behaviour(0);
  // y takes the first draw and x the second: 19 mod 20 - 10 is 9, and 3 mod 40 - 20 is -17. The
  // remaining three are turn, spin and size.
  rolls = {19, 3, 0, 0, 0};
  EXPECT_EQ(run(lt::falling_piece_start::address), (std::vector<std::string>{"spawn"}));
}

TEST_F(FallingPieceTest, TheUpdateStepsOnlyAModeZeroPiece) {
  psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
  mode(1);
  run(lt::falling_piece_update::address);
  EXPECT_FALSE(alive());
  psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
  mode(0);
  // The rest phase only counts, so the counter going from 3 to 4 proves the step ran without
  // needing a floor or any draws.
  phase(1);
  set_n(3);
  run(lt::falling_piece_update::address);
  EXPECT_TRUE(alive());
  EXPECT_EQ(n(), 4);
}

TEST_F(FallingPieceTest, TheSceneGateEndsThePiece) {
  psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
  mode(0);
  phase(1);
  // With the check answering 0, the scene state byte alone decides: 5 keeps the piece, 4 ends it.
  gate = 0;
  psp_store_u8(SCENE + GAME_SUB_PROGRESS_AREA_SOUND_GATE, 5);  // the open scene state lets it live
  run(lt::falling_piece_step::address);
  EXPECT_TRUE(alive());
  psp_store_u8(SCENE + GAME_SUB_PROGRESS_AREA_SOUND_GATE, 4);
  set_n(7);
  run(lt::falling_piece_step::address);
  EXPECT_FALSE(alive());
  // The gate is tested before the phase, so a refused step leaves the counter alone.
  EXPECT_EQ(n(), 7);  // nothing more
  psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
  gate = 1;
  // A phase past the fade ends the piece even with the gate open.
  phase(3);
  run(lt::falling_piece_step::address);
  EXPECT_FALSE(alive());
}

TEST_F(FallingPieceTest, TheFlightFollowsTheArcAndTumbles) {
  psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
  phase(0);
  set_n(2);
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_float(RECORD + FALLING_PIECE_POSITION + i, 0.0f);
    psp_store_float(RECORD + FALLING_PIECE_ANGLES + i, 1.0f);
    psp_store_float(RECORD + FALLING_PIECE_ANGLE_STEP + i, 0.25f);
  }
  set(FALLING_PIECE_ARC_START + 4, 40.0f);
  set(FALLING_PIECE_HOP, 3.0f);
  set(FALLING_PIECE_SPEED, 2.0f);
  set(FALLING_PIECE_HEADING, 0.0f);  // along +z
  floor = 40.0f;                     // (40 - 4) + 9 x 2 = 54: above the floor
  run(lt::falling_piece_step::address);
  // Height is worked out anew from the arc start and the counter, with the hop squared, while x
  // and z are added to frame by frame.
  EXPECT_EQ(fl(FALLING_PIECE_POSITION + 4), 54.0f);
  EXPECT_EQ(fl(FALLING_PIECE_POSITION + 8), 2.0f);
  EXPECT_NEAR(fl(FALLING_PIECE_POSITION), 0.0f, 1e-6);
  for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(fl(FALLING_PIECE_ANGLES + i), 1.25f);
  EXPECT_EQ(n(), 3);
  floor = 54.0f;  // exactly on the floor is not landed: (40 - 9) + 27 = 58
  run(lt::falling_piece_step::address);
  // The second step uses counter 3, and its height of 58 is still above 54, so the flight goes on
  // and the counter rises again.
  EXPECT_EQ(n(), 4);
  EXPECT_EQ(byte(FALLING_PIECE_PHASE), 0u);
}

TEST_F(FallingPieceTest, BelowTheFloorItRestsOrBounces) {
  psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
  phase(0);
  // A counter of 10 takes 100 off the arc start, which puts the piece well under each floor used
  // in this test.
  set_n(10);
  set(FALLING_PIECE_ARC_START + 4, 19.99f);  // below floor + 10: at rest
  set(FALLING_PIECE_HOP, 0.0f);
  floor = 10.0f;
  run(lt::falling_piece_step::address);
  EXPECT_EQ(byte(FALLING_PIECE_PHASE), 1u);
  // On coming to rest the piece is lifted from its computed height of about -80 to the floor
  // itself. The counter is reset and then advanced in the same step, so rest begins at 1.
  EXPECT_EQ(fl(FALLING_PIECE_POSITION + 4), 10.0f);
  EXPECT_EQ(n(), 1);
  // Exactly floor + 10.0 bounces: a restored piece damps by 0.35 without a draw.
  phase(0);
  set_n(10);
  behaviour(FALLING_PIECE_RESTORED);
  set(FALLING_PIECE_ARC_START + 4, 20.0f);
  set(FALLING_PIECE_HOP, 2.0f);
  run(lt::falling_piece_step::address);
  EXPECT_EQ(byte(FALLING_PIECE_PHASE), 0u);
  EXPECT_EQ(fl(FALLING_PIECE_HOP), 0.0f);
  const f32 y0 = 10.0f + (20.0f - 10.0f) * 0.35f;
  EXPECT_EQ(fl(FALLING_PIECE_ARC_START + 4), y0);
  // y0 is 13.5 and its root truncates to 3, so the counter is set to -3 and advanced to -2. A
  // counter below zero lies on the rising half of y0 - n x n, whose peak is at 0.
  EXPECT_EQ(n(), 1 - static_cast<s32>(std::sqrt(y0)));
  // Another piece draws its damping, speed and heading change.
  phase(0);
  set_n(10);
  behaviour(0);
  set(FALLING_PIECE_ARC_START + 4, 20.0f);
  set(FALLING_PIECE_HEADING, 1.0f);
  floor = -5.0f;  // y0 measured from 0: -5 + 25 x 0.25 = 1.25
  set(FALLING_PIECE_ARC_START + 4, 20.0f);
  // 25 mod 25 is 0, the lowest damping, 0.25; 41 mod 40 is 1, a speed of 3.1; 0x1100 less 0x1000
  // turns the heading by 256 units.
  rolls = {25, 41, 0x1100};
  run(lt::falling_piece_step::address);
  EXPECT_EQ(fl(FALLING_PIECE_ARC_START + 4), -5.0f + 25.0f * 0.25f);
  EXPECT_EQ(fl(FALLING_PIECE_SPEED), 3.0f + 1.0f * 0.1f);
  EXPECT_EQ(fl(FALLING_PIECE_HEADING), 1.0f + rad(256.0f));
  EXPECT_EQ(n(), 0);  // 1 - trunc(sqrt(1.25)) = 0
  // A peak at or below height 0 restarts at 1.
  phase(0);
  set_n(10);
  floor = -20.0f;
  set(FALLING_PIECE_ARC_START + 4, -5.0f);
  rolls = {0, 0, 0};
  run(lt::falling_piece_step::address);
  // The damped peak is -20 + 15 x 0.25 = -16.25, which has no real root, so the counter is set to
  // 0 and then advanced.
  EXPECT_EQ(n(), 1);
}

TEST_F(FallingPieceTest, TheRestAndTheFadeCountTheirFrames) {
  psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
  phase(1);
  // Entering at 1 and leaving on the step that finds 31 makes 31 steps of rest. That last step
  // already starts the fade count at 1.
  set_n(30);
  run(lt::falling_piece_step::address);
  EXPECT_EQ(n(), 31);
  run(lt::falling_piece_step::address);
  EXPECT_EQ(byte(FALLING_PIECE_PHASE), 2u);
  EXPECT_EQ(n(), 1);
  run(lt::falling_piece_step::address);
  EXPECT_EQ(byte(FALLING_PIECE_ALPHA), 250u);  // 255 - 4.25, truncated
  EXPECT_EQ(n(), 2);
  // 4.25 x 60 is exactly 255, so alpha reaches 0 one step before the piece ends.
  set_n(60);
  run(lt::falling_piece_step::address);
  EXPECT_EQ(byte(FALLING_PIECE_ALPHA), 0u);
  EXPECT_TRUE(alive());
  run(lt::falling_piece_step::address);
  // Alpha is written before the end test, so at 61 it wraps from -4 to 252 as a byte. The same
  // step clears the alive bit, and the queueing routine passes over a piece without it.
  EXPECT_EQ(byte(FALLING_PIECE_ALPHA), 252u);  // trunc(-4.25) = -4
  EXPECT_FALSE(alive());
}
