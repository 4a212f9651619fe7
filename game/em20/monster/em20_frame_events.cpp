// The em20 frame-event timeline: the dispatcher picks, by the layer-0 motion code, the case block
// of the motion through the overlay's table; a block tests frames of layer 0 and at the frames it
// names makes em20 task objects, managed objects at points of the actor (classes 0x0D, 0x0E,
// 0x14, 0x06), volleys of task objects and camera requests, some of them only while the motion
// flag 0x20 is set, on given counts of the GameState frame counter or with a flag byte drawn from
// random stream 1. Every block runs in the dispatcher's 80-byte frame and leaves through its exit.
// Main thread only, while em20 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/em20_motion_cases.h"
#include "game_records/em20/em20_spawn_row.h"
#include "game_records/em20/globals.h"

namespace game::em20 {

using kit::reg;

namespace {

// The dispatcher's frame: s0 +12, s1 +16, s2 +20, s3 +24, ra +28; +32 to +79 are the blocks'.
// s3 the actor, s0 its em20 block (+1936), s1 and s2 0 for the blocks.
constexpr u32 FE_FRAME = 80, FE_S0 = 12, FE_S1 = 16, FE_S2 = 20, FE_S3 = 24, FE_RA = 28;
// The values of the timeline state byte that the dispatcher acts on; it writes RUNNING itself and
// leaves any further value as it finds it.
constexpr u32 NOT_STARTED = 0, RUNNING = 1;
constexpr u32 MOTION_FLAG_20 = 0x20;
constexpr u32 RANDOM_STREAM = 1;
constexpr u32 VOLLEY_FRAME = 0x429C0000;    // 78.0, the volley block's first frame, handed over in v0
// Byte offsets from sp, each for three words: +64 to +75, +48 to +59 and +32 to +43. They do not
// overlap and stay above the saved registers, the last of which is ra at +28.
constexpr u32 VECTOR_A = 64, VECTOR_B = 48, JOINT_VECTOR = 32;   // the blocks' vectors in the frame

// The actor is read from s3, which the dispatcher loads once. No block may write s3, since every
// step and the exit take the actor from it.
inline u32 actor() { return reg(R_S3); }
// The answer of the last call is still in v0, so this has to be asked before another call replaces
// it. The loads in low(), flag20() and counter() leave v0 alone, which is why they can stand
// between a test and its use.
inline bool hit() { return reg(R_V0) != 0; }
// The same question on the low byte of v0 alone; the upper 24 bits are ignored. The blocks use
// this form for some of the reached tests.
inline bool hit8() { return (reg(R_V0) & 0xFF) != 0; }
// Bit 0 of the 16-bit draw, so 0 or 1. It reads v0, which means that the spawn using it has to
// follow the draw with no call between them.
inline u32 drawn_bit() { return reg(R_V0) & 0xFFFF & 1; }
inline bool flag20() { return (psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_20) != 0; }
inline u32 counter() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER); }
// The beat comes from the GameState counter and not from the motion. With n = 10, a motion that
// starts at count 13 gets its first true answer at 20, and a count of 0 is true as well.
inline bool every(u32 n) { return counter() % n == 0; }
inline bool every4() { return (counter() & 3) == 0; }
// The position y at most 1000 above the floor height (ordered).
inline bool low() {
  // The limit itself counts as low: with the floor at 200, a height of 1200 passes and 1201 does
  // not. A NaN on either side makes the comparison false, so nothing is made.
  return psp_load_float(actor() + GAME_ACTOR_POSITION_Y) <= psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT) + 1000.0f;
}
// Frame 2 at the motion speed: the multiplication only when the speed is not 1.0.
inline f32 frame2() {
  // The frame asked for grows with the speed: 1.0 gives 2.0, 1.5 gives 3.0 and 0.5 gives 1.0. The
  // other frame numbers in the blocks are fixed.
  const f32 speed = psp_load_float(actor() + GAME_ACTOR_MOTION_SPEED);
  return speed == 1.0f ? 2.0f : 2.0f * speed;
}
// The number comes zero-extended from a byte, so kit::sub(action_number(), 11) < 2 is a range test
// for 11 and 12: a smaller number such as 10 wraps to 0xFFFFFFFF and fails.
inline u32 action_number() { return psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER); }

}  // namespace

// The steps of the blocks, after the notation of their descriptions. A step that the tables give
// a return address R calls at R - 8 (R is its resume entry); the N forms call without a site,
// numbered N.
#define FE_FRAME_ARGS(FRAME)                        \
  reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR); \
  reg(R_A1) = 0;                                    \
  guest_regs.f[12] = (FRAME)
// R - 8 is the call itself, as a MIPS call returns past its delay slot: R = 0x09d2937c means a
// call at 0x09d29374. These macros expand to several statements, so under an if they need braces,
// or only the first register write would be conditional.
#define FE_W(R, FRAME)    \
  FE_FRAME_ARGS(FRAME);   \
  KIT_CALL((R) - 8u, eboot::animation_frame_window_test)
#define FE_WN(N, FRAME) \
  FE_FRAME_ARGS(FRAME); \
  KIT_CALL_NOADDR(N, eboot::animation_frame_window_test)
// Reached stays true once the frame has been passed, while the window test answers for the
// crossing. Reached(a) with not reached(b) therefore describes the span from a up to, but not
// including, b.
#define FE_R(R, FRAME)  \
  FE_FRAME_ARGS(FRAME); \
  KIT_CALL((R) - 8u, eboot::animation_frame_reached_test)
#define FE_RN(N, FRAME) \
  FE_FRAME_ARGS(FRAME); \
  KIT_CALL_NOADDR(N, eboot::animation_frame_reached_test)
// FLAGS may contain drawn_bit(), which reads v0. The registers written before it are a0 and a1, so
// the draw is still intact when a2 is formed; a call placed inside these arguments would destroy
// it.
#define FE_SPAWN_ARGS(POINT, FLAGS, SIZE) \
  reg(R_A0) = actor();                    \
  reg(R_A1) = (POINT);                    \
  reg(R_A2) = (FLAGS);                    \
  guest_regs.f[12] = (SIZE)
#define FE_C14(R, POINT, FLAGS, SIZE)  \
  FE_SPAWN_ARGS(POINT, FLAGS, SIZE);   \
  KIT_CALL((R) - 8u, game_sub::spawn_class14_at_entity_point)
#define FE_C14N(N, POINT, FLAGS, SIZE) \
  FE_SPAWN_ARGS(POINT, FLAGS, SIZE);   \
  KIT_CALL_NOADDR(N, game_sub::spawn_class14_at_entity_point)
#define FE_C0D(R, POINT, FLAGS, SIZE)  \
  FE_SPAWN_ARGS(POINT, FLAGS, SIZE);   \
  KIT_CALL((R) - 8u, game_sub::spawn_class0d_at_entity_scaled)
#define FE_C0DN(N, POINT, FLAGS, SIZE) \
  FE_SPAWN_ARGS(POINT, FLAGS, SIZE);   \
  KIT_CALL_NOADDR(N, game_sub::spawn_class0d_at_entity_scaled)
// The manager pointer is loaded again for each object, and a0 to a2 are set up afresh, because an
// earlier call in the same block may have changed the argument registers.
#define FE_TASK_ARGS(KIND)                          \
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR); \
  reg(R_A1) = actor();                              \
  reg(R_A2) = (KIND)
#define FE_T20(R, KIND) \
  FE_TASK_ARGS(KIND);   \
  KIT_CALL((R) - 8u, game_task::spawn_task_object_em20)
#define FE_T20N(N, KIND) \
  FE_TASK_ARGS(KIND);    \
  KIT_CALL_NOADDR(N, game_task::spawn_task_object_em20)
// In the blocks below a draw is made only once the conditions for an object are met, and its spawn
// follows at once. Drawing earlier would take extra numbers from stream 1 and shift the results of
// later draws.
#define FE_RANDOM_ARGS()                  \
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR); \
  reg(R_A1) = RANDOM_STREAM
