// PlayerCharacter: the in-quest player character of the task overlay, one per party member
// (4,544 bytes, derived from the main executable's character class). Only the fields the
// overlay's own routines name; the base class's fields are the GameActor's.
#pragma once

#include "game/kit/prelude.h"

#include "game/eboot/records/game_state.h"

namespace game::game_task {

constexpr u32 PLAYER_CHARACTER_SIZE = 4544;
constexpr u32 PLAYER_CHARACTER_TABLE = 0x089BB2AC;  // its virtual table in the game's data

// Virtual operations, by byte offset in the table.
constexpr u32 PC_VT_STATE_REPORT = 84;  // (pc, kind, a2, a3, t0)
constexpr u32 PC_VT_STEP_A = 92;
constexpr u32 PC_VT_STEP_B = 96;
constexpr u32 PC_VT_STEP_C = 100;
constexpr u32 PC_VT_SET_ACTION = 108;   // (pc, group, number, flags)

constexpr u32 PC_LAYER0_STEP = 148;      // f32 animation step of layer 0
constexpr u32 PC_LAYER1_STEP = 212;      // f32 of layer 1
constexpr u32 PC_WORD_468 = 468;         // u32
constexpr u32 PC_PLAYER_INDEX = 486;     // u16; the local player's when it equals GameState +40
constexpr u32 PC_KIND = 488;             // u8
constexpr u32 PC_POSITION_QUAD = 512;    // 4 x f32: x, height, z, w
constexpr u32 PC_VELOCITY = 576;         // 3 x f32
constexpr u32 PC_ACCELERATION = 592;     // 3 x f32
constexpr u32 PC_FALL_STATE = 640;       // u8; PC_FALLING while falling
constexpr u32 PC_FALLING = 2;
constexpr u32 PC_BYTE_642 = 642;         // u8
constexpr u32 PC_MODEL_FLAGS_LO = 648;   // u32 low word of the ModelObject flag set
constexpr u32 PC_MODEL_FLAGS_HI = 652;   // u32 high word
constexpr u32 PC_ACTION_GROUP = 664;     // u8
constexpr u32 PC_ACTION_NUMBER = 665;    // u8
constexpr u32 PC_AREA = 666;             // u16
constexpr u32 PC_SPECIAL_STANCE = 668;   // u8
constexpr u32 PC_START_MODE = 676;       // u8; non-zero: the local character takes only group 4
constexpr u32 PC_MOTION_ID = 804;        // u16 x 2 layers
constexpr u32 PC_MOTION_PARAM = 812;     // u16 x 2 layers
constexpr u32 PC_HALF_BLEND = 820;       // u16 x 2 layers
constexpr u32 PC_HALF_830 = 830;         // u16 x 16, cleared at quest set-up
constexpr u32 PC_HALF_862 = 862;         // u16
constexpr u32 PC_BYTE_920 = 920;         // u8
constexpr u32 PC_LAYER_TIMER = 1012;     // u32
constexpr u32 PC_ACTION_FLAGS = 1040;    // u32 PC_ACT_*
constexpr u32 PC_ACT_BIT_2 = 0x2;
constexpr u32 PC_ACT_STARTED = 0x4;      // an action was started through the handler hub
constexpr u32 PC_ACT_FLAGGED = 0x8;      // the flagged neutral stance
constexpr u32 PC_STEP_TIMER = 1044;      // s32 step counter of the action; the pose actions' hold counter
constexpr u32 PC_MIRROR_BITS = 1060;     // u16; a remote character's timer mirror bits
constexpr u32 PC_MIRROR_TIMER_A = 0x80;
constexpr u32 PC_MIRROR_TIMER_B = 0x100;
constexpr u32 PC_BYTE_1062 = 1062;       // u8
constexpr u32 PC_BYTE_1063 = 1063;       // u8
constexpr u32 PC_BYTE_1086 = 1086;       // u8
constexpr u32 PC_COUNTDOWN_1088 = 1088;  // s16
constexpr u32 PC_HALF_1116 = 1116;       // u16
constexpr u32 PC_HALF_1118 = 1118;       // u16
constexpr u32 PC_COUNTER = 1370;         // s16, kept in 0..PC_COUNTER_MAX
constexpr u32 PC_GAUGE_LEVEL = 1522;     // u8
constexpr u32 PC_GAUGE_FROZEN = 1523;    // u8; 1 freezes the gauge
constexpr u32 PC_STATUS_BYTES_A = 1527;  // u8 x 21
constexpr u32 PC_GAUGE_MAX = 1548;       // s16
constexpr u32 PC_MAIN_FLAGS = 1556;      // u32 PC_MAIN_*
constexpr u32 PC_MAIN_NEUTRAL_CALM = 0x4;
constexpr u32 PC_MAIN_LAYER_BITS = 0x180;
constexpr u32 PC_MAIN_BIT_800 = 0x800;
constexpr u32 PC_GUARD_TIMER = 1570;     // s16; positive: counter decreases are ignored
constexpr u32 PC_AREA_TIMER_A = 1572;    // u16
constexpr u32 PC_AREA_TIMER_B = 1574;    // u16
constexpr u32 PC_COUNTER_MAX = 1582;     // s16, kept in 75..450
constexpr u32 PC_MAX_COUNTDOWN = 1586;   // s16
constexpr u32 PC_POUCH_SLOT = 1608;      // u16
constexpr u32 PC_HALF_1650 = 1650;       // u16
constexpr u32 PC_SKILLS = 1654;          // u8 x 6
constexpr u32 PC_FACTOR_1692 = 1692;     // f32
constexpr u32 PC_STATUS_TIMERS = 1696;   // s16 x 21
constexpr u32 PC_STATUS_COUNT = 21;
constexpr u32 PC_STATUS_MASK = 1740;     // u32
constexpr u32 PC_GAUGE = 4338;           // s16, kept in 0..PC_GAUGE_MAX
constexpr u32 PC_GUARD_OVERRIDE = 4368;  // s16; non-zero: maximum decreases pass the guard
constexpr u32 PC_QUEST_FLAGS = 4380;     // u32
constexpr u32 PC_REQUEST = 4408;         // u16
constexpr u32 PC_STATUS_BYTES_B = 4428;  // u8 x 21

// Health, timers and bonuses the partner's bookkeeping also keeps (fields of the shared part).
constexpr u32 PC_TIMER_698 = 698;        // u16; counted down while non-zero and not PC_TIMER_HOLD
constexpr u32 PC_HIT_PENDING = 645;      // u8, a hit is pending in this frame
constexpr u32 PC_GROUND_CONTACT = 656;   // the ground query's contact record
constexpr u32 PC_GROUND_OUT = 672;       // its second output area
constexpr u32 PC_FLOOR_HEIGHT = 716;     // f32, the floor under the character
constexpr u32 PC_HEALTH = 740;           // s16, 0..PC_HEALTH_MAX
constexpr u32 PC_POISON_COUNT = 904;     // s16, poison ticks left
constexpr u32 PC_MODIFIER_A = 906;       // s8
constexpr u32 PC_MODIFIER_B = 907;       // s8
constexpr u32 PC_PENDING_908 = 908;      // s16, an amount of the pending hit
constexpr u32 PC_PENDING_914 = 914;      // s16
constexpr u32 PC_PENDING_916 = 916;      // s16
constexpr u32 PC_BONUS_A = 980;          // s8, timed bonus to PC_MODIFIER_A
constexpr u32 PC_BONUS_A_TIMER = 982;    // u16
constexpr u32 PC_BONUS_B = 984;          // s8, timed bonus to PC_MODIFIER_B
constexpr u32 PC_BONUS_B_TIMER = 986;    // u16
constexpr u32 PC_HEALTH_HIGH = 1052;     // s16, never below PC_HEALTH
constexpr u32 PC_HEALTH_MAX = 1054;      // s16, 1..500
constexpr u32 PC_ACTION_TIMER = 1128;    // s16, counted down while positive
constexpr u32 PC_TIMER_4344 = 4344;      // u16, counted down while non-zero
constexpr u32 PC_STUN_TIMER = 4366;      // s16, counted down while positive
constexpr u32 PC_BASE_HEALTH_MAX = 4418; // s16, 1..500: what PC_HEALTH_MAX returns to
constexpr u32 PC_ROLL_COUNTDOWN = 4532;  // u16, frames to the next periodic roll
constexpr u32 PC_TIMER_HOLD = 30000;     // a lock timer at this value holds

constexpr u32 PC_KIND_KEEPS_1650 = 9;

// Fields of the character's later action routines and of its model and item drawing.
constexpr u32 PC_LAYER0_FRAME = 144;         // f32 current frame of animation layer 0
constexpr u32 PC_LAYER0_FLAGS = 188;         // u16; bit 0 clear once layer 0's motion has ended
constexpr u32 PC_LAYER0_GATE = 190;          // u8; non-zero: no frame of layer 0 counts as reached
constexpr u32 PC_ANIMATOR = 128;             // the embedded ModelAnimator
constexpr u32 PC_JOINTS = 400;               // u32 ModelJoint array (592-byte records)
constexpr u32 PC_ACTION_STEP = 469;          // u8, the action's step; 0 when the action starts
constexpr u32 PC_ACTION_BYTE_470 = 470;      // u8, per action; the follow-up latch (0 or 1)
constexpr u32 PC_ACTION_BYTE_471 = 471;      // u8, per action
constexpr u32 PC_YAW = 500;                  // u32, a 16-bit angle in the low half
constexpr u32 PC_DRAW_ALPHA = 560;           // u8; 255 opaque
constexpr u32 PC_YAW_TARGET = 800;           // u16 heading the character turns to, kept for the next action
constexpr u32 PC_HALF_802 = 802;             // u16
constexpr u32 PC_EQUIP_EFFECT_ARG = 1554;    // u8
constexpr u32 PC_MOTION_SELECT = 1248;       // u8; the forward and gauge advances play motion 53 when 0, else 59
constexpr u32 PC_USE_COUNTER = 1519;         // u8, 0..7
constexpr u32 PC_COUNTDOWN_1552 = 1552;      // s16
constexpr u32 PC_COUNTDOWN_1362 = 1362;      // u8
constexpr u32 PC_STICK_MAGNITUDE = 1182;     // u16 analog-stick magnitude, 0 to 127
constexpr u32 PC_PAD_PRESSED = 1156;         // u32 buttons newly pressed this frame; PC_INPUT_ANY counts as input
constexpr u32 PC_COUNTDOWN_1584 = 1584;      // s16
constexpr u32 PC_ITEM_IN_USE = 1684;         // u16
constexpr u32 PC_TINT_ROW = 1690;            // u8
constexpr u32 PC_SEQUENCE_STATE = 2034;      // s16, 0..2: where the equipment models sit
constexpr u32 PC_EQUIP_RECORD = 2036;        // u32; its byte +5 the placement record
constexpr u32 PC_STATE_4384 = 4384;          // s32
constexpr u32 PC_LISTED_ITEM = 4410;         // u16, 0 none
constexpr u32 PC_STEP6_CHOICE = 4425;        // s8: 0 none, 1 motion 54, 2 back to (5, 0)
constexpr u32 PC_QUEST_CUE_PENDING = 0x80;   // in PC_QUEST_FLAGS

// Fields the player's activity, camera and equipment queries read or write.
constexpr u32 PC_PAD_HELD = 1152;            // u32 buttons held (PSP controller layout)
constexpr u32 PC_PAD_WORD_3 = 1160;          // u32 third button word of the pad block: buttons released this frame
constexpr u32 PC_EQUIP_KIND = 1257;          // u8; 6 for the kind-6 equipment table
constexpr u32 PC_EQUIP_ID = 1258;            // u16 record index in the table of PC_EQUIP_KIND
constexpr u32 PC_LSHOULDER_HOLD_FRAMES = 1564;  // s32 frames the left shoulder has been held
constexpr u32 PC_MAIN_BIT_8000 = 0x8000;     // in PC_MAIN_FLAGS
constexpr u32 PC_QUEST_NO_CAMERA = 0x8;      // in PC_QUEST_FLAGS: kind 10 gets no camera mode
constexpr u32 PC_FLAG_ACTIVE = 0x1;          // ModelObject flags the activity setter writes
constexpr u32 PC_FLAG_BIT_2 = 0x2;
constexpr u32 PC_FLAG_BIT_8 = 0x8;

// Fields of the player's action routines (one frame of one action, then the follow-up request).
constexpr u32 PC_LAYER0_END = 156;           // f32 end frame of layer 0
constexpr u32 PC_LAYER0_RUNNING = 0x1;      // in PC_LAYER0_FLAGS: layer 0's motion is playing
constexpr u32 PC_BYTE_630 = 630;             // u8
constexpr u32 PC_INPUT_ANY = 0xF0F300;       // in PC_PAD_PRESSED: any of them counts as input
constexpr u32 PC_HALF_1090 = 1090;           // u16
constexpr u32 PC_HALF_1094 = 1094;           // u16
constexpr u32 PC_HALF_1112 = 1112;           // u16
constexpr u32 PC_RIDDEN_ACTOR = 1376;        // u32 the actor the character rides, 0 none
constexpr u32 PC_HALF_1568 = 1568;           // u16
constexpr u32 PC_ITEM_COOLDOWN = 1601;       // u8 frames; non-zero blocks item use
constexpr u32 PC_ITEM_NOTICE = 1652;         // u8; bit 0x1 set when an item is used
constexpr u32 PC_MASH_GAUGE = 4412;          // s16 gauge of the mash-gauge action
constexpr u32 PC_BYTE_4414 = 4414;           // u8 counter, held at 99
constexpr u32 PC_STATE_GAUGE_BLOCK = 4420;   // u16, cleared with the gauge
constexpr u32 PC_STATE_GAUGE = 4422;         // s16; the state lasts while it is above 0
constexpr u32 PC_STATE_GAUGE_INTERVAL = 4424;  // s8 drain interval countdown

// Fields the action groups and their handlers read and write.
constexpr u32 PC_OBJECT_FLAGS = 4;        // u32; PC_OBJECT_HIDDEN_4 in it
constexpr u32 PC_OBJECT_HIDDEN_4 = 0x4;
constexpr u32 PC_AXIS_Z = 48;             // 3 x f32, the local z axis (third row of the orientation)
constexpr u32 PC_BLEND_ENABLED = 424;     // u8 x 4, one blend slot per layer
constexpr u32 PC_BLEND_WEIGHT = 432;      // u16 x 4, a percentage
constexpr u32 PC_BLEND_MOTION = 440;      // u16 x 4
constexpr u32 PC_FOLLOWUP_OPEN = 828;     // u8
constexpr u32 PC_FOLLOWUP_ASKED = 829;    // u8, non-zero: a follow-up is requested
constexpr u32 PC_FOLLOWUP_918 = 918;      // u8
constexpr u32 PC_FOLLOWUP_KIND = 919;     // u8: 1 start the follow-up, 2 or 3 rewind the motion
constexpr u32 PC_SOUND_PARAM_A = 1032;    // u32, passed on with every positioned sound
constexpr u32 PC_SOUND_PARAM_B = 1036;    // u32
constexpr u32 PC_REWOUND = 1130;          // u8
constexpr u32 PC_STICK_ANGLE = 1180;      // u16, a 16-bit binary angle
constexpr u32 PC_PENDING_POSE = 1381;     // u8, 0 none, else the pose menu's cell + 1
constexpr u32 PC_BLEND_SELECTOR = 1662;   // s8: the sign picks the motion, the size the weight
constexpr u32 PC_TIMER_4342 = 4342;       // u16
constexpr u32 PC_FACTOR_4372 = 4372;      // f32
constexpr u32 PC_FACING_MARK = 4426;      // u8
constexpr u32 PC_CAPTURED_MATRIX = 4464;  // 16 x f32
constexpr u32 PC_TRIGGER_HOLD = 4528;     // u32 frames the right trigger has been held
constexpr u32 PC_SOUND_VARIANT = 4590;    // s8

constexpr u32 PC_PAD_STICK_BITS = 0x00F00000;  // in the pad words; any of them: the stick is tilted
constexpr u32 PC_PAD_CROSS = 0x4000;
constexpr u32 PC_PAD_RTRIGGER = 0x200;
constexpr u32 PC_MAIN_INPUT_BLOCKED = 0x1;     // in PC_MAIN_FLAGS
constexpr u32 PC_MAIN_TRIGGER_HOLD = 0x1000;
constexpr u32 PC_QUEST_TAP_SWALLOW = 0x2000;   // in PC_QUEST_FLAGS
constexpr u32 PC_QUEST_BIT_1000 = 0x1000;
constexpr u32 PC_ACT_BIT_10 = 0x10;            // in PC_ACTION_FLAGS

// Fields of the movement level, the state tests and the aim reset.
constexpr u32 PC_BYTE_1380 = 1380;           // u8, cleared when the aim state ends
constexpr u32 PC_LATCH_VALUE = 1382;         // u8; 0: nothing to latch
constexpr u32 PC_LATCH_SEEN = 1674;          // u8; equal to PC_LATCH_VALUE: already latched
constexpr u32 PC_QUEST_LATCHED = 0x1;        // in PC_QUEST_FLAGS: the one-shot latch

// Fields of the profile block, the effect attribute and the state summaries.
constexpr u32 PC_HALF_952 = 952;             // s16; negative: the use flag is withdrawn
constexpr u32 PC_BYTE_974 = 974;             // u8; bits PC_BYTE_974_RESTRICT withdraw the use flag
constexpr u32 PC_BYTE_974_RESTRICT = 0xC0;
constexpr u32 PC_BYTE_1016 = 1016;           // u8 state byte
constexpr u32 PC_PROFILE_PAIR = 4336;        // u8 x 2: (100, 0) or (0, 100)
constexpr u32 PC_PROFILE_CLASS = 4568;       // u32, 0..5
constexpr u32 PC_RECORD_FLAGS = 4576;        // u32, copied from the character's data record
constexpr u32 PC_RECORD_FLAGS_2 = 4580;      // u32, the same record's second flag word
constexpr u32 PC_RECORD_BYTE = 4584;         // u8; 1 selects the first half of the level rows
constexpr u32 PC_PROFILE_LEVEL = 4589;       // s8, 0..2
constexpr u32 PC_PROFILE_BLOCK = 4592;       // bytes and one word up to +4618
constexpr u32 PC_PROFILE_CHANCE = 4617;      // s8 of the profile block
constexpr u32 PC_USE_ALLOWED = 5064;         // u8, 1 allowed
constexpr u32 PC_USE_COUNT_REACHED = 5578;   // u8, 1 once PC_STATE_LEVEL has reached 31
constexpr u32 PC_HALF_5630 = 5630;           // u16 state halfword
constexpr u32 PC_PLACED_ON = 1008;           // u8: the slot byte +484 of the actor last placed on
constexpr u32 PC_SAME_AREA_MASK = 4350;      // u8, bit n: player n was found in the character's area

// The character is the local player's: its index equals GameState +40.
inline bool pc_is_local(u32 pc) {
  return psp_load_u16(pc + PC_PLAYER_INDEX) == psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
}
// The character stands in the current area: its +666 equals GameState +0x6AF0E.
inline bool pc_in_current_area(u32 pc) {
  return psp_load_u16(pc + PC_AREA) == psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
}

// The move sets' fields.
constexpr u32 PC_ORIENTATION_ROWS = 16;  // 3 rows of 16 bytes, the first three floats of each used
constexpr u32 PC_HOLD_BYTE = 1368;       // u8; a held step waits while it is non-zero

// Fields of the set-0 action handlers.
constexpr u32 PC_BYTE_480 = 480;             // u8; non-zero: the short motion action asks for (0, 59)
constexpr u32 PC_PREVIOUS_SET = 1120;         // u8, the action set before the last change
constexpr u32 PC_PREVIOUS_NUMBER = 1121;      // u8, the action number before the last change
constexpr u32 PC_LEDGE_COUNT = 1653;          // s8; counts ledge hangs from action (0, 9), below 21 allows one
constexpr u32 PC_REFERENCE_YAW = 704;         // u32, a yaw the advances keep their facing near
constexpr u32 PC_QUEST_BIT_100 = 0x100;       // in PC_QUEST_FLAGS: the follow-up landing chains to (0, 32),
                                              // and the advances test their facing against PC_REFERENCE_YAW
constexpr u32 PC_QUEST_ATTACK_MARK = 0x800;   // in PC_QUEST_FLAGS: set by the marked follow-ups, cleared by the others
constexpr u32 PC_NET_WAIT = 1516;             // s16 frames the item-1260 use waits for the network
constexpr u32 PC_NET_WAIT_RECORD = 1518;      // u8, the player record that wait watches
constexpr u32 PC_STEER_REFERENCE = 1132;      // u16 angle the motion-414 steering works from
constexpr u32 PC_LEAN_ANGLE = 1664;           // u16 lean angle, kept from PC_STEP6_CHOICE by the lean update
constexpr u32 PC_UI_TICKET = 1610;            // u16, the character's ticket of the interface hold
constexpr u32 PC_RELEASE_TIMER = 1688;        // s16 frames of the timed-release action, at 30 per second
constexpr u32 PC_ITEM_HANDED = 1682;          // u16 item the staged hand-over gives the local player
constexpr u32 PC_HALF_1138 = 1138;            // u16, cleared when the staged hand-over starts
constexpr u32 PC_BYTE_1520 = 1520;            // s8 set by other code; the motion-804/806 wait watches it
constexpr u32 PC_HALF_1680 = 1680;            // u16, 1 once motion 805 starts
constexpr u32 PC_BYTE_1374 = 1374;            // u8, cleared when the idle settle starts
constexpr u32 PC_MAIN_SETTLE = 0x2;           // in PC_MAIN_FLAGS: variant 0 of the idle settle waits on it
constexpr u32 PC_MAIN_SETTLE_CREDIT = 0x200;  // in PC_MAIN_FLAGS: variant 1 waits on it
constexpr u32 PC_QUEST_CREDIT_PENDING = 0x40;  // in PC_QUEST_FLAGS: the tally is to be credited
constexpr u32 PC_RESPONSE = 1480;             // u8 answer the response waits wait for, written by other code
constexpr u32 PC_MAIN_RESPONSE_WAIT = 0x8;    // in PC_MAIN_FLAGS: set every frame of a response wait
constexpr u32 PC_AIM_HOLD_FRAMES = 1560;      // u32 frames in a row the lean has been held at full strength

// Fields of the right-trigger kind action and the kind handlers' test.
constexpr u32 PC_MOVE_STEP = 1632;           // f32 x 3, the per-frame step toward PC_MOVE_TARGET
constexpr u32 PC_BOUND_SLOT = 1670;          // u16; 0xFF none
constexpr u32 PC_BYTE_1672 = 1672;           // u8; non-zero: the kind handlers may run
constexpr u32 PC_CLASS_1673 = 1673;          // u8, compared with PC_ITEM_CHECK

// Fields of the contact facing and the ledge probes.
constexpr u32 PC_CONTACT_BITS = 632;         // u32; 0 no collision contact

// Fields of the move sets' charges and shots.
constexpr u32 PC_HELD_COMMAND = 4388;   // u32 the command whose button is still held (2: the charge)

// Fields of the kind-7 action set.
constexpr u32 PC_KIND7_GAUGE = 4416;         // s16 kind7_gauge, 0..100 (kind 7 only)

// Fields of the action set 0..20 (shot, ready stance, aim, hold) and its choosers.
constexpr u32 PC_PAD_DPAD_LOCK = 0x100;      // blocks the aim adjustment while no delay runs
constexpr u32 PC_SHOT_SLOT = 4351;           // u8, the selected pouch slot the last shot used

// Fields of the aim steering.

// Fields of the item uses, the action-80 step and the 9000-frame timer.
constexpr u32 PC_EFFECT_TIMER_L = 1576;      // u16 frames left of timed effect L
constexpr u32 PC_EFFECT_TIMER_M = 1578;      // u16 frames left of timed effect M
constexpr u32 PC_TIMER_T = 4340;             // s16 frames left; 0 or less: not running
constexpr u32 PC_STATUS_D_TIMER = 4346;      // s16
constexpr u32 PC_STATUS_F_TIMER = 4370;      // s16; above 0: no gauge bonus applies

// Fields of the carry check, the item offer's receiving side and the waiting action.
constexpr u32 PC_CARRY_VECTOR = 992;         // 3 x f32, the move the carrying actor made this frame
constexpr u32 PC_MESSAGE_WAIT = 1580;        // u8 frames before the next offer is looked at

// Fields of the gathering and area-point actions.
constexpr u32 PC_PAD_HELD_COPY = 1164;       // u32, the held buttons again; bit 0x100 (L) blocks them

// Fields of the effect codes and the input sequences.
constexpr u32 PC_SEQUENCE_VALUE_ROW = 1525;  // u8 sequence_value_row: row of the input value table
constexpr u32 PC_SEQUENCE_COUNT = 4354;      // u8 sequence_input_count, wrapping at 256
constexpr u32 PC_SEQUENCE_HISTORY = 4355;    // u8 x 8 sequence_history, newest first

// Fields of the kind-9 action set.
constexpr u32 PC_SHOT_COUNT = 1660;          // u8 shot_count: loaded shots
constexpr u32 PC_SHOT_CAPACITY = 1661;       // u8 shot_capacity: what the refill restores

// Fields of the free-state action selection.

}  // namespace game::game_task
