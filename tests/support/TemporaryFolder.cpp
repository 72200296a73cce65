/*
 * Makes the folder with mkdtemp, which replaces the X's in `pattern` with a unique ending, and
 * removes it by that name.
 */
#include "support/TemporaryFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace testing_support {

TemporaryFolder::TemporaryFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "sidestunt-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    where = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // A failed removal is dropped, since a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(where, ignored);
}

}  // namespace testing_support
