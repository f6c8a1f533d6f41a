// The headless driver's script playing and reading helpers.
#include "support/driver/driver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/text/cp932.h"

namespace driver {

std::string Show(std::string_view bytes) { return cp932::ToUtf8(bytes); }

TDriver::TDriver(const owl::TResourceSource* resources, std::time_t start) : clock_(start), app_("MOKTUR", &clock_) {
  app_.SetResources(resources);
  app_.SetEventSource(this);
  owl::TServices& s = app_.Services();
  s.messageBox = [this](std::string_view text, std::string_view caption, unsigned flags) {
    return AnswerBox(text, caption, flags);
  };
  s.showHelp = [this](long context, std::string_view text) { helps_.push_back({context, std::string(text)}); };
  s.fileDialog = [this](const owl::TOpenSaveRequest& request) -> std::optional<std::string> {
    fileRequests_.push_back(request);
    if (fileAnswers_.empty()) {
      ADD_FAILURE() << "unexpected file dialog: " << Show(request.title);
      return std::nullopt;
    }
    auto answer = fileAnswers_.front();
    fileAnswers_.pop_front();
    return answer;
  };
  s.chooseFont = [this](const owl::TFontRequest&) -> std::optional<owl::TFontRequest> {
    if (fontAnswers_.empty()) {
      ADD_FAILURE() << "unexpected font dialog";
      return std::nullopt;
    }
    auto answer = fontAnswers_.front();
    fontAnswers_.pop_front();
    return answer;
  };
  s.chooseColor = [this](owl::TColor) -> std::optional<owl::TColor> {
    if (colorAnswers_.empty()) {
      ADD_FAILURE() << "unexpected colour dialog";
      return std::nullopt;
    }
    auto answer = colorAnswers_.front();
    colorAnswers_.pop_front();
    return answer;
  };
}

TDriver::~TDriver() {
  for (const auto& [text, answer] : boxScript_) ADD_FAILURE() << "expected message box never shown: " << Show(text);
  for (const auto& [ref, handler] : modalScript_) {
    ADD_FAILURE() << "expected modal dialog never opened: " << (ref ? ref->Text() : std::string("(any)"));
  }
}

void TDriver::ExpectBox(std::string textPart, int answer) { boxScript_.emplace_back(std::move(textPart), answer); }

int TDriver::AnswerBox(std::string_view text, std::string_view caption, unsigned flags) {
  TShownBox box{std::string(text), std::string(caption), flags, 0};
  if (!boxScript_.empty() && text.find(boxScript_.front().first) != std::string_view::npos) {
    box.answer = boxScript_.front().second;
    boxScript_.pop_front();
  } else {
    ADD_FAILURE() << "unexpected message box: [" << Show(caption) << "] " << Show(text);
    box.answer = (flags & 0x0Fu) == win::MB_YESNO ? owl::IDNO : ((flags & 0x0Fu) == win::MB_OK ? owl::IDOK : owl::IDCANCEL);
  }
  boxes_.push_back(box);
  return box.answer;
}

void TDriver::ExpectModal(std::optional<owl::TTemplateRef> ref, TModalHandler handler) {
  modalScript_.emplace_back(std::move(ref), std::move(handler));
}

bool TDriver::Idle(owl::TApplication& app) {
  owl::TDialog* modal = app.ModalDialog();
  if (!modal || !modal->IsWindow()) return false;
  owl::HWND h = modal->Handle();
  if (std::find(handledModals_.begin(), handledModals_.end(), h) != handledModals_.end()) {
    ADD_FAILURE() << "modal dialog left open by its handler: " << modal->Template().Text();
    modal->Destroy(owl::IDCANCEL);
    return true;
  }
  handledModals_.push_back(h);
  bool matches = !modalScript_.empty() &&
                 (!modalScript_.front().first || *modalScript_.front().first == modal->Template());
  if (!matches) {
    ADD_FAILURE() << "unexpected modal dialog: " << modal->Template().Text() << " " << Show(modal->Caption());
    modal->Destroy(owl::IDCANCEL);
    return true;
  }
  TModalHandler handler = std::move(modalScript_.front().second);
  modalScript_.pop_front();
  modalRuns_.push_back({modal->Template().Text(), modal->Caption()});
  handler(*modal);
  return true;
}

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
  app_.RunUntilIdle();
  for (;;) {
    std::optional<std::uint64_t> due = app_.NextTimerDue();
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
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].selected) out.push_back(static_cast<int>(i));
  }
  return out;
}

int TDriver::Check(const owl::TWindow& w, int id) { return Control(w, id).check; }
bool TDriver::Enabled(const owl::TWindow& w, int id) { return Control(w, id).enabled; }

owl::TWindow* TDriver::FindWindow(std::string_view caption) const {
  for (owl::TWindow* w : app_.Desktop()) {
    if (w->Caption() == caption) return w;
  }
  return nullptr;
}

}  // namespace driver
