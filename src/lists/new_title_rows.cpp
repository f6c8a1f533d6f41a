// Building the new-title list's rows from the new-title log.
#include "lists/new_title_rows.h"

#include <map>

#include "mok/new_title_log.h"
#include "mok/whole_file.h"
#include "settings/initial.h"
#include "settings/settings_file.h"
#include "store/log_index_reader.h"
#include "store/log_store.h"

namespace newtitles {

namespace {

// Turns the log's lines into display rows in one forward pass, then corrects marks in a second.
// Forum and room lines only set state; a title line writes the headings still owed and then its
// own row, so groups without titles leave no headings. A title goes to the top of its room's group
// unless it answers something already listed there. The small parsers feed that search, and
// TitleOf takes the mark off a row before they read it.
std::size_t SkipField(std::string_view line, std::size_t i) {
  while (i < line.size() && line[i] != ' ') ++i;
  return i < line.size() ? i + 1 : i;  // the blank after it too
}

// Stops after nine digits, so the value is at most 999,999,999 and fits 32 bits; text that does
// not begin with a digit gives 0.
std::uint32_t DecimalAt(std::string_view text) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < text.size() && i < 9 && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10 + static_cast<std::uint32_t>(text[i] - '0');
  return value;
}

// Labels of the forum's rooms by number, from its room list in the log directory.
std::map<int, std::string> RoomLabels(std::string_view logDirectory, std::string_view code) {
  TMesInit reader;
  reader.logBase = std::string(logDirectory);
  reader.code = std::string(code);
  reader.ownFolder = true;
  reader.GetMes();
  std::map<int, std::string> labels;
  for (int i = 0; i < reader.UsedSlots(); ++i) {
    const TRoomSlot& slot = reader.rooms[static_cast<std::size_t>(i)];
    labels[slot.number] = slot.label;
  }
  return labels;
}

std::string FallbackLabel(int room) {
  if (room == logstore::kBoardRoom) return "掲示板";
  return "（旧会議室　" + std::to_string(room) + "）";
}

}  // namespace

std::uint32_t ParseCommentedNumber(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  i = SkipField(line, i);  // the number
  i = SkipField(line, i);  // the ID
  i = SkipField(line, i);  // the date
  if (i < line.size() && line[i] == ' ') ++i;
  i = SkipField(line, i);  // the time
  // A second blank here means that no number is given. In "0117 ABC01234 96/01/16 12:00 116 ..."
  // the skips end at offsets 5, 14, 23 and 29, where 116 begins; with two blanks after the time,
  // offset 29 holds a blank and the result is 0.
  if (i >= line.size() || line[i] == ' ') return 0;
  const std::string_view rest = line.substr(i, 13);
  return DecimalAt(rest.substr(0, rest.find(' ')));
}

// Leading zeros drop out: "0117" gives 117 and so equals a comment number written as 117.
std::uint32_t LeadingNumber(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  return DecimalAt(line.substr(i));
}

std::string_view TitleOf(const TNewTitleRow& row) {
  // A row shorter than a mark, such as an empty row, gives an empty title; substr would throw for
  // it.
  return row.text.size() >= kMarkSize ? std::string_view(row.text).substr(kMarkSize) : std::string_view();
}

std::vector<TNewTitleRow> BuildNewTitleRows(std::string_view log, const TInitial& s, std::string_view logDirectory) {
  std::vector<TNewTitleRow> rows;
  auto insert = [&rows](std::size_t at, TNewTitleRow row) {
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
  };
  std::size_t p = 0;      // the top of the current room's group
  int forum = -1;         // the forum of the last forum line, -1 when it is not in the table
  bool forumPending = false;
  int room = 0;           // the room of the last room line, 0 for none
  bool roomPending = false;
  bool titleAdded = false;
  std::map<int, std::string> labels;

  for (std::string_view line : titleagent::SplitLines(log)) {
    switch (titleagent::KindOfLogLine(line)) {
      case titleagent::TLogLine::Forum:
        forum = settings::FindForum(s, titleagent::ForumOfLine(line));
        // The heading waits for the forum's first listed title.
        forumPending = forum >= 0;
        if (forum >= 0) labels = RoomLabels(logDirectory, s.forums[static_cast<std::size_t>(forum)].code);
        room = 0;
        roomPending = false;
        titleAdded = false;
        break;
      case titleagent::TLogLine::Room:
        // The new group starts at the end of the list. If the previous room got a title, the empty
        // row goes in first and p moves past it.
        p = rows.size();
        if (titleAdded) {
          rows.push_back(TNewTitleRow{"", TRowKind::Empty, forum, 0});
          ++p;
        }
        titleAdded = false;
        room = titleagent::RoomOfLine(line);
        if (!logstore::IsValidRoom(room)) room = 0;
        roomPending = room != 0;
        break;
      case titleagent::TLogLine::Title: {
        if (forum < 0 || room == 0) break;
        if (roomPending) {
          if (forumPending) {
            // Each heading moves p one down, so p ends just below the room label, where the titles
            // begin.
            if (p > 0) insert(p++, TNewTitleRow{std::string(kSeparator), TRowKind::Separator, forum, 0});
            insert(p++, TNewTitleRow{s.forums[static_cast<std::size_t>(forum)].title, TRowKind::Forum, forum, 0});
            forumPending = false;
          }
          const auto label = labels.find(room);
          insert(p++, TNewTitleRow{label != labels.end() ? label->second : FallbackLabel(room), TRowKind::Room,
                                   forum, room});
          roomPending = false;
        }
        // An answer goes directly above the message it answers or a sibling answer of the group.
        const std::uint32_t answered = ParseCommentedNumber(line);
        std::size_t at = p;
        std::string_view mark = kNoAnswerMark;
        // 0 must not be searched for: it would match the titles that comment on nothing.
        if (answered != 0) {
          // Starting at p keeps equal message numbers in other rooms out of the search. With 116
          // listed, a first answer to it takes its place and pushes it down; a second answer then
          // meets the first one's comment number and lands above that.
          for (std::size_t i = p; i < rows.size(); ++i) {
            const std::string_view other = TitleOf(rows[i]);
            if (LeadingNumber(other) == answered || ParseCommentedNumber(other) == answered) {
              at = i;
              mark = kAnswerMark;
              break;
            }
          }
        }
        insert(at, TNewTitleRow{std::string(mark) + std::string(line), TRowKind::Title, forum, room});
        titleAdded = true;
        break;
      }
    }
  }
  // The message below a run of answers is the one they answer.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const bool afterAnswer = rows[i - 1].kind == TRowKind::Title && rows[i - 1].text.starts_with(kAnswerMark);
    if (afterAnswer && rows[i].kind == TRowKind::Title && !rows[i].text.starts_with(kAnswerMark))
      rows[i].text = std::string(kAnsweredMark) + std::string(TitleOf(rows[i]));
  }
  return rows;
}

}  // namespace newtitles
