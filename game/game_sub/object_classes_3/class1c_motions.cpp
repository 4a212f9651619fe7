// Class 0x1c's particle motion cases and the per-particle tail of its particle update. Each
// case is an entry of class1c_update_particles, reached through the kind's or the phase's jump
// table with the loop's working state (class1c_loop.h); it moves the particle and ends in the
// tail, which spins it, shows its slot and steps the loop. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_3/class1c_loop.h"
#include "game_records/eboot/globals.h"

namespace game::game_sub {
namespace {

using namespace class1c_loop;

u32& reg(int r) { return kit::reg(r); }

u32 field(u32 offset) { return reg(PARTICLE) + offset; }
u32 phase() { return psp_load_u8(field(CLASS1C_PARTICLE_PHASE)); }
f32 load(u32 a) { return psp_load_float(a); }
void store(u32 a, f32 x) { psp_store_float(a, x); }

f32 object_float(u32 offset) { return load(reg(OBJECT) + offset); }
f32 object_size() { return object_float(MANAGED_OBJECT_SIZE); }
u32 base_yaw() { return kit::sext16(psp_load_u16(reg(OBJECT) + MANAGED_OBJECT_HALF_58)); }
u32 elevation() { return psp_load_u16(reg(OBJECT) + CLASS1C_ELEVATION); }
f32 yaw() { return radians_u16(psp_load_u16(field(CLASS1C_PARTICLE_YAW))); }
f32 variant_quarter_turns() { return radians(static_cast<f32>(kit::mul(psp_load_u8(field(CLASS1C_PARTICLE_VARIANT)), 0x4000))); }

void add_position(Vec3 v) {
  store(field(CLASS1C_PARTICLE_POSITION), load(field(CLASS1C_PARTICLE_POSITION)) + v.x);
  store(field(CLASS1C_PARTICLE_POSITION + 4), load(field(CLASS1C_PARTICLE_POSITION + 4)) + v.y);
  store(field(CLASS1C_PARTICLE_POSITION + 8), load(field(CLASS1C_PARTICLE_POSITION + 8)) + v.z);
}
void add_y(f32 dy) { store(field(CLASS1C_PARTICLE_POSITION + 4), load(field(CLASS1C_PARTICLE_POSITION + 4)) + dy); }
// The vertical velocity (the speed field) changes by dv and moves the particle.
void fall_by(f32 dv) {
  store(field(CLASS1C_PARTICLE_SPEED), load(field(CLASS1C_PARTICLE_SPEED)) + dv);
  add_y(load(field(CLASS1C_PARTICLE_SPEED)));
}
void at_owner_point() { class1c_copy_quad(field(CLASS1C_PARTICLE_POSITION), reg(R_SP) + FRAME_OWNER_POINT); }
void take_owner_yaw() { psp_store_u16(field(CLASS1C_PARTICLE_YAW), psp_load_u32(reg(R_SP) + FRAME_OWNER_YAW)); }
// speed *= FACTOR, then x and z move along the yaw and y rises by RISE.
void glide(f32 factor, f32 rise) {
  store(field(CLASS1C_PARTICLE_SPEED), load(field(CLASS1C_PARTICLE_SPEED)) * factor);
  const Vec3 v = turn_y({0.0f, 0.0f, load(field(CLASS1C_PARTICLE_SPEED))}, yaw());
  store(field(CLASS1C_PARTICLE_POSITION), load(field(CLASS1C_PARTICLE_POSITION)) + v.x);
  add_y(rise);
  store(field(CLASS1C_PARTICLE_POSITION + 8), load(field(CLASS1C_PARTICLE_POSITION + 8)) + v.z);
}
// (0, 0, length) turned about X by PITCH, then about Y by YAW.
Vec3 heading(f32 length, f32 pitch, f32 yaw_angle) { return turn_y(turn_x({0.0f, 0.0f, length}, pitch), yaw_angle); }

// The phase table of the motion that dispatches by phase.
constexpr u32 CLASS1C_MOTION_BY_PHASE = 0x09CFAE50;
constexpr u32 CLASS1C_MOTION_PHASES = 7;
// The landing sound and the main executable's per-actor-kind byte it passes on.
constexpr u32 CLASS1C_LANDING_SOUND = 50;
constexpr u32 CLASS1C_LANDING_DISTANCE_MODE = 3;
constexpr u32 OWNER_KIND = 488;

}  // namespace

#define CLASS1C_MOTION(NAME) \
  KIT_ENTRIES(NAME);         \
  KIT_BODY(NAME) {           \
    KIT_BEGIN(NAME);
#define CLASS1C_MOTION_DONE()              \
  KIT_TAIL(class1c_particle_finish_b);     \
  KIT_END();                               \
  }

// 0x09ca1304 class1c_motion_lift_phase4
CLASS1C_MOTION(class1c_motion_lift_phase4)
  if (phase() == 4) add_y(6.0f);
CLASS1C_MOTION_DONE()

// 0x09ca1330 class1c_motion_add_object_vector
CLASS1C_MOTION(class1c_motion_add_object_vector)
  add_position({object_float(MANAGED_OBJECT_POSITION) * 15.0f, object_float(MANAGED_OBJECT_POSITION + 4) * 15.0f,
                object_float(MANAGED_OBJECT_POSITION + 8) * 15.0f});
CLASS1C_MOTION_DONE()

// 0x09ca1370 class1c_motion_fall
CLASS1C_MOTION(class1c_motion_fall)
  if (phase() != 0) fall_by(-2.5f);
CLASS1C_MOTION_DONE()

// 0x09ca13a8 class1c_motion_fly_heading
CLASS1C_MOTION(class1c_motion_fly_heading)
  if (phase() != 0) {
    add_position(heading(load(field(CLASS1C_PARTICLE_SPEED)), radians_u16(psp_load_u16(field(CLASS1C_PARTICLE_PITCH))), yaw()));
  }
CLASS1C_MOTION_DONE()

// 0x09ca14e4 class1c_motion_fall_phase2: v1 the kind.
CLASS1C_MOTION(class1c_motion_fall_phase2)
  if (phase() == 2) fall_by(reg(R_V1) == 42 ? -2.0f : reg(R_V1) == 8 ? -1.0f : 0.0f);
CLASS1C_MOTION_DONE()

// 0x09ca1550 class1c_motion_fall_phase01: v1 the kind.
CLASS1C_MOTION(class1c_motion_fall_phase01)
  if (phase() == 1) {
    fall_by(reg(R_V1) == 43 ? -2.0f : reg(R_V1) == 9 ? -1.0f : 0.0f);
  } else if (phase() == 0 && reg(R_V1) == 43) {
    fall_by(-1.4f);
  }
CLASS1C_MOTION_DONE()

// 0x09ca15f8 class1c_motion_fly_elevated
CLASS1C_MOTION(class1c_motion_fly_elevated)
  if (phase() == 2) add_position(heading(load(field(CLASS1C_PARTICLE_SPEED)), radians_u16(elevation()), yaw()));
CLASS1C_MOTION_DONE()

// 0x09ca175c class1c_motion_owner_point_glide: held particles stay hidden and still.
KIT_ENTRIES(class1c_motion_owner_point_glide);
KIT_BODY(class1c_motion_owner_point_glide) {
  KIT_BEGIN(class1c_motion_owner_point_glide);
  if (phase() == 0) {
    at_owner_point();
    take_owner_yaw();
  } else {
    if (psp_load_u8(reg(OBJECT) + MANAGED_OBJECT_BYTE_64) != 0) KIT_TAIL(class1c_particle_next);
    if (phase() >= 2) glide(0.9f, object_size() * 10.0f);
  }
  KIT_TAIL(class1c_particle_finish_b);
  KIT_END();
}

// 0x09ca18a4 class1c_motion_glide_phase23
CLASS1C_MOTION(class1c_motion_glide_phase23)
  if (phase() == 2 || phase() == 3) {
    const Vec3 v = turn_y({0.0f, 0.0f, load(field(CLASS1C_PARTICLE_SPEED))}, yaw());
    store(field(CLASS1C_PARTICLE_POSITION), load(field(CLASS1C_PARTICLE_POSITION)) + v.x);
    store(field(CLASS1C_PARTICLE_POSITION + 8), load(field(CLASS1C_PARTICLE_POSITION + 8)) + v.z);
  }
CLASS1C_MOTION_DONE()

// 0x09ca1980 class1c_motion_burst
CLASS1C_MOTION(class1c_motion_burst)
  if (phase() == 3) {
    fall_by(-2.0f);
  } else if (phase() == 4 || phase() == 5) {
    store(field(CLASS1C_PARTICLE_SPEED_2), load(field(CLASS1C_PARTICLE_SPEED_2)) + -8.0f);
    add_position(turn_y({0.0f, load(field(CLASS1C_PARTICLE_SPEED_2)), load(field(CLASS1C_PARTICLE_SPEED))},
                        radians_signed(kit::add(base_yaw(), kit::mul(psp_load_u8(field(CLASS1C_PARTICLE_VARIANT)), 0x4000)))));
  } else if (phase() == 6 || phase() == 7) {
    glide(0.95f, object_size() * 8.0f);
  }
CLASS1C_MOTION_DONE()

// 0x09ca1b84 class1c_motion_glide_rise_size
CLASS1C_MOTION(class1c_motion_glide_rise_size)
  if (phase() != 0) glide(0.9f, object_size() * 10.0f);
CLASS1C_MOTION_DONE()

// 0x09ca1c70 class1c_motion_glide_rise_scale
CLASS1C_MOTION(class1c_motion_glide_rise_scale)
  if (phase() != 0) glide(0.95f, load(field(CLASS1C_PARTICLE_SCALE_ALL)) * 3.0f);
CLASS1C_MOTION_DONE()

// 0x09ca1d54 class1c_motion_rise_scale
CLASS1C_MOTION(class1c_motion_rise_scale)
  add_y(load(field(CLASS1C_PARTICLE_SCALE_ALL)) * 5.0f);
CLASS1C_MOTION_DONE()

// 0x09ca1d70 class1c_motion_fall_fast
CLASS1C_MOTION(class1c_motion_fall_fast)
  fall_by(-2.0f);
CLASS1C_MOTION_DONE()

// 0x09ca1d8c class1c_motion_follow_object
CLASS1C_MOTION(class1c_motion_follow_object)
  class1c_copy_quad(field(CLASS1C_PARTICLE_POSITION), reg(OBJECT) + MANAGED_OBJECT_POSITION);
CLASS1C_MOTION_DONE()

// 0x09ca1da0 class1c_motion_follow_object_grow
CLASS1C_MOTION(class1c_motion_follow_object_grow)
  class1c_copy_quad(field(CLASS1C_PARTICLE_POSITION), reg(OBJECT) + MANAGED_OBJECT_POSITION);
  psp_store_u16(field(CLASS1C_PARTICLE_YAW), psp_load_u16(reg(OBJECT) + MANAGED_OBJECT_HALF_58));
  store(field(CLASS1C_PARTICLE_SCALE_ALL),
        load(field(CLASS1C_PARTICLE_SCALE_ALL)) + (1.0f - load(field(CLASS1C_PARTICLE_SCALE_ALL))) * 0.01f);
  if (load(field(CLASS1C_PARTICLE_SCALE_ALL)) > 1.0f) store(field(CLASS1C_PARTICLE_SCALE_ALL), 1.0f);
CLASS1C_MOTION_DONE()

// 0x09ca1de4 class1c_motion_push_object_heading
CLASS1C_MOTION(class1c_motion_push_object_heading)
  add_position(heading(-7.5f, radians_u16(elevation()), radians_signed(base_yaw())));
CLASS1C_MOTION_DONE()

// 0x09ca1f08 class1c_motion_push_early
CLASS1C_MOTION(class1c_motion_push_early)
  if (kit::as_signed(kit::sext16(psp_load_u16(field(CLASS1C_PARTICLE_TIMER)))) < 11) {
    add_position(heading(load(field(CLASS1C_PARTICLE_SCALE_ALL)) * 25.0f, radians_u16(elevation()),
                         radians_signed(base_yaw())));
  } else {
    psp_store_u16(field(CLASS1C_PARTICLE_ROLL_STEP), 0);
  }
CLASS1C_MOTION_DONE()

// 0x09ca2050 class1c_motion_owner_point_rise
CLASS1C_MOTION(class1c_motion_owner_point_rise)
  if (phase() == 0) {
    at_owner_point();
  } else if (phase() == 1) {
    at_owner_point();
    take_owner_yaw();
  } else {
    add_y(load(field(CLASS1C_PARTICLE_SPEED)));
  }
CLASS1C_MOTION_DONE()

// 0x09ca20cc class1c_motion_by_phase: the phase's own motion, with a1 = the phase.
KIT_ENTRIES(class1c_motion_by_phase);
KIT_BODY(class1c_motion_by_phase) {
  KIT_BEGIN(class1c_motion_by_phase);
  if (phase() < CLASS1C_MOTION_PHASES) {
    reg(R_A1) = phase();
    KIT_JUMP(psp_load_u32(CLASS1C_MOTION_BY_PHASE + 4 * reg(R_A1)));
  }
  KIT_TAIL(class1c_particle_finish_b);
  KIT_END();
}

// 0x09ca20f8 class1c_motion_arc: a1 the phase.
CLASS1C_MOTION(class1c_motion_arc)
  store(field(CLASS1C_PARTICLE_SPEED_2), load(field(CLASS1C_PARTICLE_SPEED_2)) - (kit::as_signed(reg(R_A1)) < 2 ? 3.0f : 1.5f));
  store(field(CLASS1C_PARTICLE_SPEED), load(field(CLASS1C_PARTICLE_SPEED)) * 0.95f);
  add_position(turn_y({0.0f, load(field(CLASS1C_PARTICLE_SPEED_2)), load(field(CLASS1C_PARTICLE_SPEED))},
                      radians_signed(kit::add(kit::sext16(psp_load_u16(field(CLASS1C_PARTICLE_YAW_STEP))), base_yaw()))));
CLASS1C_MOTION_DONE()

// 0x09ca21e0 class1c_motion_hover_object
CLASS1C_MOTION(class1c_motion_hover_object)
  store(field(CLASS1C_PARTICLE_POSITION + 4), object_float(MANAGED_OBJECT_POSITION + 4) + 100.0f);
CLASS1C_MOTION_DONE()

// 0x09ca21f4 class1c_motion_fall_2
CLASS1C_MOTION(class1c_motion_fall_2)
  store(field(CLASS1C_PARTICLE_SPEED), load(field(CLASS1C_PARTICLE_SPEED)) - 2.0f);
  add_y(load(field(CLASS1C_PARTICLE_SPEED)));
CLASS1C_MOTION_DONE()

// 0x09ca2214 class1c_motion_toss_phase2
CLASS1C_MOTION(class1c_motion_toss_phase2)
  if (phase() == 2) {
    const f32 timer = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(field(CLASS1C_PARTICLE_TIMER)))));
    add_position(turn_y({0.0f, 3.0f - 2.5f * timer, load(field(CLASS1C_PARTICLE_SPEED))}, variant_quarter_turns()));
  }
