// The tile field's draw: per layer an animated texture offset, then a grid of area-model tiles
// that starts one tile before the grid line nearest the player, optionally culled by the camera's
// depth range and by a tile map. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/tile_field.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

// Emits one frame of the tile field into the GE list. After opening words chosen by the flat flag,
// each layer sets its texture offset, finds the grid's first corner and walks rows along x and
// columns along z; a tile that is not skipped gets its matrix loaded and is then drawn. Loop state
// is held in guest registers s0 to s3, f20 and the stack frame, so it lasts across guest calls and
// labelled entry points. The small readers rely on s3 holding the record and fetch placement
// values afresh at each use. The closing words are sent on every path.
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
u32 sp(u32 offset) { return reg(R_SP) + offset; }
u32 field() { return reg(R_S3); }
u32 placement() { return psp_load_u32(field() + AREA_SUB_RECORD_PLACEMENT); }
u32 flags() { return psp_load_u16(placement() + AREA_TILE_FIELD_PLACEMENT_FLAGS); }
// Counts are signed halfwords: 0xFFFF reads as -1 and skips its loop just as 0 does.
s32 count(u32 offset) { return kit::as_signed(kit::sext16(psp_load_u16(placement() + offset))); }

// The draw's frame (160 bytes): the world matrix +0, the tile point +64, f20 (z0) +80, s0
// (column) +96, s1 (row) +100, s2 (layer) +104, s3 (record) +108, ra +112, the row's x +128, the
// column's z +136.
constexpr u32 F_MATRIX = 0, F_POINT = 64, F_F20 = 80, F_X = 128, F_Z = 136;

// The pair of layer s2 in the offset table's row of this frame.
u32 offset_pair() {
  // Halving the counter holds a row for two frames, and the mask repeats the 16 rows every 32
  // frames. Frame 5 on layer 1 reads 2 * 16 + 8 = 40 bytes into the table.
  return TILE_OFFSETS + 16 * ((kit::srl(psp_load_u16(field() + AREA_TILE_FIELD_FRAMES), 1)) & 15) + 8 * reg(R_S2);
}
// The command fills the top byte and the float's upper 24 bits the rest, so its lowest 8 mantissa
// bits are dropped: 0.25 is 0x3E800000 and gives 0x4A3E8000 for command 0x4A.
void texture_offset(u32 command, f32 value) { ge_emit((command << 24) | (std::bit_cast<u32>(value) >> 8)); }

}  // namespace

// 0x09cbe880 tile_field_draw: a0 record. The layer loop's body is 0x09cbe988, the column loop's
// head 0x09cbeb10 and body 0x09cbeb24, the row and layer steps 0x09cbecc4 and 0x09cbecec, the
// closing words 0x09cbed00.
constexpr kit::frame_layout TILE_FIELD_DRAW_FRAME{160, {
    {kit::float_reg(20), F_F20}, {R_S0, 96}, {R_S1, 100}, {R_S2, 104}, {R_S3, 108}, {R_RA, 112}}};
// The inner entries repeat the six KIT_LABEL addresses of the body, and the two sets have to
// agree.
KIT_ENTRIES(tile_field_draw, inner(0x09cbe988), inner(0x09cbeb10), inner(0x09cbeb24),
            inner(0x09cbecc4), inner(0x09cbecec), inner(0x09cbed00));
