// AttackEffect's draw handlers: one chain segment (a camera-facing quad that grows, fades along
// the chain and, while attached, animates a texture cell; the head turned along its direction)
// and one element by the kind's draw case. Both write their own GE words around the model draw.
// Game thread only (the turns use the guest VFPU register S000).
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_object_classes/task_effect_draw_context.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_task/attack_effect_element.h"
#include "game_records/game_task/attack_effect_object.h"
#include "game_records/game_task/chain_segment.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

using effect_draw::DEPTH_WRITES_OFF;
using effect_draw::DEPTH_WRITES_ON;
using effect_draw::TEXTURE_U;
using effect_draw::TEXTURE_V;


constexpr u32 OWN_SET = 0x8000, MESH_GROUP = 0x7FFF;
constexpr u32 NO_SET = 0xFFFFFFFF;
constexpr u32 SET_MODEL_STRIDE = 32, SET_TEXTURE_STRIDE = 16;
constexpr u32 RELEASED_GROUP = 1;
constexpr u32 ROLL_ORDER = 3;
constexpr u32 QUARTER_TURN = 0x4000;
constexpr f32 TWO_PI = 6.2831855f;

// Segment frame (240 bytes): the scale +64, the angles +80, the matrix +112..+175.
constexpr u32 SEG_SCALE = 64, SEG_ANGLES = 80, SEG_MATRIX = 112;

u32 sp(u32 offset) { return kit::add(reg(R_SP), offset); }

// The segment's frame: s0 object +192, s1 slot +196, s2 segment +200, s3 model +204, s4 texture
// +208, s5 mesh group +212, ra +216.
void segment_restore() {
  kit::restore(R_S0, 192);
  kit::restore(R_S1, 196);
  kit::restore(R_S2, 200);
  kit::restore(R_S3, 204);
  kit::restore(R_S4, 208);
  kit::restore(R_S5, 212);
  kit::restore(R_RA, 216);
  kit::frame_close(240);
}

// The mesh entry of the kind's table for index i (signed, bit 15 the owner kind's set).
u32 mesh_entry(u32 object, u32 i) {
  const u32 table = psp_load_u32(MESH_TABLES + 4 * psp_load_u8(object + TASK_OBJECT_KIND));
  return kit::sext16(psp_load_u16(kit::add(table, kit::mul(2, i))));
}

// The upper 3 x 3 of M multiplied on the right by R; the fourth column and row stay.
void turn3(u32 m, const f32 r[3][3]) {
  for (u32 i = 0; i < 3; ++i) {
    const f32 a = effect_draw::at(m, i, 0), b = effect_draw::at(m, i, 1), c = effect_draw::at(m, i, 2);
    for (u32 j = 0; j < 3; ++j) effect_draw::put(m, i, j, a * r[0][j] + b * r[1][j] + c * r[2][j]);
  }
}
// Faces the camera: the upper 3 x 3 times the camera's.
void face_camera(u32 m) {
  const u32 rows = psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD;
  f32 r[3][3];
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) r[i][j] = effect_draw::at(rows, i, j);
  }
  turn3(m, r);
}
void turn_x(u32 m, f32 a) {
  const f32 c = vec::vcos(a), s = vec::vsin(a);
  const f32 r[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, c, s}, {0.0f, -s, c}};
  turn3(m, r);
}
void turn_y(u32 m, f32 a) {
  const f32 c = vec::vcos(a), s = vec::vsin(a);
  const f32 r[3][3] = {{c, 0.0f, -s}, {0.0f, 1.0f, 0.0f}, {s, 0.0f, c}};
  turn3(m, r);
}

// The 16-bit angle units of a radian angle, back in radians (the head's turn).
f32 units_and_back(f32 a, u32 add) {
  const u32 units = kit::add(kit::trunc_w(a * 65536.0f / TWO_PI + 0.5f) & 0xFFFF, add);
  return effect_draw::radians(units);
}

