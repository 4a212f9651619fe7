// Action 148, the circuit walk: a character walks one fixed round of the lobby scene, stopping
// twice for a stop motion, runs one loop round a block, halts at a fixed spot, plays two closing
// motions and reports to the game_sub roster that it is done. Each leg waits for one coordinate
// to cross its mark (or for the motion to end), then turns the character at once toward the next
// point; the walk itself is the walking motion's. The frame routine opens a 16-byte frame (s0 +0,
// ra +4), keeps the character in s0 and jumps to the step's routine from a table in the lobby
// data; every step block of it leaves through the tail, which sets the floor height and returns.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/system_services/vfpu_inline.h"
#include "game/lobby_task/lobby_actors/lobby_actor_angles.h"
#include "game/lobby_task/lobby_characters/char_steps.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;
namespace cs = char_steps;

namespace {

constexpr u32 STEPS = 17;
constexpr u32 HALTED_FROM = 15;    // from this step on the floor stays at the halt spot's
constexpr f32 HALT_FLOOR = 71.6875f;
constexpr u32 HALT_COUNTDOWN = 17;

u32 ch() { return reg(R_S0); }
f32 x_of(u32 c) { return psp_load_float(c + LOBBY_CHARACTER_POSITION); }
f32 z_of(u32 c) { return psp_load_float(c + LOBBY_CHARACTER_POSITION + 8); }

// The yaw toward (px, pz): the bearing of the way from the point to the character, normalised
// (each component clamped to [-1, 1], a zero vector stays zero), less a quarter turn, not
// wrapped.
u32 heading_toward(u32 c, f32 px, f32 pz) {
  namespace vf = eboot::vfpu_inline;
  const f32 vx = x_of(c) - px;
  const f32 vz = z_of(c) - pz;
  const f32 squares = vx * vx + vz * vz;
  const f32 scale = squares == 0.0f ? 0.0f : vf::unary(vf::VRSQ, squares);
  const f32 nx = cs::unit_clamp(vx * scale);
  const f32 nz = cs::unit_clamp(vz * scale);
  return kit::sub(lobby_angles::angle_units(vf::atan2(-nz, nx)), 0x4000);
}
void face(u32 c, f32 px, f32 pz) { cs::set_yaw(c, heading_toward(c, px, pz)); }

}  // namespace

// A leg at A that turns toward the next point once its mark is crossed, with the stretch's
// walking motion (call N) where it begins one.
#define A148_LEG(A, CROSSED, PX, PZ) \
  KIT_LABEL(A);                      \
  if (CROSSED) {                     \
    face(ch(), (PX), (PZ));          \
    cs::step_advance(ch());          \
  }                                  \
  goto tail
#define A148_WALK_LEG(N, A, CROSSED, PX, PZ, CODE)                         \
  KIT_LABEL(A);                                                            \
  if (CROSSED) {                                                           \
    face(ch(), (PX), (PZ));                                                \
    KIT_CALL_NOADDR_WITH(N, psp_func_09ABD108, reg(R_S0), CODE, 2, 10, 0); \
    cs::step_advance(ch());                                                \
  }                                                                        \
  goto tail

// 0x09acfe58 lobby_act148_update: one step block by step; 17 and above run none. One guest
// routine in the 16-byte frame: the step blocks, reached only through the step table, all end in
// the tail 0x09ad1ab4. The calls are numbered by step: snn for step s - 1.
constexpr kit::frame_layout LOBBY_ACT148_UPDATE_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(lobby_act148_update, inner(0x09acfe90), inner(0x09acfec0), inner(0x09ad0110), inner(0x09ad0354),
            inner(0x09ad058c), inner(0x09ad05d8), inner(0x09ad0820), inner(0x09ad0878), inner(0x09ad0abc),
            inner(0x09ad0cf4), inner(0x09ad0f2c), inner(0x09ad1158), inner(0x09ad1384), inner(0x09ad15b0),
            inner(0x09ad17e8), inner(0x09ad1a58), inner(0x09ad1a8c), inner(0x09ad1ab4), inner(0x09ad1ab8));
