// The village characters' per-frame motion: the start of pending layer requests with the
// animation step, the frame counters and the hold timer, the straight moves; the lobby's motion
// lookup (the shared bank below code 1000, the object's own above), the immediate motion starts
// on one layer or all, and the layer-0 motion chosen by the state of the member a character
// stands for. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/model_object.h"
#include "game_records/eboot/player_manager.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/lobby_motion_bank.h"

namespace game::lobby_task {

using kit::reg;

namespace {

u32 motion_vslot(u32 object) { return psp_load_u32(psp_load_u32(object) + MODEL_OBJECT_VT_MOTION_LOOKUP); }
u32 half(u32 at) { return psp_load_u16(at); }
bool held(u32 ch) { return psp_load_u8(ch + LOBBY_CHARACTER_HOLD_TIMER) != 0; }

}  // namespace

// The object's motion data of CODE through its motion lookup slot (v0, or 0).
#define MOTION_DATA(N, OBJ, CODE) \
  reg(R_A0) = (OBJ);              \
  reg(R_A1) = (CODE);             \
  KIT_CALL_TO_NOADDR(N, motion_vslot(reg(R_A0)))

// 0x09abd190 lobby_char_layers_update: layers 0 and 1 (the latter only when the animator has two
// or more joints) started when pending, marked started before the lookup, then the animation
// step; nothing while held or out of view. 32-byte frame: s0 the object +16, ra +28.
constexpr kit::frame_layout LOBBY_CHAR_LAYERS_UPDATE_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_BODY(lobby_char_layers_update) {
  KIT_BEGIN(lobby_char_layers_update);
  KIT_FRAME_OPEN(LOBBY_CHAR_LAYERS_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (held(reg(R_S0)) || (psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_MODEL_FLAGS) & LOBBY_CHARACTER_OPT_OUT_OF_VIEW) != 0) {
    goto leave;
  }
  if (psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_REQUEST_STATES) == 0) {
    psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_REQUEST_STATES, 1);
    MOTION_DATA(1, reg(R_S0), half(reg(R_S0) + LOBBY_CHARACTER_MOTION_CODE));
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(2, eboot::anim_layer_motion_start, kit::add((reg(R_S0)), LOBBY_CHARACTER_ANIMATOR),
                           reg(R_V0), half((reg(R_S0)) + LOBBY_CHARACTER_MOTION_START_FRAMES + 2 * (0)),
                           kit::sext16(half((reg(R_S0)) + LOBBY_CHARACTER_MOTION_BLEND_FRAMES + 2 * (0))), 0);
    }
  }
  if (psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_REQUEST_STATES + 1) == 0 &&
      psp_load_u32(reg(R_S0) + LOBBY_CHARACTER_ANIMATOR_WORD_292) >= 2) {
    psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_REQUEST_STATES + 1, 1);
    MOTION_DATA(3, reg(R_S0), half(reg(R_S0) + LOBBY_CHARACTER_MOTION_CODE + 2));  // raw: layer 1's motion code: a halfword per layer from MOTION_CODE
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(4, eboot::anim_layer_motion_start, kit::add((reg(R_S0)), LOBBY_CHARACTER_ANIMATOR),
                           reg(R_V0), half((reg(R_S0)) + LOBBY_CHARACTER_MOTION_START_FRAMES + 2 * (1)),
                           kit::sext16(half((reg(R_S0)) + LOBBY_CHARACTER_MOTION_BLEND_FRAMES + 2 * (1))), 1);
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, eboot::actor_layers_apply);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abd270 lobby_char_counters_update: the motion clock 2 a frame (from 100000 back to 10000),
// the countdown byte down to 0, the cyclic counter 0..100; nothing while held.
KIT_BODY(lobby_char_counters_update) {
  KIT_ENTER(lobby_char_counters_update);
  const u32 ch = reg(R_A0);
  if (!held(ch)) {
    u32 clock = kit::add(psp_load_u32(ch + LOBBY_CHARACTER_MOTION_CLOCK), 2);
    if (kit::as_signed(clock) >= 100000) clock = 10000;
    psp_store_u32(ch + LOBBY_CHARACTER_MOTION_CLOCK, clock);
    const u32 countdown = psp_load_u8(ch + LOBBY_CHARACTER_STEP_COUNTDOWN);
    if (countdown != 0) psp_store_u8(ch + LOBBY_CHARACTER_STEP_COUNTDOWN, countdown - 1);
    psp_store_u16(ch + LOBBY_CHARACTER_CYCLE_COUNTER, kit::add(half(ch + LOBBY_CHARACTER_CYCLE_COUNTER), 1));
    if (kit::as_signed(kit::sext16(half(ch + LOBBY_CHARACTER_CYCLE_COUNTER))) >= 101) {
      psp_store_u16(ch + LOBBY_CHARACTER_CYCLE_COUNTER, 0);
    }
  }
  KIT_RETURN();
}

