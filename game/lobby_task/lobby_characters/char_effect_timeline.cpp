// A village character's motion tick (the frames spent in its current layer-0 motion) and the
// effects kind-3 characters show at fixed points of some of their motions: game_sub effect
// objects at joints, offsets or module positions, and area records.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {


constexpr u32 EFFECT_KIND = 3;
// The timeline's 240-byte frame: an offset vector at +16 (passed in t0), a position at +32.
constexpr u32 OFFSET = 16;
// Holds the drop point of motion 1086 and the hand point of motion 1078. One motion code is
// handled per call, so the two uses cannot meet.
constexpr u32 POSITION = 32;
// The lobby scene state (the service object's word +108) that hides the 1078 effects.
constexpr u32 SCENE_STATE_HIDDEN = 6;
// Effects that repeat are placed by the frame count modulo 20: phases 0 to 4 for 1089, 6 to 10 for
// 1088 and 1087, and 12 to 16 for 1068.
constexpr u32 PERIOD = 20;
constexpr u32 JOINT_HAND = 9;

// Valid once the timeline has copied a0 into s0. The macros below read the character through it
// after other calls, which is why it sits in a register that calls preserve.
u32 character() { return reg(R_S0); }
// Reads the counter that the motion tick has already updated for this frame.
u32 frames() { return psp_load_u16(character() + LOBBY_CHARACTER_HALF_1276); }
// Vectors are four floats, 16 bytes each; the timeline uses indices 0 to 8.
u32 module_vector(u32 k) { return KIND3_EFFECT_VECTORS + 16 * k; }

// t0 = the frame's offset vector (x, y, z, w).
void offset(f32 x, f32 y, f32 z, f32 w) {
  // Call this after the frame test and right before the spawn: t0 is not preserved across calls,
  // so a call in between could replace the pointer. The vector lives in the guest frame and is
  // overwritten by the next offset.
  psp_store_float(reg(R_SP) + OFFSET, x);
  psp_store_float(reg(R_SP) + OFFSET + 4, y);
  psp_store_float(reg(R_SP) + OFFSET + 8, z);
  psp_store_float(reg(R_SP) + OFFSET + 12, w);
  reg(R_T0) = reg(R_SP) + OFFSET;
}

}  // namespace

// v0 = 1 when layer 0 of the character's animation crosses frame F in this step.
#define FRAME_CROSSED(N, F)                             \
  reg(R_A0) = character() + LOBBY_CHARACTER_ANIMATOR;   \
  reg(R_A1) = 0;                                        \
  freg(12) = (F);                                       \
  KIT_CALL_NOADDR(N, eboot::animation_frame_window_test)

// A class-0x0d effect at a point of the character: effect A, parameters B and C, offset in t0.
#define AT_ENTITY(N, A, B, C, SIZE)     \
  reg(R_A0) = character();              \
  reg(R_A1) = (A);                      \
  reg(R_A2) = (B);                      \
  reg(R_A3) = (C);                      \
  freg(12) = (SIZE);                    \
  KIT_CALL_NOADDR(N, game_sub::spawn_class0d_at_entity)

// Unlike AT_ENTITY this sets neither a3 nor t0, so no offset has to be prepared.
#define AT_ENTITY_SCALED(N, A, B, SIZE) \
  reg(R_A0) = character();              \
  reg(R_A1) = (A);                      \
  reg(R_A2) = (B);                      \
  freg(12) = (SIZE);                    \
  KIT_CALL_NOADDR(N, game_sub::spawn_class0d_at_entity_scaled)

