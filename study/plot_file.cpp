/*
 * Writes the SVG text unchanged and closes before testing the stream, so a failed last flush also
 * returns false.
 */
#include "study/plot_file.h"

#include <cstdio>
#include <fstream>

namespace taven::study {

bool write_svg_file(const std::string& path, const std::string& svg) {
  std::ofstream out(path, std::ios::binary);
  out << svg;
  out.close();
  if (out) return true;
  std::fprintf(stderr, "taven-study: cannot write the plot %s\n", path.c_str());
  return false;
}

}  // namespace taven::study
