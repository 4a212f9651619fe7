// stage039's atlas part draw (stage192 registers it too): part 2 of the area's model drawn with
// the texture offsets of one cell of a 4 x 8 atlas, stepped by the area object's frame counter,
// the offsets cleared again afterwards. Guest thread with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "game_records/eboot/area_object.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/stage039.h"

namespace game::stage039 {

namespace {
constexpr u32 GE_TEXTURE_OFFSET_U = 0x4A000000, GE_TEXTURE_OFFSET_V = 0x4B000000;
constexpr u32 ATLAS_PART = 2;
constexpr u32 MIRROR_BIT = 0x20;  // of the counter: clear draws the mirrored cell

void ge_word(u32 word) {
  const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
  psp_store_u32(cursor, word);
  psp_store_u32(GE_LIST_CURSOR_PTR, cursor + 4);
}
u32 counter(u32 object) { return psp_load_u16(object + AREA_OBJECT_FRAME_COUNTER); }
f32 column(u32 object) { return static_cast<f32>(counter(object) & 3); }
f32 row(u32 object) { return static_cast<f32>(kit::srl(counter(object), 2) & 7); }
}  // namespace

// 0x09d63190 stage039_draw_atlas_part: a0 = this, a1 = the model; U at sp+28, V at sp+24.
constexpr kit::frame_layout STAGE039_DRAW_ATLAS_PART_FRAME{32, {{R_RA, 12}}};
KIT_ENTRIES(stage039_draw_atlas_part, inner(0x09d631e4), inner(0x09d63230), resume(0x09d6329c));
KIT_BODY(stage039_draw_atlas_part) {
  KIT_BEGIN(stage039_draw_atlas_part);
  KIT_FRAME_OPEN(STAGE039_DRAW_ATLAS_PART_FRAME);
  if ((counter(kit::reg(R_A0)) & MIRROR_BIT) != 0) {
    psp_store_float(kit::reg(R_SP) + 28, column(kit::reg(R_A0)) * 0.25f);
    psp_store_float(kit::reg(R_SP) + 24, row(kit::reg(R_A0)) * 0.125f);
  } else {
    KIT_LABEL(0x09d631e4);
    psp_store_float(kit::reg(R_SP) + 28, 0.75f - column(kit::reg(R_A0)) * 0.25f);
    psp_store_float(kit::reg(R_SP) + 24, 0.875f - row(kit::reg(R_A0)) * 0.125f);
  }
  KIT_LABEL(0x09d63230);
  ge_word(GE_TEXTURE_OFFSET_U | kit::srl(std::bit_cast<u32>(psp_load_float(kit::reg(R_SP) + 28)), 8));
  ge_word(GE_TEXTURE_OFFSET_V | kit::srl(std::bit_cast<u32>(psp_load_float(kit::reg(R_SP) + 24)), 8));
  kit::reg(R_A2) = kit::reg(R_A0) + AREA_OBJECT_DRAW_RECORD;
  kit::reg(R_A0) = kit::reg(R_A1);
  kit::reg(R_A1) = 0;
  kit::reg(R_A3) = ATLAS_PART;
  KIT_CALL(0x09d63294, eboot::model_draw);
  ge_word(GE_TEXTURE_OFFSET_U);
  ge_word(GE_TEXTURE_OFFSET_V);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage039
