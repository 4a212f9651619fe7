// The companion's own action numbers and constants, and what the character fields of its
// PlayerCharacter part hold in it. Its record is CompanionCharacter
// (game_records/eboot/companion_character.h): the base part has the layout of every character
// (GameActor); the part from +4544 on is the companion's own.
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

constexpr u32 COMPANION_ACTION_FOLLOW = 17;     // the neutral action every action returns to
constexpr u32 COMPANION_GROUND_GRAVITY = 0xC0A00000;  // -5.0f

constexpr u32 COMPANION_ACTION_COUNT = 46;

}  // namespace game::game_task
