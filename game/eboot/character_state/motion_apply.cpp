// The per-frame start of a character's body motion requests with the playback speed rules,
// the blended start of a motion set by id, and the players' shared motion bank lookup.
#include "game/kit/prelude.h"

#include "game/eboot/character_state/player_manager.h"
#include "game_records/eboot/game_state.h"
#include "host/core/game_hooks.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_manager.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/model_object.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 FPS60_PACING_OFF = 0x43FA0000;  // 500.0
constexpr u32 SLOW_STEP_BITS = 0x3E4CCCCD;    // 0.2
constexpr u32 ALL_LAYERS = 0xFFFFFFFF;
constexpr u32 MOTION_ID_LAYER_STEP = 100;
constexpr u32 SHARED_BANK_LIMIT = 1000;

// The motions whose steps are kept, those paced not to fall below the base step, and the two
// that follow that pacing only in the mode of GameState bit 0.
constexpr u32 KEPT_STEP_MOTIONS[] = {3, 34, 35, 1841};
constexpr u32 PACED_MOTIONS[] = {405, 406, 407, 411, 412, 413, 415, 416, 418, 419, 422, 423};
bool listed(const u32* list, u32 n, u32 id) {
  for (u32 i = 0; i < n; ++i)
    if (list[i] == id) return true;
  return false;
}

void both_steps(u32 c, f32 step) {
  psp_store_float(c + PLAYER_CHARACTER_LAYER0_STEP, step);
  psp_store_float(c + PLAYER_CHARACTER_LAYER1_STEP, step);
}

// The frame steps of body layers 0 and 1 for this frame.
void choose_steps(u32 c) {
  if (psp_load_u8(c + PLAYER_CHARACTER_FOLLOWUP_OPEN) != 0) {
    both_steps(c, 0.0f);
    return;
  }
  if (psp_load_u8(c + PLAYER_CHARACTER_HOLD_BYTE) != 0) {
    psp_store_u8(c + PLAYER_CHARACTER_HOLD_BYTE, kit::sub(psp_load_u8(c + PLAYER_CHARACTER_HOLD_BYTE), 1) & 0xFF);
    psp_store_u32(c + PLAYER_CHARACTER_LAYER0_STEP, SLOW_STEP_BITS);
    psp_store_u32(c + PLAYER_CHARACTER_LAYER1_STEP, SLOW_STEP_BITS);
    return;
  }
  const u32 id = psp_load_u16(c + PLAYER_CHARACTER_MOTION_ID);
  if (listed(KEPT_STEP_MOTIONS, 4, id)) return;
  const bool paced = listed(PACED_MOTIONS, 12, id) ||
                     ((id == 1415 || id == 1418) && (psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 1) != 0);
  if (paced) {
    const f32 b = fps60_enabled() ? 1.0f : 2.0f;
    if (psp_load_float(c + PLAYER_CHARACTER_LAYER0_STEP) <= b) both_steps(c, b);
    return;
  }
  if (id == 1415 || id == 1418) {
    both_steps(c, 2.0f * psp_load_float(c + PLAYER_CHARACTER_FACTOR_1692));
    return;
  }
  const f32 b = fps60_enabled() && psp_load_u32(FPS60_PACING_WORD) != FPS60_PACING_OFF ? 1.0f : 2.0f;
  both_steps(c, b * psp_load_float(c + PLAYER_CHARACTER_FACTOR_1692));
}

// anim_layer_motion_start's arguments for the request of layer n, the record in v0.
void request_start_args(u32 c, u32 n) {
  reg(R_A0) = c + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = reg(R_V0);
  reg(R_A2) = psp_load_u16(c + PLAYER_CHARACTER_MOTION_PARAM + 2 * n);
  reg(R_A3) = kit::sext16(psp_load_u16(c + PLAYER_CHARACTER_HALF_BLEND + 2 * n));
  reg(R_T0) = n;
}

}  // namespace

