// Family 1's second actor class: its set-up, its per-frame update and two-group dispatch, the
// seven action handlers (waits, a motion played once, circling, attending its bound player, a
// spin and the fade out), its empty methods, its motion-frame effects and its part alpha. Each
// handler runs one frame of its action per call and raises the decision request when its time is
// up. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_1/fam1_destroy.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/family1_actor_b.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {


constexpr u32 START_HIT_POINTS = 50;
constexpr u32 LAYER_RUNNING = 1;
constexpr u32 MOTION_BASE = 1000;
constexpr u32 PART_RECORD = 16;
constexpr u32 PLAYER_HELD_GROUP = 4;

u32 frame_counter() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER); }
void request(u32 actor) { psp_store_u8(actor + GAME_ACTOR_ACTION_END_FLAG, 1); }
// Decrements the action timer; the new value, read signed.
s32 count_down(u32 actor) {
  const u32 left = kit::sub(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, left);
  return kit::as_signed(left);
}
void turn(u32 actor, u32 by) {
  psp_store_u32(actor + GAME_ACTOR_YAW, kit::add(psp_load_u32(actor + GAME_ACTOR_YAW), by) & 0xFFFF);
}
void leave(u32 actor) {
  psp_store_u8(actor + GAME_ACTOR_MODE, kit::add(psp_load_u8(actor + GAME_ACTOR_MODE), 1) & 0xFF);
  psp_store_u32(actor + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & ~GAME_ACTOR_SHOWN);
}

// Frames: ra at +12, s0 = actor at +8, s1 at +4, s2 at +0.
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8, S1_SLOT = 4, S2_SLOT = 0;

}  // namespace

constexpr kit::frame_layout FAM1B_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};

// Motion record M, unless its code already plays on layer 0.
#define FAM1B_START_MOTION(N, M)                                                   \
  if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) != MOTION_BASE + (M)) {       \
    reg(R_A0) = reg(R_S0);                                                         \
    reg(R_A1) = (M);                                                               \
    reg(R_A2) = 0;                                                                 \
    reg(R_A3) = 0;                                                                 \
    KIT_CALL_NOADDR(N, actor_set_motion);                                          \
  }

// 0x09b0e840 fam1b_init: a0 = actor. Motion record 1, group 0 action 1 with 50 hit points and a
// decision pending; the start point kept.
KIT_BODY(fam1b_init) {
  KIT_BEGIN(fam1b_init);
  KIT_FRAME_OPEN(FAM1B_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, actor_set_motion);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(2, actor_change_action_seeded);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, START_HIT_POINTS);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX, START_HIT_POINTS);
  request(reg(R_S0));
  psp_store_u16(reg(R_S0) + FAMILY1_ACTOR_B_COUNTDOWN, 0);
  psp_store_u16(reg(R_S0) + FAMILY1_ACTOR_B_HALF_1950, 0);
  psp_store_float(reg(R_S0) + FAMILY1_ACTOR_B_START_X, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION));
  psp_store_u32(reg(R_S0) + FAMILY1_ACTOR_B_WORD_1956, 0);
  psp_store_float(reg(R_S0) + FAMILY1_ACTOR_B_START_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, actor_set_flag_1755);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, 5);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b0e8c8 fam1b_update: a0 = actor. One game frame: the countdown, the decision the actor core
// makes when asked, and the action, run again when it changed during the frame.
KIT_BODY(fam1b_update) {
  KIT_BEGIN(fam1b_update);
  KIT_FRAME_OPEN(FAM1B_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 countdown = psp_load_u16(reg(R_S0) + FAMILY1_ACTOR_B_COUNTDOWN);
    if (countdown != 0) psp_store_u16(reg(R_S0) + FAMILY1_ACTOR_B_COUNTDOWN, kit::sub(countdown, 1) & 0xFFFF);
  }
  psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, 5);
  KIT_CALL_NOADDR(1, actor_countdown_1912_tick);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, actor_clear_bytes_975_1555);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, fam1b_run_action);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_CHANGED) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, fam1b_run_action);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b0e930 fam1b_run_action: a0 = actor. Groups 0 and 1; any other group runs nothing.
