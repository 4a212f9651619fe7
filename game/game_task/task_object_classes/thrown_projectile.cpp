// ThrownProjectile (class code 28): the object a player character throws from its joint 18. It
// flies out on a curving path along the owner's facing, then homes back to the owner or drops to
// the ground, spinning with a sound per turn; a recall calls it back. Drawn as mesh group 152 of
// the common model through its TaskSlot. Game thread only (the angles use the guest VFPU
// register S000).
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_object_classes/projectile_forms.h"
#include "game/game_task/task_object_classes/task_object_node_forms.h"
#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/vec4.h"
#include "game_records/eboot/matrix4.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_task/thrown_projectile.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {


constexpr u32 RELEASE_JOINT = 18;
constexpr u32 OUTBOUND = 0, HOMING = 1, RECALLED = 2, DROPPING = 3;
constexpr u32 SPIN_STEP = 0x3000;
constexpr u32 SPIN_SOUND_ID = 136;
constexpr u32 THROWN_PART = 152;
constexpr f32 ARRIVED_DISTANCE = 80.0f;
constexpr f32 TARGET_DROP = 30.0f;

u32 variant(u32 o) { return psp_load_u8(o + TASK_OBJECT_KIND); }
f32 fl(u32 at) { return psp_load_float(at); }
void set_fl(u32 at, f32 v) { psp_store_float(at, v); }

// The 16-bit heading of a horizontal direction: atan2(-dz, dx) in 65,536ths of a turn.
u32 heading16(f32 dx, f32 dz) { return projectile::angle16(actor_angle::atan2(-dz, dx)); }

// The four words at V turned about the vertical by the angle word A (x' = x cos + z sin, z' =
// -x sin + z cos).
void turn_vertical(u32 v, u32 a) { projectile::rotate_y(v, projectile::radians(a)); }

f32 length3(f32 x, f32 y, f32 z) { return vec::vsqrt(x * x + y * y + z * z); }

// The owner's position into the tracked one while it is followed and in the object's area; an
// owner in another area ends the following.
void follow_owner(u32 o) {
  if (psp_load_u8(o + THROWN_PROJECTILE_FOLLOW_OWNER) != 1) return;
  const u32 owner = psp_load_u32(o + TASK_OBJECT_OWNER);
  if (psp_load_u16(owner + GAME_ACTOR_AREA) == psp_load_u16(o + TASK_OBJECT_AREA_ID)) {
    task_object_copy_words(o + THROWN_PROJECTILE_TRACKED_OWNER, owner + GAME_ACTOR_POSITION, 4);
  } else {
    psp_store_u8(o + THROWN_PROJECTILE_FOLLOW_OWNER, 0);
  }
}

// The target's height: the tracked owner raised by the release height, less 30.
f32 target_y(u32 o) {
  return fl(o + THROWN_PROJECTILE_TRACKED_OWNER + 4) + fl(o + THROWN_PROJECTILE_RELEASE_HEIGHT) - TARGET_DROP;
}

// The way to the target: its length d over x, y, z into *d, and the horizontal direction (y 0,
// normalised over the four words with the target's w) into dx, dz.
void toward_target(u32 o, f32* d, f32* dx, f32* dz) {
  const u32 t = o + THROWN_PROJECTILE_TRACKED_OWNER;
  const f32 x = fl(t) - fl(o + TASK_OBJECT_POSITION);
  const f32 y = target_y(o) - fl(o + TASK_OBJECT_POSITION + 4);
  const f32 z = fl(t + VEC4_Z) - fl(o + TASK_OBJECT_POSITION + 8);
  const f32 w = fl(t + VEC4_W);
  *d = length3(x, y, z);
  const f32 n = vec::vsqrt(x * x + z * z + w * w);
  *dx = n == 0.0f ? 0.0f : x / n;
  *dz = n == 0.0f ? 0.0f : z / n;
}

// The drop's speed factor, turn steps by variant (variant 1's factor from the ground probe).
struct DropStep {
  f32 m;
  u32 p, q;
};
DropStep drop_step(u32 v, f32 y, f32 ground) {
  if (v == 1) return {y > ground + 10.0f ? 1.02f : 0.98f, 0u - 1535u, 0};  // p read as a signed word
  if (v == 2) return {1.025f, 336, 336};
  return {1.04f, 592, 512};
}

}  // namespace

// The handler record RECORD into the object in s0 when it is set (call N).
#define THROWN_STATE(N, RECORD) TASK_OBJECT_STATE_IF_SET(N, RECORD)

// 0x09b902d0 thrown_projectile_construct: a0 object; table 0x089BD7F8. v0 = a0.
TASK_OBJECT_CONSTRUCT(thrown_projectile_construct, THROWN_TABLE)

