// CompanionCharacter: the AI companion that accompanies the local player's character through a
// quest. Its base part has the layout of every character (GameActor); the part from +4560 on is
// the companion's behaviour. It is the record the partner's routines see as a PartnerCharacter
// (companion/partner_character.h): fields both name keep the partner's name there; these are
// the others the companion's routines name.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/companion/partner_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {

// What the character fields (object_fields/player_character.h) hold in a companion:
//   PLAYER_CHARACTER_ANIMATOR (+128): ModelAnimator; layer n at +128 + 64n
//   PLAYER_CHARACTER_LAYER0_FRAME (+144): f32 current frame of layer 0
//   PLAYER_CHARACTER_LAYER0_END (+156): f32 end frame of layer 0
//   PLAYER_CHARACTER_LAYER0_FLAGS (+188): u16; bit PLAYER_CHARACTER_LAYER0_RUNNING
//   PLAYER_CHARACTER_ACTION_BYTE_471 (+471): u8 remaining 60-frame periods of action 36
//   PLAYER_CHARACTER_PLAYER_INDEX (+486): u16; its sounds come from bank +486 + 2
//   PLAYER_CHARACTER_YAW (+500): u32; low 16 bits the heading
//   PLAYER_CHARACTER_POSITION_QUAD (+512): f32 x, y, z, w
//   PLAYER_CHARACTER_VELOCITY (+576): f32 x, y, z
//   PLAYER_CHARACTER_ACCELERATION (+592): f32 x, y, z
//   PLAYER_CHARACTER_COUNTDOWN (+630): u8 1 from the start of a hidden travel until the rise
//   PLAYER_CHARACTER_FALL_STATE (+640): u8: 0 ground, 2 airborne
//   PLAYER_CHARACTER_GROUND_CONTACT (+656): 4-byte ground-contact record
//   PLAYER_CHARACTER_ACTION_GROUP (+664): u8 first byte of the action pair
//   PLAYER_CHARACTER_ACTION_NUMBER (+665): u8 action id, 0 to 45
//   PLAYER_CHARACTER_AREA (+666): u16 area number
//   PLAYER_CHARACTER_GROUND_OUT (+672): u32 written by the ground-contact update
//   PLAYER_CHARACTER_TIMER_698 (+698): s16 down-counter; PLAYER_CHARACTER_TIMER_HOLD holds it
//   PLAYER_CHARACTER_FLOOR_HEIGHT (+716): f32, written by the ground-contact update
//   PLAYER_CHARACTER_YAW_TARGET (+800): u16 heading the turns aim at
//   PLAYER_CHARACTER_MOTION_ID (+804): u16 layer-0 motion code last set
//   PLAYER_CHARACTER_FOLLOWUP_ASKED (+829): u8 cleared before motions 1022 and 1114
//   PLAYER_CHARACTER_HALF_862 (+862): s16 down-counter; PLAYER_CHARACTER_TIMER_HOLD holds it
//   PLAYER_CHARACTER_FOLLOWUP_KIND (+919): u8 1: the linked-object check cuts over to motion 1115
//   PLAYER_CHARACTER_ACCUM1 (+1088): s16; 50 or more starts action 36
//   PLAYER_CHARACTER_ACCUM1_COUNTDOWN (+1090): s16 hold time of +1088
//   PLAYER_CHARACTER_FIRST_COUNTER (+1094): s16; positive starts action 35
//   PLAYER_CHARACTER_SECOND_COUNTER (+1112): s16; positive starts action 34
//   PLAYER_CHARACTER_LAYER0_STEP (+148): f32 frame step of animation layer 0
//   PLAYER_CHARACTER_LAYER1_STEP (+212): f32 of layer 1
//   PLAYER_CHARACTER_DRAW_ALPHA (+560): u8, 255 opaque
//   PLAYER_CHARACTER_MOTION_PARAM (+812): u16 start frame of the layer-0 motion
//   PLAYER_CHARACTER_HALF_BLEND (+820): s16 half the requested blend
//   PLAYER_CHARACTER_ACTION_TIMER (+1128): u16 1000 in the first step of a finishing sequence
//   PLAYER_CHARACTER_MAIN_FLAGS (+1556): u32; bit 0x400 draws the extra part

