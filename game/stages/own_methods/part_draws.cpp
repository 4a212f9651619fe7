// Draw hooks of single stages: stage017's part placed where the hook's parameters say while the
// entry's flag for condition 95 allows it, and stage066's parts 11 and 12 with the alpha test
// set around part 12 unless the roster mode word is set. Guest thread with the CPU token.
#include "game/kit/prelude.h"

#include "game_records/eboot/area_object.h"
#include "game_records/eboot/draw_hook_params.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "kit_gen/stage017.h"

namespace {
void ge_word(u32 word) {
  const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
  psp_store_u32(cursor, word);
  psp_store_u32(GE_LIST_CURSOR_PTR, cursor + 4);
}
}  // namespace

namespace game::stage017 {

namespace {
constexpr u32 CONDITION = 95;
constexpr u32 FRAME_MATRIX = 16;  // the placed part's matrix in the frame
}  // namespace

// 0x09d63148 stage017_draw_hook: a0 = this (s2), a1 = the model record (s1), a2 = the hook's
// parameters (s0); the flag's index in v1 (0 for selectors other than 0).
constexpr kit::frame_layout STAGE017_DRAW_HOOK_FRAME{80, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(stage017_draw_hook) {
  KIT_BEGIN(stage017_draw_hook);
  KIT_FRAME_OPEN(STAGE017_DRAW_HOOK_FRAME);
  kit::reg(R_S2) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S0) = kit::reg(R_A2);
  kit::reg(R_V1) = 0;
  if (psp_load_u8(kit::reg(R_S0) + DRAW_HOOK_PARAMS_SELECTOR) == 0) {
    kit::reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
    kit::reg(R_A1) = CONDITION;
    KIT_CALL_NOADDR(1, game_sub::id_condition_checks);
    kit::reg(R_V1) = (kit::reg(R_V0) & 0xFF) == 1 ? 1u : 0u;
  }
  if (psp_load_u8(kit::add(kit::reg(R_S0) + DRAW_HOOK_PARAMS_DRAW_FLAGS, kit::reg(R_V1))) == 1) {
    {
      const u32 m = kit::reg(R_SP) + FRAME_MATRIX;
      for (u32 k = 0; k < 16; ++k) psp_store_float(m + 4 * k, k % 5 == 0 ? 1.0f : 0.0f);
      for (u32 k = 0; k < 3; ++k) psp_store_u32(m + 48 + 4 * k, psp_load_u32(kit::reg(R_S0) + DRAW_HOOK_PARAMS_POSITION + 4 * k));
    }
    kit::reg(R_A0) = kit::reg(R_SP) + FRAME_MATRIX;
    kit::reg(R_A1) = kit::reg(R_S1) + MODEL_INSTANCE_SCALE;
    KIT_CALL_NOADDR(2, eboot::world_matrix_scale_load);
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = 0;
    kit::reg(R_A2) = kit::reg(R_S2) + AREA_OBJECT_DRAW_RECORD;
    kit::reg(R_A3) = psp_load_u8(kit::reg(R_S0) + DRAW_HOOK_PARAMS_MESH_PART);
    KIT_CALL_NOADDR(3, eboot::model_draw);
    kit::reg(R_A0) = kit::reg(R_S2) + AREA_OBJECT_WORLD_MATRIX;
    kit::reg(R_A1) = kit::reg(R_S1) + MODEL_INSTANCE_SCALE;
    KIT_CALL_NOADDR(4, eboot::world_matrix_scale_load);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage017

namespace game::stage066 {

namespace {
constexpr u32 GE_ALPHA_TEST_ANY = 0xDBFF0006, GE_ALPHA_TEST_HALF = 0xDBFF8007;
constexpr u32 FIRST_PART = 11, SECOND_PART = 12;
}  // namespace

// 0x09d63270 stage066_draw_parts: a0 = this (s1), a1 = the model (s0); 0x09d6331c is the
// epilogue that a set word goes to at once.
constexpr kit::frame_layout STAGE066_DRAW_PARTS_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(stage066_draw_parts, resume(0x09d63294), resume(0x09d632b4), resume(0x09d632f0), inner(0x09d6331c));
KIT_BODY(stage066_draw_parts) {
  KIT_BEGIN(stage066_draw_parts);
  KIT_FRAME_OPEN(STAGE066_DRAW_PARTS_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  KIT_CALL(0x09d6328c, game_sub::game_state_word_431860_get);
  if ((kit::reg(R_V0) & 0xFF) == 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 0;
    kit::reg(R_A2) = kit::reg(R_S1) + AREA_OBJECT_DRAW_RECORD;
    kit::reg(R_A3) = FIRST_PART;
    KIT_CALL(0x09d632ac, eboot::model_draw);
    ge_word(GE_ALPHA_TEST_ANY);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 0;
    kit::reg(R_A2) = kit::reg(R_S1) + AREA_OBJECT_DRAW_RECORD;
    kit::reg(R_A3) = SECOND_PART;
    KIT_CALL(0x09d632e8, eboot::model_draw);
    ge_word(GE_ALPHA_TEST_HALF);
  }
  KIT_LABEL(0x09d6331c);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage066
