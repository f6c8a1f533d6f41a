// Makes the demo home once: a settings file, the engine's INI file and settings, a MOK folder and a
// log store of a few forums, as a patrol would have left them. Course 1 patrols the two forums of the
// service stand-in that scripts/demo.sh starts (FG001, FG002), its topic forum FTTOPIC, its Home Party
// (HPDEMO here) and its Patio PTSHOGI, as the member DEMO0001; the MOK file asks for the titles of
// two of its boards.
// Usage: make_demo <demo home>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/sjis_file.h"
#include "support/store_builder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TStoreMessage;

constexpr std::size_t kPathMax = 63;  // longest path the settings file keeps

// The folder as the settings file names it: absolute when it fits, else relative to the demo home
// (moktur runs with the demo home as its current directory).
std::string SettingsPath(const fs::path& home, const char* name) {
  const std::string full = (home / name).string();
  return full.size() <= kPathMax ? full : std::string(name);
}

void WriteSettings(const fs::path& home) {
  std::string ini = "[MOKTUR]\r\n";
  ini += "logpath=" + SettingsPath(home, "log") + "\r\n";
  ini += "mokpath=" + SettingsPath(home, "mok") + "\r\n";
  ini += "downpath=" + SettingsPath(home, "download") + "\r\n";
  // Last month's folder, so a log's messages can be moved there (ログ転送).
  ini += "oldlogcommon=" + SettingsPath(home, "oldlog") + "\r\n";
  ini += "oldlogpath1=" + SettingsPath(home, "oldlog/1996_02") + "\r\noldlogname1=&2:2月\r\n";
  ini += "user_id=DEMO0001\r\nuser_name=デモ会員\r\nterminal=TRUE\r\nhost_name=127.0.0.1\r\n\r\n";
  // The forum table is rebuilt from the store at the first start. The stand-in's forums: titles and
  // bodies of rooms 1 and 2 and the board on every patrol.
  ini += "[ACCESS]\r\nFG001=256 10 7 0 0 1048579 0 1048579 YES NO\r\nFG002=256 10 7 0 0 3 0 3 YES NO\r\n\r\n";
  // Course 1 patrols the stand-in's forums and areas, course 2 the forums of this store.
  ini += "[ACCESSLIST]\r\nFG001\r\nFG002\r\nFTTOPIC\r\nHPDEMO\r\nPTSHOGI\r\n\r\nFPC\r\nFBOOK\r\n\r\n\r\n\r\n\r\n";
  // The stand-in's Home Party and Patio: their owners and passwords (the settings file is the
  // member's alone).
  ini += "[HP]\r\nHPDEMO=AUT00001 hppass1\r\n\r\n[PATIO]\r\nPTSHOGI=AUT00002 ptpass1\r\n\r\n";
  ini += "[FORUMGROUP]\r\n趣味のフォーラム\r\n\r\n";
  testsupport::WriteBytes(home / "MOKTUR.INI", ini);
  ::chmod((home / "MOKTUR.INI").c_str(), 0600);
  testsupport::WriteBytes(home / "lembrak.ini", "[LEMBRAK]\r\nPort=COM1\r\n\r\n");
  // The engine's settings with the demo member's password (the stand-in's content has it): the
  // member's alone.
  testsupport::WriteBytes(home / "MOKTUR.TUR", "[LEMBRAK]\r\nPassword=demopass1\r\nTcpPort=23\r\n");
  ::chmod((home / "MOKTUR.TUR").c_str(), 0600);
  // The titles of the stand-in's second board and of its classified board's sub-boards.
  testsupport::WriteBytes(home / "mok" / "mok", "*BULTITLE 2\r\n*BULTITLE 3\r\n");
  fs::create_directories(home / "windows");
  fs::create_directories(home / "download");
}

