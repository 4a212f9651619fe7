// Savedata: the savedata dialog's operation, carried out at once on the host's memory-stick
// folder in the console's layout (PSP/SAVEDATA/<game><save>/ with a PARAM.SFO describing it).
#pragma once

#include "host/core/types.h"

// Performs the operation the guest parameter block's mode asks for on the saves under ms_folder
// and returns the result code the dialog writes into the block.
u32 savedata_run(const char* ms_folder, u32 block);

// Whether saves are flushed to the disk before savedata_run returns (so a power loss keeps the
// new save or the old one, never an empty file). On by default; SKQL_SAVEDATA_SYNC=0 turns it
// off, and so does this call (benchmarks, tests).
void savedata_set_sync(bool on);
// How long a save or delete waits for another process's save or delete of the same memory stick
// before it fails with its code and a line saying so: 3,000 ms; tests shorten it.
void savedata_set_claim_wait(int ms);

// At start-up: finishes or rolls back a save or delete that a killed process left half done
// under ms_folder (each case said in one line) and clears what it left beside the saves. The
// next save, load or delete does the same; nothing happens while another process holds the
// saves.
void savedata_settle(const char* ms_folder);