// 0x09abd2e0 lobby_char_hold_timer_update: a pending hold is added (no countdown that frame),
// else the hold counts down.
KIT_BODY(lobby_char_hold_timer_update) {
  KIT_ENTER(lobby_char_hold_timer_update);
  const u32 ch = reg(R_A0);
  const u32 pending = psp_load_u8(ch + LOBBY_CHARACTER_PENDING_HOLD);
  const u32 hold = psp_load_u8(ch + LOBBY_CHARACTER_HOLD_TIMER);
  if (pending != 0) {
    psp_store_u8(ch + LOBBY_CHARACTER_HOLD_TIMER, kit::add(hold, pending));
    psp_store_u8(ch + LOBBY_CHARACTER_PENDING_HOLD, 0);
  } else if (hold != 0) {
    psp_store_u8(ch + LOBBY_CHARACTER_HOLD_TIMER, hold - 1);
  }
  KIT_RETURN();
}

// 0x09abd318 lobby_char_apply_displacement: one frame of a straight move.
KIT_BODY(lobby_char_apply_displacement) {
  KIT_ENTER(lobby_char_apply_displacement);
  const u32 ch = reg(R_A0);
  const u32 left = half(ch + LOBBY_CHARACTER_MOVE_FRAMES);
  if (left != 0) {
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_float(ch + LOBBY_CHARACTER_POSITION + i,
                      psp_load_float(ch + LOBBY_CHARACTER_POSITION + i) + psp_load_float(ch + LOBBY_CHARACTER_MOVE_STEP + i));
    }
    psp_store_u16(ch + LOBBY_CHARACTER_MOVE_FRAMES, kit::sub(left, 1));
  }
  KIT_RETURN();
}

// 0x09abd368 lobby_char_displacement_start: a1 frames to the move target, the step a frame the
// difference over them (a count of 0 stores no frames, so its infinite step never applies).
KIT_BODY(lobby_char_displacement_start) {
  KIT_ENTER(lobby_char_displacement_start);
  const u32 ch = reg(R_A0);
  psp_store_u16(ch + LOBBY_CHARACTER_MOVE_FRAMES, reg(R_A1));
  const f32 frames = static_cast<f32>(kit::as_signed(reg(R_A1)));
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_float(ch + LOBBY_CHARACTER_MOVE_STEP + i,
                    kit::div_s(psp_load_float(ch + LOBBY_CHARACTER_MOVE_TARGET + i) - psp_load_float(ch + LOBBY_CHARACTER_POSITION + i),
                               frames));
  }
  KIT_RETURN();
}

// 0x09abcfd8 lobby_motion_lookup: codes below 1000 from the lobby's shared bank (the player
// manager's), others and every code without that bank from the object's own.
KIT_BODY(lobby_motion_lookup) {
  KIT_ENTER(lobby_motion_lookup);
  const u32 code = reg(R_A1);
  if (code >= 1000) KIT_TAIL(eboot::model_motion_lookup);
  const u32 manager = psp_load_u32(PLAYER_MANAGER_PTR);
  if (manager == 0) KIT_TAIL(eboot::model_motion_lookup);
  const u32 bank = psp_load_u32(manager + PLAYER_MANAGER_COMMON_FILE);
  if (bank == 0) KIT_TAIL(eboot::model_motion_lookup);
  const u32 group = bank + LOBBY_MOTION_BANK_GROUP_SIZE * (code / 100);
  const u32 k = code % 100;
  if (k >= psp_load_u32(group + LOBBY_MOTION_BANK_GROUP_COUNT)) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  const u32 entry = psp_load_u32(kit::add(bank, psp_load_u32(group + LOBBY_MOTION_BANK_GROUP_LIST)) + 4 * k);
  reg(R_V0) = entry == LOBBY_MOTION_BANK_NO_MOTION ? 0 : kit::add(bank, entry);
  KIT_RETURN();
}