void WriteStore(const fs::path& home) {
  testsupport::TStoreBuilder store((home / "log").string());
  store.At(testsupport::DosStamp(1996, 3, 1, 21, 30));

  store.Forum("FPC", "＜パソコン初心者フォーラム＞")
      .Room(1, "はじめまして")
      .Room(2, "ハードウェア")
      .Room(3, "ソフトウェア")
      .Messages(1, {{.id = "ABC01234", .handle = "たろう", .subject = "はじめまして", .body = "よろしくお願いします。"},
                    {.id = "DEF05678", .handle = "はなこ", .subject = "Re:はじめまして",
                     .body = "こちらこそ、よろしく。", .commentOn = 1}})
      .Messages(2, {{.id = "GHI09876", .handle = "じろう", .subject = "増設メモリについて",
                     .body = "８ＭＢ増設しました。\n快適です。"}})
      // Room 3 holds two threads: 5 answers 3 of last month's log, so its thread is a tree here and
      // a route that goes on in last month's folder.
      .Messages(3, {{.number = 5, .handle = "たろう", .subject = "Re:おすすめソフト", .body = "マクロも使えますか。", .commentOn = 3},
                    {.number = 6, .id = "DEF05678", .handle = "はなこ", .subject = "Re:Re:おすすめソフト",
                     .body = "使えます。", .commentOn = 5},
                    {.number = 7, .handle = "たろう", .subject = "Re:Re:Re:おすすめソフト", .body = "試してみます。", .commentOn = 6},
                    {.number = 8, .id = "GHI09876", .handle = "じろう", .subject = "Re:Re:おすすめソフト",
                     .body = "私も使っています。", .commentOn = 5},
                    {.number = 9, .id = "GHI09876", .handle = "じろう", .subject = "エディタの話", .body = "何を使っていますか。"},
                    {.number = 10, .id = "DEF05678", .handle = "はなこ", .subject = "Re:エディタの話", .body = "昔からの物です。",
                     .commentOn = 9}})
      .Library(1, "フリーソフト", {"TOOL.LZH", "EDIT.LZH"});
  store.Forum("FTRAVEL", "＜旅行フォーラム＞")
      .Room(1, "国内旅行")
      .Room(2, "海外旅行")
      .Messages(1, {{.handle = "旅人", .subject = "京都の紅葉", .body = "今年も見事でした。"},
                    // A link to a message of FPC that is in the store (1) and one that is not (5).
                    {.id = "GHI09876", .handle = "じろう", .subject = "旅行にもパソコンを",
                     .body = "持って行くならメモリの話が参考になります。\n{\\FPC\\MES 2\\1,5}"}})
      .Messages(2, 2);
  store.Forum("FBOOK", "＜読書フォーラム＞").Room(1, "新刊案内").Messages(1, 2);
  // Forums the first patrol of course 1 fills from the service stand-in.
  store.Forum("FG001", "＜パソコンフォーラム＞").Room(1, "雑談の部屋").Room(2, "質問コーナー");
  store.Forum("FG002", "＜旅行フォーラム＞").Room(1, "雑談の部屋").Room(2, "質問コーナー");
  store.Mail({{.id = "XYZ00001", .handle = "友人", .subject = "お元気ですか", .body = "近いうちに会いましょう。"}});
  store.News({{.subject = "今週のお知らせ", .body = "新しいフォーラムが開設されました。"}});
  store.HomeParty("HPDEMO", {{.handle = "幹事", .subject = "次回の集まり", .body = "来月の第一土曜日です。"},
                             {.id = "DEF05678", .subject = "参加します", .body = "楽しみにしています。"},
                             {.id = "GHI09876", .subject = "場所について", .body = "駅からの道を教えてください。"}});
  // The service's board menu: two boards a row up to the prompt.
  store.Lines("bbs.frm", {"掲示板", " 1.お知らせ                      2.サークル案内",
                          " 3.売ります買います              4.イベント情報", "＞"});
  // The stand-in's topic forum and Patio, as the first patrol finds them.
  store.Topic("FTTOPIC", {{1, "ニュース"}, {2, "会議室"}, {3, "ライブラリ"}, {4, "ご案内"}, {5, "分科会"}, {6, "伝言板"}});
  store.Lines("FTTOPIC.dat", {"[MAIN]", "01.ニュース", "02.会議室", "03.ライブラリ", "04.ご案内", "05.分科会", "06.伝言板"});
  store.Patio("PTSHOGI", "将棋の部屋");
  store.Bill();
  store.AreaLog("prof", "ハンドル：デモ会員\n");
}

// Last month's log of FPC room 3, with the title file the log list would have built for it.
void WriteLastMonth(const fs::path& home) {
  testsupport::TStoreBuilder store((home / "oldlog" / "1996_02").string());
  store.At(testsupport::DosStamp(1996, 2, 28, 21, 30));
  const std::vector<TStoreMessage> messages = {
      {.number = 1, .handle = "たろう", .subject = "おすすめソフト", .body = "便利なソフトを教えてください。", .date = "96/02/10 20:00"},
      {.number = 2, .id = "DEF05678", .handle = "はなこ", .subject = "Re:おすすめソフト", .body = "TOOL.LZH です。", .commentOn = 1,
       .date = "96/02/11 21:00"},
      {.number = 3, .id = "GHI09876", .handle = "じろう", .subject = "Re:おすすめソフト", .body = "EDIT.LZH もどうぞ。", .commentOn = 1,
       .date = "96/02/12 22:00"}};
  const std::string body = testsupport::ReadBytes(store.WriteMessages("FPC/FPC.M03", testsupport::TArea::Mes, messages));
  std::string title;
  for (const TStoreMessage& m : messages) {
    const std::string header = testsupport::HeaderLine(testsupport::TArea::Mes, m);
    title += header + "\n" + std::to_string(m.commentOn) + "\n" + std::to_string(body.find(header + "\r\n")) + "\n";
  }
  store.File("FPC/FPC.T03", title);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo <demo home>\n");
    return 2;
  }
  const fs::path home = fs::absolute(argv[1]);
  if (fs::exists(home / "MOKTUR.INI")) return 0;  // made once; the member's changes stay
  fs::create_directories(home / "mok");
  WriteStore(home);
  WriteLastMonth(home);
  WriteSettings(home);
  std::printf("demo home made in %s\n", home.string().c_str());
  return 0;
}
