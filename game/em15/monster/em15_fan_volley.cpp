// The em15 fan volley of group 3: motion 47, at layer-0 frame 10 (variant 1 only) two class-0x21
// effects, at frame 176 a fan of task objects from joint 34, at frame 254 the recovery motion
// 115, then idle. The object lives in s0 and the variant in s1; the effect slot in s2.
// Main thread only, while em15 is switched in.
#include "game/kit/prelude.h"

#include "kit_gen/em15.h"

#include "game/em15/monster/em15_action_kit.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/globals.h"

namespace game::em15 {
namespace {

using namespace action;

// The 128-byte frame: outgoing stack arguments from +0, the four vectors, then the saves.
constexpr u32 FRAME = 128, RA = 124, S2 = 120, S1 = 116, S0 = 112;
// Each vector fills 16 bytes, so the last ends at 96, below the saves at 112; the outgoing stack
// words end at 20.
constexpr u32 OFFSET_VECTOR = 32, ROTATION_VECTOR = 48, ZERO_ROTATION = 64, SCALE_VECTOR = 80;

constexpr u32 SLOT_TABLE_A = 0x194A0, SLOT_TABLE_A_SIZE = 32;
constexpr u32 SLOT_TABLE_B = 0x19A20, SLOT_TABLE_B_SIZE = 16;
constexpr u32 BURST_CODE = 8780, BURST_CODE_B = 8525;
constexpr u32 EFFECT_RECORD_A2 = 0x09D30608;
constexpr u32 SHOT_JOINT = 34, SHOT_TYPE = 6;
constexpr f32 TWO_PI = 6.28318548f;  // 0x40C90FDB

// The centre shot comes first, then pairs that lie around it in 16-bit wraparound: 63717 is 65536
// - 1819, the counterpart of 1820.
constexpr u32 NARROW_FAN[] = {0, 1820, 63717};
constexpr u32 WIDE_FAN[] = {0, 3641, 61896};
constexpr u32 FULL_FAN[] = {0, 5461, 60076, 10923, 54614};

// The call itself is left to the caller and must follow at once, since other calls may overwrite
// the argument registers.
void window_args(u32 object, f32 frame) {
  reg(R_A0) = kit::add(object, GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}

void vector(u32 at, f32 x, f32 y, f32 z) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, 0.0f);
}

void shot_args(u32 object, u32 offset) {
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  reg(R_A1) = object;
  reg(R_A2) = SHOT_JOINT;
  reg(R_A3) = SHOT_TYPE;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = offset;
}

// The shot offsets of the variant: the narrow or wide three for variant 0, five otherwise.
const u32* fan_of(u32 object, u32 variant, u32* count) {
  if (variant == 0) {
    *count = 3;
    // Bits 4 and 5 of the seed decide: 0xCF has both clear and gives the narrow fan, while 0x10,
    // 0x20 and 0x30 give the wide one.
    return (psp_load_u16(object + GAME_ACTOR_ACTION_SEED) & 0x30) == 0 ? NARROW_FAN : WIDE_FAN;
  }
  *count = 5;
  return FULL_FAN;
}

// The effect tables of the slot in s2 for a class-0x21 spawn.
void burst_tables() {
  // s2 must still hold the slot here, which is why the burst finishes before s2 is reused as the
  // shot number. Slot 2 gives table offsets +64 and +32.
  const u32 manager = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A2) = kit::add(manager, SLOT_TABLE_A + SLOT_TABLE_A_SIZE * reg(R_S2));
  reg(R_A3) = kit::add(manager, SLOT_TABLE_B + SLOT_TABLE_B_SIZE * reg(R_S2));
}

}  // namespace

