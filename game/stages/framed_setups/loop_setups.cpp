// Stage set-ups with loops: twelve or twenty-four pairs of kind-21 creations from two records,
// and kind-33 creations from a row of positions, each tagged with the current area's descriptor
// halfword +38 and given a zero vector made anew in the frame. The loop heads are entries of the
// set-up (reached by the code before them and by their own back edges, on the set-up's frame).
#include "game/kit/prelude.h"

#include "game/stages/framed_setups/framed_setup.h"
#include "kit_gen/stage248.h"

// The object in s1 and the counter in s0: one kind-18 creation from FIRST (none for 0), then
// PASSES passes of kind-21 creations from A and B, then the view reset. Calls without resume
// entries (N numbers them).
#define STAGE_PAIR_LOOP_SETUP(F, HEAD, FIRST, PASSES, A, B)        \
  KIT_ENTRIES(F, inner(HEAD));                                     \
  KIT_BODY(F) {                                                    \
    KIT_BEGIN(F);                                                  \
    KIT_FRAME_OPEN(SETUP_LOOP_FRAME16);                            \
    kit::reg(R_S1) = kit::reg(R_A0);                               \
    if constexpr ((FIRST) != 0) {                                  \
      stage_area_arguments(FIRST);                                 \
      KIT_CALL_NOADDR(1, eboot::area_create_jitter_model);         \
    }                                                              \
    kit::reg(R_S0) = 0;                                            \
    do {                                                           \
      KIT_LABEL(HEAD);                                             \
      stage_area_arguments(A);                                     \
      KIT_CALL_NOADDR(2, eboot::area_create_scatter_particle);     \
      stage_area_arguments(B);                                     \
      KIT_CALL_NOADDR(3, eboot::area_create_scatter_particle);     \
      kit::reg(R_S0) = kit::add(kit::reg(R_S0), 1);                \
    } while (kit::slt(kit::reg(R_S0), (PASSES)));                  \
    kit::reg(R_A0) = kit::reg(R_S1);                               \
    KIT_CALL_NOADDR(4, eboot::area_view_reset);                    \
    KIT_FRAME_RETURN();                                            \
    KIT_END();                                                     \
  }

namespace game::stage248 {

// 0x09d63118 stage_setup: s1 the object, s0 the counter; the loop head 0x09d63144 is an entry.
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63140), inner(0x09d63144), resume(0x09d63158), resume(0x09d6316c),
            resume(0x09d63184));
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  KIT_FRAME_OPEN(SETUP_LOOP_FRAME16);
  kit::reg(R_S1) = kit::reg(R_A0);
  stage_area_arguments(0x09D63AE0u);
  KIT_CALL(0x09d63138, eboot::area_create_jitter_model);
  kit::reg(R_S0) = 0;
  do {
    KIT_LABEL(0x09d63144);
    stage_area_arguments(0x09D63B00u);
    KIT_CALL(0x09d63150, eboot::area_create_scatter_particle);
    stage_area_arguments(0x09D63B30u);
    KIT_CALL(0x09d63164, eboot::area_create_scatter_particle);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 1);
  } while (kit::slt(kit::reg(R_S0), 12));
  kit::reg(R_A0) = kit::reg(R_S1);
  KIT_CALL(0x09d6317c, eboot::area_view_reset);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage248

namespace game::stage250 {

// 0x09d63118 stage_setup
STAGE_PAIR_LOOP_SETUP(psp_func_09D63118, 0x09d63144, 0x09D63A20u, 12, 0x09D63A40u, 0x09D63A70u)

}  // namespace game::stage250

namespace game::stage252 {

// 0x09d63118 stage_setup: no creation before the loop.
STAGE_PAIR_LOOP_SETUP(psp_func_09D63118, 0x09d63130, 0u, 24, 0x09D636F0u, 0x09D63720u)

}  // namespace game::stage252

namespace game::stage253 {

// 0x09d63118 stage_setup
STAGE_PAIR_LOOP_SETUP(psp_func_09D63118, 0x09d63144, 0x09D63560u, 12, 0x09D63580u, 0x09D635B0u)

}  // namespace game::stage253

