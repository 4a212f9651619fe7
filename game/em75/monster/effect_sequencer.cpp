// The set-up and per-frame step of the em75 monster's effect sequencer (class 0x26): at five
// frames of its owner's layer-0 motion it spawns effects at joint 33 (one with a sound), while the
// owner plays motion 0x410 or 0x412. Main thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em75.h"

#include "game/em75/monster/effect_forms.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_effect_sequencer.h"
#include "game_records/em75/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace game::em75 {
namespace {

using kit::reg;
using namespace effect;

// The set-up's 32-byte frame: the handler record at +0, s0 the object +24, ra +28.
constexpr u32 SETUP_FRAME = 32, SETUP_RECORD = 0, SETUP_S0 = 24, SETUP_RA = 28;
// The update's 112-byte frame: the spawners' stack words at +0, the point P at +16, the
// rotation R at +32, the scale at +48, the roll Q at +64, the handler record at +80; s1 the step
// +100, s0 the object +104, ra +108.
constexpr u32 FRAME = 112, AT_POINT = 16, FRAME_AT_ROTATION = 32, AT_SCALE = 48, AT_ROLL = 64, FRAME_AT_RECORD = 80, AT_S1 = 100,
              AT_S0 = 104, AT_RA = 108;

constexpr u32 JOINT_33 = 33, EFFECT = 0x110d, SOUND = 28, SOUND_LEVEL = 96, SOUND_MODE = 3;
constexpr u32 MOTION_A = 0x410, MOTION_B = 0x412;

// The five steps: their frame, spawns (rolled when divisor is not 0), a3, t0 and records.
struct Step {
  f32 frame;
  u32 spawns, divisor, a3, t0;
  u32 records[2][3];
};
constexpr Step STEPS[5] = {
    {30.0f, 1, 33, 74, 9, {{0x09d53608, 0x09d53630, 0x09d53658}, {0, 0, 0}}},
    {60.0f, 2, 24, 74, 25, {{0x09d53678, 0x09d536b0, 0x09d536e8}, {0x09d53710, 0x09d53748, 0x09d53780}}},
    {66.0f, 1, 9, 74, 22, {{0x09d537a8, 0x09d537d0, 0x09d53808}, {0, 0, 0}}},
    {70.0f, 1, 0, 85, 18, {{0x09d53830, 0x09d53858, 0x09d53880}, {0, 0, 0}}},
    {74.0f, 1, 0, 85, 18, {{0x09d538a0, 0x09d538c8, 0x09d538f0}, {0, 0, 0}}},
};
constexpr u32 SOUND_STEP = 3;

}  // namespace

// 0x09d21188 em75_class26_setup: a0 the object. The rotation and position from the owner,
// virtual slot +32 and the class's record.
constexpr kit::frame_layout EM75_CLASS26_SETUP_FRAME{
    SETUP_FRAME, {{R_RA, SETUP_RA}, {R_S0, SETUP_S0}}};
