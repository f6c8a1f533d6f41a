// The files the installer handles: what it copies into the target, what it backs up or removes of an
// older version, and the changers of the TCP/IP option. Names are bare: the sources lie in the
// current directory (the distribution folder).
#pragma once

#include <array>
#include <string_view>

namespace install_files {

// Copied into the target, in this order. The Windows-only files of the product (the maker's library
// moktur.dll, the archiver's program information file and the three run-time libraries of the
// Windows system directory) have no Linux counterpart: moktur is one program.
inline constexpr std::array<std::string_view, 6> kCopied = {
    "moktur.hlp", "phone.dat", "moktur.scr", "moktur1.scr", "inet_cis.scr", "moktur.exe"};

// An older version's files: removed when overwriting, each as its new copy takes its place (files
// without a new copy at once).
inline constexpr std::array<std::string_view, 8> kOldVersion = {
    "moktur.exe", "moktur.dll", "moktur.hlp", "_archive.pif", "phone.dat", "moktur.scr", "moktur1.scr", "inet_cis.scr"};

// Moved into <target>/backup when the old version is kept, in this order; the scripts stay.
inline constexpr std::array<std::string_view, 5> kBackedUp = {
    "moktur.hlp", "_archive.pif", "phone.dat", "moktur.exe", "moktur.dll"};

// Started (when present) with TCP/IP switched off, then always deleted from the distribution folder.
inline constexpr std::array<std::string_view, 2> kChangers = {"wirlo_dl.exe", "wirlo.exe"};
// What the changers leave behind, deleted from the distribution folder with TCP/IP switched off.
inline constexpr std::array<std::string_view, 2> kChangerLeftovers = {"$oktur.exe", "$oktur.dll"};

}  // namespace install_files
