// NoticeBanner: the 36-byte notice record, a ring of 20 of them in the MenuContext.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/notice_banner.h"
