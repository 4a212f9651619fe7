// The part sounds of a character entity: each of its parts 0, 2, 3 and 4 has a sound class in
// the game's part-sound tables; a selector plays the combined sound of parts 0, 2 and 4 (each
// class once) or the sound of one part. Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/sound_cues/sound_cue_entity.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

constexpr u32 PART_SOUND_ROW_SIZE = 20;
constexpr u32 SELECTOR_COMBINED = 0;
// The covering mask of a remote player's entity in network play.
constexpr u32 COVERED_BY_PART0 = 0x02;
constexpr u32 COVERED_BY_PART4 = 0x04;
constexpr u32 COVERED_BY_PART3 = 0x10;

// The signed class of part p (its index halfword at +1334 + 2p).
u32 part_class(u32 entity, u32 p) {
  const u32 row = PART_SOUND_ROWS + PART_SOUND_ROW_SIZE * psp_load_u8(entity + GAME_ACTOR_SCRIPT_EVENT02);
  return kit::sext8(psp_load_u8(psp_load_u32(row + 4 * p) + psp_load_u16(entity + GAME_ACTOR_SUB_VARIANTS + 2 * p)));
}

}  // namespace

// The 64-byte frame: the request's stack words +0 to +8, s0 (entity) +16, s1 (selector) +20,
// s2 (mask) +24, s3 (class 0) +28, s4 (class 2) +32, s5 (class 3) +36, s6 (class 4) +40,
// s7 (the last request's result) +44, ra +60.
constexpr kit::frame_layout PART_FRAME{
    64, {{R_RA, 60}, {R_S7, 44}, {R_S6, 40}, {R_S5, 36}, {R_S4, 32}, {R_S3, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
#define PART_OPEN()                                 \
  KIT_FRAME_OPEN(PART_FRAME);                       \
  reg(R_S0) = reg(R_A0);                            \
  reg(R_S1) = reg(R_A1);                            \
  reg(R_S2) = 0;                                    \
  reg(R_S7) = 0;                                    \
  reg(R_S3) = part_class(reg(R_S0), 0);             \
  reg(R_S4) = part_class(reg(R_S0), 2);             \
  reg(R_S5) = part_class(reg(R_S0), 3);             \
  reg(R_S6) = part_class(reg(R_S0), 4)
#define PART_CLOSE()          \
  done:                       \
  reg(R_V0) = reg(R_S7);      \
  KIT_FRAME_RETURN()

// One request of class CLASS (a register): bank 1, sound class x 2 + a random bit, through
// REQUEST; its result goes to s7. N numbers the three calls.
#define PART_PLAY(N, CLASS, REQUEST)                                                            \
  do {                                                                                          \
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                                                    \
    reg(R_A1) = CUE_RANDOM_STREAM;                                                              \
    KIT_CALL_NOADDR(N##1, eboot::random16);                                                     \
    psp_store_u32(reg(R_SP) + 48, kit::add(kit::sll(reg(CLASS), 1), reg(R_V0) & 1));            \
    reg(R_A0) = reg(R_S0);                                                                      \
    KIT_CALL_NOADDR(N##2, eboot::object_sound_flags);                                           \
    cue_request_arguments(reg(R_S0), CUE_BANK_COMMON, psp_load_u32(reg(R_SP) + 48), 0, 0,       \
                          psp_load_u32(reg(R_S0) + GAME_ACTOR_SOUND_WORD_A));                   \
    KIT_CALL_NOADDR(N##3, REQUEST);                                                             \
    reg(R_S7) = reg(R_V0);                                                                      \
  } while (0)

// The area test and the selector's rules, with the mask in s2.
#define PART_BODY(REQUEST)                                                                       \
  reg(R_A0) = reg(R_S0);                                                                         \
  KIT_CALL_NOADDR(9, eboot::actor_id666_matches_record);                                         \
  if ((reg(R_V0) & 0xFF) != 1) goto done;                                                        \
  {                                                                                              \
    const bool covered0 = (reg(R_S2) & COVERED_BY_PART0) != 0 && reg(R_S3) != 0;                 \
    const bool covered3 = (reg(R_S2) & COVERED_BY_PART4) != 0 && reg(R_S5) != 0;                 \
    const bool covered2 = (reg(R_S2) & COVERED_BY_PART3) != 0 && reg(R_S4) != 0;                 \
    if (reg(R_S1) == 3) {                                                                        \
      if (reg(R_S5) == 0 || covered0) goto done;                                                 \
      goto play3;                                                                                \
    }                                                                                            \
    if (reg(R_S1) == 2) {                                                                        \
      if (reg(R_S4) == 0 || reg(R_S4) == reg(R_S3) || covered0 || covered3) goto done;           \
      goto play2;                                                                                \
    }                                                                                            \
    if (reg(R_S1) == 4) {                                                                        \
      if (reg(R_S6) == 0 || reg(R_S6) == reg(R_S4) || reg(R_S6) == reg(R_S3) || covered0 ||      \
          covered3 || covered2) {                                                                \
        goto done;                                                                               \
      }                                                                                          \
      goto play4;                                                                                \
    }                                                                                            \
    if (reg(R_S1) != SELECTOR_COMBINED) goto done;                                               \
    if ((reg(R_S2) & COVERED_BY_PART0) != 0) goto combined0;                                     \
  }                                                                                              \
  if (reg(R_S4) != 0 && reg(R_S4) != reg(R_S3)) PART_PLAY(1, R_S4, REQUEST);                     \
  if (reg(R_S6) != 0 && reg(R_S6) != reg(R_S3) && reg(R_S6) != reg(R_S4)) PART_PLAY(2, R_S6, REQUEST); \
  combined0:                                                                                     \
  if (reg(R_S3) != 0) PART_PLAY(3, R_S3, REQUEST);                                               \
  goto done;                                                                                     \
  play3:                                                                                         \
  PART_PLAY(4, R_S5, REQUEST);                                                                   \
  goto done;                                                                                     \
  play2:                                                                                         \
  PART_PLAY(5, R_S4, REQUEST);                                                                   \
  goto done;                                                                                     \
  play4:                                                                                         \
  PART_PLAY(6, R_S6, REQUEST)

// 0x09c55fa0 entity_part_sound: a0 entity, a1 selector (0 combined, 2, 3 or 4 one part); v0 =
// the last request's result, or 0. In network play a remote player's parts covered by the
// local player's equipment stay silent. 64-byte frame (above); the sound id at +48.
KIT_BODY(entity_part_sound) {
  KIT_BEGIN(entity_part_sound);
  PART_OPEN();
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0 &&
      psp_load_u16(reg(R_S0) + GAME_ACTOR_TASK_SLOT) != psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX)) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(97, eboot::character_equip_variant_defined);
    if (reg(R_V0) == 1) reg(R_S2) = reg(R_S2) | COVERED_BY_PART0;
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = 4;
    KIT_CALL_NOADDR(98, eboot::character_equip_variant_defined);
    if (reg(R_V0) == 1) reg(R_S2) = reg(R_S2) | COVERED_BY_PART4;
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = 3;
    KIT_CALL_NOADDR(99, eboot::character_equip_variant_defined);
    if (reg(R_V0) == 1) reg(R_S2) = reg(R_S2) | COVERED_BY_PART3;
  }
  PART_BODY(eboot::sound_effect_request_at);
  PART_CLOSE();
  KIT_END();
}

// 0x09c56938 entity_part_sound_positioned: as entity_part_sound without the covering mask,
// through sound_play_positioned.
KIT_BODY(entity_part_sound_positioned) {
  KIT_BEGIN(entity_part_sound_positioned);
  PART_OPEN();
  PART_BODY(eboot::sound_play_positioned);
  PART_CLOSE();
  KIT_END();
}

}  // namespace game::game_sub