#define FE_RND(R)     \
  FE_RANDOM_ARGS();   \
  KIT_CALL((R) - 8u, eboot::random16)
#define FE_RNDN(N)    \
  FE_RANDOM_ARGS();   \
  KIT_CALL_NOADDR(N, eboot::random16)
// The frame goes over as an integer in a1, unlike the tests, which take a float in f12. The blocks
// make this call on every pass without a test of their own and leave the comparison to the callee.
#define FE_CAMERA_ARGS(FRAME, KIND) \
  reg(R_A0) = actor();              \
  reg(R_A1) = (FRAME);              \
  reg(R_A2) = (KIND)
#define FE_CAM(R, FRAME, KIND)     \
  FE_CAMERA_ARGS(FRAME, KIND);     \
  KIT_CALL((R) - 8u, em20_camera_request_at_frame)
#define FE_CAMN(N, FRAME, KIND)    \
  FE_CAMERA_ARGS(FRAME, KIND);     \
  KIT_CALL_NOADDR(N, em20_camera_request_at_frame)
// The fifth argument travels in t0, following the register convention of the platform. H reaches
// a2 either as 0 or sign-extended from a volley row; P and Q are plain 16-bit constants with no
// sign extension.
#define FE_VOLLEY_ARGS(VARIANT, H, P, Q) \
  reg(R_A0) = actor();                   \
  reg(R_A1) = (VARIANT);                 \
  reg(R_A2) = (H);                       \
  reg(R_A3) = (P);                       \
  reg(R_T0) = (Q)
#define FE_E(R, VARIANT, H, P, Q)       \
  FE_VOLLEY_ARGS(VARIANT, H, P, Q);     \
  KIT_CALL((R) - 8u, em20_spawn_task_objects)
#define FE_EN(N, VARIANT, H, P, Q)      \
  FE_VOLLEY_ARGS(VARIANT, H, P, Q);     \
  KIT_CALL_NOADDR(N, em20_spawn_task_objects)
// The class-0x06 object by the counter's phase: the vector (0, 10, 140) at sp + AT, size 1.6.
#define FE_PHASED_BEHAVIOUR(N, AT)                                      \
  psp_store_u32(kit::add(reg(R_SP), AT), 0);                             \
  psp_store_float(kit::add(reg(R_SP), (AT) + 4), 10.0f);                 \
  psp_store_float(kit::add(reg(R_SP), (AT) + 8), 140.0f);                \
  reg(R_A0) = actor();                                                   \
  reg(R_A1) = 34;                                                        \
  reg(R_A2) = kit::add(reg(R_SP), AT);                                   \
  guest_regs.f[12] = 1.6f;                                               \
  KIT_CALL_NOADDR(N, game_task::behaviour_call_by_state_phase)
// H[s1][COLUMN] of the volley rows, sign-extended.
#define FE_ROW(COLUMN) \
  kit::sext16(psp_load_u16(kit::add(EM20_SPAWN_ROWS, kit::add(EM20_SPAWN_ROW_SIZE * (reg(R_S1) & 0xFFFF), EM20_SPAWN_ROW_COLUMNS + 2 * (COLUMN)))))

// 0x09d29200 em20_frame_event_dispatch: a0 the actor. The first pass of a new actor only starts
// the timelines (state 1); a state other than 0 and 1 switches the frame events off. A running
// actor's layer-0 motion code (copied into +1986 when it changed) selects the block through the
// overlay's table; codes outside 1001 to 1111 leave by the exit without a block (0x09d2c00c), the
// blocks by the exit 0x09d2c014; the epilogue 0x09d2c018 closes the frame.
KIT_ENTRIES(em20_frame_event_dispatch,
           inner(0x09d29290), inner(0x09d292a0), inner(0x09d292b0), inner(0x09d292e4), inner(0x09d29300),
           inner(0x09d29314), inner(0x09d29330), inner(0x09d29344), inner(0x09d29360), inner(0x09d29368),
           inner(0x09d2937c), inner(0x09d2939c), inner(0x09d293b0), inner(0x09d293d0), inner(0x09d293d8),
           inner(0x09d293e8), inner(0x09d2941c), inner(0x09d29438), inner(0x09d2944c), inner(0x09d29468),
           inner(0x09d29490), inner(0x09d294b0), inner(0x09d29500), inner(0x09d29508), inner(0x09d29518),
           inner(0x09d2952c), inner(0x09d29548), inner(0x09d2957c), inner(0x09d29598), inner(0x09d295c0),
           inner(0x09d295e0), inner(0x09d29630), inner(0x09d29638), inner(0x09d2964c), inner(0x09d29668),
           inner(0x09d2969c), inner(0x09d296b8), inner(0x09d296e0), inner(0x09d29700), inner(0x09d29750),
           inner(0x09d29764), inner(0x09d29784), inner(0x09d297d4), inner(0x09d297dc), inner(0x09d29810),
           inner(0x09d2982c), inner(0x09d29840), inner(0x09d2985c), inner(0x09d29884), inner(0x09d298a4),
           inner(0x09d298f4), inner(0x09d29908), inner(0x09d29928), inner(0x09d29978), inner(0x09d29980),
           inner(0x09d29a38), inner(0x09d29aac), inner(0x09d29b04), inner(0x09d29b74), inner(0x09d29d60),
           inner(0x09d29ef0), inner(0x09d29fe8), inner(0x09d2a110), inner(0x09d2a148), inner(0x09d2a180),
           inner(0x09d2a1e8), inner(0x09d2a254), inner(0x09d2a28c), inner(0x09d2a41c), inner(0x09d2a50c),
           inner(0x09d2a51c), inner(0x09d2a52c), inner(0x09d2a540), inner(0x09d2a55c), inner(0x09d2a584),
           inner(0x09d2a5a4), inner(0x09d2a5f4), inner(0x09d2a5fc), inner(0x09d2a610), inner(0x09d2a62c),
           inner(0x09d2a640), inner(0x09d2a654), inner(0x09d2a670), inner(0x09d2a68c), inner(0x09d2a6d0),
           inner(0x09d2a6e8), inner(0x09d2a6f0), inner(0x09d2a704), inner(0x09d2a720), inner(0x09d2a728),
           inner(0x09d2a76c), inner(0x09d2a78c), inner(0x09d2a7c0), inner(0x09d2a7e0), inner(0x09d2a814),
           inner(0x09d2a834), inner(0x09d2a864), inner(0x09d2a880), inner(0x09d2a8a0), inner(0x09d2a8bc),
           inner(0x09d2a8d8), inner(0x09d2a910), inner(0x09d2a930), inner(0x09d2a964), inner(0x09d2a984),
           inner(0x09d2a9b8), inner(0x09d2a9d8), inner(0x09d2aa08), inner(0x09d2aa24), inner(0x09d2aa2c),
           inner(0x09d2aa40), inner(0x09d2aa60), inner(0x09d2aa74), inner(0x09d2aa94), inner(0x09d2aaa8),
           inner(0x09d2aac8), inner(0x09d2aad0), inner(0x09d2aae4), inner(0x09d2ab04), inner(0x09d2ab18),
           inner(0x09d2ab38), inner(0x09d2ab4c), inner(0x09d2ab68), inner(0x09d2ab9c), inner(0x09d2abb8),
           inner(0x09d2abcc), inner(0x09d2abe8), inner(0x09d2abf0), inner(0x09d2ac04), inner(0x09d2ac24),
           inner(0x09d2ac38), inner(0x09d2ac58), inner(0x09d2ac6c), inner(0x09d2ac8c), inner(0x09d2ac94),
           inner(0x09d2aca8), inner(0x09d2acc8), inner(0x09d2acd0), inner(0x09d2ace4), inner(0x09d2ad04),
           inner(0x09d2ad18), inner(0x09d2ad34), inner(0x09d2ad58), inner(0x09d2ad6c), inner(0x09d2ad8c),
           inner(0x09d2ad94), inner(0x09d2ada8), inner(0x09d2adcc), inner(0x09d2add4), inner(0x09d2ade4),
           inner(0x09d2adf8), inner(0x09d2ae18), inner(0x09d2ae20), inner(0x09d2ae30), inner(0x09d2ae44),
           inner(0x09d2ae64), inner(0x09d2ae6c), inner(0x09d2ae80), inner(0x09d2aea0), inner(0x09d2aea8),
           inner(0x09d2aebc), inner(0x09d2aed8), inner(0x09d2aef4), inner(0x09d2af10), inner(0x09d2af18),
           inner(0x09d2af2c), inner(0x09d2af48), inner(0x09d2af64), inner(0x09d2af84), inner(0x09d2af8c),
           inner(0x09d2afa0), inner(0x09d2afe4), inner(0x09d2affc), inner(0x09d2b010), inner(0x09d2b054),
           inner(0x09d2b06c), inner(0x09d2b074), inner(0x09d2b088), inner(0x09d2b0a8), inner(0x09d2b0bc),
           inner(0x09d2b0dc), inner(0x09d2b0f0), inner(0x09d2b10c), inner(0x09d2b14c), inner(0x09d2b190),
           inner(0x09d2b1b4), inner(0x09d2b1bc), inner(0x09d2b1d0), inner(0x09d2b1f0), inner(0x09d2b218),
           inner(0x09d2b238), inner(0x09d2b280), inner(0x09d2b29c), inner(0x09d2b2a4), inner(0x09d2b2cc),
           inner(0x09d2b2ec), inner(0x09d2b320), inner(0x09d2b340), inner(0x09d2b388), inner(0x09d2b3a4),
           inner(0x09d2b3ac), inner(0x09d2b3c0), inner(0x09d2b3dc), inner(0x09d2b3f8), inner(0x09d2b414),
           inner(0x09d2b43c), inner(0x09d2b45c), inner(0x09d2b490), inner(0x09d2b4b0), inner(0x09d2b4f8),
           inner(0x09d2b514), inner(0x09d2b51c), inner(0x09d2b530), inner(0x09d2b550), inner(0x09d2b578),
           inner(0x09d2b598), inner(0x09d2b5cc), inner(0x09d2b5ec), inner(0x09d2b634), inner(0x09d2b650),
           inner(0x09d2b658), inner(0x09d2b66c), inner(0x09d2b688), inner(0x09d2b6a4), inner(0x09d2b6c0),
           inner(0x09d2b6f8), inner(0x09d2b710), inner(0x09d2b738), inner(0x09d2b758), inner(0x09d2b7a0),
           inner(0x09d2b7bc), inner(0x09d2b7d0), inner(0x09d2b7ec), inner(0x09d2b808), inner(0x09d2b824),
           inner(0x09d2b83c), inner(0x09d2b858), inner(0x09d2b860), inner(0x09d2b874), inner(0x09d2b890),
           inner(0x09d2b8a4), inner(0x09d2b8c0), inner(0x09d2b8e0), inner(0x09d2b8f4), inner(0x09d2b910),
           inner(0x09d2b930), inner(0x09d2b958), inner(0x09d2b978), inner(0x09d2b9c0), inner(0x09d2b9dc),
           inner(0x09d2b9e4), inner(0x09d2ba64), inner(0x09d2ba6c), inner(0x09d2ba74), inner(0x09d2ba78),
           inner(0x09d2ba7c), inner(0x09d2ba8c), inner(0x09d2bac0), inner(0x09d2bad4), inner(0x09d2bb08),
           inner(0x09d2bb1c), inner(0x09d2bb50), inner(0x09d2bb64), inner(0x09d2bb98), inner(0x09d2bba0),
           inner(0x09d2bbb4), inner(0x09d2bbd0), inner(0x09d2bbe4), inner(0x09d2bc00), inner(0x09d2bc1c),
           inner(0x09d2bc38), inner(0x09d2bc60), inner(0x09d2bc78), inner(0x09d2bc8c), inner(0x09d2bcac),
           inner(0x09d2bcd4), inner(0x09d2bcf4), inner(0x09d2bd3c), inner(0x09d2bd58), inner(0x09d2bd6c),
           inner(0x09d2bd88), inner(0x09d2bda4), inner(0x09d2bdc0), inner(0x09d2bdd8), inner(0x09d2bdf4),
           inner(0x09d2bdfc), inner(0x09d2be24), inner(0x09d2be38), inner(0x09d2be68), inner(0x09d2be7c),
           inner(0x09d2be84), inner(0x09d2be8c), inner(0x09d2beb0), inner(0x09d2becc), inner(0x09d2bee0),
           inner(0x09d2befc), inner(0x09d2bf04), inner(0x09d2bf18), inner(0x09d2bf44), inner(0x09d2bf5c),
           inner(0x09d2bf70), inner(0x09d2bf8c), inner(0x09d2bfa8), inner(0x09d2bfc8), inner(0x09d2bfd0),
           inner(0x09d2bfe4), inner(0x09d2c000), inner(0x09d2c008), inner(0x09d2c00c), inner(0x09d2c014),
           inner(0x09d2c018), inner(0x09d2c020));

