// The raw log import over captured logs: which lines land in which store file, for every area.
#include "store/raw_log_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "settings/initial.h"
#include "support/sjis_file.h"
#include "support/store_builder.h"

namespace {

using testsupport::HeaderLine;
using testsupport::TArea;
using testsupport::TStoreMessage;
using testsupport::TTempDir;

// Every line, the last included, gets its CRLF, and an empty list gives an empty string. The same
// function writes the captured log and builds the expected store files, so the tests compare exact
// bytes, line ends too.
std::string Joined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Sets number and subject only; the other fields keep the defaults of TStoreMessage. Tests give
// messages different numbers so that their header lines differ and a swapped or repeated message
// shows in the comparison.
TStoreMessage Msg(int number, std::string subject = "件名") {
  TStoreMessage m;
  m.number = number;
  m.subject = std::move(subject);
  return m;
}

// The last word of a title line is the forum's code. It gives both the folder and the base name in
// the expected path FABC/FABC.M05.
const std::string kTitleFabc = "ＡＢＣフォーラム                        FABC";
// No test creates a folder for this forum, so its messages must be dropped.
const std::string kTitleFxyz = "ＸＹＺフォーラム                        FXYZ";
// The number in MES(05) becomes the extension: messages after this line belong in FABC.M05.
const std::string kRoom5 = "- FABC  MES(05) 雑談";

class RawLogImport : public ::testing::Test {
 protected:
  // The folders have to stand before an import, because a forum without its folder files nothing.
  // The nested SUB folders are the targets of the classified board and netnews cases.
  RawLogImport() {
    logpath_ = dir_ / "log";
    for (const char* folder : {"FABC", "bbs/SUB03", "hp", "PATIO", "inetnews/SUB01/SUB02/SUB03/SUB04"})
      std::filesystem::create_directories(std::filesystem::path(logpath_) / folder);
    settings_.logpath = logpath_;
    // The first value names the file, the second is the owner matched against the log: a line
    // OWNER001 after the ： line leads to hp/HP01. In the same way OWNER002 in the patio table
    // leads to PATIO/PT01.M01.
    settings_.hp[0] = {"HP01", "OWNER001", "secret"};
    settings_.patio[0] = {"PT01", "OWNER002", "secret"};
  }

  // The log is written beside logpath_, not under it, so Files() does not pick up the input as a
  // store file.
  rawlog::TRawLogResult Import(const std::vector<std::string>& lines) {
    const std::string log = dir_ / "capture.log";
    testsupport::WriteBytes(log, Joined(lines));
    return rawlog::ImportRawLog(log, settings_);
  }

  // Every file of the store with its bytes, by path relative to logpath.
  std::map<std::string, std::string> Files() const {
    // Only regular files become keys, so folders left empty do not matter. An empty file does
    // appear, with no bytes, so an area that merely creates its file without writing to it fails
    // the comparison.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(logpath_)) {
      if (entry.is_regular_file())
        files[std::filesystem::relative(entry.path(), logpath_).string()] = testsupport::ReadBytes(entry.path());
    }
    return files;
  }

  TTempDir dir_;
  std::string logpath_;
  TInitial settings_;
};

// One row of a table test. `behaviour` is the trace text of a failure; an empty `files` means that
// the import must leave no file at all.
struct TCase {
  const char* behaviour;
  std::vector<std::string> log;
  std::map<std::string, std::vector<std::string>> files;  // every file the import leaves, with its lines
};

// Store bytes are CP932, so they are converted to be readable in a failure message. The comparison
// itself uses the raw bytes.
std::string Show(const std::map<std::string, std::string>& files) {
  std::string out;
  for (const auto& [name, bytes] : files) out += "[" + name + "]\n" + cp932::ToUtf8(bytes);
  return out;
}

