// The window's modal dialogs on Win32; see window_dialog.h. A dialog is a plain top-level window
// of its own class with standard child controls, not a dialog box of the system's dialog manager:
// the window thread's own pump (window_wait_event) runs it, so the frames go on while it shows,
// and IsDialogMessage gives it the keyboard interface of a dialog box.
#include "host/platform/window_dialog.h"

#include "host/platform/win32_internal.h"

#include <algorithm>
#include <set>

namespace platform {
namespace {

constexpr int OWNER_OFFSET = 60;  // from the window's top-left corner, right and down
// WM_APP is 0x8000, so the first code accepted is 0x8001. window_dialog_post and dialog_procedure
// both test this range and have to agree, or a posted code would end in DefWindowProcW unseen.
constexpr UINT FIRST_POSTED = WM_APP + 1;
constexpr UINT LAST_POSTED = 0xBFFF;

// One per dialog, on the heap, its address kept in the window's GWLP_USERDATA. window_dialog_open
// creates it and WM_NCDESTROY deletes it.
struct dialog_data {
  dialog_notify notify;
  int cancel_id;
  // 0 when the form has no default button.
  int default_id;
};

// Window thread: the open dialogs, oldest first, and the classes registered so far.
std::vector<HWND>& s_open = *new std::vector<HWND>;
// Allocated and never deleted, like s_open, so no destructor runs on either at process exit.
std::set<std::wstring>& s_classes = *new std::set<std::wstring>;

// Null while CreateWindowExW is still running and again after WM_NCDESTROY, so callers have to
// check.
dialog_data* data_of(HWND hwnd) { return reinterpret_cast<dialog_data*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

// Radio buttons share the "Button" class, so the style's type bits decide. Both push types count,
// because the keyboard handling can move the default look from one button to another.
bool is_push_button(HWND control) {
  wchar_t cls[16] = {};
  if (!control || !GetClassNameW(control, cls, 16) || lstrcmpiW(cls, L"Button") != 0) return false;
  const LONG_PTR type = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

bool is_list(HWND control) {
  wchar_t cls[16] = {};
  return control && GetClassNameW(control, cls, 16) && lstrcmpiW(cls, L"ListBox") == 0;
}

void notify(HWND hwnd, dialog_notice kind, int id, UINT code, WPARAM wp, LPARAM lp) {
  // The handler may close the dialog: its data is not touched after the call.
  const dialog_data* d = data_of(hwnd);
  if (!d || !d->notify) return;
  d->notify(hwnd, dialog_note{kind, id, code, static_cast<std::uintptr_t>(wp), static_cast<std::intptr_t>(lp)});
}

LRESULT CALLBACK dialog_procedure(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
  // Null for the messages sent during creation. A handler run by notify may free it, so no case
  // uses it after such a call.
  dialog_data* d = data_of(hwnd);
  switch (message) {
    case DM_GETDEFID:
      // What IsDialogMessage presses for Enter.
      if (d && d->default_id) return MAKELRESULT(d->default_id, DC_HASDEFID);
      // Without a default id IsDialogMessage sends IDOK for Enter, which the WM_COMMAND case then
      // ignores.
      return 0;
    case WM_COMMAND: {
      if (!d) return 0;
      const int id = LOWORD(wp);
      const int code = HIWORD(wp);
      const HWND control = reinterpret_cast<HWND>(lp);
      // Escape arrives as IDCANCEL. IDCANCEL (2) and IDOK (1) are tested before the control is
      // looked at, so a control with one of these ids is reported as the form's cancel or default
      // button.
      if (id == IDCANCEL) {
        notify(hwnd, dialog_notice::command, d->cancel_id, 0, wp, lp);
      } else if (id == IDOK) {
        if (d->default_id) notify(hwnd, dialog_notice::command, d->default_id, 0, wp, lp);
      } else if (is_list(control)) {
        if (code == LBN_SELCHANGE) notify(hwnd, dialog_notice::selection, id, 0, wp, lp);
        if (code == LBN_DBLCLK) notify(hwnd, dialog_notice::double_click, id, 0, wp, lp);
      } else if (code == BN_CLICKED && is_push_button(control)) {
        // Clicks on radio buttons do not get here; their state is read with window_dialog_checked.
        notify(hwnd, dialog_notice::command, id, 0, wp, lp);
      }
      return 0;
    }
    // Only reports the cancel button and leaves closing to the handler. DefWindowProcW would
    // destroy the window at once, bypassing window_dialog_close, so the owner would stay disabled
    // and s_open would keep a dead handle.
    case WM_CLOSE:
      if (d) notify(hwnd, dialog_notice::command, d->cancel_id, 0, wp, lp);
      return 0;
    // The last message a window gets, so the data is freed here for a normal close and for an open
    // that failed halfway.
    case WM_NCDESTROY:
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      delete d;
      break;
    default:
      if (message >= FIRST_POSTED && message <= LAST_POSTED) {
        notify(hwnd, dialog_notice::message, 0, message, wp, lp);
        return 0;
      }
      break;
  }
  return DefWindowProcW(hwnd, message, wp, lp);
}

bool register_class(const std::wstring& name) {
  if (s_classes.count(name)) return true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // Without this style the dialog's own area gets no double-click messages.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = dialog_procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  // A class brush given as a system colour is the colour's index plus one.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszClassName = name.c_str();
  // A class that already exists under this name counts as registered.
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  s_classes.insert(name);
  return true;
}

bool make_control(HWND parent, const dialog_control& c, bool* first_radio) {
  const wchar_t* cls = L"STATIC";
  DWORD style = WS_CHILD | WS_VISIBLE;
  DWORD ex = 0;
  switch (c.kind) {
    case dialog_control_kind::label:
      style |= SS_LEFT;
      break;
    case dialog_control_kind::edit:
      cls = L"EDIT";
      style |= WS_TABSTOP | ES_AUTOHSCROLL;
      if (c.filter == dialog_edit_filter::digits) style |= ES_NUMBER;
      if (c.filter == dialog_edit_filter::upper) style |= ES_UPPERCASE;
      ex = WS_EX_CLIENTEDGE;
      break;
    case dialog_control_kind::button:
      cls = L"BUTTON";
      style |= WS_TABSTOP | (c.is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
      break;
    case dialog_control_kind::radio:
      cls = L"BUTTON";
      // WS_GROUP starts a set in which checking one button clears the others. Any other kind of
      // control sets the flag again: for radio, radio, label, radio, the first and the last radio
      // start a group.
      style |= WS_TABSTOP | BS_AUTORADIOBUTTON | (*first_radio ? WS_GROUP : 0);
      *first_radio = false;
      break;
    case dialog_control_kind::list:
      cls = L"LISTBOX";
      style |= WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
      ex = WS_EX_CLIENTEDGE;
      break;
  }
  if (c.kind != dialog_control_kind::radio) *first_radio = true;
  // For a child window the menu argument carries the control's id, by which item() finds it later.
  const HWND h = CreateWindowExW(ex, cls, win32::widen(c.text).c_str(), style, c.x, c.y, c.w, c.h, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), GetModuleHandleW(nullptr), nullptr);
  if (!h) return false;
  // Lists get a fixed-width font, so padded columns line up. Stock fonts belong to the system and
  // are not deleted.
  const HGDIOBJ font = GetStockObject(c.kind == dialog_control_kind::list ? ANSI_FIXED_FONT : DEFAULT_GUI_FONT);
  SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // This limits what the user enters, not what window_dialog_set_text puts in.
  if (c.kind == dialog_control_kind::edit && c.limit > 0) SendMessageW(h, EM_LIMITTEXT, static_cast<WPARAM>(c.limit), 0);
  // BM_SETCHECK does not clear the other buttons of the group, so a form should mark only one in
  // each as checked.
  if (c.kind == dialog_control_kind::radio && c.checked) SendMessageW(h, BM_SETCHECK, BST_CHECKED, 0);
  return true;
}

HWND item(dialog_handle dialog, int id) { return dialog ? GetDlgItem(static_cast<HWND>(dialog), id) : nullptr; }

bool is_open(HWND hwnd) { return std::find(s_open.begin(), s_open.end(), hwnd) != s_open.end(); }

}  // namespace

// Keys go to the control with the focus, so the message's window is traced up to its top-level
// window before the lookup. True means the message has been handled in full and must not be
// dispatched again.
bool win32::dialog_message(MSG* message) {
  if (s_open.empty() || !message->hwnd) return false;
  const HWND root = GetAncestor(message->hwnd, GA_ROOT);
  return root && is_open(root) && IsDialogMessageW(root, message) != 0;
}

bool window_dialogs_native() { return win32::main_window() != nullptr; }

// Builds the dialog hidden and touches the owner only once every control exists, so a failure on
// the way leaves the window enabled and s_open unchanged.
dialog_handle window_dialog_open(const dialog_form& form) {
  const HWND owner = win32::main_window();
  if (!owner) return nullptr;
  const std::wstring cls = win32::widen(form.class_name ? form.class_name : "skql_dialog");
  if (!register_class(cls)) return nullptr;
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  const DWORD ex = WS_EX_DLGMODALFRAME;
  RECT r{0, 0, form.client_width, form.client_height};
  // Grows the client size to the outer size. The left and top edges go negative, so the size is
  // taken as a difference: with 3 pixels of frame on each side, a client width of 300 runs from -3
  // to 303 and gives 306.
  AdjustWindowRectEx(&r, style, FALSE, ex);
  RECT o{};
  GetWindowRect(owner, &o);
  const HWND hwnd = CreateWindowExW(ex, cls.c_str(), win32::widen(form.title ? form.title : "").c_str(), style,
                                    o.left + OWNER_OFFSET, o.top + OWNER_OFFSET, r.right - r.left, r.bottom - r.top,
                                    owner, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!hwnd) return nullptr;
  int default_id = 0;
  for (const dialog_control& c : form.controls) {
    if (c.kind == dialog_control_kind::button && c.is_default) default_id = c.id;
  }
  // Attached before the controls are made, so a command they send already finds its data. From
  // here on the window owns it.
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new dialog_data{form.notify, form.cancel_id, default_id}));
  bool first_radio = true;
  for (const dialog_control& c : form.controls) {
    if (!make_control(hwnd, c, &first_radio)) {
      // Also destroys the controls made so far and, through WM_NCDESTROY, frees the data.
      DestroyWindow(hwnd);
      return nullptr;
    }
  }
  s_open.push_back(hwnd);
  EnableWindow(owner, FALSE);
  ShowWindow(hwnd, SW_SHOW);
  SetForegroundWindow(hwnd);
  // Done after the activation, which would otherwise put the focus on the dialog window itself.
  if (const HWND first = GetDlgItem(hwnd, form.focus_id)) SetFocus(first);
  return hwnd;
}

void window_dialog_close(dialog_handle dialog) {
  const HWND hwnd = static_cast<HWND>(dialog);
  const auto at = std::find(s_open.begin(), s_open.end(), hwnd);
  // A handle that is not open, or was closed before, is ignored.
  if (at == s_open.end()) return;
  // Removed first, so the test below sees only the dialogs that remain. With two open, closing the
  // newer keeps the window disabled and brings the older one to the front.
  s_open.erase(at);
  const HWND owner = win32::main_window();
  // Enabled before the dialog goes, so that the system hands the activation back to the window.
  if (s_open.empty() && owner) EnableWindow(owner, TRUE);
  DestroyWindow(hwnd);
  const HWND front = s_open.empty() ? owner : s_open.back();
  if (front) SetForegroundWindow(front);
}

std::u16string window_dialog_text(dialog_handle dialog, int id) {
  const HWND h = item(dialog, id);
  if (!h) return {};
  const int n = GetWindowTextLengthW(h);
  if (n <= 0) return {};
  // One more than the length for the terminator. The reported length can exceed the real one, so
  // the result is cut to what was actually copied.
  std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
  const int got = GetWindowTextW(h, text.data(), n + 1);
  return std::u16string(reinterpret_cast<const char16_t*>(text.data()), static_cast<std::size_t>(std::max(got, 0)));
}

void window_dialog_set_text(dialog_handle dialog, int id, const std::u16string& text, bool select_all) {
  const HWND h = item(dialog, id);
  if (!h) return;
  // wchar_t has 16 bits on Windows, so the units are copied unchanged.
  const std::wstring wide(reinterpret_cast<const wchar_t*>(text.data()), text.size());
  SetWindowTextW(h, wide.c_str());
  // 0 to -1 selects the whole text, so the next typed character replaces it.
  if (select_all) SendMessageW(h, EM_SETSEL, 0, -1);
}

void window_dialog_focus(dialog_handle dialog, int id) {
  if (const HWND h = item(dialog, id)) SetFocus(h);
}

void window_dialog_enable(dialog_handle dialog, int id, bool on) {
  if (const HWND h = item(dialog, id)) EnableWindow(h, on ? TRUE : FALSE);
}

bool window_dialog_checked(dialog_handle dialog, int id) {
  const HWND h = item(dialog, id);
  return h && SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void window_dialog_list_set(dialog_handle dialog, int id, const std::vector<std::string>& rows) {
  const HWND h = item(dialog, id);
  if (!h) return;
  // The rows replace the old ones, and the selection goes with them.
  SendMessageW(h, LB_RESETCONTENT, 0, 0);
  for (const std::string& row : rows) {
    // The fixed font is the ANSI one: the lines are ANSI text.
    SendMessageA(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
  }
}

int window_dialog_list_selected(dialog_handle dialog, int id) {
  const HWND h = item(dialog, id);
  if (!h) return -1;
  // The list is made without LBS_SORT, so this index is also the row's index in the vector given
  // to window_dialog_list_set.
  const LRESULT at = SendMessageW(h, LB_GETCURSEL, 0, 0);
  return at == LB_ERR ? -1 : static_cast<int>(at);
}

bool window_dialog_post(dialog_handle dialog, std::uint32_t code, std::uintptr_t wparam, std::intptr_t lparam) {
  const HWND hwnd = static_cast<HWND>(dialog);
  if (!hwnd || code < FIRST_POSTED || code > LAST_POSTED || !IsWindow(hwnd)) return false;
  // Returns without waiting: the notice comes later, when the window thread pumps the message, so
  // anything `lparam` points to has to live until then.
  return PostMessageW(hwnd, code, static_cast<WPARAM>(wparam), static_cast<LPARAM>(lparam)) != 0;
}

bool window_dialog_message_box(dialog_handle owner, const char* title, const char* text, bool warning) {
  HWND o = static_cast<HWND>(owner);
  // Owned by the front dialog when there is one: the box gives the enabled state back to its
  // owner, and the window stays disabled while a dialog shows.
  if (!o) o = s_open.empty() ? win32::main_window() : s_open.back();
  if (!o) return false;
  // Blocks in a message loop of the system's own until the box is answered, so window_wait_event
  // does not return to its caller meanwhile.
  return MessageBoxW(o, win32::widen(text ? text : "").c_str(), win32::widen(title ? title : "").c_str(),
                     MB_OK | (warning ? MB_ICONWARNING : MB_ICONINFORMATION)) != 0;
}

}  // namespace platform
