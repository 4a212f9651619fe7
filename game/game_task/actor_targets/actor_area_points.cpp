// Emitted area points: an entry of the main executable's area-point table that an actor leaves
// in the world with a content id chosen by its kind, followed every frame until its lifetime or
// its count runs out.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/actor_targets/actor_turning.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_point.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/quest_data.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/kind_linked_object_record.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 POINT_NONE = 0xFF;
constexpr u32 POINT_LIFETIME = 3600;
constexpr u32 EMIT_SOUND = 140;
constexpr u32 SAVE_LIST_VALUE = 46;

bool in_current_area(u32 actor) {
  return psp_load_u16(actor + GAME_ACTOR_AREA) == psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
}
u32 content_variant() {
  const u32 play = psp_load_u32(PLAY_STATE_PTR);
  if ((psp_load_u32(play + QUEST_CONTEXT_FLAGS) & QUEST_CONTEXT_VARIANT_6) != 0) return 6;
  return kit::sext8(psp_load_u8(psp_load_u32(play + QUEST_CONTEXT_HEADER) + QUEST_DATA_MODE));
}
u32 kind_content(u32 kind, u32 variant) {
  return psp_load_u16(kit::add(KIND_LINKED_RECORDS + KIND_LINKED_OBJECT_RECORD_SIZE * (kind - 1) + KIND_LINKED_OBJECT_RECORD_CONTENTS,
                               kit::mul(variant, 2)));
}
// The request on the stack at `at` for content `content` (an AreaPoint image whose position is
// passed apart), then a1/a2 of area_manager_query_b
// with a0 the PlayState record.
void fill_request(u32 at, u32 actor, u32 content) {
  psp_store_float(at + AREA_POINT_RADIUS, 150.0f);
  psp_store_u16(at + AREA_POINT_DRAW_TABLE, content);
  psp_store_u16(at + AREA_POINT_USES, 1);
  psp_store_u16(at + AREA_POINT_KIND, 0);
  psp_store_u16(at + AREA_POINT_AREA, psp_load_u16(actor + GAME_ACTOR_AREA));
  psp_store_u8(at + AREA_POINT_FLAGS, 0);
  psp_store_u16(at + AREA_POINT_TIMER, POINT_LIFETIME);
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = at;
}
// Sound 140 with every further argument 0 (the ninth on the stack at +0).
void emit_sound_arguments() {
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = EMIT_SOUND;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  reg(R_T3) = 0;
  psp_store_u32(reg(R_SP), 0);
}

}  // namespace

