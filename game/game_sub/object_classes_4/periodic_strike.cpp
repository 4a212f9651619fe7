// The periodic strike (area record kind 10): its initialiser, the draw of the falling part, the
// draw queueing while it strikes, the start state and the tick that runs the waits and strikes
// with their camera effect and sounds, and the destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_matrix.h"
#include "game/game_sub/object_classes_4/periodic_strike.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_sub {

namespace {

constexpr u32 STRIKE_FRAMES = 16;
constexpr u32 LATER_SOUND_AT = 13;  // the counter value of the strike's third falling frame
constexpr u32 WAIT_BASE = 60;
constexpr f32 FALL_PER_FRAME = 62.5f;
constexpr u32 SOUND_VOLUME = 128;
constexpr u32 SOUND_DISTANCE_CLASS = 9;

// The tick's 48-byte frame: the request's three stack words at +0, the sound's position at +16,
// s0 (record) +32, s1 (the local player) +36, ra +44.
constexpr u32 TICK_FRAME = 48;
constexpr u32 TICK_SOUND_AT = 16;

u32 periodic_strike_params(u32 self) { return psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT); }

// The sound's position: the local player's (s1) plus entry `index` of the offset table, or the
// player's own when the table is empty.
void strike_sound_position(u32 self, u32 player, u32 sp, u32 roll) {
  const u32 params = periodic_strike_params(self);
  const u32 entries = psp_load_u16(params + AREA_PERIODIC_STRIKE_PLACEMENT_OFFSETS);
  for (u32 i = 0; i < 3; ++i) {
    f32 at = psp_load_float(player + PLAYER_CHARACTER_POSITION_QUAD + 4 * i);
    if (entries != 0) {
      kit::div(roll, entries);
      at = at + psp_load_float(kit::add(psp_load_u32(params + AREA_PERIODIC_STRIKE_PLACEMENT_TABLE), kit::sll(guest_regs.hi, 4)) + 4 * i);
    }
    psp_store_float(sp + TICK_SOUND_AT + 4 * i, at);
  }
}

}  // namespace

// A strike sound at a random offset around the local player: a roll, the position, then the
// positioned request of sound ID. N1 and N2 number the two calls.
#define PERIODIC_STRIKE_SOUND(N1, N2, ID)                                                   \
  do {                                                                                      \
    KIT_CALL_NOADDR_WITH(N1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM); \
    strike_sound_position(kit::reg(R_S0), kit::reg(R_S1), kit::reg(R_SP), kit::reg(R_V0));  \
    kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                                       \
    kit::reg(R_A1) = AREA_PERIODIC_STRIKE_SOUND_BANK;                                       \
    kit::reg(R_A2) = (ID);                                                                  \
    kit::reg(R_A3) = 0;                                                                     \
    kit::reg(R_T0) = SOUND_VOLUME;                                                          \
    kit::reg(R_T1) = psp_load_u8(kit::reg(R_S0) + AREA_SUB_RECORD_KIND);                    \
    kit::reg(R_T2) = kit::reg(R_SP) + TICK_SOUND_AT;                                        \
    kit::reg(R_T3) = SOUND_DISTANCE_CLASS;                                                  \
    for (u32 w = 0; w < 12; w += 4) psp_store_u32(kit::reg(R_SP) + w, 0);                   \
    KIT_CALL_NOADDR(N2, eboot::sound_effect_request_at);                                    \
  } while (0)

