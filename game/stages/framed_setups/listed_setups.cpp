// Stage set-ups of the mid-size stages whose creations have no resume entries of their own (or,
// as stage082's, only the first and the last): the
// class-7 series with their stack words, the class-12 record of the zero vector, repeated records
// from one table, class-0x0e objects of game_sub. Each ends with AreaObject's init on the object.
#include "game/kit/prelude.h"

#include "game/stages/framed_setups/framed_setup.h"
#include "kit_gen/stage005.h"

namespace game::stage195 {

// 0x09d63118 stage195_object_init: eleven class-7 records, each with its three stack words
KIT_BODY(psp_func_09D63118) {
  // The body runs straight through: open the frame, park the object pointer in s0, load arguments
  // and call one creator after another, then call the init on the object and return. No creator's
  // result is read here, so the effect of each call lies in what the creator itself does. The
  // order of the calls is part of the contract, because the test compares them one by one, and the
  // number in KIT_CALL_NOADDR follows that order from 1 up to the init's 12.
  KIT_BEGIN(psp_func_09D63118);
  // The frame comes first because s0 is a callee-saved register on MIPS: the caller's value has to
  // be stored before the next line overwrites it. This set-up takes the 32-byte frame since its
  // creators also read three words from the stack, which sit below the save slots.
  KIT_FRAME_OPEN(SETUP_FRAME32);
  // The object arrives in a0, the register that also carries the first argument of each creator.
  // Without the copy in s0 the pointer would be gone after the first stage_area_arguments.
  kit::reg(R_S0) = kit::reg(R_A0);
  // The seven values of the next line travel in registers, and these three words go to the stack
  // as further arguments of the same call. For the first eight calls the third word is the overlay
  // address 0xB0 above the call's own record: 0x09D63790 pairs with 0x09D63840, and the eighth,
  // 0x09D63800, with 0x09D638B0. Changing one address of a pair means changing the other.
  stage_stack_words(0u, 0u, 0x09D63840u);
  stage_area_arguments(1u, 112u, 0x09D63790u, 7u, 4u, 0u, 0u);
  KIT_CALL_NOADDR(1, eboot::area_create_color_cycle_model);
  stage_stack_words(0u, 0u, 0x09D63850u);
  stage_area_arguments(1u, 112u, 0x09D637A0u, 7u, 4u, 0u, 0u);
  KIT_CALL_NOADDR(2, eboot::area_create_color_cycle_model);
  stage_stack_words(0u, 0u, 0x09D63860u);
  stage_area_arguments(1u, 112u, 0x09D637B0u, 7u, 4u, 0u, 0u);
  KIT_CALL_NOADDR(3, eboot::area_create_color_cycle_model);
  stage_stack_words(0u, 0u, 0x09D63870u);
  stage_area_arguments(1u, 112u, 0x09D637C0u, 7u, 4u, 0u, 0u);
  KIT_CALL_NOADDR(4, eboot::area_create_color_cycle_model);
  stage_stack_words(0u, 0u, 0x09D63880u);
  stage_area_arguments(1u, 112u, 0x09D637D0u, 7u, 4u, 0u, 0u);
  KIT_CALL_NOADDR(5, eboot::area_create_color_cycle_model);
  stage_stack_words(0u, 0u, 0x09D63890u);
  stage_area_arguments(1u, 112u, 0x09D637E0u, 7u, 4u, 0u, 0u);
  KIT_CALL_NOADDR(6, eboot::area_create_color_cycle_model);
  stage_stack_words(0u, 0u, 0x09D638A0u);
  stage_area_arguments(1u, 112u, 0x09D637F0u, 7u, 4u, 0u, 0u);
  KIT_CALL_NOADDR(7, eboot::area_create_color_cycle_model);
  stage_stack_words(0u, 0u, 0x09D638B0u);
  stage_area_arguments(1u, 112u, 0x09D63800u, 7u, 4u, 0u, 0u);
  KIT_CALL_NOADDR(8, eboot::area_create_color_cycle_model);
  // The last three records take no overlay address as their third word. The zeros must be written
  // out, since all calls of this frame share the same stack slots and 0x09D638B0 was put there for
  // the eighth call. These three also differ in their second, fifth and seventh arguments, for
  // example 72, 1 and 90 here against 112, 4 and 0 before.
  stage_stack_words(0u, 0u, 0u);
  stage_area_arguments(1u, 72u, 0x09D63810u, 7u, 1u, 0u, 90u);
  KIT_CALL_NOADDR(9, eboot::area_create_color_cycle_model);
  stage_stack_words(0u, 0u, 0u);
  stage_area_arguments(1u, 72u, 0x09D63820u, 7u, 2u, 0u, 32u);
  KIT_CALL_NOADDR(10, eboot::area_create_color_cycle_model);
  stage_stack_words(0u, 0u, 0u);
  stage_area_arguments(1u, 80u, 0x09D63830u, 7u, 3u, 0u, 0u);
  KIT_CALL_NOADDR(11, eboot::area_create_color_cycle_model);
  // By now a0 held 1 for the last creator and may have been changed by it as well, so the object
  // is brought back from s0 for the init.
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(12, eboot::area_object_init_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage195

namespace game::stage042 {

// 0x09d63118 stage042_object_init: two class-0 and a class-1 record, then eleven class-7 records with their stack words
KIT_BODY(psp_func_09D63118) {
  // The body has the same name and address as stage195's, and the namespace alone keeps the two
  // apart. Overlay addresses are likewise good for one stage only: 0x09D63810 goes to a class-7
  // creator in stage195 and to a class-0 creator here.
  KIT_BEGIN(psp_func_09D63118);
  KIT_FRAME_OPEN(SETUP_FRAME32);
  kit::reg(R_S0) = kit::reg(R_A0);
  // A creator with a single argument gets just the record's address in a0. The two class-0 records
  // lie 0x50 bytes apart, 0x09D63810 and 0x09D63860, and the next address used, 0x09D638B0,
  // follows at the same distance.
  stage_area_arguments(0x09D63810u);
  KIT_CALL_NOADDR(1, eboot::area_create_transform_model);
  stage_area_arguments(0x09D63860u);
  KIT_CALL_NOADDR(2, eboot::area_create_transform_model);
  stage_area_arguments(0u, 0x09D638B0u);
  KIT_CALL_NOADDR(3, eboot::area_create_linked_color_model);
  // From here the series matches stage195's call for call, with each nonzero overlay address 0x140
  // higher: 0x09D63790 becomes 0x09D638D0 and 0x09D63840 becomes 0x09D63980. The distance of 0xB0
  // between a record and its third stack word therefore stays the same.
  stage_stack_words(0u, 0u, 0x09D63980u);
  stage_area_arguments(1u, 112u, 0x09D638D0u, 7u, 4u, 0u, 0u);
  KIT_CALL_NOADDR(4, eboot::area_create_color_cycle_model);
  stage_stack_words(0u, 0u, 0x09D63990u);
  stage_area_arguments(1u, 112u, 0x09D638E0u, 7u, 4u, 0u, 0u);
  KIT_CALL_NOADDR(5, eboot::area_create_color_cycle_model);
  stage_stack_words(0u, 0u, 0x09D639A0u);
  stage_area_arguments(1u, 112u, 0x09D638F0u, 7u, 4u, 0u, 0u);
  KIT_CALL_NOADDR(6, eboot::area_create_color_cycle_model);
  stage_stack_words(0u, 0u, 0x09D639B0u);
  stage_area_arguments(1u, 112u, 0x09D63900u, 7u, 4u, 0u, 0u);
  KIT_CALL_NOADDR(7, eboot::area_create_color_cycle_model);
  stage_stack_words(0u, 0u, 0x09D639C0u);
  stage_area_arguments(1u, 112u, 0x09D63910u, 7u, 4u, 0u, 0u);
  KIT_CALL_NOADDR(8, eboot::area_create_color_cycle_model);
  stage_stack_words(0u, 0u, 0x09D639D0u);
  stage_area_arguments(1u, 112u, 0x09D63920u, 7u, 4u, 0u, 0u);
  KIT_CALL_NOADDR(9, eboot::area_create_color_cycle_model);
  stage_stack_words(0u, 0u, 0x09D639E0u);
  stage_area_arguments(1u, 112u, 0x09D63930u, 7u, 4u, 0u, 0u);
  KIT_CALL_NOADDR(10, eboot::area_create_color_cycle_model);
  stage_stack_words(0u, 0u, 0x09D639F0u);
  stage_area_arguments(1u, 112u, 0x09D63940u, 7u, 4u, 0u, 0u);
  KIT_CALL_NOADDR(11, eboot::area_create_color_cycle_model);
  // As in stage195, the closing three calls clear the shared stack words again so that 0x09D639F0
  // from the call before is not passed on.
  stage_stack_words(0u, 0u, 0u);
  stage_area_arguments(1u, 72u, 0x09D63950u, 7u, 1u, 0u, 90u);
  KIT_CALL_NOADDR(12, eboot::area_create_color_cycle_model);
  stage_stack_words(0u, 0u, 0u);
  stage_area_arguments(1u, 72u, 0x09D63960u, 7u, 2u, 0u, 32u);
  KIT_CALL_NOADDR(13, eboot::area_create_color_cycle_model);
  stage_stack_words(0u, 0u, 0u);
  stage_area_arguments(1u, 80u, 0x09D63970u, 7u, 3u, 0u, 0u);
  KIT_CALL_NOADDR(14, eboot::area_create_color_cycle_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(15, eboot::area_object_init_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage042

namespace game::stage028 {

// 0x09d63118 stage028_object_init
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  // No call in this set-up has stack words or a vector in the frame, so the 16-byte frame is
  // enough: it only has to keep the saved registers.
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(6u, 0x09D63430u, 16u, 4u, 0u, 0u);
  KIT_CALL_NOADDR(1, eboot::area_create_sounding_model);
  // Five class-11 records follow each other in steps of 0x50 bytes, from 0x09D63490 to 0x09D635D0.
  // One more step gives 0x09D63620, which is already the class-13 record, so a sixth trigger could
  // not simply take the next address.
  stage_area_arguments(0x09D63490u);
  KIT_CALL_NOADDR(2, eboot::area_create_actor_effect_trigger);
  stage_area_arguments(0x09D634E0u);
  KIT_CALL_NOADDR(3, eboot::area_create_actor_effect_trigger);
  stage_area_arguments(0x09D63530u);
  KIT_CALL_NOADDR(4, eboot::area_create_actor_effect_trigger);
  stage_area_arguments(0x09D63580u);
  KIT_CALL_NOADDR(5, eboot::area_create_actor_effect_trigger);
  stage_area_arguments(0x09D635D0u);
  KIT_CALL_NOADDR(6, eboot::area_create_actor_effect_trigger);
  stage_area_arguments(0x09D63620u);
  KIT_CALL_NOADDR(7, eboot::area_create_fade_zone_model);
  // Class-19 creators take seven arguments, all in registers, which is why this call still needs
  // no stack words. The record's address is the second argument here, not the first as in the
  // one-argument creators above.
  stage_area_arguments(0u, 0x09D63640u, 1024u, 0u, 0u, 25u, 1u);
  KIT_CALL_NOADDR(8, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(9, eboot::area_object_init_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage028

namespace game::stage154 {

// 0x09d63118 stage154_object_init
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0x09D63500u);
  KIT_CALL_NOADDR(1, eboot::area_create_transform_model);
  stage_area_arguments(0x09D63550u);
  KIT_CALL_NOADDR(2, eboot::area_create_transform_model);
  stage_area_arguments(0x09D635A0u);
  KIT_CALL_NOADDR(3, eboot::area_create_fade_zone_model);
  // Compared with stage028's class-19 call, the nonzero step value stands in the fourth argument,
  // 512, and the third is 0. The two positions are separate arguments, so a value moved from one
  // to the other is a different record.
  stage_area_arguments(0u, 0x09D635C0u, 0u, 512u, 0u, 7u, 1u);
  KIT_CALL_NOADDR(4, eboot::area_create_animated_part);
  stage_area_arguments(0x09D63610u);
  KIT_CALL_NOADDR(5, eboot::area_create_camera_scatter_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(6, eboot::area_object_init_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage154

namespace game::stage078 {

// 0x09d63118 stage078_object_init
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0x09D635B0u);
  KIT_CALL_NOADDR(1, eboot::area_create_fade_zone_model);
  stage_area_arguments(0x09D63620u);
  KIT_CALL_NOADDR(2, eboot::area_create_task_object_spawner);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::area_object_init_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage078

namespace game::stage227 {

// 0x09d63118 stage227_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d631c8), resume(0x09d631d0));
// Besides its start, this body can be entered at two resume addresses. Each is the address of a
// call plus 8, the MIPS call instruction and its delay slot: 0x09d631c0 + 8 = 0x09d631c8, and
// 0x09d631c8 + 8 = 0x09d631d0. The addresses in KIT_ENTRIES and in the KIT_CALL lines have to be
// changed together.
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0x09D633F0u);
  KIT_CALL_NOADDR(1, eboot::area_create_jitter_model);
  stage_area_arguments(0x09D63410u);
  KIT_CALL_NOADDR(2, eboot::area_create_roaming_part);
  // The same record is passed again on purpose of the sequence: two class-26, three class-35 and
  // two class-48 calls reuse one address per class. Dropping a repeat as a duplicate would leave
  // one creation fewer, and the test counts each of them.
  stage_area_arguments(0x09D63410u);
  KIT_CALL_NOADDR(3, eboot::area_create_roaming_part);
  stage_area_arguments(0x09D63460u);
  KIT_CALL_NOADDR(4, eboot::area_create_random_motion_model);
  stage_area_arguments(0x09D63460u);
  KIT_CALL_NOADDR(5, eboot::area_create_random_motion_model);
  stage_area_arguments(0x09D63460u);
  KIT_CALL_NOADDR(6, eboot::area_create_random_motion_model);
  stage_area_arguments(0x09D634E0u);
  KIT_CALL_NOADDR(7, eboot::area_create_random_action_model);
  stage_area_arguments(0x09D634E0u);
  // This is the eighth call, and the first one written with its site address, because its return
  // point 0x09d631c8 is a listed resume entry. The seven calls before it have no entry and keep
  // plain numbers.
  KIT_CALL(0x09d631c0, eboot::area_create_random_action_model);
  // Control can also arrive here through the resume entry 0x09d631c8, without the lines above
  // having run. Then s0 must already hold the object and sp must already stand on this set-up's
  // frame.
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d631c8, eboot::area_object_init_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage227

namespace game::stage161 {

// 0x09d63118 stage161_object_init
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  // The 64-byte frame has room for three areas: stack words from offset 0, the save slots up to
  // the word at 28, and the vector space from 32 upward, where offsets 32 and 48 each leave 16
  // bytes. Moving a vector below 32 would run into the saved registers.
  KIT_FRAME_OPEN(SETUP_FRAME64);
  kit::reg(R_S0) = kit::reg(R_A0);
  // The vector has to be zeroed before the class-12 call, which receives its address. Stack memory
  // holds whatever earlier calls left in it, so the creator would otherwise read stray values as
  // the vector.
  stage_zero_vector(48, 32);
  // Here the overlay address is the second stack word and the third is 0, the reverse of the
  // class-7 calls in stage195 and stage042.
  stage_stack_words(0u, 0x09D63600u, 0u);
  // The fifth argument is an address inside this frame, sp + 32, and not an overlay record. It is
  // worked out after the frame is opened, since sp moves there, and it is good only until
  // KIT_FRAME_RETURN.
  stage_area_arguments(3u, 6u, 72u, 11u, kit::add(kit::reg(R_SP), 32), 180u, 128u);
  KIT_CALL_NOADDR(1, eboot::area_record_alloc);
  // In the three class-19 calls the sixth argument counts 0, 1, 2 while the record address rises
  // by 0x10, from 0x09D63B70 to 0x09D63B90.
  stage_area_arguments(0u, 0x09D63B70u, 0u, 0u, 0u, 0u, 1u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63B80u, 512u, 0u, 0u, 1u, 1u);
  KIT_CALL_NOADDR(3, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63B90u, 0u, 256u, 0u, 2u, 1u);
  KIT_CALL_NOADDR(4, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(5, eboot::area_object_init_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage161

namespace game::stage051 {

// 0x09d63118 stage051_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d631ec), resume(0x09d631f4));
// Both resume entries lie at the end of the body: 0x09d631ec follows the last class-19 call and
// 0x09d631f4 follows the init. Entered at the second, the body has nothing left but to close the
// frame and return.
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0u, 0x09D63AD0u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  stage_area_arguments(0x09D63AF0u);
  KIT_CALL_NOADDR(2, eboot::area_create_fade_zone_model);
  // The two class-13 records are 0x14, or 20, bytes apart, so the second address is not a multiple
  // of 16. Rounding it to look like its neighbours would point into the wrong data.
  stage_area_arguments(0x09D63B04u);
  KIT_CALL_NOADDR(3, eboot::area_create_fade_zone_model);
  stage_area_arguments(4u, 0x09D64070u, 0u, 512u, 0u, 7u, 1u);
  KIT_CALL_NOADDR(4, eboot::area_create_animated_part);
  stage_area_arguments(4u, 0x09D64080u, 512u, 128u, 0u, 8u, 1u);
  KIT_CALL_NOADDR(5, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D64090u, 128u, 0u, 0u, 9u, 1u);
  KIT_CALL(0x09d631e4, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d631ec, eboot::area_object_init_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage051

namespace game::stage145 {

// 0x09d63118 stage145_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d631c0), resume(0x09d631c8));
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0u, 0x09D63B00u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  stage_area_arguments(0x09D63B20u);
  KIT_CALL_NOADDR(2, eboot::area_create_fade_zone_model);
  stage_area_arguments(0x09D63B34u);
  KIT_CALL_NOADDR(3, eboot::area_create_fade_zone_model);
  stage_area_arguments(4u, 0x09D64070u, 0u, 512u, 0u, 4u, 1u);
  KIT_CALL_NOADDR(4, eboot::area_create_animated_part);
  // The sixth argument goes from 4 to 6, and the record from 0x09D64070 to 0x09D64090. Stage051
  // uses the same two addresses with 7 and 9 and has 0x09D64080 with 8 between them. The gap at 5
  // belongs to this list and is not to be closed up.
  stage_area_arguments(0u, 0x09D64090u, 128u, 0u, 0u, 6u, 1u);
  KIT_CALL(0x09d631b8, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d631c0, eboot::area_object_init_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage145

namespace game::stage096 {

// 0x09d63118 stage096_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63168), resume(0x09d63170));
// With only two creations, the second already returns to a resume entry: 0x09d63160 + 8 =
// 0x09d63168, which is also the site of the init call.
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0u, 0x09D63970u, 256u, 0u, 0u, 6u, 1u);
  KIT_CALL_NOADDR(1, eboot::area_create_animated_part);
  stage_area_arguments(0x09D63408u);
  KIT_CALL(0x09d63160, eboot::area_create_fade_zone_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63168, eboot::area_object_init_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage096

namespace game::stage020 {

// 0x09d63118 stage020_object_init
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  // The creator's only argument is 0, so a0 no longer holds the object after this line. Without
  // the reload from s0, the init could be given 0 instead of the object.
  stage_area_arguments(0u);
  KIT_CALL_NOADDR(1, eboot::area_create_drop_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::area_object_init_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage020

namespace game::stage005 {

// 0x09d63118 stage005_object_init
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  KIT_FRAME_OPEN(SETUP_FRAME64);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_zero_vector(48, 32);
  stage_stack_words(0u, 0x09D63620u, 0u);
  // Apart from the second stack word, 0x09D63620 here and 0x09D63600 in stage161, this class-12
  // call gets the same values as stage161's, again with the zeroed vector at sp + 32.
  stage_area_arguments(3u, 6u, 72u, 11u, kit::add(kit::reg(R_SP), 32), 180u, 128u);
  KIT_CALL_NOADDR(1, eboot::area_record_alloc);
  stage_area_arguments(0x09D63650u);
  KIT_CALL_NOADDR(2, eboot::area_create_fade_zone_model);
  stage_area_arguments(0u, 0x09D63B70u, 0u, 0u, 0u, 1u, 1u);
  KIT_CALL_NOADDR(3, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63B80u, 512u, 0u, 0u, 2u, 1u);
  KIT_CALL_NOADDR(4, eboot::area_create_animated_part);
  // This is the only one of the four class-19 calls with a nonzero first argument, 8; stage120's
  // third class-19 call has it too. The sixth argument still counts on, from 1 to 4.
  stage_area_arguments(8u, 0x09D63B90u, 0u, 0u, 0u, 3u, 1u);
  KIT_CALL_NOADDR(5, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63BA0u, 0u, 256u, 0u, 4u, 1u);
  KIT_CALL_NOADDR(6, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(7, eboot::area_object_init_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage005

namespace game::stage120 {

// 0x09d63118 stage120_object_init
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  KIT_FRAME_OPEN(SETUP_FRAME64);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0u, 0x09D63590u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  // The vector may be prepared this late because the class-1 call before it does not use it. What
  // matters is that the zeros and the stack words are in place when area_record_alloc is called.
  stage_zero_vector(48, 32);
  stage_stack_words(0u, 0x09D635B0u, 0u);
  stage_area_arguments(3u, 6u, 72u, 11u, kit::add(kit::reg(R_SP), 32), 180u, 128u);
  KIT_CALL_NOADDR(2, eboot::area_record_alloc);
  // The four class-19 calls match stage005's in all but the record address and the sixth argument,
  // which runs from 4 to 7 here and from 1 to 4 there.
  stage_area_arguments(0u, 0x09D63AF0u, 0u, 0u, 0u, 4u, 1u);
  KIT_CALL_NOADDR(3, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63B00u, 512u, 0u, 0u, 5u, 1u);
  KIT_CALL_NOADDR(4, eboot::area_create_animated_part);
  stage_area_arguments(8u, 0x09D63B10u, 0u, 0u, 0u, 6u, 1u);
  KIT_CALL_NOADDR(5, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63B20u, 0u, 256u, 0u, 7u, 1u);
  KIT_CALL_NOADDR(6, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(7, eboot::area_object_init_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage120

namespace game::stage229 {

// 0x09d63118 stage229_object_init: a class-19 record, then two class-0x0e objects of game_sub at the position record 0x09d634b0
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0u, 0x09D63A00u, 0u, 256u, 0u, 0u, 1u);
  KIT_CALL_NOADDR(1, eboot::area_create_animated_part);
  // The spawn function takes two plain arguments, the record in a0 and the kind in a1, so the
  // registers are set directly instead of through stage_area_arguments.
  kit::reg(R_A0) = 0x09D634B0u;
  kit::reg(R_A1) = 2;
  KIT_CALL_NOADDR(2, game_sub::spawn_class0e_with_kind);
  // Both objects use the same position record and differ only in kind, 2 and then 3. The address
  // is loaded again because a0 is not kept across a call.
  kit::reg(R_A0) = 0x09D634B0u;
  kit::reg(R_A1) = 3;
  KIT_CALL_NOADDR(3, game_sub::spawn_class0e_with_kind);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(4, eboot::area_object_init_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage229

namespace game::stage255 {

// 0x09d63118 stage255_object_init
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  // The vector of this set-up starts at sp + 16 and fills the upper half of the 32-byte frame,
  // offsets 16 to 31. A save slot at 28, as in SETUP_FRAME32, would fall inside it and be wiped,
  // so this layout keeps the slots low, at 12.
  KIT_FRAME_OPEN(SETUP_FRAME32_LOW_SLOTS);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0x09D634E0u);
  KIT_CALL_NOADDR(1, eboot::area_create_jitter_model);
  stage_area_arguments(0x09D63500u);
  KIT_CALL_NOADDR(2, eboot::area_create_jitter_model);
  stage_area_arguments(0x09D63520u);
  KIT_CALL_NOADDR(3, eboot::area_create_jitter_model);
  stage_vzero_vector(16);
  // The record argument points to the zeroed vector in the frame, where the other class-19 calls
  // pass an overlay address. The pointer is valid only while this frame is open.
  stage_area_arguments(129u, kit::add(kit::reg(R_SP), 16), 1024u, 0u, 0u, 3u, 1u);
  KIT_CALL_NOADDR(4, eboot::area_create_animated_part);
  stage_area_arguments(0x09D63540u);
  KIT_CALL_NOADDR(5, eboot::area_create_scatter_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(6, eboot::area_object_init_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage255

namespace game::stage082 {

// 0x09d63348 stage082_area_setup: three class-9 records from one overlay record among them. Of
// the resume entries after its twelve calls only the first (0x09d63370) and the last (0x09d634e4)
// are known; the ten between them stay calls without a site.
KIT_ENTRIES(stage082_area_setup, resume(0x09d63370), resume(0x09d634e4));
// This body starts at 0x09d63348 under a name of its own, not at 0x09d63118 like the others, so
// whoever starts it has to use that address.
KIT_BODY(stage082_area_setup) {
  KIT_BEGIN(stage082_area_setup);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0u, 0x09D63910u);
  // Written with its site because the return point is a known entry: 0x09d63368 + 8 = 0x09d63370.
  // It counts as the first call, so the plain numbers after it begin with 2.
  KIT_CALL(0x09d63368, eboot::area_create_linked_color_model);
  stage_area_arguments(2u, 0x09D63930u, 16u, 11u, 0u, 0u);
  KIT_CALL_NOADDR(2, eboot::area_create_sounding_model);
  stage_area_arguments(0x09D63940u);
  KIT_CALL_NOADDR(3, eboot::area_create_random_point_model);
  // Three class-9 calls share the record 0x09D63940, and each repeat is a creation of its own.
  stage_area_arguments(0x09D63940u);
  KIT_CALL_NOADDR(4, eboot::area_create_random_point_model);
  stage_area_arguments(0x09D63940u);
  KIT_CALL_NOADDR(5, eboot::area_create_random_point_model);
  stage_area_arguments(0u, 0x09D63E70u, 0u, 0u, 0u, 5u, 1u);
  KIT_CALL_NOADDR(6, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63E80u, 0u, 0u, 0u, 6u, 1u);
  KIT_CALL_NOADDR(7, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63E90u, 0u, 2048u, 0u, 7u, 1u);
  KIT_CALL_NOADDR(8, eboot::area_create_animated_part);
  // The first argument is 0 for three of the six class-19 calls, then 17, 1 and 1, while the sixth
  // runs without a gap from 5 to 10 and the record rises by 0x10 each time.
  stage_area_arguments(17u, 0x09D63EA0u, 0u, 0u, 0u, 8u, 1u);
  KIT_CALL_NOADDR(9, eboot::area_create_animated_part);
  stage_area_arguments(1u, 0x09D63EB0u, 64u, 0u, 0u, 9u, 1u);
  KIT_CALL_NOADDR(10, eboot::area_create_animated_part);
  stage_area_arguments(1u, 0x09D63EC0u, 0u, 160u, 0u, 10u, 1u);
  KIT_CALL_NOADDR(11, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  // Twelfth and last call, after eleven creations. Its return point, 0x09d634dc + 8 = 0x09d634e4,
  // leaves only the frame to close.
  KIT_CALL(0x09d634dc, eboot::area_object_init_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage082

