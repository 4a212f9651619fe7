// ResidentActorY's frame: set-up and start, the per-frame update with the switch between its
// ground and submerged modes and its reactions to the vitals status, the frame tail with the
// quest override and the height clamps, the action dispatch, the companions and the destructor.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_sub/collision_map/attack_records.h"
#include "game/game_task/action_dispatch/area_forms.h"
#include "game/game_task/resident_actors_1_3/resident_actor_x.h"
#include "game/game_task/resident_actors_1_3/resident_actor_y.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 DEEP_KIND = 8;                 // the kind with branches of its own
constexpr f32 DEPTH_DEEP = std::bit_cast<f32>(0x43E10000u);   // 450.0
constexpr f32 DEPTH = std::bit_cast<f32>(0x437A0000u);        // 250.0
constexpr f32 START_X = std::bit_cast<f32>(0x459C4000u);      // 5000.0
constexpr f32 START_COLUMN = std::bit_cast<f32>(0x44BB8000u); // 1500.0
constexpr f32 START_Z = std::bit_cast<f32>(0x460CA000u);      // 9000.0
constexpr f32 FLOOR_SPAN = std::bit_cast<f32>(0x447A0000u);   // 1000.0
constexpr u32 MODE_GROUND = 0;
constexpr u32 MODE_SUBMERGED = 4;
constexpr u32 CONTACT_SUBMERGE = 0x20;       // in GAME_ACTOR_COLLISION_FLAGS
constexpr u32 CONTACT_FROZEN = 0x40;
constexpr u32 MOTION_FLAG_NO_1350 = 0x20;    // in GAME_ACTOR_MOTION_FLAGS
constexpr u32 OVERRIDE_QUEST = 10116;
constexpr u32 OVERRIDE_FLAG = 324;
constexpr u32 OVERRIDE_AREA = 145;
constexpr u32 OVERRIDE_ACTION = 6;
constexpr u32 REACTION_MODE = 2;
constexpr u32 COMPANION_VALUE = 34;

u32 mode_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_GROUND); }

// The current pair is one of `pairs`.
bool pair_in(u32 actor, std::initializer_list<std::pair<u32, u32>> pairs) {
  const u32 action = psp_load_u8(actor + GAME_ACTOR_ACTION_SET), sub = psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER);
  for (const auto& p : pairs) {
    if (p.first == action && p.second == sub) return true;
  }
  return false;
}

// The area the quest override reads: +666 through the area's alias, where it has one.
u32 override_area(u32 area) {
  if (area == AREA_ID_NONE || psp_load_u16(AREA_SIDE_TABLE + 2 * area) == 0) return area;
  const u32 alias = psp_load_u16(AREA_COUNTERPART_TABLE + 2 * area);
  return alias == AREA_ID_NONE ? area : alias;
}

bool in_current_area(u32 actor) {
  return psp_load_u16(actor + GAME_ACTOR_AREA) == psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
}

// The height clamps of modes 4 and 0; ordered comparisons, so a NaN clamps nothing.
void clamp_height(u32 actor) {
  const f32 reference = psp_load_float(actor + GAME_ACTOR_REFERENCE_HEIGHT);
  if (mode_of(actor) == MODE_SUBMERGED) {
    const f32 top = reference - psp_load_float(actor + GAME_ACTOR_DEPTH);
    if (psp_load_float(actor + GAME_ACTOR_POSITION_Y) > top) psp_store_float(actor + GAME_ACTOR_POSITION_Y, top);
    if (psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT) >= reference - FLOOR_SPAN) {
      psp_store_float(actor + GAME_ACTOR_GROUND_HEIGHT, reference - FLOOR_SPAN);
    }
    if (psp_load_float(actor + GAME_ACTOR_POSITION_Y) < psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT)) {
      psp_store_float(actor + GAME_ACTOR_POSITION_Y, psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT));
    }
  } else if (mode_of(actor) == MODE_GROUND) {
    psp_store_float(actor + GAME_ACTOR_GROUND_HEIGHT, reference);
    if (psp_load_float(actor + GAME_ACTOR_POSITION_Y) < reference) psp_store_float(actor + GAME_ACTOR_POSITION_Y, reference);
  }
}

}  // namespace

