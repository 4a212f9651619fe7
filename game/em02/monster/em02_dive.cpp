// The em02 monster's dive of action (3, 13) and the matrix routines its landing uses to push the
// monster out of the ground the way the actor core turns a velocity: angles to radians, the
// identity and the turns about x, y and z on the VFPU. Main thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em02.h"

#include "game/em02/monster/em02_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace game::em02 {
namespace {

// VFPU registers: matrix n at 4n, its column c at 4n + c, element (c, r) at 4n + c + 32r; a
// matrix operand with 32 added is the matrix transposed.
constexpr u32 M0 = 0x00, M1 = 0x04, M2 = 0x08, TRANSPOSED = 0x20;
// Both lie in column 0 of matrix 3, the same registers as V_PUSH. A rotation therefore overwrites
// a loaded push, and the landing loads its push after the last turn.
constexpr u32 S_ANGLE = 0x0C, S_SCALE = 0x2C;  // two singles of matrix 3
// The push goes in through the first of these and comes out turned in the second, so the transform
// does not overwrite its own source.
constexpr u32 V_PUSH = 0x0C, V_TURNED = 0x0D;   // columns of matrix 3
// The first is the index of the VFPU constant 2 / pi, the second the operation number that makes
// the unary instruction a plain move.
constexpr u32 VCST_2_OVER_PI = 5, VMOV = 0;
constexpr f32 ANGLE_UNIT = std::bit_cast<f32>(0x38C90FDBu);  // 2 pi / 65536

// Amounts in angle words per update. Step 1 adds 424, about 2.3 degrees; the landing takes off
// 1698, about 9.3 degrees, so the tilt goes back some four times as fast as it came.
constexpr u32 TILT_RISE = 424, TILT_FALL = 1698;
// Step 1 stores the first two as the forward speed and its acceleration when it launches the
// monster. At the end of the flight BRAKE replaces the acceleration and the speed reached is left
// as it is.
constexpr f32 LAUNCH_SPEED = 80.0f, LAUNCH_ACCELERATION = 9.0f, BRAKE = -4.0f;
// The kind goes to the task object spawned at the launch, the programme to em02_substate_set at
// step 0; em02_substate_update then runs on each update of step 1.
constexpr u32 DIVE_TASK_KIND = 30, PROGRAMME_5 = 5;
// The pitch is lowered until the landing motion reaches frame 15. SINK comes off the height on
// each update of the landing, and PUSH_SHARE divides the depth below the ground: 30 units deep
// gives a push of 10.
constexpr f32 TILT_BACK_FRAME = 15.0f, SINK = 50.0f, PUSH_SHARE = 3.0f;
// The number of entries the step table must have. Step 5 leaves the step at 6, which is past the
// table and so goes straight to the tail.
constexpr u32 DIVE_STEPS = 6;
// A fixed height, unlike the first dive's limit, which is measured from the ground height under
// the monster.
constexpr f32 SECOND_DIVE_FLOOR = 1050.0f;
// The dive's 128-byte frame: the angles in radians +16, the matrix +32, the turned push +96,
// the push +112.
constexpr u32 ANGLES = 16, MATRIX = 32, TURNED = 96, PUSH = 112;

// Reads s1 anew at each use. It is valid once the dive has moved a0 there, and it relies on the
// called routines keeping s1, as the calling convention demands.
u32 actor() { return reg(R_S1); }
// Called once per update in steps 1, 2 and 3, after the movement, so it uses the speed as the
// movement left it. With 1000 to go and a speed of 80 the distance becomes 920. There is no floor
// at 0: once the monster is past the target distance the value turns negative.
void subtract_travel(u32 a) {
  psp_store_float(a + EM02_MONSTER_TARGET_DISTANCE,
                  psp_load_float(a + EM02_MONSTER_TARGET_DISTANCE) - psp_load_float(a + GAME_ACTOR_FORWARD_SPEED));
}
// Makes the movement follow the body's pitch and heading. It must run before each move of steps 2
// and 3, because the pitch changes during the landing and the landing's push clears the first of
// these words.
void tilt_angles(u32 a) {
  // Copied as whole words without conversion; the angle routines take the low 16 bits later.
  psp_store_u32(a + EM02_MONSTER_MOVE_ANGLES, psp_load_u32(a + GAME_ACTOR_PITCH));
  psp_store_u32(a + EM02_MONSTER_MOVE_ANGLES + 4, psp_load_u32(a + GAME_ACTOR_YAW));
  // No turn about z, so that rotation leaves the landing's matrix as it is.
  psp_store_u32(a + EM02_MONSTER_MOVE_ANGLES + 8, 0);
}

// Out = R(theta)^T x In on the VFPU; `column0` and `column1`/`column2` build R's columns with
// vrot (imm: cosine element, sine element << 2, 16 to negate the sine), the others stay the
// identity's.
void rotate(u32 out, u32 in, u32 frame, u32 first_column, u32 first_imm, u32 second_column, u32 second_imm) {
  // The two columns that vrot does not write must already be those of the identity, the fourth
  // among them.
  psp_vfpu_vmidt(M0, 4);
  // Keeps the plain identity in the first 64 bytes of the frame; it is loaded again below as the
  // other factor of the first product. Quad stores need addresses that are multiples of 16, so the
  // stack pointer must be one as well.
  for (u32 c = 0; c < 4; ++c) psp_vfpu_sv_q(M0 + c, frame + 16 * c);
  // The angle travels from the FPU to the VFPU through memory. Offset 76 is the last word of the
  // 80-byte frame, clear of the matrix in bytes 0 to 63.
  psp_store_float(frame + 76, guest_regs.f[12]);
  psp_vfpu_lv_s(S_ANGLE, frame + 76);
  // VFPU trigonometry counts in quarter turns, so the radians are multiplied by 2 / pi: pi / 2
  // becomes 1.
  psp_vfpu_vcst(S_SCALE, VCST_2_OVER_PI, 1);
  psp_vfpu_vmul(S_ANGLE, S_ANGLE, S_SCALE, 1);
  // One vrot writes a whole column: the cosine and the sine where the immediate says, and 0 in the
  // other elements. For the turn about z this column is (cos, sin, 0, 0).
  psp_vfpu_vrot(M0 + first_column, S_ANGLE, 4, first_imm);
  // The second column takes the same angle. About z it is (-sin, cos, 0, 0), the 16 in its
  // immediate giving the minus sign.
  psp_vfpu_vrot(M0 + second_column, S_ANGLE, 4, second_imm);
  // Both operands carry the transposed bit, so this is a straight copy. The product below then
  // writes over it.
  psp_vfpu_vmmov(M2 + TRANSPOSED, M0 + TRANSPOSED, 4);
  for (u32 c = 0; c < 4; ++c) psp_vfpu_lv_q(M1 + c, frame + 16 * c);
  // One factor is the identity saved above, so the product brings in no further turn. Matrix 2
  // serves as target because matrices 0 and 1 are still being read.
  psp_vfpu_vmmul(M2, M0, M1, 4);
  // The product goes out to the frame and straight back into matrix 1, replacing the identity
  // there and freeing matrix 2 for the input.
  for (u32 c = 0; c < 4; ++c) psp_vfpu_sv_q(M2 + c, frame + 16 * c);
  for (u32 c = 0; c < 4; ++c) psp_vfpu_lv_q(M1 + c, frame + 16 * c);
  // Loads the rows of the input as columns, hence the transposed operand in the product below. All
  // three rows are in registers before the first store to the output, so out and in may be the
  // same matrix, as they are in the dive's landing.
  for (u32 r = 0; r < 3; ++r) psp_vfpu_lv_q(M2 + r, in + 16 * r);
  // Size 3 limits the product to the upper left 3 x 3 part. With the identity as input and a
  // quarter turn about z, the first row of the result is (0, 1, 0) and the second (-1, 0, 0).
  psp_vfpu_vmmul(M0, M1 + TRANSPOSED, M2 + TRANSPOSED, 3);
  for (u32 r = 0; r < 3; ++r) {
    // Element (c, r) goes to row r, float c: for r = 1 and c = 2 that is register 0x22, stored at
    // out + 24. The fourth float of each row and the fourth row are not written, so they keep what
    // the caller put there.
    for (u32 c = 0; c < 3; ++c) psp_vfpu_sv_s(M0 + c + 32 * r, out + 16 * r + 4 * c);
  }
}

}  // namespace

