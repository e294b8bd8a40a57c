// The floor that the import and job figures are measured against: one bare pass over a
// file's bytes that converts every number in it with std::from_chars ("read"), or also
// writes each back with std::to_chars and copies every other byte ("rewrite"), so the
// output has the input's size. No parsing of the format, no elements, no geometry.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool IsNumberByte(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
}

int Run(const char* inPath, const char* outPath) {
  std::FILE* in = std::fopen(inPath, "rb");
  std::FILE* out = outPath ? std::fopen(outPath, "wb") : nullptr;
  if (in == nullptr || (outPath && out == nullptr)) {
    std::perror("number_floor");
    return 1;
  }
  std::vector<char> buffer(1 << 16);
  std::string carry;  // a number cut by the end of a buffer
  std::string written;
  double sum = 0.0;
  long long numbers = 0;
  auto convert = [&](const char* first, const char* last) {
    double value = 0.0;
    std::from_chars(first, last, value);
    sum += value;
    ++numbers;
    if (out) {
      char text[32];
      const auto end = std::to_chars(text, text + sizeof text, value).ptr;
      written.append(text, end);
    }
  };
  std::size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) {
    const char* p = buffer.data();
    const char* end = p + got;
    while (p < end) {
      if (!IsNumberByte(*p)) {
        if (!carry.empty()) {
          convert(carry.data(), carry.data() + carry.size());
          carry.clear();
        }
        if (out) written.push_back(*p);
        ++p;
        continue;
      }
      const char* start = p;
      while (p < end && IsNumberByte(*p)) ++p;
      if (p == end) {
        carry.append(start, p);
      } else if (!carry.empty()) {
        carry.append(start, p);
        convert(carry.data(), carry.data() + carry.size());
        carry.clear();
      } else {
        convert(start, p);
      }
    }
    if (out && written.size() > (1 << 16)) {
      std::fwrite(written.data(), 1, written.size(), out);
      written.clear();
    }
  }
  if (!carry.empty()) convert(carry.data(), carry.data() + carry.size());
  if (out) {
    std::fwrite(written.data(), 1, written.size(), out);
    std::fclose(out);
  }
  std::fclose(in);
  std::printf("%lld numbers, sum %g\n", numbers, sum);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "read") == 0) return Run(argv[2], nullptr);
  if (argc == 4 && std::strcmp(argv[1], "rewrite") == 0) return Run(argv[2], argv[3]);
  std::fprintf(stderr, "usage: number_floor read FILE | number_floor rewrite IN OUT\n");
  return 2;
}
