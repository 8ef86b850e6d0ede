// The settings dialog as native Windows controls, built from the toolkit-free tables of
// settings/settings_dialog.h, its texts from the program's string table.

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <cstring>
#include <string>
#include <utility>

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
// template counts in dialog units, which depend on the font, and the layout is scaled by the
// screen's DPI instead.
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
  int Dpi = DesignDpi;  // of the screen the dialog is on
  HFONT Font = nullptr;
  HFONT LinkFont = nullptr;
  HBRUSH Background = nullptr;
};

// Functions of newer systems, looked up at run time so that the program still starts on older
// ones, which then lay the dialog out at the system's DPI.
template <typename Function>
Function User32Function(const char* name) {
  const FARPROC address = GetProcAddress(GetModuleHandleA("user32.dll"), name);
  return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
}

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : DesignDpi;
}

// The DPI of the screen the window is on.
int WindowDpi(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
  const UINT dpi = getDpiForWindow ? getDpiForWindow(window) : 0;
  return dpi > 0 ? static_cast<int>(dpi) : SystemDpi();
}

// The dialog lays itself out again when it moves to a screen of another DPI; the system's own
// rescaling of dialogs would scale it a second time.
void TakeOverDpiChanges(HWND dialog) {
  using SetBehaviourFunction =
      BOOL(WINAPI*)(HWND, DIALOG_DPI_CHANGE_BEHAVIORS, DIALOG_DPI_CHANGE_BEHAVIORS);
  static const auto setBehaviour = User32Function<SetBehaviourFunction>("SetDialogDpiChangeBehavior");
  if (setBehaviour) setBehaviour(dialog, DDC_DISABLE_ALL, DDC_DISABLE_ALL);
}

HFONT DialogFontAt(int dpi, bool underlined) {
  return CreateFontA(-ScaleToDpi(DialogFontHeight, dpi), 0, 0, 0, FW_NORMAL, FALSE, underlined,
                     FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, DialogFontName);
}

// The dialog's two fonts for its DPI. Returns the ones they replace, still selected into the
// controls until the new ones are handed out.
std::pair<HFONT, HFONT> MakeFonts(TCfgFrm& form) {
  const std::pair<HFONT, HFONT> previous{form.Font, form.LinkFont};
  form.Font = DialogFontAt(form.Dpi, false);
  form.LinkFont = DialogFontAt(form.Dpi, true);
  return previous;
}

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
    // A label is exactly as wide as its text: a word that wrapped would vanish below it.
    case ControlKind::Label:
      return style | SS_LEFTNOWORDWRAP | SS_NOPREFIX;
    case ControlKind::ValueLabel:
      return style | SS_RIGHT | SS_NOPREFIX;
    case ControlKind::LinkLabel:
      return style | SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY;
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

HWND ControlWindow(const TCfgFrm& form, const DialogControl& control) {
  return form.Controls[static_cast<std::size_t>(&control - DialogControls.data())];
}

HFONT FontOf(const TCfgFrm& form, const DialogControl& control) {
  return control.Kind == ControlKind::LinkLabel ? form.LinkFont : form.Font;
}

// Puts the control at its place for the dialog's DPI, a label sized to the text it now holds.
void PlaceControl(const TCfgFrm& form, const DialogControl& control) {
  HWND window = ControlWindow(form, control);
  DialogRect bounds = ControlBounds(control, form.Dpi);
  if (SizesToText(control.Kind)) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, FontOf(form, control));
    SIZE extent{};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &extent);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    bounds = LabelBoundsForText(control, form.Dpi, extent.cx, extent.cy);
  }
  SetWindowPos(window, nullptr, bounds.Left, bounds.Top, bounds.Width, bounds.Height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// Fonts and places for the dialog's DPI, for every control.
void LayOutControls(const TCfgFrm& form) {
  for (const DialogControl& control : DialogControls) {
    HWND window = ControlWindow(form, control);
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(form, control)), TRUE);
    if (control.Kind == ControlKind::TrackBar)
      SendMessageA(window, TBM_SETTHUMBLENGTH, ScaleToDpi(TrackBarThumbLength, form.Dpi), 0);
    PlaceControl(form, control);
  }
}

