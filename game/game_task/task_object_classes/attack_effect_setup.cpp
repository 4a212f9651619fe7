// AttackEffect's piece set-up: the kind's start sounds and fields, then every element record's
// state, timer, size, place, angles and spin by the kind's set-up variant (a table of entries in
// the overlay's data), and its TaskSlot drawable. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_object_classes/attack_effect_forms.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/attack_effect_element.h"
#include "game_records/game_task/attack_effect_object.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

// Bound for the kind byte before the variant table is read: kinds 0 to 18 have an entry, and a
// larger kind goes straight to the tail with the default fields.
constexpr u32 KIND_COUNT = 19;

// The records lie in a row inside the object, so this is plain arithmetic with no load. With the
// offsets the tests use (240, then 96 each), element 2 is at o + 432.
u32 element(u32 o, u32 i) {
  return kit::add(kit::add(o, ATTACK_EFFECT_OBJECT_ELEMENTS), kit::mul(ATTACK_EFFECT_OBJECT_ELEMENT_SIZE, i));
}
u32 s16_at(u32 table, u32 i) { return kit::sext16(psp_load_u16(kit::add(table, kit::mul(2, i)))); }
// Keeps the low 16 bits, so a delay of 10, passed negated, is stored as 0xFFF6.
void set_timer(u32 e, u32 v) { psp_store_u16(e + ATTACK_EFFECT_ELEMENT_TIMER, v); }
// Takes the position as raw words but only the low halves of the X and Y angles, so 0x20001
// becomes 1. The third angle is not touched and stays 0 unless the variant writes it.
void on_object(u32 e, u32 o) {
  task_object_copy_words(e + ATTACK_EFFECT_ELEMENT_POSITION, o + TASK_OBJECT_POSITION, 4);
  psp_store_u16(e + ATTACK_EFFECT_ELEMENT_ANGLES, psp_load_u32(o + TASK_OBJECT_ANGLE_X));
  psp_store_u16(e + ATTACK_EFFECT_ELEMENT_ANGLES + 2, psp_load_u32(o + TASK_OBJECT_ANGLE_Y));
}
// Multiplies the value already there, so calls stack: an owner size of 2.0 scaled by 5.0 and then
// by 0.9 ends as 9.0.
void scale_size(u32 e, f32 by) {
  psp_store_float(e + ATTACK_EFFECT_ELEMENT_SIZE_FACTOR, psp_load_float(e + ATTACK_EFFECT_ELEMENT_SIZE_FACTOR) * by);
}
// Adds to the height in place, so a variant must copy the object's position before it calls this.
void raise(u32 e, f32 by) {
  psp_store_float(e + ATTACK_EFFECT_ELEMENT_POSITION + 4, psp_load_float(e + ATTACK_EFFECT_ELEMENT_POSITION + 4) + by);
}
bool in_current_area(u32 o) {
  return psp_load_u16(o + TASK_OBJECT_AREA_ID) == psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
}

}  // namespace

// The element in s2 (index s3) of the object in s0: the registers of the loop.
#define E() reg(R_S2)
// These are guest registers rather than C++ locals, so a jump to any label in the loop still finds
// the object, the element and the index in place.
#define EI() reg(R_S3)
#define EO() reg(R_S0)