constexpr u32 COMPANION_VELOCITY_Y = 580;       // f32
constexpr u32 COMPANION_VELOCITY_Z = 584;       // f32
constexpr u32 COMPANION_ACCELERATION_Y = 596;   // f32; -5.0 on the ground
constexpr u32 COMPANION_ACCELERATION_Z = 600;   // f32
constexpr u32 COMPANION_LINKED = 744;           // u32 a linked ModelObject, or 0
constexpr u32 COMPANION_LINK_RECORD = 748;      // u32 a record whose byte +12 is its type
constexpr u32 COMPANION_GAUGE_1096 = 1096;      // s16
// Bits of PLAYER_CHARACTER_QUEST_FLAGS (+4380), set while the companion travels hidden.
constexpr u32 COMPANION_HIDDEN_SEEN = 0x200;    // monsters' attention is not sought
constexpr u32 COMPANION_HIDDEN_KEPT = 0x400;    // a change to action 22 keeps the hidden state
constexpr u32 COMPANION_TASK_VARIANT = 4584;    // u8 record kind; the variant selector of the task object of class 35
constexpr u32 COMPANION_HIT_POINT_PERCENT = 4586;  // s8 percentage of the hit-point gate
constexpr u32 COMPANION_MARKED_FIRST_PERCENT = 4587;  // s8 chance of searching marked actors first
constexpr u32 COMPANION_FOLLOW_DISTANCE = 4596;  // s32 base follow distance, world units
constexpr u32 COMPANION_CLOSE_IN_PERCENT = 4604; // s8 chance of the keep-range close-in
constexpr u32 COMPANION_BAND = 4621;            // u8 distance band of action 17, 0 to 3; kept across actions
constexpr u32 COMPANION_PURSUIT = 4622;         // u8 state of the pursuit of actions 25 and 26, 0 to 11
constexpr u32 COMPANION_ENGAGE_STATE = 4623;    // u8 state of actions 27 and 28, 0 to 10
constexpr u32 COMPANION_LEAP_STATE = 4624;      // u8 state of action 29, 0 to 4
constexpr u32 COMPANION_VISIT_POINT = 4640;     // u32 the point record action 1 visits, 0 none
constexpr u32 COMPANION_DRAW_TABLE = 4644;      // 20 x {u32 actor, u8 drawn, u8 accepted, 2 bytes}
constexpr u32 COMPANION_SIDE_LIST = 4804;       // 20 x {u32 actor, u8 skip (1), 3 bytes}
constexpr u32 COMPANION_GIVEN_UP = 4964;        // u32[20] monsters given up in this action, 0 free; the scans skip them
constexpr u32 COMPANION_VISITED = 5062;         // u16 300 when action 1 completes a visit
constexpr u32 COMPANION_RISEN = 5065;           // u8 0 during a hidden travel (no drawing, no motion-frame
                                                // spawns), 1 from the rise on
constexpr u32 COMPANION_HIDING_MARK = 5582;     // u8 1 hidden with hit points left, 2 with none
constexpr u32 COMPANION_GIFT_GIVEN = 5583;      // u8
constexpr u32 COMPANION_RESTARTED_1093 = 5620;  // u8 1 after each restart of motion 1093
constexpr u32 COMPANION_OWNER_AHEAD = 5621;     // u8 frames the owner stood ahead (keep-range)

constexpr u32 COMPANION_ACTION_FOLLOW = 17;     // the neutral action every action returns to
constexpr u32 COMPANION_GROUND_GRAVITY = 0xC0A00000;  // -5.0f

// The fields the companion's own control routines (motion start, action setter, update
// dispatch, construction and drawing) name.
constexpr u32 COMPANION_VT_MOTION_DATA = 32;    // slot 8: (companion, motion id) -> motion data
constexpr u32 COMPANION_VT_DRAW_EXTRA = 80;     // slot 20: (companion), at the end of a draw
constexpr u32 COMPANION_EXTRA_PART_OFFSET = 4589;  // s8
constexpr u32 COMPANION_ANCHOR_SET = 5590;      // u8; 1 while an anchor is held
constexpr u32 COMPANION_ANCHOR = 5600;          // f32 x 4, a copy of the position
constexpr u32 COMPANION_ANCHOR_DISTANCE = 5616; // f32 horizontal distance when action 17 began

constexpr u32 COMPANION_ACTION_COUNT = 46;

}  // namespace game::game_task