// 0x088d5c7c actor_motion_requests_apply: a0 the character; sets this frame's steps of body
// layers 0 and 1, starts their pending requests once (the applied bit is set before the lookup)
// and runs the layers' pass. 16-byte frame: s0 +0 the character, ra +12.
constexpr kit::frame_layout ACTOR_MOTION_REQUESTS_APPLY_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_BODY(actor_motion_requests_apply) {
  KIT_BEGIN(actor_motion_requests_apply);
  KIT_FRAME_OPEN(ACTOR_MOTION_REQUESTS_APPLY_FRAME);
  reg(R_S0) = reg(R_A0);
  choose_steps(reg(R_S0));
  if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & 0x80) == 0) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) | 0x80);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID);
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S0)) + MODEL_OBJECT_VT_MOTION_LOOKUP));
    if (reg(R_V0) != 0) {
      request_start_args(reg(R_S0), 0);
      KIT_CALL_NOADDR(2, anim_layer_motion_start);
    }
  }
  if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & 0x100) == 0) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) | 0x100);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID + 2);  // raw: layer 1's motion code: MOTION_ID holds a halfword per layer
    KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S0)) + MODEL_OBJECT_VT_MOTION_LOOKUP));
    if (reg(R_V0) != 0) {
      request_start_args(reg(R_S0), 1);
      KIT_CALL_NOADDR(4, anim_layer_motion_start);
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, actor_layers_apply);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d5fe4 actor_motion_blend_by_id: a0 the character, a1 motion id, a2 a motion record and a3
// its layer (-1: the id's motion on every layer), f12 blend frames; restarts the motions with
// that blend. 32-byte frame: s0 +0 the character, s1 +4 the id, s2 +8 the layer, s3 +12 the
// blend frames, s4 +16 the layer count, ra +28; the layer loop (0x088d6054) and the one-layer
// branch (0x088d60a0, a2 and a3 as given) keep them.
constexpr kit::frame_layout ACTOR_MOTION_BLEND_BY_ID_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 28}}};
KIT_ENTRIES(actor_motion_blend_by_id, inner(0x088d6054), inner(0x088d60a0));
KIT_BODY(actor_motion_blend_by_id) {
  KIT_BEGIN(actor_motion_blend_by_id);
  KIT_FRAME_OPEN(ACTOR_MOTION_BLEND_BY_ID_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  // The float to unsigned conversion of the guest's compiler.
  if (guest_regs.f[12] < 2147483648.0f)
    reg(R_S3) = kit::trunc_w(guest_regs.f[12]);
  else
    reg(R_S3) = kit::trunc_w(guest_regs.f[12] - 2147483648.0f) | 0xFFFF8000;
  if (reg(R_A3) != ALL_LAYERS) goto one_layer;
  reg(R_S4) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ANIMATOR + MODEL_ANIMATOR_LAYER_COUNT);
  reg(R_S2) = 0;
  while (reg(R_S2) < reg(R_S4)) {
    KIT_LABEL(0x088d6054);  // one layer of all
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S1), kit::mul(MOTION_ID_LAYER_STEP, reg(R_S2)));
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S0)) + MODEL_OBJECT_VT_MOTION_LOOKUP));
    reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
    reg(R_A1) = reg(R_V0);
    reg(R_A2) = reg(R_S3);
    reg(R_A3) = reg(R_S2);
    guest_regs.f[12] = 0.0f;
    KIT_CALL_NOADDR(2, model_layer_motion_restart);
    reg(R_S2) += 1;
  }
  goto out;
one_layer:
  KIT_LABEL(0x088d60a0);
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = reg(R_A2);
  reg(R_A2) = reg(R_S3);
  guest_regs.f[12] = 0.0f;
  KIT_CALL_NOADDR(3, model_layer_motion_restart);
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d6108 motion_bank_lookup: a0 object, a1 motion id; v0 the motion's record from the players'
// shared bank (ids below 1000 while one is loaded), else the object's own bank's answer; 0 for a
// motion the bank does not hold.
KIT_BODY(motion_bank_lookup) {
  KIT_ENTER(motion_bank_lookup);
  if (reg(R_A1) >= SHARED_BANK_LIMIT || psp_load_u32(PLAYER_MANAGER_PTR) == 0 ||
      psp_load_u32(psp_load_u32(PLAYER_MANAGER_PTR) + PLAYER_MANAGER_COMMON_FILE) == 0)
    KIT_TAIL(model_motion_lookup);
  {
    const u32 bank = psp_load_u32(psp_load_u32(PLAYER_MANAGER_PTR) + PLAYER_MANAGER_COMMON_FILE);
    const u32 group = reg(R_A1) / MOTION_ID_LAYER_STEP, index = reg(R_A1) % MOTION_ID_LAYER_STEP;
    if (index >= psp_load_u32(bank + 8 * group)) {
      reg(R_V0) = 0;
    } else {
      const u32 offset = psp_load_u32(bank + psp_load_u32(bank + 8 * group + 4) + 4 * index);
      reg(R_V0) = offset == 0xFFFFFFFF ? 0 : kit::add(bank, offset);
    }
  }
  KIT_RETURN();
}

}  // namespace game::eboot
