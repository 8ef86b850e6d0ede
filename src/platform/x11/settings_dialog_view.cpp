// The settings dialog as FLTK widgets, built from the toolkit-free tables of
// settings/settings_dialog.h.

// Before X's headers, which make a macro of the name of RegType::None.
#include "settings/settings_store.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Slider.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <string>

#include "host/message_box.h"
#include "host/platform.h"
#include "platform/x11/x_display.h"
#include "settings/settings_dialog.h"

namespace {

constexpr Fl_Color TextColour = FL_WHITE;
constexpr Fl_Color ButtonTextColour = FL_BLACK;  // buttons keep the system's grey look
const Fl_Color LinkColour = fl_rgb_color(LinkColourRed, LinkColourGreen, LinkColourBlue);

bool FontFamilyInstalled(const char* family) {
  FcPattern* pattern =
      FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, reinterpret_cast<const FcChar8*>(family),
                     static_cast<char*>(nullptr));
  FcObjectSet* fields = FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr));
  FcFontSet* fonts = FcFontList(nullptr, pattern, fields);
  const bool installed = fonts && fonts->nfont > 0;
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(fields);
  FcPatternDestroy(pattern);
  return installed;
}

// The dialog's font where it is installed, else FLTK's sans-serif.
Fl_Font DialogFont() {
  if (!FontFamilyInstalled(DialogFontName)) return FL_HELVETICA;
  static const std::string plainName = std::string(" ") + DialogFontName;  // ' ': plain style
  Fl::set_font(FL_FREE_FONT, plainName.c_str());
  return FL_FREE_FONT;
}

void UseDialogText(Fl_Widget& widget, Fl_Font font, Fl_Color colour) {
  widget.labelfont(font);
  widget.labelsize(DialogFontHeight);
  widget.labelcolor(colour);
}

// A horizontal track bar: arrow keys move it by the line step, page keys by the page step,
// Home and End to its ends; every change of position calls its callback.
class TrackBar : public Fl_Slider {
 public:
  explicit TrackBar(const DialogControl& control)
      : Fl_Slider(FL_HOR_NICE_SLIDER, control.Left, control.Top, control.Width, control.Height,
                  nullptr) {
    const SettingRange range = TrackBarRange(control);
    bounds(range.Least, range.Most);
    step(1);
    slider_size(static_cast<double>(TrackBarThumbLength) / control.Width);
    box(FL_FLAT_BOX);
    color(FL_BLACK);
    selection_color(FL_GRAY);
  }

  std::int32_t Position() const { return static_cast<std::int32_t>(value()); }

  int handle(int event) override {
    if (event != FL_KEYBOARD) return Fl_Slider::handle(event);
    switch (Fl::event_key()) {
      case FL_Left:
      case FL_Up:
        MoveTo(value() - TrackBarLineStep);
        return 1;
      case FL_Right:
      case FL_Down:
        MoveTo(value() + TrackBarLineStep);
        return 1;
      case FL_Page_Up:
        MoveTo(value() - TrackBarPageStep);
        return 1;
      case FL_Page_Down:
        MoveTo(value() + TrackBarPageStep);
        return 1;
      case FL_Home:
        MoveTo(minimum());
        return 1;
      case FL_End:
        MoveTo(maximum());
        return 1;
      default:
        return Fl_Slider::handle(event);
    }
  }

 private:
  void MoveTo(double position) {
    if (value(std::clamp(position, minimum(), maximum()))) do_callback();
  }
};

// The credit line: underlined, in the link colour, with the hand cursor; a click opens the
// address.
class LinkLabel : public Fl_Box {
 public:
  explicit LinkLabel(const DialogControl& control)
      : Fl_Box(FL_NO_BOX, control.Left, control.Top, control.Width, control.Height, CreditText) {
    align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  }

  void draw() override {
    Fl_Box::draw();
    fl_font(labelfont(), labelsize());
    fl_color(labelcolor());
    const int baseline = y() + (h() + fl_height()) / 2 - fl_descent() + 1;
    fl_xyline(x(), baseline, x() + static_cast<int>(fl_width(label())));
  }

  int handle(int event) override {
    switch (event) {
      case FL_ENTER:
        window()->cursor(FL_CURSOR_HAND);
        return 1;
      case FL_LEAVE:
        window()->cursor(FL_CURSOR_DEFAULT);
        return 1;
      case FL_PUSH:
        OpenUrl(CreditAddress, nullptr);
        return 1;
      default:
        return Fl_Box::handle(event);
    }
  }
};

class TCfgFrm : public Fl_Double_Window {
 public:
  explicit TCfgFrm(Registry& registry)
      : Fl_Double_Window(DialogClientWidth, DialogClientHeight), Store(registry) {
    end();
    color(FL_BLACK);
    size_range(DialogClientWidth, DialogClientHeight, DialogClientWidth, DialogClientHeight);
    // Escape and the close box both come here.
    callback([](Fl_Widget* window, void*) { static_cast<TCfgFrm*>(window)->BtnAnulujClick(); });
    BuildControls();
    FormCreate();
  }

