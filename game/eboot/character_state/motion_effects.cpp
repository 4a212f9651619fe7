// The effect objects a player character's own motions spawn at body points on given frames, and
// the one-effect spawn on a crossed frame that the sub-overlay's entity timelines build on.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 SPAWN_CASE_COUNT = 9;

void layer0_args(u32 object, f32 frame) {
  reg(R_A0) = object + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}
bool every_32_ticks() { return (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 31) == 0; }

// One step of a motion's effect timeline.
enum step_kind : u8 {
  SPAWN,          // actor_frame_effect_spawn(point, variant) at frame
  CROSS_EFFECT,   // on crossing frame: the sized effect (point, variant, size)
  CROSS_UNIT,     // on crossing frame: the unit effect (point, variant)
  COUNT3_UNIT,    // no frame test: the unit effect when the running count is a multiple of 3
  CROSS_FOLLOWER, // on crossing frame: a random draw; one in four makes the follower
  REACHED_TICK,   // from frame on, every 32 ticks: the sized effect
  TICK_EFFECT,    // no frame test, every 32 ticks: the sized effect
};
struct effect_step {
  u32 motion;
  step_kind kind;
  u32 point, variant;
  f32 frame, size;
};
constexpr effect_step STEPS[] = {
    {2, SPAWN, 8, 8, 20, 0},   {2, SPAWN, 5, 8, 54, 0},   {2, SPAWN, 8, 8, 88, 0},
    {3, SPAWN, 8, 0, 12, 0},   {3, SPAWN, 5, 0, 16, 0},   {3, SPAWN, 8, 0, 32, 0},   {3, SPAWN, 5, 0, 56, 0},
    {4, SPAWN, 5, 1, 12, 0},   {4, SPAWN, 8, 1, 30, 0},   {4, SPAWN, 5, 1, 50, 0},
    {5, CROSS_EFFECT, 8, 3, 2, 0.7f}, {5, CROSS_EFFECT, 5, 3, 20, 0.7f}, {5, SPAWN, 8, 3, 30, 0},
    {13, SPAWN, 10, 6, 2, 0},  {15, SPAWN, 8, 1, 2, 0},   {19, SPAWN, 8, 7, 2, 0},   {20, SPAWN, 8, 7, 2, 0},
    {28, CROSS_UNIT, 10, 11, 22, 0}, {28, SPAWN, 10, 0, 4, 0},
    {30, SPAWN, 8, 2, 4, 0},
    {31, SPAWN, 2, 4, 16, 0},  {31, SPAWN, 2, 4, 20, 0},
    {32, COUNT3_UNIT, 2, 5, 0, 0},
    {37, SPAWN, 8, 8, 12, 0},  {37, SPAWN, 5, 8, 32, 0},
    {38, CROSS_EFFECT, 8, 0, 4, 1.5f}, {38, CROSS_EFFECT, 5, 0, 20, 1.5f},
    {39, CROSS_EFFECT, 5, 3, 2, 0.8f}, {39, CROSS_EFFECT, 8, 3, 26, 0.8f},
    {39, CROSS_EFFECT, 5, 3, 54, 0.8f}, {39, CROSS_EFFECT, 8, 3, 78, 0.8f},
    {42, SPAWN, 8, 1, 26, 0},  {42, SPAWN, 8, 1, 18, 0},  {42, SPAWN, 8, 1, 46, 0},
    {44, SPAWN, 5, 3, 30, 0},  {44, CROSS_FOLLOWER, 0, 0, 30, 0},
    {45, SPAWN, 8, 3, 30, 0},  {45, CROSS_FOLLOWER, 0, 0, 30, 0},
    {50, SPAWN, 8, 3, 30, 0},
    {60, REACHED_TICK, 14, 26, 18, 0.4f},
    {62, CROSS_EFFECT, 10, 7, 2, 0.6f},
    {413, CROSS_EFFECT, 14, 21, 274, 1.0f},
    {426, CROSS_EFFECT, 2, 23, 190, 0.6f},
    {431, TICK_EFFECT, 20, 22, 0, 1.0f},
    {432, SPAWN, 1, 6, 78, 0},
};
constexpr u32 STEP_COUNT = sizeof(STEPS) / sizeof(STEPS[0]);

void effect_args(u32 c, const effect_step& s) {
  reg(R_A0) = c;
  reg(R_A1) = s.point;
  reg(R_A2) = s.variant;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  guest_regs.f[12] = s.size;
}
void unit_args(u32 c, const effect_step& s) {
  reg(R_A0) = c;
  reg(R_A1) = s.point;
  reg(R_A2) = s.variant;
}

}  // namespace

