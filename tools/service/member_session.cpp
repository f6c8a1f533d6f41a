// The stand-in's notices at login and the member's own areas and requests at the top level: weekly
// news, billing, clipping folders, the sent-mail book, the forum lists, profiles, the absence notice,
// disclosure, access gifts, shareware payments, the cancellation of sent mail and the password
// change; and the divided forum that a visit cannot enter.
#include <algorithm>
#include <cstdlib>

#include "service/area_pages.h"
#include "service/service_pages.h"
#include "service/service_session.h"
#include "settings/member_id.h"

namespace service {
namespace {

// Answers a member's own commands at the top level and runs the areas that take over the following
// lines. MemberCommand either replies and prompts at once, or sets level_ and ownArea_ so that
// later input belongs to AreaInput or SecretInput. Text that arrives over several lines gathers in
// collected_ until an end mark, and collect_ then tells FinishCollect what to make of it.
// StartUpload uses the same path from inside a forum, which is why FinishUpload goes back to the
// Forum level while the other collections end at Top.
std::pair<std::string, std::string> FirstWord(const std::string& text) {
  const std::size_t blank = text.find(' ');
  if (blank == std::string::npos) return {text, {}};
  const std::size_t rest = text.find_first_not_of(' ', blank);
  return {text.substr(0, blank), rest == std::string::npos ? std::string() : text.substr(rest)};
}

// Takes one to four plain digits, so atoi cannot overflow and signs or blanks are refused: "007"
// gives 7, "12345" fails. On false, value keeps what the caller put there; ranges are the caller's
// to check.
bool SmallNumber(const std::string& text, int& value) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  value = std::atoi(text.c_str());
  return true;
}

// "MMDD" or nothing.
bool IsMonthDay(const std::string& text) {
  // Empty has to pass because CHECKSHARE leaves one date empty when no previous check is given.
  return text.empty() || (text.size() == 4 && text.find_first_not_of("0123456789") == std::string::npos);
}

constexpr std::string_view kDivided = "は分割されました。新しいフォーラムに入会してください";

}  // namespace

void TSession::LoginNotices() {
  const std::vector<std::string> opening = member_.OpeningLines();
  // The heading depends on the lines, so a notice without text prints nothing at all.
  if (!opening.empty()) {
    Line(std::string(page::kOpeningHead));
    Lines(opening);
  }
  const std::vector<std::string> flash = member_.FlashLines();
  if (!flash.empty()) {
    Line(std::string(page::kFlashHead));
    Lines(flash);
  }
}

// True means the visit is already answered, prompt included, so a caller must not prompt again.
// Only the presence of the "divided" entry counts, not what it holds, and a failed lookup counts
// as not divided.
bool TSession::ForumDivided(const std::string& code) {
  std::error_code ec;
  if (!std::filesystem::exists(content_.ForumFolder(code) / "divided", ec)) return false;
  Line("フォーラム " + code + " " + std::string(kDivided));
  Prompt();
  return true;
}

