// The camera record's construction, its small queries and resets, the mode requests that the
// event view takes up, and the sphere visibility tests with the default viewport.
#include "game/kit/prelude.h"

#include <initializer_list>

#include "game/eboot/graphics_base/camera_record.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/player_character.h"

namespace game::eboot {
namespace {

f32 ld(u32 a) { return psp_load_float(a); }

constexpr u32 VIEW_CONSTRUCT = 0x088129F8;

bool is_one_of(u32 k, std::initializer_list<u32> set) {
  for (u32 v : set) {
    if (k == v) return true;
  }
  return false;
}
bool hp_out(u32 m) { return kit::slt(kit::sext16(psp_load_u16(m + GAME_ACTOR_HIT_POINTS)), 1) != 0; }
bool pair_is(u32 m, u32 a, u32 b) { return psp_load_u8(m + GAME_ACTOR_ACTION_SET) == a && psp_load_u8(m + GAME_ACTOR_ACTION_NUMBER) == b; }

// The number of the area played, mapped through the sub-overlay's tables (0xFFFF stays).
u32 mapped_area() {
  const u32 a = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
  if (a == 0xFFFF) return a;
  if (psp_load_u16(AREA_SIDE_TABLE + 2 * a) == 0) return a;
  const u32 r = psp_load_u16(AREA_COUNTERPART_TABLE + 2 * a);
  return r == 0xFFFF ? a : r;
}
u32 mapped_area_byte() {
  const u32 i = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
  const u32 m = psp_load_u16(MAP_VARIANT_TABLE + 2 * i);
  return m == 0xFFFF ? i : m;
}

// The sphere's depth in view space through the look-at matrix (column k at +2944 + 16k).
f32 view_coordinate(u32 camera, u32 centre, u32 row) {
  const u32 m = camera + CAMERA_LOOK_AT + 4 * row;
  return ld(m) * ld(centre) + ld(m + 16) * ld(centre + 4) + ld(m + 32) * ld(centre + 8) + ld(m + 48);
}

}  // namespace

// ---- Construction.

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x08812938 camera_construct: a0 the record; publishes it, builds the six views and sets the
// fields the first frame relies on; v0 = a0. 16-byte frame: ra +12, s0 +8.
KIT_BODY(camera_construct) {
  KIT_BEGIN(camera_construct);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(CAMERA_PTR, reg(R_S0));
  reg(R_A0) = reg(R_S0) + CAMERA_VIEWS;
  reg(R_A1) = VIEW_CONSTRUCT;
  reg(R_A2) = CONTROLLER_DESTROY;
  reg(R_A3) = CAMERA_CONTROLLER_SIZE;
  reg(R_T0) = CAMERA_VIEW_COUNT;
  KIT_CALL_NOADDR(1, array_construct);
  psp_store_u8(reg(R_S0) + CAMERA_REQUEST_DONE, 1);
  psp_store_u32(reg(R_S0) + CAMERA_SCREEN_ORIGIN_X, 0x44E20000);
  psp_store_u32(reg(R_S0) + CAMERA_SCREEN_ORIGIN_Y, 0x44EF0000);
  psp_store_u32(reg(R_S0) + CAMERA_FOV, 0x3F5F49F5);
  psp_store_u32(reg(R_S0) + CAMERA_FOV_BUILT, 0xC479C000);
  psp_store_u32(reg(R_S0) + CAMERA_ROLL, 0);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088129b8 camera_view_destroy: a0 a view or 0, a1 flags (low 16 bits, signed); gives the
// view's memory back when the flags are above 0; v0 = a0. 16-byte frame: ra +12, s0 +8.
KIT_BODY(camera_view_destroy) {
  KIT_BEGIN(camera_view_destroy);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  if (reg(R_S0) != 0 && kit::slt(0, kit::sext16(reg(R_A1)))) {
    KIT_CALL_NOADDR(1, operator_delete);
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088129f8 camera_view_construct: a0 a view; bytes +144 and +146 = 0; v0 = a0.
KIT_BODY(camera_view_construct) {
  KIT_ENTER(camera_view_construct);
  psp_store_u8(reg(R_A0) + CAMERA_CONTROLLER_BYTE_144, 0);
  psp_store_u8(reg(R_A0) + CAMERA_CONTROLLER_HEADING_SOURCE, 0);
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();
}

// ---- Requests.

// 0x08813560 camera_request: a0 camera, a1 mode, a2 object, a3 option.
KIT_BODY(camera_request) {
  KIT_ENTER(camera_request);
  psp_store_u8(reg(R_A0) + CAMERA_REQUEST_DONE, 0);
  psp_store_u8(reg(R_A0) + CAMERA_REQUEST_MODE, reg(R_A1));
  psp_store_u32(reg(R_A0) + CAMERA_REQUEST_OBJECT, reg(R_A2));
  psp_store_u8(reg(R_A0) + CAMERA_REQUEST_OPTION, reg(R_A3));
  KIT_RETURN();
}

// 0x08813574 camera_request_if_idle: a0 camera, a1 mode, a2 object; never overwrites a pending
// request (the finished flag is cleared all the same).
KIT_BODY(camera_request_if_idle) {
  KIT_ENTER(camera_request_if_idle);
  psp_store_u8(reg(R_A0) + CAMERA_REQUEST_DONE, 0);
  if (psp_load_u8(reg(R_A0) + CAMERA_REQUEST_MODE) == 0) {
    psp_store_u8(reg(R_A0) + CAMERA_REQUEST_MODE, reg(R_A1));
    psp_store_u32(reg(R_A0) + CAMERA_REQUEST_OBJECT, reg(R_A2));
  }
  KIT_RETURN();
}

// 0x08813594 camera_request_for_monster: a0 camera, a1 retarget flag. Chooses a mode for the
// field's monster by its kind, area, action and hit points and posts it. 32-byte frame: s0 +0
// (the mode), s1 +4 (camera), s2 +8 (the monster), s3 +12 (retarget), ra +16. A kind-58 monster
// in neither action pair posts whatever the mode register holds: the caller's s0.
constexpr kit::frame_layout FRAME_OF_CAMERA_REQUEST_FOR_MONSTER{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_BODY(camera_request_for_monster) {
  KIT_BEGIN(camera_request_for_monster);
  KIT_FRAME_OPEN(FRAME_OF_CAMERA_REQUEST_FOR_MONSTER);
  reg(R_S1) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  {
    const u32 field = psp_load_u32(PLAY_STATE_PTR);
    reg(R_S2) = psp_load_u32(field + QUEST_CONTEXT_MAIN_MONSTER);
    if (reg(R_S2) == 0) {
      reg(R_S2) = psp_load_u32(field + QUEST_CONTEXT_SECOND_MONSTER);
      if (reg(R_S2) == 0 || !is_one_of(psp_load_u8(reg(R_S2) + GAME_ACTOR_KIND_BYTE), {7, 50, 55})) goto done;
    }
    const u32 k = psp_load_u8(reg(R_S2) + GAME_ACTOR_KIND_BYTE);
    if (!is_one_of(k, {2, 36, 71}) && (psp_load_u32(field + QUEST_CONTEXT_FLAGS) & 5) == 0) goto done;
    if (psp_load_u16(reg(R_S2) + GAME_ACTOR_AREA) !=
        psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID)) {
      goto done;
    }
    const u32 m = reg(R_S2);
    if (k == 88) {
      if (!hp_out(m) || pair_is(m, 5, 3)) goto done;
      reg(R_S0) = 23;
    } else if (k == 76) {
      if (!hp_out(m)) goto done;
      reg(R_S0) = 22;
    } else if (is_one_of(k, {65, 64, 60, 59, 54})) {
      if (!hp_out(m)) goto done;
      reg(R_S0) = 6;
    } else if (k == 58) {
      goto kind58;
    } else if (is_one_of(k, {71, 36, 2})) {
      if (!hp_out(m)) goto done;
      reg(R_S0) = 20;
    } else if (k == 50 || k == 7) {
      if (mapped_area() != 12 || !hp_out(m)) goto done;
      reg(R_S0) = 19;
    } else if (k == 55) {
      if ((mapped_area_byte() == 1 && mapped_area() != 12) || !hp_out(m)) goto done;
      reg(R_S0) = 21;
    } else if (k == 87 || k == 67) {
      goto pair_then_lookup;
    } else if (is_one_of(k, {83, 46, 21})) {
      if (pair_is(m, 5, 2)) goto done;
      goto lookup;
    } else {
      goto lookup;
    }
    goto chosen;
  }
kind58:
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 5;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, actor_byte_pair_equals);
  if (reg(R_V0) != 0) {
    reg(R_S0) = 25;
  } else {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 5;
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(2, actor_byte_pair_equals);
    if (reg(R_V0) != 0) reg(R_S0) = 24;
  }
  goto chosen;
pair_then_lookup:
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 5;
  reg(R_A2) = 2;
  KIT_CALL_NOADDR(3, actor_byte_pair_equals);
  if (reg(R_V0) != 0) goto done;
lookup:
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S2) + GAME_ACTOR_KIND_BYTE);
  KIT_CALL_NOADDR(4, id_list_first_byte);
  reg(R_S0) = psp_load_u8(MODE_BY_LIST_BYTE + (reg(R_V0) & 0xFF));
  if (reg(R_S0) == 255) goto done;
chosen:
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(5, camera_effect_needs_reset);
  if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(6, camera_effect_reset);
  }
  if (reg(R_S3) != 0) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(7, camera_mode_check);
    if (reg(R_V0) == 0) goto done;
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(8, camera_effect_kind_get);
    if (reg(R_V0) == (reg(R_S0) & 0xFF)) goto done;
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(9, camera_effect_reset);
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(10, camera_request);
  psp_store_u8(reg(R_S1) + CAMERA_EFFECT_FLAG, 1);
  {
    const u32 flags = psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_FLAGS;
    psp_store_u32(flags, psp_load_u32(flags) | 0x20);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08813b34 camera_request_for_monster_if_active: camera_request_for_monster with a1 = 1.
KIT_BODY(camera_request_for_monster_if_active) {
  KIT_ENTER(camera_request_for_monster_if_active);
  reg(R_A1) = 1;
  KIT_TAIL(camera_request_for_monster);
}

// 0x08813b3c camera_actor_request: a0 camera, a1 actor. Resets an effect of kind 3, 4 or 5,
// then posts the mode of the actor's kind, if it has one. 16-byte frame: ra +12, s0 +8 (camera),
// s1 +4 (actor).
constexpr kit::frame_layout FRAME_OF_CAMERA_ACTOR_REQUEST{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(camera_actor_request) {
  KIT_BEGIN(camera_actor_request);
  KIT_FRAME_OPEN(FRAME_OF_CAMERA_ACTOR_REQUEST);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, camera_effect_needs_reset);
  if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, camera_effect_reset);
  }
  {
    const u32 k = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
    u32 mode = 0;
    if (k == 88 || k == 76) {
      mode = 18;
    } else if (k == 65 || k == 64) {
      mode = 17;
    } else if (k == 59) {
      mode = 16;
    } else if (k == 60 || k == 54) {
      mode = 15;
    } else if (k == 55) {
      mode = 14;
    } else if (is_one_of(k, {71, 36, 2})) {
      mode = psp_load_u8(reg(R_S1) + GAME_ACTOR_GROUND) == 2 ? 13 : 12;
    } else if (k == 50 || k == 7) {
      mode = 11;
    }
    if (mode == 0) goto done;
    reg(R_A1) = mode;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(3, camera_request);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08813c8c camera_effect_needs_reset: v0 = 1 when the event view runs mode 3, 4 or 5.
KIT_BODY(camera_effect_needs_reset) {
  KIT_ENTER(camera_effect_needs_reset);
  const u32 kind = psp_load_u8(reg(R_A0) + CAMERA_EFFECT_KIND);
  reg(R_V0) = kind >= 3 && kind <= 5 ? 1 : 0;
  KIT_RETURN();
}

// 0x08813cc8 camera_request_mode2: mode 2 unless view 2 is in use.
KIT_BODY(camera_request_mode2) {
  KIT_ENTER(camera_request_mode2);
  if (psp_load_u8(reg(R_A0) + CAMERA_VIEW_INDEX) == 2) KIT_RETURN();
  reg(R_A1) = 2;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_TAIL(camera_request);
}

// 0x08813cf8 camera_request_mode1: mode 1 unless the GameState's area byte is 12.
KIT_BODY(camera_request_mode1) {
  KIT_ENTER(camera_request_mode1);
  if (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER) == 12) KIT_RETURN();
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_TAIL(camera_request);
}

// 0x08813d40 camera_request_for_area: areas 176, 25 and 12 ask for modes 5, 4 and 3 if idle;
// any other area writes nothing.
KIT_BODY(camera_request_for_area) {
  KIT_ENTER(camera_request_for_area);
  const u32 area = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
  if (area == 176) {
    reg(R_A1) = 5;
  } else if (area == 25) {
    reg(R_A1) = 4;
  } else if (area == 12) {
    reg(R_A1) = 3;
  } else {
    KIT_RETURN();
  }
  reg(R_A2) = 0;
  KIT_TAIL(camera_request_if_idle);
}

// 0x08813d9c camera_request_mode10: camera_request(a0, 10, a1, 0).
KIT_BODY(camera_request_mode10) {
  KIT_ENTER(camera_request_mode10);
  reg(R_A2) = reg(R_A1);
  reg(R_A1) = 10;
  reg(R_A3) = 0;
  KIT_TAIL(camera_request);
}

// ---- The record's queries.

// 0x08813dac camera_effect_reset: clears the running effect and the pending request, sets the
// finished flag; v1 = 1.
KIT_BODY(camera_effect_reset) {
  KIT_ENTER(camera_effect_reset);
  const u32 c = reg(R_A0);
  psp_store_u8(c + CAMERA_EFFECT_BYTE_2408, 0);
  psp_store_u16(c + CAMERA_EFFECT_VALUE, 0);
  psp_store_u8(c + CAMERA_EFFECT_KIND, 0);
  psp_store_u8(c + CAMERA_EFFECT_ANSWER, 0);
  psp_store_u32(c + CAMERA_EFFECT_OBJECT, 0);
  psp_store_u8(c + CAMERA_EFFECT_FLAG_2, 0);
  psp_store_u8(c + CAMERA_REQUEST_DONE, 1);
  psp_store_u8(c + CAMERA_REQUEST_MODE, 0);
  psp_store_u8(c + CAMERA_EFFECT_FLAG, 0);
  reg(R_V1) = 1;
  KIT_RETURN();
}

// 0x08813dd8 camera_mode_check: v0 = the event view's answer (signed) when it has one, else 2
// while a request is pending or a mode runs, else 0.
KIT_BODY(camera_mode_check) {
  KIT_ENTER(camera_mode_check);
  const u32 c = reg(R_A0);
  const u32 answer = kit::sext8(psp_load_u8(c + CAMERA_EFFECT_ANSWER));
  if (answer != 0) {
    reg(R_V0) = answer;
  } else {
    reg(R_V0) = psp_load_u8(c + CAMERA_REQUEST_MODE) != 0 || psp_load_u8(c + CAMERA_EFFECT_KIND) != 0 ? 2 : 0;
  }
  KIT_RETURN();
}

// 0x08813e10 camera_effect_kind_get: v0 = the mode the event view runs.
KIT_BODY(camera_effect_kind_get) {
  KIT_ENTER(camera_effect_kind_get);
  reg(R_V0) = psp_load_u8(reg(R_A0) + CAMERA_EFFECT_KIND);
  KIT_RETURN();
}

// 0x08813e18 camera_effect_flag_get: v0 = the effect flag.
KIT_BODY(camera_effect_flag_get) {
  KIT_ENTER(camera_effect_flag_get);
  reg(R_V0) = psp_load_u8(reg(R_A0) + CAMERA_EFFECT_FLAG);
  KIT_RETURN();
}

// 0x08813e20 camera_effect_kind_test_high: v0 = 0 unless the event view has taken over; then
// the game's table of kinds 80..105 leads to the answer 1 (0x08813e5c) or to the return with 0.
KIT_ENTRIES(camera_effect_kind_test_high, inner(0x08813e5c), inner(0x08813e68));
KIT_BODY(camera_effect_kind_test_high) {
  KIT_BEGIN(camera_effect_kind_test_high);
  reg(R_V0) = 0;
  if (psp_load_u8(reg(R_A0) + CAMERA_EVENT_ACTIVE) != 0) {
    const u32 index = psp_load_u8(reg(R_A0) + CAMERA_EFFECT_KIND) - 80;
    if (index < 26) KIT_JUMP(psp_load_u32(EFFECT_HIGH_TABLE + 4 * index));
  }
  KIT_RETURN();
  KIT_LABEL(0x08813e5c);  // the answer 1
  reg(R_V0) = 1;
  KIT_LABEL(0x08813e68);
  KIT_RETURN();
  KIT_END();
}

// 0x08813e70 camera_effect_value_get: v0 = -1 while the GameState's byte +1058 is 0, else the
// effect value (signed).
KIT_BODY(camera_effect_value_get) {
  KIT_ENTER(camera_effect_value_get);
  reg(R_V0) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SCENE_RUNNING) == 0
                  ? 0xFFFFFFFFu
                  : kit::sext16(psp_load_u16(reg(R_A0) + CAMERA_EFFECT_VALUE));
  KIT_RETURN();
}

