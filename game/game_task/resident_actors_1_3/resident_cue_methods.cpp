// The motion sound-cue methods of ResidentActorR, S, U, V and W: each frame they refresh the
// actor's sound bank and, by the layer-0 motion code, run that motion's cue timeline: a
// straight-line list of cues, each playing its sound when the motion passes its frame (a pick
// step draws between two sounds first, on every run). R, S and U reach their timelines through a
// jump table of the game's data; V and W compare the code themselves. Main thread only, while
// the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_action.h"
#include "game_records/game_task/resident_actor_s.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 R_CUE_CODES = 53, S_CUE_CODES = 53, U_CUE_CODES = 32;
constexpr u32 FIRST_CODE = 1001;
constexpr u32 U_EVENT_MOTION = 1942;  // s16, the same of U and V
constexpr u32 V_EVENT_MOTION = 1942;
constexpr u32 CLASS_BLOCK = 1936;
constexpr u32 KIND_OWN_BANK = 80;     // U: the kind whose bank comes from column 2

u32 kind_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_KIND_BYTE); }
bool pair_is(u32 actor, u32 major, u32 minor) {
  return psp_load_u8(actor + GAME_ACTOR_ACTION_SET) == major && psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER) == minor;
}
// The layer-0 motion code copied into the method's own halfword when the halfword, read signed,
// differs from it; the halfword read back signed.
u32 refresh_event_motion(u32 actor, u32 offset) {
  const u32 code = psp_load_u16(actor + GAME_ACTOR_MOTION_ID);
  if (kit::sext16(psp_load_u16(actor + offset)) != code) psp_store_u16(actor + offset, code);
  return kit::sext16(psp_load_u16(actor + offset));
}

}  // namespace

// A cue's arguments: the actor in register AR, then the frame, the sound and (4) the joint.
#define CUE_ARGS4(AR, FRAME, SOUND, JOINT) \
  reg(R_A0) = reg(AR);                     \
  reg(R_A1) = (FRAME);                     \
  reg(R_A2) = (SOUND);                     \
  reg(R_A3) = (JOINT)

#define CUE_ARGS3(AR, A1, A2) \
  reg(R_A0) = reg(AR);        \
  reg(R_A1) = (A1);           \
  reg(R_A2) = (A2)