// The five saved registers fill +12 to +28 of the frame. A block that wrote below +32 would damage
// a value that the return restores.
constexpr kit::frame_layout FRAME_FE_FRAME_RA_S0_S1_S2_S3{
    FE_FRAME, {{R_RA, FE_RA}, {R_S3, FE_S3}, {R_S2, FE_S2}, {R_S1, FE_S1}, {R_S0, FE_S0}}};
KIT_BODY(em20_frame_event_dispatch) {
  KIT_BEGIN(em20_frame_event_dispatch);
  KIT_FRAME_OPEN(FRAME_FE_FRAME_RA_S0_S1_S2_S3);
  reg(R_S3) = reg(R_A0);
  // s0 points at the em20 block inside the actor, so fields reached through s0 subtract
  // EM20_MONSTER_MOTION_BLOCK from their actor offset: +1986 becomes 1986 - 1936 = 50.
  reg(R_S0) = kit::add(reg(R_A0), EM20_MONSTER_MOTION_BLOCK);
  // Zero is a working default, not just a cleared register: s1 = 0 selects volley row 0 and s2 = 0
  // is the variant when no action number matches.
  reg(R_S1) = 0;
  reg(R_S2) = 0;
  // The pass that starts the timeline leaves before the motion code is even looked at, so no frame
  // is tested until the next pass finds RUNNING.
  if (psp_load_u8(reg(R_S0) + EM20_MONSTER_TIMELINE_STATE - EM20_MONSTER_MOTION_BLOCK) == NOT_STARTED) {
    psp_store_u8(reg(R_S0) + EM20_MONSTER_TIMELINE_STATE - EM20_MONSTER_MOTION_BLOCK, RUNNING);
    goto exit;
  }
  // This road skips the exit label, which would load a0, so it loads the actor itself before the
  // call in the epilogue.
  if (psp_load_u8(reg(R_S0) + EM20_MONSTER_TIMELINE_STATE - EM20_MONSTER_MOTION_BLOCK) != RUNNING) {
    reg(R_A0) = actor();
    goto epilogue;
  }
  if (psp_load_u16(actor() + GAME_ACTOR_MOTION_ID) != kit::sext16(psp_load_u16(reg(R_S0) + EM20_MONSTER_MOTION_SEEN - EM20_MONSTER_MOTION_BLOCK))) {
    psp_store_u16(reg(R_S0) + EM20_MONSTER_MOTION_SEEN - EM20_MONSTER_MOTION_BLOCK, psp_load_u16(actor() + GAME_ACTOR_MOTION_ID));
  }
  // One unsigned comparison covers both ends: 1001 gives index 0 and 1111 gives 110, while 1000
  // wraps to 0xFFFFFFFF and fails. Without it the jump below would read an address from outside
  // the table.
  if (kit::sub(kit::sext16(psp_load_u16(reg(R_S0) + EM20_MONSTER_MOTION_SEEN - EM20_MONSTER_MOTION_BLOCK)), EM20_MOTION_CASES_FIRST) >= EM20_MOTION_CASES_COUNT) {
    reg(R_A0) = actor();
    goto exit_no_block;
  }
  // The index counts words from the first code, so motion 1003 reads the word at offset 8. The
  // jump does not come back here; the block reached ends with its own goto.
  KIT_JUMP(psp_load_u32(EM20_FRAME_EVENT_CASES +
                        4 * kit::sub(kit::sext16(psp_load_u16(reg(R_S0) + EM20_MONSTER_MOTION_SEEN - EM20_MONSTER_MOTION_BLOCK)), EM20_MOTION_CASES_FIRST)));

  // Blocks with task objects, camera requests and ranges at point 26 of the frame counter's fourth counts.
  KIT_LABEL(0x09d29290);
  FE_CAM(0x09d292a0, 52, 1);
  FE_CAM(0x09d292b0, 116, 1);
  FE_W(0x09d292e4, frame2());
  // The three frames are tested separately and not as alternatives, so a pass that crosses two of
  // them would make both objects.
  if (hit()) { FE_T20(0x09d29300, 2); }
  FE_W(0x09d29314, 50.0f);
  if (hit()) { FE_T20(0x09d29330, 3); }
  FE_W(0x09d29344, 120.0f);
  if (hit()) { FE_T20(0x09d29360, 4); }
  goto exit;

  KIT_LABEL(0x09d29368);
  FE_W(0x09d2937c, 38.0f);
  if (hit()) { FE_C14(0x09d2939c, 3, 0, 1.0f); }
  FE_W(0x09d293b0, 74.0f);
  if (hit()) { FE_C14(0x09d293d0, 2, 0, 1.0f); }
  goto exit;

  KIT_LABEL(0x09d293d8);
  FE_CAM(0x09d293e8, 60, 1);
  FE_W(0x09d2941c, frame2());
  if (hit()) { FE_T20(0x09d29438, 5); }
  FE_W(0x09d2944c, 30.0f);
  if (hit()) { FE_T20(0x09d29468, 6); }
  // The flag gates only what follows. The camera request and the objects of kinds 5 and 6 above
  // are made whether it is set or not.
  if (!flag20()) goto exit;
  // The span runs from frame 2 to just before 78. At frame 40 the answers are yes and no, so an
  // object is made on counts divisible by four; at 78 both are yes and nothing is made.
  FE_R(0x09d29490, 2.0f);
  if (hit8()) {
    FE_R(0x09d294b0, 78.0f);
    if (!hit8() && every4()) { FE_C14(0x09d29500, 26, 1, 1.0f); }
  }
  goto exit;

  // The counterpart of the block before: kinds 7 and 8 with the two frames exchanged, and the
  // spawn flags 0 in place of 1 over the same span.
  KIT_LABEL(0x09d29508);
  FE_CAM(0x09d29518, 60, 1);
  FE_W(0x09d2952c, 30.0f);
  if (hit()) { FE_T20(0x09d29548, 7); }
  FE_W(0x09d2957c, frame2());
  if (hit()) { FE_T20(0x09d29598, 8); }
  if (!flag20()) goto exit;
  FE_R(0x09d295c0, 2.0f);
  if (hit8()) {
    FE_R(0x09d295e0, 78.0f);
    if (!hit8() && every4()) { FE_C14(0x09d29630, 26, 0, 1.0f); }
  }
  goto exit;

  KIT_LABEL(0x09d29638);
  FE_W(0x09d2964c, 18.0f);
  if (hit()) { FE_T20(0x09d29668, 9); }
  FE_W(0x09d2969c, frame2());
  if (hit()) { FE_T20(0x09d296b8, 10); }
  if (!flag20()) goto exit;
  // Two spans follow each other, 2 to 18 with flags 1 and 20 to 70 with flags 0. Frames 18 and 19
  // belong to neither, so the change of flags has a short gap.
  FE_R(0x09d296e0, 2.0f);
  if (hit8()) {
    FE_R(0x09d29700, 18.0f);
    if (!hit8() && every4()) { FE_C14(0x09d29750, 26, 1, 1.0f); }
  }
  FE_R(0x09d29764, 20.0f);
  if (hit8()) {
    FE_R(0x09d29784, 70.0f);
    if (!hit8() && every4()) { FE_C14(0x09d297d4, 26, 0, 1.0f); }
  }
  goto exit;

  // The same two spans as in the block before, with the flags in the opposite order: 0 first, then
  // 1.
  KIT_LABEL(0x09d297dc);
  FE_W(0x09d29810, frame2());
  if (hit()) { FE_T20(0x09d2982c, 11); }
  FE_W(0x09d29840, 18.0f);
  if (hit()) { FE_T20(0x09d2985c, 12); }
  if (!flag20()) goto exit;
  FE_R(0x09d29884, 2.0f);
  if (hit8()) {
    FE_R(0x09d298a4, 18.0f);
    if (!hit8() && every4()) { FE_C14(0x09d298f4, 26, 0, 1.0f); }
  }
  FE_R(0x09d29908, 20.0f);
  if (hit8()) {
    FE_R(0x09d29928, 70.0f);
    if (!hit8() && every4()) { FE_C14(0x09d29978, 26, 1, 1.0f); }
  }
  goto exit;

  // Blocks whose calls have no table entries: task objects, class-0x0d and class-0x14 objects by
  // the height, the counter and random stream 1, volleys by the action pair, phased objects.
  KIT_LABEL(0x09d29980);
  FE_WN(1, 42.0f);
  if (hit()) { FE_T20N(2, 25); }
  FE_WN(3, frame2());
  if (hit()) { FE_T20N(4, 26); }
  FE_WN(5, 74.0f);
  if (hit()) { FE_T20N(6, 26); }
  goto exit;

  KIT_LABEL(0x09d29a38);
  FE_WN(7, 52.0f);
  // The nested tests form an or. The first frame crossed leaves v0 set and skips the remaining
  // tests, so the hit() after them is true for 52, 104 or 162 and one object is made. The later
  // chains of this shape work the same way.
  if (!hit()) {
    FE_WN(8, 104.0f);
    if (!hit()) { FE_WN(9, 162.0f); }
  }
  if (hit()) { FE_C0DN(10, 2, 7, 5.0f); }
  goto exit;

  KIT_LABEL(0x09d29aac);
  FE_WN(11, 26.0f);
  if (!hit()) { FE_WN(12, 52.0f); }
  if (hit()) { FE_C0DN(13, 1, 7, 5.0f); }
  goto exit;

  KIT_LABEL(0x09d29b04);
  if (!flag20()) goto exit;
  // With the flag set there is no frame limit here: an object comes at every tenth count for the
  // whole motion. The draw turns flags 2 into 2 or 3.
  if (every(10)) {
    FE_RNDN(14);
    FE_C14N(15, 25, 2 + drawn_bit(), 1.0f);
  }
  goto exit;

  KIT_LABEL(0x09d29b74);
  FE_WN(16, 8.0f);
  if (!hit()) {
    FE_WN(17, 86.0f);
    if (!hit()) { FE_WN(18, 160.0f); }
  }
  // The height is checked only after a crossing and is not remembered: if the actor is too high at
  // that moment, the object for that frame is dropped, not delayed.
  if (hit() && low()) { FE_C14N(19, 1, 0, 1.0f); }
  if (!flag20()) goto exit;
  // Three spans, 70 to 84, 146 to 156 and 220 to 234, share one spawn. At frame 150 the first pair
  // is yes and yes, so control falls to the second, where yes and no jumps to the spawn; at frame
  // 100 the 146 and 220 tests fail and the block ends.
  FE_RN(20, 70.0f);
  if (hit()) {
    FE_RN(21, 84.0f);
    if (!hit()) goto range_29b74;
  }
  FE_RN(22, 146.0f);
  if (hit()) {
    FE_RN(23, 156.0f);
    if (!hit()) goto range_29b74;
  }
  FE_RN(24, 220.0f);
  if (!hit()) goto exit;
  FE_RN(25, 234.0f);
  if (hit()) goto exit;
range_29b74:
  if (every4()) {
    FE_RNDN(26);
    FE_C14N(27, 26, drawn_bit(), 1.0f);
  }
  goto exit;

  KIT_LABEL(0x09d29d60);
  FE_WN(28, 18.0f);
  if (hit()) { FE_T20N(29, 19); }
  // In set 1 actions 11 and 12 give variant 1, and 13 and 14 give 2; in set 3 action 60 gives 1
  // and 61 gives 2. Any other pair keeps the 0 from the dispatcher. This must come before the
  // volleys, which pass s2 on.
  if (psp_load_u8(actor() + GAME_ACTOR_ACTION_SET) == 1) {   // the volleys' variant by the action pair
    if (kit::sub(action_number(), 11) < 2) {
      reg(R_S2) = 1;
    } else if (kit::sub(action_number(), 13) < 2) {
      reg(R_S2) = 2;
    }
  } else if (psp_load_u8(actor() + GAME_ACTOR_ACTION_SET) == 3) {
    if (action_number() == 60) {
      reg(R_S2) = 1;
    } else if (action_number() == 61) {
      reg(R_S2) = 2;
    }
  }
  FE_WN(30, 48.0f);
  if (hit()) { FE_EN(31, reg(R_S2), 0, 0x0222, 0x2CCD); }
  FE_WN(32, 86.0f);
  if (hit()) { FE_EN(33, reg(R_S2), 0, 0x0444, 0xD112); }
  FE_WN(34, 12.0f);
  if (!hit()) { FE_WN(35, 72.0f); }
  if (hit()) { FE_C14N(36, 2, 0, 1.0f); }
  FE_WN(37, 40.0f);
  if (hit()) { FE_C14N(38, 3, 0, 1.0f); }
  goto exit;

  KIT_LABEL(0x09d29ef0);
  FE_WN(39, 42.0f);
  if (!hit()) {
    FE_WN(40, 102.0f);
    if (!hit()) { FE_WN(41, 156.0f); }
  }
  if (hit() && low()) { FE_C14N(42, 1, 0, 1.0f); }
  if (!flag20()) goto exit;
  // A single crossing makes two objects at the same point, with flags 5 and 4. There is no counter
  // or draw here, so the pair comes once per crossing.
  FE_WN(43, 38.0f);
  if (hit()) {
    FE_C14N(44, 25, 5, 1.0f);
    FE_C14N(45, 25, 4, 1.0f);
  }
  goto exit;

  KIT_LABEL(0x09d29fe8);
  FE_WN(46, frame2());
  if (hit()) { FE_T20N(47, 13); }
  FE_WN(48, 16.0f);
  if (hit()) {
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(49, em20_spawn_class14_point11);
  }
  if (!flag20()) goto exit;
  FE_RN(50, 18.0f);
  if (hit()) {
    FE_RN(51, 44.0f);
    if (!hit() && every4()) {
      FE_RNDN(52);
      FE_C14N(53, 26, drawn_bit(), 1.0f);
    }
  }
  goto exit;

  KIT_LABEL(0x09d2a110);
  // No frame is tested: the call is made on every pass, and the counter's phase decides inside it.
  // The next block differs only in the place of the vector within the frame.
  FE_PHASED_BEHAVIOUR(54, VECTOR_A);
  goto exit;

  KIT_LABEL(0x09d2a148);
  FE_PHASED_BEHAVIOUR(55, VECTOR_B);
  goto exit;

  KIT_LABEL(0x09d2a180);
  FE_WN(56, 50.0f);
  if (hit()) { FE_T20N(57, 1); }
  FE_WN(58, 46.0f);
  if (hit()) { FE_T20N(59, 33); }
  goto exit;

  KIT_LABEL(0x09d2a1e8);
  FE_WN(60, 148.0f);
  if (hit()) { FE_T20N(61, 15); }
  FE_WN(62, 156.0f);
  if (hit()) { FE_C14N(63, 0, 0, 1.0f); }
  goto exit;

  KIT_LABEL(0x09d2a254);
  FE_WN(64, 60.0f);
  if (hit()) { FE_T20N(65, 28); }
  goto exit;

  KIT_LABEL(0x09d2a28c);
  FE_WN(66, frame2());
  if (hit()) { FE_T20N(67, 29); }
  // The two spans overlap, 20 to 50 at point 2 and 22 to 38 at point 3. At frame 30 on a count
  // divisible by four both objects are made in the same pass. Neither span needs the motion flag.
  FE_RN(68, 20.0f);
  if (hit()) {
    FE_RN(69, 50.0f);
    if (!hit() && every4()) { FE_C14N(70, 2, 0, 1.0f); }
  }
  FE_WN(71, 102.0f);
  if (hit()) { FE_C14N(72, 2, 0, 1.0f); }
  FE_RN(73, 22.0f);
  if (hit()) {
    FE_RN(74, 38.0f);
    if (!hit() && every4()) { FE_C14N(75, 3, 0, 1.0f); }
  }
  FE_WN(76, 62.0f);
  if (hit()) { FE_C14N(77, 3, 0, 1.0f); }
  goto exit;

  KIT_LABEL(0x09d2a41c);
  FE_CAMN(78, 44, 1);
  FE_CAMN(79, 73, 1);
  FE_WN(80, 30.0f);
  if (hit()) { FE_T20N(81, 17); }
  if (!flag20()) goto exit;
  FE_RN(82, 6.0f);
  if (hit()) {
    FE_RN(83, 38.0f);
    if (!hit() && every4()) { FE_C14N(84, 26, 0, 1.0f); }
  }
  goto exit;

  // Blocks of camera requests, task objects, class-0x14 and class-0x0d objects, the kind's ranges.
  KIT_LABEL(0x09d2a50c);
  // This block repeats the one before in frames, camera requests and object kind; the difference
  // is flags 1 in place of 0 for the objects of the span.
  FE_CAM(0x09d2a51c, 44, 1);
  FE_CAM(0x09d2a52c, 73, 1);
  FE_W(0x09d2a540, 30.0f);
  if (hit()) { FE_T20(0x09d2a55c, 17); }
  if (flag20()) {
    FE_R(0x09d2a584, 6.0f);
    if (hit8()) {
      FE_R(0x09d2a5a4, 38.0f);
      if (!hit8() && every4()) { FE_C14(0x09d2a5f4, 26, 1, 1.0f); }
    }
  }
  goto exit;

  KIT_LABEL(0x09d2a5fc);
  FE_W(0x09d2a610, 22.0f);
  if (hit()) {
    FE_T20(0x09d2a62c, 20);
    FE_T20(0x09d2a640, 21);
  }
  FE_W(0x09d2a654, 20.0f);
  if (!hit()) {
    FE_W(0x09d2a670, 68.0f);
    if (!hit()) { FE_W(0x09d2a68c, 114.0f); }
  }
  // One crossing and one height test cover both objects, so points 9 and 14 get theirs together or
  // not at all.
  if (hit() && low()) {
    FE_C14(0x09d2a6d0, 9, 0, 1.0f);
    FE_C14(0x09d2a6e8, 14, 0, 1.0f);
  }
  goto exit;

  KIT_LABEL(0x09d2a6f0);
  FE_W(0x09d2a704, 30.0f);
  if (hit()) { FE_T20(0x09d2a720, 34); }
  goto exit;

  KIT_LABEL(0x09d2a728);  // kinds 20 and 39 (road A) and the others (road B)
  if (psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE) == 20 || psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE) == 39) {
    // The flag encloses only the spans here. The marks after them have to run without it too,
    // which is why a failed span on this road goes to marks_a and not to the exit.
    if (flag20()) {
      FE_R(0x09d2a76c, 86.0f);
      if (hit8()) {
        FE_R(0x09d2a78c, 92.0f);
        if (!hit8()) goto range_a;
      }
      FE_R(0x09d2a7c0, 146.0f);
      if (hit8()) {
        FE_R(0x09d2a7e0, 152.0f);
        if (!hit8()) goto range_a;
      }
      FE_R(0x09d2a814, 196.0f);
      if (!hit8()) goto marks_a;
      FE_R(0x09d2a834, 202.0f);
      if (hit8()) goto marks_a;
    // There is no counter test, unlike in most spans: inside 86 to 92, 146 to 152 or 196 to 202
    // every pass draws and makes an object.
    range_a:
      FE_RND(0x09d2a864);
      FE_C14(0x09d2a880, 26, drawn_bit(), 1.0f);
    }
  marks_a:
    // With the switch byte at 0 the marks are left out. Otherwise crossing 88, 146 or 198 sets the
    // alternate-frame byte to 1; this block does not set it back to 0.
    if (psp_load_u8(reg(R_S0) + EM20_MONSTER_REACT_SWITCH - EM20_MONSTER_MOTION_BLOCK) == 0) goto exit;
    FE_W(0x09d2a8a0, 88.0f);
    if (!hit()) {
      FE_W(0x09d2a8bc, 146.0f);
      if (!hit()) { FE_W(0x09d2a8d8, 198.0f); }
    }
    if (hit()) psp_store_u8(reg(R_S0) + EM20_MONSTER_ALTERNATE_FRAME - EM20_MONSTER_MOTION_BLOCK, 1);
    goto exit;
  }
  // The other kinds have spans of eight frames, 72 to 80, 132 to 140 and 184 to 192, and no marks,
  // so here a missing flag can end the block at once.
  if (!flag20()) goto exit;
  FE_R(0x09d2a910, 72.0f);
  if (hit8()) {
    FE_R(0x09d2a930, 80.0f);
    if (!hit8()) goto range_b;
  }
  FE_R(0x09d2a964, 132.0f);
  if (hit8()) {
    FE_R(0x09d2a984, 140.0f);
    if (!hit8()) goto range_b;
  }
  FE_R(0x09d2a9b8, 184.0f);
  if (!hit8()) goto exit;
  FE_R(0x09d2a9d8, 192.0f);
  if (hit8()) goto exit;
