// The kind-79 class's small methods: its destructor, the opacity of one mesh group (three of its
// materials hidden late in motion 1068), the periodic class-0x06 object, condition 10, the two
// queries, the class-0x01 object and the empty method. Only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/resident_family_5/family5_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family5_actor_b.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {


constexpr u32 K79_KIND = 79;
constexpr u32 HIDING_MOTION = 1068;
constexpr f32 HIDING_FRAME = 222.0f;
constexpr u32 CONDITION_10 = 10;
constexpr u32 SPAWN_PERIOD = 60;
constexpr u32 NEAR_KIND = 59;
constexpr f32 NEAR_DISTANCE = 2000.0f;
constexpr u32 MOTION_FLAG_K79_READY = 0x20;

// A material of group 0 at position 0, 2 or 3 of its list, hidden from frame 222 of motion 1068.
bool hidden_position(u32 group, u32 position) {
  return kit::sext16(group) == 0 && (position == 0 || position == 2 || position == 3);
}

}  // namespace

// 0x09b570e8 fam5_k79_destroy: a0 object or 0, a1 the delete flag (its low 16 bits signed); v0 =
// a0. 16-byte frame: s0 (object) +4, s1 (flag) +8, ra +12.
FAMILY5_DESTRUCTOR(fam5_k79_destroy, K79_VTABLE, R_S0, R_S1)

// 0x09b56cf8 fam5_k79_mesh_group_opacity: a0 actor, a1 mesh group (s16). Every material of the
// group takes the actor's opacity. The loop (0x09b56d4c) keeps the count in s1, the group in s2,
// the position in s3, the list in s4 and the actor in s5; 0x09b56ddc returns.
constexpr kit::frame_layout FAM5_K79_MESH_GROUP_OPACITY_FRAME{
    32, {{R_RA, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(fam5_k79_mesh_group_opacity, inner(0x09b56d4c), inner(0x09b56ddc));
KIT_BODY(fam5_k79_mesh_group_opacity) {
  KIT_BEGIN(fam5_k79_mesh_group_opacity);
  KIT_FRAME_OPEN(FAM5_K79_MESH_GROUP_OPACITY_FRAME);
  reg(R_S5) = reg(R_A0);
  reg(R_S2) = kit::sext16(reg(R_A1));
  reg(R_A0) = psp_load_u32(reg(R_S5) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_S1) = reg(R_V0) & 0xFF;
  reg(R_A0) = psp_load_u32(reg(R_S5) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_part_slot_ptr);
  reg(R_S4) = reg(R_V0);
  reg(R_S3) = 0;
  if (reg(R_S1) == 0) goto opacity_done;

material_loop:
  KIT_LABEL(0x09b56d4c);
  // s0: the material record of this position.
  reg(R_S0) = psp_load_u32(reg(R_S5) + GAME_ACTOR_DRAWN_ENTRIES) + 16 * psp_load_u8(reg(R_S4) + reg(R_S3));
  psp_store_u8(reg(R_S0) + 3, psp_load_u8(reg(R_S5) + GAME_ACTOR_FADE_LEVEL));
  if (hidden_position(reg(R_S2), reg(R_S3)) && psp_load_u16(reg(R_S5) + GAME_ACTOR_MOTION_ID) == HIDING_MOTION) {
    guest_regs.f[12] = (HIDING_FRAME); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_reached_test, (reg(R_S5)) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) psp_store_u8(reg(R_S0) + 3, 0);
  }
  reg(R_S3) = kit::add(reg(R_S3), 1);
  if (reg(R_S3) < reg(R_S1)) goto material_loop;

opacity_done:
  KIT_LABEL(0x09b56ddc);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b56e00 fam5_k79_periodic_class06_spawn: a0 actor; every 60th frame of the GameState's
// counter a class-0x06 object 20 above the actor. 32-byte frame: ra +12, the offset +16.
constexpr kit::frame_layout FAM5_K79_PERIODIC_CLASS06_SPAWN_FRAME{32, {{R_RA, 12}}};
KIT_ENTRIES(fam5_k79_periodic_class06_spawn);
KIT_BODY(fam5_k79_periodic_class06_spawn) {
  KIT_BEGIN(fam5_k79_periodic_class06_spawn);
  KIT_FRAME_OPEN(FAM5_K79_PERIODIC_CLASS06_SPAWN_FRAME);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % SPAWN_PERIOD == 0) {
    psp_store_float(reg(R_SP) + 16, 0.0f);
    psp_store_float(reg(R_SP) + 20, 20.0f);
    psp_store_float(reg(R_SP) + 24, 0.0f);
    reg(R_A1) = 3;
    reg(R_A2) = 10;
    reg(R_A3) = reg(R_SP) + 16;
    guest_regs.f[12] = 1.2f;
    KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b56e60 fam5_k79_enter_condition_10: a0 actor; condition 10 with its class-0x18 object, and an
// action of group 4 when the actor is free to react. The actor in s0.
constexpr kit::frame_layout FAM5_K79_ENTER_CONDITION_10_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(fam5_k79_enter_condition_10);
KIT_BODY(fam5_k79_enter_condition_10) {
  KIT_BEGIN(fam5_k79_enter_condition_10);
  KIT_FRAME_OPEN(FAM5_K79_ENTER_CONDITION_10_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME,
                psp_load_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) +
                             ACTOR_KIND_PARAMS_HOLD_TIME));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, CONDITION_10);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A2) = 11;
  reg(R_A3) = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME));
  guest_regs.f[12] = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == K79_KIND ? 70.0f : 30.0f;
  guest_regs.f[13] = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == K79_KIND ? 1.5f : 1.0f;
  KIT_CALL_NOADDR(1, game_sub::spawn_class18);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) == 0) goto condition_done;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, actor_test_bytes_1520_1522);
  if ((reg(R_V0) & 0xFF) == 1 || (psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & 0x08) != 0) goto condition_done;
  {
    const u32 action = psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET);
    if (action == 4 || action == 5 || action == 6) goto condition_done;
  }
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  FAMILY5_REQUEST(3, reg(R_S0), 4, psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == 2 ? 4u : 2u, 2);

