// The PlayerCharacter fields that the action groups and their handlers read and write, beyond
// those of object_fields/player_character.h, and the tests every handler shares. Main thread
// only, while the task overlay is loaded.
#pragma once

#include "game/kit/prelude.h"

#include "game/eboot/records/game_state.h"
#include "game/eboot/records/main_loop_globals.h"
#include "game/eboot/records/work_area.h"
#include "game/game_task/object_fields/player_character.h"

namespace game::game_task {

constexpr u32 PC_OBJECT_FLAGS = 4;        // u32; PC_OBJECT_HIDDEN_4 in it
constexpr u32 PC_OBJECT_HIDDEN_4 = 0x4;
constexpr u32 PC_AXIS_Z = 48;             // 3 x f32, the local z axis (third row of the orientation)
constexpr u32 PC_LAYER_PLAYING = 0x1;
constexpr u32 PC_BLEND_ENABLED = 424;     // u8 x 4, one blend slot per layer
constexpr u32 PC_BLEND_WEIGHT = 432;      // u16 x 4, a percentage
constexpr u32 PC_BLEND_MOTION = 440;      // u16 x 4
constexpr u32 PC_STEP = 469;              // u8, the action's step
constexpr u32 PC_LATCH = 470;             // u8, a follow-up latched (0 or 1)
constexpr u32 PC_STEP_471 = 471;          // u8, a per-action byte
constexpr u32 PC_TARGET_YAW = 800;        // u16
constexpr u32 PC_FOLLOWUP_OPEN = 828;     // u8
constexpr u32 PC_FOLLOWUP_ASKED = 829;    // u8, non-zero: a follow-up is requested
constexpr u32 PC_FOLLOWUP_918 = 918;      // u8
constexpr u32 PC_FOLLOWUP_KIND = 919;     // u8: 1 start the follow-up, 2 or 3 rewind the motion
constexpr u32 PC_SOUND_PARAM_A = 1032;    // u32, passed on with every positioned sound
constexpr u32 PC_SOUND_PARAM_B = 1036;    // u32
constexpr u32 PC_HOLD = PC_WORD_1044;     // s32, the hold counter of the pose actions
constexpr u32 PC_REWOUND = 1130;          // u8
constexpr u32 PC_PAD_PRESSED = 1156;      // u32 buttons newly pressed this frame
constexpr u32 PC_PAD_RELEASED = PC_PAD_WORD_3;  // u32 buttons released this frame
constexpr u32 PC_STICK_ANGLE = 1180;      // u16, a 16-bit binary angle
constexpr u32 PC_STICK_MAGNITUDE = 1182;  // u16, 0 to 127
constexpr u32 PC_BYTE_1362 = 1362;        // u8
constexpr u32 PC_PENDING_POSE = 1381;     // u8, 0 none, else the pose menu's cell + 1
constexpr u32 PC_BLEND_SELECTOR = 1662;   // s8: the sign picks the motion, the size the weight
constexpr u32 PC_TIMER_4342 = 4342;       // u16
constexpr u32 PC_FACTOR_4372 = 4372;      // f32
constexpr u32 PC_FACING_MARK = 4426;      // u8
constexpr u32 PC_CAPTURED_MATRIX = 4464;  // 16 x f32
constexpr u32 PC_TRIGGER_HOLD = 4528;     // u32 frames the right trigger has been held
constexpr u32 PC_SOUND_VARIANT = 4590;    // s8

constexpr u32 PC_PAD_STICK_BITS = 0x00F00000;  // any of them: the stick is tilted
constexpr u32 PC_PAD_CROSS = 0x4000;
constexpr u32 PC_PAD_RTRIGGER = 0x200;
constexpr u32 PC_MAIN_INPUT_BLOCKED = 0x1;     // in PC_MAIN_FLAGS
constexpr u32 PC_MAIN_TRIGGER_HOLD = 0x1000;
constexpr u32 PC_QUEST_TAP_SWALLOW = 0x2000;   // in PC_QUEST_FLAGS
constexpr u32 PC_QUEST_BIT_1000 = 0x1000;
constexpr u32 PC_ACT_BIT_10 = 0x10;            // in PC_ACTION_FLAGS

// The GameState's option bytes the stick and the trigger rules read.
constexpr u32 GAME_STATE_STICK_MODE = 0x6ADE4;    // u8; 1: the stick is camera-relative
constexpr u32 GAME_STATE_TRIGGER_MODE = 0x6ADE5;  // u8; 1: tap-or-hold on the right trigger

constexpr u32 TASK_OBJECT_MANAGER_PTR = 0x09C18FD0;

// The action-change operation of the character's virtual table.
inline u32 pc_set_action_fn(u32 pc) { return psp_load_u32(psp_load_u32(pc) + PC_VT_SET_ACTION); }
// Layer 0's motion has ended (its playing bit is clear).
inline bool pc_motion_finished(u32 pc) { return (psp_load_u16(pc + PC_LAYER0_FLAGS) & PC_LAYER_PLAYING) == 0; }
inline u32 game_state() { return psp_load_u32(GAME_STATE_PTR); }
inline bool network_play() { return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }

}  // namespace game::game_task