namespace game::stage260 {

// 0x09d63118 stage_setup
STAGE_PAIR_LOOP_SETUP(psp_func_09D63118, 0x09d63144, 0x09D639F0u, 12, 0x09D63A10u, 0x09D63A40u)

}  // namespace game::stage260

namespace game::stage262 {

// 0x09d63118 stage_setup: no creation before the loop.
STAGE_PAIR_LOOP_SETUP(psp_func_09D63118, 0x09d63130, 0u, 24, 0x09D63700u, 0x09D63730u)

}  // namespace game::stage262

namespace game::stage263 {

// 0x09d63118 stage_setup: s0 the object, s1 the counter (the other way round than stage248's);
// one kind-49 creation after the loop.
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63140), inner(0x09d63144), resume(0x09d63158), resume(0x09d6316c),
            resume(0x09d63190), resume(0x09d63198));
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  KIT_FRAME_OPEN(SETUP_LOOP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0x09D635E0u);
  KIT_CALL(0x09d63138, eboot::area_create_jitter_model);
  kit::reg(R_S1) = 0;
  do {
    KIT_LABEL(0x09d63144);
    stage_area_arguments(0x09D63600u);
    KIT_CALL(0x09d63150, eboot::area_create_scatter_particle);
    stage_area_arguments(0x09D63630u);
    KIT_CALL(0x09d63164, eboot::area_create_scatter_particle);
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
  } while (kit::slt(kit::reg(R_S1), 12));
  stage_area_arguments(0x09D63660u);
  KIT_CALL(0x09d63188, eboot::area_create_scatter_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63190, eboot::area_view_reset);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage263

