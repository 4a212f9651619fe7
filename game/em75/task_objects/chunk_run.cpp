// The em75 chunks' running state (task object C): the owner and age checks, the fan chunk's
// flight with its landing dust, impact burst and fly-by sound, its hit-wait with the second burst
// and its fade, and the ring chunk's straight flight with its impact and look-ahead landing.
// Game thread only, while em75 holds the monster slot.
#include <bit>

#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/em75/task_objects/task_object_shapes.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/em75/em75_burst_effect_data.h"
#include "game_records/em75/em75_chunk_ring_params.h"
#include "game_records/em75/em75_task_object_c.h"
#include "game_records/em75/globals.h"
#include "game_records/game_sub/object_manager.h"

namespace game::em75 {
namespace {

using kit::reg;
using task_shapes::sp_at;
namespace forms = game_task::task_forms;
namespace vec = game_task::vec;

// The routine's frame: the stacked arguments +0..+15, the floor height +16, the point p (or q)
// +32, the rotation +48, the scale +64, the look-ahead point L +80, the burst's v +96, the state
// image's copy +112; s0 (the object) +128, s1 (the owner) +132, s2 (the burst counter) +136, s3
// (the burst's data) +140, ra +156.
constexpr u32 FRAME = 160, FRAME_STACKED = 0, FRAME_HEIGHT = 16, FRAME_POINT = 32, ROTATION = 48, SCALE = 64;
constexpr u32 FRAME_AHEAD = 80, BURST_V = 96, STATE_COPY = 112;
constexpr u32 S0_SLOT = 128, S1_SLOT = 132, S2_SLOT = 136, S3_SLOT = 140, RA_SLOT = 156;

// FAN and RING are values of the kind byte, the other three of state byte 1. The fan's code moves
// between states by adding 1 or 2 to that byte, so these numbers can't be changed on their own.
constexpr u32 FAN = 1, RING = 3, FLIGHT = 0, HIT_WAIT = 1, FADE = 2;
// MAX_AGE is compared after the counter is raised, so a chunk that starts at 0 ends on its 121st
// run. The fan's wait counts down from WAIT_FRAMES to SECOND_BURST_AT, while the ring's counts up
// from 0 to END_WAIT.
constexpr u32 MAX_AGE = 121, SECOND_BURST_AT = 28, WAIT_FRAMES = 30, END_WAIT = 16, LOOK_AHEAD = 6;
constexpr u32 BURSTS = 4, RING_ROW = 4, NO_CACHE_SLOT = 0xFFFF;
// The chunks' state images (16 bytes apart from EM75_TASK_C_IMAGES).
constexpr u32 OWNER_GONE = 6, AGE_LIMIT = 7, SECOND_BURST_DONE = 8, FADE_DONE = 9, END_WAIT_DONE = 10;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 FAN_DUST = std::bit_cast<f32>(0x40866666u);   // 4.2
constexpr f32 RING_DUST = std::bit_cast<f32>(0x40533334u);  // 3.3
constexpr f32 BURST_SIZE = std::bit_cast<f32>(0x3FB33333u); // 1.4
constexpr f32 FADED = std::bit_cast<f32>(0x3DCCCCCDu);      // 0.1
constexpr f32 FLY_BY_RANGE = std::bit_cast<f32>(0x43FA0000u);  // 500.0

// A full turn is 65536 units and the word is read as signed: 16384 gives about 1.5708, and
// 0xFFFFC000 gives the same angle the other way.
f32 radians(u32 w) { return static_cast<f32>(kit::as_signed(w)) * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI; }
u32 image(u32 k) { return EM75_TASK_C_IMAGES + task_shapes::STATE_IMAGE * k; }
// Reads s0 afresh on each use, so it and the macros built on it work only after the body has
// loaded s0. The owner macros need s1 in the same way.
u32 object() { return reg(R_S0); }
void set_f(u32 at, u32 i, f32 v) { psp_store_float(at + 4 * i, v); }
void quad(u32 at, f32 x, f32 y, f32 z, f32 w) {
  set_f(at, 0, x);
  set_f(at, 1, y);
  set_f(at, 2, z);
  set_f(at, 3, w);
}
// When the object has a drawing slot: the slot's point = `from` (four words), queued for drawing.
void slot_point(u32 o, u32 from) {
  // An object without a slot is left alone. Otherwise the QUEUED bit is cleared and the other flag
  // bits stay as they were.
  const u32 slot = psp_load_u32(o + TASK_OBJECT_DRAW_ENTRY);
  if (slot == 0) return;
  task_object_copy_words(slot + TASK_SLOT_POSITION, from, 4);
  psp_store_u32(slot + TASK_SLOT_FLAGS, psp_load_u32(slot + TASK_SLOT_FLAGS) & ~TASK_SLOT_QUEUED);
}
void slot_update(u32 o) { slot_point(o, o + TASK_OBJECT_POSITION); }
// The row word WORD into +38 and its table word into +52; the wait 30 frames.
void hit_row(u32 o, u32 word) {
  // These are the two stores made here. The fan's branches set the wait themselves before calling,
  // and the ring's impact leaves it as it is. Word 3, for example, is fetched 12 bytes into the
  // table.
  psp_store_u8(o + TASK_OBJECT_ROW_WORD_INDEX, word);
  psp_store_u32(o + TASK_OBJECT_ROW_TABLE_WORD, psp_load_u32(EM75_TASK_C_WORDS + 4 * word));
}
// The ring chunk's flight point after `frames` frames: the velocity times the frames, turned about
// X by the type's pitch and the angle +144, then about Y by the angle +148, plus the start.
void ring_point(u32 o, u32 at, f32 frames) {
  // The point is worked out from the start each time, not accumulated like the fan's offset. It
  // can therefore be asked for a later frame without changing the object, which the look-ahead
  // relies on.
  const u32 row = EM75_TASK_C_RING_PARAMS + EM75_CHUNK_RING_PARAMS_SIZE * psp_load_u8(o + EM75_TASK_OBJECT_C_TYPE);
  f32 p[4];
  // The fourth word is scaled too, but it is neither turned nor moved by the start.
  for (u32 i = 0; i < 4; ++i) p[i] = psp_load_float(o + EM75_TASK_OBJECT_C_LOCAL_VELOCITY + 4 * i) * frames;
  {
    // The row's pitch is added as it stands, so it must already be in radians, while the object's
    // angle is converted from turn units first.
    const f32 a = psp_load_float(row + EM75_CHUNK_RING_PARAMS_PITCH) + radians(psp_load_u32(o + TASK_OBJECT_ANGLE_X));
    const f32 c = vec::vcos(a), s = vec::vsin(a), y = p[1] * c - p[2] * s, z = p[1] * s + p[2] * c;
    p[1] = y;
    p[2] = z;
  }
  {
    // The yaw works on the z that the pitch has just produced, so swapping the two turns would
    // give another point. A quarter turn here carries a forward 10 over to x.
    const f32 b = radians(psp_load_u32(o + TASK_OBJECT_ANGLE_Y));
    const f32 c = vec::vcos(b), s = vec::vsin(b), x = p[0] * c + p[2] * s, z = p[2] * c - p[0] * s;
    p[0] = x;
    p[2] = z;
  }
  for (u32 i = 0; i < 3; ++i) set_f(at, i, p[i] + psp_load_float(o + EM75_TASK_OBJECT_C_START + 4 * i));
  set_f(at, 3, p[3]);
}
// The sum is cut to 16 bits, so 0xFFFF plus 1 stores 0.
void add_u16(u32 at, u32 n) { psp_store_u16(at, kit::add(psp_load_u16(at), n) & 0xFFFF); }
// Counters are compared as signed: a stored 0x8000 or more reads as negative and stays below the
// limits.
s32 s16_at(u32 at) { return kit::as_signed(kit::sext16(psp_load_u16(at))); }

}  // namespace

// Ending with the state image K: the record phase cleared, the image installed (calls N).
#define EM75_CHUNK_END(N, K)                          \
  psp_store_u8(object() + TASK_OBJECT_ROW_PHASE, 0);  \
  EM75_TASK_STATE(N, image(K), STATE_COPY)
// The landing dust of the point at +32: class-0x08 objects of kinds 4 and 5 at 10 and 15 above
// the floor height H, size SIZE (calls N0, N1), then the landing sound ID there (call N2).
#define EM75_CHUNK_DUST(N, H, SIZE, ID)                                  \
  psp_store_float(sp_at(FRAME_POINT + 4), (H) + 10.0f);                        \
  reg(R_A0) = sp_at(FRAME_POINT);                                              \
  reg(R_A1) = 4;                                                         \
  reg(R_A2) = 0;                                                         \
  reg(R_A3) = 0;                                                         \
  guest_regs.f[12] = (SIZE);                                             \
  KIT_CALL_NOADDR(N##0, game_sub::spawn_class08_at_position);            \
  psp_store_float(sp_at(FRAME_POINT + 4), psp_load_float(sp_at(FRAME_POINT + 4)) + 5.0f); \
  reg(R_A0) = sp_at(FRAME_POINT);                                              \
  reg(R_A1) = 5;                                                         \
  reg(R_A2) = 0;                                                         \
  reg(R_A3) = 0;                                                         \
  guest_regs.f[12] = (SIZE);                                             \
  KIT_CALL_NOADDR(N##1, game_sub::spawn_class08_at_position);            \
  EM75_CHUNK_SOUND_AT(N##2, ID)
// sound_effect_request_at(the SoundManager, bank 1, ID, 0, 160, the class code, the point at +32,
// range class 14, stacked 0, 0, 0) (call N).
#define EM75_CHUNK_SOUND_AT(N, ID)                              \
  psp_store_u32(sp_at(FRAME_STACKED), 0);                             \
  psp_store_u32(sp_at(FRAME_STACKED + 4), 0);                         \
  psp_store_u32(sp_at(FRAME_STACKED + 8), 0);                         \
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                  \
  reg(R_A1) = 1;                                                \
  reg(R_A2) = (ID);                                             \
  reg(R_A3) = 0;                                                \
  reg(R_T0) = 160;                                              \
  reg(R_T1) = psp_load_u8(object() + TASK_OBJECT_CLASS_CODE);   \
  reg(R_T2) = sp_at(FRAME_POINT);                                     \
  reg(R_T3) = 14;                                               \
  KIT_CALL_NOADDR(N, eboot::sound_effect_request_at)
// actor_request_sound(the owner, ID, its kind's byte, its draw flags, joint 0, the chunk's position,
// RANGE) (calls N0, N1).
#define EM75_CHUNK_OWNER_SOUND(N, ID, RANGE)                                                     \
  reg(R_A0) = reg(R_S1);                                                                         \
  KIT_CALL_NOADDR(N##0, eboot::model_draw_flags);                                                \
  reg(R_A3) = reg(R_V0);                                                                         \
  reg(R_A0) = reg(R_S1);                                                                         \
  reg(R_A1) = (ID);                                                                              \
  reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE))); \
  reg(R_T0) = 0;                                                                                 \
  reg(R_T1) = kit::add(object(), TASK_OBJECT_POSITION);                                          \
  reg(R_T2) = (RANGE);                                                                           \
  KIT_CALL_NOADDR(N##1, game_task::actor_request_sound)
// Reads the owner from s1 where the argument is expanded, which in the sound macro is after the
// draw flags call. The byte is signed.
#define EM75_KIND_FALLOFF() \
  kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_FALLOFFS + psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE)))
