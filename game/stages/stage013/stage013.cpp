// stage013's own methods: the populated area set-up (fixed records, then 2 to 9 class-34 records
// from five templates picked at random, each template's first use marked), the view update that
// emits a scene object three frames in twenty, and the draw hook (part 35 turned by a key table
// over 512 frames, or one of parts 14 to 19 by the roster's count). Needs lobby_task and game_sub
// loaded beside it. Guest thread with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "game/stages/common/stage_methods.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "kit_gen/stage013.h"

namespace game::stage013 {

namespace {
constexpr u32 TEMPLATES = 0x09D639B0, TEMPLATE_SIZE = 32, TEMPLATE_COUNT = 5, TEMPLATES_IN_MODE_TWO = 2;
constexpr u32 GATED_TABLES = 0x09D63A50, GATED_TABLE_SIZE = 24, GATED_COUNT = 6;
constexpr u32 FRAME_FLAGS = 44;  // five u32 template flags in the set-up's frame
constexpr u32 RANDOM_STREAM = 1;
constexpr u32 EMIT_POSITION = 0x09D63AE0;
constexpr u32 EMIT_PERIOD = 20;
constexpr u32 ANGLE_KEYS = 0x09D63AF0;
constexpr u32 ANGLE_CYCLE = 511;
constexpr u32 TURNED_PART = 35, FIRST_COUNTED_PART = 14;
constexpr u32 ROSTER_DRAWN = 3;  // the game_sub object's word +108 while the counted part shows
constexpr u32 FRAME_MATRIX = 16, FRAME_ANGLE = 80;  // the hook's matrix and lookup result in its frame
constexpr u32 VCST_2_OVER_PI = 5;
constexpr u32 ROTATE_ROW0 = 4, ROTATE_ROW1 = 17;  // vrot: (cos, sin, 0, 0), (-sin, cos, 0, 0)

u32 random_arguments() {
  kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  kit::reg(R_A1) = RANDOM_STREAM;
  return 0;
}
// The hook's matrix at sp+FRAME_MATRIX: the turn by the angle at sp+FRAME_ANGLE about z, placed at
// the part.
void turned_matrix() {
  constexpr u32 ANGLE_REG = 0x04, SCALE = 0x24, ROW = 0x20;
  const u32 m = kit::reg(R_SP) + FRAME_MATRIX;
  psp_vfpu_vmidt(0x00, 4);
  psp_vfpu_lv_s(ANGLE_REG, kit::reg(R_SP) + FRAME_ANGLE);
  psp_vfpu_vcst(SCALE, VCST_2_OVER_PI, 1);
  psp_vfpu_vmul(ANGLE_REG, ANGLE_REG, SCALE, 1);
  psp_vfpu_vrot(ROW | 0, ANGLE_REG, 4, ROTATE_ROW0);
  psp_vfpu_vrot(ROW | 1, ANGLE_REG, 4, ROTATE_ROW1);
  psp_vfpu_set_single(0x60, std::bit_cast<f32>(0x45912733u));  // 4644.9
  psp_vfpu_set_single(0x61, 47.0f);
  psp_vfpu_set_single(0x62, 5821.0f);
  for (u32 r = 0; r < 4; ++r) psp_vfpu_sv_q(ROW | r, m + 16 * r);
}
void identity_matrix() {
  psp_vfpu_vmidt(0x00, 4);
  for (u32 r = 0; r < 4; ++r) psp_vfpu_sv_q(0x20 | r, kit::reg(R_SP) + FRAME_MATRIX + 16 * r);
}
}  // namespace

// 0x09d63118 stage013_object_init: s3 = this; s0 counts the loops, s1 = the number of class-34
// records, s2 the mode word across the draw. The loop heads and the tail are entries.
constexpr kit::frame_layout STAGE013_OBJECT_INIT_FRAME{
    64, {{R_RA, 40}, {R_S3, 36}, {R_S2, 32}, {R_S1, 28}, {R_S0, 24}}};
KIT_ENTRIES(stage013_object_init, inner(0x09d6322c), inner(0x09d63284), inner(0x09d63294), inner(0x09d6329c),
            inner(0x09d63384));
KIT_BODY(stage013_object_init) {
  KIT_BEGIN(stage013_object_init);
  KIT_FRAME_OPEN(STAGE013_OBJECT_INIT_FRAME);
  kit::reg(R_S3) = kit::reg(R_A0);
  stage_area_arguments(0x09D638C0u);
  KIT_CALL_NOADDR(1, eboot::area_create_transform_model);
  stage_area_arguments(5u, 0x09D63910u, 0u, 32u, 0u, 23u, 1u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  stage_area_arguments(9u, 0x09D63920u, 0u, 0u, 0u, 24u, 1u);
  KIT_CALL_NOADDR(3, eboot::area_create_animated_part);
  stage_area_arguments(389u, 0x09D63930u, 0u, 128u, 0u, 30u, 1u);
  KIT_CALL_NOADDR(4, eboot::area_create_animated_part);
  stage_area_arguments(389u, 0x09D63940u, 0u, 128u, 0u, 36u, 1u);
  KIT_CALL_NOADDR(5, eboot::area_create_animated_part);
  stage_area_arguments(0x09D63950u);
  KIT_CALL_NOADDR(6, eboot::area_create_texture_cycle_part);
  stage_area_arguments(0x09D63980u);
  KIT_CALL_NOADDR(7, eboot::area_create_texture_cycle_part);
  kit::reg(R_S0) = 0;
  do {
    KIT_LABEL(0x09d6322c);
    stage_area_arguments(kit::add(GATED_TABLES, kit::mul(kit::reg(R_S0), GATED_TABLE_SIZE)));
    KIT_CALL_NOADDR(8, eboot::area_create_state_gated_model);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 1);
  } while (kit::slt(kit::reg(R_S0), GATED_COUNT) != 0);
  random_arguments();
  KIT_CALL_NOADDR(9, eboot::random16);
  kit::reg(R_S1) = kit::add((kit::reg(R_V0) & 0xFFFF) & 7, 2);
  kit::reg(R_V1) = 0;
  do {
    KIT_LABEL(0x09d63284);
    psp_store_u8(kit::add(kit::reg(R_SP), kit::add(FRAME_FLAGS, kit::reg(R_V1))), 0);
    kit::reg(R_V1) = kit::add(kit::reg(R_V1), 1);
  } while (kit::slt(kit::reg(R_V1), 4 * TEMPLATE_COUNT) != 0);
  kit::reg(R_S0) = 0;
  KIT_LABEL(0x09d63294);
  while (kit::slt(kit::reg(R_S0), kit::reg(R_S1)) != 0) {
    KIT_LABEL(0x09d6329c);
    kit::reg(R_S2) = psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_ROSTER_MODE);
    random_arguments();
    KIT_CALL_NOADDR(10, eboot::random16);
    kit::divu(kit::reg(R_V0) & 0xFFFF, kit::reg(R_S2) == 2 ? TEMPLATES_IN_MODE_TWO : TEMPLATE_COUNT);
    kit::reg(R_V1) = kit::add(kit::reg(R_SP), kit::add(FRAME_FLAGS, kit::mul(guest_regs.hi, 4)));  // the flag
    kit::reg(R_A2) = kit::add(TEMPLATES, kit::mul(guest_regs.hi, TEMPLATE_SIZE));
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_V1)) == 0 ? 1u : 0u;
    psp_store_u32(kit::reg(R_V1), 1);
    kit::reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
    KIT_CALL_NOADDR(11, eboot::area_create_wandering_model);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 1);
  }
  KIT_LABEL(0x09d63384);
  kit::reg(R_A0) = kit::reg(R_S3);
  KIT_CALL_NOADDR(12, eboot::area_object_init_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d633d0 stage013_view_update: a0 = this (s0).
constexpr kit::frame_layout STAGE013_VIEW_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(stage013_view_update) {
  KIT_BEGIN(stage013_view_update);
  KIT_FRAME_OPEN(STAGE013_VIEW_UPDATE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::divu(psp_load_u16(kit::reg(R_S0) + AREA_OBJECT_FRAME_COUNTER), EMIT_PERIOD);
  if (guest_regs.hi == 4 || guest_regs.hi == 2 || guest_regs.hi == 0) {
    kit::reg(R_A0) = EMIT_POSITION;
    kit::reg(R_A1) = 1;
    KIT_CALL_NOADDR(1, lobby_task::scene_rec_init_a);
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::area_object_update);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d63448 stage013_draw_hook: a0 = this (s1), a1 = the model record (s0), a2 = the hook's
// parameters (byte +0 the selector). The area's world matrix is loaded again at the end.
constexpr kit::frame_layout STAGE013_DRAW_HOOK_FRAME{160, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(stage013_draw_hook) {
  KIT_BEGIN(stage013_draw_hook);
  KIT_FRAME_OPEN(STAGE013_DRAW_HOOK_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_S2) = psp_load_u8(kit::reg(R_A2));
  if (kit::reg(R_S2) == 0) {
    kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    kit::reg(R_A1) = ANGLE_KEYS;
    kit::reg(R_A2) = kit::reg(R_SP) + FRAME_ANGLE;
    guest_regs.f[12] = static_cast<f32>(psp_load_u16(kit::reg(R_S1) + AREA_OBJECT_FRAME_COUNTER) & ANGLE_CYCLE);
    KIT_CALL_NOADDR(1, eboot::data_lookup_f_neg1);
    turned_matrix();
    kit::reg(R_A0) = kit::reg(R_SP) + FRAME_MATRIX;
    kit::reg(R_A1) = kit::reg(R_S0) + MODEL_INSTANCE_SCALE;
    KIT_CALL_NOADDR(2, eboot::world_matrix_scale_load);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 0;
    kit::reg(R_A2) = kit::reg(R_S1) + AREA_OBJECT_DRAW_RECORD;
    kit::reg(R_A3) = TURNED_PART;
    KIT_CALL_NOADDR(3, eboot::model_draw);
  } else if (kit::reg(R_S2) == 1) {
    kit::reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
    KIT_CALL_NOADDR(4, game_sub::object_get_word108);
    if (kit::reg(R_V0) == ROSTER_DRAWN) {
      kit::reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
      KIT_CALL_NOADDR(5, game_sub::roster_count_state3);
      kit::reg(R_S2) = kit::add(kit::reg(R_V0), FIRST_COUNTED_PART) & 0xFF;
      identity_matrix();
      kit::reg(R_A0) = kit::reg(R_SP) + FRAME_MATRIX;
      kit::reg(R_A1) = kit::reg(R_S1) + AREA_OBJECT_SECOND_MODEL + MODEL_INSTANCE_SCALE;
      KIT_CALL_NOADDR(6, eboot::world_matrix_scale_load);
      kit::reg(R_A0) = kit::reg(R_S1) + AREA_OBJECT_SECOND_MODEL;
      kit::reg(R_A1) = 0;
      kit::reg(R_A2) = kit::reg(R_S1) + AREA_OBJECT_DRAW_RECORD;
      kit::reg(R_A3) = kit::reg(R_S2);
      KIT_CALL_NOADDR(7, eboot::model_draw);
    }
  }
  kit::reg(R_A0) = kit::reg(R_S1) + AREA_OBJECT_WORLD_MATRIX;
  kit::reg(R_A1) = kit::reg(R_S0) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(8, eboot::world_matrix_scale_load);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage013
