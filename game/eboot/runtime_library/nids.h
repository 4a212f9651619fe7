// Firmware NIDs the library's tests fake.
#pragma once

#include "game/kit/prelude.h"

namespace rtl_test::nid {

constexpr u32 STDIN = 0x172d316e;
constexpr u32 STDOUT = 0xa6bab2e9;
constexpr u32 STDERR = 0xf78ba90a;
constexpr u32 IO_OPEN = 0x109f50bc;
constexpr u32 IO_READ = 0x6a638d83;
constexpr u32 IO_WRITE = 0x42ec03ac;
constexpr u32 IO_CLOSE = 0x810c4bc3;
constexpr u32 IO_LSEEK = 0x27eb27b8;
constexpr u32 ALLOC_PARTITION = 0x237dbd4f;
constexpr u32 BLOCK_HEAD = 0x9d9a5ba1;
constexpr u32 FREE_PARTITION = 0xb6d61d02;
constexpr u32 REGISTER_SUBINTR = 0xca04a2b9;
constexpr u32 ENABLE_SUBINTR = 0xfb8e22ec;
constexpr u32 RELEASE_SUBINTR = 0xd61e6961;
constexpr u32 SUSPEND = 0x092968f4;
constexpr u32 RESUME = 0x5f10d406;
constexpr u32 PRINTF = 0x13a5abef;
constexpr u32 EXIT_THREAD = 0xaa73c935;
constexpr u32 GET_MODULE_ID = 0xf0a26395;
constexpr u32 STOP_MODULE = 0xd1ff982a;
constexpr u32 UNLOAD_MODULE = 0x2e0911aa;
constexpr u32 EXIT_PROGRAM = 0x8f2df740;
constexpr u32 EXIT_GAME = 0x05572a5f;
constexpr u32 SLEEP_THREAD = 0x9ace131e;

}  // namespace rtl_test::nid
