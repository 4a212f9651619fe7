// Stage set-ups of stages 000 to 133 whose every creator call has its resume entry: each hands
// overlay records to the area manager's creators in order (the manager read anew before each, no
// result read; words on the stack and zero vectors where a creator takes them) and ends with
// AreaObject's init on the object.
#include "game/kit/prelude.h"

#include "game/stages/framed_setups/framed_setup.h"
#include "kit_gen/stage041.h"
namespace game::stage041 {

// 0x09d63118 stage_init (stage194 registers it too): eight records from four tables
KIT_ENTRIES(stage_init, resume(0x09d6313c), resume(0x09d63150), resume(0x09d63164), resume(0x09d63178),
            resume(0x09d6318c), resume(0x09d631a0), resume(0x09d631b4), resume(0x09d631c8),
            resume(0x09d631d0));
// Fills a stage's area with its models and parts: a stage_init takes the object from a0, holds it
// in s0 across the creator calls, then passes it to area_object_init_base. The bodies share no
// data with one another and differ in frame size, creators and records. A resume entry is its
// call's address plus 8, since a MIPS call returns past the jump and its delay slot: 0x09d63134
// resumes at 0x09d6313c. The entry list therefore has to change together with the calls, in the
// same order.
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  // The object has to leave a0 before the creators' arguments take that register. s0 is
  // callee-saved and so outlasts the calls, and as a guest register, not a C++ local, it can still
  // be reached when the body is entered again at a resume address.
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0x09D63480u);
  KIT_CALL(0x09d63134, eboot::area_create_transform_model);
  stage_area_arguments(0x09D634D0u);
  KIT_CALL(0x09d63148, eboot::area_create_jitter_model);
  // Handing over a record again is a separate request: the eight calls use their four addresses 1,
  // 2, 2 and 3 times, so dropping a repeat would lose a creator call and strand its resume entry.
  stage_area_arguments(0x09D634D0u);
  KIT_CALL(0x09d6315c, eboot::area_create_jitter_model);
  stage_area_arguments(0x09D634F0u);
  KIT_CALL(0x09d63170, eboot::area_create_roaming_part);
  stage_area_arguments(0x09D634F0u);
  KIT_CALL(0x09d63184, eboot::area_create_roaming_part);
  stage_area_arguments(0x09D63540u);
  KIT_CALL(0x09d63198, eboot::area_create_random_motion_model);
  stage_area_arguments(0x09D63540u);
  KIT_CALL(0x09d631ac, eboot::area_create_random_motion_model);
  stage_area_arguments(0x09D63540u);
  KIT_CALL(0x09d631c0, eboot::area_create_random_motion_model);
  // 0x09d631c8 is both the last creator's resume address and this call's own address, so init
  // follows directly. Its entry, 0x09d631d0, is the ninth: eight creators plus init.
  KIT_CALL_WITH(0x09d631c8, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage041

namespace game::stage048 {

// 0x09d63118 stage_init
KIT_ENTRIES(stage_init, resume(0x09d63140), resume(0x09d63154), resume(0x09d63180), resume(0x09d631ac),
            resume(0x09d631d8), resume(0x09d631e0));
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0u, 0x09D63930u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  stage_area_arguments(0x09D63990u);
  KIT_CALL(0x09d6314c, eboot::area_create_tintable_model);
  // The three animated-part records lie 16 bytes apart and the sixth value climbs with them, 5, 6,
  // 7. The first value (0, 0, 16) and the fourth (0, 2048, 0) follow no such step and belong to
  // their own record.
  stage_area_arguments(0u, 0x09D63EF0u, 0u, 0u, 0u, 5u, 1u);
  KIT_CALL(0x09d63178, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63F00u, 0u, 2048u, 0u, 6u, 1u);
  KIT_CALL(0x09d631a4, eboot::area_create_animated_part);
  stage_area_arguments(16u, 0x09D63F10u, 0u, 0u, 0u, 7u, 1u);
  KIT_CALL(0x09d631d0, eboot::area_create_animated_part);
  KIT_CALL_WITH(0x09d631d8, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage048

namespace game::stage075 {

// 0x09d63118 stage_init
KIT_ENTRIES(stage_init, resume(0x09d6313c), resume(0x09d63168), resume(0x09d63194), resume(0x09d6319c));
// Calls the same creators at the same addresses as stage157, which shares the tail from 0x09d63194
// on, so the init call and the return have to stay alike in both.
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0x09D635E8u);
  KIT_CALL(0x09d63134, eboot::area_create_fade_zone_model);
  stage_area_arguments(17u, 0x09D63AF0u, 0u, 0u, 0u, 0u, 1u);
  KIT_CALL(0x09d63160, eboot::area_create_animated_part);
  stage_area_arguments(1u, 0x09D63B00u, 0u, 128u, 0u, 1u, 1u);
  KIT_CALL(0x09d6318c, eboot::area_create_animated_part);
  KIT_CALL_WITH(0x09d63194, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage075

namespace game::stage085 {

// 0x09d63118 stage_init: three class-19 records, then fourteen class-24 ones written out one by one
KIT_ENTRIES(stage_init, resume(0x09d63154), resume(0x09d63180), resume(0x09d631ac), resume(0x09d631c0),
            resume(0x09d631d4), resume(0x09d631e8), resume(0x09d631fc), resume(0x09d63210),
            resume(0x09d63224), resume(0x09d63238), resume(0x09d6324c), resume(0x09d63260),
            resume(0x09d63274), resume(0x09d63288), resume(0x09d6329c), resume(0x09d632b0),
            resume(0x09d632c4), resume(0x09d632cc));
// Seventeen creator calls and init make eighteen resume entries. A loop would have a single call
// site, whereas these calls each need their own guest address to come back to.
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(389u, 0x09D63600u, 0u, 128u, 0u, 5u, 1u);
  KIT_CALL(0x09d6314c, eboot::area_create_animated_part);
  stage_area_arguments(389u, 0x09D63610u, 0u, 128u, 0u, 6u, 1u);
  KIT_CALL(0x09d63178, eboot::area_create_animated_part);
  stage_area_arguments(389u, 0x09D63620u, 0u, 128u, 0u, 7u, 1u);
  KIT_CALL(0x09d631a4, eboot::area_create_animated_part);
  // The records now step by 48 bytes instead of 16: 0x09D63630 plus 13 times 48 is 0x09D638A0, the
  // fourteenth. The two runs adjoin, as 0x09D63620 plus 16 is 0x09D63630.
  stage_area_arguments(0x09D63630u);
  KIT_CALL(0x09d631b8, eboot::area_create_texture_cycle_part);
  stage_area_arguments(0x09D63660u);
  KIT_CALL(0x09d631cc, eboot::area_create_texture_cycle_part);
  stage_area_arguments(0x09D63690u);
  KIT_CALL(0x09d631e0, eboot::area_create_texture_cycle_part);
  stage_area_arguments(0x09D636C0u);
  KIT_CALL(0x09d631f4, eboot::area_create_texture_cycle_part);
  stage_area_arguments(0x09D636F0u);
  KIT_CALL(0x09d63208, eboot::area_create_texture_cycle_part);
  stage_area_arguments(0x09D63720u);
  KIT_CALL(0x09d6321c, eboot::area_create_texture_cycle_part);
  stage_area_arguments(0x09D63750u);
  KIT_CALL(0x09d63230, eboot::area_create_texture_cycle_part);
  stage_area_arguments(0x09D63780u);
  KIT_CALL(0x09d63244, eboot::area_create_texture_cycle_part);
  stage_area_arguments(0x09D637B0u);
  KIT_CALL(0x09d63258, eboot::area_create_texture_cycle_part);
  stage_area_arguments(0x09D637E0u);
  KIT_CALL(0x09d6326c, eboot::area_create_texture_cycle_part);
  stage_area_arguments(0x09D63810u);
  KIT_CALL(0x09d63280, eboot::area_create_texture_cycle_part);
  stage_area_arguments(0x09D63840u);
  KIT_CALL(0x09d63294, eboot::area_create_texture_cycle_part);
  stage_area_arguments(0x09D63870u);
  KIT_CALL(0x09d632a8, eboot::area_create_texture_cycle_part);
  stage_area_arguments(0x09D638A0u);
  KIT_CALL(0x09d632bc, eboot::area_create_texture_cycle_part);
  KIT_CALL_WITH(0x09d632c4, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage085

namespace game::stage091 {

// 0x09d63118 stage_init
KIT_ENTRIES(stage_init, resume(0x09d63140), resume(0x09d63168), resume(0x09d63194), resume(0x09d631c0),
            resume(0x09d631ec), resume(0x09d631f4));
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0u, 0x09D63500u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  // This creator is given six values, one fewer than the animated-part calls below, so the
  // positions of the two lists can't be matched by eye; the sixth is the last one here.
  stage_area_arguments(2u, 0x09D63520u, 16u, 1u, 0u, 0u);
  KIT_CALL(0x09d63160, eboot::area_create_sounding_model);
  stage_area_arguments(0u, 0x09D63A70u, 0u, 0u, 0u, 17u, 1u);
  KIT_CALL(0x09d6318c, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63A80u, 0u, 0u, 0u, 18u, 1u);
  KIT_CALL(0x09d631b8, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63A90u, 0u, 0u, 0u, 19u, 1u);
  KIT_CALL(0x09d631e4, eboot::area_create_animated_part);
  KIT_CALL_WITH(0x09d631ec, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage091

namespace game::stage097 {

// 0x09d63118 stage_init: five class-7 records, each with its three stack words, and a class-13 one
KIT_ENTRIES(stage_init, resume(0x09d63168), resume(0x09d631a4), resume(0x09d631e0), resume(0x09d6321c),
            resume(0x09d63258), resume(0x09d6326c), resume(0x09d63274));
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  // Three outgoing stack words take 12 bytes, and the saved s0 and ra another 8; those 20 bytes
  // would not fit the 16-byte frame that the set-ups without stack words use.
  KIT_FRAME_OPEN(SETUP_FRAME32);
  kit::reg(R_S0) = kit::reg(R_A0);
  // Seven values beside the manager fill the eight argument registers of the PSP's calling
  // convention, so the creator's last three words travel on the stack and must be stored before
  // the call. The middle one is an overlay address here, 8 bytes ahead of the fade-zone record;
  // the four calls after this one pass 0 in its place.
  stage_stack_words(0u, 0x09D636F0u, 0u);
  stage_area_arguments(1u, 69u, 0x09D63690u, 6u, 11u, 512u, 0u);
  KIT_CALL(0x09d63160, eboot::area_create_color_cycle_model);
  // From here the first stack word is 36000 divided by 1, 2, 3 and 4, while the fifth register
  // value runs 6, 7, 8, 9. The pairs have to stay together: 12000, a third of 36000, goes with 8.
  stage_stack_words(36000u, 0u, 0u);
  stage_area_arguments(1u, 66u, 0x09D636A0u, 6u, 6u, 0u, 0u);
  KIT_CALL(0x09d6319c, eboot::area_create_color_cycle_model);
  stage_stack_words(18000u, 0u, 0u);
  stage_area_arguments(1u, 66u, 0x09D636B0u, 6u, 7u, 0u, 0u);
  KIT_CALL(0x09d631d8, eboot::area_create_color_cycle_model);
  stage_stack_words(12000u, 0u, 0u);
  stage_area_arguments(1u, 66u, 0x09D636C0u, 6u, 8u, 0u, 0u);
  KIT_CALL(0x09d63214, eboot::area_create_color_cycle_model);
  stage_stack_words(9000u, 0u, 0u);
  stage_area_arguments(1u, 66u, 0x09D636D0u, 6u, 9u, 0u, 0u);
  KIT_CALL(0x09d63250, eboot::area_create_color_cycle_model);
  stage_area_arguments(0x09D636F8u);
  KIT_CALL(0x09d63264, eboot::area_create_fade_zone_model);
  KIT_CALL_WITH(0x09d6326c, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage097

namespace game::stage106 {

// 0x09d63118 stage_init: six class-7 records, each with its three stack words, and a class-13 one
KIT_ENTRIES(stage_init, resume(0x09d63168), resume(0x09d631a0), resume(0x09d631dc), resume(0x09d63218),
            resume(0x09d63254), resume(0x09d63290), resume(0x09d632a4), resume(0x09d632ac));
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_FRAME32);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_stack_words(0u, 0x09D63700u, 0u);
  stage_area_arguments(1u, 65u, 0x09D63690u, 6u, 10u, 0u, 0u);
  KIT_CALL(0x09d63160, eboot::area_create_color_cycle_model);
  // The zeros have to be stored all the same: the middle slot was last given 0x09D63700 for the
  // previous call, and without this line that address could reach the second record as well.
  stage_stack_words(0u, 0u, 0u);
  stage_area_arguments(1u, 64u, 0x09D636A0u, 6u, 11u, 1024u, 0u);
  KIT_CALL(0x09d63198, eboot::area_create_color_cycle_model);
  stage_stack_words(36000u, 0u, 0u);
  stage_area_arguments(1u, 66u, 0x09D636B0u, 6u, 6u, 0u, 0u);
  KIT_CALL(0x09d631d4, eboot::area_create_color_cycle_model);
  stage_stack_words(18000u, 0u, 0u);
  stage_area_arguments(1u, 66u, 0x09D636C0u, 6u, 7u, 0u, 0u);
  KIT_CALL(0x09d63210, eboot::area_create_color_cycle_model);
  stage_stack_words(12000u, 0u, 0u);
  stage_area_arguments(1u, 66u, 0x09D636D0u, 6u, 8u, 0u, 0u);
  KIT_CALL(0x09d6324c, eboot::area_create_color_cycle_model);
  stage_stack_words(9000u, 0u, 0u);
  stage_area_arguments(1u, 66u, 0x09D636E0u, 6u, 9u, 0u, 0u);
  KIT_CALL(0x09d63288, eboot::area_create_color_cycle_model);
  stage_area_arguments(0x09D63708u);
  KIT_CALL(0x09d6329c, eboot::area_create_fade_zone_model);
  KIT_CALL_WITH(0x09d632a4, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage106

namespace game::stage113 {

// 0x09d63118 stage_init: a class-1 record, the class-12 record of the zero vector and three stack words, six class-19 records
KIT_ENTRIES(stage_init, resume(0x09d63140), resume(0x09d631b0), resume(0x09d631dc), resume(0x09d63208),
            resume(0x09d63234), resume(0x09d63260), resume(0x09d6328c), resume(0x09d632b8),
            resume(0x09d632c0));
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_FRAME64);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0u, 0x09D63870u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  // The vector is built before the call because the creator receives its address, sp+32, and not
  // its contents. That offset lies past the end of a 32-byte frame, in the caller's stack, hence
  // the larger frame.
  stage_zero_vector(48, 32);
  stage_stack_words(0u, 0x09D63890u, 0u);
  // The fifth value is worked out from sp at run time, as the vector lives in this frame. The
  // overlay address for this call is not among the register values but is the second stack word,
  // 0x09D63890.
  stage_area_arguments(3u, 6u, 72u, 11u, kit::add(kit::reg(R_SP), 32), 180u, 128u);
  KIT_CALL(0x09d631a8, eboot::area_record_alloc);
  // Three calls share the record 0x09D63DF0 and are told apart by the sixth value, 4, 11 and 12.
  // The next three move on by 16 bytes a call with 5, 6 and 7, so that value does not follow call
  // order.
  stage_area_arguments(0u, 0x09D63DF0u, 0u, 0u, 0u, 4u, 1u);
  KIT_CALL(0x09d631d4, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63DF0u, 0u, 0u, 0u, 11u, 1u);
  KIT_CALL(0x09d63200, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63DF0u, 0u, 0u, 0u, 12u, 1u);
  KIT_CALL(0x09d6322c, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63E00u, 512u, 0u, 0u, 5u, 1u);
  KIT_CALL(0x09d63258, eboot::area_create_animated_part);
  stage_area_arguments(8u, 0x09D63E10u, 0u, 0u, 0u, 6u, 1u);
  KIT_CALL(0x09d63284, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63E20u, 0u, 256u, 0u, 7u, 1u);
  KIT_CALL(0x09d632b0, eboot::area_create_animated_part);
  KIT_CALL_WITH(0x09d632b8, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage113

namespace game::stage116 {

// 0x09d63118 stage_init
KIT_ENTRIES(stage_init, resume(0x09d63140), resume(0x09d6316c), resume(0x09d63174));
// Two creators and init give three resume entries. The second call comes 44 bytes after the first,
// the step seen wherever a seven-value call follows another creator.
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(SETUP_FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0u, 0x09D63758u);
  KIT_CALL(0x09d63138, eboot::area_create_player_follow_model);
  stage_area_arguments(0u, 0x09D63780u, 896u, 896u, 0u, 3u, 1u);
  KIT_CALL(0x09d63164, eboot::area_create_animated_part);
  KIT_CALL_WITH(0x09d6316c, eboot::area_object_init_base, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage116