// The rotations' 80-byte scratch frame keeps no register.
constexpr kit::frame_layout ROTATE_FRAME{80, {}};

// 0x09d22a30 em02_matrix_rotate_z: a0 the out matrix, a1 the in matrix (rows of four floats), f12
// the angle in radians: out = Rz^T x in, 3 x 3. 80-byte frame of scratch.
KIT_BODY(em02_matrix_rotate_z) {
  KIT_ENTER(em02_matrix_rotate_z);
  // Must come before the stack pointer is read below, which then points at the 80 scratch bytes.
  KIT_FRAME_OPEN(ROTATE_FRAME);
  // Column 0 gets its cosine in element 0 and its sine in element 1; column 1 its cosine in
  // element 1 and the negated sine in element 0. Column 2, the axis, stays (0, 0, 1).
  rotate(reg(R_A0), reg(R_A1), reg(R_SP), 0, 0 | 1 << 2, 1, 1 | 0 << 2 | 16);
  KIT_FRAME_RETURN();
}

// 0x09d22ae0 em02_matrix_rotate_x: as the turn about z, about x.
KIT_BODY(em02_matrix_rotate_x) {
  KIT_ENTER(em02_matrix_rotate_x);
  KIT_FRAME_OPEN(ROTATE_FRAME);
  // Column 1 becomes (0, cos, sin) and column 2 (0, -sin, cos). Column 0 is the axis and stays as
  // the identity has it.
  rotate(reg(R_A0), reg(R_A1), reg(R_SP), 1, 1 | 2 << 2, 2, 2 | 1 << 2 | 16);
  KIT_FRAME_RETURN();
}

