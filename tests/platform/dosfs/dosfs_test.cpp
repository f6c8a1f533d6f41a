// DOS meaning of paths: lookup, drives, Shift-JIS names, stamps, wildcards, text writes, replace.
#include "platform/dosfs/dosfs.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <vector>

#include "platform/dosfs/file.h"
#include "support/sjis_file.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TTempDir;
using testsupport::WriteBytes;

// Sets an environment variable for one test and puts the old value back.
class TEnv {
 public:
  TEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~TEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DosFs, ComponentsMatchWithoutCase) {
  TTempDir tmp;
  WriteBytes(tmp.path() / "Log" / "Code" / "abc.FRM", "x");
  std::string dos = tmp / "LOG\\code\\ABC.frm";
  EXPECT_TRUE(dosfs::Exists(dos));
  EXPECT_EQ(dosfs::Resolve(dos).host, tmp.path() / "Log" / "Code" / "abc.FRM");
  // A missing tail keeps the given spelling below the existing, matched folders.
  EXPECT_EQ(dosfs::Resolve(tmp / "log/NEW/x.txt").host, tmp.path() / "Log" / "NEW" / "x.txt");
  EXPECT_TRUE(dosfs::IsDirectory(tmp / "log\\CODE\\"));
  EXPECT_FALSE(dosfs::IsDirectory(dos));
}

TEST(DosFs, NamesInAResolvedFolderMatchAsPathComponentsDo) {
  TTempDir tmp;
  WriteBytes(tmp.path() / "Code" / "abc.FRM", "x");
  WriteBytes(tmp.path() / "Code" / "mok", "m");
  WriteBytes(tmp.path() / "Code" / "\x83\x65.txt", "raw");  // テ stored in raw CP932 bytes
  const std::filesystem::path folder = dosfs::Resolve(tmp / "CODE").host;
  struct TCase {
    const char* name;
    std::filesystem::path expected;  // below the folder; empty: no host path
  } cases[] = {
      {"ABC.frm", "abc.FRM"},          // another case is found
      {"MOK.", "mok"},                 // a trailing dot means no extension
      {"\x83\x65.TXT", "\x83\x65.txt"},  // a raw CP932 name is found
      {"new.txt", "new.txt"},          // a missing name keeps its spelling
      {"...", ""},                     // only dots: no name
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(dosfs::ResolveIn(folder, c.name), c.expected.empty() ? c.expected : folder / c.expected);
  }
  // The same as resolving the whole path.
  EXPECT_EQ(dosfs::ResolveIn(folder, "ABC.frm"), dosfs::Resolve(tmp / "code/abc.frm").host);
}

TEST(DosFs, AnAppendLandsWholeOrIsCutBack) {
  TTempDir tmp;
  const std::filesystem::path file = tmp.path() / "room.M01";
  ASSERT_TRUE(dosfs::AppendWhole(file, "one\r\n"));  // made when missing
  ASSERT_TRUE(dosfs::AppendWhole(file, "two\n"));     // bytes as they are, at the end
  EXPECT_EQ(ReadBytes(file), "one\r\ntwo\n");
  EXPECT_FALSE(dosfs::AppendWhole(tmp.path() / "no" / "file", "x"));
  EXPECT_FALSE(dosfs::AppendWhole(tmp.path(), "x"));  // a folder
  // A write that stops halfway (here at a file size limit) leaves the file as it was.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = old;
  limit.rlim_cur = 20;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const bool appended = dosfs::AppendWhole(file, std::string(100, 'x'));
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(appended);
  EXPECT_EQ(ReadBytes(file), "one\r\ntwo\n");
}

TEST(DosFs, TrailingDotMeansNoExtension) {
  TTempDir tmp;
  WriteBytes(tmp.path() / "mok", "m");
  EXPECT_TRUE(dosfs::Exists(tmp / "MOK."));
  dosfs::TFile f = dosfs::TFile::Open(tmp / "ttlmok.", "wt");
  ASSERT_TRUE(f);
  f.Close();
  EXPECT_TRUE(std::filesystem::exists(tmp.path() / "ttlmok"));
  EXPECT_EQ(dosfs::Resolve(tmp / "...").error, dosfs::Error::BadName);
  // A NUL byte would cut the name short on the host: refused, nothing is created.
  const std::string withNul = tmp / std::string("new\0.txt", 8);
  EXPECT_EQ(dosfs::Resolve(withNul).error, dosfs::Error::BadName);
  EXPECT_FALSE(dosfs::TFile::Open(withNul, "wb"));
  EXPECT_EQ(dosfs::MakeDir(withNul), dosfs::Error::BadName);
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / "new"));
}

