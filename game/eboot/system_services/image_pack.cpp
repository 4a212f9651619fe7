// Image pack lookup: one image (and the palette it is drawn through) found in a ".TSK" tagged
// pack and described in a PackImageInfo; and the texture-size exponent of a width or height.
#include "game/kit/prelude.h"
#include "game_records/eboot/pack_image_info.h"
#include "game_records/eboot/tagged_pack.h"
#include "game_records/eboot/tagged_pack_element.h"
#include "game_records/eboot/tagged_pack_entry.h"

namespace game::eboot {
namespace {

constexpr u32 MAX_EXPONENT = 11;

}  // namespace

// 0x0885981c pow2_exponent_ceil: a1 = size; v0 = smallest n with 2^n >= size, at most 11. The
// loop head 0x08859824 keeps n in v0 and the power in v1.
KIT_ENTRIES(pow2_exponent_ceil, inner(0x08859824));
KIT_BODY(pow2_exponent_ceil) {
  KIT_BEGIN(pow2_exponent_ceil);
  reg(R_V0) = 0;
  reg(R_V1) = 1;
  for (;;) {
    KIT_LABEL(0x08859824);
    if (reg(R_V1) >= reg(R_A1)) break;
    reg(R_V0) += 1;
    if (reg(R_V0) == MAX_EXPONENT) break;
    reg(R_V1) = kit::sll(reg(R_V1), 1);
  }
  KIT_RETURN();
  KIT_END();
}

// 0x08859848 tagged_pack_entry_lookup: a1 = pack, a2 = entry index, a3 = image index, t0 =
// palette index, t1 = PackImageInfo; v0 = 1 when filled, else 0 (the descriptor untouched).
// The skipping loops keep the record in t2 and the records left in t3 (eight per pass while
// nine or more remain, then one at a time); the entry stays in v1. Registers of our choosing.
KIT_ENTRIES(tagged_pack_entry_lookup, inner(0x088598e4), inner(0x0885993c), inner(0x088599b4), inner(0x08859a0c),
            inner(0x08859a88));
KIT_BODY(tagged_pack_entry_lookup) {
  KIT_BEGIN(tagged_pack_entry_lookup);
  {
    const u8 MAGIC[4] = {0x2E, 0x54, 0x53, 0x4B};  // ".TSK"
    for (u32 k = 0; k < 4; ++k) {
      if (psp_load_u8(reg(R_A1) + k) != MAGIC[k]) goto fail;
    }
  }
  if (!kit::slt(reg(R_A2), psp_load_u32(reg(R_A1) + TAGGED_PACK_COUNT))) goto fail;
  reg(R_T2) = reg(R_A1) + TAGGED_PACK_ENTRIES;
  reg(R_T3) = kit::slt(0, reg(R_A2)) ? reg(R_A2) : 0;
  for (;;) {
    KIT_LABEL(0x088598e4);
    if (reg(R_T3) < 9) break;
    for (u32 k = 0; k < 8; ++k) reg(R_T2) += psp_load_u32(reg(R_T2));
    reg(R_T3) -= 8;
  }
  for (;;) {
    KIT_LABEL(0x0885993c);
    if (reg(R_T3) == 0) break;
    reg(R_T2) += psp_load_u32(reg(R_T2));
    reg(R_T3) -= 1;
  }
  reg(R_V1) = reg(R_T2);  // the entry
  if (psp_load_u32(reg(R_V1) + TAGGED_PACK_ENTRY_KIND) != 0) goto fail;
  if (reg(R_A3) >= psp_load_u32(reg(R_V1) + TAGGED_PACK_ENTRY_IMAGES)) goto fail;
  reg(R_T2) = reg(R_V1) + TAGGED_PACK_ENTRY_ELEMENTS;
  reg(R_T3) = reg(R_A3);
  for (;;) {
    KIT_LABEL(0x088599b4);
    if (reg(R_T3) < 9) break;
    for (u32 k = 0; k < 8; ++k) reg(R_T2) += psp_load_u32(reg(R_T2));
    reg(R_T3) -= 8;
  }
  for (;;) {
    KIT_LABEL(0x08859a0c);
    if (reg(R_T3) == 0) break;
    reg(R_T2) += psp_load_u32(reg(R_T2));
    reg(R_T3) -= 1;
  }
  if (psp_load_u32(reg(R_T2) + TAGGED_PACK_ELEMENT_KIND) != TAGGED_PACK_ELEMENT_KIND_IMAGE) goto fail;
  reg(R_T4) = psp_load_u32(reg(R_T2) + TAGGED_PACK_ELEMENT_FORMAT);
  reg(R_T5) = psp_load_u32(reg(R_T2) + TAGGED_PACK_ELEMENT_WIDTH);  // width | height << 16
  reg(R_T6) = reg(R_T2) + TAGGED_PACK_ELEMENT_DATA;
  reg(R_T7) = 0;
  reg(R_T8) = 0;
  reg(R_T9) = 0;
  if (reg(R_T4) != 1 && reg(R_T4) != 3) {
    if (reg(R_T0) >= psp_load_u32(reg(R_V1) + TAGGED_PACK_ENTRY_PALETTES)) goto fail;
    reg(R_T2) = reg(R_V1) + TAGGED_PACK_ENTRY_ELEMENTS;
    reg(R_T3) = psp_load_u32(reg(R_V1) + TAGGED_PACK_ENTRY_IMAGES) + reg(R_T0);
    for (;;) {
      KIT_LABEL(0x08859a88);
      if (reg(R_T3) == 0) break;
      reg(R_T2) += psp_load_u32(reg(R_T2));
      reg(R_T3) -= 1;
    }
    if (psp_load_u32(reg(R_T2) + TAGGED_PACK_ELEMENT_KIND) != TAGGED_PACK_ELEMENT_KIND_PALETTE) goto fail;
    reg(R_T8) = psp_load_u32(reg(R_T2) + TAGGED_PACK_ELEMENT_FORMAT);
    reg(R_T9) = kit::sext16(psp_load_u16(reg(R_T2) + TAGGED_PACK_ELEMENT_WIDTH));
    reg(R_T7) = reg(R_T2) + TAGGED_PACK_ELEMENT_DATA;
  }
  psp_store_u32(reg(R_T1) + PACK_IMAGE_INFO_PIXELS, reg(R_T6));
  psp_store_u32(reg(R_T1) + PACK_IMAGE_INFO_FORMAT, reg(R_T4));
  psp_store_u16(reg(R_T1) + PACK_IMAGE_INFO_WIDTH, static_cast<u16>(reg(R_T5)));
  psp_store_u16(reg(R_T1) + PACK_IMAGE_INFO_HEIGHT, static_cast<u16>(reg(R_T5) >> 16));
  psp_store_u32(reg(R_T1) + PACK_IMAGE_INFO_PALETTE, reg(R_T7));
  psp_store_u32(reg(R_T1) + PACK_IMAGE_INFO_PALETTE_FORMAT, reg(R_T8));
  psp_store_u32(reg(R_T1) + PACK_IMAGE_INFO_COLOURS, reg(R_T9));
  reg(R_V0) = 1;
  KIT_RETURN();
fail:
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
