// TLibraryDialog: the base of the library's dialogs that the main menu and the timer open. They load
// their templates from the library's own resources and share the steps of a reservation: asking,
// appending one block to the MOK file through the one writer and telling the outcome.
#pragma once

#include <string>
#include <string_view>

#include "dll/message_text.h"
#include "dll/mok_dialog.h"
#include "mok/mok_writer.h"

// The library's templates are its own resources, numbered from 7000: the number an opener gives
// (57, or 157 and 257 for the other size classes) names the library's template 7057, 7157, 7257,
// so the program's template of the same number is never taken. A template name stays as it is.
owl::TTemplateRef LibraryTemplate(const owl::TTemplateRef& ref);

class TLibraryDialog : public TMokDialog {
 public:
  enum : int { kHelpButton = 10 };

  // `helpContext` is the dialog's help text (its library template number).
  TLibraryDialog(owl::TWindow* parent, const owl::TTemplateRef& templateRef, TInitial& settings, long helpContext);

 protected:
  TInitial& S() const { return *Settings(); }
  const Message& Texts() const { return texts_; }

  // A question (MB_YESNO | MB_ICONQUESTION); true for Yes.
  bool Ask(std::string_view text, msg::Caption caption) const;
  void Notice(std::string_view text, msg::Caption caption) const;  // MB_ICONEXCLAMATION
  void Error(std::string_view text, msg::Caption caption) const;   // MB_ICONSTOP
  // Appends `block` to the MOK file and shows the writer's message (text 12 when it is in). True
  // when the block was written.
  bool Reserve(std::string_view block) const;

  std::string Text(int id);
  void SetText(int id, std::string_view text);

 private:
  Message texts_;
};
