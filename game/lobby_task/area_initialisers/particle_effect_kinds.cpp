// The particle effect prop's start handler with the kinds' set-up, and the kinds' per-frame
// steps: emitters of sparks and puffs, pieces thrown to a fixed spot that splash on landing, a
// riser, sparks and puffs. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/matrix.h"
#include "game/lobby_task/area_initialisers/area_prop.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/lobby_task/particle_effect_prop.h"

namespace game::lobby_task {

namespace {

constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 PEAK = 219.0f;
constexpr f32 THROWN_SPIN = std::bit_cast<f32>(0x3F060A92u);
constexpr f32 SPARK_ARC = 12.0f;

f32 fl(u32 self, u32 offset) { return psp_load_float(self + offset); }
void put(u32 self, u32 offset, f32 v) { psp_store_float(self + offset, v); }
u32 byte(u32 self, u32 offset) { return psp_load_u8(self + offset); }
u32 state(u32 self) { return byte(self, PARTICLE_EFFECT_PROP_STEP_STATE); }
void set_state(u32 self, u32 s) { psp_store_u8(self + PARTICLE_EFFECT_PROP_STEP_STATE, s); }
u32 counter(u32 self) { return psp_load_u16(self + PARTICLE_EFFECT_PROP_COUNTER); }
void end(u32 self) { psp_store_u32(self + AREA_SUB_RECORD_FLAGS, psp_load_u32(self + AREA_SUB_RECORD_FLAGS) & ~AREA_SUB_RECORD_ALIVE); }
f32 degrees_of(u32 roll) { return static_cast<f32>(area_prop::roll_mod(roll, 360)) / 360.0f * TWO_PI; }
// The timer at +128 truncated toward zero, as a signed halfword.
u32 timer_frames(u32 self) { return kit::sext16(kit::trunc_w(fl(self, PARTICLE_EFFECT_PROP_MOTION)) & 0xFFFF); }
// The timer moves on by half the owning character's layer-0 frame step.
void advance_timer(u32 self) {
  const u32 owner = psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT);
  put(self, PARTICLE_EFFECT_PROP_MOTION,
      fl(self, PARTICLE_EFFECT_PROP_MOTION) + 0.5f * psp_load_float(owner + LOBBY_CHARACTER_LAYER0_STEP));
}
void alpha_down(u32 self) {
  psp_store_u8(self + PARTICLE_EFFECT_PROP_ALPHA, kit::sub(byte(self, PARTICLE_EFFECT_PROP_ALPHA), 60) & 0xFF);
}
void emitter(u32 self, u32 interval, u32 length) {
  psp_store_u8(self + PARTICLE_EFFECT_PROP_DURATION_1, interval);
  psp_store_u8(self + PARTICLE_EFFECT_PROP_DURATION_2, length);
  psp_store_u8(self + PARTICLE_EFFECT_PROP_ALPHA, 0);
  put(self, PARTICLE_EFFECT_PROP_MOTION, 0.0f);
}

}  // namespace

