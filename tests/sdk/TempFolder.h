/*
 * Lets mkdtemp choose a unique name and deletes that path on destruction; copying is barred, so
 * two owners can't delete the same folder.
 */
#pragma once
// A fresh temporary folder, removed with everything in it when the test ends.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace sdktest {

class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "sidestunt-sdk-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's, so `pattern` is the real path only
        // after this call.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path operator/(const std::string& name) const { return folder / name; }

private:
    std::filesystem::path folder;
};

}  // namespace sdktest
