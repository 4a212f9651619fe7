// The lobby actor's actions at a gathering spot (motion set 8, numbers 0 to 8 and 24): the three
// take-item actions, the slot-request actions that hand over to the scene controller, the
// throw-and-wait action with its cross branch and its two outcomes. Each handler takes a0 = the actor, runs once
// per frame while its pair is selected and keeps a 16-byte frame (ra at +12, s0 the actor at +8,
// s1 at +4 where a value lives across a call). Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/system_services/vfpu_inline.h"
#include "game/lobby_task/lobby_actors/motion_steps.h"
#include "game_records/eboot/flagged_draw_record.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/lobby_check_service.h"
#include "game_records/eboot/lobby_context.h"

namespace game::lobby_task {
namespace {

namespace ms = motion_steps;
namespace vf = eboot::vfpu_inline;

// The game-data table-0 indexes of the empty-spot messages: u16 words of the main executable's data.

constexpr u32 FLAG_THROWN = 0x80000;  // actor_flags_set at the throw's set-up
constexpr u32 BEHAVIOUR_VALUE_8 = 8;  // in PLAYER_CHARACTER_ACTION_FLAGS, cleared at that set-up
constexpr u32 CATCH_VARIANT_ITEM = 139;  // PLAYER_CHARACTER_ITEM_IN_USE that throws variant 1
constexpr u32 GIVE_RESULT_NO_NOTICE = 3;  // the give posts no notice of its own for it with flags 0

u32 current_spot() { return psp_load_u32(psp_load_u32(GAME_SUB_PROGRESS_PTR) + LOBBY_CHECK_SERVICE_DRAW_RECORD_INDEX); }
void attempt_spent() {
  const u32 at = game_state() + GAME_STATE_TWO_LINE_KIND;
  psp_store_u8(at, psp_load_u8(at) - 1);
}

// The actor turned toward its focus point: the horizontal direction normalised (a zero vector
// stays zero), its angle measured from +z toward +x.
void face_focus_point(u32 actor) {
  f32 dx = psp_load_float(actor + PLAYER_CHARACTER_MOVE_TARGET) - psp_load_float(actor + PLAYER_CHARACTER_POSITION_QUAD);
  f32 dz = psp_load_float(actor + PLAYER_CHARACTER_MOVE_TARGET + 8) - psp_load_float(actor + PLAYER_CHARACTER_Z);
  const f32 squares = dx * dx + dz * dz;
  const f32 scale = squares == 0.0f ? 0.0f : vf::unary(vf::VRSQ, squares);
  dx = dx * scale;
  dz = dz * scale;
  const f32 theta = vf::atan2(-dz, dx);
  const u32 units = kit::trunc_w(theta * 65536.0f / 6.2831855f + 0.5f) & 0xFFFF;
  psp_store_u16(actor + PLAYER_CHARACTER_YAW_TARGET, kit::add(units, 0x4000) & 0xFFFF);
}

}  // namespace

// The common set-up of the throw and its outcomes after the step: timer, ground byte and flags.
#define SPOT_THROW_SETUP(N)                                                               \
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);                             \
  KIT_CALL_NOADDR_WITH(N##0, eboot::actor_byte640_flags_update, kit::reg(R_S0), 0, 0, 0); \
  reg(R_A0) = reg(R_S0);                                                                  \
  reg(R_A1) = FLAG_THROWN;                                                                \
  KIT_CALL_NOADDR(N##1, eboot::actor_flags_set);                                          \
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS,                                \
                psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) & ~BEHAVIOUR_VALUE_8)