KIT_BODY(em75_class26_setup) {
  KIT_BEGIN(em75_class26_setup);
  KIT_FRAME_OPEN(EM75_CLASS26_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 o = reg(R_S0), owner = owner_of(o);
    store_quad(o + EM75_EFFECT_SEQUENCER_ROTATION, 0.0f, owner_yaw(owner), 0.0f, 0.0f);
    copy_quad(o + MANAGED_OBJECT_POSITION, owner + GAME_ACTOR_POSITION);
  }
  EM75_START_HOOK_AND_STATE(1, reg(R_S0), EM75_CLASS26_STATE, at_sp(SETUP_RECORD));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21288 em75_class26_update: a0 the object. The five frame steps in order (s1 the step; the
// repeated spawn of frame 60 counted in the frame's word at +92), then the motion test.
constexpr kit::frame_layout EM75_CLASS26_UPDATE_FRAME{
    FRAME, {{R_RA, AT_RA}, {R_S0, AT_S0}, {R_S1, AT_S1}}};
KIT_BODY(em75_class26_update) {
  KIT_BEGIN(em75_class26_update);
  KIT_FRAME_OPEN(EM75_CLASS26_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  store_quad(at_sp(FRAME_AT_ROTATION), 0.0f, psp_load_float(reg(R_S0) + EM75_EFFECT_SEQUENCER_ROTATION + 4), 0.0f, 0.0f);
  {
    const f32 s = psp_load_float(reg(R_S0) + EM75_EFFECT_SEQUENCER_SIZE);
    store_quad(at_sp(AT_SCALE), s, s, s, 0.0f);
  }
  for (reg(R_S1) = 0; reg(R_S1) < 5; reg(R_S1) = reg(R_S1) + 1) {
    EM75_LAYER0_PASSES(1, owner_of(reg(R_S0)), STEPS[reg(R_S1)].frame);
    if (reg(R_V0) != 1) continue;
    reg(R_A0) = owner_of(reg(R_S0));
    reg(R_A1) = at_sp(AT_POINT);
    reg(R_A2) = JOINT_33;
    KIT_CALL_NOADDR(2, eboot::model_joint_position_get);
    for (psp_store_u32(at_sp(FRAME_AT_RECORD + 12), 0); psp_load_u32(at_sp(FRAME_AT_RECORD + 12)) < STEPS[reg(R_S1)].spawns;
         psp_store_u32(at_sp(FRAME_AT_RECORD + 12), psp_load_u32(at_sp(FRAME_AT_RECORD + 12)) + 1)) {
      const u32* records = STEPS[reg(R_S1)].records[psp_load_u32(at_sp(FRAME_AT_RECORD + 12))];
      if (STEPS[reg(R_S1)].divisor != 0) {
        MANAGED_RANDOM(3);
        psp_store_float(at_sp(FRAME_AT_ROTATION) + 8, drawn_angle());
        MANAGED_RANDOM(4);
        store_quad(at_sp(AT_ROLL), 0.0f, 0.0f,
                   radians_of(static_cast<f32>((reg(R_V0) & 0xFFFF) % STEPS[reg(R_S1)].divisor) * 0.1f), 0.0f);
        records = STEPS[reg(R_S1)].records[psp_load_u32(at_sp(FRAME_AT_RECORD + 12))];
        stack_words({records[0], at_sp(AT_ROLL), records[1], records[2]});
        effect_args(EFFECT, kit::add(manager(), OBJECT_MANAGER_SET1_MODELS), kit::add(manager(), OBJECT_MANAGER_SET1_DRAWS),
                    STEPS[reg(R_S1)].a3, STEPS[reg(R_S1)].t0, at_sp(AT_POINT), at_sp(FRAME_AT_ROTATION), at_sp(AT_SCALE));
        KIT_CALL_NOADDR(5, game_sub::spawn_class21);
      } else {
        stack_words({records[0], records[1], records[2]});
        effect_args(EFFECT, kit::add(manager(), OBJECT_MANAGER_SET1_MODELS), kit::add(manager(), OBJECT_MANAGER_SET1_DRAWS),
                    STEPS[reg(R_S1)].a3, STEPS[reg(R_S1)].t0, at_sp(AT_POINT), at_sp(FRAME_AT_ROTATION), at_sp(AT_SCALE));
        KIT_CALL_NOADDR(6, game_sub::managed_object_spawn_effect_a);
      }
    }
    if (reg(R_S1) == SOUND_STEP) {
      reg(R_A0) = owner_of(reg(R_S0));
      reg(R_A1) = SOUND;
      reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(owner_of(reg(R_S0)) + GAME_ACTOR_KIND_BYTE)));
      reg(R_A3) = SOUND_LEVEL;
      reg(R_T0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ID) >> 24;
      reg(R_T1) = at_sp(AT_POINT);
      reg(R_T2) = SOUND_MODE;
      KIT_CALL_NOADDR(7, game_task::actor_request_sound);
    }
  }
  {
    const u32 motion = psp_load_u16(owner_of(reg(R_S0)) + GAME_ACTOR_MOTION_ID);
    if (motion != MOTION_A && motion != MOTION_B) {
      MANAGED_STATE_SET(8, reg(R_S0), EM75_CLASS26_END_STATE, at_sp(FRAME_AT_RECORD));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
