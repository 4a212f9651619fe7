// The em58 monster's height moves (a goal reached in equal steps over a number of frames) and
// its small state services: the area-state query, the periodic class-0x06 spawn and the
// state-byte setter.
// Guest code: runs only with the CPU token, like every game body.
#include "game/kit/prelude.h"

#include "kit_gen/em58.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em58/em58_monster.h"
#include "game_records/eboot/actor_kind_params.h"

namespace game::em58 {

using kit::reg;

namespace {

// The kind records the height moves read their base height through: 464 bytes per kind, the
// word +16 naming the record whose word +4 actor_id_switch takes.
constexpr u32 MODE_FROM_BASE = 0;
constexpr u32 MODE_ABSOLUTE = 1;
constexpr u32 AREA_QUERY = 1;
constexpr u32 QUERIED_AREA_A = 125;
constexpr u32 QUERIED_AREA_B = 83;
constexpr u32 SPAWN_PERIOD = 60;
constexpr u32 SPAWN_KIND = 3;
constexpr u32 F20_SLOT = 32;

}  // namespace

// 0x09d216f8 em58_height_move_start: a0 = monster, a1 = mode (signed byte: 0 the base height plus
// f12, 1 f12 itself, else the base height), a2 = frames, f12 = height. The base height is float +4
// of the area record actor_id_switch picks, else the monster's own height. 48-byte frame: s0 =
// monster at +0, s1 = mode at +4, s2 = frames at +8, s3 at +12, ra at +16, f20 = f12 at +32.
constexpr kit::frame_layout EM58_HEIGHT_MOVE_START_FRAME{48, {{R_RA, 16}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12},
                                                              {kit::float_reg(20), F20_SLOT}}};
KIT_BODY(em58_height_move_start) {
  KIT_BEGIN(em58_height_move_start);
  KIT_FRAME_OPEN(EM58_HEIGHT_MOVE_START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext8(reg(R_A1) & 0xFF);
  reg(R_S2) = reg(R_A2);
  guest_regs.f[20] = guest_regs.f[12];
  reg(R_A1) = psp_load_u32(kit::add(
      psp_load_u32(kit::add(ACTOR_KIND_PARAMS, kit::mul(psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE),
                                                        ACTOR_KIND_PARAMS_SIZE)) + ACTOR_KIND_PARAMS_TABLE_SET),
      4));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, game_task::actor_id_switch);
  {
    const f32 base = reg(R_V0) != 0 ? psp_load_float(reg(R_V0) + 4) : psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y);
    const f32 goal = reg(R_S1) == MODE_FROM_BASE ? base + guest_regs.f[20] : reg(R_S1) == MODE_ABSOLUTE ? guest_regs.f[20] : base;
    psp_store_u16(reg(R_S0) + EM58_MONSTER_HEIGHT_MOVE_TIME, reg(R_S2) & 0xFFFF);
    psp_store_float(reg(R_S0) + EM58_MONSTER_HEIGHT_MOVE,
                    (goal - psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y)) /
                        static_cast<f32>(kit::as_signed(reg(R_S2))));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d217c8 em58_height_move_step: a0 = monster; one frame of the height move while frames are
// left.
KIT_BODY(em58_height_move_step) {
  KIT_ENTER(em58_height_move_step);
  {
    const u32 left = kit::sext16(psp_load_u16(reg(R_A0) + EM58_MONSTER_HEIGHT_MOVE_TIME));
    if (kit::as_signed(left) > 0) {
      psp_store_u16(reg(R_A0) + EM58_MONSTER_HEIGHT_MOVE_TIME, kit::sub(left, 1) & 0xFFFF);
      psp_store_float(reg(R_A0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_A0) + GAME_ACTOR_POSITION_Y) +
                                                             psp_load_float(reg(R_A0) + EM58_MONSTER_HEIGHT_MOVE));
    }
  }
  KIT_RETURN();
}

// 0x09d217f8 em58_area_state_query: a0 = monster, a1 = selector (low byte); v0 = the state byte,
// or for selector 1 whether the monster's area counts as area 125 or 83.
KIT_BODY(em58_area_state_query) {
  KIT_ENTER(em58_area_state_query);
  if ((reg(R_A1) & 0xFF) != AREA_QUERY) {
    reg(R_V0) = psp_load_u8(reg(R_A0) + EM58_MONSTER_STATE);
  } else {
    const u32 area = game_task::area_counts_as(psp_load_u16(reg(R_A0) + GAME_ACTOR_AREA));
    reg(R_V0) = area == QUERIED_AREA_A || area == QUERIED_AREA_B ? 1 : 0;
  }
  KIT_RETURN();
}

// 0x09d218d0 em58_periodic_class06: a0 = the owner; every 60th game frame a class-0x06 object at
// (0, 50, 0). 32-byte frame: ra at +12, the vector at +16; 0x09d21938 is the return path.
constexpr kit::frame_layout EM58_PERIODIC_CLASS06_FRAME{32, {{R_RA, 12}}};
KIT_ENTRIES(em58_periodic_class06, resume(0x09d21930), inner(0x09d21938));
KIT_BODY(em58_periodic_class06) {
  KIT_BEGIN(em58_periodic_class06);
  KIT_FRAME_OPEN(EM58_PERIODIC_CLASS06_FRAME);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % SPAWN_PERIOD == 0) {
    psp_store_float(kit::add(reg(R_SP), 16), 0.0f);
    psp_store_float(kit::add(reg(R_SP), 20), 50.0f);
    psp_store_float(kit::add(reg(R_SP), 24), 0.0f);
    reg(R_A1) = SPAWN_KIND;
    reg(R_A2) = 0;
    reg(R_A3) = kit::add(reg(R_SP), 16);
    guest_regs.f[12] = 1.0f;
    KIT_CALL(0x09d21928, game_sub::spawn_class06_at_position);
  }
  KIT_LABEL(0x09d21938);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21940 em58_state_byte_set: a0 = monster, a1 = value; the state byte, while the monster is
// controlled here.
KIT_BODY(em58_state_byte_set) {
  KIT_ENTER(em58_state_byte_set);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_CONTROLLED) != 0) psp_store_u8(reg(R_A0) + EM58_MONSTER_STATE, reg(R_A1) & 0xFF);
  KIT_RETURN();
}

}  // namespace game::em58
