// The shot's per-frame movement: after a hit, the case its kind record picks (stuck on the
// target's joint, stuck then bursting, slowing down after a countdown, bouncing off the target's
// hit shape), else the common tail: the pulse of mode 4 or the lift and side-kick of the aimed
// modes, the move with or without gravity, the floor test and landing response, the level step
// and the stage machine. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game/game_task/task_objects/shot/shot_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_angles.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_sub/shape_list_entry.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/shot_kind_record.h"
#include "game_records/game_task/ammo_record.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

// Response bytes 0 to 8 index the case table. RESPONSE_MARK, 10, lies outside it, so such a shot
// keeps to the common tail after a hit and acts only on landing.
constexpr u32 CASE_COUNT = 9;

// A launch mode other than these two is handled as aimed and gets the lift and side-kick.
constexpr u32 LAUNCH_SCATTER = 2, LAUNCH_PULSE = 4;
constexpr u32 RESPONSE_BURST_8 = 3, RESPONSE_BURST_14 = 4, RESPONSE_BURST_15 = 5;
constexpr u32 RESPONSE_SPAWN = 2, RESPONSE_SPLIT = 7, RESPONSE_MARK = 10;
constexpr u32 TARGET_PLAYER = 0, TARGET_ACTOR = 1, ACTOR_TABLE_SLOTS = 20;
constexpr u32 SLOWDOWN_KIND = 19;
constexpr u32 MODIFIER_TRIPLE = 0x0010, MODIFIER_DAMPED = 0x0020;
constexpr u32 AMMO_BIT_10 = 0x10, AMMO_BIT_20 = 0x20;
constexpr u32 LEVELS_OVER = 255;

// The frame (352 bytes): f20 +8, s0 +16, s1 +20, s2 +24, ra +28; the record copy being
// installed at +32; the speed, lift, amplitude and first jitter at +48 .. +60; a point at +64.
constexpr u32 FRAME = 352, RECORD_COPY = 32, SPEED = 48, LIFT = 52, AMPLITUDE = 56, JITTER = 60, POINT = 64;

// The 16-bit counter is sign-extended, so 0x8000 and above compare as negative, below the frame
// limits tested here.
s32 counter(u32 shot) { return kit::as_signed(kit::sext16(psp_load_u16(shot + TASK_OBJECT_FRAME_COUNTER))); }
u32 rec_byte(u32 rec, u32 field) { return psp_load_u8(rec + field); }
// Slots are addressed from the current sp, so these two helpers work only while the frame is open.
// Values kept there survive guest calls, which may overwrite the float registers.
f32 frame_f(u32 slot) { return psp_load_float(kit::reg(R_SP) + slot); }
void set_frame_f(u32 slot, f32 v) { psp_store_float(kit::reg(R_SP) + slot, v); }

// The local point at `local` in the joint matrix `m`, into `out`: component r is row r of the
// matrix dotted with the point, plus element r of row 3.
void joint_point(u32 m, u32 local, u32 out) {
  // The whole point is read before anything is written, so `local` and `out` may be the same
  // address; the bounce converts its contact point in place this way.
  const f32 x = psp_load_float(local), y = psp_load_float(local + VEC4_Y), z = psp_load_float(local + VEC4_Z);
  for (u32 r = 0; r < 3; ++r) {
    const f32 w = psp_load_float(m + 16 * r) * x + psp_load_float(m + 16 * r + 4) * y + psp_load_float(m + 16 * r + 8) * z +
                  psp_load_float(m + 48 + 4 * r);
    psp_store_float(out + 4 * r, w);
  }
}

// The side-kick's amplitude before the kind's factor; a shot without an ammo record has none.
f32 side_kick_amplitude(u32 shot) {
  const u32 ammo = psp_load_u32(shot + SHOT_TASK_OBJECT_AMMO_RECORD);
  if (ammo == 0) return 0.0f;
  const u32 modifiers = psp_load_u16(shot + SHOT_TASK_OBJECT_MODIFIERS), ammo_byte = psp_load_u8(shot + SHOT_TASK_OBJECT_AMMO_BYTE);
  f32 a = psp_load_float(ammo + AMMO_RECORD_SIDE_KICK);
  // The order matters: the ammo bonuses are added after the tripling, so they are not tripled, but
  // the damping covers the whole sum. A base of 2 with both modifiers and no bonus gives 2 * 3 *
  // 0.3 = 1.8.
  if (modifiers & MODIFIER_TRIPLE) a = a * 3.0f;
  if (ammo_byte & AMMO_BIT_10) a = a + psp_load_float(AMPLITUDE_BIT_10);
  if (ammo_byte & AMMO_BIT_20) {
    a = a + psp_load_float(psp_load_u8(shot + SHOT_TASK_OBJECT_WEAPON_CLASS) != 0 ? AMPLITUDE_BIT_20_CLASS : AMPLITUDE_BIT_20);
  }
  if (modifiers & MODIFIER_DAMPED) a = a * 0.3f;
  return a;
}

