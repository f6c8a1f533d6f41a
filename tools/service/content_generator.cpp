// The content generator: accounts, forums with rooms, board and libraries, and mail boxes.
#include "service/content_generator.h"

#include <algorithm>
#include <cstdio>

namespace service {
namespace {

// xorshift64*: small, and the same on every machine.
class TRandom {
 public:
  // The added 1 keeps the state from being zero for seed 0: xorshift maps a zero state to zero, so
  // each later number would be 0.
  explicit TRandom(unsigned long seed) : state_(seed * 2685821657736338717ull + 1) {}
  // The shifts and XORs advance the state, while the multiplication only scrambles what is
  // returned. The low 16 bits are dropped from the product before it is narrowed to unsigned long.
  unsigned long Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<unsigned long>((state_ * 2685821657736338717ull) >> 16);
  }
  // Gives 0 to n - 1. For n <= 0 it gives 0 without drawing, so the sequence does not advance in
  // that case.
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<unsigned long>(n)); }
  template <std::size_t N>
  const char* Pick(const char* const (&words)[N]) {
    // N is deduced from the array, so a word added to a list changes what later picks give for the
    // same seed.
    return words[Below(static_cast<int>(N))];
  }

 private:
  unsigned long long state_;
};

// The names of forums, rooms and libraries are taken by number, so their order here decides which
// one gets which name. The subjects, sentences and handles are drawn at random.
const char* const kForumTopics[] = {"パソコン", "旅行", "音楽", "写真", "料理", "将棋", "鉄道", "映画", "読書", "釣り",
                                    "天文", "語学", "園芸", "自転車", "ゲーム", "プログラム"};
const char* const kRoomNames[] = {"雑談の部屋", "質問コーナー", "初心者の部屋", "情報交換", "自己紹介",
                                  "作品発表", "イベント案内", "道具の話", "思い出話", "お知らせ掲示"};
const char* const kSubjectWords[] = {"はじめまして", "教えてください", "感想です", "週末の予定", "新しい発見",
                                     "困っています", "ありがとう", "報告します", "おすすめ", "ひとりごと",
                                     "続報", "うれしい話", "質問", "お礼", "提案"};
const char* const kSentences[] = {
    "こんにちは、よろしくお願いします。",   "先日の件ですが、うまくいきました。",
    "皆さんはどう思われますか。",           "少し長くなりますが、お付き合いください。",
    "今日は天気が良かったので出かけました。", "詳しい方がいらしたら教えてください。",
    "また報告します。",                     "参考になれば幸いです。",
    "ログを読んでいて気がつきました。",     "次の巡回でまた読みます。",
    "通信費が気になるところです。",         "ダウンロードしてみました。"};
const char* const kHandles[] = {"たろう", "はなこ", "ゆうき", "さくら", "けんじ", "みどり", "ひろし", "あきこ",
                                "まこと", "のぞみ"};
const char* const kLibraryNames[] = {"ツール", "データ", "作品集", "資料", "便利ソフト"};

// The format must hold exactly one int conversion. The result is cut at 31 characters, which is
// ample for the short number patterns used here.
std::string Format(const char* format, int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, n);
  return buf;
}

// "YY/MM/DD HH:MM" of the n-th minute step after 96/01/01 00:00 (a calendar of 28-day months).
std::string Stamp(long step) {
  // Steps are 37 minutes apart, so neighbouring records differ in both hour and minute fields over
  // time. Step 40 is 1480 minutes, which is one day and 40 minutes: "96/01/02 00:40".
  const long minutes = step * 37;
  const int minute = static_cast<int>(minutes % 60);
  const int hour = static_cast<int>((minutes / 60) % 24);
  const long days = minutes / 1440;
  const int day = static_cast<int>(days % 28) + 1;
  const int month = static_cast<int>((days / 28) % 12) + 1;
  // A year has 12 * 28 = 336 days here, and the two-digit year wraps after 99: step 52308 gives
  // "00/01/01 00:36".
  const int year = static_cast<int>((96 + days / 336) % 100);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%02d %02d:%02d", year, month, day, hour, minute);
  return buf;
}

// Draws the line count first and then one sentence per line, 2 to 6 lines in all. The same
// sentence can occur more than once.
std::vector<std::string> Body(TRandom& random) {
  std::vector<std::string> lines;
  const int count = 2 + random.Below(5);
  for (int i = 0; i < count; ++i) lines.emplace_back(random.Pick(kSentences));
  return lines;
}

// Makes the parent folders first, so callers can write the files of a new tree in any order.
// Folders that exist already are no error.
void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  WriteFileBytes(file, bytes);
}

}  // namespace

