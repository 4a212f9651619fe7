// Family 1's turn-and-walk action group: two turns on the spot, a walk toward the target that
// notices standing still, and three actions that play one motion to its end. Each handler runs
// one frame of its action per call and ends it through fam1_enter_action_0_1. Main thread only,
// while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/family1_work.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 GROUP_COUNT = 6;

constexpr u32 COLLISION_BIT_2 = 2;
constexpr u32 LAYER_RUNNING = 1;
constexpr u32 WALK_MOTION = 2;
constexpr u32 WALK_TURN_RATE = 64;
constexpr f32 STALL_RADIUS = 100.0f;
constexpr u32 STALL_FRAMES = 61;

// Handler frames: ra at +12, s0 = actor at +8, s1 = work record at +4 (the walk only).
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8, S1_SLOT = 4;

}  // namespace

// 0x09b0bc50 fam1_turn_walk_group_switch: a0 = actor, a1 = work record. The game's table picks
// the case entry for the action byte; each case calls its handler with a0/a1 unchanged.
constexpr kit::frame_layout FAM1_TURN_WALK_GROUP_SWITCH_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_ENTRIES(fam1_turn_walk_group_switch, inner(0x09b0bc84), inner(0x09b0bc94), inner(0x09b0bca4),
            inner(0x09b0bcb4), inner(0x09b0bcc4), inner(0x09b0bcd4), inner(0x09b0bcdc), inner(0x09b0bce0));
KIT_BODY(fam1_turn_walk_group_switch) {
  KIT_BEGIN(fam1_turn_walk_group_switch);
  KIT_FRAME_OPEN(FAM1_TURN_WALK_GROUP_SWITCH_FRAME);
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (action >= GROUP_COUNT) goto done;
    KIT_JUMP(psp_load_u32(FAM1_TURN_WALK_GROUP_CASES + 4 * action));
  }
  KIT_LABEL(0x09b0bc84);
  KIT_CALL_NOADDR(1, fam1_turn_in_place_a);
  goto done;
  KIT_LABEL(0x09b0bc94);
  KIT_CALL_NOADDR(2, fam1_walk_toward_target);
  goto done;
  KIT_LABEL(0x09b0bca4);
  KIT_CALL_NOADDR(3, fam1_play_motion_8);
  goto done;
  KIT_LABEL(0x09b0bcb4);
  KIT_CALL_NOADDR(4, fam1_play_motion_9);
  goto done;
  KIT_LABEL(0x09b0bcc4);
  KIT_CALL_NOADDR(5, fam1_play_motion_10);
  goto done;
  KIT_LABEL(0x09b0bcd4);
  KIT_CALL(0x09b0bcd4, fam1_turn_in_place_b);  // returns into fam1_turn_walk_group_return
done:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b0bce0);  // fam1_turn_walk_group_pop
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// A turn on the spot over one turn-motion table: step 0 starts the turning motion toward the
// target, step 1 waits for the turn to report that it faces it.
constexpr kit::frame_layout FAM1_TURN_IN_PLACE_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
#define FAM1_TURN_IN_PLACE(F, TABLE)                                                                 \
  KIT_BODY(F) {                                                                                      \
    KIT_BEGIN(F);                                                                                    \
    KIT_FRAME_OPEN(FAM1_TURN_IN_PLACE_FRAME);                                                        \
    reg(R_S0) = reg(R_A0);                                                                           \
    {                                                                                                \
      const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);                              \
      if (step == 0) {                                                                               \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);                                         \
        psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS,                                        \
                      psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~COLLISION_BIT_2);      \
        reg(R_A1) = (TABLE);                                                                         \
        KIT_CALL_NOADDR(1, actor_turn_motion_start_toward);                                          \
      } else if (step == 1) {                                                                        \
        reg(R_A1) = (TABLE);                                                                         \
        KIT_CALL_NOADDR(2, actor_turn_with_motion);                                                  \
        if ((reg(R_V0) & 0xFF) == 1) {                                                               \
          reg(R_A0) = reg(R_S0);                                                                     \
          KIT_CALL_NOADDR(3, fam1_enter_action_0_1);                                                 \
        }                                                                                            \
      }                                                                                              \
    }                                                                                                \
    KIT_FRAME_RETURN();                                                                              \
    KIT_END();                                                                                       \
  }

