// The settings file keeps what it read: for settings files mutated at random from one that holds
// every section, load -> save -> load -> save gives the same bytes both times. A fixed seed keeps
// the run the same; MOKTUR_ROUND_TRIP_RUNS sets the number of inputs (default 1500).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "settings/initial.h"
#include "support/sjis_file.h"

namespace {

using Lines = std::vector<std::string>;

// Every section, with the shapes each layout has.
const Lines kSeed = {
    "[MOKTUR]", "logpath=/data/log", "mokpath=/data/mok", "endpath=C:\\BIN\\RUN.EXE -x", "user_name=山田",
    "user_id=ABC01234", "previd=", "hellomsg=こんにちは", "viewer=TRUE", "mesalways=FALSE", "highspeed=3",
    "newsdate=4000000000", "oldlogpath1=/data/old/202611", "oldlogname12=十二月", "setp= 2.500", "", "[FORUM]",
    "FABC=＜ＡＢＣフォーラム＞", "FXYZ=＜ＸＹＺフォーラム＞", "HP01=ホームパーティ　HP01", "", "[LIBRARY]",
    "FABC=9921 8192", "FXYZ=9922 8193", "", "[FORUMFILE]", "FABC=10273 12288 41318 2", "FXYZ=10274 12289 41319 0",
    "", "[CONFFILE]", "FABC.M01=10273 12288 57", "FXYZ.M02=10274 12289 3", "", "[MAILGROUP]",
    "/data/log/group1.grp=友人", "", "[ACCESS]", "FABC=259 5 7 1 41300 1048577 2 6 YES NO",
    "FXYZ=256 10 7 0 0 0 0 0 NO YES", "", "[ACCESSLIST]", "FABC", "FXYZ", "", "FXYZ", "", "", "", "mail", "",
    "[HP]", "HP01=ABC01234 secret", "", "[PATIO]", "PT01=XYZ98765 himitsu", "", "[BROWSE]", "#%N: %H  さん",
    "!@#", "                                    %H／%I (%D %T)", "!@#", "二行の", "ヘッダー", "!@#", "", "!@#", "",
    "[FONT]", "bg_color=176 179 176", "font1_color=0 0 0", "font1_point=-16", "font1_facename=ＭＳ ゴシック", "",
    "[FORUMGROUP]", "趣味", "仕事", ""};

// Mutate picks from these with Pick(0, 12), so a header added here is used only once both of those
// upper bounds are raised too.
const char* const kHeaders[] = {"[MOKTUR]", "[FORUM]", "[LIBRARY]", "[FORUMFILE]", "[CONFFILE]", "[MAILGROUP]",
                                "[ACCESS]", "[ACCESSLIST]", "[HP]", "[PATIO]", "[BROWSE]", "[FONT]", "[FORUMGROUP]"};

// Bytes that matter to the readers: separators, line ends, brackets, a lead and a trail byte.
const char kAlphabet[] = {' ', '\r', '=', '[', ']', '!', '@', '#', '*', 'A', 'z', '0', '9', '-', ',', '\t',
                          '\x81', '\x5C', '\xE0', '\x40'};

// One generator runs through successive calls of Next, so an input depends on those drawn before
// it: input 700 can only be had again by drawing inputs 0 to 699 first, and one more Pick shifts
// whatever follows it.
class TMutator {
 public:
  explicit TMutator(unsigned seed) : random_(seed) {}

  std::string Next() {
    // Starts from a fresh copy of the seed, so a file is at most four mutations away from it and
    // changes don't pile up over a run.
    Lines lines = kSeed;
    const int count = Pick(1, 4);
    for (int i = 0; i < count; ++i) Mutate(lines);
    const bool lineFeedsAlone = Pick(0, 9) == 0;
    std::string bytes;
    for (const std::string& l : lines) bytes += l + (lineFeedsAlone ? "\n" : "\r\n");
    return bytes;
  }

 private:
  // Both ends can come up, so an upper bound here is a last index or a largest length, not a
  // count. The standard leaves the distribution's method to the library, so the fixed seed
  // promises the same inputs only under the same standard library.
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  char AnyByte() { return kAlphabet[Pick(0, sizeof kAlphabet - 1)]; }