// 0x088d1e40 character_motion_effects_update: a0 the character; the effect steps of the motion
// being played, in order. 16-byte frame: s0 +0 the character, s1 +4 the step, ra +12.
KIT_BODY(character_motion_effects_update) {
  KIT_BEGIN(character_motion_effects_update);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_RA, 12);
  reg(R_S0) = reg(R_A0);
  for (reg(R_S1) = 0; reg(R_S1) < STEP_COUNT; reg(R_S1) += 1) {
    if (STEPS[reg(R_S1)].motion != psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_EFFECT_MOTION)) continue;
    if (STEPS[reg(R_S1)].kind == SPAWN) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = STEPS[reg(R_S1)].point;
      reg(R_A2) = STEPS[reg(R_S1)].variant;
      guest_regs.f[12] = STEPS[reg(R_S1)].frame;
      KIT_CALL_NOADDR(1, actor_frame_effect_spawn);
      continue;
    }
    if (STEPS[reg(R_S1)].kind == COUNT3_UNIT) {
      if (kit::as_signed(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER)) % 3 != 0) continue;
      unit_args(reg(R_S0), STEPS[reg(R_S1)]);
      KIT_CALL_NOADDR(2, game_sub::spawn_class0d_at_entity_unit);
      continue;
    }
    if (STEPS[reg(R_S1)].kind == TICK_EFFECT) {
      if (!every_32_ticks()) continue;
      effect_args(reg(R_S0), STEPS[reg(R_S1)]);
      KIT_CALL_NOADDR(3, game_sub::spawn_class0d_at_entity);
      continue;
    }
    if (STEPS[reg(R_S1)].kind == REACHED_TICK) {
      layer0_args(reg(R_S0), STEPS[reg(R_S1)].frame);
      KIT_CALL_NOADDR(4, animation_frame_reached_test);
      if (reg(R_V0) == 0 || !every_32_ticks()) continue;
      effect_args(reg(R_S0), STEPS[reg(R_S1)]);
      KIT_CALL_NOADDR(5, game_sub::spawn_class0d_at_entity);
      continue;
    }
    // The steps on a crossed frame.
    layer0_args(reg(R_S0), STEPS[reg(R_S1)].frame);
    KIT_CALL_NOADDR(6, animation_frame_window_test);
    if (reg(R_V0) == 0) continue;
    if (STEPS[reg(R_S1)].kind == CROSS_EFFECT) {
      effect_args(reg(R_S0), STEPS[reg(R_S1)]);
      KIT_CALL_NOADDR(7, game_sub::spawn_class0d_at_entity);
    } else if (STEPS[reg(R_S1)].kind == CROSS_UNIT) {
      unit_args(reg(R_S0), STEPS[reg(R_S1)]);
      KIT_CALL_NOADDR(8, game_sub::spawn_class0d_at_entity_unit);
    } else {
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(9, random16);
      if ((reg(R_V0) & 3) == 0) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = 0;
        KIT_CALL_NOADDR(10, game_sub::managed_object_spawn_class_b);
      }
    }
  }
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088d2674 actor_frame_effect_spawn: a0 entity, a1 body point, a2 variant index 0 to 8, f12
// frame; when layer 0 crosses the frame, the unit effect of the index's case (table at
// 0x089323c8). 16-byte frame: s0 +0 the entity, s1 +4 the point, ra +12; the cases keep them.
KIT_ENTRIES(actor_frame_effect_spawn, inner(0x088d26d4), inner(0x088d26ec), inner(0x088d2704),
            inner(0x088d271c), inner(0x088d2734), inner(0x088d274c), inner(0x088d2764), inner(0x088d277c),
            inner(0x088d2794), inner(0x088d27a4), inner(0x088d27a8));
KIT_BODY(actor_frame_effect_spawn) {
  KIT_BEGIN(actor_frame_effect_spawn);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_S2, 8);
  kit::save(R_RA, 12);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = kit::sext16(reg(R_A2));
  layer0_args(reg(R_S0), guest_regs.f[12]);
  KIT_CALL_NOADDR(1, animation_frame_window_test);
  if (reg(R_V0) == 0 || reg(R_S2) >= SPAWN_CASE_COUNT) goto out;
  KIT_JUMP(psp_load_u32(MOTION_EFFECTS_SPAWN_CASES + 4 * reg(R_S2)));

#define CASE_SPAWN(entry, n, point, variant)              \
  KIT_LABEL(entry);                                       \
  reg(R_A0) = reg(R_S0);                                  \
  reg(R_A1) = (point);                                    \
  reg(R_A2) = (variant);                                  \
  KIT_CALL_NOADDR(n, game_sub::spawn_class0d_at_entity_unit); \
  goto out

  CASE_SPAWN(0x088d26d4, 2, reg(R_S1), 0);
  CASE_SPAWN(0x088d26ec, 3, reg(R_S1), 3);
  CASE_SPAWN(0x088d2704, 4, 5, 4);
  CASE_SPAWN(0x088d271c, 5, reg(R_S1), 4);
  CASE_SPAWN(0x088d2734, 6, reg(R_S1), 5);
  CASE_SPAWN(0x088d274c, 7, reg(R_S1), 6);
  CASE_SPAWN(0x088d2764, 8, reg(R_S1), 7);
  CASE_SPAWN(0x088d277c, 9, reg(R_S1), 8);
  CASE_SPAWN(0x088d2794, 10, reg(R_S1), 20);
#undef CASE_SPAWN

out:
  KIT_LABEL(0x088d27a4);  // the shared exit
  kit::restore(R_S2, 8);
  kit::restore(R_S1, 4);
  KIT_LABEL(0x088d27a8);  // the epilogue
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