// 0x09d22b90 em02_matrix_rotate_y: as the turn about z, about y.
KIT_BODY(em02_matrix_rotate_y) {
  KIT_ENTER(em02_matrix_rotate_y);
  KIT_FRAME_OPEN(ROTATE_FRAME);
  // Here the first of the two columns carries the minus sign: column 0 becomes (cos, 0, -sin) and
  // column 2 (sin, 0, cos). Moving the 16 to the other column would reverse the turn.
  rotate(reg(R_A0), reg(R_A1), reg(R_SP), 0, 0 | 2 << 2 | 16, 2, 2 | 0 << 2);
  KIT_FRAME_RETURN();
}

// 0x09d22c40 em02_matrix_identity: a0 the out matrix, 4 x 4.
KIT_BODY(em02_matrix_identity) {
  KIT_ENTER(em02_matrix_identity);
  // Uses matrix 0, which the rotations also overwrite, so no VFPU value may be expected to last
  // across these routines.
  psp_vfpu_vmidt(M0, 4);
  // Writes all 64 bytes, including the fourth row and column that the rotations leave alone. The
  // identity is symmetric, so it does not matter whether memory is read as rows or as columns. The
  // address must be a multiple of 16.
  for (u32 c = 0; c < 4; ++c) psp_vfpu_sv_q(M0 + c, reg(R_A0) + 16 * c);
  KIT_RETURN();
}