// 0x09cbf828 area_periodic_strike_init: a0 record, a1 its creation record.
KIT_ENTRIES(area_periodic_strike_init);
KIT_BODY(area_periodic_strike_init) {
  KIT_BEGIN(area_periodic_strike_init);
  AREA_LEAF_INIT_OPEN(PERIODIC_STRIKE_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbf8b8 area_periodic_strike_draw: a0 record; alpha 0x80 and up passes (left so), the part
// unturned at its position. 80-byte frame: the matrix at +0, s0 (record) +64, ra +68.
constexpr kit::frame_layout FRAME_OF_AREA_PERIODIC_STRIKE_DRAW{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(area_periodic_strike_draw);
KIT_BODY(area_periodic_strike_draw) {
  KIT_BEGIN(area_periodic_strike_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PERIODIC_STRIKE_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  ge_emit(0xDBFF8007);
  area_leaf_matrix_at(kit::reg(R_SP), kit::reg(R_S0) + AREA_PERIODIC_STRIKE_POSITION);
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + 16;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = psp_load_u8(periodic_strike_params(kit::reg(R_S0)) + AREA_PERIODIC_STRIKE_PLACEMENT_PART);
  KIT_CALL_NOADDR(2, eboot::model_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbf958 area_periodic_strike_submit: a0 record; into layer 5 at its position while the
// running state is installed and it strikes (a position behind the camera is dropped). The
// record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_PERIODIC_STRIKE_SUBMIT{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_periodic_strike_submit);
KIT_BODY(area_periodic_strike_submit) {
  KIT_BEGIN(area_periodic_strike_submit);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PERIODIC_STRIKE_SUBMIT);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER;
  kit::reg(R_A1) = PERIODIC_STRIKE_RUNNING_STATE;
  KIT_CALL_NOADDR(1, eboot::member_pointer_differs);
  if (kit::reg(R_V0) == 0 && psp_load_u8(kit::reg(R_S0) + AREA_PERIODIC_STRIKE_PHASE) == AREA_PERIODIC_STRIKE_STRIKING) {
    kit::reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
    kit::reg(R_A1) = AREA_PERIODIC_STRIKE_LAYER;
    kit::reg(R_A2) = kit::reg(R_S0);
    kit::reg(R_A3) = kit::reg(R_S0) + AREA_PERIODIC_STRIKE_POSITION;
    kit::reg(R_T0) = 0;
    KIT_CALL_NOADDR(2, eboot::draw_list_insert);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbf9e8 area_periodic_strike_start: a0 record; the part at its start point, waiting with
// the counter at 0 (so the first tick strikes), the leaf's own slot +24, then the tick state.
// The record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_PERIODIC_STRIKE_START{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_periodic_strike_start);
KIT_BODY(area_periodic_strike_start) {
  KIT_BEGIN(area_periodic_strike_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PERIODIC_STRIKE_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(kit::reg(R_S0) + AREA_PERIODIC_STRIKE_POSITION + i,
                  psp_load_u32(periodic_strike_params(kit::reg(R_S0)) + AREA_PERIODIC_STRIKE_PLACEMENT_FROM + i));
  }
  psp_store_u8(kit::reg(R_S0) + AREA_PERIODIC_STRIKE_PHASE, AREA_PERIODIC_STRIKE_WAITING);
  psp_store_u16(kit::reg(R_S0) + AREA_PERIODIC_STRIKE_COUNTER, 0);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_VTABLE) + AREA_SUB_RECORD_VT_START));
  AREA_LEAF_STATE_SET(2, kit::reg(R_S0), PERIODIC_STRIKE_TICK_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbfa80 area_periodic_strike_tick: a0 record; nothing while the game's byte-46 check
// holds it (unless flag bit 0 of the game state is set); a wait counts down into a strike with
// its camera effect and first sound; a strike drops the part, plays the second sound on its
// third falling frame and ends in a wait of 60 to 91 frames with the height reset.
constexpr kit::frame_layout FRAME_OF_AREA_PERIODIC_STRIKE_TICK{TICK_FRAME, {{R_S0, 32}, {R_S1, 36}, {R_RA, 44}}};
KIT_ENTRIES(area_periodic_strike_tick);
KIT_BODY(area_periodic_strike_tick) {
  KIT_BEGIN(area_periodic_strike_tick);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PERIODIC_STRIKE_TICK);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  kit::reg(R_S1) = kit::reg(R_V0);
  if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 1) == 0) {
    kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    kit::reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, eboot::byte46_kind_switch);
    if (kit::reg(R_V0) == 1) goto done;
  }
  if (psp_load_u8(kit::reg(R_S0) + AREA_PERIODIC_STRIKE_PHASE) == AREA_PERIODIC_STRIKE_WAITING) {
    psp_store_u16(kit::reg(R_S0) + AREA_PERIODIC_STRIKE_COUNTER,
                  kit::sub(psp_load_u16(kit::reg(R_S0) + AREA_PERIODIC_STRIKE_COUNTER), 1));
    if (kit::slt(0, kit::sext16(psp_load_u16(kit::reg(R_S0) + AREA_PERIODIC_STRIKE_COUNTER))) != 0) goto done;
    psp_store_u8(kit::reg(R_S0) + AREA_PERIODIC_STRIKE_PHASE, AREA_PERIODIC_STRIKE_STRIKING);
    psp_store_u16(kit::reg(R_S0) + AREA_PERIODIC_STRIKE_COUNTER, STRIKE_FRAMES);
    kit::reg(R_A0) = psp_load_u32(CAMERA_PTR);
    kit::reg(R_A1) = AREA_PERIODIC_STRIKE_CAMERA_EFFECT;
    KIT_CALL_NOADDR(3, eboot::camera_shake_start);
    PERIODIC_STRIKE_SOUND(4, 5, AREA_PERIODIC_STRIKE_SOUND_START);
  } else if (psp_load_u8(kit::reg(R_S0) + AREA_PERIODIC_STRIKE_PHASE) == AREA_PERIODIC_STRIKE_STRIKING) {
    psp_store_u16(kit::reg(R_S0) + AREA_PERIODIC_STRIKE_COUNTER,
                  kit::sub(psp_load_u16(kit::reg(R_S0) + AREA_PERIODIC_STRIKE_COUNTER), 1));
    if (kit::slt(0, kit::sext16(psp_load_u16(kit::reg(R_S0) + AREA_PERIODIC_STRIKE_COUNTER))) == 0) {
      psp_store_u8(kit::reg(R_S0) + AREA_PERIODIC_STRIKE_PHASE, AREA_PERIODIC_STRIKE_WAITING);
      KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(kit::reg(R_S0) + AREA_PERIODIC_STRIKE_COUNTER, kit::add(WAIT_BASE, kit::reg(R_V0) & 31));
      psp_store_u32(kit::reg(R_S0) + AREA_PERIODIC_STRIKE_POSITION + 4,
                    psp_load_u32(periodic_strike_params(kit::reg(R_S0)) + AREA_PERIODIC_STRIKE_PLACEMENT_FROM + 4));
      goto done;
    }
    if (kit::sext16(psp_load_u16(kit::reg(R_S0) + AREA_PERIODIC_STRIKE_COUNTER)) == LATER_SOUND_AT) {
      PERIODIC_STRIKE_SOUND(7, 8, AREA_PERIODIC_STRIKE_SOUND_LATER);
    }
    psp_store_float(kit::reg(R_S0) + AREA_PERIODIC_STRIKE_POSITION + 4,
                    psp_load_float(kit::reg(R_S0) + AREA_PERIODIC_STRIKE_POSITION + 4) - FALL_PER_FRAME);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbfcb8 area_periodic_strike_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_periodic_strike_destruct) {
  KIT_ENTER(area_periodic_strike_destruct);
  area_leaf_destruct(PERIODIC_STRIKE_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
