// The em33 monster's actions of set 5: (5, 0), motion 44 and a linked world object for up to 1800
// counted updates, then a fade-out and the hand-over to (5, 1); and (5, 1), the placing at a fixed
// spot chosen by the area, then the rest. Main thread only, while the em33 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em33.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::em33 {
namespace {

using kit::reg;

// Carries two monster actions, each entered once per update with the monster in a0. The first
// moves through steps 0 to 3 by a byte in the monster's record and ends by asking for the second,
// which works only in step 0 and then asks for (0, 1). One timer field serves both the
// linked-object wait and the fade, so it is reloaded at each change of step. The helpers find the
// monster through s0, so they are valid only after s0 is loaded and before the frame return
// restores it.
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8;
constexpr u32 HOLD_VALUE = 10;  // +862 and +698 on every update of (5, 0)
constexpr u32 LINK_MOTION = 44, LINK_SELECTOR = 3;
// FADE_UPDATES must not exceed FADE_SPAN. A timer of 151 would give level 256, which the byte mask
// turns into 0, a jump to the other end of the range.
constexpr u32 LINK_UPDATES = 1800, FADE_UPDATES = 150;
constexpr f32 FADE_SPAN = 150.0f, OPAQUE = 255.0f;
constexpr u32 CLEAR_BIT_0 = 0xFFFFFFFE, CLEAR_BIT_1 = 0xFFFFFFFD;
constexpr u32 NO_ENTRY_MODE = 2;
constexpr u32 PLACEMENT_AREA = 9, REMAPPED_ID = 90;
// The coordinates are float bit patterns stored as whole words, so the exact bits reach the
// position.
constexpr u32 SPOT_A[3] = {0x463AB39A, 0x447C8000, 0x4678CF33};  // (11948.9, 1010.0, 15923.8)
constexpr u32 SPOT_B[3] = {0x467936CD, 0x447C8000, 0x45E1CE66};  // (15949.7, 1010.0, 7225.8)
constexpr u32 YAW_A = 0x8A76, YAW_B = 0xDA3D;

u32 monster() { return reg(R_S0); }
u32 step() { return psp_load_u8(monster() + GAME_ACTOR_STATE_BYTES); }
void set_step(u32 s) { psp_store_u8(monster() + GAME_ACTOR_STATE_BYTES, s); }
// The mask names the bits to keep, not those to clear: 0xFF with CLEAR_BIT_1 leaves 0xFD.
void clear_flags(u32 mask) {
  psp_store_u32(monster() + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(monster() + GAME_ACTOR_COLLISION_FLAGS) & mask);
}
u32 timer() { return psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER); }
void place(const u32 (&spot)[3], u32 yaw) {
  for (u32 i = 0; i < 3; ++i) psp_store_u32(monster() + GAME_ACTOR_POSITION + 4 * i, spot[i]);
  psp_store_u32(monster() + GAME_ACTOR_YAW, yaw);
}

}  // namespace

