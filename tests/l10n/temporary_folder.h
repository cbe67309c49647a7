#pragma once

#include <filesystem>
#include <random>
#include <string>

// A new folder of its own under the temporary folder, removed with everything in it.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        std::random_device random;
        do {
            path_ = std::filesystem::temp_directory_path() /
                    ("kvintor-lng-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(path_));
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};