// A reaction's request (actor in s0): the change-action method with (action, sub-action, 2).
#define RESY_REQUEST(n, action, sub) MONSTER_CHANGE_ACTION_NOADDR(n, kit::reg(R_S0), action, sub, REACTION_MODE)

// 0x09ae3e98 resy_destroy: a0 = object, a1 = delete flag; v0 = the object.
RESIDENT_DESTROY_BODY(resy_destroy, RESIDENT_ACTOR_Y_VTABLE)

// 0x09ae5578 resy_setup: a0 = object. The guest gives no frame layout; 16 bytes: ra at +12, s0
// (the object) at +0. Its inner entry 0x09ae56b8 runs the set-up unchanged.
KIT_ENTRIES(resy_setup, inner(0x09ae56b8));
KIT_BODY(resy_setup) {
  KIT_BEGIN(resy_setup);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, actor_set_motion_from_kind_table);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(2, actor_part_scale_enable);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(3, actor_part_scale_enable);
  psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_Y_HALF_1952, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, kind_value_scaled);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, reg(R_V0));
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0));
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) != DEEP_KIND) KIT_CALL_NOADDR_WITH(5, actor_set_flag_1755, kit::reg(R_S0));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_HOLD_MARK_B, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_MARKER, 0);
  psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_Y_ROUTE_GOAL_YAW, 0x4000);
  psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_Y_CHANNEL_MODE, 0);
  psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_Y_HALF_1952, 0);
  psp_store_u32(reg(R_S0) + RESIDENT_ACTOR_Y_WORD_1956, 0);
  psp_store_u32(reg(R_S0) + RESIDENT_ACTOR_Y_WORD_1960, 8192);
  psp_store_u32(reg(R_S0) + RESIDENT_ACTOR_Y_WORD_1984, 256);
  psp_store_u32(reg(R_S0) + RESIDENT_ACTOR_Y_WORD_1988, 512);
  psp_store_u32(reg(R_S0) + RESIDENT_ACTOR_Y_WORD_1992, 256);
  for (u32 i = 0; i < 3; ++i) psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_Y_BYTES_2004 + i, 0);
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_Y_CHANNEL_DELAY + 2 * i, 0);
    psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_Y_CHANNEL_RUN_STATE + 2 * i, 0);
    psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_Y_CHANNEL_EASE_STATE + 2 * i, 0);
    psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_Y_CHANNEL_EASED + 4 * i, 0);
    psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_Y_CHANNEL_SCRIPTED + 4 * i, 0);
  }
  psp_store_float(reg(R_S0) + GAME_ACTOR_DEPTH,
                  psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == DEEP_KIND ? DEPTH_DEEP : DEPTH);
  KIT_FRAME_RETURN();
  KIT_LABEL(0x09ae56b8);
  KIT_TAIL(resy_setup);
  KIT_END();
}