// 0x09b90308 thrown_projectile_destruct: a0 object or 0, a1 flag. The class's table, the slot
// given back (the word kept), the base destructor, the delete for a positive flag. v0 = a0.
TASK_NODE_OBJECT_DESTRUCT(thrown_projectile_destruct, THROWN_TABLE)

// 0x09b90380 thrown_projectile_init: a0 object, a1 owner, a2 variant, a3 throw kind. The owner's
// fields, the release at joint 18, the outbound local velocity of the variant, the counters and
// the tracked owner; linked. 32 bytes: the joint's position at +16, s0 object +0, s1 owner +4, s2
// variant +8, s3 throw kind +12, ra +28.
constexpr kit::frame_layout FRAME_OF_THROWN_PROJECTILE_INIT{
    32, {{R_RA, 28}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(thrown_projectile_init);
KIT_BODY(thrown_projectile_init) {
  KIT_BEGIN(thrown_projectile_init);
  KIT_FRAME_OPEN(FRAME_OF_THROWN_PROJECTILE_INIT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2) & 0xFF;
  reg(R_S3) = reg(R_A3) & 0xFF;
  {
    const u32 o = reg(R_S0), owner = reg(R_S1);
    psp_store_u8(o + TASK_OBJECT_CLASS_CODE, THROWN_PROJECTILE_CODE);
    psp_store_u8(o + TASK_OBJECT_KIND, reg(R_S2));
    psp_store_u8(o + TASK_OBJECT_OWNER_INDEX, psp_load_u16(owner + GAME_ACTOR_TASK_SLOT) & 0xFF);
    psp_store_u8(o + TASK_OBJECT_OWNER_STATE, 0);
    psp_store_u16(o + TASK_OBJECT_FRAME_COUNTER, 0);
    psp_store_u32(o + TASK_OBJECT_OWNER, owner);
    psp_store_u16(o + TASK_OBJECT_AREA_ID, psp_load_u16(owner + GAME_ACTOR_AREA));
    psp_store_u32(o + TASK_OBJECT_ANGLE_Y, 0);
    psp_store_u32(o + TASK_OBJECT_ANGLE_Z, 0xF000);
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::add(reg(R_SP), 16);
  reg(R_A2) = RELEASE_JOINT;
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  {
    const u32 o = reg(R_S0), owner = reg(R_S1), j = kit::add(reg(R_SP), 16);
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_u32(o + TASK_OBJECT_POSITION + i, psp_load_u32(j + i));
      set_fl(o + TASK_OBJECT_VELOCITY + i, 0.0f);
    }
    psp_store_u16(o + THROWN_PROJECTILE_THROW_HEADING, psp_load_u32(owner + GAME_ACTOR_YAW));
    set_fl(o + THROWN_PROJECTILE_RELEASE_HEIGHT, fl(j + VEC4_Y) - fl(owner + GAME_ACTOR_POSITION_Y));
    psp_store_u8(o + THROWN_PROJECTILE_HOMING_FRAMES, 22);
    set_fl(o + THROWN_PROJECTILE_LOCAL_VELOCITY, 0.0f);
    set_fl(o + THROWN_PROJECTILE_LOCAL_VELOCITY + 4, reg(R_S2) == 2 ? 20.0f : reg(R_S2) == 1 ? -12.0f : 0.0f);
    set_fl(o + THROWN_PROJECTILE_LOCAL_VELOCITY + 8, 50.0f);
    psp_store_u8(o + THROWN_PROJECTILE_RECALL_REQUEST, 0);
    psp_store_u16(o + THROWN_PROJECTILE_RECALL_STEP, 0);
    psp_store_u8(o + THROWN_PROJECTILE_SPIN_SOUND, 0);
    psp_store_u8(o + THROWN_PROJECTILE_THROW_KIND, reg(R_S3));
    psp_store_u8(o + THROWN_PROJECTILE_LANDED, 0);
    psp_store_u8(o + THROWN_PROJECTILE_REST_COUNTDOWN, 15);
    task_object_copy_words(o + THROWN_PROJECTILE_TRACKED_OWNER, owner + GAME_ACTOR_POSITION, 4);
    psp_store_u8(o + THROWN_PROJECTILE_FOLLOW_OWNER, 1);
    task_object_link_last(o);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b904f8 thrown_projectile_draw: a0 object, a1 slot. In the current area, mesh group 152 of
// the common model at the slot's point, white and opaque, turned by its spin (Y) and tilt (Z),
// pitched along its velocity (X) and headed along its last move (Y). 112 bytes: the matrix at +16,
// s0 object +96, s1 slot +100, ra +108.
constexpr kit::frame_layout FRAME_OF_THROWN_PROJECTILE_DRAW{112, {{R_RA, 108}, {R_S1, 100}, {R_S0, 96}}};
KIT_ENTRIES(thrown_projectile_draw);
KIT_BODY(thrown_projectile_draw) {
  KIT_BEGIN(thrown_projectile_draw);
  KIT_FRAME_OPEN(FRAME_OF_THROWN_PROJECTILE_DRAW);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (psp_load_u16(reg(R_S0) + TASK_OBJECT_AREA_ID) !=
      psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID)) {
    goto done;
  }
  if (psp_load_u8(reg(R_S0) + THROWN_PROJECTILE_LANDED) == 1) psp_store_u32(reg(R_S0) + TASK_OBJECT_ANGLE_Z, 0);
  freg(0) = 0.0f;  // no horizontal speed: no pitch
  {
    const f32 vx = fl(reg(R_S0) + TASK_OBJECT_VELOCITY), vz = fl(reg(R_S0) + TASK_OBJECT_VELOCITY + 8);
    const f32 h = vec::vsqrt(vx * vx + vz * vz);
    if (h != 0.0f) freg(12) = fl(reg(R_S0) + TASK_OBJECT_VELOCITY + 4) / h;
    reg(R_V1) = h != 0.0f ? 1 : 0;
  }
  if (reg(R_V1) != 0) KIT_CALL_NOADDR(1, eboot::math_atanf);
  {
    const u32 o = reg(R_S0);
    const f32 psi = -freg(0);
    f32 dx = fl(o + TASK_OBJECT_POSITION) - fl(o + TASK_OBJECT_SECOND_POSITION);
    f32 dz = fl(o + TASK_OBJECT_POSITION + 8) - fl(o + TASK_OBJECT_SECOND_POSITION + 8);
    const f32 n = vec::vsqrt(dx * dx + dz * dz);
    dx = n == 0.0f ? 0.0f : dx / n;
    dz = n == 0.0f ? 0.0f : dz / n;
    const u32 y16 = kit::add(heading16(dx, dz), 0x4000) & 0xFFFF;
    const f32 spin = projectile::radians(psp_load_u32(o + TASK_OBJECT_ANGLE_Y) & 0xFFFF);
    const f32 tilt = projectile::radians(psp_load_u32(o + TASK_OBJECT_ANGLE_Z) & 0xFFFF);
    const f32 head = projectile::radians(y16);
    const f32 cs = vec::vcos(spin), ss = vec::vsin(spin), ct = vec::vcos(tilt), st = vec::vsin(tilt);
    const f32 cp = vec::vcos(psi), sp = vec::vsin(psi), ch = vec::vcos(head), sh = vec::vsin(head);
    // Row vectors: a vertex meets spin, tilt, pitch, heading in that order.
    const f32 r[4][3][3] = {{{cs, 0, -ss}, {0, 1, 0}, {ss, 0, cs}},
                            {{ct, st, 0}, {-st, ct, 0}, {0, 0, 1}},
                            {{1, 0, 0}, {0, cp, sp}, {0, -sp, cp}},
                            {{ch, 0, -sh}, {0, 1, 0}, {sh, 0, ch}}};
    f32 m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const auto& step : r) {
      f32 next[3][3];
      for (u32 i = 0; i < 3; ++i) {
        for (u32 j = 0; j < 3; ++j) {
          f32 s = 0.0f;
          for (u32 k = 0; k < 3; ++k) s = s + m[i][k] * step[k][j];
          next[i][j] = s;
        }
      }
      for (u32 i = 0; i < 3; ++i) {
        for (u32 j = 0; j < 3; ++j) m[i][j] = next[i][j];
      }
    }
    const u32 w = kit::add(reg(R_SP), 16);
    for (u32 i = 0; i < 3; ++i) {
      for (u32 j = 0; j < 3; ++j) set_fl(w + 16 * i + 4 * j, m[i][j]);
      set_fl(w + 16 * i + 12, 0.0f);
      set_fl(w + 48 + 4 * i, fl(reg(R_S1) + TASK_SLOT_POSITION + 4 * i));
    }
    set_fl(w + MATRIX4_ROW_3 + 4 * 3, 1.0f);
  }
  reg(R_A0) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS);
  reg(R_A1) = THROWN_PART;
  reg(R_A2) = 255;
  reg(R_A3) = 255;
  reg(R_T0) = 255;
  KIT_CALL_NOADDR(2, eboot::model_part_color_set);
  reg(R_A0) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS);
  reg(R_A1) = THROWN_PART;
  reg(R_A2) = 255;
  reg(R_A3) = 255;
  reg(R_T0) = 255;
  KIT_CALL_NOADDR(3, eboot::model_part_color2_set);
  reg(R_A0) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS);
  reg(R_A1) = THROWN_PART;
  reg(R_A2) = 255;
  KIT_CALL_NOADDR(4, eboot::model_part_alpha_set);
  reg(R_A0) = kit::add(reg(R_SP), 16);
  reg(R_A1) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS + 16);
  KIT_CALL_NOADDR(5, eboot::world_matrix_translate_load);
  reg(R_A0) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS);
  reg(R_A1) = 0;
  reg(R_A2) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_DRAWS);
  reg(R_A3) = THROWN_PART;
  KIT_CALL_NOADDR(6, eboot::model_draw);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b90b20 thrown_projectile_queue_draw: a0 object, a1 flag. A slot not marked queued goes into
