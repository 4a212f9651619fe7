// The charges' frames: a fused charge lies still, smokes and ticks through its first 55 frames
// with a quickening pulse and bursts on frame 75 (kind 22 instead counts its sprite pair and
// warns on frame 62); a launched charge waits 26 frames, rises, spins with a trail along its
// flight and bursts 18 frames after the launch. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_objects/deployed_object/deployed_object.h"
#include "game/game_task/task_objects/task_object_angles.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

// Compared with >=, so a counter already past 75 bursts on its next call. The compare is signed: a
// counter of 0x8000 or above reads as negative and waits.
constexpr u32 FUSE_BURST_FRAME = 75;
// Pulse, tick and smoke run only while the counter is below 55. From 55 to 74 an ordinary charge
// just counts, silent and still, until the burst.
constexpr u32 FUSE_WINDOW = 55;
constexpr u32 PAIR_KIND = 22;
constexpr u32 PAIR_WARNING_FRAME = 62;
constexpr u32 SOUND_START = 36;
constexpr u32 SOUND_TICK = 37;
constexpr u32 SOUND_WARNING = 146;
constexpr u32 SOUND_PAIR_BURST = 147;
// The next pulse starts once the frames left fall below this share of those left when the last
// pulse ended, so the gaps shrink with the time that remains.
constexpr f32 PULSE_QUICKENING = 0.8f;
constexpr u32 SMOKE_PITCH = 0xC000;
constexpr u32 LAUNCH_FRAME = 26;
// This and LAUNCH_BURST_FRAME count from the launch, which sets the frame counter back to 0. With
// the wait, a charge starting from 0 bursts on its 26 + 18 = 44th frame.
constexpr u32 ARMING_FRAME = 7;
constexpr u32 LAUNCH_BURST_FRAME = 18;
constexpr f32 LAUNCH_SPEED = 50.0f;
constexpr f32 LAUNCH_GRAVITY = -0.2f;  // 0xBE4CCCCD
constexpr f32 LAUNCH_FORWARD = 30.0f;
constexpr u32 FORWARD_KIND = 24;
constexpr u32 SPIN = 8192;  // an eighth of a turn a frame
constexpr f32 PUFF_DROP = 20.0f;
// The sound request's stack words take +0 to +11 and s0 is saved at +32, so the four-word vector
// at +16 to +31 just fits between them.
constexpr u32 PUFF_VECTOR = 16;  // in the frame

}  // namespace

