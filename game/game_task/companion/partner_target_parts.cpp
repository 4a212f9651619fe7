// What the partner aims at in an actor: the world position of one of the actor's target parts,
// the part nearest to the partner, and whether its region holds any actor that can be a target
// at all. Main thread, inside the frame update.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/companion/partner_character.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/target_part_entry.h"

namespace game::game_task {
namespace {

// TargetPartEntry: 40-byte entries of a kind's target-part table.
constexpr u32 JOINT_ORIGIN = 127, JOINT_GROUP = 125, JOINT_END = 0xFFFFFFFF;

constexpr u32 NEVER_TARGET = 0xFFFFFFFF;

constexpr u32 GROUP_LEAVING = 5;

// The nearest-part search's 96-byte frame.
constexpr PartnerFrame NEAREST_FRAME{96, 48, 3, 60, 64, 3};
constexpr u32 NEAREST_CURSOR = 16;    // u32, the entry under the cursor
constexpr u32 NEAREST_POINT = 32;     // f32 x 4, the part's position
constexpr f32 NO_PART_YET = 200000.0f, REACH_ABOVE = 300.0f;

u32 kind_params(u32 actor) {
  return ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
}
u32 joint_of(u32 entry) { return kit::sext16(psp_load_u16(entry + TARGET_PART_ENTRY_JOINT)); }

bool part_unchoosable(u32 entry) {
  return (psp_load_u8(entry + TARGET_PART_ENTRY_FLAGS) & 0x04) != 0 || (psp_load_u8(entry + TARGET_PART_ENTRY_FLAGS + 1) & 0x0E) != 0 ||
         (psp_load_u8(entry + TARGET_PART_ENTRY_FLAGS + 2) & 0x0F) != 0 || (psp_load_u8(entry + TARGET_PART_ENTRY_FLAGS + 3) & 0x01) != 0;
}

// VFPU registers of the part's transform: the joint matrix in M000, whose rows vtfm4.q takes, so
// that row r holds element r of the four memory columns; the offset (x, y, z, 1) in C100 and the
// result in C200. S(m)(c)(r) is c | m << 2 | r << 5.
constexpr u32 vfpu_single(u32 m, u32 c, u32 r) { return c | m << 2 | r << 5; }

}  // namespace

// 0x09a84ce0 actor_part_position: a1 = the actor, a2 = a part entry, a3 = a 16-byte output (a0,
// the partner, is not read). The origin's parts are offsets from the actor's position (w 0.0); a
// joint's part is its world matrix applied to (offset, 1.0), on the VFPU (vtfm4.q).
KIT_BODY(actor_part_position) {
  KIT_ENTER(actor_part_position);
  const u32 actor = reg(R_A1), entry = reg(R_A2), out = reg(R_A3);
  const u32 joint = joint_of(entry);
  if (joint == JOINT_ORIGIN) {
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_float(out + i, psp_load_float(actor + GAME_ACTOR_POSITION + i) + psp_load_float(entry + TARGET_PART_ENTRY_OFFSET + i));
    }
    psp_store_float(out + VEC4_W, 0.0f);
    KIT_RETURN();
  }
  const u32 matrix = kit::add(psp_load_u32(actor + GAME_ACTOR_JOINTS), kit::mul(MODEL_JOINT_SIZE, joint)) + MODEL_JOINT_WORLD;
  for (u32 c = 0; c < 4; ++c) {
    for (u32 r = 0; r < 4; ++r) psp_vfpu_write_reg(vfpu_single(0, r, c), psp_load_u32(matrix + 16 * c + 4 * r));
  }
  for (u32 r = 0; r < 3; ++r) psp_vfpu_write_reg(vfpu_single(1, 0, r), psp_load_u32(entry + TARGET_PART_ENTRY_OFFSET + 4 * r));
  psp_vfpu_write_reg(vfpu_single(1, 0, 3), std::bit_cast<u32>(1.0f));
  psp_vfpu_vtfm(vfpu_single(2, 0, 0), vfpu_single(0, 0, 0), vfpu_single(1, 0, 0), 4);
  for (u32 r = 0; r < 4; ++r) psp_store_u32(out + 4 * r, psp_vfpu_read_reg(vfpu_single(2, 0, r)));
  KIT_RETURN();
}

