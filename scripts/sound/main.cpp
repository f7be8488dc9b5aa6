// Writes the game's sounds: one WAV (16-bit mono PCM) for every audio path of the stand-in list,
// synthesised by the recipes of this folder, into the build's "sound" folder beside the
// stand-ins. Run by the build:
//   gen_sound --list assets/StandIns/paths.txt --assets assets --out <build>/sound
// A file whose bytes would not change is left alone; files no path asks for any more are removed.

#include "Catalogue.h"
#include "GenOutput.h"

#include "Platform/Resources/StandInGenerator.h"
#include "Platform/Resources/TextAsset.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <exception>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kMarker = ".generated-sound";

// One sound to render. The path has no extension: ".wav" is added both when looking for a recorded
// file and when writing the result.
struct Job {
    std::string path;
    double seconds = 0.3;
};

// Appends the lowest iBytes bytes, low byte first, whatever the host's own byte order. 44100 is
// 0xAC44, so four bytes come out as 44 AC 00 00. iBytes must not exceed 4, the width of the value.
void PutLe(std::string& ioOut, uint32_t iValue, int iBytes) {
    for (int i = 0; i < iBytes; ++i) {
        ioOut.push_back(static_cast<char>((iValue >> (8 * i)) & 0xFF));
    }
}

// Builds the complete file in memory: a 44-byte header, then two bytes a sample. For 1000 samples
// the data size is 2000, the RIFF size field holds 2036 (all that follows that field) and the
// string ends at 2044 bytes.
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
        // Clamping comes before scaling so that a loud sample flattens at full scale instead of
        // wrapping to the opposite sign. 1.0 gives 32767, -1.0 gives -32767 and 0.5 gives 16384
        // after rounding.
        const long q = std::lround(std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0);
        PutLe(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(q))), 2);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string list;
    std::string assetsDir;
    std::string out;
    if (const int status = GenOutput::ParseFlags(argc, argv, "gen_sound",
                                                 {{"--list", &list}, {"--assets", &assetsDir}, {"--out", &out}},
                                                 "usage: gen_sound --list <paths.txt> --assets <assets folder> --out <sound folder>")) {
        return status;
    }
    const fs::path assets = assetsDir;
    try {
        const auto started = std::chrono::steady_clock::now();
        const auto entries = Platform::StandInGenerator::ParseList(Platform::ReadWholeFile(list), list, assets);
        std::vector<Job> jobs;
        int withRealFiles = 0;
        for (const auto& entry : entries) {
            if (entry.kind != Platform::Resources::Kind::AudioClip) {
                continue;
            }
            // With the error_code overload a path that cannot be queried counts as having no
            // recorded file, instead of throwing and ending the run.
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
        GenOutput::Folder folder(out, kMarker, "Generated sound; this folder is rebuilt by the build.\n");
        // Every output is registered before the threads start; the workers then only ask the
        // folder for its path, and stale files are removed after they have joined.
        for (const Job& job : jobs) {
            folder.Want(folder.Path() / (job.path + ".wav"));
        }

        // Shared ticket counter: each increment hands an index to one worker only, so the job list
        // needs no lock. Every worker stops on its first index past the end; ten jobs and three
        // workers leave it at 13.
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
                    const fs::path file = folder.Path() / (jobs[i].path + ".wav");
                    if (!sound.known) {
                        std::lock_guard<std::mutex> lock(mutex);
                        unknown.push_back(jobs[i].path);
                    }
                    if (GenOutput::WriteIfChanged(file, bytes)) {
                        ++written;
                    }
                } catch (const std::exception& e) {
                    // An exception that left a thread function would terminate the program, so it
                    // is turned into text here. Only the first is kept, and the worker goes on
                    // with the next job.
                    std::lock_guard<std::mutex> lock(mutex);
                    if (firstError.empty()) {
                        firstError = jobs[i].path + ": " + e.what();
                    }
                }
            }
        };
        std::vector<std::thread> workers;
        // hardware_concurrency may return 0 when the count is unknown, so 0 becomes one thread; 2
        // stays 2 and 16 is cut to 3.
        const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 3u);
        for (unsigned t = 0; t < threads; ++t) {
            workers.emplace_back(worker);
        }
        for (auto& w : workers) {
            w.join();
        }
        if (!firstError.empty()) {
            // Thrown before RemoveStale, so a run with a failed sound deletes nothing and exits
            // with 1. Files already written stay.
            throw std::runtime_error(firstError);
        }
        const int removed = folder.RemoveStale();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::cout << "sound: " << jobs.size() << " sounds, " << written << " written, " << removed << " removed, "
                  << withRealFiles << " with recorded files, " << seconds << " s\n";
        // Workers finish in varying order; sorting keeps the report the same from run to run.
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
