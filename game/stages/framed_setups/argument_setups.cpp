// Stage set-ups whose creations take more than plain constants: the class-12 record's zero vector
// and three stack words, zero vectors written by the VFPU, halfwords read from the overlay just
// before the call, and a set-up that also places game_sub objects. Each ends with the view reset
// on the object.
#include "game/kit/prelude.h"

#include "game/stages/framed_setups/framed_setup.h"
#include "game_records/eboot/scene_request_controller.h"
#include "kit_gen/stage001.h"

namespace {
// The class-12 record of the zero vector made at sp+32 and the stack words 0, BLOCK, 0.
void stage_class12_arguments(u32 block) {
  stage_zero_vector(48, 32);
  stage_stack_words(0u, block, 0u);
  stage_area_arguments(3u, 6u, 72u, 11u, kit::add(kit::reg(R_SP), 32), 180u, 128u);
}
}  // namespace

// Four kind-19 creations whose a3 is the halfword of the overlay at HALVES + 2 x i, read just
// before the call (a 16-byte frame: ra +12, s0 = the object +8); the last creation and the view
// reset resume at the tail the stages with this set-up share.
#define STAGE_HALFWORD_SETUP(F, VECTORS, HALVES)                                                 \
  KIT_ENTRIES(F, resume(0x09d631e8), resume(0x09d631f0));                                        \
  KIT_BODY(F) {                                                                                  \
    STAGE_SETUP_OPEN(F);                                                                         \
    stage_area_arguments(0u, (VECTORS), psp_load_u16((HALVES)), 0u, 0u, 3u, 1u);                \
    KIT_CALL_NOADDR(1, eboot::area_create_animated_part);                                        \
    stage_area_arguments(0u, (VECTORS) + 0x10, psp_load_u16((HALVES) + 2), 0u, 0u, 4u, 1u);     \
    KIT_CALL_NOADDR(2, eboot::area_create_animated_part);                                        \
    stage_area_arguments(0u, (VECTORS) + 0x20, psp_load_u16((HALVES) + 4), 0u, 0u, 5u, 1u);     \
    KIT_CALL_NOADDR(3, eboot::area_create_animated_part);                                        \
    stage_area_arguments(16u, (VECTORS) + 0x30, psp_load_u16((HALVES) + 6), 0u, 0u, 6u, 1u);    \
    KIT_CALL(0x09d631e0, eboot::area_create_animated_part);                                      \
    kit::reg(R_A0) = kit::reg(R_S0);                                                             \
    KIT_CALL(0x09d631e8, eboot::area_view_reset);                                                \
    STAGE_SETUP_CLOSE();                                                                         \
  }

namespace game::stage001 {

// 0x09d63118 stage_setup: a 64-byte frame (ra +28, s0 +24).
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  KIT_FRAME_OPEN(SETUP_FRAME64);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0x09D636D8u);
  KIT_CALL_NOADDR(1, eboot::area_create_fade_zone_model);
  stage_area_arguments(0u, 0x09D63C70u, 0u, 0u, 0u, 0u, 1u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63C80u, 512u, 0u, 0u, 1u, 1u);
  KIT_CALL_NOADDR(3, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63C90u, 0u, 256u, 0u, 2u, 1u);
  KIT_CALL_NOADDR(4, eboot::area_create_animated_part);
  stage_class12_arguments(0x09D636F0u);
  KIT_CALL_NOADDR(5, eboot::area_record_alloc);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(6, eboot::area_view_reset);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage001

