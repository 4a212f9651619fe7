// Three methods of the resident monster class laid out before the first sound-cue block: the
// periodic sound of kind 89, the cooldown sound, and the class's destructor. Game code: only with
// the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family4_actor.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 PERIODIC_KIND = 89;
constexpr u32 PERIODIC_FLAG = 0x20;  // in the motion flags
constexpr u32 PERIODIC_STEPS = 30;
constexpr u32 PERIODIC_SOUND = 64;
constexpr u32 PERIODIC_JOINT = 2;
constexpr u32 COOLDOWN_STEPS = 30;
constexpr u32 COOLDOWN_SOUND = 27;
constexpr u32 COOLDOWN_PROFILE = 3;
// The methods' 16-byte frames: ra at +12, s1 at +8, s0 at +4.
constexpr u32 FRAME = 16;
constexpr u32 FRAME_RA = 12;
constexpr u32 FRAME_S1 = 8;
constexpr u32 FRAME_S0 = 4;

}  // namespace

// 0x09b44a70 actor_periodic_sound_step: a0 = actor, a1 = mode (0 resets the counter). Sound 64
// at joint 2 in the first step after a reset and every 30th, for kind 89 with flag 0x20 set.
constexpr kit::frame_layout ACTOR_PERIODIC_SOUND_STEP_FRAME{FRAME, {{R_RA, FRAME_RA}}};
KIT_ENTRIES(actor_periodic_sound_step, inner(0x09b44a88), resume(0x09b44adc), inner(0x09b44ae0));
KIT_BODY(actor_periodic_sound_step) {
  KIT_BEGIN(actor_periodic_sound_step);
  KIT_FRAME_OPEN(ACTOR_PERIODIC_SOUND_STEP_FRAME);
  reg(R_A2) = reg(R_A0) + FAMILY4_ACTOR_FAMILY_BLOCK;  // the block the two bytes are reached through
  if (reg(R_A1) == 0) {
    psp_store_u8(reg(R_A0) + FAMILY4_ACTOR_PERIODIC_SOUND_COUNTER, 0);
    goto reload;
  }
  KIT_LABEL(0x09b44a88);  // the step path
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_KIND_BYTE) != PERIODIC_KIND) goto reload;
  if ((psp_load_u32(reg(R_A0) + GAME_ACTOR_MOTION_FLAGS) & PERIODIC_FLAG) == 0) goto reload;
  reg(R_V1) = kit::sub(kit::sext8(psp_load_u8(reg(R_A0) + FAMILY4_ACTOR_PERIODIC_SOUND_COUNTER)), 1);
  psp_store_u8(reg(R_A0) + FAMILY4_ACTOR_PERIODIC_SOUND_COUNTER, reg(R_V1));
  if (kit::as_signed(kit::sext8(reg(R_V1))) > 0) goto reload;
  psp_store_u8(reg(R_A0) + FAMILY4_ACTOR_PERIODIC_SOUND_COUNTER, PERIODIC_STEPS);
  reg(R_A1) = PERIODIC_SOUND;
  reg(R_A2) = PERIODIC_JOINT;
  reg(R_A3) = 0;
  KIT_CALL(0x09b44ad4, actor_joint_sound);
reload:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b44ae0);  // the return
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b44ae8 actor_cooldown_sound: a0 = actor. Sound 27 at the actor's position, at most once
// per 30-step cooldown (the cooldown starts whether or not the request was taken).
constexpr kit::frame_layout ACTOR_COOLDOWN_SOUND_FRAME{FRAME, {{R_RA, FRAME_RA}, {R_S1, FRAME_S1}, {R_S0, FRAME_S0}}};
KIT_ENTRIES(actor_cooldown_sound, resume(0x09b44b10), resume(0x09b44b40), inner(0x09b44b48));
KIT_BODY(actor_cooldown_sound) {
  KIT_BEGIN(actor_cooldown_sound);
  KIT_FRAME_OPEN(ACTOR_COOLDOWN_SOUND_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A0) + FAMILY4_ACTOR_FAMILY_BLOCK;
  if (psp_load_u8(reg(R_S1) + FAMILY4_ACTOR_SOUND_COOLDOWN) != 0) goto close;
  KIT_CALL(0x09b44b08, eboot::model_draw_flags);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = COOLDOWN_SOUND;
  reg(R_A2) = kit::sext8(psp_load_u8(::ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE)));
  reg(R_T0) = 0;
  reg(R_T1) = reg(R_S1) + GAME_ACTOR_POSITION;
  reg(R_T2) = COOLDOWN_PROFILE;
  KIT_CALL(0x09b44b38, actor_request_sound);
  psp_store_u8(reg(R_S1) + FAMILY4_ACTOR_SOUND_COOLDOWN, COOLDOWN_STEPS);
  KIT_LABEL(0x09b44b48);  // the closing sequence
close:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b44b60 resident_monster_destructor: a0 = object (may be 0), a1 = delete flag (low
// halfword, signed). v0 = the object, or 0.
constexpr kit::frame_layout FRAME_OF_RESIDENT_MONSTER_DESTRUCTOR{
    FRAME, {{R_RA, FRAME_RA}, {R_S1, FRAME_S1}, {R_S0, FRAME_S0}}};
KIT_ENTRIES(resident_monster_destructor, resume(0x09b44b90), resume(0x09b44ba4), inner(0x09b44ba8));
KIT_BODY(resident_monster_destructor) {
  KIT_BEGIN(resident_monster_destructor);
  KIT_FRAME_OPEN(FRAME_OF_RESIDENT_MONSTER_DESTRUCTOR);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  if (reg(R_A0) == 0) goto result;
  psp_store_u32(reg(R_S1) + GAME_ACTOR_VTABLE, FAMILY_A_METHODS_CLASS_VTABLE);
  reg(R_A1) = 0;
  KIT_CALL(0x09b44b88, actor_base_destructor);
  if (kit::as_signed(kit::sext16(reg(R_S0))) > 0) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL(0x09b44b9c, eboot::empty_leaf_0886454c);  // resumes where v0 takes the object
  }
result:
  reg(R_V0) = reg(R_S1);
  KIT_LABEL(0x09b44ba8);  // the closing sequence
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