range_b:
  FE_RND(0x09d2aa08);
  FE_C14(0x09d2aa24, 26, drawn_bit(), 1.0f);
  goto exit;

  KIT_LABEL(0x09d2aa2c);
  // Point 4 is served twice, at 72 with flags 0 and at 84 with flags 1, with point 1 between them
  // at 80.
  FE_W(0x09d2aa40, 72.0f);
  if (hit()) { FE_C14(0x09d2aa60, 4, 0, 1.0f); }
  FE_W(0x09d2aa74, 80.0f);
  if (hit()) { FE_C14(0x09d2aa94, 1, 0, 1.0f); }
  FE_W(0x09d2aaa8, 84.0f);
  if (hit()) { FE_C14(0x09d2aac8, 4, 1, 1.0f); }
  goto exit;

  KIT_LABEL(0x09d2aad0);
  FE_W(0x09d2aae4, 12.0f);
  if (hit()) { FE_C14(0x09d2ab04, 4, 0, 1.0f); }
  FE_W(0x09d2ab18, 30.0f);
  if (hit()) { FE_C14(0x09d2ab38, 5, 0, 1.0f); }
  FE_W(0x09d2ab4c, 28.0f);
  if (hit()) { FE_T20(0x09d2ab68, 27); }
  FE_W(0x09d2ab9c, frame2());
  if (hit()) { FE_T20(0x09d2abb8, 31); }
  FE_W(0x09d2abcc, 36.0f);
  if (hit()) { FE_T20(0x09d2abe8, 32); }
  goto exit;

  KIT_LABEL(0x09d2abf0);
  FE_W(0x09d2ac04, 44.0f);
  if (hit()) { FE_C0D(0x09d2ac24, 27, 7, 1.0f); }
  FE_W(0x09d2ac38, 62.0f);
  if (hit()) { FE_C0D(0x09d2ac58, 22, 7, 1.0f); }
  FE_W(0x09d2ac6c, 80.0f);
  if (hit()) { FE_C14(0x09d2ac8c, 1, 128, 0.5f); }
  goto exit;

  KIT_LABEL(0x09d2ac94);
  FE_W(0x09d2aca8, 24.0f);
  if (hit()) { FE_C0D(0x09d2acc8, 26, 7, 1.0f); }
  goto exit;

  KIT_LABEL(0x09d2acd0);
  FE_W(0x09d2ace4, 20.0f);
  if (hit()) { FE_C14(0x09d2ad04, 3, 128, 1.0f); }
  // Frames 128 and 164 share one call at size 0.6, while the crossing of 20 above uses the same
  // point and flags at size 1.0.
  FE_W(0x09d2ad18, 128.0f);
  if (!hit()) { FE_W(0x09d2ad34, 164.0f); }
  if (hit()) { FE_C14(0x09d2ad58, 3, 128, 0.6f); }
  FE_W(0x09d2ad6c, 60.0f);
  if (hit()) { FE_C14(0x09d2ad8c, 1, 128, 1.0f); }
  goto exit;

  KIT_LABEL(0x09d2ad94);
  FE_W(0x09d2ada8, 270.0f);
  if (hit()) { FE_C14(0x09d2adcc, 18, 128, 0.9f); }
  goto exit;

  KIT_LABEL(0x09d2add4);
  // The request and the object below name the same frame, once as the integer 26 and once as 26.0.
  // Change both together to keep them in step.
  FE_CAM(0x09d2ade4, 26, 2);
  FE_W(0x09d2adf8, 26.0f);
  if (hit()) { FE_C14(0x09d2ae18, 18, 128, 1.0f); }
  goto exit;

  KIT_LABEL(0x09d2ae20);
  FE_CAM(0x09d2ae30, 26, 2);
  FE_W(0x09d2ae44, 26.0f);
  // The only difference from the block before is flags 129 in place of 128, which adds bit 0.
  if (hit()) { FE_C14(0x09d2ae64, 18, 129, 1.0f); }
  goto exit;

  KIT_LABEL(0x09d2ae6c);
  FE_W(0x09d2ae80, 8.0f);
  if (hit()) { FE_C14(0x09d2aea0, 11, 0, 1.0f); }
  goto exit;

  // Blocks of class-0x14 objects by the height, the counter's multiples and random stream 1.
  KIT_LABEL(0x09d2aea8);
  FE_W(0x09d2aebc, 48.0f);
  if (!hit()) {
    FE_W(0x09d2aed8, 106.0f);
    if (!hit()) { FE_W(0x09d2aef4, 174.0f); }
  }
  if (hit()) { FE_T20(0x09d2af10, 16); }
  goto exit;

  KIT_LABEL(0x09d2af18);
  FE_W(0x09d2af2c, 42.0f);
  if (!hit()) {
    FE_W(0x09d2af48, 60.0f);
    if (!hit()) { FE_W(0x09d2af64, 80.0f); }
  }
  if (hit()) { FE_C14(0x09d2af84, 1, 0, 1.0f); }
  goto exit;

  KIT_LABEL(0x09d2af8c);
  FE_W(0x09d2afa0, 50.0f);
  if (hit() && low()) {
    FE_C14(0x09d2afe4, 9, 0, 1.0f);
    FE_C14(0x09d2affc, 14, 0, 1.0f);
  }
  // The height is read again for this frame, so the pair at 102 does not depend on whether the
  // pair at 50 was made.
  FE_W(0x09d2b010, 102.0f);
  if (hit() && low()) {
    FE_C14(0x09d2b054, 9, 0, 1.0f);
    FE_C14(0x09d2b06c, 14, 0, 1.0f);
  }
  goto exit;

  KIT_LABEL(0x09d2b074);
  FE_W(0x09d2b088, 34.0f);
  if (hit()) { FE_C14(0x09d2b0a8, 3, 0, 1.0f); }
  FE_W(0x09d2b0bc, 70.0f);
  if (hit()) { FE_C14(0x09d2b0dc, 2, 0, 1.0f); }
  // The span 96 to 120 works on every sixth count and stands before the flag test, so it does not
  // need the flag. The nineteenth counts below do: at count 114, divisible by both 6 and 19, a
  // pass inside the span can make both objects.
  FE_R(0x09d2b0f0, 96.0f);
  if (hit()) {
    FE_R(0x09d2b10c, 120.0f);
    if (!hit() && every(6)) { FE_C14(0x09d2b14c, 18, 0, 1.0f); }
  }
  if (!flag20()) goto exit;
  if (every(19)) {
    FE_RND(0x09d2b190);
    FE_C14(0x09d2b1b4, 25, 2 + drawn_bit(), 1.0f);
  }
  goto exit;

  KIT_LABEL(0x09d2b1bc);
  FE_W(0x09d2b1d0, 10.0f);
  if (hit()) { FE_C14(0x09d2b1f0, 11, 128, 1.0f); }
  if (!flag20()) goto exit;
  FE_R(0x09d2b218, 4.0f);
  if (hit()) {
    FE_R(0x09d2b238, 60.0f);
    if (!hit() && every4()) {
      FE_RND(0x09d2b280);
      FE_C14(0x09d2b29c, 26, drawn_bit(), 1.0f);
    }
  }
  goto exit;

  KIT_LABEL(0x09d2b2a4);
  if (!flag20()) goto exit;
  // The spans are 12 to 24 and 46 to 90. Between them, at frame 30 for example, the first pair is
  // yes and yes and the 46 test fails, so the block ends without a draw.
  FE_R(0x09d2b2cc, 12.0f);
  if (hit()) {
    FE_R(0x09d2b2ec, 24.0f);
    if (!hit()) goto range_2b2a4;
  }
  FE_R(0x09d2b320, 46.0f);
  if (!hit()) goto exit;
  FE_R(0x09d2b340, 90.0f);
  if (hit()) goto exit;
