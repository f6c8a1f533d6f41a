// The fixed areas, the forum lists, the notices at login, the service requests of mok., the mail
// split and the divided forum, patrolled against the stand-in: what the patrol or MOK file held,
// what the stand-in kept, what the store holds afterwards; and the transcript filed by the raw log
// import gives the same area logs.
#include <gtest/gtest.h>

#include "dll/forum_list_dialogs.h"
#include "dll/tool_dialogs.h"
#include "e2e/e2e_fixture.h"
#include "helpers/text_routines.h"
#include "lists/supplement_text.h"
#include "platform/text/cp932.h"
#include "service/member_content.h"
#include "service/message_file.h"
#include "settings/initial.h"
#include "store/header_lines.h"
#include "store/raw_log_import.h"

namespace {

// The tests look under this account for the outcome of a patrol: its absence notice, its profile,
// its gifts and its password.
constexpr const char* kMember = "MOK00001";
// The other party of the requests: its profile is fetched, and gifts and mails are sent to its
// folder and box.
constexpr const char* kFriend = "MOK00002";

// Fills the fields that the tests vary and gives every record the same date. The recipient is not
// a parameter, so a caller that needs one sets it on the result.
service::TRecord Record(int number, std::string from, std::string subject, std::vector<std::string> body) {
  service::TRecord r;
  r.number = number;
  r.from = std::move(from);
  r.date = "96/05/07 12:34";
  r.subject = std::move(subject);
  r.body = std::move(body);
  return r;
}

class TServiceAreasTest : public e2e::TPatrolTest {
 protected:
  void SetUp() override {
    SetUpService();
    const std::filesystem::path root = Content();
    std::filesystem::create_directories(root / "notices");
    service::WriteFileBytes(root / "notices" / "opening.txt", "本日は点検日です\r\n");
    service::WriteFileBytes(root / "notices" / "flash.txt", "新サービス開始\r\n");
    // Two items, so the first test expects two NEWS headers in nifnews.
    service::WriteRecords(root / "notices" / "news.txt",
                          {Record(1, "", "料金改定のお知らせ", {"四月から変わります"}),
                           Record(2, "", "新フォーラム", {"FG003 が開きました"})});
    member().SetProfile(kFriend, {"趣味  将棋"});
    member().SetDisclosed(kFriend, true);
    const std::filesystem::path mine = member().MemberFolder(kMember);
    std::filesystem::create_directories(mine);
    service::WriteFileBytes(mine / "bill.txt", "  96/05/07   12分   300円\r\n");
    // Only clip1 gets a file. The first test also patrols *CLIP2 and relies on there being nothing
    // to fetch for it.
    service::WriteRecords(mine / "clip1.txt", {Record(1, "", "円相場", {"円高が進む"}), Record(2, "", "株価", {"反発"})});
    // The lambda is called on the spot because the recipient has to be set after Record returns.
    // The subject is what the first test looks for in sdl.log.
    service::WriteRecords(mine / "sent.txt", {[] {
                            service::TRecord r = Record(1, kMember, "会合の件", {});
                            r.to = kFriend;
                            return r;
                          }()});
    // Section 1 is the share number that the *SHARE and *CHECKSHARE requests name.
    service::WriteFileBytes(root / "shares.ini", "[1]\r\nname=もくツール\r\n");
  }

  // Built anew on each call, so a check made after a patrol does not go through an object created
  // before it.
  service::TMemberContent member() const { return service::TMemberContent(Content()); }

  // The area logs a patrol writes (for the cross-check).
  static bool IsAreaLog(const std::string& name) {
    return name == "nifnews" || name == "bill" || name == "clip1" || name == "clip2" || name == "mail";
  }

