// The em75 beam's step (task object E in mode 1): the start and end points on joint 31, its
// length and tracks, the periodic impact with its two effects, the debris pieces after the first
// impact, and the end when the owner leaves its motion. Game thread only, while em75 holds the
// monster slot.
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
#include "game_records/em75/em75_task_object_e.h"
#include "game_records/em75/globals.h"
#include "game_records/game_sub/object_manager.h"

namespace game::em75 {
namespace {

using kit::reg;
namespace forms = game_task::task_forms;
namespace vec = game_task::vec;

// The step's frame: the two stacked arguments of the effect spawner +0 and +4, the two file
// entries +8 and +12, the end offset W'' +16, the hit point +32, the rotation +48, the scale +64,
// the start offset V'' (later the state image's copy) +80; s0 (the object) +96, s1 (the owner)
// +100, s2 (the frame count c) +104, s3 (the interval, then the new piece) +108, ra +124. At the
// interval walk's head 0x09d50f58 v1 holds the record; from 0x09d50f8c on s3 holds the interval.
constexpr u32 FRAME = 128, FRAME_STACKED = 0, FRAME_ENTRY_1 = 8, FRAME_ENTRY_2 = 12, END_OFFSET = 16, HIT = 32;
constexpr u32 ROTATION = 48, SCALE = 64, START_OFFSET = 80, STATE_COPY = 80;
constexpr u32 S0_SLOT = 96, S1_SLOT = 100, S2_SLOT = 104, S3_SLOT = 108, RA_SLOT = 124;

constexpr u32 BEAM_JOINT = 31, FULL_FRAMES = 10, LAST_FRAME = 43, DEBRIS_PIECES = 6, DEBRIS_PERIOD = 6;
constexpr u32 FIVE_DEGREES_DOWN = 0xBDB2B8C3u;  // -0.0872665
constexpr f32 FULL_LENGTH = 9000.0f;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 TILT = std::bit_cast<f32>(0x3EDF66F4u);  // 25 degrees
constexpr u32 OBJECT_BYTES = 336, OBJECT_ALIGN = 16;
constexpr u32 PIECE_MODE = 2, PIECE_SOUND_RANGE = 17, NO_CACHE_SLOT = 0xFF;
constexpr u32 FILE_MODEL_BYTES = 32, FILE_DRAW_BYTES = 16;

using task_shapes::sp_at;
f32 count_of(u32 o) { return static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(o + TASK_OBJECT_FRAME_COUNTER)))); }
f32 radians_of(u32 units) { return static_cast<f32>(units) * 360.0f / 65536.0f / 360.0f * TWO_PI; }
void quad(u32 at, f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, w);
}
// (x, y, z, w) turned about the x axis by the beam's 5 degrees and put into the frame of the joint
// whose basis rows lie at `basis`; w stays.
void into_joint(u32 at, u32 basis, f32 x, f32 y, f32 z, f32 w) {
  const f32 a = std::bit_cast<f32>(FIVE_DEGREES_DOWN), c = vec::vcos(a), s = vec::vsin(a);
  const f32 y1 = y * c - z * s, z1 = y * s + z * c;
  for (u32 k = 0; k < 3; ++k)
    psp_store_float(at + 4 * k, x * psp_load_float(basis + 4 * k) + y1 * psp_load_float(basis + 16 + 4 * k) +
                                    z1 * psp_load_float(basis + 32 + 4 * k));
  psp_store_float(at + 12, w);
}

}  // namespace

// spawn_class21_b(CODE, the two file entries, A3, T0, the hit point, the rotation, the scale,
// stacked DATA_A and DATA_B) (call N).
#define EM75_BEAM_EFFECT(N, CODE, A3, T0, DATA_A, DATA_B)       \
  psp_store_u32(sp_at(FRAME_STACKED), (DATA_A));                      \
  psp_store_u32(sp_at(FRAME_STACKED + 4), (DATA_B));                  \
  reg(R_A0) = (CODE);                                           \
  reg(R_A1) = psp_load_u32(sp_at(FRAME_ENTRY_1));                     \
  reg(R_A2) = psp_load_u32(sp_at(FRAME_ENTRY_2));                     \
  reg(R_A3) = (A3);                                             \
  reg(R_T0) = (T0);                                             \
  reg(R_T1) = sp_at(HIT);                                       \
  reg(R_T2) = sp_at(ROTATION);                                  \
  reg(R_T3) = sp_at(SCALE);                                     \
  KIT_CALL_NOADDR(N, game_sub::spawn_class21_b)

