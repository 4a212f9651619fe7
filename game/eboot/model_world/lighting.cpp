// Scene lighting: the one LightingState, its light sources (built-in or the current area's),
// per-object diffuse colours applied and put back, and the three directional lights written
// into the open GE list, with per-object colours that follow the light smoothly. Only with the
// CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "game/eboot/graphics_base/destructor.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_object.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/lighting_state.h"
#include "game_records/eboot/light_set.h"
#include "game_records/eboot/light_record.h"
#include "game_records/eboot/light_definition.h"
#include "game_records/eboot/area_object.h"

namespace game::eboot {

using kit::reg;

namespace {

u32 light(u32 l, u32 set, u32 i) { return l + LIGHTING_STATE_SETS + LIGHT_SET_SIZE * set + LIGHT_SET_LIGHTS + LIGHT_RECORD_SIZE * i; }
void copy3(u32 to, u32 from, bool negate) {
  for (u32 k = 0; k < 12; k += 4) psp_store_float(to + k, negate ? -psp_load_float(from + k) : psp_load_float(from + k));
}
u32 colour_byte(f32 c) { return kit::trunc_w(c * 255.0f) & 0xFF; }
u32 pack(u32 rgb) { return colour_byte(psp_load_float(rgb)) | colour_byte(psp_load_float(rgb + 4)) << 8 | colour_byte(psp_load_float(rgb + 8)) << 16; }

// The light's direction in view space, as three GE vector words of light i.
void direction_words(u32 r, u32 i) {
  const u32 v = psp_load_u32(CAMERA_PTR) + CAMERA_VIEW_MATRIX;
  const f32 d[3] = {psp_load_float(r + LIGHT_RECORD_DIRECTION), psp_load_float(r + LIGHT_RECORD_DIRECTION + 4),
                    psp_load_float(r + LIGHT_RECORD_DIRECTION + 8)};
  for (u32 j = 0; j < 3; ++j) {
    const f32 c = d[0] * psp_load_float(v + 4 * j) + d[1] * psp_load_float(v + 16 + 4 * j) + d[2] * psp_load_float(v + 32 + 4 * j);
    ge_emit((0x63 + 3 * i + j) << 24 | std::bit_cast<u32>(c) >> 8);
  }
}

// Whether the override colours apply: selector 30, 28, 14 or 12 and the object's bit 0x4000.
bool override_colours(u32 l, u32 o) {
  const u32 s = psp_load_u16(l + LIGHTING_STATE_SELECTOR);
  return (s == 30 || s == 28 || s == 14 || s == 12) && (psp_load_u32(o + MODEL_OBJECT_MAIN_FLAGS) & MODEL_OBJECT_OVERRIDE_LIGHTS) != 0;
}

}  // namespace

// 0x08860768 lighting_construct: a0 memory; registered in the global, +0..+335 cleared, the
// selector 0xFFFF; v0 = a0 (s0).
constexpr kit::frame_layout LIGHTING_CONSTRUCT_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_BODY(lighting_construct) {
  KIT_BEGIN(lighting_construct);
  KIT_FRAME_OPEN(LIGHTING_CONSTRUCT_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(LIGHT_SET_PTR, reg(R_S0));
  reg(R_A1) = 0;
  reg(R_A2) = LIGHTING_STATE_CLEARED_SIZE;
  KIT_CALL_NOADDR(1, memset);
  psp_store_u16(reg(R_S0) + LIGHTING_STATE_SELECTOR, 0xFFFF);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088607a8 lighting_destruct: a0 object or 0, a1 flags; the global cleared, freed when the
// signed low half of a1 is above 0; v0 = a0 (s0).
GAME_DESTRUCTOR_BODY(lighting_destruct, psp_store_u32(LIGHT_SET_PTR, 0), operator_delete)

// 0x088607f8 lighting_camera_light_set: a0 LightingState; light 2 of set 1 points along the
// camera's vector (four floats). It sets a1 = 0, a3 = 1 and t0 = 0 and runs on into the copy at
// 0x08860808, which is registered too and copies for whatever a0 it is entered with.
KIT_ENTRIES(lighting_camera_light_set, inner(0x08860808));
KIT_BODY(lighting_camera_light_set) {
  KIT_BEGIN(lighting_camera_light_set);
  reg(R_A1) = 0;
  reg(R_A3) = 1;
  reg(R_T0) = 0;
  KIT_LABEL(0x08860808);
  for (u32 k = 0; k < 16; k += 4) {
    psp_store_u32(light(reg(R_A0), 1, 2) + LIGHT_RECORD_DIRECTION + k, psp_load_u32(psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD_Z_AXIS + k));
  }
  KIT_RETURN();
  KIT_END();
}

// 0x08860848 light_params_fetch: a0 LightingState, a1 record, a2 light, a3 kind (0 all, 1
// diffuse); from the area's lights for a non-zero selector, else the built-in ones.
KIT_BODY(light_params_fetch) {
  KIT_ENTER(light_params_fetch);
  {
    const u32 out = reg(R_A1), i = kit::sext16(reg(R_A2)), kind = reg(R_A3) & 0xFFFF;
    u32 direction, diffuse, ambient;
    if (psp_load_u16(reg(R_A0) + LIGHTING_STATE_SELECTOR) != 0) {
      const u32 d = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR)) + AREA_OBJECT_LIGHTS + LIGHT_DEFINITION_SIZE * i;
      direction = d + LIGHT_DEFINITION_DIRECTION;
      diffuse = d + LIGHT_DEFINITION_DIFFUSE;
      ambient = d + LIGHT_DEFINITION_AMBIENT;
    } else {
      direction = BUILTIN_DIRECTIONS + 12 * i;
      diffuse = BUILTIN_DIFFUSE + 16 * i;
      ambient = BUILTIN_AMBIENT + 16 * i;
    }
    if (kind == 0) {
      copy3(out + LIGHT_RECORD_DIRECTION, direction, true);
      copy3(out + LIGHT_RECORD_AMBIENT, ambient, false);
      copy3(out + LIGHT_RECORD_DIFFUSE, diffuse, false);
    } else if (kind == 1) {
      copy3(out + LIGHT_RECORD_DIFFUSE, diffuse, false);
    }
  }
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_S1_RA{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};

// 0x08860a04 lighting_source_select: a0 LightingState, a1 selector; both sets cleared, the
// selector stored, all fields of the three lights of set 1 fetched. The state in s0, the
// selector then the light in s1.
KIT_ENTRIES(lighting_source_select, resume(0x08860a3c));
KIT_BODY(lighting_source_select) {
  KIT_BEGIN(lighting_source_select);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A1) = 0;
  reg(R_A2) = LIGHTING_STATE_CLEARED_SIZE;
  KIT_CALL(0x08860a34, memset);
  psp_store_u16(reg(R_S0) + LIGHTING_STATE_SELECTOR, reg(R_S1));
  for (reg(R_S1) = 0; reg(R_S1) < 3; reg(R_S1) += 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = light(reg(R_S0), 1, reg(R_S1));
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, light_params_fetch);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

constexpr kit::frame_layout LIGHT_COLOURS_FROM_OBJECT_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
// The diffuse colours of set 1 for an object: its own table for lights 0 and 1 when it has one,
// the override colours when EX and they apply, else the source's (fetched). The state in s0,
// the object in s1, the light in s2.
#define LIGHT_COLOURS_FROM_OBJECT(EX)                                                              \
  KIT_FRAME_OPEN(LIGHT_COLOURS_FROM_OBJECT_FRAME);                                               \
  reg(R_S0) = reg(R_A0);                                                                         \
  reg(R_S1) = reg(R_A1);                                                                         \
  for (reg(R_S2) = 0; reg(R_S2) < 3; reg(R_S2) += 1) {                                           \
    if ((EX) && override_colours(reg(R_S0), reg(R_S1))) {                                        \
      copy3(light(reg(R_S0), 1, reg(R_S2)), OVERRIDE_DIFFUSE + 16 * reg(R_S2), false);           \
    } else if (psp_load_u32(reg(R_S1) + MODEL_OBJECT_LIGHT_COLOURS) != 0 && reg(R_S2) != 2) {    \
      copy3(light(reg(R_S0), 1, reg(R_S2)), psp_load_u32(reg(R_S1) + MODEL_OBJECT_LIGHT_COLOURS) + 16 * reg(R_S2), false); \
    } else {                                                                                     \
      reg(R_A0) = reg(R_S0);                                                                     \
      reg(R_A1) = light(reg(R_S0), 1, reg(R_S2));                                                \
      reg(R_A2) = reg(R_S2);                                                                     \
      reg(R_A3) = 1;                                                                             \
      KIT_CALL_NOADDR(1, light_params_fetch);                                                    \
    }                                                                                            \
  }                                                                                              \
  KIT_FRAME_RETURN()

// 0x08860a78 light_colours_from_object: a0 LightingState, a1 object.
KIT_BODY(light_colours_from_object) {
  KIT_BEGIN(light_colours_from_object);
  LIGHT_COLOURS_FROM_OBJECT(false);
  KIT_END();
}

// 0x08860b24 light_colours_from_object_ex: the same with the override colours.
KIT_BODY(light_colours_from_object_ex) {
  KIT_BEGIN(light_colours_from_object_ex);
  LIGHT_COLOURS_FROM_OBJECT(true);
  KIT_END();
}

#undef LIGHT_COLOURS_FROM_OBJECT

// 0x08860c54 iterate_entries_176: a0 LightingState; the source's diffuse colours back into
// set 1. The state in s0, the light in s1.
KIT_ENTRIES(iterate_entries_176, inner(0x08860c74));
KIT_BODY(iterate_entries_176) {
  KIT_BEGIN(iterate_entries_176);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  for (reg(R_S1) = 0; reg(R_S1) < 3; reg(R_S1) += 1) {
    KIT_LABEL(0x08860c74);  // the light loop
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = light(reg(R_S0), 1, reg(R_S1));
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(1, light_params_fetch);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08860cb0 light_colour_smooth: a0 result word, a1 LightingState, a2 object, a3 light; the
// object's remembered colour moves a fifth of the way to the light's (or takes it at first).
KIT_BODY(light_colour_smooth) {
  KIT_ENTER(light_colour_smooth);
  {
    const u32 r = light(reg(R_A1), 1, reg(R_A3));
    const u32 w = reg(R_A2) + MODEL_OBJECT_SENT_COLOURS + 4 * reg(R_A3);
    const u32 old = psp_load_u32(w);
    f32 c[3];
    for (u32 k = 0; k < 3; ++k) {
      const f32 target = psp_load_float(r + 4 * k);
      if (old == 0) {
        c[k] = target;
      } else {
        const f32 was = static_cast<f32>((old >> (8 * k)) & 0xFF) / 255.0f;
        c[k] = was + (target - was) / 5.0f;
      }
    }
    const u32 word = colour_byte(c[0]) | colour_byte(c[1]) << 8 | colour_byte(c[2]) << 16 | 0xFF000000u;
    psp_store_u32(w, word);
    psp_store_u32(reg(R_A0), word);
  }
  KIT_RETURN();
}

// 0x08860ec0 lighting_ge_emit_for_object: a0 LightingState, a1 object; 19 words: per light its
// type, view direction, smoothed diffuse and ambient colour, then lighting on. The state in s0,
// the object in s1, the light in s2; the smoothed colour at sp+0.
constexpr kit::frame_layout LIGHTING_GE_EMIT_FOR_OBJECT_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
KIT_BODY(lighting_ge_emit_for_object) {
  KIT_BEGIN(lighting_ge_emit_for_object);
  KIT_FRAME_OPEN(LIGHTING_GE_EMIT_FOR_OBJECT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  for (reg(R_S2) = 0; reg(R_S2) < 3; reg(R_S2) += 1) {
    reg(R_A0) = reg(R_SP);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = reg(R_S2);
    KIT_CALL_NOADDR(1, light_colour_smooth);
    {
      const u32 i = reg(R_S2), r = light(reg(R_S0), 1, i);
      ge_emit((0x5F + i) << 24);
      direction_words(r, i);
      ge_emit((0x90 + 3 * i) << 24 | (psp_load_u32(reg(R_SP)) & 0x00FFFFFF));
      ge_emit((0x8F + 3 * i) << 24 | pack(r + LIGHT_RECORD_AMBIENT));
    }
  }
  ge_emit(0x17000001);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08861184 lighting_ge_emit_set: a0 LightingState, a1 set (low 8 bits, signed); 20 words: per
// light its view direction, type, diffuse and ambient colour, then black global ambient and
// lighting off.
KIT_BODY(lighting_ge_emit_set) {
  KIT_ENTER(lighting_ge_emit_set);
  for (u32 i = 0; i < 3; ++i) {
    const u32 r = light(reg(R_A0), kit::sext8(reg(R_A1)), i);
    direction_words(r, i);
    ge_emit((0x5F + i) << 24);
    ge_emit((0x90 + 3 * i) << 24 | pack(r + LIGHT_RECORD_DIFFUSE));
    ge_emit((0x8F + 3 * i) << 24 | pack(r + LIGHT_RECORD_AMBIENT));
  }
  ge_emit(0x5C000000);
  ge_emit(0x17000000);
  KIT_RETURN();
}

}  // namespace game::eboot
