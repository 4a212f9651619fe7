// The start of a keyframed path: the path state set up for the segment from key 0 to key 1 of
// the path chosen by number; the path then runs by path_motion_advance, one call per pass.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_task.h"

#include "game/game_task/actor_targets/path_motion.h"

namespace game::game_task {
namespace {

constexpr f32 TWO = std::bit_cast<f32>(0x40000000u);

f32 key_float(u32 keys, u32 key, u32 offset) { return psp_load_float(keys + PATH_MOTION_KEY_SIZE * key + offset); }
// The first segment's change of one coordinate (offset 0, 4 or 8 into the position).
f32 delta(u32 keys, u32 axis) {
  return key_float(keys, 1, PATH_MOTION_KEY_POSITION + axis) - key_float(keys, 0, PATH_MOTION_KEY_POSITION + axis);
}

}  // namespace

// 0x09adf8a8 path_motion_start: a0 not read, a1 = path number (its low byte, signed). Replaces
// whatever path the state held, finished or not; the second key is not tested for the end mark.
KIT_BODY(path_motion_start) {
  KIT_ENTER(path_motion_start);
  const u32 keys = psp_load_u32(PATH_TABLE + 4 * kit::sext8(kit::reg(R_A1)));
  const u32 s = PATH_MOTION_STATE;
  psp_store_u16(s + PATH_MOTION_STATE_KEY, 0);
  psp_store_u32(s + PATH_MOTION_STATE_KEYS, keys);
  psp_store_float(s + PATH_MOTION_STATE_TIME, key_float(keys, 0, PATH_MOTION_KEY_TIME) / TWO);
  psp_store_float(s + PATH_MOTION_STATE_END, key_float(keys, 1, PATH_MOTION_KEY_TIME) / TWO);
  psp_store_float(s + PATH_MOTION_STATE_DURATION, psp_load_float(s + PATH_MOTION_STATE_END) - psp_load_float(s + PATH_MOTION_STATE_TIME));
  psp_store_float(s + PATH_MOTION_STATE_DELTA, delta(keys, 0));
  psp_store_float(s + PATH_MOTION_STATE_DELTA + 4, delta(keys, 4));
  psp_store_u16(s + PATH_MOTION_STATE_FINISHED, 0);
  psp_store_float(s + PATH_MOTION_STATE_DELTA + 8, delta(keys, 8));
  KIT_RETURN();
}

}  // namespace game::game_task
