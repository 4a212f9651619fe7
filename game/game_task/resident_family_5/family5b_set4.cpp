// Family5ActorB's action set 4: the nine-step summon sequence, motion 60, the timed motions 65 and
// 66, the drop-and-land action and the class-0x18 effect action. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_5/fam5_action_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/family5_actor_b.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {


constexpr u32 SUMMON_STEP_COUNT = 9;
constexpr u32 KIND_79 = 79;

void set_step(u32 actor, u32 step) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, step); }
void set_mode(u32 actor, u32 mode) { psp_store_u8(actor + GAME_ACTOR_GROUND, mode); }
// The yaw word facing half a turn away from the angle +864, the sum kept unmasked.
void face_away(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_YAW, kit::add(psp_load_u16(actor + GAME_ACTOR_THROW_ANGLE), 0x8000));
}
bool repeating(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_CONTROLLED) != 0; }

}  // namespace
}  // namespace game::game_task

// A summon step that waits for the motion's end: then the next step and motion M.
#define F5B_SUMMON_STEP(N, ENTRY, M)                               \
  KIT_LABEL(ENTRY);                                                \
  if (family5::layer0_ended(reg(R_S0))) {                          \
    set_step(reg(R_S0), kit::add(reg(R_A1), 1));                   \
    KIT_CALL_NOADDR_WITH(N, actor_set_motion, reg(R_S0), M, 0, 0); \
  }                                                                \
  goto tail

