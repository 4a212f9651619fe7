// The scrolling layer set (area record kind 13): its initialiser, the start that resets the
// layers, the update that scrolls them, fades them by the player's box and moves the drawing
// position with the camera, the queueing, the draw of up to three translucent layers with their
// own projection and texture offsets, the destructor, and the overlay's second copies of the
// VFPU square root and arc tangent. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/graphics_base/camera_record.h"
#include "game/eboot/loader_3d/interface_pulse.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/model_data_block.h"
#include "game_records/eboot/model_instance.h"
#include "game/eboot/system_services/vfpu_scalar.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/scroll_layers.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_sub {

namespace {

namespace pulse = eboot::pulse;

constexpr f32 FULL_TURN_RADIANS = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 TURN_TO_SCROLL = std::bit_cast<f32>(0x38920DCBu);  // a heading unit as u offset
constexpr f32 RISE_TO_SCROLL = 0.001f;
constexpr f32 SPEED_EASE = 0.001f;
constexpr f32 FADE_STEP = std::bit_cast<f32>(0x3CCCCCCDu);  // 0.025
constexpr f32 AHEAD_DISTANCE = -40.0f;
constexpr f32 AHEAD_DROP = -12.0f;
constexpr f32 STRETCH_Y = 1.5f;
constexpr f32 LAYER_FOV = std::bit_cast<f32>(0x3F5F66F4u);  // 50 degrees

// The update's 48-byte frame: s0 (record) +0, s1 (layer) +4, s2 (variant) +8, s3 (the layer
// list) +12, ra +16, f20 (the camera's turn as a u offset) +20, f21 (its rise as a v offset) +24.
constexpr u32 UPDATE_FRAME = 48;

// The draw's 160-byte frame: the world matrix at +0 (kept from layer to layer), the layer's
// projection at +64, s0 (record) +128, s1 (layer) +132, s2 (the layer list) +136, ra +140.
constexpr u32 DRAW_FRAME = 160;
constexpr u32 DRAW_PROJECTION = 64;

u32 layers_params(u32 self) { return psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT); }
u32 layer_count(u32 list) { return kit::sext16(psp_load_u16(list + AREA_SCROLL_LAYER_LIST_COUNT)); }
u32 layer_flags(u32 list, u32 i) { return psp_load_u32(list + AREA_SCROLL_LAYER_LIST_FLAGS + 4 * i); }
// Element variant + 3 x layer of one of the list's per-variant tables.
f32 layer_value(u32 list, u32 table, u32 variant, u32 i) {
  return psp_load_float(psp_load_u32(list + table) + 4 * kit::add(variant, 3 * i));
}
u32 camera() { return psp_load_u32(CAMERA_PTR); }
u32 camera_row(u32 row) { return camera() + CAMERA_TO_WORLD + 16 * row; }

// The offset a speed-scrolled layer moves: u when it scrolls u, else v when it scrolls v, else 0.
u32 scrolled_offset(u32 self, u32 flags, u32 i) {
  if ((flags & AREA_SCROLL_LAYER_LIST_ON_U) != 0) return self + AREA_SCROLL_LAYERS_U + 4 * i;
  if ((flags & AREA_SCROLL_LAYER_LIST_ON_V) != 0) return self + AREA_SCROLL_LAYERS_V + 4 * i;
  return 0;
}

void emit_projection(u32 matrix) {
  ge_emit(0x3E000000);
  for (u32 i = 0; i < 16; ++i) ge_emit(0x3F000000 | (psp_load_u32(matrix + 4 * i) >> 8));
}

