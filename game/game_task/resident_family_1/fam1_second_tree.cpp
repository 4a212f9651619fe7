// Family 1's second action tree, its scripted group 5: the group's dispatcher and its two empty
// actions, the common exit to action (0, 13) or (0, 1) that the family's action routines call
// when they finish, and the resident class's small methods (destructor, an empty method, the
// class-0x01 object, the periodic effect, the class-0x18 reaction and the state query). Main
// thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/resident_family_1/fam1_destroy.h"
#include "game/game_task/task_core/area_ids.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/family1_actor.h"
#include "game_records/game_task/family1_work.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 SCRIPTED_COUNT = 11;

constexpr u32 GAUGE_2_STATE = 0x08;  // in GAME_ACTOR_GAUGE_FULL
constexpr u32 KIND_70 = 70;

// Frames: ra at +12, s0 = actor at +8; the periodic effect's 32 bytes keep its vector at +16.
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8;
constexpr u32 EFFECT_FRAME = 32, EFFECT_VECTOR = 16;

bool motion_1063_or_1064(u32 actor) {
  const u32 m = psp_load_u16(actor + GAME_ACTOR_MOTION_ID);
  return m == 1063 || m == 1064;
}
// The class query 0 answers for an area id.
u32 id_class(u32 id, u32 actor) {
  if (id == 112) return psp_load_u8(actor + GAME_ACTOR_STAGE_VARIANT) != 0 ? 3 : 1;
  if (id == 33) return 2;
  constexpr u32 ONES[] = {254, 253, 252, 251, 250, 249, 248, 230, 225, 211, 210, 158, 155, 154, 153, 152, 122,
                          120, 119, 118, 117, 113, 111, 100, 99,  97,  96,  95,  94,  93,  39,  37,  36,  34};
  for (const u32 one : ONES) {
    if (id == one) return 1;
  }
  return 0;
}

// The actions after which the exit rests in (0, 13) rather than (0, 1).
bool rests_in_13(u32 group, u32 action) {
  return (group == 0 && (action == 10 || action == 13)) || (group == 1 && (action == 6 || action == 7)) ||
         (group == 3 && action == 2);
}

}  // namespace

// 0x09b02cb0 scripted_action_dispatch: a0 = actor. The game's table picks the case entry for the
// action (a1 = the table's address); each case calls its routine and leaves through the case tail.
constexpr kit::frame_layout SCRIPTED_ACTION_DISPATCH_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_ENTRIES(scripted_action_dispatch, inner(0x09b02ce4), inner(0x09b02cf4), inner(0x09b02d04), inner(0x09b02d14),
            inner(0x09b02d24), inner(0x09b02d34), inner(0x09b02d44), inner(0x09b02d54), inner(0x09b02d64),
            inner(0x09b02d74), inner(0x09b02d84), inner(0x09b02d8c), inner(0x09b02d90));
KIT_BODY(scripted_action_dispatch) {
  KIT_BEGIN(scripted_action_dispatch);
  KIT_FRAME_OPEN(SCRIPTED_ACTION_DISPATCH_FRAME);
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (action >= SCRIPTED_COUNT) {
      KIT_FRAME_RELOAD_RA();
      goto out;
    }
    reg(R_A1) = SCRIPTED_CASES;
    KIT_JUMP(psp_load_u32(SCRIPTED_CASES + 4 * action));
  }
#define SCRIPTED_CASE(CASE, N, ROUTINE) \
  KIT_LABEL(CASE);                      \
  KIT_CALL_NOADDR(N, ROUTINE);          \
  goto tail
  SCRIPTED_CASE(0x09b02ce4, 1, scripted_motion61_action);
  SCRIPTED_CASE(0x09b02cf4, 2, scripted_motion63_slide_action);
  SCRIPTED_CASE(0x09b02d04, 3, scripted_motion64_watch_action);
  SCRIPTED_CASE(0x09b02d14, 4, scripted_noop_action_a);
  SCRIPTED_CASE(0x09b02d24, 5, scripted_noop_action_b);
  SCRIPTED_CASE(0x09b02d34, 6, scripted_fixed_place_action);
  SCRIPTED_CASE(0x09b02d44, 7, scripted_wait_flag323_action);
  SCRIPTED_CASE(0x09b02d54, 8, scripted_flag348_sequence_action);
  SCRIPTED_CASE(0x09b02d64, 9, scripted_scene_variant_dispatch);
  SCRIPTED_CASE(0x09b02d74, 10, scripted_scene_a_dispatch);
#undef SCRIPTED_CASE
  KIT_LABEL(0x09b02d84);
  KIT_CALL(0x09b02d84, scripted_scene_b_dispatch);  // falls into the case tail
tail:
  KIT_FRAME_RELOAD_RA();
out:
  KIT_LABEL(0x09b02d90);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b03100 scripted_noop_action_a: a0 = actor; action (5, 3), where a vanished actor rests.
KIT_BODY(scripted_noop_action_a) {
  KIT_ENTER(scripted_noop_action_a);
  KIT_RETURN();
}

// 0x09b03108 scripted_noop_action_b: a0 = actor; action (5, 4).
KIT_BODY(scripted_noop_action_b) {
  KIT_ENTER(scripted_noop_action_b);
  KIT_RETURN();
}

