// The key-frame path step of the actor core: one frame along the task's one path in progress,
// written into the actor's velocity (the caller moves the actor by it). A leaf.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_action.h"
#include "game/game_task/actor_targets/path_motion.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

constexpr f32 PATH_END = -1.0f;

u32 key_at(u32 keys, u32 index) { return kit::add(keys, kit::mul(index, PATH_MOTION_KEY_SIZE)); }

// The factor is the share of the segment to cover this frame. Just x, y and z are written; the
// word after them in the actor is left as it is.
void set_velocity(u32 actor, f32 factor) {
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_float(actor + GAME_ACTOR_VELOCITY + i, psp_load_float(PATH_MOTION_STATE + PATH_MOTION_STATE_DELTA + i) * factor);
  }
}

}  // namespace

// 0x09adf958 key_path_step: a0 = actor. Advances at most one segment per call, whatever the
// overshoot.
KIT_BODY(key_path_step) {
  KIT_ENTER(key_path_step);
  const u32 actor = kit::reg(R_A0);
  const u32 keys = psp_load_u32(PATH_MOTION_STATE + PATH_MOTION_STATE_KEYS);
  // Leaves before the time advances, so the actor keeps whatever velocity it had. Only the value 1
  // counts as finished.
  if (keys == 0 || psp_load_u16(PATH_MOTION_STATE + PATH_MOTION_STATE_FINISHED) == 1) KIT_RETURN();
  const f32 t = psp_load_float(PATH_MOTION_STATE + PATH_MOTION_STATE_TIME) + 1.0f;
  psp_store_float(PATH_MOTION_STATE + PATH_MOTION_STATE_TIME, t);
  const f32 end = psp_load_float(PATH_MOTION_STATE + PATH_MOTION_STATE_END);
  if (t < end) {
    // With keys at 0 and 4 the duration is 2, so each frame covers half the delta.
    set_velocity(actor, 1.0f / psp_load_float(PATH_MOTION_STATE + PATH_MOTION_STATE_DURATION));
    KIT_RETURN();
  }
  const f32 over = t - end;
  // Landing exactly on the key gives an overshoot of 0, which would stop the actor for a frame, so
  // a full step is taken instead. This velocity stands if the path ends below.
  set_velocity(actor, (over == 0.0f ? 1.0f : over) / psp_load_float(PATH_MOTION_STATE + PATH_MOTION_STATE_DURATION));
  const u32 k = kit::add(kit::sext16(psp_load_u16(PATH_MOTION_STATE + PATH_MOTION_STATE_KEY)), 1);
  psp_store_u16(PATH_MOTION_STATE + PATH_MOTION_STATE_KEY, k);
  const u32 first = key_at(keys, kit::sext16(k));
  const u32 last = key_at(keys, kit::add(kit::sext16(k), 1));
  // Stored unhalved first, because the end mark is compared as -1; a finished path keeps that -1
  // as its end.
  psp_store_float(PATH_MOTION_STATE + PATH_MOTION_STATE_END, psp_load_float(last + PATH_MOTION_KEY_TIME));
  if (psp_load_float(PATH_MOTION_STATE + PATH_MOTION_STATE_END) == PATH_END) {
    psp_store_u16(PATH_MOTION_STATE + PATH_MOTION_STATE_FINISHED, 1);
    KIT_RETURN();
  }
  // Key times count double the path's clock: a key at 8 is reached at 4.
  const f32 new_end = psp_load_float(last + PATH_MOTION_KEY_TIME) * 0.5f;
  psp_store_float(PATH_MOTION_STATE + PATH_MOTION_STATE_END, new_end);
  psp_store_float(PATH_MOTION_STATE + PATH_MOTION_STATE_DURATION, new_end - psp_load_float(first + PATH_MOTION_KEY_TIME) * 0.5f);
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_float(PATH_MOTION_STATE + PATH_MOTION_STATE_DELTA + i,
                    psp_load_float(last + PATH_MOTION_KEY_POSITION + i) - psp_load_float(first + PATH_MOTION_KEY_POSITION + i));
  }
  // Replaces the velocity set above, now with the new delta and duration. For keys at 3 and 7, t =
  // 2 is 0.5 past 1.5, and 0.5 / 2 gives a quarter of the new segment. Without overshoot the old
  // segment's step remains.
  if (over > 0.0f) set_velocity(actor, over / psp_load_float(PATH_MOTION_STATE + PATH_MOTION_STATE_DURATION));
  KIT_RETURN();
}

}  // namespace game::game_task
