// The settings dialog as native Windows controls, built from the toolkit-free tables of
// settings/settings_dialog.h, its texts from the program's string table.

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <string>

#include "host/message_box.h"
#include "host/platform.h"
#include "settings/settings_dialog.h"
#include "settings/settings_store.h"

namespace {

constexpr COLORREF TextColour = RGB(255, 255, 255);
constexpr COLORREF LinkColour = RGB(LinkColourRed, LinkColourGreen, LinkColourBlue);
constexpr COLORREF BackgroundColour = RGB(0, 0, 0);
constexpr int FirstControlId = 100;  // the others are numbered after their row in the table

// A dialog with no controls of its own: they are made in pixels once it exists, since a
// template counts in dialog units, which depend on the font.
struct alignas(4) EmptyDialogTemplate {
  DLGTEMPLATE Header;
  WORD Menu = 0;
  WORD WindowClass = 0;
  WORD Title = 0;
};

struct TCfgFrm {
  Registry* Store = nullptr;
  HWND Dialog = nullptr;
  std::array<HWND, DialogControls.size()> Controls{};
  HFONT Font = nullptr;
  HFONT LinkFont = nullptr;
  HBRUSH Background = nullptr;
};

std::string StringResource(int id) {
  char text[256] = {};
  LoadStringA(GetModuleHandleA(nullptr), static_cast<UINT>(id), text, sizeof text);
  return text;
}

int ControlId(const DialogControl& control) {
  const std::string_view name = control.Name;
  if (name == DefaultButton) return IDOK;       // Enter, where no other button has the focus
  if (name == CancelButton) return IDCANCEL;    // Esc and the close box
  return FirstControlId + static_cast<int>(&control - DialogControls.data());
}

HWND Control(const TCfgFrm& form, std::string_view name) {
  return form.Controls[static_cast<std::size_t>(FindDialogControl(name) - DialogControls.data())];
}

DWORD StyleOf(const DialogControl& control, bool tabStop) {
  DWORD style = WS_CHILD | WS_VISIBLE | (tabStop ? WS_TABSTOP : 0);
  switch (control.Kind) {
    case ControlKind::Label:
      return style | SS_LEFT;
    case ControlKind::ValueLabel:
      return style | SS_RIGHT;
    case ControlKind::LinkLabel:
      return style | SS_LEFT | SS_NOTIFY;
    case ControlKind::TrackBar:
      // Both-sided with no ticks: a plain rectangular thumb with no pointer.
      return style | TBS_HORZ | TBS_NOTICKS | TBS_BOTH | TBS_FIXEDLENGTH;
    case ControlKind::CheckBox:
      return style | BS_AUTOCHECKBOX;
    case ControlKind::Button:
      return style | (std::string_view(control.Name) == DefaultButton ? BS_DEFPUSHBUTTON
                                                                       : BS_PUSHBUTTON);
  }
  return style;
}

const char* ClassOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::TrackBar:
      return TRACKBAR_CLASSA;
    case ControlKind::CheckBox:
    case ControlKind::Button:
      return "BUTTON";
    default:
      return "STATIC";
  }
}

void MakeControl(TCfgFrm& form, const DialogControl& control, bool tabStop) {
  const std::string text = control.Kind == ControlKind::LinkLabel ? CreditText
                           : control.TextId != 0                   ? StringResource(control.TextId)
                                                                   : std::string();
  HWND window = CreateWindowExA(
      0, ClassOf(control.Kind), text.c_str(), StyleOf(control, tabStop), control.Left,
      control.Top, control.Width, control.Height, form.Dialog,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(control))),
      GetModuleHandleA(nullptr), nullptr);
  form.Controls[static_cast<std::size_t>(&control - DialogControls.data())] = window;
  SendMessageA(window, WM_SETFONT,
               reinterpret_cast<WPARAM>(control.Kind == ControlKind::LinkLabel ? form.LinkFont
                                                                               : form.Font),
               FALSE);
  if (control.Kind == ControlKind::TrackBar) {
    SendMessageA(window, TBM_SETRANGEMIN, FALSE, control.Min);
    SendMessageA(window, TBM_SETRANGEMAX, FALSE, control.Max);
    SendMessageA(window, TBM_SETLINESIZE, 0, TrackBarLineStep);
    SendMessageA(window, TBM_SETPAGESIZE, 0, TrackBarPageStep);
    SendMessageA(window, TBM_SETTHUMBLENGTH, TrackBarThumbLength, 0);
  }
}

bool InTabOrder(const DialogControl& control) {
  for (const char* name : DialogTabOrder)
    if (std::string_view(name) == control.Name) return true;
  return false;
}

void BuildControls(TCfgFrm& form) {
  // Tab follows the order in which controls are made: the tab order first, then the controls
  // that take no focus.
  for (const char* name : DialogTabOrder) MakeControl(form, *FindDialogControl(name), true);
  for (const DialogControl& control : DialogControls)
    if (!InTabOrder(control)) MakeControl(form, control, false);
}

