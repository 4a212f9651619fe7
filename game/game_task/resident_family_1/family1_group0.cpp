// Group-0 actions of the family's resident actors: holds that leave the next choice to the action
// logic once their motion (or time) is over, one-shot motions that end in (0, 1), the gauge
// recoveries and the gauge-0 end, and the motion that keeps the actor's point record listed.
// Each takes a0 = actor, a1 = actor + 1936 (unused but by the point action). Main thread only,
// while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_target.h"
#include "game/game_task/resident_family_1/resident_t_actions.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/task_point_record.h"
#include "game_records/game_task/resident_actor_t.h"

namespace game::game_task {
namespace {


using resident_t::layer0_running;
using resident_t::motion_playing;
using resident_t::set_step;
using resident_t::step_of;

constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8;
constexpr u32 HOLD_SPEED = 0x3F99999A;  // 1.2
constexpr u32 MARK = 5;
constexpr u32 GAUGE_HOLD = 2;
constexpr u32 NO_SKIP = 0;
constexpr f32 POINT_FRAME = 40.0f;
constexpr f32 POINT_RADIUS = 1000.0f;

}  // namespace

// A hold: motion speed 1.2 on every pass; step 0 starts RECORD unless layer 0 plays the code SKIP;
// once layer 0 has ended the action-finished flag is set (again on every later pass). MARKED: the
// marks +1204 and +698 on every pass.
#define RT_HOLD(F, RECORD, SKIP, MARKED)                                      \
  KIT_BODY(F) {                                                               \
    KIT_BEGIN(F);                                                             \
    KIT_FRAME_OPEN(resident_t::FRAME16);                                      \
    kit::reg(R_S0) = kit::reg(R_A0);                                          \
    psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, HOLD_SPEED);           \
    if (MARKED) {                                                             \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, MARK);            \
      psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, MARK);             \
    }                                                                         \
    {                                                                         \
      const u32 step = step_of(reg(R_S0));                                    \
      if (step == 0) {                                                        \
        set_step(reg(R_S0), 1);                                               \
        if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) != (SKIP)) {       \
          KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), RECORD, 0, 0); \
        }                                                                     \
      } else if (step == 1 && !layer0_running(reg(R_S0))) {                   \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);              \
      }                                                                       \
    }                                                                         \
    KIT_FRAME_RETURN();                                                       \
    KIT_END();                                                                \
  }

// 0x09b07ff0 hold_motion1_step: a0 = actor.
RT_HOLD(hold_motion1_step, 1, 1001, false)
// 0x09b08628 hold_motion12_step: a0 = actor. Its skip code is motion 1's.
RT_HOLD(hold_motion12_step, 12, 1001, false)
// 0x09b08518 hold_motion12_marked_step: a0 = actor.
RT_HOLD(hold_motion12_marked_step, 12, 1012, true)

// 0x09b07f58 hold_motion1_random_step: a0 = actor. Motion 1 held for 30, 60, 90 or 120 frames by
// the action seed.
KIT_BODY(hold_motion1_random_step) {
  KIT_BEGIN(hold_motion1_random_step);
  KIT_FRAME_OPEN(resident_t::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, HOLD_SPEED);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER,
                    kit::mul(30, kit::add(psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) & 3, 1)));
      if (!motion_playing(reg(R_S0), 1)) {
        KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 1, 0, 0);
      }
    } else if (step == 1 && resident_t::count_down(reg(R_S0))) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b08718 hold_motion1_phased_step: a0 = actor, a2 = n (1 to 4). Motion 1 from the frame