condition_done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b56fe8 (the class's empty method): returns at once.
KIT_BODY(psp_func_09B56FE8) {
  KIT_ENTER(psp_func_09B56FE8);
  KIT_RETURN();
}

// 0x09b56ff0 fam5_k79_query: a0 actor, a1 query (low 8 bits); v0 = 1 for query 1 when a kind-59
// actor of the list is within 2000, for query 2 when byte +2018 is set; else 0.
constexpr kit::frame_layout FAM5_K79_QUERY_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(fam5_k79_query);
KIT_BODY(fam5_k79_query) {
  KIT_BEGIN(fam5_k79_query);
  KIT_FRAME_OPEN(FAM5_K79_QUERY_FRAME);
  if ((reg(R_A1) & 0xFF) == 1) {
    reg(R_A1) = NEAR_KIND;
    reg(R_A2) = 1;
    guest_regs.f[12] = NEAR_DISTANCE;
    KIT_CALL_NOADDR(1, actor_near_listed_actor_test);
    reg(R_V0) = (reg(R_V0) & 0xFF) == 1 ? 1 : 0;
  } else if ((reg(R_A1) & 0xFF) == 2) {
    reg(R_V0) = psp_load_u8(reg(R_A0) + FAMILY5_ACTOR_B_READY) != 0 ? 1 : 0;
  } else {
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b57060 fam5_k79_flag_test: a0 actor; v0 = 0 while byte +2019 is set, else 1 when motion flag
// 0x20 or byte +2018 is set.
KIT_BODY(fam5_k79_flag_test) {
  KIT_ENTER(fam5_k79_flag_test);
  const u32 actor = reg(R_A0);
  if (psp_load_u8(actor + FAMILY5_ACTOR_B_FADED) != 0) {
    reg(R_V0) = 0;
  } else if ((psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_K79_READY) != 0) {
    reg(R_V0) = 1;
  } else {
    reg(R_V0) = psp_load_u8(actor + FAMILY5_ACTOR_B_READY) != 0 ? 1 : 0;
  }
  KIT_RETURN();
}

// 0x09b570a0 fam5_k79_attach_class01: a0 actor, a2 passed on; a class-0x01 object on the actor, and
// for kind 79 the object call of slot 4. The actor in s0.
constexpr kit::frame_layout FAM5_K79_ATTACH_CLASS01_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(fam5_k79_attach_class01);
KIT_BODY(fam5_k79_attach_class01) {
  KIT_BEGIN(fam5_k79_attach_class01);
  KIT_FRAME_OPEN(FAM5_K79_ATTACH_CLASS01_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, game_sub::spawn_class01_on_entity);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == K79_KIND) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 4;
    KIT_CALL_NOADDR(2, game_sub::spawn_class07_for_actor);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {

// The common start of a new action: normal motion speed, the mode byte, collision bit 1 clear and
// the step bytes 1 and 0; then the change through the actor's virtual +136 as a jump, so that
// the change returns to this routine's caller.
void enter_action(u32 actor, u32 mode, u32 action, u32 sub_action) {
  psp_store_float(actor + GAME_ACTOR_MOTION_SPEED, 1.0f);
  psp_store_u8(actor + GAME_ACTOR_GROUND, mode);
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & ~2u);
  psp_store_u8(actor + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u8(actor + GAME_ACTOR_GAUGE_EVENT, 0);
  reg(R_A1) = action;
  reg(R_A2) = sub_action;
  reg(R_A3) = 0;
}

}  // namespace

// 0x09b58560 fam5_enter_action_0_1: a0 actor; back to action 0, sub-action 1 on the ground.
KIT_ENTRIES(fam5_enter_action_0_1);
KIT_BODY(fam5_enter_action_0_1) {
  KIT_BEGIN(fam5_enter_action_0_1);
  enter_action(reg(R_A0), 0, 0, 1);
  KIT_JUMP(family5::request_operation(reg(R_A0)));
  KIT_END();
}

// 0x09b585a0 fam5_enter_action_2_0: a0 actor; on to action 2, sub-action 0, airborne.
KIT_ENTRIES(fam5_enter_action_2_0);
KIT_BODY(fam5_enter_action_2_0) {
  KIT_BEGIN(fam5_enter_action_2_0);
  enter_action(reg(R_A0), 2, 2, 0);
  KIT_JUMP(family5::request_operation(reg(R_A0)));
  KIT_END();
}

// 0x09b585e8 fam5_empty_function: returns at once.
KIT_BODY(fam5_empty_function) {
  KIT_ENTER(fam5_empty_function);
  KIT_RETURN();
}

}  // namespace game::game_task
