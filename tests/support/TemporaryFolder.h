#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it
// when the test is done (stores, copied assets, screenshots).

#include <filesystem>
#include <string>

namespace testing_support {

class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return where; }
    std::filesystem::path operator/(const std::string& name) const { return where / name; }

private:
    std::filesystem::path where;
};

}  // namespace testing_support