  // Keeps the lines that the area's header recogniser accepts, so the size of the result is the
  // number of entries in the log. The area is not the file name: clip1 is read as CLIP, and
  // mailid01.log as MAIL.
  std::vector<std::string> HeadersOf(const std::string& file, std::string_view area) const {
    std::vector<std::string> headers;
    std::vector<std::string> lines;
    engine::ReadTextLines((Log() / file).string(), lines);
    for (const std::string& line : lines)
      if (IsListHeaderLine(area, line)) headers.push_back(line);
    return headers;
  }

  // A substring search over the reported lines, so a command word alone is enough to find its
  // report.
  bool CheckMokHas(std::string_view text) const {
    return std::any_of(checkMok_.begin(), checkMok_.end(),
                       [text](const std::string& l) { return l.find(text) != std::string::npos; });
  }
};

TEST_F(TServiceAreasTest, FixedAreasListsAndNoticesReachTheStoreOnce) {
  // The first list holds the sections to patrol and the second the options. The same course serves
  // the second patrol at the end of the test.
  WriteCourse({"*MYFORUM", "*ALLFORUM", "*SDL", "*NEWS", "*BILL", "*CLIP1", "*CLIP2"}, {"*MREAD"});
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done) << detail_;

  // What the lists read: the forum lists through the new-forum dialog's reader.
  for (const char* name : {"myforum.log", "allfrm.log"}) {
    const std::vector<TListedForum> forums = ReadForumList((Log() / name).string());
    ASSERT_EQ(forums.size(), 2u) << name;
    EXPECT_EQ(forums[0].code, "FG001");
    EXPECT_EQ(forums[1].code, "FG002");
  }
  EXPECT_EQ(HeadersOf("nifnews", "NEWS").size(), 2u);
  EXPECT_EQ(HeadersOf("bill", "BILL").size(), 1u);
  EXPECT_NE(Store("bill").find("300円"), std::string::npos);
  const std::vector<std::string> clips = HeadersOf("clip1", "CLIP");
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_NE(clips[0].find("円相場"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Log() / "clip2"));  // an empty folder leaves no log
  EXPECT_NE(Store("sdl.log").find("会合の件"), std::string::npos);
  EXPECT_EQ(Store("opening.log"), "本日は点検日です\r\n");
  EXPECT_EQ(Store("flash"), "新サービス開始\r\n");
  EXPECT_FALSE(CheckMokHas("*NEWS")) << "a served area is not reported";
  EXPECT_FALSE(CheckMokHas("*MYFORUM"));
  // The session record reads as one call in the access-time dialog.
  const std::vector<TCallMonth> calls = SumCallRecord(Read(env_.Cwd() / "phone.txt"));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].sessions, 1);

  // The transcript filed by the raw log import gives the same area logs.
  const std::filesystem::path imported = env_.Cwd() / "imported";
  // The import gets a folder of its own, so its files cannot mix with the logs the patrol wrote
  // and the two snapshots can be compared by name.
  std::filesystem::create_directories(imported);
  TInitial settings;
  settings.logpath = imported.string();
  ASSERT_EQ(rawlog::ImportRawLog((env_.Cwd() / "scroll.txt").string(), settings).status, rawlog::TRawLogStatus::Done);
  const auto filed = Snapshot(imported);
  int compared = 0;
  // The walk starts from the patrol's logs and passes over those that IsAreaLog does not name,
  // such as sdl.log, opening.log and the forum lists.
  for (const auto& [name, bytes] : Snapshot(Log())) {
    if (!IsAreaLog(name)) continue;
    ++compared;
    ASSERT_TRUE(filed.count(name)) << name;
    EXPECT_EQ(filed.at(name), bytes) << name << "\n" << cp932::ToUtf8(filed.at(name));
  }
  // Without this count the loop would also succeed if it had compared nothing, for example after a
  // log was renamed.
  EXPECT_EQ(compared, 4);  // mail, nifnews, bill, clip1

  // Read news and clippings are not fetched again.
  const std::string news = Store("nifnews");
  const std::string clip = Store("clip1");
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done) << detail_;
  EXPECT_EQ(Store("nifnews"), news);
  EXPECT_EQ(Store("clip1"), clip);
}