// The charge's sound ID at its position (call N); s0 the object, the stack words at +0.
#define CHARGE_SOUND(N, ID)                               \
  kit::reg(R_A0) = kit::reg(R_S0);                        \
  KIT_CALL_NOADDR(N##0, task_object_sound_tag);           \
  kit::reg(R_T0) = kit::reg(R_V0);                        \
  kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);       \
  kit::reg(R_A1) = 1;                                     \
  kit::reg(R_A2) = (ID);                                  \
  kit::reg(R_A3) = 0;                                     \
  kit::reg(R_T1) = 0;                                     \
  kit::reg(R_T2) = kit::reg(R_S0) + TASK_OBJECT_POSITION; \
  kit::reg(R_T3) = 1;                                     \
  psp_store_u32(kit::reg(R_SP), 0);                       \
  psp_store_u32(kit::reg(R_SP) + 4, 0);                   \
  psp_store_u32(kit::reg(R_SP) + 8, 0);                   \
  KIT_CALL_NOADDR(N##1, eboot::sound_effect_request_at)

// The state record RECORD into the object in s0 when it is set (call N).
#define CHARGE_STATE_IF_SET(N, RECORD)                                                                \
  do {                                                                                                \
    kit::reg(R_A0) = (RECORD);                                                                        \
    KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                                                     \
    if (kit::reg(R_V0) != 0) task_object_copy_words(kit::reg(R_S0) + TASK_OBJECT_STATE, (RECORD), 3); \
  } while (0)

// The start sound on frame 1 and the tick on every 15th, for the frame counter in s1 (calls N).
#define CHARGE_TICKS(N)                                                                   \
  if (kit::reg(R_S1) == 1) {                                                              \
    CHARGE_SOUND(N##0, SOUND_START);                                                      \
  }                                                                                       \
  if (kit::reg(R_S1) != 0 && kit::reg(R_S1) % 15 == 0) {                                  \
    CHARGE_SOUND(N##1, SOUND_TICK);                                                       \
  }

// 0x09b6bdc0 deployed_object_fuse_step: a0 object, each frame of a fused charge. s0 the object, s1
// the frame counter (the frame holds the sound request's stack words at +0).
constexpr kit::frame_layout FRAME_OF_DEPLOYED_OBJECT_FUSE_STEP{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 28}}};
// Each call counts one frame, then takes one path: the burst, the pair charge's own tick, or the
// pulse with its sound and smoke. TASK_OBJECT_STATE_BYTE3 and DEPLOYED_OBJECT_PULSE_SPAN carry the
// pulse from one call to the next, so nothing else may write them while the fuse burns.
KIT_ENTRIES(deployed_object_fuse_step);
KIT_BODY(deployed_object_fuse_step) {
  KIT_BEGIN(deployed_object_fuse_step);
  KIT_FRAME_OPEN(FRAME_OF_DEPLOYED_OBJECT_FUSE_STEP);
  kit::reg(R_S0) = kit::reg(R_A0);
  // The sum is cut to 16 bits and sign-extended to match the stored halfword: 0xFFFF steps to 0,
  // and 0x7FFF to -32768, which the signed compares below treat as early.
  kit::reg(R_S1) = kit::sext16(psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER) + 1);
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, kit::reg(R_S1));
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND);
  if (kit::as_signed(kit::reg(R_S1)) >= kit::as_signed(FUSE_BURST_FRAME)) {
    // Only the effects, the sound and the spawned object depend on the area. The state change
    // after this block happens everywhere, so a charge out of sight still ends on time.
    if (task_object_in_current_area(kit::reg(R_S0))) {
      if (kit::reg(R_V1) == PAIR_KIND) {
        // The float argument travels in f12, apart from the integer ones. It is loaded again
        // before the second call because a callee may overwrite f12.
        guest_regs.f[12] = (1.5f); KIT_CALL_NOADDR_WITH(1, game_sub::spawn_class29_at_position, kit::reg(R_S0) + TASK_OBJECT_POSITION, 13);
        guest_regs.f[12] = (1.5f); KIT_CALL_NOADDR_WITH(2, game_sub::spawn_class29_at_position, kit::reg(R_S0) + TASK_OBJECT_POSITION, 14);
        // The spawned object takes over the charge's owner, position, area and state byte 2. Its
        // type is the part that varies: 33 for the pair kind, 20 for kind 16, 0 for the rest.
        KIT_CALL_NOADDR_WITH(3, spawn_task_object_13, psp_load_u32(TASK_OBJECT_MANAGER_PTR), psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER), kit::reg(R_S0) + TASK_OBJECT_POSITION, 33, psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_AREA_ID), psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE2));
        CHARGE_SOUND(4, SOUND_PAIR_BURST);
      } else if (kit::reg(R_V1) == 16) {
        guest_regs.f[12] = (1.5f); KIT_CALL_NOADDR_WITH(5, game_sub::spawn_class0e_at_position, kit::reg(R_S0) + TASK_OBJECT_POSITION, 16);
        KIT_CALL_NOADDR_WITH(6, spawn_task_object_13, psp_load_u32(TASK_OBJECT_MANAGER_PTR), psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER), kit::reg(R_S0) + TASK_OBJECT_POSITION, 20, psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_AREA_ID), psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE2));
      } else {
        guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(7, game_sub::spawn_class0e_at_position, kit::reg(R_S0) + TASK_OBJECT_POSITION, 0);
        KIT_CALL_NOADDR_WITH(8, spawn_task_object_13, psp_load_u32(TASK_OBJECT_MANAGER_PTR), psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER), kit::reg(R_S0) + TASK_OBJECT_POSITION, 0, psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_AREA_ID), psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE2));
      }
    }
    // An all-zero record leaves the state as it was. Nothing here marks the burst as done, so it
    // is the new state that has to end the calls: another call, at 76, would burst again.
    CHARGE_STATE_IF_SET(9, STATE_FUSE_BURST);
    goto done;
  }
  // This must come before the window check, since the pair kind keeps ticking up to frame 74 and
  // its warning on frame 62 lies beyond the window.
  if (kit::reg(R_V1) == PAIR_KIND) {
    // An equality test gives one warning, 13 frames before the burst. A counter set past 62 gets
    // none.
    if (kit::reg(R_S1) == PAIR_WARNING_FRAME && task_object_in_current_area(kit::reg(R_S0))) {
      CHARGE_SOUND(10, SOUND_WARNING);
    }
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(11, deployed_object_tick_entry_pair);
    goto done;
  }
  if (kit::as_signed(kit::reg(R_S1)) >= kit::as_signed(FUSE_WINDOW)) goto done;
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE3);
  kit::reg(R_T0) = kit::sub(FUSE_WINDOW, kit::reg(R_S1));  // the frames left in the window
  // A pulse is a countdown in the state byte: 2 on the frame it starts, then 1, then 0. On
  // reaching 0 the frames left are stored as the span from which the next pulse is worked out.
  if (kit::reg(R_V1) != 0) {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE3, kit::reg(R_V1) - 1);
    if (psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE3) == 0) {
      psp_store_u16(kit::reg(R_S0) + DEPLOYED_OBJECT_PULSE_SPAN, kit::reg(R_T0));
    }
  } else if (static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(kit::reg(R_S0) + DEPLOYED_OBJECT_PULSE_SPAN)))) *
                     PULSE_QUICKENING >
                 static_cast<f32>(kit::as_signed(kit::reg(R_T0))) &&
             kit::as_signed(kit::reg(R_T0)) >= 3) {
    // Span 52, stored on frame 3, gives 41.6, so the next pulse starts with 41 frames left, on
    // frame 14. The minimum of 3 lets the last countdown finish inside the window: started on
    // frame 52, it reaches 0 on frame 54.
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE3, 2);
  }
  // The pulse above is kept up in any area, so its rhythm is right if the area becomes current
  // midway. Sound and smoke below are for the current area only.
  if (!task_object_in_current_area(kit::reg(R_S0))) goto done;
  CHARGE_TICKS(12);
  // Odd frames only, so one puff every second frame from 1 to 53, 27 in all.
  if ((kit::reg(R_S1) & 1) != 0) {
    kit::reg(R_A0) = SMOKE_PITCH;
    kit::reg(R_A1) = 0;
    kit::reg(R_A2) = 2;
    kit::reg(R_A3) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(13, game_sub::spawn_class02_at_position);
  }
