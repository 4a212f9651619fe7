// A model's set-up on an object: the ModelInstance over a model data block with its own
// materials and part states, the TextureSet of prebuilt GE texture records, the block's
// accessors, the part colour, alpha, blend and flag setters, and the part render state written
// into the open GE list. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/model_data_block.h"
#include "game_records/eboot/model_draw_record.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/model_part_record.h"
#include "game_records/eboot/part_state.h"
#include "game_records/eboot/scene_object.h"
#include "game_records/eboot/texture_record.h"
#include "game_records/eboot/texture_set.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/pack_image_info.h"

namespace game::eboot {

using kit::reg;

namespace {

u32 part_record(u32 block, u32 n) { return block + psp_load_u32(block + MODEL_DATA_BLOCK_PART_TABLE) + MODEL_PART_RECORD_SIZE * n; }
u32 slot_ptr(u32 block, u32 n) {
  return block + psp_load_u32(block + MODEL_DATA_BLOCK_SLOT_TABLE) + psp_load_u16(part_record(block, n) + MODEL_PART_RECORD_FIRST_SLOT);
}
u32 state_ptr(u32 instance, u32 n) { return psp_load_u32(instance + MODEL_INSTANCE_STATES) + PART_STATE_SIZE * n; }

// Texture description filled by tagged_pack_entry_lookup, at sp+16 of texture_set_init.
constexpr u32 DESC = 16;

}  // namespace

// 0x088623dc model_instance_init: a0 instance, a1 work buffer, a2 block, a3 sub-list area; the
// instance's own materials then part states in the buffer; v0 = 1. Across the material loop:
// the instance in s0, the block in s1, the destination in s2, the source in s3, the count in s4.
constexpr kit::frame_layout FRAME_OF_MODEL_INSTANCE_INIT{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 28}}};
KIT_ENTRIES(model_instance_init, inner(0x08862474), inner(0x088624c4));
KIT_BODY(model_instance_init) {
  KIT_BEGIN(model_instance_init);
  KIT_FRAME_OPEN(FRAME_OF_MODEL_INSTANCE_INIT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  psp_store_u32(reg(R_S0) + MODEL_INSTANCE_BLOCK, reg(R_A2));
  psp_store_u32(reg(R_S0) + MODEL_INSTANCE_SUBLISTS, reg(R_A3));
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(reg(R_S0) + MODEL_INSTANCE_SCALE + k, psp_load_u32(reg(R_S1) + MODEL_DATA_BLOCK_SCALE + k));
  psp_store_float(reg(R_S0) + MODEL_INSTANCE_SCALE + 12, 0.0f);
  psp_store_u32(reg(R_S0) + MODEL_INSTANCE_MATERIALS, reg(R_A1));
  reg(R_S2) = reg(R_A1);
  reg(R_S3) = reg(R_S1) + psp_load_u32(reg(R_S1) + MODEL_DATA_BLOCK_MATERIAL_TABLE);
  reg(R_S4) = 0;
  for (;;) {
    KIT_LABEL(0x08862474);  // material loop head
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, model_header_u16_30);
    if (kit::slt(reg(R_S4), reg(R_V0)) == 0) break;
    psp_store_u32(reg(R_S2), psp_load_u32(reg(R_S3)));
    psp_store_u32(reg(R_S2) + 4, psp_load_u32(reg(R_S3) + MODEL_PART_RECORD_TEX_SCALE_V));
    psp_store_u8(reg(R_S2) + 8, psp_load_u8(reg(R_S3) + 8));
    reg(R_S2) += MODEL_MATERIAL_SIZE;
    reg(R_S3) += MODEL_MATERIAL_SIZE;
    reg(R_S4) += 1;
  }
  psp_store_u32(reg(R_S0) + MODEL_INSTANCE_STATES, reg(R_S2));
  reg(R_S3) = part_record(reg(R_S1), 0);
  reg(R_S4) = 0;
  for (;;) {
    KIT_LABEL(0x088624c4);  // part state loop head
    if (kit::slt(reg(R_S4), psp_load_u16(reg(R_S1) + MODEL_DATA_BLOCK_PARTS)) == 0) break;
    psp_store_u32(reg(R_S2), psp_load_u32(reg(R_S3) + MODEL_PART_RECORD_STATE_INIT));
    psp_store_u32(reg(R_S2) + 4, psp_load_u32(reg(R_S3) + MODEL_PART_RECORD_BLEND_INIT));
    reg(R_S2) += PART_STATE_SIZE;
    reg(R_S3) += MODEL_PART_RECORD_SIZE;
    reg(R_S4) += 1;
  }
  reg(R_V0) = 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08862510 model_setup_at_80: a0 SceneObject; its ModelInstance set up from a1, a2, a3.
KIT_BODY(model_setup_at_80) {
  KIT_ENTER(model_setup_at_80);
  reg(R_A0) += SCENE_OBJECT_INSTANCE;
  KIT_TAIL(model_instance_init);
}

// 0x08862518 texture_set_init: a0 set or 0, a1 texture table, a2 pack, a3 first record; one
// record of eight GE words per pack entry; v0 = 1, or 0 for no set or a failed lookup. The set
// in s0, the table in s1, the pack in s2, the first record in s3, the entry in s4 and the width
// exponent in s5; the description at sp+16.
constexpr kit::frame_layout FRAME_OF_TEXTURE_SET_INIT{
    64, {{R_S0, 40}, {R_S1, 44}, {R_S2, 48}, {R_S3, 52}, {R_S4, 56}, {R_S5, 12}, {R_RA, 60}}};
KIT_ENTRIES(texture_set_init, inner(0x08862564), inner(0x088626a8));
KIT_BODY(texture_set_init) {
  KIT_BEGIN(texture_set_init);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME_OF_TEXTURE_SET_INIT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3) & 0xFF;
  psp_store_u32(reg(R_S0) + TEXTURE_SET_TABLE, reg(R_A1));
  reg(R_S4) = 0;
  for (;;) {
    KIT_LABEL(0x08862564);  // record loop head
    if (kit::slt(reg(R_S4), psp_load_u32(reg(R_S2) + 8)) == 0) break;
    reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_S4);
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    reg(R_T1) = reg(R_SP) + DESC;
    KIT_CALL_NOADDR(1, tagged_pack_entry_lookup);
    if (reg(R_V0) == 0) goto done;
    reg(R_A1) = psp_load_u16(reg(R_SP) + DESC + PACK_IMAGE_INFO_WIDTH);
    KIT_CALL_NOADDR(2, pow2_exponent_ceil);
    reg(R_S5) = reg(R_V0);
    reg(R_A1) = psp_load_u16(reg(R_SP) + DESC + PACK_IMAGE_INFO_HEIGHT);
    KIT_CALL_NOADDR(3, pow2_exponent_ceil);
    {
      const u32 d = reg(R_SP) + DESC;
      const u32 r = reg(R_S1) + TEXTURE_RECORD_SIZE * (reg(R_S4) + reg(R_S3));
      const u32 texture = psp_load_u32(d + PACK_IMAGE_INFO_PIXELS), palette = psp_load_u32(d + PACK_IMAGE_INFO_PALETTE);
      psp_store_u32(r + 0, 0xC3000000 | psp_load_u32(d + PACK_IMAGE_INFO_FORMAT));
      psp_store_u32(r + 4, 0xA0000000 | (texture & 0x00FFFFFF));
      psp_store_u32(r + 8, 0xA8000000 | ((texture >> 8) & 0x00FF0000) | psp_load_u16(d + PACK_IMAGE_INFO_WIDTH));
      psp_store_u32(r + 12, 0xB8000000 | (reg(R_V0) << 8) | reg(R_S5));
      psp_store_u32(r + 16, 0xC500FF00 | psp_load_u32(d + PACK_IMAGE_INFO_PALETTE_FORMAT));
      psp_store_u32(r + 20, 0xB0000000 | (palette & 0x00FFFFFF));
      psp_store_u32(r + 24, 0xB1000000 | ((palette >> 8) & 0x00FF0000));
      psp_store_u32(r + 28, 0xC4000000 | ((psp_load_u32(d + PACK_IMAGE_INFO_COLOURS) + 7) >> 3));
    }
    reg(R_S4) += 1;
  }
  psp_store_u32(reg(R_S0) + TEXTURE_SET_PACK, reg(R_S2));
  psp_store_u8(reg(R_S0) + TEXTURE_SET_COUNT, psp_load_u32(reg(R_S2) + 8));
  reg(R_V0) = 1;