// The 1078 effects' position: joint 9's world position at the character's ground height; the
// effect spawns only while the character is in the current area.
#define HAND_EFFECT(N, EFFECT, SIZE)                                                    \
  reg(R_A0) = character();                                                              \
  reg(R_A1) = reg(R_SP) + POSITION;                                                     \
  reg(R_A2) = JOINT_HAND;                                                               \
  KIT_CALL_NOADDR(N##0, eboot::model_joint_position_get);                               \
  psp_store_float(reg(R_SP) + POSITION + 4, psp_load_float(character() + LOBBY_CHARACTER_GROUND_HEIGHT)); \
  reg(R_A0) = character();                                                              \
  KIT_CALL_NOADDR(N##1, eboot::actor_id666_matches_record);                             \
  if (reg(R_V0) != 0) {                                                                 \
    reg(R_A0) = reg(R_SP) + POSITION;                                                   \
    reg(R_A1) = (EFFECT);                                                               \
    freg(12) = (SIZE);                                                                  \
    KIT_CALL_NOADDR(N##2, game_sub::spawn_class0d_at_position);                         \
  }

// 0x09ad45b8 lobby_char_motion_tick: a0 the character. 16-byte frame: ra +12.
constexpr kit::frame_layout LOBBY_CHAR_MOTION_TICK_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(lobby_char_motion_tick);
// Advances the counter first and runs the timeline last, so the effect rows see the count for the
// current motion and not that of the previous one.
KIT_BODY(lobby_char_motion_tick) {
  KIT_BEGIN(lobby_char_motion_tick);
  KIT_FRAME_OPEN(LOBBY_CHAR_MOTION_TICK_FRAME);
  {
    const u32 c = reg(R_A0);
    // The counter is a halfword and wraps: 0xFFFF becomes 0 while the same motion goes on.
    psp_store_u16(c + LOBBY_CHARACTER_HALF_1276, kit::add(psp_load_u16(c + LOBBY_CHARACTER_HALF_1276), 1) & 0xFFFF);
    const u32 code = psp_load_u16(c + LOBBY_CHARACTER_MOTION_CODE);
    // The halfword at 1278 remembers the motion code seen in the last tick. The reset comes after
    // the increment, so the first tick of a new motion leaves 0: a count of 5 with the code going
    // from 1100 to 1101 ends as 0, not 1.
    if (psp_load_u16(c + LOBBY_CHARACTER_HALF_1278) != code) {
      psp_store_u16(c + LOBBY_CHARACTER_HALF_1278, code);
      psp_store_u16(c + LOBBY_CHARACTER_HALF_1276, 0);
    }
    if (psp_load_u8(c + LOBBY_CHARACTER_KIND) == EFFECT_KIND) {
      // The argument is a0, which still holds the character because nothing above has changed it.
      KIT_CALL_NOADDR(1, lobby_kind3_effect_timeline);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad4640 lobby_kind3_effect_timeline: a0 the character (kept in s0). 240-byte frame: s0 +8,
// ra +12, the vectors it builds at +16 and +32. Each row is tested anew in every frame of its
// motion, so a row fires in every frame its condition holds.
constexpr kit::frame_layout LOBBY_KIND3_EFFECT_TIMELINE_FRAME{240, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(lobby_kind3_effect_timeline);
// Picks one branch by motion code and does nothing for a code without a branch. Results come back
// in v0, which the next call overwrites, so each test must be read before another call is made.
KIT_BODY(lobby_kind3_effect_timeline) {
  KIT_BEGIN(lobby_kind3_effect_timeline);
  KIT_FRAME_OPEN(LOBBY_KIND3_EFFECT_TIMELINE_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 code = psp_load_u16(character() + LOBBY_CHARACTER_MOTION_CODE);
    if (code == 1105) {
      FRAME_CROSSED(1, 618.0f);
      if (reg(R_V0) != 0) {
        AT_ENTITY_SCALED(2, 3, 7, 0.5f);
      }
    } else if (code == 1103) {
      // The three tests are independent rather than chained, so a step that crosses several of
      // these frames fires each of their effects, in frame order.
      FRAME_CROSSED(3, 150.0f);
      if (reg(R_V0) != 0) {
        offset(10.0f, 0.0f, 0.0f, 0.0f);
        AT_ENTITY(4, 13, 0, 0, 0.5f);
      }
      FRAME_CROSSED(5, 346.0f);
      if (reg(R_V0) != 0) {
        offset(7.0f, 0.0f, 58.0f, 0.0f);
        AT_ENTITY(6, 9, 4, 0, 0.8f);
      }
      FRAME_CROSSED(7, 496.0f);
      if (reg(R_V0) != 0) {
        offset(2.0f, 0.0f, 55.0f, 0.0f);
        reg(R_A0) = character();
        reg(R_A1) = 1;
        reg(R_A2) = 30;
        reg(R_A3) = 9;
        freg(12) = 0.1f;
        KIT_CALL_NOADDR(8, game_sub::spawn_class14_at_entity_point_b);
      }
    } else if (code == 1102) {
      FRAME_CROSSED(9, 890.0f);
      if (reg(R_V0) != 0) {
        // A zero t0 means no offset vector is passed. It is set again before the second spawn
        // because the first call may have changed the register.
        reg(R_T0) = 0;
        AT_ENTITY(10, 6, 4, 0, 0.8f);
        reg(R_T0) = 0;
        AT_ENTITY(11, 9, 4, 0, 0.8f);
      }
    } else if (code == 1101) {
      FRAME_CROSSED(12, 256.0f);
      if (reg(R_V0) != 0) {
        offset(0.0f, 0.0f, -8.0f, 0.0f);
        AT_ENTITY(13, 13, 0, 0, 0.5f);
      }
      FRAME_CROSSED(14, 424.0f);
      if (reg(R_V0) != 0) {
        AT_ENTITY_SCALED(15, 3, 7, 0.5f);
      }
    } else if (code == 1100) {
      FRAME_CROSSED(16, 930.0f);
      if (reg(R_V0) != 0) {
        AT_ENTITY_SCALED(17, 10, 7, 0.5f);
      }
    } else if (code == 1089) {
      KIT_CALL_NOADDR_WITH(18, game_sub::object_get_word108, psp_load_u32(RANK_SKIP_OBJECT_PTR));
      // The state is compared before any other call replaces v0. States other than 0 and 2 show
      // nothing in this motion.
      if (reg(R_V0) == 0 || reg(R_V0) == 2) {
        if (frames() % PERIOD == 0) {
          reg(R_A0) = character();
          reg(R_A1) = 14;
          reg(R_A2) = module_vector(7);
          freg(12) = 1.0f;
          KIT_CALL_NOADDR(19, game_sub::spawn_class0e_at_entity);
        }
        // Gives a burst of three records at phases 0, 2 and 4. At frame 40 both this and the spawn
        // above run; at frame 22 only this one does, since 22 % 20 = 2.
        if (frames() % PERIOD == 0 || frames() % PERIOD == 2 || frames() % PERIOD == 4) {
          KIT_CALL_NOADDR_WITH(20, scene_rec_init_a, module_vector(8), 0);
        }
      }
    } else if (code == 1088 || code == 1087) {
      // The same kind of burst at phases 6, 8 and 10, so frame 28 (phase 8) fires. The scene state
      // is not asked for here.
      if (frames() % PERIOD == 6 || frames() % PERIOD == 8 || frames() % PERIOD == 10) {
        KIT_CALL_NOADDR_WITH(21, scene_rec_init_a, module_vector(6), 0);
      }
    } else if (code == 1086) {
      // Only the value 1 selects this branch; 0, 2 and other values share the records in the else
      // branch.
      if (psp_load_u8(character() + LOBBY_CHARACTER_ACTION_STEP_2) == 1) {
        FRAME_CROSSED(22, 88.0f);
        if (reg(R_V0) != 0) {
          KIT_CALL_NOADDR_WITH(23, eboot::area_record_create_37, psp_load_u32(AREA_MANAGER_PTR), 0, character(), 39,
                               module_vector(1), 0);
        }
        reg(R_A0) = character() + LOBBY_CHARACTER_ANIMATOR;
        reg(R_A1) = 0;
        freg(12) = 98.0f;
        // This test asks whether frame 98 has been reached, not crossed in this step, so it can
        // hold over many frames and the count below spaces out the drops.
        KIT_CALL_NOADDR(24, eboot::animation_frame_reached_test);
        // True at counts 49, 53, 57 and so on. Counts below 49 work too, because the low two bits
        // survive the wrap of the subtraction: 45 - 49 = -4, whose low bits are 0.
        if (reg(R_V0) != 0 && (kit::sub(frames(), 49) & 3) == 0) {
          // Works on a copy in the frame, because the shared module vector would otherwise drift
          // with each drop.
          for (u32 k = 0; k < 16; k += 4) {
            psp_store_u32(reg(R_SP) + POSITION + k, psp_load_u32(module_vector(2) + k));
          }
          reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
          KIT_CALL_NOADDR(25, eboot::random_table_pick_b);
          // The first draw moves x and the second moves z, each by 13 times the value returned in
          // f0; y and w keep the vector's values. A draw of 0.5 shifts x by 6.5.
          psp_store_float(reg(R_SP) + POSITION, psp_load_float(reg(R_SP) + POSITION) + 13.0f * freg(0));
          // a0 is loaded again since the first draw may have overwritten it.
          reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
          KIT_CALL_NOADDR(26, eboot::random_table_pick_b);
          psp_store_float(reg(R_SP) + POSITION + 8, psp_load_float(reg(R_SP) + POSITION + 8) + 13.0f * freg(0));
          reg(R_A0) = reg(R_SP) + POSITION;
          reg(R_A1) = 0;
          reg(R_A2) = 3;
          reg(R_A3) = 0;
          freg(12) = 1.5f;
          KIT_CALL_NOADDR(27, game_sub::spawn_class08_at_position);
        }
      } else {
        FRAME_CROSSED(28, 86.0f);
        if (reg(R_V0) != 0) {
          KIT_CALL_NOADDR_WITH(29, eboot::area_record_create_37, psp_load_u32(AREA_MANAGER_PTR), 6, character(), 6,
                               module_vector(3), 0);
          KIT_CALL_NOADDR_WITH(30, eboot::area_record_create_37, psp_load_u32(AREA_MANAGER_PTR), 4, character(), 5,
                               module_vector(4), 0);
        }
        FRAME_CROSSED(31, 256.0f);
        if (reg(R_V0) != 0) {
          KIT_CALL_NOADDR_WITH(32, eboot::area_record_create_37, psp_load_u32(AREA_MANAGER_PTR), 5, character(), 5,
                               module_vector(5), 0);
        }
      }
    } else if (code == 1068) {
      if (frames() % PERIOD == 12 || frames() % PERIOD == 14 || frames() % PERIOD == 16) {
        KIT_CALL_NOADDR_WITH(33, scene_rec_init_a, module_vector(0), 0);
      }
    } else if (code == 1078) {
      KIT_CALL_NOADDR_WITH(34, game_sub::object_get_word108, psp_load_u32(RANK_SKIP_OBJECT_PTR));
      // The state is checked before the frame tests, so state 6 skips both hand effects without
      // testing a frame.
      if (reg(R_V0) != SCENE_STATE_HIDDEN) {
        FRAME_CROSSED(35, 32.0f);
        // The second frame is tested only if the first was not crossed, which makes an OR of the
        // two: a step crossing both 32 and 92 still spawns one effect.
        if (reg(R_V0) == 0) {
          FRAME_CROSSED(36, 92.0f);
        }
        if (reg(R_V0) != 0) {
          // The joint call writes the whole position, so the ground height must replace y after
          // it. The number 37 is pasted into call ids 370, 371 and 372, which must not be used
          // elsewhere in this body.
          HAND_EFFECT(37, 20, 1.5f);
        }
        // Again an OR, over three frames, with v0 carrying the first nonzero result to the spawn
        // check.
        FRAME_CROSSED(38, 146.0f);
        if (reg(R_V0) == 0) {
          FRAME_CROSSED(39, 174.0f);
        }
        if (reg(R_V0) == 0) {
          FRAME_CROSSED(40, 208.0f);
        }
        if (reg(R_V0) != 0) {
          HAND_EFFECT(41, 4, 1.0f);
        }
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