// 0x09d23d98 em15_action_fan_volley
constexpr kit::frame_layout FRAME_FRAME_RA_S0_S1_S2{FRAME, {{R_RA, RA}, {R_S2, S2}, {R_S1, S1}, {R_S0, S0}}};
KIT_BODY(em15_action_fan_volley) {
  // Step 0 starts, 1 and 2 run the timed events, 3 waits for the recovery and 4 is done. One
  // branch is taken per call, so a step stored here takes effect on the next call.
  KIT_BEGIN(em15_action_fan_volley);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    begin_action(reg(R_S0), 47);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1 || step_of(reg(R_S0)) == 2) {
    // Step 1 joins step 2 without losing a frame, so a frame crossed on that call is still seen.
    set_step(reg(R_S0), 2);
    if (reg(R_S1) == 1) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, eboot::actor_id666_matches_record);
      if (reg(R_V0) == 1) {
        window_args(reg(R_S0), 10.0f);
        KIT_CALL_NOADDR(3, eboot::animation_frame_window_test);
        if (reg(R_V0) != 0) {
          reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);  // the word the first player's record is read from
          reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
          KIT_CALL_NOADDR(4, eboot::key_slot_index_get);
          // The slot is a signed byte: 0xFF becomes -1 and the burst is dropped, which keeps a
          // negative index out of the tables.
          reg(R_S2) = kit::sext8(reg(R_V0));
          if (kit::as_signed(reg(R_S2)) >= 0) {
            {
              const u32 kind = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
              // The effect grows with the monster relative to its kind's reference size: 3.0 over
              // 2.0 scales all three axes by 1.5.
              const f32 s = psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE) /
                            psp_load_float(kit::add(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_REFERENCE_SIZE,
                                                    kit::mul(kind, ACTOR_KIND_PARAMS_SIZE)));
              vector(kit::add(reg(R_SP), SCALE_VECTOR), s, s, s);
              vector(kit::add(reg(R_SP), OFFSET_VECTOR), 0.0f, 0.0f, 0.0f);
              vector(kit::add(reg(R_SP), ZERO_ROTATION), 0.0f, 0.0f, 0.0f);
              reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
              reg(R_A1) = 1;
            }
            KIT_CALL_NOADDR(5, eboot::random16);
            {
              // Turns the 16-bit value into radians: 16384 becomes 90 degrees, then a quarter,
              // then about 1.5708. The order of the float operations can affect the last bit, and
              // the test compares exactly.
              const f32 angle = static_cast<f32>(kit::as_signed(reg(R_V0))) * 360.0f / 65536.0f / 360.0f * TWO_PI;
              vector(kit::add(reg(R_SP), ROTATION_VECTOR), 0.0f, 0.0f, angle);
            }
            reg(R_A0) = BURST_CODE;
            reg(R_A1) = reg(R_S0);
            burst_tables();
            reg(R_T0) = 12;
            reg(R_T1) = 16;
            reg(R_T2) = 34;
            reg(R_T3) = kit::add(reg(R_SP), OFFSET_VECTOR);
            // These two words point into this frame, so they hold only while the frame is open.
            psp_store_u32(reg(R_SP), kit::add(reg(R_SP), ROTATION_VECTOR));
            psp_store_u32(reg(R_SP) + 4, kit::add(reg(R_SP), SCALE_VECTOR));
            psp_store_u32(reg(R_SP) + 8, EFFECT_RECORD_A1);
            psp_store_u32(reg(R_SP) + 12, EFFECT_RECORD_A2);
            psp_store_u32(reg(R_SP) + 16, EFFECT_RECORD_A3);
            KIT_CALL_NOADDR(6, game_sub::spawn_class21_m104c);
            reg(R_A0) = BURST_CODE_B;
            reg(R_A1) = reg(R_S0);
            // The first spawn may change the argument registers and its stack words, so tables,
            // rotation, scale and records are all set again.
            burst_tables();
            reg(R_T0) = 0;
            reg(R_T1) = 7;
            reg(R_T2) = 34;
            reg(R_T3) = kit::add(reg(R_SP), OFFSET_VECTOR);
            psp_store_u32(reg(R_SP), kit::add(reg(R_SP), ZERO_ROTATION));
            psp_store_u32(reg(R_SP) + 4, kit::add(reg(R_SP), SCALE_VECTOR));
            psp_store_u32(reg(R_SP) + 8, EFFECT_RECORD_B1);
            psp_store_u32(reg(R_SP) + 12, EFFECT_RECORD_B2);
            KIT_CALL_NOADDR(7, game_sub::model_effect_spawn_100c);
          }
        }
      }
    }
    window_args(reg(R_S0), 176.0f);
    KIT_CALL_NOADDR(8, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      // The shot number lives in s2 across the shots.
      for (reg(R_S2) = 0;; reg(R_S2) = reg(R_S2) + 1) {
        u32 count = 0;
        const u32* fan = fan_of(reg(R_S0), reg(R_S1), &count);
        // The fan and its count are looked up again for each shot, with the shot number in s2 as
        // index: variant 0 stops at 3, the others at 5.
        if (reg(R_S2) >= count) break;
        shot_args(reg(R_S0), fan[reg(R_S2)]);
        KIT_CALL_NOADDR(9, game_task::spawn_task_object_08);
      }
    }
    window_args(reg(R_S0), 254.0f);
    KIT_CALL_NOADDR(10, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      next_step(reg(R_S0));
      motion_args(reg(R_S0), 115);
      KIT_CALL_NOADDR(11, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S0)) == 3 && layer0_ended(reg(R_S0))) {
    // Step 4 is stored before the idle call, and no branch takes step 4, so idle is asked for
    // once.
    set_step(reg(R_S0), 4);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(12, em15_action_end_idle);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em15