CLASS1C_MOTION_DONE()

// 0x09ca22ec class1c_motion_toss_phase0
CLASS1C_MOTION(class1c_motion_toss_phase0)
  if (phase() == 0) {
    const f32 timer = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(field(CLASS1C_PARTICLE_TIMER)))));
    add_position(turn_y({0.0f, 12.0f - timer, load(field(CLASS1C_PARTICLE_SPEED))}, variant_quarter_turns()));
  }
CLASS1C_MOTION_DONE()

// 0x09ca23bc class1c_motion_drop_land: the frame the particle passes below the object it
// lands: its phase ends next frame and one landing sound is asked for; that frame it neither
// spins nor shows.
KIT_ENTRIES(class1c_motion_drop_land);
KIT_BODY(class1c_motion_drop_land) {
  KIT_BEGIN(class1c_motion_drop_land);
  fall_by(psp_load_u8(reg(OBJECT) + MANAGED_OBJECT_BYTE_43) == 0 ? -4.0f : -6.0f);
  if (!(load(field(CLASS1C_PARTICLE_POSITION + 4)) < object_float(MANAGED_OBJECT_POSITION + 4))) {
    KIT_TAIL(class1c_particle_finish_b);
  }
  psp_store_u16(field(CLASS1C_PARTICLE_TIMER), reg(DURATION));
  reg(R_A0) = reg(OWNER);
  KIT_CALL_NOADDR(1, eboot::model_draw_flags);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = reg(OWNER);
  reg(R_A1) = CLASS1C_LANDING_SOUND;
  reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(OWNER) + OWNER_KIND)));
  reg(R_T0) = psp_load_u32(reg(OBJECT) + MANAGED_OBJECT_ID) >> 24;
  reg(R_T1) = field(CLASS1C_PARTICLE_POSITION);
  reg(R_T2) = CLASS1C_LANDING_DISTANCE_MODE;
  KIT_CALL_NOADDR(2, game_task::actor_request_sound);
  KIT_TAIL(class1c_particle_next);
  KIT_END();
}

