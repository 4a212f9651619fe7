// The player's wait action with the world-object manager's countdown (three variants by action
// number), the countdown notice, and the character's draw with the camera-distance fade. Main
// thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_steps.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 QUEST_FLAGS_WORD = 84;
constexpr u32 KIND_KEEPS_1650 = 9;
constexpr u32 VARIANTS = 3;
constexpr u32 STEP_DONE = 2;
constexpr u32 HOLD_TIMER = 10;
constexpr u32 WAIT_SOUND = 34;
constexpr u32 FLAG_80000 = 0x80000;
constexpr u32 REMOTE_VARIANT_FLAG = 0x20000;
constexpr u32 COUNTER_MAX = 99;
constexpr f32 IDLE_FRAME = 164.0f;
constexpr u32 NOTICE_TIMER = 300, HANDOVER_TIMER = 600;
constexpr u32 AREA_A = 124, AREA_B = 197;   // the areas with their own notice and hand-over
constexpr u32 MAIN_EXTRA_DRAW = 0x400;      // in PLAYER_CHARACTER_MAIN_FLAGS: the draw slot +120 too

bool special_area() {
  const u32 area = psp_load_u16(game_state() + GAME_STATE_AREA_ID);
  return area == AREA_A || area == AREA_B;
}
void append(u32 word) {
  const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
  psp_store_u32(cursor, word);
  psp_store_u32(GE_LIST_CURSOR_PTR, cursor + 4);
}

}  // namespace

// A message posted: the game-data record of the id at ID, pushed with a2 and a3 as the record
// lookup left them.
#define POST_MESSAGE(n, ID)                                \
  do {                                                     \
    reg(R_A0) = game_state();                              \
    reg(R_A1) = psp_load_u16(ID);                          \
    KIT_CALL_NOADDR(n##0, eboot::game_data_table0_record); \
    reg(R_A1) = reg(R_V0);                                 \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);            \
    KIT_CALL_NOADDR(n##1, eboot::ui_request_push_word);    \
  } while (0)

// 0x09a91970 player_action_wait_countdown: the per-frame clears, then the step with the action
// number (0, 1 or 2) as its variant.
constexpr kit::frame_layout PLAYER_ACTION_WAIT_COUNTDOWN_FRAME{16, {{R_RA, 12}}};
KIT_BODY(player_action_wait_countdown) {
  KIT_BEGIN(player_action_wait_countdown);
  KIT_FRAME_OPEN(PLAYER_ACTION_WAIT_COUNTDOWN_FRAME);
  pa::clear_1556_bits(reg(R_A0));
  psp_store_u8(reg(R_A0) + PLAYER_CHARACTER_NO_START_MENU, 0);
  if (psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_KIND) != KIND_KEEPS_1650) psp_store_u16(reg(R_A0) + PLAYER_CHARACTER_KIND_TIMER, 0);
  reg(R_A1) = psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER);
  if (reg(R_A1) < VARIANTS) KIT_CALL_NOADDR(1, player_wait_countdown_step);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a91a10 player_wait_countdown_step: a1 = variant. Motion 210 (209 for variant 2) while