// The gate of the kinds without a content rule of their own: passes when the local player's
// save-record list holds 46, else on a draw of random stream 0 below 17 in 32; a miss leaves the
// routine (after restoring the frame FRAME with ra at RA). The caller keeps the actor in s0.
#define EMIT_GATE(N, FRAME, RA, RESTORE)                                               \
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                                       \
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);     \
  KIT_CALL_NOADDR(N##1, eboot::player_table_get);                                     \
  reg(R_A0) = reg(R_V0);                                                              \
  reg(R_A1) = SAVE_LIST_VALUE;                                                        \
  KIT_CALL_NOADDR(N##2, eboot::player_save_list_contains);                            \
  if (reg(R_V0) == 0) {                                                               \
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                                     \
    reg(R_A1) = 0;                                                                    \
    KIT_CALL_NOADDR(N##3, eboot::random16);                                           \
    if ((reg(R_V0) & 31) >= 17) {                                                     \
      RESTORE;                                                                        \
      kit::restore(R_RA, RA);                                                         \
      kit::frame_close(FRAME);                                                        \
      KIT_RETURN();                                                                   \
    }                                                                                 \
  }

// 0x09ad7a08 actor_emit_object_and_sound: a0 = actor, a1 = position, a2 = column of the special
// content tables. Emits the actor's tracked point (handle +1584) and plays sound 140. The guest
// gives no frame layout; 80 bytes: ra at +76, s3 (the variant) at +60, s2 (the column) at +56,
// s1 (the position) at +52, s0 (the actor) at +48, the request at +16, the stack argument at +0.
KIT_BODY(actor_emit_object_and_sound) {
  KIT_BEGIN(actor_emit_object_and_sound);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_POINT_HANDLE) != POINT_NONE) KIT_RETURN();
  if (kit::slt(kit::sext8(psp_load_u8(reg(R_A0) + GAME_ACTOR_POINT_COUNT)), 1) || !in_current_area(reg(R_A0))) {
    psp_store_u8(reg(R_A0) + GAME_ACTOR_POINT_HANDLE, POINT_NONE);
    KIT_RETURN();
  }
  kit::frame_open(80);
  kit::save(R_RA, 76);
  kit::save(R_S3, 60);
  kit::save(R_S2, 56);
  kit::save(R_S1, 52);
  kit::save(R_S0, 48);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = content_variant();
  {
    const u32 kind = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
    if (kind == 85) {
      const u32 table = reg(R_S3) == 5 ? KIND85_VARIANT5 : reg(R_S3) == 4 ? KIND85_VARIANT4 : KIND85_OTHER;
      reg(R_V0) = psp_load_u32(kit::add(table, kit::mul(reg(R_S2), 4))) & 0xFFFF;
    } else if (kind == 52) {
      reg(R_V0) = psp_load_u32(kit::add(KIND52_ROWS, kit::add(kit::mul(reg(R_S3), 12), kit::mul(reg(R_S2), 4)))) & 0xFFFF;
    } else if (kind == 58) {
      reg(R_V0) = reg(R_S3) == 5 ? 1075 : 1076;
    } else if (kind == 51 || kind == 84) {
      reg(R_V0) = kind_content(kind, reg(R_S3));
    } else {
      reg(R_V0) = 0xFFFFFFFF;  // the gate decides first
    }
  }
  if (reg(R_V0) == 0xFFFFFFFF) {
    EMIT_GATE(1, 80, 76, (kit::restore(R_S0, 48), kit::restore(R_S1, 52), kit::restore(R_S2, 56),
                          kit::restore(R_S3, 60)));
    reg(R_V0) = kind_content(psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE), reg(R_S3));
  }
  fill_request(reg(R_SP) + 16, reg(R_S0), reg(R_V0));
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(2, eboot::area_manager_query_b);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_POINT_HANDLE, reg(R_V0));
  psp_store_u16(reg(R_S0) + GAME_ACTOR_POINT_LIFE, POINT_LIFETIME);
  emit_sound_arguments();
  KIT_CALL_NOADDR(3, eboot::sound_effect_request);
  kit::restore(R_S0, 48);
  kit::restore(R_S1, 52);
  kit::restore(R_S2, 56);
  kit::restore(R_S3, 60);
  kit::restore(R_RA, 76);
  kit::frame_close(80);
  KIT_RETURN();
  KIT_END();
}

// 0x09ad7868 actor_emit_object_and_sound_untracked: a0 = actor, a1 = position. The same point
// and sound, with no handle kept. The guest gives no frame layout; 64 bytes: ra at +60, s2 (the
// variant) at +56, s1 (the position) at +52, s0 (the actor) at +48, the request at +16.
constexpr kit::frame_layout FRAME_OF_ACTOR_EMIT_OBJECT_AND_SOUND_UNTRACKED{
    64, {{R_RA, 60}, {R_S2, 56}, {R_S1, 52}, {R_S0, 48}}};