// 0x09d22c58 em02_angles_to_radians: a0 four floats out, a1 three angle words in (their low 16
// bits); the fourth float 0.
KIT_BODY(em02_angles_to_radians) {
  KIT_ENTER(em02_angles_to_radians);
  // Handles x, y and z in that order, the input and the output both advancing by 4 bytes.
  for (u32 i = 0; i < 3; ++i) {
    // The low 16 bits drop whole turns and make the result run from 0 to just under 2 pi. A word
    // of -1 is read as 65535 and gives nearly a full turn, not a small negative angle.
    psp_store_float(reg(R_A0) + 4 * i, static_cast<f32>(psp_load_u16(reg(R_A1) + 4 * i)) * ANGLE_UNIT);
  }
  // A zero word is also the float 0.0. The output therefore takes 16 bytes, which in the dive's
  // frame fill the space from +16 up to the matrix at +32.
  psp_store_u32(reg(R_A0) + 12, 0);
  KIT_RETURN();
}

}  // namespace game::em02

// The dive: F, its step table STEPS, its step entries E0 .. E5, its tail TAIL (the ground height
// into f1) and the clamp CLAMP; the flight of step 2 ends at or below the height FLIGHT_FLOOR.
namespace game::em02 {
// ra, s1 and s0 take the 12 bytes from +4. The landing's scratch starts at +16, and its four
// blocks begin at multiples of 16, as the quad loads and stores require. The push ends exactly at
// +128.
constexpr kit::frame_layout EM02_DIVE_BODY_FRAME{128, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
}  // namespace game::em02
// The step picks an address from STEPS and the body jumps to the label of that address, so E0 to
// E5 must agree with the table. A step of 6 or more skips the jump, which would otherwise read
// past the table. Steps 0 to 4 go to the tail and step 5 runs into it, so the clamp ends each
// update. That makes the landing's SINK harmless to the final height: at 120 over a ground of 100
// the monster sinks to 70 and is set back to 100. Code entering at CLAMP must bring the ground
// height in f1.
#define EM02_DIVE_BODY(F, STEPS, E0, E1, E2, E3, E4, E5, TAIL, CLAMP, FLIGHT_FLOOR)                                             \
KIT_BODY(F) {                                                                                                                   \
  KIT_BEGIN(F);                                                                                                                 \
  KIT_FRAME_OPEN(EM02_DIVE_BODY_FRAME);                                                                                         \
  reg(R_S1) = reg(R_A0);                                                                                                        \
  reg(R_S0) = kit::add(reg(R_A0), EM02_MONSTER_OWN_BLOCK);                                                                      \
  reg(R_A2) = steps::step_of(actor());                                                                                          \
  if (reg(R_A2) >= DIVE_STEPS) goto dive_tail;                                                                                  \
  KIT_JUMP(psp_load_u32((STEPS) + 4 * reg(R_A2)));                                                                              \
                                                                                                                                \
  KIT_LABEL(E0);  /* step 0 */                                                                                                  \
  steps::set_step(actor(), 1);                                                                                                  \
  psp_store_u8(actor() + GAME_ACTOR_GROUND, steps::AIRBORNE);                                                                   \
  reg(R_A0) = actor();                                                                                                          \
  reg(R_A1) = 37;                                                                                                               \
  reg(R_A2) = 0;                                                                                                                \
  reg(R_A3) = 0;                                                                                                                \
  KIT_CALL_NOADDR(1, game_task::actor_set_motion);                                                                              \
  reg(R_A0) = actor();                                                                                                          \
  reg(R_A1) = PROGRAMME_5;                                                                                                      \
  KIT_CALL_NOADDR(2, em02_substate_set);                                                                                        \
  psp_store_u32(actor() + GAME_ACTOR_PITCH, 0);                                                                                 \
  goto dive_tail;                                                                                                               \
                                                                                                                                \
  KIT_LABEL(E1);  /* step 1 */                                                                                                  \
  psp_store_u32(actor() + GAME_ACTOR_PITCH, kit::add(psp_load_u32(actor() + GAME_ACTOR_PITCH), TILT_RISE));                     \
  KIT_CALL_NOADDR_WITH(3, em02_substate_update, actor());                                                                       \
  subtract_travel(actor());                                                                                                     \
  if (!steps::layer0_running(actor())) {                                                                                        \
    steps::set_step(actor(), 2);                                                                                                \
    psp_store_u8(actor() + GAME_ACTOR_GROUND, steps::AIRBORNE);                                                                 \
    reg(R_A0) = actor();                                                                                                        \
    reg(R_A1) = 38;                                                                                                             \
    reg(R_A2) = 0;                                                                                                              \
    reg(R_A3) = 0;                                                                                                              \
    KIT_CALL_NOADDR(4, game_task::actor_set_motion);                                                                            \
    psp_store_float(actor() + GAME_ACTOR_VELOCITY, 0.0f);                                                                       \
    psp_store_float(actor() + GAME_ACTOR_LIFT_A, 0.0f);                                                                         \
    psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, LAUNCH_SPEED);                                                          \
    psp_store_float(actor() + GAME_ACTOR_ACCELERATION, 0.0f);                                                                   \
    psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 4, 0.0f);                                                               \
    psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 8, LAUNCH_ACCELERATION);                                                \
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                                                                          \
    reg(R_A1) = actor();                                                                                                        \
    reg(R_A2) = DIVE_TASK_KIND;                                                                                                 \
    KIT_CALL_NOADDR(5, game_task::spawn_task_object_em02_a);                                                                    \
  }                                                                                                                             \
  goto dive_tail;                                                                                                               \
                                                                                                                                \
  KIT_LABEL(E2);  /* step 2 */                                                                                                  \
  tilt_angles(actor());                                                                                                         \
  reg(R_A0) = actor();                                                                                                          \
  reg(R_A1) = kit::add(actor(), EM02_MONSTER_MOVE_ANGLES);                                                                      \
  KIT_CALL_NOADDR(6, game_task::actor_move_and_accelerate);                                                                     \
  subtract_travel(actor());                                                                                                     \
  if (psp_load_float(actor() + GAME_ACTOR_POSITION_Y) <= (FLIGHT_FLOOR)) {                                                      \
    steps::set_step(actor(), 3);                                                                                                \
    reg(R_A0) = actor();                                                                                                        \
    reg(R_A1) = 39;                                                                                                             \
    reg(R_A2) = 0;                                                                                                              \
    reg(R_A3) = 0;                                                                                                              \
    KIT_CALL_NOADDR(7, game_task::actor_set_motion);                                                                            \
    psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 8, BRAKE);                                                              \
  }                                                                                                                             \
  goto dive_tail;                                                                                                               \
                                                                                                                                \
  KIT_LABEL(E3);  /* step 3, the landing */                                                                                     \
  reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);                                                                           \
  reg(R_A1) = 0;                                                                                                                \
  guest_regs.f[12] = TILT_BACK_FRAME;                                                                                           \
  KIT_CALL_NOADDR(8, eboot::animation_frame_reached_test);                                                                      \
  if (reg(R_V0) == 0) psp_store_u32(actor() + GAME_ACTOR_PITCH, kit::sub(psp_load_u32(actor() + GAME_ACTOR_PITCH), TILT_FALL)); \
  tilt_angles(actor());                                                                                                         \
  reg(R_A0) = actor();                                                                                                          \
  reg(R_A1) = kit::add(actor(), EM02_MONSTER_MOVE_ANGLES);                                                                      \
  KIT_CALL_NOADDR(9, game_task::actor_move_and_accelerate);                                                                     \
  subtract_travel(actor());                                                                                                     \
  if (psp_load_float(actor() + GAME_ACTOR_POSITION_Y) < psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT)) {                   \
    psp_store_u32(actor() + EM02_MONSTER_MOVE_ANGLES, 0);                                                                       \
    psp_store_float(reg(R_SP) + PUSH, (psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT) -                                     \
                                       psp_load_float(actor() + GAME_ACTOR_POSITION_Y)) / PUSH_SHARE);                          \
    psp_store_float(reg(R_SP) + PUSH + 4, 0.0f);                                                                                \
    psp_store_float(reg(R_SP) + PUSH + 8, 0.0f);                                                                                \
    reg(R_A0) = kit::add(reg(R_SP), ANGLES);                                                                                    \
    reg(R_A1) = kit::add(actor(), EM02_MONSTER_MOVE_ANGLES);                                                                    \
    KIT_CALL_NOADDR(10, em02_angles_to_radians);                                                                                \
    reg(R_A0) = kit::add(reg(R_SP), MATRIX);                                                                                    \
    KIT_CALL_NOADDR(11, em02_matrix_identity);                                                                                  \
    reg(R_A0) = kit::add(reg(R_SP), MATRIX);                                                                                    \
    reg(R_A1) = kit::add(reg(R_SP), MATRIX);                                                                                    \
    guest_regs.f[12] = psp_load_float(reg(R_SP) + ANGLES + 4);                                                                  \
    KIT_CALL_NOADDR(12, em02_matrix_rotate_y);                                                                                  \
    reg(R_A0) = kit::add(reg(R_SP), MATRIX);                                                                                    \
    reg(R_A1) = kit::add(reg(R_SP), MATRIX);                                                                                    \
    guest_regs.f[12] = psp_load_float(reg(R_SP) + ANGLES);                                                                      \
    KIT_CALL_NOADDR(13, em02_matrix_rotate_x);                                                                                  \
    reg(R_A0) = kit::add(reg(R_SP), MATRIX);                                                                                    \
    reg(R_A1) = kit::add(reg(R_SP), MATRIX);                                                                                    \
    guest_regs.f[12] = psp_load_float(reg(R_SP) + ANGLES + 8);                                                                  \
    KIT_CALL_NOADDR(14, em02_matrix_rotate_z);                                                                                  \
    psp_vfpu_lv_q(V_PUSH, reg(R_SP) + PUSH);                                                                                    \
    for (u32 r = 0; r < 3; ++r) psp_vfpu_lv_q(M2 + r, reg(R_SP) + MATRIX + 16 * r);                                             \
    psp_vfpu_vunary(VMOV, V_TURNED + 96, V_PUSH + 96, 1);                                                                       \
    psp_vfpu_vtfm(V_TURNED, M2 + TRANSPOSED, V_PUSH, 3);                                                                        \
    psp_vfpu_sv_q(V_TURNED, reg(R_SP) + TURNED);                                                                                \
    for (u32 k = 0; k < 3; ++k) {                                                                                               \
      psp_store_float(actor() + GAME_ACTOR_POSITION + 4 * k,                                                                    \
                      psp_load_float(actor() + GAME_ACTOR_POSITION + 4 * k) + psp_load_float(reg(R_SP) + TURNED + 4 * k));      \
    }                                                                                                                           \
  }                                                                                                                             \
  psp_store_float(actor() + GAME_ACTOR_POSITION_Y, psp_load_float(actor() + GAME_ACTOR_POSITION_Y) - SINK);                     \
  if (!steps::layer0_running(actor())) {                                                                                        \
    steps::set_step(actor(), 4);                                                                                                \
    reg(R_A0) = actor();                                                                                                        \
    reg(R_A1) = 36;                                                                                                             \
    reg(R_A2) = 0;                                                                                                              \
    reg(R_A3) = 0;                                                                                                              \
    KIT_CALL_NOADDR(15, game_task::actor_set_motion);                                                                           \
    psp_store_u32(actor() + GAME_ACTOR_PITCH, 0);                                                                               \
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);                                                                               \
  }                                                                                                                             \
  goto dive_tail;                                                                                                               \
                                                                                                                                \
  KIT_LABEL(E4);  /* step 4 */                                                                                                  \
  if (!steps::layer0_running(actor())) {                                                                                        \
    steps::set_step(actor(), 5);                                                                                                \
    reg(R_A0) = actor();                                                                                                        \
    reg(R_A1) = 8;                                                                                                              \
    reg(R_A2) = 0;                                                                                                              \
    reg(R_A3) = 0;                                                                                                              \
    KIT_CALL_NOADDR(16, game_task::actor_set_motion);                                                                           \
  }                                                                                                                             \
  goto dive_tail;                                                                                                               \
                                                                                                                                \
  KIT_LABEL(E5);  /* step 5 */                                                                                                  \
  if (!steps::layer0_running(actor())) {                                                                                        \
    steps::set_step(actor(), 6);                                                                                                \
    KIT_CALL_NOADDR_WITH(17, em02_change_action_0_1, actor());                                                                  \
  }                                                                                                                             \
                                                                                                                                \