// the world countdown runs; the local player's first frame steps it and posts the messages.
// Later frames switch to the idle motion 223 at random, end when the game state says so and act
// at the motion timer's 300 and 600. 16-byte frame: ra at +12, s1 (the character) at +8, s0
// (the variant, then the countdown's answer) at +4.
KIT_BODY(player_wait_countdown_step) {
  KIT_BEGIN(player_wait_countdown_step);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_TIMER_698, HOLD_TIMER);
  KIT_CALL_NOADDR_WITH(1, object_reset_1556, kit::reg(R_S1));
  pa::clear_1556_bits(reg(R_S1));
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_NO_START_MENU, 0);
  KIT_CALL_NOADDR_WITH(2, eboot::actor_flags_clear, kit::reg(R_S1), FLAG_80000);
  if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_REQUEST) != 0) {
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_REQUEST, 0);
    KIT_CALL_NOADDR_WITH(3, game_sub::managed_object_attach_joint, kit::reg(R_S1), 4);
  }
  if (pa::step_of(reg(R_S1)) == STEP_DONE) goto done;
  if (pa::step_of(reg(R_S1)) == 0) {
    pa::set_step(reg(R_S1), 1);
    if (reg(R_S0) == 2) {
      KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 209, 0, 140);
      KIT_CALL_NOADDR_WITH(5, eboot::actor_flags_set, kit::reg(R_S1), REMOTE_VARIANT_FLAG);
    } else if (reg(R_S0) == 1) {
      KIT_CALL_NOADDR_WITH(6, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 210, 0, 140);
    } else {
      KIT_CALL_NOADDR_WITH(7, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 210, 0, 0);
    }
    KIT_CALL_NOADDR_WITH(8, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S1), 0);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = WAIT_SOUND;
    reg(R_A2) = 0;
    reg(R_A3) = reg(R_S1) + PLAYER_CHARACTER_POSITION_QUAD;
    reg(R_T0) = 1;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(9, game_sub::entity_sound_request);
    KIT_CALL_NOADDR_WITH(10, eboot::actor_flags_clear, kit::reg(R_S1), 2);
    KIT_CALL_NOADDR_WITH(11, eboot::actor_flags_clear, kit::reg(R_S1), 0x8000);
    pa::clear_action_flags(reg(R_S1), PLAYER_CHARACTER_ACT_FLAGGED);
    if (!pc_is_local(reg(R_S1))) goto done;
    KIT_CALL_NOADDR_WITH(12, eboot::world_countdown_step, psp_load_u32(PLAY_STATE_PTR));
    reg(R_S0) = kit::sext8(reg(R_V0));
    if (reg(R_S0) != 0) pa::advance_step(reg(R_S1));
    if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_BYTE_4414) < COUNTER_MAX) {
      psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_BYTE_4414, psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_BYTE_4414) + 1);
    } else {
      psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_BYTE_4414, COUNTER_MAX);
    }
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    KIT_CALL_NOADDR(13, eboot::camera_request_2_once);
    POST_MESSAGE(14, WAIT_COUNTDOWN_MESSAGE_WAIT);
    if (kit::slt(reg(R_S0), 2)) {
      reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
      KIT_CALL_NOADDR(15, eboot::world_countdown_message_push);
    }
    if (pa::step_of(reg(R_S1)) < STEP_DONE) {
      reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
      KIT_CALL_NOADDR(16, eboot::world_mode_sound_reset);
      reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
      KIT_CALL_NOADDR(17, sound_request_state_set_12);
      goto done;
    }
    if (reg(R_S0) == 1) POST_MESSAGE(18, MESSAGE_RUN_OUT);
    POST_MESSAGE(19, WAIT_COUNTDOWN_MESSAGE_DONE);
    goto done;
  }
  reg(R_V0) = 0;
  if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MOTION_ID) == 210) {
    reg(R_A0) = reg(R_S1) + PLAYER_CHARACTER_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = IDLE_FRAME;
    KIT_CALL_NOADDR(20, eboot::animation_frame_window_test);
    if ((reg(R_V0) & 0xFF) != 0) {
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(21, eboot::random16);
      reg(R_V0) = (reg(R_V0) & 63) == 0 ? 1 : 0;
    } else {
      reg(R_V0) = 0;
    }
  }
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(22, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 223, 0, 0);
  } else if (pa::motion_ended(reg(R_S1)) && psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MOTION_ID) == 223) {
    KIT_CALL_NOADDR_WITH(23, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 210, 4, 164);
  }
  reg(R_A0) = game_state();
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(24, eboot::byte46_kind_switch);
  if ((reg(R_V0) & 0xFF) == 1) {
    pa::advance_step(reg(R_S1));
    goto done;
  }
  if (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_LAYER_TIMER) == NOTICE_TIMER && pc_is_local(reg(R_S1))) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = 0;
    reg(R_A2) = special_area() ? 25 : 7;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(25, eboot::ui_request_push);
  }
  if (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_LAYER_TIMER) == HANDOVER_TIMER && pc_is_local(reg(R_S1))) {
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_START_MODE, special_area() ? 3 : 2);
    const u32 flags = psp_load_u32(MESSAGE_BLOCK_PTR) + QUEST_FLAGS_WORD;
    psp_store_u32(flags, psp_load_u32(flags) | 0x6);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a91e80 player_countdown_notice: steps the world countdown and posts the character's
// notice (3, 0, its player index), the countdown message while it runs and the message of its
// end. 16-byte frame: ra at +12, s0 at +8, which holds the character across the countdown's
// step and its answer from then on (nothing else needs the character after the notice).
KIT_BODY(player_countdown_notice) {
  KIT_BEGIN(player_countdown_notice);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::world_countdown_step, psp_load_u32(PLAY_STATE_PTR));
  reg(R_A3) = kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX));
  reg(R_S0) = kit::sext8(reg(R_V0));
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = 3;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::ui_request_push);
  if (kit::slt(reg(R_S0), 2)) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    KIT_CALL_NOADDR(3, eboot::world_countdown_message_push);
  }
  if (kit::as_signed(psp_load_u32(psp_load_u32(PLAY_STATE_PTR) + QUEST_CONTEXT_BASE_AMOUNT)) <= 0 && reg(R_S0) == 1) {
    POST_MESSAGE(4, MESSAGE_COUNTDOWN_OVER);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a91f28 player_model_draw_faded: the character drawn through its draw slots +76, (+120
// when bit 0x400 of +1556 is set) and +80, blended by the alpha the camera's distance gives, then
// the opaque state and the light set put back. 16-byte frame: ra at +12, s0 (the character) +8.
KIT_BODY(player_model_draw_faded) {
  KIT_BEGIN(player_model_draw_faded);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::light_set_prepare);
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::model_set_float12);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = reg(R_S0) + PLAYER_CHARACTER_DRAW_ALPHA;
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::camera_fade_alpha_update);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_DRAW_ALPHA) == 255) {
    append(0x21000000);
    append(0xDBFFC007);
  } else {
    append(0x21000001);
    append(0xDF000032);
    append(0xDBFF0006);
    append(0x5D000000 | psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_DRAW_ALPHA));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_DRAW_BODY));
  if (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & MAIN_EXTRA_DRAW) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_DRAW_EXTRA));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(6, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_DRAW_PARTS));
  append(0x5D0000FF);
  append(0x21000000);
  append(0xDBFFC007);
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  KIT_CALL_NOADDR(7, eboot::iterate_entries_176);
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(8, eboot::color_entry_pack);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