// 0x09d1d350 em33_linked_object_sequence: action (5, 0), a0 the monster. 16-byte frame: s0 (the
// monster) +8, ra +12.
constexpr kit::frame_layout FRAME_FRAME_RA_S0{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em33_linked_object_sequence) {
  KIT_BEGIN(em33_linked_object_sequence);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(monster() + GAME_ACTOR_SCAN_HOLD, HOLD_VALUE);
  psp_store_u16(monster() + GAME_ACTOR_COUNTDOWN_698_, HOLD_VALUE);
  reg(R_A0) = monster();
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, game_task::actor_set_status);
  // One branch runs per update, so a step set here takes effect on the next call. A step above 3
  // gets only the holds, the status call and the ground clamp.
  if (step() == 0) {
    set_step(1);
    reg(R_A0) = monster();
    reg(R_A1) = LINK_MOTION;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    clear_flags(CLEAR_BIT_1);
    psp_store_u8(monster() + GAME_ACTOR_GROUND, LINK_SELECTOR);
    KIT_CALL_NOADDR_WITH(3, eboot::record_sequence_step, psp_load_u32(PLAY_STATE_PTR), monster());
  } else if (step() == 1) {
    // Bit 0 clear means motion 44 has ended; until then this step waits.
    if ((psp_load_u16(monster() + GAME_ACTOR_LAYER_FLAGS) & 1) == 0) {
      psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, LINK_UPDATES);
      set_step(2);
      psp_store_float(monster() + GAME_ACTOR_MOTION_SPEED, 0.0f);
      KIT_CALL_NOADDR_WITH(4, game_task::actor_create_linked_object, monster());
      clear_flags(CLEAR_BIT_0);
    }
  } else if (step() == 2) {
    KIT_CALL_NOADDR_WITH(5, game_task::actor_update_linked_object, monster());
    KIT_CALL_NOADDR_WITH(6, eboot::record_kind_mode_check, psp_load_u32(PLAY_STATE_PTR), monster());
    // A zero answer freezes the timer while the object is still updated, so 1800 counts allowed
    // updates, not elapsed ones. The object gets its update before the release in the last of
    // them.
    if (reg(R_V0) != 0) {
      psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, kit::sub(timer(), 1));
      if (kit::as_signed(timer()) <= 0) {
        set_step(3);
        psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, FADE_UPDATES);
        KIT_CALL_NOADDR_WITH(7, game_task::actor_release_linked_object, monster());
      }
    }
  } else if (step() == 3) {
    // Counting stops at zero, so a monster that is not controlled can wait here and ask again on
    // each update without the timer running on below zero.
    if (kit::as_signed(timer()) > 0) psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, kit::sub(timer(), 1));
    if (kit::as_signed(timer()) <= 0) {
      if (psp_load_u8(monster() + GAME_ACTOR_CONTROLLED) != 0) {
        MONSTER_CHANGE_ACTION_NOADDR(8, monster(), 5, 1, 4);
      }
    } else {
      // A timer of 149 gives 253 and 1 gives 1. At zero the other branch runs, so the level stays
      // at the last value written.
      const f32 share = static_cast<f32>(kit::as_signed(timer())) / FADE_SPAN;
      psp_store_u8(monster() + GAME_ACTOR_FADE_LEVEL, kit::trunc_w(share * OPAQUE) & 0xFF);
    }
  }
  // Comes after the step code, so it also applies in the update that asks for the next action.
  if (psp_load_float(monster() + GAME_ACTOR_POSITION_Y) < psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT)) {
    psp_store_float(monster() + GAME_ACTOR_POSITION_Y, psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1d560 em33_area_placement: action (5, 1), a0 the monster. In step 0 only: without a
// record entry the monster's mode becomes 2; otherwise it is placed at the spot of its area and
// rests in (0, 1). 16-byte frame: s0 (the monster) +8, ra +12.
KIT_BODY(em33_area_placement) {
  KIT_BEGIN(em33_area_placement);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  if (step() != 0) goto leave;
  KIT_CALL_NOADDR_WITH(1, eboot::record_mode46_value, psp_load_u32(PLAY_STATE_PTR), monster());
  // The step stays 0 on this path, so the record is asked again if the action runs once more.
  if (reg(R_V0) == 0) {
    psp_store_u8(monster() + GAME_ACTOR_MODE, NO_ENTRY_MODE);
    goto leave;
  }
  {
    const u32 g = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
    // 0xFFFF means the area has no substitute and its own number counts. Area 3 with entry 9 is
    // treated as 9, and area 9 with entry 4 as 4.
    const u32 entry = psp_load_u16(MAP_VARIANT_TABLE + 2 * g);
    const u32 s = (entry == 0xFFFF ? g : entry) & 0xFFFF;
    if (s != PLACEMENT_AREA) {
      place(SPOT_A, YAW_A);
    } else {
      // The area id is replaced for either spot; the size variant decides only where the monster
      // stands.
      psp_store_u16(monster() + GAME_ACTOR_AREA, game_task::area_id_remap(REMAPPED_ID));
      if (kit::sext16(psp_load_u16(monster() + GAME_ACTOR_SIZE_VARIANT)) == 1) {
        place(SPOT_A, YAW_A);
      } else {
        place(SPOT_B, YAW_B);
      }
    }
  }
  MONSTER_CHANGE_ACTION_NOADDR(2, monster(), 0, 1, 0);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em33
