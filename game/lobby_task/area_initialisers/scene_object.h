// What the lobby's five scene-object classes (game_sub managed objects of class codes 0x2C to
// 0x30) share: the render-node attach, the start method of classes 0x2D to 0x30, the per-frame
// tail that moves the node and ends the object past its lifetime, and the spawner's closing
// steps. Only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include "game/eboot/model_world/matrix.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task::scene_object {

// Bits 24..31 of the id: the class code the node's owner byte is tagged with.
inline u32 class_code(u32 object) { return psp_load_u32(object + MANAGED_OBJECT_ID) >> 24; }
inline u32 flags(u32 object) { return psp_load_u32(object + MANAGED_OBJECT_FLAGS); }
inline void set_flags(u32 object, u32 bits) { psp_store_u32(object + MANAGED_OBJECT_FLAGS, flags(object) | bits); }
inline void clear_flags(u32 object, u32 bits) { psp_store_u32(object + MANAGED_OBJECT_FLAGS, flags(object) & ~bits); }
inline u32 node(u32 object) { return psp_load_u32(object + MANAGED_OBJECT_SLOTS); }

// The object's position (four words) into the node N, where the render pass sorts it.
inline void node_follows(u32 object, u32 n) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(n + MANAGED_SLOT_POSITION + i, psp_load_u32(object + MANAGED_OBJECT_POSITION + i));
}

// One step of the class's frame counter at COUNTER (16 bits); true when the lifetime at LIFETIME
// (unsigned 16 bits) is below the new count (signed) or the end was requested.
inline bool count_and_expired(u32 object, u32 counter, u32 lifetime) {
  const u32 age = kit::sext16(kit::add(psp_load_u16(object + counter), 1) & 0xFFFF);
  psp_store_u16(object + counter, age & 0xFFFF);
  return kit::as_signed(psp_load_u16(object + lifetime)) < kit::as_signed(age) ||
         (flags(object) & MANAGED_OBJECT_FLAG_SUPERSEDED) != 0;
}

// A particle's world matrix: a model point rolled about z by the angle at ROLL, scaled by the
// three floats at SCALE, turned by the camera's rows (camera to world) when FACE so that it faces
// the camera, and moved to the object's position.
inline eboot::model_math::mat4 rolled_matrix(u32 object, u32 roll, u32 scale, bool face) {
  namespace mm = eboot::model_math;
  const f32 a = psp_load_float(object + roll);
  const f32 c = mm::cos(a), s = mm::sin(a);
  const f32 sx = psp_load_float(object + scale), sy = psp_load_float(object + scale + 4);
  const f32 sz = psp_load_float(object + scale + 8);
  const f32 axes[3][3] = {{c * sx, s * sy, 0.0f}, {-s * sx, c * sy, 0.0f}, {0.0f, 0.0f, sz}};
  mm::mat4 w = mm::identity();
  const u32 camera = psp_load_u32(CAMERA_PTR);
  for (u32 i = 0; i < 3; ++i)
    for (u32 j = 0; j < 3; ++j) {
      if (!face) {
        w.at(i, j) = axes[i][j];
        continue;
      }
      f32 sum = 0.0f;
      for (u32 k = 0; k < 3; ++k) sum = sum + axes[i][k] * psp_load_float(camera + CAMERA_TO_WORLD + 16 * k + 4 * j);
      w.at(i, j) = sum;
    }
  for (u32 j = 0; j < 3; ++j) w.at(3, j) = psp_load_float(object + MANAGED_OBJECT_POSITION + 4 * j);
  return w;
}

// The frames of the node attach (s0 +0, ra +12) and of the start (s0 +16, ra +20).
inline constexpr kit::frame_layout ATTACH_NODE_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
inline constexpr kit::frame_layout START_FRAME{32, {{R_S0, 16}, {R_RA, 20}}};

}  // namespace game::lobby_task::scene_object