TEST(DosFs, DriveLettersMapThroughTheEnvironment) {
  TTempDir tmp;
  WriteBytes(tmp.path() / "moktur" / "log" / "a.txt", "a");
  TEnv drive("MOKTUR_DRIVE_C", tmp.path().c_str());
  TEnv unmapped("MOKTUR_DRIVE_Q", nullptr);
  EXPECT_EQ(dosfs::Resolve("C:\\MOKTUR\\LOG\\A.TXT").host, tmp.path() / "moktur" / "log" / "a.txt");
  EXPECT_EQ(dosfs::Resolve("c:/moktur").host, tmp.path() / "moktur");
  EXPECT_EQ(dosfs::Resolve("Q:\\x").error, dosfs::Error::UnmappedDrive);
  EXPECT_FALSE(dosfs::TFile::Open("Q:\\x", "r"));
  EXPECT_EQ(dosfs::TFile::Open("Q:\\x", "r").error(), dosfs::Error::UnmappedDrive);
}

TEST(DosFs, RelativePathsUseTheCurrentDirectory) {
  TTempDir tmp;
  WriteBytes(tmp.path() / "Sub" / "f.txt", "f");
  std::string old = dosfs::CurrentDirectory();
  ASSERT_TRUE(dosfs::ChangeDirectory(tmp.path().string()));
  EXPECT_TRUE(dosfs::Exists("sub\\F.TXT"));
  EXPECT_EQ(dosfs::Resolve("sub\\F.TXT").host, std::filesystem::path("Sub") / "f.txt");
  ASSERT_TRUE(dosfs::ChangeDirectory(old));
}

TEST(DosFs, ShiftJisNames) {
  TTempDir tmp;
  // "ソ" is 0x83 0x5C: the trail byte is not a separator. The file is stored under its UTF-8 name.
  dosfs::TFile f = dosfs::TFile::Open(tmp / "ソフト.txt", "wb");
  ASSERT_TRUE(f);
  f.Write("s");
  f.Close();
  EXPECT_TRUE(std::filesystem::exists(tmp.path() / "\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88.txt"));
  EXPECT_TRUE(dosfs::Exists(tmp / "ソフト.TXT"));
  // A name stored in raw CP932 bytes (copied from an old machine) is found too: "表" is 0x95 0x5C.
  WriteBytes(tmp.path() / "\x95\x5C.txt", "raw");
  EXPECT_TRUE(dosfs::Exists(tmp / "表.TXT"));
  dosfs::TFile raw = dosfs::TFile::Open(tmp / "表.txt", "rb");
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw.GetC(), 'r');
  auto names = dosfs::List(tmp.path().string(), "*.TXT");
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].name, "ソフト.txt");  // 0x83 sorts before 0x95
  EXPECT_EQ(names[1].name, "表.txt");
}

TEST(DosFs, HostPathsInUtf8KeepTheirSeparators) {
  // "あ" in UTF-8 is E3 81 82: its last byte looks like a CP932 lead byte, yet the '/' after it
  // still separates (a '/' is never a trail byte). Host paths such as the current directory or
  // $HOME come in this form.
  TTempDir tmp;
  const std::string folder = "\xE3\x81\x82";
  WriteBytes(tmp.path() / folder / "Mok", "m");
  const std::string host = tmp / folder;
  EXPECT_TRUE(dosfs::IsDirectory(host));
  EXPECT_EQ(dosfs::Resolve(host + "/mok.").host, tmp.path() / folder / "Mok");
  EXPECT_EQ(dosfs::Find(host + "/*.*").size(), 1u);
  EXPECT_EQ(dosfs::Rename(host + "/mok", host + "/mok.bak"), dosfs::Error::None);
  EXPECT_TRUE(std::filesystem::exists(tmp.path() / folder / "mok.bak"));
}