done:
  KIT_LABEL(0x088626a8);  // exit, v0 the result
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088626d0 texture_setup_at_112: a0 SceneObject; its TextureSet built from a1, a2.
KIT_BODY(texture_setup_at_112) {
  KIT_ENTER(texture_setup_at_112);
  reg(R_A0) += SCENE_OBJECT_TEXTURES;
  reg(R_A3) = 0;
  KIT_TAIL(texture_set_init);
}

// 0x088626e4 model_record_init: a0 SceneObject; flags 3, words +8 and +12 cleared, world = I.
KIT_BODY(model_record_init) {
  KIT_ENTER(model_record_init);
  psp_store_u32(reg(R_A0) + SCENE_OBJECT_FLAGS, 3);
  psp_store_u32(reg(R_A0) + SCENE_OBJECT_DRAW_NEXT, 0);
  psp_store_u32(reg(R_A0) + SCENE_OBJECT_DRAW_DEPTH, 0);
  for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_A0) + SCENE_OBJECT_WORLD + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  KIT_RETURN();
}

// 0x08862710 model_data_section_ptr: v0 = block + word +52.
KIT_BODY(model_data_section_ptr) {
  KIT_ENTER(model_data_section_ptr);
  reg(R_V0) = reg(R_A0) + psp_load_u32(reg(R_A0) + MODEL_DATA_BLOCK_SUBLISTS);
  KIT_RETURN();
}

