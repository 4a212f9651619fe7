// The resident actor class whose virtual table is 0x089BC368, ResidentActorA's sibling: its
// deleting destructor, the part phase that shows one of four alternative model parts, the
// periodic class-0x06 effect, the class-0x18 reaction into (4,2), the class-0x01 spawn and the
// empty routine its sound timeline falls back to. Main thread only, while the task overlay is
// loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_targets/actor_steps.h"
#include "game/game_task/resident_families_2_3/resident_forms.h"
#include "game_records/eboot/model_material.h"
#include "game_records/game_task/resident_part_phaser.h"

namespace game::game_task {
namespace {

constexpr u32 RUNNING = 1;
constexpr u32 SEED_MASK = 15;
constexpr u32 HELD_PHASE = 3, HELD_COUNTER = 2;        // while in action set 4 or 5
constexpr u32 STILL_MOTION_CODE = 1067;                // motion 67 on layer 0
constexpr u32 STILL_PHASE = 2;
constexpr u32 PHASE_PERIOD = 20;                       // of the counter halved
constexpr u32 DRAWN_ENTRY_SIZE = 16;
constexpr u32 ALTERNATIVE_FIRST = 1, ALTERNATIVE_LAST = 4;  // the list entries the phase picks from
constexpr u32 FLAG_BLOCKS_REACTION = 0x08;             // in GAME_ACTOR_GAUGE_FULL
constexpr f32 CLASS18_SIZE = 90.0f, CLASS18_SCALE = 1.0f;

bool action_set_between(u32 actor, u32 low, u32 high) {
  const u32 set = psp_load_u8(actor + GAME_ACTOR_ACTION_SET);
  return set >= low && set <= high;
}

}  // namespace

// 0x09af7fa8 resident_b_empty_routine: a0 = actor.
KIT_BODY(resident_b_empty_routine) {
  KIT_ENTER(resident_b_empty_routine);
  KIT_RETURN();
}

// 0x09af7fb0 resident_b_update_part_phase: a0 = actor. Started from the motion seed on the first
// call; then held at 3 in sets 4 and 5, at 2 by motion code 1067, else the counter's step: phase
// 1 and 2 for two calls each of every 40.
KIT_BODY(resident_b_update_part_phase) {
  KIT_ENTER(resident_b_update_part_phase);
  const u32 actor = reg(R_A0);
  const u32 state = psp_load_u8(actor + RESIDENT_PART_PHASER_PART_PHASE_STATE);
  if (state == 0) {
    psp_store_u8(actor + RESIDENT_PART_PHASER_PART_PHASE_STATE, RUNNING);
    psp_store_u16(actor + RESIDENT_PART_PHASER_PART_PHASE_COUNTER, psp_load_u16(actor + GAME_ACTOR_ACTION_SEED) & SEED_MASK);
  } else if (state == RUNNING) {
    if (action_set_between(actor, 4, 5)) {
      psp_store_u8(actor + RESIDENT_PART_PHASER_PART_PHASE, HELD_PHASE);
      psp_store_u16(actor + RESIDENT_PART_PHASER_PART_PHASE_COUNTER, HELD_COUNTER);
    } else if (psp_load_u16(actor + GAME_ACTOR_MOTION_ID) == STILL_MOTION_CODE) {
      psp_store_u16(actor + RESIDENT_PART_PHASER_PART_PHASE_COUNTER, 0);
      psp_store_u8(actor + RESIDENT_PART_PHASER_PART_PHASE, STILL_PHASE);
    } else {
      const u32 counter = kit::add(psp_load_u16(actor + RESIDENT_PART_PHASER_PART_PHASE_COUNTER), 1) & 0xFFFF;
      psp_store_u16(actor + RESIDENT_PART_PHASER_PART_PHASE_COUNTER, counter);
      kit::div(kit::sra(counter, 1), PHASE_PERIOD);
      const u32 r = guest_regs.hi;
      psp_store_u8(actor + RESIDENT_PART_PHASER_PART_PHASE, r == 1 ? 1 : r == 2 ? 2 : 0);
    }
  }
  KIT_RETURN();
}

// 0x09af81e0 resident_b_apply_part_phase: a0 = actor, a1 = model record (s16). Every part the
// record lists gets the actor's alpha; of records 0 and 1, list entries 1 to 4 are hidden but
// entry phase + 1. 0x09af8240 is the loop's head (s0 = actor, s1 = record, s2 = the count,
// s3 = the list, t0 = the entry) and 0x09af8340 the exit. 32 bytes: ra at +16, s3..s0 at
// +12..+0.
constexpr kit::frame_layout RESIDENT_B_APPLY_PART_PHASE_FRAME{
    32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(resident_b_apply_part_phase, inner(0x09af8240), inner(0x09af8340));
KIT_BODY(resident_b_apply_part_phase) {
  KIT_BEGIN(resident_b_apply_part_phase);
  KIT_FRAME_OPEN(RESIDENT_B_APPLY_PART_PHASE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1) & 0xFFFF);
  reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_S2) = reg(R_V0) & 0xFF;
  reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_record_part_list);
  reg(R_S3) = reg(R_V0);
  reg(R_T0) = 0;
  for (;;) {
    KIT_LABEL(0x09af8240);  // resident_b_apply_part_phase_loop
    if (kit::as_signed(reg(R_T0)) >= kit::as_signed(reg(R_S2))) break;
    {
      const u32 part = kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_DRAWN_ENTRIES),
                                kit::mul(psp_load_u8(kit::add(reg(R_S3), reg(R_T0))), DRAWN_ENTRY_SIZE));
      psp_store_u8(part + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL));
      const u32 shown = kit::add(psp_load_u8(reg(R_S0) + RESIDENT_PART_PHASER_PART_PHASE), 1);
      if (reg(R_S1) < 2 && reg(R_T0) >= ALTERNATIVE_FIRST && reg(R_T0) <= ALTERNATIVE_LAST && reg(R_T0) != shown) {
        psp_store_u8(part + MODEL_MATERIAL_ALPHA, 0);
      }
    }
    reg(R_T0) = kit::add(reg(R_T0), 1);
  }
  KIT_LABEL(0x09af8340);  // resident_b_frame32_exit
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af8068 resident_b_periodic_class06_effect: a0 = actor. Every 60th frame a class-0x06
// object 20 above the actor.
RESIDENT_PERIODIC_EFFECT(resident_b_periodic_class06_effect, 10, 20.0f, 1.2f)