// 0x09b0bce8 fam1_turn_in_place_a: a0 = actor.
FAM1_TURN_IN_PLACE(fam1_turn_in_place_a, TURN_TABLE_A)
// 0x09b0c030 fam1_turn_in_place_b: a0 = actor.
FAM1_TURN_IN_PLACE(fam1_turn_in_place_b, FAM1_TURN_WALK_TURN_TABLE_B)

// 0x09b0bd70 fam1_walk_toward_target: a0 = actor, a1 = work record. Once the walk has turned to
// its target, an actor that has spent 61 frames or more yet stays within 100.0 of where it
// started (the height ignored) is stuck and switches to action (2, 0); otherwise it is done.
constexpr kit::frame_layout FAM1_WALK_TOWARD_TARGET_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}}};
KIT_BODY(fam1_walk_toward_target) {
  KIT_BEGIN(fam1_walk_toward_target);
  KIT_FRAME_OPEN(FAM1_WALK_TOWARD_TARGET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  {
    const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS,
                    psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~COLLISION_BIT_2);
      reg(R_A1) = WALK_MOTION;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(1, actor_set_motion);
      psp_store_float(reg(R_S1) + FAMILY1_WORK_WALK_START_X, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION));
      psp_store_float(reg(R_S1) + FAMILY1_WORK_WALK_START_Z, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Z));
      psp_store_u16(reg(R_S1) + FAMILY1_WORK_WALK_FRAMES, 0);
      goto done;
    }
    if (step != 1) goto done;
  }
  psp_store_u16(reg(R_S1) + FAMILY1_WORK_WALK_FRAMES,
                kit::add(psp_load_u16(reg(R_S1) + FAMILY1_WORK_WALK_FRAMES), 1) & 0xFFFF);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = WALK_TURN_RATE;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, actor_approach_step);
  if ((reg(R_V0) & 0xFF) != 1) goto done;
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
    const vec::Vec3 here = {psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION), 0.0f,
                            psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Z)};
    const vec::Vec3 start = {psp_load_float(reg(R_S1) + FAMILY1_WORK_WALK_START_X), 0.0f,
                             psp_load_float(reg(R_S1) + FAMILY1_WORK_WALK_START_Z)};
    const s32 frames = kit::sext16(psp_load_u16(reg(R_S1) + FAMILY1_WORK_WALK_FRAMES));
    if (vec::distance(here, start) < STALL_RADIUS && frames >= static_cast<s32>(STALL_FRAMES)) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 2;
      reg(R_A2) = 0;
      reg(R_A3) = 4;
      KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_ACTION_CHANGE));
      goto done;
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, fam1_enter_action_0_1);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// One motion record played to its end: step 0 starts it, step 1 waits for layer 0 to stop.
constexpr kit::frame_layout FAM1_PLAY_MOTION_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
#define FAM1_PLAY_MOTION(F, RECORD)                                                  \
  KIT_BODY(F) {                                                                      \
    KIT_BEGIN(F);                                                                    \
    KIT_FRAME_OPEN(FAM1_PLAY_MOTION_FRAME);                                          \
    reg(R_S0) = reg(R_A0);                                                           \
    {                                                                                \
      const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);              \
      if (step == 0) {                                                               \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);                         \
        reg(R_A1) = (RECORD);                                                        \
        reg(R_A2) = 0;                                                               \
        reg(R_A3) = 0;                                                               \
        KIT_CALL_NOADDR(1, actor_set_motion);                                        \
      } else if (step == 1 &&                                                        \
                 (psp_load_u16(reg(R_S0) + GAME_ACTOR_LAYER_FLAGS) & LAYER_RUNNING) == 0) { \
        KIT_CALL_NOADDR(2, fam1_enter_action_0_1);                                   \
      }                                                                              \
    }                                                                                \
    KIT_FRAME_RETURN();                                                              \
    KIT_END();                                                                       \
  }

// 0x09b0bef8 fam1_play_motion_8: a0 = actor.
FAM1_PLAY_MOTION(fam1_play_motion_8, 8)
// 0x09b0bf60 fam1_play_motion_9: a0 = actor.
FAM1_PLAY_MOTION(fam1_play_motion_9, 9)
// 0x09b0bfc8 fam1_play_motion_10: a0 = actor.
FAM1_PLAY_MOTION(fam1_play_motion_10, 10)

}  // namespace game::game_task
