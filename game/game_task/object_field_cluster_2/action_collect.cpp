// The set-0 collecting action: a collecting motion chosen by the variant through a start table of
// the overlay's data, a timer that collects once when it runs out (through a collection table:
// an item kind, the world point, or the tool's wear roll first), the cue and the sound at fixed
// timer values, and at the motion's end action (5, 9) when an item was stored, else idle. One
// guest routine: its start, step, collection, wait and finish entries run in the handler's
// 16-byte frame with s2 = the character and s0 = the variant, and every path leaves through
// collect_return. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game/game_task/object_field_cluster_2/set0_calls.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/music_controller.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 VARIANT_COUNT = 8;
constexpr u32 HOLD_COUNTDOWN = 2;          // PLAYER_CHARACTER_TIMER_698, every frame
constexpr u32 COLLECT_FRAMES = 60;
constexpr u32 COLLECT_FRAMES_SKILLED = 40;
constexpr u32 SKILL_QUICK = 139;           // faster collecting
constexpr f32 SPEED = 2.2f;
constexpr f32 SPEED_QUICK = 2.6f;
constexpr f32 SPEED_QUICK_LONG = 2.8f;     // the 415 and 418 starts with the skill
constexpr u32 CUE_TIMER = 10;
constexpr u32 CUE_KIND = 13;
constexpr u32 SOUND_TIMER = 8;
constexpr u32 RESULT_STORED = 1;           // the collect-state byte once the collection ran
constexpr u32 SOUND_CUE_ID = 54;           // frames until the music fades back in after a notable result
constexpr f32 FOLLOW_UP_FRAME = 100.0f;

// The wear roll: the tool items and the modulus of their wear chance, in the order tested.
constexpr struct {
  u32 item, modulus;
} TOOLS[] = {{150, 15}, {149, 10}, {1226, 3}, {148, 3}, {146, 15}, {145, 10}, {1225, 3}, {144, 3}};
constexpr u32 SKILL_WEAR_HIGH = 142;       // raises the threshold with chance 1/4
constexpr u32 SKILL_WEAR_LOW = 143;        // with chance 1/2
constexpr u32 SKILL_SAVE_HIGH = 140;       // cancels a wear with chance 1/4
constexpr u32 SKILL_SAVE_LOW = 141;        // with chance 1/2
constexpr u32 SAVE_LIST_SAVE = 13;         // with chance 1/4

u32 collect_state(u32 pc) { return psp_load_u8(pc + PLAYER_CHARACTER_ACTION_BYTE_470); }
void set_speed(u32 pc, f32 s) {
  psp_store_float(pc + PLAYER_CHARACTER_LAYER0_STEP, s);
  psp_store_float(pc + PLAYER_CHARACTER_LAYER1_STEP, s);
}
u32 modulus_of(u32 item) {
  for (const auto& t : TOOLS) {
    if (t.item == item) return t.modulus;
  }
  return 0;
}

}  // namespace

#define COLLECT_SKILL(n, ID) KIT_CALL_NOADDR_WITH(n, ::game::eboot::player_skill_list_contains, kit::reg(R_S2), ID)

// collect_item (s2, KIND) into the collect-state byte (its low byte: -1 becomes 255).
#define COLLECT_ITEM(n, KIND)                                              \
  do {                                                                     \
    reg(R_A0) = reg(R_S2);                                                 \
    reg(R_A1) = (KIND);                                                    \
    KIT_CALL_NOADDR(n, player_gather_take);                                \
    psp_store_u8(reg(R_S2) + PLAYER_CHARACTER_ACTION_BYTE_470, reg(R_V0)); \
  } while (0)

