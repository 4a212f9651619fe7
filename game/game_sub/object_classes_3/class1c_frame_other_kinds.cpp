// Class 0x1c's per-frame update of every kind but the chain kinds: the first half of the one
// guest function whose second half (the per-part steps and the loop step) lives in
// class1c_particle_step.cpp, class1c_tracks.cpp and class1c_motions.cpp. It hides every part's
// slot, runs the kind's decision about the object itself (follow a joint, count states, spawn
// children, hide), then walks the parts through the kind cases into the per-part steps, all in
// the 480-byte frame of class1c_loop.h. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_3/class1c_loop.h"
#include "game_records/eboot/globals.h"

namespace game::game_sub {
namespace {

using namespace class1c_loop;

u32& reg(int r) { return kit::reg(r); }

u32 o() { return reg(OBJECT); }
u32 part(u32 offset) { return reg(PARTICLE) + offset; }
u32 kind() { return psp_load_u8(o() + MANAGED_OBJECT_VARIANT); }
u32 state() { return psp_load_u8(o() + MANAGED_OBJECT_BYTE_41); }
u32 age() { return kit::sext16(psp_load_u16(o() + CLASS1C_AGE)); }
u32 part_age() { return kit::sext16(psp_load_u16(part(CLASS1C_PARTICLE_TIMER))); }
u32 size_base() { return kit::sext16(psp_load_u16(CLASS1C_SIZE_CURVE_INDICES + 2 * kind())); }
u32 colour_base() { return kit::sext16(psp_load_u16(CLASS1C_COLOUR_CURVE_INDICES + 2 * kind())); }
u32 owner_motion() { return psp_load_u16(reg(OWNER) + GAME_ACTOR_MOTION_ID); }
// The owner's byte answer of the virtual at SLOT.
u32 owner_virtual(u32 slot) { return psp_load_u32(psp_load_u32(reg(OWNER)) + slot); }

// The owner's motions during which kinds 12 and 29 wait.
bool owner_busy() {
  const u32 m = owner_motion();
  return m == 1069 || m == 1068 || m == 1065 || m == 1050 || m == 1047 || m == 1046 || m == 1032;
}

// Kinds with something to do before the part loop.
constexpr u32 KIND_EMITTER = 3, KIND_EMITTED = 4, KIND_SPARKS = 8, KIND_SPARK = 9, KIND_BURST = 12;
constexpr u32 KIND_LOCKED = 29, KIND_FOLLOW_14 = 25, KIND_FOLLOW_4 = 24, KIND_SHORT = 35;
constexpr u32 KIND_JOINT_51 = 38, KIND_SELECTED_JOINT = 40, KIND_FLASH = 42, KIND_FLASH_CHILD = 43;
// Part cases by kind - 3 (kinds 3 to 45).
constexpr u32 FIRST_CASE_KIND = 3, CASES = 43;

constexpr u32 SELECTOR_LOST = 255;
constexpr u32 OWNER_POINT_JOINT = 2, FOLLOW_JOINT = 4, EMITTER_JOINT = 37, KIND38_JOINT = 51;
constexpr u32 SOUND_BURST = 64, SOUND_REARM = 63, SOUND_DISTANCE_MODE = 3;
constexpr u32 BURST_COUNT = 7, CHILD_FRAME = 5, BURST_TASK_MODE = 3;
constexpr u32 OWNER_MOTION_FLAG_FACING = 0x20;
constexpr u32 KIND25_MOTION_A = 1013, KIND25_MOTION_B = 1043;

constexpr f32 TURN = 6.2831855f;

// The object's class code for the sound requests.
u32 class_code() { return psp_load_u32(o() + MANAGED_OBJECT_ID) >> 24; }

}  // namespace

// The hide step: the drawn bit cleared and RECORD switched in when it is set; then the
// function's return without the part phase (N numbers the call).
#define C1C_HIDE_AND_RETURN(N, RECORD)                                                                    \
  do {                                                                                                    \
    psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & ~MANAGED_FLAG_DRAWN); \
    MANAGED_STATE_SET(N, o(), (RECORD), reg(R_SP) + FRAME_RECORD);                                         \
    KIT_TAIL(class1c_update_particles_exit);                                                              \
  } while (0)

