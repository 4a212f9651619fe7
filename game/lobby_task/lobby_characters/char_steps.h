// What the village characters' action routines share: the step byte, the layer-0 end test, the
// two countdown forms, the prepared turn, the route record's action, and the calls every step
// machine makes (a layer-0 motion request through the hub's second entry, the next action).
// Main thread only, while the lobby overlay is loaded.
#pragma once

#include "game/kit/prelude.h"

#include "game/eboot/system_services/vfpu_inline.h"
#include "game/lobby_task/lobby_actors/lobby_actor_angles.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/lobby_route_record.h"

namespace game::lobby_task::char_steps {

inline u32 step_of(u32 ch) { return psp_load_u8(ch + LOBBY_CHARACTER_ACTION_STEP); }
inline void set_step(u32 ch, u32 step) { psp_store_u8(ch + LOBBY_CHARACTER_ACTION_STEP, step); }
// The step read again and one added: a step that has just requested a new action leaves step 1.
inline void step_advance(u32 ch) { set_step(ch, kit::add(step_of(ch), 1)); }
inline bool layer0_ended(u32 ch) {
  return (psp_load_u16(ch + LOBBY_CHARACTER_LAYER0_FLAGS) & LOBBY_CHARACTER_LAYER_RUNNING) == 0;
}
inline void mark_reaction(u32 ch) { psp_store_u8(ch + LOBBY_CHARACTER_NO_TALK, 1); }
inline void set_countdown(u32 ch, u32 frames) { psp_store_u32(ch + LOBBY_CHARACTER_ACTION_COUNTDOWN, frames); }
// The reactions' countdown: one off, done when the result is 0 or less.
inline bool countdown_done(u32 ch) {
  const u32 left = kit::sub(psp_load_u32(ch + LOBBY_CHARACTER_ACTION_COUNTDOWN), 1);
  psp_store_u32(ch + LOBBY_CHARACTER_ACTION_COUNTDOWN, left);
  return kit::as_signed(left) <= 0;
}
// The idles' countdown: one off only while it is not 0, then done when it is 0 (a countdown of
// N ends on its Nth frame, of 0 on the first).
inline bool idle_countdown_done(u32 ch) {
  u32 left = psp_load_u32(ch + LOBBY_CHARACTER_ACTION_COUNTDOWN);
  if (left != 0) {
    left = kit::sub(left, 1);
    psp_store_u32(ch + LOBBY_CHARACTER_ACTION_COUNTDOWN, left);
  }
  return left == 0;
}
inline u32 yaw(u32 ch) { return psp_load_u32(ch + LOBBY_CHARACTER_HEADING); }
inline void set_yaw(u32 ch, u32 v) { psp_store_u32(ch + LOBBY_CHARACTER_HEADING, v); }
inline u32 turn_step(u32 ch) { return kit::sext16(psp_load_u16(ch + LOBBY_CHARACTER_TURN_STEP)); }
inline void set_turn_frames(u32 ch, u32 frames) { psp_store_u16(ch + LOBBY_CHARACTER_TURN_FRAMES, frames); }
// One frame of a prepared turn (forwards, or back by the same step); true once its frames are out.
inline bool turn_frame(u32 ch, bool back) {
  set_yaw(ch, back ? kit::sub(yaw(ch), turn_step(ch)) : kit::add(yaw(ch), turn_step(ch)));
  const u32 left = kit::sub(kit::sext16(psp_load_u16(ch + LOBBY_CHARACTER_TURN_FRAMES)), 1);
  set_turn_frames(ch, left);
  return kit::as_signed(kit::sext16(left)) <= 0;
}
// A turn over `frames` frames: the yaw difference (signed 16 bits) divided by the frames,
// rounded towards zero.
inline void prepare_turn(u32 ch, u32 difference, u32 frames) {
  psp_store_u16(ch + LOBBY_CHARACTER_TURN_AMOUNT, difference);
  set_turn_frames(ch, frames);
  kit::div(kit::sext16(psp_load_u16(ch + LOBBY_CHARACTER_TURN_AMOUNT)),
           kit::sext16(psp_load_u16(ch + LOBBY_CHARACTER_TURN_FRAMES)));
  psp_store_u16(ch + LOBBY_CHARACTER_TURN_STEP, guest_regs.lo);
}
// The action of the current route record, or `fallback` without a route table.
inline u32 route_action_or(u32 ch, u32 fallback) {
  const u32 table = psp_load_u32(ch + LOBBY_CHARACTER_ROUTE_TABLE);
  if (table == 0) return fallback;
  const u32 index = kit::sext16(psp_load_u16(ch + LOBBY_CHARACTER_ROUTE_INDEX));
  return psp_load_u32(kit::add(table, kit::mul(index, LOBBY_ROUTE_RECORD_SIZE)) + LOBBY_ROUTE_RECORD_ACTION) & 0xFFFF;
}
inline u32 talk_context() { return psp_load_u32(LOBBY_OBJECT_PTR); }

inline f32 unit_clamp(f32 v) { return v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v); }
// The facing of the ground direction (dx, dz): the direction normalised (each component
// clamped to [-1, 1], a zero vector stays zero), its bearing atan2(-nz, nx) in angle units, plus
// a quarter turn.
inline u32 facing_of(f32 dx, f32 dz) {
  namespace vf = eboot::vfpu_inline;
  const f32 squares = dx * dx + dz * dz;
  const f32 scale = squares == 0.0f ? 0.0f : vf::unary(vf::VRSQ, squares);
  const f32 nx = unit_clamp(dx * scale);
  const f32 nz = unit_clamp(dz * scale);
  return kit::add(lobby_angles::angle_units(vf::atan2(-nz, nx)), 0x4000) & 0xFFFF;
}
// The yaw that faces from the character towards (tx, tz).
inline u32 facing_yaw(u32 ch, f32 tx, f32 tz) {
  return facing_of(tx - psp_load_float(ch + LOBBY_CHARACTER_POSITION), tz - psp_load_float(ch + LOBBY_CHARACTER_POSITION + 8));
}
// Sine and cosine of an angle in radians on the VFPU (whose operations take quarter turns).
inline void sin_cos(f32 radians, f32& sine, f32& cosine) {
  namespace vf = eboot::vfpu_inline;
  const f32 quarter = radians / vf::HALF_PI;
  sine = vf::unary(vf::VSIN, quarter);
  cosine = vf::unary(vf::VCOS, quarter);
}
// The turn a frame towards (tx, tz): the yaw error (kept in the turn amount, its low 16 bits,
// so the turn goes the short way) over 10, towards zero, sign-extended.
inline u32 facing_turn(u32 ch, f32 tx, f32 tz) {
  psp_store_u16(ch + LOBBY_CHARACTER_TURN_AMOUNT, kit::sub(facing_yaw(ch, tx, tz), yaw(ch)));
  kit::div(kit::sext16(psp_load_u16(ch + LOBBY_CHARACTER_TURN_AMOUNT)), 10);
  return guest_regs.lo;
}
// The distance from the character to the point at `at` over x, y and z.
inline f32 distance_to(u32 ch, u32 at) { return eboot::vfpu_inline::distance(ch + LOBBY_CHARACTER_POSITION, at); }

}  // namespace game::lobby_task::char_steps

