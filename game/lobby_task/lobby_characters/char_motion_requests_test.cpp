/*
 * Checks the routines that write a layer's motion request, change the action pair and reset the
 * motion clock, by calling them with guest registers set and reading the character's fields back.
 * The request routines run for real, including the calls the pair routine makes into the
 * single-layer one; only the random draw is faked. Tests fill fields with marker values
 * beforehand, so a field that must stay untouched is checked as strictly as one that must change.
 */
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/model_object.h"

namespace lt = game::lobby_task;

namespace {

constexpr u32 CHAR = 0x08C00000;
constexpr u32 WORK_AREA = 0x08E00000;

u32 code(u32 layer) { return psp_load_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE + 2 * layer); }
u32 start(u32 layer) { return psp_load_u16(CHAR + LOBBY_CHARACTER_MOTION_START_FRAMES + 2 * layer); }
// The blend is stored as a halfword and has to be sign-extended before comparing: -3 is held as
// 0xFFFD.
s32 blend(u32 layer) { return kit::as_signed(kit::sext16(psp_load_u16(CHAR + LOBBY_CHARACTER_MOTION_BLEND_FRAMES + 2 * layer))); }
u32 state(u32 layer) { return psp_load_u8(CHAR + LOBBY_CHARACTER_REQUEST_STATES + layer); }
s32 motion_clock() { return kit::as_signed(psp_load_u32(CHAR + LOBBY_CHARACTER_MOTION_CLOCK)); }

}  // namespace

// Holds one character and the work area that the random draw takes as its argument. The motion
// mode is not set here, so a test that needs a mode other than 0 must store it itself.
class MotionRequestTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    // The marker 9 is neither pending (0) nor started (1), so a request written to the wrong layer
    // shows up.
    for (u32 layer = 0; layer < 4; ++layer) psp_store_u8(CHAR + LOBBY_CHARACTER_REQUEST_STATES + layer, 9);
  }
  // The layer is the fifth argument and travels in t0. The blend is passed at full length; the
  // routines store half of it.
  void request(u32 entry, u32 c, u32 b, u32 s, u32 layer) {
    reg(R_A0) = CHAR;
    reg(R_A1) = c;
    reg(R_A2) = b;
    reg(R_A3) = s;
    reg(R_T0) = layer;
    call(entry);
  }
  void set_motion(u32 set, u32 number) {
    reg(R_A0) = CHAR;
    reg(R_A1) = set;
    reg(R_A2) = number;
    call(lt::lobby_obj_set_motion::address);
  }
};

TEST_F(MotionRequestTest, BothEntriesWriteAPendingRequestWithTheBlendHalvedTowardsZero) {
  const struct {
    u32 blend;
    s32 stored;
  } cases[] = {{7, 3}, {static_cast<u32>(-7), -3}, {1, 0}, {static_cast<u32>(-1), 0}, {16, 8}, {0x8000, 0x4000}};
  for (const u32 entry : {u32{lt::lobby_set_layer_motion::address}, u32{lt::psp_func_09ABD108::address}}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.stored);
      // The code must be reset for each case, or the equality test would skip the request after
      // the first one.
      psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE + 4, 0);
      psp_store_u8(CHAR + LOBBY_CHARACTER_REQUEST_STATES + 2, 9);
      request(entry, 1033, c.blend, 0x10005, 2);
      EXPECT_EQ(code(2), 1033u);
      EXPECT_EQ(blend(2), c.stored);
      EXPECT_EQ(start(2), 5u);  // the low half
      EXPECT_EQ(state(2), 0u);
      EXPECT_EQ(state(1), 9u);
      EXPECT_EQ(state(3), 9u);
      EXPECT_EQ(code(1), 0u);
    }
  }
}

