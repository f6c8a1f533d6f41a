// Template lookup by any variant name or number of a family.
#include "resources/template_registry.h"

#include "platform/text/cp932.h"

namespace res {

// Stores each layout once and maps the variant names and numbers to it. Adding a family saves the
// layout first and then its variants; a lookup finds the variant, copies the shared layout and
// stamps the variant's name, number and point size on the copy. Menus and help texts are kept in
// plain maps beside this.
bool HasSmallScreenVariant(int family) {
  constexpr int kFamilies[] = {2, 11, 25, 28, 39, 56, 63};
  for (int f : kFamilies) {
    if (f == family) return true;
  }
  return false;
}

void TTemplateRegistry::AddVariant(const std::string& layout, std::string name, int number, int pointSize) {
  // A name or number already taken by another template stays with it: replacing it would silently
  // open the wrong dialog.
  TVariant v{layout, name, number, pointSize};
  // try_emplace leaves an existing entry untouched. Adding the same layout again refreshes its
  // entry; another layout is refused and noted. A family 117 added after 17 would lose DIALOG_117
  // to the 10-point variant of 17.
  auto [byName, fresh] = byName_.try_emplace(cp932::ToUpperAscii(name), v);
  if (!fresh && byName->second.layout == layout) byName->second = v;
  if (!fresh && byName->second.layout != layout) conflicts_.push_back(name + " (" + byName->second.layout + ")");
  // Layouts known by name only stop here; otherwise they would all compete for number 0.
  if (number <= 0) return;
  auto [byNumber, freshNumber] = byNumber_.try_emplace(number, v);
  if (!freshNumber && byNumber->second.layout == layout) byNumber->second = v;
  if (!freshNumber && byNumber->second.layout != layout) {
    conflicts_.push_back("#" + std::to_string(number) + " " + name + " (" + byNumber->second.name + ")");
  }
}

// Overwrites the name, number and point size in the layout, so callers need not set them.
void TTemplateRegistry::AddFamily(int family, int number, owl::TDialogTemplate layout) {
  std::string base = "DIALOG_" + std::to_string(family);
  layout.name = base;
  layout.number = number;
  layout.pointSize = 12;
  layouts_.insert_or_assign(base, std::move(layout));
  // Zero must stay zero: adding the offset would make every family known by name only claim number
  // 100.
  const auto numbered = [number](int offset) { return number > 0 ? number + offset : 0; };
  AddVariant(base, base, numbered(0), 12);
  AddVariant(base, "DIALOG_" + std::to_string(100 + family), numbered(100), 10);
  AddVariant(base, "DIALOG_" + std::to_string(200 + family), numbered(200), 14);
  if (HasSmallScreenVariant(family)) {
    AddVariant(base, "DIALOG_" + std::to_string(300 + family), numbered(300), 9);
  }
}

void TTemplateRegistry::AddSingle(owl::TDialogTemplate layout) {
  // These are copied out before the layout is moved away; the caller must have set all three.
  std::string name = layout.name;
  int number = layout.number;
  int point = layout.pointSize;
  layouts_.insert_or_assign(name, std::move(layout));
  AddVariant(name, name, number, point);
}

// A later menu under the same name replaces the earlier one, and no conflict is recorded.
void TTemplateRegistry::AddMenu(std::string name, owl::TMenu menu) {
  menus_.insert_or_assign(cp932::ToUpperAscii(name), std::move(menu));
}

void TTemplateRegistry::AddHelp(long context, std::string text) { help_.insert_or_assign(context, std::move(text)); }

// Returns a copy, so changes by the caller do not reach the registry. DIALOG_117 yields the
// controls of DIALOG_17 with point size 10.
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
  // at() finds the key because layouts are stored before their variants and never removed.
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
