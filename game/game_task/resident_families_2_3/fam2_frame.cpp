// Family 2's class frame: its set-up, the action switch that runs the current action once a game
// frame, the two tails through which every handler ends an action, and the per-frame update with
// its reactions (hits force an action of group 5, 4 or 0) and the scripted exception that holds
// the decision while a scene runs. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family2_actor.h"
#include "game_records/game_task/family2_work.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 GROUP_COUNT = 8;
constexpr u32 REACTION_COUNT = 19;
constexpr u32 KIND_SIZED_A = 19, KIND_SIZED_B = 24, KIND_80 = 80;
constexpr u32 SCENE_PLAY = 50002;
constexpr u32 SCENE_FLAG = 356;
constexpr u32 SCENE_AREA = 76;

u32 work(u32 actor) { return kit::add(actor, FAMILY2_ACTOR_WORK); }
u32 setter(u32 actor) { return psp_load_u32(psp_load_u32(actor) + GAME_ACTOR_VT_ACTION_CHANGE); }
u32 group_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_ACTION_SET); }
u32 action_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER); }

// The set-up's frame: ra at +12, s1 = kind at +8, s0 = actor at +4.
constexpr u32 FRAME = 16, RA_SLOT = 12, S1_SLOT = 8, S0_SLOT = 4;
// The update's 32-byte frame: ra at +12, s0 = actor at +8, the vitals' status byte at +28.
constexpr u32 UPDATE_FRAME = 32, UPDATE_RA = 12, UPDATE_S0 = 8, STATUS_BYTE = 28;

}  // namespace

// 0x09b0f188 fam2_init: a0 = actor. The kind's first motion record, full hit points, the size of
// its class for kinds 19 and 24, a decision pending and the home point where it stands (y = 0).
constexpr kit::frame_layout FAM2_INIT_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(fam2_init) {
  KIT_BEGIN(fam2_init);
  KIT_FRAME_OPEN(FAM2_INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, actor_set_motion_from_kind_table);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_VARIANT));
  KIT_CALL_NOADDR(2, kind_value_scaled);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, reg(R_V0) & 0xFFFF);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0) & 0xFFFF);
  reg(R_S1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
  if (reg(R_S1) == KIND_SIZED_A || reg(R_S1) == KIND_SIZED_B) {
    const u32 index = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_VARIANT));
    const f32 size = psp_load_float(kit::add(FAM2_FRAME_SIZE_TABLE, kit::mul(index, 4)));
    psp_store_float(reg(R_S0) + GAME_ACTOR_SIZE, size);
    psp_store_float(reg(R_S0) + GAME_ACTOR_SIZE + 4, size);
    psp_store_float(reg(R_S0) + GAME_ACTOR_SIZE + 8, size);
    psp_store_float(reg(R_S0) + GAME_ACTOR_BASE_SCALE, psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, actor_apply_size_percent);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, actor_link_1476_by_kind);
  }
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
  psp_store_u16(work(reg(R_S0)) + FAMILY2_WORK_HALF_12, 0);
  psp_store_u16(work(reg(R_S0)) + FAMILY2_WORK_HALF_14, 0);
  psp_store_float(work(reg(R_S0)) + FAMILY2_WORK_HOME_POINT, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION));
  psp_store_u32(work(reg(R_S0)) + FAMILY2_WORK_HOME_POINT + 4, 0);
  psp_store_float(work(reg(R_S0)) + FAMILY2_WORK_HOME_POINT + 8, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Z));
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_FRAME_START + i, psp_load_u32(reg(R_S0) + GAME_ACTOR_POSITION + i));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_OPERATION));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, actor_set_flag_1755);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b0f2b8 fam2_init_and_start: a0 = actor. The set-up, then the first action: (2, 14) in the
// air for a kind-80 actor with a start variant, else (0, 1).
constexpr kit::frame_layout FAM2_INIT_AND_START_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(fam2_init_and_start) {
  KIT_BEGIN(fam2_init_and_start);
  KIT_FRAME_OPEN(FAM2_INIT_AND_START_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, fam2_init);
  reg(R_A0) = reg(R_S0);
  reg(R_A3) = 0;
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_80 &&
      psp_load_u8(reg(R_S0) + GAME_ACTOR_STAGE_VARIANT) != 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);
    reg(R_A1) = 2;
    reg(R_A2) = 14;
  } else {
    reg(R_A1) = 0;
    reg(R_A2) = 1;
  }
  KIT_CALL_TO_NOADDR(2, setter(reg(R_S0)));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b0f368 fam2_init_entry: a0 = actor. The set-up without a first action.