// render layer 5 at its point (marked when the flag is 0); then the base's empty version.
PROJECTILE_QUEUE_DRAW(thrown_projectile_queue_draw)

// 0x09b90ba8 thrown_projectile_start: a0 object. The counters, a short throw's outbound frames,
// the row, a slot with the draw handler, the power doubled by the saved list's entry 25, a
// serial, the flight handler and virtual +36; without a slot the default state instead.
KIT_ENTRIES(thrown_projectile_start);
KIT_BODY(thrown_projectile_start) {
  KIT_BEGIN(thrown_projectile_start);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 o = reg(R_S0);
    psp_store_u8(o + TASK_OBJECT_STATE_BYTE1, 0);
    psp_store_u8(o + THROWN_PROJECTILE_STATE, 0);
    psp_store_u16(o + TASK_OBJECT_FRAME_COUNTER, 0);
    const u32 outbound = psp_load_u8(o + THROWN_PROJECTILE_THROW_KIND) != 0 ? 0 : variant(o) == 1 ? 10 : 13;
    psp_store_u8(o + THROWN_PROJECTILE_COUNTDOWN, outbound);
    psp_store_u8(o + TASK_OBJECT_ROW_PHASE, 0);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
  reg(R_A2) = 1;
  reg(R_A3) = THROWN_ROWS;
  KIT_CALL_NOADDR(1, task_object_load_record);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD, psp_load_u32(THROWN_WORD));
  psp_store_u32(reg(R_S0) + TASK_OBJECT_WORD_56, 0);
  PROJECTILE_TAKE_SLOT(2, THROWN_PROJECTILE_DRAW_STATE)
  if (psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY) != 0) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
    reg(R_A1) = 25;
    KIT_CALL_NOADDR(5, eboot::player_save_list_contains);
    if (reg(R_V0) == 1) {
      psp_store_u8(reg(R_S0) + TASK_OBJECT_POWER, kit::mul(psp_load_u8(reg(R_S0) + TASK_OBJECT_POWER), 2));
    }
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(6, task_object_take_serial);
    THROWN_STATE(7, THROWN_PROJECTILE_FLIGHT_STATE);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(8, task_forms::virtual_slot(reg(R_S0), TASK_OBJECT_VIRTUAL_SLOT36));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The update's frame (48 bytes): the height above the target at +16, 1 there when this frame