// 0x09abd960 lobby_motion_start_now: a3 = -1 starts code + 100 i on every layer i, else a2's data
// on layer a3, at frame 0 without blending; the code goes to the layer-0 code either way.
// 32-byte frame: s0 the object +16, s1 the code +20, s2 the layer +24, ra +28.
constexpr kit::frame_layout LOBBY_MOTION_START_NOW_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
KIT_ENTRIES(lobby_motion_start_now, inner(0x09abd998), inner(0x09abd9e0), inner(0x09abd9f4), inner(0x09abd9f8));
KIT_BODY(lobby_motion_start_now) {
  KIT_BEGIN(lobby_motion_start_now);
  KIT_FRAME_OPEN(LOBBY_MOTION_START_NOW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_A3) != 0xFFFFFFFFu) goto single;
  reg(R_S2) = 0;
  KIT_LABEL(0x09abd998);  // every layer
  while (reg(R_S2) < half(reg(R_S0) + LOBBY_CHARACTER_LAYER_COUNT)) {
    MOTION_DATA(1, reg(R_S0), kit::add(reg(R_S1), kit::mul(100, reg(R_S2))));
    reg(R_A0) = kit::add(reg(R_S0), LOBBY_CHARACTER_ANIMATOR);
    reg(R_A1) = reg(R_V0);
    reg(R_A2) = reg(R_S2);
    guest_regs.f[12] = 0.0f;
    KIT_CALL_NOADDR(2, eboot::model_layer_byte296_set);
    reg(R_S2) = kit::add(reg(R_S2), 1);
  }
  goto store;
single:
  KIT_LABEL(0x09abd9e0);  // one layer with the caller's data
  reg(R_A0) = kit::add(reg(R_S0), LOBBY_CHARACTER_ANIMATOR);
  reg(R_A1) = reg(R_A2);
  reg(R_A2) = reg(R_A3);
  guest_regs.f[12] = 0.0f;
  KIT_CALL_NOADDR(3, eboot::model_layer_byte296_set);
store:
  KIT_LABEL(0x09abd9f4);
  psp_store_u16(reg(R_S0) + LOBBY_CHARACTER_MOTION_CODE, reg(R_S1));
  KIT_LABEL(0x09abd9f8);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abda18 lobby_motion_start_blend: as the start above, blending over f12 frames (truncated);
// every layer i gets code + 100 i on a kind-0 character, code + 200 i on the others.
// 32-byte frame: s0 the object +12, s1 the code +16, s2 the layer +20, s3 the blend +24, ra +28.
constexpr kit::frame_layout LOBBY_MOTION_START_BLEND_FRAME{
    32, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_RA, 28}}};
KIT_ENTRIES(lobby_motion_start_blend, inner(0x09abda8c), inner(0x09abdafc), inner(0x09abdb44), inner(0x09abdb48));
KIT_BODY(lobby_motion_start_blend) {
  KIT_BEGIN(lobby_motion_start_blend);
  KIT_FRAME_OPEN(LOBBY_MOTION_START_BLEND_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S3) = kit::trunc_w(guest_regs.f[12]);
  if (reg(R_A3) != 0xFFFFFFFFu) goto single;
  reg(R_S2) = 0;
  KIT_LABEL(0x09abda8c);  // every layer
  while (reg(R_S2) < half(reg(R_S0) + LOBBY_CHARACTER_LAYER_COUNT)) {
    MOTION_DATA(1, reg(R_S0),
                kit::add(reg(R_S1), kit::mul(psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_KIND) == 0 ? 100 : 200, reg(R_S2))));
    reg(R_A0) = kit::add(reg(R_S0), LOBBY_CHARACTER_ANIMATOR);
    reg(R_A1) = reg(R_V0);
    reg(R_A2) = reg(R_S3);
    reg(R_A3) = reg(R_S2);
    guest_regs.f[12] = 0.0f;
    KIT_CALL_NOADDR(2, eboot::model_layer_motion_restart);
    reg(R_S2) = kit::add(reg(R_S2), 1);
  }
  goto store;
