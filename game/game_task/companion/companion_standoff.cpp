// Action 16 of the companion: a stand-off with the monster whose identity it holds in +4632.
// With the monster's edge within 800 it backs away (motion 1012, turning away) for up to 60
// frames, unless a chance test makes it face the monster after all; farther away it faces the
// monster and plays motion 1038 for 98 frames. Then back to action 17. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/companion/companion_steps.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 FRAME = 160;
constexpr u32 KIND_VECTOR = 16;  // frame slot of the kind's five floats
constexpr u32 COUNT_BYTE = 40;   // frame slot of the zero count byte handed to the slot append
constexpr u32 KIND_RADIUS = 16;  // element 4 of the kind's five floats
constexpr f32 NEAR_EDGE = 800.0f;
constexpr u32 RETREAT_FRAMES = 60, FACE_FRAMES = 98;
constexpr u32 MOTION_RETREAT = 1012, MOTION_FACE = 1038;
constexpr f32 RETREAT_TURN = 1024.0f;
constexpr u32 TURN_AT_ONCE = 0xFFFF;
constexpr u32 SLOT_ID = 16, SLOT_VALUE = 8;

u32 phase_of(u32 companion) { return psp_load_u8(companion + COMPANION_CHARACTER_ACTION_PHASE); }
void set_phase(u32 companion, u32 phase) { psp_store_u8(companion + COMPANION_CHARACTER_ACTION_PHASE, phase); }

// Lowers the frame count +5628 (16-bit wrap) and answers it signed.
s32 count_down(u32 companion) {
  const u32 left = kit::sub(psp_load_u16(companion + COMPANION_CHARACTER_FRAME_COUNTER), 1);
  psp_store_u16(companion + COMPANION_CHARACTER_FRAME_COUNTER, left);
  return kit::as_signed(kit::sext16(left));
}

// The monster's edge within 800 of the companion on the ground; a NaN counts as near.
bool monster_near(u32 companion, u32 monster, f32 radius) {
  const f32 d = vec::distance({psp_load_float(companion + PLAYER_CHARACTER_POSITION_QUAD), 0.0f, psp_load_float(companion + PLAYER_CHARACTER_Z)},
                              {psp_load_float(monster + PLAYER_CHARACTER_POSITION_QUAD), 0.0f, psp_load_float(monster + PLAYER_CHARACTER_Z)});
  return !(d - radius * psp_load_float(monster + PLAYER_CHARACTER_SIZE_X) > NEAR_EDGE);
}

}  // namespace

// The monster into s0 (0 when no slot holds it): the first slot, in order, whose actor has the
// companion's identity. The slot index lives in a2 and the roster plus 4 x the index in a1;
// ROSTER and ID name the registers of the roster and the identity.
#define STANDOFF_SEARCH(LOOP, ROSTER, ID)                                                  \
  reg(ROSTER) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);                                        \
  reg(ID) = psp_load_u16(reg(R_S1) + COMPANION_CHARACTER_TARGET_ID);                       \
  reg(R_A2) = 0;                                                                           \
  reg(R_A1) = reg(ROSTER);                                                                 \
  KIT_LABEL(LOOP);                                                                         \
  do {                                                                                     \
    reg(R_S0) = psp_load_u32(reg(R_A1) + TASK_ACTOR_SLOTS_ACTORS);                         \
    if (reg(R_S0) != 0 && psp_load_u16(reg(R_S0) + GAME_ACTOR_IDENTITY) == reg(ID)) break; \
    reg(R_S0) = 0;                                                                         \
    reg(R_A2) = kit::add(reg(R_A2), 1);                                                    \
    reg(R_A1) = kit::add(reg(R_A1), 4);                                                    \
  } while (reg(R_A2) < TASK_ACTOR_SLOTS_COUNT)

// The kind's radius of the monster in s0 into the frame; a kind of 90 or more writes nothing,
// so the radius taken is 0.0.
#define STANDOFF_KIND_RADIUS(N)                                                  \
  psp_store_float(kit::reg(R_SP) + KIND_VECTOR + KIND_RADIUS, 0.0f);             \
  reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);                                \
  reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);                     \
  reg(R_A2) = 0;                                                                 \
  reg(R_A3) = kit::reg(R_SP) + KIND_VECTOR;                                      \
  KIT_CALL_NOADDR(N, kind_record_vector_read)

#define STANDOFF_NEAR \
  monster_near(reg(R_S1), reg(R_S0), psp_load_float(kit::reg(R_SP) + KIND_VECTOR + KIND_RADIUS))