// Returns false only for a word it does not know, with nothing printed, so the caller can still
// answer it. Branches that open an area or a longer input return early; the rest meet at the
// common Prompt at the end.
bool TSession::MemberCommand(const std::string& word, const std::string& rest) {
  const std::string& id = account_.id;
  if (word == "NEWS") {
    ReadNews();
    return true;
  }
  if (word == "BILL") {
    ShowBill();
    return true;
  }
  if (word == "CLIP") {
    ClipMenu();
    return true;
  }
  if (word == "MYFORUM" || word == "ALLFORUM") {
    ForumLists(word == "ALLFORUM");
  } else if (word == "SDL") {
    Line("送信簿");
    // Numbers the mails from 1 in book order; still 0 after the loop, it also tells that the book
    // is empty.
    int index = 0;
    for (const TRecord& sent : member_.SentBook(id)) Line(page::SentBookLine(++index, sent));
    if (index == 0) Line("送信したメールはありません");
  } else if (word == "PROF") {
    const std::string who = Upper(rest);
    // The form of the ID is tested first, so text that is no member ID never reaches the account
    // lookup or the profile calls below.
    if (!IsValidMemberId(who) || !content_.Account(who)) {
      Line("会員 " + rest + " は登録されていません");
    } else if (who != id && !member_.Disclosed(who)) {
      // Reached only for somebody else's ID: members see their own profile whether it is disclosed
      // or not.
      Line("会員情報  " + who + "  （公開されていません）");
    } else {
      Line("会員情報  " + who);
      Lines(member_.Profile(who));
    }
  } else if (word == "SETPROF" || word == "FUZAI" || word == "BSEND") {
    // Only "OFF", in either case, lifts the notice; with anything else after FUZAI the text of a
    // new notice is collected.
    if (word == "FUZAI" && Upper(rest) == "OFF") {
      Line(member_.ClearAbsence(id) ? "不在通知を解除しました" : "不在通知を解除できませんでした");
    } else {
      collect_ = word == "SETPROF" ? TCollect::Profile : word == "FUZAI" ? TCollect::Absence : TCollect::BinaryMail;
      // Emptied before the collection starts, as FinishCollect takes every line in here as part of
      // the new text.
      collected_.clear();
      ownArea_ = TArea::Collect;
      level_ = TLevel::OwnArea;
      Line("本文を入力してください（/POST で終了）");
      Pump();
      // Skips the common Prompt, because the next lines are text and not commands.
      return true;
    }
  } else if (word == "DISCLOSE" || word == "SECRET") {
    const bool open = word == "DISCLOSE";
    if (member_.SetDisclosed(id, open)) {
      Line(open ? "会員情報を公開しました" : "会員情報を非公開にしました");
    } else {
      Line("会員情報の公開を変更できませんでした");
    }
  } else if (word == "GIFT") {
    // Two splits take "ABC01234 2 good luck" apart into the ID, "2" and "good luck"; blanks inside
    // the message stay.
    auto [to, tail] = FirstWord(rest);
    auto [kind, message] = FirstWord(tail);
    int k = 0;
    to = Upper(to);
    if (!IsValidMemberId(to) || !content_.Account(to)) {
      Line("あて先 " + to + " は登録されていません");
    } else if (!SmallNumber(kind, k) || k < 1 || k > 3) {
      Line("ギフトの種類が違います");
    } else if (member_.Give(id, to, k, message)) {
      Line(to + " にアクセスギフト（" + GiftKindName(k) + "）を贈りました");
    } else {
      Line("アクセスギフトを贈れませんでした");
    }
  } else if (word == "RECEIVEGIFT") {
    // Called once and kept, since the call also marks the gifts as received: a second call for the
    // count would not return them again.
    const std::vector<TRecord> gifts = member_.Receive(id);
    for (const TRecord& g : gifts)
      Line("アクセスギフト  " + g.from + "  " + g.subject + "  " + (g.body.empty() ? std::string() : g.body[0]));
    Line(gifts.empty() ? "受け取るアクセスギフトはありません" : std::to_string(gifts.size()) + " 件のアクセスギフトを受け取りました");
  } else if (word == "CHECKSHARE") {
    // "5 0401 0507" gives number 5, from 0401, to 0507. "5 0507" first gives from 0507 and an
    // empty to, and the swap below makes that an open start up to 0507.
    auto [number, tail] = FirstWord(rest);
    auto [from, to] = FirstWord(tail);
    if (to.empty()) std::swap(from, to);  // no previous check: only today's date
    int n = 0;
    // A number that does not parse becomes nullopt without asking for shareware 0. The test of
    // name below therefore covers both cases before *name is used.
    const auto name = SmallNumber(number, n) ? member_.Shareware(n) : std::nullopt;
    if (!name || !IsMonthDay(from) || !IsMonthDay(to)) {
      Line("シェアウェア " + number + " はありません");
    } else {
      Line("シェアウェア " + number + " " + *name + " の送金 " + std::to_string(member_.Payments(n, from, to)) + " 件");
    }
  } else if (word == "SHARE") {
    int n = 0;
    if (SmallNumber(rest, n) && member_.Remit(id, n)) {
      Line("シェアウェア " + rest + " に送金しました");
    } else {
      Line("シェアウェア " + rest + " はありません");
    }
  } else if (word == "DELMAIL") {
    // Takes back the last mail to that member that has not been read yet.
    const std::string to = Upper(rest);
    // An ID of the wrong form gets an empty box, which ends in the same reply as a box without a
    // matching mail.
    std::vector<TRecord> box = IsValidMemberId(to) ? content_.MailBox(to) : std::vector<TRecord>();
    // Searches from the back, so of several unread mails from this member the last one in the box
    // is found.
    auto it = std::find_if(box.rbegin(), box.rend(), [&id](const TRecord& m) { return m.from == id && !m.read; });
    if (it == box.rend()) {
      Line(to + " あての取り消せるメールはありません");
    } else {
      // erase needs a forward iterator, and base() of a reverse iterator lies one past its
      // element. For a match at index 3, it.base() is index 4 and std::next(it).base() is index 3.
      box.erase(std::next(it).base());
      Line(content_.WriteMailBox(to, box) ? to + " あてのメールを取り消しました" : "メールを取り消せませんでした");
    }
  } else if (word == "FINDER") {
    // The file finder: files of every library whose name or title holds the keyword.
    Line("ファイル検索  " + rest);
    int found = 0;
    // With an error code, a "forums" folder that cannot be opened yields no entries instead of an
    // exception, and the search reports 0 files.
    std::error_code ec;
    std::vector<std::string> codes;
    for (const auto& e : std::filesystem::directory_iterator(content_.Root() / "forums", ec))
      if (e.is_directory()) codes.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting gives the same listing and numbering each time.
    std::sort(codes.begin(), codes.end());
    // The upper-case key is for file names, which are raised too, so case does not matter there.
    // Titles are compared with the keyword as typed.
    const std::string key = Upper(rest);
    for (const std::string& code : codes) {
      const std::optional<TForumInfo> forum = content_.Forum(code);
      // An empty key would be found in every name, so without a keyword nothing is listed.
      if (!forum || key.empty()) continue;
      for (const auto& [library, name] : forum->libraries)
        for (const TRecord& file : content_.Library(forum->code, library))
          if (Upper(file.name).find(key) != std::string::npos || file.subject.find(rest) != std::string::npos)
            Lines(page::FinderLines(++found, forum->code, library, file));
    }
    Line(std::to_string(found) + " 件見つかりました");
  } else if (word == "CHGP") {
    // SecretInput tells the old password from the new one by the count in here, so it must start
    // empty.
    secrets_.clear();
    level_ = TLevel::Secret;
    RawPrompt(page::kOldPasswordPrompt);
    return true;
  } else {
    return false;
  }
  Prompt();
  return true;
}

