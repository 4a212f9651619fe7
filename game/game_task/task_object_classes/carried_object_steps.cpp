// CarriedTaskObject's per-frame behaviour: the state handler, which runs the phase machine of its
// kind and then publishes the position into its TaskSlot, and the two machines: the held kinds
// (0 and 1) grow, are held, pulse and finish in place; the thrown kinds (2 and 3) grow, are held
// until let go, fly along the owner's facing under gravity and land below the floor. No Part
// gives these routines' guest frames: the held step opens 32 bytes (the sound request's stack
// words at +0, s0 the object +16, s1 the owner +20, ra +28), the thrown step 112 (its angle
// words +0, radians +16, turn matrix +32, s0 +96, s1 +100, ra +108), the handler 16 (s0 +0, ra
// +12). Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_object_classes/carried_placed_forms.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/carried_task_object.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 KIND_LARGE = 1;  // the held kind that grows to 3.0
constexpr u32 KIND_SLOW_THROW = 2;
constexpr u32 KIND_FIRST_THROWN = 2, KIND_LAST_THROWN = 3;
constexpr f32 ONE_THIRTIETH = std::bit_cast<f32>(0x3D088889u);  // about 0.0333333
constexpr u32 PHASE_GROWING = 0, PHASE_HOLDING = 1, PHASE_ACTIVE = 2;
constexpr u32 HOLD_LENGTH = 60, ACTIVE_END = 340, FLIGHT_CALLS = 120;
constexpr u32 PULSE_BASE = 320, PULSE_MARGIN = 3, PULSE_CALLS = 2;
constexpr u32 SOUND_COUNTDOWN = 15;
constexpr u32 SOUND_ACTIVE = 36, SOUND_PERIODIC = 37;
constexpr u32 FINISH_LARGE = 56, FINISH_OTHER = 55;
constexpr u32 SPARK_WORD = 0xC000, SPARK_KIND = 2;

constexpr u32 HELD_FRAME = 32;
constexpr u32 HELD_S0 = 16, HELD_S1 = 20, HELD_RA = 28;
constexpr u32 THROWN_FRAME = 112;
constexpr u32 THROWN_ANGLES = 0, THROWN_RADIANS = 16, THROWN_TURN = 32;
constexpr u32 THROWN_S0 = 96, THROWN_S1 = 100, THROWN_RA = 108;

s32 counter(u32 object) { return kit::as_signed(kit::sext16(psp_load_u16(object + CARRIED_TASK_OBJECT_PHASE_COUNTER))); }

void set_counter(u32 object, u32 value) { psp_store_u16(object + CARRIED_TASK_OBJECT_PHASE_COUNTER, value & 0xFFFF); }

}  // namespace

// What the object in s0 leaves where it ends, in the current area: a class-0x0e object and a
// spawn_task_object_13 object with CODE, both at its position.
#define CARRIED_LEAVE(N, CODE)                                                                \
  do {                                                                                        \
    if (task_object_in_current_area(reg(R_S0))) {                                             \
      reg(R_A0) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);                                  \
      reg(R_A1) = 0;                                                                          \
      guest_regs.f[12] = 1.0f;                                                                \
      KIT_CALL_NOADDR(N##1, game_sub::spawn_class0e_at_position);                             \
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                                      \
      reg(R_A1) = reg(R_S1);                                                                  \
      reg(R_A2) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);                                  \
      reg(R_A3) = (CODE);                                                                     \
      reg(R_T0) = psp_load_u16(reg(R_S0) + TASK_OBJECT_AREA_ID);                              \
      reg(R_T1) = psp_load_u8(reg(R_S0) + CARRIED_TASK_OBJECT_HAND_ON);                       \
      KIT_CALL_NOADDR(N##2, spawn_task_object_13);                                            \
    }                                                                                         \
  } while (0)