dive_tail:                                                                                                                      \
  KIT_LABEL(TAIL);                                                                                                              \
  guest_regs.f[1] = psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT);                                                         \
  KIT_LABEL(CLAMP);  /* f1 the ground height */                                                                                 \
  if (psp_load_float(actor() + GAME_ACTOR_POSITION_Y) < guest_regs.f[1]) {                                                      \
    psp_store_float(actor() + GAME_ACTOR_POSITION_Y, guest_regs.f[1]);                                                          \
  }                                                                                                                             \
  KIT_FRAME_RETURN();                                                                                                           \
  KIT_END();                                                                                                                    \
}

namespace game::em02 {

// 0x09d22698 psp_func_09D22698: a0 the monster; the dive of action (3, 13). It tilts up under
// motion 37 on movement programme 5, is launched under motion 38 with an em02 task object, flies
// along its tilt until near the ground, brakes under motion 39, tilts back and sinks to the
// ground (pushed out sideways by a third of any depth), plays motion 8 and asks for (0, 1). The
// step entries 0x09d226d8 .. 0x09d229e0 run in its 128-byte frame (s0 the own block +4, s1 the
// monster +8, ra +12) and end in the tail 0x09d22a00, which loads the ground height into f1 for
// the clamp at 0x09d22a04.
KIT_ENTRIES(psp_func_09D22698, inner(0x09d226d8), inner(0x09d2270c), inner(0x09d227a4), inner(0x09d22820),
            inner(0x09d229ac), inner(0x09d229e0), inner(0x09d22a00), inner(0x09d22a04));
// In the landing the first move angle is cleared before the matrix is built and the third is
// already 0, so just the heading turns the push. The push starts along x and therefore stays
// level: it shifts the monster sideways and leaves its height to the sink and the clamp. At height
// 70 over a ground of 100 its length is 10. The last argument is pasted into step 2 and worked out
// there after each move, so the flight's limit follows the ground height of that moment.
EM02_DIVE_BODY(psp_func_09D22698, EM02_DIVE_STEPS, 0x09d226d8, 0x09d2270c, 0x09d227a4, 0x09d22820, 0x09d229ac,
               0x09d229e0, 0x09d22a00, 0x09d22a04,
               psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT) + psp_load_float(EM02_DIVE_FLIGHT_FLOOR))

// 0x09d22f00 psp_func_09D22F00: a0 the monster; the second dive, of action (3, 20): the dive above
// with its own step table and entries (0x09d22f40 .. 0x09d23240, the tail 0x09d23260 and the clamp
// 0x09d23264), whose flight ends at or below the height 1050.
KIT_ENTRIES(psp_func_09D22F00, inner(0x09d22f40), inner(0x09d22f74), inner(0x09d2300c), inner(0x09d23084),
            inner(0x09d2320c), inner(0x09d23240), inner(0x09d23260), inner(0x09d23264));
// The addresses must be the ones listed in KIT_ENTRIES just above, in the order of the steps, then
// the tail and the clamp. The fixed limit applies to the end of the flight alone: the landing's
// push and the tail's clamp still use the monster's own ground height. A change to the shared body
// changes both dives.
EM02_DIVE_BODY(psp_func_09D22F00, EM02_SECOND_DIVE_STEPS, 0x09d22f40, 0x09d22f74, 0x09d2300c, 0x09d23084,
               0x09d2320c, 0x09d23240, 0x09d23260, 0x09d23264, SECOND_DIVE_FLOOR)

}  // namespace game::em02
