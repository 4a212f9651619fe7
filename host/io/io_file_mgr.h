// The I/O manager (firmware module IoFileMgrForUser): PSP device paths mapped onto folders under
// one root folder, the disc devices optionally onto an ISO 9660 image, and the tables of open
// files (descriptors 3-66) and open directories (ids 1-16).
//
// Thread rule: handlers and the set-up calls run on the CPU token holder; the tables have no
// lock of their own.
#pragma once

#include <cstddef>

#include "host/core/types.h"

// Error codes left in v0.
constexpr u32 IO_ERR_NOT_FOUND = 0x80010002;   // no such file, or a host operation failed
constexpr u32 IO_ERR_SEEK = 0x80010005;        // seek failed inside an ioctl
constexpr u32 IO_ERR_READ_ONLY = 0x8001000D;   // write to a disc-image file
constexpr u32 IO_ERR_INVALID = 0x80010016;     // device path without a file, short ioctl buffers
constexpr u32 IO_ERR_TOO_MANY = 0x80010018;    // no free descriptor or directory slot
constexpr u32 IO_ERR_NO_MEMORY = 0x80020190;   // host memory exhausted
constexpr u32 IO_ERR_BAD_ID = 0x80020323;      // bad descriptor or directory id

constexpr int IO_FILE_SLOTS = 64;
constexpr int IO_FIRST_FD = 3;
constexpr int IO_DIR_SLOTS = 16;
constexpr u32 IO_STAT_BYTES = 88;

// Resets the root folder to ".", clears the image path, closes every open file and directory
// search and clears both tables. Runs once before io_register.
void io_init();
// Registers the 13 handlers under "IoFileMgrForUser".
void io_register();
// The root folder holding disc/, ms/, flash/ and host/ (at most 511 characters kept; null: ".").
void io_set_root(const char* root);
// Serves disc0:, umd0: and umd1: from an ISO 9660 image. Null or empty: no image, 0. Else 0 when
// the file holds a primary volume descriptor, or -1 (the message is printed and disc0: stays on
// the extracted tree).
int iso_open(const char* path);
// The image's directories kept from earlier lookups: how many, and about how many bytes they
// take together (the kept set is bounded by `io_set_image_directory_limit`, 256 MiB by default;
// past it the least recently used are dropped and read again on demand).
std::size_t io_image_directories_kept(std::size_t* bytes);
void io_set_image_directory_limit(std::size_t bytes);
// While no image is in use, lays the files of the extracted disc folder (<root>/disc) out on
// sectors as an ISO 9660 image of it would hold them: directories from sector 18 on, breadth
// first, then each directory's files, every one from a sector of its own, in the order of an
// image's records (names compared in upper case). Raw-sector paths ("sce_lbn<sector>_size<n>")
// then read the file holding the sector, and getstat and the start-sector ioctl report these
// numbers for disc files. Run by start-up after iso_open; prints one line. Answers the first
// sector past the layout (0: nothing laid out, with an image or without a disc folder).
u32 io_lay_out_disc_tree();

// Start-up's own read of a file by its device path, through the same image or folders as
// sceIoOpen and without a descriptor: the file's first bytes into `out` (at most `size`), their
// count in *got. False when the file cannot be opened or read.
bool io_read_head(const char* path, void* out, u64 size, u64* got);

// A diagnostic of load timing: each guest file read (sceIoRead) from the `first`th of the run
// (counted from 1) on, `count` of them (0: every one), is held `ms` milliseconds before it
// reads, with the CPU token kept, as a read does whose pages the host must fetch from a slow or
// busy disk while its other threads go on. io_init sets it from SKQL_IO_READ_DELAY,
// "MS[,FIRST[,COUNT]]"; a value that does not parse is refused with a warning and holds nothing.
struct io_read_delay {
  u32 ms = 0;
  u64 first = 1;
  u64 count = 0;
};
bool io_read_delay_parse(const char* text, io_read_delay* out);
// Sets the delay and starts counting reads afresh (ms 0: none).
void io_set_read_delay(const io_read_delay& delay);
// The guest file reads counted since io_init or io_set_read_delay, and those of them held.
u64 io_read_count();
u64 io_reads_held();

// How the memory-stick devctl notifies a guest callback: the kernel's callback_notify
// (uid, argument) -> 0, or -1 for an unknown uid. Start-up installs it; while none is installed
// every notification fails ("is not a callback"). io_init leaves it in place.
using io_callback_notify_fn = int (*)(u32 uid, u32 argument);
void io_set_callback_notify(io_callback_notify_fn notify);

// Firmware handlers (arguments in a0-a3, t0, t1; results in v0, and v1 for sceIoLseek).
void sceIoOpen();
void sceIoClose();
void sceIoRead();
void sceIoWrite();
void sceIoLseek();
void sceIoLseek32();
void sceIoRename();
void sceIoGetstat();
void sceIoIoctl();
void sceIoDevctl();
void sceIoDopen();
void sceIoDread();
void sceIoDclose();
