// Stage set-ups of stages 134 to 266 whose every creator call has its resume entry: each hands
// overlay records to the area manager's creators in order (the manager read anew before each, no
// result read) and ends with AreaObject's init on the object.
#include "game/kit/prelude.h"

#include "game/stages/framed_setups/framed_setup.h"
#include "kit_gen/stage138.h"

namespace game::stage138 {

// 0x09d63118 stage_init
KIT_ENTRIES(stage_init, resume(0x09d63154), resume(0x09d63180), resume(0x09d631ac), resume(0x09d631b4));
// Sets up a stage's area by keeping the object from a0 in s0, calling creators with overlay
// records, and giving the object to area_object_init_base last. The bodies are independent of one
// another, yet several have their init call at the same guest address, because that address
// follows from the creators before it: a call lies 20 bytes after the previous one when it takes a
// record alone, 24 with two values and 44 with seven. Entries have to mirror the calls, each being
// the call address plus 8, as 0x09d6314c and 0x09d63154.
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  // Saved before the first creator's arguments replace a0; the init call at the end has no other
  // source for the object.
  kit::reg(R_S0) = kit::reg(R_A0);
  // Across the three calls the third value falls, 2048, 1200, 600, while the record moves on 16
  // bytes and the sixth value counts 0, 1, 2. Reordering the calls means moving whole argument
  // lists, not single values.
  stage_area_arguments(1u, 0x09D63900u, 2048u, 0u, 0u, 0u, 1u);
  KIT_CALL(0x09d6314c, eboot::area_create_animated_part);
  stage_area_arguments(1u, 0x09D63910u, 1200u, 0u, 0u, 1u, 1u);
  KIT_CALL(0x09d63178, eboot::area_create_animated_part);
  stage_area_arguments(1u, 0x09D63920u, 600u, 0u, 0u, 2u, 1u);
  KIT_CALL(0x09d631a4, eboot::area_create_animated_part);
  KIT_CALL_WITH(0x09d631ac, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage138

namespace game::stage148 {

// 0x09d63118 stage_init
KIT_ENTRIES(stage_init, resume(0x09d63140), resume(0x09d63154), resume(0x09d6315c));
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0u, 0x09D63458u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  stage_area_arguments(0x09D63480u);
  KIT_CALL(0x09d6314c, eboot::area_create_random_point_model);
  KIT_CALL_WITH(0x09d63154, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage148

namespace game::stage157 {

// 0x09d63118 stage_init (its tail from 0x09d63194 on is stage075's)
KIT_ENTRIES(stage_init, resume(0x09d6313c), resume(0x09d63168), resume(0x09d63194), resume(0x09d6319c));
// The creators and their order match stage075, which is why the four call addresses coincide
// although the records and part values differ. Another creator in between would move the init call
// away from the shared tail at 0x09d63194.
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0x09D634B0u);
  KIT_CALL(0x09d63134, eboot::area_create_fade_zone_model);
  stage_area_arguments(0u, 0x09D639F0u, 512u, 0u, 0u, 0u, 1u);
  KIT_CALL(0x09d63160, eboot::area_create_animated_part);
  stage_area_arguments(16u, 0x09D63A00u, 0u, 0u, 0u, 1u, 1u);
  KIT_CALL(0x09d6318c, eboot::area_create_animated_part);
  KIT_CALL_WITH(0x09d63194, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage157

namespace game::stage165 {

// 0x09d63118 stage_init
KIT_ENTRIES(stage_init, resume(0x09d63154), resume(0x09d6315c));
// One seven-value creator puts the init call at 0x09d63154, the same address stage148 reaches with
// a two-value call and a record-only one. Equal addresses thus don't mean equal contents, and the
// entry lists differ: two here, three there.
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(1u, 0x09D63A70u, 512u, 0u, 0u, 4u, 1u);
  KIT_CALL(0x09d6314c, eboot::area_create_animated_part);
  KIT_CALL_WITH(0x09d63154, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage165

namespace game::stage166 {

// 0x09d63118 stage_init (its tail from 0x09d63168 on serves the family's other set-ups)
KIT_ENTRIES(stage_init, resume(0x09d63154), resume(0x09d63168), resume(0x09d63170));
// A seven-value call at 0x09d6314c plus 20 bytes for the record-only one gives 0x09d63160, so init
// sits at 0x09d63168. Stage235 makes its two calls in the reverse order and ends at the same
// place, 0x09d63134 plus 44.
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0u, 0x09D63B70u, 0u, 0u, 0u, 5u, 1u);
  KIT_CALL(0x09d6314c, eboot::area_create_animated_part);
  stage_area_arguments(0x09D63660u);
  KIT_CALL(0x09d63160, eboot::area_create_task_object_spawner);
  KIT_CALL_WITH(0x09d63168, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage166

namespace game::stage209 {

// 0x09d63118 stage_init
KIT_ENTRIES(stage_init, resume(0x09d63140), resume(0x09d6316c), resume(0x09d63180), resume(0x09d63188));
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(3u, 0x09D63460u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  // The seventh value is 0 here, as in stage235, stage236 and the first animated part of stage254;
  // the other animated-part calls pass 1. It has to be kept when an argument list is copied from
  // another stage.
  stage_area_arguments(4u, 0x09D63A00u, 0u, 64u, 0u, 6u, 0u);
  KIT_CALL(0x09d63164, eboot::area_create_animated_part);
  stage_area_arguments(0x09D634C0u);
  KIT_CALL(0x09d63178, eboot::area_create_texture_scroll_model);
  KIT_CALL_WITH(0x09d63180, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage209

namespace game::stage214 {

// 0x09d63118 stage_init
KIT_ENTRIES(stage_init, resume(0x09d63140), resume(0x09d63154), resume(0x09d63180), resume(0x09d631ac),
            resume(0x09d631d8), resume(0x09d63204), resume(0x09d6320c));
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(3u, 0x09D63588u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  stage_area_arguments(0x09D635E0u);
  KIT_CALL(0x09d6314c, eboot::area_create_effect_spawner);
  // The three values after the record, 60, 720 and 128, are all nonzero, unlike in the other
  // animated-part calls of these set-ups, where the last of the three is 0. Their order therefore
  // matters here more than elsewhere.
  stage_area_arguments(512u, 0x09D635F0u, 60u, 720u, 128u, 1u, 1u);
  KIT_CALL(0x09d63178, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63600u, 0u, 0u, 0u, 2u, 1u);
  KIT_CALL(0x09d631a4, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63610u, 0u, 256u, 0u, 3u, 1u);
  KIT_CALL(0x09d631d0, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63620u, 256u, 0u, 0u, 4u, 1u);
  KIT_CALL(0x09d631fc, eboot::area_create_animated_part);
  KIT_CALL_WITH(0x09d63204, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage214

namespace game::stage219 {

// 0x09d63118 stage_init (its tail from 0x09d63168 on is stage166's)
KIT_ENTRIES(stage_init, resume(0x09d63140), resume(0x09d63154), resume(0x09d63168), resume(0x09d63170));
// Three creators still meet the shared tail, since two of them take a record alone: 0x09d63138
// plus 20 plus 20 is 0x09d63160, and init follows at 0x09d63168.
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0u, 0x09D63448u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  stage_area_arguments(0x09D63470u);
  KIT_CALL(0x09d6314c, eboot::area_create_random_point_model);
  stage_area_arguments(0x09D634F0u);
  KIT_CALL(0x09d63160, eboot::area_create_tintable_model);
  KIT_CALL_WITH(0x09d63168, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage219

namespace game::stage235 {

// 0x09d63118 stage_init (its tail from 0x09d63168 on is stage166's)
KIT_ENTRIES(stage_init, resume(0x09d6313c), resume(0x09d63168), resume(0x09d63170));
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0x09D63450u);
  KIT_CALL(0x09d63134, eboot::area_create_fade_zone_model);
  stage_area_arguments(0u, 0x09D63970u, 256u, 0u, 0u, 3u, 0u);
  KIT_CALL(0x09d63160, eboot::area_create_animated_part);
  KIT_CALL_WITH(0x09d63168, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage235

namespace game::stage236 {

// 0x09d63118 stage_init
KIT_ENTRIES(stage_init, resume(0x09d6313c), resume(0x09d63168), resume(0x09d63170));
// Matches stage235 call for call and value for value apart from the two record addresses. Those
// belong to this stage's own overlay data and can't be exchanged between the two.
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0x09D63550u);
  KIT_CALL(0x09d63134, eboot::area_create_fade_zone_model);
  stage_area_arguments(0u, 0x09D63AF0u, 256u, 0u, 0u, 3u, 0u);
  KIT_CALL(0x09d63160, eboot::area_create_animated_part);
  KIT_CALL_WITH(0x09d63168, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage236

namespace game::stage254 {

// 0x09d63118 stage_init: three class-18 records, two class-19 ones (both from the vector 1,120
// bytes into the static instance), a class-1 and a class-49 one
KIT_ENTRIES(psp_func_09D63118, resume(0x09d6313c), resume(0x09d63150), resume(0x09d63164), resume(0x09d63190),
            resume(0x09d631bc), resume(0x09d631d4), resume(0x09d631e8), resume(0x09d631f0));
// This body goes by its address, not by stage_init as the others do, and the entry list, the body
// and KIT_BEGIN have to use the same name.
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0x09D638D0u);
  KIT_CALL(0x09d63134, eboot::area_create_jitter_model);
  stage_area_arguments(0x09D638F0u);
  KIT_CALL(0x09d63148, eboot::area_create_jitter_model);
  stage_area_arguments(0x09D63910u);
  KIT_CALL(0x09d6315c, eboot::area_create_jitter_model);
  // Both animated parts come from the record 0x09D63E70, so the values beside it tell them apart:
  // 0, 22 and 0 in the third, sixth and seventh place, then 256, 4 and 1.
  stage_area_arguments(0u, 0x09D63E70u, 0u, 0u, 0u, 22u, 0u);
  KIT_CALL(0x09d63188, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63E70u, 256u, 0u, 0u, 4u, 1u);
  KIT_CALL(0x09d631b4, eboot::area_create_animated_part);
  // This record, 0x09D638B0, is the lowest of a run spaced 32 bytes apart up to 0x09D63930, yet it
  // is handed over sixth. Sorting the calls by address would put them out of step with the resume
  // entries.
  stage_area_arguments(3u, 0x09D638B0u);
  KIT_CALL(0x09d631cc, eboot::area_create_linked_color_model);
  stage_area_arguments(0x09D63930u);
  KIT_CALL(0x09d631e0, eboot::area_create_scatter_model);
  // Seven creators and init account for the eight entries; 0x09d631e8 is both the scatter call's
  // resume address and the address of this call.
  KIT_CALL_WITH(0x09d631e8, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage254