// 0x09d50cd8 em75_task_e_beam: a0 the object (the beam). c = the frame count +194 of this run.
constexpr kit::frame_layout EM75_TASK_E_BEAM_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S3, S3_SLOT}, {R_S2, S2_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_ENTRIES(em75_task_e_beam, inner(0x09d50f58), inner(0x09d50f8c));
KIT_BODY(em75_task_e_beam) {
  KIT_BEGIN(em75_task_e_beam);
  KIT_FRAME_OPEN(EM75_TASK_E_BEAM_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = forms::slot_owner(reg(R_S0));
  reg(R_S2) = kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER));
  // Without an owner there is no joint to follow: the beam ends.
  if (reg(R_S1) == 0) goto end;
  {
    const u32 slot = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
    psp_store_u32(slot + TASK_SLOT_FLAGS, psp_load_u32(slot + TASK_SLOT_FLAGS) & ~TASK_SLOT_QUEUED);
  }
  // The start point: joint 31's position moved by the offset put into the joint's frame.
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = BEAM_JOINT;
  KIT_CALL_NOADDR(1, eboot::actor_joint_plus208);
  into_joint(sp_at(START_OFFSET), reg(R_V0), psp_load_float(EM75_TASK_E_BEAM_OFFSET),
             psp_load_float(EM75_TASK_E_BEAM_OFFSET + 4), psp_load_float(EM75_TASK_E_BEAM_OFFSET + 8),
             psp_load_float(EM75_TASK_E_BEAM_OFFSET + 12));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::add(reg(R_S0), TASK_OBJECT_SECOND_POSITION);
  reg(R_A2) = BEAM_JOINT;
  KIT_CALL_NOADDR(2, eboot::model_joint_position_get);
  reg(R_A0) = kit::add(reg(R_S0), TASK_OBJECT_SECOND_POSITION);
  reg(R_A1) = kit::add(reg(R_S0), TASK_OBJECT_SECOND_POSITION);
  reg(R_A2) = sp_at(START_OFFSET);
  KIT_CALL_NOADDR(3, eboot::vec4_add);
  // The end point: the length along the joint's turned z axis from the start.
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = BEAM_JOINT;
  KIT_CALL_NOADDR(4, eboot::actor_joint_plus208);
  {
    const f32 c = static_cast<f32>(kit::as_signed(reg(R_S2)));
    const f32 length = c < static_cast<f32>(FULL_FRAMES) ? c / 10.0f * 9000.0f : FULL_LENGTH;
    into_joint(sp_at(END_OFFSET), reg(R_V0), 0.0f, 0.0f, length, 0.0f);
  }
  reg(R_A0) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
  reg(R_A1) = kit::add(reg(R_S0), TASK_OBJECT_SECOND_POSITION);
  reg(R_A2) = sp_at(END_OFFSET);
  KIT_CALL_NOADDR(5, eboot::vec4_add);
  // The tracks at frame c.
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = EM75_TASK_E_BEAM_SCROLL_TRACK;
  reg(R_A2) = kit::add(reg(R_S0), EM75_TASK_OBJECT_E_BEAM_SCROLL);
  guest_regs.f[12] = count_of(reg(R_S0));
  KIT_CALL_NOADDR(6, eboot::keyframe_track_lookup_scalar);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = EM75_TASK_E_BEAM_SCALE_TRACK;
  reg(R_A2) = kit::add(reg(R_S0), EM75_TASK_OBJECT_E_BEAM_SCALE);
  guest_regs.f[12] = count_of(reg(R_S0));
  KIT_CALL_NOADDR(7, eboot::keyframe_track_lookup_vec3);
  // The interval: the first record whose limit is above c; none (a limit of 0 or less first)
  // makes no periodic impact on this run.
  reg(R_V1) = EM75_TASK_E_BEAM_INTERVALS;
  for (;;) {
    KIT_LABEL(0x09d50f58);
    if (kit::as_signed(psp_load_u32(reg(R_V1))) <= 0) goto debris;
    if (kit::as_signed(psp_load_u32(reg(R_V1))) > kit::as_signed(reg(R_S2))) break;
    reg(R_V1) = kit::add(reg(R_V1), 8);
  }
  reg(R_S3) = psp_load_u32(reg(R_V1) + 4);
  KIT_LABEL(0x09d50f8c);
  kit::div(reg(R_S2), reg(R_S3));
  if (guest_regs.hi != 0) goto debris;
  KIT_CALL_NOADDR_WITH(8, game_sub::collision_segment_probe, psp_load_u32(COLLISION_MAP_PTR),
                       kit::add(reg(R_S0), TASK_OBJECT_SECOND_POSITION),
                       kit::add(reg(R_S0), TASK_OBJECT_POSITION), sp_at(HIT));
  if (reg(R_V0) != 1) goto debris;
  reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
  KIT_CALL_NOADDR(9, eboot::loader_cache_slot_find);
  // A monster file in no cache slot (-1) has no entries: the two effects are left out.
  if ((reg(R_V0) & 0xFF) != NO_CACHE_SLOT) {
    {
      const u32 k = reg(R_V0) & 0xFF, manager = psp_load_u32(OBJECT_MANAGER_PTR);
      psp_store_u32(sp_at(FRAME_ENTRY_1), kit::add(manager + OBJECT_MANAGER_SET2_MODELS, kit::mul(FILE_MODEL_BYTES, k)));
      psp_store_u32(sp_at(FRAME_ENTRY_2), kit::add(manager + OBJECT_MANAGER_SET2_DRAWS, kit::mul(FILE_DRAW_BYTES, k)));
    }
    KIT_CALL_NOADDR(10, eboot::random_fraction);
    {
      const f32 size = 0.7f + 0.2f * guest_regs.f[0];
      quad(sp_at(SCALE), size, size, size, 0.0f);
    }
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(11, eboot::random16);
    quad(sp_at(ROTATION), 0.0f, radians_of(reg(R_V0) & 0xFFFF), 0.0f, 0.0f);
    EM75_BEAM_EFFECT(12, 0x1008, 1, 6, EM75_TASK_E_BEAM_IMPACT_A, EM75_TASK_E_BEAM_IMPACT_A_DATA);
    KIT_CALL_NOADDR(13, eboot::random_fraction);
    {
      const f32 size = 0.7f + 0.3f * guest_regs.f[0];
      quad(sp_at(SCALE), size, size, size, 0.0f);
    }
    KIT_CALL_NOADDR(14, eboot::random_signed_fraction);
    quad(sp_at(ROTATION), 0.0f, radians_of(psp_load_u16(reg(R_S0) + TASK_OBJECT_OWNER_YAW)),
         guest_regs.f[0] * TILT, 0.0f);
    EM75_BEAM_EFFECT(15, 0x100C, 2, 14, EM75_TASK_E_BEAM_IMPACT_B, EM75_TASK_E_BEAM_IMPACT_B_DATA);
  }
  if (psp_load_u8(reg(R_S0) + EM75_TASK_OBJECT_E_BEAM_IMPACT) == 0) {
    psp_store_u8(reg(R_S0) + EM75_TASK_OBJECT_E_BEAM_IMPACT, 1);
    psp_store_u16(reg(R_S0) + EM75_TASK_OBJECT_E_BEAM_DEBRIS_TIMER, 0xFFFA);  // -6
  }
debris:
  if (psp_load_u8(reg(R_S0) + EM75_TASK_OBJECT_E_BEAM_IMPACT) != 1) goto place;
  kit::div(kit::sext16(psp_load_u16(reg(R_S0) + EM75_TASK_OBJECT_E_BEAM_DEBRIS_TIMER)), DEBRIS_PERIOD);
  if (guest_regs.hi == 0 &&
      kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + EM75_TASK_OBJECT_E_BEAM_DEBRIS_ATTEMPTS))) < static_cast<s32>(DEBRIS_PIECES)) {
    KIT_CALL_NOADDR_WITH(16, game_sub::collision_segment_probe, psp_load_u32(COLLISION_MAP_PTR),
                         kit::add(reg(R_S0), TASK_OBJECT_SECOND_POSITION),
                         kit::add(reg(R_S0), TASK_OBJECT_POSITION), sp_at(HIT));
    if (reg(R_V0) == 1) {
      reg(R_A0) = kit::add(psp_load_u32(TASK_OBJECT_MANAGER_PTR), TASK_OBJECT_MANAGER_HEAP);
      reg(R_A1) = OBJECT_BYTES;
      reg(R_A2) = OBJECT_ALIGN;
      KIT_CALL_NOADDR(17, eboot::heap_alloc);
      if (reg(R_V0) == 0) goto attempted;
      reg(R_S3) = reg(R_V0);
      reg(R_A0) = reg(R_S3);
      reg(R_A1) = 0;
      reg(R_A2) = OBJECT_BYTES;
      KIT_CALL_NOADDR(18, eboot::memset);
      reg(R_A0) = OBJECT_BYTES;
      reg(R_A1) = reg(R_S3);
      KIT_CALL_NOADDR(19, game_task::task_object_placement);
      if (reg(R_V0) == 0) goto attempted;
      reg(R_A0) = reg(R_V0);
      KIT_CALL_NOADDR(20, em75_task_e_construct);
      if (reg(R_V0) == 0) goto attempted;
      reg(R_S3) = reg(R_V0);
      reg(R_A0) = reg(R_S3);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = PIECE_MODE;
      reg(R_A3) = kit::sext8(psp_load_u8(reg(R_S0) + EM75_TASK_OBJECT_E_BEAM_DEBRIS_BYTE));
      reg(R_T0) = 0;
      reg(R_T1) = 0;
      reg(R_T2) = 0;
      KIT_CALL_NOADDR(21, em75_task_e_init);
      psp_store_u8(reg(R_S3) + EM75_TASK_OBJECT_E_DEBRIS_ATTEMPT,
                   psp_load_u16(reg(R_S0) + EM75_TASK_OBJECT_E_BEAM_DEBRIS_ATTEMPTS) & 0xFF);
      task_object_copy_words(reg(R_S3) + EM75_TASK_OBJECT_E_ORIGIN, sp_at(HIT), 4);
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = sp_at(END_OFFSET);
      reg(R_A2) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
      KIT_CALL_NOADDR(22, eboot::player_direction_cosine);
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      guest_regs.f[12] = guest_regs.f[0];
      KIT_CALL_NOADDR(23, eboot::sound_level_byte_set);
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(24, eboot::model_draw_flags);
      reg(R_A3) = reg(R_V0);
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = psp_load_u8(EM75_TASK_E_BEAM_SOUNDS + psp_load_u16(reg(R_S0) + EM75_TASK_OBJECT_E_BEAM_DEBRIS_ATTEMPTS));
      reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE)));
      reg(R_T0) = psp_load_u8(reg(R_S0) + TASK_OBJECT_CLASS_CODE);
      reg(R_T1) = sp_at(HIT);
      reg(R_T2) = PIECE_SOUND_RANGE;
      KIT_CALL_NOADDR(25, game_task::actor_request_sound);
    }
  attempted:
    psp_store_u16(reg(R_S0) + EM75_TASK_OBJECT_E_BEAM_DEBRIS_ATTEMPTS,
                  kit::add(psp_load_u16(reg(R_S0) + EM75_TASK_OBJECT_E_BEAM_DEBRIS_ATTEMPTS), 1) & 0xFFFF);
  }
  psp_store_u16(reg(R_S0) + EM75_TASK_OBJECT_E_BEAM_DEBRIS_TIMER,
                kit::add(psp_load_u16(reg(R_S0) + EM75_TASK_OBJECT_E_BEAM_DEBRIS_TIMER), 1) & 0xFFFF);
place:
  task_object_copy_words(psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY) + TASK_SLOT_POSITION,
                         reg(R_S0) + TASK_OBJECT_SECOND_POSITION, 4);
  if (psp_load_u16(reg(R_S0) + EM75_TASK_OBJECT_E_BEAM_MOTION) == psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID) &&
      kit::as_signed(reg(R_S2)) < static_cast<s32>(LAST_FRAME) && psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE) != 0)
    goto done;
end:
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  EM75_TASK_STATE(26, EM75_TASK_E_BEAM_END_STATE, STATE_COPY);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