// computed it at +20, the ground under a variant-1 drop at +24, s0 object +32, s1 the state +36,
// ra +44.
constexpr kit::frame_layout THROWN_UPDATE_FRAME{48, {{R_RA, 44}, {R_S1, 36}, {R_S0, 32}}};

// 0x09b90d48 thrown_projectile_update: a0 object. One frame of the flight by its state (out,
// homing back, recalled, dropping), then the common tail: a landed variant 1's rest, the move
// (snapped to the target's height when within a step), the spin and its sound per turn, the slot.
KIT_ENTRIES(thrown_projectile_update);
KIT_BODY(thrown_projectile_update) {
  KIT_BEGIN(thrown_projectile_update);
  KIT_FRAME_OPEN(THROWN_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  task_object_copy_words(reg(R_S0) + TASK_OBJECT_SECOND_POSITION, reg(R_S0) + TASK_OBJECT_POSITION, 4);
  if (psp_load_u8(reg(R_S0) + THROWN_PROJECTILE_RECALL_REQUEST) == 1) {
    psp_store_u8(reg(R_S0) + THROWN_PROJECTILE_STATE, RECALLED);
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, 0);
  } else {
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, 99);
  }
  psp_store_u32(reg(R_SP) + 20, 0);
  psp_store_float(reg(R_SP) + 24, 0.0f);
  reg(R_S1) = psp_load_u8(reg(R_S0) + THROWN_PROJECTILE_STATE);
  if (reg(R_S1) == OUTBOUND) {
    const u32 o = reg(R_S0), local = o + THROWN_PROJECTILE_LOCAL_VELOCITY;
    if (fl(local + VEC4_Z) <= 0.0f) {
      const f32 vx = fl(o + TASK_OBJECT_VELOCITY), vy = fl(o + TASK_OBJECT_VELOCITY + 4), vz = fl(o + TASK_OBJECT_VELOCITY + 8);
      set_fl(o + THROWN_PROJECTILE_HOMING_SPEED, length3(vx, vy, vz));
      set_fl(o + THROWN_PROJECTILE_STEER_GAIN, 0.0f);
      set_fl(o + THROWN_PROJECTILE_SPEED_GAIN, 0.0f);
      psp_store_u8(o + THROWN_PROJECTILE_STATE, HOMING);
      set_fl(o + TASK_OBJECT_VELOCITY, 1.0f);
      set_fl(o + TASK_OBJECT_VELOCITY + 4, 0.0f);
      set_fl(o + TASK_OBJECT_VELOCITY + 8, 0.0f);
      turn_vertical(o + TASK_OBJECT_VELOCITY, psp_load_u16(o + THROWN_PROJECTILE_THROW_HEADING));
      for (u32 i = 0; i < 12; i += 4) set_fl(o + TASK_OBJECT_POSITION + i, fl(o + TASK_OBJECT_POSITION + i) + fl(o + TASK_OBJECT_VELOCITY + i));
      psp_store_u32(o + TASK_OBJECT_ANGLE_Y, kit::add(psp_load_u32(o + TASK_OBJECT_ANGLE_Y), SPIN_STEP));
      projectile::slot_follow(o);
      KIT_FRAME_RETURN();
    }
    if (psp_load_u8(o + THROWN_PROJECTILE_THROW_KIND) == 0) {
      const u32 left = kit::sext8(kit::sub(psp_load_u8(o + THROWN_PROJECTILE_COUNTDOWN), 1));
      psp_store_u8(o + THROWN_PROJECTILE_COUNTDOWN, left);
      if (kit::as_signed(left) < 0) {
        psp_store_u8(o + THROWN_PROJECTILE_STATE, DROPPING);
        psp_store_u8(o + THROWN_PROJECTILE_COUNTDOWN, variant(o) == 2 ? 18 : 6);
      }
    }
    f32 amplitude = std::bit_cast<f32>(0x40555555u);
    if (variant(o) == 1) {
      set_fl(local + VEC4_Y, fl(local + VEC4_Y) + 0.48f);
      amplitude = 5.0f;
    } else if (variant(o) == 2) {
      set_fl(local + VEC4_Y, fl(local + VEC4_Y) + -0.8f);
      amplitude = 10.0f;
    } else {
      set_fl(local + VEC4_Y, 0.0f);
    }
    const f32 alpha = (50.0f - fl(local + VEC4_Z)) / 50.0f * 180.0f / 360.0f * actor_angle::TWO_PI;
    set_fl(local, -amplitude * vec::vcos(alpha));
    set_fl(local + VEC4_Z, fl(local + VEC4_Z) + -2.0f);
    task_object_copy_words(o + TASK_OBJECT_VELOCITY, local, 4);
    turn_vertical(o + TASK_OBJECT_VELOCITY, psp_load_u16(o + THROWN_PROJECTILE_THROW_HEADING));
  } else if (reg(R_S1) == HOMING || reg(R_S1) == RECALLED) {
    {
      const u32 o = reg(R_S0);
      const u32 c = kit::sext16(psp_load_u16(o + TASK_OBJECT_FRAME_COUNTER));
      psp_store_u16(o + TASK_OBJECT_FRAME_COUNTER, kit::add(c, 1));
      reg(R_V1) = static_cast<f32>(kit::as_signed(c)) > 180.0f ? 1 : 0;
    }
    if (reg(R_V1) != 0) {
      if (reg(R_S1) == HOMING) {
        THROWN_STATE(1, HOMING_TIME_OUT);
      } else {
        THROWN_STATE(2, RECALL_TIME_OUT);
      }
      goto tail;
    }
    follow_owner(reg(R_S0));
    {
      f32 d, dx, dz;
      toward_target(reg(R_S0), &d, &dx, &dz);
      reg(R_V1) = d <= ARRIVED_DISTANCE ? 1 : 0;
    }
    if (reg(R_V1) != 0) {
      if (reg(R_S1) == HOMING) {
        THROWN_STATE(3, HOMING_ARRIVED);
      } else {
        THROWN_STATE(4, RECALL_ARRIVED);
      }
      goto tail;
    }
    {
      const u32 o = reg(R_S0), v = o + TASK_OBJECT_VELOCITY;
      f32 d, dx, dz;
      toward_target(o, &d, &dx, &dz);
      const f32 e = fl(o + TASK_OBJECT_POSITION + 4) - target_y(o);
      set_fl(reg(R_SP) + 16, e);
      psp_store_u32(reg(R_SP) + 20, 1);
      if (reg(R_S1) == HOMING) {
        const u32 k = psp_load_u8(o + THROWN_PROJECTILE_HOMING_FRAMES);
        psp_store_u8(o + THROWN_PROJECTILE_HOMING_FRAMES, kit::sub(k, 1));
        const f32 g = variant(o) == 1 ? 1.5f : variant(o) == 2 ? 1.0f : 2.0f;
        if (k != 0) {
          const f32 s = 0.15f * g;
          set_fl(o + THROWN_PROJECTILE_STEER_GAIN, fl(o + THROWN_PROJECTILE_STEER_GAIN) + s);
          const f32 ex = fl(o + THROWN_PROJECTILE_STEER_GAIN) * dx;
          set_fl(o + THROWN_PROJECTILE_STEER_GAIN, fl(o + THROWN_PROJECTILE_STEER_GAIN) + s);
          const f32 ez = fl(o + THROWN_PROJECTILE_STEER_GAIN) * dz;
          const f32 speed = length3(fl(v), fl(v + VEC4_Y), fl(v + VEC4_Z));
          const f32 along = fl(o + THROWN_PROJECTILE_SPEED_GAIN) + fl(o + THROWN_PROJECTILE_HOMING_SPEED);
          // A velocity of length 0 has no direction to keep: its share stays 0.
          set_fl(v, speed == 0.0f ? 0.0f : fl(v) / speed * along);
          set_fl(v + VEC4_Z, speed == 0.0f ? 0.0f : fl(v + VEC4_Z) / speed * along);
          set_fl(o + THROWN_PROJECTILE_SPEED_GAIN, fl(o + THROWN_PROJECTILE_SPEED_GAIN) + 1.5f * g);
          set_fl(v, fl(v) + ex);
          set_fl(v + VEC4_Z, fl(v + VEC4_Z) + ez);
        } else {
          psp_store_u8(o + THROWN_PROJECTILE_HOMING_FRAMES, 0);
          const f32 h = length3(fl(v), 0.0f, fl(v + VEC4_Z));
          set_fl(v, dx * h);
          set_fl(v + VEC4_Z, dz * h);
        }
        set_fl(v + VEC4_Y, fl(v + VEC4_Y) + (e < 0.0f ? 0.48f : variant(o) == 0 ? -0.16f : -0.8f));
      } else {
        const u32 i = kit::sext16(psp_load_u16(o + THROWN_PROJECTILE_RECALL_STEP));
        psp_store_u16(o + THROWN_PROJECTILE_RECALL_STEP, kit::add(i, 1));
        const u32 steps = kit::sext16(psp_load_u16(o + THROWN_PROJECTILE_RECALL_STEPS));
        if (kit::as_signed(i) >= kit::as_signed(steps)) {
          psp_store_u8(o + THROWN_PROJECTILE_HOMING_FRAMES, 0);
          const f32 speed = length3(fl(v), fl(v + VEC4_Y), fl(v + VEC4_Z));
          set_fl(v, dx * (speed + 0.15f));
          set_fl(v + VEC4_Z, dz * (speed + 0.15f));
        } else {
          const f32 beta = static_cast<f32>(kit::as_signed(kit::add(i, 1))) / static_cast<f32>(kit::as_signed(steps)) *
                           180.0f / 360.0f * actor_angle::TWO_PI;
          set_fl(v, -0.06f * fl(o + THROWN_PROJECTILE_RECALL_DISTANCE) * vec::vcos(beta));
          set_fl(v + VEC4_Z, -30.0f);
          turn_vertical(v, psp_load_u16(o + THROWN_PROJECTILE_RETURN_HEADING));
        }
        const f32 drop = fl(o + THROWN_PROJECTILE_RECALL_DROP);
        set_fl(v + VEC4_Y, e < 0.0f ? drop : -drop);
      }
    }
  } else if (reg(R_S1) == DROPPING) {
    {
      const u32 o = reg(R_S0);
      const u32 c = kit::sext16(psp_load_u16(o + TASK_OBJECT_FRAME_COUNTER));
      psp_store_u16(o + TASK_OBJECT_FRAME_COUNTER, kit::add(c, 1));
      reg(R_V1) = static_cast<f32>(kit::as_signed(c)) > 180.0f ? 1 : 0;
    }
    if (reg(R_V1) != 0) {
      THROWN_STATE(5, DROP_TIME_OUT);
      KIT_FRAME_RETURN();
    }
    if (variant(reg(R_S0)) == 1) {
      reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
      reg(R_A1) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(6, game_sub::collision_probe_a);
      set_fl(reg(R_SP) + 24, freg(0));
    }
    {
      const u32 o = reg(R_S0), local = o + THROWN_PROJECTILE_LOCAL_VELOCITY;
      const DropStep step = drop_step(variant(o), fl(o + TASK_OBJECT_POSITION + 4), fl(reg(R_SP) + 24));
      set_fl(reg(R_SP) + 16, step.m);
      const u32 left = kit::sext8(kit::sub(psp_load_u8(o + THROWN_PROJECTILE_COUNTDOWN), 1));
      psp_store_u8(o + THROWN_PROJECTILE_COUNTDOWN, left);
      if (kit::as_signed(left) < 0) {
        psp_store_u8(o + THROWN_PROJECTILE_COUNTDOWN, 0);
      } else {
        const f32 lx = fl(local), lz = fl(local + VEC4_Z);
        const f32 n = vec::vsqrt(lx * lx + lz * lz);
        const u32 t = heading16(n == 0.0f ? 0.0f : lx / n, n == 0.0f ? 0.0f : lz / n);
        turn_vertical(local, t);
        projectile::rotate_x(local, projectile::radians(step.p));
        if (variant(o) == 1) psp_store_u32(o + TASK_OBJECT_ANGLE_Z, kit::add(psp_load_u32(o + TASK_OBJECT_ANGLE_Z), 512));
        turn_vertical(local, step.q);
        projectile::rotate_y(local, -projectile::radians(t));
      }
    }
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
    reg(R_A1) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(7, game_sub::collision_probe_a);
    if (fl(reg(R_S0) + TASK_OBJECT_POSITION + 4) <= freg(0) + 10.0f) {
      if (variant(reg(R_S0)) != 1) {
        THROWN_STATE(8, DROP_LANDED);
        KIT_FRAME_RETURN();
      }
      set_fl(reg(R_S0) + THROWN_PROJECTILE_LOCAL_VELOCITY + 4, 0.0f);
      psp_store_u8(reg(R_S0) + THROWN_PROJECTILE_LANDED, 1);
    }
    {
      const u32 o = reg(R_S0), local = o + THROWN_PROJECTILE_LOCAL_VELOCITY;
      const f32 m = fl(reg(R_SP) + 16);
      for (u32 i = 0; i < 12; i += 4) set_fl(local + i, fl(local + i) * m);
      task_object_copy_words(o + TASK_OBJECT_VELOCITY, local, 4);
      turn_vertical(o + TASK_OBJECT_VELOCITY, psp_load_u16(o + THROWN_PROJECTILE_THROW_HEADING));
    }
  }