void TSession::ForumLists(bool all) {
  Line(all ? "フォーラム一覧" : "入会フォーラム一覧");
  std::vector<std::string> codes;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(content_.Root() / "forums", ec))
    if (e.is_directory()) codes.push_back(e.path().filename().string());
  std::sort(codes.begin(), codes.end());
  for (const std::string& code : codes) {
    const std::optional<TForumInfo> forum = content_.Forum(code);
    // Folders without readable forum data are left out of both lists; the member's list also
    // requires a handle in that forum.
    if (!forum || (!all && !content_.MemberHandle(forum->code, account_.id))) continue;
    Line(page::ForumListLine(forum->code, forum->name));
  }
}

// Shows the news numbered above the last one read. The maximum is tracked, so file order does not
// matter: with 5 seen, news 4, 7, 6 shows 7 and 6 and stores 7.
void TSession::ReadNews() {
  Line(std::string(page::kNewsAreaLine));
  const int seen = member_.NewsSeen(account_.id);
  int newest = seen;
  for (const TRecord& news : member_.News()) {
    if (news.number <= seen) continue;
    Lines(page::NewsLines(news));
    newest = std::max(newest, news.number);
  }
  // Every item shown has a number above seen, so equality means that none was shown.
  if (newest == seen) Line("新しいお知らせはありません");
  member_.SetNewsSeen(account_.id, newest);
  ownArea_ = TArea::News;
  level_ = TLevel::OwnArea;
  RawPrompt(Novice() ? page::kRoomPromptNovice : page::kRoomPromptExpert);
}