KIT_BODY(fam2_init_entry) {
  KIT_ENTER(fam2_init_entry);
  KIT_TAIL(fam2_init);
}

// 0x09b0f830 fam2_run_action: a0 = actor. The game's table picks the case entry for the group;
// each calls its group's switch and returns through 0x09b0f8dc.
constexpr kit::frame_layout FAM2_RUN_ACTION_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_ENTRIES(fam2_run_action, inner(0x09b0f864), inner(0x09b0f874), inner(0x09b0f884), inner(0x09b0f894),
            inner(0x09b0f8a4), inner(0x09b0f8b4), inner(0x09b0f8c4), inner(0x09b0f8d4), inner(0x09b0f8dc),
            inner(0x09b0f8e0));
KIT_BODY(fam2_run_action) {
  KIT_BEGIN(fam2_run_action);
  KIT_FRAME_OPEN(FAM2_RUN_ACTION_FRAME);
  {
    const u32 group = group_of(reg(R_A0));
    if (group >= GROUP_COUNT) goto done;
    KIT_JUMP(psp_load_u32(FAM2_FRAME_GROUP_CASES + 4 * group));
  }
  KIT_LABEL(0x09b0f864);
  KIT_CALL_NOADDR(1, fam2_group0_run_action);
  goto done;
  KIT_LABEL(0x09b0f874);
  KIT_CALL_NOADDR(2, fam2_group1_run_action);
  goto done;
  KIT_LABEL(0x09b0f884);
  KIT_CALL_NOADDR(3, fam2_group2_run_action);
  goto done;
  KIT_LABEL(0x09b0f894);
  KIT_CALL_NOADDR(4, fam2_group3_run_action);
  goto done;
  KIT_LABEL(0x09b0f8a4);
  KIT_CALL_NOADDR(5, fam2_group4_run_action);
  goto done;
  KIT_LABEL(0x09b0f8b4);
  KIT_CALL_NOADDR(6, fam2_group5_run_action);
  goto done;
  KIT_LABEL(0x09b0f8c4);
  KIT_CALL_NOADDR(7, fam2_group6_run_action);
  goto done;
  KIT_LABEL(0x09b0f8d4);
  KIT_CALL(0x09b0f8d4, fade_in_descent);  // returns into 0x09b0f8dc
done:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b0f8e0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// An end of an action: the decision request raised, the movement mode set and the setter's jump
// to (GROUP, ACTION, 0), which returns to the handler.
#define FAM2_END_ACTION(F, MODE, GROUP, ACTION)                   \
  KIT_BODY(F) {                                                   \
    KIT_ENTER(F);                                                 \
    psp_store_u8(reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG, 1);                 \
    psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, (MODE));          \
    reg(R_A1) = (GROUP);                                          \
    reg(R_A2) = (ACTION);                                         \
    reg(R_A3) = 0;                                                \
    KIT_JUMP(setter(reg(R_A0)));                                  \
  }

// 0x09b0ff10 fam2_enter_action_0_1: a0 = actor. Back to idle on the ground.
FAM2_END_ACTION(fam2_enter_action_0_1, 0, 0, 1)
// 0x09b0ff38 fam2_enter_action_2_3: a0 = actor. Back to the airborne idle.
FAM2_END_ACTION(fam2_enter_action_2_3, GAME_ACTOR_IN_THE_AIR, 2, 3)

// Sets action (G, A, 2) through the actor's setter; s0 = actor.
#define FAM2_REACT(N, G, A)   \
  reg(R_A0) = reg(R_S0);      \
  reg(R_A1) = (G);            \
  reg(R_A2) = (A);            \
  reg(R_A3) = 2;              \
  KIT_CALL_TO_NOADDR(N, setter(reg(R_S0)))

// 0x09b0f370 fam2_update: a0 = actor. One game frame: the motion speed reset, the status tick,
// the vitals and at most one reaction (the game's table picks it by the vitals' code), then the
// common part in fam2_update_tail. The reactions run in this frame with s0 = actor.
constexpr kit::frame_layout FAM2_UPDATE_FRAME{UPDATE_FRAME, {{R_RA, UPDATE_RA}, {R_S0, UPDATE_S0}}};
KIT_ENTRIES(fam2_update, inner(0x09b0f3cc), inner(0x09b0f448), inner(0x09b0f47c), inner(0x09b0f4c0),
            inner(0x09b0f510), inner(0x09b0f55c), inner(0x09b0f594), inner(0x09b0f5a4), inner(0x09b0f680),
            inner(0x09b0f688));
