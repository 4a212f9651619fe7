// The em75 task object E's drawing: the draw pass that files its slots into render layer 7 and
// the slot callback that draws the beam (the monster file's effect model along joint 31, tilted
// and spinning, with a scrolling texture and no depth writes), a debris piece, or a piece's
// shadow on the shared model. Game thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_task.h"

#include "game/eboot/graphics_base/ge_list.h"
#include "game/em75/task_objects/task_object_shapes.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_task_object_e.h"
#include "game_records/game_sub/object_manager.h"

namespace game::em75 {
namespace {

using kit::reg;
using namespace task_shapes;
namespace forms = game_task::task_forms;
namespace vec = game_task::vec;

constexpr u32 BEAM = 1, BEAM_DEBRIS = 2, ACTION_DEBRIS = 3;
constexpr u32 SLOT_UNQUEUED = 4, RENDER_LAYER = 7;
constexpr u32 GE_ALPHA_TEST_ABOVE_0 = 0xDBFF0006, GE_DEPTH_WRITE_OFF = 0xE7000001, GE_DEPTH_WRITE_ON = 0xE7000000;
constexpr u32 GE_TEXTURE_OFFSET_V = 0x4B000000;
constexpr u32 BEAM_JOINT = 31, BEAM_GROUP = 0, PIECE_GROUP = 3, SHADOW_GROUP = 50;
constexpr u32 FIVE_DEGREES = 0x3DB2B8C3;  // 0.0872665 radians

// The draw's frame: the matrix +16..+79, the model +80, the texture +84, s0 +96, s1 +100, ra
// +108.
constexpr u32 DRAW_FRAME = 112, MATRIX = 16, FRAME_MODEL_SLOT = 80, FRAME_TEXTURE_SLOT = 84, DRAW_S0 = 96, DRAW_S1 = 100,
              DRAW_RA = 108;

struct M3 {
  f32 m[3][3];
};
// a * b over the 3 x 3 parts (rows are the x, y, z vectors; b applies first).
M3 mul(const M3& a, const M3& b) {
  M3 r{};
  for (u32 i = 0; i < 3; ++i)
    for (u32 j = 0; j < 3; ++j) r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
  return r;
}
M3 rot_x(f32 a) {
  const f32 c = vec::vcos(a), s = vec::vsin(a);
  return {{{1, 0, 0}, {0, c, s}, {0, -s, c}}};
}
M3 rot_y(f32 a) {
  const f32 c = vec::vcos(a), s = vec::vsin(a);
  return {{{c, 0, -s}, {0, 1, 0}, {s, 0, c}}};
}
M3 rot_z(f32 a) {
  const f32 c = vec::vcos(a), s = vec::vsin(a);
  return {{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};
}
M3 diag(f32 a, f32 b, f32 c) { return {{{a, 0, 0}, {0, b, 0}, {0, 0, c}}}; }
// The matrix into the frame: the 3 x 3 part, zero fourth components and the translation w.
void store_matrix(const M3& m, f32 x, f32 y, f32 z) {
  const u32 at = sp_at(MATRIX);
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) psp_store_float(at + 16 * i + 4 * j, m.m[i][j]);
    psp_store_float(at + 16 * i + 12, 0.0f);
  }
  psp_store_float(at + 48, x);
  psp_store_float(at + 52, y);
  psp_store_float(at + 56, z);
  psp_store_float(at + 60, 1.0f);
}
// The shadow's alpha: opaque on the ground, fading with the piece's height over it.
u32 shadow_alpha(f32 height) {
  f32 h = height / std::bit_cast<f32>(0x45FA0000u);
  if (h > std::bit_cast<f32>(0x3F666666u)) h = std::bit_cast<f32>(0x3F666666u);
  const f32 p = 255.0f * h;
  // trunc to an unsigned word (values from 2^31 through subtracting 2^31 first)
  const u32 u = p >= 2147483648.0f ? kit::add(kit::trunc_w(p - 2147483648.0f), 0x80000000u) : kit::trunc_w(p);
  return kit::sub(255, u & 255) & 255;
}

}  // namespace

