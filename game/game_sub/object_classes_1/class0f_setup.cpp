// The sprite cluster's (class 0x0f) set-up, which gives every element of its kind a slot and
// its start values by the kind's element routine, and its kind sound. The routines are chosen
// through case tables of the overlay's data. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/class0f.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

using namespace class0f;

constexpr u32 SOUND_KINDS = 9;
constexpr u32 KIND_SOUND_AT_SETUP = 4, KIND_SCALED_ELEMENT = 8;
constexpr u32 SOUND_FLAGS = 96;

// The element routines R1..R7 and sound routines S1..S6, by their rank in the tables.
enum : u32 { R1, R2, R3, R4, R5, R6, R7 };
// No branch tests for S6 or R7: a kind with sound rank S6 makes no sound, and an element under R7
// keeps just the common start values.
enum : u32 { S1, S2, S3, S4, S5, S6 };

// These helpers read the guest registers afresh at each use, so they follow the loop, but they
// mean something only once class0f_setup has loaded s0, s1 and s2.
u32 e() { return kit::reg(R_S2); }
u32 index() { return kit::reg(R_S1); }
void copy_position() {
  for (u32 k = 0; k < 16; k += 4)
    psp_store_u32(e() + CLASS0F_ELEMENT_POSITION + k, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_POSITION + k));
}
// Multiplies the scale already in the element, so it must run after the loop has stored the
// object's size there; before that it would scale a stale value.
void scale_by(f32 factor) { psp_store_float(e() + CLASS0F_ELEMENT_SCALE, psp_load_float(e() + CLASS0F_ELEMENT_SCALE) * factor); }
bool variant_is_1() { return psp_load_u8(reg(R_S0) + MANAGED_CLASS0F_VARIANT) == 1; }
u32 element_index() { return kit::sext16(psp_load_u16(e() + CLASS0F_ELEMENT_INDEX)); }

}  // namespace

// 0x09c79f58 class0f_setup: a0 the object. Every element of the kind gets a slot of table B
// (tag 15), its index, the object's size and frame 0, then the kind's element routine. 32-byte
// frame: s0 (object) +0, s1 (index) +4, s2 (element) +8, s3 (count) +12, ra +28.
constexpr kit::frame_layout CLASS0F_SETUP_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 28}}};
KIT_ENTRIES(class0f_setup);
KIT_BODY(class0f_setup) {
  KIT_BEGIN(class0f_setup);
  KIT_FRAME_OPEN(CLASS0F_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + MANAGED_CLASS0F_CLEARED_41, 0);
  psp_store_u8(reg(R_S0) + MANAGED_CLASS0F_RELAUNCHES, 0);
  psp_store_u16(reg(R_S0) + MANAGED_CLASS0F_AGE, 0);
  // The count is compared as signed further down: a table entry of 0xFFFF acts as -1 and, like 0,
  // sets up no element.
  reg(R_S3) = table16(CLASS0F_COUNTS, kind(reg(R_S0)));
  // The sound comes before the loop and doesn't depend on the count, so kind 4 sounds even when it
  // has no elements.
  if (kind(reg(R_S0)) == KIND_SOUND_AT_SETUP) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, class0f_play_kind_sound);
  }
  reg(R_S1) = 0;
