// What a patrol writes into the log store, in the layout the store's readers read: forum menu
// files, title lists, body files, library lists, the mail log, downloads, supplementary
// descriptions and the logout record. Every append is whole or not at all: a failed write is cut
// back to the file's old end, so the store never holds half a message.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Lines of a reading cut into messages: each runs from a header line of the area's shape to the
// next header; lines before the first header (notices of the service) belong to none.
std::vector<std::vector<std::string>> SplitMessages(const std::vector<std::string>& lines, std::string_view area);
// The message number of a title-list or library-list line: a line longer than 30 bytes whose first
// four, or else six, characters read as a nonzero number; 0 for any other line.
int EntryNumber(std::string_view line);

class TPatrolStore {
 public:
  // `downloadPath` empty: <logPath>/download.
  TPatrolStore(std::string logPath, std::string downloadPath);

  const std::string& LogPath() const { return logPath_; }
  const std::string& DownloadPath() const { return downloadPath_; }

  // Appends the lines, each with CR LF, as one piece; on failure the file is cut back. The folders
  // of the store that a forum needs are made when missing.
  bool AppendLines(const std::string& dosPath, const std::vector<std::string>& lines);

  // <code>.frm: the command that opened the page, then the page.
  bool AppendForumPage(const std::string& code, const std::vector<std::string>& lines);
  // <code>\<code>.R<NN>: the entry lines among `lines`.
  bool AppendTitles(const std::string& code, int room, const std::vector<std::string>& lines);
  // <code>\<code>.M<NN>: whole messages.
  bool AppendBodies(const std::string& code, int room, const std::vector<std::vector<std::string>>& messages);
  // The same for a reading as it came (the lines of SplitMessages, not copied into messages first);
  // `messages` receives how many it held.
  bool AppendReading(const std::string& code, int room, const std::vector<std::string>& lines, std::string_view area,
                     int& messages);
  // <code>.lib: the library list page.
  bool AppendLibraryList(const std::string& code, const std::vector<std::string>& lines);
  // <code>\<code>.L<NN>: the entry lines not yet in the file; `added` receives them.
  bool AppendLibraryFiles(const std::string& code, int library, const std::vector<std::string>& lines,
                          std::vector<std::string>& added);
  // The mail log `mail`.
  bool AppendMail(const std::vector<std::vector<std::string>>& messages);
  // Replaces a file whole with the lines (CR LF each); the old file stays when anything fails.
  bool ReplaceLines(const std::string& dosPath, const std::vector<std::string>& lines);
  // logout1.log / logout2.log, written fresh.
  bool WriteLogout(int memberId, const std::string& line);

  // A downloaded file under the download folder by its bare name. A file of that name is never
  // replaced: the bytes go to the first free "<stem>_<n><ext>". `savedAs` receives the name used.
  enum class TSave { Saved, BadName, Failed };
  TSave SaveDownload(const std::string& name, const std::string& bytes, std::string& savedAs);
  // A supplementary description: line 1 the forum code, line 2 "LIB <n>", then the page. It goes to
  // hosoku\<stem>.ﾎｿｸ (download\ once the file itself has been downloaded) and to the library's own
  // folder <code>\LIB<NN>\<file number>.ﾎｿｸ.
  bool SaveSupplement(const std::string& code, int library, int fileNumber, const std::string& fileName,
                      const std::vector<std::string>& page);
  // The same description in the hosoku (or download) folder only: a topic library's, whose number is
  // not the forum's library of that number. False for a name that is not a bare file name.
  bool SaveFolderSupplement(const std::string& code, int library, const std::string& fileName,
                            const std::vector<std::string>& page);

 private:
  bool EnsureForumFolder(const std::string& code);
  // AppendLines for bytes already joined: one write, cut back on failure.
  bool AppendBytes(const std::string& dosPath, const std::string& bytes);
  // The forum's folder, looked for once a patrol (a title list and a body file per room).
  bool ForumFolderReady(const std::string& code);
  // AppendBytes into the forum's folder (its file looked up in the folder found before), making the
  // folder again should it have gone.
  bool AppendInForum(const std::string& code, const std::string& dosPath, const std::string& bytes);

  std::string logPath_;
  std::string downloadPath_;
  std::map<std::string, std::filesystem::path> forumFolders_;  // forum folders known to be there, by code
};

}  // namespace engine