void TSession::ShowBill() {
  Line(std::string(page::kBillAreaLine));
  const std::vector<std::string> bill = member_.Bill(account_.id);
  if (bill.empty()) {
    Line("御利用状況の記録はありません");
  } else {
    Line(std::string(page::kBillHead));
    Lines(bill);
    Line("");
  }
  ownArea_ = TArea::Bill;
  level_ = TLevel::OwnArea;
  RawPrompt(page::kBillPrompt);
}

void TSession::ClipMenu() {
  Line(std::string(page::kClipAreaLine));
  Line(std::string(page::kReadNews));
  // Prints the numbers 1 to kClipFolders, the same range AreaInput accepts as an answer to this
  // menu.
  for (int f = 1; f <= kClipFolders; ++f) Line(std::to_string(f) + ".フォルダ" + std::to_string(f) + "  " + ClipFolderName(f));
  Line("E.終了");
  ownArea_ = TArea::ClipMenu;
  level_ = TLevel::OwnArea;
  RawPrompt(page::kMenuPrompt);
}

// Handles one line inside an area. Clippings advance one step per line, from ClipMenu to
// ClipFolder to ClipRead. News and ClipRead have no case of their own and land in default, so only
// E and LOGOUT lead out of them.
void TSession::AreaInput(std::string_view typed) {
  const std::string line(typed);
  const std::string word = Upper(FirstWord(line).first);
  // Must come before the command words: in a collected text, a line "LOGOUT" or "E" is content.
  if (ownArea_ == TArea::Collect) {
    // Only an upload can be cancelled this way; in a profile, notice or mail, "*CAN" is collected
    // like other lines.
    if (line == "*CAN" && collect_ == TCollect::LibraryUpload) {
      collected_.clear();
      level_ = TLevel::Forum;
      Line("登録を中止しました");
      Prompt();
      return;
    }
    if (line != "/POST" && line != "/E") {
      // Lines beyond 20000 are dropped, but the end marks are tested first and still finish a full
      // collection.
      if (collected_.size() < 20000) collected_.push_back(line);
      return;
    }
    FinishCollect();
    return;
  }
  if (word == "LOGOUT") {
    Logout();
    return;
  }
  if (word == "E") {
    level_ = TLevel::Top;
    Prompt();
    return;
  }
  switch (ownArea_) {
    case TArea::ClipMenu: {
      int folder = 0;
      if (!SmallNumber(word, folder) || folder < 1 || folder > kClipFolders) {
        Line("番号が違います");
        RawPrompt(page::kMenuPrompt);
        return;
      }
      // Remembered because the next line, which starts the reading, does not repeat the folder
      // number.
      clipFolder_ = folder;
      // The titles, not in the clipping header shape: only the reading below files messages.
      int unread = 0;
      for (const TRecord& c : member_.Clips(account_.id, folder)) {
        if (c.read) continue;
        ++unread;
        Line(" " + std::to_string(c.number) + ". " + c.subject);
      }
      Line(std::string(ClipFolderName(folder)) + "  未読 " + std::to_string(unread) + " 件（改行で全部読む）");
      ownArea_ = TArea::ClipFolder;
      RawPrompt(page::kMenuPrompt);
      return;
    }
    case TArea::ClipFolder: {
      // What was typed is not looked at here: any line other than E or LOGOUT reads all unread
      // clippings.
      std::vector<TRecord> clips = member_.Clips(account_.id, clipFolder_);
      int shown = 0;
      for (TRecord& c : clips) {
        if (c.read) continue;
        Lines(page::ClipLines(c));
        c.read = true;
        ++shown;
      }
      // The write hands over the whole list, older clippings included, as it replaces the folder;
      // with nothing newly read there is nothing to save.
      if (shown == 0) Line("新しい記事はありません");
      else member_.WriteClips(account_.id, clipFolder_, clips);
      ownArea_ = TArea::ClipRead;
      RawPrompt(Novice() ? page::kRoomPromptNovice : page::kRoomPromptExpert);
      return;
    }
    case TArea::Bill:
      // All four choices print the same statement.
      if (word == "1" || word == "2" || word == "3" || word == "4") {
        Line(std::string(page::kBillHead));
        Lines(member_.Bill(account_.id));
        Line("");
      } else {
        Line("コマンドが違います: " + word);
      }
      RawPrompt(page::kBillPrompt);
      return;
    default:
      Line("コマンドが違います: " + word);
      RawPrompt(Novice() ? page::kRoomPromptNovice : page::kRoomPromptExpert);
      return;
  }
}