KIT_BODY(tile_field_draw) {
  KIT_BEGIN(tile_field_draw);
  KIT_FRAME_OPEN(TILE_FIELD_DRAW_FRAME);
  reg(R_S3) = reg(R_A0);
  if ((flags() & AREA_TILE_FIELD_PLACEMENT_FLAT) != 0) {
    ge_emit(0xE7000001);
    ge_emit(0xDBFF0007);
  } else {
    ge_emit(0xDBFF8007);
  }
  reg(R_S2) = 0;
  if (count(AREA_TILE_FIELD_PLACEMENT_LAYERS) < 1) goto closing;
  reg(R_V1) = flags();

layer_body:
  KIT_LABEL(0x09cbe988);
  if ((flags() & AREA_TILE_FIELD_PLACEMENT_V_SCROLL) != 0) {
    texture_offset(0x4A, 0.0f);
    // V climbs from 0 towards 1 over 60 frames, since the two factors multiply to 1/60: frame 59
    // gives about 0.983, frame 60 gives 0 and frame 61 gives 1/60.
    texture_offset(0x4B, static_cast<f32>(psp_load_u16(field() + AREA_TILE_FIELD_FRAMES) % 60) * 0.0016666667f * 10.0f);
  } else {
    // Taking away the floor leaves a fraction from 0 up to 1, for negative offsets too: 2.25 and
    // -0.75 both become 0.25.
    guest_regs.f[12] = ld(offset_pair());
    KIT_CALL_NOADDR(1, eboot::floorf_vfpu);
    texture_offset(0x4A, ld(offset_pair()) - guest_regs.f[0]);
    guest_regs.f[12] = ld(offset_pair() + 4);
    KIT_CALL_NOADDR(2, eboot::floorf_vfpu);
    texture_offset(0x4B, ld(offset_pair() + 4) - guest_regs.f[0]);
  }
  if ((flags() & AREA_TILE_FIELD_PLACEMENT_FIXED_GRID) != 0) {
    st(sp(F_X), 0.0f);
    guest_regs.f[20] = 0.0f;
  } else {
    // Half a tile added before the floor picks the nearest grid line, and one tile is then taken
    // off. With a tile of 1000, x = 1499 gives 1 * 1000 - 1000 = 0 and x = 1500 gives 1000. The
    // tile size is a divisor, so it must not be 0. Each layer works the start out again because
    // the row steps have moved F_X on.
    guest_regs.f[12] = (0.5f * ld(placement() + AREA_TILE_FIELD_PLACEMENT_TILE_X) + ld(field() + AREA_TILE_FIELD_FOLLOW)) /
                       ld(placement() + AREA_TILE_FIELD_PLACEMENT_TILE_X);
    KIT_CALL_NOADDR(3, eboot::floorf_vfpu);
    st(sp(F_X), guest_regs.f[0] * ld(placement() + AREA_TILE_FIELD_PLACEMENT_TILE_X) - ld(placement() + AREA_TILE_FIELD_PLACEMENT_TILE_X));
    guest_regs.f[12] = (0.5f * ld(placement() + AREA_TILE_FIELD_PLACEMENT_TILE_Z) + ld(field() + AREA_TILE_FIELD_FOLLOW + 8)) /
                       ld(placement() + AREA_TILE_FIELD_PLACEMENT_TILE_Z);
    KIT_CALL_NOADDR(4, eboot::floorf_vfpu);
    guest_regs.f[20] = guest_regs.f[0] * ld(placement() + AREA_TILE_FIELD_PLACEMENT_TILE_Z) - ld(placement() + AREA_TILE_FIELD_PLACEMENT_TILE_Z);
  }
  reg(R_S1) = 0;
  if (count(AREA_TILE_FIELD_PLACEMENT_ROWS) < 1) goto layer_next;
  // f20 keeps the layer's first z, while F_Z is the running copy that goes back to it at each new
  // row.
  st(sp(F_Z), guest_regs.f[20]);

column_head:
  KIT_LABEL(0x09cbeb10);
  reg(R_S0) = 0;
  if (count(AREA_TILE_FIELD_PLACEMENT_COLUMNS) < 1) goto row_next;
  reg(R_V0) = flags();

column_body:
  KIT_LABEL(0x09cbeb24);
  st(sp(F_POINT), ld(sp(F_X)));
  st(sp(F_POINT + 4), ld(placement() + AREA_TILE_FIELD_PLACEMENT_HEIGHT));
  st(sp(F_POINT + 8), ld(sp(F_Z)));
  if ((flags() & AREA_TILE_FIELD_PLACEMENT_DEPTH_CULL) != 0) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = sp(F_POINT);
    // The tile's x size is passed as the radius, and just the low byte of the answer counts. A
    // culled tile goes to column_next so that z and the column count still advance.
    guest_regs.f[12] = ld(placement() + AREA_TILE_FIELD_PLACEMENT_TILE_X);
    KIT_CALL_NOADDR(5, eboot::camera_sphere_depth_test);
    if ((reg(R_V0) & 0xFF) == 0) goto column_next;
  }
  {
    // The surrounding braces end this constant's scope before column_next; without them the goto
    // above would jump over its initialisation into its scope, which C++ forbids.
    const f32 diagonal = (flags() & AREA_TILE_FIELD_PLACEMENT_OVERLAP) != 0 ? 1.0005f : 1.0f;
    // Multiples of 5 are the diagonal of the 4x4 matrix. The overlap scale goes to the first
    // three, and element 15 stays 1.
    for (u32 k = 0; k < 16; ++k) st(sp(F_MATRIX + 4 * k), k % 5 == 0 ? (k == 15 ? 1.0f : diagonal) : 0.0f);
    st(sp(F_MATRIX + 48), ld(sp(F_X)));
    st(sp(F_MATRIX + 52), ld(placement() + AREA_TILE_FIELD_PLACEMENT_HEIGHT));
    st(sp(F_MATRIX + 56), ld(sp(F_Z)));
  }
  reg(R_A0) = sp(F_MATRIX);
  reg(R_A1) = psp_load_u32(field() + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(6, eboot::world_matrix_scaled_load);
  if (psp_load_u32(placement() + AREA_TILE_FIELD_PLACEMENT_TILE_MAP) != 0) {
    // The tile's index in the map; index 0 is never drawn.
    reg(R_V1) = kit::sext16(kit::trunc_w(ld(sp(F_Z)) / 2000.0f * 10.0f + ld(sp(F_X)) / 2000.0f));
    if (reg(R_V1) == 0) goto column_next;
    // The map holds halfwords, ten for each 2000 in z and one for each 2000 in x: x = 6000 and z =
    // 4000 give 3 + 20 = 23, at byte 46. An entry of 0 leaves the tile out.
    reg(R_V1) = psp_load_u16(kit::add(psp_load_u32(placement() + AREA_TILE_FIELD_PLACEMENT_TILE_MAP), kit::mul(2, reg(R_V1))));
    if (reg(R_V1) == 0) goto column_next;
    // A mapped tile's part is its entry plus the base part, cut to 8 bits; unlike the unmapped
    // case below, the layer plays no role.
    reg(R_A3) = kit::add(reg(R_V1), kit::sext16(psp_load_u16(placement() + AREA_TILE_FIELD_PLACEMENT_BASE_PART))) & 0xFF;
  } else {
    reg(R_A3) = kit::add(reg(R_S2), kit::sext16(psp_load_u16(placement() + AREA_TILE_FIELD_PLACEMENT_BASE_PART))) & 0xFF;
  }
  reg(R_A0) = psp_load_u32(field() + AREA_SUB_RECORD_MODEL);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(field() + AREA_SUB_RECORD_SET_RECORD);
  KIT_CALL_NOADDR(7, eboot::model_draw);

column_next:
  st(sp(F_Z), ld(sp(F_Z)) + ld(placement() + AREA_TILE_FIELD_PLACEMENT_TILE_Z));
  reg(R_S0) = kit::add(reg(R_S0), 1);
  if (kit::slt(reg(R_S0), kit::sext16(psp_load_u16(placement() + AREA_TILE_FIELD_PLACEMENT_COLUMNS)))) goto column_body;

row_next:
  KIT_LABEL(0x09cbecc4);
  st(sp(F_X), ld(sp(F_X)) + ld(placement() + AREA_TILE_FIELD_PLACEMENT_TILE_X));
  reg(R_S1) = kit::add(reg(R_S1), 1);
  if (kit::slt(reg(R_S1), kit::sext16(psp_load_u16(placement() + AREA_TILE_FIELD_PLACEMENT_ROWS)))) {
    st(sp(F_Z), guest_regs.f[20]);
    goto column_head;
  }

layer_next:
  KIT_LABEL(0x09cbecec);
  reg(R_S2) = kit::add(reg(R_S2), 1);
  if (kit::slt(reg(R_S2), kit::sext16(psp_load_u16(placement() + AREA_TILE_FIELD_PLACEMENT_LAYERS)))) {
    reg(R_V1) = flags();
    goto layer_body;
  }

closing:
  KIT_LABEL(0x09cbed00);
  // Both texture offsets return to 0, and so does the E7 word that a flat field set to 1, so these
  // settings do not carry over into what is drawn next.
  ge_emit(0x4A000000);
  ge_emit(0x4B000000);
  ge_emit(0xE7000000);
  ge_emit(0xDBFFC007);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
