// AttackEffect's segment chain (kinds 15 and 16): the set-up that numbers, places and gives each
// segment its drawable, and the per-frame update that hangs the chain from the owner's joint 37
// while the owner holds its motion, then lets the segments go one a frame with their scale,
// colour and rise animation. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_object_classes/attack_effect_forms.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/attack_effect_object.h"
#include "game_records/game_task/chain_segment.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {


constexpr u32 CHAIN_JOINT = 37;
constexpr u32 HOLD_MOTION_A = 1047, HOLD_MOTION_B = 1050;
// Compared as a signed number with the object's frame counter: 299 is still attached, 300 lets go.
constexpr u32 ATTACHED_AGE_LIMIT = 300;
// The released counter is raised before it is compared, so kind 15 walks its segments for the last
// time at 37 and ends at 38. Segment i has timer 37 - i by then, so segment 8 is just on its last
// animation frame, 29.
constexpr u32 SHORT_KIND = 15, SHORT_RUN = 38, LONG_RUN = 46;
// Also serves as the finished mark: timer values from 30 up are neither animated nor redrawn.
constexpr u32 ANIMATION_FRAMES = 30;
constexpr u32 CHAIN_SOUND = 66;
constexpr u32 SLOT_SHOWN_CLEAR = 4;  // bit 2 of the slot's flags

// Segments lie one after another inside the object. The index is not checked, so callers must keep
// it below the count for the object's kind.
u32 segment(u32 object, u32 i) {
  return kit::add(kit::add(object, ATTACK_EFFECT_OBJECT_SEGMENTS), kit::mul(ATTACK_EFFECT_OBJECT_SEGMENT_SIZE, i));
}
// The kind byte indexes a table of signed halfwords without a range check, so the kind must have a
// row in each table used here.
u32 kind_s16(u32 table, u32 object) {
  return kit::sext16(psp_load_u16(table + 2 * psp_load_u8(object + TASK_OBJECT_KIND)));
}
// The sign matters for the release timers, which start below zero: 0xFFFF must read as -1.
s32 s16_field(u32 at) { return kit::as_signed(kit::sext16(psp_load_u16(at))); }
// The store keeps the low 16 bits, so adding 1 to a stored -1 (0xFFFF) gives 0.
void add_s16(u32 at, u32 by) { psp_store_u16(at, kit::add(psp_load_u16(at), by)); }

// The segment's drawable follows it and is shown again.
void drawable_update(u32 s) {
  const u32 slot = psp_load_u32(s + CHAIN_SEGMENT_SLOT);
  // A segment whose slot allocation failed keeps 0 here and goes on moving without a drawable.
  if (slot == 0) return;
  task_object_copy_words(slot + TASK_SLOT_POSITION, s + CHAIN_SEGMENT_POSITION, 4);
  psp_store_u32(slot + TASK_SLOT_FLAGS, psp_load_u32(slot + TASK_SLOT_FLAGS) & ~SLOT_SHOWN_CLEAR);
}

bool owner_lets_go(u32 owner) {
  return (psp_load_u32(owner + GAME_ACTOR_FLAGS) & GAME_ACTOR_ACTIVE) == 0 || psp_load_u8(owner + GAME_ACTOR_MODE) == 3;
}

}  // namespace

