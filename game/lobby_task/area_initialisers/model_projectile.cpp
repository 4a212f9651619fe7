// The lobby model projectile (scene-object class 0x2E): a flight from a lobby character toward a
// fixed point, straight (variant 0) or on a spinning arc (variant 1), with a looping sound until
// the character's motion changes, or a short burst at one of its joints (variant 2). Its two
// spawners, queue, node attach, start, per-frame method and destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/matrix.h"
#include "game/lobby_task/area_initialisers/scene_object.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/lobby_task/lobby_model_projectile.h"

namespace game::lobby_task {

using game_sub::managed_object_delete;
using game_sub::managed_object_destruct;

namespace {

namespace so = scene_object;
namespace mm = eboot::model_math;

constexpr u32 PASS = 5;
constexpr u32 STRAIGHT = 0;
constexpr u32 ARC = 1;
constexpr u32 BURST = 2;
constexpr u32 FLIGHT_GROUP = 55;
constexpr u32 FLIGHT_LIFETIME = 30;
constexpr u32 BURST_GROUP = 23;
constexpr u32 BURST_LIFETIME = 10;
constexpr u32 MOVING_FRAMES = 76;  // a flight rests from counter 76 on
constexpr u32 LAUNCH_SOUND = 36;
constexpr u32 LOOP_SOUND = 37;
constexpr u32 LOOP_PERIOD = 15;
constexpr u32 LOBBY_SCENE_RUNNING = 1;
constexpr u32 MOTION_DONE = 1048;
constexpr u32 LAST_FLIGHT_STEP = 25;  // an action step below this ends the flight
constexpr f32 ARC_HEIGHT = 100.0f;
constexpr f32 ARC_SPIN_STEP = 0.040142573f;  // 2.3 degrees

u32 variant(u32 self) { return psp_load_u8(self + MANAGED_OBJECT_VARIANT); }
u32 counter(u32 self) { return kit::sext16(psp_load_u16(self + LOBBY_MODEL_PROJECTILE_AGE)); }
f32 fl(u32 self, u32 offset) { return psp_load_float(self + offset); }
void put(u32 self, u32 offset, f32 v) { psp_store_float(self + offset, v); }
void zero4(u32 at) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(at + i, 0);
}

}  // namespace

// The positioned request of sound ID from bank 1 at the object in s0 (the three stack words 0).
#define MODEL_PROJECTILE_SOUND(N, ID)                                   \
  do {                                                                  \
    for (u32 i = 0; i < 12; i += 4) psp_store_u32(kit::reg(R_SP) + i, 0); \
    kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                   \
    kit::reg(R_A1) = 1;                                                 \
    kit::reg(R_A2) = (ID);                                              \
    kit::reg(R_A3) = 0;                                                 \
    kit::reg(R_T0) = 96;                                                \
    kit::reg(R_T1) = 0;                                                 \
    kit::reg(R_T2) = kit::reg(R_S0) + MANAGED_OBJECT_POSITION;          \
    kit::reg(R_T3) = 2;                                                 \
    KIT_CALL_NOADDR(N, eboot::sound_effect_request_at);                 \
  } while (0)