// The opacity of layer i one step toward its target while the player is in the box, else one
// step down to 0.
void fade_layer(u32 self, u32 list, u32 variant, u32 i, u32 player) {
  const u32 params = layers_params(self);
  const u32 at = self + AREA_SCROLL_LAYERS_OPACITY + 4 * i;
  const f32 x = psp_load_float(player + PLAYER_CHARACTER_POSITION_QUAD);
  const f32 z = psp_load_float(player + PLAYER_CHARACTER_Z);
  const bool inside = x >= psp_load_float(params + AREA_SCROLL_LAYERS_PLACEMENT_BOX_X_MIN) &&
                      x <= psp_load_float(params + AREA_SCROLL_LAYERS_PLACEMENT_BOX_X_MAX) &&
                      z >= psp_load_float(params + AREA_SCROLL_LAYERS_PLACEMENT_BOX_Z_MIN) &&
                      z <= psp_load_float(params + AREA_SCROLL_LAYERS_PLACEMENT_BOX_Z_MAX);
  f32 a = psp_load_float(at);
  if (inside) {
    const f32 goal = layer_value(list, AREA_SCROLL_LAYER_LIST_OPACITY, variant, i);
    if (a < goal) {
      a = a + FADE_STEP;
      if (a > goal) a = goal;
    } else if (a > goal) {
      a = a - FADE_STEP;
      if (a < goal) a = goal;
    }
  } else if (a > 0.0f) {
    a = a - FADE_STEP;
    if (a < 0.0f) a = 0.0f;
  }
  psp_store_float(at, a);
}

// The speed of layer i one step toward the list's speed.
void ease_speed(u32 self, u32 list, u32 variant, u32 i) {
  const u32 at = self + AREA_SCROLL_LAYERS_SPEED + 4 * i;
  const f32 goal = layer_value(list, AREA_SCROLL_LAYER_LIST_SPEED, variant, i);
  f32 s = psp_load_float(at);
  if (s < goal) {
    s = s + SPEED_EASE;
    if (s > goal) s = goal;
  }
  if (s > goal) {
    s = s - SPEED_EASE;
    if (s < goal) s = goal;
  }
  psp_store_float(at, s);
}

}  // namespace

// The offset at ADDRESS less its floor (the VFPU's floorf). N numbers the call.
#define SCROLL_LAYERS_WRAP(N, ADDRESS)                                                    \
  do {                                                                                    \
    guest_regs.f[12] = psp_load_float(ADDRESS);                                           \
    KIT_CALL_NOADDR(N, eboot::floorf_vfpu);                                               \
    psp_store_float((ADDRESS), psp_load_float(ADDRESS) - guest_regs.f[0]);                \
  } while (0)

// The same only for a value outside 0 to 1 (1 itself stays).
#define SCROLL_LAYERS_WRAP_OUTSIDE(N, ADDRESS)                                            \
  do {                                                                                    \
    if (psp_load_float(ADDRESS) > 1.0f || psp_load_float(ADDRESS) < 0.0f) {               \
      SCROLL_LAYERS_WRAP(N, ADDRESS);                                                     \
    }                                                                                     \
  } while (0)