// The burst's rotation (0, 0, a random angle, 0) (call N).
#define EM75_CHUNK_SPIN(N)                                                       \
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                                       \
  reg(R_A1) = 1;                                                                 \
  KIT_CALL_NOADDR(N, eboot::random16);                                           \
  quad(sp_at(ROTATION), 0.0f, 0.0f, radians(reg(R_V0) & 0xFFFF), 0.0f)
// The burst size 0.2 x random + 1.4 into the scale (call N).
#define EM75_CHUNK_BURST_SIZE(N)                                                 \
  KIT_CALL_NOADDR_WITH(N, eboot::random_fraction, psp_load_u32(GAME_STATE_PTR)); \
  {                                                                              \
    const f32 size = 0.2f * guest_regs.f[0] + BURST_SIZE;                        \
    quad(sp_at(SCALE), size, size, size, 0.0f);                                  \
  }

// 0x09d4d7a0 em75_task_c_run: a0 the object (a chunk), once a frame while its state names it.
constexpr kit::frame_layout EM75_TASK_C_RUN_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S3, S3_SLOT}, {R_S2, S2_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
// The owner and age checks come first for both kinds. The fan then runs one of three branches by
// state byte 1: flight leads to the fade on a floor landing or to the hit-wait on an impact, and
// both of those end in a state image. The ring goes by two separate bytes, IMPACTED and LANDED,
// and handles both in the same run. The object, the owner and the burst loop's variables live in
// s0 to s3, which the frame saves, so every path has to leave through done to restore them.
KIT_BODY(em75_task_c_run) {
  KIT_BEGIN(em75_task_c_run);
  KIT_FRAME_OPEN(EM75_TASK_C_RUN_FRAME);
  reg(R_S0) = reg(R_A0);
  // The owner is looked up again on each run, and 0 ends the chunk before anything reads through
  // s1.
  reg(R_S1) = forms::slot_owner(object());
  if (reg(R_S1) == 0) {
    EM75_CHUNK_END(1, OWNER_GONE);
    goto done;
  }
  // The old position must be saved before the motion overwrites it: the collision probe takes both
  // points, and an impact puts the chunk half-way between their heights.
  task_object_copy_words(object() + TASK_OBJECT_SECOND_POSITION, object() + TASK_OBJECT_POSITION, 4);
  // Raised before the motion step, which multiplies by this counter, so a chunk starting at 0
  // makes its first move with age 1.
  add_u16(object() + TASK_OBJECT_FRAME_COUNTER, 1);
  if (s16_at(object() + TASK_OBJECT_FRAME_COUNTER) >= static_cast<s32>(MAX_AGE)) {
    EM75_CHUNK_END(2, AGE_LIMIT);
    goto done;
  }
  if (psp_load_u8(object() + TASK_OBJECT_KIND) == RING) goto ring;
  // A chunk of another kind has still aged above, so it does nothing here but ends at the age
  // limit.
  if (psp_load_u8(object() + TASK_OBJECT_KIND) != FAN) goto done;
  if (psp_load_u8(object() + TASK_OBJECT_STATE_BYTE1) == HIT_WAIT) goto hit_wait;
  if (psp_load_u8(object() + TASK_OBJECT_STATE_BYTE1) == FADE) goto fade;
  if (psp_load_u8(object() + TASK_OBJECT_STATE_BYTE1) != FLIGHT) goto done;

  // The fan chunk's flight.
  reg(R_A0) = object();
  KIT_CALL_NOADDR(3, em75_task_c_motion_step);
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = sp_at(FRAME_HEIGHT);
  reg(R_A2) = kit::add(object(), TASK_OBJECT_POSITION);
  KIT_CALL_NOADDR(4, game_sub::collision_floor_height_at);
  // A nonzero answer means the height at +16 can be used. Otherwise the probe further down
  // decides.
  if (reg(R_V0) != 0) {
    // Equal heights count as landed: floor 10 and chunk 10 go on to the dust. A chunk above the
    // floor leaves here, so on this path neither the probe nor the fly-by sound is reached.
    if (!(psp_load_float(sp_at(FRAME_HEIGHT)) >= psp_load_float(object() + TASK_OBJECT_POSITION + 4))) {
      slot_update(object());
      goto done;
    }
    // Landed: the dust, the sound, then the fade.
    task_object_copy_words(sp_at(FRAME_POINT), object() + TASK_OBJECT_POSITION, 4);
    // The macro overwrites the height of the point at +32, first with the floor plus 10 and then
    // with 5 more. It works on a copy so that the chunk's own position stays where it landed. Its
    // number 30 becomes calls 300 to 302, apart from the plain 1 to 29.
    EM75_CHUNK_DUST(30, psp_load_float(sp_at(FRAME_HEIGHT)), FAN_DUST, 118);
    slot_update(object());
    // Adding 2 takes the state from FLIGHT to FADE, past HIT_WAIT.
    psp_store_u8(object() + TASK_OBJECT_STATE_BYTE1, kit::add(psp_load_u8(object() + TASK_OBJECT_STATE_BYTE1), 2) & 0xFF);
    psp_store_u16(object() + EM75_TASK_OBJECT_C_WAIT, WAIT_FRAMES);
    hit_row(object(), 1);
    slot_update(object());
    goto done;
  }
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = kit::add(object(), TASK_OBJECT_POSITION);
  reg(R_A2) = kit::add(object(), TASK_OBJECT_SECOND_POSITION);
  KIT_CALL_NOADDR(5, game_sub::collision_probe_a);
  // Here the chunk must be strictly below the height returned in f0, unlike the floor test. With
  // f0 at 45, an old height of 60 and a new one of 40 place the chunk at 50.
  if (psp_load_float(object() + TASK_OBJECT_POSITION + 4) < guest_regs.f[0]) {
    // The impact: half-way back up, the burst in the local area, then the hit-wait.
    psp_store_float(object() + TASK_OBJECT_POSITION + 4,
                    (psp_load_float(object() + TASK_OBJECT_SECOND_POSITION + 4) + psp_load_float(object() + TASK_OBJECT_POSITION + 4)) / 2.0f);
    // The effects and the sound depend on the area being the local one, but the state change below
    // does not, so the chunk moves on to its wait either way.
    if (psp_load_u16(object() + TASK_OBJECT_AREA_ID) == psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID)) {
      // The size is drawn once and left in the frame, so the four bursts and the ring effect after
      // them share it. A random fraction of 0.5 gives 1.5.
      EM75_CHUNK_BURST_SIZE(6);
      for (reg(R_S2) = 0, reg(R_S3) = EM75_TASK_C_BURST_DATA; reg(R_S2) < BURSTS;
           reg(R_S2) = kit::add(reg(R_S2), 1), reg(R_S3) = kit::add(reg(R_S3), EM75_BURST_EFFECT_DATA_SIZE)) {
        KIT_CALL_NOADDR_WITH(7, eboot::random_fraction, psp_load_u32(GAME_STATE_PTR));
        // The angle is one degree plus the random fraction of a degree: 0.5 gives 1.5 degrees,
        // about 0.026. It is stored before the next random call can replace f0.
        quad(sp_at(BURST_V), 0.0f, 0.0f, (guest_regs.f[0] + 1.0f) / 360.0f * TWO_PI, 0.0f);
        EM75_CHUNK_SPIN(8);
        psp_store_u32(sp_at(FRAME_STACKED), kit::add(reg(R_S3), EM75_BURST_EFFECT_DATA_FIRST));
        psp_store_u32(sp_at(FRAME_STACKED + 4), sp_at(BURST_V));
        psp_store_u32(sp_at(FRAME_STACKED + 8), kit::add(reg(R_S3), EM75_BURST_EFFECT_DATA_SECOND));
        psp_store_u32(sp_at(FRAME_STACKED + 12), kit::add(reg(R_S3), EM75_BURST_EFFECT_DATA_THIRD));
        {
          const u32 manager = psp_load_u32(OBJECT_MANAGER_PTR);
          KIT_CALL_NOADDR_WITH(9, game_sub::managed_object_spawn_effect_b, 0x102D,
                               manager + OBJECT_MANAGER_SET1_MODELS,
                               manager + OBJECT_MANAGER_SET1_DRAWS, 74, 30,
                               kit::add(object(), TASK_OBJECT_POSITION), sp_at(ROTATION),
                               sp_at(SCALE));
        }
      }
      // The ring effect gets a new random angle but keeps the scale used by the bursts.
      EM75_CHUNK_SPIN(10);
      psp_store_u32(sp_at(FRAME_STACKED), EM75_TASK_C_BURST_RING_A);
      psp_store_u32(sp_at(FRAME_STACKED + 4), EM75_TASK_C_BURST_RING_B);
      psp_store_u32(sp_at(FRAME_STACKED + 8), EM75_TASK_C_BURST_RING_C);
      {
        const u32 manager = psp_load_u32(OBJECT_MANAGER_PTR);
        KIT_CALL_NOADDR_WITH(11, game_sub::managed_object_spawn_effect_c, 0x1028,
                             manager + OBJECT_MANAGER_SET1_MODELS,
                             manager + OBJECT_MANAGER_SET1_DRAWS, 139, 22,
                             kit::add(object(), TASK_OBJECT_POSITION), sp_at(ROTATION),
                             sp_at(SCALE));
      }
      EM75_CHUNK_OWNER_SOUND(12, 60, EM75_KIND_FALLOFF());
    }
    // Adding 1 takes the state from FLIGHT to HIT_WAIT, and the 30 stored next is what that state
    // counts down from.
    psp_store_u8(object() + TASK_OBJECT_STATE_BYTE1, kit::add(psp_load_u8(object() + TASK_OBJECT_STATE_BYTE1), 1) & 0xFF);
    psp_store_u16(object() + EM75_TASK_OBJECT_C_WAIT, WAIT_FRAMES);
    hit_row(object(), 1);
    slot_update(object());
    goto done;
  }
  // Still above the surface: the fly-by sound once, when the local player is near.
  if (psp_load_u8(object() + TASK_OBJECT_STATE_BYTE2) == 0) {
    // State byte 2 is set only once the sound has been requested, so a player who is absent, in
    // another area or out of range is checked again on the next flight run. The null check must
    // stay ahead of the reads through the player.
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
    KIT_CALL_NOADDR(13, eboot::player_table_get);
    {
      const u32 player = reg(R_V0);
      if (player != 0 && (psp_load_u32(player + GAME_ACTOR_FLAGS) & 1) != 0 &&
          psp_load_u16(player + GAME_ACTOR_AREA) == psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA) &&
          vec::distance(vec::load3(object() + TASK_OBJECT_POSITION), vec::load3(player + GAME_ACTOR_POSITION)) <= FLY_BY_RANGE) {
        EM75_CHUNK_OWNER_SOUND(14, 59, EM75_KIND_FALLOFF());
        psp_store_u8(object() + TASK_OBJECT_STATE_BYTE2, 1);
      }
    }
  }
  slot_update(object());
  goto done;

