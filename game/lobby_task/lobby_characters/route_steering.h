// What the route and follow actions of the village characters share: the waypoint the character
// is on, the stored and applied tenth turn, the timed turn, the 16-bit frame timers and the
// 32-byte frame those actions keep (the character in s0, s1 and s2 free: s0 +16, s1 +20, s2 +24,
// ra +28; the layout is ours). Main thread only, while the lobby overlay is loaded.
#pragma once

#include "game/lobby_task/lobby_characters/char_steps.h"

namespace game::lobby_task::route_steering {

namespace cs = char_steps;

constexpr f32 REACH = 50.0f;

inline f32 fl(u32 at) { return psp_load_float(at); }
// The waypoint the character is on (the index read signed).
inline u32 waypoint(u32 c) {
  return kit::add(psp_load_u32(c + LOBBY_CHARACTER_ROUTE_TABLE),
                  kit::mul(kit::sext16(psp_load_u16(c + LOBBY_CHARACTER_ROUTE_INDEX)), LOBBY_ROUTE_RECORD_SIZE));
}
inline u32 waypoint_action(u32 c) { return psp_load_u32(waypoint(c) + LOBBY_ROUTE_RECORD_ACTION); }
// The turn towards (tx, tz) stored (+800 the difference, +1282 a tenth of it), without turning.
inline void store_turn(u32 c, f32 tx, f32 tz) { psp_store_u16(c + LOBBY_CHARACTER_TURN_STEP, cs::facing_turn(c, tx, tz)); }
// The turn stored and a tenth of it applied.
inline void steer_to(u32 c, f32 tx, f32 tz) {
  store_turn(c, tx, tz);
  cs::set_yaw(c, kit::add(cs::yaw(c), cs::turn_step(c)));
}
// The steering towards the point at `at` (x at +0, z at +8).
inline void steer_to_point(u32 c, u32 at) { steer_to(c, fl(at), fl(at + 8)); }
inline void steer_to_waypoint(u32 c) { steer_to_point(c, waypoint(c) + LOBBY_ROUTE_RECORD_POSITION); }
// One frame of a timed turn: the counter first; true once it has gone negative.
inline bool timed_turn_over(u32 c) {
  const u32 left = kit::sub(kit::sext16(psp_load_u16(c + LOBBY_CHARACTER_TURN_FRAMES)), 1);
  cs::set_turn_frames(c, left);
  if (kit::as_signed(kit::sext16(left)) < 0) return true;
  cs::set_yaw(c, kit::add(cs::yaw(c), cs::turn_step(c)));
  return false;
}
// A 16-bit frame timer decreased first; true once it is 0 or below.
inline bool half_countdown_done(u32 at) {
  const u32 left = kit::sub(psp_load_u16(at), 1);
  psp_store_u16(at, left);
  return kit::as_signed(kit::sext16(left)) <= 0;
}
inline s32 half_at(u32 at) { return kit::as_signed(kit::sext16(psp_load_u16(at))); }
// Four words copied.
inline void copy4(u32 to, u32 from) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}
// The anchor's coordinate at `at` moved by a draw's remainder m of 100: down when m is even, up
// when it is odd.
inline void offset_by_draw(u32 at, u32 draw) {
  const u32 m = (draw & 0xFFFF) % 100;
  const f32 v = static_cast<f32>(kit::as_signed(m));
  psp_store_float(at, (m & 1) == 0 ? fl(at) - v : fl(at) + v);
}

// The 32-byte frame of the route-steered actions: s0 (the character, from a0) +16, s1 +20, s2 +24,
// ra +28.
inline constexpr kit::frame_layout STEER_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};

}  // namespace game::lobby_task::route_steering

// The own player into REG.
#define RS_OWN_PLAYER(N, REG)                                                              \
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                                       \
  kit::reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);    \
  KIT_CALL_NOADDR(N, eboot::player_table_get);                                             \
  kit::reg(REG) = kit::reg(R_V0)