// 0x09a84af0 target_nearest_sphere: a0 = the partner, a1 = the actor; v0 = the part entry nearest
// to the partner (horizontally, less its radius), or 0. NEAREST_FRAME: s0 the best entry, s1 the
// actor, s2 the partner, f22 the best distance, f21 300.0, f20 0.0, the cursor in the frame. The
// loop head 0x09a84b70 takes a2 = the entry and v1 its joint, v0 = 125; 0x09a84cb4 returns s0.
KIT_ENTRIES(target_nearest_sphere, inner(0x09a84b70), inner(0x09a84cb4));
KIT_BODY(target_nearest_sphere) {
  KIT_BEGIN(target_nearest_sphere);
  partner_frame_open(NEAREST_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = 0;
  guest_regs.f[22] = NO_PART_YET;
  guest_regs.f[21] = REACH_ABOVE;
  guest_regs.f[20] = 0.0f;
  reg(R_A2) = psp_load_u32(kind_params(reg(R_S1)) + ACTOR_KIND_PARAMS_ZONES);
  psp_store_u32(reg(R_SP) + NEAREST_CURSOR, reg(R_A2));
  reg(R_V1) = joint_of(reg(R_A2));
  if (reg(R_V1) == JOINT_END) goto done;
  reg(R_V0) = JOINT_GROUP;
  KIT_LABEL(0x09a84b70);
  for (;;) {
    if (reg(R_V1) == reg(R_V0)) {
      // A group header: the group is stepped over unless the actor's group mask admits it.
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = reg(R_SP) + NEAREST_CURSOR;
      KIT_CALL_NOADDR(1, game_sub::part_list_skip_group);
    } else if (!part_unchoosable(reg(R_A2))) {
      reg(R_A0) = reg(R_S2);
      reg(R_A1) = reg(R_S1);
      reg(R_A3) = reg(R_SP) + NEAREST_POINT;
      KIT_CALL_NOADDR(2, actor_part_position);
      reg(R_A0) = reg(R_S2);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(3, target_listed_action_test);
      {
        const u32 entry = psp_load_u32(reg(R_SP) + NEAREST_CURSOR), point = reg(R_SP) + NEAREST_POINT;
        const f32 radius = psp_load_float(reg(R_S1) + GAME_ACTOR_SIZE) * psp_load_float(entry + TARGET_PART_ENTRY_RADIUS);
        const bool too_high = psp_load_float(point + VEC4_Y) - radius >
                              psp_load_float(reg(R_S2) + PLAYER_CHARACTER_Y) + guest_regs.f[21];
        if (reg(R_V0) != 0 || !too_high) {
          const f32 d = partner_horizontal_distance(reg(R_S2), point) - radius;
          if (d < guest_regs.f[22]) {
            guest_regs.f[22] = d;
            reg(R_S0) = entry;
          }
        }
      }
    }
    reg(R_A2) = psp_load_u32(reg(R_SP) + NEAREST_CURSOR) + TARGET_PART_ENTRY_SIZE;
    psp_store_u32(reg(R_SP) + NEAREST_CURSOR, reg(R_A2));
    reg(R_V1) = joint_of(reg(R_A2));
    if (reg(R_V1) == JOINT_END) break;
    reg(R_V0) = JOINT_GROUP;
  }
done:
  KIT_LABEL(0x09a84cb4);
  reg(R_V0) = reg(R_S0);
  partner_frame_close(NEAREST_FRAME);
  KIT_RETURN();
  KIT_END();
}

// 0x09a84a10 targetable_actor_present: a0 = the partner; v0 = 1 when an actor of its region can be
// a target at all. A leaf; its slot loop 0x09a84a40 keeps the slot in a1 and the list in a2.
KIT_ENTRIES(targetable_actor_present, inner(0x09a84a40));
KIT_BODY(targetable_actor_present) {
  KIT_BEGIN(targetable_actor_present);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
  KIT_LABEL(0x09a84a40);
  for (; reg(R_A1) < TASK_ACTOR_SLOTS_COUNT; reg(R_A1) = reg(R_A1) + 1) {
    const u32 actor = psp_load_u32(reg(R_A2) + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_A1));
    if (actor == 0) continue;
    const u32 posture = psp_load_u8(actor + GAME_ACTOR_GROUND);
    if (psp_load_u16(actor + GAME_ACTOR_AREA) == psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_AREA) &&
        psp_load_u8(actor + GAME_ACTOR_ACTION_SET) != GROUP_LEAVING && posture != 2 && posture != 4 &&
        kit::sext8(psp_load_u8(kind_params(actor) + ACTOR_KIND_PARAMS_TIMER_CLASS)) != NEVER_TARGET) {
      reg(R_V0) = 1;
      KIT_RETURN();
    }
  }
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
