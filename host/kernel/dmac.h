// sceDmac: DMA copy between guest spans. The handler runs on the CPU token holder.
#pragma once

#include "host/core/types.h"

constexpr u32 KERR_DMAC_UNMAPPED = 0x80000023;

void dmac_register();
