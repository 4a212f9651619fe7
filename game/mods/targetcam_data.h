// The target camera mod's state below its image, the data areas of its image and the game data
// it reads.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace game::mod_targetcam {

// State in the reserved range (zero at start-up).
constexpr u32 TARGETCAM_COUNTDOWN = 0x09E1F300;      // u32: 30 from the camera hook, counted down per frame
constexpr u32 TARGETCAM_MARK = 0x09E1F304;           // byte: 0xAA target inside the margins, 0xFF not
constexpr u32 TARGETCAM_ICON_VERTICES = 0x09E1F5D0;  // two 12-byte sprite vertices
constexpr u32 TARGETCAM_SLOT_POINTER = 0x09E1F5E8;   // u32: the current target slot
constexpr u32 TARGETCAM_LATCH = 0x09E1F5EC;          // u16: 0xFAFA while a stepping combination is held
constexpr u32 TARGETCAM_CAMERA_STATE = 0x09E1F5F0;   // u32: 0xFFFFFFFF = on
constexpr u32 TARGETCAM_ON = 0xFFFFFFFF;
constexpr u32 TARGETCAM_LATCHED = 0xFAFA;
constexpr u32 TARGETCAM_MARK_ON = 0xAA, TARGETCAM_MARK_OFF = 0xFF;
constexpr u32 TARGETCAM_ICON_DIM = 0x9CE6, TARGETCAM_ICON_BRIGHT = 0xFFFF;  // ABGR 5551

// The image's data.
constexpr u32 TARGETCAM_ICON_LIST = 0x09E1FEF0;
constexpr u32 TARGETCAM_CROSSHAIR_LIST = 0x09E1FF54;
constexpr u32 TARGETCAM_ICON_TABLE = 0x09E1FFA4;  // {u32 kind, u16 u, u16 v}
constexpr u32 TARGETCAM_ICON_KINDS = 77;
constexpr u32 TARGETCAM_CROSSHAIR_TEXTURE = 0x09E20A9C;  // 32 x 32 indices, then 8 colours
constexpr u32 TARGETCAM_TEXTURE_WORDS = 264;
constexpr u32 TARGETCAM_CROSSHAIR_VERTICES = 0x09E20FA0;  // six 16-byte vertices
constexpr u32 TARGETCAM_VRAM_TEXTURE = 0x040E0000;

// Game data.
constexpr u32 TARGETCAM_PLAYER_AREA = 0x09A44EF8;  // s8
constexpr u32 TARGETCAM_REFERENCE_X = 0x090B3370;  // f32
constexpr u32 TARGETCAM_REFERENCE_Z = 0x090B3378;  // f32
constexpr u32 TARGET_OBJECT_X = 0x40, TARGET_OBJECT_Y = 0x44, TARGET_OBJECT_Z = 0x48;
constexpr u32 TARGET_OBJECT_KIND = 0x1E8;  // s8
constexpr u32 TARGET_OBJECT_AREA = 0x29A;  // s8

}  // namespace game::mod_targetcam