// 0x0886271c model_data_tail_size: v0 = word +8 - word +52.
KIT_BODY(model_data_tail_size) {
  KIT_ENTER(model_data_tail_size);
  reg(R_V0) = psp_load_u32(reg(R_A0) + MODEL_DATA_BLOCK_SIZE) - psp_load_u32(reg(R_A0) + MODEL_DATA_BLOCK_SUBLISTS);
  KIT_RETURN();
}

// 0x0886272c model_part_record: a0 block, a1 part; v0 its 24-byte record.
KIT_BODY(model_part_record) {
  KIT_ENTER(model_part_record);
  reg(R_V0) = part_record(reg(R_A0), reg(R_A1));
  KIT_RETURN();
}

// 0x08862748 model_record_byte16: a0 block, a1 part; v0 its number of material slots.
KIT_BODY(model_record_byte16) {
  KIT_ENTER(model_record_byte16);
  reg(R_V0) = psp_load_u8(part_record(reg(R_A0), reg(R_A1)) + MODEL_PART_RECORD_SLOT_COUNT);
  KIT_RETURN();
}

// 0x08862768 model_part_slot_ptr: a0 block, a1 part, a2 k; v0 the part's k-th slot byte.
KIT_BODY(model_part_slot_ptr) {
  KIT_ENTER(model_part_slot_ptr);
  reg(R_V0) = slot_ptr(reg(R_A0), reg(R_A1)) + reg(R_A2);
  KIT_RETURN();
}

// 0x088627ac model_header_u16_30: v0 the block's number of materials.
KIT_BODY(model_header_u16_30) {
  KIT_ENTER(model_header_u16_30);
  reg(R_V0) = psp_load_u16(reg(R_A0) + MODEL_DATA_BLOCK_MATERIALS);
  KIT_RETURN();
}

// 0x088627b4 model_part_draw_record_ptr: a0 block, a1 part, a2 k; v0 its k-th draw record.
KIT_BODY(model_part_draw_record_ptr) {
  KIT_ENTER(model_part_draw_record_ptr);
  reg(R_V0) = reg(R_A0) + psp_load_u32(reg(R_A0) + MODEL_DATA_BLOCK_DRAW_TABLE) +
              MODEL_DRAW_RECORD_SIZE * (psp_load_u16(part_record(reg(R_A0), reg(R_A1)) + MODEL_PART_RECORD_FIRST_DRAW) + reg(R_A2));
  KIT_RETURN();
}

// The three material setters: the part's slots eight at a time, then one at a time. At both
// loop heads t1 is the next slot byte, t2 the slots left, t3 the instance's material table and
// a2, a3, t0 the values (a2 alone for the alpha).
#define MODEL_PART_MATERIAL_SETTER(F, EIGHT, ONE, WRITE)                            \
  KIT_ENTRIES(F, inner(EIGHT), inner(ONE));                                         \
  KIT_BODY(F) {                                                                     \
    KIT_BEGIN(F);                                                                   \
    {                                                                               \
      const u32 block = psp_load_u32(reg(R_A0) + MODEL_INSTANCE_BLOCK);                   \
      const u32 n = reg(R_A1) & 0xFFFF;                                             \
      reg(R_T1) = slot_ptr(block, n);                                               \
      reg(R_T2) = psp_load_u8(part_record(block, n) + MODEL_PART_RECORD_SLOT_COUNT);             \
      reg(R_T3) = psp_load_u32(reg(R_A0) + MODEL_INSTANCE_MATERIALS);                     \
    }                                                                               \
    if (reg(R_T2) == 0) KIT_RETURN();                                               \
    KIT_LABEL(EIGHT);                                                               \
    while (reg(R_T2) >= 8) {                                                        \
      for (u32 k = 0; k < 8; ++k) {                                                 \
        const u32 m = reg(R_T3) + MODEL_MATERIAL_SIZE * psp_load_u8(reg(R_T1) + k);       \
        WRITE;                                                                      \
      }                                                                             \
      reg(R_T1) += 8;                                                               \
      reg(R_T2) -= 8;                                                               \
    }                                                                               \
    KIT_LABEL(ONE);                                                                 \
    while (reg(R_T2) != 0) {                                                        \
      {                                                                             \
        const u32 m = reg(R_T3) + MODEL_MATERIAL_SIZE * psp_load_u8(reg(R_T1));           \
        WRITE;                                                                      \
      }                                                                             \
      reg(R_T1) += 1;                                                               \
      reg(R_T2) -= 1;                                                               \
    }                                                                               \
    KIT_RETURN();                                                                   \
    KIT_END();                                                                      \
  }

