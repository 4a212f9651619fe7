#pragma once
// BlockPool: the caller-owned descriptor of the first-fit block allocator, and the 12-byte node
// it keeps per block. The text system and the download task each place their own descriptors.
#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/block_pool.h"
#include "game_records/eboot/block_pool_node.h"