// A start entry's motion (CODE, BLEND) with the skilled timer and speeds of the 415/418 starts.
#define COLLECT_LONG_START(N, CODE)                                                                   \
  KIT_CALL_NOADDR_WITH(N##1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S2), CODE, 0, 0); \
  COLLECT_SKILL(N##2, SKILL_QUICK);                                                                   \
  if (reg(R_V0) == 1) {                                                                               \
    psp_store_u32(reg(R_S2) + PLAYER_CHARACTER_STEP_TIMER, COLLECT_FRAMES_SKILLED);                   \
    set_speed(reg(R_S2), SPEED_QUICK_LONG);                                                           \
  } else {                                                                                            \
    set_speed(reg(R_S2), SPEED);                                                                      \
  }                                                                                                   \
  goto done

// 0x09aa0d08 action_collect: a0 = character, a1 = variant. The variant in s0, the character in s2.
// The start entries come through the start table, the collection entries through the collection
// table; every path leaves through collect_return (0x09aa14a8) and collect_epilogue (0x09aa14ac).
constexpr kit::frame_layout ACTION_COLLECT_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(action_collect, inner(0x09aa0dcc), inner(0x09aa0e20), inner(0x09aa0eb0), inner(0x09aa0ecc),
            inner(0x09aa0f28), inner(0x09aa0f84), inner(0x09aa1018), inner(0x09aa1234), inner(0x09aa1238),
            inner(0x09aa1248), inner(0x09aa125c), inner(0x09aa1274), inner(0x09aa1284), inner(0x09aa1288),
            inner(0x09aa12e4), inner(0x09aa12e8), inner(0x09aa1384), inner(0x09aa14a8), inner(0x09aa14ac));
KIT_BODY(action_collect) {
  KIT_BEGIN(action_collect);
  KIT_FRAME_OPEN(ACTION_COLLECT_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  SET0_CLAIM(1, R_S2);
  psp_store_u16(reg(R_S2) + PLAYER_CHARACTER_TIMER_698, HOLD_COUNTDOWN);
  if (pa::step_of(reg(R_S2)) != 0) goto step;
  pa::set_step(reg(R_S2), 1);
  psp_store_u8(reg(R_S2) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
  psp_store_u8(reg(R_S2) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
  psp_store_u32(reg(R_S2) + PLAYER_CHARACTER_LAYER_TIMER, 0);
  KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S2), 0, 0, 0);
  psp_store_u32(reg(R_S2) + PLAYER_CHARACTER_STEP_TIMER, COLLECT_FRAMES);
  if (reg(R_S0) < VARIANT_COUNT) KIT_JUMP(psp_load_u32(ACTION_COLLECT_START_CASES + 4 * reg(R_S0)));

  KIT_LABEL(0x09aa0dcc);  // collect_start_405: motion 405 at the skilled or plain speed; also variants from 8
start_405:
  KIT_CALL_NOADDR_WITH(101, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S2), 405, 0xFFFFFFF2, 0);  // blend -14
  COLLECT_SKILL(102, SKILL_QUICK);
  set_speed(reg(R_S2), reg(R_V0) == 1 ? SPEED_QUICK : SPEED);
  goto done;

  KIT_LABEL(0x09aa0e20);  // collect_start_405_notice: the local player's notice first
  if (pc_is_local(reg(R_S2))) {
    KIT_CALL_NOADDR_WITH(201, ::game::eboot::ui_request_push, ::game::game_task::set0::menu_context(), 0, 10, 0);
  }
  goto start_405;

  KIT_LABEL(0x09aa0eb0);  // collect_start_419: motion 419, the speed as it stands
  KIT_CALL_NOADDR_WITH(301, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S2), 419, 0xFFFFFFFA, 0);  // blend -6
  goto done;

  KIT_LABEL(0x09aa0ecc);  // collect_start_415
  COLLECT_LONG_START(40, 415);

  KIT_LABEL(0x09aa0f28);  // collect_start_418
  COLLECT_LONG_START(50, 418);

  // 0x09aa0f84 collect_step: every frame after the first. Only the local player counts and
  // collects; the collection is tried once the timer has run out, on the first frame the mode
  // allows it.
  KIT_LABEL(0x09aa0f84);
step:
  if (!pc_is_local(reg(R_S2))) {
    reg(R_V0) = psp_load_u16(reg(R_S2) + PLAYER_CHARACTER_LAYER0_FLAGS);
    goto finish;
  }
  if (kit::as_signed(psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_STEP_TIMER)) > 0) {
    psp_store_u32(reg(R_S2) + PLAYER_CHARACTER_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_STEP_TIMER), 1));
  }
  if (psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_STEP_TIMER) != 0) {
    reg(R_V1) = collect_state(reg(R_S2));
    goto wait;
  }
  if (collect_state(reg(R_S2)) != 0) goto wait_reload;
  KIT_CALL_NOADDR_WITH(601, ::game::eboot::byte46_kind_switch, psp_load_u32(GAME_STATE_PTR), 1);
  if (reg(R_V0) != 0) goto wait_reload;
  if (reg(R_S0) < VARIANT_COUNT) KIT_JUMP(psp_load_u32(COLLECT_CASES + 4 * reg(R_S0)));
  reg(R_A0) = reg(R_S2);
  goto take_kind0_a0;

  // 0x09aa1018 collect_tool_roll: whether the tool of +1684 wears out (a chance of (t + 1) in m,
  // m in s1, the threshold t and then the wear flag in s0), then the kind-0 collection. A tool
  // not in the table collects nothing.
  KIT_LABEL(0x09aa1018);
  reg(R_S1) = modulus_of(psp_load_u16(reg(R_S2) + PLAYER_CHARACTER_ITEM_IN_USE));
  if (reg(R_S1) == 0) goto done;
  reg(R_S0) = 0;
  COLLECT_SKILL(701, SKILL_WEAR_HIGH);
  if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(702, ::game::eboot::random16, psp_load_u32(::WORK_AREA_PTR), 1);
    if ((reg(R_V0) & 3) == 0) reg(R_S0) = 1;
  } else {
    COLLECT_SKILL(703, SKILL_WEAR_LOW);
    if (reg(R_V0) == 1) {
      KIT_CALL_NOADDR_WITH(704, ::game::eboot::random16, psp_load_u32(::WORK_AREA_PTR), 1);
      if ((reg(R_V0) & 1) == 0) reg(R_S0) = 1;
    }
  }
  KIT_CALL_NOADDR_WITH(705, ::game::eboot::random16, psp_load_u32(::WORK_AREA_PTR), 1);
  if (reg(R_S0) >= (reg(R_V0) & 0xFFFF) % reg(R_S1)) {
    // A wear candidate, which the save skills and the save-list entry may still cancel.
    reg(R_S0) = 1;
    COLLECT_SKILL(706, SKILL_SAVE_HIGH);
    if (reg(R_V0) == 1) {
      KIT_CALL_NOADDR_WITH(707, ::game::eboot::random16, psp_load_u32(::WORK_AREA_PTR), 1);
      if ((reg(R_V0) & 3) == 0) reg(R_S0) = 0;
    }
    if (reg(R_S0) != 0) {
      COLLECT_SKILL(708, SKILL_SAVE_LOW);
      if (reg(R_V0) == 1) {
        KIT_CALL_NOADDR_WITH(709, ::game::eboot::random16, psp_load_u32(::WORK_AREA_PTR), 1);
        if ((reg(R_V0) & 1) == 0) reg(R_S0) = 0;
      }
    }
    if (reg(R_S0) != 0) {
      KIT_CALL_NOADDR_WITH(710, eboot::player_save_list_contains, kit::reg(R_S2), SAVE_LIST_SAVE);
      if (reg(R_V0) != 0) {
        KIT_CALL_NOADDR_WITH(711, ::game::eboot::random16, psp_load_u32(::WORK_AREA_PTR), 1);
        if ((reg(R_V0) & 3) == 0) reg(R_S0) = 0;
      }
    }
    if (reg(R_S0) == 1) {
      KIT_CALL_NOADDR_WITH(712, ::game::eboot::ui_request_push, ::game::game_task::set0::menu_context(), 1, 14, kit::sext16(psp_load_u16(reg(R_S2) + PLAYER_CHARACTER_ITEM_IN_USE)));
      KIT_CALL_NOADDR_WITH(713, ::game::eboot::item_give_local, kit::reg(R_S2), psp_load_u16(reg(R_S2) + PLAYER_CHARACTER_ITEM_IN_USE), 0xFFFFFFFF, 0);
    }
  }
  COLLECT_ITEM(714, 0);
  goto take_none;

  // 0x09aa1234 collect_take_kind0: a0 = the character; 0x09aa1238 is entered with a0 already
  // set (variants from 8).
  KIT_LABEL(0x09aa1234);
  reg(R_A0) = reg(R_S2);
  KIT_LABEL(0x09aa1238);
