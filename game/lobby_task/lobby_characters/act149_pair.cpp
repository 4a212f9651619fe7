// Action 149, the paired appearance: two lobby characters take turns to appear. One leaves by
// dropping 500 straight down and comes back by rising as much; the one that is up plays its
// motion and, at a fixed frame of it, drops again and hands the turn over by advancing the
// other's step. Role A (list index 0, partner in list slot 1) is up three times with motion 1050;
// role B (partner in slot 0) starts down, comes up three times with motion 1035 and a burst of
// objects at its joint 2, and stays up at the end for motion 1090.
// The frame routine opens a 32-byte frame (the burst's position vector +0, s0 +16, s1 +20,
// ra +24), keeps the character in s0 and the partner in s1, and jumps to the step's routine from
// the role's table in the lobby data; every step block of it leaves through the tail, which sets
// the floor height to the character's height and returns.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_characters/char_steps.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;
namespace cs = char_steps;

namespace {

constexpr u32 FRAME = 32;
constexpr u32 BURST_AT = 0;  // the frame's position vector
constexpr u32 A_STEPS = 9;
constexpr u32 B_STEPS = 12;
constexpr f32 DROP = 500.0f;

u32 ch() { return reg(R_S0); }
void raise(u32 c, f32 by) {
  psp_store_float(c + LOBBY_CHARACTER_POSITION + 4, psp_load_float(c + LOBBY_CHARACTER_POSITION + 4) + by);
}
// The partner's turn: its step advanced, when the slot holds one.
void hand_over(u32 partner) {
  if (partner != 0) cs::step_advance(partner);
}

}  // namespace

// animation_frame_window_test(the character's animator, layer 0, FRAME).
#define A149_PASSED(N, FRAME_NO)                              \
  reg(R_A0) = kit::add(reg(R_S0), LOBBY_CHARACTER_ANIMATOR);  \
  reg(R_A1) = 0;                                              \
  guest_regs.f[12] = (FRAME_NO);                              \
  KIT_CALL_NOADDR(N, eboot::animation_frame_window_test)
// The partner in list SLOT into s1, the step into v0 (which the routines may read), then the step's
// routine from TABLE when it has one.
#define A149_RUN(N, SLOT, TABLE, COUNT)                  \
  reg(R_A0) = psp_load_u32(LOBBY_CHARACTER_LIST_PTR);    \
  reg(R_A1) = (SLOT);                                    \
  KIT_CALL_NOADDR(N, lobby_char_at);                     \
  reg(R_S1) = reg(R_V0);                                 \
  reg(R_V0) = cs::step_of(ch());                         \
  if (reg(R_V0) < (COUNT)) KIT_JUMP(psp_load_u32((TABLE) + 4 * reg(R_V0)))

// 0x09ad1ae8 lobby_act149_update: one guest routine in the 32-byte frame: role A's step block
// from its table, or role B's dispatch (0x09ad1bf8) and its step block; the step blocks, reached
// only through the role's table, all end in the tail 0x09ad1e24. The calls are numbered by
// block: bnn for block b in address order.
constexpr kit::frame_layout LOBBY_ACT149_UPDATE_FRAME{FRAME, {{R_S0, 16}, {R_S1, 20}, {R_RA, 24}}};
KIT_ENTRIES(lobby_act149_update, inner(0x09ad1b40), inner(0x09ad1b70), inner(0x09ad1bbc), inner(0x09ad1bf8),
            inner(0x09ad1c34), inner(0x09ad1c60), inner(0x09ad1d70), inner(0x09ad1dbc), inner(0x09ad1e0c),
            inner(0x09ad1e24), inner(0x09ad1e28));
