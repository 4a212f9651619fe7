// The lobby splash object (scene-object class 0x30) of the splash prop's scene: a thrown object
// (variant 0), a marker sinking below the local player (variant 1) or a roamer steering to its
// owner record (variant 2). Its three spawners, draw, queue, node attach, start, per-frame method
// and destructor; the variants' steps are in splash_object_steps.cpp. Lives only while the lobby
// mode byte is 2. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/lobby_task/area_initialisers/area_prop.h"
#include "game/lobby_task/area_initialisers/scene_object.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/lobby_task/lobby_splash_object.h"

namespace game::lobby_task {

using game_sub::managed_object_delete;
using game_sub::managed_object_destruct;

namespace {

namespace so = scene_object;
namespace mm = eboot::model_math;

constexpr u32 ROAMER = 2;
constexpr u32 LIVING_MODE = 2;
constexpr u32 THROWN_GROUP = 41;
constexpr u32 SINKER_GROUP = 94;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 QUARTER_TURN = std::bit_cast<f32>(0x3FC90FDBu);
constexpr f32 THROWN_PITCH = -0.17453294f;  // -10 degrees
constexpr f32 ROAMER_WORD_60 = 0.08726647f;  // 5 degrees, not read by the class

u32 variant(u32 self) { return psp_load_u8(self + MANAGED_OBJECT_VARIANT); }
u32 group(u32 self) { return psp_load_u16(self + LOBBY_SPLASH_OBJECT_MESH_GROUP); }
u32 model(u32 self) { return psp_load_u32(self + MANAGED_OBJECT_MODEL); }
f32 fl(u32 self, u32 offset) { return psp_load_float(self + offset); }
void put(u32 self, u32 offset, f32 v) { psp_store_float(self + offset, v); }
void put4(u32 at, f32 a, f32 b, f32 c, f32 d) {
  psp_store_float(at, a);
  psp_store_float(at + 4, b);
  psp_store_float(at + 8, c);
  psp_store_float(at + 12, d);
}
void place(u32 self, u32 from) {
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(self + MANAGED_OBJECT_POSITION + i, psp_load_u32(from + i));
    psp_store_u32(self + LOBBY_SPLASH_OBJECT_BASE + i, psp_load_u32(from + i));
  }
}
// An angle in radians as 16-bit angle units, rounded half up and truncated toward zero.
u32 angle16(f32 radians) { return kit::trunc_w(radians * 65536.0f / TWO_PI + 0.5f) & 0xFFFF; }

}  // namespace

