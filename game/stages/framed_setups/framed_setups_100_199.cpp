// Stage set-ups of stages 100 to 199 that the plain set-up form does not cover: frames of their
// own, words passed on the stack, zero vectors made in the frame. Each hands overlay records to
// the area manager's creators (the manager read anew before each, no result read) and ends with
// AreaObject's init on the object.
#include "game/kit/prelude.h"

#include "game/stages/framed_setups/framed_setup.h"
#include "kit_gen/stage109.h"

namespace game::stage109 {

// 0x09d63118 stage_init: three class-7 records, each with three stack words, and a class-13 one.
KIT_ENTRIES(stage_init, resume(0x09d63168), resume(0x09d631a0), resume(0x09d631d8), resume(0x09d631ec),
            resume(0x09d631f4));
KIT_BODY(stage_init) {
  STAGE_FRAMED_OPEN(stage_init, 32, 28, 24);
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
  STAGE_FRAMED_CLOSE(0x09d631ec, 32, 28, 24);
}

}  // namespace game::stage109

namespace game::stage110 {

// 0x09d63118 stage_init: a class-1 record, three class-19 records, then the class-12 record of
// the zero vector and three stack words.
KIT_ENTRIES(stage_init, resume(0x09d63140), resume(0x09d6316c), resume(0x09d63198), resume(0x09d631c4),
            resume(0x09d63234), resume(0x09d6323c));
KIT_BODY(stage_init) {
  STAGE_FRAMED_OPEN(stage_init, 64, 28, 24);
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
  STAGE_FRAMED_CLOSE(0x09d63234, 64, 28, 24);
}

}  // namespace game::stage110
