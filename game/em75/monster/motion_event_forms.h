// What the em75 motion-event handlers share: they run in the motion-event dispatcher's 432-byte
// frame with the actor in s2, test frames of layer 0, spawn their effects and task objects and run
// the effect countdown +2048. Guest code: only with the CPU token.
#pragma once

#include <bit>

#include "game/kit/prelude.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_monster.h"

namespace game::em75::events {

constexpr u32 ZERO_OFFSET = 16;      // the zero vector handed to the class-0x14 spawner, in the frame
constexpr u32 EFFECTS_ON = GAME_ACTOR_EMITTING;  // bit 0x20 of the motion flags
constexpr u32 KIND_75 = 75, KIND_81 = 81;

inline u32 actor() { return kit::reg(R_S2); }
inline u32 kind() { return psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE); }
inline u32 motion_flags() { return psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS); }
// The countdown +2048 lowered by one (16 bits): true when it has just run out.
inline bool countdown_out() {
  psp_store_u16(actor() + EM75_MONSTER_EFFECT_COUNTDOWN,
                kit::sub(psp_load_u16(actor() + EM75_MONSTER_EFFECT_COUNTDOWN), 1) & 0xFFFF);
  return psp_load_u16(actor() + EM75_MONSTER_EFFECT_COUNTDOWN) == 0;
}
// Frame 2 scaled by the motion speed unless it is exactly 1.0.
inline f32 speed_frame_2() {
  const f32 speed = psp_load_float(actor() + GAME_ACTOR_MOTION_SPEED);
  return speed != 1.0f ? 2.0f * speed : 2.0f;
}
// The height test of motions 1015 and 1090: at most the float +716 plus 1000.
inline bool low_enough() {
  return psp_load_float(actor() + GAME_ACTOR_POSITION_Y) <= psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT) + 1000.0f;
}

}  // namespace game::em75::events

// The layer-0 frame tests on s2's animator: v0 non-zero when the playhead crosses FRAME in this
// update (AT) or has reached it (REACHED); AT_V0 tests the frame whose bits the dispatcher left in v0.
#define EM75_EV_TEST(N, TEST, FRAME)                                    \
  ::kit::reg(R_A0) = ::kit::add(::kit::reg(R_S2), GAME_ACTOR_ANIMATOR); \
  ::kit::reg(R_A1) = 0;                                                 \
  ::guest_regs.f[12] = (FRAME);                                         \
  KIT_CALL_NOADDR(N, TEST)
#define EM75_EV_AT(N, FRAME) EM75_EV_TEST(N, ::game::eboot::animation_frame_window_test, FRAME)
#define EM75_EV_REACHED(N, FRAME) EM75_EV_TEST(N, ::game::eboot::animation_frame_reached_test, FRAME)
#define EM75_EV_AT_V0(N) EM75_EV_AT(N, std::bit_cast<f32>(::kit::reg(R_V0)))

// spawn_class0d_at_entity_scaled(s2, POINT, MODE, SIZE).
#define EM75_C0D_S(N, POINT, MODE, SIZE) \
  ::kit::reg(R_A0) = ::kit::reg(R_S2);   \
  ::kit::reg(R_A1) = (POINT);            \
  ::kit::reg(R_A2) = (MODE);             \
  ::guest_regs.f[12] = (SIZE);           \
  KIT_CALL_NOADDR(N, ::game::game_sub::spawn_class0d_at_entity_scaled)
// spawn_class0d_at_entity(s2, POINT, MODE, 0, 0, SIZE).
#define EM75_C0D(N, POINT, MODE, SIZE) \
  ::kit::reg(R_A0) = ::kit::reg(R_S2); \
  ::kit::reg(R_A1) = (POINT);          \
  ::kit::reg(R_A2) = (MODE);           \
  ::kit::reg(R_A3) = 0;                \
  ::kit::reg(R_T0) = 0;                \
  ::guest_regs.f[12] = (SIZE);         \
  KIT_CALL_NOADDR(N, ::game::game_sub::spawn_class0d_at_entity)
// spawn_class14_at_entity_point(s2, POINT, 0, SIZE).
#define EM75_C14(N, POINT, SIZE)       \
  ::kit::reg(R_A0) = ::kit::reg(R_S2); \
  ::kit::reg(R_A1) = (POINT);          \
  ::kit::reg(R_A2) = 0;                \
  ::guest_regs.f[12] = (SIZE);         \
  KIT_CALL_NOADDR(N, ::game::game_sub::spawn_class14_at_entity_point)
// spawn_class14_at_entity_point_b(s2, WORD, POINT, DETAIL, the zero offset, SIZE).
#define EM75_C14B(N, WORD, POINT, DETAIL, SIZE)                                                       \
  for (u32 kit_i = 0; kit_i < 16; kit_i += 4)                                                         \
    psp_store_u32(::kit::add(::kit::reg(R_SP), ::game::em75::events::ZERO_OFFSET + kit_i), 0);        \
  ::kit::reg(R_A0) = ::kit::reg(R_S2);                                                                \
  ::kit::reg(R_A1) = (WORD);                                                                          \
  ::kit::reg(R_A2) = (POINT);                                                                         \
  ::kit::reg(R_A3) = (DETAIL);                                                                        \
  ::kit::reg(R_T0) = ::kit::add(::kit::reg(R_SP), ::game::em75::events::ZERO_OFFSET);                 \
  ::guest_regs.f[12] = (SIZE);                                                                        \
  KIT_CALL_NOADDR(N, ::game::game_sub::spawn_class14_at_entity_point_b)

// The countdown step: +2048 lowered; when it runs out, RELOAD into it and the effect routine in
// MODE. RANDOM_RELOAD draws BASE + random16(WorkArea, 1) mod SPAN first.
#define EM75_COUNTDOWN(N, RELOAD, MODE)                                                             \
  if (::game::em75::events::countdown_out()) {                                                      \
    psp_store_u16(::kit::reg(R_S2) + EM75_MONSTER_EFFECT_COUNTDOWN, (RELOAD));                      \
    KIT_CALL_NOADDR_WITH(N, ::game::em75::em75_spawn_kind75_joint_effects, ::kit::reg(R_S2), MODE); \
  }
#define EM75_RANDOM_COUNTDOWN(N, BASE, SPAN, MODE)                                              \
  if (::game::em75::events::countdown_out()) {                                                  \
    ::kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                                             \
    ::kit::reg(R_A1) = 1;                                                                       \
    KIT_CALL_NOADDR(N##0, ::game::eboot::random16);                                             \
    psp_store_u16(::kit::reg(R_S2) + EM75_MONSTER_EFFECT_COUNTDOWN,                             \
                  kit::add((::kit::reg(R_V0) & 0xFFFF) % (SPAN), (BASE)));                      \
    KIT_CALL_NOADDR_WITH(N##1, ::game::em75::em75_spawn_kind75_joint_effects, ::kit::reg(R_S2), \
                         MODE);                                                                 \
  }
