// The em75 fan chunk's motion step: the drag by age, the clipped forward step, the turned offset
// from the start point, and the spin.
#include <gtest/gtest.h>

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/kit/guest_test.h"
#include "kit_gen/em75.h"

#include "game_records/eboot/task_object.h"
#include "game_records/em75/em75_chunk_flight_params.h"
#include "game_records/em75/em75_task_object_c.h"
#include "game_records/em75/globals.h"

namespace {

namespace em = game::em75;
namespace vec = game::game_task::vec;

constexpr u32 OBJECT = 0x08A80000;

// The tests write an object and its drag row into guest memory, call the step through its guest
// address and read the results back. Neither the fixture nor the step advances the frame counter,
// so a second step() in the same test works with the same k on the offset left by the first.
class ChunkFlightTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u8(OBJECT + EM75_TASK_OBJECT_C_TYPE, 1);
    // Type 1 selects the second row, one row size past the table's base, so a step that ignored
    // the type would read the wrong drags.
    row = EM75_TASK_C_FLIGHT_PARAMS + EM75_CHUNK_FLIGHT_PARAMS_SIZE;
  }
  // The offset's w matters: the step copies it to the position's fourth word without turning it.
  void set(u32 field, f32 x, f32 y, f32 z, f32 w = 0.0f) {
    psp_store_float(OBJECT + field, x);
    psp_store_float(OBJECT + field + 4, y);
    psp_store_float(OBJECT + field + 8, z);
    psp_store_float(OBJECT + field + 12, w);
  }
  f32 at(u32 field) { return psp_load_float(OBJECT + field); }
  void step() {
    reg(R_A0) = OBJECT;
    call(em::em75_task_c_motion_step::address);
  }
  u32 row = 0;
};

TEST_F(ChunkFlightTest, DragSlowsTheVelocityByTheSquareOfTheAge) {
  psp_store_float(OBJECT + EM75_TASK_OBJECT_C_SPEED_FACTOR, 2.0f);
  psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, 3);  // k = (2 x 3) x 2 = 12
  for (u32 i = 0; i < 3; ++i) psp_store_float(row + EM75_CHUNK_FLIGHT_PARAMS_DRAG + 4 * i, 0.5f * static_cast<f32>(i));
  set(EM75_TASK_OBJECT_C_LOCAL_VELOCITY, 1.0f, 50.0f, 100.0f);
  set(EM75_TASK_OBJECT_C_OFFSET, 0.0f, 0.0f, 0.0f, 7.0f);
  set(EM75_TASK_OBJECT_C_START, 10.0f, 20.0f, 30.0f);
  set(EM75_TASK_OBJECT_C_ANGLES, 1.0f, 2.0f, 3.0f);
  set(EM75_TASK_OBJECT_C_SPIN, 0.5f, 0.25f, 0.125f);
  step();
  // q = (0, 6 squared, 12 squared) = (0, 36, 144): the forward step 100 - 144 is clipped to 0.
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_OFFSET), 1.0f);
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_OFFSET + 4), 14.0f);
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_OFFSET + 8), 0.0f);
  EXPECT_EQ(at(TASK_OBJECT_POSITION), 11.0f);  // no pitch or yaw
  EXPECT_EQ(at(TASK_OBJECT_POSITION + 4), 34.0f);
  EXPECT_EQ(at(TASK_OBJECT_POSITION + 8), 30.0f);
  EXPECT_EQ(at(TASK_OBJECT_POSITION + 12), 7.0f);
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_ANGLES), 1.5f);
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_ANGLES + 4), 2.25f);
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_ANGLES + 8), 3.125f);
  // The spin loop covers three words, so the fourth keeps the 0 that set() wrote.
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_ANGLES + 12), 0.0f);
  // A negative rise step stays: the chunk falls.
  set(EM75_TASK_OBJECT_C_LOCAL_VELOCITY, 0.0f, 30.0f, 200.0f);
  step();
  // k is still 12, so the rise is 30 - 36 = -6 and the forward step 200 - 144 = 56.
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_OFFSET + 4), 14.0f - 6.0f);
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_OFFSET + 8), 56.0f);
}

TEST_F(ChunkFlightTest, TheOffsetIsTurnedByPitchThenYaw) {
  psp_store_float(OBJECT + EM75_TASK_OBJECT_C_SPEED_FACTOR, 1.0f);
  set(EM75_TASK_OBJECT_C_LOCAL_VELOCITY, 0.0f, 0.0f, 10.0f);
  // Read as signed this is -16384 of 65536 units, or -90 degrees, whose sine of -1 turns the
  // forward 10 into a rise of 10.
  psp_store_u32(OBJECT + TASK_OBJECT_ANGLE_X, 0xFFFFC000);  // minus a quarter turn
  psp_store_u32(OBJECT + TASK_OBJECT_ANGLE_Y, 16384);
  step();
  // Both angles repeat the step's own order of operations, so that the rounding matches and the
  // exact comparisons below can hold.
  const f32 a = static_cast<f32>(-16384) * 360.0f * (1.0f / 65536.0f) / 360.0f * 6.2831855f;
  const f32 b = 16384.0f * 360.0f * (1.0f / 65536.0f) / 360.0f * 6.2831855f;
  const f32 y = 0.0f * vec::vcos(a) - 10.0f * vec::vsin(a), z = 0.0f * vec::vsin(a) + 10.0f * vec::vcos(a);
  EXPECT_EQ(at(TASK_OBJECT_POSITION + 4), y);
  EXPECT_EQ(at(TASK_OBJECT_POSITION), 0.0f * vec::vcos(b) + z * vec::vsin(b));
  EXPECT_EQ(at(TASK_OBJECT_POSITION + 8), z * vec::vcos(b) - 0.0f * vec::vsin(b));
  EXPECT_NEAR(at(TASK_OBJECT_POSITION + 4), 10.0f, 1e-5f);
}

}  // namespace