void TSession::StartUpload(const std::string& rest) {
  int library = 0;
  if (!SmallNumber(rest, library) || forum_.libraries.count(library) == 0) {
    Line("ライブラリ " + rest + " はありません");
  } else if (!content_.MemberHandle(forum_.code, account_.id)) {
    Line("このフォーラムには入会していないので登録できません");
  } else {
    // From here on the library exists in forum_ and the member has a handle there. FinishUpload
    // relies on both, and on forum_ staying the same until the text ends.
    uploadLibrary_ = library;
    collect_ = TCollect::LibraryUpload;
    collected_.clear();
    ownArea_ = TArea::Collect;
    level_ = TLevel::OwnArea;
    Line("説明を入力し、ファイルを送ってください（/POST で登録、*CAN で中止）");
    Pump();
    return;
  }
  Prompt();
}

// SUB:<title>, the description, "*BPL <name> <bytes>", the base64 lines, "*BPL END".
void TSession::FinishUpload() {
  // Set before anything can fail, so each outcome returns to the forum's prompt.
  level_ = TLevel::Forum;
  std::string subject, name, bytes;
  std::vector<std::string> description, data;
  bool inData = false, complete = false;
  for (const std::string& l : collected_) {
    if (inData) {
      // Only this line completes the file; if the text ends without it, the upload is refused.
      // Until it comes, every line is data, even one that starts with "SUB:".
      if (l == "*BPL END") {
        complete = true;
        inData = false;
      } else {
        data.push_back(l);
      }
    } else if (l.starts_with("SUB:") && subject.empty()) {
      // The first title that is not empty wins; later "SUB:" lines fall through to the
      // description.
      subject = l.substr(4);
    } else if (l.starts_with("*BPL ")) {
      // "*BPL TOOL.LZH 2048" without its first five characters starts with the name, TOOL.LZH.
      name = FirstWord(l.substr(5)).first;
      inData = true;
    } else {
      description.push_back(l);
    }
  }
  const std::filesystem::path folder = content_.ForumFolder(forum_.code);
  // Library 3 gives "lib03", 12 gives "lib12". The name serves twice: as the folder of the files
  // and, with ".txt", as their list of records.
  const std::string list = (uploadLibrary_ < 10 ? "lib0" : "lib") + std::to_string(uploadLibrary_);
  std::error_code ec;
  // The name is checked here, before the next branch builds a path from it.
  if (!complete || !page::DecodeBase64(data, bytes) || !IsBareName(name) || name.size() > 12) {
    Line("ファイルを受け取れませんでした。登録を中止しました");
  } else if (std::filesystem::exists(folder / list / name, ec)) {
    Line("同じ名前のファイル " + name + " があります。登録を中止しました");
  } else {
    TRecord file;
    // One above the highest number, not the count: 1, 2, 5 leads to 6, and an empty library starts
    // at 1.
    for (const TRecord& r : content_.Library(forum_.code, uploadLibrary_)) file.number = std::max(file.number, r.number);
    ++file.number;
    file.from = account_.id;
    file.handle = *content_.MemberHandle(forum_.code, account_.id);
    file.date = NowStamp();
    file.subject = subject.empty() ? name : subject;
    file.name = name;
    file.body = description;
    std::filesystem::create_directories(folder / list, ec);
    // The file goes first, and && skips the record if that fails, so the list gains no entry for a
    // file that was not stored.
    const bool stored = WriteFileBytes(folder / list / name, bytes) && AppendRecord(folder / (list + ".txt"), file);
    Line(stored ? "ライブラリ " + std::to_string(uploadLibrary_) + " に登録しました（" + name + "）" : "登録できませんでした");
  }
  collected_.clear();
  Prompt();
}

