// The lobby model particle (scene-object class 0x2D): one mesh group of the shared effect model
// that moves on a straight line, spins, follows a scale and a colour track and lives a fixed
// number of frames. Its draw, queue, node attach, start, per-frame method with the variants'
// blocks, the hop and the destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/lobby_task/area_initialisers/scene_object.h"
#include "game_records/eboot/camera.h"
#include "game_records/lobby_task/lobby_model_particle.h"

namespace game::lobby_task {

using game_sub::managed_object_delete;
using game_sub::managed_object_destruct;

namespace {

namespace so = scene_object;
namespace mm = eboot::model_math;

constexpr u32 PASS = 7;
constexpr u32 HIDDEN_VARIANT = 1;  // not queued in scene mode 6
constexpr u32 VARIANT_COUNT = 6;
constexpr u32 AREA_COLOUR_VARIANT = 4;

u32 variant(u32 self) { return psp_load_u8(self + MANAGED_OBJECT_VARIANT); }
u32 group(u32 self) { return psp_load_u16(self + LOBBY_MODEL_PARTICLE_MESH_GROUP); }
u32 model(u32 self) { return psp_load_u32(self + MANAGED_OBJECT_MODEL); }
f32 age(u32 self) { return static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(self + LOBBY_MODEL_PARTICLE_AGE)))); }
f32 ground(u32 self) { return psp_load_float(self + LOBBY_MODEL_PARTICLE_ORIGIN + 4); }
void set_y(u32 self, f32 y) { psp_store_float(self + MANAGED_OBJECT_POSITION + 4, y); }
void scale_by_factor(u32 self) {
  const f32 k = psp_load_float(self + LOBBY_MODEL_PARTICLE_SIZE_FACTOR);
  for (u32 j = 0; j < 3; ++j) {
    const u32 at = self + LOBBY_MODEL_PARTICLE_SCALE + 4 * j;
    psp_store_float(at, psp_load_float(at) * k);
  }
}

}  // namespace

