// The lobby player character's motion effects: the burst, the piece shower and the repeated
// effects of motion 250, the objects of motions 1415 and 1418 at their frames, then the main
// executable's effect step. Guest thread of the lobby task only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/lobby_task/falling_piece_params.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

constexpr u32 PIECE_CLASS = 4173;
constexpr u32 BURST_KIND = 7;
constexpr f32 TWO_PI = 6.2831855f;

// The frame (256 bytes): f20..f30 at +24..+64, s0..s4 at +72..+88, ra at +92; the scale at +96,
// the spin at +112, the rotation at +128, the positions at +144 and +160.
constexpr u32 EFFECTS_FRAME = 256;
// Offsets from sp of 16-byte vectors. The 16 bytes at sp itself hold the last four arguments of
// the piece spawn, so nothing else may be kept there.
constexpr u32 PIECE_SCALE = 96;
constexpr u32 PIECE_SPIN = 112;
constexpr u32 PIECE_ROTATION = 128;
constexpr u32 PIECE_POSITION = 144;
constexpr u32 FORWARD_POSITION = 160;

// A field of the burst record (a FallingPieceParams in the module's data).
f32 burst(u32 field) { return psp_load_float(BURST_RECORD + field); }

// Writes a whole vector with w = 0, so no old stack value is left in its last word.
void quad(u32 at, f32 x, f32 y, f32 z) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, 0.0f);
}

// A random value modulo a truncated spread, as the guest divides (a zero divisor leaves the
// dividend as the remainder).
f32 spread_offset(u32 random, f32 spread) {
  // Eight times the spread, cut to an integer. Callers subtract four times the spread, which
  // centres the result: with spread 10 the divisor is 80, a random 4660 leaves 20, and 20 - 40 =
  // -20; the range is -40 to 39.
  const u32 divisor = kit::trunc_w(8.0f * spread);
  // The dividend is cut to 16 bits and so never negative. The remainder is left in hi, which has
  // to be read before another division.
  kit::div(random & 0xFFFF, divisor);
  return static_cast<f32>(kit::as_signed(guest_regs.hi));
}

}  // namespace

// Asks the animator about one frame; the answer is in v0, and callers compare it with 1. It
// expands to several statements, so it must not be the body of an if without braces.
#define FRAME_TEST(N, F, FRAME)                                \
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;           \
  reg(R_A1) = 0;                                               \
  guest_regs.f[12] = (FRAME);                                  \
  KIT_CALL_NOADDR(N, eboot::F)

// 0x09aa9fe0 lobby_player_motion_effects: a0 = character. s0 = character, s1 = loop counter,
// s2 = its count.
constexpr kit::frame_layout LOBBY_PLAYER_MOTION_EFFECTS_FRAME{
    EFFECTS_FRAME, {{R_RA, 92}, {R_S4, 88}, {R_S3, 84}, {R_S2, 80}, {R_S1, 76}, {R_S0, 72},
                    {kit::float_reg(20), 24}, {kit::float_reg(21), 28}, {kit::float_reg(22), 32},
                    {kit::float_reg(23), 36}, {kit::float_reg(24), 40}, {kit::float_reg(25), 44},
                    {kit::float_reg(26), 48}, {kit::float_reg(27), 52}, {kit::float_reg(28), 56},
                    {kit::float_reg(29), 60}, {kit::float_reg(30), 64}}};
// The inner addresses are those of the labels in the body and must change together with them. The
// resume address is where the last call, at 0x09aaa628, returns to.
KIT_ENTRIES(lobby_player_motion_effects, inner(0x09aaa1e0), inner(0x09aaa214), inner(0x09aaa2a4), inner(0x09aaa580),
            inner(0x09aaa584), inner(0x09aaa62c), resume(0x09aaa630));