// Face the monster at once and play motion 1038 for 98 frames.
#define STANDOFF_FACE(N)                                                          \
  reg(R_A0) = reg(R_S1);                                                          \
  reg(R_A1) = reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD;                         \
  reg(R_A2) = TURN_AT_ONCE;                                                       \
  reg(R_A3) = 0;                                                                  \
  KIT_CALL_NOADDR(N##1, companion_turn_toward_point);                             \
  KIT_CALL_NOADDR_WITH(N##2, companion_set_motion, reg(R_S1), MOTION_FACE, 0, 0); \
  psp_store_u16(reg(R_S1) + COMPANION_CHARACTER_FRAME_COUNTER, FACE_FRAMES);      \
  psp_store_u8(kit::reg(R_SP) + COUNT_BYTE, 0);                                   \
  reg(R_A0) = reg(R_S1);                                                          \
  reg(R_A1) = SLOT_ID;                                                            \
  reg(R_A2) = kit::reg(R_SP) + COUNT_BYTE;                                        \
  reg(R_A3) = SLOT_VALUE;                                                         \
  reg(R_T0) = 0;                                                                  \
  KIT_CALL_NOADDR(N##3, eboot::player_skill_slot_add);                            \
  set_phase(reg(R_S1), 2)

// a0 = companion; s1 holds the companion and s0 the monster across the steps.
// 0x09a7c2e8 companion_monster_standoff_update
constexpr kit::frame_layout COMPANION_MONSTER_STANDOFF_UPDATE_FRAME{FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(companion_monster_standoff_update, inner(0x09a7c334), inner(0x09a7c46c), inner(0x09a7c47c),
            inner(0x09a7c518), inner(0x09a7c684), inner(0x09a7c6ac), inner(0x09a7c6b4), inner(0x09a7c6b8));
KIT_BODY(companion_monster_standoff_update) {
  KIT_BEGIN(companion_monster_standoff_update);
  KIT_FRAME_OPEN(COMPANION_MONSTER_STANDOFF_UPDATE_FRAME);
  reg(R_S1) = reg(R_A0);
  if (phase_of(reg(R_S1)) == 1) goto retreat;
  if (phase_of(reg(R_S1)) == 2) goto facing;
  if (phase_of(reg(R_S1)) != 0) goto leave;

  // step 0: back away from a near monster, face a far one
  STANDOFF_SEARCH(0x09a7c334, R_A0, R_V1);
  if (reg(R_S0) == 0) goto leave;  // the game would read a missing monster's fields
  STANDOFF_KIND_RADIUS(1);
  if (STANDOFF_NEAR) {
    KIT_CALL_NOADDR_WITH(2, companion_set_motion, reg(R_S1), MOTION_RETREAT, 4, 0);
    psp_store_u16(reg(R_S1) + COMPANION_CHARACTER_FRAME_COUNTER, RETREAT_FRAMES);
    set_phase(reg(R_S1), 1);
  } else {
    STANDOFF_FACE(3);
  }
  goto done;

retreat:
  KIT_LABEL(0x09a7c46c);  // step 1: backing away
  STANDOFF_SEARCH(0x09a7c47c, R_V1, R_A0);
  if (count_down(reg(R_S1)) < 1) goto leave;
  if (reg(R_S0) == 0 || psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA) != psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_AREA) ||
      psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS) == 0) {
    goto leave;
  }
  STANDOFF_SEARCH(0x09a7c518, R_A0, R_V1);
  STANDOFF_KIND_RADIUS(4);
  if (STANDOFF_NEAR) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD;
    reg(R_A2) = kit::trunc_w(psp_load_float(reg(R_S1) + COMPANION_CHARACTER_MOTION_SPEED_FACTOR) * RETREAT_TURN);
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(5, companion_turn_toward_point);
    goto done;
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(6, target_engage_decide);
  if (reg(R_V0) != 1) goto leave;
  STANDOFF_FACE(7);
  goto done;

facing:
  KIT_LABEL(0x09a7c684);  // step 2: motion 1038 for its frames
  if (count_down(reg(R_S1)) >= 1) goto done;

leave:
  KIT_LABEL(0x09a7c6ac);  // any other step, and every end of the stand-off
  KIT_CALL_NOADDR_WITH(8, companion_change_action, reg(R_S1), COMPANION_ACTION_FOLLOW);

done:
  KIT_LABEL(0x09a7c6b4);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a7c6b8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
