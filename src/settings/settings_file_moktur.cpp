// The [MOKTUR] section: every key with its type, width and writing order, its reader and writer.
#include <variant>

#include "settings/initial.h"
#include "settings/settings_file.h"
#include "settings/settings_values.h"

namespace {

// A text setting. The member pointer names a field without tying the row to one TInitial, so the
// same constant table serves the reader, which assigns through it, and the writer, which reads
// through it.
struct StringKey {
  std::string TInitial::*field;
  // Passed to Limit when a line is read. The writer does not apply it, so a longer value set in
  // memory is written at its full length and shortened at the next load.
  std::size_t max;
};
// A yes/no setting, written as the word TRUE or FALSE and read back through ParseFlag.
struct FlagKey {
  bool TInitial::*field;
};
// A signed 16-bit number, written in decimal. The highspeed row is of this kind too, but its
// reader also accepts a word.
struct ShortKey {
  std::int16_t TInitial::*field;
};
// An unsigned 32-bit number. It has its own kind because values above 32767 would not fit a
// ShortKey field.
struct LongKey {
  std::uint32_t TInitial::*field;
};
// Holds no member pointer because its values live in two arrays indexed by month. Its row in the
// table just marks the place where WritePath puts the pairs.
struct MonthKeys {};  // the twelve pairs oldlogpath%d, oldlogname%d

// One row ties a key's spelling to its field and kind. TakeMokturLine and WritePath each test the
// kinds in an if chain without a final else, so a new kind needs a branch in both; otherwise its
// keys are silently skipped.
struct Key {
  const char* name;
  std::variant<StringKey, FlagKey, ShortKey, LongKey, MonthKeys> kind;
};

// Writing order of the section. The reader finds keys by name in the same table.
const Key kKeys[] = {
    {"logpath", StringKey{&TInitial::logpath, kHostPathMax}},
    {"mokpath", StringKey{&TInitial::mokpath, kHostPathMax}},
    {"inipath", StringKey{&TInitial::inipath, kHostPathMax}},
    {"viewpath", StringKey{&TInitial::viewpath, kHostPathMax}},
    {"editpath", StringKey{&TInitial::editpath, kHostPathMax}},
    {"termpath", StringKey{&TInitial::termpath, kHostPathMax}},
    {"downpath", StringKey{&TInitial::downpath, kHostPathMax}},
    {"endpath", StringKey{&TInitial::endpath, kHostPathMax}},
    {"copypath", StringKey{&TInitial::copypath, kHostPathMax}},
    {"mergepath", StringKey{&TInitial::mergepath, kHostPathMax}},
    {"bookmark", StringKey{&TInitial::bookmark, kHostPathMax}},
    {"workpath", StringKey{&TInitial::workpath, kHostPathMax}},
    {"oldlogpath", MonthKeys{}},
    {"oldlogcommon", StringKey{&TInitial::oldlogcommon, kHostPathMax}},
    {"script", StringKey{&TInitial::script, kPathMax}},
    {"midscript", StringKey{&TInitial::midscript, kPathMax}},
    {"highscript", StringKey{&TInitial::highscript, kPathMax}},
    {"user_name", StringKey{&TInitial::user_name, kPathMax}},
    {"user_name2", StringKey{&TInitial::user_name2, kPathMax}},
    {"user_name3", StringKey{&TInitial::user_name3, kPathMax}},
    {"user_id", StringKey{&TInitial::user_id, kMemberIdMax}},
    {"user_id2", StringKey{&TInitial::user_id2, kMemberIdMax}},
    {"previd", StringKey{&TInitial::previd, kMemberIdMax}},
    {"hellomsg", StringKey{&TInitial::hellomsg, kHelloMax}},
    {"host_name", StringKey{&TInitial::host_name, kPathMax}},
    {"dest_name", StringKey{&TInitial::dest_name, kPathMax}},
    {"host_ip", StringKey{&TInitial::host_ip, kIpMax}},
    {"dest_ip", StringKey{&TInitial::dest_ip, kIpMax}},
    {"listflag", FlagKey{&TInitial::listflag}},
    {"viewer", FlagKey{&TInitial::viewer}},
    {"lzh_del", FlagKey{&TInitial::lzh_del}},
    {"enableauto", FlagKey{&TInitial::enableauto}},
    {"newmail", FlagKey{&TInitial::newmail}},
    {"expert", FlagKey{&TInitial::expert}},
    {"iconic", FlagKey{&TInitial::iconic}},
    {"login", FlagKey{&TInitial::login}},
    {"logout", FlagKey{&TInitial::logout}},
    {"maildel", FlagKey{&TInitial::maildel}},
    {"mread", FlagKey{&TInitial::mread}},
    {"modem", FlagKey{&TInitial::modem}},
    {"logsel", FlagKey{&TInitial::logsel}},
    {"hosoku", FlagKey{&TInitial::hosoku}},
    {"getlib", FlagKey{&TInitial::getlib}},
    {"browser", FlagKey{&TInitial::browser}},
    {"terminal", FlagKey{&TInitial::terminal}},
    {"header", FlagKey{&TInitial::header}},
    {"titlelmt", FlagKey{&TInitial::titlelmt}},
    {"articlelmt", FlagKey{&TInitial::articlelmt}},
    {"internet", FlagKey{&TInitial::internet}},
    {"checkmok", FlagKey{&TInitial::checkmok}},
    {"skipmok", FlagKey{&TInitial::skipmok}},
    {"scriptflag", FlagKey{&TInitial::scriptflag}},
    {"scriptend", FlagKey{&TInitial::scriptend}},
    {"service", FlagKey{&TInitial::service}},
    {"myarticle", FlagKey{&TInitial::myarticle}},
    {"rtcflag", FlagKey{&TInitial::rtcflag}},
    {"freerun", FlagKey{&TInitial::freerun}},
    {"idcheck", FlagKey{&TInitial::idcheck}},
    {"libscan", FlagKey{&TInitial::libscan}},
    {"newlib", FlagKey{&TInitial::newlib}},
    {"libscanall", FlagKey{&TInitial::libscanall}},
    {"disclose", FlagKey{&TInitial::disclose}},
    {"timeroff", FlagKey{&TInitial::timeroff}},
    {"timermchk", FlagKey{&TInitial::timermchk}},
    {"timerauto", FlagKey{&TInitial::timerauto}},
    {"timerfix", FlagKey{&TInitial::timerfix}},
    {"timermok", FlagKey{&TInitial::timermok}},
    {"endcmd", FlagKey{&TInitial::endcmd}},
    {"nocomment", FlagKey{&TInitial::nocomment}},
    {"oldlogdel", FlagKey{&TInitial::oldlogdel}},
    {"oldlogapp", FlagKey{&TInitial::oldlogapp}},
    {"mergelogdel", FlagKey{&TInitial::mergelogdel}},
    {"autoshut", FlagKey{&TInitial::autoshut}},
    {"timeshut", FlagKey{&TInitial::timeshut}},
    {"shareauto", FlagKey{&TInitial::shareauto}},
    {"maillist", FlagKey{&TInitial::maillist}},
    {"sendmoney", FlagKey{&TInitial::sendmoney}},
    {"monitor", FlagKey{&TInitial::monitor}},
    {"chkhide", FlagKey{&TInitial::chkhide}},
    {"overwrite", FlagKey{&TInitial::overwrite}},
    {"mesalways", FlagKey{&TInitial::mesalways}},
    {"timestamp", FlagKey{&TInitial::timestamp}},
    {"endlink", FlagKey{&TInitial::endlink}},
    {"checkrate", FlagKey{&TInitial::checkrate}},
    {"delnull", FlagKey{&TInitial::delnull}},
    {"mokfirst", FlagKey{&TInitial::mokfirst}},
    {"cutmail", FlagKey{&TInitial::cutmail}},
    {"cutmailetc", FlagKey{&TInitial::cutmailetc}},
    {"comment", FlagKey{&TInitial::comment}},
    {"closeend", FlagKey{&TInitial::closeend}},
    {"dlm_on", FlagKey{&TInitial::dlm_on}},
    {"autodivide", FlagKey{&TInitial::autodivide}},
    {"dividerun", FlagKey{&TInitial::dividerun}},
    {"setnote", FlagKey{&TInitial::setnote}},
    {"commenthead", FlagKey{&TInitial::commenthead}},
    {"animation", FlagKey{&TInitial::animation}},
    {"scantitle", FlagKey{&TInitial::scantitle}},
    {"browsekeep", FlagKey{&TInitial::browsekeep}},
    {"inishare", FlagKey{&TInitial::inishare}},
    {"bplusresume", FlagKey{&TInitial::bplusresume}},
    {"highspeed", ShortKey{&TInitial::highspeed}},
    {"lzh_ptn", ShortKey{&TInitial::lzh_ptn}},
    {"lzh_fil", StringKey{&TInitial::lzh_fil, kPathMax}},
    {"mainmode", ShortKey{&TInitial::mainmode}},
    {"newsdate", LongKey{&TInitial::newsdate}},
    {"autoopen", ShortKey{&TInitial::autoopen}},
    {"autoclose", ShortKey{&TInitial::autoclose}},
    {"libstart", ShortKey{&TInitial::libstart}},
    {"libtemp", ShortKey{&TInitial::libtemp}},
    {"headersel", ShortKey{&TInitial::headersel}},
    {"idsel", ShortKey{&TInitial::idsel}},
    {"limit", ShortKey{&TInitial::limit}},
    {"artlimit", ShortKey{&TInitial::artlimit}},
    {"sethandle", ShortKey{&TInitial::sethandle}},
    {"oldlogsel", ShortKey{&TInitial::oldlogsel}},
    {"window_left", ShortKey{&TInitial::window_left}},
    {"window_top", ShortKey{&TInitial::window_top}},
    {"window_right", ShortKey{&TInitial::window_right}},
    {"window_bottom", ShortKey{&TInitial::window_bottom}},
    {"icon_x", ShortKey{&TInitial::icon_x}},
    {"icon_y", ShortKey{&TInitial::icon_y}},
    {"share1", ShortKey{&TInitial::share1}},
    {"share2", ShortKey{&TInitial::share2}},
    {"share3", ShortKey{&TInitial::share3}},
    {"icon_no", ShortKey{&TInitial::icon_no}},
    {"divide_period", ShortKey{&TInitial::divide_period}},
    {"prev_divide", LongKey{&TInitial::prev_divide}},
    {"min_mes", ShortKey{&TInitial::min_mes}},
    {"insertchar", StringKey{&TInitial::insertchar, kShortMax}},
    {"autoroot", StringKey{&TInitial::autoroot, kTimeFieldMax}},
    {"set1h", StringKey{&TInitial::set1h, kTimeFieldMax}},
    {"set1m", StringKey{&TInitial::set1m, kTimeFieldMax}},
    {"set2h", StringKey{&TInitial::set2h, kTimeFieldMax}},
    {"set2m", StringKey{&TInitial::set2m, kTimeFieldMax}},
    {"set3h", StringKey{&TInitial::set3h, kTimeFieldMax}},
    {"set3m", StringKey{&TInitial::set3m, kTimeFieldMax}},
    {"set4h", StringKey{&TInitial::set4h, kTimeFieldMax}},
    {"set4m", StringKey{&TInitial::set4m, kTimeFieldMax}},
    {"sharedate", StringKey{&TInitial::sharedate, kShortMax}},
    {"setp", StringKey{&TInitial::setp, kShortMax}},
    {"mailp", StringKey{&TInitial::mailp, kShortMax}},
    {"mailforum", StringKey{&TInitial::mailforum, kShortMax}},
};

// "oldlogpath7" -> 7, "oldlogname12" -> 12 within prefix; 0 when the key is not of that form.
std::size_t MonthOfKey(std::string_view key, std::string_view prefix) {
  // This test must come first: substr throws when its start lies past the end of the key, and a
  // matching prefix guarantees that it does not.
  if (!key.starts_with(prefix)) return 0;
  for (std::size_t n = 1; n <= kMonthCount; ++n) {
    // The whole rest of the key is compared with the number's decimal text, so "oldlogpath12" is
    // not taken for month 1, and "oldlogpath07", "oldlogpath1x" and a bare "oldlogpath" all give
    // 0.
    if (key.substr(prefix.size()) == std::to_string(n)) return n;
  }
  return 0;
}

// One "key=value" line of the section.
void TakeMokturLine(TInitial& ini, std::string_view line) {
  // Nothing here remembers which keys have been seen, so when a key occurs twice in the section
  // the later line wins.
  std::string_view key = GetIniKey(line);
  std::string_view value = GetIniValue(line);
  // Numbered keys are resolved before the table search because the table has no row spelled
  // "oldlogpath7". MonthOfKey counts from 1 and uses 0 for no match, so the result serves as the
  // condition and n - 1 as the index: "oldlogpath7" fills oldlogpath[6].
  if (std::size_t n = MonthOfKey(key, "oldlogpath")) {
    ini.oldlogpath[n - 1] = settings::Limit(value, kHostPathMax);
    return;
  }
  // The same for the names, with their own length limit. "oldlogcommon" begins with neither prefix
  // and so reaches its ordinary row in the table.
  if (std::size_t n = MonthOfKey(key, "oldlogname")) {
    ini.oldlogname[n - 1] = settings::Limit(value, kMonthNameMax);
    return;
  }
  // The settings file stays where Open found it: a stored path (perhaps of another machine or of a
  // copied file) never redirects the next save.
  if (key == "inipath") return;
  // A linear search by exact, case-sensitive name. A key without a row runs off the end of the
  // loop and changes nothing, so an unknown line is ignored and will be missing after the next
  // save.
  for (const Key& k : kKeys) {
    if (key != k.name) continue;
    // get_if returns null unless the row holds that kind, so at most one branch of the chain runs.
    if (auto* s = std::get_if<StringKey>(&k.kind)) {
      ini.*(s->field) = settings::Limit(value, s->max);
      // curLogPath is refreshed whenever a logpath line is read. It copies the field rather than
      // the raw value, so this has to follow the assignment above and both hold the same limited
      // text.
      if (s->field == &TInitial::logpath) ini.curLogPath = ini.logpath;
    } else if (auto* f = std::get_if<FlagKey>(&k.kind)) {
      ini.*(f->field) = settings::ParseFlag(value);
    } else if (auto* n = std::get_if<ShortKey>(&k.kind)) {
      // The word TRUE is accepted for this one number and stands for 2. WritePath always writes
      // the number, so "highspeed=TRUE" comes back as "highspeed=2" after a save.
      if (n->field == &TInitial::highspeed && value == "TRUE") {
        ini.highspeed = 2;
      } else {
        ini.*(n->field) = settings::ParseShort(value);
      }
    } else if (auto* l = std::get_if<LongKey>(&k.kind)) {
      // The cast stores the parsed number as unsigned 32-bit, matching the %lu with which
      // WritePath prints it.
      ini.*(l->field) = static_cast<std::uint32_t>(settings::ParseLong(value));
    }
    // Ends the search at the first row with this name. A bare "oldlogpath" also arrives here: it
    // finds the MonthKeys row, matches no branch and is dropped.
    return;
  }
}

}  // namespace