// Sound ID at the object's field AT (the owner in s1), last argument LAST (calls N1, N2).
#define SETUP_SOUND(N, ID, AT, LAST)                                                                           \
  reg(R_A0) = reg(R_S1);                                                                                       \
  KIT_CALL_NOADDR(N##1, eboot::model_draw_flags);                                                              \
  reg(R_A3) = reg(R_V0);                                                                                       \
  reg(R_A0) = reg(R_S1);                                                                                       \
  reg(R_A1) = (ID);                                                                                            \
  reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE))); \
  reg(R_T0) = 0;                                                                                               \
  reg(R_T1) = kit::add(reg(R_S0), (AT));                                                                       \
  reg(R_T2) = (LAST);                                                                                          \
  KIT_CALL_NOADDR(N##2, actor_request_sound)

// 0x09b92c20 attack_effect_setup_pieces: a0 object. The kind's start sounds and fields, then
// each element by the kind's set-up variant and the common tail 0x09b9390c (its drawable). 48
// bytes: s0 object +0, s1 owner +4, s2 the element +8, s3 its index +12, s4 the count +16, ra
// +44. The variants and their sub-variants run in this frame with these registers.
constexpr kit::frame_layout ATTACK_EFFECT_SETUP_PIECES_FRAME{
    48, {{R_RA, 44}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
// The inner addresses match the KIT_LABEL lines of the body one for one. The tables hold such
// addresses as data and KIT_JUMP goes to whichever was loaded, so list and labels must stay in
// step.
KIT_ENTRIES(attack_effect_setup_pieces, inner(0x09b9308c), inner(0x09b930f0), inner(0x09b93138), inner(0x09b93144),
            inner(0x09b93150), inner(0x09b9315c), inner(0x09b93170), inner(0x09b931c0), inner(0x09b93244),
            inner(0x09b93460), inner(0x09b93504), inner(0x09b9351c), inner(0x09b93678), inner(0x09b93690),
            inner(0x09b936b4), inner(0x09b936d8), inner(0x09b93764), inner(0x09b93784), inner(0x09b9379c),
            inner(0x09b937cc), inner(0x09b937e4), inner(0x09b93838), inner(0x09b93850), inner(0x09b938a0),
            inner(0x09b938c0), inner(0x09b938e0), inner(0x09b93908), inner(0x09b9390c));
// Works in two stages: the one-time sounds and captures for the kind, then a loop that gives each
// element its defaults, jumps through the kind's table entry and meets again at the tail. The
// variants build on those defaults, above all on the state still being the element's index.
KIT_BODY(attack_effect_setup_pieces) {
  KIT_BEGIN(attack_effect_setup_pieces);
  KIT_FRAME_OPEN(ATTACK_EFFECT_SETUP_PIECES_FRAME);
  reg(R_S0) = reg(R_A0);
  // The owner must be set before this runs, because the loop reads each element's starting size
  // through this pointer.
  reg(R_S1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
  {
    const u32 kind = psp_load_u8(EO() + TASK_OBJECT_KIND);
    if (kind == 14 || kind == 12) {
      if (in_current_area(EO())) {
        // The macro calls model_draw_flags first because its result is the fourth argument, and
        // loads a0 again since a call may overwrite argument registers. The number 51 becomes call
        // numbers 511 and 512.
        SETUP_SOUND(51, 66, TASK_OBJECT_POSITION, 14);
      }
    } else if (kind == 10) {
      psp_store_u16(EO() + ATTACK_EFFECT_OBJECT_PITCH_CAPTURED, psp_load_u32(EO() + TASK_OBJECT_ANGLE_X));
      // The difference wraps to 16 bits: an object yaw of 0x11200 less an owner yaw of 0x1100 is
      // stored as 0x0100.
      psp_store_u16(EO() + ATTACK_EFFECT_OBJECT_RELATIVE_YAW,
                    kit::sub(psp_load_u32(EO() + TASK_OBJECT_ANGLE_Y), psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW)));
      psp_store_u16(EO() + ATTACK_EFFECT_OBJECT_MOTION_CAPTURED, psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID));
      psp_store_u32(EO() + ATTACK_EFFECT_OBJECT_GROUND_CAPTURED, psp_load_u32(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT));
      // The cosine comes back in f0 and is handed on in f12 as the sound level. Both calls come
      // before the request for sound 58, so the level is already set by then.
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = kit::add(EO(), TASK_OBJECT_VELOCITY);
      reg(R_A2) = kit::add(EO(), TASK_OBJECT_SECOND_POSITION);
      KIT_CALL_NOADDR(2, eboot::vector_to_player_cosine);
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      guest_regs.f[12] = guest_regs.f[0];
      KIT_CALL_NOADDR(3, eboot::sound_level_byte_set);
      SETUP_SOUND(54, 58, TASK_OBJECT_SECOND_POSITION, 17);
    } else if (kind == 7) {
      SETUP_SOUND(55, 37, TASK_OBJECT_POSITION, 3);
      SETUP_SOUND(56, 24, TASK_OBJECT_POSITION, 3);
    } else if (kind == 6) {
      // Adds half of the 16-bit angle range, which turns the yaw to face the other way: 0x11200 is
      // stored as 0x9200.
      psp_store_u16(EO() + TASK_OBJECT_OWNER_YAW, kit::add(psp_load_u32(EO() + TASK_OBJECT_ANGLE_Y), 0x8000));
      // Owner kind 62 is tested before the variant, so it sets the mode and plays no start sound
      // even when the variant is 2.
      if (psp_load_u16(EO() + ATTACK_EFFECT_OBJECT_OWNER_KIND) == 62) {
        psp_store_u8(EO() + ATTACK_EFFECT_OBJECT_MODE, 1);
      } else if (psp_load_u8(EO() + ATTACK_EFFECT_OBJECT_VARIANT) == 2) {
        SETUP_SOUND(57, 22, TASK_OBJECT_POSITION, 3);
        SETUP_SOUND(58, 69, TASK_OBJECT_POSITION, 3);
      } else {
        SETUP_SOUND(59, 37, TASK_OBJECT_POSITION, 3);
        SETUP_SOUND(60, 24, TASK_OBJECT_POSITION, 3);
      }
    } else if (kind == 0 || kind == 1 || kind == 4 || kind == 11 || kind == 17 || kind == 18) {
      // These kinds capture yaw and motion as kind 10 does, but no pitch or ground height. A kind
      // in no branch, such as 5, reaches the loop with nothing done.
      psp_store_u16(EO() + ATTACK_EFFECT_OBJECT_RELATIVE_YAW,
                    kit::sub(psp_load_u32(EO() + TASK_OBJECT_ANGLE_Y), psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW)));
      psp_store_u16(EO() + ATTACK_EFFECT_OBJECT_MOTION_CAPTURED, psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID));
    }
  }
  // The count is signed, so 0xFFFF means -1 and the loop ends before its first element, just as
  // with 0.
  reg(R_S4) = kit::sext16(psp_load_u16(RECORD_COUNTS + 2 * psp_load_u8(EO() + TASK_OBJECT_KIND)));
  reg(R_S3) = 0;
  for (;;) {
    KIT_LABEL(0x09b9308c);  // the element loop
    if (kit::as_signed(EI()) >= kit::as_signed(reg(R_S4))) break;
    E() = element(EO(), EI());
    {
      const u32 e = E();
      set_timer(e, 0);
      // The state starts as the index. Variants that switch on the state without setting it first
      // are really switching on the element's position in the row.
      psp_store_u8(e + ATTACK_EFFECT_ELEMENT_STATE, EI());
      psp_store_u8(e + ATTACK_EFFECT_ELEMENT_FLAG, 0);
      psp_store_u32(e + ATTACK_EFFECT_ELEMENT_SIZE_FACTOR, psp_load_u32(reg(R_S1) + GAME_ACTOR_SIZE));
      psp_store_u8(e + ATTACK_EFFECT_ELEMENT_SCALE_FORM, 1);
      psp_store_u8(e + ATTACK_EFFECT_ELEMENT_LAYER, 1);
      // Twelve bytes cover the three angles and, right behind them, the three spins, so a variant
      // writes only the components it wants to be other than 0.
      for (u32 k = 0; k < 12; k += 2) psp_store_u16(e + ATTACK_EFFECT_ELEMENT_ANGLES + k, 0);
      const u32 kind = psp_load_u8(EO() + TASK_OBJECT_KIND);
      // The jump leaves this block for one of the labels below. Each variant ends at the tail, so
      // the drawable step runs whichever entry was taken.
      if (kind < KIND_COUNT) KIT_JUMP(psp_load_u32(SETUP_VARIANTS + 4 * kind));
    }
    goto tail;

    KIT_LABEL(0x09b930f0);  // delays of table A, then by index
    // The state still equals the index here, so this reads the element's own entry; a table value
    // of 10 gives a timer of -10.
    set_timer(E(), kit::neg(s16_at(DELAYS_A, psp_load_u8(E() + ATTACK_EFFECT_ELEMENT_STATE))));
    // The split table has eight entries; from element 8 on, entry 0 is used again.
    KIT_JUMP(psp_load_u32(FIRST_SPLIT + 4 * (EI() < 8 ? EI() : 0)));
    KIT_LABEL(0x09b93138);
    psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_STATE, 0);
    psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_SCALE_FORM, 0);
    goto tail;
    KIT_LABEL(0x09b93144);
    psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_STATE, 1);
    psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_SCALE_FORM, 0);
    goto tail;
    KIT_LABEL(0x09b93150);
    psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_STATE, 2);
    goto tail;
    KIT_LABEL(0x09b9315c);
    psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_STATE, 3);
    psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_SCALE_FORM, 0);
    psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_LAYER, 0);
    goto tail;

    KIT_LABEL(0x09b93170);  // delays of table B; the first element spins
    set_timer(E(), kit::neg(s16_at(DELAYS_B, EI())));
    // Only the first element draws a random number; the later ones all get state 1 and keep the
    // default angles and spins.
    if (EI() == 0) {
      psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_STATE, 0);
      psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_SCALE_FORM, 0);
      KIT_CALL_NOADDR_WITH(11, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
      psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_ANGLES + 4, reg(R_V0));
      psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_SPINS + 4, 1092);
    } else {
      psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_STATE, 1);
    }
    goto tail;

    KIT_LABEL(0x09b931c0);  // on the object; states 0 and 1 spin
    on_object(E(), EO());
    if (psp_load_u8(E() + ATTACK_EFFECT_ELEMENT_STATE) < 2) {
      psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_SCALE_FORM, 0);
      KIT_CALL_NOADDR_WITH(12, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
      psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_ANGLES + 4, reg(R_V0));
      // State 1 has a random turn as well but keeps the default spin of 0.
      if (psp_load_u8(E() + ATTACK_EFFECT_ELEMENT_STATE) == 0) psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_SPINS + 4, 4096);
    }
    goto tail;

    KIT_LABEL(0x09b93244);  // area-placed pieces
    scale_size(E(), 5.0f);
    // Index 0 and index 1 both end in state 1, the second from its default, and differ in size,
    // flag and spins.
    if (EI() == 0) {
      psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_STATE, 1);
      psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_FLAG, 1);
      psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_SPINS, 4642);
      psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_SPINS + 2, 564);
      psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_SPINS + 4, 0);
    } else if (EI() == 1) {
      scale_size(E(), 0.9f);
      psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_FLAG, 0);
      psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_SPINS, kit::neg(2766));
      psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_SPINS + 2, kit::neg(1037));
      psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_SPINS + 4, 0);
    } else if (EI() == 2) {
      psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_STATE, 0);
    } else if (EI() == 3) {
      psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_STATE, 2);
      psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_ANGLES, 0x4000);
      // A landing point is a 16-byte vector, picked within the area's table by the object's mode:
      // mode 1 reads the one at +16. The piece is then placed 20 above it.
      const u32 point = kit::add(attack_effect::landing_points(psp_load_u16(EO() + TASK_OBJECT_AREA_ID)), kit::mul(16, psp_load_u8(EO() + ATTACK_EFFECT_OBJECT_MODE)));
      psp_store_float(E() + ATTACK_EFFECT_ELEMENT_POSITION, psp_load_float(point));
      psp_store_float(E() + ATTACK_EFFECT_ELEMENT_POSITION + 4, psp_load_float(point + VEC4_Y) + 20.0f);
      psp_store_float(E() + ATTACK_EFFECT_ELEMENT_POSITION + 8, psp_load_float(point + VEC4_Z));
    }
    // Tests the state, not the index. Index 2 was moved to state 0 above, so of the first four
    // elements only index 3 leaves here, without using up a random number.
    if (psp_load_u8(E() + ATTACK_EFFECT_ELEMENT_STATE) == 2) goto tail;
    KIT_CALL_NOADDR_WITH(13, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    if (psp_load_u8(E() + ATTACK_EFFECT_ELEMENT_STATE) == 0) {
      psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_ANGLES + 4, reg(R_V0));
    } else {
      // One draw supplies three coarse angles, a nibble each, in steps of a sixteenth of a turn:
      // 0x1234 gives 0x1000, 0x2000 and 0x3000, and its last nibble is not used.
      psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_ANGLES, reg(R_V0) & 0xF000);
      psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_ANGLES + 2, kit::sll(reg(R_V0), 4) & 0xF000);
      psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_ANGLES + 4, kit::sll(reg(R_V0), 8) & 0xF000);
      psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_SCALE_FORM, 0);
    }
    goto tail;

    KIT_LABEL(0x09b93460);  // delays of table C; the first sits on the object and spins
    set_timer(E(), kit::neg(s16_at(DELAYS_C, EI())));
    if (EI() == 0) {
      on_object(E(), EO());
      KIT_CALL_NOADDR_WITH(14, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
      psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_ANGLES + 4, reg(R_V0));
      psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_SPINS + 4, 3641);
      psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_SCALE_FORM, 0);
      psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_FLAG, 0);
      psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_STATE, 0);
    } else if (EI() <= 4) {
      psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_STATE, 1);
    } else {
      KIT_CALL_NOADDR_WITH(15, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
      // The remainder of the division is left in hi, so the state is 1 to 3: a draw of 5 gives 3
      // and a draw of 7 gives 2.
      kit::divu(reg(R_V0), 3);
      psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_STATE, kit::add(1, guest_regs.hi));
    }
    goto tail;

    KIT_LABEL(0x09b93504);  // the next step of the element sequence, at the owner's landing height
    reg(R_A0) = EO();
    reg(R_A1) = E();
    KIT_CALL_NOADDR(16, attack_effect_next_sequence_element);
    // Written after the call so that the owner's ground height replaces whatever height the
    // sequence step left.
    psp_store_u32(E() + ATTACK_EFFECT_ELEMENT_POSITION + 4, psp_load_u32(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT));
    goto tail;

    KIT_LABEL(0x09b9351c);  // scattered pieces around the kind's offset
    psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_STATE, 0);
    task_object_copy_words(E() + ATTACK_EFFECT_ELEMENT_POSITION, EO() + TASK_OBJECT_POSITION, 4);
    set_timer(E(), kit::neg(4));
    KIT_CALL_NOADDR_WITH(17, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    // The next call overwrites v0, so the first two draws wait in the frame at +20 and +24, which
    // hold no saved register. The third is used from v0 directly.
    psp_store_u32(reg(R_SP) + 20, reg(R_V0));
    KIT_CALL_NOADDR_WITH(18, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_u32(reg(R_SP) + 24, reg(R_V0));
    KIT_CALL_NOADDR_WITH(19, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    {
      const u32 offset = EFFECT_JOINT_OFFSETS + 12 * psp_load_u8(EO() + TASK_OBJECT_KIND);
      f32 ox = psp_load_float(offset);
      f32 oy = psp_load_float(offset + VEC4_Y);
      const f32 oz = psp_load_float(offset + VEC4_Z);
      // Each x draw adds -32 to 31 and there are two of them, so x spreads over -64 to 62,
      // thickest near the middle. The single y draw adds -16 to 15, and z takes the table offset
      // alone. Draws of 40, 20 and 0 add 8, 4 and -32.
      ox = ox + static_cast<f32>(kit::as_signed(kit::sub(psp_load_u32(reg(R_SP) + 20) & 63, 32)));
      oy = oy + static_cast<f32>(kit::as_signed(kit::sub(psp_load_u32(reg(R_SP) + 24) & 31, 16)));
      ox = ox + static_cast<f32>(kit::as_signed(kit::sub(reg(R_V0) & 63, 32)));
      const u32 p = E() + ATTACK_EFFECT_ELEMENT_POSITION;
      psp_store_float(p, psp_load_float(p) + ox);
      psp_store_float(p + VEC4_Y, psp_load_float(p + VEC4_Y) + oy);
      psp_store_float(p + VEC4_Z, psp_load_float(p + VEC4_Z) + oz);
    }
    KIT_CALL_NOADDR_WITH(20, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_ANGLES + 4, reg(R_V0));
    psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_SPINS + 4, 91);
    KIT_CALL_NOADDR_WITH(21, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    // The last draw decides two things: bit 0 turns the spin round and bit 1 becomes the flag. A
    // draw of 3 gives -91 and flag 1, a draw of 2 gives 91 and flag 1.
    if ((reg(R_V0) & 1) != 0) psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_SPINS + 4, kit::neg(91));
    psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_FLAG, kit::srl(reg(R_V0), 1) & 1);
    goto tail;

    KIT_LABEL(0x09b93678);  // one after the other, two frames apart
    psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_STATE, 0);
    set_timer(E(), kit::neg(kit::mul(2, EI())));
    goto tail;

    KIT_LABEL(0x09b93690);  // variant 1: small and spinning
    if (psp_load_u8(EO() + ATTACK_EFFECT_OBJECT_VARIANT) == 1) {
      psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_SPINS + 4, 910);
      // Replaces the owner's size instead of scaling it, so these pieces come out the same size
      // for any owner.
      psp_store_float(E() + ATTACK_EFFECT_ELEMENT_SIZE_FACTOR, 0.056f);
    } else {
      psp_store_float(E() + ATTACK_EFFECT_ELEMENT_SIZE_FACTOR, 1.0f);
    }
    psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_FLAG, 0);
    psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_SCALE_FORM, 0);
    goto tail;

    KIT_LABEL(0x09b936b4);  // a random turn and a steady spin
    psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_FLAG, 0);
    KIT_CALL_NOADDR_WITH(22, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_ANGLES + 4, reg(R_V0));
    psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_SPINS + 4, 2913);
    psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_SCALE_FORM, 0);
    goto tail;

    KIT_LABEL(0x09b936d8);  // state-driven pieces
    task_object_copy_words(E() + ATTACK_EFFECT_ELEMENT_POSITION, EO() + TASK_OBJECT_POSITION, 4);
    if (psp_load_u8(EO() + TASK_OBJECT_KIND) == 12) {
      scale_size(E(), 1.5f);
      // From variant 24 on the timer stays at its default of 0; below that it becomes -30, as it
      // does for the other kinds.
      if (psp_load_u8(EO() + ATTACK_EFFECT_OBJECT_VARIANT) < 24) set_timer(E(), kit::sub(psp_load_u16(E() + ATTACK_EFFECT_ELEMENT_TIMER), 30));
    } else {
      scale_size(E(), 2.0f);
      set_timer(E(), kit::sub(psp_load_u16(E() + ATTACK_EFFECT_ELEMENT_TIMER), 30));
    }
    // The state is still the index, so elements from 7 on keep only the size, place and timer set
    // above.
    if (psp_load_u8(E() + ATTACK_EFFECT_ELEMENT_STATE) < 7) {
      KIT_JUMP(psp_load_u32(STATE_SPLIT + 4 * psp_load_u8(E() + ATTACK_EFFECT_ELEMENT_STATE)));
    }
    goto tail;
    KIT_LABEL(0x09b93764);
    psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_ANGLES + 4, psp_load_u16(MODE_ANGLES + 2 * psp_load_u8(EO() + ATTACK_EFFECT_OBJECT_MODE)));
    goto tail;
    KIT_LABEL(0x09b93784);
    KIT_CALL_NOADDR_WITH(23, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_ANGLES + 4, reg(R_V0));
    goto tail;
    KIT_LABEL(0x09b9379c);
    psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_SCALE_FORM, 0);
    KIT_CALL_NOADDR_WITH(24, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_ANGLES + 2, reg(R_V0));
    // The lift uses the size already scaled above: an owner size of 2.0, doubled, raises the piece
    // by 20.
    raise(E(), psp_load_float(E() + ATTACK_EFFECT_ELEMENT_SIZE_FACTOR) * 5.0f);
    goto tail;
    KIT_LABEL(0x09b937cc);
    KIT_CALL_NOADDR_WITH(25, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_ANGLES + 4, reg(R_V0));
    goto tail;
    KIT_LABEL(0x09b937e4);
    if (psp_load_u8(EO() + TASK_OBJECT_KIND) == 12 && psp_load_u8(EO() + ATTACK_EFFECT_OBJECT_VARIANT) >= 24) {
      // Unlike the other delay tables this one is stored without negating, so its entries carry
      // their own sign: 0xFFF6 is a timer of -10.
      set_timer(E(), s16_at(SCENE_DELAYS, psp_load_u8(E() + ATTACK_EFFECT_ELEMENT_STATE)));
    } else {
      // Cancels the 30-frame delay that was set before the jump.
      set_timer(E(), 0);
    }
    psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_ANGLES, 0x4000);
    raise(E(), 5.0f);
    goto tail;
    KIT_LABEL(0x09b93838);
    KIT_CALL_NOADDR_WITH(26, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_ANGLES + 2, reg(R_V0));
    goto tail;

    KIT_LABEL(0x09b93850);  // on the object at size 1.8, by state
    on_object(E(), EO());
    // Overwrites the owner's size copied at the start of the loop.
    psp_store_float(E() + ATTACK_EFFECT_ELEMENT_SIZE_FACTOR, 1.8f);
    if (psp_load_u8(E() + ATTACK_EFFECT_ELEMENT_STATE) < 6) {
      KIT_JUMP(psp_load_u32(SIX_SPLIT + 4 * psp_load_u8(E() + ATTACK_EFFECT_ELEMENT_STATE)));
    }
    goto tail;
    KIT_LABEL(0x09b938a0);
    psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_SCALE_FORM, 0);
    KIT_CALL_NOADDR_WITH(27, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_ANGLES + 4, reg(R_V0));
    psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_SPINS + 4, 4096);
    goto tail;
    KIT_LABEL(0x09b938c0);
    psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_SCALE_FORM, 0);
    KIT_CALL_NOADDR_WITH(28, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_ANGLES + 4, reg(R_V0));
    psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_SPINS + 4, 1820);
    goto tail;
    KIT_LABEL(0x09b938e0);
    set_timer(E(), kit::neg(15));
    psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_SCALE_FORM, 0);
    KIT_CALL_NOADDR_WITH(29, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_ANGLES + 4, reg(R_V0));
    psp_store_u16(E() + ATTACK_EFFECT_ELEMENT_SPINS + 4, 1820);
    goto tail;
    KIT_LABEL(0x09b93908);
    // The last label has no jump because it falls through into the tail.
    psp_store_u8(E() + ATTACK_EFFECT_ELEMENT_SCALE_FORM, 0);

  tail:
    KIT_LABEL(0x09b9390c);  // the element's drawable
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    KIT_CALL_NOADDR(30, task_slot_alloc);
    // Stored before the test, so a failed allocation leaves 0 in the element instead of an old
    // slot, and the loop goes on with the next element.
    psp_store_u32(E() + ATTACK_EFFECT_ELEMENT_SLOT, reg(R_V0));
    if (reg(R_V0) != 0) {
      psp_store_u32(reg(R_V0) + TASK_SLOT_ROLE, EI());
      reg(R_A0) = DRAW_HANDLER;
      // The slot gets its target and draw record only if the handler record has a bit set; with an
      // empty one it keeps just its role.
      KIT_CALL_NOADDR(31, eboot::vec3_bits_nonzero);
      if (reg(R_V0) != 0) {
        // The check above returned its answer in v0, so the slot address has to be read back from
        // the element.
        const u32 slot = psp_load_u32(E() + ATTACK_EFFECT_ELEMENT_SLOT);
        psp_store_u32(slot + TASK_SLOT_TARGET, EO());
        task_forms::copy_record(slot + TASK_SLOT_DRAW_RECORD, DRAW_HANDLER);
      }
    }
    EI() = kit::add(EI(), 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