#define MODEL_PART_RGB(AT)                        \
  psp_store_u8(m + (AT), reg(R_A2));              \
  psp_store_u8(m + (AT) + 1, reg(R_A3));          \
  psp_store_u8(m + (AT) + 2, reg(R_T0))

// 0x08862800 model_part_color_set: a0 instance, a1 part, a2-t0 red, green, blue (diffuse).
MODEL_PART_MATERIAL_SETTER(model_part_color_set, 0x08862890, 0x08862990, MODEL_PART_RGB(MODEL_MATERIAL_DIFFUSE))
// 0x088629dc model_part_color2_set: the same for the ambient colour.
MODEL_PART_MATERIAL_SETTER(model_part_color2_set, 0x08862a6c, 0x08862b6c, MODEL_PART_RGB(MODEL_MATERIAL_AMBIENT))
// 0x08862bb8 model_part_alpha_set: a0 instance, a1 part, a2 alpha.
MODEL_PART_MATERIAL_SETTER(model_part_alpha_set, 0x08862c38, 0x08862cf8, psp_store_u8(m + MODEL_MATERIAL_ALPHA, reg(R_A2)))

#undef MODEL_PART_RGB
#undef MODEL_PART_MATERIAL_SETTER

// 0x08862d34 model_set_word4: a0 instance, a1 part, a2 blend mode; the part's ALPHA word.
KIT_BODY(model_set_word4) {
  KIT_ENTER(model_set_word4);
  {
    const u32 state = state_ptr(reg(R_A0), reg(R_A1) & 0xFFFF);
    const u32 mode = reg(R_A2) & 0xFF;
    if (mode == 3) {
      psp_store_u32(state + PART_STATE_BLEND, 0xDF0002A2);
    } else if (mode == 2) {
      psp_store_u32(state + PART_STATE_BLEND, 0xDF0000A2);
    } else if (mode == 1) {
      psp_store_u32(state + PART_STATE_BLEND, 0xDF000032);
    }
  }
  KIT_RETURN();
}

namespace {
void part_flag_set(u32 bit) {
  const u32 state = state_ptr(reg(R_A0), reg(R_A1) & 0xFFFF);
  const u32 flags = psp_load_u32(state + PART_STATE_FLAGS);
  psp_store_u32(state + PART_STATE_FLAGS, (reg(R_A2) & 0xFF) == 1 ? (flags | bit) : (flags & ~bit));
}
}  // namespace

// 0x08862dac model_part_lighting_set: a0 instance, a1 part, a2 on (exactly 1) or off.
KIT_BODY(model_part_lighting_set) {
  KIT_ENTER(model_part_lighting_set);
  part_flag_set(1);
  KIT_RETURN();
}

// 0x08862e00 model_part_fog_set: the same for the fog bit.
KIT_BODY(model_part_fog_set) {
  KIT_ENTER(model_part_fog_set);
  part_flag_set(2);
  KIT_RETURN();
}

// 0x08862e54 model_part_state_ptr: v0 = the part's PartState.
KIT_BODY(model_part_state_ptr) {
  KIT_ENTER(model_part_state_ptr);
  reg(R_V0) = state_ptr(reg(R_A0), reg(R_A1));
  KIT_RETURN();
}

// 0x08862e64 material_ge_state_write: a0 PartState; lighting, fog and blending of the part into
// the open list when its bit 31 says it carries render state.
KIT_BODY(material_ge_state_write) {
  KIT_ENTER(material_ge_state_write);
  {
    const u32 flags = psp_load_u32(reg(R_A0) + PART_STATE_FLAGS);
    if ((flags & 0x80000000u) != 0) {
      ge_emit(0x17000000 | (flags & 1));
      ge_emit(0x1F000000 | ((flags >> 1) & 1));
      if ((flags & 4) != 0) {
        const u32 blend = psp_load_u32(reg(R_A0) + PART_STATE_BLEND);
        ge_emit(0x21000001);
        ge_emit(blend);
        if (blend == 0xDF0000A2) {
          ge_emit(0x27000001);
          ge_emit(0xD8000003);
          ge_emit(0xD9000000);
        }
      }
    }
  }
  KIT_RETURN();
}

}  // namespace game::eboot
