// The set-up methods of stage modules 134 to 266 that only hand overlay records to the area
// manager's creators, in order, and then reset the object's view (a 16-byte frame, the object
// in s0). A set-up other stages have at the same address is written once, in its host.
#include "game/kit/prelude.h"

#include "game/stages/common/stage_methods.h"
#include "kit_gen/stage183.h"

namespace game::stage139 {

// 0x09d63118 stage_setup
KIT_BODY(psp_func_09D63118) {
  // The eight creator calls run in a straight line with no test between them, so a creator's
  // result is not looked at here and the next call goes ahead regardless. Their order is the order
  // of creation and does not follow the record addresses: the five animated parts at 0x09D63CF0
  // and up are made before the models at 0x09D63740 and 0x09D63770.
  STAGE_SETUP_OPEN(psp_func_09D63118);
  // Arguments are loaded directly before each creator because a callee may overwrite the argument
  // registers under the MIPS calling convention. Nothing set for one call can be counted on for
  // the next, which is why even repeated zeros are written out again.
  stage_area_arguments(0u, 0x09D63720u);
  // KIT_CALL_NOADDR takes the call's position in the body, counted from 1, where KIT_CALL takes a
  // code address. A creator inserted here keeps that count only if the later calls are renumbered.
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  // Seven values still travel in registers, since the PSP calling convention passes up to eight
  // integer arguments that way. The animated-part records of this stage lie 16 bytes apart, so the
  // fifth is at 0x09D63CF0 + 4 * 0x10 = 0x09D63D30.
  stage_area_arguments(1u, 0x09D63CF0u, 0x00000200u, 0u, 0u, 6u, 1u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  // The sixth value differs in each animated-part call of this body (6, 7, 0x13, 5, 8) and does
  // not rise with the record address, so it cannot be worked out from the record's place in the
  // row.
  stage_area_arguments(0x00000011u, 0x09D63D00u, 0u, 0u, 0u, 7u, 1u);
  KIT_CALL_NOADDR(3, eboot::area_create_animated_part);
  stage_area_arguments(3u, 0x09D63D10u, 0x00000040u, 0u, 0u, 0x00000013u, 1u);
  KIT_CALL_NOADDR(4, eboot::area_create_animated_part);
  stage_area_arguments(9u, 0x09D63D20u, 0u, 0u, 0u, 5u, 1u);
  KIT_CALL_NOADDR(5, eboot::area_create_animated_part);
  stage_area_arguments(1u, 0x09D63D30u, 0x00000100u, 0u, 0u, 8u, 1u);
  KIT_CALL_NOADDR(6, eboot::area_create_animated_part);
  // This creator gets the record address alone. Argument lists belong to their creator: the
  // address is the first value here but the second in the linked-colour and animated-part calls,
  // so a list cannot be carried over from one kind to another.
  stage_area_arguments(0x09D63740u);
  KIT_CALL_NOADDR(7, eboot::area_create_texture_cycle_part);
  stage_area_arguments(0x09D63770u);
  KIT_CALL_NOADDR(8, eboot::area_create_multi_placed_model);
  // The object has to be copied into a0 again, because the creators are free to change a0, while
  // s0 is callee-saved and survives them. Without this line the reset would receive whatever the
  // last creator left in a0.
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(9, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage139

namespace game::stage140 {

// 0x09d63118 stage140_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63140), resume(0x09d63148));
// Each resume address is a call address from the body plus 8, as a MIPS call returns past its
// delay slot: 0x09d63138 gives 0x09d63140, and 0x09d63140 gives 0x09d63148. The entries and the
// KIT_CALL addresses must therefore change together.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D634E8u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  // This call sits exactly where the creator returns, so 0x09d63140 is both a resume entry and a
  // call address. The copy of s0 into a0 takes no place before it and falls in its delay slot.
  KIT_CALL(0x09d63140, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage140

namespace game::stage141 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63140), resume(0x09d63154), resume(0x09d63168), resume(0x09d63170));
// All three creators and the reset carry addresses, which gives four resume entries. The method
// has the same name and address in every stage here, and only the namespace keeps the bodies
// apart. Record addresses are just as local: 0x09D634A0 goes to the transform creator in stage168,
// the cycling creator in stage188 and the linked-colour creator in stage223.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63910u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  stage_area_arguments(0x09D63930u);
  KIT_CALL(0x09d6314c, eboot::area_create_fade_zone_model);
  // The two fade-zone records are 0x14 bytes apart: 0x09D63930 + 0x14 = 0x09D63944. This is a
  // tighter step than the 16-byte multiples seen between other records, so the second address is
  // not a slip.
  stage_area_arguments(0x09D63944u);
  KIT_CALL(0x09d63160, eboot::area_create_fade_zone_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63168, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage141

namespace game::stage142 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d631ec), resume(0x09d631f4));
// Only the last two of the seven calls carry addresses, so there are two resume entries:
// 0x09d631e4 + 8 and 0x09d631ec + 8. Turning one of the numbered calls into KIT_CALL would also
// need its own entry in the list.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D638C8u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  stage_area_arguments(0x09D638F0u);
  KIT_CALL_NOADDR(2, eboot::area_create_random_point_model);
  stage_area_arguments(0x09D63960u);
  KIT_CALL_NOADDR(3, eboot::area_create_tintable_model);
  stage_area_arguments(0u, 0x09D63EF0u, 0u, 0u, 0u, 5u, 1u);
  KIT_CALL_NOADDR(4, eboot::area_create_animated_part);
  // The values are positional and all unsigned, so a number moved by one place still compiles but
  // reaches another parameter. Here 0x800 belongs in the fourth place, while the non-zero values
  // in stage139 stand in the third.
  stage_area_arguments(0u, 0x09D63F00u, 0u, 0x00000800u, 0u, 6u, 1u);
  KIT_CALL_NOADDR(5, eboot::area_create_animated_part);
  stage_area_arguments(0x00000010u, 0x09D63F10u, 0u, 0u, 0u, 7u, 1u);
  KIT_CALL(0x09d631e4, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d631ec, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage142

namespace game::stage143 {

// 0x09d63118 stage143_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63154), resume(0x09d6315c));
// The last creator call is at 0x09d6314c, which is 0x14 bytes or five instructions past
// 0x09d63138, the place of a first two-value call such as the one in stage140. One more one-value
// creator costs that much code.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63600u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  stage_area_arguments(0x09D63660u);
  KIT_CALL(0x09d6314c, eboot::area_create_tintable_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63154, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage143

namespace game::stage146 {

// 0x09d63118 stage_setup
KIT_BODY(psp_func_09D63118) {
  // No call here carries an address, and the body accordingly has no resume entries.
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63520u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  // These three animated-part calls match those of stage142 except for the record addresses and
  // the sixth value, which is one lower each time: 4, 5, 6 against 5, 6, 7. The two stages must
  // keep their own numbers.
  stage_area_arguments(0u, 0x09D63A70u, 0u, 0u, 0u, 4u, 1u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63A80u, 0u, 0x00000800u, 0u, 5u, 1u);
  KIT_CALL_NOADDR(3, eboot::area_create_animated_part);
  stage_area_arguments(0x00000010u, 0x09D63A90u, 0u, 0u, 0u, 6u, 1u);
  KIT_CALL_NOADDR(4, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(5, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage146

namespace game::stage149 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63154), resume(0x09d6315c));
// The calls and code addresses are the same as in stage143. Only the record addresses differ, and
// as they are written into the code as constants, the two stages cannot share one body.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D634A8u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  stage_area_arguments(0x09D63510u);
  KIT_CALL(0x09d6314c, eboot::area_create_tintable_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63154, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage149

namespace game::stage150 {

// 0x09d63118 stage_setup (stage056 registers it too)
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63140), resume(0x09d63154), resume(0x09d6315c));
// Since stage056 uses this body as well, an edit here changes both stages, and both record
// addresses have to hold suitable data in either module.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  // The first value is 2 here, while stage213 makes the same pair of calls with 3 and with its own
  // records.
  stage_area_arguments(2u, 0x09D63428u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  stage_area_arguments(0x09D63490u);
  KIT_CALL(0x09d6314c, eboot::area_create_effect_spawner);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63154, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage150

namespace game::stage151 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63194), resume(0x09d6319c));
// The fade-zone model comes first and there is no linked-colour model. Its single value puts the
// first call four bytes earlier than a two-value creator would.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D63500u);
  KIT_CALL_NOADDR(1, eboot::area_create_fade_zone_model);
  // The sixth value counts from 0 in this stage, with 1 for the next part, so zero is an ordinary
  // value in that place; stage218, stage220, stage256 and stage266 pass it too.
  stage_area_arguments(0u, 0x09D63A70u, 0x00000200u, 0u, 0u, 0u, 1u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  stage_area_arguments(0x00000010u, 0x09D63A80u, 0u, 0u, 0u, 1u, 1u);
  KIT_CALL(0x09d6318c, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63194, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage151

namespace game::stage158 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63168), resume(0x09d63170));
// A seven-value call needs six more instructions of set-up than a one-value call. That puts this
// creator call at 0x09d63134 + 0x2c = 0x09d63160, where the usual step of 0x14 would have given
// 0x09d63148.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D634B8u);
  KIT_CALL_NOADDR(1, eboot::area_create_fade_zone_model);
  stage_area_arguments(0x00000010u, 0x09D639F0u, 0u, 0u, 0u, 6u, 1u);
  KIT_CALL(0x09d63160, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63168, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage158

namespace game::stage159 {

// 0x09d63118 stage_setup
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D63468u);
  KIT_CALL_NOADDR(1, eboot::area_create_fade_zone_model);
  // The address is the only tie between a creator and its data. Nothing at this call checks that
  // the record is of the kind the creator reads, so swapping the two addresses in this body would
  // still compile.
  stage_area_arguments(0x09D634C0u);
  KIT_CALL_NOADDR(2, eboot::area_create_camera_scatter_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage159

namespace game::stage160 {

// 0x09d63118 stage_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d6313c), resume(0x09d63144));
// With one value to load instead of two, the creator call is at 0x09d63134, four bytes before the
// one in stage140. Both resume entries move back by the same four bytes, to 0x09d6313c and
// 0x09d63144.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D63618u);
  KIT_CALL(0x09d63134, eboot::area_create_fade_zone_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d6313c, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage160

namespace game::stage162 {

// 0x09d63118 stage_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d6313c), resume(0x09d63144));
// A body with a single creator still needs the copy from s0 before the reset, because even one
// call may leave a0 changed.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D63BA0u);
  KIT_CALL(0x09d63134, eboot::area_create_task_object_spawner);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d6313c, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage162

namespace game::stage163 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d6313c), resume(0x09d63144));
// This differs from stage162 in the record address alone, 0x09D63450 against 0x09D63BA0; the call
// addresses and resume entries are equal.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D63450u);
  KIT_CALL(0x09d63134, eboot::area_create_task_object_spawner);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d6313c, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage163

namespace game::stage167 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63194), resume(0x09d6319c));
// The spawner is created last although its record, 0x09D63A30, lies below both animated-part
// records. Sorting the calls by address would change the order of creation.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  // The two parts fill different places: 0x200 is the fourth value of this call, and 0x100 is the
  // third value of the next. Lining them up in one column would change what the creator receives.
  stage_area_arguments(4u, 0x09D63F70u, 0u, 0x00000200u, 0u, 3u, 1u);
  KIT_CALL_NOADDR(1, eboot::area_create_animated_part);
  stage_area_arguments(1u, 0x09D63F80u, 0x00000100u, 0u, 0u, 0x0000000Au, 1u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  stage_area_arguments(0x09D63A30u);
  KIT_CALL(0x09d6318c, eboot::area_create_task_object_spawner);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63194, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage167

namespace game::stage168 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d631c0), resume(0x09d631c8));
// Four creators come before the reset. Each animated part after the first adds 0x2c bytes of code,
// so the last one is called at 0x09d63160 + 2 * 0x2c = 0x09d631b8.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D634A0u);
  KIT_CALL_NOADDR(1, eboot::area_create_transform_model);
  // For these three parts the record address rises by 0x10 and the sixth value by 1 from call to
  // call (3, 4, 5), while the first value goes 0, 1, 0 and follows neither.
  stage_area_arguments(0u, 0x09D63A00u, 0x00000100u, 0u, 0u, 3u, 1u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  stage_area_arguments(1u, 0x09D63A10u, 0x00000100u, 0u, 0u, 4u, 1u);
  KIT_CALL_NOADDR(3, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63A20u, 0u, 0u, 0u, 5u, 1u);
  KIT_CALL(0x09d631b8, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d631c0, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage168

namespace game::stage169 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d6313c), resume(0x09d63144));
// Here the transform model stands alone, whereas stage168 creates one and then adds three animated
// parts.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D634C0u);
  KIT_CALL(0x09d63134, eboot::area_create_transform_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d6313c, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage169

namespace game::stage176 {

// 0x09d63118 stage_setup
KIT_BODY(psp_func_09D63118) {
  // The mark-spawner records are 0x30 bytes apart, and the second ends its step at 0x09D63A10 +
  // 0x30 = 0x09D63A40, where the sound-trigger records begin with a step of 0x20. The animated
  // part is created between the two groups although its record is far above both.
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D639E0u);
  KIT_CALL_NOADDR(1, eboot::area_create_mark_spawner);
  stage_area_arguments(0x09D63A10u);
  KIT_CALL_NOADDR(2, eboot::area_create_mark_spawner);
  stage_area_arguments(0u, 0x09D63F80u, 0u, 0u, 0u, 6u, 1u);
  KIT_CALL_NOADDR(3, eboot::area_create_animated_part);
  stage_area_arguments(0x09D63A40u);
  KIT_CALL_NOADDR(4, eboot::area_create_player_sound_trigger);
  stage_area_arguments(0x09D63A60u);
  KIT_CALL_NOADDR(5, eboot::area_create_player_sound_trigger);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(6, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage176

namespace game::stage178 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63178), resume(0x09d63180));
// The four trigger records are 0x20 bytes apart, from 0x09D63510 to 0x09D63510 + 3 * 0x20 =
// 0x09D63570. Each trigger needs its own call, as the creator is given one record address and no
// count.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D63510u);
  KIT_CALL_NOADDR(1, eboot::area_create_player_sound_trigger);
  stage_area_arguments(0x09D63530u);
  KIT_CALL_NOADDR(2, eboot::area_create_player_sound_trigger);
  stage_area_arguments(0x09D63550u);
  KIT_CALL_NOADDR(3, eboot::area_create_player_sound_trigger);
  stage_area_arguments(0x09D63570u);
  KIT_CALL(0x09d63170, eboot::area_create_player_sound_trigger);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63178, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage178

namespace game::stage179 {

// 0x09d63118 stage_setup
KIT_BODY(psp_func_09D63118) {
  // Five secondary models come from records 0x20 bytes apart, the last at 0x09D635D0 + 4 * 0x20 =
  // 0x09D63650. A sixth would need another call here as well as another record.
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D635D0u);
  KIT_CALL_NOADDR(1, eboot::area_create_secondary_model);
  stage_area_arguments(0x09D635F0u);
  KIT_CALL_NOADDR(2, eboot::area_create_secondary_model);
  stage_area_arguments(0x09D63610u);
  KIT_CALL_NOADDR(3, eboot::area_create_secondary_model);
  stage_area_arguments(0x09D63630u);
  KIT_CALL_NOADDR(4, eboot::area_create_secondary_model);
  stage_area_arguments(0x09D63650u);
  KIT_CALL_NOADDR(5, eboot::area_create_secondary_model);
  // The last value is 0 for both parts of this stage, where stage139 passes 1 for all of its
  // parts, so a call copied from there needs that value checked. The third values are 1024 and, in
  // the next call, 800 in decimal.
  stage_area_arguments(0u, 0x09D63C00u, 0x00000400u, 0u, 0u, 0x00000012u, 0u);
  KIT_CALL_NOADDR(6, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D63C10u, 0x00000320u, 0u, 0u, 0x00000013u, 0u);
  KIT_CALL_NOADDR(7, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(8, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage179

namespace game::stage185 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63140), resume(0x09d63148));
// The sequence and code addresses are those of stage140; the record address is what makes this a
// body of its own.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D635A0u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63140, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage185

namespace game::stage186 {

// 0x09d63118 stage186_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63154), resume(0x09d6315c));
// The shuttle part's record starts 0x20 bytes after the linked-colour one, at 0x09D636E0 + 0x20 =
// 0x09D63700. Both addresses are constants, so moving the data means editing both calls.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D636E0u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  stage_area_arguments(0x09D63700u);
  KIT_CALL(0x09d6314c, eboot::area_create_shuttle_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63154, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage186

namespace game::stage187 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63168), resume(0x09d63170));
// The animated part is created before the cycling model, and their records are in that order too:
// 0x09D63600 + 0x10 = 0x09D63610.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63600u, 0u, 0x00000100u, 0u, 7u, 1u);
  KIT_CALL_NOADDR(1, eboot::area_create_animated_part);
  stage_area_arguments(0x09D63610u);
  KIT_CALL(0x09d63160, eboot::area_create_cycling_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63168, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage187

namespace game::stage188 {

// 0x09d63118 stage_setup
KIT_BODY(psp_func_09D63118) {
  // Both calls are numbered instead of addressed, so this body has no resume entries, unlike the
  // one-creator bodies of stage160 and stage169.
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D634A0u);
  KIT_CALL_NOADDR(1, eboot::area_create_cycling_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage188

namespace game::stage190 {

// 0x09d63118 stage190_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63140), resume(0x09d63148));
// Apart from the record address this equals stage185, so a change meant for this common shape has
// to be repeated in each stage that spells it out.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D634C0u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63140, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage190

namespace game::stage191 {

// 0x09d63118 stage191_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63140), resume(0x09d63148));
// The leading 0 is a value of its own that goes before the record address. Dropping it would shift
// the address into the first place.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D636F0u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63140, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage191

namespace game::stage192 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63140), resume(0x09d63148));
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  // The record address 0x09D635D8 is a multiple of 8 but not of 16, so linked-colour records
  // cannot be assumed to share the 16-byte alignment of the animated-part records.
  stage_area_arguments(0u, 0x09D635D8u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63140, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage192

namespace game::stage202 {

// 0x09d63118 stage_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63140), resume(0x09d63148));
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  // The player-follow creator takes its values in the same order as the linked-colour one, number
  // first and address second, so the code and resume addresses match those of the one-creator
  // linked-colour stages.
  stage_area_arguments(0u, 0x09D634A8u);
  KIT_CALL(0x09d63138, eboot::area_create_player_follow_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63140, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage202

namespace game::stage204 {

// 0x09d63118 stage204_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d631ac), resume(0x09d631b4));
// Three kinds of creator are mixed, each with its own argument list: address only, number and
// address, then the seven values of an animated part.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D63580u);
  KIT_CALL_NOADDR(1, eboot::area_create_transform_model);
  stage_area_arguments(0u, 0x09D63710u);
  KIT_CALL_NOADDR(2, eboot::area_create_linked_color_model);
  // Both animated parts are built from the same record, 0x09D63730, and differ only in the other
  // values. An edit to that record reaches both parts, and the repeated address is not a copy that
  // ought to step by 0x10.
  stage_area_arguments(4u, 0x09D63730u, 0u, 0x00000040u, 0u, 2u, 1u);
  KIT_CALL_NOADDR(3, eboot::area_create_animated_part);
  // The third value is 300 in decimal and the fourth is zero, the reverse of the call before,
  // which leaves the third at zero and gives 0x40 as the fourth.
  stage_area_arguments(0u, 0x09D63730u, 0x0000012Cu, 0u, 0u, 3u, 1u);
  KIT_CALL(0x09d631a4, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d631ac, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage204

namespace game::stage206 {

// 0x09d63118 stage206_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63180), resume(0x09d63188));
// The animated part is created between the two models even though its record, 0x09D639F0, lies
// above both of theirs. Only the scroll model's call and the reset have resume entries.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(3u, 0x09D63430u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  stage_area_arguments(0u, 0x09D639F0u, 0u, 0x00000040u, 0u, 6u, 0u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  stage_area_arguments(0x09D63490u);
  KIT_CALL(0x09d63178, eboot::area_create_texture_scroll_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63180, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage206

namespace game::stage207 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63140), resume(0x09d63148));
// The record address 0x09D63418 is the one constant that sets this body apart from those of
// stage185 and stage190.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63418u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63140, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage207

namespace game::stage208 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63180), resume(0x09d63188));
// The calls are the same as in stage206, with other records and one other difference: the animated
// part gets 4 as its first value instead of 0. Copying between the two stages must keep that
// number.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(3u, 0x09D63508u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  stage_area_arguments(4u, 0x09D63AF0u, 0u, 0x00000040u, 0u, 6u, 0u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  stage_area_arguments(0x09D63570u);
  KIT_CALL(0x09d63178, eboot::area_create_texture_scroll_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63180, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage208

namespace game::stage211 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63140), resume(0x09d63148));
// This is stage202's sequence with another record, so the two have equal call addresses and resume
// entries.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63440u);
  KIT_CALL(0x09d63138, eboot::area_create_player_follow_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63140, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage211

namespace game::stage212 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63190), resume(0x09d63198));
// The four fade-zone records step by 0x14 from 0x09D63D20 to 0x09D63D20 + 3 * 0x14 = 0x09D63D5C.
// The numbered calls have no resume entries; the last creator and the reset do.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63D00u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  stage_area_arguments(0x09D63D20u);
  KIT_CALL_NOADDR(2, eboot::area_create_fade_zone_model);
  stage_area_arguments(0x09D63D34u);
  KIT_CALL_NOADDR(3, eboot::area_create_fade_zone_model);
  stage_area_arguments(0x09D63D48u);
  KIT_CALL_NOADDR(4, eboot::area_create_fade_zone_model);
  stage_area_arguments(0x09D63D5Cu);
  KIT_CALL(0x09d63188, eboot::area_create_fade_zone_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63190, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage212

namespace game::stage213 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63154), resume(0x09d6315c));
// The pair of creators is the same as in stage150, but only the second has an address here, so the
// list has two resume entries against three there.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(3u, 0x09D63408u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  stage_area_arguments(0x09D63460u);
  KIT_CALL(0x09d6314c, eboot::area_create_effect_spawner);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63154, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage213

namespace game::stage217 {

// 0x09d63118 stage217_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63168), resume(0x09d63170));
// The records lie in creation order with uneven gaps: 0x09D63488 + 0x28 = 0x09D634B0, then + 0x80
// = 0x09D63530. A fixed step cannot be used to find them.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63488u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  stage_area_arguments(0x09D634B0u);
  KIT_CALL_NOADDR(2, eboot::area_create_random_point_model);
  stage_area_arguments(0x09D63530u);
  KIT_CALL(0x09d63160, eboot::area_create_tintable_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63168, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage217

namespace game::stage218 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63194), resume(0x09d6319c));
// The first three creators are those of stage217. The animated part added after them moves the
// last creator call from 0x09d63160 to 0x09d6318c, which is 0x2c bytes, and the reset and both
// resume entries move with it.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D635C8u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  stage_area_arguments(0x09D635F0u);
  KIT_CALL_NOADDR(2, eboot::area_create_random_point_model);
  stage_area_arguments(0x09D63670u);
  KIT_CALL_NOADDR(3, eboot::area_create_tintable_model);
  stage_area_arguments(0u, 0x09D636A0u, 0u, 0x00000100u, 0u, 0u, 1u);
  KIT_CALL(0x09d6318c, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63194, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage218

namespace game::stage220 {

// 0x09d63118 stage220_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63154), resume(0x09d6315c));
// One animated part alone puts the call at 0x09d6314c, where other stages have their second
// creator. The equal address comes from the longer argument list, 0x18 bytes or six instructions
// past 0x09d63134.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63510u, 0u, 0x00000100u, 0u, 0u, 1u);
  KIT_CALL(0x09d6314c, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63154, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage220

namespace game::stage221 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63154), resume(0x09d6315c));
// The resume entries equal those of stage143, as they depend on the length of the code before each
// call and not on which creator is called.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63430u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  stage_area_arguments(0x09D63450u);
  KIT_CALL(0x09d6314c, eboot::area_create_random_point_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63154, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage221

namespace game::stage222 {

// 0x09d63118 stage_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63140), resume(0x09d63154), resume(0x09d63168), resume(0x09d6317c), resume(0x09d63190), resume(0x09d63198));
// This runs the same creators as stage212, with every record 0x140 lower. Here each call has an
// address, so six resume entries are listed, and an added or removed call would shift those after
// it.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63BC0u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  stage_area_arguments(0x09D63BE0u);
  KIT_CALL(0x09d6314c, eboot::area_create_fade_zone_model);
  stage_area_arguments(0x09D63BF4u);
  KIT_CALL(0x09d63160, eboot::area_create_fade_zone_model);
  stage_area_arguments(0x09D63C08u);
  KIT_CALL(0x09d63174, eboot::area_create_fade_zone_model);
  stage_area_arguments(0x09D63C1Cu);
  KIT_CALL(0x09d63188, eboot::area_create_fade_zone_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63190, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage222

namespace game::stage223 {

// 0x09d63118 stage223_object_init
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D634A0u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  // All three middle values are non-zero here, 60, 720 and 128 in decimal, while the other
  // animated-part calls fill at most one of those places. The first value, 0x200, is also larger
  // than in those calls.
  stage_area_arguments(0x00000200u, 0x09D634C0u, 0x0000003Cu, 0x000002D0u, 0x00000080u, 1u, 1u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  stage_area_arguments(0u, 0x09D634D0u, 0u, 0x00000100u, 0u, 2u, 1u);
  KIT_CALL_NOADDR(3, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(4, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage223

namespace game::stage224 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63140), resume(0x09d63148));
// A single creator and the reset give the two resume entries, 0x09d63138 + 8 and 0x09d63140 + 8.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D633E0u);
  KIT_CALL(0x09d63138, eboot::area_create_linked_color_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63140, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage224

namespace game::stage225 {

// 0x09d63118 stage225_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63154), resume(0x09d6315c));
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  // The address comes first and the number second, the reverse of the linked-colour calls. Putting
  // the two in the more common order would hand the creator 1 as its record address.
  stage_area_arguments(0x09D63350u, 1u);
  KIT_CALL_NOADDR(1, eboot::area_create_multi_part_model);
  // The view-follow creator uses the same address-first order, with 0 as its number. The zero is
  // written out because the register may hold anything after the call before.
  stage_area_arguments(0x09D63370u, 0u);
  KIT_CALL(0x09d6314c, eboot::area_create_view_follow_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63154, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage225

namespace game::stage232 {

// 0x09d63118 stage232_object_init
KIT_BODY(psp_func_09D63118) {
  // The two creators take one address each. Their records are 0x60 bytes apart, and both calls and
  // the reset are numbered, so there are no entries to keep in step.
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D63350u);
  KIT_CALL_NOADDR(1, eboot::area_create_fade_zone_model);
  stage_area_arguments(0x09D633B0u);
  KIT_CALL_NOADDR(2, eboot::area_create_texture_scroll_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage232

namespace game::stage237 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63168), resume(0x09d63170));
// The fade-zone model is created before the animated part, the same shape as stage158 and with the
// same call addresses. The values differ: 0x100 stands in the third place, the sixth is 3 and the
// last is 0.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D63560u);
  KIT_CALL_NOADDR(1, eboot::area_create_fade_zone_model);
  stage_area_arguments(0u, 0x09D63AF0u, 0x00000100u, 0u, 0u, 3u, 0u);
  KIT_CALL(0x09d63160, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63168, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage237

namespace game::stage242 {

// 0x09d63118 stage_setup
KIT_ENTRIES(psp_func_09D63118, resume(0x09d6316c), resume(0x09d63174));
// A two-value creator before the animated part puts its call at 0x09d63164, four bytes after the
// matching call in stage237, which follows a one-value creator. The resume entries differ by the
// same four bytes.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0u, 0x09D63510u);
  KIT_CALL_NOADDR(1, eboot::area_create_linked_color_model);
  stage_area_arguments(2u, 0x09D63A80u, 0x00000020u, 0u, 0u, 6u, 0u);
  KIT_CALL(0x09d63164, eboot::area_create_animated_part);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d6316c, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage242

namespace game::stage256 {

// 0x09d63118 stage_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d6313c), resume(0x09d63168), resume(0x09d6317c), resume(0x09d63190), resume(0x09d63198));
// Each of the five calls has an address and a resume entry. The gaps show the argument lists: 0x2c
// bytes up to the seven-value call at 0x09d63160, then 0x14 up to each one-value call after it.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D63530u);
  KIT_CALL(0x09d63134, eboot::area_create_jitter_model);
  stage_area_arguments(1u, 0x09D63AF0u, 0u, 0x00000100u, 0u, 0u, 1u);
  KIT_CALL(0x09d63160, eboot::area_create_animated_part);
  stage_area_arguments(0x09D63550u);
  KIT_CALL(0x09d63174, eboot::area_create_scatter_model);
  // The second scatter record is 0x30 bytes after the first: 0x09D63550 + 0x30 = 0x09D63580. The
  // animated part's record, 0x09D63AF0, lies outside this run although it is created before both.
  stage_area_arguments(0x09D63580u);
  KIT_CALL(0x09d63188, eboot::area_create_scatter_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63190, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage256

namespace game::stage266 {

// 0x09d63118 stage266_object_init
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63190), resume(0x09d63198));
// The creators and their order are those of stage256, but only the last two calls have addresses,
// so three of its five resume entries have no counterpart here.
KIT_BODY(psp_func_09D63118) {
  STAGE_SETUP_OPEN(psp_func_09D63118);
  stage_area_arguments(0x09D63550u);
  KIT_CALL_NOADDR(1, eboot::area_create_jitter_model);
  // This call is identical to the one in stage256, record address included, while the jitter and
  // scatter records here are 0x20 higher. The equal address still names this module's own data.
  stage_area_arguments(1u, 0x09D63AF0u, 0u, 0x00000100u, 0u, 0u, 1u);
  KIT_CALL_NOADDR(2, eboot::area_create_animated_part);
  stage_area_arguments(0x09D63570u);
  KIT_CALL_NOADDR(3, eboot::area_create_scatter_model);
  stage_area_arguments(0x09D635A0u);
  KIT_CALL(0x09d63188, eboot::area_create_scatter_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63190, eboot::area_view_reset);
  STAGE_SETUP_CLOSE();
}

}  // namespace game::stage266