// 0x09b9e4a0 carried_object_step: a0 object. The phase machine of its kind, then the position
// into its TaskSlot and the slot's queued mark cleared.
constexpr kit::frame_layout CARRIED_OBJECT_STEP_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(carried_object_step);
KIT_BODY(carried_object_step) {
  KIT_BEGIN(carried_object_step);
  KIT_FRAME_OPEN(CARRIED_OBJECT_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 kind = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
    reg(R_A0) = reg(R_S0);
    if (kind == KIND_FIRST_THROWN || kind == KIND_LAST_THROWN) {
      KIT_CALL_NOADDR(1, carried_object_step_thrown);
    } else {
      KIT_CALL_NOADDR(2, carried_object_step_held);
    }
  }
  {
    const u32 slot = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
    if (slot != 0) {
      task_object_copy_words(slot + TASK_SLOT_POSITION, reg(R_S0) + TASK_OBJECT_POSITION, 4);
      psp_store_u32(slot + TASK_SLOT_FLAGS, psp_load_u32(slot + TASK_SLOT_FLAGS) & ~TASK_SLOT_QUEUED);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9db60 carried_object_step_held: a0 object of kind 0 or 1. Growing (30 calls), holding (60),
// active with its effects, sound and pulse up to counter 340, then it finishes in place; let go
// while growing it ends with nothing made, let go later it finishes at once.
constexpr kit::frame_layout CARRIED_OBJECT_STEP_HELD_FRAME{
    HELD_FRAME, {{R_S0, HELD_S0}, {R_S1, HELD_S1}, {R_RA, HELD_RA}}};
KIT_ENTRIES(carried_object_step_held);
KIT_BODY(carried_object_step_held) {
  KIT_BEGIN(carried_object_step_held);
  KIT_FRAME_OPEN(CARRIED_OBJECT_STEP_HELD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
  {
    const u32 phase = psp_load_u8(reg(R_S0) + CARRIED_TASK_OBJECT_PHASE);
    const bool large = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == KIND_LARGE;
    if (phase == PHASE_GROWING) {
      psp_store_float(reg(R_S0) + CARRIED_TASK_OBJECT_SCALE,
                      psp_load_float(reg(R_S0) + CARRIED_TASK_OBJECT_SCALE) + (large ? 0.1f : ONE_THIRTIETH));
      set_counter(reg(R_S0), kit::sub(psp_load_u16(reg(R_S0) + CARRIED_TASK_OBJECT_PHASE_COUNTER), 1));
      if (counter(reg(R_S0)) <= 0) {
        psp_store_u8(reg(R_S0) + CARRIED_TASK_OBJECT_PHASE, PHASE_HOLDING);
        psp_store_float(reg(R_S0) + CARRIED_TASK_OBJECT_SCALE, large ? 3.0f : 1.0f);
      }
      KIT_CALL_NOADDR_WITH(1, actor_carry_check, reg(R_S1));
      if (reg(R_V0) == 1) {
        KIT_CALL_NOADDR_WITH(2, carried_object_place, reg(R_S0), reg(R_S1));
      } else {
        TASK_OBJECT_STATE_IF_SET(3, HELD_LET_GO_GROWING);
      }
      goto done;
    }
    if (phase > PHASE_ACTIVE) {
      KIT_CALL_NOADDR_WITH(4, carried_object_place, reg(R_S0), reg(R_S1));
      goto done;
    }
    if (phase == PHASE_HOLDING && counter(reg(R_S0)) >= kit::as_signed(HOLD_LENGTH)) {
      psp_store_u8(reg(R_S0) + CARRIED_TASK_OBJECT_PHASE, PHASE_ACTIVE);
      psp_store_u8(reg(R_S0) + CARRIED_TASK_OBJECT_SOUND_COUNTDOWN, SOUND_COUNTDOWN);
      if (task_object_in_current_area(reg(R_S0))) {
        CARRIED_PLACED_SOUND(5, SOUND_ACTIVE, psp_load_u8(reg(R_S0) + TASK_OBJECT_CLASS_CODE));
      }
    }
  }
  set_counter(reg(R_S0), kit::add(psp_load_u16(reg(R_S0) + CARRIED_TASK_OBJECT_PHASE_COUNTER), 1));
  if (counter(reg(R_S0)) >= kit::as_signed(ACTIVE_END)) goto finish;
  KIT_CALL_NOADDR_WITH(6, actor_carry_check, reg(R_S1));
  if (reg(R_V0) != 1) goto finish;
  {
    const u32 n = psp_load_u16(reg(R_S0) + CARRIED_TASK_OBJECT_PHASE_COUNTER);
    const u32 rest = kit::sub(PULSE_BASE, kit::sext16(n));  // 320 - counter
    if (psp_load_u8(reg(R_S0) + CARRIED_TASK_OBJECT_PULSE_COUNTDOWN) == 0) {
      const f32 reference = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + CARRIED_TASK_OBJECT_PULSE_REFERENCE))));
      if (0.8f * reference > static_cast<f32>(kit::as_signed(rest)) && kit::as_signed(rest) >= kit::as_signed(PULSE_MARGIN)) {
        psp_store_u8(reg(R_S0) + CARRIED_TASK_OBJECT_PULSE_COUNTDOWN, PULSE_CALLS);
      }
    } else {
      const u32 left = kit::sub(psp_load_u8(reg(R_S0) + CARRIED_TASK_OBJECT_PULSE_COUNTDOWN), 1) & 0xFF;
      psp_store_u8(reg(R_S0) + CARRIED_TASK_OBJECT_PULSE_COUNTDOWN, left);
      if (left == 0) psp_store_u16(reg(R_S0) + CARRIED_TASK_OBJECT_PULSE_REFERENCE, rest & 0xFFFF);
    }
  }
  if (!task_object_in_current_area(reg(R_S0)) || counter(reg(R_S0)) < kit::as_signed(HOLD_LENGTH)) {
    KIT_CALL_NOADDR_WITH(7, carried_object_place, reg(R_S0), reg(R_S1));
    goto done;
  }
  if ((psp_load_u16(reg(R_S0) + CARRIED_TASK_OBJECT_PHASE_COUNTER) & 1) != 0) {
    reg(R_A0) = SPARK_WORD;
    reg(R_A1) = 0;
    reg(R_A2) = SPARK_KIND;
    reg(R_A3) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(8, game_sub::spawn_class02_at_position_random);
  }
  {
    const u32 left = kit::sub(psp_load_u8(reg(R_S0) + CARRIED_TASK_OBJECT_SOUND_COUNTDOWN), 1) & 0xFF;
    psp_store_u8(reg(R_S0) + CARRIED_TASK_OBJECT_SOUND_COUNTDOWN, left);
    if (left == 0) {
      psp_store_u8(reg(R_S0) + CARRIED_TASK_OBJECT_SOUND_COUNTDOWN, SOUND_COUNTDOWN);
      CARRIED_PLACED_SOUND(9, SOUND_PERIODIC, psp_load_u8(reg(R_S0) + TASK_OBJECT_CLASS_CODE));
    }
  }
  KIT_CALL_NOADDR_WITH(10, carried_object_place, reg(R_S0), reg(R_S1));
  goto done;

finish:
  CARRIED_LEAVE(11, psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == KIND_LARGE ? FINISH_LARGE : FINISH_OTHER);
  TASK_OBJECT_STATE_IF_SET(12, HELD_FINISHED);

done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9df68 carried_object_step_thrown: a0 object of kind 2 or 3. Growing (30 calls), held until
// let go (interrupted: its own ending), then a flight of at most 120 calls along the owner's
// facing under gravity, landing once below the floor.
constexpr kit::frame_layout CARRIED_OBJECT_STEP_THROWN_FRAME{
    THROWN_FRAME, {{R_S0, THROWN_S0}, {R_S1, THROWN_S1}, {R_RA, THROWN_RA}}};
KIT_ENTRIES(carried_object_step_thrown);
KIT_BODY(carried_object_step_thrown) {
  KIT_BEGIN(carried_object_step_thrown);
  KIT_FRAME_OPEN(CARRIED_OBJECT_STEP_THROWN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
  {
    const u32 phase = psp_load_u8(reg(R_S0) + CARRIED_TASK_OBJECT_PHASE);
    if (phase == PHASE_GROWING) {
      psp_store_float(reg(R_S0) + CARRIED_TASK_OBJECT_SCALE, psp_load_float(reg(R_S0) + CARRIED_TASK_OBJECT_SCALE) + ONE_THIRTIETH);
      set_counter(reg(R_S0), kit::sub(psp_load_u16(reg(R_S0) + CARRIED_TASK_OBJECT_PHASE_COUNTER), 1));
      if (counter(reg(R_S0)) <= 0) {
        psp_store_u8(reg(R_S0) + CARRIED_TASK_OBJECT_PHASE, PHASE_HOLDING);
        psp_store_float(reg(R_S0) + CARRIED_TASK_OBJECT_SCALE, 1.0f);
      }
      KIT_CALL_NOADDR_WITH(1, actor_carry_check, reg(R_S1));
      if (reg(R_V0) == 1) {
        KIT_CALL_NOADDR_WITH(2, carried_object_place, reg(R_S0), reg(R_S1));
      } else {
        TASK_OBJECT_STATE_IF_SET(3, THROWN_LET_GO_GROWING);
      }
      goto done;
    }
    if (phase == PHASE_HOLDING) {
      KIT_CALL_NOADDR_WITH(4, actor_carry_check, reg(R_S1));
      if (reg(R_V0) == 1) {
        KIT_CALL_NOADDR_WITH(5, carried_object_place, reg(R_S0), reg(R_S1));
      } else if (reg(R_V0) == 0) {
        const bool slow = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == KIND_SLOW_THROW;
        psp_store_u8(reg(R_S0) + CARRIED_TASK_OBJECT_PHASE, PHASE_ACTIVE);
        psp_store_float(reg(R_S0) + CARRIED_TASK_OBJECT_AHEAD_SPEED, slow ? 10.0f : 15.0f);
        psp_store_float(reg(R_S0) + CARRIED_TASK_OBJECT_RISE_SPEED, slow ? 20.0f : 25.0f);
        psp_store_float(reg(R_S0) + CARRIED_TASK_OBJECT_RISE_ACCELERATION, -1.0f);
        set_counter(reg(R_S0), FLIGHT_CALLS);
        KIT_CALL_NOADDR_WITH(6, carried_object_place, reg(R_S0), reg(R_S1));
      } else {
        TASK_OBJECT_STATE_IF_SET(7, THROWN_INTERRUPTED);
      }
      goto done;
    }
    if (phase != PHASE_ACTIVE) goto done;
  }
  // The flight: the owner's yaw as radians, a turn about the vertical by it.
  psp_store_u32(kit::add(reg(R_SP), THROWN_ANGLES), 0);
  psp_store_u32(kit::add(reg(R_SP), THROWN_ANGLES + 4), psp_load_u32(reg(R_S0) + TASK_OBJECT_ANGLE_Y));
  psp_store_u32(kit::add(reg(R_SP), THROWN_ANGLES + 8), 0);
  reg(R_A0) = kit::add(reg(R_SP), THROWN_RADIANS);
  reg(R_A1) = kit::add(reg(R_SP), THROWN_ANGLES);
  KIT_CALL_NOADDR(8, angles16_to_radians);
  reg(R_A0) = kit::add(reg(R_SP), THROWN_TURN);
  KIT_CALL_NOADDR(9, psp_func_09B9E338);
  reg(R_A0) = kit::add(reg(R_SP), THROWN_TURN);
  reg(R_A1) = reg(R_A0);
  guest_regs.f[12] = psp_load_float(kit::add(reg(R_SP), THROWN_RADIANS + 4));
  KIT_CALL_NOADDR(10, matrix_rotate_y);
  reg(R_A0) = kit::add(reg(R_SP), THROWN_TURN);
  reg(R_A1) = reg(R_A0);
  guest_regs.f[12] = psp_load_float(kit::add(reg(R_SP), THROWN_RADIANS));
  KIT_CALL_NOADDR(11, matrix_rotate_x);
  reg(R_A0) = kit::add(reg(R_SP), THROWN_TURN);
  reg(R_A1) = reg(R_A0);
  guest_regs.f[12] = psp_load_float(kit::add(reg(R_SP), THROWN_RADIANS + 8));
  KIT_CALL_NOADDR(12, matrix_rotate_z);
  {
    // The local step (0, 0, speed) through the turn's rows: speed x row 2.
    const u32 row2 = kit::add(reg(R_SP), THROWN_TURN + 32);
    const f32 speed = psp_load_float(reg(R_S0) + CARRIED_TASK_OBJECT_AHEAD_SPEED);
    const u32 p = reg(R_S0) + TASK_OBJECT_POSITION;
    psp_store_float(p, psp_load_float(p) + speed * psp_load_float(row2));
    psp_store_float(p + VEC4_Z, psp_load_float(p + VEC4_Z) + speed * psp_load_float(row2 + VEC4_Z));
    psp_store_float(p + VEC4_Y, psp_load_float(p + VEC4_Y) + psp_load_float(reg(R_S0) + CARRIED_TASK_OBJECT_RISE_SPEED));
    psp_store_float(reg(R_S0) + CARRIED_TASK_OBJECT_RISE_SPEED, psp_load_float(reg(R_S0) + CARRIED_TASK_OBJECT_RISE_SPEED) +
                                                         psp_load_float(reg(R_S0) + CARRIED_TASK_OBJECT_RISE_ACCELERATION));
  }
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
  KIT_CALL_NOADDR(13, game_sub::collision_floor_height_below);
  set_counter(reg(R_S0), kit::sub(psp_load_u16(reg(R_S0) + CARRIED_TASK_OBJECT_PHASE_COUNTER), 1));
  if (counter(reg(R_S0)) > 0 && !(psp_load_float(reg(R_S0) + TASK_OBJECT_POSITION + 4) < guest_regs.f[0])) goto done;
  CARRIED_LEAVE(14, FINISH_OTHER);
  TASK_OBJECT_STATE_IF_SET(15, THROWN_LANDED);

done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
