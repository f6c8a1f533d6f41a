// The communication object and its per-ID ".TUR" file beside the settings file.
#include "dll/communication_settings.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "helpers/line_reader.h"
#include "helpers/text_routines.h"
#include "platform/dosfs/file.h"
#include "platform/text/cp932.h"
#include "settings/initial.h"
#include "settings/member_id.h"
#include "settings/settings_values.h"

namespace {

constexpr std::size_t kFieldMax = 63;  // 64-byte fields of the engine

// Directory part of a path, without its separator ("" when there is none).
std::string_view FolderOf(std::string_view path) {
  std::size_t slash = cp932::FindLastChar(path, '/');
  std::size_t back = cp932::FindLastChar(path, '\\');
  std::size_t cut = slash == std::string_view::npos ? back
                    : back == std::string_view::npos ? slash
                                                     : std::max(slash, back);
  return cut == std::string_view::npos ? std::string_view{} : path.substr(0, cut);
}

struct TextField {
  const char* key;
  std::string TCominit::*field;
};

const TextField kTextFields[] = {
    {"Baudrate", &TCominit::Baudrate},       {"FlowControl", &TCominit::FlowControl},
    {"PortName", &TCominit::PortName},       {"ModemInit", &TCominit::ModemInit},
    {"LowDialNo", &TCominit::LowDialNo},     {"LowDialNo2", &TCominit::LowDialNo2},
    {"MidDialNo", &TCominit::MidDialNo},     {"MidDialNo2", &TCominit::MidDialNo2},
    {"HighDialNo", &TCominit::HighDialNo},   {"HighDialNo2", &TCominit::HighDialNo2},
    {"Password", &TCominit::Password},       {"Password2", &TCominit::Password2},
    {"ScrollFile", &TCominit::ScrollFile},   {"PhoneFile", &TCominit::PhoneFile},
};

std::string Numbered(const char* key, std::size_t n) { return key + std::to_string(n); }

}  // namespace

TCominit::TCominit(TInitial& settings) : ini(&settings) {}

std::string TCominit::TurPath() const {
  // At start-up the engine ID is the whole command line: its first word names the set when it is a
  // member ID, as it names the settings file. Anything else (a word with a folder in it, a line of
  // switches only) means the standard set.
  std::string_view word = FirstCommandWord(ini->engineId);
  std::string name = IsValidMemberId(word) ? std::string(word) : std::string("MOKTUR");
  return dosfs::Join(FolderOf(ini->inipath), name + ".TUR");
}

bool TCominit::Load() {
  // Another set's values (its passwords among them) must never carry over into this one: what the
  // file does not hold takes its default. The engine's run-time state stays.
  TCominit fresh(*ini);
  fresh.TitleForum = std::move(TitleForum);
  fresh.Busy = Busy;
  fresh.SaveEnable = SaveEnable;
  fresh.SaveRequest = SaveRequest;
  fresh.Online = Online;
  fresh.TitleArrived = TitleArrived;
  fresh.MainWindow = MainWindow;
  *this = std::move(fresh);
  dosfs::TFile in = dosfs::TFile::Open(TurPath(), "rt");
  if (!in) return false;
  std::string line;
  while (ReadLine(in, line)) {
    std::string_view key = GetIniKey(line);
    std::string_view value = GetIniValue(line);
    for (const TextField& f : kTextFields) {
      if (key == f.key) this->*(f.field) = settings::Limit(value, kFieldMax);
    }
    if (key == "PushPhone") PushPhone = settings::ParseFlag(value);
    if (key == "OutsideLine") OutsideLine = settings::ParseFlag(value);
    if (key == "RetrySkip") RetrySkip = settings::ParseFlag(value);
    if (key == "TcpPort") {
      const int port = std::atoi(std::string(value).c_str());
      if (port >= 1 && port <= 65535) TcpPort = port;
    }
    for (std::size_t n = 1; n <= kSoundFileCount; ++n) {
      if (key == Numbered("SoundFile", n)) SoundFiles[n - 1] = settings::Limit(value, kFieldMax);
    }
    for (std::size_t n = 1; n <= WindowRect.size(); ++n) {
      if (key != Numbered("WindowRect", n)) continue;
      std::vector<std::string_view> v = settings::SplitValues(value);
      auto at = [&](std::size_t i) { return i < v.size() ? settings::ParseShort(v[i]) : std::int16_t{0}; };
      WindowRect[n - 1] = TRect16{at(0), at(1), at(2), at(3)};
    }
  }
  return true;
}

bool TCominit::Save() const {
  dosfs::TReplaceFile out(TurPath(), true, dosfs::Access::Private);
  if (!out.IsOpen()) return false;
  dosfs::TFile& f = out.File();
  auto put = [&](std::string_view key, std::string_view value) {
    f.Write(key);
    f.Write("=");
    f.Write(value.substr(0, value.find('\n')));
    f.Write("\n");
  };
  f.Write("[LEMBRAK]\n");
  for (const TextField& t : kTextFields) put(t.key, this->*(t.field));
  put("PushPhone", PushPhone ? "TRUE" : "FALSE");
  put("OutsideLine", OutsideLine ? "TRUE" : "FALSE");
  put("RetrySkip", RetrySkip ? "TRUE" : "FALSE");
  put("TcpPort", std::to_string(TcpPort));
  for (std::size_t n = 1; n <= kSoundFileCount; ++n) put(Numbered("SoundFile", n), SoundFiles[n - 1]);
  for (std::size_t n = 1; n <= WindowRect.size(); ++n) {
    const TRect16& r = WindowRect[n - 1];
    put(Numbered("WindowRect", n), std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                                       std::to_string(r.right) + " " + std::to_string(r.bottom));
  }
  return out.Commit();
}
