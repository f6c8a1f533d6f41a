// TMokDialog: the base of the program's own dialogs. It applies the dialog conventions that depend on
// the settings: the settings' font on the controls, the background colour, the opener's variant
// choice, and the help button.
#pragma once

#include <optional>

#include "platform/owl/dialog.h"

class TInitial;

class TMokDialog : public owl::TDialog {
 public:
  // `settings` is not owned and may be null (a dialog that takes neither font nor colour).
  // `firstFontId`: the settings' font goes to the controls from this id to 299 (1, or -1 for the
  // dialogs that also reach the unnamed statics).
  TMokDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial* settings, int firstFontId = 1);
  // The window goes first (end code 2), while this class's part still exists, then the members.
  // A derived class that owns objects its CleanupWindow uses destroys the window in its own
  // destructor the same way.
  ~TMokDialog() override;

  TInitial* Settings() const { return settings_; }
  // The font this dialog created; none before EvInitDialog and after the window is gone.
  const std::optional<owl::TFont>& DialogFont() const { return font_; }

  // Creates one font from the settings' LOGFONT and gives it to the controls, then the library's
  // EvInitDialog (which runs SetupWindow).
  bool EvInitDialog(owl::HWND focus) override;
  // The library's SetupWindow, then the settings' background colour.
  void SetupWindow() override;
  void CleanupWindow() override;

  // The help button (command 10; the class adds EV_COMMAND(10, TMokDialog::CmHelp) to its table):
  // opens the help at the dialog's context; the dialog stays open.
  void SetHelpContext(long context) { helpContext_ = context; }
  void CmHelp();

 private:
  TInitial* settings_;
  int firstFontId_;
  std::optional<owl::TFont> font_;
  long helpContext_ = 0;
};

// The opener's choice of variant of template family `family` from the settings' size class and
// small-screen flag. nullopt (open nothing) for another size class, unless `otherwise` is given
// (the openers that then take the family itself).
std::optional<owl::TTemplateRef> DialogVariant(const TInitial& settings, const owl::TTemplateRef& family,
                                               std::optional<owl::TTemplateRef> otherwise = std::nullopt);
