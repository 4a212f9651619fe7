// The page items of inline pictures in the drawing pass: a plain or linked picture standing on
// the bottom of its line, a named plain picture recorded as a named position, and a region added
// later at the first named position that carries a searched name. Download task's thread.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/document_layout/layout_access.h"
#include "game_records/download_task/dl_image_attrs.h"
#include "game_records/download_task/dl_line_extent.h"
#include "game_records/download_task/dl_named_pos.h"

namespace game::download_task {

using kit::reg;
using layout::doc;

namespace {

constexpr u32 LINK_NONE = 0, LINK_PLACE = 1, LINK_DOCUMENT = 2;
constexpr u32 NAMED_POSITIONS = 16, NAME_BYTES = 256;

u32 h(u32 at) { return psp_load_u16(at); }
u32 half(u32 x) { return x & 0xFFFF; }
u32 scratch() { return doc() + DL_DOC_STATE_SCRATCH; }
bool output_on() { return psp_load_u8(doc() + DL_DOC_STATE_OUTPUT_ON) != 0; }
u32 named(u32 i) { return doc() + DL_DOC_STATE_NAMED_POSITIONS + DL_NAMED_POS_SIZE * i; }

// dl_image_emit's 32-byte frame (chosen here): s0 (x) +0, s1 (top) +4, s2 (x1) +8, s3 (bottom)
// +12, ra +28.
constexpr u32 EMIT_FRAME = 32, EMIT_S0 = 0, EMIT_S1 = 4, EMIT_S2 = 8, EMIT_S3 = 12, EMIT_RA = 28;

// dl_named_pos_region_add's 16-byte frame (chosen here): s0 (the record index) +0, ra +12.
constexpr u32 REGION_FRAME = 16, REGION_S0 = 0, REGION_RA = 12;

}  // namespace

// The rectangle (s0..s3) of a linked picture with t1 its target.
#define LINKED_PICTURE(N)                                         \
  reg(R_A0) = reg(R_S0);                                          \
  reg(R_A1) = reg(R_S1);                                          \
  reg(R_A2) = reg(R_S2);                                          \
  reg(R_A3) = reg(R_S3);                                          \
  reg(R_T0) = scratch() + DL_IMAGE_ATTRS_SOURCE;                  \
  reg(R_T2) = scratch() + DL_IMAGE_ATTRS_SECOND_TEXT;             \
  reg(R_T3) = psp_load_u8(scratch() + DL_IMAGE_ATTRS_OPTION);     \
  KIT_CALL_NOADDR(N, dl_region_item_add)

// 0x09a8ee40 dl_image_emit
constexpr kit::frame_layout DL_IMAGE_EMIT_FRAME{
    EMIT_FRAME, {{R_RA, EMIT_RA}, {R_S0, EMIT_S0}, {R_S1, EMIT_S1}, {R_S2, EMIT_S2}, {R_S3, EMIT_S3}}};
KIT_BODY(dl_image_emit) {
  KIT_BEGIN(dl_image_emit);
  KIT_FRAME_OPEN(DL_IMAGE_EMIT_FRAME);
  if (!output_on()) goto done;
  reg(R_S0) = half(reg(R_A0));
  reg(R_S3) = half(reg(R_A1) + h(reg(R_A2) + DL_LINE_EXTENT_HEIGHT));
  reg(R_S2) = half(reg(R_S0) + h(scratch() + DL_IMAGE_ATTRS_WIDTH));
  reg(R_S1) = half(reg(R_S3) - h(scratch() + DL_IMAGE_ATTRS_HEIGHT));
  reg(R_V1) = psp_load_u8(doc() + DL_DOC_STATE_LINK_STATE);
  if (reg(R_V1) == LINK_NONE) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = reg(R_S3);
    reg(R_T0) = scratch() + DL_IMAGE_ATTRS_SOURCE;
    reg(R_T1) = scratch() + DL_IMAGE_ATTRS_SECOND_TEXT;
    reg(R_T2) = psp_load_u8(scratch() + DL_IMAGE_ATTRS_OPTION);
    KIT_CALL_NOADDR(1, dl_item_image);
    if (psp_load_u8(scratch() + DL_IMAGE_ATTRS_NAME) == 0) goto done;
    // The table holds 16 named positions: a named picture beyond them is not recorded.
    if (psp_load_u8(doc() + DL_DOC_STATE_NAMED_COUNT) >= NAMED_POSITIONS) goto done;
    reg(R_A0) = named(psp_load_u8(doc() + DL_DOC_STATE_NAMED_COUNT)) + DL_NAMED_POS_VALUE;
    reg(R_A1) = scratch() + DL_IMAGE_ATTRS_NAME;
    reg(R_A2) = NAME_BYTES;
    KIT_CALL_NOADDR(2, eboot::memcpy);
    {
      const u32 i = psp_load_u8(doc() + DL_DOC_STATE_NAMED_COUNT);
      psp_store_u16(named(i) + DL_NAMED_POS_X, reg(R_S0));
      psp_store_u16(named(i) + DL_NAMED_POS_Y, reg(R_S1));
      psp_store_u8(doc() + DL_DOC_STATE_NAMED_COUNT, i + 1);
    }
  } else if (reg(R_V1) == LINK_PLACE) {
    reg(R_T1) = doc() + DL_DOC_STATE_PLACE_TARGET;
    LINKED_PICTURE(3);
  } else if (reg(R_V1) == LINK_DOCUMENT) {
    KIT_CALL_NOADDR(4, dl_link_target_build);
    reg(R_T1) = doc() + DL_DOC_STATE_TOKEN_BUFFER;
    LINKED_PICTURE(5);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8efe0 dl_named_pos_region_add
constexpr kit::frame_layout FRAME_OF_DL_NAMED_POS_REGION_ADD{REGION_FRAME, {{R_RA, REGION_RA}, {R_S0, REGION_S0}}};
KIT_ENTRIES(dl_named_pos_region_add, inner(0x09a8f018), inner(0x09a8f0ac));
KIT_BODY(dl_named_pos_region_add) {
  KIT_BEGIN(dl_named_pos_region_add);
  KIT_FRAME_OPEN(FRAME_OF_DL_NAMED_POS_REGION_ADD);
  if (!output_on()) goto done;
  reg(R_S0) = 0;
  for (;;) {
    KIT_LABEL(0x09a8f018);  // s0 the record; all 16 are searched, whatever the count
    if (reg(R_S0) >= NAMED_POSITIONS) break;
    // The stored value's first byte is not compared.
    reg(R_A0) = named(reg(R_S0)) + DL_NAMED_POS_VALUE + 1;
    reg(R_A1) = doc() + DL_DOC_STATE_ANCHOR_NAME;
    KIT_CALL_NOADDR(1, eboot::strcmp);
    if (reg(R_V0) == 0) {
      const u32 p = named(reg(R_S0)), s = scratch();
      reg(R_A0) = half(h(s + DL_IMAGE_ATTRS_X0) + h(p + DL_NAMED_POS_X));
      reg(R_A1) = half(h(s + DL_IMAGE_ATTRS_Y0) + h(p + DL_NAMED_POS_Y));
      reg(R_A2) = half(h(s + DL_IMAGE_ATTRS_X1) + h(p + DL_NAMED_POS_X));
      reg(R_A3) = half(h(s + DL_IMAGE_ATTRS_Y1) + h(p + DL_NAMED_POS_Y));
      reg(R_T0) = DL_REGION_SOURCE_TEXT;
      reg(R_T1) = s + DL_IMAGE_ATTRS_NAME;
      reg(R_T2) = s + DL_IMAGE_ATTRS_SECOND_TEXT;
      reg(R_T3) = 0;
      KIT_CALL_NOADDR(2, dl_region_item_add);
      break;
    }
    reg(R_S0) = reg(R_S0) + 1;
  }
done:
  KIT_LABEL(0x09a8f0ac);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
