// The sound-cue routines: each takes (entity, frame, cue id, ...), asks whether layer 0 of the
// entity's animator passes the frame in this game frame and then sends one request to the
// SoundManager; with entity_sound_request (a sound in the entity's own bank) and
// entity_sound_bank_command. Game code: only with the CPU token, on the frame's thread.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/sound_cues/sound_cue_entity.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/actor_contact_list.h"

namespace game::game_sub {
namespace {

constexpr u32 CONTACT_MASK = 0xE0000007;
constexpr u32 CONTACT_ENTRIES = 10;
constexpr u32 DISTANCE_CLASS_LOCAL = 1;
constexpr u32 DISTANCE_CLASS_16 = 16;
constexpr u32 DISTANCE_CLASS_C = 19;
constexpr u32 OPTION_C = 10;
constexpr u32 BANK_COMMAND_VALUE = 10;

u32 entity_word(u32 offset) { return psp_load_u32(kit::reg(R_S0) + offset); }

}  // namespace

// Every cue routine's 48-byte frame: the request's stack words +0 to +8, s0 (entity) +16,
// s1 (frame) +20, s2 (cue id) +24, s3 (the fourth argument) +28, ra +44.
constexpr kit::frame_layout CUE_LAYOUT{48, {{R_RA, 44}, {R_S3, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};

// The frame test: unless layer 0 passes the frame s1 this game frame, v0 = 0 and the routine
// ends.
#define CUE_FRAME(N)                                                        \
  do {                                                                      \
    reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;                            \
    reg(R_A1) = 0;                                                          \
    guest_regs.f[12] = static_cast<f32>(kit::as_signed(reg(R_S1)));         \
    KIT_CALL_NOADDR(N, eboot::animation_frame_window_test);                 \
    if (reg(R_V0) == 0) goto done;                                          \
  } while (0)
// The area test: unless the entity is of the current area (low byte exactly 1), v0 = 0.
#define CUE_AREA(N)                                           \
  do {                                                        \
    reg(R_A0) = reg(R_S0);                                    \
    KIT_CALL_NOADDR(N, eboot::actor_id666_matches_record);    \
    if ((reg(R_V0) & 0xFF) != 1) {                            \
      reg(R_V0) = 0;                                          \
      goto done;                                              \
    }                                                         \
  } while (0)
#define CUE_BANK_SILENT_TEST()                                           \
  do {                                                                   \
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_BANK_SILENT) != 0) {          \
      reg(R_V0) = 0;                                                     \
      goto done;                                                         \
    }                                                                    \
  } while (0)
// The random bit of the pair cues into s2: cue id x 2 + bit 0 of a draw of stream 1.
#define CUE_RANDOM_PAIR(N)                                                        \
  do {                                                                            \
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                                      \
    reg(R_A1) = CUE_RANDOM_STREAM;                                                \
    KIT_CALL_NOADDR(N, eboot::random16);                                          \
    reg(R_S2) = kit::add(kit::sll(reg(R_S2), 1), reg(R_V0) & 1);                  \
  } while (0)

// 0x09c556e0 entity_sound_request: a0 entity, a1 sound id, a2 variant, a3 source position, t0
// distance class, t1 voice option (0: by the id, 10 for ids 24 to 31, 20 from 32); a sound in
// the entity's bank (slot + 2) when it is of the current area; v0 = the request's result or 0.
// 48-byte frame: the stack words +0 to +8, s0 (entity) +16, s1 (id) +20, s2 (variant) +24,
// s3 (position) +28, s4 (class) +32, s5 (option) +36, ra +44.
constexpr kit::frame_layout ENTITY_SOUND_REQUEST_FRAME{
    48, {{R_RA, 44}, {R_S5, 36}, {R_S4, 32}, {R_S3, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(entity_sound_request) {
  KIT_BEGIN(entity_sound_request);
  KIT_FRAME_OPEN(ENTITY_SOUND_REQUEST_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T1);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) != 1) {
    reg(R_V0) = 0;
    goto done;
  }
  if (reg(R_S5) == 0) {
    if (kit::slt(reg(R_S1), 24) != 0) {
      reg(R_S5) = 0;
    } else if (kit::slt(reg(R_S1), 32) != 0) {
      reg(R_S5) = 10;
    } else {
      reg(R_S5) = 20;
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::object_sound_flags);
  cue_request_arguments(reg(R_S0), kit::add(psp_load_u16(reg(R_S0) + GAME_ACTOR_TASK_SLOT), CUE_BANK_SLOT_BASE), reg(R_S1),
                        reg(R_S2), reg(R_S5), reg(R_S4));
  reg(R_T2) = reg(R_S3);
  KIT_CALL_NOADDR(3, eboot::sound_effect_request_at);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c557e8 entity_sound_bank_command: a0 entity; the voice layer's command for the entity's
// bank with its voice flags and 10; v0 = its result. 32-byte frame: s0 (entity) +16, ra +28.
constexpr kit::frame_layout ENTITY_SOUND_BANK_COMMAND_FRAME{32, {{R_RA, 28}, {R_S0, 16}}};
KIT_BODY(entity_sound_bank_command) {
  KIT_BEGIN(entity_sound_bank_command);
  KIT_FRAME_OPEN(ENTITY_SOUND_BANK_COMMAND_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::object_sound_flags);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A2) = reg(R_V0);
  reg(R_A1) = kit::add(psp_load_u16(reg(R_S0) + GAME_ACTOR_TASK_SLOT), CUE_BANK_SLOT_BASE);
  reg(R_A3) = BANK_COMMAND_VALUE;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(2, eboot::voice_op_by_t0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A common-bank sound through object_sound_request_at (which repeats the area test) with the
// distance class CLASS: the body of cue_sound_at_frame and cue_sound_at_frame_class16.
#define CUE_BANK1_BODY(CLASS)                                       \
  KIT_FRAME_OPEN(CUE_LAYOUT);                                       \
  reg(R_S0) = reg(R_A0);                                            \
  reg(R_S1) = reg(R_A1);                                            \
  reg(R_S2) = reg(R_A2);                                            \
  reg(R_S3) = reg(R_A3);                                            \
  CUE_FRAME(1);                                                     \
  KIT_CALL_NOADDR_WITH(2, eboot::object_sound_flags, reg(R_S0));    \
  reg(R_A3) = reg(R_V0);                                            \
  reg(R_A0) = reg(R_S0);                                            \
  reg(R_A1) = reg(R_S2);                                            \
  reg(R_A2) = 0;                                                    \
  reg(R_T0) = 0;                                                    \
  reg(R_T1) = reg(R_S0) + GAME_ACTOR_POSITION;                      \
  reg(R_T2) = (CLASS);                                              \
  reg(R_T3) = entity_word(GAME_ACTOR_SOUND_WORD_B);                 \
  KIT_CALL_NOADDR(3, eboot::object_sound_request_at);               \
  done:                                                             \
  KIT_FRAME_RETURN()

// 0x09c55830 cue_sound_at_frame: a0 entity, a1 frame, a2 sound id; bank 1 at the entity.
KIT_BODY(cue_sound_at_frame) {
  KIT_BEGIN(cue_sound_at_frame);
  CUE_BANK1_BODY(entity_word(GAME_ACTOR_SOUND_WORD_A));
  KIT_END();
}

// 0x09c558c0 cue_sound_at_frame_class16: as cue_sound_at_frame with distance class 16.
KIT_BODY(cue_sound_at_frame_class16) {
  KIT_BEGIN(cue_sound_at_frame_class16);
  CUE_BANK1_BODY(DISTANCE_CLASS_16);
  KIT_END();
}

// 0x09c55950 cue_bank_sound_at_frame: a0 entity, a1 frame, a2 sound id, a3 option; in the
// entity's bank, silent with byte +1130 or bit 0 of the GameState word +0x6AF14.
KIT_BODY(cue_bank_sound_at_frame) {
  KIT_BEGIN(cue_bank_sound_at_frame);
  KIT_FRAME_OPEN(CUE_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  CUE_BANK_SILENT_TEST();
  if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 1) != 0) {
    reg(R_V0) = 0;
    goto done;
  }
  CUE_FRAME(1);
  KIT_CALL_NOADDR_WITH(2, entity_sound_request, reg(R_S0), reg(R_S2), 0, reg(R_S0) + GAME_ACTOR_POSITION,
                       entity_word(GAME_ACTOR_SOUND_WORD_A), reg(R_S3));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c55a00 cue_bank_sound_at_frame_b: a0 entity, a1 frame, a2 sound id; in the entity's
// bank, silent with byte +1130.
KIT_BODY(cue_bank_sound_at_frame_b) {
  KIT_BEGIN(cue_bank_sound_at_frame_b);
  KIT_FRAME_OPEN(CUE_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  CUE_BANK_SILENT_TEST();
  CUE_FRAME(1);
  KIT_CALL_NOADDR_WITH(2, entity_sound_request, reg(R_S0), reg(R_S2), 0, reg(R_S0) + GAME_ACTOR_POSITION,
                       entity_word(GAME_ACTOR_SOUND_WORD_A), 0);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c55a80 cue_bank_sound_at_frame_c: as _b with distance class 19 and option 10.
KIT_BODY(cue_bank_sound_at_frame_c) {
  KIT_BEGIN(cue_bank_sound_at_frame_c);
  KIT_FRAME_OPEN(CUE_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  CUE_BANK_SILENT_TEST();
  CUE_FRAME(1);
  KIT_CALL_NOADDR_WITH(2, entity_sound_request, reg(R_S0), reg(R_S2), 0, reg(R_S0) + GAME_ACTOR_POSITION,
                       DISTANCE_CLASS_C, OPTION_C);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c55b00 cue_bank3_sound_at_frame: a0 entity, a1 frame, a2 sound id; bank 3, no area test.
KIT_BODY(cue_bank3_sound_at_frame) {
  KIT_BEGIN(cue_bank3_sound_at_frame);
  KIT_FRAME_OPEN(CUE_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  CUE_BANK_SILENT_TEST();
  CUE_FRAME(1);
  KIT_CALL_NOADDR_WITH(2, eboot::object_sound_flags, reg(R_S0));
  cue_request_arguments(reg(R_S0), CUE_BANK_3, reg(R_S2), 0, 0, entity_word(GAME_ACTOR_SOUND_WORD_A));
  KIT_CALL_NOADDR(3, eboot::sound_effect_request_at);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c55ba8 cue_local_sound_at_frame: a0 entity, a1 frame, a2 sound id; bank 1 with distance
// class 1, only for the local player's entity, no area test.
KIT_BODY(cue_local_sound_at_frame) {
  KIT_BEGIN(cue_local_sound_at_frame);
  KIT_FRAME_OPEN(CUE_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  CUE_BANK_SILENT_TEST();
  if (psp_load_u16(reg(R_S0) + GAME_ACTOR_TASK_SLOT) !=
      psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX)) {
    reg(R_V0) = 0;
    goto done;
  }
  CUE_FRAME(1);
  KIT_CALL_NOADDR_WITH(2, eboot::object_sound_flags, reg(R_S0));
  cue_request_arguments(reg(R_S0), CUE_BANK_COMMON, reg(R_S2), 0, 0, DISTANCE_CLASS_LOCAL);
  KIT_CALL_NOADDR(3, eboot::sound_effect_request_at);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c55c68 cue_ground_sound_at_frame: a0 entity, a1 frame, a2 cue id; the pair sound of bank 6
// with the ground's variant: for the local slot read from its contact entries (and kept in byte
// +660), for the others the kept one. s3 holds the variant.
KIT_BODY(cue_ground_sound_at_frame) {
  KIT_BEGIN(cue_ground_sound_at_frame);
  KIT_FRAME_OPEN(CUE_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  CUE_AREA(1);
  CUE_FRAME(2);
  {
    const u32 slot = psp_load_u16(reg(R_S0) + GAME_ACTOR_TASK_SLOT);
    if (slot != psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX)) {
      reg(R_S3) = psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND_VARIANT);
    } else {
      reg(R_S3) = 0;
      if ((entity_word(GAME_ACTOR_LIFTED) & CONTACT_MASK) != 0) {
        const u32 record = psp_load_u32(COLLISION_MAP_PTR) + ACTOR_CONTACT_LIST_SIZE * slot;
        for (u32 i = 0; i < CONTACT_ENTRIES; ++i) {
          const u32 attribute = psp_load_u8(record + ACTOR_CONTACT_LIST_ENTRY_SIZE * i + ACTOR_CONTACT_LIST_SURFACE);
          if (reg(R_S3) == 0 && attribute != 0) reg(R_S3) = attribute;
        }
      }
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND_VARIANT, reg(R_S3));
    }
  }
  CUE_RANDOM_PAIR(3);
  KIT_CALL_NOADDR_WITH(4, eboot::object_sound_flags, reg(R_S0));
  cue_request_arguments(reg(R_S0), CUE_BANK_RANDOM, reg(R_S2), reg(R_S3), 0, entity_word(GAME_ACTOR_SOUND_WORD_A));
  KIT_CALL_NOADDR(5, eboot::sound_effect_request_at);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// The pair sound of bank 6 with the entity's variant byte +657, through REQUEST.
#define CUE_RANDOM_BODY(REQUEST)                                                                  \
  KIT_FRAME_OPEN(CUE_LAYOUT);                                                                     \
  reg(R_S0) = reg(R_A0);                                                                          \
  reg(R_S1) = reg(R_A1);                                                                          \
  reg(R_S2) = reg(R_A2);                                                                          \
  reg(R_S3) = reg(R_A3);                                                                          \
  CUE_AREA(1);                                                                                    \
  CUE_FRAME(2);                                                                                   \
  CUE_RANDOM_PAIR(3);                                                                             \
  KIT_CALL_NOADDR_WITH(4, eboot::object_sound_flags, reg(R_S0));                                  \
  cue_request_arguments(reg(R_S0), CUE_BANK_RANDOM, reg(R_S2), psp_load_u8(reg(R_S0) + GAME_ACTOR_RANDOM_VARIANT), 0, \
                        entity_word(GAME_ACTOR_SOUND_WORD_A));                                    \
  KIT_CALL_NOADDR(5, REQUEST);                                                                    \
  done:                                                                                           \
  KIT_FRAME_RETURN()

// 0x09c55e48 cue_random_sound_at_frame: a0 entity, a1 frame, a2 cue id n; sound 2n or 2n + 1.
KIT_BODY(cue_random_sound_at_frame) {
  KIT_BEGIN(cue_random_sound_at_frame);
  CUE_RANDOM_BODY(eboot::sound_effect_request_at);
  KIT_END();
}

// 0x09c567e0 cue_random_sound_positioned_at_frame: as cue_random_sound_at_frame, centred.
KIT_BODY(cue_random_sound_positioned_at_frame) {
  KIT_BEGIN(cue_random_sound_positioned_at_frame);
  CUE_RANDOM_BODY(eboot::sound_play_positioned);
  KIT_END();
}

// The part sounds of selector s2 through PART; v0 = 0 always.
#define CUE_PART_BODY(PART)          \
  KIT_FRAME_OPEN(CUE_LAYOUT);        \
  reg(R_S0) = reg(R_A0);             \
  reg(R_S1) = reg(R_A1);             \
  reg(R_S2) = reg(R_A2);             \
  reg(R_S3) = reg(R_A3);             \
  CUE_AREA(1);                       \
  CUE_FRAME(2);                      \
  reg(R_A0) = reg(R_S0);             \
  reg(R_A1) = reg(R_S2);             \
  KIT_CALL_NOADDR(3, PART);          \
  reg(R_V0) = 0;                     \
  done:                              \
  KIT_FRAME_RETURN()

// 0x09c55f28 cue_part_sound_at_frame: a0 entity, a1 frame, a2 selector.
KIT_BODY(cue_part_sound_at_frame) {
  KIT_BEGIN(cue_part_sound_at_frame);
  CUE_PART_BODY(entity_part_sound);
  KIT_END();
}

// 0x09c568c0 cue_part_sound_positioned_at_frame: as cue_part_sound_at_frame, centred.
KIT_BODY(cue_part_sound_positioned_at_frame) {
  KIT_BEGIN(cue_part_sound_positioned_at_frame);
  CUE_PART_BODY(entity_part_sound_positioned);
  KIT_END();
}

// 0x09c56740 cue_sound_positioned_at_frame: a0 entity, a1 frame, a2 sound id; bank 1, centred,
// the frame its only test.
KIT_BODY(cue_sound_positioned_at_frame) {
  KIT_BEGIN(cue_sound_positioned_at_frame);
  KIT_FRAME_OPEN(CUE_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  CUE_FRAME(1);
  KIT_CALL_NOADDR_WITH(2, eboot::object_sound_flags, reg(R_S0));
  cue_request_arguments(reg(R_S0), CUE_BANK_COMMON, reg(R_S2), 0, 0, entity_word(GAME_ACTOR_SOUND_WORD_A));
  KIT_CALL_NOADDR(3, eboot::sound_play_positioned);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