// 0x09cc0b50 area_scroll_layers_init: a0 record, a1 its creation record.
KIT_ENTRIES(area_scroll_layers_init);
KIT_BODY(area_scroll_layers_init) {
  KIT_BEGIN(area_scroll_layers_init);
  AREA_LEAF_INIT_OPEN(SCROLL_LAYERS_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc0be0 area_scroll_layers_draw: a0 record. Alpha above 0 passes, depth writes and the
// depth test off; each layer while its mesh group exists: its world matrix (the identity, a sheet
// facing the camera or unturned at the drawing position, the latter two with a 50-degree
// projection of its own; none of the bits keeps the last one), white colours, its opacity, its
// texture offsets and its group; then the camera's projection and the standard state back.
// 0x09cc0cc0 is the layer loop's head (s1 the layer, s2 the list), 0x09cc1464 the restore.
constexpr kit::frame_layout FRAME_OF_AREA_SCROLL_LAYERS_DRAW{
    DRAW_FRAME, {{R_S0, 128}, {R_S1, 132}, {R_S2, 136}, {R_RA, 140}}};
KIT_ENTRIES(area_scroll_layers_draw, inner(0x09cc0cc0), inner(0x09cc1464));
KIT_BODY(area_scroll_layers_draw) {
  KIT_BEGIN(area_scroll_layers_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_SCROLL_LAYERS_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  ge_emit(0xDBFF0006);
  ge_emit(0xE7000001);
  ge_emit(0xDE000001);
  kit::reg(R_S1) = 0;
  kit::reg(R_S2) = psp_load_u32(kit::reg(R_S0) + AREA_SCROLL_LAYERS_LIST);
  KIT_LABEL(0x09cc0cc0);
  while (kit::slt(kit::reg(R_S1), layer_count(kit::reg(R_S2))) != 0) {
    {
      const u32 model = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
      const u32 group = kit::add(kit::sext16(psp_load_u16(layers_params(kit::reg(R_S0)) + AREA_SCROLL_LAYERS_PLACEMENT_FIRST_GROUP)), kit::reg(R_S1));
      if (kit::slt(group, psp_load_u16(psp_load_u32(model + MODEL_INSTANCE_BLOCK) + MODEL_DATA_BLOCK_PARTS)) == 0) break;
    }
    if ((layer_flags(kit::reg(R_S2), kit::reg(R_S1)) & AREA_SCROLL_LAYER_LIST_IDENTITY) != 0) {
      for (u32 i = 0; i < 16; ++i) psp_store_float(kit::reg(R_SP) + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
    } else if ((layer_flags(kit::reg(R_S2), kit::reg(R_S1)) & (AREA_SCROLL_LAYER_LIST_FACING | AREA_SCROLL_LAYER_LIST_AT_POSITION)) != 0) {
      kit::reg(R_A0) = camera();
      kit::reg(R_A1) = kit::reg(R_SP) + DRAW_PROJECTION;
      guest_regs.f[12] = LAYER_FOV;
      guest_regs.f[13] = psp_load_float(camera() + CAMERA_ASPECT);
      guest_regs.f[14] = psp_load_float(camera() + CAMERA_NEAR);
      guest_regs.f[15] = psp_load_float(camera() + CAMERA_FAR);
      KIT_CALL_NOADDR(1, eboot::matrix_perspective);
      emit_projection(kit::reg(R_SP) + DRAW_PROJECTION);
      if ((layer_flags(kit::reg(R_S2), kit::reg(R_S1)) & AREA_SCROLL_LAYER_LIST_FACING) != 0) {
        for (u32 i = 0; i < 16; ++i) psp_store_u32(kit::reg(R_SP) + 4 * i, psp_load_u32(camera_row(0) + 4 * i));
      } else {
        for (u32 i = 0; i < 16; ++i) psp_store_float(kit::reg(R_SP) + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
      }
      for (u32 i = 0; i < 3; ++i) {
        psp_store_u32(kit::reg(R_SP) + 48 + 4 * i, psp_load_u32(kit::reg(R_S0) + AREA_SCROLL_LAYERS_POSITION + 4 * i));
      }
    }
    if (psp_load_u16(layers_params(kit::reg(R_S0)) + AREA_SCROLL_LAYERS_PLACEMENT_LIST_INDEX) == AREA_SCROLL_LAYERS_AHEAD_LOW) {
      // diag(1, 1.5, 1, 1) x W: the mesh stretched along its own y before it is placed.
      for (u32 i = 0; i < 4; ++i) psp_store_float(kit::reg(R_SP) + 16 + 4 * i, psp_load_float(kit::reg(R_SP) + 16 + 4 * i) * STRETCH_Y);
    }
    kit::reg(R_A0) = kit::reg(R_SP);
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
    KIT_CALL_NOADDR(2, eboot::world_matrix_scaled_load);
    for (u32 call = 0; call < 2; ++call) {
      kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
      kit::reg(R_A1) = kit::add(psp_load_u16(layers_params(kit::reg(R_S0)) + AREA_SCROLL_LAYERS_PLACEMENT_FIRST_GROUP), kit::reg(R_S1)) & 0xFFFF;
      kit::reg(R_A2) = 255;
      kit::reg(R_A3) = 255;
      kit::reg(R_T0) = 255;
      if (call == 0) {
        KIT_CALL_NOADDR(3, eboot::model_part_color_set);
      } else {
        KIT_CALL_NOADDR(4, eboot::model_part_color2_set);
      }
    }
    kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
    kit::reg(R_A1) = kit::add(psp_load_u16(layers_params(kit::reg(R_S0)) + AREA_SCROLL_LAYERS_PLACEMENT_FIRST_GROUP), kit::reg(R_S1)) & 0xFFFF;
    kit::reg(R_A2) = pulse::float_to_unsigned(psp_load_float(kit::reg(R_S0) + AREA_SCROLL_LAYERS_OPACITY + 4 * kit::reg(R_S1)) * 255.0f);
    KIT_CALL_NOADDR(5, eboot::model_part_alpha_set);
    ge_emit(0x4A000000 | (psp_load_u32(kit::reg(R_S0) + AREA_SCROLL_LAYERS_U + 4 * kit::reg(R_S1)) >> 8));
    ge_emit(0x4B000000 | (psp_load_u32(kit::reg(R_S0) + AREA_SCROLL_LAYERS_V + 4 * kit::reg(R_S1)) >> 8));
    kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
    kit::reg(R_A1) = 0;
    kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
    kit::reg(R_A3) = kit::add(psp_load_u16(layers_params(kit::reg(R_S0)) + AREA_SCROLL_LAYERS_PLACEMENT_FIRST_GROUP), kit::reg(R_S1)) & 0xFF;
    KIT_CALL_NOADDR(6, eboot::model_draw);
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
  }
  KIT_LABEL(0x09cc1464);
  emit_projection(camera() + CAMERA_PROJECTION);
  ge_emit(0x4A000000);
  ge_emit(0x4B000000);
  ge_emit(0xE7000000);
  ge_emit(0xDE000005);
  ge_emit(0xDBFF8007);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc17b0 area_scroll_layers_submit: a0 record; into layer 8 at its drawing position while
// the running state is installed, unless the area object flashes (modes 1 and 2). The record
// lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_SCROLL_LAYERS_SUBMIT{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_scroll_layers_submit);
KIT_BODY(area_scroll_layers_submit) {
  KIT_BEGIN(area_scroll_layers_submit);
  KIT_FRAME_OPEN(FRAME_OF_AREA_SCROLL_LAYERS_SUBMIT);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 mode = kit::sext16(psp_load_u16(psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_OBJECT) +
                                              AREA_OBJECT_FLASH_MODE));
    if (mode == 1 || mode == 2) goto done;
  }
  kit::reg(R_A0) = kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER;
  kit::reg(R_A1) = SCROLL_LAYERS_RUNNING_STATE;
  KIT_CALL_NOADDR(1, eboot::member_pointer_differs);
  if (kit::reg(R_V0) == 0) {
    kit::reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
    kit::reg(R_A1) = AREA_SCROLL_LAYERS_LAYER;
    kit::reg(R_A2) = kit::reg(R_S0);
    kit::reg(R_A3) = kit::reg(R_S0) + AREA_SCROLL_LAYERS_POSITION;
    kit::reg(R_T0) = 0;
    KIT_CALL_NOADDR(2, eboot::draw_list_insert);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc1870 area_scroll_layers_start: a0 record; its layer list by the creation record's
// index; each layer faded out with its texture at rest (a speed-scrolled one at the variant's
// speed); the camera reference cleared; then the running state. 0x09cc18d0 is the layer loop's
// head (s1 the layer, s2 the variant), 0x09cc1928 what follows it. 32-byte frame: s0 (record)
// +16, s1 +20, s2 +24, ra +28.
constexpr kit::frame_layout FRAME_OF_AREA_SCROLL_LAYERS_START{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
KIT_ENTRIES(area_scroll_layers_start, inner(0x09cc18d0), inner(0x09cc1928));
KIT_BODY(area_scroll_layers_start) {
  KIT_BEGIN(area_scroll_layers_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_SCROLL_LAYERS_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u32(kit::reg(R_S0) + AREA_SCROLL_LAYERS_LIST,
                SCROLL_LAYERS_LISTS + AREA_SCROLL_LAYER_LIST_SIZE * psp_load_u16(layers_params(kit::reg(R_S0)) + AREA_SCROLL_LAYERS_PLACEMENT_LIST_INDEX));
  kit::reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(1, eboot::area_object_word_1092_get);
  kit::reg(R_S2) = kit::reg(R_V0);
  kit::reg(R_S1) = 0;
  KIT_LABEL(0x09cc18d0);
  while (kit::slt(kit::reg(R_S1), layer_count(psp_load_u32(kit::reg(R_S0) + AREA_SCROLL_LAYERS_LIST))) != 0) {
    const u32 self = kit::reg(R_S0), list = psp_load_u32(self + AREA_SCROLL_LAYERS_LIST), i = kit::reg(R_S1);
    if ((layer_flags(list, i) & AREA_SCROLL_LAYER_LIST_BY_SPEED) != 0) {
      psp_store_float(self + AREA_SCROLL_LAYERS_SPEED + 4 * i, layer_value(list, AREA_SCROLL_LAYER_LIST_SPEED, kit::reg(R_S2), i));
    }
    psp_store_float(self + AREA_SCROLL_LAYERS_OPACITY + 4 * i, 0.0f);
    psp_store_float(self + AREA_SCROLL_LAYERS_U + 4 * i, 0.0f);
    psp_store_float(self + AREA_SCROLL_LAYERS_V + 4 * i, 0.0f);
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
  }
  KIT_LABEL(0x09cc1928);
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(kit::reg(R_S0) + AREA_SCROLL_LAYERS_CAMERA_POINT + i, 0);
  psp_store_u16(kit::reg(R_S0) + AREA_SCROLL_LAYERS_HALF_96, 0);
  psp_store_u16(kit::reg(R_S0) + AREA_SCROLL_LAYERS_HEADING, 0);
  AREA_LEAF_STATE_SET(2, kit::reg(R_S0), SCROLL_LAYERS_RUN_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc1998 area_scroll_layers_update: a0 record. The first camera-scrolled layer makes the
// camera's turn and rise since the last such update (f20, f21) and keeps the new reference;
// each layer then scrolls and fades; the drawing position follows the camera (ahead of it for
// lists 8 and 9). Entries: 0x09cc19e4 the search for a camera-scrolled layer (s1), 0x09cc1b28
// the layer loop's start, 0x09cc1b48 its head (s1), 0x09cc1eb4 the drawing position.
constexpr kit::frame_layout FRAME_OF_AREA_SCROLL_LAYERS_UPDATE{UPDATE_FRAME, {
    {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}, {kit::float_reg(20), 20}, {kit::float_reg(21), 24}}};
KIT_ENTRIES(area_scroll_layers_update, inner(0x09cc19e4), inner(0x09cc1b28), inner(0x09cc1b48), inner(0x09cc1eb4));
KIT_BODY(area_scroll_layers_update) {
  KIT_BEGIN(area_scroll_layers_update);
  KIT_FRAME_OPEN(FRAME_OF_AREA_SCROLL_LAYERS_UPDATE);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S3) = psp_load_u32(kit::reg(R_S0) + AREA_SCROLL_LAYERS_LIST);
  kit::reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(1, eboot::area_object_word_1092_get);
  kit::reg(R_S2) = kit::reg(R_V0);
  kit::reg(R_S1) = 0;
  KIT_LABEL(0x09cc19e4);
  while (kit::slt(kit::reg(R_S1), layer_count(kit::reg(R_S3))) != 0) {
    if ((layer_flags(kit::reg(R_S3), kit::reg(R_S1)) & AREA_SCROLL_LAYER_LIST_BY_CAMERA) != 0) {
      guest_regs.f[12] = psp_load_float(camera_row(2));
      guest_regs.f[13] = psp_load_float(camera_row(2) + 8);
      KIT_CALL_NOADDR(2, atan2f_vfpu_2);
      {
        const u32 self = kit::reg(R_S0);
        const u32 heading = kit::trunc_w(guest_regs.f[0] * 65536.0f / FULL_TURN_RADIANS + 0.5f) & 0xFFFF;
        const u32 turned = kit::sext16(kit::sub(heading, psp_load_u16(self + AREA_SCROLL_LAYERS_HEADING)));
        guest_regs.f[20] = TURN_TO_SCROLL * static_cast<f32>(kit::as_signed(turned));
        guest_regs.f[21] = RISE_TO_SCROLL * (psp_load_float(camera_row(3) + 4) - psp_load_float(self + AREA_SCROLL_LAYERS_CAMERA_POINT + 4));
        psp_store_u16(self + AREA_SCROLL_LAYERS_HEADING, heading);
        for (u32 i = 0; i < 12; i += 4) psp_store_u32(self + AREA_SCROLL_LAYERS_CAMERA_POINT + i, psp_load_u32(camera_row(3) + i));
      }
      break;
    }
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
  }
  KIT_LABEL(0x09cc1b28);
  kit::reg(R_S1) = 0;
  KIT_LABEL(0x09cc1b48);
  while (kit::slt(kit::reg(R_S1), layer_count(kit::reg(R_S3))) != 0) {
    if ((layer_flags(kit::reg(R_S3), kit::reg(R_S1)) & AREA_SCROLL_LAYER_LIST_BY_SPEED) != 0) {
      ease_speed(kit::reg(R_S0), kit::reg(R_S3), kit::reg(R_S2), kit::reg(R_S1));
      if (scrolled_offset(kit::reg(R_S0), layer_flags(kit::reg(R_S3), kit::reg(R_S1)), kit::reg(R_S1)) != 0) {
        {
          const u32 at = scrolled_offset(kit::reg(R_S0), layer_flags(kit::reg(R_S3), kit::reg(R_S1)), kit::reg(R_S1));
          psp_store_float(at, psp_load_float(at) + psp_load_float(kit::reg(R_S0) + AREA_SCROLL_LAYERS_SPEED + 4 * kit::reg(R_S1)));
        }
        SCROLL_LAYERS_WRAP(3, scrolled_offset(kit::reg(R_S0), layer_flags(kit::reg(R_S3), kit::reg(R_S1)), kit::reg(R_S1)));
      }
    } else if ((layer_flags(kit::reg(R_S3), kit::reg(R_S1)) & AREA_SCROLL_LAYER_LIST_BY_CAMERA) != 0) {
      if (psp_load_u32(kit::reg(R_S3) + AREA_SCROLL_LAYER_LIST_CAMERA) != 0) {
        const u32 self = kit::reg(R_S0), i = kit::reg(R_S1), flags = layer_flags(kit::reg(R_S3), i);
        const f32 extra = layer_value(kit::reg(R_S3), AREA_SCROLL_LAYER_LIST_CAMERA, kit::reg(R_S2), i);
        if ((flags & AREA_SCROLL_LAYER_LIST_ON_U) != 0) {
          const u32 at = self + AREA_SCROLL_LAYERS_U + 4 * i;
          psp_store_float(at, psp_load_float(at) + guest_regs.f[20]);
          psp_store_float(at, psp_load_float(at) + extra);
        } else if ((flags & AREA_SCROLL_LAYER_LIST_ON_V) != 0) {
          const u32 at = self + AREA_SCROLL_LAYERS_V + 4 * i;
          psp_store_float(at, psp_load_float(at) + guest_regs.f[21]);
          psp_store_float(at, psp_load_float(at) + extra);
        }
      }
      SCROLL_LAYERS_WRAP_OUTSIDE(4, kit::reg(R_S0) + AREA_SCROLL_LAYERS_U + 4 * kit::reg(R_S1));
      SCROLL_LAYERS_WRAP_OUTSIDE(5, kit::reg(R_S0) + AREA_SCROLL_LAYERS_V + 4 * kit::reg(R_S1));
    }
    kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    kit::reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
    KIT_CALL_NOADDR(6, eboot::player_table_get);
    fade_layer(kit::reg(R_S0), kit::reg(R_S3), kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_V0));
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
  }
  KIT_LABEL(0x09cc1eb4);
  {
    const u32 self = kit::reg(R_S0);
    const u32 list_index = psp_load_u16(layers_params(self) + AREA_SCROLL_LAYERS_PLACEMENT_LIST_INDEX);
    for (u32 i = 0; i < 12; i += 4) psp_store_u32(self + AREA_SCROLL_LAYERS_POSITION + i, psp_load_u32(camera_row(3) + i));
    if (list_index == AREA_SCROLL_LAYERS_AHEAD || list_index == AREA_SCROLL_LAYERS_AHEAD_LOW) {
      for (u32 i = 0; i < 16; i += 4) {
        psp_store_float(self + AREA_SCROLL_LAYERS_POSITION + i,
                        psp_load_float(self + AREA_SCROLL_LAYERS_POSITION + i) + psp_load_float(camera_row(2) + i) * AHEAD_DISTANCE);
      }
    }
    if (list_index == AREA_SCROLL_LAYERS_AHEAD_LOW) {
      for (u32 i = 0; i < 12; i += 4) {
        psp_store_float(self + AREA_SCROLL_LAYERS_POSITION + i,
                        psp_load_float(self + AREA_SCROLL_LAYERS_POSITION + i) + AHEAD_DROP * psp_load_float(camera_row(1) + i));
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc2020 sqrtf_vfpu_2: f0 = the square root of f12, through a 16-byte frame as the
// overlay's first copy does.
constexpr kit::frame_layout SQRTF_VFPU_2_FRAME{16, {}};
KIT_BODY(sqrtf_vfpu_2) {
  KIT_ENTER(sqrtf_vfpu_2);
  constexpr u32 S000 = 0x00;
  KIT_FRAME_OPEN(SQRTF_VFPU_2_FRAME);
  psp_store_float(kit::reg(R_SP), guest_regs.f[12]);
  psp_vfpu_lv_s(S000, kit::reg(R_SP));
  psp_vfpu_vunary(eboot::vfpu_scalar::VSQRT, S000, S000, 1);
  psp_vfpu_sv_s(S000, kit::reg(R_SP));
  guest_regs.f[0] = psp_load_float(kit::reg(R_SP));
  KIT_FRAME_RETURN();
}

// 0x09cc2048 atan2f_vfpu_2: f0 = atan2(f12 = y, f13 = x) in radians, -pi to pi. 16-byte frame:
// y +0, x +4, the result +8.
constexpr kit::frame_layout ATAN2F_VFPU_2_FRAME{16, {}};
KIT_BODY(atan2f_vfpu_2) {
  KIT_ENTER(atan2f_vfpu_2);
  constexpr u32 S000 = 0x00, S010 = 0x01, S030 = 0x03;
  constexpr eboot::vfpu_scalar::Scratch V{S010, S030};
  KIT_FRAME_OPEN(ATAN2F_VFPU_2_FRAME);
  psp_store_float(kit::reg(R_SP), guest_regs.f[12]);
  psp_store_float(kit::reg(R_SP) + 4, guest_regs.f[13]);
  eboot::vfpu_scalar::put(S000, eboot::vfpu_scalar::atan2_radians(V, psp_load_float(kit::reg(R_SP)), psp_load_float(kit::reg(R_SP) + 4)));
  psp_vfpu_sv_s(S000, kit::reg(R_SP) + 8);
  guest_regs.f[0] = psp_load_float(kit::reg(R_SP) + 8);
  KIT_FRAME_RETURN();
}

// 0x09cc21b8 area_scroll_layers_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_scroll_layers_destruct) {
  KIT_ENTER(area_scroll_layers_destruct);
  area_leaf_destruct(SCROLL_LAYERS_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
