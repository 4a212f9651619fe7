// Motion start on the actor's animation layers: by a record of its motion table (with the blend,
// hold and redirect rules) or by a motion id on one layer.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/motion_hold_entry.h"

namespace game::game_task {
namespace {

constexpr u32 LAYER_ID_BASE = 1000;
constexpr u32 LAYER_ID_STEP = 200;
constexpr u32 LAYER_LOOPS = 0x2;    // layer flags
constexpr u32 LAYER_STARTED = 0x1;  // layer flags, set by every motion start
constexpr u32 KIND_PRE_APPLY_A = 58;
constexpr u32 KIND_PRE_APPLY_B = 72;

u32 record(u32 actor, u32 index) { return word(actor + GAME_ACTOR_MOTION_TABLE) + MOTION_RECORD_SIZE * index; }
u32 half_blend(u32 blend) { return static_cast<u32>(kit::as_signed(blend) / 2); }
u32 next_blend(u32 actor) { return psp_load_u16(actor + GAME_ACTOR_NEXT_BLEND); }

// The layer's bookkeeping (id, half blend, start frame), then its motion data by the class
// method +32 handed to the animator. a0 = actor, a1 = id, a2 = blend, a3 = start frame, t0 = layer.
#define START_LAYER_MOTION(N)                                                                    \
  do {                                                                                           \
    psp_store_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID + 2 * reg(R_S4), reg(R_S5));                  \
    psp_store_u16(reg(R_S0) + GAME_ACTOR_MOTION_HALF_BLEND + 2 * reg(R_S4), half_blend(reg(R_S2))); \
    psp_store_u16(reg(R_S0) + GAME_ACTOR_MOTION_START + 2 * reg(R_S4), reg(R_S3));               \
    reg(R_A0) = reg(R_S0);                                                                       \
    reg(R_A1) = reg(R_S5);                                                                       \
    KIT_CALL_TO_NOADDR(N##1, word(word(reg(R_S0)) + GAME_ACTOR_VT_MOTION_DATA));                 \
    if (reg(R_V0) != 0) {                                                                        \
      reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;                                               \
      reg(R_A1) = reg(R_V0);                                                                     \
      reg(R_A2) = psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_START + 2 * reg(R_S4));             \
      reg(R_A3) = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_HALF_BLEND + 2 * reg(R_S4))); \
      reg(R_T0) = reg(R_S4);                                                                     \
      KIT_CALL_NOADDR(N##2, eboot::anim_layer_motion_start);                                     \
    }                                                                                            \
  } while (0)

}  // namespace

