// The work area's members: the guest words their constructors publish their addresses in, and
// the FileSystem's virtual tables.
#pragma once

#include "game/eboot/records/main_loop_globals.h"
#include "game/eboot/records/process_table.h"
#include "game/eboot/records/work_area.h"
#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/osk_system.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/net_session.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/process_table.h"

// The Camera's controller destructor (its six controllers are CAMERA_VIEWS).