// One random sequence and one step counter run through the whole generation: authors, then the
// rooms and libraries of each forum, then the mail boxes. An extra draw or a changed loop order
// therefore alters everything generated after it for the same seed. Making a forum or a mail needs
// at least one author or member, since a sender is picked from that list.
std::vector<std::string> GenerateContent(const std::filesystem::path& folder, const TGeneratorOptions& options) {
  TRandom random(options.seed);
  std::vector<TAccount> authors;
  for (int i = 0; i < options.authors; ++i) {
    std::string password;
    for (int k = 0; k < 8; ++k) password += static_cast<char>('a' + random.Below(26));
    authors.push_back({"AUT" + Format("%05d", i + 1), password, std::string(random.Pick(kHandles)) + Format("%d", i + 1),
                       true});
  }
  std::vector<TAccount> everyone = options.members;
  everyone.insert(everyone.end(), authors.begin(), authors.end());
  // Without separate authors the members write the content themselves. This comes after the
  // account list is built, so they are not added to it twice.
  if (authors.empty()) authors = options.members;

  TIniFile accounts;
  for (const TAccount& a : everyone) {
    accounts[a.id]["password"] = a.password;
    accounts[a.id]["handle"] = a.handle;
    accounts[a.id]["expert"] = a.expert ? "TRUE" : "FALSE";
  }
  Write(folder / "accounts.ini", IniText(accounts));
  // The limits are the same values as the defaults of TServiceSettings, and the faults are all
  // switched off.
  Write(folder / "service.ini",
        "[service]\r\nname=moktur-service  練習用ネットワーク\r\npage_lines=20\r\n\r\n[limits]\r\nsessions=8\r\n"
        "line_bytes=2048\r\nidle_seconds=300\r\n\r\n[faults]\r\ndrop_after_bytes=0\r\ndelay_ms=0\r\ncrowded=\r\n");

  // More than 20 rooms would collide with number 21, which belongs to the board.
  const int rooms = std::clamp(options.rooms, 0, 20);
  std::vector<std::string> codes;
  long step = 0;
  for (int f = 1; f <= options.forums; ++f) {
    const std::string code = "FG" + Format("%03d", f);
    codes.push_back(code);
    const std::filesystem::path dir = folder / "forums" / code;
    TIniFile ini;
    // Topics repeat after the 16th forum, and the number is then added to keep the names distinct:
    // forum 17 takes the first topic again, followed by "17".
    ini["forum"]["name"] = std::string(kForumTopics[(f - 1) % std::size(kForumTopics)]) + "フォーラム" +
                           (f > static_cast<int>(std::size(kForumTopics)) ? Format("%d", f) : std::string());
    ini["forum"]["sysop"] = authors.front().id;
    for (int r = 1; r <= rooms; ++r) ini["rooms"][std::to_string(r)] = kRoomNames[(r - 1) % std::size(kRoomNames)];
    for (int l = 1; l <= options.libraries; ++l)
      ini["libraries"][std::to_string(l)] = kLibraryNames[(l - 1) % std::size(kLibraryNames)];
    Write(dir / "forum.ini", IniText(ini));

    std::string members;
    for (const TAccount& m : options.members) members += m.id + " " + m.handle + "\r\n";
    for (const TAccount& a : authors) members += a.id + " " + a.handle + "\r\n";
    Write(dir / "members.txt", members);

    // The extra last turn makes the board. With 5 rooms, r = 6 is written as room21.txt, and the
    // numbers 6 to 20 stay unused.
    for (int r = 1; r <= rooms + 1; ++r) {
      const bool board = r == rooms + 1;
      const int room = board ? 21 : r;
      const int count = board ? options.boardMessages : options.messages;
      std::string bytes;
      for (int n = 1; n <= count; ++n) {
        const TAccount& author = authors[static_cast<std::size_t>(random.Below(static_cast<int>(authors.size())))];
        TRecord m;
        m.number = n;
        m.from = author.id;
        m.handle = author.handle;
        // The counter is not reset per room or forum, so each record gets a later step than all
        // records generated before it.
        m.date = Stamp(++step);
        m.subject = std::string(random.Pick(kSubjectWords)) + Format("%d", n);
        // A comment refers to an earlier message of the same room: message 5 can point to 1 to 4.
        // About one message in three is a comment. The first message and the board make no draw
        // here, because the condition stops before Below.
        if (!board && n > 1 && random.Below(3) == 0) m.comment = 1 + random.Below(n - 1);
        m.body = Body(random);
        bytes += RecordText(m);
      }
      Write(dir / Format("room%02d.txt", room), bytes);
    }
    for (int l = 1; l <= options.libraries; ++l) {
      std::string index;
      for (int n = 1; n <= options.files; ++n) {
        const TAccount& author = authors[static_cast<std::size_t>(random.Below(static_cast<int>(authors.size())))];
        TRecord file;
        file.number = n;
        file.from = author.id;
        file.handle = author.handle;
        file.date = Stamp(++step);
        file.subject = std::string(kLibraryNames[(l - 1) % std::size(kLibraryNames)]) + Format("%d", n);
        // Forum, library and file number make an eight-character base name: forum 1, library 2,
        // file 3 gives "D0102003.LZH". The remainder keeps the forum part at two digits.
        file.name = "D" + Format("%02d", f % 100) + Format("%02d", l) + Format("%03d", n) + ".LZH";
        file.body = {"アーカイブ名: " + file.name, random.Pick(kSentences)};
        index += RecordText(file);
        std::string bytes;
        // Sizes run from 256 to 4351 bytes. The content is random bytes despite the archive
        // extension, and each byte takes one draw from the shared sequence.
        const int size = 256 + random.Below(4096);
        for (int k = 0; k < size; ++k) bytes += static_cast<char>(random.Below(256));
        Write(dir / Format("lib%02d", l) / file.name, bytes);
      }
      Write(dir / Format("lib%02d.txt", l), index);
    }
  }

  for (const TAccount& member : options.members) {
    std::string box;
    for (int n = 1; n <= options.mails; ++n) {
      const TAccount& author = authors[static_cast<std::size_t>(random.Below(static_cast<int>(authors.size())))];
      TRecord mail;
      mail.number = n;
      mail.from = author.id;
      mail.handle = author.handle;
      mail.date = Stamp(++step);
      mail.subject = std::string(random.Pick(kSubjectWords)) + Format("%d", n);
      mail.to = member.id;
      mail.body = Body(random);
      box += RecordText(mail);
    }
    Write(folder / "mail" / (member.id + ".txt"), box);
  }
  return codes;
}

}  // namespace service