// Each case starts from empty folders and names the complete result, so a message in the wrong
// file fails twice over: as a missing entry and as an extra one.
TEST_F(RawLogImport, EachAreaFilesItsMessagesFromTheHeaderToThePrompt) {
  const std::string mailA = HeaderLine(TArea::Mail, Msg(1));
  const std::string mailB = HeaderLine(TArea::Mail, Msg(2));
  const std::string mes1 = HeaderLine(TArea::Mes, Msg(1));
  const std::string mes2 = HeaderLine(TArea::Mes, Msg(2));
  const std::string bul = HeaderLine(TArea::Bul, Msg(3));
  const std::string party = HeaderLine(TArea::Party, Msg(1));
  const std::string patio = HeaderLine(TArea::Patio, Msg(1));
  const std::string clip = HeaderLine(TArea::Clip, Msg(1));
  const std::string bill = HeaderLine(TArea::Bill, Msg(1));
  const std::string news = HeaderLine(TArea::News, Msg(1));
  const std::string weekly = HeaderLine(TArea::Tpb, Msg(1));
  // The case adds an "E" to this prompt, as if a member had typed it, so the prompt must be
  // recognised with an answer behind it. The line after it must not reach the bill file.
  const std::string billPrompt = "表示情報選択 (1:日毎合計表示  2:詳細表示  3:月毎合計再表示  4:明細表示  E:終了)";

  // Numbers in the log become path parts. For the classified board ＞3 picks the folder SUB03 and
  // ＞4 the file bbs.M04. For netnews ＞1 to ＞4 give SUB01/SUB02/SUB03/SUB04, ＞5 gives inetnews.M05,
  // and ＞6 changes nothing. The forum board has no number of its own in the log and files as room
  // 21, hence FABC.M21.
  const std::vector<TCase> cases = {
      {"two mails between mail prompts go to the mail file and nothing else",
       {"TOP>MAIL", "MAIL>RD", mailA, "一通目", mailB, "二通目", "MAIL>"},
       {{"mail", {mailA, "一通目", mailB, "二通目"}}}},
      {"a forum visit files the room's messages under the room the room line names",
       {kTitleFabc, "FORUM>MES 5", kRoom5, mes1, "本文", "", mes2, "本文2", "CCS(P)>"},
       {{"FABC/FABC.M05", {mes1, "本文", "", mes2, "本文2"}}}},
      {"a more> prompt inside a message is dropped",
       {kTitleFabc, "FORUM>", kRoom5, mes1, "上", "more>", "下", "CCS(N)>"},
       {{"FABC/FABC.M05", {mes1, "上", "下"}}}},
      {"a header after a prompt of the same room continues in the last file opened",
       {kTitleFabc, "FORUM>", kRoom5, mes1, "a", "CCS(P)>RD 2", "ありません: 3", mes2, "b", "CCS(P)>"},
       {{"FABC/FABC.M05", {mes1, "a", mes2, "b"}}}},
      {"the forum board (BBS> in a forum) files board headers in room 21",
       {kTitleFabc, "FORUM>BBS", "BBS>RD 3", bul, "板", "BBS>E", kTitleFabc, "FORUM>MES 5", kRoom5, mes1, "x",
        "CCS(P)>"},
       {{"FABC/FABC.M21", {bul, "板"}}, {"FABC/FABC.M05", {mes1, "x"}}}},
      {"a room line by the room-list form takes the number from bytes 8-9",
       {kTitleFabc, "FORUM>", "－会議室05 雑談", mes1, "y", "FORUM>"},
       {{"FABC/FABC.M05", {mes1, "y"}}}},
      {"clipping: a header before ニュースを読む is filed nowhere, then ＞ 2, ＞ and a header go to clip2",
       {"クリッピングサービス    CLIP", clip, "先", "ニュースを読む", "＞", "2", "＞", clip, "後", "CCS(N)>"},
       {{"clip2", {clip, "後"}}}},
      {"clipping with the folder number on the prompt line",
       {"クリッピングサービス    CLIP", "ニュースを読む", "＞3", "＞", clip, "後"},
       {{"clip3", {clip, "後"}}}},
      {"a classified board goes to its sub-board file, and the following areas are recognised again",
       {"掲示板    BBS", "＞3", "売ります", "＞4", bul, "売", "BBS>", "MAIL>", mailA, "m", "MAIL>"},
       {{"bbs/SUB03/bbs.M04", {bul, "売"}}, {"mail", {mailA, "m"}}}},
      {"a service board files under the number on the line after a lone ＞",
       {"掲示板    BBS", "＞", "7", bul, "告知", "BBS>"},
       {{"bbs/bbs.M07", {bul, "告知"}}}},
      {"a home party's first header line is written once",
       {"ホームパーティー    HP", "：パーティー", "OWNER001", party, "宴", "HP>"},
       {{"hp/HP01", {party, "宴"}}}},
      {"a party whose owner is not in the table is not filed",
       {"ホームパーティー    HP", "：", "NOBODY01", party, "宴", "HP>"},
       {}},
      {"a patio ＞ line before the first header does not stop the import",
       {"パティオ    PATIO", "：", "OWNER002", "＞", patio, "庭", "PATIO(P)>"},
       {{"PATIO/PT01.M01", {patio, "庭"}}}},
      {"a sixth netnews level is ignored",
       {"netnews    INETNEWS", "＞1", "＞2", "＞3", "＞4", "＞5", "＞6", "CCS(N)>", mes1, "net", "CCS(N)>"},
       {{"inetnews/SUB01/SUB02/SUB03/SUB04/inetnews.M05", {mes1, "net"}}}},
      {"the billing menu prompt closes the billing file",
       {"利用料金情報    BILL", bill, "　　今月　１２３円", billPrompt + "E", "そのあと"},
       {{"bill", {bill, "　　今月　１２３円"}}}},
      {"weekly news headers of either shape go to the news log",
       {"今週のお知らせ    NEW", weekly, "週", "CCS(N)>", "今週のお知らせ    NEW", news, "報", "CCS(N)>"},
       {{"nifnews", {weekly, "週", news, "報"}}}},
  };
  for (const TCase& c : cases) {
    // All cases fail on the same lines of this loop, so the trace is what tells them apart.
    SCOPED_TRACE(c.behaviour);
    // An import appends to files it finds, so what the previous case left would mix into this one.
    // Removing logpath_ takes the folders with it, and they must be made again before the import.
    std::filesystem::remove_all(logpath_);
    for (const char* folder : {"FABC", "bbs/SUB03", "hp", "PATIO", "inetnews/SUB01/SUB02/SUB03/SUB04"})
      std::filesystem::create_directories(std::filesystem::path(logpath_) / folder);
    // Done is expected even where nothing is filed, as for the party with an unknown owner:
    // skipping messages is not a failed import.
    EXPECT_EQ(Import(c.log).status, rawlog::TRawLogStatus::Done);
    std::map<std::string, std::string> expected;
    for (const auto& [name, lines] : c.files) expected[name] = Joined(lines);
    const std::map<std::string, std::string> files = Files();
    // Comparing whole maps catches missing files, extra files and wrong bytes at once. As an
    // EXPECT it lets the remaining cases run after a failure.
    EXPECT_EQ(files, expected) << Show(files);
  }
}

