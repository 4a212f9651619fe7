// Two DeployedObject methods that answer events outside its timeline: the deflection (a 40 %
// roll on the object's seed reflects it back at its owner as the attack of what it hit,
// otherwise it ricochets away at random), and the immediate burst of kinds 20 and 24. Game
// thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/task_objects/deployed_object/deployed_object.h"
#include "game/game_task/task_objects/task_object_angles.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

// Both values lie outside the phases 0 to 2 that deployed_object_launch_step acts on in the same
// state byte, so a deflected object can no longer arm, spin or burst there.
constexpr u32 PHASE_RICOCHET = 254;
constexpr u32 PHASE_REFLECTED = 255;
constexpr u32 REFLECTED_ROW = 12;
constexpr u32 REFLECTED_FLAGS = 0x1000;
constexpr f32 REFLECTED_SPEED = 70.0f;
constexpr f32 REFLECTED_GRAVITY = -0.4f;  // 0xBECCCCCD
// Added to the old owner's y, so the reflected object is aimed at a point 150 above that position
// rather than at the position itself.
constexpr f32 TARGET_LIFT = 150.0f;
constexpr u32 SOUND_DEFLECT = 150;
// The ricochet's frame slots: its pitch and yaw between the draws.
constexpr u32 SLOT_PITCH = 16;
// Both slots sit above the sound request's words at +0 to +11 and below the saved s0 at +32.
constexpr u32 SLOT_YAW = 20;

}  // namespace

