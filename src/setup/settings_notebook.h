// TSetupDialog, the settings notebook: a small modeless window with one button per group of
// settings. It opens the option pages, the user page, the dialogs of other parts of the program
// (through the window factory), the font and the background colour choice, and passes every
// private request of its pages on to the main window.
#pragma once

#include <optional>

#include "dll/mok_dialog.h"
#include "mainwindow/window_factory.h"
#include "platform/owl/application.h"
#include "platform/owl/controls.h"
#include "settings/tables.h"

class TCominit;
class TInitial;

// The dialog font after the font choice: `chosen` is the font dialog's result (nullopt when the
// member cancelled it). The colour it held goes to font1_color either way; a chosen font's face is
// taken and its height becomes that of its size class (10, 12, 14 points: -13, -16, -19), so that
// [FONT] keeps its heights; the size class is derived from the height again.
void ApplyFontChoice(TInitial& settings, TColorRef dialogColor, const std::optional<owl::TFontRequest>& chosen);

class TSetupDialog : public TMokDialog {
 public:
  // Modeless, parent the main window. `com`, `mainList` and `factory` must outlive the notebook;
  // `factory` makes the windows of other parts (null: those buttons open nothing). Presets the
  // setup step result to "back".
  TSetupDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com, owl::TListBox* mainList,
               TWindowFactory* factory);

  void SetupWindow() override;

  void CmUserPage();
  void CmDirectories();
  void CmEngineSettings();
  void CmTerminal();
  void CmTimer();
  void CmBrowser();
  void CmForumOptions();
  void CmEngineOptions();
  void ChooseDialogFont();
  void ChooseBackground();
  void CmBasicFiles();
  void CmAutoRegistration();
  void CmWindowSizes();
  void CmDuringPatrol();
  void CmLogFetching();
  void CmLineConnection();
  void CmBuiltInFunctions();
  // Every WM_USER is sent on at once to the parent with the same code and argument; the answer is 0.
  owl::LRESULT RelayUserCommand(owl::WPARAM code, owl::LPARAM argument);

  DECLARE_RESPONSE_TABLE(TSetupDialog);

 private:
  // The variant of `family` for the size class; nullopt (nothing opens) for another class.
  std::optional<owl::TTemplateRef> Variant(const owl::TTemplateRef& family) const;
  // Runs a page of this library modally on the variant of `family`.
  template <typename TPage, typename TObject>
  void RunPage(const owl::TTemplateRef& family, TObject& object);
  // Runs a window of another part modally through the factory.
  void RunFactoryWindow(TWindowKind kind, const owl::TTemplateRef& family);

  TCominit& com_;
  TInitial& settings_;
  owl::TListBox* mainList_;
  TWindowFactory* factory_;
};
