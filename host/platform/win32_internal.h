// What the Win32 backends share: UTF-8 <-> UTF-16 text and paths, and the system's error text.
// The rest of the runtime speaks UTF-8 with '/' separators; only these backends see wide strings.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <vector>

namespace platform {
struct file_filter;
}

namespace platform::win32 {

// Gives a window's device context the pixel format the OpenGL windows draw with (RGBA of 32 bits,
// double-buffered, 24 bits of depth and 8 of stencil). A window's pixel format is set once: one
// already set (a context made again later) is kept. False when the system offers none.
inline bool set_gl_pixel_format(HDC dc) {
  if (GetPixelFormat(dc) != 0) return true;
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 32;
  pfd.cDepthBits = 24;
  pfd.cStencilBits = 8;
  pfd.iLayerType = PFD_MAIN_PLANE;
  const int format = ChoosePixelFormat(dc, &pfd);
  return format != 0 && SetPixelFormat(dc, format, &pfd);
}

std::wstring widen(const std::string& text);
std::string narrow(const wchar_t* text, std::size_t length);
inline std::string narrow(const std::wstring& text) { return narrow(text.data(), text.size()); }
// A path for the wide file functions: an absolute path of MAX_PATH characters or more is given
// the "\\?\" prefix (with '\' separators and "." and ".." resolved, as that form requires), so
// long names work without the system's long-path setting.
std::wstring wide_path(const std::string& path);
// The system's text for an error number, without the trailing line break; common file errors
// get the wording the POSIX build reports ("No such file or directory"). An insert the text has
// ("%1 is not a valid Win32 application") takes `subject`, the name the error is about ("the
// file" without one): no raw "%1" reaches a reader.
std::string error_text(DWORD error, const std::string& subject = std::string());
// A message's inserts ("%1", "%2!s!") each replaced by `subject` ("the file" when empty).
std::string with_inserts(const std::string& message, const std::string& subject);
// WinHTTP's error codes (12001 and up) in words: its own DLL's message where the system has one,
// else ours for the common ones (http_error_words, null for others), else the system's text.
std::string http_error_text(DWORD error);
const char* http_error_words(DWORD error);

// The open-file dialog's filter list (lpstrFilter): name and "*.iso;*.cso" pairs, each string
// ended by a zero and the list by one more; a filter naming no extension is left out.
std::wstring file_dialog_filter_text(const std::vector<file_filter>& filters);

}  // namespace platform::win32

namespace platform::win32 {

// The desktop window's handle (window_win32.cpp), null while none is up.
HWND main_window();
// The window's message pump offers each message to the open dialogs first (their keyboard
// interface: Tab, Enter, Escape): true when one of them took it.
bool dialog_message(MSG* message);

}  // namespace platform::win32