namespace game::game_task {

// 0x09b54f98 family5b_summon_sequence: a0 actor; facing away from +864, motions 61, 62, 63, 7, 8,
// 7, 8, then a world object with its sound or task object 17 (8), and the end action. The step
// entries run in the 128-byte frame (ra +12, s0 (actor) +8) with a1 = the step; 0x09b553d4 reloads
// ra and 0x09b553d8 returns.
constexpr kit::frame_layout FAMILY5B_SUMMON_SEQUENCE_FRAME{128, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(family5b_summon_sequence, inner(0x09b54fd0), inner(0x09b5511c), inner(0x09b55154), inner(0x09b55188),
            inner(0x09b551bc), inner(0x09b551f0), inner(0x09b55224), inner(0x09b55258), inner(0x09b55278),
            inner(0x09b553d4), inner(0x09b553d8));
KIT_BODY(family5b_summon_sequence) {
  KIT_BEGIN(family5b_summon_sequence);
  KIT_FRAME_OPEN(FAMILY5B_SUMMON_SEQUENCE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = family5::step_of(reg(R_S0));
  if (reg(R_A1) < SUMMON_STEP_COUNT) KIT_JUMP(psp_load_u32(SUMMON_STEPS + 4 * reg(R_A1)));
  goto tail;
  KIT_LABEL(0x09b54fd0);
  set_step(reg(R_S0), kit::add(reg(R_A1), 1));
  KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 61, 0, 0);
  face_away(reg(R_S0));
  KIT_CALL_NOADDR_WITH(2, actor_begin_action, reg(R_S0));
  goto tail;
  KIT_LABEL(0x09b5511c);
  if (family5::layer0_ended(reg(R_S0))) {
    set_step(reg(R_S0), kit::add(reg(R_A1), 1));
    set_mode(reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(3, actor_set_motion, reg(R_S0), 62, 0, 0);
  }
  goto tail;
  F5B_SUMMON_STEP(4, 0x09b55154, 63);
  F5B_SUMMON_STEP(5, 0x09b55188, 7);
  F5B_SUMMON_STEP(6, 0x09b551bc, 8);
  F5B_SUMMON_STEP(7, 0x09b551f0, 7);
  F5B_SUMMON_STEP(8, 0x09b55224, 8);
  KIT_LABEL(0x09b55258);
  if (family5::layer0_ended(reg(R_S0))) set_step(reg(R_S0), kit::add(reg(R_A1), 1));
  goto tail;
  KIT_LABEL(0x09b55278);
  if ((psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) & 1) != 0 &&
      kit::sext8(psp_load_u8(reg(R_S0) + GAME_ACTOR_POINT_HANDLE)) == 0xFFFFFFFFu &&
      kit::slt(0, kit::sext8(psp_load_u8(reg(R_S0) + GAME_ACTOR_POINT_COUNT)))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(9, actor_emit_object_and_sound);
    if (kit::sext8(psp_load_u8(reg(R_S0) + GAME_ACTOR_POINT_HANDLE)) != 0xFFFFFFFFu) goto ended;
  }
  F5B_SUMMON(10, reg(R_S0));
ended:
  set_step(reg(R_S0), kit::add(family5::step_of(reg(R_S0)), 1));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
  KIT_CALL_NOADDR_WITH(12, family5b_end_action, reg(R_S0));
tail:
  KIT_LABEL(0x09b553d4);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b553d8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b553e8 family5b_play_motion_60: a0 actor; on the ground, motion 60 once, then the end action.
// The actor in s0.
constexpr kit::frame_layout FAMILY5B_PLAY_MOTION_60_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(family5b_play_motion_60);
KIT_BODY(family5b_play_motion_60) {
  KIT_BEGIN(family5b_play_motion_60);
  KIT_FRAME_OPEN(FAMILY5B_PLAY_MOTION_60_FRAME);
  reg(R_S0) = reg(R_A0);
  if (family5::step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_mode(reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(1, actor_begin_action, reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 60, 0, 0);
  } else if (family5::step_of(reg(R_S0)) == 1 && family5::layer0_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(3, family5b_end_action, reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b55468 family5b_timed_motions_65_66: a0 actor; motion 65 facing away from +864 while the
// countdown runs (each frame the kind's behaviour call and reaction class 4), then motion 66 and
// (0, 13) in mode 4. The actor in s0.
constexpr kit::frame_layout FAMILY5B_TIMED_MOTIONS_65_66_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(family5b_timed_motions_65_66);
KIT_BODY(family5b_timed_motions_65_66) {
  KIT_BEGIN(family5b_timed_motions_65_66);
  KIT_FRAME_OPEN(FAMILY5B_TIMED_MOTIONS_65_66_FRAME);
  reg(R_S0) = reg(R_A0);
  if (kit::slt(0, psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER))) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 2;
    KIT_CALL_NOADDR(1, kind_scaled_behaviour_call);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 4;
    KIT_CALL_NOADDR(2, actor_set_byte_975);
  }
  if (family5::step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(3, actor_set_motion, reg(R_S0), 65, 0, 0);
    face_away(reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
    KIT_CALL_NOADDR_WITH(4, actor_begin_action, reg(R_S0));
  } else if (family5::step_of(reg(R_S0)) == 1) {
    if (!kit::slt(0, psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(5, actor_set_motion, reg(R_S0), 66, 0, 0);
    }
  } else if (family5::step_of(reg(R_S0)) == 2) {
    if (family5::layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      FAMILY5_REQUEST(6, reg(R_S0), 0, 13, 4);
    }
  } else if (family5::step_of(reg(R_S0)) == 3 && repeating(reg(R_S0))) {
    FAMILY5_REQUEST(7, reg(R_S0), 0, 13, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b555b0 family5b_drop_and_land: a0 actor; motion 69 falling from -5.0 under -1.0 per frame to
// the floor, motions 70 and 64, then the end action. The actor in s0, the actor + 1936 in s1.
constexpr kit::frame_layout FAMILY5B_DROP_AND_LAND_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_ENTRIES(family5b_drop_and_land);
KIT_BODY(family5b_drop_and_land) {
  KIT_BEGIN(family5b_drop_and_land);
  KIT_FRAME_OPEN(FAMILY5B_DROP_AND_LAND_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::add(reg(R_A0), FAMILY5_ACTOR_B_BLOCK);
  if (family5::step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_mode(reg(R_S0), 2);
    F5B_FALL_START(1, reg(R_S0));
  } else if (family5::step_of(reg(R_S0)) == 1) {
    F5B_FALL_STEP(4, reg(R_S0));
  } else if (family5::step_of(reg(R_S0)) == 2) {
    if (family5::layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(7, actor_set_motion, reg(R_S0), 64, 0, 0);
    }
  } else if (family5::step_of(reg(R_S0)) == 3 && family5::layer0_ended(reg(R_S0))) {
    set_step(reg(R_S0), 4);
    KIT_CALL_NOADDR_WITH(8, family5b_end_action, reg(R_S0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(9, eboot::actor_clear_velocity_acceleration);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b55730 family5b_class18_effect_action: a0 actor; motion 67 with a class-0x18 effect lasting
// the countdown, then motion 62 and, when the countdown has run out, (0, 11) in mode 4. The actor
// in s0.
constexpr kit::frame_layout FAMILY5B_CLASS18_EFFECT_ACTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(family5b_class18_effect_action);
KIT_BODY(family5b_class18_effect_action) {
  KIT_BEGIN(family5b_class18_effect_action);
  KIT_FRAME_OPEN(FAMILY5B_CLASS18_EFFECT_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  if (family5::step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_mode(reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 67, 0, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    reg(R_A3) = kit::sext16(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER) & 0xFFFF);
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_79) {
      guest_regs.f[12] = 135.0f;
      guest_regs.f[13] = 1.5f;
    } else {
      guest_regs.f[12] = 100.0f;
      guest_regs.f[13] = 1.0f;
    }
    KIT_CALL_NOADDR(2, game_sub::spawn_class18);
  } else if (family5::step_of(reg(R_S0)) == 1) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1));
    if (family5::layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, reg(R_S0), 62, 0, 0);
    }
  } else if (family5::step_of(reg(R_S0)) == 2) {
    if (family5::count_down(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      FAMILY5_REQUEST(4, reg(R_S0), 0, 11, 4);
    }
  } else if (family5::step_of(reg(R_S0)) == 3 && repeating(reg(R_S0))) {
    FAMILY5_REQUEST(5, reg(R_S0), 0, 11, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
