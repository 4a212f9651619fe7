// The em07 monster's motion-chain actions: the six of action group 4 (plain chains, the push
// along the facing, the timed hold) and the two stage actions of group 3 that record the
// encounter's stage at frame 210. Step machines on +469. Main thread only, while em07 holds the
// monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em07.h"

#include "game/em07/monster/em07_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em07/em07_monster.h"

namespace game::em07 {
namespace {

using steps::layer0_running;
using steps::set_step;
using steps::start;
using steps::step_of;

constexpr f32 CHAIN_FRAME = 28.0f;
constexpr f32 PUSH_END_FRAME = 46.0f;
constexpr f32 STAGE_FRAME = 210.0f;
constexpr f32 PUSH_SPEED = -26.913044f;  // 0xC1D74DEA
constexpr u32 HOLD_UPDATES = 300;
constexpr u32 STAGE_3_BIT = 1;  // in GameState byte +0x419

void advance(u32 m, u32 s) { set_step(m, kit::add(s, 1) & 0xFF); }

}  // namespace

// A frame test on layer 0 of the monster in s0: v0 non-zero when it holds.
#define EM07_FRAME_TEST(N, routine, frame)                 \
  do {                                                     \
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);  \
    reg(R_A1) = 0;                                         \
    guest_regs.f[12] = (frame);                            \
    KIT_CALL_NOADDR(N, eboot::routine);                    \
  } while (0)

// The group-4 start: the common start, the first motion, then actor_begin_action.
#define EM07_CHAIN_START(N, stance, record)                                                \
  do {                                                                                     \
    start(reg(R_S0), (stance));                                                            \
    KIT_CALL_NOADDR_WITH(N##1, game_task::actor_set_motion, kit::reg(R_S0), record, 0, 0); \
    reg(R_A0) = reg(R_S0);                                                                 \
    KIT_CALL_NOADDR(N##2, game_task::actor_begin_action);                                  \
  } while (0)

// 16-byte frame: s0 (monster) +8, ra +12. Nothing but the handler writes the step byte between
// its entry and its advance, so the step is read where it is used.
constexpr kit::frame_layout CHAIN_ACTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};

// The stage actions' 16-byte frame: s0 (monster) +4, s1 +8, ra +12.
constexpr kit::frame_layout STAGE_ACTION_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};

// A chain of one motion: the record, then its end.
#define EM07_PLAY_ONE(F, STANCE, RECORD)                                \
  KIT_ENTRIES(F);                                                       \
  KIT_BODY(F) {                                                         \
    KIT_BEGIN(F);                                                       \
    KIT_FRAME_OPEN(CHAIN_ACTION_FRAME);                                        \
    reg(R_S0) = reg(R_A0);                                              \
    if (step_of(reg(R_S0)) == 0) {                                      \
      EM07_CHAIN_START(1, STANCE, RECORD);                              \
    } else if (step_of(reg(R_S0)) == 1 && !layer0_running(reg(R_S0))) { \
      advance(reg(R_S0), step_of(reg(R_S0)));                           \
      KIT_CALL_NOADDR_WITH(2, em07_end_action, reg(R_S0));              \
    }                                                                   \
    KIT_FRAME_RETURN();                                                 \
    KIT_END();                                                          \
  }

// 0x09d203d0 em07_action_play_62: a0 the monster; action (4, 1), motion 62.
EM07_PLAY_ONE(em07_action_play_62, 0, 62)

// 0x09d20568 em07_action_play_68: a0 the monster; action (4, 3), motion 68.
EM07_PLAY_ONE(em07_action_play_68, 1, 68)