// The character, loop counter and count stay in s0 to s2 instead of C++ locals, because a start at
// an inner label has only the registers and the frame to go on.
KIT_BODY(lobby_player_motion_effects) {
  KIT_BEGIN(lobby_player_motion_effects);
  KIT_FRAME_OPEN(LOBBY_PLAYER_MOTION_EFFECTS_FRAME);
  reg(R_S0) = reg(R_A0);
  // The motion picks the branch: 1415, 1418 or 250. Any other motion goes straight to the
  // hand-over, which no path skips.
  reg(R_V1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_EFFECT_MOTION);
  if (reg(R_V1) == 1415) {
    FRAME_TEST(1, animation_frame_window_test, 50.0f);
    if (reg(R_V0) != 1) goto hand_over;
    reg(R_A0) = reg(R_S0);
    // A second condition for motion 1415: the actor must also match the record, otherwise nothing
    // is spawned.
    KIT_CALL_NOADDR(2, eboot::actor_id666_matches_record);
    if (reg(R_V0) != 1) goto hand_over;
    for (u32 i = 0; i < 3; ++i) {
      // The point 120 units ahead along the character's z axis. From (10, 0, 5) with axis (0, 0,
      // 1) it is (10, 0, 125).
      psp_store_float(reg(R_SP) + FORWARD_POSITION + 4 * i,
                      psp_load_float(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD + 4 * i) +
                          120.0f * psp_load_float(reg(R_S0) + PLAYER_CHARACTER_AXIS_Z + 4 * i));
    }
    psp_store_float(reg(R_SP) + FORWARD_POSITION + 12, psp_load_float(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD + 12));  // the quad's w: POSITION_QUAD is x, y, z, w
    reg(R_A0) = reg(R_SP) + FORWARD_POSITION;
    reg(R_A1) = BURST_KIND;
    // The yaw is a full word, but only its low 16 bits are passed: 0x18000 becomes 0x8000.
    reg(R_A2) = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_YAW) & 0xFFFF;
    KIT_CALL_NOADDR(3, game_sub::spawn_class02_at);
    goto hand_over;
  }
  if (reg(R_V1) == 1418) {
    FRAME_TEST(4, animation_frame_window_test, 36.0f);
    if (reg(R_V0) != 1) goto hand_over;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 18;
    reg(R_A2) = 24;
    reg(R_A3) = 0;
    // No record for this effect; the same spawn at frame 446 of motion 250 passes one here.
    reg(R_T0) = 0;
    guest_regs.f[12] = 0.3f;
    KIT_CALL_NOADDR(5, game_sub::spawn_class0d_at_entity);
    goto hand_over;
  }
  if (reg(R_V1) != 250) goto hand_over;
  FRAME_TEST(6, animation_frame_window_test, 98.0f);
  if (reg(R_V0) != 1) {
    // The burst has two frames, 98 and 198. If neither matches, the jump skips only the burst and
    // the pieces; the tests for frames 446 and 360 still run.
    FRAME_TEST(7, animation_frame_window_test, 198.0f);
    if (reg(R_V0) != 1) goto frame446;
  }
  // the burst
  reg(R_A0) = BURST_RECORD;
  reg(R_A1) = BURST_KIND;
  reg(R_A2) = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_YAW) & 0xFFFF;
  KIT_CALL_NOADDR(8, game_sub::spawn_class02_at);
  KIT_CALL_NOADDR_WITH(9, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
  // The remainder is 0 to 2, so the loop below makes 7 to 9 area records.
  reg(R_S2) = kit::add(7, (reg(R_V0) & 0xFFFF) % 3);
  reg(R_S1) = 0;
  KIT_LABEL(0x09aaa1e0);  // the area-record loop: s1 of s2
  while (kit::slt(reg(R_S1), reg(R_S2))) {
    // The arguments are loaded again on each pass, because the call is free to change the argument
    // registers.
    reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
    reg(R_A1) = 4;
    reg(R_A2) = 0;
    reg(R_A3) = BURST_RECORD;
    guest_regs.f[12] = 0.6f;
    KIT_CALL_NOADDR(10, eboot::area_rec_create_j);
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  KIT_LABEL(0x09aaa214);  // the piece count
  KIT_CALL_NOADDR_WITH(11, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
  // Five pieces, or six when the random value is odd.
  reg(R_S2) = kit::add(5, reg(R_V0) & 1);
  reg(R_S1) = 0;
  KIT_LABEL(0x09aaa2a4);  // the piece loop: s1 of s2
  while (kit::slt(reg(R_S1), reg(R_S2))) {
    // The draw still takes a number from the generator. Without it each later draw of the piece
    // would get a different value.
    KIT_CALL_NOADDR_WITH(12, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);  // a value not used
    KIT_CALL_NOADDR_WITH(13, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    // Height is drawn before width, and this order decides which random number goes where. The
    // offset runs from minus four times the field up to just under plus four times.
    psp_store_float(reg(R_SP) + PIECE_POSITION + 4,
                    psp_load_float(BURST_RECORD + 4) + spread_offset(reg(R_V0), burst(FALLING_PIECE_PARAMS_HALF_HEIGHT)) -
                        4.0f * burst(FALLING_PIECE_PARAMS_HALF_HEIGHT));
    KIT_CALL_NOADDR_WITH(14, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_float(reg(R_SP) + PIECE_POSITION,
                    psp_load_float(BURST_RECORD) + spread_offset(reg(R_V0), burst(FALLING_PIECE_PARAMS_HALF_WIDTH)) -
                        4.0f * burst(FALLING_PIECE_PARAMS_HALF_WIDTH));
    // Depth has no random part: all pieces of a shower start at the same z.
    psp_store_float(reg(R_SP) + PIECE_POSITION + 8, psp_load_float(BURST_RECORD + 8) + burst(FALLING_PIECE_PARAMS_HEIGHT_OFFSET));
    psp_store_float(reg(R_SP) + PIECE_POSITION + 12, 0.0f);
    KIT_CALL_NOADDR_WITH(15, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    // The 16 bits are a share of a full turn about z: 0x4000 is a quarter, 90 degrees or about
    // 1.5708. The two factors of 360 cancel on paper, but removing them could change the rounding.
    quad(reg(R_SP) + PIECE_ROTATION, 0.0f, 0.0f,
         static_cast<f32>(reg(R_V0) & 0xFFFF) * 360.0f / 65536.0f / 360.0f * TWO_PI);
    KIT_CALL_NOADDR_WITH(16, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    // The same conversion for a very small angle: the remainder 0 to 23 gives 0 to 2.3 steps of
    // 1/65536 turn, at most about 0.00022 radians.
    quad(reg(R_SP) + PIECE_SPIN, 0.0f, 0.0f,
         static_cast<f32>((reg(R_V0) & 0xFFFF) % 24) * 0.1f * 360.0f / 65536.0f / 360.0f * TWO_PI);
    KIT_CALL_NOADDR_WITH(17, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    {
      // One factor for all three axes, from 1.00 to 1.49.
      const f32 s = 1.0f + static_cast<f32>((reg(R_V0) & 0xFFFF) % 50) * 0.01f;
      quad(reg(R_SP) + PIECE_SCALE, s, s, s);
    }
    KIT_CALL_NOADDR_WITH(18, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    // An even random value picks 94, an odd one 72.
    reg(R_A3) = (reg(R_V0) & 1) == 0 ? 94 : 72;
    reg(R_A0) = PIECE_CLASS;
    reg(R_A1) = psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_SET1_MODELS;
    reg(R_A2) = psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_SET1_DRAWS;
    reg(R_T0) = 13;
    reg(R_T1) = reg(R_SP) + PIECE_POSITION;
    reg(R_T2) = reg(R_SP) + PIECE_ROTATION;
    reg(R_T3) = reg(R_SP) + PIECE_SCALE;
    // The arguments that no longer fit in registers go to the bottom of the frame. The spin is
    // passed as an address, like position, rotation and scale in t1 to t3.
    psp_store_u32(reg(R_SP), PIECE_RECORD_A);
    psp_store_u32(reg(R_SP) + 4, reg(R_SP) + PIECE_SPIN);
    psp_store_u32(reg(R_SP) + 8, PIECE_RECORD_B);
    psp_store_u32(reg(R_SP) + 12, PIECE_RECORD_C);
    KIT_CALL_NOADDR(19, game_sub::spawn_class21);
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  KIT_LABEL(0x09aaa580);  // the frame-446 effect
// The burst falls through to here, so one update can make the burst and still test the later
// frames.
frame446:
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
  // An entry at this label comes after a0 was set, so it must bring the animator's address in a0
  // itself.
  KIT_LABEL(0x09aaa584);
  reg(R_A1) = 0;
  guest_regs.f[12] = 446.0f;
  KIT_CALL_NOADDR(20, eboot::animation_frame_window_test);
  if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 18;
    reg(R_A2) = 21;
    reg(R_A3) = 0;
    reg(R_T0) = FRAME446_RECORD;
    guest_regs.f[12] = 0.5f;
    KIT_CALL_NOADDR(21, game_sub::spawn_class0d_at_entity);
  }
  FRAME_TEST(22, animation_frame_reached_test, 360.0f);
  // The mask 0x17 leaves bit 3 free, so the counter passes at 0, 8, 32, 40, 64 and so on: two
  // effects 8 frames apart, then a gap of 24.
  if (reg(R_V0) == 1 && (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 0x17) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 2;
    reg(R_A2) = 15;
    reg(R_A3) = 18;
    reg(R_T0) = FRAME360_RECORD;
    guest_regs.f[12] = 0.8f;
    KIT_CALL_NOADDR(23, game_sub::spawn_class06_at_joint);
  }
// Every branch ends here, whether or not it spawned something, so the frame is closed in one
// place.
hand_over:
  KIT_LABEL(0x09aaa62c);  // the hand-over to the main executable's effect step
  // The calls above may have changed a0, so the character is taken from s0 again.
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x09aaa628, game_sub::player_motion_effects);  // returns onto the return
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