  void Mutate(Lines& lines) {
    // The seed has far more lines than the four that one input can erase, so the list isn't empty
    // here and the upper bound stays at 0 or above.
    const std::size_t at = static_cast<std::size_t>(Pick(0, static_cast<int>(lines.size()) - 1));
    std::string& line = lines[at];
    switch (Pick(0, 10)) {
      // An insert or erase can move the strings and leave line dangling, so these cases don't
      // touch it afterwards. Passing line itself works, since vector::insert must cope with an
      // element of the same vector.
      case 0: lines.insert(lines.begin() + static_cast<long>(at), line); break;  // a line twice
      case 1: lines.erase(lines.begin() + static_cast<long>(at)); break;
      case 2: lines.insert(lines.begin() + static_cast<long>(at), kHeaders[Pick(0, 12)]); break;
      case 3: lines.insert(lines.begin() + static_cast<long>(at), ""); break;
      case 4: line.insert(static_cast<std::size_t>(Pick(0, static_cast<int>(line.size()))), 1, AnyByte()); break;
      case 5: line = std::string(kHeaders[Pick(0, 12)]) + std::string(static_cast<std::size_t>(Pick(1, 3)), AnyByte()); break;
      // Pads to between 400 and 530 bytes: a 20-byte line with 450 drawn gets 430 letters. The min
      // keeps the unsigned subtraction from wrapping on a line already over 400, which grows by 0
      // to 130 instead.
      case 6: line += std::string(static_cast<std::size_t>(Pick(400, 530)) - std::min<std::size_t>(line.size(), 400), 'w'); break;
      case 7: line.resize(static_cast<std::size_t>(Pick(0, static_cast<int>(line.size())))); break;
      case 8:
        if (at + 1 < lines.size()) std::swap(line, lines[at + 1]);
        break;
      case 9: lines.insert(lines.begin() + static_cast<long>(at), "!@#"); break;
      default: line += std::string(static_cast<std::size_t>(Pick(1, 3)), AnyByte()); break;
    }
  }

  std::mt19937 random_;
};

// The first line where two files differ, in UTF-8, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  // A line break at byte 39 and a difference at 52 give 40 as the start, and both excerpts run
  // from there, since the files agree up to 52.
  const std::size_t start = a.rfind('\n', i) == std::string::npos ? 0 : a.rfind('\n', i) + 1;
  return "at byte " + std::to_string(i) + ": \"" + cp932::ToUtf8(a.substr(start, 80)) + "\" / \"" +
         cp932::ToUtf8(b.substr(start, 80)) + "\"";
}

TEST(SettingsRoundTrip, MutatedSettingsFilesKeepWhatTheyReadThroughSaveLoadSave) {
  const testsupport::TTempDir folder(testsupport::TTempDir::Where::Memory);  // the saves' syncs cost nothing
  const std::filesystem::path file = folder.path() / "MOKTUR.INI";
  // Each call has a new TInitial, so the file alone carries settings from one round to the next.
  // EXPECT is used because a failing ASSERT returns without a value, which a lambda returning
  // bytes can't do.
  const auto loadSave = [&](const std::string& bytes) {
    testsupport::WriteBytes(file, bytes);
    TInitial ini;
    ini.inipath = file.string();
    EXPECT_TRUE(ini.Load());
    EXPECT_TRUE(ini.Save());
    return testsupport::ReadBytes(file);
  };
  const char* env = std::getenv("MOKTUR_ROUND_TRIP_RUNS");
  const int runs = env ? std::atoi(env) : 1500;
  TMutator mutator(20261227);
  int losses = 0;
  for (int run = 0; run < runs; ++run) {
    const std::string input = mutator.Next();
    const std::string first = loadSave(input);
    const std::string second = loadSave(first);
    // The first save may tidy the mutated input, so it isn't compared with input; a loss is a
    // saved file that its own reload and save don't reproduce.
    if (first == second) continue;
    if (++losses <= 5) ADD_FAILURE() << "input " << run << " changes on its second save " << FirstDifference(first, second);
  }
  RecordProperty("inputs", runs);
  RecordProperty("losses", losses);
  EXPECT_EQ(losses, 0) << "of " << runs << " inputs";
}

}  // namespace
