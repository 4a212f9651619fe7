// The em40 per-motion frame effects: the remembered layer-0 motion code selects one block, whose
// steps test frames of layer 0 (a window passed in this update, a span the playhead lies in, with
// the phase, flag and height tests) and spawn the motion's effect and task objects; every block
// ends in the routine's common end. Guest code: only with the CPU token.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em40.h"

#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em40/em40_monster.h"

namespace game::em40 {

using kit::reg;

namespace {

// The routine's frame: f20 +16, s0 (the actor) +24, ra +28; the blocks' scratch above.
constexpr u32 FRAME = 192, F20_SLOT = 16, S0_SLOT = 24, RA_SLOT = 28;
// The exit reloads ra before the inner entry 0x09d2bd9c and the rest after it.
constexpr kit::frame_layout EFFECTS_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {kit::float_reg(20), F20_SLOT}}};
// Offsets from sp of four 16-byte areas. The bytes from 96 up to the frame's end at 192 serve as
// scratch for zero_vector, whose callers pass 96 to 176 in steps of 16.
constexpr u32 FRAME_JOINT_AT = 32, FRAME_OFFSET_1034_AT = 48, FRAME_OFFSET_1031_AT = 64, FRAME_ZERO_AT = 80;
constexpr u32 EFFECTS_ON = GAME_ACTOR_EMITTING;  // bit 0x20 of the motion flags
constexpr u32 JOINT_35 = 35;
// Zero cannot be mistaken for one of the block addresses below, so it can mark a code that is
// known but has no steps.
constexpr u32 NO_BLOCK = 0;

// The compare chain: each code with its block (1076 has none and ends at once).
struct Link {
  // Pairs a motion code with the guest address of the label where its steps begin.
  u32 code, block;
};
// The codes are distinct, so the order of the links does not change which block is found. Codes
// 1014, 1085, 1086, 1088 and 1089 share one block. A block named here also needs its label in the
// body and its address in the entry list.
constexpr Link CHAIN[] = {
    {1111, 0x09d2ba54}, {1110, 0x09d2b7c4}, {1109, 0x09d2b724}, {1106, 0x09d2b4f0}, {1104, 0x09d2b370},
    {1102, 0x09d2b1a0}, {1101, 0x09d2b068}, {1100, 0x09d2aefc}, {1096, 0x09d2adf8}, {1095, 0x09d2ad14},
    {1091, 0x09d2abd0}, {1090, 0x09d2aaec}, {1087, 0x09d2aa98}, {1084, 0x09d2aa28}, {1079, 0x09d2a9bc},
    {1078, 0x09d2a984}, {1076, NO_BLOCK},   {1074, 0x09d2a93c}, {1069, 0x09d2a8f4}, {1068, 0x09d2a8b8},
    {1065, 0x09d2a7f8}, {1061, 0x09d2a7c0}, {1060, 0x09d2a720}, {1057, 0x09d2a604}, {1052, 0x09d2a4c4},
    {1051, 0x09d2a384}, {1047, 0x09d2a350}, {1043, 0x09d2a23c}, {1042, 0x09d2a100}, {1041, 0x09d29f4c},
    {1040, 0x09d29ef4}, {1038, 0x09d29e8c}, {1036, 0x09d29e28}, {1034, 0x09d29df4}, {1031, 0x09d29dc0},
    {1019, 0x09d29c9c}, {1018, 0x09d29ba8}, {1017, 0x09d29af0}, {1015, 0x09d29908}, {1089, 0x09d29898},
    {1088, 0x09d29898}, {1086, 0x09d29898}, {1085, 0x09d29898}, {1014, 0x09d29898}, {1013, 0x09d29844},
    {1011, 0x09d297d4}, {1010, 0x09d29720}, {1008, 0x09d29580}, {1007, 0x09d293e0}, {1006, 0x09d292b4},
    {1005, 0x09d29188}, {1004, 0x09d2911c}, {1003, 0x09d29048},
};

// Reads s0 at each use, so the helpers built on it work only once the body has put the actor
// there, and they rely on called routines preserving that register.
u32 actor() { return kit::reg(R_S0); }
// Loads the pointer and the 16-bit counter afresh at each use. The count belongs to the game
// state, so tests on it do not follow the motion's playhead.
u32 phase() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER); }
// True for one counter value in four: 40 and 44 pass, 41 to 43 do not.
bool phase_4() { return (phase() & 3) == 0; }
bool effects_on() { return (psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS) & EFFECTS_ON) != 0; }
// The height test: +516 at most +716 plus 1000 (a NaN fails it).
bool low_enough() {
  // The limit is inclusive: with the ground at 200, a height of 1200 passes and 1201 fails.
  return psp_load_float(actor() + GAME_ACTOR_POSITION_Y) <= psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT) + 1000.0f;
}
// Frame 2 scaled by the motion's speed: 1.5 gives frame 3 and 0.5 gives frame 1. At speed 1 the
// result is 2 by either branch.
f32 speed_frame_2() {
  const f32 speed = psp_load_float(actor() + GAME_ACTOR_MOTION_SPEED);
  return speed != 1.0f ? 2.0f * speed : 2.0f;
}
u32 action_index() { return psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER); }
// Looks at the lowest bit alone; other marks in the byte do not affect the result.
bool final_mark() { return (psp_load_u8(actor() + GAME_ACTOR_FINAL_MARKS) & 1) != 0; }
// Gives a guest address inside the open frame, so it has a meaning only between the opening of the
// frame and its close.
u32 at_sp(u32 offset) { return kit::add(kit::reg(R_SP), offset); }
// The zero vector: four zero words at SCRATCH, then one vector of them at +80.
void zero_vector(u32 scratch) {
  // SCRATCH must leave 16 bytes inside the frame. The largest value used, 176, fills bytes 176 to
  // 191 of 192. The copy at +80 is the one passed to the spawn, and it is rebuilt before each use.
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(at_sp(scratch + i), 0);
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(at_sp(FRAME_ZERO_AT + i), psp_load_u32(at_sp(scratch + i)));
}

}  // namespace