// 0x08813e90 camera_effect_kind_test_low: v0 = 1 when the GameState's byte +1058 is 1 or the
// effect flag is set; else the game's table of kinds 3..18 leads to the return with 1
// (0x08813ef0) or to the answer 0 (0x08813ef8); other kinds answer 0.
KIT_ENTRIES(camera_effect_kind_test_low, inner(0x08813ef0), inner(0x08813ef8), inner(0x08813efc));
KIT_BODY(camera_effect_kind_test_low) {
  KIT_BEGIN(camera_effect_kind_test_low);
  reg(R_V0) = 1;
  if (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SCENE_RUNNING) != 1 &&
      psp_load_u8(reg(R_A0) + CAMERA_EFFECT_FLAG) == 0) {
    const u32 index = psp_load_u8(reg(R_A0) + CAMERA_EFFECT_KIND) - 3;
    if (index < 16) KIT_JUMP(psp_load_u32(EFFECT_LOW_TABLE + 4 * index));
    goto zero;
  }
  KIT_LABEL(0x08813ef0);  // the answer 1, already in v0
  KIT_RETURN();
  KIT_LABEL(0x08813ef8);  // the answer 0
zero:
  reg(R_V0) = 0;
  KIT_LABEL(0x08813efc);
  KIT_RETURN();
  KIT_END();
}

