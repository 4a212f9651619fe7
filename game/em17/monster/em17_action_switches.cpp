// The em17 action switches: the five table switches, whose case pieces call the handler that the
// overlay's table names for the action number (with a variant for some), the three chain
// switches of fixed numbers, and the change to action (4, 15) or (4, 0) by body part 6's breaks.
// Each runs with the monster in a0 and passes it on unchanged. Main thread only, while the em17
// overlay is loaded.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em17.h"

#include "game/em17/monster/em17_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em17/globals.h"

namespace game::em17 {
namespace {

using kit::reg;
using namespace steps;

// Every switch keeps a 16-byte frame with ra at +12 while the handler runs.
constexpr u32 FRAME = 16, RA_SLOT = 12;

// True means the number has no table word. The bound itself is already outside: with 39, numbers 0
// to 38 may index the table and 39 may not.
bool number_at_or_above(u32 bound) { return index_of(reg(R_A0)) >= bound; }

}  // namespace

// 0x09d26ea8 em17_action_switch_39: a0 the monster. Numbers at or above 39 leave through 0x09d27118; word n of EM17_ACTION_TABLE_39 names
// number n's case piece, which calls its handler and continues at 0x09d27114.
KIT_ENTRIES(em17_action_switch_39, inner(0x09d26edc), inner(0x09d26eec), inner(0x09d26efc),
            inner(0x09d26f0c), inner(0x09d26f1c), inner(0x09d26f2c), inner(0x09d26f3c), inner(0x09d26f4c),
            inner(0x09d26f5c), inner(0x09d26f6c), inner(0x09d26f7c), inner(0x09d26f8c), inner(0x09d26f9c),
            inner(0x09d26fac), inner(0x09d26fbc), inner(0x09d26fcc), inner(0x09d26fdc), inner(0x09d26fec),
            inner(0x09d26ffc), inner(0x09d2700c), inner(0x09d2701c), inner(0x09d2702c), inner(0x09d2703c),
            inner(0x09d2704c), inner(0x09d2705c), inner(0x09d2706c), inner(0x09d2707c), inner(0x09d2708c),
            inner(0x09d2709c), inner(0x09d270ac), inner(0x09d270bc), inner(0x09d270cc), inner(0x09d270dc),
            inner(0x09d270ec), inner(0x09d270fc), inner(0x09d2710c), inner(0x09d27114), inner(0x09d27118));
// The switches' frame: ra at its slot.
constexpr kit::frame_layout SWITCH_LAYOUT{FRAME, {{R_RA, RA_SLOT}}};
// There are 36 case pieces for 39 numbers, so a piece's place in the list does not tell its action
// number; only the table does. The frame opened here stays open across the table jump, and the
// pieces rely on the shared ending to close it.
KIT_BODY(em17_action_switch_39) {
  KIT_BEGIN(em17_action_switch_39);
  KIT_FRAME_OPEN(SWITCH_LAYOUT);
  // This test must come before the table read, since a number of 39 or more would take its jump
  // target from beyond the last word.
  if (number_at_or_above(39)) {
    // The released label lies past the epilogue's reload of ra, so this path has to do that reload
    // itself before it joins there.
    KIT_FRAME_RELOAD_RA();
    goto released;
  }
  // Words are 4 bytes, so number 38, the last one allowed, reads the word at +152. The word is a
  // code address and has to be one of the entries listed for this body. a0 still holds the monster
  // on arrival, which is how the handler receives it.
  KIT_JUMP(psp_load_u32(EM17_ACTION_TABLE_39 + 4 * index_of(reg(R_A0))));
  KIT_LABEL(0x09d26edc);
  KIT_CALL_NOADDR(1, em17_action_idle_timer);
  goto epilogue;
  KIT_LABEL(0x09d26eec);
  KIT_CALL_NOADDR(2, em17_action_motion29_then_1);
  goto epilogue;
  KIT_LABEL(0x09d26efc);
  KIT_CALL_NOADDR(3, em17_action_motion101);
  goto epilogue;
  KIT_LABEL(0x09d26f0c);
  KIT_CALL_NOADDR(4, em17_action_random_wait_motion102);
  goto epilogue;
  KIT_LABEL(0x09d26f1c);
  KIT_CALL_NOADDR(5, em17_action_motion103);
  goto epilogue;
  KIT_LABEL(0x09d26f2c);
  KIT_CALL_NOADDR(6, em17_action_layer1_motion24);
  goto epilogue;
  KIT_LABEL(0x09d26f3c);
  KIT_CALL_NOADDR(7, em17_action_layer1_motion25);
  goto epilogue;
  KIT_LABEL(0x09d26f4c);
  KIT_CALL_NOADDR(8, em17_action_layer1_motion26);
  goto epilogue;
  KIT_LABEL(0x09d26f5c);
  KIT_CALL_NOADDR(9, em17_action_random_wait);
  goto epilogue;
  KIT_LABEL(0x09d26f6c);
  KIT_CALL_NOADDR(10, em17_action_motion80_or_81);
  goto epilogue;
  KIT_LABEL(0x09d26f7c);
  KIT_CALL_NOADDR(11, em17_action_face_point);
  goto epilogue;
  KIT_LABEL(0x09d26f8c);
  KIT_CALL_NOADDR(12, em17_action_layer1_motion28);
  goto epilogue;
  KIT_LABEL(0x09d26f9c);
  KIT_CALL_NOADDR(13, em17_action_emit_motion108);
  goto epilogue;
  KIT_LABEL(0x09d26fac);
  KIT_CALL_NOADDR(14, em17_action_layer1_motion20);
  goto epilogue;
  KIT_LABEL(0x09d26fbc);
  KIT_CALL_NOADDR(15, em17_action_turn_and_spawn);
  goto epilogue;
  KIT_LABEL(0x09d26fcc);
  KIT_CALL_NOADDR(16, em17_action_motion_chain_80_81);
  goto epilogue;
  KIT_LABEL(0x09d26fdc);
  KIT_CALL_NOADDR(17, em17_action_motion_chain_81_80);
  goto epilogue;
  KIT_LABEL(0x09d26fec);
  KIT_CALL_NOADDR(18, em17_action_motion106);
  goto epilogue;
  KIT_LABEL(0x09d26ffc);
  KIT_CALL_NOADDR(19, em17_action_recover_hp);
  goto epilogue;
  KIT_LABEL(0x09d2700c);
  KIT_CALL_NOADDR(20, em17_action_kind_row1_motion104);
  goto epilogue;
  KIT_LABEL(0x09d2701c);
  KIT_CALL_NOADDR(21, em17_action_motion38_34_timed_0_24);
  goto epilogue;
  KIT_LABEL(0x09d2702c);
  KIT_CALL_NOADDR(22, em17_action_motion107_timed_0_12);
  goto epilogue;
  KIT_LABEL(0x09d2703c);
  // This handler is also called by the next piece and by the one at 0x09d2708c. All three pass the
  // same registers, so the handler is not told which piece was taken; it can only tell the numbers
  // apart through the monster.
  KIT_CALL_NOADDR(23, em17_action_emit_motion37_0_25);
  goto epilogue;
  KIT_LABEL(0x09d2704c);
  KIT_CALL_NOADDR(24, em17_action_emit_motion37_0_25);
  goto epilogue;
  KIT_LABEL(0x09d2705c);
  // The pieces at 0x09d270bc, 0x09d270cc and 0x09d270dc call this handler too. They stay separate
  // because each address is an entry of its own that a table word can name.
  KIT_CALL_NOADDR(25, em17_action_motion62);
  goto epilogue;
  KIT_LABEL(0x09d2706c);
  KIT_CALL_NOADDR(26, em17_action_motion107_two_timers_0_12);
  goto epilogue;
  KIT_LABEL(0x09d2707c);
  KIT_CALL_NOADDR(27, em17_action_motion38_34_timed_0_28);
  goto epilogue;
  KIT_LABEL(0x09d2708c);
  KIT_CALL_NOADDR(28, em17_action_emit_motion37_0_25);
  goto epilogue;
  KIT_LABEL(0x09d2709c);
  KIT_CALL_NOADDR(29, em17_action_motion97_timed_4_19);
  goto epilogue;
  KIT_LABEL(0x09d270ac);
  KIT_CALL_NOADDR(30, em17_action_motion97_timed_4_20);
  goto epilogue;
  KIT_LABEL(0x09d270bc);
  KIT_CALL_NOADDR(31, em17_action_motion62);
  goto epilogue;
  KIT_LABEL(0x09d270cc);
  KIT_CALL_NOADDR(32, em17_action_motion62);
  goto epilogue;
  KIT_LABEL(0x09d270dc);
  KIT_CALL_NOADDR(33, em17_action_motion62);
  goto epilogue;
  KIT_LABEL(0x09d270ec);
  KIT_CALL_NOADDR(34, em17_action_change_area);
  goto epilogue;
  KIT_LABEL(0x09d270fc);
  KIT_CALL_NOADDR(35, em17_action_motion121_to_0_26);
  goto epilogue;
  KIT_LABEL(0x09d2710c);
  // The only piece without a goto, so it has to stay last: a piece added below it would run after
  // this handler. The call and its delay slot take 8 bytes, and 0x09d2710c + 8 = 0x09d27114 is the
  // address where the other pieces continue.
  KIT_CALL(0x09d2710c, em17_action_motion121_to_0_26);  // runs into the epilogue
epilogue:
  // The handler call has overwritten ra with its own return address, so the caller's value must
  // come back from +12 while the frame is still open.
  KIT_FRAME_RELOAD_RA();
released:
  // Both paths meet here with ra already reloaded; what remains is to give back the 16 bytes of
  // stack and return.
  KIT_LABEL(0x09d27118);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d27120 em17_action_switch_18: a0 the monster. Numbers at or above 18 leave through 0x09d27270; word n of EM17_ACTION_TABLE_18 names
// number n's case piece, which calls its handler and continues at 0x09d2726c.
KIT_ENTRIES(em17_action_switch_18, inner(0x09d27154), inner(0x09d27164), inner(0x09d27174),
            inner(0x09d27184), inner(0x09d27194), inner(0x09d271a4), inner(0x09d271b4), inner(0x09d271c4),
            inner(0x09d271d4), inner(0x09d271e4), inner(0x09d271f4), inner(0x09d27204), inner(0x09d27214),
            inner(0x09d27224), inner(0x09d27234), inner(0x09d27244), inner(0x09d27254), inner(0x09d27264),
            inner(0x09d2726c), inner(0x09d27270));
// Here the counts match, 18 case pieces for 18 numbers, but the order of the pieces still does not
// prove which number reaches which; read the table before changing one.
KIT_BODY(em17_action_switch_18) {
  KIT_BEGIN(em17_action_switch_18);
  KIT_FRAME_OPEN(SWITCH_LAYOUT);
  // 17 is the last number that goes on to the table. From 18 up no handler runs, and the monster
  // is left as it was.
  if (number_at_or_above(18)) {
    KIT_FRAME_RELOAD_RA();
    goto released;
  }
  // The highest read is the word at 4 * 17 = +68. The table holds absolute addresses, so a label
  // that moves without its table word leaves the jump aimed at the old place.
  KIT_JUMP(psp_load_u32(EM17_ACTION_TABLE_18 + 4 * index_of(reg(R_A0))));
  KIT_LABEL(0x09d27154);
  // a1 picks the handler's variant. It must be set in the piece, since the switch takes only a0
  // from its caller and a1 may hold anything. The pieces at 0x09d27224 and 0x09d27234 call the
  // same handler with 1 and 2.
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, em17_action_approach_by_mode);
  goto epilogue;
  KIT_LABEL(0x09d27164);
  KIT_CALL_NOADDR(2, em17_action_end_at_once);
  goto epilogue;
  KIT_LABEL(0x09d27174);
  KIT_CALL_NOADDR(3, em17_action_motion100);
  goto epilogue;
  KIT_LABEL(0x09d27184);
  // Variant 0 of a handler that the piece at 0x09d27214 calls with 1. The two differ only in this
  // register, so swapping the values would swap what the two numbers do.
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, em17_action_turn_to_point_by_mode);
  goto epilogue;
  KIT_LABEL(0x09d27194);
  KIT_CALL_NOADDR(5, em17_action_approach_after_frame150);
  goto epilogue;
  KIT_LABEL(0x09d271a4);
  KIT_CALL_NOADDR(6, em17_action_approach_motion2);
  goto epilogue;
  KIT_LABEL(0x09d271b4);
  KIT_CALL_NOADDR(7, em17_action_approach_motion10);
  goto epilogue;
  KIT_LABEL(0x09d271c4);
  // The piece at 0x09d271e4 makes the same call. Neither sets a1, so the handler must not be given
  // a variant argument without changing both pieces.
  KIT_CALL_NOADDR(8, em17_action_step_turn_to_point);
  goto epilogue;
  KIT_LABEL(0x09d271d4);
  KIT_CALL_NOADDR(9, em17_action_approach_motion17_100);
  goto epilogue;
  KIT_LABEL(0x09d271e4);
  KIT_CALL_NOADDR(10, em17_action_step_turn_to_point);
  goto epilogue;
  KIT_LABEL(0x09d271f4);
  KIT_CALL_NOADDR(11, em17_action_motion120);
  goto epilogue;
  KIT_LABEL(0x09d27204);
  KIT_CALL_NOADDR(12, em17_action_hold_motion121);
  goto epilogue;
  KIT_LABEL(0x09d27214);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(13, em17_action_turn_to_point_by_mode);
  goto epilogue;
  KIT_LABEL(0x09d27224);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(14, em17_action_approach_by_mode);
  goto epilogue;
  KIT_LABEL(0x09d27234);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(15, em17_action_approach_by_mode);
  goto epilogue;
  KIT_LABEL(0x09d27244);
  KIT_CALL_NOADDR(16, em17_action_approach_then_motion_100);
  goto epilogue;
  KIT_LABEL(0x09d27254);
  KIT_CALL_NOADDR(17, em17_action_approach_then_spin);
  goto epilogue;
  KIT_LABEL(0x09d27264);
  // Falls through to the epilogue in place of a goto: 0x09d27264 plus 8 bytes for the call and its
  // delay slot is 0x09d2726c.
  KIT_CALL(0x09d27264, em17_action_approach_then_motion_109);  // runs into the epilogue
epilogue:
  // Reached from the 18 pieces, each after one handler call. The out-of-range path has already
  // reloaded ra and skips this.
  KIT_FRAME_RELOAD_RA();
released:
  KIT_LABEL(0x09d27270);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d273e0 em17_action_switch_24a: a0 the monster. Numbers at or above 24 leave through 0x09d27580; word n of EM17_ACTION_TABLE_24A names
// number n's case piece, which calls its handler and continues at 0x09d2757c.
KIT_ENTRIES(em17_action_switch_24a, inner(0x09d27414), inner(0x09d27424), inner(0x09d27434),
            inner(0x09d27444), inner(0x09d27454), inner(0x09d27464), inner(0x09d27474), inner(0x09d27484),
            inner(0x09d27494), inner(0x09d274a4), inner(0x09d274b4), inner(0x09d274c4), inner(0x09d274d4),
            inner(0x09d274e4), inner(0x09d274f4), inner(0x09d27504), inner(0x09d27514), inner(0x09d27524),
            inner(0x09d27534), inner(0x09d27544), inner(0x09d27554), inner(0x09d27564), inner(0x09d27574),
            inner(0x09d2757c), inner(0x09d27580));
// The list has 23 case pieces for 24 numbers, one fewer than the table has words, so at least one
// word cannot have a piece to itself. Changing a piece may therefore change more than one action.
KIT_BODY(em17_action_switch_24a) {
  KIT_BEGIN(em17_action_switch_24a);
  KIT_FRAME_OPEN(SWITCH_LAYOUT);
  // 23 passes and 24 does not. The test guards the table read below, whose last word is at 4 * 23
  // = +92.
  if (number_at_or_above(24)) {
    KIT_FRAME_RELOAD_RA();
    goto released;
  }
  KIT_JUMP(psp_load_u32(EM17_ACTION_TABLE_24A + 4 * index_of(reg(R_A0))));
  KIT_LABEL(0x09d27414);
  KIT_CALL_NOADDR(1, em17_action_turn_then_motion_36);
  goto epilogue;
  KIT_LABEL(0x09d27424);
  KIT_CALL_NOADDR(2, em17_action_turn_105_object_by_kind);
  goto epilogue;
  KIT_LABEL(0x09d27434);
  KIT_CALL_NOADDR(3, em17_action_jump_119_122);
  goto epilogue;
  KIT_LABEL(0x09d27444);
  KIT_CALL_NOADDR(4, em17_action_motion_36_flagged);
  goto epilogue;
  KIT_LABEL(0x09d27454);
  // Variant 0 of four. The same handler gets 1 at 0x09d274c4, 2 at 0x09d27564 and 3 at 0x09d27574,
  // so a change to it reaches four case pieces.
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(5, em17_action_turn_110_effects_then_114);
  goto epilogue;
  KIT_LABEL(0x09d27464);
  // Variant 0 of five, the widest spread in this switch: 1 is passed at 0x09d27484, 2 at
  // 0x09d274b4, 3 at 0x09d27544 and 4 at 0x09d27554. The pieces are not adjacent, so check all
  // five when the meaning of a1 changes.
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(6, em17_action_hold_111_emitters_then_113);
  goto epilogue;
  KIT_LABEL(0x09d27474);
  KIT_CALL_NOADDR(7, em17_action_spin_42_43);
  goto epilogue;
  KIT_LABEL(0x09d27484);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(8, em17_action_hold_111_emitters_then_113);
  goto epilogue;
  KIT_LABEL(0x09d27494);
  KIT_CALL_NOADDR(9, em17_action_turn_then_motion_109);
  goto epilogue;
  KIT_LABEL(0x09d274a4);
  KIT_CALL_NOADDR(10, em17_action_motion_112);
  goto epilogue;
  KIT_LABEL(0x09d274b4);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(11, em17_action_hold_111_emitters_then_113);
  goto epilogue;
  KIT_LABEL(0x09d274c4);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(12, em17_action_turn_110_effects_then_114);
  goto epilogue;
  KIT_LABEL(0x09d274d4);
  // This handler and the next two that take a variant, at 0x09d274e4 and 0x09d27524, are each
  // called with 0 and with 1 and no other value.
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(13, em17_action_motion_117_effects_object_0);
  goto epilogue;
  KIT_LABEL(0x09d274e4);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(14, em17_action_turn_105_effects);
  goto epilogue;
  KIT_LABEL(0x09d274f4);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(15, em17_action_turn_105_effects);
  goto epilogue;
  KIT_LABEL(0x09d27504);
  KIT_CALL_NOADDR(16, em17_action_jump_119_122_heavy_fall);
  goto epilogue;
  KIT_LABEL(0x09d27514);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(17, em17_action_motion_117_effects_object_0);
  goto epilogue;
  KIT_LABEL(0x09d27524);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(18, em17_action_motion_117_spawns);
  goto epilogue;
  KIT_LABEL(0x09d27534);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(19, em17_action_motion_117_spawns);
  goto epilogue;
  KIT_LABEL(0x09d27544);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(20, em17_action_hold_111_emitters_then_113);
  goto epilogue;
  KIT_LABEL(0x09d27554);
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(21, em17_action_hold_111_emitters_then_113);
  goto epilogue;
  KIT_LABEL(0x09d27564);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(22, em17_action_turn_110_effects_then_114);
  goto epilogue;
  KIT_LABEL(0x09d27574);
  // The variant has to be in a1 before the call even though this piece is the shortest; after the
  // handler returns, control runs straight on into the epilogue.
  reg(R_A1) = 3;
  KIT_CALL(0x09d27574, em17_action_turn_110_effects_then_114);  // runs into the epilogue
epilogue:
  KIT_FRAME_RELOAD_RA();
released:
  KIT_LABEL(0x09d27580);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d27588 em17_action_switch_24b: a0 the monster. Numbers at or above 24 leave through 0x09d27738; word n of EM17_ACTION_TABLE_24B names
// number n's case piece, which calls its handler and continues at 0x09d27734.
KIT_ENTRIES(em17_action_switch_24b, inner(0x09d275bc), inner(0x09d275cc), inner(0x09d275dc),
            inner(0x09d275ec), inner(0x09d275fc), inner(0x09d2760c), inner(0x09d2761c), inner(0x09d2762c),
            inner(0x09d2763c), inner(0x09d2764c), inner(0x09d2765c), inner(0x09d2766c), inner(0x09d2767c),
            inner(0x09d2768c), inner(0x09d2769c), inner(0x09d276ac), inner(0x09d276bc), inner(0x09d276cc),
            inner(0x09d276dc), inner(0x09d276ec), inner(0x09d276fc), inner(0x09d2770c), inner(0x09d2771c),
            inner(0x09d2772c), inner(0x09d27734), inner(0x09d27738));
// 24 case pieces for 24 numbers. It has the same bound as em17_action_switch_24a but a separate
// table and its own addresses, so the two tables cannot be exchanged: a word from one names no
// entry of the other.
KIT_BODY(em17_action_switch_24b) {
  KIT_BEGIN(em17_action_switch_24b);
  KIT_FRAME_OPEN(SWITCH_LAYOUT);
  if (number_at_or_above(24)) {
    KIT_FRAME_RELOAD_RA();
    goto released;
  }
  // For number 0 this reads the first word, for number 23 the one at +92. Control comes back
  // through a case label, not to the line below as after a call.
  KIT_JUMP(psp_load_u32(EM17_ACTION_TABLE_24B + 4 * index_of(reg(R_A0))));
  KIT_LABEL(0x09d275bc);
  KIT_CALL_NOADDR(1, em17_action_motion_60);
  goto epilogue;
  KIT_LABEL(0x09d275cc);
  KIT_CALL_NOADDR(2, em17_action_motion_66);
  goto epilogue;
  KIT_LABEL(0x09d275dc);
  KIT_CALL_NOADDR(3, em17_action_motion_63);
  goto epilogue;
  KIT_LABEL(0x09d275ec);
  KIT_CALL_NOADDR(4, em17_action_motion_64);
  goto epilogue;
  KIT_LABEL(0x09d275fc);
  KIT_CALL_NOADDR(5, em17_action_turn_motion_65);
  goto epilogue;
  KIT_LABEL(0x09d2760c);
  KIT_CALL_NOADDR(6, em17_action_motion_74_record_pair);
  goto epilogue;
  KIT_LABEL(0x09d2761c);
  KIT_CALL_NOADDR(7, em17_action_motion_69_record_pair);
  goto epilogue;
  KIT_LABEL(0x09d2762c);
  KIT_CALL_NOADDR(8, em17_action_drop_motion_77);
  goto epilogue;
  KIT_LABEL(0x09d2763c);
  KIT_CALL_NOADDR(9, em17_action_fall_and_land);
  goto epilogue;
  KIT_LABEL(0x09d2764c);
  KIT_CALL_NOADDR(10, em17_action_fall_and_land_b);
  goto epilogue;
  KIT_LABEL(0x09d2765c);
  KIT_CALL_NOADDR(11, em17_action_motion_61);
  goto epilogue;
  KIT_LABEL(0x09d2766c);
  KIT_CALL_NOADDR(12, em17_action_motion_76_timed);
  goto epilogue;
  KIT_LABEL(0x09d2767c);
  KIT_CALL_NOADDR(13, em17_action_motion_95_hand_off);
  goto epilogue;
  KIT_LABEL(0x09d2768c);
  // Also called at 0x09d276dc and 0x09d2772c, with no variant in a1, so whatever differs between
  // those actions cannot come from an argument set here.
  KIT_CALL_NOADDR(14, em17_action_motion_96_repeat_timed);
  goto epilogue;
  KIT_LABEL(0x09d2769c);
  // Variant 0; the piece at 0x09d2771c passes 1 to the same handler. These are the only two pieces
  // of this switch that set a1.
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(15, em17_action_motion_97_timed);
  goto epilogue;
  KIT_LABEL(0x09d276ac);
  KIT_CALL_NOADDR(16, em17_action_motion_115);
  goto epilogue;
  KIT_LABEL(0x09d276bc);
  KIT_CALL_NOADDR(17, em17_action_motion_116_timed);
  goto epilogue;
  KIT_LABEL(0x09d276cc);
  KIT_CALL_NOADDR(18, em17_action_wait_motion_end);
  goto epilogue;
  KIT_LABEL(0x09d276dc);
  KIT_CALL_NOADDR(19, em17_action_motion_96_repeat_timed);
  goto epilogue;
  KIT_LABEL(0x09d276ec);
  KIT_CALL_NOADDR(20, em17_action_motion_98_hand_off);
  goto epilogue;
  KIT_LABEL(0x09d276fc);
  KIT_CALL_NOADDR(21, em17_action_motion_98_hand_off);
  goto epilogue;
  KIT_LABEL(0x09d2770c);
  KIT_CALL_NOADDR(22, em17_action_motion_60_76_timed);
  goto epilogue;
  KIT_LABEL(0x09d2771c);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(23, em17_action_motion_97_timed);
  goto epilogue;
  KIT_LABEL(0x09d2772c);
  KIT_CALL(0x09d2772c, em17_action_motion_96_repeat_timed);  // runs into the epilogue
epilogue:
  KIT_FRAME_RELOAD_RA();
released:
  // The frame is released after ra has been read from it on both paths; releasing it first would
  // leave the saved value below the stack pointer.
  KIT_LABEL(0x09d27738);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d277e8 em17_action_switch_6: a0 the monster. Numbers at or above 6 leave through 0x09d27878; word n of EM17_ACTION_TABLE_6 names
// number n's case piece, which calls its handler and continues at 0x09d27874.
KIT_ENTRIES(em17_action_switch_6, inner(0x09d2781c), inner(0x09d2782c), inner(0x09d2783c),
            inner(0x09d2784c), inner(0x09d2785c), inner(0x09d2786c), inner(0x09d27874), inner(0x09d27878));
// Six case pieces for six numbers, but only three different handlers, as four of the pieces make
// the same call.
KIT_BODY(em17_action_switch_6) {
  KIT_BEGIN(em17_action_switch_6);
  KIT_FRAME_OPEN(SWITCH_LAYOUT);
  // Numbers 0 to 5 go on to the table, whose last word is at 4 * 5 = +20; from 6 up the switch
  // returns without calling a handler.
  if (number_at_or_above(6)) {
    KIT_FRAME_RELOAD_RA();
    goto released;
  }
  KIT_JUMP(psp_load_u32(EM17_ACTION_TABLE_6 + 4 * index_of(reg(R_A0))));
  KIT_LABEL(0x09d2781c);
  // The first of four pieces with this handler and no variant. To make one of the four numbers
  // behave differently, give its piece another call or have the handler read the number from the
  // monster.
  KIT_CALL_NOADDR(1, em17_action_scripted_walk_flag_337);
  goto epilogue;
  KIT_LABEL(0x09d2782c);
  KIT_CALL_NOADDR(2, em17_action_scripted_walk_flag_337);
  goto epilogue;
  KIT_LABEL(0x09d2783c);
  KIT_CALL_NOADDR(3, em17_action_scripted_walk_flag_337);
  goto epilogue;
  KIT_LABEL(0x09d2784c);
  KIT_CALL_NOADDR(4, em17_action_scripted_walk_flag_337);
  goto epilogue;
  KIT_LABEL(0x09d2785c);
  KIT_CALL_NOADDR(5, em17_action_motion_97_fade);
  goto epilogue;
  KIT_LABEL(0x09d2786c);
  KIT_CALL(0x09d2786c, em17_action_motion_38_34_fade);  // runs into the epilogue
epilogue:
  KIT_FRAME_RELOAD_RA();
released:
  KIT_LABEL(0x09d27878);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}
// A chain switch: the handler of the first number that equals the action number, else nothing.
constexpr kit::frame_layout CHAIN_FRAME{FRAME, {{R_RA, RA_SLOT}}};

// 0x09d27278 em17_action_switch_chain12: a0 the monster. The air actions by number.
KIT_BODY(em17_action_switch_chain12) {
  // Twelve numbers have a handler. The gaps (6, 8 to 13, 15, 17 to 19, 22) and everything above 23
  // match no test, so the routine then only opens and closes its frame. A chain needs no bound
  // check because it reads no table.
  KIT_BEGIN(em17_action_switch_chain12);
  KIT_FRAME_OPEN(CHAIN_FRAME);
  {
    // The number is taken once, before any handler runs. A handler that changes the monster's
    // action therefore cannot make a later test match, and at most one handler runs per call.
    const u32 n = index_of(reg(R_A0));
    if (n == 0) {
      KIT_CALL_NOADDR(1, em17_action_take_off);
    } else if (n == 1) {
      KIT_CALL_NOADDR(2, em17_action_descend_and_land);
    } else if (n == 2) {
      KIT_CALL_NOADDR(3, em17_action_air_turn_timed);
    } else if (n == 3) {
      KIT_CALL_NOADDR(4, em17_action_leap_and_land);
    } else if (n == 4) {
      KIT_CALL_NOADDR(5, em17_action_hop_forward);
    } else if (n == 5) {
      KIT_CALL_NOADDR(6, em17_action_hop_back);
    } else if (n == 7) {
      KIT_CALL_NOADDR(7, em17_action_fly_to_target);
    } else if (n == 14) {
      KIT_CALL_NOADDR(8, em17_action_air_hold);
    } else if (n == 16) {
      KIT_CALL_NOADDR(9, em17_action_air_turn_to_target);
    } else if (n == 20) {
      KIT_CALL_NOADDR(10, em17_action_climb_above_target);
    } else if (n == 21) {
      KIT_CALL_NOADDR(11, em17_action_fly_at_target_point);
    } else if (n == 23) {
      KIT_CALL_NOADDR(12, em17_action_leap_from_frame_96);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d27740 em17_action_switch_chain5: a0 the monster. +698 = 5, then the fade-outs and the
// placement by number.
KIT_BODY(em17_action_switch_chain5) {
  // Numbers 0 to 4 have a handler. Any other number still gets the store below, so calling this
  // switch is never without effect on the monster.
  KIT_BEGIN(em17_action_switch_chain5);
  KIT_FRAME_OPEN(CHAIN_FRAME);
  // Stored before the number is looked at, so the handler already finds 5 here, and the field goes
  // back to 5 on each call, whatever it had reached. It is a 16-bit write.
  psp_store_u16(reg(R_A0) + GAME_ACTOR_COUNTDOWN_698_, 5);
  {
    const u32 n = index_of(reg(R_A0));
    if (n == 0) {
      KIT_CALL_NOADDR(1, em17_action_motion_68_fade);
    } else if (n == 1) {
      KIT_CALL_NOADDR(2, em17_action_motion_97_linked_fade);
    } else if (n == 2) {
      KIT_CALL_NOADDR(3, em17_action_fall_land_fade);
    } else if (n == 3) {
      KIT_CALL_NOADDR(4, em17_action_motion_108_68_fade);
    } else if (n == 4) {
      KIT_CALL_NOADDR(5, em17_action_place_by_area);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d27880 em17_action_switch_chain2: a0 the monster. The entry by area for numbers 0 and 16.
KIT_BODY(em17_action_switch_chain2) {
  // Numbers other than 0 and 16 return with nothing called.
  KIT_BEGIN(em17_action_switch_chain2);
  KIT_FRAME_OPEN(CHAIN_FRAME);
  // Both comparisons finish before the call, so the handler runs at most once, and a0 still holds
  // the monster when it starts. For number 0 the second comparison is skipped.
  if (index_of(reg(R_A0)) == 0 || index_of(reg(R_A0)) == 16) KIT_CALL_NOADDR(1, em17_action_enter_by_area);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26e50 em17_change_to_action_4_15_or_4_0: a0 the monster. Action (4, 15) while body part 6
// has broken fewer than twice, else (4, 0), both with mode 2.
KIT_BODY(em17_change_to_action_4_15_or_4_0) {
  // A frame is needed even for this single request, because the call overwrites ra.
  KIT_BEGIN(em17_change_to_action_4_15_or_4_0);
  KIT_FRAME_OPEN(CHAIN_FRAME);
  // The byte is read through a0 before change_args runs. Values 0 and 1 give index 15, while 2 and
  // above give index 0; the load is unsigned, so 255 also gives 0. change_args both fills the
  // argument registers and returns the address to call, so it must be evaluated right before the
  // call.
  KIT_CALL_TO_NOADDR(1, change_args(reg(R_A0), 4, psp_load_u8(reg(R_A0) + GAME_ACTOR_BYTE_1458) < 2 ? 15 : 0, 2));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
