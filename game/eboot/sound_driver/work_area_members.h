// The work area's members: the guest words their constructors publish their addresses in, and
// the FileSystem's virtual tables.
#pragma once

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/process_table.h"
#include "game_records/eboot/work_area.h"
#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/osk_system.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/net_session.h"

// The Camera's controller destructor (its six controllers are CAMERA_VIEWS).
