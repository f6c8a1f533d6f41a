// szdd: compresses one file into the SZDD format for the distribution folder.
//   szdd <input> <output>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "tools/dist/szdd_compressor.h"

// Reads the whole input into memory, compresses it in one call and writes the result; exit code 2
// means wrong usage, 1 a failed read, compression or write.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: szdd <input> <output>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "szdd: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    std::fprintf(stderr, "szdd: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string name = argv[1];
  // Passes the last character of the path as typed, 'E' for MOKTUR.EXE.
  std::optional<std::string> packed = szdd::Compress(data, name.empty() ? '\0' : name.back());
  if (!packed) {
    std::fprintf(stderr, "szdd: %s is too large for the format\n", argv[1]);
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(packed->data(), static_cast<std::streamsize>(packed->size()));
  // Closing flushes what is still buffered, so a late write error shows in the test below.
  out.close();
  if (!out) {
    std::fprintf(stderr, "szdd: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
