// The player character's shot action: the shot motion with its objects for the hold level, one
// item of the selected pouch slot used up, and the chains into a turn, the cross follow-up or
// the command. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/pc_action_set.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

// Plays the shot as a small state machine on the character's step. Step 0 starts the motion,
// spawns the shot's objects, settles the pouch and leaves; the following calls only watch the
// animation and request the next action. The request is chosen in a fixed order: motion ended,
// then cross with enough gauge, then the held command. Pouch changes are kept to the local player,
// while the copied slot fields are written for other players too. The two limits here bound the
// middle range of stick directions that causes no turn.
constexpr u32 TURN_NEGATIVE_BELOW = 23666;  // 0x5C72, 130 degrees
constexpr u32 TURN_POSITIVE_FROM = 41870;   // 0xA38E, 230 degrees
constexpr u32 QUARTER_TURN = 0x4000;
constexpr u32 POUCH_CURSOR_SEARCH_START = 24;
constexpr u32 POUCH_CURSOR_SEARCH_MODE = 2;

// The turned yaw, kept to 16 bits, becomes the aim heading too.
inline void turn_yaw(u32 pc, u32 yaw) {
  // The mask makes the yaw wrap: 0xF000 plus a quarter turn is 0x13000 and is stored as 0x3000.
  // Both fields have to get the same value, or the aim heading would keep pointing the old way.
  psp_store_u32(pc + PLAYER_CHARACTER_YAW, yaw & 0xFFFF);
  psp_store_u16(pc + PLAYER_CHARACTER_YAW_TARGET, yaw & 0xFFFF);
}

}  // namespace

