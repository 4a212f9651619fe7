// ResidentActorQ: its initialisation at the home point, the per-frame update with the major and
// minor action dispatch (the handler is chosen by the minor action alone), the attachments, the
// destructor, the exchange list of the area and the local player's confirm word. Main thread
// only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_actor.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/actor_targets/actor_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/resident_actors_1_3/resident_actor_q.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 HELD_HALF = 99;  // +698 and +862 are held at it
constexpr u32 FULL_HEALTH = 200;
constexpr u32 START_RECORD = 2;
constexpr u32 ATTACHMENT_CODE = 34;

void hold_halfwords(u32 actor) {
  psp_store_u16(actor + GAME_ACTOR_SCAN_HOLD, HELD_HALF);
  psp_store_u16(actor + GAME_ACTOR_COUNTDOWN_698_, HELD_HALF);
}

}  // namespace

// 0x09af9b10 resident_q_init: a0 = the actor. The rest action (0, 0) with motion record 2, full
// health and the home record where it stands. The actor in s0.
constexpr kit::frame_layout RESIDENT_Q_INIT_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(resident_q_init) {
  KIT_BEGIN(resident_q_init);
  KIT_FRAME_OPEN(RESIDENT_Q_INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  hold_halfwords(reg(R_S0));
  psp_store_u16(reg(R_S0) + RESIDENT_Q_REST_VARIANT, 0);
  psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_Q_OFFER_ITEM, 0);
  psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_Q_WANTED_ITEM, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, actor_change_action_seeded);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = START_RECORD;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, actor_set_motion);
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_float(reg(R_S0) + GAME_ACTOR_HOME_POSITION + i, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION + i));
  }
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HOME_YAW, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 0);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, FULL_HEALTH);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX, FULL_HEALTH);
  for (u32 i = 0; i < 12; i += 4) psp_store_float(reg(R_S0) + GAME_ACTOR_SIZE + i, 1.0f);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 1);
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_float(reg(R_S0) + RESIDENT_ACTOR_Q_HOME_POSITION + i, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION + i));
  }
  psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_Q_HOME_YAW, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
  psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_Q_TALK_STARTED, 0);
  psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_Q_GESTURE_PLAYING, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_OPERATION));
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(4, eboot::sound_bank_select);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_Q_AT_REST, 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af9c60 resident_q_update: a0 = the actor. The dispatch once more when the action changed,
// then the turn step. The actor in s0.
constexpr kit::frame_layout RESIDENT_Q_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(resident_q_update) {
  KIT_BEGIN(resident_q_update);
  KIT_FRAME_OPEN(RESIDENT_Q_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  hold_halfwords(reg(R_S0));
  KIT_CALL_NOADDR(1, resident_q_action_dispatch);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_CHANGED) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, resident_q_action_dispatch);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, resident_q_turn_step);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af9cb8 resident_q_spawn_attachments: a0 = the actor. The class-0x01 spawn's mode is what the
// first spawn leaves in a2; we pass 0, the variant's own mode (mode 4 would copy the kind). The
// actor in s0.
constexpr kit::frame_layout RESIDENT_Q_SPAWN_ATTACHMENTS_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(resident_q_spawn_attachments) {
  KIT_BEGIN(resident_q_spawn_attachments);
  KIT_FRAME_OPEN(RESIDENT_Q_SPAWN_ATTACHMENTS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = ATTACHMENT_CODE;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, game_sub::managed_object_spawn_class_a);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, game_sub::spawn_class01_on_entity);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af9cf0 resident_q_empty_method
KIT_BODY(resident_q_empty_method) {
  KIT_ENTER(resident_q_empty_method);
  KIT_RETURN();
}

// 0x09af9cf8 resident_q_action_dispatch: a0 = the actor. Majors 0 to 7 jump through the game's
// table to a case that runs the minor dispatch in this 16-byte frame (ra at +12) and leaves
// through 0x09af9da4 (reload ra) and 0x09af9da8 (release).
constexpr kit::frame_layout RESIDENT_Q_ACTION_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(resident_q_action_dispatch, inner(0x09af9d2c), inner(0x09af9d3c), inner(0x09af9d4c), inner(0x09af9d5c),
            inner(0x09af9d6c), inner(0x09af9d7c), inner(0x09af9d8c), inner(0x09af9d9c), inner(0x09af9da4),
            inner(0x09af9da8));