// A take-item action: CODE at the take-item speed; at frame 120 the head of the spot's queue
// (the four ids at QUEUE + 8 x spot of the GameState) goes to the pouch, or the empty-spot
// notice when the queue is empty; at the motion's end the default motion. s1 holds the spot.
#define TAKE_ITEM_ACTION(F, CODE, QUEUE)                                                                         \
  KIT_BODY(F) {                                                                                                  \
    KIT_BEGIN(F);                                                                                                \
    KIT_FRAME_OPEN(ms::ACTOR_FRAME_S1);                                                                          \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                             \
    reg(R_S1) = current_spot();                                                                                  \
    if (ms::step_of(reg(R_S0)) == 0) {                                                                           \
      KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, kit::reg(R_S0), CODE, static_cast<u32>(0), 0); \
      ms::set_step(reg(R_S0), 1);                                                                                \
      ms::take_item_speed(reg(R_S0));                                                                            \
      KIT_FRAME_RETURN();                                                                                        \
    }                                                                                                            \
    MS_CUE_TEST(2, 120.0f);                                                                                      \
    if (reg(R_V0) == 1) {                                                                                        \
      if (psp_load_u16(game_state() + (QUEUE) + 8 * reg(R_S1)) == 0) {                                           \
        MS_EMPTY_SPOT(3, EMPTY_SPOT_RECORD_INDEX);                                                               \
      } else {                                                                                                   \
        KIT_CALL_NOADDR_WITH(4, eboot::item_give_with_notices, psp_load_u32(MENU_CONTEXT_PTR), reg(R_S0),        \
                             psp_load_u16(game_state() + (QUEUE) + 8 * reg(R_S1)),                               \
                             kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_UI_TICKET)), 3, 1);           \
        KIT_CALL_NOADDR(5, eboot::pouch_save_copy);                                                              \
        const u32 q = game_state() + (QUEUE) + 8 * reg(R_S1);                                                    \
        psp_store_u16(q, psp_load_u16(q + 2));                                                                   \
        psp_store_u16(q + 2, psp_load_u16(q + 4));                                                               \
        psp_store_u16(q + 4, psp_load_u16(q + 6));                                                               \
        psp_store_u16(q + 6, 0);                                                                                 \
      }                                                                                                          \
    }                                                                                                            \
    if (!ms::layer0_running(reg(R_S0))) {                                                                        \
      ms::lobby_mode_clear();                                                                                    \
      KIT_CALL_NOADDR_WITH(6, lobby_actor_restart, kit::reg(R_S0), 0, 4, 0);                                     \
    }                                                                                                            \
    KIT_FRAME_RETURN();                                                                                          \
    KIT_END();                                                                                                   \
  }

// 0x09ab22f8 lobby_actor_take_item_a: motion 1415, queue A.
TAKE_ITEM_ACTION(lobby_actor_take_item_a, 1415, GAME_STATE_PICK_LIST_A)
// 0x09ab2478 lobby_actor_take_item_b: motion 1418, queue B.
TAKE_ITEM_ACTION(lobby_actor_take_item_b, 1418, GAME_STATE_AREA_PROGRESS_ENTRIES)

#undef TAKE_ITEM_ACTION

