// Stage set-ups of stages 100 to 199 that the plain set-up form does not cover: frames of their
// own, words passed on the stack, zero vectors made in the frame. Each hands overlay records to
// the area manager's creators (the manager read anew before each, no result read) and ends with
// AreaObject's init on the object.
#include "game/kit/prelude.h"

#include "game/stages/framed_setups/framed_setup.h"
#include "game_records/eboot/area_object.h"
#include "kit_gen/stage109.h"

namespace game::stage109 {

// 0x09d63118 stage_init: three class-7 records, each with three stack words, and a class-13 one.
KIT_ENTRIES(stage_init, resume(0x09d63168), resume(0x09d631a0), resume(0x09d631d8), resume(0x09d631ec),
            resume(0x09d631f4));
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_FRAME32);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_stack_words(0u, 0x09D63530u, 0u);
  stage_area_arguments(1u, 65u, 0x09D63A70u, 6u, 8u, 0u, 0u);
  KIT_CALL(0x09d63160, eboot::area_create_color_cycle_model);
  stage_stack_words(0u, 0u, 0u);
  stage_area_arguments(1u, 64u, 0x09D63A80u, 6u, 9u, 1024u, 0u);
  KIT_CALL(0x09d63198, eboot::area_create_color_cycle_model);
  stage_stack_words(0u, 0u, 0u);
  stage_area_arguments(1u, 68u, 0x09D63A90u, 6u, 6u, 128u, 0u);
  KIT_CALL(0x09d631d0, eboot::area_create_color_cycle_model);
  stage_area_arguments(0x09D63538u);
  KIT_CALL(0x09d631e4, eboot::area_create_fade_zone_model);
  KIT_CALL_WITH(0x09d631ec, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage109

namespace game::stage110 {

// 0x09d63118 stage_init: a class-1 record, three class-19 records, then the class-12 record of
// the zero vector and three stack words.
KIT_ENTRIES(stage_init, resume(0x09d63140), resume(0x09d6316c), resume(0x09d63198), resume(0x09d631c4),
            resume(0x09d63234), resume(0x09d6323c));
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_FRAME64);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0u, 0x09D63790u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  stage_area_arguments(0u, 0x09D63CF0u, 0u, 0u, 0u, 1u, 1u);
  KIT_CALL(0x09d63164, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63D00u, 512u, 0u, 0u, 2u, 1u);
  KIT_CALL(0x09d63190, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63D10u, 0u, 256u, 0u, 3u, 1u);
  KIT_CALL(0x09d631bc, eboot::area_create_animated_part);
  stage_zero_vector(48, 32);
  stage_stack_words(0u, 0x09D637B0u, 0u);
  stage_area_arguments(3u, 6u, 72u, 11u, kit::add(kit::reg(R_SP), 32), 180u, 128u);
  KIT_CALL(0x09d6322c, eboot::area_record_alloc);
  KIT_CALL_WITH(0x09d63234, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage110

namespace game::stage130 {

// 0x09d63118 stage_init: five records from tables and vectors, then ten class-33 records at ten
// positions, each tagged with the current area's descriptor halfword +38 (the descriptor fetched
// anew through the manager's current object on every pass). s1 = this, s0 the loop index, f20
// the 0.0 the zero vectors are made of; the loop head 0x09d631d0 is an entry.
KIT_ENTRIES(stage_init, resume(0x09d63144), resume(0x09d63158), resume(0x09d63184), resume(0x09d631b0),
            resume(0x09d631c4), inner(0x09d631d0), resume(0x09d63220), resume(0x09d63248),
            resume(0x09d63260));
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_LOOP_FRAME64_F20);
  kit::reg(R_S1) = kit::reg(R_A0);
  stage_area_arguments(0x09D63660u);
  KIT_CALL(0x09d6313c, eboot::area_create_transform_model);
  stage_area_arguments(0x09D636B0u);
  KIT_CALL(0x09d63150, eboot::area_create_transform_model);
  stage_area_arguments(0u, 0x09D63CF0u, 512u, 0u, 0u, 0u, 1u);
  KIT_CALL(0x09d6317c, eboot::area_create_animated_part);
  stage_area_arguments(16u, 0x09D63D00u, 0u, 0u, 0u, 1u, 1u);
  KIT_CALL(0x09d631a8, eboot::area_create_animated_part);
  stage_area_arguments(0x09D63720u);
  KIT_CALL(0x09d631bc, eboot::area_create_camera_scatter_part);
  guest_regs.f[20] = 0.0f;
  kit::reg(R_S0) = 0;
  psp_store_float(kit::reg(R_SP) + 48, guest_regs.f[20]);
  for (;;) {
    KIT_LABEL(0x09d631d0);
    for (u32 k = 52; k <= 60; k += 4) psp_store_float(kit::reg(R_SP) + k, guest_regs.f[20]);
    for (u32 k = 0; k < 4; ++k) psp_vfpu_lv_s(0x20 * k, kit::reg(R_SP) + 60 - 4 * k);  // column 0, row k
    psp_vfpu_sv_q(0x00, kit::reg(R_SP) + 32);
    kit::reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR));
    KIT_CALL_TO(0x09d63218, psp_load_u32(psp_load_u32(kit::reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR));
    stage_area_arguments(2u, kit::sext16(psp_load_u16(kit::reg(R_V0) + STAGE_DESCRIPTOR_POINT_EFFECT)),
                         kit::add(0x09D63730u, kit::sll(kit::reg(R_S0), 4)), kit::add(kit::reg(R_SP), 32));
    KIT_CALL(0x09d63240, eboot::area_create_scattered_part);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 1);
    if (!kit::slt(kit::reg(R_S0), 10)) break;
    psp_store_float(kit::reg(R_SP) + 48, guest_regs.f[20]);
  }
  kit::reg(R_A0) = kit::reg(R_S1);
  KIT_CALL(0x09d63258, eboot::area_object_init_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage130