KIT_BODY(resident_q_action_dispatch) {
  KIT_BEGIN(resident_q_action_dispatch);
  KIT_FRAME_OPEN(RESIDENT_Q_ACTION_DISPATCH_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET);
  if (reg(R_V0) >= RESIDENT_Q_ACTION_COUNT) goto release;
  KIT_JUMP(psp_load_u32(RESIDENT_Q_ACTIONS + 4 * reg(R_V0)));
  KIT_LABEL(0x09af9d2c);
  KIT_CALL_NOADDR(1, resident_q_minor_action_dispatch);
  goto exit;
  KIT_LABEL(0x09af9d3c);
  KIT_CALL_NOADDR(2, resident_q_minor_action_dispatch);
  goto exit;
  KIT_LABEL(0x09af9d4c);
  KIT_CALL_NOADDR(3, resident_q_minor_action_dispatch);
  goto exit;
  KIT_LABEL(0x09af9d5c);
  KIT_CALL_NOADDR(4, resident_q_minor_action_dispatch);
  goto exit;
  KIT_LABEL(0x09af9d6c);
  KIT_CALL_NOADDR(5, resident_q_minor_action_dispatch);
  goto exit;
  KIT_LABEL(0x09af9d7c);
  KIT_CALL_NOADDR(6, resident_q_minor_action_dispatch);
  goto exit;
  KIT_LABEL(0x09af9d8c);
  KIT_CALL_NOADDR(7, resident_q_minor_action_dispatch);
  goto exit;
  KIT_LABEL(0x09af9d9c);
  KIT_CALL(0x09af9d9c, resident_q_minor_action_dispatch);  // resumes at 0x09af9da4
exit:
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09af9da8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09afbc68 resident_q_minor_action_dispatch: a0 = the actor. The pair is recorded as
// dispatched, then minors 0 to 11 jump through the game's table to a case that calls its
// handler in this 16-byte frame (ra at +12) and leaves through 0x09afbd64 (reload ra) and
// 0x09afbd68 (release).
constexpr kit::frame_layout RESIDENT_Q_MINOR_ACTION_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(resident_q_minor_action_dispatch, inner(0x09afbcac), inner(0x09afbcbc), inner(0x09afbccc),
            inner(0x09afbcdc), inner(0x09afbcec), inner(0x09afbcfc), inner(0x09afbd0c), inner(0x09afbd1c),
            inner(0x09afbd2c), inner(0x09afbd3c), inner(0x09afbd4c), inner(0x09afbd5c), inner(0x09afbd64),
            inner(0x09afbd68));
KIT_BODY(resident_q_minor_action_dispatch) {
  KIT_BEGIN(resident_q_minor_action_dispatch);
  KIT_FRAME_OPEN(RESIDENT_Q_MINOR_ACTION_DISPATCH_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) >= RESIDENT_Q_MINOR_ACTION_COUNT) goto exit;
  KIT_JUMP(psp_load_u32(RESIDENT_Q_MINOR_ACTIONS + 4 * reg(R_V0)));
  KIT_LABEL(0x09afbcac);
  KIT_CALL_NOADDR(1, resident_q_idle_table_gestures);
  goto exit;
  KIT_LABEL(0x09afbcbc);
  KIT_CALL_NOADDR(2, resident_q_rest_at_home);
  goto exit;
  KIT_LABEL(0x09afbccc);
  KIT_CALL_NOADDR(3, resident_q_hop);
  goto exit;
  KIT_LABEL(0x09afbcdc);
  KIT_CALL_NOADDR(4, resident_q_talk_start);
  goto exit;
  KIT_LABEL(0x09afbcec);
  KIT_CALL_NOADDR(5, resident_q_talk_wait);
  goto exit;
  KIT_LABEL(0x09afbcfc);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(6, resident_q_reply_gesture);
  goto exit;
  KIT_LABEL(0x09afbd0c);
  KIT_CALL_NOADDR(7, resident_q_idle_gestures);
  goto exit;
  KIT_LABEL(0x09afbd1c);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(8, resident_q_reply_gesture);
  goto exit;
  KIT_LABEL(0x09afbd2c);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(9, resident_q_reply_gesture);
  goto exit;
  KIT_LABEL(0x09afbd3c);
  KIT_CALL_NOADDR(10, resident_q_reply_gesture_m12);
  goto exit;
  KIT_LABEL(0x09afbd4c);
  KIT_CALL_NOADDR(11, resident_q_face_home);
  goto exit;
  KIT_LABEL(0x09afbd5c);
  KIT_CALL(0x09afbd5c, resident_q_one_shot_gesture);  // resumes at 0x09afbd64
exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09afbd68);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09afbf28 resident_q_exchange_list_select: v0 = the exchange list of the area number
// (GameState +0x6AF10), or 0.
KIT_BODY(resident_q_exchange_list_select) {
  KIT_ENTER(resident_q_exchange_list_select);
  {
    const u32 area = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
    u32 list = 7;  // none
    if (area == 2 || area == 16) list = 0;
    if (area == 3 || area == 17) list = 1;
    if (area == 4 || area == 18) list = 2;
    if (area == 6 || area == 20) list = 3;
    if (area == 11 || area == 21) list = 4;
    if (area == 26) list = 5;
    if (area == 28) list = 6;
    reg(R_V0) = list == 7 ? 0 : RESIDENT_Q_EXCHANGE_LISTS + RESIDENT_Q_EXCHANGE_LIST_SIZE * list;
  }
  KIT_RETURN();
}

// 0x09afc028 resident_q_player_word_4384_is_one: v0 = 1 when the local player's word +4384 is 1; no
// player counts as 0.
constexpr kit::frame_layout RESIDENT_Q_PLAYER_WORD_4384_IS_ONE_FRAME{16, {{R_RA, 12}}};
KIT_BODY(resident_q_player_word_4384_is_one) {
  KIT_BEGIN(resident_q_player_word_4384_is_one);
  KIT_FRAME_OPEN(RESIDENT_Q_PLAYER_WORD_4384_IS_ONE_FRAME);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_V0) = reg(R_V0) != 0 && psp_load_u32(reg(R_V0) + PLAYER_CHARACTER_STATE_4384) == 1 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afc060 resident_q_destructor: a0 = the object, a1 = the flags (a positive low halfword frees
// it); v0 = the object. The flags in s1, the object in s0.
constexpr kit::frame_layout RESIDENT_Q_DESTRUCTOR_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(resident_q_destructor) {
  KIT_BEGIN(resident_q_destructor);
  KIT_FRAME_OPEN(RESIDENT_Q_DESTRUCTOR_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) != 0) {
    psp_store_u32(reg(R_S0), RESIDENT_ACTOR_Q_VTABLE);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, actor_base_destructor);
    if (kit::slt(0, kit::sext16(reg(R_S1) & 0xFFFF))) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, eboot::object_delete_noop);
    }
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
