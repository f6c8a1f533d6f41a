// Template lookup by any variant name or number of a family.
#include "resources/template_registry.h"

#include "platform/text/cp932.h"

namespace res {

void TTemplateRegistry::AddVariant(const std::string& layout, std::string name, int number, int pointSize) {
  TVariant v{layout, name, number, pointSize};
  byName_[cp932::ToUpperAscii(name)] = v;
  if (number > 0) byNumber_[number] = v;
}

void TTemplateRegistry::AddFamily(int family, int number, owl::TDialogTemplate layout, bool smallScreenVariant) {
  std::string base = "DIALOG_" + std::to_string(family);
  layout.name = base;
  layout.number = number;
  layout.pointSize = 12;
  layouts_.insert_or_assign(base, std::move(layout));
  AddVariant(base, base, number, 12);
  AddVariant(base, "DIALOG_" + std::to_string(100 + family), number + 100, 10);
  AddVariant(base, "DIALOG_" + std::to_string(200 + family), number + 200, 14);
  if (smallScreenVariant) AddVariant(base, "DIALOG_" + std::to_string(300 + family), number + 300, 9);
}

void TTemplateRegistry::AddSingle(owl::TDialogTemplate layout) {
  std::string name = layout.name;
  int number = layout.number;
  int point = layout.pointSize;
  layouts_.insert_or_assign(name, std::move(layout));
  AddVariant(name, name, number, point);
}

void TTemplateRegistry::AddMenu(std::string name, owl::TMenu menu) {
  menus_.insert_or_assign(cp932::ToUpperAscii(name), std::move(menu));
}

void TTemplateRegistry::AddHelp(long context, std::string text) { help_.insert_or_assign(context, std::move(text)); }

std::optional<owl::TDialogTemplate> TTemplateRegistry::FindDialog(const owl::TTemplateRef& ref) const {
  const TVariant* v = nullptr;
  if (ref.IsNumber()) {
    auto it = byNumber_.find(ref.Number());
    if (it != byNumber_.end()) v = &it->second;
  } else {
    auto it = byName_.find(cp932::ToUpperAscii(ref.Name()));
    if (it != byName_.end()) v = &it->second;
  }
  if (!v) return std::nullopt;
  owl::TDialogTemplate t = layouts_.at(v->layout);
  t.name = v->name;
  t.number = v->number;
  t.pointSize = v->pointSize;
  return t;
}

std::optional<owl::TMenu> TTemplateRegistry::FindMenu(std::string_view name) const {
  auto it = menus_.find(cp932::ToUpperAscii(name));
  if (it == menus_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> TTemplateRegistry::FindHelp(long context) const {
  auto it = help_.find(context);
  if (it == help_.end()) return std::nullopt;
  return it->second;
}

}  // namespace res