// One row per service request: the lines of mok., what the stand-in keeps afterwards, and whether
// the request left mok.
struct TRequestRow {
  // Names the row in the trace of a failed check.
  const char* behaviour;
  // Written to mok as it stands. For a row that is not consumed, the start of the first line is
  // also what the report is searched for.
  std::vector<std::string> mok;
  // Asked after the patrol with newly built content objects. A row that needs only one of the two
  // takes the other as auto&.
  std::function<bool(const service::TMemberContent&, const service::TContent&)> served;
  // True when mok must be gone or empty afterwards. False means that the lines stay and must also
  // be reported.
  bool consumed;
};

TEST_F(TServiceAreasTest, ServiceRequestsOfTheMokFileReachTheService) {
  const std::filesystem::path upload = env_.Cwd() / "tool.bin";
  // The length is given as five bytes, and the binary mail row looks for that size after the file
  // name in the delivered body.
  testsupport::WriteBytes(upload, std::string("\x01\x02\x03\x04\x05", 5));
  // A gift from the friend that waits for the member, so that *RECEIVEGIFT has something to mark
  // as read.
  member().Give(kFriend, kMember, 2, "いつもありがとう");
  {
    // The mail that the *DELMAIL row cancels. The block ends the life of this content object
    // before the first patrol starts.
    service::TContent content = Service();
    content.Deliver(kFriend, Record(0, kMember, "取り消すメール", {"本文"}));
  }
  const std::vector<TRequestRow> rows = {
      {"joining a forum sets the handle", {"*NEWFORUM", "FG002", "しんハンドル"},
       [](auto&, const service::TContent& c) { return c.MemberHandle("FG002", kMember) == "しんハンドル"; }, true},
      {"the absence notice is set", {"*SETFUZAI", "出張中です", "/POST"},
       [](const service::TMemberContent& m, auto&) { return m.Absence(kMember) == std::vector<std::string>{"出張中です"}; },
       true},
      {"and cleared", {"*RESETFUZAI"}, [](const service::TMemberContent& m, auto&) { return !m.Absence(kMember); }, true},
      {"the profile is made public", {"*DISCLOSE"},
       [](const service::TMemberContent& m, auto&) { return m.Disclosed(kMember); }, true},
      {"and secret again", {"*SECRET"}, [](const service::TMemberContent& m, auto&) { return !m.Disclosed(kMember); },
       true},
      {"a profile is registered", {"*SETPROF", "趣味  囲碁", "/POST"},
       [](const service::TMemberContent& m, auto&) { return m.Profile(kMember) == std::vector<std::string>{"趣味  囲碁"}; },
       true},
      {"an access gift goes out", {"*ACCESSGIFT", kFriend, "1", "おめでとう"},
       [](const service::TMemberContent& m, auto&) {
         // Exactly one gift is expected here, because the gift given before the rows went to the
         // member's folder, not to the friend's.
         const auto gifts = service::ReadRecords(m.MemberFolder(kFriend) / "gifts.txt");
         return gifts.size() == 1 && gifts[0].from == kMember;
       },
       true},
      {"gifts are received", {"*RECEIVEGIFT"},
       [](const service::TMemberContent& m, auto&) {
         // If the folder held no gift, at(0) would throw and the row would fail rather than read
         // past the end.
         return service::ReadRecords(m.MemberFolder(kMember) / "gifts.txt").at(0).read;
       },
       true},
      {"a remittance is paid", {"*SHARE", "1"},
       [](const service::TMemberContent& m, auto&) { return m.Payments(1, "", "") == 1; }, true},
      {"the payment check asks the service", {"*CHECKSHARE", "1", "", "1231"},
       [](auto&, auto&) { return true; }, true},
      {"an unread sent mail is cancelled", {"*DELMAIL", kFriend, "メール送信取消"},
       [](auto&, const service::TContent& c) {
         // No mail from the member may remain in the friend's box. This row has to stay ahead of
         // the binary mail row, which sends to the same box.
         const auto box = c.MailBox(kFriend);
         return std::none_of(box.begin(), box.end(), [](const service::TRecord& r) { return r.from == kMember; });
       },
       true},
      {"a binary mail uploads the named file", {"*BMAIL", "*UPLOAD TYPE:BIN PROT:BPL", upload.string(), "道具", kFriend, ""},
       [](auto&, const service::TContent& c) {
         // The new mail is taken from the end of the box, and the test for an empty box must come
         // first because back() needs an element.
         const auto box = c.MailBox(kFriend);
         return !box.empty() && box.back().subject == "【B-Mail】道具" &&
                box.back().body.at(0).find("tool.bin  5 ") != std::string::npos;
       },
       true},
      {"a folder is never uploaded", {"*BMAIL", "*UPLOAD TYPE:BIN PROT:BPL", env_.Cwd().string(), "道具", kFriend, ""},
       [](auto&, auto&) { return true; }, false},
      {"the file finder's results are kept for the supplement list", {"*FILE", "D0101", "*END"},
       [this](auto&, auto&) {
         std::vector<std::string> lines;
         engine::ReadTextLines((Log() / "hosoku" / "FINDER").string(), lines);
         // The first line of FINDER is skipped and the next three go to FinderBlock, so fewer than
         // four lines give no block and the row fails.
         const auto block = lines.size() >= 4 ? lists::FinderBlock(lines[1], lines[2], lines[3]) : std::nullopt;
         return block && block->starts_with("*GO FG001\n*LIB 1\n");
       },
       true},
      {"words the stand-in has no counterpart for stay (last row)",
       {"*TELNET example.com 23", "*READ 3", "*SUBT", "*HELLO", "*LOGOFF"}, [](auto&, auto&) { return true; }, false},
  };
  for (const TRequestRow& row : rows) {
    SCOPED_TRACE(row.behaviour);
    // Lines left by a row that is not consumed must not be carried out again with the next row.
    std::filesystem::remove(Mok() / "mok");
    WriteMok("mok", row.mok);
    WriteCourse({}, {"*MREAD"});
    ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done) << detail_;
    EXPECT_TRUE(row.served(member(), Service()));
    // A removed file and an empty one both count as carried out, so only remaining bytes mean that
    // the request was left.
    const bool left = std::filesystem::exists(Mok() / "mok") && !Read(Mok() / "mok").empty();
    EXPECT_EQ(left, !row.consumed) << Read(Mok() / "mok");
    if (!row.consumed) {
      // Six characters are enough to recognise the command: "*TELNET example.com 23" is searched
      // for as "*TELNE".
      EXPECT_TRUE(CheckMokHas(row.mok.front().substr(0, 6))) << "reported in checkmok.log";
    }
  }
  // This runs after the loop, when the latest patrol was that of the last row, so that row must
  // stay last. Here each of its lines is looked for, not just the first.
  for (const std::string& line : rows.back().mok) EXPECT_TRUE(CheckMokHas(line)) << line;
}