// The slot at FIELD filed into layer 7 when it may be, marked after a pass with flag 0 (call N).
#define EM75_E_QUEUE_SLOT(N, FIELD)                                                               \
  if (psp_load_u32(reg(R_S0) + (FIELD)) != 0 &&                                                   \
      (psp_load_u32(psp_load_u32(reg(R_S0) + (FIELD)) + TASK_SLOT_FLAGS) & SLOT_UNQUEUED) == 0) {  \
    reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);                                                  \
    reg(R_A1) = RENDER_LAYER;                                                                     \
    reg(R_A2) = psp_load_u32(reg(R_S0) + (FIELD));                                                \
    reg(R_A3) = kit::add(reg(R_A2), TASK_SLOT_POSITION);                                          \
    reg(R_T0) = 1;                                                                                \
    KIT_CALL_NOADDR(N, eboot::render_queue_insert);                                               \
    if ((reg(R_S1) & 0xFF) == 0) {                                                                \
      const u32 slot = psp_load_u32(reg(R_S0) + (FIELD));                                         \
      psp_store_u32(slot + TASK_SLOT_FLAGS, psp_load_u32(slot + TASK_SLOT_FLAGS) | SLOT_UNQUEUED);  \
    }                                                                                             \
  }

// 0x09d50200 em75_task_e_queue: a0 the object, a1 the pass flag. Its slots (the shadow's for
// debris) into render layer 7; then the base's empty draw pass.
KIT_BODY(em75_task_e_queue) {
  KIT_BEGIN(em75_task_e_queue);
  KIT_FRAME_OPEN(task_frame());
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  EM75_E_QUEUE_SLOT(1, TASK_OBJECT_DRAW_ENTRY)
  if (variant(reg(R_S0)) == BEAM_DEBRIS || variant(reg(R_S0)) == ACTION_DEBRIS) {
    EM75_E_QUEUE_SLOT(2, EM75_TASK_OBJECT_E_SHADOW_SLOT)
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, game_task::task_object_noop);
  KIT_FRAME_RETURN();
  KIT_END();
}