// The model's colour into the mesh group of the particle in s0: alpha, then the second colour.
#define MODEL_PARTICLE_TINT(N, RED, GREEN, BLUE, ALPHA)          \
  do {                                                           \
    kit::reg(R_A0) = model(kit::reg(R_S0));                      \
    kit::reg(R_A1) = group(kit::reg(R_S0));                      \
    kit::reg(R_A2) = (ALPHA);                                    \
    KIT_CALL_NOADDR(N##0, eboot::model_part_alpha_set);          \
    kit::reg(R_A0) = model(kit::reg(R_S0));                      \
    kit::reg(R_A1) = group(kit::reg(R_S0));                      \
    kit::reg(R_A2) = (RED);                                      \
    kit::reg(R_A3) = (GREEN);                                    \
    kit::reg(R_T0) = (BLUE);                                     \
    KIT_CALL_NOADDR(N##1, eboot::model_part_color2_set);         \
  } while (0)

// 0x09af3cd8 model_particle_draw: a0 object (a1 its node, not read); the mesh group rolled,
// scaled and turned to face the camera at the particle's position, coloured from its track (the
// area's colour for variant 4), blended with the fixed colour below variant 4. 96-byte frame:
// the matrix +0, the colour +64, the area colour +68, s0 (object) +80, ra +84.
constexpr kit::frame_layout MODEL_PARTICLE_DRAW_FRAME{96, {{R_S0, 80}, {R_RA, 84}}};
KIT_ENTRIES(model_particle_draw);
KIT_BODY(model_particle_draw) {
  KIT_BEGIN(model_particle_draw);
  KIT_FRAME_OPEN(MODEL_PARTICLE_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  ge_emit(0xDBFF0006);
  ge_emit(0xE7000001);
  mm::store(kit::reg(R_SP), so::rolled_matrix(kit::reg(R_S0), LOBBY_MODEL_PARTICLE_ANGLES + 8, LOBBY_MODEL_PARTICLE_SCALE, true));
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = model(kit::reg(R_S0)) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  if (psp_load_u32(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_COLOUR_TRACK) == 0) {
    MODEL_PARTICLE_TINT(2, 255, 255, 255, 255);
  } else {
    kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_COLOUR_TRACK);
    kit::reg(R_A2) = kit::sext16(psp_load_u16(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_AGE));
    kit::reg(R_A3) = kit::reg(R_SP) + 64;
    KIT_CALL_NOADDR(3, eboot::key_lerp_rgba);
    if (variant(kit::reg(R_S0)) == AREA_COLOUR_VARIANT) {
      kit::reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
      kit::reg(R_A1) = kit::reg(R_SP) + 68;
      KIT_CALL_NOADDR(4, game_sub::table_word_by_state_id);
      for (u32 i = 0; i < 3; ++i) psp_store_u8(kit::reg(R_SP) + 64 + i, psp_load_u8(kit::reg(R_SP) + 68 + i));
    }
    MODEL_PARTICLE_TINT(5, psp_load_u8(kit::reg(R_SP) + 64), psp_load_u8(kit::reg(R_SP) + 65), psp_load_u8(kit::reg(R_SP) + 66),
                        psp_load_u8(kit::reg(R_SP) + 67));
  }
  kit::reg(R_A0) = model(kit::reg(R_S0));
  kit::reg(R_A1) = group(kit::reg(R_S0));
  kit::reg(R_A2) = variant(kit::reg(R_S0)) < AREA_COLOUR_VARIANT ? 2 : 1;
  KIT_CALL_NOADDR(6, eboot::model_set_word4);
  kit::reg(R_A0) = model(kit::reg(R_S0));
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD);
  kit::reg(R_A3) = group(kit::reg(R_S0)) & 0xFF;
  KIT_CALL_NOADDR(7, eboot::model_draw);
  ge_emit(0xE7000000);
  ge_emit(0xDBFF8007);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af3fc8 model_particle_queue: a0 object; its node into pass 7, except a variant-1 particle
// in scene mode 6. 16-byte frame: s0 (object) +0, ra +12.
constexpr kit::frame_layout MODEL_PARTICLE_QUEUE_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(model_particle_queue);
KIT_BODY(model_particle_queue) {
  KIT_BEGIN(model_particle_queue);
  KIT_FRAME_OPEN(MODEL_PARTICLE_QUEUE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (variant(kit::reg(R_S0)) == HIDDEN_VARIANT) {
    kit::reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
    KIT_CALL_NOADDR(1, game_sub::object_get_word108);
    if (kit::reg(R_V0) == 6) goto done;
  }
  MANAGED_QUEUE_SLOT(2, PASS, so::node(kit::reg(R_S0)));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af4028 model_particle_attach_node: a0 object; v0 1 with a node, else 0.
KIT_ENTRIES(model_particle_attach_node);
KIT_BODY(model_particle_attach_node) {
  KIT_BEGIN(model_particle_attach_node);
  SCENE_OBJECT_ATTACH_NODE();
  KIT_END();
}

// 0x09af4098 model_particle_start: a0 object; the counter from 0, drawn, the start hook and the
// run record.
KIT_ENTRIES(model_particle_start);
KIT_BODY(model_particle_start) {
  KIT_BEGIN(model_particle_start);
  SCENE_OBJECT_START(MODEL_PARTICLE_RUN_STATE, (void)0);
  KIT_END();
}

// The variant block's leave in s0: out of the draw walk with the block's record, and back at
// once (the counter and the node stay as they were).
#define MODEL_PARTICLE_LEAVE(N, RECORD)                                           \
  do {                                                                            \
    so::clear_flags(kit::reg(R_S0), MANAGED_OBJECT_FLAG_DRAWN);                          \
    MANAGED_STATE_SET(N, kit::reg(R_S0), RECORD, kit::reg(R_SP));                 \
    goto done;                                                                    \
  } while (0)

// 0x09af4120 model_particle_update: a0 object; spin, the scale track at its age, the position on
// its line, then the variant's block (through the jump table) and the tail. 32-byte frame: the
// record's copy +0, s0 (object) +16, ra +20.
constexpr kit::frame_layout MODEL_PARTICLE_UPDATE_FRAME{32, {{R_S0, 16}, {R_RA, 20}}};
KIT_ENTRIES(model_particle_update, inner(0x09af41e0), inner(0x09af425c), inner(0x09af430c), inner(0x09af43a0),
            resume(0x09af4428), inner(0x09af442c));
KIT_BODY(model_particle_update) {
  KIT_BEGIN(model_particle_update);
  KIT_FRAME_OPEN(MODEL_PARTICLE_UPDATE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  for (u32 j = 0; j < 12; j += 4) {
    const u32 at = kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_ANGLES + j;
    psp_store_float(at, psp_load_float(at) + psp_load_float(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_SPIN_STEP + j));
  }
  if (psp_load_u32(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_SCALE_TRACK) != 0) {
    kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_SCALE_TRACK);
    kit::reg(R_A2) = kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_SCALE;
    guest_regs.f[12] = age(kit::reg(R_S0));
    KIT_CALL_NOADDR(1, eboot::key_lerp_vec3);
  }
  {
    const u32 self = kit::reg(R_S0);
    const f32 t = age(self);
    for (u32 j = 0; j < 12; j += 4)
      psp_store_float(self + MANAGED_OBJECT_POSITION + j, psp_load_float(self + LOBBY_MODEL_PARTICLE_ORIGIN + j) +
                                                              psp_load_float(self + LOBBY_MODEL_PARTICLE_VELOCITY + j) * t);
    psp_store_u32(self + MANAGED_OBJECT_POSITION_W, psp_load_u32(self + LOBBY_MODEL_PARTICLE_VELOCITY + 12));
  }
  if (variant(kit::reg(R_S0)) >= VARIANT_COUNT) goto tail;
  KIT_JUMP(psp_load_u32(MODEL_PARTICLE_VARIANT_CASES + 4 * variant(kit::reg(R_S0))));

  KIT_LABEL(0x09af41e0);  // block 1: runs in scene mode 2
  KIT_CALL_NOADDR_WITH(2, game_sub::object_get_word108, psp_load_u32(RANK_SKIP_OBJECT_PTR));
  if (kit::reg(R_V0) != 2) MODEL_PARTICLE_LEAVE(3, MODEL_PARTICLE_LEAVE1_STATE);
  goto tail;

  KIT_LABEL(0x09af425c);  // block 2: runs in scene mode 6, shrinking by the size factor
  KIT_CALL_NOADDR_WITH(4, game_sub::object_get_word108, psp_load_u32(RANK_SKIP_OBJECT_PTR));
  if (kit::reg(R_V0) != 6) MODEL_PARTICLE_LEAVE(5, MODEL_PARTICLE_LEAVE2_STATE);
  scale_by_factor(kit::reg(R_S0));
  goto tail;

  KIT_LABEL(0x09af430c);  // block 3: runs in scene modes 5 and 7
  KIT_CALL_NOADDR_WITH(6, game_sub::object_get_word108, psp_load_u32(RANK_SKIP_OBJECT_PTR));
  if (kit::reg(R_V0) != 5 && kit::reg(R_V0) != 7) MODEL_PARTICLE_LEAVE(7, MODEL_PARTICLE_LEAVE3_STATE);
  goto tail;

  KIT_LABEL(0x09af43a0);  // block 4: hops in scene mode 2
  KIT_CALL_NOADDR_WITH(8, game_sub::object_get_word108, psp_load_u32(RANK_SKIP_OBJECT_PTR));
  if (kit::reg(R_V0) != 2) MODEL_PARTICLE_LEAVE(9, MODEL_PARTICLE_LEAVE4_STATE);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09af4420, model_particle_hop);  // returns into the tail at 0x09af4428

tail:  // 0x09af4428: the tail loads the node (into a1)
  kit::reg(R_A1) = so::node(kit::reg(R_S0));
  KIT_LABEL(0x09af442c);  // the node follows, the counter steps on, the end past the lifetime
  SCENE_OBJECT_TAIL(10, kit::reg(R_A1), LOBBY_MODEL_PARTICLE_LIFETIME, MODEL_PARTICLE_END_STATE, kit::reg(R_SP));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af44e0 model_particle_hop: a0 object; by its phase the particle rises 18 over its ground
// in five frames, then falls on a wider arc to 32 below it at frame 10 and stays; its scale
// shrinks by the size factor every call. 16-byte frame: s0 (object) +0, ra +12.
constexpr kit::frame_layout MODEL_PARTICLE_HOP_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(model_particle_hop);
KIT_BODY(model_particle_hop) {
  KIT_BEGIN(model_particle_hop);
  KIT_FRAME_OPEN(MODEL_PARTICLE_HOP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 phase = psp_load_u8(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_HOP_PHASE);
    const u32 c = kit::sext16(psp_load_u16(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_AGE));
    if (phase == 0) {
      if (kit::as_signed(c) < 5) {
        guest_regs.f[12] = 10.0f;
        guest_regs.f[13] = 18.0f;
        guest_regs.f[14] = static_cast<f32>(kit::as_signed(c));
        KIT_CALL_NOADDR(1, parabola_height);
        set_y(kit::reg(R_S0), ground(kit::reg(R_S0)) + guest_regs.f[0]);
      } else {
        set_y(kit::reg(R_S0), ground(kit::reg(R_S0)) + 18.0f);
        psp_store_u8(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_HOP_PHASE, 1);
      }
    } else if (phase == 1) {
      if (kit::as_signed(c) < 10) {
        guest_regs.f[12] = 10.0f;
        guest_regs.f[13] = 50.0f;
        guest_regs.f[14] = static_cast<f32>(kit::as_signed(c));
        KIT_CALL_NOADDR(2, parabola_height);
        set_y(kit::reg(R_S0), (ground(kit::reg(R_S0)) + guest_regs.f[0]) - 32.0f);
      } else {
        set_y(kit::reg(R_S0), ground(kit::reg(R_S0)) - 32.0f);
        psp_store_u8(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_HOP_PHASE, 2);
      }
    }
  }
  scale_by_factor(kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af4650 model_particle_destroy: a0 object or 0, a1 flag (s16); v0 = a0.
KIT_ENTRIES(model_particle_destroy);
KIT_BODY(model_particle_destroy) {
  KIT_BEGIN(model_particle_destroy);
  MANAGED_CLASS_DESTRUCT(MODEL_PARTICLE_VTABLE);
  KIT_END();
}

}  // namespace game::lobby_task