// Every path leaves through here, so that the saved s0, s1 and return address are restored.
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b6c198 deployed_object_launch_step: a0 object, each frame of a launched charge. Waiting
// (phase 0) until frame 26, then the launch (kind 24 also forward along its yaw) with a puff 20
// below it; rising (1) until armed (2, its row on) on frame 7 after the launch; spinning with its
// trail while armed, and the burst on frame 18. s0 the object, s1 the frame counter; the puff's
// vector at +16 (the frame holds the sound request's stack words at +0).
constexpr kit::frame_layout FRAME_OF_DEPLOYED_OBJECT_LAUNCH_STEP{48, {{R_S0, 32}, {R_S1, 36}, {R_RA, 44}}};
// TASK_OBJECT_STATE_BYTE3 is the phase here, not the pulse countdown of the fuse step. Phases 1
// and 2 share the spin, trail and burst code. Any other value, such as the 254 and 255 that
// deployed_object_deflect stores, only counts and integrates.
KIT_ENTRIES(deployed_object_launch_step);
KIT_BODY(deployed_object_launch_step) {
  KIT_BEGIN(deployed_object_launch_step);
  KIT_FRAME_OPEN(FRAME_OF_DEPLOYED_OBJECT_LAUNCH_STEP);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::sext16(psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER) + 1);
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, kit::reg(R_S1));
  kit::reg(R_A0) = kit::reg(R_S0);
  // Motion is integrated before the phase is handled, so the speed set on the launch frame first
  // takes effect on the next call. The phase is read after this call because v1 need not survive
  // it.
  KIT_CALL_NOADDR(1, task_object_integrate);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE3);
  if (kit::reg(R_V1) == 0) {
    if (kit::as_signed(kit::reg(R_S1)) < kit::as_signed(LAUNCH_FRAME)) goto done;
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE3, 1);
    // Only the stored counter restarts; s1 still holds the old count, which is why this path
    // leaves without reaching the spin or burst checks. The next call sees frame 1.
    psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, 0);
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY + 4, LAUNCH_SPEED);
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_ACCELERATION + 4, LAUNCH_GRAVITY);
    if (psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND) == FORWARD_KIND) {
      // Forward is +z before the turn. The rotation about y below then swings x and z to the yaw:
      // with a yaw of 0x4000, a quarter turn, z = 30 becomes x = 30 and z close to 0.
      psp_store_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY + 8, LAUNCH_FORWARD);
      const f32 theta = task_angle::signed_word_radians(psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_ANGLE_Y));
      const f32 s = vec::vsin(theta), c = vec::vcos(theta);
      // Both components are read before either is stored, since each result needs the old x and
      // the old z.
      const f32 x = psp_load_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY);
      const f32 z = psp_load_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY + 8);
      psp_store_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY, x * c + z * s);
      psp_store_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY + 8, z * c - x * s);
    }
    if (task_object_in_current_area(kit::reg(R_S0))) {
      // The puff gets a copy in the frame, so lowering it by 20 does not move the charge itself.
      task_object_copy_words(kit::reg(R_SP) + PUFF_VECTOR, kit::reg(R_S0) + TASK_OBJECT_POSITION, 3);
      psp_store_float(kit::reg(R_SP) + PUFF_VECTOR + 4, psp_load_float(kit::reg(R_SP) + PUFF_VECTOR + 4) - PUFF_DROP);
      // Only three words were copied, so the fourth would otherwise hold whatever the stack had
      // there.
      psp_store_u32(kit::reg(R_SP) + PUFF_VECTOR + 12, 0);
      kit::reg(R_A0) = kit::reg(R_SP) + PUFF_VECTOR;
      kit::reg(R_A1) = 7;
      guest_regs.f[12] = 0.5f;
      KIT_CALL_NOADDR(2, game_sub::spawn_class0d_at_position);
    }
    goto done;
  }
  if (kit::reg(R_V1) == 1) {
    // An unarmed charge still spins and trails; only the phase change and the row wait for frame
    // 7. On that frame the code falls through, so arming costs no spin step.
    if (kit::as_signed(kit::reg(R_S1)) < kit::as_signed(ARMING_FRAME)) goto spin;
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE3, 2);
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 1);
  } else if (kit::reg(R_V1) != 2) {
    goto done;
  }
