// The body search of the log list.
#include "dll/scan_mes_dialog.h"

#include <algorithm>
#include <cstring>

#include "dll/message_text.h"
#include "platform/dosfs/file.h"
#include "platform/owl/controls.h"
#include "platform/text/cp932.h"
#include "platform/win/message_box.h"
#include "resources/browser_library_templates.h"

namespace {

// True when byte `at` of the block starts a character: walked from the start of its line (lines
// start on character boundaries).
bool OnBoundary(const char* data, std::size_t at) {
  const void* lf = at > 0 ? ::memrchr(data, '\n', at) : nullptr;
  std::size_t i = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) + 1 : 0;
  while (i < at) i += cp932::IsLeadByte(data[i]) ? 2 : 1;
  return i == at;
}

}  // namespace

std::vector<int> FindInMessages(const std::string& bodyPath, const std::vector<long>& offsets, std::string_view word,
                                std::size_t block) {
  std::vector<int> found;
  if (word.empty() || offsets.size() < 2) return found;
  dosfs::TFile in = dosfs::TFile::Open(bodyPath, "rb");
  if (!in || !in.Seek(offsets[0])) return found;
  const int messages = static_cast<int>(offsets.size()) - 1;
  // One buffer for the whole search: a block read after the tail of the line the last one cut.
  std::vector<char> buffer(2 * block);
  char* data = buffer.data();
  std::size_t kept = 0;  // bytes carried over from the last block
  long base = offsets[0];  // file offset of data[0]
  int message = 0;         // the first message not yet found or passed
  for (bool end = false; !end && message < messages;) {
    if (kept + block > buffer.size()) {  // a line longer than a block
      buffer.resize(kept + block);
      data = buffer.data();
    }
    const std::size_t got = in.Read(data + kept, block);
    end = got < block;
    const std::size_t size = kept + got;
    // A block ends at a line end, so that matches never straddle two blocks.
    std::size_t usable = size;
    if (!end) {
      const void* lf = ::memrchr(data, '\n', size);
      usable = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) + 1 : 0;  // no line end yet: read on
    }
    std::size_t from = 0;
    while (message < messages && from + word.size() <= usable) {
      const long messageStart = offsets[static_cast<std::size_t>(message)];
      if (base + static_cast<long>(from) < messageStart) {
        from = static_cast<std::size_t>(messageStart - base);  // what is left of a message already found
        continue;
      }
      const long messageEnd = offsets[static_cast<std::size_t>(message) + 1];
      if (base + static_cast<long>(from) >= messageEnd) {
        ++message;
        continue;
      }
      const void* hit = ::memmem(data + from, usable - from, word.data(), word.size());
      if (!hit) break;
      const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
      const long position = base + static_cast<long>(at);
      if (position >= messageEnd) {
        // The hit lies in a later message: move on to the message that holds it.
        message = static_cast<int>(std::upper_bound(offsets.begin(), offsets.end(), position) - offsets.begin()) - 1;
        continue;
      }
      if (!OnBoundary(data, at)) {
        from = at + 1;
        continue;
      }
      found.push_back(message);
      from = static_cast<std::size_t>(messageEnd - base);  // one hit is enough for a message
      ++message;
    }
    kept = size - usable;
    std::memmove(data, data + usable, kept);
    base += static_cast<long>(usable);
  }
  return found;
}

DEFINE_RESPONSE_TABLE(TScanMesDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TScanMesDialog::CmOk));

TScanMesDialog::TScanMesDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial* settings,
                               owl::TListBox& list, const std::vector<long>& offsets, std::string bodyPath)
    : TMokDialog(parent, std::move(templateRef), settings), list_(list), offsets_(offsets), bodyPath_(std::move(bodyPath)) {}

void TScanMesDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  owl::TEdit(this, res::kScanWord).LimitText(255);
}

void TScanMesDialog::CmOk() {
  const std::string word = owl::TEdit(this, res::kScanWord).GetText();
  if (word.empty()) return;
  const std::vector<int> found = FindInMessages(bodyPath_, offsets_, word);
  Message texts;
  if (found.empty()) {
    owl::TStatic(this, res::kScanResult).SetText(texts.GetText(msg::kTextScanNotFound));
    win::MessageBox(texts.GetText(msg::kTextScanNotFound), texts.GetCaption(msg::kCaptionBrowser),
                    win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  const int rows = list_.GetCount();
  for (int row = 0; row < rows; ++row) {
    const int message = static_cast<int>(list_.GetItemData(row));
    list_.SetSel(row, std::binary_search(found.begin(), found.end(), message));
  }
  CloseWindow(owl::IDOK);
}