// 0x08813f04 camera_effect_kind_in_set: v0 = 1 for the effect kinds of a fixed set.
KIT_BODY(camera_effect_kind_in_set) {
  KIT_ENTER(camera_effect_kind_in_set);
  reg(R_V0) = is_one_of(psp_load_u8(reg(R_A0) + CAMERA_EFFECT_KIND),
                        {26, 27, 28, 29, 31, 33, 35, 36, 39, 40, 42, 44, 45, 46, 49, 51, 52, 56, 57, 58, 59, 60, 61, 62, 63})
                  ? 1
                  : 0;
  KIT_RETURN();
}

// 0x08814048 camera_actor_flags_check: a0 camera, a1 object; v0 = 0 while the event view has
// taken over, else 1 when the object's byte +1380 or view 3's take-over byte is set.
KIT_BODY(camera_actor_flags_check) {
  KIT_ENTER(camera_actor_flags_check);
  if (psp_load_u8(reg(R_A0) + CAMERA_EVENT_ACTIVE) != 0) {
    reg(R_V0) = 0;
  } else if (psp_load_u8(reg(R_A1) + PLAYER_CHARACTER_PAIR_BLOCK) != 0) {
    reg(R_V0) = 1;
  } else {
    reg(R_V0) = psp_load_u8(reg(R_A0) + CAMERA_VIEW3_ACTIVE) != 0 ? 1 : 0;
  }
  KIT_RETURN();
}

