#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ArtFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// Every picture and icon the program's resources refer to, encoded and named as the
// resource script expects them.
class ArtSet {
  public:
    static std::vector<ArtFile> all();
};