KIT_BODY(lobby_act149_update) {
  KIT_BEGIN(lobby_act149_update);
  KIT_FRAME_OPEN(LOBBY_ACT149_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(ch() + LOBBY_CHARACTER_LIST_INDEX) != 0) goto b_dispatch;
  A149_RUN(1, 1, ACT149_A_STEPS, A_STEPS);
  goto tail;

  // 0x09ad1b40 lobby_act149_a_begin
  KIT_LABEL(0x09ad1b40);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(101, lobby_char_area13_flags_clear);
  KIT_CALL_NOADDR_WITH(102, psp_func_09ABD108, reg(R_S0), 1050, 1, 0, 0);
  cs::step_advance(ch());
  goto tail;

  // 0x09ad1b70 lobby_act149_a_vanish: at frame 196 role A drops and hands the turn over.
  KIT_LABEL(0x09ad1b70);
  A149_PASSED(201, 196.0f);
  if (reg(R_V0) != 0) {
    hand_over(reg(R_S1));
    raise(ch(), -DROP);
    cs::step_advance(ch());
  }
  goto tail;

  // 0x09ad1bbc lobby_act149_a_appear: up again, its motion restarted from frame 194.
  KIT_LABEL(0x09ad1bbc);
  raise(ch(), DROP);
  KIT_CALL_NOADDR_WITH(301, lobby_set_layer_motion_always, reg(R_S0), 1050, 0, 194, 0);
  cs::step_advance(ch());
  goto tail;

  // 0x09ad1bf8 lobby_act149_b_dispatch: role B's step routine.
  KIT_LABEL(0x09ad1bf8);
b_dispatch:
  A149_RUN(401, 0, ACT149_B_STEPS, B_STEPS);
  goto tail;

  // 0x09ad1c34 lobby_act149_b_begin: role B starts out of sight.
  KIT_LABEL(0x09ad1c34);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(501, lobby_char_area13_flags_clear);
  raise(ch(), -DROP);
  cs::step_advance(ch());
  goto tail;

  // 0x09ad1c60 lobby_act149_b_appear: the burst at joint 2 with its area records (numbers 3 and 9,
  // or 3, 28 and 60 on the last appearance), then up with motion 1035.
  KIT_LABEL(0x09ad1c60);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_SP), BURST_AT);
  reg(R_A2) = 2;
  KIT_CALL_NOADDR(601, eboot::model_joint_position_get);
  reg(R_A0) = kit::add(reg(R_SP), BURST_AT);
  reg(R_A1) = 13;
  guest_regs.f[12] = psp_load_float(ACT149_BURST_SCALE);
  KIT_CALL_NOADDR(602, game_sub::spawn_class0e_at_position);
  KIT_CALL_NOADDR_WITH(603, eboot::area_create_actor_linked_model, psp_load_u32(AREA_MANAGER_PTR), 2, reg(R_S0), 3, 8,
                       0, 0);
  if (cs::step_of(ch()) == 2 || cs::step_of(ch()) == 5) {
    KIT_CALL_NOADDR_WITH(604, eboot::area_create_actor_linked_model, psp_load_u32(AREA_MANAGER_PTR), 0, reg(R_S0), 9,
                         8, 0, 0);
  } else {
    KIT_CALL_NOADDR_WITH(605, eboot::area_create_actor_linked_model, psp_load_u32(AREA_MANAGER_PTR), 0, reg(R_S0), 28,
                         8, 0, 0);
    KIT_CALL_NOADDR_WITH(606, eboot::area_create_actor_linked_model, psp_load_u32(AREA_MANAGER_PTR), 1, reg(R_S0), 60,
                         8, 0, 0);
  }
  raise(ch(), DROP);
  KIT_CALL_NOADDR_WITH(607, lobby_set_layer_motion_always, reg(R_S0), 1035, 0, 10, 0);
  cs::step_advance(ch());
  goto tail;

  // 0x09ad1d70 lobby_act149_b_vanish: at frame 28 role B drops and hands the turn over.
  KIT_LABEL(0x09ad1d70);
  A149_PASSED(701, 28.0f);
  if (reg(R_V0) != 0) {
    hand_over(reg(R_S1));
    raise(ch(), -DROP);
    cs::step_advance(ch());
  }
  goto tail;

  // 0x09ad1dbc lobby_act149_b_cue_1090: at frame 72 of the last appearance role A is released and
  // role B plays its closing motion.
  KIT_LABEL(0x09ad1dbc);
  A149_PASSED(801, 72.0f);
  if (reg(R_V0) != 0) {
    hand_over(reg(R_S1));
    KIT_CALL_NOADDR_WITH(802, psp_func_09ABD108, reg(R_S0), 1090, 4, 12, 0);
    cs::step_advance(ch());
  }
  goto tail;

  // 0x09ad1e0c lobby_act149_b_wait_end: the step read by the dispatch (v0) plus one once the
  // closing motion has ended. 0x09ad1e24 is the tail of every step (0x09ad1e28 with the height in
  // f0): the floor height follows the character's height, read after the step's work; then the
  // frame routine's frame is released.
  KIT_LABEL(0x09ad1e0c);
  if (cs::layer0_ended(ch())) cs::set_step(ch(), kit::add(reg(R_V0), 1));
  KIT_LABEL(0x09ad1e24);
tail:
  guest_regs.f[0] = psp_load_float(ch() + LOBBY_CHARACTER_POSITION + 4);
  KIT_LABEL(0x09ad1e28);
  psp_store_float(ch() + LOBBY_CHARACTER_GROUND_HEIGHT, guest_regs.f[0]);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
