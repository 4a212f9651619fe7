// The companion's motion start, its action setter and the per-frame dispatch to the handler of
// its current action: the three routines through which every action of the companion begins and
// runs. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/companion/companion_character.h"
#include "host/core/game_hooks.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

u32 byte(u32 address) { return psp_load_u8(address); }
f32 fl(u32 address) { return psp_load_float(address); }

constexpr u32 MOTION_FLAG_1017 = 0x20000, ACTION_FLAG_10000 = 0x10000;
constexpr u32 MOTION_FOLLOW = 1001;
constexpr f32 ANCHOR_CLOSE = 50.0f, ANCHOR_NEAR = 100.0f;

// The frame of companion_set_action (96 bytes): the two vector copies of the anchor distance at
// +16 and +32, s0 (the companion) at +80, s1 (the action) at +84, ra at +88, the byte k at +95.
constexpr u32 SET_ACTION_FRAME = 96, FRAME_POSITION_COPY = 16, FRAME_ANCHOR_COPY = 32, FRAME_K = 95;

bool scaled_motion(u32 motion, u32 action) {
  return motion == 1011 || motion == 1012 || motion == 1014 || motion == 1015 || motion == 1016 ||
         (action == 1 && (motion == 1109 || motion == 1110));
}
bool voiced_action(u32 action) {
  return action == 3 || action == 4 || action == 5 || action == 6 || action == 7 || action == 9;
}

// The horizontal distance between the companion's position and its anchor: both four-word
// vectors copied into the frame, their y words zeroed, the difference's length by the vector
// unit's root.
f32 anchor_distance(u32 c) {
  const u32 sp = reg(R_SP);
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(sp + FRAME_POSITION_COPY + i, word(c + PLAYER_CHARACTER_POSITION_QUAD + i));
    psp_store_u32(sp + FRAME_ANCHOR_COPY + i, word(c + COMPANION_CHARACTER_ANCHOR_POSITION + i));
  }
  psp_store_u32(sp + FRAME_POSITION_COPY + 4, 0);
  psp_store_u32(sp + FRAME_ANCHOR_COPY + 4, 0);
  const f32 dx = fl(sp + FRAME_POSITION_COPY) - fl(sp + FRAME_ANCHOR_COPY);
  const f32 dy = fl(sp + FRAME_POSITION_COPY + 4) - fl(sp + FRAME_ANCHOR_COPY + 4);
  const f32 dz = fl(sp + FRAME_POSITION_COPY + 8) - fl(sp + FRAME_ANCHOR_COPY + 8);
  return vec::vsqrt(dx * dx + dy * dy + dz * dz);
}
void anchor_take_position(u32 c) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(c + COMPANION_CHARACTER_ANCHOR_POSITION + i, word(c + PLAYER_CHARACTER_POSITION_QUAD + i));
}

}  // namespace