tail:
  if (reg(R_S1) == DROPPING && variant(reg(R_S0)) == 1 && psp_load_u8(reg(R_S0) + THROWN_PROJECTILE_LANDED) == 1) {
    const u32 left = kit::sext8(kit::sub(psp_load_u8(reg(R_S0) + THROWN_PROJECTILE_REST_COUNTDOWN), 1));
    psp_store_u8(reg(R_S0) + THROWN_PROJECTILE_REST_COUNTDOWN, left);
    reg(R_V1) = kit::as_signed(left) <= 0 ? 1 : 0;
    if (reg(R_V1) != 0) {
      psp_store_u8(reg(R_S0) + THROWN_PROJECTILE_REST_COUNTDOWN, 0);
      THROWN_STATE(9, RESTED);
      KIT_FRAME_RETURN();
    }
  }
  {
    const u32 o = reg(R_S0), p = o + TASK_OBJECT_POSITION, v = o + TASK_OBJECT_VELOCITY;
    set_fl(p, fl(p) + fl(v));
    const f32 e = fl(reg(R_SP) + 16);
    const bool snap = (reg(R_S1) == HOMING || reg(R_S1) == RECALLED) && psp_load_u32(reg(R_SP) + 20) == 1 &&
                      vec::fabs(e) < vec::fabs(fl(v + VEC4_Y));
    set_fl(p + VEC4_Y, snap ? target_y(o) : fl(p + VEC4_Y) + fl(v + VEC4_Y));
    set_fl(p + VEC4_Z, fl(p + VEC4_Z) + fl(v + VEC4_Z));
    const u32 before = psp_load_u32(o + TASK_OBJECT_ANGLE_Y) & 0xFFFF;
    if (variant(o) == 1 && psp_load_u8(o + THROWN_PROJECTILE_LANDED) == 1) {
      const u32 r = kit::sext8(psp_load_u8(o + THROWN_PROJECTILE_REST_COUNTDOWN));
      if (kit::as_signed(r) >= 1) {
        const f32 turns = static_cast<f32>(kit::as_signed(r) / 15);
        const u32 step = kit::trunc_w(turns * 1.1780972f * 65536.0f / actor_angle::TWO_PI + 0.5f) & 0xFFFF;
        psp_store_u32(o + TASK_OBJECT_ANGLE_Y, kit::add(psp_load_u32(o + TASK_OBJECT_ANGLE_Y), step));
      }
    } else {
      psp_store_u32(o + TASK_OBJECT_ANGLE_Y, kit::add(psp_load_u32(o + TASK_OBJECT_ANGLE_Y), SPIN_STEP));
    }
    if ((psp_load_u32(o + TASK_OBJECT_ANGLE_Y) & 0xFFFF) < before) psp_store_u8(o + THROWN_PROJECTILE_SPIN_SOUND, 1);
    projectile::slot_follow(o);
  }
  if (psp_load_u8(reg(R_S0) + THROWN_PROJECTILE_SPIN_SOUND) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(10, task_object_sound_tag);
    reg(R_T0) = reg(R_V0);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = SPIN_SOUND_ID;
    reg(R_A3) = 0;
    reg(R_T1) = 0;
    reg(R_T2) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
    reg(R_T3) = 1;
    psp_store_u32(reg(R_SP), 0);
    psp_store_u32(reg(R_SP) + 4, 0);
    psp_store_u32(reg(R_SP) + 8, 0);
    KIT_CALL_NOADDR(11, eboot::sound_effect_request_at);
    psp_store_u8(reg(R_S0) + THROWN_PROJECTILE_SPIN_SOUND, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b922b8 thrown_projectile_finish: a0 object. Inactive, the finished handler, the slot given
// back.
PROJECTILE_FINISH(thrown_projectile_finish, THROWN_PROJECTILE_FINISHED)

// 0x09b92348 thrown_projectile_recall: a0 object. A dropping short throw goes on to virtual +40;
// any other is called back: the row again, its delay cleared, the recall steps toward the owner
// (one per 30 of the distance) and their vertical step, virtual +36 and the recall handler.
KIT_ENTRIES(thrown_projectile_recall);
KIT_BODY(thrown_projectile_recall) {
  KIT_BEGIN(thrown_projectile_recall);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(reg(R_S0) + THROWN_PROJECTILE_THROW_KIND) == 0 && psp_load_u8(reg(R_S0) + THROWN_PROJECTILE_STATE) == DROPPING) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(1, task_forms::virtual_slot(reg(R_S0), TASK_OBJECT_VIRTUAL_SLOT40));
    kit::restore(R_S0, 0);
    kit::restore(R_S1, 4);
    kit::restore(R_RA, 12);
    kit::frame_close(16);
    KIT_RETURN();
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
  reg(R_A2) = 1;
  reg(R_A3) = THROWN_ROWS;
  KIT_CALL_NOADDR(2, task_object_load_record);
  {
    const u32 o = reg(R_S0), owner = psp_load_u32(o + TASK_OBJECT_OWNER), p = o + TASK_OBJECT_POSITION;
    psp_store_u8(o + TASK_OBJECT_ROW_DELAY, 0);
    psp_store_u8(o + THROWN_PROJECTILE_RECALL_REQUEST, 1);
    const f32 dx = fl(p) - fl(owner + GAME_ACTOR_POSITION), dy = fl(p + VEC4_Y) - fl(owner + GAME_ACTOR_POSITION_Y),
              dz = fl(p + VEC4_Z) - fl(owner + GAME_ACTOR_POSITION_Z);
    const f32 r = length3(dx, dy, dz);
    set_fl(o + THROWN_PROJECTILE_RECALL_DISTANCE, r);
    const f32 n = vec::vsqrt(dx * dx + dz * dz);
    const u32 h = heading16(n == 0.0f ? 0.0f : dx / n, n == 0.0f ? 0.0f : dz / n);
    psp_store_u16(o + THROWN_PROJECTILE_RETURN_HEADING, kit::add(h, 0x4000));
    const u32 steps = kit::trunc_w(r / 30.0f);
    psp_store_u16(o + THROWN_PROJECTILE_RECALL_STEPS, steps);
    const f32 height = vec::fabs(fl(p + VEC4_Y) - (fl(owner + GAME_ACTOR_POSITION_Y) + fl(o + THROWN_PROJECTILE_RELEASE_HEIGHT) - 30.0f));
    // Closer than one step: the whole height in one step rather than a division by zero.
    const u32 divisor = kit::sext16(steps) == 0 ? 1 : kit::sext16(steps);
    set_fl(o + THROWN_PROJECTILE_RECALL_DROP, height / static_cast<f32>(kit::as_signed(divisor)));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(3, task_forms::virtual_slot(reg(R_S0), TASK_OBJECT_VIRTUAL_SLOT36));
  THROWN_STATE(4, RECALL_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b926c0 thrown_projectile_stop_tracking: a0 object; the owner's position is no longer
// followed.
KIT_BODY(thrown_projectile_stop_tracking) {
  KIT_ENTER(thrown_projectile_stop_tracking);
  psp_store_u8(reg(R_A0) + THROWN_PROJECTILE_FOLLOW_OWNER, 0);
  KIT_RETURN();
}

}  // namespace game::game_task