// The sound bank +1036 refreshed from COLUMN of the area's bank record for an actor of the
// current area (the actor in AR; calls N1, N2).
#define CUE_BANK_REFRESH(N, AR, COLUMN)                          \
  reg(R_A0) = reg(AR);                                           \
  KIT_CALL_NOADDR(N##1, eboot::actor_id666_matches_record);      \
  if ((reg(R_V0) & 0xFF) == 1) {                                 \
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                 \
    reg(R_A1) = psp_load_u16(reg(AR) + GAME_ACTOR_AREA);         \
    reg(R_A2) = (COLUMN);                                        \
    KIT_CALL_NOADDR(N##2, eboot::sound_bank_select);             \
    psp_store_u32(reg(AR) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0)); \
  }

// 0x09afc8d0 resident_r_motion_cues: a0 = the actor. It switches on +804 itself; codes 1001 to
// 1053 jump through the game's table to a timeline, which runs in this 16-byte frame (ra at +12,
// s0 the actor at +8) and leaves through 0x09afd1bc (reload ra) and 0x09afd1c0 (release).
constexpr kit::frame_layout RESIDENT_R_MOTION_CUES_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(resident_r_motion_cues, inner(0x09afc938), inner(0x09afc970), inner(0x09afc9a0), inner(0x09afc9e4), inner(0x09afca28),
            inner(0x09afca58), inner(0x09afcae0), inner(0x09afcb4c), inner(0x09afcbb8), inner(0x09afcc24),
            inner(0x09afcc40), inner(0x09afcc84), inner(0x09afccc8), inner(0x09afcd20), inner(0x09afcd64),
            inner(0x09afcd94), inner(0x09afcdc4), inner(0x09afce1c), inner(0x09afce74), inner(0x09afce90),
            inner(0x09afceac), inner(0x09afcf04), inner(0x09afcf98), inner(0x09afd018), inner(0x09afd034),
            inner(0x09afd050), inner(0x09afd06c), inner(0x09afd0d8), inner(0x09afd144), inner(0x09afd1bc),
            inner(0x09afd1c0));
KIT_BODY(resident_r_motion_cues) {
  KIT_BEGIN(resident_r_motion_cues);
  KIT_FRAME_OPEN(RESIDENT_R_MOTION_CUES_FRAME);
  reg(R_S0) = reg(R_A0);
  CUE_BANK_REFRESH(900, R_S0, 1);
  reg(R_V0) = kit::sub(psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID), FIRST_CODE);
  if (reg(R_V0) >= R_CUE_CODES) {
    KIT_FRAME_RELOAD_RA();
    goto release;
  }
  KIT_JUMP(psp_load_u32(R_CUES + 4 * reg(R_V0)));
  KIT_LABEL(0x09afc938);  // resident_r_cues_09afc938
  KIT_CALL_NOADDR_WITH(1, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 14, 2, 14, 2);
  CUE_ARGS4(R_S0, 200, reg(R_V0), 0);
  KIT_CALL_NOADDR(2, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afc970);  // resident_r_cues_09afc970
  CUE_ARGS4(R_S0, 8, 2, 0);
  KIT_CALL_NOADDR(3, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 32, 2, 0);
  KIT_CALL_NOADDR(4, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afc9a0);  // resident_r_cues_09afc9a0
  CUE_ARGS4(R_S0, 20, 8, 0);
  KIT_CALL_NOADDR(5, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 16, 2, 0);
  KIT_CALL_NOADDR(6, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 20, 3, 0);
  KIT_CALL_NOADDR(7, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afc9e4);  // resident_r_cues_09afc9e4
  CUE_ARGS4(R_S0, 22, 8, 0);
  KIT_CALL_NOADDR(8, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 22, 2, 0);
  KIT_CALL_NOADDR(9, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 22, 3, 0);
  KIT_CALL_NOADDR(10, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afca28);  // resident_r_cues_09afca28
  CUE_ARGS4(R_S0, 4, 2, 0);
  KIT_CALL_NOADDR(11, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 10, 1, 0);
  KIT_CALL_NOADDR(12, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afca58);  // resident_r_cues_09afca58
  KIT_CALL_NOADDR_WITH(13, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 5, 2, 5, 2);
  CUE_ARGS4(R_S0, 6, reg(R_V0), 0);
  KIT_CALL_NOADDR(14, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 26, 2, 0);
  KIT_CALL_NOADDR(15, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 26, 4, 0);
  KIT_CALL_NOADDR(16, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 42, 2, 0);
  KIT_CALL_NOADDR(17, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 48, 1, 0);
  KIT_CALL_NOADDR(18, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afcae0);  // resident_r_cues_09afcae0
  CUE_ARGS4(R_S0, 8, 2, 0);
  KIT_CALL_NOADDR(19, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 8, 4, 0);
  KIT_CALL_NOADDR(20, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 26, 2, 0);
  KIT_CALL_NOADDR(21, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 32, 1, 0);
  KIT_CALL_NOADDR(22, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 64, 7, 0);
  KIT_CALL_NOADDR(23, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afcb4c);  // resident_r_cues_09afcb4c
  CUE_ARGS4(R_S0, 12, 2, 0);
  KIT_CALL_NOADDR(24, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 12, 4, 0);
  KIT_CALL_NOADDR(25, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 30, 2, 0);
  KIT_CALL_NOADDR(26, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 36, 1, 0);
  KIT_CALL_NOADDR(27, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 64, 7, 0);
  KIT_CALL_NOADDR(28, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afcbb8);  // resident_r_cues_09afcbb8
  CUE_ARGS4(R_S0, 68, 17, 0);
  KIT_CALL_NOADDR(29, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 164, 18, 0);
  KIT_CALL_NOADDR(30, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 34, 23, 0);
  KIT_CALL_NOADDR(31, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 260, 23, 0);
  KIT_CALL_NOADDR(32, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 288, 23, 0);
  KIT_CALL_NOADDR(33, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afcc24);  // resident_r_cues_09afcc24
  CUE_ARGS4(R_S0, 118, 14, 0);
  KIT_CALL_NOADDR(34, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afcc40);  // resident_r_cues_09afcc40
  CUE_ARGS4(R_S0, 22, 2, 0);
  KIT_CALL_NOADDR(35, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 22, 3, 0);
  KIT_CALL_NOADDR(36, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 22, 8, 0);
  KIT_CALL_NOADDR(37, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afcc84);  // resident_r_cues_09afcc84
  CUE_ARGS4(R_S0, 4, 2, 0);
  KIT_CALL_NOADDR(38, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 6, 1, 0);
  KIT_CALL_NOADDR(39, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 36, 0, 0);
  KIT_CALL_NOADDR(40, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afccc8);  // resident_r_cues_09afccc8
  CUE_ARGS4(R_S0, 40, 2, 0);
  KIT_CALL_NOADDR(41, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 60, 2, 0);
  KIT_CALL_NOADDR(42, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 118, 2, 0);
  KIT_CALL_NOADDR(43, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 26, 16, 0);
  KIT_CALL_NOADDR(44, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afcd20);  // resident_r_cues_09afcd20
  CUE_ARGS4(R_S0, 22, 2, 0);
  KIT_CALL_NOADDR(45, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 22, 3, 0);
  KIT_CALL_NOADDR(46, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 22, 8, 0);
  KIT_CALL_NOADDR(47, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afcd64);  // resident_r_cues_09afcd64
  CUE_ARGS4(R_S0, 4, 2, 0);
  KIT_CALL_NOADDR(48, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 6, 1, 0);
  KIT_CALL_NOADDR(49, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afcd94);  // resident_r_cues_09afcd94
  CUE_ARGS4(R_S0, 18, 2, 0);
  KIT_CALL_NOADDR(50, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 50, 2, 0);
  KIT_CALL_NOADDR(51, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afcdc4);  // resident_r_cues_09afcdc4
  CUE_ARGS4(R_S0, 60, 0, 0);
  KIT_CALL_NOADDR(52, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 128, 2, 0);
  KIT_CALL_NOADDR(53, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 72, 28, 0);
  KIT_CALL_NOADDR(54, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 60, 8, 0);
  KIT_CALL_NOADDR(55, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afce1c);  // resident_r_cues_09afce1c
  CUE_ARGS4(R_S0, 4, 9, 0);
  KIT_CALL_NOADDR(56, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 30, 2, 0);
  KIT_CALL_NOADDR(57, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 28, 1, 0);
  KIT_CALL_NOADDR(58, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 54, 8, 0);
  KIT_CALL_NOADDR(59, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afce74);  // resident_r_cues_09afce74
  CUE_ARGS4(R_S0, 4, 11, 0);
  KIT_CALL_NOADDR(60, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afce90);  // resident_r_cues_09afce90
  CUE_ARGS4(R_S0, 4, 15, 0);
  KIT_CALL_NOADDR(61, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afceac);  // resident_r_cues_09afceac
  CUE_ARGS4(R_S0, 24, 3, 0);
  KIT_CALL_NOADDR(62, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 44, 1, 0);
  KIT_CALL_NOADDR(63, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 54, 2, 0);
  KIT_CALL_NOADDR(64, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 88, 0, 0);
  KIT_CALL_NOADDR(65, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afcf04);  // resident_r_cues_09afcf04
  CUE_ARGS4(R_S0, 180, 9, 0);
  KIT_CALL_NOADDR(66, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 132, 11, 0);
  KIT_CALL_NOADDR(67, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 52, 10, 0);
  KIT_CALL_NOADDR(68, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 68, 1, 0);
  KIT_CALL_NOADDR(69, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 86, 0, 0);
  KIT_CALL_NOADDR(70, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 132, 1, 0);
  KIT_CALL_NOADDR(71, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 140, 0, 0);
  KIT_CALL_NOADDR(72, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afcf98);  // resident_r_cues_09afcf98
  CUE_ARGS4(R_S0, 4, 17, 0);
  KIT_CALL_NOADDR(73, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 66, 17, 0);
  KIT_CALL_NOADDR(74, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 130, 18, 0);
  KIT_CALL_NOADDR(75, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 48, 23, 0);
  KIT_CALL_NOADDR(76, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 122, 0, 0);
  KIT_CALL_NOADDR(77, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 162, 15, 0);
  KIT_CALL_NOADDR(78, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afd018);  // resident_r_cues_09afd018
  CUE_ARGS4(R_S0, 4, 14, 0);
  KIT_CALL_NOADDR(79, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afd034);  // resident_r_cues_09afd034
  CUE_ARGS4(R_S0, 10, 13, 0);
  KIT_CALL_NOADDR(80, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afd050);  // resident_r_cues_09afd050
  CUE_ARGS4(R_S0, 14, 25, 0);
  KIT_CALL_NOADDR(81, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afd06c);  // resident_r_cues_09afd06c
  CUE_ARGS4(R_S0, 32, 12, 0);
  KIT_CALL_NOADDR(82, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 68, 12, 0);
  KIT_CALL_NOADDR(83, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 98, 6, 0);
  KIT_CALL_NOADDR(84, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 20, 0, 0);
  KIT_CALL_NOADDR(85, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 160, 23, 0);
  KIT_CALL_NOADDR(86, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afd0d8);  // resident_r_cues_09afd0d8
  CUE_ARGS4(R_S0, 10, 7, 0);
  KIT_CALL_NOADDR(87, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 68, 7, 0);
  KIT_CALL_NOADDR(88, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 6, 1, 0);
  KIT_CALL_NOADDR(89, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 122, 1, 0);
  KIT_CALL_NOADDR(90, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 134, 0, 0);
  KIT_CALL_NOADDR(91, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afd144);  // resident_r_cues_09afd144
  CUE_ARGS4(R_S0, 8, 5, 0);
  KIT_CALL_NOADDR(92, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 98, 5, 0);
  KIT_CALL_NOADDR(93, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 22, 1, 0);
  KIT_CALL_NOADDR(94, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 58, 0, 0);
  KIT_CALL_NOADDR(95, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 106, 1, 0);
  KIT_CALL_NOADDR(96, actor_motion_frame_sound);
  CUE_ARGS4(R_S0, 158, 0, 0);
  KIT_CALL(0x09afd1b4, actor_motion_frame_sound);
exit:  // 0x09afd1bc
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09afd1c0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09afd858 resident_s_motion_cues: a0 = the actor. The code goes into its own halfword first;
// codes 1001 to 1053 of it jump through the game's table to a timeline, which runs in this
// 16-byte frame (ra at +12, s1 the actor at +8, s0 its class block at +4) and leaves through
// 0x09afe214 (reload ra) and 0x09afe218 (release).
constexpr kit::frame_layout RESIDENT_S_MOTION_CUES_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(resident_s_motion_cues, inner(0x09afd8e0), inner(0x09afd948), inner(0x09afd978), inner(0x09afd9bc), inner(0x09afda00),
            inner(0x09afda30), inner(0x09afdab8), inner(0x09afdb24), inner(0x09afdb90), inner(0x09afdbfc),
            inner(0x09afdc18), inner(0x09afdc5c), inner(0x09afdca0), inner(0x09afdcf8), inner(0x09afdd3c),
            inner(0x09afdd6c), inner(0x09afddb0), inner(0x09afde08), inner(0x09afde60), inner(0x09afde7c),
            inner(0x09afde98), inner(0x09afdef0), inner(0x09afdf84), inner(0x09afe004), inner(0x09afe020),
            inner(0x09afe03c), inner(0x09afe058), inner(0x09afe0c4), inner(0x09afe130), inner(0x09afe1b0),
            inner(0x09afe214), inner(0x09afe218));
KIT_BODY(resident_s_motion_cues) {
  KIT_BEGIN(resident_s_motion_cues);
  KIT_FRAME_OPEN(RESIDENT_S_MOTION_CUES_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A0) + CLASS_BLOCK;
  refresh_event_motion(reg(R_S1), RESIDENT_ACTOR_S_EVENT_MOTION);
  CUE_BANK_REFRESH(900, R_S1, 2);
  reg(R_V0) = kit::sub(kit::sext16(psp_load_u16(reg(R_S1) + RESIDENT_ACTOR_S_EVENT_MOTION)), FIRST_CODE);
  if (reg(R_V0) >= S_CUE_CODES) {
    KIT_FRAME_RELOAD_RA();
    goto release;
  }
  KIT_JUMP(psp_load_u32(S_CUES + 4 * reg(R_V0)));
  KIT_LABEL(0x09afd8e0);  // resident_s_cues_09afd8e0
  if (kind_of(reg(R_S1)) == 27 && pair_is(reg(R_S1), 6, 2)) goto exit;
  KIT_CALL_NOADDR_WITH(1, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 14, 2, 14, 2);
  CUE_ARGS4(R_S1, 200, reg(R_V0), 0);
  KIT_CALL_NOADDR(2, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afd948);  // resident_s_cues_09afd948
  CUE_ARGS4(R_S1, 8, 31, 0);
  KIT_CALL_NOADDR(3, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 32, 31, 0);
  KIT_CALL_NOADDR(4, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afd978);  // resident_s_cues_09afd978
  CUE_ARGS4(R_S1, 20, 8, 0);
  KIT_CALL_NOADDR(5, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 16, 31, 0);
  KIT_CALL_NOADDR(6, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 20, 3, 0);
  KIT_CALL_NOADDR(7, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afd9bc);  // resident_s_cues_09afd9bc
  CUE_ARGS4(R_S1, 22, 8, 0);
  KIT_CALL_NOADDR(8, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 22, 31, 0);
  KIT_CALL_NOADDR(9, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 22, 3, 0);
  KIT_CALL_NOADDR(10, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afda00);  // resident_s_cues_09afda00
  CUE_ARGS4(R_S1, 4, 31, 0);
  KIT_CALL_NOADDR(11, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 10, 30, 0);
  KIT_CALL_NOADDR(12, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afda30);  // resident_s_cues_09afda30
  KIT_CALL_NOADDR_WITH(13, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 5, 2, 5, 2);
  CUE_ARGS4(R_S1, 6, reg(R_V0), 0);
  KIT_CALL_NOADDR(14, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 26, 31, 0);
  KIT_CALL_NOADDR(15, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 26, 4, 0);
  KIT_CALL_NOADDR(16, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 42, 31, 0);
  KIT_CALL_NOADDR(17, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 48, 30, 0);
  KIT_CALL_NOADDR(18, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afdab8);  // resident_s_cues_09afdab8
  CUE_ARGS4(R_S1, 8, 31, 0);
  KIT_CALL_NOADDR(19, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 8, 4, 0);
  KIT_CALL_NOADDR(20, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 26, 31, 0);
  KIT_CALL_NOADDR(21, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 32, 30, 0);
  KIT_CALL_NOADDR(22, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 64, 7, 0);
  KIT_CALL_NOADDR(23, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afdb24);  // resident_s_cues_09afdb24
  CUE_ARGS4(R_S1, 12, 31, 0);
  KIT_CALL_NOADDR(24, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 12, 4, 0);
  KIT_CALL_NOADDR(25, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 30, 31, 0);
  KIT_CALL_NOADDR(26, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 36, 30, 0);
  KIT_CALL_NOADDR(27, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 64, 7, 0);
  KIT_CALL_NOADDR(28, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afdb90);  // resident_s_cues_09afdb90
  CUE_ARGS4(R_S1, 68, 17, 0);
  KIT_CALL_NOADDR(29, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 164, 18, 0);
  KIT_CALL_NOADDR(30, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 34, 32, 0);
  KIT_CALL_NOADDR(31, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 260, 32, 0);
  KIT_CALL_NOADDR(32, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 288, 32, 0);
  KIT_CALL_NOADDR(33, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afdbfc);  // resident_s_cues_09afdbfc
  CUE_ARGS4(R_S1, 118, 14, 0);
  KIT_CALL_NOADDR(34, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afdc18);  // resident_s_cues_09afdc18
  CUE_ARGS4(R_S1, 22, 31, 0);
  KIT_CALL_NOADDR(35, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 22, 3, 0);
  KIT_CALL_NOADDR(36, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 22, 8, 0);
  KIT_CALL_NOADDR(37, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afdc5c);  // resident_s_cues_09afdc5c
  CUE_ARGS4(R_S1, 4, 31, 0);
  KIT_CALL_NOADDR(38, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 6, 30, 0);
  KIT_CALL_NOADDR(39, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 36, 29, 0);
  KIT_CALL_NOADDR(40, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afdca0);  // resident_s_cues_09afdca0
  CUE_ARGS4(R_S1, 40, 31, 0);
  KIT_CALL_NOADDR(41, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 60, 31, 0);
  KIT_CALL_NOADDR(42, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 118, 31, 0);
  KIT_CALL_NOADDR(43, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 26, 16, 0);
  KIT_CALL_NOADDR(44, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afdcf8);  // resident_s_cues_09afdcf8
  CUE_ARGS4(R_S1, 22, 31, 0);
  KIT_CALL_NOADDR(45, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 22, 3, 0);
  KIT_CALL_NOADDR(46, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 22, 8, 0);
  KIT_CALL_NOADDR(47, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afdd3c);  // resident_s_cues_09afdd3c
  CUE_ARGS4(R_S1, 4, 31, 0);
  KIT_CALL_NOADDR(48, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 6, 30, 0);
  KIT_CALL_NOADDR(49, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afdd6c);  // resident_s_cues_09afdd6c
  CUE_ARGS4(R_S1, 18, 31, 0);
  KIT_CALL_NOADDR(50, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 50, 31, 0);
  KIT_CALL_NOADDR(51, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 4, 16, 0);
  KIT_CALL_NOADDR(52, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afddb0);  // resident_s_cues_09afddb0
  CUE_ARGS4(R_S1, 60, 29, 0);
  KIT_CALL_NOADDR(53, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 128, 31, 0);
  KIT_CALL_NOADDR(54, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 72, 28, 0);
  KIT_CALL_NOADDR(55, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 60, 8, 0);
  KIT_CALL_NOADDR(56, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afde08);  // resident_s_cues_09afde08
  CUE_ARGS4(R_S1, 4, 9, 0);
  KIT_CALL_NOADDR(57, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 30, 31, 0);
  KIT_CALL_NOADDR(58, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 28, 30, 0);
  KIT_CALL_NOADDR(59, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 54, 8, 0);
  KIT_CALL_NOADDR(60, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afde60);  // resident_s_cues_09afde60
  CUE_ARGS4(R_S1, 4, 11, 0);
  KIT_CALL_NOADDR(61, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afde7c);  // resident_s_cues_09afde7c
  CUE_ARGS4(R_S1, 4, 15, 0);
  KIT_CALL_NOADDR(62, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afde98);  // resident_s_cues_09afde98
  CUE_ARGS4(R_S1, 24, 3, 0);
  KIT_CALL_NOADDR(63, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 44, 30, 0);
  KIT_CALL_NOADDR(64, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 54, 31, 0);
  KIT_CALL_NOADDR(65, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 88, 29, 0);
  KIT_CALL_NOADDR(66, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afdef0);  // resident_s_cues_09afdef0
  CUE_ARGS4(R_S1, 180, 9, 0);
  KIT_CALL_NOADDR(67, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 132, 11, 0);
  KIT_CALL_NOADDR(68, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 52, 10, 0);
  KIT_CALL_NOADDR(69, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 68, 30, 0);
  KIT_CALL_NOADDR(70, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 86, 29, 0);
  KIT_CALL_NOADDR(71, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 132, 30, 0);
  KIT_CALL_NOADDR(72, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 140, 29, 0);
  KIT_CALL_NOADDR(73, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afdf84);  // resident_s_cues_09afdf84
  CUE_ARGS4(R_S1, 4, 17, 0);
  KIT_CALL_NOADDR(74, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 66, 17, 0);
  KIT_CALL_NOADDR(75, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 130, 18, 0);
  KIT_CALL_NOADDR(76, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 48, 32, 0);
  KIT_CALL_NOADDR(77, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 122, 29, 0);
  KIT_CALL_NOADDR(78, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 162, 15, 0);
  KIT_CALL_NOADDR(79, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afe004);  // resident_s_cues_09afe004
  CUE_ARGS4(R_S1, 4, 14, 0);
  KIT_CALL_NOADDR(80, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afe020);  // resident_s_cues_09afe020
  CUE_ARGS4(R_S1, 10, 13, 0);
  KIT_CALL_NOADDR(81, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afe03c);  // resident_s_cues_09afe03c
  CUE_ARGS4(R_S1, 14, 25, 0);
  KIT_CALL_NOADDR(82, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afe058);  // resident_s_cues_09afe058
  CUE_ARGS4(R_S1, 32, 21, 0);
  KIT_CALL_NOADDR(83, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 68, 21, 0);
  KIT_CALL_NOADDR(84, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 104, 22, 0);
  KIT_CALL_NOADDR(85, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 20, 29, 0);
  KIT_CALL_NOADDR(86, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 160, 32, 0);
  KIT_CALL_NOADDR(87, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afe0c4);  // resident_s_cues_09afe0c4
  CUE_ARGS4(R_S1, 10, 20, 0);
  KIT_CALL_NOADDR(88, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 64, 20, 0);
  KIT_CALL_NOADDR(89, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 6, 30, 0);
  KIT_CALL_NOADDR(90, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 122, 30, 0);
  KIT_CALL_NOADDR(91, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 134, 29, 0);
  KIT_CALL_NOADDR(92, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afe130);  // resident_s_cues_09afe130
  CUE_ARGS4(R_S1, 8, 21, 0);
  KIT_CALL_NOADDR(93, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 98, 22, 0);
  KIT_CALL_NOADDR(94, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 22, 30, 0);
  KIT_CALL_NOADDR(95, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 58, 29, 0);
  KIT_CALL_NOADDR(96, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 106, 30, 0);
  KIT_CALL_NOADDR(97, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 158, 29, 0);
  KIT_CALL_NOADDR(98, fire_frame_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afe1b0);  // resident_s_cues_09afe1b0
  CUE_ARGS4(R_S1, 84, 24, 0);
  KIT_CALL_NOADDR(99, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 126, 24, 0);
  KIT_CALL_NOADDR(100, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 156, 11, 0);
  KIT_CALL_NOADDR(101, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 14, 29, 0);
  KIT_CALL_NOADDR(102, fire_frame_event_at_joint);
  CUE_ARGS4(R_S1, 46, 31, 0);
  KIT_CALL(0x09afe20c, fire_frame_event_at_joint);
exit:  // 0x09afe214
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09afe218);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09afd2f8 resident_u_motion_cues: a0 = the actor. The bank first (kind 80 from column 2),
// then the code into its own halfword; codes 1001 to 1032 of it jump through the game's table
// to a timeline, which runs in this 16-byte frame (ra at +12, s1 the actor at +8, s0 its class
// block at +4) and leaves through 0x09afd844 (reload ra) and 0x09afd848 (release).
constexpr kit::frame_layout RESIDENT_U_MOTION_CUES_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(resident_u_motion_cues, inner(0x09afd3a4), inner(0x09afd3bc), inner(0x09afd3f4), inner(0x09afd434), inner(0x09afd450),
            inner(0x09afd4bc), inner(0x09afd4ec), inner(0x09afd518), inner(0x09afd5a0), inner(0x09afd5cc),
            inner(0x09afd5e8), inner(0x09afd618), inner(0x09afd634), inner(0x09afd650), inner(0x09afd680),
            inner(0x09afd6c4), inner(0x09afd6fc), inner(0x09afd718), inner(0x09afd748), inner(0x09afd78c),
            inner(0x09afd7f4), inner(0x09afd820), inner(0x09afd844), inner(0x09afd848));
KIT_BODY(resident_u_motion_cues) {
  KIT_BEGIN(resident_u_motion_cues);
  KIT_FRAME_OPEN(RESIDENT_U_MOTION_CUES_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A0) + CLASS_BLOCK;
  CUE_BANK_REFRESH(900, R_S1, kind_of(reg(R_S1)) == KIND_OWN_BANK ? 2 : 1);
  reg(R_V0) = kit::sub(refresh_event_motion(reg(R_S1), U_EVENT_MOTION), FIRST_CODE);
  if (reg(R_V0) >= U_CUE_CODES) {
    KIT_FRAME_RELOAD_RA();
    goto release;
  }
  KIT_JUMP(psp_load_u32(U_CUES + 4 * reg(R_V0)));
  KIT_LABEL(0x09afd3a4);  // resident_u_cues_09afd3a4
  CUE_ARGS3(R_S1, 0, 0);
  KIT_CALL_NOADDR(1, periodic_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afd3bc);  // resident_u_cues_09afd3bc
  KIT_CALL_NOADDR_WITH(2, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 1, 13, 1);
  CUE_ARGS4(R_S1, 4, reg(R_V0), 0);
  KIT_CALL_NOADDR(3, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afd3f4);  // resident_u_cues_09afd3f4
  CUE_ARGS4(R_S1, 4, 4, 0);
  KIT_CALL_NOADDR(4, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 4, 5, 0);
  KIT_CALL_NOADDR(5, actor_motion_frame_sound);
  CUE_ARGS3(R_S1, 0, 0);
  KIT_CALL_NOADDR(6, periodic_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afd434);  // resident_u_cues_09afd434
  CUE_ARGS4(R_S1, 4, 5, 0);
  KIT_CALL_NOADDR(7, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afd450);  // resident_u_cues_09afd450
  CUE_ARGS4(R_S1, 4, 1, 0);
  KIT_CALL_NOADDR(8, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 60, 1, 0);
  KIT_CALL_NOADDR(9, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 120, 1, 0);
  KIT_CALL_NOADDR(10, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 180, 1, 0);
  KIT_CALL_NOADDR(11, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 240, 1, 0);
  KIT_CALL_NOADDR(12, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afd4bc);  // resident_u_cues_09afd4bc
  CUE_ARGS4(R_S1, 4, 3, 0);
  KIT_CALL_NOADDR(13, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 16, 3, 0);
  KIT_CALL_NOADDR(14, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afd4ec);  // resident_u_cues_09afd4ec
  CUE_ARGS3(R_S1, 0, 0);
  KIT_CALL_NOADDR(15, periodic_event_at_joint);
  CUE_ARGS4(R_S1, 4, 5, 0);
  KIT_CALL_NOADDR(16, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afd518);  // resident_u_cues_09afd518
  CUE_ARGS4(R_S1, 4, 6, 0);
  KIT_CALL_NOADDR(17, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 28, 7, 0);
  KIT_CALL_NOADDR(18, actor_motion_frame_sound);
  CUE_ARGS3(R_S1, 0, 0);
  KIT_CALL_NOADDR(19, periodic_event_at_joint);
  CUE_ARGS4(R_S1, 4, 5, 0);
  KIT_CALL_NOADDR(20, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 24, 9, 0);
  if (pair_is(reg(R_S1), 3, 6)) {
    KIT_CALL_NOADDR(21, actor_motion_frame_sound);
  }
  goto exit;
  KIT_LABEL(0x09afd5a0);  // resident_u_cues_09afd5a0
  CUE_ARGS4(R_S1, 4, 9, 0);
  KIT_CALL_NOADDR(22, actor_motion_frame_sound);
  CUE_ARGS3(R_S1, 0, 0);
  KIT_CALL_NOADDR(23, periodic_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afd5cc);  // resident_u_cues_09afd5cc
  CUE_ARGS4(R_S1, 4, 10, 0);
  KIT_CALL_NOADDR(24, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afd5e8);  // resident_u_cues_09afd5e8
  CUE_ARGS4(R_S1, 4, 11, 0);
  KIT_CALL_NOADDR(25, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 4, 5, 0);
  KIT_CALL_NOADDR(26, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afd618);  // resident_u_cues_09afd618
  CUE_ARGS4(R_S1, 4, 8, 0);
  KIT_CALL_NOADDR(27, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afd634);  // resident_u_cues_09afd634
  CUE_ARGS4(R_S1, 4, 12, 0);
  KIT_CALL_NOADDR(28, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afd650);  // resident_u_cues_09afd650
  CUE_ARGS4(R_S1, 22, 5, 0);
  KIT_CALL_NOADDR(29, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 32, 2, 0);
  KIT_CALL_NOADDR(30, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afd680);  // resident_u_cues_09afd680
  CUE_ARGS4(R_S1, 4, 9, 0);
  KIT_CALL_NOADDR(31, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 20, 2, 0);
  KIT_CALL_NOADDR(32, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 16, 5, 0);
  KIT_CALL_NOADDR(33, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afd6c4);  // resident_u_cues_09afd6c4
  KIT_CALL_NOADDR_WITH(34, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 1, 13, 1);
  CUE_ARGS4(R_S1, 4, reg(R_V0), 0);
  KIT_CALL_NOADDR(35, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afd6fc);  // resident_u_cues_09afd6fc
  CUE_ARGS4(R_S1, 4, 8, 0);
  KIT_CALL_NOADDR(36, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afd718);  // resident_u_cues_09afd718
  CUE_ARGS4(R_S1, 4, 10, 0);
  KIT_CALL_NOADDR(37, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 12, 5, 0);
  KIT_CALL_NOADDR(38, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afd748);  // resident_u_cues_09afd748
  CUE_ARGS4(R_S1, 4, 5, 0);
  KIT_CALL_NOADDR(39, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 50, 2, 0);
  KIT_CALL_NOADDR(40, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 76, 3, 0);
  KIT_CALL_NOADDR(41, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afd78c);  // resident_u_cues_09afd78c
  CUE_ARGS4(R_S1, 2, 11, 0);
  KIT_CALL_NOADDR(42, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 112, 4, 0);
  KIT_CALL_NOADDR(43, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 136, 7, 0);
  KIT_CALL_NOADDR(44, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 152, 15, 0);
  KIT_CALL_NOADDR(45, actor_motion_frame_sound);
  CUE_ARGS3(R_S1, 0, 0);
  KIT_CALL_NOADDR(46, periodic_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afd7f4);  // resident_u_cues_09afd7f4
  CUE_ARGS4(R_S1, 22, 15, 0);
  KIT_CALL_NOADDR(47, actor_motion_frame_sound);
  CUE_ARGS3(R_S1, 0, 0);
  KIT_CALL_NOADDR(48, periodic_event_at_joint);
  goto exit;
  KIT_LABEL(0x09afd820);  // resident_u_cues_09afd820
  CUE_ARGS4(R_S1, 104, 5, 0);
  KIT_CALL_NOADDR(49, actor_motion_frame_sound);
  CUE_ARGS3(R_S1, 0, 0);
  KIT_CALL(0x09afd83c, periodic_event_at_joint);
exit:  // 0x09afd844
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09afd848);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09afd1d0 resident_v_motion_cues: a0 = the actor. Motions 1003 and 1002 of its own halfword have
// cues; two of 1002's are picked at random on every run. The actor in s0.
constexpr kit::frame_layout RESIDENT_V_MOTION_CUES_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(resident_v_motion_cues) {
  KIT_BEGIN(resident_v_motion_cues);
  KIT_FRAME_OPEN(RESIDENT_V_MOTION_CUES_FRAME);
  reg(R_S0) = reg(R_A0);
  CUE_BANK_REFRESH(900, R_S0, 1);
  reg(R_V0) = refresh_event_motion(reg(R_S0), V_EVENT_MOTION);
  if (reg(R_V0) == 1003) {
    CUE_ARGS4(R_S0, 2, 1, 0);
    KIT_CALL_NOADDR(1, actor_motion_frame_sound);
  } else if (reg(R_V0) == 1002) {
    CUE_ARGS4(R_S0, 2, 0, 0);
    KIT_CALL_NOADDR(2, actor_motion_frame_sound);
    CUE_ARGS4(R_S0, 38, 0, 0);
    KIT_CALL_NOADDR(3, actor_motion_frame_sound);
    KIT_CALL_NOADDR_WITH(4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 2, 4, 4, 4);
    CUE_ARGS4(R_S0, 20, reg(R_V0), 0);
    KIT_CALL_NOADDR(5, actor_motion_frame_sound);
    KIT_CALL_NOADDR_WITH(6, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 4, 5, 4);
    CUE_ARGS4(R_S0, 58, reg(R_V0), 0);
    KIT_CALL_NOADDR(7, actor_motion_frame_sound);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afe228 resident_w_motion_cues: a0 = the actor. +804 compared with 1028, 1014, 1008, 1007,
// 1006 and 1005 in this order (1001 is compared too; its list is empty). The actor in s0.
constexpr kit::frame_layout RESIDENT_W_MOTION_CUES_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(resident_w_motion_cues) {
  KIT_BEGIN(resident_w_motion_cues);
  KIT_FRAME_OPEN(RESIDENT_W_MOTION_CUES_FRAME);
  reg(R_S0) = reg(R_A0);
  CUE_BANK_REFRESH(900, R_S0, 1);
  reg(R_V0) = psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID);
  if (reg(R_V0) == 1028) {
    CUE_ARGS4(R_S0, 12, 19, 0);
    KIT_CALL_NOADDR(1, actor_motion_frame_sound_at_joint);
    CUE_ARGS3(R_S0, 48, 0);
    KIT_CALL_NOADDR(2, actor_motion_frame_sound_with_voice);
    CUE_ARGS4(R_S0, 50, 21, 0);
    KIT_CALL_NOADDR(3, actor_motion_frame_sound_at_joint);
    CUE_ARGS4(R_S0, 120, 19, 0);
    KIT_CALL_NOADDR(4, actor_motion_frame_sound_at_joint);
    goto done;
  }
  if (reg(R_V0) == 1014) {
    CUE_ARGS4(R_S0, 126, 76, 0);
    KIT_CALL_NOADDR(5, actor_motion_frame_sound_at_joint_bank1);
    CUE_ARGS4(R_S0, 176, 76, 0);
    KIT_CALL_NOADDR(6, actor_motion_frame_sound_at_joint_bank1);
    CUE_ARGS4(R_S0, 220, 76, 0);
    KIT_CALL_NOADDR(7, actor_motion_frame_sound_at_joint_bank1);
    KIT_CALL_NOADDR_WITH(8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 14, 4, 17, 4);
    CUE_ARGS3(R_S0, 24, reg(R_V0));
    KIT_CALL_NOADDR(9, actor_motion_frame_sound_with_voice);
    KIT_CALL_NOADDR_WITH(10, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 16, 3, 17, 3);
    CUE_ARGS3(R_S0, 180, reg(R_V0));
    KIT_CALL_NOADDR(11, actor_motion_frame_sound_with_voice);
    KIT_CALL_NOADDR_WITH(12, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 14, 3, 15, 3);
    CUE_ARGS3(R_S0, 300, reg(R_V0));
    KIT_CALL_NOADDR(13, actor_motion_frame_sound_with_voice);
    KIT_CALL_NOADDR_WITH(14, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 17, 3, 16, 3);
    CUE_ARGS3(R_S0, 372, reg(R_V0));
    KIT_CALL_NOADDR(15, actor_motion_frame_sound_with_voice);
    KIT_CALL_NOADDR_WITH(16, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 14, 3, 15, 3);
    CUE_ARGS3(R_S0, 476, reg(R_V0));
    KIT_CALL_NOADDR(17, actor_motion_frame_sound_with_voice);
    KIT_CALL_NOADDR_WITH(18, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 14, 3, 16, 3);
    CUE_ARGS3(R_S0, 600, reg(R_V0));
    KIT_CALL_NOADDR(19, actor_motion_frame_sound_with_voice);
    CUE_ARGS4(R_S0, 34, 28, 0);
    KIT_CALL_NOADDR(20, actor_motion_frame_sound_at_joint);
    CUE_ARGS4(R_S0, 254, 26, 0);
    KIT_CALL_NOADDR(21, actor_motion_frame_sound_at_joint);
    CUE_ARGS4(R_S0, 446, 26, 0);
    KIT_CALL_NOADDR(22, actor_motion_frame_sound_at_joint);
    CUE_ARGS4(R_S0, 420, 25, 0);
    KIT_CALL_NOADDR(23, actor_motion_frame_sound_at_joint);
    CUE_ARGS4(R_S0, 440, 25, 0);
    KIT_CALL_NOADDR(24, actor_motion_frame_sound_at_joint);
    CUE_ARGS4(R_S0, 128, 20, 0);
    KIT_CALL_NOADDR(25, actor_motion_frame_sound_at_joint);
    CUE_ARGS4(R_S0, 290, 21, 0);
    KIT_CALL_NOADDR(26, actor_motion_frame_sound_at_joint);
    goto done;
  }
  if (reg(R_V0) == 1008) {
    KIT_CALL_NOADDR_WITH(27, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 34, 6, 35, 0);
    CUE_ARGS3(R_S0, 38, reg(R_V0));
    KIT_CALL_NOADDR(28, actor_motion_frame_sound_with_voice);
    KIT_CALL_NOADDR_WITH(29, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 35, 6, 36, 0);
    CUE_ARGS3(R_S0, 128, reg(R_V0));
    KIT_CALL_NOADDR(30, actor_motion_frame_sound_with_voice);
    KIT_CALL_NOADDR_WITH(31, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 36, 6, 9, 2);
    CUE_ARGS3(R_S0, 182, reg(R_V0));
    KIT_CALL_NOADDR(32, actor_motion_frame_sound_with_voice);
    CUE_ARGS3(R_S0, 238, 13);
    KIT_CALL_NOADDR(33, actor_motion_frame_sound_with_voice);
    CUE_ARGS3(R_S0, 350, 7);
    KIT_CALL_NOADDR(34, actor_motion_frame_sound_with_voice);
    CUE_ARGS4(R_S0, 68, 26, 0);
    KIT_CALL_NOADDR(35, actor_motion_frame_sound_at_joint);
    CUE_ARGS4(R_S0, 178, 26, 0);
    KIT_CALL_NOADDR(36, actor_motion_frame_sound_at_joint);
    CUE_ARGS4(R_S0, 286, 28, 0);
    KIT_CALL_NOADDR(37, actor_motion_frame_sound_at_joint);
    CUE_ARGS4(R_S0, 78, 25, 0);
    KIT_CALL_NOADDR(38, actor_motion_frame_sound_at_joint);
    goto done;
  }
  if (reg(R_V0) == 1007) {
    CUE_ARGS3(R_S0, 10, 6);
    KIT_CALL_NOADDR(39, actor_motion_frame_sound_with_voice);
    CUE_ARGS4(R_S0, 26, 26, 0);
    KIT_CALL_NOADDR(40, actor_motion_frame_sound_at_joint);
    goto done;
  }
  if (reg(R_V0) == 1006) {
    CUE_ARGS3(R_S0, 4, 8);
    KIT_CALL_NOADDR(41, actor_motion_frame_sound_with_voice);
    CUE_ARGS3(R_S0, 178, 9);
    KIT_CALL_NOADDR(42, actor_motion_frame_sound_with_voice);
    CUE_ARGS4(R_S0, 92, 28, 0);
    KIT_CALL_NOADDR(43, actor_motion_frame_sound_at_joint);
    CUE_ARGS4(R_S0, 206, 28, 0);
    KIT_CALL_NOADDR(44, actor_motion_frame_sound_at_joint);
    goto done;
  }
  if (reg(R_V0) == 1005) {
    CUE_ARGS3(R_S0, 176, 7);
    KIT_CALL_NOADDR(45, actor_motion_frame_sound_with_voice);
    CUE_ARGS4(R_S0, 28, 26, 0);
    KIT_CALL_NOADDR(46, actor_motion_frame_sound_at_joint);
    CUE_ARGS4(R_S0, 212, 26, 0);
    KIT_CALL_NOADDR(47, actor_motion_frame_sound_at_joint);
    goto done;
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
