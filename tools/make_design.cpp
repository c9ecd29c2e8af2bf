// make_design: writes a table design file from a readable description.
//   make_design DESCRIPTION OUT.tdf
#include <fstream>
#include <iostream>

#include "design_writer.h"

// Reads the description named by the first argument, encodes it and writes the bytes to the second
// path. The output is opened only after encoding succeeds, so a DescriptionError creates no file.
// Returns 2 for bad usage, unreadable input or description errors, and 1 when writing fails.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_design DESCRIPTION OUT.tdf\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "make_design: cannot read " << argv[1] << '\n';
    return 2;
  }
  try {
    const std::vector<uint8_t> bytes = EncodeDesignFile(ReadDesignDescription(in));
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::cerr << "make_design: cannot write " << argv[2] << '\n';
      return 1;
    }
  } catch (const DescriptionError& e) {
    std::cerr << "make_design: " << argv[1] << ": " << e.what() << '\n';
    return 2;
  }
  return 0;
}