TEST_F(TServiceAreasTest, ALibraryUploadSendsOnlyTheNamedRegularFile) {
  const std::filesystem::path tool = env_.Cwd() / "tool.lzh";
  // The explicit length of 6 keeps the zero byte, at which a plain C string would end after "LZH".
  // With the 300 filler bytes the file has 306, and the comparison with the library's copy covers
  // them all.
  const std::string bytes = std::string("LZH\0\x01\xff", 6) + std::string(300, 'x');
  testsupport::WriteBytes(tool, bytes);
  // Kept apart from the other lines because exactly these five are expected to remain in
  // FG001.MOK.
  const std::vector<std::string> device = {"*FG001", "*LIB 1", "SUB:ゼロ", "/POST", "/dev/zero"};
  // Three uploads to the same library follow each other: one with a regular file, one ended by
  // *CAN, and the one that names a device.
  std::vector<std::string> mok = {"*FG001", "*LIB 1", "SUB:新しい道具", "便利です", "/POST", tool.string(),
                                  "*FG001", "*LIB 1", "SUB:やめた", "*CAN"};
  mok.insert(mok.end(), device.begin(), device.end());
  WriteMok("FG001.MOK", mok);
  WriteCourse({"*MOKLIST", "FG001.MOK", "*END"}, {"*MREAD"});
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done) << detail_;

  const std::vector<service::TRecord> files = Service().Library("FG001", 1);
  // Stops the test on an empty library, since the checks below call back().
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(files.back().name, "tool.lzh");
  EXPECT_EQ(files.back().subject, "新しい道具");
  EXPECT_EQ(files.back().body, std::vector<std::string>{"便利です"});
  EXPECT_EQ(Service().LibraryFile("FG001", 1, "tool.lzh"), bytes);
  // The cancelled upload is gone unsent; the device stays reserved and is reported.
  EXPECT_EQ(Read(Mok() / "FG001.MOK"), e2e::CrLf(device));
  EXPECT_TRUE(CheckMokHas("*CAN"));
  EXPECT_TRUE(CheckMokHas("/dev/zero"));
  EXPECT_EQ(std::count_if(files.begin(), files.end(), [](const service::TRecord& f) { return f.subject == "やめた"; }), 0);
}