// 0x09ae56c0 resy_start: a0 = object. Outside a quest the actor starts on the ground at its
// column's position; in a quest submerged where it was created. 16 bytes: ra at +12, s0 at +0.
KIT_BODY(resy_start) {
  KIT_BEGIN(resy_start);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR(1, resy_setup);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAY_DATA) == 0) {
    const f32 column = static_cast<f32>(psp_load_u8(reg(R_S0) + GAME_ACTOR_SLOT_INDEX));
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION, START_X + START_COLUMN * column);
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, 0.0f);
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Z, START_Z);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, MODE_GROUND);
  } else {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, MODE_SUBMERGED);
  }
  MONSTER_CHANGE_ACTION_NOADDR(2, kit::reg(R_S0), 2, 0, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae57a8 resy_update: a0 = object. The guest gives no frame layout; 16 bytes: ra at +12, s0
// (the object) at +8, the vitals step's scratch slot at +0. A status below 19 jumps through
// RESY_REACTIONS to a reaction, which requests at most one action in mode 2 and goes on to the
// frame tail resy_frame_tail (0x09ae6164). The part reaction's record test takes the part index
// in a1.
constexpr kit::frame_layout RESY_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(resy_update, inner(0x09ae58dc), inner(0x09ae59d8), inner(0x09ae5ab8), inner(0x09ae5ae4),
            inner(0x09ae5b14), inner(0x09ae5b90), inner(0x09ae5d40), inner(0x09ae5d64), inner(0x09ae5ec8),
            inner(0x09ae5f84), inner(0x09ae5ff4), inner(0x09ae6018), inner(0x09ae603c), inner(0x09ae6060),
            inner(0x09ae6064), inner(0x09ae60ec), inner(0x09ae6104), inner(0x09ae611c), inner(0x09ae6138),
            inner(0x09ae6164));
KIT_BODY(resy_update) {
  KIT_BEGIN(resy_update);
  KIT_FRAME_OPEN(RESY_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, actor_status_tick, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(2, actor_update_state_flags_a, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(3, eboot::actor_id666_matches_record, kit::reg(R_S0));
  if (reg(R_V0) == 1 && (psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & CONTACT_FROZEN) == 0) {
    if (mode_of(reg(R_S0)) == MODE_SUBMERGED) {
      KIT_CALL_NOADDR_WITH(4, resy_contact_flag_20, kit::reg(R_S0));
      if (reg(R_V0) == 0) KIT_CALL_NOADDR_WITH(5, resy_enter_land_mode, kit::reg(R_S0));
    } else if (mode_of(reg(R_S0)) == MODE_GROUND) {
      KIT_CALL_NOADDR_WITH(6, resy_contact_flag_20, kit::reg(R_S0));
      if (reg(R_V0) == 1) KIT_CALL_NOADDR_WITH(7, resy_enter_submerged_mode, kit::reg(R_S0));
    }
  }
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_HOLD_MARK_B) != 1 &&
      (psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_NO_1350) == 0 &&
      psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == DEEP_KIND &&
      kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_VARIANT)) != 1) {
    KIT_CALL_NOADDR_WITH(8, actor_update_byte_1350, kit::reg(R_S0));
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP);
  KIT_CALL_NOADDR(9, actor_update_vitals);
  reg(R_V0) &= 0xFF;
  if (reg(R_V0) >= RESY_REACTION_COUNT) goto tail;
  KIT_JUMP(psp_load_u32(RESY_REACTIONS + 4 * reg(R_V0)));

  KIT_LABEL(0x09ae58dc);  // resy_react_down
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN) != 0) {
    RESY_REQUEST(10, 5, 1);
  } else if (mode_of(reg(R_S0)) == 1 || mode_of(reg(R_S0)) == 4) {
    RESY_REQUEST(11, 5, 2);
  } else if (mode_of(reg(R_S0)) == 2) {
    const bool above = psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) >=
                       psp_load_float(reg(R_S0) + GAME_ACTOR_REFERENCE_HEIGHT);
    RESY_REQUEST(12, 5, above ? 5u : 2u);
  } else {
    RESY_REQUEST(13, 5, 0);
  }
  goto tail;

  KIT_LABEL(0x09ae59d8);  // resy_react_turn
  if (mode_of(reg(R_S0)) == MODE_SUBMERGED) {
    KIT_CALL_NOADDR_WITH(14, actor_gauge3_raise_threshold, kit::reg(R_S0));
  } else if (!pair_in(reg(R_S0), {{4, 22}, {4, 23}, {4, 6}})) {
    KIT_CALL_NOADDR_WITH(15, actor_reset_step_timer_b, kit::reg(R_S0));
    RESY_REQUEST(16, 4, resx::throw_relative(reg(R_S0)) <= HALF_TURN ? 23u : 22u);
  }
  goto tail;

  KIT_LABEL(0x09ae5ab8);  // resy_react_4_21
  KIT_CALL_NOADDR_WITH(17, actor_reset_step_timer_d, kit::reg(R_S0));
  RESY_REQUEST(18, 4, 21);
  goto tail;

  KIT_LABEL(0x09ae5ae4);  // resy_react_4_18
  if (mode_of(reg(R_S0)) == MODE_SUBMERGED) RESY_REQUEST(19, 4, 18);
  goto tail;

  KIT_LABEL(0x09ae5b14);  // resy_react_4_6
  if (!pair_in(reg(R_S0), {{4, 6}, {4, 17}, {4, 18}})) RESY_REQUEST(20, 4, 6);
  goto tail;

  KIT_LABEL(0x09ae5b90);  // resy_react_flinch_by_mode
  if (mode_of(reg(R_S0)) == 1 || mode_of(reg(R_S0)) == MODE_GROUND) {
    if (!pair_in(reg(R_S0), {{4, 11}, {4, 6}, {4, 7}})) {
      KIT_CALL_NOADDR_WITH(21, actor_reset_step_timer_a, kit::reg(R_S0));
      RESY_REQUEST(22, 4, mode_of(reg(R_S0)) == 1 ? 7u : 11u);
    }
  } else if (mode_of(reg(R_S0)) == MODE_SUBMERGED && !pair_in(reg(R_S0), {{4, 6}, {4, 17}, {4, 18}})) {
    KIT_CALL_NOADDR_WITH(23, actor_reset_step_timer_a, kit::reg(R_S0));
    RESY_REQUEST(24, 4, 17);
  }
  goto tail;

  KIT_LABEL(0x09ae5d40);  // resy_react_6_2
  RESY_REQUEST(25, 6, 2);
  goto tail;

  KIT_LABEL(0x09ae5d64);  // resy_react_rest_by_mode
  if (mode_of(reg(R_S0)) == MODE_SUBMERGED) {
    if (!pair_in(reg(R_S0), {{4, 6}, {4, 17}, {4, 18}})) RESY_REQUEST(26, 4, 17);
  } else if (mode_of(reg(R_S0)) == 1) {
    if (!pair_in(reg(R_S0), {{0, 14}, {0, 6}})) {
      KIT_CALL_NOADDR_WITH(27, actor_reset_step_timer_c, kit::reg(R_S0));
      RESY_REQUEST(28, 0, 14);
    }
  } else if (mode_of(reg(R_S0)) == MODE_GROUND && !pair_in(reg(R_S0), {{0, 5}, {0, 6}})) {
    KIT_CALL_NOADDR_WITH(29, actor_reset_step_timer_c, kit::reg(R_S0));
    RESY_REQUEST(30, 0, 5);
  }
  goto tail;

  KIT_LABEL(0x09ae5ec8);  // resy_react_advance: by the sub-action alone
  reg(R_V1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V1) == 41 || reg(R_V1) == 18 || reg(R_V1) == 14 || reg(R_V1) == 5) {
    RESY_REQUEST(31, 0, psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) + 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  }
  goto tail;

  KIT_LABEL(0x09ae5f84);  // resy_react_part
  if (mode_of(reg(R_S0)) == 4) goto part_mode4;
  if (mode_of(reg(R_S0)) == 2) goto part_mode2;
  if (mode_of(reg(R_S0)) == 1) goto part_mode1;
  if (mode_of(reg(R_S0)) != 0 && mode_of(reg(R_S0)) != 3) goto tail;
  reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_RECORDED_PART);
  if (reg(R_A1) >= RESY_PART_COUNT) goto part_record;
  KIT_JUMP(psp_load_u32(RESY_PARTS + 4 * reg(R_A1)));

  KIT_LABEL(0x09ae5ff4);  // resy_part_case_4_0
  RESY_REQUEST(32, 4, 0);
  goto tail;
  KIT_LABEL(0x09ae6018);  // resy_part_case_4_2
  RESY_REQUEST(33, 4, 2);
  goto tail;
  KIT_LABEL(0x09ae603c);  // resy_part_case_4_3
  RESY_REQUEST(34, 4, 3);
  goto tail;
  KIT_LABEL(0x09ae6060);  // resy_part_case_record
  reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_RECORDED_PART);