range_2b2a4:
  if (every4()) {
    FE_RND(0x09d2b388);
    FE_C14(0x09d2b3a4, 26, drawn_bit(), 1.0f);
  }
  goto exit;

  KIT_LABEL(0x09d2b3ac);
  FE_W(0x09d2b3c0, 118.0f);
  if (!hit()) {
    FE_W(0x09d2b3dc, 164.0f);
    if (!hit()) { FE_W(0x09d2b3f8, 204.0f); }
  }
  if (hit()) { FE_T20(0x09d2b414, 35); }
  if (!flag20()) goto exit;
  // The spans are 54 to 250 and 282 to 296; the crossings of 118, 164 and 204 above make their
  // objects without the flag.
  FE_R(0x09d2b43c, 54.0f);
  if (hit()) {
    FE_R(0x09d2b45c, 250.0f);
    if (!hit()) goto range_2b3ac;
  }
  FE_R(0x09d2b490, 282.0f);
  if (!hit()) goto exit;
  FE_R(0x09d2b4b0, 296.0f);
  if (hit()) goto exit;
range_2b3ac:
  if (every4()) {
    FE_RND(0x09d2b4f8);
    FE_C14(0x09d2b514, 26, drawn_bit(), 1.0f);
  }
  goto exit;

  KIT_LABEL(0x09d2b51c);
  FE_W(0x09d2b530, 52.0f);
  if (hit()) { FE_C14(0x09d2b550, 1, 128, 1.0f); }
  if (!flag20()) goto exit;
  // The spans are 10 to 68 and 84 to 96, each open at its upper end. Both lead to the same spawn,
  // so its counter test and its draw apply alike.
  FE_R(0x09d2b578, 10.0f);
  if (hit()) {
    FE_R(0x09d2b598, 68.0f);
    if (!hit()) goto range_2b51c;
  }
  FE_R(0x09d2b5cc, 84.0f);
  if (!hit()) goto exit;
  FE_R(0x09d2b5ec, 96.0f);
  if (hit()) goto exit;