// class1c_owner_live_check with a0 = the object; a failure hides with RECORD and returns.
#define C1C_LIVE_OR_HIDE(N, RECORD)                   \
  do {                                                \
    reg(R_A0) = o();                                  \
    KIT_CALL_NOADDR(N##1, class1c_follow_owner_test); \
    if (reg(R_V0) == 0) C1C_HIDE_AND_RETURN(N##2, (RECORD)); \
  } while (0)

// The sound request of kind 12: SOUND at POINT (a guest address).
#define C1C_OWNER_SOUND(N, SOUND, POINT)                                                               \
  do {                                                                                                 \
    reg(R_A0) = reg(OWNER);                                                                            \
    KIT_CALL_NOADDR(N##1, eboot::model_draw_flags);                                                    \
    reg(R_A3) = reg(R_V0);                                                                             \
    reg(R_A0) = reg(OWNER);                                                                            \
    reg(R_A1) = (SOUND);                                                                               \
    reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(OWNER) + GAME_ACTOR_KIND_BYTE))); \
    reg(R_T0) = class_code();                                                                          \
    reg(R_T1) = (POINT);                                                                               \
    reg(R_T2) = SOUND_DISTANCE_MODE;                                                                   \
    KIT_CALL_NOADDR(N##2, game_task::actor_request_sound);                                             \
  } while (0)

// A child at the object's position and heading, of KIND, on the object's age 5.
#define C1C_CHILD_AT_FIVE(N, KIND)                                                      \
  do {                                                                                  \
    if (age() == CHILD_FRAME) {                                                         \
      reg(R_A0) = o() + MANAGED_OBJECT_POSITION;                                        \
      reg(R_A1) = kit::sext16(psp_load_u16(o() + CLASS1C_HEADING));                     \
      reg(R_A2) = (KIND);                                                               \
      reg(R_A3) = psp_load_u8(o() + CLASS1C_OWNER_KIND);                                \
      guest_regs.f[12] = psp_load_float(o() + MANAGED_OBJECT_SIZE);                     \
      KIT_CALL_NOADDR(N, managed_object_spawn_class_c);                                 \
    }                                                                                   \
  } while (0)

// 0x09c9f6d8 class1c_frame_other_kinds: a0 object (any kind but 0 and 11); no result.
KIT_ENTRIES(class1c_frame_other_kinds, inner(0x09c9f79c), inner(0x09c9f7cc), resume(0x09ca029c),
            inner(0x09ca02a0), inner(0x09ca0360), inner(0x09ca03a4), inner(0x09ca0424), inner(0x09ca04b4),
            resume(0x09ca04d8), inner(0x09ca0698), inner(0x09ca06c8), inner(0x09ca07fc), inner(0x09ca0844),
            inner(0x09ca088c), inner(0x09ca08c8), inner(0x09ca0908), inner(0x09ca0958), inner(0x09ca09a8));
KIT_BODY(class1c_frame_other_kinds) {
  KIT_BEGIN(class1c_frame_other_kinds);
  kit::frame_open(FRAME);
  kit::save(R_RA, FRAME_RA);
  kit::save(R_S0, FRAME_S0);
  kit::save(R_S1, FRAME_S0 + 4);
  kit::save(R_S2, FRAME_S0 + 8);
  kit::save(R_S3, FRAME_S0 + 12);
  kit::save(R_S4, FRAME_S0 + 16);
  kit::save(R_S5, FRAME_S0 + 20);
  kit::save(R_S6, FRAME_S0 + 24);
  kit::save(R_S7, FRAME_S0 + 28);
  kit::save(R_FP, FRAME_S0 + 32);
  for (int n = 0; n < 12; ++n) managed_save_float(20 + n, FRAME_F20 + 4 * static_cast<u32>(n));
  reg(OBJECT) = reg(R_A0);
  reg(COUNT) = kit::sext16(psp_load_u16(CLASS1C_RECORD_COUNTS + 2 * kind()));
  reg(KEY_TRACK) = size_base();
  reg(COLOUR_TRACK) = colour_base();
  reg(DURATIONS) = psp_load_u32(CLASS1C_PHASE_DURATIONS + 4 * kind());
  // A kind with neither a duration table nor one of its own below keeps 30 frames a phase.
  reg(DURATION) = 30;
  reg(OWNER) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
  psp_store_u32(reg(R_SP) + FRAME_RESTARTED, 0);
  // Slot phase: every part's slot hidden until its step shows it.
  reg(PARTICLE) = o() + CLASS1C_RECORDS;
  reg(INDEX) = 0;
  if (kit::as_signed(reg(COUNT)) < 1) goto object_phase;
slot_loop:
  KIT_LABEL(0x09c9f79c);  // one part's slot; the part pointer ends past the last part
  if (psp_load_u32(part(CLASS1C_PARTICLE_SLOT)) != 0) {
    const u32 slot = psp_load_u32(part(CLASS1C_PARTICLE_SLOT));
    psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
  }
  reg(PARTICLE) = kit::add(reg(PARTICLE), CLASS1C_PARTICLE_BYTES);
  reg(INDEX) = kit::sext16(kit::add(reg(INDEX), 1));
  if (kit::as_signed(reg(INDEX)) < kit::as_signed(reg(COUNT))) goto slot_loop;

object_phase:
  KIT_LABEL(0x09c9f7cc);  // the object phase: by kind
  if (kind() == KIND_FLASH) goto kind42;
  if (kind() == KIND_SELECTED_JOINT) goto kind40;
  if (kind() == KIND_JOINT_51) goto kind38;
  if (kind() == KIND_SHORT) {
    reg(DURATION) = 4;
    goto part_phase;
  }
  if (kind() == KIND_LOCKED) goto kind29;
  if (kind() == KIND_FOLLOW_14) {
    C1C_LIVE_OR_HIDE(1, CLASS1C_STATE_HIDE_25);
    if (owner_motion() == KIND25_MOTION_A || owner_motion() == KIND25_MOTION_B) {
      reg(R_A0) = o();
      KIT_CALL_NOADDR(303, class1c_place_at_owner_joint14);
      goto part_phase;
    }
    C1C_HIDE_AND_RETURN(4, CLASS1C_STATE_HIDE_25_MOTION);
  }
  if (kind() == KIND_FOLLOW_4) {
    C1C_LIVE_OR_HIDE(5, CLASS1C_STATE_HIDE_24);
    reg(R_A0) = reg(OWNER);
    reg(R_A1) = o() + MANAGED_OBJECT_POSITION;
    reg(R_A2) = FOLLOW_JOINT;
    KIT_CALL_NOADDR(307, eboot::model_joint_position_get);
    psp_store_float(o() + MANAGED_OBJECT_POSITION + 4, psp_load_float(o() + MANAGED_OBJECT_POSITION + 4) - 100.0f);
    goto part_phase;
  }
  if (kind() == 45 || kind() == 44 || kind() == 19 || kind() == 17 || kind() == 15) {
    reg(R_A0) = o();
    KIT_CALL_NOADDR(308, class1c_particles_all_ended);
    if (reg(R_V0) == 1) C1C_HIDE_AND_RETURN(9, CLASS1C_STATE_HIDE_PARTS_DONE);
    goto part_phase;
  }
  if (kind() == KIND_BURST) goto kind12;
  if (kind() == KIND_SPARKS) {
    C1C_CHILD_AT_FIVE(10, KIND_SPARK);
    goto part_phase;
  }
  if (kind() == 13 || kind() == 7) {
    C1C_LIVE_OR_HIDE(11, CLASS1C_STATE_HIDE_7_13);
    goto part_phase;
  }
  if (kind() == KIND_EMITTED) {
    reg(DURATION) = 26;
    goto part_phase;
  }
  if (kind() != KIND_EMITTER) goto part_phase;

  // Kind 3: an emitter on joint 37 of the owner, tracking it for its first two states.
  psp_store_u32(reg(R_SP) + FRAME_STATE_CHANGED, 0);
  if (state() < 2) {
    if (psp_load_u8(o() + CLASS1C_SELECTOR) != SELECTOR_LOST) {
      reg(R_A0) = o();
      KIT_CALL_NOADDR(312, class1c_follow_owner_test);
      if (reg(R_V0) != 0) {
        reg(R_A0) = reg(OWNER);
        reg(R_A1) = EMITTER_JOINT;
        KIT_CALL_NOADDR(313, eboot::actor_joint_plus208);
        psp_store_u32(reg(R_SP) + FRAME_JOINT_MATRIX, reg(R_V0));
        for (u32 k = 0; k < 12; k += 4) psp_store_u32(o() + MANAGED_OBJECT_POSITION + k, psp_load_u32(reg(R_V0) + 48 + k));
      } else {
        psp_store_u8(o() + CLASS1C_SELECTOR, SELECTOR_LOST);
      }
    }
    if (state() == 0) {
      if (kit::as_signed(age()) < 10) {
        reg(DURATION) = 10;
      } else {
        psp_store_u32(reg(R_SP) + FRAME_STATE_CHANGED, 1);
        psp_store_u8(o() + MANAGED_OBJECT_BYTE_41, 1);
        reg(DURATION) = 200;
      }
    } else if (kit::as_signed(age()) < 210) {
      reg(DURATION) = 200;
    } else {
      psp_store_u32(reg(R_SP) + FRAME_STATE_CHANGED, 1);
      psp_store_u8(o() + MANAGED_OBJECT_BYTE_41, 2);
      psp_store_u8(o() + CLASS1C_SELECTOR, SELECTOR_LOST);
      reg(DURATION) = 30;
    }
  } else {
    reg(KEY_TRACK) = kit::sext16(kit::add(reg(KEY_TRACK), 1));
    reg(COLOUR_TRACK) = kit::sext16(kit::add(reg(COLOUR_TRACK), 1));
    reg(DURATION) = 30;
  }
  if ((age() & 3) == 0) {
    // A kind-4 child 1000 sizes out along the angles of the record past the last part.
    {
      const Vec3 d = turn_y(turn_x({0.0f, 0.0f, 1.0f}, radians_u16(psp_load_u16(part(CLASS1C_PARTICLE_PITCH)))),
                            radians_u16(psp_load_u16(part(CLASS1C_PARTICLE_YAW))));
      const f32 reach = 1000.0f * psp_load_float(o() + MANAGED_OBJECT_SIZE);
      const f32 dv[3] = {d.x, d.y, d.z};
      for (u32 k = 0; k < 3; ++k) {
        psp_store_float(reg(R_SP) + FRAME_EMIT_DIRECTION + 4 * k, dv[k]);
        psp_store_float(reg(R_SP) + FRAME_EMIT_POINT + 4 * k,
                        psp_load_float(part(CLASS1C_PARTICLE_POSITION + 4 * k)) + reach * dv[k]);
      }
    }
    reg(R_A0) = reg(R_SP) + FRAME_EMIT_POINT;
    reg(R_A1) = reg(R_SP) + FRAME_EMIT_DIRECTION;
    reg(R_A2) = KIND_EMITTED;
    reg(R_A3) = psp_load_u8(o() + CLASS1C_OWNER_KIND);
    guest_regs.f[12] = psp_load_float(o() + MANAGED_OBJECT_SIZE);
    KIT_CALL_NOADDR(314, spawn_class1c_with_point);
  }
  goto part_phase;

kind12:
  // Kind 12: bursts once its count reaches 7, then waits for its parts and the owner.
  C1C_LIVE_OR_HIDE(15, CLASS1C_STATE_HIDE_12);
  reg(R_A0) = reg(OWNER);
  KIT_CALL_NOADDR(317, eboot::actor_id666_matches_record);
  if (reg(R_V0) == 0) KIT_TAIL(class1c_update_particles_exit);
  reg(R_A0) = reg(OWNER);
  reg(R_A1) = reg(R_SP) + FRAME_OWNER_POINT;
  reg(R_A2) = OWNER_POINT_JOINT;
  KIT_CALL_NOADDR(318, eboot::model_joint_position_get);
  psp_store_u32(reg(R_SP) + FRAME_OWNER_YAW, psp_load_u16(reg(OWNER) + GAME_ACTOR_YAW));
  if (state() == 1) {
    reg(R_A0) = reg(OWNER);
    KIT_CALL_TO_NOADDR(319, owner_virtual(GAME_ACTOR_VT_METHOD_88));
    if ((reg(R_V0) & 0xFF) == 0 || owner_busy()) KIT_TAIL(class1c_update_particles_exit);
    psp_store_u8(o() + MANAGED_OBJECT_BYTE_42, 0);
    psp_store_u32(o() + MANAGED_OBJECT_SIZE, psp_load_u32(reg(OWNER) + GAME_ACTOR_SIZE));
    psp_store_u8(o() + MANAGED_OBJECT_BYTE_41, 0);
    reg(R_A0) = o();
    KIT_CALL_NOADDR(320, class1c_particles_restart);
    reg(R_A0) = reg(OWNER);
    KIT_CALL_NOADDR(321, eboot::actor_id666_matches_record);
    if (reg(R_V0) == 1) C1C_OWNER_SOUND(22, SOUND_REARM, reg(R_SP) + FRAME_OWNER_POINT);
    KIT_TAIL(class1c_update_particles_exit);
  }
  if (state() != 0) goto part_phase;
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_42, kit::add(psp_load_u8(o() + MANAGED_OBJECT_BYTE_42), 1));
  if (psp_load_u8(o() + MANAGED_OBJECT_BYTE_42) == BURST_COUNT) {
    class1c_copy_quad(o() + MANAGED_OBJECT_POSITION, reg(R_SP) + FRAME_OWNER_POINT);
    psp_store_u32(o() + MANAGED_OBJECT_POSITION + 4, psp_load_u32(reg(OWNER) + GAME_ACTOR_GROUND_HEIGHT));
    psp_store_u16(o() + CLASS1C_ELEVATION, psp_load_u32(reg(R_SP) + FRAME_OWNER_YAW));
    if (psp_load_float(reg(OWNER) + GAME_ACTOR_GROUND_HEIGHT) <
        psp_load_float(reg(OWNER) + GAME_ACTOR_POSITION_Y) - 1000.0f) {
      psp_store_u8(o() + MANAGED_OBJECT_BYTE_64, 1);
    } else {
      reg(R_A0) = reg(OWNER);
      KIT_CALL_TO_NOADDR(323, owner_virtual(GAME_ACTOR_VT_METHOD_96));
      if ((reg(R_V0) & 0xFF) == 0) {
        psp_store_u8(o() + MANAGED_OBJECT_BYTE_64, 1);
      } else {
        reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
        reg(R_A1) = reg(OWNER);
        reg(R_A2) = o() + MANAGED_OBJECT_POSITION;
        reg(R_A3) = BURST_TASK_MODE;
        KIT_CALL_NOADDR(324, game_task::spawn_task_object_07);
        C1C_OWNER_SOUND(25, SOUND_BURST, o() + MANAGED_OBJECT_POSITION);
      }
    }
  }
  reg(R_A0) = o();
  KIT_CALL_NOADDR(326, class1c_particles_all_ended);
  if (reg(R_V0) != 1) goto part_phase;
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_41, 1);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_42, 0);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_64, 0);
  psp_store_u16(o() + CLASS1C_HEADING, (psp_load_u32(reg(OWNER) + GAME_ACTOR_MOTION_FLAGS) & OWNER_MOTION_FLAG_FACING) != 0 ? 1 : 0);
  KIT_TAIL(class1c_update_particles_exit);