element:
  if (kit::as_signed(kit::sext16(reg(R_S1))) >= kit::as_signed(reg(R_S3))) goto finish;
  reg(R_S2) = element_at(reg(R_S0), reg(R_S1));
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = MANAGED_CLASS0F_CLASS_CODE;
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(2, managed_slots_alloc);
  // The result is stored even when it is 0. An element without a slot still gets its index, size,
  // frame and routine; only the writes into the slot itself are skipped.
  psp_store_u32(e() + CLASS0F_ELEMENT_SLOT, reg(R_V0));
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, index());
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(3, managed_slot_set_owner);
  }
  psp_store_u16(e() + CLASS0F_ELEMENT_INDEX, index());
  psp_store_u32(e() + CLASS0F_ELEMENT_SCALE, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_SIZE));
  // R4 subtracts from this 0, and R3 with variant 1, R6 and R7 leave it as the start frame, so it
  // has to be stored before the routine runs.
  psp_store_u16(e() + CLASS0F_ELEMENT_FRAME, 0);
  // Keeps case_rank inside its table. A kind past the range already has its slots and common
  // values by now and just runs no routine.
  if (kind(reg(R_S0)) >= MANAGED_CLASS0F_KINDS) goto next;
  // A call may change v1, so the rank is valid only for choosing the branch; code added inside a
  // branch must not read it after a random16 call.
  reg(R_V1) = case_rank(CLASS0F_SETUP_SETUP_CASES, MANAGED_CLASS0F_KINDS, kind(reg(R_S0)));
  if (reg(R_V1) == R1) {
    KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(e() + CLASS0F_ELEMENT_SPIN, reg(R_V0));
    psp_store_u16(e() + CLASS0F_ELEMENT_FRAME, kit::sub(table16(START_FRAMES_R1, index()), 4));
    copy_position();
    if (element_index() == 2) {
      KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      // The mask gives 0 to 2047, so the step lies in -1024 to 1023: a draw of 0x4444 leaves
      // 0x444, or 1092, and gives 68.
      psp_store_u16(e() + CLASS0F_ELEMENT_SPIN_STEP, kit::sub(reg(R_V0) & 0x7FF, 1024));
    } else if (element_index() == 0) {
      KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(e() + CLASS0F_ELEMENT_SPIN_STEP, kit::sub(reg(R_V0) & 0x3FF, 512));
    } else {
      psp_store_u16(e() + CLASS0F_ELEMENT_SPIN_STEP, 0);
    }
  } else if (reg(R_V1) == R2) {
    KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(e() + CLASS0F_ELEMENT_SPIN, reg(R_V0));
    psp_store_u16(e() + CLASS0F_ELEMENT_FRAME, kit::sub(kit::mul(index(), kit::neg(5)), 5));  // -5i - 5
    copy_position();
    // The factor falls by 0.2 per element: 1.0, 0.8, 0.6 and so on. For index 6 it is about -0.2,
    // so an object size of 2.0 becomes a negative scale of about -0.4.
    scale_by(1.0f - 0.2f * static_cast<f32>(kit::as_signed(index())));
    KIT_CALL_NOADDR_WITH(8, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(e() + CLASS0F_ELEMENT_SPIN_STEP, kit::sub(reg(R_V0) & 0xFF, 128));
  } else if (reg(R_V1) == R3) {
    KIT_CALL_NOADDR_WITH(9, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(e() + CLASS0F_ELEMENT_SPIN, reg(R_V0));
    if (!variant_is_1()) psp_store_u16(e() + CLASS0F_ELEMENT_FRAME, kit::sub(table16(START_FRAMES_R3, index()), 5));
    copy_position();
    if (element_index() == 0 || element_index() == 1) scale_by(0.75f);
    psp_store_u16(e() + CLASS0F_ELEMENT_SPIN_STEP, 0);
  } else if (reg(R_V1) == R4) {
    if (!variant_is_1()) psp_store_u16(e() + CLASS0F_ELEMENT_FRAME, kit::sub(psp_load_u16(e() + CLASS0F_ELEMENT_FRAME), 5));
    KIT_CALL_NOADDR_WITH(10, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(e() + CLASS0F_ELEMENT_SPIN, reg(R_V0));
    copy_position();
    if (kind(reg(R_S0)) == KIND_SCALED_ELEMENT && element_index() == 1) scale_by(1.3f);
  } else if (reg(R_V1) == R5) {
    psp_store_u16(e() + CLASS0F_ELEMENT_FRAME, table16(START_FRAMES_R5, index()));
    if (index() == 5 || index() == 6) {
      KIT_CALL_NOADDR_WITH(11, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(e() + CLASS0F_ELEMENT_SPIN, reg(R_V0));
    } else {
      psp_store_u16(e() + CLASS0F_ELEMENT_SPIN, 0);
    }
    copy_position();
  } else if (reg(R_V1) == R6) {
    // Replaces the loop index stored above, so all elements of such a kind read as index 1, while
    // the slot's own byte keeps the loop index.
    psp_store_u16(e() + CLASS0F_ELEMENT_INDEX, 1);
    KIT_CALL_NOADDR_WITH(12, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(e() + CLASS0F_ELEMENT_SPIN, reg(R_V0));
    copy_position();
  }
next:
  reg(R_S1) = kit::add(reg(R_S1), 1);
  goto element;
finish:
  // The state changes only when the started handler is set; with an unset one the object keeps the
  // state it came with.
  reg(R_A0) = CLASS0F_SETUP_STATE_STARTED;
  KIT_CALL_NOADDR(13, eboot::member_pointer_is_set);
  if (reg(R_V0) != 0) member_pointer_copy(reg(R_S0) + MANAGED_OBJECT_STATE, CLASS0F_SETUP_STATE_STARTED);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c7b358 class0f_play_kind_sound: a0 the object; the kind's start sound at the object's
// position, when its routine's condition holds. 32-byte frame: the request's three stack words
// +0..+8, s0 (object) +16, ra +28.
constexpr kit::frame_layout CLASS0F_PLAY_KIND_SOUND_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(class0f_play_kind_sound);
KIT_BODY(class0f_play_kind_sound) {
  KIT_BEGIN(class0f_play_kind_sound);
  KIT_FRAME_OPEN(CLASS0F_PLAY_KIND_SOUND_FRAME);
  reg(R_S0) = reg(R_A0);
  if (kind(reg(R_S0)) >= SOUND_KINDS) goto done;
  {
    // The inner block ends the scope of these constants before done, since C++ doesn't allow the
    // goto above to jump past their initialisation into their scope.
    const u32 rank = case_rank(SOUND_CASES, SOUND_KINDS, kind(reg(R_S0)));
    const bool own_look = variant_is_1();
    // An id of 0 means no sound. S1 ignores the variant, S2 to S4 stay silent for variant 1, and
    // S5 looks at the angle field instead, so it sounds for either variant.
    u32 id = 0, t3 = 1;
    if (rank == S1) {
      id = 94;
    } else if (rank == S2 && !own_look) {
      id = 95;
    } else if (rank == S3 && !own_look) {
      id = 97;
    } else if (rank == S4 && !own_look) {
      id = 98;
    } else if (rank == S5 && psp_load_u16(reg(R_S0) + MANAGED_CLASS0F_ANGLE) == 0) {
      id = 117;
      t3 = 3;
    }
    if (id == 0) goto done;
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = id;
    reg(R_A3) = 0;
    reg(R_T0) = SOUND_FLAGS;
    reg(R_T1) = (psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ID) >> 24) & 0xFF;
    reg(R_T2) = reg(R_S0) + MANAGED_OBJECT_POSITION;
    reg(R_T3) = t3;
  }
  psp_store_u32(reg(R_SP), 0);
  psp_store_u32(reg(R_SP) + 4, 0);
  psp_store_u32(reg(R_SP) + 8, 0);
  KIT_CALL_NOADDR(1, eboot::sound_effect_request_at);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
