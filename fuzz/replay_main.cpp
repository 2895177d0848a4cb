// Runs a fuzz target over files and directories of inputs once each, so the
// seed corpus is checked in every normal build without libFuzzer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Defined by whichever fuzz target is linked with this runner.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace {

// Hands the whole file as raw bytes to the target once; returns 1 only when the file cannot be
// opened, since a target's check ends the process by aborting.
int replay(const std::filesystem::path &file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file.string().c_str());
        return 1;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    int failures = 0;
    int runs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg(argv[i]);
        // Directories are walked recursively, and only regular files are replayed.
        if (std::filesystem::is_directory(arg)) {
            std::vector<std::filesystem::path> files;
            for (const auto &e : std::filesystem::recursive_directory_iterator(arg))
                if (e.is_regular_file())
                    files.push_back(e.path());
            // Sorting gives the same replay order on every run, whatever order the directory
            // iterator yields.
            std::sort(files.begin(), files.end());
            for (const auto &f : files) {
                failures += replay(f);
                ++runs;
            }
        } else {
            failures += replay(arg);
            ++runs;
        }
    }
    // A call without inputs fails rather than passing silently.
    if (runs == 0) {
        std::fprintf(stderr, "no inputs given\n");
        return 1;
    }
    std::printf("replayed %d inputs\n", runs);
    // Exit status 1 when any file was unreadable.
    return failures == 0 ? 0 : 1;
}