TEST(DosFs, DosDateAndTimeInLocalTime) {
  struct TZone {
    struct Reload {
      ~Reload() { tzset(); }
    } reload;  // destroyed last, after TZ is put back
    TEnv tz{"TZ", "JST-9"};
    TZone() { tzset(); }
  };
  TZone zone;
  TTempDir tmp;
  WriteBytes(tmp.path() / "a.m01", "x");
  std::tm utc{};
  utc.tm_year = 2024 - 1900;
  utc.tm_mon = 2;
  utc.tm_mday = 5;
  utc.tm_hour = 4;  // 13:45:31 in Japan
  utc.tm_min = 45;
  utc.tm_sec = 31;
  std::time_t t = timegm(&utc);
  struct timespec times[2] = {{t, 0}, {t, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (tmp / "a.m01").c_str(), times, 0), 0);
  dosfs::DosDateTime want{static_cast<std::uint16_t>((44 << 9) | (3 << 5) | 5),
                          static_cast<std::uint16_t>((13 << 11) | (45 << 5) | 15)};
  EXPECT_EQ(dosfs::GetDateTime(tmp / "A.M01"), want);
  EXPECT_EQ(dosfs::FromDosDateTime(want), t - 1);  // seconds rounded down to even
  auto listed = dosfs::List(tmp.path().string(), "*.M??");
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].stamp, want);
  EXPECT_EQ(listed[0].size, 1u);

  dosfs::DosDateTime other{static_cast<std::uint16_t>((30 << 9) | (12 << 5) | 31),
                           static_cast<std::uint16_t>((23 << 11) | (59 << 5) | 29)};
  ASSERT_EQ(dosfs::SetDateTime(tmp / "a.m01", other), dosfs::Error::None);
  EXPECT_EQ(dosfs::GetDateTime(tmp / "a.m01"), other);
}

TEST(DosFs, Wildcards) {
  struct Case { const char* pattern; const char* name; bool match; };
  const Case cases[] = {
      {"*.*", "mok", true},          {"*", "a.b.c", true},          {"*.M??", "CODE.M05", true},
      {"*.M??", "code.m5", true},    {"*.M??", "CODE.L01", false},  {"code.l??", "CODE.L12", true},
      {"code.l??", "CODE.L123", false}, {"name.*", "name", true},   {"name.*", "name.txt", true},
      {"name.*", "names", false},    {"*.BAK", "CODE.M05.BAK", true}, {"*.M??", "CODE.M05.BAK", false},
      {"mok", "MOK", true},          {"mok", "mok.bak", false},     {"?.txt", "ab.txt", false},
      {"*.txt", "表.TXT", true},     {"?.txt", "表.txt", true},
  };
  for (const Case& c : cases) EXPECT_EQ(dosfs::MatchWildcard(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(DosFs, ListingIsSortedAndFiltered) {
  TTempDir tmp;
  for (const char* n : {"b.M02", "a.m01", "a.L01", "c.txt"}) WriteBytes(tmp.path() / n, n);
  std::filesystem::create_directory(tmp.path() / "D.M03");
  auto all = dosfs::List(tmp.path().string());
  ASSERT_EQ(all.size(), 5u);
  auto bodies = dosfs::List(tmp / ".", "*.m??");
  ASSERT_EQ(bodies.size(), 3u);
  EXPECT_EQ(bodies[0].name, "D.M03");
  EXPECT_TRUE(bodies[0].isDirectory);
  EXPECT_EQ(bodies[1].name, "a.m01");
  EXPECT_EQ(bodies[2].name, "b.M02");
  EXPECT_TRUE(dosfs::List(tmp / "missing").empty());
  // One path with the pattern as its last component, as DOS searches take it.
  WriteBytes(tmp.path() / "hosoku" / "\xEF\xBE\x8E\xEF\xBD\xBF\xEF\xBD\xB8", "no name");  // "ﾎｿｸ" in UTF-8
  WriteBytes(tmp.path() / "hosoku" / "12.\xEF\xBE\x8E\xEF\xBD\xBF\xEF\xBD\xB8", "desc");
  WriteBytes(tmp.path() / "hosoku" / "FINDER", "f");
  auto found = dosfs::Find(tmp / "HOSOKU\\*.ﾎｿｸ");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, "12.ﾎｿｸ");
  EXPECT_EQ(dosfs::Find(tmp / "hosoku/finder").size(), 1u);
}

TEST(DosFs, TextModeWritesCrLf) {
  TTempDir tmp;
  struct Case { const char* mode; const char* want; };
  for (Case c : {Case{"wt", "a\r\nb\r\n\r\nc"}, Case{"w", "a\r\nb\r\n\r\nc"}, Case{"wb", "a\nb\n\nc"}}) {
    dosfs::TFile f = dosfs::TFile::Open(tmp / "t.txt", c.mode);
    ASSERT_TRUE(f) << c.mode;
    EXPECT_TRUE(f.Write("a\nb"));
    EXPECT_TRUE(f.Printf("\n%sc", "\n"));
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(ReadBytes(tmp.path() / "t.txt"), c.want) << c.mode;
  }
  dosfs::TFile a = dosfs::TFile::Open(tmp / "t.txt", "at");
  ASSERT_TRUE(a);
  a.PutC('\n');
  a.Close();
  EXPECT_EQ(ReadBytes(tmp.path() / "t.txt"), "a\nb\n\nc\r\n");
  // Reading never translates.
  dosfs::TFile r = dosfs::TFile::Open(tmp / "t.txt", "rt");
  std::string back(16, '\0');
  back.resize(r.Read(back.data(), back.size()));
  EXPECT_EQ(back, "a\nb\n\nc\r\n");
  EXPECT_TRUE(r.AtEnd());
}

TEST(DosFs, ReplaceFileKeepsTheOldFileUntilCommit) {
  TTempDir tmp;
  WriteBytes(tmp.path() / "MOKTUR.INI", "old\r\n");
  {
    dosfs::TReplaceFile rf(tmp / "moktur.ini", true);
    ASSERT_TRUE(rf.IsOpen());
    rf.File().Write("half\n");
  }  // no Commit: the old file stays, the temporary is gone
  EXPECT_EQ(ReadBytes(tmp.path() / "MOKTUR.INI"), "old\r\n");
  EXPECT_EQ(dosfs::List(tmp.path().string(), "*").size(), 1u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path()), {}), 1);
  {
    dosfs::TReplaceFile rf(tmp / "moktur.ini", true);
    rf.File().Write("new\n");
    EXPECT_TRUE(rf.Commit());
    EXPECT_FALSE(rf.Commit());
  }
  EXPECT_EQ(ReadBytes(tmp.path() / "MOKTUR.INI"), "new\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path()), {}), 1);

  // The rename fails (the target is a folder with files): Commit says so and nothing is left behind.
  WriteBytes(tmp.path() / "busy" / "x", "x");
  {
    dosfs::TReplaceFile rf(tmp / "busy", false);
    ASSERT_TRUE(rf.IsOpen());
    rf.File().Write("data");
    EXPECT_FALSE(rf.Commit());
  }
  EXPECT_EQ(ReadBytes(tmp.path() / "busy" / "x"), "x");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path()), {}), 2);
  // A folder that does not exist cannot take a replacement.
  EXPECT_FALSE(dosfs::TReplaceFile(tmp / "nowhere\\f.txt", true).IsOpen());
}