part_record:
  // An index of 8 or more reads past the eight records, as the game's code does.
  KIT_LABEL(0x09ae6064);  // resy_part_record_reaction
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * reg(R_A1)) < 2) {
    RESY_REQUEST(35, 4, 1);
  } else {
    reg(R_V1) = reg(R_A1) == 3 ? 20u : 5u;
    RESY_REQUEST(36, 4, reg(R_V1));
  }
  goto tail;
part_mode1:
  KIT_LABEL(0x09ae60ec);  // resy_part_mode1
  RESY_REQUEST(37, 4, 4);
  goto tail;
part_mode2:
  KIT_LABEL(0x09ae6104);  // resy_part_mode2
  RESY_REQUEST(38, 4, 6);
  goto tail;
part_mode4:
  KIT_LABEL(0x09ae611c);  // resy_part_mode4
  RESY_REQUEST(39, 4, 17);
  goto tail;

  KIT_LABEL(0x09ae6138);  // resy_react_4_0
  if (mode_of(reg(R_S0)) != 2) {
    RESY_REQUEST(40, 4, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  }
  goto tail;

tail:
  KIT_LABEL(0x09ae6164);  // resy_frame_tail
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAY_DATA) == OVERRIDE_QUEST) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = OVERRIDE_FLAG;
    KIT_CALL_NOADDR(41, eboot::progress_flag_test);
    if (reg(R_V0) == 0 && override_area(psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)) == OVERRIDE_AREA) {
      if (in_current_area(reg(R_S0)) &&
          psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SCENE_RUNNING) == 1 &&
          psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) != OVERRIDE_ACTION) {
        MONSTER_CHANGE_ACTION_NOADDR(42, kit::reg(R_S0), OVERRIDE_ACTION,
                           psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == DEEP_KIND ? 0u : 1u, 1);
      }
      goto counted;
    }
  }
  KIT_CALL_NOADDR_WITH(43, actor_countdown_1912_tick, kit::reg(R_S0));