range_2b51c:
  if (every4()) {
    FE_RND(0x09d2b634);
    FE_C14(0x09d2b650, 26, drawn_bit(), 1.0f);
  }
  goto exit;

  KIT_LABEL(0x09d2b658);
  FE_W(0x09d2b66c, 32.0f);
  if (!hit()) {
    FE_W(0x09d2b688, 54.0f);
    if (!hit()) {
      FE_W(0x09d2b6a4, 74.0f);
      if (!hit()) { FE_W(0x09d2b6c0, 92.0f); }
    }
  }
  if (hit()) {
    // The action number changes only the kind of the object, 39 for actions 38 and 40 and 24 for
    // the rest; the frames are the same for all of them.
    if (action_number() == 38 || action_number() == 40) {
      FE_T20(0x09d2b6f8, 39);   // runs on past the other kind's call
    } else {
      FE_T20(0x09d2b710, 24);
    }
  }
  if (!flag20()) goto exit;
  FE_R(0x09d2b738, 10.0f);
  if (hit()) {
    FE_R(0x09d2b758, 20.0f);
    if (!hit() && every4()) {
      FE_RND(0x09d2b7a0);
      FE_C14(0x09d2b7bc, 26, drawn_bit(), 1.0f);
    }
  }
  // These four crossings make one object each and do not ask the counter, unlike the span from 10
  // to 20 before them. A counter test here would lose a crossing that falls on another count.
  FE_W(0x09d2b7d0, 30.0f);
  if (!hit()) {
    FE_W(0x09d2b7ec, 54.0f);
    if (!hit()) {
      FE_W(0x09d2b808, 72.0f);
      if (!hit()) { FE_W(0x09d2b824, 92.0f); }
    }
  }
  if (hit()) {
    FE_RND(0x09d2b83c);
    FE_C14(0x09d2b858, 26, drawn_bit(), 1.0f);
  }
  goto exit;

  // Blocks of class-0x0d, 0x0e and 0x14 objects, task objects by the action number, the volley
  // rows by the action number, the joint-35 path.
  KIT_LABEL(0x09d2b860);
  FE_W(0x09d2b874, 30.0f);
  if (hit()) { FE_T20(0x09d2b890, 23); }
  // The objects alternate between two points: point 26 at 18 and 60, point 20 at 38 and 80. They
  // come without the flag, which gates only the span from 54 to 112 below.
  FE_W(0x09d2b8a4, 18.0f);
  if (!hit()) { FE_W(0x09d2b8c0, 60.0f); }
  if (hit()) { FE_C0D(0x09d2b8e0, 26, 3, 4.0f); }
  FE_W(0x09d2b8f4, 38.0f);
  if (!hit()) { FE_W(0x09d2b910, 80.0f); }
  if (hit()) { FE_C0D(0x09d2b930, 20, 3, 4.0f); }
  if (!flag20()) goto exit;
  FE_R(0x09d2b958, 54.0f);
  if (hit8()) {
    FE_R(0x09d2b978, 112.0f);
    if (!hit8() && every4()) {
      FE_RND(0x09d2b9c0);
      FE_C14(0x09d2b9dc, 26, drawn_bit(), 1.0f);
    }
  }
  goto exit;

  KIT_LABEL(0x09d2b9e4);  // the volleys' selector (s2) and row (s1) by the action number
  // Actions 37, 45 and 54 to 56 give selector 1; 50 and 57 to 59 give 2; all others keep 0. The
  // row is chosen separately below, so 54 and 55 share a selector whatever rows they get.
  if (action_number() == 37 || action_number() == 45 || kit::sub(action_number(), 54) < 3) {
    reg(R_S2) = 1;
  } else if (action_number() == 50 || kit::sub(action_number(), 57) < 3) {
    reg(R_S2) = 2;
  }
  // Actions 51 to 59 take one of nine words as a jump address; number 50 wraps and 60 gives 9, so
  // both stay out. Those outside the range keep row 0 from the dispatcher.
  if (kit::sub(action_number(), 51) < 9) {
    KIT_JUMP(psp_load_u32(EM20_SPAWN_ROW_ENTRIES + 4 * kit::sub(action_number(), 51)));
  }
  // The first volley test takes its frame from v0, so each road to it has to load v0 first: this
  // one here, the row entries at row_chosen.
  reg(R_V0) = VOLLEY_FRAME;
  goto volleys;

  KIT_LABEL(0x09d2ba64);
  reg(R_S1) = 1;
  goto row_chosen;

  KIT_LABEL(0x09d2ba6c);
  reg(R_S1) = 2;
  goto row_chosen;

  // Row 3 needs no goto as it runs straight into row_chosen. An entry at row_chosen itself would
  // keep row 0, because s1 is not written there.
  KIT_LABEL(0x09d2ba74);
  reg(R_S1) = 3;