void TSession::FinishCollect() {
  const std::string& id = account_.id;
  if (collect_ == TCollect::LibraryUpload) {
    FinishUpload();
    return;
  }
  // The upload has left by now; everything else was started from the top level and returns there.
  level_ = TLevel::Top;
  switch (collect_) {
    case TCollect::Absence:
      Line(member_.SetAbsence(id, collected_) ? "不在通知を設定しました" : "不在通知を設定できませんでした");
      break;
    case TCollect::Profile:
      Line(member_.SetProfile(id, collected_) ? "会員情報を登録しました" : "会員情報を登録できませんでした");
      break;
    case TCollect::LibraryUpload: break;
    case TCollect::BinaryMail: {
      // TO:<ID> lines, SUB:<subject>, then "*BPL <name> <bytes>", the base64 lines, "*BPL END".
      std::vector<std::string> to;
      std::string subject, name, bytes;
      std::vector<std::string> data;
      bool inData = false, complete = false;
      // Lines of no known form are skipped here, whereas an upload keeps them as description.
      for (const std::string& l : collected_) {
        if (inData) {
          if (l == "*BPL END") {
            complete = true;
            inData = false;
          } else {
            data.push_back(l);
          }
        } else if (l.starts_with("TO:")) {
          to.push_back(Upper(l.substr(3)));
        } else if (l.starts_with("SUB:")) {
          subject = l.substr(4);
        } else if (l.starts_with("*BPL ")) {
          name = FirstWord(l.substr(5)).first;
          inData = true;
        }
      }
      const bool decoded = complete && page::DecodeBase64(data, bytes);
      // all_of is true for an empty list, hence the separate test. One unknown recipient stops the
      // mail before anyone gets it.
      const bool known = !to.empty() && std::all_of(to.begin(), to.end(), [this](const std::string& t) {
        return IsValidMemberId(t) && content_.Account(t).has_value();
      });
      if (!decoded || !IsBareName(name) || !known) {
        Line("B-Mail を送れませんでした");
        break;
      }
      TRecord mail;
      mail.from = id;
      mail.handle = account_.handle;
      mail.subject = "【B-Mail】" + subject;
      // The size is that of the decoded bytes, not the figure given in the "*BPL" line.
      mail.body = {"ファイル " + name + "  " + std::to_string(bytes.size()) + " バイト"};
      bool sent = true;
      for (const std::string& t : to) {
        mail.to = t;
        // Deliver stands left of &&, so the remaining recipients are still served after one
        // delivery fails.
        sent = content_.Deliver(t, mail) && sent;
      }
      TRecord record = mail;
      // The sent-mail book gets a single entry per mail, under the first recipient, however many
      // there were.
      record.to = to.front();
      record.date = NowStamp();
      member_.AddSent(id, record);
      Line(sent ? "B-Mail を送信しました（あて先 " + std::to_string(to.size()) + " 件）" : "B-Mail を送れませんでした");
      break;
    }
  }
  // Cleared only after the switch, since the cases read the collected lines.
  collected_.clear();
  Prompt();
}

void TSession::SecretInput(std::string_view line) {
  secrets_.emplace_back(line);
  // One entry means the old password has just arrived; level_ stays at Secret, so the next line is
  // the new one.
  if (secrets_.size() == 1) {
    RawPrompt(page::kNewPasswordPrompt);
    return;
  }
  const bool changed = member_.ChangePassword(account_.id, secrets_[0], secrets_[1]);
  secrets_.clear();
  Line(changed ? "パスワードを変更しました" : "パスワードが違います。変更しませんでした");
  level_ = TLevel::Top;
  Prompt();
}

}  // namespace service
