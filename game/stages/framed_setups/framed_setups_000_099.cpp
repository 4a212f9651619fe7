// Stage set-ups of stages 000 to 099 that the plain set-up form does not cover: frames of their
// own, words passed on the stack, zero vectors made in the frame, loops. Each hands overlay
// records to the area manager's creators (the manager read anew before each, no result read) and
// ends with AreaObject's init on the object.
#include "game/kit/prelude.h"

#include "game/stages/framed_setups/framed_setup.h"
#include "kit_gen/stage004.h"

namespace game::stage004 {

// 0x09d63118 stage_init
KIT_ENTRIES(stage_init, resume(0x09d63198), resume(0x09d631ac), resume(0x09d631d8), resume(0x09d63204),
            resume(0x09d63230), resume(0x09d6325c), resume(0x09d63264));
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_FRAME64);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_zero_vector(48, 32);
  stage_stack_words(0u, 0x09D63740u, 0u);
  stage_area_arguments(3u, 6u, 72u, 11u, kit::add(kit::reg(R_SP), 32), 180u, 128u);
  KIT_CALL(0x09d63190, eboot::area_record_alloc);
  stage_area_arguments(0x09D63770u);
  KIT_CALL(0x09d631a4, eboot::area_create_fade_zone_model);
  stage_area_arguments(0u, 0x09D63CF0u, 0u, 0u, 0u, 4u, 1u);
  KIT_CALL(0x09d631d0, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63D00u, 512u, 0u, 0u, 5u, 1u);
  KIT_CALL(0x09d631fc, eboot::area_create_animated_part);
  stage_area_arguments(8u, 0x09D63D10u, 0u, 0u, 0u, 6u, 1u);
  KIT_CALL(0x09d63228, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63D20u, 0u, 256u, 0u, 7u, 1u);
  KIT_CALL(0x09d63254, eboot::area_create_animated_part);
  KIT_CALL_WITH(0x09d6325c, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage004

namespace game::stage034 {

// 0x09d63118 stage_init
KIT_ENTRIES(stage_init, resume(0x09d63154), resume(0x09d63168), resume(0x09d63170));
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0u, 0x09D63630u, 0u, 256u, 0u, 7u, 1u);
  KIT_CALL(0x09d6314c, eboot::area_create_animated_part);
  stage_area_arguments(0x09D63640u);
  KIT_CALL(0x09d63160, eboot::area_create_cycling_model);
  KIT_CALL_WITH(0x09d63168, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage034

namespace game::stage039 {

// 0x09d63118 stage_init
KIT_ENTRIES(stage_init, resume(0x09d63140), resume(0x09d63148));
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0u, 0x09D63660u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  KIT_CALL_WITH(0x09d63140, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage039

namespace game::stage050 {

// 0x09d63118 stage_init (stage144 registers it too)
KIT_ENTRIES(stage_init, resume(0x09d6313c), resume(0x09d63150), resume(0x09d6317c), resume(0x09d631a8),
            resume(0x09d631bc), resume(0x09d631c4));
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0x09D63580u);
  KIT_CALL(0x09d63134, eboot::area_create_transform_model);
  stage_area_arguments(0x09D635D0u);
  KIT_CALL(0x09d63148, eboot::area_create_transform_model);
  stage_area_arguments(0u, 0x09D63B70u, 512u, 0u, 0u, 3u, 1u);
  KIT_CALL(0x09d63174, eboot::area_create_animated_part);
  stage_area_arguments(16u, 0x09D63B80u, 0u, 0u, 0u, 4u, 1u);
  KIT_CALL(0x09d631a0, eboot::area_create_animated_part);
  stage_area_arguments(0x09D63640u);
  KIT_CALL(0x09d631b4, eboot::area_create_camera_scatter_part);
  KIT_CALL_WITH(0x09d631bc, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage050
