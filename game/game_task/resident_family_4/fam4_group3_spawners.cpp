// Family 4's group-3 spawning actions of kinds 51 and 84: motions 47 and 49 with task objects 26
// and 8 at their frames (single objects, or a fan around the facing), ending in the action
// (0, 1) when layer 0 stops. Only with the CPU token, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_4/fam4_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

using namespace fam4;

constexpr u32 FAN_STEP = 5461;  // a twelfth of a turn between the fan's objects

// The spawners' frame: s0 the actor.
constexpr kit::frame_layout SPAWNER_FRAME{
    32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}, {R_S4, 8}}};
void open_spawner_frame() { kit::frame<SPAWNER_FRAME>::open(); }
void close_spawner_frame() { kit::frame<SPAWNER_FRAME>::close(); }
// The angle table of the motion-49 spawns: (t0, t1) by variant, t1 jittered by the seed's low bits.
u32 aim_t0(u32 v) { return v == 2 ? 2 : v == 1 ? 1 : 0; }
u32 aim_t1(u32 actor, u32 v) {
  const u32 jitter = (psp_load_u16(actor + GAME_ACTOR_ACTION_SEED) & 7) * 256;
  const u32 base = v == 2 ? 0xFC00 : v == 1 ? 0x0F00 : 0x2C00;
  return kit::sub(base, jitter) & 0xFFFF;
}

}  // namespace
}  // namespace game::game_task

// The kind gate: another kind than 51 and 84 goes back to (0, 1) at once.
#define F4S_GATE(n)                                                  \
  if (!::game::game_task::fam4::kind_51_84(kit::reg(R_S0))) {        \
    KIT_CALL_NOADDR_WITH(n, actor_enter_action_0_1, kit::reg(R_S0)); \
    goto done;                                                       \
  }