// 0x08814080 camera_view3_state_get: a1, a2 bytes out, a3 float out (written only while view
// 3's byte +266 is set); v0 = its byte +264.
KIT_BODY(camera_view3_state_get) {
  KIT_ENTER(camera_view3_state_get);
  const u32 c = reg(R_A0);
  psp_store_u8(reg(R_A1), psp_load_u8(c + 1689));
  psp_store_u8(reg(R_A2), psp_load_u8(c + 1690));
  if (psp_load_u8(c + 1690) != 0) psp_store_float(reg(R_A3), (ld(c + 1560) - ld(c + 1664)) * ld(c + 1672));
  reg(R_V0) = psp_load_u8(c + 1688);
  KIT_RETURN();
}

// 0x088140c4 camera_get_position: a1 = the eye in use, w = 0.
KIT_BODY(camera_get_position) {
  KIT_ENTER(camera_get_position);
  for (u32 i = 0; i < 3; ++i) psp_store_u32(reg(R_A1) + 4 * i, psp_load_u32(reg(R_A0) + CAMERA_EYE + 4 * i));
  psp_store_u32(reg(R_A1) + 12, 0);
  KIT_RETURN();
}

// 0x088140e4 camera_get_target: a1 = the target in use, w = 0.
KIT_BODY(camera_get_target) {
  KIT_ENTER(camera_get_target);
  for (u32 i = 0; i < 3; ++i) psp_store_u32(reg(R_A1) + 4 * i, psp_load_u32(reg(R_A0) + CAMERA_TARGET + 4 * i));
  psp_store_u32(reg(R_A1) + 12, 0);
  KIT_RETURN();
}