kind29:
  // Kind 29: waits for the owner, then runs parts 2 on until they are done.
  C1C_LIVE_OR_HIDE(27, CLASS1C_STATE_HIDE_29);
  reg(R_A0) = reg(OWNER);
  KIT_CALL_NOADDR(329, eboot::actor_id666_matches_record);
  if (reg(R_V0) == 0) KIT_TAIL(class1c_update_particles_exit);
  reg(R_A0) = reg(OWNER);
  reg(R_A1) = reg(R_SP) + FRAME_OWNER_POINT;
  reg(R_A2) = OWNER_POINT_JOINT;
  KIT_CALL(0x09ca0294, eboot::model_joint_position_get);
  psp_store_u32(reg(R_SP) + FRAME_OWNER_YAW, psp_load_u16(reg(OWNER) + GAME_ACTOR_YAW));
  if (state() == 1) goto kind29_state1;
  if (state() != 0) goto part_phase;
kind29_state0:
  KIT_LABEL(0x09ca02a0);  // kind 29, state 0
  reg(R_A0) = reg(OWNER);
  KIT_CALL_TO_NOADDR(330, owner_virtual(GAME_ACTOR_VT_METHOD_92));
  if ((reg(R_V0) & 0xFF) == 0 || owner_busy()) KIT_TAIL(class1c_update_particles_exit);
  reg(R_A0) = reg(OWNER);
  KIT_CALL_TO_NOADDR(331, owner_virtual(GAME_ACTOR_VT_METHOD_96));
  if ((reg(R_V0) & 0xFF) == 0) goto part_phase;
  // With fewer than three parts the parts from 2 are done at once: one restart a frame keeps
  // the two states from following each other without end.
  if (psp_load_u32(reg(R_SP) + FRAME_RESTARTED) != 0) goto part_phase;
  psp_store_u32(reg(R_SP) + FRAME_RESTARTED, 1);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_41, 1);
  reg(R_A0) = o();
  KIT_CALL_NOADDR(332, class1c_particles_launch_kind29);
  class1c_copy_quad(o() + MANAGED_OBJECT_POSITION, reg(R_SP) + FRAME_OWNER_POINT);
  psp_store_u16(o() + CLASS1C_ELEVATION, psp_load_u32(reg(R_SP) + FRAME_OWNER_YAW));