hit_wait:
  // The second burst on the third run of the wait, then the end.
  if (s16_at(object() + EM75_TASK_OBJECT_C_WAIT) != static_cast<s32>(SECOND_BURST_AT)) {
    // The test comes before the decrement: the runs see 30, 29 and then 28, and the third goes on
    // to the burst.
    psp_store_u16(object() + EM75_TASK_OBJECT_C_WAIT, kit::sub(psp_load_u16(object() + EM75_TASK_OBJECT_C_WAIT), 1) & 0xFFFF);
    goto done;
  }
  reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
  KIT_CALL_NOADDR(15, eboot::loader_cache_slot_find);
  // A monster file in no cache slot has no entries: no second burst.
  if ((reg(R_V0) & 0xFFFF) != NO_CACHE_SLOT) {
    // Kept in s2 because the calls that follow return their own results in v0.
    reg(R_S2) = reg(R_V0) & 0xFFFF;
    EM75_CHUNK_BURST_SIZE(16);
    quad(sp_at(ROTATION), 0.0f, 0.0f, 0.0f, 0.0f);
    psp_store_u32(sp_at(FRAME_STACKED), EM75_TASK_C_SECOND_BURST_A);
    psp_store_u32(sp_at(FRAME_STACKED + 4), EM75_TASK_C_SECOND_BURST_B);
    psp_store_u32(sp_at(FRAME_STACKED + 8), EM75_TASK_C_SECOND_BURST_C);
    {
      const u32 manager = psp_load_u32(OBJECT_MANAGER_PTR);
      // The slot number picks the entry: model entries are 32 bytes apart and draw entries 16, so
      // slot 3 lies 96 and 48 bytes in.
      KIT_CALL_NOADDR_WITH(17, game_sub::managed_object_spawn_effect_c, 0x102E,
                           kit::add(manager + OBJECT_MANAGER_SET2_MODELS, kit::mul(32, reg(R_S2))),
                           kit::add(manager + OBJECT_MANAGER_SET2_DRAWS, kit::mul(16, reg(R_S2))), 2,
                           18, kit::add(object(), TASK_OBJECT_POSITION), sp_at(ROTATION),
                           sp_at(SCALE));
    }
  }
  // Reached with or without the burst, so a file missing from the cache cannot leave the chunk
  // waiting.
  EM75_CHUNK_END(18, SECOND_BURST_DONE);
  goto done;

