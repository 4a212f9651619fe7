// Move set A's three-stage attack on motion 1428: a lead-in by variant, the main motion with
// its attack object, and up to three stages, the first two each cut short by a reaction and
// the hold after it. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/moveset_a_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 STEP_COUNT = 8;
constexpr u32 VARIANT_COUNT = 7;
constexpr u32 ACTION_FLAG_8 = 0x8;
constexpr u32 TURN = 8192;
constexpr f32 STAGE_FORWARD[3] = {0.0f, 0.0f, 150.0f};

}  // namespace

// The main motion from the variant's blend and start frame, applied, with attack object 3.
#define SEQ_START_MAIN(N)                                                                                                                                                                              \
  ma_step_on(kit::reg(R_S0));                                                                                                                                                                          \
  KIT_CALL_NOADDR_WITH(N##0, eboot::actor_layer_motion_code_set, MA_PC, 1428, psp_load_u8(MAIN_BLEND_FRAME + 2 * kit::reg(R_S1)), kit::sext8(psp_load_u8(MAIN_BLEND_FRAME + 2 * kit::reg(R_S1) + 1))); \
  KIT_CALL_NOADDR_WITH(N##1, eboot::actor_layer_motion_timer_update, MA_PC, 0);                                                                                                                        \
  KIT_CALL_NOADDR_WITH(N##2, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 3, 0);

// A stage of the main motion (steps 3 and 5): neutral at its end, one reaction, the forward
// effect at frame 42 and the follow-up range [48, 102).
#define SEQ_STAGE(N)                                                                                                                  \
  if (!ma_motion_running(kit::reg(R_S0))) {                                                                                           \
    KIT_CALL_NOADDR_WITH(N##0, cx_object_update, MA_PC, 0, 8, 0);                                                                     \
    goto epilogue;                                                                                                                    \
  }                                                                                                                                   \
  MA_REACTION_STEP(N##1, 1, 1, epilogue)                                                                                              \
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471) == 0) {                                                          \
    guest_regs.f[12] = (42.0f); KIT_CALL_NOADDR_WITH(N##2, eboot::animation_frame_window_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0); \
    if (kit::reg(R_V0) == 1) {                                                                                                        \
      MA_FORWARD_EFFECT(N##3, STAGE_FORWARD)                                                                                          \
    }                                                                                                                                 \
  }                                                                                                                                   \
  MA_FOLLOW_UP_RANGE(N##4, 48.0f, 102.0f, 3)                                                                                          \
  goto epilogue;

// 0x09ba14d8 moveset_a_motion_1428_sequence: a0 the character, a1 the variant (0, 2..6). The
// step byte picks the step's block through the table at 0x09c10778; the blocks run in the
// 80-byte frame (the forward point at +16; s0 the character +64, s1 the variant +68, ra +76)
// and end in its epilogue (0x09ba1d24 reloads ra, 0x09ba1d28 releases the frame).
constexpr kit::frame_layout MOVESET_A_MOTION_1428_SEQUENCE_FRAME{80, {{R_S0, 64}, {R_S1, 68}, {R_RA, 76}}};
KIT_ENTRIES(moveset_a_motion_1428_sequence, inner(0x09ba1518), inner(0x09ba1574), inner(0x09ba15a8),
            inner(0x09ba15c4), inner(0x09ba15e0), inner(0x09ba1608), inner(0x09ba1638), inner(0x09ba1668),
            inner(0x09ba177c), inner(0x09ba17a4), inner(0x09ba182c), inner(0x09ba18b0), inner(0x09ba1a78),
            inner(0x09ba1aa4), inner(0x09ba1c6c), inner(0x09ba1c98), inner(0x09ba1d24), inner(0x09ba1d28));
KIT_BODY(moveset_a_motion_1428_sequence) {
  KIT_BEGIN(moveset_a_motion_1428_sequence);
  KIT_FRAME_OPEN(MOVESET_A_MOTION_1428_SEQUENCE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP);
  if (kit::reg(R_V0) < STEP_COUNT) KIT_JUMP(psp_load_u32(MOVESET_A_SEQUENCE_STEP_BLOCKS + 4 * kit::reg(R_V0)));
  goto epilogue;

  KIT_LABEL(0x09ba1518);  // step 0: set-up, then the variant's lead-in
  psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = 1;
  kit::reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, cx_object_anim_step);
  psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, MA_HOLD_VALUE);
  psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) | ACTION_FLAG_8);
  psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) | PLAYER_CHARACTER_MAIN_BIT_800);
  if (kit::reg(R_S1) < VARIANT_COUNT) KIT_JUMP(psp_load_u32(MOVESET_A_SEQUENCE_LEAD_IN_BLOCKS + 4 * kit::reg(R_S1)));

  KIT_LABEL(0x09ba1574);  // straight to step 2 with motion 1401
  psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 2);
  KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, MA_PC, 1401, 4, 0);
  KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_timer_update, MA_PC, 0);
  goto epilogue;

  KIT_LABEL(0x09ba15a8);
  KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, MA_PC, 1420, 4, 0);
  goto epilogue;

  KIT_LABEL(0x09ba15c4);
  KIT_CALL_NOADDR_WITH(5, eboot::actor_layer_motion_code_set, MA_PC, 1418, 4, 0);
  goto epilogue;

  KIT_LABEL(0x09ba15e0);  // straight to step 2 with motion 1405
  psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 2);
  KIT_CALL_NOADDR_WITH(6, eboot::actor_layer_motion_code_set, MA_PC, 1405, 4, 0);
  goto epilogue;

  KIT_LABEL(0x09ba1608);  // an eighth of a turn to the left
  ma_turn_to(kit::reg(R_S0), kit::add(psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_YAW), TURN));
  KIT_CALL_NOADDR_WITH(7, eboot::actor_layer_motion_code_set, MA_PC, 1424, 0, 0);
  goto epilogue;

  KIT_LABEL(0x09ba1638);  // an eighth of a turn to the right
  ma_turn_to(kit::reg(R_S0), kit::sub(psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_YAW), TURN));
  KIT_CALL_NOADDR_WITH(8, eboot::actor_layer_motion_code_set, MA_PC, 1426, 0, 0);
  goto epilogue;

  KIT_LABEL(0x09ba1668);  // step 1: the lead-in's end (or frame 26 / 24) starts the next motion
  if (kit::reg(R_S1) == 6) {
    if (ma_motion_running(kit::reg(R_S0))) goto epilogue;
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 2);
    KIT_CALL_NOADDR_WITH(9, eboot::actor_layer_motion_code_set, MA_PC, 1401, 0, 52);
  } else if (kit::reg(R_S1) == 5) {
    guest_regs.f[12] = (26.0f); KIT_CALL_NOADDR_WITH(10, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
    if (kit::reg(R_V0) != 1) goto epilogue;
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 2);
    KIT_CALL_NOADDR_WITH(11, eboot::actor_layer_motion_code_set, MA_PC, 1430, 2, 0);
  } else if (kit::reg(R_S1) == 3) {
    guest_regs.f[12] = (24.0f); KIT_CALL_NOADDR_WITH(12, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
    if (kit::reg(R_V0) != 1) goto epilogue;
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 2);
    KIT_CALL_NOADDR_WITH(13, eboot::actor_layer_motion_code_set, MA_PC, 1429, 2, 0);
  } else {
    if (ma_motion_running(kit::reg(R_S0))) goto epilogue;
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 2);
    KIT_CALL_NOADDR_WITH(14, eboot::actor_layer_motion_code_set, MA_PC, 1401, 2, 50);
  }
  goto epilogue;

  KIT_LABEL(0x09ba177c);  // step 2: the variant's start of motion 1428
  if (kit::reg(R_S1) < VARIANT_COUNT) KIT_JUMP(psp_load_u32(START_BLOCKS + 4 * kit::reg(R_S1)));

  KIT_LABEL(0x09ba17a4);  // at frame 58
  guest_regs.f[12] = (58.0f); KIT_CALL_NOADDR_WITH(15, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
  if (kit::reg(R_V0) == 1) {
    SEQ_START_MAIN(16)
  }
  goto epilogue;

  KIT_LABEL(0x09ba182c);  // at the lead-in's end; variant 4 marks the charge
  if (!ma_motion_running(kit::reg(R_S0))) {
    SEQ_START_MAIN(17)
    if (kit::reg(R_S1) == 4) {
      psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) | PLAYER_CHARACTER_QUEST_BIT_1000);
    }
  }
  goto epilogue;

  KIT_LABEL(0x09ba18b0);  // step 3: the first stage
  SEQ_STAGE(18)

  KIT_LABEL(0x09ba1a78);  // step 4: held after the first stage's reaction
  MA_HOLD_STEP(19)
  goto epilogue;

  KIT_LABEL(0x09ba1aa4);  // step 5: the second stage
  SEQ_STAGE(20)

  KIT_LABEL(0x09ba1c6c);  // step 6: held after the second stage's reaction
  MA_HOLD_STEP(21)
  goto epilogue;

  KIT_LABEL(0x09ba1c98);  // step 7: the third stage runs to the motion's end
  if (!ma_motion_running(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(22, cx_object_update, MA_PC, 0, 6, 0);
  } else {
    MA_FOLLOW_UP_RANGE(23, 48.0f, 102.0f, 3)
  }

epilogue:
  KIT_LABEL(0x09ba1d24);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ba1d28);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