row_chosen:
  KIT_LABEL(0x09d2ba78);
  reg(R_V0) = VOLLEY_FRAME;
volleys:
  KIT_LABEL(0x09d2ba7c);
  // v0 holds the bits of a float, so they are reinterpreted and not converted; a conversion would
  // ask for frame 1117519872 in place of 78. The later tests name their frames directly, because
  // v0 has been overwritten by then.
  FE_W(0x09d2ba8c, std::bit_cast<f32>(reg(R_V0)));
  // The volley number is the column, so the four volleys read four neighbouring halfwords of row
  // s1. For row 2 and column 3 the offset is two row sizes, plus the start of the columns, plus 6.
  if (hit()) { FE_E(0x09d2bac0, reg(R_S2), FE_ROW(0), 0xF556, 0xEF4B); }
  FE_W(0x09d2bad4, 150.0f);
  if (hit()) { FE_E(0x09d2bb08, reg(R_S2), FE_ROW(1), 0xF556, 0x199A); }
  FE_W(0x09d2bb1c, 240.0f);
  if (hit()) { FE_E(0x09d2bb50, reg(R_S2), FE_ROW(2), 0xF1C8, 0xDC73); }
  FE_W(0x09d2bb64, 296.0f);
  if (hit()) { FE_E(0x09d2bb98, reg(R_S2), FE_ROW(3), 0xF940, 0x1C72); }
  goto exit;

  KIT_LABEL(0x09d2bba0);
  FE_W(0x09d2bbb4, 20.0f);
  if (hit()) { FE_T20(0x09d2bbd0, 18); }
  FE_W(0x09d2bbe4, 50.0f);
  if (!hit()) {
    FE_W(0x09d2bc00, 76.0f);
    if (!hit()) {
      FE_W(0x09d2bc1c, 96.0f);
      if (!hit()) { FE_W(0x09d2bc38, 116.0f); }
    }
  }
  if (hit()) {
    // The 39 of the action and the 39 of the object kind are separate numbers that happen to
    // match; the other actions get kind 24 at the same four frames.
    if (action_number() == 39) {
      FE_T20(0x09d2bc60, 39);   // runs on past the other kind's call
    } else {
      FE_T20(0x09d2bc78, 24);
    }
  }
  // Frame 20 is tested a second time, so this crossing yields both the task object of kind 18
  // above and the object at point 3.
  FE_W(0x09d2bc8c, 20.0f);
  if (hit()) { FE_C14(0x09d2bcac, 3, 0, 1.0f); }
  if (!flag20()) goto exit;
  FE_R(0x09d2bcd4, 24.0f);
  if (hit8()) {
    FE_R(0x09d2bcf4, 42.0f);
    if (!hit8() && every4()) {
      FE_RND(0x09d2bd3c);
      FE_C14(0x09d2bd58, 26, drawn_bit(), 1.0f);
    }
  }
  // The four frames 54, 80, 100 and 122 each come a little after one of the crossings 50, 76, 96
  // and 116 above. They need the flag, but no particular count.
  FE_W(0x09d2bd6c, 54.0f);
  if (!hit()) {
    FE_W(0x09d2bd88, 80.0f);
    if (!hit()) {
      FE_W(0x09d2bda4, 100.0f);
      if (!hit()) { FE_W(0x09d2bdc0, 122.0f); }
    }
  }
  if (hit()) {
    FE_RND(0x09d2bdd8);
    FE_C14(0x09d2bdf4, 26, drawn_bit(), 1.0f);
  }
  goto exit;

  KIT_LABEL(0x09d2bdfc);  // by the switch byte: the joint-35 path or the flag path
  if (psp_load_u8(reg(R_S0) + EM20_MONSTER_REACT_SWITCH - EM20_MONSTER_MOTION_BLOCK) == 0) goto flag_path;
  // The byte is set before the frame test, so it becomes 1 on every pass of this road and not only
  // when frame 40 is crossed.
  psp_store_u8(reg(R_S0) + EM20_MONSTER_ALTERNATE_FRAME - EM20_MONSTER_MOTION_BLOCK, 1);
  FE_W(0x09d2be24, 40.0f);
  if (!hit()) goto exit;
  reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 35;
  KIT_CALL(0x09d2be30, eboot::model_joint_at);
  // The joint's address is in v0, so the position is copied before the next call can replace it.
  // The words move as raw bits into the frame at +32, +36 and +40, giving the spawn an address
  // that holds just the three coordinates.
  for (u32 i = 0; i < 3; ++i) {
    psp_store_u32(kit::add(reg(R_SP), JOINT_VECTOR + 4 * i), psp_load_u32(reg(R_V0) + MODEL_JOINT_WORLD_POSITION + 4 * i));
  }
  reg(R_A0) = kit::add(reg(R_SP), JOINT_VECTOR);
  reg(R_A1) = 5;
  reg(R_A2) = actor();
  guest_regs.f[12] = 1.0f;
  KIT_CALL(0x09d2be60, game_sub::spawn_class0e_at_position_owned);
  // The task object follows the class-0x0E object in the same pass, so crossing frame 40 gives
  // both. Its macro loads a0 to a2 again, since they still carry the arguments of the spawn.
  FE_T20(0x09d2be7c, 22);
  goto exit;