// 0x08814104 camera_get_up: a1 = the up quad in use, all four words.
KIT_BODY(camera_get_up) {
  KIT_ENTER(camera_get_up);
  for (u32 i = 0; i < 4; ++i) psp_store_u32(reg(R_A1) + 4 * i, psp_load_u32(reg(R_A0) + CAMERA_UP + 4 * i));
  KIT_RETURN();
}

// 0x08814d84 camera_input_copy: a0 camera (s0). The pad state for the views, or zeros while
// the play blocks camera input or the player's character does. Ours: a 16-byte frame, ra +12,
// s0 +8.
KIT_BODY(camera_input_copy) {
  KIT_BEGIN(camera_input_copy);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, byte46_kind_switch);
  {
    const u32 c = reg(R_S0);
    if ((reg(R_V0) & 0xFF) == 1 || psp_load_u8(psp_load_u32(c + CAMERA_FOCUS_ACTOR) + PLAYER_CHARACTER_NO_START_MENU) != 0) {
      for (u32 offset : {4u, 2u, 0u, 8u, 6u}) psp_store_u16(c + CAMERA_INPUT + offset, 0);
    } else {
      psp_store_u16(c + CAMERA_INPUT + 0, psp_load_u32(PAD_HELD_PTR));
      psp_store_u16(c + CAMERA_INPUT + 2, psp_load_u32(PAD_PRESSED_WORD));
      psp_store_u16(c + CAMERA_INPUT + 6, psp_load_u16(PAD_TURN));
      psp_store_u16(c + CAMERA_INPUT + 8, psp_load_u16(PAD_MAGNITUDE));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// ---- Sphere tests and the default viewport.

// 0x08816060 camera_sphere_depth_test: a0 camera, a1 centre, f12 radius; v0 = 1 when the sphere
// lies within the near and far depths (or a request is being served), else 0.
KIT_BODY(camera_sphere_depth_test) {
  KIT_ENTER(camera_sphere_depth_test);
  const u32 c = reg(R_A0);
  reg(R_V0) = 1;
  if (psp_load_u8(c + CAMERA_REQUEST_DONE) != 0) {
    const f32 r = guest_regs.f[12];
    const f32 zv = view_coordinate(c, reg(R_A1), 2);
    if (zv - r > ld(c + CAMERA_MINUS_NEAR) || zv + r < ld(c + CAMERA_MINUS_FAR)) reg(R_V0) = 0;
  }
  KIT_RETURN();
}

// 0x088160e8 camera_sphere_visible: camera_sphere_visible_far with f13 = minus the far distance.
KIT_BODY(camera_sphere_visible) {
  KIT_ENTER(camera_sphere_visible);
  guest_regs.f[13] = ld(reg(R_A0) + CAMERA_MINUS_FAR);
  KIT_TAIL(camera_sphere_visible_far);
}

// 0x088160f0 camera_sphere_visible_far: a0 camera, a1 centre, f12 radius, f13 the far limit
// (a view-space z); v0 = 1 unless the sphere lies wholly outside the depth range or a side
// plane. A NaN never rejects.
KIT_BODY(camera_sphere_visible_far) {
  KIT_ENTER(camera_sphere_visible_far);
  const u32 c = reg(R_A0);
  reg(R_V0) = 1;
  if (psp_load_u8(c + CAMERA_REQUEST_DONE) != 0) {
    const f32 r = guest_regs.f[12];
    const f32 zv = view_coordinate(c, reg(R_A1), 2);
    if (zv - r > ld(c + CAMERA_MINUS_NEAR) || zv + r < guest_regs.f[13]) {
      reg(R_V0) = 0;
    } else {
      const f32 xv = view_coordinate(c, reg(R_A1), 0);
      if (ld(c + CAMERA_PLANES) * xv + ld(c + CAMERA_PLANES + 8) * zv > r || ld(c + CAMERA_PLANES + 16) * xv + ld(c + CAMERA_PLANES + 24) * zv > r) {
        reg(R_V0) = 0;
      } else {
        const f32 yv = view_coordinate(c, reg(R_A1), 1);
        if (ld(c + CAMERA_PLANES + 36) * yv + ld(c + CAMERA_PLANES + 40) * zv > r || ld(c + CAMERA_PLANES + 52) * yv + ld(c + CAMERA_PLANES + 56) * zv > r) reg(R_V0) = 0;
      }
    }
  }
  KIT_RETURN();
}

// 0x08816264 camera_viewport_default: the full 480 x 272 screen centred at 2048, 2048, depth
// half the far distance.
KIT_BODY(camera_viewport_default) {
  KIT_ENTER(camera_viewport_default);
  const u32 c = reg(R_A0);
  const f32 half_far = ld(c + CAMERA_FAR) * 0.5f;
  psp_store_float(c + CAMERA_VIEWPORT_SCALE, 240.0f);
  psp_store_float(c + CAMERA_VIEWPORT_SCALE + 4, -136.0f);
  psp_store_float(c + CAMERA_VIEWPORT_SCALE + 8, half_far);
  psp_store_float(c + CAMERA_VIEWPORT_OFFSET, 2048.0f);
  psp_store_float(c + CAMERA_VIEWPORT_OFFSET + 4, 2048.0f);
  psp_store_float(c + CAMERA_VIEWPORT_OFFSET + 8, half_far);
  KIT_RETURN();
}

}  // namespace game::eboot
