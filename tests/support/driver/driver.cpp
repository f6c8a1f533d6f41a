// The headless driver's script playing and reading helpers.
#include "support/driver/driver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/owl/color_dialog.h"
#include "platform/owl/file_dialog.h"
#include "platform/owl/font_dialog.h"
#include "platform/owl/help_viewer.h"
#include "platform/owl/message_box_dialog.h"
#include "platform/owl/palette.h"
#include "platform/text/cp932.h"

namespace driver {

// Captions and texts stay CP932 wherever they are compared or recorded; they pass through here
// only on their way into a failure message.
std::string Show(std::string_view bytes) { return cp932::ToUtf8(bytes); }

// clock_ is declared before app_, so it exists when its address is handed over and is destroyed
// after the application that uses it.
TDriver::TDriver(const owl::TResourceSource* resources, std::time_t start) : clock_(start), app_("MOKTUR", &clock_) {
  app_.SetResources(resources);
  app_.SetEventSource(this);
}

TDriver::~TDriver() {
  // Script entries are removed as they are used, so what remains here was never asked for.
  // ADD_FAILURE records without returning, so every leftover is reported.
  for (const auto& [text, answer] : boxScript_) ADD_FAILURE() << "expected message box never shown: " << Show(text);
  for (const auto& [ref, handler] : modalScript_) {
    ADD_FAILURE() << "expected modal dialog never opened: " << (ref ? ref->Text() : std::string("(any)"));
  }
}

void TDriver::ExpectBox(std::string textPart, int answer) { boxScript_.emplace_back(std::move(textPart), answer); }

// Only the front of the script is compared, so boxes must come in the order they were expected. A
// box that does not match leaves the entry in place for a later box, or for the destructor to
// report. An empty text part is found in any text and so matches every box.
void TDriver::AnswerBox(owl::TDialog& dialog) {
  // Idle() has already checked the type with a dynamic_cast, so the static_cast holds.
  auto& box = static_cast<owl::TMessageBoxDialog&>(dialog);
  // Text, caption and flags are taken before a button is pressed, while the box is still open; the
  // answer is filled in afterwards.
  TShownBox shown{box.Text(), box.Caption(), box.Flags(), 0};
  if (!boxScript_.empty() && box.Text().find(boxScript_.front().first) != std::string::npos) {
    int answer = boxScript_.front().second;
    boxScript_.pop_front();
    if (!owl::TUserInput::Click(box, answer)) {
      ADD_FAILURE() << "the message box has no button " << answer << ": [" << Show(box.Caption()) << "] " << Show(box.Text());
    }
  } else {
    ADD_FAILURE() << "unexpected message box: [" << Show(box.Caption()) << "] " << Show(box.Text());
    owl::TUserInput::Command(box, owl::IDCANCEL);  // Esc
  }
  // The box must be gone on return. If it stayed open, the next Idle() would find its handle among
  // the handled ones and report it a second time.
  if (box.IsWindow()) box.Destroy(owl::IDCANCEL);  // no such button, or Esc refused
  shown.answer = box.Answer();
  boxes_.push_back(shown);
}

void TDriver::ExpectModal(std::optional<owl::TTemplateRef> ref, TModalHandler handler) {
  modalScript_.emplace_back(std::move(ref), std::move(handler));
}

// Serves the open modal dialog, one per call. False means there was nothing to do, true that a
// dialog was dealt with. Message boxes and help viewers are taken out first and never use up an
// entry of the modal script.
bool TDriver::Idle(owl::TApplication& app) {
  owl::TDialog* modal = app.ModalDialog();
  if (!modal || !modal->IsWindow()) return false;
  owl::HWND h = modal->Handle();
  // Each dialog gets one turn. Finding its handle here again means that its handler returned
  // without closing it, so it is cancelled to let the program under test go on.
  if (std::find(handledModals_.begin(), handledModals_.end(), h) != handledModals_.end()) {
    ADD_FAILURE() << "modal dialog left open by its handler: " << modal->Template().Text();
    modal->Destroy(owl::IDCANCEL);
    return true;
  }
  handledModals_.push_back(h);
  if (dynamic_cast<owl::TMessageBoxDialog*>(modal)) {
    AnswerBox(*modal);
    return true;
  }
  if (auto* help = dynamic_cast<owl::THelpViewer*>(modal)) {
    helps_.push_back({help->Context(), help->Control(owl::THelpViewer::kTextId)->text});
    help->CloseWindow(owl::IDOK);
    return true;
  }
  // An entry without a template matches any dialog; the Answer... functions use this and check the
  // type in their handlers instead.
  bool matches = !modalScript_.empty() &&
                 (!modalScript_.front().first || *modalScript_.front().first == modal->Template());
  if (!matches) {
    ADD_FAILURE() << "unexpected modal dialog: " << modal->Template().Text() << " " << Show(modal->Caption());
    modal->Destroy(owl::IDCANCEL);
    return true;
  }
  // The entry is moved out and removed before the handler runs. The handler may itself open a
  // modal dialog, and that one must find the next entry at the front, not this one again.
  TModalHandler handler = std::move(modalScript_.front().second);
  modalScript_.pop_front();
  // Recorded before the handler is called, so an outer dialog comes before those opened from it,
  // and the caption is the one it had at that moment.
  modalRuns_.push_back({modal->Template().Text(), modal->Caption()});
  handler(*modal);
  return true;
}

namespace {

// The dialog as `T`, or null after failing the test and cancelling it.
template <typename T>
T* Expected(owl::TDialog& dialog, const char* what) {
  if (auto* d = dynamic_cast<T*>(&dialog)) return d;
  ADD_FAILURE() << "expected the " << what << " dialog, got " << dialog.Template().Text() << " " << Show(dialog.Caption());
  dialog.Destroy(owl::IDCANCEL);
  return nullptr;
}

}  // namespace

void TDriver::AnswerFileDialog(std::optional<std::string> path) {
  // The handler runs long after this function has returned, so `path` is captured by value.
  ExpectModal(std::nullopt, [this, path](owl::TDialog& d) {
    auto* file = Expected<owl::TFileDialog>(d, "file");
    if (!file) return;
    // The request is kept even if the dialog is then cancelled, so a test can check what was asked
    // for in both cases.
    fileRequests_.push_back(file->Request());
    if (!path) {
      Command(d, owl::IDCANCEL);
      return;
    }
    Type(d, owl::TFileDialog::kNameEdit, *path);
    Command(d, owl::IDOK);
    // A dialog still open after OK has refused the name. It is cancelled here with a message that
    // gives the path.
    if (d.IsWindow()) {
      ADD_FAILURE() << "the file dialog did not take " << Show(*path);
      d.Destroy(owl::IDCANCEL);
    }
  });
}

void TDriver::ChooseRow(owl::TDialog& d, int id, int row, const std::string& what) {
  // The dialog is destroyed here, so callers must check IsWindow() before they touch it again.
  if (row < 0) {
    ADD_FAILURE() << Show(d.Caption()) << " does not offer " << Show(what);
    d.Destroy(owl::IDCANCEL);
    return;
  }
  SelectRow(d, id, row);
}

void TDriver::AnswerFont(std::optional<owl::TFont> font) {
  ExpectModal(std::nullopt, [this, font](owl::TDialog& d) {
    if (!Expected<owl::TFontDialog>(d, "font")) return;
    if (!font) {
      Command(d, owl::IDCANCEL);
      return;
    }
    std::vector<std::string> faces = Rows(d, owl::TFontDialog::kFaceList);
    auto face = std::find(faces.begin(), faces.end(), font->face);
    ChooseRow(d, owl::TFontDialog::kFaceList, face == faces.end() ? -1 : static_cast<int>(face - faces.begin()),
                font->face);
    const std::vector<int>& sizes = owl::TFontDialog::Sizes();
    // The list is in points but a font carries a height, so each size is converted and compared as
    // a height; the position found is the row to select.
    auto size = std::find_if(sizes.begin(), sizes.end(), [&](int points) { return owl::HeightOfPoints(points) == font->height; });
    // A missing face has already cancelled the dialog, and then neither the size nor OK may be
    // pressed.
    if (d.IsWindow()) {
      ChooseRow(d, owl::TFontDialog::kSizeList, size == sizes.end() ? -1 : static_cast<int>(size - sizes.begin()),
                  "height " + std::to_string(font->height));
    }
    if (d.IsWindow()) Command(d, owl::IDOK);
  });
}

void TDriver::AnswerColor(std::optional<owl::TColor> color) {
  ExpectModal(std::nullopt, [this, color](owl::TDialog& d) {
    if (!Expected<owl::TColorDialog>(d, "colour")) return;
    if (!color) {
      Command(d, owl::IDCANCEL);
      return;
    }
    const auto& palette = owl::Palette();
    // The rows of the colour list follow the palette, so the index in the palette is the row.
    auto at = std::find(palette.begin(), palette.end(), *color);
    ChooseRow(d, owl::TColorDialog::kColorList, at == palette.end() ? -1 : static_cast<int>(at - palette.begin()),
                "colour " + std::to_string(*color));
    if (d.IsWindow()) Command(d, owl::IDOK);
  });
}

// The loop runs even after a refused action. Actions without a control pass 0 as the id, which is
// what the message then shows.
void TDriver::Require(bool ok, const char* action, int id) {
  if (!ok) ADD_FAILURE() << action << " refused on control " << id;
  app_.RunUntilIdle();
}

void TDriver::Click(owl::TWindow& w, int id) { Require(owl::TUserInput::Click(w, id), "click", id); }
void TDriver::Command(owl::TWindow& w, int command) { Require(owl::TUserInput::Command(w, command), "command", command); }
void TDriver::Menu(owl::TWindow& w, int command) { Require(owl::TUserInput::MenuCommand(w, command), "menu", command); }
void TDriver::SelectRow(owl::TWindow& w, int id, int row, bool extend, bool toggle) {
  Require(owl::TUserInput::SelectRow(w, id, row, extend, toggle), "select row", id);
}
void TDriver::DoubleClickRow(owl::TWindow& w, int id, int row) {
  Require(owl::TUserInput::DoubleClickRow(w, id, row), "double click", id);
}
void TDriver::ChooseItem(owl::TWindow& w, int id, int row) { Require(owl::TUserInput::ChooseItem(w, id, row), "choose", id); }
void TDriver::Type(owl::TWindow& w, int id, std::string_view text) { Require(owl::TUserInput::TypeText(w, id, text), "type", id); }
void TDriver::Scroll(owl::TWindow& w, int id, unsigned code, int position) {
  Require(owl::TUserInput::Scroll(w, id, code, position), "scroll", id);
}
void TDriver::ClickSurface(owl::TWindow& w, bool right) {
  Require(owl::TUserInput::ClickSurface(w, right), "surface click", 0);
}
void TDriver::Close(owl::TWindow& w) { Require(owl::TUserInput::Close(w), "close", 0); }

void TDriver::AdvanceClock(std::uint64_t ms) {
  // Work still pending may start or stop timers, so it is run before the first question about what
  // is due.
  app_.RunUntilIdle();
  for (;;) {
    std::optional<std::uint64_t> due = app_.NextTimerDue();
    // The due time counts from now. With a timer of 100 ms and a call for 250, the clock goes 100,
    // 100 and then 50, so the timer fires twice. A timer due at 0 ends the stepping as well,
    // because steps of 0 would never use up `ms`.
    if (!due || *due > ms || *due == 0) {
      clock_.AdvanceMs(ms);
      app_.RunUntilIdle();
      return;
    }
    clock_.AdvanceMs(*due);
    ms -= *due;
    app_.RunUntilIdle();
  }
}

const owl::TControlState& TDriver::Control(const owl::TWindow& w, int id) {
  // Returned by reference when a control is absent, so it must be static. The test has failed by
  // then, but Rows(), Text() and the others can still read a default state.
  static const owl::TControlState kNone;
  const owl::TControlState* c = w.Control(id);
  if (!c) {
    ADD_FAILURE() << "no control " << id << " in window " << Show(w.Caption());
    return kNone;
  }
  return *c;
}

std::string TDriver::Text(const owl::TWindow& w, int id) { return Control(w, id).text; }

std::vector<std::string> TDriver::Rows(const owl::TWindow& w, int id) {
  std::vector<std::string> out;
  for (const owl::TListItem& item : Control(w, id).items) out.push_back(item.text);
  return out;
}

std::vector<int> TDriver::Selected(const owl::TWindow& w, int id) {
  std::vector<int> out;
  const auto& items = Control(w, id).items;
  // The results are zero-based row numbers in list order, the same numbers that SelectRow() takes.
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].selected) out.push_back(static_cast<int>(i));
  }
  return out;
}

int TDriver::Check(const owl::TWindow& w, int id) { return Control(w, id).check; }
bool TDriver::Enabled(const owl::TWindow& w, int id) { return Control(w, id).enabled; }

owl::TWindow* TDriver::FindWindow(std::string_view caption) const {
  // The caption must match as a whole and byte for byte. With several matches the first on the
  // desktop wins; with none the result is null and the test does not fail.
  for (owl::TWindow* w : app_.Desktop()) {
    if (w->Caption() == caption) return w;
  }
  return nullptr;
}

}  // namespace driver