// The factory and init of a new splash object into s0; the spawner ends when the heap is full.
#define SPLASH_OBJECT_MAKE(N)                                       \
  do {                                                              \
    kit::reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);              \
    KIT_CALL_NOADDR(N##0, game_sub::new_managed_class30);           \
    kit::reg(R_S0) = kit::reg(R_V0);                                \
    if (kit::reg(R_S0) == 0) goto done;                             \
    kit::reg(R_A0) = kit::reg(R_S0);                                \
    KIT_CALL_NOADDR(N##1, game_sub::managed_object_init);           \
  } while (0)

// 0x09af64e0 splash_object_spawn_thrown: a0 variant, a1 lifetime, a2 the throwing character, f12
// throw strength; an object launched from beside the character along its heading, with a
// class-0x12 effect and sound 56. The sound's stack word and the record's copy at +0 of the
// frame; s0 the object, s1 the variant, s2 the lifetime, s3 the owner, f20 the strength.
constexpr kit::frame_layout SPLASH_OBJECT_SPAWN_THROWN_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {kit::float_reg(20), 32}, {R_RA, 36}}};
KIT_ENTRIES(splash_object_spawn_thrown);
KIT_BODY(splash_object_spawn_thrown) {
  KIT_BEGIN(splash_object_spawn_thrown);
  KIT_FRAME_OPEN(SPLASH_OBJECT_SPAWN_THROWN_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S2) = kit::reg(R_A1);
  kit::reg(R_S3) = kit::reg(R_A2);
  guest_regs.f[20] = guest_regs.f[12];
  SPLASH_OBJECT_MAKE(1);
  {
    const u32 self = kit::reg(R_S0), owner = kit::reg(R_S3);
    psp_store_u8(self + MANAGED_OBJECT_VARIANT, kit::reg(R_S1) & 0xFF);
    psp_store_u16(self + LOBBY_SPLASH_OBJECT_LIFETIME, kit::reg(R_S2) & 0xFFFF);
    psp_store_u32(self + MANAGED_OBJECT_OWNER, owner);
    psp_store_u16(self + LOBBY_SPLASH_OBJECT_MESH_GROUP, THROWN_GROUP);
    place(self, owner + LOBBY_CHARACTER_POSITION);
    const f32 heading = static_cast<f32>(kit::as_signed(psp_load_u32(owner + LOBBY_CHARACTER_HEADING))) * 360.0f / 65536.0f / 360.0f * TWO_PI;
    put4(self + LOBBY_SPLASH_OBJECT_ANGLES, THROWN_PITCH, heading, 0.0f, 0.0f);
    const f32 phi = fl(self, LOBBY_SPLASH_OBJECT_ANGLES + 4) - QUARTER_TURN;
    const f32 c = mm::cos(phi), s = mm::sin(phi);
    const f32 vx = psp_load_float(SPLASH_THROWN_OFFSET), vy = psp_load_float(SPLASH_THROWN_OFFSET + 4);
    const f32 vz = psp_load_float(SPLASH_THROWN_OFFSET + 8);
    put(self, MANAGED_OBJECT_POSITION, fl(self, MANAGED_OBJECT_POSITION) + (vx * c + vz * s));
    put(self, MANAGED_OBJECT_POSITION + 4, fl(self, MANAGED_OBJECT_POSITION + 4) + vy);
    put(self, MANAGED_OBJECT_POSITION + 8, fl(self, MANAGED_OBJECT_POSITION + 8) + (-(vx * s) + vz * c));
    put4(self + LOBBY_SPLASH_OBJECT_SCALE, 1.0f, 1.0f, 1.0f, 0.0f);
    put(self, LOBBY_SPLASH_OBJECT_DEPTH, 0.0f);
    put4(self + LOBBY_SPLASH_OBJECT_VELOCITY, 0.0f, 10.0f, guest_regs.f[20] * 200.0f, 0.0f);
    kit::reg(R_A0) = self + MANAGED_OBJECT_POSITION;
    kit::reg(R_A1) = 10;
    kit::reg(R_A2) = angle16(fl(self, LOBBY_SPLASH_OBJECT_ANGLES));
    kit::reg(R_A3) = kit::sub(angle16(fl(self, LOBBY_SPLASH_OBJECT_ANGLES + 4)), 0x4000) & 0xFFFF;
  }
  KIT_CALL_NOADDR(2, game_sub::spawn_class12_at_position_angles);
  psp_store_u32(kit::reg(R_SP), 0);
  kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  kit::reg(R_A1) = 6;
  kit::reg(R_A2) = 56;
  kit::reg(R_A3) = 0;
  kit::reg(R_T0) = 128;
  kit::reg(R_T1) = variant(kit::reg(R_S0));
  kit::reg(R_T2) = 0;
  kit::reg(R_T3) = 0;
  KIT_CALL_NOADDR(3, eboot::sound_effect_request);
  psp_store_u32(kit::reg(R_S0) + LOBBY_SPLASH_OBJECT_COLOUR_TRACK, 0);
  SCENE_OBJECT_SPAWN_CLOSE(4, splash_object_attach_node, SPLASH_THROWN_FALLBACK_STATE, kit::reg(R_SP));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af6878 splash_object_spawn_sinker: a0 variant, a1 lifetime, a2 the byte for +40, a3 a
// position (four floats), t0 colour track or 0; a marker of the local player's character with a
// random depth and roll. 48-byte frame: the record's copy +0, s0 (object) +16, s1 (variant) +20,
// s2 (lifetime) +24, s3 (byte) +28, s4 (position) +32, s5 (track) +36, ra +40.
constexpr kit::frame_layout SPLASH_OBJECT_SPAWN_SINKER_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}, {R_RA, 40}}};
KIT_ENTRIES(splash_object_spawn_sinker);
KIT_BODY(splash_object_spawn_sinker) {
  KIT_BEGIN(splash_object_spawn_sinker);
  KIT_FRAME_OPEN(SPLASH_OBJECT_SPAWN_SINKER_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S2) = kit::reg(R_A1);
  kit::reg(R_S3) = kit::reg(R_A2);
  kit::reg(R_S4) = kit::reg(R_A3);
  kit::reg(R_S5) = kit::reg(R_T0);
  SPLASH_OBJECT_MAKE(1);
  psp_store_u8(kit::reg(R_S0) + MANAGED_OBJECT_VARIANT, kit::reg(R_S1) & 0xFF);
  psp_store_u16(kit::reg(R_S0) + LOBBY_SPLASH_OBJECT_LIFETIME, kit::reg(R_S2) & 0xFFFF);
  psp_store_u8(kit::reg(R_S0) + LOBBY_SPLASH_OBJECT_ROAM_STATE, kit::reg(R_S3) & 0xFF);
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(2, eboot::player_table_get);
  psp_store_u32(kit::reg(R_S0) + MANAGED_OBJECT_OWNER, kit::reg(R_V0));
  psp_store_u16(kit::reg(R_S0) + LOBBY_SPLASH_OBJECT_MESH_GROUP, SINKER_GROUP);
  place(kit::reg(R_S0), kit::reg(R_S4));
  MANAGED_RANDOM(3);
  put(kit::reg(R_S0), LOBBY_SPLASH_OBJECT_DEPTH, static_cast<f32>(area_prop::roll_mod(kit::reg(R_V0), 30)) + 80.0f);
  MANAGED_RANDOM(4);
  put4(kit::reg(R_S0) + LOBBY_SPLASH_OBJECT_ANGLES, 0.0f, 0.0f,
       static_cast<f32>(area_prop::roll16(kit::reg(R_V0))) * 360.0f / 65536.0f / 360.0f * TWO_PI, 0.0f);
  put4(kit::reg(R_S0) + LOBBY_SPLASH_OBJECT_SCALE, 1.0f, 1.0f, 1.0f, 0.0f);
  psp_store_u32(kit::reg(R_S0) + LOBBY_SPLASH_OBJECT_COLOUR_TRACK, kit::reg(R_S5));
  SCENE_OBJECT_SPAWN_CLOSE(5, splash_object_attach_node, SPLASH_SINKER_FALLBACK_STATE, kit::reg(R_SP));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af6b10 splash_object_spawn_roamer: a0 variant, a1 mesh group, a2 the owner record, a3 a
// position (four floats), t0 a scale (three floats), t1 a colour (three bytes); no lifetime.
// 48-byte frame: the record's copy +0, s0 (object) +16, s1 (variant) +20, s2 (group) +24, s3
// (owner) +28, s4 (position) +32, s5 (scale) +36, s6 (colour) +40, ra +44.
constexpr kit::frame_layout SPLASH_OBJECT_SPAWN_ROAMER_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}, {R_S6, 40}, {R_RA, 44}}};
KIT_ENTRIES(splash_object_spawn_roamer);
KIT_BODY(splash_object_spawn_roamer) {
  KIT_BEGIN(splash_object_spawn_roamer);
  KIT_FRAME_OPEN(SPLASH_OBJECT_SPAWN_ROAMER_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S2) = kit::reg(R_A1);
  kit::reg(R_S3) = kit::reg(R_A2);
  kit::reg(R_S4) = kit::reg(R_A3);
  kit::reg(R_S5) = kit::reg(R_T0);
  kit::reg(R_S6) = kit::reg(R_T1);
  SPLASH_OBJECT_MAKE(1);
  {
    const u32 self = kit::reg(R_S0), scale = kit::reg(R_S5), colour = kit::reg(R_S6);
    psp_store_u8(self + MANAGED_OBJECT_VARIANT, kit::reg(R_S1) & 0xFF);
    psp_store_u32(self + MANAGED_OBJECT_OWNER, kit::reg(R_S3));
    psp_store_u8(self + LOBBY_SPLASH_OBJECT_ROAM_STATE, 0);
    psp_store_u16(self + LOBBY_SPLASH_OBJECT_MESH_GROUP, kit::reg(R_S2) & 0xFFFF);
    place(self, kit::reg(R_S4));
    put4(self + LOBBY_SPLASH_OBJECT_SCALE, psp_load_float(scale), psp_load_float(scale + 4), psp_load_float(scale + 8), 0.0f);
    for (u32 i = 0; i < 3; ++i) put(self, LOBBY_SPLASH_OBJECT_VELOCITY + 4 * i, static_cast<f32>(psp_load_u8(colour + i)));
    put4(self + LOBBY_SPLASH_OBJECT_ANGLES, 0.0f, 0.0f, 0.0f, 0.0f);
    put(self, LOBBY_SPLASH_OBJECT_DEPTH, ROAMER_WORD_60);
    psp_store_u32(self + LOBBY_SPLASH_OBJECT_COLOUR_TRACK, 0);
  }
  SCENE_OBJECT_SPAWN_CLOSE(2, splash_object_attach_node, SPLASH_ROAMER_FALLBACK_STATE, kit::reg(R_SP));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// The mesh group of the splash object in s0 at alpha A, and its second colour (and for FIRST
// also its first colour) R, G, B.
#define SPLASH_OBJECT_TINT(N, ALPHA, R, G, B, FIRST)                   \
  do {                                                                 \
    kit::reg(R_A0) = model(kit::reg(R_S0));                            \
    kit::reg(R_A1) = group(kit::reg(R_S0));                            \
    kit::reg(R_A2) = (ALPHA);                                          \
    KIT_CALL_NOADDR(N##0, eboot::model_part_alpha_set);                \
    if (FIRST) {                                                       \
      kit::reg(R_A0) = model(kit::reg(R_S0));                          \
      kit::reg(R_A1) = group(kit::reg(R_S0));                          \
      kit::reg(R_A2) = (R);                                            \
      kit::reg(R_A3) = (G);                                            \
      kit::reg(R_T0) = (B);                                            \
      KIT_CALL_NOADDR(N##1, eboot::model_part_color_set);              \
    }                                                                  \
    kit::reg(R_A0) = model(kit::reg(R_S0));                            \
    kit::reg(R_A1) = group(kit::reg(R_S0));                            \
    kit::reg(R_A2) = (R);                                              \
    kit::reg(R_A3) = (G);                                              \
    kit::reg(R_T0) = (B);                                              \
    KIT_CALL_NOADDR(N##2, eboot::model_part_color2_set);               \
  } while (0)

// 0x09af6d98 splash_object_draw: a0 object (a1 its node, not read); the mesh group scaled and
// turned about x, y and z at the position, coloured from its track (a roamer without one in its
// own colour), blended normally; a roamer keeps the alpha test in force. 96-byte frame: the
// matrix +0, the colour +64, s0 (object) +80, ra +84.
constexpr kit::frame_layout SPLASH_OBJECT_DRAW_FRAME{96, {{R_S0, 80}, {R_RA, 84}}};
KIT_ENTRIES(splash_object_draw);
KIT_BODY(splash_object_draw) {
  KIT_BEGIN(splash_object_draw);
  KIT_FRAME_OPEN(SPLASH_OBJECT_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (variant(kit::reg(R_S0)) != ROAMER) ge_emit(0xDBFF0006);
  area_prop::store_turned_matrix(kit::reg(R_SP), kit::reg(R_S0) + LOBBY_SPLASH_OBJECT_SCALE, kit::reg(R_S0) + LOBBY_SPLASH_OBJECT_ANGLES,
                                 kit::reg(R_S0) + MANAGED_OBJECT_POSITION);
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = model(kit::reg(R_S0)) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  if (psp_load_u32(kit::reg(R_S0) + LOBBY_SPLASH_OBJECT_COLOUR_TRACK) != 0) {
    kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + LOBBY_SPLASH_OBJECT_COLOUR_TRACK);
    kit::reg(R_A2) = kit::sext16(psp_load_u16(kit::reg(R_S0) + LOBBY_SPLASH_OBJECT_AGE));
    kit::reg(R_A3) = kit::reg(R_SP) + 64;
    KIT_CALL_NOADDR(2, eboot::key_lerp_rgba);
    SPLASH_OBJECT_TINT(3, psp_load_u8(kit::reg(R_SP) + 67), psp_load_u8(kit::reg(R_SP) + 64), psp_load_u8(kit::reg(R_SP) + 65),
                       psp_load_u8(kit::reg(R_SP) + 66), false);
  } else if (variant(kit::reg(R_S0)) == ROAMER) {
    SPLASH_OBJECT_TINT(4, 255, kit::trunc_w(fl(kit::reg(R_S0), LOBBY_SPLASH_OBJECT_VELOCITY)),
                       kit::trunc_w(fl(kit::reg(R_S0), LOBBY_SPLASH_OBJECT_VELOCITY + 4)),
                       kit::trunc_w(fl(kit::reg(R_S0), LOBBY_SPLASH_OBJECT_VELOCITY + 8)), true);
  } else {
    SPLASH_OBJECT_TINT(5, 255, 255, 255, 255, false);
  }
  kit::reg(R_A0) = model(kit::reg(R_S0));
  kit::reg(R_A1) = group(kit::reg(R_S0));
  kit::reg(R_A2) = 1;
  KIT_CALL_NOADDR(6, eboot::model_set_word4);
  kit::reg(R_A0) = model(kit::reg(R_S0));
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD);
  kit::reg(R_A3) = group(kit::reg(R_S0)) & 0xFF;
  KIT_CALL_NOADDR(7, eboot::model_draw);
  ge_emit(0xDBFF8007);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af7180 splash_object_queue: a0 object; its node into pass 5 for a roamer, else pass 7 (v0
// the queue's answer). 16-byte frame: ra +12.
constexpr kit::frame_layout SPLASH_OBJECT_QUEUE_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(splash_object_queue);
KIT_BODY(splash_object_queue) {
  KIT_BEGIN(splash_object_queue);
  KIT_FRAME_OPEN(SPLASH_OBJECT_QUEUE_FRAME);
  {
    const u32 pass = variant(kit::reg(R_A0)) == ROAMER ? 5 : 7;
    MANAGED_QUEUE_SLOT(1, pass, so::node(kit::reg(R_A0)));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af71e0 splash_object_attach_node: a0 object; v0 1 with a node, else 0.
KIT_ENTRIES(splash_object_attach_node);
KIT_BODY(splash_object_attach_node) {
  KIT_BEGIN(splash_object_attach_node);
  SCENE_OBJECT_ATTACH_NODE();
  KIT_END();
}

// 0x09af7250 splash_object_start: a0 object; the counter from 0, drawn, the start hook and the
// run record.
KIT_ENTRIES(splash_object_start);
KIT_BODY(splash_object_start) {
  KIT_BEGIN(splash_object_start);
  SCENE_OBJECT_START(SPLASH_OBJECT_RUN_STATE, (void)0);
  KIT_END();
}

// 0x09af72d8 splash_object_update: a0 object; ends when the lobby mode byte is not 2; else the
// variant's step, the node follows, and all but roamers age and end past their lifetime. 32-byte
// frame: the record's copy +0, s0 (object) +16, ra +20.
constexpr kit::frame_layout SPLASH_OBJECT_UPDATE_FRAME{32, {{R_S0, 16}, {R_RA, 20}}};
KIT_ENTRIES(splash_object_update);
KIT_BODY(splash_object_update) {
  KIT_BEGIN(splash_object_update);
  KIT_FRAME_OPEN(SPLASH_OBJECT_UPDATE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(psp_load_u32(GAME_SUB_PROGRESS_PTR) + GAME_SUB_PROGRESS_AREA_SOUND_GATE) != LIVING_MODE) {
    MANAGED_STATE_SET(1, kit::reg(R_S0), SPLASH_OBJECT_MODE_OFF_STATE, kit::reg(R_SP));
    so::clear_flags(kit::reg(R_S0), MANAGED_OBJECT_FLAG_DRAWN);
    goto done;
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  if (variant(kit::reg(R_S0)) == 0) {
    KIT_CALL_NOADDR(2, splash_object_thrown_step);
  } else if (variant(kit::reg(R_S0)) == 1) {
    KIT_CALL_NOADDR(3, splash_object_sinker_step);
  } else if (variant(kit::reg(R_S0)) == ROAMER) {
    KIT_CALL_NOADDR(4, splash_object_roamer_step);
  }
  if (variant(kit::reg(R_S0)) == ROAMER) {
    so::node_follows(kit::reg(R_S0), so::node(kit::reg(R_S0)));
  } else {
    SCENE_OBJECT_TAIL(5, so::node(kit::reg(R_S0)), LOBBY_SPLASH_OBJECT_LIFETIME, SPLASH_OBJECT_END_STATE, kit::reg(R_SP));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af7dc0 splash_object_destroy: a0 object or 0, a1 flag (s16); v0 = a0.
KIT_ENTRIES(splash_object_destroy);
KIT_BODY(splash_object_destroy) {
  KIT_BEGIN(splash_object_destroy);
  MANAGED_CLASS_DESTRUCT(SPLASH_OBJECT_VTABLE);
  KIT_END();
}

}  // namespace game::lobby_task