std::int32_t Position(const TCfgFrm& form, const char* bar) {
  return static_cast<std::int32_t>(SendMessageA(Control(form, bar), TBM_GETPOS, 0, 0));
}

void TrackBarChange(const TCfgFrm& form, const TrackBarBinding& binding) {
  const std::int32_t position = Position(form, binding.Bar);
  // The bubble bar's "None" comes from the string table like every other text.
  const std::string text = binding.ShowsNoneAtZero && position == 0
                               ? StringResource(StrNone)
                               : ValueLabelText(binding, position);
  SetWindowTextA(Control(form, binding.ValueLabel), text.c_str());
}

SettingsDialogValues ControlValues(const TCfgFrm& form) {
  SettingsDialogValues values;
  for (const TrackBarBinding& binding : TrackBarBindings)
    values.*binding.Position = Position(form, binding.Bar);
  for (const CheckBoxBinding& binding : CheckBoxBindings)
    values.*binding.Checked =
        SendMessageA(Control(form, binding.Box), BM_GETCHECK, 0, 0) == BST_CHECKED;
  return values;
}

// The designed client size, wherever the system puts the dialog.
void SizeDialog(HWND dialog) {
  RECT frame = {0, 0, DialogClientWidth, DialogClientHeight};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE)));
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  SetWindowPos(dialog, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormCreate(TCfgFrm& form) {
  SetWindowTextA(form.Dialog, StringResource(StrCaption).c_str());
  const SettingsDialogValues values = DialogValuesFromSettings();
  for (const TrackBarBinding& binding : TrackBarBindings)
    SendMessageA(Control(form, binding.Bar), TBM_SETPOS, TRUE, values.*binding.Position);
  for (const CheckBoxBinding& binding : CheckBoxBindings)
    SendMessageA(Control(form, binding.Box), BM_SETCHECK,
                 values.*binding.Checked ? BST_CHECKED : BST_UNCHECKED, 0);
  // Setting a position that a bar already had changes nothing and tells nobody: every label is
  // filled once here.
  for (const TrackBarBinding& binding : TrackBarBindings) TrackBarChange(form, binding);
}

// A failed save is reported and the dialog stays open: closing comes only after a save.
void BtnZapiszClick(TCfgFrm& form) {
  try {
    SaveSettings(*form.Store, ControlValues(form));
  } catch (const RegistryError& error) {
    ShowMessageBox(error.what(), "Error");
    return;
  }
  EndDialog(form.Dialog, IDOK);
}

void Label3Click(const TCfgFrm& form) { OpenUrl(CreditAddress, form.Dialog); }

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* form = reinterpret_cast<TCfgFrm*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      form = reinterpret_cast<TCfgFrm*>(lParam);
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      form->Dialog = dialog;
      SizeDialog(dialog);
      BuildControls(*form);
      SendMessageA(dialog, DM_SETDEFID, IDOK, 0);
      FormCreate(*form);
      // The first of the tab order starts with the focus; as the focused button it is also
      // the one Enter presses.
      SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Control(*form, DialogTabOrder.front())), TRUE);
      return FALSE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      const bool link = reinterpret_cast<HWND>(lParam) == Control(*form, "Label3");
      SetTextColor(dc, link ? LinkColour : TextColour);
      SetBkColor(dc, BackgroundColour);
      return reinterpret_cast<INT_PTR>(form->Background);
    }
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wParam) == Control(*form, "Label3")) {
        SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      return FALSE;
    case WM_HSCROLL:
      for (const TrackBarBinding& binding : TrackBarBindings)
        if (reinterpret_cast<HWND>(lParam) == Control(*form, binding.Bar))
          TrackBarChange(*form, binding);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          BtnZapiszClick(*form);
          return TRUE;
        case IDCANCEL:  // the Cancel button, Esc and the close box
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          if (reinterpret_cast<HWND>(lParam) == Control(*form, "Label3") &&
              HIWORD(wParam) == STN_CLICKED)
            Label3Click(*form);
          return TRUE;
      }
    default:
      return FALSE;
  }
}

}  // namespace

int RunSettingsDialog(Registry& registry) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);

  TCfgFrm form;
  form.Store = &registry;
  form.Font = CreateFontA(-DialogFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                          DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                          DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, DialogFontName);
  form.LinkFont = CreateFontA(-DialogFontHeight, 0, 0, 0, FW_NORMAL, FALSE, TRUE, FALSE,
                              DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                              DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, DialogFontName);
  form.Background = CreateSolidBrush(BackgroundColour);

  // Single border, close box only: no minimise or maximise box, not resizable.
  EmptyDialogTemplate dialogTemplate{};
  dialogTemplate.Header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  dialogTemplate.Header.cx = 10;  // sized in pixels once it exists
  dialogTemplate.Header.cy = 10;
  const INT_PTR result =
      DialogBoxIndirectParamA(GetModuleHandleA(nullptr), &dialogTemplate.Header, nullptr,
                              DialogProc, reinterpret_cast<LPARAM>(&form));

  DeleteObject(form.Background);
  DeleteObject(form.LinkFont);
  DeleteObject(form.Font);
  return result == -1 ? 1 : 0;
}
