// The family-5 residents' actions 5 and 6: the knock-down and fade sequences (sub-actions 0 and
// 1 of action 5, their steps reached through the overlay's step tables) and the resolution after
// the fade, the held-down sequence and the scripted entry walk of action 6, and the two handlers.
// Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/resident_family_5/family5_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

using family5::advance;
using family5::brake_axis;
using family5::count_down;
using family5::layer0_ended;
using family5::step_of;

constexpr u32 KNOCKDOWN_STEP_COUNT = 7;
constexpr u32 KNOCKDOWN_DIRECT_STEP_COUNT = 6;
constexpr u32 ENTRY_STEP_COUNT = 6;
// The sequences' frames: ra at +12, s0 (the actor) at +8; the held-down sequence's is 32 bytes
// with its effect vector at +16, the entry walk's 64 bytes with the distance copies at +16, +32.
constexpr u32 FRAME = 16;
constexpr u32 HELD_FRAME = 32;
constexpr u32 ENTRY_FRAME = 64;
constexpr u32 FRAME_RA = 12;
constexpr u32 FRAME_S0 = 8;
constexpr u32 HELD_VECTOR = 16;
constexpr u32 ENTRY_POSITION_COPY = 16;
constexpr u32 ENTRY_TARGET_COPY = 32;
constexpr u32 LYING_FRAMES = 1800;
constexpr u32 FADE_FRAMES = 60;
constexpr u32 REQUEST_MODE = 4;
constexpr u32 ENTRY_FLAG = 320;
constexpr u32 MOTION_FLAG_FADING = 0x8000;  // in GAME_ACTOR_MOTION_FLAGS, cleared when the fade ends

u32 actor() { return reg(R_S0); }
bool handed_over() { return psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0; }

// The 60-frame fade: the fade level follows the counter down; at 0 the fading flag goes.
void fade_step() {
  u32 t = psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER);
  if (kit::as_signed(t) > 0) {
    t = kit::sub(t, 1);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, t);
  }
  if (kit::as_signed(t) <= 0) {
    psp_store_u32(actor() + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS) & ~MOTION_FLAG_FADING);
    psp_store_u8(actor() + GAME_ACTOR_FADE_LEVEL, 0);
    advance(actor());
  } else {
    const f32 level = static_cast<f32>(kit::as_signed(t)) / 60.0f * 255.0f;
    psp_store_u8(actor() + GAME_ACTOR_FADE_LEVEL, kit::trunc_w(level) & 0xFF);
  }
}

void store_point(u32 address, f32 x, f32 y, f32 z) {
  psp_store_float(address, x);
  psp_store_float(address + VEC4_Y, y);
  psp_store_float(address + VEC4_Z, z);
}

}  // namespace

consteval kit::frame_layout routine_frame(u32 size) { return {size, {{R_S0, FRAME_S0}, {R_RA, FRAME_RA}}}; }
#define PLAY_STATE_ARGUMENTS()                         \
  reg(R_A0) = psp_load_u32(::PLAY_STATE_PTR);          \
  reg(R_A1) = actor()