void MakeControl(TCfgFrm& form, const DialogControl& control, bool tabStop) {
  const std::string text = control.Kind == ControlKind::LinkLabel ? CreditText
                           : control.TextId != 0                   ? StringResource(control.TextId)
                                                                   : std::string();
  HWND window = CreateWindowExA(
      0, ClassOf(control.Kind), text.c_str(), StyleOf(control, tabStop), 0, 0, 0, 0,
      form.Dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(control))),
      GetModuleHandleA(nullptr), nullptr);
  form.Controls[static_cast<std::size_t>(&control - DialogControls.data())] = window;
  if (control.Kind == ControlKind::TrackBar) {
    const SettingRange range = TrackBarRange(control);
    SendMessageA(window, TBM_SETRANGEMIN, FALSE, range.Least);
    SendMessageA(window, TBM_SETRANGEMAX, FALSE, range.Most);
    SendMessageA(window, TBM_SETLINESIZE, 0, TrackBarLineStep);
    SendMessageA(window, TBM_SETPAGESIZE, 0, TrackBarPageStep);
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

void TrackBarChange(const TCfgFrm& form, const SettingRow& setting) {
  const std::int32_t position = Position(form, setting.Dialog->Control);
  // The bubble bar's "None" comes from the string table like every other text.
  const std::string text = setting.Dialog->ShowsNoneAtZero && position == 0
                               ? StringResource(StrNone)
                               : ValueLabelText(setting, position);
  SetWindowTextA(Control(form, setting.Dialog->ValueLabel), text.c_str());
  PlaceControl(form, *FindDialogControl(setting.Dialog->ValueLabel));
}

// What the controls hold; the settings the dialog does not hold stay as they are.
Settings ControlValues(const TCfgFrm& form) {
  Settings values = CurrentSettings;
  for (const SettingRow* setting : DialogTrackBars())
    SetFromStoredNumber(*setting, values, Position(form, setting->Dialog->Control));
  for (const SettingRow* setting : DialogCheckBoxes())
    SetFromStoredNumber(
        *setting, values,
        SendMessageA(Control(form, setting->Dialog->Control), BM_GETCHECK, 0, 0) == BST_CHECKED);
  return values;
}

// The designed client size at the dialog's DPI. The frame around it is the system's, at the
// same DPI where the system can say so.
SIZE DialogFrameSize(const TCfgFrm& form) {
  RECT frame = {0, 0, ScaleToDpi(DialogClientWidth, form.Dpi),
                ScaleToDpi(DialogClientHeight, form.Dpi)};
  const auto style = static_cast<DWORD>(GetWindowLongA(form.Dialog, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongA(form.Dialog, GWL_EXSTYLE));
  using AdjustForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto adjustForDpi = User32Function<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
  if (!adjustForDpi || !adjustForDpi(&frame, style, FALSE, exStyle, static_cast<UINT>(form.Dpi)))
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

// Centred on the screen, wherever the system would have put it.
void SizeDialog(const TCfgFrm& form) {
  const SIZE size = DialogFrameSize(form);
  const int left = (GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2;
  SetWindowPos(form.Dialog, nullptr, left, top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Moved to a screen of another DPI: new fonts, every control in its new place, and the size
// for that DPI where the system suggests the dialog should go.
void DpiChanged(TCfgFrm& form, int dpi, const RECT& suggested) {
  form.Dpi = dpi;
  const auto [previousFont, previousLinkFont] = MakeFonts(form);
  LayOutControls(form);
  DeleteObject(previousFont);
  DeleteObject(previousLinkFont);
  const SIZE size = DialogFrameSize(form);
  SetWindowPos(form.Dialog, nullptr, suggested.left, suggested.top, size.cx, size.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(form.Dialog, nullptr, TRUE);
}

void FormCreate(TCfgFrm& form) {
  SetWindowTextA(form.Dialog, StringResource(StrCaption).c_str());
  const Settings values = DialogValuesFromSettings();
  for (const SettingRow* setting : DialogTrackBars())
    SendMessageA(Control(form, setting->Dialog->Control), TBM_SETPOS, TRUE,
                 StoredNumber(*setting, values));
  for (const SettingRow* setting : DialogCheckBoxes())
    SendMessageA(Control(form, setting->Dialog->Control), BM_SETCHECK,
                 StoredNumber(*setting, values) != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
  // Setting a position that a bar already had changes nothing and tells nobody: every label is
  // filled once here.
  for (const SettingRow* setting : DialogTrackBars()) TrackBarChange(form, *setting);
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
      form->Dpi = WindowDpi(dialog);
      TakeOverDpiChanges(dialog);
      MakeFonts(*form);
      SizeDialog(*form);
      BuildControls(*form);
      LayOutControls(*form);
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
    case WM_DPICHANGED:
      DpiChanged(*form, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return TRUE;
    case WM_HSCROLL:
      for (const SettingRow* setting : DialogTrackBars())
        if (reinterpret_cast<HWND>(lParam) == Control(*form, setting->Dialog->Control))
          TrackBarChange(*form, *setting);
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
