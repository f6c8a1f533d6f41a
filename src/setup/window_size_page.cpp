// The engine's window sizes page.
#include "setup/window_size_page.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "dll/communication_settings.h"
#include "platform/owl/controls.h"
#include "resources/option_page_templates.h"
#include "settings/settings_values.h"

using namespace res;

namespace {

// Shows each window rectangle as a width and a height and turns the typed sizes back into right
// and bottom edges. The rectangles belong to the communication object and are changed only on OK.
// Edges are added in 64 bits and then limited to the 16-bit range, so left 100 with width 40000
// gives 32767 instead of wrapping to a negative edge.
std::int16_t Edge(std::int16_t start, std::int32_t size) {
  const std::int64_t edge = std::int64_t{start} + size;
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(edge, std::numeric_limits<std::int16_t>::min(),
                                                            std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

DEFINE_RESPONSE_TABLE(TSetWindowDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TSetWindowDialog::CmOk),
    EV_COMMAND(kOptionPageHelp, TMokDialog::CmHelp));

TSetWindowDialog::TSetWindowDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com)
    : TMokDialog(parent, std::move(templateRef), com.ini, -1), com_(com) {
  SetHelpContext(3015);
}

void TSetWindowDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  for (std::size_t k = 0; k < com_.WindowRect.size(); ++k) {
    const TRect16& r = com_.WindowRect[k];
    // Each window has two consecutive edits, width then height: for k = 2 they are kWindowWidth1 +
    // 4 and kWindowWidth1 + 5. CmOk uses the same numbering, so the two must change together.
    const int id = kWindowWidth1 + 2 * static_cast<int>(k);
    owl::TEdit(this, id).SetText(std::to_string(r.right - r.left));
    owl::TEdit(this, id + 1).SetText(std::to_string(r.bottom - r.top));
  }
}

void TSetWindowDialog::CmOk() {
  for (std::size_t k = 0; k < com_.WindowRect.size(); ++k) {
    TRect16& r = com_.WindowRect[k];
    const int id = kWindowWidth1 + 2 * static_cast<int>(k);
    // Only the far edge moves: with left 10 and a typed width of 200, right becomes 210.
    r.right = Edge(r.left, settings::ParseLong(owl::TEdit(this, id).GetText()));
    r.bottom = Edge(r.top, settings::ParseLong(owl::TEdit(this, id + 1).GetText()));
  }
  CloseWindow(owl::IDOK);
}
