// The wording of the library's texts. Texts 14-16, 22, 23 and 26 are lines of the service's pages and
// must equal them byte for byte.
#include "dll/message_text.h"

#include <algorithm>
#include <string>

#include "store/log_store.h"

namespace {

struct TEntry {
  int number;
  std::string_view text;
};

// Kept sorted by number.
constexpr TEntry kErrors[] = {
    {1, "MOKファイルを開けません。"},
    {2, "ファイルを作成できません。"},
    {3, "ファイルを開けません。"},
    {4, "ログを読み込めません。"},
    {5, "ファイルの選択ができませんでした。"},
    {6, "フォルダーまたはファイルを開けません。"},  // also a group file that cannot be read
    {7, "一時ファイルを作成できません。"},
    {8, "グループファイルを開けません。"},
    {9, "ファイルを読み込めません。"},  // title files and reader files
    {10, "ツリーにできるのは64行までです。"},
    {11, "タイトルファイルを作成できません。"},
    {21, "該当するフォーラムまたは会議室がありません。"},
    {30, "メニューページのファイルがありません。"},
    {53, "フォーラムが300を超えました。表示しきれない分があります。"},
    {54, "INIファイルのホスト一覧が途中で終わっています。"},
    {55, "巡回ファイルを作成できません。"},
    {56, "タイマーを設定できません。タイマーは止めておきます。"},
    {58, "メールを送るＩＤを選んでください。"},
    {59, "ＩＤを選んでください。"},
    {61, "署名が長すぎます。2048バイトまでを使います。"},
    {62, "一度に処理できるのは799行までです。"},
    {63, "他の人の発言は予約しませんでした。"},
    {64, "タイトルファイルを開けません。"},
    {65, "保存先のファイルを開けません。"},
    {66, "会議室の数が21を超えています。"},
    {67, "指定の発言が見つかりません。"},
    {68, "発言を読み込めません。"},
    {69, "ファイルに書き込めません。"},
    {70, "MOKファイルを分けられませんでした。"},
    {71, "巡回ファイルを開けません。"},
    {72, "これより深い階層には進めません。"},
    {75, "リンクファイルを開けません。"},
    {76, "SARFUNDO.INI が見つかりません。"},
    {77, "SARFUNDO.INI を開けません。"},
    {78, "スクリプトの版が違います。元のスクリプトは .BAK に残しました。"},
    {79, "MOKTUR.SCR の元ファイルを開けません。"},
    {80, "MOKTUR1.SCR の元ファイルを開けません。"},
    {81, "INET_CIS.SCR の元ファイルを開けません。"},
    {82, "MOKTUR.SCR を開けません。"},
    {83, "登録表がいっぱいで、これ以上登録できません。"},  // forum, Home Party and Patio tables
    {96, "フォーラムを入れてください。"},
    {98, "会議室を入れてください。"},
    {106, "800件に達したので、ここで打ち切ります。"},
    {116, "名前は8文字で入れてください。"},
    {120, "記事番号を入れるか、「最新」を選んでください。"},
    {127, "巡回期間ファイルを作成できません。"},
    {139, "801件目からは読み込みません（800件まで）。"},
    {msg::kErrorWindowListFull, "開いているウィンドウが多すぎます。いくつか閉じてください。"},
    // The program's own texts (900 and above).
    {msg::kErrorEngineTimer, "通信エンジンのタイマーを設定できません。"},
    {msg::kErrorTerminalStart, "端末ソフトを起動できません: "},
    {msg::kErrorTerminalNotGiven, "端末ソフトが指定されていません。"},
    {msg::kErrorTerminalNotFound, "端末ソフトが見つかりません。"},
    {msg::kErrorProgramStart, " を起動できません。"},
    {msg::kErrorSettingsSave, " に設定を保存できません。変更は失われます。"},
    {msg::kErrorLogFolder, "ログのフォルダーを使えません。フォーラムの一覧はそのままにします。"},
    {msg::kErrorSettingsSaveNow, "設定を保存できませんでした。"},
    {msg::kErrorMokRecovery, "前回中断したMOKファイルの振り分けを完了できません。直すまで振り分けはしません。"},
    {msg::kErrorEditNotSaved, "Shift-JISにない文字があるので、このファイルは編集前のままにしました:"},
    {msg::kErrorEditWriteBack, "編集した内容でこのファイルを書き換えられませんでした:"},
};

constexpr TEntry kCaptions[] = {
    {1, "エラー"},
    {2, "初回巡回"},
    {3, "確認"},
    {4, "フォーラム名変更"},
    {5, "MOKTUR"},
    {6, "ＩＤ登録"},
    {7, "注意"},
    {8, "ログ更新"},
    {9, "削除"},  // removing IDs and deleting a whole group
    {10, "タイトルリスト更新"},
    {11, "新規フォーラム登録"},
    {12, "＜新規＞"},        // forum titles of registered forums begin with it
    // Home Party and Patio titles: the 46-byte head (blank-padded) that the forum table rebuild also
    // puts before the code.
    {13, "ホームパーティ　                              "},
    {14, "ホームパティオ　                              "},
    {15, "個人ＩＤのパスワード"},
    {16, "業務ＩＤのパスワード"},
    {18, "端末ソフト"},
    {20, "巡回中"},
    {22, "→巡回開始"},  // the label of the chosen course button
    {23, "初回巡回"},
    {24, "端末ソフトの設定"},
    {25, "初期設定"},
    {26, "初期設定"},
    {27, "初期設定"},
    {30, "端末ソフトの設定"},
    {31, "ログの整理"},
    {32, "マクロ予約"},
    {34, "フォーラム登録"},
    {35, "フォーラム登録"},
    {36, "キーワードを登録しました。"},
    {37, "会議室を選ぶか、フォーラム全体を指定してください。"},
    {38, "キーワードを消しました。"},
    {39, "新着タイトル"},
    // The program's own texts (900 and above).
    {msg::kCaptionEngine, "LEMBRAK"},
};

// The page lines (14-16, 22, 23, 26) are compared whole with captured pages. Text 15 is the room-list
// header the store reader also looks for; the others are placeholders until the service stand-in
// fixes the pages it serves, and must then be copied here from its page files exactly.
constexpr TEntry kTexts[] = {
    {4, "実行します。よろしいですか？"},
    {5, "記憶した発言を保存しますか？"},
    {6, "ゲートウェイからのメールは登録できません。"},
    {7, "続けて実行しますか？"},
    {8, "ファイルを更新しますか？"},
    {9, "自分の発言の取消を予約しますか？"},
    {10, "一度に処理できるのは799行までです。"},
    {11, "他の人の発言は予約しませんでした。"},
    {12, "MOKファイルに予約しました。"},
    {14, "<page line 14: filled by the service stand-in>"},
    {15, logstore::kRoomListHeader},
    {16, "<page line 16: filled by the service stand-in>"},
    {22, "<page line 22: filled by the service stand-in>"},
    {23, "<page line 23: filled by the service stand-in>"},
    {24, "このコースには何も登録されていません。"},
    {25, "選んだ項目をこのコースにしますか？"},
    {26, "<page line 26: filled by the service stand-in>"},
    {27, "送るファイルを指定してください。"},
    {28, "選んだメールの送信を取り消しますか？"},
    {29, "CSVファイルを作りますか？"},
    {30, "ファイルにコピーしますか？"},  // the selected lines, or all when none is
    {31, "コピーしたファイルを消しますか？"},
    {35, "この指示をMOKファイルに書きますか？"},
    {36, "リンクファイルに登録しますか？"},
    {37, "リンクファイルに書きました。"},
    {38, "リンク情報を引用しますか？"},
    {39, "フォーラムコードを入れてください。"},
    {40, "このフォーラムは登録済みです。登録し直しますか？"},
    {41, "このエリアは登録済みです。ＩＤとパスワードを書き換えますか？"},
    {42, "登録しました。"},
    {43, "加入フォーラムの一覧がありません。次の巡回で取りますか？"},
    {44, "次の巡回で加入フォーラムの一覧を取ります。"},
    {45, "全フォーラムの一覧がありません。次の巡回で取りますか？"},
    {46, "次の巡回で全フォーラムの一覧を取ります。"},
    {47, "このフォーラムは未登録です。続けますか？"},
    {51, "パスワードは登録済みです。書き換えますか？"},
    {77, "巡回期間を保存しました。"},
    {81, "巡回中です。終わるまでお待ちください。"},
    {85, "端末ソフトのスクリプトの場所に合わせて、MOKフォルダーを変えました。"},
    {86, "端末ソフトのログの場所に合わせて、ログフォルダーを変えました。"},
    {87, "端末ソフトにホストがありません。登録しますか？"},
    {88, "全フォーラムの一覧を取りますか？"},
    {89, "加入フォーラムの一覧を取りますか？"},
    {90, "初回巡回を始めます。"},
    {91, "端末ソフトにMOKTURのホストを登録しました。"},
    {92, "ユーザー名が設定されていません。"},
    {93, "MOKTURの初期設定を始めます。"},
    {96, "ユーザー設定が終わりました。次は通信の設定です。"},
    {98, "通信の設定が終わりました。次はフォルダーの設定です。"},
    {99, "初期設定が終わりました。"},
    {100, "全フォーラムの一覧を取りますか？"},
    {101, "加入フォーラムの一覧を取りますか？"},
    {102, "初回巡回を始めます。"},
    {103, "この設定で巡回しますか？"},
    {104, "巡回はあとで始めてください。"},
    {105, "巡回ファイルを作りました。"},
    {106, "スクリプトを新しくしました。"},
    {122, "端末ソフトが設定されていません。初期設定をしますか？"},
    {126, "ログを月ごとに整理しますか？"},
    {127, "選んだログを転送しますか？"},
    {129, "マクロファイルを開けません。"},
    {131, "ログファイルを指定してください。"},
    {133, "取り込んだログからフォーラムを登録しますか？"},
    {134, "フォーラムを登録しました。"},
    {136, "端末ソフトで巡回中です。"},
    {139, "キーワードを入れてください。"},
    {142, "通信中は未処理タイトルリストを開けません。"},
    {143, "新着タイトルを片付けますか？"},
    {144, "新着タイトルはありません。"},
    // The program's own texts (900 and above).
    {msg::kTextPatrolStarting, "巡回を始めます"},
    {msg::kTextPatrolRunning, "巡回中"},
    {msg::kTextEngineUnreachable, "内蔵の通信エンジンはまだサービスに接続できません。巡回を中止しました。"},
    {msg::kTextFirstRunNotBuilt,
     "初回設定は、このバージョンではまだ使えません。通信エンジンの lembrak.ini か端末ソフトの SARFUNDO.INI を用意してください。"},
    {msg::kTextArchiveNotBuilt, "月別のログ整理は、このバージョンではまだ使えません。ログはそのまま残ります。"},
    {msg::kTextDividedForumNotBuilt, "分割されたフォーラムの登録は、このバージョンではまだ使えません。登録はしていません。"},
    {msg::kTextCauseFolderMissing, "（フォルダーがありません）"},
    {msg::kTextCauseDenied, "（書き込みが許されていません）"},
    {msg::kTextCauseUnmappedDrive, "（ドライブの割り当てがありません。環境変数 %s を設定してください）"},
    {msg::kTextCauseWriteFailed, "（ディスクに書き込めません）"},
    {msg::kTextDriveMapping, "ドライブの割り当て: "},
    {msg::kTextEditKeptAt, "編集した内容はここに残しました: "},
    {msg::kTextIdSelNotBuilt, "ＩＤの切り替え（ID SEL）は、このバージョンではまだ使えません。"},
};

// Lookup needs each table sorted, and a number given twice would hide its second text.
template <std::size_t N>
constexpr bool StrictlyAscending(const TEntry (&table)[N]) {
  for (std::size_t i = 1; i < N; ++i)
    if (table[i - 1].number >= table[i].number) return false;
  return true;
}
static_assert(StrictlyAscending(kErrors) && StrictlyAscending(kCaptions) && StrictlyAscending(kTexts));

template <std::size_t N>
const TEntry* Lookup(const TEntry (&table)[N], int n) {
  auto it = std::lower_bound(std::begin(table), std::end(table), n,
                             [](const TEntry& e, int k) { return e.number < k; });
  return (it != std::end(table) && it->number == n) ? &*it : nullptr;
}

// The line shown for a number without an entry.
std::string Missing(const char* series, int n) {
  return std::string("（") + series + " " + std::to_string(n) + "）";
}

}  // namespace

std::string Message::GetError(int n) const {
  const TEntry* e = Lookup(kErrors, n);
  return e ? std::string(e->text) : Missing("エラー", n);
}

std::string Message::GetCaption(int n) const {
  const TEntry* e = Lookup(kCaptions, n);
  return e ? std::string(e->text) : Missing("見出し", n);
}

std::string Message::GetText(int n) const {
  const TEntry* e = Lookup(kTexts, n);
  return e ? std::string(e->text) : Missing("テキスト", n);
}

bool Message::HasError(int n) { return Lookup(kErrors, n) != nullptr; }
bool Message::HasCaption(int n) { return Lookup(kCaptions, n) != nullptr; }
bool Message::HasText(int n) { return Lookup(kTexts, n) != nullptr; }