KIT_BODY(lobby_act148_update) {
  KIT_BEGIN(lobby_act148_update);
  KIT_FRAME_OPEN(LOBBY_ACT148_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = cs::step_of(ch());
  if (reg(R_V0) < STEPS) KIT_JUMP(psp_load_u32(ACT148_STEPS + 4 * reg(R_V0)));
  goto tail;

  // 0x09acfe90 lobby_act148_begin
  KIT_LABEL(0x09acfe90);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(101, lobby_char_area13_flags_clear);
  KIT_CALL_NOADDR_WITH(102, psp_func_09ABD108, reg(R_S0), 1015, 1, 0, 0);
  cs::step_advance(ch());
  goto tail;

  // 0x09acfec0 lobby_act148_leg: into the stop motion.
  A148_WALK_LEG(201, 0x09acfec0, z_of(ch()) <= 5716.0f, 5170.0f, 5250.0f, 1097);
  // 0x09ad0110 lobby_act148_leg_2
  A148_WALK_LEG(301, 0x09ad0110, cs::layer0_ended(ch()), 5334.0f, 5264.0f, 1015);
  // 0x09ad0354 lobby_act148_leg_3
  A148_LEG(0x09ad0354, x_of(ch()) >= 5334.0f, 5380.0f, 5650.0f);

  // 0x09ad058c lobby_act148_halt_4: the first stop, facing +x.
  KIT_LABEL(0x09ad058c);
  if (z_of(ch()) >= 5650.0f) {
    cs::set_yaw(ch(), 0x4000);
    KIT_CALL_NOADDR_WITH(501, psp_func_09ABD108, reg(R_S0), 1002, 4, 0, 0);
    cs::step_advance(ch());
  }
  goto tail;

  // 0x09ad05d8 lobby_act148_leg_5: the walk on starts the frame count of the next stop.
  KIT_LABEL(0x09ad05d8);
  if (cs::layer0_ended(ch())) {
    face(ch(), 4684.0f, 5460.0f);
    cs::set_countdown(ch(), 0);
    KIT_CALL_NOADDR_WITH(601, psp_func_09ABD108, reg(R_S0), 1015, 2, 10, 0);
    cs::step_advance(ch());
  }
  goto tail;

  // 0x09ad0820 lobby_act148_halt_6: the second stop, its frames counted up on every frame.
  KIT_LABEL(0x09ad0820);
  cs::set_countdown(ch(), kit::add(psp_load_u32(ch() + LOBBY_CHARACTER_ACTION_COUNTDOWN), 1));
  if (x_of(ch()) <= 4684.0f) {
    cs::set_yaw(ch(), 0xC001);
    KIT_CALL_NOADDR_WITH(701, psp_func_09ABD108, reg(R_S0), 1002, 4, 0, 0);
    cs::step_advance(ch());
  }
  goto tail;

  // 0x09ad0878 lobby_act148_leg_7
  A148_WALK_LEG(801, 0x09ad0878, cs::layer0_ended(ch()), 4885.0f, 5251.0f, 1015);
  // 0x09ad0abc lobby_act148_leg_8: the loop round the block, 8 to 13.
  A148_LEG(0x09ad0abc, x_of(ch()) >= 4885.0f, 5028.0f, 5183.0f);
  // 0x09ad0cf4 lobby_act148_leg_9
  A148_LEG(0x09ad0cf4, x_of(ch()) >= 5028.0f, 5172.0f, 5251.0f);
  // 0x09ad0f2c lobby_act148_leg_10
  A148_LEG(0x09ad0f2c, x_of(ch()) >= 5172.0f, 5172.0f, 5508.0f);
  // 0x09ad1158 lobby_act148_leg_11
  A148_LEG(0x09ad1158, z_of(ch()) >= 5508.0f, 4885.0f, 5508.0f);
  // 0x09ad1384 lobby_act148_leg_12
  A148_LEG(0x09ad1384, x_of(ch()) <= 4885.0f, 4885.0f, 5251.0f);
  // 0x09ad15b0 lobby_act148_leg_13
  A148_LEG(0x09ad15b0, z_of(ch()) <= 5251.0f, 5028.0f, 5183.0f);

  // 0x09ad17e8 lobby_act148_leg_14: put on the halt spot, turned from it toward (5040, 5379).
  KIT_LABEL(0x09ad17e8);
  if (x_of(ch()) >= 5028.0f) {
    psp_store_float(ch() + LOBBY_CHARACTER_POSITION, 5028.0f);
    psp_store_float(ch() + LOBBY_CHARACTER_POSITION + 4, 1.0f);
    psp_store_float(ch() + LOBBY_CHARACTER_POSITION + 8, 5183.0f);
    face(ch(), 5040.0f, 5379.0f);
    KIT_CALL_NOADDR_WITH(1501, psp_func_09ABD108, reg(R_S0), 1013, 4, 0, 0);
    psp_store_u8(ch() + LOBBY_CHARACTER_STEP_COUNTDOWN, HALT_COUNTDOWN);
    cs::step_advance(ch());
  }
  goto tail;

  // 0x09ad1a58 lobby_act148_settle
  KIT_LABEL(0x09ad1a58);
  if (cs::layer0_ended(ch())) {
    KIT_CALL_NOADDR_WITH(1601, psp_func_09ABD108, reg(R_S0), 1090, 4, 0, 0);
    cs::step_advance(ch());
  }
  goto tail;

  // 0x09ad1a8c lobby_act148_report_done: the roster's count once the last motion has ended; on
  // into the tail. 0x09ad1ab4 is the tail of every step: it reads the step again (0x09ad1ab8 with
  // it in v0) and holds the floor at the halt spot's from step 15 on, at the character's height
  // before; then the frame is released.
  KIT_LABEL(0x09ad1a8c);
  if (cs::layer0_ended(ch())) {
    reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
    KIT_CALL_NOADDR(1701, game_sub::roster_tally_step);
    cs::step_advance(ch());
  }
  KIT_LABEL(0x09ad1ab4);
tail:
  reg(R_V0) = cs::step_of(ch());
  KIT_LABEL(0x09ad1ab8);
  psp_store_float(ch() + LOBBY_CHARACTER_GROUND_HEIGHT,
                  reg(R_V0) >= HALTED_FROM ? HALT_FLOOR : psp_load_float(ch() + LOBBY_CHARACTER_POSITION + 4));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