TEST(DosFs, AWriteInAFolderRemovesTheStaleTemporariesOfKilledRewrites) {
  TTempDir tmp;
  const auto age = [&](const char* name, int seconds) {
    WriteBytes(tmp.path() / name, "half");
    const timespec stamp{std::time(nullptr) - seconds, 0};
    const timespec times[2] = {stamp, stamp};
    ASSERT_EQ(::utimensat(AT_FDCWD, (tmp.path() / name).c_str(), times, 0), 0);
  };
  age(".moktur.ini.tmp0123456789abcdef", 120);  // left by a rewrite killed two minutes ago
  age(".mail.ttl.tmpfedcba9876543210", 10);     // may belong to a rewrite running now
  age(".note.tmp0123", 120);                    // not a name of ours
  age("keep.tmp0123456789abcdef", 120);
  {
    dosfs::TReplaceFile rf(tmp / "other.txt", true);
    rf.File().Write("x\n");
    ASSERT_TRUE(rf.Commit());
  }
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / ".moktur.ini.tmp0123456789abcdef"));
  for (const char* kept : {".mail.ttl.tmpfedcba9876543210", ".note.tmp0123", "keep.tmp0123456789abcdef"}) {
    EXPECT_TRUE(std::filesystem::exists(tmp.path() / kept)) << kept;
  }
}