// The factory and init of a new projectile into s0; the spawner ends when the heap is full.
#define MODEL_PROJECTILE_MAKE(N)                                    \
  do {                                                              \
    kit::reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);              \
    KIT_CALL_NOADDR(N##0, game_sub::new_managed_class2e);           \
    kit::reg(R_S0) = kit::reg(R_V0);                                \
    if (kit::reg(R_S0) == 0) goto done;                             \
    kit::reg(R_A0) = kit::reg(R_S0);                                \
    KIT_CALL_NOADDR(N##1, game_sub::managed_object_init);           \
  } while (0)

// 0x09af46b0 model_projectile_spawn: a0 variant, a1 start position (four floats), a2 orientation
// (16 floats) or 0, a3 owner, t0 sound phase; a flight of 30 frames toward the target point in
// the ground plane. 48-byte frame: the record's copy +0, s0 (object) +16, s1 (variant) +20, s2
// (position) +24, s3 (matrix) +28, s4 (owner) +32, s5 (phase) +36, ra +40.
constexpr kit::frame_layout MODEL_PROJECTILE_SPAWN_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}, {R_RA, 40}}};
KIT_ENTRIES(model_projectile_spawn);
KIT_BODY(model_projectile_spawn) {
  KIT_BEGIN(model_projectile_spawn);
  KIT_FRAME_OPEN(MODEL_PROJECTILE_SPAWN_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S2) = kit::reg(R_A1);
  kit::reg(R_S3) = kit::reg(R_A2);
  kit::reg(R_S4) = kit::reg(R_A3);
  kit::reg(R_S5) = kit::reg(R_T0);
  MODEL_PROJECTILE_MAKE(1);
  {
    const u32 self = kit::reg(R_S0), from = kit::reg(R_S2);
    psp_store_u8(self + MANAGED_OBJECT_VARIANT, kit::reg(R_S1) & 0xFF);
    psp_store_u16(self + LOBBY_MODEL_PROJECTILE_MESH_GROUP, FLIGHT_GROUP);
    psp_store_u16(self + LOBBY_MODEL_PROJECTILE_LIFETIME, FLIGHT_LIFETIME);
    psp_store_u32(self + MANAGED_OBJECT_OWNER, kit::reg(R_S4));
    psp_store_u16(self + LOBBY_MODEL_PROJECTILE_SOUND_PHASE, kit::reg(R_S5) & 0xFFFF);
    if (kit::reg(R_S3) != 0) {
      for (u32 i = 0; i < 64; i += 4) psp_store_u32(self + LOBBY_MODEL_PROJECTILE_ORIENTATION + i, psp_load_u32(kit::reg(R_S3) + i));
    } else {
      mm::store(self + LOBBY_MODEL_PROJECTILE_ORIENTATION, mm::identity());
    }
    for (u32 i = 0; i < 16; i += 4) {
      psp_store_u32(self + LOBBY_MODEL_PROJECTILE_ORIGIN + i, psp_load_u32(from + i));
      psp_store_u32(self + MANAGED_OBJECT_POSITION + i, psp_load_u32(from + i));
    }
    zero4(self + LOBBY_MODEL_PROJECTILE_BURST_SCALE);
    f32 d[4];
    for (u32 i = 0; i < 4; ++i) d[i] = psp_load_float(MODEL_PROJECTILE_TARGET + 4 * i) - psp_load_float(from + 4 * i);
    d[1] = 0.0f;
    const f32 per_frame = 1.0f / static_cast<f32>(psp_load_u16(self + LOBBY_MODEL_PROJECTILE_LIFETIME));
    for (u32 i = 0; i < 4; ++i) put(self, LOBBY_MODEL_PROJECTILE_VELOCITY + 4 * i, d[i] * per_frame);
    if ((kit::reg(R_S1) & 0xFF) == ARC) put(self, LOBBY_MODEL_PROJECTILE_ARC_HEIGHT, ARC_HEIGHT);
  }
  SCENE_OBJECT_SPAWN_CLOSE(2, model_projectile_attach_node, MODEL_PROJECTILE_FALLBACK_STATE, kit::reg(R_SP));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af4958 model_projectile_spawn_at_joint: a0 the character, a1 joint (16 bits), a2 variant;
// a burst of 10 frames at the joint, moved by an offset turned to the camera. 64-byte frame: the
// record's copy +0, the joint's position +16, s0 (object) +32, s1 (character) +36, s2 (joint)
// +40, s3 (variant) +44, ra +48.
constexpr kit::frame_layout MODEL_PROJECTILE_SPAWN_AT_JOINT_FRAME{
    64, {{R_S0, 32}, {R_S1, 36}, {R_S2, 40}, {R_S3, 44}, {R_RA, 48}}};
KIT_ENTRIES(model_projectile_spawn_at_joint);
KIT_BODY(model_projectile_spawn_at_joint) {
  KIT_BEGIN(model_projectile_spawn_at_joint);
  KIT_FRAME_OPEN(MODEL_PROJECTILE_SPAWN_AT_JOINT_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S2) = kit::reg(R_A1);
  kit::reg(R_S3) = kit::reg(R_A2);
  MODEL_PROJECTILE_MAKE(1);
  psp_store_u8(kit::reg(R_S0) + MANAGED_OBJECT_VARIANT, kit::reg(R_S3) & 0xFF);
  psp_store_u16(kit::reg(R_S0) + LOBBY_MODEL_PROJECTILE_MESH_GROUP, BURST_GROUP);
  psp_store_u16(kit::reg(R_S0) + LOBBY_MODEL_PROJECTILE_LIFETIME, BURST_LIFETIME);
  mm::store(kit::reg(R_S0) + LOBBY_MODEL_PROJECTILE_ORIENTATION, mm::identity());
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = kit::reg(R_SP) + 16;
  kit::reg(R_A2) = kit::sext16(kit::reg(R_S2));
  KIT_CALL_NOADDR(2, eboot::model_joint_position_get);
  {
    const u32 self = kit::reg(R_S0), camera = psp_load_u32(CAMERA_PTR);
    const f32 o[3] = {psp_load_float(MODEL_PROJECTILE_JOINT_OFFSET), psp_load_float(MODEL_PROJECTILE_JOINT_OFFSET + 4),
                      psp_load_float(MODEL_PROJECTILE_JOINT_OFFSET + 8)};
    for (u32 i = 0; i < 3; ++i) {
      const u32 row = camera + CAMERA_TO_WORLD + 16 * i;
      const f32 turned = o[0] * psp_load_float(row) + o[1] * psp_load_float(row + 4) + o[2] * psp_load_float(row + 8);
      const f32 at = psp_load_float(kit::reg(R_SP) + 16 + 4 * i) + turned;
      put(self, LOBBY_MODEL_PROJECTILE_ORIGIN + 4 * i, at);
      put(self, MANAGED_OBJECT_POSITION + 4 * i, at);
    }
    zero4(self + LOBBY_MODEL_PROJECTILE_BURST_SCALE);
    zero4(self + LOBBY_MODEL_PROJECTILE_VELOCITY);
  }
  SCENE_OBJECT_SPAWN_CLOSE(3, model_projectile_attach_node, MODEL_PROJECTILE_JOINT_FALLBACK_STATE, kit::reg(R_SP));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af51c8 model_projectile_queue: a0 object; its node into pass 5 while the counter has not
// passed the lifetime. 16-byte frame: ra +12.
constexpr kit::frame_layout MODEL_PROJECTILE_QUEUE_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(model_projectile_queue);
KIT_BODY(model_projectile_queue) {
  KIT_BEGIN(model_projectile_queue);
  KIT_FRAME_OPEN(MODEL_PROJECTILE_QUEUE_FRAME);
  if (!(kit::as_signed(psp_load_u16(kit::reg(R_A0) + LOBBY_MODEL_PROJECTILE_LIFETIME)) < kit::as_signed(counter(kit::reg(R_A0))))) {
    MANAGED_QUEUE_SLOT(1, PASS, so::node(kit::reg(R_A0)));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af5210 model_projectile_attach_node: a0 object; v0 1 with a node, else 0.
KIT_ENTRIES(model_projectile_attach_node);
KIT_BODY(model_projectile_attach_node) {
  KIT_BEGIN(model_projectile_attach_node);
  SCENE_OBJECT_ATTACH_NODE();
  KIT_END();
}

// 0x09af5280 model_projectile_start: a0 object; the counter from 0, drawn, the launch sound for a
// flight, the start hook and the run record.
KIT_ENTRIES(model_projectile_start);
KIT_BODY(model_projectile_start) {
  KIT_BEGIN(model_projectile_start);
  SCENE_OBJECT_START(MODEL_PROJECTILE_RUN_STATE,
                     if (variant(kit::reg(R_S0)) == STRAIGHT || variant(kit::reg(R_S0)) == ARC)
                         MODEL_PROJECTILE_SOUND(1, LAUNCH_SOUND));
  KIT_END();
}

// 0x09af5350 model_projectile_update: a0 object; ends when the lobby scene stops; a flight moves
// for 76 frames, ends when its owner's motion changes and plays its loop every 15 frames; a burst
// follows its scale track and ends past its lifetime. 32-byte frame: the record's copy and the
// sound's stack words +0, s0 (object) +16, ra +20.
constexpr kit::frame_layout MODEL_PROJECTILE_UPDATE_FRAME{32, {{R_S0, 16}, {R_RA, 20}}};
KIT_ENTRIES(model_projectile_update);
KIT_BODY(model_projectile_update) {
  KIT_BEGIN(model_projectile_update);
  KIT_FRAME_OPEN(MODEL_PROJECTILE_UPDATE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(psp_load_u32(GAME_SUB_PROGRESS_PTR) + GAME_SUB_PROGRESS_AREA_SOUND_GATE) != LOBBY_SCENE_RUNNING) {
    MANAGED_STATE_SET(1, kit::reg(R_S0), MODEL_PROJECTILE_SCENE_OFF_STATE, kit::reg(R_SP));
    so::clear_flags(kit::reg(R_S0), MANAGED_OBJECT_FLAG_DRAWN);
    goto done;
  }
  if (variant(kit::reg(R_S0)) == BURST) {
    kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    kit::reg(R_A1) = MODEL_PROJECTILE_BURST_SCALE_TRACK;
    kit::reg(R_A2) = kit::reg(R_S0) + LOBBY_MODEL_PROJECTILE_BURST_SCALE;
    guest_regs.f[12] = static_cast<f32>(kit::as_signed(counter(kit::reg(R_S0))));
    KIT_CALL_NOADDR(2, eboot::key_lerp_vec3);
    SCENE_OBJECT_TAIL(3, so::node(kit::reg(R_S0)), LOBBY_MODEL_PROJECTILE_LIFETIME, MODEL_PROJECTILE_END_STATE, kit::reg(R_SP));
    goto done;
  }
  if (kit::as_signed(counter(kit::reg(R_S0))) < static_cast<s32>(MOVING_FRAMES)) {
    const u32 self = kit::reg(R_S0);
    const f32 c = static_cast<f32>(kit::as_signed(counter(self)));
    if (variant(self) == ARC) {
      put(self, MANAGED_OBJECT_POSITION, fl(self, LOBBY_MODEL_PROJECTILE_ORIGIN) + fl(self, LOBBY_MODEL_PROJECTILE_VELOCITY) * c);
      put(self, MANAGED_OBJECT_POSITION + 8,
          fl(self, LOBBY_MODEL_PROJECTILE_ORIGIN + 8) + fl(self, LOBBY_MODEL_PROJECTILE_VELOCITY + 8) * c);
      guest_regs.f[12] = static_cast<f32>(psp_load_u16(self + LOBBY_MODEL_PROJECTILE_LIFETIME));
      guest_regs.f[13] = fl(self, LOBBY_MODEL_PROJECTILE_ARC_HEIGHT);
      guest_regs.f[14] = c;
    } else if (variant(self) == STRAIGHT) {
      for (u32 j = 0; j < 12; j += 4)
        put(self, MANAGED_OBJECT_POSITION + j,
            fl(self, LOBBY_MODEL_PROJECTILE_ORIGIN + j) + fl(self, LOBBY_MODEL_PROJECTILE_VELOCITY + j) * c);
    }
  }
  if (kit::as_signed(counter(kit::reg(R_S0))) < static_cast<s32>(MOVING_FRAMES) && variant(kit::reg(R_S0)) == ARC) {
    KIT_CALL_NOADDR(4, projectile_parabola_height);
    put(kit::reg(R_S0), MANAGED_OBJECT_POSITION + 4, fl(kit::reg(R_S0), LOBBY_MODEL_PROJECTILE_ORIGIN + 4) + guest_regs.f[0]);
    put(kit::reg(R_S0), LOBBY_MODEL_PROJECTILE_SPIN, fl(kit::reg(R_S0), LOBBY_MODEL_PROJECTILE_SPIN) - ARC_SPIN_STEP);
  }
  so::node_follows(kit::reg(R_S0), so::node(kit::reg(R_S0)));
  if (variant(kit::reg(R_S0)) != STRAIGHT && variant(kit::reg(R_S0)) != ARC) goto done;
  psp_store_u16(kit::reg(R_S0) + LOBBY_MODEL_PROJECTILE_AGE, kit::add(counter(kit::reg(R_S0)), 1) & 0xFFFF);
  {
    const u32 owner = psp_load_u32(kit::reg(R_S0) + MANAGED_OBJECT_OWNER);
    if (psp_load_u16(owner + LOBBY_CHARACTER_MOTION_CODE) == MOTION_DONE ||
        psp_load_u8(owner + LOBBY_CHARACTER_ACTION_STEP) < LAST_FLIGHT_STEP) {
      MANAGED_STATE_SET(5, kit::reg(R_S0), MODEL_PROJECTILE_OWNER_DONE_STATE, kit::reg(R_SP));
      so::clear_flags(kit::reg(R_S0), MANAGED_OBJECT_FLAG_DRAWN);
      goto done;
    }
  }
  if (psp_load_u16(kit::reg(R_S0) + LOBBY_MODEL_PROJECTILE_SOUND_PHASE) == 0) MODEL_PROJECTILE_SOUND(6, LOOP_SOUND);
  {
    const u32 phase = kit::sext16(kit::add(psp_load_u16(kit::reg(R_S0) + LOBBY_MODEL_PROJECTILE_SOUND_PHASE), 1) & 0xFFFF);
    psp_store_u16(kit::reg(R_S0) + LOBBY_MODEL_PROJECTILE_SOUND_PHASE,
                  kit::as_signed(phase) >= static_cast<s32>(LOOP_PERIOD) ? 0 : phase & 0xFFFF);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af5760 model_projectile_destroy: a0 object or 0, a1 flag (s16); v0 = a0.
KIT_ENTRIES(model_projectile_destroy);
KIT_BODY(model_projectile_destroy) {
  KIT_BEGIN(model_projectile_destroy);
  MANAGED_CLASS_DESTRUCT(MODEL_PROJECTILE_VTABLE);
  KIT_END();
}

}  // namespace game::lobby_task
