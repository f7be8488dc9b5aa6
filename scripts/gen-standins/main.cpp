// Writes the stand-in resources for every listed path that has no real file, into the build's
// overlay folder. Run by the build:
//   gen_standins --list assets/StandIns/paths.txt --assets assets --out <build>/standins

#include "Platform/Resources/StandInGenerator.h"
#include "Platform/Resources/TextAsset.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    std::filesystem::path list;
    std::filesystem::path assets;
    std::filesystem::path out;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--list") {
            list = argv[i + 1];
        } else if (flag == "--assets") {
            assets = argv[i + 1];
        } else if (flag == "--out") {
            out = argv[i + 1];
        } else {
            std::cerr << "gen_standins: unknown option " << flag << '\n';
            return 2;
        }
    }
    if (list.empty() || assets.empty() || out.empty()) {
        std::cerr << "usage: gen_standins --list <paths.txt> --assets <assets folder> --out <overlay folder>\n";
        return 2;
    }
    try {
        const auto entries = Platform::StandInGenerator::ParseList(Platform::ReadWholeFile(list), list.string(), assets);
        const auto report = Platform::StandInGenerator::Generate(entries, assets, out);
        std::cout << "stand-ins: " << report.written << " written, " << report.unchanged << " unchanged, "
                  << report.skipped << " with real files, " << report.removed << " removed\n";
    } catch (const std::exception& e) {
        std::cerr << "gen_standins: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