kind29_state1:
  KIT_LABEL(0x09ca0360);  // kind 29, state 1
  reg(R_A0) = o();
  KIT_CALL_NOADDR(333, class1c_particles_ended_from2);
  if (reg(R_V0) != 1) goto part_phase;
  psp_store_u32(o() + MANAGED_OBJECT_SIZE, psp_load_u32(reg(OWNER) + GAME_ACTOR_SIZE));
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_41, 0);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_42, 0);
  psp_store_u16(o() + CLASS1C_HEADING, 0);
  goto kind29_state0;

kind38:
  KIT_LABEL(0x09ca03a4);  // kind 38: at an offset in joint 51's frame
  reg(R_A0) = reg(OWNER);
  reg(R_A1) = KIND38_JOINT;
  KIT_CALL_NOADDR(334, eboot::actor_joint_plus208);
  for (u32 k = 0; k < 3; ++k) {
    const u32 m = reg(R_V0);
    const f32 offset = 0.0f * psp_load_float(m + 4 * k) + -91.6f * psp_load_float(m + 16 + 4 * k) +
                       132.8f * psp_load_float(m + 32 + 4 * k);
    psp_store_float(o() + MANAGED_OBJECT_POSITION + 4 * k, psp_load_float(m + 48 + 4 * k) + offset);
  }
  goto part_phase;