// 0x09bb4f80 pc_action_shot: a0 the character, a1 the variant (0, else acts as 1). The 16-byte
// frame keeps ra +12, s1 the character +8, s0 the variant +4 and s2 the selected slot +0.
KIT_BODY(pc_action_shot) {
  KIT_BEGIN(pc_action_shot);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  // s2 is saved by hand, apart from the frame's own registers, so every way out has to pass
  // through the epilogue that restores it.
  kit::save(R_S2, 0);
  pc_set::hold_adjust_delay(kit::reg(R_S1));
  // This branch always ends at the epilogue, so the frame tests further down do not run in the
  // call that starts the motion.
  if (pc_set::step_of(kit::reg(R_S1)) == 0) {
    pc_set::set_step(kit::reg(R_S1), 1);
    psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_471, 255);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
    if (kit::reg(R_S0) == 0) {
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_step_b, kit::reg(R_S1), 1409, 1410);
      KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1408, 0, 0);
    } else {
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::cx_object_step_b, kit::reg(R_S1), 1416, 1417);
      KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1415, 0, 0);
    }
    KIT_CALL_NOADDR_WITH(6, pc_hold_level_compute, kit::reg(R_S1));
    // Only the low byte of the answer is the level, and it is stored before the objects are
    // spawned.
    psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_NET_1550, kit::reg(R_V0) & 0xFF);
    kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    kit::reg(R_A1) = kit::reg(R_S1);
    KIT_CALL_NOADDR(7, task_shot_spawn);
    // Cleared after the level is computed and the objects are spawned, and before the slot check,
    // so a shot with no selected slot resets the timer too.
    psp_store_u16(kit::reg(R_S1) + PLAYER_CHARACTER_KIND_TIMER, 0);
    // Kept in s2 across the calls, because the cursor may move below while the shot still belongs
    // to this slot.
    kit::reg(R_S2) = psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_BOUND_COPY);
    if (kit::reg(R_S2) == NO_POUCH_SLOT) goto epilogue;
    if (pc_is_local(kit::reg(R_S1))) {
      kit::reg(R_A0) = game_state();
      kit::reg(R_A1) = 1;
      kit::reg(R_A2) = psp_load_u16(kit::reg(R_S1) + PLAYER_CHARACTER_PLAYER_INDEX);
      KIT_CALL_NOADDR(8, eboot::byte46_kind_switch);
      // A nonzero low byte keeps the item. The check for an empty slot below runs either way.
      if ((kit::reg(R_V0) & 0xFF) == 0) {
        kit::reg(R_A0) = kit::reg(R_S1);
        kit::reg(R_A1) = pc_set::pouch_item(kit::reg(R_S2));
        kit::reg(R_A2) = 0xFFFFFFFFu;  // one item used up
        kit::reg(R_A3) = 0;
        KIT_CALL_NOADDR(9, eboot::item_give_local);
      }
      const u32 cursor = psp_load_u16(kit::reg(R_S1) + PLAYER_CHARACTER_BOUND_SLOT);
      // The count is read after the item was taken, and as signed, so 0xFFFF (-1) counts as empty
      // like 0. A cursor that rests on another slot stays there even if that slot is empty.
      if (cursor == kit::reg(R_S2) && kit::as_signed(kit::sext16(psp_load_u16(pc_set::pouch_count_address(cursor)))) <= 0) {
        kit::reg(R_A0) = kit::reg(R_S1);
        kit::reg(R_A1) = POUCH_CURSOR_SEARCH_START;
        kit::reg(R_A2) = POUCH_CURSOR_SEARCH_MODE;
        KIT_CALL_NOADDR(10, eboot::player_state_value_get);
        psp_store_u16(kit::reg(R_S1) + PLAYER_CHARACTER_BOUND_SLOT, kit::reg(R_V0) & 0xFFFF);
        // The stock has to follow the cursor: if the search answers 7 and slot 7 holds 9, the
        // cursor becomes 7 and the stock 9.
        psp_store_u16(kit::reg(R_S1) + PLAYER_CHARACTER_BOUND_STOCK,
                      psp_load_u16(pc_set::pouch_count_address(kit::reg(R_V0) & 0xFFFF)));
        KIT_CALL_NOADDR_WITH(11, eboot::player_cursor_slot_refresh, kit::reg(R_S1));
      }
    }
    // Copied after a possible cursor move, so the copy holds the new slot's stock and not the
    // emptied one's.
    psp_store_u16(kit::reg(R_S1) + PLAYER_CHARACTER_BOUND_STOCK_COPY,
                  psp_load_u16(kit::reg(R_S1) + PLAYER_CHARACTER_BOUND_STOCK));
    psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_BOUND_CAP_COPY,
                 psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_BOUND_CAPACITY));
    psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_BOUND_FILL_MIRROR,
                 psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_BOUND_FILL));
    psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_SHOT_SLOT, kit::reg(R_S2));
    goto epilogue;
  }

  // Frame 8 is looked for on layer 1, whereas the chain frame below is tested on layer 0.
  guest_regs.f[12] = (8.0f); KIT_CALL_NOADDR_WITH(12, ::game::eboot::animation_frame_window_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 1);
  // Only step 1 advances, so a later step is never set back to 2.
  if ((kit::reg(R_V0) & 0xFF) != 0 && pc_set::step_of(kit::reg(R_S1)) == 1) pc_set::set_step(kit::reg(R_S1), 2);
  // Comes before the chains, so a cross press in the call that finds the motion ended is ignored.
  if (!pc_set::motion_running(kit::reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(13, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 1, 7, 5);
    goto epilogue;
  }
  // Variant 0 opens the chains at frame 40, any other variant at frame 22.
  guest_regs.f[12] = (kit::reg(R_S0) == 0 ? 40.0f : 22.0f); KIT_CALL_NOADDR_WITH(14, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((kit::reg(R_V0) & 0xFF) == 0) goto epilogue;
  // Both conditions sit in one test so that a press with gauge 74 falls through to the held
  // command instead of being swallowed.
  if (pc_set::pressed(kit::reg(R_S1), PLAYER_CHARACTER_PAD_CROSS) && pc_set::gauge_affords(kit::reg(R_S1))) {
    if (!pc_set::held(kit::reg(R_S1), PLAYER_CHARACTER_PAD_STICK_BITS)) {
      KIT_CALL_NOADDR_WITH(15, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 1, 8, 4);
      goto epilogue;
    }
    if (kit::sext8(psp_load_u8(game_state() + GAME_STATE_STICK_MODE)) == 1) {
      kit::reg(R_A0) = psp_load_u32(CAMERA_PTR);
      KIT_CALL_NOADDR(16, eboot::camera_view_heading);
      // camera + 0x4000 + (stick + 0x4000) - yaw, taken modulo 65536 (the heading's high half
      // drops out with it)
      kit::reg(R_V0) = kit::sub(kit::add(kit::add(kit::reg(R_V0), QUARTER_TURN),
                                         kit::add(psp_load_u16(kit::reg(R_S1) + PLAYER_CHARACTER_STICK_ANGLE), QUARTER_TURN)),
                                psp_load_u32(kit::reg(R_S1) + PLAYER_CHARACTER_YAW)) &
                       0xFFFF;
    } else {
      // Neither camera nor yaw enters here: stick 0x6000 gives 0xA000 (40960), inside the middle
      // range, so no turn.
      kit::reg(R_V0) = kit::add(psp_load_u16(kit::reg(R_S1) + PLAYER_CHARACTER_STICK_ANGLE), QUARTER_TURN) & 0xFFFF;
    }
    // 23665 turns by minus a quarter, 23666 to 41869 leave the yaw untouched with its high bits,
    // and 41870 turns by plus a quarter.
    if (kit::reg(R_V0) < TURN_NEGATIVE_BELOW) {
      turn_yaw(kit::reg(R_S1), kit::sub(psp_load_u32(kit::reg(R_S1) + PLAYER_CHARACTER_YAW), QUARTER_TURN));
    } else if (kit::reg(R_V0) >= TURN_POSITIVE_FROM) {
      turn_yaw(kit::reg(R_S1), kit::add(psp_load_u32(kit::reg(R_S1) + PLAYER_CHARACTER_YAW), QUARTER_TURN));
    }
    // Requested whether or not the yaw was turned.
    KIT_CALL_NOADDR_WITH(17, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 0, 28, 4);
  } else if (psp_load_u32(kit::reg(R_S1) + PLAYER_CHARACTER_HELD_COMMAND) == 2) {
    KIT_CALL_NOADDR_WITH(18, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 1, 15, 5);
  }
epilogue:
  kit::restore(R_S2, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
