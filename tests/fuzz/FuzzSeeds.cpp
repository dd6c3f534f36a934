// Writes the table of single data lines as the fuzzer's seed inputs, one file each,
// and a few IDE files of the kinds players' games hold.

#include "../DataLineCases.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    mkdir(dir.c_str(), 0755);
    int written = 0;
    for (const LineCase& c : LineCases) {
        std::FILE* file = std::fopen((dir + "/" + c.name).c_str(), "wb");
        if (file == nullptr)
            return 1;
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), file);
        std::fclose(file);
        ++written;
    }
    // A whole file with all of them, so lines also meet each other.
    std::FILE* all = std::fopen((dir + "/AllLines").c_str(), "wb");
    if (all == nullptr)
        return 1;
    for (const LineCase& c : LineCases)
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), all);
    std::fclose(all);
    const char* const ideFiles[][2] = {
        {"IdeCars", "cars\n420, taxi, taxi, car, TAXI, TAXI, null, poorfamily, 10, 0, 0, -1, "
                    "0.68, 0.68, 0\n438\tcabbie\tcabbie\tcar\nend\n"},
        {"IdeSections", "# vehicles\r\nobjs\r\n1, a, b, car\r\nend\r\nCARS\r\n15001,cop,cop,"
                        "bike\r\n"},
        {"IdeWithoutEnd", "cars\n601, swatvan, swatvan, car\n99999, big, big, car\n"},
    };
    for (const auto& ide : ideFiles) {
        std::FILE* file = std::fopen((dir + "/" + ide[0]).c_str(), "wb");
        if (file == nullptr)
            return 1;
        std::fputs(ide[1], file);
        std::fclose(file);
        ++written;
    }
    std::printf("%d seeds in %s\n", written + 1, dir.c_str());
    return 0;
}