constexpr kit::frame_layout FAM1B_RUN_ACTION_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(fam1b_run_action) {
  KIT_BEGIN(fam1b_run_action);
  KIT_FRAME_OPEN(FAM1B_RUN_ACTION_FRAME);
  {
    const u32 group = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET);
    if (group == 1) {
      KIT_CALL_NOADDR(1, fam1b_group1_switch);
    } else if (group == 0) {
      KIT_CALL_NOADDR(2, fam1b_group0_switch);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b0e980 fam1b_group0_switch: a0 = actor. Keeps the action pair as the last one, then runs
// action 2, 1 or 0.
constexpr kit::frame_layout FAM1B_GROUP0_SWITCH_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(fam1b_group0_switch) {
  KIT_BEGIN(fam1b_group0_switch);
  KIT_FRAME_OPEN(FAM1B_GROUP0_SWITCH_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (action == 2) {
      KIT_CALL_NOADDR(1, fam1b_play_motion_3);
    } else if (action == 1) {
      KIT_CALL_NOADDR(2, fam1b_wait);
    } else if (action == 0) {
      KIT_CALL_NOADDR(3, fam1b_idle);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b0eaf8 fam1b_group1_switch: a0 = actor. Actions 3, 2, 1 and 0.
constexpr kit::frame_layout FAM1B_GROUP1_SWITCH_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(fam1b_group1_switch) {
  KIT_BEGIN(fam1b_group1_switch);
  KIT_FRAME_OPEN(FAM1B_GROUP1_SWITCH_FRAME);
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (action == 3) {
      KIT_CALL_NOADDR(1, fam1b_fade_out);
    } else if (action == 2) {
      KIT_CALL_NOADDR(2, fam1b_spin);
    } else if (action == 1) {
      KIT_CALL_NOADDR(3, fam1b_attend_player);
    } else if (action == 0) {
      KIT_CALL_NOADDR(4, fam1b_circle);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// An action that does nothing, and the class's empty methods.
#define FAM1B_EMPTY(F) \
  KIT_BODY(F) {        \
    KIT_ENTER(F);      \
    KIT_RETURN();      \
  }

// 0x09b0e9f8 fam1b_idle: a0 = actor.
FAM1B_EMPTY(fam1b_idle)
// 0x09b0eeb8 fam1b_empty_method_a: a0 = actor.
FAM1B_EMPTY(fam1b_empty_method_a)
// 0x09b0f110 fam1b_empty_method_b: a0 = actor.
FAM1B_EMPTY(fam1b_empty_method_b)
// 0x09b0f118 fam1b_empty_method_c: a0 = actor.
FAM1B_EMPTY(fam1b_empty_method_c)
// 0x09b0f120 fam1b_empty_method_d: a0 = actor.
FAM1B_EMPTY(fam1b_empty_method_d)

// 0x09b0ea00 fam1b_wait: a0 = actor. Motion 1 for 200 frames; the request comes once the timer
// is below 0.
KIT_BODY(fam1b_wait) {
  KIT_BEGIN(fam1b_wait);
  KIT_FRAME_OPEN(FAM1B_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);
      FAM1B_START_MOTION(1, 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 200);
    } else if (step == 1 && count_down(reg(R_S0)) < 0) {
      request(reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b0ea80 fam1b_play_motion_3: a0 = actor. Motion 3 to its end.
KIT_BODY(fam1b_play_motion_3) {
  KIT_BEGIN(fam1b_play_motion_3);
  KIT_FRAME_OPEN(FAM1B_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);
      FAM1B_START_MOTION(1, 3);
    } else if (step == 1 && (psp_load_u16(reg(R_S0) + GAME_ACTOR_LAYER_FLAGS) & LAYER_RUNNING) == 0) {
      request(reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b0eb80 fam1b_circle: a0 = actor. Motion 2, turning 112 units a frame for 600 frames.
KIT_BODY(fam1b_circle) {
  KIT_BEGIN(fam1b_circle);
  KIT_FRAME_OPEN(FAM1B_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);
      FAM1B_START_MOTION(1, 2);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 600);
    } else if (step == 1) {
      turn(reg(R_S0), 112);
      if (count_down(reg(R_S0)) <= 0) request(reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b0ec18 fam1b_attend_player: a0 = actor. Leaves at once while its bound player is there and
// not held (group 4); otherwise motion 2 for 90 frames.
KIT_BODY(fam1b_attend_player) {
  KIT_BEGIN(fam1b_attend_player);
  KIT_FRAME_OPEN(FAM1B_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u32(reg(R_S0) + FAMILY1_ACTOR_B_PLAYER_SLOT);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  if (reg(R_V0) != 0 && psp_load_u8(reg(R_V0) + PLAYER_CHARACTER_ACTION_GROUP) != PLAYER_HELD_GROUP) {
    leave(reg(R_S0));
  } else {
    const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);
      FAM1B_START_MOTION(2, 2);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 90);
    } else if (step == 1 && count_down(reg(R_S0)) <= 0) {
      request(reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b0ece8 fam1b_spin: a0 = actor. Motion 2, turning 688 units a frame (672 in areas 10 and 20)
// for 53 frames.
KIT_BODY(fam1b_spin) {
  KIT_BEGIN(fam1b_spin);
  KIT_FRAME_OPEN(FAM1B_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 53);
      FAM1B_START_MOTION(1, 2);
    } else if (step == 1) {
      const u32 area = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
      turn(reg(R_S0), area == 20 || area == 10 ? 672 : 688);
      if (count_down(reg(R_S0)) <= 0) request(reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b0edb8 fam1b_fade_out: a0 = actor. Motion 2 for 100 frames, faded over the last five; from
// the last on it leaves, once a frame.
KIT_BODY(fam1b_fade_out) {
  KIT_BEGIN(fam1b_fade_out);
  KIT_FRAME_OPEN(FAM1B_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 100);
      FAM1B_START_MOTION(1, 2);
    } else if (step == 1) {
      if (count_down(reg(R_S0)) <= 0) {
        leave(reg(R_S0));
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 0);
      }
      const s32 left = kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER));
      if (left < 5) {
        psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL,
                     kit::trunc_w(kit::div_s(static_cast<f32>(left), 5.0f) * 255.0f) & 0xFF);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b0f128 fam1b_destroy: a0 = actor, a1 = flags.
FAM1_DESTROY(fam1b_destroy, FAMILY1_B_VTABLE)

// Whether layer 0 passes (window) or has reached (reached) frame F: v0.
#define FAM1B_FRAME_TEST(N, TEST, F)                      \
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);   \
  reg(R_A1) = 0;                                          \
  freg(12) = (F);                                         \
  KIT_CALL_NOADDR(N, TEST)

// A class-0x14 object at a point of the actor.
#define FAM1B_POINT_EFFECT(N, POINT, FLAGS, SIZE) \
  reg(R_A0) = reg(R_S0);                          \
  reg(R_A1) = (POINT);                            \
  reg(R_A2) = (FLAGS);                            \
  freg(12) = (SIZE);                              \
  KIT_CALL_NOADDR(N, game_sub::spawn_class14_at_entity_point)

// 0x09b0eec0 fam1b_motion_frame_events: a0 = actor. Motion 1003: a class-0x0d effect at frame
// 16 and two class-0x14 effects at frame 46; motion 1002: small effects at points 2 and 3 on the
// frames the game's counter picks (1 and 0 modulo 12), from frames 6 and 4 on.
KIT_BODY(fam1b_motion_frame_events) {
  KIT_BEGIN(fam1b_motion_frame_events);
  KIT_FRAME_OPEN(FAM1B_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u16(reg(R_S0) + FAMILY1_ACTOR_B_LAST_MOTION) != psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID)) {
    psp_store_u16(reg(R_S0) + FAMILY1_ACTOR_B_LAST_MOTION, psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID));
  }
  if (psp_load_u16(reg(R_S0) + FAMILY1_ACTOR_B_LAST_MOTION) == 1003) {
    FAM1B_FRAME_TEST(1, eboot::animation_frame_window_test, 16.0f);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 16;
      reg(R_A2) = 7;
      KIT_CALL_NOADDR(2, game_sub::spawn_class0d_at_entity_unit_b);
    }
    FAM1B_FRAME_TEST(3, eboot::animation_frame_window_test, 46.0f);
    if (reg(R_V0) != 0) {
      FAM1B_POINT_EFFECT(4, 28, 0, 1.0f);
      FAM1B_POINT_EFFECT(5, 28, 1, 1.0f);
    }
  } else if (psp_load_u16(reg(R_S0) + FAMILY1_ACTOR_B_LAST_MOTION) == 1002) {
    FAM1B_FRAME_TEST(6, eboot::animation_frame_reached_test, 6.0f);
    if (reg(R_V0) != 0 && frame_counter() % 12 == 1) {
      FAM1B_POINT_EFFECT(7, 2, 5, 0.2f);
    }
    FAM1B_FRAME_TEST(8, eboot::animation_frame_reached_test, 4.0f);
    if (reg(R_V0) != 0 && frame_counter() % 12 == 0) {
      FAM1B_POINT_EFFECT(9, 3, 5, 0.2f);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b0f040 fam1b_update_part_alpha: a0 = actor, a1 = part group. Every part of the group takes
// the actor's alpha; in groups 0 and 1 the parts at positions 2 to 4 are hidden. In the loop
// s0 = actor, s1 = the part count, s2 = the group, t0 = the list byte of part i and t1 = i.
constexpr kit::frame_layout FAM1B_UPDATE_PART_ALPHA_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}, {R_S2, S2_SLOT}}};
KIT_ENTRIES(fam1b_update_part_alpha, inner(0x09b0f098), inner(0x09b0f0f8));
KIT_BODY(fam1b_update_part_alpha) {
  KIT_BEGIN(fam1b_update_part_alpha);
  KIT_FRAME_OPEN(FAM1B_UPDATE_PART_ALPHA_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = kit::sext16(reg(R_A1));
  reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_S1) = reg(R_V0) & 0xFF;
  reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_part_slot_ptr);
  if (reg(R_S1) == 0) goto done;
  reg(R_T0) = reg(R_V0);
  reg(R_T1) = 0;
  KIT_LABEL(0x09b0f098);
  do {
    const u32 part = kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_DRAWN_ENTRIES), PART_RECORD * psp_load_u8(reg(R_T0)));
    psp_store_u8(part + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL));
    if ((reg(R_S2) == 0 || reg(R_S2) == 1) && (reg(R_T1) == 4 || reg(R_T1) == 3 || reg(R_T1) == 2)) {
      psp_store_u8(part + MODEL_MATERIAL_ALPHA, 0);
    }
    reg(R_T1) = kit::add(reg(R_T1), 1);
    reg(R_T0) = kit::add(reg(R_T0), 1);
  } while (reg(R_T1) < reg(R_S1));
done:
  KIT_LABEL(0x09b0f0f8);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