// 0x09af80c8 resident_b_class18_reaction: a0 = actor. Unless the timed end flag is clear, bytes
// +1520/+1522 or gauge bit 0x08 block it, the actor is not standing or is in set 4, 5 or 6: the
// kind's hold time into the reaction value and the timer, a class-0x18 object, and (4,2).
KIT_BODY(resident_b_class18_reaction) {
  KIT_BEGIN(resident_b_class18_reaction);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
    KIT_CALL_NOADDR_WITH(1, actor_test_bytes_1520_1522, kit::reg(R_S0));
    if (reg(R_V0) != 1 && (psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & FLAG_BLOCKS_REACTION) == 0 &&
        psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == 0 && !action_set_between(reg(R_S0), 4, 6)) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
      reg(R_A3) = kit::sext16(psp_load_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_HOLD_TIME +
                                           ACTOR_KIND_PARAMS_SIZE * psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE)));
      psp_store_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME, reg(R_A3));
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, reg(R_A3));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 2;
      reg(R_A2) = 0;
      guest_regs.f[12] = CLASS18_SIZE;
      guest_regs.f[13] = CLASS18_SCALE;
      KIT_CALL_NOADDR(2, game_sub::spawn_class18);
      MONSTER_CHANGE_ACTION_NOADDR(3, kit::reg(R_S0), 4, 2, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af81d8 resident_b_spawn_class01: a0 = actor, a2 passed on; a class-0x01 object by a tail
// call with a1 = 0.
KIT_BODY(resident_b_spawn_class01) {
  KIT_ENTER(resident_b_spawn_class01);
  reg(R_A1) = 0;
  KIT_TAIL(game_sub::spawn_class01_on_entity);
}

// 0x09af8360 resident_b_destroy: a0 = actor or 0, a1 = delete flag (s16); v0 = a0.
RESIDENT_DESTROY(resident_b_destroy, RESIDENT_PART_PHASER_VTABLE)

}  // namespace game::game_task
