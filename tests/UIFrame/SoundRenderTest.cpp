// The build's synthesised sound, measured: every clip the game loads comes from the sound folder,
// loads through the game's loader, sounds, does not clip, sits in the loudness band of its kind
// (music under the effects), lasts as long as its kind should, starts and ends without a click,
// and loops join without one. Sounds that should rise or fall in pitch do, by zero crossings.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Config/ConfigTables.h"
#include "Platform/App/App.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Log.h"
#include "Platform/Resources/Resources.h"
#include "ResourceWalk.h"
#include "ShippedApp.h"
#include "Support/TestEnv.h"
#include "UIFrame/Common/CmnFuncForUI.h"

namespace UITest {
namespace {

namespace fs = std::filesystem;
namespace Resources = Platform::Resources;

fs::path SoundFolder() { return fs::path(VELMONT_STANDINS).parent_path() / "sound"; }

bool StartsWith(const std::string& iText, const std::string& iPrefix) { return iText.rfind(iPrefix, 0) == 0; }

// The kinds of sound and what each must measure. Loudness is the RMS over the 10 ms blocks within
// 20 dB of the loudest one, so a short click and a long tail are judged by what is heard.
struct Band {
    const char* name;
    double rms;         // full scale 1
    double minSeconds;
    double maxSeconds;
    bool loops;
};
const Band kInterface{"interface", 0.09, 0.02, 0.7, false};
const Band kEffect{"effect", 0.14, 0.05, 1.5, false};
const Band kJingle{"jingle", 0.12, 1.0, 4.0, false};
const Band kMusic{"music", 0.06, 20.0, 40.0, true};
const Band kFlight{"flight", 0.14, 0.2, 2.0, true};
// Each clip's loudness lies within this many dB of its kind's level.
constexpr double kBandDb = 1.5;

const Band& BandOf(const std::string& iPath) {
    if (StartsWith(iPath, "AudioClips/BGM/")) return kMusic;
    for (const char* jingle : {"AudioClips/Battle/Victory", "AudioClips/Battle/Failed", "AudioClips/UI/FirstBK",
                               "AudioClips/UI/FirstDG"}) {
        if (iPath == jingle) return kJingle;
    }
    // Flight sounds loop for as long as the flight lasts.
    if (iPath.size() > 4 && iPath.compare(iPath.size() - 4, 4, "_Fly") == 0) return kFlight;
    if (iPath == "AudioClips/UI/UnlockTiles") return kEffect;
    if (StartsWith(iPath, "AudioClips/UI/") || StartsWith(iPath, "AudioClips/Chess/")) return kInterface;
    return kEffect;
}

struct Measured {
    std::vector<double> samples;  // full scale 1
    double seconds = 0;
    double peak = 0;
    double loudness = 0;
    double zeroCrossingsPerSecond = 0;
};

// Decodes a clip's WAV through SDL into mono samples; "" or why not.
std::string Decode(const Platform::AudioClip& iClip, Measured& oOut) {
    const auto& wav = iClip.WavBytes();
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (rw == nullptr || SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &bytes) == nullptr) {
        return std::string("not a WAV: ") + SDL_GetError();
    }
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buffer, SDL_FreeWAV);
    if (spec.format != AUDIO_S16LSB || spec.channels < 1 || spec.freq <= 0) {
        return "not 16-bit PCM";
    }
    const size_t frames = bytes / (2u * spec.channels);
    const auto* pcm = reinterpret_cast<const int16_t*>(buffer);
    oOut.samples.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        double sum = 0;
        for (int c = 0; c < spec.channels; ++c) {
            sum += pcm[i * spec.channels + c] / 32768.0;
        }
        oOut.samples[i] = sum / spec.channels;
    }
    oOut.seconds = static_cast<double>(frames) / spec.freq;
    if (frames == 0) {
        return "no samples";
    }
    const size_t block = std::max<size_t>(1, static_cast<size_t>(spec.freq / 100));
    std::vector<double> energy;
    for (size_t at = 0; at < frames; at += block) {
        const size_t end = std::min(frames, at + block);
        double e = 0;
        for (size_t i = at; i < end; ++i) {
            e += oOut.samples[i] * oOut.samples[i];
        }
        energy.push_back(e / static_cast<double>(end - at));
    }
    const double loudest = *std::max_element(energy.begin(), energy.end());
    double sum = 0;
    int count = 0;
    for (double e : energy) {
        if (e >= loudest * 0.01) {
            sum += e;
            ++count;
        }
    }
    oOut.loudness = count > 0 ? std::sqrt(sum / count) : 0;
    long crossings = 0;
    for (size_t i = 0; i < frames; ++i) {
        oOut.peak = std::max(oOut.peak, std::abs(oOut.samples[i]));
        if (i > 0 && (oOut.samples[i] >= 0) != (oOut.samples[i - 1] >= 0)) {
            ++crossings;
        }
    }
    oOut.zeroCrossingsPerSecond = static_cast<double>(crossings) / oOut.seconds;
    return "";
}