TEST_F(MotionRequestTest, TheCodeALayerHoldsChangesNothingButAlwaysRewritesIt) {
  request(lt::lobby_set_layer_motion::address, 1001, 8, 3, 0);
  psp_store_u8(CHAR + LOBBY_CHARACTER_REQUEST_STATES, 1);  // started by the layer update
  // A different blend and start frame do not matter: with the code unchanged the whole request is
  // dropped and the started motion runs on.
  request(lt::psp_func_09ABD108::address, 1001, 20, 7, 0);
  EXPECT_EQ(blend(0), 4);
  EXPECT_EQ(start(0), 3u);
  EXPECT_EQ(state(0), 1u);
  request(lt::lobby_set_layer_motion::address, 1001, 20, 7, 0);
  EXPECT_EQ(state(0), 1u);
  // This entry skips the equality test, so the same code becomes pending again with the new blend
  // of 20 / 2 = 10.
  request(lt::lobby_set_layer_motion_always::address, 1001, 20, 7, 0);
  EXPECT_EQ(blend(0), 10);
  EXPECT_EQ(start(0), 7u);
  EXPECT_EQ(state(0), 0u);
  // The whole word is compared with the halfword: 0x10000 + 1001 is another code.
  psp_store_u8(CHAR + LOBBY_CHARACTER_REQUEST_STATES, 1);
  // The stored code reads 1001 again after the cut to 16 bits, so only the new blend and the
  // pending state show that the request was written.
  request(lt::lobby_set_layer_motion::address, 0x10000 + 1001, 2, 0, 0);
  EXPECT_EQ(code(0), 1001u);
  EXPECT_EQ(blend(0), 1);
  EXPECT_EQ(state(0), 0u);
}

TEST_F(MotionRequestTest, APairSetsLayerZeroAndLayerOneEachWithItsOwnTest) {
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE + 2, 751);  // layer 1 already holds 651 + 100
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_BLEND_FRAMES + 2, 1);
  psp_store_u8(CHAR + LOBBY_CHARACTER_REQUEST_STATES + 1, 1);
  // The pair routine sets t0 to 0 and then to 1 itself, so the layer passed in has no effect.
  request(lt::lobby_set_layer_motion_pair::address, 651, 8, 2, 0xDEAD);
  EXPECT_EQ(code(0), 651u);
  EXPECT_EQ(blend(0), 4);
  EXPECT_EQ(start(0), 2u);
  EXPECT_EQ(state(0), 0u);
  EXPECT_EQ(code(1), 751u);
  EXPECT_EQ(blend(1), 1);
  EXPECT_EQ(state(1), 1u);
  EXPECT_EQ(code(2), 0u);
  // Now both codes are new, so layer 1 is rewritten too, with code 752 and the blend -2 halved to
  // -1.
  request(lt::lobby_set_layer_motion_pair::address, 652, static_cast<u32>(-2), 0, 0);
  EXPECT_EQ(code(1), 752u);
  EXPECT_EQ(blend(1), -1);
  EXPECT_EQ(state(1), 0u);
  EXPECT_EQ(code(0), 652u);
}

TEST_F(MotionRequestTest, ModeZeroKeepsThePreviousPairAndDrawsARandomValueEachCall) {
  u32 draws = 0;
  fake_fn(game::eboot::random16::address, [&] {
    EXPECT_EQ(reg(R_A0), WORK_AREA);
    EXPECT_EQ(reg(R_A1), 1u);
    // The draw is wider than the field on purpose: the first one is 0x12341 and must be stored as
    // 0x2341. The rising count gives each call its own value.
    reg(R_V0) = 0x12340 + ++draws;
  });
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_SET, 3);
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_NUMBER, 104);
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP, 5);
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2, 6);
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3, 7);
  psp_store_u8(CHAR + LOBBY_CHARACTER_LAYER_STATE_BYTES, 4);
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_START_FRAMES, 4);
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_BLEND_FRAMES, 0xFFFE);
  // Set and number are masked to a byte, so 0x100 becomes 0 and 0x1FF becomes 0xFF.
  set_motion(0x100, 0x1FF);
  EXPECT_EQ(motion_clock(), 2);  // 4 - |-2|  // only the low bytes count
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_PREVIOUS_SET), 3u);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_PREVIOUS_NUMBER), 104u);
  EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_ACTION_RANDOM), 0x2341u);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_SET), 0u);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_NUMBER), 0xFFu);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP), 0u);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2), 0u);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3), 0u);
  // Mode 0 leaves the layer states alone; only the other modes clear them.
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_LAYER_STATE_BYTES), 4u);
  set_motion(0, 106);  // the same frame again: the previous pair is the first call's
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_PREVIOUS_SET), 0u);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_PREVIOUS_NUMBER), 0xFFu);
  EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_ACTION_RANDOM), 0x2342u);
  EXPECT_EQ(draws, 2u);
}

