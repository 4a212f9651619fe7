// The cue methods of the alert-network resident class (ResidentActorT): the effect objects and
// the sounds tied to frames of the motion on animation layer 0. Both share the cue state and the
// keyed motion id of the class block: the first call after set-up only arms them. Main thread
// only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/resident_actor_t.h"

namespace game::game_task {
namespace {


// Frames: ra at +12, s0 = actor at +8, s1 (cue index) at +4, s2 (keyed motion) at +0; the effect
// cues build their position at +16 of a 48-byte frame.
constexpr u32 FRAME = 48, RA_SLOT = 12, S0_SLOT = 8, S1_SLOT = 4, S2_SLOT = 0, VECTOR = 16;

// Any other value of the state byte keeps both cue methods from running their cues and leaves the
// keyed motion as it was.
constexpr u32 CUES_OFF = 0, CUES_ARMED = 1;
constexpr u32 KIND_12 = 12, KIND_25 = 25, KIND_70 = 70;

// Chooses between two variants of the same spawn: 3 instead of 10 for motion 1037, and 1 instead
// of 9 for motion 1031.
bool task_kind(u32 actor) {
  const u32 kind = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
  return kind == KIND_12 || kind == KIND_70;
}
f32 size_of(u32 actor) { return psp_load_float(actor + GAME_ACTOR_SIZE); }

// The three fields go to the sound routine unchanged, as a1, a2 and a3. They are 16 bits wide
// because frames such as 256 and 324 do not fit a byte.
struct Cue {
  u16 frame, sound, joint;
};
// `cues` points into the constant arrays below, and `count` is the sole bound on reading them.
struct CueList {
  u16 motion;
  const Cue* cues;
  u32 count;
};

constexpr Cue C1001[] = {{256, 9, 16}};
// Entries need not be in frame order, here 32, 134, 160, 38, 82, 206: the whole list is handed
// over on each armed call, and list order is just the order of the calls.
constexpr Cue C1002[] = {{32, 10, 16}, {134, 11, 16}, {160, 8, 16}, {38, 20, 0}, {82, 5, 20}, {206, 4, 20}};
constexpr Cue C1004[] = {{96, 11, 16}, {204, 11, 16}};
constexpr Cue C1005[] = {{70, 7, 16}, {106, 8, 16}};
constexpr Cue C1006[] = {{32, 8, 16}};
constexpr Cue C1007[] = {{44, 7, 16}, {40, 3, 6}, {38, 2, 10}};
constexpr Cue C1011[] = {{32, 1, 6}, {106, 1, 10}, {186, 1, 6}, {46, 4, 20}, {132, 4, 23}, {208, 4, 20}};
constexpr Cue C1012[] = {{38, 3, 6}, {48, 3, 10}, {12, 6, 23}, {18, 6, 20}};
constexpr Cue C1013[] = {{20, 3, 10}, {78, 3, 10}, {52, 3, 6}, {26, 6, 20}, {58, 6, 23}};
constexpr Cue C1021[] = {{64, 1, 6}, {96, 1, 10}, {138, 4, 23}, {174, 4, 20}};
constexpr Cue C1022[] = {{64, 1, 10}, {96, 1, 6}, {138, 4, 20}, {174, 4, 23}};
constexpr Cue C1030[] = {{70, 7, 16}, {70, 4, 20}, {32, 4, 23}, {54, 2, 6}, {24, 2, 10}};
constexpr Cue C1031[] = {{4, 14, 0}, {46, 20, 27}, {60, 7, 16}, {52, 4, 20}, {122, 1, 23}, {166, 5, 20}, {210, 2, 10}};
constexpr Cue C1032[] = {{70, 19, 16}, {230, 19, 16}, {206, 4, 20}, {324, 4, 20}, {56, 4, 23},  {162, 4, 23}, {76, 2, 6},
                         {122, 2, 6},  {252, 2, 6},   {296, 2, 6},  {98, 2, 10},  {144, 2, 10}, {230, 2, 10}, {280, 2, 10}};
constexpr Cue C1034[] = {{44, 4, 20}, {112, 4, 20}, {28, 4, 23}, {92, 4, 23},
                         {58, 2, 6},  {124, 2, 6},  {38, 2, 10}, {74, 2, 10}};
constexpr Cue C1035[] = {{42, 4, 20}, {56, 1, 6}, {90, 4, 23}, {106, 1, 10}, {90, 10, 16}};
// Cues may share a frame: 26 and 20 both occur twice here, with different sounds and joints, and
// each entry makes its own call.
constexpr Cue C1036[] = {{26, 14, 20}, {26, 20, 16}, {20, 19, 16}, {20, 3, 6}, {24, 6, 23}, {50, 3, 6}, {68, 4, 20}};
constexpr Cue C1037[] = {{20, 7, 16}, {92, 7, 16}, {30, 20, 27}, {92, 20, 27}, {10, 4, 20}, {80, 4, 20},
                         {30, 4, 23}, {94, 4, 23}, {44, 1, 10},  {116, 1, 10}, {24, 1, 6},  {66, 1, 6}};
constexpr Cue C1061[] = {{4, 17, 16}, {16, 1, 6}, {26, 1, 10}, {104, 14, 27}, {110, 1, 10}, {140, 1, 23}};
constexpr Cue C1062[] = {{4, 17, 16}, {16, 1, 10}, {26, 1, 6}, {104, 14, 27}, {110, 1, 6}, {140, 1, 20}};
constexpr Cue C1063[] = {{4, 17, 16}, {28, 18, 0}, {34, 15, 0}, {68, 3, 10}, {80, 4, 23}};
constexpr Cue C1064[] = {{20, 16, 16}, {4, 22, 16}, {100, 21, 0}, {194, 21, 0}, {50, 14, 20}, {150, 14, 20}};
constexpr Cue C1065[] = {{6, 8, 16}, {66, 8, 16}};
constexpr Cue C1066[] = {{10, 14, 6}, {20, 10, 16}, {48, 3, 6}, {78, 5, 20}, {100, 4, 23}, {130, 1, 6}};
constexpr Cue C1067[] = {{26, 1, 6}, {26, 14, 6}, {24, 14, 23}, {84, 18, 0}, {96, 15, 0}, {126, 3, 6}, {140, 4, 20}};
constexpr Cue C1068[] = {{2, 9, 16}, {180, 9, 16}};
constexpr Cue C1069[] = {{6, 16, 16}};

// Pasting the number into the array's name ties a motion to its own list, and the count follows
// the array when cues are added or removed.
#define RT_CUES(ID) {ID, C##ID, sizeof(C##ID) / sizeof(Cue)}
// Motion 1033 has no array of its own and borrows that of 1034 with a count written by hand. If
// C1034 changes length, that 8 must change with it, or cues are skipped or read past the end. A
// motion that is not in this table has no sound cues.
constexpr CueList SOUND_CUES[] = {
    RT_CUES(1001), RT_CUES(1002), RT_CUES(1004), RT_CUES(1005), RT_CUES(1006), RT_CUES(1007), RT_CUES(1011),
    RT_CUES(1012), RT_CUES(1013), RT_CUES(1021), RT_CUES(1022), RT_CUES(1030), RT_CUES(1031), RT_CUES(1032),
    {1033, C1034, 8},  RT_CUES(1034), RT_CUES(1035), RT_CUES(1036), RT_CUES(1037), RT_CUES(1061), RT_CUES(1062),
    RT_CUES(1063), RT_CUES(1064), RT_CUES(1065), RT_CUES(1066), RT_CUES(1067), RT_CUES(1068), RT_CUES(1069),
};
#undef RT_CUES

// A linear search that returns the first match, so a second entry for the same motion would never
// be reached. The pointer refers to the constant table and stays valid.
const CueList* sound_cues(u32 motion) {
  for (const CueList& l : SOUND_CUES) {
    if (l.motion == motion) return &l;
  }
  return nullptr;
}
// Turning a missing list into 0 is what lets the sound loop use the list pointer without a null
// check of its own.
u32 cue_count(u32 motion) {
  const CueList* l = sound_cues(motion);
  return l == nullptr ? 0 : l->count;
}

// Arms the cues on the first call; on armed calls keys them on the motion of layer 0. True when
// the cue lists are to run.
bool cues_keyed(u32 actor) {
  // The effect and sound methods share this byte, so whichever runs first arms both, and the other
  // one already runs its cues on its next call.
  const u32 state = psp_load_u8(actor + RESIDENT_ACTOR_T_CUE_STATE);
  if (state == CUES_OFF) {
    // The arming call does not key the motion either; the old keyed id stays until the next call.
    psp_store_u8(actor + RESIDENT_ACTOR_T_CUE_STATE, CUES_ARMED);
    return false;
  }
  if (state != CUES_ARMED) return false;
  const u32 motion = psp_load_u16(actor + GAME_ACTOR_MOTION_ID);
  // The stored id is read back sign-extended and the current one zero-extended, so they can
  // compare equal only below 0x8000, which holds for the ids handled here.
  if (motion != (kit::sext16(psp_load_u16(actor + RESIDENT_ACTOR_T_CUE_MOTION)) )) {
    psp_store_u16(actor + RESIDENT_ACTOR_T_CUE_MOTION, motion);
  }
  return true;
}
// Meaningful after cues_keyed has returned true, since that call brings the stored id up to date.
u32 keyed_motion(u32 actor) { return kit::sext16(psp_load_u16(actor + RESIDENT_ACTOR_T_CUE_MOTION)); }

}  // namespace

// Saved registers fill +0 to +15 and the three-float vector takes +16 to +27, so building a
// position cannot overwrite them. Both cue methods use this layout.
constexpr kit::frame_layout RT_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}, {R_S2, S2_SLOT}}};