// (side, lift, 0) turned by the pitch and yaw words (read signed), added to the velocity.
void add_turned(u32 shot, f32 side, f32 lift) {
  const f32 p = task_angle::signed_word_radians(psp_load_u32(shot + TASK_OBJECT_ANGLE_X));
  const f32 t = task_angle::signed_word_radians(psp_load_u32(shot + TASK_OBJECT_ANGLE_Y));
  const f32 sp = vec::vsin(p), cp = vec::vcos(p), st = vec::vsin(t), ct = vec::vcos(t);
  const f32 x = side, y = lift, z = 0.0f;
  // Pitch turns first, then yaw. A lift of 1 at zero pitch stays vertical; at a quarter turn y1 is
  // 0 and z1 is 1, so the lift goes wholly along the yaw heading, where yaw 0 is +z.
  const f32 y1 = y * cp - z * sp, z1 = y * sp + z * cp;
  const f32 d[3] = {x * ct + z1 * st, y1, z1 * ct - x * st};
  for (u32 i = 0; i < 3; ++i) {
    // Adds to the stored velocity, so the lifts and kicks of successive frames accumulate.
    psp_store_float(shot + TASK_OBJECT_VELOCITY + 4 * i, psp_load_float(shot + TASK_OBJECT_VELOCITY + 4 * i) + d[i]);
  }
}

// The bounce off the contact point at `contact`: the normal part of the velocity reversed to 0.2
// of its size (none without a direction).
void bounce_velocity(u32 shot, u32 contact) {
  f32 n[3], v[3];
  for (u32 i = 0; i < 3; ++i) {
    // The normal points from the contact towards the shot and gets unit length below.
    n[i] = psp_load_float(shot + TASK_OBJECT_POSITION + 4 * i) - psp_load_float(contact + 4 * i);
    v[i] = psp_load_float(shot + TASK_OBJECT_VELOCITY + 4 * i);
  }
  const f32 squared = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
  // A shot exactly on the contact point has no direction; the zero factor avoids a division by
  // zero, makes the normal zero and leaves the velocity unchanged.
  const f32 inverse = squared == 0.0f ? 0.0f : 1.0f / vec::vsqrt(squared);
  for (f32& c : n) c = c * inverse;
  const f32 k = std::bit_cast<f32>(0x3F19999Au);  // 0.6
  // With the 0.6 inside d, the normal speed becomes 1 - 2 * 0.6 = -0.2 of itself and the sideways
  // part stays. For n = (0, 1, 0) and v = (3, -10, 0), d is -6 and the result is (3, 2, 0).
  const f32 d = k * v[0] * n[0] + k * v[1] * n[1] + k * v[2] * n[2];
  for (u32 i = 0; i < 3; ++i) psp_store_float(shot + TASK_OBJECT_VELOCITY + 4 * i, v[i] + -2.0f * d * n[i]);
}

}  // namespace

// The record RECORD installed through the frame's copy when it is set (call N), the shot in s2.
#define MOVE_INSTALL(N, RECORD)                                                                  \
  do {                                                                                           \
    task_object_copy_words(kit::reg(R_SP) + RECORD_COPY, (RECORD), 3);                           \
    kit::reg(R_A0) = kit::reg(R_SP) + RECORD_COPY;                                               \
    KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                                                \
    if (kit::reg(R_V0) == 1) task_object_copy_words(kit::reg(R_S2) + TASK_OBJECT_STATE, kit::reg(R_SP) + RECORD_COPY, 3); \
  } while (0)

// The end of a case's frame: the stage machine (call N), then the epilogue.
#define MOVE_END_FRAME(N)                           \
  kit::reg(R_A0) = kit::reg(R_S2);                  \
  KIT_CALL_NOADDR(N, shot_update_draw_stages);      \
  goto epilogue

