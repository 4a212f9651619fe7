// RenderSystem: the one render controller (the word at RENDER_SYSTEM_PTR holds its address), with
// a bucket table of drawables per render pass and the state of the open GE list.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/render_system.h"
#include "game_records/eboot/scene_object.h"

constexpr u32 RENDER_PASS_COUNT = 20;