// colour2 (255, 255, 255), alpha ALPHA and the draw of GROUP of the model at MODEL_AT with the
// texture at TEXTURE_AT (calls N0 to N2).
#define EM75_E_DRAW_GROUP(N, MODEL_AT, TEXTURE_AT, GROUP, ALPHA) \
  reg(R_A0) = (MODEL_AT);                                        \
  reg(R_A1) = (GROUP);                                           \
  reg(R_A2) = 255;                                               \
  reg(R_A3) = 255;                                               \
  reg(R_T0) = 255;                                               \
  KIT_CALL_NOADDR(N##0, eboot::model_part_color2_set);           \
  reg(R_A0) = (MODEL_AT);                                        \
  reg(R_A1) = (GROUP);                                           \
  reg(R_A2) = (ALPHA);                                           \
  KIT_CALL_NOADDR(N##1, eboot::model_part_alpha_set);            \
  reg(R_A0) = (MODEL_AT);                                        \
  reg(R_A1) = 0;                                                 \
  reg(R_A2) = (TEXTURE_AT);                                      \
  reg(R_A3) = (GROUP);                                           \
  KIT_CALL_NOADDR(N##2, eboot::model_draw)

// 0x09d4fb08 em75_task_e_draw: a0 the object, a1 the slot being drawn. The alpha test above 0,
// then by mode and slot type the beam, the piece or its shadow.
KIT_BODY(em75_task_e_draw) {
  KIT_BEGIN(em75_task_e_draw);
  KIT_FRAME_OPEN(task_frame(DRAW_FRAME, DRAW_S0, DRAW_S1, DRAW_RA));
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
  // An owner gone from the actor table is read as kind 0 (no cache slot holds it).
  reg(R_A1) = forms::slot_owner(reg(R_S0)) != 0 ? psp_load_u8(forms::slot_owner(reg(R_S0)) + GAME_ACTOR_KIND_BYTE) : 0;
  KIT_CALL_NOADDR(1, eboot::loader_cache_slot_find);
  {
    // A monster file in no cache slot (-1) has no model: 0 here, and the beam and pieces are
    // left undrawn (the shadow uses the shared model).
    const u32 k = reg(R_V0) & 0xFF, manager = psp_load_u32(OBJECT_MANAGER_PTR);
    psp_store_u32(sp_at(FRAME_MODEL_SLOT), k == 0xFF ? 0 : kit::add(manager + OBJECT_MANAGER_SET2_MODELS, kit::mul(32, k)));
    psp_store_u32(sp_at(FRAME_TEXTURE_SLOT), kit::add(manager + OBJECT_MANAGER_SET2_DRAWS, kit::mul(16, k)));
  }
  ge_emit(GE_ALPHA_TEST_ABOVE_0);
  if (variant(reg(R_S0)) == BEAM && psp_load_u32(sp_at(FRAME_MODEL_SLOT)) != 0) {
    reg(R_A0) = forms::slot_owner(reg(R_S0));
    reg(R_A1) = BEAM_JOINT;
    KIT_CALL_NOADDR(2, eboot::actor_joint_plus208);
    {
      const u32 o = reg(R_S0), basis = reg(R_V0);
      const f32 five = std::bit_cast<f32>(FIVE_DEGREES);
      const f32 c = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(o + TASK_OBJECT_FRAME_COUNTER))));
      M3 r = mul(rot_x(-five), rot_z(c * five));
      M3 j{};
      for (u32 i = 0; i < 3; ++i)
        for (u32 k = 0; k < 3; ++k) j.m[i][k] = psp_load_float(basis + 16 * i + 4 * k);
      r = mul(j, r);
      const u32 scale = o + EM75_TASK_OBJECT_E_BEAM_SCALE;
      const M3 m = mul(r, diag(psp_load_float(scale), psp_load_float(scale + 4), psp_load_float(scale + 8)));
      store_matrix(m, psp_load_float(o + TASK_OBJECT_SECOND_POSITION), psp_load_float(o + TASK_OBJECT_SECOND_POSITION + 4),
                   psp_load_float(o + TASK_OBJECT_SECOND_POSITION + 8));
    }
    KIT_CALL_NOADDR_WITH(3, eboot::world_matrix_scale_load, sp_at(MATRIX),
                         kit::add((psp_load_u32(sp_at(FRAME_MODEL_SLOT))), 16));
    ge_emit(GE_DEPTH_WRITE_OFF);
    ge_emit(GE_TEXTURE_OFFSET_V | (psp_load_u32(reg(R_S0) + EM75_TASK_OBJECT_E_BEAM_SCROLL) >> 8));
    EM75_E_DRAW_GROUP(4, psp_load_u32(sp_at(FRAME_MODEL_SLOT)), psp_load_u32(sp_at(FRAME_TEXTURE_SLOT)), BEAM_GROUP, 255);
    ge_emit(GE_TEXTURE_OFFSET_V);
    ge_emit(GE_DEPTH_WRITE_ON);
  } else if (variant(reg(R_S0)) == BEAM_DEBRIS || variant(reg(R_S0)) == ACTION_DEBRIS) {
    const u32 type = psp_load_u32(reg(R_S1) + TASK_SLOT_ROLE);
    if (type == 0 && psp_load_u32(sp_at(FRAME_MODEL_SLOT)) != 0) {
      {
        const u32 o = reg(R_S0);
        const f32 s = psp_load_float(o + EM75_TASK_OBJECT_E_SIZE);
        const M3 m = mul(mul(diag(s, s, s), rot_y(psp_load_float(o + EM75_TASK_OBJECT_E_SPIN_ANGLES + 4))),
                         rot_z(psp_load_float(o + EM75_TASK_OBJECT_E_SPIN_ANGLES + 8)));
        store_matrix(m, psp_load_float(o + TASK_OBJECT_POSITION), psp_load_float(o + TASK_OBJECT_POSITION + 4),
                     psp_load_float(o + TASK_OBJECT_POSITION + 8));
      }
      KIT_CALL_NOADDR_WITH(5, eboot::world_matrix_scale_load, sp_at(MATRIX),
                           kit::add((psp_load_u32(sp_at(FRAME_MODEL_SLOT))), 16));
      EM75_E_DRAW_GROUP(6, psp_load_u32(sp_at(FRAME_MODEL_SLOT)), psp_load_u32(sp_at(FRAME_TEXTURE_SLOT)), PIECE_GROUP,
                        psp_load_u8(reg(R_S0) + EM75_TASK_OBJECT_E_OPACITY));
    } else if (type == 1) {
      {
        const f32 s = psp_load_float(reg(R_S0) + EM75_TASK_OBJECT_E_SIZE) * std::bit_cast<f32>(0x40B00000u);
        const u32 p = reg(R_S1) + TASK_SLOT_POSITION;
        store_matrix(diag(s, s, s), psp_load_float(p), psp_load_float(p + 4), psp_load_float(p + 8));
        psp_store_u32(sp_at(FRAME_MODEL_SLOT), kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS));
        psp_store_u32(sp_at(FRAME_TEXTURE_SLOT), kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_DRAWS));
      }
      KIT_CALL_NOADDR_WITH(7, eboot::world_matrix_scale_load, sp_at(MATRIX),
                           kit::add((psp_load_u32(sp_at(FRAME_MODEL_SLOT))), 16));
      EM75_E_DRAW_GROUP(8, psp_load_u32(sp_at(FRAME_MODEL_SLOT)), psp_load_u32(sp_at(FRAME_TEXTURE_SLOT)), SHADOW_GROUP,
                        shadow_alpha(psp_load_float(reg(R_S0) + TASK_OBJECT_POSITION + 4) -
                                     psp_load_float(reg(R_S1) + TASK_SLOT_POSITION + 4)));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