TEST(DosFs, ReplaceFileNeverWritesThroughALink) {
  TTempDir tmp;
  WriteBytes(tmp.path() / "elsewhere" / "victim", "keep");
  std::filesystem::create_symlink(tmp.path() / "elsewhere" / "victim", tmp.path() / "moktur.ini");
  {
    dosfs::TReplaceFile rf(tmp / "MOKTUR.INI", true);
    ASSERT_TRUE(rf.IsOpen());
    rf.File().Write("new\n");
    ASSERT_TRUE(rf.Commit());
  }
  EXPECT_EQ(ReadBytes(tmp.path() / "elsewhere" / "victim"), "keep");
  EXPECT_FALSE(std::filesystem::is_symlink(tmp.path() / "moktur.ini"));
  EXPECT_EQ(ReadBytes(tmp.path() / "moktur.ini"), "new\r\n");
  if (geteuid() != 0) {  // a read-only file is not replaced (root may write anything)
    chmod((tmp / "moktur.ini").c_str(), 0444);
    EXPECT_FALSE(dosfs::TReplaceFile(tmp / "moktur.ini", true).IsOpen());
  }
}

mode_t ModeOf(const std::filesystem::path& p) {
  struct stat st;
  EXPECT_EQ(stat(p.c_str(), &st), 0);
  return st.st_mode & 0777;
}

TEST(DosFs, PrivateFilesAre0600) {
  TTempDir tmp;
  mode_t old = umask(022);
  dosfs::TFile::Open(tmp / "a.tur", "wb", dosfs::Access::Private).Close();
  EXPECT_EQ(ModeOf(tmp.path() / "a.tur"), 0600u);
  dosfs::TFile::Open(tmp / "plain.txt", "wb").Close();
  EXPECT_EQ(ModeOf(tmp.path() / "plain.txt"), 0644u);
  {
    dosfs::TReplaceFile rf(tmp / "plain.txt", true, dosfs::Access::Private);
    rf.File().Write("password=x\n");
    ASSERT_TRUE(rf.Commit());
  }
  EXPECT_EQ(ModeOf(tmp.path() / "plain.txt"), 0600u);
  // A copy of a private file stays private.
  ASSERT_EQ(dosfs::CopyFile(tmp / "plain.txt", tmp / "copy.txt"), dosfs::Error::None);
  EXPECT_EQ(ModeOf(tmp.path() / "copy.txt"), 0600u);
  EXPECT_EQ(ReadBytes(tmp.path() / "copy.txt"), "password=x\r\n");
  umask(old);
}

