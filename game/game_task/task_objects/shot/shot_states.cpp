// The shot's two state handlers between launch and end: in the air (at most 120 frames, the
// ricochet and reflected phases included) and after a hit, whose response the kind record picks
// through a jump table in the game's data: fly on, stick to the target's joint, count hits,
// burst into children, stop with an effect. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game/game_task/task_objects/shot/shot_object.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/shot_kind_record.h"
#include "game_records/game_task/task_slot.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {


constexpr u32 RESPONSE_COUNT = 11;
constexpr u32 PART_FLIPBOOK = 98;
constexpr u32 SHOT_LIFETIME = 121;  // frames 1 to 120
constexpr u32 QUEUED_CLEAR = 0xFFFFFFFB;
constexpr u32 HIT_TARGET_PLAYER = 0;
constexpr u32 HIT_TARGET_ACTOR = 1;

u32 kind_byte(u32 shot, u32 field) {
  return psp_load_u8(shot_kind_record(shot) + field);
}

// The first draw entry follows the shot (a flipbook shot draws at its start position); its
// queued bit cleared. Nothing without an entry.
void sync_entry(u32 shot, u32 entry) {
  if (entry == 0) return;
  const u32 from = kind_byte(shot, SHOT_KIND_RECORD_PART) == PART_FLIPBOOK ? shot + SHOT_TASK_OBJECT_START_POSITION : shot + TASK_OBJECT_POSITION;
  task_object_copy_words(entry + TASK_SLOT_POSITION, from, 4);
  psp_store_u32(entry + TASK_SLOT_FLAGS, psp_load_u32(entry + TASK_SLOT_FLAGS) & QUEUED_CLEAR);
}

// The stuck shot's offset in the joint's frame: the midpoint of its last step less the joint's
// origin, taken back through the joint's (orthogonal) axis rows.
void stick_offset(u32 shot, u32 m) {
  f32 d[3];
  for (u32 i = 0; i < 3; ++i) {
    const f32 h = (psp_load_float(shot + TASK_OBJECT_POSITION + 4 * i) + psp_load_float(shot + TASK_OBJECT_SECOND_POSITION + 4 * i)) * 0.5f;
    d[i] = h - psp_load_float(m + 48 + 4 * i);
  }
  f32 length[3];
  for (u32 j = 0; j < 3; ++j) {
    const f32 a = psp_load_float(m + 16 * j), b = psp_load_float(m + 16 * j + 4), c = psp_load_float(m + 16 * j + 8);
    length[j] = a * a + b * b + c * c;
  }
  for (u32 i = 0; i < 3; ++i) {
    f32 p = 0.0f;
    for (u32 j = 0; j < 3; ++j) p = p + d[j] * psp_load_float(m + 16 * j + 4 * i) / length[j];
    psp_store_float(shot + TASK_OBJECT_VELOCITY + 4 * i, p);
  }
}

}  // namespace

// The state record RECORD into the shot in s0 when it is set (call N).
#define SHOT_STATE_IF_SET(N, RECORD)                                          \
  do {                                                                        \
    kit::reg(R_A0) = (RECORD);                                                \
    KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                             \
    if (kit::reg(R_V0) != 0) task_object_copy_words(kit::reg(R_S0) + TASK_OBJECT_STATE, (RECORD), 3); \
  } while (0)

