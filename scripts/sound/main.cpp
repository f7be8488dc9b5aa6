// Writes the game's sounds: one WAV (16-bit mono PCM) for every audio path of the stand-in list,
// synthesised by the recipes of this folder, into the build's "sound" folder beside the
// stand-ins. Run by the build:
//   gen_sound --list assets/StandIns/paths.txt --assets assets --out <build>/sound
// A file whose bytes would not change is left alone; files no path asks for any more are removed.

#include "Catalogue.h"

#include "Platform/Resources/StandInGenerator.h"
#include "Platform/Resources/TextAsset.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kMarker = ".generated-sound";

struct Job {
    std::string path;
    double seconds = 0.3;
};

void PutLe(std::string& ioOut, uint32_t iValue, int iBytes) {
    for (int i = 0; i < iBytes; ++i) {
        ioOut.push_back(static_cast<char>((iValue >> (8 * i)) & 0xFF));
    }
}

std::string Wav(const Sound::Buffer& iSamples) {
    const auto bytes = static_cast<uint32_t>(iSamples.size() * 2);
    std::string out;
    out.reserve(44 + bytes);
    out += "RIFF";
    PutLe(out, 36 + bytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, Sound::kRate, 4);
    PutLe(out, Sound::kRate * 2, 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    out += "data";
    PutLe(out, bytes, 4);
    for (float v : iSamples) {
        const long q = std::lround(std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0);
        PutLe(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(q))), 2);
    }
    return out;
}

bool SameBytes(const fs::path& iFile, const std::string& iBytes) {
    std::error_code ec;
    if (!fs::is_regular_file(iFile, ec) || fs::file_size(iFile, ec) != iBytes.size()) {
        return false;
    }
    std::ifstream in(iFile, std::ios::binary);
    const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == iBytes;
}

void PrepareFolder(const fs::path& iFolder) {
    std::error_code ec;
    if (fs::exists(iFolder, ec) && !fs::is_regular_file(iFolder / kMarker, ec) && !fs::is_empty(iFolder, ec)) {
        throw std::runtime_error(iFolder.string() + ": the folder has files and no " + kMarker + " marker");
    }
    fs::create_directories(iFolder);
    std::ofstream(iFolder / kMarker) << "Generated sound; this folder is rebuilt by the build.\n";
}

int RemoveStale(const fs::path& iFolder, const std::set<fs::path>& iWanted) {
    std::vector<fs::path> stale;
    for (const auto& entry : fs::recursive_directory_iterator(iFolder)) {
        if (entry.is_regular_file() && entry.path().filename() != kMarker && !iWanted.count(entry.path())) {
            stale.push_back(entry.path());
        }
    }
    for (const auto& file : stale) {
        fs::remove(file);
    }
    return static_cast<int>(stale.size());
}

}  // namespace

int main(int argc, char** argv) {
    fs::path list;
    fs::path assets;
    fs::path out;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--list") {
            list = argv[i + 1];
        } else if (flag == "--assets") {
            assets = argv[i + 1];
        } else if (flag == "--out") {
            out = argv[i + 1];
        } else {
            std::cerr << "gen_sound: unknown option " << flag << '\n';
            return 2;
        }
    }
    if (list.empty() || assets.empty() || out.empty()) {
        std::cerr << "usage: gen_sound --list <paths.txt> --assets <assets folder> --out <sound folder>\n";
        return 2;
    }
    try {
        const auto started = std::chrono::steady_clock::now();
        const auto entries = Platform::StandInGenerator::ParseList(Platform::ReadWholeFile(list), list.string(), assets);
        std::vector<Job> jobs;
        int withRealFiles = 0;
        for (const auto& entry : entries) {
            if (entry.kind != Platform::Resources::Kind::AudioClip) {
                continue;
            }
            std::error_code ec;
            // A recorded sound under assets wins the lookup anyway.
            if (fs::is_regular_file(assets / (entry.path + ".wav"), ec)) {
                ++withRealFiles;
                continue;
            }
            Job job{entry.path, 0.3};
            if (const auto it = entry.options.find("seconds"); it != entry.options.end()) {
                job.seconds = std::atof(it->second.c_str());
            }
            jobs.push_back(job);
        }
        PrepareFolder(out);
        std::set<fs::path> wanted{out / kMarker};
        for (const Job& job : jobs) {
            wanted.insert(out / (job.path + ".wav"));
        }

        std::atomic<size_t> next{0};
        std::atomic<int> written{0};
        std::mutex mutex;
        std::string firstError;
        std::vector<std::string> unknown;
        auto worker = [&] {
            for (size_t i = next++; i < jobs.size(); i = next++) {
                try {
                    Sound::Rendered sound = Sound::Render(jobs[i].path, jobs[i].seconds);
                    Sound::Normalise(sound.samples, sound.category);
                    const std::string bytes = Wav(sound.samples);
                    const fs::path file = out / (jobs[i].path + ".wav");
                    if (!sound.known) {
                        std::lock_guard<std::mutex> lock(mutex);
                        unknown.push_back(jobs[i].path);
                    }
                    if (SameBytes(file, bytes)) {
                        continue;
                    }
                    fs::create_directories(file.parent_path());
                    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
                    stream << bytes;
                    if (!stream) {
                        throw std::runtime_error("cannot write " + file.string());
                    }
                    ++written;
                } catch (const std::exception& e) {
                    std::lock_guard<std::mutex> lock(mutex);
                    if (firstError.empty()) {
                        firstError = jobs[i].path + ": " + e.what();
                    }
                }
            }
        };
        std::vector<std::thread> workers;
        const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 3u);
        for (unsigned t = 0; t < threads; ++t) {
            workers.emplace_back(worker);
        }
        for (auto& w : workers) {
            w.join();
        }
        if (!firstError.empty()) {
            throw std::runtime_error(firstError);
        }
        const int removed = RemoveStale(out, wanted);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::cout << "sound: " << jobs.size() << " sounds, " << written << " written, " << removed << " removed, "
                  << withRealFiles << " with recorded files, " << seconds << " s\n";
        std::sort(unknown.begin(), unknown.end());
        for (const std::string& path : unknown) {
            std::cout << "sound: no recipe for " << path << ", a plain blip stands in\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "gen_sound: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