// Every name in the folder tree, so that a left-over temporary shows.
std::vector<std::string> NamesUnder(const std::filesystem::path& root) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    names.push_back(std::filesystem::relative(e.path(), root).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(DosFs, ReplaceBatchPutsEveryFileInPlaceWithTheGuaranteesOfOne) {
  TTempDir tmp;
  WriteBytes(tmp.path() / "a" / "ONE.INI", "old1");
  chmod((tmp.path() / "a" / "ONE.INI").c_str(), 0640);
  WriteBytes(tmp.path() / "elsewhere" / "victim", "keep");
  std::filesystem::create_directory(tmp.path() / "b");
  std::filesystem::create_symlink(tmp.path() / "elsewhere" / "victim", tmp.path() / "b" / "two.ini");
  WriteBytes(tmp.path() / "ro.ini", "ro");
  chmod((tmp.path() / "ro.ini").c_str(), 0444);
  const bool root = geteuid() == 0;  // root may write a read-only file
  {
    dosfs::TReplaceBatch batch;
    ASSERT_TRUE(batch.Add(tmp / "a\\one.ini", "new1\n", true));
    ASSERT_TRUE(batch.Add(tmp / "B\\TWO.INI", "new2\n", false));
    ASSERT_TRUE(batch.Add(tmp / "fresh.ini", "new3", false));
    EXPECT_EQ(batch.Add(tmp / "ro.ini", "x", false), root);
    EXPECT_EQ(ReadBytes(tmp.path() / "a" / "ONE.INI"), "old1");  // nothing is in place before the commit
    EXPECT_EQ(batch.Commit(), root);  // the read-only file was not replaced
  }
  EXPECT_EQ(ReadBytes(tmp.path() / "a" / "ONE.INI"), "new1\r\n");
  EXPECT_EQ(ModeOf(tmp.path() / "a" / "ONE.INI"), 0640u);
  EXPECT_EQ(ReadBytes(tmp.path() / "elsewhere" / "victim"), "keep");  // a link is replaced, not written through
  EXPECT_FALSE(std::filesystem::is_symlink(tmp.path() / "b" / "two.ini"));
  EXPECT_EQ(ReadBytes(tmp.path() / "b" / "two.ini"), "new2\n");
  EXPECT_EQ(ReadBytes(tmp.path() / "fresh.ini"), "new3");
  if (!root) {
    EXPECT_EQ(ReadBytes(tmp.path() / "ro.ini"), "ro");
  }
  EXPECT_EQ(NamesUnder(tmp.path()), (std::vector<std::string>{"a", "a/ONE.INI", "b", "b/two.ini", "elsewhere",
                                                              "elsewhere/victim", "fresh.ini", "ro.ini"}));
}

TEST(DosFs, ReplaceBatchLeavesTargetsWhenNotCommittedOrWhenARenameFails) {
  TTempDir tmp;
  WriteBytes(tmp.path() / "one.ini", "old");
  WriteBytes(tmp.path() / "busy" / "x", "x");  // a folder with files cannot be renamed over
  {
    dosfs::TReplaceBatch batch;
    ASSERT_TRUE(batch.Add(tmp / "one.ini", "new", false));
  }  // no Commit
  EXPECT_EQ(ReadBytes(tmp.path() / "one.ini"), "old");
  EXPECT_EQ(NamesUnder(tmp.path()), (std::vector<std::string>{"busy", "busy/x", "one.ini"}));

  dosfs::TReplaceBatch batch;
  ASSERT_TRUE(batch.Add(tmp / "busy", "data", false));
  ASSERT_TRUE(batch.Add(tmp / "one.ini", "new", false));
  EXPECT_FALSE(batch.Commit());
  EXPECT_EQ(ReadBytes(tmp.path() / "one.ini"), "new");  // the others are still replaced
  EXPECT_EQ(ReadBytes(tmp.path() / "busy" / "x"), "x");
  EXPECT_EQ(NamesUnder(tmp.path()), (std::vector<std::string>{"busy", "busy/x", "one.ini"}));
  EXPECT_TRUE(batch.Commit());  // the batch is empty again
}

TEST(DosFs, FileOperations) {
  TTempDir tmp;
  WriteBytes(tmp.path() / "a.txt", "a");
  WriteBytes(tmp.path() / "b.txt", "b");
  EXPECT_EQ(dosfs::Rename(tmp / "A.TXT", tmp / "B.TXT"), dosfs::Error::Exists);
  EXPECT_EQ(dosfs::Rename(tmp / "a.txt", tmp / "A.txt"), dosfs::Error::None);  // change of case only
  EXPECT_TRUE(std::filesystem::exists(tmp.path() / "A.txt"));
  EXPECT_EQ(dosfs::Rename(tmp / "a.txt", tmp / "c.txt"), dosfs::Error::None);
  EXPECT_EQ(ReadBytes(tmp.path() / "c.txt"), "a");
  EXPECT_EQ(dosfs::Rename(tmp / "zz", tmp / "yy"), dosfs::Error::NotFound);
  EXPECT_EQ(dosfs::MakeDir(tmp / "Sub"), dosfs::Error::None);
  EXPECT_EQ(dosfs::MakeDir(tmp / "SUB"), dosfs::Error::Exists);
  WriteBytes(tmp.path() / "Sub" / "f", "f");
  EXPECT_EQ(dosfs::RemoveDir(tmp / "sub"), dosfs::Error::NotEmpty);
  EXPECT_EQ(dosfs::Remove(tmp / "SUB\\F"), dosfs::Error::None);
  EXPECT_EQ(dosfs::RemoveDir(tmp / "sub"), dosfs::Error::None);
  EXPECT_EQ(dosfs::Remove(tmp / "gone"), dosfs::Error::NotFound);
  EXPECT_EQ(dosfs::CopyFile(tmp / "gone", tmp / "b.txt"), dosfs::Error::NotFound);
  EXPECT_EQ(ReadBytes(tmp.path() / "b.txt"), "b");
  EXPECT_EQ(dosfs::FileSize(tmp / "C.TXT"), 1u);
  EXPECT_TRUE(dosfs::FreeSpace(tmp / "new\\deeper").has_value());
}

TEST(DosFs, Join) {
  struct Case { const char* base; const char* name; const char* want; };
  const Case cases[] = {{"", "a", "a"}, {"log", "a", "log/a"}, {"log/", "a", "log/a"},
                        {"C:\\log\\", "a", "C:\\log\\a"}, {"log", "\\a", "log/a"},
                        {"ソ", "a", "ソ/a"}};  // the trail byte 0x5C is not a separator
  for (const Case& c : cases) EXPECT_EQ(dosfs::Join(c.base, c.name), c.want) << c.base;
}

TEST(DosFs, WindowsDirectory) {
  TTempDir tmp;
  {
    TEnv w("MOKTUR_WINDIR", (tmp / "win").c_str());
    EXPECT_EQ(dosfs::WindowsDirectory(), tmp / "win");
    EXPECT_EQ(dosfs::SystemDirectory(), (tmp.path() / "win" / "system").string());
    EXPECT_TRUE(std::filesystem::is_directory(tmp.path() / "win" / "system"));
  }
  TEnv w("MOKTUR_WINDIR", nullptr);
  {
    TEnv x("XDG_CONFIG_HOME", (tmp / "xdg").c_str());
    EXPECT_EQ(dosfs::WindowsDirectory(), (tmp.path() / "xdg" / "moktur").string());
  }
  TEnv x("XDG_CONFIG_HOME", nullptr);
  TEnv h("HOME", (tmp / "home").c_str());
  EXPECT_EQ(dosfs::WindowsDirectory(), (tmp.path() / "home" / ".config" / "moktur").string());
  EXPECT_TRUE(std::filesystem::is_directory(tmp.path() / "home" / ".config" / "moktur"));
}

TEST(DosFs, SearchPathTakesOnlyOwnedFilesFromPath) {
  TTempDir tmp;
  WriteBytes(tmp.path() / "bin" / "MOKTUR.INI", "x");
  std::string old = dosfs::CurrentDirectory();
  ASSERT_TRUE(dosfs::ChangeDirectory(tmp.path().string()));
  TEnv path("PATH", ("/nonexistent::" + (tmp / "bin")).c_str());
  chmod((tmp / "bin/MOKTUR.INI").c_str(), 0644);
  EXPECT_EQ(dosfs::SearchPath("moktur.ini"), tmp / "bin/MOKTUR.INI");
  chmod((tmp / "bin/MOKTUR.INI").c_str(), 0666);
  EXPECT_FALSE(dosfs::SearchPath("moktur.ini"));
  EXPECT_EQ(dosfs::SearchPath("moktur.ini", false), tmp / "bin/MOKTUR.INI");
  // The current directory comes first and is not subject to the rule.
  WriteBytes(tmp.path() / "moktur.ini", "here");
  chmod((tmp / "moktur.ini").c_str(), 0666);
  EXPECT_EQ(dosfs::SearchPath("MOKTUR.INI"), "moktur.ini");
  EXPECT_FALSE(dosfs::SearchPath("other.ini"));
  ASSERT_TRUE(dosfs::ChangeDirectory(old));
}

TEST(DosFs, SearchPathRefusesALinkOfSomebodyElse) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a link another owner";
  TTempDir tmp;
  WriteBytes(tmp.path() / "mine" / "lembrak.ini", "x");
  chmod((tmp / "mine/lembrak.ini").c_str(), 0644);
  std::filesystem::create_directory(tmp.path() / "shared");
  std::filesystem::create_symlink(tmp.path() / "mine" / "lembrak.ini", tmp.path() / "shared" / "lembrak.ini");
  TEnv path("PATH", (tmp / "shared").c_str());
  EXPECT_EQ(dosfs::SearchPath("lembrak.ini"), tmp / "shared/lembrak.ini");  // our own link is fine
  ASSERT_EQ(lchown((tmp / "shared/lembrak.ini").c_str(), 4242, 4242), 0);
  EXPECT_FALSE(dosfs::SearchPath("lembrak.ini"));
}

TEST(DosFs, FolderOfIsWhatStandsBeforeTheLastSeparator) {
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\MOKTUR\\MOKTUR.INI", "C:\\MOKTUR"},
      {"/home/me/ABCD1234.INI", "/home/me"},
      {"/term/SARFUNDO.EXE", "/term"},      // any program name, not a fixed 12 characters
      {"/t/x.exe", "/t"},
      {"/SARFUNDO.EXE", "/"},
      {"MOKTUR.INI", ""},
      {"C:\\表\\SARFUNDO.EXE", "C:\\表"},  // 表 ends in 0x5C, which is no separator there
      {"C:\\a\\表", "C:\\a"},
  };
  for (const auto& [path, folder] : cases) EXPECT_EQ(dosfs::FolderOf(path), folder) << path;
}

}  // namespace