// h - h / n, h half the end frame of the motion layer 0 plays when the action begins.
KIT_BODY(hold_motion1_phased_step) {
  KIT_BEGIN(hold_motion1_phased_step);
  KIT_FRAME_OPEN(resident_t::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, HOLD_SPEED);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      const f32 h = psp_load_float(reg(R_S0) + GAME_ACTOR_LAYER0_END) * 0.5f;
      const f32 n = static_cast<f32>(kit::as_signed(reg(R_A2)));
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 1, 0, kit::trunc_w(h - h / n));
    } else if (step == 1 && !layer0_running(reg(R_S0))) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A one-shot motion: step 0 starts RECORD (unless layer 0 plays the code SKIP), then AFTER; the
// action ends in (0, 1) once layer 0 has ended.
#define RT_ONE_SHOT(F, RECORD, SKIP, AFTER)                                   \
  KIT_BODY(F) {                                                               \
    KIT_BEGIN(F);                                                             \
    KIT_FRAME_OPEN(resident_t::FRAME16);                                      \
    kit::reg(R_S0) = kit::reg(R_A0);                                          \
    {                                                                         \
      const u32 step = step_of(reg(R_S0));                                    \
      if (step == 0) {                                                        \
        set_step(reg(R_S0), 1);                                               \
        if ((SKIP) == NO_SKIP || !motion_playing(reg(R_S0), (RECORD))) {      \
          KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), RECORD, 0, 0); \
        }                                                                     \
        AFTER                                                                 \
      } else if (step == 1 && !layer0_running(reg(R_S0))) {                   \
        KIT_CALL_NOADDR_WITH(3, fam1_enter_action_0_1, reg(R_S0));            \
      }                                                                       \
    }                                                                         \
    KIT_FRAME_RETURN();                                                       \
    KIT_END();                                                                \
  }
#define RT_NOTHING

// 0x09b08070 one_shot_motion50_step: a0 = actor.
RT_ONE_SHOT(one_shot_motion50_step, 50, NO_SKIP, RT_NOTHING)
// 0x09b08208 one_shot_motion52_step: a0 = actor.
RT_ONE_SHOT(one_shot_motion52_step, 52, NO_SKIP, RT_NOTHING)
// 0x09b08270 one_shot_motion11_step: a0 = actor.
RT_ONE_SHOT(one_shot_motion11_step, 11, NO_SKIP, RT_NOTHING)
// 0x09b082d8 one_shot_motion39_step: a0 = actor.
RT_ONE_SHOT(one_shot_motion39_step, 39, NO_SKIP, RT_NOTHING)
// 0x09b085a8 gauge2_recover_step: a0 = actor.
RT_ONE_SHOT(gauge2_recover_step, 11, NO_SKIP, KIT_CALL_NOADDR_WITH(2, actor_gauge2_raise_threshold, reg(R_S0));)