TEST_F(MotionRequestTest, AnotherModeClearsTheLayerStatesInsteadAndSetsTheStepsAndClock) {
  // The previous pair and the random value belong to mode 0, so a draw here means that the wrong
  // branch ran.
  fake_fn(game::eboot::random16::address, [] { ADD_FAILURE() << "no draw in this mode"; });
  psp_store_u8(CHAR + LOBBY_CHARACTER_MOTION_MODE, 1);
  psp_store_u8(CHAR + LOBBY_CHARACTER_PREVIOUS_SET, 0xAA);
  psp_store_u8(CHAR + LOBBY_CHARACTER_PREVIOUS_NUMBER, 0xBB);
  psp_store_u16(CHAR + LOBBY_CHARACTER_ACTION_RANDOM, 0xCCCC);
  // Each entry gets its own nonzero value, so one that the clearing loop misses is still visible
  // afterwards.
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u8(CHAR + LOBBY_CHARACTER_LAYER_STATE_BYTES + i, 1 + i);
    psp_store_u16(CHAR + LOBBY_CHARACTER_LAYER_STATE_HALVES_A + 2 * i, 0x100 + i);
    psp_store_u16(CHAR + LOBBY_CHARACTER_LAYER_STATE_HALVES_B + 2 * i, 0x200 + i);
  }
  psp_store_u32(CHAR + MODEL_OBJECT_WORLD_LIST, 0x77777777);  // just past the halves: kept
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_START_FRAMES, 0);
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_BLEND_FRAMES, 5);
  psp_store_u32(CHAR + LOBBY_CHARACTER_MOTION_CLOCK, 999);
  psp_store_float(CHAR + LOBBY_CHARACTER_LAYER0_STEP, 1.0f);
  // 64 bytes is the distance from one animation layer to the next, so these are the steps of
  // layers 1 and 2. Only layers 0 and 1 are set to 2.0.
  psp_store_float(CHAR + LOBBY_CHARACTER_LAYER0_STEP + 64, 1.0f);
  psp_store_float(CHAR + LOBBY_CHARACTER_LAYER0_STEP + 128, 1.0f);
  set_motion(0, 105);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_LAYER_STATE_BYTES + i), 0u);
    EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_LAYER_STATE_HALVES_A + 2 * i), 0u);
    EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_LAYER_STATE_HALVES_B + 2 * i), 0u);
  }
  EXPECT_EQ(psp_load_u32(CHAR + MODEL_OBJECT_WORLD_LIST), 0x77777777u);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_PREVIOUS_SET), 0xAAu);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_PREVIOUS_NUMBER), 0xBBu);
  EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_ACTION_RANDOM), 0xCCCCu);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_NUMBER), 105u);
  EXPECT_EQ(motion_clock(), -5);  // start 0 minus the stored blend 5
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_LAYER0_STEP), 2.0f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_LAYER0_STEP + 64), 2.0f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_LAYER0_STEP + 128), 1.0f);  // layer 2 untouched
}

TEST_F(MotionRequestTest, TheClockIsLayerZerosStartMinusItsAbsoluteBlend) {
  // With a1 set the byte moves by |blend| - 1 - start, or by -start when there is no blend, and
  // wraps at 256. For start 10 and blend 4 that is 200 + 3 - 10 = 193. In the last case negating
  // -32768 in 16 bits gives -32768 again, so subtracting it adds 32768 to the clock, and the byte
  // becomes 32667 & 0xFF = 155.
  const struct {
    u32 start, blend;
    s32 clock;
    u32 byte;  // the motion byte from 200 with a1 = 1
  } cases[] = {
      {10, 4, 6, (200 + 3 - 10) & 0xFF},
      {10, 0xFFFC, 6, (200 + 3 - 10) & 0xFF},          // -4 counts as 4
      {0, 0, 0, 200},                                  // no blend: b' = 0
      {0xFFFE, 1, -3, (200 + 0 + 2) & 0xFF},            // the start frame read signed: -2
      {300, 0x8000, 300 + 32768, (200 + 0x7FFF - 300) & 0xFF},  // -32768 stays -32768
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_START_FRAMES, c.start);
    psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_BLEND_FRAMES, c.blend);
    psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_START_FRAMES + 2, 77);  // layer 1 never counts
    // The old clock value must not leak into the result, since the clock is set anew and not
    // advanced.
    psp_store_u32(CHAR + LOBBY_CHARACTER_MOTION_CLOCK, 12345);
    psp_store_u8(CHAR + LOBBY_CHARACTER_MOTION_BYTE_1062, 200);
    reg(R_A0) = CHAR;
    // With a1 at 0 the byte must stay at 200, which also leaves it ready for the second call with
    // a1 at 1.
    reg(R_A1) = 0;
    call(lt::lobby_layer_motion_timer_update::address);
    EXPECT_EQ(motion_clock(), c.clock);
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_MOTION_BYTE_1062), 200u);
    reg(R_A0) = CHAR;
    reg(R_A1) = 1;
    call(lt::lobby_layer_motion_timer_update::address);
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_MOTION_BYTE_1062), c.byte);
  }
}