// The frame-98 spawn of task object 26 (type 19).
#define F4S_AT_98(n)                                                                                                                            \
  guest_regs.f[12] = (98.0f); KIT_CALL_NOADDR_WITH(n##1, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0); \
  if ((kit::reg(R_V0) & 0xFF) != 0) {                                                                                                           \
    KIT_CALL_NOADDR_WITH(n##2, spawn_task_object_26, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 19);                                \
  }
// To finish: the next step, then (0, 1).
#define F4S_FINISH(n)                    \
  next_step(kit::reg(R_S0));             \
  KIT_CALL_NOADDR_WITH(n, actor_enter_action_0_1, kit::reg(R_S0))
// The motion-49 steps' frame-24 effect, the +1216 mark while frame 58 is ahead (TURN: turning
// toward the target meanwhile) and the finish when layer 0 stops.
#define F4S_MOTION49_STEP(n, AHEAD_TEST, TURN)                                                                                                  \
  guest_regs.f[12] = (24.0f); KIT_CALL_NOADDR_WITH(n##1, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0); \
  if ((kit::reg(R_V0) & 0xFF) != 0) {                                                                                                           \
    kit::reg(R_A0) = kit::reg(R_S0);                                                                                                            \
    kit::reg(R_A1) = 19;                                                                                                                        \
    kit::reg(R_A2) = 0;                                                                                                                         \
    guest_regs.f[12] = psp_load_float(kit::reg(R_S0) + GAME_ACTOR_SIZE);                                                                        \
    KIT_CALL_NOADDR(n##2, game_sub::spawn_class14_at_entity_point);                                                                             \
  }                                                                                                                                             \
  kit::reg(R_A0) = kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR);                                                                               \
  kit::reg(R_A1) = 0;                                                                                                                           \
  guest_regs.f[12] = 58.0f;                                                                                                                     \
  KIT_CALL_NOADDR(n##3, AHEAD_TEST);                                                                                                            \
  if ((kit::reg(R_V0) & 0xFF) == 0) {                                                                                                           \
    psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_HIT_LOCKOUT, 2);                                                                                   \
    TURN;                                                                                                                                       \
  }                                                                                                                                             \
  if (layer_stopped(kit::reg(R_S0))) {                                                                                                          \
    F4S_FINISH(n##4);                                                                                                                           \
  }

namespace game::game_task {

// 0x09b3aed8 fam4_action_m47_spawn26_b: a0 actor, a1 variant (the object's angle and set-up), a2
// option (its t0); motion 47 with task object 26 at frame 98 and task object 8 at frame 102. The
// guest gives no frame layout: 32 bytes as open_spawner_frame, s1 the variant, s2 the option.
KIT_ENTRIES(fam4_action_m47_spawn26_b);
KIT_BODY(fam4_action_m47_spawn26_b) {
  KIT_BEGIN(fam4_action_m47_spawn26_b);
  open_spawner_frame();
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  F4S_GATE(1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 47, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    F4S_AT_98(3);
    guest_regs.f[12] = (102.0f); KIT_CALL_NOADDR_WITH(4, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if ((reg(R_V0) & 0xFF) != 0) {
      const u32 v = reg(R_S1);
      KIT_CALL_NOADDR_WITH(5, spawn_task_object_08, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 13, v == 2 || v == 3 ? 34u : 30u, kit::sext16(reg(R_S2) & 0xFFFF), v == 1 || v == 2 ? 0xF000u : v == 3 ? 0xC300u : 0xFF00u, 0);
    }
    if (layer_stopped(reg(R_S0))) {
      F4S_FINISH(6);
    }
  }
done:
  close_spawner_frame();
  KIT_RETURN();
  KIT_END();
}

// 0x09b3b068 fam4_action_m49_spawn08: a0 actor, a1 variant (the aim); motion 49 with task object 8
// from joint 8 at once, the class-0x14 effect at frame 24, turning toward the target until frame
// 58. 32 bytes as open_spawner_frame, s1 the variant.
KIT_ENTRIES(fam4_action_m49_spawn08);
KIT_BODY(fam4_action_m49_spawn08) {
  KIT_BEGIN(fam4_action_m49_spawn08);
  open_spawner_frame();
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  F4S_GATE(1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 49, 0, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_HIT_LOCKOUT, 2);
    goto done;
  }
  if (step_of(reg(R_S0)) == 1) {
    set_step(reg(R_S0), 2);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_HIT_LOCKOUT, 2);
    KIT_CALL_NOADDR_WITH(3, spawn_task_object_08, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 8, 32, aim_t0(reg(R_S1)), aim_t1(reg(R_S0), reg(R_S1)), 0);
  } else if (step_of(reg(R_S0)) != 2) {
    goto done;
  }
  F4S_MOTION49_STEP(4, eboot::animation_frame_reached_test, KIT_CALL_NOADDR_WITH(45, actor_turn_toward_target_smoothed, kit::reg(R_S0), 182, 0));
done:
  close_spawner_frame();
  KIT_RETURN();
  KIT_END();
}

// 0x09b3b228 fam4_action_m47_m49_spawn08: a0 actor, a1 variant (the aim); motion 47 with task
// object 26 at frame 98, at frame 104 motion 49 (blend 6, from frame 26) with task object 8, then
// the class-0x14 effect at frame 24. 32 bytes as open_spawner_frame, s1 the variant.
KIT_ENTRIES(fam4_action_m47_m49_spawn08);
KIT_BODY(fam4_action_m47_m49_spawn08) {
  KIT_BEGIN(fam4_action_m47_m49_spawn08);
  open_spawner_frame();
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  F4S_GATE(1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 47, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    F4S_AT_98(3);
    guest_regs.f[12] = (104.0f); KIT_CALL_NOADDR_WITH(4, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if ((reg(R_V0) & 0xFF) != 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_HIT_LOCKOUT, 2);
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(5, actor_set_motion, kit::reg(R_S0), 49, 6, 26);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_HIT_LOCKOUT, 2);
      KIT_CALL_NOADDR_WITH(6, spawn_task_object_08, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 8, 32, aim_t0(reg(R_S1)), aim_t1(reg(R_S0), reg(R_S1)), 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    F4S_MOTION49_STEP(7, eboot::animation_frame_window_test, (void)0);
  }
done:
  close_spawner_frame();
  KIT_RETURN();
  KIT_END();
}

// 0x09b3b458 fam4_action_m47_fan_spawn08: a0 actor, a1 variant (the fan's angle), a2 count option
// (0: two objects, else four); motion 47 with task object 26 at frame 98 and the fan of task
// objects 8 at frame 102. 32 bytes as open_spawner_frame: s1 the count, s2 the counter, s3 the
// next yaw offset, s4 the angle, all set on entry; 0x09b3b590 is the fan's loop (entered with
// those registers), 0x09b3b5cc the layer-0 test after it.
KIT_ENTRIES(fam4_action_m47_fan_spawn08, inner(0x09b3b590), inner(0x09b3b5cc));
KIT_BODY(fam4_action_m47_fan_spawn08) {
  KIT_BEGIN(fam4_action_m47_fan_spawn08);
  open_spawner_frame();
  reg(R_S0) = reg(R_A0);
  reg(R_S4) = reg(R_A1) == 2 ? 0xE800u : reg(R_A1) == 1 ? 0xF000u : 0xFE00u;
  reg(R_S1) = reg(R_A2) == 0 ? 2u : 4u;
  reg(R_S3) = reg(R_A2) == 0 ? 0xF556u : 0xE001u;
  reg(R_S2) = 0;
  F4S_GATE(1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 47, 0, 0);
    goto done;
  }
  if (step_of(reg(R_S0)) != 1) goto done;
  F4S_AT_98(3);
  guest_regs.f[12] = (102.0f); KIT_CALL_NOADDR_WITH(4, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
  if ((reg(R_V0) & 0xFF) == 0 || !kit::slt(0, reg(R_S1))) goto end_test;
fan_loop:
  KIT_LABEL(0x09b3b590);
  KIT_CALL_NOADDR_WITH(5, spawn_task_object_08, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 13, 41, 1, reg(R_S4), reg(R_S3));
  reg(R_S3) = kit::add(reg(R_S3), FAN_STEP) & 0xFFFF;
  reg(R_S2) = kit::add(reg(R_S2), 1);
  if (kit::slt(reg(R_S2), reg(R_S1))) goto fan_loop;
end_test:
  KIT_LABEL(0x09b3b5cc);
  if (layer_stopped(reg(R_S0))) {
    F4S_FINISH(6);
  }
done:
  close_spawner_frame();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
