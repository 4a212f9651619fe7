// A shot that strikes something that does not take the hit: its first two deflections only
// advance the trail stage (the first spawning the launch streak); from then on a 40 % roll on
// its seed reflects it back at its shooter as the attack of what it struck, otherwise it
// ricochets away at random, slow and falling. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/task_objects/shot/shot_object.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_angles.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

// The row of the shot records that a reflected shot is reloaded from.
constexpr u32 REFLECTED_ROW = 34;
constexpr u32 REFLECTED_FLAGS = 0x1200;
constexpr f32 REFLECTED_SPEED = 100.0f;
// Added to the shooter's y, so the reflected shot aims above the shooter's position point.
constexpr f32 AIM_LIFT = 100.0f;
constexpr f32 SHOT_GRAVITY = -1.5f;
constexpr u32 DEFLECT_EVENT = 2;
// Both slots lie below the saved registers, which start at +24 in the frame.
constexpr u32 SLOT_PITCH = 16;  // the ricochet's angles between the draws
constexpr u32 SLOT_YAW = 20;

}  // namespace

// 0x09b6ef50 shot_deflect: a0 shot. s0 the shot, s1 its shooter (the frame holds the ricochet's
// pitch and yaw at +16 and +20).
constexpr kit::frame_layout SHOT_DEFLECT_FRAME{48, {{R_S0, 24}, {R_S1, 28}, {R_RA, 44}}};
KIT_ENTRIES(shot_deflect);
// Stages 0 and 1 leave early, with only the stage and perhaps a streak changed. Any other stage
// clears the per-flight counters, rolls, rewrites the velocity and acceleration for one of the two
// outcomes, then meets again at the state change and the virtual call. The stage itself is not
// reset, so later deflections go straight to the roll.
KIT_BODY(shot_deflect) {
  KIT_BEGIN(shot_deflect);
  KIT_FRAME_OPEN(SHOT_DEFLECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_TRAIL_STAGE);
  if (kit::reg(R_V1) == 1) {
    psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_TRAIL_STAGE, 2);
    goto done;
  }
  if (kit::reg(R_V1) == 0) {
    psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_TRAIL_STAGE, 1);
    // The stage has already moved on, so a shot with no trail or in another area loses its streak
    // for good rather than spawning it at the next deflection.
    if (psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_NO_TRAIL) == 0 && task_object_in_current_area(kit::reg(R_S0))) {
      kit::reg(R_A0) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
      kit::reg(R_A1) = kit::reg(R_S0) + TASK_OBJECT_ANGLE_X;
      kit::reg(R_A2) = kit::reg(R_S0) + TASK_OBJECT_SECOND_POSITION;
      kit::reg(R_A3) = 4;
      kit::reg(R_T0) = 0;
      KIT_CALL_NOADDR(1, game_sub::spawn_class12_along_motion);
    }
    goto done;
  }
  // Cleared before the roll because both outcomes begin a new flight.
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE1, 0);
  psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_HIT_COUNT, 0);
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, 0);
  kit::reg(R_A0) = kit::reg(R_S0);
  // The roll takes the shot's stored seed, not a fresh random number: seed 5 reflects and 45
  // ricochets. The shot is passed too, as its state can rule a reflection out.
  kit::reg(R_A1) = psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_SEED);
  KIT_CALL_NOADDR(2, task_object_roll_40);
  if (kit::reg(R_V0) != 0) {
    psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_FLIGHT_PHASE, 255);
    // The old owner must be kept here, because the owner field is overwritten below and the aim
    // still needs the shooter's position.
    kit::reg(R_S1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER);
    kit::reg(R_V1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_HIT_TARGET);
    // Read as a halfword but stored as a byte, so 0x0105 becomes 5.
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_OWNER_INDEX, psp_load_u16(kit::reg(R_V1) + PLAYER_CHARACTER_PLAYER_INDEX));
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_OWNER_STATE, psp_load_u8(kit::reg(R_V1) + PLAYER_CHARACTER_CATEGORY));
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER, kit::reg(R_V1));
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = REFLECTED_FLAGS;
    KIT_CALL_NOADDR(3, task_object_set_flags192);
    kit::reg(R_A0) = kit::reg(R_S0);
    // The owner is now the struck object, so the row is loaded on its behalf and not for the
    // shooter.
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER);
    kit::reg(R_A2) = REFLECTED_ROW;
    kit::reg(R_A3) = SHOT_ROW_RECORD;
    KIT_CALL_NOADDR(4, task_object_load_record);
    // Must follow the load, since the index byte comes from the new row: an index of 4 picks the
    // word at +16 of the table.
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD, psp_load_u32(SHOT_WORD_TABLE + 4 * psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX)));
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_WORD_56, 0);
    task_object_copy_words(kit::reg(R_S0) + SHOT_TASK_OBJECT_START_POSITION, kit::reg(R_S0) + TASK_OBJECT_POSITION, 4);
    {
      u32 yaw = 0, pitch = 0;
      // The differences run from the shot to the shooter. With the shot at the origin and the
      // shooter at (0, -100, -300), the lift makes y 0 and the yaw comes out as 0x8000, half a
      // turn.
      task_angle::aim(psp_load_float(kit::reg(R_S1) + PLAYER_CHARACTER_POSITION_QUAD) - psp_load_float(kit::reg(R_S0) + TASK_OBJECT_POSITION),
                      psp_load_float(kit::reg(R_S1) + PLAYER_CHARACTER_Y) + AIM_LIFT -
                          psp_load_float(kit::reg(R_S0) + TASK_OBJECT_POSITION + 4),
                      psp_load_float(kit::reg(R_S1) + PLAYER_CHARACTER_Z) - psp_load_float(kit::reg(R_S0) + TASK_OBJECT_POSITION + 8),
                      yaw, pitch);
      psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_ANGLE_X, pitch);
      psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_ANGLE_Y, yaw);
      psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_OWNER_YAW, yaw);
      psp_store_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY, 0.0f);
      psp_store_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY + 4, 0.0f);
      // The speed is first laid along +z and then turned by the aim, so the three components must
      // be stored before turn_velocity. A yaw of 0x8000 turns (0, 0, 100) into about (0, 0, -100).
      psp_store_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY + 8, REFLECTED_SPEED);
      task_angle::turn_velocity(kit::reg(R_S0), pitch, yaw);
    }
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_ACCELERATION, 0.0f);
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_ACCELERATION + 4, SHOT_GRAVITY);
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_ACCELERATION + 8, 0.0f);
    // Makes both positions equal, so the path before the reflection no longer shows in their
    // difference, which the ricochet branch uses as its way back.
    task_object_copy_words(kit::reg(R_S0) + TASK_OBJECT_SECOND_POSITION, kit::reg(R_S0) + TASK_OBJECT_POSITION, 4);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = DEFLECT_EVENT;
    KIT_CALL_NOADDR(5, task_object_sound_event);
  } else {
    // 254 marks a ricochet, where a reflection stores 255.
    psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_FLIGHT_PHASE, 254);
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
    {
      u32 yaw0 = 0, pitch0 = 0;
      // Aims from the position to the second position, which gives the way back along the shot's
      // path as the base for the random spread.
      task_angle::aim(psp_load_float(kit::reg(R_S0) + TASK_OBJECT_SECOND_POSITION) - psp_load_float(kit::reg(R_S0) + TASK_OBJECT_POSITION),
                      psp_load_float(kit::reg(R_S0) + TASK_OBJECT_SECOND_POSITION + 4) -
                          psp_load_float(kit::reg(R_S0) + TASK_OBJECT_POSITION + 4),
                      psp_load_float(kit::reg(R_S0) + TASK_OBJECT_SECOND_POSITION + 8) -
                          psp_load_float(kit::reg(R_S0) + TASK_OBJECT_POSITION + 8),
                      yaw0, pitch0);
      psp_store_u32(kit::reg(R_SP) + SLOT_PITCH, pitch0);
      psp_store_u32(kit::reg(R_SP) + SLOT_YAW, yaw0);
    }
    KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    // Takes 768 to 2815 off the pitch, about 4 to 15 degrees, and wraps to 16 bits: pitch 0 with a
    // draw of 0 becomes 0xFD00.
    psp_store_u32(kit::reg(R_SP) + SLOT_PITCH,
                  kit::sub(kit::sub(psp_load_u32(kit::reg(R_SP) + SLOT_PITCH), kit::reg(R_V0) & 0x7FF), 768) & 0xFFFF);
    KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    // Shifts the yaw by -4096 to 4095, up to 22.5 degrees to either side. A draw of 4096 leaves it
    // as it was, and a draw of 0 on yaw 0 wraps to 0xF000.
    psp_store_u32(kit::reg(R_SP) + SLOT_YAW,
                  kit::add(kit::sub(kit::reg(R_V0) & 0x1FFF, 4096), psp_load_u32(kit::reg(R_SP) + SLOT_YAW)) & 0xFFFF);
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY, 0.0f);
    KIT_CALL_NOADDR_WITH(8, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY + 4, static_cast<f32>(kit::as_signed(kit::reg(R_V0) & 7)));
    KIT_CALL_NOADDR_WITH(9, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    // Gives 10 to 17 ahead, against 100 for a reflection, with 0 to 7 upwards from the draw
    // before.
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY + 8, static_cast<f32>(kit::as_signed(kit::reg(R_V0) & 7)) + 10.0f);
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_ACCELERATION, 0.0f);
    KIT_CALL_NOADDR_WITH(10, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    // The low five bits add up to 31/32 of extra pull, so the y acceleration lies between -1.5 and
    // -2.46875.
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_ACCELERATION + 4,
                    SHOT_GRAVITY - static_cast<f32>(kit::as_signed(kit::reg(R_V0) & 0x1F)) * 0.03125f);
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_ACCELERATION + 8, 0.0f);
    // Turns only the velocity. The shot's stored angles keep their old values here, unlike in a
    // reflection.
    task_angle::turn_velocity(kit::reg(R_S0), psp_load_u32(kit::reg(R_SP) + SLOT_PITCH), psp_load_u32(kit::reg(R_SP) + SLOT_YAW));
  }
  kit::reg(R_A0) = SHOT_DEFLECT_STATE_DEFLECTED;
  KIT_CALL_NOADDR(11, eboot::vec3_bits_nonzero);
  // The three state words are replaced only when the deflected state is not all zero bits;
  // otherwise the shot keeps its current state.
  if (kit::reg(R_V0) != 0) task_object_copy_words(kit::reg(R_S0) + TASK_OBJECT_STATE, SHOT_DEFLECT_STATE_DEFLECTED, 3);
  kit::reg(R_A0) = kit::reg(R_S0);
  // Comes last, so the virtual method sees the finished flight and state. The early stages jump
  // past it.
  KIT_CALL_TO_NOADDR(12, psp_load_u32(psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT36));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