// The render-node attach (a0 object; v0 1 with a node of slot table B tagged with the class
// code at +68, its owner word the object; 0 with +68 = 0 when none is free). 16-byte frame: s0
// (the object) +0, ra +12.
#define SCENE_OBJECT_ATTACH_NODE()                                                          \
  do {                                                                                      \
    KIT_FRAME_OPEN(::game::lobby_task::scene_object::ATTACH_NODE_FRAME);                    \
    kit::reg(R_S0) = kit::reg(R_A0);                                                        \
    kit::reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);                                      \
    kit::reg(R_A1) = 1;                                                                     \
    kit::reg(R_A2) = ::game::lobby_task::scene_object::class_code(kit::reg(R_S0));          \
    kit::reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;                                                          \
    KIT_CALL_NOADDR(1, game_sub::managed_slots_alloc);                                      \
    psp_store_u32(kit::reg(R_S0) + MANAGED_OBJECT_SLOTS, kit::reg(R_V0));                   \
    if (kit::reg(R_V0) != 0) {                                                              \
      psp_store_u8(kit::reg(R_S0) + MANAGED_OBJECT_SLOT_COUNT, 1);                          \
      kit::reg(R_A0) = kit::reg(R_V0);                                                      \
      kit::reg(R_A1) = kit::reg(R_S0);                                                      \
      KIT_CALL_NOADDR(2, game_sub::managed_slot_set_owner);                                 \
      kit::reg(R_V0) = 1;                                                                   \
    }                                                                                       \
    KIT_FRAME_RETURN();                                                                     \
  } while (0)

// The start method of classes 0x2D to 0x30 (a0 object): counter +56 = 0, drawn, the class's
// start hook (virtual +32), then its run record. 32-byte frame: the record's copy +0, s0 (the
// object) +16, ra +20. PRE runs before the hook (a statement; numbers 1..4 are free for it).
#define SCENE_OBJECT_START(RUN_STATE, PRE)                                                  \
  do {                                                                                      \
    KIT_FRAME_OPEN(::game::lobby_task::scene_object::START_FRAME);                          \
    kit::reg(R_S0) = kit::reg(R_A0);                                                        \
    psp_store_u16(kit::reg(R_S0) + MANAGED_OBJECT_HALF_56, 0);                              \
    ::game::lobby_task::scene_object::set_flags(kit::reg(R_S0), MANAGED_OBJECT_FLAG_DRAWN);        \
    PRE;                                                                                    \
    kit::reg(R_A0) = kit::reg(R_S0);                                                        \
    KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(kit::reg(R_S0) + MANAGED_OBJECT_VTABLE) + \
                                       MANAGED_OBJECT_VT_START_HOOK));                             \
    MANAGED_STATE_SET(6, kit::reg(R_S0), RUN_STATE, kit::reg(R_SP));                        \
    KIT_FRAME_RETURN();                                                                     \
  } while (0)

// The per-frame tail of the object in s0: its node NODE follows the position, the counter +56
// steps on, and past the lifetime at LIFETIME (or on an end request) the end record is stored
// and the object leaves the draw walk. LOCAL is a 12-byte frame slot for the record's copy.
#define SCENE_OBJECT_TAIL(N, NODE, LIFETIME, END_STATE, LOCAL)                              \
  do {                                                                                      \
    ::game::lobby_task::scene_object::node_follows(kit::reg(R_S0), (NODE));                 \
    if (::game::lobby_task::scene_object::count_and_expired(kit::reg(R_S0),                 \
                                                            MANAGED_OBJECT_HALF_56, (LIFETIME))) { \
      MANAGED_STATE_SET(N, kit::reg(R_S0), END_STATE, LOCAL);                               \
      ::game::lobby_task::scene_object::clear_flags(kit::reg(R_S0), MANAGED_OBJECT_FLAG_DRAWN);    \
    }                                                                                       \
  } while (0)

// The spawner's closing steps for the object in s0: appended at the list tail, a node attached
// with ATTACH, and the FALLBACK record stored (when set) if none was free. LOCAL as above.
#define SCENE_OBJECT_SPAWN_CLOSE(N, ATTACH, FALLBACK, LOCAL)                                \
  do {                                                                                      \
    managed_object_append(kit::reg(R_S0));                                                  \
    kit::reg(R_A0) = kit::reg(R_S0);                                                        \
    KIT_CALL_NOADDR(N##0, ATTACH);                                                          \
    if (kit::reg(R_V0) == 0) MANAGED_STATE_SET(N##1, kit::reg(R_S0), FALLBACK, LOCAL);       \
  } while (0)