// Element frame (240 bytes, shared with the draw cases and the finishing part): the slot +60,
// the scale +64, the angles +80, the matrix +96..+159, U +232, V +228, the colour +236; ra +44,
// fp +40, s7..s1 +36..+12, s0 +8.
constexpr u32 EL_SLOT = 60, EL_SCALE = 64, EL_ANGLES = 80, EL_MATRIX = 96;
constexpr u32 EL_U = 232, EL_V = 228, EL_COLOUR = 236, EL_KEPT_ALPHA = 172;
constexpr u32 KIND_COUNT = 19;
constexpr u32 BEAM_VARIANT = 1, BEAM_GROUP = 6, BEAM_QUAD_GROUP = 10;
constexpr u32 BEAM_FIRST = 11, BEAM_LAST = 64;
constexpr u32 SPOT_ORDER = 7;
constexpr u32 WIDE_HIGH = 0x3FC80000;  // the double 0.1875: high word, low word 0

// The element in s0, the object in s4, the draw parameters in s1 (facing), s2 (draw mode) and
// s3 (rotation order).
u32 el_age() { return kit::sext16(psp_load_u16(reg(R_S4) + TASK_OBJECT_FRAME_COUNTER)); }
u32 el_timer() { return kit::sext16(psp_load_u16(reg(R_S0) + ATTACK_EFFECT_ELEMENT_TIMER)); }
u32 el_state() { return psp_load_u8(reg(R_S0) + ATTACK_EFFECT_ELEMENT_STATE); }
void params(u32 facing, u32 mode, u32 order) {
  reg(R_S1) = facing;
  reg(R_S2) = mode;
  reg(R_S3) = order;
}
void set_u(f32 u) { psp_store_float(sp(EL_U), u); }
void set_v(f32 v) { psp_store_float(sp(EL_V), v); }
// The closing cell of a winding-down element.
void closing_cell() {
  if (psp_load_u8(reg(R_S0) + ATTACK_EFFECT_ELEMENT_FLAG) != 0) {
    set_u(0.5f);
    set_v(0.75f);
  }
}
f32 cells(u32 bits, u32 mask, f32 count) { return static_cast<f32>(kit::as_signed(bits & mask)) / count; }
s32 rem(u32 a, u32 b) {
  kit::div(a, b);
  return kit::as_signed(guest_regs.hi);
}
// The element's scale: +48..+56 times +64 (w copied).
void element_scale(u32 e, u32 out) {
  const f32 f = psp_load_float(e + ATTACK_EFFECT_ELEMENT_SIZE_FACTOR);
  for (u32 k = 0; k < 12; k += 4) psp_store_float(out + k, psp_load_float(e + ATTACK_EFFECT_ELEMENT_SCALE + k) * f);
  psp_store_u32(out + 12, psp_load_u32(e + ATTACK_EFFECT_ELEMENT_SCALE_W));
}

}  // namespace