TEST_F(TServiceAreasTest, ProfilesAreFiledAndPasswordsChangeUnseen) {
  // *CHGP takes three lines: the command with the account, the old password and the new one.
  WriteMok("mok", {"*PROF MOK00002", "*CHGP MOK00001", "mokpass1", "newpass9"});
  WriteCourse({}, {"*MREAD"});
  // The core is made here rather than through Patrol() because the changed password is read from
  // it after the run.
  engine::TPatrolCore core(Config());
  ASSERT_EQ(engine::RunPatrol(core, Address()), engine::TPatrolEnd::Done) << core.Detail();
  EXPECT_NE(Store("prof").find("趣味  将棋"), std::string::npos);
  EXPECT_EQ(core.ChangedPassword(), "newpass9");
  EXPECT_EQ(Service().Account(kMember)->password, "newpass9");
  EXPECT_FALSE(std::filesystem::exists(Mok() / "mok") && !Read(Mok() / "mok").empty());
  // No record holds either password.
  for (const char* record : {"scroll.txt", "checkmok.log", "phone.txt"}) {
    // The search runs over the raw bytes of each record, so a password would be found wherever it
    // stood in a line.
    const std::string bytes = Read(env_.Cwd() / record);
    EXPECT_EQ(bytes.find("mokpass1"), std::string::npos) << record;
    EXPECT_EQ(bytes.find("newpass9"), std::string::npos) << record;
  }

  // A wrong old password changes nothing, and the request stays.
  WriteMok("mok", {"*CHGP MOK00001", "wrongpw", "other99"});
  // The login has to use newpass9, because the first patrol changed the account. The old password
  // given inside the request is the wrong one.
  ASSERT_EQ(Patrol(Config("newpass9")), engine::TPatrolEnd::Done) << detail_;
  EXPECT_EQ(Service().Account(kMember)->password, "newpass9");
  EXPECT_NE(Read(Mok() / "mok").find("*CHGP"), std::string::npos);
  EXPECT_TRUE(CheckMokHas("*CHGP"));
  // The report has to name the command without repeating the password that was given with it.
  EXPECT_EQ(Read(env_.Cwd() / "checkmok.log").find("wrongpw"), std::string::npos);
}