  // Enter acts on the focused button; anywhere else it saves, Save being the default button.
  int handle(int event) override {
    if (event == FL_KEYBOARD &&
        (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
      if (Fl::focus() == Control(CancelButton)) {
        BtnAnulujClick();
      } else {
        BtnZapiszClick();
      }
      return 1;
    }
    return Fl_Double_Window::handle(event);
  }

  void FocusFirstControl() { Control(DialogTabOrder.front())->take_focus(); }

 private:
  Fl_Widget* Control(const char* name) const { return Controls.at(name); }
  TrackBar* Bar(const char* name) const { return static_cast<TrackBar*>(Control(name)); }
  Fl_Check_Button* CheckBox(const char* name) const {
    return static_cast<Fl_Check_Button*>(Control(name));
  }

  Fl_Widget* MakeControl(const DialogControl& control, Fl_Font font) {
    const std::string text(DialogText(control.TextId));
    Fl_Widget* widget = nullptr;
    switch (control.Kind) {
      case ControlKind::Label:
      case ControlKind::ValueLabel:
        widget = new Fl_Box(FL_NO_BOX, control.Left, control.Top, control.Width, control.Height,
                            nullptr);
        widget->align((control.Kind == ControlKind::Label ? FL_ALIGN_LEFT : FL_ALIGN_RIGHT) |
                      FL_ALIGN_INSIDE);
        break;
      case ControlKind::TrackBar:
        widget = new TrackBar(control);
        break;
      case ControlKind::CheckBox:
        widget = new Fl_Check_Button(control.Left, control.Top, control.Width, control.Height);
        break;
      case ControlKind::Button:
        widget = new Fl_Button(control.Left, control.Top, control.Width, control.Height);
        break;
      case ControlKind::LinkLabel:
        widget = new LinkLabel(control);
        break;
    }
    if (!text.empty()) widget->copy_label(text.c_str());
    const bool button = control.Kind == ControlKind::Button;
    const bool link = control.Kind == ControlKind::LinkLabel;
    UseDialogText(*widget, font, button ? ButtonTextColour : link ? LinkColour : TextColour);
    return widget;
  }

  void BuildControls() {
    const Fl_Font font = DialogFont();
    Fl_Group::current(nullptr);
    for (const DialogControl& control : DialogControls) {
      Controls[control.Name] = MakeControl(control, font);
    }
    // Tab moves through the children in the order they were added: the tab order first, then
    // the controls that take no focus.
    for (const char* name : DialogTabOrder) add(Control(name));
    for (const DialogControl& control : DialogControls) {
      if (find(Control(control.Name)) == children()) add(Control(control.Name));
    }
    for (const SettingRow* setting : DialogTrackBars()) {
      Control(setting->Dialog->Control)
          ->callback(
              [](Fl_Widget* bar, void* data) {
                static_cast<TCfgFrm*>(bar->window())
                    ->TrackBarChange(*static_cast<const SettingRow*>(data));
              },
              const_cast<SettingRow*>(setting));
    }
    Control(DefaultButton)->callback(
        [](Fl_Widget* button, void*) { static_cast<TCfgFrm*>(button->window())->BtnZapiszClick(); });
    Control(CancelButton)->callback(
        [](Fl_Widget* button, void*) { static_cast<TCfgFrm*>(button->window())->BtnAnulujClick(); });
  }

  void FormCreate() {
    copy_label(std::string(DialogText(StrCaption)).c_str());
    const Settings values = DialogValuesFromSettings();
    for (const SettingRow& setting : SettingRows) {
      if (!setting.Dialog) continue;
      const std::int32_t number = StoredNumber(setting, values);
      if (setting.Kind == SettingKind::Number) {
        Bar(setting.Dialog->Control)->value(number);
      } else {
        CheckBox(setting.Dialog->Control)->value(number != 0 ? 1 : 0);
      }
    }
    // Setting a position that does not change it calls no handler: label every bar once.
    for (const SettingRow* setting : DialogTrackBars()) TrackBarChange(*setting);
  }

  void TrackBarChange(const SettingRow& setting) {
    Control(setting.Dialog->ValueLabel)
        ->copy_label(
            ValueLabelText(setting, Bar(setting.Dialog->Control)->Position()).c_str());
    redraw();
  }

  // What the controls hold; the settings the dialog does not hold stay as they are.
  Settings ControlValues() const {
    Settings values = CurrentSettings;
    for (const SettingRow* setting : DialogTrackBars()) {
      SetFromStoredNumber(*setting, values, Bar(setting->Dialog->Control)->Position());
    }
    for (const SettingRow* setting : DialogCheckBoxes()) {
      SetFromStoredNumber(*setting, values, CheckBox(setting->Dialog->Control)->value());
    }
    return values;
  }

  // A failed save is reported and the dialog stays open: closing comes only after a save.
  void BtnZapiszClick() {
    if (Store.WriteReplacesUnreadContents() && !ConfirmReplacingUnreadFile()) return;
    try {
      SaveSettings(Store, ControlValues());
    } catch (const RegistryError& error) {
      ShowMessageBox(error.what(), "Error");
      return;
    }
    hide();
  }

  // The file the settings came from could not be read, so the dialog shows the defaults: a
  // Save would put them in place of what the user may still want back.
  bool ConfirmReplacingUnreadFile() {
    const std::string question =
        Store.ReadProblem() + ".\nSave replaces it with the settings shown here.";
    fl_message_title("Benthorix");
    return fl_choice("%s", "Cancel", "Save", nullptr, question.c_str()) == 1;
  }

  void BtnAnulujClick() { hide(); }

  Registry& Store;
  std::map<std::string, Fl_Widget*> Controls;
};

}  // namespace

int RunSettingsDialog(Registry& registry) {
  if (!OpenXDisplay()) {
    ShowMessageBox(CannotOpenXDisplayText(), "Error");
    return 1;
  }
  TCfgFrm dialog(registry);
  dialog.show();
  dialog.FocusFirstControl();
  while (dialog.shown()) Fl::wait();
  return 0;
}
