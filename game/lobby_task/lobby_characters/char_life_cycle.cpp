// The village characters' life cycle: the reset and the per-frame update through the behaviour
// state, the first-frame set-up with its starting motions by kind (one routine whose jump-table
// targets, kind continuations and closing piece are entries of their own), the per-frame step,
// the placement from the lobby's placement table with its progress exceptions, the head turned
// towards the local player, the view test and distance fade, and the small routines they call.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include <bit>

#include "host/core/game_hooks.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/model_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_joint.h"
#include "game/lobby_task/lobby_characters/char_steps.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/lobby_placement.h"
#include "game_records/eboot/vec4.h"

namespace game::lobby_task {

using kit::reg;
namespace cs = char_steps;
namespace vf = eboot::vfpu_inline;

namespace {

constexpr f32 PI = std::bit_cast<f32>(0x40490FDBu);
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 UNIT = std::bit_cast<f32>(0x37800000u);  // 1 / 65536
constexpr f32 VIEW_DISTANCE = std::bit_cast<f32>(0x450D8FCDu);  // 2264.9875

u32 options(u32 ch) { return psp_load_u8(ch + LOBBY_CHARACTER_MODEL_FLAGS); }
void set_options(u32 ch, u32 v) { psp_store_u8(ch + LOBBY_CHARACTER_MODEL_FLAGS, v); }
f32 fl(u32 at) { return psp_load_float(at); }
u32 route_table(u32 ch) { return psp_load_u32(ch + LOBBY_CHARACTER_ROUTE_TABLE); }
// The first action number of a route table, the word +12 of its first record.
u32 first_action(u32 table) { return psp_load_u32(table + LOBBY_ROUTE_RECORD_ACTION); }
// The fade limit of the option bits: 2000.0 for 0x10 (winning), 3000.0 for 0x20.
f32 fade_limit(u32 ch) { return (options(ch) & LOBBY_CHARACTER_OPT_FADE_2000) != 0 ? 2000.0f : 3000.0f; }
bool fades(u32 ch) { return (options(ch) & (LOBBY_CHARACTER_OPT_FADE_2000 | LOBBY_CHARACTER_OPT_FADE_3000)) != 0; }
f32 distance3(u32 a, u32 b) { return vf::distance(a, b); }

// An angle from its 16-bit units in degrees in (-180, 180]: units x 360 x (1/65536) x pi / 180
// in radians, above pi one turn less, then back to degrees.
f32 relative_degrees(u32 units) {
  f32 a = static_cast<f32>(units) * 360.0f * UNIT * PI / 180.0f;
  if (a > PI) a = a - TWO_PI;
  return 180.0f * a / PI;
}

}  // namespace

// 0x09abb558 lobby_char_reset: the model state and ground mode reset and the behaviour fields
// cleared, the area-13 flags worked out afresh. 32-byte frame: s0 the character +16, ra +28.
constexpr kit::frame_layout LOBBY_CHAR_RESET_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_BODY(lobby_char_reset) {
  KIT_BEGIN(lobby_char_reset);
  KIT_FRAME_OPEN(LOBBY_CHAR_RESET_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::actor_model_state_init);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, eboot::actor_byte640_flags_update);
  {
    const u32 ch = reg(R_S0);
    psp_store_u8(ch + LOBBY_CHARACTER_NO_TALK, 0);
    psp_store_u8(ch + LOBBY_CHARACTER_TALK_MARK, 0);
    for (u32 layer = 4; layer-- > 0;) psp_store_u8(ch + LOBBY_CHARACTER_REQUEST_STATES + layer, 0);
    psp_store_u16(ch + LOBBY_CHARACTER_MOVE_FRAMES, 0);
    psp_store_u16(ch + LOBBY_CHARACTER_ROUTE_INDEX, 0);
    psp_store_u32(ch + LOBBY_CHARACTER_HEAD_ANGLE, 0);
    psp_store_u32(ch + LOBBY_CHARACTER_ROUTE_FRAMES, 0);
    psp_store_u8(ch + LOBBY_CHARACTER_NO_TURN, 0);
    psp_store_u8(ch + LOBBY_CHARACTER_BYTE_1259, 0);
    psp_store_u8(ch + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 0);
    psp_store_u16(ch + LOBBY_CHARACTER_HALF_1264, 0);
    psp_store_u16(ch + LOBBY_CHARACTER_HALF_1266, 0);
    psp_store_u16(ch + LOBBY_CHARACTER_HALF_1268, 0);
    psp_store_u16(ch + LOBBY_CHARACTER_PROP_RELEASED, 0);
    psp_store_u16(ch + LOBBY_CHARACTER_HALF_1278, 0xFFFF);
    psp_store_u16(ch + LOBBY_CHARACTER_HALF_1276, 0);
    psp_store_u16(ch + LOBBY_CHARACTER_RELEASE_VALUE, 0);
    psp_store_u16(ch + LOBBY_CHARACTER_HALF_1286, 0);
    psp_store_u8(ch + LOBBY_CHARACTER_SOUND_FLAGS, 0);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, lobby_char_area13_flag_update);
  psp_store_u32(reg(R_S0) + MODEL_OBJECT_WORLD_LIST, 7);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abb600 lobby_char_update: the behaviour state read once (0 set-up, 1 step, 2 on to 3, 3
// parked: the position reset only, 4 and above nothing), then for 0 to 2 the target point and,
// in view, the head. 32-byte frame: s0 the character +16, s1 the state +20, ra +28.
constexpr kit::frame_layout LOBBY_CHAR_UPDATE_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 28}}};
KIT_BODY(lobby_char_update) {
  KIT_BEGIN(lobby_char_update);
  KIT_FRAME_OPEN(LOBBY_CHAR_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_BEHAVIOUR_STATE);
  if (reg(R_S1) == 0) {
    KIT_CALL_NOADDR(1, lobby_char_setup);
  } else if (reg(R_S1) == 1) {
    KIT_CALL_NOADDR(2, lobby_char_step);
  } else if (reg(R_S1) == 2) {
    KIT_CALL_NOADDR(3, lobby_char_state_advance);
  } else {
    if (reg(R_S1) == 3) {
      KIT_CALL_NOADDR(4, lobby_char_reset_position);
    }
    goto leave;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, eboot::actor_vector_to_point);
  if ((options(reg(R_S0)) & LOBBY_CHARACTER_OPT_OUT_OF_VIEW) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(6, lobby_char_head_track);
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// The character's motion lookup slot for the code of LAYER, and a start of the motion data it gave
// with the layer's request (start frame, blend).
#define SETUP_START_LAYER(N, LAYER)                                                                  \
  reg(R_A0) = reg(R_S2);                                                                             \
  reg(R_A1) = psp_load_u16(reg(R_S2) + LOBBY_CHARACTER_MOTION_CODE + 2 * (LAYER));                   \
  KIT_CALL_TO_NOADDR(N##0, psp_load_u32(psp_load_u32(reg(R_S2)) + MODEL_OBJECT_VT_MOTION_LOOKUP));   \
  if (reg(R_V0) != 0) {                                                                              \
    reg(R_A0) = kit::add(reg(R_S2), LOBBY_CHARACTER_ANIMATOR);                                       \
    reg(R_A1) = reg(R_V0);                                                                           \
    reg(R_A2) = psp_load_u16(reg(R_S2) + LOBBY_CHARACTER_MOTION_START_FRAMES + 2 * (LAYER));         \
    reg(R_A3) = kit::sext16(psp_load_u16(reg(R_S2) + LOBBY_CHARACTER_MOTION_BLEND_FRAMES + 2 * (LAYER))); \
    reg(R_T0) = (LAYER);                                                                             \
    KIT_CALL_NOADDR(N##1, eboot::anim_layer_motion_start);                                           \
  }
// The layer-0 motion CODE from START, then started at once.
#define SETUP_LAYER0(N, CODE, START) \
  reg(R_A0) = reg(R_S2);             \
  reg(R_A1) = (CODE);                \
  reg(R_A2) = 0;                     \
  reg(R_A3) = (START);               \
  reg(R_T0) = 0;                     \
  KIT_CALL_NOADDR(N##0, psp_func_09ABD108); \
  SETUP_START_LAYER(N##1, 0)

// 0x09abb6b8 lobby_char_setup: state 0. Placed, its model set up, the state on to 1, the layer
// steps, the first alpha, the cyclic counter, the member bytes, then the starting motions by
// kind (the kind continuations and the layer-pair targets of SETUP_LAYER_PAIRS are entries of
// this routine) and the closing piece 0x09abc398. s1 the layer pair, s2 the character.
constexpr kit::frame_layout LOBBY_CHAR_SETUP_FRAME{
    96, {{kit::float_reg(20), 76}, {R_S0, 80}, {R_S1, 84}, {R_S2, 88}, {R_RA, 92}}};
KIT_ENTRIES(lobby_char_setup, inner(0x09abbb08), inner(0x09abbb14), inner(0x09abbb1c), inner(0x09abbb24),
            inner(0x09abbb2c), inner(0x09abbb34), inner(0x09abbb3c), inner(0x09abbb44), inner(0x09abbb4c),
            inner(0x09abbb54), inner(0x09abbb58), inner(0x09abbbdc), inner(0x09abbc74), inner(0x09abbd54),
            inner(0x09abbe1c), inner(0x09abc398), inner(0x09abc39c), inner(0x09abc3a0));
KIT_BODY(lobby_char_setup) {
  KIT_BEGIN(lobby_char_setup);
  KIT_FRAME_OPEN(LOBBY_CHAR_SETUP_FRAME);
  reg(R_S2) = reg(R_A0);
  KIT_CALL_NOADDR(1, lobby_char_place);
  reg(R_A0) = psp_load_u32(LOBBY_CHARACTER_LIST_PTR);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = psp_load_u8(reg(R_S2) + LOBBY_CHARACTER_KIND);
  KIT_CALL_NOADDR(2, lobby_char_model_setup);
  {
    const u32 ch = reg(R_S2);
    psp_store_u8(ch + LOBBY_CHARACTER_BEHAVIOUR_STATE, kit::add(psp_load_u8(ch + LOBBY_CHARACTER_BEHAVIOUR_STATE), 1));
    psp_store_u8(ch + LOBBY_CHARACTER_BYTE_1086, 0);
    for (u32 layer = 0; layer < 4; ++layer) psp_store_float(ch + LOBBY_CHARACTER_LAYER0_STEP + 64 * layer, 2.0f);
    psp_store_u32(ch + LOBBY_CHARACTER_MOTION_CLOCK, 0);
    psp_store_u8(ch + LOBBY_CHARACTER_MOTION_MODE, psp_load_u8(ch + LOBBY_CHARACTER_KIND) == 0 ? 0 : 1);
    psp_store_u8(ch + LOBBY_CHARACTER_ALPHA, 255);
  }
  if (fades(reg(R_S2))) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
    KIT_CALL_NOADDR(3, eboot::player_table_get);
    if (reg(R_V0) != 0) {
      const f32 d = distance3(reg(R_S2) + LOBBY_CHARACTER_POSITION, reg(R_V0) + LOBBY_CHARACTER_POSITION);
      psp_store_u8(reg(R_S2) + LOBBY_CHARACTER_ALPHA, d < fade_limit(reg(R_S2)) ? 255 : 0);
    }
  }
  psp_store_u8(reg(R_S2) + LOBBY_CHARACTER_STEP_COUNTDOWN, 0);
  psp_store_u32(reg(R_S2) + LOBBY_CHARACTER_ACTION_FLAGS, psp_load_u32(reg(R_S2) + LOBBY_CHARACTER_ACTION_FLAGS) | 1);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(4, eboot::random16);
  psp_store_u16(reg(R_S2) + LOBBY_CHARACTER_CYCLE_COUNTER, (reg(R_V0) & 0xFFFF) % 100);
  if (psp_load_u8(reg(R_S2) + LOBBY_CHARACTER_BEHAVIOUR_VARIANT) == 8 && psp_load_u8(reg(R_S2) + LOBBY_CHARACTER_KIND) == 3) {
    const u32 ch = reg(R_S2);
    const u32 n = psp_load_u16(ch + LOBBY_CHARACTER_RECORD);
    const u32 row = kit::add(game_state(), kit::mul(ROSTER_RECORD_SIZE, n));
    const u32 roster = row + GAME_STATE_ROSTER_RECORDS;
    const u32 saved = row + GAME_STATE_SAVED_RECORDS;
    const u32 table = route_table(ch);
    const u32 id = table != 0 ? first_action(table) : 0;
    u32 stage, colour, sw;
    if (table != 0 && id == 170) {
      stage = psp_load_u8(saved + ROSTER_RECORD_VISITOR_LEVEL);
      colour = psp_load_u8(saved + ROSTER_RECORD_TYPE);
      sw = 0;
    } else if (table != 0 && id == 171) {
      stage = psp_load_u8(roster + ROSTER_RECORD_LEVEL);
      colour = psp_load_u8(roster + ROSTER_RECORD_TYPE);
      sw = 1;
    } else if (table != 0 && id == 172) {
      stage = psp_load_u8(saved + ROSTER_RECORD_LEVEL);
      colour = psp_load_u8(saved + ROSTER_RECORD_TYPE);
      sw = 1;
    } else {
      stage = psp_load_u8(roster + ROSTER_RECORD_LEVEL);
      colour = psp_load_u8(roster + ROSTER_RECORD_TYPE);
      const s32 state = kit::as_signed(kit::sext8(psp_load_u8(roster + ROSTER_RECORD_STATE)));
      sw = state == 3 || state == 1 ? 1 : 0;
    }
    psp_store_u8(ch + LOBBY_CHARACTER_STAGE, stage);
    psp_store_u8(ch + LOBBY_CHARACTER_COLOUR_INDEX, colour);
    psp_store_u8(ch + LOBBY_CHARACTER_VARIANT_SWITCH, sw);
    psp_store_u8(ch + LOBBY_CHARACTER_MEMBER_INDEX, n);
  }
  {
    const u32 kind = psp_load_u8(reg(R_S2) + LOBBY_CHARACTER_KIND);
    if (kind == 4) {
      reg(R_V0) = 0x09b10000;
      goto kind4;
    }
    if (kind == 3) {
      reg(R_A0) = route_table(reg(R_S2));
      goto kind3;
    }
    if (kind == 2) {
      reg(R_V0) = route_table(reg(R_S2));
      goto kind2;
    }
    if (kind == 1) {
      reg(R_V0) = route_table(reg(R_S2));
      goto kind1;
    }
    if (kind >= 5) {
      reg(R_V1) = 0;
      goto finish_from;
    }
  }
  // Kind 0: the action and the layer pair of its first route record.
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(5, lobby_char_reset_byte1259);
  if (route_table(reg(R_S2)) == 0) {
    KIT_CALL_NOADDR_WITH(6, lobby_obj_set_motion, reg(R_S2), 0, 102);
    reg(R_S1) = 1;
    goto pair;
  }
  KIT_CALL_NOADDR_WITH(7, lobby_obj_set_motion, reg(R_S2), 0,
                       psp_load_u16(route_table(reg(R_S2)) + LOBBY_ROUTE_RECORD_ACTION));
  reg(R_V0) = kit::sub(first_action(route_table(reg(R_S2))), 102);
  if (reg(R_V0) < 12) KIT_JUMP(psp_load_u32(SETUP_LAYER_PAIRS + 4 * reg(R_V0)));
  reg(R_S1) = 1;
  goto pair;

  KIT_LABEL(0x09abbb08);
  reg(R_S1) = 1;
  goto pair;
  KIT_LABEL(0x09abbb14);
  reg(R_S1) = 63;
  goto pair;
  KIT_LABEL(0x09abbb1c);
  reg(R_S1) = 858;
  goto pair;
  KIT_LABEL(0x09abbb24);
  reg(R_S1) = 650;
  goto pair;
  KIT_LABEL(0x09abbb2c);
  reg(R_S1) = 659;
  goto pair;
  KIT_LABEL(0x09abbb34);
  reg(R_S1) = 660;
  goto pair;
  KIT_LABEL(0x09abbb3c);
  reg(R_S1) = 2;
  goto pair;
  KIT_LABEL(0x09abbb44);
  reg(R_S1) = 676;
  goto pair;
  KIT_LABEL(0x09abbb4c);
  reg(R_S1) = 657;
  goto pair;
  KIT_LABEL(0x09abbb54);
  reg(R_S1) = 656;
pair:
  KIT_LABEL(0x09abbb58);  // lobby_char_setup_layer_pair: s1 on layer 0, s1 + 100 on layer 1, started at once
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(8, lobby_set_layer_motion_pair);
  SETUP_START_LAYER(9, 0);
  SETUP_START_LAYER(10, 1);
  goto finish;

kind1:
  KIT_LABEL(0x09abbbdc);  // lobby_char_setup_kind1: v0 the route table
  if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR_WITH(11, lobby_obj_set_motion, reg(R_S2), 0, 106);
    reg(R_A1) = 1001;
  } else {
    KIT_CALL_NOADDR_WITH(12, lobby_obj_set_motion, reg(R_S2), 0, psp_load_u16(reg(R_V0) + LOBBY_ROUTE_RECORD_ACTION));
    reg(R_A1) = route_table(reg(R_S2)) != 0 && first_action(route_table(reg(R_S2))) == 107 ? 1031 : 1001;
  }
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = 0;
  goto layer0;

kind2:
  KIT_LABEL(0x09abbc74);  // lobby_char_setup_kind2: v0 the route table
  reg(R_S0) = 0;
  if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR_WITH(13, lobby_obj_set_motion, reg(R_S2), 0, 117);
    reg(R_S1) = 1001;
  } else {
    KIT_CALL_NOADDR_WITH(14, lobby_obj_set_motion, reg(R_S2), 0, psp_load_u16(reg(R_V0) + LOBBY_ROUTE_RECORD_ACTION));
    reg(R_S1) = 1001;
    if (route_table(reg(R_S2)) != 0) {
      const u32 a = first_action(route_table(reg(R_S2)));
      if (a == 146) reg(R_S1) = 1040;
      if (a == 124) {
        reg(R_S1) = 1049;
        reg(R_S0) = 86;
      }
      if (a == 121) reg(R_S1) = 1057;
      if (a == 120) reg(R_S1) = 1054;
      if (a == 119) reg(R_S1) = 1073;
      if (a == 118) reg(R_S1) = 1011;
    }
  }
  goto layer0;

kind3:
  KIT_LABEL(0x09abbd54);  // lobby_char_setup_kind3: a0 the route table
  if (reg(R_A0) != 0 && psp_load_u8(reg(R_S2) + LOBBY_CHARACTER_BEHAVIOUR_VARIANT) != 5) {
    KIT_CALL_NOADDR_WITH(15, lobby_obj_set_motion, reg(R_S2), 0, psp_load_u16(reg(R_A0) + LOBBY_ROUTE_RECORD_ACTION));
    reg(R_S1) = 1001;
    reg(R_S0) = 0;
    goto layer0;
  }
  KIT_CALL_NOADDR_WITH(16, lobby_obj_set_motion, reg(R_S2), 0, reg(R_A0) == 0 ? 147 : 169);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(17, lobby_char_kind3_layer_motion);
  reg(R_S1) = psp_load_u16(reg(R_S2) + LOBBY_CHARACTER_MOTION_CODE);
  reg(R_S0) = psp_load_u16(reg(R_S2) + LOBBY_CHARACTER_MOTION_START_FRAMES);
  goto layer0;

kind4:
  KIT_LABEL(0x09abbe1c);  // lobby_char_setup_kind4: v0 = 0x09b10000, the part table below it
  psp_store_u32(reg(R_S2) + LOBBY_CHARACTER_PART_COLOURS, kit::sub(reg(R_V0), 29808));
  KIT_CALL_NOADDR_WITH(18, lobby_obj_set_motion, reg(R_S2), 0,
                       route_table(reg(R_S2)) == 0 ? 131
                                                   : psp_load_u16(route_table(reg(R_S2)) + LOBBY_ROUTE_RECORD_ACTION));
  reg(R_S1) = 1001;
  reg(R_S0) = 0;
  if (route_table(reg(R_S2)) != 0) {
    const u32 a = first_action(route_table(reg(R_S2)));
    if (a == 133) {
      reg(R_S1) = 1074;
      reg(R_S0) = 88;
    } else if (a == 141) {
      const u32 ch = reg(R_S2);
      const u32 area = psp_load_u16(ch + LOBBY_CHARACTER_AREA);
      if (area == 139 || area == 66) {
        const f32 x = area == 139 ? 10270.0f : 2300.0f;
        const f32 z = area == 139 ? 11420.0f : 1200.0f;
        psp_store_float(ch + LOBBY_CHARACTER_WALK_TARGET, x);
        psp_store_float(ch + LOBBY_CHARACTER_WALK_TARGET + 4, fl(ch + LOBBY_CHARACTER_POSITION + 4));
        psp_store_float(ch + LOBBY_CHARACTER_WALK_TARGET + 8, z);
        psp_store_u16(ch + LOBBY_CHARACTER_HALF_1266, 200);
        psp_store_u16(ch + LOBBY_CHARACTER_TURN_AMOUNT, kit::sub(cs::facing_yaw(ch, x, z), cs::yaw(ch)));
        cs::set_yaw(ch, psp_load_u16(ch + LOBBY_CHARACTER_TURN_AMOUNT));
        psp_store_u16(ch + LOBBY_CHARACTER_HALF_1268, 0);
        psp_store_u32(ch + LOBBY_CHARACTER_ACTION_FLAGS, psp_load_u32(ch + LOBBY_CHARACTER_ACTION_FLAGS) | 1);
        cs::set_step(ch, 1);
        reg(R_S1) = 1003;
      }
    }
  }

layer0:
  SETUP_LAYER0(19, reg(R_S1), reg(R_S0));

finish:
  KIT_LABEL(0x09abc398);  // lobby_char_setup_finish
  reg(R_V1) = 0;
finish_from:
  KIT_LABEL(0x09abc39c);
  reg(R_V0) = kit::add(reg(R_S2), reg(R_V1));
  KIT_LABEL(0x09abc3a0);  // the part flags cleared eight at a time
  for (u32 i = 0; i < 8; ++i) psp_store_u8(reg(R_V0) + LOBBY_CHARACTER_PART_FLAGS + i, 0);
  reg(R_V1) = kit::add(reg(R_V1), 8);
  if (kit::as_signed(reg(R_V1)) < 32) goto finish_from;
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(20, lobby_char_apply_part_table);
  reg(R_A0) = cs::talk_context();
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(21, talk_char_state_refresh);
  if (psp_load_u8(reg(R_S2) + LOBBY_CHARACTER_NEW_TALK_MARK) != 0) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(22, lobby_char_attach_marker);
  }
  if ((options(reg(R_S2)) & LOBBY_CHARACTER_OPT_NO_CLASS01) == 0) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(23, lobby_char_spawn_class01);
  }
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(24, eboot::actor_layers_apply);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(25, lobby_char_head_track);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(26, lobby_char_layers_update);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(27, lobby_char_layers_update);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(28, eboot::actor_vector_to_point);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abc460 lobby_char_step: state 1. The counters, the previous position, the behaviour and
// the straight move, the layer steps (the speed factor twice at the normal rate, once at 60
// frames a second; left alone out of view), the talk mark, the view, the layers, the ground.
// 32-byte frame: s0 the character +16, ra +28.
constexpr kit::frame_layout LOBBY_CHAR_STEP_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_BODY(lobby_char_step) {
  KIT_BEGIN(lobby_char_step);
  KIT_FRAME_OPEN(LOBBY_CHAR_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + LOBBY_CHARACTER_HALF_698, 10);
  KIT_CALL_NOADDR(1, lobby_char_counters_update);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, lobby_char_hold_timer_update);
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(reg(R_S0) + LOBBY_CHARACTER_PREV_POSITION + i, psp_load_u32(reg(R_S0) + LOBBY_CHARACTER_POSITION + i));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, lobby_char_variant_update);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, lobby_char_apply_displacement);
  if ((options(reg(R_S0)) & LOBBY_CHARACTER_OPT_OUT_OF_VIEW) == 0) {
    const f32 k = fps60_enabled() ? 1.0f : 2.0f;
    for (u32 layer = 0; layer < 4; ++layer) {
      psp_store_float(reg(R_S0) + LOBBY_CHARACTER_LAYER0_STEP + 64 * layer, fl(reg(R_S0) + LOBBY_CHARACTER_ANIM_SPEED) * k);
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, lobby_char_talk_mark_update);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, lobby_char_view_update);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, lobby_char_layers_update);
  if ((options(reg(R_S0)) & LOBBY_CHARACTER_OPT_NO_GROUND) == 0) {
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = kit::add(reg(R_S0), LOBBY_CHARACTER_POSITION);
    reg(R_A3) = kit::add(reg(R_S0), LOBBY_CHARACTER_GROUND_CELL);
    reg(R_T0) = kit::add(reg(R_S0), LOBBY_CHARACTER_GROUND_HEIGHT);
    reg(R_T1) = kit::add(reg(R_S0), LOBBY_CHARACTER_GROUND_STATE);
    KIT_CALL_NOADDR(8, game_sub::collision_ground_follow);
    if (psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_GROUND_MODE) != 2) {
      psp_store_u32(reg(R_S0) + LOBBY_CHARACTER_POSITION + 4, psp_load_u32(reg(R_S0) + LOBBY_CHARACTER_GROUND_HEIGHT));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abc9e0 lobby_char_place: the placement record of the character's area and behaviour
// variant copied in; its route table's first record is the position (none: the origin).
// 32-byte frame: s0 the character +16, ra +28.
constexpr kit::frame_layout LOBBY_CHAR_PLACE_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_BODY(lobby_char_place) {
  KIT_BEGIN(lobby_char_place);
  KIT_FRAME_OPEN(LOBBY_CHAR_PLACE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u16(reg(R_S0) + LOBBY_CHARACTER_AREA);
  KIT_CALL_NOADDR(1, eboot::area_object_forward);
  reg(R_V0) = psp_load_u32(PLACEMENT_TABLES + 4 * (reg(R_V0) & 0xFFFF));
  if (reg(R_V0) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, lobby_char_reset_position);
    goto leave;
  }
  {
    const u32 ch = reg(R_S0);
    const u32 r = kit::add(reg(R_V0), kit::mul(LOBBY_PLACEMENT_SIZE, psp_load_u8(ch + LOBBY_CHARACTER_BEHAVIOUR_VARIANT)));
    psp_store_u8(ch + LOBBY_CHARACTER_LABEL_KIND, psp_load_u8(r + LOBBY_PLACEMENT_TALK_ID));
    psp_store_u8(ch + LOBBY_CHARACTER_BEHAVIOUR_VARIANT, psp_load_u8(r + LOBBY_PLACEMENT_VARIANT));
    psp_store_u8(ch + LOBBY_CHARACTER_KIND, psp_load_u8(r + LOBBY_PLACEMENT_KIND));
    psp_store_u8(ch + LOBBY_CHARACTER_MODEL_FLAGS, psp_load_u8(r + LOBBY_PLACEMENT_OPTIONS));
    psp_store_u32(ch + LOBBY_CHARACTER_ANIM_SPEED, psp_load_u32(r + LOBBY_PLACEMENT_ANIM_SPEED));
    psp_store_u32(ch + LOBBY_CHARACTER_ANGLE_496, 0);
    psp_store_u32(ch + LOBBY_CHARACTER_HEADING, psp_load_u32(r + LOBBY_PLACEMENT_FACING));
    psp_store_u32(ch + LOBBY_CHARACTER_ANGLE_504, 0);
    psp_store_u32(ch + LOBBY_CHARACTER_ANGLE_508, 0);
    for (u32 i = 0; i < 12; i += 4) psp_store_u32(ch + LOBBY_CHARACTER_SCALE + i, psp_load_u32(r + LOBBY_PLACEMENT_SCALE));
    psp_store_u32(ch + LOBBY_CHARACTER_WORD_556, 0);
    psp_store_u32(ch + LOBBY_CHARACTER_PART_COLOURS, psp_load_u32(r + LOBBY_PLACEMENT_PART_TABLE));
    psp_store_u32(ch + LOBBY_CHARACTER_ROUTE_TABLE, psp_load_u32(r + LOBBY_PLACEMENT_ROUTE_TABLE));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, lobby_char_place_special);
  {
    const u32 ch = reg(R_S0);
    const u32 table = route_table(ch);
    for (u32 i = 0; i < 12; i += 4) psp_store_u32(ch + LOBBY_CHARACTER_POSITION + i, table != 0 ? psp_load_u32(table + i) : 0);
    psp_store_u32(ch + LOBBY_CHARACTER_POSITION_W, 0);
    for (u32 i = 0; i < 16; i += 4) {
      psp_store_u32(ch + LOBBY_CHARACTER_PLACED_POSITION + i, psp_load_u32(ch + LOBBY_CHARACTER_POSITION + i));
    }
    psp_store_u16(ch + LOBBY_CHARACTER_PLACED_YAW, cs::yaw(ch));
    if ((options(ch) & LOBBY_CHARACTER_OPT_NO_GROUND) != 0) {
      psp_store_u32(ch + LOBBY_CHARACTER_GROUND_HEIGHT, psp_load_u32(ch + LOBBY_CHARACTER_POSITION + 4));
    }
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

#define PLACE_ROUTE(I, FACING)                                                        \
  psp_store_u32(reg(R_S0) + LOBBY_CHARACTER_ROUTE_TABLE, psp_load_u32(SPECIAL_ROUTES + 4 * (I))); \
  cs::set_yaw(reg(R_S0), (FACING))

// 0x09abcb48 lobby_char_place_special: the progress exceptions of talk ids 13, 22, 23, 24, 26,
// 27 and 29 (another route table and facing, an option cleared, an object attached).
// 32-byte frame: s0 the character +16, ra +28.
constexpr kit::frame_layout LOBBY_CHAR_PLACE_SPECIAL_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_BODY(lobby_char_place_special) {
  KIT_BEGIN(lobby_char_place_special);
  KIT_FRAME_OPEN(LOBBY_CHAR_PLACE_SPECIAL_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 id = psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_LABEL_KIND);
    const u32 progress = psp_load_u8(game_state() + GAME_STATE_AREA_VARIANT_FLAGS);
    if (id == 13 || id == 29) goto event_idle;
    if (id == 22) {
      if ((progress & 0x02) == 0) goto leave;
      goto id22;
    }
    if (id == 23) {
      if ((progress & 0x01) != 0) {
        PLACE_ROUTE(2, 0x638E);
      }
      goto leave;
    }
    if (id == 24) {
      if ((progress & 0x04) != 0) {
        PLACE_ROUTE(5, 0x960B);
      }
      goto id24;
    }
    if (id == 26) goto id26;
    if (id == 27) {
      if (psp_load_u8(game_state() + GAME_STATE_FLAGGED_DRAW_RECORD + FLAGGED_DRAW_RECORD_ROW_SELECTOR) >= 3) {
        PLACE_ROUTE(7, 0x638E);
      }
    }
    goto leave;
  }
id22:
  KIT_CALL_NOADDR_WITH(1, eboot::progress_flag_test, game_state(), 64);
  if ((reg(R_V0) & 0xFF) == 1) {
    PLACE_ROUTE(4, 0x8E3A);
  } else {
    psp_store_u32(reg(R_S0) + LOBBY_CHARACTER_ROUTE_TABLE, psp_load_u32(SPECIAL_ROUTES + 12));
  }
  goto leave;
id24:
  reg(R_A0) = reg(R_S0);
  guest_regs.f[12] = std::bit_cast<f32>(0x3E99999Au);  // 0.3
  KIT_CALL_NOADDR(2, game_sub::gs_entity_object_spawn);
  goto leave;
id26:
  reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
  reg(R_A1) = 95;
  KIT_CALL_NOADDR(3, game_sub::id_condition_checks);
  if ((reg(R_V0) & 0xFF) == 1) {
    PLACE_ROUTE(6, 0xD1C8);
  }
  goto leave;
event_idle:
  KIT_CALL_NOADDR_WITH(4, lobby_event_idle, psp_load_u32(NETLINK_PEER_TABLE_PTR));
  if ((reg(R_V0) & 0xFF) == 1) set_options(reg(R_S0), options(reg(R_S0)) & ~LOBBY_CHARACTER_OPT_FADE_2000);
  if (psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_LABEL_KIND) != 29) goto leave;
  KIT_CALL_NOADDR_WITH(5, eboot::progress_flag_test, game_state(), 29);
  if ((reg(R_V0) & 0xFF) == 1 && psp_load_u8(cs::talk_context() + LOBBY_CONTEXT_PROGRESS_STAGE) == 2) {
    const u32 area = psp_load_u16(reg(R_S0) + LOBBY_CHARACTER_AREA);
    if (area == 139) psp_store_u32(reg(R_S0) + LOBBY_CHARACTER_ROUTE_TABLE, psp_load_u32(SPECIAL_ROUTES + 4));
    if (area == 66) psp_store_u32(reg(R_S0) + LOBBY_CHARACTER_ROUTE_TABLE, psp_load_u32(SPECIAL_ROUTES));
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abc588 lobby_char_head_track: kinds 0 and 1 ease their head joint a fifth of the way
// towards the local player's bearing (clamped to +-20 or +-10 degrees), then every kind's pose
// is recomputed; nothing while held. 32-byte frame: s0 the character +16, ra +28.
constexpr kit::frame_layout LOBBY_CHAR_HEAD_TRACK_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_BODY(lobby_char_head_track) {
  KIT_BEGIN(lobby_char_head_track);
  KIT_FRAME_OPEN(LOBBY_CHAR_HEAD_TRACK_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_HOLD_TIMER) != 0) goto leave;
  KIT_CALL_NOADDR(1, eboot::actor_bounds_update);
  if (psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_KIND) < 2) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
    KIT_CALL_NOADDR(2, eboot::player_table_get);
    const u32 ch = reg(R_S0);
    const bool kind0 = psp_load_u8(ch + LOBBY_CHARACTER_KIND) == 0;
    const u32 matrix = psp_load_u32(ch + LOBBY_CHARACTER_JOINTS) + MODEL_JOINT_SIZE * (kind0 ? 19 : 12) + MODEL_JOINT_SLOT0;
    const f32 range = kind0 ? 20.0f : 10.0f;
    const u32 target = cs::facing_of(fl(reg(R_V0) + LOBBY_CHARACTER_POSITION) - fl(ch + LOBBY_CHARACTER_POSITION),
                                 fl(reg(R_V0) + LOBBY_CHARACTER_POSITION + 8) - fl(ch + LOBBY_CHARACTER_POSITION + 8));
    f32 d = relative_degrees(kit::sub(target, cs::yaw(ch)) & 0xFFFF);
    if (d > range) d = range;
    if (d < -range) d = -range;
    const f32 h = fl(ch + LOBBY_CHARACTER_HEAD_ANGLE) + (d - fl(ch + LOBBY_CHARACTER_HEAD_ANGLE)) * 0.2f;
    const f32 angle = h * PI / 180.0f;
    f32 sine, cosine;
    cs::sin_cos(angle, sine, cosine);
    for (u32 row = matrix; row < matrix + 64; row += 16) {
      const f32 x = fl(row), z = fl(row + VEC4_Z);
      psp_store_float(row, x * cosine + z * sine);
      psp_store_float(row + VEC4_Z, -x * sine + z * cosine);
    }
    psp_store_float(ch + LOBBY_CHARACTER_HEAD_ANGLE, h);
  }
  reg(R_A0) = kit::add(reg(R_S0), LOBBY_CHARACTER_ANIMATOR);
  reg(R_A1) = kit::add(reg(R_S0), LOBBY_CHARACTER_WORLD_MATRIX);
  guest_regs.f[12] = 1.0f;
  guest_regs.f[13] = 1.0f;
  guest_regs.f[14] = 1.0f;
  KIT_CALL_NOADDR(3, eboot::model_layer_frame_set);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abd4e8 lobby_char_view_update: with option 0x04 the view test (in view: within a quarter
// turn of the camera's heading, shown, and nearer than 2264.9875); with option 0x10 or 0x20 the
// distance fade by FADE_STEP a frame. 48-byte frame: the camera's eye +16, s0 the character +32,
// ra +44.
constexpr kit::frame_layout LOBBY_CHAR_VIEW_UPDATE_FRAME{48, {{R_S0, 32}, {R_RA, 44}}};
KIT_BODY(lobby_char_view_update) {
  KIT_BEGIN(lobby_char_view_update);
  KIT_FRAME_OPEN(LOBBY_CHAR_VIEW_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if ((options(reg(R_S0)) & LOBBY_CHARACTER_OPT_VIEW_TEST) != 0) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = kit::add(reg(R_SP), 16);
    KIT_CALL_NOADDR(1, eboot::camera_get_position);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    KIT_CALL_NOADDR(2, eboot::camera_heading_angle);
    {
      const u32 ch = reg(R_S0);
      const u32 eye = reg(R_SP) + 16;
      const u32 bearing = cs::facing_of(fl(ch + LOBBY_CHARACTER_POSITION) - fl(eye), fl(ch + LOBBY_CHARACTER_POSITION + 8) - fl(eye + 8));
      const f32 d = relative_degrees(kit::sub(bearing, kit::sext16(reg(R_V0))) & 0xFFFF);
      bool out = true;
      if (d >= 0.0f && (psp_load_u32(ch + LOBBY_CHARACTER_FLAGS) & LOBBY_CHARACTER_SHOWN) != 0) {
        out = !(distance3(ch + LOBBY_CHARACTER_POSITION, eye) < VIEW_DISTANCE);
      }
      set_options(ch, out ? options(ch) | LOBBY_CHARACTER_OPT_OUT_OF_VIEW : options(ch) & ~LOBBY_CHARACTER_OPT_OUT_OF_VIEW);
    }
  }
  if (fades(reg(R_S0))) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = kit::add(reg(R_SP), 16);
    KIT_CALL_NOADDR(3, eboot::camera_get_position);
    const u32 ch = reg(R_S0);
    const f32 dist = distance3(reg(R_SP) + 16, ch + LOBBY_CHARACTER_POSITION);
    const u32 step = psp_load_u8(FADE_STEP);
    const u32 alpha = psp_load_u8(ch + LOBBY_CHARACTER_ALPHA);
    if (dist < fade_limit(ch)) {
      psp_store_u8(ch + LOBBY_CHARACTER_ALPHA, kit::as_signed(alpha) > kit::as_signed(255 - step) ? 255 : alpha + step);
    } else {
      psp_store_u8(ch + LOBBY_CHARACTER_ALPHA, alpha < step ? 0 : alpha - step);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abc570 lobby_char_state_advance
KIT_BODY(lobby_char_state_advance) {
  KIT_ENTER(lobby_char_state_advance);
  const u32 at = reg(R_A0) + LOBBY_CHARACTER_BEHAVIOUR_STATE;
  psp_store_u8(at, kit::add(psp_load_u8(at), 1));
  KIT_RETURN();
}

// 0x09abc580 lobby_char_reset_position: on in the main executable's position reset.
KIT_BODY(lobby_char_reset_position) {
  KIT_ENTER(lobby_char_reset_position);
  KIT_TAIL(eboot::actor_reset_position_from_global);
}

// 0x09abcdc0 lobby_char_reset_byte1259
KIT_BODY(lobby_char_reset_byte1259) {
  KIT_ENTER(lobby_char_reset_byte1259);
  psp_store_u8(reg(R_A0) + LOBBY_CHARACTER_BYTE_1259, 0xFF);
  KIT_RETURN();
}

// 0x09abcdd0 lobby_char_spawn_class01: kind 0 with variant 1, kinds 1 to 4 with variant 0 and
// their kind, larger kinds nothing.
KIT_BODY(lobby_char_spawn_class01) {
  KIT_ENTER(lobby_char_spawn_class01);
  const u32 kind = psp_load_u8(reg(R_A0) + LOBBY_CHARACTER_KIND);
  if (kind >= 5) KIT_RETURN();
  reg(R_A1) = kind == 0 ? 1 : 0;
  reg(R_A2) = kind;
  KIT_TAIL(game_sub::spawn_class01_on_entity);
}

// 0x09abdb70 lobby_char_kind_extent_get: a1, a2 receive the kind's two extents times the scale on
// x and on z.
KIT_BODY(lobby_char_kind_extent_get) {
  KIT_ENTER(lobby_char_kind_extent_get);
  const u32 ch = reg(R_A0);
  const u32 r = KIND_EXTENTS + 8 * psp_load_u8(ch + LOBBY_CHARACTER_KIND);
  psp_store_float(reg(R_A1), fl(r));
  psp_store_float(reg(R_A2), fl(r + LOBBY_PLACEMENT_FACING));
  psp_store_float(reg(R_A1), fl(ch + LOBBY_CHARACTER_SCALE) * fl(reg(R_A1)));
  psp_store_float(reg(R_A2), fl(ch + LOBBY_CHARACTER_SCALE + 8) * fl(reg(R_A2)));
  KIT_RETURN();
}

// 0x09abdbc8 lobby_char_talk_mark_update: with no conversation running and neither the
// reaction nor the talk mark up, the talk state is worked out again; a mark raised by it brings
// the marker object. 32-byte frame: s0 the character +16, ra +28.
constexpr kit::frame_layout LOBBY_CHAR_TALK_MARK_UPDATE_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_BODY(lobby_char_talk_mark_update) {
  KIT_BEGIN(lobby_char_talk_mark_update);
  KIT_FRAME_OPEN(LOBBY_CHAR_TALK_MARK_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u32(cs::talk_context() + LOBBY_CONTEXT_MODE) == 0 && psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_NO_TALK) == 0 &&
      psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_NEW_TALK_MARK) == 0) {
    reg(R_A0) = cs::talk_context();
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(1, talk_char_state_refresh);
    if (psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_NEW_TALK_MARK) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, lobby_char_attach_marker);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