// 0x09b97ea8 attack_effect_draw_segment: a0 object, a1 its TaskSlot. The model and texture in
// s3/s4 and the mesh group in s5 live across the growth factor and the matrix build.
KIT_ENTRIES(attack_effect_draw_segment);
KIT_BODY(attack_effect_draw_segment) {
  KIT_BEGIN(attack_effect_draw_segment);
  kit::frame_open(240);
  kit::save(R_RA, 216);
  kit::save(R_S5, 212);
  kit::save(R_S4, 208);
  kit::save(R_S3, 204);
  kit::save(R_S2, 200);
  kit::save(R_S1, 196);
  kit::save(R_S0, 192);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = kit::add(kit::add(reg(R_S0), ATTACK_EFFECT_OBJECT_SEGMENTS),
                       kit::mul(ATTACK_EFFECT_OBJECT_SEGMENT_SIZE, psp_load_u32(reg(R_S1) + TASK_SLOT_ROLE)));
  reg(R_S3) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS);
  reg(R_S4) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_DRAWS);
  if ((mesh_entry(reg(R_S0), kit::sext16(psp_load_u16(reg(R_S2) + CHAIN_SEGMENT_INDEX))) & OWN_SET) != 0) {
    reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
    reg(R_A1) = psp_load_u8(reg(R_S0) + ATTACK_EFFECT_OBJECT_OWNER_KIND);
    KIT_CALL_NOADDR(1, eboot::record_halfword2_match);
    if (reg(R_V0) == NO_SET) {
      segment_restore();
      KIT_RETURN();
    }
    reg(R_S3) = kit::add(kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET2_MODELS),
                         kit::mul(SET_MODEL_STRIDE, reg(R_V0)));
    reg(R_S4) = kit::add(kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET2_DRAWS),
                         kit::mul(SET_TEXTURE_STRIDE, reg(R_V0)));
  }
  reg(R_S5) = kit::as_signed(kit::sext16(psp_load_u16(reg(R_S2) + CHAIN_SEGMENT_RELEASE_TIMER))) < 0
                  ? mesh_entry(reg(R_S0), kit::sext16(psp_load_u16(reg(R_S2) + CHAIN_SEGMENT_INDEX))) & MESH_GROUP
                  : RELEASED_GROUP;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, attack_effect_growth_factor);
  {
    const u32 s = reg(R_S2);
    const f32 size = psp_load_float(s + CHAIN_SEGMENT_SIZE_FACTOR);
    for (u32 k = 0; k < 12; k += 4) {
      psp_store_float(sp(SEG_SCALE + k), size * psp_load_float(s + CHAIN_SEGMENT_SCALE + k) * freg(0));
    }
    // Only the roll turns the quad; the other two angles are cleared so the build is defined.
    psp_store_float(sp(SEG_ANGLES), 0.0f);
    psp_store_float(sp(SEG_ANGLES + 4), 0.0f);
    psp_store_float(sp(SEG_ANGLES + 8), effect_draw::radians(psp_load_u16(s + CHAIN_SEGMENT_RANDOM_PHASE)));
  }
  reg(R_A0) = sp(SEG_SCALE);
  reg(R_A1) = sp(SEG_ANGLES);
  reg(R_A2) = kit::add(reg(R_S1), TASK_SLOT_POSITION);
  reg(R_A3) = ROLL_ORDER;
  reg(R_T0) = sp(SEG_MATRIX);
  KIT_CALL_NOADDR(3, eboot::matrix_compose_srt);
  {
    const u32 s = reg(R_S2), m = sp(SEG_MATRIX);
    const u32 i = kit::sext16(psp_load_u16(s + CHAIN_SEGMENT_INDEX));
    const u32 count = kit::sext16(psp_load_u16(RECORD_COUNTS + 2 * psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND)));
    u32 colour = psp_load_u32(s + CHAIN_SEGMENT_COLOUR);
    const f32 alpha = static_cast<f32>(colour >> 24);
    const f32 along = static_cast<f32>(kit::as_signed(i)) / static_cast<f32>(kit::as_signed(count));
    colour = (colour & 0x00FFFFFF) | (kit::trunc_w(alpha * (1.0f - along * 0.5f)) & 0xFF) << 24;
    const s32 timer = kit::as_signed(kit::sext16(psp_load_u16(s + CHAIN_SEGMENT_RELEASE_TIMER)));
    const u32 frames = kit::sext16(psp_load_u16(s + CHAIN_SEGMENT_FRAMES));
    u32 mode = 1;
    bool offset = false;
    f32 u = 0.0f, v = 0.0f;
    if (timer >= 0) {
      face_camera(m);
    } else if (i != 0) {
      face_camera(m);
      mode = 2;
      kit::div(frames, 15);
      const u32 q = guest_regs.hi;
      offset = true;
      u = static_cast<f32>(kit::as_signed(q & 3)) * 0.25f;
      v = static_cast<f32>(kit::as_signed(kit::sra(q, 2))) * 0.25f;
    } else {
      const f32 dx = psp_load_float(s + CHAIN_SEGMENT_HISTORY_DIRECTION);
      const f32 dy = psp_load_float(s + CHAIN_SEGMENT_HISTORY_DIRECTION + 4);
      const f32 dz = psp_load_float(s + CHAIN_SEGMENT_HISTORY_DIRECTION + 8);
      const f32 flat = vec::vsqrt(dx * dx + dz * dz);
      const f32 pitch = actor_angle::atan2(-dy, flat);
      const f32 len = vec::vsqrt(dx * dx + 0.0f * 0.0f + dz * dz);
      const f32 yaw = actor_angle::atan2(-(dz / len), dx / len);
      turn_x(m, units_and_back(pitch, 0));
      turn_y(m, units_and_back(yaw, QUARTER_TURN));
      mode = 2;
      offset = true;
      v = static_cast<f32>(kit::as_signed(frames & 15)) / 16.0f;
    }
    if (offset) {
      ge_emit(effect_draw::texture_word(TEXTURE_U, u));
      ge_emit(effect_draw::texture_word(TEXTURE_V, v));
    }
    ge_emit(DEPTH_WRITES_OFF);
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_S4);
    reg(R_A2) = m;
    reg(R_A3) = reg(R_S5) & 0xFFFF;
    reg(R_T0) = mode;
    reg(R_T1) = colour;
  }
  KIT_CALL_NOADDR(4, eboot::model_draw_with_offset);
  ge_emit(DEPTH_WRITES_ON);
  ge_emit(TEXTURE_U);
  ge_emit(TEXTURE_V);
  segment_restore();
  KIT_RETURN();
  KIT_END();
}