// The layer-0 frame tests: v0 non-zero when the playhead passes FRAME in this step (WINDOW) or
// stands at or past it (REACHED).
#define ME_TEST(N, TEST, FRAME)                                  \
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);          \
  reg(R_A1) = 0;                                                 \
  guest_regs.f[12] = (FRAME);                                    \
  KIT_CALL_NOADDR(N, TEST)
// The answer arrives in v0 and the next call overwrites it, so the test of v0 has to follow
// directly. The argument registers are reloaded each time because a call may change them.
#define ME_WINDOW(N, FRAME) ME_TEST(N, eboot::animation_frame_window_test, FRAME)
// Stays true for the rest of the motion once the frame is reached, so it must be paired with an
// upper bound to describe a span.
#define ME_REACHED(N, FRAME) ME_TEST(N, eboot::animation_frame_reached_test, FRAME)
// Window F1 or F2 (or F3, F4): the first passed ends the testing.
#define ME_WINDOW2(N, F1, F2)                \
  ME_WINDOW(9##N##0, F1);                       \
  if (reg(R_V0) == 0) {                      \
    ME_WINDOW(9##N##1, F2);                     \
  }
// Further frames are tested only while v0 is zero. However many of the frames one update passes,
// the caller sees one hit and spawns once.
#define ME_WINDOW3(N, F1, F2, F3)            \
  ME_WINDOW2(N, F1, F2);                     \
  if (reg(R_V0) == 0) {                      \
    ME_WINDOW(9##N##2, F3);                     \
  }
// The call numbers are pasted together from N: ME_WINDOW4(192, ...) uses 91920 to 91923. The
// leading 9 keeps them apart from the plain numbers 1 to 250 in the body.
#define ME_WINDOW4(N, F1, F2, F3, F4)        \
  ME_WINDOW3(N, F1, F2, F3);                 \
  if (reg(R_V0) == 0) {                      \
    ME_WINDOW(9##N##3, F4);                     \
  }
// Span A-B: A reached and B not; v0 1 inside.
#define ME_SPAN(N, A, B)                     \
  ME_REACHED(9##N##0, A);                       \
  if (reg(R_V0) != 0) {                      \
    ME_REACHED(9##N##1, B);                     \
    reg(R_V0) = reg(R_V0) == 0 ? 1 : 0;      \
  }
// Each span includes its first frame and excludes its last: for 12 to 24, frame 12 is inside and
// frame 24 is not. The second span is tested only when the playhead is outside the first, and v0
// ends as 1 inside either.
#define ME_SPAN2(N, A, B, C, D)              \
  ME_SPAN(N##0, A, B);                       \
  if (reg(R_V0) == 0) {                      \
    ME_SPAN(N##1, C, D);                     \
  }
// Number pasting nests here: N 56 gives spans 560, 561 and 562, whose calls become 95600, 95601,
// 95610 and so on.
#define ME_SPAN3(N, A, B, C, D, E, F)        \
  ME_SPAN2(N, A, B, C, D);                   \
  if (reg(R_V0) == 0) {                      \
    ME_SPAN(N##2, E, F);                     \
  }
// The flag gate: with bit 0x20 clear the block ends.
#define ME_GATE() \
  if (!effects_on()) goto common_end
// spawn_class14_at_entity_point(s0, POINT, VARIANT, SIZE).
#define ME_C14(N, POINT, VARIANT, SIZE)      \
  reg(R_A0) = reg(R_S0);                     \
  reg(R_A1) = (POINT);                       \
  reg(R_A2) = (VARIANT);                     \
  guest_regs.f[12] = (SIZE);                 \
  KIT_CALL_NOADDR(N, game_sub::spawn_class14_at_entity_point)
// The same with a random bit (BASE + the low bit of random16 stream 1) as the variant.
#define ME_C14_RANDOM(N, POINT, BASE, SIZE)                  \
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                   \
  reg(R_A1) = 1;                                             \
  KIT_CALL_NOADDR(9##N##0, eboot::random16);                    \
  reg(R_A2) = kit::add((BASE), reg(R_V0) & 0xFFFF & 1);      \
  reg(R_A0) = reg(R_S0);                                     \
  reg(R_A1) = (POINT);                                       \
  guest_regs.f[12] = (SIZE);                                 \
  KIT_CALL_NOADDR(9##N##1, game_sub::spawn_class14_at_entity_point)
// spawn_class14_at_entity_point_b(s0, WORD, POINT, VARIANT, the zero vector, SIZE).
#define ME_C14B(N, SCRATCH, WORD, POINT, VARIANT, SIZE) \
  zero_vector(SCRATCH);                                 \
  reg(R_A0) = reg(R_S0);                                \
  reg(R_A1) = (WORD);                                   \
  reg(R_A2) = (POINT);                                  \
  reg(R_A3) = (VARIANT);                                \
  reg(R_T0) = at_sp(FRAME_ZERO_AT);                           \
  guest_regs.f[12] = (SIZE);                            \
  KIT_CALL_NOADDR(N, game_sub::spawn_class14_at_entity_point_b)
// spawn_class0d_at_entity_scaled(s0, POINT, VARIANT, SCALE).
#define ME_C0D(N, POINT, VARIANT, SCALE)     \
  reg(R_A0) = reg(R_S0);                     \
  reg(R_A1) = (POINT);                       \
  reg(R_A2) = (VARIANT);                     \
  guest_regs.f[12] = (SCALE);                \
  KIT_CALL_NOADDR(N, game_sub::spawn_class0d_at_entity_scaled)
// The span step of the phase: SPAN passed and the phase's low two bits 0, a random-bit class-0x14
// effect at point 26.
#define ME_PHASE_SPARKS(N) \
  if (reg(R_V0) != 0 && phase_4()) { ME_C14_RANDOM(N, 26, 0, 1.0f); }
// The offset vector (0, 10, 140) at AT (its fourth word left) and the phase effect with it.
#define ME_PHASE_EFFECT(N, AT)                              \
  psp_store_float(at_sp(AT), 0.0f);                         \
  psp_store_float(at_sp(AT + 4), 10.0f);                    \
  psp_store_float(at_sp(AT + 8), 140.0f);                   \
  reg(R_A0) = reg(R_S0);                                    \
  reg(R_A1) = 34;                                           \
  reg(R_A2) = at_sp(AT);                                    \
  guest_regs.f[12] = 1.6f;                                  \
  KIT_CALL_NOADDR(N, game_task::behaviour_call_by_state_phase)

// 0x09d28d98 em40_motion_effects: a0 the actor. The remembered motion code brought up to date, then
// the block of the code (0x09d29048 .. 0x09d2ba54), each ending in the common end (0x09d2bd9c the
// part after the reload of ra).
KIT_ENTRIES(em40_motion_effects, inner(0x09d29048), inner(0x09d2911c), inner(0x09d29188), inner(0x09d292b4),
            inner(0x09d293e0), inner(0x09d29580), inner(0x09d29720), inner(0x09d297d4), inner(0x09d29844),
            inner(0x09d29898), inner(0x09d29908), inner(0x09d29af0), inner(0x09d29ba8), inner(0x09d29c9c),
            inner(0x09d29dc0), inner(0x09d29df4), inner(0x09d29e28), inner(0x09d29e8c), inner(0x09d29ef4),
            inner(0x09d29f4c), inner(0x09d2a100), inner(0x09d2a23c), inner(0x09d2a350), inner(0x09d2a384),
            inner(0x09d2a4c4), inner(0x09d2a604), inner(0x09d2a720), inner(0x09d2a7c0), inner(0x09d2a7f8),
            inner(0x09d2a8b8), inner(0x09d2a8f4), inner(0x09d2a93c), inner(0x09d2a984), inner(0x09d2a9bc),
            inner(0x09d2aa28), inner(0x09d2aa98), inner(0x09d2aaec), inner(0x09d2abd0), inner(0x09d2ad14),
            inner(0x09d2adf8), inner(0x09d2aefc), inner(0x09d2b068), inner(0x09d2b1a0), inner(0x09d2b370),
            inner(0x09d2b4f0), inner(0x09d2b724), inner(0x09d2b7c4), inner(0x09d2ba54), inner(0x09d2bd9c));
// The frame is opened, the motion code is remembered, and the chain jumps to one block, which runs
// its steps in order and goes to the common end. The blocks are entries too; one entered directly
// relies on the frame being open already and on s0 holding the actor, since neither is set up
// there.
KIT_BODY(em40_motion_effects) {
  KIT_BEGIN(em40_motion_effects);
  KIT_FRAME_OPEN(EFFECTS_FRAME);
  // The caller's s0 belongs in the frame before this line overwrites it. From here on the helpers
  // and macros find the actor through s0, while a0 is reused for arguments.
  reg(R_S0) = reg(R_A0);
  reg(R_A2) = kit::add(reg(R_A0), 1936);
  // The copy is sign-extended and the id is not, so ids from 0x8000 up always compare unequal. The
  // store then writes the value that is already there, and the copy still ends equal to the id.
  if (kit::sext16(psp_load_u16(reg(R_S0) + EM40_MONSTER_MOTION_COPY)) != psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID)) {
    psp_store_u16(reg(R_S0) + EM40_MONSTER_MOTION_COPY, psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID));
  }
  // Selection goes by the remembered copy, which the lines above have just matched to the current
  // id. A code with no link, such as 1012, falls out of the loop to the common end.
  for (const Link& l : CHAIN) {
    if (kit::sext16(psp_load_u16(reg(R_S0) + EM40_MONSTER_MOTION_COPY)) == l.code) {
      // This must come before the jump, because zero is a marker and not a label. Leaving the loop
      // has the same effect as finding no link.
      if (l.block == NO_BLOCK) break;
      KIT_JUMP(l.block);
    }
  }
  goto common_end;

  KIT_LABEL(0x09d29048);  // 1003
  // Both calls are made on each update of this motion with no window test here; the frame number
  // is handed over as an argument instead.
  KIT_CALL_NOADDR_WITH(1, em40_frame_camera_effect, reg(R_S0), 52, 1);
  KIT_CALL_NOADDR_WITH(2, em40_frame_camera_effect, reg(R_S0), 116, 1);
  // The three windows are independent, each with its own spawn, so an update that passes two of
  // them spawns both objects.
  ME_WINDOW(3, speed_frame_2());
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(4, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 2); }
  ME_WINDOW(5, 50.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(6, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 3); }
  ME_WINDOW(7, 120.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(8, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 4); }
  goto common_end;

  KIT_LABEL(0x09d2911c);  // 1004
  // Frame 38 uses point 3 and frame 74 point 2, with variant and size unchanged.
  ME_WINDOW(9, 38.0f);
  if (reg(R_V0) != 0) { ME_C14(10, 3, 0, 1.0f); }
  ME_WINDOW(11, 74.0f);
  if (reg(R_V0) != 0) { ME_C14(12, 2, 0, 1.0f); }
  goto common_end;

  KIT_LABEL(0x09d29188);  // 1005
  KIT_CALL_NOADDR_WITH(13, em40_frame_camera_effect, reg(R_S0), 60, 1);
  ME_WINDOW(14, speed_frame_2());
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(15, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 5); }
  ME_WINDOW(16, 30.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(17, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 6); }
  // The gate stands after the task objects, so they appear whatever the flag says. Moved above
  // them, it would suppress them along with the sparks.
  ME_GATE();
  ME_SPAN(18, 2.0f, 78.0f);
  // Both conditions must hold: at frame 40 with the counter at 101 nothing is spawned, and at 104
  // one effect is.
  if (reg(R_V0) != 0 && phase_4()) { ME_C14(19, 26, 1, 1.0f); }
  goto common_end;

  KIT_LABEL(0x09d292b4);  // 1006
  KIT_CALL_NOADDR_WITH(20, em40_frame_camera_effect, reg(R_S0), 60, 1);
  // Frame 30 is tested before the early frame here, the reverse of 1005. The order decides the
  // spawn order if one update passes both.
  ME_WINDOW(21, 30.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(22, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 7); }
  ME_WINDOW(23, speed_frame_2());
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(24, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 8); }
  ME_GATE();
  ME_SPAN(25, 2.0f, 78.0f);
  // Variant 0 where 1005 uses 1; the span and the phase condition are the same.
  if (reg(R_V0) != 0 && phase_4()) { ME_C14(26, 26, 0, 1.0f); }
  goto common_end;

  KIT_LABEL(0x09d293e0);  // 1007
  ME_WINDOW(27, 18.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(28, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 9); }
  ME_WINDOW(29, speed_frame_2());
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(30, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 10); }
  ME_GATE();
  // The variant changes with the playhead: 1 from frame 2, then 0 from frame 20. Frames 18 and 19
  // lie in neither span and give no sparks.
  ME_SPAN(31, 2.0f, 18.0f);
  if (reg(R_V0) != 0 && phase_4()) { ME_C14(32, 26, 1, 1.0f); }
  ME_SPAN(33, 20.0f, 70.0f);
  if (reg(R_V0) != 0 && phase_4()) { ME_C14(34, 26, 0, 1.0f); }
  goto common_end;

  KIT_LABEL(0x09d29580);  // 1008
  ME_WINDOW(35, speed_frame_2());
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(36, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 11); }
  ME_WINDOW(37, 18.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(38, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 12); }
  ME_GATE();
  // The spans are those of 1007 with the variants exchanged: 0 first, then 1.
  ME_SPAN(39, 2.0f, 18.0f);
  if (reg(R_V0) != 0 && phase_4()) { ME_C14(40, 26, 0, 1.0f); }
  ME_SPAN(41, 20.0f, 70.0f);
  if (reg(R_V0) != 0 && phase_4()) { ME_C14(42, 26, 1, 1.0f); }
  goto common_end;

  KIT_LABEL(0x09d29720);  // 1010
  ME_WINDOW(43, 42.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(44, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 25); }
  ME_WINDOW(45, speed_frame_2());
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(46, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 26); }
  // Object 26 is spawned twice in the motion, at the scaled early frame and again at 74, each from
  // its own test.
  ME_WINDOW(47, 74.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(48, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 26); }
  goto common_end;

  KIT_LABEL(0x09d297d4);  // 1011
  // One spawn serves all three frames, so the point, variant and scale cannot differ between them.
  ME_WINDOW3(49, 52.0f, 104.0f, 162.0f);
  if (reg(R_V0) != 0) { ME_C0D(50, 2, 7, 5.0f); }
  goto common_end;

  KIT_LABEL(0x09d29844);  // 1013
  ME_WINDOW2(51, 26.0f, 52.0f);
  if (reg(R_V0) != 0) { ME_C0D(52, 1, 7, 5.0f); }
  goto common_end;

  KIT_LABEL(0x09d29898);  // 1014, 1085, 1086, 1088 and 1089
  ME_GATE();
  // No playhead test is made, so the effect repeats for as long as the motion lasts, on counter
  // values that are multiples of 10. The variant is 2 plus a random bit, so 2 or 3. When the
  // 16-bit counter wraps from 65535 to 0, one gap is shorter: 65530 to 0 is six counts.
  if (phase() % 10 == 0) { ME_C14_RANDOM(53, 25, 2, 1.0f); }
  goto common_end;

  KIT_LABEL(0x09d29908);  // 1015
  ME_WINDOW3(54, 8.0f, 86.0f, 160.0f);
  // The height is read only when a window has been passed, and too great a height drops the effect
  // without postponing it.
  if (reg(R_V0) != 0 && low_enough()) { ME_C14(55, 1, 0, 1.0f); }
  ME_GATE();
  // The result is left in v0 for the spark step on the next line, so no call may be put between
  // the two.
  ME_SPAN3(56, 70.0f, 84.0f, 146.0f, 156.0f, 220.0f, 234.0f);
  ME_PHASE_SPARKS(57);
  goto common_end;

  KIT_LABEL(0x09d29af0);  // 1017
  ME_WINDOW(58, 18.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(59, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 19); }
  // Frames 12 and 72 share point 2, while frame 40 below uses point 3.
  ME_WINDOW2(60, 12.0f, 72.0f);
  if (reg(R_V0) != 0) { ME_C14(61, 2, 0, 1.0f); }
  ME_WINDOW(62, 40.0f);
  if (reg(R_V0) != 0) { ME_C14(63, 3, 0, 1.0f); }
  goto common_end;

  KIT_LABEL(0x09d29ba8);  // 1018
  ME_WINDOW3(64, 42.0f, 102.0f, 156.0f);
  if (reg(R_V0) != 0 && low_enough()) { ME_C14(65, 1, 0, 1.0f); }
  ME_GATE();
  ME_WINDOW(66, 38.0f);
  // One hit spawns two effects at the same point, variant 5 first and then 4. Both sit under a
  // single test because the first spawn may change v0.
  if (reg(R_V0) != 0) {
    ME_C14(67, 25, 5, 1.0f);
    ME_C14(68, 25, 4, 1.0f);
  }
  goto common_end;

  KIT_LABEL(0x09d29c9c);  // 1019
  ME_WINDOW(69, speed_frame_2());
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(70, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 13); }
  ME_WINDOW(71, 16.0f);
  // The landing effect takes only the actor and sits above the gate, so the flag does not affect
  // it.
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(72, em40_landing_effect);
  }
  ME_GATE();
  ME_SPAN(73, 18.0f, 44.0f);
  ME_PHASE_SPARKS(74);
  goto common_end;

  KIT_LABEL(0x09d29dc0);  // 1031
  // There is no window, gate or phase test, so the call is made on each update of the motion. The
  // position is passed by address and must stay in the open frame until the call returns.
  ME_PHASE_EFFECT(75, FRAME_OFFSET_1031_AT);
  goto common_end;

  KIT_LABEL(0x09d29df4);  // 1034: the steps of 1031
  // The values are those of 1031; what differs is the place in the frame where the vector is
  // built.
  ME_PHASE_EFFECT(76, FRAME_OFFSET_1034_AT);
  goto common_end;

  KIT_LABEL(0x09d29e28);  // 1036
  // Frame 50 is tested before frame 46, so an update that passes both spawns object 1 ahead of
  // object 33.
  ME_WINDOW(77, 50.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(78, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 1); }
  ME_WINDOW(79, 46.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(80, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 33); }
  goto common_end;

  KIT_LABEL(0x09d29e8c);  // 1038
  ME_WINDOW(81, 148.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(82, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 15); }
  ME_WINDOW(83, 156.0f);
  if (reg(R_V0) != 0) { ME_C14(84, 0, 0, 1.0f); }
  goto common_end;

  KIT_LABEL(0x09d29ef4);  // 1040
  ME_WINDOW(85, 60.0f);
  // Both spawns hang on the same window. The task object's arguments are loaded after the first
  // call, since that call may change the argument registers.
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 5;
    reg(R_A2) = 1;
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(86, game_sub::spawn_class0f_on_entity);
    KIT_CALL_NOADDR_WITH(87, game_task::spawn_task_object_em40,
                         psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 22);
  }
  goto common_end;

  KIT_LABEL(0x09d29f4c);  // 1041: one test of the action index decides steps 1 and 2
  // With any other action index neither test at frames 96 and 100 is made; the three steps after
  // this block run in either case.
  if (action_index() == 11) {
    ME_WINDOW(88, 96.0f);
    // Scratch 176 is the highest area that fits, ending exactly at the frame size of 192.
    if (reg(R_V0) != 0) { ME_C14B(89, 176, 1, 30, 27, 1.5f); }
    ME_WINDOW(90, 100.0f);
    if (reg(R_V0) != 0) { ME_C14B(91, 160, 0, 30, 21, 1.5f); }
  }
  ME_WINDOW(92, 108.0f);
  // The mark is read only once frame 108 has been passed, so its state at that moment picks object
  // 40 when set or 37 when clear.
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(93, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0),
                                             final_mark() ? 40 : 37); }
  ME_WINDOW(94, 104.0f);
  if (reg(R_V0) != 0) { ME_C14(95, 1, 0, 1.0f); }
  ME_WINDOW(96, 200.0f);
  if (reg(R_V0) != 0) { ME_C14(97, 1, 0, 1.0f); }
  goto common_end;

  KIT_LABEL(0x09d2a100);  // 1042
  KIT_CALL_NOADDR_WITH(98, em40_frame_camera_effect, reg(R_S0), 44, 1);
  KIT_CALL_NOADDR_WITH(99, em40_frame_camera_effect, reg(R_S0), 73, 1);
  ME_WINDOW(100, 30.0f);
  // Object 39 needs action 12 with the final mark clear. Action 12 with the mark set gives 17, as
  // does any other action.
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(101, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0),
                                             action_index() == 12 && !final_mark() ? 39 : 17); }
  ME_GATE();
  ME_SPAN(102, 6.0f, 38.0f);
  if (reg(R_V0) != 0 && phase_4()) { ME_C14(103, 26, 0, 1.0f); }
  goto common_end;

  KIT_LABEL(0x09d2a23c);  // 1043
  KIT_CALL_NOADDR_WITH(104, em40_frame_camera_effect, reg(R_S0), 44, 1);
  KIT_CALL_NOADDR_WITH(105, em40_frame_camera_effect, reg(R_S0), 73, 1);
  ME_WINDOW(106, 30.0f);
  // The final mark is not consulted here: action 12 with the mark set gives 39, where 1042 would
  // give 17.
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(107, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0),
                                             action_index() == 12 ? 39 : 17); }
  ME_GATE();
  ME_SPAN(108, 6.0f, 38.0f);
  if (reg(R_V0) != 0 && phase_4()) { ME_C14(109, 26, 1, 1.0f); }
  goto common_end;

  KIT_LABEL(0x09d2a350);  // 1047
  ME_WINDOW(110, 30.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(111, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 34); }
  goto common_end;

  KIT_LABEL(0x09d2a384);  // 1051
  ME_GATE();
  ME_SPAN3(112, 72.0f, 80.0f, 132.0f, 140.0f, 184.0f, 192.0f);
  // No phase test follows the spans, so an effect is spawned on each update inside them and not on
  // every fourth count.
  if (reg(R_V0) != 0) { ME_C14_RANDOM(113, 26, 0, 1.0f); }
  goto common_end;

  KIT_LABEL(0x09d2a4c4);  // 1052: the action pair read once, before the first window
  // The pair 2, 12 adds the frame-70 step; the three windows after this block are tested for every
  // action.
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) == 2 && action_index() == 12) {
    ME_WINDOW(114, 70.0f);
    if (reg(R_V0) != 0) {
      reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
      reg(R_A1) = JOINT_35;
      KIT_CALL_NOADDR(115, eboot::model_joint_at);
      // Three words are copied, 12 bytes in all. It has to happen now, because v0 holds the
      // joint's address only until the next call returns its own result there.
      for (u32 i = 0; i < 12; i += 4) psp_store_u32(at_sp(FRAME_JOINT_AT + i), psp_load_u32(reg(R_V0) + MODEL_JOINT_WORLD_POSITION + i));
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(116, eboot::actor_id666_matches_record);
      // Only a result of exactly 1 spawns at the saved position. Task object 22 below is spawned
      // either way.
      if (reg(R_V0) == 1) {
        reg(R_A0) = at_sp(FRAME_JOINT_AT);
        reg(R_A1) = 4;
        reg(R_A2) = 0;
        guest_regs.f[12] = 1.0f;
        KIT_CALL_NOADDR(117, game_sub::spawn_class0f_at_position_owned);
      }
      KIT_CALL_NOADDR_WITH(118, game_task::spawn_task_object_em40,
                           psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 22);
    }
  }
  ME_WINDOW(119, 72.0f);
  if (reg(R_V0) != 0) { ME_C14(120, 4, 0, 1.0f); }
  ME_WINDOW(121, 80.0f);
  if (reg(R_V0) != 0) { ME_C14(122, 1, 0, 1.0f); }
  ME_WINDOW(123, 84.0f);
  // Frame 84 returns to point 4, this time with variant 1 instead of the 0 used at frame 72.
  if (reg(R_V0) != 0) { ME_C14(124, 4, 1, 1.0f); }
  goto common_end;

  KIT_LABEL(0x09d2a604);  // 1057
  ME_WINDOW(125, 12.0f);
  if (reg(R_V0) != 0) { ME_C14(126, 4, 0, 1.0f); }
  ME_WINDOW(127, 30.0f);
  if (reg(R_V0) != 0) { ME_C14(128, 5, 0, 1.0f); }
  ME_WINDOW(129, 28.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(130, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 27); }
  // The windows are not in playhead order: the early scaled frame comes fourth. As each has its
  // own test, the order matters only when one update passes several.
  ME_WINDOW(131, speed_frame_2());
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(132, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 31); }
  ME_WINDOW(133, 36.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(134, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 32); }
  goto common_end;

  KIT_LABEL(0x09d2a720);  // 1060
  ME_WINDOW(135, 44.0f);
  if (reg(R_V0) != 0) { ME_C0D(136, 27, 7, 1.0f); }
  ME_WINDOW(137, 62.0f);
  if (reg(R_V0) != 0) { ME_C0D(138, 22, 7, 1.0f); }
  ME_WINDOW(139, 80.0f);
  // The last step uses a different spawn routine from the two before it, at half size and with
  // variant 128.
  if (reg(R_V0) != 0) { ME_C14(140, 1, 128, 0.5f); }
  goto common_end;

  KIT_LABEL(0x09d2a7c0);  // 1061
  ME_WINDOW(141, 24.0f);
  if (reg(R_V0) != 0) { ME_C0D(142, 26, 7, 1.0f); }
  goto common_end;

  KIT_LABEL(0x09d2a7f8);  // 1065
  ME_WINDOW(143, 20.0f);
  if (reg(R_V0) != 0) { ME_C14(144, 3, 128, 1.0f); }
  // Frames 128 and 164 repeat the effect of frame 20 at the same point, but with size 0.6 in place
  // of 1.
  ME_WINDOW2(145, 128.0f, 164.0f);
  if (reg(R_V0) != 0) { ME_C14(146, 3, 128, 0.6f); }
  ME_WINDOW(147, 60.0f);
  if (reg(R_V0) != 0) { ME_C14(148, 1, 128, 1.0f); }
  goto common_end;

  KIT_LABEL(0x09d2a8b8);  // 1068
  ME_WINDOW(149, 270.0f);
  if (reg(R_V0) != 0) { ME_C14(150, 18, 128, 0.9f); }
  goto common_end;

  KIT_LABEL(0x09d2a8f4);  // 1069
  // The camera routine is given the same frame, 26, that the window below tests. A change to one
  // needs the same change to the other to keep them together.
  KIT_CALL_NOADDR_WITH(151, em40_frame_camera_effect, reg(R_S0), 26, 2);
  ME_WINDOW(152, 26.0f);
  if (reg(R_V0) != 0) { ME_C14(153, 18, 128, 1.0f); }
  goto common_end;

  KIT_LABEL(0x09d2a93c);  // 1074
  KIT_CALL_NOADDR_WITH(154, em40_frame_camera_effect, reg(R_S0), 26, 2);
  ME_WINDOW(155, 26.0f);
  // The steps match 1069 except for the variant, 129 instead of 128.
  if (reg(R_V0) != 0) { ME_C14(156, 18, 129, 1.0f); }
  goto common_end;

  KIT_LABEL(0x09d2a984);  // 1078
  ME_WINDOW(157, 8.0f);
  if (reg(R_V0) != 0) { ME_C14(158, 11, 0, 1.0f); }
  goto common_end;

  KIT_LABEL(0x09d2a9bc);  // 1079
  ME_WINDOW3(159, 48.0f, 106.0f, 174.0f);
  // The same object number serves all three frames, and each hit spawns a new object.
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(160, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 16); }
  goto common_end;

  KIT_LABEL(0x09d2aa28);  // 1084
  ME_WINDOW3(161, 42.0f, 60.0f, 80.0f);
  if (reg(R_V0) != 0) { ME_C14(162, 1, 0, 1.0f); }
  goto common_end;

  KIT_LABEL(0x09d2aa98);  // 1087
  // The sole step uses the scaled early frame, so at speed 2 it looks for frame 4 and not frame 2.
  ME_WINDOW(163, speed_frame_2());
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(164, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 38); }
  goto common_end;

  KIT_LABEL(0x09d2aaec);  // 1090: two spawns per hit, the height tested afresh
  ME_WINDOW(165, 50.0f);
  if (reg(R_V0) != 0 && low_enough()) {
    ME_C14(166, 9, 0, 1.0f);
    ME_C14(167, 14, 0, 1.0f);
  }
  // The second hit tests the height again, so an actor that was low at frame 50 but too high at
  // 102 gets the first pair and not the second.
  ME_WINDOW(168, 102.0f);
  if (reg(R_V0) != 0 && low_enough()) {
    ME_C14(169, 9, 0, 1.0f);
    ME_C14(170, 14, 0, 1.0f);
  }
  goto common_end;

  KIT_LABEL(0x09d2abd0);  // 1091
  ME_WINDOW(171, 34.0f);
  if (reg(R_V0) != 0) { ME_C14(172, 3, 0, 1.0f); }
  ME_WINDOW(173, 70.0f);
  if (reg(R_V0) != 0) { ME_C14(174, 2, 0, 1.0f); }
  ME_SPAN(175, 96.0f, 120.0f);
  // Inside the span the counter must be a multiple of 6: 96 and 102 pass, 100 does not. This step
  // stands above the gate and ignores the flag.
  if (reg(R_V0) != 0 && phase() % 6 == 0) { ME_C14(176, 18, 0, 1.0f); }
  ME_GATE();
  // Runs at any frame of the motion on multiples of 19, with variant 2 or 3, provided the gate
  // above let it through.
  if (phase() % 19 == 0) { ME_C14_RANDOM(177, 25, 2, 1.0f); }
  goto common_end;

  KIT_LABEL(0x09d2ad14);  // 1095
  ME_WINDOW(178, 10.0f);
  if (reg(R_V0) != 0) { ME_C14(179, 11, 128, 1.0f); }
  ME_GATE();
  ME_SPAN(180, 4.0f, 60.0f);
  ME_PHASE_SPARKS(181);
  goto common_end;

  KIT_LABEL(0x09d2adf8);  // 1096
  // The gate comes first, so with the flag clear this motion does nothing here and the playhead is
  // not tested at all.
  ME_GATE();
  ME_SPAN2(182, 12.0f, 24.0f, 46.0f, 90.0f);
  ME_PHASE_SPARKS(183);
  goto common_end;

  KIT_LABEL(0x09d2aefc);  // 1100
  ME_WINDOW3(184, 118.0f, 164.0f, 204.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(185, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 35); }
  ME_GATE();
  // Frames 250 to 281 fall between the spans and give no sparks. The task objects above have their
  // own frames and do not depend on these spans.
  ME_SPAN2(186, 54.0f, 250.0f, 282.0f, 296.0f);
  ME_PHASE_SPARKS(187);
  goto common_end;

  KIT_LABEL(0x09d2b068);  // 1101
  ME_WINDOW(188, 52.0f);
  if (reg(R_V0) != 0) { ME_C14(189, 1, 128, 1.0f); }
  ME_GATE();
  // Two spans with a pause from 68 to 83. The effect at frame 52 is tested above the gate and so
  // appears even with the flag clear.
  ME_SPAN2(190, 10.0f, 68.0f, 84.0f, 96.0f);
  ME_PHASE_SPARKS(191);
  goto common_end;

  KIT_LABEL(0x09d2b1a0);  // 1102
  ME_WINDOW4(192, 32.0f, 54.0f, 74.0f, 92.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(193, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 24); }
  ME_GATE();
  ME_SPAN(194, 10.0f, 20.0f);
  ME_PHASE_SPARKS(195);
  // These frames are close to those of the task objects but not equal: 30 and 72 against 32 and
  // 74. The two lists therefore need separate tests and cannot share one result.
  ME_WINDOW4(196, 30.0f, 54.0f, 72.0f, 92.0f);
  if (reg(R_V0) != 0) { ME_C14_RANDOM(197, 26, 0, 1.0f); }
  goto common_end;

  KIT_LABEL(0x09d2b370);  // 1104
  ME_WINDOW(198, 30.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(199, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 23); }
  // The two pairs alternate between points: 18 and 60 use point 26, 38 and 80 use point 20, each
  // spawned at scale 4.
  ME_WINDOW2(200, 18.0f, 60.0f);
  if (reg(R_V0) != 0) { ME_C0D(201, 26, 3, 4.0f); }
  ME_WINDOW2(202, 38.0f, 80.0f);
  if (reg(R_V0) != 0) { ME_C0D(203, 20, 3, 4.0f); }
  ME_GATE();
  ME_SPAN(204, 54.0f, 112.0f);
  ME_PHASE_SPARKS(205);
  goto common_end;

  KIT_LABEL(0x09d2b4f0);  // 1106
  ME_WINDOW(206, 20.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(207, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 18); }
  ME_WINDOW4(208, 50.0f, 76.0f, 96.0f, 116.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(209, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 24); }
  // Frame 20 is tested a second time because v0 from the first test has been overwritten by the
  // calls in between.
  ME_WINDOW(210, 20.0f);
  if (reg(R_V0) != 0) { ME_C14(211, 3, 0, 1.0f); }
  ME_GATE();
  ME_SPAN(212, 24.0f, 42.0f);
  ME_PHASE_SPARKS(213);
  // These windows have no phase test, so each frame passed gives one effect, with a random variant
  // of 0 or 1. They follow the gate, unlike the windows for the task objects.
  ME_WINDOW4(214, 54.0f, 80.0f, 100.0f, 122.0f);
  if (reg(R_V0) != 0) { ME_C14_RANDOM(215, 26, 0, 1.0f); }
  goto common_end;

  KIT_LABEL(0x09d2b724);  // 1109
  ME_WINDOW(216, 20.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(217, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 14); }
  // Frame 20 also appears in the window above, so one update passing it spawns both the task
  // object and the scaled effect.
  ME_WINDOW3(218, 20.0f, 92.0f, 152.0f);
  if (reg(R_V0) != 0) { ME_C0D(219, 2, 7, 3.0f); }
  goto common_end;

  KIT_LABEL(0x09d2b7c4);  // 1110: the flag decides step 4 only
  // The size is kept in f20 because that register survives calls while f12 does not. The frame
  // saves the caller's f20 and restores it at the end.
  guest_regs.f[20] = 1.0f;
  ME_WINDOW(220, 11.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(221, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 4); }
  ME_WINDOW(222, 39.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(223, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 3); }
  ME_WINDOW(224, 75.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(225, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 4); }
  // A plain condition replaces the gate here: jumping to the common end would also skip the frame
  // 20, 82 and 48 steps that follow.
  if (effects_on()) {
    ME_SPAN2(226, 54.0f, 250.0f, 282.0f, 296.0f);
    ME_PHASE_SPARKS(227);
  }
  ME_WINDOW2(228, 20.0f, 82.0f);
  if (reg(R_V0) != 0) { ME_C14B(229, 144, 1, 30, 27, guest_regs.f[20]); }
  ME_WINDOW(230, 48.0f);
  // This spawn differs from the one above in its word, 0 against 1, and its variant, 21 against
  // 27; the point and size are the same.
  if (reg(R_V0) != 0) { ME_C14B(231, 128, 0, 30, 21, guest_regs.f[20]); }
  goto common_end;

  KIT_LABEL(0x09d2ba54);  // 1111: the flag decides steps 6 and 7 only
  guest_regs.f[20] = 1.0f;
  ME_WINDOW2(232, 20.0f, 94.0f);
  if (reg(R_V0) != 0) {
    // One hit at frame 20 or 94 spawns the pair 41 and 42, in that order. The manager pointer is
    // loaded again for the second.
    KIT_CALL_NOADDR_WITH(233, game_task::spawn_task_object_em40,
                         psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 41);
    KIT_CALL_NOADDR_WITH(234, game_task::spawn_task_object_em40,
                         psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 42);
  }
  ME_WINDOW(235, 7.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(236, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 4); }
  ME_WINDOW(237, 40.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(238, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 3); }
  // Objects 4 and 3 alternate through the motion: 4 at frames 7 and 95, 3 at frames 40 and 190.
  ME_WINDOW(239, 95.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(240, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 4); }
  ME_WINDOW(241, 190.0f);
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(242, game_task::spawn_task_object_em40,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 3); }
  // The sparks and the random effects are confined to this condition so that the frame 24 and 64
  // steps below still run with the flag clear.
  if (effects_on()) {
    ME_SPAN(243, 10.0f, 20.0f);
    ME_PHASE_SPARKS(244);
    ME_WINDOW4(245, 30.0f, 54.0f, 72.0f, 92.0f);
    if (reg(R_V0) != 0) { ME_C14_RANDOM(246, 26, 0, 1.0f); }
  }
  ME_WINDOW(247, 24.0f);
  if (reg(R_V0) != 0) { ME_C14B(248, 112, 1, 30, 27, guest_regs.f[20]); }
  ME_WINDOW(249, 64.0f);
  // Scratch 96 is the lowest area used, directly after the 16 bytes at +80 that receive the copy.
  if (reg(R_V0) != 0) { ME_C14B(250, 96, 0, 30, 21, guest_regs.f[20]); }

  common_end:
  // All paths meet here, including codes without a block. The return address is reloaded before
  // the label, so a jump to that label must arrive with ra already set; s0, f20 and the stack
  // pointer are put back after it.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d2bd9c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em40
