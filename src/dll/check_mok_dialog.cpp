// The patrol-list check: reads ttlmok. back into a list of visited areas; OK posts request 12.
#include "dll/check_mok_dialog.h"

#include <cstdint>

#include "dll/communication_settings.h"
#include "dll/request_codes.h"
#include "mok/whole_file.h"
#include "platform/dosfs/dosfs.h"
#include "platform/dosfs/file.h"
#include "platform/owl/application.h"
#include "platform/owl/controls.h"
#include "settings/initial.h"

// Worked example: "*TITLE\r\nFABC\r\n*MESTITLE\r\n01\r\n*END\r\n*BILL\r\n" gives "FABC", "*BILL".
std::vector<std::string> PatrolFileRows(std::string_view patrolFileBytes) {
  // These instructions take no argument line and must match the whole line; they are listed as
  // they stand, star included.
  static constexpr std::string_view kSingleAreas[] = {"*SDL", "*NEWS", "*BILL", "*CLIP1", "*CLIP2", "*CLIP3",
                                                      "*LOGIN", "*MYFORUM", "*BBSLIST", "*ALLFORUM"};
  const std::vector<std::string_view> lines = titleagent::SplitLines(patrolFileBytes);
  std::vector<std::string> rows;
  // Gives an empty string past the end, so a file cut off after an instruction yields an empty
  // name instead of a read outside the list.
  auto at = [&](std::size_t i) { return i < lines.size() ? std::string(lines[i]) : std::string(); };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line == "*TITLE") {
      // Advancing i consumes the argument line, so a forum code is not examined as an instruction
      // on the next turn.
      rows.push_back(at(++i));
    } else if (line == "*GO HP") {
      rows.push_back("HP " + at(++i));
    } else if (line == "*GO PATIO") {
      i += 2;
      rows.push_back("PATIO " + at(i));
    } else if (line == "*GO TOPIC") {
      std::string code = at(++i);
      // Topic codes may carry a leading star in the file; "*FABC" is listed as "FABC".
      if (!code.empty() && code.front() == '*') code.erase(0, 1);
      rows.push_back(code);
    } else {
      for (std::string_view word : kSingleAreas)
        if (line == word) rows.emplace_back(line);
    }
  }
  return rows;
}

DEFINE_RESPONSE_TABLE(TCheckMokDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TCheckMokDialog::CmOk));

TCheckMokDialog::TCheckMokDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com)
    : TMokDialog(parent, std::move(templateRef), com.ini), com_(com) {}

void TCheckMokDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  owl::TListBox list(this, kPatrolList);
  list.ClearList();
  std::string bytes;
  dosfs::TFile in = dosfs::TFile::Open(dosfs::Join(com_.ini->mokpath, "ttlmok."), "rb");
  // When the patrol file cannot be opened, bytes stays empty and the list is shown without rows.
  if (in.IsOpen()) {
    char buffer[4096];
    std::size_t n;
    while ((n = in.Read(buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
  }
  for (const std::string& row : PatrolFileRows(bytes)) list.AddString(row);
}

void TCheckMokDialog::CmOk() {
  // Posted, so the start runs once this dialog and its caller's closing steps are done.
  owl::TApplication* app = App();
  // The parent gets the request; the main window's handle stands in when the dialog has no parent.
  owl::HWND target = Parent() ? Parent()->Handle() : static_cast<owl::HWND>(com_.MainWindow);
  if (app && target) app->PostMessage(target, owl::WM_USER, request::UM_START_PATROL, 0);
  CloseWindow(owl::IDOK);
}