namespace game::stage058 {

// 0x09d63118 stage_setup: a 64-byte frame (ra +28, s0 +24).
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  KIT_FRAME_OPEN(SETUP_FRAME64);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_class12_arguments(0x09D635E0u);
  KIT_CALL_NOADDR(1, eboot::area_record_alloc);
  stage_area_arguments(0u, 0x09D63B70u, 0u, 0u, 0u, 0u, 1u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63B80u, 512u, 0u, 0u, 1u, 1u);
  KIT_CALL_NOADDR(3, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63B90u, 0u, 256u, 0u, 2u, 1u);
  KIT_CALL_NOADDR(4, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(5, eboot::area_view_reset);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage058

namespace game::stage099 {

// 0x09d63118 stage_setup
STAGE_HALFWORD_SETUP(psp_func_09D63118, 0x09D63BF0u, 0x09D636C0u)

}  // namespace game::stage099

namespace game::stage105 {

// 0x09d63118 stage_setup: a 32-byte frame (ra +28, s0 +24); four class-7 records, each with its
// three stack words, a class-13 and a class-19 one.
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  KIT_FRAME_OPEN(SETUP_FRAME32);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_stack_words(0u, 0x09D634F8u, 0u);
  stage_area_arguments(1u, 65u, 0x09D63A70u, 6u, 6u, 0u, 0u);
  KIT_CALL_NOADDR(1, eboot::area_create_color_cycle_model);
  stage_stack_words(0u, 0u, 0u);
  stage_area_arguments(1u, 64u, 0x09D63A80u, 6u, 7u, 1024u, 0u);
  KIT_CALL_NOADDR(2, eboot::area_create_color_cycle_model);
  stage_stack_words(0u, 0u, 0u);
  stage_area_arguments(1u, 64u, 0x09D63A90u, 6u, 8u, 64u, 0u);
  KIT_CALL_NOADDR(3, eboot::area_create_color_cycle_model);
  stage_stack_words(0u, 0u, 0u);
  stage_area_arguments(1u, 64u, 0x09D63AA0u, 6u, 9u, 64u, 0u);
  KIT_CALL_NOADDR(4, eboot::area_create_color_cycle_model);
  stage_area_arguments(0x09D63500u);
  KIT_CALL_NOADDR(5, eboot::area_create_fade_zone_model);
  stage_area_arguments(0u, 0x09D63AB0u, 256u, 0u, 0u, 8u, 1u);
  KIT_CALL_NOADDR(6, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(7, eboot::area_view_reset);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage105

namespace game::stage108 {

// 0x09d63118 stage108_object_init
STAGE_HALFWORD_SETUP(psp_func_09D63118, 0x09D63BF0u, 0x09D636A0u)

}  // namespace game::stage108

namespace game::stage114 {

// 0x09d63118 stage_setup: a 64-byte frame (ra +28, s0 +24).
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63140), resume(0x09d631b0), resume(0x09d631dc), resume(0x09d63208),
            resume(0x09d63234), resume(0x09d63260), resume(0x09d63268));
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  KIT_FRAME_OPEN(SETUP_FRAME64);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0u, 0x09D63660u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  stage_class12_arguments(0x09D63680u);
  KIT_CALL(0x09d631a8, eboot::area_record_alloc);
  stage_area_arguments(0u, 0x09D63BF0u, 0u, 0u, 0u, 1u, 1u);
  KIT_CALL(0x09d631d4, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63C00u, 512u, 0u, 0u, 2u, 1u);
  KIT_CALL(0x09d63200, eboot::area_create_animated_part);
  stage_area_arguments(8u, 0x09D63C10u, 0u, 0u, 0u, 3u, 1u);
  KIT_CALL(0x09d6322c, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63C20u, 0u, 256u, 0u, 4u, 1u);
  KIT_CALL(0x09d63258, eboot::area_create_animated_part);
  KIT_CALL_WITH(0x09d63260, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage114

namespace game::stage201 {

// 0x09d63118 stage_setup: a 32-byte frame (ra +12, s0 +8); both kind-19 records take the zero
// vector written at +16. Its tail from 0x09d63198 on is stage203's.
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63198), resume(0x09d631a0));
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  KIT_FRAME_OPEN(SETUP_FRAME32_LOW_SLOTS);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_vzero_vector(16);
  stage_area_arguments(2u, kit::add(kit::reg(R_SP), 16), 90u, 0u, 0u, 3u, 1u);
  KIT_CALL_NOADDR(1, eboot::area_create_animated_part);
  stage_area_arguments(8u, kit::add(kit::reg(R_SP), 16), 0u, 0u, 0u, 4u, 1u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63530u);
  KIT_CALL(0x09d63190, eboot::area_create_player_follow_model);
  KIT_CALL_WITH(0x09d63198, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage201

namespace game::stage203 {

// 0x09d63118 stage_init: stage201's set-up with other values (its tail from 0x09d63198 on serves
// stage201).
KIT_ENTRIES(stage_init, resume(0x09d63158), resume(0x09d63180), resume(0x09d63198), resume(0x09d631a0));
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_FRAME32_LOW_SLOTS);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_vzero_vector(16);
  stage_area_arguments(2u, kit::add(kit::reg(R_SP), 16), 128u, 0u, 0u, 3u, 1u);
  KIT_CALL(0x09d63150, eboot::area_create_animated_part);
  stage_area_arguments(8u, kit::add(kit::reg(R_SP), 16), 0u, 0u, 0u, 4u, 1u);
  KIT_CALL(0x09d63178, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D635B8u);
  KIT_CALL(0x09d63190, eboot::area_create_player_follow_model);
  KIT_CALL_WITH(0x09d63198, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage203

namespace game::stage241 {

// 0x09d63118 stage_setup: two area records, then two class-0x0e objects of game_sub at the
// position 0x09d63580 (variants 2 and 3).
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63590u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  stage_area_arguments(0u, 0x09D635B0u, 256u, 0u, 0u, 1u, 1u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  kit::reg(R_A0) = 0x09D63580u;
  kit::reg(R_A1) = 2;
  KIT_CALL_NOADDR(3, game_sub::spawn_class0e_with_kind);
  kit::reg(R_A0) = 0x09D63580u;
  kit::reg(R_A1) = 3;
  KIT_CALL_NOADDR(4, game_sub::spawn_class0e_with_kind);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(5, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage241

namespace game::stage251 {

// 0x09d63118 stage_setup (stage261 registers it too): a 32-byte frame (ra +12, s0 +8); both
// kind-19 records take the zero vector written at +16.
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  KIT_FRAME_OPEN(SETUP_FRAME32_LOW_SLOTS);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_vzero_vector(16);
  stage_area_arguments(1u, kit::add(kit::reg(R_SP), 16), 512u, 0u, 0u, 17u, 0u);
  KIT_CALL_NOADDR(1, eboot::area_create_animated_part);
  stage_area_arguments(17u, kit::add(kit::reg(R_SP), 16), 0u, 0u, 0u, 3u, 1u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::area_view_reset);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage251

// A 16-byte frame: a class-6 record, two class-19 records, two class-0x0e objects of game_sub at
// the position 0x09d637a0 (variants 2 and 3), then AreaObject's init; SITES are the six calls'.
#define STAGE_CLASS0E_PAIR_SETUP(F, R1, R2, R3, R4, R5, R6)                                             \
  KIT_ENTRIES(F, resume(R1), resume(R2), resume(R3), resume(R4), resume(R5), resume(R6));               \
  KIT_BODY(F) {                                                                                         \
    KIT_BEGIN(F);                                                                                       \
    KIT_FRAME_OPEN(SETUP_FRAME16);                                                                      \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                    \
    stage_area_arguments(0x09D63760u);                                                                  \
    KIT_CALL((R1) - 8, eboot::area_create_linked_fade_model);                                           \
    stage_area_arguments(0u, 0x09D63780u, 0u, 0u, 0u, 2u, 1u);                                          \
    KIT_CALL((R2) - 8, eboot::area_create_animated_part);                                               \
    stage_area_arguments(0u, 0x09D63790u, 0u, 256u, 0u, 3u, 1u);                                        \
    KIT_CALL((R3) - 8, eboot::area_create_animated_part);                                               \
    kit::reg(R_A0) = 0x09D637A0u;                                                                       \
    kit::reg(R_A1) = 2;                                                                                 \
    KIT_CALL((R4) - 8, game_sub::spawn_class0e_with_kind);                                              \
    kit::reg(R_A0) = 0x09D637A0u;                                                                       \
    kit::reg(R_A1) = 3;                                                                                 \
    KIT_CALL((R5) - 8, game_sub::spawn_class0e_with_kind);                                              \
    KIT_CALL_WITH((R6) - 8, eboot::area_object_init_base, kit::reg(R_S0));                              \
    KIT_FRAME_RETURN();                                                                                 \
    KIT_END();                                                                                          \
  }

namespace game::stage021 {

// 0x09d632a0 stage_init
STAGE_CLASS0E_PAIR_SETUP(stage_init, 0x09d632c4, 0x09d632f0, 0x09d6331c, 0x09d6332c, 0x09d6333c, 0x09d63344)

}  // namespace game::stage021

namespace game::stage184 {

// 0x09d63298 stage_setup
STAGE_CLASS0E_PAIR_SETUP(stage_setup, 0x09d632bc, 0x09d632e8, 0x09d63314, 0x09d63324, 0x09d63334, 0x09d6333c)

}  // namespace game::stage184

namespace game::stage066 {

// 0x09d63118 stage066_object_init: a 16-byte frame (ra +12, s1 +8, s0 +4), s0 the object, s1 the
// "extra" flag: unless the lobby is idle and its control byte is 1, a class-0 record and a
// class-0x2a object with its three tables first. 0x09d63164 clears the flag, 0x09d63168 is the
// join before its test; the spawn's return 0x09d631b0 is also where a cleared flag goes on.
KIT_ENTRIES(stage066_object_init, resume(0x09d6313c), inner(0x09d63164), inner(0x09d63168), resume(0x09d63188),
            resume(0x09d631a8), resume(0x09d631b0), resume(0x09d631c4), resume(0x09d631d8), resume(0x09d631ec),
            resume(0x09d63200), resume(0x09d6322c), resume(0x09d63234));
KIT_BODY(stage066_object_init) {
  KIT_BEGIN(stage066_object_init);
  KIT_FRAME_OPEN(SETUP_LOOP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = 1;
  kit::reg(R_A0) = psp_load_u32(NETLINK_PEER_TABLE_PTR);
  KIT_CALL(0x09d63134, lobby_task::lobby_event_idle);
  if ((kit::reg(R_V0) & 0xFF) == 1 && psp_load_u8(psp_load_u32(NETLINK_PEER_TABLE_PTR) + SCENE_REQUEST_CONTROLLER_PHASE) == 1) {
    KIT_LABEL(0x09d63164);
    kit::reg(R_S1) = 0;
  }
  KIT_LABEL(0x09d63168);
  if ((kit::reg(R_S1) & 0xFF) == 1) {
    stage_area_arguments(0x09D635D0u);
    KIT_CALL(0x09d63180, eboot::area_create_transform_model);
    kit::reg(R_A0) = 5;
    kit::reg(R_A1) = 0x09D636F0u;
    kit::reg(R_A2) = 0x09D636E0u;
    kit::reg(R_A3) = 0x09D63740u;
    KIT_CALL(0x09d631a0, game_sub::class2a_tables_set);
    KIT_CALL(0x09d631a8, game_sub::class2a_spawn);
  }
  stage_area_arguments(0x09D63620u);
  KIT_CALL(0x09d631bc, eboot::area_create_texture_cycle_part);
  stage_area_arguments(0x09D63650u);
  KIT_CALL(0x09d631d0, eboot::area_create_texture_cycle_part);
  stage_area_arguments(0x09D63680u);
  KIT_CALL(0x09d631e4, eboot::area_create_texture_cycle_part);
  stage_area_arguments(0x09D636B0u);
  KIT_CALL(0x09d631f8, eboot::area_create_texture_cycle_part);
  stage_area_arguments(133u, 0x09D63C80u, 0u, 128u, 0u, 16u, 1u);
  KIT_CALL(0x09d63224, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d6322c, eboot::area_object_init_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage066