fade:
  {
    // From an opacity of 1.0, eight runs leave just over 0.1 and the ninth, at about 0.075, ends
    // the chunk. The age limit can end it sooner.
    const f32 opacity = psp_load_float(object() + EM75_TASK_OBJECT_C_OPACITY) * 0.75f;
    psp_store_float(object() + EM75_TASK_OBJECT_C_OPACITY, opacity);
    if (opacity < FADED) {
      EM75_CHUNK_END(19, FADE_DONE);
      goto done;
    }
  }
  // A fading chunk keeps moving and spinning, but its collisions are no longer tested.
  reg(R_A0) = object();
  KIT_CALL_NOADDR(20, em75_task_c_motion_step);
  slot_update(object());
  goto done;

ring:
  if (psp_load_u8(object() + EM75_TASK_OBJECT_C_IMPACTED) == 0) {
    // The flight time is raised at the end of the run, so this uses the value left by the previous
    // one.
    ring_point(object(), object() + TASK_OBJECT_POSITION,
               static_cast<f32>(s16_at(object() + EM75_TASK_OBJECT_C_FLIGHT_TIME)));
    slot_update(object());
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = EM75_TASK_C_SCALE_TRACK;
    reg(R_A2) = kit::add(object(), EM75_TASK_OBJECT_C_TRACK_SCALE);
    guest_regs.f[12] = static_cast<f32>(s16_at(object() + EM75_TASK_OBJECT_C_FLIGHT_TIME));
    KIT_CALL_NOADDR(21, eboot::keyframe_track_lookup_vec3);
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
    reg(R_A1) = kit::add(object(), TASK_OBJECT_POSITION);
    reg(R_A2) = kit::add(object(), TASK_OBJECT_SECOND_POSITION);
    KIT_CALL_NOADDR(22, game_sub::collision_probe_a);
    // The slot has already been given the full flight point, so the half-way height changes the
    // object's position but not the point drawn in this run.
    if (psp_load_float(object() + TASK_OBJECT_POSITION + 4) < guest_regs.f[0]) {
      psp_store_float(object() + TASK_OBJECT_POSITION + 4,
                      (psp_load_float(object() + TASK_OBJECT_SECOND_POSITION + 4) + psp_load_float(object() + TASK_OBJECT_POSITION + 4)) / 2.0f);
      // A disarmed chunk skips the record row and the row word but still counts as impacted and
      // can still sound.
      if (psp_load_u8(object() + EM75_TASK_OBJECT_C_DISARMED) == 0) {
        reg(R_A0) = object();
        reg(R_A1) = reg(R_S1);
        reg(R_A2) = RING_ROW;
        KIT_CALL_NOADDR(23, game_task::task_object_copy_record_row);
        hit_row(object(), 3);
      }
      // Moving the byte to 1 makes the impact happen once and sends later runs to the branch
      // below.
      psp_store_u8(object() + EM75_TASK_OBJECT_C_IMPACTED, kit::add(psp_load_u8(object() + EM75_TASK_OBJECT_C_IMPACTED), 1) & 0xFF);
      if (psp_load_u8(object() + EM75_TASK_OBJECT_C_QUIET) == 0) {
        EM75_CHUNK_OWNER_SOUND(24, 100, 1);
      }
    }
  } else if (psp_load_u8(object() + EM75_TASK_OBJECT_C_IMPACTED) == 1) {
    // After the impact the drawn point flies on while the position stays.
    ring_point(object(), sp_at(FRAME_POINT), static_cast<f32>(s16_at(object() + EM75_TASK_OBJECT_C_FLIGHT_TIME)));
    slot_point(object(), sp_at(FRAME_POINT));
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = EM75_TASK_C_SCALE_TRACK;
    reg(R_A2) = kit::add(object(), EM75_TASK_OBJECT_C_TRACK_SCALE);
    // After the impact the scale track is read at the frame counter instead of the flight time.
    // The two can differ, since the counter is raised at the start of a run and once more on
    // landing.
    guest_regs.f[12] = static_cast<f32>(s16_at(object() + TASK_OBJECT_FRAME_COUNTER));
    KIT_CALL_NOADDR(25, eboot::keyframe_track_lookup_vec3);
  }
  // This part runs whether or not the chunk has impacted, so a landing can come before or after
  // the impact.
  if (psp_load_u8(object() + EM75_TASK_OBJECT_C_LANDED) == 1) {
    // The wait starts from 0 at the landing, so later runs see 0 to 15 and the next one, seeing
    // 16, installs the end image. That run does not leave at once: the wait and the flight time
    // still go up by one.
    if (s16_at(object() + EM75_TASK_OBJECT_C_WAIT) >= static_cast<s32>(END_WAIT)) {
      EM75_CHUNK_END(26, END_WAIT_DONE);
    }
    add_u16(object() + EM75_TASK_OBJECT_C_WAIT, 1);
  } else if (psp_load_u8(object() + EM75_TASK_OBJECT_C_LANDED) == 0) {
    // At flight time 20 this tests the point for frame 26, so the landing effects come six frames
    // before the drawn chunk gets there.
    ring_point(object(), sp_at(FRAME_AHEAD),
               static_cast<f32>(kit::as_signed(kit::add(kit::sext16(psp_load_u16(object() + EM75_TASK_OBJECT_C_FLIGHT_TIME)), LOOK_AHEAD))));
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
    reg(R_A1) = sp_at(FRAME_HEIGHT);
    reg(R_A2) = sp_at(FRAME_AHEAD);
    KIT_CALL_NOADDR(27, game_sub::collision_floor_height_at);
    if (reg(R_V0) != 0) {
      if (psp_load_float(sp_at(FRAME_HEIGHT)) >= psp_load_float(sp_at(FRAME_AHEAD + 4))) {
        // The copy gives the dust macro a point whose height it may overwrite. The chunk itself is
        // not moved.
        task_object_copy_words(sp_at(FRAME_POINT), sp_at(FRAME_AHEAD), 4);
        EM75_CHUNK_DUST(31, psp_load_float(sp_at(FRAME_HEIGHT)), RING_DUST, 95);
        goto landed;
      }
    } else {
      // With no floor under the point ahead, the probe is given that point and the current
      // position. If the point lies below the returned height, the new object is placed at the
      // point's x and z on that height, with the chunk's yaw passed in f12.
      reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
      reg(R_A1) = sp_at(FRAME_AHEAD);
      reg(R_A2) = kit::add(object(), TASK_OBJECT_POSITION);
      KIT_CALL_NOADDR(28, game_sub::collision_probe_a);
      if (psp_load_float(sp_at(FRAME_AHEAD + 4)) < guest_regs.f[0]) {
        quad(sp_at(FRAME_POINT), psp_load_float(sp_at(FRAME_AHEAD)), guest_regs.f[0], psp_load_float(sp_at(FRAME_AHEAD + 8)), 0.0f);
        reg(R_A0) = sp_at(FRAME_POINT);
        guest_regs.f[12] = radians(psp_load_u32(object() + TASK_OBJECT_ANGLE_Y));
        KIT_CALL_NOADDR(29, em75_spawn_class3f_at);
        goto landed;
      }
    }
  }
  // Nothing was met ahead, or the chunk had already landed, so the landing step is skipped.
  goto flown;
landed:
  // This is a second increment in the same run, so a landing ages the chunk by two frames and
  // brings the age limit one run closer.
  add_u16(object() + TASK_OBJECT_FRAME_COUNTER, 1);
  psp_store_u16(object() + EM75_TASK_OBJECT_C_WAIT, 0);
  // With the byte at 1 the look-ahead stops and the next run starts counting the wait.
  psp_store_u8(object() + EM75_TASK_OBJECT_C_LANDED, kit::add(psp_load_u8(object() + EM75_TASK_OBJECT_C_LANDED), 1) & 0xFF);
flown:
  // Reached with or without a landing, so the drawn point flies on during the end wait.
  add_u16(object() + EM75_TASK_OBJECT_C_FLIGHT_TIME, 1);

done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
