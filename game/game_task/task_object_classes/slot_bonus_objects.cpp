// Two record objects bound to their owner's layer-0 motion: SlotMotionTaskObject (class code 41),
// whose owner is found through the task's actor table, and PlayerBonusTaskObject (class code 48),
// a player character's, whose row takes the player's attribute bonus and a chance of a stronger
// value. Each ends its row and moves to its leave state once the owner changes motion. Game thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_object_classes/record_object_forms.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

using record_forms::end_record;
using task_forms::owner_u16;
using task_forms::slot_owner;

constexpr u32 SLOT_CODE = 41;

constexpr u32 BONUS_FLAGS = 0x820;
constexpr u32 BONUS_FLAG_VARIANT = 0x40;  // variants 1, 3, 4 and 5
constexpr u32 HELD_VARIANT = 2;           // its active time is rewritten every frame
constexpr u32 ROW_CODE_KEPT = 0x3F;       // bits 6 and 7 of the row's byte +43 cleared at start
constexpr u32 ROW_CODE_BOOSTED = 0x80;
constexpr f32 BOOST = 1.25f;
constexpr u32 RANDOM_STREAM = 1;

// player_bonus_start's frame (32 bytes, its layout is ours): the attribute code and amount
// halfwords at +0 and +2, s0 +16, s1 +20, ra +28.
constexpr u32 BONUS_FRAME = 32;
constexpr u32 BONUS_CODE_AT = 0, BONUS_AMOUNT_AT = 2;

// The follow tail with the owner given: the record stays while the owner plays the bound motion,
// is not gone and the record has not ended.
bool bound_to(u32 object, u32 owner) {
  return kit::sext16(psp_load_u16(object + TASK_OBJECT_FRAME_COUNTER)) == psp_load_u16(owner + GAME_ACTOR_MOTION_ID) &&
         psp_load_u8(object + TASK_OBJECT_ROW_PHASE) != 0 &&
         psp_load_u8(owner + GAME_ACTOR_MODE) < record_forms::OWNER_GONE;
}

}  // namespace

// ---- SlotMotionTaskObject.

// 0x09b9cba0 slot_motion_construct and 0x09b9cbd8 slot_motion_destruct.
TASK_OBJECT_CONSTRUCT(slot_motion_construct, SLOT_BONUS_OBJECTS_SLOT_TABLE)
TASK_OBJECT_DESTRUCT(slot_motion_destruct, SLOT_BONUS_OBJECTS_SLOT_TABLE)
// 0x09b9cc38 slot_motion_init: a0 = object, a1 = owner, a2 = variant 1-3.
MOTION_RECORD_INIT(slot_motion_init, SLOT_CODE, true)
// 0x09b9ccc8 slot_motion_noop and 0x09b9d010 slot_motion_noop_b.
TASK_OBJECT_EMPTY(slot_motion_noop)
TASK_OBJECT_EMPTY(slot_motion_noop_b)

