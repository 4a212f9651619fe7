// FileSystem: the disc loader object (address in the guest word at 0x089CC434), and its 32-byte
// ring slot LoaderRequest. Offsets from the object's or the slot's address.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"

constexpr u32 FILE_SYSTEM_REQUEST_RING = 0x0004;  // 128 x LoaderRequest
constexpr u32 FILE_SYSTEM_READ_INDEX = 0x1004;
constexpr u32 FILE_SYSTEM_WRITE_INDEX = 0x1008;
constexpr u32 FILE_SYSTEM_LOADER_STATE = 0x100C;
constexpr u32 FILE_SYSTEM_DATA_FD = 0x1010;
constexpr u32 FILE_SYSTEM_DATA_FILE_LBN = 0x1018;  // absolute disc sector of the data file
constexpr u32 FILE_SYSTEM_LBN_PATH = 0x101C;      // 256-byte raw-sector path buffer
constexpr u32 FILE_SYSTEM_STREAM_ACTIVE = 0x111C;   // u8: 1 while the member stream is open
constexpr u32 FILE_SYSTEM_STREAM_FILE_ID = 0x111E;  // u16
constexpr u32 FILE_SYSTEM_SIZE_TABLE = 0x1140;    // 813 x {u32 id, u32 exact size}
constexpr u32 FILE_SYSTEM_SIZE_TABLE_ENTRIES = 813;
constexpr u32 FILE_SYSTEM_SECTOR_TABLE = 0x2AC0;  // 6,658 x u32 start sectors
constexpr u32 FILE_SYSTEM_STAGING_BUFFER = 0x9300;
constexpr u32 FILE_SYSTEM_REQUEST_SEMA = 0x2931C;
constexpr u32 FILE_SYSTEM_DATA_FILE_POS = 0x29340;  // the loader thread's cached data-file position
constexpr u32 FILE_SYSTEM_LOADER_THREAD_ID = 0x29344;
constexpr u32 FILE_SYSTEM_INSTALL_TABLE = 0x29348;  // 6,657 x {u16 installed file, u16 start sector}
constexpr u32 FILE_SYSTEM_DIGEST = 0x2FB4C;          // 20-byte SHA-1 of the last member digested
constexpr u32 FILE_SYSTEM_DIGEST_CONTEXT = 0x2FB60;  // 96-byte SHA-1 context
constexpr u32 FILE_SYSTEM_DESCRAMBLE_EVENT_FLAG = 0x2FBC0;  // worker event flags: 0x01 job posted, 0x10 done
constexpr u32 FILE_SYSTEM_DESCRAMBLE_THREAD = 0x2FBC4;
constexpr u32 FILE_SYSTEM_CURRENT_REQUEST = 0x2FBC8;  // the LoaderRequest in service
constexpr u32 FILE_SYSTEM_DATA_IS_SCRAMBLED = 0x2FBCC;  // u8: members are stored scrambled
constexpr u32 FILE_SYSTEM_STREAM_POS = 0x2FBD0;  // data-file offset of the stream's next byte
constexpr u32 FILE_SYSTEM_KEY_STATE1 = 0x2FBD4;
constexpr u32 FILE_SYSTEM_KEY_STATE2 = 0x2FBD8;

constexpr u32 LOADER_SECTOR_SIZE = 2048;
constexpr u32 LOADER_NO_FILE = 0xFFFF;

// LoaderRequest (32 bytes).
constexpr u32 LOADER_REQUEST_STATE = 0x00;      // u16: 1 queued, 0 free
constexpr u32 LOADER_REQUEST_FILE_ID = 0x02;    // u16
constexpr u32 LOADER_REQUEST_BUFFER = 0x04;
constexpr u32 LOADER_REQUEST_CHUNK_SIZE = 0x08;
constexpr u32 LOADER_REQUEST_CHUNK_OFFSET = 0x0C;
constexpr u32 LOADER_REQUEST_TOTAL_SIZE = 0x10;
constexpr u32 LOADER_REQUEST_COMPLETION = 0x14;
constexpr u32 LOADER_REQUEST_TAG = 0x18;         // u8
constexpr u32 LOADER_REQUEST_FIRST_CHUNK = 0x19;  // u8
constexpr u32 LOADER_REQUEST_LAST_CHUNK = 0x1A;   // u8
constexpr u32 LOADER_REQUEST_DESCRAMBLE = 0x1B;   // u8
constexpr u32 LOADER_REQUEST_DIGEST_CHECK = 0x1C;  // u8
constexpr u32 LOADER_REQUEST_SIZE = 32;

constexpr u32 FILE_SYSTEM_ERROR_MESSAGES_ON = 0x2FBDC;  // u8
// The same byte as the settings see it: set while the game is offline (the inverse of the
// online bit), which is when the loader reports its errors.
constexpr u32 FILE_SYSTEM_OFFLINE = FILE_SYSTEM_ERROR_MESSAGES_ON;
constexpr u32 FILE_SYSTEM_ERROR_STATE = 0x2FBE0;        // 0 none, 1..12
constexpr u32 FILE_SYSTEM_ERROR_SHOWN = 0x2FBE4;
constexpr u32 FILE_SYSTEM_COPY_EVENT_FLAG = 0x2FBE8;
constexpr u32 FILE_SYSTEM_COPY_THREAD = 0x2FBEC;