// 0x09ca2460 class1c_motion_rise_size
CLASS1C_MOTION(class1c_motion_rise_size)
  add_y(object_size() * 15.0f);
CLASS1C_MOTION_DONE()

// 0x09ca2478 class1c_motion_at_object
CLASS1C_MOTION(class1c_motion_at_object)
  class1c_copy_quad(field(CLASS1C_PARTICLE_POSITION), reg(OBJECT) + MANAGED_OBJECT_POSITION);
CLASS1C_MOTION_DONE()

#undef CLASS1C_MOTION
#undef CLASS1C_MOTION_DONE

// 0x09ca2488 class1c_particle_finish_b: the pitch step into a0, then the tail.
KIT_ENTRIES(class1c_particle_finish_b);
KIT_BODY(class1c_particle_finish_b) {
  KIT_BEGIN(class1c_particle_finish_b);
  reg(R_A0) = psp_load_u16(field(CLASS1C_PARTICLE_PITCH_STEP));
  KIT_TAIL(class1c_particle_finish);
  KIT_END();
}

// 0x09ca248c class1c_particle_finish: a0 the pitch step. Spins the particle, shows its slot at
// its position, then steps the loop: the next particle at the loop head, or the update's
// return, which restores what the update's entry saved and releases its frame.
KIT_ENTRIES(class1c_particle_finish, inner(0x09ca24e8), inner(0x09ca24ec), inner(0x09ca250c), inner(0x09ca2510));
KIT_BODY(class1c_particle_finish) {
  KIT_BEGIN(class1c_particle_finish);
  psp_store_u16(field(CLASS1C_PARTICLE_PITCH), kit::add(psp_load_u16(field(CLASS1C_PARTICLE_PITCH)), reg(R_A0)));
  psp_store_u16(field(CLASS1C_PARTICLE_YAW),
                kit::add(psp_load_u16(field(CLASS1C_PARTICLE_YAW)), psp_load_u16(field(CLASS1C_PARTICLE_YAW_STEP))));
  psp_store_u16(field(CLASS1C_PARTICLE_ROLL),
                kit::add(psp_load_u16(field(CLASS1C_PARTICLE_ROLL)), psp_load_u16(field(CLASS1C_PARTICLE_ROLL_STEP))));
  if (psp_load_u32(field(CLASS1C_PARTICLE_SLOT)) != 0) {
    for (u32 k = 0; k < 16; k += 4) {
      psp_store_u32(psp_load_u32(field(CLASS1C_PARTICLE_SLOT)) + MANAGED_SLOT_POSITION + k,
                    psp_load_u32(field(CLASS1C_PARTICLE_POSITION + k)));
    }
    psp_store_u32(psp_load_u32(field(CLASS1C_PARTICLE_SLOT)) + MANAGED_SLOT_FLAGS,
                  psp_load_u32(psp_load_u32(field(CLASS1C_PARTICLE_SLOT)) + MANAGED_SLOT_FLAGS) & ~MANAGED_SLOT_HIDDEN);
  }
  KIT_LABEL(0x09ca24e8);  // class1c_particle_next: the loop step
  reg(R_V1) = reg(INDEX);
  KIT_LABEL(0x09ca24ec);  // class1c_particle_next_b: v1 the index
  reg(INDEX) = kit::sext16(kit::add(reg(R_V1), 1));
  reg(PARTICLE) = kit::add(reg(PARTICLE), CLASS1C_PARTICLE_BYTES);
  if (kit::as_signed(reg(INDEX)) < kit::as_signed(reg(COUNT))) KIT_JUMP(LOOP_HEAD);
  KIT_LABEL(0x09ca250c);  // class1c_update_particles_exit
  kit::restore(R_RA, FRAME_RA);
  KIT_LABEL(0x09ca2510);
  for (int n = 0; n < 12; ++n) managed_restore_float(20 + n, FRAME_F20 + 4 * static_cast<u32>(n));
  kit::restore(R_S0, FRAME_S0);
  kit::restore(R_S1, FRAME_S0 + 4);
  kit::restore(R_S2, FRAME_S0 + 8);
  kit::restore(R_S3, FRAME_S0 + 12);
  kit::restore(R_S4, FRAME_S0 + 16);
  kit::restore(R_S5, FRAME_S0 + 20);
  kit::restore(R_S6, FRAME_S0 + 24);
  kit::restore(R_S7, FRAME_S0 + 28);
  kit::restore(R_FP, FRAME_S0 + 32);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
