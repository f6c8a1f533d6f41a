// The stand-in's fixed area content: boards, a Home Party, a Patio and a topic forum.
#include "service/area_content_generator.h"

#include <string>

#include "service/message_file.h"

namespace service {
namespace {

// Lays down a fixed set of small files under a content folder, clearing the earlier ones first so
// that a repeated call does not add to them. GenerateAreaContent takes folder names and passwords
// from a default TAreaContentNames and returns that struct, so callers work with the names used on
// disk. Write stores settings and lists whole, while Messages builds numbered records and appends
// them one by one; both make the parent folder first.
void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  WriteFileBytes(file, bytes);
}

// Messages numbered 1..n with the subjects, written by the authors in turn.
void Messages(const std::filesystem::path& file, const std::vector<std::string>& subjects, int comment = 0) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Records are appended below, so a file left from an earlier call would end up with each number
  // twice.
  std::filesystem::remove(file, ec);
  int n = 0;
  for (const std::string& subject : subjects) {
    TRecord r;
    r.number = ++n;
    r.from = n % 2 ? "AUT00001" : "AUT00002";
    r.handle = n % 2 ? "のぞみ1" : "さくら2";
    // The remainders keep every varying part to one digit, so the text stays 14 bytes long, as the
    // page formatters slice it by position. Message 1 gets "96/05/02 11:31", message 9 "96/05/01
    // 19:39".
    r.date = "96/05/0" + std::to_string(1 + n % 9) + " 1" + std::to_string(n % 10) + ":3" + std::to_string(n % 10);
    r.subject = subject;
    // The first message has nothing earlier to answer; with comment 1, messages 2 and up all
    // answer message 1.
    r.comment = n > 1 ? comment : 0;
    r.body = {subject + "について書きます。", "よろしくお願いします。"};
    AppendRecord(file, r);
  }
}

}  // namespace

TAreaContentNames GenerateAreaContent(const std::filesystem::path& folder, const std::vector<TAccount>& members) {
  TAreaContentNames names;
  // Made anew: what members have seen or written there before goes.
  std::error_code gone;
  for (const char* area : {"bbs", "hp", "patio"}) std::filesystem::remove_all(folder / area, gone);
  // Just this one forum is removed; the other folders under forums stay.
  std::filesystem::remove_all(folder / "forums" / names.topicForum, gone);
  // The board area: two boards and a classified one.
  Write(folder / "bbs" / "boards.ini",
        "[boards]\r\n1=お知らせ\r\n2=サークル案内\r\n3=売ります買います\r\n\r\n[sub03]\r\n1=パソコン\r\n2=本と雑誌\r\n");
  Messages(folder / "bbs" / "01.txt", {"メンテナンスのお知らせ", "新サービス開始"});
  Messages(folder / "bbs" / "02.txt", {"写真サークル会員募集", "将棋の会", "合唱団です"});
  // The classified board is a folder, with one file for each sub-board number listed under [sub03]
  // above.
  Messages(folder / "bbs" / "03" / "01.txt", {"ノートパソコン譲ります", "モデム求む"});
  Messages(folder / "bbs" / "03" / "02.txt", {"文庫本まとめて"});

  // A Home Party and a Patio, each run by an author.
  Write(folder / "hp" / names.partyOwner / "party.ini", "[party]\r\nname=写真好きの集まり\r\npassword=" + names.partyPassword + "\r\n");
  Messages(folder / "hp" / names.partyOwner / "messages.txt", {"次回の撮影会", "参加します", "雨天の場合"});
  Write(folder / "patio" / names.patioOwner / "patio.ini", "[patio]\r\nname=将棋の部屋\r\npassword=" + names.patioPassword + "\r\n");
  Messages(folder / "patio" / names.patioOwner / "messages.txt", {"今日の一局", "定跡の質問", "詰め将棋"}, 1);

  // A special-board forum: menus, rooms, leaves and libraries, five levels at the deepest.
  const std::filesystem::path forum = folder / "forums" / names.topicForum;
  Write(forum / "forum.ini", "[forum]\r\nname=＜特設掲示板フォーラム＞\r\nsysop=AUT00001\r\ntopics=TRUE\r\n");
  std::string joined;
  for (const TAccount& m : members) joined += m.id + " " + m.handle + "\r\n";
  Write(forum / "members.txt", joined);
  // The dots in a section name give the place in the tree: 5.1.1.1.1 is a room below the rooms
  // entry 5.1.1.1. The message files below carry the same keys, so a renumbered section needs its
  // file renamed too.
  Write(forum / "topics.ini",
        "[1]\r\nname=ニュース\r\nkind=menu\r\n\r\n"
        "[1.1]\r\nname=今日のニュース\r\nkind=news\r\n\r\n"
        "[1.2]\r\nname=話題の掲示板\r\nkind=topicboard\r\n\r\n"
        "[2]\r\nname=会議室\r\nkind=rooms\r\n\r\n"
        "[2.1]\r\nname=雑談\r\nkind=room\r\n\r\n"
        "[2.2]\r\nname=質問\r\nkind=room\r\n\r\n"
        "[3]\r\nname=ライブラリ\r\nkind=libraries\r\n\r\n"
        "[3.1]\r\nname=ツール\r\nkind=library\r\n\r\n"
        "[4]\r\nname=ご案内\r\nkind=text\r\n\r\n"
        "[5]\r\nname=分科会\r\nkind=menu\r\n\r\n"
        "[5.1]\r\nname=地方\r\nkind=menu\r\n\r\n"
        "[5.1.1]\r\nname=関東\r\nkind=menu\r\n\r\n"
        "[5.1.1.1]\r\nname=東京\r\nkind=rooms\r\n\r\n"
        "[5.1.1.1.1]\r\nname=下町\r\nkind=room\r\n\r\n"
        "[6]\r\nname=伝言板\r\nkind=board\r\n");
  const std::filesystem::path topic = forum / "topic";
  Messages(topic / "1.1.txt", {"新しいフォーラム", "料金改定"});
  Messages(topic / "1.2.txt", {"話題その一", "話題その二"});
  Messages(topic / "2.1.txt", {"はじめまして", "こんにちは", "雑談です"}, 1);
  Messages(topic / "2.2.txt", {"教えてください"});
  Messages(topic / "4.txt", {"このフォーラムのご案内"});
  Messages(topic / "5.1.1.1.1.txt", {"下町の祭り", "お店の話"});
  Messages(topic / "6.txt", {"伝言です"});
  TRecord file;
  file.number = 1;
  file.from = "AUT00002";
  file.handle = "さくら2";
  file.date = "96/05/07 12:34";
  file.subject = "便利なツール";
  file.name = "TOOL.LZH";
  file.body = {"便利なツールです。"};
  std::error_code ec;
  // This record needs a file name, which Messages does not set, so the clearing before the append
  // is repeated here.
  std::filesystem::remove(topic / "3.1.txt", ec);
  AppendRecord(topic / "3.1.txt", file);
  // The folder is the library's key and the file is called as in the record's name field; the two
  // must stay equal.
  Write(topic / "3.1" / "TOOL.LZH", "tool bytes");
  return names;
}

}  // namespace service