take_kind0_a0:
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(801, player_gather_take);
  psp_store_u8(reg(R_S2) + PLAYER_CHARACTER_ACTION_BYTE_470, reg(R_V0));
  goto take_none;

  KIT_LABEL(0x09aa1248);  // collect_take_kind3
  COLLECT_ITEM(901, 3);
  goto take_none;

  KIT_LABEL(0x09aa125c);  // collect_take_world: the world point's take; the collect-state byte stays
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(1001, eboot::quest_box_hand_out);
  goto take_none;

  KIT_LABEL(0x09aa1274);  // collect_take_kind1
  COLLECT_ITEM(1101, 1);

  KIT_LABEL(0x09aa1284);  // collect_take_none: the collections' join, which hands the byte on
take_none:
  reg(R_A0) = collect_state(reg(R_S2));

  // 0x09aa1288 collect_result_apply: a0 = the collect-state byte. Results 2, 3 and 255 set the
  // sound object's cue; the byte becomes 1 whatever the result.
  KIT_LABEL(0x09aa1288);
  if (reg(R_A0) == 2 || reg(R_A0) == 3 || reg(R_A0) == 255) {
    reg(R_V1) = set0::sound_object();
    psp_store_u16(reg(R_V1) + MUSIC_CONTROLLER_FADE_IN_DELAY, SOUND_CUE_ID);
    psp_store_u32(reg(R_V1) + MUSIC_CONTROLLER_FLAGS, (psp_load_u32(reg(R_V1) + MUSIC_CONTROLLER_FLAGS) | MUSIC_CONTROLLER_FLAG_DELAYED_FADE_IN) & ~MUSIC_CONTROLLER_FLAG_PHASE_FADE_IN);
  }
  psp_store_u8(reg(R_S2) + PLAYER_CHARACTER_ACTION_BYTE_470, RESULT_STORED);
  goto done;

  KIT_LABEL(0x09aa12e4);  // collect_wait_reload: v1 = the collect-state byte, then collect_wait
