// The companion's motion-frame spawns: for 23 of its motions, managed objects made at fixed body
// points on fixed frames of the motion playing on animation layer 0. The guest writes the table
// as code; here it is a constant table walked in the same order. Main thread only, while the
// task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/companion/companion_character.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

// The spawn calls: A spawn_class0d_at_entity, B its scaled form, C spawn_class14_at_entity_point,
// D spawn_class14_at_entity_point_b, E spawn_class34_at_entity_point.
enum Spawn : u8 { A, B, C, D, E };
// The offset vector: none (address 0) or the listed one (w = 0).
enum Offset : u8 { NONE, VECTOR };

struct Group {
  u16 motion;
  u8 frame_count;
  f32 frames[5];
  Spawn spawn;
  u8 point, kind, variant;
  Offset offset;
  f32 off[3];
  f32 scale;
};

constexpr f32 S08 = 0.8f, S09 = 0.9f;

// The groups of each motion in their order; motion 1015 runs its group and then 1016's two.
constexpr Group GROUPS[] = {
    {1012, 5, {6, 30, 54, 76, 98}, A, 13, 3, 0, VECTOR, {-1, 0, -16}, 0.5f},
    {1012, 5, {18, 42, 66, 88, 110}, A, 15, 3, 0, VECTOR, {3, 0, -16}, 0.5f},
    {1015, 2, {16, 38}, A, 13, 3, 0, NONE, {}, S08},
    {1015, 2, {8, 32}, A, 13, 3, 0, VECTOR, {0, 0, -10}, 0.5f},
    {1015, 2, {20, 48}, A, 13, 3, 0, VECTOR, {3, 0, -14}, 0.5f},
    {1016, 2, {8, 32}, A, 13, 3, 0, VECTOR, {0, 0, -10}, 0.5f},
    {1016, 2, {20, 48}, A, 13, 3, 0, VECTOR, {3, 0, -14}, 0.5f},
    {1017, 1, {18}, C, 3, 4, 0, NONE, {}, 0.5f},
    {1017, 1, {58}, C, 3, 4, 0, NONE, {}, 0.5f},
    {1017, 1, {38}, C, 2, 4, 0, NONE, {}, 0.5f},
    {1017, 1, {126}, E, 2, 1, 0, NONE, {}, 0},
    {1017, 1, {158}, E, 2, 0, 0, NONE, {}, 0},
    {1017, 1, {166}, E, 2, 0, 0, NONE, {}, 0},
    {1017, 1, {176}, E, 2, 0, 0, NONE, {}, 0},
    {1017, 1, {146}, C, 11, 0, 0, NONE, {}, 0.2f},
    {1024, 1, {2}, B, 3, 7, 0, NONE, {}, 0.5f},
    {1032, 1, {52}, A, 3, 7, 0, NONE, {}, 0.5f},
    {1033, 1, {42}, A, 3, 7, 0, NONE, {}, 0.5f},
    {1034, 1, {40}, A, 13, 0, 0, VECTOR, {-7, 0, -14}, S08},
    {1036, 1, {60}, A, 3, 0, 0, VECTOR, {0, 0, 40}, 1.0f},
    {1038, 1, {16}, A, 15, 0, 0, VECTOR, {-1, 0, -12}, S09},
    {1038, 1, {66}, A, 13, 0, 0, VECTOR, {1, 0, -12}, S09},
    {1060, 1, {210}, A, 3, 7, 0, NONE, {}, 0.5f},
    {1062, 1, {2}, D, 1, 30, 3, VECTOR, {0, 0, 0}, 0.3f},
    {1062, 1, {48}, A, 3, 7, 0, NONE, {}, 0.5f},
    {1062, 1, {92}, A, 3, 7, 0, NONE, {}, 0.5f},
    {1064, 1, {4}, B, 3, 7, 0, NONE, {}, 0.5f},
    {1066, 1, {88}, B, 3, 7, 0, NONE, {}, 0.5f},
    {1067, 1, {154}, B, 3, 7, 0, NONE, {}, 0.5f},
    {1100, 1, {2}, D, 1, 30, 2, VECTOR, {0, 0, 0}, 0.4f},
    {1101, 1, {2}, A, 3, 6, 0, NONE, {}, 0.5f},
    {1104, 1, {10}, A, 10, 0, 0, NONE, {}, S08},
    {1104, 1, {64}, A, 3, 7, 0, NONE, {}, 0.5f},
    {1108, 1, {8}, A, 3, 6, 0, NONE, {}, S08},
    {1109, 1, {374}, A, 13, 0, 0, VECTOR, {-7, 0, -11}, S08},
    {1109, 1, {376}, A, 15, 0, 0, VECTOR, {1, 0, -9}, S08},
    {1115, 3, {18, 40, 70}, A, 13, 0, 0, VECTOR, {-4, 0, -7}, 1.0f},
    {1115, 1, {58}, A, 15, 0, 0, VECTOR, {0, 0, -7}, 1.0f},
    {1116, 1, {22}, B, 3, 7, 0, NONE, {}, S08},
    {1122, 1, {4}, A, 13, 0, 0, VECTOR, {7, 0, 11}, 1.0f},
    {1122, 4, {28, 32, 36, 40}, A, 15, 0, 0, VECTOR, {-2, 0, -9}, 1.0f},
};
constexpr u32 GROUP_COUNT = sizeof(GROUPS) / sizeof(GROUPS[0]);