flag_path:
  KIT_LABEL(0x09d2be84);
  reg(R_A0) = actor();
  KIT_CALL(0x09d2be84, game_task::game_flag_20000000_set);
  // Only an answer of exactly 1 in the low byte goes on; 0 leaves, and so would 2 or 255. It is
  // tested here with an explicit comparison because hit8() would accept any non-zero byte.
  if ((reg(R_V0) & 0xFF) != 1) goto exit;
  FE_W(0x09d2beb0, 36.0f);
  // The size is taken from the actor, so this object follows the actor's scale; the other
  // class-0x14 spawns of this function pass a fixed number.
  if (hit()) { FE_C14(0x09d2becc, 29, 0, psp_load_float(actor() + GAME_ACTOR_SIZE)); }
  FE_W(0x09d2bee0, 40.0f);
  if (hit()) { FE_T20(0x09d2befc, 38); }
  goto exit;

  KIT_LABEL(0x09d2bf04);
  FE_W(0x09d2bf18, 20.0f);
  if (hit()) {
    // Action 32 gets kind 37 and the others kind 14. The same crossing of 20 is tested again
    // below, where it also makes a class-0x0D object of size 3.0.
    if (action_number() == 32) {
      FE_T20(0x09d2bf44, 37);   // runs on past the other kind's call
    } else {
      FE_T20(0x09d2bf5c, 14);
    }
  }
  FE_W(0x09d2bf70, 20.0f);
  if (!hit()) {
    FE_W(0x09d2bf8c, 92.0f);
    if (!hit()) { FE_W(0x09d2bfa8, 152.0f); }
  }
  if (hit()) { FE_C0D(0x09d2bfc8, 2, 7, 3.0f); }
  goto exit;

  KIT_LABEL(0x09d2bfd0);
  FE_W(0x09d2bfe4, 48.0f);
  if (hit()) { FE_T20(0x09d2c000, 40); }
  goto exit;

  KIT_LABEL(0x09d2c008);  // no events: on into the exit without a block
  // The call below is entered with the actor in a0, so this road loads it just as the failed range
  // test does before its goto.
  reg(R_A0) = actor();
exit_no_block:
  KIT_LABEL(0x09d2c00c);
  KIT_CALL(0x09d2c00c, em20_no_op_a);   // returns into the exit
exit:
  // The calls of the blocks leave a0 undefined, so the actor is loaded again before the last call.
  // The road for a switched-off timeline enters below this line with a0 already set.
  reg(R_A0) = actor();
epilogue:
  KIT_LABEL(0x09d2c018);
  KIT_CALL(0x09d2c018, em20_no_op_b);
  // The frame opened at the start is closed only here. A block that returned on its own would
  // leave sp 80 bytes too low and s0 to s3 unrestored for the caller.
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em20