// 0x09b939e8 attack_effect_chain_setup: a0 object. 32-byte frame: s0 object +0, s1 the index +4,
// s2 the count +8, s3 the joint matrix +12, s4 the segment +16, ra +20. The loop body 0x09b93a64
// runs once per segment with these registers.
constexpr kit::frame_layout ATTACK_EFFECT_CHAIN_SETUP_FRAME{
    32, {{R_RA, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(attack_effect_chain_setup, inner(0x09b93a64));
KIT_BODY(attack_effect_chain_setup) {
  KIT_BEGIN(attack_effect_chain_setup);
  KIT_FRAME_OPEN(ATTACK_EFFECT_CHAIN_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = kind_s16(RECORD_COUNTS, reg(R_S0));
  reg(R_A0) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
  reg(R_A1) = psp_load_u8(START_JOINTS + psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND));
  KIT_CALL_NOADDR(1, eboot::actor_joint_plus208);
  reg(R_S3) = reg(R_V0);
  // Lets a segment whose timer reaches 0 in phase 2 take the joint's position; the update clears
  // it for the whole object.
  psp_store_u16(reg(R_S0) + ATTACK_EFFECT_OBJECT_REATTACH, 1);
  reg(R_S1) = 0;
  // The count is signed, so zero or a negative count places nothing.
  if (kit::as_signed(reg(R_S2)) > 0) {
    for (;;) {
      KIT_LABEL(0x09b93a64);
      reg(R_S4) = segment(reg(R_S0), reg(R_S1));
      // The frame count is 0 and the index is already stored while the segment is placed. The real
      // starting count is written after the call.
      psp_store_u16(reg(R_S4) + CHAIN_SEGMENT_FRAMES, 0);
      psp_store_u16(reg(R_S4) + CHAIN_SEGMENT_INDEX, reg(R_S1));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S4);
      // The previous segment's address. For index 0 it lies one stride before the array and names
      // no segment.
      reg(R_A2) = kit::sub(reg(R_S4), ATTACK_EFFECT_OBJECT_SEGMENT_SIZE);
      reg(R_A3) = reg(R_S3);
      reg(R_T0) = kit::add(reg(R_S0), ATTACK_EFFECT_OBJECT_SEGMENTS + CHAIN_SEGMENT_HISTORY_DIRECTION);
      // The set-up passes 0 here, while the per-frame update passes 1.
      reg(R_T1) = 0;
      KIT_CALL_NOADDR(2, attack_effect_segment_place);
      // Earlier segments start older: with a count of 5, segment 0 gets 5 and segment 4 gets 1.
      psp_store_u16(reg(R_S4) + CHAIN_SEGMENT_FRAMES, kit::sub(reg(R_S2), reg(R_S1)));
      // Staggers the release by one frame a segment: segment 0 waits at -1, segment 1 at -2, and
      // so on. The timers stand still while the chain is attached.
      psp_store_u16(reg(R_S4) + CHAIN_SEGMENT_RELEASE_TIMER, kit::neg(kit::add(reg(R_S1), 1)));
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(3, eboot::random16);
      psp_store_u16(reg(R_S4) + CHAIN_SEGMENT_RANDOM_PHASE, reg(R_V0));
      // The first segment alone has its phase advanced, by 182 an update while attached; the
      // others keep their random draw.
      psp_store_u16(reg(R_S4) + CHAIN_SEGMENT_RANDOM_OFFSET, reg(R_S1) == 0 ? 182 : 0);
      // Grows by a fifth per segment, so segment 3 gets 1.6.
      psp_store_float(reg(R_S4) + CHAIN_SEGMENT_SIZE_FACTOR, 1.0f + 0.2f * static_cast<f32>(kit::as_signed(reg(R_S1))));
      for (u32 k = 0; k < 12; k += 4) psp_store_float(reg(R_S4) + CHAIN_SEGMENT_SCALE + k, 1.0f);
      psp_store_u32(reg(R_S4) + CHAIN_SEGMENT_COLOUR, 0xFFFFFFFF);
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      KIT_CALL_NOADDR(4, task_slot_alloc);
      // Stored before the test, so a failed allocation leaves the 0 that drawable_update checks
      // for.
      psp_store_u32(reg(R_S4) + CHAIN_SEGMENT_SLOT, reg(R_V0));
      if (reg(R_V0) != 0) {
        psp_store_u32(reg(R_V0) + TASK_SLOT_ROLE, reg(R_S1));
        if (reg(R_S0) != 0) {
          reg(R_A0) = SEGMENT_DRAW_HANDLER;
          KIT_CALL_NOADDR(5, eboot::vec3_bits_nonzero);
          if (reg(R_V0) != 0) {
            // The check above has overwritten v0, so the slot is read back from the segment.
            const u32 slot = psp_load_u32(reg(R_S4) + CHAIN_SEGMENT_SLOT);
            psp_store_u32(slot + TASK_SLOT_TARGET, reg(R_S0));
            task_object_copy_words(slot + TASK_SLOT_DRAW_RECORD, SEGMENT_DRAW_HANDLER, 3);
          }
        }
      }
      reg(R_S1) = kit::add(reg(R_S1), 1);
      if (kit::as_signed(reg(R_S1)) >= kit::as_signed(reg(R_S2))) break;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b943b0 attack_effect_chain_update: a0 object; v0 = 1 once the released chain has run its
// course, else 0. 48-byte frame: s0 object +0, s1 owner +4, s2 the index +8, s3 the segment +12,
// s4 the count +16, s5 the scale track +20, s6 the colour track +24, s7 the joint-37 matrix +28,
// fp the attached-this-frame flag +32, ra +36. The loop body 0x09b945dc runs once per segment
// with these registers.
constexpr kit::frame_layout ATTACK_EFFECT_CHAIN_UPDATE_FRAME{
    48, {{R_RA, 36}, {R_FP, 32}, {R_S7, 28}, {R_S6, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4},
         {R_S0, 0}}};
KIT_ENTRIES(attack_effect_chain_update, inner(0x09b945dc));
KIT_BODY(attack_effect_chain_update) {
  KIT_BEGIN(attack_effect_chain_update);
  KIT_FRAME_OPEN(ATTACK_EFFECT_CHAIN_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
  reg(R_S4) = kind_s16(RECORD_COUNTS, reg(R_S0));
  // Two steps: the kind gives a track number, and that number picks the track's address.
  reg(R_S5) = psp_load_u32(ATTACK_EFFECT_UPDATE_SCALE_TRACKS + 4 * kind_s16(SCALE_TRACK_INDEX, reg(R_S0)));
  reg(R_S6) = psp_load_u32(ATTACK_EFFECT_UPDATE_COLOUR_TRACKS + 4 * kind_s16(COLOUR_TRACK_INDEX, reg(R_S0)));
  // Becomes 1 only if the loop places an attached segment, and it gates the sound at the end.
  reg(R_FP) = 0;
  {
    const u32 phase = psp_load_u8(reg(R_S0) + ATTACK_EFFECT_OBJECT_CHAIN_PHASE);
    if (phase == 0) {
      const u32 owner = reg(R_S1);
      const u32 motion = psp_load_u16(owner + GAME_ACTOR_MOTION_ID);
      // All the conditions must hold to stay attached. Otherwise the chain is released in this
      // same call, and the loop below already runs as phase 1.
      if (!owner_lets_go(owner) && (motion == HOLD_MOTION_A || motion == HOLD_MOTION_B) &&
          s16_field(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER) < static_cast<s32>(ATTACHED_AGE_LIMIT)) {
        reg(R_A0) = owner;
        reg(R_A1) = CHAIN_JOINT;
        KIT_CALL_NOADDR(1, eboot::actor_joint_plus208);
        // Set only on this path. The loop uses it only in phase 0, which it reads afresh from the
        // object, so a chain released just now does not use an old matrix.
        reg(R_S7) = reg(R_V0);
        attack_effect::joint_point(reg(R_S0), reg(R_S7), reg(R_S0) + TASK_OBJECT_SECOND_POSITION);
      } else {
        const u32 root = segment(reg(R_S0), 0);
        psp_store_u16(reg(R_S0) + ATTACK_EFFECT_OBJECT_RELEASED_FRAMES, 0);
        // The first segment goes back to its recorded position before the loop raises its timer
        // from -1 to 0 and respins it.
        task_object_copy_words(root + CHAIN_SEGMENT_POSITION, root + CHAIN_SEGMENT_HISTORY_POSITION, 4);
        psp_store_u8(reg(R_S0) + ATTACK_EFFECT_OBJECT_CHAIN_PHASE, 1);
        psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
      }
    } else if (phase == 1) {
      add_s16(reg(R_S0) + ATTACK_EFFECT_OBJECT_RELEASED_FRAMES, 1);
      const s32 released = s16_field(reg(R_S0) + ATTACK_EFFECT_OBJECT_RELEASED_FRAMES);
      const bool short_kind = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == SHORT_KIND;
      if (released >= static_cast<s32>(short_kind ? SHORT_RUN : LONG_RUN)) {
        // Leaves before the loop, so the segments and their drawables stay as the previous call
        // left them.
        reg(R_V0) = 1;
        goto leave;
      }
    }
  }
  reg(R_S2) = 0;
  if (kit::as_signed(reg(R_S4)) > 0) {
    for (;;) {
      KIT_LABEL(0x09b945dc);
      reg(R_S3) = segment(reg(R_S0), reg(R_S2));
      add_s16(reg(R_S3) + CHAIN_SEGMENT_FRAMES, 1);
      {
        const u32 phase = psp_load_u8(reg(R_S0) + ATTACK_EFFECT_OBJECT_CHAIN_PHASE);
        if (phase == 0) {
          reg(R_A0) = reg(R_S0);
          reg(R_A1) = reg(R_S3);
          reg(R_A2) = kit::sub(reg(R_S3), ATTACK_EFFECT_OBJECT_SEGMENT_SIZE);
          reg(R_A3) = reg(R_S7);
          reg(R_T0) = kit::add(reg(R_S0), ATTACK_EFFECT_OBJECT_SEGMENTS + CHAIN_SEGMENT_HISTORY_DIRECTION);
          reg(R_T1) = 1;
          KIT_CALL_NOADDR(2, attack_effect_segment_place);
          psp_store_u16(reg(R_S3) + CHAIN_SEGMENT_RANDOM_PHASE,
                        kit::add(psp_load_u16(reg(R_S3) + CHAIN_SEGMENT_RANDOM_PHASE),
                                 psp_load_u16(reg(R_S3) + CHAIN_SEGMENT_RANDOM_OFFSET)));
          // Each pass overwrites the object's position, so it ends at the last segment's, which is
          // where the sound is played.
          task_object_copy_words(reg(R_S0) + TASK_OBJECT_POSITION, reg(R_S3) + CHAIN_SEGMENT_POSITION, 4);
          reg(R_FP) = 1;
          // Skips the timer, so the stagger from the set-up is intact when the chain lets go.
          goto show;
        }
        add_s16(reg(R_S3) + CHAIN_SEGMENT_RELEASE_TIMER, 1);
        if (phase == 2) {
          if (s16_field(reg(R_S3) + CHAIN_SEGMENT_RELEASE_TIMER) == 0) {
            if (psp_load_u16(reg(R_S0) + ATTACK_EFFECT_OBJECT_REATTACH) == 0) {
              // A timer of 30 fails the range test below, so the segment is passed over without
              // animation or redraw.
              psp_store_u16(reg(R_S3) + CHAIN_SEGMENT_RELEASE_TIMER, ANIMATION_FRAMES);
            } else if ((psp_load_u32(reg(R_S1) + GAME_ACTOR_FLAGS) & GAME_ACTOR_ACTIVE) == 0 &&
                       psp_load_u8(reg(R_S1) + GAME_ACTOR_MODE) == 3) {
              // The flag belongs to the object, so later segments reaching 0 take the branch
              // above.
              psp_store_u16(reg(R_S0) + ATTACK_EFFECT_OBJECT_REATTACH, 0);
              psp_store_u16(reg(R_S3) + CHAIN_SEGMENT_RELEASE_TIMER, ANIMATION_FRAMES);
            } else {
              reg(R_A0) = reg(R_S1);
              // The joint's position goes straight into the segment. Its timer is still 0, so it
              // is not drawn in this call and starts animating at 1 in the next.
              reg(R_A1) = kit::add(reg(R_S3), CHAIN_SEGMENT_POSITION);
              reg(R_A2) = CHAIN_JOINT;
              KIT_CALL_NOADDR(3, eboot::model_joint_position_get);
            }
          }
          const s32 t = s16_field(reg(R_S3) + CHAIN_SEGMENT_RELEASE_TIMER);
          // Phase 2 animates timers 1 to 29; phase 1 also animates 0.
          if (t < 1 || t >= static_cast<s32>(ANIMATION_FRAMES)) goto next;
          goto animate;
        }
        // Happens once per segment, on the frame its timer reaches 0 and before its first
        // animation step.
        if (s16_field(reg(R_S3) + CHAIN_SEGMENT_RELEASE_TIMER) == 0) {
          reg(R_A0) = reg(R_S0);
          reg(R_A1) = reg(R_S3);
          KIT_CALL_NOADDR(4, attack_effect_segment_respin);
        }
        {
          const s32 t = s16_field(reg(R_S3) + CHAIN_SEGMENT_RELEASE_TIMER);
          if (t >= static_cast<s32>(ANIMATION_FRAMES)) goto next;
          // Still waiting its turn: the segment is shown where it is, without animation.
          if (t < 0) goto show;
        }
      }
    animate:
      reg(R_A0) = 0;
      reg(R_A1) = reg(R_S5);
      reg(R_A2) = kit::add(reg(R_S3), CHAIN_SEGMENT_SCALE);
      freg(12) = static_cast<f32>(s16_field(reg(R_S3) + CHAIN_SEGMENT_RELEASE_TIMER));
      KIT_CALL_NOADDR(5, eboot::game_data_lookup_entry_c);
      // Must follow the lookup, which writes into the same scale vector, so that the third
      // component is 1.0.
      psp_store_float(reg(R_S3) + CHAIN_SEGMENT_SCALE + 8, 1.0f);
      reg(R_A0) = 0;
      reg(R_A1) = reg(R_S6);
      reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S3) + CHAIN_SEGMENT_RELEASE_TIMER));
      reg(R_A3) = kit::add(reg(R_S3), CHAIN_SEGMENT_COLOUR);
      KIT_CALL_NOADDR(6, eboot::game_data_lookup_entry_b);
      // Rises 2.0 on each animated frame, before the drawable copies the position. Timers 0 to 29
      // add 60 in all.
      psp_store_float(reg(R_S3) + CHAIN_SEGMENT_POSITION + 4, psp_load_float(reg(R_S3) + CHAIN_SEGMENT_POSITION + 4) + 2.0f);
    show:
      drawable_update(reg(R_S3));
    next:
      reg(R_S2) = kit::add(reg(R_S2), 1);
      if (kit::as_signed(reg(R_S2)) >= kit::as_signed(reg(R_S4))) break;
    }
  }
  if (reg(R_FP) != 0) {
    // Called for the remainder it leaves in hi: counters 0, 10, 20 and so on give 0, so an
    // attached chain sounds every tenth frame.
    kit::div(kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER)), 10);
    if (guest_regs.hi == 0) {
      ATTACK_EFFECT_SOUND(7, CHAIN_SOUND, kit::add(reg(R_S0), TASK_OBJECT_POSITION), 3);
    }
  }
  reg(R_V0) = 0;
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
