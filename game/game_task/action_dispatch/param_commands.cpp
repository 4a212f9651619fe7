// The actor parameter commands of the action script: 13 resets parameter k (or all), 12 sets it
// (or all) to a value, through jump tables of parameter entries in the overlay's data; 10 sets
// byte +975. Runs on the game task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 RESET_ENTRY_COUNT = 11;
constexpr u32 SET_ENTRY_COUNT = 10;
constexpr u32 ALL_PASSES = 10;  // k = 0: the numbers 1 to 10
constexpr u32 VT_PARAM_148 = 148, VT_PARAM_156 = 156, VT_PARAM_164 = 164, VT_PARAM_204 = 204, VT_PARAM_212 = 212;

u32 virtual_of(u32 actor, u32 slot) { return psp_load_u32(psp_load_u32(actor) + slot); }

}  // namespace

// A virtual parameter entry: the actor's method at SLOT with (actor, VALUE), then NEXT.
#define PARAM_VIRTUAL_ENTRY(N, E, SLOT, ACTOR, VALUE, NEXT)  \
  KIT_LABEL(E);                                             \
  kit::reg(R_A0) = kit::reg(ACTOR);                         \
  kit::reg(R_A1) = (VALUE);                                 \
  KIT_CALL_TO_NOADDR(N, virtual_of(kit::reg(ACTOR), SLOT)); \
  goto NEXT

