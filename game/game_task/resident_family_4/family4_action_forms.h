// The steps the family-4 action routines are built of, as statements of a body that keeps the
// actor in s0: start a motion, test layer 0 against a frame, end the action, request another.
// Include after the kit headers in a source of namespace game::game_task; N numbers the call
// without a site (unique in the body).
#pragma once

#include "game/game_task/resident_family_4/family4_action_kit.h"

// A request (SET, NUMBER, MODE) through the actor's change-action slot.
#define F4_REQUEST(N, SET, NUMBER, MODE)                                          \
  kit::reg(R_A0) = kit::reg(R_S0);                                                \
  kit::reg(R_A1) = (SET);                                                         \
  kit::reg(R_A2) = (NUMBER);                                                      \
  kit::reg(R_A3) = (MODE);                                                        \
  KIT_CALL_TO_NOADDR(N, ::game::game_task::family4::change_action_of(kit::reg(R_S0)))

namespace game::game_task::family4 {

// The action routines' 16-byte frame: ra at +12, s0 = actor at +8, s1 (the variant a1 & 0xFF or
// a scratch value) at +4.
inline constexpr kit::frame_layout ACTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};

inline u32 actor_s0() { return kit::reg(R_S0); }
inline u32 step() { return step_of(kit::reg(R_S0)); }
inline void step_to(u32 s) { set_step(kit::reg(R_S0), s); }
inline bool ended() { return motion_ended(kit::reg(R_S0)); }
inline void put8(u32 offset, u32 v) { psp_store_u8(kit::reg(R_S0) + offset, v); }
inline u32 get8(u32 offset) { return psp_load_u8(kit::reg(R_S0) + offset); }
// The restored amount: the health at set-up times K, truncated.
inline u32 restored(f32 k) {
  return kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(kit::reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX)))) * k);
}
// A countdown word lowered by one; true while it is still above 0.
inline bool count_down(u32 offset) {
  const u32 next = kit::sub(psp_load_u32(kit::reg(R_S0) + offset), 1);
  psp_store_u32(kit::reg(R_S0) + offset, next);
  return kit::as_signed(next) > 0;
}
// The turn value of a product: its truncation to a word (the high range as the guest converts
// it), low 16 bits.
inline u32 turn_value(f32 x) {
  u32 t;
  if (x >= 2147483648.0f) {
    t = kit::trunc_w(x - 2147483648.0f) | 0xFFFF8000u;
  } else if (x < -2147483648.0f) {
    t = 0x80000000u;
  } else {
    t = kit::trunc_w(x);
  }
  return t & 0xFFFF;
}
inline void add_yaw(u32 turn) {
  psp_store_u32(kit::reg(R_S0) + GAME_ACTOR_YAW, kit::add(psp_load_u32(kit::reg(R_S0) + GAME_ACTOR_YAW), turn));
}
inline f32 motion_speed() { return psp_load_float(kit::reg(R_S0) + GAME_ACTOR_MOTION_SPEED); }

}  // namespace game::game_task::family4