// 0x09b086a8 one_shot_motion52_clear640_step: a0 = actor.
KIT_BODY(one_shot_motion52_clear640_step) {
  KIT_BEGIN(one_shot_motion52_clear640_step);
  KIT_FRAME_OPEN(resident_t::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 52, 0, 0);
    } else if (step == 1 && !layer0_running(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(2, fam1_enter_action_0_1, reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b084a8 motion42_until_1220_step: a0 = actor. Motion 42 (kept when it plays) until the hold
// counter +1220 reads 0.
KIT_BODY(motion42_until_1220_step) {
  KIT_BEGIN(motion42_until_1220_step);
  KIT_FRAME_OPEN(resident_t::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      if (!motion_playing(reg(R_S0), 42)) {
        KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 42, 0, 0);
      }
    } else if (step == 1 && psp_load_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME) == 0) {
      KIT_CALL_NOADDR_WITH(2, fam1_enter_action_0_1, reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b08420 gauge0_recover_step: a0 = actor. Motion 39 with gauge 0's threshold raised; the gauge
// hold byte is 2 on every pass and 0 when the action ends.
KIT_BODY(gauge0_recover_step) {
  KIT_BEGIN(gauge0_recover_step);
  KIT_FRAME_OPEN(resident_t::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, GAUGE_HOLD);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 39, 0, 0);
      KIT_CALL_NOADDR_WITH(2, actor_gauge0_raise_threshold, reg(R_S0));
    } else if (step == 1 && !layer0_running(reg(R_S0))) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
      KIT_CALL_NOADDR_WITH(3, fam1_enter_action_0_1, reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b08340 gauge0_end_step: a0 = actor. Ends gauge 0 on motions 43 and 44, then counts down
// whatever the timer holds and enters (0, 8) in mode 4.
KIT_BODY(gauge0_end_step) {
  KIT_BEGIN(gauge0_end_step);
  KIT_FRAME_OPEN(resident_t::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_A1) = GAUGE_HOLD;
  KIT_CALL_NOADDR(1, actor_set_byte_975);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, GAUGE_HOLD);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 43, 0, 0);
      KIT_CALL_NOADDR_WITH(3, actor_gauge0_end, reg(R_S0));
    } else if (step == 1) {
      if (!layer0_running(reg(R_S0))) {
        set_step(reg(R_S0), 2);
        KIT_CALL_NOADDR_WITH(4, actor_set_motion, reg(R_S0), 44, 0, 0);
      }
    } else if (step == 2 && resident_t::count_down(reg(R_S0))) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      reg(R_A2) = 8;
      reg(R_A3) = 4;
      KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_ACTION_CHANGE));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b080d8 point_motion51_step: a0 = actor, a1 = actor + 1936. Motion 51; from its frame 40 the
// actor's point record is refreshed and listed on every pass, and taken out when the motion ends.
constexpr kit::frame_layout POINT_MOTION51_STEP_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, 4}}};
KIT_BODY(point_motion51_step) {
  KIT_BEGIN(point_motion51_step);
  KIT_FRAME_OPEN(POINT_MOTION51_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 51, 0, 0);
      goto done;
    }
    if (step != 1) goto done;
  }
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  freg(12) = POINT_FRAME;
  KIT_CALL_NOADDR(2, eboot::animation_frame_reached_test);
  if (reg(R_V0) != 0) {
    const u32 record = kit::add(reg(R_S1), RESIDENT_ACTOR_T_POINT_RECORD - RESIDENT_ACTOR_T_BLOCK);
    psp_store_float(record + TASK_POINT_RECORD_POSITION, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION));
    psp_store_float(record + TASK_POINT_RECORD_POSITION + 4 * 1, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y));
    psp_store_float(record + TASK_POINT_RECORD_POSITION + 4 * 2, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Z));
    psp_store_float(record + TASK_POINT_RECORD_POSITION + 4 * 3, 1.0f);
    psp_store_float(record + TASK_POINT_RECORD_RANGE, POINT_RADIUS);
    psp_store_u16(record + TASK_POINT_RECORD_ID, psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA));
    psp_store_u8(record + TASK_POINT_RECORD_STYLE, 0);
    reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
    reg(R_A1) = record;
    KIT_CALL_NOADDR(3, task_set0_add);
    psp_store_u8(kit::add(reg(R_S1), RESIDENT_ACTOR_T_POINT_LISTED - RESIDENT_ACTOR_T_BLOCK), 1);
  }
  if (!layer0_running(reg(R_S0))) {
    if (psp_load_u8(kit::add(reg(R_S1), RESIDENT_ACTOR_T_POINT_LISTED - RESIDENT_ACTOR_T_BLOCK)) != 0) {
      reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
      reg(R_A1) = kit::add(reg(R_S1), RESIDENT_ACTOR_T_POINT_RECORD - RESIDENT_ACTOR_T_BLOCK);
      KIT_CALL_NOADDR(4, task_set0_remove);
      psp_store_u8(kit::add(reg(R_S1), RESIDENT_ACTOR_T_POINT_LISTED - RESIDENT_ACTOR_T_BLOCK), 0);
    }
    KIT_CALL_NOADDR_WITH(5, fam1_enter_action_0_1, reg(R_S0));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