spin:
  // Both angles grow as plain words with no 16-bit mask: 17 steps add 139264, more than two full
  // turns of 65536. The flight path is unaffected, as the yaw was applied to the velocity at the
  // launch.
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_ANGLE_X, kit::add(psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_ANGLE_X), SPIN));
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_ANGLE_Y, kit::add(psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_ANGLE_Y), SPIN));
  if (task_object_in_current_area(kit::reg(R_S0))) {
    CHARGE_TICKS(3);
    if ((kit::reg(R_S1) & 1) != 0) {
      {
        // The trail's direction comes from the velocity because the angle fields are spinning and
        // no longer show where the charge is heading.
        const f32 vx = psp_load_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY);
        const f32 vy = psp_load_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY + 4);
        const f32 vz = psp_load_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY + 8);
        kit::reg(R_A1) = task_angle::angle16(actor_angle::atan2(vx, vz));
        const f32 pitch = actor_angle::atan2(vy, vec::vsqrt(vz * vz + vx * vx));
        // Half a turn on the pitch alone reverses the direction, so the trail points back along
        // the flight. Rising straight up, -pi/2 becomes 0xC001, and adding 0x8000 and masking
        // gives 0x4001.
        kit::reg(R_A0) = kit::add(task_angle::angle16(-pitch), 0x8000) & 0xFFFF;
      }
      kit::reg(R_A2) = 2;
      kit::reg(R_A3) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
      guest_regs.f[12] = 1.0f;
      KIT_CALL_NOADDR(4, game_sub::spawn_class02_at_position);
    }
  }
  // The phase needs no check: a counter of 18 or more is also past the arming frame, so the object
  // has been armed by now at the latest.
  if (kit::as_signed(kit::reg(R_S1)) < kit::as_signed(LAUNCH_BURST_FRAME)) goto done;
  if (task_object_in_current_area(kit::reg(R_S0))) {
    guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(5, game_sub::spawn_class0e_at_position, kit::reg(R_S0) + TASK_OBJECT_POSITION, 16);
    // Kind 24 spawns type 38 and other kinds type 0, while the effect above is the same for both.
    KIT_CALL_NOADDR_WITH(6, spawn_task_object_13, psp_load_u32(TASK_OBJECT_MANAGER_PTR), psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER), kit::reg(R_S0) + TASK_OBJECT_POSITION, psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND) == FORWARD_KIND ? 38 : 0, psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_AREA_ID), psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE2));
  }
  CHARGE_STATE_IF_SET(7, STATE_LAUNCH_BURST);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
