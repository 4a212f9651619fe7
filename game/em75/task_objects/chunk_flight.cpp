// The em75 fan chunk's motion step: the drag that grows with the square of its age slows the
// local velocity (the forward part never reverses), the accumulated offset turned by the pitch
// and yaw from the start point, and the spin. Game thread only, while em75 holds the monster
// slot.
#include "game/kit/prelude.h"

#include "kit_gen/em75.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em75/em75_chunk_flight_params.h"
#include "game_records/em75/em75_task_object_c.h"
#include "game_records/em75/globals.h"

namespace game::em75 {
namespace {

namespace vec = game_task::vec;

constexpr f32 TWO_PI = 6.2831855f;

f32 radians(u32 w) { return static_cast<f32>(kit::as_signed(w)) * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI; }

}  // namespace

// 0x09d4eda0 em75_task_c_motion_step: a0 the object (a fan chunk).
KIT_BODY(em75_task_c_motion_step) {
  KIT_ENTER(em75_task_c_motion_step);
  const u32 o = kit::reg(R_A0);
  const u32 d = EM75_TASK_C_FLIGHT_PARAMS + EM75_CHUNK_FLIGHT_PARAMS_SIZE * psp_load_u8(o + EM75_TASK_OBJECT_C_TYPE);
  const f32 speed = psp_load_float(o + EM75_TASK_OBJECT_C_SPEED_FACTOR);
  const f32 k = (speed * static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(o + TASK_OBJECT_FRAME_COUNTER))))) * speed;
  f32 step[3];
  for (u32 i = 0; i < 3; ++i) {
    const f32 g = psp_load_float(d + EM75_CHUNK_FLIGHT_PARAMS_DRAG + 4 * i) * k;
    step[i] = psp_load_float(o + EM75_TASK_OBJECT_C_LOCAL_VELOCITY + 4 * i) - g * g;
  }
  if (step[2] < 0.0f) step[2] = 0.0f;
  for (u32 i = 0; i < 3; ++i) {
    const u32 at = o + EM75_TASK_OBJECT_C_OFFSET + 4 * i;
    psp_store_float(at, psp_load_float(at) + step[i]);
  }
  f32 x = psp_load_float(o + EM75_TASK_OBJECT_C_OFFSET), y = psp_load_float(o + EM75_TASK_OBJECT_C_OFFSET + 4),
      z = psp_load_float(o + EM75_TASK_OBJECT_C_OFFSET + 8);
  psp_store_u32(o + TASK_OBJECT_POSITION + 12, psp_load_u32(o + EM75_TASK_OBJECT_C_OFFSET + 12));
  {
    const f32 a = radians(psp_load_u32(o + TASK_OBJECT_ANGLE_X)), c = vec::vcos(a), s = vec::vsin(a);
    const f32 y2 = y * c - z * s, z2 = y * s + z * c;
    y = y2;
    z = z2;
  }
  {
    const f32 b = radians(psp_load_u32(o + TASK_OBJECT_ANGLE_Y)), c = vec::vcos(b), s = vec::vsin(b);
    const f32 x2 = x * c + z * s, z2 = z * c - x * s;
    x = x2;
    z = z2;
  }
  psp_store_float(o + TASK_OBJECT_POSITION, x + psp_load_float(o + EM75_TASK_OBJECT_C_START));
  psp_store_float(o + TASK_OBJECT_POSITION + 4, y + psp_load_float(o + EM75_TASK_OBJECT_C_START + 4));
  psp_store_float(o + TASK_OBJECT_POSITION + 8, z + psp_load_float(o + EM75_TASK_OBJECT_C_START + 8));
  for (u32 i = 0; i < 12; i += 4) {
    const u32 at = o + EM75_TASK_OBJECT_C_ANGLES + i;
    psp_store_float(at, psp_load_float(at) + psp_load_float(o + EM75_TASK_OBJECT_C_SPIN + i));
  }
  KIT_RETURN();
}

}  // namespace game::em75
