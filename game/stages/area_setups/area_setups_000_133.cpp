// The set-up methods of stage modules 000 to 133 that only hand overlay records to the area
// manager's creators, in order, and then reset the object's view (a 16-byte frame, the object
// in s0). A set-up other stages have at the same address is written once, in its host.
#include "game/kit/prelude.h"

#include "game/stages/common/stage_methods.h"
#include "kit_gen/stage183.h"

namespace game::stage002 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63154), resume(0x09d6315c));
// Runs its calls in a straight line, with no branch on what a creator hands back. Each stage's
// set-up uses this one function name, because each module has its set-up at 0x09d63118. Only the
// enclosing namespace keeps the bodies apart, so a body moved into another stage's namespace would
// clash with the one already there.
KIT_BODY(psp_func_09D63118) {
  // The name passed here repeats the one given to KIT_BODY, so the two have to be changed
  // together. STAGE_SETUP_CLOSE is the other half of the pair, and a return placed between them
  // would skip it.
  STAGE_SETUP_OPEN(psp_func_09D63118);
  // The calls below carry no arguments of their own, so the values set here belong to the very
  // next call. Another call slipped in between would take this record instead.
  stage_area_arguments(0x09D634B8u);
  // The number in a KIT_CALL_NOADDR is the call's place in the body, counted from 1, not an
  // address. Such a call has no resume entry in the list above the body.
  KIT_CALL_NOADDR(1, eboot::area_create_fade_zone_model);
  stage_area_arguments(0u, 0x09D634F0u);
  // The address ties this call to KIT_ENTRIES: a MIPS call returns past its delay slot, 8 bytes
  // on, so 0x09d6314c + 8 = 0x09d63154, the first resume entry. Changing one without the other
  // breaks the match.
  KIT_CALL(0x09d6314c, eboot::area_create_player_follow_model);
  // a0 carries the first argument in the MIPS calling convention and is not preserved over a call,
  // whereas s0 is. The object is therefore copied back from s0 here, after the last creator and
  // before the reset.
  kit::reg(R_A0) = kit::reg(R_S0);
  // This call's address, 0x09d63154, is also the point the creator before it returns to, so a
  // return there still has the a0 copy and the reset ahead of it. The second entry is again 8
  // bytes on, at 0x09d6315c.
  KIT_CALL(0x09d63154, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage002

namespace game::stage003 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d6313c), resume(0x09d63144));
// The shortest form of a set-up: one creator, then the reset. Its entries follow from the two call
// addresses, 0x09d63134 + 8 = 0x09d6313c and 0x09d6313c + 8 = 0x09d63144.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  // Stage002 passes the same number, 0x09D634F0, to a different creator. A record address has a
  // meaning only together with the stage module it belongs to, so it can't be carried over to
  // another stage.
  stage_area_arguments(0x09D634F0u);
  KIT_CALL(0x09d63134, eboot::area_create_fade_zone_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d6313c, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage003

namespace game::stage006 {

// 0x09d63118 stage_setup
KIT_BODY(psp_func_09D63118) {
  // No KIT_ENTRIES stands before this body, because each of its calls is a numbered one without an
  // address. Giving one of them an address would also call for a list holding that address plus 8.
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D633B0u);
  KIT_CALL_NOADDR(1, eboot::area_create_roaming_part);
  // The second call gets the same record as the first, so the creator runs twice on one set of
  // data and an edit to that record reaches both calls. The argument is set again because argument
  // registers do not survive a call.
  stage_area_arguments(0x09D633B0u);
  KIT_CALL_NOADDR(2, eboot::area_create_roaming_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage006

namespace game::stage007 {

// 0x09d63118 stage007_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63140), resume(0x09d63148));
// With two arguments to set, the creator call lies at 0x09d63138, 4 bytes later than in the
// one-record set-up of stage003. The resume entries move by the same 4 bytes, to 0x09d63140 and
// 0x09d63148, so the two lists are not interchangeable.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  // The record comes second for this creator, after a small number. That number is 0 here and 3 in
  // stages 026, 040 and 053; swapping the two would pass the number where the address belongs.
  stage_area_arguments(0u, 0x09D63430u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63140, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage007

namespace game::stage010 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d6313c), resume(0x09d63144));
// The call addresses and entries equal those of stage003, yet the creator is another one. Matching
// entry lists show only that the calls lie at the same places, not that two stages do the same
// work.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D63520u);
  KIT_CALL(0x09d63134, eboot::area_create_camera_effect_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d6313c, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage010

namespace game::stage011 {

// 0x09d63118 stage011_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63168), resume(0x09d63170));
// Two creators run, but only the second has an address, so the list holds the returns of that call
// and of the reset: 0x09d63160 + 8 = 0x09d63168 and 0x09d63168 + 8 = 0x09d63170.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D633A8u);
  KIT_CALL_NOADDR(1, eboot::area_create_fade_zone_model);
  // This creator takes seven values by position, with the record second. The fifth is 0 in each
  // animated-part call of these set-ups, while the sixth differs between the parts of one stage,
  // so count positions with care when editing a row.
  stage_area_arguments(0u, 0x09D633C0u, 0x00000400u, 0u, 0u, 3u, 1u);
  KIT_CALL(0x09d63160, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63168, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage011

namespace game::stage012 {

// 0x09d63118 stage012_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63190), resume(0x09d63198));
// Four creators run before the reset. The first three are numbered 1 to 3, and the fourth carries
// the address 0x09d63188, whose return point 0x09d63190 opens the resume list.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D63460u);
  KIT_CALL_NOADDR(1, eboot::area_create_mark_spawner);
  stage_area_arguments(0u, 0x09D63490u, 0x00000400u, 0u, 0u, 5u, 1u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  stage_area_arguments(0x09D634A0u);
  KIT_CALL_NOADDR(3, eboot::area_create_player_sound_trigger);
  // A second trigger with its own record, 0x20 bytes after the first one's (0x09D634A0 + 0x20 =
  // 0x09D634C0). The creator is the same, so the record address is the only thing that tells the
  // two apart.
  stage_area_arguments(0x09D634C0u);
  KIT_CALL(0x09d63188, eboot::area_create_player_sound_trigger);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63190, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage012

namespace game::stage014 {

// 0x09d63118 stage014_object_init
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  // Six values here, not the seven of the animated-part creator. Between the stages that use this
  // creator only the record and the fourth value change: the fourth is 2 here, 1 in stage089 and 6
  // in stage090.
  stage_area_arguments(2u, 0x09D63390u, 0x00000010u, 2u, 0u, 0u);
  KIT_CALL_NOADDR(1, eboot::area_create_sounding_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage014

namespace game::stage016 {

// 0x09d63118 stage016_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63194), resume(0x09d6319c));
// One fade-zone record and two animated parts. The last creator call, at 0x09d6318c, returns to
// 0x09d63194, where the a0 copy and the reset follow.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D634F8u);
  KIT_CALL_NOADDR(1, eboot::area_create_fade_zone_model);
  stage_area_arguments(0u, 0x09D63A70u, 0x00000200u, 0u, 0u, 0u, 1u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  // A first value of 0x10 goes with zeros in both the third and the fourth place, here and in the
  // other set-ups that pass it. The record is 0x10 bytes after the previous part's and the sixth
  // value is one higher.
  stage_area_arguments(0x00000010u, 0x09D63A80u, 0u, 0u, 0u, 1u, 1u);
  KIT_CALL(0x09d6318c, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63194, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage016

namespace game::stage018 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d6313c), resume(0x09d63144));
// Differs from the set-up of stage003 only in its record, 0x09D635E8 in place of 0x09D634F0. The
// call addresses and resume points are the same.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D635E8u);
  KIT_CALL(0x09d63134, eboot::area_create_fade_zone_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d6313c, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage018

namespace game::stage019 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63180), resume(0x09d63188));
// Three different creators, each with its own argument shape: a lone record, a number with a
// record, and the seven-value row. Only the last has an address, 0x09d63178.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D63680u);
  KIT_CALL_NOADDR(1, eboot::area_create_fade_zone_model);
  stage_area_arguments(0u, 0x09D63770u);
  KIT_CALL_NOADDR(2, eboot::area_create_player_follow_model);
  // The third and fourth values are both non-zero, 0x380 each. In the other animated-part rows of
  // these set-ups at least one of the two is 0, so this row is a poor pattern to copy from.
  stage_area_arguments(0u, 0x09D637A0u, 0x00000380u, 0x00000380u, 0u, 3u, 1u);
  KIT_CALL(0x09d63178, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63180, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage019

namespace game::stage022 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63180), resume(0x09d63188));
// Only animated parts are created here. Their records lie 0x10 bytes apart, 0x09D639F0 and
// 0x09D63A00, and the sixth value goes from 5 to 6 in step with them.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D639F0u, 0x00000200u, 0u, 0u, 5u, 1u);
  KIT_CALL_NOADDR(1, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63A00u, 0x00000200u, 0u, 0u, 6u, 1u);
  KIT_CALL(0x09d63178, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63180, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage022

namespace game::stage023 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63154), resume(0x09d63180), resume(0x09d631ac), resume(0x09d631d8), resume(0x09d631e0));
// Each call has an address, so the list holds five resume points, one for each of the four
// creators and one for the reset. A call added or removed here changes the list as well.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63AF0u, 0x00000100u, 0u, 0u, 4u, 1u);
  KIT_CALL(0x09d6314c, eboot::area_create_animated_part);
  // The non-zero amount, 0x80, is in the fourth place and the third is 0, the reverse of the row
  // before. The two places are separate arguments, so moving the amount over is not a neutral
  // edit.
  stage_area_arguments(1u, 0x09D63B00u, 0u, 0x00000080u, 0u, 5u, 1u);
  KIT_CALL(0x09d63178, eboot::area_create_animated_part);
  // Both the third and the fourth value are 0 although the first is 0 too, so a pair of zeros is
  // not tied to a first value of 0x10.
  stage_area_arguments(0u, 0x09D63B10u, 0u, 0u, 0u, 6u, 1u);
  KIT_CALL(0x09d631a4, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63B20u, 0x00000200u, 0u, 0u, 7u, 1u);
  KIT_CALL(0x09d631d0, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d631d8, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage023

namespace game::stage024 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63140), resume(0x09d63148));
// The same calls at the same addresses as in stage007, with the record at 0x09D63410 and not at
// 0x09D63430.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63410u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63140, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage024

namespace game::stage025 {

// 0x09d63118 stage025_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63180), resume(0x09d63188));
// Five creators run here, and their argument lists range from empty to a single value. The fifth,
// at 0x09d63178, is the only one with an address, so just its return and the reset's are listed.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D63600u);
  KIT_CALL_NOADDR(1, eboot::area_create_mark_spawner);
  // The single value is a plain number and not a record address, unlike the single values given to
  // the other creators of this stage.
  stage_area_arguments(1u);
  KIT_CALL_NOADDR(2, eboot::area_create_drop_part);
  // An empty list: no value is handed to the next creator. The line keeps the pairing of one
  // argument line to one creator call.
  stage_area_arguments();
  KIT_CALL_NOADDR(3, eboot::area_create_spinning_spawner);
  stage_area_arguments(0x09D63630u);
  KIT_CALL_NOADDR(4, eboot::area_create_player_sound_trigger);
  // Second trigger of the stage, on a record 0x20 bytes past the first, the same spacing as
  // between the two triggers of stage012.
  stage_area_arguments(0x09D63650u);
  KIT_CALL(0x09d63178, eboot::area_create_player_sound_trigger);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63180, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage025

namespace game::stage026 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d6316c), resume(0x09d63174));
// The numbered call comes first and the one with an address last: 0x09d63164 + 8 = 0x09d6316c, the
// point from which the reset is still to run.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(3u, 0x09D634B0u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  // The first value is 1 and the amount 0x80 is in the fourth place, as in the second row of
  // stage023. Only the record address differs between those two rows.
  stage_area_arguments(1u, 0x09D639F0u, 0u, 0x00000080u, 0u, 5u, 1u);
  KIT_CALL(0x09d63164, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d6316c, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage026

namespace game::stage027 {

// 0x09d63118 stage_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d6313c), resume(0x09d63144));
// One transform record and the reset. As the creator takes a lone record address, the calls lie
// where they do in stage003.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D63420u);
  KIT_CALL(0x09d63134, eboot::area_create_transform_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d6313c, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage027

namespace game::stage029 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d6313c), resume(0x09d63168), resume(0x09d63194), resume(0x09d631c0), resume(0x09d631c8));
// All five calls have addresses and so five resume points. Consecutive creator calls are 0x2C
// bytes apart, 0x09d63134, 0x09d63160, 0x09d6318c and 0x09d631b8, whereas the reset follows the
// last creator after only 8, at 0x09d631c0.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D63420u);
  KIT_CALL(0x09d63134, eboot::area_create_fade_zone_model);
  // The three parts use records 0x10 bytes apart from 0x09D63970 on, with sixth values 0, 1 and 2.
  // A part put in the middle would need its own record and a sixth value not already used here.
  stage_area_arguments(0u, 0x09D63970u, 0x00000200u, 0u, 0u, 0u, 1u);
  KIT_CALL(0x09d63160, eboot::area_create_animated_part);
  stage_area_arguments(0x00000010u, 0x09D63980u, 0u, 0u, 0u, 1u, 1u);
  KIT_CALL(0x09d6318c, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63990u, 0u, 0x00000080u, 0u, 2u, 1u);
  KIT_CALL(0x09d631b8, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d631c0, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage029

namespace game::stage031 {

// 0x09d63118 stage031_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d6313c), resume(0x09d63144));
// The record number 0x09D633B0 also appears in stage006, where a different creator reads it. The
// number alone doesn't tell what layout a record has; the creator it goes to does.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D633B0u);
  KIT_CALL(0x09d63134, eboot::area_create_fade_zone_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d6313c, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage031

namespace game::stage032 {

// 0x09d63118 stage_setup
KIT_BODY(psp_func_09D63118) {
  // Six numbered calls and no resume list: five creators and then the reset as number 6. Adding a
  // creator means renumbering the reset to keep the count in order.
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63560u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  // This record is handed to the same creator four times in a row, so the four calls share one set
  // of data. A change to the record touches them all, and dropping one pair of lines leaves three
  // calls.
  stage_area_arguments(0x09D63580u);
  KIT_CALL_NOADDR(2, eboot::area_create_random_point_model);
  stage_area_arguments(0x09D63580u);
  KIT_CALL_NOADDR(3, eboot::area_create_random_point_model);
  stage_area_arguments(0x09D63580u);
  KIT_CALL_NOADDR(4, eboot::area_create_random_point_model);
  stage_area_arguments(0x09D63580u);
  KIT_CALL_NOADDR(5, eboot::area_create_random_point_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(6, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage032

namespace game::stage033 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63154), resume(0x09d6315c));
// The second creator, at 0x09d6314c, returns to 0x09d63154. The first has only a number, so it
// adds nothing to the resume list.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63700u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  // The record lies 0x20 bytes after the one given to the creator before (0x09D63700 + 0x20 =
  // 0x09D63720). This creator takes the record alone, without a leading number.
  stage_area_arguments(0x09D63720u);
  KIT_CALL(0x09d6314c, eboot::area_create_shuttle_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63154, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage033

namespace game::stage035 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d6313c), resume(0x09d63144));
// No other set-up here uses this creator. It takes one record, so the call lies at 0x09d63134 and
// returns to 0x09d6313c.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D634D0u);
  KIT_CALL(0x09d63134, eboot::area_create_cycling_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d6313c, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage035

namespace game::stage037 {

// 0x09d63118 stage_setup
KIT_BODY(psp_func_09D63118) {
  // One creator and the reset as in stage024, but both calls are numbered here, which is why no
  // resume list precedes the body.
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63460u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage037

namespace game::stage038 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63140), resume(0x09d63148));
// The arguments equal those of the first creator in stage033, down to the record number
// 0x09D63700. Each stage means its own module's data at that address, so the two records can
// differ.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63700u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63140, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage038

namespace game::stage040 {

// 0x09d63118 stage040_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63140), resume(0x09d63148));
// The leading number is 3 and not the 0 most linked-color calls pass. Stage026 opens with the same
// pair of arguments and then adds an animated part.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(3u, 0x09D634B0u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63140, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage040

namespace game::stage043 {

// 0x09d63118 stage_setup
KIT_BODY(psp_func_09D63118) {
  // One transform record, with numbered calls only. Stage027 makes the same two calls with
  // addresses and therefore has a resume list.
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D633D0u);
  KIT_CALL_NOADDR(1, eboot::area_create_transform_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage043

namespace game::stage044 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63168), resume(0x09d63170));
// Stops after the first animated part, where stage029 goes on to two more. The last creator call
// is thus at 0x09d63160, and the reset starts from the return point 0x09d63168.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D63458u);
  KIT_CALL_NOADDR(1, eboot::area_create_fade_zone_model);
  stage_area_arguments(0u, 0x09D63970u, 0x00000200u, 0u, 0u, 0u, 1u);
  KIT_CALL(0x09d63160, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63168, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage044

namespace game::stage045 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63140), resume(0x09d63148));
// Follows the single-creator form of stage007, with its own record at 0x09D63530.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63530u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63140, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage045

namespace game::stage047 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63168), resume(0x09d63170));
// Three creators, the last two of one kind. Only the third, at 0x09d63160, has an address and a
// resume point of its own.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63950u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  stage_area_arguments(0x09D63970u);
  KIT_CALL_NOADDR(2, eboot::area_create_fade_zone_model);
  // The two fade-zone records are 0x14 bytes apart (0x09D63984 - 0x09D63970), so they don't follow
  // the 0x10 step of the animated-part records. The second address is not a multiple of 16.
  stage_area_arguments(0x09D63984u);
  KIT_CALL(0x09d63160, eboot::area_create_fade_zone_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63168, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage047

namespace game::stage049 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63154), resume(0x09d6315c));
// Both creators take a number and then a record, and the records are 0x20 bytes apart. The call
// with an address is the second, at 0x09d6314c.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D635E0u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  stage_area_arguments(0u, 0x09D63600u);
  KIT_CALL(0x09d6314c, eboot::area_create_random_timer_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63154, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage049

namespace game::stage052 {

// 0x09d63118 stage_setup
KIT_BODY(psp_func_09D63118) {
  // Three creators and the reset, numbered 1 to 4 with no resume list.
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63530u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  stage_area_arguments(0u, 0x09D63A70u, 0u, 0x00000800u, 0u, 8u, 1u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  // The sixth value goes on from 8 to 9 and the record moves 0x10 bytes up, while the fourth value
  // drops from 0x800 to 0 along with the first value of 0x10.
  stage_area_arguments(0x00000010u, 0x09D63A80u, 0u, 0u, 0u, 9u, 1u);
  KIT_CALL_NOADDR(3, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(4, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage052

namespace game::stage053 {

// 0x09d63118 stage_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63140), resume(0x09d63148));
// The leading number is 3, as in stages 026 and 040, but the record is at 0x09D63440. The entries
// are those of any set-up with one linked-color call at 0x09d63138.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(3u, 0x09D63440u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63140, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage053

namespace game::stage054 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63140), resume(0x09d63148));
// Only the record address, 0x09D63470, separates this body from the other single linked-color
// set-ups that pass 0 first.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63470u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63140, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage054

namespace game::stage055 {

// 0x09d63118 psp_func_09D63118
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63140), resume(0x09d63148));
// The record address 0x09D634B8 is a multiple of 8 but not of 16, so a record for this creator
// can't be assumed to start on a 16-byte boundary.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D634B8u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63140, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage055

namespace game::stage057 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63180), resume(0x09d63188));
// Two animated parts and nothing else. The second is called at 0x09d63178, as in stage022, and so
// returns to 0x09d63180.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  // The seventh value is 0 in both rows of this stage, while the preceding stages pass 1. Copying
  // a row from one of them would bring the 1 along.
  stage_area_arguments(2u, 0x09D63970u, 0x00000400u, 0u, 0u, 7u, 0u);
  KIT_CALL_NOADDR(1, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63980u, 0u, 0x00000800u, 0u, 8u, 0u);
  KIT_CALL(0x09d63178, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63180, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage057

namespace game::stage059 {

// 0x09d63118 stage_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d6313c), resume(0x09d63144));
// One transform record at 0x09D63C90. Stages 027, 061 and 092 have the same calls at the same
// addresses and differ only in this number.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D63C90u);
  KIT_CALL(0x09d63134, eboot::area_create_transform_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d6313c, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage059

namespace game::stage061 {

// 0x09d63118 stage_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d6313c), resume(0x09d63144));
// As in stage059, the lone record fixes the call at 0x09d63134 and the resume points at 0x09d6313c
// and 0x09d63144.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D63450u);
  KIT_CALL(0x09d63134, eboot::area_create_transform_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d6313c, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage061

namespace game::stage062 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63168), resume(0x09d63170));
// A transform record first, then one animated part whose first value is 1. The part's call at
// 0x09d63160 gives the first resume point, 0x09d63168.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D634F0u);
  KIT_CALL_NOADDR(1, eboot::area_create_transform_model);
  stage_area_arguments(1u, 0x09D63A70u, 0x00000200u, 0u, 0u, 4u, 1u);
  KIT_CALL(0x09d63160, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63168, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage062

namespace game::stage063 {

// 0x09d63118 stage_setup
KIT_BODY(psp_func_09D63118) {
  // A transform record and one animated part, all by numbered calls. The part's third and fourth
  // values are both 0.
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D63640u);
  KIT_CALL_NOADDR(1, eboot::area_create_transform_model);
  stage_area_arguments(0u, 0x09D63BF0u, 0u, 0u, 0u, 5u, 1u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage063

namespace game::stage064 {

// 0x09d63118 stage_setup
KIT_BODY(psp_func_09D63118) {
  // Four creators of three kinds, followed by the reset as call 5. The calls don't follow the
  // order of the records in memory: the spawner's record at 0x09D63A40 comes last, though it lies
  // below both animated-part records.
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D639A0u);
  KIT_CALL_NOADDR(1, eboot::area_create_transform_model);
  stage_area_arguments(4u, 0x09D63F70u, 0u, 0x00000200u, 0u, 3u, 1u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  // The sixth value jumps from 3 to 0x0A (10) although the records are neighbours, 0x09D63F70 and
  // 0x09D63F80. It can't be worked out from the record's position and has to be given for each
  // part.
  stage_area_arguments(1u, 0x09D63F80u, 0x00000100u, 0u, 0u, 0x0000000Au, 1u);
  KIT_CALL_NOADDR(3, eboot::area_create_animated_part);
  stage_area_arguments(0x09D63A40u);
  KIT_CALL_NOADDR(4, eboot::area_create_task_object_spawner);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(5, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage064

namespace game::stage065 {

// 0x09d63118 stage065_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d631ec), resume(0x09d631f4));
// Five creators, four of them animated parts. The last, at 0x09d631e4, returns to 0x09d631ec, and
// the reset from there to 0x09d631f4.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D63470u);
  KIT_CALL_NOADDR(1, eboot::area_create_transform_model);
  // The four part records run from 0x09D63A00 in steps of 0x10 and the sixth value from 4 to 7.
  // The first value follows no such step: it is 4, 2, 0 and 1.
  stage_area_arguments(4u, 0x09D63A00u, 0u, 0x00000200u, 0u, 4u, 1u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  stage_area_arguments(2u, 0x09D63A10u, 0x00000010u, 0u, 0u, 5u, 1u);
  KIT_CALL_NOADDR(3, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63A20u, 0u, 0u, 0u, 6u, 1u);
  KIT_CALL_NOADDR(4, eboot::area_create_animated_part);
  stage_area_arguments(1u, 0x09D63A30u, 0x00000080u, 0u, 0u, 7u, 1u);
  KIT_CALL(0x09d631e4, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d631ec, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage065

namespace game::stage067 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d631ec), resume(0x09d631f4));
// A fade-zone record and four animated parts, with the same two resume points as stage065, as the
// last creator is again at 0x09d631e4.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D63500u);
  KIT_CALL_NOADDR(1, eboot::area_create_fade_zone_model);
  // The first two part rows agree in all but the record and the sixth value, 0 and then 1. The
  // sixth value goes on to 2 and 3 for the other two parts.
  stage_area_arguments(0u, 0x09D63A70u, 0x00000200u, 0u, 0u, 0u, 1u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63A80u, 0x00000200u, 0u, 0u, 1u, 1u);
  KIT_CALL_NOADDR(3, eboot::area_create_animated_part);
  stage_area_arguments(0x00000010u, 0x09D63A90u, 0u, 0u, 0u, 2u, 1u);
  KIT_CALL_NOADDR(4, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63AA0u, 0u, 0x00000080u, 0u, 3u, 1u);
  KIT_CALL(0x09d631e4, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d631ec, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage067

namespace game::stage068 {

// 0x09d63118 stage_setup
KIT_BODY(psp_func_09D63118) {
  // Five creators of four kinds, with the reset as call 6 and no resume list.
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D634F0u);
  KIT_CALL_NOADDR(1, eboot::area_create_transform_model);
  // The two transform records are 0x50 bytes apart (0x09D634F0 and 0x09D63540), and the fade-zone
  // record begins another 0x50 on, at 0x09D63590.
  stage_area_arguments(0x09D63540u);
  KIT_CALL_NOADDR(2, eboot::area_create_transform_model);
  stage_area_arguments(0x09D63590u);
  KIT_CALL_NOADDR(3, eboot::area_create_fade_zone_model);
  stage_area_arguments(0u, 0x09D635B0u, 0u, 0x00000200u, 0u, 7u, 1u);
  KIT_CALL_NOADDR(4, eboot::area_create_animated_part);
  stage_area_arguments(0x09D63600u);
  KIT_CALL_NOADDR(5, eboot::area_create_camera_scatter_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(6, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage068

namespace game::stage069 {

// 0x09d63118 stage_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d6313c), resume(0x09d63150), resume(0x09d63164), resume(0x09d63178), resume(0x09d63180));
// Each call has an address. The four creators take one record each and lie 0x14 bytes apart,
// 0x09d63134, 0x09d63148, 0x09d6315c and 0x09d63170, a closer spacing than the 0x2C of the
// seven-value calls in stage029.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D63380u);
  KIT_CALL(0x09d63134, eboot::area_create_transform_model);
  // The second transform record is 0x50 bytes after the first, the same distance as in stage068.
  stage_area_arguments(0x09D633D0u);
  KIT_CALL(0x09d63148, eboot::area_create_transform_model);
  stage_area_arguments(0x09D63420u);
  KIT_CALL(0x09d6315c, eboot::area_create_fade_zone_model);
  stage_area_arguments(0x09D63480u);
  KIT_CALL(0x09d63170, eboot::area_create_camera_scatter_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63178, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage069

namespace game::stage070 {

// 0x09d63118 stage070_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63154), resume(0x09d6315c));
// Two creators, the second with the address 0x09d6314c, so the a0 copy and the reset follow from
// 0x09d63154.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  // Here the record comes first and the number second, the reverse of the linked-color creator's
  // order.
  stage_area_arguments(0x09D633C0u, 1u);
  KIT_CALL_NOADDR(1, eboot::area_create_multi_part_model);
  stage_area_arguments(0x09D633E0u);
  KIT_CALL(0x09d6314c, eboot::area_create_fade_zone_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63154, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage070

namespace game::stage071 {

// 0x09d63118 stage_setup
KIT_BODY(psp_func_09D63118) {
  // The same sequence as in stage016, a fade-zone record and two animated parts, but with numbered
  // calls throughout, so the reset is call 4.
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D634B0u);
  KIT_CALL_NOADDR(1, eboot::area_create_fade_zone_model);
  stage_area_arguments(0u, 0x09D639F0u, 0x00000200u, 0u, 0u, 0u, 1u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  stage_area_arguments(0x00000010u, 0x09D63A00u, 0u, 0u, 0u, 1u, 1u);
  KIT_CALL_NOADDR(3, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(4, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage071

namespace game::stage072 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d6313c), resume(0x09d63168), resume(0x09d63194), resume(0x09d631c0), resume(0x09d631ec), resume(0x09d631f4));
// Six calls with addresses and six resume points, the longest list here. Each entry is the
// matching call address plus 8, from 0x09d6313c to 0x09d631f4.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D63490u);
  KIT_CALL(0x09d63134, eboot::area_create_fade_zone_model);
  // The first value 0x11 is 0x10 and 1 combined. As with a plain 0x10, the third and fourth values
  // are both 0.
  stage_area_arguments(0x00000011u, 0x09D639F0u, 0u, 0u, 0u, 0u, 1u);
  KIT_CALL(0x09d63160, eboot::area_create_animated_part);
  stage_area_arguments(1u, 0x09D63A00u, 0u, 0x00000080u, 0u, 1u, 1u);
  KIT_CALL(0x09d6318c, eboot::area_create_animated_part);
  // Uses the record of the previous part again, 0x09D63A00, and so does the next row. The three
  // parts differ only in their other values, so an edit to this record reaches all three, unlike
  // in stages with one record for each part.
  stage_area_arguments(0u, 0x09D63A00u, 0x00000200u, 0u, 0u, 2u, 1u);
  KIT_CALL(0x09d631b8, eboot::area_create_animated_part);
  stage_area_arguments(0x00000010u, 0x09D63A00u, 0u, 0u, 0u, 3u, 1u);
  KIT_CALL(0x09d631e4, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d631ec, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage072

namespace game::stage073 {

// 0x09d63118 stage_setup
KIT_BODY(psp_func_09D63118) {
  // Two creators with one record each, then the reset as call 3. Stage069 ends with the same two
  // creators in the same order.
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D633C8u);
  KIT_CALL_NOADDR(1, eboot::area_create_fade_zone_model);
  stage_area_arguments(0x09D63420u);
  KIT_CALL_NOADDR(2, eboot::area_create_camera_scatter_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage073

namespace game::stage079 {

// 0x09d63118 stage079_object_init
KIT_BODY(psp_func_09D63118) {
  // A fade-zone record and a spawner record 0x80 bytes after it, again with numbered calls only.
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D63540u);
  KIT_CALL_NOADDR(1, eboot::area_create_fade_zone_model);
  stage_area_arguments(0x09D635C0u);
  KIT_CALL_NOADDR(2, eboot::area_create_task_object_spawner);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage079

namespace game::stage081 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63168), resume(0x09d63170));
// The animated part is created before the fade zone, the reverse of stage011, although its record
// at 0x09D638F0 lies above the fade-zone record at 0x09D63380. Sorting the calls by record address
// would change the order of creation.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D638F0u, 0x00000100u, 0u, 0u, 6u, 1u);
  KIT_CALL_NOADDR(1, eboot::area_create_animated_part);
  stage_area_arguments(0x09D63380u);
  KIT_CALL(0x09d63160, eboot::area_create_fade_zone_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63168, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage081

namespace game::stage089 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63168), resume(0x09d63170));
// The six-value creator comes second, at 0x09d63160. The linked-color record is 0x20 bytes before
// its record.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63580u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  stage_area_arguments(2u, 0x09D635A0u, 0x00000010u, 1u, 0u, 0u);
  KIT_CALL(0x09d63160, eboot::area_create_sounding_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63168, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage089

namespace game::stage090 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63190), resume(0x09d63198));
// Four creators of four kinds, with argument lists of two, six, one and one values. Only the last,
// at 0x09d63188, has a resume point, 0x09d63190.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63460u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  stage_area_arguments(2u, 0x09D63480u, 0x00000010u, 6u, 0u, 0u);
  KIT_CALL_NOADDR(2, eboot::area_create_sounding_model);
  stage_area_arguments(0x09D63490u);
  KIT_CALL_NOADDR(3, eboot::area_create_random_point_model);
  stage_area_arguments(0x09D63510u);
  KIT_CALL(0x09d63188, eboot::area_create_tintable_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63190, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage090

namespace game::stage092 {

// 0x09d63118 stage092_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d6313c), resume(0x09d63144));
// The same two calls as in stage027, with the transform record at 0x09D634B0.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D634B0u);
  KIT_CALL(0x09d63134, eboot::area_create_transform_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d6313c, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage092

namespace game::stage094 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63168), resume(0x09d63170));
// A transform record and one animated part, called at the same addresses as in stage062. The part
// row differs in its first value, 0 and not 1, and in its sixth, 1 and not 4.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D634D0u);
  KIT_CALL_NOADDR(1, eboot::area_create_transform_model);
  stage_area_arguments(0u, 0x09D63A70u, 0x00000200u, 0u, 0u, 1u, 1u);
  KIT_CALL(0x09d63160, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63168, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage094

namespace game::stage100 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63168), resume(0x09d63170));
// The animated part comes before the fade zone, as in stage081. The call with an address is
// therefore the fade-zone one, at 0x09d63160.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D639F0u, 0x00000080u, 0u, 0u, 6u, 1u);
  KIT_CALL_NOADDR(1, eboot::area_create_animated_part);
  stage_area_arguments(0x09D634B0u);
  KIT_CALL(0x09d63160, eboot::area_create_fade_zone_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63168, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage100

namespace game::stage111 {

// 0x09d63118 stage111_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63154), resume(0x09d6315c));
// The second creator also takes a number and then a record, so the two argument lines look alike.
// Only the call below each line tells which creator reads which record, 0x09D634E8 or 0x09D63528.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D634E8u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  stage_area_arguments(0u, 0x09D63528u);
  KIT_CALL(0x09d6314c, eboot::area_create_player_follow_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63154, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage111

namespace game::stage112 {

// 0x09d63118 stage112_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63140), resume(0x09d63148));
// One linked-color record and the reset, with resume points 0x09d63140 and 0x09d63148 as in
// stage007.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D634F0u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63140, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage112

namespace game::stage115 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63140), resume(0x09d63148));
// The record at 0x09D63610 is all that sets this body apart from the one in stage112.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63610u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63140, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage115

namespace game::stage117 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d631ac), resume(0x09d631b4));
// Three animated parts and the reset. Only the third creator has an address, 0x09d631a4, so the
// list starts at 0x09d631ac.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63A70u, 0u, 0u, 0u, 3u, 1u);
  KIT_CALL_NOADDR(1, eboot::area_create_animated_part);
  // The sixth value skips from 3 to 5 while the record moves on by the usual 0x10 bytes. The gap
  // means that a part's record can't be used to compute this value.
  stage_area_arguments(0u, 0x09D63A80u, 0x00000200u, 0u, 0u, 5u, 1u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63A90u, 0x00000200u, 0u, 0u, 6u, 1u);
  KIT_CALL(0x09d631a4, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d631ac, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage117

namespace game::stage118 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d631d8), resume(0x09d631e0));
// The four argument rows are the same as in stage023, but only the last creator has an address
// here. The list therefore holds two resume points, 0x09d631d8 and 0x09d631e0, and not five.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63AF0u, 0x00000100u, 0u, 0u, 4u, 1u);
  KIT_CALL_NOADDR(1, eboot::area_create_animated_part);
  stage_area_arguments(1u, 0x09D63B00u, 0u, 0x00000080u, 0u, 5u, 1u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63B10u, 0u, 0u, 0u, 6u, 1u);
  KIT_CALL_NOADDR(3, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63B20u, 0x00000200u, 0u, 0u, 7u, 1u);
  KIT_CALL(0x09d631d0, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d631d8, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage118

namespace game::stage121 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d631d8), resume(0x09d631e0));
// Four animated parts on records from 0x09D63B70 to 0x09D63BA0, with sixth values 1 to 4. The
// amounts are all in the third place, 0x200, 0, 0x40 and 0x100.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(2u, 0x09D63B70u, 0x00000200u, 0u, 0u, 1u, 1u);
  KIT_CALL_NOADDR(1, eboot::area_create_animated_part);
  stage_area_arguments(0x00000010u, 0x09D63B80u, 0u, 0u, 0u, 2u, 1u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63B90u, 0x00000040u, 0u, 0u, 3u, 1u);
  KIT_CALL_NOADDR(3, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63BA0u, 0x00000100u, 0u, 0u, 4u, 1u);
  KIT_CALL(0x09d631d0, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d631d8, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage121

namespace game::stage122 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d631d8), resume(0x09d631e0));
// Four animated parts again, with the same two resume points as stage121. The sixth value starts
// at 3 and ends at 6.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D639F0u, 0x00000100u, 0u, 0u, 3u, 1u);
  KIT_CALL_NOADDR(1, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63A00u, 0x00000100u, 0u, 0u, 4u, 1u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  // The only row of this stage with a first value of 0x10, and the only one with an amount of 0.
  stage_area_arguments(0x00000010u, 0x09D63A10u, 0u, 0u, 0u, 5u, 1u);
  KIT_CALL_NOADDR(3, eboot::area_create_animated_part);
  stage_area_arguments(1u, 0x09D63A20u, 0x00000040u, 0u, 0u, 6u, 1u);
  KIT_CALL(0x09d631d0, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d631d8, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage122

namespace game::stage124 {

// 0x09d63118 stage124_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63194), resume(0x09d6319c));
// One timed-fade record and two animated parts. The three records follow each other at 0x10 bytes,
// from 0x09D639F0 to 0x09D63A10, though two creators read them.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D639F0u);
  KIT_CALL_NOADDR(1, eboot::area_create_timed_fade_model);
  // The two part rows carry the same amount, 0x400, but in different places: fourth here and third
  // in the next row. The seventh value is 0 in both, as in stage057.
  stage_area_arguments(0u, 0x09D63A00u, 0u, 0x00000400u, 0u, 7u, 0u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63A10u, 0x00000400u, 0u, 0u, 8u, 0u);
  KIT_CALL(0x09d6318c, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63194, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage124

namespace game::stage128 {

// 0x09d63118 stage_setup
KIT_BODY(psp_func_09D63118) {
  // Two animated parts and the reset, as numbered calls 1 to 3.
  STAGE_SETUP_OPEN(psp_func_09D63118);
  // The sixth values are written in full-width hex, 0x0A and then 0x0B, that is 10 and 11, so they
  // rise by one as in most stages. The seventh value is 0 in both rows.
  stage_area_arguments(2u, 0x09D63A00u, 0x00000400u, 0u, 0u, 0x0000000Au, 0u);
  KIT_CALL_NOADDR(1, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63A10u, 0x00000400u, 0u, 0u, 0x0000000Bu, 0u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage128

namespace game::stage129 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63180), resume(0x09d63188));
// Matches stage057 call for call and value for value, except that both records lie 0x100 bytes
// higher: 0x09D63970 becomes 0x09D63A70 and 0x09D63980 becomes 0x09D63A80.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(2u, 0x09D63A70u, 0x00000400u, 0u, 0u, 7u, 0u);
  KIT_CALL_NOADDR(1, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63A80u, 0u, 0x00000800u, 0u, 8u, 0u);
  KIT_CALL(0x09d63178, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63180, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage129