namespace settings {

// Expects the [MOKTUR] header to be consumed already and returns the index of the header that
// ended the section, or kNoSection after an empty line or the end of the file. No field is reset
// first, so a setting whose key is absent keeps the value it had before the call.
int ReadMokturBody(TInitial& ini, dosfs::TFile& in) {
  return ReadDataLines(in, [&](std::string_view line) { TakeMokturLine(ini, line); });
}

}  // namespace settings

// Walks the table from top to bottom, so the order of the rows is the order in the file. The
// reader searches by name and does not depend on it, so rows can be moved without making existing
// files unreadable. The inipath row is written like the others although the reader skips it.
void TInitial::WritePath(dosfs::TFile& out) const {
  out.Write("[MOKTUR]\n");
  for (const Key& k : kKeys) {
    if (std::holds_alternative<MonthKeys>(k.kind)) {
      // Each month's path and name are written next to each other: oldlogpath1, oldlogname1,
      // oldlogpath2 and so on. The key carries n while the arrays start at 0, the reverse of the
      // mapping in TakeMokturLine.
      for (std::size_t n = 1; n <= kMonthCount; ++n) {
        settings::WriteKeyValue(out, "oldlogpath" + std::to_string(n), oldlogpath[n - 1]);
        settings::WriteKeyValue(out, "oldlogname" + std::to_string(n), oldlogname[n - 1]);
      }
    } else if (auto* s = std::get_if<StringKey>(&k.kind)) {
      // WriteKeyValue cuts the value at its first line feed. A hellomsg of "a", a line feed and
      // "[FORUM]" is therefore saved as "hellomsg=a" and cannot start another section at the next
      // load.
      settings::WriteKeyValue(out, k.name, this->*(s->field));
    } else if (auto* f = std::get_if<FlagKey>(&k.kind)) {
      out.Printf("%s=%s\n", k.name, this->*(f->field) ? "TRUE" : "FALSE");
    } else if (auto* n = std::get_if<ShortKey>(&k.kind)) {
      // Printed as a signed number, so a negative window_left such as -5 keeps its sign in the
      // file.
      out.Printf("%s=%d\n", k.name, static_cast<int>(this->*(n->field)));
    } else if (auto* l = std::get_if<LongKey>(&k.kind)) {
      // %lu takes an unsigned long, whose width differs between platforms, hence the cast. It is
      // at least 32 bits wide, so no value is lost.
      out.Printf("%s=%lu\n", k.name, static_cast<unsigned long>(this->*(l->field)));
    }
  }
  // The empty line is what makes ReadDataLines stop here. An empty setting does not end the
  // section early, since it is still written as its key and an equals sign.
  out.Write("\n");
}