// 0x09b6ca18 deployed_object_deflect: a0 object. s0 the object, s1 the old owner; the ricochet's
// pitch and yaw at +16 and +20 (the frame holds the sound request's stack words at +0).
constexpr kit::frame_layout FRAME_OF_DEPLOYED_OBJECT_DEFLECT{48, {{R_S0, 32}, {R_S1, 36}, {R_RA, 44}}};
// The roll picks one of two new flights, and both paths then meet at the shared state record and
// the virtual call. The ricochet keeps the owner; the reflection hands the object to the character
// it hit and sends it at the old owner.
KIT_ENTRIES(deployed_object_deflect);
KIT_BODY(deployed_object_deflect) {
  KIT_BEGIN(deployed_object_deflect);
  KIT_FRAME_OPEN(FRAME_OF_DEPLOYED_OBJECT_DEFLECT);
  kit::reg(R_S0) = kit::reg(R_A0);
  // Cleared for both outcomes, before the roll, so the new flight counts from frame 0.
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE1, 0);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE2, 0);
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, 0);
  // a0 still holds the object from entry, so only the seed has to be loaded. A result of 0 means
  // ricochet.
  kit::reg(R_A1) = psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_SEED);
  KIT_CALL_NOADDR(1, task_object_roll_40);
  if (kit::reg(R_V0) == 0) {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE3, PHASE_RICOCHET);
    // The opposite of arming, where the launch step sets this byte to 1. The reflection leaves it
    // alone.
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
    {
      u32 yaw0 = 0, pitch0 = 0;
      // The base direction runs from the object's position to its second position; the random
      // draws below then scatter it.
      task_angle::aim(psp_load_float(kit::reg(R_S0) + TASK_OBJECT_SECOND_POSITION) - psp_load_float(kit::reg(R_S0) + TASK_OBJECT_POSITION),
          psp_load_float(kit::reg(R_S0) + TASK_OBJECT_SECOND_POSITION + 4) - psp_load_float(kit::reg(R_S0) + TASK_OBJECT_POSITION + 4),
          psp_load_float(kit::reg(R_S0) + TASK_OBJECT_SECOND_POSITION + 8) - psp_load_float(kit::reg(R_S0) + TASK_OBJECT_POSITION + 8),
          yaw0, pitch0);
      // Kept in the frame because the random calls need not preserve the registers these would
      // live in.
      psp_store_u32(kit::reg(R_SP) + SLOT_PITCH, pitch0);
      psp_store_u32(kit::reg(R_SP) + SLOT_YAW, yaw0);
    }
    KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    // Takes 512 to 2559 off the pitch, about 3 to 14 degrees at 65536 to a turn, so it always
    // shifts the same way. The mask wraps it: pitch 0 with a draw of 0 gives 0xFE00.
    psp_store_u32(kit::reg(R_SP) + SLOT_PITCH,
                  kit::sub(kit::sub(psp_load_u32(kit::reg(R_SP) + SLOT_PITCH), kit::reg(R_V0) & 0x7FF), 512) & 0xFFFF);
    KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    // Shifts the yaw by -4096 to +4095, up to a sixteenth of a turn to either side.
    psp_store_u32(kit::reg(R_SP) + SLOT_YAW,
                  kit::add(kit::sub(kit::reg(R_V0) & 0x1FFF, 4096), psp_load_u32(kit::reg(R_SP) + SLOT_YAW)) & 0xFFFF);
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY, 0.0f);
    KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    // The velocity is first built unturned: 0 to 7 along y here and 7 to 10 along z below. Each
    // value takes its own draw, so reordering the calls would change which random number goes
    // where.
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY + 4, static_cast<f32>(kit::as_signed(kit::reg(R_V0) & 7)));
    KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY + 8, static_cast<f32>(kit::as_signed(kit::reg(R_V0) & 3)) + 7.0f);
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_ACCELERATION, 0.0f);
    KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    // Ranges from -1.5 down to -2.46875 in steps of 1/32; a draw of 16 gives -2.0.
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_ACCELERATION + 4,
                    -1.5f - static_cast<f32>(kit::as_signed(kit::reg(R_V0) & 0x1F)) * 0.03125f);
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_ACCELERATION + 8, 0.0f);
    // Has to come after the velocity stores, as it turns the vector already held in the object.
    task_angle::turn_velocity(kit::reg(R_S0), psp_load_u32(kit::reg(R_SP) + SLOT_PITCH), psp_load_u32(kit::reg(R_SP) + SLOT_YAW));
  } else {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE3, PHASE_REFLECTED);
    // The old owner is saved before its field is overwritten, because it becomes the target. s1 is
    // preserved across the calls below, so it is still valid when the aim is worked out.
    kit::reg(R_S1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER);
    // The hit target must point to a character on this path: its player index and category are
    // read at once, and it becomes the new owner.
    kit::reg(R_V1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_HIT_TARGET);
    // The index is a halfword in the character but a byte in the object, so only its low 8 bits
    // are kept.
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_OWNER_INDEX, psp_load_u16(kit::reg(R_V1) + PLAYER_CHARACTER_PLAYER_INDEX));
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_OWNER_STATE, psp_load_u8(kit::reg(R_V1) + PLAYER_CHARACTER_CATEGORY));
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER, kit::reg(R_V1));
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = REFLECTED_FLAGS;
    KIT_CALL_NOADDR(7, task_object_set_flags192);
    kit::reg(R_A0) = kit::reg(R_S0);
    // Read back after the change, so the record is loaded for the new owner, not the one now being
    // aimed at.
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER);
    kit::reg(R_A2) = REFLECTED_ROW;
    kit::reg(R_A3) = DEPLOYED_ROW_TABLE;
    KIT_CALL_NOADDR(8, task_object_load_record);
    // The table holds one 4-byte word per index, so index 3 reads the word at +12.
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD,
                  psp_load_u32(DEPLOYED_SHAPES + 4 * psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX)));
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_WORD_56, 0);
    {
      u32 yaw = 0, pitch = 0;
      // The vector runs from the object to the old owner, so the reflected object flies at the
      // character who had owned it.
      task_angle::aim(psp_load_float(kit::reg(R_S1) + PLAYER_CHARACTER_POSITION_QUAD) - psp_load_float(kit::reg(R_S0) + TASK_OBJECT_POSITION),
          psp_load_float(kit::reg(R_S1) + PLAYER_CHARACTER_Y) + TARGET_LIFT - psp_load_float(kit::reg(R_S0) + TASK_OBJECT_POSITION + 4),
          psp_load_float(kit::reg(R_S1) + PLAYER_CHARACTER_Z) - psp_load_float(kit::reg(R_S0) + TASK_OBJECT_POSITION + 8),
          yaw, pitch);
      psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_ANGLE_X, pitch);
      psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_ANGLE_Y, yaw);
      // The full yaw goes into the angle field, while this halfword keeps only its low 16 bits.
      psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_OWNER_YAW, yaw);
      psp_store_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY, 0.0f);
      psp_store_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY + 4, 0.0f);
      // The speed is placed wholly on z and then turned by the same pitch and yaw just stored as
      // angles, so the object faces the way it flies.
      psp_store_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY + 8, REFLECTED_SPEED);
      task_angle::turn_velocity(kit::reg(R_S0), pitch, yaw);
    }
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_ACCELERATION, 0.0f);
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_ACCELERATION + 4, REFLECTED_GRAVITY);
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_ACCELERATION + 8, 0.0f);
    // The second position, which the ricochet uses as its aim point, is moved to where the
    // reflection happened. All four words are copied, not just x, y and z.
    task_object_copy_words(kit::reg(R_S0) + TASK_OBJECT_SECOND_POSITION, kit::reg(R_S0) + TASK_OBJECT_POSITION, 4);
    // Only the sound depends on the area; the reflection itself is complete by now. The ricochet
    // path makes no sound here.
    if (task_object_in_current_area(kit::reg(R_S0))) {
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(9, task_object_sound_tag);
      // The tag is moved to t0 at once, and a0 can then be reused for the sound manager.
      kit::reg(R_T0) = kit::reg(R_V0);
      kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      kit::reg(R_A1) = 1;
      kit::reg(R_A2) = SOUND_DEFLECT;
      kit::reg(R_A3) = 0;
      kit::reg(R_T1) = 0;
      kit::reg(R_T2) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
      kit::reg(R_T3) = 3;
      psp_store_u32(kit::reg(R_SP), 0);
      psp_store_u32(kit::reg(R_SP) + 4, 0);
      psp_store_u32(kit::reg(R_SP) + 8, 0);
      KIT_CALL_NOADDR(10, eboot::sound_effect_request_at);
    }
  }
  // One record serves both outcomes, so the state alone does not tell them apart; the phase byte,
  // 254 or 255, does. An all-zero record leaves the state unchanged.
  kit::reg(R_A0) = DEPLOYED_DEFLECT_STATE_DEFLECTED;
  KIT_CALL_NOADDR(11, eboot::vec3_bits_nonzero);
  if (kit::reg(R_V0) != 0) task_object_copy_words(kit::reg(R_S0) + TASK_OBJECT_STATE, DEPLOYED_DEFLECT_STATE_DEFLECTED, 3);
  // a0 is loaded again because the earlier calls may have changed it. The virtual call comes last,
  // so it sees the finished phase, velocity and state.
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(12, psp_load_u32(psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT36));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b6c940 deployed_object_detonate: a0 object. Kinds 24 and 20 burst at once in the current area
// (an effect and a task object 13 of type 38 or 0); then its virtual +40. The object lives in s0.
constexpr kit::frame_layout FRAME_OF_DEPLOYED_OBJECT_DETONATE{16, {{R_S0, 0}, {R_RA, 12}}};
// Needs no timer: kinds 20 and 24 burst on the call itself, whatever the counter says. The state
// and counter are not touched here, so any further change is left to the virtual call at the end.
KIT_ENTRIES(deployed_object_detonate);
KIT_BODY(deployed_object_detonate) {
  KIT_BEGIN(deployed_object_detonate);
  KIT_FRAME_OPEN(FRAME_OF_DEPLOYED_OBJECT_DETONATE);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND);
  // Another kind, or a charge outside the current area, skips the effect and the spawned object
  // and goes straight to the virtual call.
  if ((kit::reg(R_V1) == 24 || kit::reg(R_V1) == 20) && task_object_in_current_area(kit::reg(R_S0))) {
    kit::reg(R_A0) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
    kit::reg(R_A1) = 0;
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(1, game_sub::spawn_class0e_at_position);
    kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER);
    kit::reg(R_A2) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
    // The same choice as the launch burst: 38 for kind 24 and otherwise 0, which here can only be
    // kind 20.
    kit::reg(R_A3) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND) == 24 ? 38 : 0;
    kit::reg(R_T0) = psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_AREA_ID);
    kit::reg(R_T1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE2);
    KIT_CALL_NOADDR(2, spawn_task_object_13);
  }
  // Reached for every kind and in any area, so the virtual call follows whether or not anything
  // burst.
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT40));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