KIT_BODY(actor_emit_object_and_sound_untracked) {
  KIT_BEGIN(actor_emit_object_and_sound_untracked);
  if (!in_current_area(reg(R_A0))) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME_OF_ACTOR_EMIT_OBJECT_AND_SOUND_UNTRACKED);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = content_variant();
  {
    const u32 kind = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
    reg(R_V0) = kind == 51 || kind == 84 || kind == 52 || kind == 85 ? 1 : 0;
  }
  if (reg(R_V0) == 0) {
    EMIT_GATE(1, 64, 60, (kit::restore(R_S0, 48), kit::restore(R_S1, 52), kit::restore(R_S2, 56)));
  }
  fill_request(reg(R_SP) + 16, reg(R_S0), kind_content(psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE), reg(R_S2)));
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(2, eboot::area_manager_query_b);
  emit_sound_arguments();
  KIT_CALL_NOADDR(3, eboot::sound_effect_request);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad7750 actor_emitted_object_tick: a0 = actor. Follows the tracked point's count, counts
// its lifetime down, releases it at 0 and shows a cue every 64 frames. The guest gives no frame
// layout; 32 bytes: ra at +28, s0 (the actor) at +16, the cue's position at +0.
constexpr kit::frame_layout ACTOR_EMITTED_OBJECT_TICK_FRAME{32, {{R_RA, 28}, {R_S0, 16}}};
KIT_BODY(actor_emitted_object_tick) {
  KIT_BEGIN(actor_emitted_object_tick);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_POINT_HANDLE) == POINT_NONE) KIT_RETURN();
  KIT_FRAME_OPEN(ACTOR_EMITTED_OBJECT_TICK_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 actor = reg(R_S0);
    const u32 entry = kit::add(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_POINTS,
                               kit::mul(kit::sext8(psp_load_u8(actor + GAME_ACTOR_POINT_HANDLE)), AREA_POINT_SIZE));
    const u32 count = psp_load_u16(entry + AREA_POINT_USES);
    bool release = false;
    if (kit::slt(count, kit::sext8(psp_load_u8(actor + GAME_ACTOR_POINT_COUNT)))) {
      psp_store_u8(actor + GAME_ACTOR_POINT_COUNT, count);
      release = kit::slt(kit::sext8(psp_load_u8(actor + GAME_ACTOR_POINT_COUNT)), 1) != 0;
    }
    if (!release) {
      const u32 life = kit::sext16(kit::sub(psp_load_u16(actor + GAME_ACTOR_POINT_LIFE), 1));
      psp_store_u16(actor + GAME_ACTOR_POINT_LIFE, life);
      release = kit::slt(life, 1) != 0;
      if (!release) {
        if ((life & 0x3F) != 0) goto out;
        psp_store_float(reg(R_SP), psp_load_float(entry + AREA_POINT_POSITION));
        psp_store_float(reg(R_SP) + 4, psp_load_float(entry + AREA_POINT_POSITION + 4 * 1) + 20.0f);
        psp_store_float(reg(R_SP) + 8, psp_load_float(entry + AREA_POINT_POSITION + 4 * 2));
        guest_regs.f[12] =
            kit::slt(life, 900) ? static_cast<f32>(kit::as_signed(life)) / 900.0f * 0.3f + 0.2f : 0.5f;
        reg(R_A0) = reg(R_SP);
        reg(R_A1) = 21;
      }
    }
    reg(R_V0) = release ? 1 : 0;
  }
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, actor_emitted_object_release);
  } else {
    KIT_CALL_NOADDR(2, game_sub::spawn_class0d_at_position);
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad7c88 actor_emitted_object_release: a0 = actor. Frees the tracked point (the caller
// knows there is one). The guest gives no frame layout; 16 bytes: ra at +12, s0 at +0.
constexpr kit::frame_layout ACTOR_EMITTED_OBJECT_RELEASE_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(actor_emitted_object_release) {
  KIT_BEGIN(actor_emitted_object_release);
  KIT_FRAME_OPEN(ACTOR_EMITTED_OBJECT_RELEASE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = kit::sext8(psp_load_u8(reg(R_A0) + GAME_ACTOR_POINT_HANDLE));
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::area_manager_call_a);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_POINT_HANDLE, POINT_NONE);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