single:
  KIT_LABEL(0x09abdafc);  // one layer with the caller's data
  reg(R_A0) = kit::add(reg(R_S0), LOBBY_CHARACTER_ANIMATOR);
  reg(R_A1) = reg(R_A2);
  reg(R_A2) = reg(R_S3);
  guest_regs.f[12] = 0.0f;
  KIT_CALL_NOADDR(3, eboot::model_layer_motion_restart);
store:
  KIT_LABEL(0x09abdb44);
  psp_store_u16(reg(R_S0) + LOBBY_CHARACTER_MOTION_CODE, reg(R_S1));
  KIT_LABEL(0x09abdb48);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abce48 lobby_char_kind3_layer_motion: a1 non-zero starts the motion at once. Variant 8 asks
// the member's state, any other the member's slot word through KIND3_MEMBER_MOTIONS; the six
// entries set the code in a1 and go on at the tail 0x09abcf70 with start frame 0. 32-byte
// frame: s0 the start frame +16, s1 the flag +20, s2 the character +24, ra +28.
constexpr kit::frame_layout LOBBY_CHAR_KIND3_LAYER_MOTION_FRAME{
    32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
KIT_ENTRIES(lobby_char_kind3_layer_motion, inner(0x09abcf3c), inner(0x09abcf44), inner(0x09abcf4c), inner(0x09abcf54),
            inner(0x09abcf5c), inner(0x09abcf64), inner(0x09abcf70));
KIT_BODY(lobby_char_kind3_layer_motion) {
  KIT_BEGIN(lobby_char_kind3_layer_motion);
  KIT_FRAME_OPEN(LOBBY_CHAR_KIND3_LAYER_MOTION_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = 0;
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  reg(R_A1) = half(reg(R_S2) + LOBBY_CHARACTER_RECORD);
  if (psp_load_u8(reg(R_S2) + LOBBY_CHARACTER_BEHAVIOUR_VARIANT) == 8) {
    KIT_CALL_NOADDR(1, game_sub::roster_slot_spot_get);
    reg(R_A1) = 1001;
    if (reg(R_V0) == 17) reg(R_A1) = 1089;
    if (reg(R_V0) == 10) reg(R_A1) = 1015;
    if (reg(R_V0) == 9 || reg(R_V0) == 8) reg(R_A1) = 1014;
    if (reg(R_V0) == 3) {
      reg(R_A1) = 1032;
      reg(R_S0) = 58;
    }
    if (reg(R_V0) == 2) {
      reg(R_A1) = 1040;
      reg(R_S0) = 130;
    }
    if (reg(R_V0) == 1) reg(R_A1) = 1073;
    goto tail;
  }
  KIT_CALL_NOADDR(2, game_sub::gs_member_slot_word_get);
  reg(R_A1) = 1001;
  if (reg(R_V0) >= 6) goto tail;
  KIT_JUMP(psp_load_u32(KIND3_MEMBER_MOTIONS + 4 * reg(R_V0)));
  KIT_LABEL(0x09abcf3c);
  reg(R_A1) = 1073;
  goto tail;
  KIT_LABEL(0x09abcf44);
  reg(R_A1) = 1101;
  goto tail;
  KIT_LABEL(0x09abcf4c);
  reg(R_A1) = 1102;
  goto tail;
  KIT_LABEL(0x09abcf54);
  reg(R_A1) = 1100;
  goto tail;
  KIT_LABEL(0x09abcf5c);
  reg(R_A1) = 1103;
  goto tail;
  KIT_LABEL(0x09abcf64);
  reg(R_A1) = 1104;
tail:
  KIT_LABEL(0x09abcf70);
  reg(R_A0) = reg(R_S2);
  reg(R_A2) = 0;
  reg(R_A3) = reg(R_S0);
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(3, psp_func_09ABD108);
  if (reg(R_S1) != 0) {
    MOTION_DATA(4, reg(R_S2), half(reg(R_S2) + LOBBY_CHARACTER_MOTION_CODE));
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(5, eboot::anim_layer_motion_start, kit::add((reg(R_S2)), LOBBY_CHARACTER_ANIMATOR),
                           reg(R_V0), half((reg(R_S2)) + LOBBY_CHARACTER_MOTION_START_FRAMES + 2 * (0)),
                           kit::sext16(half((reg(R_S2)) + LOBBY_CHARACTER_MOTION_BLEND_FRAMES + 2 * (0))), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