KIT_BODY(fam2_update) {
  KIT_BEGIN(fam2_update);
  KIT_FRAME_OPEN(FAM2_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  KIT_CALL_NOADDR(1, actor_status_tick);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, kind80_range_check);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_SP), STATUS_BYTE);
  KIT_CALL_NOADDR(3, actor_update_vitals);
  reg(R_V0) &= 0xFF;
  if (reg(R_V0) >= REACTION_COUNT) goto tail;
  KIT_JUMP(psp_load_u32(FAM2_FRAME_REACTIONS + 4 * reg(R_V0)));

  KIT_LABEL(0x09b0f3cc);  // group 5 action 1, or action 0 for most, unless already in group 5
  if (group_of(reg(R_S0)) != 5) {
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_80 ||
        psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) % 20 == 0) {
      FAM2_REACT(4, 5, 1);
    } else {
      FAM2_REACT(5, 5, 0);
    }
  }
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  goto tail;

  KIT_LABEL(0x09b0f448);  // group 5 action 1, unless already in group 5
  if (group_of(reg(R_S0)) != 5) {
    FAM2_REACT(6, 5, 1);
  }
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  goto tail;

  KIT_LABEL(0x09b0f47c);  // (4, 1)
  if (group_of(reg(R_S0)) != 4 || action_of(reg(R_S0)) != 1) {
    FAM2_REACT(7, 4, 1);
  }
  goto tail;

  KIT_LABEL(0x09b0f4c0);  // (4, 2) with a fresh timer
  if (group_of(reg(R_S0)) != 4 || action_of(reg(R_S0)) != 2) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(8, actor_reset_step_timer_a);
    FAM2_REACT(9, 4, 2);
  }
  goto tail;

  KIT_LABEL(0x09b0f510);  // (0, 3) with a fresh timer
  if (group_of(reg(R_S0)) != 0 || action_of(reg(R_S0)) != 3) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(10, actor_reset_step_timer_c);
    FAM2_REACT(11, 0, 3);
  }
  goto tail;

  KIT_LABEL(0x09b0f55c);  // (0, 4) from any action 3
  if (action_of(reg(R_S0)) == 3) {
    FAM2_REACT(12, 0, 4);
  }
  goto tail;

  KIT_LABEL(0x09b0f594);  // not for kind 80
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_80) goto tail;
  KIT_LABEL(0x09b0f5a4);  // group 4 by the movement mode; kind 80's flights below half health: (4, 8)
  {
    const u32 group = group_of(reg(R_S0));
    const u32 action = action_of(reg(R_S0));
    const s32 half = kit::as_signed(kit::sext16(
        kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX)))) *
                     0.5f)));
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_80 && group == 3 && (action == 5 || action == 6) &&
        kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS))) < half) {
      FAM2_REACT(13, 4, 8);
      goto tail;
    }
  }
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == GAME_ACTOR_IN_THE_AIR) {
    FAM2_REACT(14, 4, 0);
  } else {
    FAM2_REACT(15, 4, 3);
  }
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  goto tail;

  KIT_LABEL(0x09b0f680);  // gauge 3's threshold
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(16, actor_gauge3_raise_threshold);
tail:
  KIT_LABEL(0x09b0f688);  // fam2_update_tail
  {
    const u32 state = psp_load_u32(GAME_STATE_PTR);
    if (psp_load_u16(state + GAME_STATE_PLAY_DATA) != SCENE_PLAY) goto decide;
    reg(R_A0) = state;
    reg(R_A1) = SCENE_FLAG;
  }
  KIT_CALL_NOADDR(17, eboot::progress_flag_test);
  if (reg(R_V0) != 0) goto decide;
  {
    const u32 area = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);
    const u32 state = psp_load_u32(GAME_STATE_PTR);
    if (area_id_remap(area) != SCENE_AREA || psp_load_u16(state + GAME_STATE_AREA_ID) != area) goto decide;
    if (psp_load_u8(state + GAME_STATE_SCENE_RUNNING) == 0 || group_of(reg(R_S0)) == 6 ||
        psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) != KIND_SIZED_A) {
      goto run;
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 6;
  reg(R_A2) = 3;
  reg(R_A3) = 1;
  KIT_CALL_TO_NOADDR(18, setter(reg(R_S0)));
  goto run;
decide:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(19, actor_countdown_1912_tick);
run:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(20, actor_clear_bytes_975_1555);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(21, fam2_run_action);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_CHANGED) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(22, fam2_run_action);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(23, kind80_area_hold);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
