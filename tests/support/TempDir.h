/*
 * Gives each test its own directory under the system temp path, named from two random numbers. The
 * directory is created on construction and removed with all its contents on destruction. Copying
 * is refused, so a single object owns and removes each directory.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

// A fresh directory for one test, removed with everything in it afterwards.
class TempDir {
  public:
    TempDir() {
        std::random_device device;
        path_ = std::filesystem::temp_directory_path() /
                ("tsvetnyak-test-" + std::to_string(device()) + std::to_string(device()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The error_code overload reports failure instead of throwing, so the destructor does not
        // throw when removal fails.
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    static std::vector<std::uint8_t> readAll(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        // Reads to the end of the file. A file that cannot be opened gives an empty vector.
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    static void writeAll(const std::filesystem::path& file,
                         const std::vector<std::uint8_t>& bytes) {
        // trunc drops any earlier contents of the file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

  private:
    std::filesystem::path path_;
};