// A slot-request action: motion 1849; at frame 90 the entry (number K, from 1, of SIZE-byte
// entries at LIST of the GameState) is looked at: empty gives the empty-spot notice and the
// action ends with the lobby mode and request byte cleared; otherwise it ends with the request
// byte 1 and the scene controller's REQUEST. s1 holds the entry number.
#define SLOT_REQUEST_ACTION(F, TURNS, CHOICE, LIST, SIZE, REQUEST)                                                   \
  KIT_BODY(F) {                                                                                                      \
    KIT_BEGIN(F);                                                                                                    \
    KIT_FRAME_OPEN(ms::ACTOR_FRAME_S1);                                                                              \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                                 \
    if (TURNS) face_focus_point(reg(R_S0));                                                                          \
    reg(R_S1) = psp_load_u8(game_state() + (CHOICE));                                                                \
    if (ms::step_of(reg(R_S0)) == 0) {                                                                               \
      KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1849, static_cast<u32>((-14)), 0); \
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);                                                 \
      ms::set_step(reg(R_S0), 1);                                                                                    \
      KIT_FRAME_RETURN();                                                                                            \
    }                                                                                                                \
    MS_CUE_TEST(2, 90.0f);                                                                                           \
    if (reg(R_V0) == 1 && psp_load_u16(game_state() + (LIST) + (SIZE) * kit::sub(reg(R_S1), 1)) == 0) {              \
      MS_EMPTY_SPOT(3, EMPTY_SPOT_RECORD_INDEX);                                                                     \
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 1);                                                 \
    }                                                                                                                \
    if (ms::layer0_running(reg(R_S0))) KIT_FRAME_RETURN();                                                           \
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471) != 0) {                                            \
      ms::lobby_mode_clear();                                                                                        \
      psp_store_u8(ms::lobby_context() + LOBBY_CONTEXT_BUSY, 0);                                                     \
    } else {                                                                                                         \
      psp_store_u8(ms::lobby_context() + LOBBY_CONTEXT_BUSY, 1);                                                     \
      reg(R_A0) = psp_load_u32(NETLINK_PEER_TABLE_PTR);                                                              \
      KIT_CALL_NOADDR(4, REQUEST);                                                                                   \
    }                                                                                                                \
    KIT_CALL_NOADDR_WITH(5, lobby_actor_restart, kit::reg(R_S0), 0, 10, 0);                                          \
    KIT_FRAME_RETURN();                                                                                              \
    KIT_END();                                                                                                       \
  }

// 0x09ab25f8 lobby_actor_slot_request_400: the 16-byte entries, request 0x400.
SLOT_REQUEST_ACTION(lobby_actor_slot_request_400, false, GAME_STATE_PICK_C_CHOICE, GAME_STATE_PICK_LIST_C, 16,
                    ctl_request_400)
// 0x09ab2758 lobby_actor_slot_request_800: the 12-byte entries, request 0x800; turned toward the
// focus point in every call.
SLOT_REQUEST_ACTION(lobby_actor_slot_request_800, true, GAME_STATE_PICK_D_CHOICE, GAME_STATE_PICK_LIST_D, 12,
                    ctl_request_800)

#undef SLOT_REQUEST_ACTION

// 0x09ab2ac0 lobby_actor_throw_and_spawn: motion 1805; at frame 104 the thrown object (variant 1
// for item 139); at the motion's end the wait (8, 5) in the same frame.
KIT_BODY(lobby_actor_throw_and_spawn) {
  KIT_BEGIN(lobby_actor_throw_and_spawn);
  KIT_FRAME_OPEN(ms::ACTOR_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, 2);
  if (ms::step_of(reg(R_S0)) == 0) {
    ms::set_step(reg(R_S0), 1);
    SPOT_THROW_SETUP(1);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BYTE_1520, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_HANDED, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_1680, 1);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1805, static_cast<u32>((-2)), 0);
    KIT_FRAME_RETURN();
  }
  MS_CUE_TEST(3, 104.0f);
  if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_IN_USE) == CATCH_VARIANT_ITEM ? 1 : 0;
    KIT_CALL_NOADDR(4, game_sub::managed_object_spawn_class_e);
  }
  if (!ms::layer0_running(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(5, obj_vcall27_mark, kit::reg(R_S0), 8, 5, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab2bd0 lobby_actor_wait_for_cross: motion 1806 until cross; the action flag follows the
// thrown object's state byte once it is set.
KIT_BODY(lobby_actor_wait_for_cross) {
  KIT_BEGIN(lobby_actor_wait_for_cross);
  KIT_FRAME_OPEN(ms::ACTOR_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, 2);
  if (ms::step_of(reg(R_S0)) == 0) {
    ms::set_step(reg(R_S0), 1);
    SPOT_THROW_SETUP(1);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1806, static_cast<u32>(2), 0);
    KIT_FRAME_RETURN();
  }
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BYTE_1520) != 0 &&
      psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471) == 0) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 1);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, lobby_actor_cross_branch);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab2c98 lobby_actor_catch_success: 1807, at its frame 118 motion 1808, at that one's frame
