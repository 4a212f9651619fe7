// The em75 spread attacks: three em75_c task objects at frame 68 of motion 45 with the angles of
// the overlay's table, and a fan of three or five em75_c objects 20 degrees apart at frame 46 of
// motion 106. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em75.h"

#include "game/em75/monster/step_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"

namespace game::em75 {

using kit::reg;
using steps::set_step;
using steps::step_of;

namespace {

constexpr u32 KIND_75 = 75;
constexpr u32 TRIPLE = 3;
constexpr u32 FAN_STEP = 3641;  // 20 degrees

// The triple spread's frame: s0 the actor, s1 a1 (the object variant), s2 a2 (the size switch),
// s3 the object loop's index, ra +28.
constexpr u32 TRIPLE_FRAME = 32, TS0 = 0, TS1 = 4, TS2 = 8, TS3 = 12, TRA = 28;
// The fan's frame: s0 the actor, s1 a1 (the turn-rate selector), s2 a2 (the fan size), s3 a3
// (the motion option), s4 the loop's index, s5 its angle, ra +28.
constexpr u32 FAN_FRAME = 32, FS0 = 0, FS1 = 4, FS2 = 8, FS3 = 12, FS4 = 16, FS5 = 20, FRA = 28;

// The fan's turn rate by a1: 60, 40, 20, 10 and 5 degrees; 0 for a selector the cases never pass.
u32 turn_rate(u32 selector) {
  if (selector == 0) return 10923;
  if (selector == 1) return 7282;
  if (selector == 2) return 3641;
  if (selector == 3) return 1820;
  if (selector == 4) return 910;
  return 0;
}
u32 fan_count(u32 size) { return size != 0 ? 5 : 3; }

}  // namespace

// 0x09d2e088 em75_action_triple_spread: a0 the actor, a1 the object variant, a2 the size switch
// (low bytes). Motion 45; kind 75 makes a class-0x22 object at frame 2 x motion speed; three
// em75_c objects at frame 68; the finish.
constexpr kit::frame_layout EM75_ACTION_TRIPLE_SPREAD_FRAME{
    TRIPLE_FRAME, {{R_RA, TRA}, {R_S0, TS0}, {R_S1, TS1}, {R_S2, TS2}, {R_S3, TS3}}};
KIT_ENTRIES(em75_action_triple_spread, inner(0x09d2e198));
KIT_BODY(em75_action_triple_spread) {
  KIT_BEGIN(em75_action_triple_spread);
  KIT_FRAME_OPEN(EM75_ACTION_TRIPLE_SPREAD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  reg(R_S2) = reg(R_A2) & 0xFF;
  if (step_of(reg(R_S0)) == 0) {
    EM75_START(1, 45);
  } else if (step_of(reg(R_S0)) == 1) {
    EM75_FRAME_WINDOW(2, 2.0f * psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED));
    if (reg(R_V0) != 0 && steps::kind_of(reg(R_S0)) == KIND_75) {
      KIT_CALL_NOADDR_WITH(3, em75_spawn_class22_on_entity, ::kit::reg(R_S0));
    }
    EM75_FRAME_WINDOW(4, 68.0f);
    if (reg(R_V0) != 0) {
      reg(R_S3) = 0;
      for (;;) {
        KIT_LABEL(0x09d2e198);  // the object loop, i in s3
        if (reg(R_S3) >= TRIPLE) break;
        reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
        reg(R_A1) = reg(R_S0);
        reg(R_A2) = 19;
        reg(R_A3) = 1;
        reg(R_T0) = 0;
        reg(R_T1) = psp_load_u16(EM75_SPREAD_ANGLES + 2 * reg(R_S3));
        reg(R_T2) = reg(R_S1);
        guest_regs.f[12] = 11.0f;
        guest_regs.f[13] = reg(R_S2) != 0 ? 1.5f : 1.0f;
        KIT_CALL_NOADDR(5, game_task::spawn_task_object_em75_c);
        reg(R_S3) = kit::add(reg(R_S3), 1);
      }
    }
    if (steps::played_out(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(6, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2e228 em75_action_block_b: a0 the actor, a1 the turn-rate selector 0 to 4, a2 the fan
// size (0: three objects, else five), a3 the motion option (1: motion 105 with a2 = 6). Motions
// 105 and 106, the fan at frame 46 of motion 106, the finish.
constexpr kit::frame_layout EM75_ACTION_BLOCK_B_FRAME{
    FAN_FRAME, {{R_RA, FRA}, {R_S0, FS0}, {R_S1, FS1}, {R_S2, FS2}, {R_S3, FS3}, {R_S4, FS4}, {R_S5, FS5}}};
KIT_ENTRIES(em75_action_block_b, inner(0x09d2e400));
KIT_BODY(em75_action_block_b) {
  KIT_BEGIN(em75_action_block_b);
  KIT_FRAME_OPEN(EM75_ACTION_BLOCK_B_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  if (step_of(reg(R_S0)) == 0) {
    steps::start_fields(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 105,
                         reg(R_S3) == 1 ? 6 : 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    if (reg(R_S2) == 0) {
      EM75_FRAME_WINDOW(2, 44.0f);
      if (reg(R_V0) != 0) {
        set_step(reg(R_S0), 2);
        KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 106, 4, 0);
      }
    } else {
      EM75_FRAME_WINDOW(4, 98.0f);
      if (reg(R_V0) != 0) psp_store_u8(reg(R_S0) + EM75_MONSTER_KEEP_PIECES, 1);
      if (steps::played_out(reg(R_S0))) {
        set_step(reg(R_S0), 2);
        KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 106, 0, 0);
      }
    }
  } else if (step_of(reg(R_S0)) == 2) {
    EM75_FRAME_WINDOW(6, 46.0f);
    if (reg(R_V0) != 0) {
      reg(R_S4) = 0;
      reg(R_S5) = reg(R_S2) != 0 ? 0xE38E : 0xF1C7;
      for (;;) {
        KIT_LABEL(0x09d2e400);  // the fan loop, i in s4 and the angle in s5
        if (reg(R_S4) >= fan_count(reg(R_S2))) break;
        reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
        reg(R_A1) = reg(R_S0);
        reg(R_A2) = 44;
        reg(R_A3) = 3;
        reg(R_T0) = turn_rate(reg(R_S1));
        reg(R_T1) = reg(R_S5);
        reg(R_T2) = reg(R_S4) % 3;
        guest_regs.f[12] = 1.0f;
        guest_regs.f[13] = 1.3f;
        KIT_CALL_NOADDR(7, game_task::spawn_task_object_em75_c);
        reg(R_S5) = kit::add(reg(R_S5), FAN_STEP) & 0xFFFF;
        reg(R_S4) = kit::add(reg(R_S4), 1);
      }
    }
    if (steps::played_out(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(8, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
