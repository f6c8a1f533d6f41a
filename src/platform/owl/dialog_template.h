// Dialog templates and menus as data, named by text ("DIALOG_28") or by number, and the interface
// through which the model finds them (the program's resources implement it).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/owl/control_state.h"
#include "platform/owl/events.h"
#include "platform/owl/menu.h"
#include "platform/owl/types.h"

namespace owl {

// A template reference: a name ("DIALOG_28") or a number (84).
class TTemplateRef {
 public:
  TTemplateRef(const char* name) : ref_(std::string(name)) {}
  TTemplateRef(std::string_view name) : ref_(std::string(name)) {}
  TTemplateRef(std::string name) : ref_(std::move(name)) {}
  TTemplateRef(int number) : ref_(number) {}

  bool IsNumber() const { return std::holds_alternative<int>(ref_); }
  int Number() const { return IsNumber() ? std::get<int>(ref_) : 0; }
  const std::string& Name() const;
  // "DIALOG_28" or "#84", for messages.
  std::string Text() const;

  // The family member `offset` away: DIALOG_28 + 100 is DIALOG_128, 84 + 100 is 184. A name that
  // does not end in a number is returned unchanged.
  TTemplateRef Offset(int offset) const;

  friend bool operator==(const TTemplateRef&, const TTemplateRef&) = default;

 private:
  std::variant<std::string, int> ref_;
};

// One control of a template.
struct TControlTemplate {
  int id = -1;
  TControlKind kind = TControlKind::Static;
  std::string text;
  TRect rect;  // dialog units (left, top, right, bottom)
  unsigned style = 0;  // TControlStyle bits
};

// A dialog template: caption, size in dialog units, its font size and the controls.
struct TDialogTemplate {
  std::string name;  // "DIALOG_28"
  int number = 0;    // its resource number
  std::string caption;
  int width = 0;   // dialog units
  int height = 0;
  int pointSize = 12;
  std::string faceName;
  std::vector<TControlTemplate> controls;

  const TControlTemplate* Control(int id) const;
};

// Where the model finds templates, menus and help texts. Lookups never throw; an unknown name or
// number gives nullopt.
class TResourceSource {
 public:
  virtual ~TResourceSource() = default;
  virtual std::optional<TDialogTemplate> FindDialog(const TTemplateRef& ref) const = 0;
  virtual std::optional<TMenu> FindMenu(std::string_view name) const = 0;
  // The help text of a context number (CP932), nullopt when there is none.
  virtual std::optional<std::string> FindHelp(long context) const { (void)context; return std::nullopt; }
};

// The opener's choice of template variant from the dialog size class (10, 12 or 14):
// 10 → 100+N (300+N when `smallScreen` and the family has that variant), 12 → N, 14 → 200+N.
// Any other size class gives `otherwise` (nullopt: the opener opens nothing).
std::optional<TTemplateRef> ChooseVariant(const TTemplateRef& family, int sizeClass, bool smallScreen,
                                          const TResourceSource& resources,
                                          std::optional<TTemplateRef> otherwise = std::nullopt);

}  // namespace owl