// The three angles, each with a random whole-degree angle (calls without a site N0..N2).
#define PARTICLE_RANDOM_ANGLES(N)                                                                \
  do {                                                                                           \
    MANAGED_RANDOM(N##0);                                                                        \
    put(kit::reg(R_S0), PARTICLE_EFFECT_PROP_ANGLES, degrees_of(kit::reg(R_V0)));                \
    MANAGED_RANDOM(N##1);                                                                        \
    put(kit::reg(R_S0), PARTICLE_EFFECT_PROP_ANGLES + 4, degrees_of(kit::reg(R_V0)));            \
    MANAGED_RANDOM(N##2);                                                                        \
    put(kit::reg(R_S0), PARTICLE_EFFECT_PROP_ANGLES + 8, degrees_of(kit::reg(R_V0)));            \
  } while (0)

// Each angle turned on by half a degree to just over one degree, a draw of its own each.
#define PARTICLE_SPIN(N)                                                                          \
  do {                                                                                            \
    for (kit::reg(R_S1) = 0; kit::reg(R_S1) < 12; kit::reg(R_S1) = kit::add(kit::reg(R_S1), 4)) {  \
      KIT_CALL_NOADDR(N, eboot::random_unit_float);                                               \
      put(kit::reg(R_S0), PARTICLE_EFFECT_PROP_ANGLES + kit::reg(R_S1),                           \
          fl(kit::reg(R_S0), PARTICLE_EFFECT_PROP_ANGLES + kit::reg(R_S1)) +                      \
              (0.5f * guest_regs.f[0] + 0.5f) / 360.0f * TWO_PI);                                 \
    }                                                                                             \
  } while (0)

// prop_arc_height(D, H, T) into f0 (call without a site numbered N).
#define PARTICLE_ARC(N, D, H, T)        \
  do {                                  \
    guest_regs.f[12] = (D);             \
    guest_regs.f[13] = (H);             \
    guest_regs.f[14] = (T);             \
    KIT_CALL_NOADDR(N, prop_arc_height); \
  } while (0)

// 0x09afaad8 particle_effect_start: a0 record; the step state, counter and alpha reset, the home
// point taken, the kind's set-up, the class's set-up (virtual +24) and the run record. 16-byte
// frame: s0 (record) +0, ra +12.
constexpr kit::frame_layout FRAME_OF_PARTICLE_EFFECT_START{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(particle_effect_start);
KIT_BODY(particle_effect_start) {
  KIT_BEGIN(particle_effect_start);
  KIT_FRAME_OPEN(FRAME_OF_PARTICLE_EFFECT_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 self = kit::reg(R_S0);
    set_state(self, 0);
    psp_store_u16(self + PARTICLE_EFFECT_PROP_COUNTER, 0);
    psp_store_u8(self + PARTICLE_EFFECT_PROP_ALPHA, 255);
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(self + PARTICLE_EFFECT_PROP_HOME + i, psp_load_u32(self + PARTICLE_EFFECT_PROP_POSITION + i));
  }
  {
    const u32 kind = byte(kit::reg(R_S0), PARTICLE_EFFECT_PROP_KIND);
    const u32 self = kit::reg(R_S0);
    if (kind == 0) {
      emitter(self, 4, 56);
    } else if (kind == 4) {
      emitter(self, 4, 60);
    } else if (kind == 5) {
      emitter(self, 2, 12);
    } else if (kind >= 1 && kind <= 3) {
      psp_store_u8(self + PARTICLE_EFFECT_PROP_DURATION_1, 5);
      psp_store_u8(self + PARTICLE_EFFECT_PROP_DURATION_2, 8);
      const f32 target[4] = {5352.0f, 156.0f, 5044.0f, 0.0f};
      const f32 per_frame = 1.0f / 13.0f;
      for (u32 i = 0; i < 4; ++i) {
        put(self, PARTICLE_EFFECT_PROP_TARGET + 4 * i, target[i]);
        put(self, PARTICLE_EFFECT_PROP_MOTION + 4 * i, (target[i] - fl(self, PARTICLE_EFFECT_PROP_POSITION + 4 * i)) * per_frame);
      }
      put(self, PARTICLE_EFFECT_PROP_MOTION + 4, PEAK - fl(self, PARTICLE_EFFECT_PROP_POSITION + 4));
      for (u32 i = 0; i < 16; i += 4) psp_store_u32(self + PARTICLE_EFFECT_PROP_ANGLES + i, 0);
    } else if (kind == 6) {
      put(self, PARTICLE_EFFECT_PROP_MOTION, 0.0f);
      put(self, PARTICLE_EFFECT_PROP_MOTION + 4, 0.46f);
      put(self, PARTICLE_EFFECT_PROP_POSITION + 4, fl(self, PARTICLE_EFFECT_PROP_POSITION + 4) - 23.0f);
      psp_store_u8(self + PARTICLE_EFFECT_PROP_DURATION_1, 85);
      put(self, PARTICLE_EFFECT_PROP_ANGLES, 0.0f);
      goto riser_angle;
    } else if (kind == 10 || kind == 14 || kind == 15) {
      goto flier;
    }
  }
  goto set_up_done;
riser_angle:
  MANAGED_RANDOM(1);
  put(kit::reg(R_S0), PARTICLE_EFFECT_PROP_ANGLES + 4, degrees_of(kit::reg(R_V0)));
  put(kit::reg(R_S0), PARTICLE_EFFECT_PROP_ANGLES + 8, 0.0f);
  goto set_up_done;
flier:
  {
    const u32 kind = byte(kit::reg(R_S0), PARTICLE_EFFECT_PROP_KIND);
    if (kind == 10) {
      put(kit::reg(R_S0), PARTICLE_EFFECT_PROP_MOTION, -7.5f);
    } else if (kind == 14) {
      put(kit::reg(R_S0), PARTICLE_EFFECT_PROP_MOTION, -2.5f);
      put(kit::reg(R_S0), PARTICLE_EFFECT_PROP_MOTION + 8, 0.0f);
    } else {
      put(kit::reg(R_S0), PARTICLE_EFFECT_PROP_MOTION, 0.0f);
      put(kit::reg(R_S0), PARTICLE_EFFECT_PROP_MOTION + 8, -3.3333333f);
    }
  }
  KIT_CALL_NOADDR(2, eboot::random_unit_float);
  put(kit::reg(R_S0), PARTICLE_EFFECT_PROP_MOTION + 4,
      (byte(kit::reg(R_S0), PARTICLE_EFFECT_PROP_KIND) == 10 ? 30.0f : 20.0f) + 10.0f * guest_regs.f[0]);
  PARTICLE_RANDOM_ANGLES(3);
set_up_done:
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_VTABLE) + AREA_SUB_RECORD_VT_START));
  AREA_PROP_COPY_HANDLER(5, kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER, PARTICLE_EFFECT_RUN_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afb438 particle_effect_emit: a0 record; while emitting, a piece of kind + 10 at the home
// point whenever the timer's frames are a multiple of the interval; past the length it stops and
// then ends. 16-byte frame: s0 (record) +0, ra +12.
constexpr kit::frame_layout FRAME_OF_PARTICLE_EFFECT_EMIT{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(particle_effect_emit);
KIT_BODY(particle_effect_emit) {
  KIT_BEGIN(particle_effect_emit);
  KIT_FRAME_OPEN(FRAME_OF_PARTICLE_EFFECT_EMIT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (state(kit::reg(R_S0)) == 1) {
    end(kit::reg(R_S0));
  } else if (state(kit::reg(R_S0)) == 0) {
    const u32 t = timer_frames(kit::reg(R_S0));
    if (kit::as_signed(byte(kit::reg(R_S0), PARTICLE_EFFECT_PROP_DURATION_2)) < kit::as_signed(t)) set_state(kit::reg(R_S0), 1);
    kit::div(t, byte(kit::reg(R_S0), PARTICLE_EFFECT_PROP_DURATION_1));
    if (guest_regs.hi == 0) {
      kit::reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
      kit::reg(R_A1) = kit::add(byte(kit::reg(R_S0), PARTICLE_EFFECT_PROP_KIND), 10) & 0xFF;
      kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT);
      kit::reg(R_A3) = kit::sext16(psp_load_u16(kit::reg(R_S0) + PARTICLE_EFFECT_PROP_PART));
      kit::reg(R_T0) = kit::reg(R_S0) + PARTICLE_EFFECT_PROP_HOME;
      kit::reg(R_T1) = 0;
      KIT_CALL_NOADDR(1, eboot::area_create_effect_emitter);
    }
  }
  advance_timer(kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// The splash of a landing thrown piece (in s0) at the data point: three class-0x08 effects (from
// the first one on 17 higher), two thrown model particles and sound 54 at the piece. The frame
// holds the stack words +0, the point +16 and the vector +32.
#define PARTICLE_SPLASH_EFFECT(N, VARIANT, SIZE, VECTOR)                 \
  do {                                                                   \
    kit::reg(R_A0) = kit::reg(R_SP) + 16;                                \
    kit::reg(R_A1) = (VARIANT);                                          \
    kit::reg(R_A2) = 3;                                                  \
    kit::reg(R_A3) = (VECTOR);                                           \
    guest_regs.f[12] = (SIZE);                                           \
    KIT_CALL_NOADDR(N, game_sub::spawn_class08_at_position);             \
  } while (0)
#define PARTICLE_SPLASH_PIECE(N, SIDE)              \
  do {                                              \
    kit::reg(R_A0) = kit::reg(R_SP) + 16;           \
    kit::reg(R_A1) = 5;                             \
    kit::reg(R_A2) = (SIDE);                        \
    guest_regs.f[12] = 1.6f;                        \
    KIT_CALL_NOADDR(N, scene_rec_init_d);           \
  } while (0)

// 0x09afb528 particle_effect_throw: a0 record; the piece moves a thirteenth of the way to the
// target each frame while spinning, rises on an arc to 219.0 over its rise frames, falls to the
// target over its fall frames and lands with its splash. 64-byte frame: the stack words +0, the
// splash point +16, the splash vector +32, s0 (record) +48, ra +52.
constexpr kit::frame_layout FRAME_OF_PARTICLE_EFFECT_THROW{64, {{R_S0, 48}, {R_RA, 52}}};
KIT_ENTRIES(particle_effect_throw);
KIT_BODY(particle_effect_throw) {
  KIT_BEGIN(particle_effect_throw);
  KIT_FRAME_OPEN(FRAME_OF_PARTICLE_EFFECT_THROW);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 self = kit::reg(R_S0);
    put(self, PARTICLE_EFFECT_PROP_POSITION, fl(self, PARTICLE_EFFECT_PROP_POSITION) + fl(self, PARTICLE_EFFECT_PROP_MOTION));
    put(self, PARTICLE_EFFECT_PROP_POSITION + 8, fl(self, PARTICLE_EFFECT_PROP_POSITION + 8) + fl(self, PARTICLE_EFFECT_PROP_MOTION + 8));
    put(self, PARTICLE_EFFECT_PROP_ANGLES, fl(self, PARTICLE_EFFECT_PROP_ANGLES) - THROWN_SPIN);
  }
  if (state(kit::reg(R_S0)) == 2) {
    end(kit::reg(R_S0));
  } else if (state(kit::reg(R_S0)) == 0) {
    const u32 self = kit::reg(R_S0), rise = byte(self, PARTICLE_EFFECT_PROP_DURATION_1);
    if (counter(self) >= rise) {
      put(self, PARTICLE_EFFECT_PROP_MOTION + 4, PEAK - fl(self, PARTICLE_EFFECT_PROP_TARGET + 4));
      put(self, PARTICLE_EFFECT_PROP_POSITION + 4, PEAK);
      psp_store_u16(self + PARTICLE_EFFECT_PROP_COUNTER, 0);
      set_state(self, 1);
    } else {
      PARTICLE_ARC(1, static_cast<f32>(kit::mul(2, rise)), fl(self, PARTICLE_EFFECT_PROP_MOTION + 4), static_cast<f32>(counter(self)));
      put(kit::reg(R_S0), PARTICLE_EFFECT_PROP_POSITION + 4, fl(kit::reg(R_S0), PARTICLE_EFFECT_PROP_HOME + 4) + guest_regs.f[0]);
    }
  } else if (state(kit::reg(R_S0)) == 1) {
    const u32 self = kit::reg(R_S0), fall = byte(self, PARTICLE_EFFECT_PROP_DURATION_2);
    if (counter(self) < fall) {
      PARTICLE_ARC(2, static_cast<f32>(kit::mul(2, fall)), fl(self, PARTICLE_EFFECT_PROP_MOTION + 4),
                   static_cast<f32>(kit::add(fall, counter(self))));
      put(kit::reg(R_S0), PARTICLE_EFFECT_PROP_POSITION + 4, fl(kit::reg(R_S0), PARTICLE_EFFECT_PROP_TARGET + 4) + guest_regs.f[0]);
    } else {
      for (u32 i = 0; i < 16; i += 4) {
        psp_store_u32(self + PARTICLE_EFFECT_PROP_POSITION + i, psp_load_u32(self + PARTICLE_EFFECT_PROP_TARGET + i));
        psp_store_u32(kit::reg(R_SP) + 16 + i, psp_load_u32(PARTICLE_SPLASH_POINT + i));
        psp_store_u32(kit::reg(R_SP) + 32 + i, psp_load_u32(PARTICLE_SPLASH_VECTOR + i));
      }
      PARTICLE_SPLASH_EFFECT(3, 0, 3.0f, 0);
      psp_store_float(kit::reg(R_SP) + 20, psp_load_float(kit::reg(R_SP) + 20) + 17.0f);
      PARTICLE_SPLASH_EFFECT(4, 2, 2.25f, 0);
      PARTICLE_SPLASH_EFFECT(5, 4, 0.6f, kit::reg(R_SP) + 32);
      PARTICLE_SPLASH_PIECE(6, 0);
      PARTICLE_SPLASH_PIECE(7, 1);
      for (u32 i = 0; i < 12; i += 4) psp_store_u32(kit::reg(R_SP) + i, 0);
      kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      kit::reg(R_A1) = 3;
      kit::reg(R_A2) = 54;
      kit::reg(R_A3) = 0;
      kit::reg(R_T0) = 128;
      kit::reg(R_T1) = 8;
      kit::reg(R_T2) = kit::reg(R_S0) + PARTICLE_EFFECT_PROP_POSITION;
      kit::reg(R_T3) = 2;
      KIT_CALL_NOADDR(8, eboot::sound_effect_request_at);
      set_state(kit::reg(R_S0), 2);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afb7d8 particle_effect_rise: a0 record; rises out of the ground at its rate until its
// timer reaches 50, holds at home and ends when the timer reaches its end time.
KIT_BODY(particle_effect_rise) {
  KIT_ENTER(particle_effect_rise);
  const u32 self = kit::reg(R_A0);
  if (state(self) == 1) {
    end(self);
  } else if (state(self) == 0) {
    const f32 f = fl(self, PARTICLE_EFFECT_PROP_MOTION);
    const u32 t = timer_frames(self);
    if (kit::as_signed(t) < 50)
      put(self, PARTICLE_EFFECT_PROP_POSITION + 4, fl(self, PARTICLE_EFFECT_PROP_MOTION + 4) * f + fl(self, PARTICLE_EFFECT_PROP_HOME + 4) - 23.0f);
    if (!(kit::as_signed(t) < kit::as_signed(byte(self, PARTICLE_EFFECT_PROP_DURATION_1)))) {
      put(self, PARTICLE_EFFECT_PROP_POSITION + 4, fl(self, PARTICLE_EFFECT_PROP_HOME + 4));
      set_state(self, 1);
    }
  }
  advance_timer(self);
  KIT_RETURN();
}

// 0x09afb898 particle_effect_spark: a0 record; flies 12 frames on a low arc, fading from frame
// 9, spinning; ends at the update after. 16-byte frame: s0 (record) +0, s1 (the angle spun) +4,
// ra +12.
constexpr kit::frame_layout FRAME_OF_PARTICLE_EFFECT_SPARK{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(particle_effect_spark);
KIT_BODY(particle_effect_spark) {
  KIT_BEGIN(particle_effect_spark);
  KIT_FRAME_OPEN(FRAME_OF_PARTICLE_EFFECT_SPARK);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (state(kit::reg(R_S0)) == 1) {
    end(kit::reg(R_S0));
  } else if (state(kit::reg(R_S0)) == 0) {
    {
      const u32 self = kit::reg(R_S0);
      if (counter(self) >= 9) alpha_down(self);
      if (counter(self) >= 12) set_state(self, 1);
      put(self, PARTICLE_EFFECT_PROP_POSITION, fl(self, PARTICLE_EFFECT_PROP_POSITION) + fl(self, PARTICLE_EFFECT_PROP_MOTION));
    }
    PARTICLE_ARC(1, SPARK_ARC, fl(kit::reg(R_S0), PARTICLE_EFFECT_PROP_MOTION + 4), static_cast<f32>(counter(kit::reg(R_S0))));
    put(kit::reg(R_S0), PARTICLE_EFFECT_PROP_POSITION + 4, fl(kit::reg(R_S0), PARTICLE_EFFECT_PROP_HOME + 4) + guest_regs.f[0]);
    PARTICLE_SPIN(2);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afba48 particle_effect_puff: a0 record; flies 12 frames, fading from frame 9, stands from
// frame 13 and grows to full size at frame 16, spinning; ends at the update after. 16-byte
// frame: s0 (record) +0, s1 (the angle spun) +4, ra +12.
constexpr kit::frame_layout FRAME_OF_PARTICLE_EFFECT_PUFF{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(particle_effect_puff);
KIT_BODY(particle_effect_puff) {
  KIT_BEGIN(particle_effect_puff);
  KIT_FRAME_OPEN(FRAME_OF_PARTICLE_EFFECT_PUFF);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (state(kit::reg(R_S0)) == 1) {
    end(kit::reg(R_S0));
    goto done;
  }
  if (state(kit::reg(R_S0)) != 0) goto done;
  if (counter(kit::reg(R_S0)) >= 16) {
    set_state(kit::reg(R_S0), 1);
  } else if (counter(kit::reg(R_S0)) < 13) {
    {
      const u32 self = kit::reg(R_S0);
      if (counter(self) >= 9) alpha_down(self);
      put(self, PARTICLE_EFFECT_PROP_POSITION, fl(self, PARTICLE_EFFECT_PROP_POSITION) + fl(self, PARTICLE_EFFECT_PROP_MOTION));
    }
    PARTICLE_ARC(1, SPARK_ARC, fl(kit::reg(R_S0), PARTICLE_EFFECT_PROP_MOTION + 4), static_cast<f32>(counter(kit::reg(R_S0))));
    put(kit::reg(R_S0), PARTICLE_EFFECT_PROP_POSITION + 4, fl(kit::reg(R_S0), PARTICLE_EFFECT_PROP_HOME + 4) + guest_regs.f[0]);
    put(kit::reg(R_S0), PARTICLE_EFFECT_PROP_POSITION + 8,
        fl(kit::reg(R_S0), PARTICLE_EFFECT_PROP_POSITION + 8) + fl(kit::reg(R_S0), PARTICLE_EFFECT_PROP_MOTION + 8));
  }
  {
    const f32 s = static_cast<f32>(counter(kit::reg(R_S0))) * 0.0625f * 0.5f + 0.5f;
    eboot::model_math::store(kit::reg(R_S0) + PARTICLE_EFFECT_PROP_BASE_MATRIX, eboot::model_math::scale(s, s, s));
  }
  PARTICLE_SPIN(2);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