// 0x09a75930 companion_motion_start: a0 = companion, a1 = motion id, a2 = blend request, a3 = start
// frame. Sets the frame step of layers 0 and 1 (2.0, 1.0 at 60 FPS, times the speed factor for the
// listed motions), flag 0x20000 for motion 1017 only, and starts the motion on layer 0 with half
// the blend. The companion in s0, the motion in s1, the blend in s2, the start frame in s3.
constexpr kit::frame_layout COMPANION_MOTION_START_FRAME{32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(companion_motion_start) {
  KIT_BEGIN(companion_motion_start);
  KIT_FRAME_OPEN(COMPANION_MOTION_START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  {
    const f32 base = fps60_enabled() ? 1.0f : 2.0f;
    const u32 c = reg(R_S0);
    if (scaled_motion(reg(R_S1) & 0xFFFF, byte(c + PLAYER_CHARACTER_ACTION_NUMBER))) {
      psp_store_float(c + PLAYER_CHARACTER_LAYER0_STEP, fl(c + COMPANION_CHARACTER_MOTION_SPEED_FACTOR) * base);
      psp_store_float(c + PLAYER_CHARACTER_LAYER1_STEP, fl(c + COMPANION_CHARACTER_MOTION_SPEED_FACTOR) * base);
    } else {
      psp_store_float(c + PLAYER_CHARACTER_LAYER0_STEP, base);
      psp_store_float(c + PLAYER_CHARACTER_LAYER1_STEP, base);
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = MOTION_FLAG_1017;
  if ((reg(R_S1) & 0xFFFF) == 1017) {
    KIT_CALL_NOADDR(1, eboot::actor_flags_set);
  } else {
    KIT_CALL_NOADDR(2, eboot::actor_flags_clear);
  }
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID, reg(R_S1));
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_BLEND, static_cast<u32>(kit::as_signed(reg(R_S2)) / 2));
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_PARAM, reg(R_S3));
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, word(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & ~0x180u);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID);
  KIT_CALL_TO_NOADDR(3, word(word(reg(R_S0)) + GAME_ACTOR_VT_MOTION_DATA));
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = reg(R_V0);
  reg(R_A2) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_PARAM);
  reg(R_A3) = kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_BLEND));
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(4, eboot::anim_layer_motion_start);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a77750 companion_set_action: a0 = companion, a1 = the action (low 8 bits). Keeps or moves
// the anchor (actions 17, 19, 23; a second 19 or 23 within 50 of the anchor becomes 18), voices
// the end of actions 3 to 7 and 9, stores the action and resets the per-action state. s0 = the
// companion, s1 = the action; 0x09a77a24 is the head of the loop that clears handled_objects (a0
// the pointer, a1 the count of words cleared).
constexpr kit::frame_layout COMPANION_SET_ACTION_FRAME{SET_ACTION_FRAME, {{R_RA, 88}, {R_S1, 84}, {R_S0, 80}}};
KIT_ENTRIES(companion_set_action, inner(0x09a77a24));
KIT_BODY(companion_set_action) {
  KIT_BEGIN(companion_set_action);
  KIT_FRAME_OPEN(COMPANION_SET_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  {
    const u32 c = reg(R_S0);
    if (reg(R_S1) == 19 || reg(R_S1) == 23) {
      if (byte(c + COMPANION_CHARACTER_ANCHOR_SET) == 1) {
        if (fl(c + COMPANION_CHARACTER_ANCHOR_DISTANCE) <= ANCHOR_NEAR && anchor_distance(c) <= ANCHOR_CLOSE) {
          psp_store_u8(c + COMPANION_CHARACTER_ANCHOR_SET, 0);
          reg(R_S1) = 18;
        }
      } else {
        psp_store_u8(c + COMPANION_CHARACTER_ANCHOR_SET, 1);
      }
      anchor_take_position(c);
    } else if (reg(R_S1) == COMPANION_ACTION_FOLLOW) {
      if (byte(c + COMPANION_CHARACTER_ANCHOR_SET) == 1) {
        psp_store_float(c + COMPANION_CHARACTER_ANCHOR_DISTANCE, anchor_distance(c));
        anchor_take_position(c);
      }
    } else {
      psp_store_u8(c + COMPANION_CHARACTER_ANCHOR_SET, 0);
    }
  }
  if (voiced_action(byte(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, eboot::object_sound_flags);
    reg(R_A0) = word(SOUND_MANAGER_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = reg(R_V0);
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(2, eboot::voice_op_by_t0);
  }
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER, reg(R_S1));
  if (reg(R_S1) == COMPANION_ACTION_FOLLOW && psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) != MOTION_FOLLOW) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = MOTION_FOLLOW;
    reg(R_A2) = 10;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(3, companion_motion_start);
  }
  {
    const u32 c = reg(R_S0);
    psp_store_u8(c + PLAYER_CHARACTER_ACTION_GROUP, 0);
    psp_store_u8(c + PLAYER_CHARACTER_FALL_STATE, 0);
    psp_store_u8(c + COMPANION_CHARACTER_ACTION_PHASE, 0);
    psp_store_u16(c + PLAYER_CHARACTER_ACTION_TIMER, 0);
    psp_store_u16(c + COMPANION_CHARACTER_SEQUENCE_FLAG, 0);
    psp_store_u16(c + PLAYER_CHARACTER_HALF_862, 0);
    psp_store_u16(c + PLAYER_CHARACTER_TIMER_698, 0);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = MOTION_FLAG_1017;
  KIT_CALL_NOADDR(4, eboot::actor_flags_clear);
  psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_RESTARTED_1093, 0);
  {
    const u32 c = reg(R_S0);
    if (!((word(c + PLAYER_CHARACTER_QUEST_FLAGS) & 0x400) != 0 && reg(R_S1) == 22)) {
      psp_store_u8(c + COMPANION_CHARACTER_MOTION_FRAME_SPAWNS_ENABLED, 1);
      psp_store_u8(c + PLAYER_CHARACTER_COUNTDOWN, 0);
      psp_store_u8(c + COMPANION_CHARACTER_COLLISION_ENABLED, 1);
      psp_store_u32(c + PLAYER_CHARACTER_QUEST_FLAGS, word(c + PLAYER_CHARACTER_QUEST_FLAGS) & ~0x600u);
      psp_store_u8(c + COMPANION_CHARACTER_GROUND_SNAP_ENABLED, 1);
    }
    psp_store_u8(c + COMPANION_CHARACTER_HIDING_MARK, 0);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = ACTION_FLAG_10000;
  KIT_CALL_NOADDR(5, eboot::actor_flags_clear);
  psp_store_u8(reg(R_SP) + FRAME_K, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_SP) + FRAME_K;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(6, eboot::player_skill_slot_add);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  for (;;) {
    KIT_LABEL(0x09a77a24);
    for (u32 i = 0; i < 20; i += 4) psp_store_u32(reg(R_A0) + COMPANION_CHARACTER_HANDLED_OBJECTS + i, 0);
    reg(R_A0) = kit::add(reg(R_A0), 20);
    reg(R_A1) = kit::add(reg(R_A1), 5);
    if (!kit::slt(reg(R_A1), 20)) break;
  }
  {
    const u32 c = reg(R_S0);
    psp_store_u16(c + COMPANION_CHARACTER_FRAME_COUNTER, 0);
    for (u32 i = 0; i < 12; i += 4) psp_store_u32(c + PLAYER_CHARACTER_VELOCITY + i, 0);
    psp_store_u32(c + PLAYER_CHARACTER_ACCELERATION, 0);
    psp_store_u32(c + PLAYER_CHARACTER_ACCELERATION + 4, COMPANION_GROUND_GRAVITY);
    psp_store_u32(c + PLAYER_CHARACTER_ACCELERATION + 8, 0);
    if (reg(R_S1) == 29) psp_store_u8(c + COMPANION_CHARACTER_PHASE_29, 0);
    if (reg(R_S1) == 25 || reg(R_S1) == 26) psp_store_u8(c + COMPANION_CHARACTER_PHASE_25_26, 0);
    if (reg(R_S1) == 27 || reg(R_S1) == 28) psp_store_u8(c + COMPANION_CHARACTER_PHASE_27_28, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The case blocks of companion_action_update: case n (at 0x09a77b04 + 16 n) calls the handler of
// action n, with a1 = the variant where two actions share one, and leaves through the shared
// return (0x09a77dec: ra reloaded; 0x09a77df0: the frame released).
#define COMPANION_CASE(ENTRY, N, HANDLER) \
  KIT_LABEL(ENTRY);                       \
  KIT_CALL_NOADDR(N, HANDLER);            \
  goto reload_ra

#define COMPANION_CASE_A1(ENTRY, N, HANDLER, A1) \
  KIT_LABEL(ENTRY);                              \
  reg(R_A1) = (A1);                              \
  KIT_CALL_NOADDR(N, HANDLER);                   \
  goto reload_ra

// 0x09a77ad0 companion_action_update: a0 = companion. Runs the handler of action_number through the
// table at 0x09c0c448 (46 words, the case blocks of this routine); 46 and above take the default
// block at 0x09a77de4 (the handler of action 17).
constexpr kit::frame_layout COMPANION_ACTION_UPDATE_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(companion_action_update, inner(0x09a77b04), inner(0x09a77b14), inner(0x09a77b24), inner(0x09a77b34),
            inner(0x09a77b44), inner(0x09a77b54), inner(0x09a77b64), inner(0x09a77b74), inner(0x09a77b84),
            inner(0x09a77b94), inner(0x09a77ba4), inner(0x09a77bb4), inner(0x09a77bc4), inner(0x09a77bd4),
            inner(0x09a77be4), inner(0x09a77bf4), inner(0x09a77c04), inner(0x09a77c14), inner(0x09a77c24),
            inner(0x09a77c34), inner(0x09a77c44), inner(0x09a77c54), inner(0x09a77c64), inner(0x09a77c74),
            inner(0x09a77c84), inner(0x09a77c94), inner(0x09a77ca4), inner(0x09a77cb4), inner(0x09a77cc4),
            inner(0x09a77cd4), inner(0x09a77ce4), inner(0x09a77cf4), inner(0x09a77d04), inner(0x09a77d14),
            inner(0x09a77d24), inner(0x09a77d34), inner(0x09a77d44), inner(0x09a77d54), inner(0x09a77d64),
            inner(0x09a77d74), inner(0x09a77d84), inner(0x09a77d94), inner(0x09a77da4), inner(0x09a77db4),
            inner(0x09a77dc4), inner(0x09a77dd4), inner(0x09a77de4), resume(0x09a77dec), inner(0x09a77df0));
KIT_BODY(companion_action_update) {
  KIT_BEGIN(companion_action_update);
  KIT_FRAME_OPEN(COMPANION_ACTION_UPDATE_FRAME);
  if (byte(reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER) < COMPANION_ACTION_COUNT) {
    KIT_JUMP(word(COMPANION_UPDATE_TABLE + 4 * byte(reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER)));
  }
  goto fallback;
  // Action 0 reloads ra itself and enters the return at 0x09a77df0.
  KIT_LABEL(0x09a77b04);
  KIT_CALL_NOADDR(1, psp_func_09A77DF8);
  KIT_FRAME_RELOAD_RA();
  goto release;
  COMPANION_CASE(0x09a77b14, 2, psp_func_09A78D38);
  COMPANION_CASE(0x09a77b24, 3, psp_func_09A79458);
  COMPANION_CASE(0x09a77b34, 4, psp_func_09A79A08);
  COMPANION_CASE_A1(0x09a77b44, 5, psp_func_09A79B00, 0);
  COMPANION_CASE_A1(0x09a77b54, 6, psp_func_09A79B00, 1);
  COMPANION_CASE(0x09a77b64, 7, psp_func_09A79CD0);
  COMPANION_CASE(0x09a77b74, 8, psp_func_09A79E28);
  COMPANION_CASE(0x09a77b84, 9, psp_func_09A79FC0);
  COMPANION_CASE(0x09a77b94, 10, psp_func_09A7A0E8);
  COMPANION_CASE(0x09a77ba4, 11, psp_func_09A7A228);
  COMPANION_CASE(0x09a77bb4, 12, psp_func_09A7AC08);
  COMPANION_CASE(0x09a77bc4, 13, psp_func_09A7ACA0);
  COMPANION_CASE(0x09a77bd4, 14, psp_func_09A7AD08);
  COMPANION_CASE(0x09a77be4, 15, psp_func_09A7B818);
  COMPANION_CASE(0x09a77bf4, 16, psp_func_09A7BE28);
  COMPANION_CASE(0x09a77c04, 17, psp_func_09A7C2E8);
  COMPANION_CASE(0x09a77c14, 18, psp_func_09A7C6C8);
  COMPANION_CASE(0x09a77c24, 19, psp_func_09A7C9F8);
  COMPANION_CASE(0x09a77c34, 20, psp_func_09A7D008);
  COMPANION_CASE(0x09a77c44, 21, psp_func_09A7D2D0);
  COMPANION_CASE(0x09a77c54, 22, psp_func_09A7D608);
  COMPANION_CASE(0x09a77c64, 23, psp_func_09A7D8B8);
  COMPANION_CASE(0x09a77c74, 24, psp_func_09A7E240);
  COMPANION_CASE(0x09a77c84, 25, psp_func_09A7E5A8);
  COMPANION_CASE_A1(0x09a77c94, 26, psp_func_09A7EA60, 0);
  COMPANION_CASE_A1(0x09a77ca4, 27, psp_func_09A7EA60, 1);
  COMPANION_CASE_A1(0x09a77cb4, 28, psp_func_09A7F7F8, 0);
  COMPANION_CASE_A1(0x09a77cc4, 29, psp_func_09A7F7F8, 1);
  COMPANION_CASE(0x09a77cd4, 30, psp_func_09A801F8);
  COMPANION_CASE(0x09a77ce4, 31, psp_func_09A81668);
  COMPANION_CASE(0x09a77cf4, 32, psp_func_09A81938);
  COMPANION_CASE(0x09a77d04, 33, psp_func_09A819D8);
  COMPANION_CASE(0x09a77d14, 34, psp_func_09A81AB0);
  COMPANION_CASE(0x09a77d24, 35, psp_func_09A81B28);
  COMPANION_CASE(0x09a77d34, 36, psp_func_09A81CF0);
  COMPANION_CASE(0x09a77d44, 37, psp_func_09A81EA0);
  COMPANION_CASE(0x09a77d54, 38, psp_func_09A81FC0);
  COMPANION_CASE(0x09a77d64, 39, psp_func_09A82578);
  COMPANION_CASE_A1(0x09a77d74, 40, psp_func_09A823B0, 0);
  COMPANION_CASE_A1(0x09a77d84, 41, psp_func_09A823B0, 1);
  COMPANION_CASE_A1(0x09a77d94, 42, psp_func_09A82490, 1);
  COMPANION_CASE_A1(0x09a77da4, 43, psp_func_09A82490, 2);
  COMPANION_CASE_A1(0x09a77db4, 44, psp_func_09A82490, 3);
  COMPANION_CASE_A1(0x09a77dc4, 45, psp_func_09A82490, 4);
  COMPANION_CASE(0x09a77dd4, 46, psp_func_09A82838);
fallback:
  KIT_LABEL(0x09a77de4);
  KIT_CALL(0x09a77de4, psp_func_09A7C6C8);
reload_ra:
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09a77df0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef COMPANION_CASE
#undef COMPANION_CASE_A1

}  // namespace game::game_task