// The 99th percentile of the steps between neighbouring samples: how far the sound itself moves
// from one sample to the next.
double TypicalStep(const std::vector<double>& iSamples) {
    std::vector<double> steps;
    for (size_t i = 1; i < iSamples.size(); ++i) {
        steps.push_back(std::abs(iSamples[i] - iSamples[i - 1]));
    }
    if (steps.empty()) {
        return 0;
    }
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
    return steps[steps.size() * 99 / 100];
}

double Db(double iRatio) { return 20.0 * std::log10(iRatio); }

// The shipped tables, the loader on the shipped assets and the build's folders; the clips every
// source of the resource walk names.
class SoundRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dataEnv = new TestSupport::ScopedDataEnv();
        Platform::App::Init(UITest::ShippedAppConfig());
        Resources::SetRoot(VELMONT_ASSETS);
        Resources::SetOverlay(VELMONT_STANDINS);
        Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {});
        Velmont::CmnFuncForUI::ConnectDataToPlatform();
        Velmont::ConfigTables::InitAll();
        Velmont::CmnFuncForUI::RegisterComponentTypes();
        std::set<std::string> paths;
        for (const auto& list : {TableAndRulePaths(), EngineEventPaths(VELMONT_ENGINE_SOURCES), LayoutFilePaths()}) {
            for (const NamedResource& resource : list) {
                if (resource.kind == Kind::AudioClip) {
                    paths.insert(resource.path);
                }
            }
        }
        clips = new std::map<std::string, Measured>();
        failures = new std::vector<std::string>();
        for (const std::string& path : paths) {
            const auto file = Resources::Find(Kind::AudioClip, path);
            if (!file) {
                failures->push_back(path + ": no file");
                continue;
            }
            if (!StartsWith(file->string(), SoundFolder().string()) &&
                !StartsWith(file->string(), fs::path(VELMONT_ASSETS).string())) {
                failures->push_back(path + ": found at " + file->string() + ", not in the sound folder");
                continue;
            }
            std::shared_ptr<const Platform::AudioClip> clip;
            try {
                clip = Resources::Load<Platform::AudioClip>(path);
            } catch (const std::exception& e) {
                failures->push_back(path + ": " + e.what());
                continue;
            }
            if (!clip) {
                failures->push_back(path + ": the loader gave nothing");
                continue;
            }
            Measured measured;
            const std::string why = Decode(*clip, measured);
            if (!why.empty()) {
                failures->push_back(path + ": " + why);
                continue;
            }
            (*clips)[path] = std::move(measured);
        }
    }
    static void TearDownTestSuite() {
        delete clips;
        delete failures;
        Platform::Log::SetSink(nullptr);
        Platform::App::Shutdown();
        delete dataEnv;
    }
    static const Measured& Clip(const std::string& iPath) {
        static const Measured none;
        const auto it = clips->find(iPath);
        return it != clips->end() ? it->second : none;
    }

    static TestSupport::ScopedDataEnv* dataEnv;
    static std::map<std::string, Measured>* clips;
    static std::vector<std::string>* failures;
};