namespace game::stage036 {

// 0x09d63118 stage_setup: an 80-byte frame (ra +12, s0 +8) holding two vectors built from float
// words written in reverse order (A at +32 from +76 .. +64, B at +16 from +60 .. +48), then two
// identical kind-33 creations, each with the descriptor fetched anew.
constexpr kit::frame_layout PSP_FUNC_09D63118_FRAME{80, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  KIT_FRAME_OPEN(PSP_FUNC_09D63118_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 sp = kit::reg(R_SP);
    const f32 a[4] = {0.0f, 9500.0f, 200.0f, 11750.0f}, b[4] = {0.0f, 100.0f, 10.0f, 100.0f};
    for (u32 k = 0; k < 4; ++k) psp_store_float(sp + 64 + 4 * k, a[k]);
    for (u32 k = 0; k < 4; ++k) psp_vfpu_lv_s(0x20 * k, sp + 76 - 4 * k);  // column 0, row k
    psp_vfpu_sv_q(0x00, sp + 32);
    for (u32 k = 0; k < 4; ++k) psp_store_float(sp + 48 + 4 * k, b[k]);
    for (u32 k = 0; k < 4; ++k) psp_vfpu_lv_s(0x20 * k, sp + 60 - 4 * k);
    psp_vfpu_sv_q(0x00, sp + 16);
  }
  KIT_CALL_TO_NOADDR(1, stage_current_descriptor_getter());
  stage_tagged_arguments(7u, kit::add(kit::reg(R_SP), 32), 16);
  KIT_CALL_NOADDR(2, eboot::area_create_scattered_part);
  KIT_CALL_TO_NOADDR(3, stage_current_descriptor_getter());
  stage_tagged_arguments(7u, kit::add(kit::reg(R_SP), 32), 16);
  KIT_CALL_NOADDR(4, eboot::area_create_scattered_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(5, eboot::area_view_reset);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage036

namespace game::stage258 {

// 0x09d63118 stage_setup: a 64-byte frame (ra +28, s1 +24, s0 +20, f20 +12), s1 the object, s0
// the counter; twelve pairs of kind-21 creations, then six tagged kind-33 ones. The loop heads
// 0x09d63148 and 0x09d6318c are entries.
KIT_ENTRIES(psp_func_09D63118, inner(0x09d63148), inner(0x09d6318c));
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  KIT_FRAME_OPEN(SETUP_LOOP_FRAME64_F20);
  kit::reg(R_S1) = kit::reg(R_A0);
  stage_area_arguments(0x09D63BE0u);
  KIT_CALL_NOADDR(1, eboot::area_create_jitter_model);
  kit::reg(R_S0) = 0;
  do {
    KIT_LABEL(0x09d63148);
    stage_area_arguments(0x09D63C00u);
    KIT_CALL_NOADDR(2, eboot::area_create_scatter_particle);
    stage_area_arguments(0x09D63C30u);
    KIT_CALL_NOADDR(3, eboot::area_create_scatter_particle);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 1);
  } while (kit::slt(kit::reg(R_S0), 12));
  guest_regs.f[20] = 0.0f;
  kit::reg(R_S0) = 0;
  stage_f20_store(48);
  for (;;) {
    KIT_LABEL(0x09d6318c);
    stage_f20_zero_vector(48, 32);
    KIT_CALL_TO_NOADDR(4, stage_current_descriptor_getter());
    stage_tagged_arguments(2u, kit::add(0x09D63C60u, kit::sll(kit::reg(R_S0), 4)), 32);
    KIT_CALL_NOADDR(5, eboot::area_create_scattered_part);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 1);
    if (!kit::slt(kit::reg(R_S0), 6)) break;
    stage_f20_store(48);
  }
  kit::reg(R_A0) = kit::reg(R_S1);
  KIT_CALL_NOADDR(6, eboot::area_view_reset);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage258

namespace game::stage264 {

// 0x09d63118 stage_setup: as stage258's frame; three kind-18, two kind-19 and one kind-1
// creation, five tagged kind-33 ones (the loop head 0x09d631e8 an entry), then two kind-49 ones.
KIT_ENTRIES(psp_func_09D63118, inner(0x09d631e8));
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  KIT_FRAME_OPEN(SETUP_LOOP_FRAME64_F20);
  kit::reg(R_S1) = kit::reg(R_A0);
  stage_area_arguments(0x09D639D0u);
  KIT_CALL_NOADDR(1, eboot::area_create_jitter_model);
  stage_area_arguments(0x09D639F0u);
  KIT_CALL_NOADDR(2, eboot::area_create_jitter_model);
  stage_area_arguments(0x09D63A10u);
  KIT_CALL_NOADDR(3, eboot::area_create_jitter_model);
  stage_area_arguments(0u, 0x09D63FF0u, 0u, 0u, 0u, 22u, 0u);
  KIT_CALL_NOADDR(4, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63FF0u, 256u, 0u, 0u, 4u, 1u);
  KIT_CALL_NOADDR(5, eboot::area_create_animated_part);
  stage_area_arguments(3u, 0x09D639B0u);
  KIT_CALL_NOADDR(6, eboot::area_create_linked_color_model);
  guest_regs.f[20] = 0.0f;
  kit::reg(R_S0) = 0;
  stage_f20_store(48);
  for (;;) {
    KIT_LABEL(0x09d631e8);
    stage_f20_zero_vector(48, 32);
    KIT_CALL_TO_NOADDR(7, stage_current_descriptor_getter());
    stage_tagged_arguments(2u, kit::add(0x09D63A30u, kit::sll(kit::reg(R_S0), 4)), 32);
    KIT_CALL_NOADDR(8, eboot::area_create_scattered_part);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 1);
    if (!kit::slt(kit::reg(R_S0), 5)) break;
    stage_f20_store(48);
  }
  stage_area_arguments(0x09D63A80u);
  KIT_CALL_NOADDR(9, eboot::area_create_scatter_model);
  stage_area_arguments(0x09D63AB0u);
  KIT_CALL_NOADDR(10, eboot::area_create_scatter_model);
  kit::reg(R_A0) = kit::reg(R_S1);
  KIT_CALL_NOADDR(11, eboot::area_view_reset);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage264

namespace game::stage265 {

// 0x09d63118 stage_setup: an 80-byte frame (ra +28, s1 +24, s0 +20, f20 +12), s1 the object;
// three kind-18 creations, a kind-19 one from a zero vector at +48, three tagged kind-33 ones
// (the loop head 0x09d631a8 an entry, the vector made at +32 from the words at +64), a kind-49.
KIT_ENTRIES(psp_func_09D63118, inner(0x09d631a8));
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  KIT_FRAME_OPEN(SETUP_LOOP_FRAME80_F20);
  kit::reg(R_S1) = kit::reg(R_A0);
  stage_area_arguments(0x09D63560u);
  KIT_CALL_NOADDR(1, eboot::area_create_jitter_model);
  stage_area_arguments(0x09D63580u);
  KIT_CALL_NOADDR(2, eboot::area_create_jitter_model);
  stage_area_arguments(0x09D635A0u);
  KIT_CALL_NOADDR(3, eboot::area_create_jitter_model);
  stage_vzero_vector(48);
  stage_area_arguments(129u, kit::add(kit::reg(R_SP), 48), 1024u, 0u, 0u, 3u, 1u);
  KIT_CALL_NOADDR(4, eboot::area_create_animated_part);
  guest_regs.f[20] = 0.0f;
  kit::reg(R_S0) = 0;
  stage_f20_store(64);
  for (;;) {
    KIT_LABEL(0x09d631a8);
    stage_f20_zero_vector(64, 32);
    KIT_CALL_TO_NOADDR(5, stage_current_descriptor_getter());
    stage_tagged_arguments(2u, kit::add(0x09D635C0u, kit::sll(kit::reg(R_S0), 4)), 32);
    KIT_CALL_NOADDR(6, eboot::area_create_scattered_part);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 1);
    if (!kit::slt(kit::reg(R_S0), 3)) break;
    stage_f20_store(64);
  }
  stage_area_arguments(0x09D635F0u);
  KIT_CALL_NOADDR(7, eboot::area_create_scatter_model);
  kit::reg(R_A0) = kit::reg(R_S1);
  KIT_CALL_NOADDR(8, eboot::area_view_reset);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage265

namespace game::stage249 {

// 0x09d63118 stage249_object_init: a 16-byte frame (ra +12, s1 +8, s0 +4), s1 the object, s0 the
// counter; three class-19 records, then twelve pairs of kind-21 ones (the loop head 0x09d631b4
// an entry).
KIT_ENTRIES(stage249_object_init, resume(0x09d63158), resume(0x09d63184), resume(0x09d631b0), inner(0x09d631b4),
            resume(0x09d631c8), resume(0x09d631dc), resume(0x09d631f4));
KIT_BODY(stage249_object_init) {
  KIT_BEGIN(stage249_object_init);
  KIT_FRAME_OPEN(SETUP_LOOP_FRAME16);
  kit::reg(R_S1) = kit::reg(R_A0);
  stage_area_arguments(0u, 0x09D63E70u, 512u, 0u, 0u, 17u, 0u);
  KIT_CALL(0x09d63150, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63E80u, 512u, 0u, 0u, 19u, 0u);
  KIT_CALL(0x09d6317c, eboot::area_create_animated_part);
  stage_area_arguments(16u, 0x09D63E90u, 0u, 0u, 0u, 7u, 1u);
  KIT_CALL(0x09d631a8, eboot::area_create_animated_part);
  kit::reg(R_S0) = 0;
  do {
    KIT_LABEL(0x09d631b4);
    stage_area_arguments(0x09D63890u);
    KIT_CALL(0x09d631c0, eboot::area_create_scatter_particle);
    stage_area_arguments(0x09D638C0u);
    KIT_CALL(0x09d631d4, eboot::area_create_scatter_particle);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 1);
  } while (kit::slt(kit::reg(R_S0), 12));
  kit::reg(R_A0) = kit::reg(R_S1);
  KIT_CALL(0x09d631ec, eboot::area_object_init_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage249

namespace game::stage257 {

// 0x09d63118 stage257_object_init: a 64-byte frame (ra +28, s1 +24, s0 +20, f20 +12), s1 the
// object, s0 the counter; 24 kind-21 records, four tagged kind-33 ones (a zero vector made anew at
// +32 from the f20 words at +48), then two class-0x0e objects of game_sub. The loop heads
// 0x09d63134 and 0x09d63164 are entries.
KIT_ENTRIES(stage257_object_init, inner(0x09d63134), resume(0x09d63148), inner(0x09d63164), resume(0x09d631b4),
            resume(0x09d631dc), resume(0x09d631fc), resume(0x09d6320c), resume(0x09d63214));
KIT_BODY(stage257_object_init) {
  KIT_BEGIN(stage257_object_init);
  KIT_FRAME_OPEN(SETUP_LOOP_FRAME64_F20);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = 0;
  do {
    KIT_LABEL(0x09d63134);
    stage_area_arguments(0x09D63900u);
    KIT_CALL(0x09d63140, eboot::area_create_scatter_particle);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 1);
  } while (kit::slt(kit::reg(R_S0), 24));
  guest_regs.f[20] = 0.0f;
  kit::reg(R_S0) = 0;
  stage_f20_store(48);
  for (;;) {
    KIT_LABEL(0x09d63164);
    stage_f20_zero_vector(48, 32);
    KIT_CALL_TO(0x09d631ac, stage_current_descriptor_getter());
    stage_tagged_arguments(2u, kit::add(0x09D63930u, kit::sll(kit::reg(R_S0), 4)), 32);
    KIT_CALL(0x09d631d4, eboot::area_create_scattered_part);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 1);
    if (!kit::slt(kit::reg(R_S0), 4)) break;
    stage_f20_store(48);
  }
  kit::reg(R_A0) = 0x09D63970u;
  kit::reg(R_A1) = 2;
  KIT_CALL(0x09d631f4, game_sub::spawn_class0e_with_kind);
  kit::reg(R_A0) = 0x09D63970u;
  kit::reg(R_A1) = 3;
  KIT_CALL(0x09d63204, game_sub::spawn_class0e_with_kind);
  kit::reg(R_A0) = kit::reg(R_S1);
  KIT_CALL(0x09d6320c, eboot::area_object_init_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage257

namespace game::stage205 {

// 0x09d63118 stage_init: a 16-byte frame (ra +12, s1 +8, s0 = the object +4); a class-1 record,
// 24 class-21 and 5 class-25 records in two counted loops (s1 counts), two class-26 records and
// a class-44 one. The loop heads are registered entries.
KIT_ENTRIES(stage_init, resume(0x09d63144), inner(0x09d63148), resume(0x09d6315c), inner(0x09d63170),
            resume(0x09d63184), resume(0x09d631a8), resume(0x09d631bc), resume(0x09d631c8), resume(0x09d631d0));
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_LOOP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0u, 0x09D63570u);
  KIT_CALL(0x09d6313c, eboot::area_create_linked_color_model);
  kit::reg(R_S1) = 0;
  do {
    KIT_LABEL(0x09d63148);
    stage_area_arguments(0x09D63590u);
    KIT_CALL(0x09d63154, eboot::area_create_scatter_particle);
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
  } while (kit::slt(kit::reg(R_S1), 24));
  kit::reg(R_S1) = 0;
  do {
    KIT_LABEL(0x09d63170);
    stage_area_arguments(0x09D63660u);
    KIT_CALL(0x09d6317c, eboot::area_create_tumble_part);
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
  } while (kit::slt(kit::reg(R_S1), 5));
  stage_area_arguments(0x09D63670u);
  KIT_CALL(0x09d631a0, eboot::area_create_roaming_part);
  stage_area_arguments(0x09D63670u);
  KIT_CALL(0x09d631b4, eboot::area_create_roaming_part);
  stage_area_arguments();
  KIT_CALL(0x09d631c0, eboot::area_create_drifting_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d631c8, eboot::area_object_init_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage205

namespace game::stage247 {

// 0x09d63118 stage_init: a 16-byte frame (ra +12, s1 +8, s0 +4), s1 the object, s0 the pass
// counter; 24 kind-21 records from one table (the loop head 0x09d63130 an entry), then two
// kind-26 ones.
KIT_ENTRIES(psp_func_09D63118, inner(0x09d63130), resume(0x09d63144), resume(0x09d63168), resume(0x09d6317c),
            resume(0x09d63184));
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  KIT_FRAME_OPEN(SETUP_LOOP_FRAME16);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = 0;
  do {
    KIT_LABEL(0x09d63130);
    stage_area_arguments(0x09D63800u);
    KIT_CALL(0x09d6313c, eboot::area_create_scatter_particle);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 1);
  } while (kit::slt(kit::reg(R_S0), 24));
  stage_area_arguments(0x09D63830u);
  KIT_CALL(0x09d63160, eboot::area_create_roaming_part);
  stage_area_arguments(0x09D63880u);
  KIT_CALL(0x09d63174, eboot::area_create_roaming_part);
  kit::reg(R_A0) = kit::reg(R_S1);
  KIT_CALL(0x09d6317c, eboot::area_object_init_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage247