kind40:
  KIT_LABEL(0x09ca0424);  // kind 40: at the selected joint of its owner
  C1C_LIVE_OR_HIDE(35, CLASS1C_STATE_HIDE_40);
  reg(R_A0) = o();
  reg(R_A1) = o() + MANAGED_OBJECT_POSITION;
  KIT_CALL_NOADDR(337, class1c_owner_joint_position);
  goto part_phase;

kind42:
  KIT_LABEL(0x09ca04b4);  // kind 42: one kind-43 child on its fifth frame
  if (age() != CHILD_FRAME) goto part_phase;
  reg(R_A0) = o() + MANAGED_OBJECT_POSITION;
  reg(R_A1) = kit::sext16(psp_load_u16(o() + CLASS1C_HEADING));
  reg(R_A2) = KIND_FLASH_CHILD;
  reg(R_A3) = psp_load_u8(o() + CLASS1C_OWNER_KIND);
  guest_regs.f[12] = psp_load_float(o() + MANAGED_OBJECT_SIZE);
  KIT_CALL(0x09ca04d0, managed_object_spawn_class_c);  // resumes at the part phase
part_phase:
  reg(PARTICLE) = o() + CLASS1C_RECORDS;
  reg(INDEX) = 0;
  if (kit::as_signed(reg(COUNT)) < 1) KIT_TAIL(class1c_update_particles_exit);

  KIT_LABEL(0x09ca0698);  // the loop head: the part's kind case
  if (kit::sub(kind(), FIRST_CASE_KIND) < CASES) {
    KIT_JUMP(psp_load_u32(CLASS1C_PART_CASES + 4 * kit::sub(kind(), FIRST_CASE_KIND)));
  }
  goto default_case;

  KIT_LABEL(0x09ca06c8);  // kind 3's parts: along joint 37, aged here
  if (psp_load_u32(reg(R_SP) + FRAME_STATE_CHANGED) != 0) psp_store_u16(part(CLASS1C_PARTICLE_TIMER), 0);
  if (psp_load_u8(o() + CLASS1C_SELECTOR) != SELECTOR_LOST) {
    // The joint's third row: x +32, y +36, z +40.
    guest_regs.f[12] = psp_load_float(psp_load_u32(reg(R_SP) + FRAME_JOINT_MATRIX) + 32);
    guest_regs.f[13] = psp_load_float(psp_load_u32(reg(R_SP) + FRAME_JOINT_MATRIX) + 40);
    KIT_CALL_NOADDR(338, atan2f_vfpu);
    psp_store_u16(part(CLASS1C_PARTICLE_YAW), kit::trunc_w(guest_regs.f[0] * 65536.0f / TURN + 0.5f) & 0xFFFF);
    {
      const f32 x = psp_load_float(psp_load_u32(reg(R_SP) + FRAME_JOINT_MATRIX) + 32);
      const f32 z = psp_load_float(psp_load_u32(reg(R_SP) + FRAME_JOINT_MATRIX) + 40);
      guest_regs.f[12] = x * x + z * z;
    }
    KIT_CALL_NOADDR(339, sqrtf_vfpu);
    guest_regs.f[13] = guest_regs.f[0];
    guest_regs.f[12] = psp_load_float(psp_load_u32(reg(R_SP) + FRAME_JOINT_MATRIX) + 36);
    KIT_CALL_NOADDR(340, atan2f_vfpu);
    psp_store_u16(part(CLASS1C_PARTICLE_PITCH), kit::trunc_w(0.5f - guest_regs.f[0] * 65536.0f / TURN) & 0xFFFF);
  }
  class1c_particle_at_object(reg(PARTICLE), o());
  psp_store_u16(part(CLASS1C_PARTICLE_TIMER), kit::add(part_age(), 1));
  if (state() == 1) KIT_TAIL(class1c_particle_motion);
  if (state() >= 3) KIT_TAIL(class1c_particle_step);
  if (kit::as_signed(part_age()) < 1) KIT_TAIL(class1c_particle_next);
  if (kit::as_signed(reg(DURATION)) < kit::as_signed(part_age())) KIT_TAIL(class1c_particle_motion);
  reg(KEY_TRACK) = kit::sext16(kit::add(size_base(), state() == 2 ? 1 : 0));
  reg(COLOUR_TRACK) = kit::sext16(kit::add(colour_base(), state() == 2 ? 1 : 0));
  KIT_TAIL(class1c_particle_tracks);

  // The index cases: the curves by the part's byte +0, some by byte +1 or by three per step of
  // the object's byte +42; then the per-part steps.
  KIT_LABEL(0x09ca07fc);
  if (psp_load_u8(part(CLASS1C_PARTICLE_PHASE)) == CLASS1C_PHASE_ENDED) KIT_TAIL(class1c_particle_next);
  goto by_phase;
  KIT_LABEL(0x09ca0844);
  if (psp_load_u8(part(CLASS1C_PARTICLE_PHASE)) == CLASS1C_PHASE_ENDED) KIT_TAIL(class1c_particle_next);
  goto by_phase;
  KIT_LABEL(0x09ca088c);