// 0x09b98878 attack_effect_draw_element: a0 object, a1 its TaskSlot. The head picks the model,
// texture and mesh group as the segment draw does, then the kind's draw case sets the facing
// (s1), draw mode (s2), rotation order (s3) and texture offsets, and the finishing part
// 0x09b99194 builds the matrix and draws: element s0, object s4, model s5, mesh group s6,
// texture s7, and fp the working copy of the facing byte the finishing part tests after its
// matrix build. The head sets fp too, for the kinds that enter the finishing part at 0x09b99198.
constexpr kit::frame_layout ATTACK_EFFECT_DRAW_ELEMENT_FRAME{
    240, {{R_RA, 44}, {R_FP, 40}, {R_S7, 36}, {R_S6, 32}, {R_S5, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12},
          {R_S0, 8}}};
KIT_ENTRIES(attack_effect_draw_element, inner(0x09b98aa4), inner(0x09b98b34), inner(0x09b98bb0),
            inner(0x09b98c54), inner(0x09b98cfc), inner(0x09b98d9c), inner(0x09b98eb8), inner(0x09b98ee0),
            inner(0x09b98eec), inner(0x09b98fe8), inner(0x09b99014), inner(0x09b99040), inner(0x09b99050),
            inner(0x09b99060), inner(0x09b99070), inner(0x09b9907c), inner(0x09b99084), inner(0x09b99094),
            inner(0x09b990ec), inner(0x09b99118), inner(0x09b99124), inner(0x09b99170), inner(0x09b9917c),
            inner(0x09b99190), inner(0x09b99194), inner(0x09b99198), inner(0x09b995d4), inner(0x09b995d8));
