// Animation layer motion requests: the per-layer request records (motion code, half the blend
// value, a third parameter) with their request bits, the request for layers 0 and 1 at once, and
// starting motions on one layer or on all of them.
#include "game/kit/prelude.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/model_object.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 ALL_LAYERS = 0xFFFFFFFF;
constexpr u32 LAYER_CODE_STEP = 100;

// Half the blend value, truncated toward zero (-7 gives -3).
u32 half_blend(u32 blend) { return static_cast<u32>(kit::as_signed(blend) / 2) & 0xFFFF; }

}  // namespace

// 0x088d5bd4 actor_layer_motion_set
KIT_BODY(actor_layer_motion_set) {
  KIT_ENTER(actor_layer_motion_set);
  const u32 o = reg(R_A0), n = reg(R_T0);
  psp_store_u16(o + PLAYER_CHARACTER_MOTION_ID + 2 * n, reg(R_A1) & 0xFFFF);
  psp_store_u16(o + PLAYER_CHARACTER_HALF_BLEND + 2 * n, half_blend(reg(R_A2)));
  psp_store_u16(o + PLAYER_CHARACTER_MOTION_PARAM + 2 * n, reg(R_A3) & 0xFFFF);
  const u32 bit = n == 0 ? PLAYER_CHARACTER_MAIN_LAYER0_MOTION : PLAYER_CHARACTER_MAIN_LAYER1_MOTION;
  psp_store_u32(o + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(o + PLAYER_CHARACTER_MAIN_FLAGS) & ~bit);
  KIT_RETURN();
}

// 0x088d5c2c psp_func_088D5C2C
// A second entry of the layer request.
KIT_BODY(psp_func_088D5C2C) {
  KIT_ENTER(psp_func_088D5C2C);
  KIT_TAIL(actor_layer_motion_set);
}

// 0x088d5c34 actor_layer_motion_pair_set
KIT_BODY(actor_layer_motion_pair_set) {
  KIT_ENTER(actor_layer_motion_pair_set);
  const u32 o = reg(R_A0), h = half_blend(reg(R_A2));
  psp_store_u16(o + PLAYER_CHARACTER_MOTION_ID, reg(R_A1) & 0xFFFF);
  psp_store_u16(o + PLAYER_CHARACTER_HALF_BLEND, h);
  psp_store_u16(o + PLAYER_CHARACTER_MOTION_PARAM, reg(R_A3) & 0xFFFF);
  psp_store_u16(o + PLAYER_CHARACTER_MOTION_ID + 2, (reg(R_A1) + LAYER_CODE_STEP) & 0xFFFF);  // raw: layer 1's motion code: MOTION_ID holds a halfword per layer
  psp_store_u16(o + PLAYER_CHARACTER_HALF_BLEND + 2, h);
  psp_store_u16(o + PLAYER_CHARACTER_MOTION_PARAM + 2, reg(R_A3) & 0xFFFF);
  psp_store_u32(o + PLAYER_CHARACTER_MAIN_FLAGS,
                psp_load_u32(o + PLAYER_CHARACTER_MAIN_FLAGS) & ~(PLAYER_CHARACTER_MAIN_LAYER0_MOTION | PLAYER_CHARACTER_MAIN_LAYER1_MOTION));
  KIT_RETURN();
}

// 0x088d5c74 actor_layer_motion_code_set
// A second entry of the pair request.
KIT_BODY(actor_layer_motion_code_set) {
  KIT_ENTER(actor_layer_motion_code_set);
  KIT_TAIL(actor_layer_motion_pair_set);
}

// 0x088d5f30 actor_motion_start_all_layers
// s0 the object, s1 the motion code, s2 the layer across the calls. 0x088d5f68 starts one
// layer of all, 0x088d5fb0 the one layer named, 0x088d5fc4 records the code, 0x088d5fc8 returns.
constexpr kit::frame_layout ACTOR_MOTION_START_ALL_LAYERS_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(actor_motion_start_all_layers, inner(0x088d5f68), inner(0x088d5fb0), inner(0x088d5fc4),
            inner(0x088d5fc8));
KIT_BODY(actor_motion_start_all_layers) {
  KIT_BEGIN(actor_motion_start_all_layers);
  KIT_FRAME_OPEN(ACTOR_MOTION_START_ALL_LAYERS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_A3) != ALL_LAYERS) goto one_layer;
  reg(R_S2) = 0;
  KIT_LABEL(0x088d5f68);  // one layer of all, the count read again each time
  for (; reg(R_S2) < psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ANIMATOR + MODEL_ANIMATOR_LAYER_COUNT); reg(R_S2) += 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1) + LAYER_CODE_STEP * reg(R_S2);
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S0)) + MODEL_OBJECT_VT_MOTION_LOOKUP));
    reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
    reg(R_A1) = reg(R_V0);
    reg(R_A2) = reg(R_S2);
    guest_regs.f[12] = 0.0f;
    KIT_CALL_NOADDR(2, model_layer_byte296_set);
  }
  goto record;
one_layer:
  KIT_LABEL(0x088d5fb0);
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = reg(R_A2);
  reg(R_A2) = reg(R_A3);
  guest_regs.f[12] = 0.0f;
  KIT_CALL_NOADDR(3, model_layer_byte296_set);
record:
  KIT_LABEL(0x088d5fc4);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID, reg(R_S1) & 0xFFFF);
  KIT_LABEL(0x088d5fc8);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
