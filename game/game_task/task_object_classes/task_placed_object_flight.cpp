// TaskPlacedObject's flight, the per-frame movement of the thrown sub-kind: it waits where it
// was made, is launched upward and forward along its yaw, flies under gravity turning its
// heading and pitch to its velocity, leaves a trail, makes its sounds and reports the ground
// through its trigger flag; with the overlay's square root and arc tangent that serve it.
// Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_object_classes/task_object_node_forms.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/task_placed_object.h"

namespace game::game_task {
namespace {

constexpr u32 ROW_BYTE_FLYING = 99;
// The ground effect needs an exact match with frame 22, while the other three are thresholds that
// also hold on later frames.
constexpr u32 GROUND_EFFECT_FRAME = 22, LAUNCH_FRAME = 30, FLYING_FRAME = 40, EXPIRY_FRAME = 240;
constexpr u32 EXPIRED_FRAMES = 9000;
constexpr u32 SPIN_PER_FRAME = 256, FLYING_SPIN = 8192;
constexpr u32 LAUNCH_SOUND = 153, FIRST_SOUND = 36, PERIOD_SOUND = 37, SOUND_PERIOD = 15;
constexpr u32 LAUNCH_LEVEL = 14;
constexpr u32 FLYING_FLAG = 0x100;
constexpr u32 GROUND_EFFECT_VARIANT = 7;
constexpr f32 GROUND_EFFECT_SIZE = std::bit_cast<f32>(0x3F99999Au);  // 1.2
constexpr f32 GROUND_EFFECT_DEPTH = 50.0f;

// 64 bytes: the sound's stack words +0..+11, the ground effect's point +16..+31, the trail's
// yaw +32, s0 the object +48, s1 the frame counter +52, ra +60.
constexpr u32 FRAME = 64, POINT = 16, TRAIL_YAW = 32, S0_SLOT = 48, S1_SLOT = 52, RA_SLOT = 60;

// These two give field offsets, not values: add the object's address or pass the result to load().
// Index 0 is x, 1 is y (up) and 2 is z.
u32 velocity(u32 i) { return TASK_OBJECT_VELOCITY + 4 * i; }
u32 acceleration(u32 i) { return TASK_OBJECT_ACCELERATION + 4 * i; }
f32 load(u32 object, u32 field) { return psp_load_float(object + field); }

// The velocity or acceleration at FIELD turned about the vertical axis by theta.
void turn_about_y(u32 object, u32 field, f32 c, f32 s) {
  // Both components are read before either is stored, since the new z needs the old x. At a
  // quarter turn (c = 0, s = 1) the pair (x, z) = (0, 1) becomes (1, 0). The y component is left
  // alone.
  const f32 x = load(object, field), z = load(object, field + 8);
  psp_store_float(object + field, x * c + z * s);
  psp_store_float(object + field + 8, z * c - x * s);
}

// The sign is turned so that climbing gives a negative pitch, and the mask wraps it into 16 bits:
// -8191 becomes 0xE001.
u32 pitch_units(f32 phi) { return actor_angle::angle_units(-phi) & 0xFFFF; }

}  // namespace

// 0x09b84750 task_placed_object_flight: a0 object. Integrated and held at row byte 99 each
// frame, then by flight state: waiting (launch at frame 30), rising (flying from frame 40) and
// flying, then the sound step; any other state returns at once.
constexpr kit::frame_layout FRAME_OF_TASK_PLACED_OBJECT_FLIGHT{
    FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_ENTRIES(task_placed_object_flight);
KIT_BODY(task_placed_object_flight) {
  KIT_BEGIN(task_placed_object_flight);
  KIT_FRAME_OPEN(FRAME_OF_TASK_PLACED_OBJECT_FLIGHT);
  // The calls below reuse a0 for their own arguments, so the object lives in s0 for the whole
  // routine.
  reg(R_S0) = reg(R_A0);
  // Integration comes before the state step, so any velocity or acceleration set further down
  // first acts in the next frame's integration.
  KIT_CALL_NOADDR(1, task_object_integrate);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, ROW_BYTE_FLYING);
  // The counter is signed: 0xFFFE counts as -2 and so lies before every threshold. It is read
  // once, and later steps keep using s1 even if the stored counter changes.
  reg(R_S1) = kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER));
  if (psp_load_u8(reg(R_S0) + TASK_PLACED_OBJECT_FLIGHT_STATE) == 0) {
    if (kit::slt(reg(R_S1), LAUNCH_FRAME)) {
      if (reg(R_S1) == GROUND_EFFECT_FRAME && task_object_in_current_area(reg(R_S0))) {
        // The effect's point is built on the stack so that the object's own position stays
        // unchanged. A height of 20 gives an effect at -30.
        const u32 p = reg(R_SP) + POINT, o = reg(R_S0) + TASK_OBJECT_POSITION;
        psp_store_float(p, psp_load_float(o));
        psp_store_float(p + VEC4_Y, psp_load_float(o + VEC4_Y) - GROUND_EFFECT_DEPTH);
        psp_store_float(p + VEC4_Z, psp_load_float(o + VEC4_Z));
        psp_store_float(p + VEC4_W, 0.0f);
        reg(R_A0) = p;
        reg(R_A1) = GROUND_EFFECT_VARIANT;
        guest_regs.f[12] = GROUND_EFFECT_SIZE;
        KIT_CALL_NOADDR(2, game_sub::spawn_class0d_at_position_b);
      }
    } else {
      psp_store_u8(reg(R_S0) + TASK_PLACED_OBJECT_FLIGHT_STATE, 1);
      psp_store_u32(reg(R_S0) + TASK_OBJECT_WORD_56, 0);
      // The x parts are not set here, so whatever they hold after the integration is turned along
      // with the rest. Forward velocity starts at 0, which leaves the forward motion to the
      // acceleration of 1.
      psp_store_float(reg(R_S0) + velocity(1), 50.0f);
      psp_store_float(reg(R_S0) + velocity(2), 0.0f);
      psp_store_float(reg(R_S0) + acceleration(1), -1.5f);
      psp_store_float(reg(R_S0) + acceleration(2), 1.0f);
      {
        // The values above are in the object's own frame, with z forward. They must be stored
        // before this turn, which changes them to world directions by the yaw.
        const f32 theta = node_forms::turn_radians(psp_load_u32(reg(R_S0) + TASK_OBJECT_ANGLE_Y));
        const f32 c = vec::vcos(theta), s = vec::vsin(theta);
        turn_about_y(reg(R_S0), TASK_OBJECT_VELOCITY, c, s);
        turn_about_y(reg(R_S0), TASK_OBJECT_ACCELERATION, c, s);
      }
      if (task_object_in_current_area(reg(R_S0))) TASK_NODE_TAGGED_SOUND_AT(3, reg(R_S0), LAUNCH_SOUND, LAUNCH_LEVEL);
    }
    // Runs while waiting and on the launch frame too. The step grows with the counter, so the spin
    // speeds up: frame 22 adds 5632 and frame 30 adds 7680. The sum wraps at 32 bits.
    psp_store_u32(reg(R_S0) + TASK_PLACED_OBJECT_SPIN,
                  kit::add(psp_load_u32(reg(R_S0) + TASK_PLACED_OBJECT_SPIN), kit::mul(reg(R_S1), SPIN_PER_FRAME)));
  } else if (psp_load_u8(reg(R_S0) + TASK_PLACED_OBJECT_FLIGHT_STATE) == 1 || psp_load_u8(reg(R_S0) + TASK_PLACED_OBJECT_FLIGHT_STATE) == 2) {
    // Rising differs from flying just by this switch at frame 40. The rest of the branch serves
    // both states, so the switching frame already flies in full.
    if (psp_load_u8(reg(R_S0) + TASK_PLACED_OBJECT_FLIGHT_STATE) == 1 && !kit::slt(reg(R_S1), FLYING_FRAME)) {
      psp_store_u8(reg(R_S0) + TASK_PLACED_OBJECT_FLIGHT_STATE, 2);
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 1);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = FLYING_FLAG;
      KIT_CALL_NOADDR(4, task_object_clear_flags192);
    }
    if (task_object_in_current_area(reg(R_S0))) {
      reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
      reg(R_A1) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(5, game_sub::collision_probe_a);
      // The comparison is strict, so a ground height equal to the object's does not set the
      // trigger. The flag is set here but not cleared by this routine.
      if (guest_regs.f[0] > psp_load_float(reg(R_S0) + TASK_OBJECT_POSITION + 4)) psp_store_u8(reg(R_S0) + TASK_PLACED_OBJECT_TRIGGER, 1);
    }
    if (!kit::slt(reg(R_S1), EXPIRY_FRAME)) {
      // s1 still holds the old count, so the trail and sound steps of this frame go by 240 and not
      // by 9000.
      psp_store_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, EXPIRED_FRAMES);
      psp_store_u8(reg(R_S0) + TASK_PLACED_OBJECT_EXPIRED, 1);
    }
    // The x velocity goes in as the first argument and z as the second, so heading 0 points along
    // +z, the same forward direction the launch uses.
    guest_regs.f[12] = (load(reg(R_S0), velocity(0))); guest_regs.f[13] = (load(reg(R_S0), velocity(2))); KIT_CALL_NOADDR(6, task_atan2f);
    // Stores the low halfword and leaves the upper half of the yaw word as it was. The pitch below
    // is different: its second store writes the full word.
    psp_store_u16(reg(R_S0) + TASK_OBJECT_ANGLE_Y, actor_angle::angle_units(guest_regs.f[0]) & 0xFFFF);
    guest_regs.f[12] = load(reg(R_S0), velocity(0)) * load(reg(R_S0), velocity(0)) +
                       load(reg(R_S0), velocity(2)) * load(reg(R_S0), velocity(2));
    KIT_CALL_NOADDR(7, task_sqrtf);
    // The pitch is measured against the horizontal speed, which is not negative, so it stays
    // within a quarter turn up or down.
    guest_regs.f[12] = (load(reg(R_S0), velocity(1))); guest_regs.f[13] = (guest_regs.f[0]); KIT_CALL_NOADDR(8, task_atan2f);
    psp_store_u16(reg(R_S0) + TASK_OBJECT_ANGLE_X, pitch_units(guest_regs.f[0]));
    // Adds a quarter turn to the pitch just stored. For velocity (0, -5, 10) the pitch is 4836
    // units, and 4836 + 16384 = 21220 is kept.
    psp_store_u32(reg(R_S0) + TASK_OBJECT_ANGLE_X, kit::add(psp_load_u16(reg(R_S0) + TASK_OBJECT_ANGLE_X), 0x4000) & 0xFFFF);
    psp_store_u32(reg(R_S0) + TASK_PLACED_OBJECT_SPIN, kit::add(psp_load_u32(reg(R_S0) + TASK_PLACED_OBJECT_SPIN), FLYING_SPIN));
    // Gravity doubles from -1.5 to -3 once the object is falling. At a vertical velocity of
    // exactly 0 the acceleration stays as it is.
    if (load(reg(R_S0), velocity(1)) < 0.0f) psp_store_float(reg(R_S0) + acceleration(1), -3.0f);
    if (task_object_in_current_area(reg(R_S0)) && (reg(R_S1) & 1) != 0) {
      guest_regs.f[12] = (load(reg(R_S0), velocity(0))); guest_regs.f[13] = (load(reg(R_S0), velocity(2))); KIT_CALL_NOADDR(9, task_atan2f);
      // The yaw waits in the stack frame because the next two calls return their results in f0.
      psp_store_u32(reg(R_SP) + TRAIL_YAW, actor_angle::angle_units(guest_regs.f[0]) & 0xFFFF);
      guest_regs.f[12] = load(reg(R_S0), velocity(2)) * load(reg(R_S0), velocity(2)) +
                         load(reg(R_S0), velocity(0)) * load(reg(R_S0), velocity(0));
      KIT_CALL_NOADDR(10, task_sqrtf);
      guest_regs.f[12] = (load(reg(R_S0), velocity(1))); guest_regs.f[13] = (guest_regs.f[0]); KIT_CALL_NOADDR(11, task_atan2f);
      // The trail takes the travel pitch plus a half turn, not the quarter turn stored in the
      // object: 4836 gives 37604.
      reg(R_A0) = kit::add(pitch_units(guest_regs.f[0]), 0x8000) & 0xFFFF;
      reg(R_A1) = psp_load_u32(reg(R_SP) + TRAIL_YAW);
      reg(R_A2) = 2;
      reg(R_A3) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
      guest_regs.f[12] = 2.0f;
      KIT_CALL_NOADDR(12, game_sub::spawn_class02_at_position_angled);
    }
  } else {
    // Leaves before the sound step, so another state gets the integration and the row byte but
    // makes no sound.
    KIT_FRAME_RETURN();
  }
  {
    if (task_object_in_current_area(reg(R_S0))) {
      if (reg(R_S1) == 1) TASK_NODE_TAGGED_SOUND_AT(13, reg(R_S0), FIRST_SOUND, 1);
      // The division is done for its remainder, which lands in hi. Zero is a multiple of 15 too,
      // hence the separate test for a non-zero frame. Negative multiples such as -15 pass.
      kit::div(reg(R_S1), SOUND_PERIOD);
      if (reg(R_S1) != 0 && guest_regs.hi == 0) {
        TASK_NODE_TAGGED_SOUND_AT(14, reg(R_S0), PERIOD_SOUND, 1);
      } else if (reg(R_S1) != 0 && !kit::slt(reg(R_S1), 2)) {
        reg(R_A0) = reg(R_S0);
        // The tag call takes the object in a0, so it must come before a0 is loaded with the sound
        // manager. Its result goes to a3.
        KIT_CALL_NOADDR(15, task_object_sound_tag);
        reg(R_A3) = reg(R_V0);
        reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
        reg(R_A1) = 1;
        reg(R_A2) = 0;
        reg(R_T0) = 0;
        reg(R_T1) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
        reg(R_T2) = 1;
        reg(R_T3) = 0;
        psp_store_u32(reg(R_SP), 0);
        KIT_CALL_NOADDR(16, eboot::sound_effect_request_at_b);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b84d20 task_sqrtf: f12 x; f0 = the VFPU square root of x.
TASK_NODE_VFPU_SQRT(task_sqrtf)

// 0x09b84d48 task_atan2f: f12 y, f13 x; f0 = atan2(y, x) in radians on the VFPU.
TASK_NODE_VFPU_ATAN2(task_atan2f)

}  // namespace game::game_task