TEST_F(TServiceAreasTest, FetchedMailIsSplitByTheAddressBooks) {
  // Group 1 lists the first author; the other senders go to 99 when asked for.
  testsupport::WriteBytes(Log() / "mailid1.def",
                          e2e::CrLf({"!@#", "もくたろう", "", "FALSE", "FALSE", "FALSE", "のぞみ               AUT00001"}));
  WriteCourse({}, {"*MREAD"});
  engine::TPatrolConfig config = Config();
  // The one address book in the list is group 1, whose mails are expected in mailid01.log.
  config.mailGroupFiles = {(Log() / "mailid1.def").string()};
  // Senders found in no address book go to mailid99.log with this set.
  config.mailOthers = true;
  ASSERT_EQ(Patrol(config), engine::TPatrolEnd::Done) << detail_;

  const std::vector<std::string> all = HeadersOf("mail", "MAIL");
  const std::vector<std::string> group = HeadersOf("mailid01.log", "MAIL");
  const std::vector<std::string> others = HeadersOf("mailid99.log", "MAIL");
  // The loop over the group's headers would pass on an empty list, so at least one mail has to be
  // there first.
  ASSERT_FALSE(group.empty());
  for (const std::string& h : group) EXPECT_EQ(ExtractSenderId(h, "MAIL"), "AUT00001");
  for (const std::string& h : others) EXPECT_NE(ExtractSenderId(h, "MAIL"), "AUT00001");
  // The two split logs must add up to the full log. With 3 mails in the group and 5 among the
  // others, mail must hold 8, so none is lost or filed twice.
  EXPECT_EQ(group.size() + others.size(), all.size()) << "the mail log keeps every mail";
}

TEST_F(TServiceAreasTest, ADividedForumAsksForItsRegistration) {
  // An empty file of this name in the forum's folder marks the forum as divided, and it has to
  // exist before the patrol visits.
  testsupport::WriteBytes(Content() / "forums" / "FG002" / "divided", "");
  WriteMok("FG002.MOK", {"*GO FG002", "*MES 1", "*#1"});
  // The forum is visited for its titles and also named in the MOK list, so the test covers both
  // what is not written and what is kept.
  WriteCourse({"*TITLE", "FG002", "*MESTITLE", "01", "*END", "*MOKLIST", "FG002.MOK", "*END"}, {"*MREAD"});
  // DividedForum() is read from the core after the run, so the test keeps the core instead of
  // calling Patrol().
  engine::TPatrolCore core(Config());
  ASSERT_EQ(engine::RunPatrol(core, Address()), engine::TPatrolEnd::Done) << core.Detail();
  EXPECT_TRUE(core.DividedForum());
  EXPECT_FALSE(std::filesystem::exists(Log() / "FG002.frm"));
  EXPECT_TRUE(std::filesystem::exists(Mok() / "FG002.MOK")) << "its reservations wait";
}

TEST_F(TServiceAreasTest, OptionsWithoutAnEffectHereSayWhy) {
  // Each of these words must appear in the report with a colon after it, the form in which the
  // reason is given.
  const std::vector<std::string> quiet = {"*MODEM", "*INTERNET", "*LIBSCAN", "*NOCOMMENT", "*LOGDATE",
                                          "*MYARTICLE", "*RTC", "*SCRIPTSTART"};
  // These five are acted on, so they must not be reported that way. They share one patrol with the
  // eight quiet ones.
  std::vector<std::string> options = {"*NEWMAIL", "*MAILSAVE", "*HOSOKU", "*IDCHECKOFF", "*ENDCMD"};
  options.insert(options.end(), quiet.begin(), quiet.end());
  WriteCourse({}, options);
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done) << detail_;
  for (const std::string& word : quiet) EXPECT_TRUE(CheckMokHas(word + ":")) << word;
  for (const char* acted : {"*NEWMAIL", "*MAILSAVE", "*HOSOKU", "*IDCHECKOFF", "*ENDCMD"})
    EXPECT_FALSE(CheckMokHas(std::string(acted) + ":")) << acted;
}

}  // namespace
