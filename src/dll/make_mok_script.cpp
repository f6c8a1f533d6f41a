// The post templates of the library's post writer.
#include "dll/make_mok_script.h"

#include "mok/mok_language.h"
#include "platform/win/message_box.h"
#include "settings/initial.h"
#include "resources/message_ids.h"

namespace {

// The lines after the subject: the body's place (two empty lines) and the end line.
constexpr std::string_view kPostEnd = "\n\n/POST\n";

}  // namespace

std::optional<TMokMessage> PostMessageOf(TPostStatus status) {
  using S = TMokMessage::Series;
  switch (status) {
    case TPostStatus::Written: return std::nullopt;
    case TPostStatus::NoForum: return TMokMessage{S::Error, msg::kErrorPostNoForum, msg::kCaptionError, win::MB_ICONSTOP};
    case TPostStatus::BadRoom: return TMokMessage{S::Error, msg::kErrorRoomNumber, msg::kCaptionError, win::MB_ICONSTOP};
    case TPostStatus::MokFailed: return TMokMessage{S::Error, msg::kErrorMokFile, msg::kCaptionError, win::MB_ICONSTOP};
  }
  return std::nullopt;
}

TMakeMokScript::TMakeMokScript(const TInitial& settings, int entry, int room)
    : settings_(settings), entry_(entry), room_(room) {}

int TMakeMokScript::EntryOf(const TInitial& settings, std::string_view code) {
  if (code.empty()) return -1;
  for (std::size_t i = 0; i < settings.accessTitles.size() && !settings.accessTitles[i].code.empty(); ++i)
    if (settings.accessTitles[i].code == code) return static_cast<int>(i);
  return -1;
}

std::string TMakeMokScript::Code() const {
  if (entry_ < 0 || entry_ >= static_cast<int>(settings_.accessTitles.size())) return {};
  const std::string& code = settings_.accessTitles[static_cast<std::size_t>(entry_)].code;
  // Written as "*CODE" or a destination file name: only a code that can name one.
  return mok::IsValidAreaCode(code) ? code : std::string();
}

std::string TMakeMokScript::MesBlock() const {
  const std::string code = Code();
  if (code.empty() || room_ < 1 || room_ > 20) return {};
  return "*" + code + "\n*MES " + std::to_string(room_) + "\n*SAY\nSUB:\n" + std::string(kPostEnd);
}

std::string TMakeMokScript::BoardBlock() const {
  const std::string code = Code();
  if (code.empty() || room_ != 21) return {};
  return "*" + code + "\n*BUL 21\nSUB:\n" + std::string(kPostEnd);
}

std::string TMakeMokScript::PatioBlock() const {
  const std::string code = Code();
  if (code.empty()) return {};
  return "*PATIO " + code + "\n*SAY\nSUB:\n" + std::string(kPostEnd);
}

std::string TMakeMokScript::PartyBlock() const {
  const std::string code = Code();
  if (code.empty()) return {};
  return "*HP " + code + "\n*WRITE\n" + std::string(kPostEnd);
}

std::string TMakeMokScript::BBSBlock() const {
  if (room_ < 1 || room_ > 99) return {};
  return "*bbs\n*BUL " + std::to_string(room_) + "\nSUB:\n" + std::string(kPostEnd);
}

TPostStatus TMakeMokScript::Append(const std::string& block, bool needsEntry) const {
  if (block.empty()) return needsEntry && Code().empty() ? TPostStatus::NoForum : TPostStatus::BadRoom;
  TMokWriter writer(settings_.mokpath);
  return writer.Append(block) == TMokWriteStatus::Written ? TPostStatus::Written : TPostStatus::MokFailed;
}

TPostStatus TMakeMokScript::MakeMes() { return Append(MesBlock(), true); }
TPostStatus TMakeMokScript::MakeBoard() { return Append(BoardBlock(), true); }
TPostStatus TMakeMokScript::MakePatio() { return Append(PatioBlock(), true); }
TPostStatus TMakeMokScript::MakeParty() { return Append(PartyBlock(), true); }
TPostStatus TMakeMokScript::MakeBBS() { return Append(BBSBlock(), false); }