// The steps the two knock-downs share (calls N1, N2, ...; each leaves through EXIT).
// Landing: brake (x too unless DIRECT), fall, and on the floor the landing motion.
#define KNOCKDOWN_SLIDE(N, BRAKE_X, EXIT)                                         \
  brake_axis(actor(), GAME_ACTOR_FORWARD_SPEED, GAME_ACTOR_ACCELERATION_Z);     \
  if (BRAKE_X) brake_axis(actor(), GAME_ACTOR_VELOCITY, GAME_ACTOR_ACCELERATION); \
  reg(R_A0) = actor();                                                            \
  KIT_CALL_NOADDR(N##1, actor_apply_gravity);                                     \
  if (reg(R_V0) != 0) {                                                           \
    advance(actor());                                                             \
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);                                 \
    KIT_CALL_NOADDR_WITH(N##2, actor_set_motion, actor(), 63, 6, 0);              \
    reg(R_A0) = actor();                                                          \
    KIT_CALL_NOADDR(N##3, eboot::actor_clear_velocity_acceleration);              \
  }                                                                               \
  goto EXIT
// Lying: when the landing motion has ended, the lying motion with the linked object.
#define KNOCKDOWN_LIE(N, EXIT)                                                                                     \
  if (layer0_ended(actor())) {                                                                                     \
    advance(actor());                                                                                              \
    KIT_CALL_NOADDR_WITH(N##1, actor_set_motion, actor(), 64, 0, 0);                                               \
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, LYING_FRAMES);                                                  \
    reg(R_A0) = actor();                                                                                           \
    KIT_CALL_NOADDR(N##2, actor_create_linked_object);                                                             \
    psp_store_u32(actor() + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor() + GAME_ACTOR_COLLISION_FLAGS) & ~1u); \
  }                                                                                                                \
  goto EXIT
// The counted lie, counted only while the record check answers; then the fade's count.
#define KNOCKDOWN_COUNT(N, EXIT)                                     \
  reg(R_A0) = actor();                                               \
  KIT_CALL_NOADDR(N##1, actor_update_linked_object);                 \
  PLAY_STATE_ARGUMENTS();                                            \
  KIT_CALL_NOADDR(N##2, eboot::record_kind_mode_check);              \
  if ((reg(R_V0) & 0xFF) != 0 && count_down(actor())) {              \
    advance(actor());                                                \
    reg(R_A0) = actor();                                             \
    KIT_CALL_NOADDR(N##3, actor_release_linked_object);              \
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, FADE_FRAMES);     \
  }                                                                  \
  goto EXIT
#define KNOCKDOWN_HAND_OVER(N)                             \
  if (handed_over()) {                                     \
    advance(actor());                                      \
    FAMILY5_REQUEST(N##1, actor(), 5, 2, REQUEST_MODE);    \
  }

// 0x09b5f640 knockdown_fade_sequence: a0 = actor. +862 = +698 = 10 and status 0 on every frame,
// then the step's entry from the step table (steps 0 to 6, entries of this body) inside this
// frame; every step leaves through the exit 0x09b5f904 (knockdown_fade_exit).
KIT_ENTRIES(knockdown_fade_sequence, inner(0x09b5f694), inner(0x09b5f6c4), inner(0x09b5f6fc), inner(0x09b5f78c),
            inner(0x09b5f7e0), inner(0x09b5f834), inner(0x09b5f8d4), inner(0x09b5f904));
KIT_BODY(knockdown_fade_sequence) {
  KIT_BEGIN(knockdown_fade_sequence);
  KIT_FRAME_OPEN(routine_frame(FRAME));
  reg(R_S0) = reg(R_A0);
  psp_store_u16(actor() + GAME_ACTOR_SCAN_HOLD, 10);
  psp_store_u16(actor() + GAME_ACTOR_COUNTDOWN_698_, 10);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, actor_set_status);
  reg(R_A1) = step_of(actor());
  if (reg(R_A1) >= KNOCKDOWN_STEP_COUNT) goto fade_exit;
  KIT_JUMP(psp_load_u32(KNOCKDOWN_STEPS + kit::sll(reg(R_A1), 2)));

  // 0x09b5f694 knockdown_fade_step0: the fall motion by side, and the record's sequence step.
  KIT_LABEL(0x09b5f694);  // knockdown_fade_step0
  advance(actor());
  psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = actor();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(11, actor_start_fall_motion_by_side);
  PLAY_STATE_ARGUMENTS();
  KIT_CALL_NOADDR(12, eboot::record_sequence_step);
  goto fade_exit;

  // 0x09b5f6c4 knockdown_fade_step1: the launch at frame 10 of the fall motion.
  KIT_LABEL(0x09b5f6c4);  // knockdown_fade_step1
  guest_regs.f[12] = (10.0f); KIT_CALL_NOADDR_WITH(21, eboot::animation_frame_reached_test, (actor()) + GAME_ACTOR_ANIMATOR, 0);
  if (reg(R_V0) != 0) {
    advance(actor());
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(22, actor_launch_by_direction);
  }
  goto fade_exit;

  KIT_LABEL(0x09b5f6fc);  // knockdown_fade_step2
  KNOCKDOWN_SLIDE(3, true, fade_exit);
  KIT_LABEL(0x09b5f78c);  // knockdown_fade_step3
  KNOCKDOWN_LIE(4, fade_exit);
  KIT_LABEL(0x09b5f7e0);  // knockdown_fade_step4
  KNOCKDOWN_COUNT(5, fade_exit);
  KIT_LABEL(0x09b5f834);  // knockdown_fade_step5
  fade_step();
  goto fade_exit;

  // 0x09b5f8d4 knockdown_fade_step6: the hand-over to (5, 2); then the sequence's exit.
  KIT_LABEL(0x09b5f8d4);  // knockdown_fade_step6
  KNOCKDOWN_HAND_OVER(7);
fade_exit:
  KIT_LABEL(0x09b5f904);  // knockdown_fade_exit
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5f918 knockdown_fade_sequence_direct: a0 = actor. As the knock-down, with its own step
// table (steps 0 to 5, entries of this body) and its exit 0x09b5fb84
// (knockdown_fade_direct_exit).
KIT_ENTRIES(knockdown_fade_sequence_direct, inner(0x09b5f96c), inner(0x09b5f9a0), inner(0x09b5fa0c),
            inner(0x09b5fa60), inner(0x09b5fab4), inner(0x09b5fb54), inner(0x09b5fb84));
KIT_BODY(knockdown_fade_sequence_direct) {
  KIT_BEGIN(knockdown_fade_sequence_direct);
  KIT_FRAME_OPEN(routine_frame(FRAME));
  reg(R_S0) = reg(R_A0);
  psp_store_u16(actor() + GAME_ACTOR_SCAN_HOLD, 10);
  psp_store_u16(actor() + GAME_ACTOR_COUNTDOWN_698_, 10);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, actor_set_status);
  reg(R_A1) = step_of(actor());
  if (reg(R_A1) >= KNOCKDOWN_DIRECT_STEP_COUNT) goto direct_exit;
  KIT_JUMP(psp_load_u32(KNOCKDOWN_DIRECT_STEPS + kit::sll(reg(R_A1), 2)));

  // 0x09b5f96c knockdown_fade_direct_step0: the fall motion from frame 10, the record's step and
  // the launch, all at once.
  KIT_LABEL(0x09b5f96c);  // knockdown_fade_direct_step0
  advance(actor());
  reg(R_A0) = actor();
  reg(R_A1) = 10;
  KIT_CALL_NOADDR(11, actor_start_fall_motion_by_side);
  PLAY_STATE_ARGUMENTS();
  KIT_CALL_NOADDR(12, eboot::record_sequence_step);
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(13, actor_launch_by_direction);
  goto direct_exit;

  KIT_LABEL(0x09b5f9a0);  // knockdown_fade_direct_step1
  KNOCKDOWN_SLIDE(2, false, direct_exit);
  KIT_LABEL(0x09b5fa0c);  // knockdown_fade_direct_step2
  KNOCKDOWN_LIE(3, direct_exit);
  KIT_LABEL(0x09b5fa60);  // knockdown_fade_direct_step3
  KNOCKDOWN_COUNT(4, direct_exit);
  KIT_LABEL(0x09b5fab4);  // knockdown_fade_direct_step4
  fade_step();
  goto direct_exit;

  // 0x09b5fb54 knockdown_fade_direct_step5: the hand-over; then the sequence's exit.
  KIT_LABEL(0x09b5fb54);  // knockdown_fade_direct_step5
  KNOCKDOWN_HAND_OVER(6);
direct_exit:
  KIT_LABEL(0x09b5fb84);  // knockdown_fade_direct_exit
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5fb98 faded_actor_resolve: a0 = actor. At step 0: state 2 when the record has no value
// for the actor, else back to (0, 1).
KIT_ENTRIES(faded_actor_resolve);
KIT_BODY(faded_actor_resolve) {
  KIT_BEGIN(faded_actor_resolve);
  KIT_FRAME_OPEN(routine_frame(FRAME));
  reg(R_S0) = reg(R_A0);
  if (step_of(actor()) == 0) {
    PLAY_STATE_ARGUMENTS();
    KIT_CALL_NOADDR(1, eboot::record_mode46_value);
    if (reg(R_V0) == 0) {
      psp_store_u8(actor() + GAME_ACTOR_MODE, 2);
    } else {
      FAMILY5_REQUEST(2, actor(), 0, 1, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5fc18 action5_dispatch: a0 = actor. Sub-actions 0, 1, 2.
constexpr kit::frame_layout ACTION5_DISPATCH_FRAME{FRAME, {{R_RA, FRAME_RA}}};
KIT_ENTRIES(action5_dispatch);
KIT_BODY(action5_dispatch) {
  KIT_BEGIN(action5_dispatch);
  KIT_FRAME_OPEN(ACTION5_DISPATCH_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR(1, knockdown_fade_sequence);
  } else if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR(2, knockdown_fade_sequence_direct);
  } else if (reg(R_V0) == 2) {
    KIT_CALL_NOADDR(3, faded_actor_resolve);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5fc80 held_down_sequence: a0 = actor. Motion 71 held at speed 0, 1800 counted frames with
// the periodic effect and sounds, the fade, the hand-over to (5, 2).
KIT_ENTRIES(held_down_sequence);
KIT_BODY(held_down_sequence) {
  KIT_BEGIN(held_down_sequence);
  KIT_FRAME_OPEN(routine_frame(HELD_FRAME));
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, actor_init_bytes_1206_1522);
  if (step_of(actor()) == 0) {
    advance(actor());
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, actor(), 71, 30, 36);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, LYING_FRAMES);
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(3, actor_gauge1_end);
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(4, actor_clear_halfwords_1108_1220);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
  } else if (step_of(actor()) == 1) {
    if (layer0_ended(actor())) {
      advance(actor());
      PLAY_STATE_ARGUMENTS();
      KIT_CALL_NOADDR(5, eboot::record_sequence_step_b);
      psp_store_float(actor() + GAME_ACTOR_MOTION_SPEED, 0.0f);
    }
  } else if (step_of(actor()) == 2) {
    store_point(reg(R_SP) + HELD_VECTOR, 0.0f, -20.0f, 0.0f);
    psp_store_float(reg(R_SP) + HELD_VECTOR + 12, 0.0f);
    reg(R_A0) = actor();
    reg(R_A1) = 11;
    reg(R_A2) = reg(R_SP) + HELD_VECTOR;
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(6, behaviour_call_by_state_phase);
    if (psp_load_u16(psp_load_u32(::GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % 135 == 0) {
      reg(R_A0) = psp_load_u32(::SOUND_MANAGER_PTR);
      reg(R_A1) = 1;
      reg(R_A2) = 4;
      reg(R_A3) = 2;
      reg(R_T0) = 4;
      KIT_CALL_NOADDR(7, eboot::random_pick_two_weighted);
      reg(R_A1) = reg(R_V0);
      reg(R_A0) = actor();
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(8, actor_joint_sound);
    }
    PLAY_STATE_ARGUMENTS();
    KIT_CALL_NOADDR(9, eboot::record_kind_mode_check);
    if (reg(R_V0) != 0 && count_down(actor())) {
      advance(actor());
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, FADE_FRAMES);
    }
  } else if (step_of(actor()) == 3) {
    fade_step();
  } else if (step_of(actor()) == 4 && handed_over()) {
    advance(actor());
    FAMILY5_REQUEST(10, actor(), 5, 2, REQUEST_MODE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5fed0 scripted_entry_sequence: a0 = actor. +862 = 5, +1206 = 2, +1204 = 5 on every frame,
// then the step's entry from the step table (steps 0 to 5, entries of this body) inside this
// 64-byte frame; every step leaves through the exit 0x09b601cc (scripted_entry_exit), whose
// second half is 0x09b601d0 (scripted_entry_return).
constexpr kit::frame_layout SCRIPTED_ENTRY_SEQUENCE_FRAME{ENTRY_FRAME, {{R_S0, FRAME_S0}, {R_RA, FRAME_RA}}};
KIT_ENTRIES(scripted_entry_sequence, inner(0x09b5ff1c), inner(0x09b5ffbc), inner(0x09b60070), inner(0x09b600a4),
            inner(0x09b60100), inner(0x09b6017c), inner(0x09b601cc), inner(0x09b601d0));
KIT_BODY(scripted_entry_sequence) {
  KIT_BEGIN(scripted_entry_sequence);
  KIT_FRAME_OPEN(SCRIPTED_ENTRY_SEQUENCE_FRAME);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_SCAN_HOLD, 5);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_GAUGE_EVENT, 2);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_AREA_POINT_BLOCK, 5);
  reg(R_S0) = reg(R_A0);
  reg(R_A2) = step_of(actor());
  if (reg(R_A2) >= ENTRY_STEP_COUNT) goto entry_exit;
  KIT_JUMP(psp_load_u32(FAMILY5_ACTIONS_5_6_ENTRY_STEPS + kit::sll(reg(R_A2), 2)));

  // 0x09b5ff1c scripted_entry_step0: placed at the start point facing the first target, full
  // size, motion 3 for at most 300 frames.
  KIT_LABEL(0x09b5ff1c);  // scripted_entry_step0
  advance(actor());
  psp_store_u32(actor() + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor() + GAME_ACTOR_COLLISION_FLAGS) & ~2u);
  psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
  psp_store_u32(actor() + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor() + GAME_ACTOR_COLLISION_FLAGS) & ~1u);
  store_point(actor() + GAME_ACTOR_POSITION, 10475.0f, 0.0f, 9026.0f);
  store_point(actor() + GAME_ACTOR_TARGET_POINT, 11780.0f, 0.0f, 7053.0f);
  KIT_CALL_NOADDR_WITH(11, yaw_between_points, actor(), actor() + GAME_ACTOR_POSITION, actor() + GAME_ACTOR_TARGET_POINT);
  psp_store_u32(actor() + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(12, actor_set_size_percent);
  KIT_CALL_NOADDR_WITH(13, actor_set_motion, actor(), 3, 0, 0);
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 300);
  goto entry_exit;

  // 0x09b5ffbc scripted_entry_step1: faces the target until within 100 of it or the counter runs
  // out; then motion 1 for 240 frames.
  KIT_LABEL(0x09b5ffbc);  // scripted_entry_step1
  KIT_CALL_NOADDR_WITH(21, yaw_between_points, actor(), actor() + GAME_ACTOR_POSITION, actor() + GAME_ACTOR_TARGET_POINT);
  psp_store_u32(actor() + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
  if (!count_down(actor())) {
    for (u32 i = 0; i < 3; ++i) {
      psp_store_float(reg(R_SP) + ENTRY_POSITION_COPY + 4 * i, psp_load_float(actor() + GAME_ACTOR_POSITION + 4 * i));
      psp_store_float(reg(R_SP) + ENTRY_TARGET_COPY + 4 * i, psp_load_float(actor() + GAME_ACTOR_TARGET_POINT + 4 * i));
    }
    psp_store_float(reg(R_SP) + ENTRY_POSITION_COPY + 4, 0.0f);
    psp_store_float(reg(R_SP) + ENTRY_TARGET_COPY + 4, 0.0f);
    if (!(vec::distance(vec::load3(reg(R_SP) + ENTRY_POSITION_COPY), vec::load3(reg(R_SP) + ENTRY_TARGET_COPY)) <= 100.0f))
      goto entry_exit;
  }
  advance(actor());
  KIT_CALL_NOADDR_WITH(22, actor_set_motion, actor(), 1, 10, 0);
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 240);
  goto entry_exit;

  // 0x09b60070 scripted_entry_step2: 240 frames of motion 1; then motion 21.
  KIT_LABEL(0x09b60070);  // scripted_entry_step2
  if (count_down(actor())) {
    advance(actor());
    KIT_CALL_NOADDR_WITH(31, actor_set_motion, actor(), 21, 0, 0);
  }
  goto entry_exit;

  // 0x09b600a4 scripted_entry_step3: turns 618 a frame while motion 21 plays; then motion 14
  // toward the second target.
  KIT_LABEL(0x09b600a4);  // scripted_entry_step3
  psp_store_u32(actor() + GAME_ACTOR_YAW, kit::add(psp_load_u32(actor() + GAME_ACTOR_YAW), 618));
  if (layer0_ended(actor())) {
    advance(actor());
    KIT_CALL_NOADDR_WITH(41, actor_set_motion, actor(), 14, 6, 0);
    store_point(actor() + GAME_ACTOR_TARGET_POINT, 9905.0f, 0.0f, 11048.0f);
  }
  goto entry_exit;

  // 0x09b60100 scripted_entry_step4: eases the yaw toward the target by a sixteenth of the raw
  // difference while motion 14 plays; then motion 15 for 90 frames, facing the target.
  KIT_LABEL(0x09b60100);  // scripted_entry_step4
  KIT_CALL_NOADDR_WITH(51, yaw_between_points, actor(), actor() + GAME_ACTOR_POSITION, actor() + GAME_ACTOR_TARGET_POINT);
  {
    const u32 w = psp_load_u32(actor() + GAME_ACTOR_YAW);
    psp_store_u32(actor() + GAME_ACTOR_YAW, kit::add(w, kit::sra(kit::sub(reg(R_V0) & 0xFFFF, w), 4)));
  }
  if (layer0_ended(actor())) {
    advance(actor());
    KIT_CALL_NOADDR_WITH(52, actor_set_motion, actor(), 15, 10, 0);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 90);
    KIT_CALL_NOADDR_WITH(53, yaw_between_points, actor(), actor() + GAME_ACTOR_POSITION, actor() + GAME_ACTOR_TARGET_POINT);
    psp_store_u32(actor() + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
  }
  goto entry_exit;

  // 0x09b6017c scripted_entry_step5: 90 frames, then the wait for progress flag 320 and back to
  // (0, 1); followed by the sequence's exit and its second half.
  KIT_LABEL(0x09b6017c);  // scripted_entry_step5
  if (count_down(actor())) {
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 0);
    reg(R_A0) = psp_load_u32(::GAME_STATE_PTR);
    reg(R_A1) = ENTRY_FLAG;
    KIT_CALL_NOADDR(61, eboot::progress_flag_test);
    if ((reg(R_V0) & 0xFF) == 1) {
      psp_store_u8(actor() + GAME_ACTOR_AREA_POINT_BLOCK, 0);
      psp_store_u16(actor() + GAME_ACTOR_SCAN_HOLD, 0);
      psp_store_u32(actor() + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor() + GAME_ACTOR_COLLISION_FLAGS) | 1u);
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(62, entity_enter_action_0_1);
    }
  }
entry_exit:
  KIT_LABEL(0x09b601cc);  // scripted_entry_exit
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b601d0);  // scripted_entry_return
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b601e0 action6_dispatch: a0 = actor. Sub-actions 0 (held down) and 1 (scripted entry).
constexpr kit::frame_layout ACTION6_DISPATCH_FRAME{FRAME, {{R_RA, FRAME_RA}}};
KIT_ENTRIES(action6_dispatch);
KIT_BODY(action6_dispatch) {
  KIT_BEGIN(action6_dispatch);
  KIT_FRAME_OPEN(ACTION6_DISPATCH_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR(1, held_down_sequence);
  } else if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR(2, scripted_entry_sequence);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