// 0x09ac5228 actor_set_motion: a0 = actor, a1 = record index, a2 = blend frames (0 = the record's),
// a3 = start frame (0 = the record's). Across the layer loop (head 0x09ac52dc): s0 the actor, s1
// the index, s2 the blend, s3 the start frame, s4 the layer, s5 the new id.
constexpr kit::frame_layout ACTOR_SET_MOTION_FRAME{
    32, {{R_RA, 28}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(actor_set_motion, inner(0x09ac52dc));
KIT_BODY(actor_set_motion) {
  KIT_BEGIN(actor_set_motion);
  KIT_FRAME_OPEN(ACTOR_SET_MOTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  if (word(reg(R_S0) + GAME_ACTOR_MOTION_TABLE) != 0) {
    if ((word(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & GAME_ACTOR_MOTION_REDIRECT) != 0) {
      psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS,
                    word(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & ~GAME_ACTOR_MOTION_REDIRECT);
      const u32 redirect = psp_load_u8(record(reg(R_S0), reg(R_S1)) + MOTION_RECORD_REDIRECT);
      if (redirect != 0) {
        reg(R_S1) = redirect;
        psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_TABLE, DEFAULT_MOTION_TABLE);
      }
    }
    reg(R_S4) = 0;
    KIT_LABEL(0x09ac52dc);
    while (reg(R_S4) < psp_load_u16(reg(R_S0) + GAME_ACTOR_LAYER_COUNT)) {
      const u32 r = record(reg(R_S0), reg(R_S1));
      const u32 base = LAYER_ID_BASE + LAYER_ID_STEP * reg(R_S4);
      const u32 selector = kit::sext8(psp_load_u8(r + MOTION_RECORD_LAYER));
      if (selector > 2 || selector == reg(R_S4)) {
        if (reg(R_S3) == 0) reg(R_S3) = kit::sext16(psp_load_u16(r + MOTION_RECORD_START));
        reg(R_S5) = (base + psp_load_u8(r + MOTION_RECORD_NUMBER)) & 0xFFFF;
        if (reg(R_S2) == 0) {
          reg(R_S2) = kit::sext8(psp_load_u8(r + MOTION_RECORD_BLEND));
          if (reg(R_S2) == 0) reg(R_S2) = next_blend(reg(R_S0));
        }
        const u32 current = psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID + 2 * reg(R_S4));
        const u32 flags = psp_load_u16(reg(R_S0) + GAME_ACTOR_LAYER_FLAGS + GAME_ACTOR_LAYER_STRIDE * reg(R_S4));
        if (current == reg(R_S5) && (flags & LAYER_LOOPS) != 0 && (flags & LAYER_STARTED) == 0) reg(R_S2) = 0;
        const u32 played = kit::sub(current, base);
        if (kit::slt(0, played)) {
          const u32 hold = psp_load_u8(record(reg(R_S0), played) + MOTION_RECORD_HOLD);
          const u32 entry = MOTION_HOLDS + MOTION_HOLD_ENTRY_SIZE * hold;
          if (hold != 0 && ((base + psp_load_u8(entry + MOTION_HOLD_ENTRY_NUMBER)) & 0xFFFF) == current) {
            reg(R_S5) = current;
            reg(R_S3) = kit::sext16(psp_load_u16(entry + MOTION_HOLD_ENTRY_START));
            reg(R_S2) = kit::sext8(psp_load_u8(entry + MOTION_HOLD_ENTRY_BLEND));
            if (reg(R_S2) == 0) reg(R_S2) = next_blend(reg(R_S0));
            if ((flags & LAYER_LOOPS) != 0) reg(R_S2) = 0;
          }
        }
        if (current == 0) reg(R_S2) = 0;
        const u32 kind = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
        if ((kind == KIND_PRE_APPLY_A || kind == KIND_PRE_APPLY_B) && reg(R_S2) != 0) {
          reg(R_A0) = reg(R_S0);
          KIT_CALL_NOADDR(1, actor_layers_apply_if_jointed);
        }
        START_LAYER_MOTION(2);
      }
      reg(R_S4) = reg(R_S4) + 1;
    }
    psp_store_u16(reg(R_S0) + GAME_ACTOR_NEXT_BLEND,
                  kit::sext8(psp_load_u8(record(reg(R_S0), reg(R_S1)) + MOTION_RECORD_NEXT_BLEND)));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac5520 actor_set_layer_motion: a0 = actor, a1 = motion id, a2 = blend frames, a3 = start
// frame, t0 = layer; no blend when the id already plays there or nothing plays. 32-byte frame as
// actor_set_motion's, with the same registers.
constexpr kit::frame_layout ACTOR_SET_LAYER_MOTION_FRAME{
    32, {{R_RA, 28}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S0, 0}}};
KIT_BODY(actor_set_layer_motion) {
  KIT_BEGIN(actor_set_layer_motion);
  KIT_FRAME_OPEN(ACTOR_SET_LAYER_MOTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S5) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  {
    const u32 current = psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID + 2 * reg(R_S4));
    if (current == reg(R_S5) || current == 0) reg(R_S2) = 0;
  }
  START_LAYER_MOTION(1);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef START_LAYER_MOTION

}  // namespace game::game_task
