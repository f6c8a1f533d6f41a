// TDialog: a window built from a dialog template, run modally (Execute, a nested message loop until
// CloseWindow) or created modeless (Create).
#pragma once

#include <optional>

#include "platform/owl/dialog_template.h"
#include "platform/owl/window.h"

namespace owl {

class TDialog : public TWindow {
 public:
  TDialog(TWindow* parent, TTemplateRef templateRef);
  // A dialog built from a template made in code (the library's own boxes), not from the resources.
  TDialog(TWindow* parent, TDialogTemplate inlineTemplate);
  ~TDialog() override;

  const TTemplateRef& Template() const { return templateRef_; }
  // The template as loaded at creation; null before creation or when it could not be loaded.
  const TDialogTemplate* LoadedTemplate() const { return loaded_ ? &*loaded_ : nullptr; }

  // Modeless: loads the template, builds the controls and runs EvInitDialog (which runs SetupWindow).
  // An unknown template is reported by a message box of the library and gives false.
  bool Create() override;
  bool CreateModeless() { return Create(); }
  // Modal: creates the window, disables the parent and runs a nested loop until CloseWindow; returns
  // the end code, or -1 when the window could not be created.
  int Execute();
  int RunModal() { return Execute(); }
  bool IsModal() const { return modal_; }
  // Ends a modal loop (or destroys a modeless window) with `retValue` when CanClose agrees.
  void CloseWindow(int retValue = IDCANCEL) override;
  void CloseWithResult(int retValue) { CloseWindow(retValue); }
  void Destroy(int retValue = IDCANCEL) override;
  void DestroyWithResult(int retValue) { Destroy(retValue); }
  // The end code of the last modal run or destruction.
  int Result() const { return result_; }

  // Called once the controls exist; the default calls SetupWindow. Own classes override it to set
  // the font first.
  virtual bool EvInitDialog(HWND focus);

  // A dialog that lays itself out for the space it gets (a maximized window): its client becomes
  // `width`×`height` dialog units. Does nothing before the window exists.
  void ResizeClient(int width, int height);

  // Gives `font` to every control with an id in [first, last] (WM_SETFONT); ids the template lacks
  // are skipped.
  void SetControlsFont(const TFont& font, int first = 1, int last = 299);

  // IDOK and IDCANCEL close the dialog; WM_CLOSE asks CloseWindow(IDCANCEL).
  void CmOk();
  void CmCancel();
  void EvClose();

  DECLARE_RESPONSE_TABLE(TDialog);

 private:
  bool Build();

  TTemplateRef templateRef_;
  std::optional<TDialogTemplate> inline_;
  std::optional<TDialogTemplate> loaded_;
  bool modal_ = false;
  bool ended_ = false;
  int result_ = 0;
};

}  // namespace owl