// Command 13: a0 = actor, a1 = the parameter number (0: all); v0 = a1 + 1. The actor in s4, a1 in
// s3, the number in s2, the passes done in s1 and their count in s0.
// 0x09abc758 action_reset_params
constexpr kit::frame_layout ACTION_RESET_PARAMS_FRAME{
    32, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(action_reset_params, inner(0x09abc7a0), inner(0x09abc7c8), inner(0x09abc7d0), inner(0x09abc7d8),
            inner(0x09abc7e0), inner(0x09abc7e8), inner(0x09abc804), inner(0x09abc820), inner(0x09abc83c),
            inner(0x09abc858), inner(0x09abc874), inner(0x09abc87c), inner(0x09abc880), inner(0x09abc894));
KIT_BODY(action_reset_params) {
  KIT_BEGIN(action_reset_params);
  KIT_FRAME_OPEN(ACTION_RESET_PARAMS_FRAME);
  kit::reg(R_S4) = kit::reg(R_A0);
  kit::reg(R_S3) = kit::reg(R_A1);
  kit::reg(R_S2) = psp_load_u8(kit::reg(R_S3));
  kit::reg(R_S0) = 1;
  if (kit::reg(R_S2) == 0) {
    kit::reg(R_S2) = 1;
    kit::reg(R_S0) = ALL_PASSES;
  }
  kit::reg(R_S1) = 0;
  kit::reg(R_V0) = kit::reg(R_S2);
reset_select:
  KIT_LABEL(0x09abc7a0);  // the selector: the entry of number v0
  if (kit::reg(R_V0) < RESET_ENTRY_COUNT) KIT_JUMP(psp_load_u32(PARAM_COMMANDS_RESET_ENTRIES + 4 * kit::reg(R_V0)));
  goto reset_next;
  KIT_LABEL(0x09abc7c8);
  psp_store_u8(kit::reg(R_S4) + GAME_ACTOR_GAUGE_EVENT, 0);
  goto reset_next;
  KIT_LABEL(0x09abc7d0);
  psp_store_u8(kit::reg(R_S4) + GAME_ACTOR_DRAIN_B_EMPTY, 0);
  goto reset_next;
  KIT_LABEL(0x09abc7d8);
  psp_store_u8(kit::reg(R_S4) + GAME_ACTOR_AREA_POINT_BLOCK, 0);
  goto reset_next;
  KIT_LABEL(0x09abc7e0);
  psp_store_u8(kit::reg(R_S4) + GAME_ACTOR_BYTE_1326, 0);
  goto reset_next;
  PARAM_VIRTUAL_ENTRY(1, 0x09abc7e8, VT_PARAM_148, R_S4, 0, reset_next);
  PARAM_VIRTUAL_ENTRY(2, 0x09abc804, VT_PARAM_156, R_S4, 0, reset_next);
  PARAM_VIRTUAL_ENTRY(3, 0x09abc820, VT_PARAM_164, R_S4, 0, reset_next);
  PARAM_VIRTUAL_ENTRY(4, 0x09abc83c, VT_PARAM_204, R_S4, 0, reset_next);
  PARAM_VIRTUAL_ENTRY(5, 0x09abc858, VT_PARAM_212, R_S4, 0, reset_next);
  KIT_LABEL(0x09abc874);
  psp_store_u16(kit::reg(R_S4) + GAME_ACTOR_PREVIOUS_AREA, 0xFFFF);
reset_next:
  KIT_LABEL(0x09abc87c);  // the next number
  kit::reg(R_V0) = kit::reg(R_S2) + 1;
  KIT_LABEL(0x09abc880);  // the loop step
  kit::reg(R_S1) = kit::reg(R_S1) + 1;
  kit::reg(R_S2) = kit::reg(R_V0) & 0xFF;
  if (kit::reg(R_S1) < kit::reg(R_S0)) {
    kit::reg(R_V0) = kit::reg(R_S2);
    goto reset_select;
  }
  KIT_LABEL(0x09abc894);  // the return tail
  kit::reg(R_V0) = kit::reg(R_S3) + 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

// Command 12: a0 = actor, a1 = the parameter number (0: all) and the value; v0 = a1 + 2. The actor
// in s2, a1 in s6, the number in s1, the passes done in s5, their count in s4, the value in s0 and
// s3.
// 0x09abd218 action_set_params
constexpr kit::frame_layout ACTION_SET_PARAMS_FRAME{
    32, {{R_RA, 28}, {R_S6, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(action_set_params, inner(0x09abd270), inner(0x09abd298), inner(0x09abd2a0), inner(0x09abd2a8),
            inner(0x09abd2b0), inner(0x09abd2b8), inner(0x09abd2d4), inner(0x09abd2f0), inner(0x09abd30c),
            inner(0x09abd328), inner(0x09abd33c), inner(0x09abd340), inner(0x09abd354));
KIT_BODY(action_set_params) {
  KIT_BEGIN(action_set_params);
  KIT_FRAME_OPEN(ACTION_SET_PARAMS_FRAME);
  kit::reg(R_S2) = kit::reg(R_A0);
  kit::reg(R_S6) = kit::reg(R_A1);
  kit::reg(R_S0) = psp_load_u8(kit::reg(R_S6) + 1);
  kit::reg(R_S3) = kit::reg(R_S0);
  kit::reg(R_S1) = psp_load_u8(kit::reg(R_S6));
  kit::reg(R_S4) = 1;
  if (kit::reg(R_S1) == 0) {
    kit::reg(R_S1) = 1;
    kit::reg(R_S4) = ALL_PASSES;
  }
  kit::reg(R_S5) = 0;
set_select:
  KIT_LABEL(0x09abd270);  // the selector: the entry of number s1
  kit::reg(R_V0) = kit::reg(R_S1);
  if (kit::reg(R_V0) < SET_ENTRY_COUNT) KIT_JUMP(psp_load_u32(PARAM_COMMANDS_SET_ENTRIES + 4 * kit::reg(R_V0)));
  goto set_next;
  KIT_LABEL(0x09abd298);
  psp_store_u8(kit::reg(R_S2) + GAME_ACTOR_GAUGE_EVENT, kit::reg(R_S0));
  goto set_next;
  KIT_LABEL(0x09abd2a0);
  psp_store_u8(kit::reg(R_S2) + GAME_ACTOR_DRAIN_B_EMPTY, kit::reg(R_S0));
  goto set_next;
  KIT_LABEL(0x09abd2a8);
  psp_store_u8(kit::reg(R_S2) + GAME_ACTOR_AREA_POINT_BLOCK, kit::reg(R_S0));
  goto set_next;
  KIT_LABEL(0x09abd2b0);
  psp_store_u8(kit::reg(R_S2) + GAME_ACTOR_BYTE_1326, kit::reg(R_S0));
  goto set_next;
  PARAM_VIRTUAL_ENTRY(1, 0x09abd2b8, VT_PARAM_148, R_S2, kit::reg(R_S3), set_next);
  PARAM_VIRTUAL_ENTRY(2, 0x09abd2d4, VT_PARAM_156, R_S2, kit::reg(R_S3), set_next);
  PARAM_VIRTUAL_ENTRY(3, 0x09abd2f0, VT_PARAM_164, R_S2, kit::reg(R_S3), set_next);
  PARAM_VIRTUAL_ENTRY(4, 0x09abd30c, VT_PARAM_204, R_S2, kit::reg(R_S3), set_next);
  PARAM_VIRTUAL_ENTRY(5, 0x09abd328, VT_PARAM_212, R_S2, kit::reg(R_S3), set_next);
set_next:
  KIT_LABEL(0x09abd33c);  // the next number
  kit::reg(R_V0) = kit::reg(R_S1) + 1;
  KIT_LABEL(0x09abd340);  // the loop step
  kit::reg(R_S5) = kit::reg(R_S5) + 1;
  kit::reg(R_S1) = kit::reg(R_V0) & 0xFF;
  if (kit::reg(R_S5) < kit::reg(R_S4)) goto set_select;
  KIT_LABEL(0x09abd354);  // the return tail
  kit::reg(R_V0) = kit::reg(R_S6) + 2;
  KIT_FRAME_RETURN();
  KIT_END();
}

// Command 10: a0 = actor, a1 = the value; v0 = a1 + 1. A leaf.
// 0x09abd208 action_set_byte_975
KIT_BODY(action_set_byte_975) {
  KIT_ENTER(action_set_byte_975);
  psp_store_u8(kit::reg(R_A0) + GAME_ACTOR_REACTION_CLASS, psp_load_u8(kit::reg(R_A1)));
  kit::reg(R_V0) = kit::reg(R_A1) + 1;
  KIT_RETURN();
}

}  // namespace game::game_task