// 0x09b9ccd0 slot_motion_start: a0 = object. Flag 0x20, the variant's row with its shape word, the
// owner's area, size 1.0, the delay adjusted to the owner's motion, a serial, virtual +36, the
// first state. Object in s0, the owner (from the actor table) in s1.
KIT_ENTRIES(slot_motion_start);
KIT_BODY(slot_motion_start) {
  KIT_BEGIN(slot_motion_start);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = slot_owner(reg(R_S0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0x20;
  KIT_CALL_NOADDR(1, task_object_set_flags192);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
  reg(R_A3) = SLOT_ROWS;
  KIT_CALL_NOADDR(2, task_object_load_record);
  task_forms::take_row_word(reg(R_S0), SLOT_BONUS_OBJECTS_SLOT_WORDS);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_AREA_ID, owner_u16(reg(R_S1), GAME_ACTOR_AREA));
  psp_store_float(reg(R_S0) + TASK_OBJECT_OWNER_SIZE, 1.0f);
  task_forms::adjust_row_delay(reg(R_S0), reg(R_S1));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, task_object_take_serial);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(4, task_forms::virtual_slot(reg(R_S0), TASK_OBJECT_VIRTUAL_SLOT36));
  TASK_OBJECT_STATE_IF_SET(5, SLOT_START);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9cea0 slot_motion_follow: a0 = object. Kept while the owner plays the bound motion and the
// row lasts (whatever the owner's state byte); otherwise the row ends and the leave state comes.
KIT_ENTRIES(slot_motion_follow);
KIT_BODY(slot_motion_follow) {
  KIT_BEGIN(slot_motion_follow);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = slot_owner(reg(R_S0));
  if (kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER)) != owner_u16(reg(R_S1), GAME_ACTOR_MOTION_ID) ||
      psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE) == 0) {
    end_record(reg(R_S0));
    TASK_OBJECT_STATE_IF_SET(1, SLOT_LEAVE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9cf58 slot_motion_end.
MOTION_RECORD_END(slot_motion_end, SLOT_END)
// 0x09b9cfc8 slot_motion_relay_a (virtual +36) and 0x09b9cfd8, 0x09b9cfe8, 0x09b9cff8 (+40).
TASK_OBJECT_FORWARD(slot_motion_relay_a, TASK_OBJECT_VIRTUAL_SLOT36)
TASK_OBJECT_FORWARD(slot_motion_relay_b, TASK_OBJECT_VIRTUAL_SLOT40)
TASK_OBJECT_FORWARD(slot_motion_relay_c, TASK_OBJECT_VIRTUAL_SLOT40)
TASK_OBJECT_FORWARD(slot_motion_relay_d, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b9d008 slot_motion_finish.
MOTION_RECORD_FINISH(slot_motion_finish)

// ---- PlayerBonusTaskObject (its constructor and initialiser stand with the factories).

// 0x09b9d050 player_bonus_destruct.
TASK_OBJECT_DESTRUCT(player_bonus_destruct, TASK_CODE48_TABLE)
// 0x09b9d140 player_bonus_noop and 0x09b9d5f8 player_bonus_noop_b.
TASK_OBJECT_EMPTY(player_bonus_noop)
TASK_OBJECT_EMPTY(player_bonus_noop_b)

// 0x09b9d148 player_bonus_start: a0 = object. The player of slot +21, flags 0x820, the player's
// area, row variant + 1 with its shape word, the player's attribute bonus (codes 1, 2 and 4 only
// on a draw that is a multiple of 3), flag 0x40 but for variant 2, the row code's bits 6 and 7
// cleared, the chance boost of the value byte, the delay, a serial, virtual +36, the first state.
// Object in s0, the player in s1.
constexpr kit::frame_layout PLAYER_BONUS_START_FRAME{BONUS_FRAME, {{R_S0, 16}, {R_S1, 20}, {R_RA, 28}}};
KIT_ENTRIES(player_bonus_start);
KIT_BODY(player_bonus_start) {
  KIT_BEGIN(player_bonus_start);
  KIT_FRAME_OPEN(PLAYER_BONUS_START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S0) + TASK_OBJECT_OWNER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = BONUS_FLAGS;
  KIT_CALL_NOADDR(2, task_object_set_flags192);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_STOP_REQUEST, 0);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_AREA_ID, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_AREA));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = kit::add(psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND), 1);
  reg(R_A3) = BONUS_ROWS;
  KIT_CALL_NOADDR(3, task_object_load_record);
  task_forms::take_row_word(reg(R_S0), BONUS_WORDS);
  psp_store_u16(reg(R_SP) + BONUS_CODE_AT, 0);
  psp_store_u16(reg(R_SP) + BONUS_AMOUNT_AT, 0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_SP) + BONUS_CODE_AT;
  reg(R_A2) = reg(R_SP) + BONUS_AMOUNT_AT;
  KIT_CALL_NOADDR(4, player_attribute_bonus_get);
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_SP) + BONUS_AMOUNT_AT))) > 0) {
    const u32 code = psp_load_u16(reg(R_SP) + BONUS_CODE_AT);
    if (code == 2 || code == 4 || code == 1) {
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = RANDOM_STREAM;
      KIT_CALL_NOADDR(5, eboot::random16);
      if ((reg(R_V0) & 0xFFFF) % 3 == 0) {
        psp_store_u16(reg(R_S0) + TASK_OBJECT_ELEMENT_FLAGS, psp_load_u16(reg(R_SP) + BONUS_CODE_AT));
        psp_store_u8(reg(R_S0) + TASK_OBJECT_ELEMENT_VALUE, psp_load_u16(reg(R_SP) + BONUS_AMOUNT_AT) & 0xFF);
      }
    } else {
      psp_store_u16(reg(R_S0) + TASK_OBJECT_ELEMENT_FLAGS, code);
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ELEMENT_VALUE, psp_load_u16(reg(R_SP) + BONUS_AMOUNT_AT) & 0xFF);
    }
  }
  {
    const u32 variant = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
    if (variant == 5 || variant == 4 || variant == 3 || variant == 1) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = BONUS_FLAG_VARIANT;
      KIT_CALL_NOADDR(6, task_object_set_flags192);
    }
  }
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ELEMENT_CODE, psp_load_u8(reg(R_S0) + TASK_OBJECT_ELEMENT_CODE) & ROW_CODE_KEPT);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(7, player_chance_percent_get);
  psp_store_u8(reg(R_SP) + BONUS_CODE_AT, reg(R_V0));  // the chance byte across the draw
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = RANDOM_STREAM;
  KIT_CALL_NOADDR(8, eboot::random16);
  if (kit::as_signed((reg(R_V0) & 0xFFFF) % 100) < kit::as_signed(kit::sext8(psp_load_u8(reg(R_SP) + BONUS_CODE_AT)))) {
    const u32 value = psp_load_u8(reg(R_S0) + TASK_OBJECT_POWER);
    psp_store_u8(reg(R_S0) + TASK_OBJECT_POWER, kit::trunc_w(static_cast<f32>(value) * BOOST) & 0xFF);
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ELEMENT_CODE, psp_load_u8(reg(R_S0) + TASK_OBJECT_ELEMENT_CODE) | ROW_CODE_BOOSTED);
  }
  task_forms::adjust_row_delay(reg(R_S0), reg(R_S1));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9, task_object_take_serial);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(10, task_forms::virtual_slot(reg(R_S0), TASK_OBJECT_VIRTUAL_SLOT36));
  TASK_OBJECT_STATE_IF_SET(11, BONUS_START);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9d478 player_bonus_follow: a0 = object. The player of slot +21; variant 2 holds its active