// True (in v0) when layer 0 passes FRAME_NUMBER this frame.
#define RT_PASSES(N, FRAME_NUMBER)                      \
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR); \
  reg(R_A1) = 0;                                        \
  freg(12) = (FRAME_NUMBER);                            \
  KIT_CALL_NOADDR(N, eboot::animation_frame_window_test)

// SIZE is evaluated after a0 to a2 have been written, so an argument may read s0 but must not
// depend on those registers.
#define RT_CLASS_14(N, POINT, FLAGS, SIZE) \
  reg(R_A0) = reg(R_S0);                   \
  reg(R_A1) = (POINT);                     \
  reg(R_A2) = (FLAGS);                     \
  freg(12) = (SIZE);                       \
  KIT_CALL_NOADDR(N, game_sub::spawn_class14_at_entity_point)

// A class-0x0d object at joint JOINT's position on the ground under the actor.
#define RT_GROUND_0D(N, JOINT, BYTE, SIZE)                                                       \
  reg(R_A0) = reg(R_S0);                                                                         \
  reg(R_A1) = kit::add(reg(R_SP), VECTOR);                                                       \
  reg(R_A2) = (JOINT);                                                                           \
  KIT_CALL_NOADDR(N##0, eboot::model_joint_position_get);                                        \
  psp_store_float(reg(R_SP) + VECTOR + 4, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)); \
  reg(R_A0) = kit::add(reg(R_SP), VECTOR);                                                       \
  reg(R_A1) = (BYTE);                                                                            \
  freg(12) = (SIZE);                                                                             \
  KIT_CALL_NOADDR(N##1, game_sub::spawn_class0d_at_position_b)

// 0x09b04fb0 actor_motion_effect_cues: a0 = actor.
KIT_BODY(actor_motion_effect_cues) {
  KIT_BEGIN(actor_motion_effect_cues);
  KIT_FRAME_OPEN(RT_FRAME);
  // The actor moves to s0 because the macros and calls below overwrite a0.
  reg(R_S0) = reg(R_A0);
  if (!cues_keyed(reg(R_S0))) goto done;
  reg(R_S2) = keyed_motion(reg(R_S0));
  // This motion has no frame test: the call is made on every armed update, with the vector (0, 0,
  // 20) built in the stack frame.
  if (reg(R_S2) == 1068) {
    psp_store_float(reg(R_SP) + VECTOR, 0.0f);
    psp_store_float(reg(R_SP) + VECTOR + 4, 0.0f);
    psp_store_float(reg(R_SP) + VECTOR + 8, 20.0f);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 15;
    reg(R_A2) = kit::add(reg(R_SP), VECTOR);
    freg(12) = 1.2f;
    KIT_CALL_NOADDR(1, behaviour_call_by_state_phase);
  } else if (reg(R_S2) == 1064) {
    // The three frames are tested independently, each on every armed call, so a hit on one does
    // not skip the others. Each test overwrites a0, a1, f12 and v0, hence the spawn arguments are
    // set only after it.
    RT_PASSES(2, 46.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(3, game_sub::spawn_class0d_at_entity_unit_b, reg(R_S0), 0, 6);
    }
    RT_PASSES(4, 88.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(5, game_sub::spawn_class0d_at_entity_unit_b, reg(R_S0), 0, 6);
    }
    RT_PASSES(6, 190.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(7, game_sub::spawn_class0d_at_entity_unit_b, reg(R_S0), 0, 6);
    }
  } else if (reg(R_S2) == 1063) {
    RT_PASSES(8, 28.0f);
    if (reg(R_V0) != 0) {
      // The size follows the actor: an actor size of 2.0 gives 0.8.
      RT_CLASS_14(9, 0, 0, size_of(reg(R_S0)) * 0.4f);
    }
  } else if (reg(R_S2) == 1037) {
    RT_PASSES(10, 24.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(11, spawn_task_object_14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), task_kind(reg(R_S0)) ? 3 : 10);
    }
  } else if (reg(R_S2) == 1036 && psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_70) {
    // The branch for kind 70 must stand before the plain 1036 branch, which would otherwise catch
    // it. As a result kind 70 never gets the frame-20 spawn below.
    RT_PASSES(12, 32.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(13, spawn_task_object_14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 18);
    }
    RT_PASSES(14, 24.0f);
    if (reg(R_V0) != 0) {
      RT_CLASS_14(15, 2, 44, size_of(reg(R_S0)));
    }
    RT_PASSES(16, 52.0f);
    if (reg(R_V0) != 0) {
      // The record match is asked only on the update that passes frame 52, and any nonzero answer
      // will do; the sound method insists on exactly 1.
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(17, eboot::actor_id666_matches_record);
      if (reg(R_V0) != 0) {
        // The joint supplies x and z while the height is replaced by the ground's, so the object
        // lies under joint 7. An actor size of 2.0 gives 8.0 here.
        RT_GROUND_0D(18, 7, 4, size_of(reg(R_S0)) * 4.0f);
      }
    }
  } else if (reg(R_S2) == 1036) {
    RT_PASSES(19, 20.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(20, spawn_task_object_14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 2);
    }
  } else if (reg(R_S2) == 1031) {
    RT_PASSES(21, 30.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(22, spawn_task_object_14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), task_kind(reg(R_S0)) ? 1 : 9);
    }
  } else if (reg(R_S2) == 1013) {
    RT_PASSES(23, 24.0f);
    if (reg(R_V0) != 0) {
      // The two spawns differ only in their second argument, 23 at frame 24 and 20 at frame 52.
      KIT_CALL_NOADDR_WITH(24, game_sub::spawn_class0d_at_entity_unit_b, reg(R_S0), 23, 20);
    }
    RT_PASSES(25, 52.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(26, game_sub::spawn_class0d_at_entity_unit_b, reg(R_S0), 20, 20);
    }
  } else if (reg(R_S2) == 1007) {
    RT_PASSES(27, 40.0f);
    if (reg(R_V0) != 0) {
      // The size is a fixed 2.0, not scaled by the actor. Both objects come from the same frame
      // test, the ground one first.
      RT_GROUND_0D(28, 10, 7, 2.0f);
      KIT_CALL_NOADDR_WITH(29, spawn_task_object_14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 13);
    }
  }