// 120 the catch announced, an attempt spent and the catch given; at the end the default motion.
KIT_BODY(lobby_actor_catch_success) {
  KIT_BEGIN(lobby_actor_catch_success);
  KIT_FRAME_OPEN(ms::ACTOR_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, 2);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, 2);
  reg(R_V0) = ms::step_of(reg(R_S0));
  if (reg(R_V0) == 0) {
    ms::set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_1138, 0);
    SPOT_THROW_SETUP(1);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1807, static_cast<u32>(2), 0);
    KIT_FRAME_RETURN();
  }
  if (reg(R_V0) == 1) {
    MS_CUE_TEST(3, 118.0f);
    if (reg(R_V0) == 1) {
      ms::set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1808, static_cast<u32>(2), 0);
    }
    KIT_FRAME_RETURN();
  }
  MS_CUE_TEST(5, 120.0f);
  if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(6, eboot::ui_request_push, psp_load_u32(MENU_CONTEXT_PTR), 1, 11,
                         kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_HANDED)));
    KIT_CALL_NOADDR_WITH(7, eboot::sound_obj_start, psp_load_u32(SOUND_OBJECT_PTR), 6390);
    attempt_spent();
    KIT_CALL_NOADDR_WITH(8, eboot::item_give_with_notices, psp_load_u32(MENU_CONTEXT_PTR), reg(R_S0),
                         psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_HANDED),
                         kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_UI_TICKET)), 0, 1);
    if (reg(R_V0) == GIVE_RESULT_NO_NOTICE) {
      KIT_CALL_NOADDR_WITH(9, eboot::ui_request_push, psp_load_u32(MENU_CONTEXT_PTR), 1, 3,
                           kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_HANDED)));
    }
    KIT_CALL_NOADDR(12, eboot::pouch_save_copy);
  }
  if (!ms::layer0_running(reg(R_S0))) {
    ms::lobby_mode_clear();
    KIT_CALL_NOADDR_WITH(13, lobby_actor_restart, kit::reg(R_S0), 0, 2, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab2e70 lobby_actor_catch_miss: 1809; at frame 120 the miss notice (13) while the throw
// marker is set, else the empty-spot sound, an attempt spent and notice 3; at the end the
// default motion.
KIT_BODY(lobby_actor_catch_miss) {
  KIT_BEGIN(lobby_actor_catch_miss);
  KIT_FRAME_OPEN(ms::ACTOR_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (ms::step_of(reg(R_S0)) == 0) {
    ms::set_step(reg(R_S0), 1);
    SPOT_THROW_SETUP(1);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1809, static_cast<u32>(2), 0);
    KIT_FRAME_RETURN();
  }
  MS_CUE_TEST(3, 120.0f);
  if (reg(R_V0) == 1) {
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_1680) != 0) {
      KIT_CALL_NOADDR_WITH(4, eboot::ui_request_push, psp_load_u32(MENU_CONTEXT_PTR), 0, 13, 0);
    } else {
      KIT_CALL_NOADDR_WITH(5, eboot::sound_obj_start, psp_load_u32(SOUND_OBJECT_PTR), 6393);
      attempt_spent();
      KIT_CALL_NOADDR_WITH(6, eboot::ui_request_push, psp_load_u32(MENU_CONTEXT_PTR), 0, 3, 0);
    }
  }
  if (!ms::layer0_running(reg(R_S0))) {
    ms::lobby_mode_clear();
    KIT_CALL_NOADDR_WITH(7, lobby_actor_restart, kit::reg(R_S0), 0, 2, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab2fc0 lobby_actor_slot_request_200: motion 1849; at frame 90 the spot's draw record is
// looked at: empty gives the empty-look notice and the action ends with the lobby mode and
// request byte cleared; otherwise it ends with the scene controller's request 0x200.
KIT_BODY(lobby_actor_slot_request_200) {
  KIT_BEGIN(lobby_actor_slot_request_200);
  KIT_FRAME_OPEN(ms::ACTOR_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (ms::step_of(reg(R_S0)) == 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1849, static_cast<u32>((-14)), 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    ms::step_advance(reg(R_S0));
    KIT_FRAME_RETURN();
  }
  MS_CUE_TEST(2, 90.0f);
  if (reg(R_V0) == 1 &&
      psp_load_u16(game_state() + GAME_STATE_DRAW_RECORDS + 40 * current_spot() + FLAGGED_DRAW_RECORD_SLOT_IDS) == 0) {
    MS_EMPTY_SPOT(3, EMPTY_LOOK_RECORD_INDEX);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 1);
  }
  if (ms::layer0_running(reg(R_S0))) KIT_FRAME_RETURN();
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471) != 0) {
    ms::lobby_mode_clear();
    psp_store_u8(ms::lobby_context() + LOBBY_CONTEXT_BUSY, 0);
  } else {
    reg(R_A0) = psp_load_u32(NETLINK_PEER_TABLE_PTR);
    KIT_CALL_NOADDR(4, ctl_request_200);
  }
  KIT_CALL_NOADDR_WITH(5, lobby_actor_restart, kit::reg(R_S0), 0, 10, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab4e40 lobby_actor_take_item_c: motion 1849; at frame 90 the item held at the spot goes to
// the pouch (the halfword cleared), or the empty-look notice when there is none; at the
// motion's end the lobby mode cleared and the default motion.
KIT_BODY(lobby_actor_take_item_c) {
  KIT_BEGIN(lobby_actor_take_item_c);
  KIT_FRAME_OPEN(ms::ACTOR_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (ms::step_of(reg(R_S0)) == 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1849, static_cast<u32>((-14)), 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    ms::step_advance(reg(R_S0));
    KIT_FRAME_RETURN();
  }
  MS_CUE_TEST(2, 90.0f);
  if (reg(R_V0) == 1) {
    if (psp_load_u16(game_state() + GAME_STATE_SPOT_HELD_ITEM) == 0) {
      MS_EMPTY_SPOT(3, EMPTY_LOOK_RECORD_INDEX);
    } else {
      KIT_CALL_NOADDR_WITH(4, eboot::item_give_with_notices, psp_load_u32(MENU_CONTEXT_PTR), reg(R_S0),
                           psp_load_u16(game_state() + GAME_STATE_SPOT_HELD_ITEM),
                           kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_UI_TICKET)), 3, 1);
      KIT_CALL_NOADDR(5, eboot::pouch_save_copy);
      psp_store_u16(game_state() + GAME_STATE_SPOT_HELD_ITEM, 0);
    }
  }
  if (!ms::layer0_running(reg(R_S0))) {
    ms::lobby_mode_clear();
    KIT_CALL_NOADDR_WITH(6, lobby_actor_restart, kit::reg(R_S0), 0, 4, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef SPOT_THROW_SETUP

// 0x09ab4f70 lobby_actor_cross_branch: in the wait (number 5), cross hands over to the catch
// (8, 6) when the thrown object's state is 1 or more, else to the miss (8, 7). A leaf's frame
// of 16 bytes around the one call: ra at +12, s0 the actor at +8.
KIT_BODY(lobby_actor_cross_branch) {
  KIT_BEGIN(lobby_actor_cross_branch);
  if (psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER) != 5) KIT_RETURN();
  if ((psp_load_u32(reg(R_A0) + PLAYER_CHARACTER_PAD_PRESSED) & PLAYER_CHARACTER_PAD_CROSS) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(ms::ACTOR_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (kit::slt(0, kit::sext8(psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BYTE_1520))) != 0) {
    KIT_CALL_NOADDR_WITH(1, obj_vcall27_mark, kit::reg(R_S0), 8, 6, 0);
  } else {
    KIT_CALL_NOADDR_WITH(2, obj_vcall27_mark, kit::reg(R_S0), 8, 7, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
