// Stage set-ups of stages 200 to 266 that the plain set-up form does not cover: frames of their
// own, loops, zero vectors made in the frame. Each hands overlay records to the area manager's
// creators (the manager read anew before each, no result read) and ends with AreaObject's init
// on the object.
#include "game/kit/prelude.h"

#include "game/stages/framed_setups/framed_setup.h"
#include "kit_gen/stage259.h"

namespace game::stage259 {

// 0x09d63118 stage_init: three class-19 records, twelve pairs of class-21 records from two tables,
// then five class-33 records from five vectors, each with a zero vector made anew from f20.
// s1 = this, s0 counts the loops (the loop heads 0x09d631b8 and 0x09d631fc are entries).
KIT_ENTRIES(stage_init, resume(0x09d6315c), resume(0x09d63188), resume(0x09d631b4), inner(0x09d631b8),
            resume(0x09d631cc), resume(0x09d631e0), inner(0x09d631fc), resume(0x09d63254),
            resume(0x09d6326c));
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_LOOP_FRAME64_F20);
  kit::reg(R_S1) = kit::reg(R_A0);
  stage_area_arguments(0u, 0x09D63EF0u, 512u, 0u, 0u, 17u, 0u);
  KIT_CALL(0x09d63154, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63F00u, 512u, 0u, 0u, 19u, 0u);
  KIT_CALL(0x09d63180, eboot::area_create_animated_part);
  stage_area_arguments(16u, 0x09D63F10u, 0u, 0u, 0u, 7u, 1u);
  KIT_CALL(0x09d631ac, eboot::area_create_animated_part);
  kit::reg(R_S0) = 0;
  do {
    KIT_LABEL(0x09d631b8);
    stage_area_arguments(0x09D63910u);
    KIT_CALL(0x09d631c4, eboot::area_create_scatter_particle);
    stage_area_arguments(0x09D63940u);
    KIT_CALL(0x09d631d8, eboot::area_create_scatter_particle);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 1);
  } while (kit::slt(kit::reg(R_S0), 12));
  guest_regs.f[20] = 0.0f;
  kit::reg(R_S0) = 0;
  psp_store_float(kit::reg(R_SP) + 48, guest_regs.f[20]);
  for (;;) {
    KIT_LABEL(0x09d631fc);
    for (u32 k = 52; k <= 60; k += 4) psp_store_float(kit::reg(R_SP) + k, guest_regs.f[20]);
    for (u32 k = 0; k < 4; ++k) psp_vfpu_lv_s(0x20 * k, kit::reg(R_SP) + 60 - 4 * k);  // column 0, row k
    psp_vfpu_sv_q(0x00, kit::reg(R_SP) + 32);
    stage_area_arguments(2u, 8u, kit::add(0x09D63970u, kit::sll(kit::reg(R_S0), 4)), kit::add(kit::reg(R_SP), 32));
    KIT_CALL(0x09d6324c, eboot::area_create_scattered_part);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 1);
    if (!kit::slt(kit::reg(R_S0), 5)) break;
    psp_store_float(kit::reg(R_SP) + 48, guest_regs.f[20]);
  }
  kit::reg(R_A0) = kit::reg(R_S1);
  KIT_CALL(0x09d63264, eboot::area_object_init_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage259