// Early exits come here as well, so the stack frame is closed and the saved registers restored on
// each path.
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b062a8 actor_motion_sound_cues: a0 = actor. Refreshes the sound bank, then plays the cues
// of the keyed motion at their joints; s1 counts the cues, s2 holds the keyed motion.
KIT_BODY(actor_motion_sound_cues) {
  KIT_BEGIN(actor_motion_sound_cues);
  KIT_FRAME_OPEN(RT_FRAME);
  reg(R_S0) = reg(R_A0);
  // Comes before the arming check, so the sound word is refreshed on the arming call too, and even
  // in a state that plays no cues.
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if (reg(R_V0) == 1) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(2, eboot::sound_group_byte_get);
    // When the match is not 1 this store is skipped and the actor keeps its previous word.
    psp_store_u32(reg(R_S0) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  }
  if (!cues_keyed(reg(R_S0))) goto done;
  reg(R_S2) = keyed_motion(reg(R_S0));
  // All four conditions must hold to silence the motion: with the state byte at 12 both cues still
  // go out, from 13 on none do. The motion has been keyed by then, so that part is not skipped.
  if (reg(R_S2) == 1065 && psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) == 6 &&
      psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_25 && psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES) >= 13) {
    goto done;
  }
  // The index and motion sit in s1 and s2 so that they outlast the call made in each round. A
  // motion without a list has a count of 0 and never reaches the lookup below.
  for (reg(R_S1) = 0; reg(R_S1) < cue_count(reg(R_S2)); reg(R_S1) = kit::add(reg(R_S1), 1)) {
    const Cue& cue = sound_cues(reg(R_S2))->cues[reg(R_S1)];
    reg(R_A0) = reg(R_S0);
    // The cue's frame is passed along as an argument; no cue is filtered by the current frame in
    // this loop.
    reg(R_A1) = cue.frame;
    reg(R_A2) = cue.sound;
    reg(R_A3) = cue.joint;
    // In this one combination the same four arguments go to a different sound routine. The other
    // cases, including motion 1021 with another action number, take the ordinary one.
    if (reg(R_S2) == 1021 && psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_70 &&
        psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) == 6 && psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) == 8) {
      KIT_CALL_NOADDR(3, actor_motion_frame_sound_d);
    } else {
      KIT_CALL_NOADDR(4, actor_frame_sound_at_joint);
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