KIT_BODY(attack_effect_draw_element) {
  KIT_BEGIN(attack_effect_draw_element);
  KIT_FRAME_OPEN(ATTACK_EFFECT_DRAW_ELEMENT_FRAME);
  reg(R_S4) = reg(R_A0);
  psp_store_u32(sp(EL_SLOT), reg(R_A1));
  reg(R_S0) = kit::add(kit::add(reg(R_S4), ATTACK_EFFECT_OBJECT_ELEMENTS),
                       kit::mul(ATTACK_EFFECT_OBJECT_ELEMENT_SIZE, psp_load_u32(reg(R_A1) + TASK_SLOT_ROLE)));
  reg(R_S5) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS);
  reg(R_S7) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_DRAWS);
  params(1, 1, 0);
  set_u(0.0f);
  set_v(0.0f);
  if ((mesh_entry(reg(R_S4), el_state()) & OWN_SET) != 0) {
    reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
    reg(R_A1) = psp_load_u8(reg(R_S4) + ATTACK_EFFECT_OBJECT_OWNER_KIND);
    KIT_CALL_NOADDR(1, eboot::record_halfword2_match);
    if (reg(R_V0) == NO_SET) {
      KIT_FRAME_RELOAD_RA();
      goto leave;
    }
    reg(R_S5) = kit::add(kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET2_MODELS),
                         kit::mul(SET_MODEL_STRIDE, reg(R_V0)));
    reg(R_S7) = kit::add(kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET2_DRAWS),
                         kit::mul(SET_TEXTURE_STRIDE, reg(R_V0)));
  }
  {
    const u32 kind = psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND), state = el_state();
    u32 group = mesh_entry(reg(R_S4), state);
    if ((kind == 12 || kind == 14) && state == 3) {
      group = psp_load_u16(SUB_GROUPS + 2 * psp_load_u8(reg(R_S4) + ATTACK_EFFECT_OBJECT_MODE));
    } else if ((kind == 12 || kind == 14) && state == 6) {
      group = psp_load_u16(PAIR_GROUPS + 2 * (psp_load_u8(reg(R_S4) + ATTACK_EFFECT_OBJECT_MODE) & 1));
    }
    reg(R_S6) = group & MESH_GROUP;
    psp_store_u32(sp(EL_COLOUR), psp_load_u32(reg(R_S0) + ATTACK_EFFECT_ELEMENT_COLOUR));
    reg(R_FP) = reg(R_S1) & 0xFF;
    if (kind < KIND_COUNT) KIT_JUMP(psp_load_u32(ATTACK_EFFECT_DRAW_DRAW_CASES + 4 * kind));
  }
  goto tail;

  KIT_LABEL(0x09b98aa4);
  {
    const u32 st = el_state();
    if (st == 0) {
      params(0, 2, 4);
      set_v(cells(el_age(), 31, 32.0f));
    } else if (st == 1) {
      params(0, 2, 7);
    } else if (st == 2) {
      params(1, 2, 3);
    } else if (st == 3) {
      params(0, 1, 6);
    }
  }
  goto finish;

  KIT_LABEL(0x09b98b34);
  if (el_state() == 0) {
    params(0, 1, 7);
    set_v(cells(el_age(), 511, 512.0f));
  } else if (el_state() == 1) {
    params(1, 1, 3);
    closing_cell();
  } else {
    goto skip;
  }
  goto finish;

  KIT_LABEL(0x09b98bb0);
  if (el_state() == 0) {
    params(0, 2, 7);
  } else if (el_state() == 1) {
    params(0, 2, 7);
    set_v(static_cast<f32>(rem(el_age(), 10)) * 0.1f);
  } else if (el_state() == 2) {
    params(1, 2, 3);
  } else if (el_state() == 3) {
    params(3, 2, 4);
  } else {
    goto skip;
  }
  goto finish;

  KIT_LABEL(0x09b98c54);
  if (el_state() == 0) {
    params(1, 2, 3);
    set_u(static_cast<f32>(rem(el_timer(), 4)) * 0.125f);
    set_v(static_cast<f32>(kit::as_signed(kit::sra(el_timer(), 2) & 1)) * 0.125f);
  } else if (el_state() == 1) {
    params(0, 1, 6);
  } else if (el_state() == 2) {
    params(0, 1, 1);
  } else {
    goto skip;
  }
  goto finish;

  KIT_LABEL(0x09b98cfc);
  if (el_state() == 0) {
    params(0, 1, 7);
    set_v(cells(el_age(), 15, 16.0f));
  } else if (el_state() == 1) {
    params(1, 1, 3);
  } else if (el_state() >= 2 && el_state() <= 4) {
    params(1, 1, 0);
    if (psp_load_u8(sp(EL_COLOUR) + 3) != 255) set_u(0.75f);
  } else {
    goto skip;
  }
  goto finish;

  KIT_LABEL(0x09b98d9c);
  if (el_state() == 0) {
    params(0, 1, 2);
    psp_store_u8(sp(EL_KEPT_ALPHA), psp_load_u8(sp(EL_COLOUR) + 3));  // the alpha, kept over the call
    reg(R_A0) = 0;
    reg(R_A1) = sp(EL_COLOUR);
    KIT_CALL_NOADDR(2, game_sub::table_word_by_state_id);
    {
      const f32 b = static_cast<f32>(psp_load_u8(sp(EL_COLOUR) + 3));
      const f32 a = static_cast<f32>(psp_load_u8(sp(EL_KEPT_ALPHA)));
      psp_store_u8(sp(EL_COLOUR) + 3, kit::trunc_w(b / 255.0f * a));
    }
  } else if (el_state() == 1 || el_state() == 2) {
    params(1, 1, 3);
    closing_cell();
  } else {
    goto skip;
  }
  goto finish;

  KIT_LABEL(0x09b98eb8);
  params(1, 1, 3);
  closing_cell();
  goto finish;

  KIT_LABEL(0x09b98ee0);
  params(1, 1, 3);
  goto finish;

  KIT_LABEL(0x09b98eec);
  params(3, 1, 4);
  set_v(cells(el_age(), 7, 8.0f));
  if (psp_load_u8(reg(R_S4) + ATTACK_EFFECT_OBJECT_VARIANT) == BEAM_VARIANT) {
    reg(R_S6) = BEAM_GROUP;
    if (kit::as_signed(el_age()) >= static_cast<s32>(BEAM_FIRST) && kit::as_signed(el_age()) <= static_cast<s32>(BEAM_LAST)) {
      element_scale(reg(R_S0), sp(EL_SCALE));
      reg(R_A0) = sp(EL_SCALE);
      // The beam quad's angles and point: element 1's scale and position words, where the
      // emitter keeps them.
      reg(R_A1) = kit::add(reg(R_S4), ATTACK_EFFECT_OBJECT_ELEMENTS + ATTACK_EFFECT_OBJECT_ELEMENT_SIZE + ATTACK_EFFECT_ELEMENT_SCALE);
      reg(R_A2) = kit::add(reg(R_S4), ATTACK_EFFECT_OBJECT_ELEMENTS + ATTACK_EFFECT_OBJECT_ELEMENT_SIZE + ATTACK_EFFECT_ELEMENT_POSITION);
      reg(R_A3) = SPOT_ORDER;
      reg(R_T0) = sp(EL_MATRIX);
      KIT_CALL_NOADDR(3, eboot::matrix_compose_srt);
      ge_emit(DEPTH_WRITES_OFF);
      reg(R_A0) = reg(R_S5);
      reg(R_A1) = reg(R_S7);
      reg(R_A2) = sp(EL_MATRIX);
      reg(R_A3) = BEAM_QUAD_GROUP;
      reg(R_T0) = reg(R_S2);
      reg(R_T1) = psp_load_u32(sp(EL_COLOUR));
      KIT_CALL_NOADDR(4, eboot::model_draw_with_offset);
      ge_emit(DEPTH_WRITES_ON);
    }
  }
  goto finish;

  KIT_LABEL(0x09b98fe8);
  params(0, 1, 7);
  set_v(cells(el_age(), 31, 32.0f));
  goto finish;

  KIT_LABEL(0x09b99014);
  if (el_state() < 7) KIT_JUMP(psp_load_u32(STATE_CASES_7 + 4 * el_state()));
  goto skip;

  KIT_LABEL(0x09b99040);
  params(2, 2, 3);
  goto finish;
  KIT_LABEL(0x09b99050);
  params(1, 2, 3);
  goto finish;
  KIT_LABEL(0x09b99060);
  params(0, 2, 2);
  goto finish;
  KIT_LABEL(0x09b99070);
  params(2, 2, 0);
  goto finish;
  KIT_LABEL(0x09b9907c);
  params(1, 1, 0);
  goto finish;
  KIT_LABEL(0x09b99084);
  params(0, 2, 1);
  goto finish;
  KIT_LABEL(0x09b99094);
  params(0, 2, 2);
  set_v(kit::as_signed(el_timer()) >= 2 ? static_cast<f32>(kit::as_signed(kit::sub(el_timer(), 1))) * 0.19f / 7.0f : 0.0f);
  goto finish;

  KIT_LABEL(0x09b990ec);
  if (el_state() < 6) KIT_JUMP(psp_load_u32(STATE_CASES_6 + 4 * el_state()));
  goto skip;

  KIT_LABEL(0x09b99118);
  params(0, 2, 7);
  goto finish;
  KIT_LABEL(0x09b99124);  // V = timer / 30 x 0.1875, the product taken in double precision
  params(0, 2, 7);
  guest_regs.f[12] = static_cast<f32>(kit::as_signed(el_timer())) / 30.0f;
  KIT_CALL_NOADDR(5, eboot::__extendsfdf2);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_V1);
  reg(R_A2) = 0;
  reg(R_A3) = WIDE_HIGH;
  KIT_CALL_NOADDR(6, eboot::__muldf3);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_V1);
  KIT_CALL_NOADDR(7, eboot::__truncdfsf2);
  set_v(freg(0));
  goto finish;

  KIT_LABEL(0x09b99170);  // rotation order 3, facing the camera, draw mode 2
  reg(R_S3) = 3;
  reg(R_S1) = 1;
  goto mode2;
  KIT_LABEL(0x09b9917c);  // rotation order 4, turned about its own axis, draw mode 2
  reg(R_S3) = 4;
  reg(R_S1) = 3;