// 0x09b6e480 shot_state_fly: a0 shot, each frame in the air. A stop request ends it; the ricochet
// phase spins out; otherwise one more frame (the 121st ends the flight) of the reflected fall or
// the ordinary movement, and the draw entry follows. The shot lives in s0.
constexpr kit::frame_layout SHOT_STATE_FLY_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(shot_state_fly);
KIT_BODY(shot_state_fly) {
  KIT_BEGIN(shot_state_fly);
  KIT_FRAME_OPEN(SHOT_STATE_FLY_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_STOP_REQUEST) != 0) {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
    SHOT_STATE_IF_SET(1, STATE_FLY_STOPPED);
    goto done;
  }
  if (psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_FLIGHT_PHASE) == 254) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(2, shot_spin_out_step);
    if (kit::reg(R_V0) != 0) {
      SHOT_STATE_IF_SET(3, STATE_FLY_RICOCHET_OVER);
      goto done;
    }
  } else {
    kit::reg(R_V1) = kit::sext16(psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER) + 1);
    psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, kit::reg(R_V1));
    if (kit::as_signed(kit::reg(R_V1)) >= kit::as_signed(SHOT_LIFETIME)) {
      psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION, 0);
      SHOT_STATE_IF_SET(4, STATE_FLY_LIFETIME_OVER);
      goto done;
    }
    kit::reg(R_A0) = kit::reg(R_S0);
    if (psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_FLIGHT_PHASE) == 255) {
      KIT_CALL_NOADDR(5, shot_fall_step);
    } else {
      KIT_CALL_NOADDR(6, shot_movement_update);
    }
  }
  sync_entry(kit::reg(R_S0), psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b6e730 shot_state_hit: a0 shot, after it struck something. The ricochet phase spins out
// first; the bounce state is cleared and the trail stage advances (the first hit's launch
// streak in the current area); then the kind's response through the table at 0x09c0fc78 (11 and
// above: the default). The responses and the two shared tails (one flight frame, the entry
// sync) are entries of this routine that run on its 288-byte frame and leave through its common
// exit (0x09b6ef34): s0 the shot, s1 the object hit (s0 +276, s1 +280, ra +284). The flight
// frame's entry at 0x09b6ee60 loads the frame counter into v1, the sync's at 0x09b6eee0 the
// entry into v1.
constexpr kit::frame_layout SHOT_STATE_HIT_FRAME{288, {{R_S0, 276}, {R_S1, 280}, {R_RA, 284}}};
KIT_ENTRIES(shot_state_hit, inner(0x09b6e884), inner(0x09b6e8d4), inner(0x09b6ec38), inner(0x09b6ecb8),
            inner(0x09b6ed2c), inner(0x09b6edac), inner(0x09b6edfc), inner(0x09b6ee60), inner(0x09b6ee64),
            resume(0x09b6eee0), inner(0x09b6eee4), inner(0x09b6ef34), inner(0x09b6ef38));
KIT_BODY(shot_state_hit) {
  KIT_BEGIN(shot_state_hit);
  KIT_FRAME_OPEN(SHOT_STATE_HIT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_FLIGHT_PHASE) == 254) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(1, shot_spin_out_step);
    if (kit::reg(R_V0) != 0) {
      SHOT_STATE_IF_SET(2, STATE_HIT_RICOCHET_OVER);
      goto leave;
    }
  }
  psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_BOUNCE, 0);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_TRAIL_STAGE);
  if (kit::reg(R_V1) == 0) {
    psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_TRAIL_STAGE, 1);
    if (psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_NO_TRAIL) == 0 && task_object_in_current_area(kit::reg(R_S0))) {
      kit::reg(R_A0) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
      kit::reg(R_A1) = kit::reg(R_S0) + TASK_OBJECT_ANGLE_X;
      kit::reg(R_A2) = kit::reg(R_S0) + TASK_OBJECT_SECOND_POSITION;
      kit::reg(R_A3) = 4;
      kit::reg(R_T0) = 0;
      KIT_CALL_NOADDR(3, game_sub::spawn_class12_along_motion);
    }
  } else if (kit::reg(R_V1) == 1) {
    psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_TRAIL_STAGE, 2);
  }
  kit::reg(R_V1) = kind_byte(kit::reg(R_S0), SHOT_KIND_RECORD_RESPONSE);
  if (kit::reg(R_V1) < RESPONSE_COUNT) KIT_JUMP(psp_load_u32(RESPONSE_TABLE + 4 * kit::reg(R_V1)));
  KIT_LABEL(0x09b6e884);  // shot_hit_default
  SHOT_STATE_IF_SET(4, STATE_HIT_DEFAULT);
  goto sync;
  KIT_LABEL(0x09b6e8d4);  // shot_hit_stick
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, 0);
  psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_HIT_COUNT, psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_HIT_COUNT) + 1);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_KEEP_ANGLES, psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_KEEP_ANGLES) + 1);
  kit::reg(R_S1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_HIT_TARGET);
  if (kit::reg(R_S1) == 0) {
    SHOT_STATE_IF_SET(5, STATE_STICK_NO_TARGET);
    goto leave;
  }
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_HIT_TARGET_KIND);
  if (kit::reg(R_V1) == HIT_TARGET_PLAYER) {
    kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    kit::reg(R_A1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_HIT_TARGET_INDEX);
    KIT_CALL_NOADDR(6, eboot::player_table_get);
    if (kit::reg(R_V0) == 0) {
      SHOT_STATE_IF_SET(7, STATE_STICK_NO_PLAYER);
      goto leave;
    }
  } else if (kit::reg(R_V1) == HIT_TARGET_ACTOR) {
    kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_HIT_TARGET_INDEX);
    if (kit::reg(R_V1) >= TASK_ACTOR_SLOTS_COUNT ||
        psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * kit::reg(R_V1)) == 0) {
      SHOT_STATE_IF_SET(8, STATE_STICK_NO_ACTOR);
      goto leave;
    }
  }
  if (psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_HIT_JOINT) == 0) {
    SHOT_STATE_IF_SET(9, STATE_STICK_NO_SHAPE);
    goto leave;
  }
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_OWNER_JOINT, psp_load_u16(psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_HIT_JOINT)));
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = kit::sext16(psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_OWNER_JOINT));
  KIT_CALL_NOADDR(10, eboot::actor_joint_plus208);
  stick_offset(kit::reg(R_S0), kit::reg(R_V0));
  SHOT_STATE_IF_SET(11, STATE_STUCK);
  goto sync;
  KIT_LABEL(0x09b6ec38);  // shot_hit_count_limit: countdown 2
  psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_HIT_COUNT, psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_HIT_COUNT) + 1);
  if (psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_HIT_COUNT) < kind_byte(kit::reg(R_S0), SHOT_KIND_RECORD_PARAMETER)) {
    psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_COUNTDOWN, 2);
  } else {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  }
  SHOT_STATE_IF_SET(12, STATE_COUNTED_2);
  goto fly;
  KIT_LABEL(0x09b6ecb8);  // shot_hit_burst
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = BURST_DESCRIPTORS + 4 * kind_byte(kit::reg(R_S0), SHOT_KIND_RECORD_PARAMETER);
  guest_regs.f[12] = psp_load_float(kit::reg(R_S0) + SHOT_TASK_OBJECT_INIT_VALUE);
  KIT_CALL_NOADDR(13, spawn_task_object_39);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  SHOT_STATE_IF_SET(14, STATE_BURST);
  goto sync;
  KIT_LABEL(0x09b6ed2c);  // shot_hit_count_limit: countdown 4
  psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_HIT_COUNT, psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_HIT_COUNT) + 1);
  if (psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_HIT_COUNT) < kind_byte(kit::reg(R_S0), SHOT_KIND_RECORD_PARAMETER)) {
    psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_COUNTDOWN, 4);
  } else {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  }
  SHOT_STATE_IF_SET(15, STATE_COUNTED_4);
  goto fly;
  KIT_LABEL(0x09b6edac);  // shot_hit_pass
  SHOT_STATE_IF_SET(16, STATE_PASS);
  goto fly;
  KIT_LABEL(0x09b6edfc);  // shot_hit_effect_stop
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 1;
  kit::reg(R_A2) = 1;
  KIT_CALL_NOADDR(17, game_sub::spawn_class0c_for_object);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  SHOT_STATE_IF_SET(18, STATE_EFFECT_STOP);
  goto sync;
  KIT_LABEL(0x09b6ee60);  // one flight frame, from the counter's load
fly:
  kit::reg(R_V1) = psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER);
  KIT_LABEL(0x09b6ee64);  // shot_fly_step
  kit::reg(R_V1) = kit::sext16(kit::reg(R_V1) + 1);
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, kit::reg(R_V1));
  if (kit::as_signed(kit::reg(R_V1)) >= kit::as_signed(SHOT_LIFETIME)) {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION, 0);
    SHOT_STATE_IF_SET(19, STATE_STEP_LIFETIME_OVER);
    goto leave;
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09b6eed8, shot_movement_update);  // runs on into the entry sync, from the entry's load
sync:
  kit::reg(R_V1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
  KIT_LABEL(0x09b6eee4);  // shot_sync_draw_entry
  sync_entry(kit::reg(R_S0), kit::reg(R_V1));
  KIT_LABEL(0x09b6ef34);  // the common exit
leave:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b6ef38);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