constexpr u32 MOTION_REPEATING = 1017;
constexpr f32 REPEAT_FROM = 146.0f, REPEAT_BASE_SCALE = 2.0f;

// The 48-byte frame: the offset vector at +16, s0 (the companion) at +32, s1 (the group) at
// +36, s2 (the frame within it) at +40, ra at +44.
constexpr u32 SPAWN_FRAME = 48, FRAME_OFFSET = 16;

u32 first_group(u32 motion) {
  for (u32 i = 0; i < GROUP_COUNT; ++i) {
    if (GROUPS[i].motion == motion) return i;
  }
  return GROUP_COUNT;
}
void store_offset(f32 x, f32 y, f32 z) {
  psp_store_float(reg(R_SP) + FRAME_OFFSET, x);
  psp_store_float(reg(R_SP) + FRAME_OFFSET + 4, y);
  psp_store_float(reg(R_SP) + FRAME_OFFSET + 8, z);
  psp_store_float(reg(R_SP) + FRAME_OFFSET + 12, 0.0f);
}
// The arguments of group g's spawn call after a0, into the registers.
void spawn_arguments(const Group& g) {
  reg(R_A1) = g.point;
  reg(R_A2) = g.kind;
  if (g.spawn == A || g.spawn == D) {
    reg(R_A3) = g.variant;
    if (g.offset == VECTOR) store_offset(g.off[0], g.off[1], g.off[2]);
    reg(R_T0) = g.offset == VECTOR ? reg(R_SP) + FRAME_OFFSET : 0;
  }
  if (g.spawn != E) guest_regs.f[12] = g.scale;
}

}  // namespace

// 0x09a73130 companion_motion_frame_spawns: a0 = companion. While its gate byte is set, runs the
// groups of the layer-0 motion: each group spawns once at the first of its frames that this
// frame's step crosses; motion 1017 then repeats a spawn on most ticks from frame 146 on.
constexpr kit::frame_layout COMPANION_MOTION_FRAME_SPAWNS_FRAME{
    SPAWN_FRAME, {{R_RA, 44}, {R_S2, 40}, {R_S1, 36}, {R_S0, 32}}};
KIT_BODY(companion_motion_frame_spawns) {
  KIT_BEGIN(companion_motion_frame_spawns);
  if (psp_load_u8(reg(R_A0) + COMPANION_CHARACTER_MOTION_FRAME_SPAWNS_ENABLED) == 0) KIT_RETURN();
  if (first_group(psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_MOTION_ID)) == GROUP_COUNT) KIT_RETURN();
  KIT_FRAME_OPEN(COMPANION_MOTION_FRAME_SPAWNS_FRAME);
  reg(R_S0) = reg(R_A0);
  for (reg(R_S1) = first_group(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID));
       reg(R_S1) < GROUP_COUNT && GROUPS[reg(R_S1)].motion == psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID);
       reg(R_S1) = kit::add(reg(R_S1), 1)) {
    for (reg(R_S2) = 0; reg(R_S2) < GROUPS[reg(R_S1)].frame_count; reg(R_S2) = kit::add(reg(R_S2), 1)) {
      reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
      reg(R_A1) = 0;
      guest_regs.f[12] = GROUPS[reg(R_S1)].frames[reg(R_S2)];
      KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
      if (reg(R_V0) == 0) continue;
      reg(R_A0) = reg(R_S0);
      spawn_arguments(GROUPS[reg(R_S1)]);
      if (GROUPS[reg(R_S1)].spawn == A) {
        KIT_CALL_NOADDR(2, game_sub::spawn_class0d_at_entity);
      } else if (GROUPS[reg(R_S1)].spawn == B) {
        KIT_CALL_NOADDR(3, game_sub::spawn_class0d_at_entity_scaled);
      } else if (GROUPS[reg(R_S1)].spawn == C) {
        KIT_CALL_NOADDR(4, game_sub::spawn_class14_at_entity_point);
      } else if (GROUPS[reg(R_S1)].spawn == D) {
        KIT_CALL_NOADDR(5, game_sub::spawn_class14_at_entity_point_b);
      } else {
        KIT_CALL_NOADDR(6, actor_ground_effect_at_joint);
      }
      break;
    }
  }
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) == MOTION_REPEATING) {
    reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = REPEAT_FROM;
    KIT_CALL_NOADDR(7, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0 && (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 3) != 0) {
      KIT_CALL_NOADDR(8, eboot::random_unit_float);
      guest_regs.f[12] = REPEAT_BASE_SCALE + guest_regs.f[0];
      store_offset(0.0f, 20.0f, 0.0f);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 2;
      reg(R_A2) = 0;
      reg(R_A3) = 6;
      reg(R_T0) = reg(R_SP) + FRAME_OFFSET;
      KIT_CALL_NOADDR(9, game_sub::spawn_class0d_at_entity);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