// Steps 2 to 4 of both stuck cases: a lost target installs its record and ends the frame,
// else the shot follows the joint (calls N0 .. N9).
#define MOVE_FOLLOW_JOINT(N, NO_TARGET, NO_PLAYER, NO_ACTOR)                                       \
  if (psp_load_u32(kit::reg(R_S2) + TASK_OBJECT_HIT_TARGET) == 0) {                               \
    MOVE_INSTALL(N##0, NO_TARGET);                                                                \
    MOVE_END_FRAME(N##1);                                                                         \
  }                                                                                               \
  if (psp_load_u8(kit::reg(R_S2) + TASK_OBJECT_HIT_TARGET_KIND) == TARGET_PLAYER) {                \
    kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                                            \
    kit::reg(R_A1) = psp_load_u8(kit::reg(R_S2) + TASK_OBJECT_HIT_TARGET_INDEX);                  \
    KIT_CALL_NOADDR(N##2, eboot::player_table_get);                                               \
    if (kit::reg(R_V0) == 0) {                                                                    \
      MOVE_INSTALL(N##3, NO_PLAYER);                                                              \
      MOVE_END_FRAME(N##4);                                                                       \
    }                                                                                             \
  } else if (psp_load_u8(kit::reg(R_S2) + TASK_OBJECT_HIT_TARGET_KIND) == TARGET_ACTOR) {          \
    if (psp_load_u8(kit::reg(R_S2) + TASK_OBJECT_HIT_TARGET_INDEX) >= ACTOR_TABLE_SLOTS ||         \
        psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS +               \
                     4 * psp_load_u8(kit::reg(R_S2) + TASK_OBJECT_HIT_TARGET_INDEX)) == 0) {      \
      MOVE_INSTALL(N##5, NO_ACTOR);                                                               \
      MOVE_END_FRAME(N##6);                                                                       \
    }                                                                                             \
  }                                                                                               \
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S2) + TASK_OBJECT_HIT_TARGET);                         \
  kit::reg(R_A1) = kit::sext16(psp_load_u16(kit::reg(R_S2) + TASK_OBJECT_OWNER_JOINT));           \
  KIT_CALL_NOADDR(N##7, eboot::actor_joint_plus208);                                              \
  joint_point(kit::reg(R_V0), kit::reg(R_S2) + TASK_OBJECT_VELOCITY, kit::reg(R_S2) + TASK_OBJECT_POSITION); \
  MOVE_END_FRAME(N##8)

// The kind record's attack reloaded, with the power, +52 from the word table at WORD (calls N0, N1).
#define MOVE_RELOAD(N, WORD)                                                                     \
  kit::reg(R_A0) = kit::reg(R_S2);                                                               \
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S2) + TASK_OBJECT_OWNER);                             \
  kit::reg(R_A2) = psp_load_u8(kit::reg(R_S2) + TASK_OBJECT_KIND) + 1;                           \
  kit::reg(R_A3) = SHOT_ROW_RECORD;                                                              \
  KIT_CALL_NOADDR(N##0, task_object_load_record);                                                \
  kit::reg(R_A0) = kit::reg(R_S2);                                                               \
  KIT_CALL_NOADDR(N##1, shot_apply_power_modifiers);                                             \
  psp_store_u32(kit::reg(R_S2) + TASK_OBJECT_ROW_TABLE_WORD, psp_load_u32(WORD));                                 \
  psp_store_u32(kit::reg(R_S2) + TASK_OBJECT_WORD_56, 0)

// 0x09b70ca8 shot_movement_update: a0 shot. s2 = the shot, s1 = shot + 240, s0 = its kind record.
constexpr kit::frame_layout SHOT_MOVEMENT_UPDATE_FRAME{
    FRAME, {{R_RA, 28}, {R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {kit::float_reg(20), 8}}};
// The case table holds guest addresses, so each case start must be declared here as an inner entry
// and carry a matching KIT_LABEL for the jump to land on. The resume address is where the final
// stage call returns.
KIT_ENTRIES(shot_movement_update, inner(0x09b70d18), inner(0x09b70f8c), inner(0x09b712bc), inner(0x09b71378),
            inner(0x09b71a58), inner(0x09b71a5c), resume(0x09b71fb0), inner(0x09b71fb4));
KIT_BODY(shot_movement_update) {
  KIT_BEGIN(shot_movement_update);
  KIT_FRAME_OPEN(SHOT_MOVEMENT_UPDATE_FRAME);
  // The shot and its record move into saved registers because calls may overwrite a0. The install,
  // follow and reload macros all expect the shot in s2.
  kit::reg(R_S2) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_S2) + SHOT_TASK_OBJECT_KEEP_ANGLES;
  kit::reg(R_S0) = shot_kind_record(kit::reg(R_S2));
  // An unhit shot takes the tail whatever its response. The bound check must come before the table
  // read, since a byte of 9 or more would index past the nine cases.
  if (psp_load_u8(kit::reg(R_S2) + SHOT_TASK_OBJECT_HIT_COUNT) != 0 && rec_byte(kit::reg(R_S0), SHOT_KIND_RECORD_RESPONSE) < CASE_COUNT) {
    KIT_JUMP(psp_load_u32(SHOT_MOVEMENT_CASE_TABLE + 4 * rec_byte(kit::reg(R_S0), SHOT_KIND_RECORD_RESPONSE)));
  }
  goto tail;

  KIT_LABEL(0x09b70d18);  // shot_follow_target_joint
  // The record's parameter is the frame limit of the stuck state: with 60 the shot follows the
  // joint while the counter is below 60 and gives up once it reads 60.
  if (counter(kit::reg(R_S2)) >= kit::as_signed(rec_byte(kit::reg(R_S0), SHOT_KIND_RECORD_PARAMETER))) {
    // The record goes through the frame's copy and replaces the shot's state only when the check
    // returns 1; otherwise the old state stays. The frame then ends without the tail, so there is
    // no move, floor test or level step.
    MOVE_INSTALL(1, STUCK_LIMIT);
    MOVE_END_FRAME(2);
  }
  // While stuck, the velocity words hold the shot's offset in the joint's space, and the position
  // is rebuilt from them. That is why this path ends the frame itself: the tail would move the
  // shot by that offset. A nonzero target pointer is not enough, as a player or actor target must
  // also still be in its table, and an actor index of 20 or more counts as gone.
  MOVE_FOLLOW_JOINT(5, STUCK_NO_TARGET, STUCK_NO_PLAYER, STUCK_NO_ACTOR);

  KIT_LABEL(0x09b70f8c);  // shot_follow_target_joint_then_burst
  if (counter(kit::reg(R_S2)) >= kit::as_signed(rec_byte(kit::reg(R_S0), SHOT_KIND_RECORD_PARAMETER))) {
    // Only this effect depends on the current area; the burst object below is spawned wherever the
    // shot is.
    if (task_object_in_current_area(kit::reg(R_S2))) {
      kit::reg(R_A0) = kit::reg(R_S2) + TASK_OBJECT_POSITION;
      kit::reg(R_A1) = 0;
      guest_regs.f[12] = 1.0f;
      KIT_CALL_NOADDR(3, game_sub::spawn_class0e_at_position);
    }
    {
      const u32 response = rec_byte(kit::reg(R_S0), SHOT_KIND_RECORD_RESPONSE);
      // Responses 3, 4 and 5 spawn types 8, 14 and 15, and 0 means no spawn. The choice is made
      // after the effect call because that call may overwrite a3.
      kit::reg(R_A3) = response == RESPONSE_BURST_8 ? 8 : response == RESPONSE_BURST_14 ? 14 : response == RESPONSE_BURST_15 ? 15 : 0;
    }
    if (kit::reg(R_A3) != 0) {
      kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      kit::reg(R_A1) = psp_load_u32(kit::reg(R_S2) + TASK_OBJECT_OWNER);
      kit::reg(R_A2) = kit::reg(R_S2) + TASK_OBJECT_POSITION;
      kit::reg(R_T0) = psp_load_u16(kit::reg(R_S2) + TASK_OBJECT_AREA_ID);
      KIT_CALL_NOADDR(4, spawn_task_object_class2_at);
    }
    MOVE_INSTALL(5, BURST_LIMIT);
    MOVE_END_FRAME(6);
  }
  // Follows the joint as the plain stuck case does, but with its own three records for a lost
  // target. All paths through the macro leave for the epilogue, so control does not run on into
  // the next case.
  MOVE_FOLLOW_JOINT(6, BURST_NO_TARGET, BURST_NO_PLAYER, BURST_NO_ACTOR);

  KIT_LABEL(0x09b712bc);  // shot_delayed_slowdown
  // Zero means the countdown has already run out or was not set, and the shot simply flies on.
  if (psp_load_u8(kit::reg(R_S2) + SHOT_TASK_OBJECT_COUNTDOWN) == 0) goto tail;
  psp_store_u8(kit::reg(R_S2) + SHOT_TASK_OBJECT_COUNTDOWN, psp_load_u8(kit::reg(R_S2) + SHOT_TASK_OBJECT_COUNTDOWN) - 1);
  // The slowdown happens once, on the frame that takes the countdown from 1 to 0; a start value of
  // 3 acts on the third frame.
  if (psp_load_u8(kit::reg(R_S2) + SHOT_TASK_OBJECT_COUNTDOWN) != 0) goto tail;
  // At level 255 the countdown is spent but neither the reload nor the slowdown takes place.
  if (psp_load_u8(kit::reg(R_S2) + SHOT_TASK_OBJECT_LEVEL) == LEVELS_OVER) goto tail;
  // The record must be loaded before the power modifiers are applied to the shot. This case uses
  // the first word of the table, while the pulse mode indexes further into it.
  MOVE_RELOAD(7, SHOT_WORD_TABLE);
  {
    // The factors are 0.4 for kind 19 and 0.7 for the rest, so a speed of 10 drops to 4 or 7.
    const f32 k = psp_load_u8(kit::reg(R_S2) + TASK_OBJECT_KIND) == SLOWDOWN_KIND ? std::bit_cast<f32>(0x3ECCCCCDu)
                                                                                   : std::bit_cast<f32>(0x3F333333u);
    for (u32 i = 0; i < 3; ++i) {
      psp_store_float(kit::reg(R_S2) + TASK_OBJECT_VELOCITY + 4 * i, psp_load_float(kit::reg(R_S2) + TASK_OBJECT_VELOCITY + 4 * i) * k);
    }
  }
  kit::reg(R_A0) = kit::reg(R_S2);
  KIT_CALL_NOADDR(8, shot_apply_level_table);
  // The tail still runs this frame, so the shot already moves with the reduced velocity.
  goto tail;

  KIT_LABEL(0x09b71378);  // shot_bounce_off_target
  // The bounce byte is this case's state: 0 has still to bounce, 1 has bounced and only runs the
  // countdown, and other values go straight to the tail.
  if (psp_load_u8(kit::reg(R_S2) + SHOT_TASK_OBJECT_BOUNCE) == 1) goto countdown;
  if (psp_load_u8(kit::reg(R_S2) + SHOT_TASK_OBJECT_BOUNCE) != 0) goto tail;
  // Without a target there is no joint matrix to place the contact with, so the shot takes the
  // fallback record and skips the tail. The phase is cleared even if that record is empty.
  if (psp_load_u32(kit::reg(R_S2) + TASK_OBJECT_HIT_TARGET) == 0) {
    MOVE_INSTALL(9, BOUNCE_NO_TARGET);
    psp_store_u8(kit::reg(R_S2) + TASK_OBJECT_ROW_PHASE, 0);
    MOVE_END_FRAME(10);
  }
  // The field is read below as the address of the hit shape, so zero must be turned away before it
  // is used.
  if (psp_load_u32(kit::reg(R_S2) + TASK_OBJECT_HIT_JOINT) == 0) {
    MOVE_INSTALL(11, BOUNCE_NO_SHAPE);
    psp_store_u8(kit::reg(R_S2) + TASK_OBJECT_ROW_PHASE, 0);
    MOVE_END_FRAME(12);
  }
  {
    // The contact's local point: the shape's first point, or the midpoint of a pair.
    const u32 shape = psp_load_u32(kit::reg(R_S2) + TASK_OBJECT_HIT_JOINT);
    const bool pair = psp_load_u16(shape + SHAPE_LIST_ENTRY_KIND) == SHAPE_LIST_ENTRY_CAPSULE;
    for (u32 i = 0; i < 3; ++i) {
      const f32 a = psp_load_float(shape + SHAPE_LIST_ENTRY_OFFSET_0 + 4 * i);
      psp_store_float(kit::reg(R_SP) + POINT + 4 * i, pair ? (a + psp_load_float(shape + SHAPE_LIST_ENTRY_OFFSET_1 + 4 * i)) * 0.5f : a);
    }
    kit::reg(R_A0) = psp_load_u32(kit::reg(R_S2) + TASK_OBJECT_HIT_TARGET);
    // The matrix belongs to the joint the hit shape is anchored to, not to the OWNER_JOINT the
    // stuck cases follow.
    kit::reg(R_A1) = kit::sext16(psp_load_u16(shape + SHAPE_LIST_ENTRY_ANCHOR));
  }
  KIT_CALL_NOADDR(13, eboot::actor_joint_plus208);
  joint_point(kit::reg(R_V0), kit::reg(R_SP) + POINT, kit::reg(R_SP) + POINT);
  // This must come before the aim is computed, because the new angles are taken from the bounced
  // velocity.
  bounce_velocity(kit::reg(R_S2), kit::reg(R_SP) + POINT);
  kit::reg(R_A0) = kit::reg(R_S2);
  // Both jitters use the shot's seed and joint number and differ only in the two constants, 333
  // and 2 here against 2117 and 5 below.
  kit::reg(R_A1) = psp_load_u16(kit::reg(R_S2) + TASK_OBJECT_SEED);
  kit::reg(R_A2) = psp_load_u16(kit::reg(R_S2) + TASK_OBJECT_OWNER_JOINT);
  kit::reg(R_A3) = 333;
  kit::reg(R_T0) = 2;
  KIT_CALL_NOADDR(14, hash16_linear);
  // Saved in the frame because the second hash overwrites v0. The second value can stay in v0, as
  // no guest call comes between it and its use.
  psp_store_u32(kit::reg(R_SP) + JITTER, kit::reg(R_V0) & 0xFF);
  kit::reg(R_A0) = kit::reg(R_S2);
  kit::reg(R_A1) = psp_load_u16(kit::reg(R_S2) + TASK_OBJECT_SEED);
  kit::reg(R_A2) = psp_load_u16(kit::reg(R_S2) + TASK_OBJECT_OWNER_JOINT);
  kit::reg(R_A3) = 2117;
  kit::reg(R_T0) = 5;
  KIT_CALL_NOADDR(15, hash16_linear);
  {
    // The new aim along the bounced velocity, each angle jittered by -128 .. 127 and unmasked.
    const f32 vx = psp_load_float(kit::reg(R_S2) + TASK_OBJECT_VELOCITY);
    const f32 vy = psp_load_float(kit::reg(R_S2) + TASK_OBJECT_VELOCITY + 4);
    const f32 vz = psp_load_float(kit::reg(R_S2) + TASK_OBJECT_VELOCITY + 8);
    const f32 h = vec::vsqrt(vx * vx + vz * vz);
    // Pitch is the climb against the flat speed, and yaw is measured from +z towards +x, matching
    // add_turned. A jitter byte of 0 shifts an angle by -128 and one of 200 by +72. The sum may
    // fall below zero, which is fine for add_turned since it reads the words as signed.
    psp_store_u32(kit::reg(R_S2) + TASK_OBJECT_ANGLE_X,
                  kit::sub(kit::add(task_angle::angle16(actor_angle::atan2(vy, h)), psp_load_u32(kit::reg(R_SP) + JITTER)), 128));
    psp_store_u32(kit::reg(R_S2) + TASK_OBJECT_ANGLE_Y,
                  kit::sub(kit::add(task_angle::angle16(actor_angle::atan2(vx, vz)), kit::reg(R_V0) & 0xFF), 128));
  }
  // Marks the bounce as done, so later frames skip the geometry. The countdown below still runs in
  // this same frame.
  psp_store_u8(kit::reg(R_S2) + SHOT_TASK_OBJECT_BOUNCE, psp_load_u8(kit::reg(R_S2) + SHOT_TASK_OBJECT_BOUNCE) + 1);
countdown:
  if (psp_load_u8(kit::reg(R_S2) + SHOT_TASK_OBJECT_COUNTDOWN) == 0) goto tail;
  psp_store_u8(kit::reg(R_S2) + SHOT_TASK_OBJECT_COUNTDOWN, psp_load_u8(kit::reg(R_S2) + SHOT_TASK_OBJECT_COUNTDOWN) - 1);
  // Works like the slowdown's countdown, one reload on the step from 1 to 0 and none at level 255,
  // but leaves the velocity alone.
  if (psp_load_u8(kit::reg(R_S2) + SHOT_TASK_OBJECT_COUNTDOWN) != 0 || psp_load_u8(kit::reg(R_S2) + SHOT_TASK_OBJECT_LEVEL) == LEVELS_OVER) goto tail;
  MOVE_RELOAD(16, SHOT_WORD_TABLE);

tail:
  KIT_LABEL(0x09b71a58);
  // The next label takes the position address in v0, so a jump straight to it must bring v0 as
  // well as s0 and s2; coming through here sets v0.
  kit::reg(R_V0) = kit::reg(R_S2) + TASK_OBJECT_POSITION;
  KIT_LABEL(0x09b71a5c);  // the common tail; v0 = the position
  // The previous position has to be saved before this frame's move overwrites the current one.
  task_object_copy_words(kit::reg(R_S2) + TASK_OBJECT_SECOND_POSITION, kit::reg(R_V0), 4);
  if (rec_byte(kit::reg(R_S0), SHOT_KIND_RECORD_LAUNCH_MODE) == LAUNCH_SCATTER) goto move;
  if (rec_byte(kit::reg(R_S0), SHOT_KIND_RECORD_LAUNCH_MODE) == LAUNCH_PULSE) {
    // A pulse shot lives while its counter is below 23 and its level is not 255. Within that span
    // the counters 4, 8, 12, 16 and 20 are pulses; the test for 3 or more keeps frame 0 from being
    // one.
    if (counter(kit::reg(R_S2)) < 23 && psp_load_u8(kit::reg(R_S2) + SHOT_TASK_OBJECT_LEVEL) != LEVELS_OVER) {
      if (counter(kit::reg(R_S2)) >= 3 && (counter(kit::reg(R_S2)) & 3) == 0) {
        // In this mode the countdown byte counts upwards as the pulse number. Starting from 0 with
        // a parameter of 3, the first three pulses reload the attack with words 1, 2 and 3 of the
        // table, and later pulses change nothing but the count.
        psp_store_u8(kit::reg(R_S2) + SHOT_TASK_OBJECT_COUNTDOWN, psp_load_u8(kit::reg(R_S2) + SHOT_TASK_OBJECT_COUNTDOWN) + 1);
        if (psp_load_u8(kit::reg(R_S2) + SHOT_TASK_OBJECT_COUNTDOWN) <= rec_byte(kit::reg(R_S0), SHOT_KIND_RECORD_PARAMETER)) {
          MOVE_RELOAD(17, SHOT_WORD_TABLE + 4 * psp_load_u8(kit::reg(R_S2) + SHOT_TASK_OBJECT_COUNTDOWN));
        }
      }
      goto move;
    }
    // The pulse shot is over: its row duration drops to 0, the stop record is installed and the
    // frame ends without a move or floor test.
    psp_store_u8(kit::reg(R_S2) + TASK_OBJECT_ROW_DURATION, 0);
    MOVE_INSTALL(18, PULSE_STOPPED);
    MOVE_END_FRAME(19);
  }
  // The aimed modes: a lift by the flat speed and, early on, a sideways kick now and then.
  set_frame_f(SPEED, vec::vsqrt(psp_load_float(kit::reg(R_S2) + TASK_OBJECT_VELOCITY) * psp_load_float(kit::reg(R_S2) + TASK_OBJECT_VELOCITY) +
                                psp_load_float(kit::reg(R_S2) + TASK_OBJECT_VELOCITY + 8) * psp_load_float(kit::reg(R_S2) + TASK_OBJECT_VELOCITY + 8)));
  kit::reg(R_A0) = kit::reg(R_S2);
  kit::reg(R_A1) = psp_load_u16(kit::reg(R_S2) + TASK_OBJECT_SEED);
  // The frame counter feeds this hash, so the lift's factor is drawn anew for each frame. The lift
  // and side-kick draws use different constant pairs, which keeps them apart for the same seed and
  // frame.
  kit::reg(R_A2) = psp_load_u16(kit::reg(R_S2) + TASK_OBJECT_FRAME_COUNTER);
  kit::reg(R_A3) = 5247;
  kit::reg(R_T0) = 2;
  KIT_CALL_NOADDR(20, hash16_linear);
  kit::reg(R_A1) = kit::reg(R_V0);
  kit::reg(R_A2) = 14;
  KIT_CALL_NOADDR(21, bits_to_unit_float);
  // The lift scales with the horizontal speed, so a shot moving straight up or down gets none.
  set_frame_f(LIFT, psp_load_float(kit::reg(R_S0) + SHOT_KIND_RECORD_LIFT) * frame_f(SPEED) * guest_regs.f[0]);
  // Zero is what add_turned receives when no kick is drawn, leaving the lift alone.
  set_frame_f(AMPLITUDE, 0.0f);
  if (counter(kit::reg(R_S2)) < 20) {
    kit::reg(R_A0) = kit::reg(R_S2);
    kit::reg(R_A1) = psp_load_u16(kit::reg(R_S2) + TASK_OBJECT_SEED);
    kit::reg(R_A2) = psp_load_u16(kit::reg(R_S2) + TASK_OBJECT_FRAME_COUNTER);
    kit::reg(R_A3) = 12357;
    kit::reg(R_T0) = 1;
    KIT_CALL_NOADDR(22, hash16_linear);
    // Lets through 8192 of the 65536 values a 16-bit hash can take, which is one in eight.
    if (kit::reg(R_V0) < 8192) {
      // The product is parked in the frame because the next two calls return through registers.
      // The factor they yield scales it, and a negative one sends the kick to the other side.
      set_frame_f(AMPLITUDE, side_kick_amplitude(kit::reg(R_S2)) * psp_load_float(kit::reg(R_S0) + SHOT_KIND_RECORD_SIDE_KICK));
      kit::reg(R_A0) = kit::reg(R_S2);
      kit::reg(R_A1) = psp_load_u16(kit::reg(R_S2) + TASK_OBJECT_SEED);
      kit::reg(R_A2) = psp_load_u16(kit::reg(R_S2) + TASK_OBJECT_FRAME_COUNTER);
      kit::reg(R_A3) = 12577;
      kit::reg(R_T0) = 4;
      KIT_CALL_NOADDR(23, hash16_linear);
      kit::reg(R_A1) = kit::reg(R_V0);
      kit::reg(R_A2) = 6;
      KIT_CALL_NOADDR(24, bits_to_signed_unit_float);
      set_frame_f(AMPLITUDE, frame_f(AMPLITUDE) * guest_regs.f[0]);
    }
  }
  // The velocity is changed before the move, so the lift and kick already count in this frame's
  // step.
  add_turned(kit::reg(R_S2), frame_f(AMPLITUDE), frame_f(LIFT));
move:
  kit::reg(R_A0) = kit::reg(R_S2);
  // The record's free frames are flown straight and gravity acts afterwards: with 10, counter 9 is
  // still straight and 10 falls. A value of 0 or less gives gravity from counter 0 on.
  if (counter(kit::reg(R_S2)) < kit::as_signed(kit::sext16(psp_load_u16(kit::reg(R_S0) + SHOT_KIND_RECORD_FREE_FRAMES)))) {
    KIT_CALL_NOADDR(25, task_object_move);
  } else {
    KIT_CALL_NOADDR(26, task_object_integrate);
  }
  // Written again on each frame that moves the shot, to keep its row from running out; landing
  // below replaces it with 0 to let the row end.
  psp_store_u8(kit::reg(R_S2) + TASK_OBJECT_ROW_DURATION, 99);
  // A scatter shot ignores the floor while its counter is below 10, so it cannot land right after
  // launch, but it still takes its level step.
  if (rec_byte(kit::reg(R_S0), SHOT_KIND_RECORD_LAUNCH_MODE) == LAUNCH_SCATTER && counter(kit::reg(R_S2)) < 10) goto level;
  kit::reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  kit::reg(R_A1) = kit::reg(R_S2) + TASK_OBJECT_POSITION;
  kit::reg(R_A2) = 0;
  KIT_CALL_NOADDR(27, game_sub::collision_probe_a);
  // A pulse shot may sink 100 units below the floor before it lands: with the floor at 50 it lands
  // at -50 or lower.
  if (rec_byte(kit::reg(R_S0), SHOT_KIND_RECORD_LAUNCH_MODE) == LAUNCH_PULSE) guest_regs.f[0] = guest_regs.f[0] - 100.0f;
  // The probe leaves the floor height in f0, and a shot exactly at that height has landed.
  if (psp_load_float(kit::reg(R_S2) + TASK_OBJECT_POSITION + 4) <= guest_regs.f[0]) {
    psp_store_u8(kit::reg(R_S2) + TASK_OBJECT_ROW_DURATION, 0);
    MOVE_INSTALL(28, LANDED);
    // At most one landing response runs. They depend on the record alone, not on an earlier hit,
    // so a shot that struck nothing still gets its response on reaching the floor.
    if (rec_byte(kit::reg(R_S0), SHOT_KIND_RECORD_RESPONSE) == RESPONSE_MARK) {
      kit::reg(R_A0) = kit::reg(R_S2);
      kit::reg(R_A1) = 1;
      kit::reg(R_A2) = 1;
      KIT_CALL_NOADDR(29, game_sub::spawn_class0c_for_object);
    } else if (rec_byte(kit::reg(R_S0), SHOT_KIND_RECORD_RESPONSE) == RESPONSE_SPAWN) {
      kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      kit::reg(R_A1) = psp_load_u32(kit::reg(R_S2) + TASK_OBJECT_OWNER);
      kit::reg(R_A2) = kit::reg(R_S2) + TASK_OBJECT_POSITION;
      kit::reg(R_A3) = 7;
      kit::reg(R_T0) = psp_load_u16(kit::reg(R_S2) + TASK_OBJECT_AREA_ID);
      KIT_CALL_NOADDR(30, spawn_task_object_class2_at);
      // The spawned object appears in the shot's own area in any case; only the effect is limited
      // to the area now current.
      if (task_object_in_current_area(kit::reg(R_S2))) {
        kit::reg(R_A0) = kit::reg(R_S2) + TASK_OBJECT_POSITION;
        kit::reg(R_A1) = 0;
        guest_regs.f[12] = 1.0f;
        KIT_CALL_NOADDR(31, game_sub::spawn_class0e_variant_at);
      }
    } else if (rec_byte(kit::reg(R_S0), SHOT_KIND_RECORD_RESPONSE) == RESPONSE_SPLIT && psp_load_u8(kit::reg(R_S2) + SHOT_TASK_OBJECT_LEVEL) != LEVELS_OVER) {
      kit::reg(R_A0) = kit::reg(R_S2);
      // The parameter, a frame limit or pulse count in other cases, here picks one of the
      // four-byte entries of the burst table.
      kit::reg(R_A1) = BURST_DESCRIPTORS + 4 * rec_byte(kit::reg(R_S0), SHOT_KIND_RECORD_PARAMETER);
      guest_regs.f[12] = psp_load_float(kit::reg(R_S2) + SHOT_TASK_OBJECT_INIT_VALUE);
      KIT_CALL_NOADDR(32, spawn_task_object_39);
    }
  }
// Early scatter shots join here, and shots that have just landed pass through too, so landing does
// not skip the level step.
level:
  kit::reg(R_A0) = kit::reg(R_S2);
  KIT_CALL_NOADDR(33, shot_advance_level);
  // The level table is applied only when the advance returns nonzero, and before the stage machine
  // runs.
  if (kit::reg(R_V0) != 0) {
    kit::reg(R_A0) = kit::reg(R_S2);
    KIT_CALL_NOADDR(34, shot_apply_level_table);
  }
  kit::reg(R_A0) = kit::reg(R_S2);
  // The argument is the address of the call site. The callee returns 8 bytes further on, past the
  // delay slot, which is the resume address declared with the entries.
  KIT_CALL(0x09b71fa8, shot_update_draw_stages);  // returns into the epilogue 0x09b71fb0
epilogue:
  // The return address is restored before the other registers because 0x09b71fb4 is an entry of
  // its own: whoever jumps there must already have ra loaded and the frame still open.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b71fb4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