// 0x09b049f0 actor_enter_action_0_1_or_0_13: a0 = actor. Finishes the action (the request raised,
// on the ground) and sets (0, 13, 0) after actions (0, 10), (0, 13), (1, 6), (1, 7) and (3, 2),
// else (0, 1, 0).
constexpr kit::frame_layout ACTOR_ENTER_ACTION_0_1_OR_0_13_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(actor_enter_action_0_1_or_0_13) {
  KIT_BEGIN(actor_enter_action_0_1_or_0_13);
  KIT_FRAME_OPEN(ACTOR_ENTER_ACTION_0_1_OR_0_13_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, 0);
  reg(R_A2) = rests_in_13(psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET), psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER))
                  ? 13
                  : 1;
  reg(R_A1) = 0;
  reg(R_A3) = 0;
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b06248 resident_actor_family1_destructor: a0 = actor, a1 = flags.
FAM1_DESTROY(resident_actor_family1_destructor, FAM1_SECOND_TREE_RESIDENT_VTABLE)

// 0x09b05670 actor_noop_method: reads nothing.
KIT_BODY(actor_noop_method) {
  KIT_ENTER(actor_noop_method);
  KIT_RETURN();
}

// 0x09b04fa8 actor_spawn_class01_type0: a0 = actor, a2 passed on; v0 = the spawner's result.
KIT_BODY(actor_spawn_class01_type0) {
  KIT_ENTER(actor_spawn_class01_type0);
  reg(R_A1) = 0;
  KIT_TAIL(game_sub::spawn_class01_on_entity);
}

// 0x09b054f0 actor_periodic_class06_effect: a0 = actor. On every 60th value of the game's counter a
// class-0x06 object 50 above the actor.
constexpr kit::frame_layout ACTOR_PERIODIC_CLASS06_EFFECT_FRAME{EFFECT_FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(actor_periodic_class06_effect) {
  KIT_BEGIN(actor_periodic_class06_effect);
  KIT_FRAME_OPEN(ACTOR_PERIODIC_CLASS06_EFFECT_FRAME);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % 60 == 0) {
    const u32 vector = kit::add(reg(R_SP), EFFECT_VECTOR);
    psp_store_float(vector, 0.0f);
    psp_store_float(vector + VEC4_Y, 50.0f);
    psp_store_float(vector + VEC4_Z, 0.0f);
    reg(R_A1) = 3;
    reg(R_A2) = 15;
    reg(R_A3) = vector;
    guest_regs.f[12] = 1.2f;
    KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b05550 actor_spawn_class18_enter_action_4_5: a0 = actor. Takes the kind's hold time and
// spawns a class-0x18 effect for it; a controlled actor that is not held down, in gauge 2's state
// or in motion 1063/1064 then goes to (4, 5, 0).
constexpr kit::frame_layout ACTOR_SPAWN_CLASS18_ENTER_ACTION_4_5_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(actor_spawn_class18_enter_action_4_5) {
  KIT_BEGIN(actor_spawn_class18_enter_action_4_5);
  KIT_FRAME_OPEN(ACTOR_SPAWN_CLASS18_ENTER_ACTION_4_5_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 10);
  {
    const u32 kind = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
    const u32 record = kit::add(ACTOR_KIND_PARAMS, kit::mul(kind, ACTOR_KIND_PARAMS_SIZE));
    psp_store_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME, psp_load_u16(record + ACTOR_KIND_PARAMS_HOLD_TIME));
    reg(R_A3) = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME));
    guest_regs.f[12] = kind == KIND_70 ? 100.0f : 50.0f;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A2) = 15;
  guest_regs.f[13] = 1.5f;
  KIT_CALL_NOADDR(1, game_sub::spawn_class18);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, actor_test_bytes_1520_1522);
  if ((reg(R_V0) & 0xFF) == 1) goto done;
  if ((psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & GAUGE_2_STATE) != 0) goto done;
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  if (motion_1063_or_1064(reg(R_S0))) goto done;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 4;
  reg(R_A2) = 5;
  reg(R_A3) = 0;
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_ACTION_CHANGE));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b057b8 actor_state_query: a0 = actor, a1 = question; v0 = 0: the class of the actor's area
// id, 1: byte +2017, 2: whether motion 1063 or 1064 plays; any other question 0.
KIT_BODY(actor_state_query) {
  KIT_ENTER(actor_state_query);
  {
    const u32 actor = reg(R_A0);
    const u32 question = reg(R_A1) & 0xFF;
    u32 answer = 0;
    if (question == 2) {
      answer = motion_1063_or_1064(actor) ? 1 : 0;
    } else if (question == 1) {
      answer = psp_load_u8(actor + FAMILY1_ACTOR_WORK + FAMILY1_WORK_QUERY_ANSWER);
    } else if (question == 0) {
      const u32 id = psp_load_u16(actor + GAME_ACTOR_AREA);
      answer = id == AREA_NONE ? 0 : id_class(area_canonical_id(id), actor);
    }
    reg(R_V0) = answer;
  }
  KIT_RETURN();
}

}  // namespace game::game_task