wait_reload:
  reg(R_V1) = collect_state(reg(R_S2));

  // 0x09aa12e8 collect_wait: v1 = the collect-state byte. After the collection the linked
  // object may take the character to (2, 7); the cue and the sound come at fixed timer values.
  KIT_LABEL(0x09aa12e8);
wait:
  if (reg(R_V1) == RESULT_STORED) {
    KIT_CALL_NOADDR_WITH(1201, player_linked_actor_flag_test, kit::reg(R_S2));
    if (reg(R_V0) == 1) {
      reg(R_A0) = reg(R_S2);
      reg(R_A1) = 2;
      reg(R_A2) = 7;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(1202, pc_set_action);
    }
  }
  if (psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_STEP_TIMER) == CUE_TIMER && reg(R_S0) == 3) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = CUE_KIND;
    KIT_CALL_NOADDR(1203, eboot::tip_trigger);
  }
  if (reg(R_S0) != 2 && psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_STEP_TIMER) == SOUND_TIMER) {
    KIT_CALL_NOADDR_WITH(1204, ::game::eboot::area_music_duck, ::game::game_task::set0::sound_object(), ::game::game_task::set0::AREA_SOUND_KIND);
  }
  reg(R_V0) = psp_load_u16(reg(R_S2) + PLAYER_CHARACTER_LAYER0_FLAGS);

  KIT_LABEL(0x09aa1384);  // collect_finish: v0 = layer 0's flags
finish:
  if ((reg(R_V0) & PLAYER_CHARACTER_LAYER0_RUNNING) != 0) {
    guest_regs.f[12] = (FOLLOW_UP_FRAME); KIT_CALL_NOADDR_WITH(1301, ::game::eboot::animation_frame_window_test, kit::reg(R_S2) + ::PLAYER_CHARACTER_ANIMATOR, 0);
    if (reg(R_V0) != 0 && reg(R_S0) == 3) {
      COLLECT_SKILL(1302, SKILL_QUICK);
      if (reg(R_V0) == 1) KIT_CALL_NOADDR_WITH(1303, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S2), 419, 0xFFFFFFF8, 224);  // blend -8
    }
  } else if (psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_ACTION_BYTE_471) != 0) {
    KIT_CALL_NOADDR_WITH(1304, player_listed_item_refresh, kit::reg(R_S2));
    KIT_CALL_NOADDR_WITH(1305, ::game::game_task::cx_object_handler_call, kit::reg(R_S2), 5, 9, 0);
  } else {
    u32 blend = 4;
    if (reg(R_S0) == 3 || reg(R_S0) == 5) blend = 6;
    if (reg(R_S0) == 0 || reg(R_S0) == 2 || reg(R_S0) == 7) blend = 10;
    KIT_CALL_NOADDR_WITH(1306, ::game::game_task::cx_object_update, kit::reg(R_S2), 0, blend, 0);
  }

  KIT_LABEL(0x09aa14a8);  // collect_return
done:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09aa14ac);  // collect_epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