counted:
  KIT_CALL_NOADDR_WITH(44, actor_clear_bytes_975_1555, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(45, resy_dispatch_action, kit::reg(R_S0));
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_CHANGED) != 0) {
    KIT_CALL_NOADDR_WITH(46, resy_dispatch_action, kit::reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  if ((psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & (CONTACT_FROZEN | CONTACT_SUBMERGE)) != 0 &&
      in_current_area(reg(R_S0))) {
    clamp_height(reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae63e8 resy_dispatch_action: a0 = object. Records the pair in +1120/+1121, then the
// action below 8 selects through RESY_ACTIONS one of eight case blocks, each calling one
// sub-action dispatcher; all leave through the common return (0x09ae64a4 reloads ra, 0x09ae64a8
// releases the frame). 16 bytes: ra at +12.
constexpr kit::frame_layout RESY_DISPATCH_ACTION_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(resy_dispatch_action, inner(0x09ae642c), inner(0x09ae643c), inner(0x09ae644c), inner(0x09ae645c),
            inner(0x09ae646c), inner(0x09ae647c), inner(0x09ae648c), inner(0x09ae649c), inner(0x09ae64a4),
            inner(0x09ae64a8));
KIT_BODY(resy_dispatch_action) {
  KIT_BEGIN(resy_dispatch_action);
  KIT_FRAME_OPEN(RESY_DISPATCH_ACTION_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET);
  if (reg(R_V0) >= RESY_ACTION_COUNT) goto leave;
  KIT_JUMP(psp_load_u32(RESY_ACTIONS + 4 * reg(R_V0)));

  KIT_LABEL(0x09ae642c);
  KIT_CALL_NOADDR(1, resy_sub_dispatch_a);
  goto leave;
  KIT_LABEL(0x09ae643c);
  KIT_CALL_NOADDR(2, resy_sub_dispatch_b);
  goto leave;
  KIT_LABEL(0x09ae644c);
  KIT_CALL_NOADDR(3, resy_sub_dispatch_c);
  goto leave;
  KIT_LABEL(0x09ae645c);
  KIT_CALL_NOADDR(4, resy_sub_dispatch_d);
  goto leave;
  KIT_LABEL(0x09ae646c);
  KIT_CALL_NOADDR(5, resy_sub_dispatch_e);
  goto leave;
  KIT_LABEL(0x09ae647c);
  KIT_CALL_NOADDR(6, resy_sub_dispatch_f);
  goto leave;
  KIT_LABEL(0x09ae648c);
  KIT_CALL_NOADDR(7, resy_sub_dispatch_g);
  goto leave;
  KIT_LABEL(0x09ae649c);
  KIT_CALL(0x09ae649c, resy_sub_dispatch_h);  // returns into the common return
leave:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ae64a8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09ae64b0 resy_spawn_companions: a0 = object, a2 passed on to the class-0x01 spawn. The guest
// gives no frame layout; 16 bytes: ra at +12, s0 (the object) at +8, s1 (a2) at +4.
constexpr kit::frame_layout RESY_SPAWN_COMPANIONS_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(resy_spawn_companions) {
  KIT_BEGIN(resy_spawn_companions);
  KIT_FRAME_OPEN(RESY_SPAWN_COMPANIONS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_A1) = COMPANION_VALUE;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, game_sub::managed_object_spawn_class_a);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(2, game_sub::spawn_class01_on_entity);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
