// The lobby character marker (scene-object class 0x2C): a flat icon beside a lobby character
// that faces the camera, blinks, scales with its distance and fades with the character. Its
// destructor, spawner, start, per-frame method, queueing and draw. Only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/lobby_task/area_initialisers/scene_object.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/lobby_task/lobby_char_marker.h"
#include "game_records/lobby_task/lobby_marker_vertex.h"

namespace game::lobby_task {

using game_sub::managed_object_delete;
using game_sub::managed_object_destruct;

namespace {

namespace so = scene_object;

constexpr u32 PASS = 7;
constexpr u32 VERTEX_COUNT = 4;
constexpr u32 TALL_KIND = 1;
constexpr f32 TALL_RAISE = 70.0f;

u32 character(u32 self) { return psp_load_u32(self + MANAGED_OBJECT_OWNER); }
f32 camf(u32 offset) { return psp_load_float(psp_load_u32(CAMERA_PTR) + offset); }

// Element I of rows 0..2 of the camera matrix at BASE (16 bytes apart).
struct Rows {
  f32 r[3][3];
};
Rows rows(u32 base) {
  Rows m{};
  for (u32 i = 0; i < 3; ++i)
    for (u32 j = 0; j < 3; ++j) m.r[i][j] = camf(base + 16 * i + 4 * j);
  return m;
}
// v.x·R0 + v.y·R1 + v.z·R2, component by component.
void turn(const Rows& m, const f32 v[3], f32 out[3]) {
  for (u32 j = 0; j < 3; ++j) out[j] = v[0] * m.r[0][j] + v[1] * m.r[1][j] + v[2] * m.r[2][j];
}
// The view depth of a point: x·c2952 + y·c2968 + z·c2984 + c3000 (negative in front).
f32 view_z(const f32 p[3]) {
  return p[0] * camf(CAMERA_LOOK_AT + 8) + p[1] * camf(CAMERA_LOOK_AT + 24) + p[2] * camf(CAMERA_LOOK_AT + 40) +
         camf(CAMERA_LOOK_AT + 56);
}

}  // namespace

// 0x09af25a0 char_marker_destroy: a0 object or 0, a1 flag (s16); v0 = a0.
KIT_ENTRIES(char_marker_destroy);
KIT_BODY(char_marker_destroy) {
  KIT_BEGIN(char_marker_destroy);
  MANAGED_CLASS_DESTRUCT(CHAR_MARKER_VTABLE);
  KIT_END();
}

// 0x09af2600 char_marker_spawn: a0 the character; a marker that follows it, appended at the list
// tail without a node (its start attaches one). 16-byte frame: s0 (character) +0, s1 (the
// object) +4, ra +12.
constexpr kit::frame_layout CHAR_MARKER_SPAWN_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(char_marker_spawn);
KIT_BODY(char_marker_spawn) {
  KIT_BEGIN(char_marker_spawn);
  KIT_FRAME_OPEN(CHAR_MARKER_SPAWN_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, game_sub::new_managed_class2c);
  kit::reg(R_S1) = kit::reg(R_V0);
  if (kit::reg(R_S1) != 0) {
    kit::reg(R_A0) = kit::reg(R_S1);
    KIT_CALL_NOADDR(2, game_sub::managed_object_init);
    psp_store_u32(kit::reg(R_S1) + MANAGED_OBJECT_OWNER, kit::reg(R_S0));
    managed_object_append(kit::reg(R_S1));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af26b0 char_marker_draw: a0 object (a1 its node, not read); the quad as one triangle strip
// of four vertices with the lobby pack's entry 1, alpha-blended, under an identity world matrix.
// When the image is not in the pack nothing is drawn, but the render state is put back all the
// same. 112-byte frame: the matrix +0, the image record +64, s0 (object) +96, s1 (the height's
// exponent) +100, ra +104.
constexpr kit::frame_layout CHAR_MARKER_DRAW_FRAME{112, {{R_S0, 96}, {R_S1, 100}, {R_RA, 104}}};
KIT_ENTRIES(char_marker_draw);
KIT_BODY(char_marker_draw) {
  KIT_BEGIN(char_marker_draw);
  KIT_FRAME_OPEN(CHAR_MARKER_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  ge_emit(0xDBFF0006);
  ge_emit(0x1F000000);
  ge_emit(0x17000000);
  ge_emit(0x21000001);
  ge_emit(0xDF000032);
  ge_emit(0xC7000101);
  eboot::model_math::store(kit::reg(R_SP), eboot::model_math::identity());
  kit::reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  kit::reg(R_A1) = kit::reg(R_SP);
  KIT_CALL_NOADDR(1, eboot::ge_load_world_matrix);
  kit::reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, eboot::res_registry_find);
  kit::reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  kit::reg(R_A1) = kit::reg(R_V0);
  kit::reg(R_A2) = 1;
  kit::reg(R_A3) = 0;
  kit::reg(R_T0) = 0;
  kit::reg(R_T1) = kit::reg(R_SP) + 64;
  KIT_CALL_NOADDR(3, eboot::tagged_pack_entry_lookup);
  if (kit::reg(R_V0) != 0) {
    ge_emit(0xC2000001);
    ge_emit(0xC3000000 | psp_load_u32(kit::reg(R_SP) + 68));
    {
      const u32 pixels = psp_load_u32(kit::reg(R_SP) + 64);
      ge_emit(0xA0000000 | (pixels & 0xFFFFFF));
      ge_emit(0xA8000000 | ((pixels >> 8) & 0xFF0000) | psp_load_u16(kit::reg(R_SP) + 72));
    }
    kit::reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
    kit::reg(R_A1) = psp_load_u16(kit::reg(R_SP) + 74);
    KIT_CALL_NOADDR(4, eboot::pow2_exponent_ceil);
    kit::reg(R_S1) = kit::reg(R_V0);
    kit::reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
    kit::reg(R_A1) = psp_load_u16(kit::reg(R_SP) + 72);
    KIT_CALL_NOADDR(5, eboot::pow2_exponent_ceil);
    ge_emit(0xB8000000 | ((kit::reg(R_S1) << 8) & 0xFFFF00) | (kit::reg(R_V0) & 0xFF));
    {
      const u32 palette = psp_load_u32(kit::reg(R_SP) + 76);
      ge_emit(0xC500FF00 | psp_load_u32(kit::reg(R_SP) + 80));
      ge_emit(0xB0000000 | (palette & 0xFFFFFF));
      ge_emit(0xB1000000 | ((palette >> 8) & 0xFF0000));
    }
    ge_emit(0xC4000020);
    ge_emit(0xCB000000);
    ge_emit(0x483F8000);
    ge_emit(0x493F8000);
    {
      const u32 vertices = kit::reg(R_S0) + LOBBY_CHAR_MARKER_VERTICES;
      ge_emit(0x10000000 | ((vertices >> 8) & 0xFF0000));
      ge_emit(0x01000000 | (vertices & 0xFFFFFF));
    }
    ge_emit(0x1200019F);
    ge_emit(0x04040004);
  }
  ge_emit(0xC7000000);
  ge_emit(0xDBFF8007);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af2ac8 char_marker_queue: a0 object; into pass 7 at its node while it has an alpha and the
// node lies more than 10 units in front of the camera. 16-byte frame: ra +12.
constexpr kit::frame_layout CHAR_MARKER_QUEUE_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(char_marker_queue);
KIT_BODY(char_marker_queue) {
  KIT_BEGIN(char_marker_queue);
  KIT_FRAME_OPEN(CHAR_MARKER_QUEUE_FRAME);
  if (psp_load_u8(kit::reg(R_A0) + LOBBY_CHAR_MARKER_ALPHA) != 0) {
    const u32 n = so::node(kit::reg(R_A0));
    const f32 p[3] = {psp_load_float(n + MANAGED_SLOT_POSITION), psp_load_float(n + MANAGED_SLOT_POSITION + 4),
                      psp_load_float(n + MANAGED_SLOT_POSITION + 8)};
    if (view_z(p) < -10.0f) {
      kit::reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
      kit::reg(R_A1) = PASS;
      kit::reg(R_A2) = n;
      kit::reg(R_A3) = n + MANAGED_SLOT_POSITION;
      kit::reg(R_T0) = 0;
      KIT_CALL_NOADDR(1, eboot::draw_list_insert);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af2b58 char_marker_start: a0 object; a node of slot table B, then drawn, the start hook
// (virtual +32) and the run record; without a free node only the no-node record. 32-byte frame:
// the record's copy +0, s0 (object) +16, ra +20.
constexpr kit::frame_layout CHAR_MARKER_START_FRAME{32, {{R_S0, 16}, {R_RA, 20}}};
KIT_ENTRIES(char_marker_start);
KIT_BODY(char_marker_start) {
  KIT_BEGIN(char_marker_start);
  KIT_FRAME_OPEN(CHAR_MARKER_START_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  kit::reg(R_A1) = 1;
  kit::reg(R_A2) = so::class_code(kit::reg(R_S0));
  kit::reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(1, game_sub::managed_slots_alloc);
  psp_store_u32(kit::reg(R_S0) + MANAGED_OBJECT_SLOTS, kit::reg(R_V0));
  if (kit::reg(R_V0) == 0) {
    MANAGED_STATE_SET(2, kit::reg(R_S0), CHAR_MARKER_NO_NODE_STATE, kit::reg(R_SP));
  } else {
    psp_store_u8(kit::reg(R_S0) + MANAGED_OBJECT_SLOT_COUNT, 1);
    kit::reg(R_A0) = kit::reg(R_V0);
    kit::reg(R_A1) = kit::reg(R_S0);
    KIT_CALL_NOADDR(3, game_sub::managed_slot_set_owner);
    so::set_flags(kit::reg(R_S0), MANAGED_OBJECT_FLAG_DRAWN);
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(kit::reg(R_S0) + MANAGED_OBJECT_VTABLE) + MANAGED_OBJECT_VT_START_HOOK));
    MANAGED_STATE_SET(5, kit::reg(R_S0), CHAR_MARKER_RUN_STATE, kit::reg(R_SP));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af2c78 char_marker_update: a0 object; blinks, follows the character 20 across, its kind's
// height up and 80 toward the camera, scaled by the distance class, and turns the quad to the
// camera; once the character's mark is gone it leaves the draw walk with the hidden record.
// 32-byte frame: the record's copy +0, s0 (object) +16, ra +20.
constexpr kit::frame_layout CHAR_MARKER_UPDATE_FRAME{32, {{R_S0, 16}, {R_RA, 20}}};
KIT_ENTRIES(char_marker_update);
KIT_BODY(char_marker_update) {
  KIT_BEGIN(char_marker_update);
  KIT_FRAME_OPEN(CHAR_MARKER_UPDATE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 self = kit::reg(R_S0), ch = character(self);
    const u32 blink = kit::add(psp_load_u16(self + LOBBY_CHAR_MARKER_BLINK), 1) & 31;
    psp_store_u16(self + LOBBY_CHAR_MARKER_BLINK, blink);
    if (psp_load_u8(ch + LOBBY_CHARACTER_NEW_TALK_MARK) == 0) {
      so::clear_flags(self, MANAGED_OBJECT_FLAG_DRAWN);
      goto hidden;
    }
    psp_store_u8(self + LOBBY_CHAR_MARKER_ALPHA, psp_load_u8(ch + LOBBY_CHARACTER_ALPHA));
    const u32 kind = psp_load_u8(ch + LOBBY_CHARACTER_KIND);
    f32 height = psp_load_float(CHAR_MARKER_HEIGHTS + 4 * kind);
    const u32 talk = psp_load_u8(ch + LOBBY_CHARACTER_TALK_ID);
    if (kind == TALL_KIND && (talk == 4 || talk == 5)) height = height + TALL_RAISE;
    const Rows a = rows(CAMERA_TO_WORLD), b = rows(CAMERA_YAW_MATRIX);
    const f32 v[3] = {20.0f, height, 80.0f};
    f32 o[3], p[3];
    turn(a, v, o);
    for (u32 j = 0; j < 3; ++j) p[j] = psp_load_float(ch + LOBBY_CHARACTER_POSITION + 4 * j) + o[j];
    const f32 d = -view_z(p);
    const f32 near = psp_load_float(CHAR_MARKER_NEAR), far = psp_load_float(CHAR_MARKER_FAR);
    f32 s;
    u32 distance_class;
    if (d < near) {
      distance_class = 2;
      s = 1.0f - (1.0f - d / near) * 0.75f;
    } else if (d < far) {
      const f32 t = (d - near) / (far - near);
      distance_class = t < 0.25f ? 2 : 1;
      s = 1.0f;
    } else {
      distance_class = 1;
      s = 1.0f + (d / far - 1.0f) * 0.75f;
    }
    psp_store_u32(self + LOBBY_CHAR_MARKER_DISTANCE_CLASS, distance_class);
    psp_store_float(self + LOBBY_CHAR_MARKER_SCALE, s);
    const f32 k = ((blink & 0x10) != 0 ? 0.8f : 1.0f) * s;
    const f32 scaled[3] = {o[0] * s, o[1], o[2] * s};
    f32 q[3], at[3];
    turn(b, scaled, q);
    const u32 n = so::node(self);
    for (u32 j = 0; j < 3; ++j) {
      at[j] = psp_load_float(ch + LOBBY_CHARACTER_POSITION + 4 * j) + q[j];
      psp_store_float(n + MANAGED_SLOT_POSITION + 4 * j, at[j]);
    }
    psp_store_u32(n + MANAGED_SLOT_POSITION + 12, psp_load_u32(ch + LOBBY_CHARACTER_POSITION_W));
    for (u32 i = 0; i < VERTEX_COUNT; ++i) {
      const u32 t = CHAR_MARKER_VERTICES + LOBBY_MARKER_VERTEX_SIZE * i;
      const u32 out = self + LOBBY_CHAR_MARKER_VERTICES + LOBBY_MARKER_VERTEX_SIZE * i;
      const f32 corner[3] = {psp_load_float(t + LOBBY_MARKER_VERTEX_X), psp_load_float(t + LOBBY_MARKER_VERTEX_Y),
                             psp_load_float(t + LOBBY_MARKER_VERTEX_Z)};
      f32 r[3];
      turn(a, corner, r);
      for (u32 j = 0; j < 3; ++j) psp_store_float(out + LOBBY_MARKER_VERTEX_X + 4 * j, r[j] * k + at[j]);
      psp_store_u8(out + LOBBY_MARKER_VERTEX_ALPHA, psp_load_u8(self + LOBBY_CHAR_MARKER_ALPHA));
    }
  }
  goto done;
hidden:
  MANAGED_STATE_SET(1, kit::reg(R_S0), CHAR_MARKER_HIDDEN_STATE, kit::reg(R_SP));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