TestSupport::ScopedDataEnv* SoundRenderTest::dataEnv = nullptr;
std::map<std::string, Measured>* SoundRenderTest::clips = nullptr;
std::vector<std::string>* SoundRenderTest::failures = nullptr;

std::string Report(const std::vector<std::string>& iFaults) {
    std::ostringstream out;
    for (size_t i = 0; i < iFaults.size() && i < 40; ++i) {
        out << "\n  " << iFaults[i];
    }
    return out.str();
}

TEST_F(SoundRenderTest, EveryClipTheGameLoadsIsSynthesisedAndLoads) {
    ASSERT_TRUE(fs::is_directory(SoundFolder())) << "the build made no sound folder";
    EXPECT_EQ(Resources::Sound(), SoundFolder());
    EXPECT_TRUE(failures->empty()) << failures->size() << " clips:" << Report(*failures);
    // The walk's sources name the clips of every kind.
    std::set<std::string> kinds;
    for (const auto& [path, clip] : *clips) {
        kinds.insert(BandOf(path).name);
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"interface", "effect", "jingle", "music", "flight"}));
    EXPECT_GT(clips->size(), 150u);
}

TEST_F(SoundRenderTest, ClipsSoundWithinTheirBandWithoutClipping) {
    std::vector<std::string> faults;
    std::map<std::string, std::pair<double, double>> range;  // kind -> quietest, loudest
    for (const auto& [path, clip] : *clips) {
        const Band& band = BandOf(path);
        std::ostringstream at;
        at << path << " (" << band.name << ", " << clip.seconds << " s, peak " << clip.peak << ", loudness "
           << clip.loudness << "): ";
        if (clip.peak < 0.05) {
            faults.push_back(at.str() + "next to silent");
            continue;
        }
        if (clip.peak > 0.97) {
            faults.push_back(at.str() + "reaches full scale");
        }
        if (std::abs(Db(clip.loudness / band.rms)) > kBandDb) {
            faults.push_back(at.str() + "outside its loudness band");
        }
        if (clip.seconds < band.minSeconds || clip.seconds > band.maxSeconds) {
            faults.push_back(at.str() + "length outside its kind's");
        }
        auto& [quietest, loudest] = range.try_emplace(band.name, 1.0, 0.0).first->second;
        quietest = std::min(quietest, clip.loudness);
        loudest = std::max(loudest, clip.loudness);
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " clips:" << Report(faults);
    // Music stays under everything played over it.
    ASSERT_EQ(range.count("music"), 1u);
    for (const char* kind : {"interface", "effect", "jingle"}) {
        ASSERT_EQ(range.count(kind), 1u) << kind;
        EXPECT_LT(range["music"].second, range[kind].first) << "the loudest music against the quietest " << kind;
    }
}

TEST_F(SoundRenderTest, OneShotsStartAndEndQuietAndLoopsJoinWithoutAClick) {
    std::vector<std::string> faults;
    int loops = 0;
    for (const auto& [path, clip] : *clips) {
        if (clip.samples.size() < 2) {
            continue;
        }
        const double first = clip.samples.front();
        const double last = clip.samples.back();
        if (BandOf(path).loops) {
            ++loops;
            // The jump from the last sample back to the first is no bigger than the sound's own
            // steps between neighbours, and small against its level.
            const double step = TypicalStep(clip.samples);
            const double jump = std::abs(last - first);
            if (jump > std::max(step, 0.002) || jump > 0.2 * clip.loudness) {
                std::ostringstream out;
                out << path << ": the loop jumps " << jump << " where the sound steps " << step << " at loudness "
                    << clip.loudness;
                faults.push_back(out.str());
            }
        } else if (std::abs(first) > 0.01 || std::abs(last) > 0.01) {
            std::ostringstream out;
            out << path << ": starts at " << first << ", ends at " << last;
            faults.push_back(out.str());
        }
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " clips:" << Report(faults);
    EXPECT_GT(loops, 10);
}

// Pairs where the first should sound lower than the second, measured by zero crossings a second.
TEST_F(SoundRenderTest, PitchFollowsWhatTheSoundMeans) {
    struct Pair {
        const char* lower;
        const char* higher;
        const char* why;
    };
    const std::vector<Pair> pairs = {
        {"Battle/ConflateLv1", "Battle/ConflateLv2", "merges rise with the combo tier"},
        {"Battle/ConflateLv2", "Battle/ConflateLv3", "merges rise with the combo tier"},
        {"Battle/CountDown3", "Battle/CountDown2", "the count-down rises to its end"},
        {"Battle/CountDown2", "Battle/CountDown1", "the count-down rises to its end"},
        {"Skill/Sply1", "Skill/Sply8", "supply cards step up in pitch"},
        {"Battle/ShowDG", "Battle/ShowBK", "the second camp's call is darker"},
        {"Battle/Show440", "Battle/Show140", "a leader arrives lower than a soldier"},
        {"Battle/Attack141", "Battle/Attack140", "a shield bash is duller than a blade"},
        {"Battle/Attack144", "Battle/Attack143", "a lance is duller than a dagger"},
        {"Skill/BigBoom", "Skill/ColdStorm", "an explosion is lower than an icy gale"},
        {"UI/BtnPress", "UI/BtnUp", "a press sits under its release"},
    };
    for (const Pair& pair : pairs) {
        const Measured& lower = Clip(std::string("AudioClips/") + pair.lower);
        const Measured& higher = Clip(std::string("AudioClips/") + pair.higher);
        ASSERT_FALSE(lower.samples.empty()) << pair.lower;
        ASSERT_FALSE(higher.samples.empty()) << pair.higher;
        EXPECT_LT(lower.zeroCrossingsPerSecond * 1.1, higher.zeroCrossingsPerSecond)
            << pair.why << ": " << pair.lower << " " << lower.zeroCrossingsPerSecond << ", " << pair.higher << " "
            << higher.zeroCrossingsPerSecond;
    }
}

// Every class of both player camps gets a sound of its own, and the ranks of a class share it
// (the game plays a character's own attack sound from rank 4).
TEST_F(SoundRenderTest, AttacksSoundByClass) {
    for (int camp : {1, 2}) {
        for (int type = 0; type < 5; ++type) {
            const Measured& low = Clip("AudioClips/Battle/Attack" + std::to_string(camp * 100 + 40 + type));
            const Measured& high = Clip("AudioClips/Battle/Attack" + std::to_string(camp * 100 + 50 + type));
            ASSERT_FALSE(low.samples.empty()) << camp << " " << type;
            ASSERT_FALSE(high.samples.empty()) << camp << " " << type;
            EXPECT_NEAR(high.seconds, low.seconds, 0.05) << "class " << type << " of camp " << camp;
            EXPECT_NEAR(high.zeroCrossingsPerSecond / low.zeroCrossingsPerSecond, 1.0, 0.15)
                << "class " << type << " of camp " << camp;
        }
        // No two classes of a camp measure alike in both pitch and length.
        for (int a = 0; a < 5; ++a) {
            for (int b = a + 1; b < 5; ++b) {
                const Measured& x = Clip("AudioClips/Battle/Attack" + std::to_string(camp * 100 + 40 + a));
                const Measured& y = Clip("AudioClips/Battle/Attack" + std::to_string(camp * 100 + 40 + b));
                const bool samePitch = std::abs(x.zeroCrossingsPerSecond / y.zeroCrossingsPerSecond - 1.0) < 0.1;
                const bool sameLength = std::abs(x.seconds - y.seconds) < 0.02;
                EXPECT_FALSE(samePitch && sameLength) << "camp " << camp << " classes " << a << " and " << b;
            }
        }
    }
}

}  // namespace
}  // namespace UITest