mode2:
  KIT_LABEL(0x09b99190);
  reg(R_S2) = 2;
finish:
  KIT_LABEL(0x09b99194);
  reg(R_FP) = reg(R_S1) & 0xFF;
tail:
  KIT_LABEL(0x09b99198);  // the finishing part: scale, angles, matrix, facing, offsets, draw
  if (reg(R_FP) == 3) {
    for (u32 k = 0; k < 12; k += 4) psp_store_float(sp(EL_SCALE + k), 1.0f);
    psp_store_float(sp(EL_SCALE + 12), 0.0f);
  } else {
    element_scale(reg(R_S0), sp(EL_SCALE));
  }
  for (u32 k = 0; k < 3; ++k) {
    psp_store_float(sp(EL_ANGLES + 4 * k), effect_draw::radians(psp_load_u16(reg(R_S0) + ATTACK_EFFECT_ELEMENT_ANGLES + 2 * k)));
  }
  psp_store_float(sp(EL_ANGLES + 12), 0.0f);
  reg(R_A0) = sp(EL_SCALE);
  reg(R_A1) = sp(EL_ANGLES);
  reg(R_A2) = kit::add(psp_load_u32(sp(EL_SLOT)), TASK_SLOT_POSITION);
  reg(R_A3) = reg(R_S3);
  reg(R_T0) = sp(EL_MATRIX);
  KIT_CALL_NOADDR(8, eboot::matrix_compose_srt);
  if (reg(R_FP) == 3) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = sp(EL_MATRIX);
    reg(R_A2) = kit::add(psp_load_u32(sp(EL_SLOT)), TASK_SLOT_POSITION);
    KIT_CALL_NOADDR(9, eboot::matrix_turn_toward_camera);
    {
      const u32 e = reg(R_S0);
      const f32 f = psp_load_float(e + ATTACK_EFFECT_ELEMENT_SIZE_FACTOR);
      effect_draw::scale_rows(sp(EL_MATRIX), psp_load_float(e + ATTACK_EFFECT_ELEMENT_SCALE) * f,
                              psp_load_float(e + ATTACK_EFFECT_ELEMENT_SCALE + 4) * f,
                              psp_load_float(e + ATTACK_EFFECT_ELEMENT_SCALE + 8) * f);
    }
  } else if (reg(R_FP) == 1) {
    face_camera(sp(EL_MATRIX));
  }
  ge_emit(TEXTURE_U | psp_load_u32(sp(EL_U)) >> 8);
  ge_emit(TEXTURE_V | psp_load_u32(sp(EL_V)) >> 8);
  if (psp_load_u8(reg(R_S0) + ATTACK_EFFECT_ELEMENT_LAYER) != 0) {
    ge_emit(DEPTH_WRITES_OFF);
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = reg(R_S7);
    reg(R_A2) = sp(EL_MATRIX);
    reg(R_A3) = reg(R_S6);
    reg(R_T0) = reg(R_S2);
    reg(R_T1) = psp_load_u32(sp(EL_COLOUR));
    KIT_CALL_NOADDR(10, eboot::model_draw_with_offset);
    ge_emit(DEPTH_WRITES_ON);
  } else {
    reg(R_A0) = sp(EL_MATRIX);
    reg(R_A1) = kit::add(reg(R_S5), MODEL_INSTANCE_SCALE);
    KIT_CALL_NOADDR(11, eboot::world_matrix_translate_load);
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = reg(R_S6) & 0xFFFF;
    reg(R_A2) = psp_load_u8(sp(EL_COLOUR));
    reg(R_A3) = psp_load_u8(sp(EL_COLOUR) + 1);
    reg(R_T0) = psp_load_u8(sp(EL_COLOUR) + 2);
    KIT_CALL_NOADDR(12, eboot::model_part_color2_set);
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = reg(R_S6);
    reg(R_A2) = psp_load_u8(sp(EL_COLOUR) + 3);
    KIT_CALL_NOADDR(13, eboot::model_part_alpha_set);
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = 0;
    reg(R_A2) = reg(R_S7);
    reg(R_A3) = reg(R_S6) & 0xFF;
    KIT_CALL_NOADDR(14, eboot::model_draw);
  }
  ge_emit(TEXTURE_U);
  ge_emit(TEXTURE_V);
skip:
  KIT_LABEL(0x09b995d4);
  KIT_FRAME_RELOAD_RA();
leave:
  KIT_LABEL(0x09b995d8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