// 0x09d20600 em07_action_play_62_15: a0 the monster; action (4, 4), motions 62 and 15; hands
// over to the stance-1 rest.
KIT_ENTRIES(em07_action_play_62_15);
KIT_BODY(em07_action_play_62_15) {
  KIT_BEGIN(em07_action_play_62_15);
  KIT_FRAME_OPEN(CHAIN_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    EM07_CHAIN_START(1, 0, 62);
  } else if (step_of(reg(R_S0)) == 1 && !layer0_running(reg(R_S0))) {
    advance(reg(R_S0), step_of(reg(R_S0)));
    KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, kit::reg(R_S0), 15, 0, 0);
  } else if (step_of(reg(R_S0)) == 2 && !layer0_running(reg(R_S0))) {
    advance(reg(R_S0), step_of(reg(R_S0)));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 1);
    KIT_CALL_NOADDR_WITH(3, em07_end_action, reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d202b0 em07_action_play_68_60_61: a0 the monster; action (4, 0): motion 68 to frame 28,
// then 60 and 61 to their ends.
KIT_ENTRIES(em07_action_play_68_60_61);
KIT_BODY(em07_action_play_68_60_61) {
  KIT_BEGIN(em07_action_play_68_60_61);
  KIT_FRAME_OPEN(CHAIN_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    EM07_CHAIN_START(1, 1, 68);
  } else if (step_of(reg(R_S0)) == 1) {
    EM07_FRAME_TEST(2, animation_frame_reached_test, CHAIN_FRAME);
    if (reg(R_V0) != 0) {
      advance(reg(R_S0), step_of(reg(R_S0)));
      KIT_CALL_NOADDR_WITH(3, game_task::actor_set_motion, kit::reg(R_S0), 60, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2 && !layer0_running(reg(R_S0))) {
    advance(reg(R_S0), step_of(reg(R_S0)));
    KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, kit::reg(R_S0), 61, 0, 0);
  } else if (step_of(reg(R_S0)) == 3 && !layer0_running(reg(R_S0))) {
    advance(reg(R_S0), step_of(reg(R_S0)));
    KIT_CALL_NOADDR_WITH(5, em07_end_action, reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d206d8 em07_action_play_68_60_hold_61: a0 the monster; action (4, 5): motion 68 to frame
// 28, 60 to its end, 300 updates of hold, then 61 to its end.
KIT_ENTRIES(em07_action_play_68_60_hold_61);
KIT_BODY(em07_action_play_68_60_hold_61) {
  KIT_BEGIN(em07_action_play_68_60_hold_61);
  KIT_FRAME_OPEN(CHAIN_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    EM07_CHAIN_START(1, 1, 68);
  } else if (step_of(reg(R_S0)) == 1) {
    EM07_FRAME_TEST(2, animation_frame_reached_test, CHAIN_FRAME);
    if (reg(R_V0) != 0) {
      advance(reg(R_S0), step_of(reg(R_S0)));
      KIT_CALL_NOADDR_WITH(3, game_task::actor_set_motion, kit::reg(R_S0), 60, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2 && !layer0_running(reg(R_S0))) {
    advance(reg(R_S0), step_of(reg(R_S0)));
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, HOLD_UPDATES);
  } else if (step_of(reg(R_S0)) == 3) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1));
    if (kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) <= 0) {
      advance(reg(R_S0), step_of(reg(R_S0)));
      KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, kit::reg(R_S0), 61, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 4 && !layer0_running(reg(R_S0))) {
    advance(reg(R_S0), step_of(reg(R_S0)));
    KIT_CALL_NOADDR_WITH(5, em07_end_action, reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20468 em07_action_move_63: a0 the monster; action (4, 2): motion 63 with a push of 26.9
// a frame along the facing until frame 46. 32-byte frame: s0 (monster) +8, ra +12, the angles +16.
constexpr kit::frame_layout FRAME_32_RA_S0{32, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(em07_action_move_63);
KIT_BODY(em07_action_move_63) {
  KIT_BEGIN(em07_action_move_63);
  KIT_FRAME_OPEN(FRAME_32_RA_S0);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    EM07_CHAIN_START(1, 1, 63);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    psp_store_float(reg(R_S0) + GAME_ACTOR_VELOCITY + 8, PUSH_SPEED);
  } else if (step_of(reg(R_S0)) == 1) {
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ANIMATION_GATE) != 0) goto done;
    psp_store_u32(reg(R_SP) + 16, 0);
    psp_store_u32(reg(R_SP) + 20, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
    psp_store_u32(reg(R_SP) + 24, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_SP), 16);
    KIT_CALL_NOADDR(3, game_task::actor_move_by_velocity);
    EM07_FRAME_TEST(4, animation_frame_reached_test, PUSH_END_FRAME);
    if (reg(R_V0) != 0) advance(reg(R_S0), step_of(reg(R_S0)));
  } else if (step_of(reg(R_S0)) == 2 && !layer0_running(reg(R_S0))) {
    advance(reg(R_S0), step_of(reg(R_S0)));
    KIT_CALL_NOADDR_WITH(5, em07_end_action, reg(R_S0));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// The stage actions: motion 10; at frame 210 the stage value (in network play), the GameState's
// stage-3 bit for stage 3, and the area effects with sound.
#define EM07_AREA_STAGE(F, STAGE)                                                                                       \
  KIT_ENTRIES(F);                                                                                                       \
  KIT_BODY(F) {                                                                                                         \
    KIT_BEGIN(F);                                                                                                       \
    KIT_FRAME_OPEN(STAGE_ACTION_FRAME);                                                                                        \
    reg(R_S0) = reg(R_A0);                                                                                              \
    if (step_of(reg(R_S0)) == 0) {                                                                                      \
      start(reg(R_S0), 1);                                                                                              \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, kit::reg(R_S0), 10, 0, 0);                                   \
    } else if (step_of(reg(R_S0)) == 1) {                                                                               \
      EM07_FRAME_TEST(2, animation_frame_window_test, STAGE_FRAME);                                                     \
      if (reg(R_V0) != 0) {                                                                                             \
        if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) psp_store_u8(reg(R_S0) + EM07_MONSTER_STATE_A, STAGE); \
        if ((STAGE) == 3) {                                                                                             \
          const u32 state = psp_load_u32(GAME_STATE_PTR);                                                               \
          psp_store_u8(state + GAME_STATE_BYTE_1049, psp_load_u8(state + GAME_STATE_BYTE_1049) | STAGE_3_BIT);          \
        }                                                                                                               \
        reg(R_A0) = reg(R_S0);                                                                                          \
        KIT_CALL_NOADDR(3, em07_area_point_effects_sound);                                                              \
      }                                                                                                                 \
      if (!layer0_running(reg(R_S0))) {                                                                                 \
        advance(reg(R_S0), step_of(reg(R_S0)));                                                                         \
        KIT_CALL_NOADDR_WITH(4, em07_end_action, reg(R_S0));                                                            \
      }                                                                                                                 \
    }                                                                                                                   \
    KIT_FRAME_RETURN();                                                                                                 \
    KIT_END();                                                                                                          \
  }

// 0x09d20048 em07_action_area_stage_2: a0 the monster; action (3, 4), stage 2.
EM07_AREA_STAGE(em07_action_area_stage_2, 2)

// 0x09d20128 em07_action_area_stage_3: a0 the monster; action (3, 5), stage 3.
EM07_AREA_STAGE(em07_action_area_stage_3, 3)

}  // namespace game::em07