// time; then the follow tail with the player: the row ends and the leave state comes once the
// player leaves the bound motion, its state byte reaches 2 or the row has ended.
KIT_ENTRIES(player_bonus_follow);
KIT_BODY(player_bonus_follow) {
  KIT_BEGIN(player_bonus_follow);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S0) + TASK_OBJECT_OWNER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S1) = reg(R_V0);
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == HELD_VARIANT) record_forms::hold(reg(R_S0));
  if (!bound_to(reg(R_S0), reg(R_S1))) {
    end_record(reg(R_S0));
    TASK_OBJECT_STATE_IF_SET(2, BONUS_LEAVE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9d540 player_bonus_end.
MOTION_RECORD_END(player_bonus_end, BONUS_END)
// 0x09b9d5b0 player_bonus_relay_a (virtual +36) and 0x09b9d5c0, 0x09b9d5d0, 0x09b9d5e0 (+40).
TASK_OBJECT_FORWARD(player_bonus_relay_a, TASK_OBJECT_VIRTUAL_SLOT36)
TASK_OBJECT_FORWARD(player_bonus_relay_b, TASK_OBJECT_VIRTUAL_SLOT40)
TASK_OBJECT_FORWARD(player_bonus_relay_c, TASK_OBJECT_VIRTUAL_SLOT40)
TASK_OBJECT_FORWARD(player_bonus_relay_d, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b9d5f0 player_bonus_finish.
MOTION_RECORD_FINISH(player_bonus_finish)

}  // namespace game::game_task
