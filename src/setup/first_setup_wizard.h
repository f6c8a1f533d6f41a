// TFirstSetupDialog, the first-run set-up: the method page, then the quick page or the custom pages
// (user, communication, directories) with their Back chains; then the folders and either the
// registration of forums from a captured log or the first patrol, which fetches the forum lists.
// It always selects the built-in engine.
#pragma once

#include <optional>
#include <string>

#include "mainwindow/window_factory.h"
#include "platform/owl/dialog.h"

class TMainWindow;

// A modal run without a face of its own: its window stays hidden while the pages, each a modal
// dialog with the main window as parent, come in turn. It ends when the set-up is done or left.
class TFirstSetupDialog : public owl::TDialog {
 public:
  // `main` and `factory` must outlive the run; `factory` makes the pages of other parts (the
  // communication settings, the registration from a log). `accessPoints` is phone.dat's path.
  TFirstSetupDialog(TMainWindow& main, TWindowFactory& factory, std::string accessPoints);

  // Runs the whole set-up, then closes.
  void SetupWindow() override;

 private:
  enum class TStep { Method, User, Line, Folders, Quick, Finish, Abort, Close };

  // Each step runs its page and answers the next step.
  TStep Method();
  TStep User();
  TStep Line();
  TStep Folders();
  TStep Quick();
  void Finish();
  // The method page was cancelled or gave no answer: the main window closes and deletes what the run
  // created, so that the next start runs the set-up again.
  void Leave();

  // The variant of `family` for the size class, nullopt for another class (the page is not shown).
  std::optional<owl::TTemplateRef> Variant(const owl::TTemplateRef& family) const;
  // Runs a page of another part through the factory.
  void RunFactoryPage(TWindowKind kind, const owl::TTemplateRef& family);
  int Notice(int text, int caption, unsigned flags) const;

  TMainWindow& main_;
  TWindowFactory& factory_;
  std::string accessPoints_;
};