// The danger here is a file left open from the area before: messages of an unusable area must be
// dropped, not appended to the last good file.
TEST_F(RawLogImport, CodesAndFilesThatCannotBeUsedFileNothingAndLeakIntoNoOtherFile) {
  const std::string mes1 = HeaderLine(TArea::Mes, Msg(1));
  const std::string mes2 = HeaderLine(TArea::Mes, Msg(2));
  // In the first case mes2 comes twice, the second time after another prompt. Neither may reach
  // FABC.M05, although a header after a prompt normally continues in the last file opened. The bad
  // codes are one with a path in it, ../FABC, and one of eleven letters. Room 22 is the first
  // number past the range, since 21 is the forum board.
  const std::vector<TCase> cases = {
      {"a forum without a folder is skipped, and its messages do not go to the file opened before",
       {kTitleFabc, "FORUM>", kRoom5, mes1, "abc", "CCS(P)>", kTitleFxyz, "FORUM>", "- FXYZ  MES(05) 雑談", mes2,
        "xyz", "CCS(P)>", mes2, "xyz again"},
       {{"FABC/FABC.M05", {mes1, "abc"}}}},
      {"after the skipped forum the next room line of a good forum is seen again",
       {kTitleFxyz, "FORUM>", "- FXYZ  MES(05) 雑談", mes1, "lost", "CCS(P)>", kTitleFabc, "FORUM>", kRoom5, mes2,
        "kept", "CCS(P)>"},
       {{"FABC/FABC.M05", {mes2, "kept"}}}},
      {"a title line that ends in no valid code files nothing (it would become a path)",
       {"悪い  ../FABC", "FORUM>", "- ../FABC  MES(05)", mes1, "x", "CCS(P)>", "長い  FABCDEFGHIJ", "FORUM>",
        "- FABCDEFGHIJ  MES(05)", mes1, "y"},
       {}},
      {"a room number outside 1-21 files nothing",
       {kTitleFabc, "FORUM>", "- FABC  MES(22) 謎", mes1, "x", "CCS(P)>"},
       {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    std::filesystem::remove_all(logpath_);
    // Only FABC gets a folder, which is what makes FXYZ unusable in the first two cases.
    std::filesystem::create_directories(std::filesystem::path(logpath_) / "FABC");
    Import(c.log);
    std::map<std::string, std::string> expected;
    for (const auto& [name, lines] : c.files) expected[name] = Joined(lines);
    const std::map<std::string, std::string> files = Files();
    EXPECT_EQ(files, expected) << Show(files);
  }
}

// An area can be entered and left without a single message header. The import must then still see
// the title and room lines that follow instead of waiting for a message of the old area.
TEST_F(RawLogImport, APromptThatNoMessageFollowsDoesNotStallTheAreasAfterIt) {
  const std::string mes1 = HeaderLine(TArea::Mes, Msg(1));
  const std::string mes7 = HeaderLine(TArea::Mes, Msg(7));
  const std::string mail = HeaderLine(TArea::Mail, Msg(1));
  // The expected maps leave out the areas without messages. In the second case room 5 shows only a
  // title list, so FABC.M05 must not exist, and mes7 goes to FABC.M07 once the MES(07) line has
  // switched rooms.
  const std::vector<TCase> cases = {
      {"mail entered and left without reading, then a forum visit",
       {"TOP>MAIL", "MAIL>E", "TOP>GO FABC", kTitleFabc, "FORUM>MES 5", kRoom5, mes1, "本文", "CCS(P)>"},
       {{"FABC/FABC.M05", {mes1, "本文"}}}},
      {"a room whose titles only were listed, then another room's messages",
       {kTitleFabc, "FORUM>MES 5", kRoom5, "   1 ABC01234 96/01/01 12:00 ハンドル件名です", "CCS(P)>MES 7",
        "- FABC  MES(07) 質問", "CCS(P)>RD 7", mes7, "質問です", "CCS(P)>"},
       {{"FABC/FABC.M07", {mes7, "質問です"}}}},
      {"the forum's entry page, then a room",
       {kTitleFabc, " 1.お知らせ   2.掲示板   3.電子会議   4.データライブラリ", "番号　発言 (未読) 　最新　　会議室名",
        " 5      10 (   1) 96/01/01 雑談", kTitleFabc, "FORUM>MES 5", kRoom5, "CCS(P)>RD 1", mes1, "x",
        "CCS(P)>E", kTitleFabc, "FORUM>E", "TOP>MAIL", "MAIL>RD", mail, "m", "MAIL>"},
       {{"FABC/FABC.M05", {mes1, "x"}}, {"mail", {mail, "m"}}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    std::filesystem::remove_all(logpath_);
    std::filesystem::create_directories(std::filesystem::path(logpath_) / "FABC");
    Import(c.log);
    std::map<std::string, std::string> expected;
    for (const auto& [name, lines] : c.files) expected[name] = Joined(lines);
    const std::map<std::string, std::string> files = Files();
    EXPECT_EQ(files, expected) << Show(files);
  }
}

TEST_F(RawLogImport, AppendsToExistingFilesFoundWithoutRegardToCaseAndReportsAMissingLog) {
  const std::string mes1 = HeaderLine(TArea::Mes, Msg(1));
  // The name on disk is lower case while the import works out FABC.M05, so the file is found only
  // if case is ignored.
  testsupport::WriteBytes(std::filesystem::path(logpath_) / "FABC" / "fabc.m05", "old\r\n");
  // Two lines are counted, the header and "new"; the "old" line already in the file is not.
  EXPECT_EQ(Import({kTitleFabc, "FORUM>", kRoom5, mes1, "new", "CCS(P)>"}).linesWritten, 2);
  const std::map<std::string, std::string> files = Files();
  // The single key in lower case shows that the existing file was extended under its own name and
  // that no second FABC.M05 was made beside it.
  EXPECT_EQ(files, (std::map<std::string, std::string>{{"FABC/fabc.m05", "old\r\n" + Joined({mes1, "new"})}}))
      << Show(files);

  EXPECT_EQ(rawlog::ImportRawLog(dir_ / "no such.log", settings_).status, rawlog::TRawLogStatus::CannotOpenLog);
}

// The same line can be a header in one area and plain text in another: the Mes shape gives 1 in a
// forum room and in netnews but 0 on the forum board, which wants the Bul shape. Weekly news
// accepts two shapes, Tpb and News.
TEST(ClassifyLogLine, ChoosesTheHeaderShapeByArea) {
  const std::string mes = HeaderLine(TArea::Mes, Msg(1));
  const std::string bul = HeaderLine(TArea::Bul, Msg(1));
  EXPECT_EQ(rawlog::ClassifyLogLine(mes, rawlog::kForumRoom), 1);
  EXPECT_EQ(rawlog::ClassifyLogLine(mes, rawlog::kNetnews), 1);
  EXPECT_EQ(rawlog::ClassifyLogLine(mes, rawlog::kForumBoard), 0);
  EXPECT_EQ(rawlog::ClassifyLogLine(bul, rawlog::kForumBoard), 1);
  EXPECT_EQ(rawlog::ClassifyLogLine(bul, rawlog::kServiceBoard), 1);
  EXPECT_EQ(rawlog::ClassifyLogLine(HeaderLine(TArea::Tpb, Msg(1)), rawlog::kWeeklyNews), 1);
  EXPECT_EQ(rawlog::ClassifyLogLine(HeaderLine(TArea::News, Msg(1)), rawlog::kWeeklyNews), 1);
  // With 42 as the area, even a line that is a header elsewhere gives 0.
  EXPECT_EQ(rawlog::ClassifyLogLine(mes, 42), 0);
}

}  // namespace