by_phase:
  reg(KEY_TRACK) = kit::sext16(kit::add(size_base(), psp_load_u8(part(CLASS1C_PARTICLE_PHASE))));
  reg(COLOUR_TRACK) = kit::sext16(kit::add(colour_base(), psp_load_u8(part(CLASS1C_PARTICLE_PHASE))));
  KIT_TAIL(class1c_particle_step);
  KIT_LABEL(0x09ca08c8);
  reg(KEY_TRACK) = kit::sext16(kit::add(size_base(), psp_load_u8(part(CLASS1C_PARTICLE_PHASE))));
  reg(COLOUR_TRACK) = kit::sext16(kit::add(colour_base(), psp_load_u8(part(CLASS1C_PARTICLE_VARIANT))));
  KIT_TAIL(class1c_particle_step);
  KIT_LABEL(0x09ca0908);
  goto by_step;
  KIT_LABEL(0x09ca0958);
by_step:
  {
    const u32 step = kit::mul(3, psp_load_u8(o() + MANAGED_OBJECT_BYTE_42));
    reg(KEY_TRACK) = kit::sext16(kit::add(kit::add(size_base(), step), psp_load_u8(part(CLASS1C_PARTICLE_PHASE))));
    reg(COLOUR_TRACK) = kit::sext16(kit::add(kit::add(colour_base(), step), psp_load_u8(part(CLASS1C_PARTICLE_PHASE))));
  }
  KIT_TAIL(class1c_particle_step);

default_case:
  KIT_LABEL(0x09ca09a8);  // kinds without a case; with a duration table the curves carry over
  if (reg(DURATIONS) == 0) {
    reg(KEY_TRACK) = size_base();
    reg(COLOUR_TRACK) = colour_base();
  }
  KIT_TAIL(class1c_particle_step);
  KIT_END();
}

#undef C1C_HIDE_AND_RETURN
#undef C1C_LIVE_OR_HIDE
#undef C1C_OWNER_SOUND
#undef C1C_CHILD_AT_FIVE

}  // namespace game::game_sub
