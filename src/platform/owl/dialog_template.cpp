// Template references, template lookup helpers and the opener's choice of variant.
#include "platform/owl/dialog_template.h"

#include <charconv>

namespace owl {

// Turns dialog references into other references of the same family and finds controls inside a
// template. ChooseVariant maps a size class to a distance and leaves the arithmetic to Offset,
// which treats numbers and names with trailing digits alike.
const std::string& TTemplateRef::Name() const {
  static const std::string kNone;
  return IsNumber() ? kNone : std::get<std::string>(ref_);
}

std::string TTemplateRef::Text() const {
  return IsNumber() ? "#" + std::to_string(Number()) : Name();
}

TTemplateRef TTemplateRef::Offset(int offset) const {
  if (IsNumber()) return TTemplateRef(Number() + offset);
  const std::string& name = Name();
  std::size_t digits = name.size();
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  // The limit of six digits keeps the parsed value well inside an int; a longer tail leaves the
  // reference as it is.
  if (digits == name.size() || name.size() - digits > 6) return *this;
  int n = 0;
  std::from_chars(name.data() + digits, name.data() + name.size(), n);
  return TTemplateRef(name.substr(0, digits) + std::to_string(n + offset));
}

const TControlTemplate* TDialogTemplate::Control(int id) const {
  for (const TControlTemplate& c : controls) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

std::optional<TTemplateRef> ChooseVariant(const TTemplateRef& family, int sizeClass, bool smallScreen,
                                          const TResourceSource& resources,
                                          std::optional<TTemplateRef> otherwise) {
  switch (sizeClass) {
    case 10:
      if (smallScreen) {
        // This is the one variant looked up before it is returned; when absent, the choice falls
        // through to the +100 form.
        TTemplateRef small = family.Offset(300);
        if (resources.FindDialog(small)) return small;
      }
      return family.Offset(100);
    case 12:
      return family;
    case 14:
      return family.Offset(200);
    default:
      return otherwise;
  }
}

}  // namespace owl
