// Writes the stand-in resources for every listed path that has no real file, into the build's
// overlay folder. Run by the build:
//   gen_standins --list assets/StandIns/paths.txt --assets assets --out <build>/standins

#include "GenOutput.h"

#include "Platform/Resources/StandInGenerator.h"
#include "Platform/Resources/TextAsset.h"

#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    std::string list;
    std::string assets;
    std::string out;
    if (const int status = GenOutput::ParseFlags(argc, argv, "gen_standins",
                                                 {{"--list", &list}, {"--assets", &assets}, {"--out", &out}},
                                                 "usage: gen_standins --list <paths.txt> --assets <assets folder> --out <overlay folder>")) {
        return status;
    }
    try {
        const auto entries = Platform::StandInGenerator::ParseList(Platform::ReadWholeFile(list), list, assets);
        const auto report = Platform::StandInGenerator::Generate(entries, assets, out);
        std::cout << "stand-ins: " << report.written << " written, " << report.unchanged << " unchanged, "
                  << report.skipped << " with real files, " << report.removed << " removed\n";
    } catch (const std::exception& e) {
        std::cerr << "gen_standins: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
